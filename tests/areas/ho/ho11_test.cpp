// ho11, the locker hall, loaded from ho_scripts.so and played in the stand-in engine: the entry
// (ho10 and ho12 hidden), QO's introduction, the locker's screen and its three talks, the three
// gated fights, the generator with its cash, barrage and talk, the final fight, ho12 shown at
// the end, and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
// Unit ids from engine::unit; ho11 is opened and the players are placed in it, while ho10 and ho12
// are only added as units so the entry's hide calls and the final show have units to act on.
constexpr int32_t ho11 = engine::unit::ho11;
constexpr int32_t ho10 = engine::unit::ho10;
constexpr int32_t ho12 = engine::unit::ho12;

// The locker and ho12Object are added as switch-by-message objects, which is why their
// MsgSwitchObject calls are expected; the generator is a plain object whose use state the tests
// raise through Use.
constexpr int32_t locker = 2230, generator = 2229, ho12Object = 2246;
// Ten mortar placements. Generator use spawns the first one, 2219, and the barrage test expects
// each of them removed exactly once by the end of the 900-tick barrage.
constexpr int32_t mortars[] = {2219, 2220, 2221, 2222, 2223, 2224, 2225, 2226, 2227, 2228};

// Each helper builds the exact text the engine records for a call, so spacing and commas must
// match character for character or every comparison fails.
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Message(int32_t id) { return "ShowTimedMessage(" + std::to_string(id) + ", 10)"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Switched(int32_t n, int on) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSwitchObject, " + std::to_string(on) +
         ")";
}
// Every placement of this hall is formatted with the same first number, so only the second number
// varies between spawns.
std::string Spawned(int32_t n) { return "SpawnPlacement(placement(53," + std::to_string(n) + "))"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(53," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
// Expected as one run, in this order, on entry. The arrival test also counts each of the three
// calls on its own to prove none repeats.
const Texts unitsHidden = {"SetUnitHidden(unit(52), 1)", "SetUnitHidden(unit(54), 1)",
                           "RemoveObject(object(2189), 1)"};
// The same unit hidden by unitsHidden[1] with 1 is shown here with 0; the main test expects it
// once, and only after wave 1115 is cleared.
const std::string ho12Shown = "SetUnitHidden(unit(54), 0)";
// The last call of the introduction, so HearIntroduction plays until it is seen.
const std::string walkerSent =
    "SendMessage(object(2192), MsgMoveOrder, {placement(53,2218), 0, 2, 5})";
// Only the prefix of a strike: the barrage test matches it with starts_with, then appends strength
// × 32 and ")" to check the whole call, so a drawn strength of 10 gives "ShakeCamera(15, 320)".
const std::string strike = "ShakeCamera(15, ";
// The two awards lead the generator's run of calls, and Joined splices them in front of the rest
// in the main test.
const Texts cash = {"AwardCash(0, 1, 20000)", "AwardCash(1, 1, 20000)"};
// A player's camera of the hall, from its position marker towards its target marker.
Texts HallCamera(int view, int32_t pos, int32_t target, int32_t param226) {
  // The target marker fills both of CameraCalls' target slots. param226 is the only argument the
  // tests vary: 1 for the entry camera on the first tick, 0 for the volume cameras.
  return CameraCalls(ho11, view, pos, target, target, 22, 100, param226, 60);
}

// The hall with its markers, placements, objects and terrain groups; ho10 and ho12 there. Both
// players stand in ho11 unless a test places them otherwise.
class Ho11World : public UnitPlay {
 protected:
  // A failed Open ends OpenWorld through ASSERT_NO_FATAL_FAILURE, so nothing is added to a world
  // whose script never loaded.
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho11", ho11));
    // Camera position and target markers and the two move targets: 2218 for the introduction's
    // walker and 2200 for 2198's order.
    for (int32_t marker : {2240, 2241, 2242, 2243, 2244, 2245, 2218, 2200})
      world().AddPlacement(ho11, marker);
    // Every placement the script spawns in these tests: the introduction's 2192, volume 384's 2198
    // and 2199, and the final fight's 2213 and 2214.
    for (int32_t placed : {2192, 2198, 2199, 2213, 2214}) world().AddPlacement(ho11, placed);
    for (int32_t mortar : mortars) world().AddPlacement(ho11, mortar);
    for (int32_t object : {locker, ho12Object})
      world().AddObject(object, engine::KindSwitchByMessage);
    // 2189 is placed in ho10 and also added as an object, because the entry removes it as part of
    // unitsHidden.
    world().AddPlacement(ho10, 2189);
    // 2234 to 2238 take the gates' MsgSetObjectState calls; the generator is removed on use.
    for (int32_t object : {2189, generator, 2234, 2235, 2236, 2237, 2238})
      world().AddObject(object);
    // Group 9 is hidden on entry and shown again on generator use, 10 is faded by the camera
    // volumes, and 31, 32 and 33 are hidden as gates 1, 2 and 3 open.
    for (int32_t group : {9, 10, 31, 32, 33}) world().AddTerrainGroup(ho11, group);
    world().AddUnit(ho10);
    world().AddUnit(ho12);
    // Both players start in ho11. Tests that need another arrival place them again themselves.
    Place(ho11, ho11);
  }
  // Raises the use state to 1 and signals the change. The locker test instead writes the attribute
  // directly every tick, to hold it up without a new signal.
  void Use(int32_t object) {
    world().Object(object)->attributes[engine::AttrUseState] = 1;
    world().Changed();
  }
  // The introduction heard to its end: the tick object 2192 is sent on, or -1.
  int32_t HearIntroduction() { return PlayUntil(walkerSent, 400); }
  // Gates 1 and 2 fought open: waves 1111, 1113 and 1114 and the two characters of volume 384.
  void FightToTheGenerator() {
    // Follows the same order as the main test, so the road reaches the generator with waves 1111
    // and 1114 cleared and 1113 left running.
    world().FireVolume(ho11, 383);
    world().FireVolume(ho11, 384);
    // Lets volume 384's two characters spawn before the move order is awaited; PlayUntil then
    // allows 20 more ticks.
    Ticks(3);
    // the first of the two sent to his mark before he falls
    ASSERT_GT(
        PlayUntil("SendMessage(object(2198), MsgMoveOrder, {placement(53,2200), 0, 2, 5})", 20), 0);
    // Gate 1 needs wave 1111 cleared and both characters dead; the main test shows it stays shut
    // while 2199 stands.
    world().ClearWave(1111);
    world().KillObject(2198);
    world().KillObject(2199);
    world().FireVolume(ho11, 385);
    world().FireVolume(ho11, 386);
    Ticks(2);
    // Gate 2 opens on wave 1114 alone, so 1113 is never cleared here.
    world().ClearWave(1114);
    Tick();
  }
  // The hint of the generator's talk shown and skipped: false when it does not come.
  bool SkipHint() {
    // Waits up to 100 ticks for the hint. It then presses skip up to 100 times and stops at the
    // first press after which EndScriptedScene() is among the calls; it returns false if the hint
    // or the scene's end never comes.
    if (PlayUntil("ShowHint(8041, 1)", 100) < 0) return false;
    for (int i = 0; i < 100; ++i) {
      Press(engine::ButtonSkip);
      if (Contains(Did(), "EndScriptedScene()")) return true;
    }
    return false;
  }
};
using Ho11 = WorldTest<Ho11World>;
// Parameterised form of the same fixture: each Case struct carries a name that CaseName uses for
// the test's suffix.
template <class Case>
using Ho11Cases = WorldCases<Ho11World, Case>;

TEST_F(Ho11, TheHallIsFoughtThroughItsThreeGatesAndHo12IsShownAtTheEnd) {
  // One tick is enough for the whole entry: both players' cameras, the hidden units, ho12Object
  // switched on, group 9 hidden, the dealer and locker, and both pickups.
  Tick();
  for (int view : {1, 2})
    EXPECT_TRUE(ContainsRun(Did(), HallCamera(view, 2240, 2241, 1))) << "entry camera " << view;
  EXPECT_TRUE(ContainsRun(Did(), unitsHidden));
  EXPECT_TRUE(Contains(Did(), Switched(ho12Object, 1)));
  EXPECT_TRUE(Contains(Did(), Group(9, 1)));
  EXPECT_TRUE(ContainsRun(Did(), {"SetDealerAvailable(1)", Switched(locker, 1)}));
  EXPECT_TRUE(ContainsRun(Did(), {"RegisterPickup(9)", "RegisterPickup(10)"}));
  // 1 on entry; the final fight raises it to 2 when ho12 is shown.
  EXPECT_EQ(Var("ho12_hidden"), 1);
  // QO's introduction, then object 2192 brought in and sent to placement 2218
  const int32_t sent = HearIntroduction();
  ASSERT_GT(sent, 0);
  EXPECT_TRUE(ContainsRun(Did(), {"EndScriptedScene()", Spawned(2192), walkerSent}));
  // The three introduction voice lines; the generator test later counts "_L04_" to find these
  // three plus five more.
  EXPECT_EQ(Calls("StartVoiceLine", "_L04_OBJ_0").size(), 3u);
  // the first section: wave 1111 and the two characters of volume 384
  world().FireVolume(ho11, 383);
  Tick();
  // Did() is compared whole, so any extra call on this tick fails the test, not just a missing
  // one.
  EXPECT_EQ(Did(), (Texts{Message(100), Wave(1111)}));
  world().FireVolume(ho11, 384);
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawned(2198), Spawned(2199)}));
  Tick();
  // 2198 is ordered to 2200 one tick after the two spawns, not on the same tick.
  EXPECT_EQ(Did(), Texts{"SendMessage(object(2198), MsgMoveOrder, {placement(53,2200), 0, 2, 5})"});
  world().ClearWave(1111);
  world().KillObject(2198);
  Ticks(3);
  // Three ticks with 2198 dead but 2199 alive prove gate 1 waits for both characters, not for the
  // wave alone.
  EXPECT_EQ(Var("gate1open"), 0) << "2199 still stands";
  world().KillObject(2199);
  Tick();
  // Gate 1's tick is kept because 2235 and 2236 return to state 1 exactly 600 ticks after it.
  const int32_t gate1 = Now();
  EXPECT_EQ(Did(), (Texts{Group(31, 1), Message(120), State(2235, 0), State(2236, 0)}));
  // the second section: waves 1113 and 1114; gate 2 on 1114 alone
  world().FireVolume(ho11, 385);
  Tick();
  EXPECT_EQ(Did(), (Texts{Message(102), Wave(1113)}));
  world().FireVolume(ho11, 386);
  Tick();
  EXPECT_EQ(Did(), (Texts{Message(103), Wave(1114)}));
  world().ClearWave(1114);
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(32, 1), Message(120), State(2237, 0)}));
  // After gate 2, ho12 must still be hidden; it is shown only after wave 1115.
  EXPECT_EQ(Count(ho12Shown), 0) << "the final fight is still to come";
  // The 700-tick limit covers the 600-tick wait. If gate 1 opened on tick 50, both states return
  // on tick 650.
  EXPECT_EQ(PlayUntil(State(2236, 1), 700), gate1 + 600);
  EXPECT_TRUE(ContainsRun(Did(), {State(2235, 1), State(2236, 1)}));
  // the generator: cash, its group shown, the generator removed, the barrage's first strike
  Use(generator);
  Tick();
  const int32_t used = Now();
  // One unbroken run: cash to both, group 9 shown, the generator removed, 2234 to state 0 and the
  // first mortar spawned.
  EXPECT_TRUE(ContainsRun(Did(), Joined({cash, {Group(9, 0), "RemoveObject(object(2229), 1)",
                                                State(2234, 0), Spawned(2219)}})));
  EXPECT_TRUE(Contains(Did(), "ShakeCamera(15, 960)")) << "the first strike comes at once";
  // mortarson is raised on use and dropped back to 0 when the 900-tick barrage ends.
  EXPECT_EQ(Var("mortarson"), 1);
  // 42.0 later the hint, then the talk and, 30.0 after it, the final fight
  ASSERT_TRUE(SkipHint());
  // The 42-tick wait starts the tick after the use, so a use on tick 100 shows the hint on tick
  // 143.
  EXPECT_EQ(FirstTickOf("ShowHint(8041, 1)"), used + 1 + 42);
  // Plays up to 600 ticks until the talk sets prepfinalcombat; that tick anchors the final fight's
  // timing.
  const int32_t talkOver = PlayUntilHolds([&] { return Var("prepfinalcombat") == 1; }, 600);
  ASSERT_GT(talkOver, 0);
  EXPECT_EQ(Calls("StartVoiceLine", "_L04_").size(), 3u + 5u);
  // The 30-tick wait after the talk plus one tick: a talk ending on tick 500 starts wave 1115 on
  // tick 531.
  EXPECT_EQ(PlayUntil(Wave(1115), 40), talkOver + 31);
  EXPECT_TRUE(ContainsRun(Did(), {Message(111), Spawned(2214), Spawned(2213), Wave(1115)}));
  world().ClearWave(1115);
  Tick();
  // Clearing 1115 shows ho12 and switches ho12Object off at once, before gate 3, which still waits
  // for 2213 and 2214 to die.
  EXPECT_EQ(Did(), (Texts{ho12Shown, Switched(ho12Object, 0)}))
      << "waves 1114 and 1115 cleared; gate 3 waits for its two";
  EXPECT_EQ(Var("ho12_hidden"), 2);
  world().KillObject(2214);
  world().KillObject(2213);
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(33, 1), Message(120), State(2238, 0)}));
  // A hundred more ticks prove nothing repeats: ho12 shown once, each wave started once, and no
  // unit change forced on the players.
  Ticks(100);
  EXPECT_EQ(Count(ho12Shown), 1);
  for (int32_t wave : {1111, 1113, 1114, 1115}) EXPECT_EQ(Count(Wave(wave)), 1) << wave;
  EXPECT_EQ(Count("GoToUnit"), 0) << "the players walk on into ho12";
}

