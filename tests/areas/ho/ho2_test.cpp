// ho2, the street ambush and exit, loaded from ho_scripts.so and played in the stand-in engine:
// the arrival and the co-op gate, the money, the street's four waves and PELLOW's objective line
// once they are cleared, the ambush, the exit opening with its arrow, the level wipe to ho3, the
// cameras of volumes 325 to 328 and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho1 = engine::unit::ho1;
constexpr int32_t ho2 = engine::unit::ho2;
constexpr int32_t ho3 = engine::unit::ho3;

constexpr int32_t arrow = 1934;

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(44," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string UnitHidden(int32_t unit, int hidden) {
  return "SetUnitHidden(unit(" + std::to_string(unit) + "), " + std::to_string(hidden) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }

// The street's cameras: the entry camera (also volume 328's, with param226 0), the middle one of
// volumes 327 and 326, and volume 325's.
Texts EntryCamera(int view) { return CameraCalls(ho2, view, 1936, 1937, 1937, 25, 200, 1, 60); }
Texts Volume328Camera(int view) { return CameraCalls(ho2, view, 1936, 1937, 1937, 25, 200, 0, 60); }
Texts MiddleCamera(int view) { return CameraCalls(ho2, view, 1938, 1939, 1939, 25, 200, 0, 60); }
Texts Volume325Camera(int view) { return CameraCalls(ho2, view, 1940, 1941, 1941, 25, 200, 0, 60); }

// The co-op gate in single play: it opens at once, its groups hidden.
const Texts gateOpens = {Group(77, 1), Group(78, 1)};
const Texts pellow = {"RampSoundGroup(9, 50, 30)", "OpenScreen(\"ho\")", "ShowText(402010)",
                      R"(StartVoiceLine("vo\dialog\Ho\PELLOW_L04_OBJ_001", 1044))", "ShowText(0)",
                      "RampSoundGroup(9, 100, 30)"};
const std::string toHo3 = "GoToUnit(\"Ho3\")";

const Texts firstCue = {"SetMusicChannel(0, \"MX_HO1_01\", 0, 5)",
                        "SetMusicChannel(1, \"\", 15, 0)",
                        "QueueMusicTrack(3841, \"BG_HO1_01\", 0)"};
const Texts secondCue = {"SetMusicChannel(1, \"BG_HO1_01\", 0, 15)",
                         "SetMusicChannel(0, \"\", 45, 0)",
                         "QueueMusicTrack(3840, \"BG_HO3_01\", 0)"};

// Single play on the street: its camera markers, the money, the arrow and its terrain groups
// there; the players still in ho1. ho3's record comes with the tests that need it.
class Ho2World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho2", ho2));
    sim::World& w = world();
    for (int32_t n = 1936; n <= 1941; ++n) w.AddPlacement(ho2, n);
    for (int32_t n : {1924, 1933, arrow}) w.AddObject(n);
    for (int32_t group : {5, 77, 78}) w.AddTerrainGroup(ho2, group);
    Place(ho1, ho1);
  }
  void LoadHo3() {
    world().AddUnit(ho3);
  }
  // The players walk into the volume: the tick on which the unit first sees it fired.
  int32_t Fire(int32_t volume) {
    world().FireVolume(ho2, volume);
    Tick();
    return Now();
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // What each tick did from now to `last`, by ticks after `from`.
  std::map<int32_t, Texts> PlayFrom(int32_t from, int32_t last) {
    std::map<int32_t, Texts> did;
    for (const auto& [tick, calls] : PlayTo(last)) did[tick - from] = calls;
    return did;
  }
  // The ambush sprung and waves 205 and 206 cleared: the tick the exit opens.
  int32_t OpenExit() {
    LoadHo3();
    Fire(330);
    Ticks(40);
    Clear({205, 206});
    Tick();
    return Now();
  }
};
using Ho2 = WorldTest<Ho2World>;

// Either player first in hides group 77 and starts the co-op gate; the money waits for player
// one.
struct Arrival {
  const char* name;
  int32_t one, two;
  std::vector<int> views;  // the players who get the entry camera
  bool money;
};

