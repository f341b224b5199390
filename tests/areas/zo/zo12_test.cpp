// zo12, the second tram station, loaded from zo_scripts.so and played in the stand-in engine: the
// arrival that warps player two, sets the camera, brings the tram with its prompt and fades the
// screen in; the spawn delays drawn every 90.0; the two attacks at volume 253 with their camera;
// what the second attack's end brings; the tram used for the fist bump to zo13 at any stage; the
// money; the music chain; and the statements that wait for their level data.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo11 = engine::unit::zo11;
constexpr int32_t zo12 = engine::unit::zo12;
constexpr int32_t zo13 = engine::unit::zo13;

constexpr int32_t tram = 1407, afterFight = 1408, money = 1409, attackVolume = 253;
constexpr engine::Vec4 playerTwoStart = {50.0f, 60.0f, 70.0f, 0.0f};  // placement 1401
constexpr engine::Vec4 laggingMarker = {80.0f, 90.0f, 10.0f, 0.0f};   // placement 1402

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// A player warped to a position and into zo12.
Texts Warped(int player, const std::string& position) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + position + ")",
          "SetObjectUnit(" + who + ", 35)"};
}

Texts EntryCamera(int view) { return CameraCalls(zo12, view, 1412, 1415, 1413, 25, 200, 0, 30); }
Texts AttackCamera(int view) { return CameraCalls(zo12, view, 1416, 1419, 1417, 25, 200, 0, 30); }
const Texts arrivalCamera = CameraCalls(zo12, 0, 1412, 1415, 1413, 24, 600, 1, 0);
const Texts delaysDrawn = {"RandomInt(5, 30)", "RandomInt(60, 120)"};
const Texts tramComes = {"SpawnPlacement(placement(35,1407))", State(tram, 3)};
const std::string fadeIn = "FadeScreenLayer(10, 0, 15)";
const std::string promptHidden = State(tram, 4);
const std::string groupHidden = "SetTerrainGroupHidden(group(35,30), 1)";
const std::string toZo13 = "GoToUnit(\"Zo13\")";
const Texts fistBumpBegins = {"BeginScriptedScene()", "BeginUnitTransition(0)"};
// A lagging player two brought to player one, then to marker 1402.
const Texts laggingBroughtUp = Joined(
    {{"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"}, Warped(2, "position(80, 90, 10)")});

// The music chain's steps: on arrival, at volume 253, and the station's track again once the
// fight theme has played out or once the attacks are won while it plays.
const Texts musicOnArrival = {"SetMusicChannel(0, \"BG_ZO12_01\", 0, 5)",
                              "SetMusicChannel(1, \"\", 15, 0)",
                              "QueueMusicTrack(1281, \"MX_ZO4_01\", 0)"};
const Texts musicAt253 = {"SetMusicChannel(1, \"MX_ZO4_01\", 0, 5)",
                          "SetMusicChannel(0, \"\", 15, 0)",
                          "QueueMusicTrack(1280, \"BG_ZO12_01\", 0)"};
const Texts musicThemeOver = {"SetMusicChannel(0, \"BG_ZO12_01\", 0, 10)",
                              "SetMusicChannel(1, \"\", 15, 0)",
                              "QueueMusicTrack(2560, \"BG_ZO12_01\", 0)"};
const Texts musicAttacksWon = {"SetMusicChannel(0, \"BG_ZO12_01\", 0, 10)",
                               "SetMusicChannel(1, \"\", 60, 0)",
                               "QueueMusicTrack(2560, \"BG_ZO12_01\", 0)"};

// zo12 as zo11's level wipe hands over: both players in the unit; the markers, the tram's and the
// warps' placements, objects 1408 and 1409, terrain group 30 and volume 253 there; zo13 not
// loaded.
class Zo12World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo12", zo12));
    sim::World& w = world();
    for (int32_t m : {1412, 1413, 1415, 1416, 1417, 1419, tram}) w.AddPlacement(zo12, m);
    w.AddPlacement(zo12, 1401, playerTwoStart);
    w.AddPlacement(zo12, 1402, laggingMarker);
    for (int32_t n : {afterFight, money}) w.AddObject(n);
    w.AddTerrainGroup(zo12, 30);
    w.AddVolume(zo12, attackVolume);
    w.AddUnit(zo11);
    Place(zo12, zo12);
  }
  void Use(int32_t state = 1) {
    ASSERT_NE(world().Object(tram), nullptr) << "no tram";
    world().Object(tram)->attributes[engine::AttrUseState] = state;
  }
  // The players walk into volume 253, standing in it as the test says.
  void Fire(int32_t occupants = 0) {
    world().FireVolume(zo12, attackVolume);
    world().SetOccupants(zo12, attackVolume, occupants);
  }
  // Plays past the arrival: the screen faded in and the scripted scene over.
  void Arrive() { ASSERT_TRUE(RunUntilCalled("EndScriptedScene()")); }
  // Wave `wave` cleared; the tick the unit sees it.
  int32_t Clear(int32_t wave) {
    world().ClearWave(wave);
    Tick();
    return Now();
  }
  // Volume 253 fired and both attacks won, each as soon as it starts: the tick the second is seen
  // cleared.
  int32_t WinBothAttacks(int32_t occupants = 0) {
    Fire(occupants);
    EXPECT_TRUE(RunUntilCalled(Wave(1201)));
    Clear(1201);
    EXPECT_TRUE(RunUntilCalled(Wave(1202)));
    return Clear(1202);
  }
};
using Zo12 = WorldTest<Zo12World>;

