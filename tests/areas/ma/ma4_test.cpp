// ma4, the tunnels and the bulldozer, loaded from ma_scripts.so and played in the stand-in
// engine: the entry exchange, the reveal, the three groups of waves, the tunnels' boxes and
// fades, the bulldozer dialogue, a player down while the bulldozer waits, the crash and the
// broken cover, the exit to ma5, the health watch and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma4 = engine::unit::ma4;
constexpr int32_t ma3 = engine::unit::ma3;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string StopWave(int32_t wave) { return "StopWave(" + std::to_string(wave) + ")"; }
std::string Message(int32_t id) { return "ShowTimedMessage(" + std::to_string(id) + ", 10)"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(63," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Fade(int32_t g, int level, int time) {
  return "FadeTerrainGroup(group(63," + std::to_string(g) + "), " + std::to_string(level) + ", " +
         std::to_string(time) + ")";
}
std::string Send(int32_t n, const std::string& message, int32_t value) {
  return "SendMessage(object(" + std::to_string(n) + "), " + message + ", " +
         std::to_string(value) + ")";
}
const std::string goToMa5 = "GoToUnit(\"Ma5\")";
const std::string bulldozerSpawned = "SpawnPlacement(placement(63,2692))";
const std::string crashObjectReady = Send(2693, "MsgRequestState", 2);
const Texts firstMusic = {"RampSoundGroup(16, 120, 120)",
                          "SetMusicChannel(1, \"BG_MA1_01\", 0, 30)",
                          "SetMusicChannel(0, \"\", 15, 0)"};
const std::string firstQueued = "QueueMusicTrack(1280, \"MX_MA5_01\", 0)";
const Texts secondMusic = {"SetMusicChannel(0, \"MX_MA5_01\", 0, 5)",
                           "SetMusicChannel(1, \"\", 45, 0)"};
const std::string secondQueued = "QueueMusicTrack(3841, \"BG_MA1_01\", 0)";
const Texts lastMusic = {"SetMusicChannel(1, \"BG_MA1_01\", 0, 15)",
                         "SetMusicChannel(0, \"\", 60, 0)"};
const std::string lastQueued = "QueueMusicTrack(1280, \"MX_MA4_01\", 0)";

// The tunnels' centres, far from where the players stand at first.
const engine::Vec4 leftCentre = {1000.0f, 0.0f, 0.0f, 0.0f};
const engine::Vec4 rightCentre = {-1000.0f, 0.0f, 0.0f, 0.0f};

// The area with its camera and warp markers, the tunnels' centres, the bulldozer's placement,
// the crash object and the three markers, and its terrain groups; both players stand in it.
class Ma4World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma4", ma4));
    for (int32_t marker = 2724; marker <= 2731; ++marker) world().AddPlacement(ma4, marker);
    for (int32_t marker : {2702, 2703}) world().AddPlacement(ma4, marker);
    world().AddPlacement(ma4, 2704, leftCentre);
    world().AddPlacement(ma4, 2705, rightCentre);
    world().AddPlacement(ma4, 2692);
    for (int32_t object : {2693, 2721, 2722, 2723}) world().AddObject(object);
    for (int32_t group : {72, 74, 15, 16, 88, 89, 71, 73, 75, 8, 6, 86})
      world().AddTerrainGroup(ma4, group);
    Place(ma4, ma4);
  }
  void StandAt(int player, const engine::Vec4& at) { world().Player(player).record.position = at; }
  void CrashObjectAt(int32_t useState) {
    world().Object(2693)->attributes[engine::AttrUseState] = useState;
  }
  // Volume 464 fires and the reveal plays to its end: the tick the first waves start, or -1.
  int32_t RevealToTheWaves() {
    world().FireVolume(ma4, 464);
    return PlayUntil(Wave(404), 400);
  }
  // From the reveal to the bulldozer set up, each group's first wave cleared once it starts.
  bool FightToTheBulldozer() {
    if (RevealToTheWaves() < 0) return false;
    world().ClearWave(401);
    if (PlayUntil(Wave(409), 300) < 0) return false;
    world().ClearWave(405);
    if (PlayUntil(Wave(410), 200) < 0) return false;
    for (int32_t wave : {403, 408, 410}) world().ClearWave(wave);
    return PlayUntil(crashObjectReady, 400) > 0;
  }
};
using Ma4 = WorldTest<Ma4World>;

