// zo4, the street under mortar fire, loaded from zo_scripts.so and played in the stand-in
// engine: the arrival with the co-op gate and the turret's hack, the two mortars with their
// reveals and waves, the car crash, the first street fight with its reveal, the markers lit once
// fights are over, the second street fight with the heavy, the last reveal, the cameras and the
// music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t zo4 = engine::unit::zo4;
constexpr int32_t zo3 = engine::unit::zo3;
constexpr int32_t turret = 1074;
constexpr int32_t terminal = 1075;
constexpr int32_t heavy = 1080;

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(27," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Remove(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(27," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
const std::string mortarRemark =
    "StartVoiceLine(\"vo\\dialog\\Banter\\DORVA_REACTION_ENEMY_SPOTTED_MMG_GEN_CONFIDENT01\", "
    "1027)";

class Zo4World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo4", zo4));
    sim::World& w = world();
    for (int32_t object = 1061; object <= 1110; ++object) {
      if (object != missingPlacement_) w.AddPlacement(zo4, object);
    }
    for (int32_t object :
         {1061, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1076, 1077, 1078, 1079})
      w.AddObject(object);
    // the turret's terminal, placed away from the players' way in
    sim::ObjectState& hackTerminal = w.AddObject(terminal);
    hackTerminal.live = false;
    hackTerminal.record.position = {5000.0f, 0.0f, 0.0f, 0.0f};
    for (int32_t group : {2, 29, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 45, 77, 78})
      w.AddTerrainGroup(zo4, group);
    Place(zo4, zo3);
  }
  int32_t missingPlacement_ = 0;  // a placement the level lacks
  // The players walk in: the street is set up, the turret and its terminal come.
  void Arrive() { Ticks(2); }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // The reveal of object n with group g as the street shows it from the tick it starts: the
  // object to state 0, the group shown 100.0 later, the object removed 90.0 after that.
  void ExpectReveal(int32_t n, int32_t g) {
    EXPECT_TRUE(Contains(Did(), State(n, 0))) << n;
    Ticks(99);
    EXPECT_EQ(Count(Group(g, 0)), 0) << g;
    Tick();
    EXPECT_TRUE(Contains(Did(), Group(g, 0))) << "100.0 later: " << g;
    Ticks(89);
    EXPECT_EQ(Count(Remove(n)), 0) << n;
    Tick();
    EXPECT_TRUE(Contains(Did(), Remove(n))) << "90.0 after the group: " << n;
  }
};
using Zo4 = WorldTest<Zo4World>;

TEST_F(Zo4, PlayerOneWalksInTheStreetIsSetUpAndTheTurretComes) {
  Tick();
  const Texts expected = Joined({
      CameraCalls(zo4, 1, 1095, 1098, 1096, 22, 200, 0, 60),
      {Group(77, 1), Group(33, 1), Group(34, 1), Group(35, 1), Group(36, 1), Group(37, 1),
       Group(38, 1), Group(45, 1),
       // single play: the co-op gate opens at once
       Group(77, 1), Group(78, 1), Spawn(turret)},
  });
  EXPECT_EQ(Did(), expected);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetObjectPart(object(1074), 6, 0)", Spawn(terminal)}))
      << "the terminal 1.0 after the turret";
  Ticks(3);
  EXPECT_EQ(Count(Group(45, 1)), 1);
  EXPECT_EQ(Count(Spawn(turret)), 1);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
}

TEST_F(Zo4, PlayerTwoFirstSetsTheStreetUpOnce) {
  Place(zo3, zo4);
  Ticks(2);
  EXPECT_EQ(Count(Group(45, 1)), 1);
  EXPECT_EQ(Count(Spawn(turret)), 1);
  Place(zo4, zo4);
  Ticks(2);
  EXPECT_EQ(Count(Group(33, 1)), 1) << "the set-up ran once";
  EXPECT_EQ(Count(Spawn(turret)), 1) << "the hack started once";
}

