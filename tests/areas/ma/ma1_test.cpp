// ma1, the searchlight yard, loaded from ma_scripts.so and played in the stand-in engine: the
// intro over five cuts, the searchlights and their alerts, the dealer, the hostages and their
// takers' countdowns, the heavy who opens the way to ma2, the partner's guidance and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// Unit numbers from the engine's table, passed to Place, AddUnit, AddPlacement and FireVolume to
// name the yard and the unit after it.
constexpr int32_t ma1 = engine::unit::ma1;
constexpr int32_t ma2 = engine::unit::ma2;
// Unit 0 handed to Place puts a player in no unit at all, so the blocks that watch for a player in
// ma1 stay asleep for that player.
constexpr int32_t nowhere = 0;

// Object numbers of the people the tests spawn, kill or watch; each lies inside the 2498 to 2594
// run of placements that OpenWorld adds, so their spawns find a placement.
constexpr int32_t dealer = 2564, heavy = 2548, leftTaker = 2550, rightTaker = 2551;
// Far enough from every light that no searchlight sees a player left here, so a test wakes only
// the alerts it sets itself.
constexpr engine::Vec4 farAway = {90000, 90000, 0, 0};

// These helpers build call texts exactly as the engine's call log prints them, because the checks
// compare whole strings; for example ShotAt(2551, 2498) gives "SendMessage(object(2551),
// MsgShootAt, object(2498))".
std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(60," + std::to_string(n) + "))"; }
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string ShotAt(int32_t taker, int32_t hostage) {
  return "SendMessage(" + Object(taker) + ", MsgShootAt, " + Object(hostage) + ")";
}

// ma1 as chapter 5 begins: both players in the unit but far from every searchlight, its
// placements, volumes and terrain groups; ma2's record comes with the tests that need it.
class Ma1World : public UnitPlay {
 protected:
  // ASSERT_NO_FATAL_FAILURE returns from OpenWorld if loading the unit failed, so nothing is added
  // to a world that has no unit.
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma1", ma1));
    sim::World& w = world();
    // 2498 to 2594 is 97 placements, covering every spawn and camera marker named below; the last
    // cut, Cut(2593), already reaches 2594 as its target, so a cut further on would need this
    // range widened.
    for (int32_t n = 2498; n <= 2594; ++n) w.AddPlacement(ma1, n);
    // Volumes 418 to 433 are all the volumes the tests fire or fill; a volume missing here could
    // not be fired.
    for (int32_t volume = 418; volume <= 433; ++volume) w.AddVolume(ma1, volume);
    // The terrain groups that the takers' deaths, the heavy's death and the intro hide.
    for (int32_t group : {3, 4, 31, 32}) w.AddTerrainGroup(ma1, group);
    // Both players in ma1 first, then moved far off, so the arrival blocks see them in the unit
    // while no light sees them.
    Place(ma1, ma1);
    for (int player : {1, 2}) w.Player(player).record.position = farAway;
  }
  // The yard after the intro (its flags as the intro leaves them), players elsewhere so that
  // only the blocks a test wakes run.
  void AfterTheIntro() {
    // With both players out of every unit and the intro's flags set to 1, the intro and the
    // arrival blocks do not start, and each test wakes only the blocks it sets up.
    Place(nowhere, nowhere);
    for (const char* flag : {"ma1cameraintro", "introdialog", "interactisready", "mxguard01",
                             "friendly0register"})
      Var(flag) = 1;
  }
  // Kills each object in place, as seen dead; an object that was never spawned is added first so
  // that its death still shows, for example when a taker who never appeared is put down.
  void Die(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) {
      if (world().Object(n) == nullptr) world().AddObject(n);
      world().KillInPlace(n);
    }
  }
};
using Ma1 = WorldTest<Ma1World>;

// The three story lines the intro starts; the test compares them letter for letter, including the
// mixed case of the folder names.
const std::string voska = "StartVoiceLine(\"vo\\dialog\\Ma\\VOSKA_L05_STORY_001\", 1060)";
const std::string dorva = "StartVoiceLine(\"vo\\dialog\\ma\\DORVA_L05_STORY_001\", 1060)";
const std::string keth = "StartVoiceLine(\"vo\\dialog\\Ma\\KETH_L05_STORY_001\", 1060)";
// The seven calls the intro makes, in this order, on its first tick.
const Texts intro = {"FadeScreenLayer(10, 100, 1)",
                     "BeginScriptedScene()",
                     "SendMessage(player1, MsgHoldPlayer, 1)",
                     "SendMessage(player2, MsgHoldPlayer, 1)",
                     "SendMessage(player1, MsgPrepareForCutscene, 0)",
                     "SetRevealMode(1)",
                     "SetDealerAvailable(1)"};
// One cut of the intro: the fixed camera on its markers.
Texts Cut(int32_t pos) {
  // Builds the shared tail of a camera call; Cut(2585) gives
  // "SetCameraPosition(placement(60,2585), 60, 0)", and the target and the third marker both use
  // the next placement, 2586.
  const auto marker = [](int32_t n) { return "placement(60," + std::to_string(n) + "), 60, 0)"; };
  return {"SetCameraPosition(" + marker(pos), "SetCameraTarget(" + marker(pos + 1),
          "SetCameraThirdMarker(" + marker(pos + 1), "SelectCamera(22, 0)",
          "SetCameraParam(226, 1)", "ApplyCamera(4)", "SetCameraParam(269, 200)"};
}

