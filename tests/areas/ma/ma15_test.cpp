// ma15, the jet boss of chapter 5, loaded from ma_scripts.so and played in the stand-in engine:
// the arrival, the jet brought in at volume 570 and loaded from the tuning, its controller's
// cycle of actions and what picks the next one as the jet dies, its health (pods and lasers, then
// the engines), the burn with the jet wash and the partner walked clear, the rocket strikes, the
// jet's death, the boss reward and the fist bump on to ma16, the music, and the wait table.
#include "tests/areas/unit_play.h"

#include <cstddef>

#include "areas/ma/ma15/controller.h"
#include "areas/ma/ma15/variables.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma15 = engine::unit::ma15;
constexpr int32_t jet = 3199;

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Request(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgRequestState, " + std::to_string(state) + ")";
}
std::string Part(const char* part, const char* code, int32_t value) {
  return std::string("SendMessage(object(3199), MsgSetPartAttribute, part(\"") + part + "\", \"" +
         code + "\", " + std::to_string(value) + "))";
}
std::string Look(int32_t part, int32_t on) {
  return "SetObjectPart(object(3199), " + std::to_string(part) + ", " + std::to_string(on) + ")";
}
std::string Switch(int32_t n, int32_t on) {
  return "SendMessage(" + Object(n) + ", MsgSwitchObject, " + std::to_string(on) + ")";
}
std::string PartnerTo(int32_t marker) {
  return "SendMessage(player2, MsgMoveOrder, {placement(74," + std::to_string(marker) +
         "), 0, 2, 5})";
}

// ma15 as the players step off ma14's elevator: both in, every marker of the fight placed, the
// jet placed but not brought in, the door, effects, reticles, wash and strike objects there
// (switched by message), the arena's emitter, the six volumes.
class Ma15World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma15", ma15));
    sim::World& w = world();
    for (int32_t n = 3184; n <= 3260; ++n) w.AddPlacement(ma15, n);
    for (int32_t n = 3184; n <= 3233; ++n) {
      if (n != jet) w.AddObject(n, engine::KindSwitchByMessage);
    }
    w.AddObject(jet, engine::KindSwitchByMessage).live = false;
    w.AddLevelEntity(ma15, 3195, 9);
    for (int32_t v = 570; v <= 575; ++v) w.AddVolume(ma15, v);
    Place(ma15, ma15);
  }
  // Player one holds advance while a scripted sequence runs (the hint, the fist bump).
  void BeforeTick() override {
    world().SetButton(0, engine::ButtonSkip, (Mode() & engine::ModeScriptedSequence) != 0);
  }
  int32_t& Hp(const char* part) { return world().Object(jet)->partAttributes[{part, "HITP"}]; }
  // Volume 570 crossed: the jet brought in; the tick its controller has set it up (a few ticks
  // more when the level data comes late, each look-up of its set-up standing a tick).
  void BringTheJetIn() {
    world().FireVolume(ma15, 570);
    ASSERT_GT(PlayUntilHolds([&] { return Var("harrier_initialized") == 1; }, 40), 0);
  }
  // The intro flown: the tick at whose end the controller picks its next action.
  void FlyTheIntro() {
    ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
    ASSERT_GT(
        PlayUntilHolds([&] { return Var("trigger_dialog_1") == 1 && Var("actionset") == 0; }, 300),
        0);
  }
  // Every state and request the jet was sent since `mark`, in order.
  Texts JetOrders(std::size_t mark) {
    Texts orders;
    for (const std::string& call : DidSince(mark)) {
      if (call.starts_with("SendMessage(object(3199), MsgSetObjectState") ||
          call.starts_with("SendMessage(object(3199), MsgRequestState"))
        orders.push_back(call);
    }
    return orders;
  }
  // The pods and lasers shot down; then the engines, `left` and `right` below full.
  void ShootPodsAndLasers() {
    for (const char* part : {"gt1", "gt2", "gt5", "gt6"}) Hp(part) = 0;
  }
};
using Ma15 = WorldTest<Ma15World>;

const std::vector<std::string> ma15Variables =
    WithStandardVariables({"ma15_harrier_rocket_life",
                           "ma15_harrier_laser_life",
                           "ma15_harrier_thruster_life",
                           "ma15_estimated_dps_per_player",
                           "ma15_estimated_dps_total",
                           "ma15_harrier_rocket_hp",
                           "ma15_harrier_laser_hp",
                           "ma15_harrier_thruster_hp",
                           "gahframes",
                           "entrywarp",
                           "closema14doors",
                           "powerup",
                           "bossfight",
                           "trigger_dialog_1",
                           "dialog1",
                           "vohandle",
                           "nearsidecamera",
                           "farsidecamera",
                           "harrierdestroyed",
                           "ma15_unitcomplete",
                           "randanim1",
                           "statetracker1",
                           "mxguard01",
                           "mxpass1",
                           "mxguard02",
                           "mxpass2",
                           "triggermusicend",
                           "mxguard03",
                           "mxpass3",
                           "sfxguard01",
                           "rocketrandx",
                           "rocketrandy",
                           "intro",
                           "flyby",
                           "barrage_intro",
                           "barrage_idle",
                           "barrage_exit",
                           "pivot_rise",
                           "pivot",
                           "pivot_exit",
                           "burn_rise",
                           "burn",
                           "follow_intro",
                           "follow_idle",
                           "follow_exit",
                           "die",
                           "harrier_initialized",
                           "actionorder",
                           "actionset",
                           "actionkey",
                           "harrierisdying",
                           "rocketdelay",
                           "harrierisfollowing",
                           "jetwashrearactive",
                           "jetwashactive",
                           "final_explosion_fx",
                           "proc_harrier_follow_initialized",
                           "markery",
                           "proc_harrier_follow_breakpoint",
                           "playery",
                           "offsety",
                           "jetwashinitialized",
                           "playerisonfire",
                           "partnerisonfire",
                           "harrierx",
                           "playerx",
                           "playerdeltax",
                           "partnerx",
                           "partnerdeltax",
                           "harriery",
                           "harrierdeltay",
                           "playerisunderrearthruster",
                           "playerisunderjumpjets",
                           "partnerisunderrearthruster",
                           "partnerisunderjumpjets",
                           "proc_harrier_health_monitor_initialized",
                           "enginehpmax",
                           "enginehptotal",
                           "wingpodsinvulnerable",
                           "lasersinvulnerable",
                           "enginesinvulnerable",
                           "leftwingpodhp",
                           "leftlaserhp",
                           "rightlaserhp",
                           "rightwingpodhp",
                           "leftenginehp",
                           "rightenginehp",
                           "leftenginedamage",
                           "rightenginedamage",
                           "leftwingpoddestroyed",
                           "damagestateleft",
                           "rightwingpoddestroyed",
                           "damagestateright",
                           "leftlaserdestroyed",
                           "rightlaserdestroyed",
                           "reticle_offset",
                           "reticle_animations_initialized",
                           "playerzone",
                           "partnerzone",
                           "proc_standard_partner_behavior_cancel",
                           "randomx",
                           "randomy",
                           "randomz"});

TEST(Ma15Table, VariablesAreNumberedFrom3021InTheirOrder) {
  ExpectConsecutiveVariables(MA_SCRIPTS, "ma15", 3021, ma15Variables);
}

TEST_F(Ma15, TheFirstPlayerInHoldsTheViewAndMa14sDoorClosesOnlyBehindBothPlayers) {
  Place(ma15, 0);
  Tick();
  EXPECT_EQ(Var("entrywarp"), 1) << "either player starts the entry";
  EXPECT_NE(Mode() & engine::ModeLetterboxReveal, 0u);
  EXPECT_EQ(Var("ma15_harrier_rocket_hp"), 2400);
  EXPECT_EQ(Var("ma15_harrier_laser_hp"), 2400);
  EXPECT_EQ(Var("ma15_harrier_thruster_hp"), 800);
  Ticks(40);
  EXPECT_EQ(Count(State(3184, 2)), 0) << "player two is not in yet";
  Place(ma15, ma15);
  const int32_t both = Now() + 1;
  Ticks(35);
  EXPECT_EQ(FirstTickOf(State(3184, 2)), both + 30);
  EXPECT_EQ(Count(State(3184, 2)), 1);
}

TEST_F(Ma15, Volume570BringsTheJetInAndItsSetUpLoadsThePartsFromTheTuning) {
  Tick();
  world().FireVolume(ma15, 570);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(74,3199))"));
  const std::size_t mark = engine_.Mark();
  Ticks(2);
  const Texts did = DidSince(mark);
  EXPECT_EQ(FirstMissing(did, {"SendMessage(object(3199), MsgWarpToPosition, position(0, 0, 0))",
                               "SetObjectUnit(object(3199), 74)", Switch(jet, 0),
                               Part("gt1", "ACTI", 0), Part("gt6", "ACTI", 0)}),
            "");
  EXPECT_EQ(FirstMissing(did, (Texts{Part("gt1", "HITP", 2400), Part("gt2", "HITP", 2400),
                                     Part("gt3", "HITP", 100000), Part("gt4", "HITP", 100000),
                                     Part("gt5", "HITP", 2400), Part("gt6", "HITP", 2400),
                                     Look(3, 0), Look(4, 0), Look(7, 0), Look(8, 0),
                                     "AttachToMount(object(3200), 3199, -2)",
                                     "AttachToMount(object(3201), 3199, -1)",
                                     "AttachToMount(object(3202), 3199, -7)",
                                     "AttachToMount(object(3203), 3199, -6)"})),
            "");
  EXPECT_EQ(
      FirstMissing(did, {Part("gt1", "INVU", 0), Part("gt2", "INVU", 0), Part("gt3", "INVU", 1),
                         Part("gt4", "INVU", 1), Part("gt5", "INVU", 0), Part("gt6", "INVU", 0)}),
      "")
      << "pods and lasers open, engines shut";
  EXPECT_EQ(Var("enginehptotal"), 800);
}

TEST_F(Ma15, TheControllerFliesTheIntroThenItsWholeCycleBackToThePivot) {
  const std::size_t start = engine_.Mark();
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  EXPECT_EQ(JetOrders(start),
            (Texts{State(jet, 20), State(jet, 50), State(jet, 51), State(jet, 52)}));
  engine_.context().frameTime = 25.0f;  // a whole cycle in a few hundred ticks
  const std::size_t mark = engine_.Mark();
  bool passedTheBurn = false;
  ASSERT_GT(PlayUntilHolds(
                [&] {
                  if (Var("actionorder") == 11) passedTheBurn = true;
                  return passedTheBurn && Var("actionorder") == 1 && Var("actionkey") == 60;
                },
                400),
            0);
  const Texts pivot = {State(jet, 60), State(jet, 61), State(jet, 62)};
  const Texts barrage = {State(jet, 50), State(jet, 51), State(jet, 51), State(jet, 52)};
  const Texts follow = {State(jet, 80), Request(jet, 81), Request(jet, 81), Request(jet, 81),
                        State(jet, 82)};
  EXPECT_EQ(JetOrders(mark), Joined({pivot,
                                     {State(jet, 70), State(jet, 71)},
                                     barrage,
                                     follow,
                                     {State(jet, 20)},
                                     {State(jet, 70)},
                                     follow,
                                     barrage,
                                     pivot,
                                     {State(jet, 71)},
                                     {State(jet, 60)}}))
      << "the flyby of cycle step 2 is never reached";
}

// The next action the controller picks from where the cycle stands, the jet dying or not.
struct PickCase {
  const char* name;
  int32_t order;
  const char* key;
  int32_t dying;
  int32_t picked;
  int32_t orderAfter;
};
class Ma15Picks : public WorldCases<Ma15World, PickCase> {};

TEST_P(Ma15Picks, TheNextActionFollowsTheCycleAndAStartedGroupRunsToItsExit) {
  const PickCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  Var("actionorder") = c.order;
  Var("actionkey") = Var(c.key);
  Var("harrierisdying") = c.dying;
  Tick();
  EXPECT_EQ(Var("actionkey"), c.picked);
  EXPECT_EQ(Var("actionorder"), c.orderAfter);
  EXPECT_EQ(Var("actionset"), 1);
  EXPECT_TRUE(Contains(Did(), State(jet, c.picked)) ||
              Contains(Did(), "SetObjectPart(object(3199), 30, 0)"))
      << "the picked action starts in the same tick";
}
INSTANTIATE_TEST_SUITE_P(
    Ma15, Ma15Picks,
    ::testing::Values(PickCase{"DyingAfterTheBurnRiseTheBurnIsSkipped", 3, "burn_rise", 1, 99, 3},
                      PickCase{"DyingTheBarrageGoesOnToItsIdle", 4, "barrage_intro", 1, 51, 4},
                      PickCase{"DyingTheFollowStillExitsAndMovesOn", 8, "follow_idle", 1, 82, 9},
                      PickCase{"ThePivotsExitJumpsTheCycleToThree", 1, "pivot", 1, 62, 3},
                      PickCase{"AtStepTwoTheFlybyIsFlown", 2, "intro", 0, 20, 3},
                      PickCase{"DyingBetweenGroupsTheJetDies", 6, "follow_exit", 1, 99, 6},
                      PickCase{"TheLastBurnTakesTheCycleBackToOne", 11, "pivot_exit", 0, 71, 1}),
    CaseName);

