// zo16, the zoo with the tiger, loaded from zo_scripts.so and played in the stand-in engine: the
// arrival and the money, the first fight, the moral moment and the choice made by either player's
// button (player one's when both press on one tick), the second fight in stages with its
// closing line, the vent exit, the music and the waits of the main road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo16 = engine::unit::zo16;
constexpr int32_t P1 = engine::ButtonPlayerOne;
constexpr int32_t P2 = engine::ButtonPlayerTwo;
constexpr int32_t PowerUp = 1636;  // polled every tick

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }

// zo16 as the players walk in from zo15: both in the unit, its markers, the tiger, the marks
// before it, the power-up, the prompt, the money, the doors, its terrain groups and volumes.
class Zo16World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo16", zo16));
    sim::World& w = world();
    for (int32_t marker : {1608, 1636, 1638, 1639, 1646, 1647, 1650, 1651, 1653, 1654, 1655, 1656,
                           1657, 1660, 1661, 1662, 1663, 1664, 1665})
      w.AddPlacement(zo16, marker);
    for (int32_t object : {1636, 1637, 1638, 1640, 1642, 1643, 1644, 1645}) w.AddObject(object);
    for (int32_t group : {2, 31, 34, 81}) w.AddTerrainGroup(zo16, group);
    for (int32_t volume : {278, 281, 282, 285, 286}) w.AddVolume(zo16, volume);
    Place(zo16, zo16);
  }
  void Fire(int32_t volume) { world().FireVolume(zo16, volume); }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // The second fight from its first waves to its last stage: each stage's waves cleared as the
  // next stage comes, until waves 1607, 1606 and 1610 are fighting.
  void FightToTheLastStage() {
    ASSERT_TRUE(RunUntilCalled(Wave(1602)));
    Clear({1608});
    ASSERT_TRUE(RunUntilCalled(Wave(1603)));
    Clear({1603});
    ASSERT_TRUE(RunUntilCalled(Wave(1605)));
    Clear({1604, 1605});
    ASSERT_TRUE(RunUntilCalled(Wave(1610)));
  }
  // Player one walks into volume 282: the moment begins and runs to its first line.
  void MomentBegins() {
    world().SetOccupants(zo16, 282, engine::OccupantPlayerOne);
    Fire(282);
    ASSERT_TRUE(RunUntil([&] { return Var("zo16dialogflag") == 1; }));
  }
  // Player one cuts the talk short, and the choice opens after the letterbox shot.
  void ChoiceOpens() {
    ASSERT_NO_FATAL_FAILURE(MomentBegins());
    Press(engine::ButtonCutVoice);
    ASSERT_TRUE(RunUntil([&] { return Var("zo16dialogflag") == 99; }));
  }
  // Advance pressed by `player` on every tick until `done` holds; false when it did not within
  // Patience.
  bool AdvanceUntil(const std::function<bool()>& done, int32_t player = P1) {
    for (int i = 0; i < Patience && !done(); ++i) Press(engine::ButtonSkip, player);
    return done();
  }
};
using Zo16 = WorldTest<Zo16World>;

TEST_F(Zo16, ArrivalHidesGroupTwoSwitchesThePowerUpOnAndOffersTheBoostRegisteringMoneyOnce) {
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"SetTerrainGroupHidden(group(39,2), 1)", "RegisterPickup(8)"}),
            "");
  EXPECT_NE(world().Object(1636)->record.objectFlags & 0x800, 0u) << "the power-up switched on";
  EXPECT_EQ(Var("zo16cameraintro"), 1);
  EXPECT_EQ(Var("alleyguard1"), 1);
  Ticks(5);
  EXPECT_EQ(Count("RegisterPickup(8)"), 1);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(39,2), 1)"), 1) << "once only";
  world().KillObject(1640);
  Tick();
  Tick();
  EXPECT_EQ(Count("CollectPickup(8)"), 1);
}

