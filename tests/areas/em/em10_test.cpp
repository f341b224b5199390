// em10, the guard's moral choice and the lift, loaded from em_scripts.so and played in the
// stand-in engine: the arrival with the partner pulled in, wave 1001 and the arrow, the camera
// zones, the guard scene from volume 100 to the prompt, the players placed by character, either
// player's choice (each button, both on one tick, a player outside the unit), the two outcomes
// with the evil side's aftermath, the powerup, the lift and the music chain.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::FirstMissing;
using area_test::Joined;
using area_test::Texts;
// The calls in the log name em10 as unit 15 and em11 as unit 16; the lift test pairs
// "SetUnitHidden(unit(15), 1)" with em10 hidden and "SetUnitHidden(unit(16), 0)" with em11 shown.
constexpr int32_t em10 = engine::unit::em10;
constexpr int32_t em11 = engine::unit::em11;
constexpr int32_t em96 = engine::unit::em96;
// Choice buttons, passed to Press and SetButton and kept as the button half of each ChoiceCase
// press.
constexpr int32_t Good = engine::ButtonGood, Evil = engine::ButtonEvil;
// Used as player indices: SetButton and Press take them first, and pressedBy compares them with
// the player half of each ChoiceCase press.
constexpr int32_t One = engine::ButtonPlayerOne, Two = engine::ButtonPlayerTwo;

// Variables the tests read.
constexpr int32_t vohandle = 569, sfx_rico = 576, triggermusicmorality = 578, dialogflag = 579,
                  hostinput = 584, clientinput = 585, dialogflaggood = 586, dialogfinished = 587,
                  dialogflagevil = 588, triggermusicmoralityfadeoout = 589, checkfinished = 591,
                  powerup1 = 593;
// Stages of dialogflag: 1 while DORVA's opening line is prepared, 2 once advance cuts it, 3 when
// the talk is over, and 99 while the choice prompt is up.
constexpr int32_t OpeningLine = 1, TalkOver = 3, ChoiceOpen = 99;

// The players' places for the talk: KETH's and DORVA's.
constexpr engine::Vec4 kethSpot = {100.0f, 0.0f, 0.0f, 0.0f};
// The two spots differ only in x and the two facings only in y, so the placing test can tell the
// characters' places apart by comparing just those components.
constexpr engine::Vec4 dorvaSpot = {200.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Vec4 kethFacing = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr engine::Vec4 dorvaFacing = {1.0f, 0.0f, 0.0f, 0.0f};

class Em10 : public ::testing::Test, public area_test::UnitPlay {
 protected:
  void SetUp() override {
    // The fixture's helpers address the unit as em10; a failed open aborts SetUp.
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em10", em10));
    sim::World& w = world();
    // Placements 504 and 505 are where the scene puts the KETH and DORVA players, each with a
    // facing that the placing test reads back.
    w.AddPlacement(em10, 504, kethSpot).record.facing = kethFacing;
    w.AddPlacement(em10, 505, dorvaSpot).record.facing = dorvaFacing;
    // Placement 510 is where the partner is warped on arrival; the first test expects
    // "position(50, 60, 0)" from it.
    w.AddPlacement(em10, 510, {50.0f, 60.0f, 0.0f, 0.0f});
    // Markers used by the camera zones, the guard's moves, the scene's cameras and the evil side's
    // aftermath.
    for (int32_t marker : {492, 498, 499, 511, 515, 516, 518, 519, 520, 522, 523,
                           524, 525, 526, 527, 528, 529, 530, 531, 532, 533, 534})
      w.AddPlacement(em10, marker);
    // The powerup's object stands by KETH's place.
    w.AddObject(493, engine::KindSwitchByMessage).record.position = kethSpot;
    // 494 is the object the first test kills, 495 the arrow, 511 the usable object and 512 the
    // exit arrow.
    for (int32_t object : {494, 495, 511, 512}) w.AddObject(object);
    // 96, 97, 101 and 102 are camera zones, 98 is the lift, and 100 starts the guard scene.
    for (int32_t volume : {96, 97, 98, 100, 101, 102}) w.AddVolume(em10, volume);
    // Group 20 is the way that the cleared wave opens by hiding it.
    w.AddTerrainGroup(em10, 20);
    // Em10WithoutEm11 clears em11Present_ before calling this SetUp, so em11 is left for the test
    // to add.
    if (em11Present_) w.AddUnit(em11);
    // Player one starts in em10 and player two in em96, so every test begins with the partner
    // outside and pulled in.
    Place(em10, em96);
  }

  // Both players in the unit, one tick played, and volume 100 crossed.
  void ToTheScene() {
    // Both players are moved into em10; the single tick runs the arrival before volume 100 fires.
    Place(em10, em10);
    Tick();
    world().FireVolume(em10, 100);
  }
  // The scene played to the prompt, player one holding advance so that every line goes on.
  void ToThePrompt() {
    // Held rather than pressed, so each line of the talk sees advance as soon as it can.
    world().SetButton(One, engine::ButtonSkip, true);
    ToTheScene();
    // PlayUntilHolds yields a positive tick once the predicate holds, so a scene that never
    // reaches the prompt aborts the test here.
    ASSERT_GT(PlayUntilHolds([&] { return Var(dialogflag) == ChoiceOpen; }), 0);
  }
  // The tick the outcome ended, or -1.
  int32_t ToTheOutcomesEnd() {
    // 3000 ticks leaves room for the evil side, whose timed waits alone add up to well over 100.
    return PlayUntilHolds([&] { return Var(dialogfinished) == 1; }, 3000);
  }

  // Read by SetUp, so it must be set before SetUp runs.
  bool em11Present_ = true;
};

// `who` is moved onto the usable object 511 at a mount.
std::string MovedOntoObject(const std::string& who, int mount) {
  // The mount is -1 for the guard and -2 for DORVA's player in the evil side's aftermath.
  return "SendMessage(" + who + ", MsgMoveToTarget, {object(511), mount " + std::to_string(mount) +
         ", offset (0, 0, 0)})";
}

// The camera set on entry for player one, with the trailing arguments 1, 0; the zone cases below
// use 0, 60 on the same markers.
const Texts entryCameraOne = CameraCalls(em10, 1, 515, 518, 516, 25, 200, 1, 0);
// The zone-96 markers with player argument 0; the good side's road expects these calls after its
// cinematic.
const Texts zone96Camera = CameraCalls(em10, 0, 519, 522, 520, 25, 200, 0, 60);

TEST_F(Em10, PlayerOneWalksInFirstThePartnerIsPulledInAndWave1001StartsWithElitesLine) {
  // One tick runs the whole arrival: the entry camera, the partner pulled in, the object orders,
  // the pickup registered, wave 1001 and ELITE's line, in exactly this order.
  Tick();
  EXPECT_EQ(
      Did(),
      Joined(
          {entryCameraOne,
           {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)", "MakePositionParam(scratchPosition)",
            "SendMessage(player2, MsgWarpToPosition, position(50, 60, 0))",
            "SetObjectUnit(player2, 15)", "SendMessage(object(493), MsgSwitchObject, 1)",
            "SetUnitHidden(unit(16), 1)", "SendMessage(object(511), MsgInteractOn, 0)",
            "RegisterPickup(9)", "StartWave(1001)", "OpenScreen(\"em\")", "ShowText(210230)",
            "StartVoiceLine(\"vo\\dialog\\em\\ELITE_US_L02_STORY_001\", 1015)",
            "PlayVoiceLine(1)"}}));
  // The "unit(16)" hidden in the call above is em11, checked here in the world.
  EXPECT_TRUE(world().Unit(em11)->hidden) << "em11 waits hidden while the players are here";
  Tick();
  // The second tick only stops ELITE's voice line and clears the text.
  EXPECT_EQ(Did(), (Texts{"StopVoiceLine(1)", "ShowText(0)"}));
  Ticks(5);
  // 494 is killed after the arrival is over, so the later counts show that neither the kill nor
  // further ticks run the arrival's steps again.
  world().KillObject(494);
  Ticks(3);
  for (const char* once :
       {"RegisterPickup(9)", "CollectPickup(9)", "StartWave(1001)", "SetUnitHidden(unit(16), 1)",
        "SendMessage(object(493), MsgSwitchObject, 1)"})
    EXPECT_EQ(Count(once), 1) << once;
}

