// ho16, the tank at the end of chapter 4, loaded from ho_scripts.so and played in the stand-in
// engine: the arrival, the tank's set-up and entrance, its four phases as the players shoot its
// parts down, a pillar hit with its falling debris, the tank's death, the fist bump and the
// chapter statistics, the music, and the phases' end only at exactly 0 hit points.
#include <algorithm>

#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho16 = engine::unit::ho16;
constexpr int32_t ho99 = engine::unit::ho99;
constexpr int32_t tank = 2459;
constexpr int32_t cannon = 2446;

std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string PartSet(const char* part, const char* code, int32_t value) {
  return std::string("SendMessage(object(2459), MsgSetPartAttribute, part(\"") + part + "\", \"" +
         code + "\", " + std::to_string(value) + "))";
}
std::string Highlight(int32_t object, int32_t mount) {
  return "SendMessage(object(" + std::to_string(object) +
         "), MsgMoveToTarget, {object(2459), mount " + std::to_string(mount) +
         ", offset (0, 200, 0)})";
}

// ho16 as ho99's fist bump hands over: both players in, ho99 with the six objects the intro
// removes, every marker and object of the fight, volume 416 and the terrain groups.
class Ho16 : public ::testing::Test, public UnitPlay {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho16", ho16));
    sim::World& w = world();
    w.AddUnit(ho99);
    for (int32_t n : {2416, 2418, 2413, 2417, 1146, 2412}) {
      w.AddObject(n);
      w.AddPlacement(ho99, n);
    }
    for (int32_t n : {2440, 2441, 2464, 2479, 2480, 2483, 2484, 2485, 2486, 2488, 2489, 2490,
                      2495, 2496})
      w.AddPlacement(ho16, n);
    w.AddObject(2464);  // where the players meet for the fist bump
    for (int32_t n = 2446; n <= 2473; ++n) {
      if (n == 2464) continue;
      w.AddObject(n);
      w.AddPlacement(ho16, n);
    }
    for (int32_t shield : {2447, 2448}) w.Object(shield)->attributes[engine::AttrHitPoints] = 800;
    w.AddPlacement(ho16, 2478);
    w.AddObject(2478).live = false;  // the flare, spawned on the dead tank
    w.AddVolume(ho16, 416);
    for (int32_t g : {92, 11, 91, 22, 20, 10, 31, 21, 95}) w.AddTerrainGroup(ho16, g);
    Place(ho16, ho16);
  }

  // Player one holds skip while a scripted sequence runs (the fist bump).
  void BeforeTick() override {
    const bool held = (Mode() & engine::ModeScriptedSequence) != 0;
    world().SetButton(0, engine::ButtonSkip, held);
  }

  int32_t& Hp(const char* part) { return world().Object(tank)->partAttributes[{part, "HITP"}]; }
  // The unit's first tick, as it loads: its set-up and music flags raised.
  void Arrive() {
    engine_.Unit(ho16).stateFlags = engine::UnitFlagMusic | engine::UnitFlagSetUp;
    Tick();
    engine_.Unit(ho16).stateFlags = 0;
  }
  // Volume 416 and the tank's entrance, up to phase one's first tick.
  int32_t Intro() {
    world().FireVolume(ho16, 416);
    return PlayUntilHolds([&] { return Var("tank_phase") == 1; }, 700);
  }
  // The parts shot down to exactly 0, then play until the phase has moved on.
  int32_t ShootDown(std::initializer_list<const char*> parts, int32_t nextPhase, int limit) {
    for (const char* part : parts) Hp(part) = 0;
    return PlayUntilHolds([&] { return Var("tank_phase") == nextPhase; }, limit);
  }
};

TEST_F(Ho16, TheArrivalSwitchesTheDebrisOnHidesThreeGroupsAndClosesHo99sFistBump) {
  Place(0, ho16);
  Arrive();
  EXPECT_EQ(Var("unitentry"), 1) << "player two alone starts it";
  const Texts did = All();
  EXPECT_EQ(FirstMissing(did, {"SetTerrainGroupHidden(group(59,92), 1)",
                               "SetTerrainGroupHidden(group(59,11), 1)",
                               "SetTerrainGroupHidden(group(59,91), 1)"}),
            "");
  for (int32_t n = 2450; n <= 2458; ++n) {
    EXPECT_NE(world().Object(n)->record.objectFlags & 0x800, 0u) << n;
  }
  Place(ho16, ho16);
  Ticks(3);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(59,92), 1)"), 1) << "once";
}

