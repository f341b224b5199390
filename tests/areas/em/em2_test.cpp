// em2, the helicopter arrival and the first street fight, loaded from em_scripts.so and played
// in the stand-in engine: the arrival scene and its timings, the ground it blows away, the shield
// hints, the collapses and waves, the hostages who are friendly characters, the volume cameras,
// the mortar strikes, the fall recovery and the music chain that hands em3 its first track.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::Joined;
using area_test::RevealCalls;
using area_test::Texts;
using area_test::UnitWaits;
using area_test::Wait;
using area_test::WaitTable;
// Player unit numbers for Place: SetUp parks both players in em1, and a test moves one or both
// into em2 to start the unit.
constexpr int32_t em1 = engine::unit::em1;
constexpr int32_t em2 = engine::unit::em2;

// Variables the tests read.
constexpr int32_t destroyground = 62;
// Each number is the variable's position in the table checked by
// VariableTableNamesEveryVariableWithItsNumber, counted from 54; for example, destroyground is the
// ninth name, so 54 + 8 = 62. Reordering that table shifts every constant here.
constexpr int32_t shield_attach_tutorial = 64;
// Script name 1st_collapse_is_on; a C++ name cannot begin with a digit, so the words are spelled
// out.
constexpr int32_t first_collapse_is_on = 67;
// Script name 2nd_collapse_is_on, spelled out for the same reason.
constexpr int32_t second_collapse_is_on = 73;
// Set to 1 when hostage 82 is found dead or gone; dead2 and dead3 do the same for 83 and 84.
constexpr int32_t dead1 = 75;
constexpr int32_t dead2 = 78;
constexpr int32_t dead3 = 80;
// Becomes 1 once prompt 85's scripted state reads 2.
constexpr int32_t hostagesave01 = 82;
// Set to 2 for each player standing in volume 9; currentcam2 is player two's.
constexpr int32_t currentcam1 = 85;
constexpr int32_t currentcam2 = 87;
constexpr int32_t hint03 = 92;
constexpr int32_t wave2dead = 98;
constexpr int32_t mxpass2 = 102;
// Camera state per player: 3 after the arrival's play camera, 4 after a volume camera.
constexpr int32_t g_camerastate1 = 104;
constexpr int32_t g_camerastate2 = 105;
constexpr int32_t shield_attach = 106;

// The arrival warps player one to marker 94, so a player's position after the arrival equals
// startOne.
constexpr engine::Vec4 startOne = {10.0f, 20.0f, 30.0f, 0.0f};  // marker 94
constexpr engine::Vec4 startTwo = {40.0f, 50.0f, 60.0f, 0.0f};  // marker 95
// Facings of markers 94 and 95, carried into MsgSetFacing as position(0, 1, 0) and position(1, 0,
// 0).
constexpr engine::Vec4 facingOne = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr engine::Vec4 facingTwo = {1.0f, 0.0f, 0.0f, 0.0f};
// Where a player who fell into volume 18 is put back.
constexpr engine::Vec4 fallBack = {-5.0f, 7.0f, 2.0f, 0.0f};       // marker 92
// Object 89 lies here; putting a player's position on this spot is what counts as reaching the
// pickup.
constexpr engine::Vec4 pickupSpot = {500.0f, 500.0f, 0.0f, 0.0f};  // where the pickup lies

// A position or facing as its three coordinates, for comparison.
std::vector<float> Xyz(const engine::Vec4& v) { return {v.x, v.y, v.z}; }

// The voice line the arrival starts; the beat list expects it with 1003 as its second argument.
const char* const keth = "vo\\dialog\\Banter\\KETH_REACTION_GRENADE_IN_CONFIDENT01";

// Each helper builds the exact text the engine records for one call, so any difference in spacing
// or quoting makes the comparison fail.
std::string Spawn(int32_t object) {
  return "SpawnPlacement(placement(3," + std::to_string(object) + "))";
}
std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Removed(int32_t object) {
  return "RemoveObject(object(" + std::to_string(object) + "), 1)";
}
// hidden 1 hides the group; Hidden(45, 0) is the call that shows group 45 again at the end of the
// arrival.
std::string Hidden(int32_t group, int32_t hidden = 1) {
  return "SetTerrainGroupHidden(group(3," + std::to_string(group) + "), " + std::to_string(hidden) +
         ")";
}
// hold 1 holds the player and 0 frees them: the arrival sends Hold(1, 1), then Hold(1, 0) on its
// last tick.
std::string Hold(int player, int hold) {
  return "SendMessage(player" + std::to_string(player) + ", MsgHoldPlayer, " +
         std::to_string(hold) + ")";
}
// Always aimed at object 80, whose parts the arrival switches off by name.
std::string PartInactive(const std::string& part) {
  return "SendMessage(object(80), MsgSetPartAttribute, part(\"" + part + "\", \"ACTI\", 0))";
}
// The five calls of a warp in their order; a Vec4 prints as whole numbers, so startOne gives
// position(10, 20, 30).
Texts Warp(int player, const std::string& position, const std::string& facing) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + position + ")",
          "SetObjectUnit(" + who + ", 3)", "MakePositionParam(scratchFrame)",
          "SendMessage(" + who + ", MsgSetFacing, " + facing + ")"};
}
// Opening a hint is these three calls; closing it with PressAdvance records ShowText(0) and
// EndScriptedScene().
Texts Hint(int32_t hint) {
  return {"BeginScriptedScene()", "ShowHint(" + std::to_string(hint) + ", 1)", "ShowText(9005)"};
}
// Only the firing of volume 9 shows this text, so counting it tells firing from mere standing in
// the volume.
const std::string noteText =
    "ShowDebugText(\"Sniper tech isn't coming online. Mortars will be tweaked.\", 30)";

