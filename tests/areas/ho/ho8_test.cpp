// ho8, the wave room, loaded from ho_scripts.so and played in the stand-in engine: the entry with
// its terrain groups and banter, the seven waves with their pauses, timed messages and terrain
// changes, the three letterbox interludes, the markers at the end and player one's step into
// ho9, and the music chain.
#include <algorithm>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho8 = engine::unit::ho8;
constexpr int32_t ho7 = engine::unit::ho7;
constexpr int32_t ho9 = engine::unit::ho9;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Message(int32_t id) { return "ShowTimedMessage(" + std::to_string(id) + ", 10)"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(50," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(50," + std::to_string(n) + "))"; }
std::string Voice(const std::string& line) {
  return "StartVoiceLine(\"vo\\dialog\\Banter\\" + line + "\", 1050)";
}
const Texts banter = {Voice("DORVA_L04_AMBIENT_004"), Voice("KETH_L04_AMBIENT_004"),
                      Voice("DORVA_L04_AMBIENT_005"), Voice("KETH_L04_AMBIENT_005")};
const std::string dorvaCheers = "DORVA_REACTION_ENCOURAGE_GEN_CONFIDENT01";
const std::string kethCheers = "KETH_REACTION_ENCOURAGE_GEN_CONFIDENT05";
const std::string letterboxOn = "SetLetterboxMode(0, 1)";
const std::string letterboxOff = "SetLetterboxMode(0, 0)";
// An interlude's end: the bars away and the reveal mode back to 0.
const Texts interludeEnds = {letterboxOff, "SetScreenLayerEnabled(11, 0)", "EndScriptedScene()",
                             "SetRevealMode(0)"};
const Texts musicOnArrival = {"SetMusicChannel(1, \"BG_HO7_01\", 0, 15)",
                              "SetMusicChannel(0, \"\", 15, 0)"};
const std::string themeQueued = "QueueMusicTrack(1280, \"MX_HO4_02\", 0)";
const Texts fightMusic = {"SetMusicChannel(0, \"MX_HO4_02\", 0, 5)",
                          "SetMusicChannel(1, \"\", 15, 0)"};
const std::string backgroundQueued = "QueueMusicTrack(3841, \"BG_HO7_01\", 0)";
const Texts lastMusic = {"SetMusicChannel(1, \"BG_HO7_01\", 0, 15)",
                         "SetMusicChannel(0, \"\", 120, 0)"};
const std::string backgroundForHo9 = "QueueMusicTrack(3840, \"BG_HO7_01\", 0)";

// The room with its camera markers, the two placements of wave 805, the three markers and the
// terrain groups; both players stand in it.
class Ho8World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho8", ho8));
    for (int32_t marker = 2123; marker <= 2138; ++marker) world().AddPlacement(ho8, marker);
    for (int32_t placement : {2114, 2115}) world().AddPlacement(ho8, placement);
    for (int32_t object : {2120, 2121, 2122}) world().AddObject(object);
    for (int32_t group : {30, 61, 62, 63, 64, 65, 66, 67, 68}) world().AddTerrainGroup(ho8, group);
    Place(ho8, ho8);
  }
  // Clears `wave` and plays until `next` starts: the tick it starts, or -1.
  int32_t ClearAndPlayUntil(int32_t wave, const std::string& next, int limit = 300) {
    world().ClearWave(wave);
    return PlayUntil(next, limit);
  }
  // Volume 365 fires and each wave is cleared as soon as it starts, until wave `last` has
  // started: the tick it starts, or -1.
  int32_t FightUntil(int32_t last) {
    world().FireVolume(ho8, 365);
    if (PlayUntil(Wave(801), 5) < 0) return -1;
    for (int32_t wave = 802; wave <= last; ++wave) {
      if (ClearAndPlayUntil(wave - 1, Wave(wave)) < 0) return -1;
    }
    return Now();
  }
};
using Ho8 = WorldTest<Ho8World>;

