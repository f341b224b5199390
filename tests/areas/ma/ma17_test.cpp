// ma17, DRAVELK's morality moment, loaded from ma_scripts.so and played in the stand-in engine:
// the arrival that brings player two onto player one and attaches the two props, the set-up scene
// and the letterboxed talk (cut short by player one's button 16), the choice on either player's
// button (the good side winning a tick on which both are pressed), each outcome to its
// cinematic, the chapter's end on the statistics screen, the music and the waits of the road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma17 = engine::unit::ma17;
constexpr int32_t ma99 = engine::unit::ma99;
constexpr int32_t P1 = engine::ButtonPlayerOne;
constexpr int32_t P2 = engine::ButtonPlayerTwo;

constexpr int32_t Dravelk = 3281, Guard = 3282, PlayerProp = 3283, GuardProp = 3284;
const std::string prompt = "ShowText(517170)";
const std::string statistics = "OpenScreen(\"chapterstats\")";
const std::string good = "PlayCinematic(\"Ma17_P\")";
const std::string evil = "PlayCinematic(\"Ma17_N\")";
const std::string cutVoice = "StopVoiceLine(0)";

// ma17 as ma99's wipe leaves the players: its markers and placements, the guard and the two
// points the actors turn to already there; player one in ma17, player two still in ma99.
class Ma17World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma17", ma17));
    sim::World& w = world();
    for (int32_t m = 3283; m <= 3305; ++m)
      w.AddPlacement(ma17, m, {static_cast<float>(m) * 100.0f, 0, 0, 1});
    w.AddPlacement(ma17, Dravelk, {1.0f, 2.0f, 3.0f, 1});
    for (int32_t object : {Guard, 3289, 3290, 3291}) w.AddObject(object);
    w.AddUnit(ma99);
    Place(ma17, ma99);
  }
  // Player one holds advance (button 19) through every tick unless a test says, so each line
  // of the talk and the hint go on once held.
  bool advancing = true;
  void BeforeTick() override { world().SetButton(P1, engine::ButtonSkip, advancing); }
  // The arrival, the set-up scene and the talk heard through: the choice open.
  void ChoiceOpens() {
    TickWithMusicFlag();
    ASSERT_TRUE(RunUntil([&] { return Var("ma17dialogflag") == 99; }));
  }
};
using Ma17 = WorldTest<Ma17World>;

// The arrival: the screen black, player two brought to player one's spot and unit, the first prop
// attached to player one at mount -7 and the second to the guard at mount -5, both shown, the
// dealer open; it runs once.
TEST_F(Ma17, ArrivalBringsPlayerTwoOverAndAttachesBothPropsOnce) {
  world().Player(1).record.position = {7.0f, 8.0f, 9.0f, 1};
  Tick();
  EXPECT_TRUE(Contains(Did(), "FadeScreenLayer(10, 100, 1)"));
  ASSERT_TRUE(RunUntilCalled("SetObjectUnit(player2, 77)"));
  EXPECT_EQ(FirstTickOf("SendMessage(player2, MsgWarpToPosition, position(7, 8, 9))"), 1 + 5)
      << "onto player one's spot";
  ASSERT_TRUE(RunUntil([&] { return Var("ma17cameraintro") == 1; }));
  EXPECT_EQ(FirstMissing(All(), {"FadeScreenLayer(10, 100, 1)", "BeginScriptedScene()",
                                 "SetObjectUnit(player2, 77)",
                                 "SpawnPlacement(placement(77,3283))",
                                 "SpawnPlacement(placement(77,3284))", "SetDealerAvailable(1)"}),
            "");
  EXPECT_EQ(Calls("AttachToMount"),
            (Texts{"AttachToMount(object(3283), " +
                       std::to_string(world().Player(1).record.objectNumber) + ", -7)",
                   "AttachToMount(object(3284), 3282, -5)"}));
  EXPECT_NE(world().Object(PlayerProp)->record.objectFlags & 0x800, 0u);
  EXPECT_NE(world().Object(GuardProp)->record.objectFlags & 0x800, 0u);
  Ticks(20);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 1);
  EXPECT_EQ(Var("shopvariable"), 0);
}

