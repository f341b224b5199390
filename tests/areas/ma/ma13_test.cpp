// ma13, the connector to ma14, loaded from ma_scripts.so and played in the stand-in engine: the
// arrival in the dark that ma12 left (both doors to state 0, the camera, the fade back in), the
// wipe to ma14 at volume 565, the doors' timer block that only a reset arrival flag starts, the
// music, and the waits of the road with the level data late.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma13 = engine::unit::ma13;
constexpr int32_t ma12 = engine::unit::ma12;
constexpr int32_t ma14 = engine::unit::ma14;

constexpr int32_t doorA = 3176, doorB = 3177, exitVolume = 565;
constexpr int32_t arrivalPause = 5, fadeIn = 30;  // level_transition's waits

Texts Camera(int view) { return CameraCalls(ma13, view, 3180, 3183, 3181, 25, 200, 1, 60); }
std::string DoorState(int32_t door, int32_t state) {
  return "SendMessage(object(" + std::to_string(door) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
const Texts doorsOpen = {DoorState(doorA, 0), DoorState(doorB, 0)};
const Texts doorsShut = {DoorState(doorA, 1), DoorState(doorB, 1)};
const std::string screenBack = "FadeScreenLayer(10, 0, 15)";
const std::string sceneEnds = "EndScriptedScene()";
const std::string toMa14 = "GoToUnit(\"ma14\")";
const Texts music = {"RampSoundGroup(16, 100, 30)", "SetMusicChannel(1, \"BG_HO3_01\", 0, 30)",
                     "SetMusicChannel(0, \"\", 45, 0)",
                     "QueueMusicTrack(7680, \"MX_Elevator_03\", 0)"};

// ma13 as ma12's wipe leaves the players: in the dark, the scene open; the markers, both doors
// and the exit volume there. Player one in ma13, player two still in ma12.
class Ma13World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma13", ma13));
    for (int32_t m : {3180, 3181, 3183}) world().AddPlacement(ma13, m);
    for (int32_t door : {doorA, doorB}) world().AddObject(door);
    world().AddVolume(ma13, exitVolume);
    world().AddUnit(ma14);
    world().inScriptedScene = true;
    Place(ma13, ma12);
  }
};
using Ma13 = WorldTest<Ma13World>;

TEST_F(Ma13, TheFirstPlayerInOpensTheDoorsTheScreenComesBackAndVolume565WipesToMa14) {
  const std::map<int32_t, Texts> arrival = PlayTo(200);
  const std::map<int32_t, Texts> expected = {
      {1, Joined({Camera(1), doorsOpen, Camera(0)})},
      {1 + arrivalPause, {screenBack}},
      {1 + arrivalPause + fadeIn, {sceneEnds}},
  };
  EXPECT_EQ(arrival, expected);
  EXPECT_EQ(Var("unitintroma13"), 1);
  world().FireVolume(ma13, exitVolume);
  const int32_t fired = Now() + 1;
  EXPECT_EQ(PlayUntil(toMa14, 60), fired + 15 + 20);
  Ticks(700);
  EXPECT_EQ(Count(toMa14), 1);
  EXPECT_EQ(Count(doorsOpen[0]), 1) << "the arrival runs once";
  EXPECT_EQ(Count(doorsShut[0]), 0) << "in normal play the doors stay in state 0";
}

// Whoever is in first, alone or both on one tick, starts the arrival once.
struct Arrival {
  const char* name;
  int32_t one, two;
};
class Ma13Arrival : public WorldCases<Ma13World, Arrival> {};
TEST_P(Ma13Arrival, StartsOnceWhoeverComesFirst) {
  Place(GetParam().one, GetParam().two);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), doorsOpen));
  Place(ma13, ma13);
  Ticks(700);
  EXPECT_EQ(Count(doorsOpen[0]), 1);
  EXPECT_EQ(Count(doorsShut[0]), 0);
}
INSTANTIATE_TEST_SUITE_P(Ma13, Ma13Arrival,
                         testing::Values(Arrival{"PlayerOne", ma13, ma12},
                                         Arrival{"PlayerTwo", ma12, ma13},
                                         Arrival{"Both", ma13, ma13}),
                         CaseName);

// The arrival flag put back to 0 while the arrival waits for a door: the timer block runs beside
// it, and 600.0 later both doors go to state 1; the arrival does not start again while it runs.
TEST_F(Ma13, AResetArrivalFlagWhileTheArrivalWaitsStartsTheDoorsTimer) {
  world().Object(doorB)->live = false;  // door 3177 not there yet: the arrival waits at 38
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(1), {doorsOpen[0]}}));
  Ticks(2);
  Var("unitintroma13") = 0;
  Tick();
  EXPECT_EQ(Did(), Texts{doorsOpen[0]}) << "only the timer block's first door";
  world().Object(doorB)->live = true;
  Tick();
  const int32_t timed = Now();
  EXPECT_EQ(Count(doorsOpen[1]), 2) << "both blocks set door 3177";
  EXPECT_EQ(PlayUntil(doorsShut[0], 700), timed + 600);
  EXPECT_TRUE(ContainsRun(Did(), doorsShut));
  Ticks(700);
  EXPECT_EQ(Count(doorsShut[0]), 1);
  // with the flag left at 0 the arrival starts again, but only once its first run has ended
  EXPECT_EQ(Count(doorsOpen[0]), 3);
  EXPECT_GT(FirstTickOf(doorsOpen[0], timed), FirstTickOf(sceneEnds));
  EXPECT_EQ(Var("unitintroma13"), 1);
}

TEST_F(Ma13, MusicPlaysHo3sBackgroundAndQueuesTheElevatorsTrack) {
  engine_.Unit(ma13).stateFlags = engine::UnitFlagMusic;  // up from arrival on
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Texts(music.begin(), music.begin() + 3)));
  EXPECT_EQ(PlayUntil(music[3], 70), 1 + 60);
  Ticks(200);
  EXPECT_EQ(Calls("RampSoundGroup").size(), 1u);
  EXPECT_EQ(MusicCalls(engine_), Texts(music.begin() + 1, music.end()));
  EXPECT_EQ(Var("mxpass1"), 1);
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

const WaitTable ma13Waits = {
    {0, 0, 25, 0, monitorEndsInItsTick},
    {0, 1, 37, 0},  {0, 1, 38, 0},  {0, 1, 39, 0},  {0, 1, 40, 0},
    {0, 2, 51, 0},  {0, 2, 52, 0},  {0, 2, 53, 600}, {0, 2, 54, 0}, {0, 2, 55, 0},
    {1, 0, 90, 0},  {2, 0, 110, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma13RoadWaits = {
    ma13Waits,
    {},
    {{1, 0}, {2, 0}},
};

// The road with the music flag up and the doors late: the arrival, the fade-in, the wipe.
TEST_F(Ma13, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma13).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ma13", ma13RoadWaits, [&] {
    ASSERT_GT(PlayUntil(sceneEnds, 60), 0);
    world().FireVolume(ma13, exitVolume);
    ASSERT_GT(PlayUntil(toMa14, 60), 0);
    Ticks(40);
  });
}

TEST(Ma13Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma13", 2987,
      {"unitintroma13", "transition2ma14", "mxguard01", "mxpass1", "g_camerastate1",
       "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
       "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked"});
}

TEST_F(Ma13, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma13");
}

}  // namespace
