// ma7, the split-path escort with DRAVELK, loaded from ma_scripts.so and played in the stand-in
// engine: the side pick by the host character and the cinematic that follows on either side,
// the patrols and their help waves, the two paths cleared and their consoles in a one-player and
// a two-player game, the final talk that opens the way to ma8, the failure watches, the music
// chain and the waits of the main road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma7 = engine::unit::ma7;
constexpr int32_t ma6 = engine::unit::ma6;
constexpr int32_t ma8 = engine::unit::ma8;

constexpr int32_t dravelk = 2873, dorvaConsole = 2869, kethConsole = 2870;
const std::string failed = "SendMessage(player1, MsgMissionFailed, 0)";
const std::string ma8Shown = "SetUnitHidden(unit(67), 0)";
const std::string exitOpen = "SetTerrainGroupHidden(group(66,72), 0)";

std::string Spawned(int32_t n) { return "SpawnPlacement(placement(66," + std::to_string(n) + "))"; }
std::string Wave(int32_t w) { return "StartWave(" + std::to_string(w) + ")"; }
std::string Moves(const std::string& who, int32_t marker, int mount) {
  return "SendMessage(" + who + ", MsgMoveToTarget, {object(" + std::to_string(marker) +
         "), mount " + std::to_string(mount) + ", offset (0, 0, 0)})";
}
std::string Faces(const std::string& who, int32_t marker, const std::string& facing) {
  return "MakeFacingParam(" + who + ", object(" + std::to_string(marker) + "), " + facing + ")";
}
std::string Voice(const std::string& name) {
  return "StartVoiceLine(\"vo\\dialog\\ma\\" + name + "\", 1066)";
}
// A talk: each line's subtitle and its voice, in the order they are heard.
struct TalkLine {
  int32_t text;
  const char* voice;
};
using Talk = std::vector<TalkLine>;
Texts Heard(const Talk& talk) {
  Texts heard;
  for (const TalkLine& l : talk) {
    heard.push_back("ShowText(" + std::to_string(l.text) + ")");
    heard.push_back(Voice(l.voice));
  }
  return heard;
}
// The cinematic's talks: KETH with the guard, then DRAVELK with DORVA.
const Talk guardTalk = {{506010, "KETH_L05_OBJ_008"},
                        {506020, "KETH_L05_OBJ_009"},
                        {506030, "GUARD_SA_L05_OBJ_001"},
                        {506040, "KETH_L05_OBJ_010"}};
const Talk dravelkTalk = {{506060, "DRAVELK_L05_OBJ_004"}, {506070, "DORVA_L05_OBJ_012"},
                          {506080, "DRAVELK_L05_OBJ_005"}, {506090, "DORVA_L05_OBJ_013"},
                          {506100, "DRAVELK_L05_OBJ_006"}, {506120, "DORVA_L05_OBJ_014"},
                          {506130, "DRAVELK_L05_OBJ_007"}};
// Back in control with KETH as host, the three of them talk.
const Talk kethHostTalk = {{507010, "KETH_L05_OBJ_017"},    {507020, "DORVA_L05_OBJ_015"},
                           {507030, "KETH_L05_OBJ_018"},    {507040, "DORVA_L05_OBJ_016"},
                           {507050, "DRAVELK_L05_OBJ_008"}, {507060, "KETH_L05_OBJ_020"},
                           {507070, "DRAVELK_L05_OBJ_009"}};
// The final talk before the exit opens.
const Talk finalTalk = {{507140, "KETH_L05_OBJ_023"},
                        {507150, "DORVA_L05_OBJ_019"},
                        {507160, "DRAVELK_L05_OBJ_011"},
                        {507170, "KETH_L05_OBJ_024"}};

std::string CameraAt(int32_t pos) {
  return "SetCameraPosition(placement(66," + std::to_string(pos) + "), 66, 0)";
}

// ma7 as ma6 hands over: both players in it, its markers, placements, groups and volumes there,
// ma6 with the objects it left behind, ma8 next door.
class Ma7World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma7", ma7));
    sim::World& w = world();
    for (int32_t u : {ma6, ma8})
      if (w.Unit(u) == nullptr) w.AddUnit(u);
    for (int32_t n = 2818; n <= 2824; ++n) {
      w.AddPlacement(ma6, n);
      w.AddObject(n);
    }
    for (int32_t m = 2839; m <= 2930; ++m) w.AddPlacement(ma7, m);
    for (int32_t marker : {2881, 2882}) w.AddObject(marker);
    for (int32_t g : {20, 30, 40, 41, 71, 72}) w.AddTerrainGroup(ma7, g);
    for (int32_t v = 488; v <= 523; ++v) w.AddVolume(ma7, v);
    Place(ma7, ma7);
  }
  // Ten frames a tick, so the long waits of the cinematic and the sides pass quickly.
  void Quicken() { engine_.context().frameTime = 10.0f; }
  // From arrival to the players back in control, both talks heard.
  void PlayTheCinematic() {
    ASSERT_TRUE(RunUntil([&] { return Var("playerbackincontrol") == 1; }));
    Ticks(100);
  }
  // A side woken at its volumes and fought down: its enemies dead, its console placed.
  void ClearDorvaSide() {
    for (int32_t v : {518, 519, 520}) world().FireVolume(ma7, v);
    ASSERT_TRUE(RunUntilCalled(Spawned(2862)));
    Ticks(2);
    for (int32_t n : {2861, 2862, 2863}) world().KillInPlace(n);
    ASSERT_TRUE(RunUntilCalled(Spawned(dorvaConsole)));
  }
  void ClearKethSide() {
    for (int32_t v : {521, 522, 523}) world().FireVolume(ma7, v);
    ASSERT_TRUE(RunUntil([&] { return world().Object(2867) != nullptr; }));
    Ticks(2);
    for (int32_t n : {2865, 2866, 2867}) world().KillInPlace(n);
    ASSERT_TRUE(RunUntilCalled(Spawned(kethConsole)));
  }
  void Use(int32_t console) { world().Object(console)->attributes[engine::AttrUseState] = 1; }
};
using Ma7 = WorldTest<Ma7World>;

