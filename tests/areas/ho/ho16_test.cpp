// ho16, the tank at the end of chapter 4, loaded from ho_scripts.so and played in the stand-in
// engine: the arrival, the tank's set-up and entrance, its four phases as the players shoot its
// parts down, a pillar hit with its falling debris, the tank's death, the fist bump and the
// chapter statistics, the music, and the phases' end only at exactly 0 hit points.
#include <algorithm>
#include <cstdio>
#include <functional>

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
  // The fight taken up at a phase as the phase before it hands on: the unit arrived and set up,
  // then tank_phase set (the phase's starter takes it from there on the next tick).
  void FromPhase(int32_t phase) {
    Arrive();
    Ticks(3);
    Var("tank_phase") = phase;
  }
  // Every call from tick `from` on that holds one of `parts`, each as "+ticks call" (the part
  // parameters made for the messages left out).
  Texts Timeline(std::initializer_list<std::string> parts, int32_t from) {
    Texts line;
    for (const sim::LogEntry& e : engine_.log()) {
      if (e.kind != sim::LogKind::Call || e.tick < from ||
          e.text.starts_with("MakePartAttributeParam("))
        continue;
      for (const std::string& part : parts) {
        if (e.text.find(part) != std::string::npos) {
          line.push_back(At(e.tick - from, e.text));
          break;
        }
      }
    }
    return line;
  }
  static std::string At(int32_t ticks, const std::string& call) {
    return "+" + std::to_string(ticks) + " " + call;
  }
  // The voice lines started so far, by path.
  Texts VoiceLines() {
    Texts paths;
    for (const std::string& call : Calls("StartVoiceLine(\"")) {
      const std::size_t from = call.find('"') + 1;
      paths.push_back(call.substr(from, call.find('"', from) - from));
    }
    return paths;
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
    // the engine keeps the music flag up past the music's first cue: it plays once all the same
    for (int i = 0; i < 31; ++i) TickWithMusicFlag();
    Ticks(3);
    world().AddPlacement(ho16, 2440, {1, 2, 3, 0});  // the players' marks, told apart
    world().AddPlacement(ho16, 2441, {4, 5, 6, 0});
    const std::size_t intro = engine_.Mark();
    const int32_t phaseOne = Intro();
    ASSERT_GT(phaseOne, 0);
    EXPECT_EQ(FirstMissing(DidSince(intro),
                           {"SetUnitHidden(unit(58), 1)", "SetUnitHidden(unit(58), 1)",
                            "RemoveObject(object(2416), 1)", "RemoveObject(object(2412), 1)",
                            State(tank, 1), "SetTerrainGroupHidden(group(59,20), 1)",
                            "FadeTerrainGroup(group(59,91), 0, 60)", State(tank, 66)}),
              "");
    EXPECT_EQ(
        FirstMissing(DidSince(intro), {"SetCameraPosition(placement(59,2489), 59, 0)",
                                       "SetCameraTarget(placement(59,2490), 59, 0)",
                                       "SelectCamera(24, 0)",
                                       "SendMessage(player1, MsgWarpToPosition, position(1, 2, 3))",
                                       "SendMessage(player2, MsgWarpToPosition, position(4, 5, 6))",
                                       State(tank, 1),
                                       "SetTerrainGroupHidden(group(59,20), 1)",
                                       "SetTerrainGroupHidden(group(59,10), 1)",
                                       "SetTerrainGroupHidden(group(59,31), 1)",
                                       "SetTerrainGroupHidden(group(59,91), 0)",
                                       "FadeTerrainGroup(group(59,91), 0, 60)",
                                       "SetTerrainGroupHidden(group(59,21), 1)",
                                       "SetTerrainGroupHidden(group(59,22), 0)",
                                       "SetTerrainGroupHidden(group(59,22), 1)",
                                       "SetTerrainGroupHidden(group(59,95), 1)",
                                       State(tank, 66),
                                       "SetCameraPosition(placement(59,2495), 59, 0)",
                                       "SetCameraTarget(placement(59,2496), 59, 0)",
                                       "SetCameraThirdMarker(placement(59,2496), 59, 0)",
                                       "SelectCamera(22, 0)",
                                       "SetCameraBlend(60)"}),
        "")
        << "the reveal's cameras, the players on their marks, the building changing";
    for (int view : {1, 2}) {
      EXPECT_TRUE(ContainsRun(All(), CameraCalls(ho16, view, 2485, 2486, 2488, 24, 200, 1, 60)))
          << "player " << view << "'s entry camera";
    }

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
    EXPECT_EQ(VoiceLines(), Texts{"vo\\dialog\\BANTER\\KETH_L05_OBJ_040"});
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
    const int32_t rocketsOpen = FirstTickOf(PartSet("G31", "ACTI", 1));
    EXPECT_EQ(FirstTickOf(PartSet("G32", "ACTI", 1)), rocketsOpen + 20);
    EXPECT_EQ(FirstTickOf(firstShot), rocketsOpen + 21) << "1.0 after the cannon starts";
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
    // each hit: the recoil in its tick, the cannon stopped 120.0 later and, rested 60.0, the
    // next shot in the tick after it is ready (its shot blocks come before its rest)
    const int32_t hit1 = FirstTickOf("RandomInt(1, 4)");
    const int32_t hit2 = FirstTickOf("RandomInt(1, 4)", hit1);
    for (const auto& [hit, next] : {std::pair(hit1, "2465"), std::pair(hit2, "2449")}) {
      SCOPED_TRACE(hit);
      EXPECT_EQ(FirstTickOf(State(tank, 40), hit - 1), hit);
      EXPECT_EQ(FirstTickOf("SendMessage(object(2446), MsgTankAttackTarget, 0)", hit), hit + 120);
      const std::string shot =
          std::string("SendMessage(object(2446), MsgTankAttackTarget, object(") + next + "))";
      EXPECT_EQ(FirstTickOf(shot, hit), hit + 182);
    }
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
    EXPECT_EQ(FirstMissing(DidSince(mark),
                           {"SetCameraPosition(placement(59,2483), 59, 0)",
                            "SetCameraTarget(placement(59,2484), 59, 0)", "SelectCamera(25, 0)",
                            "SetCameraPosition(placement(59,2479), 59, 0)",
                            "SetCameraTarget(placement(59,2480), 59, 0)", "SelectCamera(22, 0)",
                            "SetCameraParam(269, 30)", "ShowChapterBanner(9002, 1)"}),
              "")
        << "the fist bump's cameras, then the banner";
    EXPECT_FALSE(Calls("SendMessage(player1, MsgFaceTowards", "object(2464)").empty())
        << "the fist bump at its spot";
    EXPECT_EQ(FirstTickOf("ShowChapterBanner(9002, 0)") - FirstTickOf("ShowChapterBanner(9002, 1)"),
              90);
    Ticks(3);
  });
  EXPECT_EQ(Count("ReportChapterEnd(3)"), 1);
  EXPECT_EQ(Count("OpenScreen(\"chapterstats\")"), 1);
  // what the engine reads once the chapter is over: the success music and the theme's last cue
  EXPECT_EQ(Var("triggermissionsuccessmusic"), 1);
  EXPECT_EQ(Var("mxpass2"), 1);
  EXPECT_EQ(Var("fistbump_done"), 1);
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