TEST_F(Zo4, AMissingGroupHoldsTheSetUpAtItsLineButNotTheTurret) {
  world().Unit(zo4)->groups.erase(36);
  Ticks(3);
  EXPECT_EQ(Count(Group(35, 1)), 1);
  EXPECT_EQ(Count(Group(37, 1)), 0) << "waits for group 36";
  EXPECT_EQ(Count(Spawn(terminal)), 1);
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo4_event00_block1_line 47"));
  TraceOff();
  world().AddTerrainGroup(zo4, 36);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(36, 1), Group(37, 1), Group(38, 1), Group(45, 1)}));
}

TEST_F(Zo4, APlayerHacksTheTurretAtItsTerminal) {
  Arrive();
  Ticks(3);
  EXPECT_EQ(Count(State(terminal, 2)), 0) << "nobody near the terminal";
  world().Player(1).record.position = world().Object(terminal)->record.position;
  Tick();
  EXPECT_EQ(Did(), Texts{State(terminal, 2)}) << "the player stands by the terminal";
  world().Object(terminal)->attributes[engine::AttrScriptedState] = 3;
  Tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(1075), MsgRequestState, 1)"});
  world().Object(terminal)->attributes[engine::AttrScriptedState] = 2;
  Tick();
  EXPECT_EQ(Did(), (Texts{Remove(terminal), "SetObjectPart(object(1074), 6, 1)",
                          "SetObjectPart(object(1074), 4, 0)",
                          "SendMessage(object(1074), MsgTurretHackA, 0)",
                          "SendMessage(object(1074), MsgTurretHackB, 1)"}));
  EXPECT_EQ(Var("turret_near1"), 1);
  EXPECT_EQ(Var("hack_prompt_destroyed1"), 1);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(turret)), 1) << "the hack is not started again";
}

TEST_F(Zo4, Volume179BringsTheFirstMortarThenWave403) {
  Tick();
  world().FireVolume(zo4, 179);
  Tick();
  ExpectReveal(1070, 33);
  EXPECT_TRUE(Contains(Did(), Wave(403))) << "with the removal";
  Ticks(3);
  EXPECT_EQ(Count(State(1070, 0)), 1);
}

TEST_F(Zo4, Volume180BringsDorvasRemarkTheSecondMortarAndItsWaves) {
  Tick();
  world().FireVolume(zo4, 180);
  SetListening(false);
  Tick();
  EXPECT_TRUE(Contains(Did(), mortarRemark));
  Ticks(5);
  EXPECT_EQ(Count(State(1065, 0)), 0) << "the reveal waits for the remark";
  HearPlayingLines();
  ASSERT_TRUE(RunUntilCalled(State(1065, 0)));
  ExpectReveal(1065, 34);
  EXPECT_TRUE(Contains(Did(), State(1066, 0))) << "the second reveal at once";
  Ticks(190);
  EXPECT_EQ(Count(Remove(1066)), 1);
  EXPECT_EQ(Count(Group(35, 0)), 1);
  Ticks(59);
  EXPECT_EQ(Count(Wave(405)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(405)}) << "60.0 after the removal";
  Ticks(15);
  EXPECT_EQ(Count(Wave(404)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(404)}) << "16.0 later";
}

// The mortars come in whichever order the players cross their volumes, each once.
struct MortarOrder {
  const char* name;
  int32_t first, second;
};
using area_test::PrintTo;
class Zo4Mortars : public WorldCases<Zo4World, MortarOrder> {};

