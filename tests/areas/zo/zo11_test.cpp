// zo11, the zoo path between the trams, loaded from zo_scripts.so and played in the stand-in
// engine: the arrival, the announcer and the two later dialogue moments, the first fight's chain
// of waves and what its end brings in, the melee groups, the clean-up, wave 13, the final fight
// with its reinforcements, the cameras of both fights, the level wipe to zo12 and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo11 = engine::unit::zo11;
constexpr int32_t zo10 = engine::unit::zo10;

constexpr int32_t pathObject = 1376;
constexpr std::initializer_list<int32_t> afterFight = {1349, 1348, 1347, 1346};

std::string Spawn(int32_t n) { return "SpawnPlacement(placement(34," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Removed(int32_t n) { return "RemoveObject(object(" + std::to_string(n) + "), 1)"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(34," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// The music group and group 6 ramped to `percent` over 30.
Texts Ramp(int percent) {
  const std::string p = std::to_string(percent);
  return {"RampSoundGroup(9, " + p + ", 30)", "RampSoundGroup(6, " + p + ", 30)"};
}
// A remark under the dialogue screen: its text, the line, and the text cleared once it is over.
Texts Remark(int32_t text, const std::string& path) {
  return {"OpenScreen(\"zo\")", "ShowText(" + std::to_string(text) + ")",
          "StartVoiceLine(\"" + path + "\", 1034)", "ShowText(0)"};
}
const Texts announcer = Remark(311010, R"(vo\dialog\zo\ZOO_ANN_L03_STORY_003)");
const Texts hardun = Remark(311050, R"(vo\dialog\zo\HARDUN_L03_OBJ_004)");
const Texts dorva = Remark(311060, R"(vo\dialog\zo\DORVA_L03_STORY_021)");

// The cameras of the path: each player's on entry and once a fight is won, and those of the two
// fights.
Texts PathCamera(int view) { return CameraCalls(zo11, view, 1384, 1385, 1385, 22, 1, 0, 60); }
Texts FirstFightCamera(int view) { return CameraCalls(zo11, view, 1386, 1387, 1387, 22, 1, 0, 60); }
Texts FinalFightCamera(int view) { return CameraCalls(zo11, view, 1388, 1389, 1389, 22, 1, 0, 60); }
const std::string toZo12 = "GoToUnit(\"zo12\")";

// The music chain's three steps: on arrival, at the first fight, and at its close.
const Texts arrivalMusic = {"SetMusicChannel(1, \"BG_ZO10_01\", 0, 5)",
                            "SetMusicChannel(0, \"\", 15, 0)",
                            "QueueMusicTrack(1280, \"MX_ZO10_01\", 0)"};
const Texts fightMusic = {"SetMusicChannel(0, \"MX_ZO10_01\", 0, 5)",
                          "SetMusicChannel(1, \"\", 15, 0)",
                          "QueueMusicTrack(1281, \"BG_ZO10_01\", 0)"};
const Texts closingMusic = {"SetMusicChannel(1, \"BG_ZO10_01\", 0, 5)",
                            "SetMusicChannel(0, \"\", 15, 0)",
                            "QueueMusicTrack(1280, \"BG_ZO12_01\", 0)"};

// Single play, both players on the path, its markers, placements, object 1376 and terrain
// groups there.
class Zo11World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo11", zo11));
    sim::World& w = world();
    for (int32_t n = 1384; n <= 1389; ++n) w.AddPlacement(zo11, n);
    for (int32_t n : afterFight) w.AddPlacement(zo11, n);
    for (int32_t n = 1366; n <= 1374; ++n) w.AddPlacement(zo11, n);
    w.AddObject(pathObject);
    for (int32_t group : {10, 11, 14, 15, 77, 78}) w.AddTerrainGroup(zo11, group);
    Place(zo11, zo11);
  }
  // The players walk into the volume: the tick on which the unit first sees it fired.
  int32_t Fire(int32_t volume) {
    world().FireVolume(zo11, volume);
    Tick();
    return Now();
  }
  void StandIn(int32_t volume) {
    world().SetOccupants(zo11, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
  }
  // Volume 242 and waves 10, 11 and 19 cleared one after the other: the tick the last is seen.
  int32_t WinFirstFight() {
    Fire(242);
    for (int32_t wave : {10, 11, 19}) {
      world().ClearWave(wave);
      Tick();
    }
    return Now();
  }
  // What each tick did from now to `last`, by ticks after `from`.
  std::map<int32_t, Texts> PlayFrom(int32_t from, int32_t last) {
    std::map<int32_t, Texts> did;
    for (const auto& [tick, calls] : PlayTo(last)) did[tick - from] = calls;
    return did;
  }
};
using Zo11 = WorldTest<Zo11World>;

// The first player in, either of them, hides the gate's group, then the ground of both fights;
// single play opens the gate at once.
struct Arrival {
  const char* name;
  int32_t one, two;
  std::vector<int> views;  // the players who get the entry camera
};

class Zo11Arrival : public WorldCases<Zo11World, Arrival> {};

TEST_P(Zo11Arrival, TheFirstPlayerInHidesTheGroupsAndTheGateOpensInSinglePlay) {
  const Arrival& a = GetParam();
  Place(a.one, a.two);
  Tick();
  Texts cameras;
  for (int view : a.views) cameras = Joined({cameras, PathCamera(view)});
  EXPECT_EQ(Did(), Joined({cameras,
                           {Group(77, 1), Group(10, 1), Group(11, 1), Group(14, 1), Group(15, 1),
                            Group(77, 1), Group(78, 1)}}));
  EXPECT_EQ(Var("unitintro"), 1);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
  Place(zo11, zo11);
  Ticks(5);
  EXPECT_EQ(Count(Group(10, 1)), 1) << "the arrival runs once";
}

INSTANTIATE_TEST_SUITE_P(Zo11, Zo11Arrival,
                         testing::Values(Arrival{"PlayerOne", zo11, zo10, {1}},
                                         Arrival{"PlayerTwo", zo10, zo11, {2}},
                                         Arrival{"Both", zo11, zo11, {1, 2}}),
                         CaseName);

TEST_F(Zo11, TheAnnouncerSpeaksAtVolume240OnlyOncePlayerOneIsOnThePath) {
  Place(zo10, zo11);
  Fire(240);
  Ticks(5);
  EXPECT_EQ(Calls("ShowText(").size(), 0u);
  Place(zo11, zo11);
  Ticks(5);
  EXPECT_EQ(FirstMissing(All(), announcer), "");
  Ticks(5);
  EXPECT_EQ(Calls("StartVoiceLine(").size(), 1u);
}

TEST_F(Zo11, Volume245DipsTheMusicAndComesBackInOneTickWithNoLine) {
  Tick();
  Fire(245);
  EXPECT_EQ(Did(), Joined({Ramp(60), Ramp(100), {Spawn(1369)}}));
  Ticks(30);
  EXPECT_EQ(Calls("RampSoundGroup(").size(), 4u);
  EXPECT_EQ(Calls("StartVoiceLine(").size(), 0u);
}

// The three melee groups, each brought once by its volume, its second 20.0 after its first,
// whichever volume comes first.
TEST_F(Zo11, EachMeleeGroupComesOnceItsSecondTwentyAfterItsFirstInAnyOrder) {
  Tick();
  const int32_t third = Fire(247);
  Ticks(4);
  world().FireVolume(zo11, 246);
  world().FireVolume(zo11, 245);
  Tick();
  const int32_t rest = Now();
  std::map<int32_t, Texts> did = PlayTo(rest + 60);
  const std::map<int32_t, Texts> expected = {
      {third + 20, {Spawn(1371)}},
      {rest + 20, {Spawn(1368), Spawn(1367)}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_TRUE(ContainsRun(All(), {Spawn(1370)}));
  EXPECT_TRUE(ContainsRun(All(), Joined({Ramp(60), Ramp(100), {Spawn(1369), Spawn(1366)}})));
  for (int32_t n = 1366; n <= 1371; ++n) EXPECT_EQ(Count(Spawn(n)), 1) << n;
}

// HARDUN and DORVA wait for player one on the path: volume 243 fired with player two alone there
// brings no line until player one comes.
TEST_F(Zo11, HardunAndDorvaWaitAtVolume243ForPlayerOneOnThePath) {
  Place(zo10, zo11);
  Fire(243);
  Ticks(5);
  EXPECT_EQ(Count("ShowText(311050)"), 0);
  EXPECT_EQ(Var("zo11dialogtest3"), 0);
  Place(zo11, zo11);
  Tick();
  EXPECT_EQ(Count("ShowText(311050)"), 1);
}

TEST_F(Zo11, Volume243CutsTheAnnouncerThenHardunAndDorvaSpeakUnderDuckedMusicAndWave13Starts) {
  SetListening(false);
  Fire(240);
  Ticks(3);
  ASSERT_TRUE(world().Voice(1)->playing) << "the announcer still speaks";
  Fire(243);
  EXPECT_EQ(Did(), Joined({Ramp(60),
                           {"StopVoiceLine(1)", "OpenScreen(\"zo\")", "ShowText(311050)",
                            R"(StartVoiceLine("vo\dialog\zo\HARDUN_L03_OBJ_004", 1034))",
                            "PlayVoiceLine(2)", Wave(13)}}));
  EXPECT_EQ(Var("vohandle"), 2);
  SetListening(true);
  Ticks(10);
  EXPECT_EQ(FirstMissing(All(), Joined({hardun, dorva, Ramp(100)})), "");
  EXPECT_EQ(Calls("StartVoiceLine(").size(), 3u);
  EXPECT_EQ(Count(Wave(13)), 1);
}

// Each wave of the first fight brings the next; 45.0 after the last is cleared its ground goes,
// the players in the fight's camera get the path's again, four objects come and object 1376
// spends 600.0 in state 0.
TEST_F(Zo11, TheFirstFightIsAChainOfWavesWhoseEndBringsTheObjectsAndTheCameraBack) {
  Tick();
  StandIn(240);
  Fire(242);
  EXPECT_EQ(Did(), Joined({{Wave(10), Group(10, 0), Group(11, 0)}, FirstFightCamera(1),
                           FirstFightCamera(2),
                           {"SetMusicChannel(0, \"MX_ZO10_01\", 0, 5)",
                            "SetMusicChannel(1, \"\", 15, 0)"}}));
  EXPECT_EQ(Var("g_camerastate1"), 2);
  world().SetOccupants(zo11, 240, 0);
  Ticks(3);
  EXPECT_EQ(Calls("StartWave(").size(), 1u) << "wave 11 waits for wave 10";
  world().ClearWave(10);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(11)});
  world().ClearWave(11);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(19)});
  world().ClearWave(19);
  Tick();
  const int32_t won = Now();
  const std::map<int32_t, Texts> expected = {
      {24, {fightMusic[2]}},  // 30.0 after volume 242
      {45, Joined({{Group(11, 1)}, PathCamera(1), PathCamera(2),
                   {Spawn(1349), Spawn(1348), Spawn(1347), Spawn(1346), State(pathObject, 0)}})},
      {645, {State(pathObject, 1)}},
  };
  EXPECT_EQ(PlayFrom(won, won + 700), expected);
  EXPECT_EQ(Var("g_camerastate1"), 1);
  EXPECT_EQ(Var("g_camerastate2"), 1);
}