TEST_F(Ma1, TheIntroWaitsForPlayerOneThenRunsFiveCutsPlacesTheYardAndHandsBackControl) {
  // Without ma2's record the intro stops in the black (see the next test), so it is added before
  // player one arrives.
  world().AddUnit(ma2);
  // Player two alone in ma1 for three ticks: the intro must wait for player one.
  Place(nowhere, ma1);
  Ticks(3);
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 1)"), 0) << "player two alone starts nothing";
  Place(ma1, ma1);
  // Every tick below is counted from t, the last tick before player one is in the unit, so at(1)
  // is player one's first tick there.
  const int32_t t = engine_.tick();
  // PlayTo plays the game on and returns the calls made on each tick; 970 runs just past 966, the
  // last tick checked. The lambda below gives an empty list for a tick with no calls.
  const std::map<int32_t, Texts> did = PlayTo(t + 970);
  const auto at = [&](int32_t tick) {
    auto it = did.find(t + tick);
    return it == did.end() ? Texts{} : it->second;
  };
  const Texts first = at(1);
  // The first tick ends with the seven intro calls and then two more. The slice checked runs from
  // nine before the end to two before it, and this size check keeps both iterators inside the
  // list.
  ASSERT_GE(first.size(), intro.size() + 2);
  EXPECT_EQ(Texts(first.end() - 9, first.end() - 2), intro);
  // One spawn on each of the two ticks after the intro opens; the dealer comes on the second.
  EXPECT_EQ(at(2), Texts{Spawn(2563)});
  EXPECT_EQ(at(3), Texts{Spawn(dealer)});
  EXPECT_EQ(at(4), (Texts{"SetUnitHidden(unit(61), 1)", "BeginScriptedScene()",
                          "SendMessage(player2, MsgHoldPlayer, 1)", "ShowChapterBanner(0, 1)",
                          "EndScriptedScene()", voska, "PlayVoiceLine(1)"}))
      << "the banner slot cleared and the scene ended right after the intro opens it again";
  // The cuts fall at ticks 99, 280, 419, 586 and 723, each one a screen fade followed by a fixed
  // camera on the next pair of markers.
  EXPECT_EQ(at(99), Joined({{"FadeScreenLayer(11, 100, 1)"}, Cut(2585)})) << "after 94.0 and 1.0";
  EXPECT_EQ(at(280), Joined({{"FadeScreenLayer(11, 100, 1)", Spawn(2552), Spawn(2553)},
                             Cut(2587)}));
  EXPECT_EQ(at(419), Joined({{"FadeScreenLayer(11, 100, 1)"}, Cut(2589)}));
  EXPECT_EQ(at(586), Joined({{"FadeScreenLayer(10, 0, 30)", "FadeScreenLayer(11, 100, 1)"},
                             Cut(2591)}));
  // On the last cut each carrier is spawned before its light: 2506 before 2500 and 2507 before
  // 2501, and the hostages 2498 and 2499 come first.
  EXPECT_EQ(at(723), Joined({{"FadeScreenLayer(10, 0, 30)", "FadeScreenLayer(11, 100, 1)",
                              Spawn(2498), Spawn(2499), Spawn(2506), Spawn(2500), Spawn(2507),
                              Spawn(2501)},
                             Cut(2593)}))
      << "the hostages, then the first two searchlights, each carrier before its light";
  // The third pair of lights comes 15 ticks later and the fourth pair 15 after that, on the same
  // tick the two terrain groups are hidden.
  EXPECT_EQ(at(738), (Texts{Spawn(2508), Spawn(2502)}));
  EXPECT_EQ(at(753), (Texts{"SetTerrainGroupHidden(group(60,31), 1)",
                            "SetTerrainGroupHidden(group(60,32), 1)", Spawn(2509), Spawn(2503)}));
  EXPECT_EQ(at(874), (Texts{"SetRevealMode(0)", "FadeScreenLayer(10, 0, 1)",
                            "ShowChapterBanner(9001, 1)"}));
  // At 964 the banner is taken down and both players are released; the two voice lines follow on
  // 964 and 965, and the props 2552 and 2553 spawned at 280 are removed at 966.
  EXPECT_EQ(at(964), (Texts{"ShowChapterBanner(9001, 0)", "SetTerrainGroupHidden(group(60,31), 1)",
                            "EndScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 0)",
                            "SendMessage(player2, MsgHoldPlayer, 0)", dorva, "PlayVoiceLine(2)"}));
  EXPECT_EQ(at(965), (Texts{keth, "PlayVoiceLine(3)"}));
  EXPECT_EQ(at(966), (Texts{"SetRevealMode(0)", "ShowText(0)", "FadeScreenLayer(11, 0, 1)",
                            "RemoveObject(object(2552), 1)", "RemoveObject(object(2553), 1)"}));
  EXPECT_EQ(Var("currentcam"), 12);
  EXPECT_EQ(Var("interactisready"), 1);
  EXPECT_EQ(Var("introdialog2"), 1);
  // The count of six covers the whole run, so a second pass of the intro would push it above six.
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 1)"), 6) << "the intro runs once";
}

