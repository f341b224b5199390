// zo17, the zoo stretch before zo18, loaded from zo_scripts.so and played in the stand-in engine:
// the arrival with the alley-oop prompt, the vent's cameras and the partner's rejoin, the first
// fight and the door it opens, the wave volumes that start their waves over and over, the zoo
// worker's talk once the last waves are cleared and the fist bump on to zo18, the money, the music
// and the statements that wait for their level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo17 = engine::unit::zo17;
constexpr int32_t zo18 = engine::unit::zo18;

constexpr int32_t prompt = 1696;  // the alley-oop prompt
constexpr int32_t worker = 1697;  // the zoo worker
constexpr int32_t door = 1701;
constexpr int32_t lastWaves[] = {1711, 1713, 1709, 1708, 1707};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Hidden(int32_t group) {
  return "SetTerrainGroupHidden(group(40," + std::to_string(group) + "), 1)";
}
const std::string workerSpawned = "SpawnPlacement(placement(40,1697))";
const std::string workerWalks =
    "SendMessage(object(1697), MsgMoveOrder, {placement(40,1681), 0, 2, 5})";
const Texts ventSound = {"RampSoundGroup(39, 100, 30)", "RampSoundGroup(66, 100, 30)",
                         "RampSoundGroup(6, 100, 30)"};
const Texts firstFight = {"CreateSound(1543, 1040)",
                          "CreateSound(1544, 1040)",
                          "FadeTerrainGroup(group(40,82), 150, 30)",
                          Wave(1701),
                          Wave(1702),
                          Wave(1703)};

Texts EntryCamera(int view) { return CameraCalls(zo17, view, 1702, 1705, 1703, 25, 200, 1, 0); }
Texts VentCamera(int view) { return CameraCalls(zo17, view, 1710, 1713, 1711, 25, 600, 1, 0); }
Texts Volume290Camera(int view) {
  return CameraCalls(zo17, view, 1706, 1715, 1707, 25, 200, 0, 60);
}
// A line of the talk as it starts: subtitle and line prepared.
Texts LineStarts(int32_t text, const std::string& who, int handle) {
  return {"ShowText(" + std::to_string(text) + ")",
          "StartVoiceLine(\"vo\\dialog\\zo\\" + who + "\", 1040)",
          "PlayVoiceLine(" + std::to_string(handle) + ")"};
}

// zo17 as the players walk in from zo16: both in the unit, its markers placed, the zoo worker
// placed but not yet there, the alley-oop's scene marker and prompt, the money, the door, its
// terrain groups and its trigger volumes.
class Zo17World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo17", zo17));
    sim::World& w = world();
    for (int32_t marker :
         {1681, 1702, 1703, 1705, 1706, 1707, 1708, 1709, 1710, 1711, 1713, 1715, 1716, 1717})
      w.AddPlacement(zo17, marker);
    w.AddPlacement(zo17, worker);
    for (int32_t object : {1694, 1695, prompt, 1700, door}) w.AddObject(object);
    for (int32_t group : {31, 32, 35, 40, 81, 82}) {
      if (group != 82 || !withhold82_) w.AddTerrainGroup(zo17, group);
    }
    for (int32_t volume : {289, 290, 293, 294, 295, 296}) w.AddVolume(zo17, volume);
    Place(zo17, zo17);
  }
  void Fire(int32_t volume) { world().FireVolume(zo17, volume); }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  void ClearLastWaves() {
    for (int32_t wave : lastWaves) world().ClearWave(wave);
  }
  // The last three volumes walked through and their waves run for a while.
  void LastFightsStarted() {
    for (int32_t volume : {294, 295, 296}) Fire(volume);
    Ticks(60);
  }

  bool withhold82_ = false;  // terrain group 82 not there yet
};
using Zo17 = WorldTest<Zo17World>;

class Zo17Group82Late : public Zo17World, public testing::Test {
 protected:
  void SetUp() override {
    withhold82_ = true;
    ASSERT_NO_FATAL_FAILURE(OpenWorld());
  }
};