// Who stands in the hall on the first ticks, in a single or a co-op session.
struct Arrival {
  const char* name;
  // Written to world().coop; 0 is a single session, 1 co-op.
  int32_t coop;
  // Player one is always in ho11; only player two's unit varies by case.
  int32_t partnerIn;  // the unit player two stands in
  // Whether the first hide call appears within three ticks while player two is in partnerIn.
  bool hiddenAtOnce;
};
using Ho11Arrival = Ho11Cases<Arrival>;

TEST_P(Ho11Arrival, Ho10AndHo12AreHiddenOnceThePlayersTheSessionNeedsAreIn) {
  const Arrival& a = GetParam();
  world().coop = a.coop;
  // Player one in ho11 and player two in the case's unit before the first tick.
  Place(ho11, a.partnerIn);
  Ticks(3);
  EXPECT_EQ(Count(unitsHidden[0]), a.hiddenAtOnce ? 1 : 0);
  // The introduction and the locker start with one player in, whatever the session's hiding waits
  // for.
  EXPECT_EQ(Var("introstuff"), 1) << "the locker and the introduction need one player";
  EXPECT_EQ(Var("ho11dialog1"), 1);
  // With both players in, each hide call appears exactly once in every case: late in the
  // co-op-outside case, and not repeated in the others.
  Place(ho11, ho11);
  Ticks(3);
  EXPECT_EQ(Count(unitsHidden[0]), 1);
  EXPECT_EQ(Count(unitsHidden[1]), 1);
  EXPECT_EQ(Count(unitsHidden[2]), 1);
}

