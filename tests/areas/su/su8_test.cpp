// su8, the instructor's moral choice, loaded from su_scripts.so and played in the stand-in
// engine: KX handed over from su7, the talk at volume 751, the prompt, either player's choice
// (both buttons, both on one tick, a player outside the unit), the two sides with their
// animations, cinematics and rewards, KX's death watch, the music and the way on to su9.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
// su8 is the unit number under test; it keys the unit's markers, its volume and the players' unit
// records set up below.
constexpr int32_t su8 = engine::unit::su8;
// The dialogflag values the tests wait for. TalkOver is reached after the last talk line and
// PromptShown once the choice prompt is up, so tests poll Var("dialogflag") instead of counting
// ticks.
constexpr int32_t TalkOver = 3, PromptShown = 99;
// The two choice buttons a player presses after the prompt; the recorded outcome uses the separate
// engine::ChoiceGood and engine::ChoiceEvil values.
constexpr int32_t Good = engine::ButtonGood, Evil = engine::ButtonEvil;

// Opens su8 from the script module and builds the world it expects; each test then drives ticks
// through UnitPlay's helpers and compares the logged engine calls.
class Su8 : public UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    // The assertion is wrapped so a fatal failure while loading aborts SetUp, rather than letting
    // the test body run without a unit.
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su8", su8));
    SetListening(false);  // every line waits for the advance button
    sim::World& w = world();
    // The su8 markers that the unit's cameras, move orders and spawns refer to are all placed
    // before the first tick.
    for (int32_t marker : {4038, 4040, 4043, 4044, 4045, 4046, 4047, 4048, 4049, 4050, 4052, 4055,
                           4056, 4057, 4058, 4059, 4060})
      w.AddPlacement(su8, marker);
    // su7's KX needs both a su7 placement and a live object 4000, because the first tick removes
    // 4000 before spawning su8's own KX at marker 4040.
    w.AddPlacement(engine::unit::su7, 4000);
    w.AddObject(4000);  // su7's KX, still standing where su7 left him
    w.AddVolume(su8, 751);
    // Both players start inside su8, so nobody is brought along unless a test changes one record,
    // as PlayersStillLaggingOutside does.
    w.Player(1).record.unitNumber = su8;
    w.Player(2).record.unitNumber = su8;
    // Holding skip on player index 0 advances each line on the next tick.
    // TalkLinesEachWaitForTheAdvanceButton releases it to show that lines wait otherwise.
    w.SetButton(0, engine::ButtonSkip, true);  // the players advance every line at once
  }
  // The players walk into volume 751 and hear the talk to its end and the prompt.
  void ToThePrompt() {
    // The first tick runs the entry camera and the KX hand-over, so the volume fires on a unit
    // already past its entry.
    Tick();
    world().FireVolume(su8, 751);
    // An ASSERT inside a void helper only returns from the helper, so a test that must stop here
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(RunUntil([&] { return Var("dialogflag") == PromptShown; }));
  }
  // A player presses choice buttons for one tick: {player index, button} pairs.
  void Press(const std::vector<std::pair<int32_t, int32_t>>& presses) {
    // All listed buttons are down on the same single tick, so the unit sees them together. The tie
    // cases in Su8Choice rely on this.
    for (auto [player, button] : presses) world().SetButton(player, button, true);
    Tick();
    // Releasing the buttons after one tick keeps a press from counting again on later ticks.
    for (auto [player, button] : presses) world().SetButton(player, button, false);
  }
};

// A player's entry camera as the unit sets it for that player's view.
Texts EntryCamera(int view) { return CameraCalls(su8, view, 4049, 4052, 4050, 25, 200, 1, 60); }

// On the first tick each player's view gets its entry camera. Then su7's KX, object 4000, is
// removed and su8's KX is spawned from marker 4040.
TEST_F(Su8, FirstTickGivesTheEntryCamerasAndSwapsSu7sKxForThisUnitsKx) {
  Tick();
  Texts expected = EntryCamera(1);
  // Player one's camera calls come before player two's, so the expected list is the two
  // concatenated in view order.
  for (const std::string& call : EntryCamera(2)) expected.push_back(call);
  expected.push_back("RemoveObject(object(4000), 1)");
  expected.push_back("SpawnPlacement(placement(98,4040))");
  EXPECT_EQ(Did(), expected);
  Ticks(3);
  // Count covers every tick so far, including the first, so 1 means the three extra ticks did not
  // spawn KX again.
  EXPECT_EQ(Count("SpawnPlacement(placement(98,4040))"), 1) << "KX is spawned once";
  EXPECT_EQ(Did(), Texts{}) << "nothing happens until volume 751";
}

