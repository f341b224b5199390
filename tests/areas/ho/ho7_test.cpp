// ho7, the hallway floor, loaded from ho_scripts.so and played in the stand-in engine: the
// unit named to the engine and player one's letterbox intro, the clean-up once both players are
// in, the five civilians running one after another, the breach of the room with its three
// hostages or, with section 3 reached first, the captives shot, the hallway waves on their random
// timers, the exit and its markers, and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho6 = engine::unit::ho6;
constexpr int32_t ho7 = engine::unit::ho7;
constexpr int32_t ho8 = engine::unit::ho8;

constexpr int32_t door = 2059;
constexpr int32_t civilians[] = {2053, 2054, 2055, 2056, 2057};
constexpr int32_t arrivalMark = 2033;
constexpr engine::Vec4 arrivalAt = {4000.0f, 0.0f, 1000.0f, 1.0f};
constexpr int32_t introOver = 221;  // player one in on tick 1: the 220.0 of the intro

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Removed(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Spawned(int32_t u, int32_t n) {
  return "SpawnPlacement(placement(" + std::to_string(u) + "," + std::to_string(n) + "))";
}
std::string Wave(int32_t w) { return "StartWave(" + std::to_string(w) + ")"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(49," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string RunsToTheEnd(int32_t n) {
  return "SendMessage(" + Object(n) + ", MsgMoveOrder, {placement(49,2023), 0, 2, 5})";
}
std::string Sent(int32_t n, const std::string& message, int32_t value) {
  return "SendMessage(" + Object(n) + ", " + message + ", " + std::to_string(value) + ")";
}
const std::string toItself = "GoToUnit(\"ho7\")";

// ho7 as ho6's ride leaves it: its markers and placements there, the room's door, captors and
// captives standing, the exit markers; ho6 and ho8 present with their objects. Both players
// stand in ho7 unless a test places them otherwise.
class Ho7World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho7", ho7));
    for (int32_t marker = 2071; marker <= 2078; ++marker) world().AddPlacement(ho7, marker);
    for (int32_t n : {2023, 2045, 2046, 2047, 2050, 2051, 2052, 2053, 2054, 2055, 2056, 2057,
                      2058, 2060, 2061, 2070})
      world().AddPlacement(ho7, n);
    world().AddPlacement(ho7, arrivalMark, arrivalAt);
    for (int32_t n : {2043, 2044, 2048, 2049, 2041, 2042, 2068, 2069, door}) AddPlaced(ho7, n);
    world().AddUnit(ho6);
    world().AddUnit(ho8);
    for (int32_t g : {81, 30, 40, 20}) world().AddTerrainGroup(ho7, g);
    for (int32_t n : {2006, 2007}) AddPlaced(ho6, n);
    for (int32_t n : {2079, 2080, 2081}) AddPlaced(ho8, n);
    Place(ho7, ho7);
  }
  // An object standing at its placement from the start.
  void AddPlaced(int32_t u, int32_t n) {
    world().AddPlacement(u, n).spawned = true;
    world().AddObject(n);
  }
  // The civilian, once it runs, comes within `d` of the arrival mark on every axis.
  void Arrive(int32_t civilian, float d = 800.0f) {
    world().Object(civilian)->record.position = {arrivalAt.x - d, arrivalAt.y + d, arrivalAt.z,
                                                1.0f};
  }
  // The room breached: the door reports use state 2.
  void Breach() { world().Object(door)->attributes[engine::AttrUseState] = 2; }
  void Reach(int32_t volume) { world().FireVolume(ho7, volume); }
};
using Ho7 = WorldTest<Ho7World>;