TEST_F(Ma4, TheFirstPlayerInHearsTheExchangeAndTheRevealLeadsToTheFirstWaves) {
  Place(ma3, ma4);  // player two comes in first
  Tick();
  EXPECT_EQ(Var("ma4dialog"), 1);
  ASSERT_TRUE(RunUntilCalled("RampSoundGroup(9, 100, 30)"));
  EXPECT_EQ(Calls("StartVoiceLine(").size(), 2u);
  EXPECT_TRUE(ContainsRun(All(), {"FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));
  const int32_t closed = Now();
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 20), closed + 5);

  world().FireVolume(ma4, 464);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Var("reveal_cam"), 1);
  const std::size_t mark = engine_.Mark();
  ASSERT_GT(PlayUntil(Wave(404), 400), 0);
  EXPECT_TRUE(
      ContainsRun(DidSince(mark), {Group(72, 1), Group(74, 0), Group(15, 1), Group(16, 1)}));
  EXPECT_TRUE(ContainsRun(Did(), {Message(100), Wave(401), Wave(404)}));
  EXPECT_GE(Now(), fired + 171) << "1.0, 20.0 and 150.0 of reveal before the waves";
  EXPECT_EQ(Var("currentcam"), 2);
  EXPECT_EQ(Var("enemiesarego"), 1);
  Ticks(3);
  EXPECT_EQ(Count(Wave(401)), 1) << "the waves start once";
}

// Each group ends when one wave of its pair is cleared; the third needs all three of its waves.
TEST_F(Ma4, TheWavePairsEndWithTheirFirstClearedWaveAndTheThirdGroupNeedsAllThree) {
  ASSERT_GT(RevealToTheWaves(), 0);
  world().ClearWave(401);
  world().ClearWave(404);  // the same tick: block 9 goes first
  Tick();
  const int32_t cleared = Now();
  EXPECT_EQ(Count(StopWave(404)), 1);
  EXPECT_EQ(Count(StopWave(401)), 0) << "the pair already ended";
  EXPECT_EQ(PlayUntil(Wave(402), 200), cleared + 150);
  EXPECT_TRUE(ContainsRun(Did(), {Message(102), Wave(402), Wave(405), Wave(409)}));
  world().ClearWave(405);
  Tick();
  const int32_t pairOver = Now();
  EXPECT_EQ(Count(StopWave(402)), 1);
  EXPECT_EQ(PlayUntil(Wave(403), 100), pairOver + 60) << "wave 409 still runs";
  EXPECT_TRUE(ContainsRun(Did(), {Message(111), Wave(403), Wave(408), Wave(410)}));
  world().ClearWave(403);
  world().ClearWave(408);
  Ticks(20);
  EXPECT_TRUE(Calls("StartVoiceLine(", "KETH_L05_OBJ_053").empty()) << "wave 410 still fights";
  EXPECT_EQ(Var("bulldozer_turnon"), 0);
  world().ClearWave(410);
  ASSERT_GT(PlayUntil(crashObjectReady, 400), 0);
  EXPECT_TRUE(ContainsRun(All(), {"EndScriptedScene()", bulldozerSpawned, crashObjectReady}));
  EXPECT_EQ(Calls("StartVoiceLine(", "KETH_L05_OBJ_053").size(), 1u);
  EXPECT_EQ(Calls("StartVoiceLine(", "DORVA_L05_OBJ_044").size(), 1u);
  EXPECT_EQ(Var("bulldozer_turnon"), 1);
}