TEST_F(Zo11, AWaveClearedOutOfTurnDoesNotMoveTheChainOn) {
  Tick();
  world().ClearWave(19);
  world().ClearWave(11);
  Fire(242);
  Ticks(50);
  EXPECT_EQ(Calls("StartWave("), Texts{Wave(10)});
  EXPECT_EQ(Count(Group(11, 1)), 1) << "only the arrival's";
}

// While a fight goes on, a player standing in its volume gets its camera on every tick; once
// it is won, no more.
struct FightCamera {
  const char* name;
  int32_t volume;
  int32_t state;
  Texts (*camera)(int);
  void (*win)(Zo11World&);
};

class Zo11FightCameras : public WorldCases<Zo11World, FightCamera> {
 public:
  static void WinFirst(Zo11World& w) { static_cast<Zo11FightCameras&>(w).WinFirstFight(); }
  static void WinFinal(Zo11World& w) {
    auto& t = static_cast<Zo11FightCameras&>(w);
    t.Fire(244);
    t.world().ClearWave(14);
    t.Tick();
  }
};

TEST_P(Zo11FightCameras, APlayerInTheFightsVolumeGetsItsCameraOnEveryTickUntilItIsWon) {
  const FightCamera& c = GetParam();
  Tick();
  world().SetOccupants(zo11, c.volume, engine::OccupantPlayerTwo);
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_EQ(Did(), c.camera(2)) << "tick " << i;
  }
  EXPECT_EQ(Var("g_camerastate2"), c.state);
  EXPECT_EQ(Var("g_camerastate1"), 1) << "player one keeps the entry camera";
  c.win(*this);
  const int32_t won = Now();
  Ticks(30);
  EXPECT_EQ(FirstTickOf(c.camera(2)[1], won), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Zo11, Zo11FightCameras,
    testing::Values(FightCamera{"First", 240, 2, FirstFightCamera, Zo11FightCameras::WinFirst},
                    FightCamera{"Final", 244, 3, FinalFightCamera, Zo11FightCameras::WinFinal}),
    CaseName);

