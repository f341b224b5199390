// em9, the scaffolds and the lift, loaded from em_scripts.so and played in the stand-in engine:
// the arrival behind a black screen with its co-op gate and warps, the flame scene and the
// heavy, the lift ride, the waves behind their volumes, the wall blow, the volume cameras, the
// debug hook and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::Joined;
using area_test::RevealCalls;
using area_test::RevealEndCalls;
using area_test::Texts;
// em97 is the unit the players stand in until a test moves them; SetUp registers it and places
// both players there, so nothing of em9 runs before a test calls Place with em9.
constexpr int32_t em9 = engine::unit::em9;
constexpr int32_t em97 = engine::unit::em97;

// Variables the tests read or write.
constexpr int32_t multiplayergateopen = 499;
// The indices follow the runs the module hands out: one run from 498 up to 515 and a second from
// 517, so 516 is not among them and em9cameraintro at 498 is never read here.
constexpr int32_t friendly7register = 500;
constexpr int32_t friendly8death = 503;
constexpr int32_t heavy_isdead = 505;
constexpr int32_t triggermusicfade = 506;
constexpr int32_t triggermusicend2 = 518;
constexpr int32_t debug = 519;
constexpr int32_t mxpass1 = 521;
constexpr int32_t triggermusichelibattle = 524;
constexpr int32_t g_camerastate1 = 526;
constexpr int32_t g_camerastate2 = 527;

// The warp markers: the players' starts, and both ends of the lift.
struct Start {
  // Placement number of the marker in unit em9, the number the warp and camera calls refer to.
  int32_t marker;
  // All coordinates are whole numbers because Position truncates them to int when it builds the
  // expected log text; the w component is never compared.
  engine::Vec4 at;
};
// Player two's start has the lower marker number; the lift's bottom and top markers differ only in
// z, 5 against 900.
constexpr Start playerOneStart = {432, {100.0f, 10.0f, 0.0f, 0.0f}};
constexpr Start playerTwoStart = {431, {120.0f, 10.0f, 0.0f, 0.0f}};
constexpr Start liftOne = {433, {300.0f, 50.0f, 5.0f, 0.0f}};
constexpr Start liftTwo = {434, {320.0f, 50.0f, 5.0f, 0.0f}};
constexpr Start topOne = {435, {300.0f, 50.0f, 900.0f, 0.0f}};
constexpr Start topTwo = {436, {320.0f, 50.0f, 900.0f, 0.0f}};

// Builds the text the call log holds for a spawn; the same 13 appears in every placement and group
// reference these helpers build.
std::string Spawn(int32_t object) {
  return "SpawnPlacement(placement(13," + std::to_string(object) + "))";
}
std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
// With the default hidden of 1 the call hides the group; Hidden(group, 0) is the call that shows
// it again, as the checks on group 3 and group 16 confirm.
std::string Hidden(int32_t group, int32_t hidden = 1) {
  return "SetTerrainGroupHidden(group(13," + std::to_string(group) + "), " +
         std::to_string(hidden) + ")";
}
// Hold(player, 1) holds the player and Hold(player, 0) releases him; the arrival holds player one
// and releases him a tick later.
std::string Hold(int player, int hold) {
  return "SendMessage(player" + std::to_string(player) + ", MsgHoldPlayer, " +
         std::to_string(hold) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// Each coordinate is cut toward zero by static_cast<int>, so {300.0f, 50.0f, 900.0f} gives
// "position(300, 50, 900)"; a fractional marker would no longer match the logged call.
std::string Position(const engine::Vec4& v) {
  const auto n = [](float f) { return std::to_string(static_cast<int>(f)); };
  return "position(" + n(v.x) + ", " + n(v.y) + ", " + n(v.z) + ")";
}
// The three calls one warp leaves in the log, in order: the scratch parameter made, the warp
// message with the marker's position, and the player set into the unit.
Texts Warp(int player, const Start& to) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + Position(to.at) + ")",
          "SetObjectUnit(" + who + ", 13)"};
}
// The arrival camera for the given view with its markers and settings fixed; the volume cameras
// pass 0 and 60 in the last two places instead of 1 and 0.
Texts EntryCamera(int view) { return CameraCalls(em9, view, 461, 462, 462, 25, 200, 1, 0); }

// Drops w, so position checks compare only x, y and z.
std::vector<float> Xyz(const engine::Vec4& v) { return {v.x, v.y, v.z}; }

// A beat of a scene: a call, the given number of ticks after the beat before it.
struct Beat {
  std::string call;
  // Ticks between this beat's first appearance and the previous beat's, not ticks from the start
  // of the scene.
  int32_t after;
};

