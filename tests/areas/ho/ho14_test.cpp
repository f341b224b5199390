// ho14, the elevator ride after LORM's choice, loaded from ho_scripts.so and played in the
// stand-in engine: the arrival (player two set down, the elevator asked to move, ho13's fist bump
// closed), LORM riding along only when he was spared and both players are in, his death, the exit
// door once ho15 has loaded, the elevator's sound loop and music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho14 = engine::unit::ho14;
constexpr int32_t ho13 = engine::unit::ho13;
constexpr int32_t ho15 = engine::unit::ho15;

constexpr int32_t elevator = 2368;
constexpr int32_t playerTwoMark = 2370;
constexpr int32_t exitDoor = 2371;
constexpr int32_t lorm = 2372;
constexpr engine::Vec4 markAt = {-20.0f, 40.0f, 110.0f, 1.0f};  // placement 2370

// The first player in on tick 1: the ride's steps come on these ticks.
constexpr int32_t warped = 6;        // after the 5.0 wait, the elevator asked on the same tick
constexpr int32_t doorCanOpen = 16;  // 10.0 later: the fist bump's arrival is called
constexpr int32_t transitionEnds = 21;
constexpr int32_t sceneEnds = 51;

Texts Camera(int view) { return CameraCalls(ho14, view, 2374, 2375, 2375, 20, 200, 1, 60); }
const Texts playerTwoSetDown = {"MakePositionParam(scratchPosition)",
                                "SendMessage(player2, MsgWarpToPosition, position(-20, 40, 110))",
                                "SetObjectUnit(player2, 56)"};
const std::string elevatorMoves = "SendMessage(object(2368), MsgRequestState, 1)";
const std::string transitionEnded = "EndUnitTransition()";
const std::string sceneEnded = "EndScriptedScene()";
const std::string exitDoorOpens = "SendMessage(object(2371), MsgSetObjectState, 1)";
const std::string lormSpawned = "SpawnPlacement(placement(56,2372))";
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
const std::string loopMade = "CreateSound(1154, 1056)";
const Texts musicStarts = {"SetMusicChannel(0, \"MX_Elevator_01c\", 0, 5)",
                           "SetMusicChannel(1, \"\", 15, 0)"};
const std::string ho15TrackQueued = "QueueMusicTrack(3841, \"BG_HO7_01\", 0)";
std::string Released(int32_t handle) { return "ReleaseSound(" + std::to_string(handle) + ")"; }
std::string Played(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }

// ho14 as ho13's fist bump leaves the players: the scripted scene open, ho15 not yet loaded,
// LORM spared; player one in ho14, player two still in ho13 unless a test places them otherwise.
class Ho14World : public UnitPlay {
 protected:
  void OpenWorld() { OpenRide({}); }
  void OpenRide(const std::set<int32_t>& missing) {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho14", ho14));
    for (int32_t marker : {2374, 2375, playerTwoMark, lorm}) {
      if (missing.count(marker) == 0)
        world().AddPlacement(ho14, marker, marker == playerTwoMark ? markAt : engine::Vec4{});
    }
    for (int32_t object : {elevator, exitDoor}) {
      if (missing.count(object) == 0) world().AddObject(object);
    }
    world().AddUnit(ho15).loaded = false;
    world().storyFlags[0] = 1;
    world().inScriptedScene = true;
    Place(ho14, ho13);
  }
};
using Ho14 = WorldTest<Ho14World>;
template <class Case>
using Ho14Cases = WorldCases<Ho14World, Case>;
class Ho14Missing : public Ho14World, public ::testing::Test {};

TEST_F(Ho14, PlayerOneArrivesLormRidesAlongAndTheExitDoorOpensOnHo15) {
  TickWithMusicFlag();
  EXPECT_EQ(Did(), Joined({Camera(1), musicStarts, {loopMade}}));
  EXPECT_EQ(Var("ho14cameraintro"), 1) << "set before the pause";
  const int32_t loop = Var("sfxelevator");
  const std::map<int32_t, Texts> ride = PlayTo(sceneEnds + 10);
  const std::map<int32_t, Texts> expected = {
      // player two set down in the unit, so LORM rides along on the same tick
      {warped, Joined({playerTwoSetDown, {elevatorMoves, lormSpawned}})},
      {warped + 1, Camera(2)},
      {transitionEnds, {transitionEnded}},
      {31, {ho15TrackQueued}},
      {46, {Played(loop)}},
      {sceneEnds, {sceneEnded}},
  };
  EXPECT_EQ(ride, expected);
  EXPECT_EQ(world().Player(2).record.position.x, markAt.x);
  EXPECT_EQ(world().Player(2).record.unitNumber, ho14);
  EXPECT_EQ(Var("introlorm"), 1);
  EXPECT_EQ(Var("elevatordoorcanopen"), 1);
  EXPECT_NE(world().Object(lorm), nullptr);

  world().LoadUnit(ho15);
  Tick();
  EXPECT_EQ(Did(), (Texts{Released(loop), exitDoorOpens}));
  EXPECT_EQ(Var("unit15_isloaded"), 1);
  EXPECT_EQ(Var("sfxelevator"), 0);
  Ticks(20);
  EXPECT_EQ(Count(exitDoorOpens), 1);
  EXPECT_EQ(Count(lormSpawned), 1);
  EXPECT_EQ(Count(missionFailed), 0);
}

