// em99, the building collapse, loaded from em_scripts.so and played in the stand-in engine: the
// arrival behind the lifting fade with em98 hidden, the whole collapse scene tick by tick to
// the hand-over to em98, the shakes timed from player one's arrival, the waits for missing
// level data, and the music.
#include <algorithm>
#include <map>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::Joined;
using area_test::Texts;
constexpr int32_t em99 = engine::unit::em99;
constexpr int32_t em98 = engine::unit::em98;
constexpr int32_t em3 = engine::unit::em3;
constexpr int32_t triggerendmusic = 142;
// The facings of the players' start markers.
constexpr engine::Vec4 playerOneFacing = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr engine::Vec4 playerTwoFacing = {1.0f, 0.0f, 0.0f, 0.0f};

class Em99 : public ::testing::Test, public area_test::UnitPlay {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em99", em99));
    sim::World& w = world();
    w.AddPlacement(em99, 135, {100.0f, 200.0f, 0.0f, 0.0f}).record.facing = playerOneFacing;
    w.AddPlacement(em99, 136, {120.0f, 200.0f, 0.0f, 0.0f}).record.facing = playerTwoFacing;
    for (int32_t marker : {141, 142, 143}) w.AddPlacement(em99, marker);
    if (debrisPlaced_) w.AddPlacement(em99, 137);
    for (int32_t object : {134, 138, 139}) w.AddObject(object);
    w.AddTerrainGroup(em99, 80);
    w.AddTerrainGroup(em99, 81);
    if (em98Present_) w.AddUnit(em98);
    Place(em99, em3);
  }
  // Plays to `last` and gives what each tick did, by tick.
  std::map<int32_t, Texts> PlayTo(int32_t last) {
    std::map<int32_t, Texts> did;
    while (engine_.tick() < last) {
      Tick();
      if (!Did().empty()) did[engine_.tick()] = Did();
    }
    return did;
  }

  bool debrisPlaced_ = true;  // placement 137, spawned by the last shake
  bool em98Present_ = true;   // the engine has em98's record
};

const Texts warpBoth = {"MakePositionParam(scratchPosition)",
                        "SendMessage(player1, MsgWarpToPosition, position(100, 200, 0))",
                        "SetObjectUnit(player1, 5)",
                        "MakePositionParam(scratchPosition)",
                        "SendMessage(player2, MsgWarpToPosition, position(120, 200, 0))",
                        "SetObjectUnit(player2, 5)"};
const Texts turnBoth = {
    "MakePositionParam(scratchFrame)", "SendMessage(player1, MsgSetFacing, position(0, 1, 0))",
    "MakePositionParam(scratchFrame)", "SendMessage(player2, MsgSetFacing, position(1, 0, 0))"};
const Texts lastShake = {"SetTerrainGroupHidden(group(5,80), 1)",
                         "SetTerrainGroupHidden(group(5,81), 0)",
                         "SpawnPlacement(placement(5,137))", "ShakeCamera(30, 1280)"};

// What the collapse does on each tick when player one walks in first, player two still in
// em3; the lines are heard to their end.
const std::map<int32_t, Texts> collapseRoad = {
    {1, CameraCalls(em99, 1, 142, 141, 143, 25, 200, 1, 0)},
    {2,
     {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)", "SendMessage(player1, MsgHoldPlayer, 1)",
      "BeginScriptedScene()", "SendMessage(player1, MsgPrepareForCutscene, 0)",
      "FadeScreenLayer(11, 100, 30)"}},
    {6, {"FadeScreenLayer(10, 0, 15)"}},
    {17, warpBoth},
    {18, turnBoth},
    {36,
     {"EndScriptedScene()", "SetTerrainGroupHidden(group(5,81), 1)", "SetUnitHidden(unit(6), 1)"}},
    {138, {"BeginScriptedScene()"}},
    {161, {"SendMessage(object(138), MsgSetObjectState, 0)"}},
    {176, {"SendMessage(object(139), MsgSetObjectState, 0)"}},
    {198,
     {"SendMessage(object(134), MsgSetObjectState, 1)", "BeginScriptedScene()",
      "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Em\")",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_OBJ_002\", 1005)", "PlayVoiceLine(1)"}},
    {199, {"StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_OBJ_001\", 1005)", "PlayVoiceLine(2)"}},
    {200, {"ShowText(0)"}},
    {256, {"ShakeCamera(15, 2400)"}},
    {271, {"ShakeCamera(60, 640)"}},
    {373, lastShake},
    {430,
     {"FadeScreenLayer(11, 0, 30)", "SetLetterboxMode(0, 0)", "SetScreenLayerEnabled(11, 0)",
      "EndScriptedScene()", "GoToUnit(\"Em98\")", "SendMessage(player1, MsgHoldPlayer, 0)",
      "EndScriptedScene()", "SetUnitHidden(unit(5), 1)", "SetUnitHidden(unit(6), 0)"}},
};