class Em9 : public area_test::UnitPlay, public ::testing::Test {
 protected:
  // Builds the level em9 needs before any tick: the start and lift markers with positions, markers
  // 461 to 480 without, the placed objects the unit spawns, the standing objects, the volumes, the
  // terrain groups and unit em97.
  void SetUp() override {
    // ASSERT_NO_FATAL_FAILURE stops SetUp at once if the module or unit cannot be opened, so no
    // test runs against an empty world.
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em9", em9));
    sim::World& w = world();
    for (const Start& s : {playerOneStart, playerTwoStart, liftOne, liftTwo, topOne, topTwo})
      w.AddPlacement(em9, s.marker, s.at);
    // Covers every camera and letterbox marker the tests expect: 461 and 462 for the entry camera,
    // 463 to 472 for the volume cameras and 475 to 480 for the three reveals.
    for (int32_t marker = 461; marker <= 480; ++marker) w.AddPlacement(em9, marker);
    // Placed, spawned by the unit: the wall, the flame scene's object and the heavy.
    for (int32_t placed : {430, 451, 452}) w.AddPlacement(em9, placed);
    // These objects exist from the start and only receive state messages; 451, 452 and 430 appear
    // only when the unit spawns them.
    for (int32_t object : {425, 426, 429, 460}) w.AddObject(object);
    // Volume 771 is not added here; the camera tests add it themselves, and the test of the
    // missing first camera depends on its absence.
    for (int32_t volume : {74, 75, 76, 77, 78, 79, 80, 81, 82, 84, 85, 86, 88, 89})
      w.AddVolume(em9, volume);
    for (int32_t group : {3, 13, 16, 18, 20, 77, 78}) w.AddTerrainGroup(em9, group);
    w.AddUnit(em97);
    Place(em97, em97);
  }

  // Both players walk in; the arrival runs to its end.
  void Arrive() {
    // Both players enter em9 together, so the arrival runs with neither in another unit.
    Place(em9, em9);
    // Hidden(16) is the last call of the arrival's warp tick; PlayUntil returns -1 when it has not
    // come within 10 ticks, which fails the assert.
    ASSERT_NE(PlayUntil(Hidden(16), 10), -1);
    // One more tick so the step after the warp has also run before the calling test acts.
    Tick();
  }
  // The flame scene runs to its end; the heavy is on.
  void PlayTheFlameScene() {
    // Volume 79 starts the flame scene; its last fade-in comes 161 ticks after the volume is seen,
    // well within the 300 allowed.
    world().FireVolume(em9, 79);
    ASSERT_NE(PlayUntil("FadeScreenLayer(10, 0, 40)", 300), -1);
    // The heavy, placement 452, is spawned only in the scene's closing tick, so its presence shows
    // the scene has ended.
    ASSERT_NE(world().Object(452), nullptr);
  }
  // The beats played since `from`, each at its distance from the one before.
  void ExpectBeats(int32_t from, const std::vector<Beat>& beats) {
    // Each beat is searched for from the previous beat's tick, so a call repeated earlier in the
    // log does not count. For the flame scene from fired+10: 429 set at +11, the shake at +121,
    // the fade at +151 and reveal mode off at +161.
    int32_t previous = from;
    for (const Beat& beat : beats) {
      SCOPED_TRACE(beat.call);
      const int32_t at = FirstTickOf(beat.call, previous);
      EXPECT_EQ(at - previous, beat.after);
      // A beat whose search gives no positive tick leaves `previous` unchanged, so the beats after
      // it are still measured from the last one found.
      if (at > 0) previous = at;
    }
  }
};

// Each run starts at its first index and counts on by one per name: 18 names from 498 to 515 and
// 24 from 517, with 516 between them belonging to neither.
TEST(Em9Module, HandsOutItsVariableTableSkippingANumberOfAnotherUnit) {
  area_test::ExpectVariableRuns(
      EM_SCRIPTS, "em9",
      {{498,
        {"em9cameraintro", "multiplayergateopen", "friendly7register", "friendly8register",
         "friendly7death", "friendly8death", "startflame", "heavy_isdead", "triggermusicfade",
         "liftactive", "lift_signal_crossed", "progressiongate", "enternextzrea", "meleego",
         "scaftwosetup", "firstparaspawn", "lowerparafightone", "lowerparafighttwo"}},
       {517, {"wallblow",       "triggermusicend2", "debug",          "mxguard1",
              "mxpass1",        "mxguard2",         "mxguard3",       "triggermusichelibattle",
              "mxguard4",       "g_camerastate1",   "g_camerastate2", "shield_attach",
              "breachkaput",    "rnd_vo",           "voketh",         "vodorva",
              "vo_guard",       "sfxalarm",         "runonce",        "waitingonload",
              "health_checked", "vohandle",         "play",           "killwatcher"}}});
}

// Whoever walks in first brings the arrival for both.
struct FirstIn {
  const char* name;
  // Placed with Place(one, two), so the player standing in em9 is the one who walks in first.
  int32_t one, two;  // the units the players stand in
  int view;          // whose entry camera comes on the first tick
};
// Gives gtest a readable name for each case in failure messages.
void PrintTo(const FirstIn& c, std::ostream* out) { *out << c.name; }