// Phase one's turns, from the tick the spread guns first fire (the opening): while both groups
// live the spread guns fire 20.0 apart for 20.0 + 150.0 and the laser then fires 150.0, in turn;
// with the spread guns down the laser fires 120.0 and rests 60.0, over and over, whatever the
// pass under way leaves; with the laser down both spread guns come on 20.0 apart, at once and
// again when the pass under way ends; with all three down phase two follows 60.0 later. Each
// row shoots its parts down to exactly 0 on its tick and lists every "ACTI" switch from the
// opening on, by ticks after it. A turn that follows the one before it in the phase's block
// order starts in the tick the turn before ends; the spread guns' turn, earlier in that order,
// starts on the next.
struct PhaseOneTurn {
  const char* name;
  int32_t shotAt;  // ticks after the opening the parts fall; the hit points read 0 a tick later
  std::vector<const char*> shot;
  int32_t playTo;  // ticks after the opening
  Texts switches;
  int32_t phaseTwoAt;  // ticks after the opening phase two's tank state comes; 0: it stays one
};
class Ho16PhaseOne : public Ho16, public ::testing::WithParamInterface<PhaseOneTurn> {};

std::string Turn(int32_t ticks, const char* part, int32_t active) {
  return "+" + std::to_string(ticks) + " " + PartSet(part, "ACTI", active);
}
// The opening and the spread guns' first turn.
Texts Opening() { return {Turn(0, "L2", 0), Turn(0, "S21", 1), Turn(20, "S22", 1)}; }
// The laser's first turn, 170 ticks after the opening.
Texts LasersTurn() { return {Turn(170, "L2", 1), Turn(170, "S21", 0), Turn(170, "S22", 0)}; }