TEST_F(Ma15, PodsAndLasersFallOnceEachThenTheEnginesOpenAndTheJetDiesPastTheirBudget) {
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  Tick();
  Hp("gt1") = 0;
  Tick();
  Ticks(2);
  EXPECT_EQ(Count(State(3200, 1)), 1) << "the left pod is destroyed once";
  EXPECT_EQ(Count(Part("gt1", "DEST", 1)), 1);
  EXPECT_EQ(Var("damagestateleft"), 1);
  EXPECT_PRED2(ContainsRun, Did(), (Texts{Look(6, 0), Look(8, 1), Look(2, 1), Look(4, 0)}));
  Hp("gt2") = -5;
  Hp("gt5") = 0;
  Ticks(2);
  EXPECT_EQ(Var("damagestateleft"), 2);
  EXPECT_EQ(Var("damagestateright"), 1);
  EXPECT_PRED2(ContainsRun, Did(), (Texts{Look(5, 0), Look(7, 1), Look(1, 1), Look(3, 0)}));
  EXPECT_PRED2(ContainsRun, Did(), (Texts{Look(6, 0), Look(8, 1), Look(2, 0), Look(4, 1)}));
  EXPECT_TRUE(Contains(Did(), Part("gt3", "INVU", 1))) << "a pod still stands";
  Hp("gt6") = 0;
  Ticks(3);
  EXPECT_TRUE(Contains(Did(), Part("gt3", "INVU", 0)));
  EXPECT_TRUE(Contains(Did(), Part("gt4", "INVU", 0)));
  Hp("gt3") = 100000 - 400;
  Hp("gt4") = 100000 - 400;
  Ticks(3);
  EXPECT_EQ(Var("harrierisdying"), 0) << "exactly the budget of 800 lost is not yet death";
  Hp("gt4") = 100000 - 401;
  Ticks(2);
  EXPECT_EQ(Var("harrierisdying"), 1);
  const std::size_t mark = engine_.Mark();
  Ticks(2);
  EXPECT_TRUE(
      Calls("SendMessage(object(3199), MsgSetPartAttribute, part(\"gt1\", \"INVU\"").size() > 0);
  EXPECT_FALSE(Contains(DidSince(mark), Part("gt1", "INVU", 0))) << "the monitor has ended";
  EXPECT_TRUE(Calls(Part("gt3", "DEST", 1)).empty()) << "engines are never marked destroyed";
  EXPECT_TRUE(Calls(Part("gt4", "DEST", 1)).empty());
}

// Each part of the jet at half its hit points and then at none. A pod or a laser at half stands;
// at none its effect goes off, it is marked destroyed once and its side's damage grows by one. An
// engine that has lost half the engines' budget keeps the jet flying; at none the jet is dying.
struct DamagePart {
  const char* name;
  const char* part;
  int32_t half;           // its hit points at half
  int32_t effect;         // the effect object set off when it falls; 0 for an engine
  const char* side;       // its side's damage state; nullptr for an engine
  const char* destroyed;  // its destroyed flag; nullptr for an engine
};
class Ma15Damage : public WorldCases<Ma15World, DamagePart> {};
TEST_P(Ma15Damage, AtHalfThePartStandsAtNoneItFallsOnce) {
  const DamagePart& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  Tick();
  Hp(c.part) = c.half;
  Ticks(3);
  EXPECT_TRUE(Calls(Part(c.part, "DEST", 1)).empty());
  EXPECT_EQ(Var("harrierisdying"), 0);
  if (c.effect != 0) {
    EXPECT_EQ(Count(State(c.effect, 1)), 0);
    EXPECT_EQ(Var(c.destroyed), 0);
    EXPECT_EQ(Var(c.side), 0);
  }
  Hp(c.part) = 0;
  Ticks(8);
  if (c.effect != 0) {
    EXPECT_EQ(Count(State(c.effect, 1)), 1) << "its effect goes off once";
    EXPECT_EQ(Count(Part(c.part, "DEST", 1)), 1) << "it is marked destroyed once";
    EXPECT_EQ(Var(c.destroyed), 1);
    EXPECT_EQ(Var(c.side), 1);
    EXPECT_EQ(Var("harrierisdying"), 0);
    for (int32_t other : {3200, 3201, 3202, 3203}) {
      if (other == c.effect) continue;
      EXPECT_EQ(Count(State(other, 1)), 0) << other;
    }
  } else {
    EXPECT_TRUE(Calls(Part(c.part, "DEST", 1)).empty()) << "an engine is never marked destroyed";
    EXPECT_EQ(Var("harrierisdying"), 1);
    EXPECT_EQ(Var("damagestateleft") + Var("damagestateright"), 0);
  }
}
INSTANTIATE_TEST_SUITE_P(
    Ma15, Ma15Damage,
    testing::Values(
        DamagePart{"LeftPod", "gt1", 1200, 3200, "damagestateleft", "leftwingpoddestroyed"},
        DamagePart{"LeftLaser", "gt2", 1200, 3201, "damagestateleft", "leftlaserdestroyed"},
        DamagePart{"RightLaser", "gt5", 1200, 3202, "damagestateright", "rightlaserdestroyed"},
        DamagePart{"RightPod", "gt6", 1200, 3203, "damagestateright", "rightwingpoddestroyed"},
        DamagePart{"LeftEngine", "gt3", 100000 - 400, 0, nullptr, nullptr},
        DamagePart{"RightEngine", "gt4", 100000 - 400, 0, nullptr, nullptr}),
    CaseName);

TEST_F(Ma15, TheBurnWalksThePartnerClearAndSetsWhoeverStandsUnderTheJumpJetsOnFire) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  Ticks(2);
  EXPECT_TRUE(Contains(Did(), PartnerTo(3241))) << "no zone yet: the middle marker";
  world().FireVolume(ma15, 573);
  Tick();
  EXPECT_PRED2(ContainsRun, Did(), (Texts{"ShowDebugNumber(2, 30, -1, -1)", PartnerTo(3241)}));
  world().FireVolume(ma15, 574);
  Ticks(2);
  EXPECT_FALSE(Contains(Did(), PartnerTo(3241))) << "volumes 573 and 574 are one zone";
  world().Player(1).record.position.x = 149;
  world().Player(2).record.position.x = 1000;
  Var("actionset") = 0;
  Var("actionorder") = 11;
  const int32_t burn = PlayUntil(State(jet, 71), 400);
  ASSERT_GT(burn, 0);
  const int32_t cancel =
      PlayUntilHolds([&] { return Var("proc_standard_partner_behavior_cancel") == 1; }, 400);
  ASSERT_GT(cancel, 0);
  const int32_t fire = PlayUntil("PlayHitFeedback(350, 2)", 100);
  ASSERT_GT(fire, 0);
  EXPECT_EQ(FirstTickOf(PartnerTo(3237), cancel), cancel + 1) << "the partner walked clear";
  EXPECT_EQ(
      FirstMissing(Did(), {"PlayHitFeedback(350, 2)", "SendMessage(player1, MsgHoldPlayer, 1)",
                           "SendMessage(player1, MsgPrepareForAnimation, 0)",
                           "SendMessage(player1, MsgFaceTowards, facing(player1, player1, "
                           "{23, 0, 0, 1, 1}))",
                           "CommitFacing(player1, 0)"}),
      "");
  EXPECT_TRUE(Contains(Did(),
                       "SendMessage(object(3208), MsgMoveToTarget, {object(3199), mount "
                       "-3, offset (0, -200, 0)})"));
  EXPECT_EQ(Var("playerisunderjumpjets"), 1) << "149 ahead of the jet";
  EXPECT_EQ(Var("partnerisunderrearthruster"), 1);
  EXPECT_EQ(Var("partnerisonfire"), 0);
  world().Player(1).record.position.x = 150;
  Ticks(40);
  EXPECT_EQ(Var("playerisunderjumpjets"), 1) << "exactly 150 ahead neither enters nor leaves";
  EXPECT_EQ(Count("PlayHitFeedback(350, 2)"), 2) << "set on fire again as soon as it ends";
  world().Player(1).record.position.x = 151;
  ASSERT_GT(PlayUntil("SendMessage(player1, MsgHoldPlayer, 0)", 100), 0);
  ASSERT_GT(PlayUntil(Switch(3209, 1), 700), 0) << "the wash back on once the burn is over";
  EXPECT_EQ(FirstTickOf(PartnerTo(3238), cancel), cancel + 76);
  EXPECT_EQ(FirstTickOf(PartnerTo(3239), cancel), cancel + 136);
  const int32_t standardAgain = cancel + 336;
  TicksUntil(standardAgain + 5);
  EXPECT_EQ(FirstTickOf(PartnerTo(3241), cancel), -1)
      << "player one still in zone 2: the partner stays at the last burn marker";
}

// The offsets of a move onto player one, as the log prints them.
std::pair<int, int> Offsets(const std::string& move) {
  int x = 0, y = 0, z = 0;
  const std::size_t at = move.find("offset (");
  if (at == std::string::npos ||
      std::sscanf(move.c_str() + at, "offset (%d, %d, %d)", &x, &y, &z) != 3)
    return {-1, -1};
  return {x, y};
}

TEST_F(Ma15, TheBarrageRainsRocketsOnPlayerOneAndAroundHimAfterItsCutIn) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  world().Player(1).record.position = {300, 400, 0, 0};
  Var("actionorder") = 4;
  Var("actionkey") = 0;
  const int32_t idle = PlayUntil(State(jet, 51), 10);
  ASSERT_GT(idle, 0);
  const int32_t strikes = PlayUntil(Switch(3231, 0), 80);
  EXPECT_EQ(strikes, idle + 60);
  EXPECT_EQ(FirstTickOf("SetCameraPosition(placement(74,3251), 74, 0)", idle), idle + 30)
      << "camerafive's cut-in first";
  EXPECT_EQ(Count(Switch(3231, 0)), 2) << "both strikes on player one start in one tick";
  Ticks(120);
  const Texts onPlayerOne = {Switch(3231, 0),
                             Switch(3228, 0),
                             "SendMessage(object(3231), MsgWarpToPosition, position(300, 400, 0))",
                             "SetObjectUnit(object(3231), 74)",
                             "SendMessage(object(3228), MsgWarpToPosition, position(300, 400, 0))",
                             "SetObjectUnit(object(3228), 74)",
                             State(3231, 0)};
  EXPECT_EQ(FirstMissing(All(), onPlayerOne), "");
  const int32_t first = FirstTickOf(State(3231, 0), idle);
  EXPECT_EQ(FirstTickOf(State(3228, 0), idle), first + 10);
  EXPECT_EQ(FirstTickOf(Switch(3231, 1), idle), first + 70);
  EXPECT_EQ(FirstTickOf(Switch(3228, 1), idle), first + 70);
  // Around player one: each pair moved to him at 100 to 499 off on both axes, then its delay.
  for (auto [point, object, low, high] : {std::tuple{3232, 3229, 15, 25}, {3233, 3230, 30, 40}}) {
    SCOPED_TRACE(point);
    const Texts moves = Calls("SendMessage(object(" + std::to_string(point) + "), MsgMoveToTarget");
    ASSERT_EQ(moves.size(), 1u);
    const auto [x, y] = Offsets(moves[0]);
    EXPECT_GE(x, 100);
    EXPECT_LT(x, 500);
    EXPECT_GE(y, 100);
    EXPECT_LT(y, 500);
    EXPECT_EQ(Calls("SendMessage(object(" + std::to_string(object) + "), MsgMoveToTarget"),
              (Texts{"SendMessage(object(" + std::to_string(object) +
                     "), MsgMoveToTarget, {player1, mount 0, offset (" + std::to_string(x) + ", " +
                     std::to_string(y) + ", 0)})"}));
    const int32_t struck = FirstTickOf(State(point, 0), idle);
    const int32_t delay = struck - strikes;
    EXPECT_GE(delay, low);
    EXPECT_LT(delay, high + 1);
    // The point struck, its rocket 10.0 later, and both switched back once it has settled 60.0.
    EXPECT_EQ(FirstTickOf(State(object, 0), idle), struck + 10);
    EXPECT_EQ(FirstTickOf(Switch(point, 1), idle), struck + 70);
    EXPECT_EQ(FirstTickOf(Switch(object, 1), idle), struck + 70);
  }
  EXPECT_GE(Var("rocketdelay"), 45) << "the third draw is kept but passed to no strike";
  EXPECT_LT(Var("rocketdelay"), 55);
}

TEST_F(Ma15, AJetNotYetThereWhenItsControllerStartsFliesItsIntroTwice) {
  world().FireVolume(ma15, 570);
  Tick();
  world().Object(jet)->live = false;  // the spawn has not come through yet
  Ticks(5);
  EXPECT_EQ(Var("actionkey"), 1) << "the intro is picked before the set-up is done";
  EXPECT_EQ(Var("harrier_initialized"), 0);
  const std::size_t mark = engine_.Mark();
  world().Object(jet)->live = true;
  ASSERT_GT(PlayUntilHolds([&] { return Var("actionkey") == 60; }, 400), 0);
  EXPECT_EQ(JetOrders(mark), (Texts{State(jet, 20), State(jet, 50), State(jet, 51),
                                    State(jet, 52), State(jet, 20), State(jet, 50),
                                    State(jet, 51), State(jet, 52), State(jet, 60)}))
      << "the set-up puts the cycle back before the intro";
}

