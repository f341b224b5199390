// ho9, the cash room's fight, loaded from ho_scripts.so and played in the stand-in engine: the
// three stages with their flank waves held back by the cabinets, the breaks and timed messages
// between them, the end with the elevator and objects 2167 to 2169, the way out through volume
// 374 to ho10, and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho9 = engine::unit::ho9;
constexpr int32_t ho8 = engine::unit::ho8;
constexpr int32_t ho10 = engine::unit::ho10;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Message(int32_t id) { return "ShowTimedMessage(" + std::to_string(id) + ", 10)"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
const std::string elevatorOpens = State(2186, 3);
const std::string fistBumpStarts = "BeginUnitTransition(0)";
const std::string toHo10 = "GoToUnit(\"ho10\")";
const std::string heavySpotted = "DORVA_REACTION_ENEMY_SPOTTED_HEAVY_FL_CONFIDENT02";
const std::string allDead = "DORVA_REACTION_ALL_DEAD_CONFIDENT05";
const Texts musicOnArrival = {"SetMusicChannel(0, \"BG_HO7_01\", 0, 15)",
                              "SetMusicChannel(1, \"\", 15, 0)"};
const std::string themeQueued = "QueueMusicTrack(1281, \"MX_HO9_01\", 0)";
const Texts fightMusic = {"SetMusicChannel(1, \"MX_HO9_01\", 0, 5)",
                          "SetMusicChannel(0, \"\", 15, 0)"};
const std::string backgroundQueued = "QueueMusicTrack(3840, \"BG_HO7_01\", 0)";
const Texts lastMusic = {"SetMusicChannel(0, \"BG_HO7_01\", 0, 15)",
                         "SetMusicChannel(1, \"\", 45, 0)"};
const std::string elevatorMusicQueued = "QueueMusicTrack(3841, \"MX_Elevator_01b\", 0)";

// A stage of the fight: its variable, main wave, flank waves and their requests.
struct StageWaves {
  const char* stage;
  int32_t main, left, right;
  const char *leftRequest, *rightRequest;
};
const StageWaves light = {"enemywavelight", 901, 902, 903, "triggerleftwavelight",
                          "triggerrightwavelight"};
const StageWaves medium = {"enemywavemedium", 904, 905, 906, "triggerleftwavemedium",
                           "triggerrightwavemedium"};
const StageWaves heavy = {"enemywaveheavy", 907, 908, 909, "triggerleftwaveheavy",
                          "triggerrightwaveheavy"};

// The room with its camera markers, the three objects and the elevator; both players stand in
// it, ho10 not yet loaded.
class Ho9World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho9", ho9));
    for (int32_t marker = 2176; marker <= 2185; ++marker) world().AddPlacement(ho9, marker);
    for (int32_t object : {2167, 2168, 2169, 2186}) world().AddObject(object);
    world().AddUnit(ho10).loaded = false;
    Place(ho9, ho9);
  }
  // Volume 373 fires: the tick the light stage starts, or -1.
  int32_t StartFight() {
    world().FireVolume(ho9, 373);
    return PlayUntil(Wave(light.main), 40);
  }
  // Clears a stage's waves that were started; plays one tick.
  void ClearStage(const StageWaves& s) {
    for (int32_t wave : {s.main, s.left, s.right}) {
      if (world().Wave(wave) == engine::WaveRunning) world().ClearWave(wave);
    }
    Tick();
  }
  // The whole fight won with both cabinets left alone: the tick the heavy stage ends.
  int32_t WinFight() {
    if (StartFight() < 0) return -1;
    ClearStage(light);
    if (PlayUntil(Wave(medium.main), 80) < 0) return -1;
    ClearStage(medium);
    if (PlayUntil(Wave(heavy.main), 80) < 0) return -1;
    ClearStage(heavy);
    return Var(heavy.stage) == 3 ? Now() : -1;
  }
};
using Ho9 = WorldTest<Ho9World>;
template <class Case>
using Ho9Cases = WorldCases<Ho9World, Case>;

// A player standing in one of the room's camera volumes gets that part of the room's camera.
struct RoomCameraCase {
  const char* name;
  int32_t volume;
  int view;
  int32_t state;
  Texts camera;
};
using Ho9Cameras = Ho9Cases<RoomCameraCase>;

TEST_P(Ho9Cameras, APlayerInACameraVolumeGetsItsCamera) {
  const RoomCameraCase& c = GetParam();
  Tick();
  world().SetOccupants(ho9, c.volume,
                       c.view == 1 ? engine::OccupantPlayerOne : engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), c.camera)) << testing::PrintToString(Did());
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.state);
}