TEST_F(Ho16, TheSetUpLoadsEveryPartAtFullStrengthAndClosesThemAllAgainOnEachRaise) {
  Arrive();
  EXPECT_EQ(Hp("L1"), 3200);
  EXPECT_EQ(Hp("S21"), 3200);
  EXPECT_EQ(Hp("G32"), 3200);
  EXPECT_EQ(Hp("ENG"), 4000);
  const Texts closing = {"SendMessage(object(2459), MsgTurretDeactivate, 0)",
                         PartSet("ENG", "INVU", 1),
                         PartSet("L2", "ACTI", 0),
                         PartSet("L2", "INVU", 1),
                         PartSet("G32", "ACTI", 0),
                         PartSet("G32", "INVU", 1)};
  EXPECT_EQ(FirstMissing(All(), Joined({{"AttachToMount(object(2447), 2459, -2)",
                                         "AttachToMount(object(2448), 2459, -3)",
                                         "AttachToMount(object(2446), 2459, -1)",
                                         "SendMessage(object(2446), MsgTurretWeaponB, 0)"},
                                        closing})),
            "");
  // the nine parts loaded in turn, each group with its own strength
  Texts loading;
  for (const char* part : {"L1", "L2", "S11", "S12", "S21", "S22", "G31", "G32"})
    loading.push_back(PartSet(part, "HITP", 3200));
  loading.push_back(PartSet("ENG", "HITP", 4000));
  EXPECT_EQ(FirstMissing(All(), loading), "");
  Hp("S21") = 5;
  Ticks(3);
  EXPECT_EQ(Hp("S21"), 5) << "loaded only while the flag is up";
  engine_.Unit(ho16).stateFlags = engine::UnitFlagSetUp;
  Tick();
  EXPECT_EQ(Hp("S21"), 3200) << "raised again: full strength";
  EXPECT_EQ(Count(PartSet("ENG", "INVU", 1)), 2);
}

// The whole fight: each phase's opening and its end at exactly 0 hit points, a pillar hit with
// three pieces of debris, the tank's death and the chapter's end, along the wait table.
const WaitTable ho16EventWaits = {
    {0, 1, 41, 0},    {0, 2, 54, 0},    {0, 2, 55, 0},   {0, 2, 56, 0},    {0, 2, 57, 0},
    {0, 2, 58, 0},    {0, 2, 59, 0},    {0, 2, 60, 0},   {0, 2, 61, 0},    {0, 2, 62, 0},
    {0, 2, 65, 0},    {0, 2, 68, 0},    {0, 2, 69, 0},   {0, 2, 80, 0},    {0, 3, 89, 0},
    {0, 3, 102, 0},   {0, 3, 103, 0},   {0, 3, 105, 0},  {0, 3, 106, 0},   {0, 3, 110, 0},
    {1, 0, 174, 0},   {1, 0, 179, 0},   {1, 0, 180, 0},  {1, 0, 181, 0},   {1, 0, 182, 0},
    {1, 0, 183, 0},   {1, 0, 184, 0},   {1, 0, 186, 0},  {1, 0, 188, 0},
    {1, 0, 189, 0, "g_letterboxrevealinit ends in its tick"},
    {1, 0, 191, 0},   {1, 0, 192, 0},   {1, 0, 194, 0},  {1, 0, 197, 282}, {1, 0, 198, 0},
    {1, 0, 199, 0},   {1, 0, 200, 0},   {1, 0, 202, 0},  {1, 0, 206, 16},  {1, 0, 209, 46},
    {1, 0, 210, 0},   {1, 0, 211, 0},   {1, 0, 215, 26}, {1, 0, 218, 30},  {1, 0, 219, 0},
    {1, 0, 221, 20},  {1, 0, 222, 0},   {1, 0, 227, 0},  {1, 0, 228, 1},   {1, 0, 230, 0},
    {1, 0, 231, 0},   {1, 0, 232, 1},   {1, 0, 234, 0},  {1, 1, 251, 0},   {1, 2, 259, 0},
    {1, 2, 260, 0},   {1, 3, 268, 20},  {1, 3, 269, 0},  {1, 8, 296, 10},  {1, 8, 300, 10},
    {1, 9, 319, 10},  {1, 9, 323, 10},  {1, 10, 341, 0}, {1, 10, 346, 0},  {1, 10, 349, 0},
    {1, 10, 354, 0},  {1, 10, 356, 5},  {1, 10, 357, 0}, {1, 10, 359, 5},  {1, 10, 360, 0},
    {1, 10, 362, 15}, {1, 10, 364, 0},  {1, 10, 366, 5}, {1, 10, 367, 0},  {1, 10, 369, 5},
    {1, 10, 370, 0},  {1, 10, 372, 15}, {1, 10, 374, 0}, {1, 10, 376, 5},  {1, 10, 377, 0},
    {1, 10, 379, 5},  {1, 10, 380, 0},  {1, 10, 383, 0}, {1, 10, 384, 0},  {1, 10, 385, 45},
    {1, 10, 386, 0},  {1, 10, 387, 0},  {1, 10, 400, 0}, {1, 10, 406, 45}, {1, 11, 417, 0},
    {1, 11, 421, 90}, {1, 11, 428, 15}, {2, 0, 458, 30},
};