TEST_F(Em10, PlayerTwoWalksInFirstPullsPlayerOneInAndTheWaveStartsOnTheSameTick) {
  // The mirror of the first test: player two is in the unit and player one outside, so the camera
  // and state are copied the other way.
  Place(em96, em10);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"}));
  EXPECT_TRUE(Contains(Did(), "SetObjectUnit(player1, 15)")) << "player one pulled in";
  // The wave starts on the pull-in's own tick, not one later.
  EXPECT_TRUE(Contains(Did(), "StartWave(1001)")) << "player one stands in the unit by then";
}

TEST_F(Em10, TheClearedWaveTakesTheArrowAndOpensTheWayAndVolume102TurnsTheArrowAgain) {
  // Three ticks let the arrival finish before the wave is cleared.
  Ticks(3);
  world().ClearWave(1001);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(495), MsgSetObjectState, 0)",
                          "SetTerrainGroupHidden(group(15,20), 1)"}));
  // Volume 102 turns the arrow back to state 1 without showing the blocking group again.
  world().FireVolume(em10, 102);
  Tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(495), MsgSetObjectState, 1)"});
  Ticks(3);
  EXPECT_EQ(Did(), Texts{});
  // The arrow is switched off only once, by the cleared wave, in all the ticks played.
  EXPECT_EQ(Count("SendMessage(object(495), MsgSetObjectState, 0)"), 1);
}

// A player standing in a camera zone: the volume, the occupancy bits, and the camera given.
struct ZoneCase {
  const char* name;
  int32_t volume;
  int32_t occupants;
  // An empty list means the zone gives no camera at all on that tick.
  Texts camera;  // empty: none
};
// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.name; }

class Em10Zone : public Em10, public ::testing::WithParamInterface<ZoneCase> {};

// Each case's camera is expected on both of two ticks, so a zone that sets its camera only on
// entry would fail the second tick.
TEST_P(Em10Zone, TheZonesCameraIsSetOnEveryTickThePlayerStandsThere) {
  const ZoneCase& c = GetParam();
  Ticks(3);
  world().SetOccupants(em10, c.volume, c.occupants);
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(), c.camera);
  }
}