TEST_P(Zo4Mortars, EachMortarComesOnce) {
  Tick();
  world().FireVolume(zo4, GetParam().first);
  Ticks(20);
  world().FireVolume(zo4, GetParam().second);
  ASSERT_TRUE(RunUntilCalled(Wave(404)));
  ASSERT_TRUE(RunUntilCalled(Wave(403)));
  Ticks(50);
  for (int32_t n : {1070, 1065, 1066}) {
    EXPECT_EQ(Count(State(n, 0)), 1) << n;
    EXPECT_EQ(Count(Remove(n)), 1) << n;
  }
  EXPECT_EQ(Count(Wave(403)), 1);
  EXPECT_EQ(Count(Wave(405)), 1);
  EXPECT_EQ(Count(mortarRemark), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo4, Zo4Mortars,
                         testing::Values(MortarOrder{"FirstThenSecond", 179, 180},
                                         MortarOrder{"SecondThenFirst", 180, 179}),
                         CaseName);

TEST_F(Zo4, Volume175ShowsGroup35Once) {
  Arrive();
  world().FireVolume(zo4, 175);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(35, 0)});
  Ticks(3);
  EXPECT_EQ(Count(Group(35, 0)), 1);
}

TEST_F(Zo4, Volume181CrashesTheCarOnceItIsThere) {
  Arrive();
  world().FireVolume(zo4, 181);
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(1094), State(1094, 2)}));
  Ticks(3);
  EXPECT_EQ(Count(Spawn(1094)), 1);
}

// The street without the car crash's placement.
class Zo4WithoutCarWorld : public Zo4World {
 protected:
  void OpenWorld() {
    missingPlacement_ = 1094;
    Zo4World::OpenWorld();
  }
};
using Zo4WithoutCar = WorldTest<Zo4WithoutCarWorld>;

TEST_F(Zo4WithoutCar, ACarThatNeverComesHoldsOnlyTheCrash) {
  Tick();
  world().FireVolume(zo4, 181);
  world().FireVolume(zo4, 179);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(null)"));
  EXPECT_TRUE(Contains(Did(), State(1070, 0))) << "the mortar goes on";
  TraceOn();
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "zo4_event01_block6_line 158"));
  EXPECT_EQ(Count(State(1094, 2)), 0);
}

TEST_F(Zo4, Volume185StartsTheFirstStreetFightAndItsRevealHidesFourGroups) {
  Arrive();
  world().FireVolume(zo4, 185);
  const std::map<int32_t, Texts> did = PlayTo(Now() + 300);
  const int32_t t = Now() - 300 + 1;  // the volume's tick
  const std::map<int32_t, Texts> expected = {
      {t, {Wave(409), State(1064, 11)}},
      {t + 84, {State(1061, 2), Wave(401)}},
      {t + 90, {State(1071, 0)}},
      {t + 190, {Group(40, 1), Group(41, 1), Group(42, 1), Group(43, 1)}},
      {t + 280, {Remove(1071)}},
  };
  EXPECT_EQ(did, expected);
}

// Marker 1078 is lit once the first street fight's waves are cleared and its reveal object is
// dead or gone, whichever comes last.
TEST_F(Zo4, TheFirstStreetFightOverLightsMarker1078ForItsTime) {
  Tick();
  world().FireVolume(zo4, 185);
  Ticks(90);
  Clear({409, 401});
  Ticks(5);
  EXPECT_EQ(Count(State(1078, 0)), 0) << "object 1071 still stands";
  ASSERT_TRUE(RunUntilCalled(Remove(1071)));
  EXPECT_EQ(Did(), (Texts{Remove(1071), State(1078, 0)})) << "as the object goes";
  Ticks(599);
  EXPECT_EQ(Count(State(1078, 1)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{State(1078, 1)}) << "600.0 later";
  Ticks(3);
  EXPECT_EQ(Count(State(1078, 0)), 1) << "once";
}

TEST_F(Zo4, TheRevealObjectKilledAlsoLetsMarker1078Light) {
  Tick();
  Clear({409, 401});
  Tick();
  EXPECT_EQ(Count(State(1078, 0)), 0);
  world().KillInPlace(1071);
  Tick();
  EXPECT_EQ(Did(), Texts{State(1078, 0)});
}

// Block 8 has no guard: marker 1079 goes back to state 0 at once after each 600.0 in state 1.
TEST_F(Zo4, TheSecondMortarsWavesClearedLightMarker1079OverAndOver) {
  Tick();
  Clear({405});
  Ticks(3);
  EXPECT_EQ(Count(Group(29, 1)), 0);
  Clear({404});
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(29, 1), State(1079, 0)}));
  Ticks(599);
  EXPECT_EQ(Count(State(1079, 1)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{State(1079, 1)});
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(29, 1), State(1079, 0)})) << "again on the next tick";
}