TEST(Ma7Unit, DeclaresItsEightyOneVariablesFromTwoThousandSixHundredSixtyOne) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma7", 2661,
      {"ma7cameraintro", "sfxdoor", "sfxswitch", "sfxdoor2", "sfxswitch2", "pickedketh",
       "pickeddorva", "cinemastarted", "sfxdeath", "vohandle", "kethanim", "dorvaanim",
       "cinemaended", "kethanimfinished", "dorvaanimfinished", "playerbackincontrol",
       "g_camerastate2", "g_camerastate1", "triggermusicend", "patrolactivator1",
       "kethuseddoorconsole", "patrolactivator2", "turret_near3", "hack_prompt_destroyed3",
       "enemy2nodetarget", "enemy2_alerted", "timeuntilhelp2", "enemy2_requesthelp",
       "patrolactivator3", "enemy3nodetarget", "enemy3_alerted", "timeuntilhelp3",
       "enemy3_requesthelp", "kethenemiesactive1", "dorvauseddoorconsole", "kethenemiesactive2",
       "enemy7nodetarget", "enemy7_alerted", "timeuntilhelp7", "enemy7_requesthelp",
       "turret_near1", "hack_prompt_destroyed1", "kethenemiesactive3", "turret_near2",
       "hack_prompt_destroyed2", "enemy8nodetarget", "enemy8_alerted", "timeuntilhelp8",
       "enemy8_requesthelp", "enemy4_alerted", "enemy5_alerted", "enemy6_alerted",
       "dorvasidecleared", "kethsidecleared", "kethiswatchingdorva", "restorekethcam",
       "dorvaiswatchingketh", "restoredorvacam", "bothreadytoexit", "finaltalk", "kethturretsdone",
       "dorvaturretsdone", "destroyma7turrets", "killplayer", "dravisdead", "mxguard01", "mxpass1",
       "mxguard02", "mxpass2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
       "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked", "play",
       "killwatcher"});
}

// The host character picks the sides: KETH's player to marker 2881, DORVA's to 2882; the
// cinematic turns KETH's player with the guard and walks DORVA's player off with DRAVELK, both
// its talks heard on either side, and back in control KETH as host talks with both (the second
// music cue follows), DORVA as host hears one line of DRAVELK's.
struct SideCase {
  const char* name;
  int32_t host;
  const char* keth;   // who plays KETH
  const char* dorva;  // who plays DORVA
  int dorvaMount;
  const char* pickFlag;
  const char* afterwards;  // the voice line back in control
  int32_t musicEnd;
  int32_t stateOne, stateTwo;
  Talk talkAfter;  // the talk back in control, each subtitle with its voice
};
class Ma7Side : public WorldCases<Ma7World, SideCase> {};
TEST_P(Ma7Side, HostCharacterDecidesWhoGoesWhereAndWhatFollowsTheCinematic) {
  const SideCase& c = GetParam();
  world().hostCharacter = c.host;
  world().PlacementOf(ma7, 2858)->record.position = {858, 0, 0, 0};
  world().PlacementOf(ma7, 2860)->record.position = {860, 0, 0, 0};
  Quicken();
  Tick();
  EXPECT_EQ(Var(c.pickFlag), 1);
  EXPECT_EQ(Var("pickedketh") + Var("pickeddorva"), 1) << "one side pick only";
  EXPECT_TRUE(Contains(Did(), Moves(c.keth, 2881, c.host == 1 ? -2 : -1)));
  EXPECT_TRUE(Contains(Did(), Moves(c.dorva, 2882, -2)));
  EXPECT_TRUE(Contains(Did(), "SetUnitHidden(unit(67), 1)")) << "the cinematic starts at once";
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(1, \"MX_MA7_01\", 0, 75)"))
      << "the theme starts with the cinematic";
  ASSERT_NO_FATAL_FAILURE(PlayTheCinematic());
  EXPECT_EQ(Count(Faces(c.keth, 2881, "{3, 0, 5, 1, 1}")), 1) << "KETH's player turns once";
  EXPECT_EQ(Count(Faces(c.dorva, 2882, "{5, 0, 15, 1, 1}")), 1);
  EXPECT_EQ(Calls("SendMessage(" + std::string(c.dorva) + ", MsgWarpToPosition").size(), 1u)
      << "DORVA's player set down at his start";
  EXPECT_EQ(Calls("SendMessage(" + std::string(c.keth) + ", MsgWarpToPosition").size(), 0u);
  EXPECT_EQ(Calls("SendMessage(object(2873), MsgWarpToPosition").size(), 1u);
  EXPECT_EQ(Count("SendMessage(object(2873), MsgWarpToPosition, position(860, 0, 0))"), 1)
      << "DRAVELK set down at 2860";
  EXPECT_EQ(Count("SendMessage(" + std::string(c.dorva) +
                  ", MsgWarpToPosition, position(858, 0, 0))"),
            1)
      << "DORVA's player at 2858";
  if (std::string(c.afterwards) == "KETH_L05_OBJ_017") {
    EXPECT_PRED2(ContainsRun, All(),
                 (Texts{"RampSoundGroup(9, 100, 45)", "FadeScreenLayer(11, 0, 30)", "ShowText(0)"}))
        << "after DORVA's walk and talk the music comes back up, the bars go, then the text";
  }
  EXPECT_EQ(Count(Voice(c.afterwards)), 1);
  EXPECT_EQ(
      FirstMissing(All(), Joined({Heard(guardTalk), Heard(dravelkTalk), Heard(c.talkAfter)})), "")
      << "each line's subtitle and voice, in order";
  EXPECT_EQ(Var("triggermusicend"), c.musicEnd);
  EXPECT_EQ(Var("g_camerastate1"), c.stateOne);
  EXPECT_EQ(Var("g_camerastate2"), c.stateTwo);
  EXPECT_EQ(Count(failed), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Ma7, Ma7Side,
    testing::Values(SideCase{"KethHost", 1, "player1", "player2", -2, "pickedketh",
                             "KETH_L05_OBJ_017", 1, 11, 1, kethHostTalk},
                    SideCase{"DorvaHost", 0, "player2", "player1", -1, "pickeddorva",
                             "DRAVELK_L05_OBJ_027", 0, 1, 11, {}}),
    CaseName);

