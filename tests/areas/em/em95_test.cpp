// em95, the elevator ride with PELLOW, loaded from em_scripts.so and played in the stand-in
// engine: the arrival and the ride, the exit door once em13 has loaded, the elevator's sound
// loop and music, and PELLOW's death failing the mission.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::Joined;
using area_test::Texts;
constexpr int32_t em95 = engine::unit::em95;
constexpr int32_t em12 = engine::unit::em12;
constexpr int32_t em13 = engine::unit::em13;

// Variables the tests read.
constexpr int32_t em95cameraintro = 690;
constexpr int32_t elevatordoorcanopen = 691;
constexpr int32_t sfx_elevator = 693;
constexpr int32_t pellydeath = 694;
constexpr int32_t musicpass1 = 696;

constexpr int32_t pellow = 616;
constexpr engine::Vec4 playerTwoStart = {40.0f, -20.0f, 8.0f, 0.0f};  // marker 614

const std::string elevatorSent = "SendMessage(object(613), MsgRequestState, 1)";
const std::string doorOpens = "SendMessage(object(615), MsgSetObjectState, 1)";
const std::string terrainGone = "SetTerrainGroupHidden(group(18,10), 1)";
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
const Texts pellowDies = {"ReportGameEvent(47)", "NotifyEscortDead()"};

class Em95 : public area_test::UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em95", em95));
    sim::World& w = world();
    w.AddPlacement(em95, 614, playerTwoStart);
    for (int32_t marker : {616, 618, 619}) w.AddPlacement(em95, marker);
    w.AddObject(613);  // the elevator
    w.AddObject(615);  // the exit door
    w.AddTerrainGroup(em95, 10);
    w.AddUnit(em13).loaded = false;
    Place(em12, em12);
  }
  Texts Camera(int view) { return CameraCalls(em95, view, 618, 619, 619, 20, 200, 1, 60); }
  void KillPellow() {
    world().Object(pellow)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  }
};

TEST(Em95Module, HandsOutItsVariableTableInOrder) {
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em95", 690,
                                        {"em95cameraintro", "elevatordoorcanopen",
                                         "unit13_isloaded", "sfx_elevator",
                                         "pellydeath",      "mxguard1",
                                         "musicpass1",      "sfxguard1",
                                         "g_camerastate1",  "g_camerastate2",
                                         "shield_attach",   "breachkaput",
                                         "rnd_vo",          "voketh",
                                         "vodorva",         "vo_guard",
                                         "sfxalarm",        "runonce",
                                         "waitingonload",   "health_checked"});
}

// Whoever arrives first brings the ride; player one is never moved by this unit.
struct FirstIn {
  const char* name;
  int32_t one, two;
};
void PrintTo(const FirstIn& c, std::ostream* out) { *out << c.name; }

class Em95Arrival : public Em95, public ::testing::WithParamInterface<FirstIn> {};

TEST_P(Em95Arrival, TheFirstPlayerInStartsTheRideWithPellowOnBoard) {
  Place(GetParam().one, GetParam().two);
  Tick();
  const Texts firstCameras = GetParam().one == em95 ? Camera(1) : Camera(2);
  EXPECT_EQ(Did(), firstCameras);
  Place(em95, em95);  // the engine brings the other player along
  TicksUntil(6);
  EXPECT_EQ(Did(), (Texts{"MakePositionParam(scratchPosition)",
                          "SendMessage(player2, MsgWarpToPosition, position(40, -20, 8))",
                          "SetObjectUnit(player2, 18)", elevatorSent,
                          "SpawnPlacement(placement(18,616))", "FadeScreenLayer(10, 0, 15)"}));
  EXPECT_NE(world().Object(pellow), nullptr) << "PELLOW is on board";
  EXPECT_EQ(Var(em95cameraintro), 0);
  TicksUntil(21);
  EXPECT_EQ(Did(), Texts{"EndScriptedScene()"});
  EXPECT_EQ(Var(em95cameraintro), 1);
  TicksUntil(200);
  EXPECT_EQ(Var(elevatordoorcanopen), 0) << "the ride lasts 180.0";
  Tick();
  EXPECT_EQ(Var(elevatordoorcanopen), 1);
  Ticks(50);
  EXPECT_EQ(Count(elevatorSent), 1) << "the ride runs once";
  EXPECT_EQ(Count("SendMessage(player1, MsgWarpToPosition, position(40, -20, 8))"), 0);
  EXPECT_EQ(Count("SetObjectUnit(player1, 18)"), 0);
}

