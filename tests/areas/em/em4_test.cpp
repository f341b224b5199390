// em4, the street under mortar fire, loaded from em_scripts.so and played in the stand-in
// engine: the arrival under a reveal and a long black hold, the money, KETH and DORVA's talk, the
// players' cameras by volume, the ambush that hides the neighbours, the three mortar strikes and
// the barrage, the random mortars, the bomb windows, the power-up, the exit into em5 and the
// music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// The unit under test and its two neighbours; the ambush's calls on units 6 and 8 are checked
// against em98's and em5's hidden flags, and unhiding unit 8 in the strike test is read back as
// em5 shown.
constexpr int32_t em4 = engine::unit::em4;
constexpr int32_t em98 = engine::unit::em98;
constexpr int32_t em5 = engine::unit::em5;

// Script variables the tests look at or steer (the unit's numbers).
constexpr int32_t mortarstrike1 = 192, mortarstrike2 = 196, mortarstrike3 = 200;
// Each number is the variable's place in the table checked at the end of the file, which starts at
// 183: mortarstrike1 is its tenth name, so 192, and readytofire its twenty-sixth, so 208.
// readytofire is 1 while a due strike waits for its object; em4randommortar holds the strike draw
// and mortartimer the delay before it falls.
constexpr int32_t readytofire = 208, em4randommortar = 209, mortartimer = 210;
// bombwindowvariation holds the delay before the second window blows; the two camera states are 1
// after the arrival, and volume 34 sets 3.
constexpr int32_t bombwindowvariation = 211, g_camerastate1 = 218, g_camerastate2 = 219;
// Each is 1 on the blast tick for a thrown player and back to 0 ten ticks later; they are the
// table's 95th and 96th names, 183 + 94 = 277.
constexpr int32_t barrage_hit_player_active = 277, barrage_hit_partner_active = 278;

// The arrival's second tick warps player two to exactly position(-30, 75, 410).
constexpr engine::Vec4 playerTwoStart = {-30.0f, 75.0f, 410.0f, 1.0f};     // placement 189
// Beside measures from here along x only, so Beside(550) is 550 from the centre and Beside(-551)
// one past the reach.
constexpr engine::Vec4 barrageCentre = {5000.0f, 2000.0f, 0.0f, 1.0f};     // placement 204
// A thrown player one is warped to position(6200, 2600, 0), these coordinates; the barrage test
// compares x.
constexpr engine::Vec4 playerOneLandsAt = {6200.0f, 2600.0f, 0.0f, 1.0f};  // placement 205
// A thrown player two is warped to position(3800, 1400, 0), these coordinates.
constexpr engine::Vec4 playerTwoLandsAt = {3800.0f, 1400.0f, 0.0f, 1.0f};  // placement 206
// About 5200 along x and 2300 along y from barrageCentre, far beyond 550, so players left here are
// not thrown; the power-up test moves object 158 here to bring it to player one.
constexpr engine::Vec4 streetStart = {-200.0f, -300.0f, 0.0f, 1.0f};       // far from the blast
// Object 158 is parked here in SetUp so the power-up is not granted until a test moves it.
constexpr engine::Vec4 farAway = {-9000.0f, -9000.0f, 0.0f, 0.0f};

constexpr float blackHold = 250.0f;
// A random strike's object is switched back on this many ticks after it fell, the 200-tick waits
// of the strike blocks.
constexpr float strikeObjectDown = 200.0f;

// Log text of a terrain-group call in unit 7's table; as the tests read it, 1 hides the group and
// 0 shows it.
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(7," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
// Log text of the state-0 message sent when a mortar object falls, a window blows or the power-up
// is taken; tests count it to prove each happens once.
std::string StateZero(int32_t object) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, 0)";
}
// The six objects added with KindSwitchByMessage log this switch: 0 as a random strike falls on
// one, 1 as it comes back.
std::string Switched(int32_t object, int on) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSwitchObject, " +
         std::to_string(on) + ")";
}
// Log text of the removal that ends a strike or a window, 190 or 200 ticks after it began.
std::string Removed(int32_t object) {
  return "RemoveObject(object(" + std::to_string(object) + "), 1)";
}
// The street camera given back to both views after a strike or a cleared wave.
Texts StreetCamera() { return CameraCalls(em4, 0, 228, 229, 229, 25, 200, 0, 60); }

// `wanted` appears in `all` in this order, other calls between them allowed.
bool InOrder(const Texts& all, const Texts& wanted) {
  // Each wanted call is searched from just past the previous match, so a call repeated in wanted
  // needs as many separate occurrences, and an empty wanted is true. Example: all {b, a, b} with
  // wanted {a, b} finds a at index 1, then b at index 2, and returns true.
  auto at = all.begin();
  for (const std::string& call : wanted) {
    at = std::find(at, all.end(), call);
    if (at == all.end()) return false;
    ++at;
  }
  return true;
}

// The street as em98 hands the players over: both in unit 7, the unit's markers, objects,
// volumes and terrain groups there; the neighbours em98 and em5 not yet present. The six random
// strike objects switch by message, so a strike shows in the log.
class Em4 : public UnitPlay, public ::testing::Test {
 protected:
  // Open runs under ASSERT_NO_FATAL_FAILURE, so a unit that fails to load stops SetUp before
  // anything is placed and gtest skips the test body.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em4", em4));
    sim::World& w = world();
    // Bare markers the script reads by number, among them the camera markers 228 to 243 and the
    // spawns 217, 219 and 220.
    for (int32_t marker :
         {217, 219, 220, 228, 229, 230, 231, 232, 233, 234, 235, 238, 239, 241, 242, 243})
      w.AddPlacement(em4, marker);
    // These four carry coordinates because the script warps players to them or measures from them.
    w.AddPlacement(em4, 189, playerTwoStart);
    w.AddPlacement(em4, 204, barrageCentre);
    w.AddPlacement(em4, 205, playerOneLandsAt);
    w.AddPlacement(em4, 206, playerTwoLandsAt);
    for (int32_t object :
         {160, 161, 162, 165, 166, 167, 168, 169, 170, 171, 172, 244, 245, 246, 247})
      w.AddObject(object);
    // The random strike targets for draws 1 to 6, in that order: 164, then 173 to 177.
    for (int32_t object : {164, 173, 174, 175, 176, 177})
      w.AddObject(object, engine::KindSwitchByMessage);
    w.AddObject(158).record.position = farAway;  // the power-up, off the players' way
    for (int32_t volume : {32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43}) w.AddVolume(em4, volume);
    for (int32_t group :
         {2, 10, 21, 22, 23, 24, 26, 27, 30, 31, 32, 40, 41, 42, 44, 45, 46, 50, 61, 63})
      w.AddTerrainGroup(em4, group);
    // Player one and player two both in em4; the arrival waits for player one to be there, as the
    // player-two-alone test shows.
    Place(em4, em4);
    // Both players start at streetStart, out of the barrage's reach.
    w.Player(1).record.position = streetStart;
    w.Player(2).record.position = streetStart;
  }

  void NeighboursPresent() {
    world().AddUnit(em98);
    world().AddUnit(em5);
  }
  // Plays the arrival to its end: the tick the scene ends and player one is let go.
  void Arrive() {
    // Stops on the tick whose calls hold these two back to back; the 1000-tick cap lies well past
    // the arrival's waits of 1, 1, 250, 20, 25 and 45 ticks, and the FAIL lets callers'
    // ASSERT_NO_FATAL_FAILURE end the test.
    const Texts end = {"EndScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 0)"};
    while (engine_.tick() < 1000) {
      Tick();
      if (ContainsRun(Did(), end)) return;
    }
    FAIL() << "the arrival did not end";
  }
  // The calls of the running tick without the random draws that run beside everything.
  Texts Quiet() { return WithoutDraws(Did()); }
  // Every call after `tick`, in order, without look-ups, trace and random draws.
  Texts CallsAfter(int32_t tick) {
    // Strictly after tick: CallsAfter(0) is the whole run from tick 1, and CallsAfter(blast - 1)
    // includes the blast tick; look-ups and trace lines have other log kinds and are dropped here.
    Texts all;
    for (const sim::LogEntry& e : engine_.log())
      if (e.tick > tick && e.kind == sim::LogKind::Call) all.push_back(e.text);
    return WithoutDraws(all);
  }
  // How often `run` was called, in a row, since the start.
  int RunCount(const Texts& run) {
    // Counts the run as a consecutive block; the search resumes one call past each hit, so
    // overlapping matches each count. Example: run {a, a} in a, a, a counts 2.
    const Texts all = CallsAfter(0);
    int n = 0;
    for (auto at = all.begin();
         (at = std::search(at, all.end(), run.begin(), run.end())) != all.end(); ++at)
      ++n;
    return n;
  }
  // Drops every call that starts with RandomInt(, the strike draw and both delay draws alike;
  // tests that look for draws read Did or Count instead.
  static Texts WithoutDraws(Texts calls) {
    std::erase_if(calls, [](const std::string& c) { return c.starts_with("RandomInt("); });
    return calls;
  }
  // The third strike's causes: wave 405 cleared and volume 39 crossed.
  void ThirdStrikeDue() {
    // Neither cause is enough alone, and player one must also be in em4, as
    // TheThirdStrikeWaitsForPlayerOneInTheStreet shows.
    world().ClearWave(405);
    world().FireVolume(em4, 39);
  }
};

