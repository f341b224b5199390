// te10, the siege, loaded from te_scripts.so and played in the stand-in engine: the set-up and the
// entry cut-in with te9 and te11 hidden after it, the three stages of waves, the mortar that
// drops the rocket and the shell onto player one while a character of stage two is alerted, the
// flanker waves, the exit with its hint, reward, lines and fist bump, the volume cameras, the
// power-up's recharge and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t te10 = engine::unit::te10;
constexpr int32_t te9 = engine::unit::te9;
constexpr int32_t te11 = engine::unit::te11;

constexpr int32_t powerUp = 3694;
constexpr int32_t rocket = 3670;
constexpr int32_t shell = 3649;
constexpr std::initializer_list<int32_t> characters = {3657, 3658, 3659, 3660};
// Objects the scripts switch on and off (the engine takes a message for them).
constexpr std::initializer_list<int32_t> switched = {3649, 3650, 3651, 3652, 3653,
                                                     3654, 3655, 3656, 3662, 3670};
// Objects placed in the level but there only once the scripts spawn them.
constexpr std::initializer_list<int32_t> spawned = {3649, 3650, 3651, 3652, 3653, 3654,
                                                    3655, 3656, 3657, 3658, 3659, 3660};

constexpr engine::Vec4 postOne = {10.0f, 20.0f, 30.0f, 0.0f};  // placements 3646 and 3647
constexpr engine::Vec4 postTwo = {40.0f, 50.0f, 60.0f, 0.0f};
constexpr engine::Vec4 rocketSpot = {70.0f, 80.0f, 90.0f, 0.0f};  // placement 3648

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(87," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Switch(int32_t n, int on) {
  return "SendMessage(" + Object(n) + ", MsgSwitchObject, " + std::to_string(on) + ")";
}
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(87," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string UnitHidden(int32_t unit, int hidden) {
  return "SetUnitHidden(unit(" + std::to_string(unit) + "), " + std::to_string(hidden) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Message(int32_t id) { return "ShowTimedMessage(" + std::to_string(id) + ", 10)"; }
std::string MoveOrder(int32_t n, int32_t to) {
  return "SendMessage(" + Object(n) + ", MsgMoveOrder, {placement(87," + std::to_string(to) +
         "), 0, 2, 5})";
}
// A warp of `who` (player1, object(3670)...) to a position, into unit 87.
Texts Warp(const std::string& who, const std::string& position) {
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, position(" + position + "))",
          "SetObjectUnit(" + who + ", 87)"};
}
// The mortar's strike on player one standing at postOne: both objects off and dropped on him,
// the rocket set off; 10.0 later the shell; 60.0 later both on again.
const Texts strikeFalls = Joined({{Switch(rocket, 0), Switch(shell, 0)},
                                  Warp(Object(rocket), "10, 20, 30"),
                                  Warp(Object(shell), "10, 20, 30"),
                                  {State(rocket, 0)}});
const Texts strikeOver = {Switch(rocket, 1), Switch(shell, 1)};