TEST_F(Zo16, OnlyPlayerOneInTheUnitRegistersTheMoney) {
  Place(0, zo16);
  Ticks(3);
  EXPECT_EQ(Var("zo16cameraintro"), 1) << "player two alone brings the arrival";
  EXPECT_EQ(Count("RegisterPickup(8)"), 0);
}

// Volume 281: the lagging player brought up, wave 1609 11.0 later and wave 1601 1.0 after it;
// the fight won hides group 31 and opens door 1644, again every 600.0 while the waves stay
// cleared, even after the moment closed it.
TEST_F(Zo16, FirstFightStartsElevenAfterVolume281AndItsEndOpensTheDoorEvery600) {
  Fire(281);
  Tick();
  const int32_t fired = Now();
  ASSERT_TRUE(RunUntilCalled(Wave(1601)));
  EXPECT_EQ(FirstTickOf(Wave(1609)), fired + 11);
  EXPECT_EQ(FirstTickOf(Wave(1601)), fired + 12);
  Clear({1601});
  Ticks(2);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(39,31), 1)"), 0) << "wave 1609 still fighting";
  Clear({1609});
  Tick();
  Tick();
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(39,31), 1)"), 1);
  EXPECT_EQ(Count(State(1644, 0)), 1);
  Ticks(598);
  EXPECT_EQ(Count(State(1644, 0)), 1);
  Ticks(4);
  EXPECT_EQ(Count(State(1644, 0)), 2) << "again 600.0 later";
}

// The moment: the partner brought to player one, the screen black, both players on their marks,
// the first line; button 16 of player one skips to the choice, and player one is let go.
TEST_F(Zo16, TheMomentBringsThePartnerPlacesBothPlayersAndOpensTheChoice) {
  ASSERT_NO_FATAL_FAILURE(MomentBegins());
  const Texts all = All();
  EXPECT_FALSE(Calls("SendMessage(player2, MsgWarpToPosition").empty());
  EXPECT_EQ(FirstMissing(all, {State(1644, 1), "CreateSound(432, 1039)", "CreateSound(68, 1039)",
                               "RampSoundGroup(9, 60, 30)", "SendMessage(player1, MsgHoldPlayer, 1)",
                               "BeginScriptedScene()", "ShowText(316010)"}),
            "");
  EXPECT_EQ(Var("tigermoralitymoment"), 1);
  EXPECT_EQ(Var("zo16_moralitywarp"), 1);
  EXPECT_NE(Mode() & engine::ModeScriptedSequence, 0u);
  Press(18);
  Press(17, P2);
  EXPECT_TRUE(world().Choices().empty()) << "no choice before it is open";
  EXPECT_EQ(Var("hostinput"), 0);
  Press(engine::ButtonCutVoice);
  ASSERT_TRUE(RunUntil([&] { return Var("zo16dialogflag") == 99; }));
  EXPECT_EQ(Count("ShowText(316040)"), 1);
  const Texts holds = Calls("SendMessage(player1, MsgHoldPlayer");
  ASSERT_FALSE(holds.empty());
  EXPECT_EQ(holds.back(), "SendMessage(player1, MsgHoldPlayer, 0)");
  EXPECT_EQ(Count("ShowText(316020)"), 0) << "lines two and three skipped";
}

// Either player's advance button, player two's alone too, plays lines two and three before the
// choice.
struct Advancer {
  const char* name;
  int32_t player;
};
class Zo16Advance : public WorldCases<Zo16World, Advancer> {};

TEST_P(Zo16Advance, AdvanceAfterTheFirstLinePlaysLinesTwoAndThree) {
  const int32_t player = GetParam().player;
  ASSERT_NO_FATAL_FAILURE(MomentBegins());
  Press(engine::ButtonSkip, player);
  EXPECT_EQ(Var("zo16dialogflag"), 2);
  ASSERT_TRUE(AdvanceUntil([&] { return Var("zo16dialogflag") == 3; }, player));
  EXPECT_EQ(Count("ShowText(316020)"), 1);
  EXPECT_EQ(Count("ShowText(316030)"), 1);
  ASSERT_TRUE(RunUntil([&] { return Var("zo16dialogflag") == 99; }));
}