// A player in a tunnel's box: the box's faces count as inside; both players in on one tick
// enter once; the tunnel is left only once neither player is inside.
struct TunnelCase {
  const char* name;
  engine::Vec4 centre;
  float x, y, z;
  int32_t flag;
  int32_t fadeGroup, level, group;
};
class Ma4Tunnels : public WorldCases<Ma4World, TunnelCase> {};
TEST_P(Ma4Tunnels, AreEnteredOnTheirFacesAndLeftOnlyWhenBothPlayersAreOut) {
  const TunnelCase& c = GetParam();
  const char* flag = c.flag == 0 ? "player_isin_lefttunnel" : "player_isin_righttunnel";
  const engine::Vec4 onFace = {c.centre.x + c.x, c.centre.y - c.y, c.centre.z + c.z, 0.0f};
  const engine::Vec4 justOut = {c.centre.x + c.x + 1.0f, c.centre.y, c.centre.z, 0.0f};
  StandAt(1, justOut);
  Ticks(2);
  EXPECT_EQ(Var(flag), 0) << "just outside the box";
  StandAt(1, onFace);
  StandAt(2, c.centre);
  Tick();
  EXPECT_EQ(Var(flag), 1);
  Tick();
  EXPECT_EQ(Count(Fade(c.fadeGroup, c.level, 10)), 1) << "entered once for both players";
  EXPECT_EQ(Count(Group(c.group, 0)), 1);
  StandAt(1, justOut);
  Ticks(3);
  EXPECT_EQ(Var(flag), 1) << "player two is still inside";
  EXPECT_EQ(Count(Fade(c.fadeGroup, 0, 10)), 0);
  StandAt(2, justOut);
  Ticks(2);
  EXPECT_EQ(Var(flag), 0);
  EXPECT_EQ(Count(Fade(c.fadeGroup, 0, 10)), 1);
  EXPECT_EQ(Count(Group(c.group, 1)), 1);
}
INSTANTIATE_TEST_SUITE_P(
    Ma4, Ma4Tunnels,
    ::testing::Values(TunnelCase{"left", leftCentre, 710.0f, 225.0f, 160.0f, 0, 88, 70, 15},
                      TunnelCase{"right", rightCentre, 450.0f, 200.0f, 150.0f, 1, 89, 85, 16}),
    CaseName);

// The area without the left tunnel's centre placement.
class Ma4WithoutLeftCentreWorld : public Ma4World {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma4", ma4));
    world().AddPlacement(ma4, 2705, rightCentre);
    for (int32_t group : {15, 16, 88, 89}) world().AddTerrainGroup(ma4, group);
    Place(ma4, ma4);
  }
};
using Ma4WithoutLeftCentre = WorldTest<Ma4WithoutLeftCentreWorld>;

TEST_F(Ma4WithoutLeftCentre, TheLeftTunnelIsNeverEnteredWhileTheRightOneIs) {
  StandAt(1, leftCentre);
  StandAt(2, rightCentre);
  Ticks(3);
  EXPECT_EQ(Var("player_isin_lefttunnel"), 0);
  EXPECT_EQ(Var("player_isin_righttunnel"), 1);
  EXPECT_EQ(Count(Fade(88, 70, 10)), 0);
}

// While the bulldozer waits, a player down makes it usable every tick; both up again, once
// back; once the cover has broken neither happens.
TEST_F(Ma4, APlayerDownWhileTheBulldozerWaitsMakesItUsableUntilBothAreUp) {
  ASSERT_TRUE(FightToTheBulldozer());
  world().SetPlayerDown(2, 1);
  Ticks(3);
  EXPECT_EQ(Count(Send(2693, "MsgRequestState", 1)), 3);
  EXPECT_EQ(Count(Send(2692, "MsgInteractOn", 0)), 3);
  EXPECT_EQ(Var("interactdisabled"), 1);
  world().SetPlayerDown(2, 0);
  const std::size_t mark = engine_.Mark();
  Ticks(3);
  EXPECT_TRUE(ContainsRun(DidSince(mark), {crashObjectReady, Send(2692, "MsgInteractOff", 0)}));
  EXPECT_EQ(Count(Send(2692, "MsgInteractOff", 0)), 1);
  EXPECT_EQ(Var("interactdisabled"), 0);
  CrashObjectAt(6);
  Tick();
  EXPECT_EQ(Var("destroycover"), 1);
  world().SetPlayerDown(1, 1);
  Ticks(3);
  EXPECT_EQ(Count(Send(2693, "MsgRequestState", 1)), 3) << "the cover has broken";
}

