// zo8, the plane crash, loaded from zo_scripts.so and played in the stand-in engine: the broken
// wall hidden as player one arrives, the cutscene under the letterbox started by the first player
// in (the plane with its sound, the wall swapped, the object moved onto the plane, the crash, the
// fade to black), the closing camera, the hand-over to zo9 once the plane's sequence is done, and
// the statements that wait for their level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo8 = engine::unit::zo8;
constexpr int32_t zo7 = engine::unit::zo7;

constexpr int32_t plane = 1255, rider = 1256;
constexpr int32_t wholeWall = 30, brokenWall = 31;

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(31," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string PlaySound(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }

const Texts cutsceneStarts = Joined({{"CreateSound(1460, 1031)", "CreateSound(1461, 1031)",
                                      "SetMusicChannel(0, \"MX_ZO8_01\", 0, 5)",
                                      "SetMusicChannel(1, \"\", 15, 0)"},
                                     RevealCalls(zo8, 1259, 1260, 24),
                                     {"BeginScriptedScene()", State(plane, 10)}});
const std::string queueZo7 = "QueueMusicTrack(3841, \"BG_ZO7_01\", 0)";
const std::string ontoPlane =
    "SendMessage(object(1256), MsgMoveToTarget, {object(1255), mount -2, offset (0, 0, 0)})";
const std::string toBlack = "FadeScreenLayer(10, 100, 10)";
const std::string toZo9 = "GoToUnit(\"Zo9\")";
constexpr int32_t cutsceneEnd = 304;  // the tick of the bars out, 303.0 after the first tick

Texts ClosingCamera(int view) { return CameraCalls(zo8, view, 1257, 1258, 1258, 22, 600, 1, 0); }

// Level data the unit waits for, there from the start unless a test holds it back.
struct Withheld {
  std::set<int32_t> objects = {};
  std::set<int32_t> groups = {};
  std::set<int32_t> markers = {};
};

// zo8 as zo7 hands over: both players in the unit, the camera markers placed, the plane and the
// object moved onto it there, and the two wall groups.
class Zo8World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo8", zo8));
    Give({{plane, rider}, {wholeWall, brokenWall}, {1257, 1258, 1259, 1260}});
    Place(zo8, zo8);
  }
  // Level data turns up (objects already placed come back into the level).
  void Give(const Withheld& data) {
    for (int32_t n : data.objects) {
      if (withheld_.objects.count(n) != 0) continue;
      if (sim::ObjectState* o = world().Object(n)) {
        o->live = true;
      } else {
        world().AddObject(n);
      }
    }
    for (int32_t g : data.groups) {
      if (withheld_.groups.count(g) == 0) world().AddTerrainGroup(zo8, g);
    }
    for (int32_t m : data.markers) {
      if (withheld_.markers.count(m) == 0 && world().PlacementOf(zo8, m) == nullptr)
        world().AddPlacement(zo8, m);
    }
  }
  void GiveWithheld() {
    const Withheld data = withheld_;
    withheld_ = {};
    Give(data);
  }
  // The plane reports its sequence done.
  void PlaneDone() { world().Object(plane)->attributes[engine::AttrScriptedState] = 2; }

  Withheld withheld_;
};
using Zo8 = WorldTest<Zo8World>;

TEST_F(Zo8, PlayerOnesArrivalHidesTheBrokenWallAndStartsTheCutsceneUnderTheLetterbox) {
  Tick();
  EXPECT_EQ(Did(), Joined({{Group(brokenWall, 1)}, cutsceneStarts}));
  EXPECT_EQ(Var("hidebrokewall"), 1);
  EXPECT_EQ(Var("planelaunched"), 1);
  EXPECT_EQ(Var("planeinsfx"), 1);
  EXPECT_EQ(Var("planecrashsfx"), 2);
  Ticks(3);
  EXPECT_EQ(Count("CreateSound(1460, 1031)"), 1) << "both players stand in: one cutscene";
  EXPECT_EQ(Count(Group(brokenWall, 1)), 1);
}