TEST_F(Zo4, Volume182StartsThreeWavesAndTwoReveals) {
  Arrive();
  world().FireVolume(zo4, 182);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(408), Wave(406)}));
  Ticks(39);
  EXPECT_EQ(Count(Wave(407)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(407), State(1067, 0)})) << "40.0 later";
  ExpectReveal(1067, 36);
  EXPECT_TRUE(Contains(Did(), State(1068, 0)));
  Ticks(190);
  EXPECT_EQ(Count(Group(37, 0)), 1);
  EXPECT_EQ(Count(Remove(1068)), 1);
}

TEST_F(Zo4, Volume186StartsTheSecondStreetFightBringsTheHeavyAndRevealsGroup45) {
  Arrive();
  world().FireVolume(zo4, 186);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(410), State(1073, 1)}));
  Ticks(49);
  EXPECT_EQ(Count(Spawn(heavy)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{State(1076, 2), Spawn(heavy)})) << "50.0 later";
  Ticks(99);
  EXPECT_EQ(Count(State(1072, 0)), 0);
  Tick();
  ExpectReveal(1072, 45);
}

// What has become of the heavy when the street asks whether it lies dead.
struct HeavyCase {
  const char* name;
  enum Fate { NeverSpawned, Alive, DeadInPlace, Gone } fate;
  bool marks;
};

class Zo4Heavy : public WorldCases<Zo4World, HeavyCase> {};

