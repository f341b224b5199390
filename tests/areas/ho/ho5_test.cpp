// ho5, QO's room, loaded from ho_scripts.so and played in the stand-in engine: player one's
// arrival (wave 2, the lagging partner, the introduction with its marks, reveals and black fades),
// QO's talk, the healing and object 1996's two states, the elevator door, QO's death watch, the
// exit to ho6 at volume 346, the music chain, and the level data the road waits for.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho4 = engine::unit::ho4;
constexpr int32_t ho5 = engine::unit::ho5;
constexpr int32_t ho6 = engine::unit::ho6;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

constexpr int32_t qo = 1995, introObject = 1996, elevatorDoor = 2006, exitVolume = 346;
constexpr engine::Vec4 playerOneMark = {500.0f, 0.0f, 40.0f, 1.0f};   // placement 1992
constexpr engine::Vec4 playerTwoMark = {560.0f, 0.0f, -40.0f, 1.0f};  // placement 1993

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Black(int duration) {
  return "FadeScreenLayer(10, 100, " + std::to_string(duration) + ")";
}
std::string Clear(int duration) {
  return "FadeScreenLayer(10, 0, " + std::to_string(duration) + ")";
}
std::string Marker(int32_t n) { return "placement(47," + std::to_string(n) + "), 47, 0)"; }

Texts EntryCamera(int view) { return CameraCalls(ho5, view, 1997, 1998, 1998, 25, 100, 1, 60); }
Texts Warped(int player, const std::string& position) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, position(" + position + "))",
          "SetObjectUnit(" + who + ", 47)"};
}
// A reveal's end, back to the room's camera.
const Texts revealEnds = {"FadeScreenLayer(11, 0, 30)",
                          "SetCameraPosition(" + Marker(1997),
                          "SetCameraTarget(" + Marker(1998),
                          "SetCameraThirdMarker(" + Marker(1998),
                          "SelectCamera(0, 0)",
                          "ApplyCamera(9)",
                          "SetCameraParam(226, 1)",
                          "SetCameraBlend(200)",
                          "SetLetterboxMode(0, 0)",
                          "SetScreenLayerEnabled(11, 0)",
                          "EndScriptedScene()"};

const std::string waveStarts = "StartWave(2)";
const Texts introBegins = {"BeginScriptedScene()", "SendMessage(player1, MsgPrepareForCutscene, 0)",
                           "SendMessage(player1, MsgHoldPlayer, 1)"};
const std::string doorReady = State(elevatorDoor, 3);
const Texts talkOpens = {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                         "OpenScreen(\"ho\")"};
const Texts watcherEnds = {
    "SendMessage(player1, MsgHoldPlayer, 1)", "SendMessage(player2, MsgHoldPlayer, 1)",
    "SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"};
const Texts talkCloses = {"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)",
                          "ShowText(0)"};
const Texts playersHealed = {"EndScriptedScene()", "SendMessage(player1, MsgHealPlayer, 0)",
                             "SendMessage(player2, MsgHealPlayer, 0)", State(introObject, 0)};
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
const Texts exitBegins = {"BeginScriptedScene()", Black(15)};
const std::string toHo6 = "GoToUnit(\"Ho6\")";

// QO's talk: the subtitle and the voice of each line, in order.
const Texts talkTexts = {"ShowText(405010)", "ShowText(405030)", "ShowText(405040)",
                         "ShowText(405050)", "ShowText(405060)", "ShowText(405070)",
                         "ShowText(405080)"};
std::string Voice(const std::string& name) {
  return "StartVoiceLine(\"vo\\dialog\\ho\\" + name + "\", 1047)";
}
const Texts talkVoices = {Voice("QO_L04_STORY_001"),  Voice("QO_L04_OBJ_001"),
                          Voice("KETH_L04_OBJ_002"),  Voice("QO_L04_OBJ_002"),
                          Voice("DORVA_L04_OBJ_014"), Voice("KETH_L04_OBJ_026"),
                          Voice("QO_L04_STORY_004")};

