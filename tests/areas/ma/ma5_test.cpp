// ma5, the laser gates, loaded from ma_scripts.so and played in the stand-in engine: the arrival
// under the black screen, the fights, the two switches and their gates with the laser and door
// sounds, the objects shown after the hallway fights, the fades of group 30, the money pickup and
// the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma5 = engine::unit::ma5;
constexpr int32_t ma4 = engine::unit::ma4;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(64," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Removed(int32_t n) { return "RemoveObject(object(" + std::to_string(n) + "), 1)"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(64," + std::to_string(n) + "))"; }
std::string Sound(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }
const Texts bothHeld = {"SendMessage(player1, MsgHoldPlayer, 1)",
                        "SendMessage(player2, MsgHoldPlayer, 1)",
                        "SendMessage(player1, MsgPrepareForCutscene, 0)",
                        "SendMessage(player2, MsgPrepareForCutscene, 0)"};
const Texts bothLetGo = {"SendMessage(player1, MsgHoldPlayer, 0)",
                         "SendMessage(player2, MsgHoldPlayer, 0)"};
const Texts firstMusic = {"RampSoundGroup(16, 100, 30)", "RampSoundGroup(9, 100, 30)",
                          "SetMusicChannel(0, \"MX_MA4_01\", 0, 5)",
                          "SetMusicChannel(1, \"\", 30, 0)"};
const std::string firstQueued = "QueueMusicTrack(7681, \"BG_MA5_01\", 0)";
const Texts lastMusic = {"SetMusicChannel(1, \"BG_MA5_01\", 0, 30)",
                         "SetMusicChannel(0, \"\", 75, 0)"};
const std::string lastQueued = "QueueMusicTrack(7680, \"BG_MA5_01\", 0)";

// The hallway with its camera markers, the switches' placements, the beams, the four objects
// shown after fights, the money object, its terrain groups and the gates' emitters; both players
// stand in it.
class Ma5World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma5", ma5));
    for (int32_t marker = 2784; marker <= 2791; ++marker) world().AddPlacement(ma5, marker);
    for (int32_t placement : {2732, 2733}) world().AddPlacement(ma5, placement);
    for (int32_t object : {2778, 2779, 2780, 2781, 2782, 2783, 2774, 2775, 2776, 2777, 2736})
      world().AddObject(object);
    for (int32_t group : {77, 78, 51, 20, 21, 50, 30}) world().AddTerrainGroup(ma5, group);
    world().AddLevelEntity(ma5, 2758, 4);
    world().AddLevelEntity(ma5, 2759, 5);
    Place(ma5, ma5);
  }
  void Use(int32_t object) { world().Object(object)->attributes[engine::AttrUseState] = 1; }
  // A fight's waves cleared and a switch used once spawned: the tick the players are let go.
  int32_t OpenGate(int32_t switchObject) {
    if (PlayUntil(Spawn(switchObject), 300) < 0) return -1;
    Use(switchObject);
    return PlayUntil(bothLetGo[1], 300);
  }
  int32_t FirstGate() {
    world().FireVolume(ma5, 472);
    Tick();
    world().ClearWave(501);
    world().ClearWave(503);
    return OpenGate(2732);
  }
};
using Ma5 = WorldTest<Ma5World>;

TEST_F(Ma5, ArrivalFadesTheScreenInAndStartsWave502SoundsAndMoneyWaitForPlayerOne) {
  Place(ma4, ma5);  // player two comes in first
  Tick();
  const int32_t arrived = Now();
  EXPECT_PRED2(ContainsRun, Did(), CameraCalls(ma5, 2, 2784, 2787, 2785, 25, 200, 1, 60))
      << "player two's entry camera";
  EXPECT_EQ(Var("ma5cameraintro"), 1);
  EXPECT_EQ(PlayUntil(Group(77, 1), 30), arrived + 15);
  EXPECT_TRUE(Contains(Did(), "FadeScreenLayer(10, 0, 30)"));
  EXPECT_EQ(PlayUntil(Wave(502), 40), arrived + 45);
  EXPECT_TRUE(ContainsRun(Did(), {"EndScriptedScene()", Wave(502)}));
  EXPECT_EQ(Count("RegisterPickup(3)"), 0);
  EXPECT_EQ(Count("PlayEmitterSound(4, 0)"), 0) << "the sounds wait for player one";
  Place(ma5, ma5);
  Ticks(2);
  EXPECT_PRED2(ContainsRun, All(), CameraCalls(ma5, 1, 2784, 2787, 2785, 25, 200, 1, 60))
      << "player one's entry camera";
  EXPECT_EQ(Count("RegisterPickup(3)"), 1);
  EXPECT_TRUE(ContainsRun(All(), {"PlayEmitterSound(4, 0)", "PlayEmitterSound(5, 0)"}));
  EXPECT_EQ(Calls("CreateSound(1941").size(), 3u);
  EXPECT_EQ(Calls("CreateSound(1942").size(), 3u);
  world().KillObject(2736);
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(3)"), 1);
}

