// em97, the elevator ride, loaded from em_scripts.so and played in the stand-in engine: the
// arrival in the dark with player two placed and the elevator set going, the 180.0 ride, the
// exit door once the ride is over and em9 is loaded, the sound loop, and the music.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t em97 = engine::unit::em97;
constexpr int32_t em8 = engine::unit::em8;
constexpr int32_t em9 = engine::unit::em9;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The unit's variables the tests look at.
constexpr int32_t em97cameraintro = 479, elevatordoorcanopen = 480, unit9_isloaded = 481,
                  sfx_elevator = 482, mxpass1 = 484;

constexpr int32_t elevator = 416;
constexpr engine::Vec4 playerTwoStart = {120.0f, -40.0f, 900.0f, 1.0f};  // placement 417
constexpr engine::Vec4 playerOneAt = {80.0f, 10.0f, 900.0f, 1.0f};

constexpr int32_t arrivalPause = 5, fadeIn = 15, ride = 180;

Texts EntryCamera(int view) { return CameraCalls(em97, view, 420, 421, 421, 20, 200, 1, 60); }

const Texts playerTwoPlaced = {"MakePositionParam(scratchPosition)",
                               "SendMessage(player2, MsgWarpToPosition, position(120, -40, 900))",
                               "SetObjectUnit(player2, 12)"};
const Texts elevatorGoes = {"SendMessage(object(416), MsgRequestState, 1)",
                            "FadeScreenLayer(10, 0, 15)"};
const std::string doorOpens = "SendMessage(object(418), MsgSetObjectState, 1)";
const std::string groupGoes = "SetTerrainGroupHidden(group(12,9), 1)";
const std::string loopMade = "CreateSound(1154, 1012)";
const Texts music = {"SetMusicChannel(1, \"MX_Elevator_03\", 0, 5)",
                     "SetMusicChannel(0, \"\", 45, 0)"};
const std::string em9TrackQueued = "QueueMusicTrack(1280, \"MX_EM9_01\", 0)";

// em97 as em8's exit leaves the players: both in the elevator, in the dark; the unit's markers,
// the elevator, the exit door and terrain group 9 there; em9 not loaded yet.
class Em97World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em97", em97));
    for (int32_t marker : {420, 421}) world().AddPlacement(em97, marker);
    world().AddPlacement(em97, 417, playerTwoStart);
    world().AddObject(elevator);
    world().AddObject(418);
    world().AddTerrainGroup(em97, 9);
    world().Player(1).record.position = playerOneAt;
    Place(em97, em97);
  }
  // Plays the arrival and the ride: the tick on which the door may open.
  int32_t Ride() {
    while (engine_.tick() < 1000 && Var(elevatordoorcanopen) == 0) Tick();
    return engine_.tick();
  }
};

using Em97 = WorldTest<Em97World>;
template <class Case>
using Em97Cases = WorldCases<Em97World, Case>;

TEST_F(Em97, ThePlayersArriveInTheDarkPlayerTwoIsPlacedTheElevatorGoesAndTheRideLasts180) {
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), EntryCamera(2)}));
  TicksUntil(1 + arrivalPause - 1);
  EXPECT_EQ(Count(playerTwoPlaced[1]), 0);
  Tick();
  EXPECT_EQ(Did(), Joined({playerTwoPlaced, elevatorGoes}));
  EXPECT_EQ(world().Player(2).record.position.x, playerTwoStart.x);
  EXPECT_EQ(world().Player(2).record.position.z, playerTwoStart.z);
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x) << "player one stays put";
  Ticks(fadeIn - 1);
  EXPECT_EQ(Var(em97cameraintro), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{"EndScriptedScene()"});
  EXPECT_EQ(Var(em97cameraintro), 1);
  const int32_t lit = engine_.tick();
  EXPECT_EQ(Ride(), lit + ride);
  Ticks(50);
  EXPECT_EQ(Count(playerTwoPlaced[1]), 1);
  EXPECT_EQ(Count(elevatorGoes[0]), 1);
  EXPECT_EQ(Count("EndScriptedScene()"), 1);
}

