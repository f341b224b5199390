// su10, the crash site, loaded from su_scripts.so and played in the stand-in engine: the arrival
// at the start markers, the seven-line dialogue behind the lifting black screen, the music, the
// money pickup, the flankers behind volume 762 and the hand-over to su11 at volume 763.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// Drives the su10 script unit tick by tick through UnitPlay and checks its calls as recorded text:
// exact runs, counts and the ticks at which calls appear. SetUp opens the unit and adds what the
// script looks up: markers, objects 4084, 4087 and 4088, terrain group 40 and volumes 762 and 763.
// It also puts both players in su10. Each test then changes the world between Tick calls by
// killing objects, firing volumes, clearing waves or pressing buttons. Su10With gives the
// parameterised suites the same setup, and a wait table pins where each script block pauses on the
// main road.
constexpr int32_t su10 = engine::unit::su10;

// The dialogue's closing call. Tests play up to it to find the tick the dialogue ends, and measure
// later steps from that tick: object 4088 returns to state 1 600 ticks after it, and the second
// music queue comes 75 ticks after it.
const std::string lastLineOver = "RampSoundGroup(9, 100, 30)";

class Su10 : public UnitPlay, public ::testing::Test {
 protected:
  // A fatal failure inside Open stops SetUp before the world is filled. Markers 4085 and 4086 need
  // real positions because the arrival warps player one to (10, 20, 30) and player two to (40, 50,
  // 60). The other markers only have to exist.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su10", su10));
    SetListening(false);  // lines play on unless a test hears them out
    sim::World& w = world();
    // 4089, 4092 and 4090 are the three placements the entry camera run is built from in
    // EachPlayerGetsTheEntryCamera.
    for (int32_t marker : {4089, 4090, 4092}) w.AddPlacement(su10, marker);
    w.AddPlacement(su10, 4085, {10.0f, 20.0f, 30.0f, 0.0f});
    w.AddPlacement(su10, 4086, {40.0f, 50.0f, 60.0f, 0.0f});
    // 4084 is the money that the pickup tests kill. 4087 and 4088 are the objects that the
    // flankers' defeat and the dialogue's end switch to state 0 and back to 1.
    for (int32_t object : {4084, 4087, 4088}) w.AddObject(object);
    w.AddTerrainGroup(su10, 40);
    w.AddVolume(su10, 762);
    w.AddVolume(su10, 763);
    // Both players start in su10. The arrival cases overwrite these before the first Tick to make
    // one player lag in su9.
    w.Player(1).record.unitNumber = su10;
    w.Player(2).record.unitNumber = su10;
  }
};

// Adds a gtest parameter to the su10 fixture, so each TEST_P suite runs the same SetUp.
template <class Param>
class Su10With : public Su10, public ::testing::WithParamInterface<Param> {};

// --- Arrival ---

struct Arrival {
  // Printed as the case name by PrintTo and used by the instantiation's name generator.
  const char* name;
  int32_t playerOneIn, playerTwoIn;  // the units the players stand in on the first tick
  Texts sync;                        // the lagging player takes the leader's camera and state
};
// Makes gtest print the case by its name in failure messages instead of dumping its bytes.
void PrintTo(const Arrival& c, std::ostream* out) { *out << c.name; }

using Su10Arrival = Su10With<Arrival>;