class Te10World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te10", te10));
    engine_.Keep(sim::LogKind::Lookup, false);  // a siege's many ticks ask a great deal
    sim::World& w = world();
    w.AddUnit(te9);
    w.AddUnit(te11);
    for (int32_t marker = 3697; marker <= 3724; ++marker) w.AddPlacement(te10, marker);
    w.AddPlacement(te10, 3646, postOne);
    w.AddPlacement(te10, 3647, postTwo);
    w.AddPlacement(te10, 3648, rocketSpot);
    for (int32_t n : {3624, 3628, 3630, 3633, 3634, 3670}) w.AddPlacement(te10, n);
    for (int32_t n : spawned) w.AddPlacement(te10, n);
    for (int32_t n : switched) w.AddObject(n, engine::KindSwitchByMessage);
    for (int32_t n : characters) w.AddObject(n);
    for (int32_t n : spawned) w.Object(n)->live = false;
    for (int32_t n : {3661, 3663, 3664, 3665, 3666}) w.AddObject(n);
    for (int32_t group : {20, 30, 62, 63, 64}) w.AddTerrainGroup(te10, group);
    Place(te10, te9);
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  void Alert(int32_t n) { world().Object(n)->attributes[engine::AttrAlerted] = 1; }
  void Down(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) world().KillInPlace(n);
  }
  // The entry cut-in played and over, te9 and te11 hidden.
  void ThroughTheEntry() {
    Tick();
    world().FireVolume(te10, 652);
    ASSERT_TRUE(RunUntilCalled(UnitHidden(te11, 1)));
  }
  // Stage one played and cleared: the tick stage two begins.
  int32_t ThroughStageOne() {
    world().FireVolume(te10, 653);
    if (!RunUntilCalled(Wave(1002))) return -1;
    Clear({1001, 1002});
    if (!RunUntilCalled(Wave(1003))) return -1;
    Clear({1003});
    return RunUntilCalled(Spawn(3657)) ? Now() : -1;
  }
  // Stage two set up: the tick the mortar starts loading.
  int32_t ThroughStageTwoSetUp() {
    if (ThroughStageOne() < 0) return -1;
    return RunUntilCalled(Message(103)) ? Now() : -1;
  }
  // The four characters down and their waves cleared: the tick stage three begins.
  int32_t ThroughStageTwo() {
    if (ThroughStageTwoSetUp() < 0) return -1;
    Down(characters);
    Tick();
    Clear({1021, 1022, 1023, 1024});
    return RunUntilCalled(Spawn(rocket)) ? Now() : -1;
  }
  // Stage three's waves cleared: the tick the exit begins.
  int32_t ThroughStageThree() {
    if (ThroughStageTwo() < 0 || !RunUntilCalled(Message(104))) return -1;
    Clear({1031, 1032, 1033});
    if (!RunUntilCalled(Wave(1034))) return -1;
    Clear({1034});
    return RunUntilCalled("ShowHint(8062, 1)") ? Now() : -1;
  }
};
using Te10 = WorldTest<Te10World>;

// The set-up on the first tick, the entry cut-in at volume 652 with player two still in te9, and
// te9 and te11 hidden on the first tick after it with both players here.
TEST_F(Te10, VolumeSixFiftyTwoPutsBothPlayersAtTheirPostsUnderTheEntryCutIn) {
  Tick();
  world().FireVolume(te10, 652);
  const std::map<int32_t, Texts> did = PlayTo(260);
  const std::map<int32_t, Texts> expected = {
      {2, Joined({{"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)",
                   "SendMessage(player1, MsgHoldPlayer, 1)"},
                  Warp("player1", "10, 20, 30"),
                  Warp("player2", "40, 50, 60"),
                  {"SendMessage(player1, MsgHoldPlayer, 0)", "SetRevealMode(1)"},
                  RevealCalls(te10, 3711, 3712)})},
      {242, Joined({RevealEndCalls, {"SetRevealMode(0)"}})},  // 240.0 later
      {243, {UnitHidden(te9, 1), UnitHidden(te11, 1)}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(DidOn(1), Joined({{Group(62, 1), Group(64, 1)},
                              CameraCalls(te10, 1, 3697, 3698, 3698, 25, 200, 1, 60)}));
  EXPECT_EQ(Count("SelectPlayerView(2)"), 0) << "player two took player one's camera state";
  EXPECT_EQ(Count(Group(62, 1)), 1);
  EXPECT_EQ(Var("readytohide"), 1);
}

TEST_F(Te10, PlayerTwoAloneSetsTheUnitUpAndGetsHisEntryCamera) {
  Place(0, te10);
  Tick();
  EXPECT_EQ(Did(), Joined({{Group(62, 1), Group(64, 1)},
                           CameraCalls(te10, 2, 3697, 3698, 3698, 25, 200, 1, 60)}));
  EXPECT_EQ(Var("prepeverything"), 1);
}

TEST_F(Te10, TheNeighboursWaitForTheCutInsEndAndForBothPlayers) {
  Place(te10, te10);
  Ticks(20);
  EXPECT_EQ(Calls("SetUnitHidden(").size(), 0u) << "no cut-in yet";
  world().FireVolume(te10, 652);
  ASSERT_TRUE(RunUntilCalled("SetRevealMode(0)"));
  Place(te10, 0);  // player two steps out as the cut-in ends
  Ticks(20);
  EXPECT_EQ(Calls("SetUnitHidden(").size(), 0u);
  Place(te10, te10);
  Tick();
  EXPECT_EQ(Did(), (Texts{UnitHidden(te9, 1), UnitHidden(te11, 1)}));
  Ticks(5);
  EXPECT_EQ(Calls("SetUnitHidden(").size(), 2u);
}

TEST_F(Te10, StageOneRunsWavesOneThousandOneToThreeUnderItsCutIn) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  world().FireVolume(te10, 653);
  const int32_t start = Now() + 1;
  Tick();
  EXPECT_EQ(Did(), Joined({{Wave(1001), "SetRevealMode(1)"}, RevealCalls(te10, 3715, 3716)}));
  TicksUntil(start + 140);
  EXPECT_EQ(Did(), Joined({{Wave(1002)}, RevealEndCalls, {"SetRevealMode(0)", Message(100)}}))
      << "140.0 later";
  Clear({1002});
  Ticks(5);
  EXPECT_EQ(Count(Wave(1003)), 0) << "wave 1001 still runs";
  Clear({1001});
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(1003), Message(102)}));
  Clear({1003});
  Tick();
  EXPECT_EQ(Var("stageone"), 4);
  Ticks(39);
  EXPECT_EQ(Count(Spawn(3657)), 0);
  Tick();
  EXPECT_EQ(Var("stageone"), 99) << "40.0 after the last wave";
  EXPECT_TRUE(ContainsRun(Did(), {"SetRevealMode(1)", "PrepareLetterboxReveal(7)"}))
      << "stage two follows at once";
}