// Here ma2's record is never added: the trace ends at the intro's waiting block, the screen is not
// faded back and the players are not released.
TEST_F(Ma1, WithoutMa2sRecordTheIntroHoldsThePlayersInTheBlack) {
  TraceOn();
  Ticks(200);
  EXPECT_TRUE(Contains(TraceNow(), "ma1_event00_block1_line 197"));
  EXPECT_EQ(Count("FadeScreenLayer(10, 0, 30)"), 0);
  EXPECT_EQ(Count("SendMessage(player1, MsgHoldPlayer, 0)"), 0);
  // ma1cameraintro stays 0 because the intro never reaches its end.
  EXPECT_EQ(Var("ma1cameraintro"), 0);
}

TEST_F(Ma1, ASearchlightThatSeesPlayerOneBringsItsWavesAndTheBattleCueNeverAFailure) {
  world().AddUnit(ma2);
  // 723 is the tick on which the intro test spawns searchlight 2500, so the light exists when it
  // is moved.
  TicksUntil(723);
  ASSERT_NE(world().Object(2500), nullptr);
  world().Object(2500)->record.position = {100, 0, 0, 0};
  world().Player(1).record.position = {100, 0, 250, 0};  // right under the light, at its reach
  Tick();
  // The alarm sound and sfxalarm come on the tick of the sighting; the flag and the waves follow
  // within two ticks.
  EXPECT_EQ(Count("CreateSound(1914, 1060)"), 1);
  EXPECT_EQ(Var("sfxalarm"), 1);
  // Mark lets DidSince look only at calls made after this point, leaving out the alarm tick.
  const std::size_t mark = engine_.Mark();
  Ticks(2);
  EXPECT_EQ(Var("spotted1"), 1);
  EXPECT_TRUE(Contains(DidSince(mark), Wave(101)));
  EXPECT_TRUE(Contains(DidSince(mark), Wave(102)));
  EXPECT_EQ(Var("triggermusicspotted"), 1);
  Ticks(5);
  // Five ticks after the sighting the alert clears spotted1, while playerisspotted stays 1 to hold
  // off the lights.
  EXPECT_EQ(Var("spotted1"), 0) << "5.0 on, the alert clears the lights' variables";
  EXPECT_EQ(Var("playerisspotted"), 1);
  // A sighting brings waves and a music cue but never a failed mission.
  EXPECT_EQ(Count("MsgMissionFailed"), 0);
}

// Searchlights 1 to 4 raise the alert cycle; 5 and 6 stand outside it.
TEST_F(Ma1, AlertsBringEachWavePairOnceAndHoldOffTheFirstFourLightsFor600) {
  AfterTheIntro();
  Var("spotted1") = 1;
  Var("spotted3") = 1;
  Tick();
  // Lights 1 and 3 on the same tick make one alert that brings both wave pairs: 101 and 102 for
  // light 1, 104 and 105 for light 3.
  EXPECT_EQ(DidOn(engine_.tick()), (Texts{Wave(101), Wave(102), Wave(104), Wave(105)}))
      << "two lights on one tick: one alert, both wave pairs";
  Ticks(5);
  EXPECT_EQ(Var("playerisspotted"), 1);
  EXPECT_EQ(Var("spotted3"), 0);
  // Light 2 sees the player while the alert still holds, so its wave has to wait.
  Var("spotted2") = 1;
  // Together with the five ticks above, 604 ticks have passed since the alert, and its 600-tick
  // hold has still not let wave 103 through.
  Ticks(599);
  EXPECT_EQ(Count(Wave(103)), 0) << "no waves while the alert holds";
  // One more tick clears playerisspotted; the tick after that, the sighting that was waiting
  // brings wave 103.
  Tick();
  EXPECT_EQ(Var("playerisspotted"), 0);
  Tick();
  EXPECT_EQ(Count(Wave(103)), 1) << "the alert over, the waiting sighting brings its waves";
  EXPECT_EQ(Var("playerisspotted"), 0);
  // Light 1 seeing the player a second time brings no second 101 within 700 ticks: each pair's
  // block runs once.
  Var("spotted1") = 1;
  Ticks(700);
  EXPECT_EQ(Count(Wave(101)), 1) << "each pair at most once";
}

TEST_F(Ma1, Ma2sStoryDialogueHoldsEveryAlertUntilItEnds) {
  AfterTheIntro();
  // ma1's first run of variables is 32 names starting at 2397, so it ends at 2428; 2429 is the
  // slot that run skips, and it is reached by number because ma1's table has no name for it.
  constexpr int32_t ma2_dialog_active = 2429;
  Var(ma2_dialog_active) = 1;
  Var("spotted1") = 1;
  Var("spotted5") = 1;
  // For 20 ticks, while ma2's dialogue is active, sightings by light 1 and light 5 bring no wave
  // and no alert.
  Ticks(20);
  EXPECT_EQ(Count("StartWave("), 0);
  EXPECT_EQ(Var("playerisspotted"), 0);
  Var(ma2_dialog_active) = 0;
  Tick();
  // When the dialogue ends, both held sightings bring their waves on the same tick: light 1's pair
  // and then light 5's.
  EXPECT_EQ(DidOn(engine_.tick()), (Texts{Wave(101), Wave(102), Wave(108), Wave(109)}));
  EXPECT_EQ(Var("triggermusicspotted"), 1) << "from searchlight 1, not from the heavy's light";
}