// A single session hides at once even with player two placed in ho10, while co-op waits for both
// players.
INSTANTIATE_TEST_SUITE_P(Ho11, Ho11Arrival,
                         testing::Values(Arrival{"SingleSession", 0, ho10, true},
                                         Arrival{"CoopPartnerOutside", 1, ho10, false},
                                         Arrival{"CoopBothIn", 1, ho11, true}),
                         CaseName);

TEST_F(Ho11, BothPlayersComingInOnTheSameTickHearTheIntroductionOnce) {
  // The fixture puts both players in ho11 before the first tick, so this is the same-tick arrival.
  ASSERT_GT(HearIntroduction(), 0);
  Ticks(50);
  // Fifty extra ticks give a second introduction time to start if arrival triggered it twice.
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\ho\\QO_L04_OBJ_004\", 1053)"), 1);
  EXPECT_EQ(Count(Spawned(2192)), 1);
  Texts said;
  // Scans every call so far, keeping only subtitles of the 411 range and voice lines, so their
  // interleaving can be checked.
  for (const std::string& call : All())
    if (call.starts_with("ShowText(411") || call.starts_with("StartVoiceLine")) said.push_back(call);
  EXPECT_EQ(said, (Texts{"ShowText(411010)",
                         "StartVoiceLine(\"vo\\dialog\\ho\\QO_L04_OBJ_004\", 1053)",
                         "ShowText(411020)",
                         "StartVoiceLine(\"vo\\dialog\\ho\\KETH_L04_OBJ_027\", 1053)",
                         "ShowText(411030)",
                         "StartVoiceLine(\"vo\\dialog\\ho\\QO_L04_OBJ_038\", 1053)"}))
      << "each line's subtitle shown before it";
}

