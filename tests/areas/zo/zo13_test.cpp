// zo13, the second tram ride, loaded from zo_scripts.so and played in the stand-in engine: the
// arrival that closes zo12's fist bump, the tram brought in by player one with both players bound
// to it before they are warped onto it, the first stage with its lines and waves, the stages that
// follow as waves 1320, 1331 and 1350 are won, the end of the ride that lets the players off and
// sends the game to zo14, the music, and the statements that wait for their level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo13 = engine::unit::zo13;
constexpr int32_t zo12 = engine::unit::zo12;

constexpr int32_t tram = 1449;
constexpr int32_t walker = 1450;         // brought in as the first stage ends
constexpr int32_t stationObject = 1406;  // zo12's
constexpr engine::Vec4 rideOne = {300.0f, 50.0f, 20.0f, 0.0f};  // placement 1420
constexpr engine::Vec4 rideTwo = {310.0f, 50.0f, 20.0f, 0.0f};  // placement 1421
constexpr engine::Vec4 rideFacing = {1.0f, 0.0f, 0.0f, 0.0f};
constexpr int32_t firstStageOver = 634;  // wave 1320 under way, the object sent on its way

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t state) {
  return "SendMessage(" + Object(tram) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(36," + std::to_string(n) + "))"; }
std::string Removed(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string WaveEnded(int32_t wave) { return "EndWave(" + std::to_string(wave) + ")"; }
std::string Ride(int player, int on) {
  return "SendMessage(player" + std::to_string(player) + ", MsgRidePlatform, " +
         std::to_string(on) + ")";
}
std::string Held(int player, int hold) {
  return "SendMessage(player" + std::to_string(player) + ", MsgHoldPlayer, " +
         std::to_string(hold) + ")";
}
const std::string toZo14 = "GoToUnit(\"Zo14\")";
const std::string walkerSent =
    "SendMessage(object(1450), MsgMoveOrder, {placement(36,1431), 0, 2, 5})";

// Both players bound to the tram and set riding, player one first.
const Texts boarding = {
    "SendMessage(player1, MsgSetRideBounds, {object(1449), 1, (-125, -200, -100), (125, 375, "
    "100)})",
    Ride(1, 1),
    "SendMessage(player2, MsgSetRideBounds, {object(1449), 1, (-125, -200, -100), (125, 375, "
    "100)})",
    Ride(2, 1)};
// A player warped to his place on the tram and turned as it faces.
Texts WarpedOnto(int player, const std::string& position) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + position + ")",
          "SetObjectUnit(" + who + ", 36)", "MakePositionParam(scratchFrame)",
          "SendMessage(" + who + ", MsgSetFacing, position(1, 0, 0))"};
}
const Texts bothWarped =
    Joined({WarpedOnto(1, "position(300, 50, 20)"), WarpedOnto(2, "position(310, 50, 20)")});
Texts Line(int32_t text, const std::string& voice, int handle) {
  return {"OpenScreen(\"zo\")", "ShowText(" + std::to_string(text) + ")",
          "StartVoiceLine(\"" + voice + "\", 1036)",
          "PlayVoiceLine(" + std::to_string(handle) + ")"};
}
Texts LineEnds(int handle) {
  return {"StopVoiceLine(" + std::to_string(handle) + ")", "ShowText(0)"};
}
const Texts announcer = Line(313010, R"(vo\dialog\zo\ZOO_ANN_L03_STORY_005)", 1);
const Texts soldier = Line(313020, R"(animation\grunt\GRUNT_US_RESPONSE_ADVANCE_CONFIDENT05)", 2);
const Texts rideMusic = {"SetMusicChannel(1, \"MX_ZO10_01\", 0, 5)",
                         "SetMusicChannel(0, \"\", 15, 0)"};
const Texts backgroundQueued = {"QueueMusicTrack(1280, \"BG_ZO12_01\", 0)"};
const Texts musicCloses = {"SetMusicChannel(0, \"BG_ZO12_01\", 0, 5)",
                           "SetMusicChannel(1, \"\", 45, 0)"};
const Texts lastQueued = {"QueueMusicTrack(1281, \"MX_ZO5_01\", 0)"};

Texts EntryCamera(int view) { return CameraCalls(zo13, view, 1472, 1473, 1473, 22, 1, 1, 60); }

// Level data held back from the start.
struct Withheld {
  bool tram = false;           // its placement: the spawn brings nothing in
  bool walker = false;         // likewise
  bool stationObject = false;  // placed in zo12 but not there yet
};