TEST_F(Em4, PlayerOneArrivesUnderARevealWhilePlayerTwoIsPlacedAtTheStart) {
  // The whole of tick 1, exactly: volume 32 set, the reveal, the money registered, the scene begun
  // and KETH's first line started.
  Tick();
  const Texts first = Joined(
      {{"SetTriggerVolumeState(volume(7,32), table(7), 1, 0)"},
       RevealCalls(em4, 242, 243, 24),
       {"FadeScreenLayer(10, 0, 20)", "RegisterPickup(1)", "RegisterPickup(2)", "RegisterPickup(3)",
        "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Em\")",
        "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_OBJ_004\", 1007)", "PlayVoiceLine(1)"}});
  EXPECT_EQ(Quiet(), first);

  Tick();  // 1.0 later player two stands at the start
  EXPECT_TRUE(ContainsRun(Did(), {"MakePositionParam(scratchPosition)",
                                  "SendMessage(player2, MsgWarpToPosition, position(-30, 75, 410))",
                                  "SetObjectUnit(player2, 7)"}));
  // The warp moved player two in the world; z alone tells the start (410) from streetStart (0).
  EXPECT_EQ(world().Player(2).record.position.z, playerTwoStart.z);
  Ticks(5);
  // The placement runs once; five more ticks add no second warp.
  EXPECT_EQ(Count("SendMessage(player2, MsgWarpToPosition, position(-30, 75, 410))"), 1);
}

TEST_F(Em4, TheBlackHoldEndsOnTheStreetCameraAndThePlayersAreLetGo) {
  // 1.0 for the reveal, 1.0 after player two is placed, then the long hold.
  const int32_t black = PlayUntil("FadeScreenLayer(10, 100, 20)");
  // The script runs from tick 1, so the fade lands on tick 253.
  EXPECT_EQ(black, 1 + 1 + 1 + static_cast<int32_t>(blackHold));
  Ticks(20);
  const Texts street =
      Joined({RevealEndCalls,
              CameraCalls(em4, 1, 228, 229, 229, 25, 200, 1, 60),
              CameraCalls(em4, 2, 228, 229, 229, 25, 200, 1, 60),
              {Group(30, 1), Group(31, 1), Group(32, 1), Group(42, 1), Group(44, 1), Group(46, 1),
               Group(50, 1), Group(10, 1), "FadeScreenLayer(10, 0, 20)"}});
  // ContainsRun rather than equality, since the pickups register again in the same tick.
  EXPECT_TRUE(ContainsRun(Quiet(), street));
  // Both camera states become 1 with the street camera.
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 1);
  // The money flags were cleared after the first registration, so the pickups register again.
  EXPECT_TRUE(
      ContainsRun(Quiet(), {"RegisterPickup(1)", "RegisterPickup(2)", "RegisterPickup(3)"}));

  Ticks(25);
  EXPECT_EQ(Quiet(), Texts{"FadeScreenLayer(11, 0, 30)"});
  Ticks(45);
  EXPECT_EQ(Quiet(), (Texts{"EndScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 0)"}));
  // Nothing of the arrival repeats: the reveal and the black fade each stay at one.
  Ticks(300);
  EXPECT_EQ(Count("PrepareLetterboxReveal(7)"), 1);
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 20)"), 1);
}

TEST_F(Em4, PlayerTwoAloneStartsNeitherTheArrivalNorTheMoneyNorTheTalk) {
  // Player one in em98, player two in em4: for 20 ticks the unit starts none of the three.
  Place(em98, em4);
  Ticks(20);
  for (const char* call : {"PrepareLetterboxReveal(7)", "RegisterPickup(1)", "OpenScreen(\"Em\")"})
    EXPECT_EQ(Count(call), 0) << call;
  // Once player one is in em4 all three begin in the very next tick.
  Place(em4, em4);
  Tick();
  for (const char* call : {"PrepareLetterboxReveal(7)", "RegisterPickup(1)", "OpenScreen(\"Em\")"})
    EXPECT_TRUE(Contains(Did(), call)) << call;
}

// A money object and the pickup index it is registered and reported under.
struct MoneyCase {
  // Used as the test name by the generator, so it must be a valid identifier.
  const char* name;
  // The money object whose death counts as the take.
  int32_t object;
  // The index used by both RegisterPickup and CollectPickup.
  int32_t pickup;
};
// Lets gtest print the case by its name in failure messages.
void PrintTo(const MoneyCase& c, std::ostream* out) { *out << c.name; }

class Em4Money : public Em4, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(Em4Money, TheMoneyTakenIsReportedOnceUnderTheIndexItWasRegisteredWith) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  const std::string registered = "RegisterPickup(" + std::to_string(GetParam().pickup) + ")";
  const std::string collected = "CollectPickup(" + std::to_string(GetParam().pickup) + ")";
  EXPECT_EQ(Count(registered), 2) << "on arrival, and again once the arrival cleared the flags";
  EXPECT_EQ(Count(collected), 0);
  // Killing the object is the take; the report comes in the next tick and alone.
  world().KillObject(GetParam().object);
  Tick();
  EXPECT_EQ(Quiet(), Texts{collected});
  // A hundred more ticks neither report it again nor register it a third time.
  Ticks(100);
  EXPECT_EQ(Count(collected), 1);
  EXPECT_EQ(Count(registered), 2);
  // Looks at every CollectPickup, so taking one object must report neither of the other two
  // indices.
  const Texts all = CallsAfter(0);
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& c) { return c.starts_with("CollectPickup("); }),
            1)
      << "no other pickup is reported";
}

// Object 160 is pickup 1, 161 pickup 2 and 162 pickup 3.
INSTANTIATE_TEST_SUITE_P(Pickups, Em4Money,
                         ::testing::Values(MoneyCase{"Object160", 160, 1},
                                           MoneyCase{"Object161", 161, 2},
                                           MoneyCase{"Object162", 162, 3}),
                         [](const ::testing::TestParamInfo<MoneyCase>& info) {
                           return info.param.name;
                         });

TEST_F(Em4, KethAndDorvaTalkOnceAsPlayerOneWalksIn) {
  // Ten ticks are enough for the whole talk, down to the closing ShowText(0).
  Ticks(10);
  const Texts talk = {"OpenScreen(\"Em\")",
                      "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_OBJ_004\", 1007)",
                      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_OBJ_012\", 1007)",
                      "SendMessage(player1, MsgHoldPlayer, 1)",
                      "SendMessage(player2, MsgHoldPlayer, 1)",
                      "SendMessage(player1, MsgHoldPlayer, 0)",
                      "SendMessage(player2, MsgHoldPlayer, 0)",
                      "ShowText(0)"};
  // Order only, with the arrival's calls between; both holds go on before either comes off.
  EXPECT_TRUE(InOrder(CallsAfter(0), talk));
  // FirstTickOf compares ticks, so the two lines must not start in the same tick.
  EXPECT_GT(FirstTickOf(talk[2]), FirstTickOf(talk[1])) << "DORVA answers once KETH is done";
  ASSERT_NO_FATAL_FAILURE(Arrive());
  Ticks(100);
  // Past the arrival and another 100 ticks each line has still started once.
  EXPECT_EQ(Count(talk[1]), 1);
  EXPECT_EQ(Count(talk[2]), 1);
}