TEST_F(Ho8, TheFirstPlayerInHidesFourGroupsAndHearsTheBanterLineAfterLine) {
  Place(ho7, ho8);  // player two comes in first
  SetListening(false);
  Tick();
  EXPECT_EQ(Var("initializeunit"), 1);
  EXPECT_EQ(Var("location"), 1);
  EXPECT_EQ(Var("turretson"), 1);
  EXPECT_EQ(Count("RegisterPickup(7)"), 1);
  Ticks(4);
  EXPECT_TRUE(ContainsRun(All(), {Group(61, 1), Group(63, 1), Group(65, 1), Group(67, 1)}));
  for (std::size_t k = 0; k < banter.size(); ++k) {
    EXPECT_EQ(Count(banter[k]), 1) << k;
    if (k + 1 < banter.size()) {
      Ticks(5);
      EXPECT_EQ(Count(banter[k + 1]), 0) << "line " << k << " still plays";
      HearPlayingLines();
      Ticks(2);
    }
  }
  HearPlayingLines();
  Ticks(3);
  for (const std::string& line : banter) EXPECT_EQ(Count(line), 1) << line;
  Place(ho8, ho8);
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(7)"), 1) << "player one's arrival adds nothing";
  world().AddObject(2118);
  Ticks(2);
  EXPECT_EQ(Count("CollectPickup(7)"), 0);
  world().KillObject(2118);
  Ticks(2);
  EXPECT_EQ(Count("CollectPickup(7)"), 1);
}

// The room's camera volumes: a player standing in one gets its camera, from its position marker
// towards its target, on every tick, and the player's camera state becomes the volume's.
struct RoomCameraCase {
  const char* name;
  int32_t volume;
  int32_t pos, target;
  int32_t state;
};

class Ho8Cameras : public WorldCases<Ho8World, RoomCameraCase> {};

// The camera calls of the running tick, in order.
Texts CameraCallsOf(const Texts& calls) {
  Texts cameras;
  for (const std::string& call : calls) {
    for (const char* prefix : {"SelectPlayerView(", "SetCamera", "SelectCamera(", "ApplyCamera("}) {
      if (call.starts_with(prefix)) {
        cameras.push_back(call);
        break;
      }
    }
  }
  return cameras;
}

TEST_P(Ho8Cameras, APlayerInACameraVolumeGetsItsCameraOnEveryTick) {
  const RoomCameraCase& c = GetParam();
  Ticks(3);
  const int32_t playerOneState = Var("g_camerastate1");
  world().SetOccupants(ho8, c.volume, engine::OccupantPlayerTwo);
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_EQ(CameraCallsOf(Did()), CameraCalls(ho8, 2, c.pos, c.target, c.target, 23, 200, 0, 60))
        << "tick " << i;
  }
  EXPECT_EQ(Var("g_camerastate2"), c.state);
  EXPECT_EQ(Var("g_camerastate1"), playerOneState) << "player one's camera stays";
  world().SetOccupants(ho8, c.volume, 0);
  Tick();
  EXPECT_EQ(CameraCallsOf(Did()), Texts{}) << "out of the volume";
}

INSTANTIATE_TEST_SUITE_P(Ho8, Ho8Cameras,
                         testing::Values(RoomCameraCase{"Volume360", 360, 2123, 2124, 1},
                                         RoomCameraCase{"Volume361", 361, 2125, 2126, 2},
                                         RoomCameraCase{"Volume362", 362, 2127, 2128, 3},
                                         RoomCameraCase{"Volume363", 363, 2129, 2130, 4},
                                         RoomCameraCase{"Volume364", 364, 2131, 2132, 5}),
                         CaseName);

