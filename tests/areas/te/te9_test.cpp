// te9, the street before the siege, loaded from te_scripts.so and played in the stand-in engine:
// the arrival hiding terrain group 1, the partner warped in beside player one in a single-player
// game, the three groups of waves, te8 and te10 hidden (and three of te8's objects removed) once
// the first group is on and both players are here, te10 shown again after the heavy's wave, the
// arrows switched for 600.0 after the first group and the heavy, and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t te9 = engine::unit::te9;
constexpr int32_t te8 = engine::unit::te8;
constexpr int32_t te10 = engine::unit::te10;
constexpr int32_t partnerSpot = 3616;
constexpr int32_t firstArrow = 3619;
constexpr int32_t heavyArrow = 3618;
// te8's objects, in the order they are removed.
constexpr std::initializer_list<int32_t> te8Objects = {3594, 3596, 3595};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(86," + std::to_string(g) + "), 1)";
}
std::string UnitHidden(int32_t unit, int hidden) {
  return "SetUnitHidden(unit(" + std::to_string(unit) + "), " + std::to_string(hidden) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Remove(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
const std::string fadeGroup10 = "FadeTerrainGroup(group(86,10), 120, 50)";
const Texts firstGroup = {Wave(901), Wave(902), Wave(904), fadeGroup10};
const Texts neighboursHidden = {UnitHidden(te8, 1), UnitHidden(te10, 1), Remove(3594), Remove(3596),
                                Remove(3595)};
const Texts partnerWarped = {"MakePositionParam(scratchPosition)",
                             "SendMessage(player2, MsgWarpToPosition, position(10, 20, 30))",
                             "SetObjectUnit(player2, 86)"};

class Te9World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te9", te9));
    sim::World& w = world();
    for (int32_t placed : {3620, 3621, 3623}) w.AddPlacement(te9, placed);
    w.AddPlacement(te9, partnerSpot, {10.0f, 20.0f, 30.0f, 0.0f});
    for (int32_t object : {firstArrow, heavyArrow}) w.AddObject(object);
    for (int32_t group : {1, 5, 10, 81}) w.AddTerrainGroup(te9, group);
    if (neighboursPresent_) {
      w.AddUnit(te8);
      w.AddUnit(te10);
    }
    for (int32_t n : te8Objects) {
      w.AddPlacement(te8, n);
      w.AddObject(n);
    }
    w.coop = 1;
    Place(te9, te9);
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // The players walk through volume 647 and the first group comes (te8 and te10 go on the next
  // tick, both players being here).
  void FirstGroupOn() {
    Ticks(2);
    world().FireVolume(te9, 647);
    Tick();
  }

  bool neighboursPresent_ = true;  // te8's and te10's records there from the start
};
using Te9 = WorldTest<Te9World>;

TEST_F(Te9, BothPlayersArriveGetTheirCamerasAndGroup1IsHidden) {
  const std::map<int32_t, Texts> expected = {
      {1, Joined({CameraCalls(te9, 1, 3620, 3623, 3621, 25, 200, 1, 60),
                  CameraCalls(te9, 2, 3620, 3623, 3621, 25, 200, 1, 60),
                  {Group(1)}})},
  };
  EXPECT_EQ(PlayTo(100), expected);
  EXPECT_EQ(Var("te9cameraintro"), 1);
  EXPECT_EQ(Calls("StartWave(").size(), 0u) << "the waves wait for volume 647";
}

// Who walks in, and whether a second human plays: group 1 is hidden once for whichever player
// comes first; the partner is warped in only when player one is here in a single-player game.
struct Arrival {
  const char* name;
  int32_t coop;
  int32_t one, two;
  bool warped;
};
class Te9Arrival : public WorldCases<Te9World, Arrival> {};

TEST_P(Te9Arrival, Group1GoesOnceAndThePartnerIsWarpedInOnlyInASinglePlayerGame) {
  const Arrival& a = GetParam();
  world().coop = a.coop;
  Place(a.one, a.two);
  Ticks(20);
  EXPECT_EQ(Count(Group(1)), 1);
  EXPECT_EQ(Calls("SendMessage(player2, MsgWarpToPosition"),
            a.warped ? Texts{partnerWarped[1]} : Texts{});
  EXPECT_EQ(ContainsRun(All(), partnerWarped), a.warped);
  EXPECT_EQ(Var("warppartnerai"), a.warped ? 1 : 0);
  EXPECT_EQ(Count(UnitHidden(te10, 1)), 0) << "the neighbours wait for the first group";
}

INSTANTIATE_TEST_SUITE_P(Te9, Te9Arrival,
                         testing::Values(Arrival{"CoopBothHere", 1, te9, te9, false},
                                         Arrival{"CoopPlayerOneFirst", 1, te9, te8, false},
                                         Arrival{"SinglePlayerPartnerBehind", 0, te9, te8, true},
                                         Arrival{"SinglePlayerPartnerFarBehind", 0, te9, 80, true},
                                         Arrival{"SinglePlayerBothHere", 0, te9, te9, true},
                                         Arrival{"SinglePlayerPartnerAhead", 0, te8, te9, false}),
                         CaseName);

TEST_F(Te9, ThePartnerIsWarpedInOnceThoughHeFallsBehindAgain) {
  world().coop = 0;
  Place(te9, te8);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), partnerWarped));
  world().Player(2).record.unitNumber = te8;
  Ticks(5);
  EXPECT_EQ(Count(partnerWarped[2]), 1);
}