INSTANTIATE_TEST_SUITE_P(Zo16, Zo16Advance,
                         testing::Values(Advancer{"PlayerOne", P1}, Advancer{"PlayerTwo", P2}),
                         CaseName);

// The choice: the first player to press 17 or 18 decides; a second press afterwards, by either
// player, counts for nothing. When both players press on one tick, player one's press decides.
// Either way one side is recorded, the moment ends and the second fight follows at volume 285.
struct Choice {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> presses;  // {player, button} on one tick
  std::vector<std::pair<int32_t, int32_t>> recorded;
  const char* cinematic;
  std::vector<int32_t> texts;  // the outcome's first subtitles, each shown once
};
class Zo16Choice : public WorldCases<Zo16World, Choice> {};

TEST_P(Zo16Choice, TheFirstPressDecidesAndOnATickBothPressPlayerOnesPress) {
  const Choice& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
  for (auto [player, button] : c.presses) world().SetButton(player, button, true);
  Tick();
  for (auto [player, button] : c.presses) world().SetButton(player, button, false);
  Press({{P1, 17}, {P2, 18}});
  Press(18, P2);
  EXPECT_EQ(world().Choices(), c.recorded);
  const std::string cinematic = "PlayCinematic(\"" + std::string(c.cinematic) + "\")";
  ASSERT_TRUE(AdvanceUntil([&] { return Var("moralitydone") == 1 && Count(cinematic) > 0; }));
  EXPECT_EQ(Count(cinematic), 1);
  EXPECT_EQ(Calls("PlayCinematic(").size(), 1u) << "one outcome only";
  EXPECT_EQ(world().Choices(), c.recorded) << "the side recorded once";
  for (int32_t text : c.texts)
    EXPECT_EQ(Count("ShowText(" + std::to_string(text) + ")"), 1) << text;
  EXPECT_EQ(Var("zo16dialogflaggood") == 99, c.recorded[0].second == engine::ChoiceGood);
  EXPECT_EQ(Var("zo16dialogflagevil") == 99, c.recorded[0].second == engine::ChoiceEvil);
  Fire(285);
  EXPECT_TRUE(RunUntilCalled(Wave(1602))) << "the second fight follows";
}

constexpr std::pair<int32_t, int32_t> spared = {2, engine::ChoiceGood};
constexpr std::pair<int32_t, int32_t> shot = {2, engine::ChoiceEvil};
const std::vector<int32_t> sparedTexts = {316050, 316060};  // DORVA's line, then HARDUN's
const std::vector<int32_t> shotTexts = {316065};            // the fall's silent subtitle
INSTANTIATE_TEST_SUITE_P(
    Zo16, Zo16Choice,
    testing::Values(
        Choice{"PlayerOneSpares", {{P1, 18}}, {spared}, "Zo16_P", sparedTexts},
        Choice{"PlayerTwoSpares", {{P2, 18}}, {spared}, "Zo16_P", sparedTexts},
        Choice{"PlayerOneShoots", {{P1, 17}}, {shot}, "Zo16_N", shotTexts},
        Choice{"PlayerTwoShoots", {{P2, 17}}, {shot}, "Zo16_N", shotTexts},
        Choice{"OnePlayerBothButtonsSpares", {{P1, 18}, {P1, 17}}, {spared}, "Zo16_P", sparedTexts},
        Choice{"BothPlayersPlayerOneSpares", {{P1, 18}, {P2, 17}}, {spared}, "Zo16_P", sparedTexts},
        Choice{"BothPlayersPlayerOneShoots", {{P2, 18}, {P1, 17}}, {shot}, "Zo16_N", shotTexts}),
    CaseName);