TEST_F(Em99, PlayerOneWalksInAndTheCollapsePlaysToTheHandOverToEm98) {
  EXPECT_EQ(PlayTo(700), collapseRoad);
  EXPECT_EQ(Var(triggerendmusic), 1);
  EXPECT_EQ(world().Player(1).record.unitNumber, em98);
  EXPECT_EQ(world().Player(2).record.unitNumber, em98);
  EXPECT_EQ(world().Player(1).record.facing.y, 1.0f) << "turned like its start marker";
  EXPECT_EQ(world().Player(2).record.facing.x, 1.0f);
  EXPECT_TRUE(world().Unit(em99)->hidden) << "em99 hides itself behind the hand-over";
  EXPECT_FALSE(world().Unit(em98)->hidden) << "em98 is shown again";
  EXPECT_FALSE(world().Group(em99, 81)->hidden) << "the rubble stands";
  EXPECT_TRUE(world().Group(em99, 80)->hidden);
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);
}

TEST_F(Em99, PlayerTwoFirstStartsTheSceneButTheShakesWaitForPlayerOne) {
  Place(em3, em99);
  Tick();
  EXPECT_EQ(Did(), CameraCalls(em99, 2, 142, 141, 143, 25, 200, 1, 0));
  Tick();
  EXPECT_TRUE(area_test::ContainsRun(Did(), {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"}));
  // Player one comes in with the warp on tick 17: the building falls in step with that tick.
  EXPECT_EQ(PlayUntil("SetObjectUnit(player1, 5)"), 17);
  TicksUntil(17 + 372);
  EXPECT_EQ(Did(), lastShake);
  EXPECT_EQ(FirstTickOf("SendMessage(object(138), MsgSetObjectState, 0)"), 17 + 160);
  EXPECT_EQ(FirstTickOf("ShakeCamera(15, 2400)"), 17 + 255);
  TicksUntil(450);
  EXPECT_EQ(FirstTickOf("FadeScreenLayer(10, 0, 15)"), 6) << "player two's arrival lifts the fade";
  EXPECT_EQ(FirstTickOf("GoToUnit(\"Em98\")"), 430) << "the scene itself keeps its own time";
}

TEST_F(Em99, TheSceneRunsOnceAndTheCamerasAreNotSetAgain) {
  PlayTo(430);
  Place(em99, em99);  // back in the unit after the hand-over
  PlayTo(1000);
  for (const char* once : {"OpenScreen(\"Em\")", "ShakeCamera(30, 1280)", "GoToUnit(\"Em98\")",
                           "FadeScreenLayer(10, 0, 15)", "SelectPlayerView(1)"}) {
    EXPECT_EQ(Count(once), 1) << once;
  }
  EXPECT_EQ(Count("SelectPlayerView(2)"), 0) << "player two took player one's camera";
}

// A piece of level data that is not there yet: the line that waits for it, the tick it is
// looked at, and the call that follows once it is there.
struct MissingData {
  const char* name;
  void (*take)(sim::World&);
  void (*give)(sim::World&);
  int32_t asked;
  const char* trace;
  Texts then;
};
void PrintTo(const MissingData& c, std::ostream* out) { *out << c.name; }

class Em99Missing : public Em99, public ::testing::WithParamInterface<MissingData> {};

TEST_P(Em99Missing, TheStatementWaitsAtItsLineUntilTheDataIsThere) {
  const MissingData& m = GetParam();
  m.take(world());
  TraceOn();
  TicksUntil(m.asked + 20);
  EXPECT_TRUE(Contains(TraceNow(), m.trace)) << ::testing::PrintToString(TraceNow());
  EXPECT_FALSE(Contains(sim::Texts(engine_.log()), m.then.front()));
  m.give(world());
  Tick();
  EXPECT_TRUE(area_test::ContainsRun(Did(), m.then)) << ::testing::PrintToString(Did());
}

INSTANTIATE_TEST_SUITE_P(
    LevelData, Em99Missing,
    ::testing::Values(
        MissingData{"Rubble",
                    [](sim::World& w) { w.Unit(em99)->groups.erase(81); },
                    [](sim::World& w) { w.AddTerrainGroup(em99, 81); },
                    36,
                    "em99_event00_block0_line 54",
                    {"SetTerrainGroupHidden(group(5,81), 1)", "SetUnitHidden(unit(6), 1)"}},
        MissingData{"FallingObject",
                    [](sim::World& w) { w.Object(134)->live = false; },
                    [](sim::World& w) { w.Object(134)->live = true; },
                    198,
                    "em99_event01_block1_line 139",
                    {"SendMessage(object(134), MsgSetObjectState, 1)", "BeginScriptedScene()"}},
        MissingData{"StandingBuildings", [](sim::World& w) { w.Unit(em99)->groups.erase(80); },
                    [](sim::World& w) { w.AddTerrainGroup(em99, 80); }, 373,
                    "em99_event01_block2_line 186", lastShake}),
    [](const auto& info) { return std::string(info.param.name); });

class Em99WithoutEm98 : public Em99 {
 protected:
  void SetUp() override {
    em98Present_ = false;
    Em99::SetUp();
  }
};

TEST_F(Em99WithoutEm98, HidingAndShowingEm98BothWaitForItsRecordAndEndWithEm98Shown) {
  TraceOn();
  PlayTo(450);
  EXPECT_TRUE(Contains(TraceNow(), "em99_event00_block0_line 56"));
  EXPECT_TRUE(Contains(TraceNow(), "em99_event01_block1_line 166"));
  EXPECT_EQ(Count("SetUnitHidden(unit(5), 1)"), 1) << "em99 hid itself before the wait";
  world().AddUnit(em98);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetUnitHidden(unit(6), 1)", "SetUnitHidden(unit(6), 0)"}));
  EXPECT_FALSE(world().Unit(em98)->hidden);
}

// The last shake spawns placement 137 as it is found, a missing one included.
struct Debris {
  const char* name;
  bool placed;
  const char* spawn;
};
void PrintTo(const Debris& c, std::ostream* out) { *out << c.name; }

class Em99Debris : public Em99, public ::testing::WithParamInterface<Debris> {
 protected:
  void SetUp() override {
    debrisPlaced_ = GetParam().placed;
    Em99::SetUp();
  }
};

TEST_P(Em99Debris, TheLastShakeSpawnsWhateverPlacement137Gives) {
  TicksUntil(373);
  EXPECT_TRUE(Contains(Did(), GetParam().spawn)) << ::testing::PrintToString(Did());
  EXPECT_TRUE(Contains(Did(), "ShakeCamera(30, 1280)"));
}

INSTANTIATE_TEST_SUITE_P(Placement137, Em99Debris,
                         ::testing::Values(Debris{"Placed", true,
                                                  "SpawnPlacement(placement(5,137))"},
                                           Debris{"Missing", false, "SpawnPlacement(null)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The music flag on the first tick, or only after the collapse has ended its music.
class Em99Music : public Em99, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Em99Music, TheBackgroundFollowsOnlyOnceTheFirstTrackQueuedAndTheCollapseEnded) {
  const int32_t flagAt = GetParam();
  while (engine_.tick() < 700) {
    if (engine_.tick() + 1 == flagAt) {
      TickWithMusicFlag();
    } else {
      Tick();
    }
  }
  const int32_t collapseEnds = 301;  // triggerendmusic set
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"MX_EM3_01\", 0, 5)"), flagAt);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"\", 15, 0)"), flagAt);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1281, \"BG_EM4_01\", 0)"), flagAt + 30);
  const int32_t second = std::max(collapseEnds, flagAt + 30);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"BG_EM4_01\", 0, 5)"), second);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 90, 0)"), second);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1280, \"MX_EM11_01\", 0)"), second + 90);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM11_01\", 0)"), 1);
}