TEST_F(Te9, Volume647BringsTheFirstGroupAndWithBothPlayersHereTe8AndTe10Go) {
  Ticks(2);
  world().FireVolume(te9, 647);
  Tick();
  EXPECT_EQ(Did(), firstGroup);
  EXPECT_EQ(Var("readytohidefor9"), 1);
  Tick();
  EXPECT_EQ(Did(), neighboursHidden) << "on the next tick";
  EXPECT_EQ(Var("neighbors_hidden"), 1);
  Ticks(5);
  EXPECT_EQ(Did(), Texts{});
  EXPECT_EQ(Count(UnitHidden(te10, 1)), 1) << "the neighbours are hidden once";
  EXPECT_EQ(Count(Wave(901)), 1);
}

// te8 and te10 hidden: only once the first group is on and both players stand in te9.
struct Hiding {
  const char* name;
  bool volume;
  int32_t one, two;
  bool hides;
};
class Te9Hiding : public WorldCases<Te9World, Hiding> {};

TEST_P(Te9Hiding, TheNeighboursGoOnlyWithTheFirstGroupOnAndBothPlayersHere) {
  const Hiding& h = GetParam();
  Place(h.one, h.two);
  Tick();
  if (h.volume) world().FireVolume(te9, 647);
  Ticks(5);
  EXPECT_EQ(Count(UnitHidden(te8, 1)), h.hides ? 1 : 0);
  EXPECT_EQ(Count(UnitHidden(te10, 1)), h.hides ? 1 : 0);
  for (int32_t n : te8Objects) EXPECT_EQ(Count(Remove(n)), h.hides ? 1 : 0) << n;
  EXPECT_EQ(Var("neighbors_hidden"), h.hides ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Te9, Te9Hiding,
                         testing::Values(Hiding{"BothHere", true, te9, te9, true},
                                         Hiding{"PlayerTwoBehind", true, te9, te8, false},
                                         Hiding{"PlayerOneBehind", true, te8, te9, false},
                                         Hiding{"BeforeTheVolume", false, te9, te9, false}),
                         CaseName);

TEST_F(Te9, AnObjectOfTe8NotYetSpawnedHoldsTheRemovalsAndOneGoneIsPassed) {
  world().Object(3596)->live = false;  // placed in te8, not there yet
  world().KillObject(3594);            // gone already
  FirstGroupOn();
  Ticks(3);
  EXPECT_EQ(Calls("RemoveObject("), Texts{});
  EXPECT_EQ(Var("neighbors_hidden"), 0);
  world().Object(3596)->live = true;
  Tick();
  EXPECT_EQ(Did(), (Texts{Remove(3596), Remove(3595)}));
  EXPECT_EQ(Var("neighbors_hidden"), 1);
}

TEST_F(Te9, WithoutGroup10TheFirstGroupStartsOverOnEveryTickUntilTheGroupIsThere) {
  world().Unit(te9)->groups.erase(10);
  Ticks(2);
  world().FireVolume(te9, 647);
  Ticks(3);
  EXPECT_EQ(Count(Wave(901)), 3);
  EXPECT_EQ(Count(Wave(904)), 3);
  EXPECT_EQ(Var("readytohidefor9"), 0);
  EXPECT_EQ(Count(UnitHidden(te8, 1)), 0) << "the neighbours wait for the fade";
  world().AddTerrainGroup(te9, 10);
  Tick();
  EXPECT_EQ(Did(), firstGroup);
  Tick();
  EXPECT_EQ(Did(), neighboursHidden);
  Ticks(3);
  EXPECT_EQ(Count(Wave(902)), 4) << "and then no more";
  EXPECT_EQ(Count(Wave(903)), 0) << "wave 903 is never started";
}

// The first group's end: waves 901, 902 and 904 all cleared.
struct FirstGroupEnd {
  const char* name;
  std::vector<int32_t> cleared;
  bool over;
};
class Te9FirstGroupEnd : public WorldCases<Te9World, FirstGroupEnd> {};

TEST_P(Te9FirstGroupEnd, AllThreeWavesClearedSwitchTheArrowFor600) {
  FirstGroupOn();
  Tick();
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Tick();
  const int32_t over = Now();
  const bool ends = GetParam().over;
  EXPECT_EQ(Did(), ends ? Texts{State(firstArrow, 0)} : Texts{});
  Ticks(600);
  EXPECT_EQ(FirstTickOf(State(firstArrow, 1)), ends ? over + 600 : -1);
  EXPECT_EQ(Var("spawnwavekilled"), ends ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Te9, Te9FirstGroupEnd,
                         testing::Values(FirstGroupEnd{"AllCleared", {901, 902, 904}, true},
                                         FirstGroupEnd{"FirstLeft", {902, 904}, false},
                                         FirstGroupEnd{"LastLeft", {901, 902}, false}),
                         CaseName);

TEST_F(Te9, Volume648BringsTheSecondGroupAndVolume649TheHeavyEachOnce) {
  Ticks(2);
  world().FireVolume(te9, 648);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(905), Wave(907), Wave(908)}));
  world().FireVolume(te9, 649);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(906)});
  Ticks(5);
  EXPECT_EQ(Calls("StartWave(").size(), 4u);
}