const UnitWaits ho16Waits = {
    ho16EventWaits,
    {
        // phase one's 150.0 at line 75 is cut short when the phase ends: its length is not judged
        {"phase1", {{0, 0, 36, 0},  {0, 0, 37, 0},      {0, 0, 38, 0},    {0, 0, 42, 0},
                    {0, 0, 43, 0},  {0, 0, 44, 0},      {0, 0, 45, 0},    {0, 0, 46, 0},
                    {0, 0, 47, 0},  {0, 0, 48, 1.0},    {0, 0, 49, 0},    {0, 0, 50, 0},
                    {0, 0, 51, 0},  {0, 0, 52, 0},      {0, 0, 55, 0},    {0, 0, 56, 0},
                    {0, 0, 57, 0},  {0, 0, 58, 0},      {0, 0, 59, 0},    {0, 1, 71, 0},
                    {0, 1, 72, 0},  {0, 1, 73, 20.0},   {0, 1, 74, 0},    {0, 1, 75, 0},
                    {0, 2, 86, 0},  {0, 2, 87, 0},      {0, 2, 88, 0},    {0, 2, 89, 150.0},
                    {0, 3, 102, 0}, {0, 3, 103, 120.0}, {0, 3, 104, 0},   {0, 3, 105, 60.0},
                    {0, 4, 117, 0}, {0, 4, 118, 20.0},  {0, 4, 119, 0},   {0, 5, 124, 0},
                    {0, 5, 125, 0}, {0, 5, 126, 0},     {0, 8, 149, 60.0}}},
        {"phase2", {{0, 0, 168, 0},    {0, 0, 169, 0}, {0, 0, 170, 0}, {0, 0, 174, 0},
                    {0, 0, 175, 1.0},  {0, 0, 176, 0}, {0, 0, 179, 0}, {0, 0, 180, 0},
                    {0, 0, 181, 0},    {0, 0, 182, 0}, {0, 0, 183, 0}, {0, 0, 184, 0},
                    {0, 0, 185, 0},    {0, 0, 186, 0}, {0, 0, 187, 0}, {0, 0, 188, 1.0},
                    {0, 0, 189, 0},    {0, 0, 190, 0}, {0, 0, 191, 0}, {0, 0, 192, 0},
                    {0, 0, 195, 0},    {0, 0, 196, 0}, {0, 0, 197, 0}, {0, 0, 199, 0},
                    {0, 0, 200, 20.0}, {0, 0, 201, 0}, {0, 0, 202, 0}, {0, 0, 203, 20.0},
                    {0, 0, 204, 0},    {0, 0, 205, 0}, {0, 1, 218, 0}, {0, 1, 219, 60.0},
                    {0, 1, 220, 0},    {0, 1, 221, 0}, {0, 1, 222, 0}, {0, 1, 223, 0},
                    {0, 1, 224, 0},    {0, 1, 225, 0}, {0, 1, 226, 0}, {0, 1, 227, 60.0},
                    {0, 2, 232, 0},    {0, 2, 233, 0}, {0, 2, 234, 0}, {0, 3, 243, 0},
                    {0, 3, 246, 200.0}}},
        {"drop_debris",
         {{0, 0, 791, 0}, {0, 0, 792, 0}, {0, 0, 793, 5.0}, {0, 0, 794, 0}, {0, 0, 795, 0}}},
        {"phase3_attack_structure",
         {{0, 0, 361, 0},
          {0, 1, 375, 1.0},
          {0, 1, 376, 0},
          {0, 2, 387, 1.0},
          {0, 2, 388, 0},
          {0, 3, 395, 120.0},
          {0, 3, 396, 0},
          {0, 3, 397, 60.0}}},
        {"phase3",
         {{0, 0, 266, 0},   {0, 0, 267, 1.0}, {0, 0, 268, 0}, {0, 0, 271, 0}, {0, 0, 272, 0},
          {0, 0, 273, 0},   {0, 0, 274, 0},   {0, 0, 275, 0}, {0, 0, 276, 0}, {0, 0, 277, 1.0},
          {0, 0, 278, 0},   {0, 0, 279, 0},   {0, 0, 280, 0}, {0, 0, 284, 0}, {0, 0, 285, 0},
          {0, 0, 287, 0},   {0, 0, 288, 0},   {0, 0, 291, 0}, {0, 0, 292, 0}, {0, 0, 293, 0},
          {0, 0, 294, 0},   {0, 0, 298, 0},   {0, 0, 299, 0}, {0, 0, 301, 0}, {0, 0, 302, 20.0},
          {0, 0, 303, 0},   {0, 1, 311, 0},   {0, 1, 312, 0}, {0, 1, 313, 0}, {0, 1, 314, 0},
          {0, 2, 325, 0},   {0, 2, 326, 0},   {0, 2, 335, 0}, {0, 2, 336, 0}, {0, 2, 337, 0},
          {0, 2, 338, 1.0}, {0, 2, 339, 0},   {0, 2, 340, 0}, {0, 3, 352, 0}, {0, 3, 353, 0}}},
        {"phase4",
         {{0, 0, 417, 5.0},
          {0, 0, 420, 0},
          {0, 0, 422, 0},
          {0, 0, 423, 0},
          {0, 0, 424, 0},
          {0, 0, 426, 20.0},
          {0, 1, 438, 0},
          {0, 2, 446, 0}}},
        {"update_tank_damage_state",
         {{0, 0, 530, 0},    {0, 0, 531, 0},    {0, 0, 532, 0},    {0, 0, 533, 0},
          {0, 0, 534, 0},    {0, 0, 535, 0},    {0, 0, 536, 0},    {0, 0, 537, 0},
          {0, 0, 538, 0},    {0, 0, 540, 0},    {0, 0, 541, 0},    {0, 0, 542, 0},
          {0, 0, 543, 0},    {0, 0, 544, 0},    {0, 0, 545, 0},    {0, 0, 546, 0},
          {0, 0, 547, 0},    {0, 0, 548, 0},    {0, 0, 549, 0},    {0, 1, 555, 0},
          {0, 1, 556, 0},    {0, 1, 557, 0},    {0, 1, 558, 0},    {0, 1, 559, 0},
          {0, 1, 560, 0},    {0, 1, 561, 0},    {0, 1, 562, 0},    {0, 2, 575, 0},
          {0, 2, 576, 0},    {0, 3, 582, 0},    {0, 3, 583, 0},    {0, 3, 585, 0},
          {0, 3, 586, 0},    {0, 3, 587, 0},    {0, 4, 595, 0},    {0, 4, 596, 0},
          {0, 5, 602, 0},    {0, 5, 603, 0},    {0, 5, 605, 0},    {0, 5, 606, 0},
          {0, 5, 607, 0},    {0, 6, 615, 0},    {0, 6, 616, 0},    {0, 7, 622, 0},
          {0, 7, 623, 0},    {0, 7, 625, 0},    {0, 7, 626, 0},    {0, 7, 627, 0},
          {0, 8, 635, 0},    {0, 8, 636, 0},    {0, 9, 642, 0},    {0, 9, 643, 1.0},
          {0, 9, 644, 0},    {0, 9, 645, 1.0},  {0, 9, 646, 0},    {0, 9, 648, 0},
          {0, 9, 649, 0},    {0, 9, 650, 0},    {0, 10, 658, 0},   {0, 10, 659, 1.0},
          {0, 10, 660, 0},   {0, 10, 661, 1.0}, {0, 10, 662, 0},   {0, 11, 668, 0},
          {0, 11, 669, 1.0}, {0, 11, 670, 0},   {0, 11, 671, 1.0}, {0, 11, 672, 0},
          {0, 11, 674, 0},   {0, 11, 675, 0},   {0, 11, 676, 0},   {0, 12, 684, 0},
          {0, 12, 685, 1.0}, {0, 12, 686, 0},   {0, 12, 687, 1.0}, {0, 12, 688, 0},
          {0, 12, 689, 1.0}, {0, 13, 695, 0},   {0, 13, 696, 1.0}, {0, 13, 697, 0},
          {0, 13, 698, 1.0}, {0, 13, 699, 0},   {0, 13, 701, 0},   {0, 13, 702, 0},
          {0, 13, 703, 0},   {0, 14, 711, 0},   {0, 14, 712, 0},   {0, 14, 714, 0},
          {0, 14, 715, 0},   {0, 14, 716, 0},   {0, 15, 724, 0},   {0, 15, 725, 0},
          {0, 15, 727, 0},   {0, 15, 728, 0},   {0, 15, 729, 0},   {0, 16, 736, 0}}},
        {"tank_recoil",
         {{0, 0, 500, 0}, {0, 0, 501, 5.0}, {0, 0, 502, 0}, {0, 1, 514, 0}, {0, 1, 515, 0}}},
        {"falling_debris",
         {{0, 0, 748, 0},
          {0, 1, 752, 0},
          {0, 2, 756, 0},
          {0, 3, 760, 0},
          {0, 4, 764, 0},
          {0, 5, 768, 0},
          {0, 6, 772, 0},
          {0, 7, 776, 0},
          {0, 8, 780, 0}}},
    },
    {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 10}, {1, 11}, {2, 0}},
};

