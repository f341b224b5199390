// zo15, the zoo defence, loaded from zo_scripts.so and played in the stand-in engine: the
// arrival out of black with the players placed and HARDUN's line, the beacon used and the ambush
// it brings, the five attacks requested by their volumes or by the players' boredom and fought
// one at a time, the timed message after each opening, the exit and the closing dialogue, the
// money, and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
// The unit under test; every placement, volume, terrain group and unit flag in these tests is
// looked up under it.
constexpr int32_t zo15 = engine::unit::zo15;
// Used only as the unit a player is still in, so that Place can put player one outside zo15 while
// player two is inside.
constexpr int32_t zo14 = engine::unit::zo14;

constexpr int32_t beacon = 1567;
// The arrival's closing calls come here, at +10 and at +40, so tests that want the defence free of
// the arrival wait until after arrivalOver + 40.
constexpr int32_t arrivalOver = 91;  // HARDUN's line heard, the cameras given back

// Each helper below builds the exact text the call log records, and the expected lists are
// compared string for string, so any change in spacing or argument order breaks every match.
std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// Only hiding calls are built, with the flag always 1, because the script is only checked hiding
// groups 30 and 10.
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(38," + std::to_string(g) + "), 1)";
}
// The message length is fixed at 10 for every timed message; only the message number varies.
std::string Message(int32_t m) { return "ShowTimedMessage(" + std::to_string(m) + ", 10)"; }
// The backslashes are escaped in C++, so the logged path has single backslashes; the second
// argument 1038 is the same for every line in this unit.
std::string Line(const std::string& name) {
  return "StartVoiceLine(\"vo\\dialog\\zo\\" + name + "\", 1038)";
}
// These are the three calls of one warp, in order: scratch position, warp message, unit set.
// Expected lists join several warps, so the order inside one warp matters.
Texts Warp(int player, const std::string& position) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + position + ")",
          "SetObjectUnit(" + who + ", 38)"};
}
const std::string toStartOne = "position(1, 2, 3)";    // placement 1583
const std::string toStartTwo = "position(4, 5, 6)";    // placement 1574
// Both players are held or released together, player one first, which matches the paired messages
// of the arrival's ticks 3, 9 and 75.
Texts Hold(int on) {
  return {"SendMessage(player1, MsgHoldPlayer, " + std::to_string(on) + ")",
          "SendMessage(player2, MsgHoldPlayer, " + std::to_string(on) + ")"};
}
// startdialogue: the scene, the bars up, dialogueison, then the dialogue screen "zo".
const Texts dialogueOpens = {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                             "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                             "OpenScreen(\"zo\")"};
Texts AreaCamera(int view, int k) {
  return CameraCalls(zo15, view, 1582 + 2 * k, 1583 + 2 * k, 1583 + 2 * k, 25, 200, 0, 30);
}

// The five attacks in their order: state variable, wave, reveal markers and length.
struct Side {
  // The values the tests use are 0 for not requested, 1 for requested and waiting, 2 for started
  // and holding the fight, and 3 for cleared.
  const char* variable;
  // The wave starts when the opening begins, and clearing it is what moves the attack to 3.
  int32_t wave;
  // The reveal uses this marker and the next one, so the sides together need markers 1598 to 1607.
  int32_t revealPos;
  float revealTime;
};
constexpr Side sides[] = {{"zo15leftattack", 1550, 1598, 45},
                          {"zo15top1attack", 1551, 1600, 45},
                          {"zo15top2attack", 1552, 1602, 45},
                          {"zo15rightattack", 1553, 1604, 45},
                          {"zo15bottomattack", 1554, 1606, 60}};

// zo15 as zo14's wipe leaves it: both players in, its markers placed, the beacon, the exit
// objects, the pickups away from the players, the money, the terrain groups.
class Zo15World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo15", zo15));
    sim::World& w = world();
    w.AddPlacement(zo15, 1583, {1, 2, 3, 0});
    w.AddPlacement(zo15, 1574, {4, 5, 6, 0});
    // Markers 1584 to 1607 cover the area cameras, the arrival's, beacon's and closing reveals,
    // and the five sides' reveal pairs.
    for (int32_t marker = 1584; marker <= 1607; ++marker) w.AddPlacement(zo15, marker);
    w.AddPlacement(zo15, beacon);
    // The beacon, the exit objects 1568 to 1571, shield 1573 and the three money objects 1582,
    // 1581 and 1576 are present from the start.
    for (int32_t n : {beacon, 1568, 1569, 1570, 1571, 1573, 1582, 1581, 1576}) w.AddObject(n);
    // These three objects sit far from the players, so no power-up is granted during ordinary
    // play; ThePowerUpsAndTheShieldGoToPlayerOne moves them back to the origin.
    for (int32_t n : {1572, 1575, 1577}) w.AddObject(n).record.position = {5000, 0, 0, 0};
    // Group 30 is hidden when the ambush is set up and group 10 when the exit opens.
    for (int32_t g : {10, 30}) w.AddTerrainGroup(zo15, g);
    // Both players start in zo15, so the arrival runs without the catch-up that PlayerTwoAlone
    // checks.
    Place(zo15, zo15);
  }
  // The calls a tick made besides drawing the spawn delays.
  Texts Acts() {
    // RandomInt draws are dropped so that expected lists do not depend on how many spawn delays a
    // tick happened to draw.
    Texts acts;
    for (const std::string& call : Did())
      if (!call.starts_with("RandomInt(")) acts.push_back(call);
    return acts;
  }
  // Plays to `last`: what each tick did besides drawing spawn delays, by tick.
  std::map<int32_t, Texts> ActsTo(int32_t last) {
    std::map<int32_t, Texts> did;
    // Only ticks that did something are kept, keyed by Now() after the tick, so the expected maps
    // list active ticks only.
    while (Now() < last) {
      Tick();
      if (!Acts().empty()) did[Now()] = Acts();
    }
    return did;
  }
  // Object(n) is dereferenced, so n must already have been added to the world.
  void Use(int32_t n) { world().Object(n)->attributes[engine::AttrUseState] = 1; }
  // The arrival over, the ambush cleared: the defence about to begin (player one in the unit
  // unless `playerOneIn` says).
  void DefenceBegins(bool playerOneIn = true) {
    // Setting these two flags directly skips the arrival and the ambush, which other tests play
    // through in full.
    Var("showheli") = 1;
    Var("ambushdone") = 1;
    // With player one in zo14, the boredom count does not advance (see IdlePlayers), so only
    // volumes can request attacks.
    Place(playerOneIn ? zo15 : zo14, zo15);
  }
  // Plays until attack k's start block has taken the fight: that tick, or -1.
  int32_t PlayUntilStarted(int k) {
    // This gives up after 3000 ticks and then returns -1, which callers check before using the
    // tick.
    return PlayUntilHolds([&] { return Var(sides[k].variable) == 2; }, 3000);
  }
};
using Zo15 = WorldTest<Zo15World>;