TEST_F(Ma15, TheBurnRiseStrikesTwelvePointsTwentyApart) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  world().Object(3227)->record.position = {7, 8, 9, 0};
  Var("actionorder") = 3;
  Var("actionkey") = 0;
  const int32_t rise = PlayUntil(State(jet, 70), 10);
  ASSERT_GT(rise, 0);
  Ticks(60);
  EXPECT_EQ(
      FirstMissing(All(), {Switch(3221, 0), Switch(3227, 0),
                           "SendMessage(object(3221), MsgWarpToPosition, position(7, 8, 9))",
                           "SetObjectUnit(object(3221), 74)", State(3227, 0), State(3221, 0)}),
      "");
  EXPECT_EQ(FirstTickOf(Switch(3221, 0), rise), rise + 30);
  EXPECT_EQ(FirstTickOf(State(3221, 0), rise), rise + 40);
  EXPECT_EQ(FirstTickOf(Switch(3220, 0), rise), rise + 50) << "the second strike 20.0 later";
  EXPECT_EQ(Count(Switch(3221, 1)), 0) << "a burn-rise strike is not switched back on";
  // All twelve, in turn: each strike point set off, then its rocket.
  Ticks(240);
  Texts strikes;
  for (auto [point, rocket] : std::initializer_list<std::pair<int32_t, int32_t>>{
           {3227, 3221}, {3226, 3220}, {3225, 3219}, {3224, 3212}, {3223, 3221}, {3222, 3220},
           {3218, 3219}, {3217, 3212}, {3216, 3221}, {3215, 3220}, {3214, 3219}, {3213, 3212}}) {
    strikes.push_back(State(point, 0));
    strikes.push_back(State(rocket, 0));
  }
  EXPECT_EQ(FirstMissing(All(), strikes), "");
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// The waits of ma15's events: event, block, line, and for a timed wait its length.
const WaitTable ma15Waits = {
    {0, 1, 52, 0, monitorEndsInItsTick},
    {0, 2, 66, 30.0f},  {0, 2, 67, 0},       {0, 3, 72, 0, monitorEndsInItsTick},
    {1, 0, 82, 0, monitorEndsInItsTick},
    {1, 1, 91, 1.0f},   {1, 2, 103, 120.0f}, {1, 2, 104, 0},
    {1, 3, 113, 10.0f},  {1, 3, 116, 10.0f}, {1, 4, 129, 10.0f},  {1, 4, 132, 10.0f},
    {1, 4, 135, 90.0f},  {1, 4, 137, 45.0f}, {1, 4, 139, 20.0f},  {1, 4, 141, 40.0f},
    {1, 5, 151, 0},      {1, 5, 156, 0},     {2, 0, 178, 60.0f},  {2, 1, 192, 60.0f},
    {2, 2, 204, 200.0f}, {2, 2, 207, 15.0f}, {3, 0, 226, 0},
};

// The road's waits: the events', the unit's own procedures', and the blocks that run once. The
// dying jet's last 10.0 of a round of effects (1482) is cut short when the effects are called
// off, so it counts here as a plain wait; its length is checked with the effects' rounds.
const UnitWaits ma15RoadWaits = {
    ma15Waits,
    {{"cameraone", {{0, 0, 236, 0}}},
     {"cameratwo", {{0, 0, 243, 0}}},
     {"camerathree", {{0, 0, 250, 0}}},
     {"camerafour", {{0, 0, 257, 0}}},
     {"camerafive", {{0, 0, 264, 0}}},
     {"cameranine", {{0, 0, 279, 0}}},
     {"cameraonereturn", {{0, 0, 287, 0}}},
     {"harrier_thruster_off", {{0, 0, 1434, 0}}},
     {"harrier_thruster_low", {{0, 0, 1442, 0}}},
     {"harrier_thruster_high", {{0, 0, 1450, 0}}},
     {"harrier_follow", {{0, 0, 1018, 0}, {0, 1, 1029, 0}}},
     {"jetwash",
      {{0, 0, 1049, 0},  {0, 0, 1050, 0},  {0, 1, 1060, 0},  {0, 1, 1061, 0},   {0, 2, 1067, 0},
       {0, 2, 1073, 0},  {0, 2, 1078, 0},  {0, 2, 1079, 0},  {0, 7, 1111, 0},   {0, 7, 1112, 0},
       {0, 7, 1113, 0},  {0, 7, 1114, 0},  {0, 7, 1115, 0},  {0, 7, 1116, 0},   {0, 7, 1117, 30},
       {0, 7, 1118, 0},  {0, 7, 1119, 0},  {0, 12, 1153, 0}, {0, 12, 1154, 0},  {0, 12, 1155, 0},
       {0, 12, 1156, 0}, {0, 12, 1157, 0}, {0, 12, 1158, 0}, {0, 12, 1159, 30}, {0, 12, 1160, 0},
       {0, 12, 1161, 0}}},
     {"standard_partner_behavior", {}},
     {"burn_partner_behavior",
      {{0, 0, 1417, 1}, {0, 0, 1420, 75}, {0, 0, 1423, 60}, {0, 0, 1426, 200}}},
     {"harrier_controller",
      {{0, 1, 386, 0},   {0, 1, 387, 0},    {0, 1, 388, 0},   {0, 1, 389, 0},    {0, 1, 390, 0},
       {0, 1, 391, 0},   {0, 1, 392, 0},    {0, 1, 393, 0},   {0, 28, 641, 0},   {0, 28, 642, 0},
       {0, 28, 643, 0},  {0, 28, 644, 0},   {0, 28, 645, 0},  {0, 28, 646, 0},   {0, 28, 647, 0},
       {0, 28, 648, 45}, {0, 28, 650, 0},   {0, 28, 651, 0},  {0, 28, 652, 0},   {0, 28, 653, 0},
       {0, 28, 655, 0},  {0, 28, 656, 0},   {0, 28, 657, 0},  {0, 28, 658, 30},  {0, 28, 659, 0},
       {0, 28, 661, 10}, {0, 28, 663, 0},   {0, 28, 664, 0},  {0, 29, 674, 0},   {0, 29, 675, 0},
       {0, 29, 676, 0},  {0, 29, 677, 1},   {0, 29, 678, 0},  {0, 30, 688, 0},   {0, 30, 689, 0},
       {0, 30, 690, 1},  {0, 30, 691, 0},   {0, 31, 704, 0},  {0, 31, 705, 0},   {0, 31, 706, 30},
       {0, 31, 709, 30}, {0, 31, 719, 120}, {0, 31, 721, 0},  {0, 31, 722, 0},   {0, 31, 723, 0},
       {0, 32, 734, 0},  {0, 32, 735, 0},   {0, 32, 736, 1},  {0, 32, 738, 0},   {0, 33, 747, 0},
       {0, 33, 748, 0},  {0, 33, 749, 0},   {0, 33, 750, 5},  {0, 33, 751, 80},  {0, 33, 754, 0},
       {0, 33, 755, 80}, {0, 33, 756, 0, "letterbox_end never waits"},   {0, 33, 761, 1},  {0, 33, 763, 5},   {0, 33, 766, 280},
       {0, 33, 768, 50}, {0, 33, 770, 0},   {0, 33, 772, 0},  {0, 34, 782, 0},   {0, 34, 783, 0},
       {0, 34, 784, 0},  {0, 34, 787, 30},  {0, 34, 790, 20}, {0, 34, 792, 20},  {0, 34, 794, 20},
       {0, 34, 796, 20}, {0, 34, 798, 20},  {0, 34, 800, 20}, {0, 34, 802, 20},  {0, 34, 804, 20},
       {0, 34, 806, 20}, {0, 34, 808, 20},  {0, 34, 810, 20}, {0, 34, 812, 20},  {0, 35, 826, 0},
       {0, 35, 827, 0},  {0, 35, 828, 1},   {0, 35, 829, 0},  {0, 36, 846, 0},   {0, 36, 847, 0},
       {0, 36, 848, 0},  {0, 36, 849, 45},  {0, 36, 850, 0},  {0, 36, 851, 15},  {0, 36, 852, 0},
       {0, 36, 853, 75}, {0, 36, 854, 0},   {0, 36, 855, 0},  {0, 36, 857, 0},   {0, 36, 858, 0},
       {0, 36, 860, 0},  {0, 36, 861, 45},  {0, 36, 862, 0},  {0, 36, 863, 15},  {0, 36, 864, 0},
       {0, 36, 865, 75}, {0, 36, 866, 0},   {0, 36, 867, 0},  {0, 36, 869, 0},   {0, 36, 871, 0},
       {0, 36, 872, 0},  {0, 36, 875, 0},   {0, 36, 876, 0},  {0, 37, 887, 0},   {0, 37, 888, 0},
       {0, 37, 889, 1},  {0, 37, 890, 0},   {0, 38, 901, 0},  {0, 38, 902, 0},   {0, 38, 903, 0},
       {0, 38, 904, 1},  {0, 38, 905, 0},   {0, 39, 915, 0},  {0, 39, 916, 0},   {0, 39, 917, 0},
       {0, 39, 918, 60}, {0, 39, 919, 0},   {0, 39, 920, 0},  {0, 39, 921, 0},   {0, 39, 922, 0},
       {0, 39, 923, 0},  {0, 40, 932, 0},   {0, 40, 933, 0},  {0, 40, 934, 0},   {0, 40, 935, 300},
       {0, 41, 944, 0},  {0, 41, 945, 1},   {0, 41, 948, 30}, {0, 41, 951, 150}, {0, 41, 953, 0}}},
     {"harrier_health_monitor",
      {{0, 0, 1181, 0},  {0, 0, 1182, 0},  {0, 0, 1183, 0},  {0, 0, 1184, 0},  {0, 0, 1185, 0},
       {0, 0, 1186, 0},  {0, 0, 1190, 0},  {0, 0, 1191, 0},  {0, 0, 1192, 0},  {0, 0, 1193, 0},
       {0, 0, 1194, 0},  {0, 0, 1195, 0},  {0, 0, 1196, 0},  {0, 0, 1197, 0},  {0, 1, 1203, 0},
       {0, 1, 1204, 0},  {0, 1, 1205, 0},  {0, 1, 1206, 0},  {0, 1, 1207, 0},  {0, 1, 1208, 0},
       {0, 1, 1210, 0},  {0, 1, 1211, 0},  {0, 1, 1212, 0},  {0, 1, 1213, 0},  {0, 1, 1215, 0},
       {0, 1, 1216, 0},  {0, 2, 1227, 0},  {0, 2, 1228, 0},  {0, 3, 1238, 0},  {0, 3, 1239, 0},
       {0, 4, 1249, 0},  {0, 4, 1250, 0},  {0, 5, 1260, 0},  {0, 5, 1261, 0},  {0, 6, 1279, 0},
       {0, 6, 1280, 0},  {0, 6, 1281, 0},  {0, 6, 1282, 0},  {0, 7, 1286, 0},  {0, 7, 1287, 0},
       {0, 7, 1288, 0},  {0, 7, 1289, 0},  {0, 8, 1293, 0},  {0, 8, 1294, 0},  {0, 8, 1295, 0},
       {0, 8, 1296, 0},  {0, 9, 1300, 0},  {0, 9, 1301, 0},  {0, 9, 1302, 0},  {0, 9, 1303, 0},
       {0, 10, 1307, 0}, {0, 10, 1308, 0}, {0, 10, 1309, 0}, {0, 10, 1310, 0}, {0, 11, 1314, 0},
       {0, 11, 1315, 0}, {0, 11, 1316, 0}, {0, 11, 1317, 0}}},
     {"target_turrets",
      {{0, 0, 1346, 0},
       {0, 0, 1347, 0},
       {0, 0, 1348, 0},
       {0, 0, 1349, 0},
       {0, 1, 1353, 0},
       {0, 1, 1354, 20},
       {0, 1, 1355, 0},
       {0, 1, 1356, 20},
       {0, 1, 1357, 0},
       {0, 1, 1358, 20},
       {0, 1, 1359, 0},
       {0, 2, 1364, 0}}},
     {"rocketone",
      {{0, 0, 295, 0},
       {0, 0, 296, 0},
       {0, 0, 298, 0},
       {0, 0, 299, 0},
       {0, 0, 300, 0},
       {0, 0, 301, 10},
       {0, 0, 302, 0},
       {0, 0, 303, 60},
       {0, 0, 305, 0},
       {0, 0, 306, 0}}},
     {"rocket_strike_player",
      {{0, 0, 977, 0},
       {0, 0, 978, 0},
       {0, 0, 979, 0},
       {0, 0, 980, 0},
       {0, 0, 981, 0},
       {0, 0, 982, 10},
       {0, 0, 983, 0},
       {0, 0, 984, 60},
       {0, 0, 985, 0},
       {0, 0, 986, 0}}},
     {"rockettwo",
      {{0, 0, 313, 0},
       {0, 0, 314, 0},
       {0, 0, 319, 0},
       {0, 0, 320, 0},
       {0, 0, 322, 0},
       {0, 0, 323, 10},
       {0, 0, 324, 0},
       {0, 0, 325, 60},
       {0, 0, 327, 0},
       {0, 0, 328, 0}}},
     {"rocket_strike_around_player",
      {{0, 0, 997, 0},
       {0, 0, 998, 0},
       {0, 0, 1001, 0},
       {0, 0, 1002, 0},
       {0, 0, 1003, 0},
       {0, 0, 1004, 0},
       {0, 0, 1005, 10},
       {0, 0, 1006, 0},
       {0, 0, 1007, 60},
       {0, 0, 1008, 0},
       {0, 0, 1009, 0}}},
     {"rocket_strike",
      {{0, 0, 965, 0},
       {0, 0, 966, 0},
       {0, 0, 967, 0},
       {0, 0, 968, 0},
       {0, 0, 969, 10},
       {0, 0, 970, 0}}},
     {"final_explosion_fx",
      {{0, 1, 1462, 0},
       {0, 1, 1464, 5},
       {0, 1, 1468, 0},
       {0, 1, 1470, 5},
       {0, 1, 1474, 0},
       {0, 1, 1476, 5},
       {0, 1, 1480, 0},
       {0, 1, 1482, 0}}}},
    {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 5}, {3, 0}},
};