// Fixture: SetUp lays out em2's placements, objects and terrain; the helpers below play the
// arrival or change objects between ticks.
class Em2 : public area_test::UnitPlay, public ::testing::Test {
 protected:
  // Opens em2 from the module, then builds the world the script expects to find.
  void SetUp() override {
    Open(EM_SCRIPTS, "em2", em2);
    sim::World& w = world();
    // Placements 73 to 124 cover every object the tests spawn (80 to 89) and the camera markers
    // 117 to 124.
    for (int32_t object = 73; object <= 124; ++object) w.AddPlacement(em2, object);
    // Markers 94, 95 and 92 are added again with positions, and 94 and 95 with facings, for the
    // warps to read.
    w.AddPlacement(em2, 94, startOne).record.facing = facingOne;
    w.AddPlacement(em2, 95, startTwo).record.facing = facingTwo;
    w.AddPlacement(em2, 92, fallBack);
    // Placed from the start: the scenery the scenes drive, and the shield. The helicopter, the
    // hostages with their prompts and the shield pickup come when the unit spawns them.
    for (int32_t object : {73, 74, 75, 76, 77, 78, 79, 81, 90, 91}) w.AddObject(object);
    // Object 89 exists but is not live until the arrival's Spawn(89).
    sim::ObjectState& pickup = w.AddObject(89);
    pickup.live = false;
    pickup.record.position = pickupSpot;
    // The groups the script hides or shows: 45 and 46 in the arrival, 30 for the blown ground, 31
    // to 33 in the collapses, 21 and 22 when a way opens.
    for (int32_t group : {21, 22, 30, 31, 32, 33, 45, 46}) w.AddTerrainGroup(em2, group);
    // Place takes player one's unit, then player two's: Place(em2, em1) brings in player one alone
    // and Place(em1, em2) player two alone.
    Place(em1, em1);
  }

  // Both players arrive and the arrival scene plays to its end, away from the shield pickup.
  void PlayTheArrival() {
    // Both players enter em2 on the same tick.
    Place(em2, em2);
    // PlayUntil gives the tick of the first matching call within 400 ticks, or -1. A fatal
    // assertion here only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(PlayUntil(Spawn(89), 400), -1) << "the arrival ends with the shield pickup";
  }
  // Adds object 80 directly, so rocket-run and collapse tests need not play the arrival that would
  // spawn it.
  void HelicopterHere() { world().AddObject(80); }
  // Sets the dead bit while the object stays in the world, unlike KillObject, which takes it away.
  void KillHostage(int32_t object) {
    world().Object(object)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  }
};

// The names must appear in this order starting at 54; the constants at the top of the namespace
// depend on it.
TEST(Em2Module, VariableTableNamesEveryVariableWithItsNumber) {
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em2", 54,
                                        {"unitsetup",
                                         "friendly4register",
                                         "friendly5register",
                                         "friendly6register",
                                         "friendly4death",
                                         "friendly5death",
                                         "friendly6death",
                                         "helointroed",
                                         "destroyground",
                                         "vohandle",
                                         "shield_attach_tutorial",
                                         "em2rocketsone",
                                         "collapse01_ison",
                                         "1st_collapse_is_on",
                                         "wave1_ison",
                                         "wave1_is_on",
                                         "wave1dead",
                                         "shield_tip",
                                         "collapse02_ison",
                                         "2nd_collapse_is_on",
                                         "deadcheck1",
                                         "dead1",
                                         "deadhcheck2",
                                         "deadcheck2",
                                         "dead2",
                                         "deadcheck3",
                                         "dead3",
                                         "hostage1",
                                         "hostagesave01",
                                         "hostagesave02",
                                         "cam2_ison1",
                                         "currentcam1",
                                         "cam2_ison2",
                                         "currentcam2",
                                         "wave2_ison",
                                         "wave2_is_on",
                                         "hostagesave03",
                                         "mortar_ison",
                                         "hint03",
                                         "mortarstrike1prep",
                                         "mortarstrike1",
                                         "mortarstrike2prep",
                                         "mortarstrike2",
                                         "wave3_ison",
                                         "wave2dead",
                                         "mxguard1",
                                         "mxpass1",
                                         "mxguard2",
                                         "mxpass2",
                                         "mxguard4",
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

// Ticks one by one through the arrival when player one comes alone, checking each tick's calls.
TEST_F(Em2, PlayerOneWalksInAndTheArrivalPlacesBothPlayersAndBringsTheHelicopterIn) {
  Place(em2, em1);
  // First tick: entry camera for player one, group 45 hidden, screen faded out and the three
  // friendlies registered.
  Tick();
  EXPECT_EQ(Did(), Joined({CameraCalls(em2, 1, 117, 118, 118, 25, 400, 1, 0),
                           {Hidden(45), "FadeScreenLayer(10, 100, 1)", "RegisterFriendly(4)",
                            "RegisterFriendly(5)", "RegisterFriendly(6)"}}));
  Tick();
  EXPECT_EQ(Did(), Texts{Hold(1, 1)});
  // Third tick: sending the engine to "Em2" brings player two into the unit.
  Tick();
  EXPECT_EQ(Did(), (Texts{"SendMessage(player1, MsgPrepareForCutscene, 0)", "GoToUnit(\"Em2\")"}));
  EXPECT_EQ(world().Player(2).record.unitNumber, em2) << "the engine brought player two along";

  // Fourth tick: player two's entry camera, both warps to markers 94 and 95, then the helicopter
  // spawns.
  Tick();
  EXPECT_EQ(Did(), Joined({CameraCalls(em2, 2, 117, 118, 118, 25, 400, 1, 0),
                           Warp(1, "position(10, 20, 30)", "position(0, 1, 0)"),
                           Warp(2, "position(40, 50, 60)", "position(1, 0, 0)"),
                           {Spawn(80)}}));
  EXPECT_EQ(Xyz(world().Player(1).record.position), Xyz(startOne));
  EXPECT_EQ(Xyz(world().Player(1).record.facing), Xyz(facingOne));
  EXPECT_EQ(Xyz(world().Player(2).record.position), Xyz(startTwo));
  EXPECT_EQ(Xyz(world().Player(2).record.facing), Xyz(facingTwo));

  Tick();
  // Fifth tick: helicopter parts 2, 3, 6 and 7 on and 4, 5 and 8 off, in this order.
  const Texts parts = {"SetObjectPart(object(80), 2, 1)", "SetObjectPart(object(80), 3, 1)",
                       "SetObjectPart(object(80), 6, 1)", "SetObjectPart(object(80), 7, 1)",
                       "SetObjectPart(object(80), 4, 0)", "SetObjectPart(object(80), 5, 0)",
                       "SetObjectPart(object(80), 8, 0)"};
  Texts inactive;
  // Each gt part needs its attribute param built just before the message, so the expected calls
  // come in pairs.
  for (const char* part : {"gt0", "gt1", "gt2", "gt4", "gt5"}) {
    inactive.push_back("MakePartAttributeParam(\"" + std::string(part) + "\", \"ACTI\", 0)");
    inactive.push_back(PartInactive(part));
  }
  EXPECT_EQ(
      Did(),
      Joined({parts, inactive, RevealCalls(em2, 123, 124, 24), {"FadeScreenLayer(10, 0, 15)"}}));
  // The reveal sets the letterbox mode bit; the arrival's end clears it again.
  EXPECT_NE(Mode() & engine::ModeLetterboxReveal, 0u);
}

// Player two entering first still starts the set-up and the hold on player one, but the friendlies
// wait for player one.
TEST_F(Em2, PlayerTwoFirstStartsTheArrivalButTheFriendsWaitForPlayerOne) {
  Place(em1, em2);
  Ticks(2);
  EXPECT_EQ(Count(Hidden(45)), 1) << "the set-up ran for player two";
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 1)"), 1);
  EXPECT_EQ(Count(Hold(1, 1)), 1) << "the scene holds player one, whoever came first";
  EXPECT_EQ(Count("RegisterFriendly(4)"), 0);

  // The third tick sends the engine to "Em2", which brings player one in; the friendlies follow
  // within three more ticks.
  Tick();  // the engine is sent to "Em2" and brings player one in
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(4)"), 1);
  EXPECT_EQ(Count("RegisterFriendly(5)"), 1);
  EXPECT_EQ(Count("RegisterFriendly(6)"), 1);
  // Player one's arrival must not run the set-up or the fade a second time.
  EXPECT_EQ(Count(Hidden(45)), 1) << "the set-up ran once";
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 1)"), 1) << "the arrival ran once";
}