TEST_F(Ho8, SevenWavesComeOneAfterAnotherWithTheirPausesMessagesAndInterludes) {
  Ticks(2);
  world().FireVolume(ho8, 365);
  std::size_t mark = engine_.Mark();
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Message(100), Wave(801)}));
  EXPECT_EQ(Var("enemywave"), 1);
  Ticks(4);
  EXPECT_TRUE(
      ContainsRun(DidSince(mark), {Group(64, 1), Group(66, 1), Group(63, 0), Group(65, 0)}));
  mark = engine_.Mark();
  Ticks(20);
  EXPECT_FALSE(Contains(DidSince(mark), Wave(802))) << "wave 801 still fights";
  // 801 cleared: 30.0, then 802
  world().ClearWave(801);
  Tick();
  int32_t cleared = Now();
  EXPECT_EQ(Var("enemywave"), 2);
  EXPECT_EQ(PlayUntil(Wave(802), 100), cleared + 30);
  // 802 cleared: 75.0, then the message and 803
  world().ClearWave(802);
  Tick();
  cleared = Now();
  EXPECT_EQ(PlayUntil(Wave(803), 100), cleared + 75);
  EXPECT_TRUE(ContainsRun(Did(), {Message(102), Wave(803)}));
  // 803 cleared: 30.0, then 804, group 68 hidden and 67 shown
  world().ClearWave(803);
  Tick();
  cleared = Now();
  EXPECT_EQ(PlayUntil(Wave(804), 100), cleared + 30);
  EXPECT_TRUE(ContainsRun(Did(), {Wave(804), Group(68, 1), Group(67, 0)}));
  // 804 cleared: 30.0, the message, 60.0, then 805 with its two placements on the same tick,
  // before the first interlude
  world().ClearWave(804);
  Tick();
  cleared = Now();
  EXPECT_EQ(PlayUntil(Message(103), 100), cleared + 30);
  EXPECT_EQ(PlayUntil(Wave(805), 100), cleared + 90);
  EXPECT_TRUE(ContainsRun(Did(), {Wave(805), Spawn(2115), Spawn(2114), "SetRevealMode(1)"}));
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", letterboxOn}));
  const int32_t opened = Now();
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, engine::ModeLetterboxReveal);
  EXPECT_EQ(PlayUntil(letterboxOff, 200), opened + 120);
  EXPECT_TRUE(ContainsRun(Did(), interludeEnds));
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);
  // 805 cleared: 60.0, DORVA cheers, then the message and 806; group 62 hidden and 61 shown
  world().ClearWave(805);
  Tick();
  cleared = Now();
  EXPECT_EQ(PlayUntil(Voice(dorvaCheers), 100), cleared + 60);
  EXPECT_FALSE(Contains(Did(), Wave(806))) << "the wave waits for DORVA's line";
  ASSERT_GT(PlayUntil(Wave(806), 5), 0);
  EXPECT_TRUE(ContainsRun(Did(), {Message(104), Wave(806), Group(62, 1), Group(61, 0)}));
  // 806 cleared: 90.0 of pause with the message after 30.0, then 807, six terrain changes and
  // the second interlude
  world().ClearWave(806);
  Tick();
  cleared = Now();
  EXPECT_EQ(PlayUntil(Message(111), 100), cleared + 30);
  EXPECT_EQ(PlayUntil(Wave(807), 100), cleared + 90);
  EXPECT_TRUE(ContainsRun(Did(), {Group(61, 1), Group(63, 1), Group(67, 1), Group(62, 0),
                                  Group(64, 0), Group(68, 0), "SetRevealMode(1)"}));
  EXPECT_TRUE(Contains(Did(), letterboxOn)) << "all six groups were there";
  const int32_t second = Now();
  EXPECT_EQ(PlayUntil(letterboxOff, 200), second + 120);
  EXPECT_TRUE(ContainsRun(Did(), interludeEnds));
  EXPECT_EQ(PlayUntil(Group(65, 1), 100), second + 120 + 60);
  EXPECT_TRUE(ContainsRun(Did(), {Group(65, 1), Group(66, 0)}));
  // 807 cleared: 10.0, KETH cheers, the message, 60.0, the last interlude, group 30 hidden and
  // the three markers to state 0
  world().ClearWave(807);
  Tick();
  cleared = Now();
  EXPECT_EQ(Var("enemywave"), 99);
  EXPECT_EQ(PlayUntil(Voice(kethCheers), 100), cleared + 10);
  ASSERT_GT(PlayUntil(Message(120), 5), 0);
  const int32_t message = Now();
  EXPECT_EQ(PlayUntil("SetRevealMode(1)", 100), message + 60);
  EXPECT_TRUE(Contains(Did(), letterboxOn));
  const int32_t third = Now();
  EXPECT_EQ(PlayUntil(letterboxOff, 200), third + 120);
  EXPECT_TRUE(ContainsRun(Did(), interludeEnds));
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetRevealMode(0)", Group(30, 1), State(2120, 0), State(2121, 0), State(2122, 0)}));
  EXPECT_EQ(Var("call_arrow"), 1);
  EXPECT_EQ(Var("arrow_on"), 1);
  const Texts all = All();
  const auto times = [&all](const std::string& call) {
    return std::count(all.begin(), all.end(), call);
  };
  for (int32_t wave = 801; wave <= 807; ++wave) EXPECT_EQ(times(Wave(wave)), 1) << wave;
  for (int32_t id : {100, 102, 103, 104, 111, 120}) EXPECT_EQ(times(Message(id)), 1) << id;
  EXPECT_EQ(times(letterboxOn), 3);
  EXPECT_EQ(times(letterboxOff), 3);
}