// Which side ho13's choice took, and who stands in the unit when.
struct Company {
  const char* name;
  int32_t storyFlag;
  int32_t one, two;  // where the players stand from the start
  int32_t joinAt;    // the tick player two walks in himself (0: only the warp brings him)
  int32_t spawned;   // -1 never
};

using Ho14Lorm = Ho14Cases<Company>;

TEST_P(Ho14Lorm, LormComesOnlyWhenSparedAndWithBothPlayersIn) {
  const Company& c = GetParam();
  world().storyFlags[0] = c.storyFlag;
  Place(c.one, c.two);
  while (Now() < 60) {
    if (Now() + 1 == c.joinAt) Place(c.one, ho14);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(lormSpawned), c.spawned);
  EXPECT_EQ(Count(lormSpawned), c.spawned < 0 ? 0 : 1);
  EXPECT_EQ(Var("introlorm"), c.spawned < 0 ? 0 : 1);
  if (c.spawned < 0) {
    // a LORM lying dead in the car is no concern of this unit without him brought in
    world().AddObject(lorm);
    world().KillInPlace(lorm);
    Ticks(3);
    EXPECT_EQ(Count(missionFailed), 0);
    EXPECT_EQ(Var("lormisdead"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ho14, Ho14Lorm,
    testing::Values(Company{"SparedBothInAtOnce", 1, ho14, ho14, 0, 1},
                    Company{"SparedPlayerTwoWalksIn", 1, ho14, ho13, 3, 3},
                    Company{"SparedPlayerTwoSetDownByTheRide", 1, ho14, ho13, 0, warped},
                    Company{"SparedPlayerTwoAlone", 1, ho13, ho14, 0, -1},
                    Company{"KilledBothIn", 0, ho14, ho14, 0, -1},
                    Company{"FlagReadTwo", 2, ho14, ho14, 0, -1}),
    CaseName);

TEST_F(Ho14, LormsDeathOnBoardFailsTheMissionOnce) {
  Place(ho14, ho14);
  Tick();
  ASSERT_EQ(Did(), Joined({Camera(1), Camera(2), {lormSpawned}}));
  Ticks(10);
  EXPECT_EQ(Count(missionFailed), 0) << "alive, he fails nothing";
  world().KillInPlace(lorm);
  Tick();
  EXPECT_EQ(Did(), Texts{missionFailed});
  EXPECT_EQ(Var("lormisdead"), 1);
  Ticks(10);
  EXPECT_EQ(Count(missionFailed), 1);
}

TEST_F(Ho14, NobodyInTheUnitLeavesTheSceneOpenAndTheDoorShut) {
  Place(ho13, ho13);
  world().LoadUnit(ho15);
  Ticks(sceneEnds + 20);
  EXPECT_EQ(All(), Texts{});
  EXPECT_TRUE(world().inScriptedScene);
}

// When ho15 reports loaded, and so when the exit door opens; the loop plays 45.0 in with the
// handle it holds then.
struct Ho15Loads {
  const char* name;
  int32_t loadAt;  // 0 loaded from the start, -1 never
  int32_t opens;   // -1 never
};

using Ho14Door = Ho14Cases<Ho15Loads>;

TEST_P(Ho14Door, TheExitDoorOpensOnceTheDoorCanOpenAndHo15HasLoaded) {
  const Ho15Loads& c = GetParam();
  if (c.loadAt == 0) world().LoadUnit(ho15);
  TickWithMusicFlag();
  const int32_t loop = Var("sfxelevator");
  ASSERT_NE(world().Sound(loop), nullptr);
  while (Now() < 120) {
    if (Now() + 1 == c.loadAt) world().LoadUnit(ho15);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(exitDoorOpens), c.opens);
  EXPECT_EQ(FirstTickOf(sceneEnded), sceneEnds) << "the door does not cut the arrival short";
  if (c.opens < 0) {
    EXPECT_TRUE(world().Sound(loop)->playing) << "the elevator keeps humming";
    EXPECT_EQ(Var("sfxelevator"), loop);
    return;
  }
  EXPECT_EQ(DidOn(c.opens), (Texts{Released(loop), exitDoorOpens}));
  EXPECT_EQ(Count(exitDoorOpens), 1);
  EXPECT_EQ(FirstTickOf(Played(c.opens < 46 ? 0 : loop)), 46);
}

INSTANTIATE_TEST_SUITE_P(Ho14, Ho14Door,
                         testing::Values(Ho15Loads{"LoadedFromTheStart", 0, doorCanOpen},
                                         Ho15Loads{"LoadsDuringTheArrival", 30, 30},
                                         Ho15Loads{"LoadsAfterTheScene", 90, 90},
                                         Ho15Loads{"NeverLoads", -1, -1}),
                         CaseName);

TEST_F(Ho14, MusicStartsWithTheMusicFlagQueuesHo15sTrack30LaterAndNeverRestarts) {
  Place(ho13, ho13);
  Ticks(3);
  EXPECT_EQ(MusicCalls(engine_), Texts{}) << "not before the music flag";
  TickWithMusicFlag();
  const int32_t started = Now();
  EXPECT_EQ(world().Music(0).track, "MX_Elevator_01c");
  EXPECT_EQ(PlayUntil(ho15TrackQueued, 40), started + 30);
  for (int i = 0; i < 60; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({musicStarts, {ho15TrackQueued}}));
  EXPECT_EQ(Count(loopMade), 1);
  EXPECT_EQ(FirstTickOf(Played(Var("sfxelevator"))), started + 45);
}

TEST_F(Ho14Missing, AMissingElevatorHoldsTheRideAfterPlayerTwoIsSetDown) {
  ASSERT_NO_FATAL_FAILURE(OpenRide({elevator}));
  TraceOn();
  TicksUntil(30);
  EXPECT_TRUE(Contains(TraceNow(), "ho14_event00_block1_line 43"));
  EXPECT_EQ(FirstTickOf(playerTwoSetDown[1]), warped);
  EXPECT_EQ(Var("elevatordoorcanopen"), 0);
  world().AddObject(elevator);
  Tick();
  EXPECT_EQ(Did(), Texts{elevatorMoves});
  EXPECT_EQ(PlayUntil(transitionEnded, 30), 31 + 15);
}

TEST_F(Ho14, TraceLinesNameTheUnitItsFistBumpAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"ho14_event00_block0_line 0", "ho14_proc_setcameraunitentry_block0_line 0",
                   "ho14_proc_setcamera_block0_line 0", "ho14_event00_block1_line 0",
                   "ho14_event02_block0_line 0", "ho14_event02_block1_line 0"}));
  Tick();
  EXPECT_EQ(TraceNow(), (Texts{"ho14_event00_block0_line 0", "ho14_event00_block1_line 38",
                               "ho14_event02_block0_line 113", "ho14_event02_block1_line 128"}));
  TicksUntil(warped);
  EXPECT_TRUE(Contains(TraceNow(), "ho14_event01_block0_line 0"));
  TicksUntil(doorCanOpen);
  EXPECT_TRUE(Contains(TraceNow(), "ho14_proc_open_fistbump_block0_line 0"));
  ExpectOnlyTheVersionMessage("ho14");
}