TEST_F(Te9, TheHeavysWaveClearedShowsTe10HidesGroups81And5AndSwitchesHisArrowFor600) {
  FirstGroupOn();
  world().FireVolume(te9, 649);
  Tick();
  Clear({906});
  Tick();
  const int32_t over = Now();
  EXPECT_EQ(Did(), (Texts{UnitHidden(te10, 0), Group(81), Group(5), State(heavyArrow, 0)}));
  EXPECT_EQ(Var("heavyisdead"), 1);
  Ticks(600);
  EXPECT_EQ(FirstTickOf(State(heavyArrow, 1)), over + 600);
  EXPECT_EQ(Count(UnitHidden(te10, 0)), 1);
  EXPECT_EQ(Count(UnitHidden(te8, 0)), 0) << "te8 stays hidden";
}

TEST_F(Te9, UntilGroup81IsThereTe10IsShownOnlyOnceAndTheBlockWaits) {
  world().Unit(te9)->groups.erase(81);
  world().FireVolume(te9, 649);
  Tick();
  Clear({906});
  Ticks(4);
  EXPECT_EQ(Count(UnitHidden(te10, 0)), 1);
  EXPECT_EQ(Var("heavyisdead"), 0);
  world().AddTerrainGroup(te9, 81);
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(81), Group(5), State(heavyArrow, 0)}));
  EXPECT_EQ(Var("heavyisdead"), 1);
}

const Texts themeSteps = {"SetMusicChannel(1, \"MX_TE6_01\", 0, 5)",
                          "SetMusicChannel(0, \"\", 30, 0)",
                          "QueueMusicTrack(3840, \"BG_TE8_01\", 0)"};  // 30.0 later
const Texts heavySteps = {"SetMusicChannel(0, \"BG_TE8_01\", 0, 15)",
                          "SetMusicChannel(1, \"\", 60, 0)",
                          "QueueMusicTrack(1281, \"MX_TE10_01\", 0)"};  // 60.0 later

