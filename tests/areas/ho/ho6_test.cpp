// ho6, the first elevator ride, loaded from ho_scripts.so and played in the stand-in engine: the
// arrival in the dark that ho5 left (player two set down at his mark, the elevator door asked to
// move, the fade-in), the 180.0 ride, the exit door once ho7 has loaded, the elevator's sound
// loop and music, and the level data the ride waits for.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho6 = engine::unit::ho6;
constexpr int32_t ho5 = engine::unit::ho5;
constexpr int32_t ho7 = engine::unit::ho7;

constexpr int32_t elevatorDoor = 2006;
constexpr int32_t exitDoor = 2007;
constexpr int32_t playerTwoMark = 2008;
constexpr engine::Vec4 markAt = {-60.0f, 5.0f, 410.0f, 1.0f};  // placement 2008
constexpr engine::Vec4 playerOneAt = {20.0f, 5.0f, 380.0f, 1.0f};

// The first player in on tick 1: the ride's steps come on these ticks.
constexpr int32_t warped = 6;      // after the 5.0 wait
constexpr int32_t sceneEnds = 21;  // after the 15.0 of fade-in
constexpr int32_t rideOver = 201;  // after the 180.0 ride

Texts Camera(int view) { return CameraCalls(ho6, view, 2011, 2012, 2012, 20, 200, 1, 60); }
Texts PlayerTwoWarpedTo(const std::string& position) {
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(player2, MsgWarpToPosition, position(" + position + "))",
          "SetObjectUnit(player2, 48)"};
}
const Texts playerTwoSetDown = PlayerTwoWarpedTo("-60, 5, 410");
const std::string elevatorDoorMoves = "SendMessage(object(2006), MsgRequestState, 1)";
const std::string screenBack = "FadeScreenLayer(10, 0, 15)";
const std::string sceneEnded = "EndScriptedScene()";
const std::string exitDoorOpens = "SendMessage(object(2007), MsgSetObjectState, 1)";
const std::string loopMade = "CreateSound(1154, 1048)";
const Texts musicStarts = {"SetMusicChannel(0, \"MX_Elevator_01\", 0, 5)",
                           "SetMusicChannel(1, \"\", 45, 0)"};
const std::string ho7TrackQueued = "QueueMusicTrack(1281, \"MX_HO7_01\", 0)";
std::string Released(int32_t handle) { return "ReleaseSound(" + std::to_string(handle) + ")"; }
std::string Played(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }

// ho6 as ho5's exit leaves the players: in the dark, the scripted scene open, ho7 not yet
// loaded; the unit's markers and both doors there. Player one stands in ho6, player two still
// in ho5 unless a test places them otherwise.
class Ho6World : public UnitPlay {
 protected:
  void OpenWorld() { OpenRide({}); }
  // The same world with the markers and objects in `missing` left out.
  void OpenRide(const std::set<int32_t>& missing) {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho6", ho6));
    for (int32_t marker : {2011, 2012, playerTwoMark}) {
      if (missing.count(marker) == 0)
        world().AddPlacement(ho6, marker, marker == playerTwoMark ? markAt : engine::Vec4{});
    }
    for (int32_t door : {elevatorDoor, exitDoor}) {
      if (missing.count(door) == 0) world().AddObject(door);
    }
    world().AddUnit(ho7).loaded = false;
    world().Player(1).record.position = playerOneAt;
    world().inScriptedScene = true;
    Place(ho6, ho5);
  }
};
using Ho6 = WorldTest<Ho6World>;
template <class Case>
using Ho6Cases = WorldCases<Ho6World, Case>;
// A test of level data that is not there: it opens its own world.
class Ho6Missing : public Ho6World, public ::testing::Test {};

TEST_F(Ho6, PlayerOneArrivesTheRideRuns180AndTheExitDoorOpensOnceHo7HasLoaded) {
  world().LoadUnit(ho7);
  TickWithMusicFlag();
  EXPECT_EQ(Did(), Joined({Camera(1), musicStarts, {loopMade}}));
  const int32_t loop = Var("sfxelevator");
  const std::map<int32_t, Texts> ride = PlayTo(rideOver + 20);
  const std::map<int32_t, Texts> expected = {
      {warped, Joined({playerTwoSetDown, {elevatorDoorMoves, screenBack}})},
      // player two, now in the unit, gets his entry camera
      {warped + 1, Camera(2)},
      {sceneEnds, {sceneEnded}},
      {31, {ho7TrackQueued}},
      {46, {Played(loop)}},
      {rideOver, {Released(loop), exitDoorOpens}},
  };
  EXPECT_EQ(ride, expected);
  EXPECT_EQ(world().Player(2).record.position.x, markAt.x);
  EXPECT_EQ(world().Player(2).record.position.z, markAt.z);
  EXPECT_EQ(world().Player(2).record.unitNumber, ho6);
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x) << "player one stays put";
  EXPECT_FALSE(world().inScriptedScene);
  EXPECT_EQ(Var("ho6cameraintro"), 1);
  EXPECT_EQ(Var("elevatordoorcanopen"), 1);
  EXPECT_EQ(Var("unit7_isloaded"), 1);
  EXPECT_EQ(Var("sfxelevator"), 0);
  EXPECT_TRUE(world().Sound(loop)->released);
  EXPECT_FALSE(world().Sound(loop)->playing);
  EXPECT_EQ(Var("mxpass1"), 1);
  EXPECT_EQ(world().Music(1).queued, "MX_HO7_01");
}