constexpr int32_t both = engine::OccupantPlayerOne | engine::OccupantPlayerTwo;

TEST_F(Zo12, TheFirstTickWarpsPlayerTwoSetsTheCameraAndBringsTheTramThenTheScreenFadesIn) {
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(1),
                           EntryCamera(2),
                           Warped(2, "position(50, 60, 70)"),
                           arrivalCamera,
                           {"RegisterPickup(4)"},
                           delaysDrawn,
                           tramComes}));
  EXPECT_EQ(Var("unitintro12"), 1);
  EXPECT_EQ(Var("showicon1"), 1);
  EXPECT_EQ(PlayUntil(fadeIn), 6) << "the screen comes back 5 after the arrival";
  EXPECT_EQ(PlayUntil("EndScriptedScene()"), 36);
  Ticks(50);
  for (const std::string& once : {fadeIn, tramComes[0], std::string("RegisterPickup(4)")})
    EXPECT_EQ(Count(once), 1) << once;
  EXPECT_EQ(Count("SetObjectUnit(player2, 35)"), 1) << "player two is warped once";
  EXPECT_EQ(Count("SelectCamera(24, 0)"), 1) << "the arrival camera once";
}

// Whoever comes first starts the arrival, player two warped in with it; the money waits for
// player one, and a player warped in gets the entry camera on the next tick.
struct Arrival {
  const char* name;
  int32_t one, two;
  std::vector<int> firstViews, nextViews;
  bool moneyAtOnce;
};

class Zo12Arrival : public WorldCases<Zo12World, Arrival> {};

TEST_P(Zo12Arrival, TheFirstPlayerInStartsTheArrivalAndPlayerTwoIsWarpedIn) {
  const Arrival& a = GetParam();
  Place(a.one, a.two);
  Tick();
  Texts cameras;
  for (int view : a.firstViews) cameras = Joined({cameras, EntryCamera(view)});
  const Texts money = a.moneyAtOnce ? Texts{"RegisterPickup(4)"} : Texts{};
  EXPECT_EQ(Did(), Joined({cameras, Warped(2, "position(50, 60, 70)"), arrivalCamera, money,
                           delaysDrawn, tramComes}));
  EXPECT_EQ(world().Player(2).record.unitNumber, zo12);
  Tick();
  Texts next;
  for (int view : a.nextViews) next = Joined({next, EntryCamera(view)});
  EXPECT_EQ(Did(), next);
  Place(zo12, zo12);
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(4)"), 1);
  EXPECT_EQ(Count("SetObjectUnit(player2, 35)"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zo12, Zo12Arrival,
    testing::Values(Arrival{"Both", zo12, zo12, {1, 2}, {}, true},
                    Arrival{"PlayerOneWithPlayerTwoBehind", zo12, zo11, {1}, {2}, true},
                    Arrival{"PlayerTwoWithPlayerOneBehind", zo11, zo12, {2}, {}, false}),
    CaseName);

// The short and long delays are drawn on the first tick and again every 90.0, always within
// their ranges.
TEST_F(Zo12, TheSpawnDelaysAreDrawnOnTheFirstTickAndEvery90AfterWithinTheirRanges) {
  std::vector<int32_t> drawn;
  for (int draw = 0; draw < 12; ++draw) {
    if (draw == 0) {
      Tick();
    } else {
      Ticks(90);
      EXPECT_FALSE(Contains(Did(), delaysDrawn[0])) << "not before 90.0 are over";
      Tick();
    }
    ASSERT_TRUE(ContainsRun(Did(), delaysDrawn)) << "draw " << draw << " on tick " << Now();
    const int32_t shortDelay = Var("shortspawntimer");
    const int32_t longDelay = Var("longspawntimer");
    EXPECT_GE(shortDelay, 5);
    EXPECT_LT(shortDelay, 30);
    EXPECT_GE(longDelay, 60);
    EXPECT_LT(longDelay, 120);
    drawn.push_back(shortDelay);
  }
  EXPECT_EQ(Now(), 1 + 11 * 91);
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn[0]), 12) << "the delays are drawn anew";
}

