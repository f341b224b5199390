// su1, the opening of the game, loaded from su_scripts.so and played in the stand-in engine: the
// tutorial set-up, the briefing with the first fist bump beside it, the movement hint, PELLOW's
// lines, the signal cameras, KX's introduction with the wipe to su2, and the music chain.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// Loads the su1 script module, advances it tick by tick and checks the calls it logs against
// expected call texts built from the constants and helpers at the top. Every fixture first runs
// OpenSu1, which adds markers 3800 to 3819, spawns the two objects and puts both players in su1.
// Tests then move time with Tick, Ticks or PlayUntil and read the log back through Did (the
// current tick), DidOn, Count and FirstTickOf. Many expected ticks are sums of the script's waits,
// so the timing checks, the wait table and the road check change together. The parameterised
// suites reuse Su1World by pairing it with a different gtest base.
constexpr int32_t su1 = engine::unit::su1;
constexpr int32_t su2 = engine::unit::su2;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The unit's variables the tests look at.
constexpr int32_t g_camerastate1 = 3690, g_camerastate2 = 3691, rnd_vo = 3694, voketh = 3695,
                  vodorva = 3696;

// The first of the placements OpenSu1 adds, also spawned as an object; the fist bump's facing and
// walk calls aim at object(3800), and the fist bump removes it when it ends.
constexpr int32_t fistBumpMarker = 3800;
// Outside the placement range, so it exists only as an object; kxSentOn addresses object(3799).
constexpr int32_t kx = 3799;
constexpr engine::Vec4 startMarker = {120.0f, -40.0f, 8.0f, 1.0f};  // placement 3803
// A mode bit other than 0x4000, set so a test can show the briefing's warp leaves other bits
// alone.
constexpr uint32_t otherModeBit = 0x1;

// One camera set-up from unit 91's markers, as setcamera gives it.
Texts Camera(int view, int pos, int target, int third, int id, int param269, int param226,
             int blend) {
  // Binds the unit to su1 so every expected camera run is built exactly as CameraCalls lays it out
  // for this unit.
  return CameraCalls(su1, view, pos, target, third, id, param269, param226, blend);
}

// The unit-entry camera for one view: the same three markers as volume 686's signal camera, but
// with param226 1 and blend 60 instead of 0 and 10.
Texts EntryCamera(int view) { return Camera(view, 3806, 3807, 3817, 25, 200, 1, 60); }

// The arrival calls in order; the hold is set and released on the same tick. Without a player-two
// record the AI-mode call is missing and both holds go to null.
const Texts loadSetUp = {"DisablePlayerWeapons()", "SendMessage(player2, MsgSetAiMode, 20)",
                         "SetTutorialMode(1)", "SendMessage(player2, MsgHoldPlayer, 1)",
                         "SendMessage(player2, MsgHoldPlayer, 0)"};
// This fade and fistBumpStarts differ only in their last argument, and PlayUntil matches whole
// texts, so the two starts are told apart by it.
const std::string briefingStarts = "FadeScreenLayer(10, 100, 10)";
const std::string fistBumpStarts = "FadeScreenLayer(10, 100, 15)";
const std::string bannerOn = "ShowChapterBanner(9001, 1)";
const std::string playerTwoWarped =
    "SendMessage(player2, MsgWarpToPosition, position(120, -40, 8))";
// Marks the briefing's end; PlayThroughBriefing and several timing checks are anchored on the tick
// it appears.
const std::string hintShown = "ShowHint(10110, 1)";
// The briefing's first letterbox also logs this text, so any count of it includes that one.
const std::string kxIntroStarts = "SetRevealMode(1)";
const std::string kxLine = "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_001\", 1091)";
const std::string wipeToSu2 = "GoToUnit(\"su2\")";
// The second step of the music chain queues this; KX's music step waits for it.
const std::string briefingMusicQueued = "QueueMusicTrack(11520, \"MX_SU1_02\", 0)";
const std::string kxSentOn =
    "SendMessage(object(3799), MsgMoveOrder, {placement(92,3820), 0, 2, 5})";