TEST_F(Ho16, TheTankFallsInFourPhasesAndTheChapterEndsWithItsStatistics) {
  ExpectRoad("ho16", ho16Waits, [&] {
    Arrive();
    Ticks(3);
    const std::size_t intro = engine_.Mark();
    const int32_t phaseOne = Intro();
    ASSERT_GT(phaseOne, 0);
    EXPECT_EQ(FirstMissing(DidSince(intro),
                           {"SetUnitHidden(unit(58), 1)", "SetUnitHidden(unit(58), 1)",
                            "RemoveObject(object(2416), 1)", "RemoveObject(object(2412), 1)",
                            State(tank, 1), "SetTerrainGroupHidden(group(59,20), 1)",
                            "FadeTerrainGroup(group(59,91), 0, 60)", State(tank, 66)}),
              "");

    // phase one, from the intro's last tick: the right side opened; its guns and laser shot down
    std::size_t mark = intro;
    Ticks(5);
    EXPECT_EQ(FirstMissing(DidSince(mark), {Highlight(2460, -9), State(2460, 2),
                                            Highlight(2461, -10), Highlight(2462, -11),
                                            PartSet("L2", "INVU", 0), PartSet("S21", "INVU", 0),
                                            PartSet("S22", "INVU", 0), PartSet("S21", "CONT", 1),
                                            PartSet("S22", "CONT", 1), PartSet("L2", "ACTI", 0),
                                            PartSet("S21", "ACTI", 1)}),
              "");
    const int32_t down1 = engine_.tick();
    const int32_t phaseTwo = ShootDown({"S21", "S22", "L2"}, 2, 200);
    EXPECT_EQ(phaseTwo, down1 + 61) << "60.0 after the last part fell";

    // phase two: the tank turned, the left side opened
    mark = engine_.Mark();
    Ticks(50);
    EXPECT_EQ(FirstMissing(DidSince(mark),
                           {State(tank, 2), Highlight(2460, -5), Highlight(2462, -7),
                            PartSet("L1", "INVU", 0), PartSet("S12", "INVU", 0),
                            PartSet("L1", "ACTI", 1), PartSet("S11", "ACTI", 0),
                            PartSet("S11", "CONT", 1), PartSet("S12", "CONT", 1), State(tank, 3)}),
              "");
    mark = engine_.Mark();
    ASSERT_GT(ShootDown({"S11", "S12", "L1"}, 3, 300), 0);
    EXPECT_EQ(FirstMissing(DidSince(mark), {"StartWave(1603)", "StartWave(1604)"}), "");

    // phase three: the rocket parts opened, the cannon at the first pillar; the pillar hit
    mark = engine_.Mark();
    const std::string firstShot =
        "SendMessage(object(2446), MsgTankAttackTarget, object(2449))";
    ASSERT_GT(PlayUntil(firstShot, 100), 0);
    EXPECT_EQ(FirstMissing(DidSince(mark),
                           {State(tank, 4), Highlight(2460, -12), Highlight(2461, -13),
                            "SendMessage(object(2447), MsgRequestState, 2)",
                            "SendMessage(object(2448), MsgTurretDeactivate, 0)",
                            PartSet("G32", "INVU", 0), PartSet("G31", "INVU", 0),
                            PartSet("G31", "ACTI", 1), PartSet("G32", "ACTI", 1),
                            "SendMessage(object(2446), MsgTurretWeaponB, 1)",
                            "SendMessage(object(2446), MsgTurretWeaponA, 1)", firstShot}),
              "");
    world().Object(2449)->attributes[engine::AttrUseState] = 1;
    mark = engine_.Mark();
    ASSERT_GT(PlayUntil("RandomInt(7, 10)", 30), 0);
    world().Object(2449)->attributes[engine::AttrUseState] = 0;
    Ticks(5);
    const Texts hit = DidSince(mark);
    EXPECT_EQ(FirstMissing(hit, {"RandomInt(1, 4)", State(tank, 40), "RandomInt(4, 7)",
                                 "RandomInt(7, 10)"}),
              "");
    EXPECT_EQ(Count(State(tank, 40)), 1) << "one recoil";
    int fallen = 0;
    for (int32_t n = 2450; n <= 2458; ++n) fallen += Contains(hit, State(n, 0)) ? 1 : 0;
    EXPECT_EQ(fallen, 3) << "one piece of each group of three";
    mark = engine_.Mark();
    ASSERT_GT(PlayUntil("SendMessage(object(2446), MsgTankAttackTarget, object(2465))", 200), 0);
    EXPECT_EQ(FirstMissing(DidSince(mark), {"SendMessage(object(2446), MsgTankAttackTarget, 0)"}),
              "")
        << "the cannon stops, rests, then aims at the other pillar";
    world().Object(2465)->attributes[engine::AttrUseState] = 1;
    mark = engine_.Mark();
    ASSERT_GT(PlayUntil("RandomInt(7, 10)", 30), 0) << "the other pillar hit brings debris too";
    world().Object(2465)->attributes[engine::AttrUseState] = 0;
    Ticks(5);
    EXPECT_EQ(Count(State(tank, 40)), 2) << "a recoil for each hit";
    ASSERT_GT(PlayUntil("SendMessage(object(2446), MsgTankAttackTarget, 0)", 200), 0)
        << "the cannon stops again";
    ASSERT_GT(PlayUntil("SendMessage(object(2446), MsgTankAttackTarget, object(2449))", 100), 0)
        << "rested, it aims at the first pillar again";
    Hp("G31") = 0;
    Hp("G32") = 1;
    Ticks(3);
    EXPECT_EQ(Count("SendMessage(object(2447), MsgTurretActivate, 0)"), 0)
        << "the shields open only with both rocket parts at 0";
    Hp("G32") = 0;
    ASSERT_GT(PlayUntil("SendMessage(object(2447), MsgTurretActivate, 0)", 10), 0);
    Ticks(3);
    EXPECT_EQ(Var("tank_phase"), 3) << "the shields still stand";
    for (int32_t shield : {2447, 2448})
      world().Object(shield)->attributes[engine::AttrHitPoints] = 0;
    mark = engine_.Mark();
    Tick();
    EXPECT_EQ(Var("tank_phase"), 4) << "rockets and shields at 0";

    // phase four: the cannon stopped, the engine opened, two waves; the engine kills the tank
    ASSERT_GT(PlayUntil("StartWave(1602)", 60), 0);
    EXPECT_EQ(FirstMissing(DidSince(mark), {"RemoveObject(object(2449), 1)",
                                            "RemoveObject(object(2465), 1)",
                                            "SendMessage(object(2446), MsgTankAttackTarget, 0)",
                                            Highlight(2460, -16), PartSet("ENG", "INVU", 0),
                                            "StartWave(1601)"}),
              "");
    Hp("ENG") = 0;
    Tick();
    EXPECT_EQ(Var("tank_isdead"), 1) << "in the tick the engine reads 0";

    // the tank's death and the chapter's end
    mark = engine_.Mark();
    ASSERT_GT(PlayUntil("ShowHint(8043, 1)", 300), 0);
    EXPECT_EQ(FirstMissing(DidSince(mark),
                           {"SendMessage(object(2446), MsgTurretDeactivate, 0)",
                            "SpawnPlacement(placement(59,2478))", State(2478, 1), State(tank, 50),
                            "EndWave(1601)", "EndWave(1602)", State(2468, 1), State(2470, 1),
                            "SendMessage(object(2459), MsgRequestState, 7)",
                            "RemoveObject(object(2446), 1)", "SetObjectPart(object(2459), 21, 1)",
                            "ShowText(0)"}),
              "");
    Press(engine::ButtonSkip);
    mark = engine_.Mark();
    ASSERT_TRUE(RunUntilCalled("OpenScreen(\"chapterstats\")"));
    EXPECT_EQ(FirstMissing(DidSince(mark),
                           {"AwardCash(0, 2, 55000)", "AwardCash(1, 2, 55000)",
                            "ReportGameEvent(30)", "ReportGameEvent(3)", "ReportChapterEnd(3)",
                            "RandomInt(1, 4)", "ShowChapterBanner(9002, 1)",
                            "ShowChapterBanner(9002, 0)", "FadeScreenLayer(10, 100, 15)",
                            "EndScriptedScene()", "OpenScreen(\"chapterstats\")"}),
              "");
    EXPECT_EQ(FirstTickOf("OpenScreen(\"chapterstats\")") -
                  FirstTickOf("ShowChapterBanner(9002, 0)"),
              15);
    Ticks(3);
  });
  EXPECT_EQ(Count("ReportChapterEnd(3)"), 1);
  EXPECT_EQ(Count("OpenScreen(\"chapterstats\")"), 1);
}

