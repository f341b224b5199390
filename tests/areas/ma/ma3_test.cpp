// ma3, the mortar street, loaded from ma_scripts.so and played in the stand-in engine: the
// arrival with the launchers, turret, captain and co-op gate, the captain's airstrike cycles
// with the launchers' strike until he falls or the launchers are removed, the volumes' waves,
// hostages and gunners, the talk once the street is beaten, the alleyway after it, the
// all-clear, the money and friends, and the music chain.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma3 = engine::unit::ma3;
constexpr int32_t ma2 = engine::unit::ma2;
// Object numbers of the area: the captain, the five launchers whose switching makes up the strike,
// and the three alley enemies whose deaths bring group 32.
constexpr int32_t captain = 2660;
constexpr std::initializer_list<int32_t> launchers = {2663, 2664, 2665, 2666, 2667};
constexpr std::initializer_list<int32_t> alley = {2672, 2673, 2674};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(62," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Switch(int32_t n, int on) {
  return "SendMessage(" + Object(n) + ", MsgSwitchObject, " + std::to_string(on) + ")";
}
std::string Remove(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(62," + std::to_string(g) + "), 1)";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// The captain turns to call in an airstrike.
const std::string airstrikeTurn =
    "SendMessage(object(2660), MsgFaceTowards, facing(object(2660), object(2660), {5, 0, 5, 1, "
    "1}))";
// Tests count this call to prove the talk runs only once.
const std::string dialogueOpens = "OpenScreen(\"ma\")";

// Builds ma3 afresh for each test from its markers, placements, launcher objects and terrain
// groups, with player one in ma3 and player two in ma2.
class Ma3World : public UnitPlay {
 protected:
  void OpenWorld() {
    // ASSERT_NO_FATAL_FAILURE stops the set-up here if loading the script failed, before the world
    // is filled.
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma3", ma3));
    sim::World& w = world();
    // These are the camera markers the tests check through CameraCalls: 2684 and 2685 on arrival,
    // and 2686, 2687 and 2689 for volume 446.
    for (int32_t marker = 2684; marker <= 2691; ++marker) w.AddPlacement(ma3, marker);
    // Ma3NoCaptainWorld clears captainPlaced_ before calling this, so the arrival finds no captain
    // placement to spawn.
    if (captainPlaced_) w.AddPlacement(ma3, captain);
    for (int32_t placed :
         {2642, 2661, 2662, 2668, 2669, 2670, 2671, 2672, 2673, 2674, 2675, 2676, 2677, 2680})
      w.AddPlacement(ma3, placed);
    // launchers that show their switching as messages
    for (int32_t n : launchers) w.AddObject(n, engine::KindSwitchByMessage);
    // Plain objects: 2682 is killed to collect the money, and 2678 and 2679 receive the state
    // messages of the alley and the all-clear.
    for (int32_t object : {2678, 2679, 2682}) w.AddObject(object);
    for (int32_t group : {30, 31, 32, 77, 78}) w.AddTerrainGroup(ma3, group);
    // Place takes player one's unit, then player two's, so by default only player one starts in
    // ma3.
    Place(ma3, ma2);
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // Objects die where they stand, their bodies left lying.
  void Die(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) {
      if (world().Object(n) == nullptr) world().AddObject(n);
      world().KillInPlace(n);
    }
  }
  // The captain, enemy 2677, volume 450's enemy 2661 and wave 301 beaten.
  void BeatTheStreet() {
    world().FireVolume(ma3, 450);
    Tick();
    Die({2677, captain, 2661});
    Clear({301});
  }
  // Plays until a block of ma3 waits at `line` (event01 unless `event` says), then what it
  // waits for comes.
  void ArrivesWhenWaitedFor(int32_t block, int32_t line, const std::function<void()>& arrive,
                            int32_t event = 1) {
    char trace[64];
    std::snprintf(trace, sizeof trace, "ma3_event%02d_block%d_line %d", static_cast<int>(event),
                  static_cast<int>(block), static_cast<int>(line));
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), trace); })) << trace;
    arrive();
  }

  // Read by OpenWorld; Ma3NoCaptainWorld sets it false before calling the base.
  bool captainPlaced_ = true;  // the captain's placement there for the arrival to spawn
};
using Ma3 = WorldTest<Ma3World>;

