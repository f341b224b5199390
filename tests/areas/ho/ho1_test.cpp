// ho1, the opening street of chapter 4, loaded from ho_scripts.so and played in the stand-in
// engine: the intro with its four shots, VOSKA's line and the first music cue, the banner, the
// dealer and his shop, the money pickups, the radio; then the street: the early set pieces and
// waves, the two street fights, the bus crossing, the guard fight that shows ho2 again, the last
// set piece, the camera volumes and the second music cue.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// The unit numbers come from engine::unit. The tests pass them to Place, AddPlacement, AddVolume
// and the other world calls, so a test's world matches the unit the script runs in.
constexpr int32_t ho1 = engine::unit::ho1;
constexpr int32_t ho2 = engine::unit::ho2;
// Place takes player one's unit first and player two's second.
// PlayerTwoAloneStartsNothingOfTheOpening relies on that order when it calls Place(nowhere, ho1).
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The dealer is both the placement spawned at tick 994 of the intro and the object whose use state
// the shop tests set. Each test that visits him must therefore add the object itself.
constexpr int32_t dealer = 1876;
// The literal 7 in radioFirst and radioSecond has to agree with this value, because
// IsEmitterPlaying is asked about radioEmitter while the logged texts are compared as strings.
constexpr uint32_t radioEmitter = 7;  // the emitter of level entity 1857
// This bit is set before the intro runs. After the scripted sequence Mode() must equal exactly
// this bit, which shows that the script clears only its own ModeScriptedSequence bit.
constexpr uint32_t otherModeBit = 0x1;

