// ma2, the gate and the first story dialogue, loaded from ma_scripts.so and played in the
// stand-in engine: the arrival with the co-op gate and the money, the talk at volume 439 with
// ma1's alerts held back, the three enemies after it and what their fall opens (again and again
// while they stay down), the first fight at volume 436 with its follow-up wave, the volume
// cameras and the music chain.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma2 = engine::unit::ma2;
constexpr int32_t ma1 = engine::unit::ma1;
constexpr std::initializer_list<int32_t> enemies = {2609, 2610, 2608};
constexpr int32_t dialogActive = 2429;  // ma2_dialog_active, read by ma1 by number

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(61," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(61," + std::to_string(g) + "), 1)";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Line(const std::string& who, int32_t handle) {
  return "StartVoiceLine(\"vo\\dialog\\ma\\" + who + "\", " + std::to_string(handle) + ")";
}
const std::string dialogueOpens = "OpenScreen(\"ma\")";

class Ma2World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma2", ma2));
    sim::World& w = world();
    for (int32_t marker = 2626; marker <= 2637; ++marker) w.AddPlacement(ma2, marker);
    for (int32_t enemy : enemies) w.AddPlacement(ma2, enemy);
    for (int32_t object : {2618, 2619, 2620, 2623, 2624}) w.AddObject(object);
    w.AddObject(2625).record.position = {5000.0f, 0.0f, 0.0f, 0.0f};  // the shield's pickup
    for (int32_t group : {41, 42, 43, 77, 78}) w.AddTerrainGroup(ma2, group);
    Place(ma2, ma1);
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // Plays until a block of ma2 waits at `line` (event01 unless `event` says), then what it
  // waits for comes.
  void ArrivesWhenWaitedFor(int32_t block, int32_t line, const std::function<void()>& arrive,
                            int32_t event = 1) {
    char trace[64];
    std::snprintf(trace, sizeof trace, "ma2_event%02d_block%d_line %d", static_cast<int>(event),
                  static_cast<int>(block), static_cast<int>(line));
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), trace); })) << trace;
    arrive();
  }
  // The talk at volume 439 played until the enemies come in.
  void Talk() {
    world().FireVolume(ma2, 439);
    ASSERT_TRUE(RunUntilCalled(Spawn(2608)));
  }
};
using Ma2 = WorldTest<Ma2World>;

TEST_F(Ma2, PlayerOneWalksInTheCoopGroupGoesTheGateStartsAndTheMoneyIsRegistered) {
  const std::map<int32_t, Texts> did = PlayTo(5);
  const std::map<int32_t, Texts> expected = {
      {1, Joined({CameraCalls(ma2, 1, 2626, 2627, 2627, 22, 200, 1, 60),
                  {Group(77), "RegisterPickup(0)", "RegisterPickup(1)"},
                  // single play: the co-op gate opens at once
                  {Group(77), Group(78)}})},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("unitloadstuff"), 1);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
}

// Either player walking in first brings the set-up and the money, once.
struct Arrival {
  const char* name;
  int32_t one, two;
};
class Ma2Arrival : public WorldCases<Ma2World, Arrival> {};