// The introduction's ticks from player one's arrival on tick 1 to the start of the talk.
constexpr int32_t marksTick = 2, talkTick = 348;

// ho5 as ho4 hands over: both players here behind the black screen, the scene still open; the
// markers, QO, object 1996, the elevator door and the exit volume there, ho6 loaded.
class Ho5World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho5", ho5));
    for (int32_t m : {1992, 1993, 1997, 1998, 1999, 2000, 2001, 2002})
      if (withheldMarkers_.count(m) == 0) PlaceMarker(m);
    for (int32_t n : {qo, introObject, elevatorDoor}) world().AddObject(n);
    world().AddVolume(ho5, exitVolume);
    world().AddUnit(ho6);
    world().inScriptedScene = true;
    Place(ho5, ho5);
  }
  void PlaceMarker(int32_t m) {
    world().AddPlacement(ho5, m,
                         m == 1992   ? playerOneMark
                         : m == 1993 ? playerTwoMark
                                     : engine::Vec4{});
  }
  // Plays on to the talk's start and through its seven lines, each heard to its end.
  void PlayThroughTheTalk() {
    TicksUntil(talkTick - 1);
    ASSERT_GT(PlayUntil(watcherEnds.front(), 1000), 0);
  }

  std::set<int32_t> withheldMarkers_;  // markers the level lacks until the test places them
};
using Ho5 = WorldTest<Ho5World>;
template <class Case>
using Ho5Cases = WorldCases<Ho5World, Case>;
// ho5 with a reveal's camera markers missing until the test places them.
class Ho5LateMarkers : public Ho5World, public testing::Test {
 protected:
  void SetUp() override {
    withheldMarkers_ = {2001, 1999};
    ASSERT_NO_FATAL_FAILURE(OpenWorld());
  }
};

TEST_F(Ho5, PlayerOnesArrivalSetsThePlayersOnTheirMarksAndRunsTheRevealsBetweenBlackFades) {
  const std::map<int32_t, Texts> intro = PlayTo(talkTick - 1);
  const std::map<int32_t, Texts> expected = {
      {1, Joined({EntryCamera(1), EntryCamera(2), {waveStarts}, introBegins, {doorReady}})},
      {marksTick, Joined({Warped(1, "500, 0, 40"),
                          Warped(2, "560, 0, -40"),
                          {"SendMessage(player1, MsgHoldPlayer, 0)", Black(10)}})},
      {42, Joined({RevealCalls(ho5, 2001, 2002, 0), {Black(60)}})},
      {102, {Clear(60)}},
      {162, {Black(20)}},
      {182, revealEnds},
      {185, Joined({RevealCalls(ho5, 1999, 2000, 0), {Clear(20)}})},
      {205, {Black(15)}},
      {220, {Clear(15)}},
      {255, {Black(30)}},
      {315, Joined({{"ShowText(0)", "OpenScreen(\"Ho\")"}, revealEnds})},
      {318, {Clear(30), "RampSoundGroup(9, 50, 30)"}},
  };
  EXPECT_EQ(intro, expected);
  EXPECT_EQ(world().Player(1).record.position.x, playerOneMark.x);
  EXPECT_EQ(world().Player(2).record.position.z, playerTwoMark.z);
  for (const char* flag : {"prepunit", "drqointro", "open_elevator"})
    EXPECT_EQ(Var(flag), 1) << flag;
  EXPECT_EQ(Var("triggermusicend"), 0);
  EXPECT_EQ(Count(missionFailed), 0);
}