// Single play: player two is in ma2, so the co-op gate group 78 opens on the first tick and the
// strike cycle starts at once.
TEST_F(Ma3, PlayerOneWalksInTheLaunchersComeOnAndTheCaptainCallsHisFirstStrike) {
  Tick();
  const Texts arrival = {Switch(2663, 1),     Switch(2664, 1),        Switch(2665, 1),
                         Switch(2666, 1),     Switch(2667, 1),        Spawn(2662),
                         Spawn(2677),         Spawn(captain),         Group(77),
                         "RegisterPickup(2)", "RegisterFriendly(12)", "RegisterFriendly(13)"};
  // Did() holds only this tick's calls. An empty FirstMissing means none of the twelve arrival
  // calls is missing from it.
  EXPECT_EQ(FirstMissing(Did(), arrival), "");
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma3, 1, 2684, 2685, 2685, 22, 300, 1, 60)));
  EXPECT_TRUE(Contains(Did(), airstrikeTurn)) << "the captain is in and alive";
  // Count covers the whole run, so one proves the gate is not opened again later.
  EXPECT_EQ(Count(Group(78)), 1) << "single play: the co-op gate opens at once";
  EXPECT_EQ(Var("first_spawn"), 1);
  EXPECT_EQ(Var("airstrike_inprogress"), 1);
  // the call 70.0, 1.0, then the launchers 5.0 apart, 180.0 off, on again 5.0 apart, 30.0 rest
  std::map<int32_t, Texts> strike;
  // Groups the calls of ticks up to 330 by tick, keeping those that name a launcher. The airstrike
  // turn names no launcher, so it is kept only on the 2663 pass; that way it is pushed once, not
  // five times.
  for (const auto& [tick, calls] : PlayTo(330))
    for (const std::string& call : calls)
      for (int32_t n : launchers)
        if (call.find(Object(n)) != std::string::npos || (n == 2663 && call == airstrikeTurn))
          strike[tick].push_back(call);
  // Worked timing: the first launcher goes off at 72 and the others follow 5 apart up to 92. 180
  // later, at 272, the first comes on again, and the rest follow up to 292. The 30 rest ends at
  // 322, so the next call comes on 323. Switching off sends both switch and state; switching on
  // sends only the switch.
  const std::map<int32_t, Texts> expected = {
      {72, {Switch(2663, 0), State(2663, 0)}},
      {77, {Switch(2664, 0), State(2664, 0)}},
      {82, {Switch(2665, 0), State(2665, 0)}},
      {87, {Switch(2666, 0), State(2666, 0)}},
      {92, {Switch(2667, 0), State(2667, 0)}},
      {272, {Switch(2663, 1)}},
      {277, {Switch(2664, 1)}},
      {282, {Switch(2665, 1)}},
      {287, {Switch(2666, 1)}},
      {292, {Switch(2667, 1)}},
      {323, {airstrikeTurn}},  // the next cycle on the tick after the rest of 30.0
  };
  // Comparing whole maps also proves no launcher call happens on any other tick.
  EXPECT_EQ(strike, expected);
}

// Player two alone in ma3 runs the arrival set-up, but registering the pickup and the friends
// waits for player one.
TEST_F(Ma3, PlayerTwoAloneBringsTheSetUpButMoneyAndFriendsWaitForPlayerOne) {
  Place(ma2, ma3);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(captain)), 1);
  EXPECT_EQ(Count(Group(78)), 1) << "the co-op gate started";
  EXPECT_EQ(Calls("RegisterPickup(").size(), 0u);
  EXPECT_EQ(Calls("RegisterFriendly(").size(), 0u);
  // Player one joins now; the registrations happen on this tick and the set-up does not run again.
  Place(ma3, ma3);
  Tick();
  EXPECT_EQ(Calls("RegisterPickup("), Texts{"RegisterPickup(2)"});
  EXPECT_EQ(Calls("RegisterFriendly("), (Texts{"RegisterFriendly(12)", "RegisterFriendly(13)"}));
  Ticks(3);
  EXPECT_EQ(Count(Spawn(captain)), 1) << "the set-up ran once";
  EXPECT_EQ(Calls("RegisterFriendly(").size(), 2u);
}

