// te6, the helicopter ride and its crash, loaded from te_scripts.so and played in the stand-in
// engine: the players placed in their seats under a reveal as they come in, the helicopter
// setting off with player one here (te5 and te7 hidden), the talk in three parts beside the
// crash's timed chain, te7 shown again and the fist bump on to te7 once both are over, and the
// music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t te6 = engine::unit::te6;
constexpr int32_t te5 = engine::unit::te5;
constexpr int32_t te7 = engine::unit::te7;
constexpr int32_t helicopter = 3563;
constexpr int32_t crashStart = 2;  // the launch's dialogue closes on the tick after arrival

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(83," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string UnitHidden(int32_t u, int hidden) {
  return "SetUnitHidden(unit(" + std::to_string(u) + "), " + std::to_string(hidden) + ")";
}
const std::string spawnHelicopter = "SpawnPlacement(placement(83,3563))";
const std::string seatOne = "SendMessage(player1, MsgWarpToPosition, position(10, 20, 30))";
const std::string seatTwo = "SendMessage(player2, MsgWarpToPosition, position(40, 50, 60))";
const std::string handOver = "BeginUnitTransition(0)";
const std::string lastLine = "vo\\dialog\\te\\KETH_L06_STORY_009";
const Texts talk = {"vo\\dialog\\te\\DORVA_L06_OBJ_014",   "vo\\dialog\\te\\PELLOW_L06_OBJ_008",
                    "vo\\dialog\\te\\KETH_L06_OBJ_014",    "vo\\dialog\\te\\DORVA_L06_OBJ_017",
                    "vo\\dialog\\te\\DORVA_L06_OBJ_018",   "vo\\dialog\\te\\KETH_L06_STORY_003",
                    "vo\\dialog\\te\\KETH_L06_STORY_005",  "vo\\dialog\\te\\DORVA_L06_STORY_003",
                    "vo\\dialog\\te\\DORVA_L06_STORY_004", lastLine};

class Te6World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te6", te6));
    sim::World& w = world();
    for (int32_t placed : {3561, 3562, helicopter, 3570, 3571, 3572, 3573})
      if (placed != 3572 || !revealLate_) w.AddPlacement(te6, placed);
    w.PlacementOf(te6, 3561)->record.position = {10.0f, 20.0f, 30.0f, 0.0f};  // the players' seats
    w.PlacementOf(te6, 3562)->record.position = {40.0f, 50.0f, 60.0f, 0.0f};
    for (int32_t piece : {3556, 3557, 3558, 3559, 3560}) w.AddObject(piece);
    w.AddObject(helicopter).live = false;  // placed as the players come in
    w.AddTerrainGroup(te6, 10);
    w.AddTerrainGroup(te6, 32);
    w.AddUnit(te5);
    if (!late_) {
      w.AddTerrainGroup(te6, 33);
      w.AddUnit(te7);
    } else {
      w.Object(3559)->live = false;
    }
    Place(te6, te6);  // te5 switches both players over
  }
  // The voice lines started so far, by path.
  Texts Spoken() {
    Texts paths;
    for (engine::VoiceHandle h = 1; world().Voice(h) != nullptr; ++h)
      paths.push_back(world().Voice(h)->path);
    return paths;
  }
  // The players heard every line at once but the talk's last, which plays on until `tick`.
  void AfterTick() override {
    if (holdLastLineUntil_ == 0) return;
    for (engine::VoiceHandle h = 1; world().Voice(h) != nullptr; ++h) {
      const sim::VoiceLineState& line = *world().Voice(h);
      if (line.playing && (line.path != lastLine || Now() >= holdLastLineUntil_))
        world().FinishVoiceLine(h);
    }
  }
  // The tick on which the players, in their seats again, hear the talk's second part out.
  int32_t holdLastLineUntil_ = 0;
  bool late_ = false;        // te7, group 33 and piece 3559 withheld
  bool revealLate_ = false;  // the entry's reveal camera withheld
};
using Te6 = WorldTest<Te6World>;

TEST_F(Te6, TheVariableTableAndTheVersionMessage) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te6", 3422,
      WithStandardVariables({"unit_camera", "helicopterlaunched", "vohandle", "helicopterdialouge",
                             "helicoptercrashing", "triggermusiccinemaend", "dialogfinshed",
                             "helicopterdone", "unitfinished", "mxguard01", "mxpass1",
                             "mxguard02"}));
  ExpectOnlyTheVersionMessage("te6");
}