INSTANTIATE_TEST_SUITE_P(EitherPlayer, Em95Arrival,
                         ::testing::Values(FirstIn{"PlayerOne", em95, em12},
                                           FirstIn{"PlayerTwo", em12, em95}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em95, AMissingElevatorHoldsTheRideBeforePellowComes) {
  world().Object(613)->live = false;
  TraceOn();
  Place(em95, em95);
  TicksUntil(30);
  EXPECT_TRUE(Contains(TraceNow(), "em95_event00_block1_line 40"));
  EXPECT_EQ(Count("SpawnPlacement(placement(18,616))"), 0);
  world().Object(613)->live = true;
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {elevatorSent, "SpawnPlacement(placement(18,616))"}));
}

// When em13 reports loaded, and so when the door opens after the ride ends on tick 201.
struct Em13Loads {
  const char* name;
  int32_t loadAt;  // 0 loaded from the start, -1 never
  int32_t opens;   // -1 never
};
void PrintTo(const Em13Loads& c, std::ostream* out) { *out << c.name; }

class Em95Door : public Em95, public ::testing::WithParamInterface<Em13Loads> {};

TEST_P(Em95Door, TheDoorOpensOnceTheRideIsOverAndEm13HasLoaded) {
  const Em13Loads& c = GetParam();
  if (c.loadAt == 0) world().LoadUnit(em13);
  Place(em95, em95);
  TickWithMusicFlag();
  const engine::SoundHandle loop = Var(sfx_elevator);
  ASSERT_NE(world().Sound(loop), nullptr);
  while (engine_.tick() < 400) {
    if (engine_.tick() + 1 == c.loadAt) world().LoadUnit(em13);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(doorOpens), c.opens);
  if (c.opens < 0) {
    EXPECT_TRUE(world().Sound(loop)->playing) << "the elevator keeps humming";
    EXPECT_EQ(Var(sfx_elevator), loop);
    return;
  }
  EXPECT_EQ(DidOn(c.opens), (Texts{"ReleaseSound(" + std::to_string(loop) + ")", doorOpens}));
  EXPECT_TRUE(world().Sound(loop)->released);
  EXPECT_FALSE(world().Sound(loop)->playing);
  EXPECT_EQ(Var(sfx_elevator), 0);
  EXPECT_EQ(FirstTickOf(terrainGone), c.opens + 30);
  EXPECT_TRUE(world().Group(em95, 10)->hidden);
  EXPECT_EQ(Count(doorOpens), 1);
}

INSTANTIATE_TEST_SUITE_P(Em13, Em95Door,
                         ::testing::Values(Em13Loads{"LoadedBeforeTheRideEnds", 0, 201},
                                           Em13Loads{"LoadsAfterTheRide", 260, 260},
                                           Em13Loads{"NeverLoads", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em95, WithoutTheSoundLoopTheDoorReleasesNothing) {
  world().LoadUnit(em13);
  Place(em95, em95);
  TicksUntil(201);
  EXPECT_EQ(Did(), (Texts{"ReleaseSound(0)", doorOpens}));
}

TEST_F(Em95, TheElevatorsMusicAndSoundLoopStartWithTheUnit) {
  Place(em95, em95);
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(0, \"MX_Elevator_02\", 0, 5)",
                                  "SetMusicChannel(1, \"\", 15, 0)", "CreateSound(1154, 1018)"}));
  const engine::SoundHandle loop = Var(sfx_elevator);
  TicksUntil(31);
  EXPECT_EQ(Did(), (Texts{"QueueMusicTrack(3841, \"BG_EM13_01\", 0)",
                          "PlaySound(" + std::to_string(loop) + ", 0)"}));
  EXPECT_EQ(Var(musicpass1), 1);
  EXPECT_TRUE(world().Sound(loop)->playing);
  TickWithMusicFlag();  // the engine raises the flag again
  Ticks(40);
  EXPECT_EQ(Count("CreateSound(1154, 1018)"), 1);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_Elevator_02\", 0, 5)"), 1);
}