// A player standing in a camera volume, the camera that player gets, and what stops it.
struct VolumeCameraCase {
  const char* name;
  int32_t volume;
  // Occupant bits for SetOccupants: 1 in the player-one cases, 4 in the player-two ones.
  int32_t occupant;
  // 1 or 2; 3 - view gives the other player's view.
  int view;
  // Marker numbers passed on to CameraCalls.
  int pos, target, third;
  int32_t stoppedBy;  // the variable that holds the camera back at 1; 0: nothing does
  int32_t newState;   // the camera state the player is given; 0: left as it was
};
void PrintTo(const VolumeCameraCase& c, std::ostream* out) { *out << c.name; }

class Em4VolumeCamera : public Em4, public ::testing::WithParamInterface<VolumeCameraCase> {};

TEST_P(Em4VolumeCamera, APlayerInTheVolumeGetsItsCameraOnEveryTick) {
  const VolumeCameraCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrive());
  // The same trailing arguments as StreetCamera.
  const Texts mine = CameraCalls(em4, c.view, c.pos, c.target, c.third, 25, 200, 0, 60);
  // The same camera built for the other view, which the volume must not give to the player outside
  // it.
  const Texts partners = CameraCalls(em4, 3 - c.view, c.pos, c.target, c.third, 25, 200, 0, 60);
  const int32_t state = c.view == 1 ? g_camerastate1 : g_camerastate2;
  // Read before the volume is occupied, for the cases that leave the state as it was.
  const int32_t stateBefore = Var(state);
  // Only the occupancy is set, no fire: the camera follows who is inside, tick by tick.
  world().SetOccupants(em4, c.volume, c.occupant);
  // Three ticks in a row show the camera is issued again on each tick, not once.
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_TRUE(ContainsRun(Did(), mine)) << "tick " << i;
    EXPECT_FALSE(ContainsRun(Did(), partners)) << "tick " << i;
  }
  EXPECT_EQ(Var(state), c.newState != 0 ? c.newState : stateBefore);
  // Setting the stopping variable to 1, as the matching strike does, ends the camera on the next
  // tick; with none it carries on.
  if (c.stoppedBy != 0) Var(c.stoppedBy) = 1;
  Tick();
  EXPECT_EQ(ContainsRun(Did(), mine), c.stoppedBy == 0);
}

// Each volume's camera is stopped by the strike after it: 33 by mortarstrike1, 34 by
// mortarstrike2, 35 by mortarstrike3, and 36 by nothing; of these only volume 34 sets state 3.
INSTANTIATE_TEST_SUITE_P(
    Volumes, Em4VolumeCamera,
    ::testing::Values(
        VolumeCameraCase{"PlayerOneAtTheAmbush", 33, 1, 1, 230, 231, 231, mortarstrike1, 0},
        VolumeCameraCase{"PlayerTwoAtTheAmbush", 33, 4, 2, 230, 231, 231, mortarstrike1, 0},
        VolumeCameraCase{"PlayerOneAtTheSecondWave", 34, 1, 1, 232, 233, 233, mortarstrike2, 3},
        VolumeCameraCase{"PlayerTwoAtTheSecondWave", 34, 4, 2, 232, 233, 233, mortarstrike2, 3},
        VolumeCameraCase{"PlayerOneAtTheThirdWave", 35, 1, 1, 234, 235, 235, mortarstrike3, 0},
        VolumeCameraCase{"PlayerTwoAtTheThirdWave", 35, 4, 2, 234, 235, 235, mortarstrike3, 0},
        VolumeCameraCase{"PlayerOneAtTheLastWave", 36, 1, 1, 238, 241, 239, 0, 0},
        VolumeCameraCase{"PlayerTwoAtTheLastWave", 36, 4, 2, 238, 241, 239, 0, 0}),
    [](const ::testing::TestParamInfo<VolumeCameraCase>& info) { return info.param.name; });

TEST_F(Em4, TheAmbushBringsWave401AndHidesTheNeighboursOnceTheyArePresent) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  // Trace is on so TraceNow shows the line the ambush block waits at.
  TraceOn();
  world().FireVolume(em4, 33);
  Tick();
  // The tick volume 33 was answered on; the later steps are timed from it.
  const int32_t fired = engine_.tick();
  // Object 172 falls first, alone in its tick.
  EXPECT_EQ(Quiet(), Texts{StateZero(172)});
  EXPECT_EQ(PlayUntil("StartWave(401)"), fired + 100);
  EXPECT_EQ(Quiet(), (Texts{Group(27, 1), "StartWave(401)"}));
  EXPECT_EQ(PlayUntil(Removed(172)), fired + 190);
  // Ten ticks on, with no neighbours, the block still waits and the hide has not run.
  Ticks(10);
  EXPECT_TRUE(Contains(TraceNow(), "em4_event01_block7_line 234")) << "em98 is not there yet";
  EXPECT_EQ(Count("ShowDebugText(\"HIDDEN\", 60)"), 0);

  // With em98 and em5 added the wait clears on the next tick.
  NeighboursPresent();
  Tick();
  // The hide runs in one tick: units 6 and 8, objects 244 to 247 removed, then the debug text.
  EXPECT_EQ(Quiet(),
            (Texts{"SetUnitHidden(unit(6), 1)", "SetUnitHidden(unit(8), 1)", Removed(244),
                   Removed(245), Removed(246), Removed(247), "ShowDebugText(\"HIDDEN\", 60)"}));
  EXPECT_TRUE(world().Unit(em98)->hidden);
  EXPECT_TRUE(world().Unit(em5)->hidden);
  EXPECT_TRUE(world().Object(247)->gone);
  // Nothing of the ambush repeats in 300 ticks.
  Ticks(300);
  EXPECT_EQ(Count("StartWave(401)"), 1);
  EXPECT_EQ(Count(StateZero(172)), 1);
}

TEST_F(Em4, TheAmbushWaitsAtItsLineForObject172ToBePlaced) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  TraceOn();
  world().Object(172)->live = false;  // placed, not spawned yet
  world().FireVolume(em4, 33);
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "em4_event01_block7_line 223"));
  // Once live, the fall comes in the next tick with nothing else.
  world().Object(172)->live = true;
  Tick();
  EXPECT_EQ(Quiet(), Texts{StateZero(172)});
}

// A two-object mortar strike: the wave and the volume that bring it, and what it tears down.
struct StrikeCase {
  const char* name;
  int32_t wave;
  int32_t volume;
  // True: the volume is crossed before the wave is cleared; false: the other way round.
  bool volumeFirst;
  // Whether the strike also unhides unit 8, which is em5.
  bool showsEm5;
  // The two objects that fall ten ticks apart.
  int32_t first, second;
  // A and B are hidden 100 ticks into the strike, C ten ticks later with the street camera.
  int32_t groupA, groupB, groupC;
};
void PrintTo(const StrikeCase& c, std::ostream* out) { *out << c.name; }