TEST_F(Zo15, ArrivalPlacesBothPlayersFadesInAndHardunSpeaksUnderTheLetterbox) {
  // Runs to arrivalOver + 40, the arrival's last active tick.
  const std::map<int32_t, Texts> did = ActsTo(arrivalOver + 40);
  // Player two is warped on each of ticks 3 to 9, seven times, while player one is warped once.
  const std::map<int32_t, Texts> expected = {
      {1, Joined({AreaCamera(1, 1), AreaCamera(2, 1),
                  {"RegisterPickup(5)", "RegisterPickup(6)", "RegisterPickup(7)",
                   "FadeScreenLayer(10, 100, 1)"}})},
      // both players in: nobody to catch up; held, placed, player two again every 1.0
      {3, Joined({Hold(1), Warp(1, toStartOne), Warp(2, toStartTwo)})},
      {4, Warp(2, toStartTwo)},
      {5, Warp(2, toStartTwo)},
      {6, Warp(2, toStartTwo)},
      {7, Warp(2, toStartTwo)},
      {8, Warp(2, toStartTwo)},
      {9, Joined({Warp(2, toStartTwo), Hold(0)})},
      {14, {"FadeScreenLayer(10, 0, 15)"}},
      {44, Joined({{"EndScriptedScene()"},
                   RevealCalls(zo15, 1592, 1593, 24),
                   {"BeginScriptedScene()", "ShowText(315010)", Line("HARDUN_L03_OBJ_006")},
                   dialogueOpens})},
      {74, {"PlayVoiceLine(1)"}},
      {75, Joined({Hold(1), Hold(0)})},  // the watcher ended
      // 15.0 later the cameras come back, the bars go out and enddialogue clears the text
      {arrivalOver, Joined({AreaCamera(1, 1), AreaCamera(2, 1),
                            {"FadeScreenLayer(11, 0, 30)", "EndScriptedScene()", "ShowText(0)"}})},
      {arrivalOver + 10, {"FadeScreenLayer(11, 0, 30)"}},
      {arrivalOver + 40, {"EndScriptedScene()"}},
  };
  EXPECT_EQ(did, expected);
  // dialogueison is back to 0 by the last tick, because enddialogue's two waits of 10 and 30 end
  // at arrivalOver + 40.
  EXPECT_EQ(Var("dialogueison"), 0);
  EXPECT_EQ(Var("showheli"), 1);
}

