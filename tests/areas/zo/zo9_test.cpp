// zo9, the tram station, loaded from zo_scripts.so and played in the stand-in engine: the arrival
// that fades the screen in and brings the tram with its prompt, the letterboxed exchange at volume
// 226, the objective marker, the pushing vehicle, the gate, the money, the tram used for the fist
// bump to zo10, the music, and the statements that wait for their level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo8 = engine::unit::zo8;
constexpr int32_t zo9 = engine::unit::zo9;
constexpr int32_t zo10 = engine::unit::zo10;

constexpr int32_t tram = 1269, pushingVehicle = 1267, vehicleUse = 1270, money = 1271,
                  gate = 1272, marker = 1273;

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Voice(const std::string& name) {
  return "StartVoiceLine(\"vo\\dialog\\zo\\" + name + "\", 1032)";
}

const std::string fadeToBlack = "FadeScreenLayer(10, 100, 1)";
const std::string fadeIn = "FadeScreenLayer(10, 0, 15)";
const std::string tramSpawned = "SpawnPlacement(placement(32,1269))";
const std::string promptShown = State(tram, 3);
const std::string promptHidden = State(tram, 4);
const std::string markerOn = State(marker, 0);
const std::string markerOff = State(marker, 1);
const std::string vehicleStarts = State(pushingVehicle, 10);
const std::string gateOpens = State(gate, 1);
const std::string toZo10 = "GoToUnit(\"Zo10\")";
const Texts fistBumpBegins = {"BeginScriptedScene()", "BeginUnitTransition(0)"};

Texts EntryCamera(int view) { return CameraCalls(zo9, view, 1274, 1275, 1275, 25, 200, 1, 0); }
Texts PlatformCamera(int view) { return CameraCalls(zo9, view, 1276, 1277, 1277, 25, 200, 0, 30); }

// The exchange at volume 226: the dialogue screen, the letterbox on markers 1278 and 1279 and
// HARDUN's line; then the other two lines; then the watchers ended and the players' camera back.
const Texts exchangeOpens = Joined({{"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                                     "OpenScreen(\"zo\")", "BeginScriptedScene()"},
                                    RevealCalls(zo9, 1278, 1279, 0),
                                    {Voice("HARDUN_L03_OBJ_002"), "PlayVoiceLine(1)"}});
const Texts exchangeLines = {Voice("HARDUN_L03_OBJ_002"), Voice("DORVA_L03_STORY_008"),
                             Voice("KETH_L03_STORY_012")};
const Texts watchersEnd = {"SendMessage(player1, MsgHoldPlayer, 1)",
                           "SendMessage(player2, MsgHoldPlayer, 1)",
                           "SendMessage(player1, MsgHoldPlayer, 0)",
                           "SendMessage(player2, MsgHoldPlayer, 0)"};
const Texts exchangeEnds = {"FadeScreenLayer(11, 0, 30)",
                            "SetCameraPosition(placement(32,1274), 32, 0)",
                            "SetCameraTarget(placement(32,1275), 32, 0)",
                            "SetCameraThirdMarker(placement(32,1275), 32, 0)",
                            "SelectCamera(0, 0)",
                            "ApplyCamera(9)",
                            "SetCameraParam(226, 1)",
                            "SetCameraBlend(0)",
                            "SetLetterboxMode(0, 0)",
                            "SetScreenLayerEnabled(11, 0)",
                            "EndScriptedScene()",
                            "FadeScreenLayer(11, 0, 30)",
                            "ShowText(0)",
                            "EndScriptedScene()"};

// zo9 as zo8 hands over: both players in the unit behind a black screen; the camera markers, the
// tram's placement, the station's objects and its four volumes there; zo10 not loaded.
class Zo9World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo9", zo9));
    sim::World& w = world();
    for (int32_t m : {1274, 1275, 1276, 1277, 1278, 1279, tram})
      if (m != withheldMarker_) w.AddPlacement(zo9, m);
    for (int32_t n : {pushingVehicle, vehicleUse, money, gate, marker}) w.AddObject(n);
    for (int32_t v : {225, 226, 227, 228}) w.AddVolume(zo9, v);
    Place(zo9, zo9);
  }
  void Use(int32_t object, int32_t state = 1) {
    ASSERT_NE(world().Object(object), nullptr) << "no object " << object;
    world().Object(object)->attributes[engine::AttrUseState] = state;
  }
  void Fire(int32_t volume) { world().FireVolume(zo9, volume); }

  int32_t withheldMarker_ = 0;  // a marker not placed until the test places it
};
using Zo9 = WorldTest<Zo9World>;