// Stage two's set-up by tick from its start: the first character walks in under the cut-in,
// eight objects are placed and set to state 0, the scenery changes, they are switched on, and
// the other three characters come.
TEST_F(Te10, StageTwoBringsTheFourCharactersAndTheEightObjects) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  const int32_t start = ThroughStageOne();
  ASSERT_GT(start, 0);
  std::map<int32_t, Texts> did;
  for (const auto& [tick, calls] : PlayTo(start + 240)) did[tick - start] = calls;
  did[0] = DidOn(start);
  const std::map<int32_t, Texts> expected = {
      {0, Joined({{"SetRevealMode(1)"}, RevealCalls(te10, 3717, 3718), {Spawn(3657)}})},
      {1, {MoveOrder(3657, 3624)}},
      {101, Joined({RevealEndCalls, {"SetRevealMode(0)"}})},
      {131, {MoveOrder(3657, 3630), Spawn(3653), Spawn(3654), Spawn(3655), Spawn(3656),
             State(3653, 0), State(3654, 0), State(3655, 0), State(3656, 0)}},
      {141, {Spawn(3649), Spawn(3650), Spawn(3651), Spawn(3652), State(3649, 0), State(3650, 0),
             State(3651, 0), State(3652, 0)}},
      {161, {Group(20, 1), Group(62, 0)}},
      {221, {Switch(3653, 1), Switch(3654, 1), Switch(3655, 1), Switch(3656, 1),
             Switch(3649, 1), Switch(3650, 1), Switch(3651, 1), Switch(3652, 1), Spawn(3658),
             Spawn(3659), Spawn(3660)}},
      {222, {MoveOrder(3658, 3634), MoveOrder(3659, 3628), MoveOrder(3660, 3633),
             Message(103)}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("stagetwo"), 2);
  EXPECT_EQ(Var("mortartimer"), 19) << "loading one per tick since";
}

// The mortar: loaded 200 ticks after stage two starts, it waits for an alerted character; 30.0
// after one is, the strike falls on player one, and the mortar loads again from 0.
TEST_F(Te10, TheMortarStrikesPlayerOneOnlyOnceLoadedAndACharacterIsAlerted) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  const int32_t loading = ThroughStageTwoSetUp();
  ASSERT_GT(loading, 0);
  TicksUntil(loading + 199);
  EXPECT_EQ(Var("mortartimer"), 200);
  Ticks(100);
  EXPECT_EQ(Var("mortartimer"), 200) << "no character alerted: it holds";
  EXPECT_EQ(Var("fireatp1"), 0);
  Alert(3659);
  Alert(3660);  // two alerted at once give one strike
  Tick();
  const int32_t called = Now();
  EXPECT_EQ(Var("fireatp1"), 1);
  EXPECT_EQ(Var("mortartimer"), 0);
  std::map<int32_t, Texts> did;
  for (const auto& [tick, calls] : PlayTo(called + 260)) did[tick - called] = calls;
  // the strike 30.0 after; the mortar loaded again from 0 in 200 ticks and the next 30.0 after
  const std::map<int32_t, Texts> expected = {
      {30, strikeFalls}, {40, {State(shell, 0)}}, {100, strikeOver}, {260, strikeFalls}};
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Count(Switch(rocket, 0)), 2);
}