class Em4Strike : public Em4, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Em4Strike, TheStrikeFallsOnlyOnceItsWaveIsClearedAndItsVolumeCrossed) {
  const StrikeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrive());
  NeighboursPresent();
  world().Unit(em5)->hidden = true;  // as the ambush left it
  if (c.volumeFirst) {
    world().FireVolume(em4, c.volume);
  } else {
    world().ClearWave(c.wave);
  }
  // Twenty ticks with only the first cause in place.
  Ticks(20);
  EXPECT_EQ(Count(StateZero(c.first)), 0) << "one of the two is not enough";
  if (c.volumeFirst) {
    world().ClearWave(c.wave);
  } else {
    world().FireVolume(em4, c.volume);
  }
  Tick();
  // The strike's tick; each later step is timed from it.
  const int32_t strike = engine_.tick();
  const Texts falls = c.showsEm5 ? Texts{"SetUnitHidden(unit(8), 0)", StateZero(c.first)}
                                 : Texts{StateZero(c.first)};
  EXPECT_EQ(Quiet(), falls);
  // For the first strike em5 ends up shown; for the second it stays hidden.
  EXPECT_EQ(world().Unit(em5)->hidden, !c.showsEm5);
  // Waits of 10, 90, 10 and 90 ticks: second object at +10, groups A and B at +100, C and the
  // street camera at +110, the removals at +200.
  Ticks(10);
  EXPECT_EQ(Quiet(), Texts{StateZero(c.second)});
  Ticks(90);
  EXPECT_EQ(Quiet(), (Texts{Group(c.groupA, 1), Group(c.groupB, 1)}));
  Ticks(10);
  EXPECT_EQ(Quiet(), Joined({{Group(c.groupC, 1)}, StreetCamera()}));
  Ticks(90);
  EXPECT_EQ(engine_.tick(), strike + 200);
  EXPECT_EQ(Quiet(), (Texts{Removed(c.first), Removed(c.second)}));
  Ticks(100);
  // Neither object falls again in another 100 ticks.
  EXPECT_EQ(Count(StateZero(c.first)), 1);
  EXPECT_EQ(Count(StateZero(c.second)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Strikes, Em4Strike,
    ::testing::Values(StrikeCase{"First", 401, 37, false, true, 169, 170, 21, 61, 22},
                      StrikeCase{"Second", 402, 38, true, false, 168, 167, 23, 63, 24}),
    [](const ::testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

// One step along the street: what the game did, and what the unit answers on that tick.
struct StreetCase {
  const char* name;
  bool isVolume;  // a volume crossed, else a wave cleared
  // The volume or wave number.
  int32_t number;
  // Exactly the calls of the answering tick, draws left out.
  Texts answer;
};
void PrintTo(const StreetCase& c, std::ostream* out) { *out << c.name; }

class Em4Street : public Em4, public ::testing::WithParamInterface<StreetCase> {};

TEST_P(Em4Street, EachStepOfTheStreetIsAnsweredOnce) {
  const StreetCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrive());
  if (c.isVolume) {
    world().FireVolume(em4, c.number);
  } else {
    world().ClearWave(c.number);
  }
  Tick();
  // Exact equality: the answer is all the unit does on that tick.
  EXPECT_EQ(Quiet(), c.answer);
  Ticks(100);
  // RunCount finds the whole answer as one block just once in all 101 ticks.
  EXPECT_EQ(RunCount(c.answer), 1);
}

// Each answer comes in the tick after its cause; wave 403's also closes group 26 and gives back
// the street camera.
INSTANTIATE_TEST_SUITE_P(
    Steps, Em4Street,
    ::testing::Values(
        StreetCase{"Volume34OpensGroup30ForWave402", true, 34, {Group(30, 0), "StartWave(402)"}},
        StreetCase{"Volume35BringsWave403AndGroup31", true, 35, {"StartWave(403)", Group(31, 0)}},
        StreetCase{"Wave403ClearedClosesGroup26OnTheStreetCamera", false, 403,
                   Joined({{Group(26, 1)}, StreetCamera()})},
        StreetCase{"Volume36BringsWave405", true, 36, {"StartWave(405)"}}),
    [](const ::testing::TestParamInfo<StreetCase>& info) { return info.param.name; });

TEST_F(Em4, TheThirdStrikeWaitsForPlayerOneInTheStreet) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  // Player one moved to em5, player two left in em4.
  Place(em5, em4);
  ThirdStrikeDue();
  // Both causes are in place, yet for 20 ticks object 165 does not fall.
  Ticks(20);
  EXPECT_EQ(Count(StateZero(165)), 0);
  Place(em4, em4);
  // Back in em4, the strike falls on the next tick.
  Tick();
  const int32_t strike = engine_.tick();
  // Unit 7 shown, object 165 falling and group 10 shown, all in one tick.
  EXPECT_EQ(Quiet(), (Texts{"SetUnitHidden(unit(7), 0)", StateZero(165), Group(10, 0)}));
  // The flash's 30-tick wait.
  Ticks(30);
  EXPECT_EQ(Quiet(), Texts{Group(10, 1)}) << "the flash of group 10";
  // Another 70 make the strike's 100-tick wait: the spawn at placement 217 and the scene begin.
  Ticks(70);
  EXPECT_EQ(Quiet(), (Texts{Group(40, 1), Group(50, 0), "SpawnPlacement(placement(7,217))",
                            "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                            "OpenScreen(\"Em\")", "BeginScriptedScene()"}))
      << "with both players clear of the blast nobody is hit";
  Ticks(90);
  // A further 90-tick wait: 100 + 90 = 190.
  EXPECT_EQ(engine_.tick(), strike + 190);
  EXPECT_EQ(Quiet(), (Texts{Removed(165), "FadeScreenLayer(11, 0, 30)", "ShowText(0)",
                            "EndScriptedScene()"}));
  // The removal takes 165 out of the world.
  EXPECT_TRUE(world().Object(165)->gone);
}

TEST_F(Em4, AfterTheThirdStrikeItsBlockStartsOverAndWaitsForTheObjectItRemoved) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  ThirdStrikeDue();
  // The third strike runs to the end of its scene.
  const int32_t over = PlayUntil("EndScriptedScene()");
  ASSERT_GT(over, 0);
  TraceOn();
  Tick();
  EXPECT_EQ(Quiet(), (Texts{"SetUnitHidden(unit(7), 0)", Group(10, 0)}))
      << "the unit is shown again and group 10 flashes once more";
  Ticks(100);
  EXPECT_TRUE(Contains(TraceNow(), "em4_event01_block25_line 455"));
  EXPECT_EQ(Count(StateZero(165)), 1);
  // Group 10 shown twice, once per pass of the block, and no more after another 100 ticks.
  EXPECT_EQ(Count(Group(10, 0)), 2);
  Ticks(100);
  EXPECT_EQ(Count(Group(10, 0)), 2);
}

// Where the players stand when the third strike's blast comes, and who is thrown.
struct BarrageCase {
  const char* name;
  // Player one's spot when the blast comes.
  engine::Vec4 one;
  // Player two's spot when the blast comes.
  engine::Vec4 two;
  // Whether player one is expected to be thrown.
  bool oneHit;
  // Whether player two is expected to be thrown.
  bool twoHit;
};
void PrintTo(const BarrageCase& c, std::ostream* out) { *out << c.name; }

// Offsets along x only, so the distance from the centre is |dx|, which puts Beside(550) on the
// edge and Beside(-551) one beyond it.
constexpr engine::Vec4 Beside(float dx) {
  return {barrageCentre.x + dx, barrageCentre.y, barrageCentre.z, 1.0f};
}

class Em4Barrage : public Em4, public ::testing::WithParamInterface<BarrageCase> {};

TEST_P(Em4Barrage, APlayerWithin550OfTheCentreIsThrownToTheirMarker) {
  const BarrageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrive());
  // Set before the causes, so the spots are in place when the blast measures.
  world().Player(1).record.position = c.one;
  world().Player(2).record.position = c.two;
  ThirdStrikeDue();
  // The spawn at placement 217 marks the blast's tick; the hits come in that same tick.
  const int32_t blast = PlayUntil("SpawnPlacement(placement(7,217))");
  ASSERT_GT(blast, 0);
  EXPECT_EQ(Contains(Did(), "PlayHitFeedback(500, 2)"), c.oneHit);
  EXPECT_EQ(Contains(Did(), "PlayPlayerHitFeedback(player2, 500, 2)"), c.twoHit);
  // Each flag is 1 on the blast tick for a thrown player and 0 for the other.
  EXPECT_EQ(Var(barrage_hit_player_active), c.oneHit ? 1 : 0);
  EXPECT_EQ(Var(barrage_hit_partner_active), c.twoHit ? 1 : 0);
  // Ten ticks for the throw: x then reads the landing marker's for a thrown player and the old
  // spot for the rest.
  Ticks(10);
  EXPECT_EQ(world().Player(1).record.position.x, c.oneHit ? playerOneLandsAt.x : c.one.x);
  EXPECT_EQ(world().Player(2).record.position.x, c.twoHit ? playerTwoLandsAt.x : c.two.x);
  EXPECT_EQ(Var(barrage_hit_player_active), 0) << "the hit is over and the player free";
  EXPECT_EQ(Var(barrage_hit_partner_active), 0);
  // From the blast tick on, the hold is taken off for a thrown player and not sent for the other.
  const Texts after = CallsAfter(blast - 1);
  EXPECT_EQ(Contains(after, "SendMessage(player1, MsgHoldPlayer, 0)"), c.oneHit);
  EXPECT_EQ(Contains(after, "SendMessage(player2, MsgHoldPlayer, 0)"), c.twoHit);
}