// The moral choices of chapters 2 and 3 and the locker talk volume 387 plays by them.
struct LockerTalk {
  const char* name;
  // Written to moralityFlags[1] and [2] in that order.
  int32_t flag1, flag2;
  // Voice line names in play order, wrapped into full StartVoiceLine calls by the test; empty when
  // no talk plays.
  std::vector<const char*> lines;
  bool notified;      // NotifyLockerTalk
  bool lockerOff;     // the locker switched off 30.0 after the talk
  bool clearsFlag;    // lockerinteract set to 0
  std::vector<int32_t> texts;  // the subtitles, in order
};
using Ho11LockerTalk = Ho11Cases<LockerTalk>;

TEST_P(Ho11LockerTalk, TheLockerVolumePlaysTheTalkTheMoralChoicesPick) {
  const LockerTalk& c = GetParam();
  world().moralityFlags[1] = c.flag1;
  world().moralityFlags[2] = c.flag2;
  ASSERT_GT(HearIntroduction(), 0);
  // A value the script never sets, so the test can tell whether the talk clears the flag to 0 or
  // leaves it untouched.
  Var("lockerinteract") = 7;
  // Marks the call log so DidSince shows only what the volume set off, not the introduction's
  // lines.
  const std::size_t mark = engine_.Mark();
  world().FireVolume(ho11, 387);
  // Ticks one at a time with each line heard, so the talk's line waits end and all 200 ticks run
  // through.
  for (int i = 0; i < 200; ++i) TicksHearingLines(1);
  Texts heard;
  for (const std::string& call : DidSince(mark)) {
    if (call.starts_with("StartVoiceLine")) heard.push_back(call);
  }
  Texts expected;
  for (const char* line : c.lines)
    expected.push_back("StartVoiceLine(\"vo\\dialog\\ho\\" + std::string(line) + "\", 1053)");
  EXPECT_EQ(heard, expected);
  Texts subtitles, shown;
  for (int32_t text : c.texts) subtitles.push_back("ShowText(" + std::to_string(text) + ")");
  for (const std::string& call : DidSince(mark)) {
    if (call.starts_with("ShowText(411")) shown.push_back(call);
  }
  EXPECT_EQ(shown, subtitles) << "each line's subtitle";
  EXPECT_EQ(Count("NotifyLockerTalk()"), c.notified ? 1 : 0);
  EXPECT_EQ(Count(Switched(locker, 0)), c.lockerOff ? 1 : 0);
  EXPECT_EQ(Var("lockerinteract"), c.clearsFlag ? 0 : 7);
  // Both flags are raised by every talk that plays and stay 0 when the flag picks none.
  EXPECT_EQ(Var("lockerinteracting"), c.lines.empty() ? 0 : 1);
  EXPECT_EQ(Var("triggermusicend"), c.lines.empty() ? 0 : 1);
  // The talk must leave no scripted sequence mode running.
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
}