TEST_P(Ma2Arrival, EitherPlayerBringsTheSetUpAndTheMoneyOnce) {
  Place(ma1, ma1);
  Ticks(3);
  EXPECT_EQ(Count(Group(77)), 0);
  EXPECT_EQ(Count("RegisterPickup(0)"), 0);
  Place(GetParam().one, GetParam().two);
  Ticks(3);
  Place(ma2, ma2);
  Ticks(3);
  EXPECT_EQ(Count(Group(78)), 1) << "the co-op gate started once";
  EXPECT_EQ(Var("unitloadstuff"), 1);
  EXPECT_EQ(Count("RegisterPickup(0)"), 1);
  EXPECT_EQ(Count("RegisterPickup(1)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ma2, Ma2Arrival,
                         testing::Values(Arrival{"PlayerOne", ma2, ma1},
                                         Arrival{"PlayerTwo", ma1, ma2}, Arrival{"Both", ma2, ma2}),
                         CaseName);

TEST_F(Ma2, AMoneyPickupCountsOnlyOnceItIsGone) {
  world().Object(2624)->live = false;  // not spawned yet: no object, not gone either
  Ticks(3);
  EXPECT_EQ(Calls("CollectPickup(").size(), 0u);
  world().KillObject(2623);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(0)"});
  world().KillObject(2624);
  Ticks(3);
  EXPECT_EQ(Calls("CollectPickup("), (Texts{"CollectPickup(0)", "CollectPickup(1)"}));
}

TEST_F(Ma2, TheTalkHoldsMa1sAlertsBackAndBringsTheThreeEnemiesInAtItsEnd) {
  Ticks(2);
  Var(dialogActive) = 0;
  world().FireVolume(ma2, 439);
  SetListening(false);
  ASSERT_TRUE(RunUntilCalled(dialogueOpens));
  EXPECT_EQ(Var(dialogActive), 1);
  EXPECT_EQ(Var("ma2_dialog_active"), 1);
  EXPECT_NE(Mode() & engine::ModeScriptedSequence, 0u);
  const Texts lines = {Line("PELLOW_L05_STORY_001", 1061), Line("KETH_L05_STORY_002", 1061),
                       Line("PELLOW_L05_STORY_003", 1061), Line("KETH_L05_STORY_003", 1061),
                       Line("PELLOW_L05_STORY_004", 1061), Line("DORVA_L05_STORY_004", 1061)};
  const Texts subtitles = {"ShowText(502010)", "ShowText(502020)", "ShowText(502030)",
                           "ShowText(502040)", "ShowText(502050)", "ShowText(502060)"};
  Ticks(50);
  EXPECT_EQ(Calls("StartVoiceLine("), Texts{lines[0]}) << "a line not heard out holds the talk";
  EXPECT_EQ(Var(dialogActive), 1);
  SetListening(true);
  ASSERT_TRUE(RunUntilCalled("ShowText(0)"));
  EXPECT_EQ(Calls("StartVoiceLine("), lines);
  EXPECT_EQ(Calls("ShowText(5"), subtitles);
  EXPECT_EQ(Var(dialogActive), 1);
  Ticks(4);
  EXPECT_EQ(Count("EndScriptedScene()"), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(11, 0, 30)", "EndScriptedScene()", Spawn(2609),
                          Spawn(2610), Spawn(2608)}))
      << "5.0 after the subtitle is cleared";
  EXPECT_EQ(Var(dialogActive), 0);
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  world().FireVolume(ma2, 439);
  Ticks(50);
  EXPECT_EQ(Count(dialogueOpens), 1) << "the talk runs once";
}

// What has become of the three enemies of the talk.
struct Enemies {
  const char* name;
  std::vector<int32_t> dead, gone;
  bool down;
};
class Ma2Enemies : public WorldCases<Ma2World, Enemies> {};

TEST_P(Ma2Enemies, Group41AndObject2619GoOnlyWithAllThreeDeadOrGone) {
  ASSERT_NO_FATAL_FAILURE(Talk());
  for (int32_t n : GetParam().dead) world().KillInPlace(n);
  for (int32_t n : GetParam().gone) world().KillObject(n);
  Tick();
  if (!GetParam().down) {
    Ticks(10);
    EXPECT_EQ(Count(Group(41)), 0);
    return;
  }
  EXPECT_EQ(Did(), (Texts{Group(41), State(2619, 0)}));
  Ticks(599);
  EXPECT_EQ(Count(State(2619, 1)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{State(2619, 1)}) << "600.0 later";
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(41), State(2619, 0)}))
      << "no once-flag: with the three still down it starts over";
}

INSTANTIATE_TEST_SUITE_P(Ma2, Ma2Enemies,
                         testing::Values(Enemies{"AllDead", {2608, 2609, 2610}, {}, true},
                                         Enemies{"LastFirst", {2608}, {2610, 2609}, true},
                                         Enemies{"AllGone", {}, {2610, 2608, 2609}, true},
                                         Enemies{"OneStanding", {2609, 2608}, {}, false}),
                         CaseName);

TEST_F(Ma2, TheEnemiesNotYetInAreNotDown) {
  for (int32_t n : enemies) world().AddObject(n).live = false;
  Ticks(10);
  EXPECT_EQ(Count(Group(41)), 0);
}

// The first fight with one of its three waves still fighting.
struct WaveStanding {
  const char* name;
  int32_t standing;
};
class Ma2FirstFight : public WorldCases<Ma2World, WaveStanding> {};