TEST_F(Te6, BothPlayersArriveInTheirSeatsUnderTheRevealAndTheHelicopterSetsOff) {
  Tick();
  const Texts arrival = Did();
  EXPECT_EQ(FirstMissing(arrival,
                         {"SetCameraPosition(placement(83,3572), 83, 0)",
                          "SetCameraTarget(placement(83,3573), 83, 0)", "SelectCamera(25, 0)",
                          seatOne, seatTwo, "FadeScreenLayer(10, 0, 15)", "SetPlayerTwoLinked(0)",
                          UnitHidden(te5, 1), UnitHidden(te7, 1), Group(32, 1), Group(33, 1),
                          "OpenScreen(\"te\")", "RampSoundGroup(9, 50, 30)"}),
            "");
  Ticks(20);
  EXPECT_EQ(FirstTickOf(spawnHelicopter), 16) << "15.0 after the screen fades in";
  EXPECT_EQ(Var("unit_camera"), 1);
  EXPECT_EQ(Var("helicopterlaunched"), 1);
  EXPECT_EQ(Count(spawnHelicopter), 1);
  EXPECT_EQ(Count(UnitHidden(te7, 1)), 1);
  EXPECT_EQ(FirstTickOf("SetLetterboxMode(0, 1)", 1), -1) << "the crash's reveal waits 160.0";
}

// The crash's chain, each step on its tick from the ride's start: its waits add up to 490.0.
TEST_F(Te6, TheCrashBreaksTheHelicopterPieceByPieceAndShowsTheCrashSite) {
  const std::vector<std::pair<std::string, int32_t>> chain = {
      {"SetCameraPosition(placement(83,3570), 83, 0)", 160},
      {State(helicopter, 1), 160},
      {State(3559, 0), 240},
      {State(3557, 0), 285},
      {State(3556, 0), 340},
      {Group(10, 1), 360},
      {State(3558, 0), 465},
      {"ShakeCamera(15, 2400)", 465},
      {"ShakeCamera(20, 640)", 480},
      {State(3560, 0), 480},
      {Group(32, 0), 490},
      {Group(33, 0), 490},
  };
  TicksUntil(crashStart + 490);
  for (const auto& [call, after] : chain) {
    SCOPED_TRACE(call);
    EXPECT_EQ(FirstTickOf(call), crashStart + after);
    EXPECT_EQ(Count(call), 1);
  }
  EXPECT_EQ(Var("helicopterdone"), 1);
  EXPECT_EQ(FirstTickOf(handOver), crashStart + 490) << "the talk was over long before";
}

TEST_F(Te6, TheTalkRunsInThreePartsThePlayersSeatedAgainBeforeTheSecondThenTe7IsShown) {
  ASSERT_TRUE(RunUntil([&] { return Var("dialogfinshed") == 1; }));
  EXPECT_EQ(Spoken(), talk);
  const Texts all = All();
  EXPECT_EQ(
      FirstMissing(all, {"StartVoiceLine(\"" + talk[3] + "\", 1083)", "ShowText(0)",
                         "OpenScreen(\"te\")", "StartVoiceLine(\"" + talk[4] + "\", 1083)",
                         "RampSoundGroup(9, 100, 30)", seatOne, seatTwo, "OpenScreen(\"te\")",
                         "RampSoundGroup(9, 50, 30)", "StartVoiceLine(\"" + talk[5] + "\", 1083)",
                         "StartVoiceLine(\"" + lastLine + "\", 1083)", "RampSoundGroup(9, 100, 30)",
                         "FadeScreenLayer(11, 0, 30)", "ShowText(0)", UnitHidden(te7, 0),
                         "SetPlayerTwoLinked(1)"}),
      "");
  EXPECT_EQ(Count(seatOne), 2) << "on entry and again";
  EXPECT_EQ(Count(seatTwo), 2);
  // KETH's first story line is followed 30.0 later by his second
  const int32_t heard = FirstTickOf("StartVoiceLine(\"" + talk[5] + "\", 1083)");
  EXPECT_GE(FirstTickOf("StartVoiceLine(\"" + talk[6] + "\", 1083)"), heard + 30);
  EXPECT_EQ(Count(handOver), 0) << "the crash is still going on";
  EXPECT_EQ(Calls("ShowDebugText(").size(), 0u) << "no watcher ever found an empty handle";
}

// The hand-over comes on the tick the later of the talk and the crash is over.
struct Later {
  const char* name;
  int32_t lastLineHeardOn;  // 0: every line heard at once
};
class Te6HandOver : public WorldCases<Te6World, Later> {};