TEST_F(Ho7, PlayerOneArrivesTheUnitNamesItselfTheIntroPlaysAndTheFirstCivilianRuns) {
  TickWithMusicFlag();
  EXPECT_EQ(Count(toItself), 1);
  EXPECT_TRUE(Contains(Did(), "PrepareLetterboxReveal(7)"));
  EXPECT_TRUE(Contains(Did(), "SelectCamera(24, 0)"));
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(49,2060))")) << "the turret comes";
  EXPECT_EQ(Var("rolldice"), 1) << "the dice rolled on the first tick";
  EXPECT_EQ(Var("breach_isready"), 1) << "the breach door's procedure started, once";
  EXPECT_EQ(Count("RegisterPickup(4)"), 1);
  EXPECT_EQ(Var("warped"), 1);
  EXPECT_EQ(Var("cameraintro"), 0);
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 300), introOver);
  EXPECT_EQ(Var("cameraintro"), 1);
  EXPECT_TRUE(Contains(Did(), Spawned(ho7, civilians[0]))) << "the intro over, the same tick";
  Tick();
  EXPECT_EQ(Did(), (Texts{RunsToTheEnd(civilians[0])})) << "sent running 1.0 later";
  EXPECT_EQ(Count(toItself), 1) << "the unit names itself once";
}

TEST_F(Ho7, BothPlayersInHo6IsHiddenItsDoorsAndHo8sObjectsCleared) {
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SetUnitHidden(unit(48), 1)", Group(81, 0), Removed(2007),
                                  Removed(2006), Removed(2079), Removed(2080), Removed(2081)}))
      << testing::PrintToString(Did());
  EXPECT_EQ(Var("optimized"), 1);
}

// The engine's answer to a unit naming itself: the game stays in ho7 (no hand-over, no restart)
// and both players are taken into it; the unit's state runs on.
TEST_F(Ho7, PlayerTwoAloneNamesTheUnitTheGameStaysInHo7AndBringsPlayerOneIn) {
  Place(ho6, ho6);
  Tick();
  EXPECT_EQ(Count("RegisterFriendly(9)"), 1) << "the friendlies known while the ride is on";
  EXPECT_EQ(Count(toItself), 0);
  Place(ho6, ho7);
  Tick();
  EXPECT_EQ(Count(toItself), 1);
  EXPECT_EQ(world().Player(1).record.unitNumber, ho7);
  EXPECT_EQ(world().currentUnit, ho7);
  Ticks(3);
  EXPECT_EQ(Count(toItself), 1);
  EXPECT_EQ(Var("warped"), 1) << "the unit was not started afresh";
}

// What the script asks of player one, with the engine leaving him in ho6: player two alone in
// ho7 starts neither the intro nor the clean-up, and no civilian runs.
TEST_F(Ho7, PlayerTwoAloneStartsNeitherTheIntroNorTheClearingNorACivilian) {
  Place(ho6, ho7);
  Var("warped") = 1;
  Ticks(300);
  EXPECT_EQ(Count("PrepareLetterboxReveal(7)"), 0);
  EXPECT_EQ(Var("optimized"), 0);
  EXPECT_EQ(Count(Spawned(ho7, civilians[0])), 0);
  EXPECT_EQ(Var("turretson"), 1) << "the turret comes for either player";
}

TEST_F(Ho7, ACivilianFadesOutWithin800OfTheMarkAndTheNextRunsOnlyInTheHallwayFight) {
  Var("cameraintro") = 1;
  Ticks(3);
  Arrive(civilians[0], 800.5f);
  Ticks(5);
  EXPECT_EQ(Count("StartObjectFadeOut(object(2053))"), 0) << "800.5 away: not arrived";
  Arrive(civilians[0]);
  Tick();
  EXPECT_EQ(Did(), (Texts{"StartObjectFadeOut(object(2053))"}));
  const int32_t faded = Now();
  EXPECT_EQ(PlayUntil(Removed(civilians[0]), 80), faded + 60) << "gone 60.0 after its fade";
  Ticks(5);
  EXPECT_EQ(Count(Spawned(ho7, civilians[1])), 0) << "no hallway fight yet";
  Var("enemiesinhallway") = 1;
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawned(ho7, civilians[1])}));
  EXPECT_EQ(Var("civwave"), 2);
  Ticks(3);
  EXPECT_EQ(Count(Spawned(ho7, civilians[2])), 0) << "the one before still running";
  world().KillInPlace(civilians[1]);
  Tick();
  EXPECT_EQ(Count(Spawned(ho7, civilians[2])), 1) << "a dead civilian lets the next run";
  EXPECT_EQ(Count("ReportFriendlyDeath(6)"), 1);
}