TEST_P(Ma2FirstFight, AnyWaveStillFightingHoldsWave205Back) {
  Tick();
  world().FireVolume(ma2, 436);
  Tick();
  for (int32_t wave : {202, 203, 204}) {
    if (wave != GetParam().standing) world().ClearWave(wave);
  }
  Ticks(5);
  EXPECT_EQ(Count(Wave(205)), 0);
  EXPECT_EQ(Count(Group(42)), 0);
  Clear({GetParam().standing});
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(205), Group(42)})) << "the last wave cleared";
}

INSTANTIATE_TEST_SUITE_P(Ma2, Ma2FirstFight,
                         testing::Values(WaveStanding{"Wave202", 202}, WaveStanding{"Wave203", 203},
                                         WaveStanding{"Wave204", 204}),
                         CaseName);

TEST_F(Ma2, Volume436BringsTheFirstFightWhoseWavesAllClearedBringWave205) {
  Tick();
  world().FireVolume(ma2, 436);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(202), Wave(203), Wave(204)}));
  Clear({202, 204});
  Ticks(5);
  EXPECT_EQ(Count(Wave(205)), 0) << "wave 203 still fights";
  Clear({203});
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(205), Group(42)}));
  Ticks(5);
  EXPECT_EQ(Count(Group(43)), 0);
  Clear({205});
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(43), State(2620, 0)}));
  Ticks(599);
  EXPECT_EQ(Count(State(2620, 1)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{State(2620, 1)}) << "600.0 later";
  Ticks(5);
  EXPECT_EQ(Calls("StartWave(").size(), 4u);
  EXPECT_EQ(Count(Group(43)), 1);
}

TEST_F(Ma2, APlayerInVolumes436To438GetsItsCamera) {
  Place(ma2, ma2);
  Tick();
  world().SetOccupants(ma2, 436, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma2, 2, 2628, 2629, 2631, 24, 200, 0, 15)));
  EXPECT_EQ(Var("g_camerastate2"), 2);
  world().SetOccupants(ma2, 436, 0);
  world().SetOccupants(ma2, 437, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma2, 1, 2632, 2633, 2633, 22, 200, 1, 60)));
  EXPECT_EQ(Var("g_camerastate1"), 3);
  world().SetOccupants(ma2, 437, 0);
  world().SetOccupants(ma2, 438, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma2, 1, 2636, 2637, 2637, 22, 200, 0, 30)));
  EXPECT_EQ(Var("g_camerastate1"), 4);
}

const Texts musicChain = {
    "SetMusicChannel(0, \"BG_MA1_01\", 0, 15)", "SetMusicChannel(1, \"\", 15, 0)",
    "QueueMusicTrack(1281, \"MX_MA2_01\", 0)",  // 30.0 later
    // volume 436
    "SetMusicChannel(1, \"MX_MA2_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(3840, \"BG_MA1_01\", 0)",
    // 120.0 later, volume 440
    "SetMusicChannel(0, \"BG_MA1_01\", 0, 15)", "SetMusicChannel(1, \"\", 45, 0)",
    "QueueMusicTrack(3841, \"MX_MA4_01\", 0)"};

TEST_F(Ma2, Volume440BeforeTheThemeHasPlayed120LeavesTheLastStepWaiting) {
  TickWithMusicFlag();
  EXPECT_EQ(Calls("RampSoundGroup("), Texts{"RampSoundGroup(16, 125, 60)"});
  Ticks(31);
  world().FireVolume(ma2, 440);
  world().FireVolume(ma2, 436);
  ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(3840, \"BG_MA1_01\", 0)"));
  const int32_t queued = Now();
  Ticks(119);
  EXPECT_EQ(Count("SetMusicChannel(1, \"\", 45, 0)"), 0) << "mxpass2 is still 0";
  Tick();
  EXPECT_EQ(Now(), queued + 120);
  EXPECT_EQ(Var("mxpass2"), 1);
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"BG_MA1_01\", 0, 15)", "SetMusicChannel(1, \"\", 45, 0)"}))
      << "volume 440 still reads fired: the last step follows in the same tick";
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// dialog_open sets the scene up and ends in the tick it is called.
const char* const dialogOpenEndsInItsTick = "dialog_open never waits";