TEST_F(Su8, Su7sKxNotYetThereIsWaitedForBeforeThisUnitsKxComes) {
  TraceOn();
  world().Object(4000)->live = false;  // placed in su7, not spawned yet
  Ticks(3);
  EXPECT_EQ(Count("SpawnPlacement(placement(98,4040))"), 0);
  EXPECT_TRUE(Contains(TraceNow(), "su8_event00_block1_line 44"));
  world().Object(4000)->live = true;
  TraceOff();
  Tick();
  EXPECT_EQ(Did(), (Texts{"RemoveObject(object(4000), 1)", "SpawnPlacement(placement(98,4040))"}));
}

TEST_F(Su8, Volume751StartsTheTalkBehindABlackFadeAndEndsInThePrompt) {
  Tick();
  // Mark notes the current log position, so DidSince checks only the calls made from the volume
  // on.
  const std::size_t mark = engine_.Mark();
  world().FireVolume(su8, 751);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Did(), Texts{"FadeScreenLayer(10, 100, 20)"});
  ASSERT_TRUE(RunUntil([&] { return Var("dialogflag") == TalkOver; }));
  // talkOver is the tick dialogflag reached TalkOver, the reference point for the prompt's delay
  // checked below.
  const int32_t talkOver = engine_.tick();
  const Texts road = {
      "PrepareLetterboxReveal(7)",
      "SetCameraPosition(placement(98,4055), 98, 0)",
      "SetCameraTarget(placement(98,4056), 98, 0)",
      "BeginScriptedScene()",
      "SendMessage(player1, MsgWarpToPosition, position(0, 0, 0))",
      "SetObjectUnit(player1, 98)",
      "SendMessage(player2, MsgWarpToPosition, position(0, 0, 0))",
      "SetObjectUnit(player2, 98)",
      "SendMessage(player1, MsgSetFacing, position(0, 0, 0))",
      "SendMessage(player2, MsgSetFacing, position(0, 0, 0))",
      "SendMessage(object(4040), MsgSetFacing, position(0, 0, 0))",
      "FadeScreenLayer(10, 0, 20)",
      "RampSoundGroup(9, 50, 30)",
      "OpenScreen(\"Rt\")",
      "ShowText(108010)",
      "StartVoiceLine(\"vo\\dialog\\su\\KX_L01_MORAL_001\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KX_L01_MORAL_002\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_001\", 1098)",
      "SendMessage(object(4040), MsgMoveOrder, {placement(98,4046), 0, 2, 5})",
      "SetCameraPosition(placement(98,4059), 98, 0)",
      "SetCameraTarget(placement(98,4060), 98, 0)",
      "StartVoiceLine(\"vo\\dialog\\su\\PELLOW_L01_MORAL_001\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KETH_L01_MORAL_001\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\PELLOW_L01_MORAL_002\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KETH_L01_MORAL_003\", 1098)",
      "SendMessage(object(4040), MsgMoveOrder, {placement(98,4047), 0, 2, 5})",
      "SetCameraPosition(placement(98,4057), 98, 0)",
      "SetCameraTarget(placement(98,4058), 98, 0)",
      "SendMessage(object(4040), MsgSetFacing, position(0, 0, 0))",
      "StartVoiceLine(\"vo\\dialog\\su\\KX_L01_MORAL_003\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KX_L01_MORAL_004\", 1098)",
      "ShowText(108100)",
      "StartVoiceLine(\"vo\\dialog\\su\\KETH_L01_MORAL_009\", 1098)",
  };
  // The road is checked as an ordered subsequence of the calls since the mark, so other calls may
  // fall between its entries.
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  // With both players already in su8, the lagging-player sync copies no camera.
  EXPECT_EQ(Count("CopyPlayerCamera(2, 1)"), 0) << "both players are in: nobody is brought along";
  EXPECT_EQ(FirstTickOf("SetObjectUnit(player1, 98)") - fired, 20) << "placed under the black fade";
  EXPECT_EQ(Var("kxmoralitymoment"), 1);

  ASSERT_TRUE(RunUntilCalled("ShowText(108240)"));
  // The 10 ticks are the {0, 4, 170, 10} entry of su8Waits.
  EXPECT_EQ(engine_.tick() - talkOver, 10) << "the prompt comes 10.0 after the talk";
  EXPECT_EQ(Var("dialogflag"), PromptShown);
  // Showing the prompt records nothing; a choice appears only after a press.
  EXPECT_TRUE(world().Choices().empty());
}

TEST_F(Su8, TalkLinesEachWaitForTheAdvanceButton) {
  world().SetButton(0, engine::ButtonSkip, false);
  Tick();
  world().FireVolume(su8, 751);
  ASSERT_TRUE(RunUntilCalled("PlayVoiceLine(1)"));
  Ticks(200);
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\su\\KX_L01_MORAL_002\", 1098)"), 0);
  world().SetButton(1, engine::ButtonSkip, true);  // player two advances
  Tick();
  EXPECT_EQ(Did(), (Texts{"StopVoiceLine(1)", "ShowText(108020)",
                          "StartVoiceLine(\"vo\\dialog\\su\\KX_L01_MORAL_002\", 1098)"}));
}

