// zo10, the first tram ride, loaded from zo_scripts.so and played in the stand-in engine: the
// arrival that closes zo9's fist bump and tidies the station once both players are in, the tram
// brought in with both players bound to it as riders before they are warped onto it, the
// announcer and the reveal after his line, the ride's fights at volumes 232 to 236 with the tram
// going on as two of them are won, the end of the ride that lets the players off and shows zo11,
// the ride camera, the power-up, the music and the statements that wait for their level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo10 = engine::unit::zo10;
constexpr int32_t zo9 = engine::unit::zo9;
constexpr int32_t zo11 = engine::unit::zo11;

constexpr int32_t tram = 1296;
constexpr int32_t stationGroup = 9;
constexpr engine::Vec4 rideOne = {100.0f, 200.0f, 30.0f, 0.0f};  // placement 1280
constexpr engine::Vec4 rideTwo = {110.0f, 200.0f, 30.0f, 0.0f};  // placement 1281
constexpr engine::Vec4 rideFacing = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr int32_t arrivalOver = 220;  // the reveal over, the ride under way

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(33," + std::to_string(n) + "))"; }
std::string Removed(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Group(int hidden) {
  return "SetTerrainGroupHidden(group(33,9), " + std::to_string(hidden) + ")";
}
std::string UnitHidden(int32_t unit, int hidden) {
  return "SetUnitHidden(unit(" + std::to_string(unit) + "), " + std::to_string(hidden) + ")";
}
std::string Ride(int player, int on) {
  return "SendMessage(player" + std::to_string(player) + ", MsgRidePlatform, " +
         std::to_string(on) + ")";
}
// Both players bound to the tram and set riding, player one first.
const Texts boarding = {
    "SendMessage(player1, MsgSetRideBounds, {object(1296), 1, (-125, -200, -100), (125, 375, "
    "100)})",
    Ride(1, 1),
    "SendMessage(player2, MsgSetRideBounds, {object(1296), 1, (-125, -200, -100), (125, 375, "
    "100)})",
    Ride(2, 1)};
// A player warped to his place on the tram and turned as it faces.
Texts WarpedOnto(int player, const std::string& position) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + position + ")",
          "SetObjectUnit(" + who + ", 33)", "MakePositionParam(scratchFrame)",
          "SendMessage(" + who + ", MsgSetFacing, position(0, 1, 0))"};
}
const Texts stationTidied = {UnitHidden(zo11, 1), Removed(1272), Removed(1330), Removed(1268)};
const Texts announcer = {"OpenScreen(\"zo\")", "ShowText(310010)",
                         R"(StartVoiceLine("vo\dialog\zo\ZOO_ANN_L03_STORY_001", 1033))",
                         "PlayVoiceLine(1)"};
const Texts revealOpens =
    Joined({{"SetRevealMode(1)"}, RevealCalls(zo10, 1328, 1329, 22), {"EndScriptedScene()"}});
const Texts revealEnds = Joined({RevealEndCalls, {"SetRevealMode(0)"}});

Texts EntryCamera(int view) { return CameraCalls(zo10, view, 1324, 1325, 1325, 22, 1, 1, 60); }
Texts RideCamera(int view) { return CameraCalls(zo10, view, 1326, 1327, 1327, 22, 1, 1, 60); }

// zo10 as zo9's fist bump hands over: both players in the unit, its markers and the players'
// places on the tram placed, the objects the ride brings in placed but not yet there, zo9's
// objects left at the station, the beacon, the neighbours' records and the station's terrain.
// Level data held back from the start.
struct Withheld {
  bool tram = false;  // its placement: the spawn brings nothing in
  bool stationGroup = false;
  bool zo11 = false;  // the record of the unit ahead
  bool revealMarker = false;
};

