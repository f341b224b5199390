// zo19, the zoo exit at the end of chapter 3, loaded from zo_scripts.so and played in the
// stand-in engine: the arrival with player one's held animation, the exit talk at volume 308 and
// the chapter-end reports after it, the fist bump, banner and statistics screen at volume 309,
// the music that queues chapter 4's first cue, and the statements that wait for level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo19 = engine::unit::zo19;
constexpr int32_t nowhere = 0;

constexpr int32_t fistBumpMarker = 1826;

Texts EntryCamera(int view) { return CameraCalls(zo19, view, 1827, 1828, 1828, 22, 800, 1, 0); }
// The fist bump's closing camera, shown to both players.
const Texts bumpEndCamera = CameraCalls(zo19, 0, 1827, 1828, 1828, 25, 600, 1, 0);

const Texts arrival = {"FadeScreenLayer(10, 0, 15)", "BeginScriptedScene()",
                       "SendMessage(player1, MsgHoldPlayer, 1)"};
const Texts arrivalAnimation = {
    "MakeFacingParam(player1, player1, {2, 0, 5, 1, 1})",
    "SendMessage(player1, MsgFaceTowards, facing(player1, player1, {2, 0, 5, 1, 1}))",
    "CommitFacing(player1, 0)", "SendMessage(player1, MsgHoldPlayer, 0)", "EndScriptedScene()"};
const std::string talkStarts = "OpenScreen(\"zo\")";
const Texts reports = {"ReportGameEvent(2)", "ReportChapterEnd(10)"};
const Texts dealerOpens = {"EndScriptedScene()", "SetDealerAvailable(1)"};
const std::string bumpStarts = "FadeScreenLayer(10, 100, 15)";
const std::string bannerOn = "ShowChapterBanner(9002, 1)";
const Texts chapterEnds = {"ShowChapterBanner(9002, 0)", "OpenScreen(\"chapterstats\")"};
const std::string chapterStats = "OpenScreen(\"chapterstats\")";

// The exit talk's lines in order: HARDUN, DORVA and KETH.
struct Line {
  int32_t text;
  const char* voice;
};
constexpr Line exitTalk[] = {{319010, "HARDUN_L03_STORY_012"}, {319020, "DORVA_L03_STORY_025"},
                             {319030, "KETH_L03_STORY_019"},   {319040, "DORVA_L03_STORY_022"},
                             {319050, "HARDUN_L03_STORY_001"}, {319060, "DORVA_L03_STORY_023"},
                             {319070, "DORVA_L03_OBJ_005"}};
std::string Voice(const Line& l) {
  return std::string("StartVoiceLine(\"vo\\dialog\\zo\\") + l.voice + "\", 1042)";
}

// zo19 as zo18 hands over: both players in the unit, its five markers, the fist bump's marker
// object and its two volumes.
class Zo19World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo19", zo19));
    for (int32_t marker = 1826; marker <= 1830; ++marker) world().AddPlacement(zo19, marker);
    world().AddObject(fistBumpMarker);
    for (int32_t volume : {308, 309}) world().AddVolume(zo19, volume);
    Place(zo19, zo19);
  }
};
using Zo19 = WorldTest<Zo19World>;