// Each of the three interludes shows the room from a camera pair of its own: wave 805's from
// marker 2133 on 2134, wave 807's from 2135 on 2136, the fight's end from 2137 on 2138.
TEST_F(Ho8, EachInterludeShowsTheRoomFromItsOwnCameraMarkers) {
  Ticks(2);
  ASSERT_GT(FightUntil(807), 0);
  world().ClearWave(807);
  ASSERT_GT(PlayUntil(Group(30, 1), 400), 0);
  const Texts all = All();
  const auto marker = [](const char* call, int32_t n) {
    return std::string(call) + "(placement(50," + std::to_string(n) + "), 50, 0)";
  };
  std::vector<std::pair<std::string, std::string>> shown;
  for (auto on = std::find(all.begin(), all.end(), letterboxOn); on != all.end();
       on = std::find(on + 1, all.end(), letterboxOn)) {
    const auto position = std::find_if(on, all.end(), [](const std::string& call) {
      return call.starts_with("SetCameraPosition(");
    });
    ASSERT_NE(position, all.end());
    ASSERT_NE(position + 1, all.end());
    shown.emplace_back(*position, *(position + 1));
  }
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                       {marker("SetCameraPosition", 2133), marker("SetCameraTarget", 2134)},
                       {marker("SetCameraPosition", 2135), marker("SetCameraTarget", 2136)},
                       {marker("SetCameraPosition", 2137), marker("SetCameraTarget", 2138)}}));
}

// Player one steps into ho9 before or after the markers were set to state 0.
struct StepIntoHo9 {
  const char* name;
  bool beforeTheMarkers;
};
using Ho8Exit = WorldCases<Ho8World, StepIntoHo9>;

TEST_P(Ho8Exit, PlayerOneInHo9SetsTwoMarkersBackOnceTheyWereShown) {
  Var("enemywave") = 7;  // the fight at its last wave
  if (GetParam().beforeTheMarkers) {
    Place(ho9, ho8);
    Ticks(3);
    EXPECT_EQ(Count(State(2120, 1)), 0) << "the markers are not shown yet";
  }
  world().ClearWave(807);
  ASSERT_GT(PlayUntil(State(2122, 0), 400), 0);
  if (!GetParam().beforeTheMarkers) {
    Place(ho8, ho9);
    Ticks(5);
    EXPECT_EQ(Count(State(2120, 1)), 0) << "player two in ho9 changes nothing";
    Place(ho9, ho9);
    ASSERT_GT(PlayUntil(State(2120, 1), 5), 0);
  }
  // player one already in ho9: on the tick the markers are shown
  EXPECT_TRUE(ContainsRun(Did(), {State(2120, 1), State(2121, 1), State(2121, 1)}));
  EXPECT_EQ(Var("arrow_on"), 0);
  EXPECT_EQ(Var("fired_once"), 1);
  Ticks(20);
  EXPECT_EQ(Count(State(2120, 0)), 1) << "the markers are not shown again";
  EXPECT_EQ(Count(State(2120, 1)), 1);
  EXPECT_EQ(Count(State(2121, 1)), 2);
  EXPECT_EQ(Count(State(2122, 1)), 0) << "object 2122 keeps state 0";
}