// A switch used: both players held while the beams go out 20.0 apart, in step with the beam-off
// sounds; the gate's groups hidden and the players let go; fresh beam-off sounds afterwards.
TEST_F(Ma5, EachSwitchOpensItsGateBeamByBeamWithThePlayersHeld) {
  Ticks(2);
  const int32_t door1 = Var("sfxdoor1"), door2 = Var("sfxdoor2");
  const int32_t beams[] = {Var("sfxbeamoff1"), Var("sfxbeamoff2"), Var("sfxbeamoff3")};
  world().FireVolume(ma5, 472);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(501), Wave(503)}));
  world().ClearWave(501);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(2732)), 0) << "wave 503 still fights";
  EXPECT_EQ(Count(Wave(501)), 1) << "volume 472 starts the first fight once";
  world().ClearWave(503);
  ASSERT_GT(PlayUntil(Spawn(2732), 5), 0);
  Use(2732);
  Tick();
  const int32_t used = Now();
  EXPECT_TRUE(ContainsRun(Did(), bothHeld));
  EXPECT_TRUE(ContainsRun(Did(), {Removed(2732), Removed(2778)}));
  EXPECT_TRUE(ContainsRun(Did(), {Sound(door1), "StopEmitterSound(4, 0)", Sound(beams[0])}));
  EXPECT_EQ(PlayUntil(Removed(2779), 30), used + 20);
  EXPECT_TRUE(Contains(Did(), Sound(beams[1])));
  EXPECT_EQ(PlayUntil(Removed(2780), 30), used + 40);
  EXPECT_TRUE(Contains(Did(), Sound(beams[2])));
  EXPECT_EQ(PlayUntil(Group(51, 1), 30), used + 60);
  EXPECT_TRUE(ContainsRun(Did(), {Group(51, 1), Sound(0), Group(20, 1), bothLetGo[0],
                                  bothLetGo[1]}))
      << "sfxdoor is made by no block: its handle is 0";
  ASSERT_GT(PlayUntil("CreateSound(1942, 1064)", 60), 0);
  EXPECT_NE(Var("sfxbeamoff1"), beams[0]) << "fresh beam-off sounds for the next gate";

  // the final fight: three waves 1.0 apart, each reported exactly 1 for the switch
  world().FireVolume(ma5, 474);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(PlayUntil(Wave(516), 5), fired + 2);
  for (int32_t wave : {514, 515, 516}) world().ClearWave(wave);
  const int32_t won = PlayUntil(Spawn(2733), 5);
  ASSERT_GT(won, 0);
  EXPECT_EQ(Var("triggermusicend"), 1);
  Use(2733);
  Tick();
  const int32_t second = Now();
  EXPECT_TRUE(ContainsRun(Did(), bothHeld));
  EXPECT_TRUE(ContainsRun(Did(), {Removed(2733), Sound(0)})) << "sfxswitch2 is made by no block";
  EXPECT_TRUE(
      ContainsRun(Did(), {Sound(door2), "StopEmitterSound(5, 0)", Sound(Var("sfxbeamoff1"))}));
  EXPECT_EQ(PlayUntil(Removed(2783), 60), second + 40);
  EXPECT_EQ(PlayUntil(Group(21, 1), 30), second + 60);
  EXPECT_TRUE(ContainsRun(Did(), {Sound(door2), Group(21, 1), Group(50, 1), bothLetGo[0]}));
  EXPECT_EQ(PlayUntil(State(2777, 1), 400), won + 300);
}