// A pillar hit drops three pieces of debris, 10.0 apart, drawn from 1-3, 4-6 and 7-9: piece k is
// object 2449 + k, switched off and set falling, its procedure block's lines as the wait table
// gives them. The world's random source is seeded as the pillar is hit, so that the three rows
// between them draw each of the nine pieces once.
struct DebrisDraw {
  const char* name;
  uint32_t seed;
  int32_t pieces[3];
};

class Ho16Debris : public Ho16, public testing::WithParamInterface<DebrisDraw> {};

TEST_P(Ho16Debris, EachPieceDrawnIsTheObjectThatFalls) {
  const DebrisDraw& d = GetParam();
  Arrive();
  Ticks(3);
  const UnitWaits waits = {ho16EventWaits, ho16Waits.procedures};
  const WaitReport report = PlayRoadThroughWaits(engine_, "ho16", waits, [&] {
    world().Seed(d.seed);
    world().Object(2449)->attributes[engine::AttrUseState] = 1;
    ASSERT_GT(PlayUntil("RandomInt(7, 10)", 30), 0);
    world().Object(2449)->attributes[engine::AttrUseState] = 0;
    Ticks(20);
  });
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  const int32_t drawn[] = {Var("random1"), Var("random2"), Var("random3")};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(drawn[k], d.pieces[k]) << "the seed no longer draws this row's pieces; draw " << k;
  }
  for (int32_t piece = 1; piece <= 9; ++piece) {
    const bool falls = std::count(std::begin(d.pieces), std::end(d.pieces), piece) == 1;
    EXPECT_EQ(Count(State(2449 + piece, 0)), falls ? 1 : 0) << "piece " << piece;
  }
  const int32_t first = FirstTickOf(State(2449 + d.pieces[0], 0));
  EXPECT_EQ(FirstTickOf(State(2449 + d.pieces[1], 0)), first + 10);
  EXPECT_EQ(FirstTickOf(State(2449 + d.pieces[2], 0)), first + 20);
}