// su1 in a fresh stand-in engine: both players in the unit, its markers placed, KX and the
// fist-bump marker spawned.
class Su1World : public UnitPlay {
 protected:
  void OpenSu1() {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su1", su1));
    // Inclusive range, 20 placements, covering every marker the camera checks use (3804 to 3819);
    // 3803 must be added here before its position is set.
    for (int32_t marker = 3800; marker <= 3819; ++marker) world().AddPlacement(su1, marker);
    world().PlacementOf(su1, 3803)->record.position = startMarker;
    world().AddObject(fistBumpMarker);
    world().AddObject(kx);
    // Player one's unit first, then player two's, as the arrival cases show; players arrive only
    // after the world is ready.
    Place(su1, su1);
  }
  // The briefing played to its hint, and the hint read and closed.
  void PlayThroughBriefing() {
    // PlayUntil gives the tick the text appeared on; a value above zero means the hint was seen.
    ASSERT_GT(PlayUntil(hintShown), 0);
    // The hint stays until advance is pressed, so after this the unit is past the briefing with
    // the hint closed.
    Ticks(15);
    PressAdvance();
  }
};

class Su1 : public Su1World, public ::testing::Test {
 protected:
  // Wrapping OpenSu1 makes an assertion failure inside it end the test before its body runs.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenSu1()); }
};

TEST_F(Su1, TheGameOpensUnarmedInTutorialModeAndTheBriefingFadesInOnce) {
  // The first tick is checked in exact order: both entry cameras, the set-up, then the briefing's
  // fade.
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), EntryCamera(2), loadSetUp, {briefingStarts}}));
  // Five more ticks show the set-up and the fade each run only once.
  Ticks(5);
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 1);
  EXPECT_EQ(Count("SetTutorialMode(1)"), 1);
  EXPECT_EQ(Count(briefingStarts), 1);
}

TEST_F(Su1, WithoutAPlayerTwoRecordTheTutorialSetsNoAiMode) {
  world().playerTwoPresent = false;
  Var(g_camerastate2) = 1;  // player two's entry camera, which reads the record untested, is done
  Tick();
  // ContainsRun needs the calls consecutive, so the hold messages, now addressed to null, must
  // follow the tutorial mode directly.
  EXPECT_TRUE(ContainsRun(
      Did(), {"DisablePlayerWeapons()", "SetTutorialMode(1)", "SendMessage(null, MsgHoldPlayer, 1)",
              "SendMessage(null, MsgHoldPlayer, 0)"}))
      << testing::PrintToString(Did());
  EXPECT_EQ(Count("SendMessage(player2, MsgSetAiMode, 20)"), 0);
}

TEST_F(Su1, BriefingPlaysFourRadioLinesEachHeldFiveAfterItEnds) {
  Tick();
  // The second tick opens the briefing: its reveal, its camera and the dialog screen.
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SetRevealMode(1)", "PrepareLetterboxReveal(7)"}));
  EXPECT_TRUE(ContainsRun(
      Did(),
      {"SetCameraPosition(placement(91,3814), 91, 0)", "SetCameraTarget(placement(91,3815), 91, 0)",
       "SetCameraParam(226, 1)", "ApplyCamera(4)", "SelectCamera(25, 0)",
       "FadeScreenLayer(10, 0, 15)", "RampSoundGroup(9, 50, 30)", "BeginScriptedScene()",
       "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Rt\")", "BeginScriptedScene()",
       "SendMessage(player1, MsgHoldPlayer, 1)", "SendMessage(player2, MsgHoldPlayer, 1)"}));
  // Each line: its subtitle and voice, 30 to prepare, the line, then held 5.
  struct Line {
    int32_t text;
    const char* voice;
  };
  const Line lines[] = {{101010, "PELLOW_L01_STORY_001"},
                        {101020, "DORVA_L01_STORY_001"},
                        {101030, "PELLOW_L01_OBJ_001"},
                        {101050, "KETH_L01_OBJ_001"}};
  // Each line's subtitle and voice start on this tick; after the loop it holds the tick after the
  // last hold.
  int32_t start = engine_.tick();
  for (const Line& line : lines) {
    SCOPED_TRACE(line.voice);
    const std::string voice =
        std::string("StartVoiceLine(\"vo\\dialog\\Su\\") + line.voice + "\", 1091)";
    EXPECT_EQ(FirstTickOf("ShowText(" + std::to_string(line.text) + ")"), start);
    EXPECT_EQ(FirstTickOf(voice), start);
    const int handle = static_cast<int>(&line - lines) + 1;  // handles count up as lines start
    // The voice plays 30 after it starts; for a first start at s it plays at s+30.
    const int32_t played = PlayUntil("PlayVoiceLine(" + std::to_string(handle) + ")");
    EXPECT_EQ(played, start + 30);
    // One tick for the play and five held: from s, the next line starts at s+36.
    start = played + 1 + 5;
    // Six ticks reach the next start, so its ShowText and StartVoiceLine are already logged when
    // the next pass looks them up.
    Ticks(6);
  }
  Tick();
  // The subtitle clears on the tick after the last hold, and the screen fades back one tick later.
  EXPECT_EQ(DidOn(start), Texts{"ShowText(0)"}) << "the subtitle clears after the last line";
  EXPECT_EQ(DidOn(start + 1), Texts{"FadeScreenLayer(10, 0, 10)"});
}

