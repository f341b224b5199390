// zo14, the last tram ride, loaded from zo_scripts.so and played in the stand-in engine: player
// one's arrival that sends the game to this unit and puts both players on the tram, the ride's
// stages as waves 1415, 1435 and 1440 are won, the ride stopped where one of them is not, the
// end of the ride, the level wipe to zo15 at volume 261, the music and the statements that wait
// for their level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo14 = engine::unit::zo14;
constexpr int32_t zo13 = engine::unit::zo13;

constexpr int32_t tram = 1513;
constexpr int32_t rideEnd = 1515;
constexpr engine::Vec4 rideOne = {100.0f, 200.0f, 30.0f, 0.0f};  // placement 1474
constexpr engine::Vec4 rideTwo = {110.0f, 200.0f, 30.0f, 0.0f};  // placement 1481

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(37," + std::to_string(n) + "))"; }
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Ride(int player, int on) {
  return "SendMessage(player" + std::to_string(player) + ", MsgRidePlatform, " +
         std::to_string(on) + ")";
}
std::string Hold(int on) {
  return "SendMessage(player1, MsgHoldPlayer, " + std::to_string(on) + ")";
}
const std::string toZo14 = "GoToUnit(\"zo14\")";
const std::string toZo15 = "GoToUnit(\"zo15\")";
const std::string bounds =
    "MsgSetRideBounds, {object(1513), 1, (-125, -200, -100), (125, 375, 100)})";
// Both players bound to the tram and set riding, player one first.
const Texts boarding = {"SendMessage(player1, " + bounds, Ride(1, 1),
                        "SendMessage(player2, " + bounds, Ride(2, 1)};
// A player warped to his place on the tram, not turned.
Texts WarpedOnto(int player, const std::string& position) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + position + ")",
          "SetObjectUnit(" + who + ", 37)"};
}
const Texts warps =
    Joined({WarpedOnto(1, "position(100, 200, 30)"), WarpedOnto(2, "position(110, 200, 30)")});
const Texts announcer = {"OpenScreen(\"zo\")", "ShowText(314010)",
                         R"(StartVoiceLine("vo\dialog\zo\ZOO_ANN_L03_STORY_007", 1037))",
                         "PlayVoiceLine(1)"};
Texts EntryCamera(int view) { return CameraCalls(zo14, view, 1516, 1517, 1517, 22, 1, 1, 0); }

// zo14 as zo13 hands over: both players in the unit, its markers and the players' places on
// the tram placed, the tram and object 1515 there; level data held back from the start.
struct Withheld {
  bool tram = false;
  bool rideEnd = false;
};

class Zo14World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo14", zo14));
    sim::World& w = world();
    for (int32_t marker : {1516, 1517}) w.AddPlacement(zo14, marker);
    w.AddPlacement(zo14, 1474, rideOne);
    w.AddPlacement(zo14, 1481, rideTwo);
    for (int32_t n : {1482, 1483, 1484, 1494, 1511, 1512}) w.AddPlacement(zo14, n);
    if (!withheld_.tram) w.AddObject(tram);
    if (!withheld_.rideEnd) w.AddObject(rideEnd);
    Place(zo14, zo14);
  }
  // The players win the wave before the next tick.
  void Win(int32_t wave) { world().ClearWave(wave); }

  Withheld withheld_;
};
using Zo14 = WorldTest<Zo14World>;

// The ticks the road wins its waves on: the tick before each is seen cleared.
constexpr int32_t won1415 = 700, won1435 = 1200, won1440 = 2100;

TEST_F(Zo14, TheRideGoesOnStageByStageAsItsWavesAreWonAndEndsWithThePlayersOff) {
  std::map<int32_t, Texts> did;
  for (auto [tick, wave] : {std::pair{won1415, 1415}, {won1435, 1435}, {won1440, 1440}}) {
    did.merge(PlayTo(tick));
    Win(wave);
  }
  did.merge(PlayTo(4000));
  const std::map<int32_t, Texts> expected = {
      // player one in: the game sent here, both players on the tram, player one held
      {1, Joined({EntryCamera(1), EntryCamera(2), {toZo14}, boarding, {Hold(1)}, warps})},
      // 1.0 later: the first fight, three objects, and the tram sets off
      {2, {Hold(0), Wave(1410), Spawn(1482), Spawn(1483), Spawn(1484), State(tram, 13)}},
      {662, {Wave(1415)}},  // 600.0, then 60.0 on
      {won1415 + 1, {State(tram, 14), Wave(1420), Spawn(1494)}},
      // 400.0 on: the announcer in the background while wave 1420 gives way to 1430 and 1435
      {won1415 + 401, Joined({{"EndWave(1420)", Wave(1430), Wave(1435)}, announcer})},
      {won1415 + 402, {"StopVoiceLine(1)", "ShowText(0)"}},
      {won1435 + 1, {State(tram, 15)}},
      {won1435 + 861, {Wave(1440)}},  // 800.0, then 60.0 on
      {won1440 + 1, {State(tram, 16)}},
      {won1440 + 101, {Wave(1440), Spawn(1511), Spawn(1512)}},  // wave 1440 once more
      {won1440 + 601, {Ride(1, 0), Ride(2, 0), State(tram, 17)}},
      {won1440 + 701, {State(rideEnd, 0)}},
      {won1440 + 1301, {State(rideEnd, 1)}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("tramstage"), 99) << "the last stage leaves the ride at 99";
  EXPECT_EQ(Calls("SendMessage(player2, MsgHoldPlayer").size(), 0u) << "player two is not held";
  EXPECT_EQ(Count(toZo14), 1);
}

TEST_F(Zo14, TheRideStartsOnlyOncePlayerOneIsInAndSendsTheGameHereFirst) {
  Place(zo13, zo14);
  Ticks(5);
  EXPECT_EQ(Count(toZo14), 0);
  EXPECT_EQ(Var("tramstage"), 0);
  Place(zo14, zo13);
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), {toZo14}, boarding, {Hold(1)}, warps}));
}