// EvilTwice plays the same lines as GoodTwice; a flag of 2 matches no talk, so nothing is said or
// changed.
INSTANTIATE_TEST_SUITE_P(
    Ho11, Ho11LockerTalk,
    testing::Values(
        LockerTalk{"GoodThenEvil", 1, 0,
                   {"QO_L04_MORAL_001", "DORVA_L04_MORAL_006", "QO_L04_MORAL_002"}, true, true,
                   true, {411090, 411100, 411110}},
        LockerTalk{"EvilThenGood", 0, 1,
                   {"KETH_L04_MORAL_002", "QO_L04_MORAL_005", "DORVA_L04_MORAL_007",
                    "QO_L04_MORAL_007"},
                   false, false, true, {411120, 411130, 411140, 411150}},
        LockerTalk{"GoodTwice", 1, 1,
                   {"QO_L04_MORAL_003", "KETH_L04_MORAL_001", "QO_L04_MORAL_004"}, false, true,
                   false, {411160, 411170, 411180}},
        LockerTalk{"EvilTwice", 0, 0,
                   {"QO_L04_MORAL_003", "KETH_L04_MORAL_001", "QO_L04_MORAL_004"}, false, true,
                   false, {411160, 411170, 411180}},
        LockerTalk{"UnknownFlag", 2, 0, {}, false, false, false, {}}),
    CaseName);

TEST_F(Ho11, TheLockerOpensItsScreenOnEveryUseButNotDuringAVisit) {
  Tick();
  Use(locker);
  Tick();
  const int32_t first = Now();
  // A use opens a scripted scene with a fade on the same tick.
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", "FadeScreenLayer(11, 0, 30)"}));
  // Waits of 5 and then 15 ticks: a use on tick 10 opens the screen on tick 30.
  EXPECT_EQ(PlayUntil("OpenScreen(\"locker\")", 40), first + 5 + 15);
  // Five more ticks after the screen, the locker is set to state 2.
  EXPECT_EQ(PlayUntil(State(locker, 2), 40), first + 25);
  EXPECT_EQ(Var("spokentolocker"), 0);
  Ticks(10);
  // The use state was left at 1, yet no second screen opens, because state 2 ended that use.
  EXPECT_EQ(Count("OpenScreen(\"locker\")"), 1) << "the locker's new state ended the use";
  // used again, and the use state held up all through the visit: one visit
  const int begun = Count("BeginScriptedScene()");
  // The use state is forced to 1 on every tick for 25 ticks, longer than one visit, yet only one
  // more scene begins.
  for (int i = 0; i < 25; ++i) {
    world().Object(locker)->attributes[engine::AttrUseState] = 1;
    Tick();
  }
  EXPECT_EQ(Count("BeginScriptedScene()"), begun + 1);
  EXPECT_EQ(Count("OpenScreen(\"locker\")"), 2);
  EXPECT_EQ(Count(State(locker, 2)), 2);
}

TEST_F(Ho11, TheBarrageStrikesAfterEachDrawnDelayForItsTimeThenTheMortarsGo) {
  Use(generator);
  Tick();
  const int32_t used = Now();
  // The barrage's sound is created once on use; each later strike creates one more.
  EXPECT_EQ(Calls("CreateSound", "1771").size(), 1u);
  EXPECT_EQ(Count("ShakeCamera(15, 960)"), 1);
  int strikes = 1;
  int32_t last = used;
  while (true) {
    // Drawn delay and strength for the coming strike, read under the script's own variable names.
    const int32_t delay = Var("randomdelay");
    const int32_t strength = Var("randomstregnth");
    // Delay is checked to lie in [30, 240) and strength in [1, 80).
    ASSERT_GE(delay, 30);
    ASSERT_LT(delay, 240);
    ASSERT_GE(strength, 1);
    ASSERT_LT(strength, 80);
    int32_t next = -1;
    // Steps at most 300 ticks, checking only the calls of each single tick, and stops on the first
    // strike.
    for (int i = 0; i < 300 && next < 0; ++i) {
      const std::size_t mark = engine_.Mark();
      Tick();
      for (const std::string& call : DidNowSince(mark))
        if (call.starts_with(strike)) next = Now();
    }
    ASSERT_GT(next, 0);
    // The barrage lasts 900 ticks from the use, so no strike may come after used + 900.
    if (next > used + 900) {
      ADD_FAILURE() << "a strike after the barrage";
      break;
    }
    // A strike on tick 200 with a drawn delay of 45 means the next lands on tick 246.
    EXPECT_EQ(next, last + 1 + delay) << "the sound made on the tick after, then the delay";
    EXPECT_TRUE(ContainsRun(Did(), {"PlaySound(" + std::to_string(Var("sfxboom")) + ", 0)",
                                    strike + std::to_string(strength * 32) + ")"}))
        << "the boom, then the shake: " << testing::PrintToString(Did());
    ++strikes;
    last = next;
    // Stops once a delay up to 240 could carry the next strike past the barrage's end, so only
    // strikes sure to fall inside it are checked.
    if (last + 1 + 240 > used + 900) break;
  }
  EXPECT_EQ(static_cast<int>(Calls("CreateSound", "1771").size()), strikes)
      << "a new sound for every strike";
  // At used + 900 the barrage ends: mortarson drops to 0 and all ten mortars are removed.
  TicksUntil(used + 900);
  EXPECT_EQ(Var("mortarson"), 0);
  for (int32_t mortar : mortars)
    EXPECT_EQ(Count("RemoveObject(object(" + std::to_string(mortar) + "), 1)"), 1) << mortar;
  Ticks(300);
  // Allows one strike whose delay was already counting down at the end, and no more.
  EXPECT_LE(Calls("ShakeCamera").size(), static_cast<std::size_t>(strikes + 1))
      << "at most a strike already counting down";
}