TEST_F(Su1, TheFirstFistBumpRunsBesideTheBannerAndEndsUnderTheClosingCamera) {
  // Every tick checked below is an offset from the fist bump's own fade.
  const int32_t start = PlayUntil(fistBumpStarts);
  ASSERT_GT(start, 0);
  EXPECT_NE(Mode() & 0x4000, 0u) << "the fist bump sets the scripted-sequence bit";
  // Reaching start+121, the last tick checked, puts every DidOn below in the past.
  Ticks(121);
  // The voice depends on RandomInt's result stored in rnd_vo: zero picks the value held in voketh,
  // anything else the one in vodorva; the expected text reads both from the unit's variables.
  const Texts remark = {
      "RandomInt(0, 2)", "CreateSound(1326, 1091)", "CreateSound(1327, 1091)",
      "PlaySound(" + std::to_string(Var(Var(rnd_vo) == 0 ? voketh : vodorva)) + ", 0)"};
  // The three facing calls that turn a player toward object 3800 with the given animation.
  const auto turn = [](const std::string& who, int animation) {
    const std::string facing =
        who + ", object(3800), {" + std::to_string(animation) + ", 0, 5, 1, 1}";
    return Texts{"MakeFacingParam(" + facing + ")",
                 "SendMessage(" + who + ", MsgFaceTowards, facing(" + facing + "))",
                 "CommitFacing(" + who + ", 0)"};
  };
  // The move to object 3800 at a mount: player one uses -2, player two -1.
  const auto walk = [](const std::string& who, int mount) {
    return "SendMessage(" + who + ", MsgMoveToTarget, {object(3800), mount " +
           std::to_string(mount) + ", offset (0, 0, 0)})";
  };
  // Thirty ticks after the fade, matching the procedure's first timed wait of 30.
  EXPECT_EQ(DidOn(start + 30),
            Joined({{"BeginScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 1)",
                     "SendMessage(player2, MsgHoldPlayer, 1)",
                     "SendMessage(player1, MsgPrepareForAnimation, 0)", "PrepareFistBump()"},
                    Camera(0, 3812, 3813, 3813, 25, 400, 1, 60)}));
  // Pairing, both turns, the remark, the event report and both walks all land on one tick.
  EXPECT_EQ(DidOn(start + 31), Joined({{"BeginPairedAnimation()"},
                                       turn("player1", 2),
                                       turn("player2", 1),
                                       remark,
                                       {"ReportGameEvent(19)", walk("player1", -2),
                                        walk("player2", -1), "FadeScreenLayer(10, 0, 1)"}}));
  // The banner comes 90 after start, while the walks are still under way.
  EXPECT_EQ(DidOn(start + 90), Texts{bannerOn}) << "the banner shows while the players walk";
  // At start+121 the pairing ends, the marker goes, both holds lift and the closing camera takes
  // over with blend 0.
  EXPECT_EQ(DidOn(start + 121), Joined({{"EndPairedAnimation()", "RemoveObject(object(3800), 1)",
                                         "SendMessage(player1, MsgHoldPlayer, 0)",
                                         "SendMessage(player2, MsgHoldPlayer, 0)"},
                                        Camera(0, 3804, 3805, 3805, 25, 200, 1, 0)}));
  EXPECT_TRUE(world().Object(fistBumpMarker)->gone);
  // The procedure does not clear the bit; the briefing clears it later.
  EXPECT_NE(Mode() & 0x4000, 0u) << "the fist bump leaves the bit to the briefing";

  // Two hundred more ticks show the procedure ran once and both its set-up and its removal stay
  // single.
  Ticks(200);
  EXPECT_EQ(Count("PrepareFistBump()"), 1) << "the fist bump ran once and left the list";
  EXPECT_EQ(Count("RemoveObject(object(3800), 1)"), 1);
}

