// ma99, the story stop before ma17, loaded from ma_scripts.so and played in the stand-in engine:
// the arrival (the lagging partner brought to the start marker, the bars gone, the entry camera,
// the unit change finished, player two at the marker), DRAVELK sent off at volume 581, the wipe
// to ma17 at volume 580 (again while the volume stays fired), and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma99 = engine::unit::ma99;
constexpr int32_t ma16 = engine::unit::ma16;

constexpr int32_t dravelk = 3269, exitVolume = 580, dravelkVolume = 581;
constexpr int32_t arrivalPause = 5, fadeIn = 30;  // open_fistbump's waits
constexpr int32_t wipeFade = 15, wipeHold = 20, wipeAfter = 20;  // level_wipe's waits

const Texts entryCamera = CameraCalls(ma99, 1, 3277, 3278, 3278, 25, 100, 1, 60);
const std::string barsGone = "FadeScreenLayer(11, 0, 1)";
const std::string twoToMarker = "SetObjectUnit(player2, 76)";
const std::string unitChangeEnds = "EndScriptedScene()";
const std::string dravelkGoesHome =
    "SendMessage(object(3269), MsgMoveOrder, {placement(76,3271), 0, 2, 5})";
const std::string groupHidden = "SetTerrainGroupHidden(group(76,10), 1)";
const std::string toMa17 = "GoToUnit(\"ma17\")";
const Texts music = {"RampSoundGroup(16, 130, 30)", "SetMusicChannel(1, \"BG_HO3_01\", 0, 30)",
                     "SetMusicChannel(0, \"\", 45, 0)",
                     "QueueMusicTrack(11520, \"MX_MA7_01\", 0)"};

// ma99 as ma16's fist bump leaves the players: the markers, DRAVELK, both volumes and terrain
// group 10 there. Player one in ma99, player two still in ma16.
class Ma99World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma99", ma99));
    for (int32_t m : {3270, 3271, 3277, 3278}) world().AddPlacement(ma99, m);
    world().AddObject(dravelk);
    world().AddVolume(ma99, exitVolume);
    world().AddVolume(ma99, dravelkVolume);
    world().AddTerrainGroup(ma99, 10);
    world().AddUnit(ma16);
    Place(ma99, ma16);
  }
};
using Ma99 = WorldTest<Ma99World>;

TEST_F(Ma99, ThePlayersGatherDravelkGoesHomeAndVolume580WipesToMa17) {
  const std::map<int32_t, Texts> arrival = PlayTo(40);
  ASSERT_TRUE(arrival.count(1));
  EXPECT_EQ(FirstMissing(arrival.at(1), Joined({entryCamera,
                                                {"SendMessage(player2, MsgWarpToPosition, "
                                                 "position(0, 0, 0))",
                                                 twoToMarker, barsGone}})),
            "")
      << "the partner is brought up before the bars go";
  EXPECT_EQ(FirstTickOf("EndUnitTransition()"), 1 + arrivalPause);
  EXPECT_EQ(FirstTickOf(unitChangeEnds), 1 + arrivalPause + fadeIn);
  ASSERT_TRUE(arrival.count(1 + arrivalPause + fadeIn));
  EXPECT_EQ(FirstMissing(arrival.at(1 + arrivalPause + fadeIn), {unitChangeEnds, twoToMarker}),
            "")
      << "player two goes to the marker once the unit change is over";
  world().FireVolume(ma99, dravelkVolume);
  Tick();
  EXPECT_EQ(Did(), Texts{dravelkGoesHome});
  world().FireVolume(ma99, exitVolume);
  Tick();
  EXPECT_EQ(Did(), Texts{groupHidden});
  const int32_t fired = Now();
  EXPECT_EQ(PlayUntil(toMa17, 60), fired + wipeFade + wipeHold);
  Ticks(20);
  EXPECT_EQ(Count(dravelkGoesHome), 1) << "DRAVELK is sent once";
  EXPECT_EQ(Count(unitChangeEnds), 1) << "the arrival runs once";
  EXPECT_EQ(Count(barsGone), 1);
}