TEST_F(Zo17, ArrivalHidesThreeGroupsRegistersTheMoneyAndShowsTheAlleyOopPrompt) {
  Tick();
  const Texts did = Did();
  EXPECT_EQ(FirstMissing(did, Joined({EntryCamera(1),
                                      EntryCamera(2),
                                      {Hidden(31), Hidden(32), Hidden(35), "RegisterPickup(10)",
                                       State(prompt, 3)}})),
            "");
  EXPECT_EQ(Var("zo17cameraintro"), 1);
  EXPECT_EQ(Var("alleyguard1"), 1);
  EXPECT_EQ(Var("showicon1"), 1);
  Ticks(20);
  EXPECT_EQ(Count(Hidden(31)), 1) << "once only";
  EXPECT_EQ(Count(State(prompt, 3)), 1);
  world().KillObject(1700);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(10)"});
  Tick();
  EXPECT_EQ(Count("CollectPickup(10)"), 1);
}

// Either player alone brings the entry; the money is registered only for player one.
struct Arrival {
  const char* name;
  int32_t one, two;
  bool registered;
};
class Zo17Arrival : public WorldCases<Zo17World, Arrival> {};

TEST_P(Zo17Arrival, EitherPlayerAloneHidesTheGroupsButOnlyPlayerOneRegistersTheMoney) {
  const Arrival& a = GetParam();
  Place(a.one, a.two);
  Ticks(3);
  EXPECT_EQ(Count(Hidden(35)), 1);
  EXPECT_EQ(Var("zo17cameraintro"), 1);
  EXPECT_EQ(Count("RegisterPickup(10)"), a.registered ? 1 : 0);
  EXPECT_EQ(Count(State(prompt, 3)), 0) << "the prompt waits for both players";
}

INSTANTIATE_TEST_SUITE_P(Zo17, Zo17Arrival,
                         testing::Values(Arrival{"PlayerOne", zo17, 0, true},
                                         Arrival{"PlayerTwo", 0, zo17, false}),
                         CaseName);

TEST_F(Zo17, TheFirstFightOpensTheDoorFor600AndItsClosingSoundIsNeverPlayed) {
  Ticks(5);
  Fire(293);
  Tick();
  EXPECT_EQ(Did(), firstFight);
  EXPECT_EQ(Var("enemywave01start"), 1);
  Ticks(10);
  EXPECT_EQ(Count(Wave(1701)), 1);
  Clear({1701, 1702});
  Ticks(10);
  EXPECT_EQ(Calls(State(door, 0)), Texts{}) << "wave 1703 still runs";
  Clear({1703});
  Tick();
  const int32_t opened = Now();
  EXPECT_EQ(Did(), (Texts{Hidden(40), State(door, 0)}));
  EXPECT_EQ(PlayUntil(State(door, 1)), opened + 600);
  Ticks(20);
  EXPECT_EQ(Count(State(door, 0)), 1) << "once only";
  EXPECT_EQ(Calls("PlaySound("), Texts{});
}

TEST_F(Zo17Group82Late, TheDoorSoundsAreMadeAgainOnEveryTickUntilTheGroupComes) {
  Ticks(2);
  Fire(293);
  TraceOn();
  Ticks(3);
  EXPECT_EQ(Calls("CreateSound(1543"), Texts(3, "CreateSound(1543, 1040)"));
  EXPECT_TRUE(Contains(TraceNow(), "zo17_event01_block2_line 0"));
  EXPECT_EQ(Calls("StartWave("), Texts{});
  world().AddTerrainGroup(zo17, 82);
  Tick();
  EXPECT_EQ(Did(), firstFight);
  EXPECT_EQ(Var("sfx_doorclose"), 7) << "the handles of the last pair";
  EXPECT_EQ(Var("sfx_dooropen"), 8);
  Ticks(3);
  EXPECT_EQ(Calls("CreateSound(").size(), 8u);
}