TEST_P(Ho16PhaseOne, TheRightSidesGunsAndLaserTakeTheirTurnsAsTheyFall) {
  const PhaseOneTurn& c = GetParam();
  FromPhase(1);
  int32_t opening = -1;
  const UnitWaits waits = {ho16EventWaits, ho16Waits.procedures};
  const WaitReport report = PlayRoadThroughWaits(engine_, "ho16", waits, [&] {
    opening = PlayUntil(PartSet("S21", "ACTI", 1), 10);
    ASSERT_GT(opening, 0);
    if (!c.shot.empty()) {
      TicksUntil(opening + c.shotAt);
      for (const char* part : c.shot) Hp(part) = 0;
    }
    TicksUntil(opening + c.playTo);
  });
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(Timeline({"\"ACTI\""}, opening), c.switches);
  const auto down = [&](const char* part) {
    return std::find_if(c.shot.begin(), c.shot.end(),
                        [&](const char* p) { return std::string(p) == part; }) != c.shot.end();
  };
  EXPECT_EQ(Var("turret_laser_destroyed"), down("L2") ? 1 : 0);
  EXPECT_EQ(Var("turret_spreadguns_destroyed"), down("S21") ? 1 : 0);
  if (c.phaseTwoAt != 0) {
    EXPECT_EQ(FirstTickOf(State(tank, 2)), opening + c.phaseTwoAt);
  } else {
    EXPECT_EQ(Var("tank_phase"), 1);
    EXPECT_EQ(Count(State(tank, 2)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ho16, Ho16PhaseOne,
    ::testing::Values(
        PhaseOneTurn{"BothGroupsTakeTurns", 0, {}, 322,
                     Joined({Opening(), LasersTurn(), {Turn(321, "L2", 0), Turn(321, "S21", 1)}}),
                     0},
        PhaseOneTurn{"SpreadGunsDownInTheirTurnLeaveTheLaserAlone", 30, {"S21", "S22"}, 215,
                     Joined({Opening(),
                             {Turn(32, "L2", 1), Turn(152, "L2", 0), Turn(213, "L2", 1)}}),
                     0},
        PhaseOneTurn{"SpreadGunsDownInTheLasersTurnLeaveTheLaserAlone", 171, {"S21", "S22"}, 356,
                     Joined({Opening(), LasersTurn(),
                             {Turn(173, "L2", 1), Turn(293, "L2", 0), Turn(354, "L2", 1)}}),
                     0},
        PhaseOneTurn{"LaserDownInTheSpreadGunsTurnLeavesThemOnForGood", 30, {"L2"}, 200,
                     Joined({Opening(),
                             {Turn(32, "S21", 1), Turn(52, "S22", 1), Turn(170, "S21", 1),
                              Turn(190, "S22", 1)}}),
                     0},
        PhaseOneTurn{"LaserDownInItsTurnLeavesTheSpreadGunsOnForGood", 171, {"L2"}, 341,
                     Joined({Opening(), LasersTurn(),
                             {Turn(173, "S21", 1), Turn(193, "S22", 1), Turn(320, "S21", 1),
                              Turn(340, "S22", 1)}}),
                     0},
        PhaseOneTurn{"AllThreeDownEndThePhase", 30, {"S21", "S22", "L2"}, 92, Opening(), 92}),
    CaseName);

// Phase two from its start: the tank turned (state 2), the left side's highlights and parts
// opened, the spread guns handed control 20.0 and 40.0 after the laser is made active; then the
// cycle on the tank's rhythm: state 3, 60.0 later the spread guns take over until the tank is
// idle again, then the laser for 60.0 before the next state 3. Shot down in a cycle, the cycle
// runs on; the waves come once the tank is idle (phase three 200.0 after them is held on the
// main road).
TEST_F(Ho16, PhaseTwoOpensTheLeftSideAndFiresOnTheTanksRhythmUntilItIsDown) {
  FromPhase(2);
  int32_t turned = -1;
  const UnitWaits waits = {ho16EventWaits, ho16Waits.procedures};
  const WaitReport report = PlayRoadThroughWaits(engine_, "ho16", waits, [&] {
    turned = PlayUntil(State(tank, 2), 5);
    ASSERT_GT(turned, 0);
    ASSERT_EQ(PlayUntil(State(tank, 3), 60), turned + 42);
    world().SetBusy(tank, true);  // the tank plays state 3
    TicksUntil(turned + 130);
    world().SetBusy(tank, false);
    ASSERT_EQ(PlayUntil(State(tank, 3), 70), turned + 192);
    world().SetBusy(tank, true);
    TicksUntil(turned + 200);
    for (const char* part : {"S11", "S12", "L1"}) Hp(part) = 0;
    TicksUntil(turned + 260);
    EXPECT_EQ(Count("StartWave(1603)"), 0) << "not while the tank is busy";
    world().SetBusy(tank, false);
    TicksUntil(turned + 262);
  });
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(FirstMissing(Timeline({"MsgMoveToTarget"}, turned),
                         {At(1, Highlight(2460, -5)), At(1, Highlight(2461, -6)),
                          At(1, Highlight(2462, -7))}),
            "");
  const auto set = [](int32_t ticks, const char* part, const char* code, int32_t value) {
    return At(ticks, PartSet(part, code, value));
  };
  EXPECT_EQ(
      Timeline({"\"ACTI\"", "\"CONT\"", "\"INVU\"", "SendMessage(object(2459), MsgSetObjectState"},
               turned),
      (Texts{At(0, State(tank, 2)),      set(2, "L1", "INVU", 0),    set(2, "S11", "INVU", 0),
             set(2, "S12", "INVU", 0),   set(2, "L1", "ACTI", 1),    set(22, "S11", "ACTI", 0),
             set(22, "S11", "CONT", 1),  set(42, "S12", "ACTI", 0),  set(42, "S12", "CONT", 1),
             At(42, State(tank, 3)),     set(102, "L1", "ACTI", 0),  set(102, "S11", "ACTI", 1),
             set(102, "S12", "ACTI", 1), set(131, "L1", "ACTI", 1),  set(131, "S11", "ACTI", 0),
             set(131, "S12", "ACTI", 0), At(192, State(tank, 3)),    set(252, "L1", "ACTI", 0),
             set(252, "S11", "ACTI", 1), set(252, "S12", "ACTI", 1), set(261, "L1", "ACTI", 1),
             set(261, "S11", "ACTI", 0), set(261, "S12", "ACTI", 0)}));
  EXPECT_EQ(Timeline({"StartWave("}, turned),
            (Texts{At(261, "StartWave(1603)"), At(261, "StartWave(1604)")}));
  EXPECT_EQ(Var("tank_phase"), 2);
  EXPECT_EQ(VoiceLines(), (Texts{"vo\\dialog\\BANTER\\DORVA_L01_OBJ_015",
                                 "vo\\dialog\\BANTER\\KETH_L01_OBJ_016"}));
}

// Phase three with the shields shot down first: the shields stay shut and the phase goes on
// while the rocket parts still hold their hit points; with both rocket parts at 0 the shields
// open and, everything at 0, phase four begins in the same tick.
TEST_F(Ho16, ShieldsDownBeforeTheRocketPartsWaitForThem) {
  FromPhase(3);
  ASSERT_GT(PlayUntilHolds([&] { return Var("phase_three_initialized") == 1; }, 40), 0);
  for (int32_t shield : {2447, 2448}) world().Object(shield)->attributes[engine::AttrHitPoints] = 0;
  Ticks(3);
  EXPECT_EQ(Var("health"), 6400) << "the rocket parts' hit points";
  EXPECT_EQ(Var("tank_phase"), 3);
  EXPECT_EQ(Count("SendMessage(object(2447), MsgTurretActivate, 0)"), 0);
  Hp("G31") = 0;
  Hp("G32") = 0;
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"SendMessage(object(2447), MsgTurretActivate, 0)",
                                 "SendMessage(object(2448), MsgTurretActivate, 0)",
                                 "RemoveObject(object(2449), 1)", "RemoveObject(object(2465), 1)"}),
            "");
  EXPECT_EQ(Var("tank_phase"), 4);
}