// A downed player in the unit fails the mission at once, DRAVELK dead or gone 20.0 later; each
// watch fails it once. A player down in another unit fails nothing.
struct WatchCase {
  const char* name;
  std::function<void(Ma7World&, sim::World&)> happen;
  int after;  // ticks from the event to the failure, -1 for none
};
class Ma7Watch : public WorldCases<Ma7World, WatchCase> {};
TEST_P(Ma7Watch, FailsTheMissionOnceWhenItsWatchSeesIt) {
  const WatchCase& c = GetParam();
  Ticks(5);
  ASSERT_NE(world().Object(dravelk), nullptr) << "DRAVELK is brought in on arrival";
  c.happen(*this, world());
  const int32_t at = Now() + 1;
  Ticks(60);
  if (c.after < 0) {
    EXPECT_EQ(Count(failed), 0);
    return;
  }
  EXPECT_EQ(FirstTickOf(failed), at + c.after);
  EXPECT_EQ(Count(failed), 1);
}
INSTANTIATE_TEST_SUITE_P(
    Ma7, Ma7Watch,
    testing::Values(
        WatchCase{"PlayerOneDown", [](Ma7World&, sim::World& w) { w.SetPlayerDown(1, 1); }, 0},
        WatchCase{"PlayerTwoDown", [](Ma7World&, sim::World& w) { w.SetPlayerDown(2, 1); }, 0},
        WatchCase{"PlayerTwoDownInMaEight",
                  [](Ma7World&, sim::World& w) {
                    w.Player(2).record.unitNumber = ma8;
                    w.SetPlayerDown(2, 1);
                  },
                  -1},
        WatchCase{"DravelkKilled", [](Ma7World&, sim::World& w) { w.KillInPlace(dravelk); }, 20},
        WatchCase{"DravelkGone", [](Ma7World&, sim::World& w) { w.KillObject(dravelk); }, 20}),
    CaseName);

// A patrol: the enemy walks to node A, then turns between A and B while it is not alerted;
// alerted it stops, fights, and after its count of ticks calls its help wave if it still lives.
// Enemy 8 calls wave 712 at once as well.
struct PatrolCase {
  const char* name;
  int32_t volume, enemy, nodeA, nodeB, wave, ticks;
  bool dies;
  int waves;  // help waves started in all
};
class Ma7Patrol : public WorldCases<Ma7World, PatrolCase> {};
TEST_P(Ma7Patrol, WalksBetweenItsNodesUntilAlertedThenCallsItsHelpWave) {
  const PatrolCase& c = GetParam();
  sim::World& w = world();
  w.PlacementOf(ma7, c.nodeA)->record.position = {0, 0, 0, 0};
  w.PlacementOf(ma7, c.nodeB)->record.position = {1000, 0, 0, 0};
  w.PlacementOf(ma7, c.enemy)->record.position = {500, 0, 0, 0};
  Tick();
  w.FireVolume(ma7, c.volume);
  ASSERT_TRUE(RunUntilCalled(Spawned(c.enemy)));
  w.Object(c.enemy)->record.position = {500, 0, 0, 0};
  const auto order = [&](int32_t node) {
    return "SendMessage(object(" + std::to_string(c.enemy) + "), MsgMoveOrder, {placement(66," +
           std::to_string(node) + "), 0, 2, 5})";
  };
  ASSERT_GT(PlayUntil(order(c.nodeA), 5), 0);
  Ticks(3);
  EXPECT_EQ(Count(order(c.nodeB)), 0) << "not at node A yet";
  w.Object(c.enemy)->record.position = {150, -200, 200, 0};
  Tick();
  EXPECT_TRUE(Contains(Did(), order(c.nodeB))) << "within 200 of node A on every axis";
  w.Object(c.enemy)->record.position = {1000, 0, 0, 0};
  Tick();
  EXPECT_TRUE(Contains(Did(), order(c.nodeA)));
  w.Object(c.enemy)->attributes[engine::AttrAlerted] = 1;
  Tick();
  const int32_t alerted = Now();
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(" + std::to_string(c.enemy) +
                                  "), MsgSetAiMode, 0)"));
  w.Object(c.enemy)->record.position = {0, 0, 0, 0};
  Ticks(5);
  EXPECT_EQ(Count(order(c.nodeB)), 1) << "alerted, it turns at no node";
  if (c.dies) w.KillInPlace(c.enemy);
  Ticks(c.ticks + 10);
  EXPECT_EQ(Count(Wave(c.wave)), c.waves);
  if (!c.dies) {
    EXPECT_EQ(FirstTickOf(Wave(c.wave), alerted), alerted + c.ticks - 1)
        << "on the count's last tick, the alert's own tick the first";
  }
}
INSTANTIATE_TEST_SUITE_P(
    Ma7, Ma7Patrol,
    testing::Values(PatrolCase{"DorvaSideLives", 519, 2861, 2839, 2840, 702, 120, false, 1},
                    PatrolCase{"DorvaSideDiesFirst", 519, 2861, 2839, 2840, 702, 120, true, 0},
                    PatrolCase{"KethSideLives", 522, 2866, 2844, 2845, 711, 30, false, 1},
                    PatrolCase{"EnemyEightCallsTwice", 523, 2867, 2843, 2846, 712, 30, false, 2}),
    CaseName);

