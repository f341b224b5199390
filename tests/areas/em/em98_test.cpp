// em98, the fight after the collapse, loaded from em_scripts.so and played in the stand-in
// engine: the arrival with its cameras, warps and fade-in, wave 9801, the mortar strike once
// the wave is cleared and em4 has loaded, the exit at volume 30, and the music.
#include <algorithm>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::Joined;
using area_test::Texts;
constexpr int32_t em98 = engine::unit::em98;
constexpr int32_t em4 = engine::unit::em4;
constexpr int32_t enemywave = 162;
constexpr int32_t mortarstrike = 163;
constexpr int32_t g_camerastate1 = 168;
constexpr int32_t g_camerastate2 = 169;

const Texts mortarHits = {"SendMessage(object(144), MsgSetObjectState, 0)"};
const Texts buildingCleared = {"SetTerrainGroupHidden(group(6,20), 1)",
                               "RemoveObject(object(144), 1)"};

class Em98 : public ::testing::Test, public area_test::UnitPlay {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em98", em98));
    sim::World& w = world();
    w.AddPlacement(em98, 150, {300.0f, 10.0f, 0.0f, 0.0f});
    w.AddPlacement(em98, 151, {320.0f, 10.0f, 0.0f, 0.0f});
    for (int32_t marker : {144, 156, 157}) w.AddPlacement(em98, marker);
    w.AddObject(144);
    w.AddTerrainGroup(em98, 20);
    w.AddVolume(em98, 30);
    w.AddUnit(em4);
    Place(em98, em98);  // em99 sent both players here
  }
  Texts Camera(int view) { return CameraCalls(em98, view, 156, 157, 157, 25, 200, 1, 0); }
};

TEST_F(Em98, ThePlayersArriveWithTheirCamerasAreWarpedAndTheScreenFadesIn) {
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(1), Camera(2), {"StartWave(9801)"}}));
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 1);
  EXPECT_EQ(Var(enemywave), 1);
  Tick();
  EXPECT_EQ(Did(), (Texts{"MakePositionParam(scratchPosition)",
                          "SendMessage(player1, MsgWarpToPosition, position(300, 10, 0))",
                          "SetObjectUnit(player1, 6)", "MakePositionParam(scratchPosition)",
                          "SendMessage(player2, MsgWarpToPosition, position(320, 10, 0))",
                          "SetObjectUnit(player2, 6)"}));
  Tick();
  EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(10, 0, 20)", "FadeScreenLayer(11, 0, 30)"}));
  EXPECT_EQ(PlayUntil("EndScriptedScene()"), 3 + 25);
  Ticks(100);
  EXPECT_EQ(Count("StartWave(9801)"), 1);
  EXPECT_EQ(Count("FadeScreenLayer(10, 0, 20)"), 1) << "the arrival runs once";
}

TEST_F(Em98, NothingStartsBeforePlayerOneStandsInTheUnit) {
  Place(engine::unit::em99, em98);
  Ticks(5);
  EXPECT_EQ(Count("StartWave(9801)"), 0);
  EXPECT_EQ(Count("SelectPlayerView(2)"), 0) << "the arrival waits for player one";
  Place(em98, em98);
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(1), Camera(2), {"StartWave(9801)"}}));
}

// The players' camera states on arrival: only a player at 0 gets the entry camera, and moves to 1.
struct CameraStates {
  const char* name;
  int32_t one, two;
};
void PrintTo(const CameraStates& c, std::ostream* out) { *out << c.name; }

class Em98Cameras : public Em98, public ::testing::WithParamInterface<CameraStates> {};

TEST_P(Em98Cameras, OnlyAPlayerWithoutACameraGetsTheEntryCamera) {
  const CameraStates& c = GetParam();
  Var(g_camerastate1) = c.one;
  Var(g_camerastate2) = c.two;
  Tick();
  Texts expected;
  if (c.one == 0) expected = Camera(1);
  if (c.two == 0) expected = Joined({expected, Camera(2)});
  expected.push_back("StartWave(9801)");
  EXPECT_EQ(Did(), expected);
  EXPECT_EQ(Var(g_camerastate1), c.one == 0 ? 1 : c.one);
  EXPECT_EQ(Var(g_camerastate2), c.two == 0 ? 1 : c.two);
}