TEST_F(Zo17, TheWaveVolumesStartTheirWavesOverAndOverWhileTheyCountAsFired) {
  Tick();
  world().SetOccupants(zo17, 290, engine::OccupantPlayerOne);
  Fire(290);
  Tick();
  EXPECT_EQ(Did(), Joined({Volume290Camera(1),
                           {"FadeTerrainGroup(group(40,81), 150, 15)", Wave(1704), Wave(1706)}}));
  world().SetOccupants(zo17, 290, 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{"FadeTerrainGroup(group(40,81), 150, 15)", Wave(1704), Wave(1706)}));
  Fire(294);
  Fire(295);
  Fire(296);
  const int32_t fired = Now();
  const std::map<int32_t, Texts> did = PlayTo(Now() + 60);
  std::map<int32_t, Texts> starts;  // the waves 1707 to 1713, by ticks after the volumes fired
  for (const auto& [tick, calls] : did) {
    for (const std::string& call : calls) {
      if (call.starts_with("StartWave(17") && call != Wave(1704) && call != Wave(1706))
        starts[tick - fired].push_back(call);
    }
  }
  const std::map<int32_t, Texts> expected = {
      {1, {Wave(1707), Wave(1708), Wave(1710)}},
      {2, {Wave(1711)}},   // 1.0 after 1710
      {12, {Wave(1712)}},  // 10.0 later
      {21, {Wave(1709)}},  // 20.0 after 1708
      {22, {Wave(1707)}},  // 1707 again once its 20.0 are over
      {42, {Wave(1713)}},  // 30.0 after 1712
      {43, {Wave(1707)}},
      {52, {Wave(1708)}},  // 30.0 after 1709
      {53, {Wave(1710)}},  // 10.0 after 1713
      {54, {Wave(1711)}},
  };
  EXPECT_EQ(starts, expected);
}

TEST_F(Zo17, APlayerInTheVentGetsItsCameraAndSoundOnEveryTickAndThePartnerRejoinsOnce) {
  Tick();
  world().SetOccupants(zo17, 289, engine::OccupantPlayerOne);
  Tick();
  EXPECT_EQ(Did(), Joined({ventSound, VentCamera(1)}));
  Tick();
  EXPECT_EQ(Did(), Joined({ventSound, VentCamera(1)})) << "again while he stays";
  world().SetOccupants(zo17, 289, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_EQ(Did(), Joined({ventSound, VentCamera(2)}));
  world().SetOccupants(zo17, 289, 0);
  Fire(289);
  Ticks(3);
  EXPECT_EQ(Count("SetPartnerJoined(1)"), 0) << "nobody went in by the boost";
  EXPECT_EQ(Var("player_hasentered_vent"), 0);

  world().Object(prompt)->attributes[engine::AttrUseState] = 1;
  Tick();
  EXPECT_EQ(Var("enable_alleyoop"), 1);
  EXPECT_EQ(Var("player_hasentered_vent"), 1);
  EXPECT_EQ(Var("current_camera"), 4);
  EXPECT_TRUE(ContainsRun(
      Did(), Joined({ventSound, {"SendMessage(player2, MsgSetAiMode, 0)", "SetPartnerJoined(1)"}})))
      << "out of the vent the partner joins again";
  Ticks(100);
  EXPECT_EQ(Count("SetPartnerJoined(1)"), 1);
  EXPECT_EQ(Var("player_hasexited_vent"), 1);
}

// The zoo worker and the talk wait for every one of the last waves; 1710 and 1712 do not count.
struct LastWave {
  const char* name;
  int32_t notCleared;
};
class Zo17LastWaves : public WorldCases<Zo17World, LastWave> {};

TEST_P(Zo17LastWaves, TheTalkNeverStartsWhileOneOfTheLastWavesIsNotCleared) {
  LastFightsStarted();
  for (int32_t wave : lastWaves) {
    if (wave != GetParam().notCleared) world().ClearWave(wave);
  }
  Ticks(200);
  EXPECT_EQ(Count(workerSpawned), 0);
  EXPECT_EQ(Var("triggermusicend"), 0);
  world().ClearWave(GetParam().notCleared);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {workerSpawned, workerWalks}));
  EXPECT_EQ(Var("triggermusicend"), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo17, Zo17LastWaves,
                         testing::Values(LastWave{"Wave1711", 1711}, LastWave{"Wave1713", 1713},
                                         LastWave{"Wave1709", 1709}, LastWave{"Wave1708", 1708},
                                         LastWave{"Wave1707", 1707}),
                         CaseName);