// Player one's bits are 0x1 and 0x2 and player two's are 0x4 and 0x8; the zones react to 0x1 and
// 0x4, so 0xA = 0x2 | 0x8 gives no camera.
INSTANTIATE_TEST_SUITE_P(
    Volumes, Em10Zone,
    ::testing::Values(
        ZoneCase{"PlayerOneIn102", 102, 0x1, CameraCalls(em10, 1, 515, 518, 516, 25, 200, 0, 60)},
        ZoneCase{"PlayerTwoIn102", 102, 0x4, CameraCalls(em10, 2, 515, 518, 516, 25, 200, 0, 60)},
        ZoneCase{"PlayerOneIn101", 101, 0x1, CameraCalls(em10, 1, 523, 524, 524, 25, 200, 0, 60)},
        ZoneCase{"PlayerTwoIn97", 97, 0x4, CameraCalls(em10, 2, 523, 524, 524, 25, 200, 0, 60)},
        ZoneCase{"PlayerOneIn96", 96, 0x1, CameraCalls(em10, 1, 519, 522, 520, 25, 200, 0, 60)},
        ZoneCase{"PlayerTwoIn96", 96, 0x4, CameraCalls(em10, 2, 519, 522, 520, 25, 200, 0, 60)},
        ZoneCase{"SecondBitsOnlyIn96", 96, 0xA, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em10, Volume100StartsTheGuardSceneBehindABlackFadeAndTheTalkEndsInThePrompt) {
  // Skip is held from the start so every line of the talk advances as soon as it can.
  world().SetButton(One, engine::ButtonSkip, true);
  Place(em10, em10);
  Ticks(2);  // ELITE's line heard
  world().FireVolume(em10, 100);
  // The mark is taken before the crossing tick, so DidSince(mark) covers the whole scene from the
  // fade on.
  const std::size_t mark = engine_.Mark();
  Tick();
  const int32_t crossed = engine_.tick();
  // The crossing tick only starts the black fade; the scene waits behind it.
  EXPECT_EQ(Did(), Texts{"FadeScreenLayer(10, 100, 20)"});
  const int32_t talkOver = PlayUntilHolds([&] { return Var(dialogflag) == TalkOver; });
  ASSERT_GT(talkOver, 0);
  // The scene from the fade to the guard's last line, checked below with FirstMissing against
  // everything logged since the mark.
  const Texts road = {
      "FadeScreenLayer(10, 100, 20)",
      "CreateSound(1223, 1015)",
      "CreateSound(441, 1015)",
      "CreateSound(1224, 1015)",
      "CreateSound(68, 1015)",
      "GoToUnit(\"Em10\")",
      "EndWave(1001)",
      "SendMessage(player1, MsgHoldPlayer, 1)",
      "SendMessage(player2, MsgHoldPlayer, 1)",
      "SendMessage(player1, MsgPrepareForCutscene, 0)",
      "SendMessage(player2, MsgPrepareForCutscene, 0)",
      "PrepareLetterboxReveal(7)",
      "SetCameraPosition(placement(15,525), 15, 0)",
      "SetCameraTarget(placement(15,526), 15, 0)",
      "FadeScreenLayer(10, 0, 20)",
      "OpenScreen(\"em\")",
      "ShowText(210010)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_MORAL_002\", 1015)",
      "StopVoiceLine(2)",
      "ShowText(210020)",
      "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_MORAL_004\", 1015)",
      "ShowText(210030)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_MORAL_001\", 1015)",
      "SetCameraPosition(placement(15,527), 15, 0)",
      "SetCameraTarget(placement(15,528), 15, 0)",
      "SpawnPlacement(placement(15,492))",
      "SendMessage(object(492), MsgMoveOrder, {placement(15,498), 0, 2, 5})",
      "ShowText(210040)",
      "StartVoiceLine(\"vo\\dialog\\em\\SA_GUARD_L02_MORAL_001\", 1015)",
      "SetCameraPosition(placement(15,531), 15, 0)",
      "SetCameraTarget(placement(15,532), 15, 0)",
      "SetCameraThirdMarker(placement(15,532), 15, 0)",
      "ShowText(210050)",
      "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_MORAL_007\", 1015)",
      "ShowText(210060)",
      "StartVoiceLine(\"vo\\dialog\\em\\SA_GUARD_L02_MORAL_002\", 1015)",
      "ShowText(210070)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_MORAL_004\", 1015)",
      "ShowText(210080)",
      "StartVoiceLine(\"vo\\dialog\\em\\SA_GUARD_L02_MORAL_003\", 1015)",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  // 20 ticks after the crossing, the length of the first timed wait in block 11 of the wait table
  // below.
  EXPECT_EQ(FirstTickOf("GoToUnit(\"Em10\")") - crossed, 20) << "set behind the black fade";
  EXPECT_EQ(world().Wave(1001), engine::WaveCleared);
  // The scene leaves the engine in scripted-sequence mode until an outcome ends it.
  EXPECT_NE(Mode() & engine::ModeScriptedSequence, 0u);
  EXPECT_EQ(Var(triggermusicmorality), 1);
  EXPECT_EQ(PlayUntil("ShowText(210090)") - talkOver, 10) << "the prompt 10.0 after the talk";
  EXPECT_EQ(Var(dialogflag), ChoiceOpen);
  // The prompt alone records no choice.
  EXPECT_TRUE(world().Choices().empty());
  EXPECT_EQ(Count("SpawnPlacement(placement(15,492))"), 1) << "the guard comes in once";
}

// The character player one plays, where the scene puts each player, and the placing block's
// lines that wait for the unit's record before each warp.
struct PlacingCase {
  const char* name;
  int32_t hostCharacter;
  engine::Vec4 playerOne, playerTwo;
  engine::Vec4 playerOneFacing, playerTwoFacing;
  // block is the placing block for this character; the two lines are where it waits for each
  // player's record.
  int32_t block, playerOneLine, playerTwoLine;
};
void PrintTo(const PlacingCase& c, std::ostream* out) { *out << c.name; }

class Em10Placing : public Em10, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(Em10Placing, EachPlayerStandsAtThePlaceOfTheCharacterPlayedAndTakesItsFacing) {
  const PlacingCase& c = GetParam();
  // 0 puts player one in DORVA's place and 1 in KETH's, as the cases below pair them.
  world().hostCharacter = c.hostCharacter;
  ToTheScene();
  area_test::LateLevelData::Install(engine_);  // the unit's record comes late to each warp
  // Tracing records the script's block and line stops, which the counts below look for.
  TraceOn();
  // Putting player two into the unit is the placing block's last call, so 40 ticks past the scene
  // start must reach it.
  ASSERT_GT(PlayUntil("SetObjectUnit(player2, 15)", 40), 0);
  TraceOff();
  const std::string block = "em10_event01_block" + std::to_string(c.block) + "_line ";
  EXPECT_GT(Count(block + std::to_string(c.playerOneLine)), 0) << "the block stood at its line";
  EXPECT_GT(Count(block + std::to_string(c.playerTwoLine)), 0) << "the block stood at its line";
  const auto& one = world().Player(1).record;
  const auto& two = world().Player(2).record;
  // Only x and facing y are compared, the components in which the spots and facings differ.
  EXPECT_EQ(one.position.x, c.playerOne.x);
  EXPECT_EQ(two.position.x, c.playerTwo.x);
  EXPECT_EQ(one.facing.y, c.playerOneFacing.y);
  EXPECT_EQ(two.facing.y, c.playerTwoFacing.y);
  // 200 more ticks show the placing does not run a second time.
  Ticks(200);
  EXPECT_EQ(Count("SetObjectUnit(player1, 15)"), 1) << "the players are placed once";
}

INSTANTIATE_TEST_SUITE_P(Characters, Em10Placing,
                         ::testing::Values(PlacingCase{"PlayerOnePlaysDorva", 0, dorvaSpot,
                                                       kethSpot, dorvaFacing, kethFacing, 12, 272,
                                                       274},
                                           PlacingCase{"PlayerOnePlaysKeth", 1, kethSpot, dorvaSpot,
                                                       kethFacing, dorvaFacing, 13, 287, 289}),
                         [](const auto& info) { return std::string(info.param.name); });

// Who presses advance while DORVA's opening line is still being prepared, and where they stand.
struct AdvanceCase {
  const char* name;
  int32_t player;
  // The unit player two stands in when the button is pressed; em96 puts them outside.
  int16_t playerTwoUnit;
  // Whether the press cuts the line and moves dialogflag to 2.
  bool talkStarts;
};
void PrintTo(const AdvanceCase& c, std::ostream* out) { *out << c.name; }

class Em10Advance : public Em10, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(Em10Advance, APressInTheUnitCutsTheOpeningLineAndStartsTheTalk) {
  const AdvanceCase& c = GetParam();
  ToTheScene();
  ASSERT_GT(PlayUntilHolds([&] { return Var(dialogflag) == OpeningLine; }), 0);
  // vohandle at 2 marks DORVA's opening line as prepared, the state the press must interrupt.
  ASSERT_EQ(Var(vohandle), 2) << "the opening line is prepared";
  // Player one always stays in em10; only player two's unit changes per case.
  Place(em10, c.playerTwoUnit);
  Press({{c.player, engine::ButtonSkip}});
  if (c.talkStarts) {
    EXPECT_TRUE(ContainsRun(Did(), {"StopVoiceLine(2)", "ShowText(210020)"}))
        << ::testing::PrintToString(Did());
    EXPECT_EQ(Var(dialogflag), 2);
  } else {
    EXPECT_FALSE(Contains(Did(), "StopVoiceLine(2)"));
    EXPECT_EQ(Var(dialogflag), OpeningLine);
  }
}

// Either player may advance from inside the unit; player two in em96 cannot.
INSTANTIATE_TEST_SUITE_P(Presses, Em10Advance,
                         ::testing::Values(AdvanceCase{"PlayerOne", One, em10, true},
                                           AdvanceCase{"PlayerTwo", Two, em10, true},
                                           AdvanceCase{"PlayerTwoOutsideTheUnit", Two, em96,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Who presses which choice button on one tick after the prompt, where player two stands, and
// what the game records for choice 1.
struct ChoiceCase {
  const char* name;
  // All the pairs are pressed on the same tick and released after it.
  std::vector<std::pair<int32_t, int32_t>> presses;  // {player index, button}
  int16_t playerTwoUnit;
  // The side the game must record as choice 1, or 0 when no choice may be recorded.
  int32_t recorded;  // 0: nothing
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class Em10Choice : public Em10, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Em10Choice, TheFirstValidPressDecidesAndOnlyThatSideRuns) {
  const ChoiceCase& c = GetParam();
  ToThePrompt();
  // Player two is moved only after the prompt, so the placing earlier in the scene is not
  // affected.
  Place(em10, c.playerTwoUnit);
  for (auto [player, button] : c.presses) world().SetButton(player, button, true);
  Tick();
  // The buttons are let go after one tick, so the later ticks see no held choice.
  for (auto [player, button] : c.presses) world().SetButton(player, button, false);
  if (c.recorded != 0) {
    ASSERT_GT(ToTheOutcomesEnd(), 0);
  } else {
    // With no choice recorded the outcome never ends, so 300 ticks are played to show nothing
    // starts.
    Ticks(300);
  }
  using Choices = std::vector<std::pair<int32_t, int32_t>>;
  // Exactly one entry, choice 1 with the side, or none at all; a second record would fail here.
  EXPECT_EQ(world().Choices(), c.recorded ? (Choices{{1, c.recorded}}) : Choices{});
  const bool good = c.recorded == engine::ChoiceGood, evil = c.recorded == engine::ChoiceEvil;
  EXPECT_EQ(Count("PlayCinematic(\"Em10_P\")"), good ? 1 : 0);
  EXPECT_EQ(Count("PlayCinematic(\"Em10_N\")"), evil ? 1 : 0);
  EXPECT_EQ(Count("PlaySound(3, 0)"), evil ? 1 : 0) << "the shot of the evil side";
  // Both flags go to 1 whichever side is chosen, and stay 0 when no choice was made.
  EXPECT_EQ(Var(dialogflaggood), c.recorded ? 1 : 0);
  EXPECT_EQ(Var(dialogflagevil), c.recorded ? 1 : 0);
  // Each player's first press of a choice button is noted, wherever that player stands.
  const auto pressedBy = [&](int32_t player) {
    for (auto [who, button] : c.presses)
      if (who == player) return 1;
    return 0;
  };
  EXPECT_EQ(Var(hostinput), pressedBy(One));
  EXPECT_EQ(Var(clientinput), pressedBy(Two));
  // The stage stays at 99 through and after the outcome.
  EXPECT_EQ(Var(dialogflag), ChoiceOpen) << "the choice stage stays";
}

// Good wins when both sides are pressed on one tick, by one player or two; player two's press from
// em96 is ignored, so "PlayerTwoOutsideAndPlayerOneEvil" records Evil and
// "PlayerTwoOutsideTheUnit" records nothing.
INSTANTIATE_TEST_SUITE_P(
    Presses, Em10Choice,
    ::testing::Values(
        ChoiceCase{"PlayerOneGood", {{One, Good}}, em10, engine::ChoiceGood},
        ChoiceCase{"PlayerTwoGood", {{Two, Good}}, em10, engine::ChoiceGood},
        ChoiceCase{"PlayerOneEvil", {{One, Evil}}, em10, engine::ChoiceEvil},
        ChoiceCase{"PlayerTwoEvil", {{Two, Evil}}, em10, engine::ChoiceEvil},
        ChoiceCase{"OneGoodTwoEvilOnOneTick", {{One, Good}, {Two, Evil}}, em10, engine::ChoiceGood},
        ChoiceCase{"OneEvilTwoGoodOnOneTick", {{One, Evil}, {Two, Good}}, em10, engine::ChoiceGood},
        ChoiceCase{"PlayerOneBothButtons", {{One, Good}, {One, Evil}}, em10, engine::ChoiceGood},
        ChoiceCase{"PlayerTwoBothButtons", {{Two, Evil}, {Two, Good}}, em10, engine::ChoiceGood},
        ChoiceCase{"PlayerTwoOutsideTheUnit", {{Two, Evil}}, em96, 0},
        ChoiceCase{"PlayerTwoOutsideAndPlayerOneEvil",
                   {{Two, Good}, {One, Evil}},
                   em96,
                   engine::ChoiceEvil}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em10, TheGoodSideLetsTheGuardWalkOffAndHandsTheLiftsCameraBack) {
  ToThePrompt();
  const std::size_t mark = engine_.Mark();
  Press({{One, Good}});
  // The choice is recorded and the first good line shown on the press's own tick.
  EXPECT_TRUE(ContainsRun(Did(), {"RecordChoice(1, 1)", "ShowText(210100)"}));
  ASSERT_GT(ToTheOutcomesEnd(), 0);
  // The good side's lines, the guard walking off to 499 and being removed, the cinematic, the
  // camera handed back, and the players released.
  const Texts road = Joined(
      {{"ShowText(210100)", "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_MORAL_008\", 1015)",
        "ShowText(210110)", "StartVoiceLine(\"vo\\dialog\\em\\SA_GUARD_L02_MORAL_004\", 1015)",
        "ShowText(210120)", "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_MORAL_002\", 1015)",
        "RemoveObject(object(493), 1)", "ShowText(210160)",
        "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_MORAL_012\", 1015)",
        "SendMessage(object(492), MsgMoveOrder, "
        "{placement(15,499), 0, 2, 5})",
        "ShowText(0)", "FadeScreenLayer(11, 0, 30)", "PlayCinematic(\"Em10_P\")",
        "EndScriptedScene()", "RemoveObject(object(492), 1)"},
       zone96Camera,
       {"SendMessage(player1, MsgHoldPlayer, 0)", "EndScriptedScene()",
        "SendMessage(player2, MsgHoldPlayer, 0)"}});
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  // The outcome's end clears the scripted-sequence mode that the scene set.
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  // The exit arrow is switched on the outcome's last tick and only once in 50 more ticks.
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(512), MsgSetObjectState, 0)"))
      << "the exit arrow on the outcome's last tick";
  Ticks(50);
  EXPECT_EQ(Count("SendMessage(object(512), MsgSetObjectState, 0)"), 1);
  // checkfinished is set only by the evil side's aftermath.
  EXPECT_EQ(Var(checkfinished), 0) << "no aftermath on the good side";
}

// What each side says after the choice: every line's text with its voice, in order, and
// nothing else on screen or spoken but the empty texts between the scenes.
struct OutcomeLines {
  const char* name;
  int32_t button;
  // Each pair is one text id and the voice path that must start right after it.
  std::vector<std::pair<int32_t, const char*>> lines;  // {text id, voice path}
};

class Em10Outcome : public Em10, public ::testing::WithParamInterface<OutcomeLines> {};

TEST_P(Em10Outcome, EachLineShowsItsTextWithItsVoice) {
  const OutcomeLines& c = GetParam();
  ToThePrompt();
  const std::size_t mark = engine_.Mark();
  Press({{One, c.button}});
  ASSERT_GT(ToTheOutcomesEnd(), 0);
  Texts said;
  // Every non-empty text and every voice line since the mark is kept; "ShowText(0)", which clears
  // the screen between scenes, is dropped.
  for (const std::string& call : DidSince(mark)) {
    if ((call.starts_with("ShowText(") && call != "ShowText(0)") ||
        call.starts_with("StartVoiceLine("))
      said.push_back(call);
  }
  // The expected calls alternate text then voice, so a line with its voice missing or out of order
  // fails the exact comparison below.
  Texts expected;
  for (auto [text, voice] : c.lines) {
    expected.push_back("ShowText(" + std::to_string(text) + ")");
    expected.push_back("StartVoiceLine(\"" + std::string(voice) + "\", 1015)");
  }
  EXPECT_EQ(said, expected);
}

// The evil side says six lines and the good side four.
INSTANTIATE_TEST_SUITE_P(
    Sides, Em10Outcome,
    ::testing::Values(OutcomeLines{"Good",
                                   Good,
                                   {{210100, "vo\\dialog\\em\\KETH_L02_MORAL_008"},
                                    {210110, "vo\\dialog\\em\\SA_GUARD_L02_MORAL_004"},
                                    {210120, "vo\\dialog\\em\\KETH_L02_MORAL_002"},
                                    {210160, "vo\\dialog\\em\\DORVA_L02_MORAL_012"}}},
                      OutcomeLines{"Evil",
                                   Evil,
                                   {{210170, "vo\\dialog\\em\\KETH_L02_MORAL_010"},
                                    {210180, "vo\\dialog\\em\\DORVA_L02_MORAL_005"},
                                    {210190, "vo\\dialog\\em\\KETH_L02_MORAL_011"},
                                    {210200, "vo\\dialog\\em\\DORVA_L02_MORAL_007"},
                                    {210210, "vo\\dialog\\em\\KETH_L02_MORAL_012"},
                                    {210220, "vo\\dialog\\em\\DORVA_L02_MORAL_008"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em10, TheEvilSideFiresTheShotUnderTheLetterboxAndEndsWithThePowerupObjectOff) {
  ToThePrompt();
  const std::size_t mark = engine_.Mark();
  // Player two makes the choice here, showing that either player's evil press runs the same side.
  Press({{Two, Evil}});
  const int32_t chosen = engine_.tick();
  // The players are held before the first evil line is shown, all on the choice's tick.
  EXPECT_TRUE(ContainsRun(Did(), {"RecordChoice(1, 2)", "SendMessage(player1, MsgHoldPlayer, 1)",
                                  "SendMessage(player2, MsgHoldPlayer, 1)", "ShowText(210170)"}));
  ASSERT_GT(ToTheOutcomesEnd(), 0);
  // The shot under the letterbox, the guard moved onto object 511 and the object removed, the
  // cinematic, the remaining lines and the players released.
  const Texts road = {
      "ShowText(210180)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_MORAL_005\", 1015)",
      "ShowText(0)",
      "FadeScreenLayer(10, 100, 20)",
      "SetCameraPosition(placement(15,529), 15, 0)",
      "SetCameraTarget(placement(15,530), 15, 0)",
      "FadeScreenLayer(10, 0, 20)",
      "PlaySound(3, 0)",
      "FadeScreenLayer(10, 100, 20)",
      "SendMessage(player1, MsgHoldPlayer, 0)",
      "BeginScriptedScene()",
      "SendMessage(player2, MsgHoldPlayer, 0)",
      "SetCameraPosition(placement(15,533), 15, 0)",
      "MakeFacingParam(object(492), object(511), {0, 0, 5, 1, 0})",
      "CommitFacing(object(492), 0)",
      MovedOntoObject("object(492)", -1),
      "RemoveObject(object(511), 1)",
      "PlayCinematic(\"Em10_N\")",
      "SendMessage(player2, MsgHoldPlayer, 1)",
      "OpenScreen(\"em\")",
      "FadeScreenLayer(10, 0, 20)",
      "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_MORAL_011\", 1015)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_MORAL_007\", 1015)",
      "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_MORAL_012\", 1015)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_MORAL_008\", 1015)",
      "SetCameraPosition(placement(15,519), 15, 0)",
      "ShowText(0)",
      "FadeScreenLayer(11, 0, 30)",
      "SendMessage(player1, MsgHoldPlayer, 0)",
      "EndScriptedScene()",
      "SendMessage(player2, MsgHoldPlayer, 0)",
      "SendMessage(object(493), MsgSwitchObject, 0)",
      "SendMessage(object(512), MsgSetObjectState, 0)",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  // sfx_rico holds the index of the ricochet among the sounds the script made, here the third.
  EXPECT_EQ(Var(sfx_rico), 3) << "the ricochet is the third sound made";
  // The first fade-in from the choice on, not the scene's earlier one.
  const int32_t fadeIn = FirstTickOf("FadeScreenLayer(10, 0, 20)", chosen);
  EXPECT_EQ(FirstTickOf("PlaySound(3, 0)", chosen) - fadeIn, 65);
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  // Object 493 is switched off by message on this side and never removed.
  EXPECT_EQ(Count("RemoveObject(object(493), 1)"), 0) << "the evil side only switches it off";
}

// The character player one plays, and which player plays DORVA in the evil side's aftermath.
struct AftermathCase {
  const char* name;
  int32_t hostCharacter;
  // The text the log uses for the player who plays DORVA.
  const char* dorva;
};
void PrintTo(const AftermathCase& c, std::ostream* out) { *out << c.name; }

class Em10Aftermath : public Em10, public ::testing::WithParamInterface<AftermathCase> {};

TEST_P(Em10Aftermath, DorvasPlayerAndTheGuardAreTurnedToTheObjectAndMovedOntoIt) {
  const AftermathCase& c = GetParam();
  world().hostCharacter = c.hostCharacter;
  ToThePrompt();
  // Player one chooses evil here; the aftermath's player is fixed by the host character, not by
  // who pressed.
  Press({{One, Evil}});
  // checkfinished becomes 1 when the aftermath has run.
  ASSERT_GT(PlayUntilHolds([&] { return Var(checkfinished) == 1; }, 500), 0);
  const std::string dorva = c.dorva;
  // Both are turned toward object 511, the DORVA player with the first argument 2 and the guard
  // with 1, then moved onto it at mounts -1 and -2.
  EXPECT_EQ(FirstMissing(Did(), {"FadeScreenLayer(10, 0, 20)", "SpawnPlacement(placement(15,511))",
                                 "MakeFacingParam(" + dorva + ", object(511), {2, 0, 5, 1, 1})",
                                 "CommitFacing(" + dorva + ", 0)",
                                 "MakeFacingParam(object(492), object(511), {1, 0, 5, 1, 1})",
                                 "CommitFacing(object(492), 0)", MovedOntoObject("object(492)", -1),
                                 MovedOntoObject(dorva, -2)}),
            "");
  ASSERT_GT(ToTheOutcomesEnd(), 0);
  EXPECT_EQ(Count("SpawnPlacement(placement(15,511))"), 1) << "the aftermath runs once";
}

// Host 0 makes player one DORVA, host 1 makes it player two, the same pairing the placing cases
// use.
INSTANTIATE_TEST_SUITE_P(Characters, Em10Aftermath,
                         ::testing::Values(AftermathCase{"PlayerOnePlaysDorva", 0, "player1"},
                                           AftermathCase{"PlayerTwoPlaysDorva", 1, "player2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em10, TheEvilAftermathWaitsForBothPlayersInTheUnit) {
  ToThePrompt();
  Press({{One, Evil}});
  // Player two leaves after the choice, and 200 ticks show the aftermath does not start without
  // them.
  Place(em10, em96);
  Ticks(200);
  EXPECT_EQ(Var(checkfinished), 0);
  EXPECT_EQ(Count("SpawnPlacement(placement(15,511))"), 0);
  Place(em10, em10);
  Tick();
  // The aftermath starts on the very tick both players are in the unit again.
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(15,511))"));
}

// The side chosen, and when player one, standing by the powerup's object, takes the powerup.
struct PowerupCase {
  const char* name;
  int32_t button;
  // True when the powerup is granted on the choice's tick, false when it waits for the outcome's
  // end.
  bool duringTheOutcome;
};
void PrintTo(const PowerupCase& c, std::ostream* out) { *out << c.name; }

class Em10Powerup : public Em10, public ::testing::WithParamInterface<PowerupCase> {};

TEST_P(Em10Powerup, ThePowerupIsOfferedFromTheGoodSidesStartOrTheEvilSidesEnd) {
  const PowerupCase& c = GetParam();
  const std::string grant = "GrantPowerup(player1, 3, \"0\", 0, 30)";
  ToThePrompt();
  Press({{One, c.button}});
  const int32_t chosen = engine_.tick();
  const int32_t ended = ToTheOutcomesEnd();
  ASSERT_GT(ended, 0);
  // Good grants on the tick of the choice, evil on the tick its outcome ended.
  EXPECT_EQ(FirstTickOf(grant), c.duringTheOutcome ? chosen : ended);
  EXPECT_EQ(Var(powerup1), 1);
  Ticks(20);
  // Twenty more ticks show the grant is made once.
  EXPECT_EQ(Count(grant), 1) << "the powerup is taken once";
}

INSTANTIATE_TEST_SUITE_P(Sides, Em10Powerup,
                         ::testing::Values(PowerupCase{"Good", Good, true},
                                           PowerupCase{"Evil", Evil, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em10, NoPowerupIsOfferedBeforeTheChoice) {
  ToThePrompt();
  Ticks(100);
  // A hundred ticks at the prompt grant nothing.
  EXPECT_EQ(Var(powerup1), 0);
}

// A player presses the lift button while the volume reports these occupancy bits.
struct LiftCase {
  const char* name;
  int32_t player;
  int32_t occupants;
  bool opens;
};
void PrintTo(const LiftCase& c, std::ostream* out) { *out << c.name; }

class Em10Lift : public Em10, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(Em10Lift, TheLiftTakesThePlayersToEm11OnlyOnThePressersSecondBit) {
  const LiftCase& c = GetParam();
  // Three ticks let the arrival finish before the lift is tried.
  Ticks(3);
  world().SetOccupants(em10, 98, c.occupants);
  Press({{c.player, engine::ButtonLift}});
  // A press without the presser's second bit does nothing on its tick or in the 20 after.
  if (!c.opens) {
    EXPECT_EQ(Did(), Texts{});
    Ticks(20);
    EXPECT_EQ(Count("GoToUnit(\"Em11\")"), 0);
    return;
  }
  // The press begins a scripted scene and a 15-tick fade to black.
  EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}));
  const int32_t pressed = engine_.tick();
  EXPECT_EQ(PlayUntil("GoToUnit(\"Em11\")") - pressed, 15);
  EXPECT_EQ(Did(), (Texts{"GoToUnit(\"Em11\")", "SetUnitHidden(unit(15), 1)",
                          "SetUnitHidden(unit(16), 0)"}));
  EXPECT_TRUE(world().Unit(em10)->hidden);
  EXPECT_FALSE(world().Unit(em11)->hidden);
  // A second press after the lift has gone starts nothing more.
  Press({{c.player, engine::ButtonLift}});
  Ticks(20);
  EXPECT_EQ(Count("GoToUnit(\"Em11\")"), 1) << "the lift goes once";
}

// Player one must stand on 0x2 and player two on 0x8; a player's first bit alone, or the other
// player's second bit, keeps the lift shut.
INSTANTIATE_TEST_SUITE_P(
    Occupancy, Em10Lift,
    ::testing::Values(LiftCase{"PlayerOneOnBit1", One, 0x2, true},
                      LiftCase{"PlayerTwoOnBit3", Two, 0x8, true},
                      LiftCase{"PlayerOneOnBit0Only", One, 0x1, false},
                      LiftCase{"PlayerTwoOnBit2Only", Two, 0x4, false},
                      LiftCase{"PlayerOnePressesOnPlayerTwosBit", One, 0x8, false},
                      LiftCase{"PlayerTwoPressesOnPlayerOnesBit", Two, 0x2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A piece of level data not there yet: how it is taken away, what starts the block, the line
// that waits for it, and the calls once it is there.
struct MissingData {
  const char* name;
  // Removes the data from the world before the players arrive.
  void (*take)(sim::World&);
  // Brings the script to the statement that needs the data; Nothing when the arrival reaches it by
  // itself.
  void (*start)(sim::World&);
  // The trace entry of the block stopping at the line that waits for the data.
  const char* trace;
  void (*give)(sim::World&);
  // The calls expected once the data is back; the first must not appear anywhere in the log
  // before.
  Texts then;
};
void PrintTo(const MissingData& c, std::ostream* out) { *out << c.name; }

class Em10Missing : public Em10, public ::testing::WithParamInterface<MissingData> {};

TEST_P(Em10Missing, TheStatementWaitsAtItsLineUntilTheDataIsThere) {
  const MissingData& m = GetParam();
  m.take(world());
  TraceOn();
  Place(em10, em10);
  // Two ticks run the arrival, which reaches the powerup and usable-object lines on its own.
  Ticks(2);
  m.start(world());
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), m.trace)) << ::testing::PrintToString(TraceNow());
  // The whole log is searched, so a call made early and skipped later would still fail.
  EXPECT_FALSE(Contains(sim::Texts(engine_.log()), m.then.front()));
  m.give(world());
  // The statement goes on in the very tick the data returns.
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), m.then)) << ::testing::PrintToString(Did());
}

// For cases where the arrival alone reaches the waiting line.
void Nothing(sim::World&) {}

INSTANTIATE_TEST_SUITE_P(
    LevelData, Em10Missing,
    ::testing::Values(MissingData{"PowerupObject",
                                  [](sim::World& w) { w.Object(493)->live = false; },
                                  Nothing,
                                  "em10_event00_block1_line 69",
                                  [](sim::World& w) { w.Object(493)->live = true; },
                                  {"SendMessage(object(493), MsgSwitchObject, 1)"}},
                      MissingData{"UsableObject",
                                  [](sim::World& w) { w.Object(511)->live = false; },
                                  Nothing,
                                  "em10_event00_block2_line 80",
                                  [](sim::World& w) { w.Object(511)->live = true; },
                                  {"SendMessage(object(511), MsgInteractOn, 0)"}},
                      MissingData{"Arrow",
                                  [](sim::World& w) { w.Object(495)->live = false; },
                                  [](sim::World& w) { w.ClearWave(1001); },
                                  "em10_event01_block3_line 137",
                                  [](sim::World& w) { w.Object(495)->live = true; },
                                  {"SendMessage(object(495), MsgSetObjectState, 0)",
                                   "SetTerrainGroupHidden(group(15,20), 1)"}},
                      MissingData{"BlockingGroup",
                                  [](sim::World& w) { w.Unit(em10)->groups.erase(20); },
                                  [](sim::World& w) { w.ClearWave(1001); },
                                  "em10_event01_block3_line 138",
                                  [](sim::World& w) { w.AddTerrainGroup(em10, 20); },
                                  {"SetTerrainGroupHidden(group(15,20), 1)"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Em10WithoutEm11 : public Em10 {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which reads it to decide whether to add em11.
    em11Present_ = false;
    Em10::SetUp();
  }
};

TEST_F(Em10WithoutEm11, HidingEm11WaitsForItsRecordBeforeTheUsableObjectIsOffered) {
  TraceOn();
  Place(em10, em10);
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "em10_event00_block2_line 79"));
  EXPECT_EQ(Count("SendMessage(object(511), MsgInteractOn, 0)"), 0);
  world().AddUnit(em11);
  Tick();
  // Once em11 exists, it is hidden and the object offered on that same tick.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetUnitHidden(unit(16), 1)", "SendMessage(object(511), MsgInteractOn, 0)"}));
}

TEST_F(Em10WithoutEm11, TheLiftHidesEm10AndWaitsToShowEm11) {
  TraceOn();
  Ticks(3);
  // 0x2 is player one's second bit, the one the lift needs.
  world().SetOccupants(em10, 98, 0x2);
  Press({{One, engine::ButtonLift}});
  Ticks(20);
  EXPECT_TRUE(Contains(TraceNow(), "em10_event01_block25_line 656"));
  EXPECT_EQ(Count("SetUnitHidden(unit(15), 1)"), 1);
  world().AddUnit(em11);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SetUnitHidden(unit(16), 0)"));
}

// The side chosen, with the music flag raised on the first tick.
class Em10Music : public Em10, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Em10Music, TheChainFollowsTheSceneStartAndTheOutcomesEndAndQueuesEm11sTrack) {
  world().SetButton(One, engine::ButtonSkip, true);
  Place(em10, em10);
  // The music flag is up on the first tick, which starts the chain at tick 1.
  TickWithMusicFlag();
  world().FireVolume(em10, 100);
  // The tick the scene raised triggermusicmorality, the second step's trigger.
  const int32_t sceneStart = PlayUntilHolds([&] { return Var(triggermusicmorality) == 1; });
  ASSERT_GT(PlayUntilHolds([&] { return Var(dialogflag) == ChoiceOpen; }), 0);
  Press({{One, GetParam()}});
  // The tick the outcome raised the fade-out flag, the third step's trigger.
  const int32_t fadeOut = PlayUntilHolds([&] { return Var(triggermusicmoralityfadeoout) == 1; });
  ASSERT_GT(fadeOut, 0);
  // Forty ticks past the fade-out cover the third step's 30-tick wait.
  TicksUntil(fadeOut + 40);

  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"BG_EM10_01\", 0, 15)"), 1);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"\", 15, 0)"), 1);
  // 31 is tick 1 plus the 30-tick wait of event 2 block 0.
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1281, \"MX_EM10_01\", 0)"), 31);
  // The second step needs both the scene start and the first step's track; a scene starting at
  // tick 25 still gives 31, and its track is queued at 61.
  const int32_t second = std::max(sceneStart, 31);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"MX_EM10_01\", 0, 5)"), second);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 15, 0)"), second);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1280, \"BG_EM10_01\", 0)"), second + 30);
  // The third step likewise waits for both the fade-out flag and the second step's track.
  const int32_t third = std::max(fadeOut, second + 30);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"BG_EM10_01\", 0, 5)"), third);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"\", 30, 0)"), third);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(11521, \"MX_EM11_01\", 0)"), third + 30);
  // After either side em11's track is queued on channel 1.
  EXPECT_EQ(world().Music(1).queued, "MX_EM11_01");
}

