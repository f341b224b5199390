// te7, the arrival after the helicopter crash, loaded from te_scripts.so and played in the
// stand-in engine: player two set down by the fist bump's arrival, the dealer placed and made
// available, the story dialogue, the dealer's shop at each use and his closing at volume 638,
// the casual line at volume 640, the gate to te8 once the dialogue is over and te8 has loaded,
// object 3582's cycle and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t te7 = engine::unit::te7;
constexpr int32_t te6 = engine::unit::te6;
constexpr int32_t te8 = engine::unit::te8;
constexpr int32_t dealer = 3581, cycled = 3582;

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(84," + std::to_string(n) + "))"; }
// A voice line of the unit started and played under its handle.
Texts Line(const std::string& path, int32_t handle) {
  return {"StartVoiceLine(\"vo\\dialog\\" + path + "\", 1084)",
          "PlayVoiceLine(" + std::to_string(handle) + ")"};
}
Texts EntryCamera(int view) { return CameraCalls(te7, view, 3583, 3584, 3584, 22, 200, 1, 60); }

const std::string gateOpens = "SetTerrainGroupHidden(group(84,10), 1)";
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
const std::string dealerCloses = "SetDealerAvailable(0)";
const Texts shieldsOff = {"RemoveShield(player1)", "RemoveShield(player2)"};
const Texts dialogueCloses = {"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)",
                              "ShowText(0)"};
const Texts casualLine = Joined({{"OpenScreen(\"te\")", "ShowText(607040)"},
                                 Line("Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03", 1)});

// te7 as the players come in from te6's fist bump: player one here, player two still in te6
// until the arrival sets him down; the unit's markers, object 3582, its two volumes and the gate;
// te8's record there but not yet loaded.
class Te7World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te7", te7));
    sim::World& w = world();
    for (int32_t n : {3575, 3580, dealer, 3583, 3584}) w.AddPlacement(te7, n);
    w.AddObject(cycled);
    for (int32_t volume : {638, 640}) w.AddVolume(te7, volume);
    w.AddTerrainGroup(te7, 10);
    w.AddUnit(te8).loaded = false;
    Place(te7, te6);
  }
  // The dialogue over and the dealer ready, as te7's first ticks leave them, with the players
  // elsewhere so that only the blocks a test wakes run.
  void AfterTheDialogue() {
    Place(0, 0);
    for (const char* flag : {"loadfromte6", "te7dialog1", "interactisready", "readytoleaveunit",
                             "triggermusicend", "mxguard01", "mxguard02"})
      Var(flag) = 1;
  }
  void Use(int32_t n, int32_t state) {
    world().Object(n)->attributes[engine::AttrUseState] = state;
    world().Changed();
  }
};
using Te7 = WorldTest<Te7World>;

TEST_F(Te7, PlayerOneArrivesPlayerTwoIsSetDownTheDealerPlacedAndTheDialogueRuns) {
  const std::map<int32_t, Texts> expected = {
      {1, Joined({EntryCamera(1),
                  {"BeginScriptedScene()", "RampSoundGroup(9, 50, 30)",
                   "ShowDebugText(\"null @vohandle, check your Proc_DialogWatcher_Start() "
                   "Params!\", 60)"}})},
      {6,
       {"MakePositionParam(scratchPosition)",
        "SendMessage(player2, MsgWarpToPosition, position(0, 0, 0))", "SetObjectUnit(player2, 84)",
        "EndUnitTransition()"}},
      {7, EntryCamera(2)},                     // player two is in te7 now
      {31, Line("te\\DORVA_L06_OBJ_019", 1)},  // 30.0 after the dialogue began
      {32, Line("te\\KETH_L06_OBJ_017", 2)},
      {33, Line("te\\DORVA_L06_OBJ_038", 3)},
      {34,
       {"SendMessage(player1, MsgHoldPlayer, 1)", "SendMessage(player2, MsgHoldPlayer, 1)",
        "SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"}},
      {35, dialogueCloses},                                   // the watcher's end 1.0 later
      {36, {"EndScriptedScene()", "SetDealerAvailable(1)"}},  // 30.0 after player two's arrival
      {37, {Spawn(3580)}},
      {38, {Spawn(dealer)}},
      {40, {"EndScriptedScene()", State(cycled, 0)}},  // 5.0 after the dialogue closed
  };
  EXPECT_EQ(PlayTo(600), expected);
  EXPECT_EQ(Var("interactisready"), 1);
  EXPECT_EQ(Var("readytoleaveunit"), 1);
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(PlayUntil(State(cycled, 1), 100), 640);
  Ticks(20);
  EXPECT_EQ(Count(gateOpens), 0) << "te8 has not loaded";
  EXPECT_EQ(Count("SetObjectUnit(player2, 84)"), 1);
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\te\\DORVA_L06_OBJ_019\", 1084)"), 1);
}

