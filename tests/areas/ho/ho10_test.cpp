// ho10, the second elevator ride, loaded from ho_scripts.so and played in the stand-in engine:
// the arrival through ho9's fist bump (the elevator door asked to move, then player two set down
// at his mark, the unit transition and the scene ended), the exit door once ho11 has loaded, the
// elevator's sound loop and music, and the level data the ride waits for.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho10 = engine::unit::ho10;
constexpr int32_t ho9 = engine::unit::ho9;
constexpr int32_t ho11 = engine::unit::ho11;

constexpr int32_t elevatorDoor = 2186;
constexpr int32_t exitDoor = 2187;
constexpr int32_t playerTwoMark = 2188;
constexpr engine::Vec4 markAt = {-45.0f, 12.0f, 230.0f, 1.0f};  // placement 2188
constexpr engine::Vec4 playerOneAt = {15.0f, 12.0f, 260.0f, 1.0f};

// The first player in on tick 1: the ride's steps come on these ticks.
constexpr int32_t doorAsked = 6;     // after the 5.0 wait
constexpr int32_t doorCanOpen = 16;  // 10.0 later: the fist bump's arrival is called
constexpr int32_t warped = 21;       // its 5.0 later
constexpr int32_t sceneEnds = 51;    // its 30.0 later

Texts Camera(int view) { return CameraCalls(ho10, view, 2190, 2191, 2191, 20, 200, 1, 60); }
Texts PlayerTwoWarpedTo(const std::string& position) {
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(player2, MsgWarpToPosition, position(" + position + "))",
          "SetObjectUnit(player2, 52)", "EndUnitTransition()"};
}
const Texts playerTwoSetDown = PlayerTwoWarpedTo("-45, 12, 230");
const std::string elevatorDoorMoves = "SendMessage(object(2186), MsgRequestState, 1)";
const std::string sceneEnded = "EndScriptedScene()";
const std::string transitionEnded = "EndUnitTransition()";
const std::string exitDoorOpens = "SendMessage(object(2187), MsgSetObjectState, 1)";
const std::string loopMade = "CreateSound(1154, 1052)";
const Texts musicStarts = {"SetMusicChannel(1, \"MX_Elevator_01b\", 0, 15)",
                           "SetMusicChannel(0, \"\", 30, 0)"};
const std::string ho11TrackQueued = "QueueMusicTrack(3840, \"BG_HO11_01\", 0)";
std::string Released(int32_t handle) { return "ReleaseSound(" + std::to_string(handle) + ")"; }
std::string Played(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }

// ho10 as ho9's fist bump leaves the players: the scripted scene open, ho11 not yet loaded; the
// unit's markers and both doors there. Player one stands in ho10, player two still in ho9 unless
// a test places them otherwise.
class Ho10World : public UnitPlay {
 protected:
  void OpenWorld() { OpenRide({}); }
  // The same world with the markers and objects in `missing` left out.
  void OpenRide(const std::set<int32_t>& missing) {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho10", ho10));
    for (int32_t marker : {2190, 2191, playerTwoMark}) {
      if (missing.count(marker) == 0)
        world().AddPlacement(ho10, marker, marker == playerTwoMark ? markAt : engine::Vec4{});
    }
    for (int32_t door : {elevatorDoor, exitDoor}) {
      if (missing.count(door) == 0) world().AddObject(door);
    }
    world().AddUnit(ho11).loaded = false;
    world().Player(1).record.position = playerOneAt;
    world().inScriptedScene = true;
    Place(ho10, ho9);
  }
};
using Ho10 = WorldTest<Ho10World>;
template <class Case>
using Ho10Cases = WorldCases<Ho10World, Case>;
// A test of level data that is not there: it opens its own world.
class Ho10Missing : public Ho10World, public ::testing::Test {};