// The set-up scene and the talk: ma99's leftover removed, the players and DRAVELK on their
// marks, the first prop hidden, six lines over the reveals; 10.0 after the talk the prompt and
// the choice open. Buttons 17 and 18 do nothing before.
TEST_F(Ma17, TheTalkThenTenLaterThePromptOpensTheChoice) {
  Press(18);
  Press(17, P2);
  ASSERT_TRUE(RunUntil([&] { return Var("ma17dialogflag") == 2; }));
  const int32_t over = Now();
  EXPECT_EQ(FirstMissing(All(), {"SendMessage(player1, MsgHoldPlayer, 1)",
                                 "SpawnPlacement(placement(77,3281))",
                                 "SetObjectUnit(player1, 77)", "SetObjectUnit(object(3281), 77)",
                                 "SendMessage(player1, MsgHoldPlayer, 0)", "SetRevealMode(1)",
                                 "ShowText(517010)", "ShowText(517020)", "ShowText(517030)",
                                 "ShowText(517040)", "ShowText(517050)", "ShowText(517060)"}),
            "");
  EXPECT_EQ(world().Object(Dravelk)->record.position.x, 3288 * 100.0f) << "on his mark";
  EXPECT_EQ(world().Object(PlayerProp)->record.objectFlags & 0x800, 0u) << "hidden again";
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, engine::ModeScriptedSequence);
  Press(18);
  ASSERT_TRUE(RunUntilCalled(prompt));
  EXPECT_EQ(FirstTickOf(prompt), over + 10);
  EXPECT_EQ(Var("ma17dialogflag"), 99);
  EXPECT_TRUE(world().Choices().empty()) << "no choice before it is open";
}

// Button 16 from player one cuts the talk: the voice stopped, the prompt 10.0 later; the talk
// plays on and at its end sets the moment back, so the prompt comes a second time. Player two's
// button 16 does nothing.
TEST_F(Ma17, PlayerOnesButtonSixteenCutsTheTalkWhichStillPlaysOnAndPromptsAgain) {
  ASSERT_TRUE(RunUntilCalled("ShowText(517010)"));
  Press(engine::ButtonCutVoice, P2);
  EXPECT_EQ(Var("ma17dialogflag"), 1) << "player two cannot cut it";
  Press(engine::ButtonCutVoice);
  const int32_t cut = Now();
  EXPECT_EQ(Var("ma17dialogflag"), 2);
  EXPECT_EQ(Var("vohandle"), 0);
  ASSERT_TRUE(RunUntilCalled(prompt));
  EXPECT_EQ(FirstTickOf(prompt), cut + 10);
  ASSERT_TRUE(RunUntil([&] { return Count(prompt) == 2; }));
  EXPECT_EQ(Count("ShowText(517060)"), 1) << "the talk played to its end";
  EXPECT_EQ(Var("ma17dialogflag"), 99);
}

// The choice: either player's button, the first press wins; on a tick with both sides pressed
// the good side does. The other button later changes nothing. Each outcome plays to its
// cinematic and the chapter ends on the statistics screen.
struct Choice {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> presses;  // {player, button} on one tick
  int32_t recorded;
  int32_t host, client;
};
class Ma17Choice : public WorldCases<Ma17World, Choice> {};
TEST_P(Ma17Choice, TheFirstPickWinsAndTheChapterEndsOnTheStatistics) {
  const Choice& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
  Press(std::initializer_list<std::pair<int32_t, int32_t>>{});
  for (auto [player, button] : c.presses) world().SetButton(player, button, true);
  Tick();
  for (auto [player, button] : c.presses) world().SetButton(player, button, false);
  const bool isGood = c.recorded == engine::ChoiceGood;
  Press(isGood ? 17 : 18, P2);
  const std::vector<std::pair<int32_t, int32_t>> recorded = {{4, c.recorded}};
  EXPECT_EQ(world().Choices(), recorded);
  EXPECT_EQ(Var(isGood ? "choosegood" : "chooseevil"), 1);
  EXPECT_EQ(Var(isGood ? "chooseevil" : "choosegood"), 0);
  EXPECT_EQ(Var("hostinput"), c.host);
  EXPECT_EQ(Var("clientinput"), c.client);
  ASSERT_TRUE(RunUntilCalled(statistics));
  EXPECT_EQ(Count(isGood ? good : evil), 1);
  EXPECT_EQ(Count(isGood ? evil : good), 0);
  EXPECT_EQ(Count("AwardCash(0, 1, 65000)") + Count("AwardCash(1, 1, 65000)"), isGood ? 0 : 2);
  EXPECT_EQ(Count("ShowHint(8053, 1)"), isGood ? 0 : 1);
  EXPECT_EQ(world().Choices(), recorded) << "never made again";
  EXPECT_EQ(FirstMissing(All(), {"ReportGameEvent(4)", "ReportChapterEnd(2)",
                                 "ShowChapterBanner(9002, 1)", "ShowChapterBanner(9002, 0)",
                                 "FadeScreenLayer(10, 100, 30)", statistics, "SetRevealMode(0)",
                                 "EndScriptedScene()"}),
            "");
}
INSTANTIATE_TEST_SUITE_P(
    Ma17, Ma17Choice,
    testing::Values(Choice{"PlayerOneSpares", {{P1, 18}}, engine::ChoiceGood, 1, 1},
                    Choice{"PlayerTwoSpares", {{P2, 18}}, engine::ChoiceGood, 0, 1},
                    Choice{"PlayerOneLeavesHim", {{P1, 17}}, engine::ChoiceEvil, 1, 1},
                    Choice{"PlayerTwoLeavesHim", {{P2, 17}}, engine::ChoiceEvil, 0, 1},
                    Choice{"BothSidesAtOnceSpare", {{P1, 17}, {P2, 18}}, engine::ChoiceGood, 1,
                           1},
                    Choice{"BothSidesAtOnceTheOtherWaySpare", {{P1, 18}, {P2, 17}},
                           engine::ChoiceGood, 1, 1},
                    Choice{"BothLeaveHimAtOnce", {{P1, 17}, {P2, 17}}, engine::ChoiceEvil, 1,
                           1}),
    CaseName);