// Who stands in te7: the arrival and the dialogue need player one.
struct Arrival {
  const char* name;
  int32_t one, two;
  bool arrives;
};
class Te7Arrival : public WorldCases<Te7World, Arrival> {};

TEST_P(Te7Arrival, OnlyPlayerOneInTe7BringsTheArrivalAndTheDialogue) {
  const Arrival& c = GetParam();
  Place(c.one, c.two);
  Ticks(40);
  const int runs = c.arrives ? 1 : 0;
  EXPECT_EQ(Count("BeginScriptedScene()"), runs);
  EXPECT_EQ(Count("EndUnitTransition()"), runs);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), runs);
  EXPECT_EQ(Count("SelectPlayerView(2)"), c.two == te7 || c.arrives ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Te7, Te7Arrival,
                         testing::Values(Arrival{"PlayerOne", te7, te6, true},
                                         Arrival{"Both", te7, te7, true},
                                         Arrival{"PlayerTwoAlone", te6, te7, false},
                                         Arrival{"Neither", te6, te6, false}),
                         CaseName);

// The dealer is ready while the dialogue still plays (its lines not yet heard): each use takes
// both shields off, opens the shop 15.0 later and offers the dealer again 60.0 after that; the
// gate stays shut, te8 loaded or not, until the dialogue is over.
TEST_F(Te7, TheDealerOpensAtEachUseBeforeTheDialogueEndsAndTheGateWaitsForTheDialogue) {
  SetListening(false);
  world().LoadUnit(te8);
  TicksUntil(39);
  ASSERT_EQ(Var("interactisready"), 1);
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    Use(dealer, 1);
    Tick();
    const int32_t used = Now();
    Use(dealer, 0);
    EXPECT_EQ(Did(), shieldsOff);
    TicksUntil(used + 75);
    EXPECT_EQ(FirstTickOf(shopOpens, used), used + 15);
    EXPECT_EQ(FirstTickOf(State(dealer, 2), used), used + 75);
    EXPECT_EQ(Var("spokentodealer"), 0);
  }
  EXPECT_EQ(Count("RemoveShield(player2)"), 2);
  EXPECT_EQ(Count(gateOpens), 0) << "the first line still plays";
  EXPECT_EQ(Var("readytoleaveunit"), 0);
  HearPlayingLines();
  EXPECT_GT(PlayUntil(gateOpens, 20), 0);
}

TEST_F(Te7, AnUnreadyDealerDoesNotOpen) {
  AfterTheDialogue();
  Var("interactisready") = 0;
  world().AddObject(dealer);
  Use(dealer, 1);
  Ticks(20);
  EXPECT_EQ(Count(shopOpens), 0);
  EXPECT_EQ(Count(shieldsOff[0]), 0);
}

// The gate goes once te8 has loaded, and waits for its terrain group.
TEST_F(Te7, TheGateGoesOnceTe8HasLoadedAndItsGroupIsThere) {
  AfterTheDialogue();
  world().Unit(te7)->groups.clear();
  Ticks(5);
  EXPECT_EQ(Var("unit8_isloaded"), 0);
  world().LoadUnit(te8);
  Tick();
  EXPECT_EQ(Var("unit8_isloaded"), 1);
  Ticks(3);
  EXPECT_EQ(Count(gateOpens), 0);
  world().AddTerrainGroup(te7, 10);
  Tick();
  EXPECT_EQ(Did(), Texts{gateOpens});
  Ticks(5);
  EXPECT_EQ(Count(gateOpens), 1);
}