// After one tick, the lagging player's sync calls (if any) must be followed without a gap by both
// warps, both hold releases, the dialogue screen opening, the music ramp, player two's hold and
// the pickup registration. Twenty more ticks must not repeat the screen or the registration, so
// the arrival block runs only once.
TEST_P(Su10Arrival, PlayersMeetAtTheirMarkersAndAreReleasedThenPlayerTwoIsHeldForTheDialogue) {
  const Arrival& a = GetParam();
  // Overrides SetUp's unit numbers so each case decides which player, if any, is still in su9.
  world().Player(1).record.unitNumber = static_cast<int16_t>(a.playerOneIn);
  world().Player(2).record.unitNumber = static_cast<int16_t>(a.playerTwoIn);
  Tick();
  // A copy, so the case's sync calls head the expected run and the shared arrival calls are
  // appended after them.
  Texts arrival = a.sync;
  arrival.insert(
      arrival.end(),
      {"MakePositionParam(scratchPosition)",
       "SendMessage(player1, MsgWarpToPosition, position(10, 20, 30))",
       "SetObjectUnit(player1, 100)", "MakePositionParam(scratchPosition)",
       "SendMessage(player2, MsgWarpToPosition, position(40, 50, 60))",
       "SetObjectUnit(player2, 100)", "SendMessage(player1, MsgHoldPlayer, 0)",
       "EndScriptedScene()", "SendMessage(player2, MsgHoldPlayer, 0)", "BeginScriptedScene()",
       "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Rt\")", "RampSoundGroup(9, 50, 30)",
       "BeginScriptedScene()", "SendMessage(player2, MsgHoldPlayer, 1)", "RegisterPickup(4)"});
  EXPECT_TRUE(ContainsRun(Did(), arrival)) << ::testing::PrintToString(Did());
  Ticks(20);
  EXPECT_EQ(Count("OpenScreen(\"Rt\")"), 1) << "the arrival runs once";
  EXPECT_EQ(Count("RegisterPickup(4)"), 1);
}