// These builders reproduce, character for character, the call texts the engine logs. The tests
// compare with EXPECT_EQ and Contains, so any change to spacing or punctuation here makes every
// expectation miss.
std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
// The fixed 43 in placement and group texts is matched literally, so the same 43 must appear in
// the engine's log.
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(43," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Removed(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
// `hidden` is printed as a number: 1 hides the group and 0 shows it. The street tests rely on this
// to tell showing from hiding, as with groups 56 and 40.
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(43," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// The doubled backslashes are C++ escapes. Voice("Ho\\VOSKA_L04_STORY_001") yields the text
// vo\dialog\Ho\VOSKA_L04_STORY_001, with 1043 as the fixed second argument.
std::string Voice(const std::string& path) {
  return "StartVoiceLine(\"vo\\dialog\\" + path + "\", 1043)";
}
// A player's play camera from three markers of the street.
Texts Camera(int view, int pos, int target, int third) {
  // This returns the whole ordered sequence of calls that sets one camera. Tests compare it
  // element by element against Did(), and the road test takes its element [1] as a landmark.
  return CameraCalls(ho1, view, pos, target, third, 25, 200, 0, 60);
}
// Both views get this camera at tick 1 of the intro. The bus crossing gives it back to a player
// whose camera state is 1.
Texts EntryCamera(int view) { return Camera(view, 1879, 1882, 1880); }

const std::string fadeOut = "FadeScreenLayer(10, 100, 10)";
const std::string fadeIn = "FadeScreenLayer(10, 0, 80)";
const std::string voska = Voice("Ho\\VOSKA_L04_STORY_001");
const std::string dealerLine = Voice("Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT04");
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
const std::string radioFirst = "PlayEmitterSound(7, 0)";
const std::string radioSecond = "PlayEmitterSound(7, 1)";
// Cue 1 is themeStarts plus the empty channel-1 call. Cue 2 is backgroundQueued, backgroundStarts
// and the empty channel-0 call, followed by themeQueued 45 later.
const std::string themeStarts = "SetMusicChannel(0, \"MX_HO1_01\", 0, 5)";
const std::string backgroundQueued = "QueueMusicTrack(3841, \"BG_HO1_01\", 0)";
const std::string backgroundStarts = "SetMusicChannel(1, \"BG_HO1_01\", 0, 15)";
const std::string themeQueued = "QueueMusicTrack(1280, \"MX_HO1_01\", 0)";
const std::string ho2Hidden = "SetUnitHidden(unit(44), 1)";
const std::string ho2Shown = "SetUnitHidden(unit(44), 0)";

// ho1 as chapter 4 begins: both players in the unit, its placements and objects, ho2's record,
// the street's volumes and terrain groups, and the radio.
class Ho1World : public UnitPlay {
 protected:
  // Everything is added before the first tick. This includes placements 1831 to 1910 and objects
  // 1858 to 1874, less withheld_. The default of 0 lies outside that range, so no object is left
  // out. Objects 1831 and 1832 are the two characters ordered to walk at tick 371. Subclasses must
  // set withheld_ or withHo2_ before calling this, because it reads them as it builds.
  void OpenWorld() {
    // ASSERT_NO_FATAL_FAILURE ends OpenWorld at once if loading ho_scripts.so failed, so no world
    // is built on a missing unit.
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho1", ho1));
    sim::World& w = world();
    for (int32_t n = 1831; n <= 1910; ++n) w.AddPlacement(ho1, n);
    for (int32_t n = 1858; n <= 1874; ++n) {
      if (n != withheld_) w.AddObject(n);
    }
    for (int32_t n : {1831, 1832}) w.AddObject(n);
    for (int32_t volume = 310; volume <= 321; ++volume) w.AddVolume(ho1, volume);
    for (int32_t group : {2, 3, 4, 33, 34, 35, 36, 37, 40, 44, 51, 54, 55, 56, 57})
      w.AddTerrainGroup(ho1, group);
    w.AddLevelEntity(ho1, 1857, radioEmitter);
    if (withHo2_) w.AddUnit(ho2);
    // With both players in ho1, the intro starts on the very first tick.
    Place(ho1, ho1);
  }
  // The street after the intro (its flags as the intro leaves them), the players elsewhere so
  // that only the blocks a test wakes run.
  void AfterTheIntro() {
    // With both players out of the unit, only the blocks a test triggers through volumes, waves or
    // variables run.
    Place(nowhere, nowhere);
    // Setting these five flags to 1 stands for the state in which the intro leaves them, so the
    // intro blocks do not start again in street tests.
    for (const char* flag : {"ho1cameraintro", "introdialog", "music_guard01", "ani_money_register",
                             "interactisready"})
      Var(flag) = 1;
  }
  // The tests call this with 1 and then 0 to press and release a use. Changed() runs after the
  // attribute is written so the world records the new state.
  void Use(int32_t n, int32_t state) {
    world().Object(n)->attributes[engine::AttrUseState] = state;
    world().Changed();
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // The first tick after `from` that did `call`, played up to `limit` ticks on; -1 if none.
  int32_t TicksTo(const std::string& call, int limit) {
    const int32_t from = Now();
    const int32_t at = PlayUntil(call, limit);
    return at < 0 ? -1 : at - from;
  }
  int32_t withheld_ = 0;  // an object the level lacks
  bool withHo2_ = true;   // whether ho2's record is there
};
using Ho1 = WorldTest<Ho1World>;

// The tick times follow the intro's timed waits in ho1EventWaits. Tick 61 is 1+60. The fades then
// come at +120 (181), +30 (211), the walk at +160 (371), +120 (491), +30 (521), +120 (641), +30
// (671), +160 (831), +30 (861), +90 (951) and +40 (991). Next come five steps with 1-tick waits
// (992 to 996), and the dealer's line arrives 30 later at 1026.
TEST_F(Ho1, TheIntroRunsFourShotsBehindBlackFadesThenTheBannerTheDealerAndHisLine) {
  Mode() = otherModeBit;
  // PlayTo records every call by the tick it happened on. The lambda below turns a quiet tick into
  // an empty list instead of inserting into the map.
  const std::map<int32_t, Texts> did = PlayTo(1026);
  const auto at = [&](int32_t tick) {
    auto it = did.find(tick);
    return it == did.end() ? Texts{} : it->second;
  };
  EXPECT_EQ(at(1), Joined({EntryCamera(1),
                           EntryCamera(2),
                           {ho2Hidden, "SetRevealMode(1)", fadeOut, "RampSoundGroup(9, 50, 30)",
                            voska, "PlayVoiceLine(1)", "RegisterPickup(0)", "RegisterPickup(1)",
                            themeStarts, "SetMusicChannel(1, \"\", 15, 0)"}}))
      << "ho2 hidden, the first fade, VOSKA's line and the theme start together";
  EXPECT_EQ(at(61), Joined({{fadeIn},
                            RevealCalls(ho1, 1903, 1904, 24),
                            {Group(33, 1), Group(34, 1), Group(35, 1), Group(36, 1), Group(37, 1),
                             Group(44, 1), "SendMessage(player1, MsgHoldPlayer, 1)",
                             "SendMessage(player1, MsgPrepareForCutscene, 0)"}}))
      << "60.0 on: the first shot";
  EXPECT_EQ(at(181), Texts{fadeOut});
  EXPECT_EQ(at(211), Joined({{fadeIn}, RevealCalls(ho1, 1907, 1908, 24)}));
  EXPECT_EQ(at(371),
            (Texts{"SendMessage(object(1831), MsgMoveOrder, {placement(43,1847), 0, 1, 15})",
                   "SendMessage(object(1832), MsgMoveOrder, {placement(43,1846), 0, 1, 15})",
                   "BeginScriptedScene()"}))
      << "160.0 into the second shot the two characters walk to their places";
  EXPECT_EQ(at(491), Texts{fadeOut});
  EXPECT_EQ(at(521), Joined({{fadeIn}, RevealCalls(ho1, 1905, 1906, 24)}));
  EXPECT_EQ(at(641), Texts{fadeOut});
  EXPECT_EQ(at(671), Joined({{fadeIn}, RevealCalls(ho1, 1909, 1910, 24)}));
  EXPECT_EQ(at(831), Texts{fadeOut});
  const Texts start = at(861);
  // This guards the slice below. With fewer than three calls, start.begin() + 3 would run past the
  // end.
  ASSERT_GE(start.size(), 3u);
  EXPECT_EQ(Texts(start.begin(), start.begin() + 3),
            (Texts{fadeIn, "ShowChapterBanner(9001, 1)", "BeginScriptedScene()"}))
      << "the players walked to their start under the banner";
  EXPECT_TRUE(ContainsRun(start, {"SetCameraPosition(placement(43,1901), 43, 0)",
                                  "SetCameraTarget(placement(43,1902), 43, 0)"}))
      << "seen from the cinema camera at 1901 towards 1902";
  EXPECT_TRUE(Contains(at(892), Removed(1874))) << "the start marker goes";
  EXPECT_EQ(at(951), (Texts{"ShowChapterBanner(9001, 0)", fadeOut}));
  EXPECT_EQ(at(991), RevealEndCalls) << "the bars go 40.0 later";
  EXPECT_EQ(at(992), (Texts{"SetRevealMode(0)", fadeIn, "SetDealerAvailable(1)"}));
  EXPECT_EQ(at(993), Texts{Spawn(1875)});
  EXPECT_EQ(at(994), Texts{Spawn(dealer)});
  EXPECT_EQ(at(995), Texts{"SendMessage(player1, MsgHoldPlayer, 0)"});
  EXPECT_EQ(at(996), Texts{"EndScriptedScene()"});
  EXPECT_EQ(at(1026),
            (Texts{"OpenScreen(\"ho\")", "ShowText(607040)", dealerLine, "PlayVoiceLine(2)"}))
      << "30.0 after the scene ends, the dealer's line";
  EXPECT_EQ(Var("interactisready"), 1);
  EXPECT_EQ(Var("cam1activated"), 1);
  EXPECT_EQ(Var("triggerplayradiovo"), 0) << "the dealer still speaks";
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, engine::ModeScriptedSequence);
  // The dealer's line ends when ShowText(0) is logged. That tick also starts the radio, and the
  // second sound comes 350 later, matching the wait {5, 2, 596, 350}.
  const int32_t lineDone = PlayUntil("ShowText(0)", 50);
  ASSERT_GT(lineDone, 0);
  EXPECT_EQ(Did(), (Texts{"StopVoiceLine(2)", "ShowText(0)", radioFirst}))
      << "the radio starts as the dealer's line ends";
  EXPECT_EQ(Mode(), otherModeBit) << "the scripted sequence is over";
  EXPECT_EQ(Var("triggerplayradiovo"), 1);
  EXPECT_EQ(Var("introdialog2"), 1);
  EXPECT_EQ(PlayUntil(radioSecond, 400), lineDone + 350);
  // The three extra ticks, with each count at exactly 1, show that none of these one-shot calls
  // repeats once its flag is set.
  Ticks(3);
  for (const std::string& once :
       {ho2Hidden, voska, themeStarts, std::string("RegisterPickup(0)"), radioFirst, Spawn(dealer)})
    EXPECT_EQ(Count(once), 1) << once;
}

TEST_F(Ho1, PlayerTwoAloneStartsNothingOfTheOpening) {
  // With player one absent, only player two's entry camera block runs over three ticks. The intro
  // waits for both players, and starts on the next tick after player one arrives.
  Place(nowhere, ho1);
  Ticks(3);
  EXPECT_EQ(All(), EntryCamera(2)) << "only player two's entry camera";
  Place(ho1, ho1);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {ho2Hidden, "SetRevealMode(1)"}));
  EXPECT_TRUE(Contains(Did(), "RegisterPickup(0)"));
}