// A pillar whose use state stays 1 is hit again the tick after its last hit's sequence ends; a
// piece of the last hit still falling keeps its group's start from running, so no new piece
// falls. Each piece dropped is switched off while it falls and on again once it lies.
TEST_F(Ho16, APillarHitAgainWhileItsDebrisStillFallsDropsNoNewPiece) {
  Arrive();
  Ticks(3);
  for (int32_t n = 2450; n <= 2458; ++n) world().SetBusy(n, true);  // falling
  world().Object(2449)->attributes[engine::AttrUseState] = 1;
  const int32_t hit = PlayUntil("RandomInt(1, 4)", 5);
  ASSERT_GT(hit, 0);
  EXPECT_EQ(PlayUntil("RandomInt(1, 4)", 30), hit + 21);
  TicksUntil(hit + 45);
  world().Object(2449)->attributes[engine::AttrUseState] = 0;
  EXPECT_EQ(Count("RandomInt(7, 10)"), 2) << "two sequences";
  std::vector<int32_t> fell;
  for (int32_t n = 2450; n <= 2458; ++n) {
    if (Count(State(n, 0)) > 0) fell.push_back(n);
    EXPECT_LE(Count(State(n, 0)), 1) << n;
  }
  ASSERT_EQ(fell.size(), 3u) << "only the first hit's pieces";
  for (int32_t n : fell) {
    EXPECT_EQ(world().Object(n)->record.objectFlags & 0x800, 0u) << n << " off while it falls";
  }
  for (int32_t n = 2450; n <= 2458; ++n) world().SetBusy(n, false);
  Tick();
  for (int32_t n : fell) {
    EXPECT_NE(world().Object(n)->record.objectFlags & 0x800, 0u) << n << " on once it lies";
  }
}

