// ma8, the equipment room, loaded from ma_scripts.so and played in the stand-in engine: the
// entry and the placing by who plays whom, the story scene, the partner's barrier and when he
// comes out, the objective with the locker's first and later armings, DRAVELK's barrier with the
// last dialogue, the leaving, the music chain, the barriers' emitters and beam-off sounds, and
// the waits of the main road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma8 = engine::unit::ma8;
constexpr int32_t ma9 = engine::unit::ma9;

// Object ids of the arrow, the partner's console, the locker and DRAVELK's console; the tests
// expect the locker and the console to come back as SpawnPlacement of the same numbers, so each of
// the two is both a placement and an object here.
constexpr int32_t arrow = 2931, partnerConsole = 2932, locker = 2933, dravelkConsole = 2934;
constexpr int32_t dravelk = 2873;
// The expected StopEmitterSound(6, 0) and StopEmitterSound(7, 0) calls use these handles, which
// OpenWorld binds to the level entities 2945 and 2944.
constexpr int32_t partnerEmitter = 6, dravelkEmitter = 7;  // the emitters' handles in this world

// Each helper builds the exact text of one recorded call, so every expectation is a string
// comparison and must match the recorder's format character for character.
std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Removed(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Spawned(int32_t n) { return "SpawnPlacement(placement(67," + std::to_string(n) + "))"; }
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(67," + std::to_string(g) + "), 1)";
}
// A held player is bracketed as Hold(n, 1) … Hold(n, 0); the placing test expects both warps to
// fall inside one such bracket.
std::string Hold(int player, int hold) {
  return "SendMessage(player" + std::to_string(player) + ", MsgHoldPlayer, " +
         std::to_string(hold) + ")";
}
// The marker number lands in the position's first coordinate because OpenWorld places markers
// 2936, 2939 and 2940 at an x equal to their own number, so a warp's text tells which marker it
// went to.
std::string Warp(int player, int32_t marker) {
  return "SendMessage(player" + std::to_string(player) + ", MsgWarpToPosition, position(" +
         std::to_string(marker) + ", 0, 0))";
}
std::string Voice(const std::string& name) {
  return "StartVoiceLine(\"vo\\dialog\\ma\\" + name + "\", 1067)";
}
std::string Sound(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }
// Dorva's view uses the same three markers as the arrow volume's camera, 2953, 2956 and 2954; the
// trailing 1, 0 differ from the 0, 60 the hall cameras expect.
Texts DorvaView(int view) { return CameraCalls(ma8, view, 2953, 2956, 2954, 25, 200, 1, 0); }
Texts KethView(int view) { return CameraCalls(ma8, view, 2959, 2960, 2960, 25, 200, 1, 0); }

// Expected once, as one contiguous run, whenever the unit is entered; it runs even while player
// one is elsewhere.
const Texts entry = {"SetPlayerTwoLinked(0)", "SetPartnerJoined(0)", "SetDealerAvailable(1)",
                     "DisablePlayerWeapons()", "SendMessage(player2, MsgSetAiMode, 19)"};
// Its last entry, the arrow's state set to 0, is what the scene test waits for before checking
// that every other entry was recorded.
const Texts storyScene = {
    "SetRevealMode(1)",           "PrepareLetterboxReveal(7)",
    "OpenScreen(\"ma\")",         "RampSoundGroup(9, 50, 30)",
    "ShowText(508010)",           Voice("DORVA_L05_STORY_010"),
    "ShowText(508020)",           Voice("KETH_L05_STORY_008"),
    "ShowText(508030)",           Voice("DRAVELK_L05_STORY_003"),
    "RampSoundGroup(9, 100, 30)", "SetLetterboxMode(0, 0)",
    "SetRevealMode(0)",           "SendMessage(object(2931), MsgSetObjectState, 0)"};
// Begins with the hint that FreeThePartner waits for and ends with the locker's placement that
// ReachTheLocker waits for; both cash awards are expected even in single play.
const Texts objective = {"ShowHint(8051, 1)",
                         "AwardCash(0, 1, 35000)",
                         "AwardCash(1, 1, 35000)",
                         "RampSoundGroup(9, 50, 30)",
                         Voice("DORVA_L05_OBJ_022"),
                         Voice("KETH_L05_OBJ_028"),
                         Voice("DRAVELK_L05_STORY_004"),
                         Voice("KETH_L05_OBJ_029"),
                         "RampSoundGroup(9, 100, 30)",
                         "EndScriptedScene()",
                         Spawned(locker)};
// Its last entry, the ramp back to 100, marks the end of the dialogue; tests wait for it, then
// expect EndScriptedScene five ticks later.
const Texts lastDialogue = {"OpenScreen(\"ma\")",           "ShowText(508080)",
                            Voice("KETH_L05_STORY_014"),    "ShowText(508090)",
                            Voice("DRAVELK_L05_STORY_011"), "ShowText(508100)",
                            Voice("DORVA_L05_STORY_019"),   "ShowText(508110)",
                            Voice("DRAVELK_L05_STORY_012"), "ShowText(508120)",
                            Voice("DRAVELK_L05_STORY_005"), "ShowText(508130)",
                            Voice("DORVA_L05_STORY_012"),   "ShowText(508140)",
                            Voice("DRAVELK_L05_STORY_006"), "RampSoundGroup(9, 100, 30)"};