TEST_F(Ho5, QosTalkPlaysItsSevenLinesThenTheScreenClearsThePlayersAreHealedAndObject1996Cycles) {
  TicksUntil(talkTick - 1);
  Tick();
  EXPECT_EQ(Did(), Joined({talkOpens, {talkTexts[0], talkVoices[0]}}))
      << "the talk opens and QO's first line is prepared in one tick";
  EXPECT_NE(Var("vohandle"), 0);
  ASSERT_GT(PlayUntil(watcherEnds.front(), 1000), 0);
  EXPECT_EQ(Calls("ShowText(4"), talkTexts);
  EXPECT_EQ(Calls("StartVoiceLine("), talkVoices);
  EXPECT_EQ(Count("ShowDebugText("), 0) << "the watcher always finds a line prepared";
  EXPECT_EQ(Did(), watcherEnds);
  const int32_t watcherEnded = Now();
  EXPECT_EQ(PlayUntil(talkCloses.front(), 10), watcherEnded + 1);
  EXPECT_EQ(Did(), talkCloses);
  EXPECT_EQ(Var("triggermusicend"), 1);
  const int32_t closed = Now();
  EXPECT_EQ(PlayUntil(playersHealed.front(), 10), closed + 5);
  EXPECT_EQ(Did(), playersHealed);
  EXPECT_FALSE(world().inScriptedScene);
  const int32_t healed = Now();
  EXPECT_EQ(PlayUntil(State(introObject, 1), 700), healed + 600);
  Ticks(700);
  EXPECT_EQ(Calls("SendMessage(object(1996)"),
            (Texts{State(introObject, 0), State(introObject, 1)}));
  EXPECT_EQ(Count(playersHealed[1]) + Count(playersHealed[2]), 2) << "healed once";
  EXPECT_EQ(Count(talkOpens[2]), 1) << "the introduction runs once";
  EXPECT_EQ(Count(toHo6), 0) << "nobody walked into volume 346";
}

TEST_F(Ho5, Volume346TakesThePlayersToHo6BehindABlackFadeOnce) {
  PlayThroughTheTalk();
  Ticks(20);
  world().FireVolume(ho5, exitVolume);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), exitBegins);
  EXPECT_EQ(PlayUntil(toHo6, 30), fired + 15);
  EXPECT_EQ(Var("warp_away"), 1);
  EXPECT_EQ(world().Player(1).record.unitNumber, ho6);
  EXPECT_TRUE(world().inScriptedScene) << "the scene and the black screen stay for ho6";
  Place(ho5, ho5);
  world().FireVolume(ho5, exitVolume);
  Ticks(40);
  EXPECT_EQ(Count(toHo6), 1);
}

TEST_F(Ho5, Volume346DuringTheIntroductionLeavesBeforeTheTalkAndTheHealing) {
  Ticks(100);
  world().FireVolume(ho5, exitVolume);
  Tick();
  EXPECT_EQ(Did(), exitBegins);
  EXPECT_EQ(PlayUntil(toHo6, 30), 101 + 15);
  for (const std::string& skipped : {talkOpens[2], playersHealed[1], State(introObject, 0)})
    EXPECT_EQ(Count(skipped), 0) << skipped;
}

// Who stands in ho5 first: the arrival and the introduction wait for player one; the elevator
// door is readied on the first tick whoever is here.
struct Arrival {
  const char* name;
  int32_t one, two;
  bool synced;  // player two lags behind and takes player one's camera and state
};

using Ho5Arrival = Ho5Cases<Arrival>;

TEST_P(Ho5Arrival, OnlyPlayerOneStartsTheWaveAndTheIntroductionAndALaggingPartnerIsCaughtUp) {
  const Arrival& c = GetParam();
  Place(c.one, c.two);
  Tick();
  EXPECT_TRUE(Contains(Did(), doorReady));
  EXPECT_EQ(Count(waveStarts), c.one == ho5 ? 1 : 0);
  EXPECT_EQ(Count(introBegins[1]), c.one == ho5 ? 1 : 0);
  Ticks(3);
  if (c.one != ho5) Place(ho5, c.two);
  Ticks(3);
  EXPECT_EQ(Count(waveStarts), 1);
  EXPECT_EQ(Count(introBegins[1]), 1);
  EXPECT_EQ(Count("CopyPlayerState(1, 2)"), c.synced ? 1 : 0);
  EXPECT_EQ(Count(doorReady), 1);
  EXPECT_EQ(world().Player(2).record.unitNumber, ho5) << "player two is set on his mark";
}