class Zo10World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo10", zo10));
    sim::World& w = world();
    for (int32_t marker = 1324; marker <= 1329; ++marker) {
      if (marker != 1328 || !withheld_.revealMarker) w.AddPlacement(zo10, marker);
    }
    w.AddPlacement(zo10, 1280, rideOne).record.facing = rideFacing;
    w.AddPlacement(zo10, 1281, rideTwo).record.facing = rideFacing;
    for (int32_t n : {1293, 1294, 1295, 1297, 1299, 1300, 1306, 1307}) w.AddPlacement(zo10, n);
    if (!withheld_.tram) w.AddPlacement(zo10, tram);
    w.AddObject(1323);
    for (int32_t n : {1268, 1272, 1330}) {
      w.AddPlacement(zo9, n);
      w.AddObject(n);
    }
    w.AddUnit(zo9);
    if (!withheld_.zo11) w.AddUnit(zo11);
    if (!withheld_.stationGroup) w.AddTerrainGroup(zo10, stationGroup);
    Place(zo10, zo10);
  }
  void Fire(int32_t volume) { world().FireVolume(zo10, volume); }
  // Plays on to `last`, adding what each tick did to `did`.
  void PlayOnTo(int32_t last, std::map<int32_t, Texts>& did) { did.merge(PlayTo(last)); }

  Withheld withheld_;
};
using Zo10 = WorldTest<Zo10World>;

TEST_F(Zo10, ArrivalTheTramIsBoardedThenWarpedOntoAndSetsOffTheAnnouncerThenTheReveal) {
  const std::map<int32_t, Texts> did = PlayTo(400);
  const std::map<int32_t, Texts> expected = {
      {1, Joined({EntryCamera(1),
                  EntryCamera(2),
                  {Group(1)},
                  stationTidied,
                  {Spawn(1297), Spawn(tram)},
                  boarding,
                  {Group(0)}})},
      // 1.0 after the station's terrain is shown
      {2,
       Joined({WarpedOnto(1, "position(100, 200, 30)"), WarpedOnto(2, "position(110, 200, 30)")})},
      {21, {"EndUnitTransition()"}},  // zo9's fist bump closed 15.0 after the arrival, then 5.0
      {32, {State(tram, 1)}},         // 30.0 after the warps
      {51, {"EndScriptedScene()"}},
      {92, announcer},  // 60.0 after the tram sets off
      // the line heard: the reveal for 120.0
      {93, Joined({{"StopVoiceLine(1)", "ShowText(0)"}, revealOpens})},
      {213, revealEnds},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("unitintro"), 1);
  EXPECT_EQ(Var("optimized"), 1);
  EXPECT_EQ(Var("tramstarted"), 1);
  EXPECT_EQ(Var("tramreveal"), 0);
  EXPECT_EQ(Var("vohandle"), 0);
}

TEST_F(Zo10, TheRevealBeginsOnlyOnceTheAnnouncersLineHasEnded) {
  SetListening(false);
  PlayTo(300);
  EXPECT_EQ(FirstTickOf(announcer[3]), 92);
  EXPECT_EQ(Calls("SetRevealMode("), Texts{});
  EXPECT_EQ(Var("tramreveal"), 0);
  HearPlayingLines();
  Tick();
  EXPECT_EQ(Did(), Joined({{"StopVoiceLine(1)", "ShowText(0)"}, revealOpens}));
  PlayTo(Now() + 200);
  EXPECT_EQ(Count("SetRevealMode(1)"), 1) << "the reveal runs once";
  EXPECT_EQ(Count("SetRevealMode(0)"), 1);
}

TEST_F(Zo10, PlayerTwoAloneStartsTheTramButTheStationWaitsUntilTheWarpBringsPlayerOneIn) {
  Place(zo9, zo10);
  Tick();
  EXPECT_EQ(Did(),
            Joined({EntryCamera(2), {Group(1), Spawn(1297), Spawn(tram)}, boarding, {Group(0)}}))
      << "player one, still in zo9, is bound to the tram all the same";
  EXPECT_EQ(Var("optimized"), 0);
  Tick();
  EXPECT_EQ(Did(), Joined({WarpedOnto(1, "position(100, 200, 30)"),
                           WarpedOnto(2, "position(110, 200, 30)")}));
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1), stationTidied}));
  Ticks(40);
  EXPECT_EQ(Count(UnitHidden(zo11, 1)), 1);
  EXPECT_EQ(Count(Spawn(tram)), 1);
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

class Zo10LateData : public WorldCases<Zo10World, LateData> {
 protected:
  void SetUp() override {
    withheld_ = GetParam().withheld;
    WorldCases::SetUp();
  }
};