// The arrival's beats, each the given number of ticks after the one before.
struct Beat {
  std::string call;
  int32_t after;
};

TEST_F(Em2, TheArrivalPlaysOnItsTimingsThroughKethsLineToTheShieldPickup) {
  Place(em2, em2);
  // The 60, 85, 5 and 40 gaps match the timed waits of 60, 85, 5 and 40 in em2Waits' arrival
  // block; a gap of 0 means the same tick as the beat before.
  const std::vector<Beat> beats = {
      {"FadeScreenLayer(10, 0, 15)", 4},
      {State(80, 2), 60},
      {State(81, 1), 85},
      {State(79, 0), 5},
      {"StartVoiceLine(\"" + std::string(keth) + "\", 1003)", 0},
      {PartInactive("gt3"), 2},  // the line ends on the tick it starts, then 1.0
      {"FadeScreenLayer(11, 0, 30)", 40},
      {"SendMessage(player1, MsgHoldPlayer, 0)", 1},
      {Spawn(89), 0},
  };
  ASSERT_NE(PlayUntil(Spawn(89), 400), -1);
  // The count starts at tick 1, so the fade at tick 5 gives the first gap: 5 - 1 = 4.
  int32_t previous = 1;
  for (const Beat& beat : beats) {
    SCOPED_TRACE(beat.call);
    // FirstTickOf gives the first tick a call was seen, so the gap is measured from each beat's
    // first appearance.
    const int32_t at = FirstTickOf(beat.call);
    EXPECT_EQ(at - previous, beat.after);
    previous = at;
  }
}

// Checks what the arrival's final tick leaves behind: cameras, freed player, groups and variables.
TEST_F(Em2, TheArrivalEndsOnThePlayCameraWithPlayerOneFreeAndTheWayOpened) {
  Place(em2, em2);
  ASSERT_NE(PlayUntil(Spawn(89), 400), -1);
  // On the tick the pickup spawns, each player gets the play camera (200, blend 60), player one is
  // freed and group 46 replaces 45.
  EXPECT_EQ(Did(), Joined({CameraCalls(em2, 1, 117, 118, 118, 25, 200, 0, 60),
                           CameraCalls(em2, 2, 117, 118, 118, 25, 200, 0, 60),
                           {Hold(1, 0), Hidden(46), Hidden(45, 0), Spawn(89)}}));
  EXPECT_EQ(Var(g_camerastate1), 3);
  EXPECT_EQ(Var(g_camerastate2), 3);
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u) << "the letterbox is over";
  EXPECT_FALSE(world().Group(em2, 45)->hidden);
  EXPECT_TRUE(world().Group(em2, 46)->hidden);
  EXPECT_EQ(Count(Hold(2, 1)), 0) << "player two was never held";
  // Thirty more ticks confirm the arrival's once-flag keeps it from playing again.
  Ticks(30);
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 1)"), 1) << "the arrival never comes back";
}

// The blast follows State(79, 0), and its three steps come at +4, +24 and +44 from the waits of 4,
// 20 and 20 ticks in em2Waits.
TEST_F(Em2, KethsLineBlowsTheGroundUnderObject73Away) {
  Place(em2, em2);
  EXPECT_EQ(Var(destroyground), 0);
  // The tick of State(79, 0) is the anchor for the ground's timings.
  const int32_t line = PlayUntil(State(79, 0), 400);
  ASSERT_NE(line, -1);
  // The block that holds the ground runs on the same tick and already raises destroyground from 0
  // to 2.
  EXPECT_EQ(Var(destroyground), 2) << "the ground block took the blast on the same tick";
  TicksUntil(line + 80);
  // The 4-tick wait puts the state change at line + 4; 20 more give the hidden group at +24, and
  // 20 more the removal at +44.
  EXPECT_EQ(FirstTickOf(State(73, 0)), line + 4);
  EXPECT_EQ(FirstTickOf(Hidden(30)), line + 24);
  EXPECT_EQ(FirstTickOf(Removed(73)), line + 44);
  EXPECT_EQ(Count(Removed(73)), 1);
  EXPECT_EQ(Count(State(73, 0)), 1);
}

// Who is at the shield pickup, and in which session.
struct AtThePickup {
  const char* name;
  int32_t coop;
  bool playerOneThere;
  bool playerTwoThere;
  bool hints;
};
// PrintTo makes gtest print the case name, not the struct's bytes, in failure messages.
void PrintTo(const AtThePickup& c, std::ostream* out) { *out << c.name; }

class Em2ShieldHints : public Em2, public ::testing::WithParamInterface<AtThePickup> {};

