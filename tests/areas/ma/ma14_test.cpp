// ma14, the elevator up to the jet boss, loaded from ma_scripts.so and played in the stand-in
// engine: the arrival in the dark that ma13's wipe left (the camera, the fade back in), door 2
// closing with player one aboard and the car's sound, the exit door once ma15 has loaded, the
// doors asked for their states whenever the set-up flag is up, the music, and the waits of the
// road with the level data late.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma14 = engine::unit::ma14;
constexpr int32_t ma13 = engine::unit::ma13;
constexpr int32_t ma15 = engine::unit::ma15;

constexpr int32_t exitDoor = 3184, doorTwo = 3185;
constexpr int32_t arrivalPause = 5, fadeIn = 30;  // level_transition's waits
constexpr int32_t sound = 1;                      // the car's sound, made on arrival

Texts Camera(int view) { return CameraCalls(ma14, view, 3186, 3187, 3187, 20, 200, 1, 60); }
std::string Send(int32_t n, const std::string& message, int32_t value) {
  return "SendMessage(object(" + std::to_string(n) + "), " + message + ", " +
         std::to_string(value) + ")";
}
const std::string doorTwoCloses = Send(doorTwo, "MsgSetObjectState", 2);
const std::string exitOpens = Send(exitDoor, "MsgSetObjectState", 1);
const Texts doorsAsked = {Send(exitDoor, "MsgRequestState", 1),
                          Send(doorTwo, "MsgRequestState", 2)};
const std::string carSound = "PlaySound(1, 0)";
const std::string released = "ReleaseSound(1)";
const std::string screenBack = "FadeScreenLayer(10, 0, 15)";
const std::string sceneEnds = "EndScriptedScene()";
const Texts music = {"SetMusicChannel(0, \"MX_Elevator_03\", 0, 30)",
                     "SetMusicChannel(1, \"\", 30, 0)", "QueueMusicTrack(7681, \"BG_MA15_01\", 0)"};

// ma14 as ma13's wipe leaves the players: in the dark, the scene open, ma15 not loaded; the
// markers and both doors there. Player one in ma14, player two still in ma13.
class Ma14World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma14", ma14));
    for (int32_t m : {3186, 3187}) world().AddPlacement(ma14, m);
    for (int32_t door : {exitDoor, doorTwo}) world().AddObject(door);
    world().inScriptedScene = true;
    Place(ma14, ma13);
  }
};
using Ma14 = WorldTest<Ma14World>;

TEST_F(Ma14, PlayerOneAboardTheDoorClosesTheCarSoundsAndOnceMa15IsInTheExitOpens) {
  engine_.Unit(ma14).stateFlags = engine::UnitFlagMusic;  // up from arrival on
  const std::map<int32_t, Texts> ride = PlayTo(100);
  ASSERT_TRUE(ride.contains(1));
  EXPECT_TRUE(ContainsRun(ride.at(1), Joined({Camera(0), Camera(1), {doorTwoCloses}})));
  EXPECT_TRUE(Contains(ride.at(1), music[0]));
  EXPECT_EQ(ride.at(1 + arrivalPause), Texts{screenBack});
  EXPECT_EQ(ride.at(1 + 15), Texts{carSound});
  EXPECT_EQ(ride.at(1 + 30), Texts{music[2]});
  EXPECT_EQ(ride.at(1 + arrivalPause + fadeIn), Texts{sceneEnds});
  EXPECT_EQ(Count(exitOpens), 0) << "not before ma15 has loaded";
  world().LoadUnit(ma15);
  const int32_t loaded = Now() + 1;
  EXPECT_EQ(PlayUntil(exitOpens, 100), loaded + 60);
  EXPECT_EQ(Did(), (Texts{released, exitOpens}));
  EXPECT_EQ(Var("sfxelevator"), 0);
  Ticks(100);
  EXPECT_EQ(Count(exitOpens), 1);
  EXPECT_EQ(Count(doorTwoCloses), 1);
  EXPECT_EQ(Count(carSound), 1);
  EXPECT_EQ(MusicCalls(engine_), music) << "the music runs once";
}