// The terrain fades of volumes 514 to 517: a fired volume fades its group to its level, and only
// that fade of the four is made.
struct FadeCase {
  const char* name;
  int32_t volume, group, level;
};
const FadeCase fadeCases[] = {{"Volume515", 515, 20, 0},
                              {"Volume514", 514, 20, 225},
                              {"Volume517", 517, 30, 0},
                              {"Volume516", 516, 30, 225}};
std::string FadeOf(const FadeCase& c) {
  return "FadeTerrainGroup(group(66," + std::to_string(c.group) + "), " +
         std::to_string(c.level) + ", 10)";
}
class Ma7Fade : public WorldCases<Ma7World, FadeCase> {};
TEST_P(Ma7Fade, TheFiredVolumeFadesItsGroup) {
  const FadeCase& c = GetParam();
  Tick();
  const std::size_t mark = engine_.Mark();
  world().FireVolume(ma7, c.volume);
  Ticks(2);
  const Texts did = DidSince(mark);
  for (const FadeCase& other : fadeCases)
    EXPECT_EQ(Contains(did, FadeOf(other)), other.volume == c.volume) << FadeOf(other);
}
INSTANTIATE_TEST_SUITE_P(Ma7, Ma7Fade, testing::ValuesIn(fadeCases), CaseName);

// An enemy without a patrol (and enemy 8) alerted turns to fighting once, the order waiting for
// the late enemy at its block's line; enemy 8 also calls its help wave 712 at once.
struct AlertCase {
  const char* name;
  int32_t enemy;
  const char* flag;
  int32_t block, line;
  int waves;
};
class Ma7Alert : public WorldCases<Ma7World, AlertCase> {};
TEST_P(Ma7Alert, TheAlertedEnemyTurnsToFightingOnce) {
  const AlertCase& c = GetParam();
  Tick();
  world().AddObject(c.enemy);
  LateLevelData::Install(engine_);
  TraceOn();
  world().Object(c.enemy)->attributes[engine::AttrAlerted] = 1;
  const std::string fight =
      "SendMessage(object(" + std::to_string(c.enemy) + "), MsgSetAiMode, 0)";
  ASSERT_GT(PlayUntil(fight, 10), 0);
  Ticks(30);
  EXPECT_EQ(Count(fight), 1) << "alerted for good, it is told once";
  EXPECT_EQ(Var(c.flag), 1);
  EXPECT_EQ(Count(Wave(712)), c.waves);
  const std::string line = "ma7_event01_block" + std::to_string(c.block) + "_line " +
                           std::to_string(c.line);
  int held = 0;
  for (const sim::LogEntry& e : engine_.log())
    held += e.kind == sim::LogKind::Trace && e.text == line;
  EXPECT_GT(held, 0) << line;
}
INSTANTIATE_TEST_SUITE_P(
    Ma7, Ma7Alert,
    testing::Values(AlertCase{"EnemyFour", 2863, "enemy4_alerted", 45, 758, 0},
                    AlertCase{"EnemyFive", 2864, "enemy5_alerted", 46, 772, 0},
                    AlertCase{"EnemySix", 2865, "enemy6_alerted", 47, 786, 0},
                    AlertCase{"EnemyEight", 2867, "enemy8_alerted", 48, 800, 1}),
    CaseName);

// With the level's objects turning up late, each order of a patrol waits for its enemy at the
// order's own line: the walk to node A, the turn to B, the turn back to A, and the alert.
TEST_F(Ma7, APatrolsOrdersWaitForALateEnemyEachAtItsLine) {
  sim::World& w = world();
  w.PlacementOf(ma7, 2839)->record.position = {0, 0, 0, 0};
  w.PlacementOf(ma7, 2840)->record.position = {1000, 0, 0, 0};
  w.PlacementOf(ma7, 2861)->record.position = {500, 0, 0, 0};
  Tick();
  LateLevelData::Install(engine_);
  TraceOn();
  w.FireVolume(ma7, 519);
  ASSERT_GT(PlayUntil(Spawned(2861), 30), 0);
  w.Object(2861)->record.position = {500, 0, 0, 0};
  const auto order = [](int32_t node) {
    return "SendMessage(object(2861), MsgMoveOrder, {placement(66," + std::to_string(node) +
           "), 0, 2, 5})";
  };
  ASSERT_GT(PlayUntil(order(2839), 10), 0);
  w.Object(2861)->record.position = {0, 0, 0, 0};
  ASSERT_GT(PlayUntil(order(2840), 10), 0);
  w.Object(2861)->record.position = {1000, 0, 0, 0};
  ASSERT_GT(PlayUntil(order(2839), 10), 0);
  w.Object(2861)->attributes[engine::AttrAlerted] = 1;
  ASSERT_GT(PlayUntil("SendMessage(object(2861), MsgSetAiMode, 0)", 10), 0);
  std::set<std::pair<int, int>> held;
  for (const sim::LogEntry& e : engine_.log()) {
    int block = 0, line = 0;
    if (e.kind == sim::LogKind::Trace &&
        std::sscanf(e.text.c_str(), "ma7_proc_enemypatrol_block%d_line %d", &block, &line) == 2 &&
        line != 0)
      held.insert({block, line});
  }
  EXPECT_EQ(held, (std::set<std::pair<int, int>>{{0, 36}, {1, 48}, {2, 60}, {3, 72}}));
}