INSTANTIATE_TEST_SUITE_P(Ho5, Ho5Arrival,
                         testing::Values(Arrival{"BothTogether", ho5, ho5, false},
                                         Arrival{"PlayerOneFirst", ho5, ho4, true},
                                         Arrival{"PlayerTwoFirst", nowhere, ho5, false}),
                         CaseName);

// QO's death fails the mission once, at any time while the unit runs; QO gone from the level,
// or not there yet, fails nothing.
struct QoFate {
  const char* name;
  int32_t tick;  // when it befalls him
  bool killedInPlace;
  int failures;
};

using Ho5Qo = Ho5Cases<QoFate>;

TEST_P(Ho5Qo, QosDeathFailsTheMissionOnceAndOnlyWhileHeIsFound) {
  const QoFate& c = GetParam();
  TicksUntil(c.tick - 1);
  if (c.killedInPlace) {
    world().KillInPlace(qo);
  } else {
    world().KillObject(qo);
  }
  Tick();
  EXPECT_EQ(Count(missionFailed), c.failures);
  Ticks(50);
  EXPECT_EQ(Count(missionFailed), c.failures);
  EXPECT_EQ(Var("qoisdead"), c.failures);
}

INSTANTIATE_TEST_SUITE_P(Ho5, Ho5Qo,
                         testing::Values(QoFate{"DiesOnArrival", 1, true, 1},
                                         QoFate{"DiesDuringTheReveals", 100, true, 1},
                                         QoFate{"DiesDuringTheTalk", 400, true, 1},
                                         QoFate{"RemovedFromTheLevel", 100, false, 0}),
                         CaseName);

TEST_F(Ho5, QoNotYetInTheLevelFailsNothing) {
  world().Object(qo)->live = false;
  Ticks(20);
  EXPECT_EQ(Count(missionFailed), 0);
  EXPECT_EQ(Var("qoisdead"), 0);
}

TEST_F(Ho5, EachLineOfTheTalkWaitsWhilePlayIsSet) {
  TicksUntil(talkTick - 1);
  Var("play") = 1;
  Ticks(40);
  EXPECT_TRUE(Contains(Calls("OpenScreen("), talkOpens[2])) << "the talk has opened";
  EXPECT_EQ(Calls("StartVoiceLine("), Texts{});
  Var("play") = 0;
  Tick();
  EXPECT_EQ(Did(), (Texts{talkTexts[0], talkVoices[0]}));
}

TEST_F(Ho5, TheElevatorDoorWaitsForItsObjectAndIsReadiedOnce) {
  world().Object(elevatorDoor)->live = false;
  TraceOn();
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "ho5_event01_block2_line 188"));
  EXPECT_EQ(Count(doorReady), 0);
  world().Object(elevatorDoor)->live = true;
  Tick();
  EXPECT_TRUE(Contains(Did(), doorReady));
  Ticks(20);
  EXPECT_EQ(Count(doorReady), 1);
}

TEST_F(Ho5LateMarkers, TheIntroductionWaitsAtARevealUntilItsCameraMarkerIsPlaced) {
  TraceOn();
  TicksUntil(60);
  EXPECT_TRUE(Contains(TraceNow(), "ho5_event01_block0_line 81"));
  EXPECT_EQ(Count("SetCameraPosition(" + Marker(2001)), 0);
  EXPECT_EQ(Count(Black(60)), 0) << "the black fade after the reveal waits with it";
  PlaceMarker(2001);
  Tick();
  const Texts reveal = RevealCalls(ho5, 2001, 2002, 0);
  EXPECT_EQ(Did(), Joined({Texts(reveal.begin() + 5, reveal.end()), {Black(60)}}))
      << "only the markers waited";
  const int32_t revealed = Now();
  EXPECT_EQ(PlayUntil(Clear(60), 100), revealed + 60);
}