// Use state 6: the crash camera and the cover's steps; the exit needs the broken cover.
TEST_F(Ma4, TheCrashBreaksTheCoverInTimedStepsAndOnlyThenTheExitLeadsToMa5) {
  ASSERT_TRUE(FightToTheBulldozer());
  world().FireVolume(ma4, 456);
  Ticks(5);
  EXPECT_EQ(Var("warp_to_ma5"), 0) << "the cover still stands";
  CrashObjectAt(6);
  Tick();
  const int32_t crash = Now();
  EXPECT_EQ(Var("play_crash_cam"), 1);
  EXPECT_EQ(Var("destroycover"), 1);
  EXPECT_EQ(PlayUntil("RemoveObject(object(2692), 1)", 10), crash + 1);
  EXPECT_EQ(PlayUntil(Group(71, 1), 100), crash + 64);
  EXPECT_EQ(PlayUntil(Group(73, 1), 100), crash + 104);
  EXPECT_EQ(PlayUntil(Group(75, 1), 100), crash + 113);
  EXPECT_EQ(PlayUntil(Message(120), 100), crash + 173);
  EXPECT_TRUE(ContainsRun(Did(), {Message(120), Group(8, 1), Group(6, 1)}));
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(FirstTickOf(goToMa5), crash + 15 + 30)
      << "the volume fired long ago: the exit starts with the cover broken";
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 30)"), 1);
  EXPECT_EQ(Count("RemoveObject(object(2693), 1)"), 1);
  const std::size_t crashCamera = engine_.Mark();
  EXPECT_GE(PlayUntil("SetCameraBlend(5)", 300), crash + 145 + 1 + 55)
      << "the return camera after the crash camera";
  const auto at = [](int32_t marker) {
    return "(placement(63," + std::to_string(marker) + "), 63, 0)";
  };
  EXPECT_PRED2(ContainsRun, DidSince(crashCamera),
               (Texts{"SetCameraPosition" + at(2726), "SetCameraTarget" + at(2727),
                      "SetCameraThirdMarker" + at(2727), "SelectCamera(21, 0)"}))
      << "the return camera from 2726 towards 2727";
  EXPECT_EQ(Var("final_gameplay_cam"), 1);
  EXPECT_EQ(PlayUntil(Send(2723, "MsgSetObjectState", 1), 700), crash + 173 + 600);
}

// A player down when the reveal starts: both are healed once, and the watch ends when both are
// up.
TEST_F(Ma4, APlayerDownAtTheRevealIsHealedOnceAndTheWatchEndsWithBothUp) {
  world().SetPlayerDown(1, 1);
  world().FireVolume(ma4, 464);
  Ticks(5);
  EXPECT_EQ(Count("SendMessage(player1, MsgHealPlayer, 0)"), 1);
  EXPECT_EQ(Var("health_checked"), 1);
  world().SetPlayerDown(1, 0);
  Tick();
  world().SetPlayerDown(2, 1);
  Ticks(3);
  EXPECT_EQ(Count("SendMessage(player1, MsgHealPlayer, 0)"), 1) << "healed once per unit";
}

TEST_F(Ma4, MusicChainStepsOnceEachAndTheLastCueWaitsForTheSecond) {
  TickWithMusicFlag();
  const int32_t arrived = Now();
  EXPECT_TRUE(ContainsRun(Did(), firstMusic));
  EXPECT_EQ(PlayUntil(firstQueued, 40), arrived + 30);
  Var("triggermusicend") = 1;  // the cover broken before volume 463
  Ticks(70);
  EXPECT_EQ(Count(lastMusic[0]), 0) << "the last cue waits for the second";
  world().FireVolume(ma4, 463);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(ContainsRun(Did(), secondMusic));
  EXPECT_EQ(PlayUntil(secondQueued, 60), fired + 45);
  EXPECT_EQ(PlayUntil(lastQueued, 80), fired + 45 + 60);
  for (int i = 0; i < 100; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({{firstMusic[1], firstMusic[2], firstQueued},
                                         secondMusic,
                                         {secondQueued},
                                         lastMusic,
                                         {lastQueued}}));
}