const WaitTable ho14EventWaits = {{0, 0, 25, 0}, {0, 1, 38, 5},   {0, 1, 39, 0},
                                  {0, 1, 43, 0}, {0, 1, 44, 10},  {0, 1, 46, 0},
                                  {1, 1, 84, 0}, {2, 0, 113, 30}, {2, 1, 128, 45}};

const UnitWaits ho14Waits = {
    ho14EventWaits,
    {},
    {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},
};

// The ride with the music flag up throughout and the level's objects and records turning up
// late: the arrival, the fist bump, ho15 loaded and the exit door opened onto it.
TEST_F(Ho14, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho14).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho14", ho14Waits, [&] {
    Place(ho14, ho14);
    ASSERT_GT(PlayUntil(sceneEnded, 100), 0);
    world().LoadUnit(ho15);
    ASSERT_GT(PlayUntil(exitDoorOpens, 60), 0);
    Ticks(5);
  });
}

TEST(Ho14Module, UnitHandsOutItsVariableTableWithLormsDeathAt516) {
  ExpectVariables(HO_SCRIPTS, "ho14",
                  {{"ho14cameraintro", 2221}, {"elevatordoorcanopen", 2222}, {"introlorm", 2223},
                   {"unit15_isloaded", 2224}, {"sfxelevator", 2225}, {"lormisdead", 516},
                   {"mxguard01", 2226}, {"sfxguard01", 2227}, {"g_camerastate1", 2228},
                   {"g_camerastate2", 2229}, {"shield_attach", 2230}, {"breachkaput", 2231},
                   {"rnd_vo", 2232}, {"voketh", 2233}, {"vodorva", 2234}, {"vo_guard", 2235},
                   {"sfxalarm", 2236}, {"runonce", 2237}, {"waitingonload", 2238},
                   {"health_checked", 2239}});
}

}  // namespace