// When the heavy's wave is cleared against the theme's 30.0: te8's background follows only once
// the theme has queued it.
struct HeavyMusic {
  const char* name;
  int32_t clearedAt;  // 0: the heavy stands
  int32_t backgroundAt;
};
class Te9Music : public WorldCases<Te9World, HeavyMusic> {};

TEST_P(Te9Music, TheHeavysEndBringsTe8sBackgroundOnlyAfterTheTheme) {
  const HeavyMusic& m = GetParam();
  world().FireVolume(te9, 649);
  TickWithMusicFlag();
  if (m.clearedAt > 0) {
    TicksUntil(m.clearedAt - 1);
    Clear({906});
  }
  TicksUntil(200);
  EXPECT_EQ(FirstTickOf(themeSteps[2]), 31);
  EXPECT_EQ(FirstTickOf(heavySteps[0]), m.backgroundAt == 0 ? -1 : m.backgroundAt);
  EXPECT_EQ(MusicCalls(engine_),
            m.backgroundAt == 0 ? themeSteps : Joined({themeSteps, heavySteps}));
  if (m.backgroundAt > 0) {
    EXPECT_EQ(FirstTickOf(heavySteps[2]), m.backgroundAt + 60);
  }
  EXPECT_EQ(Var("mxpass2"), m.backgroundAt > 0 && m.backgroundAt + 60 <= 200 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Te9, Te9Music,
                         testing::Values(HeavyMusic{"HeavyDownDuringTheTheme", 10, 31},
                                         HeavyMusic{"HeavyDownLater", 100, 100},
                                         HeavyMusic{"HeavyStands", 0, 0}),
                         CaseName);

// te9's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te9Waits = {
    // entry camera; arrival
    {0, 0, 19, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 32, 0},
    // the neighbours hidden; the partner's warp; the first group's arrow
    {1, 0, 51, 0},
    {1, 0, 52, 0},
    {1, 0, 53, 0},
    {1, 0, 54, 0},
    {1, 0, 55, 0},
    {1, 1, 70, 0},
    {1, 3, 100, 0},
    {1, 3, 101, 600},
    {1, 3, 102, 0},
    // after the heavy
    {2, 2, 138, 0},
    {2, 2, 139, 0},
    {2, 2, 141, 0},
    {2, 2, 143, 0},
    {2, 2, 144, 600},
    {2, 2, 145, 0},
    // the music
    {3, 0, 162, 30},
    {3, 1, 176, 60}};

// Player one arrives alone in a single-player game with the music, the level's records, objects
// and terrain groups coming only once a statement waits for them: the partner warped in, the
// three groups of waves in turn, te8 and te10 hidden and te10 shown again, the arrows, and the
// music held on past its last step.
class Te9RoadWorld : public Te9World {
 protected:
  void OpenWorld() {
    neighboursPresent_ = false;
    ASSERT_NO_FATAL_FAILURE(Te9World::OpenWorld());
    world().coop = 0;
    for (int32_t group : {1, 5, 81}) world().Unit(te9)->groups.erase(group);
    for (int32_t n : te8Objects) Withhold(n);
    for (int32_t n : {firstArrow, heavyArrow}) Withhold(n);
    Place(te9, te8);
  }
  void Withhold(int32_t n) { world().Object(n)->live = false; }
  void Give(int32_t n) { world().Object(n)->live = true; }
  // Plays until block `block` of `event` waits at `line`, then what it waits for comes.
  void ArrivesWhenWaitedFor(int32_t event, int32_t block, int32_t line,
                            const std::function<void()>& arrive) {
    char trace[64];
    std::snprintf(trace, sizeof trace, "te9_event%02d_block%d_line %d", static_cast<int>(event),
                  static_cast<int>(block), static_cast<int>(line));
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), trace); })) << trace;
    arrive();
  }
  void GroupWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t group) {
    ArrivesWhenWaitedFor(event, block, line, [=, this] { world().AddTerrainGroup(te9, group); });
  }
  void GivenWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t n) {
    ArrivesWhenWaitedFor(event, block, line, [=, this] { Give(n); });
  }
};
using Te9Road = WorldTest<Te9RoadWorld>;

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te9Road = {
    te9Waits,
    {},
    // not block 2 of event01: until group 10 is there it starts over on every tick
    {{0, 1}, {1, 0}, {1, 1}, {1, 3}, {2, 2}, {3, 0}, {3, 1}},
};

