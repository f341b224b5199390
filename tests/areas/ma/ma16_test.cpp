// ma16, the stop after the jet boss, loaded from ma_scripts.so and played in the stand-in engine:
// player one's arrival (camera cut, ma99 and ma15 hidden), either player's unit change finished,
// the scene (the game kept here, both players warped, the building's state, three voice lines
// under the letterbox), ma16 hidden and ma99 shown, and the fist bump on to ma99; player two
// alone; the scene waiting for ma99's record; the music chain, also when the scene is first.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma16 = engine::unit::ma16;
constexpr int32_t ma15 = engine::unit::ma15;
constexpr int32_t ma99 = engine::unit::ma99;

constexpr int32_t building = 3261;
constexpr int32_t held = 60, pause = 1, beforeLines = 30, afterLines = 60;  // the scene's waits

const Texts cameraCut = {"SetCameraPosition(placement(75,3265), 75, 0)",
                         "SetCameraTarget(placement(75,3266), 75, 0)",
                         "SetCameraThirdMarker(placement(75,3266), 75, 0)",
                         "SelectCamera(22, 0)",
                         "SetCameraParam(226, 1)",
                         "ApplyCamera(4)",
                         "SetCameraParam(269, 200)"};
const Texts neighboursHidden = {"SetUnitHidden(unit(76), 1)", "SetUnitHidden(unit(74), 1)"};
const Texts arrivalCamera = CameraCalls(ma16, 0, 3265, 3266, 3266, 22, 200, 1, 60);
const std::string unitChangeEnds = "EndUnitTransition()";
const std::string keptHere = "GoToUnit(\"Ma16\")";
const Texts sceneOpens = {keptHere, "SendMessage(player1, MsgHoldPlayer, 1)",
                          "SendMessage(player1, MsgPrepareForCutscene, 0)",
                          "SetObjectUnit(player1, 75)", "SetObjectUnit(player2, 75)",
                          "RampSoundGroup(59, 300, 15)", "RampSoundGroup(9, 50, 15)"};
const std::string released = "SendMessage(player1, MsgHoldPlayer, 0)";
const std::string buildingFalls = "SendMessage(object(3261), MsgSetObjectState, 1)";
const Texts lines = {"StartVoiceLine(\"vo\\dialog\\ma\\DORVA_L05_STORY_021\", 1075)",
                     "PrepareLetterboxReveal(7)",
                     "SetCameraPosition(placement(75,3267), 75, 0)",
                     "SetCameraTarget(placement(75,3268), 75, 0)",
                     "SelectCamera(24, 0)",
                     "StartVoiceLine(\"vo\\dialog\\ma\\KETH_L05_MORAL_001\", 1075)",
                     "StartVoiceLine(\"vo\\dialog\\ma\\DRAVELK_L05_MORAL_001\", 1075)",
                     "RampSoundGroup(9, 50, 15)",
                     "ShowText(0)"};
const Texts handOver = {"RampSoundGroup(9, 50, 15)", "RampSoundGroup(59, 100, 15)",
                        "SetUnitHidden(unit(75), 1)", "SetUnitHidden(unit(76), 0)",
                        "BeginUnitTransition(0)"};
const std::string toMa99 = "GoToUnit(\"Ma99\")";
const Texts music = {"SetMusicChannel(0, \"MX_MA7_01\", 0, 30)", "SetMusicChannel(1, \"\", 45, 0)",
                     "QueueMusicTrack(7681, \"BG_MA15_01\", 0)",
                     "SetMusicChannel(1, \"BG_MA15_01\", 0, 30)", "SetMusicChannel(0, \"\", 50, 0)",
                     "QueueMusicTrack(7681, \"BG_HO3_01\", 0)"};

// ma16 as ma15's fist bump leaves the players: the markers, the building, ma15 and (unless a test
// says otherwise) ma99 there. Both players in ma16.
class Ma16World : public UnitPlay {
 protected:
  virtual bool Ma99There() const { return true; }
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma16", ma16));
    for (int32_t m = 3263; m <= 3268; ++m) world().AddPlacement(ma16, m);
    world().AddObject(building);
    world().AddUnit(ma15);
    if (Ma99There()) world().AddUnit(ma99);
    Place(ma16, ma16);
  }
};
using Ma16 = WorldTest<Ma16World>;

TEST_F(Ma16, ThePlayersArriveWatchTheSceneAndTheFistBumpTakesThemOnToMa99) {
  Tick();
  const Texts first = Did();
  EXPECT_EQ(FirstMissing(first, Joined({neighboursHidden, arrivalCamera, sceneOpens})), "");
  EXPECT_EQ(FirstMissing(first, cameraCut), "") << "cameraone cuts on the first tick";
  EXPECT_EQ(Var("currentcam"), 1);
  EXPECT_EQ(PlayUntil(unitChangeEnds, 20), 1 + 5);
  EXPECT_EQ(PlayUntil(released, 100), 1 + held);
  EXPECT_EQ(PlayUntil(buildingFalls, 10), 1 + held + pause);
  EXPECT_EQ(FirstMissing(Did(), {"BeginScriptedScene()", "BeginScriptedScene()", buildingFalls}),
            "");
  const int32_t fallen = Now();
  ASSERT_GT(PlayUntil(lines.back(), 100), 0);
  EXPECT_EQ(FirstMissing(DidSince(0), lines), "");
  EXPECT_GE(FirstTickOf(lines[0]), fallen + beforeLines);
  EXPECT_EQ(Var("triggermusicend"), 1);
  const int32_t spoken = Now();
  EXPECT_EQ(PlayUntil(handOver[2], 100), spoken + afterLines);
  EXPECT_EQ(FirstMissing(Did(), handOver), "");
  ASSERT_GT(PlayUntil(toMa99, 60), 0);
  Ticks(300);
  EXPECT_EQ(Count(keptHere), 1) << "the scene runs once";
  EXPECT_EQ(Count(toMa99), 1);
  EXPECT_EQ(Count(neighboursHidden[0]), 1);
  EXPECT_EQ(Count(unitChangeEnds), 1);
}