class Ho2Arrival : public WorldCases<Ho2World, Arrival> {};

TEST_P(Ho2Arrival, TheFirstPlayerInHidesGroup77AndStartsTheGateTheMoneyWaitsForPlayerOne) {
  const Arrival& a = GetParam();
  Place(a.one, a.two);
  Tick();
  Texts cameras;
  for (int view : a.views) cameras = Joined({cameras, EntryCamera(view)});
  const Texts money = {"RegisterPickup(2)", "RegisterPickup(3)"};
  EXPECT_EQ(Did(), Joined({cameras, {Group(77, 1)}, a.money ? money : Texts{}, gateOpens}));
  EXPECT_EQ(Var("unitinit"), 1);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
  Place(ho2, ho2);
  Ticks(5);
  EXPECT_EQ(Count(Group(77, 1)), 2) << "the arrival and the gate run once";
  EXPECT_EQ(Calls("RegisterPickup("), money);
}

INSTANTIATE_TEST_SUITE_P(Ho2, Ho2Arrival,
                         testing::Values(Arrival{"PlayerOne", ho2, ho1, {1}, true},
                                         Arrival{"PlayerTwo", ho1, ho2, {2}, false},
                                         Arrival{"Both", ho2, ho2, {1, 2}, true}),
                         CaseName);

TEST_F(Ho2, EachMoneyPickupIsReportedOnceItsObjectIsGone) {
  Place(ho2, ho2);
  Tick();
  world().KillObject(1933);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(2)"});
  Ticks(3);
  world().KillObject(1924);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(3)"});
  Ticks(3);
  EXPECT_EQ(Calls("CollectPickup("), (Texts{"CollectPickup(2)", "CollectPickup(3)"}));
}

TEST_F(Ho2, Volume329BringsWaves201And202AndHidesHo3OnceItsRecordIsThere) {
  Place(ho2, ho2);
  Tick();
  Fire(329);
  EXPECT_EQ(Did(), (Texts{Wave(201), Wave(202)}));
  Ticks(5);
  EXPECT_EQ(Calls("SetUnitHidden("), Texts{});
  LoadHo3();
  Tick();
  EXPECT_EQ(Did(), Texts{UnitHidden(ho3, 1)});
  Fire(327);
  EXPECT_EQ(Did(), (Texts{Wave(203), Wave(204)}));
  Ticks(5);
  EXPECT_EQ(Calls("StartWave(").size(), 4u);
  EXPECT_EQ(Count(UnitHidden(ho3, 1)), 1);
}

// PELLOW's objective line: the street's four waves cleared with player one in the street; the
// music is ducked 60.0 before he speaks and comes back after.
struct Objective {
  const char* name;
  std::vector<int32_t> cleared;
  int32_t playerOne;  // where player one stands
  bool speaks;
};

class Ho2Objective : public WorldCases<Ho2World, Objective> {};