// The main road with the level data late: the jet brought in, its intro flown, then the burn (the
// partner walked clear, the cut-in, the jet wash measuring the players) while its pods and lasers
// are shot down; the engine shot out, the jet dies once the burn is over.
TEST_F(Ma15, TheJetShotDownDiesInFlamesAndTheFistBumpTakesThePlayersOnToMa16) {
  world().AddUnit(engine::unit::ma16);
  LateLevelData::Install(engine_);
  ExpectRoad("ma15", ma15RoadWaits, [&] {
    TickWithMusicFlag();
    EXPECT_TRUE(Contains(Did(), "PlayEmitterSound(9, 0)"));
    TickWithMusicFlag();  // the flag still up on the next tick: the emitter is not started again
    EXPECT_EQ(Count("PlayEmitterSound(9, 0)"), 1);
    ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
    Var("nearsidecamera") = 1;
    Var("farsidecamera") = 1;
    world().FireVolume(ma15, 571);
    world().Player(1).record.position.x = 1000;  // both clear of the jet
    world().Player(2).record.position.x = 1000;
    Var("actionorder") = 11;  // the cycle at its burn
    const int32_t burn = PlayUntil(State(jet, 71), 40);
    ASSERT_GT(burn, 0);
    ShootPodsAndLasers();
    ASSERT_GT(PlayUntilHolds([&] { return Var("jetwashactive") == 1; }, 300), 0);
    world().Player(1).record.position.x = 149;  // under the jump jets a while: set on fire
    ASSERT_GT(PlayUntilHolds([&] { return Var("playerisonfire") == 1; }, 20), 0);
    world().Player(1).record.position.x = 1000;
    Ticks(3);
    Hp("gt3") = 0;
    const int32_t die = PlayUntil(State(jet, 99), 600);
    ASSERT_GT(die, 0) << "the burn over, the jet dies";
    EXPECT_EQ(Var("triggermusicend"), 0);
    Tick();
    EXPECT_EQ(Var("triggermusicend"), 1);
    ASSERT_GT(PlayUntil(State(3200, 1), 40), 0) << "the dying jet's effects";
    const int32_t end = PlayUntil("ShowText(0)", 200);
    ASSERT_GT(end, 0);
    EXPECT_EQ(Var("harrierdestroyed"), 1);
    EXPECT_EQ(Var("final_explosion_fx"), 0);
    ASSERT_GT(PlayUntil("GoToUnit(\"Ma16\")", 400), 0);
    Ticks(240);
    EXPECT_EQ(FirstMissing(All(),
                           {"ShowHint(8052, 1)", "AwardCash(0, 2, 45000)", "AwardCash(1, 2, 45000)",
                            "ReportGameEvent(30)", "BeginPairedAnimation()", "ReportGameEvent(19)",
                            "BeginUnitTransition(0)", "GoToUnit(\"Ma16\")"}),
              "");
    EXPECT_EQ(Count("AwardCash(0, 2, 45000)"), 1) << "the end runs once";
    EXPECT_EQ(Var("ma15_unitcomplete"), 1);
    EXPECT_EQ(Count("PlayVoiceLine(1)") + Count("PlayVoiceLine(2)"), 1) << "Keth's line once";
  });
}

// Off the main road, quickened, with the level data late: the flyby the engine can put the cycle
// at, then a follow from its intro to its exit, each wait at its line.
TEST_F(Ma15, TheFlybyAndAFollowWaitWhereTheScriptDoes) {
  engine_.context().frameTime = 10.0f;
  LateLevelData::Install(engine_);
  ExpectWaitsOnRoad(engine_, "ma15", UnitWaits{ma15Waits, ma15RoadWaits.procedures}, [&] {
    ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
    Var("actionorder") = 2;  // the cycle put at its flyby
    ASSERT_GT(PlayUntil(State(jet, 20), 10), 0);
    ASSERT_GT(PlayUntilHolds([&] { return Var("actionset") == 0; }, 100), 0);
    EXPECT_EQ(Var("actionorder"), 3);
    Var("actionorder") = 5;  // on to a follow
    ASSERT_GT(PlayUntil(State(jet, 80), 10), 0);
    ASSERT_GT(PlayUntilHolds([&] { return Var("actionorder") == 6; }, 300), 0);
    ASSERT_GT(PlayUntilHolds([&] { return Var("actionset") == 0; }, 100), 0);
    EXPECT_EQ(Var("harrierisfollowing"), 0) << "the follow called off at its exit";
  });
}

// Off the main road, quickened, with the level data late: the pivot, the burn rise with its
// twelve strikes, then a barrage with its strikes on and around player one, each wait at its line;
// meanwhile the engine asks for both sides' cameras, and the far side's rockets fall.
TEST_F(Ma15, ThePivotTheBurnRiseAndTheBarrageWaitWhereTheScriptDoes) {
  engine_.context().frameTime = 10.0f;
  LateLevelData::Install(engine_);
  ExpectWaitsOnRoad(engine_, "ma15", UnitWaits{ma15Waits, ma15RoadWaits.procedures}, [&] {
    ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
    Var("nearsidecamera") = 1;
    Var("farsidecamera") = 1;
    ASSERT_GT(PlayUntil(State(jet, 62), 100), 0) << "the first pivot to its exit";
    ASSERT_GT(PlayUntil(State(jet, 70), 100), 0) << "the burn rise";
    ASSERT_GT(PlayUntilHolds([&] { return Var("actionset") == 0; }, 200), 0);
    Var("actionorder") = 4;  // on to a barrage
    Var("actionkey") = 0;
    ASSERT_GT(PlayUntil(State(jet, 50), 10), 0);
    ASSERT_GT(PlayUntilHolds([&] { return Var("actionorder") == 5; }, 300), 0);
    ASSERT_GT(PlayUntilHolds([&] { return Var("actionset") == 0; }, 100), 0);
    Ticks(20);  // the strikes around player one played out
  });
}

TEST_F(Ma15, TheMusicFollowsTheFightFromTheArenaToMa7sTheme) {
  TickWithMusicFlag();
  Ticks(70);
  const Texts arrival = {"SetMusicChannel(1, \"BG_MA15_01\", 0, 30)",
                         "SetMusicChannel(0, \"\", 45, 0)",
                         "QueueMusicTrack(1280, \"MX_MA15_01\", 0)"};
  EXPECT_EQ(MusicCalls(engine_), arrival);
  Var("triggermusicend") = 1;
  Ticks(5);
  EXPECT_EQ(MusicCalls(engine_), arrival) << "the end waits for the fight's music";
  world().FireVolume(ma15, 571);
  Ticks(70);
  const Texts fight = {"SetMusicChannel(0, \"MX_MA15_01\", 0, 5)",
                       "SetMusicChannel(1, \"\", 15, 0)",
                       "QueueMusicTrack(1281, \"MX_MA6_01\", 0)"};
  EXPECT_EQ(MusicCalls(engine_), Joined({arrival, fight}));
  TickWithMusicFlag();
  Ticks(230);
  EXPECT_EQ(MusicCalls(engine_),
            Joined({arrival,
                    fight,
                    {"SetMusicChannel(1, \"MX_MA6_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
                     "QueueMusicTrack(7680, \"MX_MA7_01\", 0)"}}))
      << "each step once, the arrival's too under a second raise of the flag";
}

// The entry camera and the power-up, either player's entry, the near-side and
// far-side camera blocks with the cameras and rockets they start, and the jet's cut-in cameras.

// The camera calls of one player's view (1 or 2; 0 for no player's view in particular), from
// its position, target and third markers in ma15.
Texts CameraOf(int32_t view, int32_t pos, int32_t target, int32_t third, int32_t param226) {
  const auto at = [](int32_t n) { return "placement(74," + std::to_string(n) + "), 74, 0)"; };
  return {"SelectPlayerView(" + std::to_string(view) + ")",
          "SetCameraPosition(" + at(pos),
          "SetCameraTarget(" + at(target),
          "SetCameraThirdMarker(" + at(third),
          "SelectCamera(22, 0)",
          "SetCameraParam(269, 200)",
          "SetCameraParam(226, " + std::to_string(param226) + ")",
          "ApplyCamera(9)",
          "SetCameraBlend(60)",
          "SelectPlayerView(0)"};
}

// A camera the engine's side flag brings: its tick after the flag's, markers and camera state.
struct SideCamera {
  int32_t after, pos, target, third, state;
};
// A strike object switched off: its tick after the flag's.
struct SideStrike {
  int32_t after, object;
};
struct SideCase {
  const char* name;
  const char* flag;
  std::vector<SideCamera> cameras;
  std::vector<SideStrike> strikes;
};
class Ma15Sides : public WorldCases<Ma15World, SideCase> {};

TEST_P(Ma15Sides, TheEngineAskingForASideGivesBothPlayersItsCamerasInTurnAndItsRockets) {
  const SideCase& c = GetParam();
  Tick();  // the entry camera: both players' camera state 1
  Var(c.flag) = 1;
  Tick();
  const int32_t start = Now();
  EXPECT_EQ(Var(c.flag), 0) << "the block clears the engine's request";
  for (const SideCamera& cam : c.cameras) {
    SCOPED_TRACE(cam.after);
    TicksUntil(start + cam.after);
    EXPECT_PRED2(ContainsRun, Did(),
                 Joined({CameraOf(1, cam.pos, cam.target, cam.third, 0),
                         CameraOf(2, cam.pos, cam.target, cam.third, 0)}));
    EXPECT_EQ(Var("g_camerastate1"), cam.state);
    EXPECT_EQ(Var("g_camerastate2"), cam.state);
  }
  TicksUntil(start + 240);
  std::vector<std::pair<int32_t, std::string>> seen, expected;
  for (const sim::LogEntry& e : engine_.log()) {
    if (e.tick < start) continue;
    if (e.text.starts_with("SetCameraPosition(") ||
        (e.text.starts_with("SendMessage(object(32") && e.text.ends_with("MsgSwitchObject, 0)")))
      seen.emplace_back(e.tick - start, e.text);
  }
  for (const SideCamera& cam : c.cameras) {
    const std::string pos = CameraOf(1, cam.pos, 0, 0, 0)[1];
    expected.emplace_back(cam.after, pos);
    expected.emplace_back(cam.after, pos);
  }
  for (const SideStrike& strike : c.strikes) {
    for (const std::string& off : {Switch(strike.object, 0), Switch(strike.object - 3, 0)})
      expected.emplace_back(strike.after, off);
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(seen, expected);
}
INSTANTIATE_TEST_SUITE_P(
    Ma15, Ma15Sides,
    ::testing::Values(
        SideCase{"TheNearSideIsCameraFourTwiceThenCameraOne",
                 "nearsidecamera",
                 {{0, 3249, 3250, 3250, 4}, {10, 3249, 3250, 3250, 4}, {20, 3243, 3244, 3244, 1}},
                 {}},
        SideCase{"TheFarSideIsCameraThreeTwiceThenCameraTwoThenARocketStrikeAndTwoNearOne",
                 "farsidecamera",
                 {{0, 3247, 3248, 3248, 3}, {10, 3247, 3248, 3248, 3}, {20, 3245, 3246, 3246, 2}},
                 {{155, 3231}, {175, 3232}, {215, 3232}}}),
    CaseName);

TEST_F(Ma15, OnArrivalEachPlayerGetsTheEntryCameraOnceAndThePowerUpBesideThemIsTaken) {
  Tick();
  EXPECT_EQ(Did(), Joined({CameraOf(1, 3243, 3244, 3244, 1),
                           CameraOf(2, 3243, 3244, 3244, 1),
                           {"GrantPowerup(player1, 1, \"0\", 30, 0)", State(3192, 0)}}));
  EXPECT_EQ(Var("powerup"), 1);
  Ticks(3);
  EXPECT_EQ(Count("SetCameraParam(226, 1)"), 2);
  EXPECT_EQ(Count("GrantPowerup(player1, 1, \"0\", 30, 0)"), 1);
}

TEST_F(Ma15, TheBarragesCutInAndTheCutBackAreSetForNoPlayersViewInParticular) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  Var("actionorder") = 4;
  Var("actionkey") = 0;
  const int32_t idle = PlayUntil(State(jet, 51), 10);
  ASSERT_GT(idle, 0);
  const int32_t states[] = {Var("g_camerastate1"), Var("g_camerastate2")};
  const Texts cutIn = CameraOf(0, 3251, 3244, 3252, 0);
  const Texts back = CameraOf(0, 3243, 3252, 3244, 0);
  ASSERT_EQ(PlayUntil(cutIn[1], 200), idle + 30);
  EXPECT_PRED2(ContainsRun, Did(), cutIn);
  ASSERT_EQ(PlayUntil(back[2], 200), idle + 180);
  EXPECT_PRED2(ContainsRun, Did(), back);
  EXPECT_EQ(Var("g_camerastate1"), states[0]) << "a cut-in leaves the camera states alone";
  EXPECT_EQ(Var("g_camerastate2"), states[1]);
}