TEST_F(Zo15, DialogueIsOnFromStartdialogueUntilEnddialogueHasRunThrough) {
  // startdialogue runs at tick 44, so the flag is still 0 after tick 43 and is 1 one tick later.
  TicksUntil(43);
  EXPECT_EQ(Var("dialogueison"), 0);
  Tick();
  EXPECT_EQ(Var("dialogueison"), 1);
  // The flag stays up through arrivalOver + 39 and clears on the next tick, when enddialogue's
  // waits (10 + 30) have run out.
  TicksUntil(arrivalOver + 39);
  EXPECT_EQ(Var("dialogueison"), 1);
  Tick();
  EXPECT_EQ(Var("dialogueison"), 0);
}

TEST_F(Zo15, PlayerTwoAloneStartsTheArrivalAndPlayerOneIsCaughtUp) {
  // Player one is in zo14 and player two is in zo15.
  Place(zo14, zo15);
  Tick();
  // Only view 2's camera is set here, unlike the two views on the normal arrival's first tick.
  EXPECT_EQ(Acts(), (Texts{"SelectPlayerView(2)", "SetCameraPosition(placement(38,1584), 38, 0)",
                           "SetCameraTarget(placement(38,1585), 38, 0)",
                           "SetCameraThirdMarker(placement(38,1585), 38, 0)",
                           "SelectCamera(25, 0)", "SetCameraParam(269, 200)",
                           "SetCameraParam(226, 0)", "ApplyCamera(9)", "SetCameraBlend(30)",
                           "SelectPlayerView(0)", "RegisterPickup(5)", "RegisterPickup(6)",
                           "RegisterPickup(7)", "FadeScreenLayer(10, 100, 1)"}))
      << "the money waits for nobody";
  Tick();
  // On the second tick, player one is caught up by copying player two's camera and state.
  EXPECT_EQ(Acts(), (Texts{"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"}));
  Ticks(7);
  // Across ticks 3 to 9, player one is warped once and player two seven times.
  EXPECT_EQ(Calls("SendMessage(player1, MsgWarpToPosition").size(), 1u);
  EXPECT_EQ(Calls("SendMessage(player2, MsgWarpToPosition").size(), 7u);
  Ticks(5);
  // The pickups are registered once even though player one arrived late.
  EXPECT_EQ(Count("RegisterPickup(5)"), 1);
}

TEST_F(Zo15, UsingTheBeaconBringsTheHintTheRewardTheRevealAndTheAmbush) {
  TickWithMusicFlag();
  // Using the beacon only after arrivalOver + 50 keeps the arrival's calls out of the ticks
  // checked below.
  TicksUntil(arrivalOver + 50);
  Use(beacon);
  Tick();
  EXPECT_EQ(Acts(), (Texts{"PlaySound(1, 0)", "RemoveObject(object(1567), 1)", "ShowText(0)",
                           "BeginScriptedScene()", "ShowHint(8032, 1)", "ShowText(9005)"}));
  Ticks(30);
  EXPECT_EQ(Count("AwardCash(0, 1, 20000)"), 0) << "the hint waits for the advance button";
  // The reward is paid only after the advance press, once to each player.
  PressAdvance();
  EXPECT_EQ(Acts(), Joined({{"ShowText(0)", "EndScriptedScene()", "AwardCash(0, 1, 20000)",
                             "AwardCash(1, 1, 20000)", "SetRevealMode(1)"},
                            RevealCalls(zo15, 1594, 1595, 24),
                            {Line("KETH_L03_STORY_005"), "PlayVoiceLine(2)"}}));
  Tick();
  // Group 30 is hidden in the tick after KETH's line, before DORVA's line.
  EXPECT_EQ(Acts(), (Texts{Group(30), Line("DORVA_L03_STORY_011"), "PlayVoiceLine(3)"}))
      << "the ambush's ground comes between the lines";
  Tick();
  // Both ambush waves start in the tick DORVA's line ends.
  EXPECT_TRUE(ContainsRun(Acts(), {Wave(1555), Wave(1556)})) << "in the tick DORVA ends";
  EXPECT_EQ(Var("fighting"), 1);
  Tick();
  EXPECT_EQ(Acts(), Joined({RevealEndCalls, {"SetRevealMode(0)"}}));
  Ticks(10);
  EXPECT_EQ(Var("ambushfight"), 1);
  world().ClearWave(1555);
  Ticks(5);
  // One cleared wave is not enough; ambushdone waits for the second.
  EXPECT_EQ(Var("ambushdone"), 0) << "both waves must be cleared";
  world().ClearWave(1556);
  Tick();
  EXPECT_EQ(Var("ambushdone"), 1);
  EXPECT_EQ(Var("fighting"), 0);
  const int32_t cleared = Now();
  // cleared is the tick both waves were seen cleared. The remarks' block sees the flag a tick
  // later and then waits 30.0, which gives cleared + 31.
  ASSERT_TRUE(RunUntilCalled(Line("KETH_L03_STORY_013")));
  EXPECT_EQ(FirstTickOf(Line("DORVA_L03_STORY_017")), cleared + 31)
      << "the remarks' block, ahead of the ambush's, sees the flag on the next tick; then 30.0";
  EXPECT_EQ(Calls("SendMessage(object(1567)").size(), 0u)
      << "the beacon is gone before any fight would switch it";
  // The beacon's sound plays once, and the ambush's two waves each start once.
  EXPECT_EQ(Count("PlaySound(1, 0)"), 1);
  EXPECT_EQ(Count(Wave(1555)) + Count(Wave(1556)), 2) << "the ambush comes once";
}