TEST_F(Ma4, AVolumeOfGroup86FadesItOnEveryTickAPlayerStandsInIt) {
  world().SetOccupants(ma4, 465, engine::OccupantPlayerTwo);
  Ticks(3);
  EXPECT_EQ(Count(Fade(86, 225, 20)), 3);
  world().SetOccupants(ma4, 465, 0);
  world().SetOccupants(ma4, 467, engine::OccupantPlayerOne);
  Ticks(2);
  EXPECT_EQ(Count(Fade(86, 0, 20)), 2);
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// dialog_open sets the scene up and ends in the tick it is called.
const char* const dialogOpenEndsInItsTick = "dialog_open never waits";

const WaitTable ma4Waits = {
    {0, 0, 55, 0, monitorEndsInItsTick},
    {1, 0, 66, 0, monitorEndsInItsTick},
    // the reveal
    {1, 1, 88, 1},
    {1, 1, 89, 0, monitorEndsInItsTick},
    {1, 1, 91, 0},
    {1, 1, 93, 0},
    {1, 1, 94, 0},
    {1, 1, 96, 0},
    {1, 1, 97, 0},
    {1, 1, 100, 20},
    {1, 1, 103, 150},
    {1, 1, 104, 0},
    // the crash camera and the return
    {1, 2, 115, 0},
    {1, 2, 116, 145},
    {1, 2, 118, 1},
    {1, 2, 119, 0},
    {1, 2, 120, 55},
    {1, 3, 130, 0, monitorEndsInItsTick},
    {1, 3, 131, 0},
    // the tunnels
    {1, 4, 167, 0},
    {1, 5, 178, 0},
    {1, 6, 195, 0},
    {1, 7, 207, 0},
    // the waves
    {1, 11, 256, 150},
    {1, 14, 291, 60},
    // the bulldozer dialogue
    {1, 15, 332, 0, dialogOpenEndsInItsTick},
    {1, 15, 335, 0},
    {1, 15, 337, 0},
    {1, 15, 338, 0},
    {1, 15, 344, 5},
    {1, 15, 350, 0},
    {1, 16, 371, 0},
    {1, 16, 372, 0},
    {1, 16, 373, 0},
    {1, 17, 385, 0},
    {1, 17, 386, 0},
    {1, 17, 387, 0},
    // the cover breaks
    {1, 18, 400, 1},
    {1, 18, 401, 0},
    {1, 18, 403, 63},
    {1, 18, 405, 0},
    {1, 18, 406, 0},
    {1, 18, 408, 40},
    {1, 18, 410, 0},
    {1, 18, 411, 0},
    {1, 18, 413, 9},
    {1, 18, 415, 0},
    {1, 18, 417, 60},
    {1, 18, 422, 0},
    {1, 18, 423, 0},
    {1, 18, 427, 0},
    {1, 18, 428, 0},
    {1, 18, 429, 0},
    {1, 18, 430, 600},
    {1, 18, 431, 0},
    {1, 18, 432, 0},
    {1, 18, 433, 0},
    // the entry exchange and the exit
    {1, 19, 463, 0},
    {1, 19, 465, 0},
    {1, 19, 472, 5},
    {1, 20, 487, 15},
    {1, 20, 490, 30},
    // music
    {2, 0, 509, 30},
    {2, 1, 523, 45},
    {2, 2, 537, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma4RoadWaits = {
    ma4Waits,
    {},
    {{1, 1}, {1, 2}, {1, 3}, {1, 11}, {1, 14}, {1, 15}, {1, 18}, {1, 19}, {1, 20}, {2, 0}},
};

// The area played through with the music flag up and the level's objects and groups turning up
// late: the exchange, the reveal, a tunnel, the waves, the bulldozer with a player down, the
// crash and the exit.
TEST_F(Ma4, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ma4).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ma4", ma4RoadWaits, [&] {
    Ticks(12);
    world().FireVolume(ma4, 463);
    StandAt(1, leftCentre);
    StandAt(2, rightCentre);
    Ticks(6);
    StandAt(1, {});
    StandAt(2, {});
    Ticks(6);
    ASSERT_TRUE(FightToTheBulldozer());
    world().SetPlayerDown(1, 1);
    Ticks(6);
    world().SetPlayerDown(1, 0);
    Ticks(6);
    CrashObjectAt(6);
    world().FireVolume(ma4, 456);
    ASSERT_TRUE(RunUntilCalled(goToMa5));
    ASSERT_TRUE(RunUntilCalled(Send(2723, "MsgSetObjectState", 1)));
    Ticks(5);
  });
}