// 550 is still thrown and 551 not, so the reach includes its edge.
INSTANTIATE_TEST_SUITE_P(
    Blasts, Em4Barrage,
    ::testing::Values(BarrageCase{"NobodyNear", streetStart, streetStart, false, false},
                      BarrageCase{"PlayerOneAtTheCentre", Beside(0), streetStart, true, false},
                      BarrageCase{"PlayerTwoAtTheCentre", streetStart, Beside(0), false, true},
                      BarrageCase{"BothAtTheCentre", Beside(-10), Beside(10), true, true},
                      BarrageCase{"PlayerOneOnTheEdge", Beside(550), streetStart, true, false},
                      BarrageCase{"PlayerTwoJustBeyond", streetStart, Beside(-551), false, false}),
    [](const ::testing::TestParamInfo<BarrageCase>& info) { return info.param.name; });

TEST_F(Em4, WithBothCaughtPlayerOneIsThrownFirstAndPlayerTwoAfterHim) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().Player(1).record.position = Beside(-10);
  world().Player(2).record.position = Beside(10);
  ThirdStrikeDue();
  const int32_t blast = PlayUntil("SpawnPlacement(placement(7,217))");
  ASSERT_GT(blast, 0);
  // Player one's throw in full: held, prepared, warped to marker 205's point, set to unit 7,
  // turned twice, then freed.
  const Texts one = {
      "PlayHitFeedback(500, 2)",
      "SendMessage(player1, MsgHoldPlayer, 1)",
      "SendMessage(player1, MsgPrepareForAnimation, 0)",
      "MakePositionParam(scratchPosition)",
      "SendMessage(player1, MsgWarpToPosition, position(6200, 2600, 0))",
      "SetObjectUnit(player1, 7)",
      "MakeFacingParam(player1, player1, {71, 0, 0, 1, 1})",
      "SendMessage(player1, MsgFaceTowards, facing(player1, player1, {71, 0, 0, 1, 1}))",
      "CommitFacing(player1, 0)",
      "MakeFacingParam(player1, player1, {16, 0, 0, 1, 1})",
      "SendMessage(player1, MsgFaceTowards, facing(player1, player1, {16, 0, 0, 1, 1}))",
      "CommitFacing(player1, 0)",
      "SendMessage(player1, MsgHoldPlayer, 0)"};
  // Player two's throw starts after player one is freed; the run ends at the unit change.
  const Texts two = {"PlayPlayerHitFeedback(player2, 500, 2)",
                     "SendMessage(player2, MsgHoldPlayer, 1)",
                     "SendMessage(player2, MsgPrepareForAnimation, 0)",
                     "MakePositionParam(scratchPosition)",
                     "SendMessage(player2, MsgWarpToPosition, position(3800, 1400, 0))",
                     "SetObjectUnit(player2, 7)"};
  // One unbroken run in the blast tick's calls, so the two throws may not interleave.
  EXPECT_TRUE(ContainsRun(Quiet(), Joined({one, two}))) << ::testing::PrintToString(Quiet());
}

TEST_F(Em4, RandomMortarsAreDrawnOnlyBetweenVolumes34And36) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  // 600 ticks after the arrival without volume 34: no strike draw.
  Ticks(600);
  EXPECT_EQ(Count("RandomInt(1, 8)"), 0);
  world().FireVolume(em4, 34);
  Tick();
  // Volume 34 starts the draws in its own tick.
  EXPECT_TRUE(Contains(Did(), "RandomInt(1, 8)"));
  // RandomInt(1, 8) yields 1 to 7 here; the upper bound is left out, as the delay test's EXPECT_LT
  // also holds.
  EXPECT_GE(Var(em4randommortar), 1);
  EXPECT_LE(Var(em4randommortar), 7);
  Ticks(3000);
  // Over 3000 ticks the draws repeat.
  EXPECT_GT(Count("RandomInt(1, 8)"), 1);

  world().FireVolume(em4, 36);
  Tick();
  // Volume 36 removes all six strike objects in one run.
  EXPECT_TRUE(ContainsRun(Quiet(), {Removed(164), Removed(173), Removed(174), Removed(175),
                                    Removed(176), Removed(177)}));
  Ticks(600);  // a draw already waiting may still fall due; no new one is made
  const int draws = Count("RandomInt(1, 8)");
  Ticks(1000);
  // From then on 1000 ticks bring no new draw.
  EXPECT_EQ(Count("RandomInt(1, 8)"), draws);
}

// A strike drawn, and the object it falls on (0: the draw is a miss).
struct RandomStrikeCase {
  const char* name;
  // The value written into em4randommortar.
  int32_t draw;
  int32_t object;
  int32_t playerOneIn = em4;  // the unit player one stands in as the strike falls
};
void PrintTo(const RandomStrikeCase& c, std::ostream* out) { *out << c.name; }

class Em4RandomStrike : public Em4, public ::testing::WithParamInterface<RandomStrikeCase> {};

TEST_P(Em4RandomStrike, TheDrawnStrikeFallsWhenTheDelayDrawnBeforeItRunsOut) {
  const RandomStrikeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrive());
  // Strike 6 is warped to this point, player one's position.
  constexpr engine::Vec4 playerOneAt = {120.0f, -40.0f, 8.0f, 1.0f};
  world().Player(1).record.position = playerOneAt;
  NeighboursPresent();
  // Player one's unit for the case; strike 6's object is set to it.
  Place(c.playerOneIn, em4);
  const int32_t delay = Var(mortartimer);  // the strike draw reads it before a new delay is drawn
  world().FireVolume(em4, 34);
  Tick();
  // The draw's tick; the strike is due delay ticks later.
  const int32_t drawn = engine_.tick();
  ASSERT_TRUE(Contains(Did(), "RandomInt(1, 8)"));
  Var(em4randommortar) = c.draw;  // the draw came out as this case's
  // One tick before the delay runs out nothing is ready.
  TicksUntil(drawn + delay - 1);
  EXPECT_EQ(Var(readytofire), 0);
  Tick();
  if (c.object == 0) {
    EXPECT_EQ(Var(readytofire), 0) << "a miss clears the strike at once";
    const Texts calls = CallsAfter(drawn);
    // No object message since the draw: a miss sends none.
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(),
                      [](const std::string& s) { return s.starts_with("SendMessage(object("); }),
        0);
    Tick();
    EXPECT_TRUE(Contains(Did(), "RandomInt(1, 8)")) << "the next strike is drawn";
    return;
  }
  // Strike 6 follows player one: object 177 is warped to player one's position and set to player
  // one's unit before it falls; the other objects fall where they stand.
  const Texts falls =
      c.object == 177 ? Texts{Switched(177, 0), "MakePositionParam(scratchPosition)",
                              "SendMessage(object(177), MsgWarpToPosition, position(120, -40, 8))",
                              "SetObjectUnit(object(177), " + std::to_string(c.playerOneIn) + ")",
                              StateZero(177)}
                      : Texts{Switched(c.object, 0), StateZero(c.object)};
  EXPECT_EQ(Quiet(), falls);
  // readytofire is back to 0 after the strike fell in its tick.
  EXPECT_EQ(Var(readytofire), 0);
  // The object comes back exactly 200 ticks after it fell: not on the tick before, and on that
  // tick.
  TicksUntil(drawn + delay + static_cast<int32_t>(strikeObjectDown) - 1);
  EXPECT_EQ(Count(Switched(c.object, 1)), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), Switched(c.object, 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Draws, Em4RandomStrike,
    ::testing::Values(RandomStrikeCase{"Strike1", 1, 164}, RandomStrikeCase{"Strike2", 2, 173},
                      RandomStrikeCase{"Strike3", 3, 174}, RandomStrikeCase{"Strike4", 4, 175},
                      RandomStrikeCase{"Strike5", 5, 176},
                      RandomStrikeCase{"Strike6OnPlayerOne", 6, 177},
                      RandomStrikeCase{"Strike6OnPlayerOneAlreadyInEm5", 6, 177, em5},
                      RandomStrikeCase{"Miss", 7, 0}),
    [](const ::testing::TestParamInfo<RandomStrikeCase>& info) { return info.param.name; });