TEST_P(Zo4Heavy, OnlyTheHeavyLyingDeadLightsMarker1077) {
  if (GetParam().fate != HeavyCase::NeverSpawned) world().AddObject(heavy);
  if (GetParam().fate == HeavyCase::DeadInPlace) world().KillInPlace(heavy);
  if (GetParam().fate == HeavyCase::Gone) world().KillObject(heavy);
  Tick();
  if (!GetParam().marks) {
    Ticks(5);
    EXPECT_EQ(Count(Group(2, 1)), 0);
    EXPECT_EQ(Var("heavydead"), 0);
    return;
  }
  EXPECT_TRUE(ContainsRun(Did(), {Group(2, 1), State(1077, 0)}));
  EXPECT_EQ(Var("heavydead"), 1);
  Ticks(600);
  EXPECT_TRUE(Contains(Did(), State(1077, 1))) << "600.0 later";
  Ticks(5);
  EXPECT_EQ(Count(State(1077, 0)), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo4, Zo4Heavy,
                         testing::Values(HeavyCase{"NeverSpawned", HeavyCase::NeverSpawned, false},
                                         HeavyCase{"Alive", HeavyCase::Alive, false},
                                         HeavyCase{"DeadInPlace", HeavyCase::DeadInPlace, true},
                                         HeavyCase{"GoneAfterDeath", HeavyCase::Gone, false}),
                         CaseName);

TEST_F(Zo4, TheLastRevealStartsAgainWhileVolume184ReadsFiredAndThenWaitsForItsObject) {
  Tick();
  world().FireVolume(zo4, 184);
  Tick();
  ExpectReveal(1069, 38);
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo4_event01_block17_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo4_event01_block17_line 345"))
      << "the block started again and waits for object 1069, which it removed";
  Ticks(50);
  EXPECT_EQ(Count(State(1069, 0)), 1);
}

// A player standing in a camera volume: the camera given to his view and the state it leaves.
class Zo4Cameras : public WorldCases<Zo4World, VolumeCameraCase> {};

TEST_P(Zo4Cameras, TheVolumesCameraIsGivenToThePlayerInIt) { ExpectVolumeCamera(zo4, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Zo4, Zo4Cameras,
    testing::Values(VolumeCameraCase{"PlayerOneIn174", 174, engine::OccupantPlayerOne,
                                     CameraCalls(zo4, 1, 1095, 1098, 1096, 25, 200, 0, 60), 1},
                    VolumeCameraCase{"PlayerTwoIn175", 175, engine::OccupantPlayerTwo,
                                     CameraCalls(zo4, 2, 1099, 1100, 1100, 25, 200, 0, 60), 2},
                    VolumeCameraCase{"PlayerOneIn176", 176, engine::OccupantPlayerOne,
                                     CameraCalls(zo4, 1, 1101, 1104, 1102, 25, 200, 0, 60), 4},
                    VolumeCameraCase{"PlayerTwoIn177", 177, engine::OccupantPlayerTwo,
                                     CameraCalls(zo4, 2, 1105, 1106, 1106, 25, 200, 0, 60), 5},
                    VolumeCameraCase{"PlayerOneIn178", 178, engine::OccupantPlayerOne,
                                     CameraCalls(zo4, 1, 1107, 1110, 1108, 25, 200, 0, 30), 6}),
    CaseName);

// A player walking in from zo3: the street's entry camera (preset 22, over the same markers as
// volume 174's preset-25 camera) given to that player's view once, on the first tick in the unit,
// and the player's camera state set to 1.
struct ArrivalCase {
  const char* name;
  int32_t playerOne;
  int32_t playerTwo;
  Texts camera;
  int32_t state1;
  int32_t state2;
};

class Zo4ArrivalCameras : public WorldCases<Zo4World, ArrivalCase> {};

TEST_P(Zo4ArrivalCameras, TheEntryCameraIsGivenOnceToEachPlayerWhoArrives) {
  const ArrivalCase& c = GetParam();
  Place(c.playerOne, c.playerTwo);
  Tick();
  const Texts did = Did();
  ASSERT_GE(did.size(), c.camera.size());
  EXPECT_EQ(Texts(did.begin(), did.begin() + static_cast<std::ptrdiff_t>(c.camera.size())),
            c.camera)
      << "the entry camera opens the arrival tick";
  EXPECT_EQ(Var("g_camerastate1"), c.state1);
  EXPECT_EQ(Var("g_camerastate2"), c.state2);
  Ticks(5);
  EXPECT_EQ(Count("SelectCamera(22, 0)"), c.state1 + c.state2) << "once per player";
}

INSTANTIATE_TEST_SUITE_P(
    Zo4, Zo4ArrivalCameras,
    testing::Values(
        ArrivalCase{"PlayerOneArrives", zo4, zo3,
                    CameraCalls(zo4, 1, 1095, 1098, 1096, 22, 200, 0, 60), 1, 0},
        ArrivalCase{"PlayerTwoArrives", zo3, zo4,
                    CameraCalls(zo4, 2, 1095, 1098, 1096, 22, 200, 0, 60), 0, 1},
        ArrivalCase{"BothArrive", zo4, zo4,
                    Joined({CameraCalls(zo4, 1, 1095, 1098, 1096, 22, 200, 0, 60),
                            CameraCalls(zo4, 2, 1095, 1098, 1096, 22, 200, 0, 60)}),
                    1, 1}),
    CaseName);

const Texts themeStep = {"SetMusicChannel(1, \"MX_ZO4_01\", 0, 5)",
                         "SetMusicChannel(0, \"\", 15, 0)"};
const std::string queueBackground = "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)";
const Texts backgroundStep = {"SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)",
                              "SetMusicChannel(1, \"\", 45, 0)"};
const std::string queueZo5 = "QueueMusicTrack(1281, \"MX_ZO5_01\", 0)";

TEST_F(Zo4, TheThemeHandsBackToTheBackgroundOnceItRunsOutButNotBefore150) {
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(Did(), themeStep));
  const int32_t start = Now();
  Ticks(30);
  EXPECT_EQ(Did(), Texts{queueBackground});
  world().StopMusic(engine::Channel1);
  ASSERT_NE(PlayUntil(backgroundStep[0], 200), -1);
  EXPECT_EQ(Now() - start, 150) << "the theme's block ends 150.0 after it began";
  EXPECT_TRUE(ContainsRun(Did(), backgroundStep));
  Ticks(44);
  EXPECT_EQ(Count(queueZo5), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{queueZo5}) << "45.0 later";
  world().StopMusic(engine::Channel0);
  world().StopMusic(engine::Channel1);
  engine_.Unit(zo4).stateFlags = engine::UnitFlagMusic;
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_).size(), 6u) << "held on, no step comes again";
}