// The players in volume 638 as the engine reports them, in a single-player or co-op game.
struct Leaving {
  const char* name;
  int32_t coop;
  int32_t occupants;
  bool closes;
};
class Te7Leaving : public WorldCases<Te7World, Leaving> {};

TEST_P(Te7Leaving, TheDealerClosesOnceThePlayersAreInVolume638) {
  const Leaving& c = GetParam();
  AfterTheDialogue();
  world().coop = c.coop;
  world().SetOccupants(te7, 638, c.occupants);
  Ticks(3);
  EXPECT_EQ(Count(dealerCloses), c.closes ? 1 : 0);
  EXPECT_EQ(Var("unloaddealer"), c.closes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Te7, Te7Leaving,
    testing::Values(Leaving{"SinglePlayerOne", 0, engine::OccupantPlayerOne, true},
                    Leaving{"SingleNobody", 0, 0, false},
                    Leaving{"CoopPlayerOneAlone", 1, engine::OccupantPlayerOne, false},
                    Leaving{"CoopPlayerTwoAlone", 1, engine::OccupantPlayerTwo, false},
                    Leaving{"CoopBoth", 1, 5, true}),
    CaseName);

// Volume 640 with player one in te7: the casual line once the dialogue is over, then the bars
// go and the scene ends 5.0 later.
TEST_F(Te7, Volume640GivesTheCasualLineOnlyAfterTheDialogue) {
  AfterTheDialogue();
  Var("triggermusicend") = 0;
  Place(te7, te7);
  Var("g_camerastate1") = Var("g_camerastate2") = 1;
  world().FireVolume(te7, 640);
  Ticks(3);
  EXPECT_EQ(Count("ShowText(607040)"), 0) << "the dialogue is not over";
  Var("triggermusicend") = 1;
  Tick();
  EXPECT_EQ(Did(), casualLine);
  Tick();
  const int32_t heard = Now();
  EXPECT_EQ(Did(), Joined({{"StopVoiceLine(1)", "ShowText(0)"},
                           {"FadeScreenLayer(11, 0, 30)", "ShowText(0)"}}));
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 10), heard + 5);
  Ticks(10);
  EXPECT_EQ(Count("ShowText(607040)"), 1);
}

TEST_F(Te7, TheCasualLineNeedsPlayerOneInTe7) {
  AfterTheDialogue();
  Place(te6, te7);
  world().FireVolume(te7, 640);
  Ticks(5);
  EXPECT_EQ(Count("ShowText(607040)"), 0);
}

// The music from the unit's music flag: te7's cue with te8's background queued 30.0 later, then
// once the dialogue is over te8's background with itself queued 75.0 later; held on to show no
// step again.
TEST_F(Te7, TheMusicChainRunsOnceFromTheCueToTe8sBackground) {
  AfterTheDialogue();
  Var("mxguard01") = Var("mxguard02") = 0;
  Var("triggermusicend") = 0;
  TickWithMusicFlag();
  const int32_t start = Now();
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(1, \"MX_TE7_02\", 0, 60)", "SetMusicChannel(0, \"\", 30, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(3840, \"BG_TE8_01\", 0)", 40), start + 30);
  Ticks(5);
  EXPECT_EQ(MusicCalls(engine_).size(), 3u) << "the second step waits for the dialogue's end";
  Var("triggermusicend") = 1;
  Tick();
  const int32_t second = Now();
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(0, \"BG_TE8_01\", 0, 15)", "SetMusicChannel(1, \"\", 75, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"BG_TE8_01\", 0)", 80), second + 75);
  EXPECT_EQ(Var("mxpass2"), 1);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_).size(), 6u);
}