TEST_F(Ma3, TheMoneyIsCollectedOnceItIsGoneEvenBeforeItIsRegistered) {
  // Nobody stands in ma3, yet the dead money object 2682 is collected on the next tick, and only
  // once.
  Place(ma2, ma2);
  world().KillObject(2682);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(2)"});
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(2)"), 1);
}

TEST_F(Ma3, ACycleBegunRunsToItsEndAfterTheCaptainFallsAndNoNextOneStarts) {
  // Ten ticks in, the strike cycle has begun; the captain's death must not cut it short.
  Ticks(10);
  Die({captain});
  // Tick 321 comes before the rest ends: 292 plus 30 is 322, the tick airstrike_inprogress drops
  // to 0.
  TicksUntil(321);
  EXPECT_EQ(Count(Switch(2667, 1)), 2) << "on at the arrival, and again at the strike's end";
  EXPECT_EQ(Var("airstrike_inprogress"), 1);
  Tick();
  EXPECT_EQ(Var("airstrike_inprogress"), 0) << "the cycle ended 30.0 after the last launcher";
  Ticks(100);
  // One turn and one switching-off of 2663 over the next 100 ticks prove no second cycle began.
  EXPECT_EQ(Count(airstrikeTurn), 1);
  EXPECT_EQ(Count(Switch(2663, 0)), 1);
}

// The same world with no captain placement, so the script's captain is neither present nor dead.
class Ma3NoCaptainWorld : public Ma3World {
 protected:
  void OpenWorld() {
    captainPlaced_ = false;
    ASSERT_NO_FATAL_FAILURE(Ma3World::OpenWorld());
  }
};
using Ma3NoCaptain = WorldTest<Ma3NoCaptainWorld>;

TEST_F(Ma3NoCaptain, ACaptainNotYetInHoldsTheCycleAtHisCallUntilHeComes) {
  Ticks(20);
  // The captain has no object at all, so the cycle holds at his call rather than treating him as
  // fallen.
  ASSERT_EQ(world().Object(captain), nullptr);  // not there and not gone
  EXPECT_EQ(Var("airstrike_inprogress"), 1);
  EXPECT_EQ(Count(airstrikeTurn), 0);
  // Once the captain is added, the held cycle goes on and the turn follows on the next tick.
  world().AddObject(captain);
  Tick();
  EXPECT_EQ(Count(airstrikeTurn), 1);
}

TEST_F(Ma3, Volume446RemovesTheLaunchersAndTheStrikeUnderWayStopsForGood) {
  // Runs until launcher 2664 is switched off, mid-strike, then fires 446 with player one inside
  // it.
  ASSERT_TRUE(RunUntilCalled(State(2664, 0)));
  world().FireVolume(ma3, 446);
  world().SetOccupants(ma3, 446, engine::OccupantPlayerOne);
  Tick();
  Texts removed;
  for (int32_t n : launchers) removed.push_back(Remove(n));
  EXPECT_EQ(FirstMissing(Did(), removed), "");
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma3, 1, 2686, 2687, 2689, 24, 300, 0, 60)));
  // Over 600 ticks launcher 2665 is never switched off and no new call comes. airstrike_inprogress
  // stays 1 because the interrupted cycle never reaches its end.
  Ticks(600);
  EXPECT_EQ(Count(State(2665, 0)), 0);
  EXPECT_EQ(Count(airstrikeTurn), 1) << "no further cycle starts";
  EXPECT_EQ(Var("airstrike_inprogress"), 1);
  // The prefix matches any RemoveObject of an object numbered 2660 to 2669, and the count stays at
  // five.
  EXPECT_EQ(Calls("RemoveObject(object(266").size(), 5u) << "removed once";
}