TEST_F(Zo9, TheFirstTickFadesToBlackAndAfter1TheScreenFadesInAndTheTramComesWithItsPrompt) {
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), EntryCamera(2), {fadeToBlack, "RegisterPickup(3)"}}));
  EXPECT_EQ(Var("unitintro"), 1);
  Tick();
  EXPECT_EQ(Did(), (Texts{fadeIn, tramSpawned, promptShown}));
  EXPECT_EQ(Var("tramguard1"), 1);
  EXPECT_EQ(Var("showicon1"), 1);
  Ticks(30);
  for (const std::string& once : {fadeToBlack, fadeIn, tramSpawned, promptShown})
    EXPECT_EQ(Count(once), 1) << once;
  EXPECT_EQ(Count("SelectPlayerView(1)"), 1) << "each player's entry camera once";
}

// Whoever comes first starts the arrival; the money waits for player one.
TEST_F(Zo9, PlayerTwoAloneStartsTheArrivalAndTheMoneyWaitsForPlayerOne) {
  Place(zo8, zo9);
  Ticks(2);
  EXPECT_EQ(All(), Joined({EntryCamera(2), {fadeToBlack, fadeIn, tramSpawned, promptShown}}));
  Place(zo9, zo9);
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), {"RegisterPickup(3)"}}));
  Ticks(3);
  EXPECT_EQ(Count(fadeToBlack), 1);
}

TEST_F(Zo9, APlayerDownHidesTheTramsPromptUntilHeIsUp) {
  Ticks(2);
  world().SetPlayerDown(2, 1);
  Tick();
  EXPECT_EQ(Did(), Texts{promptHidden});
  world().SetPlayerDown(2, 0);
  Tick();
  EXPECT_EQ(Did(), Texts{promptShown});
}

TEST_F(Zo9, Volume226PlaysTheExchangeUnderTheLetterboxOnce) {
  Ticks(2);
  Fire(226);
  SetListening(false);
  Tick();
  EXPECT_EQ(Did(), exchangeOpens);
  EXPECT_EQ(Var("zo9dialog"), 1);
  Ticks(20);
  EXPECT_EQ(Count("PlayVoiceLine(2)"), 0) << "each line is played to its end";
  SetListening(true);
  ASSERT_GT(PlayUntil(watchersEnd.front()), 0);
  EXPECT_EQ(Calls("StartVoiceLine("), exchangeLines);
  EXPECT_EQ(Did(), watchersEnd);
  Tick();
  EXPECT_EQ(Did(), exchangeEnds);
  Ticks(50);
  EXPECT_EQ(Calls("StartVoiceLine(").size(), 3u);
  EXPECT_EQ(Count("OpenScreen(\"zo\")"), 1);
}

// The letterbox's camera marker is not there yet: the exchange waits at its letterbox call, and
// HARDUN speaks once the marker is placed.
class Zo9LateRevealMarker : public Zo9World, public testing::Test {
 protected:
  void SetUp() override {
    withheldMarker_ = 1278;
    ASSERT_NO_FATAL_FAILURE(OpenWorld());
  }
};

TEST_F(Zo9LateRevealMarker, TheExchangeWaitsAtItsLetterboxUntilTheCameraMarkerIsPlaced) {
  TraceOn();
  Ticks(2);
  Fire(226);
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "zo9_event01_block1_line 130"));
  EXPECT_EQ(Calls("StartVoiceLine("), Texts{});
  world().AddPlacement(zo9, 1278);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SetCameraPosition(placement(32,1278), 32, 0)",
                                  "SetCameraTarget(placement(32,1279), 32, 0)"}));
  EXPECT_EQ(Did().back(), "PlayVoiceLine(1)");
}

// The objective marker goes on at volume 227 and off at volume 225, each once; fired the other
// way round it ends on.
struct MarkerCase {
  const char* name;
  int32_t first, second;
  Texts states;
};

class Zo9Marker : public WorldCases<Zo9World, MarkerCase> {};