Texts RoomCamera(int view, int32_t pos, int32_t target) {
  return CameraCalls(ho9, view, pos, target, target, 23, 200, 0, 60);
}
INSTANTIATE_TEST_SUITE_P(
    Ho9, Ho9Cameras,
    testing::Values(RoomCameraCase{"Volume368", 368, 1, 1, RoomCamera(1, 2176, 2177)},
                    RoomCameraCase{"Volume369", 369, 2, 2, RoomCamera(2, 2178, 2179)},
                    RoomCameraCase{"Volume371", 371, 1, 3, RoomCamera(1, 2180, 2181)},
                    RoomCameraCase{"Volume370", 370, 2, 4, RoomCamera(2, 2182, 2183)},
                    RoomCameraCase{"Volume372", 372, 1, 5, RoomCamera(1, 2184, 2185)}),
    CaseName);

TEST_F(Ho9, TheFightRunsItsThreeStagesThenTheElevatorTakesThePlayersToHo10) {
  Tick();
  EXPECT_EQ(Var("turretson"), 1);
  EXPECT_EQ(Count("RegisterPickup(8)"), 1);
  world().FireVolume(ho9, 373);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Var("beginenemywaves"), 1);
  // 30.0 later the light stage: the message, then its three waves
  EXPECT_EQ(PlayUntil(Wave(901), 40), fired + 30);
  EXPECT_TRUE(ContainsRun(Did(), {Message(100), Wave(901), Wave(902), Wave(903)}));
  EXPECT_EQ(Var("enemywavelight"), 2);
  world().ClearWave(901);
  world().ClearWave(903);
  Ticks(5);
  EXPECT_EQ(Var("enemywavelight"), 2) << "wave 902 still fights";
  world().ClearWave(902);
  Tick();
  const int32_t lightOver = Now();
  EXPECT_EQ(Var("enemywavelight"), 3);
  // 60.0 later the medium stage; 30.0 into it DORVA spots the heavy
  EXPECT_EQ(PlayUntil(Wave(904), 80), lightOver + 60);
  EXPECT_TRUE(ContainsRun(Did(), {Message(102), Wave(904), Wave(905), Wave(906)}));
  const int32_t mediumStarts = Now();
  Ticks(29);
  EXPECT_EQ(Calls("StartVoiceLine", heavySpotted).size(), 0u);
  Tick();
  EXPECT_EQ(Calls("StartVoiceLine", heavySpotted).size(), 1u) << "30.0 into the medium stage";
  EXPECT_EQ(Now(), mediumStarts + 30);
  ClearStage(medium);
  const int32_t mediumOver = Now();
  EXPECT_EQ(Var("enemywavemedium"), 3);
  EXPECT_EQ(PlayUntil(Wave(907), 80), mediumOver + 60);
  EXPECT_TRUE(ContainsRun(Did(), {Message(111), Wave(907), Wave(908), Wave(909)}));
  EXPECT_EQ(FirstTickOf(elevatorOpens), -1);
  // volume 374 does nothing while the fight goes on
  world().SetOccupants(ho9, 374, engine::OccupantPlayerOne);
  Ticks(3);
  EXPECT_EQ(Count(fistBumpStarts), 0);
  world().SetOccupants(ho9, 374, 0);
  ClearStage(heavy);
  const int32_t over = Now();
  EXPECT_EQ(Var("elevator_canopen"), 1);
  EXPECT_EQ(Calls("StartVoiceLine", allDead).size(), 1u);
  EXPECT_TRUE(Contains(Did(), elevatorOpens));
  // DORVA's remark heard, the end message and the three objects to state 0
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Message(120), State(2167, 0), State(2168, 0), State(2169, 0)}));
  world().SetOccupants(ho9, 374, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", fistBumpStarts}))
      << "the hand-over does not wait for the objects";
  EXPECT_EQ(Var("warp_away"), 1);
  world().LoadUnit(ho10);
  EXPECT_GT(PlayUntil(toHo10, 40), 0);
  // 600.0 after they got state 0 the objects get state 1, in the reverse order
  EXPECT_EQ(PlayUntil(State(2169, 1), 700), over + 1 + 600);
  EXPECT_TRUE(ContainsRun(Did(), {State(2169, 1), State(2168, 1), State(2167, 1)}));
  Ticks(20);
  EXPECT_EQ(Count(elevatorOpens), 1);
  EXPECT_EQ(Count(fistBumpStarts), 1);
  EXPECT_EQ(Count(toHo10), 1);
  for (int32_t wave = 901; wave <= 909; ++wave) EXPECT_EQ(Count(Wave(wave)), 1) << wave;
}