TEST_F(Ma3, Volume446WaitsAtLine115ForTheFirstLauncherStillToCome) {
  world().AddPlacement(ma3, 2663);
  world().Object(2663)->live = false;  // placed, not yet there
  TraceOn();
  world().FireVolume(ma3, 446);
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "ma3_event01_block4_line 115"));
  EXPECT_EQ(Calls("RemoveObject(object(266").size(), 0u);
  // After it is made live and world().Changed() is called, the next tick removes all five in one
  // run.
  world().Object(2663)->live = true;
  world().Changed();
  Tick();
  Texts removed;
  for (int32_t n : launchers) removed.push_back(Remove(n));
  EXPECT_TRUE(ContainsRun(Did(), removed));
}

TEST_F(Ma3, Volume450BringsWave301Enemy2661AndTheHostagesWithTheirRescues) {
  // Both players are in ma3. Volume 450 starts wave 301 and spawns 2661 and the hostages 2668 and
  // 2670 in that order; their rescuers are attached afterwards.
  Place(ma3, ma3);
  Tick();
  world().FireVolume(ma3, 450);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(301), Spawn(2661), Spawn(2668), Spawn(2670)}));
  ASSERT_TRUE(RunUntilCalled("AttachToObject(object(2671), 2670, 0)"));
  EXPECT_EQ(Count("AttachToObject(object(2669), 2668, 0)"), 1);
  // Volumes 449 and 448 on one tick bring both gunners and wave 302. Five later ticks start no
  // wave and spawn nothing again.
  world().FireVolume(ma3, 449);
  world().FireVolume(ma3, 448);
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(2675), Spawn(2676), Wave(302)}));
  Ticks(5);
  EXPECT_EQ(Calls("StartWave(").size(), 2u);
  EXPECT_EQ(Count(Spawn(2661)), 1);
}

// A hostage's death and who stands in ma3.
struct HostageDeath {
  // name labels the case; one is player one's unit; gone picks removing the body over death in
  // place; reports is the expected ReportFriendlyDeath count.
  const char* name;
  int32_t one;
  bool gone;
  int reports;
};
class Ma3HostageDeath : public WorldCases<Ma3World, HostageDeath> {};

TEST_P(Ma3HostageDeath, IsReportedOnlyWhileItsBodyLiesAndPlayerOneIsHere) {
  // Player two always stands in ma3. Hostage 2668 dies two ticks after volume 450 spawned it, and
  // three ticks are allowed for any report.
  Place(ma3, ma3);
  Tick();
  world().FireVolume(ma3, 450);
  Ticks(2);
  Place(GetParam().one, ma3);
  if (GetParam().gone) {
    world().KillObject(2668);
  } else {
    world().KillInPlace(2668);
  }
  Ticks(3);
  EXPECT_EQ(Count("ReportFriendlyDeath(12)"), GetParam().reports);
  // Checking every ReportFriendlyDeath call as well proves no other friend is reported in place of
  // 12.
  EXPECT_EQ(Calls("ReportFriendlyDeath(").size(), static_cast<size_t>(GetParam().reports));
}

// Only the first case reports: a lying body with player one in ma3. With player one in ma2, or
// with the body gone, nothing is reported.
INSTANTIATE_TEST_SUITE_P(Ma3, Ma3HostageDeath,
                         testing::Values(HostageDeath{"DeadWithPlayerOneHere", ma3, false, 1},
                                         HostageDeath{"DeadWithPlayerOneAway", ma2, false, 0},
                                         HostageDeath{"Gone", ma3, true, 0}),
                         CaseName);

