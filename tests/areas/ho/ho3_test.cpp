// ho3, the short passage, loaded from ho_scripts.so and played in the stand-in engine: the
// arrival in the dark that ho2 left (player two placed at the start, the entry camera, the fade
// back in), the hand-over to ho4 at volume 336, the level data the arrival waits for, and the
// music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho3 = engine::unit::ho3;
constexpr int32_t ho2 = engine::unit::ho2;
constexpr int32_t ho4 = engine::unit::ho4;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

constexpr int32_t exitVolume = 336;
constexpr engine::Vec4 startMarker = {300.0f, -20.0f, 1200.0f, 1.0f};  // placement 1942
constexpr engine::Vec4 playerOneAt = {80.0f, 10.0f, 900.0f, 1.0f};

constexpr int32_t arrivalPause = 5, fadeIn = 30;  // level_transition's waits
constexpr int32_t wipeFade = 15, wipeDark = 20;   // level_wipe's waits before the hand-over

Texts Camera(int view) { return CameraCalls(ho3, view, 1948, 1951, 1949, 25, 200, 1, 60); }
Texts PlayerTwoWarpedTo(const std::string& position) {
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(player2, MsgWarpToPosition, position(" + position + "))",
          "SetObjectUnit(player2, 45)"};
}
const Texts playerTwoPlaced = PlayerTwoWarpedTo("300, -20, 1200");
const std::string screenBack = "FadeScreenLayer(10, 0, 15)";
const std::string sceneEnds = "EndScriptedScene()";
const Texts screenGoesBlack = {"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"};
const std::string toHo4 = "GoToUnit(\"Ho4\")";
const Texts musicStarts = {"SetMusicChannel(0, \"BG_HO3_01\", 0, 15)",
                           "SetMusicChannel(1, \"\", 15, 0)"};
const std::string ho4TrackQueued = "QueueMusicTrack(1281, \"MX_HO4_01\", 0)";

// ho3 as ho2's exit leaves the players: in the dark, the scripted scene open; the unit's camera
// and start markers and its exit volume there. Player one stands in ho3, player two still in ho2
// unless a test places them otherwise.
class Ho3World : public UnitPlay {
 protected:
  void OpenWorld() { OpenPassage({}); }
  // The same world with the markers in `missing` left out until the test places them.
  void OpenPassage(const std::set<int32_t>& missing) {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho3", ho3));
    for (int32_t marker : {1948, 1951, 1949, 1942}) {
      if (missing.count(marker) == 0) PlaceMarker(marker);
    }
    world().AddVolume(ho3, exitVolume);
    world().AddUnit(ho4);
    world().Player(1).record.position = playerOneAt;
    world().inScriptedScene = true;
    Place(ho3, ho2);
  }
  void PlaceMarker(int32_t marker) {
    world().AddPlacement(ho3, marker, marker == 1942 ? startMarker : engine::Vec4{});
  }
};
using Ho3 = WorldTest<Ho3World>;
template <class Case>
using Ho3Cases = WorldCases<Ho3World, Case>;
// A test of level data that is not there: it opens its own world.
class Ho3Missing : public Ho3World, public ::testing::Test {};

TEST_F(Ho3, PlayerOneArrivesInTheDarkPlayerTwoIsPlacedTheScreenComesBackAndVolume336LeadsOn) {
  const std::map<int32_t, Texts> arrival = PlayTo(300);
  const std::map<int32_t, Texts> expectedArrival = {
      // player one's entry camera, then the arrival: player two placed, the camera for both
      {1, Joined({Camera(1), playerTwoPlaced, Camera(0)})},
      // player two, now in the unit, gets his entry camera
      {2, Camera(2)},
      {1 + arrivalPause, {screenBack}},
      {1 + arrivalPause + fadeIn, {sceneEnds}},
  };
  EXPECT_EQ(arrival, expectedArrival);
  EXPECT_EQ(world().Player(2).record.position.x, startMarker.x);
  EXPECT_EQ(world().Player(2).record.position.z, startMarker.z);
  EXPECT_EQ(world().Player(2).record.unitNumber, ho3);
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x) << "player one stays put";
  EXPECT_EQ(Var("g_camerastate1"), 1);
  EXPECT_EQ(Var("g_camerastate2"), 1);
  EXPECT_EQ(Var("ho3cameraintro"), 1);
  EXPECT_FALSE(world().inScriptedScene);

  world().FireVolume(ho3, exitVolume);
  const std::map<int32_t, Texts> exit = PlayTo(400);
  const std::map<int32_t, Texts> expectedExit = {
      {300 + 1 + wipeFade, screenGoesBlack},
      {300 + 1 + wipeFade + wipeDark, {toHo4}},
  };
  EXPECT_EQ(exit, expectedExit);
  EXPECT_EQ(Var("ho4transition"), 1);
  EXPECT_EQ(world().Player(1).record.unitNumber, ho4);
  EXPECT_TRUE(world().inScriptedScene) << "the screen stays black for ho4";
}