// Played once per side, the button being the parameter.
INSTANTIATE_TEST_SUITE_P(Sides, Em10Music, ::testing::Values(Good, Evil));

TEST_F(Em10, WithoutTheMusicFlagTheSceneStartsNoTrack) {
  ToThePrompt();
  Press({{One, Good}});
  ASSERT_GT(ToTheOutcomesEnd(), 0);
  Ticks(40);
  // The fade-out flag is raised as in the flagged run, yet no track is set or queued.
  EXPECT_EQ(Var(triggermusicmoralityfadeoout), 1);
  EXPECT_EQ(Count("QueueMusicTrack(11521, \"MX_EM11_01\", 0)"), 0);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_EM10_01\", 0, 5)"), 0);
}

// em10's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::UnitWaits em10Waits = {
    {// the entry camera; the arrival; em16 hidden and the usable object offered
     {0, 0, 29, 0, "setcameraunitentry ends in its tick"},
     {0, 1, 42, 0, "warplaggingplayertounitmarker ends in its tick"},
     {0, 1, 69, 0},
     {0, 2, 79, 0},
     {0, 2, 80, 0},
     // ELITE's line; the arrow; the camera zones
     {1, 2, 124, 0},
     {1, 3, 137, 0},
     {1, 3, 138, 0},
     {1, 4, 146, 0},
     {1, 5, 154, 0, "setcamera ends in its tick, its markers placed"},
     {1, 6, 159, 0, "setcamera ends in its tick, its markers placed"},
     {1, 7, 165, 0, "setcamera ends in its tick, its markers placed"},
     {1, 8, 171, 0, "setcamera ends in its tick, its markers placed"},
     {1, 9, 176, 0, "setcamera ends in its tick, its markers placed"},
     {1, 10, 181, 0, "setcamera ends in its tick, its markers placed"},
     // the guard scene's start; the players placed
     {1, 11, 215, 20},
     {1, 11, 243, 1},
     {1, 11, 244, 0, "sync_lagging_player ends in its tick"},
     {1, 11, 245, 1},
     {1, 11, 248, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {1, 11, 251, 20},
     {1, 11, 252, 1},
     {1, 11, 256, 0, "dialog_open ends in its tick"},
     {1, 11, 258, 0},
     {1, 12, 272, 0},
     {1, 12, 274, 0},
     {1, 13, 287, 0},
     {1, 13, 289, 0},
     // the talk; the guard comes in; the prompt
     {1, 14, 309, 0},
     {1, 14, 311, 0},
     {1, 14, 313, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {1, 14, 315, 60},
     {1, 14, 316, 0, "dialog_open ends in its tick"},
     {1, 14, 319, 60},
     {1, 14, 321, 0},
     {1, 14, 324, 0, "g_revealend ends in its tick, its markers placed"},
     {1, 14, 326, 0, "dialog_open ends in its tick"},
     {1, 14, 328, 0},
     {1, 14, 330, 0},
     {1, 14, 332, 0},
     {1, 14, 334, 0},
     {1, 15, 346, 0},
     {1, 16, 372, 10},
     // the good side
     {1, 19, 423, 0},
     {1, 19, 425, 0},
     {1, 19, 427, 0},
     {1, 19, 432, 0},
     {1, 19, 436, 0},
     {1, 19, 440, 0},
     {1, 19, 442, 0},
     {1, 19, 444, 0},
     {1, 19, 445, 0, "setcamera ends in its tick, its markers placed"},
     // the evil side
     {1, 20, 483, 0},
     {1, 20, 485, 0},
     {1, 20, 489, 20},
     {1, 20, 491, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {1, 20, 496, 65},
     {1, 20, 498, 52},
     {1, 20, 500, 21},
     {1, 20, 507, 1},
     {1, 20, 508, 1},
     {1, 20, 510, 1},
     {1, 20, 514, 0, "g_revealend ends in its tick, its markers placed"},
     {1, 20, 515, 0},
     {1, 20, 516, 0},
     {1, 20, 517, 15},
     {1, 20, 518, 0},
     {1, 20, 519, 0},
     {1, 20, 521, 0, "dialog_open ends in its tick"},
     {1, 20, 524, 0},
     {1, 20, 526, 0},
     {1, 20, 528, 0},
     {1, 20, 530, 0},
     {1, 20, 535, 0, "setcamera ends in its tick, its markers placed"},
     {1, 20, 537, 10},
     {1, 20, 548, 0},
     // the evil side's aftermath
     {1, 21, 570, 0},
     {1, 21, 571, 0},
     {1, 21, 573, 0},
     {1, 21, 574, 0},
     {1, 22, 590, 0},
     {1, 22, 591, 0},
     {1, 22, 593, 0},
     {1, 22, 594, 0},
     // the arrow; the power-up; the lift
     {1, 23, 609, 0},
     {1, 24, 621, 0, "activatepowerupcheck lasts one tick"},
     {1, 25, 653, 15},
     {1, 25, 656, 0},
     // the music chain
     {2, 0, 674, 30},
     {2, 1, 688, 30},
     {2, 2, 702, 30}},
    {},
};

// The scene's stages run once in the unit's life, whichever side is chosen: the arrival, the
// wave and the arrow, the scene's start, the placing (block 13, the host playing KETH), the
// guard walking in, the arrow marker and the lift; on the evil side also its aftermath (block
// 22).
area_test::UnitWaits Em10WaitsOnSide(int32_t side) {
  // A copy of the table, so each side adds its own run-once list without touching the shared one.
  area_test::UnitWaits waits = em10Waits;
  // Each pair is {event, block} that must run only once in the road.
  waits.runOnce = {{0, 1},  {0, 2},  {1, 2},  {1, 3},  {1, 4},
                   {1, 11}, {1, 13}, {1, 15}, {1, 23}, {1, 25}};
  // Block 22, the aftermath, runs only on the evil side.
  if (side == Evil) waits.runOnce.push_back({1, 22});
  return waits;
}

// The main road with the choice made one way or the other.
class Em10Road : public Em10, public ::testing::WithParamInterface<int32_t> {};

// The guard's room with the music flag up throughout and the level's objects (but the power-up),
// terrain and other units turning up late: the partner pulled in, wave 1001 cleared and the arrow
// turned, the camera zones walked through, the guard scene and player one's choice played out
// with player one holding advance, the power-up taken, and the lift to em11.
TEST_P(Em10Road, MainRoadWaitsWhereTheScriptDoes) {
  // A placement for 493 as well as the object set up in SetUp.
  world().AddPlacement(em10, 493);
  // The unit's music flag is set from the start, so the music chain runs throughout the road.
  engine_.Unit(em10).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_, {.objects = {493}, .units = {em10}});
  // ExpectRoad plays the lambda and checks the script's stops against the table for this side.
  ExpectRoad("em10", Em10WaitsOnSide(GetParam()), [&] {
    Place(em10, em96);
    Ticks(20);
    world().ClearWave(1001);
    // The blocking group must be hidden within 20 ticks of the wave being cleared.
    ASSERT_GT(PlayUntil("SetTerrainGroupHidden(group(15,20), 1)", 20), 0);
    // Both players stand in each zone for five ticks, then it is emptied before the next.
    for (int32_t volume : {102, 101, 97, 96}) {
      world().SetOccupants(em10, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
      world().FireVolume(em10, volume);
      Ticks(5);
      world().SetOccupants(em10, volume, 0);
    }
    world().SetButton(One, engine::ButtonSkip, true);
    world().FireVolume(em10, 100);
    ASSERT_GT(PlayUntilHolds([&] { return Var(dialogflag) == ChoiceOpen; }), 0);
    Ticks(5);
    // Five ticks at the prompt before player one presses the side being played.
    Press({{One, GetParam()}});
    ASSERT_GT(ToTheOutcomesEnd(), 0);
    // Advance is let go after the outcome so the later presses are not affected by it.
    world().SetButton(One, engine::ButtonSkip, false);
    Ticks(30);
    // Object 493 is put at player one's place, standing by the object that the powerup cases name.
    world().Object(493)->record.position = world().Player(1).record.position;
    Ticks(5);
    // Player one's second bit, which the lift needs.
    world().SetOccupants(em10, 98, 0x2);
    Press({{One, engine::ButtonLift}});
    // Showing em11 is the lift's last call, so the road ends five ticks after it.
    ASSERT_GT(PlayUntil("SetUnitHidden(unit(16), 0)", 40), 0);
    Ticks(5);
  });
}

INSTANTIATE_TEST_SUITE_P(Sides, Em10Road, ::testing::Values(Good, Evil),
                         [](const auto& info) { return info.param == Good ? "Good" : "Evil"; });

TEST(Em10Module, HandsOutItsVariableTableInOrder) {
  // Names are numbered from 564: vohandle, the sixth, is 569 and powerup1, the thirtieth, is 593,
  // the numbers the constants at the top use.
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em10", 564,
                                        {"initializeunit",
                                         "disablelastunit",
                                         "ani_money_register",
                                         "ani_money_low01_pickup",
                                         "enemiesgo",
                                         "vohandle",
                                         "em10arrow",
                                         "hidearrow",
                                         "guardmoralitymoment",
                                         "positionsetup",
                                         "sfx_gunshot",
                                         "sfx_splorch",
                                         "sfx_rico",
                                         "sfx_bodyfall",
                                         "triggermusicmorality",
                                         "dialogflag",
                                         "posset",
                                         "introguard",
                                         "introd",
                                         "em10dialogflag",
                                         "hostinput",
                                         "clientinput",
                                         "dialogflaggood",
                                         "dialogfinished",
                                         "dialogflagevil",
                                         "triggermusicmoralityfadeoout",
                                         "moralitycheck",
                                         "checkfinished",
                                         "arrow_on",
                                         "powerup1",
                                         "playerinlift",
                                         "mxguard1",
                                         "mxpass1",
                                         "mxguard2",
                                         "mxpass2",
                                         "mxguard3",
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
                                         "looktimer",
                                         "rottimer",
                                         "play",
                                         "killwatcher"});
}

// Only the unit's script name is given; the check is the shared UnitPlay one.
TEST_F(Em10, AnotherEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("em10"); }

}  // namespace