// Plays the arrival, moves the chosen players onto the pickup and follows the two hints from
// opening to closing.
TEST_P(Em2ShieldHints, APlayerReachingThePickupGetsTheShieldHintsOnce) {
  // The session kind must be set before the arrival, since the pickup check reads it.
  world().coop = GetParam().coop;
  PlayTheArrival();
  if (GetParam().playerOneThere) world().Player(1).record.position = pickupSpot;
  if (GetParam().playerTwoThere) world().Player(2).record.position = pickupSpot;
  Tick();
  // The tick the pickup check saw the players; the hint comes five ticks after it.
  const int32_t reached = engine_.tick();
  EXPECT_EQ(Var(shield_attach_tutorial), GetParam().hints ? 1 : 0);
  // The 5-tick wait before the hint screen opens.
  TicksUntil(reached + 5);
  EXPECT_EQ(Did(), GetParam().hints ? Joined({{"OpenScreen(\"em\")"}, Hint(20601)}) : Texts{});
  if (!GetParam().hints) return;
  Ticks(15);
  // Closing the first hint opens the second, 20602, on the same tick.
  PressAdvance();
  EXPECT_EQ(Did(), Joined({{"ShowText(0)", "EndScriptedScene()"}, Hint(20602)}));
  Ticks(15);
  PressAdvance();
  // Closing the second hint records ShowText(0) twice, and no third hint follows.
  EXPECT_EQ(Did(), (Texts{"ShowText(0)", "EndScriptedScene()", "ShowText(0)"}));
  Ticks(40);
  // Standing on at the pickup does not start the hints again; their once-flag holds.
  EXPECT_EQ(Count("OpenScreen(\"em\")"), 1) << "still at the pickup, no second round";
}

// Cases: in single play (coop 0) player two alone at the pickup gets no hints, in coop either
// player does, and nobody at the pickup means no hints.
INSTANTIATE_TEST_SUITE_P(Em2, Em2ShieldHints,
                         testing::Values(AtThePickup{"SinglePlayOne", 0, true, false, true},
                                         AtThePickup{"SinglePlayTwoAlone", 0, false, true, false},
                                         AtThePickup{"CoopPlayerTwo", 1, false, true, true},
                                         AtThePickup{"CoopPlayerOne", 1, true, false, true},
                                         AtThePickup{"CoopBoth", 1, true, true, true},
                                         AtThePickup{"NobodyThere", 1, false, false, false}),
                         [](const testing::TestParamInfo<AtThePickup>& info) {
                           return std::string(info.param.name);
                         });

// Player one on the pickup gets shield 90 on the next tick, then the used pickup 89 is switched
// off in the same run of calls.
TEST_F(Em2, TheShieldGoesToPlayerOneAtThePickup) {
  PlayTheArrival();
  world().Player(1).record.position = pickupSpot;
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"GiveShield(player1, object(90))", State(89, 0)}))
      << "the shield given, the used pickup switched off";
  EXPECT_EQ(Var(shield_attach), 1);
}

// Volume 11 sends object 80 to state 0 at once and to state 5 after the 50-tick wait; each happens
// only once.
TEST_F(Em2, Volume11SendsTheHelicopterOnItsRocketRun) {
  HelicopterHere();
  world().FireVolume(em2, 11);
  Tick();
  EXPECT_TRUE(Contains(Did(), State(80, 0)));
  const int32_t fired = engine_.tick();
  TicksUntil(fired + 50);
  EXPECT_TRUE(Contains(Did(), State(80, 5)));
  Ticks(20);
  EXPECT_EQ(Count(State(80, 0)), 1);
  EXPECT_EQ(Count(State(80, 5)), 1);
}

// With the helicopter taken by the second collapse, a later rocket run waits for object 80 without
// end.
TEST_F(Em2, TheSecondCollapseTakesTheHelicopterAndItsRocketRunWaitsForEver) {
  TraceOn();
  HelicopterHere();
  world().FireVolume(em2, 12);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Var(second_collapse_is_on), 1);
  TicksUntil(fired + 20);
  // Twenty ticks after the firing, group 32 is hidden and object 80 removed.
  EXPECT_EQ(Did(), (Texts{Hidden(32), Removed(80)}));
  world().FireVolume(em2, 11);
  Ticks(100);
  EXPECT_EQ(Count(State(80, 0)), 0);
  // The trace shows the rocket-run block stuck at the wait that needs object 80, which no longer
  // exists.
  EXPECT_TRUE(Contains(TraceNow(), "em2_event01_block4_line 230"));
}

// Volumes 13 and 10 fire on the same tick; waves 202 and 203 start at once, and the rest follows
// the blocks' waits.
TEST_F(Em2, Volume13CollapsesTheGroundAndVolume10StartsTheFirstWaves) {
  world().FireVolume(em2, 13);
  world().FireVolume(em2, 10);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Did(), (Texts{"StartWave(202)", "StartWave(203)"}));
  EXPECT_EQ(Var(first_collapse_is_on), 1);
  TicksUntil(fired + 21);
  // One tick's wait, then object 74's state change (+1); twenty more put group 31 at +21, and a
  // ten-tick wait gives group 33 and wave 206 at +10.
  EXPECT_EQ(FirstTickOf(State(74, 0)), fired + 1);
  EXPECT_EQ(FirstTickOf(Hidden(33)), fired + 10);
  EXPECT_EQ(FirstTickOf("StartWave(206)"), fired + 10);
  EXPECT_EQ(FirstTickOf(Hidden(31)), fired + 21);
  // Ten more ticks show that no step repeats.
  Ticks(10);
  EXPECT_EQ(Count("StartWave(206)"), 1);
  EXPECT_EQ(Count("StartWave(202)"), 1);
}

// Which of the first waves are cleared.
struct FirstWaves {
  const char* name;
  std::vector<int32_t> cleared;
  bool opens;
};
void PrintTo(const FirstWaves& c, std::ostream* out) { *out << c.name; }

class Em2FirstWaves : public Em2, public ::testing::WithParamInterface<FirstWaves> {};

// Group 21 hides only once all three first waves are cleared, whatever the order.
TEST_P(Em2FirstWaves, TheWayOnOpensOnlyOnceAllThreeFirstWavesAreCleared) {
  world().FireVolume(em2, 13);
  world().FireVolume(em2, 10);
  // Twelve ticks let wave 206 start at +10 before any wave is cleared.
  Ticks(12);
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Ticks(3);
  EXPECT_EQ(Count(Hidden(21)), GetParam().opens ? 1 : 0);
}