// Blocks 7 and 9 share one once-flag: the first of the two fights won shows its object, the
// other's never.
struct SharedFlagCase {
  const char* name;
  int32_t firstVolume;
  std::vector<int32_t> firstWaves;
  int32_t shown, neverShown;
};
class Ma5SharedFlag : public WorldCases<Ma5World, SharedFlagCase> {};
TEST_P(Ma5SharedFlag, OnlyTheFirstFightWonShowsItsObject) {
  const SharedFlagCase& c = GetParam();
  world().FireVolume(ma5, 470);
  world().FireVolume(ma5, 473);
  Tick();
  EXPECT_PRED2(ContainsRun, Did(), (Texts{Wave(505), Wave(507), Wave(509)}));
  for (int32_t wave : c.firstWaves) world().ClearWave(wave);
  Tick();
  const int32_t won = Now();
  EXPECT_EQ(Var("combatsection2isover"), 1);
  for (int32_t wave : {505, 507, 509, 513}) world().ClearWave(wave);
  EXPECT_EQ(PlayUntil(State(c.shown, 1), 400), won + 300);
  EXPECT_EQ(Count(State(c.shown, 0)), 1);
  EXPECT_EQ(Count(State(c.neverShown, 0)), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Ma5, Ma5SharedFlag,
    ::testing::Values(SharedFlagCase{"hallway", 470, {505, 507, 509}, 2774, 2775},
                      SharedFlagCase{"secondhall", 473, {513}, 2775, 2774}),
    CaseName);

// The final fight is won only with each of its three waves reported cleared: any one still
// fighting holds the second switch back.
struct FinalFightCase {
  const char* name;
  int32_t fighting;
};
class Ma5FinalFight : public WorldCases<Ma5World, FinalFightCase> {};
TEST_P(Ma5FinalFight, NeedsEachWaveReportedExactlyOne) {
  const FinalFightCase& c = GetParam();
  world().FireVolume(ma5, 474);
  Ticks(4);
  for (int32_t wave : {514, 515, 516}) {
    if (wave != c.fighting) world().ClearWave(wave);
  }
  Ticks(5);
  EXPECT_EQ(Count(Spawn(2733)), 0) << "wave " << c.fighting << " still fights";
  world().ClearWave(c.fighting);
  Tick();
  EXPECT_EQ(Count(Spawn(2733)), 1);
}
INSTANTIATE_TEST_SUITE_P(Ma5, Ma5FinalFight,
                         ::testing::Values(FinalFightCase{"Wave514", 514},
                                           FinalFightCase{"Wave515", 515},
                                           FinalFightCase{"Wave516", 516}),
                         CaseName);

TEST_F(Ma5, Volume471FadesGroup30InThePlayersViewAndStartsTheLastArea) {
  world().SetOccupants(ma5, 471, engine::OccupantPlayerOne);
  world().FireVolume(ma5, 471);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(
      ContainsRun(Did(), {"SelectPlayerView(1)", "FadeTerrainGroup(group(64,30), 185, 20)"}));
  EXPECT_EQ(PlayUntil(Wave(511), 30), fired + 21);
  EXPECT_EQ(Count(Wave(511)), 1);
  world().SetOccupants(ma5, 471, 0);
  world().SetOccupants(ma5, 476, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SelectPlayerView(2)", "FadeTerrainGroup(group(64,30), 0, 15)"}));
}

TEST_F(Ma5, MusicChainStepsOnceEachAndTheClosingCueWaitsForTheFinalFight) {
  TickWithMusicFlag();
  const int32_t arrived = Now();
  EXPECT_TRUE(ContainsRun(Did(), firstMusic));
  EXPECT_EQ(PlayUntil(firstQueued, 40), arrived + 30);
  Ticks(30);
  EXPECT_EQ(Count(lastMusic[0]), 0);
  Var("triggermusicend") = 1;
  Tick();
  const int32_t won = Now();
  EXPECT_TRUE(ContainsRun(Did(), lastMusic));
  EXPECT_EQ(PlayUntil(lastQueued, 90), won + 75);
  for (int i = 0; i < 100; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_),
            Joined({{firstMusic[2], firstMusic[3], firstQueued}, lastMusic, {lastQueued}}));
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

const WaitTable ma5Waits = {
    {0, 0, 27, 0, monitorEndsInItsTick},
    {0, 1, 42, 15},
    {0, 1, 46, 0},
    {0, 1, 50, 30},
    {1, 0, 67, 0, monitorEndsInItsTick},
    {1, 1, 69, 0, monitorEndsInItsTick},
    {1, 2, 71, 0, monitorEndsInItsTick},
    // gate 1
    {1, 5, 112, 0},
    {1, 5, 118, 0},
    {1, 5, 119, 20},
    {1, 5, 120, 0},
    {1, 5, 121, 20},
    {1, 5, 122, 0},
    {1, 5, 123, 20},
    {1, 5, 125, 0},
    {1, 5, 129, 0},
    // the hallway fights
    {1, 7, 166, 0},
    {1, 7, 167, 300},
    {1, 7, 168, 0},
    {1, 9, 189, 0},
    {1, 9, 190, 300},
    {1, 9, 191, 0},
    {1, 10, 196, 0, monitorEndsInItsTick},
    {1, 11, 204, 21},
    {1, 12, 209, 0, monitorEndsInItsTick},
    // the final fight and gate 2
    {1, 13, 218, 1},
    {1, 13, 220, 1},
    {1, 14, 235, 0},
    {1, 14, 236, 0},
    {1, 14, 237, 300},
    {1, 14, 238, 0},
    {1, 14, 239, 0},
    {1, 15, 255, 0},
    {1, 15, 263, 0},
    {1, 15, 264, 20},
    {1, 15, 265, 0},
    {1, 15, 266, 20},
    {1, 15, 267, 0},
    {1, 15, 268, 20},
    {1, 15, 272, 0},
    {1, 15, 274, 0},
    // music and sounds
    {2, 0, 324, 30},
    {2, 1, 338, 75},
    {2, 2, 353, 0},
    {2, 2, 354, 0},
    {2, 3, 371, 0},
    {2, 4, 382, 0},
    {2, 5, 391, 20},
    {2, 5, 393, 20},
    {2, 5, 395, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma5RoadWaits = {
    ma5Waits,
    {},
    {{0, 1}, {1, 4}, {1, 5}, {1, 7}, {1, 11}, {1, 13}, {1, 14}, {1, 15}, {2, 0}, {2, 2}},
};

// The hallway played through with the music flag up and the level's objects and groups turning
// up late: the arrival, the first fight and gate 1, the hallway fight, the second hall, the last
// area, the final fight and gate 2.
TEST_F(Ma5, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ma5).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ma5", ma5RoadWaits, [&] {
    ASSERT_GT(PlayUntil(Wave(502), 60), 0);
    ASSERT_GT(FirstGate(), 0);
    world().FireVolume(ma5, 470);
    Tick();
    for (int32_t wave : {505, 507, 509}) world().ClearWave(wave);
    ASSERT_TRUE(RunUntilCalled(State(2774, 1)));
    world().FireVolume(ma5, 473);
    Tick();
    world().ClearWave(513);
    world().SetOccupants(ma5, 471, engine::OccupantPlayerOne);
    world().FireVolume(ma5, 471);
    ASSERT_TRUE(RunUntilCalled(Wave(511)));
    world().SetOccupants(ma5, 471, 0);
    world().SetOccupants(ma5, 476, engine::OccupantPlayerOne);
    Ticks(3);
    world().SetOccupants(ma5, 476, 0);
    world().FireVolume(ma5, 474);
    Ticks(3);
    for (int32_t wave : {514, 515, 516}) world().ClearWave(wave);
    ASSERT_GT(OpenGate(2733), 0);
    ASSERT_TRUE(RunUntilCalled(State(2777, 1)));
    Ticks(5);
  });
}

TEST_F(Ma5, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  const Texts first = TraceNow();
  EXPECT_TRUE(Contains(first, "ma5_event00_block1_line 0"));
  EXPECT_TRUE(Contains(first, "ma5_event01_block10_line 0"));
  EXPECT_TRUE(Contains(first, "ma5_event02_block0_line 0"));
  for (const std::string& line : first) {
    EXPECT_EQ(line.find("ma5_event01_block16_"), std::string::npos) << line;
  }
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ma5_event00_block1_line 42"));
  ExpectOnlyTheVersionMessage("ma5");
}

TEST(Ma5Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma5", 2581,
      {"ma5cameraintro", "multiplayergateopen", "firstwave", "introprompt1", "openlasergate1",
       "triggersfxlaser1off", "sfxdoor", "hallwayfight", "combatsection2isover", "halltwo",
       "lastarea", "finalfight", "finalwave", "triggermusicend", "openlasergate2", "sfxswitch2",
       "triggersfxlaser2off", "sfxdoor2", "ani_money_register", "ani_money_med01_pickup",
       "mxguard01", "mxpass1", "mxguard02", "mxpass2", "sfxguard01", "sfxdoor1", "sflaseroff",
       "sfxbeamoff1", "sfxbeamoff2", "sfxbeamoff3", "sfxguard02", "triggersfxbeamoff",
       "sfxguard03", "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput",
       "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce", "waitingonload",
       "health_checked"});
}

// --- answers to the wave and player questions ---

// The fights' waves answered 2 for cleared: the first fight and the hallway fight take any
// non-zero answer, the final fight only an answer of exactly 1.
int32_t Ma5WaveAnswersTwo(int32_t, int32_t) { return 2; }

TEST_F(Ma5, OnlyTheFinalFightAsksForAnAnswerOfExactlyOne) {
  world().FireVolume(ma5, 472);
  world().FireVolume(ma5, 470);
  world().FireVolume(ma5, 474);
  Ticks(4);
  engine::ServiceSlot& slot =
      engine_.services().slots[engine::SlotIndex(static_cast<int>(engine::Service::IsWaveInState))];
  const engine::ServiceSlot real = slot;
  slot = reinterpret_cast<engine::ServiceSlot>(&Ma5WaveAnswersTwo);
  Ticks(3);
  slot = real;
  EXPECT_EQ(Count(Spawn(2732)), 1) << "the first fight is won";
  EXPECT_EQ(Count(State(2774, 0)), 1) << "the hallway fight is won";
  EXPECT_EQ(Count(Spawn(2733)), 0) << "the final fight is not";
  EXPECT_EQ(Var("triggermusicend"), 0);
}

}  // namespace