TEST_F(Zo15, TheMoneyIsCollectedOnceEachAsItsObjectGoes) {
  Tick();
  // Each money object is paired with its pickup: killing the object collects that pickup on the
  // next tick.
  for (auto [object, pickup] : {std::pair{1582, 5}, {1581, 6}, {1576, 7}}) {
    world().KillObject(object);
    Tick();
    EXPECT_TRUE(Contains(Acts(), "CollectPickup(" + std::to_string(pickup) + ")"));
  }
  Ticks(3);
  // No pickup is collected twice in the ticks that follow.
  EXPECT_EQ(Calls("CollectPickup(").size(), 3u);
}

TEST_F(Zo15, IdlePlayersAreAttackedFromTheLeft61TicksAfterTheAmbushCountedOnlyWithPlayerOneIn) {
  // Player one is still in zo14, so the count stays at 0 for 30 ticks.
  DefenceBegins(false);
  Ticks(30);
  EXPECT_EQ(Var("boredommounting"), 0) << "player one is not in yet";
  Place(zo15, zo15);
  // With both players in, the count reaches 60 after 60 ticks, and the 61st tick both requests and
  // starts the left attack.
  Ticks(60);
  EXPECT_EQ(Var("boredommounting"), 60);
  EXPECT_EQ(Var("zo15leftattack"), 0);
  Tick();
  EXPECT_EQ(Var("zo15leftattack"), 2) << "requested and started in the tick the count is 61";
  EXPECT_EQ(Var("fighting"), 1);
  const int32_t started = Now();
  // The drawn delay must lie in [5, 30), and the left wave starts exactly that many ticks after
  // the attack took the fight.
  const int32_t delay = Var("shortspawntimer");
  EXPECT_GE(delay, 5);
  EXPECT_LT(delay, 30);
  Tick();
  // The count restarts from 0 once an attack has started.
  EXPECT_EQ(Var("boredommounting"), 0);
  ASSERT_TRUE(RunUntilCalled(Wave(1550)));
  EXPECT_EQ(Now() - started, delay) << "the short spawn delay as it stood";
}

TEST_F(Zo15, AnOpenDialogueHoldsTheCount) {
  DefenceBegins();
  // The count runs for 20 ticks, pauses for 50 while a dialogue is open, and runs for 40 more,
  // reaching 60; the next tick makes 61 and starts the attack.
  Ticks(20);
  Var("dialogueison") = 1;
  Ticks(50);
  Var("dialogueison") = 0;
  Ticks(40);
  EXPECT_EQ(Var("zo15leftattack"), 0);
  Tick();
  EXPECT_EQ(Var("zo15leftattack"), 2);
}

// Each attack: its opening from the start block, by tick after the start delay.
class Zo15Openings : public WorldCases<Zo15World, int> {};