TEST_F(Ma3, TheStreetBeatenThePauseTheDuckedMusicAndTheTalkThenTheAlleywayOpens) {
  Tick();
  BeatTheStreet();
  Tick();
  EXPECT_EQ(Var("ma3dialog"), 1);
  const int32_t beaten = Now();
  ASSERT_TRUE(RunUntilCalled("RampSoundGroup(9, 60, 45)"));
  EXPECT_EQ(Now(), beaten + 75);
  ASSERT_TRUE(RunUntilCalled(dialogueOpens));
  EXPECT_EQ(Now(), beaten + 120);
  // ShowText(0) closes the subtitles, so by then all five voice lines and all five subtitles have
  // started.
  ASSERT_TRUE(RunUntilCalled("ShowText(0)"));
  EXPECT_EQ(Calls("StartVoiceLine("),
            (Texts{R"(StartVoiceLine("vo\dialog\ma\PELLOW_L05_STORY_005", 1062))",
                   R"(StartVoiceLine("vo\dialog\ma\KETH_L05_STORY_005", 1062))",
                   R"(StartVoiceLine("vo\dialog\ma\PELLOW_L05_STORY_006", 1062))",
                   R"(StartVoiceLine("vo\dialog\ma\DORVA_L05_STORY_006", 1062))",
                   R"(StartVoiceLine("vo\dialog\ma\KETH_L05_STORY_007", 1062))"}));
  EXPECT_EQ(Calls("ShowText(5"), (Texts{"ShowText(503010)", "ShowText(503020)", "ShowText(503030)",
                                        "ShowText(503040)", "ShowText(503050)"}));
  EXPECT_TRUE(ContainsRun(Did(), {"FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));
  const int32_t talked = Now();
  // Group 30 and the alley spawns come on the tick after the talk ends.
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(30), Spawn(2672), Spawn(2673), Spawn(2674)}))
      << "the talk over, enemy 2661 down: the alleyway on the next tick";
  ASSERT_TRUE(RunUntilCalled("EndScriptedScene()"));
  EXPECT_EQ(Now(), talked + 5);
  EXPECT_TRUE(Contains(Did(), State(2678, 0)));
  // The three alley enemies dying bring group 32 on the next tick.
  Die(alley);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(32)});
  ASSERT_TRUE(RunUntilCalled(State(2678, 1)));
  EXPECT_EQ(Now(), talked + 605);
  // Five more ticks prove the talk, group 30 and group 32 each happen once.
  Ticks(5);
  EXPECT_EQ(Count(dialogueOpens), 1);
  EXPECT_EQ(Count(Group(30)), 1);
  EXPECT_EQ(Count(Group(32)), 1);
}

// What stands in the way of the talk on the tick the street could be beaten.
struct Talk {
  // The objects killed in place, whether wave 301 is cleared, the units of players one and two,
  // and whether ma3dialog should become 1.
  const char* name;
  std::vector<int32_t> dead;
  bool waveCleared;
  int32_t one, two;
  bool talks;
};
class Ma3Talk : public WorldCases<Ma3World, Talk> {};

TEST_P(Ma3Talk, BeginsOnlyWithTheThreeDownWave301ClearedAndAPlayerHere) {
  // The street's pieces are all set on one tick after volume 450, and three ticks are allowed
  // before ma3dialog is read.
  const Talk& talk = GetParam();
  Tick();
  world().FireVolume(ma3, 450);
  Tick();
  for (int32_t n : talk.dead) world().KillInPlace(n);
  if (talk.waveCleared) Clear({301});
  Place(talk.one, talk.two);
  Ticks(3);
  EXPECT_EQ(Var("ma3dialog"), talk.talks ? 1 : 0);
}

// Either player in ma3 is enough and the order of the deaths does not matter. Any one of the three
// left standing, or wave 301 still fighting, holds the talk back.
INSTANTIATE_TEST_SUITE_P(
    Ma3, Ma3Talk,
    testing::Values(Talk{"PlayerOneHere", {2677, 2660, 2661}, true, ma3, ma2, true},
                    Talk{"PlayerTwoHere", {2661, 2660, 2677}, true, ma2, ma3, true},
                    Talk{"NobodyHere", {2677, 2660, 2661}, true, ma2, ma2, false},
                    Talk{"CaptainStanding", {2677, 2661}, true, ma3, ma3, false},
                    Talk{"Enemy2677Standing", {2660, 2661}, true, ma3, ma3, false},
                    Talk{"Enemy2661Standing", {2677, 2660}, true, ma3, ma3, false},
                    Talk{"WaveFighting", {2677, 2660, 2661}, false, ma3, ma3, false}),
    CaseName);