TEST_P(Zo10LateData, TheStatementWaitsAtItsLineUntilTheDataIsThere) {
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
    Zo10, Zo10LateData,
    testing::Values(
        // no tram yet: nobody is bound or warped, and the station stays hidden
        LateData{"Tram",
                 {.tram = true},
                 [](sim::World& w) { w.AddObject(tram); },
                 1,
                 {"zo10_event01_block2_line 89"},
                 Joined({boarding, {Group(0)}})},
        LateData{"StationGroup",
                 {.stationGroup = true},
                 [](sim::World& w) { w.AddTerrainGroup(zo10, stationGroup); },
                 1,
                 {"zo10_event00_block1_line 34", "zo10_event01_block2_line 94"},
                 {Group(1), Group(0)}},
        LateData{"Zo11",
                 {.zo11 = true},
                 [](sim::World& w) { w.AddUnit(zo11); },
                 1,
                 {"zo10_event01_block0_line 59"},
                 stationTidied},
        // the announcer heard, the reveal's camera waits for its marker
        LateData{"RevealMarker",
                 {.revealMarker = true},
                 [](sim::World& w) { w.AddPlacement(zo10, 1328); },
                 93,
                 {"zo10_event01_block11_line 269"},
                 {"SetCameraPosition(placement(33,1328), 33, 0)",
                  "SetCameraTarget(placement(33,1329), 33, 0)", "SetCameraParam(226, 1)",
                  "ApplyCamera(4)", "SelectCamera(22, 0)", "EndScriptedScene()"}}),
    CaseName);

TEST_F(Zo10, TheRideFightsAtEachVolumeAndTheTramGoesOnAsTheFightsAreWon) {
  TicksUntil(arrivalOver);
  std::map<int32_t, Texts> did;
  Fire(232);
  PlayOnTo(450, did);
  Fire(233);
  PlayOnTo(500, did);
  world().ClearWave(1003);
  PlayOnTo(650, did);
  Fire(234);
  TraceOn();
  PlayOnTo(651, did);
  EXPECT_TRUE(Contains(TraceNow(), "zo10_event01_block7_line 0")) << "a block with no wait";
  TraceOff();
  PlayOnTo(700, did);
  Fire(235);
  PlayOnTo(750, did);
  world().ClearWave(1005);
  PlayOnTo(950, did);
  Fire(236);
  PlayOnTo(2000, did);
  const std::map<int32_t, Texts> expected = {
      {221, {Spawn(1299), Spawn(1300), Spawn(1306)}},
      {401, {UnitHidden(zo9, 1)}},  // 180.0 later
      {451, {Wave(1003), Removed(1297)}},
      {621, {State(tram, 2)}},  // 120.0 after wave 1003 is cleared
      {651, {Wave(1004), Spawn(1306), Spawn(1307)}},
      {701, {Wave(1005), Removed(1299), Removed(1300)}},
      {811, {State(tram, 3)}},  // 60.0 after wave 1005 is cleared
      // the end of the ride
      {951, {Removed(1306), Removed(1307), Wave(1006), Spawn(1295), State(1295, 0)}},
      {971, {Spawn(1294), State(1294, 0)}},
      {991, {Spawn(1293), State(1293, 0)}},
      {1011, {Ride(1, 0), Ride(2, 0)}},
      {1071, {UnitHidden(zo11, 0), Removed(1293), Removed(1294), Removed(1295), State(1323, 0)}},
      {1671, {State(1323, 1)}},  // the beacon down for 600.0
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("killed03"), 1);
  EXPECT_EQ(Var("killed05"), 1);
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(Calls("SendMessage(player", "MsgRidePlatform, 0").size(), 2u);
}

TEST_F(Zo10, WithNoFightWonTheTramNeverGoesOnButTheRideStillEndsAtVolume236) {
  TicksUntil(arrivalOver);
  for (int32_t volume : {232, 233, 234, 235}) {
    Fire(volume);
    Ticks(10);
  }
  world().ClearWave(1004);
  Fire(236);
  ASSERT_TRUE(RunUntilCalled(State(1323, 0)));
  Ticks(200);
  EXPECT_EQ(Count(State(tram, 2)), 0);
  EXPECT_EQ(Count(State(tram, 3)), 0);
  EXPECT_EQ(Count(Ride(1, 0)), 1);
  EXPECT_EQ(Count(UnitHidden(zo11, 0)), 1);
}