TEST_P(Te6HandOver, TheFistBumpToTe7ComesOnceBothTheTalkAndTheCrashAreOver) {
  holdLastLineUntil_ = GetParam().lastLineHeardOn;
  SetListening(holdLastLineUntil_ == 0);
  ASSERT_TRUE(RunUntilCalled(handOver));
  const int32_t bump = Now();
  const int32_t crashOver = FirstTickOf(Group(33, 0));
  const int32_t talkOver = FirstTickOf("SetPlayerTwoLinked(1)");
  EXPECT_EQ(crashOver, crashStart + 490);
  EXPECT_EQ(bump, std::max(crashOver, talkOver));
  EXPECT_EQ(Did(), Joined({GetParam().lastLineHeardOn == 0
                               ? Texts{Group(32, 0), Group(33, 0)}
                               : Texts{UnitHidden(te7, 0), "SetPlayerTwoLinked(1)"},
                           {"BeginScriptedScene()", handOver}}));
  Ticks(16);
  EXPECT_EQ(FirstTickOf("GoToUnit(\"Te7\")"), bump + 15) << "te7 is loaded: 15.0 after";
  EXPECT_EQ(Count(handOver), 1);
}

INSTANTIATE_TEST_SUITE_P(Te6, Te6HandOver,
                         testing::Values(Later{"CrashOverLast", 0}, Later{"TalkOverLast", 600}),
                         CaseName);

TEST_F(Te6, PlayerOneAloneIsFollowedByTheLaggingPlayerTwoAndTheHelicopterSetsOffAtOnce) {
  Place(te6, te5);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)",
                                 "SetCameraPosition(placement(83,3572), 83, 0)", UnitHidden(te5, 1),
                                 UnitHidden(te7, 1)}),
            "");
  Ticks(20);
  EXPECT_EQ(Count(spawnHelicopter), 1);
  EXPECT_EQ(Count(UnitHidden(te5, 1)), 1);
}

// The entry's reveal camera 3572 not placed yet: the entry waits before it seats anyone.
class Te6RevealLateWorld : public Te6World {
 protected:
  void OpenWorld() {
    revealLate_ = true;
    Te6World::OpenWorld();
  }
};
using Te6RevealLate = WorldTest<Te6RevealLateWorld>;

TEST_F(Te6RevealLate, PlayerTwoAloneBringsOnlyTheEntryUntilItSeatsPlayerOne) {
  Place(te5, te6);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"}), "");
  Ticks(30);
  EXPECT_EQ(Count(UnitHidden(te5, 1)), 0) << "player one is still in te5";
  EXPECT_EQ(Spoken(), Texts{});
  world().AddPlacement(te6, 3572);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"SetObjectUnit(player1, 83)", UnitHidden(te5, 1)}), "")
      << "seated in te6, player one sets the helicopter off";
  EXPECT_EQ(Var("helicopterlaunched"), 1);
}

TEST_F(Te6, NobodyInTe6NothingHappens) {
  Place(te5, te5);
  Ticks(20);
  EXPECT_EQ(All(), Texts{});
}

TEST_F(Te6, APartnerWhoLeavesDuringTheRideIsNotLinkedAgain) {
  Tick();
  EXPECT_EQ(Calls("SetPlayerTwoLinked("), Texts{"SetPlayerTwoLinked(0)"});
  world().playerTwoPresent = false;
  ASSERT_TRUE(RunUntilCalled(handOver));
  EXPECT_EQ(Calls("SetPlayerTwoLinked("), Texts{"SetPlayerTwoLinked(0)"});
  EXPECT_EQ(Spoken(), talk);
}

TEST_F(Te6, ASkipInTheTalkStopsTheLineOnceForOnlyItsOwnWatcherListens) {
  SetListening(false);
  ASSERT_TRUE(RunUntil([&] { return Spoken().size() == 1 && world().Voice(1)->playing; }));
  Ticks(3);
  PressAdvance();
  EXPECT_EQ(Count("StopVoiceLine(1)"), 1);
  EXPECT_EQ(Count("OpenScreen(\"Te\")"), 1) << "the launch's watcher ended at once";
  Tick();
  EXPECT_EQ(Spoken().size(), 2u) << "the talk goes on with PELLOW";
}

// te7's record, crash-site group 33 and piece 3559 not there yet: each holds its block at its line
// until it comes.
class Te6LateWorld : public Te6World {
 protected:
  void OpenWorld() {
    late_ = true;
    Te6World::OpenWorld();
  }
};
using Te6Late = WorldTest<Te6LateWorld>;