TEST_F(Zo19, TheArrivalBringsTheLaggingPartnerAlongAndPlaysPlayerOnesHeldAnimationOnce) {
  Place(zo19, nowhere);
  Tick();
  EXPECT_EQ(Did(),
            Joined({EntryCamera(1), {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"}, arrival}));
  Tick();
  EXPECT_EQ(Did(), arrivalAnimation) << "1.0 later, and released as soon as it has played";
  Ticks(50);
  EXPECT_EQ(Count(arrival.back()), 1);
  EXPECT_EQ(Var("zo19intro"), 1);
}

TEST_F(Zo19, PlayerTwoArrivingFirstStartsTheArrivalButOnlyPlayerOneIsHeldAndAnimated) {
  Place(nowhere, zo19);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"FadeScreenLayer(10, 0, 15)", "BeginScriptedScene()",
                                  "SendMessage(player1, MsgHoldPlayer, 1)"}));
  Tick();
  EXPECT_EQ(Did(), arrivalAnimation);
  EXPECT_EQ(Calls("SendMessage(player2").size(), 0u) << "player two is neither held nor turned";
  Place(zo19, zo19);
  Ticks(5);
  EXPECT_EQ(Count(arrival.back()), 1) << "player one coming in later changes nothing";
}

TEST_F(Zo19, TheExitTalkAtVolume308ReportsTheChaptersEndAndOpensTheDealerAfterIt) {
  Ticks(5);
  world().FireVolume(zo19, 308);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", talkStarts,
                                  "ShowText(319010)", Voice(exitTalk[0])}));
  const int32_t talkOver = PlayUntil("FadeScreenLayer(11, 0, 30)");
  EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));
  int32_t previous = fired;
  for (const Line& l : exitTalk) {
    SCOPED_TRACE(l.voice);
    const int32_t at = FirstTickOf(Voice(l), previous - 1);
    ASSERT_GT(at, 0);
    EXPECT_EQ(FirstTickOf("ShowText(" + std::to_string(l.text) + ")", previous - 1), at);
    previous = at;
  }
  EXPECT_GT(talkOver, previous) << "the bars go once the last line has played";
  EXPECT_EQ(Count(reports[0]), 0) << "the reports wait for the talk";
  const std::map<int32_t, Texts> after = PlayTo(talkOver + 100);
  EXPECT_EQ(after,
            (std::map<int32_t, Texts>{{talkOver + 5, reports}, {talkOver + 50, dealerOpens}}));
  EXPECT_EQ(Var("zooexitdialog"), 1);
  EXPECT_EQ(Count(talkStarts), 1) << "the talk plays once, though the volume stays fired";
  EXPECT_EQ(Count(chapterStats), 0) << "the chapter ends at volume 309, not here";
}

TEST_F(Zo19, Volume309EndsTheChapterWithTheFistBumpTheBannerAndTheStatisticsScreen) {
  Ticks(5);
  world().FireVolume(zo19, 309);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"RandomInt(1, 4)", bumpStarts}));
  EXPECT_GE(Var("randanim1"), 1);
  EXPECT_LE(Var("randanim1"), 3);
  EXPECT_EQ(Var("triggermusicendoflevel"), 1);
  const int32_t banner = PlayUntil(bannerOn);
  ASSERT_GT(banner, 0);
  EXPECT_EQ(Var("statetracker1"), 2) << "the fist bump has run its course";
  EXPECT_TRUE(world().Object(fistBumpMarker)->gone) << "the fist bump took its marker";
  EXPECT_TRUE(ContainsRun(Did(), Joined({bumpEndCamera, {bannerOn}})));
  Ticks(119);
  EXPECT_EQ(Count(chapterStats), 0) << "the banner shows for 120.0";
  Tick();
  EXPECT_EQ(Did(), chapterEnds);
  EXPECT_EQ(Count(reports[1]), 0) << "without the exit talk the chapter's end is not reported";
  EXPECT_EQ(Count(talkStarts), 0);
}

// Nothing guards the chapter end: while volume 309 shows fired it begins again on the tick after
// the statistics screen opens; the exit talk and its reports still come if volume 308 fires.
TEST_F(Zo19, TheChapterEndPlaysAgainWhileVolume309StaysFiredAndTheTalkStillComes) {
  world().FireVolume(zo19, 309);
  ASSERT_TRUE(RunUntilCalled(chapterStats));
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"RandomInt(1, 4)", bumpStarts}));
  world().FireVolume(zo19, 308);
  ASSERT_TRUE(RunUntilCalled(reports[1]));
  EXPECT_EQ(Count(talkStarts), 1);
}

// The music: the background on arrival, the plane-crash theme queued 15.0 later; once volume
// 309 has fired and that step has ended, the theme comes up and chapter 4's first cue is queued
// 15.0 on. Each step once, however long the volume stays fired.
struct Music {
  const char* name;
  int32_t volume309At;  // the tick the players reach it; 0 for never
  int32_t switchAt;     // the tick the theme comes up; 0 for never
};