TEST_F(Su1, FistBumpWaitsAtItsTurnForAMarkerNotYetSpawnedWhileTheBriefingGoesOn) {
  world().Object(fistBumpMarker)->live = false;
  TraceOn();
  const int32_t start = PlayUntil(fistBumpStarts);
  ASSERT_GT(start, 0);
  Ticks(90);
  // The engine kept ticking: the wait blocks only the fist bump, and the banner still appears.
  EXPECT_EQ(engine_.tick(), start + 90);
  EXPECT_TRUE(Contains(TraceNow(), "su1_proc_fistbump_start_block0_line 901"));
  EXPECT_TRUE(Contains(Did(), bannerOn));
  // The pairing began once before the wait, and neither player has turned.
  EXPECT_EQ(Count("BeginPairedAnimation()"), 1);
  EXPECT_EQ(Count("CommitFacing(player1, 0)"), 0);

  world().Object(fistBumpMarker)->live = true;
  Tick();
  EXPECT_TRUE(Contains(Did(), "CommitFacing(player1, 0)"));
  EXPECT_TRUE(Contains(Did(), "CommitFacing(player2, 0)"));
  EXPECT_TRUE(Contains(TraceNow(), "su1_proc_fistbump_start_block0_line 901"));
}

TEST_F(Su1, BriefingWarpsPlayerTwoToTheStartAndClearsOnlyTheScriptedSequenceBit) {
  // Only the other bit is set, so a Mode of exactly that bit after the warp shows the
  // scripted-sequence bit alone was cleared.
  Mode() = otherModeBit;
  const int32_t warped = PlayUntil(playerTwoWarped);
  ASSERT_GT(warped, 0);
  // The warp tick holds exactly these three calls: the position taken from placement 3803, the
  // warp and the unit change.
  EXPECT_EQ(Did(), (Texts{"MakePositionParam(scratchPosition)", playerTwoWarped,
                          "SetObjectUnit(player2, 91)"}));
  EXPECT_EQ(Mode(), otherModeBit);
  // Player two's record now carries placement 3803's position; only x, y and z are compared.
  EXPECT_EQ(world().Player(2).record.position.x, startMarker.x);
  EXPECT_EQ(world().Player(2).record.position.y, startMarker.y);
  EXPECT_EQ(world().Player(2).record.position.z, startMarker.z);

  // 13 later the screen clears; the letterbox goes and the watcher ends, and the hint follows.
  Ticks(13);
  EXPECT_EQ(Did(), Texts{"FadeScreenLayer(10, 0, 15)"});
  // The screen clears at warped+13 and the hint follows two ticks later, at warped+15.
  EXPECT_EQ(PlayUntil(hintShown), warped + 15);
}

// Behind the black screen after the first letterbox, the music comes back up and then the
// subtitle is cleared, on one tick, before the talk reopens.
TEST_F(Su1, BriefingBringsTheMusicBackThenClearsTheSubtitle) {
  const int32_t back = PlayUntil("RampSoundGroup(9, 100, 30)");
  ASSERT_GT(back, 0);
  // The music ramp and the subtitle clear fall on one tick, ramp first.
  EXPECT_TRUE(ContainsRun(Did(), {"RampSoundGroup(9, 100, 30)", "ShowText(0)"}))
      << testing::PrintToString(Did());
  EXPECT_LT(back, PlayUntil(hintShown)) << "within the briefing";
}

TEST_F(Su1, BriefingEndsInTheMovementHintShownOnceUntilAdvanceIsPressed) {
  const int32_t shown = PlayUntil(hintShown);
  ASSERT_GT(shown, 0);
  // The letterbox closes and its reveal ends on the tick before the hint, the screen before the
  // reveal-end calls.
  EXPECT_TRUE(ContainsRun(DidOn(shown - 1),
                          Joined({{"OpenScreen(\"Rt\")", "SetRevealMode(0)"}, RevealEndCalls})))
      << "the briefing closes its letterbox before its watcher ends";
  // The hint tick carries exactly four calls: clear, scene, hint, hint text.
  EXPECT_EQ(Did(), (Texts{"ShowText(0)", "BeginScriptedScene()", hintShown, "ShowText(9005)"}));
  Ticks(30);
  // Thirty ticks without advance still show the hint text only once.
  EXPECT_EQ(Count("ShowText(9005)"), 1) << "the hint waits for advance";
  PressAdvance();
  // Advance clears the text and ends the scene on that same tick.
  EXPECT_EQ(Did(), (Texts{"ShowText(0)", "EndScriptedScene()"}));
  Ticks(30);
  EXPECT_EQ(Count(hintShown), 1);
}