TEST_F(Em4, AStrikeDrawnWhileItsObjectIsStillDownFallsAsSoonAsTheObjectIsBack) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().FireVolume(em4, 34);
  Tick();
  Var(em4randommortar) = 1;
  // The first fall, on object 164.
  const int32_t first = PlayUntil(Switched(164, 0), 600);
  ASSERT_GT(first, 0);
  Var(mortartimer) = 60;  // the next delay, read by the draw on the next tick
  Tick();
  ASSERT_TRUE(Contains(Did(), "RandomInt(1, 8)"));
  Var(em4randommortar) = 1;
  // first + 1 is the next draw's tick, plus 60 of delay: due, but 164 is still switched off.
  TicksUntil(first + 1 + 60);
  EXPECT_EQ(Var(readytofire), 1) << "due, but object 164 is still down";
  // 164 comes back 200 ticks after its first fall; the strike still waits in that tick.
  TicksUntil(first + static_cast<int32_t>(strikeObjectDown));
  EXPECT_TRUE(Contains(Did(), Switched(164, 1)));
  EXPECT_EQ(Var(readytofire), 1);
  // It falls on the tick after the object is back.
  Tick();
  EXPECT_EQ(Quiet(), (Texts{Switched(164, 0), StateZero(164)}));
  EXPECT_EQ(Var(readytofire), 0);
}

TEST_F(Em4, AStrikeWhoseObjectIsRemovedMeanwhileStaysAtItsLastLine) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().FireVolume(em4, 34);
  Tick();
  Var(em4randommortar) = 1;
  const int32_t fell = PlayUntil(Switched(164, 0), 600);
  ASSERT_GT(fell, 0);
  // Volume 36 removes 164 while it is down.
  world().FireVolume(em4, 36);
  Tick();
  EXPECT_TRUE(world().Object(164)->gone);
  TraceOn();
  TicksUntil(fell + static_cast<int32_t>(strikeObjectDown) + 50);
  EXPECT_TRUE(Contains(TraceNow(), "em4_event01_block32_line 574"));
  EXPECT_EQ(Count(Switched(164, 1)), 0);
}

// A random delay drawn by an always-running block, and the variable that holds it.
struct DelayCase {
  const char* name;
  // The draw call to look for in a tick's calls.
  const char* draw;
  // Where the drawn value lands.
  int32_t variable;
  // Bounds of the draw: low included, high left out.
  int32_t low, high;
};
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class Em4Delay : public Em4, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(Em4Delay, ADelayIsDrawnAfreshOneTickAfterTheLastOneRanOut) {
  const DelayCase& c = GetParam();
  std::vector<std::pair<int32_t, int32_t>> draws;  // tick and value
  // Collects the first four draws; 3000 ticks leave room for four delays of up to 499 each.
  while (draws.size() < 4 && engine_.tick() < 3000) {
    Tick();
    if (Contains(Did(), c.draw)) draws.emplace_back(engine_.tick(), Var(c.variable));
  }
  ASSERT_EQ(draws.size(), 4u);
  // The first draw is on tick 1.
  EXPECT_EQ(draws[0].first, 1);
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_GE(draws[i].second, c.low);
    EXPECT_LT(draws[i].second, c.high);
    if (i > 0) {
      // Next draw at last tick + value + 1: a value of 100 drawn on tick 1 gives the next draw on
      // tick 102.
      EXPECT_EQ(draws[i].first, draws[i - 1].first + draws[i - 1].second + 1);
    }
  }
}

// Strike delays of 60 to 499 into mortartimer, window delays of 1 to 119 into bombwindowvariation.
INSTANTIATE_TEST_SUITE_P(
    Delays, Em4Delay,
    ::testing::Values(DelayCase{"StrikeDelay", "RandomInt(60, 500)", mortartimer, 60, 500},
                      DelayCase{"BombWindowDelay", "RandomInt(1, 120)", bombwindowvariation, 1,
                                120}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

// A bomb window: its volume, object, the terrain it changes and its debris; the second one
// blows after the current random delay.
struct BombWindowCase {
  const char* name;
  int32_t volume;
  int32_t object;
  // Terrain groups: intact is hidden and blown shown when the window blows.
  int32_t intact, blown;
  // The placement spawned as debris.
  int32_t debris;
  bool delayed;
};
void PrintTo(const BombWindowCase& c, std::ostream* out) { *out << c.name; }

class Em4BombWindow : public Em4, public ::testing::WithParamInterface<BombWindowCase> {};

TEST_P(Em4BombWindow, TheWindowBlowsItsTerrainOpenAndLeavesDebris) {
  const BombWindowCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().FireVolume(em4, c.volume);
  Tick();
  const int32_t crossed = engine_.tick();
  // The delay is read on the crossing tick, before a newer draw can replace it.
  const int32_t delay = c.delayed ? Var(bombwindowvariation) : 0;
  ASSERT_GE(delay, c.delayed ? 1 : 0);
  TicksUntil(crossed + 120 + 190);  // past the longest delay and the window's whole run
  // Searches for the window's fall from just before the crossing.
  const int32_t blows = FirstTickOf(StateZero(c.object), crossed - 1);
  // Example: a delay of 37 after a crossing on tick 400 blows the window on 437, swaps the terrain
  // on 537 and removes it on 627.
  EXPECT_EQ(blows, crossed + delay);
  EXPECT_EQ(WithoutDraws(DidOn(blows + 100)),
            (Texts{Group(c.intact, 1), Group(c.blown, 0),
                   "SpawnPlacement(placement(7," + std::to_string(c.debris) + "))"}));
  // 100 and then 90 ticks: the removal lands 190 after the window blows.
  EXPECT_EQ(WithoutDraws(DidOn(blows + 190)), Texts{Removed(c.object)});
  Ticks(200);
  EXPECT_EQ(Count(StateZero(c.object)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Em4BombWindow,
    ::testing::Values(BombWindowCase{"FirstAtOnce", 42, 171, 41, 42, 219, false},
                      BombWindowCase{"SecondAfterTheDrawnDelay", 43, 166, 45, 46, 220, true}),
    [](const ::testing::TestParamInfo<BombWindowCase>& info) { return info.param.name; });

TEST_F(Em4, ThePowerUpGoesOnceToPlayerOneReachingIt) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  Ticks(10);
  // Ten ticks with object 158 far away: no grant.
  EXPECT_EQ(Count("GrantPowerup(player1, 0, \"0\", 0, 30)"), 0);
  // Moving object 158 onto player one's spot brings the grant in the next tick, with its state-0
  // message.
  world().Object(158)->record.position = streetStart;
  Tick();
  EXPECT_EQ(Quiet(), (Texts{"GrantPowerup(player1, 0, \"0\", 0, 30)", StateZero(158)}));
  Ticks(20);
  // Further ticks on the same spot grant nothing more.
  EXPECT_EQ(Count("GrantPowerup(player1, 0, \"0\", 0, 30)"), 1);
}

TEST_F(Em4, Volume40FadesToBlackAndHandsOverToEm5) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().FireVolume(em4, 40);
  Tick();
  const int32_t fired = engine_.tick();
  // Crossing volume 40 begins a scene and a 15-tick fade to black.
  EXPECT_EQ(Quiet(), (Texts{"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}));
  EXPECT_EQ(PlayUntil("GoToUnit(\"Em5\")"), fired + 15);
  // The move puts player one in em5.
  EXPECT_EQ(world().Player(1).record.unitNumber, em5);
}

TEST_F(Em4, TerrainGroup2BlinksOnlyWhilePlayerOneStandsInUnit23) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  Ticks(100);
  // No blink while player one is in em4.
  EXPECT_EQ(Count(Group(2, 0)), 0);
  // Unit 23 for player one, player two still in em4.
  Place(23, em4);
  Tick();
  const int32_t shown = engine_.tick();
  EXPECT_EQ(Quiet(), Texts{Group(2, 0)});
  // Shown, 30 ticks, hidden, 30 ticks, then shown again a tick later: 30 + 30 + 1 = 61.
  EXPECT_EQ(PlayUntil(Group(2, 1)), shown + 30);
  EXPECT_EQ(PlayUntil(Group(2, 0)), shown + 61) << "it starts again a tick after its last wait";
  // Back in em4 the running pass ends and no new one starts: two shows, two hides.
  Place(em4, em4);
  Ticks(200);
  EXPECT_EQ(Count(Group(2, 0)), 2);
  EXPECT_EQ(Count(Group(2, 1)), 2);
}

TEST_F(Em4, TheMusicStartsSixtyInAndTheThirdStrikeBringsBackTheBackground) {
  // The music flag raised for a single tick starts the music block.
  TickWithMusicFlag();
  const int32_t flagged = engine_.tick();
  EXPECT_EQ(PlayUntil("SetMusicChannel(0, \"MX_EM4_01\", 0, 5)"), flagged + 60);
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"MX_EM4_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(3841, \"BG_EM4_01\", 0)"), flagged + 120);
  ASSERT_NO_FATAL_FAILURE(Arrive());

  ThirdStrikeDue();
  Tick();
  const int32_t strike = engine_.tick();
  // The third strike swaps channel 1 to the background and fades channel 0 out in its own tick.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_EM4_01\", 0, 15)", "SetMusicChannel(0, \"\", 120, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"MX_EM12_01\", 0)"), strike + 120);
  Ticks(300);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_EM4_01\", 0, 5)"), 1);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM12_01\", 0)"), 1);
}