TEST_F(Zo10, APlayerInVolume237GetsTheRideCameraOnEveryTickWhateverHisCameraState) {
  Ticks(2);  // the players warped onto the tram
  world().SetOccupants(zo10, 237, engine::OccupantPlayerOne);
  Tick();
  EXPECT_EQ(Did(), RideCamera(1));
  EXPECT_EQ(Var("g_camerastate1"), 2);
  Var("g_camerastate1") = 7;
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), RideCamera(1)));
  world().SetOccupants(zo10, 237, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
  Tick();
  EXPECT_EQ(Did(), Joined({RideCamera(1), RideCamera(2)}));
  world().SetOccupants(zo10, 237, 0);
  Tick();
  EXPECT_EQ(Did(), Texts{});
  EXPECT_EQ(Var("g_camerastate2"), 2);
}

TEST_F(Zo10, ThePowerUpGoesToPlayerOneOnce) {
  world().AddObject(1322);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"GrantPowerup(player1, 3, \"0\", 0, 50)", State(1322, 0)}));
  EXPECT_EQ(Var("powerup"), 1);
  Ticks(5);
  EXPECT_EQ(Calls("GrantPowerup(").size(), 1u);
}

// The engine reads each rider's record while the message is sent: what it finds there.
struct SentBounds {
  engine::GameObject* platform;
  int16_t flag;
  engine::Vec4 low, high;
};

class BoundsWatch {
 public:
  static void Install(sim::Engine& engine) {
    sent.clear();
    engine::ServiceSlot& slot =
        engine.services().slots[engine::SlotIndex(static_cast<int>(engine::Service::SendMessage))];
    real_ = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(&SendMessage);
  }
  static inline std::vector<SentBounds> sent;

 private:
  static void SendMessage(engine::GameObject* target, uint32_t code, engine::Word argument) {
    if (code == engine::MsgSetRideBounds) {
      const auto* r = reinterpret_cast<const engine::RideBoundsParam*>(argument);
      sent.push_back({r->platform, r->flag, r->low, r->high});
    }
    reinterpret_cast<void (*)(engine::GameObject*, uint32_t, engine::Word)>(real_)(target, code,
                                                                                   argument);
  }
  static inline engine::ServiceSlot real_;
};

TEST_F(Zo10, EachRiderIsSentTheTramsBoxWithBothCornersWAtZero) {
  BoundsWatch::Install(engine_);
  Tick();
  ASSERT_EQ(BoundsWatch::sent.size(), 2u);
  for (const SentBounds& b : BoundsWatch::sent) {
    EXPECT_EQ(b.platform, world().FindObject(tram));
    EXPECT_EQ(b.flag, 1);
    EXPECT_EQ((std::vector<float>{b.low.x, b.low.y, b.low.z, b.low.w}),
              (std::vector<float>{-125.0f, -200.0f, -100.0f, 0.0f}));
    EXPECT_EQ((std::vector<float>{b.high.x, b.high.y, b.high.z, b.high.w}),
              (std::vector<float>{125.0f, 375.0f, 100.0f, 0.0f}));
  }
}

// The music: the background on arrival, the theme at volume 232, the background again once the
// theme has played out or the ride is over; held on long after, each step once.
struct Music {
  const char* name;
  bool themePlaysOut, rideEnds;
  Texts calls;
};

const Texts musicOnArrival = {"SetMusicChannel(0, \"BG_ZO10_01\", 0, 5)",
                              "SetMusicChannel(1, \"\", 15, 0)",
                              "QueueMusicTrack(1281, \"MX_ZO10_01\", 0)"};
const Texts musicAt232 = {"SetMusicChannel(1, \"MX_ZO10_01\", 0, 5)",
                          "SetMusicChannel(0, \"\", 15, 0)",
                          "QueueMusicTrack(1280, \"BG_ZO10_01\", 0)"};
const Texts musicAtTheEnd = {"SetMusicChannel(0, \"BG_ZO10_01\", 0, 5)",
                             "SetMusicChannel(1, \"\", 15, 0)",
                             "QueueMusicTrack(1281, \"BG_ZO10_01\", 0)"};

class Zo10Music : public WorldCases<Zo10World, Music> {};

TEST_P(Zo10Music, EachStepPlaysOnceAndTheLastWaitsForTheThemeOrTheRidesEnd) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  Ticks(30);
  Fire(232);
  Ticks(100);
  if (m.themePlaysOut) world().StopMusic(engine::Channel1);
  Ticks(100);
  EXPECT_EQ(Var("musicpass2"), 1);
  if (m.rideEnds) {
    for (int32_t volume : {234, 236}) Fire(volume);
  }
  Ticks(1000);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), m.calls);
}