TEST_F(Ma15, TheBurnsCutInIsSetForNoPlayersViewInParticular) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  Var("actionset") = 0;
  Var("actionorder") = 11;
  const Texts cutIn = CameraOf(0, 3259, 3244, 3260, 0);
  ASSERT_GT(PlayUntil(cutIn[1], 800), 0);
  EXPECT_PRED2(ContainsRun, Did(), cutIn);
  ASSERT_GT(PlayUntil(CameraOf(0, 3243, 3252, 3244, 0)[2], 1200), 0) << "and the cut back";
  EXPECT_PRED2(ContainsRun, Did(), CameraOf(0, 3243, 3252, 3244, 0));
}

TEST_F(Ma15, EitherPlayerAloneInTheUnitStartsTheEntryButTheDoorWaitsForBoth) {
  for (const auto& [one, two] : {std::pair{ma15, 0}, std::pair{0, ma15}}) {
    SCOPED_TRACE(one == ma15 ? "player one alone" : "player two alone");
    Var("entrywarp") = 0;
    Mode() &= ~engine::ModeLetterboxReveal;
    Place(one, two);
    Tick();
    EXPECT_EQ(Var("entrywarp"), 1);
    EXPECT_NE(Mode() & engine::ModeLetterboxReveal, 0u);
    Ticks(40);
    EXPECT_EQ(Var("closema14doors"), 0);
  }
  EXPECT_EQ(Count(State(3184, 2)), 0);
}

}  // namespace

// --- The jet's follow, player two under the jump jets, the zones and the final explosions ---

namespace {

TEST_F(Ma15, TheJetFollowsPlayerOneFromThePivotMarkEveryTickUntilTheBarrageIsOver) {
  world().PlacementOf(ma15, 3235)->record.position.y = 1000;
  world().Player(1).record.position = {300, 300, 0, 0};
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  const std::size_t mark = engine_.Mark();
  Var("actionorder") = 4;
  Var("actionkey") = 0;
  ASSERT_GT(PlayUntil(State(jet, 51), 10), 0);
  EXPECT_EQ(Var("markery"), 1000);
  EXPECT_TRUE(Contains(DidSince(mark),
                       "SendMessage(object(3199), MsgMoveToTarget, {player1, "
                       "mount 0, offset (0, 895, 200)})"))
      << "400 beyond the mark from player one standing 205 higher, 200 up";
  EXPECT_EQ(Var("harrierisfollowing"), 1);
  world().Player(1).record.position.y = 100;
  Tick();
  EXPECT_TRUE(Contains(Did(),
                       "SendMessage(object(3199), MsgMoveToTarget, {player1, mount 0, "
                       "offset (0, 1095, 200)})"))
      << "the move follows player one in the same tick";
  EXPECT_EQ(Var("offsety"), 1095);
  ASSERT_GT(PlayUntil(State(jet, 52), 400), 0);
  ASSERT_GT(PlayUntilHolds([&] { return Var("harrierisfollowing") == 0; }, 10), 0);
  EXPECT_EQ(Var("proc_harrier_follow_initialized"), 0) << "ended in the same tick, ready again";
  for (const std::string& call : Did())
    EXPECT_FALSE(call.starts_with("SendMessage(object(3199), MsgMoveToTarget, {player1"))
        << "no follow move once the barrage is over";
}

TEST_F(Ma15, PlayerTwoUnderTheJumpJetsBurnsTurnedAboutPlayerOneWhilePlayerOneStandsClear) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  world().Player(1).record.position.x = 1200;
  world().Player(2).record.position.x = -149;
  Var("actionset") = 0;
  Var("actionorder") = 11;
  ASSERT_GT(PlayUntil(State(jet, 71), 400), 0);
  const std::size_t mark = engine_.Mark();
  const int32_t fire = PlayUntil("PlayPlayerHitFeedback(player2, 350, 2)", 400);
  ASSERT_GT(fire, 0);
  const auto facing = [](const char* record) {
    return std::string("SendMessage(player2, MsgFaceTowards, facing(player2, player1, ") + record +
           "))";
  };
  const Texts sequence = {"PlayPlayerHitFeedback(player2, 350, 2)",
                          "SendMessage(player2, MsgHoldPlayer, 1)",
                          "SendMessage(player2, MsgPrepareForAnimation, 0)",
                          facing("{23, 0, 0, 1, 1}"),
                          "CommitFacing(player2, 0)",
                          facing("{23, 1, 0, 1, 1}"),
                          "CommitFacing(player2, 0)",
                          facing("{8, 0, 0, 1, 1}"),
                          "CommitFacing(player2, 0)"};
  EXPECT_EQ(FirstMissing(Did(), sequence), "");
  EXPECT_EQ(Var("partnerisonfire"), 1);
  Ticks(31);
  EXPECT_EQ(FirstTickOf(facing("{16, 0, 0, 1, 1}"), fire), fire + 30) << "30.0 on the ground";
  EXPECT_EQ(FirstTickOf("SendMessage(player2, MsgHoldPlayer, 0)", fire), fire + 30);
  EXPECT_EQ(FirstTickOf("PlayPlayerHitFeedback(player2, 350, 2)", fire), fire + 31)
      << "still under the jump jets: set on fire again on the next tick";
  EXPECT_EQ(Var("playerisunderjumpjets"), 0);
  EXPECT_EQ(Var("playerisunderrearthruster"), 0) << "exactly 1200 ahead is on no side";
  for (const std::string& call : DidSince(mark)) {
    EXPECT_NE(call, "PlayHitFeedback(350, 2)") << "player one stands clear";
    EXPECT_FALSE(call.starts_with("SendMessage(player1, MsgHoldPlayer"));
  }
}

// Under the burn, player one comes under the rear thruster strictly between 750 and 1200 ahead of
// the jet and leaves it strictly outside; standing exactly on 750 or 1200 keeps the last side.
TEST_F(Ma15, TheRearThrusterTakesPlayerOneStrictlyInsideItsEdgesAndTheEdgesKeepHisSide) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  world().Player(1).record.position.x = 1000;
  world().Player(2).record.position.x = 5000;
  Var("actionset") = 0;
  Var("actionorder") = 11;
  ASSERT_GT(PlayUntil(State(jet, 71), 400), 0);
  ASSERT_GT(PlayUntilHolds([&] { return Var("playerisunderrearthruster") == 1; }, 400), 0);
  for (const auto& [x, under] : std::vector<std::pair<float, int32_t>>{
           {749, 0}, {750, 0}, {751, 1}, {750, 1}, {1199, 1}, {1200, 1}, {1201, 0}, {1200, 0}}) {
    world().Player(1).record.position.x = x;
    Ticks(2);
    EXPECT_EQ(Var("playerisunderrearthruster"), under) << "player one " << x << " ahead";
  }
}

TEST_F(Ma15, PlayerOneInTwoZoneVolumesAtOnceIsInTheLastOfThemInBlockOrder) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  world().FireVolume(ma15, 575);
  world().FireVolume(ma15, 572);
  Tick();
  EXPECT_EQ(Var("playerzone"), 3);
  EXPECT_EQ(Var("partnerzone"), 3);
  EXPECT_PRED2(ContainsRun, Did(), (Texts{"ShowDebugNumber(3, 30, -1, -1)", PartnerTo(3242)}));
  EXPECT_FALSE(Contains(All(), PartnerTo(3240)));
  EXPECT_FALSE(Contains(Did(), PartnerTo(3241))) << "the no-zone order stops once in a zone";
}

// The die action with its level data on time: its first effect 31 ticks in, then a throw every
// 25.0 for 150.0, then none.
TEST_F(Ma15, TheDyingJetsFirstEffectComesThirtyOneTicksInAndItThrowsSixTimes) {
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  ShootPodsAndLasers();
  Ticks(3);
  Hp("gt3") = 0;
  const int32_t die = PlayUntil(State(jet, 99), 400);
  ASSERT_GT(die, 0);
  EXPECT_EQ(PlayUntil(State(3200, 1), 40), die + 31);
  ASSERT_GT(PlayUntil("ShowText(0)", 200), 0);
  int32_t throws = 0;
  for (const sim::LogEntry& e : engine_.log()) throws += e.tick > die && e.text == State(3200, 1);
  EXPECT_EQ(throws, 6) << "a throw every 25.0 for 150.0, then none";
}

TEST_F(Ma15, TheDyingJetsEffectsAreThrownAboutItRoundAfterRoundAndStopMidRoundWhenCalledOff) {
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  ShootPodsAndLasers();
  Ticks(3);
  Hp("gt3") = 0;
  const int32_t die = PlayUntil(State(jet, 99), 400);
  ASSERT_GT(die, 0);
  const int32_t first = PlayUntil(State(3200, 1), 40);
  ASSERT_GT(first, 0);
  Ticks(30);
  const int32_t apart[] = {0, 5, 10, 15, 26};
  const int32_t effects[] = {3200, 3201, 3202, 3203, 3200};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(FirstTickOf(State(effects[k], 1), first + apart[k] - 1), first + apart[k])
        << "5.0, 5.0 and 5.0 apart, then 10.0 and the round again on the next tick: " << k;
  for (int32_t effect = 3200; effect <= 3203; ++effect) {
    SCOPED_TRACE(effect);
    const Texts throws =
        Calls("SendMessage(object(" + std::to_string(effect) + "), MsgMoveToTarget");
    ASSERT_FALSE(throws.empty());
    for (const std::string& t : throws) {
      int x = 0, y = 0, z = 0;
      ASSERT_EQ(std::sscanf(t.c_str(),
                            ("SendMessage(object(" + std::to_string(effect) +
                             "), MsgMoveToTarget, {object(3199), mount 1, offset (%d, %d, %d)})")
                                .c_str(),
                            &x, &y, &z),
                3)
          << t;
      EXPECT_TRUE(x >= -250 && x < 250 && y >= -80 && y < 235 && z >= -350 && z < 500) << t;
    }
  }
  TicksUntil(first + 35);
  Var("final_explosion_fx") = 0;  // called off just before the second round's third throw
  const std::size_t mark = engine_.Mark();
  Ticks(20);
  for (const std::string& call : DidSince(mark))
    EXPECT_EQ(call.find("object(320"), std::string::npos) << "ended mid-round: " << call;
}

TEST_F(Ma15, TheDyingJetsEffectsCalledOffBeforeTheyStartAreNeverThrown) {
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  ShootPodsAndLasers();
  Ticks(3);
  Hp("gt3") = 0;
  const int32_t die = PlayUntil(State(jet, 99), 400);
  ASSERT_GT(die, 0);
  Ticks(5);
  EXPECT_EQ(Var("final_explosion_fx"), 1);
  Var("final_explosion_fx") = 0;
  const std::size_t mark = engine_.Mark();
  Ticks(60);
  for (const std::string& call : DidSince(mark))
    EXPECT_EQ(call.find("object(320"), std::string::npos) << call;
}

TEST_F(Ma15, ThePartnersOrdersPrintLineZeroAndTheZoneVolumeBlocksPrintNothing) {
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  const auto partnerTraces = [&] {
    Texts traces;
    for (const std::string& t : TraceNow())
      if (t.starts_with("ma15_proc_standard_partner_behavior")) traces.push_back(t);
    return traces;
  };
  TraceOn();
  Tick();
  EXPECT_EQ(partnerTraces(), (Texts{"ma15_proc_standard_partner_behavior_block4_line 0"}))
      << "no zone yet: only the no-zone order runs";
  world().FireVolume(ma15, 573);
  Tick();
  EXPECT_EQ(partnerTraces(), (Texts{"ma15_proc_standard_partner_behavior_block6_line 0"}))
      << "the volume's block sets the zone untraced; the zone's order prints line 0";
}

// --- the controller's words, block by block ---