TEST_F(Em95, PellowDyingOnTheRideFailsTheMission45LaterOnEveryTickAndTheDoorStillOpens) {
  world().LoadUnit(em13);
  Place(em95, em95);
  TicksUntil(50);
  KillPellow();
  Tick();
  const int32_t died = engine_.tick();
  EXPECT_EQ(Did(), pellowDies);
  TicksUntil(died + 44);
  EXPECT_EQ(Count(missionFailed), 0);
  EXPECT_EQ(Var(pellydeath), 0);
  Tick();
  EXPECT_EQ(Var(pellydeath), 1);
  EXPECT_EQ(FirstTickOf(missionFailed), died + 45);
  Ticks(9);
  EXPECT_EQ(Count(missionFailed), 10) << "told again on every tick";
  TicksUntil(220);
  EXPECT_EQ(FirstTickOf(doorOpens), 201);
  EXPECT_EQ(Count("ReportGameEvent(47)"), 1);
  EXPECT_EQ(Count("NotifyEscortDead()"), 1);
}

TEST_F(Em95, ThePellowTheEngineRemovesWhenDeadIsNeitherReportedNorFailsTheMission) {
  Place(em95, em95);
  TicksUntil(50);
  world().KillObject(pellow);
  Ticks(100);
  EXPECT_EQ(Count("ReportGameEvent(47)"), 0);
  EXPECT_EQ(Count(missionFailed), 0);
}

TEST_F(Em95, TheMissionFailureStopsOnceTheDeadPellowIsGone) {
  Place(em95, em95);
  TicksUntil(50);
  KillPellow();
  Ticks(50);
  ASSERT_GT(Count(missionFailed), 0);
  world().Object(pellow)->gone = true;
  const int before = Count(missionFailed);
  Ticks(20);
  EXPECT_EQ(Count(missionFailed), before);
}

// em95's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::WaitTable em95EventWaits = {
    // the entry camera; the arrival and the ride
    {0, 0, 26, 0},
    {0, 1, 38, 5},
    {0, 1, 39, 0},
    {0, 1, 40, 0},
    {0, 1, 43, 15},
    {0, 1, 46, 180},
    // the door to em13; PELLOW's death; the music; the elevator's sound
    {1, 0, 71, 0},
    {1, 0, 73, 30},
    {1, 0, 74, 0},
    {1, 1, 88, 45},
    {2, 0, 115, 30},
    {2, 1, 131, 30}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const area_test::UnitWaits em95Waits = {em95EventWaits, {}, {{0, 1}, {1, 0}, {2, 0}, {2, 1}}};

// The elevator ride with PELLOW, the music flag up throughout and the level's objects, terrain
// and units turning up late: the arrival, the ride, em13 loaded and the door opened onto it.
TEST_F(Em95, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em95).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_);
  ExpectRoad("em95", em95Waits, [&] {
    Place(em95, em95);
    ASSERT_GT(PlayUntilHolds([&] { return Var(elevatordoorcanopen) == 1; }, 400), 0);
    world().LoadUnit(em13);
    ASSERT_GT(PlayUntil(terrainGone, 60), 0);
    Ticks(5);
  });
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em95, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  ExpectOnlyTheVersionMessage("em95");
}

}  // namespace