TEST_F(Ho10, PlayerOneArrivesTheFistBumpSetsPlayerTwoDownAndTheExitDoorOpensOnHo11) {
  TickWithMusicFlag();
  EXPECT_EQ(Did(), Joined({Camera(1), musicStarts, {loopMade}}));
  const int32_t loop = Var("sfxelevator");
  const std::map<int32_t, Texts> ride = PlayTo(sceneEnds + 20);
  const std::map<int32_t, Texts> expected = {
      {doorAsked, {elevatorDoorMoves}},
      {warped, playerTwoSetDown},
      // player two, now in the unit, gets his entry camera
      {warped + 1, Camera(2)},
      {31, {ho11TrackQueued}},
      {46, {Played(loop)}},
      {sceneEnds, {sceneEnded}},
  };
  EXPECT_EQ(ride, expected);
  EXPECT_EQ(world().Player(2).record.position.x, markAt.x);
  EXPECT_EQ(world().Player(2).record.position.z, markAt.z);
  EXPECT_EQ(world().Player(2).record.unitNumber, ho10);
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x) << "player one stays put";
  EXPECT_FALSE(world().inScriptedScene);
  EXPECT_EQ(Var("ho10cameraintro"), 1);
  EXPECT_EQ(Var("elevatordoorcanopen"), 1);
  EXPECT_EQ(Var("unit11_isloaded"), 0) << "ho11 has not loaded";
  EXPECT_TRUE(world().Sound(loop)->playing) << "the elevator hums on";

  world().LoadUnit(ho11);
  Tick();
  EXPECT_EQ(Did(), (Texts{Released(loop), exitDoorOpens}));
  EXPECT_EQ(Var("unit11_isloaded"), 1);
  EXPECT_EQ(Var("sfxelevator"), 0);
  EXPECT_TRUE(world().Sound(loop)->released);
  EXPECT_EQ(Var("mxpass1"), 1);
  EXPECT_EQ(world().Music(0).queued, "BG_HO11_01");
}

// Who stands in ho10 first.
struct Arrival {
  const char* name;
  int32_t one, two;
};

using Ho10Arrival = Ho10Cases<Arrival>;

TEST_P(Ho10Arrival, WhoeverArrivesFirstBringsTheRideOnceAndOnlyPlayerTwoIsMoved) {
  Place(GetParam().one, GetParam().two);
  TicksUntil(doorAsked - 1);
  EXPECT_EQ(Count(elevatorDoorMoves), 0) << "the ride waits 5.0 first";
  Tick();
  EXPECT_EQ(Did(), Texts{elevatorDoorMoves});
  EXPECT_EQ(Var("ho10cameraintro"), 1);
  TicksUntil(doorCanOpen - 1);
  EXPECT_EQ(Var("elevatordoorcanopen"), 0) << "10.0 after the door is asked";
  Tick();
  EXPECT_EQ(Var("elevatordoorcanopen"), 1);
  TicksUntil(warped - 1);
  EXPECT_EQ(Count(playerTwoSetDown[1]), 0) << "the fist bump's arrival waits 5.0 first";
  Tick();
  EXPECT_EQ(Did(), playerTwoSetDown);
  EXPECT_EQ(world().Player(2).record.position.x, markAt.x);
  EXPECT_EQ(world().Player(2).record.unitNumber, ho10);
  TicksUntil(sceneEnds - 1);
  EXPECT_TRUE(world().inScriptedScene);
  Tick();
  EXPECT_EQ(Did(), Texts{sceneEnded});
  Place(ho10, ho10);
  Ticks(100);
  EXPECT_EQ(Calls("SendMessage(player"), Texts{playerTwoSetDown[1]}) << "nobody else is moved";
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x);
  EXPECT_EQ(Count(elevatorDoorMoves), 1);
  EXPECT_EQ(Count(transitionEnded), 1);
  EXPECT_EQ(Count(sceneEnded), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho10, Ho10Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", ho10, ho9},
                                         Arrival{"PlayerTwoAlone", ho9, ho10}),
                         CaseName);

TEST_F(Ho10, NobodyInTheUnitLeavesTheSceneOpenAndTheDoorShut) {
  Place(ho9, ho9);
  world().LoadUnit(ho11);
  Ticks(sceneEnds + 20);
  EXPECT_EQ(All(), Texts{});
  EXPECT_TRUE(world().inScriptedScene);
}

