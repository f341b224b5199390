// ma10, the elevator ride with DRAVELK, loaded from ma_scripts.so and played in the stand-in
// engine: the arrival (player two set down, the car set going, DRAVELK placed and held, the car's
// sound, the fade-in), the 180.0 ride, the exit door once ma11 has loaded, DRAVELK's death watch,
// the music, and the waits of the ride with its level data late.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma10 = engine::unit::ma10;
constexpr int32_t ma9 = engine::unit::ma9;
constexpr int32_t ma11 = engine::unit::ma11;

constexpr int32_t exitDoor = 3040, car = 3041, dravelk = 3042, playerTwoMark = 3043;
constexpr engine::Vec4 markAt = {-60.0f, 5.0f, 410.0f, 1.0f};  // placement 3043

// The first player in on tick 1: the ride's steps come on these ticks.
constexpr int32_t warped = 6;      // after the 5.0 wait
constexpr int32_t sceneEnds = 21;  // after the 15.0 of fade-in
constexpr int32_t rideOver = 201;  // after the 180.0 ride

Texts Camera(int view) { return CameraCalls(ma10, view, 3045, 3046, 3046, 20, 200, 1, 60); }
const Texts boarding = {"MakePositionParam(scratchPosition)",
                        "SendMessage(player2, MsgWarpToPosition, position(-60, 5, 410))",
                        "SetObjectUnit(player2, 69)",
                        "SendMessage(object(3041), MsgRequestState, 1)",
                        "SpawnPlacement(placement(69,3042))",
                        "SendMessage(object(3042), MsgSetAiMode, 18)"};
const std::string screenBack = "FadeScreenLayer(10, 0, 15)";
const std::string exitDoorOpens = "SendMessage(object(3040), MsgSetObjectState, 1)";
const std::string soundMade = "CreateSound(1154, 1069)";
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
const Texts music = {"SetMusicChannel(1, \"MX_Elevator_02\", 0, 10)",
                     "SetMusicChannel(0, \"\", 30, 0)", "QueueMusicTrack(768, \"MX_MA3_01\", 0)"};
std::string Played(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }
std::string Released(int32_t handle) { return "ReleaseSound(" + std::to_string(handle) + ")"; }

// ma10 as ma9 sends the players: in the dark, the scene open, ma11 not loaded; the markers, the
// car and the exit door there, DRAVELK not placed yet. Player one in ma10, player two in ma9.
class Ma10World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma10", ma10));
    for (int32_t m : {3045, 3046, dravelk}) world().AddPlacement(ma10, m);
    world().AddPlacement(ma10, playerTwoMark, markAt);
    for (int32_t n : {exitDoor, car}) world().AddObject(n);
    world().AddObject(dravelk).live = false;
    world().AddUnit(ma11).loaded = false;
    world().inScriptedScene = true;
    Place(ma10, ma9);
  }
};
using Ma10 = WorldTest<Ma10World>;

TEST_F(Ma10, PlayerOneArrivesTheRideRuns180AndTheDoorOpensOnceMa11HasLoaded) {
  TickWithMusicFlag();
  EXPECT_EQ(Did(), Joined({Camera(1), {soundMade}}));
  const int32_t sound = Var("sfxelevator");
  ASSERT_NE(sound, 0);
  const std::map<int32_t, Texts> ride = PlayTo(rideOver + 20);
  const std::map<int32_t, Texts> expected = {
      // player two, now in the unit, gets his entry camera on the same tick (event01 runs
      // after the ride's event00)
      {warped, Joined({boarding, {Played(sound), screenBack}, Camera(2)})},
      {sceneEnds, {"EndScriptedScene()"}},
      {31, {music[0], music[1]}},
      {91, {music[2]}},
  };
  EXPECT_EQ(ride, expected) << "the door waits for ma11";
  EXPECT_EQ(world().Player(2).record.position.x, markAt.x);
  EXPECT_EQ(world().Player(2).record.unitNumber, ma10);
  EXPECT_FALSE(world().inScriptedScene);
  EXPECT_EQ(Var("elevatordoorcanopen"), 1);
  world().LoadUnit(ma11);
  Tick();
  EXPECT_EQ(Did(), (Texts{exitDoorOpens, Released(sound)}));
  EXPECT_EQ(Var("sfxelevator"), 0);
  EXPECT_EQ(Var("unit11_isloaded"), 1);
  Ticks(300);
  EXPECT_EQ(Count(exitDoorOpens), 1);
  EXPECT_EQ(Count(boarding[3]), 1) << "the ride runs once";
  EXPECT_EQ(MusicCalls(engine_), music) << "the music runs once";
}