// The second fight: waves 1608 and 1602 30.0 after volume 285 once the moment is over, then one
// stage after another as each is cleared; the closing line, group 34 gone and door 1645 open for
// 600.0.
TEST_F(Zo16, SecondFightWaitsForTheMomentThenRunsInStagesToTheClosingLine) {
  Fire(285);
  Ticks(40);
  EXPECT_EQ(Count(Wave(1608)), 0) << "not before the moment is over";
  Var("moralitydone") = 1;
  Mode() |= engine::ModeScriptedSequence;
  Tick();
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  const int32_t fired = Now();
  ASSERT_TRUE(RunUntilCalled(Wave(1602)));
  EXPECT_EQ(FirstTickOf(Wave(1608)), fired + 30);
  ASSERT_NO_FATAL_FAILURE(FightToTheLastStage());
  Clear({1607, 1606, 1610});
  ASSERT_TRUE(AdvanceUntil([&] { return Count(State(1645, 0)) == 1; }));
  EXPECT_EQ(Count("ShowText(316180)"), 1);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(39,34), 1)"), 1);
  const int32_t opened = FirstTickOf(State(1645, 0));
  ASSERT_TRUE(RunUntilCalled(State(1645, 1)));
  EXPECT_EQ(FirstTickOf(State(1645, 1)), opened + 600);
  for (int32_t wave : {1608, 1602, 1603, 1604, 1605, 1607, 1606, 1610})
    EXPECT_EQ(Count(Wave(wave)), 1) << "each stage once, long after its waves were cleared: "
                                    << wave;
}

// The last stage's three waves: while any one of them stands, the closing line waits; it comes
// once that last wave is cleared too.
struct LastStage {
  const char* name;
  int32_t standing;  // the wave still fighting when the other two are cleared
};
class Zo16LastStage : public WorldCases<Zo16World, LastStage> {};

TEST_P(Zo16LastStage, TheClosingLineWaitsForEveryWaveOfTheLastStage) {
  const LastStage& c = GetParam();
  Var("moralitydone") = 1;
  Fire(285);
  ASSERT_NO_FATAL_FAILURE(FightToTheLastStage());
  for (int32_t wave : {1607, 1606, 1610})
    if (wave != c.standing) world().ClearWave(wave);
  Ticks(60);
  EXPECT_EQ(Var("zo16dialogtest2"), 0) << "wave " << c.standing << " still fighting";
  EXPECT_EQ(Count("ShowText(316180)"), 0);
  world().ClearWave(c.standing);
  ASSERT_TRUE(AdvanceUntil([&] { return Count("ShowText(316180)") > 0; }));
  EXPECT_EQ(Var("zo16dialogtest2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo16, Zo16LastStage,
                         testing::Values(LastStage{"Wave1607Stands", 1607},
                                         LastStage{"Wave1606Stands", 1606},
                                         LastStage{"Wave1610Stands", 1610}),
                         CaseName);

// Out of the vent: the partner joins again and group 2 comes back, once, after the boost.
TEST_F(Zo16, TheVentExitAfterTheBoostBringsThePartnerAndGroupTwoBack) {
  Fire(286);
  Ticks(5);
  EXPECT_EQ(Var("player_hasexited_vent"), 0) << "not before the boost";
  world().Object(1637)->attributes[engine::AttrUseState] = 1;
  Ticks(5);
  EXPECT_EQ(Var("player_hasentered_vent"), 1);
  EXPECT_EQ(Var("player_hasexited_vent"), 1);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(39,2), 0)"), 1);
  EXPECT_EQ(Var("g_camerastate1"), 94);
  EXPECT_EQ(Var("cam4activated"), 1);
}

// In volume 286 each player gets the vent camera on his own view, on every tick he stands there.
TEST_F(Zo16, EachPlayerInTheVentExitGetsTheVentCameraOnHisView) {
  for (auto [occupant, view, other] : {std::tuple{engine::OccupantPlayerOne, 1, 2},
                                       std::tuple{engine::OccupantPlayerTwo, 2, 1}}) {
    SCOPED_TRACE("view " + std::to_string(view));
    world().SetOccupants(zo16, 286, occupant);
    Tick();
    const Texts did = DidOn(Now());
    EXPECT_TRUE(ContainsRun(did, CameraCalls(zo16, view, 1656, 1657, 1657, 25, 600, 1, 0)));
    EXPECT_FALSE(ContainsRun(did, CameraCalls(zo16, other, 1656, 1657, 1657, 25, 600, 1, 0)))
        << "not on the other player's view";
  }
}

// The music: the background on arrival, the theme with the moment, its track once it is over,
// and the background again when channel 1 falls silent or the closing line starts.
struct Music {
  const char* name;
  bool channelQuiet, closingLine;
  size_t steps;
};
class Zo16Music : public WorldCases<Zo16World, Music> {};

TEST_P(Zo16Music, EachStepOnceInItsTurn) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  Ticks(20);
  Var("tigermoralitymoment") = 1;
  Ticks(40);
  Var("moralitydone") = 1;
  Ticks(160);
  if (m.channelQuiet) world().StopMusic(engine::Channel1);
  if (m.closingLine) Var("zo16dialogtest2") = 1;
  Ticks(70);
  TickWithMusicFlag();
  Var("tigermoralitymoment") = 1;
  Ticks(10);
  const Texts steps[] = {
      {"SetMusicChannel(1, \"BG_ZO16_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
       "QueueMusicTrack(1280, \"MX_ZO16_01\", 0)"},
      {"SetMusicChannel(0, \"MX_ZO16_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
       "QueueMusicTrack(1281, \"MX_ZO16_02\", 0)"},
      {"SetMusicChannel(1, \"MX_ZO16_02\", 0, 30)", "SetMusicChannel(0, \"\", 45, 0)",
       "QueueMusicTrack(1280, \"BG_ZO16_01\", 0)"},
      {"SetMusicChannel(0, \"BG_ZO16_01\", 0, 5)", "SetMusicChannel(1, \"\", 60, 0)",
       "QueueMusicTrack(1281, \"MX_ZO5_01\", 0)"}};
  Texts expected;
  for (size_t i = 0; i < m.steps; ++i) expected = Joined({expected, steps[i]});
  EXPECT_EQ(MusicCalls(engine_), expected);
}