// Volume 253 with player two left behind in zo11: he is synced to player one and brought to
// marker 1402, and the first attack comes after the short delay as it stood then.
TEST_F(Zo12, Volume253BringsTheLaggingPlayerUpAndTheFirstAttackAfterTheShortDelay) {
  Arrive();
  Place(zo12, zo11);
  Fire();
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), Joined({laggingBroughtUp, {musicAt253[0], musicAt253[1]}}));
  EXPECT_EQ(Var("firstattack"), 1);
  const int32_t delay = Var("shortspawntimer");
  ASSERT_TRUE(RunUntilCalled(Wave(1201)));
  EXPECT_EQ(Now(), fired + delay);
  EXPECT_EQ(Calls("StartWave("), Texts{Wave(1201)});
  Ticks(100);
  EXPECT_EQ(Calls("StartWave("), Texts{Wave(1201)}) << "the second waits for the first's end";
  EXPECT_EQ(Count("SetObjectUnit(player2, 35)"), 2) << "the arrival's warp and this one";
}

// The first attack won, the second waits the short delay drawn last, which need not be the
// first attack's.
TEST_F(Zo12, TheSecondAttackWaitsTheDelayAsItStandsOnceTheFirstIsWon) {
  Arrive();
  Fire();
  Tick();
  const int32_t firstDelay = Var("shortspawntimer");
  ASSERT_TRUE(RunUntilCalled(Wave(1201)));
  ASSERT_TRUE(RunUntil([&] { return Var("shortspawntimer") != firstDelay; }))
      << "a later draw differs";
  const int32_t cleared = Clear(1201);
  EXPECT_EQ(Var("firstattack"), 2);
  EXPECT_EQ(Var("secondattack"), 1);
  const int32_t secondDelay = Var("shortspawntimer");
  EXPECT_NE(secondDelay, firstDelay);
  ASSERT_TRUE(RunUntilCalled(Wave(1202)));
  EXPECT_EQ(Now(), cleared + secondDelay);
  Ticks(100);
  EXPECT_EQ(Calls("StartWave("), (Texts{Wave(1201), Wave(1202)}));
}

// A player standing in volume 253 gets the attack camera on every tick until the second attack is
// won; then the entry camera comes back, once, to each player the attack camera had.
struct AttackCameraCase {
  const char* name;
  int32_t occupants;
  std::vector<int> views;
};

class Zo12AttackCamera : public WorldCases<Zo12World, AttackCameraCase> {};

TEST_P(Zo12AttackCamera, TheAttackCameraHoldsUntilTheSecondAttackIsWonThenTheEntryCameraReturns) {
  const AttackCameraCase& c = GetParam();
  Arrive();
  Fire(c.occupants);
  Texts attack, entry;
  for (int view : c.views) {
    attack = Joined({attack, AttackCamera(view)});
    entry = Joined({entry, EntryCamera(view)});
  }
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_TRUE(ContainsRun(Did(), attack)) << "tick " << i;
    EXPECT_EQ(Count("SelectCamera(25, 0)"), static_cast<int>(c.views.size()) * (i + 1) + 2)
        << "the entry cameras of the arrival and one attack camera a player a tick";
  }
  for (int view : c.views) EXPECT_EQ(Var(view == 1 ? "g_camerastate1" : "g_camerastate2"), 2);
  ASSERT_TRUE(RunUntilCalled(Wave(1201)));
  Clear(1201);
  ASSERT_TRUE(RunUntilCalled(Wave(1202)));
  world().ClearWave(1202);
  Tick();
  EXPECT_EQ(Did(), Joined({attack, {groupHidden}, entry, {State(afterFight, 0)}}))
      << "the attack camera a last time in the tick the second attack is seen won";
  for (int view : c.views) EXPECT_EQ(Var(view == 1 ? "g_camerastate1" : "g_camerastate2"), 1);
  const int32_t before = Count("SelectCamera(25, 0)");
  Ticks(5);
  EXPECT_EQ(Count("SelectCamera(25, 0)"), before) << "no camera once the attacks are won";
}