INSTANTIATE_TEST_SUITE_P(FlagEarlyOrLate, Em99Music, ::testing::Values(1, 350));

TEST_F(Em99, TheFirstMusicStepWaitsAtItsLineBeforeQueueing) {
  TraceOn();
  TickWithMusicFlag();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em99_event02_block0_line 206"));
  EXPECT_FALSE(Contains(TraceNow(), "em99_event02_block1_line 0")) << "the collapse is not over";
}

TEST_F(Em99, WithoutTheMusicFlagNoTrackStarts) {
  PlayTo(700);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM11_01\", 0)"), 0)
      << "the collapse's end alone does not start the background";
}

TEST(Em99Module, HandsOutItsVariableTableInOrder) {
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em99", 139,
                                        {"em99cameraintro", "buildingcollapse", "vohandle",
                                         "triggerendmusic", "playshake",        "mxguard1",
                                         "mxpass1",         "mxguard2",         "g_camerastate1",
                                         "g_camerastate2",  "shield_attach",    "breachkaput",
                                         "rnd_vo",          "voketh",           "vodorva",
                                         "vo_guard",        "sfxalarm",         "runonce",
                                         "waitingonload",   "health_checked",   "play",
                                         "killwatcher"});
}

// em99's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::WaitTable em99EventWaits = {
    // the arrival behind the lifting fade; the entry camera
    {0, 0, 52, 0},
    {0, 0, 54, 0},
    {0, 0, 56, 0},
    {1, 0, 70, 0},
    // the collapse scene
    {1, 1, 86, 1},
    {1, 1, 88, 0},
    {1, 1, 113, 15},
    {1, 1, 115, 0},
    {1, 1, 116, 0},
    {1, 1, 117, 1},
    {1, 1, 136, 120},
    {1, 1, 138, 60},
    {1, 1, 139, 0},
    {1, 1, 142, 0},
    {1, 1, 144, 0},
    {1, 1, 145, 0},
    {1, 1, 150, 101},
    {1, 1, 154, 100},
    {1, 1, 156, 9},
    {1, 1, 158, 20},
    {1, 1, 159, 0},
    {1, 1, 166, 0},
    // the shakes and the terrain
    {1, 2, 176, 160},
    {1, 2, 177, 0},
    {1, 2, 178, 15},
    {1, 2, 179, 0},
    {1, 2, 180, 80},
    {1, 2, 183, 15},
    {1, 2, 185, 102},
    {1, 2, 186, 0},
    {1, 2, 187, 0},
    // the music
    {2, 0, 206, 30},
    {2, 1, 221, 90}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const area_test::UnitWaits em99Waits = {
    em99EventWaits, {}, {{0, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}};

// The collapse from player one's arrival to the hand-over to em98 and the closing music, the
// music flag up throughout and the level's objects, terrain and em98 turning up late.
TEST_F(Em99, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em99).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_);
  ExpectRoad("em99", em99Waits, [&] {
    ASSERT_GT(PlayUntil("SetUnitHidden(unit(6), 0)", 800), 0);
    Ticks(100);
  });
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em99, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  ExpectOnlyTheVersionMessage("em99");
}

}  // namespace