TEST_F(Ma1, TheHeavysLightBringsItsWavesWithoutTheBattleCueTheLastLightWakesTheTakers) {
  AfterTheIntro();
  Var("spotted5") = 1;
  Tick();
  // The heavy's light (light 5) brings waves 108 and 109 but leaves the battle music flag at 0.
  EXPECT_EQ(DidOn(engine_.tick()), (Texts{Wave(108), Wave(109)}));
  EXPECT_EQ(Var("triggermusicspotted"), 0);
  world().AddObject(leftTaker);
  // The left taker is alive and the right one is already dead before the last light sees the
  // player.
  Die({rightTaker});
  Var("spotted6") = 1;
  Tick();
  // Light 6 wakes only the taker who is still alive, and it does set the battle cue.
  EXPECT_EQ(DidOn(engine_.tick()),
            (Texts{Wave(110), Wave(111), "SendMessage(object(2550), MsgSetAiMode, 0)"}))
      << "a taker already down is not woken";
  EXPECT_EQ(Var("triggermusicspotted"), 1);
  EXPECT_EQ(Var("spotted5"), 1) << "lights 5 and 6 are never cleared by the unit";
}

class Ma1Takers : public Ma1 {
 protected:
  // Hostages 2498 and 2499 exist before the room is entered so that the takers have someone to aim
  // at; volume 422 spawns the right taker, which is checked, and volume 420 starts both
  // countdowns.
  void EnterTheHostageRoom() {
    AfterTheIntro();
    for (int32_t hostage : {2498, 2499}) world().AddObject(hostage);
    world().FireVolume(ma1, 422);
    Tick();
    ASSERT_TRUE(Contains(DidOn(engine_.tick()), Spawn(rightTaker)));
    world().FireVolume(ma1, 420);
    // origin_ is the first tick after 420 fires, the tick from which the counts below are
    // measured.
    origin_ = engine_.tick() + 1;
  }
  int32_t origin_ = 0;
};

TEST_F(Ma1Takers, OnceVolume420FiresEachTakerTurnsAndShootsHisHostageOnHisOwnCount) {
  EnterTheHostageRoom();
  // The right taker shoots 64 ticks after origin_: a wait of 60, then 4 more, so the turn in
  // between costs no tick. The left taker shoots at 92: a wait of 90, then 2.
  ASSERT_EQ(PlayUntil(ShotAt(rightTaker, 2498), 200) - origin_, 64) << "60.0, the turn, 4.0";
  ASSERT_EQ(PlayUntil(ShotAt(leftTaker, 2499), 200) - origin_, 92) << "90.0, the turn, 2.0";
  Ticks(20);
  // 79 is the right taker's shot at 64 plus a wait of 15.
  EXPECT_EQ(FirstTickOf("SendMessage(object(2551), MsgSetAiMode, 0)") - origin_, 79)
      << "awake 15.0 after his shot";
  // The left taker is turned towards his hostage once, not on every tick.
  EXPECT_EQ(Count("MakeFacingParam(object(2550), object(2550), {54, 0, 5, 1, 1})"), 1);
}

TEST_F(Ma1Takers, AHostageFreedBeforeHisTakersShotIsNeverShotAt) {
  EnterTheHostageRoom();
  TraceOn();
  // 50 ticks is before the left taker's 92, so hostage 2499 is gone by the time his count runs
  // out.
  Ticks(50);
  world().RemoveObject(&world().Object(2499)->record, 1);  // freed and led away
  Ticks(150);
  EXPECT_EQ(Count(ShotAt(leftTaker, 2499)), 0);
  EXPECT_EQ(Count(ShotAt(rightTaker, 2498)), 1);
  // The trace ends in the left taker's block, which waits there with hostage 2499 gone; the right
  // taker's hostage is still shot.
  EXPECT_TRUE(Contains(TraceNow(), "ma1_event01_block18_line 544")) << "waiting for good";
}

TEST_F(Ma1Takers, BothTakersDownHideTheirGroupAndCycleTheGate) {
  EnterTheHostageRoom();
  Die({leftTaker, rightTaker});
  // The gate 2567 is added so that the object its state messages name exists in the world.
  world().AddObject(2567);
  Tick();
  EXPECT_TRUE(Contains(DidOn(engine_.tick()), "SetTerrainGroupHidden(group(60,3), 1)"));
  EXPECT_EQ(PlayUntil("SendMessage(object(2567), MsgSetObjectState, 1)", 700) - engine_.tick(), 0);
  // The gate is cycled: it gets state 1 and state 0, each once.
  EXPECT_EQ(Count("SendMessage(object(2567), MsgSetObjectState, 0)"), 1);
}

TEST_F(Ma1, TheHeavysDeathOpensTheWayToMa2) {
  AfterTheIntro();
  // ma2 starts hidden so that the test can see the heavy's death reveal it.
  world().AddUnit(ma2).hidden = true;
  world().FireVolume(ma1, 419);
  Tick();
  // Volume 419 spawns the heavy and sets out_of_spotlights, the flag that also ends the partner's
  // orders below.
  EXPECT_TRUE(Contains(DidOn(engine_.tick()), Spawn(heavy)));
  EXPECT_EQ(Var("out_of_spotlights"), 1);
  Die({heavy});
  Tick();
  const Texts did = DidOn(engine_.tick());
  EXPECT_TRUE(Contains(did, "SetTerrainGroupHidden(group(60,4), 1)"));
  // Unhiding unit 61 shows up in the world as ma2's record being shown.
  EXPECT_TRUE(Contains(did, "SetUnitHidden(unit(61), 0)"));
  EXPECT_FALSE(world().Unit(ma2)->hidden);
}