TEST_F(Em4, EachMusicStepPlaysOnceHoweverLongTheEngineHoldsTheMusicFlag) {
  engine_.Unit(em4).stateFlags = engine::UnitFlagMusic;  // raised and held
  ASSERT_NO_FATAL_FAILURE(Arrive());
  // Tick 400 is past both opening music waits.
  TicksUntil(400);
  ThirdStrikeDue();
  Ticks(400);
  // Even with the flag held, each music step runs once.
  for (const char* step :
       {"SetMusicChannel(0, \"MX_EM4_01\", 0, 5)", "QueueMusicTrack(3841, \"BG_EM4_01\", 0)",
        "SetMusicChannel(1, \"BG_EM4_01\", 0, 15)", "QueueMusicTrack(1280, \"MX_EM12_01\", 0)"})
    EXPECT_EQ(Count(step), 1) << step;
}

TEST_F(Em4, TheClosingMusicWaitsForTheBackgroundToHaveBeenQueued) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  ThirdStrikeDue();
  // Without the music flag the background was never queued, so 200 ticks after the strike the swap
  // has not run.
  Ticks(200);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM4_01\", 0, 15)"), 0);
  // Raising the flag once starts the music; the swap follows in the tick the background is queued.
  TickWithMusicFlag();
  const int32_t queued = PlayUntil("QueueMusicTrack(3841, \"BG_EM4_01\", 0)");
  ASSERT_GT(queued, 0);
  EXPECT_TRUE(ContainsRun(Did(), {"QueueMusicTrack(3841, \"BG_EM4_01\", 0)",
                                  "SetMusicChannel(1, \"BG_EM4_01\", 0, 15)"}));
}

// em4's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait (0 for the waits of a drawn length).
const UnitWaits em4Waits = {
    {// the arrival
     {0, 0, 37, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {0, 0, 39, 1},
     {0, 0, 40, 0},
     {0, 0, 41, 1},
     {0, 0, 47, 250},
     {0, 0, 49, 20},
     {0, 0, 52, 0, "letterbox_end ends in its tick"},
     {0, 0, 53, 0, "conditionalsetcamera ends in its tick"},
     {0, 0, 55, 0},
     {0, 0, 56, 0},
     {0, 0, 57, 0},
     {0, 0, 58, 0},
     {0, 0, 59, 0},
     {0, 0, 60, 0},
     {0, 0, 61, 0},
     {0, 0, 62, 0},
     {0, 0, 78, 25},
     {0, 0, 80, 45},
     // KETH and DORVA; the ambush cameras; the first ambush
     {1, 4, 180, 0, "dialog_open ends in its tick"},
     {1, 4, 186, 0},
     {1, 4, 187, 0},
     {1, 4, 188, 0},
     {1, 5, 208, 0, "setcamera ends in its tick, its markers placed"},
     {1, 6, 214, 0, "setcamera ends in its tick, its markers placed"},
     {1, 7, 223, 0},
     {1, 7, 224, 100},
     {1, 7, 225, 0},
     {1, 7, 227, 90},
     {1, 7, 228, 0},
     {1, 7, 234, 0},
     {1, 7, 235, 0},
     {1, 7, 236, 0},
     {1, 7, 237, 0},
     {1, 7, 238, 0},
     {1, 7, 239, 0},
     // the first mortar strike; volume 34's camera and wave 402
     {1, 10, 272, 0},
     {1, 10, 274, 0},
     {1, 10, 275, 10},
     {1, 10, 276, 0},
     {1, 10, 277, 90},
     {1, 10, 278, 0},
     {1, 10, 279, 0},
     {1, 10, 280, 10},
     {1, 10, 281, 0},
     {1, 10, 283, 0, "setcamera ends in its tick, its markers placed"},
     {1, 10, 286, 90},
     {1, 10, 287, 0},
     {1, 10, 288, 0},
     {1, 11, 298, 0, "signalcamera ends in its tick"},
     {1, 12, 308, 0},
     // the second mortar strike
     {1, 15, 343, 0},
     {1, 15, 344, 10},
     {1, 15, 345, 0},
     {1, 15, 346, 90},
     {1, 15, 347, 0},
     {1, 15, 348, 0},
     {1, 15, 349, 10},
     {1, 15, 350, 0},
     {1, 15, 352, 0, "setcamera ends in its tick, its markers placed"},
     {1, 15, 355, 90},
     {1, 15, 356, 0},
     {1, 15, 357, 0},
     // volume 35's cameras and wave 403; wave 403 cleared; volume 36's cameras
     {1, 16, 370, 0, "setcamera ends in its tick, its markers placed"},
     {1, 17, 376, 0, "setcamera ends in its tick, its markers placed"},
     {1, 18, 385, 0},
     {1, 19, 394, 0},
     {1, 19, 396, 0, "setcamera ends in its tick, its markers placed"},
     {1, 20, 406, 0, "setcamera ends in its tick, its markers placed"},
     {1, 21, 409, 0, "setcamera ends in its tick, its markers placed"},
     // the third mortar strike and its flash; the exit
     {1, 25, 455, 0},
     {1, 25, 457, 100},
     {1, 25, 458, 0},
     {1, 25, 459, 0},
     {1, 25, 466, 0, "dialog_open ends in its tick"},
     {1, 25, 469, 90},
     {1, 25, 470, 0},
     {1, 26, 493, 0},
     {1, 26, 494, 30},
     {1, 26, 495, 0},
     {1, 26, 496, 30},
     {1, 27, 512, 15},
     // the random mortars: their end, the draw and the delay, the six strikes
     {1, 29, 537, 0},
     {1, 29, 538, 0},
     {1, 29, 539, 0},
     {1, 29, 540, 0},
     {1, 29, 541, 0},
     {1, 29, 542, 0},
     {1, 30, 552, 0},
     {1, 31, 560, 0},
     {1, 32, 571, 0},
     {1, 32, 573, 200},
     {1, 32, 574, 0},
     {1, 33, 584, 0},
     {1, 33, 586, 200},
     {1, 33, 587, 0},
     {1, 34, 597, 0},
     {1, 34, 599, 200},
     {1, 34, 600, 0},
     {1, 35, 610, 0},
     {1, 35, 612, 200},
     {1, 35, 613, 0},
     {1, 36, 623, 0},
     {1, 36, 625, 200},
     {1, 36, 626, 0},
     {1, 37, 636, 0},
     {1, 37, 637, 0},
     {1, 37, 638, 0},
     {1, 37, 639, 200},
     {1, 37, 640, 0},
     // the bomb windows; the power-up; terrain group 2's blink
     {1, 39, 661, 0},
     {1, 40, 670, 0},
     {1, 40, 671, 100},
     {1, 40, 672, 0},
     {1, 40, 673, 0},
     {1, 40, 676, 90},
     {1, 40, 677, 0},
     {1, 41, 686, 0},
     {1, 41, 687, 0},
     {1, 41, 688, 100},
     {1, 41, 689, 0},
     {1, 41, 690, 0},
     {1, 41, 693, 90},
     {1, 41, 694, 0},
     {1, 42, 701, 0, "activatepowerupcheck lasts one tick"},
     {1, 43, 710, 0, "player one never stands in unit 23, which no unit carries"},
     {1, 43, 711, 30, "player one never stands in unit 23, which no unit carries"},
     {1, 43, 712, 0, "player one never stands in unit 23, which no unit carries"},
     {1, 43, 713, 30, "player one never stands in unit 23, which no unit carries"},
     // the music
     {2, 0, 729, 60},
     {2, 0, 732, 60},
     {2, 1, 746, 120}},
    {},
    // the opening, the talk of the collapse, the cameras, the strikes, the windows
    {{0, 0}, {1, 4}, {1, 7}, {1, 10}, {1, 12}, {1, 15}, {1, 18}, {1, 19}, {1, 40}, {1, 41}},
};

// The street with the music flag up throughout, the level's objects (but the power-up), terrain
// and neighbours turning up late: the arrival and the talk, the ambush, the first strike, the
// random mortars while the players cross the middle (their draws coming out 1 to 7 in turn), the
// second strike, waves 403 and 405, the bomb windows, the power-up, the third strike with its
// flash, and the fade into em5.
TEST_F(Em4, MainRoadWaitsWhereTheScriptDoes) {
  // Each level object also gets a placement in em4, and em5 gets 244 to 247.
  for (int32_t object :
       {158, 160, 161, 162, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177})
    world().AddPlacement(em4, object);
  for (int32_t object : {244, 245, 246, 247}) world().AddPlacement(em5, object);
  // The music flag is held for the whole road.
  engine_.Unit(em4).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.objects = {158}});
  // Both players occupy the volume while it fires and for three ticks after, so its per-tick
  // camera runs, then the volume is emptied.
  const auto walkThrough = [&](int32_t volume) {
    world().SetOccupants(em4, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em4, volume);
    Ticks(3);
    world().SetOccupants(em4, volume, 0);
  };
  // The road is played inside ExpectRoad and checked against em4Waits.
  ExpectRoad("em4", em4Waits, [&] {
    ASSERT_NO_FATAL_FAILURE(Arrive());
    walkThrough(33);
    NeighboursPresent();
    // The neighbours come late, so the ambush's hide waits for them.
    ASSERT_GT(PlayUntil("ShowDebugText(\"HIDDEN\", 60)", 400), 0);
    // Wave 401 and volume 37 bring the first strike, ending with 170's removal.
    world().ClearWave(401);
    walkThrough(37);
    ASSERT_GT(PlayUntil(Removed(170), 400), 0);
    walkThrough(34);
    // Setting the draws in turn to 1 through 7 walks all six strikes and the miss.
    for (int32_t draw = 1; draw <= 7; ++draw) {
      ASSERT_GT(PlayUntil("RandomInt(1, 8)", 600), 0);
      Var(em4randommortar) = draw;
    }
    // Waits for object 177, the last strike's, to come back.
    ASSERT_GT(PlayUntil(Switched(177, 1), 800), 0);
    world().ClearWave(402);
    walkThrough(38);
    ASSERT_GT(PlayUntil(Removed(167), 400), 0);
    walkThrough(35);
    world().ClearWave(403);
    ASSERT_GT(PlayUntil(Group(26, 1), 40), 0);
    walkThrough(36);
    // Volume 36's removal run ends with 177.
    ASSERT_GT(PlayUntil(Removed(177), 40), 0);
    walkThrough(42);
    walkThrough(43);
    ASSERT_GT(PlayUntil(Removed(166), 400), 0);
    // The power-up moved onto the players and taken within five ticks.
    world().Object(158)->record.position = streetStart;
    ASSERT_GT(PlayUntil(StateZero(158), 5), 0) << "the power-up taken";
    world().ClearWave(405);
    // Player one is in em4, so the third strike falls as soon as volume 39 is crossed.
    walkThrough(39);
    ASSERT_GT(PlayUntil(Removed(165), 400), 0);
    Ticks(20);
    walkThrough(40);
    // Volume 40's fade ends in GoToUnit within 40 ticks.
    ASSERT_GT(PlayUntil("GoToUnit(\"Em5\")", 40), 0);
    Ticks(5);
  });
}