TEST_F(Te10, AStrikeCalledBeforeTheRocketIsThereWaitsForItAndNoSecondOneStarts) {
  world().Object(rocket)->live = false;
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  const int32_t loading = ThroughStageTwoSetUp();
  ASSERT_GT(loading, 0);
  Alert(3657);
  TicksUntil(loading + 199 + 30);
  EXPECT_EQ(Var("fireatp1"), 0) << "the strike was started";
  TicksUntil(loading + 199 + 30 + 230);
  EXPECT_EQ(Var("fireatp1"), 0) << "and its second start was skipped";
  EXPECT_EQ(Count(Switch(shell, 0)), 0) << "the strike waits for the rocket";
  world().Object(rocket)->live = true;
  Tick();
  EXPECT_EQ(Did(), strikeFalls);
  Ticks(100);
  EXPECT_EQ(Count(Switch(rocket, 0)), 1) << "one strike ran";
}

// The order the characters fall in: each brings his flanker wave in the tick he is found down;
// and the wave that is cleared last, stage two going on while it alone runs.
struct Falls {
  const char* name;
  std::vector<int32_t> order;
  int32_t clearedLast;
};
using area_test::PrintTo;
const std::map<int32_t, int32_t> flankerWave = {
    {3657, 1021}, {3658, 1022}, {3659, 1023}, {3660, 1024}};

class Te10Flankers : public WorldCases<Te10World, Falls> {};

TEST_P(Te10Flankers, EachCharacterDownBringsHisWaveAndStageTwoEndsWithAllFourCleared) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  ASSERT_GT(ThroughStageTwoSetUp(), 0);
  bool first = true;
  for (int32_t n : GetParam().order) {
    if (first) {
      world().KillObject(n);  // the first is gone rather than lying dead
    } else {
      Down({n});
    }
    first = false;
    Tick();
    EXPECT_TRUE(Contains(Did(), Wave(flankerWave.at(n)))) << n;
  }
  const int32_t last = GetParam().clearedLast;
  for (int32_t wave : {1021, 1022, 1023, 1024})
    if (wave != last) world().ClearWave(wave);
  Ticks(5);
  EXPECT_EQ(Var("stagetwo"), 2) << "wave " << last << " still runs";
  world().ClearWave(last);
  Tick();
  EXPECT_EQ(Var("stagetwo"), 99);
  EXPECT_TRUE(Contains(Did(), Spawn(rocket))) << "stage three follows at once";
  for (int32_t wave : {1021, 1022, 1023, 1024}) EXPECT_EQ(Count(Wave(wave)), 1);
}

INSTANTIATE_TEST_SUITE_P(Te10, Te10Flankers,
                         testing::Values(Falls{"InOrder", {3657, 3658, 3659, 3660}, 1024},
                                         Falls{"LastFirst", {3660, 3658, 3657, 3659}, 1023},
                                         Falls{"SecondFirst", {3658, 3657, 3660, 3659}, 1021},
                                         Falls{"ThirdFirst", {3659, 3660, 3657, 3658}, 1022}),
                         CaseName);

// Stage three by tick from its start: the rocket and the shell moved to their placement and set
// off, the scenery changed, and waves 1031 to 1033 under the second cut-in.
TEST_F(Te10, StageThreeMovesTheRocketAndShellAndRunsItsWaves) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  const int32_t start = ThroughStageTwo();
  ASSERT_GT(start, 0);
  std::map<int32_t, Texts> did;
  for (const auto& [tick, calls] : PlayTo(start + 340)) did[tick - start] = calls;
  did[0] = DidOn(start);
  const std::map<int32_t, Texts> expected = {
      {0, Joined({{"SetRevealMode(1)"}, RevealCalls(te10, 3723, 3724),
                  {Spawn(rocket), Switch(rocket, 0), Switch(shell, 0)},
                  Warp(Object(rocket), "70, 80, 90"), Warp(Object(shell), "70, 80, 90"),
                  {State(rocket, 0)}})},
      {10, {State(shell, 0)}},
      {30, {State(3664, 1), State(3665, 2), State(3666, 3), Group(63, 1), Group(64, 0)}},
      {70, strikeOver},
      {150, RevealCalls(te10, 3719, 3720)},
      {170, {Wave(1031), State(3661, 1)}},
      {230, {Wave(1032), State(3662, 2)}},
      {290, {Wave(1033), State(3663, 1)}},
      {330, Joined({{Switch(3662, 1)}, RevealEndCalls, {"SetRevealMode(0)", Message(104)}})},
  };
  EXPECT_EQ(did, expected);
  Clear({1031, 1033});
  Ticks(3);
  EXPECT_EQ(Count(Wave(1034)), 0);
  Clear({1032});
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(1034), Message(111)}));
}