// Phase three ends while the first pillar's placement has not spawned: the pillars' removal
// waits for it, the second pillar still stands in phase four, and a hit on it makes the tank
// recoil with state 50 for as long as the tank is busy (no timed hold). Once the first pillar
// spawns both are removed.
TEST_F(Ho16, APillarStillStandingInPhaseFourMakesTheTankRecoilWithState50) {
  world().Object(2449)->live = false;
  FromPhase(3);
  ASSERT_GT(PlayUntilHolds([&] { return Var("phase_three_initialized") == 1; }, 40), 0);
  Hp("G31") = 0;
  Hp("G32") = 0;
  for (int32_t shield : {2447, 2448}) world().Object(shield)->attributes[engine::AttrHitPoints] = 0;
  ASSERT_GT(PlayUntilHolds([&] { return Var("tank_phase") == 4; }, 5), 0);
  Ticks(3);
  EXPECT_EQ(Count("RemoveObject(object(2465), 1)"), 0) << "the removal waits for pillar 2449";
  world().SetBusy(tank, true);
  world().Object(2465)->attributes[engine::AttrUseState] = 1;
  const int32_t hit = PlayUntil(State(tank, 50), 3);
  ASSERT_GT(hit, 0);
  EXPECT_EQ(FirstTickOf("RandomInt(1, 4)"), hit) << "the pillar hit's own tick";
  TicksUntil(hit + 10);
  EXPECT_EQ(Var("tank_is_recoiling"), 1);
  EXPECT_EQ(Var("tank_recoil_request"), 1);
  world().SetBusy(tank, false);
  Tick();
  EXPECT_EQ(Var("tank_is_recoiling"), 0) << "idle again";
  EXPECT_EQ(Var("tank_recoil_request"), 0);
  EXPECT_EQ(Count(State(tank, 40)), 0) << "no phase-three recoil";
  EXPECT_EQ(Count(State(tank, 50)), 1);
  TicksUntil(hit + 25);
  world().Object(2465)->attributes[engine::AttrUseState] = 0;
  world().Object(2449)->live = true;
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"RemoveObject(object(2449), 1)", "RemoveObject(object(2465), 1)"}),
            "");
}