class Em9Arrival : public Em9, public ::testing::WithParamInterface<FirstIn> {};

TEST_P(Em9Arrival, TheFirstPlayerInBringsBothToTheirStartsBehindABlackScreen) {
  const FirstIn& c = GetParam();
  // Both registers start at 5 so the check after the warp tick shows the arrival resets them to 0.
  Var(friendly7register) = 5;
  Var(friendly8death) = 5;
  Place(c.one, c.two);
  Tick();
  // First tick: the entering player's camera, the flame scene's object spawned, the black screen
  // in over 1 tick with player one held, and then the co-op gate's terrain calls in the same tick
  // because coop is off.
  EXPECT_EQ(Did(), Joined({EntryCamera(c.view),
                           {Spawn(451), Hidden(77), "FadeScreenLayer(10, 100, 1)", Hold(1, 1)},
                           {Hidden(77), Hidden(78)}}))
      << "in single play the co-op gate opens in the same tick";
  EXPECT_EQ(Var(multiplayergateopen), 1);
  Tick();
  // Second tick: the move into the unit, both players warped to their own markers whoever came
  // first, player one released and the screen faded back in over 15.
  EXPECT_EQ(Did(), Joined({{"GoToUnit(\"Em9\")"},
                           Warp(1, playerOneStart),
                           Warp(2, playerTwoStart),
                           {Hold(1, 0), "FadeScreenLayer(10, 0, 15)", Hidden(3), Hidden(16)}}));
  EXPECT_EQ(Xyz(world().Player(1).record.position), Xyz(playerOneStart.at));
  EXPECT_EQ(Xyz(world().Player(2).record.position), Xyz(playerTwoStart.at));
  EXPECT_EQ(Var(friendly7register), 0);
  EXPECT_EQ(Var(friendly8death), 0);
  Tick();
  // 3 - view swaps 1 and 2, so the camera now goes to whichever player did not come in first.
  EXPECT_EQ(Did(), EntryCamera(3 - c.view)) << "the other player, now in, gets his camera";
  Ticks(50);
  // Fifty ticks later nothing of the arrival has run a second time, and player two was never held
  // even when he entered first.
  EXPECT_EQ(Count("GoToUnit(\"Em9\")"), 1);
  EXPECT_EQ(Count(Spawn(451)), 1);
  EXPECT_EQ(Count(Hold(2, 1)), 0) << "only player one is held";
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherPlayer, Em9Arrival,
                         ::testing::Values(FirstIn{"PlayerOne", em9, em97, 1},
                                           FirstIn{"PlayerTwo", em97, em9, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// With coop on, the gate opens only when both occupant bits are set in volume 88, and opening it
// shows group 77 and hides group 78.
TEST_F(Em9, InCoopTheGateWaitsForBothPlayersInItsVolume) {
  world().coop = 1;
  Arrive();
  Ticks(20);
  EXPECT_EQ(Var(multiplayergateopen), 0);
  EXPECT_TRUE(world().Group(em9, 77)->hidden) << "the co-op terrain stays hidden";
  EXPECT_FALSE(world().Group(em9, 78)->hidden);
  world().SetOccupants(em9, 88, engine::OccupantPlayerOne);
  Ticks(5);
  EXPECT_EQ(Var(multiplayergateopen), 0) << "one player alone does not open it";
  world().SetOccupants(em9, 88, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
  Tick();
  EXPECT_EQ(Var(multiplayergateopen), 1);
  EXPECT_FALSE(world().Group(em9, 77)->hidden);
  EXPECT_TRUE(world().Group(em9, 78)->hidden);
}

TEST_F(Em9, MissingStartTerrainHoldsTheArrivalBeforeTheBlackScreen) {
  world().Unit(em9)->groups.erase(77);
  TraceOn();
  Place(em9, em9);
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "em9_event00_block1_line 48"));
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 1)"), 0);
  EXPECT_EQ(Count(Spawn(451)), 1);
  world().AddTerrainGroup(em9, 77);
  Tick();
  EXPECT_TRUE(Contains(Did(), "FadeScreenLayer(10, 100, 1)"));
}

TEST_F(Em9, Volume79PlaysTheFlameSceneAndBringsTheHeavyOn) {
  Arrive();
  world().FireVolume(em9, 79);
  Tick();
  // The tick on which the script saw the volume; every later check in this test counts from it.
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Did(), Texts{"FadeScreenLayer(10, 100, 10)"});
  // The fade to black lasts 10 ticks, and the reveal starts exactly when it ends.
  TicksUntil(fired + 10);
  EXPECT_EQ(Did(), Joined({{"SetRevealMode(1)"},
                           RevealCalls(em9, 477, 478, 24),
                           {"FadeScreenLayer(10, 0, 20)"}}));
  EXPECT_NE(Mode() & engine::ModeScriptedSequence, 0u);
  EXPECT_NE(Mode() & engine::ModeLetterboxReveal, 0u);
  TicksUntil(fired + 170);
  // At +170 the letterbox bars are down but the scripted sequence stays on until the layer-11 fade
  // at +186.
  EXPECT_NE(Mode() & engine::ModeScriptedSequence, 0u) << "the scene holds on after the bars";
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);
  TicksUntil(fired + 200);
  ExpectBeats(fired + 10, {{State(429, 1), 1},
                           {"ShakeCamera(15, 1280)", 110},
                           {"FadeScreenLayer(10, 100, 10)", 30},
                           {"SetRevealMode(0)", 10}});
  // The scene's closing tick ends the letterbox, removes 451 and spawns the heavy in one step,
  // then fades in over 40; 25 ticks later the second layer fades.
  EXPECT_EQ(DidOn(fired + 161), Joined({RevealEndCalls,
                                        {"SetRevealMode(0)", "RemoveObject(object(451), 1)",
                                         Spawn(452), "FadeScreenLayer(10, 0, 40)"}}));
  EXPECT_EQ(DidOn(fired + 186), Texts{"FadeScreenLayer(11, 0, 30)"});
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  EXPECT_TRUE(world().Object(451)->gone);
  EXPECT_NE(world().Object(452), nullptr);
  Ticks(200);
  // Volume 79 stays fired, and 200 more ticks bring no second shake, so the scene's flag keeps it
  // to one run.
  EXPECT_EQ(Count("ShakeCamera(15, 1280)"), 1) << "the volume stays fired; the scene runs once";
}