// Volume 241 removes the four objects the first fight's end brought in; walked through before
// they come, it waits for them and removes them as they come.
struct CleanUp {
  const char* name;
  bool beforeTheFightIsWon;
};

class Zo11CleanUp : public WorldCases<Zo11World, CleanUp> {};

TEST_P(Zo11CleanUp, Volume241RemovesTheObjectsTheFirstFightBroughtIn) {
  const Texts removed = {Removed(1349), Removed(1348), Removed(1347), Removed(1346)};
  Tick();
  if (GetParam().beforeTheFightIsWon) {
    Fire(241);
    Ticks(5);
    EXPECT_EQ(Calls("RemoveObject(").size(), 0u);
  }
  WinFirstFight();
  ASSERT_TRUE(RunUntilCalled(State(pathObject, 0)));
  if (GetParam().beforeTheFightIsWon) {
    EXPECT_TRUE(ContainsRun(Did(), Joined({{Spawn(1346), State(pathObject, 0)}, removed})));
  } else {
    Ticks(5);
    Fire(241);
    EXPECT_EQ(Did(), removed);
  }
  Ticks(5);
  EXPECT_EQ(Calls("RemoveObject("), removed);
}

INSTANTIATE_TEST_SUITE_P(Zo11, Zo11CleanUp,
                         testing::Values(CleanUp{"After", false}, CleanUp{"Before", true}),
                         CaseName);