// Phase four from its start: the cannon stopped and the engine opened 5.0 in, the waves 20.0
// later. The engine at 0 kills the tank: in the next tick the theme takes over, and Dorva's line
// comes 20.0 later. The death block waits for the cannon (here missing for a few ticks) to
// switch it off; then the flare is set on the tank, the waves ended, and the three effects go
// onto the tank's mounts one by one (5.0, 5.0, 15.0 apart, three rounds); the tank's state
// request 7 comes with the last effect and, 45.0 later, the cannon is removed, the dead tank's
// parts shown and the hint.
TEST_F(Ho16, TheEngineDownKillsTheTankAndItsEffectsGoOntoItsMountsOneByOne) {
  FromPhase(4);
  const int32_t start = Now() + 1;
  int32_t dead = -1;
  int32_t chain = -1;
  const UnitWaits waits = {ho16EventWaits, ho16Waits.procedures};
  const WaitReport report = PlayRoadThroughWaits(engine_, "ho16", waits, [&] {
    ASSERT_EQ(PlayUntil("StartWave(1602)", 30), start + 25);
    Ticks(4);
    Hp("ENG") = 0;
    world().Object(cannon)->live = false;
    Tick();
    EXPECT_EQ(Var("tank_isdead"), 1) << "in the tick the engine reads 0";
    dead = Now() + 1;
    Ticks(3);
    EXPECT_EQ(Count("SpawnPlacement(placement(59,2478))"), 0) << "waiting for the cannon";
    world().Object(cannon)->live = true;
    chain = Now() + 1;
    ASSERT_EQ(PlayUntil("ShowHint(8043, 1)", 120), chain + 105);
  });
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(Timeline({"MsgTankAttackTarget", "\"ENG\", \"INVU", "StartWave(",
                      "mount -16, offset (0, 200"},
                     start),
            (Texts{At(5, "SendMessage(object(2446), MsgTankAttackTarget, 0)"),
                   At(5, Highlight(2460, -16)), At(5, PartSet("ENG", "INVU", 0)),
                   At(25, "StartWave(1601)"), At(25, "StartWave(1602)")}));
  EXPECT_EQ(Timeline({"SetMusicChannel("}, dead),
            (Texts{At(0, "SetMusicChannel(1, \"MX_ZO8_01\", 0, 5)"),
                   At(0, "SetMusicChannel(0, \"\", 15, 0)")}));
  EXPECT_EQ(VoiceLines(), Texts{"vo\\dialog\\BANTER\\DORVA_REACTION_ALL_DEAD_CONFIDENT04"});
  const Texts lastLine = Timeline({"StartVoiceLine("}, dead);
  ASSERT_EQ(lastLine.size(), 1u);
  EXPECT_TRUE(lastLine[0].starts_with("+20 ")) << "Dorva's line 20.0 after the death";
  const auto effect = [](int32_t object, int32_t mount, int32_t z = 0) {
    return "SendMessage(object(" + std::to_string(object) +
           "), MsgMoveToTarget, {object(2459), mount " + std::to_string(mount) +
           ", offset (0, 0, " + std::to_string(z) + ")})";
  };
  EXPECT_EQ(Timeline({"object(2446), MsgTurret", "SpawnPlacement(", "MsgMoveToTarget", "EndWave(",
                      "SendMessage(object(2459), MsgSetObjectState", "MsgRequestState",
                      "RemoveObject(", "ShowHint("},
                     chain),
            (Texts{At(0, "SendMessage(object(2446), MsgTurretWeaponB, 0)"),
                   At(0, "SendMessage(object(2446), MsgTurretWeaponA, 0)"),
                   At(0, "SendMessage(object(2446), MsgTurretDeactivate, 0)"),
                   At(0, "SpawnPlacement(placement(59,2478))"),
                   At(0, effect(2478, -16, 200)),
                   At(0, State(tank, 50)),
                   At(0, "EndWave(1601)"),
                   At(0, "EndWave(1602)"),
                   At(0, effect(2468, -30)),
                   At(5, effect(2469, -31)),
                   At(10, effect(2470, -32)),
                   At(25, effect(2468, -33)),
                   At(30, effect(2469, -34)),
                   At(35, effect(2470, -35)),
                   At(50, effect(2468, -36)),
                   At(55, effect(2469, -37)),
                   At(60, effect(2470, -31)),
                   At(60, "SendMessage(object(2459), MsgRequestState, 7)"),
                   At(105, "RemoveObject(object(2446), 1)"),
                   At(105, "ShowHint(8043, 1)")}));
  Texts deadTank;
  for (int32_t part : {11, 12, 13, 14, 15, 16, 17, 18, 20}) deadTank.push_back(Visual(part, 0));
  deadTank.push_back(Visual(21, 1));
  deadTank.push_back(Visual(19, 1));
  deadTank.push_back("ShowText(0)");
  EXPECT_TRUE(ContainsRun(DidOn(chain + 105), deadTank));
}