TEST_P(Zo15Openings, TheWaveTheRevealOfItsSideTheBarsOutThenTheTimedMessage) {
  const int k = GetParam();
  const Side& side = sides[k];
  // Player one is kept out so that boredom cannot request an attack; only the fired volume does.
  DefenceBegins(false);  // no boredom: the attacks before it come from their volumes
  // Earlier sides are marked cleared, and wavenumber and waveguard are set to k, as if their
  // messages had already been shown.
  for (int before = 0; before < k; ++before) Var(sides[before].variable) = 3;
  Var("wavenumber") = k;
  Var("waveguard") = k;
  // The volume is chosen from this list by k, in the same order as sides.
  world().FireVolume(zo15, std::vector<int32_t>{268, 269, 271, 275, 273}[k]);
  const int32_t started = PlayUntilStarted(k);
  ASSERT_NE(started, -1);
  const int32_t delay = Var("shortspawntimer");
  // At started + delay, the wave, reveal mode and this side's marker pair come together.
  TicksUntil(started + delay);
  EXPECT_EQ(Acts(), Joined({{Wave(side.wave), "SetRevealMode(1)"},
                            RevealCalls(zo15, side.revealPos, side.revealPos + 1, 24)}));
  const int32_t reveal = static_cast<int32_t>(side.revealTime);
  // The reveal ends exactly revealTime after the wave starts. For example, for k = 0 it ends at
  // started + delay + 45.
  TicksUntil(started + delay + reveal - 1);
  EXPECT_EQ(Count("SetRevealMode(0)"), 0);
  Tick();
  const Texts message = {Message(std::vector<int32_t>{100, 102, 103, 104, 111}[k])};
  // The bottom side shows its message in the same tick as the reveal ends; the other sides show it
  // one tick later, and only then does wavenumber become k + 1.
  if (k == 4) {  // the bottom opening ends with the bars
    EXPECT_EQ(Acts(), Joined({RevealEndCalls, {"SetRevealMode(0)"}, message}));
  } else {
    EXPECT_EQ(Acts(), Joined({RevealEndCalls, {"SetRevealMode(0)"}}));
    EXPECT_EQ(Var("wavenumber"), k);
    Tick();
    EXPECT_EQ(Acts(), message) << "1.0 later";
  }
  EXPECT_EQ(Var("wavenumber"), k + 1);
  Ticks(5);
  // The message is shown once, not repeated in the following ticks.
  EXPECT_EQ(Calls("ShowTimedMessage(").size(), 1u);
  world().ClearWave(side.wave);
  Tick();
  // Clearing the wave marks the side cleared and frees the fight.
  EXPECT_EQ(Var(side.variable), 3);
  EXPECT_EQ(Var("fighting"), 0);
}

// k runs from 0 to 4, one case for each side.
INSTANTIATE_TEST_SUITE_P(Zo15, Zo15Openings, testing::Range(0, 5));

TEST_F(Zo15, TwoVolumesOnOneTickRequestBothAndTheyAreFoughtInBlockOrder) {
  DefenceBegins(false);
  // Top 2 is fired first, yet top 1 takes the fight because its block runs first in the same tick.
  world().FireVolume(zo15, 270);  // top 2
  world().FireVolume(zo15, 269);  // top 1
  Tick();
  EXPECT_EQ(Var("zo15top1attack"), 2);
  EXPECT_EQ(Var("zo15top2attack"), 1);
  ASSERT_TRUE(RunUntilCalled(Wave(1551)));
  Ticks(100);
  EXPECT_EQ(Count(Wave(1552)), 0) << "one fight at a time";
  world().FireVolume(zo15, 268);
  Ticks(5);
  // A volume fired during a fight does not request an attack at that point.
  EXPECT_EQ(Var("zo15leftattack"), 0) << "no request while a fight runs";
  world().ClearWave(1551);
  Tick();
  // The waiting request starts in the same tick the running wave is cleared.
  EXPECT_EQ(Var("zo15top2attack"), 2) << "the request in waiting starts at once";
  EXPECT_EQ(Var("zo15leftattack"), 0) << "top 2 took the fight in the tick top 1 was cleared";
  ASSERT_TRUE(RunUntilCalled(Wave(1552)));
  world().ClearWave(1552);
  Tick();
  EXPECT_EQ(Var("zo15leftattack"), 0);
  Tick();
  // The left volume fired during the fights is requested only on the tick after the last fight is
  // cleared.
  EXPECT_EQ(Var("zo15leftattack"), 2)
      << "the volume fired during the fights requests it on the tick after the last is cleared";
  ASSERT_TRUE(RunUntilCalled(Wave(1550)));
  world().ClearWave(1550);
  Ticks(3);
  world().FireVolume(zo15, 269);
  Ticks(200);
  // Firing top 1's volume again after it has been cleared starts no second wave.
  EXPECT_EQ(Count(Wave(1551)), 1) << "a cleared attack's volume requests nothing";
}

TEST_F(Zo15, AWaveClearedBeforeItsOpeningEndsShowsItsMessageAtTheNextAttacksStart) {
  DefenceBegins(false);
  world().FireVolume(zo15, 268);
  world().FireVolume(zo15, 269);
  ASSERT_TRUE(RunUntilCalled(Wave(1550)));
  // The left wave is cleared while its opening is still running, so top 1's opening starts
  // alongside it.
  world().ClearWave(1550);
  Tick();
  EXPECT_EQ(Var("zo15top1attack"), 2) << "the next opening runs beside the first";
  ASSERT_TRUE(RunUntilCalled(Message(100)));
  // After message 100, wavenumber and waveguard are both 1, and top 1's message 102 follows; two
  // messages in all.
  EXPECT_EQ(Var("wavenumber"), 1);
  EXPECT_EQ(Var("waveguard"), 1);
  ASSERT_TRUE(RunUntilCalled(Message(102)));
  EXPECT_EQ(Calls("ShowTimedMessage(").size(), 2u);
}