const Texts exitLines = {
    R"(StartVoiceLine("vo\dialog\te\KETH_L06_OBJ_023", 1087))",
    R"(StartVoiceLine("vo\dialog\te\DORVA_L06_OBJ_027", 1087))",
    R"(StartVoiceLine("vo\dialog\te\DORVA_L06_OBJ_028", 1087))",
    R"(StartVoiceLine("vo\dialog\te\KETH_L06_OBJ_025", 1087))"};

// The exit: the hint held until a press, the reward, te11 shown, the four lines (the press that
// closes the hint skips KETH's first at once, as the dialogue's watcher sees it still held), the
// music back up, and the fist bump on to te11 once it has loaded.
TEST_F(Te10, TheLastWaveClearedBringsTheHintTheRewardTheLinesAndTheFistBump) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  const int32_t exit = ThroughStageThree();
  ASSERT_GT(exit, 0);
  EXPECT_EQ(DidOn(exit), (Texts{"RampSoundGroup(9, 50, 30)", Group(30, 1), "ShowText(0)",
                                "BeginScriptedScene()", "ShowHint(8062, 1)", "ShowText(9005)"}));
  world().Unit(te11)->loaded = false;
  Ticks(30);
  EXPECT_EQ(Calls("AwardCash(").size(), 0u) << "the hint waits for a press";
  PressAdvance();
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(0)", "EndScriptedScene()", "AwardCash(0, 2, 35000)",
                                  "AwardCash(1, 2, 35000)", UnitHidden(te11, 0),
                                  "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                                  R"(OpenScreen("te"))", "ShowText(610020)", exitLines[0],
                                  "StopVoiceLine(1)", "ShowText(0)", R"(OpenScreen("Te"))"}));
  ASSERT_TRUE(RunUntilCalled("RampSoundGroup(9, 100, 30)"));
  EXPECT_EQ(Calls("StartVoiceLine("), exitLines);
  EXPECT_EQ(Calls("ShowText(6"), (Texts{"ShowText(610020)", "ShowText(610030)",
                                        "ShowText(610050)", "ShowText(610060)"}))
      << "no 610040";
  EXPECT_EQ(Did(), (Texts{"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)",
                          "ShowText(0)"}))
      << "no music was started, so none changes";
  Ticks(4);
  EXPECT_EQ(Count(Message(120)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{"EndScriptedScene()", Message(120), "BeginScriptedScene()",
                          "BeginUnitTransition(0)"}))
      << "5.0 later";
  Ticks(40);
  EXPECT_EQ(Count(R"(GoToUnit("te11"))"), 0) << "te11 has not loaded";
  world().LoadUnit(te11);
  ASSERT_TRUE(RunUntilCalled(R"(GoToUnit("te11"))"));
  Ticks(30);
  EXPECT_EQ(Count(R"(GoToUnit("te11"))"), 1);
  EXPECT_EQ(Count("ShowHint(8062, 1)"), 1);
  EXPECT_EQ(Calls("AwardCash(").size(), 2u);
}

TEST_F(Te10, TheExitWaitsForPlayerOneToStandInTheUnit) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  ASSERT_GT(ThroughStageTwo(), 0);
  ASSERT_TRUE(RunUntilCalled(Message(104)));
  Clear({1031, 1032, 1033});
  ASSERT_TRUE(RunUntilCalled(Wave(1034)));
  Place(te11, te10);
  Clear({1034});
  Ticks(10);
  EXPECT_EQ(Count("ShowHint(8062, 1)"), 0) << "player two alone";
  Place(te10, te11);
  Tick();
  EXPECT_TRUE(Contains(Did(), "ShowHint(8062, 1)"));
}

// Each volume camera: a player standing in the volume gets its camera, and its camera state, on
// every tick.
struct VolumeCamera {
  int32_t volume, state, pos;
};
const VolumeCamera volumeCameras[] = {
    {654, 1, 3697}, {655, 2, 3699}, {656, 2, 3699}, {657, 3, 3701}, {658, 3, 3701},
    {659, 4, 3703}, {660, 4, 3703}, {661, 5, 3705}, {662, 5, 3705}, {663, 5, 3705},
    {664, 6, 3707}, {665, 6, 3707}, {666, 7, 3709}, {667, 7, 3709}, {668, 8, 3721}};