// In a two-player game the player of the side cleared first watches the other side once he has
// used his console, which also wakes the other side's enemies; the exit waits for both
// consoles, and his camera goes back to his own path's last one.
TEST_F(Ma7, TwoPlayersLeaveOnlyOnceBothConsolesAreUsedAndTheFirstWatchesTheOther) {
  world().coop = 1;
  Quicken();
  ASSERT_NO_FATAL_FAILURE(PlayTheCinematic());
  ASSERT_NO_FATAL_FAILURE(ClearDorvaSide());
  EXPECT_TRUE(Contains(Did(), ma8Shown));
  Ticks(5);
  Use(dorvaConsole);
  Ticks(2);
  EXPECT_EQ(Var("dorvauseddoorconsole"), 1);
  EXPECT_EQ(Count(Spawned(2865)) + Count(Spawned(2866)), 2) << "DORVA's console wakes KETH's side";
  EXPECT_EQ(Count(CameraAt(2929)), 1) << "DORVA's player (player two) watches KETH's";
  Ticks(100);
  EXPECT_EQ(Var("bothreadytoexit"), 0);
  EXPECT_EQ(Count(exitOpen), 0);
  for (int32_t n : {2865, 2866, 2867}) world().KillInPlace(n);
  ASSERT_TRUE(RunUntilCalled(Spawned(kethConsole)));
  Use(kethConsole);
  Tick();
  EXPECT_TRUE(Contains(Did(), CameraAt(2899))) << "back to the last camera of DORVA's path";
  ASSERT_GT(PlayUntil(exitOpen, 2000), 0);
  EXPECT_EQ(Count(CameraAt(2927)), 0) << "KETH's player used his console last: he watches none";
  EXPECT_EQ(Count(failed), 0);
}

// Both sides in a one-player game: the first console opens the exit.
TEST_F(Ma7, OnePlayerLeavesAfterEitherConsole) {
  Quicken();
  ASSERT_NO_FATAL_FAILURE(PlayTheCinematic());
  ASSERT_NO_FATAL_FAILURE(ClearKethSide());
  Use(kethConsole);
  Tick();
  EXPECT_TRUE(Contains(Did(), "RemoveObject(object(2878), 1)")) << "KETH's turrets go";
  ASSERT_GT(PlayUntil(exitOpen, 2000), 0);
  EXPECT_EQ(Count(Spawned(2861)), 0) << "no console wakes the other side alone";
  EXPECT_EQ(Count(Voice("KETH_L05_OBJ_024")), 1);
  EXPECT_EQ(FirstMissing(All(), Heard(finalTalk)), "") << "the final talk, subtitles with voices";
  EXPECT_EQ(Count(CameraAt(2927)) + Count(CameraAt(2929)), 0) << "no follow camera";
}