TEST_P(Ho2Objective, PellowSpeaksOnceTheStreetsFourWavesAreClearedWithPlayerOneHere) {
  const Objective& o = GetParam();
  Place(o.playerOne, ho2);
  Tick();
  Fire(329);
  Fire(327);
  for (int32_t wave : o.cleared) world().ClearWave(wave);
  Tick();
  const int32_t cleared = Now();
  Ticks(100);
  if (!o.speaks) {
    EXPECT_EQ(Calls("RampSoundGroup(").size(), 0u);
    EXPECT_EQ(Var("ho2dialog"), 0);
    return;
  }
  ASSERT_TRUE(RunUntilCalled(pellow.back()));
  EXPECT_EQ(FirstMissing(All(), pellow), "");
  EXPECT_EQ(FirstTickOf(pellow[0]), cleared);
  EXPECT_EQ(FirstTickOf(pellow[2]), cleared + 60);
  // The waves stay cleared and player one stays: past the line's end, PELLOW would start again
  // at once were his line not marked as given.
  Ticks(100);
  EXPECT_EQ(Count(pellow[0]), 1);
  EXPECT_EQ(Calls("StartVoiceLine(").size(), 1u);
  EXPECT_EQ(Var("ho2dialog"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ho2, Ho2Objective,
    testing::Values(Objective{"AllFour", {201, 202, 203, 204}, ho2, true},
                    Objective{"Wave204Left", {201, 202, 203}, ho2, false},
                    Objective{"Wave201Left", {202, 203, 204}, ho2, false},
                    Objective{"PlayerOneInHo1", {201, 202, 203, 204}, ho1, false},
                    Objective{"PlayerOneInHo3", {201, 202, 203, 204}, ho3, false}),
    CaseName);

TEST_F(Ho2, TheObjectiveWaitsForPlayerOneToComeBackIntoTheStreet) {
  Place(ho3, ho2);
  Tick();
  Clear({201, 202, 203, 204});
  Ticks(20);
  EXPECT_EQ(Count(pellow[0]), 0);
  Place(ho2, ho2);
  Tick();
  ASSERT_FALSE(Did().empty());
  EXPECT_EQ(Did().back(), pellow[0]) << "after the camera and the money player one brings";
  EXPECT_EQ(Count(pellow[0]), 1);
  ASSERT_TRUE(RunUntilCalled(pellow.back()));
  EXPECT_EQ(Var("vohandle"), 0) << "the casual line clears its handle";
}

// The ambush at volume 330: ho3 shown once its record is there, then waves 205, 206 and 207,
// 20.0 and 12.0 apart.
TEST_F(Ho2, TheAmbushWaitsForHo3sRecordThenBringsItsThreeWaves) {
  Place(ho2, ho2);
  Tick();
  Fire(330);
  Ticks(10);
  EXPECT_EQ(Calls("StartWave(").size(), 0u);
  EXPECT_EQ(Var("enemy_ambush"), 0) << "set only once ho3 is shown";
  LoadHo3();
  Tick();
  const int32_t shown = Now();
  EXPECT_EQ(Did(), (Texts{UnitHidden(ho3, 0), Wave(205)}));
  EXPECT_EQ(Var("enemy_ambush"), 1);
  const std::map<int32_t, Texts> expected = {{20, {Wave(206)}}, {32, {Wave(207)}}};
  EXPECT_EQ(PlayFrom(shown, shown + 60), expected);
}

// The exit opens once waves 205 and 206 are cleared, whatever wave 207 does: the arrow shown and
// group 5 hidden.
struct ExitOpening {
  const char* name;
  std::vector<int32_t> cleared;
  bool opens;
};

class Ho2ExitOpening : public WorldCases<Ho2World, ExitOpening> {};

TEST_P(Ho2ExitOpening, TheExitOpensWithWaves205And206Cleared) {
  Place(ho2, ho2);
  Tick();
  Fire(330);
  Ticks(40);
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Tick();
  if (GetParam().opens) {
    EXPECT_EQ(Did(), (Texts{State(arrow, 0), Group(5, 1)}));
  } else {
    EXPECT_EQ(Did(), Texts{});
  }
  Ticks(5);
  EXPECT_EQ(Var("canexit"), GetParam().opens ? 1 : 0);
  EXPECT_EQ(Var("arrow_on"), GetParam().opens ? 1 : 0);
  EXPECT_EQ(Count(State(arrow, 0)), GetParam().opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ho2, Ho2ExitOpening,
                         testing::Values(ExitOpening{"Wave207StillRuns", {205, 206}, true},
                                         ExitOpening{"AllThree", {205, 206, 207}, true},
                                         ExitOpening{"Wave206Left", {205, 207}, false},
                                         ExitOpening{"Wave205Left", {206}, false}),
                         CaseName);

TEST_F(Ho2, TheArrowGoesOffOnlyWhenPlayerOneStandsInHo3) {
  Place(ho2, ho2);
  Tick();
  OpenExit();
  Place(ho2, ho3);
  Ticks(5);
  EXPECT_EQ(Count(State(arrow, 1)), 0) << "player two is not enough";
  Place(ho3, ho3);
  Tick();
  EXPECT_EQ(Did(), Texts{State(arrow, 1)});
  EXPECT_EQ(Var("arrow_on"), 0);
  EXPECT_EQ(Var("fired_once"), 1);
  Place(ho2, ho2);
  Ticks(3);
  Place(ho3, ho3);
  Ticks(3);
  EXPECT_EQ(Count(State(arrow, 1)), 1);
}

TEST_F(Ho2, PlayerOneInHo3BeforeTheExitOpensTurnsTheArrowOffOnTheTickItIsShown) {
  Place(ho3, ho2);
  Tick();
  OpenExit();
  EXPECT_EQ(Did(), (Texts{State(arrow, 0), Group(5, 1), State(arrow, 1)}));
  Ticks(3);
  EXPECT_EQ(Count(State(arrow, 1)), 1);
}

TEST_F(Ho2, TheArrowWaitsForItsObjectAndGroup5ForItsGroup) {
  world().Object(arrow)->live = false;
  world().Unit(ho2)->groups.erase(5);
  Place(ho2, ho2);
  Tick();
  OpenExit();
  Ticks(5);
  EXPECT_EQ(Var("canexit"), 1);
  EXPECT_EQ(Var("arrow_on"), 0) << "set once the arrow is shown";
  world().Object(arrow)->live = true;
  Tick();
  EXPECT_EQ(Did(), Texts{State(arrow, 0)});
  EXPECT_EQ(Var("arrow_on"), 1);
  Ticks(5);
  world().AddTerrainGroup(ho2, 5);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(5, 1)});
}

// Volume 331 hands over to ho3 behind a black fade whatever the street's fights have come to.
TEST_F(Ho2, Volume331WipesToHo3OnceWhateverTheWavesAndTheArrow) {
  Place(ho2, ho2);
  Tick();
  const int32_t fired = Fire(331);
  const std::map<int32_t, Texts> expected = {
      {15, {"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}},
      {35, {toHo3}},
  };
  EXPECT_EQ(PlayFrom(fired, fired + 100), expected);
  EXPECT_EQ(Var("ho3transition"), 1);
}

// The camera volumes: a player standing in one gets its camera on every tick; volume 328 is
// watched twice, so its camera comes twice and leaves the player in camera state 1.
struct VolumeCamera {
  const char* name;
  int32_t volume;
  Texts (*camera)(int);
  int times;  // cameras a tick
  int32_t state;
};

class Ho2Cameras : public WorldCases<Ho2World, VolumeCamera> {};

TEST_P(Ho2Cameras, APlayerInACameraVolumeGetsItsCameraOnEveryTick) {
  const VolumeCamera& c = GetParam();
  Place(ho2, ho2);
  Tick();
  world().SetOccupants(ho2, c.volume, engine::OccupantPlayerTwo);
  for (int i = 0; i < 3; ++i) {
    Tick();
    Texts expected;
    for (int k = 0; k < c.times; ++k) expected = Joined({expected, c.camera(2)});
    EXPECT_EQ(Did(), expected) << "tick " << i;
  }
  EXPECT_EQ(Var("g_camerastate2"), c.state);
  EXPECT_EQ(Var("g_camerastate1"), 1) << "player one keeps the entry camera";
}

INSTANTIATE_TEST_SUITE_P(
    Ho2, Ho2Cameras,
    testing::Values(VolumeCamera{"Volume328", 328, Volume328Camera, 2, 1},
                    VolumeCamera{"Volume327", 327, MiddleCamera, 1, 2},
                    VolumeCamera{"Volume326", 326, MiddleCamera, 1, 2},
                    VolumeCamera{"Volume325", 325, Volume325Camera, 1, 3}),
    CaseName);

// The music: the street's theme on arrival with the background queued 30.0 later, then, once
// the exit is open and the first cue has queued, the background with ho3's queued 45.0 later.
struct Music {
  const char* name;
  int32_t exitAt;  // ticks after the music starts
  int32_t secondCueAt;
};

class Ho2Music : public WorldCases<Ho2World, Music> {};

TEST_P(Ho2Music, TheSecondCueWaitsForTheExitAndForTheFirstCueToHaveQueued) {
  const Music& m = GetParam();
  Place(ho2, ho2);
  TickWithMusicFlag();
  const int32_t start = Now();
  Fire(330);
  TicksUntil(start + m.exitAt - 1);
  Clear({205, 206});
  Tick();
  ASSERT_EQ(Var("canexit"), 1);
  ASSERT_TRUE(RunUntilCalled(secondCue[0]));
  EXPECT_EQ(Now() - start, m.secondCueAt);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), Joined({firstCue, secondCue}));
  EXPECT_EQ(FirstTickOf(secondCue[2]), start + m.secondCueAt + 45);
  EXPECT_EQ(Var("mxpass2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho2, Ho2Music,
                         testing::Values(Music{"ExitWithinTheFirstCue", 10, 30},
                                         Music{"ExitLater", 50, 50}),
                         CaseName);

// ho2's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho2EventWaits = {
    // entry camera; arrival
    {0, 0, 25, 0},
    {0, 1, 38, 0},
    // the camera volumes
    {1, 0, 57, 0},
    {1, 1, 61, 0},
    {1, 2, 65, 0},
    {1, 8, 130, 0},
    {1, 10, 152, 0},
    // the street's waves; PELLOW
    {1, 6, 112, 0},
    {1, 9, 145, 60},
    {1, 9, 146, 0},
    // the ambush; the exit and its arrow; the wipe
    {1, 11, 160, 0},
    {1, 11, 163, 20},
    {1, 11, 165, 12},
    {1, 12, 176, 0},
    {1, 12, 179, 0},
    {1, 13, 191, 0},
    {1, 14, 228, 0},
    // the music chain
    {2, 0, 244, 30},
    {2, 1, 258, 45}};

const UnitWaits ho2Waits = {
    ho2EventWaits,
    {},
    {{0, 1}, {1, 6}, {1, 9}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {2, 0}, {2, 1}},
};

// The street walked from end to end with the music, every object, terrain group and ho3's record
// turning up late: arrival, the four street waves, PELLOW, the ambush, the exit with its arrow,
// player one looking into ho3 and the wipe; the music held on past its last step.
TEST_F(Ho2, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  LateLevelData::Install(engine_);
  LoadHo3();
  Place(ho2, ho2);
  engine_.Unit(ho2).stateFlags = engine::UnitFlagMusic;
  ExpectRoad("ho2", ho2Waits, [&] {
    Ticks(5);
    engine_.Unit(ho2).stateFlags = 0;
    for (int32_t volume : {328, 329, 327, 326, 325}) {
      world().SetOccupants(ho2, volume, engine::OccupantPlayerOne);
      Fire(volume);
      Ticks(3);
      world().SetOccupants(ho2, volume, 0);
    }
    Clear({201, 202, 203, 204});
    ASSERT_TRUE(RunUntilCalled(pellow.back()));
    Fire(330);
    ASSERT_TRUE(RunUntilCalled(Wave(207)));
    Clear({205, 206});
    ASSERT_TRUE(RunUntilCalled(Group(5, 1)));
    Place(ho3, ho3);
    ASSERT_TRUE(RunUntilCalled(State(arrow, 1)));
    Fire(331);
    ASSERT_TRUE(RunUntilCalled(toHo3));
    Ticks(60);
  });
  EXPECT_EQ(FirstMissing(All(), {Group(77, 1), Wave(201), UnitHidden(ho3, 1), Wave(203),
                                 pellow[2], UnitHidden(ho3, 0), Wave(205), Wave(206), Wave(207),
                                 State(arrow, 0), Group(5, 1), State(arrow, 1), toHo3}),
            "");
  EXPECT_EQ(MusicCalls(engine_), Joined({firstCue, secondCue}));
}

TEST_F(Ho2, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("ho2");
}

TEST(Ho2Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho2", 1716,
      WithStandardVariables({"unitinit", "multiplayergateopen", "ani_money_register",
                             "ani_money_med01_pickup", "ani_money_low01_pickup", "enemyspawn1",
                             "enemyspawn2", "ho2dialog", "vohandle", "enemy_ambush", "canexit",
                             "arrow_on", "fired_once", "ho3transition", "music_guard01",
                             "mxpass1", "music_guard02", "mxpass2"}));
}

}  // namespace