// A stage whose wave is never won holds the ride there: the tram goes no further and the
// players stay on it.
struct Stall {
  const char* name;
  std::vector<int32_t> won;
  int32_t lastTramState;
  int32_t tramstage;
};

class Zo14Stall : public WorldCases<Zo14World, Stall> {};

TEST_P(Zo14Stall, TheRideStopsAtTheStageWhoseWaveIsNeverWon) {
  const Stall& s = GetParam();
  for (int32_t wave : s.won) {
    ASSERT_TRUE(RunUntilCalled(Wave(wave)));
    Win(wave);
  }
  Ticks(2500);
  EXPECT_EQ(Calls("SendMessage(object(1513), MsgSetObjectState").back(),
            State(tram, s.lastTramState));
  EXPECT_EQ(Var("tramstage"), s.tramstage);
  EXPECT_EQ(Count(Ride(1, 0)) + Count(Ride(2, 0)), 0);
  EXPECT_EQ(Count(State(rideEnd, 0)), 0);
}

INSTANTIATE_TEST_SUITE_P(Zo14, Zo14Stall,
                         testing::Values(Stall{"Wave1415", {}, 13, 2},
                                         Stall{"Wave1435", {1415}, 14, 4},
                                         Stall{"Wave1440", {1415, 1435}, 15, 6}),
                         CaseName);

TEST_F(Zo14, Volume261WipesToZo15OnceWhateverTheStage) {
  Ticks(10);
  world().FireVolume(zo14, 261);
  const int32_t fired = Now() + 1;
  const std::map<int32_t, Texts> did = PlayTo(fired + 100);
  EXPECT_EQ(did.at(fired + 15), (Texts{"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}));
  EXPECT_EQ(did.at(fired + 35), Texts{toZo15});
  EXPECT_EQ(Var("zo14transition"), 1);
  Ticks(100);
  EXPECT_EQ(Count(toZo15), 1) << "the exit runs once";
}

// A statement that needs level data waits at its line until the engine gives it; the other
// blocks go on.
struct LateData {
  const char* name;
  Withheld withheld;
  std::function<void(sim::World&)> give;
  bool rideWon;       // each stage's wave won as it starts
  std::string reach;  // the call after which the unit comes to the statement ("" for none)
  int32_t waitTicks;  // the ticks it is left waiting
  const char* waitingLine;
  Texts thenDid;  // on the tick it is given
};

class Zo14LateData : public WorldCases<Zo14World, LateData> {
 protected:
  void SetUp() override {
    withheld_ = GetParam().withheld;
    WorldCases::SetUp();
  }
};

TEST_P(Zo14LateData, TheStatementWaitsAtItsLineUntilTheDataIsThere) {
  const LateData& c = GetParam();
  for (int32_t wave : c.rideWon ? std::vector<int32_t>{1415, 1435, 1440} : std::vector<int32_t>{}) {
    ASSERT_TRUE(RunUntilCalled(Wave(wave)));
    Win(wave);
  }
  if (!c.reach.empty()) {
    ASSERT_TRUE(RunUntilCalled(c.reach));
  }
  Ticks(c.waitTicks - 1);
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), c.waitingLine)) << c.waitingLine;
  EXPECT_EQ(Count(c.thenDid.front()), 0);
  c.give(world());
  Tick();
  EXPECT_EQ(Did(), c.thenDid);
}