INSTANTIATE_TEST_SUITE_P(Zo16, Zo16Music,
                         testing::Values(Music{"ChannelOneFallsSilent", true, false, 4},
                                         Music{"ClosingLineStarts", false, true, 4},
                                         Music{"NeitherYet", false, false, 3}),
                         CaseName);

// zo16's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo16EventWaits = {
    // entry camera; the arrival
    {0, 0, 34, 0, "the entry camera's monitor ends in its tick"},
    {0, 1, 51, 0},
    {0, 1, 52, 0},
    // volume 278's camera; the first fight and its door
    {1, 0, 85, 0},
    {1, 1, 94, 1},
    {1, 1, 96, 0},
    {1, 1, 98, 10},
    {1, 1, 100, 1},
    {1, 2, 109, 0},
    {1, 2, 110, 0},
    {1, 2, 111, 600},
    // the partner warps; the moment's set-up and talk
    {2, 0, 151, 0},
    {2, 1, 160, 0},
    {2, 2, 169, 0},
    {2, 2, 183, 0},
    {2, 2, 186, 20},
    {2, 2, 191, 20},
    {2, 2, 193, 1},
    {2, 2, 194, 0},
    {2, 2, 195, 1},
    {2, 2, 196, 0},
    {2, 2, 198, 0},
    {2, 2, 203, 20},
    {2, 2, 215, 0},
    {2, 2, 217, 0},
    {2, 3, 235, 0},
    {2, 3, 237, 0},
    {2, 5, 273, 15},
    {2, 5, 274, 0},
    {2, 5, 275, 60},
    {2, 5, 278, 20},
    // the spared tiger
    {2, 8, 337, 0},
    {2, 8, 339, 0},
    {2, 8, 341, 10},
    {2, 8, 343, 10},
    {2, 8, 349, 0},
    {2, 8, 350, 0},
    {2, 8, 354, 0},
    {2, 8, 356, 0},
    {2, 8, 358, 0},
    {2, 8, 359, 0},
    {2, 8, 360, 0},
    {2, 8, 361, 0},
    // the power-up
    {2, 9, 372, 0},
    // the shot tiger
    {2, 10, 403, 0},
    {2, 10, 405, 20},
    {2, 10, 408, 0},
    {2, 10, 410, 20},
    {2, 10, 416, 0},
    {2, 10, 417, 0},
    {2, 10, 418, 0},
    {2, 10, 419, 0},
    {2, 10, 420, 0},
    {2, 10, 421, 0},
    {2, 10, 422, 0},
    {2, 10, 423, 0},
    {2, 10, 424, 0},
    {2, 10, 425, 0},
    {2, 10, 426, 0},
    // the end of the moment; the second fight
    {2, 11, 444, 10},
    {2, 11, 449, 0},
    {2, 12, 469, 30},
    {2, 13, 483, 60},
    {2, 14, 493, 1},
    {2, 14, 495, 10},
    {2, 15, 505, 20},
    {2, 15, 507, 5},
    {2, 15, 509, 1},
    // the vent exit; the closing line and door 1645
    {3, 0, 566, 0},
    {3, 1, 576, 0},
    {3, 2, 591, 0},
    {3, 2, 592, 0},
    {3, 3, 606, 0},
    {3, 3, 607, 0},
    {3, 3, 611, 5},
    {3, 3, 614, 0},
    {3, 3, 615, 0},
    {3, 3, 616, 600},
    {3, 3, 617, 0},
    {3, 3, 618, 10},
    // the music
    {4, 0, 636, 15},
    {4, 1, 651, 30},
    {4, 2, 666, 45},
    {4, 2, 668, 105},
    {4, 3, 689, 60}};