TEST_F(Te9Road, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(te9).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("te9", te9Road, [&] {
    GroupWhenWaitedFor(0, 1, 32, 1);
    ASSERT_TRUE(RunUntilCalled(partnerWarped[2]));
    // the first group; te8's objects come late
    world().FireVolume(te9, 647);
    ArrivesWhenWaitedFor(1, 0, 51, [&] { world().AddUnit(te8); });
    ArrivesWhenWaitedFor(1, 0, 52, [&] { world().AddUnit(te10); });
    for (int i = 0; i < 3; ++i) GivenWhenWaitedFor(1, 0, 53 + i, te8Objects.begin()[i]);
    Clear({901, 902, 904});
    GivenWhenWaitedFor(1, 3, 100, firstArrow);
    // the second group and the heavy
    world().FireVolume(te9, 648);
    world().FireVolume(te9, 649);
    ASSERT_TRUE(RunUntilCalled(Wave(906)));
    Clear({905, 907, 908, 906});
    GroupWhenWaitedFor(2, 2, 139, 81);
    GroupWhenWaitedFor(2, 2, 141, 5);
    GivenWhenWaitedFor(2, 2, 143, heavyArrow);
    Tick();
    // the arrows switched back
    Withhold(firstArrow);
    Withhold(heavyArrow);
    GivenWhenWaitedFor(1, 3, 102, firstArrow);
    GivenWhenWaitedFor(2, 2, 145, heavyArrow);
    Tick();
  });
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), Joined({themeSteps, heavySteps}));
  EXPECT_EQ(Count(partnerWarped[2]), 1);
  EXPECT_EQ(Count(UnitHidden(te10, 0)), 1);
}

TEST_F(Te9, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te9");
}

TEST(Te9Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te9", 3501,
      {"te9cameraintro", "neighbors_hidden", "readytohidefor9", "warppartnerai",
       "firstwavego",    "spawnwavekilled",  "secondwavego",    "heavyagogo",
       "heavyisdead",    "mxguard01",        "mxpass1",         "mxguard02",
       "mxpass2",        "g_camerastate1",   "g_camerastate2",  "shield_attach",
       "breachkaput",    "rnd_vo",           "voketh",          "vodorva",
       "vo_guard",       "sfxalarm",         "runonce",         "waitingonload",
       "health_checked"});
}

// --- trace lines of the wave blocks ---

// The wave blocks' trace lines on a tick, the entry camera's and arrival's left out.
Texts WaveBlockTrace(const Texts& trace) {
  Texts lines;
  for (const std::string& line : trace) {
    if (line.starts_with("te9_event0") && !line.starts_with("te9_event00")) lines.push_back(line);
  }
  return lines;
}

TEST_F(Te9, TheSecondGroupAndTheHeavyPrintNoTraceAndTheFirstGroupPrintsLine0WhileItStartsOver) {
  world().Unit(te9)->groups.erase(10);
  TraceOn();
  Ticks(2);
  for (int32_t volume : {647, 648, 649}) world().FireVolume(te9, volume);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(901), Wave(902), Wave(904), Wave(905), Wave(907), Wave(908),
                          Wave(906)}));
  EXPECT_EQ(WaveBlockTrace(TraceNow()), Texts{"te9_event01_block2_line 0"})
      << "volumes 648 and 649 start their waves without a trace line";
  Tick();
  EXPECT_EQ(WaveBlockTrace(TraceNow()), Texts{"te9_event01_block2_line 0"})
      << "the first group starts over from the top";
  world().AddTerrainGroup(te9, 10);
  Tick();
  EXPECT_EQ(WaveBlockTrace(TraceNow()), Texts{"te9_event01_block2_line 0"});
  EXPECT_EQ(Var("readytohidefor9"), 1);
  EXPECT_EQ(Count(Wave(905)) + Count(Wave(906)), 2);
}

}  // namespace