// Each civilian's turn: the intro over for the first, the hallway fight with the one before gone
// for the others. Its own placement is spawned and no other civilian's, it is sent running to the
// run marker 1.0 later, and it fades out at the arrival mark; after the fifth no one else comes.
struct CivilianTurn {
  const char* name;
  int turn;  // 0 to 4
};

class Ho7Civilians : public WorldCases<Ho7World, CivilianTurn> {};

TEST_P(Ho7Civilians, EachCiviliansOwnPlacementRunsToTheMarkAndFadesOut) {
  const int k = GetParam().turn;
  const int32_t civilian = civilians[k];
  Var("cameraintro") = 1;
  if (k > 0) {
    // the hallway fight on, the civilian before this one gone
    world().AddObject(civilians[k - 1]);
    world().KillObject(civilians[k - 1]);
    Var("civwave") = k;
    Var("enemiesinhallway") = 1;
  }
  Tick();
  EXPECT_EQ(Calls("SpawnPlacement(placement(49,205"), Texts{Spawned(ho7, civilian)});
  EXPECT_EQ(Var("civwave"), k + 1);
  Tick();
  EXPECT_EQ(Calls("SendMessage(", "MsgMoveOrder"), Texts{RunsToTheEnd(civilian)});
  ASSERT_NE(world().Object(civilian), nullptr) << "spawned";
  Arrive(civilian);
  Tick();
  EXPECT_EQ(Calls("StartObjectFadeOut("), Texts{"StartObjectFadeOut(" + Object(civilian) + ")"});
  ASSERT_GT(PlayUntil(Removed(civilian), 80), 0);
  Var("enemiesinhallway") = 1;
  Ticks(2);
  EXPECT_EQ(Calls("SpawnPlacement(placement(49,205"),
            k == 4 ? Texts{Spawned(ho7, civilian)}
                   : (Texts{Spawned(ho7, civilian), Spawned(ho7, civilians[k + 1])}))
      << "gone, it lets the next one run";
}

INSTANTIATE_TEST_SUITE_P(Ho7, Ho7Civilians,
                         testing::Values(CivilianTurn{"First2053", 0},
                                         CivilianTurn{"Second2054", 1},
                                         CivilianTurn{"Third2055", 2},
                                         CivilianTurn{"Fourth2056", 3},
                                         CivilianTurn{"Fifth2057", 4}),
                         CaseName);

TEST_F(Ho7, BreachFirstTheRoomFillsTheHostagesComeAndSection3BringsWaves701And710Together) {
  Ticks(2);
  Breach();
  Tick();
  const int32_t launched = Now();
  EXPECT_EQ(Var("enemiesinroom"), 1);
  EXPECT_EQ(PlayUntil(Wave(702), 40) - launched, 15);
  EXPECT_TRUE(ContainsRun(All(), {Removed(2043), Removed(2044), Removed(2048), Removed(2049),
                                  Wave(702), Spawned(ho7, 2045), Spawned(ho7, 2046),
                                  Spawned(ho7, 2047)}));
  Ticks(2);
  EXPECT_EQ(Count(Spawned(ho7, 2050)) + Count(Spawned(ho7, 2051)) + Count(Spawned(ho7, 2052)), 3)
      << "a rescue for each hostage";
  Var("breachkaput") = 1;
  Reach(355);
  Tick();
  EXPECT_EQ(Var("location"), 2) << "the breach's end counts for this tick";
  EXPECT_TRUE(Contains(Did(), Group(30, 1)));
  Tick();
  EXPECT_EQ(Var("location"), 3);
  EXPECT_EQ(Count(Wave(701)), 0) << "no hallway fight while the room is fought";
  EXPECT_EQ(Count(Sent(2043, "MsgShootAt", 0)) + Count("MsgInflictDamage"), 0);
  world().ClearWave(702);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(40, 1), Wave(701), Wave(710)}))
      << testing::PrintToString(Did());
  const int32_t fight = Now();
  const int32_t timer = Var("shortspawntimer");
  EXPECT_GE(timer, 5);
  EXPECT_LE(timer, 29);
  EXPECT_EQ(PlayUntil(Wave(711), 60) - fight, timer);
  // the breach's cut-scene camera: from 2075 towards 2076, preset 25
  const auto marker = [](int32_t n) { return "placement(49," + std::to_string(n) + "), 49, 0)"; };
  EXPECT_EQ(FirstMissing(All(), {"SetCameraPosition(" + marker(2075),
                                 "SetCameraTarget(" + marker(2076),
                                 "SetCameraThirdMarker(" + marker(2076), "SelectCamera(25, 0)"}),
            "");
}