TEST_P(Zo9Marker, TheMarkerTakesTheStateOfEachVolumeOnceInTheOrderTheyFire) {
  const MarkerCase& c = GetParam();
  Tick();
  Fire(c.first);
  Ticks(3);
  Fire(c.second);
  Ticks(3);
  EXPECT_EQ(Calls("SendMessage(object(1273)"), c.states);
  EXPECT_EQ(Var("zo9arrow"), 1);
  EXPECT_EQ(Var("zo9arrowdone"), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo9, Zo9Marker,
                         testing::Values(MarkerCase{"OnThenOff", 227, 225, {markerOn, markerOff}},
                                         MarkerCase{"OffThenOn", 225, 227, {markerOff, markerOn}}),
                         CaseName);

// The dialogue, the marker and the money answer to player one alone: player two in the volumes
// starts none of them, and player one's arrival starts them all.
TEST_F(Zo9, PlayerTwoAloneInTheVolumesStartsNoneOfPlayerOnesBlocks) {
  Place(zo8, zo9);
  Ticks(2);
  for (int32_t v : {225, 226, 227}) Fire(v);
  Ticks(5);
  for (const char* call : {"OpenScreen(\"zo\")", "SendMessage(object(1273)", "RegisterPickup("})
    EXPECT_TRUE(Calls(call).empty()) << call;
  Place(zo9, zo9);
  Tick();
  EXPECT_TRUE(Contains(Did(), "OpenScreen(\"zo\")"));
  EXPECT_TRUE(Contains(Did(), "RegisterPickup(3)"));
  EXPECT_EQ(Calls("SendMessage(object(1273)"), (Texts{markerOn, markerOff}));
}

// Player one's platform camera on every tick a player stands in volume 227, whatever the
// camera state; none in the volume, none set.
struct PlatformCase {
  const char* name;
  int32_t occupants;
  std::vector<int> views;
};

class Zo9Platform : public WorldCases<Zo9World, PlatformCase> {};

TEST_P(Zo9Platform, EachPlayerInVolume227GetsThePlatformCameraOnEveryTick) {
  const PlatformCase& c = GetParam();
  Ticks(2);
  world().SetOccupants(zo9, 227, c.occupants);
  Texts cameras;
  for (int view : c.views) cameras = Joined({cameras, PlatformCamera(view)});
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_EQ(Did(), cameras);
  }
  for (int view : c.views) EXPECT_EQ(Var(view == 1 ? "g_camerastate1" : "g_camerastate2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo9, Zo9Platform,
                         testing::Values(PlatformCase{"Nobody", 0, {}},
                                         PlatformCase{"PlayerOne", 1, {1}},
                                         PlatformCase{"PlayerTwo", 4, {2}},
                                         PlatformCase{"Both", 5, {1, 2}}),
                         CaseName);

TEST_F(Zo9, TheVehiclesUseTheGateAndTheMoneyEachDoTheirPartOnce) {
  Ticks(2);
  Use(vehicleUse);
  Tick();
  EXPECT_EQ(Did(), Texts{vehicleStarts});
  Fire(228);
  Tick();
  EXPECT_EQ(Did(), Texts{gateOpens});
  world().KillObject(money);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(3)"});
  Ticks(20);
  for (const std::string& once : {vehicleStarts, gateOpens, std::string("CollectPickup(3)")})
    EXPECT_EQ(Count(once), 1) << once;
  EXPECT_EQ(Var("pushingvehicle"), 1);
  EXPECT_EQ(Var("gateopens"), 1);
  EXPECT_EQ(Var("ani_money_high01_pickup"), 1);
}

// Using the tram ends the monitor in that tick and starts the fist bump: a partner left behind
// is synced to player one while zo10 loads, and 15 after it has loaded the game goes there.
TEST_F(Zo9, UsingTheTramEndsItsMonitorAndTheFistBumpTakesThePlayersToZo10) {
  Ticks(2);
  Place(zo9, zo8);
  Use(tram);
  Tick();
  const int32_t used = Now();
  EXPECT_EQ(Did(), fistBumpBegins);
  EXPECT_EQ(Var("tram_transition"), 1);
  EXPECT_EQ(Var("monitor_end"), 1);
  world().SetPlayerDown(1, 1);
  Ticks(5);
  EXPECT_EQ(Count(promptHidden), 0) << "the monitor has ended";
  EXPECT_EQ(Var("showicon1"), 1);
  EXPECT_EQ(PlayUntil("CopyPlayerState(1, 2)"), used + 15);
  EXPECT_EQ(Did(), (Texts{"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"}));
  Ticks(20);
  world().AddUnit(zo10);
  Tick();
  const int32_t loaded = Now();
  EXPECT_EQ(PlayUntil(toZo10), loaded + 15);
  Use(tram, 0);
  Tick();
  Use(tram);
  Ticks(40);
  EXPECT_EQ(Count(toZo10), 1);
  EXPECT_EQ(Count("BeginUnitTransition(0)"), 1) << "a second use starts nothing";
}

// Nothing waits for the exchange before the tram can be used, and the exchange still comes
// while the unit runs.
TEST_F(Zo9, TheTramUsedBeforeTheExchangeLeavesTheExchangeToComeLater) {
  Ticks(2);
  Use(tram);
  Tick();
  EXPECT_EQ(Did(), fistBumpBegins);
  Fire(226);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), exchangeOpens));
}