TEST_F(Ma4, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  world().FireVolume(ma4, 464);
  TickWithMusicFlag();
  const Texts first = TraceNow();
  EXPECT_TRUE(Contains(first, "ma4_event00_block0_line 0"));
  EXPECT_TRUE(Contains(first, "ma4_event01_block1_line 0"));
  EXPECT_TRUE(Contains(first, "ma4_event01_block19_line 0"));
  EXPECT_TRUE(Contains(first, "ma4_event02_block0_line 0"));
  for (const std::string& line : first) {
    EXPECT_EQ(line.find("health_check_watch"), std::string::npos) << line;
    EXPECT_EQ(line.find("ma4_event01_block8_"), std::string::npos) << line;
  }
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ma4_event01_block1_line 88"));
  ExpectOnlyTheVersionMessage("ma4");
}

TEST(Ma4Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma4", 2540,
      WithStandardVariables({"reveal_cam", "powerup", "currentcam", "enemiesarego",
                             "play_crash_cam", "return_cam", "final_gameplay_cam",
                             "player_isin_lefttunnel", "player_isin_righttunnel",
                             "spawn_enemies", "first_wave_dead", "start_second_wave",
                             "second_wave_dead", "start_third_wave", "bulldozer_turnon",
                             "vohandle", "destroycover", "interactdisabled", "triggermusicend",
                             "ma4dialog", "warp_to_ma5", "mxguard01", "mxpass1", "mxguard02",
                             "mxpass2", "mxguard03", "mxpass3"}));
}

// Who speaks and what is seen: the exchange's two lines in order, the reveal's letterbox
// camera and its end, the bulldozer talk's subtitles under the ducked music, the crash camera.
TEST_F(Ma4, TheExchangeTheRevealTheTalkAndTheCrashShowAndSayTheirOwn) {
  const auto at = [](int32_t marker) {
    return "(placement(63," + std::to_string(marker) + "), 63, 0)";
  };
  Tick();
  ASSERT_TRUE(RunUntilCalled("RampSoundGroup(9, 100, 30)"));
  EXPECT_EQ(Calls("StartVoiceLine("),
            (Texts{R"(StartVoiceLine("vo\dialog\ma\DORVA_L05_OBJ_003", 1063))",
                   R"(StartVoiceLine("vo\dialog\ma\KETH_L05_OBJ_003", 1063))"}));
  EXPECT_EQ(Calls("RampSoundGroup(9"),
            (Texts{"RampSoundGroup(9, 50, 30)", "RampSoundGroup(9, 100, 30)"}));

  const std::size_t reveal = engine_.Mark();
  ASSERT_GT(RevealToTheWaves(), 0);
  const Texts revealed = DidSince(reveal);
  for (const std::string& call :
       {"SetCameraPosition" + at(2728), "SetCameraTarget" + at(2729),
        "SetCameraPosition" + at(2726), "SetCameraTarget" + at(2727),
        "SetCameraThirdMarker" + at(2727), std::string("SelectCamera(21, 0)"),
        std::string("SetCameraBlend(5)")})
    EXPECT_TRUE(Contains(revealed, call)) << call;

  world().ClearWave(401);
  ASSERT_GT(PlayUntil(Wave(409), 300), 0);
  world().ClearWave(405);
  ASSERT_GT(PlayUntil(Wave(410), 200), 0);
  for (int32_t wave : {403, 408, 410}) world().ClearWave(wave);
  const std::size_t talk = engine_.Mark();
  ASSERT_GT(PlayUntil(crashObjectReady, 400), 0);
  const Texts talked = DidSince(talk);
  EXPECT_TRUE(ContainsRun(talked, {"RampSoundGroup(9, 50, 30)", "BeginScriptedScene()",
                                   "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"ma\")"}));
  EXPECT_EQ(Calls("ShowText(5"), (Texts{"ShowText(504030)", "ShowText(504040)"}));
  EXPECT_TRUE(ContainsRun(
      talked, {"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));

  CrashObjectAt(6);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SetCameraPosition" + at(2730)));
  EXPECT_TRUE(Contains(Did(), "SetCameraTarget" + at(2731)));
}

}  // namespace