// Who stands in ho3 first.
struct Arrival {
  const char* name;
  int32_t one, two;
};

using Ho3Arrival = Ho3Cases<Arrival>;

TEST_P(Ho3Arrival, WhoeverArrivesFirstOnlyPlayerTwoIsPlacedAndTheArrivalRunsOnce) {
  Place(GetParam().one, GetParam().two);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Joined({playerTwoPlaced, Camera(0)})));
  EXPECT_EQ(world().Player(2).record.unitNumber, ho3);
  EXPECT_EQ(world().Player(2).record.position.x, startMarker.x);
  Place(ho3, ho3);
  Ticks(300);
  EXPECT_EQ(Calls("SendMessage(player"), Texts{playerTwoPlaced[1]}) << "nobody else is moved";
  EXPECT_EQ(world().Player(1).record.position.x, playerOneAt.x);
  EXPECT_EQ(world().Player(1).record.unitNumber, ho3);
  EXPECT_EQ(Count(screenBack), 1);
  EXPECT_EQ(Count(sceneEnds), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho3, Ho3Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", ho3, ho2},
                                         Arrival{"PlayerTwoFirst", nowhere, ho3},
                                         Arrival{"BothTogether", ho3, ho3}),
                         CaseName);

TEST_F(Ho3, NobodyInTheUnitLeavesTheScreenBlack) {
  Place(ho2, ho2);
  Ticks(100);
  EXPECT_EQ(All(), Texts{});
  EXPECT_EQ(Var("ho3cameraintro"), 0);
}

// The engine without unit 45's record until a test gives it.
class WithoutHo3Record {
 public:
  static void Install(sim::Engine& engine) {
    absent_ = true;
    engine::ServiceSlot& slot =
        engine.services()
            .slots[engine::SlotIndex(static_cast<int>(engine::Service::FindUnitRecord))];
    real_ = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(&Find);
  }
  static void Give() { absent_ = false; }

 private:
  static engine::UnitRecord* Find(int32_t u) {
    if (absent_ && u == ho3) return nullptr;
    return reinterpret_cast<engine::UnitRecord* (*)(int32_t)>(real_)(u);
  }
  static inline bool absent_;
  static inline engine::ServiceSlot real_;
};

TEST_F(Ho3, WhileTheUnitsRecordIsAbsentPlayerTwoWaitsAndTheScreenStaysBlack) {
  WithoutHo3Record::Install(engine_);
  TraceOn();
  Ticks(100);
  EXPECT_TRUE(Contains(TraceNow(), "ho3_event00_block1_line 39"));
  EXPECT_EQ(Count(playerTwoPlaced[1]), 0);
  EXPECT_EQ(Count("SelectPlayerView(0)"), 1) << "only player one's entry camera is set";
  EXPECT_EQ(Count(screenBack), 0);
  WithoutHo3Record::Give();
  Tick();
  const int32_t placed = Now();
  EXPECT_EQ(Did(), Joined({playerTwoPlaced, Camera(0)}));
  EXPECT_EQ(PlayUntil(screenBack, 10), placed + arrivalPause);
  EXPECT_EQ(PlayUntil(sceneEnds, 40), placed + arrivalPause + fadeIn);
}

TEST_F(Ho3Missing, WithoutTheStartMarkerPlayerTwoIsWarpedToWhereTheScratchPositionLies) {
  ASSERT_NO_FATAL_FAILURE(OpenPassage({1942}));
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(1), PlayerTwoWarpedTo("0, 0, 0"), Camera(0)}))
      << "the warp is not held back";
  EXPECT_EQ(PlayUntil(screenBack, 10), 1 + arrivalPause);
}

TEST_F(Ho3Missing, AMissingCameraMarkerHoldsTheCameraAndTheFadeInUntilItComes) {
  ASSERT_NO_FATAL_FAILURE(OpenPassage({1951, 1949}));
  TraceOn();
  Ticks(60);
  EXPECT_TRUE(Contains(TraceNow(), "ho3_event00_block1_line 43"));
  EXPECT_TRUE(Contains(TraceNow(), "ho3_proc_setcamera_block0_line 22"));
  EXPECT_EQ(Count(playerTwoPlaced[1]), 1) << "player two is placed first";
  EXPECT_EQ(Count("ApplyCamera(9)"), 0);
  EXPECT_EQ(Count(screenBack), 0);
  for (int32_t marker : {1951, 1949}) PlaceMarker(marker);
  Tick();
  const int32_t cameraSet = Now();
  const Texts arrivalCamera = Camera(0);
  const Texts fromTheTarget(arrivalCamera.begin() + 2, arrivalCamera.end());
  EXPECT_EQ(Did(), fromTheTarget) << "only the arrival's camera waited for its markers";
  EXPECT_EQ(Var("g_camerastate1"), 1) << "the entry cameras, cut off, are not tried again";
  EXPECT_EQ(Var("g_camerastate2"), 1);
  EXPECT_EQ(PlayUntil(screenBack, 10), cameraSet + arrivalPause);
}

