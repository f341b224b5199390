// su9, the jet crash, loaded from su_scripts.so and played in the stand-in engine: the arrival
// with the held players, the lagging partner, the reveal camera and the warps; the crash
// sequence tick by tick to the hand-over to su10; its waits for missing ground; the music.
#include <map>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t su9 = engine::unit::su9;
constexpr int32_t triggermusicend = 3981;

class Su9 : public UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su9", su9));
    SetListening(false);  // the players hear lines out before each tick instead
    sim::World& w = world();
    engine_.Unit(su9);
    w.AddPlacement(su9, 4078);
    if (!revealTargetLate_) w.AddPlacement(su9, 4079);
    w.AddPlacement(su9, 4067, {100.0f, 200.0f, 0.0f, 0.0f});
    w.AddPlacement(su9, 4068, {120.0f, 200.0f, 0.0f, 0.0f});
    for (int32_t object : {4061, 4063, 4064, 4065, 4066, 4069}) w.AddObject(object);
    for (int32_t group : {1, 2, 3, 4, 7, 8, 9, 10, 20}) w.AddTerrainGroup(su9, group);
    w.Player(1).record.unitNumber = su9;
    w.Player(2).record.unitNumber = engine::unit::su8;
  }

  // Every voice line that plays is heard to its end before the next tick.
  void BeforeTick() override { HearPlayingLines(); }

  bool revealTargetLate_ = false;  // the reveal camera's target marker is not there yet
};

const Texts arrivalHold = {"BeginScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 1)",
                           "SendMessage(player1, MsgPrepareForCutscene, 0)",
                           "SendMessage(player2, MsgHoldPlayer, 1)"};
const Texts warpsAndGround = {"MakePositionParam(scratchPosition)",
                              "SendMessage(player1, MsgWarpToPosition, position(100, 200, 0))",
                              "SetObjectUnit(player1, 99)",
                              "MakePositionParam(scratchPosition)",
                              "SendMessage(player2, MsgWarpToPosition, position(120, 200, 0))",
                              "SetObjectUnit(player2, 99)",
                              "SetTerrainGroupHidden(group(99,20), 1)",
                              "SetTerrainGroupHidden(group(99,8), 1)",
                              "SetTerrainGroupHidden(group(99,9), 1)",
                              "SetTerrainGroupHidden(group(99,10), 1)",
                              "FadeScreenLayer(10, 0, 15)"};
const Texts crashStarts = {"PlayCinematic(\"Su_Destruction\")", "BeginScriptedScene()",
                           "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Rt\")"};