INSTANTIATE_TEST_SUITE_P(Ho8, Ho8Exit,
                         testing::Values(StepIntoHo9{"BeforeTheMarkers", true},
                                         StepIntoHo9{"AfterTheMarkers", false}),
                         CaseName);

TEST_F(Ho8, AWaveNeverClearedHaltsTheChainAndTheMarkersStayAsTheyAre) {
  ASSERT_GT(FightUntil(803), 0);
  world().ClearWave(802);  // an earlier wave cleared again changes nothing
  Ticks(150);
  EXPECT_EQ(Var("enemywave"), 3);
  EXPECT_EQ(Count(Wave(804)), 0);
  EXPECT_EQ(Count(State(2120, 0)), 0);
}

TEST_F(Ho8, AMissingTerrainGroupStopsItsBlockButTheWavesGoOn) {
  world().Unit(ho8)->groups.erase(64);  // the first wave's block waits for it for good
  ASSERT_GT(FightUntil(802), 0);
  EXPECT_EQ(Count(Group(66, 1)), 0) << "the groups after it wait behind it";
  ASSERT_GT(ClearAndPlayUntil(802, Wave(803)), 0);
}

TEST_F(Ho8, MusicChainStepsOnceEachAndTheLastStepComesLongAfterTheFight) {
  Place(ho7, ho7);  // the music does not wait for the players
  TickWithMusicFlag();
  const int32_t arrived = Now();
  EXPECT_EQ(Did(), musicOnArrival);
  EXPECT_EQ(PlayUntil(themeQueued, 40), arrived + 30);
  EXPECT_EQ(Var("mxpass1"), 1);
  world().FireVolume(ho8, 365);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(ContainsRun(Did(), fightMusic));
  EXPECT_EQ(PlayUntil(backgroundQueued, 40), fired + 30);
  Var("enemywave") = 99;  // the fight over
  Tick();
  const int32_t over = Now();
  EXPECT_EQ(PlayUntil(lastMusic[0], 200), over + 120);
  EXPECT_TRUE(ContainsRun(Did(), lastMusic));
  EXPECT_EQ(PlayUntil(backgroundForHo9, 200), over + 240);
  for (int i = 0; i < 100; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({musicOnArrival,
                                         {themeQueued},
                                         fightMusic,
                                         {backgroundQueued},
                                         lastMusic,
                                         {backgroundForHo9}}));
}

TEST_F(Ho8, TheFightsMusicWaitsForTheFirstPass) {
  world().FireVolume(ho8, 365);
  Ticks(5);
  EXPECT_EQ(Count(fightMusic[0]), 0) << "no music flag yet";
  TickWithMusicFlag();
  ASSERT_GT(PlayUntil(themeQueued, 40), 0);
  EXPECT_TRUE(ContainsRun(Did(), fightMusic)) << "the volume has fired already";
}