// ho1 with ho2 not loaded yet.
class Ho1BeforeHo2World : public Ho1World {
 protected:
  void OpenWorld() {
    // The flag must be cleared before the base builds the world, or ho2's record would already be
    // present.
    withHo2_ = false;
    Ho1World::OpenWorld();
  }
};
using Ho1BeforeHo2 = WorldTest<Ho1BeforeHo2World>;

TEST_F(Ho1BeforeHo2, WhileHo2sRecordIsAbsentTheIntroWaitsAndNeitherTheLineNorTheMusicStarts) {
  TraceOn();
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "ho1_event00_block1_line 73"));
  EXPECT_EQ(Count(voska), 0);
  EXPECT_EQ(Count(themeStarts), 0);
  EXPECT_EQ(Var("ho1cameraintro"), 0);
  world().AddUnit(ho2);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {ho2Hidden, "SetRevealMode(1)", fadeOut, "RampSoundGroup(9, 50, 30)", voska}));
  EXPECT_TRUE(Contains(Did(), themeStarts));
}

TEST_F(Ho1, ThePickupsAreCollectedOnceTheirObjectsAreGone) {
  AfterTheIntro();
  // Killing object 1871 collects pickup 1 and killing 1870 collects pickup 0. Each collection is
  // logged only once, even though the objects stay gone on later ticks.
  world().KillObject(1871);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(1)"});
  world().KillObject(1870);
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(0)"), 1);
  EXPECT_EQ(Count("CollectPickup(1)"), 1);
}

TEST_F(Ho1, EachUseOfTheDealerOpensHisShopButNotBeforeTheIntroHasReadiedHim) {
  AfterTheIntro();
  world().AddObject(dealer);
  // With interactisready at 0, a use held for 20 ticks opens nothing. The shop waits for the
  // intro's flag, not for the use itself.
  Var("interactisready") = 0;
  Use(dealer, 1);
  Ticks(20);
  EXPECT_EQ(Count(shopOpens), 0);
  Var("interactisready") = 1;
  // Each visit removes both shields on the use tick. The shop opens 15 later and the dealer goes
  // to state 2 after 60 more (15+60 = 75), as in waits 326 and 328. spokentodealer returning to 0
  // lets the second visit work the same way.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    Use(dealer, 1);
    Tick();
    const int32_t used = Now();
    Use(dealer, 0);
    EXPECT_EQ(Did(), (Texts{"RemoveShield(player1)", "RemoveShield(player2)"}));
    EXPECT_EQ(Var("spokentodealer"), 1);
    EXPECT_EQ(PlayUntil(shopOpens, 20), used + 15);
    EXPECT_EQ(PlayUntil(State(dealer, 2), 80), used + 75);
    EXPECT_EQ(Var("spokentodealer"), 0);
  }
}

// The players as the engine reports them in volume 310, in single and co-op play.
struct LeavingTheDealer {
  // The name is what CaseName uses to label the test case.
  const char* name;
  int32_t coop;
  int32_t occupants;
  bool leaves;
};
using area_test::PrintTo;
using Ho1LeavingTheDealer = WorldCases<Ho1World, LeavingTheDealer>;