INSTANTIATE_TEST_SUITE_P(
    Zo12, Zo12AttackCamera,
    testing::Values(AttackCameraCase{"Both", both, {1, 2}},
                    AttackCameraCase{"PlayerOne", engine::OccupantPlayerOne, {1}},
                    AttackCameraCase{"PlayerTwo", engine::OccupantPlayerTwo, {2}}),
    CaseName);

// The second attack won: group 30 hidden, object 1408 in state 0 and 600.0 later in state 1, once.
TEST_F(Zo12, TheSecondAttackWonHidesGroup30AndObject1408ComesBackAfter600) {
  Arrive();
  const int32_t won = WinBothAttacks();
  EXPECT_EQ(Did(), (Texts{groupHidden, State(afterFight, 0)}));
  EXPECT_EQ(Var("secondattack"), 2);
  EXPECT_EQ(Var("triggermusicstop"), 1);
  ASSERT_TRUE(RunUntilCalled(State(afterFight, 1)));
  EXPECT_EQ(Now(), won + 600);
  Ticks(700);
  EXPECT_EQ(Calls("SendMessage(object(1408)"), (Texts{State(afterFight, 0), State(afterFight, 1)}));
  EXPECT_EQ(Calls("StartWave("), (Texts{Wave(1201), Wave(1202)}));
}

// Using the tram, at whatever stage of the attacks, ends the monitor and starts the fist bump:
// 15 after zo13 has loaded the game goes there, once; the attacks not yet started never start.
struct TramCase {
  const char* name;
  int stage;  // 0: before volume 253; 1: waiting for the first attack; 2: both attacks won
  Texts waves;
};

class Zo12Tram : public WorldCases<Zo12World, TramCase> {};

TEST_P(Zo12Tram, UsingTheTramAtAnyStageFistBumpsThePlayersToZo13) {
  const TramCase& c = GetParam();
  Arrive();
  if (c.stage == 1) {
    Var("shortspawntimer") = 29;
    Fire();
    Tick();
  }
  if (c.stage == 2) WinBothAttacks();
  Use();
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), fistBumpBegins));
  EXPECT_EQ(Var("tram_transition"), 1);
  EXPECT_EQ(Var("monitor_end"), 1);
  world().SetPlayerDown(2, 1);
  Ticks(20);
  EXPECT_EQ(Count(promptHidden), 0) << "the monitor has ended";
  world().AddUnit(zo13);
  Tick();
  const int32_t loaded = Now();
  EXPECT_EQ(PlayUntil(toZo13), loaded + 15);
  Use(0);
  Tick();
  Use();
  Ticks(40);
  EXPECT_EQ(Count(toZo13), 1);
  EXPECT_EQ(Count("BeginUnitTransition(0)"), 1) << "a second use starts nothing";
  EXPECT_EQ(Calls("StartWave("), c.waves);
}

INSTANTIATE_TEST_SUITE_P(Zo12, Zo12Tram,
                         testing::Values(TramCase{"BeforeVolume253", 0, {}},
                                         TramCase{"WhileTheFirstAttackWaits", 1, {Wave(1201)}},
                                         TramCase{"AfterBothAttacks", 2, {Wave(1201), Wave(1202)}}),
                         CaseName);

TEST_F(Zo12, TheMoneyIsCollectedOnceItsObjectIsGone) {
  Arrive();
  world().KillObject(money);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(4)"});
  Ticks(20);
  EXPECT_EQ(Count("CollectPickup(4)"), 1);
  EXPECT_EQ(Var("ani_money_med01_pickup"), 1);
}

// The music: the station's track on arrival, the fight theme at volume 253; then the station's
// track again, at once if the theme has played out, or 30.0 after the second attack is won while
// it still plays; held long after, with the flag raised again, each step once.
struct Music {
  const char* name;
  bool themePlaysOut, attacksWon;
  Texts calls;
};

class Zo12Music : public WorldCases<Zo12World, Music> {};