TEST_F(Su1, Volume685PlaysPellowsTwoLinesInOrderOnce) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughBriefing());
  Ticks(3);
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_STORY_002\", 1091)"), 0);
  // Volume 685 starts PELLOW's two lines on consecutive ticks; before it fires, neither plays.
  world().FireVolume(su1, 685);
  Tick();
  EXPECT_TRUE(Contains(Did(), "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_STORY_002\", 1091)"));
  Tick();
  EXPECT_TRUE(Contains(Did(), "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_STORY_003\", 1091)"));
  Ticks(20);
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_STORY_002\", 1091)"), 1);
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_STORY_003\", 1091)"), 1);
}

TEST_F(Su1, KxIntroductionWaitsForPlayerOneInTheUnit) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughBriefing());
  // Player one is moved to su2, so the introduction's trigger cannot start it.
  Place(su2, su1);
  world().FireVolume(su1, 689);
  Ticks(10);
  EXPECT_EQ(Count(kxIntroStarts), 1) << "only the briefing's reveal so far";
  Place(su1, su1);
  Tick();
  // With player one back in su1, the introduction starts on the very next tick.
  EXPECT_TRUE(
      ContainsRun(Did(), {"RampSoundGroup(9, 50, 30)", kxIntroStarts, "BeginScriptedScene()",
                          "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Rt\")",
                          "BeginScriptedScene()", "FadeScreenLayer(10, 100, 10)"}));
}

TEST_F(Su1, KxIntroducesHimselfThenTheWipeToSu2AndKxWalksOnOnceSu2IsThere) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughBriefing());
  TraceOn();
  world().FireVolume(su1, 689);
  const int32_t intro = PlayUntil(kxIntroStarts);
  ASSERT_GT(intro, 0);
  // The line starts 30 ticks into the black screen, matching the introduction's timed wait of 30.
  EXPECT_EQ(PlayUntil(kxLine), intro + 30) << "the reveal after 30 in black";
  EXPECT_TRUE(
      ContainsRun(Did(), {"SetCameraPosition(placement(91,3818), 91, 0)",
                          "SetCameraTarget(placement(91,3819), 91, 0)", "SetCameraParam(226, 1)",
                          "ApplyCamera(4)", "SelectCamera(22, 0)", "ShowText(101110)", kxLine}));
  const int32_t lineEnds = PlayUntil("FadeScreenLayer(11, 0, 30)");
  // Thirty in black, 30 to prepare the line, its play tick and a hold of 5, the same pattern the
  // briefing's lines follow.
  EXPECT_EQ(lineEnds, intro + 30 + 30 + 1 + 5);
  Tick();
  EXPECT_EQ(Did(), Joined({{"RampSoundGroup(9, 100, 30)", "ShowText(0)"},
                           RevealEndCalls,
                           {"SetRevealMode(0)"}}));
  const int32_t barsOut = engine_.tick();
  EXPECT_EQ(PlayUntil(wipeToSu2), barsOut + 35) << "the wipe: 15, the fade, 20, the hand-over";
  // The hand-over moves player one's record into su2.
  EXPECT_EQ(world().Player(1).record.unitNumber, su2);

  // su2's level data is not there yet: KX waits at his order.
  Ticks(20);
  EXPECT_TRUE(Contains(Did(), "EndScriptedScene()")) << "the wipe ends 20 after the hand-over";
  Ticks(10);
  EXPECT_TRUE(Contains(TraceNow(), "su1_event01_block7_line 241"));
  EXPECT_EQ(Count(kxSentOn), 0);
  // Once su2 is added the order goes out on the next tick, and only once.
  world().AddUnit(su2);
  Tick();
  EXPECT_TRUE(Contains(Did(), kxSentOn));
  Ticks(5);
  EXPECT_EQ(Count(kxSentOn), 1);
}