// One side cleared and its console used first, in a one-player or a two-player game, with either
// character as host. In a two-player game the console wakes the other side's enemies, its user
// (the player of that side's character) watches the other side until the other console is used
// too and then gets his path's last camera back, and only the second console opens the exit.
// In a one-player game nothing is woken, nobody watches, and the first console opens the exit.
struct ConsoleCase {
  const char* name;
  int32_t coop;
  int32_t host;
  bool kethFirst;   // KETH's side is cleared and its console used first, else DORVA's
  int32_t watcher;  // the view of the player who watches the other side; 0 for nobody
};
class Ma7Consoles : public WorldCases<Ma7World, ConsoleCase> {};
TEST_P(Ma7Consoles, TheFirstConsoleWakesWatchesOrOpensAsTheSessionSays) {
  const ConsoleCase& c = GetParam();
  world().coop = c.coop;
  world().hostCharacter = c.host;
  const std::vector<int32_t> dorvaSide = {2863, 2861, 2862}, kethSide = {2865, 2866, 2867};
  const std::vector<int32_t>& otherSide = c.kethFirst ? dorvaSide : kethSide;
  const int32_t watched = c.kethFirst ? 2927 : 2929;     // the other side seen from afar
  const int32_t ownPathEnd = c.kethFirst ? 2919 : 2899;  // the watcher's own last camera
  const Texts watching =
      CameraCalls(ma7, c.watcher, watched, watched + 1, watched + 1, 20, 0, 1, 0);
  const Texts back = CameraCalls(ma7, c.watcher, ownPathEnd, ownPathEnd + 1, ownPathEnd + 1, 25,
                                 200, 1, 0);
  Quicken();
  ASSERT_NO_FATAL_FAILURE(PlayTheCinematic());
  if (c.kethFirst) {
    ASSERT_NO_FATAL_FAILURE(ClearKethSide());
  } else {
    ASSERT_NO_FATAL_FAILURE(ClearDorvaSide());
  }
  const auto times = [](const Texts& did, const std::string& call) {
    return std::count(did.begin(), did.end(), call);
  };
  const auto followCameras = [&](const Texts& did) {
    return times(did, CameraAt(2927)) + times(did, CameraAt(2929));
  };
  const std::size_t used = engine_.Mark();
  Use(c.kethFirst ? kethConsole : dorvaConsole);
  Ticks(5);
  const Texts afterFirst = DidSince(used);
  for (int32_t enemy : otherSide)
    EXPECT_EQ(times(afterFirst, Spawned(enemy)), c.coop) << "the other side's enemy " << enemy;
  EXPECT_EQ(followCameras(afterFirst), c.watcher == 0 ? 0 : 1) << "one follow camera at most";
  if (c.watcher != 0) {
    EXPECT_TRUE(ContainsRun(afterFirst, watching));
  }
  if (c.coop == 0) {
    ASSERT_GT(PlayUntil(exitOpen, 2000), 0) << "the first console opens the way alone";
    const Texts afterExit = DidSince(used);
    EXPECT_EQ(times(afterExit, Voice("KETH_L05_OBJ_023")), 1) << "the final talk";
    EXPECT_EQ(followCameras(afterExit), 0);
    for (int32_t enemy : otherSide) EXPECT_EQ(times(afterExit, Spawned(enemy)), 0) << enemy;
    return;
  }
  Ticks(20);
  EXPECT_EQ(Var("bothreadytoexit"), 0) << "the second console is still to use";
  EXPECT_EQ(times(DidSince(used), Voice("KETH_L05_OBJ_023")), 0);
  for (int32_t enemy : otherSide) world().KillInPlace(enemy);
  ASSERT_TRUE(RunUntilCalled(Spawned(c.kethFirst ? dorvaConsole : kethConsole)));
  const std::size_t second = engine_.Mark();
  Use(c.kethFirst ? dorvaConsole : kethConsole);
  Tick();
  EXPECT_TRUE(ContainsRun(DidSince(second), back)) << "the watcher back on his own path";
  ASSERT_GT(PlayUntil(exitOpen, 2000), 0);
  const Texts afterExit = DidSince(used);
  EXPECT_EQ(followCameras(afterExit), 1) << "the second user watches none";
  EXPECT_EQ(times(afterExit, Voice("KETH_L05_OBJ_023")), 1);
  for (int32_t enemy : otherSide) EXPECT_EQ(times(afterExit, Spawned(enemy)), 1) << "woken once";
  EXPECT_EQ(Count(failed), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Ma7, Ma7Consoles,
    testing::Values(ConsoleCase{"OnePlayerKethHostKethFirst", 0, 1, true, 0},
                    ConsoleCase{"OnePlayerKethHostDorvaFirst", 0, 1, false, 0},
                    ConsoleCase{"OnePlayerDorvaHostKethFirst", 0, 0, true, 0},
                    ConsoleCase{"OnePlayerDorvaHostDorvaFirst", 0, 0, false, 0},
                    ConsoleCase{"TwoPlayersKethHostKethFirst", 1, 1, true, 1},
                    ConsoleCase{"TwoPlayersDorvaHostKethFirst", 1, 0, true, 2},
                    ConsoleCase{"TwoPlayersDorvaHostDorvaFirst", 1, 0, false, 1},
                    ConsoleCase{"TwoPlayersKethHostDorvaFirst", 1, 1, false, 2}),
    CaseName);

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// dialog_open sets the scene up and ends in the tick it is called.
const char* const dialogOpenEndsInItsTick = "dialog_open never waits";

// ma7's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ma7Waits = {
    // entry
    {0, 0, 137, 0, monitorEndsInItsTick},
    {0, 1, 151, 0, monitorEndsInItsTick},
    {0, 1, 153, 0}, {0, 1, 157, 0}, {0, 1, 168, 1},
    {0, 1, 172, 0}, {0, 1, 173, 0}, {0, 1, 174, 0}, {0, 1, 175, 0}, {0, 1, 176, 0},
    // side pick
    {1, 0, 208, 0}, {1, 0, 209, 0}, {1, 0, 210, 0}, {1, 0, 211, 0}, {1, 1, 228, 0},
    {1, 1, 229, 0}, {1, 1, 230, 0}, {1, 1, 231, 0},
    // the cinematic
    {1, 2, 255, 0}, {1, 2, 256, 0}, {1, 2, 257, 0}, {1, 2, 258, 0}, {1, 2, 259, 0},
    {1, 2, 260, 0}, {1, 2, 261, 0}, {1, 2, 262, 0}, {1, 2, 263, 0}, {1, 2, 309, 1},
    {1, 2, 316, 15},
    {1, 2, 320, 0, dialogOpenEndsInItsTick},
    {1, 2, 323, 0}, {1, 2, 324, 0}, {1, 2, 325, 0},
    {1, 2, 326, 0}, {1, 2, 331, 70}, {1, 2, 332, 0}, {1, 2, 335, 0}, {1, 2, 336, 5},
    {1, 2, 339, 60}, {1, 2, 341, 0}, {1, 2, 345, 15},
    {1, 2, 346, 0, dialogOpenEndsInItsTick},
    {1, 2, 349, 0},
    {1, 2, 351, 0}, {1, 2, 353, 0}, {1, 2, 355, 0}, {1, 2, 357, 0}, {1, 2, 359, 0},
    {1, 2, 361, 0}, {1, 2, 369, 0}, {1, 2, 375, 90}, {1, 2, 376, 0}, {1, 2, 378, 60},
    {1, 2, 382, 15},
    // the characters' moves
    {1, 3, 396, 0}, {1, 3, 397, 0}, {1, 4, 409, 1}, {1, 4, 410, 0}, {1, 4, 411, 0},
    {1, 5, 424, 0}, {1, 5, 425, 0}, {1, 5, 426, 0}, {1, 5, 427, 0}, {1, 5, 428, 90},
    {1, 5, 430, 30}, {1, 5, 431, 0}, {1, 5, 432, 0}, {1, 5, 434, 10}, {1, 5, 436, 20},
    {1, 6, 446, 0}, {1, 6, 447, 0}, {1, 6, 448, 0}, {1, 6, 449, 0}, {1, 6, 450, 90},
    {1, 6, 452, 30}, {1, 6, 453, 0}, {1, 6, 454, 0}, {1, 6, 455, 10}, {1, 6, 457, 20},
    // back in control
    {1, 7, 472, 0}, {1, 7, 473, 0}, {1, 7, 476, 0}, {1, 7, 491, 0}, {1, 7, 492, 0},
    {1, 7, 498, 5}, {1, 8, 515, 0}, {1, 8, 516, 0},
    {1, 8, 519, 0, dialogOpenEndsInItsTick},
    {1, 8, 522, 0},
    {1, 8, 523, 0}, {1, 8, 524, 0}, {1, 8, 525, 0}, {1, 8, 526, 0}, {1, 8, 527, 0},
    {1, 8, 528, 0}, {1, 8, 535, 0}, {1, 8, 541, 5},
    // camera volumes
    {1, 9, 563, 0, monitorEndsInItsTick},
    {1, 10, 565, 0, monitorEndsInItsTick},
    {1, 11, 566, 0, monitorEndsInItsTick},
    {1, 12, 568, 0, monitorEndsInItsTick},
    {1, 13, 570, 0, monitorEndsInItsTick},
    {1, 14, 571, 0, monitorEndsInItsTick},
    {1, 15, 572, 0, monitorEndsInItsTick},
    {1, 16, 573, 0, monitorEndsInItsTick},
    {1, 17, 575, 0, monitorEndsInItsTick},
    {1, 18, 576, 0, monitorEndsInItsTick},
    {1, 19, 578, 0, monitorEndsInItsTick},
    {1, 20, 579, 0, monitorEndsInItsTick},
    {1, 21, 581, 0, monitorEndsInItsTick},
    {1, 22, 584, 0, monitorEndsInItsTick},
    {1, 23, 586, 0, monitorEndsInItsTick},
    {1, 24, 587, 0, monitorEndsInItsTick},
    {1, 25, 589, 0, monitorEndsInItsTick},
    {1, 26, 591, 0, monitorEndsInItsTick},
    {1, 27, 592, 0, monitorEndsInItsTick},
    {1, 28, 593, 0, monitorEndsInItsTick},
    {1, 29, 594, 0, monitorEndsInItsTick},
    {1, 30, 596, 0, monitorEndsInItsTick},
    {1, 31, 597, 0, monitorEndsInItsTick},
    {1, 32, 599, 0, monitorEndsInItsTick},
    {1, 33, 600, 0, monitorEndsInItsTick},
    {1, 34, 602, 0, monitorEndsInItsTick},
    // terrain fades, wakes and alerts
    {1, 35, 0, 0}, {1, 36, 0, 0}, {1, 37, 0, 0}, {1, 38, 0, 0}, {1, 39, 0, 0}, {1, 40, 680, 1},
    {1, 41, 695, 1}, {1, 42, 0, 0}, {1, 43, 724, 1}, {1, 44, 742, 1}, {1, 45, 758, 0},
    {1, 46, 772, 0}, {1, 47, 786, 0}, {1, 48, 800, 0},
    // sides cleared, consoles
    {1, 49, 818, 0}, {1, 49, 823, 0}, {1, 49, 824, 600}, {1, 49, 825, 0}, {1, 50, 837, 0},
    {1, 51, 851, 0}, {1, 52, 867, 0}, {1, 52, 872, 0}, {1, 52, 873, 600}, {1, 52, 874, 0},
    {1, 53, 884, 0},
    // follow cameras
    {1, 54, 902, 0}, {1, 55, 913, 0}, {1, 56, 926, 0}, {1, 57, 937, 0}, {1, 58, 950, 0},
    {1, 59, 961, 0}, {1, 60, 974, 0}, {1, 61, 985, 0},
    // the final talk
    {1, 63, 1014, 0, dialogOpenEndsInItsTick},
    {1, 63, 1019, 0}, {1, 63, 1020, 0}, {1, 63, 1021, 0}, {1, 63, 1022, 0},
    {1, 63, 1023, 0}, {1, 63, 1029, 5}, {1, 63, 1036, 8}, {1, 63, 1039, 0}, {1, 63, 1040, 0},
    {1, 63, 1041, 0}, {1, 63, 1042, 0},
    // turrets, DRAVELK
    {1, 64, 1055, 0}, {1, 64, 1056, 0}, {1, 65, 1065, 0}, {1, 66, 1076, 0}, {1, 66, 1077, 0},
    {1, 66, 1078, 0}, {1, 68, 1110, 20},
    // the music chain
    {2, 0, 1128, 75}, {2, 1, 1142, 75}};