INSTANTIATE_TEST_SUITE_P(
    Zo14, Zo14LateData,
    testing::Values(
        // no tram yet: the game is sent here, but nobody boards, is held or warped
        LateData{"Tram",
                 {.tram = true},
                 [](sim::World& w) { w.AddObject(tram); },
                 false,
                 "",
                 5,
                 "zo14_event01_block0_line 41",
                 Joined({boarding, {Hold(1)}, warps})},
        // the ride over and the tram gone, object 1515 not there yet
        LateData{"RideEnd",
                 {.rideEnd = true},
                 [](sim::World& w) { w.AddObject(rideEnd); },
                 true,
                 State(tram, 17),
                 105,
                 "zo14_event01_block6_line 159",
                 {State(rideEnd, 0)}}),
    CaseName);

// The music: the ride's theme on arrival; once it has played 150.0, the background with zo15's
// theme queued, as soon as the theme has played out or the players pass volume 260; held on long
// after, each step once.
struct Music {
  const char* name;
  bool themePlaysOut, volume260;
  Texts calls;
};

const Texts musicOnArrival = {"SetMusicChannel(1, \"MX_ZO5_01\", 0, 5)",
                              "SetMusicChannel(0, \"\", 15, 0)",
                              "QueueMusicTrack(1280, \"BG_ZO12_01\", 0)"};
const Texts musicAtTheEnd = {"SetMusicChannel(0, \"BG_ZO12_01\", 0, 5)",
                             "SetMusicChannel(1, \"\", 60, 0)",
                             "QueueMusicTrack(1281, \"MX_ZO15_01\", 0)"};

class Zo14Music : public WorldCases<Zo14World, Music> {};

TEST_P(Zo14Music, TheLastStepWaitsForTheThemesFirstPassThenForItsEndOrVolume260) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  Ticks(50);
  if (m.themePlaysOut) world().StopMusic(engine::Channel1);
  if (m.volume260) world().FireVolume(zo14, 260);
  Ticks(99);
  EXPECT_EQ(Count(musicAtTheEnd[0]), 0) << "not before the theme's first 150.0";
  EXPECT_EQ(Var("musicpass1"), 0);
  Tick();
  EXPECT_EQ(Var("musicpass1"), 1);
  Ticks(1000);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), m.calls);
  EXPECT_EQ(Var("musicpass2"), m.calls.size() > 3 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Zo14, Zo14Music,
    testing::Values(Music{"ThemePlaysOut", true, false, Joined({musicOnArrival, musicAtTheEnd})},
                    Music{"Volume260", false, true, Joined({musicOnArrival, musicAtTheEnd})},
                    Music{"ThemePlaysOn", false, false, musicOnArrival}),
    CaseName);

// zo14's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo14EventWaits = {
    // entry camera
    {0, 0, 20, 0, "the entry camera's monitor ends in its tick"},
    // the tram start
    {1, 0, 41, 0},
    {1, 0, 47, 0},
    {1, 0, 48, 0},
    {1, 0, 49, 1},
    {1, 0, 58, 0},
    {1, 0, 59, 600},
    // the stages
    {1, 1, 71, 60},
    {1, 2, 84, 0},
    {1, 2, 89, 400},
    {1, 4, 117, 0},
    {1, 4, 118, 800},
    {1, 5, 129, 60},
    // the end of the ride
    {1, 6, 142, 0},
    {1, 6, 143, 100},
    {1, 6, 149, 500},
    {1, 6, 154, 0},
    {1, 6, 156, 100},
    {1, 6, 159, 0},
    {1, 6, 160, 600},
    {1, 6, 161, 0},
    // the exit
    {1, 7, 175, 0},
    // the music
    {2, 0, 194, 30},
    {2, 0, 196, 120},
    {2, 1, 214, 60}};

const UnitWaits zo14Waits = {
    zo14EventWaits,
    {},
    // the boarding, the ride's stages, the exit, the music
    {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 0}, {2, 1}},
};

// The whole ride with the level data turning up late, statement by statement, each stage's
// wave won as it starts, volume 260 passed at the last stop, then the exit.
TEST_F(Zo14, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo14).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo14", zo14Waits, [&] {
    Tick();
    engine_.Unit(zo14).stateFlags = 0;
    for (int32_t wave : {1415, 1435, 1440}) {
      ASSERT_TRUE(RunUntilCalled(Wave(wave)));
      Win(wave);
    }
    ASSERT_TRUE(RunUntilCalled(State(tram, 16)));
    world().FireVolume(zo14, 260);
    ASSERT_TRUE(RunUntilCalled(State(rideEnd, 1)));
    world().FireVolume(zo14, 261);
    ASSERT_TRUE(RunUntilCalled(toZo15));
    Ticks(30);
  });
}

TEST_F(Zo14, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo14");
}

TEST(Zo14Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo14", 1387,
      WithStandardVariables({"tramstage", "vohandle", "zo14transition", "music_guard01",
                             "musicpass1", "music_guard02", "musicpass2"}));
}

}  // namespace