TEST_F(Zo4, TheHeavysDeathHandsBackToTheBackgroundWhileTheThemePlays) {
  TickWithMusicFlag();
  world().AddObject(heavy);
  world().KillInPlace(heavy);
  const int32_t start = Now();
  ASSERT_NE(PlayUntil(backgroundStep[0], 200), -1);
  EXPECT_EQ(Now() - start, 150) << "no sooner than the theme's block ends";
  EXPECT_TRUE(ContainsRun(Did(), backgroundStep));
}

TEST_F(Zo4, WhileTheThemePlaysTheBackgroundWaitsForTheHeavysDeath) {
  TickWithMusicFlag();
  Ticks(300);
  EXPECT_EQ(Count(backgroundStep[0]), 0);
  world().AddObject(heavy);
  world().KillInPlace(heavy);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), backgroundStep));
}

// zo4's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo4EventWaits = {
    // entry camera; arrival set-up
    {0, 0, 25, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 42, 0},
    {0, 1, 44, 0},
    {0, 1, 45, 0},
    {0, 1, 46, 0},
    {0, 1, 47, 0},
    {0, 1, 48, 0},
    {0, 1, 49, 0},
    {0, 1, 50, 0},
    // the first mortar
    {1, 0, 72, 0},
    {1, 0, 73, 100},
    {1, 0, 74, 0},
    {1, 0, 75, 90},
    {1, 0, 76, 0},
    // the second mortar
    {1, 1, 86, 0},
    {1, 1, 88, 0},
    {1, 1, 89, 100},
    {1, 1, 90, 0},
    {1, 1, 91, 90},
    {1, 1, 92, 0},
    {1, 1, 93, 0},
    {1, 1, 94, 100},
    {1, 1, 95, 0},
    {1, 1, 96, 90},
    {1, 1, 97, 0},
    {1, 1, 98, 60},
    {1, 1, 100, 16},
    // cameras at volumes 174 and 175; group 35; the car crash
    {1, 3, 129, 0, "signalcamera ends in its tick"},
    {1, 4, 133, 0, "signalcamera ends in its tick"},
    {1, 5, 142, 0},
    {1, 6, 158, 0},
    // the first street fight; marker 1079
    {1, 7, 168, 0},
    {1, 7, 169, 84},
    {1, 7, 170, 0},
    {1, 8, 189, 0},
    {1, 8, 190, 0},
    {1, 8, 191, 600},
    {1, 8, 192, 0},
    // camera at volume 176; the street fight's reveal; marker 1078
    {1, 9, 201, 0, "signalcamera ends in its tick"},
    {1, 10, 211, 90},
    {1, 10, 212, 0},
    {1, 10, 213, 100},
    {1, 10, 214, 0},
    {1, 10, 215, 0},
    {1, 10, 216, 0},
    {1, 10, 217, 0},
    {1, 10, 218, 90},
    {1, 10, 219, 0},
    {1, 11, 232, 0},
    {1, 11, 233, 600},
    {1, 11, 234, 0},
    // volume 182's waves and reveals; camera at volume 177
    {1, 12, 245, 40},
    {1, 12, 249, 0},
    {1, 12, 250, 100},
    {1, 12, 251, 0},
    {1, 12, 252, 90},
    {1, 12, 253, 0},
    {1, 12, 254, 0},
    {1, 12, 255, 100},
    {1, 12, 256, 0},
    {1, 12, 257, 90},
    {1, 12, 258, 0},
    {1, 13, 263, 0, "signalcamera ends in its tick"},
    // the second street fight; the heavy dead; camera at volume 178; the last reveal
    {1, 14, 291, 0},
    {1, 14, 292, 50},
    {1, 14, 293, 0},
    {1, 14, 298, 100},
    {1, 14, 299, 0},
    {1, 14, 300, 100},
    {1, 14, 301, 0},
    {1, 14, 302, 90},
    {1, 14, 303, 0},
    {1, 15, 314, 0},
    {1, 15, 315, 0},
    {1, 15, 316, 600},
    {1, 15, 317, 0},
    {1, 16, 337, 0, "signalcamera ends in its tick"},
    {1, 17, 345, 0},
    {1, 17, 346, 100},
    {1, 17, 347, 0},
    {1, 17, 348, 90},
    {1, 17, 349, 0},
    // the music chain
    {2, 0, 366, 30},
    {2, 0, 368, 120},
    {2, 1, 388, 45}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo4Waits = {
    zo4EventWaits,
    {},
    {{0, 1}, {1, 0}, {1, 1}, {1, 5}, {1, 6}, {1, 7}, {1, 10}, {1, 11}, {1, 12}, {1, 14}, {1, 15}, {2, 0}, {2, 1}},
};