INSTANTIATE_TEST_SUITE_P(Ho16, Ho16Debris,
                         testing::Values(DebrisDraw{"Pieces1_4_8", 4, {1, 4, 8}},
                                         DebrisDraw{"Pieces2_5_7", 63, {2, 5, 7}},
                                         DebrisDraw{"Pieces3_6_9", 56, {3, 6, 9}}),
                         CaseName);

TEST_F(Ho16, APhaseEndsOnlyWhenItsPartsHitPointsSumToExactlyZero) {
  Arrive();
  ASSERT_GT(Intro(), 0);
  Ticks(5);
  Hp("S21") = -40;
  Hp("S22") = 0;
  Hp("L2") = 0;
  Ticks(80);
  EXPECT_EQ(Var("tank_phase"), 1) << "every part down, but the sum is below 0";
  EXPECT_EQ(Var("turret_laser_destroyed"), 1);
  EXPECT_EQ(Var("turret_spreadguns_destroyed"), 1) << "S21 and S22 sum to 0 or below";
  Hp("S21") = 0;
  Hp("S22") = 0;
  Ticks(62);
  EXPECT_EQ(Var("tank_phase"), 2);
}

TEST_F(Ho16, TheFightsMusicPlaysOnArrivalAndTheThemeTakesOverOnceTheTankIsDead) {
  Arrive();
  Ticks(40);
  const Texts arrival = {"SetMusicChannel(0, \"MX_HO16_01\", 0, 5)",
                         "SetMusicChannel(1, \"\", 30, 0)",
                         "QueueMusicTrack(1281, \"MX_ZO8_01\", 0)"};
  EXPECT_EQ(MusicCalls(engine_), arrival);
  Var("tank_isdead") = 1;
  Ticks(40);
  EXPECT_EQ(MusicCalls(engine_),
            Joined({arrival, {"SetMusicChannel(1, \"MX_ZO8_01\", 0, 5)",
                              "SetMusicChannel(0, \"\", 15, 0)"}}))
      << "each step once";
}