TEST_F(Zo15, BoredomNamesTheFirstAttackNotYetClearedAndWaitsWhenAVolumeTookIt) {
  DefenceBegins();
  // With left already cleared, boredom would name top 1.
  Var("zo15leftattack") = 3;
  Ticks(60);
  // Top 1's volume takes the attack in the same tick the count reaches 61, so no boredom block
  // fires and bored stays 1.
  world().FireVolume(zo15, 269);  // top 1 taken by its volume in the tick the count is 61
  Tick();
  EXPECT_EQ(Var("zo15top1attack"), 2);
  EXPECT_EQ(Var("bored"), 1) << "no boredom block can fire";
  EXPECT_EQ(Var("zo15top2attack"), 0);
  ASSERT_TRUE(RunUntilCalled(Wave(1551)));
  world().ClearWave(1551);
  Tick();
  EXPECT_EQ(Var("zo15top2attack"), 0);
  Tick();
  // Once top 1 is cleared, boredom names top 2 on the next tick without counting again, and bored
  // is reset.
  EXPECT_EQ(Var("zo15top2attack"), 2) << "requested on the next tick, without a new count";
  EXPECT_EQ(Var("bored"), 0);
  EXPECT_LT(Var("boredommounting"), 61);
}

TEST_F(Zo15, AllFiveClearedOpenTheExitAndTheClosingDialogueEndsWithMessage120) {
  Var("showheli") = 1;  // the arrival is over
  TickWithMusicFlag();
  // All five sides are marked cleared and the ambush done, so the exit opens without any fight.
  for (const Side& side : sides) Var(side.variable) = 3;
  Var("ambushdone") = 1;
  // delay is -1 if openexit never reaches 1.
  const int32_t delay = PlayUntilHolds([&] { return Var("openexit") == 1; }) != -1
                            ? Var("shortspawntimer")
                            : -1;
  const int32_t opened = Now();
  EXPECT_TRUE(Contains(Acts(), Group(10)));
  EXPECT_EQ(Var("triggermusicend"), 1);
  TicksUntil(opened + delay);
  // The exit objects are switched at opened + delay.
  EXPECT_EQ(Acts(), (Texts{State(1568, 0), State(1569, 0), State(1570, 0), State(1571, 0)}));
  EXPECT_EQ(Var("zo15dialogue4"), 1);
  SetListening(true);
  ASSERT_TRUE(RunUntilCalled(Line("KETH_L03_STORY_014")));
  // KETH's line comes 30.0 after the exit objects are switched.
  EXPECT_EQ(Now(), opened + delay + 31) << "30.0 after the exit opened";
  ASSERT_TRUE(RunUntilCalled(Message(120)));
  // FirstMissing returns an empty string when none of the listed calls is missing from the log.
  EXPECT_EQ(FirstMissing(All(), {Line("KETH_L03_STORY_014"), "SetRevealMode(1)",
                                 "SetCameraPosition(placement(38,1596), 38, 0)",
                                 "SelectCamera(0, 0)",
                                 "ShowText(315080)", Line("HARDUN_L03_OBJ_005"), "ShowText(315090)",
                                 Line("DORVA_L03_STORY_012"), "ShowText(315100)",
                                 Line("KETH_L03_STORY_006"), "ShowText(0)", "SetRevealMode(0)",
                                 Message(120)}),
            "");
  EXPECT_EQ(Var("zo15dialogue4"), 4);
  // The closing dialogue leaves dialogueison at 1 until enddialogue's 40 ticks have run.
  EXPECT_EQ(Var("dialogueison"), 1);
  Ticks(40);
  EXPECT_EQ(Var("dialogueison"), 0);
  // Group 10 is hidden only once.
  EXPECT_EQ(Count(Group(10)), 1);
}

// The chain has four steps of three calls each. The main road runs 200 more ticks afterwards, so
// any repeated step would show up as extra calls.
const Texts musicChain = {
    "SetMusicChannel(1, \"MX_ZO15_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(1280, \"BG_ZO12_01\", 0)",
    // 120.0 later, channel 1 quiet
    "SetMusicChannel(0, \"BG_ZO12_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
    "QueueMusicTrack(1281, \"MX_ZO2_02\", 0)",
    // the ambush set up
    "SetMusicChannel(1, \"MX_ZO2_02\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(1280, \"BG_ZO12_01\", 0)",
    // the exit open
    "SetMusicChannel(0, \"BG_ZO12_01\", 0, 5)", "SetMusicChannel(1, \"\", 45, 0)",
    "QueueMusicTrack(1281, \"BG_ZO16_01\", 0)"};