// Cases: all three cleared, each one left fighting, and none cleared.
INSTANTIATE_TEST_SUITE_P(Em2, Em2FirstWaves,
                         testing::Values(FirstWaves{"AllThree", {202, 203, 206}, true},
                                         FirstWaves{"CollapseWaveLeft", {202, 203}, false},
                                         FirstWaves{"FirstLeft", {203, 206}, false},
                                         FirstWaves{"SecondLeft", {202, 206}, false},
                                         FirstWaves{"NoneCleared", {}, false}),
                         [](const testing::TestParamInfo<FirstWaves>& info) {
                           return std::string(info.param.name);
                         });

// Volume 21 opens hint 20603 at once; closing it leaves the same three calls as the pickup's last
// hint, and it never reopens.
TEST_F(Em2, Volume21ShowsTheThirdShieldHintOnce) {
  world().FireVolume(em2, 21);
  Tick();
  EXPECT_EQ(Did(), Hint(20603));
  Ticks(15);
  PressAdvance();
  EXPECT_EQ(Did(), (Texts{"ShowText(0)", "EndScriptedScene()", "ShowText(0)"}));
  Ticks(20);
  EXPECT_EQ(Count("ShowHint(20603, 1)"), 1);
}

// Volume 14 brings wave 205 and hostages 82 and 83 on the first tick, their prompts 85 and 86 on
// the second, and attaches them on the third.
TEST_F(Em2, Volume14BringsWave205AndTheFirstTwoHostagesWithTheirSavePrompts) {
  world().FireVolume(em2, 14);
  Tick();
  EXPECT_EQ(Did(), (Texts{"StartWave(205)", Spawn(82), Spawn(83)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(85), Spawn(86)}));
  Tick();
  EXPECT_EQ(Did(),
            (Texts{"AttachToObject(object(85), 82, 0)", "AttachToObject(object(86), 83, 0)"}));
  Ticks(5);
  EXPECT_EQ(Count("StartWave(205)"), 1);
  EXPECT_EQ(Count(Spawn(85)), 1);

  // The script reads scripted state 2 on the prompt and sets hostagesave01 on the next tick.
  world().Object(85)->attributes[engine::AttrScriptedState] = 2;  // a player used the prompt
  Tick();
  EXPECT_EQ(Var(hostagesave01), 1);
}

// Firing volume 9 spawns hostage 84 and shows the note on one tick and sets hint03; prompt 87
// follows a tick later, and neither repeats.
TEST_F(Em2, TheFirstTickOfVolume9BringsTheThirdHostageAndTheDesignersNoteTogether) {
  world().FireVolume(em2, 9);
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(84), noteText}));
  EXPECT_EQ(Var(hint03), 1);
  Tick();
  EXPECT_EQ(Did(), Texts{Spawn(87)});
  Ticks(5);
  EXPECT_EQ(Count(noteText), 1);
  EXPECT_EQ(Count(Spawn(84)), 1);
}

// What has become of a hostage.
struct HostageFate {
  const char* name;
  int32_t object;
  enum Fate { Dies, Removed, NeverSpawned, Alive } fate;
  int32_t deadVariable;
  const char* report;  // the friendly death reported, or null
};
void PrintTo(const HostageFate& c, std::ostream* out) { *out << c.name; }

class Em2Hostage : public Em2, public ::testing::WithParamInterface<HostageFate> {};

// Players stay in em1, and the hostage checks still run within three ticks.
TEST_P(Em2Hostage, ADeadHostageIsNotedAndReportedOnceAndAGoneOneOnlyNoted) {
  const HostageFate& c = GetParam();
  Place(em1, em1);
  if (c.fate != HostageFate::NeverSpawned) world().AddObject(c.object);
  if (c.fate == HostageFate::Dies) KillHostage(c.object);
  if (c.fate == HostageFate::Removed) world().KillObject(c.object);
  Ticks(3);
  // Both a dead and a removed hostage set the dead variable; only a dead one is reported.
  const bool noted = c.fate == HostageFate::Dies || c.fate == HostageFate::Removed;
  EXPECT_EQ(Var(c.deadVariable), noted ? 1 : 0);
  // Exactly the expected report appears once; the other two never appear.
  for (const char* report :
       {"ReportFriendlyDeath(4)", "ReportFriendlyDeath(5)", "ReportFriendlyDeath(6)"}) {
    SCOPED_TRACE(report);
    const bool reported = c.report != nullptr && std::string(report) == c.report;
    EXPECT_EQ(Count(report), reported ? 1 : 0);
  }
}

// Cases: each hostage dying reports its own friendly (82 as 4, 83 as 5, 84 as 6), a removed one is
// noted silently, and an absent or live one is not noted.
INSTANTIATE_TEST_SUITE_P(
    Em2, Em2Hostage,
    testing::Values(
        HostageFate{"FirstDies", 82, HostageFate::Dies, dead1, "ReportFriendlyDeath(4)"},
        HostageFate{"SecondDies", 83, HostageFate::Dies, dead2, "ReportFriendlyDeath(5)"},
        HostageFate{"ThirdDies", 84, HostageFate::Dies, dead3, "ReportFriendlyDeath(6)"},
        HostageFate{"FirstGone", 82, HostageFate::Removed, dead1, nullptr},
        HostageFate{"ThirdGone", 84, HostageFate::Removed, dead3, nullptr},
        HostageFate{"SecondNotYetThere", 83, HostageFate::NeverSpawned, dead2, nullptr},
        HostageFate{"FirstAlive", 82, HostageFate::Alive, dead1, nullptr}),
    [](const testing::TestParamInfo<HostageFate>& info) { return std::string(info.param.name); });

// Who stands in volume 9 (fired or not) and which views get the street camera.
struct InVolume9 {
  const char* name;
  int32_t occupants;
  bool playerOne;
  bool playerTwo;
};
void PrintTo(const InVolume9& c, std::ostream* out) { *out << c.name; }

class Em2StreetCamera : public Em2, public ::testing::WithParamInterface<InVolume9> {};