TEST_P(Ho1LeavingTheDealer, Volume310ClosesTheShopOnceWhenThePlayersCountAsInside) {
  const LeavingTheDealer& c = GetParam();
  AfterTheIntro();
  world().coop = c.coop;
  world().SetOccupants(ho1, 310, c.occupants);
  Ticks(3);
  // Over three ticks the shop closes exactly once when the players count as inside, because
  // unloaddealer is set to 1 on the first close.
  EXPECT_EQ(Count("SetDealerAvailable(0)"), c.leaves ? 1 : 0);
  EXPECT_EQ(Var("unloaddealer"), c.leaves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ho1, Ho1LeavingTheDealer,
                         testing::Values(LeavingTheDealer{"SingleWithPlayerOne", 0, 1, true},
                                         LeavingTheDealer{"SingleWithPlayerOneDeep", 0, 3, true},
                                         LeavingTheDealer{"SingleWithPlayerTwoOnly", 0, 4, false},
                                         LeavingTheDealer{"CoopWithPlayerOneOnly", 1, 1, false},
                                         LeavingTheDealer{"CoopWithBoth", 1, 5, true},
                                         LeavingTheDealer{"CoopWithBothDeep", 1, 15, true},
                                         LeavingTheDealer{"CoopWithBothOnTheirSecondBitsOnly", 1,
                                                          10, false}),
                         CaseName);

TEST_F(Ho1, LeavingTheDealerDuringTheIntroClosesTheShopAgainAfterTheIntroReopensIt) {
  // Player one stands in volume 310 from the first tick, while the intro is still running.
  world().SetOccupants(ho1, 310, engine::OccupantPlayerOne);
  Tick();
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1) << "the shop closes while the intro runs";
  // The intro's SetDealerAvailable(1) does not itself trigger a close. The second close comes only
  // on the tick interactisready turns to 1.
  ASSERT_TRUE(RunUntilCalled("SetDealerAvailable(1)"));
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1);
  ASSERT_TRUE(RunUntil([&] { return Var("interactisready") == 1; }));
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 2)
      << "the intro readies the dealer again, and the players still inside close the shop again "
         "on that tick";
  EXPECT_EQ(Var("unloaddealer"), 1);
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 2);
}

TEST_F(Ho1, TheRadioWaitsForItsEmitterThenPlaysItsTwoSounds350Apart) {
  AfterTheIntro();
  world().Unit(ho1)->table.entityCount = 0;
  TraceOn();
  Var("triggerplayradiovo") = 1;
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "ho1_event05_block2_line 595"));
  world().Unit(ho1)->table.entityCount = 1;
  Tick();
  const int32_t first = Now();
  EXPECT_EQ(Did(), Texts{radioFirst});
  EXPECT_EQ(PlayUntil(radioSecond, 400), first + 350);
  EXPECT_TRUE(world().IsEmitterPlaying(radioEmitter, 0));
  EXPECT_TRUE(world().IsEmitterPlaying(radioEmitter, 1));
  Ticks(3);
  EXPECT_EQ(Count(radioFirst), 1);
}

// The music from VOSKA's line on: the theme and the background queued 30.0 later; the guard
// fight won, the background and the theme queued 45.0 later; held long enough to see no step
// run twice.
TEST_F(Ho1, TheMusicChainRunsOnceFromVoskasLineToTheGuardFightsEnd) {
  AfterTheIntro();
  // AfterTheIntro sets music_guard01 to 1. Clearing it here lets cue 1 run as it does after
  // VOSKA's line.
  Var("music_guard01") = 0;
  Var("triggermusicend") = 1;  // the guard fight already won: cue 2 still waits for cue 1
  Tick();
  const int32_t start = Now();
  EXPECT_EQ(Did(), (Texts{themeStarts, "SetMusicChannel(1, \"\", 15, 0)"}));
  // Cue 1's timed wait is 30 ({5, 0, 565, 30}). Cue 2 then waits 45 ({5, 1, 580, 45}), so the
  // theme is queued at 30+45 = 75.
  EXPECT_EQ(PlayUntil(backgroundQueued, 40), start + 30);
  EXPECT_EQ(Did(), (Texts{backgroundQueued, backgroundStarts, "SetMusicChannel(0, \"\", 45, 0)"}))
      << "cue 2 starts on the tick cue 1 is done";
  EXPECT_EQ(PlayUntil(themeQueued, 60), start + 75);
  // MusicCalls returns every music call so far, in order. After 200 more ticks the list still
  // holds each step once.
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{themeStarts, "SetMusicChannel(1, \"\", 15, 0)", backgroundQueued,
                   backgroundStarts, "SetMusicChannel(0, \"\", 45, 0)", themeQueued}));
}

TEST_F(Ho1, TheSecondCueWaitsForTheGuardFight) {
  AfterTheIntro();
  // musicpass1 set to 1 stands for cue 1 being done. Cue 2 still waits until triggermusicend is
  // set.
  Var("musicpass1") = 1;
  Ticks(20);
  EXPECT_EQ(Count(backgroundStarts), 0);
  Var("triggermusicend") = 1;
  Tick();
  EXPECT_EQ(Did(), (Texts{backgroundStarts, "SetMusicChannel(0, \"\", 45, 0)"}));
}

class Ho1StreetWorld : public Ho1World {
 protected:
  // The set piece of object n as the street shows it from the tick it starts: the object to
  // state 0, the group steps 100.0 later, the object removed 90.0 after that.
  void ExpectSetPiece(int32_t n, const Texts& groupSteps) {
    EXPECT_TRUE(Contains(Did(), State(n, 0))) << n;
    Ticks(99);
    EXPECT_EQ(Count(groupSteps.front()), 0) << n;
    Tick();
    EXPECT_TRUE(ContainsRun(Did(), groupSteps)) << "100.0 later, for " << n;
    Ticks(89);
    EXPECT_EQ(Count(Removed(n)), 0) << n;
    Tick();
    EXPECT_TRUE(Contains(Did(), Removed(n))) << "90.0 after the group, " << n << " goes";
  }
};
using Ho1Street = WorldTest<Ho1StreetWorld>;

TEST_F(Ho1Street, Volume315BringsItsSetPieceThenWaves103And102) {
  AfterTheIntro();
  world().FireVolume(ho1, 315);
  Tick();
  // The intro hid groups 33 to 37 and 44 at tick 61. Here group 33 is shown again, and wave 103
  // starts on the removal tick, with wave 102 30 later.
  ExpectSetPiece(1864, {Group(33, 0)});
  EXPECT_TRUE(Contains(Did(), Wave(103))) << "with the removal";
  EXPECT_EQ(TicksTo(Wave(102), 40), 30);
  Ticks(3);
  EXPECT_EQ(Count(State(1864, 0)), 1);
}