// When ho11 reports loaded, and so when the exit door opens; the loop plays 45.0 in with the
// handle it holds then.
struct Ho11Loads {
  const char* name;
  int32_t loadAt;  // 0 loaded from the start, -1 never
  int32_t opens;   // -1 never
};

using Ho10Door = Ho10Cases<Ho11Loads>;

TEST_P(Ho10Door, TheExitDoorOpensOnceTheDoorCanOpenAndHo11HasLoaded) {
  const Ho11Loads& c = GetParam();
  if (c.loadAt == 0) world().LoadUnit(ho11);
  TickWithMusicFlag();
  const int32_t loop = Var("sfxelevator");
  ASSERT_NE(world().Sound(loop), nullptr);
  while (Now() < 200) {
    if (Now() + 1 == c.loadAt) world().LoadUnit(ho11);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(exitDoorOpens), c.opens);
  EXPECT_EQ(FirstTickOf(sceneEnded), sceneEnds) << "the door does not cut the arrival short";
  if (c.opens < 0) {
    EXPECT_TRUE(world().Sound(loop)->playing) << "the elevator keeps humming";
    EXPECT_EQ(Var("sfxelevator"), loop);
    EXPECT_EQ(Var("unit11_isloaded"), 0);
    return;
  }
  EXPECT_EQ(DidOn(c.opens), (Texts{Released(loop), exitDoorOpens}));
  EXPECT_EQ(Var("sfxelevator"), 0);
  EXPECT_EQ(Count(exitDoorOpens), 1);
  EXPECT_EQ(Count(Released(loop)), 1);
  // the loop plays with the handle it holds 45.0 in: 0 once the door has released it
  EXPECT_EQ(FirstTickOf(Played(c.opens < 46 ? 0 : loop)), 46);
}

INSTANTIATE_TEST_SUITE_P(Ho11, Ho10Door,
                         testing::Values(
                             // the door opens while the arrival still waits, the scene open
                             Ho11Loads{"LoadedFromTheStart", 0, doorCanOpen},
                             Ho11Loads{"LoadsDuringTheArrival", 30, 30},
                             Ho11Loads{"LoadsAfterTheScene", 120, 120},
                             Ho11Loads{"NeverLoads", -1, -1}),
                         CaseName);

TEST_F(Ho10, MusicStartsWithTheMusicFlagQueuesHo11sTrack30LaterAndNeverRestarts) {
  Place(ho9, ho9);  // the music does not wait for the players
  Ticks(3);
  EXPECT_EQ(MusicCalls(engine_), Texts{}) << "not before the music flag";
  TickWithMusicFlag();
  const int32_t started = Now();
  EXPECT_EQ(Did(), Joined({musicStarts, {loopMade}}));
  EXPECT_EQ(world().Music(1).track, "MX_Elevator_01b");
  EXPECT_EQ(PlayUntil(ho11TrackQueued, 40), started + 30);
  EXPECT_EQ(Var("mxpass1"), 1);
  EXPECT_EQ(FirstTickOf(Played(Var("sfxelevator"))), -1) << "the loop plays 45.0 in";
  for (int i = 0; i < 100; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({musicStarts, {ho11TrackQueued}}));
  EXPECT_EQ(Count(loopMade), 1);
  EXPECT_EQ(FirstTickOf(Played(Var("sfxelevator"))), started + 45);
}

TEST_F(Ho10Missing, AMissingElevatorDoorHoldsTheRideUntilItComes) {
  ASSERT_NO_FATAL_FAILURE(OpenRide({elevatorDoor}));
  TraceOn();
  TicksUntil(30);
  EXPECT_TRUE(Contains(TraceNow(), "ho10_event00_block1_line 39"));
  EXPECT_EQ(Var("ho10cameraintro"), 0);
  EXPECT_EQ(Count(playerTwoSetDown[1]), 0) << "player two waits for the door";
  world().AddObject(elevatorDoor);
  Tick();
  EXPECT_EQ(Did(), Texts{elevatorDoorMoves});
  EXPECT_EQ(Var("ho10cameraintro"), 1);
  EXPECT_EQ(PlayUntil(playerTwoSetDown[1], 30), 31 + 15);
  EXPECT_EQ(PlayUntil(sceneEnded, 40), 31 + 45);
}

