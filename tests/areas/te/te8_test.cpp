// te8, the courtyard past te7's gate, loaded from te_scripts.so and played in the stand-in
// engine: the entry with DORVA's and KETH's remarks, volume 643's three waves and volume 644's
// fourth, the exit gate once all four are cleared, and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t te8 = engine::unit::te8;
constexpr int32_t te7 = engine::unit::te7;
constexpr uint32_t otherModeBit = 0x1;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
Texts Remark(const std::string& path, int32_t handle) {
  return {"StartVoiceLine(\"vo\\dialog\\Banter\\" + path + "\", 1085)",
          "PlayVoiceLine(" + std::to_string(handle) + ")"};
}
Texts EntryCamera(int view) { return CameraCalls(te8, view, 3597, 3598, 3598, 22, 600, 0, 60); }

const std::string gateOpens = "SetTerrainGroupHidden(group(85,6), 1)";
const std::string dorva = "StartVoiceLine(\"vo\\dialog\\Banter\\DORVA_L06_AMBIENT_003\", 1085)";

// te8 as the players walk in from te7: its camera markers, the two volumes of the waves and the
// exit gate.
class Te8World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te8", te8));
    sim::World& w = world();
    for (int32_t n : {3597, 3598}) w.AddPlacement(te8, n);
    for (int32_t volume : {643, 644}) w.AddVolume(te8, volume);
    w.AddTerrainGroup(te8, 6);
    Place(te8, te8);
  }
  // The entry over, the players elsewhere so that only the blocks a test wakes run.
  void AfterTheEntry() {
    Place(0, 0);
    Var("unit_camera") = 1;
    Var("mxguard01") = 1;
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
};
using Te8 = WorldTest<Te8World>;

TEST_F(Te8, BothPlayersWalkInTheBarsFlagGoesAndDorvaThenKethRemark) {
  Mode() = otherModeBit | engine::ModeLetterboxReveal;
  const std::map<int32_t, Texts> expected = {
      {1, Joined({EntryCamera(1), EntryCamera(2), Remark("DORVA_L06_AMBIENT_003", 1)})},
      {2, Remark("KETH_L06_AMBIENT_004", 2)},  // DORVA's line heard
  };
  EXPECT_EQ(PlayTo(100), expected);
  EXPECT_EQ(Mode(), otherModeBit);
  EXPECT_EQ(Var("unit_camera"), 1);
  EXPECT_EQ(Calls("StartWave("), Texts{}) << "the fight waits for the volumes";
}

// Who walks in first: the entry runs once, for either player.
struct Entry {
  const char* name;
  int32_t one, two;
  int remarks;  // DORVA's remarks before both players are in
};
class Te8Entry : public WorldCases<Te8World, Entry> {};

TEST_P(Te8Entry, EitherPlayerBringsTheRemarksOnce) {
  const Entry& c = GetParam();
  Place(c.one, c.two);
  Ticks(5);
  EXPECT_EQ(Count(dorva), c.remarks);
  Place(te8, te8);
  Ticks(5);
  EXPECT_EQ(Count(dorva), 1);
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Banter\\KETH_L06_AMBIENT_004\", 1085)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Te8, Te8Entry,
                         testing::Values(Entry{"PlayerOneFirst", te8, te7, 1},
                                         Entry{"PlayerTwoFirst", te7, te8, 1},
                                         Entry{"Together", te8, te8, 1},
                                         Entry{"NeitherYet", te7, te7, 0}),
                         CaseName);

// Volume 643: waves 801 and 802 at once and 803 45.0 later; volume 644: wave 804; each once.
TEST_F(Te8, Volume643BringsThreeWavesAndVolume644TheFourth) {
  AfterTheEntry();
  world().FireVolume(te8, 643);
  Tick();
  const int32_t crossed = Now();
  EXPECT_EQ(Did(), (Texts{Wave(801), Wave(802)}));
  TicksUntil(crossed + 45);
  EXPECT_EQ(FirstTickOf(Wave(803)), crossed + 45);
  world().FireVolume(te8, 644);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(804)});
  Ticks(50);
  EXPECT_EQ(Calls("StartWave("), (Texts{Wave(801), Wave(802), Wave(803), Wave(804)}));
}

// The exit gate: which volumes the players crossed and which waves are cleared.
struct Exit {
  const char* name;
  std::vector<int32_t> volumes;
  std::vector<int32_t> cleared;
  bool opens;
};
class Te8Exit : public WorldCases<Te8World, Exit> {};