TEST_F(Ho1Street, Volume316BringsTwoSetPiecesThenWaves101And105AndTheirEndTheThird) {
  AfterTheIntro();
  world().FireVolume(ho1, 316);
  Tick();
  ExpectSetPiece(1860, {Group(34, 0)});
  // Object 1860's removal is followed 90 later by 1861's set piece. After that, wave 101 starts 60
  // on and wave 105 30 after that, matching waits 224, 230 and 232.
  EXPECT_EQ(TicksTo(State(1861, 0), 100), 90);
  ExpectSetPiece(1861, {Group(35, 0)});
  EXPECT_EQ(TicksTo(Wave(101), 100), 60);
  EXPECT_EQ(TicksTo(Wave(105), 40), 30);
  // Clearing wave 101 alone leaves 1867 waiting, because the set piece needs both waves cleared.
  // Once 105 is cleared too, it starts on the next tick.
  Clear({101});
  Ticks(5);
  EXPECT_EQ(Count(State(1867, 0)), 0) << "wave 105 still runs";
  Clear({105});
  Tick();
  ExpectSetPiece(1867, {Group(56, 1)});
  Ticks(100);
  EXPECT_EQ(Count(State(1867, 0)), 1);
  EXPECT_EQ(Count(Group(56, 0)), 0) << "group 56 is hidden, never shown";
}

TEST_F(Ho1Street, Volume320StartsStreetFightOneAndBothItsSetPiecesOnTheSameTick) {
  AfterTheIntro();
  world().FireVolume(ho1, 320);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), (Texts{Wave(109), "SetCombatStage(1)"}));
  // The first set piece starts 10 after the wave ({1, 5, 350, 10}). ExpectSetPiece then leaves
  // Now() at fired+200, so TicksUntil moves past fired+280 to catch the second set piece's
  // removal.
  EXPECT_EQ(TicksTo(State(1868, 0), 20), 10);
  ExpectSetPiece(1868, {Group(55, 0)});
  TicksUntil(fired + 300);
  // The second set piece runs in its own block from the same volume tick. It starts at +90, shows
  // group 54 and hides group 51 together at +190, and is removed at +280.
  EXPECT_EQ(FirstTickOf(State(1866, 0)), fired + 90) << "the second set piece from the same tick";
  EXPECT_EQ(FirstTickOf(Group(54, 0)), fired + 190);
  EXPECT_EQ(FirstTickOf(Group(51, 1)), fired + 190) << "group 51 goes with group 54 shown";
  EXPECT_EQ(FirstTickOf(Removed(1866)), fired + 280);
  EXPECT_EQ(Var("ho1street_fight01"), 1);
  Ticks(20);
  EXPECT_EQ(Count(Wave(109)), 1);
  EXPECT_EQ(Count(State(1866, 0)), 1);
}

TEST_F(Ho1Street, Wave109ClearedHidesGroup2OnEveryTickAndTurnsObject1872OffOnce) {
  AfterTheIntro();
  Clear({109});
  Tick();
  // Hiding group 2 has no guard, so it is logged on each of the four ticks. Object 1872's state
  // change is guarded, so it runs once.
  EXPECT_EQ(Did(), (Texts{Group(2, 1), State(1872, 0)}));
  Ticks(3);
  EXPECT_EQ(Count(Group(2, 1)), 4) << "no guard: once a tick while the wave reads cleared";
  EXPECT_EQ(Count(State(1872, 0)), 1);
  EXPECT_EQ(Var("wave09done"), 1);
}

TEST_F(Ho1Street, ReachingVolume318BeforeWave109IsClearedTurns1872OnFirstThenOff) {
  AfterTheIntro();
  world().FireVolume(ho1, 318);
  Tick();
  // Volume 318 turns 1872 on before wave 109 is cleared. The later clear then turns it off, and
  // FirstTickOf confirms the order.
  EXPECT_EQ(Did(), (Texts{State(1872, 1), Wave(108), Wave(106)}));
  // Wave 107 follows 10 later ({2, 1, 414, 10}), and set piece 1862 starts on the same tick.
  EXPECT_EQ(TicksTo(Wave(107), 20), 10);
  EXPECT_TRUE(Contains(Did(), State(1862, 0))) << "its set pieces begin with wave 107";
  Clear({109});
  Tick();
  EXPECT_TRUE(Contains(Did(), State(1872, 0)));
  EXPECT_LT(FirstTickOf(State(1872, 1)), FirstTickOf(State(1872, 0)));
}

TEST_F(Ho1Street, StreetFightTwoRunsItsTwoSetPiecesOneAfterTheOther) {
  AfterTheIntro();
  world().FireVolume(ho1, 318);
  Tick();
  ASSERT_TRUE(RunUntilCalled(Wave(107)));
  ExpectSetPiece(1862, {Group(36, 0)});
  // Object 1863's set piece starts on the tick that 1862 is removed, with no timed wait between
  // them.
  EXPECT_TRUE(Contains(Did(), State(1863, 0))) << "the second at once";
  ExpectSetPiece(1863, {Group(37, 0)});
}

// A player's camera state when street fight 2 ends, and the camera the bus crossing gives him
// again (none for state 4).
struct BusCrossingCamera {
  const char* name;
  int32_t state;
  // This is the camera for player one only. Player two's state is 4 in every case, so the calls
  // collected are his alone.
  Texts camera;  // for player one
};
using Ho1BusCrossing = WorldCases<Ho1StreetWorld, BusCrossingCamera>;