TEST_F(Ho10Missing, WithoutPlayerTwosMarkHeIsWarpedToWhereTheScratchPositionLies) {
  ASSERT_NO_FATAL_FAILURE(OpenRide({playerTwoMark}));
  TicksUntil(warped);
  EXPECT_EQ(Did(), PlayerTwoWarpedTo("0, 0, 0")) << "the warp is not held back";
}

TEST_F(Ho10Missing, AMissingExitDoorIsWaitedForWithTheLoopAlreadyReleased) {
  ASSERT_NO_FATAL_FAILURE(OpenRide({exitDoor}));
  world().LoadUnit(ho11);
  TickWithMusicFlag();
  const int32_t loop = Var("sfxelevator");
  TraceOn();
  TicksUntil(doorCanOpen + 10);
  EXPECT_TRUE(Contains(TraceNow(), "ho10_event01_block0_line 71"));
  EXPECT_EQ(FirstTickOf(Released(loop)), doorCanOpen);
  world().AddObject(exitDoor);
  Tick();
  EXPECT_EQ(Did(), Texts{exitDoorOpens});
  Ticks(10);
  EXPECT_EQ(Count(exitDoorOpens), 1);
  EXPECT_EQ(Count(Released(loop)), 1);
}

TEST_F(Ho10, TraceLinesNameTheUnitItsFistBumpAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"ho10_event00_block0_line 0", "ho10_proc_setcameraunitentry_block0_line 0",
                   "ho10_proc_setcamera_block0_line 0", "ho10_event00_block1_line 0",
                   "ho10_event02_block0_line 0", "ho10_event02_block1_line 0"}));
  Tick();
  EXPECT_EQ(TraceNow(), (Texts{"ho10_event00_block0_line 0", "ho10_event00_block1_line 37",
                               "ho10_event02_block0_line 91", "ho10_event02_block1_line 108"}));
  TicksUntil(doorCanOpen);
  EXPECT_EQ(TraceNow(), (Texts{"ho10_event00_block0_line 0", "ho10_event00_block1_line 44",
                               "ho10_proc_open_fistbump_marker_block0_line 0",
                               "ho10_event02_block0_line 91", "ho10_event02_block1_line 108"}));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ho10_proc_open_fistbump_marker_block0_line 1710"));
  TicksUntil(warped + 1);
  EXPECT_TRUE(Contains(TraceNow(), "ho10_proc_open_fistbump_marker_block0_line 1713"));
  ExpectOnlyTheVersionMessage("ho10");
}

// ho10's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho10EventWaits = {
    // the entry camera; the arrival and the ride
    {0, 0, 25, 0},
    {0, 1, 37, 5},
    {0, 1, 39, 0},
    {0, 1, 44, 10},
    {0, 1, 46, 0},
    // the exit door; the music; the elevator's sound
    {1, 0, 71, 0},
    {2, 0, 91, 30},
    {2, 1, 108, 45}};

const UnitWaits ho10Waits = {
    ho10EventWaits,
    {},
    {{0, 1}, {1, 0}, {2, 0}, {2, 1}},
};

// The ride with the music flag up throughout and the level's objects and records turning up
// late: the arrival, the fist bump's arrival, ho11 loaded and the exit door opened onto it. The
// entry camera is a monitor that ends within its tick, so its line shows no wait.
TEST_F(Ho10, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho10).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho10", ho10Waits, [&] {
    Place(ho10, ho10);
    ASSERT_GT(PlayUntil(sceneEnded, 100), 0);
    world().LoadUnit(ho11);
    ASSERT_GT(PlayUntil(exitDoorOpens, 60), 0);
    Ticks(5);
  });
}

TEST(Ho10Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho10", 2037,
      {"ho10cameraintro", "elevatordoorcanopen", "unit11_isloaded", "sfxelevator", "music_guard01",
       "mxpass1", "sfxguard01", "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput",
       "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce", "waitingonload",
       "health_checked"});
}

}  // namespace