// Occupancy alone, without firing the volume, gives each player inside the street camera once and
// then the volume camera on every tick.
TEST_P(Em2StreetCamera, EachPlayerInVolume9GetsTheStreetCameraOnceThenTheVolumeCamera) {
  const InVolume9& c = GetParam();
  world().SetOccupants(em2, 9, c.occupants);
  // One tick with the occupants in place.
  Tick();
  // The camera from markers 119 and 120 for each player inside, player one first.
  const auto cameras = [&c](int param269, int blend) {
    Texts calls;
    if (c.playerOne) calls = CameraCalls(em2, 1, 119, 120, 120, 25, param269, 0, blend);
    if (c.playerTwo)
      calls = Joined({calls, CameraCalls(em2, 2, 119, 120, 120, 25, param269, 0, blend)});
    return calls;
  };
  // The street camera uses 400 with blend 60; the volume camera 200 with blend 30, and both come
  // on the first tick, street first.
  const Texts street = cameras(400, 60);
  const Texts volume = cameras(200, 30);
  EXPECT_EQ(Did(), Joined({street, volume}));
  // Each player inside gets currentcam 2 and camera state 4; a player outside keeps 0.
  EXPECT_EQ(Var(currentcam1), c.playerOne ? 2 : 0);
  EXPECT_EQ(Var(currentcam2), c.playerTwo ? 2 : 0);
  EXPECT_EQ(Var(g_camerastate1), c.playerOne ? 4 : 0);
  EXPECT_EQ(Var(g_camerastate2), c.playerTwo ? 4 : 0);
  EXPECT_EQ(Count(noteText), 0) << "standing in the volume is not its firing";

  // The second tick brings only the volume camera, because the street camera's flag is already
  // set.
  Tick();  // the street camera was once; the volume camera follows a player inside
  EXPECT_EQ(Did(), volume);
}

// Both sets the two occupancy bits, and Nobody expects no calls at all.
INSTANTIATE_TEST_SUITE_P(
    Em2, Em2StreetCamera,
    testing::Values(InVolume9{"PlayerOne", engine::OccupantPlayerOne, true, false},
                    InVolume9{"PlayerTwo", engine::OccupantPlayerTwo, false, true},
                    InVolume9{"Both", engine::OccupantPlayerOne | engine::OccupantPlayerTwo, true,
                              true},
                    InVolume9{"Nobody", 0, false, false}),
    [](const testing::TestParamInfo<InVolume9>& info) { return std::string(info.param.name); });

// Volume 19 gives player two the entry markers 117 and 118 again, with 200 and blend 30, and sets
// camera state 4.
TEST_F(Em2, Volume19GivesAPlayerInsideTheEntryViewAgain) {
  world().SetOccupants(em2, 19, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_EQ(Did(), CameraCalls(em2, 2, 117, 118, 118, 25, 200, 0, 30));
  EXPECT_EQ(Var(g_camerastate2), 4);
}

// A mortar strike: the volume that readies it and its beats, in ticks after the volume fired.
struct MortarStrike {
  const char* name;
  int32_t volume;
  std::vector<Beat> beats;
  // The sum of StartWave(204) and StartWave(207) counts, so each strike should start one.
  int32_t wavesStarted;  // StartWave(204) and StartWave(207) together
};
void PrintTo(const MortarStrike& c, std::ostream* out) { *out << c.name; }

class Em2Mortar : public Em2, public ::testing::WithParamInterface<MortarStrike> {};

// Fires one volume and checks each beat's first tick and that it happens once.
TEST_P(Em2Mortar, AVolumeReadiesItsStrikeAndTheStrikeStartsOnTheSameTick) {
  const MortarStrike& c = GetParam();
  world().FireVolume(em2, c.volume);
  Tick();
  const int32_t fired = engine_.tick();
  // Three hundred ticks cover the latest beat, at +270.
  TicksUntil(fired + 300);
  for (const Beat& beat : c.beats) {
    SCOPED_TRACE(beat.call);
    EXPECT_EQ(FirstTickOf(beat.call), fired + beat.after);
    EXPECT_EQ(Count(beat.call), 1);
  }
  EXPECT_EQ(Count("StartWave(204)") + Count("StartWave(207)"), c.wavesStarted);
}

// First strike: 75 at once, 76 after a 20-tick wait, then 100 more give the removals and wave 204
// at +120. Second: wave 207 at once, 77 at +20, 78 at +120, and a 150-tick wait puts the removals
// at +270.
INSTANTIATE_TEST_SUITE_P(Em2, Em2Mortar,
                         testing::Values(MortarStrike{"FirstAtVolume17",
                                                      17,
                                                      {{State(75, 0), 0},
                                                       {State(76, 0), 20},
                                                       {Removed(75), 120},
                                                       {Removed(76), 120},
                                                       {"StartWave(204)", 120}},
                                                      1},
                                         MortarStrike{"SecondAtVolume16WithWave207",
                                                      16,
                                                      {{"StartWave(207)", 0},
                                                       {State(77, 0), 20},
                                                       {State(78, 0), 120},
                                                       {Removed(77), 270},
                                                       {Removed(78), 270}},
                                                      1}),
                         [](const testing::TestParamInfo<MortarStrike>& info) {
                           return std::string(info.param.name);
                         });

// Group 22 hides only when both second waves are cleared; object 91 goes to state 0 then, and to
// state 1 after the 600-tick wait.
TEST_F(Em2, TheSecondWavesClearedOpenTheWayAndCycleObject91) {
  world().FireVolume(em2, 17);
  world().FireVolume(em2, 16);
  // Past the first strike's +120, so wave 204 has started before it is cleared.
  Ticks(125);
  ASSERT_EQ(Count("StartWave(204)"), 1);
  world().ClearWave(204);
  Ticks(3);
  // With wave 207 still fighting, clearing 204 alone opens nothing.
  EXPECT_EQ(Count(Hidden(22)), 0) << "wave 207 still fights";
  world().ClearWave(207);
  Tick();
  const int32_t cleared = engine_.tick();
  // On the tick the last wave clears, group 22 hides and object 91 goes to state 0.
  EXPECT_EQ(Did(), (Texts{Hidden(22), State(91, 0)}));
  EXPECT_EQ(Var(wave2dead), 1);
  TicksUntil(cleared + 600);
  EXPECT_EQ(Did(), Texts{State(91, 1)});
}

// Occupying volume 18 holds the player, warps them to marker 92 without a facing step, and frees
// them on the same tick.
TEST_F(Em2, APlayerWhoFallsIntoVolume18IsPutBackAtMarker92) {
  PlayTheArrival();
  Ticks(5);
  // A far-below position for player two; only the volume's occupancy starts the recovery.
  world().Player(2).record.position = {0.0f, 0.0f, -900.0f, 0.0f};
  world().SetOccupants(em2, 18, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_EQ(Did(), (Texts{Hold(2, 1), "MakePositionParam(scratchPosition)",
                          "SendMessage(player2, MsgWarpToPosition, position(-5, 7, 2))",
                          "SetObjectUnit(player2, 3)", Hold(2, 0)}));
  EXPECT_EQ(Xyz(world().Player(2).record.position), Xyz(fallBack));
  // Only the occupant is moved.
  EXPECT_EQ(Xyz(world().Player(1).record.position), Xyz(startOne)) << "player one stays put";
}

// Object 74 is placed but not live, so volume 10's block waits at object 74; once it is live, the
// state change comes on the next tick.
TEST_F(Em2, AMissingObjectIsWaitedForAtItsLine) {
  TraceOn();
  world().Object(74)->live = false;  // placed, not spawned yet
  world().FireVolume(em2, 10);
  Ticks(4);
  // After four ticks the trace shows the block still waiting where it needs object 74.
  EXPECT_TRUE(Contains(TraceNow(), "em2_event01_block6_line 292"));
  EXPECT_EQ(Count(State(74, 0)), 0);
  world().Object(74)->live = true;
  Tick();
  EXPECT_EQ(Did(), Texts{State(74, 0)});
}

// The music chain from the engine's music flag: each step's calls and when they come.
TEST_F(Em2, TheMusicChainRunsItsThreeStepsAndQueuesEm3sFirstTrack) {
  // One tick with the unit's music flag starts the chain: channel 0 gets MX_EM2_01 and channel 1
  // is cleared.
  TickWithMusicFlag();
  const int32_t start = engine_.tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"MX_EM2_01\", 0, 15)", "SetMusicChannel(1, \"\", 15, 0)"}));
  // The 150-tick wait comes before the next track is queued.
  TicksUntil(start + 150);
  EXPECT_EQ(Did(), Texts{"QueueMusicTrack(3841, \"MX_EM2_02\", 0)"});

  // Stopping channel 0 moves the chain on: +60 swaps the channels, 30 more queue BG_EM2_01 (+90),
  // and 120 more set mxpass2 (+210).
  world().StopMusic(0);
  Tick();
  const int32_t stopped = engine_.tick();
  TicksUntil(stopped + 60);
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(1, \"MX_EM2_02\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)"}));
  TicksUntil(stopped + 90);
  EXPECT_EQ(Did(), Texts{"QueueMusicTrack(3840, \"BG_EM2_01\", 0)"});
  TicksUntil(stopped + 210);
  EXPECT_EQ(Var(mxpass2), 1);
  Ticks(5);
  // The last step waits for channel 1 to stop, as the second waves here are not cleared.
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_EM2_01\", 0, 15)"), 0) << "channel 1 still plays";

  // Once channel 1 stops, the channels swap on that tick, and 60 ticks later em3's first track is
  // queued on channel 1.
  world().StopMusic(1);
  Tick();
  const int32_t last = engine_.tick();
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(0, \"BG_EM2_01\", 0, 15)", "SetMusicChannel(1, \"\", 60, 0)"}));
  TicksUntil(last + 60);
  EXPECT_EQ(Did(), Texts{"QueueMusicTrack(3841, \"BG_EM3_01\", 0)"});
  // The queued name is left on channel 1 for em3.
  EXPECT_EQ(world().Music(1).queued, "BG_EM3_01") << "em3 starts from this track";
}