// The good side's scene: the shot's three sounds 3.0, 5.0 and 12.0 apart, the prop on player one
// removed; the outcome's end starts the chapter end, which repeats while the unit runs on.
TEST_F(Ma17, SparedTheShotsSoundsInTurnAndTheChapterEndRepeatsWhileTheUnitRuns) {
  ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
  Press(18, P2);
  ASSERT_TRUE(RunUntilCalled("PlaySound(2, 0)"));
  const int32_t impact = FirstTickOf("PlaySound(2, 0)");
  ASSERT_TRUE(RunUntilCalled("PlaySound(3, 0)"));
  EXPECT_EQ(FirstTickOf("PlaySound(1, 0)"), impact + 5) << "DRAVELK's pain";
  EXPECT_EQ(FirstTickOf("PlaySound(3, 0)"), impact + 5 + 12) << "his fall";
  ASSERT_TRUE(RunUntilCalled(statistics));
  EXPECT_EQ(Count("RemoveObject(object(3283), 1)"), 1);
  EXPECT_EQ(Var("ma17dialogflaggood"), 1);
  EXPECT_EQ(Var("shopvariable"), 1);
  Ticks(50);
  EXPECT_EQ(Count("ReportChapterEnd(2)"), 2) << "shopvariable stays 1: the end starts over";
}

// The music: ma7's theme on arrival with the music group lowered, ma1's cue queued 60.0 later;
// the outcome's end fades the theme, the chapter end plays the stinger; each once, and not
// before the first pass even when the flags come early.
TEST_F(Ma17, MusicThemeThenFadeAndStingerEachOnceAfterTheFirstPass) {
  Place(ma99, ma99);
  TickWithMusicFlag();
  Var("triggerendmmmusic") = 1;
  Var("triggereoumusicstinger") = 1;
  Ticks(58);
  EXPECT_EQ(MusicCalls(engine_), (Texts{"SetMusicChannel(0, \"MX_MA7_01\", 0, 45)",
                                        "SetMusicChannel(1, \"\", 45, 0)"}));
  Ticks(200);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(0, \"MX_MA7_01\", 0, 45)", "SetMusicChannel(1, \"\", 45, 0)",
                   "QueueMusicTrack(1281, \"MX_MA1_03\", 0)", "SetMusicChannel(0, \"\", 30, 0)",
                   "SetMusicChannel(1, \"MX_MA1_03\", 0, 5)", "SetMusicChannel(0, \"\", 30, 0)"}));
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1281, \"MX_MA1_03\", 0)"), 1 + 60);
  EXPECT_EQ(Count("RampSoundGroup(9, 65, 30)"), 1);
  EXPECT_EQ(Count("RampSoundGroup(9, 100, 10)"), 1);
  EXPECT_EQ(Count("CreateSound(2010, " + std::to_string(engine_.Unit(ma17).ownerHandle) + ")"), 1);
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// dialog_open sets the scene up and ends in the tick it is called.
const char* const dialogOpenEndsInItsTick = "dialog_open never waits";