TEST_F(Te10, APlayerInACameraVolumeGetsItsCameraAndStateOnEveryTick) {
  Place(te10, te10);
  Tick();
  for (const VolumeCamera& c : volumeCameras) {
    SCOPED_TRACE(c.volume);
    world().SetOccupants(te10, c.volume, engine::OccupantPlayerTwo);
    Ticks(2);
    EXPECT_EQ(Did(), CameraCalls(te10, 2, c.pos, c.pos + 1, c.pos + 1, 25, 200, 0, 60));
    EXPECT_EQ(Var("g_camerastate2"), c.state);
    world().SetOccupants(te10, c.volume, 0);
  }
  world().SetOccupants(te10, 661, engine::OccupantPlayerOne);
  world().SetOccupants(te10, 663, engine::OccupantPlayerOne);
  Tick();
  const Texts camera = CameraCalls(te10, 1, 3705, 3706, 3706, 25, 200, 0, 60);
  EXPECT_EQ(Did(), Joined({camera, camera})) << "two volumes of one camera: given twice";
  EXPECT_EQ(Var("g_camerastate1"), 5);
}

TEST_F(Te10, ThePowerUpComesBackAThousandAfterEachTaking) {
  world().AddObject(powerUp);  // where player one stands
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {R"(GrantPowerup(player1, 1, "0", 30, 0))", State(powerUp, 0)}));
  TicksUntil(1000);
  EXPECT_EQ(Calls("SendMessage(object(3694), MsgRequestState").size(), 0u);
  Tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(3694), MsgRequestState, 1)"}) << "1000.0 later";
  EXPECT_EQ(Var("powerup"), 0);
  EXPECT_EQ(Var("recharge"), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), R"(GrantPowerup(player1, 1, "0", 30, 0))")) << "taken again";
  EXPECT_EQ(Calls("GrantPowerup(").size(), 2u);
}

const Texts musicChain = {
    R"(SetMusicChannel(1, "MX_TE10_01", 0, 5))", R"(SetMusicChannel(0, "", 30, 0))",
    R"(QueueMusicTrack(7680, "BG_TE10_01", 0))",  // 30.0 later
    // after the exit lines
    R"(SetMusicChannel(0, "BG_TE10_01", 0, 30))", R"(SetMusicChannel(1, "", 75, 0))",
    R"(QueueMusicTrack(1281, "MX_TE2_01", 0))"};  // 75.0 later