const Texts musicOnArrival = {"SetMusicChannel(1, \"BG_ZO7_01\", 0, 30)",
                              "SetMusicChannel(0, \"\", 15, 0)",
                              "QueueMusicTrack(1280, \"MX_ZO8_01\", 0)"};
const Texts musicAtTheEnd = {"SetMusicChannel(0, \"MX_ZO8_01\", 0, 5)",
                             "SetMusicChannel(1, \"\", 15, 0)",
                             "QueueMusicTrack(1281, \"MX_HO1_01\", 0)"};

class Zo19Music : public WorldCases<Zo19World, Music> {};

TEST_P(Zo19Music, TheNextChaptersCueIsQueuedOnlyAfterVolume309AndTheFirstStep) {
  const Music& m = GetParam();
  if (m.volume309At == 1) world().FireVolume(zo19, 309);
  TickWithMusicFlag();
  if (m.volume309At > 1) {
    TicksUntil(m.volume309At - 1);
    world().FireVolume(zo19, 309);
  }
  TicksUntil(400);
  TickWithMusicFlag();
  Ticks(20);
  EXPECT_EQ(MusicCalls(engine_),
            m.switchAt == 0 ? musicOnArrival : Joined({musicOnArrival, musicAtTheEnd}));
  EXPECT_EQ(Var("mxpass1"), 1);
  if (m.switchAt != 0) {
    EXPECT_EQ(FirstTickOf(musicAtTheEnd[0]), m.switchAt);
    EXPECT_EQ(FirstTickOf(musicAtTheEnd[2]), m.switchAt + 15);
  }
  EXPECT_EQ(Var("mxpass2"), m.switchAt == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Zo19, Zo19Music,
                         testing::Values(Music{"Volume309OnArrival", 1, 16},
                                         Music{"Volume309WhileTheFirstStepWaits", 10, 16},
                                         Music{"Volume309Later", 200, 200},
                                         Music{"Volume309Never", 0, 0}),
                         CaseName);

// zo19's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo19EventWaits = {
    // entry camera
    {1, 0, 43, 0},
    // the arrival
    {1, 1, 57, 0},
    {1, 1, 64, 1},
    {1, 1, 67, 0},
    // the exit talk
    {1, 2, 95, 0},
    {1, 2, 99, 0},
    {1, 2, 101, 0},
    {1, 2, 103, 0},
    {1, 2, 105, 0},
    {1, 2, 107, 0},
    {1, 2, 109, 0},
    {1, 2, 111, 0},
    {1, 2, 112, 0},
    {1, 2, 115, 5},
    {1, 2, 120, 45},
    // the chapter end
    {1, 3, 135, 0},
    {1, 3, 137, 120},
    // the music
    {2, 0, 160, 15},
    {2, 1, 174, 15}};

const UnitWaits zo19Waits = {
    zo19EventWaits,
    {},
    // the arrival, the exit dialogue, the music (the chapter end has no guard)
    {{1, 1}, {1, 2}, {2, 0}, {2, 1}},
};

// The whole unit with the level data turning up late, statement by statement: the arrival, the
// exit talk, then volume 309 to the statistics screen.
TEST_F(Zo19, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo19).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  Place(zo19, nowhere);
  ExpectRoad("zo19", zo19Waits, [&] {
    Tick();
    engine_.Unit(zo19).stateFlags = 0;
    Ticks(30);
    world().FireVolume(zo19, 308);
    ASSERT_TRUE(RunUntilCalled("SetDealerAvailable(1)"));
    world().FireVolume(zo19, 309);
    ASSERT_TRUE(RunUntilCalled(chapterStats));
    Tick();
  });
}

TEST_F(Zo19, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo19");
}

TEST(Zo19Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo19", 1649,
      {"zo19intro",     "zooexitdialog",  "vohandle",       "triggermusicendoflevel",
       "randanim1",     "statetracker1",  "music_guard01",  "mxpass1",
       "music_guard02", "mxpass2",        "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput",    "rnd_vo",         "voketh",
       "vodorva",       "vo_guard",       "sfxalarm",       "runonce",
       "waitingonload", "health_checked", "play",           "killwatcher"});
}

}  // namespace