// Single play with the music: the turret hacked; then the players cross every volume of the
// street at once, so that its fights run side by side: both mortars and their waves, group 35,
// the car crash, the first street fight with its reveal, volume 182's fight, the second street
// fight with the heavy killed, the last reveal; the three markers lit; the music held on past
// its last step.
TEST_F(Zo4, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(zo4).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo4", zo4Waits, [&] {
    Arrive();
    world().Player(1).record.position = world().Object(terminal)->record.position;
    Tick();
    world().Object(terminal)->attributes[engine::AttrScriptedState] = 3;
    Tick();
    world().Object(terminal)->attributes[engine::AttrScriptedState] = 2;
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(1074), MsgTurretHackB, 1)"));
    for (int32_t volume : {179, 180, 175, 181, 185, 182, 186, 184}) world().FireVolume(zo4, volume);
    ASSERT_TRUE(RunUntilCalled(Spawn(heavy)));
    Tick();
    world().KillInPlace(heavy);
    ASSERT_TRUE(RunUntilCalled(Wave(401)));
    Clear({409, 401, 408, 406, 410});
    ASSERT_TRUE(RunUntilCalled(Wave(407)));
    ASSERT_TRUE(RunUntilCalled(Wave(404)));
    Clear({403, 405, 404, 407});
    ASSERT_TRUE(RunUntilCalled(State(1079, 1)));
    ASSERT_TRUE(RunUntilCalled(State(1078, 1)));
    ASSERT_TRUE(RunUntilCalled(State(1077, 1)));
    Tick();
  });
  for (int32_t n : {1070, 1065, 1066, 1071, 1067, 1068, 1072, 1069})
    EXPECT_EQ(Count(Remove(n)), 1) << n;
  EXPECT_EQ(Count(State(1094, 2)), 1);
  EXPECT_EQ(MusicCalls(engine_),
            Joined({themeStep, {queueBackground}, backgroundStep, {queueZo5}}));
}

TEST_F(Zo4, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo4");
}

TEST(Zo4Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo4", 1075,
      WithStandardVariables({"zo4cameraintro", "multiplayergateopen", "mortar1ison", "mortar2ison",
                             "vohandle", "turretson", "turret_near1", "hack_prompt_destroyed1",
                             "cam2activated", "carcrash1", "streetfight1", "zo4street_fight01",
                             "display", "gameplay4", "streetfight2", "heavydead", "music_guard01",
                             "musicpass1", "music_guard02"}));
}

}  // namespace
