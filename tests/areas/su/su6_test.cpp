// su6, the elevator to su7, loaded from su_scripts.so and played in the stand-in engine: the
// arrival through the fist-bump transition, the ride, the door that opens once su7 is loaded,
// KX's line and his walk into su7, the mission failing if KX dies, and the elevator music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t su6 = engine::unit::su6;
constexpr int32_t su7 = engine::unit::su7;
constexpr int32_t nowhere = 0;

constexpr int32_t kx = 3994;
constexpr int32_t elevatorDoor = 3992;
constexpr engine::Vec4 startMarker = {-30.0f, 75.0f, 410.0f, 1.0f};  // placement 3991
constexpr float rideTime = 260.0f;

const std::string kxSpawned = "SpawnPlacement(placement(96,3994))";
const std::string playerTwoWarped =
    "SendMessage(player2, MsgWarpToPosition, position(-30, 75, 410))";
const std::string doorOpens = "SendMessage(object(3992), MsgSetObjectState, 1)";
const std::string kxLine = "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_004\", 1096)";
const std::string kxSentOn =
    "SendMessage(object(3994), MsgMoveOrder, {placement(97,3998), 0, 2, 5})";
const std::string kxRemoved = "RemoveObject(object(3994), 1)";
const std::string shaftHidden = "SetTerrainGroupHidden(group(96,1), 1)";
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";

Texts EntryCamera(int view) { return CameraCalls(su6, view, 3996, 3997, 3997, 20, 200, 1, 60); }

// su6 as the players arrive from su5: both in the elevator, its markers and objects placed, the
// shaft's terrain group there; su7 not loaded yet.
class Su6 : public UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su6", su6));
    for (int32_t marker : {3991, 3994, 3996, 3997}) world().AddPlacement(su6, marker);
    world().PlacementOf(su6, 3991)->record.position = startMarker;
    for (int32_t object : {3992, 3993, 3995}) world().AddObject(object);
    world().AddTerrainGroup(su6, 1);
    Place(su6, su6);
  }
  void LoadSu7() { world().LoadUnit(su7); }
  // The arrival played to the start of the ride: the tick the elevator is set going.
  int32_t RideStarts() { return PlayUntil("SendMessage(object(3993), MsgRequestState, 1)"); }
};

TEST_F(Su6, ArrivalSpawnsKxPlacesPlayerTwoAndEndsTheFistBumpTransition) {
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), EntryCamera(2), {kxSpawned}}));
  ASSERT_NE(world().Object(kx), nullptr);
  EXPECT_TRUE(world().Object(kx)->live);

  Tick();
  EXPECT_EQ(Did(), (Texts{"MakePositionParam(scratchPosition)", playerTwoWarped,
                          "SetObjectUnit(player2, 96)"}));
  EXPECT_EQ(world().Player(2).record.position.x, startMarker.x);
  EXPECT_EQ(world().Player(2).record.position.z, startMarker.z);

  // open_fistbump: 5, the transition ends, 30, the scene ends; then the elevator is set going.
  Ticks(5);
  EXPECT_EQ(Did(), Texts{"EndUnitTransition()"});
  Ticks(30);
  EXPECT_EQ(Did(), (Texts{"EndScriptedScene()", "EndScriptedScene()",
                          "SendMessage(object(3993), MsgRequestState, 1)",
                          "SendMessage(object(3995), MsgSetObjectState, 0)"}));
  Ticks(10);
  EXPECT_EQ(Count(kxSpawned), 1);
  EXPECT_EQ(Count(playerTwoWarped), 1);
}

TEST_F(Su6, PlayerTwoArrivingFirstStartsTheArrival) {
  Place(nowhere, su6);
  Tick();
  EXPECT_TRUE(Contains(Did(), kxSpawned));
  Tick();
  EXPECT_TRUE(Contains(Did(), playerTwoWarped));
}

TEST_F(Su6, WithSu7AlreadyLoadedTheDoorOpensOnTheTickTheRideEnds) {
  LoadSu7();
  const int32_t going = RideStarts();
  ASSERT_GT(going, 0);
  TicksUntil(going + static_cast<int32_t>(rideTime) - 1);
  EXPECT_EQ(Count(doorOpens), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), doorOpens));
}

TEST_F(Su6, DoorStaysShutUntilSu7HasLoaded) {
  const int32_t going = RideStarts();
  ASSERT_GT(going, 0);
  TicksUntil(going + static_cast<int32_t>(rideTime) + 100);
  EXPECT_EQ(Count(doorOpens), 0) << "the players stay in the elevator";
  LoadSu7();
  Tick();
  EXPECT_EQ(Did(), Texts{doorOpens});
  Ticks(50);
  EXPECT_EQ(Count(doorOpens), 1);
}

TEST_F(Su6, KxSpeaksWalksIntoSu7AndLeavesTheElevator) {
  LoadSu7();
  const int32_t door = PlayUntil(doorOpens);
  ASSERT_GT(door, 0);
  Ticks(15);
  EXPECT_EQ(Did(), (Texts{kxLine, "PlayVoiceLine(1)"}));
  // The line ends on its tick; 5 later KX gets his order, 30 later he is gone from the elevator.
  Ticks(6);
  EXPECT_EQ(Did(), Texts{kxSentOn});
  Ticks(30);
  EXPECT_EQ(Did(), (Texts{kxRemoved, shaftHidden}));
  EXPECT_TRUE(world().Object(kx)->gone);
  EXPECT_TRUE(world().Group(su6, 1)->hidden);
  Ticks(60);
  EXPECT_EQ(Count(doorOpens), 1);
  EXPECT_EQ(Count(kxSentOn), 1);
  EXPECT_EQ(Count(missionFailed), 0) << "KX leaving the elevator has not died";
}