// With player two still recorded in su7, the unit copies player one's camera and state to player
// two after the black fade and before the letterbox reveal and the placing. Player two's record
// then ends up in su8.
TEST_F(Su8, PlayersStillLaggingOutsideAreBroughtAlongBeforeThePlacing) {
  world().Player(2).record.unitNumber = engine::unit::su7;
  Tick();
  const std::size_t mark = engine_.Mark();
  world().FireVolume(su8, 751);
  ASSERT_TRUE(RunUntilCalled("SetObjectUnit(player2, 98)"));
  EXPECT_EQ(FirstMissing(DidSince(mark), {"FadeScreenLayer(10, 100, 20)", "CopyPlayerCamera(2, 1)",
                                          "CopyPlayerState(1, 2)", "PrepareLetterboxReveal(7)",
                                          "SetObjectUnit(player2, 98)"}),
            "");
  EXPECT_EQ(world().Player(2).record.unitNumber, su8);
}

// Who presses which choice button on the tick after the prompt, where they stand, and what
// the game records for chapter 1.
struct ChoiceCase {
  // CaseName turns this into the instantiated test's name.
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> presses;  // {player index, button}
  // Player two's unit is set only after the prompt; any value other than su8 makes that player's
  // presses count for nothing.
  int16_t playerTwoUnit;
  // The expected second member of the single pair in world().Choices(), whose first member is 0; 0
  // here means Choices() stays empty.
  int32_t recorded;  // 0: nothing
};

class Su8Choice : public Su8, public ::testing::WithParamInterface<ChoiceCase> {};

// Each case presses on the first tick after the prompt, then checks that at most one choice is
// recorded and that only the matching side's cinematic, prop and first line appear.
TEST_P(Su8Choice, TheFirstValidPressDecidesAndOnlyOneSideRuns) {
  const ChoiceCase& c = GetParam();
  ToThePrompt();
  // The change comes after ToThePrompt, so the talk itself always runs with both players in su8.
  world().Player(2).record.unitNumber = c.playerTwoUnit;
  Press(c.presses);
  // The result is not asserted because the ignored-press case never records a choice. The 100
  // ticks that follow let either side reach its cinematic.
  RunUntil([&] { return !world().Choices().empty(); });
  Ticks(100);
  using Choices = std::vector<std::pair<int32_t, int32_t>>;
  // Example: recorded ChoiceGood gives {{0, ChoiceGood}}, and recorded 0 gives an empty list, also
  // matching mmdone 0.
  const Choices expected = c.recorded ? Choices{{0, c.recorded}} : Choices{};
  EXPECT_EQ(world().Choices(), expected);
  EXPECT_EQ(Var("mmdone"), c.recorded ? 1 : 0);
  const bool good = c.recorded == engine::ChoiceGood, evil = c.recorded == engine::ChoiceEvil;
  EXPECT_EQ(Count("PlayCinematic(\"Su8_P\")"), good ? 1 : 0);
  EXPECT_EQ(Count("PlayCinematic(\"Su8_N\")"), evil ? 1 : 0);
  EXPECT_EQ(Count("SpawnPlacement(placement(98,4048))"), evil ? 1 : 0) << "the evil side's prop";
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_003\", 1098)"), good ? 1 : 0);
}

// The table pins how a single tick is decided. A good press beats an evil one whoever makes it,
// and one player pressing both buttons gives good. A press by a player outside su8 is dropped, so
// in the last case player one's evil wins over player two's good.
INSTANTIATE_TEST_SUITE_P(
    Presses, Su8Choice,
    ::testing::Values(
        ChoiceCase{"PlayerOneGood", {{0, Good}}, su8, engine::ChoiceGood},
        ChoiceCase{"PlayerTwoGood", {{1, Good}}, su8, engine::ChoiceGood},
        ChoiceCase{"PlayerOneEvil", {{0, Evil}}, su8, engine::ChoiceEvil},
        ChoiceCase{"PlayerTwoEvil", {{1, Evil}}, su8, engine::ChoiceEvil},
        ChoiceCase{"OneGoodTwoEvilOnOneTick", {{0, Good}, {1, Evil}}, su8, engine::ChoiceGood},
        ChoiceCase{"OneEvilTwoGoodOnOneTick", {{0, Evil}, {1, Good}}, su8, engine::ChoiceGood},
        ChoiceCase{"BothButtonsOfOnePlayer", {{0, Evil}, {0, Good}}, su8, engine::ChoiceGood},
        ChoiceCase{"BothPlayersGoodOnOneTick", {{0, Good}, {1, Good}}, su8, engine::ChoiceGood},
        ChoiceCase{"BothPlayersEvilOnOneTick", {{1, Evil}, {0, Evil}}, su8, engine::ChoiceEvil},
        ChoiceCase{"PlayerTwoOutsideIsIgnored", {{1, Evil}}, engine::unit::su9, 0},
        ChoiceCase{"PlayerOneCountsWhileTwoIsOutside",
                   {{1, Good}, {0, Evil}},
                   engine::unit::su9,
                   engine::ChoiceEvil}),
    CaseName);