// A unit that carries the jet's controller, with ma15's variables (only its words are looked at).
struct Ma15Carrier {
  static constexpr frame::FixedString name = "ma15";
  UNIT_VARIABLES(MA15_VARIABLES);
};
using Controller = ma::harrier_controller<Ma15Carrier>;
using ControllerWords = Controller::State;
constexpr std::size_t HighWords = sizeof(Controller::ThrusterHigh::State);
constexpr std::size_t LowWords = sizeof(Controller::ThrusterLow::State);
constexpr std::size_t OffWords = sizeof(Controller::ThrusterOff::State);

// Each action keeps its words in the order it first uses them: the thruster call (and a follow
// started before it) ahead of the timer of its first timed wait; the die action waits before it
// starts anything.
TEST(Ma15Controller, EachActionsTimerComesAfterTheCallsMadeBeforeItsFirstWait) {
  struct Case {
    const char* action;
    std::size_t timer;
    std::size_t afterCalls;
  };
  const Case cases[] = {
      {"intro", offsetof(ControllerWords, block28.waitTimer),
       offsetof(ControllerWords, block28.low) + LowWords},
      {"flyby", offsetof(ControllerWords, block29.waitTimer),
       offsetof(ControllerWords, block29.high) + HighWords},
      {"barrage_intro", offsetof(ControllerWords, block30.waitTimer),
       offsetof(ControllerWords, block30.off) + OffWords},
      {"barrage_idle", offsetof(ControllerWords, block31.waitTimer),
       offsetof(ControllerWords, block31.off) + OffWords},
      {"barrage_exit", offsetof(ControllerWords, block32.waitTimer),
       offsetof(ControllerWords, block32.off) + OffWords},
      {"burn", offsetof(ControllerWords, block33.waitTimer),
       offsetof(ControllerWords, block33.low) + LowWords},
      {"burn_rise", offsetof(ControllerWords, block34.waitTimer),
       offsetof(ControllerWords, block34.high) + HighWords},
      {"follow_intro", offsetof(ControllerWords, block35.waitTimer),
       offsetof(ControllerWords, block35.low) + LowWords},
      {"follow_idle", offsetof(ControllerWords, block36.waitTimer),
       offsetof(ControllerWords, block36.off) + OffWords},
      {"follow_exit", offsetof(ControllerWords, block37.waitTimer),
       offsetof(ControllerWords, block37.low) + LowWords},
      {"pivot_rise", offsetof(ControllerWords, block38.waitTimer),
       offsetof(ControllerWords, block38.off) + OffWords},
      {"pivot", offsetof(ControllerWords, block39.waitTimer),
       offsetof(ControllerWords, block39.off) + OffWords},
      {"pivot_exit", offsetof(ControllerWords, block40.waitTimer),
       offsetof(ControllerWords, block40.high) + HighWords},
      {"die", offsetof(ControllerWords, block41.waitTimer),
       offsetof(ControllerWords, block41) + sizeof(engine::Word)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.timer, c.afterCalls) << c.action;
  EXPECT_EQ(offsetof(ControllerWords, block30.follow), offsetof(ControllerWords, block30) + 4)
      << "the barrage's follow is started before its thruster call";
  EXPECT_EQ(offsetof(ControllerWords, block35.follow), offsetof(ControllerWords, block35) + 4);
}

// --- the lasers of the pivot and the follow ---

// An action that fires the lasers, flown from the tick it is picked, the jet kept busy for a
// while: what the jet is sent (states, requests, its lasers switched) on each tick from there,
// up to the tick the action is over.
using Timed = std::vector<std::pair<int32_t, std::string>>;
struct LaserCase {
  const char* name;
  int32_t order;
  const char* after;
  int32_t busyFrom;
  int32_t busyUntil;
  int32_t over;
  Timed sent;
};
class Ma15Lasers : public WorldCases<Ma15World, LaserCase> {};
const std::string LeftOn = Part("gt2", "ACTI", 1), LeftOff = Part("gt2", "ACTI", 0);
const std::string RightOn = Part("gt5", "ACTI", 1), RightOff = Part("gt5", "ACTI", 0);

TEST_P(Ma15Lasers, TheLasersSweepOnTheActionsTimeAndItEndsOnceTheJetIsQuiet) {
  const LaserCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  Var("actionorder") = c.order;
  Var("actionkey") = Var(c.after);
  const int32_t picked = Now() + 1;
  int32_t over = -1;
  for (int32_t k = 0; k <= c.over + 5 && over < 0; ++k) {
    world().SetBusy(jet, k >= c.busyFrom && k < c.busyUntil);
    Tick();
    if (Var("actionset") == 0) over = k;
  }
  EXPECT_EQ(over, c.over);
  Timed sent;
  for (const sim::LogEntry& e : engine_.log()) {
    if (e.tick < picked || e.tick > picked + c.over) continue;
    const bool laser = e.text == LeftOn || e.text == LeftOff || e.text == RightOn ||
                       e.text == RightOff;
    if (laser || e.text.starts_with("SendMessage(object(3199), MsgSetObjectState") ||
        e.text.starts_with("SendMessage(object(3199), MsgRequestState"))
      sent.emplace_back(e.tick - picked, e.text);
  }
  EXPECT_EQ(sent, c.sent);
}
INSTANTIATE_TEST_SUITE_P(
    Ma15, Ma15Lasers,
    ::testing::Values(
        LaserCase{"ThePivotFiresBothLasersUntilItsTurnIsOver", 1, "pivot_rise", 30, 80, 80,
                  Timed{{0, State(jet, 61)},
                        {60, LeftOn},
                        {60, RightOn},
                        {80, LeftOff},
                        {80, RightOff}}},
        LaserCase{"TheFollowAsksThreeTimesAndSweepsTwice", 5, "follow_intro", 100, 150, 285,
                  Timed{{0, Request(jet, 81)},
                        {0, RightOn},
                        {45, LeftOn},
                        {60, RightOff},
                        {135, LeftOff},
                        {135, RightOn},
                        {150, Request(jet, 81)},
                        {150, RightOn},
                        {195, LeftOn},
                        {210, RightOff},
                        {285, LeftOff},
                        {285, RightOn},
                        {285, LeftOff},
                        {285, RightOff},
                        {285, Request(jet, 81)}}}),
    CaseName);

// --- the reticles ---

std::string Pinned(int32_t reticle, int32_t mount) {
  return "SendMessage(" + Object(reticle) + ", MsgMoveToTarget, {object(3199), mount " +
         std::to_string(mount) + ", offset (0, 350, 0)})";
}

TEST_F(Ma15, TheReticlesRideThePodsAndLasersFromTheIntrosBarrageUntilTheLastHasPlayedOut) {
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  const int32_t shown = PlayUntil(State(jet, 51), 200);
  ASSERT_GT(shown, 0);
  EXPECT_EQ(FirstMissing(Did(), {State(jet, 51), Pinned(3189, -1), Pinned(3188, -7),
                                 Pinned(3190, -2), Pinned(3191, -6), State(3189, 1)}),
            "");
  EXPECT_EQ(Var("reticle_offset"), 350);
  TicksUntil(shown + 59);
  world().SetBusy(3191, true);
  Tick();
  EXPECT_EQ(FirstTickOf(State(3188, 1), shown), shown + 20);
  EXPECT_EQ(FirstTickOf(State(3190, 1), shown), shown + 40);
  EXPECT_EQ(FirstTickOf(State(3191, 1), shown), shown + 60);
  EXPECT_EQ(Var("reticle_animations_initialized"), 1);
  TicksUntil(shown + 69);
  world().SetBusy(3191, false);
  Ticks(5);
  for (auto [reticle, mount] : {std::pair{3189, -1}, {3188, -7}, {3190, -2}, {3191, -6}}) {
    EXPECT_EQ(Count(Pinned(reticle, mount)), 71) << reticle << ": pinned every tick to the end";
    EXPECT_EQ(Count(State(reticle, 1)), 1) << reticle;
  }
}

// --- the health monitor's set-up held up ---

TEST_F(Ma15, TheJetLooksIntactEveryTickWhileItsSetUpWaitsForADamageEffect) {
  world().Object(3201)->gone = true;  // the left laser's effect is not there yet
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  Ticks(3);
  const Texts intact = {Look(5, 1), Look(7, 0), Look(1, 1), Look(3, 0),
                        Look(6, 1), Look(8, 0), Look(2, 1), Look(4, 0)};
  for (int32_t tick = Now() - 2; tick <= Now(); ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_PRED2(ContainsRun, DidOn(tick), intact);
  }
  EXPECT_EQ(Var("proc_harrier_health_monitor_initialized"), 0);
  EXPECT_TRUE(Calls("SendMessage(object(3199), MsgSetPartAttribute", "\"INVU\"").empty())
      << "nothing is read or opened before the set-up is done";
  world().Object(3201)->gone = false;
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"AttachToMount(object(3201), 3199, -1)",
                                 "AttachToMount(object(3202), 3199, -7)",
                                 "AttachToMount(object(3203), 3199, -6)"}),
            "");
  EXPECT_EQ(Var("proc_harrier_health_monitor_initialized"), 1);
  EXPECT_EQ(Count("AttachToMount(object(3200), 3199, -2)"), 1) << "the wait holds at its own line";
  EXPECT_EQ(Count(Part("gt1", "HITP", 2400)), 1);
  Tick();
  EXPECT_TRUE(Contains(Did(), Part("gt3", "INVU", 1)));
}

}  // namespace

// --- What the fight shows along its orders, tick by tick ---