TEST_F(Ho11, TheGatesStayShutWhileTheirCharactersWereNeverBroughtIn) {
  // Wave 1111 is cleared without volume 384 ever firing, so 2198 and 2199 never exist.
  world().FireVolume(ho11, 383);
  Ticks(2);
  world().ClearWave(1111);
  Ticks(20);
  EXPECT_EQ(Var("gate1open"), 0) << "volume 384 never fired";
  // Sets the variables the final fight would have set, without spawning 2213 and 2214.
  Var("generatoractivated") = 1;
  Var("prepfinalcombat") = 1;
  Var("combat05") = 1;  // the final fight's characters never brought in
  Var("ho11dialog2") = 1;
  // The wave is started and cleared by the world directly, not by the script.
  world().StartWave(1115);
  world().ClearWave(1115);
  Ticks(20);
  EXPECT_EQ(Var("gate3open"), 0);
  EXPECT_EQ(Count(ho12Shown), 0) << "wave 1114 not cleared";
}

// TickWithMusicFlag ticks with the unit's music flag raised, which starts the chain.
TEST_F(Ho11, MusicChainStepsOnceEachAndHo12sBackgroundIsQueuedAfterTheGenerator) {
  TickWithMusicFlag();
  const int32_t arrived = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(0, \"BG_HO11_01\", 0, 15)",
                                  "SetMusicChannel(1, \"\", 15, 0)"}));
  // The first step's 30-tick wait: arriving on tick 1 queues the track on tick 31.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"MX_HO11_01\", 0)", 40), arrived + 30);
  // a locker talk before the fight holds the third step until the second has passed
  Var("triggermusicend") = 1;
  Ticks(5);
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_HO11_01\", 0, 45)"), 0);
  world().FireVolume(ho11, 383);
  Tick();
  const int32_t fight = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(1, \"MX_HO11_01\", 0, 5)",
                                  "SetMusicChannel(0, \"\", 15, 0)"}));
  // The second step's track is queued 30 ticks after the fight starts.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(3840, \"BG_HO11_01\", 0)", 40), fight + 30);
  // The third step, held by triggermusicend, runs on the same tick the second step's pass opens.
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"BG_HO11_01\", 0, 45)"), fight + 30)
      << "on the tick the second step's pass opens";
  // A further 60-tick wait after the third step.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7681, \"BG_HO11_02\", 0)", 80), fight + 30 + 60);
  Use(generator);
  Tick();
  const int32_t used = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(1, \"BG_HO11_02\", 0, 30)",
                                  "SetMusicChannel(0, \"\", 75, 0)"}));
  // Waits of 75, 75 and 40 ticks after the use give used + 75, used + 150 and used + 190.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(3840, \"BG_HO11_02\", 0)", 100), used + 75);
  EXPECT_EQ(PlayUntil("SetMusicChannel(0, \"BG_HO11_02\", 0, 30)", 100), used + 150);
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7681, \"BG_HO12_01\", 0)", 100), used + 190);
  for (int i = 0; i < 300; ++i) TickWithMusicFlag();
  // Five steps of two channel calls and one queued track each, 15 calls in all, unchanged after
  // 300 more flagged ticks.
  EXPECT_EQ(MusicCalls(engine_).size(), 2u + 1u + 2u + 1u + 2u + 1u + 2u + 1u + 2u + 1u)
      << "no step runs twice";
}

TEST_F(Ho11, TheGeneratorsSoundIsMade120AfterTheMusicFlagAndPlayedWhenItIsUsed) {
  TickWithMusicFlag();
  const int32_t arrived = Now();
  // The sound is created 120 ticks after the flag, once, and its handle is kept in sfxgenny.
  EXPECT_EQ(PlayUntil("CreateSound(1772, 1053)", 200), arrived + 120);
  const int32_t sound = Var("sfxgenny");
  Ticks(200);
  EXPECT_EQ(Count("CreateSound(1772, 1053)"), 1);
  Use(generator);
  Tick();
  // The generator's use plays the handle created earlier rather than a new one.
  EXPECT_TRUE(Contains(Did(), "PlaySound(" + std::to_string(sound) + ", 0)"));
}

TEST_F(Ho11, VolumesFadeTerrainGroup10AndSetTheCameraOnEveryTickAPlayerStandsIn) {
  Tick();
  // Player one stands in volume 379; two ticks let both the fade and the camera block run.
  world().SetOccupants(ho11, 379, engine::OccupantPlayerOne);
  Ticks(2);
  // Each fade is bracketed by selecting that player's view and then view 0.
  EXPECT_TRUE(ContainsRun(Did(), {"SelectPlayerView(1)", "FadeTerrainGroup(group(53,10), 180, 15)",
                                  "SelectPlayerView(0)"}));
  EXPECT_EQ(Var("g_camerastate1"), 2);
  EXPECT_TRUE(ContainsRun(Did(), HallCamera(1, 2242, 2243, 0))) << testing::PrintToString(Did());
  // Emptying 379 and filling 380 with player two switches both the fade direction and the camera.
  world().SetOccupants(ho11, 379, 0);
  world().SetOccupants(ho11, 380, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SelectPlayerView(2)", "FadeTerrainGroup(group(53,10), 0, 15)",
                                  "SelectPlayerView(0)"}));
  EXPECT_EQ(Var("g_camerastate2"), 1);
  EXPECT_TRUE(ContainsRun(Did(), HallCamera(2, 2240, 2241, 0))) << testing::PrintToString(Did());
}