TEST_F(Zo17, TheLastWavesClearedTheZooWorkerWalksUpTalksWithDorvaAndTheFistBumpGoesToZo18) {
  Fire(293);
  Ticks(2);
  LastFightsStarted();
  ClearLastWaves();
  Tick();
  const int32_t cleared = Now();
  EXPECT_TRUE(ContainsRun(Did(), {workerSpawned, workerWalks}));
  ASSERT_TRUE(RunUntilCalled("PlayVoiceLine(5)"));
  EXPECT_EQ(FirstTickOf("OpenScreen(\"zo\")"), cleared + 60) << "60.0 after the worker walks";
  const Texts talk = Joined({{"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                              "OpenScreen(\"zo\")", workerSpawned, workerWalks},
                             LineStarts(317010, "ZOO_WORKER_L03_OBJ_013", 1),
                             LineStarts(317020, "ZOO_WORKER_L03_OBJ_014", 2),
                             LineStarts(317030, "DORVA_L03_OBJ_013", 3),
                             LineStarts(317060, "DORVA_L03_OBJ_014", 4),
                             {"PlaySound(2, 0)"},
                             LineStarts(317070, "ZOO_WORKER_L03_OBJ_015", 5)});
  EXPECT_EQ(FirstMissing(All(), talk), "");
  EXPECT_EQ(FirstTickOf(workerSpawned, cleared), cleared + 75) << "15.0 after the screen opens";
  EXPECT_EQ(FirstTickOf("PlaySound(2, 0)"), FirstTickOf("ShowText(317070)"))
      << "the door opens as the last line starts";
  ASSERT_TRUE(RunUntilCalled("BeginUnitTransition(0)"));
  const int32_t bump = Now();
  EXPECT_EQ(FirstTickOf("FadeScreenLayer(11, 0, 30)") + 5, bump) << "5.0 after the bars go";
  world().AddUnit(zo18);
  ASSERT_TRUE(RunUntilCalled("GoToUnit(\"zo18\")"));
  EXPECT_EQ(Count(workerSpawned), 2);
  EXPECT_EQ(Var("zo17dialogtest"), 1);
}

// The music: zo5's theme on arrival with zo16's background queued, then the background with
// zo18's queued once the theme has played out or the last waves are cleared, 150.0 after the
// first cue at the earliest; held on long after, each step once.
struct Music {
  const char* name;
  bool themePlaysOut, lastWavesCleared;
  Texts calls;
};
const Texts musicOnArrival = {"SetMusicChannel(1, \"MX_ZO5_01\", 0, 5)",
                              "SetMusicChannel(0, \"\", 15, 0)",
                              "QueueMusicTrack(3840, \"BG_ZO16_01\", 0)"};
const Texts musicAtTheEnd = {"SetMusicChannel(0, \"BG_ZO16_01\", 0, 15)",
                             "SetMusicChannel(1, \"\", 60, 0)",
                             "QueueMusicTrack(3841, \"BG_ZO18_01\", 0)"};
class Zo17Music : public WorldCases<Zo17World, Music> {};

TEST_P(Zo17Music, EachStepPlaysOnceAndTheSecondWaitsForTheThemeOrTheLastWaves) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  if (m.themePlaysOut) world().StopMusic(engine::Channel1);
  if (m.lastWavesCleared) ClearLastWaves();
  Ticks(140);
  EXPECT_EQ(MusicCalls(engine_), musicOnArrival) << "not before 150.0";
  Ticks(1000);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), m.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Zo17, Zo17Music,
    testing::Values(Music{"ThemePlaysOut", true, false, Joined({musicOnArrival, musicAtTheEnd})},
                    Music{"LastWavesCleared", false, true, Joined({musicOnArrival, musicAtTheEnd})},
                    Music{"ThemePlaysOnAndWavesRun", false, false, musicOnArrival}),
    CaseName);