// Player two is moved to em97 before the scene; at fired+10 the script copies player one's camera
// and state onto him before the letterbox starts.
TEST_F(Em9, APlayerLeftOutsideTakesTheLeadersCameraWhenTheFlameSceneStarts) {
  Arrive();
  world().Player(2).record.unitNumber = em97;
  world().FireVolume(em9, 79);
  Tick();
  Ticks(10);
  EXPECT_TRUE(
      ContainsRun(Did(), {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)", "SetRevealMode(1)"}));
}

// How the heavy goes: dead where he fell, or gone from the game.
class Em9Heavy : public Em9, public ::testing::WithParamInterface<bool> {};

// Both ways of losing the heavy must count as his death: removed from the world, or still present
// with the dead bit in its state flags.
TEST_P(Em9Heavy, TheHeavysDeathOpensTheTerrainAndGate460For600) {
  Arrive();
  PlayTheFlameScene();
  Ticks(30);
  EXPECT_EQ(Var(heavy_isdead), 0);
  if (GetParam()) {
    world().KillObject(452);
  } else {
    world().Object(452)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  }
  // The death is seen on the next tick: group 13 hidden, group 16 shown, object 460 off and
  // triggermusicfade set.
  Tick();
  const int32_t died = engine_.tick();
  EXPECT_TRUE(ContainsRun(Did(), {Hidden(13), Hidden(16, 0), State(460, 0)}));
  EXPECT_EQ(Var(triggermusicfade), 1);
  EXPECT_TRUE(world().Group(em9, 13)->hidden);
  EXPECT_FALSE(world().Group(em9, 16)->hidden);
  // Object 460 turns back on exactly 600 ticks after the death tick, not one earlier, and never
  // turns off a second time.
  Ticks(599);
  EXPECT_EQ(Count(State(460, 1)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{State(460, 1)});
  EXPECT_EQ(engine_.tick(), died + 600);
  Ticks(50);
  EXPECT_EQ(Count(State(460, 0)), 1);
}

INSTANTIATE_TEST_SUITE_P(DeadOrGone, Em9Heavy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gone" : "DeadInPlace"; });

// Until the scene spawns 452, an absent heavy is not taken for a dead one: no death calls come in
// 100 ticks.
TEST_F(Em9, NoHeavyIsDeadBeforeTheFlameSceneSpawnsHim) {
  Arrive();
  Ticks(100);
  EXPECT_EQ(Var(heavy_isdead), 0);
  EXPECT_EQ(Count(State(460, 0)), 0);
}

// The ride: fade out, letterbox at +10, warp to the bottom markers at +11, 90 ticks riding, fade
// out at +101, warp to the top markers with both cameras at +111, the second fade at +136 and the
// scene's end at +176.
TEST_F(Em9, Volume80RidesTheLiftFromItsStartMarkersToItsEndMarkers) {
  Arrive();
  world().FireVolume(em9, 80);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Did(), Texts{"FadeScreenLayer(10, 100, 10)"});
  TicksUntil(fired + 10);
  EXPECT_EQ(Did(), Joined({RevealCalls(em9, 475, 476, 30), {"FadeScreenLayer(10, 0, 20)"}}));
  Tick();
  EXPECT_EQ(Did(),
            Joined({Warp(1, liftOne), Warp(2, liftTwo), {"BeginScriptedScene()", State(429, 2)}}));
  EXPECT_EQ(Xyz(world().Player(1).record.position), Xyz(liftOne.at));
  TicksUntil(fired + 101);
  EXPECT_EQ(Did(), Texts{"FadeScreenLayer(10, 100, 10)"}) << "the ride lasts 90.0";
  TicksUntil(fired + 111);
  EXPECT_EQ(Did(), Joined({Warp(1, topOne),
                           Warp(2, topTwo),
                           RevealEndCalls,
                           CameraCalls(em9, 1, 463, 466, 464, 25, 200, 1, 0),
                           CameraCalls(em9, 2, 463, 466, 464, 25, 200, 1, 0),
                           {"FadeScreenLayer(10, 0, 40)"}}));
  EXPECT_EQ(Xyz(world().Player(1).record.position), Xyz(topOne.at));
  EXPECT_EQ(Xyz(world().Player(2).record.position), Xyz(topTwo.at));
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);
  TicksUntil(fired + 200);
  EXPECT_EQ(DidOn(fired + 136), Texts{"FadeScreenLayer(11, 0, 30)"});
  EXPECT_EQ(DidOn(fired + 176), Texts{"EndScriptedScene()"});
  Ticks(200);
  // After 200 more ticks the lift has started once, so volume 80 does not restart it.
  EXPECT_EQ(Count(State(429, 2)), 1) << "the lift runs once";
}

// A volume that starts waves once, and when each wave comes after the volume has fired.
struct WaveStart {
  const char* name;
  int32_t volume;
  // Offsets are counted from the tick the volume was seen; 400 ticks of play cover the latest,
  // 160.
  std::vector<std::pair<int32_t, int32_t>> waves;  // (wave, ticks after the volume)
};
void PrintTo(const WaveStart& c, std::ostream* out) { *out << c.name; }

class Em9Waves : public Em9, public ::testing::WithParamInterface<WaveStart> {};

TEST_P(Em9Waves, EachVolumeStartsItsWavesOnce) {
  const WaveStart& c = GetParam();
  Arrive();
  world().FireVolume(em9, c.volume);
  Tick();
  const int32_t fired = engine_.tick();
  Ticks(400);
  for (const auto& [wave, after] : c.waves) {
    SCOPED_TRACE(wave);
    // Searched over the whole log, so a wave started before the volume fired would also fail this.
    EXPECT_EQ(FirstTickOf(Wave(wave)), fired + after);
    EXPECT_EQ(Count(Wave(wave)), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Volumes, Em9Waves,
                         ::testing::Values(WaveStart{"LiftSignal82", 82, {{902, 0}}},
                                           WaveStart{"Melee81", 81, {{900, 0}, {901, 140}}},
                                           WaveStart{"SecondScaffold75", 75, {{911, 160}}},
                                           WaveStart{"FirstParatroopers85", 85, {{915, 0}}},
                                           WaveStart{"LowerParatroopers84", 84, {{913, 0}}},
                                           WaveStart{"LowerParatroopers86", 86, {{914, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Volume 82 also sets triggermusicfade; clearing wave 902 hides group 18 on the very next tick.
TEST_F(Em9, TheWaveBehindTheLiftOpensTerrain18OnceCleared) {
  Arrive();
  world().FireVolume(em9, 82);
  Ticks(30);
  EXPECT_EQ(Var(triggermusicfade), 1);
  EXPECT_FALSE(world().Group(em9, 18)->hidden);
  world().ClearWave(902);
  Tick();
  EXPECT_EQ(Did(), Texts{Hidden(18)});
  EXPECT_TRUE(world().Group(em9, 18)->hidden);
}

TEST_F(Em9, Volume74BringsTerrain3Back60Later) {
  Arrive();
  // The arrival's warp tick hid group 3; volume 74 shows it again 60 ticks after it is seen.
  ASSERT_TRUE(world().Group(em9, 3)->hidden);
  world().FireVolume(em9, 74);
  Tick();
  const int32_t fired = engine_.tick();
  Ticks(100);
  EXPECT_EQ(FirstTickOf(Hidden(3, 0)), fired + 60);
  EXPECT_FALSE(world().Group(em9, 3)->hidden);
}

TEST_F(Em9, TheSecondScaffoldShowsItsWallUnderALetterbox) {
  Arrive();
  world().FireVolume(em9, 75);
  Tick();
  const int32_t fired = engine_.tick();
  // The wall, placement 430, is spawned in the firing tick under a 24-tick reveal; 160 ticks later
  // the letterbox ends and wave 911 starts.
  EXPECT_EQ(Did(), Joined({{Spawn(430), "SetRevealMode(1)"}, RevealCalls(em9, 479, 480, 24)}));
  TicksUntil(fired + 160);
  EXPECT_EQ(Did(), Joined({RevealEndCalls, {"SetRevealMode(0)", Wave(911)}}));
}

TEST_F(Em9, TheDestroyedWallIsReportedAndTheTerrainBehindItCleared) {
  Arrive();
  world().FireVolume(em9, 75);
  Ticks(200);
  // The wall is blown when a tick finds its destroyed attribute set: game event 36 reported and
  // triggermusicend2 set, then group 20 hidden with 425 off at +45 and 426 off 30 ticks after.
  world().Object(430)->attributes[engine::AttrDestroyed] = 1;
  Tick();
  const int32_t blown = engine_.tick();
  EXPECT_TRUE(Contains(Did(), "ReportGameEvent(36)"));
  EXPECT_EQ(Var(triggermusicend2), 1);
  TicksUntil(blown + 45);
  EXPECT_EQ(Did(), (Texts{Hidden(20), State(425, 0)}));
  TicksUntil(blown + 75);
  EXPECT_EQ(Did(), Texts{State(426, 0)});
  Ticks(100);
  EXPECT_EQ(Count("ReportGameEvent(36)"), 1);
}

TEST_F(Em9, AWallGoneBeforeAnyTickSawItDestroyedIsNeverBlown) {
  Arrive();
  world().FireVolume(em9, 75);
  Ticks(200);
  // Removed before any tick saw it destroyed, the wall gives no report and no music flag in the
  // next 100 ticks.
  world().KillObject(430);  // destroyed and removed between two ticks
  Ticks(100);
  EXPECT_EQ(Count("ReportGameEvent(36)"), 0);
  EXPECT_EQ(Var(triggermusicend2), 0);
}

// A player standing in a camera volume, and the camera he gets on every tick.
struct VolumeCamera {
  const char* name;
  int32_t volume;
  int view;
  // Passed straight to CameraCalls as the camera's markers and its setting after 25.
  int pos, target, third, param269;
};
void PrintTo(const VolumeCamera& c, std::ostream* out) { *out << c.name; }

class Em9Cameras : public Em9, public ::testing::WithParamInterface<VolumeCamera> {};

TEST_P(Em9Cameras, APlayerInACameraVolumeHasItsCameraSetOnEveryTick) {
  const VolumeCamera& c = GetParam();
  // Volume 771 is not in the fixture's level, so it is added before the arrival for every case.
  world().AddVolume(em9, 771);
  Arrive();
  world().SetOccupants(em9, c.volume,
                       c.view == 1 ? engine::OccupantPlayerOne : engine::OccupantPlayerTwo);
  const Texts camera = CameraCalls(em9, c.view, c.pos, c.target, c.third, 25, c.param269, 0, 60);
  // While the player stays in the volume the full camera set repeats on each tick, not just on
  // entry.
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_EQ(Did(), camera);
  }
  EXPECT_EQ(Var(c.view == 1 ? g_camerastate1 : g_camerastate2), 1);
  // Once the volume is empty the next tick sets no camera at all.
  world().SetOccupants(em9, c.volume, 0);
  Tick();
  EXPECT_EQ(Did(), Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, Em9Cameras,
    ::testing::Values(VolumeCamera{"First771PlayerOne", 771, 1, 463, 466, 464, 200},
                      VolumeCamera{"Scaffold75PlayerTwo", 75, 2, 467, 468, 468, 400},
                      VolumeCamera{"Scaffold76PlayerOne", 76, 1, 467, 468, 468, 400},
                      VolumeCamera{"Scaffold77PlayerTwo", 77, 2, 467, 468, 468, 400},
                      VolumeCamera{"Top78PlayerOne", 78, 1, 471, 472, 472, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// Without volume 771 the first camera's position, marker 463, is never set.
TEST_F(Em9, WithoutVolume771InTheLevelDataTheFirstCameraNeverComes) {
  Arrive();
  Ticks(20);
  EXPECT_EQ(Count("SetCameraPosition(placement(13,463), 13, 0)"), 0);
}

TEST_F(Em9, TheDebugHookSetsObject425OffEachTimeItIsAskedFor) {
  Arrive();
  // 99 asks for the hook: one tick turns 425 off and lowers debug to 98, which keeps it from
  // repeating until 99 is set again.
  Var(debug) = 99;
  Tick();
  EXPECT_EQ(Did(), Texts{State(425, 0)});
  EXPECT_EQ(Var(debug), 98);
  Ticks(5);
  EXPECT_EQ(Count(State(425, 0)), 1);
  Var(debug) = 99;
  Tick();
  EXPECT_EQ(Count(State(425, 0)), 2);
  EXPECT_EQ(Var(debug), 98);
}

TEST_F(Em9, TheDebugHookWaitsForObject425WithTheRequestStanding) {
  Arrive();
  world().Object(425)->live = false;
  TraceOn();
  Var(debug) = 99;
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "em9_event01_block17_line 315"));
  EXPECT_EQ(Var(debug), 99);
  world().Object(425)->live = true;
  Tick();
  EXPECT_EQ(Var(debug), 98);
}

// What turns the music after its first track, and on which tick the background comes.
struct MusicTurn {
  const char* name;
  int32_t at;  // the tick it happens
  // Kinds 1 and 2 feed the script as the heavy's death and volume 82 would, by the variable or the
  // volume.
  int kind;    // 0 the first track falls silent, 1 the heavy dies, 2 volume 82 fires
  // The tick on which channel 1 takes the background track and channel 0 fades out over 90.
  int32_t turns;
};
void PrintTo(const MusicTurn& c, std::ostream* out) { *out << c.name; }

class Em9Music : public Em9, public ::testing::WithParamInterface<MusicTurn> {
 protected:
  void SetUp() override {
    Em9::SetUp();
    // Both players enter em9 at once, so the first music tick is also the arrival's first tick.
    Place(em9, em9);
  }
};

TEST_P(Em9Music, TheBackgroundFollowsTheFirstTrackOrTheFightAndQueuesEm7sTrack) {
  const MusicTurn& c = GetParam();
  // Tick 1 starts MX_EM9_01 on channel 0 and clears channel 1.
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"MX_EM9_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)"}));
  while (engine_.tick() < 400) {
    // The trigger is set just before tick c.at, so that tick is the first to see it.
    if (engine_.tick() + 1 == c.at) {
      if (c.kind == 0) world().StopMusic(engine::Channel0);
      if (c.kind == 1) Var(triggermusicfade) = 1;  // as the heavy's death sets it
      if (c.kind == 2) world().FireVolume(em9, 82);
    }
    Tick();
  }
  // The background is queued 30 ticks after the track starts, on tick 31, whatever the case.
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(3841, \"BG_EM2_01\", 0)"), 1 + 30);
  EXPECT_EQ(Var(mxpass1), 1);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"BG_EM2_01\", 0, 15)"), c.turns);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 90, 0)"), c.turns);
  // The em7 track is queued 90 ticks after the turn, once.
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1280, \"MX_EM7_01\", 0)"), c.turns + 90);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM7_01\", 0)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Turns, Em9Music,
                         ::testing::Values(MusicTurn{"TrackEndsAfterThePass", 200, 0, 200},
                                           MusicTurn{"TrackEndsBeforeThePass", 100, 0, 1 + 150},
                                           MusicTurn{"HeavyDiesEarly", 20, 1, 20},
                                           MusicTurn{"LiftSignalEarly", 40, 2, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unit's track starts on the first arrival only: the music flag coming up again on a later
// arrival, the first step long over, starts nothing.
TEST_F(Em9, TheUnitsTrackStartsOnTheFirstArrivalOnly) {
  // A second rise of the music flag 200 ticks later starts neither the track nor the background
  // queue again.
  TickWithMusicFlag();
  Ticks(200);
  TickWithMusicFlag();
  Ticks(40);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_EM9_01\", 0, 5)"), 1);
  EXPECT_EQ(Count("QueueMusicTrack(3841, \"BG_EM2_01\", 0)"), 1);
}

TEST_F(Em9, TheHelicopterTrackAtVolume78AndTheBackgroundAfterTheWallBlow) {
  Place(em9, em9);
  world().FireVolume(em9, 78);
  Tick();
  const int32_t fired = engine_.tick();
  // Volume 78 puts MX_EM7_01 on channel 0, sets triggermusichelibattle and queues the background
  // 30 ticks later.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"MX_EM7_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)"}));
  EXPECT_EQ(Var(triggermusichelibattle), 1);
  TicksUntil(fired + 30);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(3841, \"BG_EM2_01\", 0)"));

  Var(triggermusicend2) = 1;  // as the wall blow sets it
  Tick();
  const int32_t blown = engine_.tick();
  // The wall-blow flag turns channel 1 to the background and fades channel 0 over 60; 60 ticks
  // later MX_EM9_01 is queued, once.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_EM2_01\", 0, 15)", "SetMusicChannel(0, \"\", 60, 0)"}));
  TicksUntil(blown + 60);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(1280, \"MX_EM9_01\", 0)"));
  Ticks(100);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_EM7_01\", 0, 5)"), 1);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM9_01\", 0)"), 1);
}