TEST_F(Ho7, Section3BeforeTheBreachTheCaptorsShootTheCaptivesAndTheDoorGoes) {
  Tick();
  Reach(355);
  Tick();
  const int32_t reached = Now();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(701), Removed(door), Group(40, 1),
                                  Sent(2043, "MsgSetAiMode", 0), Sent(2044, "MsgSetAiMode", 0),
                                  Sent(2048, "MsgSetAiMode", 0), Sent(2049, "MsgSetAiMode", 0),
                                  "SendMessage(object(2043), MsgShootAt, object(2048))",
                                  "SendMessage(object(2044), MsgShootAt, object(2049))"}))
      << testing::PrintToString(Did());
  EXPECT_EQ(PlayUntil(Sent(2048, "MsgInflictDamage", 1000), 20) - reached, 5);
  EXPECT_EQ(PlayUntil(Sent(2049, "MsgInflictDamage", 1000), 20) - reached, 10);
  world().KillInPlace(2048);
  Tick();
  EXPECT_EQ(Count("ReportFriendlyDeath(3)"), 1);
  EXPECT_EQ(Var("launch_breach"), 0) << "the door is gone: no breach";
}

TEST_F(Ho7, WavesAfterTheHallwayOpenTheExitOnlyWith711ClearedToo) {
  Tick();
  Reach(355);
  Tick();
  world().ClearWave(701);
  Tick();
  EXPECT_TRUE(Contains(Did(), Wave(710)));
  world().ClearWave(710);
  Tick();
  EXPECT_TRUE(Contains(Did(), Wave(712)));
  world().ClearWave(712);
  Tick();
  const int32_t cleared = Now();
  const int32_t timer = Var("longspawntimer");
  EXPECT_EQ(PlayUntil(Wave(713), 130) - cleared, timer);
  world().ClearWave(713);
  Ticks(3);
  EXPECT_EQ(Var("openexit"), 0) << "wave 711 still on";
  EXPECT_EQ(Count(Wave(711)), 1) << "started shortspawntimer after wave 701";
  world().ClearWave(711);
  Tick();
  EXPECT_EQ(Var("openexit"), 1);
  EXPECT_TRUE(ContainsRun(Did(), {Group(20, 1), Spawned(ho8, 2079), Spawned(ho8, 2080),
                                  Spawned(ho8, 2081), Sent(2041, "MsgSetObjectState", 0),
                                  Sent(2042, "MsgSetObjectState", 0)}))
      << testing::PrintToString(Did());
  Place(ho8, ho7);
  Tick();
  EXPECT_EQ(Did(), (Texts{Sent(2041, "MsgSetObjectState", 1), Sent(2042, "MsgSetObjectState", 0)}));
  // Player one stays in ho8: the markers keep what his step gave them, ho8's objects stay placed.
  Ticks(300);
  EXPECT_EQ(Count(Sent(2041, "MsgSetObjectState", 1)), 1) << "once";
  const Texts states2041 = Calls("SendMessage(object(2041), MsgSetObjectState");
  ASSERT_FALSE(states2041.empty());
  EXPECT_EQ(states2041.back(), Sent(2041, "MsgSetObjectState", 1)) << "2041 ends in state 1";
  EXPECT_EQ(Count(Sent(2041, "MsgSetObjectState", 0)), 1);
  EXPECT_EQ(Count(Sent(2042, "MsgSetObjectState", 0)), 2) << "the exit's and player one's step";
  for (int32_t n : {2079, 2080, 2081}) EXPECT_EQ(Count(Spawned(ho8, n)), 1) << n;
  EXPECT_EQ(Var("arrow_on"), 0);
  EXPECT_EQ(Var("fired_once"), 1);
}