// ho11's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait (the strike's drawn delay as a wait on a condition: its lengths are
// checked by the barrage's own test).
const WaitTable ho11EventWaits = {
    // the entry camera, the entry and the introduction
    {0, 0, 21, 0},
    {0, 1, 34, 0},
    {0, 1, 66, 0},
    {0, 2, 87, 0},
    {0, 2, 90, 0},
    {0, 2, 92, 0},
    {0, 2, 94, 0},
    {0, 2, 96, 0},
    {0, 2, 99, 5},
    {0, 2, 103, 0},
    // the players in; the way on
    {1, 0, 131, 0},
    {1, 0, 132, 0},
    {1, 0, 135, 0},
    {1, 0, 139, 0},
    {1, 1, 165, 0},
    {1, 1, 168, 0},
    // the characters of volume 384 and the three gates
    {1, 6, 229, 1},
    {1, 6, 230, 0},
    {1, 7, 242, 0},
    {1, 7, 245, 0},
    {1, 7, 246, 0},
    {1, 7, 247, 600},
    {1, 7, 248, 0},
    {1, 7, 249, 0},
    {1, 10, 280, 0},
    {1, 10, 283, 0},
    {1, 10, 284, 600},
    {1, 10, 285, 0},
    {1, 11, 295, 30},
    {1, 12, 311, 0},
    {1, 12, 314, 0},
    {1, 12, 315, 600},
    {1, 12, 316, 0},
    // the generator's talk
    {1, 13, 333, 42},
    {1, 13, 334, 0},
    {1, 13, 336, 0},
    {1, 13, 339, 48},
    {1, 13, 341, 0},
    {1, 13, 343, 0},
    {1, 13, 345, 0},
    {1, 13, 347, 0},
    {1, 13, 349, 0},
    {1, 13, 350, 0},
    {1, 13, 353, 5},
    // the fades and cameras, every tick
    {1, 14, 363, 0},
    {1, 15, 364, 0},
    {1, 16, 366, 0},
    {1, 17, 367, 0},
    {1, 18, 368, 0},
    // the three locker talks
    {1, 19, 387, 0},
    {1, 19, 390, 0},
    {1, 19, 392, 0},
    {1, 19, 394, 0},
    {1, 19, 395, 0},
    {1, 19, 402, 5},
    {1, 19, 405, 30},
    {1, 19, 407, 0},
    {1, 20, 424, 0},
    {1, 20, 427, 0},
    {1, 20, 429, 0},
    {1, 20, 431, 0},
    {1, 20, 433, 0},
    {1, 20, 434, 0},
    {1, 20, 437, 5},
    {1, 20, 440, 30},
    {1, 21, 468, 0},
    {1, 21, 471, 0},
    {1, 21, 473, 0},
    {1, 21, 475, 0},
    {1, 21, 476, 0},
    {1, 21, 479, 5},
    {1, 21, 482, 30},
    {1, 21, 484, 0},
    // the locker's screen
    {1, 22, 509, 5},
    {1, 22, 512, 15},
    {1, 22, 514, 5},
    {1, 22, 516, 0},
    // the generator and the barrage
    {1, 23, 545, 0},
    {1, 23, 547, 0},
    {1, 23, 550, 0},
    {1, 23, 551, 600},
    {1, 23, 552, 0},
    {1, 24, 584, 900},
    {1, 25, 597, 0},
    {1, 25, 599, 0},
    {1, 25, 600, 0},
    {1, 25, 601, 0},
    {1, 25, 602, 0},
    {1, 25, 603, 0},
    {1, 25, 604, 0},
    {1, 25, 605, 0},
    {1, 25, 606, 0},
    {1, 25, 607, 0},
    {1, 25, 608, 0},
    {1, 26, 628, 0},
    {1, 26, 629, 0},
    {1, 26, 630, 0},
    {1, 26, 631, 0},
    {1, 26, 632, 0},
    {1, 26, 633, 0},
    {1, 26, 634, 0},
    {1, 26, 635, 0},
    {1, 26, 636, 0},
    {1, 26, 637, 0},
    // the music and the generator's sound
    {2, 0, 655, 30},
    {2, 1, 669, 30},
    {2, 2, 683, 60},
    {2, 3, 696, 75},
    {2, 3, 698, 75},
    {2, 3, 701, 40},
    {3, 0, 717, 120}};

// Pairs of event and block: 18 of the table's blocks. The other two locker talks' blocks, 20 and
// 21, are absent here and are checked by Ho11OtherTalk.
const UnitWaits ho11Waits = {
    ho11EventWaits,
    {},
    {{0, 1},
     {0, 2},
     {1, 0},
     {1, 1},
     {1, 6},
     {1, 7},
     {1, 10},
     {1, 11},
     {1, 12},
     {1, 13},
     {1, 19},
     {1, 23},
     {1, 24},
     {2, 0},
     {2, 1},
     {2, 2},
     {2, 3},
     {3, 0}},
};