TEST_P(Ho1BusCrossing, TheBusCrossesAndEachPlayersCameraOfStates1To3IsAppliedAgain) {
  const BusCrossingCamera& c = GetParam();
  AfterTheIntro();
  Var("g_camerastate1") = c.state;
  Var("g_camerastate2") = 4;
  // Clearing waves 108 and 106 is not enough. Only clearing 107 as well ends street fight 2.
  Clear({108, 106});
  Ticks(3);
  EXPECT_EQ(Count(Group(4, 1)), 0) << "wave 107 still runs";
  Clear({107});
  Tick();
  const int32_t won = Now();
  EXPECT_EQ(Did(), (Texts{Group(4, 1), State(1858, 2)}));
  // The crossing's timed waits are 100, 100 and 10 (waits 444, 446 and 448), so the cameras are
  // given on ticks won+210 to won+213.
  EXPECT_EQ(TicksTo(State(1859, 2), 110), 100);
  // Waiting until won+213 makes sure all four camera ticks are recorded before DidOn reads them.
  const int32_t cameras =
      PlayUntilHolds([&] { return Var("ho1buscrosspart2") == 1 && Now() >= won + 213; }, 300);
  ASSERT_GT(cameras, 0);
  Texts given;
  for (int32_t tick = won + 210; tick <= won + 213; ++tick) {
    const Texts on = DidOn(tick);
    given.insert(given.end(), on.begin(), on.end());
  }
  EXPECT_EQ(given, c.camera);
  EXPECT_EQ(Var("g_camerastate1"), c.state);
  Ticks(10);
  // Group 4 is hidden once even after ten more ticks, so the bus crossing's end is guarded.
  EXPECT_EQ(Count(Group(4, 1)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ho1, Ho1BusCrossing,
    testing::Values(BusCrossingCamera{"EntryCamera", 1, EntryCamera(1)},
                    BusCrossingCamera{"Volume311Camera", 2, Camera(1, 1883, 1884, 1884)},
                    BusCrossingCamera{"Volume312Camera", 3, Camera(1, 1885, 1888, 1886)},
                    BusCrossingCamera{"KeptInVolume313Or314", 4, Texts{}}),
    CaseName);

TEST_F(Ho1Street, TheGuardFightShowsHo2AgainOnceItsSetPieceIsOver) {
  AfterTheIntro();
  world().FireVolume(ho1, 313);
  Tick();
  const int32_t fired = Now();
  // Object 1858 reaches state 2 at +90, and 1859 at +190 together with combat stage 2 and wave
  // 110. The set piece starts at +200 and ends at +200+190 = +390, when ho2 is shown.
  EXPECT_EQ(TicksTo(State(1858, 2), 100), 90) << "sent again, whatever the bus crossing did";
  EXPECT_EQ(TicksTo(State(1859, 2), 110), 100);
  EXPECT_EQ(Did(), (Texts{State(1859, 2), "SetCombatStage(2)", Wave(110)}));
  EXPECT_EQ(TicksTo(State(1869, 0), 20), 10);
  ExpectSetPiece(1869, {Group(57, 0)});
  EXPECT_TRUE(Contains(Did(), ho2Shown)) << "with the removal";
  EXPECT_EQ(Now(), fired + 390);
  EXPECT_FALSE(world().Unit(ho2)->hidden);
  Ticks(3);
  EXPECT_EQ(Count(Wave(110)), 1);
}

// The street without the guard fight's set-piece object.
class Ho1WithoutGuardSetPieceWorld : public Ho1StreetWorld {
 protected:
  void OpenWorld() {
    // This is set before the base call, so object 1869 is never added.
    withheld_ = 1869;
    Ho1StreetWorld::OpenWorld();
  }
};
using Ho1WithoutGuardSetPiece = WorldTest<Ho1WithoutGuardSetPieceWorld>;

TEST_F(Ho1WithoutGuardSetPiece, Ho2StaysHiddenWhileTheSetPiecesObjectNeverComes) {
  world().FireVolume(ho1, 313);
  ASSERT_TRUE(RunUntilCalled(Wave(110)));
  ASSERT_TRUE(RunUntilCalled(ho2Hidden));
  TraceOn();
  Ticks(600);
  EXPECT_TRUE(Contains(TraceNow(), "ho1_event03_block1_line 478"));
  EXPECT_EQ(Count(ho2Shown), 0);
  EXPECT_TRUE(world().Unit(ho2)->hidden);
}

TEST_F(Ho1Street, TheGuardFightWonArmsTheLastCueAndTurns1873OffFor600) {
  AfterTheIntro();
  Clear({110});
  Tick();
  const int32_t won = Now();
  // The won block hides group 3, turns 1873 off and sets triggermusicend, which arms cue 2. It
  // then waits 600 ({4, 1, 503, 600}) before turning 1873 back on and setting wave10done.
  EXPECT_EQ(Did(), (Texts{Group(3, 1), State(1873, 0)}));
  EXPECT_EQ(Var("triggermusicend"), 1);
  world().StartWave(110);  // the wave reads otherwise: the block, once active, runs on
  // 598 ticks plus the won tick leave the block two ticks short of its wait. PlayUntil then finds
  // state 1 at exactly won+600.
  Ticks(598);
  EXPECT_EQ(Var("wave10done"), 0) << "set only at the block's end";
  EXPECT_EQ(PlayUntil(State(1873, 1), 10), won + 600);
  EXPECT_EQ(Var("wave10done"), 1);
  Clear({110});
  Ticks(3);
  // Clearing wave 110 again after the block has finished does not turn 1873 off a second time.
  EXPECT_EQ(Count(State(1873, 0)), 1);
}

TEST_F(Ho1Street, Volume321BringsTheLastSetPieceWithGroup44ShownAndGroup40Hidden) {
  AfterTheIntro();
  world().FireVolume(ho1, 321);
  Tick();
  EXPECT_EQ(TicksTo(State(1865, 0), 100), 90);
  // Group 44 is shown and then group 40 is hidden, in that order, 100 ticks after the set piece
  // starts.
  ExpectSetPiece(1865, {Group(44, 0), Group(40, 1)});
  Ticks(100);
  EXPECT_EQ(Count(State(1865, 0)), 1);
}

// A player standing in one of the street's camera volumes, on every tick.
struct VolumeCamera {
  const char* name;
  int32_t volume;
  int view;
  int32_t state;
  Texts camera;
};
using Ho1Cameras = WorldCases<Ho1World, VolumeCamera>;

TEST_P(Ho1Cameras, APlayerInACameraVolumeGetsItsCameraOnEveryTick) {
  const VolumeCamera& c = GetParam();
  AfterTheIntro();
  // Only one player stands in the volume. The other player's camera state must stay 0.
  world().SetOccupants(ho1, c.volume,
                       c.view == 1 ? engine::OccupantPlayerOne : engine::OccupantPlayerTwo);
  // The same camera calls are expected on each of two ticks, because the volume block sets the
  // camera while the player stays inside.
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(), c.camera);
  }
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.state);
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate2" : "g_camerastate1"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ho1, Ho1Cameras,
    testing::Values(VolumeCamera{"Volume311", 311, 1, 2, Camera(1, 1883, 1884, 1884)},
                    VolumeCamera{"Volume312", 312, 2, 3, Camera(2, 1885, 1888, 1886)},
                    VolumeCamera{"Volume313", 313, 1, 4, Camera(1, 1889, 1890, 1890)},
                    VolumeCamera{"Volume314", 314, 2, 4, Camera(2, 1891, 1894, 1892)}),
    CaseName);