TEST_F(Ho3, Volume336FiringDuringTheFadeInRunsTheWipeBesideIt) {
  Tick();
  world().FireVolume(ho3, exitVolume);
  const std::map<int32_t, Texts> did = PlayTo(60);
  const std::map<int32_t, Texts> expected = {
      {2, Camera(2)},
      {1 + arrivalPause, {screenBack}},
      {2 + wipeFade, screenGoesBlack},
      {1 + arrivalPause + fadeIn, {sceneEnds}},
      {2 + wipeFade + wipeDark, {toHo4}},
  };
  EXPECT_EQ(did, expected);
}

TEST_F(Ho3, Volume336HandsOverOnceAndNotBeforeItFires) {
  Ticks(200);
  EXPECT_EQ(Count(toHo4), 0);
  world().FireVolume(ho3, exitVolume);
  Ticks(100);
  Place(ho3, ho3);  // the players come back into the unit, the volume still fired
  world().FireVolume(ho3, exitVolume);
  Ticks(100);
  EXPECT_EQ(Count(toHo4), 1);
  EXPECT_EQ(Count(screenGoesBlack[1]), 1);
}

TEST_F(Ho3, MusicStartsWithTheMusicFlagQueuesHo4sTrack15LaterAndNeverRestarts) {
  Place(nowhere, nowhere);  // the music does not wait for the players
  Ticks(3);
  EXPECT_EQ(MusicCalls(engine_), Texts{}) << "not before the music flag";
  TickWithMusicFlag();
  const int32_t started = Now();
  EXPECT_EQ(Did(), musicStarts);
  EXPECT_EQ(world().Music(0).track, "BG_HO3_01");
  EXPECT_EQ(PlayUntil(ho4TrackQueued, 20), started + 15);
  EXPECT_EQ(world().Music(1).queued, "MX_HO4_01");
  for (int i = 0; i < 100; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({musicStarts, {ho4TrackQueued}}));
}

TEST_F(Ho3, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"ho3_event00_block0_line 0", "ho3_proc_setcameraunitentry_block0_line 0",
                   "ho3_proc_setcamera_block0_line 0", "ho3_event00_block1_line 0",
                   "ho3_proc_setcamera_block0_line 0", "ho3_proc_level_transition_block0_line 0",
                   "ho3_event02_block0_line 0"}));
  world().FireVolume(ho3, exitVolume);
  Tick();
  EXPECT_EQ(TraceNow(),
            (Texts{"ho3_event00_block0_line 0", "ho3_proc_setcameraunitentry_block1_line 0",
                   "ho3_proc_setcamera_block0_line 0", "ho3_event00_block1_line 44",
                   "ho3_proc_level_transition_block0_line 1744", "ho3_event01_block0_line 0",
                   "ho3_proc_level_wipe_block0_line 0", "ho3_event02_block0_line 113"}));
  ExpectOnlyTheVersionMessage("ho3");
}

// ho3's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho3EventWaits = {
    // the entry camera; the arrival
    {0, 0, 26, 0},
    {0, 1, 39, 0},
    {0, 1, 43, 0},
    {0, 1, 44, 0},
    // the exit; the music
    {1, 0, 80, 0},
    {2, 0, 113, 15}};

const UnitWaits ho3Waits = {
    ho3EventWaits,
    {},
    {{0, 1}, {1, 0}, {2, 0}},
};

// The passage with the music flag up throughout, the unit's record late and one camera marker
// a few ticks later: the arrival, the fade-in, and the wipe to ho4 at volume 336.
TEST_F(Ho3Missing, MainRoadWaitsWhereTheScriptDoes) {
  ASSERT_NO_FATAL_FAILURE(OpenPassage({1951}));
  engine_.Unit(ho3).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho3", ho3Waits, [&] {
    Ticks(5);
    PlaceMarker(1951);
    ASSERT_GT(PlayUntil(sceneEnds, 60), 0);
    world().FireVolume(ho3, exitVolume);
    ASSERT_GT(PlayUntil(toHo4, 60), 0);
    Ticks(5);
  });
}

TEST(Ho3Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho3", 1748,
      {"ho3cameraintro", "ho4transition", "music_guard01", "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked"});
}

}  // namespace