TEST_F(Ma10, WithMa11LoadedAlreadyTheDoorOpensOnTheTickTheRideEnds) {
  world().LoadUnit(ma11);
  Ticks(rideOver - 1);
  EXPECT_EQ(Count(exitDoorOpens), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), exitDoorOpens));
}

TEST_F(Ma10, BeforeTheMusicFlagTheRidePlaysTheEmptySoundHandle) {
  Place(ma10, ma10);
  Ticks(warped);
  EXPECT_TRUE(Contains(Did(), Played(0)));
  EXPECT_EQ(Count(soundMade), 0);
}

// DRAVELK's death fails the mission 20.0 later, once, during the ride or after it; gone without
// dying, he fails nothing.
struct DeathCase {
  const char* name;
  int32_t at;
  bool dies;  // killed, or removed without dying
};
class Ma10Death : public WorldCases<Ma10World, DeathCase> {};
TEST_P(Ma10Death, FailsTheMissionTwentyLaterOnlyWhenHeDies) {
  const DeathCase& c = GetParam();
  world().LoadUnit(ma11);
  TicksUntil(c.at);
  if (c.dies) {
    world().KillInPlace(dravelk);
  } else {
    world().KillObject(dravelk);
  }
  const int32_t dead = Now() + 1;
  const int32_t failed = PlayUntil(missionFailed, 100);
  if (c.dies) {
    EXPECT_EQ(failed, dead + 20);
  } else {
    EXPECT_EQ(failed, -1);
  }
  Ticks(100);
  EXPECT_EQ(Count(missionFailed), c.dies ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Ma10, Ma10Death,
                         testing::Values(DeathCase{"DuringTheRide", 50, true},
                                         DeathCase{"AfterTheDoorOpened", rideOver + 10, true},
                                         DeathCase{"RemovedDuringTheRide", 50, false}),
                         CaseName);

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

const WaitTable ma10Waits = {
    {0, 0, 33, 5}, {0, 0, 34, 0}, {0, 0, 35, 0}, {0, 0, 37, 0},  {0, 0, 40, 15},
    {0, 0, 43, 180},
    {1, 0, 61, 0, monitorEndsInItsTick},
    {1, 1, 75, 0}, {3, 0, 93, 30}, {3, 0, 96, 60},
    {3, 1, 111, 20},
};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma10RoadWaits = {
    ma10Waits,
    {},
    {{0, 0}, {1, 1}, {3, 1}},
};

// The ride with its car, DRAVELK and door late, and DRAVELK killed once the door is open.
TEST_F(Ma10, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma10).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  world().LoadUnit(ma11);
  ExpectRoad("ma10", ma10RoadWaits, [&] {
    ASSERT_GT(PlayUntil(exitDoorOpens, 300), 0);
    world().KillInPlace(dravelk);
    ASSERT_GT(PlayUntil(missionFailed, 40), 0);
    Ticks(3);
  });
}

TEST(Ma10Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma10", 2866,
      {"ma10cameraintro", "sfxelevator", "elevatordoorcanopen", "unit11_isloaded", "mxguard01",
       "mxpass1", "dravisdead", "sfxguard01", "g_camerastate1", "g_camerastate2", "shield_attach",
       "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce",
       "waitingonload", "health_checked"});
}

TEST_F(Ma10, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma10");
}

// Player two first in
TEST_F(Ma10, PlayerTwoFirstInBringsTheRideToo) {
  Place(ma9, ma10);
  Ticks(warped);
  EXPECT_EQ(Count(boarding[3]), 1) << "the car set going";
  EXPECT_EQ(Count(boarding[5]), 1) << "DRAVELK held";
  Place(ma10, ma10);
  Ticks(rideOver);
  EXPECT_EQ(Count(boarding[3]), 1) << "the ride runs once";
  EXPECT_EQ(Var("elevatordoorcanopen"), 1);
}

}  // namespace