// The first tick in starts both turrets' hacks: each turret spawns, a second later its terminal;
// a destroyed turret takes its own terminal with it, and the hacks are never started again.
TEST_F(Ho9, BothTurretsSpawnWithTheirOwnTerminalsOnceAndGoWithTheirTurrets) {
  for (int32_t placed : {2170, 2171, 2172, 2173}) {
    world().AddPlacement(ho9, placed);
    world().AddObject(placed).live = false;
  }
  const auto spawn = [](int32_t n) {
    return "SpawnPlacement(placement(" + std::to_string(ho9) + "," + std::to_string(n) + "))";
  };
  const auto hackedPartOff = [](int32_t n) {
    return "SetObjectPart(object(" + std::to_string(n) + "), 6, 0)";
  };
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {spawn(2171), spawn(2173)})) << testing::PrintToString(Did());
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {hackedPartOff(2171), spawn(2170)}))
      << testing::PrintToString(Did());
  EXPECT_TRUE(ContainsRun(Did(), {hackedPartOff(2173), spawn(2172)}))
      << testing::PrintToString(Did());
  // turret 2171 destroyed: terminal 2170 goes, and only the first turret's flag says so
  world().Object(2171)->attributes[engine::AttrDestroyed] = 1;
  Ticks(3);
  EXPECT_EQ(Count("RemoveObject(object(2170), 1)"), 1);
  EXPECT_EQ(Count("RemoveObject(object(2172), 1)"), 0);
  EXPECT_EQ(Var("hack_prompt_destroyed1"), 1);
  EXPECT_EQ(Var("hack_prompt_destroyed2"), 0);
  world().Object(2173)->attributes[engine::AttrDestroyed] = 1;
  Ticks(3);
  EXPECT_EQ(Count("RemoveObject(object(2172), 1)"), 1);
  EXPECT_EQ(Var("hack_prompt_destroyed2"), 1);
  // with both hacks over and the players still in, nothing is spawned again
  Ticks(30);
  for (int32_t placed : {2170, 2171, 2172, 2173}) EXPECT_EQ(Count(spawn(placed)), 1) << placed;
  EXPECT_EQ(Var("turretson"), 1);
}

// The cabinets pushed (gate variables non-zero) as a stage starts: the flank waves it starts,
// each of which the stage waits for.
struct Cabinets {
  const char* name;
  int32_t cabinet1, cabinet2;
  bool leftStarts, rightStarts;
};

using Ho9Flanks = Ho9Cases<Cabinets>;

TEST_P(Ho9Flanks, AStageStartsTheFlanksWhoseCabinetIsLeftAloneAndEndsOnceTheyAreCleared) {
  const Cabinets& c = GetParam();
  Var("pushingcabinet1") = c.cabinet1;
  Var("pushingcabinet2") = c.cabinet2;
  ASSERT_GT(StartFight(), 0);
  Ticks(3);
  EXPECT_EQ(Count(Wave(902)), c.leftStarts ? 1 : 0);
  EXPECT_EQ(Count(Wave(903)), c.rightStarts ? 1 : 0);
  EXPECT_EQ(Var("triggerleftwavelight"), c.leftStarts ? 2 : 1) << "a held flank stays asked for";
  EXPECT_EQ(Var("triggerrightwavelight"), c.rightStarts ? 2 : 1);
  // every wave started but the last cleared: the stage goes on
  std::vector<int32_t> started = {901};
  if (c.leftStarts) started.push_back(902);
  if (c.rightStarts) started.push_back(903);
  for (std::size_t k = 0; k + 1 < started.size(); ++k) world().ClearWave(started[k]);
  Ticks(3);
  EXPECT_EQ(Var("enemywavelight"), 2);
  world().ClearWave(started.back());
  Tick();
  const int32_t over = Now();
  EXPECT_EQ(Var("enemywavelight"), 3);
  EXPECT_EQ(PlayUntil(Message(102), 80), over + 60) << "the medium stage follows";
}

INSTANTIATE_TEST_SUITE_P(
    Ho9, Ho9Flanks,
    testing::Values(Cabinets{"BothLeftAlone", 0, 0, true, true},
                    Cabinets{"LeftPushed", 1, 0, false, true},
                    Cabinets{"RightPushed", 0, 1, true, false},
                    Cabinets{"BothPushed", 1, 1, false, false}),
    CaseName);