// Volumes 450, 449 and 448 fire together. Killing 2675 and 2661 and clearing wave 302 is not
// enough while 2676 still stands.
TEST_F(Ma3, TheGunnersEnemy2661AndWave302BeatenClearTheStreet) {
  Tick();
  world().FireVolume(ma3, 450);
  world().FireVolume(ma3, 449);
  world().FireVolume(ma3, 448);
  Ticks(2);
  Die({2675, 2661});
  Clear({302});
  Ticks(5);
  EXPECT_EQ(Count(Group(31)), 0) << "gunner 2676 still stands";
  Die({2676});
  Tick();
  // The last gunner down shows group 31, turns 2679 off and raises triggermusicend, all on the
  // next tick.
  EXPECT_EQ(Did(), (Texts{Group(31), State(2679, 0)}));
  EXPECT_EQ(Var("triggermusicend"), 1);
  // 2679 is turned on again later, and group 31 is not shown a second time.
  ASSERT_TRUE(RunUntilCalled(State(2679, 1)));
  Ticks(5);
  EXPECT_EQ(Count(Group(31)), 1);
}

// The indices matter: 0 and 1 are set on arrival, 2 is queued 60 after volume 451, and 5 is the
// last step the road test runs until.
const Texts musicChain = {
    "SetMusicChannel(1, \"MX_MA4_01\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(1280, \"BG_MA1_01\", 0)",  // 60.0 later
    // the street clear
    "SetMusicChannel(0, \"BG_MA1_01\", 0, 5)", "SetMusicChannel(1, \"\", 45, 0)",
    "QueueMusicTrack(7681, \"BG_MA1_01\", 0)"};

TEST_F(Ma3, Volume451BeforeTheTalkRaisesTheMusicOnceAndTheTalkDucksItForGood) {
  // With the music flag up, the arrival ramps group 16 and sets the first two music channels.
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(Did(), {"RampSoundGroup(16, 110, 120)", musicChain[0], musicChain[1]}));
  world().FireVolume(ma3, 451);
  // After 59 ticks nothing is queued; the 60th tick brings the queued track and the raise of group
  // 9 together.
  Ticks(59);
  EXPECT_EQ(Calls("RampSoundGroup(9"), Texts{}) << "the first cue is not queued yet";
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {musicChain[2], "RampSoundGroup(9, 100, 120)"}));
  BeatTheStreet();
  ASSERT_TRUE(RunUntilCalled(dialogueOpens));
  Ticks(100);
  // After the talk only one more ramp of group 9 appears, to 60 over 45, and it is not raised
  // again within 100 ticks.
  EXPECT_EQ(Calls("RampSoundGroup(9"),
            (Texts{"RampSoundGroup(9, 100, 120)", "RampSoundGroup(9, 60, 45)"}));
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// dialog_open sets the scene up and ends in the tick it is called.
const char* const dialogOpenEndsInItsTick = "dialog_open never waits";

// ma3's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ma3Waits = {
    // entry camera; arrival set-up
    {0, 0, 63, 0, monitorEndsInItsTick},
    {0, 1, 77, 0},
    {0, 1, 78, 0},
    {0, 1, 79, 0},
    {0, 1, 80, 0},
    {0, 1, 81, 0},
    {0, 1, 87, 0},
    // the volume cameras; the launchers removed
    {1, 0, 102, 0},
    {1, 1, 104, 0},
    {1, 2, 105, 0},
    {1, 3, 107, 0},
    {1, 4, 115, 0},
    {1, 4, 116, 0},
    {1, 4, 117, 0},
    {1, 4, 118, 0},
    {1, 4, 119, 0},
    // the airstrike cycle
    {1, 10, 197, 0},
    {1, 10, 198, 1},
    {1, 10, 199, 0},
    {1, 10, 200, 30},
    // the alleyway, the alley cleared, the all-clear
    {1, 12, 226, 0},
    {1, 13, 243, 0},
    {1, 16, 278, 0},
    {1, 16, 280, 0},
    {1, 16, 281, 600},
    {1, 16, 282, 0},
    // the talk
    {1, 17, 320, 75},
    {1, 17, 322, 45},
    {1, 17, 324, 0, dialogOpenEndsInItsTick},
    {1, 17, 328, 0},
    {1, 17, 330, 0},
    {1, 17, 332, 0},
    {1, 17, 334, 0},
    {1, 17, 336, 0},
    {1, 17, 337, 0},
    {1, 17, 342, 5},
    {1, 17, 345, 0},
    {1, 17, 346, 600},
    {1, 17, 347, 0},
    // the music chain
    {2, 0, 367, 60},
    {2, 1, 381, 45}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma3RoadWaits = {
    ma3Waits,
    {{"mortarstrike",
      {{0, 0, 27, 0},
       {0, 0, 29, 5},
       {0, 0, 30, 0},
       {0, 0, 32, 5},
       {0, 0, 33, 0},
       {0, 0, 35, 5},
       {0, 0, 36, 0},
       {0, 0, 38, 5},
       {0, 0, 39, 0},
       {0, 0, 41, 180},
       {0, 0, 42, 0},
       {0, 0, 43, 5},
       {0, 0, 44, 0},
       {0, 0, 45, 5},
       {0, 0, 46, 0},
       {0, 0, 47, 5},
       {0, 0, 48, 0},
       {0, 0, 49, 5},
       {0, 0, 50, 0}}}},
    {{0, 1}, {1, 4}, {1, 10}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 16}, {1, 17}, {2, 0}},
};