TEST_F(Ma1, ThePartnerIsSentFromMarkerToMarkerUntilTheYardsEnd) {
  AfterTheIntro();
  // The orders from the first marker and from the last, given in the order their volumes were
  // fired: 418, 423, 427.
  const std::string toFirst = "SendMessage(player2, MsgMoveOrder, {placement(60,2538), 2, 2, 5})";
  const std::string toLast = "SendMessage(player2, MsgMoveOrder, {placement(60,2531), 2, 2, 5})";
  world().FireVolume(ma1, 418);
  world().FireVolume(ma1, 423);
  world().FireVolume(ma1, 427);
  Tick();
  EXPECT_EQ(DidOn(engine_.tick()), (Texts{toFirst, toLast})) << "in the order of the starts";
  Ticks(2);
  // The orders are given again every tick while the partner is still under the searchlights.
  EXPECT_EQ(DidOn(engine_.tick()), (Texts{toFirst, toLast})) << "again on every tick";
  world().FireVolume(ma1, 419);
  Tick();
  // The mark comes after the tick on which 419 fired, so the five ticks checked all fall after
  // out_of_spotlights is set.
  const std::size_t mark = engine_.Mark();
  Ticks(5);
  EXPECT_FALSE(Contains(DidSince(mark), toFirst)) << "out of the searchlights: no more orders";
  EXPECT_FALSE(Contains(DidSince(mark), toLast));
}

// The yard's cameras: player one arriving in the unit, and then in each of volumes 418 to 421,
// gets that camera, from its position marker towards its target, and his camera state moves on.
struct YardCameraCase {
  const char* name;
  // 0 stands for player one arriving in the unit instead of stepping into a volume.
  int32_t volume;  // 0: player one arrives in the unit
  // pos is the camera's position marker, target is the marker it looks at (pos + 1 in every case)
  // and state is the value g_camerastate1 should reach.
  int32_t pos, target, state;
};
class Ma1YardCamera : public WorldCases<Ma1World, YardCameraCase> {};
TEST_P(Ma1YardCamera, PlayerOneInTheVolumeGetsItsCamera) {
  const YardCameraCase& c = GetParam();
  AfterTheIntro();
  if (c.volume == 0) {
    // Only player one is put in ma1, and that arrival picks the first camera.
    Place(ma1, nowhere);
  } else {
    world().SetOccupants(ma1, c.volume, 1);
  }
  Tick();
  // ContainsRun requires the camera calls to come one after another, not just to appear somewhere
  // in the tick's calls.
  EXPECT_PRED2(ContainsRun, Did(), CameraCalls(ma1, 1, c.pos, c.target, c.target, 22, 200, 0, 60));
  EXPECT_EQ(Var("g_camerastate1"), c.state);
  EXPECT_EQ(Var("g_camerastate2"), 0) << "player two's camera stays";
}
// Each step along the yard moves the position marker up by two and the camera state up by one: the
// arrival uses 2571 and state 1, volume 421 uses 2579 and state 5.
INSTANTIATE_TEST_SUITE_P(Ma1, Ma1YardCamera,
                         testing::Values(YardCameraCase{"Arrival", 0, 2571, 2572, 1},
                                         YardCameraCase{"Volume418", 418, 2573, 2574, 2},
                                         YardCameraCase{"Volume419", 419, 2575, 2576, 3},
                                         YardCameraCase{"Volume420", 420, 2577, 2578, 4},
                                         YardCameraCase{"Volume421", 421, 2579, 2580, 5}),
                         CaseName);