namespace {

// A call the fight shows (its random draws with their bounds included), without the noise of
// every tick: parameter records and number conversions, the monitor's invulnerability pushed and damage looks re-sent every tick, the
// moves re-sent every tick (the reticles, the jet following player one, the wash objects, the
// dying jet's effects thrown at random points), the reticles' animations, the voice lines and
// ma14's door.
bool Shown(const std::string& call) {
  for (const char* noise : {"MakePartAttributeParam(", "MakePositionParam(", "MakeFacingParam(",
                            "FloatToInt(", "StartVoiceLine(", "PlayVoiceLine("})
    if (call.starts_with(noise)) return false;
  if (call.find("\"INVU\"") != std::string::npos) return false;
  int look = 0;
  if (std::sscanf(call.c_str(), "SetObjectPart(object(3199), %d,", &look) == 1 && look >= 1 &&
      look <= 8)
    return false;
  for (int32_t n : {3184, 3188, 3189, 3190, 3191})
    if (call.find(Object(n)) != std::string::npos) return false;
  if (call.find("MsgMoveToTarget") != std::string::npos) {
    for (int32_t n : {3199, 3200, 3201, 3202, 3203, 3208, 3209})
      if (call.starts_with("SendMessage(" + Object(n))) return false;
  }
  return true;
}

// What a tick shows at a number of ticks after a step of the fight began.
struct Shows {
  int32_t at;
  Texts calls;
};
using Timeline = std::vector<Shows>;

// A step of the fight: the call that shows it begun, its last tick after that, and what it
// shows up to then. Objects whose later calls come at drawn times (`drawn`) are compared only
// on the ticks the timeline lists. An expected call ending in '*' stands for any call that
// begins with the rest (a move to drawn offsets).
struct FightStep {
  const char* name;
  std::string first;
  int32_t over;
  Timeline shows;
  std::vector<int32_t> drawn = {};
};

bool Matches(const std::string& expected, const std::string& call) {
  if (expected.ends_with("*")) return call.starts_with(expected.substr(0, expected.size() - 1));
  return expected == call;
}

// The flight markers of the jet and the burn rise's strike points, each at a place of its own
// so that a warp shows where it went; player one at (300, 400).
std::string Warp(int32_t n, int32_t object = jet, int32_t y = 10) {
  return "SendMessage(" + Object(object) + ", MsgWarpToPosition, position(" + std::to_string(n) +
         ", " + std::to_string(y) + ", 0))";
}
Texts JetTo(int32_t marker) { return {Warp(marker), "SetObjectUnit(object(3199), 74)"}; }
Texts Thrusters(int32_t part30, int32_t part31) {
  return {"SetObjectPart(object(3199), 30, " + std::to_string(part30) + ")",
          "SetObjectPart(object(3199), 31, " + std::to_string(part31) + ")"};
}
// A letterbox reveal onto a fixed camera (preset 24) on two markers, and its end.
Texts RevealOn(int32_t pos, int32_t target) {
  return Joined({{"SetRevealMode(1)"}, RevealCalls(ma15, pos, target, 24)});
}
const Texts revealOff = Joined({RevealEndCalls, {"SetRevealMode(0)"}});
Texts CameraOf(int32_t view, int32_t pos, int32_t target, int32_t third, int32_t param226);
Texts CutIn(int32_t pos, int32_t target, int32_t third) {
  return CameraOf(0, pos, target, third, 0);
}
// Both strike objects on player one, the first set off.
const Texts strikeOnPlayerOne = {Switch(3231, 0),
                                 Switch(3228, 0),
                                 "SendMessage(object(3231), MsgWarpToPosition, position(300, 400, 0))",
                                 "SetObjectUnit(object(3231), 74)",
                                 "SendMessage(object(3228), MsgWarpToPosition, position(300, 400, 0))",
                                 "SetObjectUnit(object(3228), 74)",
                                 State(3231, 0)};
// A strike pair switched off and moved to `target` at offsets drawn from `draw` (both axes).
Texts StrikeMovedTo(int32_t point, int32_t object, const std::string& target,
                    const std::string& draw) {
  const std::string move = ", MsgMoveToTarget, {" + target + ", mount 0, offset (*";
  return {Switch(point, 0),  Switch(object, 0), draw, draw, "SendMessage(" + Object(point) + move,
          "SendMessage(" + Object(object) + move};
}

// The burn rise: twelve strike points struck 20.0 apart from 30.0 on, each rocket 10.0 after
// its point.
Timeline BurnRise() {
  Timeline t = {{0, Joined({JetTo(3235), Thrusters(0, 1), {State(jet, 70)}})}};
  int32_t at = 30;
  for (const auto& [point, rocket] : std::initializer_list<std::pair<int32_t, int32_t>>{
           {3227, 3221}, {3226, 3220}, {3225, 3219}, {3224, 3212}, {3223, 3221}, {3222, 3220},
           {3218, 3219}, {3217, 3212}, {3216, 3221}, {3215, 3220}, {3214, 3219}, {3213, 3212}}) {
    t.push_back({at,
                 {Switch(rocket, 0), Switch(point, 0), Warp(point, rocket, 20),
                  "SetObjectUnit(" + Object(rocket) + ", 74)", State(point, 0)}});
    t.push_back({at + 10, {State(rocket, 0)}});
    at += 20;
  }
  return t;
}

// The dying jet's effects thrown about it at drawn offsets: a round of four 5.0 apart, the next
// round 26 ticks after the last began, from 31 ticks after the die action began until 181.
Timeline DyingEffects() {
  Timeline t = {{0, {State(jet, 99)}}};
  for (int32_t round = 31; round + 15 < 181; round += 26) {
    for (int32_t k = 0; k < 4; ++k) {
      t.push_back({round + 5 * k,
                   {"RandomInt(-250, 250)", "RandomInt(-80, 235)", "RandomInt(-350, 500)",
                    State(3200 + k, 1)}});
    }
  }
  return t;
}

class Ma15FightWorld : public Ma15World {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Ma15World::OpenWorld());
    for (int32_t n : {3234, 3235, 3236}) world().PlacementOf(ma15, n)->record.position = {
        static_cast<float>(n), 10, 0, 0};
    for (int32_t n = 3213; n <= 3227; ++n)
      world().Object(n)->record.position = {static_cast<float>(n), 20, 0, 0};
    world().Player(1).record.position = {300, 400, 0, 0};
    world().Player(2).record.position = {-300, 400, 0, 0};
  }
  // Plays `n` ticks keeping what each shows.
  void PlayShowing(int n) {
    for (int i = 0; i < n; ++i) {
      const std::size_t mark = engine_.Mark();
      Tick();
      Texts& now = shown_[Now()];
      for (const std::string& call : DidNowSince(mark))
        if (Shown(call)) now.push_back(call);
    }
  }
  // The first tick after `after` that showed `call`, or -1.
  int32_t FirstShown(const std::string& call, int32_t after) {
    for (const auto& [tick, calls] : shown_)
      if (tick > after && Contains(calls, call)) return tick;
    return -1;
  }
  // What the step showed from `origin` to its last tick against its timeline.
  void ExpectStep(const FightStep& step, int32_t origin) {
    SCOPED_TRACE(step.name);
    std::vector<std::pair<int32_t, std::string>> expected, seen;
    std::set<int32_t> listed;
    for (const Shows& s : step.shows) {
      listed.insert(s.at);
      for (const std::string& call : s.calls) expected.emplace_back(s.at, call);
    }
    for (const auto& [tick, calls] : shown_) {
      if (tick < origin || tick > origin + step.over) continue;
      for (const std::string& call : calls) {
        const bool drawn = std::any_of(step.drawn.begin(), step.drawn.end(), [&](int32_t n) {
          return call.find(Object(n)) != std::string::npos;
        });
        if (drawn && listed.count(tick - origin) == 0) continue;
        seen.emplace_back(tick - origin, call);
      }
    }
    std::size_t same = 0;
    while (same < expected.size() && same < seen.size() &&
           expected[same].first == seen[same].first &&
           Matches(expected[same].second, seen[same].second))
      ++same;
    if (same == expected.size() && same == seen.size()) return;
    std::string report;
    const auto list = [&](const char* title, const auto& calls) {
      report += std::string(title) + ":\n";
      for (std::size_t i = same; i < calls.size() && i < same + 12; ++i)
        report += "  +" + std::to_string(calls[i].first) + " " + calls[i].second + "\n";
    };
    list("expected from the first difference", expected);
    list("shown from the first difference", seen);
    ADD_FAILURE() << step.name << " (begun on tick " << origin << ") differs after "
                  << same << " calls\n" << report;
  }
  // The steps in turn, each begun on the tick after the one before it is over.
  void ExpectSteps(const std::vector<FightStep>& steps, int32_t origin) {
    for (const FightStep& step : steps) {
      const int32_t begun = FirstShown(step.first, origin - 1);
      EXPECT_EQ(begun, origin) << step.name << " begins on the tick after the step before";
      if (begun < 0) return;
      ExpectStep(step, begun);
      origin = begun + step.over + 1;
    }
  }

  std::map<int32_t, Texts> shown_;
};
using Ma15Fight = WorldTest<Ma15FightWorld>;

// The jet's cycle from its arrival to the flyby, each action as the controller flies it with the
// jet quiet (no state keeps it busy): its set-up, warps, thrusters, states and parts, its cut-ins
// and reveals, the partner's markers and the strikes it starts, on the ticks its waits give.
const std::vector<FightStep> cycleSteps = {
    {"the jet brought in, set up with every part off, and its intro",
     "SpawnPlacement(placement(74,3199))",
     86,
     {{0, {"SpawnPlacement(placement(74,3199))"}},
      {1, Joined({JetTo(3234),
                  {Switch(jet, 0), Part("gt1", "ACTI", 0), Part("gt2", "ACTI", 0),
                   Part("gt3", "ACTI", 0), Part("gt4", "ACTI", 0), Part("gt5", "ACTI", 0),
                   Part("gt6", "ACTI", 0)},
                  JetTo(3234),
                  Thrusters(0, 1),
                  {State(jet, 20)},
                  JetTo(3236),
                  Thrusters(1, 0),
                  {State(jet, 50)},
                  {Part("gt1", "HITP", 2400), Part("gt2", "HITP", 2400),
                   Part("gt3", "HITP", 100000), Part("gt4", "HITP", 100000),
                   Part("gt5", "HITP", 2400), Part("gt6", "HITP", 2400),
                   "AttachToMount(object(3200), 3199, -2)"}})},
      {46, Joined({RevealOn(3257, 3258), Thrusters(0, 0), {State(jet, 51)}, Thrusters(0, 1),
                   {State(jet, 52)}})},
      {76, revealOff},
      {86, Joined({JetTo(3234), {"ShowDebugNumber(1, 30, -1, -1)", PartnerTo(3240)}})}}},
    {"the pivot: its rise, the turn with both lasers from 60.0 on, its exit held 300.0",
     State(jet, 60),
     363,
     {{0, Joined({JetTo(3235), Thrusters(0, 0), {State(jet, 60)}})},
      {2, Joined({JetTo(3235), Thrusters(0, 0), {State(jet, 61)}})},
      {62, {LeftOn, RightOn, LeftOff, RightOff}},
      {63, Joined({JetTo(3235), Thrusters(0, 1), {State(jet, 62)}})}}},
    {"the burn rise", State(jet, 70), 270, BurnRise()},
    {"the burn: the reveal, the partner walked clear, the cut-in and the jet wash",
     State(jet, 71),
     501,
     {{0, Joined({JetTo(3234), Thrusters(1, 0), {State(jet, 71)}})},
      {85, RevealOn(3255, 3256)},
      {165, revealOff},
      {166, Joined({{PartnerTo(3237)}, CutIn(3259, 3244, 3260)})},
      {171, {Switch(3208, 0), Switch(3209, 0)}},
      {241, {PartnerTo(3238)}},
      {301, {PartnerTo(3239)}},
      {501, Joined({Thrusters(0, 1), {Switch(3208, 1), Switch(3209, 1)}, CutIn(3243, 3252, 3244)})}}},
    {"the barrage: its intro, the cut-in, the rockets on and around player one, the cut back and "
     "its exit",
     State(jet, 50),
     184,
     {{0, Joined({Thrusters(0, 0), {State(jet, 50)}})},
      {2, Joined({Thrusters(0, 0), {State(jet, 51)}})},
      {32, CutIn(3251, 3244, 3252)},
      {62, Joined({{"RandomInt(15, 25)", "RandomInt(30, 40)", "RandomInt(45, 55)"},
                   strikeOnPlayerOne,
                   StrikeMovedTo(3232, 3229, "player1", "RandomInt(100, 500)"),
                   StrikeMovedTo(3233, 3230, "player1", "RandomInt(100, 500)"),
                   strikeOnPlayerOne})},
      {72, {State(3228, 0), State(3228, 0)}},
      {132, {Switch(3231, 1), Switch(3228, 1), Switch(3231, 1), Switch(3228, 1)}},
      {182, Joined({{State(jet, 51)}, CutIn(3243, 3252, 3244)})},
      {183, Joined({Thrusters(0, 0), {State(jet, 52)}})}},
     {3232, 3229, 3233, 3230}},
    {"the follow: its intro, two sweeps of the lasers, its exit",
     State(jet, 80),
     274,
     {{0, Joined({Thrusters(1, 0), {State(jet, 80)}})},
      {2, Joined({Thrusters(0, 0), {Request(jet, 81), RightOn}})},
      {47, {LeftOn}},
      {62, {RightOff}},
      {137, {LeftOff, RightOn, Request(jet, 81), RightOn}},
      {182, {LeftOn}},
      {197, {RightOff}},
      {272, {LeftOff, RightOn, LeftOff, RightOff, Request(jet, 81)}},
      {273, Joined({Thrusters(1, 0), {State(jet, 82)}})}}},
    {"the flyby", State(jet, 20), 1, {{0, Joined({JetTo(3234), Thrusters(0, 1), {State(jet, 20)}})}}},
};

// The left laser's damage effect is missing from the level: the health monitor holds at its
// set-up, after the hit points and the left pod's effect, and its every-tick work (played in the
// damage tests) stays out of this long play.
TEST_F(Ma15Fight, TheJetFliesItsIntroAndEachActionOfItsCycleOnTheTicksItsWaitsGive) {
  world().Object(3201)->gone = true;
  Tick();
  world().FireVolume(ma15, 575);  // player one in zone 1 from the start
  world().FireVolume(ma15, 570);
  const int32_t origin = Now() + 1;
  int32_t length = 0;
  for (const FightStep& step : cycleSteps) length += step.over + 1;
  PlayShowing(length);
  ExpectSteps(cycleSteps, origin);
  EXPECT_EQ(Var("actionorder"), 7) << "on to the second burn rise";
}

// The end: the hint held until player one presses advance, the boss money, the fist bump at its
// marker under the near side's camera, closed on the same markers with camera 25 held longer,
// and the hand-over to ma16.
const FightStep theEnd = {
    "the hint, the boss money, the fist bump and the hand-over to ma16",
    "ShowText(0)",
    151,
    {{0, {"ShowText(0)", "BeginScriptedScene()", "ShowHint(8052, 1)", "ShowText(9005)"}},
     {15, {"ShowText(0)", "EndScriptedScene()", "AwardCash(0, 2, 45000)", "AwardCash(1, 2, 45000)",
           "ReportGameEvent(30)", "RandomInt(1, 4)", "FadeScreenLayer(10, 100, 15)"}},
     {45, Joined({{"BeginScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 1)",
                   "SendMessage(player1, MsgPrepareForCutscene, 0)",
                   "SendMessage(player2, MsgHoldPlayer, 1)",
                   "SendMessage(player2, MsgPrepareForCutscene, 0)",
                   "SendMessage(player1, MsgPrepareForAnimation, 0)", "PrepareFistBump()",
                   "SendMessage(player1, MsgHealPlayer, 0)",
                   "SendMessage(player2, MsgHealPlayer, 0)"},
                  CameraCalls(ma15, 0, 3243, 3244, 3244, 25, 400, 1, 60)})},
     {46, {"BeginPairedAnimation()",
           "SendMessage(player1, MsgFaceTowards, facing(player1, object(3198), {*",
           "CommitFacing(player1, 0)",
           "SendMessage(player2, MsgFaceTowards, facing(player2, object(3198), {*",
           "CommitFacing(player2, 0)", "RandomInt(0, 2)", "CreateSound(1326, 1074)",
           "CreateSound(1327, 1074)",
           "PlaySound(*", "ReportGameEvent(19)",
           "SendMessage(player1, MsgMoveToTarget, {object(3198), mount -2, offset (0, 0, 0)})",
           "SendMessage(player2, MsgMoveToTarget, {object(3198), mount -1, offset (0, 0, 0)})",
           "FadeScreenLayer(10, 0, 1)"}},
     {136, Joined({{"EndPairedAnimation()", "SendMessage(player1, MsgHoldPlayer, 0)",
                    "SendMessage(player2, MsgHoldPlayer, 0)", "SendMessage(player2, MsgSetAiMode, 15)",
                    "RemoveObject(object(3198), 1)"},
                   CameraCalls(ma15, 0, 3243, 3244, 3244, 25, 600, 1, 0),
                   {"BeginScriptedScene()", "BeginUnitTransition(0)"}})},
     {151, {"GoToUnit(\"Ma16\")"}}}};