// With wave2dead already 1, the last step does not wait for channel 1: it comes 120 ticks after
// BG_EM2_01 is queued.
TEST_F(Em2, TheLastMusicStepComesWithTheSecondWavesClearedWhileChannel1StillPlays) {
  world().FireVolume(em2, 17);
  world().FireVolume(em2, 16);
  TickWithMusicFlag();
  // Past wave 204's start at +120, so both waves can be cleared.
  Ticks(125);
  world().ClearWave(204);
  world().ClearWave(207);
  Ticks(3);
  ASSERT_EQ(Var(wave2dead), 1);
  // Clearing the waves before the chain's second step must not switch the channels early.
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_EM2_01\", 0, 15)"), 0)
      << "not before the chain has passed its second step";

  world().StopMusic(0);
  const int32_t stopped = PlayUntil("QueueMusicTrack(3840, \"BG_EM2_01\", 0)");
  ASSERT_NE(stopped, -1);
  // Channel 1 is still playing, so only the cleared waves can let the last step through.
  ASSERT_TRUE(world().Music(1).playing);
  TicksUntil(stopped + 120);
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(0, \"BG_EM2_01\", 0, 15)", "SetMusicChannel(1, \"\", 60, 0)"}));
}

// em2's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const UnitWaits em2Waits = {
    {// entry camera; the set-up
     {0, 0, 82, 0, "setcameraunitentry ends in its tick"},
     {0, 1, 97, 0},
     // the helicopter's arrival
     {1, 0, 124, 1},
     {1, 0, 126, 1},
     {1, 0, 129, 1},
     {1, 0, 130, 0},
     {1, 0, 132, 0},
     {1, 0, 135, 1},
     {1, 0, 137, 0},
     {1, 0, 153, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {1, 0, 155, 60},
     {1, 0, 156, 0},
     {1, 0, 157, 85},
     {1, 0, 158, 0},
     {1, 0, 159, 5},
     {1, 0, 160, 0},
     {1, 0, 162, 0},
     {1, 0, 163, 1},
     {1, 0, 165, 0},
     {1, 0, 166, 40},
     {1, 0, 167, 0, "letterbox_end ends in its tick"},
     {1, 0, 168, 1},
     {1, 0, 169, 0, "conditionalsetcamera ends in its tick"},
     {1, 0, 171, 0},
     {1, 0, 172, 0},
     // the ground blown away; the shield pickup and its hints; the rocket run
     {1, 1, 181, 4},
     {1, 1, 182, 0},
     {1, 1, 183, 20},
     {1, 1, 184, 0},
     {1, 1, 185, 20},
     {1, 1, 186, 0},
     {1, 2, 195, 0, "shieldpickupcheck lasts one tick"},
     {1, 3, 210, 5},
     {1, 3, 213, 0},
     {1, 3, 214, 0},
     {1, 4, 230, 0},
     {1, 4, 231, 50},
     {1, 4, 232, 0},
     // the first collapse and the first waves; the shield tip; the second collapse
     {1, 5, 248, 10},
     {1, 5, 249, 0},
     {1, 5, 251, 1},
     {1, 6, 291, 1},
     {1, 6, 292, 0},
     {1, 6, 293, 20},
     {1, 6, 294, 0},
     {1, 7, 310, 0},
     {1, 8, 323, 0},
     {1, 9, 338, 20},
     {1, 9, 339, 0},
     {1, 9, 340, 0},
     {1, 9, 341, 20},
     // the hostages and the cameras of volumes 9 and 19
     {1, 13, 404, 1},
     {1, 18, 474, 0, "setcamera ends in its tick, its markers placed"},
     {1, 19, 484, 0, "setcamera ends in its tick, its markers placed"},
     {1, 20, 488, 0, "signalcamera ends in its tick"},
     {1, 21, 492, 0, "signalcamera ends in its tick"},
     {1, 22, 508, 1},
     // the two mortar strikes; the second waves cleared; the fall back
     {1, 25, 550, 0},
     {1, 25, 551, 20},
     {1, 25, 552, 0},
     {1, 25, 553, 100},
     {1, 25, 554, 0},
     {1, 25, 555, 0},
     {1, 25, 557, 10},
     {1, 27, 582, 20},
     {1, 27, 583, 0},
     {1, 27, 584, 100},
     {1, 27, 585, 0},
     {1, 27, 586, 150},
     {1, 27, 588, 0},
     {1, 27, 589, 0},
     {1, 29, 613, 0},
     {1, 29, 615, 0},
     {1, 29, 616, 600},
     {1, 29, 617, 0},
     {1, 30, 627, 0, "youfell lasts one tick"},
     // the music chain
     {2, 0, 645, 150},
     {2, 1, 657, 60},
     {2, 1, 660, 30},
     {2, 1, 662, 120},
     {2, 2, 680, 60}},
    {},
    // every stage of the street, each guarded by its once-flag
    {{0, 1},
     {1, 0},
     {1, 3},
     {1, 4},
     {1, 5},
     {1, 6},
     {1, 7},
     {1, 8},
     {1, 9},
     {1, 13},
     {1, 22},
     {1, 25},
     {1, 27},
     {1, 29},
     {2, 1}},
};