INSTANTIATE_TEST_SUITE_P(States, Em98Cameras,
                         ::testing::Values(CameraStates{"BothNew", 0, 0},
                                           CameraStates{"PlayerOneSet", 1, 0},
                                           CameraStates{"PlayerTwoSet", 0, 2},
                                           CameraStates{"BothSet", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mortar strike needs the wave cleared and em4 loaded, in either order.
struct Strike {
  const char* name;
  int32_t clearAt;  // the tick wave 9801 is cleared, 0 for never
  int32_t loadAt;   // the tick em4 reports loaded, 0 from the start, -1 for never
  int32_t strikes;  // the tick the strike comes, -1 for never
};
void PrintTo(const Strike& c, std::ostream* out) { *out << c.name; }

class Em98Strike : public Em98, public ::testing::WithParamInterface<Strike> {};

TEST_P(Em98Strike, TheMortarStrikeComesOnceTheWaveIsClearedAndEm4HasLoaded) {
  const Strike& c = GetParam();
  if (c.loadAt != 0) world().Unit(em4)->loaded = false;
  while (engine_.tick() < 400) {
    const int32_t next = engine_.tick() + 1;
    if (next == c.clearAt) world().ClearWave(9801);
    if (next == c.loadAt) world().LoadUnit(em4);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(mortarHits.front()), c.strikes);
  if (c.strikes > 0) {
    EXPECT_EQ(DidOn(c.strikes), mortarHits);
    EXPECT_EQ(DidOn(c.strikes + 100), buildingCleared);
    EXPECT_TRUE(world().Group(em98, 20)->hidden);
    EXPECT_TRUE(world().Object(144)->gone);
  }
  EXPECT_EQ(Var(enemywave), c.clearAt > 0 ? 99 : 1);
  EXPECT_EQ(Count(mortarHits.front()), c.strikes > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(WaveAndEm4, Em98Strike,
                         ::testing::Values(Strike{"ClearedWithEm4Loaded", 50, 0, 50},
                                           Strike{"Em4LoadsAfterTheWave", 50, 120, 120},
                                           Strike{"ClearedButEm4NeverLoads", 50, -1, -1},
                                           Strike{"Em4LoadedButWaveNeverCleared", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em98, TheWaveReportedClearedAgainDoesNothingFurther) {
  Tick();
  world().ClearWave(9801);
  Ticks(150);
  ASSERT_EQ(Var(enemywave), 99);
  world().StartWave(9801);  // the engine plays the wave again and clears it once more
  Tick();
  world().ClearWave(9801);
  Ticks(200);
  EXPECT_EQ(Var(enemywave), 99);
  EXPECT_EQ(Count("StartWave(9801)"), 1);
  EXPECT_EQ(Count(mortarHits.front()), 1);
  EXPECT_EQ(Count("RemoveObject(object(144), 1)"), 1);
}

TEST_F(Em98, ABuildingAlreadyGoneEndsTheClearingWithoutARemoval) {
  Tick();
  world().ClearWave(9801);
  Tick();
  ASSERT_TRUE(Contains(Did(), mortarHits.front()));
  Ticks(50);
  world().KillObject(144);
  TraceOn();
  Ticks(50);
  EXPECT_EQ(Did(), Texts{"SetTerrainGroupHidden(group(6,20), 1)"});
  Tick();
  EXPECT_FALSE(Contains(TraceNow(), "em98_event01_block2_line 89")) << "the block has ended";
  EXPECT_EQ(Count("RemoveObject(object(144), 1)"), 0);
}

TEST_F(Em98, MissingTerrainHoldsTheStrikeAtItsLine) {
  world().Unit(em98)->groups.erase(20);
  Tick();
  world().ClearWave(9801);
  TraceOn();
  Ticks(130);
  EXPECT_TRUE(Contains(TraceNow(), "em98_event01_block2_line 88"));
  EXPECT_EQ(Count("RemoveObject(object(144), 1)"), 0);
  world().AddTerrainGroup(em98, 20);
  Tick();
  EXPECT_EQ(Did(), buildingCleared);
}

TEST_F(Em98, Volume30HoldsPlayerOneFadesToBlackAndGoesToEm4WhateverTheWave) {
  Ticks(30);
  world().FireVolume(em98, 30);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Did(), (Texts{"SendMessage(player1, MsgHoldPlayer, 1)",
                          "SendMessage(player1, MsgPrepareForCutscene, 0)",
                          "FadeScreenLayer(10, 100, 20)"}));
  EXPECT_EQ(PlayUntil("GoToUnit(\"Em4\")"), fired + 20);
  EXPECT_EQ(world().Player(1).record.unitNumber, em4);
  EXPECT_EQ(Var(enemywave), 1) << "the wave was never cleared";
  Ticks(50);
  EXPECT_EQ(Count("GoToUnit(\"Em4\")"), 1) << "the volume stays fired; the exit runs once";
}

// The music flag on the first tick; the strike before or after the first track has queued.
class Em98Music : public Em98, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Em98Music, Em4sMusicFollowsTheStrikeOnceTheFirstTrackHasQueued) {
  const int32_t clearAt = GetParam();
  TickWithMusicFlag();
  ASSERT_FALSE(Did().empty());
  EXPECT_EQ(Did().back(), "SetMusicChannel(1, \"\", 15, 0)");
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(0, \"MX_EM11_01\", 0, 5)"));
  while (engine_.tick() < 300) {
    if (engine_.tick() + 1 == clearAt) world().ClearWave(9801);
    Tick();
  }
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(3841, \"BG_EM3_01\", 0)"), 1 + 30);
  const int32_t second = std::max(clearAt, 1 + 30);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"BG_EM3_01\", 0, 15)"), second);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 45, 0)"), second);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1280, \"MX_EM4_01\", 0)"), second + 45);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM4_01\", 0)"), 1);
  EXPECT_EQ(Var(mortarstrike), 1);
}