// Whoever comes in first, alone or both on one tick, starts the arrival once, and player two is
// warped to the marker at its end in every case.
struct Arrival {
  const char* name;
  int32_t one, two;
  int warpsOfPlayerTwo;  // a lagging player two is brought up first, then goes to the marker
};
class Ma99Arrival : public WorldCases<Ma99World, Arrival> {};
TEST_P(Ma99Arrival, RunsOnceAndEndsWithPlayerTwoAtTheMarker) {
  Place(GetParam().one, GetParam().two);
  Tick();
  EXPECT_EQ(Count(barsGone), 1);
  Place(ma99, ma99);
  ASSERT_GT(PlayUntil(unitChangeEnds, 60), 0);
  EXPECT_EQ(Did().back(), twoToMarker);
  Ticks(100);
  EXPECT_EQ(Count(barsGone), 1);
  EXPECT_EQ(Count(twoToMarker), GetParam().warpsOfPlayerTwo);
}
INSTANTIATE_TEST_SUITE_P(Ma99, Ma99Arrival,
                         testing::Values(Arrival{"PlayerOne", ma99, ma16, 2},
                                         Arrival{"PlayerTwo", ma16, ma99, 1},
                                         Arrival{"Both", ma99, ma99, 1}),
                         CaseName);

// The exit before volume 581 leaves DRAVELK where he stands; while volume 580 stays fired the
// exit runs again, each run hiding the group and wiping to ma17 once more.
TEST_F(Ma99, TheExitLeavesDravelkStandingAndRunsAgainWhileItsVolumeStaysFired) {
  Ticks(40);
  world().FireVolume(ma99, exitVolume);
  const int32_t fired = Now() + 1;
  // a run: the group, the wipe, and the tick its block re-arms on
  const int32_t run = 1 + wipeFade + wipeHold + wipeAfter;
  TicksUntil(fired + 2 * run);
  EXPECT_EQ(Count(toMa17), 2);
  EXPECT_EQ(Count(groupHidden), 3);
  EXPECT_EQ(FirstTickOf(groupHidden, fired), fired + run);
  EXPECT_EQ(Count(dravelkGoesHome), 0);
}

TEST_F(Ma99, MusicPlaysHo3sBackgroundAndQueuesMa7sTheme) {
  engine_.Unit(ma99).stateFlags = engine::UnitFlagMusic;
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {music[0], music[1], music[2]}), "");
  EXPECT_EQ(PlayUntil(music[3], 70), 1 + 60);
  Ticks(200);
  EXPECT_EQ(Count(music[0]), 1);
  EXPECT_EQ(MusicCalls(engine_), Texts(music.begin() + 1, music.end()));
  EXPECT_EQ(Var("mxpass1"), 1);
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

const WaitTable ma99Waits = {
    {0, 0, 25, 0},  {0, 1, 41, 0, monitorEndsInItsTick},
    {0, 1, 48, 0, monitorEndsInItsTick},
    {0, 1, 49, 0}, {0, 1, 50, 0}, {0, 2, 58, 0}, {0, 2, 59, 0}, {0, 3, 69, 0},
    {2, 0, 110, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma99RoadWaits = {
    ma99Waits,
    {},
    {{0, 1}, {0, 3}, {2, 0}},
};

// The road with the music flag up and the level data late: arrival, DRAVELK, the wipe.
TEST_F(Ma99, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma99).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ma99", ma99RoadWaits, [&] {
    ASSERT_GT(PlayUntil(unitChangeEnds, 60), 0);
    world().FireVolume(ma99, dravelkVolume);
    ASSERT_GT(PlayUntil(dravelkGoesHome, 10), 0);
    world().FireVolume(ma99, exitVolume);
    ASSERT_GT(PlayUntil(toMa17, 60), 0);
    Ticks(40);
  });
}

TEST(Ma99Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma99", 3162,
      {"unitentry", "dravelkgohome", "mxguard01", "mxpass1", "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked"});
}

TEST_F(Ma99, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma99");
}

}  // namespace