// Who stands in the elevator first.
struct Arrival {
  const char* name;
  int32_t one, two;
};
void PrintTo(const Arrival& c, std::ostream* out) { *out << c.name; }

using Em97Arrival = Em97Cases<Arrival>;

TEST_P(Em97Arrival, EitherPlayerAloneStartsTheArrivalAndOnlyPlayerTwoIsEverPlaced) {
  Place(GetParam().one, GetParam().two);
  Tick();
  const int32_t arrived = engine_.tick();
  EXPECT_EQ(PlayUntil(elevatorGoes[0], 10), arrived + arrivalPause);
  EXPECT_TRUE(ContainsRun(Did(), playerTwoPlaced));
  EXPECT_EQ(world().Player(2).record.unitNumber, em97);
  Ride();
  EXPECT_EQ(Count(playerTwoPlaced[1]), 1);
  EXPECT_EQ(Count("SendMessage(player1, MsgWarpToPosition, position(120, -40, 900))"), 0);
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x);
}

INSTANTIATE_TEST_SUITE_P(Em97, Em97Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", em97, em8},
                                         Arrival{"PlayerTwoFirst", nowhere, em97}),
                         CaseName);

TEST_F(Em97, NobodyInTheElevatorStartsNothing) {
  Place(em8, em8);
  Ticks(300);
  EXPECT_EQ(Count(elevatorGoes[0]), 0);
  EXPECT_EQ(Var(elevatordoorcanopen), 0);
}

TEST_F(Em97, AnElevatorNotThereYetIsWaitedForBeforeTheScreenFadesIn) {
  world().Object(elevator)->live = false;  // placed, not spawned yet
  TraceOn();
  Ticks(20);
  EXPECT_TRUE(Contains(TraceNow(), "em97_event00_block1_line 40"));
  EXPECT_EQ(Count("FadeScreenLayer(10, 0, 15)"), 0);
  EXPECT_EQ(Count(playerTwoPlaced[1]), 1);
  world().Object(elevator)->live = true;
  Tick();
  EXPECT_EQ(Did(), elevatorGoes);
}

// When em9 loads: before, during or long after the ride.
struct Door {
  const char* name;
  int32_t em9LoadsOnTick;
};
void PrintTo(const Door& c, std::ostream* out) { *out << c.name; }

using Em97Door = Em97Cases<Door>;

TEST_P(Em97Door, TheDoorOpensOnlyOnceTheRideIsOverAndEm9IsLoaded) {
  const int32_t rideOver = 1 + arrivalPause + fadeIn + ride;
  const int32_t opens = std::max(rideOver, GetParam().em9LoadsOnTick);
  TickWithMusicFlag();
  TicksUntil(GetParam().em9LoadsOnTick - 1);
  world().AddUnit(em9);
  EXPECT_EQ(PlayUntil(doorOpens, 1000), opens);
  EXPECT_EQ(Did(), (Texts{"ReleaseSound(1)", doorOpens}));
  EXPECT_EQ(Var(unit9_isloaded), 1);
  EXPECT_EQ(PlayUntil(groupGoes, 40), opens + 30);
  EXPECT_TRUE(world().Group(em97, 9)->hidden);
  Ticks(20);
  EXPECT_EQ(Count(doorOpens), 1);
  EXPECT_EQ(Count(groupGoes), 1);
}

INSTANTIATE_TEST_SUITE_P(Em97, Em97Door,
                         testing::Values(Door{"LoadedBeforeTheArrival", 1},
                                         Door{"LoadedDuringTheRide", 100},
                                         Door{"LoadedLongAfter", 600}),
                         CaseName);

TEST_F(Em97, WhileEm9NeverLoadsTheDoorStaysShutAndTheLoopPlaysOn) {
  TickWithMusicFlag();
  Ride();
  Ticks(1000);
  EXPECT_EQ(Count(doorOpens), 0);
  EXPECT_TRUE(world().Sound(1)->playing);
  EXPECT_EQ(Var(sfx_elevator), 1);
}