INSTANTIATE_TEST_SUITE_P(StrikeEarlyOrLate, Em98Music, ::testing::Values(10, 100));

TEST(Em98Module, HandsOutItsVariableTableInOrder) {
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em98", 161,
                                        {"em98cameraintro", "enemywave",      "mortarstrike",
                                         "leaveunit",       "mxguard1",       "mxpass1",
                                         "mxguard2",        "g_camerastate1", "g_camerastate2",
                                         "shield_attach",   "breachkaput",    "rnd_vo",
                                         "voketh",          "vodorva",        "vo_guard",
                                         "sfxalarm",        "runonce",        "waitingonload",
                                         "health_checked",  "vohandle",       "play",
                                         "killwatcher"});
}

// em98's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::WaitTable em98EventWaits = {
    // the arrival
    {0, 0, 33, 0},
    {0, 0, 36, 1},
    {0, 0, 37, 0},
    {0, 0, 38, 0},
    {0, 0, 39, 1},
    {0, 0, 43, 25},
    // the mortar strike; the exit
    {1, 2, 86, 0},
    {1, 2, 87, 100},
    {1, 2, 88, 0},
    {1, 2, 89, 0},
    {1, 3, 104, 20},
    // the music
    {2, 0, 122, 30},
    {2, 1, 137, 45}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const area_test::UnitWaits em98Waits = {
    em98EventWaits, {}, {{0, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}}};

// The fight after the collapse with the music flag up throughout and the level's objects, terrain
// and units turning up late: the arrival, wave 9801 cleared, the mortar strike with em4 loaded,
// em4's music, and volume 30's fade into em4.
TEST_F(Em98, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em98).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_);
  ExpectRoad("em98", em98Waits, [&] {
    ASSERT_GT(PlayUntil("EndScriptedScene()", 60), 0);
    Ticks(20);
    world().ClearWave(9801);
    ASSERT_GT(PlayUntil(buildingCleared.back(), 200), 0);
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1280, \"MX_EM4_01\", 0)"));
    world().FireVolume(em98, 30);
    ASSERT_GT(PlayUntil("GoToUnit(\"Em4\")", 40), 0);
    Ticks(5);
  });
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em98, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  ExpectOnlyTheVersionMessage("em98");
}

}  // namespace