// The three music steps, each two channel settings followed by one queued track; MusicCalls is
// compared against them exactly, so an extra or reordered call fails the music test.
const Texts firstCue = {"SetMusicChannel(1, \"BG_MA5_01\", 0, 15)",
                        "SetMusicChannel(0, \"\", 15, 0)",
                        "QueueMusicTrack(1280, \"MX_MA7_01\", 0)"};
const Texts secondCue = {"SetMusicChannel(0, \"MX_MA7_01\", 0, 5)",
                         "SetMusicChannel(1, \"\", 30, 0)",
                         "QueueMusicTrack(7681, \"BG_MA5_01\", 0)"};
const Texts thirdCue = {"SetMusicChannel(1, \"BG_MA5_01\", 0, 30)",
                        "SetMusicChannel(0, \"\", 90, 0)",
                        "QueueMusicTrack(7680, \"BG_MA5_01\", 0)"};

// ma8 as ma7 hands over: both players in the room, DRAVELK and the barriers there, the locker and
// the second console not placed yet; single play, player one plays KETH.
class Ma8World : public UnitPlay {
 protected:
  // Markers 2936, 2939 and 2940 get an x equal to their number for the warp checks; the locker and
  // DRAVELK's console exist but are not live until spawned; terrain groups 7 and 33 are the ones
  // the barriers hide; Place(ma8, ma8) puts player one and then player two in the room.
  void OpenWorld() {
    // A failed load is fatal here, so no test runs against a half-built world.
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma8", ma8));
    sim::World& w = world();
    for (int32_t m : {2936, 2939, 2940})
      w.AddPlacement(ma8, m, {static_cast<float>(m), 0.0f, 0.0f, 0.0f});
    for (int32_t m : {2953, 2954, 2956, 2957, 2958, 2959, 2960, 2963, 2964, locker, dravelkConsole})
      w.AddPlacement(ma8, m);
    for (int32_t g : {7, 33}) w.AddTerrainGroup(ma8, g);
    for (int32_t v : {528, 529, 532, 533}) w.AddVolume(ma8, v);
    for (int32_t o : {arrow, partnerConsole, 2946, 2947, 2948, 2949, 2950, 2951, 2952, dravelk})
      w.AddObject(o);
    w.AddObject(locker).live = false;
    w.AddObject(dravelkConsole).live = false;
    w.AddLevelEntity(ma8, 2945, partnerEmitter);
    w.AddLevelEntity(ma8, 2944, dravelkEmitter);
    Place(ma8, ma8);
  }
  // Marks the object as used the way a player's use would; NewLockerWhenRemoved resets it to 0 for
  // a respawned locker.
  void Use(int32_t object) { world().Object(object)->attributes[engine::AttrUseState] = 1; }
  // The partner's barrier switched off from its console and the partner out, up to the hint.
  void FreeThePartner() {
    // One tick first so the entry has run before the console is used.
    Tick();
    Use(partnerConsole);
    // In single play the partner comes out at once, so the hint is the end of this step.
    ASSERT_TRUE(RunUntilCalled("ShowHint(8051, 1)"));
  }
  // From the hint to the locker placed: the hint read, the remarks heard.
  void ReachTheLocker() {
    ASSERT_NO_FATAL_FAILURE(FreeThePartner());
    // Fifteen ticks with the hint shown, then the advance press reads it and lets the remarks
    // play; up to 2000 ticks are allowed for the locker to be placed.
    Ticks(15);
    PressAdvance();
    ASSERT_GT(PlayUntil(Spawned(locker), 2000), 0);
  }
  // The locker removed by the scripts comes back as a new, unused object once spawned again.
  void NewLockerWhenRemoved() {
    // Meant to be called after the scripts removed the locker and before waiting for its spawn: it
    // clears the removal and the use state so the spawned locker is unused.
    sim::ObjectState* o = world().Object(locker);
    o->gone = false;
    o->attributes[engine::AttrUseState] = 0;
  }
};
using Ma8 = WorldTest<Ma8World>;