// zo15's waits as its script gives them: event, block, line, and a timed wait's length (0 for
// a wait on a condition, a call or the drawn spawn delay).
const WaitTable zo15EventWaits = {
    {0, 0, 48, 0, "the entry camera's monitor ends in its tick"},
    // shield, power-ups, area cameras
    {1, 4, 114, 0}, {1, 5, 120, 0}, {1, 6, 122, 0}, {1, 7, 129, 0}, {1, 8, 133, 0},
    {1, 9, 137, 0}, {1, 10, 141, 0},
    // spawn delays
    {1, 11, 155, 30}, {1, 12, 166, 60},
    // the arrival
    {1, 13, 185, 1}, {1, 13, 186, 0}, {1, 13, 187, 1}, {1, 13, 190, 0}, {1, 13, 193, 0},
    {1, 13, 194, 1}, {1, 13, 195, 0}, {1, 13, 196, 1}, {1, 13, 197, 0}, {1, 13, 198, 1},
    {1, 13, 199, 0}, {1, 13, 200, 1}, {1, 13, 201, 0}, {1, 13, 202, 1}, {1, 13, 203, 0},
    {1, 13, 204, 1}, {1, 13, 205, 0}, {1, 13, 211, 0}, {1, 13, 213, 0}, {1, 13, 220, 0},
    {1, 13, 221, 0}, {1, 13, 223, 15}, {1, 13, 228, 0}, {1, 13, 229, 0}, {1, 13, 230, 0},
    {1, 13, 231, 0},
    // the beacon switched, removed; its sequence; the remarks; the closing dialogue
    {1, 14, 243, 0}, {1, 15, 251, 0}, {1, 16, 266, 0},
    {1, 17, 278, 0}, {1, 17, 283, 0}, {1, 17, 286, 0}, {1, 17, 287, 0}, {1, 17, 290, 0},
    {1, 17, 293, 1}, {1, 17, 296, 0}, {1, 17, 298, 10},
    {1, 18, 310, 30}, {1, 18, 312, 0}, {1, 18, 314, 0},
    {1, 19, 325, 30}, {1, 19, 328, 0}, {1, 19, 331, 0}, {1, 19, 333, 0}, {1, 19, 335, 0},
    {1, 19, 337, 0}, {1, 19, 339, 0}, {1, 19, 342, 0},
    // the five openings
    {1, 35, 558, 0}, {1, 35, 562, 0}, {1, 35, 563, 45}, {1, 35, 564, 0}, {1, 35, 566, 1},
    {1, 37, 592, 0}, {1, 37, 596, 0}, {1, 37, 597, 45}, {1, 37, 598, 0}, {1, 37, 602, 1},
    {1, 39, 628, 0}, {1, 39, 632, 0}, {1, 39, 633, 45}, {1, 39, 634, 0}, {1, 39, 636, 1},
    {1, 41, 663, 0}, {1, 41, 667, 0}, {1, 41, 668, 45}, {1, 41, 669, 0}, {1, 41, 671, 1},
    {1, 43, 698, 0}, {1, 43, 702, 0}, {1, 43, 703, 60}, {1, 43, 704, 0},
    // the exit
    {1, 50, 872, 0}, {1, 50, 873, 0}, {1, 50, 876, 0}, {1, 50, 877, 0}, {1, 50, 878, 0},
    {1, 50, 879, 0},
    // the music
    {2, 0, 897, 30}, {2, 0, 899, 120}, {2, 1, 913, 30}, {2, 2, 928, 30}, {2, 3, 942, 45}};

// The second entry lists the waits inside the startdialogue and enddialogue procedures.
// enddialogue's waits of 10 and 30 are where the +40 after each dialogue comes from.
const UnitWaits zo15Waits = {
    zo15EventWaits,
    {{"startdialogue", {{0, 0, 25, 0}}}, {"enddialogue", {{0, 0, 32, 10}, {0, 0, 34, 30}}}},
    // the intro, the beacon's shut-down and sequence, the two dialogues, the exit, the music
    {{1, 13}, {1, 16}, {1, 17}, {1, 18}, {1, 19}, {1, 50}, {2, 0}, {2, 1}, {2, 2}, {2, 3}},
};