// Volume 244 shows the final fight's ground and starts wave 14; 120.0 later the first
// reinforcement comes, and each next one while the one before lies dead: on every tick, as
// nothing guards it, until the body is taken away. Wave 14 cleared: 45.0 later the ground goes
// and the path's camera is back.
TEST_F(Zo11, TheFinalFightBringsItsReinforcementsOneAfterTheOtherAndEndsWithWave14) {
  Tick();
  StandIn(244);
  const int32_t fired = Fire(244);
  EXPECT_EQ(Did(), Joined({FinalFightCamera(1), FinalFightCamera(2),
                           {Group(14, 0), Group(15, 0), Wave(14)}}));
  world().SetOccupants(zo11, 244, 0);
  EXPECT_EQ(PlayFrom(fired, fired + 130), (std::map<int32_t, Texts>{{120, {Spawn(1372)}}}));
  world().KillInPlace(1372);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(1373)), 3) << "once on every tick the body lies there";
  world().KillObject(1372);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(1373)), 3);
  world().KillInPlace(1373);
  Tick();
  EXPECT_EQ(Did(), Texts{Spawn(1374)});
  world().KillObject(1373);
  world().ClearWave(14);
  Tick();
  const int32_t won = Now();
  EXPECT_EQ(Var("triggermusicend"), 1);
  const std::map<int32_t, Texts> expected = {
      {45, Joined({{Group(14, 1)}, PathCamera(1), PathCamera(2)})}};
  EXPECT_EQ(PlayFrom(won, won + 60), expected);
  EXPECT_EQ(Var("g_camerastate1"), 1);
}