// Player one's presence alone starts the entry and the scene; player two alone only finishes the
// unit change, once.
TEST_F(Ma16, PlayerTwoAloneOnlyFinishesTheUnitChange) {
  Place(ma15, ma16);
  Ticks(100);
  EXPECT_EQ(Count(unitChangeEnds), 1);
  EXPECT_EQ(Count("ApplyCamera(9)"), 1);
  EXPECT_EQ(Count(neighboursHidden[0]), 0);
  EXPECT_EQ(Count("ApplyCamera(4)"), 0) << "no camera cut";
  EXPECT_EQ(Count(keptHere), 0);
  Place(ma16, ma16);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), Joined({neighboursHidden, sceneOpens})), "");
  EXPECT_EQ(FirstMissing(Did(), cameraCut), "");
  EXPECT_EQ(Count("ApplyCamera(9)"), 1) << "the arrival does not run again";
}

// Without ma99's record the entry stops at its first hide and the scene at its last line; both go
// on the tick the record is there.
class Ma16WithoutMa99World : public Ma16World {
 protected:
  bool Ma99There() const override { return false; }
};
using Ma16WithoutMa99 = WorldTest<Ma16WithoutMa99World>;
TEST_F(Ma16WithoutMa99, TheSceneKeepsItsLastLineUntilMa99sRecordIsThere) {
  TraceOn();
  ASSERT_GT(PlayUntil(handOver[2], 400), 0);
  Ticks(50);
  EXPECT_TRUE(Contains(TraceNow(), "ma16_event01_block0_line 147"));
  EXPECT_TRUE(Contains(TraceNow(), "ma16_event00_block0_line 55"));
  EXPECT_EQ(Count(neighboursHidden[1]), 0);
  EXPECT_EQ(Count("BeginUnitTransition(0)"), 0) << "no fist bump yet";
  world().AddUnit(ma99);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {neighboursHidden[0], neighboursHidden[1], handOver[3],
                                 "BeginUnitTransition(0)"}),
            "");
  ASSERT_GT(PlayUntil(toMa99, 60), 0);
}

TEST_F(Ma16, MusicPlaysMa7sThemeThenTheJetFightsBackgroundAndQueuesHo3s) {
  engine_.Unit(ma16).stateFlags = engine::UnitFlagMusic;
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {music[0], music[1]}), "");
  EXPECT_EQ(PlayUntil(music[2], 70), 1 + 60);
  ASSERT_GT(PlayUntil(lines.back(), 100), 0);
  const int32_t spoken = Now();
  EXPECT_EQ(FirstMissing(Did(), {music[3], music[4]}), "");
  EXPECT_EQ(PlayUntil(music[5], 70), spoken + 50);
  Ticks(600);
  EXPECT_EQ(MusicCalls(engine_), music) << "each step once";
  EXPECT_EQ(Var("mxpass2"), 1);
}

// The scene's end before the first step has queued its track: the second step waits for it.
TEST_F(Ma16, TheSecondMusicStepWaitsForTheFirstsPass) {
  ASSERT_GT(PlayUntil(lines.back(), 200), 0);
  engine_.Unit(ma16).stateFlags = engine::UnitFlagMusic;
  Tick();
  const int32_t started = Now();
  EXPECT_EQ(Count(music[3]), 0);
  EXPECT_EQ(PlayUntil(music[2], 70), started + 60);
  EXPECT_EQ(FirstMissing(Did(), {music[2], music[3], music[4]}), "")
      << "on the pass's tick the second step begins";
  EXPECT_EQ(PlayUntil(music[5], 70), started + 60 + 50);
}

const WaitTable ma16Waits = {
    {0, 0, 55, 0},   {0, 0, 56, 0},   {0, 1, 71, 0},   {0, 1, 72, 0},   {1, 0, 99, 0},
    {1, 0, 100, 0},  {1, 0, 104, 60}, {1, 0, 107, 1},  {1, 0, 115, 0},  {1, 0, 116, 30},
    {1, 0, 117, 0},  {1, 0, 120, 0},  {1, 0, 122, 0},  {1, 0, 124, 0},  {1, 0, 132, 60},
    {1, 0, 147, 0},  {2, 0, 168, 60}, {2, 1, 182, 50}};

// A camera cut's markers are the unit's own placements, there whenever the cut runs.
const char* const ownMarkers = "the cut's markers are the unit's own placements";

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma16RoadWaits = {
    ma16Waits,
    {{"cameraone",
      {{0, 0, 23, 0, ownMarkers}, {0, 0, 24, 0, ownMarkers}, {0, 0, 25, 0, ownMarkers}}}},
    {{0, 0}, {0, 1}, {1, 0}, {2, 1}},
};

// The road with the music flag up and the level data late: arrival, scene, fist bump to ma99.
TEST_F(Ma16, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma16).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ma16", ma16RoadWaits, [&] {
    ASSERT_GT(PlayUntil(toMa99, 600), 0);
    Ticks(60);
  });
}

TEST(Ma16Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma16", 3138,
      {"currentcam", "cameraintro", "ma16cameraintro", "buildingdestroyed", "vohandle",
       "triggermusicend", "mxguard01", "mxpass1", "mxguard02", "mxpass2", "g_camerastate1",
       "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
       "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked", "play",
       "killwatcher"});
}

TEST_F(Ma16, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma16");
}

}  // namespace