// ho1's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho1EventWaits = {
    // the entry camera, the intro and VOSKA's line
    {0, 0, 63, 0},
    {0, 1, 73, 0},
    {0, 1, 79, 60},
    {0, 1, 81, 0},
    {0, 1, 83, 0},
    {0, 1, 84, 0},
    {0, 1, 85, 0},
    {0, 1, 86, 0},
    {0, 1, 87, 0},
    {0, 1, 88, 0},
    {0, 1, 91, 120},
    {0, 1, 93, 30},
    {0, 1, 95, 0},
    {0, 1, 96, 160},
    {0, 1, 97, 0},
    {0, 1, 98, 0},
    {0, 1, 100, 120},
    {0, 1, 102, 30},
    {0, 1, 109, 0},
    {0, 1, 110, 120},
    {0, 1, 112, 30},
    {0, 1, 114, 0},
    {0, 1, 115, 160},
    {0, 1, 117, 30},
    {0, 1, 121, 90},
    {0, 1, 125, 40},
    {0, 1, 128, 1},
    {0, 1, 138, 1},
    {0, 1, 140, 1},
    {0, 1, 142, 1},
    {0, 1, 152, 1},
    {0, 1, 156, 30},
    {0, 1, 157, 0},
    {0, 2, 177, 0},
    // the early set pieces and waves
    {0, 3, 202, 0},
    {0, 3, 203, 100},
    {0, 3, 204, 0},
    {0, 3, 205, 90},
    {0, 3, 206, 0},
    {0, 3, 208, 30},
    {0, 4, 219, 0},
    {0, 4, 220, 100},
    {0, 4, 221, 0},
    {0, 4, 222, 90},
    {0, 4, 223, 0},
    {0, 4, 224, 90},
    {0, 4, 225, 0},
    {0, 4, 226, 100},
    {0, 4, 227, 0},
    {0, 4, 228, 90},
    {0, 4, 229, 0},
    {0, 4, 230, 60},
    {0, 4, 232, 30},
    {0, 5, 247, 0},
    {0, 5, 248, 100},
    {0, 5, 249, 0},
    {0, 5, 250, 90},
    {0, 5, 251, 0},
    {0, 5, 252, 90},
    {0, 6, 261, 0},
    // the camera volumes
    {1, 0, 271, 0},
    {2, 0, 402, 0},
    {3, 0, 460, 0},
    {4, 0, 489, 0},
    // the dealer
    {1, 4, 326, 15},
    {1, 4, 328, 60},
    {1, 4, 329, 0},
    // street fight 1
    {1, 5, 350, 10},
    {1, 5, 351, 0},
    {1, 5, 352, 100},
    {1, 5, 353, 0},
    {1, 5, 354, 90},
    {1, 5, 355, 0},
    {1, 6, 367, 90},
    {1, 6, 368, 0},
    {1, 6, 369, 100},
    {1, 6, 370, 0},
    {1, 6, 371, 0},
    {1, 6, 374, 90},
    {1, 6, 375, 0},
    {1, 6, 377, 20},
    {1, 7, 388, 0},
    // street fight 2 and the bus crossing
    {2, 1, 411, 0},
    {2, 1, 414, 10},
    {2, 1, 416, 0},
    {2, 1, 417, 100},
    {2, 1, 418, 0},
    {2, 1, 419, 90},
    {2, 1, 420, 0},
    {2, 1, 421, 0},
    {2, 1, 422, 100},
    {2, 1, 423, 0},
    {2, 1, 424, 90},
    {2, 1, 425, 0},
    {2, 2, 438, 0},
    {2, 2, 443, 0},
    {2, 2, 444, 100},
    {2, 2, 445, 0},
    {2, 2, 446, 100},
    {2, 2, 448, 10},
    {2, 2, 451, 0},
    {2, 2, 452, 0},
    {2, 2, 453, 0},
    // the guard fight, its end and the last set piece
    {3, 1, 470, 90},
    {3, 1, 471, 0},
    {3, 1, 472, 100},
    {3, 1, 473, 0},
    {3, 1, 477, 10},
    {3, 1, 478, 0},
    {3, 1, 479, 100},
    {3, 1, 480, 0},
    {3, 1, 481, 90},
    {3, 1, 482, 0},
    {3, 1, 483, 0},
    {4, 1, 501, 0},
    {4, 1, 502, 0},
    {4, 1, 503, 600},
    {4, 1, 504, 0},
    {4, 2, 522, 90},
    {4, 2, 523, 0},
    {4, 2, 524, 100},
    {4, 2, 525, 0},
    {4, 2, 526, 0},
    {4, 2, 530, 90},
    {4, 2, 531, 0},
    {4, 2, 533, 20},
    // the music and the radio
    {5, 0, 565, 30},
    {5, 1, 580, 45},
    {5, 2, 595, 0},
    {5, 2, 596, 350},
    {5, 2, 597, 0}};