// Presses made in the 10-tick pause between TalkOver and the prompt are not stored. hostinput and
// clientinput stay 0 even 300 ticks after the prompt, while a later press by player index 1 sets
// clientinput and mmdone on its own tick.
TEST_F(Su8, ChoiceButtonsPressedBeforeThePromptAreNotTaken) {
  Tick();
  world().FireVolume(su8, 751);
  ASSERT_TRUE(RunUntil([&] { return Var("dialogflag") == TalkOver; }));
  Press({{0, Good}, {1, Evil}});  // during the pause before the prompt
  ASSERT_TRUE(RunUntil([&] { return Var("dialogflag") == PromptShown; }));
  Ticks(300);
  EXPECT_TRUE(world().Choices().empty());
  EXPECT_EQ(Var("mmdone"), 0);
  EXPECT_EQ(Var("hostinput"), 0);
  EXPECT_EQ(Var("clientinput"), 0);
  Press({{1, Evil}});  // a press after the prompt still counts
  EXPECT_EQ(Var("mmdone"), 1);
  EXPECT_EQ(Var("clientinput"), 1);
  EXPECT_EQ(Var("hostinput"), 0);
}

// Defined below with the other wait tables; declared here so the good-side test can check its
// waits against it.
extern const WaitTable su8Waits;