TEST_F(Su1, MusicChainFollowsTheStoryStepByStep) {
  // A tick with the music flag up starts the chain's arrival step, so that step's cause tick is 1.
  TickWithMusicFlag();
  ASSERT_NO_FATAL_FAILURE(PlayThroughBriefing());
  ASSERT_GT(PlayUntil(briefingMusicQueued), 0);
  Ticks(5);
  world().FireVolume(su1, 689);
  world().AddUnit(su2);
  const int32_t wipe = PlayUntil(wipeToSu2);
  ASSERT_GT(wipe, 0);
  Ticks(60);

  struct Step {
    const char* cause;
    int32_t causeTick;
    Texts start;
    int wait;
    std::string queue;
  };
  const int32_t hint = FirstTickOf(hintShown);
  // Each step names its cause tick, the two channel calls on it, the wait, and the queue that
  // follows; the waits match the music chain's timed waits in su1Waits: 30, 75, 30, 30.
  const Step steps[] = {
      {"arrival",
       1,
       {"SetMusicChannel(0, \"MX_SU1_01\", 0, 45)", "SetMusicChannel(1, \"\", 15, 0)"},
       30,
       "QueueMusicTrack(7681, \"BG_SU1_01\", 0)"},
      {"the briefing's end, a tick before the hint",
       hint - 1,
       {"SetMusicChannel(1, \"BG_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 75, 0)"},
       75,
       briefingMusicQueued},
      {"KX's introduction",
       FirstTickOf(kxIntroStarts, hint),
       {"SetMusicChannel(0, \"MX_SU1_02\", 0, 45)", "SetMusicChannel(1, \"\", 15, 0)"},
       30,
       "QueueMusicTrack(7681, \"BG_SU1_01\", 0)"},
      {"the end of the wipe",
       wipe + 20,
       {"SetMusicChannel(1, \"BG_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)"},
       30,
       "QueueMusicTrack(7680, \"BG_SU1_01\", 0)"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.cause);
    EXPECT_TRUE(ContainsRun(DidOn(step.causeTick), step.start))
        << testing::PrintToString(DidOn(step.causeTick));
    // The queue must land exactly wait ticks after its cause and not one tick earlier.
    EXPECT_TRUE(Contains(DidOn(step.causeTick + step.wait), step.queue));
    EXPECT_FALSE(Contains(DidOn(step.causeTick + step.wait - 1), step.queue));
  }
  // Each music start appears once across the whole run.
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_SU1_01\", 0, 45)"), 1);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_SU1_02\", 0, 45)"), 1);
  EXPECT_EQ(world().Music(1).track, "BG_SU1_01");
  EXPECT_EQ(world().Music(0).queued, "BG_SU1_01")
      << "the last step queues on channel 0 the track channel 1 plays";
}

TEST_F(Su1, KxMusicWaitsUntilTheBriefingMusicHasQueuedItsTrack) {
  TickWithMusicFlag();
  ASSERT_NO_FATAL_FAILURE(PlayThroughBriefing());
  world().FireVolume(su1, 689);
  const int32_t intro = PlayUntil(kxIntroStarts);
  ASSERT_GT(intro, 0);
  // The introduction has begun, but its music has not: it waits for the briefing's queue.
  EXPECT_FALSE(Contains(Did(), "SetMusicChannel(0, \"MX_SU1_02\", 0, 45)"));
  const int32_t queued = PlayUntil(briefingMusicQueued);
  ASSERT_GT(queued, intro);
  // KX's music starts on the same tick as the queue, directly after it.
  EXPECT_TRUE(ContainsRun(Did(), {briefingMusicQueued, "SetMusicChannel(0, \"MX_SU1_02\", 0, 45)",
                                  "SetMusicChannel(1, \"\", 15, 0)"}));
}