// The placing of the characters by session and player one's character.
struct PlacingCase {
  const char* name;
  // 0 for single play, 1 for co-op.
  int32_t coop;
  // 0 when player one plays DORVA, 1 when he plays KETH, as the cases show.
  int32_t hostCharacter;
  Texts viewOne;  // player one's camera
  Texts viewTwo;  // player two's camera, in co-op
  Texts warps;    // in order
  // Expected count of SetPartnerActive(0): 1 in single play, 0 in co-op.
  int partnerActiveOff;
};
class Ma8Placing : public WorldCases<Ma8World, PlacingCase> {};
TEST_P(Ma8Placing, EachPlayerGetsHisCharactersViewAndKethHisMarker) {
  const PlacingCase& c = GetParam();
  world().coop = c.coop;
  world().hostCharacter = c.hostCharacter;
  Ticks(5);
  EXPECT_TRUE(ContainsRun(All(), entry)) << "entry: the partner apart, the weapons off";
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 1);
  EXPECT_TRUE(ContainsRun(All(), c.viewOne));
  if (!c.viewTwo.empty()) {
    EXPECT_TRUE(ContainsRun(All(), c.viewTwo));
  }
  // All warps are compared in their order; e.g. AloneAsKeth expects player one to 2940 and then
  // player two to 2936, while in co-op only the player playing KETH is sent to 2940.
  EXPECT_EQ(Calls("SendMessage(player", "MsgWarpToPosition"), c.warps);
  EXPECT_EQ(Count("SetPartnerActive(0)"), c.partnerActiveOff);
  // One camera blend per player in the session: 1 alone, 2 in co-op.
  EXPECT_EQ(Count("SetCameraBlend(0)"), c.viewTwo.empty() ? 1 : 2) << "one view per player, once";
}
INSTANTIATE_TEST_SUITE_P(
    Ma8, Ma8Placing,
    testing::Values(PlacingCase{"AloneAsDorva", 0, 0, DorvaView(1), {}, {Warp(2, 2939)}, 1},
                    PlacingCase{
                        "AloneAsKeth", 0, 1, KethView(1), {}, {Warp(1, 2940), Warp(2, 2936)}, 1},
                    PlacingCase{"HostDorva", 1, 0, DorvaView(1), KethView(2), {Warp(2, 2940)}, 0},
                    PlacingCase{"HostKeth", 1, 1, KethView(1), DorvaView(2), {Warp(1, 2940)}, 0}),
    CaseName);

// The default world is single play as KETH, so both players are warped, inside one hold of player
// one, each warp followed by its unit assignment.
TEST_F(Ma8, AloneAsKethPlayerOneIsHeldWhileBothArePutOnTheirMarkers) {
  Ticks(3);
  EXPECT_TRUE(
      ContainsRun(All(), {Hold(1, 1), "MakePositionParam(scratchPosition)", Warp(1, 2940),
                          "SetObjectUnit(player1, 67)", "MakePositionParam(scratchPosition)",
                          Warp(2, 2936), "SetObjectUnit(player2, 67)", Hold(1, 0)}));
}

TEST_F(Ma8, WithBothPlayersInTheStorySceneRunsAndTheArrowGoesOff) {
  // Player two is placed in unit 66 so only player one is in the room and the scene must wait.
  world().coop = 1;  // nobody is warped in
  Place(ma8, 66);
  Ticks(20);
  EXPECT_EQ(Count("SetRevealMode(1)"), 0) << "the scene waits for both players";
  Place(ma8, ma8);
  ASSERT_GT(PlayUntil(storyScene.back(), 2000), 0);
  EXPECT_EQ(FirstMissing(All(), storyScene), "");
  // The scene's closing: music back to 100, the bars' layer faded out, then the text cleared.
  EXPECT_PRED2(ContainsRun, All(),
               (Texts{"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)", "ShowText(0)"}))
      << "after the talk the music comes back up, the bars go, then the text";
  // Firing the arrow's volume switches the arrow on with state 1.
  world().FireVolume(ma8, 529);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(2931), MsgSetObjectState, 1)"));
  // After 400 more ticks, neither the scene nor the arrow's switch-on has repeated.
  Ticks(400);
  EXPECT_EQ(Count("SetRevealMode(1)"), 1);
  EXPECT_EQ(Count("SendMessage(object(2931), MsgSetObjectState, 1)"), 1);
}

// The partner's barrier: switched off by its console or, alone, by volume 532; the partner comes
// out at once alone, in co-op only through volume 533.
struct BarrierCase {
  const char* name;
  int32_t coop;
  // Whether the partner's console is used.
  bool console;
  bool volume532;
  bool volume533;
  // Expected: group 7 hidden and the partner made active, each once.
  bool off;
  // Expected: the hint shown once, which means the partner came out.
  bool out;
};
class Ma8Barrier : public WorldCases<Ma8World, BarrierCase> {};
TEST_P(Ma8Barrier, GoesOffAndLetsThePartnerOutAsTheSessionAllows) {
  const BarrierCase& c = GetParam();
  world().coop = c.coop;
  Tick();
  if (c.console) Use(partnerConsole);
  if (c.volume532) world().FireVolume(ma8, 532);
  if (c.volume533) world().FireVolume(ma8, 533);
  Ticks(300);
  EXPECT_EQ(Count(Group(7)), c.off ? 1 : 0);
  EXPECT_EQ(Count("SetPartnerActive(1)"), c.off ? 1 : 0);
  EXPECT_EQ(Count("ShowHint(8051, 1)"), c.out ? 1 : 0);
  // kethcomesout ends at 4 when the partner is out, 1 when only the barrier is off, 0 when nothing
  // happened.
  EXPECT_EQ(Var("kethcomesout"), c.out ? 4 : c.off ? 1 : 0);
}
// In co-op volume 532 alone does nothing, and the console switches the barrier off but the partner
// waits for volume 533; alone either the console or 532 is enough.
INSTANTIATE_TEST_SUITE_P(
    Ma8, Ma8Barrier,
    testing::Values(BarrierCase{"AloneByConsole", 0, true, false, false, true, true},
                    BarrierCase{"AloneByVolume532", 0, false, true, false, true, true},
                    BarrierCase{"CoopVolume532Alone", 1, false, true, false, false, false},
                    BarrierCase{"CoopConsoleNotYetThrough533", 1, true, false, false, true, false},
                    BarrierCase{"CoopConsoleThrough533", 1, true, false, true, true, true}),
    CaseName);