// zo13 as zo12's fist bump hands over: both players in the unit, its camera markers and the
// players' places on the tram placed, the tram and the object of the first stage placed but not
// yet there, and zo12's object left at the station.
class Zo13World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo13", zo13));
    sim::World& w = world();
    for (int32_t marker : {1472, 1473, 1431}) w.AddPlacement(zo13, marker);
    w.AddPlacement(zo13, 1420, rideOne).record.facing = rideFacing;
    w.AddPlacement(zo13, 1421, rideTwo).record.facing = rideFacing;
    if (!withheld_.tram) w.AddPlacement(zo13, tram);
    if (!withheld_.walker) w.AddPlacement(zo13, walker);
    w.AddPlacement(zo12, stationObject);
    if (!withheld_.stationObject) w.AddObject(stationObject);
    w.AddUnit(zo12);
    Place(zo13, zo13);
  }
  // Plays on to `last`, adding what each tick did to `did`.
  void PlayOnTo(int32_t last, std::map<int32_t, Texts>& did) { did.merge(PlayTo(last)); }
  // The players win `wave`, and play on to `last`.
  void WinAndPlayOnTo(int32_t wave, int32_t last, std::map<int32_t, Texts>& did) {
    world().ClearWave(wave);
    PlayOnTo(last, did);
  }
  // The whole ride, each stage's last wave won as soon as it comes; false when it did not end.
  bool RideToTheEnd() {
    for (int32_t wave : {1320, 1331, 1350}) {
      if (!RunUntil([&] { return world().Wave(wave) == engine::WaveRunning; })) return false;
      world().ClearWave(wave);
    }
    return RunUntilCalled(toZo14);
  }

  Withheld withheld_;
};
using Zo13 = WorldTest<Zo13World>;

TEST_F(Zo13, ArrivalTheTramIsBoardedThenWarpedOntoAndTheFirstStageRuns) {
  const std::map<int32_t, Texts> did = PlayTo(firstStageOver + 100);
  const std::map<int32_t, Texts> expected = {
      {1, Joined({EntryCamera(1), EntryCamera(2), {Spawn(tram)}, boarding})},
      {2, bothWarped},                // 1.0 after the boarding
      {21, {"EndUnitTransition()"}},  // zo12's fist bump closed 15.0 after the arrival, then 5.0
      // 30.0 after the warps: zo12's object goes and the tram sets off; the announcer
      {32, Joined({{Removed(stationObject), State(5)}, announcer})},
      {33, Joined({LineEnds(1), {Wave(1310)}})},
      {51, {"EndScriptedScene()"}},  // the fist bump's end
      {63, soldier},                 // 30.0 after the announcer
      {64, LineEnds(2)},
      {134, rideMusic},  // 70.0 after the soldier
      {164, backgroundQueued},
      {234, {Wave(1311)}},  // 100.0 after the ride music
      // 400.0 later: the first stage's waves end, wave 1320 comes, an object sent on its way
      {firstStageOver, {WaveEnded(1310), WaveEnded(1311), Wave(1320), Spawn(walker), walkerSent}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("unitintro"), 1);
  EXPECT_EQ(Var("tramstage"), 2);
  EXPECT_EQ(Var("triggermusicstart"), 1);
  EXPECT_EQ(Var("musicpass2"), 1);
  EXPECT_EQ(Var("vohandle"), 0);
}

TEST_F(Zo13, EachStageFollowsTheLastOneWonAndTheRideEndsInZo14WithPlayerOneHeldAMoment) {
  TicksUntil(firstStageOver);
  std::map<int32_t, Texts> did;
  PlayOnTo(700, did);
  WinAndPlayOnTo(1320, 1300, did);
  WinAndPlayOnTo(1331, 2200, did);
  WinAndPlayOnTo(1350, 2900, did);
  const std::map<int32_t, Texts> expected = {
      {701, {State(6)}},
      {801, {Wave(1330)}},  // 100.0 after the second stage begins
      {1101, {WaveEnded(1330), Wave(1331)}},
      {1301, {State(7)}},
      {1401, {Wave(1340)}},
      {2101, {WaveEnded(1340), Wave(1350)}},  // 700.0 later
      // the last stage, its music closing the chain
      {2201, Joined({{State(8)}, musicCloses})},
      {2246, lastQueued},
      {2301, {Wave(1360)}},
      // 490.0 later: the tram goes, the players get off, and the game goes to zo14
      {2791, {Removed(tram), Ride(1, 0), Ride(2, 0), Held(1, 1), WaveEnded(1360), toZo14}},
      {2792, {Held(1, 0)}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Count(Held(2, 1)), 0) << "player two is not held";
  EXPECT_EQ(Var("tramstage"), 4);
  EXPECT_EQ(Var("triggermusicend"), 1);
}

TEST_F(Zo13, AfterTheExitTheLastStageArmsAgainAndWaitsForTheGoneTramSendingNothing) {
  ASSERT_TRUE(RideToTheEnd());
  Tick();
  EXPECT_EQ(Did(), Texts{Held(1, 0)});
  Var("triggermusicend") = 0;
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo13_event01_block3_line 0")) << "armed anew";
  EXPECT_EQ(Var("triggermusicend"), 1) << "set again as the block arms";
  EXPECT_EQ(Did(), Texts{});
  const std::size_t mark = engine_.Mark();
  Ticks(700);
  EXPECT_TRUE(Contains(TraceNow(), "zo13_event01_block3_line 169"));
  EXPECT_EQ(DidSince(mark), Texts{});
  EXPECT_EQ(Count(toZo14), 1);
}

// A stage whose last wave is never won: the ride stops there, the players stay on the tram and
// the unit is not left, whatever other waves are won.
struct Stall {
  const char* name;
  std::vector<int32_t> won;  // won whenever they run, or before they come
  int32_t lastState;         // the tram's last state
  int32_t tramstage;
};

class Zo13Stall : public WorldCases<Zo13World, Stall> {};

TEST_P(Zo13Stall, TheRideStopsAtTheStageThePlayersHaveNotWon) {
  const Stall& c = GetParam();
  for (int round = 0; round < 4; ++round) {
    for (int32_t wave : c.won) world().ClearWave(wave);
    Ticks(900);
  }
  const Texts states = Calls("SendMessage(object(1449), MsgSetObjectState");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), State(c.lastState));
  EXPECT_EQ(Var("tramstage"), c.tramstage);
  EXPECT_EQ(Count(Ride(1, 0)) + Count(Ride(2, 0)), 0) << "both still ride the tram";
  EXPECT_EQ(Count(toZo14), 0);
}