// The main road with the music flag up and the level data late: the entry, the introduction,
// the locker, its talk (flags 1 and 0), the three gates, the generator and its barrage, the final
// fight and ho12 shown.
TEST_F(Ho11, MainRoadWaitsWhereTheScriptDoes) {
  // The music flag is raised on the unit itself, so the music events run on the road.
  engine_.Unit(ho11).stateFlags = engine::UnitFlagMusic;
  // Flags 1 and 0 pick the talk that switches the locker off, which the road waits for below.
  world().moralityFlags[1] = 1;
  world().moralityFlags[2] = 0;
  LateLevelData::Install(engine_, {.groups = {10}});
  ExpectRoad("ho11", ho11Waits, [&] {
    ASSERT_GT(HearIntroduction(), 0);
    // The locker's use ends in state 2, and its use state is dropped to 0 before the talk's volume
    // fires.
    Use(locker);
    ASSERT_GT(PlayUntil(State(locker, 2), 60), 0);
    world().Object(locker)->attributes[engine::AttrUseState] = 0;
    world().FireVolume(ho11, 387);
    ASSERT_GT(PlayUntil(Switched(locker, 0), 400), 0);
    FightToTheGenerator();
    // Each camera volume holds player one for two ticks, so the every-tick fade and camera blocks
    // run.
    for (int32_t volume : {379, 380, 381}) {
      world().SetOccupants(ho11, volume, engine::OccupantPlayerOne);
      Ticks(2);
      world().SetOccupants(ho11, volume, 0);
    }
    // 700 ticks cover the 600-tick hold of gate 2's object.
    ASSERT_GT(PlayUntil(State(2237, 1), 700), 0);
    Use(generator);
    ASSERT_TRUE(SkipHint());
    ASSERT_GT(PlayUntil(Wave(1115), 600), 0);
    world().ClearWave(1115);
    world().KillObject(2214);
    world().KillObject(2213);
    ASSERT_GT(PlayUntil(State(2238, 1), 700), 0);
    // Running until the last mortar is removed passes the 900-tick barrage, and the queued track
    // passes the music chain's last wait.
    ASSERT_TRUE(RunUntilCalled("RemoveObject(object(2228), 1)"));
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(7681, \"BG_HO12_01\", 0)"));
    Ticks(5);
  });
}

// The locker's talks the main road does not play (evil then good, good twice) wait at the lines
// the script gives, each line held until it is heard.
struct OtherTalk {
  const char* name;
  int32_t flag1, flag2;
};
using Ho11OtherTalk = Ho11Cases<OtherTalk>;
TEST_P(Ho11OtherTalk, TheTalkWaitsWhereTheScriptDoes) {
  const OtherTalk& c = GetParam();
  world().moralityFlags[1] = c.flag1;
  world().moralityFlags[2] = c.flag2;
  // The introduction is heard first, so the waits checked belong only to the talk.
  ASSERT_GT(HearIntroduction(), 0);
  ExpectWaitsOnRoad(engine_, "ho11", ho11EventWaits, [&] {
    world().FireVolume(ho11, 387);
    for (int i = 0; i < 200; ++i) TicksHearingLines(1);
  });
  EXPECT_EQ(Var("lockerinteracting"), 1) << "the talk was played";
}
// The two talks the main road does not play; the unknown-flag case has no waits to check.
INSTANTIATE_TEST_SUITE_P(Ho11, Ho11OtherTalk,
                         testing::Values(OtherTalk{"EvilThenGood", 0, 1},
                                         OtherTalk{"GoodTwice", 1, 1}),
                         CaseName);

TEST_F(Ho11, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  const Texts first = TraceNow();
  for (const char* line : {"ho11_event00_block0_line 0", "ho11_event00_block2_line 0",
                           "ho11_event01_block0_line 0", "ho11_event01_block14_line 0",
                           "ho11_event02_block0_line 0", "ho11_event03_block0_line 0"})
    EXPECT_TRUE(Contains(first, line)) << line;
  for (const std::string& line : first)
    EXPECT_FALSE(line.starts_with("ho11_event01_block2_")) << "the pickups' block is untraced";
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ho11_event02_block0_line 655"));
  EXPECT_TRUE(Contains(TraceNow(), "ho11_event03_block0_line 717"));
  ExpectOnlyTheVersionMessage("ho11");
}

TEST(Ho11Module, UnitHandsOutItsVariableTable) {
  // The names are checked in order from 2056, so each must match the script's spelling exactly, as
  // every Var lookup in this file relies on them.
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho11", 2056,
      {"introstuff", "interactisready", "spokentolocker", "ho11dialog1", "vohandle",
       "ho10_hidden", "ho12_hidden", "ho12_unhidden", "ani_money_register",
       "ani_money_med01_pickup", "ani_money_high01_pickup", "combat01", "combat02", "gate1open",
       "combat03", "combat04", "gate2open", "generatoractivated", "prepfinalcombat", "combat05",
       "gate3open", "ho11dialog2", "lockerinteracting", "triggermusicend", "lockerinteract",
       "sfxgenny", "sfxtriggergennyon", "mortarattack", "mortarson", "randomdelay",
       "randomstregnth", "sfxboom", "music_guard01", "mxpass1", "music_guard02", "mxpass2",
       "music_guard03", "music_guard04", "sfxguard01", "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked", "play", "killwatcher"});
}

}  // namespace