// The hall's cameras: player one in volume 528 or 533 gets the hall camera, in the arrow's
// volume 529 the arrow camera, and his camera state with it.
struct HallCameraCase {
  const char* name;
  int32_t volume;
  // The camera's three markers and the value expected in g_camerastate1 afterwards.
  int32_t pos, target, third, state;
};
class Ma8HallCamera : public WorldCases<Ma8World, HallCameraCase> {};
TEST_P(Ma8HallCamera, PlayerOneInTheVolumeGetsItsCamera) {
  const HallCameraCase& c = GetParam();
  // One tick first so the entry's own camera calls are already past when the occupancy is set.
  Tick();
  world().SetOccupants(ma8, c.volume, engine::OccupantPlayerOne);
  Tick();
  EXPECT_PRED2(ContainsRun, Did(), CameraCalls(ma8, 1, c.pos, c.target, c.third, 25, 200, 0, 60));
  EXPECT_EQ(Var("g_camerastate1"), c.state);
}
// Volumes 528 and 533 share the hall markers and state 2; the arrow volume 529 uses DORVA's
// markers and state 1.
INSTANTIATE_TEST_SUITE_P(Ma8, Ma8HallCamera,
                         testing::Values(HallCameraCase{"Hall528", 528, 2957, 2958, 2958, 2},
                                         HallCameraCase{"Arrow529", 529, 2953, 2956, 2954, 1},
                                         HallCameraCase{"PartnerOut533", 533, 2957, 2958, 2958, 2}),
                         CaseName);

TEST_F(Ma8, ThePartnersLasersGoOneByOneEachWithItsBeamOffSoundAndHeIsOutNinetyLater) {
  Tick();
  Use(partnerConsole);
  Tick();
  // Every laser time below counts from this tick, the tick the use was handled.
  const int32_t used = Now();
  EXPECT_TRUE(ContainsRun(
      Did(), {Removed(partnerConsole), Hold(1, 1), "SendMessage(player1, MsgPrepareForCutscene, 0)",
              Hold(1, 0), "BeginScriptedScene()"}));
  // Var returns the handle the scripts stored, so the check compares the actual PlaySound
  // argument.
  EXPECT_TRUE(ContainsRun(Did(), {Sound(Var("sfxdorvaoff")), "StopEmitterSound(6, 0)"}))
      << "the switch-off sound and the barrier's emitter stopped at once";
  // The lasers go in the order 2949, 2948, 2947, 2946 at 50, 67, 84 and 101 ticks after the use,
  // i.e. 50 and then three gaps of 17.
  const int32_t lasers[] = {2949, 2948, 2947, 2946};
  const int32_t sounds[] = {Var("sfxbeamoff1"), Var("sfxbeamoff2"), Var("sfxbeamoff3"),
                            Var("sfxbeamoff4")};
  const int32_t at[] = {50, 67, 84, 101};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(lasers[k]);
    EXPECT_EQ(PlayUntil(Removed(lasers[k]), 120), used + at[k]);
    EXPECT_TRUE(Contains(Did(), Sound(sounds[k]))) << "its sound on the same tick";
  }
  EXPECT_TRUE(ContainsRun(Did(), {Group(7), "SetPartnerActive(1)", "EndScriptedScene()"}));
  // The hint comes 90 ticks after the last laser, at used + 191.
  EXPECT_EQ(PlayUntil("ShowHint(8051, 1)", 200), used + 101 + 90) << "alone, out at once";
}

TEST_F(Ma8, TheObjectivePaysBothPlayersAndPlacesTheLockerAfterTheRemarks) {
  ASSERT_NO_FATAL_FAILURE(ReachTheLocker());
  EXPECT_EQ(FirstMissing(All(), objective), "");
  EXPECT_EQ(Count("AwardCash(0, 1, 35000)"), 1) << "paid to both indices also alone";
  EXPECT_EQ(Count("AwardCash(1, 1, 35000)"), 1);
  // The first ramp back to 100 at or after the hint's tick marks the end of the remarks.
  const int32_t remarksOver = FirstTickOf("RampSoundGroup(9, 100, 30)", FirstTickOf(objective[0]));
  // The locker is placed exactly 5 ticks after the remarks end.
  EXPECT_EQ(FirstTickOf(Spawned(locker)) - remarksOver, 5);
}