TEST_F(Ho9, ACabinetLetGoMidStageStartsItsFlankAtOnceAndTheStageWaitsForIt) {
  Var("pushingcabinet1") = 1;
  ASSERT_GT(StartFight(), 0);
  Ticks(5);
  EXPECT_EQ(Count(Wave(902)), 0);
  Var("pushingcabinet1") = 0;
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(902)});
  world().ClearWave(901);
  world().ClearWave(903);
  Ticks(3);
  EXPECT_EQ(Var("enemywavelight"), 2) << "wave 902 no longer reads not started";
  world().ClearWave(902);
  Tick();
  EXPECT_EQ(Var("enemywavelight"), 3);
}

TEST_F(Ho9, AFlankHeldPastItsStagesEndStartsWhenItsCabinetIsLetGo) {
  Var("pushingcabinet2") = 1;
  ASSERT_GT(StartFight(), 0);
  ClearStage(light);
  EXPECT_EQ(Var("enemywavelight"), 3);
  ASSERT_GT(PlayUntil(Wave(904), 80), 0);
  EXPECT_EQ(Count(Wave(906)), 0) << "the medium stage's right flank is held too";
  Var("pushingcabinet2") = 0;
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(903), Wave(906)})) << "the light stage's flank comes late";
  EXPECT_EQ(Var("triggerrightwavelight"), 2);
  EXPECT_EQ(Var("enemywavelight"), 3);
}

// Who stands in volume 374 once the fight is over.
struct InTheElevator {
  const char* name;
  int32_t occupants;
};

using Ho9Exit = Ho9Cases<InTheElevator>;

TEST_P(Ho9Exit, EitherPlayerInTheElevatorStartsTheHandOverOnce) {
  ASSERT_GT(WinFight(), 0);
  Ticks(3);
  EXPECT_EQ(Count(fistBumpStarts), 0) << "nobody in the elevator yet";
  world().SetOccupants(ho9, 374, GetParam().occupants);
  Tick();
  EXPECT_TRUE(Contains(Did(), fistBumpStarts));
  world().LoadUnit(ho10);
  EXPECT_GT(PlayUntil(toHo10, 40), 0);
  Ticks(20);
  EXPECT_EQ(Count(fistBumpStarts), 1);
  EXPECT_EQ(Count(toHo10), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho9, Ho9Exit,
                         testing::Values(InTheElevator{"PlayerOne", engine::OccupantPlayerOne},
                                         InTheElevator{"PlayerTwo", engine::OccupantPlayerTwo},
                                         InTheElevator{"Both", engine::OccupantPlayerOne |
                                                                   engine::OccupantPlayerTwo}),
                         CaseName);

TEST_F(Ho9, HoldingAWaveHaltsTheFightAndTheElevatorStaysShut) {
  ASSERT_GT(StartFight(), 0);
  world().ClearWave(901);
  world().ClearWave(902);
  world().SetOccupants(ho9, 374, engine::OccupantPlayerOne);
  Ticks(300);
  EXPECT_EQ(Var("enemywavelight"), 2);
  EXPECT_EQ(Count(Wave(904)), 0);
  EXPECT_EQ(Count(elevatorOpens), 0);
  EXPECT_EQ(Count(fistBumpStarts), 0);
}

TEST_F(Ho9, TheMoneyPickupIsRegisteredWithPlayerOneAndCollectedOnceItsObjectIsGone) {
  Place(ho8, ho9);
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(8)"), 0) << "player two alone registers nothing";
  EXPECT_EQ(Var("turretson"), 1) << "but starts the turrets' hacks";
  Place(ho9, ho9);
  Tick();
  EXPECT_EQ(Count("RegisterPickup(8)"), 1);
  EXPECT_EQ(Var("registersound"), 1);
  world().AddObject(2175);
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(8)"), 0);
  world().KillObject(2175);
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(8)"), 1);
}

TEST_F(Ho9, MusicChainStepsOnceEachAndTheLastStepComesWhenTheThemeStops) {
  Place(ho8, ho8);  // the music does not wait for the players
  TickWithMusicFlag();
  const int32_t arrived = Now();
  EXPECT_EQ(Did(), musicOnArrival);
  EXPECT_EQ(PlayUntil(themeQueued, 40), arrived + 30);
  EXPECT_EQ(Var("mxpass1"), 1);
  world().FireVolume(ho9, 373);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), fightMusic);
  EXPECT_EQ(PlayUntil(backgroundQueued, 40), fired + 30);
  EXPECT_EQ(PlayUntilHolds([&] { return Var("mxpass2") == 1; }, 200), fired + 150);
  Ticks(20);
  EXPECT_EQ(Count(lastMusic[1]), 0) << "the theme still plays";
  world().StopMusic(1);
  Tick();
  const int32_t stopped = Now();
  EXPECT_EQ(Did(), lastMusic) << "before the fight is over";
  EXPECT_EQ(PlayUntil(elevatorMusicQueued, 60), stopped + 45);
  for (int i = 0; i < 100; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({musicOnArrival, {themeQueued}, fightMusic,
                                         {backgroundQueued}, lastMusic, {elevatorMusicQueued}}));
}