// te10's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te10Waits = {
    // set-up, entry camera
    {0, 0, 58, 0}, {0, 0, 59, 0}, {0, 1, 63, 0, "setcameraunitentry ends in its tick"},
    // neighbours, power-up and its recharge
    {1, 0, 81, 0}, {1, 0, 82, 0}, {1, 1, 90, 0, "activatepowerupcheck ends in its tick"}, {1, 2, 98, 1000}, {1, 2, 99, 0},
    // volume cameras
    {1, 3, 109, 0, "signalcamera ends in its tick"}, {1, 4, 111, 0, "signalcamera ends in its tick"}, {1, 5, 112, 0, "signalcamera ends in its tick"}, {1, 6, 114, 0, "signalcamera ends in its tick"}, {1, 7, 115, 0, "signalcamera ends in its tick"},
    {1, 8, 117, 0, "signalcamera ends in its tick"}, {1, 9, 118, 0, "signalcamera ends in its tick"}, {1, 10, 120, 0, "signalcamera ends in its tick"}, {1, 11, 121, 0, "signalcamera ends in its tick"}, {1, 12, 122, 0, "signalcamera ends in its tick"},
    {1, 13, 124, 0, "signalcamera ends in its tick"}, {1, 14, 125, 0, "signalcamera ends in its tick"}, {1, 15, 127, 0, "signalcamera ends in its tick"}, {1, 16, 128, 0, "signalcamera ends in its tick"}, {1, 17, 130, 0, "signalcamera ends in its tick"},
    // the entry cut-in
    {1, 18, 148, 0, "sync_lagging_player ends in its tick"}, {1, 18, 150, 0}, {1, 18, 151, 0}, {1, 18, 155, 0}, {1, 18, 156, 240},
    {1, 18, 158, 0, "letterbox_end ends in its tick"},
    // stage one
    {1, 19, 175, 0}, {1, 19, 176, 140}, {1, 19, 180, 0, "letterbox_end ends in its tick"}, {1, 21, 204, 40},
    // stage two
    {1, 22, 219, 0}, {1, 22, 221, 1}, {1, 22, 222, 0}, {1, 22, 223, 100}, {1, 22, 225, 0, "letterbox_end ends in its tick"},
    {1, 22, 227, 30}, {1, 22, 229, 0}, {1, 22, 236, 0}, {1, 22, 237, 0}, {1, 22, 238, 0},
    {1, 22, 239, 0}, {1, 22, 240, 10}, {1, 22, 245, 0}, {1, 22, 246, 0}, {1, 22, 247, 0},
    {1, 22, 248, 0}, {1, 22, 249, 20}, {1, 22, 250, 0}, {1, 22, 251, 0}, {1, 22, 252, 60},
    {1, 22, 253, 0}, {1, 22, 254, 0}, {1, 22, 255, 0}, {1, 22, 256, 0}, {1, 22, 257, 0},
    {1, 22, 258, 0}, {1, 22, 259, 0}, {1, 22, 260, 0}, {1, 22, 266, 1}, {1, 22, 267, 0},
    {1, 22, 268, 0}, {1, 22, 269, 0},
    // the mortar
    {1, 24, 310, 30},
    // stage three
    {1, 30, 373, 0}, {1, 30, 375, 0}, {1, 30, 377, 0}, {1, 30, 379, 0}, {1, 30, 380, 0},
    {1, 30, 381, 0}, {1, 30, 382, 10}, {1, 30, 383, 0}, {1, 30, 384, 20}, {1, 30, 385, 0},
    {1, 30, 386, 0}, {1, 30, 387, 0}, {1, 30, 388, 0}, {1, 30, 389, 0}, {1, 30, 390, 40},
    {1, 30, 392, 0}, {1, 30, 393, 0}, {1, 30, 394, 80}, {1, 30, 397, 0}, {1, 30, 398, 20},
    {1, 30, 400, 0}, {1, 30, 401, 60}, {1, 30, 403, 0}, {1, 30, 404, 60}, {1, 30, 406, 0},
    {1, 30, 407, 40}, {1, 30, 408, 0}, {1, 30, 410, 0, "letterbox_end ends in its tick"},
    // the exit
    {1, 32, 443, 0}, {1, 32, 446, 0}, {1, 32, 448, 0}, {1, 32, 449, 0, "dialog_open ends in its tick"}, {1, 32, 454, 0},
    {1, 32, 456, 0}, {1, 32, 461, 0}, {1, 32, 463, 0}, {1, 32, 464, 0}, {1, 32, 470, 5},
    // the music chain
    {2, 0, 503, 30}, {2, 1, 517, 75}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te10Road = {
    te10Waits,
    {{"rocketatp1", {{0, 0, 24, 0}, {0, 0, 25, 0}, {0, 0, 27, 0}, {0, 0, 28, 0}, {0, 0, 29, 0},
                     {0, 0, 30, 10}, {0, 0, 31, 0}, {0, 0, 32, 60}, {0, 0, 34, 0}, {0, 0, 35, 0}}}},
    {{0, 0}, {1, 0}, {1, 18}, {1, 19}, {1, 21}, {1, 22}, {1, 30}, {1, 32}, {2, 0}, {2, 1}},
};
// The whole siege with the level's objects, groups and neighbours turning up late: the cut-in,
// the three stages with a strike in stage two, and the exit to te11; the music held on past its
// last step. The unit's own record and the power-up, which blocks polled every tick look up, are
// there on time.
TEST_F(Te10, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(te10).stateFlags = engine::UnitFlagMusic;
  world().AddObject(powerUp);
  LateLevelData::Install(engine_, {.objects = {powerUp}, .units = {te10}});
  ExpectRoad("te10", te10Road, [&] {
    Tick();
    engine_.Unit(te10).stateFlags = 0;
    world().FireVolume(te10, 652);
    ASSERT_TRUE(RunUntilCalled(UnitHidden(te11, 1)));
    world().FireVolume(te10, 653);
    ASSERT_TRUE(RunUntilCalled(Wave(1002)));
    Clear({1001, 1002});
    ASSERT_TRUE(RunUntilCalled(Wave(1003)));
    Clear({1003});
    ASSERT_TRUE(RunUntilCalled(Message(103)));
    Alert(3658);
    ASSERT_TRUE(RunUntilCalled(Switch(rocket, 1)));  // the strike over
    Down(characters);
    for (int32_t wave : {1021, 1022, 1023, 1024}) ASSERT_TRUE(RunUntilCalled(Wave(wave)));
    Clear({1021, 1022, 1023, 1024});
    ASSERT_TRUE(RunUntilCalled(Message(104)));
    Clear({1031, 1032, 1033});
    ASSERT_TRUE(RunUntilCalled(Wave(1034)));
    Clear({1034});
    ASSERT_TRUE(RunUntilCalled("ShowText(9005)"));
    Ticks(15);
    PressAdvance();
    ASSERT_TRUE(RunUntilCalled(R"(GoToUnit("te11"))"));
    ASSERT_TRUE(RunUntilCalled(musicChain.back()));
    Tick();
  });
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
  EXPECT_EQ(Count(R"(GoToUnit("te11"))"), 1);
}