// The chain: the chapter's theme on arrival with the room's background queued, the background
// again once the talk is over, and the elevator's track queued straight after; each step once.
TEST_F(Ho5, MusicRunsThreeCuesAndQueuesTheElevatorsTrackOnceTheTalkIsOver) {
  const Texts first = {"SetMusicChannel(1, \"MX_HO1_01\", 0, 65)",
                       "SetMusicChannel(0, \"\", 45, 0)",
                       "QueueMusicTrack(7680, \"BG_HO5_01\", 0)"};
  const Texts second = {"SetMusicChannel(0, \"BG_HO5_01\", 0, 30)",
                        "SetMusicChannel(1, \"\", 65, 0)",
                        "QueueMusicTrack(7681, \"BG_HO5_01\", 0)"};
  const Texts third = {"SetMusicChannel(1, \"BG_HO5_01\", 0, 30)",
                       "SetMusicChannel(0, \"\", 45, 0)",
                       "QueueMusicTrack(1280, \"MX_Elevator_01\", 0)"};
  TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Texts(first.begin(), first.begin() + 2));
  EXPECT_EQ(PlayUntil(first[2], 40), 1 + 30);
  engine_.Unit(ho5).stateFlags = engine::UnitFlagMusic;  // the flag stays up from now on
  PlayThroughTheTalk();
  EXPECT_EQ(MusicCalls(engine_), first) << "the second cue waits for the talk's end";
  const int32_t closed = PlayUntil(second[0], 10);
  ASSERT_GT(closed, 0);
  EXPECT_EQ(PlayUntil(second[2], 70), closed + 65);
  EXPECT_TRUE(ContainsRun(Did(), {second[2], third[0], third[1]}))
      << "the third cue follows on the same tick";
  EXPECT_EQ(PlayUntil(third[2], 50), closed + 65 + 45);
  EXPECT_EQ(world().Music(0).queued, "MX_Elevator_01");
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), Joined({first, second, third}));
  EXPECT_EQ(Var("mxpass3"), 1);
}

TEST_F(Ho5, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"ho5_event00_block0_line 0", "ho5_proc_setcameraunitentry_block0_line 0",
                   "ho5_proc_setcamera_block0_line 0", "ho5_proc_setcameraunitentry_block1_line 0",
                   "ho5_proc_setcamera_block0_line 0", "ho5_event00_block1_line 0",
                   "ho5_event01_block0_line 0", "ho5_event01_block2_line 0",
                   "ho5_event02_block0_line 0"}));
  Tick();
  EXPECT_EQ(TraceNow(), (Texts{"ho5_event00_block0_line 0", "ho5_event01_block0_line 74",
                               "ho5_event02_block0_line 218"}));
  ExpectOnlyTheVersionMessage("ho5");
}

// ho5's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho5EventWaits = {
    // the entry camera; the arrival
    {0, 0, 27, 0},
    {0, 1, 49, 0},
    // the introduction: marks, reveals and fades
    {1, 0, 74, 1},
    {1, 0, 75, 0},
    {1, 0, 76, 0},
    {1, 0, 79, 40},
    {1, 0, 81, 0},
    {1, 0, 84, 60},
    {1, 0, 88, 60},
    {1, 0, 91, 20},
    {1, 0, 92, 0},
    {1, 0, 93, 3},
    {1, 0, 94, 0},
    {1, 0, 96, 20},
    {1, 0, 100, 15},
    {1, 0, 105, 35},
    {1, 0, 116, 60},
    {1, 0, 119, 0},
    {1, 0, 120, 3},
    {1, 0, 124, 30},
    // the talk, the screen back, object 1996
    {1, 0, 126, 0, "dialog_open ends in its tick"},
    {1, 0, 129, 0},
    {1, 0, 133, 0},
    {1, 0, 136, 0},
    {1, 0, 138, 0},
    {1, 0, 140, 0},
    {1, 0, 142, 0},
    {1, 0, 144, 0},
    {1, 0, 145, 0},
    {1, 0, 153, 5},
    {1, 0, 160, 0},
    {1, 0, 161, 600},
    {1, 0, 162, 0},
    // the elevator door; the exit
    {1, 2, 188, 0},
    {1, 3, 199, 15},
    // the music
    {2, 0, 218, 30},
    {2, 1, 232, 65},
    {2, 2, 245, 45}};