// The tank's damage monitor, part by part: below half its group's hit points a part's sparks are
// hung on its mount and shown (the right side's twice, 1.0 apart), at 0 its wreck effect is hung
// and shown, the part destroyed and its visual swapped for the wreck's; each once.
struct TankPartCase {
  const char* name;
  const char* part;
  int32_t spark;  // 0: no sparks
  int32_t wreck;
  int32_t mount;
  int32_t visual;
  int32_t wreckVisual;
  int sparkShows;
  int wreckShows;
};
class Ho16TankParts : public Ho16, public ::testing::WithParamInterface<TankPartCase> {
 protected:
  // The ticks since `mark` on which the log holds `call`.
  std::vector<int32_t> TicksOf(const std::string& call, std::size_t mark) {
    std::vector<int32_t> ticks;
    for (const sim::LogEntry& e : engine_.Since(mark))
      if (e.text == call) ticks.push_back(e.tick);
    return ticks;
  }
};
std::string Mounted(int32_t object, int32_t mount) {
  return "AttachToMount(object(" + std::to_string(object) + "), 2459, " + std::to_string(mount) +
         ")";
}
std::string Visual(int32_t visual, int on) {
  return "SetObjectPart(object(2459), " + std::to_string(visual) + ", " + std::to_string(on) + ")";
}