INSTANTIATE_TEST_SUITE_P(Zo10, Zo10Music,
                         testing::Values(Music{"ThemePlaysOut", true, false,
                                               Joined({musicOnArrival, musicAt232, musicAtTheEnd})},
                                         Music{"RideEnds", false, true,
                                               Joined({musicOnArrival, musicAt232, musicAtTheEnd})},
                                         Music{"ThemePlaysOnBeforeTheRidesEnd", false, false,
                                               Joined({musicOnArrival, musicAt232})}),
                         CaseName);

// zo10's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo10EventWaits = {
    // entry camera; the arrival
    {0, 0, 21, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 34, 0},
    {0, 1, 35, 15},
    {0, 1, 36, 0},
    // the station tidied; the ride camera
    {1, 0, 59, 0},
    {1, 0, 60, 0},
    {1, 0, 61, 0},
    {1, 0, 62, 0},
    {1, 1, 71, 0, "signalcamera ends in its tick"},
    // the tram start, the announcer
    {1, 2, 89, 0},
    {1, 2, 94, 0},
    {1, 2, 96, 1},
    {1, 2, 97, 0},
    {1, 2, 99, 0},
    {1, 2, 101, 30},
    {1, 2, 103, 0},
    {1, 2, 105, 0},
    {1, 2, 106, 60},
    {1, 2, 108, 0},
    // the power-up
    {1, 3, 117, 0, "activatepowerupcheck ends in its tick"},
    // the ride's fights
    {1, 4, 135, 180},
    {1, 4, 137, 0},
    {1, 5, 152, 0},
    {1, 6, 164, 120},
    {1, 6, 166, 0},
    {1, 8, 197, 0},
    {1, 8, 198, 0},
    {1, 9, 208, 60},
    {1, 9, 209, 0},
    {1, 9, 210, 120},
    // the end of the ride
    {1, 10, 221, 0},
    {1, 10, 222, 0},
    {1, 10, 228, 0},
    {1, 10, 229, 20},
    {1, 10, 232, 0},
    {1, 10, 233, 20},
    {1, 10, 236, 0},
    {1, 10, 237, 20},
    {1, 10, 243, 60},
    {1, 10, 244, 0},
    {1, 10, 246, 0},
    {1, 10, 247, 0},
    {1, 10, 248, 0},
    {1, 10, 253, 0},
    {1, 10, 254, 600},
    {1, 10, 255, 0},
    // the reveal
    {1, 11, 269, 0, "the reveal camera ends in its tick"},
    {1, 11, 271, 120},
    {1, 11, 272, 0, "letterbox_end ends in its tick"},
    // the music
    {2, 0, 294, 15},
    {2, 1, 308, 30},
    {2, 1, 310, 120},
    {2, 2, 329, 30}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo10Waits = {
    zo10EventWaits,
    {},
    {{0, 1}, {1, 0}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {2, 0}, {2, 1}, {2, 2}},
};

// The whole ride with the level data turning up late, statement by statement: the arrival, the
// reveal, each volume in turn with waves 1003 and 1005 won, and the end of the ride.
TEST_F(Zo10, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo10).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo10", zo10Waits, [&] {
    ASSERT_TRUE(RunUntilCalled("SetRevealMode(0)"));
    Fire(232);
    Ticks(200);
    Fire(233);
    Ticks(10);
    world().ClearWave(1003);
    Ticks(150);
    Fire(234);
    Fire(235);
    Ticks(10);
    world().ClearWave(1005);
    Ticks(200);
    Fire(236);
    ASSERT_TRUE(RunUntilCalled(State(1323, 1)));
    Ticks(40);
  });
}

TEST_F(Zo10, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo10");
}

TEST(Zo10Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo10", 1260,
      WithStandardVariables({"unitintro", "optimized", "tramstarted", "vohandle", "tramreveal",
                             "powerup", "zo10combat02", "zo10combat03", "killed03", "zo10combat04",
                             "zo10combat05", "killed05", "zo10combat06", "triggermusicend",
                             "music_guard01", "musicpass1", "music_guard02", "musicpass2",
                             "music_guard03"}));
}

}  // namespace