// te7's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te7Waits = {
    // the entry camera and the arrival
    {0, 0, 26, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 44, 0},
    {0, 1, 50, 1},
    {0, 1, 52, 1},
    {0, 1, 54, 1},
    // the story dialogue and object 3582
    {1, 0, 83, 30},
    {1, 0, 84, 0},
    {1, 0, 86, 0},
    {1, 0, 88, 0},
    {1, 0, 89, 0},
    {1, 0, 96, 5},
    {1, 0, 99, 0},
    {1, 0, 100, 600},
    {1, 0, 101, 0},
    // the casual line, the gate, the shop
    {1, 1, 113, 0},
    {1, 1, 117, 5},
    {1, 2, 132, 0},
    {1, 3, 147, 15},
    {1, 3, 149, 60},
    {1, 3, 150, 0},
    // the music
    {2, 0, 191, 30},
    {2, 1, 205, 75}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te7Road = {
    te7Waits,
    {},
    {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}},
};
// From player one's first tick with the unit's music flag up and the level's objects and groups
// turning up late: the arrival, the dialogue, te8 loaded, a visit to the shop, the casual line,
// object 3582 back after 600.0 and the dealer closed as the players leave.
TEST_F(Te7, MainRoadWaitsWhereTheScriptDoes) {
  LateLevelData::Install(engine_);
  ExpectRoad("te7", te7Road, [&] {
    TickWithMusicFlag();
    ASSERT_TRUE(RunUntilCalled(Spawn(dealer)));
    ASSERT_TRUE(RunUntilCalled(State(cycled, 0)));
    world().LoadUnit(te8);
    ASSERT_TRUE(RunUntilCalled(gateOpens));
    Use(dealer, 1);
    ASSERT_TRUE(RunUntilCalled(shieldsOff[1]));
    Use(dealer, 0);
    ASSERT_TRUE(RunUntilCalled(State(dealer, 2)));
    world().FireVolume(te7, 640);
    ASSERT_TRUE(RunUntilCalled("StopVoiceLine(4)"));
    ASSERT_TRUE(RunUntilCalled(State(cycled, 1)));
    world().SetOccupants(te7, 638, engine::OccupantPlayerOne);
    Tick();
  });
  EXPECT_EQ(Count(shopOpens), 1);
  EXPECT_EQ(Count("ShowText(607040)"), 1);
  EXPECT_EQ(Count(dealerCloses), 1);
}

TEST_F(Te7, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te7");
}

TEST(Te7Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te7", 3448,
      WithStandardVariables({"loadfromte6", "interactisready", "spokentodealer", "unloaddealer",
                             "te7dialog1", "vohandle", "readytoleaveunit", "triggermusicend",
                             "te7dialog2", "unit8_isloaded", "mxguard01", "mxpass1", "mxguard02",
                             "mxpass2"}));
}

}  // namespace

// The line trace over a whole visit: every block prints its line but the dealer's closing at
// volume 638, which never waits and prints none.
namespace {

TEST_F(Te7, OnlyTheDealersClosingPrintsNoTraceLine) {
  TraceOn();
  TickWithMusicFlag();
  ASSERT_TRUE(RunUntilCalled(Spawn(dealer)));
  ASSERT_TRUE(RunUntilCalled(State(cycled, 0)));
  world().LoadUnit(te8);
  ASSERT_TRUE(RunUntilCalled(gateOpens));
  Use(dealer, 1);
  ASSERT_TRUE(RunUntilCalled(shopOpens));
  Use(dealer, 0);
  world().FireVolume(te7, 640);
  ASSERT_TRUE(RunUntilCalled("ShowText(607040)"));
  world().SetOccupants(te7, 638, engine::OccupantPlayerOne);
  ASSERT_TRUE(RunUntilCalled(dealerCloses));
  EXPECT_EQ(TracedBlocks(engine_.log(), "te7"),
            (std::set<std::string>{"event00_block0", "event00_block1", "event01_block0",
                                   "event01_block1", "event01_block2", "event01_block3",
                                   "event02_block0", "event02_block1"}));
}

}  // namespace