// The good side, its waits checked against the unit's table as it plays.
TEST_F(Su8, GoodSideLetsKxWalkOffAndHandsOverToSu9) {
  ToThePrompt();
  const std::size_t mark = engine_.Mark();
  // The music flag is up only for the press tick, because the lambda clears it right after Press.
  // The music chain therefore starts once.
  engine_.Unit(su8).stateFlags = engine::UnitFlagMusic;  // music set up with the players' arrival
  ExpectWaitsOnRoad(engine_, "su8", su8Waits, [&] {
    Press({{0, Good}});
    engine_.Unit(su8).stateFlags = 0;
    ASSERT_TRUE(RunUntilCalled("GoToUnit(\"Su9\")"));
    // One tick past GoToUnit lets the hand-over finish; player one's record is in su9 afterwards,
    // as checked below.
    Tick();
  });
  const Texts road = {
      "StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_003\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\PELLOW_L01_MORAL_005\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_004\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\PELLOW_L01_MORAL_006\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_005\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KETH_L01_MORAL_004\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KX_L01_MORAL_007\", 1098)",
      "SendMessage(object(4040), MsgMoveOrder, {placement(98,4038), 0, 2, 5})",
      "PlayCinematic(\"Su8_P\")",
      "OpenScreen(\"Rt\")",
      "StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_007\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KETH_L01_MORAL_008\", 1098)",
      "RemoveObject(object(4040), 1)",
      "SetCameraPosition(placement(98,4049), 98, 0)",
      "SetCameraTarget(placement(98,4050), 98, 0)",
      "SetCameraThirdMarker(placement(98,4050), 98, 0)",
      "SetCameraBlend(200)",
      "ShowText(0)",
      "FadeScreenLayer(11, 0, 30)",
      "RampSoundGroup(9, 100, 30)",
      "RecordChoice(0, 1)",
      "SetMusicChannel(0, \"BG_SU7_01\", 0, 30)",
      "EndScriptedScene()",
      "BeginScriptedScene()",
      "FadeScreenLayer(10, 100, 15)",
      "GoToUnit(\"Su9\")",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  EXPECT_EQ(
      FirstTickOf("PlayCinematic(\"Su8_P\")") -
          FirstTickOf("SendMessage(object(4040), MsgMoveOrder, {placement(98,4038), 0, 2, 5})"),
      70)
      << "KX walks 60.0, then the cinematic after the 10 of dialog_end";
  // The 60 and 15 are the {0, 7, 256, 60} and {0, 13, 449, 15} entries of su8Waits.
  EXPECT_EQ(FirstTickOf("GoToUnit(\"Su9\")") - FirstTickOf("RecordChoice(0, 1)"), 75)
      << "60.0 after the choice is recorded, then the 15.0 fade";
  EXPECT_EQ(world().Player(1).record.unitNumber, engine::unit::su9);
  EXPECT_EQ(Count("AwardCash(0, 1, 35000)"), 0) << "only the evil side pays";
  EXPECT_EQ(Count("GoToUnit(\"Su9\")"), 1);
}

// su8's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su8Waits = {
    // entry camera; KX handed over from su7
    {0, 0, 29, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 44, 0},
    // the talk
    {0, 2, 90, 20},
    {0, 2, 92, 0, "sync_lagging_player ends in its tick"},
    {0, 2, 95, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {0, 2, 99, 0}, {0, 2, 100, 0}, {0, 2, 105, 0},
    {0, 2, 109, 20},
    {0, 2, 113, 0, "dialog_open ends in its tick"},
    {0, 2, 116, 0}, {0, 2, 118, 0}, {0, 2, 120, 0},
    {0, 2, 122, 0},
    {0, 2, 123, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {0, 2, 124, 60}, {0, 2, 126, 0}, {0, 2, 128, 0},
    {0, 2, 130, 0}, {0, 2, 132, 0}, {0, 2, 134, 0},
    {0, 2, 135, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {0, 2, 136, 60},
    {0, 2, 137, 0}, {0, 2, 139, 0}, {0, 2, 141, 0}, {0, 2, 143, 0},
    // the prompt
    {0, 4, 170, 10},
    // the good side
    {0, 7, 224, 0}, {0, 7, 226, 0}, {0, 7, 228, 0}, {0, 7, 230, 0}, {0, 7, 232, 0},
    {0, 7, 234, 0}, {0, 7, 236, 0}, {0, 7, 238, 0}, {0, 7, 239, 60}, {0, 7, 240, 0},
    {0, 7, 241, 0, "dialog_open ends in its tick"},
    {0, 7, 242, 0}, {0, 7, 244, 0}, {0, 7, 245, 0}, {0, 7, 246, 0},
    {0, 7, 247, 0, "g_revealend ends in its tick, its markers placed"},
    {0, 7, 256, 60},
    // the evil side: its start, the animations for either host, its end
    {0, 8, 286, 20}, {0, 8, 291, 1}, {0, 9, 312, 0}, {0, 9, 313, 0}, {0, 9, 315, 0},
    {0, 9, 316, 0}, {0, 9, 317, 0}, {0, 10, 334, 0}, {0, 10, 335, 0}, {0, 10, 337, 0},
    {0, 10, 338, 0}, {0, 10, 339, 0}, {0, 11, 349, 60}, {0, 11, 350, 0}, {0, 11, 352, 30},
    {0, 11, 354, 0}, {0, 11, 355, 30}, {0, 11, 356, 0}, {0, 11, 357, 0}, {0, 11, 358, 0},
    {0, 11, 365, 1},
    {0, 11, 366, 0, "dialog_open ends in its tick"},
    {0, 11, 367, 0}, {0, 11, 369, 0}, {0, 11, 371, 0},
    {0, 11, 373, 0},
    {0, 11, 376, 0, "g_revealend ends in its tick, its markers placed"},
    {0, 11, 389, 0}, {0, 11, 392, 60},
    // to su9
    {0, 13, 449, 15},
    // the music chain
    {1, 0, 483, 45}, {1, 1, 497, 55}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su8Road = {
    su8Waits,
    {},
    {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 9}, {0, 11}, {0, 13}, {1, 0}, {1, 1}},
};

// Both players walk in with the music, hear the talk to the prompt, player one takes the evil
// side: the animations, the cinematic, the last lines and the reward, and the fade to su9; the
// music held on past its last step.
TEST_F(Su8, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // Unlike the good-side test, the flag is never cleared here. The guards in the music chain must
  // therefore keep each step from repeating, which the exact MusicCalls list shows.
  engine_.Unit(su8).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("su8", su8Road, [&] {
    ASSERT_NO_FATAL_FAILURE(ToThePrompt());
    Press({{0, Evil}});
    ASSERT_TRUE(RunUntilCalled("GoToUnit(\"Su9\")"));
    Tick();
  });
  // 200 more ticks after the hand-over must add no music call.
  Ticks(200);
  // On arrival, channel 1 starts and channel 0 fades over 45, and BG_SU7_01 is queued 45 ticks
  // later. After the choice, channel 0 restarts, channel 1 fades over 55, and the next track is
  // queued 55 ticks on. These follow the {1, 0, 483, 45} and {1, 1, 497, 55} entries.
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(1, \"MX_SU1_02\", 0, 45)", "SetMusicChannel(0, \"\", 45, 0)",
                   "QueueMusicTrack(7680, \"BG_SU7_01\", 0)", "SetMusicChannel(0, \"BG_SU7_01\", 0, 30)",
                   "SetMusicChannel(1, \"\", 55, 0)", "QueueMusicTrack(1281, \"MX_SU5_01\", 0)"}));
}

// The animation set of the evil side follows the character player one plays.
struct EvilCase {
  const char* name;
  // The world's host character. The cases give 1 for the Keth names and 0 for the Dorva names, and
  // each value selects a different animation block.
  int32_t hostCharacter;
  // Single and coop cases expect the same calls, so coop does not change the animation set.
  bool coop;
  const char* kxLine;  // where the animation block waits while the prop is missing
  // The numbers carried in player one's and player two's face-towards messages; they swap between
  // the two hosts, 1 and 2 against 2 and 1.
  int32_t playerOneAnimation, playerTwoAnimation;
};

class Su8Evil : public Su8, public ::testing::WithParamInterface<EvilCase> {};

TEST_P(Su8Evil, EvilSidePlaysTheHostsAnimationsThenPaysAndHandsOverToSu9) {
  const EvilCase& c = GetParam();
  world().hostCharacter = c.hostCharacter;
  world().coop = c.coop;
  ToThePrompt();
  const std::size_t mark = engine_.Mark();
  // The evil press comes from player index 1, showing that player two can start the evil side too.
  Press({{1, Evil}});
  ASSERT_TRUE(RunUntilCalled("GoToUnit(\"Su9\")"));
  // Spliced into the expected face-towards messages, so the road depends on the case's host.
  const std::string one = std::to_string(c.playerOneAnimation);
  const std::string two = std::to_string(c.playerTwoAnimation);
  const Texts road = {
      "FadeScreenLayer(10, 100, 20)",
      "ShowText(0)",
      "SendMessage(player1, MsgHoldPlayer, 1)",
      "SendMessage(player2, MsgHoldPlayer, 1)",
      "SpawnPlacement(placement(98,4048))",
      "SendMessage(object(4040), MsgMoveToTarget, {object(4048), mount -1, offset (0, 0, 0)})",
      "SendMessage(player1, MsgMoveToTarget, {object(4048), mount -2, offset (0, 0, 0)})",
      "SendMessage(player2, MsgMoveToTarget, {object(4048), mount -2, offset (0, 0, 0)})",
      "SendMessage(player1, MsgFaceTowards, facing(player1, object(4048), {" + one +
          ", 0, 5, 1, 1}))",
      "CommitFacing(player1, 0)",
      "SendMessage(player2, MsgFaceTowards, facing(player2, object(4048), {" + two +
          ", 0, 5, 1, 1}))",
      "SendMessage(object(4040), MsgFaceTowards, facing(object(4040), object(4048), "
      "{0, 0, 5, 1, 1}))",
      "FadeScreenLayer(10, 0, 20)",
      "RemoveObject(object(4048), 1)",
      "RampSoundGroup(9, 100, 45)",
      "RemoveObject(object(4040), 1)",
      "PlayCinematic(\"Su8_N\")",
      "SendMessage(player1, MsgWarpToPosition, position(0, 0, 0))",
      "SendMessage(player2, MsgWarpToPosition, position(0, 0, 0))",
      "SendMessage(player1, MsgHoldPlayer, 0)",
      "SendMessage(player2, MsgHoldPlayer, 0)",
      "StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_008\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KETH_L01_MORAL_005\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\DORVA_L01_MORAL_006\", 1098)",
      "StartVoiceLine(\"vo\\dialog\\su\\KETH_L01_MORAL_007\", 1098)",
      "SetCameraBlend(200)",
      "RecordChoice(0, 2)",
      "ShowHint(8012, 1)",
      "AwardCash(0, 1, 35000)",
      "AwardCash(1, 1, 35000)",
      "EndScriptedScene()",
      "FadeScreenLayer(10, 100, 15)",
      "GoToUnit(\"Su9\")",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  EXPECT_EQ(Count("SendMessage(player1, MsgFaceTowards, facing(player1, object(4048), {" + one +
                  ", 0, 5, 1, 1}))"),
            1)
      << "one animation set only";
  // Each player's cash reaches 35000 from the two AwardCash calls, one for index 0 and one for
  // index 1.
  EXPECT_FLOAT_EQ(world().Player(1).cash, 35000.0f);
  EXPECT_FLOAT_EQ(world().Player(2).cash, 35000.0f);
  EXPECT_EQ(Count("PlayCinematic(\"Su8_P\")"), 0);
}

// With the prop marked not live right after its spawn call, the host's animation block stays at
// its first line. animationplayed is already 1 and animfinished still 0. Once the prop is live the
// block finishes, and KX's move to the prop is sent exactly once.
TEST_P(Su8Evil, PropSpawnedLateKeepsTheAnimationBlockWaitingAtItsFirstLine) {
  const EvilCase& c = GetParam();
  world().hostCharacter = c.hostCharacter;
  world().coop = c.coop;
  ToThePrompt();
  TraceOn();
  Press({{0, Evil}});
  ASSERT_TRUE(RunUntilCalled("SpawnPlacement(placement(98,4048))"));
  // Cleared only after the spawn call is logged, so the spawn itself is not what is held up.
  world().Object(4048)->live = false;  // the prop's spawn has not come through
  Ticks(50);
  EXPECT_TRUE(Contains(TraceNow(), c.kxLine));
  EXPECT_EQ(Var("animationplayed"), 1);
  EXPECT_EQ(Var("animfinished"), 0);
  world().Object(4048)->live = true;
  ASSERT_TRUE(RunUntil([&] { return Var("animfinished") == 1; }));
  EXPECT_EQ(Count("SendMessage(object(4040), MsgMoveToTarget, {object(4048), mount -1, offset "
                  "(0, 0, 0)})"),
            1);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, Su8Evil,
    ::testing::Values(EvilCase{"KethSingle", 1, false, "su8_event00_block9_line 312", 1, 2},
                      EvilCase{"KethCoop", 1, true, "su8_event00_block9_line 312", 1, 2},
                      EvilCase{"DorvaSingle", 0, false, "su8_event00_block10_line 334", 2, 1},
                      EvilCase{"DorvaCoop", 0, true, "su8_event00_block10_line 334", 2, 1}),
    CaseName);

// KX killed in play fails the mission, once; KX removed by the script does not.
struct KxFateCase {
  const char* name;
  // true sets the dead bit while the object stays present; false marks the object gone.
  bool killedInPlace;  // dead but still there; else gone
  // The expected count of mission-failed messages, which is also the expected value of kxisdead.
  int failures;
};

class Su8KxFate : public Su8, public ::testing::WithParamInterface<KxFateCase> {};

TEST_P(Su8KxFate, OnlyADeadKxStillThereFailsTheMission) {
  // Two ticks are enough for KX to be spawned from 4040, so the object exists to be killed.
  Ticks(2);
  sim::ObjectState* kx = world().Object(4040);
  ASSERT_NE(kx, nullptr);
  if (GetParam().killedInPlace) {
    kx->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  } else {
    kx->gone = true;
  }
  // Five ticks after the death, a count of exactly 1 shows the death watch fires once rather than
  // on every tick.
  Ticks(5);
  EXPECT_EQ(Count("SendMessage(player1, MsgMissionFailed, 0)"), GetParam().failures);
  EXPECT_EQ(Var("kxisdead"), GetParam().failures);
}

INSTANTIATE_TEST_SUITE_P(Fates, Su8KxFate,
                         ::testing::Values(KxFateCase{"DeadInPlace", true, 1},
                                           KxFateCase{"Gone", false, 0}),
                         CaseName);

// The voice-cut button only acts at the stage the unit never sets by itself.
struct VoiceCutCase {
  const char* name;
  // The dialogflag value forced in before the button is pressed.
  int32_t dialogflag;
  bool cuts;
};

class Su8VoiceCut : public Su8, public ::testing::WithParamInterface<VoiceCutCase> {};

// dialogflag is written directly and vohandle set to 7, so a cut shows up as StopVoiceLine(7).
// Only stage 1 stops the line; it then clears vohandle and sets dialogflag to TalkOver.
TEST_P(Su8VoiceCut, ButtonSixteenCutsTheLineOnlyAtStageOne) {
  Tick();
  // Var returns an assignable reference into the unit's variables.
  Var("dialogflag") = GetParam().dialogflag;
  Var("vohandle") = 7;
  world().SetButton(0, engine::ButtonCutVoice, true);
  Tick();
  EXPECT_EQ(Count("StopVoiceLine(7)"), GetParam().cuts ? 1 : 0);
  if (GetParam().cuts) {
    EXPECT_EQ(Var("vohandle"), 0);
    EXPECT_EQ(Var("dialogflag"), TalkOver);
  } else {
    EXPECT_EQ(Var("vohandle"), 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, Su8VoiceCut,
                         ::testing::Values(VoiceCutCase{"Idle", 0, false},
                                           VoiceCutCase{"TalkOver", TalkOver, false},
                                           VoiceCutCase{"PromptShown", PromptShown, false},
                                           VoiceCutCase{"StageOne", 1, true}),
                         CaseName);

TEST_F(Su8, MusicFollowsSu7sQueuedTrackAndQueuesSu9sAfterTheChoice) {
  TickWithMusicFlag();
  const Texts arrival = Did();
  const Texts music = {"SetMusicChannel(1, \"MX_SU1_02\", 0, 45)",
                       "SetMusicChannel(0, \"\", 45, 0)"};
  EXPECT_EQ(FirstMissing(arrival, music), "");
  // 45 ticks after arrival the first step queues BG_SU7_01, the 45-tick wait of the chain's first
  // block.
  Ticks(45);
  EXPECT_EQ(Did(), Texts{"QueueMusicTrack(7680, \"BG_SU7_01\", 0)"});
  EXPECT_EQ(world().Music(0).queued, "BG_SU7_01");

  world().FireVolume(su8, 751);
  ASSERT_TRUE(RunUntil([&] { return Var("dialogflag") == PromptShown; }));
  // Channel 0 is not restarted before a choice is made.
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_SU7_01\", 0, 30)"), 0) << "not before the choice";
  Press({{0, Evil}});
  ASSERT_TRUE(RunUntilCalled("SetMusicChannel(0, \"BG_SU7_01\", 0, 30)"));
  EXPECT_EQ(FirstMissing(Did(), {"RecordChoice(0, 2)", "SetMusicChannel(0, \"BG_SU7_01\", 0, 30)",
                                 "SetMusicChannel(1, \"\", 55, 0)"}),
            "");
  // ended is the tick channel 0 restarted; the next track is queued 55 ticks later, the wait in
  // the chain's second block.
  const int32_t ended = engine_.tick();
  ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1281, \"MX_SU5_01\", 0)"));
  EXPECT_EQ(engine_.tick() - ended, 55);
  // mxpass2 set shows the second music step has run.
  EXPECT_EQ(Var("mxpass2"), 1);
}