TEST_F(Su1, TraceLinesNameTheUnitItsBlocksAndItsFistBump) {
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "su1_event01_block3_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "su1_event01_block3_line 103"));
  ASSERT_GT(PlayUntil(fistBumpStarts), 0);
  EXPECT_TRUE(Contains(TraceNow(), "su1_proc_fistbump_start_block0_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "su1_proc_fistbump_start_block0_line 885"));
  EXPECT_TRUE(Contains(TraceNow(), "su1_event01_block3_line 126"));
}

// su1's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su1Waits = {
    // entry camera; signal cameras
    {0, 0, 27, 0, "setcameraunitentry ends in its tick"},
    {1, 0, 76, 0, "signalcamera ends in its tick"},
    {1, 1, 82, 0, "signalcamera ends in its tick"},
    {1, 2, 88, 0, "signalcamera ends in its tick"},
    // the briefing
    {1, 3, 103, 1},
    {1, 3, 105, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 3, 110, 0, "dialog_open ends in its tick"},
    {1, 3, 115, 0}, {1, 3, 116, 0},
    {1, 3, 117, 0}, {1, 3, 119, 0}, {1, 3, 121, 1}, {1, 3, 123, 1}, {1, 3, 126, 90},
    {1, 3, 128, 90}, {1, 3, 130, 1}, {1, 3, 132, 1},
    {1, 3, 133, 0, "letterbox_end ends in its tick"},
    {1, 3, 134, 1},
    {1, 3, 136, 10}, {1, 3, 140, 1},
    {1, 3, 142, 0, "dialog_open ends in its tick"},
    {1, 3, 145, 1}, {1, 3, 147, 0},
    {1, 3, 149, 13}, {1, 3, 151, 1},
    {1, 3, 158, 0, "letterbox_end ends in its tick"},
    {1, 3, 161, 0},
    // the movement hint; PELLOW's two lines
    {1, 4, 175, 0}, {1, 5, 185, 0}, {1, 5, 189, 0},
    // KX's introduction and the wipe; KX sent on into su2
    {1, 6, 209, 0, "dialog_open ends in its tick"},
    {1, 6, 213, 30},
    {1, 6, 215, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 6, 218, 0}, {1, 6, 222, 0},
    {1, 6, 228, 0, "letterbox_end ends in its tick"},
    {1, 6, 230, 0}, {1, 7, 241, 0},
    // the music chain
    {2, 0, 259, 30}, {2, 1, 273, 75}, {2, 2, 287, 30}, {2, 3, 301, 30}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su1Road = {
    su1Waits,
    {{"fistbump_start",
      {{0, 0, 885, 30}, {0, 0, 894, 0, "setcamera ends in its tick"}, {0, 0, 896, 1},
       {0, 0, 901, 0}, {0, 0, 904, 0}, {0, 0, 906, 0, "random_partner_vo ends in its tick"},
       {0, 0, 911, 0}, {0, 0, 912, 0}, {0, 0, 916, 90}, {0, 0, 922, 0},
       {0, 0, 930, 0, "setcamera ends in its tick"}}}},
    {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 0}, {2, 1}, {2, 2}, {2, 3}},
};

// The game from its first tick, the music flag up throughout: the briefing and its hint, the
// players through the camera volumes and PELLOW's volume, KX's introduction, the wipe to su2 and
// KX's walk on into it; then the music held on long past its last step.
TEST_F(Su1, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // The music flag is set on the unit's state for the whole run instead of per tick.
  engine_.Unit(su1).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  // ExpectRoad checks the waits of su1Road while the lambda plays; an ASSERT inside the lambda
  // returns from the lambda only.
  ExpectRoad("su1", su1Road, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayThroughBriefing());
    // Player one occupies each signal-camera volume in turn, five ticks apiece.
    for (int32_t volume : {686, 687, 688}) {
      world().SetOccupants(su1, volume, engine::OccupantPlayerOne);
      Ticks(5);
    }
    world().FireVolume(su1, 685);
    Ticks(10);
    world().FireVolume(su1, 689);
    ASSERT_GT(PlayUntil(wipeToSu2), 0);
    Ticks(30);
    world().AddUnit(su2);
    ASSERT_GT(PlayUntil(kxSentOn), 0);
    Ticks(40);
  });
  // Two hundred more ticks after the road; the twelve music calls, three for each of the four
  // steps, must still appear once each, in order.
  Ticks(200);
  EXPECT_EQ(
      MusicCalls(engine_),
      (Texts{"SetMusicChannel(0, \"MX_SU1_01\", 0, 45)", "SetMusicChannel(1, \"\", 15, 0)",
             "QueueMusicTrack(7681, \"BG_SU1_01\", 0)", "SetMusicChannel(1, \"BG_SU1_01\", 0, 30)",
             "SetMusicChannel(0, \"\", 75, 0)", "QueueMusicTrack(11520, \"MX_SU1_02\", 0)",
             "SetMusicChannel(0, \"MX_SU1_02\", 0, 45)", "SetMusicChannel(1, \"\", 15, 0)",
             "QueueMusicTrack(7681, \"BG_SU1_01\", 0)", "SetMusicChannel(1, \"BG_SU1_01\", 0, 30)",
             "SetMusicChannel(0, \"\", 30, 0)", "QueueMusicTrack(7680, \"BG_SU1_01\", 0)"}));
}

TEST_F(Su1, AWrongEventVersionOnlyPrintsTheUnitsMessage) {
  // An event version the unit does not accept: the first tick logs only its message and nothing
  // else.
  engine_.services().eventVersion = 4102;
  Tick();
  EXPECT_EQ(sim::Texts(sim::OfTick(engine_.log(), engine_.tick())),
            Texts{"wrong event version for su1"});
}