// A camera cut's markers are the unit's own placements, there whenever the cut runs.
const char* const ownMarkers = "the cut's markers are the unit's own placements";

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma7RoadWaits = {
    ma7Waits,
    {{"enemypatrol", {{0, 0, 36, 0}, {0, 1, 48, 0}, {0, 2, 60, 0}, {0, 3, 72, 0}}},
     {"camcineone",
      {{0, 0, 108, 0, ownMarkers}, {0, 0, 109, 0, ownMarkers}, {0, 0, 110, 0, ownMarkers}}},
     {"camcinetwo",
      {{0, 0, 120, 0, ownMarkers}, {0, 0, 121, 0, ownMarkers}, {0, 0, 122, 0, ownMarkers}}}},
    {{0, 1}, {1, 2}, {1, 3}, {1, 8}, {1, 63}, {1, 65}, {1, 66}},
};

// The main road in a one-player game with KETH as host: arrival, cinematic, DORVA's side
// cleared and its console used, the final talk and the walk into ma8, where every turret is
// removed once placed (KETH's were never placed); the music held on past its last step.
TEST_F(Ma7, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  Quicken();
  LateLevelData::Install(engine_);
  ExpectRoad("ma7", ma7RoadWaits, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayTheCinematic());
    world().FireVolume(ma7, 488);
    ASSERT_NO_FATAL_FAILURE(ClearDorvaSide());
    Use(dorvaConsole);
    ASSERT_GT(PlayUntil(exitOpen, 2000), 0);
    Place(ma8, ma8);
    Tick();
    EXPECT_EQ(Var("destroyma7turrets"), 1);
    Ticks(80);
  });
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(1, \"MX_MA7_01\", 0, 75)", "SetMusicChannel(0, \"\", 75, 0)",
                   "QueueMusicTrack(15360, \"BG_MA5_01\", 0)",
                   "SetMusicChannel(0, \"BG_MA5_01\", 0, 60)", "SetMusicChannel(1, \"\", 75, 0)",
                   "QueueMusicTrack(3841, \"BG_MA5_01\", 0)"}));
  EXPECT_EQ(Count(ma8Shown), 1);
  EXPECT_EQ(Count(failed), 0);
}