// ho8's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho8EventWaits = {
    // the entry: groups and banter
    {0, 0, 27, 0},
    {0, 1, 48, 0},
    {0, 1, 49, 0},
    {0, 1, 50, 0},
    {0, 1, 51, 0},
    {0, 1, 54, 0},
    {0, 1, 55, 0},
    {0, 1, 56, 0},
    {0, 1, 57, 0},
    // the pickups and cameras
    {1, 2, 95, 0, "shieldpickupcheck ends in its tick"},
    {1, 3, 102, 0},
    {1, 4, 110, 0},
    {1, 5, 114, 0},
    {1, 6, 118, 0},
    {1, 7, 122, 0},
    {1, 8, 126, 0},
    // the waves
    {1, 9, 153, 0},
    {1, 9, 154, 0},
    {1, 9, 155, 0},
    {1, 9, 156, 0},
    {1, 10, 165, 30},
    {1, 11, 177, 75},
    {1, 12, 189, 30},
    {1, 12, 193, 0},
    {1, 12, 194, 0},
    {1, 13, 203, 30},
    {1, 13, 206, 60},
    {1, 13, 214, 0, "sync_lagging_player ends in its tick"},
    {1, 13, 215, 0},
    {1, 13, 217, 120},
    {1, 13, 219, 0},
    {1, 14, 231, 60},
    {1, 14, 232, 0},
    {1, 14, 237, 0},
    {1, 14, 238, 0},
    {1, 15, 248, 30},
    {1, 15, 251, 60},
    {1, 15, 255, 0},
    {1, 15, 256, 0},
    {1, 15, 257, 0},
    {1, 15, 258, 0},
    {1, 15, 259, 0},
    {1, 15, 260, 0},
    {1, 15, 264, 0},
    {1, 15, 266, 120},
    {1, 15, 268, 0},
    {1, 15, 271, 60},
    {1, 15, 272, 0},
    {1, 15, 273, 0},
    {1, 16, 283, 10},
    {1, 16, 285, 0},
    {1, 16, 288, 60},
    {1, 16, 292, 0},
    {1, 16, 293, 120},
    {1, 16, 295, 0},
    {1, 16, 298, 0},
    // the end
    {1, 17, 310, 0},
    {1, 17, 311, 0},
    {1, 17, 312, 0},
    {1, 18, 326, 0},
    {1, 18, 327, 0},
    // the music chain
    {2, 0, 369, 30},
    {2, 1, 383, 30},
    {2, 2, 395, 120},
    {2, 2, 398, 120}};

const UnitWaits ho8Waits = {
    ho8EventWaits,
    {},
    {{0, 1},
     {1, 9},
     {1, 10},
     {1, 11},
     {1, 12},
     {1, 13},
     {1, 14},
     {1, 15},
     {1, 16},
     {1, 17},
     {1, 18},
     {2, 0},
     {2, 1},
     {2, 2}},
};

// The room played through with the music flag up and the level's objects and groups turning up
// late: the entry, the cameras, the seven waves, the end and player one's step into ho9.
TEST_F(Ho8, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho8).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho8", ho8Waits, [&] {
    Ticks(12);
    for (int32_t volume : {360, 361, 362, 363, 364}) {
      world().SetOccupants(ho8, volume, engine::OccupantPlayerOne);
      world().FireVolume(ho8, volume);
      Ticks(2);
      world().SetOccupants(ho8, volume, 0);
    }
    ASSERT_GT(FightUntil(807), 0);
    world().ClearWave(807);
    ASSERT_TRUE(RunUntilCalled(State(2122, 0)));
    Place(ho9, ho9);
    ASSERT_TRUE(RunUntilCalled(backgroundForHo9));
    Ticks(5);
  });
}

TEST_F(Ho8, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  world().FireVolume(ho8, 365);
  TickWithMusicFlag();
  const Texts first = TraceNow();
  EXPECT_TRUE(Contains(first, "ho8_event00_block0_line 0"));
  EXPECT_TRUE(Contains(first, "ho8_event00_block1_line 0"));
  EXPECT_TRUE(Contains(first, "ho8_event01_block9_line 0"));
  EXPECT_TRUE(Contains(first, "ho8_event02_block0_line 0"));
  for (const std::string& line : first) {
    EXPECT_EQ(line.find("ho8_event01_block0_"), std::string::npos) << line;
    EXPECT_EQ(line.find("ho8_event01_block1_"), std::string::npos) << line;
    EXPECT_EQ(line.find("ho8_event01_block19_"), std::string::npos) << line;
  }
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ho8_event02_block0_line 369"));
  ExpectOnlyTheVersionMessage("ho8");
}

TEST(Ho8Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(HO_SCRIPTS, "ho8", 1961,
                             {"initializeunit",
                              "location",
                              "vohandle",
                              "ani_money_register",
                              "ani_money_low01_pickup",
                              "powerup",
                              "enemywave",
                              "call_arrow",
                              "arrow_on",
                              "fired_once",
                              "turretson",
                              "turret_near1",
                              "hack_prompt_destroyed1",
                              "music_guard01",
                              "mxpass1",
                              "music_guard02",
                              "mxpass2",
                              "music_guard03",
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
                              "play",
                              "killwatcher"});
}

}  // namespace