// ma2's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ma2Waits = {
    // entry camera; arrival set-up
    {0, 0, 33, 0, monitorEndsInItsTick},
    {0, 1, 53, 0},
    // the volume cameras; the shield
    {1, 0, 63, 0, monitorEndsInItsTick},
    {1, 1, 64, 0, monitorEndsInItsTick},
    {1, 2, 65, 0, monitorEndsInItsTick},
    {1, 6, 104, 0, monitorEndsInItsTick},
    // the talk
    {1, 7, 119, 0, dialogOpenEndsInItsTick},
    {1, 7, 122, 0},
    {1, 7, 123, 0},
    {1, 7, 124, 0},
    {1, 7, 125, 0},
    {1, 7, 126, 0},
    {1, 7, 127, 0},
    {1, 7, 129, 0},
    {1, 7, 131, 5},
    // the enemies down; the first fight and its follow-up
    {1, 8, 151, 0},
    {1, 8, 154, 0},
    {1, 8, 155, 600},
    {1, 8, 156, 0},
    {1, 10, 181, 0},
    {1, 11, 190, 0},
    {1, 11, 193, 0},
    {1, 11, 194, 600},
    {1, 11, 195, 0},
    // the music chain
    {2, 0, 214, 30},
    {2, 1, 228, 30},
    {2, 1, 230, 120},
    {2, 2, 247, 45}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma2RoadWaits = {
    ma2Waits,
    {},
    {{0, 1}, {1, 7}, {1, 10}, {1, 11}, {2, 0}},
};

// Single play with the music, the terrain groups and objects coming only once a statement waits
// for them: the arrival, the first fight, its follow-up, the talk and the enemies after it; the
// music held on past its last step.
class Ma2RoadWorld : public Ma2World {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Ma2World::OpenWorld());
    for (int32_t n : {2619, 2620}) world().Object(n)->live = false;
    for (int32_t group : {41, 42, 43, 77}) world().Unit(ma2)->groups.erase(group);
  }
  void GroupWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t group) {
    ArrivesWhenWaitedFor(
        block, line, [=, this] { world().AddTerrainGroup(ma2, group); }, event);
  }
  void GivenWhenWaitedFor(int32_t block, int32_t line, int32_t n) {
    ArrivesWhenWaitedFor(block, line, [=, this] { world().Object(n)->live = true; });
  }
  void Withhold(int32_t n) { world().Object(n)->live = false; }
};
using Ma2Road = WorldTest<Ma2RoadWorld>;

TEST_F(Ma2Road, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(ma2).stateFlags = engine::UnitFlagMusic;
  ExpectRoad("ma2", ma2RoadWaits, [&] {
    GroupWhenWaitedFor(0, 1, 53, 77);
    world().FireVolume(ma2, 436);
    Tick();
    Clear({202, 203, 204});
    GroupWhenWaitedFor(1, 10, 181, 42);
    Clear({205});
    GroupWhenWaitedFor(1, 11, 190, 43);
    GivenWhenWaitedFor(11, 193, 2620);
    Tick();
    Withhold(2620);
    GivenWhenWaitedFor(11, 195, 2620);
    world().FireVolume(ma2, 439);
    ASSERT_TRUE(RunUntilCalled(Spawn(2608)));
    for (int32_t n : enemies) world().KillObject(n);
    GroupWhenWaitedFor(1, 8, 151, 41);
    GivenWhenWaitedFor(8, 154, 2619);
    Tick();
    Withhold(2619);
    GivenWhenWaitedFor(8, 156, 2619);
    world().FireVolume(ma2, 440);
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(3841, \"MX_MA4_01\", 0)"));
  });
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
}

TEST_F(Ma2, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("ma2");
}

TEST(Ma2Module, VariableTableHoldsMa1sDialogueFlagAfterHavetalk) {
  ExpectVariableRuns(
      MA_SCRIPTS, "ma2",
      {{2467,
        {"unitloadstuff", "multiplayergateopen", "ani_money_register", "ani_money_low01_pickup",
         "ani_money_low02_pickup", "havetalk"}},
       {2429, {"ma2_dialog_active"}},
       {2473, {"vohandle",       "combat2",        "gate2",         "gate3",       "mxguard01",
               "mxpass1",        "mxguard02",      "mxpass2",       "mxguard03",   "mxpass3",
               "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo",
               "voketh",         "vodorva",        "vo_guard",      "sfxalarm",    "runonce",
               "waitingonload",  "health_checked", "play",          "killwatcher"}}});
}

}  // namespace