const UnitWaits zo16Waits = {
    zo16EventWaits,
    // the subtitle with no voice of the shot tiger, held, then held until advance
    {{"dialog_present_noaudio", {{0, 0, 60, 5}, {0, 0, 62, 0}}}},
    // the arrival, the first fight, the partner warp, the moment and the spared tiger, the
    // second fight's stages, the vent exit, the closing line and the music's steps
    {{0, 1}, {1, 1}, {2, 0}, {2, 2}, {2, 3}, {2, 5}, {2, 8}, {2, 11}, {2, 12}, {2, 13}, {2, 14},
     {2, 15}, {3, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}},
};

// The shot: the tiger turns, falls with its sound and a subtitle with no voice held until
// advance (player two's here); then terrain group 81 fades and seven lines follow, each its text
// with its voice. Only the spared tiger brings the music's mixer group back to 100, and its
// removal.
// Played with the trace on, the shot's waits and the silent subtitle's hold at their lines.
TEST_F(Zo16, TheShotTigerFallsSilentlyUntilAdvanceAndTheMusicStaysLow) {
  ExpectWaitsOnRoad(engine_, "zo16", UnitWaits{zo16EventWaits, zo16Waits.procedures}, [&] {
    ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
    Press(17);
    ASSERT_TRUE(RunUntilCalled("ShowText(316065)"));
    EXPECT_EQ(FirstMissing(All(), {"PlaySound(1, 0)",
                                   "SendMessage(object(1638), MsgFaceTowards, "
                                   "facing(object(1638), object(1638), {0, 0, 5, 1, 1}))",
                                   "PlaySound(2, 0)", "ShowText(316065)"}),
              "");
    Ticks(100);
    EXPECT_EQ(Count("FadeTerrainGroup(group(39,81), 150, 15)"), 0) << "held until advance";
    const std::size_t mark = engine_.Mark();
    ASSERT_TRUE(AdvanceUntil([&] { return Var("moralitydone") == 1; }, P2));
    EXPECT_EQ(Count("FadeTerrainGroup(group(39,81), 150, 15)"), 1);
    const std::pair<int32_t, const char*> lines[] = {
        {316070, "HARDUN_L03_MORAL_005"}, {316080, "DORVA_L03_MORAL_002"},
        {316090, "HARDUN_L03_MORAL_006"}, {316140, "KETH_L03_MORAL_003"},
        {316150, "DORVA_L03_MORAL_005"},  {316160, "KETH_L03_MORAL_004"},
        {316170, "DORVA_L03_MORAL_006"}};
    Texts expected;
    for (auto [text, voice] : lines) {
      expected.push_back("ShowText(" + std::to_string(text) + ")");
      expected.push_back("StartVoiceLine(\"vo\\dialog\\zo\\" + std::string(voice) + "\"");
    }
    Texts heard;
    for (const std::string& call : DidSince(mark)) {
      if (call.starts_with("ShowText(3160") || call.starts_with("ShowText(3161"))
        heard.push_back(call);
      else if (call.starts_with("StartVoiceLine("))
        heard.push_back(call.substr(0, call.find(", ")));
    }
    EXPECT_EQ(heard, expected) << "the seven lines in order, each text with its voice";
    Ticks(100);
    EXPECT_EQ(Count("RampSoundGroup(9, 100, 30)"), 0);
    EXPECT_EQ(Count("RemoveObject(object(1638))"), 0);
  });
}