// A player crossing volume 686, 687 or 688 gets its camera, whatever the camera state.
struct SignalCase {
  const char* name;
  int32_t volume;
  int32_t newState;
  int pos, target, third, param226, blend;
};
class Su1SignalCamera : public Su1World, public ::testing::TestWithParam<SignalCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenSu1()); }
};

TEST_P(Su1SignalCamera, PlayerCrossingTheVolumeGetsItsCamera) {
  const SignalCase& c = GetParam();
  Tick();
  Var(g_camerastate1) = 7;  // out of any range: the signal cameras test none
  world().SetOccupants(su1, c.volume, engine::OccupantPlayerOne);
  Tick();
  // Views are 1 for player one; the id 25 and 200 are the same for every signal camera.
  EXPECT_TRUE(ContainsRun(Did(), Camera(1, c.pos, c.target, c.third, 25, 200, c.param226, c.blend)))
      << testing::PrintToString(Did());
  // Each volume sets its own state, 2, 3 or 4, whatever state was there before.
  EXPECT_EQ(Var(g_camerastate1), c.newState);
  EXPECT_FALSE(Contains(Did(), "SelectPlayerView(2)")) << "player two is not in the volume";
}

// Each case's name becomes its test's suffix.
INSTANTIATE_TEST_SUITE_P(Volumes, Su1SignalCamera,
                         ::testing::Values(SignalCase{"Volume686", 686, 2, 3806, 3807, 3817, 0, 10},
                                           SignalCase{"Volume687", 687, 3, 3808, 3809, 3809, 0, 10},
                                           SignalCase{"Volume688", 688, 4, 3810, 3811, 3811, 1,
                                                      145}),
                         [](const auto& info) { return std::string(info.param.name); });

// Either player's arrival sets the tutorial up; only player one's starts the briefing.
struct ArrivalCase {
  const char* name;
  int32_t one, two;
  bool setUp, briefing;
};
class Su1Arrival : public Su1World, public ::testing::TestWithParam<ArrivalCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenSu1()); }
};

TEST_P(Su1Arrival, TutorialSetUpForEitherPlayerBriefingForPlayerOne) {
  const ArrivalCase& c = GetParam();
  // Player one's unit, then player two's; nowhere leaves that player outside su1.
  Place(c.one, c.two);
  Ticks(3);
  EXPECT_EQ(Count("DisablePlayerWeapons()"), c.setUp ? 1 : 0);
  EXPECT_EQ(Count(briefingStarts), c.briefing ? 1 : 0);
  // Player one walks in later: the briefing starts then, the set-up does not repeat.
  Place(su1, c.two);
  Tick();
  // In every case the set-up has run exactly once and the briefing has started once:
  // PlayerTwoAlone does not set up again, Neither does both now.
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 1);
  EXPECT_EQ(Count(briefingStarts), 1);
}

INSTANTIATE_TEST_SUITE_P(Players, Su1Arrival,
                         ::testing::Values(ArrivalCase{"PlayerOneAlone", su1, nowhere, true, true},
                                           ArrivalCase{"PlayerTwoAlone", nowhere, su1, true, false},
                                           ArrivalCase{"Neither", nowhere, nowhere, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Su1Module, UnitSortsFirstAndHandsOutItsVariableTable) {
  // The names must be consecutive from 3673, so g_camerastate1, the 18th, lands at 3673+17 = 3690
  // and rnd_vo, the 22nd, at 3694, matching the constants above.
  ExpectConsecutiveVariables(
      SU_SCRIPTS, "su1", 3673,
      {"su1loaded",   "startingdialog", "vohandle",       "triggermusic1end", "taught_move",
       "pellowlines", "activatekx",     "kxintro_isover", "kx_move",          "mxguard01",
       "mxpass1",     "mxguard02",      "mxpass2",        "mxguard03",        "mxpass3",
       "mxguard04",   "mxpass4",        "g_camerastate1", "g_camerastate2",   "shield_attach",
       "breachkaput", "rnd_vo",         "voketh",         "vodorva",          "vo_guard",
       "sfxalarm",    "runonce",        "waitingonload",  "health_checked",   "play",
       "killwatcher"});
  std::string error;
  auto module = platform::ScriptModule::Open(SU_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  // FindUnit gives su1's index among the module's units, and it must be 0.
  EXPECT_EQ(module->FindUnit("su1"), 0) << "su1 sorts first among the su units";
}

}  // namespace