// The power-up 2070 reached: player one gets it once and the pickup is switched off.
TEST_F(Ho7, ThePowerUpGoesToPlayerOneOnceAndIsSwitchedOff) {
  world().AddObject(2070);  // where player one stands
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"GrantPowerup(player1, 1, \"0\", 0, 30)",
                                  Sent(2070, "MsgSetObjectState", 0)}));
  EXPECT_EQ(Var("powerup1"), 1);
  Ticks(3);
  EXPECT_EQ(Calls("GrantPowerup(").size(), 1u);
}

TEST_F(Ho7, MusicChainRunsFromTheFlagToTheExitOnce) {
  TickWithMusicFlag();
  const int32_t start = Now();
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(0, \"\", 30, 0)"));
  EXPECT_EQ(PlayUntil("SetMusicChannel(1, \"MX_HO7_01\", 0, 5)", 40) - start, 30);
  EXPECT_EQ(PlayUntil("QueueMusicTrack(3840, \"BG_HO7_01\", 0)", 40) - start, 60);
  world().StopMusic(1);
  EXPECT_EQ(PlayUntil("SetMusicChannel(0, \"BG_HO7_01\", 0, 15)", 200) - start, 180);
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"MX_HO7_02\", 0)", 40) - start, 210);
  Reach(357);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(1, \"MX_HO7_02\", 0, 5)"));
  Var("openexit") = 1;
  ASSERT_GT(PlayUntil("QueueMusicTrack(3841, \"BG_HO7_01\", 0)", 100), 0);
  Ticks(300);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_HO7_01\", 0, 5)"), 1) << "never restarts";
  EXPECT_EQ(Count("QueueMusicTrack(3841, \"BG_HO7_01\", 0)"), 1);
}

// ho7's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait (the hallway's two random timers, drawn anew every 90.0, as waits on a
// condition: their lengths are checked on the breach and exit roads above).
// The hallway's camera and terrain monitors run once a tick and end in it.
constexpr const char* monitor = "the monitor ends in its tick";
const WaitTable ho7EventWaits = {
    // the intro; the clean-up with both players in
    {0, 1, 70, 0, "g_letterboxrevealinit ends in its tick"},
    {0, 1, 72, 220},
    {0, 1, 73, 0},
    {0, 1, 74, 0},
    {1, 0, 94, 0},
    {1, 0, 95, 0},
    {1, 0, 96, 0},
    {1, 0, 97, 0},
    {1, 0, 98, 0},
    {1, 0, 99, 0},
    {1, 0, 100, 0},
    // the hallway's cameras and terrain group 30, every tick
    {1, 1, 112, 0, monitor},
    {1, 2, 115, 0, monitor},
    {1, 3, 116, 0, monitor},
    {1, 4, 119, 0, monitor},
    {1, 5, 121, 0, monitor},
    {1, 6, 122, 0, monitor},
    {1, 7, 124, 0, monitor},
    {1, 8, 125, 0, monitor},
    {1, 9, 126, 0, monitor},
    {1, 10, 127, 0, monitor},
    // the dice
    {1, 14, 159, 90},
    // the breach and the room
    {1, 36, 397, 15},
    {1, 36, 400, 0},
    {1, 36, 401, 0},
    {1, 36, 402, 0},
    {1, 36, 403, 0},
    {1, 36, 408, 1},
    {1, 37, 421, 0},
    {1, 38, 432, 0},
    // the hallway fight; the captives' scene
    {1, 39, 451, 0},
    {1, 40, 462, 0},
    {1, 40, 463, 0},
    {1, 40, 464, 0},
    {1, 40, 465, 0},
    {1, 40, 466, 0},
    {1, 40, 467, 0},
    {1, 40, 468, 0},
    {1, 40, 469, 0},
    {1, 40, 470, 5},
    {1, 40, 471, 0},
    {1, 40, 472, 5},
    {1, 40, 473, 0},
    // the last waves, the exit, the power-up and the exit markers
    {1, 44, 526, 0},
    {1, 45, 546, 0},
    {1, 46, 554, 0},
    {1, 47, 569, 0},
    {1, 47, 570, 0},
    {1, 48, 581, 0},
    {1, 48, 582, 0},
    // the music
    {2, 0, 602, 30},
    {2, 0, 604, 30},
    {2, 0, 606, 120},
    {2, 1, 619, 30},
    {2, 2, 638, 30},
    {2, 3, 652, 45}};