const UnitWaits ho5Waits = {
    ho5EventWaits,
    {},
    {{0, 1}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}},
};

// The engine with the room camera's marker 1997 gone from the level while a test hides it.
class HiddenRoomMarker {
 public:
  static void Install(sim::Engine& engine) {
    hidden_ = false;
    engine::ServiceSlot& slot =
        engine.services()
            .slots[engine::SlotIndex(static_cast<int>(engine::Service::FindPlacement))];
    real_ = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(&Find);
  }
  static void Hide(bool hidden) { hidden_ = hidden; }

 private:
  static engine::Placement* Find(int32_t u, int32_t n) {
    if (hidden_ && u == ho5 && n == 1997) return nullptr;
    return reinterpret_cast<engine::Placement* (*)(int32_t, int32_t)>(real_)(u, n);
  }
  static inline bool hidden_;
  static inline engine::ServiceSlot real_;
};

// With the music flag up throughout, the level data turning up late, the reveals' camera
// markers later still and the room camera's marker gone as each reveal ends: the arrival, the
// introduction, the talk, the healing and object 1996's states, then the exit to ho6.
TEST_F(Ho5LateMarkers, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho5).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  HiddenRoomMarker::Install(engine_);
  // The room camera's marker gone from the wait before a reveal's end until 2 ticks into it.
  const auto revealEndWaits = [&](int before, int end) {
    const auto at = [&](int line) {
      return Contains(TraceNow(), "ho5_event01_block0_line " + std::to_string(line));
    };
    ASSERT_TRUE(RunUntil([&] { return at(before); }));
    HiddenRoomMarker::Hide(true);
    ASSERT_TRUE(RunUntil([&] { return at(end); }));
    Ticks(2);
    HiddenRoomMarker::Hide(false);
  };
  ExpectRoad("ho5", ho5Waits, [&] {
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), "ho5_event01_block0_line 81"); }));
    Ticks(2);
    PlaceMarker(2001);
    revealEndWaits(91, 92);
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), "ho5_event01_block0_line 94"); }));
    Ticks(2);
    PlaceMarker(1999);
    revealEndWaits(116, 119);
    ASSERT_GT(PlayUntil(State(introObject, 1), 2000), 0);
    world().FireVolume(ho5, exitVolume);
    ASSERT_GT(PlayUntil(toHo6, 30), 0);
    Ticks(3);
  });
  EXPECT_EQ(FirstMissing(All(), {waveStarts, introBegins[1], doorReady, talkVoices[6],
                                 playersHealed[1], State(introObject, 1), toHo6}),
            "");
}

TEST(Ho5Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho5", 1853,
      {"prepunit",      "drqointro",     "vohandle",      "triggermusicend", "qoisdead",
       "open_elevator", "warp_away",     "music_guard01", "mxpass1",         "music_guard02",
       "mxpass2",       "music_guard03", "mxpass3",       "g_camerastate1",  "g_camerastate2",
       "shield_attach", "breachkaput",   "rnd_vo",        "voketh",          "vodorva",
       "vo_guard",      "sfxalarm",      "runonce",       "waitingonload",   "health_checked",
       "play",          "killwatcher"});
}

}  // namespace