// The plane reports its sequence done halfway through: the exit comes on the tick the cutscene
// ends, after its last statement.
TEST_F(Zo8, TheCutscenePlaysTheCrashEndsOnABlackScreenAndHandsOverToZo9) {
  TickWithMusicFlag();
  std::map<int32_t, Texts> did = PlayTo(150);
  PlaneDone();
  did.merge(PlayTo(cutsceneEnd + 100));
  const std::map<int32_t, Texts> expected = {
      {46, {PlaySound(1), queueZo7}},          // 45.0 after the plane starts
      {173, {Group(wholeWall, 1)}},            // 20.0, 100.0, 2.0 and 5.0 later
      {203, {Group(brokenWall, 0)}},           // 30.0 later
      {238, {ontoPlane}},                      // 35.0 later
      {240, {State(rider, 1)}},                // 2.0 later
      {244, {PlaySound(2)}},                   // 4.0 later
      {289, {toBlack}},                        // 45.0 later
      {cutsceneEnd, Joined({RevealEndCalls, {toZo9}})},
      {cutsceneEnd + 15, {"EndScriptedScene()"}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("endcutscene"), 0);
  EXPECT_EQ(Calls("ReleaseSound(").size(), 0u) << "the sounds are never released";
  EXPECT_EQ(Calls("FadeScreenLayer(10, 0"), Texts{}) << "the screen stays black";
  EXPECT_EQ(Calls("SelectPlayerView("), Texts{}) << "no camera state is 1: no closing camera";
}

TEST_F(Zo8, TheMusicIsTheCutscenesOwnAndIsNeverSetAgain) {
  TickWithMusicFlag();
  PlayTo(cutsceneEnd);
  TickWithMusicFlag();
  Place(zo7, zo8);
  Tick();
  Place(zo8, zo8);
  Ticks(30);
  EXPECT_EQ(MusicCalls(engine_), (Texts{"SetMusicChannel(0, \"MX_ZO8_01\", 0, 5)",
                                        "SetMusicChannel(1, \"\", 15, 0)", queueZo7}));
}

TEST_F(Zo8, TheExitWaitsOnTheBlackScreenUntilThePlaneReportsItsSequenceDone) {
  PlayTo(cutsceneEnd);
  EXPECT_EQ(Var("endcutscene"), 1);
  world().Object(plane)->attributes[engine::AttrScriptedState] = 1;
  Ticks(200);
  EXPECT_EQ(Count(toZo9), 0);
  PlaneDone();
  Tick();
  EXPECT_EQ(Did(), Texts{toZo9});
  EXPECT_EQ(Var("endcutscene"), 0);
  Ticks(14);
  EXPECT_EQ(Count("EndScriptedScene()"), 1);
  Tick();
  EXPECT_EQ(Did(), Texts{"EndScriptedScene()"}) << "15.0 after the hand-over";
  Ticks(30);
  EXPECT_EQ(Count(toZo9), 1);
}

TEST_F(Zo8, APlaneGoneFromTheLevelNeverLetsTheExitFire) {
  PlaneDone();
  PlayTo(cutsceneEnd - 10);
  world().KillObject(plane);
  Ticks(100);
  EXPECT_EQ(Var("endcutscene"), 1);
  EXPECT_EQ(Count(toZo9), 0);
}

TEST_F(Zo8, PlayerTwoFirstStartsTheCutsceneAndPlayerOneLaterHidesTheShownWallAgain) {
  Place(zo7, zo8);
  Tick();
  EXPECT_EQ(Did(), cutsceneStarts) << "the broken wall waits for player one";
  EXPECT_EQ(Var("hidebrokewall"), 0);
  PlayTo(210);
  EXPECT_EQ(Count(Group(brokenWall, 0)), 1) << "shown at line 89";
  Place(zo8, zo8);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(brokenWall, 1)});
  PlayTo(cutsceneEnd);
  EXPECT_EQ(Count("CreateSound(1460, 1031)"), 1) << "a later arrival does not restart it";
  EXPECT_EQ(Count(toBlack), 1);
}

// A statement that needs level data waits at its line until the engine gives it, and then
// goes on.
struct LateData {
  const char* name;
  Withheld withheld;
  int32_t waitsFrom;  // the tick the cutscene comes to it
  Texts waitingLines;
  Texts thenDid;  // on the tick it is given
};

class Zo8LateData : public WorldCases<Zo8World, LateData> {
 protected:
  void SetUp() override {
    withheld_ = GetParam().withheld;
    WorldCases::SetUp();
  }
};

TEST_P(Zo8LateData, TheStatementWaitsAtItsLineUntilTheDataIsThere) {
  const LateData& c = GetParam();
  TraceOn();
  PlayTo(c.waitsFrom + 5);
  for (const std::string& line : c.waitingLines) EXPECT_TRUE(Contains(TraceNow(), line)) << line;
  EXPECT_EQ(Count(c.thenDid.front()), 0);
  GiveWithheld();
  Tick();
  EXPECT_EQ(Did(), c.thenDid);
}

INSTANTIATE_TEST_SUITE_P(
    Zo8, Zo8LateData,
    testing::Values(
        LateData{"LetterboxMarker",
                 {.markers = {1259}},
                 1,
                 {"zo8_event01_block0_line 63", "zo8_proc_g_letterboxrevealinit_block0_line 1266"},
                 {"SetCameraPosition(placement(31,1259), 31, 0)",
                  "SetCameraTarget(placement(31,1260), 31, 0)", "SetCameraParam(226, 1)",
                  "ApplyCamera(4)", "SelectCamera(24, 0)", "BeginScriptedScene()",
                  State(plane, 10)}},
        LateData{"Plane",
                 {.objects = {plane}},
                 1,
                 {"zo8_event01_block0_line 67"},
                 {State(plane, 10)}},
        LateData{"WholeWall",
                 {.groups = {wholeWall}},
                 173,
                 {"zo8_event01_block0_line 83"},
                 {Group(wholeWall, 1)}},
        LateData{"BrokenWall",
                 {.groups = {brokenWall}},
                 203,
                 {"zo8_event00_block0_line 31", "zo8_event01_block0_line 89"},
                 {Group(brokenWall, 1), Group(brokenWall, 0)}},
        LateData{"Rider", {.objects = {rider}}, 238, {"zo8_event01_block0_line 92"}, {ontoPlane}}),
    CaseName);