TEST_F(Em4, AWrongEventVersionOnlyPrintsTheUnitsMessage) {
  // With the event version 0 the unit does nothing but print its message in these two ticks.
  engine_.services().eventVersion = 0;
  Ticks(2);
  // Exactly this one call over both ticks; no arrival starts.
  EXPECT_EQ(Did(), Texts{"wrong event version for em4"});
  EXPECT_EQ(Count("PrepareLetterboxReveal(7)"), 0);
}

TEST(Em4Module, TheUnitHandsOutItsVariableTable) {
  // Names from variable 183 on, one after another; the constants at the top are positions in this
  // list.
  ExpectConsecutiveVariables(EM_SCRIPTS, "em4", 183,
                             {"em4cameraintro",
                              "ani_money_med01_register",
                              "ani_money_med01_pickup",
                              "ani_money_low01_register",
                              "ani_money_low01_pickup",
                              "ani_money_low02_register",
                              "ani_money_low02_pickup",
                              "collapsediscussion",
                              "vohandle",
                              "mortarstrike1",
                              "cam2gameplay",
                              "firstattackdead",
                              "mortarstrike1prep",
                              "mortarstrike2",
                              "cam3gameplay",
                              "secondattackdead",
                              "mortarstrike2prep",
                              "mortarstrike3",
                              "cam4gameplay",
                              "fourthattackdead",
                              "cam5gameplay",
                              "mortarstrike3prep",
                              "fifthattackdead",
                              "triggermusicend",
                              "randomrocketsaway",
                              "readytofire",
                              "em4randommortar",
                              "mortartimer",
                              "bombwindowvariation",
                              "bombwindow1",
                              "bombwindow2",
                              "powerup1",
                              "mxguard1",
                              "mxpass1",
                              "mxguard2",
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
                              "damagestateleft",
                              "damagestateright",
                              "podsdestroyed",
                              "updatedamagestateleft",
                              "updatedamagestateright",
                              "leftpodinsidehp",
                              "leftpodoutsidehp",
                              "leftpodinsidedestroyed",
                              "leftpodoutsidedestroyed",
                              "rightpodoutsidehp",
                              "rightpodinsidehp",
                              "rightpodoutsidedestroyed",
                              "rightpodinsidedestroyed",
                              "reticle_offset_y",
                              "reticle_offset_x1",
                              "reticle_offset_x2",
                              "reticle_animations_initialized",
                              "rocketsinitialized",
                              "hp1",
                              "hp5",
                              "rocketsvulnerable",
                              "rocketsenabled",
                              "rocketsareactive",
                              "rocketsfireagain",
                              "rocketsdestroyed",
                              "spreadinitialized",
                              "hp2",
                              "hp4",
                              "spreadvulnerable",
                              "spreadleftenabled",
                              "spreadleftisactive",
                              "spreadrightenabled",
                              "spreadrightisactive",
                              "spreaddestroyed",
                              "guninitialized",
                              "hp3",
                              "gunvulnerable",
                              "gunactive",
                              "gunisactive",
                              "gunidletimer",
                              "gunidletimermax",
                              "guntimer",
                              "guntimermax",
                              "helicopter_stage",
                              "cockpitinitialized",
                              "hp0",
                              "cockpitvulnerable",
                              "barrage_hit_player_active",
                              "barrage_hit_partner_active",
                              "fellintosignalbarrage",
                              "player_hit_by_mortar",
                              "partner_hit_by_mortar",
                              "randomx",
                              "randomy",
                              "randomz",
                              "play",
                              "killwatcher"});
}

}  // namespace