// At the game's own pace: DRAVELK's talk over and the sound back up, the guard's turn comes 90.0
// later.
TEST_F(Ma7, TheGuardTurnsNinetyTicksAfterDravelksTalk) {
  const std::string turn = "SendMessage(object(2871), MsgSetObjectState, 1)";
  Quicken();  // quickly to DRAVELK's last line of the talk, then at the game's pace
  ASSERT_TRUE(RunUntilCalled(Voice("DRAVELK_L05_OBJ_007")));
  engine_.context().frameTime = 1.0f;
  ASSERT_TRUE(RunUntilCalled(turn));
  const int32_t soundUp = FirstTickOf("RampSoundGroup(9, 100, 45)");
  ASSERT_GT(soundUp, 0);
  EXPECT_EQ(FirstTickOf(turn), soundUp + 90);
}

// The other side's road, as far as the players back in control, with DORVA as host and the level
// data late: the cinematic, then DRAVELK's one line under the lowered sound and the scene held 5.0
// after it, each wait at its line.
TEST_F(Ma7, WithDorvaAsHostTheCinematicAndDravelksLineWaitWhereTheScriptDoes) {
  world().hostCharacter = 0;
  Quicken();
  LateLevelData::Install(engine_);
  ExpectWaitsOnRoad(engine_, "ma7", UnitWaits{ma7Waits, ma7RoadWaits.procedures}, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayTheCinematic());
    EXPECT_EQ(Count(Voice("DRAVELK_L05_OBJ_027")), 1);
  });
}

}  // namespace

// ---- camera volumes of the two paths ----

namespace {

// A player who stands in a camera volume of either path gets its camera state and its camera,
// whatever state he had; the states are not ordered, so walking back to an earlier volume gives
// the earlier camera again.
TEST_F(Ma7, EachCameraVolumeGivesItsStateAndItsCamera) {
  struct VolumeCase {
    int32_t volume, state, position, target, third, preset, param226, blend;
  };
  const VolumeCase cases[] = {
      {488, 1, 2883, 2884, 2884, 20, 1, 60},  {489, 2, 2885, 2890, 2886, 25, 1, 60},
      {490, 2, 2885, 2890, 2886, 25, 0, 30},  {491, 3, 2887, 2890, 2888, 25, 0, 30},
      {492, 4, 2891, 2902, 2892, 25, 0, 30},  {493, 4, 2891, 2902, 2892, 25, 0, 30},
      {494, 4, 2891, 2902, 2892, 25, 0, 30},  {495, 4, 2891, 2902, 2892, 25, 0, 30},
      {496, 5, 2893, 2894, 2894, 25, 0, 30},  {497, 5, 2893, 2894, 2894, 25, 0, 30},
      {498, 6, 2895, 2898, 2896, 25, 0, 30},  {499, 6, 2895, 2898, 2896, 25, 0, 30},
      {500, 7, 2899, 2900, 2900, 25, 0, 30},  {501, 11, 2903, 2904, 2904, 20, 1, 60},
      {502, 12, 2905, 2926, 2906, 25, 1, 60}, {503, 12, 2905, 2926, 2906, 25, 0, 30},
      {504, 13, 2907, 2926, 2908, 25, 0, 30}, {505, 14, 2911, 2914, 2912, 25, 0, 30},
      {506, 14, 2911, 2914, 2912, 25, 0, 30}, {507, 14, 2911, 2914, 2912, 25, 0, 30},
      {508, 14, 2911, 2914, 2912, 25, 0, 30}, {509, 15, 2915, 2916, 2916, 25, 0, 30},
      {510, 15, 2915, 2916, 2916, 25, 0, 30}, {511, 16, 2917, 2926, 2918, 25, 0, 30},
      {512, 16, 2917, 2926, 2918, 25, 0, 30}, {513, 17, 2919, 2920, 2920, 25, 0, 30},
      {488, 1, 2883, 2884, 2884, 20, 1, 60}};
  Quicken();
  ASSERT_NO_FATAL_FAILURE(PlayTheCinematic());
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.volume);
    world().SetOccupants(ma7, c.volume, 1);
    Tick();
    EXPECT_EQ(Var("g_camerastate1"), c.state);
    EXPECT_PRED2(
        ContainsRun, Did(),
        CameraCalls(ma7, 1, c.position, c.target, c.third, c.preset, 200, c.param226, c.blend));
    world().SetOccupants(ma7, c.volume, 0);
    Tick();
  }
}

}  // namespace