TEST_F(Zo11, AReinforcementRemovedWithoutDyingBringsNoNext) {
  Tick();
  const int32_t fired = Fire(244);
  TicksUntil(fired + 121);
  world().KillObject(1372);
  Ticks(20);
  EXPECT_EQ(Count(Spawn(1373)), 0);
}

TEST_F(Zo11, Volume248WipesToZo12OnceWhateverTheFights) {
  Tick();
  const int32_t fired = Fire(248);
  const std::map<int32_t, Texts> expected = {
      {15, {"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}},
      {35, {toZo12}},
  };
  EXPECT_EQ(PlayFrom(fired, fired + 100), expected);
  EXPECT_EQ(Var("zo11transition"), 1);
}

// The music: the background on arrival, the first fight's music at volume 242, and once that
// has played on 150.0, the background again with zo12's queued, as soon as channel 0 falls
// quiet or the final fight is won.
struct MusicEnd {
  const char* name;
  bool channelQuiet, finalFightWon;
  bool closes;
};

class Zo11Music : public WorldCases<Zo11World, MusicEnd> {};

TEST_P(Zo11Music, TheChainClosesOnceTheFightMusicHasPlayedOnAndEndedOrTheFinalFightIsWon) {
  const MusicEnd& m = GetParam();
  TickWithMusicFlag();
  Ticks(20);
  const int32_t fired = Fire(242);
  if (m.finalFightWon) {
    Fire(244);
    world().ClearWave(14);
  }
  TicksUntil(fired + 140);
  if (m.channelQuiet) world().StopMusic(engine::Channel0);
  Ticks(9);
  EXPECT_EQ(MusicCalls(engine_), Joined({arrivalMusic, fightMusic})) << "150.0 not over yet";
  Tick();
  EXPECT_EQ(Did().size(), m.closes ? 2u : 0u);
  TickWithMusicFlag();
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_), m.closes ? Joined({arrivalMusic, fightMusic, closingMusic})
                                          : Joined({arrivalMusic, fightMusic}));
}

INSTANTIATE_TEST_SUITE_P(Zo11, Zo11Music,
                         testing::Values(MusicEnd{"ChannelQuiet", true, false, true},
                                         MusicEnd{"FinalFightWon", false, true, true},
                                         MusicEnd{"FightMusicPlaysOn", false, false, false}),
                         CaseName);