// ho1EventWaits comes first, then an empty second list, then a third list of thirteen event-block
// pairs. Each pair also appears in the table above.
const UnitWaits ho1Waits = {
    ho1EventWaits,
    {},
    {{0, 1},
     {0, 2},
     {0, 3},
     {0, 4},
     {0, 5},
     {1, 5},
     {1, 6},
     {1, 7},
     {2, 1},
     {2, 2},
     {3, 1},
     {4, 1},
     {4, 2}},
};

// From player one's first tick with the level's objects, groups and ho2's record turning up
// late and the radio's entity late, at ten frames a tick: the intro to the dealer's line and a
// visit to the shop; then the whole street at once, each player in the camera volumes: the set
// pieces, the fights, the bus crossing, the guard fight and the last set piece, the second cue,
// the radio's second sound and the dealer left.
TEST_F(Ho1Street, MainRoadWaitsWhereTheScriptDoes) {
  world().Unit(ho1)->table.entityCount = 0;
  engine_.context().frameTime = 10.0f;
  // This installs the late arrival of the level's objects, groups and ho2's record described
  // above.
  LateLevelData::Install(engine_);
  // ExpectRoad plays the lambda and checks that the blocks waited where ho1Waits says. Each
  // RunUntilCalled is asserted so that a stalled step stops the road.
  ExpectRoad("ho1", ho1Waits, [&] {
    ASSERT_TRUE(RunUntilCalled("StopVoiceLine(2)"));
    Tick();
    world().Unit(ho1)->table.entityCount = 1;
    Use(dealer, 1);
    ASSERT_TRUE(RunUntilCalled("RemoveShield(player1)"));
    Use(dealer, 0);
    ASSERT_TRUE(RunUntilCalled(State(dealer, 2)));
    world().SetOccupants(ho1, 311, engine::OccupantPlayerOne);
    world().SetOccupants(ho1, 312, engine::OccupantPlayerTwo);
    // All six street volumes fire at once, so the street's blocks run side by side.
    for (int32_t volume : {315, 316, 320, 318, 313, 321}) world().FireVolume(ho1, volume);
    ASSERT_TRUE(RunUntilCalled(Wave(105)));
    // Waves 101 and 105 are cleared together, which starts set piece 1867 on the following tick.
    Clear({101, 105});
    ASSERT_TRUE(RunUntilCalled(Wave(107)));
    Clear({109, 106, 108, 107});
    ASSERT_TRUE(RunUntilCalled(Wave(110)));
    Clear({110});
    // These landmarks cover the end of each set piece, 1872 and 1873 turning off and on, ho2 shown
    // again, the last cue, the radio's second sound and volume 311's camera for player one.
    for (const std::string& landmark :
         {Removed(1867), Removed(1866), State(1872, 0), Removed(1863), Removed(1865),
          State(1873, 1), ho2Shown, themeQueued, radioSecond, Camera(1, 1883, 1884, 1884)[1]})
      ASSERT_TRUE(RunUntilCalled(landmark)) << landmark;
    world().SetOccupants(ho1, 313, engine::OccupantPlayerOne);
    world().SetOccupants(ho1, 314, engine::OccupantPlayerTwo);
    Ticks(2);
    // Player one enters volume 310 only after the street has finished, so the shop closes once,
    // after the single visit above.
    world().SetOccupants(ho1, 310, engine::OccupantPlayerOne);
    Tick();
  });
  // Each of these happened exactly once over the whole road, even though the players stayed in the
  // volumes.
  EXPECT_EQ(Count(shopOpens), 1);
  EXPECT_EQ(Count(themeQueued), 1);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1);
}

TEST_F(Ho1, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("ho1");
}

// The names must appear consecutively from index 1673, in exactly this order, after the standard
// variables added by WithStandardVariables.
TEST(Ho1Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(HO_SCRIPTS, "ho1", 1673,
                             WithStandardVariables({"currentcam",
                                                    "ho1cameraintro",
                                                    "cam1activated",
                                                    "interactisready",
                                                    "spokentodealer",
                                                    "unloaddealer",
                                                    "vohandle",
                                                    "triggerplayradiovo",
                                                    "introdialog",
                                                    "introdialog2",
                                                    "gameplay1",
                                                    "gameplay2",
                                                    "zo5streettank01",
                                                    "ani_money_register",
                                                    "ani_money_med_pickup",
                                                    "ani_money_low_pickup",
                                                    "streetfight1",
                                                    "ho1street_fight01",
                                                    "wave09done",
                                                    "gameplay4",
                                                    "ho1buscrosspart2",
                                                    "guardvar001",
                                                    "wave10done",
                                                    "triggermusicend",
                                                    "ho1street_fight02",
                                                    "music_guard01",
                                                    "musicpass1",
                                                    "music_guard02",
                                                    "voguard"}));
}

}  // namespace