TEST_P(Te8Exit, TheGateGoesOnlyWithAllFourWavesCleared) {
  const Exit& c = GetParam();
  AfterTheEntry();
  for (int32_t volume : c.volumes) world().FireVolume(te8, volume);
  Ticks(50);  // wave 803 is on 45.0 after volume 643
  for (int32_t wave : c.cleared) world().ClearWave(wave);
  Ticks(5);
  EXPECT_EQ(Count(gateOpens), c.opens ? 1 : 0);
  EXPECT_EQ(Var("playercanexit"), c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Te8, Te8Exit,
    testing::Values(Exit{"AllFourCleared", {643, 644}, {801, 802, 803, 804}, true},
                    Exit{"Wave804LeftStanding", {643, 644}, {801, 802, 803}, false},
                    Exit{"Wave801LeftStanding", {643, 644}, {802, 803, 804}, false},
                    Exit{"Volume644NeverCrossed", {643}, {801, 802, 803}, false},
                    Exit{"Volume643NeverCrossed", {644}, {804}, false}),
    CaseName);

TEST_F(Te8, TheGateWaitsForItsTerrainGroup) {
  AfterTheEntry();
  world().Unit(te8)->groups.clear();
  Var("gameplay1") = Var("gameplay2") = 1;
  Clear({801, 802, 803, 804});
  Ticks(3);
  EXPECT_EQ(Var("playercanexit"), 1);
  EXPECT_EQ(Count(gateOpens), 0);
  world().AddTerrainGroup(te8, 6);
  Tick();
  EXPECT_EQ(Did(), Texts{gateOpens});
  Ticks(3);
  EXPECT_EQ(Count(gateOpens), 1);
}

// The music from the unit's music flag: the courtyard's background with te7's cue queued 30.0
// later; at volume 643 the cue with the background queued 30.0 later; with the gate open the
// background with te6's cue queued 60.0 later. Held on to show no step again.
TEST_F(Te8, TheMusicChainRunsOnceThroughTheFight) {
  AfterTheEntry();
  Var("mxguard01") = 0;
  TickWithMusicFlag();
  const int32_t start = Now();
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(0, \"BG_TE8_01\", 0, 15)", "SetMusicChannel(1, \"\", 30, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"MX_TE7_01\", 0)", 40), start + 30);
  Var("playercanexit") = 1;
  Ticks(5);
  EXPECT_EQ(MusicCalls(engine_).size(), 3u) << "the gate's step waits for the fight's";
  world().FireVolume(te8, 643);
  Tick();
  const int32_t fight = Now();
  EXPECT_EQ(Did(), (Texts{Wave(801), Wave(802), "SetMusicChannel(1, \"MX_TE7_01\", 0, 5)",
                          "SetMusicChannel(0, \"\", 30, 0)"}));
  const int32_t gate = PlayUntil("QueueMusicTrack(3840, \"BG_TE8_01\", 0)", 40);
  EXPECT_EQ(gate, fight + 30);
  EXPECT_EQ(Did(),
            (Texts{"QueueMusicTrack(3840, \"BG_TE8_01\", 0)",
                   "SetMusicChannel(0, \"BG_TE8_01\", 0, 15)", "SetMusicChannel(1, \"\", 60, 0)"}))
      << "the gate is open already: its step follows at once";
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"MX_TE6_01\", 0)", 70), gate + 60);
  EXPECT_EQ(Var("mxpass3"), 1);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_).size(), 9u);
}

// te8's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te8Waits = {{0, 0, 42, 0, "setcameraunitentry ends in its tick"},  {0, 1, 66, 0},   {0, 1, 67, 0},   {1, 0, 93, 45},
                            {1, 2, 115, 0}, {2, 0, 143, 30}, {2, 1, 157, 30}, {2, 2, 171, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te8Road = {
    te8Waits,
    {},
    {{0, 1}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
};
// From the players' first tick with the unit's music flag up and the terrain group turning up
// late: the remarks, volume 643's waves, volume 644's, all four cleared and the gate gone.
TEST_F(Te8, MainRoadWaitsWhereTheScriptDoes) {
  LateLevelData::Install(engine_);
  ExpectRoad("te8", te8Road, [&] {
    TickWithMusicFlag();
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1281, \"MX_TE7_01\", 0)"));
    world().FireVolume(te8, 643);
    ASSERT_TRUE(RunUntilCalled(Wave(803)));
    world().FireVolume(te8, 644);
    ASSERT_TRUE(RunUntilCalled(Wave(804)));
    Clear({801, 802, 803, 804});
    ASSERT_TRUE(RunUntilCalled(gateOpens));
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1281, \"MX_TE6_01\", 0)"));
    Tick();
  });
  EXPECT_EQ(Count(gateOpens), 1);
}

TEST_F(Te8, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te8");
}

TEST(Te8Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te8", 3476,
      WithStandardVariables({"unit_camera", "vohandle", "gameplay1", "gameplay2", "playercanexit",
                             "mxguard01", "mxpass1", "mxguard02", "mxpass2", "mxguard03",
                             "mxpass3"}));
}

}  // namespace

// The line trace over the whole courtyard: every block prints its line but the fourth wave's
// start at volume 644, which never waits and prints none.
namespace {

TEST_F(Te8, OnlyTheFourthWavesStartPrintsNoTraceLine) {
  TraceOn();
  TickWithMusicFlag();
  world().FireVolume(te8, 643);
  ASSERT_TRUE(RunUntilCalled(Wave(803)));
  world().FireVolume(te8, 644);
  ASSERT_TRUE(RunUntilCalled(Wave(804)));
  Clear({801, 802, 803, 804});
  ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1281, \"MX_TE6_01\", 0)"));
  EXPECT_EQ(
      TracedBlocks(engine_.log(), "te8"),
      (std::set<std::string>{"event00_block0", "event00_block1", "event01_block0", "event01_block2",
                             "event02_block0", "event02_block1", "event02_block2"}));
}

}  // namespace
