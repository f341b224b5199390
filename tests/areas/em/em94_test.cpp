// em94, the last stretch before em14, loaded from em_scripts.so and played in the stand-in
// engine: the entry cameras and the lagging partner pulled in, the last wave behind volume 128,
// the doors once it is cleared and em14 has loaded, and the music.
#include <algorithm>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::Joined;
using area_test::Texts;
constexpr int32_t em94 = engine::unit::em94;
constexpr int32_t em13 = engine::unit::em13;
constexpr int32_t em14 = engine::unit::em14;

// Variables the tests read.
constexpr int32_t initializeunit = 4075;
constexpr int32_t finalfightgo = 764;
constexpr int32_t finalwavedead = 765;
constexpr int32_t musicpass1 = 767;
constexpr int32_t g_camerastate1 = 769;
constexpr int32_t g_camerastate2 = 770;

constexpr engine::Vec4 laggingMarker = {70.0f, 80.0f, 90.0f, 0.0f};  // marker 4144

const Texts doorsOpen = {"SetTerrainGroupHidden(group(20,31), 1)",
                         "SendMessage(object(689), MsgSetObjectState, 0)",
                         "SendMessage(object(698), MsgSetObjectState, 0)"};
const Texts doorsBack = {"SendMessage(object(689), MsgSetObjectState, 1)",
                         "SendMessage(object(698), MsgSetObjectState, 1)"};

class Em94 : public area_test::UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em94", em94));
    sim::World& w = world();
    for (int32_t marker : {702, 703, 705}) w.AddPlacement(em94, marker);
    w.AddPlacement(em94, 4144, laggingMarker);
    w.AddObject(689);
    w.AddObject(698);
    w.AddVolume(em94, 128);
    w.AddTerrainGroup(em94, 30).hidden = true;
    w.AddTerrainGroup(em94, 31);
    w.AddUnit(em14);
    Place(em13, em13);
  }
  Texts Camera(int view) { return CameraCalls(em94, view, 702, 705, 703, 25, 200, 1, 0); }
  // Plays to the doors with em14 loaded and the wave cleared as soon as it runs.
  int32_t PlayToTheDoors() {
    Place(em94, em94);
    world().FireVolume(em94, 128);
    Tick();
    world().ClearWave(9401);
    return PlayUntil(doorsOpen.front(), 10);
  }
};

TEST(Em94Module, HandsOutItsVariableTableWithItsFirstVariableNumberedApart) {
  area_test::ExpectVariableRuns(
      EM_SCRIPTS, "em94",
      {{4075, {"initializeunit"}},
       {764, {"finalfightgo",   "finalwavedead",  "mxguard1",      "musicpass1",  "mxguard2",
              "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo",
              "voketh",         "vodorva",        "vo_guard",      "sfxalarm",    "runonce",
              "waitingonload",  "health_checked", "vohandle",      "play",        "killwatcher"}}});
}

// The player who walks in first, and the partner pulled in after him.
struct FirstIn {
  const char* name;
  int32_t one, two;
  int leader;
};
void PrintTo(const FirstIn& c, std::ostream* out) { *out << c.name; }

class Em94Entry : public Em94, public ::testing::WithParamInterface<FirstIn> {};

TEST_P(Em94Entry, TheFirstPlayerInGetsHisCameraAndThePartnerIsPulledInToTheMarker) {
  const FirstIn& c = GetParam();
  const int lagging = 3 - c.leader;
  const std::string lag = std::to_string(lagging), lead = std::to_string(c.leader);
  const std::string who = "player" + lag;
  Place(c.one, c.two);
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(c.leader),
                           {"CopyPlayerCamera(" + lag + ", " + lead + ")",
                            "CopyPlayerState(" + lead + ", " + lag + ")",
                            "MakePositionParam(scratchPosition)",
                            "SendMessage(" + who + ", MsgWarpToPosition, position(70, 80, 90))",
                            "SetObjectUnit(" + who + ", 20)"}}));
  EXPECT_EQ(Var(initializeunit), 1);
  EXPECT_EQ(world().Player(lagging).record.unitNumber, em94);
  EXPECT_EQ(Var(lagging == 1 ? g_camerastate1 : g_camerastate2), 1)
      << "the partner took the leader's camera state, so no entry camera of his own";
  Ticks(10);
  EXPECT_EQ(Count("SelectPlayerView(" + lag + ")"), 0);
  EXPECT_EQ(Count("MakePositionParam(scratchPosition)"), 1) << "pulled in once";
}

INSTANTIATE_TEST_SUITE_P(EitherPlayer, Em94Entry,
                         ::testing::Values(FirstIn{"PlayerOne", em94, em13, 1},
                                           FirstIn{"PlayerTwo", em13, em94, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em94, PlayersArrivingTogetherEachGetTheEntryCameraAndNobodyIsWarped) {
  Place(em94, em94);
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(1), Camera(2)}));
  Ticks(5);
  EXPECT_EQ(Count("MakePositionParam(scratchPosition)"), 0);
}

TEST_F(Em94, Volume128ShowsTheTerrainAndStartsTheLastWaveOnce) {
  Place(em94, em94);
  Ticks(3);
  EXPECT_EQ(Count("StartWave(9401)"), 0);
  world().FireVolume(em94, 128);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(20,30), 0)", "StartWave(9401)"}));
  EXPECT_FALSE(world().Group(em94, 30)->hidden);
  EXPECT_EQ(Var(finalfightgo), 1);
  Ticks(20);
  EXPECT_EQ(Count("StartWave(9401)"), 1);
}