// em9's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::UnitWaits em9Waits = {
    {// the entry camera; the arrival
     {0, 0, 27, 0, "setcameraunitentry ends in its tick"},
     {0, 1, 48, 0},
     {0, 1, 54, 1},
     {0, 1, 56, 0},
     {0, 1, 57, 0},
     {0, 1, 69, 0},
     {0, 1, 70, 0},
     // the volume cameras
     {1, 0, 83, 0, "signalcamera ends in its tick"},
     {1, 1, 86, 0, "signalcamera ends in its tick"},
     {1, 2, 87, 0, "signalcamera ends in its tick"},
     {1, 3, 88, 0, "signalcamera ends in its tick"},
     {1, 4, 91, 0, "signalcamera ends in its tick"},
     // the flame scene
     {1, 5, 107, 10},
     {1, 5, 109, 0, "sync_lagging_player ends in its tick"},
     {1, 5, 111, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {1, 5, 113, 1},
     {1, 5, 114, 0},
     {1, 5, 115, 110},
     {1, 5, 117, 30},
     {1, 5, 119, 10},
     {1, 5, 121, 0, "letterbox_end ends in its tick"},
     {1, 5, 124, 0},
     {1, 5, 127, 25},
     // the heavy's death
     {1, 6, 146, 0},
     {1, 6, 147, 0},
     {1, 6, 148, 0},
     {1, 6, 149, 600},
     {1, 6, 150, 0},
     // the lift
     {1, 7, 166, 10},
     {1, 7, 167, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {1, 7, 169, 1},
     {1, 7, 170, 0},
     {1, 7, 171, 0},
     {1, 7, 173, 0},
     {1, 7, 174, 90},
     {1, 7, 177, 10},
     {1, 7, 178, 0},
     {1, 7, 179, 0},
     {1, 7, 180, 0, "letterbox_end ends in its tick"},
     {1, 7, 181, 0, "conditionalsetcamera ends in its tick"},
     {1, 7, 183, 25},
     {1, 7, 185, 40},
     // wave 902 cleared; volume 74; the melee waves; the second scaffold
     {1, 9, 209, 0},
     {1, 10, 223, 60},
     {1, 10, 224, 0},
     {1, 11, 234, 140},
     {1, 12, 251, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {1, 12, 252, 160},
     {1, 12, 254, 0, "letterbox_end ends in its tick"},
     // the wall blow; the debug hook
     {1, 16, 302, 45},
     {1, 16, 303, 0},
     {1, 16, 304, 0},
     {1, 16, 305, 30},
     {1, 16, 306, 0},
     {1, 17, 315, 0},
     // the music
     {2, 0, 334, 30},
     {2, 0, 336, 120},
     {2, 1, 354, 90},
     {2, 2, 369, 30},
     {2, 3, 381, 60}},
    {},
    // the arrival and each stage of the climb, each guarded by its once-flag
    {{0, 1}, {1, 5}, {1, 6}, {1, 7}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {1, 16}},
};

// The scaffolds with the music flag up throughout and the level's objects, terrain and units
// turning up late: the arrival, the flame scene and the heavy killed, the lift, wave 902, volume
// 74, the melee waves, the second scaffold and its wall blown, the paratroopers, and the
// players through the camera volumes and volume 78.
TEST_F(Em9, MainRoadWaitsWhereTheScriptDoes) {
  // The road needs volume 771 for the first camera, the music flag up from the start and the
  // late-arriving level data.
  world().AddVolume(em9, 771);
  engine_.Unit(em9).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_);
  // Both players stand in the volume while it fires and for three ticks, which lets the volume
  // cameras run their one-tick blocks before the volume empties.
  const auto walkThrough = [&](int32_t volume) {
    world().SetOccupants(em9, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em9, volume);
    Ticks(3);
    world().SetOccupants(em9, volume, 0);
  };
  // The whole playthrough runs inside the lambda, and the waits it reaches are set against
  // em9Waits.
  ExpectRoad("em9", em9Waits, [&] {
    Place(em9, em9);
    ASSERT_NE(PlayUntil(Hidden(16), 40), -1);
    walkThrough(771);
    walkThrough(79);
    ASSERT_NE(PlayUntil("FadeScreenLayer(10, 0, 40)", 400), -1);
    ASSERT_NE(world().Object(452), nullptr) << "the heavy is on";
    Ticks(30);
    // The heavy dies in place; PlayUntil allows 700 ticks because 460 turns back on only after a
    // 600-tick wait.
    world().Object(452)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
    ASSERT_NE(PlayUntil(State(460, 1), 700), -1);
    walkThrough(80);
    ASSERT_NE(PlayUntil("EndScriptedScene()", 400), -1);
    walkThrough(82);
    world().ClearWave(902);
    ASSERT_NE(PlayUntil(Hidden(18), 10), -1);
    walkThrough(74);
    walkThrough(81);
    ASSERT_NE(PlayUntil(Wave(901), 200), -1);
    walkThrough(75);
    ASSERT_NE(PlayUntil(Wave(911), 200), -1);
    walkThrough(76);
    walkThrough(85);
    walkThrough(84);
    walkThrough(77);
    walkThrough(86);
    // The wall is marked destroyed while present, so the blow runs and 426 turns off within 200
    // ticks.
    world().Object(430)->attributes[engine::AttrDestroyed] = 1;
    ASSERT_NE(PlayUntil(State(426, 0), 200), -1);
    walkThrough(78);
    // The road ends at the helicopter track's last step, the MX_EM9_01 queue after the wall blow.
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1280, \"MX_EM9_01\", 0)"));
    Ticks(40);
  });
}

// Opened with another event version, the unit only prints the version message.
TEST_F(Em9, AnotherEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("em9"); }

}  // namespace