INSTANTIATE_TEST_SUITE_P(Zo13, Zo13Stall,
                         testing::Values(Stall{"Wave1320", {1310, 1311, 1331, 1350}, 5, 2},
                                         Stall{"Wave1331", {1320, 1330, 1350}, 6, 3},
                                         Stall{"Wave1350", {1320, 1331, 1340}, 7, 4}),
                         CaseName);

TEST_F(Zo13, OnlyPlayerOneBringsInTheTramAndPlayerTwoIsBoardedAndWarpedWhereverHeStands) {
  Place(zo12, zo13);
  Ticks(30);
  EXPECT_EQ(Count("EndUnitTransition()"), 1) << "player two alone closes the fist bump";
  EXPECT_EQ(Count(Spawn(tram)), 0);
  EXPECT_EQ(Var("tramstage"), 0);
  Place(zo13, zo12);
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), {Spawn(tram)}, boarding}));
  Tick();
  EXPECT_EQ(Did(), bothWarped);
  EXPECT_EQ(world().Player(2).record.unitNumber, zo13);
}

// A statement that needs level data waits at its line until the engine gives it; the other
// blocks go on.
struct LateData {
  const char* name;
  Withheld withheld;
  std::function<void(sim::World&)> give;
  int32_t waitsFrom;  // the tick the unit comes to the statement
  Texts waitingLines;
  Texts thenDid;  // on the tick it is given
};

class Zo13LateData : public WorldCases<Zo13World, LateData> {
 protected:
  void SetUp() override {
    withheld_ = GetParam().withheld;
    WorldCases::SetUp();
  }
};

TEST_P(Zo13LateData, TheStatementWaitsAtItsLineUntilTheDataIsThere) {
  const LateData& c = GetParam();
  TraceOn();
  PlayTo(c.waitsFrom + 5);
  for (const std::string& line : c.waitingLines) EXPECT_TRUE(Contains(TraceNow(), line)) << line;
  EXPECT_EQ(Count(c.thenDid.front()), 0);
  c.give(world());
  Tick();
  EXPECT_EQ(Did(), c.thenDid);
}

INSTANTIATE_TEST_SUITE_P(
    Zo13, Zo13LateData,
    testing::Values(
        // no tram yet: nobody is bound or warped, while the arrival goes on
        LateData{"Tram",
                 {.tram = true},
                 [](sim::World& w) { w.AddObject(tram); },
                 1,
                 {"zo13_event01_block0_line 51", "zo13_event00_block1_line 32"},
                 boarding},
        // zo12's object placed but not there: the tram does not set off
        LateData{"StationObject",
                 {.stationObject = true},
                 [](sim::World& w) { w.AddObject(stationObject); },
                 32,
                 {"zo13_event01_block0_line 76"},
                 Joined({{Removed(stationObject), State(5)}, announcer})},
        // the first stage's object not there: the stage is not over, whatever is won
        LateData{"Walker",
                 {.walker = true},
                 [](sim::World& w) { w.AddObject(walker); },
                 firstStageOver,
                 {"zo13_event01_block0_line 109"},
                 {walkerSent}}),
    CaseName);