TEST_F(Ho9, TheFightsEndBringsTheLastMusicStepWhileTheThemeStillPlays) {
  TickWithMusicFlag();
  ASSERT_GT(StartFight(), 0);
  ASSERT_GT(PlayUntilHolds([&] { return Var("mxpass2") == 1; }, 200), 0);
  ClearStage(light);
  ASSERT_GT(PlayUntil(Wave(904), 80), 0);
  ClearStage(medium);
  ASSERT_GT(PlayUntil(Wave(907), 80), 0);
  EXPECT_EQ(Count(lastMusic[1]), 0);
  ClearStage(heavy);
  const int32_t over = Now();
  EXPECT_TRUE(ContainsRun(Did(), lastMusic));
  EXPECT_EQ(PlayUntil(elevatorMusicQueued, 60), over + 45);
}

// ho9's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho9EventWaits = {
    // the cameras
    {0, 0, 28, 0},
    {1, 0, 42, 0},
    {1, 1, 46, 0},
    {1, 2, 50, 0},
    {1, 3, 54, 0},
    {1, 4, 58, 0},
    // the fight: its start, the breaks between the stages, DORVA's remark
    {1, 8, 105, 30},
    {1, 12, 170, 60},
    {1, 14, 191, 30},
    {1, 14, 192, 0},
    {1, 17, 239, 60},
    // the end: DORVA, the three objects, the elevator
    {1, 21, 302, 0},
    {1, 21, 311, 0},
    {1, 21, 312, 0},
    {1, 21, 313, 0},
    {1, 21, 314, 600},
    {1, 21, 315, 0},
    {1, 21, 316, 0},
    {1, 21, 317, 0},
    {1, 22, 331, 0},
    // the music chain
    {2, 0, 416, 30},
    {2, 1, 430, 30},
    {2, 1, 432, 120},
    {2, 2, 453, 45}};

const UnitWaits ho9Waits = {
    ho9EventWaits,
    {},
    {{1, 8}, {2, 0}, {2, 1}, {2, 2}},
};

// The room played through with the music flag up and the level's objects turning up late: the
// cameras, the three stages, the end and the elevator to ho10. The camera blocks are monitors
// that end within their tick, so their lines show no wait.
TEST_F(Ho9, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho9).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho9", ho9Waits, [&] {
    Ticks(3);
    for (int32_t volume : {368, 369, 371, 370, 372}) {
      world().SetOccupants(ho9, volume, engine::OccupantPlayerOne);
      world().FireVolume(ho9, volume);
      Ticks(2);
      world().SetOccupants(ho9, volume, 0);
    }
    ASSERT_GT(WinFight(), 0);
    ASSERT_TRUE(RunUntilCalled(State(2167, 1)));
    world().SetOccupants(ho9, 374, engine::OccupantPlayerTwo);
    world().LoadUnit(ho10);
    ASSERT_TRUE(RunUntilCalled(toHo10));
    Ticks(5);
  });
}

TEST_F(Ho9, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  world().FireVolume(ho9, 373);
  TickWithMusicFlag();
  const Texts first = TraceNow();
  EXPECT_TRUE(Contains(first, "ho9_event00_block0_line 0"));
  EXPECT_TRUE(Contains(first, "ho9_event01_block8_line 0"));
  EXPECT_TRUE(Contains(first, "ho9_event02_block0_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ho9_event01_block8_line 105"));
  EXPECT_TRUE(Contains(TraceNow(), "ho9_event02_block0_line 416"));
  ExpectOnlyTheVersionMessage("ho9");
}

TEST(Ho9Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho9", 1993,
      {"registersound", "ani_money_register", "ani_money_low01_pickup", "beginenemywaves",
       "enemywavelight", "triggerleftwavelight", "triggerrightwavelight", "pushingcabinet1",
       "pushingcabinet2", "enemywavemedium", "triggerleftwavemedium", "triggerrightwavemedium",
       "banter", "vohandle", "enemywaveheavy", "triggerleftwaveheavy", "triggerrightwaveheavy",
       "elevator_canopen", "open_elevator", "warp_away", "turretson", "turret_near1",
       "hack_prompt_destroyed1", "turret_near2", "hack_prompt_destroyed2", "music_guard01",
       "mxpass1", "music_guard02", "mxpass2", "music_guard03", "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked", "play", "killwatcher"});
}

}  // namespace