const WaitTable ma17Waits = {
    {0, 0, 33, 0, monitorEndsInItsTick},
    {0, 2, 78, 5},    {0, 2, 79, 0},   {0, 2, 83, 0},   {0, 2, 84, 0},
    {0, 2, 87, 0},   {0, 2, 88, 0},    {1, 0, 132, 0},
    {1, 0, 137, 0, monitorEndsInItsTick},
    {1, 0, 141, 0},
    {1, 0, 142, 0},  {1, 0, 143, 0},   {1, 0, 144, 0},  {1, 0, 150, 1},  {1, 0, 154, 0},
    {1, 0, 156, 0},  {1, 0, 160, 20},  {1, 0, 167, 45},
    {1, 1, 182, 0, dialogOpenEndsInItsTick},
    {1, 1, 184, 0},
    {1, 1, 188, 0},  {1, 1, 190, 0},   {1, 1, 192, 0},  {1, 1, 194, 0},  {1, 1, 196, 0},
    {1, 1, 198, 0},
    {1, 1, 200, 0, dialogOpenEndsInItsTick},
    {1, 1, 201, 0},  {1, 1, 202, 60}, {1, 1, 205, 20},
    {1, 1, 206, 0},  {1, 1, 207, 10},  {1, 1, 209, 20}, {1, 3, 236, 10}, {1, 6, 288, 20},
    {1, 6, 294, 0},  {1, 6, 295, 0},   {1, 6, 296, 0},  {1, 6, 297, 0},  {1, 6, 298, 0},
    {1, 6, 302, 0},  {1, 6, 303, 0},   {1, 6, 304, 0},  {1, 6, 306, 16}, {1, 6, 309, 0},
    {1, 6, 312, 3},  {1, 6, 314, 5},   {1, 6, 316, 12}, {1, 6, 319, 30}, {1, 6, 322, 0},
    {1, 6, 323, 0},  {1, 6, 324, 0},   {1, 6, 325, 0},  {1, 6, 326, 20}, {1, 6, 329, 1},
    {1, 6, 333, 20}, {1, 6, 334, 0},   {1, 6, 336, 0},  {1, 6, 338, 0},  {1, 6, 340, 20},
    {1, 6, 344, 0},  {1, 6, 345, 0},   {1, 6, 346, 0},  {1, 6, 347, 0},  {1, 6, 354, 90},
    {1, 6, 357, 0},  {1, 6, 358, 0},   {1, 6, 359, 0},  {1, 6, 360, 0},  {1, 6, 362, 15},
    {1, 6, 365, 1},  {1, 6, 367, 0},   {1, 6, 368, 20}, {1, 6, 371, 10}, {1, 6, 374, 0},
    {1, 6, 375, 0},  {1, 6, 376, 0},   {1, 6, 377, 0},  {1, 6, 378, 55}, {1, 6, 381, 0},
    {1, 6, 382, 0},  {1, 6, 384, 30},  {1, 6, 386, 0},  {1, 6, 390, 90}, {1, 6, 393, 20},
    {1, 6, 397, 0},  {1, 7, 425, 0},
    {1, 7, 426, 0, dialogOpenEndsInItsTick},
    {1, 7, 429, 0},  {1, 7, 431, 0},
    {1, 7, 433, 0},  {1, 7, 435, 0},   {1, 7, 437, 0},  {1, 7, 439, 0},  {1, 9, 468, 45},
    {1, 9, 474, 0},  {1, 9, 478, 100}, {1, 9, 484, 30}, {2, 0, 508, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma17RoadWaits = {
    ma17Waits,
    {},
    {{0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 2}},
};

// The road with the level data late: the arrival, the talk, the good side and the chapter end.
TEST_F(Ma17, MainRoadPassesEveryWaitAtItsLine) {
  LateLevelData::Install(engine_);
  ExpectRoad("ma17", ma17RoadWaits, [&] {
    ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
    Press(18);
    ASSERT_TRUE(RunUntilCalled(statistics));
    Tick();
  });
}

TEST(Ma17Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma17", 3178,
      WithStandardVariables(
          {"dependenciesfired", "ma17cameraintro", "shopvariable", "dravelkmoralitymoment",
           "ma17dialogflag", "testvariable", "sfxgunshot01", "sfxgunshot02", "sfxgunshot03",
           "sfxgunshot04", "vohandle", "hostinput", "clientinput", "ma17dialogflaggood",
           "chooseevil", "choosegood", "sfxbulletimpact", "sfxdravelkpain", "sfxbodyfall01",
           "triggerendmmmusic", "ma17dialogflagevil", "triggereoumusicstinger", "randanim1",
           "statetracker1", "mxguard01", "mxpass1", "mxguard03", "mxguard02", "mxpass2",
           "sfxguard01"}));
}

TEST_F(Ma17, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma17");
}

// Player two first into ma17, player one still back in ma15: the arrival runs for player two,
// who waits at the warp until player one's unit is there, then joins him on his spot and in his
// unit.
TEST_F(Ma17, PlayerTwoAloneArrivesAndIsBroughtToPlayerOneWhereverHeStands) {
  constexpr int32_t ma15 = engine::unit::ma15;
  Place(ma15, ma17);
  world().Player(1).record.position = {4.0f, 5.0f, 6.0f, 1};
  TraceOn();
  Ticks(1 + 5 + 20);
  EXPECT_TRUE(Contains(Calls("FadeScreenLayer"), "FadeScreenLayer(10, 100, 1)"));
  EXPECT_TRUE(Contains(TraceNow(), "ma17_event00_block2_line 79"));
  EXPECT_EQ(Count("SetObjectUnit(player2, 74)"), 0);
  world().AddUnit(ma15);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"SendMessage(player2, MsgWarpToPosition, position(4, 5, 6))",
                                 "SetObjectUnit(player2, 74)",
                                 "SpawnPlacement(placement(77,3283))"}),
            "");
}

}  // namespace