TEST_F(Ma15Fight, ShotDownInItsIntroTheJetDiesInFlamesAndTheFightEndsWithTheFistBump) {
  world().AddUnit(engine::unit::ma16);
  Tick();
  world().FireVolume(ma15, 575);
  world().FireVolume(ma15, 570);
  const int32_t spawn = Now() + 1;
  PlayShowing(3);
  ShootPodsAndLasers();
  PlayShowing(3);
  Hp("gt3") = 0;
  PlayShowing(87 + 182 + theEnd.over);
  const int32_t die = FirstShown(State(jet, 99), spawn);
  EXPECT_EQ(die, spawn + 87) << "the intro flown to its end, then the die action";
  ExpectSteps({{"the die action: the dying jet's effects thrown about it until 181 ticks in",
                State(jet, 99), 181, DyingEffects()},
               theEnd},
              die);
}

}  // namespace

// --- The jet's damage looks and the engines opened ---

namespace {

// The pods and lasers shot down: each side's look (the right side's four parts, then the left
// side's, every tick) follows how many of its two parts are down; each part down sets off its
// effect and is marked destroyed once; the engines open only once all four are down.
struct LooksCase {
  const char* name;
  std::vector<const char*> down;
};
class Ma15Looks : public WorldCases<Ma15World, LooksCase> {};

// The calls without the part parameters built for them.
Texts WithoutParams(const Texts& calls) {
  Texts sent;
  for (const std::string& call : calls)
    if (!call.starts_with("MakePartAttributeParam(")) sent.push_back(call);
  return sent;
}

struct Mount {
  const char* part;
  bool left;
  int32_t effect;
};
constexpr Mount mounts[] = {
    {"gt1", true, 3200}, {"gt2", true, 3201}, {"gt5", false, 3202}, {"gt6", false, 3203}};

TEST_P(Ma15Looks, EachSideLooksAsManyPartsDownAsItHasAndTheEnginesOpenOnlyWithAllFourDown) {
  const LooksCase& c = GetParam();
  // A side's look with none, one or both of its parts down: parts (5, 7, 1, 3) on the right,
  // (6, 8, 2, 4) on the left.
  const Texts right[] = {{Look(5, 1), Look(7, 0), Look(1, 1), Look(3, 0)},
                         {Look(5, 0), Look(7, 1), Look(1, 1), Look(3, 0)},
                         {Look(5, 0), Look(7, 1), Look(1, 0), Look(3, 1)}};
  const Texts left[] = {{Look(6, 1), Look(8, 0), Look(2, 1), Look(4, 0)},
                        {Look(6, 0), Look(8, 1), Look(2, 1), Look(4, 0)},
                        {Look(6, 0), Look(8, 1), Look(2, 0), Look(4, 1)}};
  ASSERT_NO_FATAL_FAILURE(BringTheJetIn());
  Tick();
  int32_t leftDown = 0, rightDown = 0;
  for (const char* part : c.down) {
    Hp(part) = 0;
    for (const Mount& m : mounts)
      if (std::string(m.part) == part) (m.left ? leftDown : rightDown) += 1;
  }
  Ticks(3);
  Texts looks;
  for (const std::string& call : Did()) {
    int part = 0;
    if (std::sscanf(call.c_str(), "SetObjectPart(object(3199), %d,", &part) == 1 && part <= 8)
      looks.push_back(call);
  }
  EXPECT_EQ(looks, Joined({right[rightDown], left[leftDown]}));
  EXPECT_EQ(Var("damagestateleft"), leftDown);
  EXPECT_EQ(Var("damagestateright"), rightDown);
  for (const Mount& m : mounts) {
    SCOPED_TRACE(m.part);
    const bool down = std::find_if(c.down.begin(), c.down.end(), [&](const char* p) {
                        return std::string(p) == m.part;
                      }) != c.down.end();
    EXPECT_EQ(Count(State(m.effect, 1)), down ? 1 : 0);
    EXPECT_EQ(Count(Part(m.part, "DEST", 1)), down ? 1 : 0);
    if (down) {
      EXPECT_PRED2(ContainsRun, WithoutParams(All()),
                   (Texts{State(m.effect, 1), Part(m.part, "DEST", 1)}))
          << "its effect set off, then the part marked destroyed";
    }
  }
  const int32_t shut = c.down.size() == 4 ? 0 : 1;
  EXPECT_PRED2(ContainsRun, WithoutParams(Did()),
               (Texts{Part("gt3", "INVU", shut), Part("gt4", "INVU", shut)}));
  EXPECT_EQ(Var("enginesinvulnerable"), shut);
  EXPECT_EQ(Var("harrierisdying"), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Ma15, Ma15Looks,
    ::testing::Values(LooksCase{"Intact", {}}, LooksCase{"LeftPodDown", {"gt1"}},
                      LooksCase{"LeftLaserDown", {"gt2"}}, LooksCase{"RightLaserDown", {"gt5"}},
                      LooksCase{"RightPodDown", {"gt6"}}, LooksCase{"LeftSideDown", {"gt1", "gt2"}},
                      LooksCase{"RightSideDown", {"gt5", "gt6"}},
                      LooksCase{"BothPodsDown", {"gt1", "gt6"}},
                      LooksCase{"BothLasersDown", {"gt2", "gt5"}},
                      LooksCase{"AllButTheLeftPodDown", {"gt2", "gt5", "gt6"}},
                      LooksCase{"AllButTheLeftLaserDown", {"gt1", "gt5", "gt6"}},
                      LooksCase{"AllButTheRightLaserDown", {"gt1", "gt2", "gt6"}},
                      LooksCase{"AllButTheRightPodDown", {"gt1", "gt2", "gt5"}},
                      LooksCase{"AllFourDownTheEnginesOpen", {"gt1", "gt2", "gt5", "gt6"}}),
    CaseName);

// --- What the controller picks next, from every place of its cycle ---

// Where the cycle stands (its position and the action flown last), whether the jet is dying, and
// the action picked next with the position after it.
struct NextPick {
  int32_t order;
  int32_t last;
  int32_t dying;
  int32_t picked;
  int32_t orderAfter;
};

// Every place of the cycle, the jet dying or not, in one play: each place is put to the
// controller between two ticks and the next tick picks. A pivot, barrage or follow begun runs to
// its exit even with the jet dying; everywhere else a dying jet's next action is its death. Only
// the first pivot's rise hands the players their view back (clears the reveal mode bit).
TEST_F(Ma15, FromEveryPlaceOfItsCycleTheControllerPicksTheNextActionOrTheJetsDeath) {
  const NextPick picks[] = {
      // the first pivot
      {1, 1, 0, 60, 1},   {1, 71, 1, 99, 1},  {1, 60, 1, 61, 1},  {1, 61, 1, 62, 3},
      // the flyby only the engine can put the cycle at
      {2, 62, 0, 20, 3},  {2, 62, 1, 99, 2},
      // the burn rise and the burn
      {3, 62, 0, 70, 3},  {3, 62, 1, 99, 3},  {3, 70, 0, 71, 4},  {3, 70, 1, 99, 3},
      // the first barrage
      {4, 71, 0, 50, 4},  {4, 71, 1, 99, 4},  {4, 50, 1, 51, 4},  {4, 51, 1, 52, 5},
      // the first follow
      {5, 52, 0, 80, 5},  {5, 52, 1, 99, 5},  {5, 80, 1, 81, 5},  {5, 81, 1, 82, 6},
      // the flyby and the second burn rise
      {6, 82, 0, 20, 7},  {6, 82, 1, 99, 6},  {7, 20, 0, 70, 8},  {7, 20, 1, 99, 7},
      // the second follow
      {8, 70, 0, 80, 8},  {8, 70, 1, 99, 8},  {8, 80, 1, 81, 8},  {8, 81, 1, 82, 9},
      // the second barrage
      {9, 82, 0, 50, 9},  {9, 82, 1, 99, 9},  {9, 50, 1, 51, 9},  {9, 51, 1, 52, 10},
      // the second pivot
      {10, 52, 0, 60, 10}, {10, 52, 1, 99, 10}, {10, 60, 1, 61, 10}, {10, 61, 1, 62, 11},
      // the last burn, back to the start of the cycle
      {11, 62, 0, 71, 1}, {11, 62, 1, 99, 11},
      // before the intro the intro is picked, dying or not
      {0, 0, 1, 1, 1},
  };
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  for (const NextPick& p : picks) {
    SCOPED_TRACE(testing::Message() << "order " << p.order << " after " << p.last
                                    << (p.dying ? ", dying" : ""));
    Var("actionset") = 0;
    Var("actionorder") = p.order;
    Var("actionkey") = p.last;
    Var("harrierisdying") = p.dying;
    Mode() |= engine::ModeLetterboxReveal;
    Tick();
    EXPECT_EQ(Var("actionkey"), p.picked);
    EXPECT_EQ(Var("actionorder"), p.orderAfter);
    const bool firstPivot = p.order == 1 && p.picked == 60;
    EXPECT_EQ((Mode() & engine::ModeLetterboxReveal) == 0, firstPivot);
  }
}

// --- Player one's zones and player two's markers ---

// Player one walks from zone volume to zone volume, leaving each before he enters the next:
// player two is sent to the zone's marker when the zone changes, and not when it stays.
TEST_F(Ma15, PlayerTwoIsSentToTheMarkerOfEachZonePlayerOneWalksInto) {
  struct Walk {
    int32_t volume;
    int32_t zone;
    int32_t marker;  // 0: no order
  };
  const Walk walks[] = {{575, 1, 3240}, {574, 2, 3241}, {572, 3, 3242},
                        {573, 2, 3241}, {574, 2, 0},    {575, 1, 3240}};
  ASSERT_NO_FATAL_FAILURE(FlyTheIntro());
  int32_t left = 0;
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.volume);
    if (left != 0) {
      world().AddVolume(ma15, left).record.volumeFlags = 0;  // player one has left it
      world().Changed();
    }
    world().FireVolume(ma15, w.volume);
    left = w.volume;
    Tick();
    EXPECT_EQ(Var("playerzone"), w.zone);
    EXPECT_EQ(Var("partnerzone"), w.zone);
    Texts orders;
    for (const std::string& call : Did())
      if (call.starts_with("ShowDebugNumber(") || call.starts_with("SendMessage(player2, MsgMoveOrder"))
        orders.push_back(call);
    Texts sent;
    if (w.marker != 0)
      sent = {"ShowDebugNumber(" + std::to_string(w.zone) + ", 30, -1, -1)", PartnerTo(w.marker)};
    EXPECT_EQ(orders, sent);
  }
}

// --- The far side's rockets ---

TEST_F(Ma15Fight, TheFarSidesRocketsFallOnPlayerOneAndTwiceNearTheFirstRocket) {
  Tick();
  Var("farsidecamera") = 1;
  const Texts near =
      Joined({StrikeMovedTo(3232, 3229, "object(3231)", "RandomInt(100, 800)"), {State(3232, 0)}});
  const FightStep farSide = {
      "the far side's cameras, a rocket on player one and two near it",
      "SelectPlayerView(1)",
      285,
      {{0, Joined({CameraOf(1, 3247, 3248, 3248, 0), CameraOf(2, 3247, 3248, 3248, 0)})},
       {10, Joined({CameraOf(1, 3247, 3248, 3248, 0), CameraOf(2, 3247, 3248, 3248, 0)})},
       {20, Joined({CameraOf(1, 3245, 3246, 3246, 0), CameraOf(2, 3245, 3246, 3246, 0)})},
       {155, strikeOnPlayerOne},
       {165, {State(3228, 0)}},
       {175, near},
       {185, {State(3229, 0)}},
       {215, near},
       {225, {Switch(3231, 1), Switch(3228, 1), State(3229, 0)}},
       {245, {Switch(3232, 1), Switch(3229, 1)}},
       {285, {Switch(3232, 1), Switch(3229, 1)}}}};
  PlayShowing(farSide.over + 1);
  ExpectSteps({farSide}, Now() - farSide.over);
  // Each rocket near the first at 100 to 799 off on both axes, its pair at the same offsets.
  const Texts moves = Calls("SendMessage(object(3232), MsgMoveToTarget");
  const Texts pairs = Calls("SendMessage(object(3229), MsgMoveToTarget");
  ASSERT_EQ(moves.size(), 2u);
  ASSERT_EQ(pairs.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const auto [x, y] = Offsets(moves[k]);
    EXPECT_GE(x, 100) << moves[k];
    EXPECT_LT(x, 800) << moves[k];
    EXPECT_GE(y, 100) << moves[k];
    EXPECT_LT(y, 800) << moves[k];
    EXPECT_EQ(Offsets(pairs[k]), Offsets(moves[k]));
  }
}

}  // namespace