// The plane is there at line 67 but gone from the level by line 92: the object moved onto it
// waits with it.
TEST_F(Zo8, TheMoveOntoThePlaneWaitsForTheRiderThenForThePlane) {
  TraceOn();
  PlayTo(230);
  world().Object(plane)->live = false;
  PlayTo(245);
  EXPECT_TRUE(Contains(TraceNow(), "zo8_event01_block0_line 92"));
  EXPECT_EQ(Count(ontoPlane), 0);
  world().Object(plane)->live = true;
  Tick();
  EXPECT_EQ(Did(), Texts{ontoPlane});
}

// The closing camera asks for a player's play camera only where that player's camera state is
// 1; nothing in this unit sets the states, so in play it asks for none.
struct Closing {
  const char* name;
  int32_t state1, state2;
  std::vector<int> views;
};

class Zo8Closing : public WorldCases<Zo8World, Closing> {};

TEST_P(Zo8Closing, ThePlayCameraGoesToThePlayersInCameraState1) {
  const Closing& c = GetParam();
  Var("g_camerastate1") = c.state1;
  Var("g_camerastate2") = c.state2;
  PlaneDone();
  PlayTo(cutsceneEnd);
  Texts cameras;
  for (int view : c.views) cameras = Joined({cameras, ClosingCamera(view)});
  EXPECT_EQ(Did(), Joined({RevealEndCalls, cameras, {toZo9}}));
  EXPECT_EQ(Var("g_camerastate1"), c.state1);
  EXPECT_EQ(Var("g_camerastate2"), c.state2);
}

INSTANTIATE_TEST_SUITE_P(Zo8, Zo8Closing,
                         testing::Values(Closing{"InPlay", 0, 0, {}},
                                         Closing{"PlayerOne", 1, 0, {1}},
                                         Closing{"PlayerTwo", 2, 1, {2}},
                                         Closing{"Both", 1, 1, {1, 2}}),
                         CaseName);

// A closing camera whose position marker is missing is given up on within its tick.
class Zo8NoClosingMarker : public Zo8World, public testing::Test {
 protected:
  void SetUp() override {
    withheld_.markers = {1257};
    ASSERT_NO_FATAL_FAILURE(OpenWorld());
  }
};

TEST_F(Zo8NoClosingMarker, TheClosingCameraIsDroppedAndTheExitStillComes) {
  Var("g_camerastate1") = 1;
  PlaneDone();
  PlayTo(cutsceneEnd);
  EXPECT_EQ(Did(), Joined({RevealEndCalls, {"SelectPlayerView(1)", toZo9}}));
}

// zo8's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo8EventWaits = {
    // the broken wall hidden
    {0, 0, 31, 0},
    // the cutscene
    {1, 0, 63, 0, "the reveal camera ends in its tick"}, {1, 0, 67, 0}, {1, 0, 68, 45}, {1, 0, 73, 20}, {1, 0, 74, 100}, {1, 0, 78, 2},
    {1, 0, 81, 5}, {1, 0, 83, 0}, {1, 0, 87, 30}, {1, 0, 89, 0}, {1, 0, 90, 35}, {1, 0, 92, 0},
    {1, 0, 93, 2}, {1, 0, 95, 0}, {1, 0, 96, 4}, {1, 0, 100, 45}, {1, 0, 102, 15},
    {1, 0, 103, 0, "letterbox_end ends in its tick"}, {1, 0, 104, 0, "conditionalsetcamera ends in its tick"},
    // the exit
    {1, 1, 116, 15}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo8Waits = {
    zo8EventWaits,
    {},
    {{0, 0}, {1, 0}},
};

// The cutscene with the rider and the walls turning up late, the plane's sequence done once the
// cutscene is over, and the hand-over. The plane is there on time, as the exit looks it up on
// every tick.
TEST_F(Zo8, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo8).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.objects = {plane}});
  ExpectRoad("zo8", zo8Waits, [&] {
    ASSERT_TRUE(RunUntilCalled("FadeScreenLayer(11, 0, 30)"));
    Ticks(5);
    PlaneDone();
    ASSERT_TRUE(RunUntilCalled(toZo9));
    Ticks(20);
  });
  EXPECT_EQ(Count("EndScriptedScene()"), 2);
}

TEST_F(Zo8, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo8");
}

TEST(Zo8Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo8", 1213,
      {"hidebrokewall", "planelaunched", "planeinsfx",     "planecrashsfx", "endcutscene",
       "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput",  "rnd_vo",
       "voketh",        "vodorva",       "vo_guard",       "sfxalarm",      "runonce",
       "waitingonload", "health_checked", "vohandle",      "play",          "killwatcher"});
}

}  // namespace