TEST_F(Ma8, TheFirstArmingBringsDravelkBackAndTheLockerReturnsNinetyLater) {
  ASSERT_NO_FATAL_FAILURE(ReachTheLocker());
  Ticks(3);
  Use(locker);
  Tick();
  const int32_t used = Now();
  // On the use's tick: the locker removed, the load sound played and both players' shields taken
  // off.
  EXPECT_TRUE(ContainsRun(Did(), {Removed(locker), Sound(Var("sfxlocknload")),
                                  "RemoveShield(player1)", "RemoveShield(player2)"}));
  // The locker screen opens 15 ticks after the use and DRAVELK's console is placed at 30, together
  // with the AI and partner calls.
  EXPECT_EQ(PlayUntil("OpenScreen(\"locker\")", 30), used + 15);
  EXPECT_EQ(PlayUntil(Spawned(dravelkConsole), 30), used + 30);
  EXPECT_TRUE(ContainsRun(Did(), {Spawned(dravelkConsole), "SendMessage(player2, MsgSetAiMode, 0)",
                                  "SendMessage(object(2873), MsgSetAiMode, 0)",
                                  "SetPartnerJoined(1)", "SetPlayerTwoLinked(1)"}));
  NewLockerWhenRemoved();
  // The locker comes back at 90, i.e. 60 after the console, and furtherequips is then 1.
  EXPECT_EQ(PlayUntil(Spawned(locker), 70), used + 90);
  EXPECT_EQ(Var("furtherequips"), 1);
}

TEST_F(Ma8, EveryLaterArmingOpensTheLockerAndReplacesItSeventySixLater) {
  // Presetting both flags skips the first arming so each use takes the later-arming path.
  Var("firstequip") = 1;
  Var("furtherequips") = 1;
  world().Object(locker)->live = true;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Ticks(2);
    Use(locker);
    Tick();
    const int32_t used = Now();
    EXPECT_TRUE(ContainsRun(Did(), {"RemoveShield(player1)", "RemoveShield(player2)"}));
    EXPECT_EQ(PlayUntil("OpenScreen(\"locker\")", 30), used + 15);
    // Screen at 15, locker removed at 75, new locker at 76: per round, 15 + 60 + 1 ticks from the
    // use.
    EXPECT_EQ(PlayUntil(Removed(locker), 80), used + 75) << "the used locker stays 75.0";
    NewLockerWhenRemoved();
    EXPECT_EQ(PlayUntil(Spawned(locker), 5), used + 76);
    // weaponshopinteraction is back to 0 at the end of each round, so the next round can start.
    EXPECT_EQ(Var("weaponshopinteraction"), 0);
  }
  EXPECT_EQ(Count("OpenScreen(\"locker\")"), 2);
  EXPECT_EQ(Count(Spawned(dravelkConsole)), 0) << "only the first arming places the console";
}

TEST_F(Ma8, WhileTheEngineHasSetGetweaponsTheFirstArmingWaits) {
  world().Object(locker)->live = true;
  // While getweapons is 1 the first arming does not start, even after 100 ticks.
  Var("getweapons") = 1;
  Use(locker);
  Ticks(100);
  EXPECT_EQ(Count("OpenScreen(\"locker\")"), 0);
  Var("getweapons") = 0;
  // One tick after getweapons clears, the waiting arming goes on and removes the locker.
  Tick();
  EXPECT_EQ(Count(Removed(locker)), 1);
}

TEST_F(Ma8, TheFirstArmingWaitsForDravelkBeforeJoiningThePartner) {
  world().Object(locker)->live = true;
  // With DRAVELK not live the console is still placed at 30, but the partner is not joined.
  world().Object(dravelk)->live = false;
  Use(locker);
  Ticks(60);
  EXPECT_EQ(Count(Spawned(dravelkConsole)), 1);
  EXPECT_EQ(Count("SetPartnerJoined(1)"), 0);
  world().Object(dravelk)->live = true;
  // The join follows on the first tick DRAVELK is live, right after DRAVELK's AI mode is set.
  Tick();
  EXPECT_TRUE(
      ContainsRun(Did(), {"SendMessage(object(2873), MsgSetAiMode, 0)", "SetPartnerJoined(1)"}));
}