// Who stands in ho6 first.
struct Arrival {
  const char* name;
  int32_t one, two;
};

using Ho6Arrival = Ho6Cases<Arrival>;

TEST_P(Ho6Arrival, WhoeverArrivesFirstBringsTheRideOnceAndOnlyPlayerTwoIsMoved) {
  Place(GetParam().one, GetParam().two);
  Ticks(warped - 1);
  EXPECT_EQ(Count(playerTwoSetDown[1]), 0) << "the ride waits 5.0 first";
  Tick();
  EXPECT_EQ(Did(), Joined({playerTwoSetDown, {elevatorDoorMoves, screenBack}}));
  EXPECT_EQ(world().Player(2).record.position.x, markAt.x);
  EXPECT_EQ(world().Player(2).record.unitNumber, ho6);
  Place(ho6, ho6);
  TicksUntil(rideOver - 1);
  EXPECT_EQ(Var("elevatordoorcanopen"), 0) << "the ride lasts 180.0";
  Tick();
  EXPECT_EQ(Var("elevatordoorcanopen"), 1);
  Ticks(50);
  EXPECT_EQ(Calls("SendMessage(player"), Texts{playerTwoSetDown[1]}) << "nobody else is moved";
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x);
  EXPECT_EQ(Count(elevatorDoorMoves), 1);
  EXPECT_EQ(Count(sceneEnded), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho6, Ho6Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", ho6, ho5},
                                         Arrival{"PlayerTwoAlone", ho5, ho6}),
                         CaseName);

TEST_F(Ho6, NobodyInTheUnitLeavesTheScreenBlackAndTheDoorShut) {
  Place(ho5, ho5);
  world().LoadUnit(ho7);
  Ticks(rideOver + 20);
  EXPECT_EQ(All(), Texts{});
  EXPECT_TRUE(world().inScriptedScene);
}

// When ho7 reports loaded, and so when the exit door opens.
struct Ho7Loads {
  const char* name;
  int32_t loadAt;  // 0 loaded from the start, -1 never
  int32_t opens;   // -1 never
};

using Ho6Door = Ho6Cases<Ho7Loads>;