TEST_F(Ma1, TheDealerGreetsOpensHisShopEachUseAndLeavesAtVolume418) {
  AfterTheIntro();
  world().AddObject(dealer);
  // Volume 433 brings the greeting; setting the use state to 1 and calling Changed stands for
  // player one using the dealer.
  world().FireVolume(ma1, 433);
  world().Object(dealer)->attributes[engine::AttrUseState] = 1;
  world().Changed();
  ASSERT_GT(PlayUntil("OpenScreen(\"weaponshop\")", 30), 0);
  // Within 80 ticks the dealer goes to state 2. The use state is still 1, so a tick later he opens
  // the shop again.
  ASSERT_GT(PlayUntil("SendMessage(object(2564), MsgSetObjectState, 2)", 80), 0);
  Tick();
  ASSERT_GT(PlayUntil("OpenScreen(\"weaponshop\")", 30), 0) << "used again: the shop again";
  // The dealer's reaction line is heard once, even though the shop opens twice.
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_"
                  "CONFIDENT01\", 1060)"),
            1);
  // Player one in volume 418 makes the dealer unavailable.
  world().SetOccupants(ma1, 418, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(Contains(DidOn(engine_.tick()), "SetDealerAvailable(0)"));
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// Each entry is an event, a block, the script line of a wait, and that wait's length in ticks,
// with an optional reason a wait of 0 is expected. For example, {0, 1, 209, 94} followed by {0, 1,
// 211, 1} is the "94.0 and 1.0" before the intro's cut at its tick 99.
const WaitTable ma1Waits = {
    // the intro
    {0, 0, 153, 0, monitorEndsInItsTick},
    {0, 1, 182, 1}, {0, 1, 184, 1}, {0, 1, 186, 1}, {0, 1, 197, 0},
    {0, 1, 209, 94}, {0, 1, 211, 1}, {0, 1, 214, 179}, {0, 1, 216, 1}, {0, 1, 218, 1},
    {0, 1, 223, 1}, {0, 1, 225, 135}, {0, 1, 227, 1}, {0, 1, 229, 1}, {0, 1, 231, 1},
    {0, 1, 234, 165}, {0, 1, 236, 1}, {0, 1, 238, 1}, {0, 1, 242, 135}, {0, 1, 244, 1},
    {0, 1, 246, 1}, {0, 1, 259, 15}, {0, 1, 261, 15}, {0, 1, 263, 0}, {0, 1, 264, 0},
    {0, 1, 265, 30}, {0, 1, 267, 60}, {0, 1, 269, 1}, {0, 1, 271, 30}, {0, 1, 281, 90},
    {0, 1, 284, 0}, {0, 1, 295, 0}, {0, 1, 297, 0}, {0, 1, 307, 0}, {0, 1, 308, 0},
    // the volumes' cameras and groups, the dealer, the arrow
    {1, 0, 342, 0, monitorEndsInItsTick},
    {1, 1, 343, 0},
    {1, 2, 345, 0, monitorEndsInItsTick},
    {1, 3, 347, 0, monitorEndsInItsTick},
    {1, 4, 348, 0},
    {1, 5, 350, 0, monitorEndsInItsTick},
    {1, 6, 362, 0}, {1, 7, 373, 15}, {1, 7, 375, 60}, {1, 7, 376, 0},
    {1, 11, 426, 0}, {1, 12, 467, 0}, {1, 13, 475, 0},
    // the heavy, the takers, the alerts
    {1, 16, 511, 0}, {1, 16, 512, 0}, {1, 18, 540, 90}, {1, 18, 541, 0}, {1, 18, 542, 0},
    {1, 18, 543, 2}, {1, 18, 544, 0}, {1, 18, 545, 15}, {1, 18, 546, 0}, {1, 19, 556, 60},
    {1, 19, 557, 0}, {1, 19, 558, 0}, {1, 19, 559, 4}, {1, 19, 560, 0}, {1, 19, 561, 15},
    {1, 19, 562, 0}, {1, 20, 577, 0}, {1, 20, 578, 0}, {1, 20, 579, 600}, {1, 20, 580, 0},
    {1, 21, 608, 5}, {1, 21, 614, 600}, {1, 28, 702, 0}, {1, 29, 711, 0},
    // the music
    {2, 0, 766, 150}, {2, 1, 780, 30}, {2, 2, 797, 150}, {2, 3, 812, 30}, {2, 3, 814, 30},
    {2, 4, 834, 30}, {2, 4, 836, 120}, {2, 5, 854, 30}, {2, 7, 881, 30}};

// A camera cut's markers are the unit's own placements, there whenever the cut runs.
const char* const ownMarkers = "the cut's markers are the unit's own placements";

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma1RoadWaits = {
    ma1Waits,
    {{"cameraeight",
      {{0, 0, 67, 0, ownMarkers}, {0, 0, 68, 0, ownMarkers}, {0, 0, 69, 0, ownMarkers}}},
     {"cameranine",
      {{0, 0, 80, 0, ownMarkers}, {0, 0, 81, 0, ownMarkers}, {0, 0, 82, 0, ownMarkers}}},
     {"cameraten",
      {{0, 0, 93, 0, ownMarkers}, {0, 0, 94, 0, ownMarkers}, {0, 0, 95, 0, ownMarkers}}},
     {"cameraeleven",
      {{0, 0, 106, 0, ownMarkers}, {0, 0, 107, 0, ownMarkers}, {0, 0, 108, 0, ownMarkers}}},
     {"cameratwelve",
      {{0, 0, 119, 0, ownMarkers}, {0, 0, 120, 0, ownMarkers}, {0, 0, 121, 0, ownMarkers}}},
     {"partner_spotlight_hussle",
      {{0, 0, 35, 0, "its trigger has found the marker's unit, ma1 itself, on that tick"}}}},
    {{0, 1},
     {1, 6},
     {1, 11},
     {1, 14},
     {1, 15},
     {1, 16},
     {1, 17},
     {1, 20},
     {1, 21},
     {2, 2},
     {2, 3},
     {2, 4},
     {2, 7}},
};

// From player one's first tick with the level's objects, groups and ma2's record turning up late:
// the intro, the dealer's greeting and shop, an alert by the first light, the yard's volumes,
// the heavy, the hostage room with its countdowns run out and the last light's sighting, the
// takers down, and the music chain through an alert to the heavy's fight and the way out.
TEST_F(Ma1, MainRoadWaitsWhereTheScriptDoes) {
  // ma2's record and the gate come in at the start; the level's other objects and groups come late
  // through LateLevelData, so every wait must still be passed at its line.
  world().AddUnit(ma2);
  world().AddObject(2567);
  LateLevelData::Install(engine_);
  // ExpectRoad plays the steps below and checks each wait met against ma1RoadWaits.
  ExpectRoad("ma1", ma1RoadWaits, [&] {
    TickWithMusicFlag();
    ASSERT_TRUE(RunUntilCalled("RemoveObject(object(2553), 1)"));
    world().FireVolume(ma1, 433);
    world().Object(dealer)->attributes[engine::AttrUseState] = 1;
    world().Changed();
    ASSERT_TRUE(RunUntilCalled("OpenScreen(\"weaponshop\")"));
    // The use state goes back to 0 so that the dealer does not open his shop a second time on the
    // road.
    world().Object(dealer)->attributes[engine::AttrUseState] = 0;
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(2564), MsgSetObjectState, 2)"));
    // Music channel 0 is stopped by hand so that the chain goes on to its next queued track, as in
    // the music test.
    world().StopMusic(0);
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1280, \"MX_MA1_03\", 0)"));
    // An alert by the first light, waited out until the background comes back.
    Var("spotted1") = 1;
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(3841, \"BG_MA1_01\", 0)"));
    world().StopMusic(0);
    // Each volume is both fired and filled by player one, so both the cameras and the blocks that
    // fire on entry run.
    for (int32_t volume : {418, 432, 429, 430, 420, 421}) {
      world().FireVolume(ma1, volume);
      world().SetOccupants(ma1, volume, engine::OccupantPlayerOne);
    }
    Ticks(70);
    world().FireVolume(ma1, 422);
    ASSERT_TRUE(RunUntilCalled(ShotAt(rightTaker, 2498)));
    ASSERT_TRUE(RunUntilCalled(ShotAt(leftTaker, 2499)));
    Var("spotted6") = 1;
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(2550), MsgSetAiMode, 0)"));
    Ticks(20);
    // Both takers are put down only after light 6 has woken the one still alive, so the gate's
    // cycle follows the sighting.
    Die({leftTaker, rightTaker});
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(2567), MsgSetObjectState, 1)"));
    world().FireVolume(ma1, 419);
    ASSERT_TRUE(RunUntilCalled("SetMusicChannel(0, \"MX_MA1_02\", 0, 5)"));
    Die({heavy});
    ASSERT_TRUE(RunUntilCalled("SetUnitHidden(unit(61), 0)"));
    world().FireVolume(ma1, 431);  // reached while the alert's cue is still on
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(3840, \"BG_MA1_01\", 0)"));
    Tick();
  });
  // The alert by the first light brought its waves once over the whole road, and the mission never
  // failed.
  EXPECT_EQ(Count(Wave(101)), 1);
  EXPECT_EQ(Count("MsgMissionFailed"), 0);
}