// Every statement of the arrival and the tank's entrance waits while what it needs is not
// there: the debris objects, ho99's objects, the terrain groups, the tank itself, and the tank
// busy with its entrance. Each is withheld until its statement has held the block (its line in
// the line trace, as the wait table gives it), then given; the entrance still ends in phase one.
// The trace prints a block's line on each tick the block resumes there, the tick it goes on
// included.
struct WithheldStep {
  int32_t event;
  int32_t block;
  int32_t line;
  int ticksHeld;  // ticks in a row the block is seen at the line before `give`
  std::function<void()> give;
};

TEST_F(Ho16, TheArrivalAndTheEntranceWaitForWhatTheyNeed) {
  sim::World& w = world();
  for (int32_t n = 2450; n <= 2458; ++n) w.Object(n)->live = false;
  for (int32_t n : {2416, 2418, 2413, 2417, 1146, 2412}) w.Object(n)->live = false;
  for (int32_t g : {92, 11, 91, 22, 20, 10, 31, 21, 95}) w.Unit(ho16)->groups.erase(g);
  w.Object(tank)->live = false;
  w.SetBusy(tank, true);
  const auto give = [&](int32_t object) { return [&w, object] { w.Object(object)->live = true; }; };
  const auto group = [&](int32_t g) { return [&w, g] { w.AddTerrainGroup(ho16, g); }; };
  const auto busy = [&](bool on) { return [&w, on] { w.SetBusy(tank, on); }; };
  std::vector<WithheldStep> steps;
  for (int32_t n = 2450; n <= 2458; ++n) steps.push_back({0, 2, 54 + (n - 2450), 2, give(n)});
  steps.push_back({0, 2, 65, 2, group(92)});
  steps.push_back({0, 2, 68, 2, group(11)});
  steps.push_back({0, 2, 69, 2, [&] {
                     w.AddTerrainGroup(ho16, 91);
                     w.FireVolume(ho16, 416);
                   }});
  int32_t line = 179;
  for (int32_t n : {2416, 2418, 2413, 2417, 1146, 2412})
    steps.push_back({1, 0, line++, 2, give(n)});
  steps.push_back({1, 0, 186, 2, group(22)});
  steps.push_back({1, 0, 194, 2, give(tank)});
  steps.push_back({1, 0, 198, 2, group(20)});
  steps.push_back({1, 0, 199, 2, group(10)});
  steps.push_back({1, 0, 200, 2, group(31)});
  steps.push_back({1, 0, 210, 2, group(21)});
  steps.push_back({1, 0, 222, 2, group(95)});
  steps.push_back({1, 0, 227, 2, busy(false)});
  // the block passes line 227 on the next tick: the tank gone before its state 66
  steps.push_back({1, 0, 227, 1, [&] { w.Object(tank)->live = false; }});
  steps.push_back({1, 0, 230, 2, [&] {
                     w.Object(tank)->live = true;
                     w.SetBusy(tank, true);
                   }});
  steps.push_back({1, 0, 234, 2, busy(false)});

  std::size_t done = 0;
  const UnitWaits waits = {ho16EventWaits, ho16Waits.procedures};
  const WaitReport report = PlayRoadThroughWaits(engine_, "ho16", waits, [&] {
    Arrive();
    int seen = 0;
    for (int i = 0; i < 700 && done < steps.size(); ++i) {
      const WithheldStep& step = steps[done];
      char held[64];
      std::snprintf(held, sizeof held, "ho16_event%02d_block%d_line %d",
                    static_cast<int>(step.event), static_cast<int>(step.block),
                    static_cast<int>(step.line));
      seen = Contains(TraceNow(), held) ? seen + 1 : 0;
      if (seen == step.ticksHeld) {
        step.give();
        ++done;
        seen = 0;
      }
      Tick();
    }
    PlayUntilHolds([&] { return Var("tank_phase") == 1; }, 5);
  });
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  ASSERT_EQ(done, steps.size()) << "held last at line "
                                << steps[std::min(done, steps.size() - 1)].line;
  EXPECT_EQ(Var("tank_phase"), 1);
  EXPECT_EQ(Var("tank_intro"), 1);
  EXPECT_EQ(Count("FadeTerrainGroup(group(59,91), 0, 60)"), 1);
}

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