// Player one's first tick in su9, player two still in su8.
const Texts arrivalWithPlayerOne = Joined({arrivalHold,
                                           {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"},
                                           RevealCalls(su9, 4078, 4079, 24),
                                           warpsAndGround,
                                           crashStarts});

TEST_F(Su9, PlayerOneArrivesAndTheHeldPlayersWatchTheRevealAsTheCrashBegins) {
  Tick();
  EXPECT_EQ(Did(), arrivalWithPlayerOne);
  EXPECT_EQ(world().Player(2).record.unitNumber, su9) << "the lagging partner is brought along";
  EXPECT_EQ(world().Player(1).record.position.x, 100.0f);
  EXPECT_EQ(world().Player(2).record.position.x, 120.0f);
  EXPECT_NE(Mode() & engine::ModeLetterboxReveal, 0u);
  for (int32_t group : {20, 8, 9, 10}) EXPECT_TRUE(world().Group(su9, group)->hidden) << group;
  Ticks(15);
  EXPECT_EQ(Count("BeginScriptedScene()"), 3) << "the arrival runs once";
}

class Su9RevealLate : public Su9 {
 protected:
  void SetUp() override {
    revealTargetLate_ = true;
    Su9::SetUp();
  }
};

TEST_F(Su9RevealLate, PlayerTwoArrivingFirstStartsTheArrivalAndTheCrashWaitsForPlayerOne) {
  world().Player(1).record.unitNumber = engine::unit::su8;
  world().Player(2).record.unitNumber = su9;
  Tick();
  Texts started = Joined({arrivalHold,
                          {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"},
                          RevealCalls(su9, 4078, 4079, 24)});
  started.resize(arrivalHold.size() + 2 + 6);  // the reveal waits for its target marker
  EXPECT_EQ(Did(), started);
  Ticks(10);
  EXPECT_EQ(Count("PlayCinematic(\"Su_Destruction\")"), 0) << "player one is not in su9";

  world().AddPlacement(su9, 4079);
  Tick();
  EXPECT_EQ(FirstTickOf("SetObjectUnit(player1, 99)"), engine_.tick());
  EXPECT_EQ(FirstTickOf("PlayCinematic(\"Su_Destruction\")"), engine_.tick())
      << "the warp brings player one in, and the crash starts on that tick";
}

// What the crash does, by ticks after the one on which player one first stood in su9; the
// line is heard out on the tick after it starts playing.
const std::map<int32_t, Texts> crashSchedule = {
    {0, arrivalWithPlayerOne},
    {30, {"SendMessage(object(4069), MsgSetObjectState, 1)"}},
    {40, {"StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_017\", 1099)", "PlayVoiceLine(1)"}},
    {61, {"ShowText(0)"}},
    {98, {"SendMessage(object(4061), MsgSetObjectState, 0)"}},
    {102, {"SendMessage(object(4063), MsgSetObjectState, 0)"}},
    {108, {"SetTerrainGroupHidden(group(99,4), 1)", "SetTerrainGroupHidden(group(99,3), 1)"}},
    {118,
     {"SendMessage(object(4065), MsgSetObjectState, 0)", "SetTerrainGroupHidden(group(99,2), 1)",
      "SetTerrainGroupHidden(group(99,20), 0)", "SetTerrainGroupHidden(group(99,9), 0)"}},
    {123,
     {"SendMessage(object(4064), MsgSetObjectState, 0)",
      "SendMessage(object(4066), MsgSetObjectState, 0)", "SetTerrainGroupHidden(group(99,1), 1)",
      "SetTerrainGroupHidden(group(99,10), 0)", "SetTerrainGroupHidden(group(99,7), 1)",
      "SetTerrainGroupHidden(group(99,8), 0)", "ShakeCamera(25, 2400)"}},
    {288, {"FadeScreenLayer(11, 100, 1)", "FadeScreenLayer(10, 100, 15)"}},
    {303, {"FadeScreenLayer(11, 0, 1)", "GoToUnit(\"Su10\")"}},
};

TEST_F(Su9, TheCrashRunsTickByTickToTheHandOverToSu10) {
  std::map<int32_t, Texts> did;
  for (int32_t after = 0; after <= 320; ++after) {
    Tick();
    if (!Did().empty()) did[after] = Did();
  }
  EXPECT_EQ(did, crashSchedule);
  EXPECT_EQ(Var(triggermusicend), 1);
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u)
      << "the reveal's mode bit is cleared at the hand-over";
  EXPECT_EQ(world().Player(1).record.unitNumber, engine::unit::su10);
  EXPECT_EQ(Count("SendMessage(player1, MsgHoldPlayer, 0)"), 0) << "the players stay held";
  EXPECT_EQ(Count("SendMessage(player2, MsgHoldPlayer, 0)"), 0);
}

// su9's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su9Waits = {
    // the arrival
    {0, 0, 46, 0, "sync_lagging_player ends in its tick"},
    {0, 0, 54, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {0, 0, 56, 0}, {0, 0, 57, 0}, {0, 0, 58, 0}, {0, 0, 59, 0},
    {0, 0, 60, 0}, {0, 0, 61, 0}, {0, 0, 63, 15},
    // the jet crash
    {1, 0, 79, 0, "dialog_open ends in its tick"},
    {1, 0, 84, 30}, {1, 0, 85, 0}, {1, 0, 87, 10}, {1, 0, 91, 0}, {1, 0, 93, 20},
    {1, 0, 97, 37}, {1, 0, 98, 0}, {1, 0, 99, 4}, {1, 0, 100, 0}, {1, 0, 101, 6},
    {1, 0, 102, 0}, {1, 0, 103, 0}, {1, 0, 105, 10}, {1, 0, 107, 0}, {1, 0, 109, 0},
    {1, 0, 110, 0}, {1, 0, 111, 0}, {1, 0, 113, 5}, {1, 0, 115, 0}, {1, 0, 116, 0},
    {1, 0, 118, 0}, {1, 0, 119, 0}, {1, 0, 121, 0}, {1, 0, 122, 0}, {1, 0, 125, 15},
    {1, 0, 127, 75}, {1, 0, 130, 75}, {1, 0, 147, 15},
    // the music
    {2, 0, 172, 45}, {2, 1, 186, 55}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su9Road = {
    su9Waits,
    {},
    {{0, 0}, {1, 0}, {2, 0}, {2, 1}},
};

// Player one arrives with the music and the crash plays to the hand-over to su10.
TEST_F(Su9, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(su9).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("su9", su9Road, [&] {
    ASSERT_TRUE(RunUntilCalled("GoToUnit(\"Su10\")"));
    Tick();
  });
}

TEST_F(Su9, MissingGroundHoldsTheCrashAtItsLine) {
  TraceOn();
  world().Unit(su9)->groups.erase(3);
  Ticks(150);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(99,4), 1)"), 1);
  EXPECT_EQ(Count("ShakeCamera(25, 2400)"), 0);
  EXPECT_TRUE(Contains(TraceNow(), "su9_event01_block0_line 103"));

  TraceOff();
  world().AddTerrainGroup(su9, 3);
  Tick();
  const int32_t found = engine_.tick();
  EXPECT_EQ(Did(), Texts{"SetTerrainGroupHidden(group(99,3), 1)"});
  Ticks(10);
  EXPECT_EQ(FirstTickOf("SendMessage(object(4065), MsgSetObjectState, 0)"), found + 10);
}

// When the music flag first comes: from the start, or only after the crash's end flag.
class Su9Music : public Su9, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Su9Music, TheSecondTrackWaitsForTheCrashFlagAndTheFirstTrack) {
  const int32_t flagAt = GetParam();
  for (int32_t t = 1; t <= 500; ++t) {
    if (t == flagAt) engine_.Unit(su9).stateFlags = engine::UnitFlagMusic;
    Tick();
  }
  const int32_t crashEnd = 1 + 213;  // the tick the crash sets its flag
  const int32_t first = FirstTickOf("SetMusicChannel(1, \"MX_SU5_01\", 0, 5)");
  EXPECT_EQ(first, flagAt);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 45, 0)"), flagAt);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(7680, \"BG_SU7_01\", 0)"), flagAt + 45);
  const int32_t second = std::max(crashEnd, flagAt + 45);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"BG_SU7_01\", 0, 30)"), second);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"\", 55, 0)"), second);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(7681, \"MX_SU1_01\", 0)"), second + 55);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_SU5_01\", 0, 5)"), 1);
  EXPECT_EQ(Count("QueueMusicTrack(7681, \"MX_SU1_01\", 0)"), 1);
}

INSTANTIATE_TEST_SUITE_P(FlagFromTheStartOrLate, Su9Music, ::testing::Values(1, 250));

TEST_F(Su9, AWrongEventVersionOnlyPrintsItsMessage) {
  engine_.services().eventVersion = 4102;
  Tick();
  EXPECT_EQ(Did(), Texts{"wrong event version for su9"});
  EXPECT_EQ(world().Player(2).record.unitNumber, engine::unit::su8) << "nothing else ran";
}

TEST(Su9Module, HandsOutItsVariableTableInOrder) {
  ExpectConsecutiveVariables(
      SU_SCRIPTS, "su9", 3977,
      WithStandardVariables({"currentcam", "unit_camera", "jetcrashlaunched", "vohandle",
                             "triggermusicend", "mxguard01", "mxpass1", "mxguard02", "mxpass2"}));
}

}  // namespace