TEST_F(Em97, TheLoopIsMadeWithTheMusicFlagPlaysAfter30AndStopsAsTheDoorOpens) {
  TickWithMusicFlag();
  EXPECT_TRUE(Contains(Did(), loopMade));
  EXPECT_EQ(Var(sfx_elevator), 1);
  EXPECT_EQ(PlayUntil("PlaySound(1, 0)", 40), 31);
  EXPECT_TRUE(world().Sound(1)->playing);
  world().AddUnit(em9);
  Ride();
  EXPECT_TRUE(world().Sound(1)->released);
  EXPECT_FALSE(world().Sound(1)->playing);
  EXPECT_EQ(Var(sfx_elevator), 0);
  TickWithMusicFlag();
  Ticks(40);
  EXPECT_EQ(Count(loopMade), 1);
}

TEST_F(Em97, WithoutTheMusicFlagTheDoorReleasesNoSoundHandle) {
  world().AddUnit(em9);
  Ride();
  EXPECT_EQ(Did(), (Texts{"ReleaseSound(0)", doorOpens}));
  EXPECT_EQ(Count(loopMade), 0);
}

TEST_F(Em97, TheElevatorMusicPlaysAndEm9sTrackIsQueued45LaterWhateverTheRide) {
  Place(nowhere, nowhere);  // the ride has not begun
  TickWithMusicFlag();
  const int32_t started = engine_.tick();
  EXPECT_TRUE(ContainsRun(Did(), music));
  EXPECT_EQ(world().Music(1).track, "MX_Elevator_03");
  EXPECT_EQ(PlayUntil(em9TrackQueued, 60), started + 45);
  EXPECT_EQ(world().Music(0).queued, "MX_EM9_01");
  EXPECT_EQ(Var(mxpass1), 1);
  TickWithMusicFlag();
  Ticks(60);
  EXPECT_EQ(Count(music[0]), 1);
  EXPECT_EQ(Count(em9TrackQueued), 1);
}

TEST_F(Em97, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(
      TraceNow(),
      (Texts{"em97_event00_block0_line 0", "em97_proc_setcameraunitentry_block0_line 0",
             "em97_proc_setcamera_block0_line 0", "em97_proc_setcameraunitentry_block1_line 0",
             "em97_proc_setcamera_block0_line 0", "em97_event00_block1_line 0",
             "em97_event02_block0_line 0", "em97_event02_block1_line 0"}));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em97_event00_block1_line 38"));
  EXPECT_TRUE(Contains(TraceNow(), "em97_event02_block0_line 92"));
  EXPECT_TRUE(Contains(TraceNow(), "em97_event02_block1_line 109"));
  ExpectOnlyTheVersionMessage("em97");
}

// em97's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable em97EventWaits = {
    // the entry camera; the arrival and the ride
    {0, 0, 26, 0},
    {0, 1, 38, 5},
    {0, 1, 39, 0},
    {0, 1, 40, 0},
    {0, 1, 42, 15},
    {0, 1, 45, 180},
    // the door to em9; the music; the elevator's sound
    {1, 0, 71, 0},
    {1, 0, 72, 30},
    {1, 0, 73, 0},
    {2, 0, 92, 45},
    {2, 1, 109, 30}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const UnitWaits em97Waits = {em97EventWaits, {}, {{0, 1}, {1, 0}, {2, 0}, {2, 1}}};

// The elevator ride with the music flag up throughout and the level's objects, terrain and units
// turning up late: the arrival, the ride, em9 loaded and the door opened onto it.
TEST_F(Em97, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em97).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("em97", em97Waits, [&] {
    Ride();
    world().AddUnit(em9);
    ASSERT_GT(PlayUntil(groupGoes, 60), 0);
    Ticks(5);
  });
}

TEST(Em97Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      EM_SCRIPTS, "em97", 479,
      {"em97cameraintro", "elevatordoorcanopen", "unit9_isloaded", "sfx_elevator", "music_guard01",
       "mxpass1", "sfxguard01", "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput",
       "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce", "waitingonload",
       "health_checked"});
}

}  // namespace