TEST_F(Zo9, TheMusicSetsTheStationTrackQueuesZo10sAndStartsAgainWhileTheFlagStaysUp) {
  engine_.Unit(zo9).stateFlags = engine::UnitFlagMusic;
  const Texts step = {"SetMusicChannel(1, \"BG_ZO7_01\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)",
                      "QueueMusicTrack(1280, \"BG_ZO10_01\", 0)"};
  Ticks(30);
  EXPECT_EQ(MusicCalls(engine_), Texts(step.begin(), step.begin() + 2));
  Tick();
  EXPECT_EQ(MusicCalls(engine_), step) << "queued 30.0 later";
  Tick();
  EXPECT_EQ(MusicCalls(engine_), Joined({step, {step[0], step[1]}}));
  engine_.Unit(zo9).stateFlags = 0;
  Ticks(60);
  EXPECT_EQ(MusicCalls(engine_).size(), 6u) << "the flag down: the step ends and stays ended";
}

// zo9's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo9EventWaits = {
    // entry camera; arrival
    {0, 0, 74, 0, "setcameraunitentry ends in its tick"}, {0, 1, 89, 1},
    // platform camera; the exchange
    {1, 0, 105, 0, "signalcamera ends in its tick"}, {1, 1, 127, 0, "dialog_open ends in its tick"}, {1, 1, 130, 0, "the reveal camera ends in its tick"}, {1, 1, 133, 0}, {1, 1, 134, 0},
    {1, 1, 135, 0}, {1, 1, 136, 0}, {1, 1, 137, 0, "g_revealend ends in its tick"},
    // marker on and off; the pushing vehicle
    {1, 4, 177, 0}, {1, 5, 186, 0}, {1, 6, 199, 0},
    // the music; the gate
    {2, 0, 232, 30}, {2, 1, 242, 0}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo9Waits = {
    zo9EventWaits,
    {{"tram_monitor", {{0, 3, 49, 0}, {0, 4, 57, 0}}}},
    {{0, 1}, {1, 1}, {1, 4}, {1, 5}, {1, 6}, {2, 1}},
    // the music block starts the track again while the flag is up
    false,
};

// With the music, the objects turning up late: the exchange, the marker on and off, the pushing
// vehicle, the gate, the money, then the tram used and the hand-over.
TEST_F(Zo9, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo9).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo9", zo9Waits, [&] {
    Ticks(3);
    engine_.Unit(zo9).stateFlags = 0;
    Fire(227);
    ASSERT_TRUE(RunUntilCalled(markerOn));
    Fire(226);
    ASSERT_TRUE(RunUntilCalled("ShowText(0)"));
    Fire(225);
    ASSERT_TRUE(RunUntilCalled(markerOff));
    Use(vehicleUse);
    ASSERT_TRUE(RunUntilCalled(vehicleStarts));
    Fire(228);
    ASSERT_TRUE(RunUntilCalled(gateOpens));
    world().KillObject(money);
    Ticks(30);
    Use(tram);
    world().AddUnit(zo10);
    ASSERT_TRUE(RunUntilCalled(toZo10));
  });
  EXPECT_EQ(FirstMissing(All(), {fadeIn, markerOn, exchangeLines[2], markerOff, vehicleStarts,
                                 gateOpens, "CollectPickup(3)", "BeginUnitTransition(0)", toZo10}),
            "");
}

TEST_F(Zo9, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo9");
}

TEST(Zo9Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo9", 1233,
      WithStandardVariables({"monitor_end", "unitintro", "tramguard1", "showicon1", "zo9dialog",
                             "vohandle", "ani_money_register", "ani_money_high01_pickup",
                             "zo9arrow", "zo9arrowdone", "pushingvehicle", "tram_transition",
                             "gateopens"}));
}

}  // namespace