TEST_F(Te6Late, ABlockWaitsAtItsLineUntilWhatItNamesIsThere) {
  struct Arrival {
    std::string line;
    std::function<void()> arrive;
    std::string call;  // made on the tick it is there
  };
  const Arrival arrivals[] = {
      {"te6_event01_block0_line 78", [&] { world().AddUnit(te7); }, UnitHidden(te7, 1)},
      {"te6_event01_block0_line 82", [&] { world().AddTerrainGroup(te6, 33); }, Group(33, 1)},
      {"te6_event01_block2_line 189", [&] { world().Object(3559)->live = true; }, State(3559, 0)},
  };
  TraceOn();
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.line);
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), a.line); }));
    Ticks(5);
    EXPECT_TRUE(Contains(TraceNow(), a.line)) << "still waiting";
    EXPECT_EQ(Count(a.call), 0);
    a.arrive();
    Tick();
    EXPECT_TRUE(Contains(Did(), a.call));
  }
}

TEST_F(Te6, TheMusicPlaysTe5sTrackWithTe7sQueuedOnceAndStopsAfterTheTalk) {
  for (int i = 0; i < 120; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(0, \"MX_TE5_02\", 0, 5)", "SetMusicChannel(1, \"\", 30, 0)",
                   "QueueMusicTrack(15361, \"MX_TE7_02\", 0)", "SetMusicChannel(0, \"\", 60, 0)"}));
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 60, 0)"), FirstTickOf(UnitHidden(te7, 0)))
      << "stopped as the talk ends";
}

TEST_F(Te6, WithoutItsOpeningTheTalkNeverStopsTheMusic) {
  TicksUntil(120);
  EXPECT_EQ(Var("triggermusiccinemaend"), 1);
  EXPECT_EQ(MusicCalls(engine_), Texts{}) << "the stop waits for the opening step's pass";
}

const WaitTable te6Waits = {
    {0, 0, 41, 0, "sync_lagging_player ends in its tick"},      {0, 0, 44, 0},      {0, 0, 45, 0},      {0, 0, 46, 0},
    {0, 0, 49, 15.0f},  {1, 0, 77, 0},      {1, 0, 78, 0},      {1, 0, 81, 0},
    {1, 0, 82, 0},      {1, 0, 96, 0, "dialog_open ends in its tick"},      {1, 0, 103, 0},     {1, 1, 122, 0, "dialog_open ends in its tick"},
    {1, 1, 125, 0},     {1, 1, 126, 0},     {1, 1, 127, 0},     {1, 1, 128, 0},
    {1, 1, 131, 25.0f}, {1, 1, 133, 0, "dialog_open ends in its tick"},     {1, 1, 135, 0},     {1, 1, 140, 0},
    {1, 1, 141, 0},     {1, 1, 147, 0, "dialog_open ends in its tick"},     {1, 1, 151, 0},     {1, 1, 152, 30.0f},
    {1, 1, 153, 0},     {1, 1, 154, 0},     {1, 1, 155, 0},     {1, 1, 156, 0},
    {1, 1, 157, 0},     {1, 1, 163, 5.0f},  {1, 1, 166, 0},     {1, 2, 182, 160.0f},
    {1, 2, 183, 0},     {1, 2, 185, 0},     {1, 2, 186, 80.0f}, {1, 2, 189, 0},
    {1, 2, 190, 20.0f}, {1, 2, 192, 25.0f}, {1, 2, 193, 0},     {1, 2, 194, 55.0f},
    {1, 2, 195, 0},     {1, 2, 196, 20.0f}, {1, 2, 197, 0},     {1, 2, 199, 105.0f},
    {1, 2, 201, 0},     {1, 2, 204, 15.0f}, {1, 2, 207, 0},     {1, 2, 208, 10.0f},
    {1, 2, 210, 0},     {1, 2, 211, 0},
};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te6Road = {
    te6Waits,
    {},
    {{0, 0}, {1, 0}, {1, 1}, {1, 2}},
};

TEST_F(Te6RevealLate, MainRoadWaitsWhereTheScriptDoes) {
  LateLevelData::Install(engine_);
  ExpectRoad("te6", te6Road, [&] {
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), "te6_event00_block0_line 44"); }));
    world().AddPlacement(te6, 3572);  // the entry's reveal camera, placed late
    ASSERT_TRUE(RunUntilCalled(handOver));
    Tick();
  });
}

}  // namespace

// The line trace along the whole ride: the entry, the launch, the talk and the crash print theirs;
// the hand-over and the music never wait and print none.
namespace {

TEST_F(Te6, OnlyTheBlocksThatWaitPrintATraceLine) {
  TraceOn();
  TickWithMusicFlag();
  ASSERT_TRUE(RunUntilCalled(handOver));
  Tick();
  EXPECT_EQ(Count("SetMusicChannel(0, \"\", 60, 0)"), 1) << "both music steps ran";
  EXPECT_EQ(TracedBlocks(engine_.log(), "te6"),
            (std::set<std::string>{"event00_block0", "event01_block0", "event01_block1",
                                   "event01_block2"}));
}

}  // namespace