// Single play with the music, the launchers, terrain groups and objects coming only once a
// statement waits for them: the arrival, one whole airstrike cycle, the street beaten and the
// talk, the alleyway, the launchers removed, the gunners and wave 302 and the all-clear; the
// music held on past its last step.
class Ma3RoadWorld : public Ma3World {
 protected:
  void OpenWorld() {
    // Withholds the launchers and objects 2678 and 2679 and drops groups 30, 31, 32 and 77, so
    // each turns up only when the script waits for it.
    ASSERT_NO_FATAL_FAILURE(Ma3World::OpenWorld());
    for (int32_t n : launchers) Withhold(n);
    for (int32_t n : {2678, 2679}) Withhold(n);
    for (int32_t group : {30, 31, 32, 77}) world().Unit(ma3)->groups.erase(group);
  }
  // The object must already exist; live false leaves it placed but not yet there.
  void Withhold(int32_t n) { world().Object(n)->live = false; }
  // Adds the terrain group once ma3 waits at that event, block and line.
  void GroupWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t group) {
    ArrivesWhenWaitedFor(
        block, line, [=, this] { world().AddTerrainGroup(ma3, group); }, event);
  }
  // Makes the withheld object live once ma3 waits at that event, block and line.
  void GivenWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t n) {
    ArrivesWhenWaitedFor(
        block, line, [=, this] { world().Object(n)->live = true; }, event);
  }
};
using Ma3Road = WorldTest<Ma3RoadWorld>;

TEST_F(Ma3Road, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // Plays the whole main road under ExpectRoad, which checks each wait against ma3RoadWaits.
  engine_.Unit(ma3).stateFlags = engine::UnitFlagMusic;
  ExpectRoad("ma3", ma3RoadWaits, [&] {
    for (auto [line, n] : {std::pair{77, 2663}, {78, 2664}, {79, 2665}, {80, 2666}, {81, 2667}})
      GivenWhenWaitedFor(0, 1, line, n);
    GroupWhenWaitedFor(0, 1, 87, 77);
    // One complete airstrike cycle: the call, the last launcher on again, then
    // airstrike_inprogress back at 0.
    ASSERT_TRUE(RunUntilCalled(airstrikeTurn));
    ASSERT_TRUE(RunUntilCalled(Switch(2667, 1)));
    ASSERT_TRUE(RunUntil([&] { return Var("airstrike_inprogress") == 0; }));
    // Beats the street: the captain and 2677 go down, volume 450 and a tick bring 2661, then 2661
    // dies and wave 301 is cleared.
    Die({captain, 2677});
    world().FireVolume(ma3, 450);
    Tick();
    Die({2661});
    Clear({301});
    GivenWhenWaitedFor(1, 17, 345, 2678);
    GroupWhenWaitedFor(1, 12, 226, 30);
    Tick();
    Die(alley);
    GroupWhenWaitedFor(1, 13, 243, 32);
    Tick();
    Withhold(2678);
    GivenWhenWaitedFor(1, 17, 347, 2678);
    world().FireVolume(ma3, 446);
    Tick();
    world().FireVolume(ma3, 449);
    world().FireVolume(ma3, 448);
    Tick();
    Die({2675, 2676});
    Clear({302});
    GroupWhenWaitedFor(1, 16, 278, 31);
    GivenWhenWaitedFor(1, 16, 280, 2679);
    Tick();
    Withhold(2679);
    GivenWhenWaitedFor(1, 16, 282, 2679);
    ASSERT_TRUE(RunUntilCalled(musicChain[5]));
  });
  // After 200 more ticks the full music record must equal musicChain exactly, so no step repeats.
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
}