// The music: the yard's cue, the background, each alert's cue and back, looping until the heavy.
TEST_F(Ma1, MusicChainLoopsTheAlertCueUntilTheHeavysFight) {
  AfterTheIntro();
  // mxguard01 is set back to 0 after AfterTheIntro set it to 1, so that the yard's cue block runs
  // again.
  Var("mxguard01") = 0;
  TickWithMusicFlag();
  EXPECT_TRUE(Contains(DidOn(engine_.tick()), "SetMusicChannel(0, \"MX_MA1_01\", 0, 5)"));
  ASSERT_GT(PlayUntil("QueueMusicTrack(3841, \"BG_MA1_01\", 0)", 200), 0);
  world().StopMusic(0);
  ASSERT_GT(PlayUntil("QueueMusicTrack(1280, \"MX_MA1_03\", 0)", 100), 0);
  // Two passes prove that the alert cue loops: each alert sets the cue, queues the background, and
  // clears triggermusicspotted within 60 ticks after the music stops.
  for (int alert = 0; alert < 2; ++alert) {
    SCOPED_TRACE(alert);
    Var("triggermusicspotted") = 1;
    Tick();
    EXPECT_TRUE(Contains(DidOn(engine_.tick()), "SetMusicChannel(0, \"MX_MA1_03\", 0, 5)"));
    ASSERT_GT(PlayUntil("QueueMusicTrack(3841, \"BG_MA1_01\", 0)", 200), 0);
    world().StopMusic(0);
    Tick();
    EXPECT_TRUE(Contains(DidOn(engine_.tick()), "SetMusicChannel(1, \"BG_MA1_01\", 0, 15)"));
    Ticks(60);
    EXPECT_EQ(Var("triggermusicspotted"), 0);
  }
  // spawn_heavy ends the loop with the heavy's own cue.
  Var("spawn_heavy") = 1;
  Tick();
  EXPECT_EQ(DidOn(engine_.tick()), (Texts{"SetMusicChannel(0, \"MX_MA1_02\", 0, 5)",
                                          "SetMusicChannel(1, \"\", 15, 0)"}))
      << "the heavy's cue";
  Var("triggermusicspotted") = 1;
  Ticks(200);
  // The count stays at the two loop passes: an alert after the heavy brings no alert cue.
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_MA1_03\", 0, 5)"), 2) << "the alert loop is over";
}

// The hostages as friends, the way out's music and the heavy's fight music cut short, the
// version message and the variable table.

TEST_F(Ma1, PlayerOneInTheYardMakesTheHostagesFriendsAndOnlyOneSeenDeadIsReported) {
  Tick();
  // On player one's first tick in the yard the two hostages are registered as friends, once each.
  EXPECT_EQ(Calls("RegisterFriendly("), (Texts{"RegisterFriendly(10)", "RegisterFriendly(11)"}));
  AfterTheIntro();
  Die({2498});
  world().AddObject(2499);
  // KillObject takes 2499 away without his being seen dead, unlike Die, which kills 2498 where he
  // stands.
  world().KillObject(2499);  // led away: gone, not seen dead
  Ticks(3);
  // The deaths are reported only while player one is in the yard.
  EXPECT_EQ(Calls("ReportFriendlyDeath(").size(), 0u) << "player one away from the yard";
  Place(ma1, ma1);
  Ticks(3);
  // Only the hostage seen dead is reported, and the friends are not registered again.
  EXPECT_EQ(Calls("ReportFriendlyDeath("), Texts{"ReportFriendlyDeath(10)"});
  EXPECT_EQ(Calls("RegisterFriendly(").size(), 2u) << "registered once";
}