TEST_P(Ho6Door, TheExitDoorOpensOnlyOnceTheRideIsOverAndHo7HasLoaded) {
  const Ho7Loads& c = GetParam();
  if (c.loadAt == 0) world().LoadUnit(ho7);
  TickWithMusicFlag();
  const int32_t loop = Var("sfxelevator");
  ASSERT_NE(world().Sound(loop), nullptr);
  while (Now() < 400) {
    if (Now() + 1 == c.loadAt) world().LoadUnit(ho7);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(exitDoorOpens), c.opens);
  if (c.opens < 0) {
    EXPECT_TRUE(world().Sound(loop)->playing) << "the elevator keeps humming";
    EXPECT_EQ(Var("sfxelevator"), loop);
    EXPECT_EQ(Var("unit7_isloaded"), 0);
    return;
  }
  EXPECT_EQ(DidOn(c.opens), (Texts{Released(loop), exitDoorOpens}));
  EXPECT_EQ(Var("sfxelevator"), 0);
  EXPECT_EQ(Count(exitDoorOpens), 1);
  EXPECT_EQ(Count(Released(loop)), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho7, Ho6Door,
                         testing::Values(Ho7Loads{"LoadedBeforeTheRideEnds", 0, rideOver},
                                         Ho7Loads{"LoadsAfterTheRide", 260, 260},
                                         Ho7Loads{"NeverLoads", -1, -1}),
                         CaseName);

TEST_F(Ho6, AMusicFlagRaisedLateLetsTheDoorReleaseTheLoopBeforeItPlays) {
  world().LoadUnit(ho7);
  TicksUntil(180);
  TickWithMusicFlag();
  const int32_t loop = Var("sfxelevator");
  ASSERT_NE(world().Sound(loop), nullptr);
  TicksUntil(rideOver);
  EXPECT_EQ(Did(), (Texts{Released(loop), exitDoorOpens}));
  EXPECT_EQ(PlayUntil(Played(0), 60), 181 + 45) << "the loop's handle is 0 by then";
  EXPECT_EQ(Count(Played(loop)), 0);
  EXPECT_FALSE(world().Sound(loop)->playing);
}

TEST_F(Ho6, MusicStartsWithTheMusicFlagQueuesHo7sTrack30LaterAndNeverRestarts) {
  Place(ho5, ho5);  // the music does not wait for the players
  Ticks(3);
  EXPECT_EQ(MusicCalls(engine_), Texts{}) << "not before the music flag";
  TickWithMusicFlag();
  const int32_t started = Now();
  EXPECT_EQ(Did(), Joined({musicStarts, {loopMade}}));
  EXPECT_EQ(world().Music(0).track, "MX_Elevator_01");
  EXPECT_EQ(PlayUntil(ho7TrackQueued, 40), started + 30);
  EXPECT_EQ(Var("mxpass1"), 1);
  EXPECT_EQ(FirstTickOf(Played(Var("sfxelevator"))), -1) << "the loop plays 45.0 in";
  for (int i = 0; i < 100; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({musicStarts, {ho7TrackQueued}}));
  EXPECT_EQ(Count(loopMade), 1);
  EXPECT_EQ(FirstTickOf(Played(Var("sfxelevator"))), started + 45);
}

TEST_F(Ho6Missing, AMissingElevatorDoorHoldsTheFadeInUntilItComes) {
  ASSERT_NO_FATAL_FAILURE(OpenRide({elevatorDoor}));
  TraceOn();
  TicksUntil(30);
  EXPECT_TRUE(Contains(TraceNow(), "ho6_event00_block1_line 40"));
  EXPECT_EQ(Count(playerTwoSetDown[1]), 1) << "player two is set down first";
  EXPECT_EQ(Count(screenBack), 0);
  world().AddObject(elevatorDoor);
  Tick();
  EXPECT_EQ(Did(), (Texts{elevatorDoorMoves, screenBack}));
  EXPECT_EQ(PlayUntil(sceneEnded, 20), 31 + 15);
}

TEST_F(Ho6Missing, WithoutPlayerTwosMarkHeIsWarpedToWhereTheScratchPositionLies) {
  ASSERT_NO_FATAL_FAILURE(OpenRide({playerTwoMark}));
  TicksUntil(warped);
  EXPECT_EQ(Did(), Joined({PlayerTwoWarpedTo("0, 0, 0"), {elevatorDoorMoves, screenBack}}))
      << "the warp is not held back";
}

TEST_F(Ho6Missing, AMissingExitDoorIsWaitedForWithTheLoopAlreadyReleased) {
  ASSERT_NO_FATAL_FAILURE(OpenRide({exitDoor}));
  world().LoadUnit(ho7);
  TickWithMusicFlag();
  const int32_t loop = Var("sfxelevator");
  TraceOn();
  TicksUntil(rideOver + 10);
  EXPECT_TRUE(Contains(TraceNow(), "ho6_event01_block0_line 64"));
  EXPECT_EQ(FirstTickOf(Released(loop)), rideOver);
  world().AddObject(exitDoor);
  Tick();
  EXPECT_EQ(Did(), Texts{exitDoorOpens});
  Ticks(10);
  EXPECT_EQ(Count(exitDoorOpens), 1);
  EXPECT_EQ(Count(Released(loop)), 1);
}

TEST_F(Ho6, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"ho6_event00_block0_line 0", "ho6_proc_setcameraunitentry_block0_line 0",
                   "ho6_proc_setcamera_block0_line 0", "ho6_event00_block1_line 0",
                   "ho6_event02_block0_line 0", "ho6_event02_block1_line 0"}));
  Tick();
  EXPECT_EQ(TraceNow(), (Texts{"ho6_event00_block0_line 0", "ho6_event00_block1_line 38",
                               "ho6_event02_block0_line 83", "ho6_event02_block1_line 101"}));
  ExpectOnlyTheVersionMessage("ho6");
}

// ho6's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho6EventWaits = {
    // the entry camera; the arrival and the ride
    {0, 0, 26, 0},
    {0, 1, 38, 5},
    {0, 1, 39, 0},
    {0, 1, 40, 0},
    {0, 1, 42, 15},
    {0, 1, 45, 180},
    // the exit door; the music; the elevator's sound
    {1, 0, 64, 0},
    {2, 0, 83, 30},
    {2, 1, 101, 45}};

const UnitWaits ho6Waits = {
    ho6EventWaits,
    {},
    {{0, 1}, {1, 0}, {2, 0}, {2, 1}},
};

// The ride with the music flag up throughout and the level's objects and records turning up
// late: the arrival, the ride, ho7 loaded and the exit door opened onto it. The entry camera
// is a monitor that ends within its tick, so its line shows no wait.
TEST_F(Ho6, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho6).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho6", ho6Waits, [&] {
    Place(ho6, ho6);
    ASSERT_GT(PlayUntilHolds([&] { return Var("elevatordoorcanopen") == 1; }, 400), 0);
    world().LoadUnit(ho7);
    ASSERT_GT(PlayUntil(exitDoorOpens, 60), 0);
    Ticks(5);
  });
}

TEST(Ho6Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho6", 1880,
      {"ho6cameraintro", "elevatordoorcanopen", "unit7_isloaded", "sfxelevator", "music_guard01",
       "mxpass1", "sfxguard01", "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput",
       "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce", "waitingonload",
       "health_checked"});
}

}  // namespace