// zo17's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo17EventWaits = {
    // entry camera; the arrival
    {0, 0, 28, 0},
    {0, 1, 44, 0},
    {0, 1, 45, 0},
    {0, 1, 46, 0},
    // the door
    {1, 3, 113, 0},
    {1, 3, 114, 0},
    {1, 3, 115, 600},
    {1, 3, 116, 0},
    // volume 290's camera, the wave volumes, the power-up
    {2, 0, 125, 0},
    {2, 2, 163, 20},
    {2, 3, 173, 20},
    {2, 3, 175, 30},
    {2, 4, 185, 1},
    {2, 4, 187, 10},
    {2, 4, 189, 30},
    {2, 4, 191, 10},
    {2, 6, 241, 0},
    // the vent; the rejoin; the talk
    {3, 0, 272, 0},
    {3, 1, 282, 0},
    {3, 2, 297, 0},
    {3, 3, 315, 0},
    {3, 3, 316, 60},
    {3, 3, 324, 0},
    {3, 3, 327, 15},
    {3, 3, 329, 0},
    {3, 3, 331, 0},
    {3, 3, 332, 0},
    {3, 3, 333, 0},
    {3, 3, 334, 0},
    {3, 3, 336, 0},
    {3, 3, 337, 0},
    {3, 3, 340, 5},
    // the music
    {4, 0, 370, 30},
    {4, 0, 372, 120},
    {4, 1, 390, 60}};

const UnitWaits zo17Waits = {
    zo17EventWaits,
    {},
    // the entry, the door, the rejoin, the zoo worker's dialogue, the music (the first fight's
    // block starts over on every tick while group 82 is missing)
    {{0, 1}, {1, 3}, {3, 2}, {3, 3}, {4, 0}, {4, 1}},
};

// The whole stretch: the arrival, the boost and the vent, the first fight and the door, the wave
// volumes, the last waves cleared, the talk and the fist bump.
TEST_F(Zo17, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo17).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.objects = {1694}});
  ExpectRoad("zo17", zo17Waits, [&] {
    Ticks(3);
    engine_.Unit(zo17).stateFlags = 0;
    world().Object(prompt)->attributes[engine::AttrUseState] = 1;
    world().SetOccupants(zo17, 289, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    Fire(289);
    Ticks(3);
    world().SetOccupants(zo17, 289, 0);
    Fire(293);
    Ticks(3);
    Clear({1701, 1702, 1703});
    Ticks(700);
    world().SetOccupants(zo17, 290, engine::OccupantPlayerOne);
    Fire(290);
    LastFightsStarted();
    Ticks(100);
    ClearLastWaves();
    ASSERT_TRUE(RunUntilCalled("BeginUnitTransition(0)"));
    Ticks(10);
  });
}

TEST_F(Zo17, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo17");
}

TEST(Zo17Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(ZO_SCRIPTS, "zo17", 1518,
                             {"zo17cameraintro",
                              "alleyguard1",
                              "showicon1",
                              "ani_money_register",
                              "ani_money_low01_pickup",
                              "enemywave01start",
                              "sfx_doorclose",
                              "sfx_dooropen",
                              "exitfirstareaready",
                              "enable_alleyoop",
                              "player_hasentered_vent",
                              "current_camera",
                              "powerup",
                              "player_hasexited_vent",
                              "zo17dialogtest",
                              "vohandle",
                              "triggermusicend",
                              "music_guard01",
                              "musicpass1",
                              "music_guard02",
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
                              "looktimer",
                              "rottimer",
                              "play",
                              "killwatcher"});
}

}  // namespace