TEST_F(Zo15, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // Objects 1572, 1573, 1575 and 1577 reach the unit late, so the statements that need them have
  // to wait.
  LateLevelData::Install(engine_, {.objects = {1572, 1573, 1575, 1577}});
  engine_.Unit(zo15).stateFlags = engine::UnitFlagMusic;
  ExpectRoad("zo15", zo15Waits, [&] {
    Tick();
    // The music flag is set only for the first tick.
    engine_.Unit(zo15).stateFlags = 0;
    TicksUntil(arrivalOver + 60);
    Use(beacon);
    ASSERT_TRUE(RunUntilCalled("ShowHint(8032, 1)"));
    Ticks(15);
    PressAdvance();
    ASSERT_TRUE(RunUntilCalled(Wave(1556)));
    // Stopping channel 1 gives the quiet channel that the chain's second step waits for.
    world().StopMusic(1);
    ASSERT_TRUE(RunUntilCalled("SetRevealMode(0)"));
    Ticks(12);
    world().ClearWave(1555);
    world().ClearWave(1556);
    // Each opening's message is awaited before its wave is cleared, so the attacks run one after
    // another in the order of sides.
    for (int k = 0; k < 5; ++k) {
      ASSERT_TRUE(RunUntilCalled(Message(std::vector<int32_t>{100, 102, 103, 104, 111}[k])));
      world().ClearWave(sides[k].wave);
    }
    ASSERT_TRUE(RunUntilCalled(Message(120)));
    Ticks(50);
  });
  Ticks(200);
  // After the extra 200 ticks, the music calls must be exactly the chain, with each step once.
  EXPECT_EQ(MusicCalls(engine_), musicChain);
}

// Each area volume gives the player standing in it that area's camera (states 1 to 4, the
// entry camera's area first), whatever camera state he had before.
TEST_F(Zo15, APlayerInAnAreaVolumeGetsItsCameraWhateverHisState) {
  Tick();
  for (const auto& [player, occupant, state] :
       {std::tuple{1, engine::OccupantPlayerOne, "g_camerastate1"},
        std::tuple{2, engine::OccupantPlayerTwo, "g_camerastate2"}}) {
    // Volumes 264 to 267 give area states 1 to 4. They are visited in the order 3, 1, 0, 2, so
    // each new area differs from the one before.
    for (const int k : {3, 1, 0, 2}) {
      const int32_t volume = 264 + k;
      SCOPED_TRACE("player " + std::to_string(player) + " in volume " + std::to_string(volume));
      world().SetOccupants(zo15, volume, occupant);
      Tick();
      EXPECT_TRUE(ContainsRun(Acts(), AreaCamera(player, k + 1))) << testing::PrintToString(Acts());
      EXPECT_EQ(Var(state), k + 1);
      // The occupant is cleared after each area, so every volume is entered fresh.
      world().SetOccupants(zo15, volume, 0);
    }
  }
}

TEST_F(Zo15, ThePowerUpsAndTheShieldGoToPlayerOne) {
  // Zeroing the positions brings the power-ups back from 5000 units away; the next tick grants
  // them and the shield to player one.
  for (int32_t n : {1572, 1575, 1577}) world().Object(n)->record.position = {};
  Tick();
  EXPECT_TRUE(Contains(Acts(), "GrantPowerup(player1, 4, \"0\", 0, 30)"));
  EXPECT_TRUE(Contains(Acts(), "GrantPowerup(player1, 5, \"0\", 0, 30)"));
  EXPECT_TRUE(Contains(Acts(), "GiveShield(player1, object(1573))"));
  EXPECT_EQ(Var("powerup1"), 1);
  EXPECT_EQ(Var("powerup2"), 1);
}

TEST_F(Zo15, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  // Both players' camera states are checked, each against its own variable.
  ExpectOnlyTheVersionMessage("zo15");
}

TEST(Zo15Module, VariableTableNamesTheUnitsVariablesInOrder) {
  // The names must follow the standard ones in this exact order, from 1408 on.
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo15", 1408,
      WithStandardVariables(
          {"dialogueison", "ani_money_register", "ani_money_low01_pickup",
           "ani_money_med01_pickup", "ani_money_high01_pickup", "powerup1", "powerup2",
           "makenewshorttimer", "showheli", "shortspawntimer", "makenewlongtimer",
           "longspawntimer", "vohandle", "fighting", "beaconhidestate", "shutdownbeacon",
           "sfxbeaconoff", "zo15dialogue2", "triggermusicambush", "ambushfight", "zo15dialogue3",
           "zo15dialogue4", "ambushdone", "zo15leftattack", "zo15top1attack", "zo15top2attack",
           "zo15rightattack", "zo15bottomattack", "boredommounting", "bored", "ambushstart",
           "wavenumber", "waveguard", "openexit", "triggermusicend", "music_guard01",
           "musicpass1", "music_guard02", "musicpass2", "music_guard03", "musicpass3",
           "music_guard04", "musicpass4", "sfx_guard01"}));
}

}  // namespace