// The street with the music flag up throughout, the level's objects and terrain (but the shield)
// turning up late:
// the arrival, the shield and its hints, the rocket run, the first collapse and waves, the tip,
// the hostages, the cameras of volume 9, the second collapse, the mortar strikes, the second
// waves cleared and the way on cycled, the music chain run to em3's track.
TEST_F(Em2, MainRoadWaitsWhereTheScriptDoes) {
  // The music flag is set on the unit from the start, so the chain runs alongside the street
  // without TickWithMusicFlag.
  engine_.Unit(em2).stateFlags = engine::UnitFlagMusic;
  // The level's objects and terrain turn up late, except object 90 in .objects, which is there
  // from the start.
  area_test::LateLevelData::Install(engine_, {.objects = {90}});
  // ExpectRoad runs this lambda through em2 and checks it against em2Waits.
  ExpectRoad("em2", em2Waits, [&] {
    // ASSERT_NO_FATAL_FAILURE stops the road if the arrival's own assertion failed inside the
    // helper.
    ASSERT_NO_FATAL_FAILURE(PlayTheArrival());
    world().Player(1).record.position = pickupSpot;
    // The hint comes five ticks after the pickup check, well within 20.
    ASSERT_NE(PlayUntil("ShowHint(20601, 1)", 20), -1);
    EXPECT_EQ(Count("GiveShield(player1, object(90))"), 1);
    Ticks(10);
    PressAdvance();
    Ticks(10);
    PressAdvance();
    Ticks(16);
    PressAdvance();  // the second hint read
    Ticks(5);        // still standing at the shield's spot as the hints close
    // Player one leaves the pickup only after the hints close.
    world().Player(1).record.position = startOne;
    world().FireVolume(em2, 11);
    ASSERT_NE(PlayUntil(State(80, 5), 80), -1);
    world().FireVolume(em2, 13);
    world().FireVolume(em2, 10);
    ASSERT_NE(PlayUntil(Hidden(31), 40), -1);
    // Stopping channel 0 here moves the music chain on while the first waves are cleared.
    world().StopMusic(0);
    for (int32_t wave : {202, 203, 206}) world().ClearWave(wave);
    ASSERT_NE(PlayUntil(Hidden(21), 10), -1);
    world().FireVolume(em2, 21);
    ASSERT_NE(PlayUntil("ShowHint(20603, 1)", 10), -1);
    Ticks(10);
    PressAdvance();
    Ticks(6);
    PressAdvance();  // the shield tip read
    world().FireVolume(em2, 14);
    Ticks(10);
    // Both players stand in volume 9 as it fires, so the hostage spawn, the note and both cameras
    // come together.
    world().SetOccupants(em2, 9, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em2, 9);
    Ticks(10);
    // Volume 9 emptied, then player one stands in volume 19 for five ticks to take its camera.
    world().SetOccupants(em2, 9, 0);
    world().SetOccupants(em2, 19, engine::OccupantPlayerOne);
    Ticks(5);
    world().SetOccupants(em2, 19, 0);
    world().FireVolume(em2, 12);
    ASSERT_NE(PlayUntil(Removed(80), 60), -1);
    world().FireVolume(em2, 17);
    ASSERT_NE(PlayUntil("StartWave(204)", 200), -1);
    world().FireVolume(em2, 16);
    ASSERT_NE(PlayUntil(Removed(78), 400), -1);
    for (int32_t wave : {204, 207}) world().ClearWave(wave);
    // Seven hundred ticks cover the 600-tick wait before object 91 goes to state 1.
    ASSERT_NE(PlayUntil(State(91, 1), 700), -1);
    // The chain's last step needs channel 1 to stop or the second waves cleared; these are
    // cleared, so em3's track is queued.
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(3841, \"BG_EM3_01\", 0)"));
    Ticks(5);
  });
}

// Runs the shared version-message check with the unit name em2.
TEST_F(Em2, AnotherEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("em2"); }

}  // namespace