// zo11's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo11EventWaits = {
    // entry camera; arrival
    {0, 0, 26, 0, "the entry camera's monitor ends in its tick"},
    {0, 1, 39, 0}, {0, 1, 42, 0}, {0, 1, 43, 0}, {0, 1, 44, 0}, {0, 1, 45, 0},
    // the announcer; HARDUN and DORVA
    {1, 0, 75, 0}, {1, 2, 113, 0}, {1, 2, 115, 0},
    // the first fight, its camera and its end
    {1, 3, 136, 0}, {1, 3, 137, 0}, {1, 4, 143, 0}, {1, 7, 178, 45}, {1, 7, 180, 0},
    {1, 7, 184, 0}, {1, 7, 192, 0}, {1, 7, 193, 600}, {1, 7, 194, 0},
    // the melee groups
    {1, 8, 205, 20}, {1, 9, 216, 20}, {1, 10, 227, 20},
    // the clean-up
    {1, 12, 252, 0}, {1, 12, 253, 0}, {1, 12, 254, 0}, {1, 12, 255, 0},
    // the final fight, its camera and its end
    {1, 13, 262, 0}, {1, 14, 272, 0}, {1, 14, 273, 0}, {1, 14, 279, 120}, {1, 17, 305, 45},
    {1, 17, 307, 0}, {1, 17, 309, 0},
    // the exit
    {1, 18, 328, 0},
    // the music chain
    {2, 0, 346, 15}, {2, 1, 359, 30}, {2, 1, 361, 120}, {2, 2, 379, 30}};

const UnitWaits zo11Waits = {
    zo11EventWaits,
    {},
    // the arrival, the talks, the fights and their ends, the clean-up, the exit, the music
    {{0, 1}, {1, 0}, {1, 2}, {1, 3}, {1, 7}, {1, 12}, {1, 14}, {1, 17}, {1, 18}, {2, 0}, {2, 1},
     {2, 2}},
};

// The path walked from end to end with the music, every object and terrain group turning up
// late: the announcer, the first melee group, HARDUN and DORVA with wave 13, the first fight and
// its end, the other two melee groups, the clean-up, the final fight and its reinforcements,
// and the exit once object 1376 is back in state 1.
TEST_F(Zo11, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo11).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo11", zo11Waits, [&] {
    Ticks(20);
    engine_.Unit(zo11).stateFlags = 0;
    for (int32_t volume : {240, 245, 243}) {
      Fire(volume);
      Ticks(40);
    }
    Fire(242);
    Ticks(5);
    for (int32_t wave : {10, 11, 19}) {
      world().ClearWave(wave);
      Ticks(5);
    }
    ASSERT_TRUE(RunUntilCalled(State(pathObject, 0)));
    for (int32_t volume : {246, 247, 241}) {
      Fire(volume);
      Ticks(30);
    }
    Fire(244);
    ASSERT_TRUE(RunUntilCalled(Spawn(1372)));
    Ticks(2);
    world().KillInPlace(1372);
    Ticks(2);
    world().KillObject(1372);
    world().KillInPlace(1373);
    Ticks(2);
    world().KillObject(1373);
    world().ClearWave(14);
    ASSERT_TRUE(RunUntilCalled(State(pathObject, 1)));
    Fire(248);
    ASSERT_TRUE(RunUntilCalled(toZo12));
    Ticks(25);
  });
  EXPECT_EQ(FirstMissing(All(), {Spawn(1369), Wave(13), Wave(10), Wave(11), Wave(19),
                                 Spawn(1346), Spawn(1366), Spawn(1370), Removed(1346), Wave(14),
                                 Spawn(1372), Spawn(1373), Spawn(1374), Group(14, 1),
                                 State(pathObject, 1), toZo12}),
            "");
  EXPECT_EQ(MusicCalls(engine_), Joined({arrivalMusic, fightMusic, closingMusic}));
}

TEST_F(Zo11, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo11");
}

TEST(Zo11Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo11", 1293,
      WithStandardVariables(
          {"unitintro", "multiplayergateopen", "zo11dialogtest1", "vohandle", "zo11dialogtest2",
           "zo11dialogtest3", "zo11combat10a", "killed11", "killed10a", "zo11combat10b",
           "killed10b", "zo11combat10c", "melee01", "melee02", "melee03", "zo11combat13",
           "killed02", "killed14", "zo11combat14", "triggermusicend", "zo11transition",
           "music_guard01", "musicpass1", "music_guard02", "musicpass2", "music_guard03"}));
}

}  // namespace