TEST_F(Ma8, DravelksConsoleSwitchesOffHisBarrierBeforeTheLastDialogue) {
  // With the story scene marked as done only the console's path runs.
  Var("reveal_triggered") = 1;  // the story scene is long over
  Tick();
  // Made live by hand, since no first arming has spawned it in this test.
  world().Object(dravelkConsole)->live = true;
  Use(dravelkConsole);
  Tick();
  const int32_t used = Now();
  EXPECT_TRUE(ContainsRun(Did(), {Removed(dravelkConsole), "BeginScriptedScene()"}));
  EXPECT_TRUE(ContainsRun(Did(), {Sound(Var("sfxdravnvoff")), "StopEmitterSound(7, 0)"}));
  // DRAVELK's barrier goes like the partner's: group 33 hidden with 2951 at 50, then 2950 at 67
  // and 2952 at 84.
  EXPECT_EQ(PlayUntil(Group(33), 60), used + 50);
  EXPECT_TRUE(Contains(Did(), Removed(2951)));
  EXPECT_EQ(PlayUntil(Removed(2950), 20), used + 67);
  EXPECT_EQ(PlayUntil(Removed(2952), 20), used + 84);
  ASSERT_GT(PlayUntil(lastDialogue.back(), 2000), 0);
  EXPECT_EQ(FirstMissing(All(), lastDialogue), "");
  // triggermusicend is set by the dialogue; the music test shows the chain starts from it.
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 10), FirstTickOf(lastDialogue.back()) + 5);
}

TEST_F(Ma8, TheLockerGoesOnlyWhenBothPlayersAreInMaNine) {
  Tick();
  // Place takes player one's unit first; the dealer stays available while either player is still
  // in ma8.
  Place(ma9, ma8);
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 0);
  Place(ma8, ma9);
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 0);
  Place(ma9, ma9);
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1);
}

TEST_F(Ma8, MusicStepsOnOnlyOnceTheEngineSetsGetweaponsAndTheLastDialogueIsOver) {
  // Both players are placed outside so that only the music path is exercised.
  engine_.Unit(ma8).stateFlags = engine::UnitFlagMusic;  // up from arrival on
  Place(66, 66);
  Var("triggermusicend") = 1;
  Tick();
  EXPECT_EQ(MusicCalls(engine_), Texts(firstCue.begin(), firstCue.begin() + 2));
  // The first two calls come on the first tick (tick 1) and the queued track 60 ticks later, at
  // tick 61.
  EXPECT_EQ(PlayUntil(firstCue[2], 70), 1 + 60);
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), firstCue) << "without getweapons the chain stops here";
  Var("getweapons") = 1;
  Tick();
  const int32_t set = Now();
  // From the tick getweapons is seen: second cue at 30, its track at 60, third cue at 90 and its
  // track at 180.
  EXPECT_EQ(PlayUntil(secondCue[0], 40), set + 30);
  EXPECT_EQ(PlayUntil(secondCue[2], 40), set + 60);
  EXPECT_EQ(PlayUntil(thirdCue[0], 40), set + 60 + 30) << "the last cue follows its pass";
  EXPECT_EQ(PlayUntil(thirdCue[2], 100), set + 60 + 30 + 90);
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_), Joined({firstCue, secondCue, thirdCue}));
  EXPECT_EQ(Var("mxpass3"), 1);
}

TEST_F(Ma8, TheBarriersEmittersSoundOnlyOncePlayerOneIsIn) {
  // Player one outside, player two inside.
  Place(66, ma8);
  Ticks(3);
  EXPECT_EQ(Calls("PlayEmitterSound(").size(), 0u) << "player two alone starts no sound";
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 1) << "but the entry runs";
  Place(ma8, ma8);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"PlayEmitterSound(6, 0)", "PlayEmitterSound(7, 0)", "CreateSound(1941, 1067)",
              "CreateSound(1941, 1067)", "CreateSound(1117, 1067)", "CreateSound(1942, 1067)"}));
  // The sound 1942 is created four times on player one's arrival, after the sound 1117.
  EXPECT_EQ(Count("CreateSound(1942, 1067)"), 4);
  Ticks(5);
  // The emitters are started only once; five more ticks add no PlayEmitterSound.
  EXPECT_EQ(Calls("PlayEmitterSound(").size(), 2u);
}