TEST_F(Ma3, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("ma3");
}

TEST(Ma3Module, VariableTableNamesTheUnitsVariablesInOrder) {
  // Checks the module's variable names run consecutively from 2497 in the listed order.
  ExpectConsecutiveVariables(MA_SCRIPTS, "ma3", 2497,
                             {"unitentered",
                              "turret_near1",
                              "hack_prompt_destroyed1",
                              "multiplayergateopen",
                              "first_spawn",
                              "destroyrockets",
                              "ani_money_register",
                              "ani_money_low01_pickup",
                              "friendly0register",
                              "friendly0death",
                              "friendly1death",
                              "airstrike_inprogress",
                              "spawn_melee",
                              "hostagesave01",
                              "hostagesave02",
                              "enter_alleyway",
                              "ma3dialogcomplete",
                              "alleyenemies_aredead",
                              "street2_gunnersareon",
                              "spawn_melee_2",
                              "all_clear",
                              "triggermusicend",
                              "ma3dialog",
                              "vohandle",
                              "mxguard01",
                              "mxpass1",
                              "mxguard02",
                              "mxpass2",
                              "mxguard03",
                              "g_camerastate1",
                              "g_camerastate2",
                              "shield_attach",
                              "breachkaput",
                              "rnd_vo",
                              "voketh",
                              "vodorva",
                              "vo_guard",
                              "sfxalarm",
                              "runonce",
                              "waitingonload",
                              "health_checked",
                              "play",
                              "killwatcher"});
}

// The launchers' strike in its own trace: each wait line as it is held, a missing launcher
// holding the strike at its line; once the last launcher is on again it prints nothing.
TEST_F(Ma3, TheLaunchersStrikeTracesTheLineItWaitsAt) {
  // The arrival tick starts the strike; launcher 2664 is withheld only afterwards.
  Tick();
  world().Object(2664)->live = false;
  const auto strikeAt = [&](int32_t line) {
    return Contains(TraceNow(), "ma3_proc_mortarstrike_block0_line " + std::to_string(line));
  };
  TraceOn();
  TicksUntil(73);
  EXPECT_TRUE(strikeAt(29)) << "5.0 after the first launcher";
  TicksUntil(80);
  EXPECT_TRUE(strikeAt(30)) << "launcher 2664 is not there";
  EXPECT_EQ(Count(State(2664, 0)), 0);
  world().Object(2664)->live = true;
  Tick();
  EXPECT_EQ(Did(), (Texts{Switch(2664, 0), State(2664, 0)}));
  Tick();
  EXPECT_TRUE(strikeAt(32));
  ASSERT_TRUE(RunUntilCalled(State(2667, 0)));
  Tick();
  EXPECT_TRUE(strikeAt(41)) << "all five off for 180.0";
  ASSERT_TRUE(RunUntil([&] { return Count(Switch(2663, 1)) == 2; }));
  Tick();
  EXPECT_TRUE(strikeAt(43));
  ASSERT_TRUE(RunUntil([&] { return Count(Switch(2667, 1)) == 2; }));
  Tick();
  for (const std::string& line : TraceNow())
    EXPECT_EQ(line.find("mortarstrike"), std::string::npos) << line;
  EXPECT_TRUE(Contains(TraceNow(), "ma3_event01_block10_line 200"));
}

}  // namespace