// su6's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su6Waits = {
    // entry camera; the arrival and the ride
    {0, 0, 25, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 39, 1}, {0, 1, 40, 0}, {0, 1, 41, 0}, {0, 1, 43, 0}, {0, 1, 44, 0},
    {0, 1, 45, 260},
    // the door and KX's exit
    {1, 0, 65, 0}, {1, 0, 66, 15}, {1, 0, 67, 0}, {1, 0, 68, 5}, {1, 0, 69, 0}, {1, 0, 70, 30},
    {1, 0, 71, 0}, {1, 0, 72, 0},
    // the music
    {2, 0, 98, 30}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su6Road = {
    su6Waits,
    {},
    {{0, 1}, {1, 0}, {2, 0}},
};

// The players arrive with the music, su7 loads during the ride, the door opens as the ride ends,
// KX speaks and walks on into su7, and the elevator shaft is hidden.
TEST_F(Su6, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(su6).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("su6", su6Road, [&] {
    ASSERT_GT(RideStarts(), 0);
    Ticks(100);
    LoadSu7();
    ASSERT_GT(PlayUntil(shaftHidden, 500), 0);
    Tick();
  });
  EXPECT_EQ(Count(kxSentOn), 1);
}

TEST_F(Su6, KxWaitsAtHisOrderWhileSu7sLevelDataIsAbsent) {
  LoadSu7();
  world().RemoveLevelData(su7);
  TraceOn();
  const int32_t door = PlayUntil(doorOpens);
  ASSERT_GT(door, 0);
  Ticks(60);
  EXPECT_TRUE(Contains(TraceNow(), "su6_event01_block0_line 69"));
  EXPECT_EQ(Count(kxSentOn), 0);
  EXPECT_EQ(Count(kxRemoved), 0);

  world().Unit(su7)->record.triggerTable = &world().Unit(su7)->table;
  Tick();
  EXPECT_EQ(Did(), Texts{kxSentOn});
  Ticks(30);
  EXPECT_EQ(Did(), (Texts{kxRemoved, shaftHidden}));
}

TEST_F(Su6, KxFoundDeadFailsTheMissionOnce) {
  const int32_t going = RideStarts();
  ASSERT_GT(going, 0);
  Ticks(20);
  EXPECT_EQ(Count(missionFailed), 0);
  world().Object(kx)->attributes[engine::AttrStateFlags] = engine::ObjectDeadBit;
  Tick();
  EXPECT_EQ(Did(), Texts{missionFailed});
  Ticks(20);
  EXPECT_EQ(Count(missionFailed), 1);
}

TEST_F(Su6, KxGoneWithoutDyingFailsNothingAndLeavesTheDoorBlockAtHisOrder) {
  LoadSu7();
  TraceOn();
  ASSERT_GT(PlayUntil(doorOpens), 0);
  world().KillObject(kx);  // gone, not found dead
  Ticks(100);
  EXPECT_EQ(Count(missionFailed), 0);
  EXPECT_EQ(Count(kxSentOn), 0);
  EXPECT_FALSE(world().Group(su6, 1)->hidden);
  EXPECT_TRUE(Contains(TraceNow(), "su6_event01_block0_line 69"));
}

TEST_F(Su6, ElevatorMusicPlaysAsThePlayersArriveAndQueuesSu7sBackground) {
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"MX_Elevator_02\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)"}));
  Ticks(29);
  EXPECT_EQ(Count("QueueMusicTrack(7680, \"BG_SU7_01\", 0)"), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(7680, \"BG_SU7_01\", 0)"));
  engine_.Unit(su6).stateFlags = engine::UnitFlagMusic;
  Ticks(40);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_Elevator_02\", 0, 30)"), 1);
  EXPECT_EQ(world().Music(1).track, "MX_Elevator_02");
  EXPECT_EQ(world().Music(0).queued, "BG_SU7_01");
}

TEST_F(Su6, TraceLinesNameTheUnitAndTheArrivalsWaits) {
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "su6_event00_block1_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "su6_event00_block1_line 39"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "su6_event00_block1_line 41"));
  EXPECT_TRUE(Contains(TraceNow(), "su6_event00_block0_line 0"))
      << "the entry camera's monitor ends on its tick, so its block starts afresh each tick";
}

TEST(Su6Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(SU_SCRIPTS, "su6", 3880, {"warped",         "elevatordoorcanopen",
                                                       "unit7_isloaded", "vohandle",
                                                       "kxisdead",       "mxguard01",
                                                       "mxpass1",        "g_camerastate1",
                                                       "g_camerastate2", "shield_attach",
                                                       "breachkaput",    "rnd_vo",
                                                       "voketh",         "vodorva",
                                                       "vo_guard",       "sfxalarm",
                                                       "runonce",        "waitingonload",
                                                       "health_checked", "play",
                                                       "killwatcher"});
}

}  // namespace