TEST_F(Ma8, ASecondSwitchOffDuringTheBeamOffSeriesPlaysTheSeriesOnceMore) {
  Tick();
  // Raising the flag directly starts the partner's switch-off series without the console.
  Var("triggersfxlaserdorvaoff") = 1;
  Tick();
  const int32_t first = Now();
  Ticks(20);
  // A second switch-off 20 ticks into the series stops DRAVELK's emitter and raises
  // triggersfxbeamoff instead of starting a parallel series.
  Var("triggersfxlaserdravelkoff") = 1;
  Tick();
  EXPECT_TRUE(Contains(Did(), "StopEmitterSound(7, 0)"));
  EXPECT_EQ(Var("triggersfxbeamoff"), 1) << "raised while the series runs";
  // The first series ends 50 + 17 + 17 + 60 = 144 ticks after it started, with CreateSound(1942).
  EXPECT_EQ(PlayUntil("CreateSound(1942, 1067)", 200), first + 50 + 17 + 17 + 60);
  const int32_t again = PlayUntil(Sound(Var("sfxbeamoff1")), 100);
  // The repeat starts one tick later and plays its first beam-off 50 ticks after that, at first +
  // 195.
  EXPECT_EQ(again, first + 50 + 17 + 17 + 60 + 1 + 50) << "the series again, with new sounds";
  Ticks(200);
  // Twelve creations of 1942 in all, three times the four seen on arrival.
  EXPECT_EQ(Count("CreateSound(1942, 1067)"), 4 * 3);
  EXPECT_EQ(Calls("PlaySound(").size(), 2u + 3 * 2);
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// dialog_open sets the scene up and ends in the tick it is called.
const char* const dialogOpenEndsInItsTick = "dialog_open never waits";
// letterbox_end fades the bars out and gives the cameras back in the tick it is called.
const char* const letterboxEndEndsInItsTick = "letterbox_end never waits";
// A barrier's emitter is one of ma8's own level entities, in its entity table from its load.
const char* const ownEmitter = "the emitter is the unit's own level entity";

// The fourth number of a row matches the waits the tests above time: the {1, 5} rows carry 50, 17,
// 17, 17 for the partner's lasers, {1, 8} carries 15, 15 and 60 for the first arming, {2} rows the
// music's 60, 30, 30, 30, 90, and {3, 3} the 50, 17, 17, 60 beam-off series.
const WaitTable ma8Waits = {
    {0, 1, 99, 0},    {0, 1, 101, 0},  {0, 2, 117, 0},  {0, 2, 119, 0},   {0, 2, 120, 0},
    {0, 3, 133, 0},   {0, 4, 145, 0},  {0, 5, 157, 0},  {0, 5, 159, 0},   {0, 6, 172, 0},
    {0, 6, 174, 0},
    {1, 0, 189, 0, monitorEndsInItsTick},
    {1, 1, 191, 0, monitorEndsInItsTick},
    {1, 2, 193, 0, monitorEndsInItsTick},
    {1, 3, 210, 0},
    {1, 3, 213, 0, dialogOpenEndsInItsTick},
    {1, 3, 216, 0},  {1, 3, 217, 0},  {1, 3, 218, 0},   {1, 3, 219, 0},
    {1, 3, 225, 0, letterboxEndEndsInItsTick},
    {1, 3, 228, 0},  {1, 4, 241, 0},  {1, 5, 259, 0},   {1, 5, 267, 50},
    {1, 5, 268, 0},   {1, 5, 269, 17}, {1, 5, 270, 0},  {1, 5, 271, 17},  {1, 5, 272, 0},
    {1, 5, 273, 17},  {1, 5, 274, 0},  {1, 5, 276, 0},  {1, 6, 295, 90},  {1, 7, 309, 0},
    {1, 7, 314, 0},   {1, 7, 315, 0},  {1, 7, 316, 0},  {1, 7, 317, 0},   {1, 7, 322, 5},
    {1, 8, 341, 0},   {1, 8, 345, 15}, {1, 8, 347, 15}, {1, 8, 350, 0},   {1, 8, 353, 60},
    {1, 9, 369, 15},  {1, 9, 371, 60}, {1, 9, 373, 0},  {1, 9, 374, 1},   {1, 10, 390, 0},
    {1, 10, 395, 50}, {1, 10, 396, 0}, {1, 10, 397, 0}, {1, 10, 398, 17}, {1, 10, 399, 0},
    {1, 10, 400, 17}, {1, 10, 401, 0},
    {1, 10, 403, 0, dialogOpenEndsInItsTick},
    {1, 10, 406, 0},  {1, 10, 407, 0},
    {1, 10, 408, 0},  {1, 10, 409, 0}, {1, 10, 410, 0}, {1, 10, 411, 0},  {1, 10, 412, 0},
    {1, 10, 413, 0},  {1, 10, 418, 5}, {2, 0, 448, 60}, {2, 1, 460, 30},  {2, 1, 463, 30},
    {2, 2, 475, 30},  {2, 2, 478, 90}, {3, 0, 498, 0},  {3, 0, 499, 0},
    {3, 1, 517, 0, ownEmitter},
    {3, 2, 528, 0, ownEmitter},
    {3, 3, 536, 50}, {3, 3, 538, 17}, {3, 3, 540, 17},  {3, 3, 542, 60},
};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma8RoadWaits = {
    ma8Waits,
    {},
    {{1, 3}, {1, 4}, {1, 5}, {1, 8}, {1, 9}, {1, 10}, {3, 0}},
};

// The main road alone as KETH with the level data late: the scene, the partner's barrier, the
// objective, two armings, DRAVELK's barrier and the last dialogue, the music with getweapons set
// by the engine after the first arming.
TEST_F(Ma8, MainRoadPassesEveryWaitAtItsLine) {
  // The music flag lets the music chain run as part of the road.
  engine_.Unit(ma8).stateFlags = engine::UnitFlagMusic;
  // The partner's lasers placed in the level: each one late stands its removal at its line.
  for (int32_t laser : {2946, 2947, 2948, 2949}) world().AddPlacement(ma8, laser);
  // Installs the late level data, so each wait must still hold with the data arriving late.
  LateLevelData::Install(engine_);
  ExpectRoad("ma8", ma8RoadWaits, [&] {
    // Each hall volume is occupied by both players for three ticks and then emptied, driving the
    // camera blocks.
    for (int32_t v : {528, 529, 533}) {
      world().SetOccupants(ma8, v, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
      Ticks(3);
      world().SetOccupants(ma8, v, 0);
    }
    world().FireVolume(ma8, 529);
    ASSERT_NO_FATAL_FAILURE(ReachTheLocker());
    Use(locker);
    ASSERT_TRUE(RunUntilCalled(Spawned(dravelkConsole)));
    NewLockerWhenRemoved();
    ASSERT_GT(PlayUntil(Spawned(locker), 100), 0);
    // Set after the first arming: it does not hold the later arming and it lets the music step
    // past its first cue.
    Var("getweapons") = 1;
    Use(locker);
    ASSERT_GT(PlayUntil(Removed(locker), 100), 0);
    NewLockerWhenRemoved();
    ASSERT_GT(PlayUntil(Spawned(locker), 10), 0);
    Use(dravelkConsole);
    ASSERT_GT(PlayUntil(lastDialogue.back(), 2000), 0);
    // The music chain must reach its last queued track within 400 ticks of the dialogue's end.
    ASSERT_GT(PlayUntil(thirdCue[2], 400), 0);
    Ticks(10);
  });
}

TEST(Ma8Module, UnitHandsOutItsVariableTable) {
  // The scripts' variables must start at 2742 and follow in exactly this order; tests read them by
  // name, so a reordered or inserted variable fails here first.
  ExpectConsecutiveVariables(MA_SCRIPTS, "ma8", 2742,
                             {"currentcam",
                              "unitentry",
                              "spunitentry",
                              "hostp1camfordorva",
                              "clientp2camfordorva",
                              "hostp1camforketh",
                              "clientp2camforketh",
                              "reveal_triggered",
                              "vohandle",
                              "arrowremove",
                              "firstdialog",
                              "triggersfxlaserdorvaoff",
                              "sfxbeamoff4",
                              "kethcomesout",
                              "firstequip",
                              "getweapons",
                              "sfxlocknload",
                              "furtherequips",
                              "weaponshopinteraction",
                              "lastdialog",
                              "triggersfxlaserdravelkoff",
                              "triggermusicend",
                              "unloadshop",
                              "mxguard01",
                              "mxpass1",
                              "mxguard02",
                              "mxpass2",
                              "mxguard03",
                              "mxpass3",
                              "sfxguard01",
                              "sfxdorvaoff",
                              "sfxdravnvoff",
                              "sfxbeamoff1",
                              "sfxbeamoff2",
                              "sfxbeamoff3",
                              "sfxguard02",
                              "triggersfxbeamoff",
                              "sfxguard03",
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

TEST_F(Ma8, OtherEventVersionPrintsOnlyTheVersionMessage) { ExpectOnlyTheVersionMessage("ma8"); }

// The remarks and the last dialogue each close with the music back up, the bars' layer faded
// out and the text cleared, 5.0 before the scene ends.
TEST_F(Ma8, TheRemarksAndTheLastDialogueCloseWithTheScreenFadedAndTheTextCleared) {
  const Texts closing = {"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)",
                         "ShowText(0)"};
  ASSERT_NO_FATAL_FAILURE(ReachTheLocker());
  // The first ramp back to 100 after KETH's last remark; the text must be cleared on that same
  // tick.
  const int32_t remarksOver = FirstTickOf(closing[0], FirstTickOf(Voice("KETH_L05_OBJ_029")));
  // The run of cleared text, scene start and hint belongs to the partner's release, before the
  // remarks.
  EXPECT_TRUE(ContainsRun(All(), {"ShowText(0)", "BeginScriptedScene()", "ShowHint(8051, 1)"}))
      << "the text cleared before the hint";
  EXPECT_EQ(FirstTickOf(closing[2], FirstTickOf(Voice("KETH_L05_OBJ_029"))), remarksOver);
  EXPECT_TRUE(ContainsRun(All(), closing));
  EXPECT_EQ(FirstTickOf(Spawned(locker)) - remarksOver, 5);
  // Made live by hand to reach the last dialogue without arming the locker.
  world().Object(dravelkConsole)->live = true;
  Use(dravelkConsole);
  const int32_t over = PlayUntil(lastDialogue.back(), 2000);
  ASSERT_GT(over, 0);
  EXPECT_TRUE(ContainsRun(Did(), closing)) << "the dialogue's own closing";
  // As in the remarks, the scene ends 5 ticks after the closing.
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 10), over + 5);
}

}  // namespace