// The main road: the arrival, the boost, the first fight, the moment and the spared tiger, the
// second fight and its closing line, the vent exit, with the level data of the moment late.
TEST_F(Zo16, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo16).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.objects = {PowerUp}, .groups = {81}});
  ExpectRoad("zo16", zo16Waits, [&] {
    Ticks(3);
    engine_.Unit(zo16).stateFlags = 0;
    world().Object(1637)->attributes[engine::AttrUseState] = 1;
    world().SetOccupants(zo16, 278, engine::OccupantPlayerOne);
    Fire(281);
    Ticks(20);
    Clear({1609, 1601});
    Ticks(5);
    world().SetOccupants(zo16, 282, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    Fire(282);
    ASSERT_TRUE(RunUntil([&] { return Var("zo16dialogflag") == 1; }));
    ASSERT_TRUE(AdvanceUntil([&] { return Var("zo16dialogflag") == 99; }));
    Press(18, P2);
    ASSERT_TRUE(AdvanceUntil([&] { return Var("moralitydone") == 1; }));
    Fire(285);
    ASSERT_TRUE(RunUntilCalled(Wave(1602)));
    Clear({1608});
    Ticks(70);
    Clear({1603});
    Ticks(15);
    Clear({1604, 1605});
    ASSERT_TRUE(RunUntilCalled(Wave(1610)));
    Clear({1607, 1606, 1610});
    ASSERT_TRUE(AdvanceUntil([&] { return Var("zo16dialogtest2") == 1 && Count(State(1645, 0)); }));
    world().SetOccupants(zo16, 286, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    Fire(286);
    ASSERT_TRUE(RunUntilCalled(State(1645, 1)));
    Ticks(15);
  });
}

TEST_F(Zo16, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo16");
}

TEST(Zo16Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo16", 1466,
      {"zo16cameraintro", "alleyguard1", "showicon1", "enemywave01start", "ani_money_register",
       "ani_money_low01_pickup", "zo16_moralitywarp", "tigermoralitymoment", "sfx_mm_gunshot",
       "sfx_mm_tigerfall", "zo16dialogflag", "vohandle", "dialogflag", "moralitydone",
       "hostinput", "clientinput", "zo16dialogflaggood", "moralitychosen", "powerup",
       "zo16dialogflagevil", "enemywave02start", "wave1_isdead", "wave2_isdead", "finalwavego",
       "enable_alleyoop", "player_hasentered_vent", "player_hasexited_vent", "g_camerastate1",
       "cam4activated", "zo16dialogtest2", "music_guard01", "musicpass1", "music_guard02",
       "musicpass2", "music_guard03", "musicpass3", "music_guard04", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked", "looktimer", "rottimer", "play",
       "killwatcher"});
}

}  // namespace