// The object of the first stage's end comes late: wave 1320 won meanwhile does not start the
// second stage until the object has been sent on its way.
class Zo13WalkerLate : public Zo13 {
 protected:
  void SetUp() override {
    withheld_.walker = true;
    Zo13::SetUp();
  }
};

TEST_F(Zo13WalkerLate, TheFirstStageIsNotOverUntilItsObjectIsSentOnItsWay) {
  TicksUntil(firstStageOver + 5);
  world().ClearWave(1320);
  Ticks(200);
  EXPECT_EQ(Var("tramstage"), 1) << "wave 1320 won, but the stage is not done";
  EXPECT_EQ(Count(State(6)), 0);
  world().AddObject(walker);
  Tick();
  EXPECT_EQ(Did(), (Texts{walkerSent, State(6)})) << "the second stage begins in the same tick";
  EXPECT_EQ(Var("tramstage"), 9);
}

// The music: the background on arrival, the ride music as the first stage gets under way, the
// background again once the ride music has played out or the last stage has begun; held on long
// after, each step once.
struct Music {
  const char* name;
  bool rideMusicPlaysOut, lastStage;
  Texts calls;
};

const Texts musicOnArrival = {"SetMusicChannel(0, \"BG_ZO12_01\", 0, 5)",
                              "SetMusicChannel(1, \"\", 15, 0)",
                              "QueueMusicTrack(1281, \"MX_ZO10_01\", 0)"};

class Zo13Music : public WorldCases<Zo13World, Music> {};

TEST_P(Zo13Music, EachStepPlaysOnceAndTheLastWaitsForTheRideMusicOrTheLastStage) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  Ticks(300);
  EXPECT_EQ(Var("musicpass2"), 1);
  if (m.rideMusicPlaysOut) world().StopMusic(engine::Channel1);
  if (m.lastStage) {
    ASSERT_TRUE(RideToTheEnd());
  } else {
    Ticks(2500);
  }
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), m.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Zo13, Zo13Music,
    testing::Values(
        Music{"RideMusicPlaysOut", true, false,
              Joined({musicOnArrival, rideMusic, backgroundQueued, musicCloses, lastQueued})},
        Music{"LastStage", false, true,
              Joined({musicOnArrival, rideMusic, backgroundQueued, musicCloses, lastQueued})},
        Music{"RideMusicPlaysOnWithNoLastStage", false, false,
              Joined({musicOnArrival, rideMusic, backgroundQueued})}),
    CaseName);

// zo13's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo13EventWaits = {
    // entry camera; the arrival
    {0, 0, 20, 0, "the entry camera's monitor ends in its tick"},
    {0, 1, 32, 15},
    {0, 1, 33, 0},
    // the tram start and the first stage
    {1, 0, 51, 0},
    {1, 0, 67, 1},
    {1, 0, 68, 0},
    {1, 0, 70, 0},
    {1, 0, 74, 30},
    {1, 0, 76, 0},
    {1, 0, 84, 0},
    {1, 0, 86, 0},
    {1, 0, 90, 30},
    {1, 0, 91, 0},
    {1, 0, 92, 70},
    {1, 0, 96, 100},
    {1, 0, 100, 400},
    {1, 0, 109, 0},
    // the second and third stages
    {1, 1, 124, 0},
    {1, 1, 125, 100},
    {1, 1, 128, 300},
    {1, 2, 144, 0},
    {1, 2, 146, 100},
    {1, 2, 150, 700},
    // the last stage and the exit
    {1, 3, 169, 0},
    {1, 3, 171, 100},
    {1, 3, 175, 490},
    {1, 3, 177, 0},
    {1, 3, 188, 1},
    // the music
    {2, 0, 208, 15},
    {2, 1, 221, 30},
    {2, 1, 223, 120},
    {2, 2, 242, 45}};

const UnitWaits zo13Waits = {
    zo13EventWaits,
    {},
    // the arrival, the ride's first three stages (the last arms again once its tram is gone), the
    // music
    {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
};

// The whole ride with the level data turning up late, statement by statement.
TEST_F(Zo13, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo13).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo13", zo13Waits, [&] {
    ASSERT_TRUE(RideToTheEnd());
    Ticks(5);
  });
}

TEST_F(Zo13, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo13");
}

TEST(Zo13Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo13", 1363,
      WithStandardVariables({"unitintro", "tramstage", "vohandle", "triggermusicstart",
                             "triggermusicend", "music_guard01", "musicpass1", "music_guard02",
                             "musicpass2", "music_guard03"}));
}

}  // namespace