TEST_P(Zo12Music, EachStepPlaysOnceAndTheLastWaitsForTheThemeOrTheAttacksEnd) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  Ticks(14);
  EXPECT_EQ(MusicCalls(engine_), Texts(musicOnArrival.begin(), musicOnArrival.begin() + 2));
  Tick();
  EXPECT_EQ(MusicCalls(engine_), musicOnArrival) << "queued 15.0 later";
  Ticks(20);
  Var("shortspawntimer") = 29;
  Fire();
  Tick();
  const int32_t fired = Now();
  Ticks(149);
  EXPECT_EQ(Var("musicpass2"), 0);
  Tick();
  EXPECT_EQ(Var("musicpass2"), 1) << "30.0 and 120.0 after the volume";
  EXPECT_EQ(Now(), fired + 150);
  if (m.themePlaysOut) world().StopMusic(engine::Channel1);
  Ticks(100);
  if (m.attacksWon) {
    Clear(1201);
    ASSERT_TRUE(RunUntilCalled(Wave(1202)));
    const int32_t won = Clear(1202);
    if (!m.themePlaysOut) {
      ASSERT_TRUE(RunUntilCalled(m.calls[6]));
      EXPECT_EQ(Now(), won + 30);
      ASSERT_TRUE(RunUntilCalled(m.calls[8]));
      EXPECT_EQ(Now(), won + 90);
    }
  }
  Ticks(1000);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), m.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Zo12, Zo12Music,
    testing::Values(
        Music{"ThemePlaysOut", true, false, Joined({musicOnArrival, musicAt253, musicThemeOver})},
        Music{"ThemePlaysOutBeforeTheAttacksAreWon", true, true,
              Joined({musicOnArrival, musicAt253, musicThemeOver})},
        Music{"AttacksWonWhileTheThemePlays", false, true,
              Joined({musicOnArrival, musicAt253, musicAttacksWon})},
        Music{"ThemePlaysOnAndTheAttacksGoOn", false, false, Joined({musicOnArrival, musicAt253})}),
    CaseName);

// zo12's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait (0 for the attacks' waits, whose length is drawn).
const WaitTable zo12EventWaits = {
    // entry camera; the arrival
    {0, 0, 73, 0, "the entry camera's monitor ends in its tick"},
    {0, 1, 91, 0},
    {0, 1, 93, 0},
    {0, 1, 95, 0},
    // the spawn delays; the attack camera; the attacks
    {1, 2, 139, 90},
    {1, 3, 153, 0},
    {1, 4, 163, 0},
    {1, 4, 165, 0},
    {1, 6, 189, 0},
    // the second attack won
    {1, 7, 201, 0},
    {1, 7, 203, 0},
    {1, 7, 206, 0},
    {1, 7, 207, 600},
    {1, 7, 208, 0},
    // the music
    {2, 0, 240, 15},
    {2, 1, 253, 30},
    {2, 1, 255, 120},
    {2, 2, 269, 30},
    {2, 3, 281, 30},
    {2, 3, 284, 60}};

const UnitWaits zo12Waits = {
    zo12EventWaits,
    {{"tram_monitor", {{0, 3, 49, 0}, {0, 4, 57, 0}}}},
    // the arrival, the two attacks, the second won, the music
    {{0, 1}, {1, 4}, {1, 6}, {1, 7}, {2, 0}, {2, 1}},
};

// With the music and the level data turning up late: the arrival, player one in volume 253 with
// player two left behind, the two attacks won while the theme still plays, object 1408's cycle,
// then the tram used and the hand-over.
TEST_F(Zo12, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo12).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo12", zo12Waits, [&] {
    Ticks(3);
    engine_.Unit(zo12).stateFlags = 0;
    Arrive();
    Place(zo12, zo11);
    Fire(engine::OccupantPlayerOne);
    ASSERT_TRUE(RunUntilCalled(Wave(1201)));
    Ticks(150);
    Clear(1201);
    ASSERT_TRUE(RunUntilCalled(Wave(1202)));
    Clear(1202);
    ASSERT_TRUE(RunUntilCalled(State(afterFight, 1)));
    Ticks(5);
    Use();
    world().AddUnit(zo13);
    ASSERT_TRUE(RunUntilCalled(toZo13));
  });
  EXPECT_EQ(
      FirstMissing(All(), {fadeIn, laggingBroughtUp[0], Wave(1201), Wave(1202), groupHidden,
                           musicAttacksWon[0], State(afterFight, 1), fistBumpBegins[1], toZo13}),
      "");
}

TEST_F(Zo12, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo12");
}

// The unit's own variables, then the standard ones up to health_checked (zo12 has no play and
// no killwatcher).
TEST(Zo12Module, VariableTableNamesTheUnitsVariablesInOrder) {
  std::vector<std::string> names = {
      "monitor_end",     "unitintro12",        "tramguard1",
      "showicon1",       "ani_money_register", "ani_money_med01_pickup",
      "rolldice",        "shortspawntimer",    "longspawntimer",
      "secondattack",    "firstattack",        "triggermusicstop",
      "tram_transition", "music_guard01",      "musicpass1",
      "music_guard02",   "musicpass2",         "music_guard03"};
  names.insert(names.end(), standardVariables.begin(), standardVariables.end() - 2);
  ExpectConsecutiveVariables(ZO_SCRIPTS, "zo12", 1333, names);
}

}  // namespace