TEST_P(Ho16TankParts, SparksBelowHalfItsHitPointsAndItsWreckAtZero) {
  const TankPartCase& c = GetParam();
  Arrive();
  Ticks(3);
  ASSERT_EQ(Hp(c.part), 3200);
  std::size_t mark = engine_.Mark();
  Hp(c.part) = 1600;
  Ticks(5);
  EXPECT_EQ(FirstMissing(DidSince(mark), {Mounted(c.spark, c.mount)}), Mounted(c.spark, c.mount))
      << "at exactly half: no sparks";
  mark = engine_.Mark();
  Hp(c.part) = 1599;
  Ticks(8);
  if (c.spark != 0) {
    EXPECT_EQ(FirstMissing(DidSince(mark), {Mounted(c.spark, c.mount), State(c.spark, 1)}), "");
    const std::vector<int32_t> shown = TicksOf(State(c.spark, 1), mark);
    ASSERT_EQ(static_cast<int>(shown.size()), c.sparkShows);
    if (c.sparkShows == 2) {
      EXPECT_EQ(shown[1] - shown[0], 1) << "1.0 apart";
    }
  } else {
    for (const std::string& call : DidSince(mark)) {
      EXPECT_FALSE(call.starts_with("AttachToMount") ||
                   call.find("MsgSetObjectState") != std::string::npos)
          << "no sparks on a rocket part: " << call;
    }
  }
  mark = engine_.Mark();
  Hp(c.part) = 0;
  Ticks(8);
  EXPECT_EQ(FirstMissing(DidSince(mark),
                         {Mounted(c.wreck, c.mount), State(c.wreck, 1), PartSet(c.part, "DEST", 1),
                          Visual(c.visual, 0), Visual(c.wreckVisual, 1)}),
            "");
  const std::vector<int32_t> wrecked = TicksOf(State(c.wreck, 1), mark);
  ASSERT_EQ(static_cast<int>(wrecked.size()), c.wreckShows);
  if (c.wreckShows == 2) {
    EXPECT_EQ(wrecked[1] - wrecked[0], 1) << "1.0 apart";
  }
  Ticks(20);
  EXPECT_EQ(Count(PartSet(c.part, "DEST", 1)), 1) << "once";
  EXPECT_EQ(Count(Visual(c.wreckVisual, 1)), 1);
  if (c.spark != 0) {
    EXPECT_EQ(Count(Mounted(c.spark, c.mount)), 1);
  }
}
INSTANTIATE_TEST_SUITE_P(
    EachPart, Ho16TankParts,
    ::testing::Values(TankPartCase{"LeftFrontS11", "S11", 2471, 2468, -6, 1, 11, 1, 1},
                      TankPartCase{"LeftMidL1", "L1", 2472, 2469, -5, 28, 12, 1, 1},
                      TankPartCase{"LeftBackS12", "S12", 2473, 2470, -7, 3, 13, 1, 1},
                      TankPartCase{"RightFrontS22", "S22", 2471, 2468, -11, 4, 14, 1, 2},
                      TankPartCase{"RightMidL2", "L2", 2472, 2469, -9, 5, 15, 2, 2},
                      TankPartCase{"RightBackS21", "S21", 2473, 2470, -10, 6, 16, 2, 2},
                      TankPartCase{"TopRightG32", "G32", 0, 2468, -13, 7, 17, 0, 1},
                      TankPartCase{"TopLeftG31", "G31", 0, 2469, -12, 8, 18, 0, 1}),
    CaseName);

TEST_F(Ho16, UnderAnotherEventVersionTheUnitOnlyPrintsItsVersionMessage) {
  ExpectOnlyTheVersionMessage("ho16");
  EXPECT_EQ(Var("unitentry"), 0);
}

TEST(Ho16Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(HO_SCRIPTS, "ho16", 2309,
                             {"ho16_tank_spreadgun_life",
                              "ho16_tank_laser_life",
                              "ho16_tank_rocket_life",
                              "ho16_tank_engine_life",
                              "ho16_estimated_dps_per_player",
                              "ho16_estimated_dps_total",
                              "ho16_tank_spreadgun_hp",
                              "ho16_tank_laser_hp",
                              "ho16_tank_rocket_hp",
                              "ho16_tank_engine_hp",
                              "unitentry",
                              "tank_intro",
                              "tank_phase",
                              "dialog1",
                              "vohandle",
                              "dialog2",
                              "tank_isdead",
                              "dialog3",
                              "shake_building",
                              "ho16_structure_hit",
                              "tank_recoil_request",
                              "random1",
                              "random2",
                              "random3",
                              "unit_over",
                              "cue_fistbump",
                              "fistbump_done",
                              "randanim1",
                              "statetracker1",
                              "triggermissionsuccessmusic",
                              "music_guard01",
                              "mxpass1",
                              "music_guard02",
                              "mxpass2",
                              "tank_is_recoiling",
                              "tank_damage_state_initialized",
                              "leftfronthp",
                              "leftmidhp",
                              "leftbackhp",
                              "rightfronthp",
                              "rightmidhp",
                              "rightbackhp",
                              "toprighthp",
                              "toplefthp",
                              "leftfrontsparked",
                              "leftfrontdestroyed",
                              "leftmidsparked",
                              "leftmiddestroyed",
                              "leftbacksparked",
                              "leftbackdestroyed",
                              "rightfrontsparked",
                              "rightfrontdestroyed",
                              "rightmidsparked",
                              "rightmiddestroyed",
                              "rightbacksparked",
                              "rightbackdestroyed",
                              "toprightdestroyed",
                              "topleftdestroyed",
                              "g_camerastate1",
                              "g_camerastate2",
                              "shield_attach",
                              "breachkaput",
                              "rnd_vo",
                              "voketh",
                              "vodorva",
                              "vo_guard",
                              "sfxalarm",
                              "runonce",
                              "waitingonload",
                              "health_checked",
                              "phase_one_initialized",
                              "hp1",
                              "hp2",
                              "hp3",
                              "health",
                              "turret_laser_destroyed",
                              "turret_spreadguns_destroyed",
                              "turret_pattern",
                              "phase_two_initialized",
                              "phase_three_initialized",
                              "hp4",
                              "tank_shield_vulnerable",
                              "phase3_attack_structure_initialized",
                              "tank_cannon_ready",
                              "first_pillar_hit",
                              "phase_four_initialized",
                              "play",
                              "killwatcher"});
}

}  // namespace