const UnitWaits ho7Waits = {
    ho7EventWaits,
    {{"civilian_run",
      {{0, 0, 31, 1.0f},
       {0, 0, 32, 0},
       {0, 1, 38, 0},
       {0, 1, 39, 0},
       {0, 1, 40, 0},
       {0, 1, 41, 60.0f},
       {0, 1, 42, 0}}}},
    {{0, 1}, {1, 0}, {1, 36}, {1, 37}, {1, 38}, {1, 44}, {1, 45}, {1, 47}, {1, 48}, {2, 0}},
};

// The main road with the music flag up and the level data late: both players in, the intro,
// the breach and its closing camera, the room cleared, section 3, the hallway waves, the exit and
// player one into ho8.
TEST_F(Ho7, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho7).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho7", ho7Waits, [&] {
    ASSERT_GT(PlayUntil("EndScriptedScene()", 300), 0);
    world().AddObject(2058);  // the flashbang the breach's cut-scene hands to player two
    Breach();
    ASSERT_GT(PlayUntil(Wave(702), 40), 0);
    Ticks(5);
    Var("breachkaput") = 1;
    world().ClearWave(702);
    Ticks(3);
    Reach(355);
    ASSERT_GT(PlayUntil(Wave(710), 10), 0);
    ASSERT_GT(PlayUntil(Wave(711), 40), 0);
    for (int32_t wave : {701, 710}) world().ClearWave(wave);
    ASSERT_GT(PlayUntil(Wave(712), 10), 0);
    world().ClearWave(712);
    ASSERT_GT(PlayUntil(Wave(713), 130), 0);
    for (int32_t wave : {711, 713}) world().ClearWave(wave);
    ASSERT_GT(PlayUntil(Sent(2042, "MsgSetObjectState", 0), 20), 0);
    Place(ho8, ho7);
    ASSERT_GT(PlayUntil("SendMessage(object(2041), MsgSetObjectState, 1)", 20), 0);
    Ticks(50);
  });
  const auto marker = [](int32_t n) { return "placement(49," + std::to_string(n) + "), 49, 0)"; };
  EXPECT_EQ(FirstMissing(All(), {"SetCameraPosition(" + marker(2075), "SelectCamera(25, 0)",
                                 "SetCameraPosition(" + marker(2073),
                                 "SetCameraTarget(" + marker(2074),
                                 "SetCameraThirdMarker(" + marker(2074), "SelectCamera(25, 0)",
                                 "SetCameraParam(269, 400)"}),
            "")
      << "the breach over, the camera from 2073 towards 2074";
}

TEST(Ho7Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho7", 1899,
      {"warped", "cameraintro", "optimized", "location", "rolldice", "dice", "shortspawntimer",
       "longspawntimer", "turretson", "turret_near1", "hack_prompt_destroyed1", "civwave",
       "enemiesinhallway", "ani_money_register", "ani_money_med01_pickup",
       "ani_money_low02_pickup", "friendly0register", "friendly0death", "friendly1death",
       "friendly2death", "friendly3death", "friendly4death", "friendly5death", "friendly6death",
       "friendly7death", "friendly8death", "friendly9death", "breach_isready", "breachguard1",
       "showicon1", "launch_breach", "enemiesinroom", "hostagesave2", "hostagesave3",
       "hostagesave4", "breachkaput", "breachisover", "breachdone", "killcivs", "enemywave",
       "openexit", "powerup1", "arrow_on", "fired_once", "music_guard01", "mxpass1",
       "music_guard02", "mxpass2", "music_guard03", "mxpass3", "music_guard04", "g_camerastate1",
       "g_camerastate2", "shield_attach", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked"});
}

}  // namespace