TEST_F(Em94, MissingTerrainHoldsTheLastWaveAtItsLine) {
  world().Unit(em94)->groups.erase(30);
  Place(em94, em94);
  world().FireVolume(em94, 128);
  TraceOn();
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "em94_event01_block0_line 60"));
  EXPECT_EQ(Count("StartWave(9401)"), 0);
  world().AddTerrainGroup(em94, 30);
  Tick();
  EXPECT_TRUE(Contains(Did(), "StartWave(9401)"));
}

// The doors need the last wave cleared and em14 loaded on the same tick, in either order.
struct Doors {
  const char* name;
  int32_t clearAt;  // the tick wave 9401 is cleared, 0 for never
  int32_t loadAt;   // the tick em14 reports loaded, 0 from the start, -1 for never
  int32_t open;     // the tick the doors open, -1 for never
};
void PrintTo(const Doors& c, std::ostream* out) { *out << c.name; }

class Em94Doors : public Em94, public ::testing::WithParamInterface<Doors> {};

TEST_P(Em94Doors, TheDoorsOpenFor1200OnceTheWaveIsClearedAndEm14HasLoaded) {
  const Doors& c = GetParam();
  if (c.loadAt != 0) world().Unit(em14)->loaded = false;
  Place(em94, em94);
  world().FireVolume(em94, 128);
  while (engine_.tick() < 1500) {
    const int32_t next = engine_.tick() + 1;
    if (next == c.clearAt) world().ClearWave(9401);
    if (next == c.loadAt) world().LoadUnit(em14);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(doorsOpen.front()), c.open);
  EXPECT_EQ(Var(finalwavedead), c.open > 0 ? 1 : 0);
  if (c.open < 0) return;
  EXPECT_EQ(DidOn(c.open), doorsOpen);
  EXPECT_EQ(DidOn(c.open + 1200), doorsBack) << "back whether or not the players have passed";
  EXPECT_EQ(world().Object(689)->objectState.value_or(-1), 1);
  EXPECT_EQ(world().Object(698)->objectState.value_or(-1), 1);
  EXPECT_EQ(Count(doorsOpen.front()), 1);
}

INSTANTIATE_TEST_SUITE_P(WaveAndEm14, Em94Doors,
                         ::testing::Values(Doors{"ClearedWithEm14Loaded", 50, 0, 50},
                                           Doors{"Em14LoadsAfterTheWave", 50, 180, 180},
                                           Doors{"ClearedButEm14NeverLoads", 50, -1, -1},
                                           Doors{"Em14LoadedButWaveNeverCleared", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em94, MissingDoorsAreWaitedForAtTheirLines) {
  world().Object(698)->live = false;
  TraceOn();
  const int32_t open = PlayToTheDoors();
  ASSERT_NE(open, -1);
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "em94_event01_block1_line 74"));
  world().Object(698)->live = true;
  Tick();
  const int32_t second = engine_.tick();
  EXPECT_EQ(Did(), Texts{doorsOpen.back()});
  TicksUntil(second + 1200);
  EXPECT_EQ(Did(), doorsBack) << "the 1200.0 count from the second door";
}

// The music flag on the first tick; the doors open before or after the first track has queued.
class Em94Music : public Em94, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Em94Music, Em14sBackgroundFollowsTheDoorsOnceTheFirstTrackHasQueued) {
  const int32_t clearAt = GetParam();
  Place(em94, em94);
  world().FireVolume(em94, 128);
  TickWithMusicFlag();
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(0, \"MX_EM4_01\", 0, 5)"));
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(1, \"\", 15, 0)"));
  while (engine_.tick() < 300) {
    if (engine_.tick() + 1 == clearAt) world().ClearWave(9401);
    Tick();
  }
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(3841, \"BG_EM7_01\", 0)"), 1 + 30);
  EXPECT_EQ(Var(musicpass1), 1);
  const int32_t second = std::max(clearAt, 1 + 30);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"BG_EM7_01\", 0, 15)"), second);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 45, 0)"), second);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(3840, \"BG_EM14_01\", 0)"), second + 45);
  EXPECT_EQ(Count("QueueMusicTrack(3840, \"BG_EM14_01\", 0)"), 1);
}

INSTANTIATE_TEST_SUITE_P(DoorsEarlyOrLate, Em94Music, ::testing::Values(10, 100));

TEST_F(Em94, WithoutTheDoorsTheSecondTrackNeverComes) {
  Place(em94, em94);
  TickWithMusicFlag();
  Ticks(300);
  EXPECT_EQ(Var(musicpass1), 1);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM7_01\", 0, 15)"), 0);
}

// em94's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::WaitTable em94EventWaits = {
    // the entry camera; the lagging partner
    {0, 0, 27, 0},
    {0, 1, 40, 0},
    // the last wave; the doors
    {1, 0, 60, 0},
    {1, 1, 72, 0},
    {1, 1, 73, 0},
    {1, 1, 74, 0},
    {1, 1, 75, 1200},
    {1, 1, 76, 0},
    {1, 1, 77, 0},
    // the music
    {2, 0, 97, 30},
    {2, 1, 111, 45}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const area_test::UnitWaits em94Waits = {
    em94EventWaits, {}, {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}};

// The last stretch before em14 with the music flag up throughout and the level's objects,
// terrain and units turning up late: a lagging partner pulled in, the last wave behind volume 128
// cleared, and the doors opened for their while.
TEST_F(Em94, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em94).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_, {.units = {em94}});
  ExpectRoad("em94", em94Waits, [&] {
    Place(em94, em13);
    Ticks(10);
    world().FireVolume(em94, 128);
    ASSERT_GT(PlayUntil("StartWave(9401)", 20), 0);
    Ticks(20);
    world().ClearWave(9401);
    ASSERT_GT(PlayUntil(doorsBack.back(), 1300), 0);
    Ticks(5);
  });
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em94, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  ExpectOnlyTheVersionMessage("em94");
}

}  // namespace