// ma15 reported loaded before the ride has started: the top does not wait for door 2, and the
// door-2 block still plays the released (0) handle 15.0 after it starts.
TEST_F(Ma14, Ma15LoadedBeforeTheRideOpensTheExitAndTheLateRidePlaysTheReleasedHandle) {
  Place(ma13, ma13);
  engine_.Unit(ma14).stateFlags = engine::UnitFlagMusic;
  world().LoadUnit(ma15);
  EXPECT_EQ(PlayUntil(exitOpens, 100), 61);
  EXPECT_EQ(Count(released), 1);
  EXPECT_EQ(Count(doorTwoCloses), 0);
  Place(ma14, ma13);
  const int32_t aboard = PlayUntil(doorTwoCloses, 5);
  EXPECT_EQ(PlayUntil("PlaySound(0, 0)", 30), aboard + 15);
}

// Whoever is in first starts the arrival once; only player one aboard closes door 2.
struct Arrival {
  const char* name;
  int32_t one, two;
  bool doorCloses;
};
class Ma14Arrival : public WorldCases<Ma14World, Arrival> {};
TEST_P(Ma14Arrival, StartsOnceWhoeverComesFirst) {
  Place(GetParam().one, GetParam().two);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Camera(0)));
  EXPECT_EQ(Var("ma14cameraintro"), 1);
  Ticks(60);
  EXPECT_EQ(Count(sceneEnds), 1);
  EXPECT_EQ(Count(doorTwoCloses), GetParam().doorCloses ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Ma14, Ma14Arrival,
                         testing::Values(Arrival{"PlayerOne", ma14, ma13, true},
                                         Arrival{"PlayerTwo", ma13, ma14, false},
                                         Arrival{"Both", ma14, ma14, true}),
                         CaseName);

// The set-up flag: 30.0 later both doors asked for their states; raises while that runs are not
// seen, a raise after it runs it again.
TEST_F(Ma14, TheSetUpFlagAsksBothDoorsForTheirStatesAgain) {
  Place(ma13, ma13);
  engine_.Unit(ma14).stateFlags = engine::UnitFlagSetUp;
  Tick();
  EXPECT_EQ(PlayUntil(doorsAsked[0], 40), 1 + 30);
  EXPECT_TRUE(ContainsRun(Did(), doorsAsked));
  engine_.Unit(ma14).stateFlags = 0;
  Ticks(60);
  EXPECT_EQ(Count(doorsAsked[0]), 1) << "held up through the wait, but seen once";
  engine_.Unit(ma14).stateFlags = engine::UnitFlagSetUp;
  Tick();
  engine_.Unit(ma14).stateFlags = 0;
  const int32_t raised = Now();
  EXPECT_EQ(PlayUntil(doorsAsked[1], 40), raised + 30);
  EXPECT_EQ(Count(doorsAsked[1]), 2);
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

const WaitTable ma14Waits = {{0, 0, 28, 30}, {0, 0, 29, 0},  {0, 0, 30, 0}, {0, 1, 43, 0},
                             {0, 1, 44, 0},
                             {1, 0, 60, 0, monitorEndsInItsTick},
                             {1, 1, 73, 0}, {1, 1, 74, 15},
                             {1, 2, 83, 60}, {1, 2, 85, 0},  {2, 0, 105, 30}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma14RoadWaits = {
    ma14Waits,
    {},
    {{0, 1}, {1, 1}, {1, 2}, {2, 0}},
};

// The road with both flags up and the doors late: the arrival, the ride, the exit.
TEST_F(Ma14, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma14).stateFlags = engine::UnitFlagMusic | engine::UnitFlagSetUp;
  LateLevelData::Install(engine_);
  ExpectRoad("ma14", ma14RoadWaits, [&] {
    ASSERT_GT(PlayUntil(sceneEnds, 60), 0);
    engine_.Unit(ma14).stateFlags = engine::UnitFlagMusic;
    world().LoadUnit(ma15);
    ASSERT_GT(PlayUntil(exitOpens, 100), 0);
    Ticks(40);
  });
}

TEST(Ma14Module, UnitHandsOutItsVariableTable) {
  std::vector<std::string> own = {"ma14cameraintro", "door2_isclosed", "sfxelevator",
                                  "unit15_isloaded", "mxguard01", "mxpass1"};
  own.insert(own.end(), standardVariables.begin(), standardVariables.end() - 2);
  ExpectConsecutiveVariables(MA_SCRIPTS, "ma14", 3003, own);
}

TEST_F(Ma14, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma14");
}

}  // namespace