TEST_F(Te10, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te10");
}

TEST(Te10Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te10", 3526,
      WithStandardVariables({"prepeverything", "neighbors_hidden", "readytohide", "powerup",
                             "recharge", "showentry", "stageone", "stagetwo", "mortartimer",
                             "fireatp1", "flankerset1", "flankerset2", "flankerset3",
                             "flankerset4", "stagethree", "vohandle", "triggermusicend",
                             "mxguard01", "mxpass1", "mxguard02", "mxpass2"}));
}

// --- the strike's objects follow player one into his unit ---

// The strike drops the rocket and the shell where player one stands and into the unit he stands
// in, which need not be te10.
TEST_F(Te10, TheStrikeDropsItsObjectsIntoPlayerOnesUnitWhereverHeStands) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  const int32_t loading = ThroughStageTwoSetUp();
  ASSERT_GT(loading, 0);
  TicksUntil(loading + 199);
  Place(te11, te10);  // player one has stepped on into te11
  Alert(3658);
  Tick();
  ASSERT_TRUE(RunUntilCalled(Switch(shell, 0)));
  EXPECT_EQ(Calls("SetObjectUnit("),
            (Texts{"SetObjectUnit(player1, 87)", "SetObjectUnit(player2, 87)",
                   "SetObjectUnit(object(3670), 88)", "SetObjectUnit(object(3649), 88)"}));
}


// An engine that answers a wave's state with a value other than 1 (here 2) has not cleared it as
// far as the siege is concerned: the stages wait for an answer of exactly 1.
class Te10LooseAnswerWorld : public Te10World {
 protected:
  void AnswerTwo() {
    engine::ServiceSlot& slot = engine_.services().slots[engine::SlotIndex(
        static_cast<int>(engine::Service::IsWaveInState))];
    real_ = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(&Doubled);
  }
  static int32_t Doubled(int32_t wave, int32_t state) {
    return 2 * reinterpret_cast<int32_t (*)(int32_t, int32_t)>(real_)(wave, state);
  }
  static inline engine::ServiceSlot real_;
};
using Te10LooseAnswer = WorldTest<Te10LooseAnswerWorld>;

TEST_F(Te10LooseAnswer, AWaveAnsweredTwoDoesNotCountAsCleared) {
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  world().FireVolume(te10, 653);
  ASSERT_TRUE(RunUntilCalled(Wave(1002)));
  AnswerTwo();
  Clear({1001, 1002});
  Ticks(10);
  EXPECT_EQ(Count(Wave(1003)), 0);
  EXPECT_EQ(Var("stageone"), 2);
}


// The strike's own trace: waiting for the rocket at its first line, then at its two timed waits;
// once over it prints nothing.
TEST_F(Te10, TheStrikesTracePrintsTheLineItWaitsAt) {
  world().Object(rocket)->live = false;
  ASSERT_NO_FATAL_FAILURE(ThroughTheEntry());
  const int32_t loading = ThroughStageTwoSetUp();
  ASSERT_GT(loading, 0);
  Alert(3657);
  const auto strikeAt = [&](int32_t line) {
    return Contains(TraceNow(), "te10_proc_rocketatp1_block0_line " + std::to_string(line));
  };
  TraceOn();
  TicksUntil(loading + 199 + 30 + 5);
  EXPECT_TRUE(strikeAt(24)) << "the rocket is not there";
  world().Object(rocket)->live = true;
  Tick();
  EXPECT_EQ(Did(), strikeFalls);
  Tick();
  EXPECT_TRUE(strikeAt(30));
  Ticks(9);
  EXPECT_EQ(Did(), Texts{State(shell, 0)}) << "10.0 after the rocket";
  EXPECT_TRUE(strikeAt(30));
  Tick();
  EXPECT_TRUE(strikeAt(32));
  Ticks(59);
  EXPECT_EQ(Did(), strikeOver) << "60.0 after the shell";
  EXPECT_TRUE(strikeAt(32));
  Tick();
  for (const std::string& line : TraceNow())
    EXPECT_EQ(line.find("rocketatp1"), std::string::npos) << line;
}

}  // namespace