// The stand-in engine lets whatever the unit watches die, KX too; the game keeps him alive, and
// so does this play, which brings him back whenever the patient world has killed him (KX
// removed by the unit stays removed).
TEST(Su8PatientPlay, WithKxKeptAliveTheUnitWalksThroughTheChoiceToSu9) {
  std::string error;
  auto module = platform::ScriptModule::Open(SU_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const int32_t index = module->FindUnit("su8");
  // An engine built directly instead of through the fixture, so nothing is placed by hand and the
  // module is driven through RunUnit.
  sim::Engine engine(sim::Patience{20});
  sim::World& world = engine.world();
  // Only player one is in su8, so player two reaches it through the lagging-player sync, seen as
  // SetObjectUnit(player2, 98) in the expected list.
  world.Player(1).record.unitNumber = su8;  // player two still comes from su7
  engine.Unit(su8).stateFlags = engine::UnitFlagMusic;
  // The loop stops as soon as a hand-over sets currentUnit, or after 20000 ticks at most, and the
  // assertion below then fails.
  for (int t = 0; t < 20000 && world.currentUnit == 0; ++t) {
    engine.Tick([&] {
      sim::ObjectState* kx = world.Object(4040);
      // Before each run of the unit, a KX carrying the dead bit is made live, present and flagless
      // again. A KX the unit removed has no dead bit and stays removed.
      if (kx != nullptr && (kx->attributes[engine::AttrStateFlags] & engine::ObjectDeadBit)) {
        kx->gone = false;
        kx->live = true;
        kx->attributes[engine::AttrStateFlags] = 0;
      }
      module->RunUnit(index, &engine.context(), &engine.Unit(su8), &engine.services());
    });
    // The music flag is up for the first tick only.
    engine.Unit(su8).stateFlags = 0;
  }
  ASSERT_EQ(world.currentUnit, engine::unit::su9);
  const Texts all = sim::Texts(sim::WithoutLookups(engine.log()));
  // The good side ran here: its ShowText(108110), its cinematic and RecordChoice(0, 1) all come
  // after the prompt and the player's press.
  EXPECT_EQ(
      FirstMissing(all, {"RemoveObject(object(4000), 1)", "SpawnPlacement(placement(98,4040))",
                         "volume(98,751) fired", "SetObjectUnit(player2, 98)", "ShowText(108010)",
                         "ShowText(108100)", "ShowText(108240)", "player1 pressed button 18",
                         "ShowText(108110)", "PlayCinematic(\"Su8_P\")", "RecordChoice(0, 1)",
                         "GoToUnit(\"Su9\")"}),
      "");
  EXPECT_EQ(world.Choices().size(), 1u);
  // The revival keeps the death watch from failing the mission.
  EXPECT_FALSE(Contains(all, "SendMessage(player1, MsgMissionFailed, 0)"));
}

// The names must appear in the module's variable table in exactly this order, together with the
// standard set, numbered on from 3941 with no gap.
TEST(Su8Module, VariableTableNamesEveryVariableInOrderWithoutAGap) {
  ExpectConsecutiveVariables(
      SU_SCRIPTS, "su8", 3941,
      WithStandardVariables(
          {"su8cameraintro", "kxmoralitymoment", "dialogflag",       "vohandle",
           "su8dialogflag",  "hostinput",        "clientinput",      "dialogflaggood",
           "mmdone",         "triggermusicend",  "triggerlevelmove", "dialogflagevil",
           "animstart",      "animationplayed",  "animfinished",     "otherdialog",
           "kxisdead",       "fadetosu9",        "mxguard01",        "mxpass1",
           "mxguard02",      "mxpass2"}));
}

}  // namespace