// Three cases. Both players in su10 needs no sync. If one player is still in su9, the leader's
// camera is copied to the lagging player and the leader's state is copied over it, with the player
// numbers swapped between the two lagging cases.
INSTANTIATE_TEST_SUITE_P(
    WhoIsIn, Su10Arrival,
    ::testing::Values(Arrival{"Both", engine::unit::su10, engine::unit::su10, {}},
                      Arrival{"PlayerTwoLags",
                              engine::unit::su10,
                              engine::unit::su9,
                              {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"}},
                      Arrival{"PlayerOneLags",
                              engine::unit::su9,
                              engine::unit::su10,
                              {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The dialogue ---

// Each player in the unit gets the entry camera on the first tick.
TEST_F(Su10, EachPlayerGetsTheEntryCamera) {
  // Restates SetUp's unit for player two, so both views are expected to get a camera.
  world().Player(2).record.unitNumber = su10;
  Tick();
  // CameraCalls builds one view's expected camera run from the unit, the three markers and the
  // listed numbers. Each of views 1 and 2 must find its own run in the first tick's calls.
  for (int view : {1, 2}) {
    EXPECT_TRUE(ContainsRun(Did(), CameraCalls(su10, view, 4089, 4092, 4090, 25, 200, 1, 60)))
        << "player " << view << ": " << testing::PrintToString(Did());
  }
}

// PlayUntil returns the tick at which the call first appears, or -1. The black layer lifts at tick
// 81 and the first subtitle appears at tick 96, 15 ticks later.
TEST_F(Su10, TheBlackScreenLiftsThenSevenLinesInTurnAndTheSceneEnds) {
  Tick();
  EXPECT_EQ(PlayUntil("FadeScreenLayer(10, 0, 15)"), 81);
  EXPECT_EQ(PlayUntil("ShowText(110010)"), 96);
  const int32_t over = PlayUntil(lastLineOver);
  ASSERT_NE(over, -1);
  // All seven voice lines must start, in this order and on the same second argument, with nothing
  // skipped or repeated.
  EXPECT_EQ(Calls("StartVoiceLine("),
            (Texts{"StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_OBJ_023\", 1100)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_010\", 1100)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_OBJ_042\", 1100)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_002\", 1100)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_OBJ_024\", 1100)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_003\", 1100)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_035\", 1100)"}));
  // Subtitle ids step by 10 from 110010 to 110070. That gives seven ShowText calls, one per voice
  // line.
  Texts subtitles;
  for (int32_t text = 110010; text <= 110070; text += 10) {
    subtitles.push_back("ShowText(" + std::to_string(text) + ")");
  }
  EXPECT_EQ(Calls("ShowText(110"), subtitles);
  // On the tick after the last line ends: the overlay fades, the text clears, the scene ends,
  // player two is released and object 4088 goes to state 0. State 1 follows exactly 600 ticks
  // after the last line.
  EXPECT_TRUE(ContainsRun(Did(), {lastLineOver, "FadeScreenLayer(11, 0, 30)", "ShowText(0)",
                                  "EndScriptedScene()", "SendMessage(player2, MsgHoldPlayer, 0)",
                                  "SendMessage(object(4088), MsgSetObjectState, 0)"}));
  EXPECT_EQ(PlayUntil("SendMessage(object(4088), MsgSetObjectState, 1)"), over + 600);

  // Player two is held from the dialogue screen to the dialogue's end, player one never
  // (the watcher's end holds and releases both at once).
  EXPECT_EQ(
      Calls("SendMessage(player", "MsgHoldPlayer"),
      (Texts{"SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)",
             "SendMessage(player2, MsgHoldPlayer, 1)", "SendMessage(player1, MsgHoldPlayer, 1)",
             "SendMessage(player2, MsgHoldPlayer, 1)", "SendMessage(player1, MsgHoldPlayer, 0)",
             "SendMessage(player2, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"}));
}

// A skip from player two alone ends the current line. The voice stops, the text clears and the
// dialogue screen reopens on that tick. Six ticks later the second subtitle and its voice line
// start together.
TEST_F(Su10, ALineSkippedByEitherPlayerMovesTheDialogueOn) {
  Tick();
  ASSERT_NE(PlayUntil("ShowText(110010)"), -1);
  Ticks(40);  // the line is playing
  // The button is held for one tick only and then released, so the script sees a single press.
  world().SetButton(engine::ButtonPlayerTwo, engine::ButtonSkip, true);
  Tick();
  world().SetButton(engine::ButtonPlayerTwo, engine::ButtonSkip, false);
  EXPECT_TRUE(ContainsRun(Did(), {"StopVoiceLine(1)", "ShowText(0)", "OpenScreen(\"Rt\")"}));
  Ticks(5);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"ShowText(110020)", "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_010\", 1100)"}));
}

// --- Music ---

TEST_F(Su10, MusicStartsWithPlayerOneAndChangesWhenTheDialogueEnds) {
  // On the first tick, sound group 6 ramps down, channel 1 takes the opening track and channel 0
  // is cleared. The background track is queued at tick 46.
  Tick();
  EXPECT_TRUE(
      ContainsRun(Did(), {"RampSoundGroup(6, 50, 30)", "SetMusicChannel(1, \"MX_SU1_01\", 0, 30)",
                          "SetMusicChannel(0, \"\", 45, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7680, \"BG_SU7_01\", 0)"), 46);
  const int32_t over = PlayUntil(lastLineOver);
  ASSERT_NE(over, -1);
  // When the last line ends, group 6 ramps back up, channel 0 takes the background track and
  // channel 1 is cleared. The second queue of the background track comes 75 ticks later.
  EXPECT_TRUE(
      ContainsRun(Did(), {"RampSoundGroup(6, 100, 30)", "SetMusicChannel(0, \"BG_SU7_01\", 0, 30)",
                          "SetMusicChannel(1, \"\", 75, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7681, \"BG_SU7_01\", 0)"), over + 75);
  // A hundred more ticks with lines heard out must not repeat either channel change, so each music
  // step runs once.
  TicksHearingLines(100);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_SU1_01\", 0, 30)"), 1);
  EXPECT_EQ(Count("SetMusicChannel(1, \"\", 75, 0)"), 1);
}

// --- Money pickup 4 ---

struct Pickup {
  const char* name;
  bool beforeTheDialogueEnds;  // the players take the money before the last line is over
};
void PrintTo(const Pickup& c, std::ostream* out) { *out << c.name; }

using Su10Money = Su10With<Pickup>;

// Registration happens on the first tick. In the DuringTheDialogue case, killing 4084 before the
// last line collects the pickup there. The second kill after the dialogue must then add nothing,
// so both cases end with one register and one collect.
TEST_P(Su10Money, IsRegisteredOnTheFirstTickAndReportedOnce) {
  Tick();
  EXPECT_TRUE(Contains(Did(), "RegisterPickup(4)")) << "registered while the arrival still runs";
  if (GetParam().beforeTheDialogueEnds) {
    TicksHearingLines(20);
    world().KillObject(4084);
    TicksHearingLines(1);
    EXPECT_TRUE(Contains(Did(), "CollectPickup(4)"));
  }
  ASSERT_NE(PlayUntil(lastLineOver), -1);
  TicksHearingLines(5);
  world().KillObject(4084);
  TicksHearingLines(5);
  EXPECT_EQ(Count("RegisterPickup(4)"), 1);
  EXPECT_EQ(Count("CollectPickup(4)"), 1);
}

// Two cases: money taken while the dialogue runs, or only after its last line. Each is named by
// its name field.
INSTANTIATE_TEST_SUITE_P(When, Su10Money,
                         ::testing::Values(Pickup{"DuringTheDialogue", true},
                                           Pickup{"AfterTheDialogue", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Flankers and the way out ---

TEST_F(Su10, Volume762SendsTheFlankersOnceAndTheirDefeatOpensTheWay) {
  Tick();
  // Volume 762 starts wave 1001 on the next tick. Twenty further ticks must neither restart the
  // wave nor hide terrain group 40 while the wave stands.
  world().FireVolume(su10, 762);
  TicksHearingLines(1);
  EXPECT_TRUE(Contains(Did(), "StartWave(1001)"));
  TicksHearingLines(20);
  EXPECT_EQ(Count("StartWave(1001)"), 1);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(100,40), 1)"), 0);
  world().ClearWave(1001);
  TicksHearingLines(1);
  // Now() records the tick the clear was seen. Group 40 hides and object 4087 goes to state 0 on
  // that tick, and state 1 follows 600 ticks later.
  const int32_t cleared = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"SetTerrainGroupHidden(group(100,40), 1)",
                                  "SendMessage(object(4087), MsgSetObjectState, 0)"}));
  EXPECT_EQ(PlayUntil("SendMessage(object(4087), MsgSetObjectState, 1)"), cleared + 600);
}

// How far play has got when volume 763 fires: whether wave 1001 has been cleared and whether the
// dialogue has ended.
struct Exit {
  const char* name;
  bool flankersCleared;
  bool dialogueOver;
};
void PrintTo(const Exit& c, std::ostream* out) { *out << c.name; }

using Su10Exit = Su10With<Exit>;

// In every case, firing 763 fades layer 10 fifteen ticks later, begins a scripted scene and goes
// to SU11 at 35 ticks. Both players' records then read su11, and the unit change happens once.
TEST_P(Su10Exit, Volume763WipesToSu11WhateverIsLeft) {
  const Exit& e = GetParam();
  Tick();
  world().FireVolume(su10, 762);
  TicksHearingLines(1);
  if (e.flankersCleared) world().ClearWave(1001);
  if (e.dialogueOver) {
    ASSERT_NE(PlayUntil(lastLineOver), -1);
  }
  world().FireVolume(su10, 763);
  TicksHearingLines(1);
  const int32_t fired = Now();
  EXPECT_EQ(PlayUntil("FadeScreenLayer(10, 100, 15)"), fired + 15);
  EXPECT_TRUE(Contains(Did(), "BeginScriptedScene()"));
  EXPECT_EQ(PlayUntil("GoToUnit(\"SU11\")"), fired + 35);
  EXPECT_EQ(world().Player(1).record.unitNumber, engine::unit::su11);
  EXPECT_EQ(world().Player(2).record.unitNumber, engine::unit::su11);
  EXPECT_EQ(Count("GoToUnit(\"SU11\")"), 1);
}

// Three stages of progress: the flankers still there, the flankers beaten while the dialogue runs,
// or everything finished.
INSTANTIATE_TEST_SUITE_P(Progress, Su10Exit,
                         ::testing::Values(Exit{"FlankersStillThere", false, false},
                                           Exit{"FlankersBeatenDialogueRunning", true, false},
                                           Exit{"EverythingDone", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The main road ---

// su10's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su10Waits = {
    // entry camera; the arrival and the dialogue
    {0, 0, 25, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 38, 0, "sync_lagging_player ends in its tick"},
    {0, 1, 39, 0}, {0, 1, 40, 0},
    {0, 1, 57, 0, "dialog_open ends in its tick"},
    {0, 1, 66, 80},
    {0, 1, 70, 15}, {0, 1, 71, 0}, {0, 1, 73, 0}, {0, 1, 75, 0}, {0, 1, 77, 0}, {0, 1, 79, 0},
    {0, 1, 81, 0}, {0, 1, 83, 0}, {0, 1, 84, 0}, {0, 1, 100, 0}, {0, 1, 101, 600},
    {0, 1, 102, 0},
    // all clear; the exit
    {1, 1, 127, 0}, {1, 1, 128, 0}, {1, 1, 129, 600}, {1, 1, 130, 0}, {1, 4, 174, 0},
    // the music
    {2, 0, 193, 45}, {2, 1, 208, 75}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su10Road = {
    su10Waits,
    {},
    {{0, 1}, {1, 1}, {1, 4}, {2, 0}, {2, 1}},
};

// Both players arrive: the dialogue heard, the money taken, the flankers sent in and beaten,
// both markers cycled, then volume 763 and the wipe to su11.
TEST_F(Su10, MainRoadWaitsWhereTheScriptDoes) {
  // Listening is turned on so that lines play to their end, as the script's waits on this road
  // need. The late level data is installed before the road is run.
  SetListening(true);
  LateLevelData::Install(engine_);
  // ExpectRoad is given su10Road and this lambda. The lambda plays the dialogue to its end, takes
  // the money, sends the flankers in and beats them, waits for both object cycles, then fires 763
  // and ticks once past the unit change.
  ExpectRoad("su10", su10Road, [&] {
    ASSERT_TRUE(RunUntilCalled(lastLineOver));
    world().KillObject(4084);
    world().FireVolume(su10, 762);
    Ticks(20);
    world().ClearWave(1001);
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(4088), MsgSetObjectState, 1)"));
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(4087), MsgSetObjectState, 1)"));
    world().FireVolume(su10, 763);
    ASSERT_TRUE(RunUntilCalled("GoToUnit(\"SU11\")"));
    Tick();
  });
  // The money is killed once on this road, so exactly one collect is expected.
  EXPECT_EQ(Count("CollectPickup(4)"), 1);
}

// --- Trace and variables ---

TEST_F(Su10, TraceNamesTheWaitingBlocksAndTheGameplayBlocksThatNeverWaitPrintNothing) {
  // With tracing on, only the four blocks that stop to wait print a trace line, each as block name
  // and the line it waits at. The gameplay blocks run by the volume, the kill and the cleared wave
  // print nothing.
  TraceOn();
  world().FireVolume(su10, 762);
  world().KillObject(4084);
  Tick();
  world().ClearWave(1001);
  Ticks(2);
  const Texts trace = TraceNow();
  EXPECT_EQ(trace, (Texts{"su10_event00_block0_line 0", "su10_event00_block1_line 66",
                          "su10_event01_block1_line 129", "su10_event02_block0_line 193"}));
  // Setting the event version to 4102 makes the next tick's only call the version mismatch report.
  engine_.services().eventVersion = 4102;
  Tick();
  EXPECT_EQ(Did(), Texts{"wrong event version for su10"});
}

// The unit's twelve own variables, joined with the standard ones by WithStandardVariables, must
// sit at consecutive indices starting from 4000, in this order.
TEST(Su10Module, VariableTableListsTheUnitsVariablesInOrderFrom4000) {
  const std::vector<std::string> own = {"unit_camera",
                                        "vohandle",
                                        "triggermusicend",
                                        "ani_money_med01_register",
                                        "ani_money_med01_pickup",
                                        "flankersgo",
                                        "allclear",
                                        "su11transition",
                                        "mxguard01",
                                        "mxpass1",
                                        "mxguard02",
                                        "mxpass2"};
  ExpectConsecutiveVariables(SU_SCRIPTS, "su10", 4000, WithStandardVariables(own));
}

// Unit names are compared byte by byte. "su10" sorts before "su7" because '1' comes before '7',
// even though 10 is greater than 7. FindUnit must return a valid index for su10 that is lower than
// su7's.
TEST(SuModule, UnitsAreListedInByteStringNameOrder) {
  std::string error;
  auto module = platform::ScriptModule::Open(SU_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  EXPECT_GE(module->FindUnit("su10"), 0);
  EXPECT_LT(module->FindUnit("su10"), module->FindUnit("su7"));
}

}  // namespace