// Volume 431 on the way out: the fight cue queued for ma2, behind the background when an
// alert's cue is on.
struct WayOut {
  const char* name;
  // The value put into triggermusicspotted before volume 431 is fired.
  int32_t alertCue;
  // atOnce holds the music calls on the tick 431 is fired; thirtyLater holds those that come 30
  // ticks later.
  Texts atOnce, thirtyLater;
};
class Ma1WayOut : public WorldCases<Ma1World, WayOut> {};

TEST_P(Ma1WayOut, Volume431QueuesTheFightCueForMa2) {
  AfterTheIntro();
  Var("triggermusicspotted") = GetParam().alertCue;
  world().FireVolume(ma1, 431);
  Tick();
  EXPECT_EQ(MusicCalls(engine_), GetParam().atOnce);
  EXPECT_EQ(Var("mxbattlemusic"), 1);
  // On the 29 ticks after the first, no music call is added.
  Ticks(29);
  EXPECT_EQ(MusicCalls(engine_), GetParam().atOnce);
  // The 30th tick adds thirtyLater; in the quiet case that list is empty, so the calls stay the
  // same.
  Tick();
  EXPECT_EQ(MusicCalls(engine_), Joined({GetParam().atOnce, GetParam().thirtyLater}));
  Ticks(100);
  // Over 130 ticks the fight cue is queued once.
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_MA1_02\", 0)"), 1) << "once";
}

INSTANTIATE_TEST_SUITE_P(
    Ma1, Ma1WayOut,
    testing::Values(WayOut{"Quiet", 0, {"QueueMusicTrack(1280, \"MX_MA1_02\", 0)"}, {}},
                    WayOut{"DuringAnAlert",
                           1,
                           {"SetMusicChannel(1, \"BG_MA1_01\", 0, 30)",
                            "SetMusicChannel(0, \"\", 15, 0)"},
                           {"QueueMusicTrack(1280, \"MX_MA1_02\", 0)"}}),
    CaseName);

TEST_F(Ma1, TheHeavysDeathEndsHisFightMusicBeforeItRunsOut) {
  AfterTheIntro();
  Var("spawn_heavy") = 1;
  Tick();
  // The heavy's cue queues the background within 40 ticks; for the next 130 the fight music plays
  // on and mxpass5 is set.
  ASSERT_GT(PlayUntil("QueueMusicTrack(3841, \"BG_MA1_01\", 0)", 40), 0);
  Ticks(130);
  EXPECT_EQ(Var("mxpass5"), 1);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_MA1_01\", 0, 15)"), 0) << "the fight music plays on";
  // The heavy's death switches back to the background on that same tick.
  Var("heavy_isdead") = 1;
  Tick();
  const int32_t back = engine_.tick();
  EXPECT_EQ(DidOn(back), (Texts{"SetMusicChannel(1, \"BG_MA1_01\", 0, 15)",
                                "SetMusicChannel(0, \"\", 15, 0)"}));
  // The background is queued 30 ticks after the switch back.
  ASSERT_EQ(PlayUntil("QueueMusicTrack(3840, \"BG_MA1_01\", 0)", 40) - back, 30);
  EXPECT_EQ(Var("mxpass6"), 1);
  // The heavy stays dead and the fight music quiet: the background comes back once.
  Ticks(40);
  // 40 more ticks with the heavy still dead bring no second switch back.
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_MA1_01\", 0, 15)"), 1);
}

TEST_F(Ma1, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("ma1");
}

TEST(Ma1Module, VariableTableSkipsMa2sDialogueFlag) {
  // Two runs of names: 32 starting at 2397, ending at 2428, then 37 starting at 2430. The one
  // number left out between them, 2429, is ma2's dialogue flag, which the alert test reaches by
  // number.
  ExpectVariableRuns(
      MA_SCRIPTS, "ma1",
      {{2397,
        {"out_of_spotlights", "currentcam", "ma1cameraintro", "interactisready", "spokentodealer",
         "unloaddealer", "vohandle", "spotted1", "spotted2", "spotted3", "spotted4", "introdialog",
         "introdialog2", "dealervo", "friendly0register", "friendly0death", "friendly1death",
         "unhidebacktrackcol", "ma1arrow", "ma1arrowdisappear", "spawn_gunner", "spawn_heavy",
         "spotted5", "heavy_isdead", "spawn_hostages", "hostagesave01", "hostagesave02",
         "spotted6", "hostage_countdown1", "hostage_countdown2", "unblock_progress",
         "playerisspotted"}},
       {2430,
        {"spawn_alert_1", "triggermusicspotted", "spawn_alert_2", "spawn_alert_3",
         "spawn_alert_4", "spawn_alert_5", "spawn_alert_6", "left_hostage_taker_wakeup",
         "right_hostage_taker_wakeup", "spawn_ai_pathing_helper_procs", "mxguard01", "mxpass1",
         "mxguard02", "mxpass2", "mxguard03", "mxbattlemusic", "mxpass3", "mxguard04",
         "mxguard05", "mxpass5", "mxguard06", "mxpass6", "mxguard07", "g_camerastate1",
         "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
         "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked", "play",
         "killwatcher"}}});
}

}  // namespace
