// te3, the searchlight street of chapter 6, loaded from te_scripts.so and played in the stand-in
// engine: the first player in brings the partner and sets up four searchlights; a light's first
// sighting brings its alert wave and, 15.0 later, the mortar on the spotted player; the money,
// the car sequence and its ambush, the flankers, the heavy's fight and the story dialogue after
// it, the volume cameras and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t te3 = engine::unit::te3;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

constexpr int32_t mortar = 3404, money = 3436;
const engine::Vec4 farFromTheLights = {50000, 0, 0, 0};  // the lights stand at the origin
const engine::Vec4 entryMarker = {60000, 0, 0, 0};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(80," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(80," + std::to_string(g) + "), 1)";
}
std::string Wave(int32_t w) { return "StartWave(" + std::to_string(w) + ")"; }
// The mortar ordered onto a spot target and fired.
Texts Shot(int32_t target) {
  return {"SendMessage(object(3404), MsgMoveToTarget, {" + Object(target) +
              ", mount -1, offset (0, 0, 75)})",
          State(mortar, 0)};
}

// The four searchlights: light, spot target (placed first), spotted variable, the alarm's
// once-flag, alert wave (0: none), the alarm's block and the line it holds at after the shot.
struct Light {
  const char* name;
  int32_t light;
  int32_t target;
  const char* spotted;
  const char* alarm;
  int32_t wave;
  int block;  // of event00
  int32_t holdLine;
};
constexpr Light lights[] = {
    {"Light1", 3418, 3419, "spotted1", "spawn_alert_1", 302, 2, 69},
    {"Light2", 3421, 3420, "spotted2", "spawn_alert_2", 306, 3, 82},
    {"Light3", 3422, 3423, "spotted3", "spawn_alert_3", 307, 4, 96},
    {"Light4", 3424, 3425, "spotted4", "spawn_alert_4", 0, 5, 111},
};

// The story dialogue after the heavy: subtitle and voice of each line, in order.
const std::pair<int32_t, const char*> dialogue[] = {
    {603010, "DORVA_L06_STORY_001"}, {603020, "KETH_L06_STORY_001"},
    {603030, "PELLOW_L06_OBJ_001"},  {603040, "KETH_L06_OBJ_027"},
    {603050, "DORVA_L06_OBJ_001"}};
std::string Voice(const char* file) {
  return std::string("StartVoiceLine(\"vo\\dialog\\te\\") + file + "\", 1080)";
}

const std::string ambience = "SetMusicChannel(1, \"BG_TE1_01\", 0, 15)";
const std::string mortarTheme = "SetMusicChannel(0, \"MX_TE4_01\", 0, 5)";
const std::string lastStep = "SetMusicChannel(1, \"BG_TE1_01\", 0, 30)";

// te3 as the players come from te2: its placements, cars and mortar, its volumes and terrain
// groups; the players far from where the searchlights stand.
class Te3World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te3", te3));
    sim::World& w = world();
    for (int32_t n = 3418; n <= 3448; ++n) w.AddPlacement(te3, n);
    w.AddPlacement(te3, 4146, entryMarker);
    for (int32_t object : {3402, 3403, mortar, money}) w.AddObject(object);
    for (int32_t volume = 606; volume <= 610; ++volume) w.AddVolume(te3, volume);
    for (int32_t group : {30, 50}) w.AddTerrainGroup(te3, group);
    for (int player : {1, 2}) w.Player(player).record.position = farFromTheLights;
    Place(te3, te3);
  }
  // The street with the searchlights up, the players elsewhere so that only the blocks a test
  // wakes run.
  void LightsUp() {
    Place(te3, te3);
    Tick();
    Place(nowhere, nowhere);
    Tick();
  }
};
using Te3 = WorldTest<Te3World>;
using area_test::PrintTo;

// Who comes in first: the partner outside te3 is brought to the entry marker.
struct Arrival {
  const char* name;
  int32_t one;
  int32_t two;
  const char* warped;  // the partner warped in, or "" when none lags
};
using Te3Arrivals = WorldCases<Te3World, Arrival>;

TEST_P(Te3Arrivals, TheFirstPlayerInBringsALaggingPartnerAndSetsUpTheFourSearchlightsOnce) {
  const Arrival& c = GetParam();
  Place(nowhere, nowhere);
  Ticks(2);
  EXPECT_EQ(All(), Texts{}) << "nobody here yet";
  Place(c.one, c.two);
  Tick();
  Texts arrival;
  if (*c.warped != '\0') {
    const std::string partner = c.warped;
    const bool playerTwo = partner == "player2";
    arrival = {playerTwo ? "CopyPlayerCamera(2, 1)" : "CopyPlayerCamera(1, 2)",
               playerTwo ? "CopyPlayerState(1, 2)" : "CopyPlayerState(2, 1)",
               "SendMessage(" + partner + ", MsgWarpToPosition, position(60000, 0, 0))",
               "SetObjectUnit(" + partner + ", 80)"};
  }
  for (const Light& light : lights) {
    arrival.push_back(Spawn(light.target));
    arrival.push_back(Spawn(light.light));
  }
  EXPECT_EQ(FirstMissing(Did(), arrival), "");
  EXPECT_EQ(Var("te3cameraintro"), 1);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"AttachToMount(object(3418), 3419, -1)",
                                 "AttachToMount(object(3421), 3420, -1)",
                                 "AttachToMount(object(3422), 3423, -1)",
                                 "AttachToMount(object(3424), 3425, -1)"}),
            "")
      << "each light mounted on its spot target";
  Place(nowhere, nowhere);
  Tick();
  Place(c.one, c.two);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(3418)), 1) << "the lights are set up once";
  EXPECT_EQ(Count("SetObjectUnit(player2, 80)") + Count("SetObjectUnit(player1, 80)"),
            *c.warped != '\0' ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Te3, Te3Arrivals,
                         testing::Values(Arrival{"PlayerOneFirst", te3, nowhere, "player2"},
                                         Arrival{"PlayerTwoFirst", nowhere, te3, "player1"},
                                         Arrival{"BothTogether", te3, te3, ""}),
                         CaseName);

using Te3Alarms = WorldCases<Te3World, Light>;

TEST_P(Te3Alarms, ALightsFirstSightingBringsItsWaveAndTheMortarOnItsSpotTarget15Later) {
  const Light& c = GetParam();
  LightsUp();
  TraceOn();
  Var(c.spotted) = 1;
  Tick();
  const int32_t seen = Now();
  EXPECT_EQ(Did(), c.wave != 0 ? Texts{Wave(c.wave)} : Texts{});
  for (const char* flag : {c.alarm, "te3firemortar01", "activemortar01"})
    EXPECT_EQ(Var(flag), 1) << flag;
  Var(c.spotted) = 0;  // the light done with the player: the alarm goes on all the same
  EXPECT_EQ(PlayUntil(Shot(c.target).front(), 20), seen + 15);
  EXPECT_EQ(Did(), Shot(c.target)) << "ordered onto the target and fired in one tick";
  Tick();
  const std::string holding =
      "te3_event00_block" + std::to_string(c.block) + "_line " + std::to_string(c.holdLine);
  EXPECT_TRUE(Contains(TraceNow(), holding));
  Var(c.spotted) = 1;
  Ticks(120);
  EXPECT_EQ(Count(Shot(c.target).front()), 1) << "a light raises its alarm once";
  if (c.wave != 0) {
    EXPECT_EQ(Count(Wave(c.wave)), 1);
  }
  for (const Light& other : lights) {
    if (other.light != c.light) {
      EXPECT_EQ(Var(other.alarm), 0) << other.alarm;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Te3, Te3Alarms, testing::ValuesIn(lights), CaseName);

TEST_F(Te3, APlayerInALightsReachIsFollowedByItsSpotTargetAndTheMortarFiresAtHim15Later) {
  LightsUp();
  for (int32_t k = 1; k < 4; ++k)
    world().Object(lights[k].light)->record.position = {0, 20000.0f * static_cast<float>(k), 0, 0};
  world().Player(2).record.position = {100, 100, 0, 0};
  world().Changed();
  ASSERT_TRUE(RunUntilCalled("AttachToObject(object(3419), 9002, 0)"));
  EXPECT_EQ(Var("spotted1"), 1);
  Tick();
  const int32_t alarm = Now();
  EXPECT_EQ(Did(), Texts{Wave(302)});
  EXPECT_EQ(PlayUntil(Shot(3419).front(), 20), alarm + 15);
  EXPECT_EQ(Count(Wave(306)) + Count(Wave(307)), 0) << "the other lights saw nobody";
}

TEST_F(Te3, TwoSightingsWithinTheSame15EachBringTheirOwnShot) {
  LightsUp();
  Var("spotted1") = 1;
  Tick();
  const int32_t first = Now();
  Ticks(6);
  Var("spotted2") = 1;
  Tick();
  const int32_t second = Now();
  EXPECT_EQ(Did(), Texts{Wave(306)});
  EXPECT_EQ(PlayUntil(Shot(3419).front(), 20), first + 15);
  EXPECT_EQ(PlayUntil(Shot(3420).front(), 20), second + 15);
  EXPECT_EQ(Count(State(mortar, 0)), 2) << "the one mortar fired twice";
}

TEST_F(Te3, AShotAtASpotTargetAlreadyTakenAwayWaitsWithoutFiring) {
  LightsUp();
  world().KillObject(3425);
  TraceOn();
  Var("spotted4") = 1;
  Ticks(17);
  EXPECT_TRUE(Contains(TraceNow(), "te3_proc_getfiremortar01_block0_line 15"));
  Ticks(100);
  EXPECT_EQ(Count(State(mortar, 0)), 0);
  Var("spotted3") = 1;
  EXPECT_GT(PlayUntil(Shot(3423).front(), 20), 0) << "another light's alarm fires all the same";
}

TEST_F(Te3, TheMoneyIsRegisteredOnPlayerOnesArrivalAndReportedOnceWhenPickedUp) {
  Var("te3cameraintro") = 1;  // nobody warped in
  Place(nowhere, te3);
  Tick();
  EXPECT_EQ(Count("RegisterPickup(1)"), 0) << "not for player two";
  Place(te3, te3);
  Tick();
  EXPECT_EQ(Count("RegisterPickup(1)"), 1);
  world().KillObject(money);
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(1)"), 1);
  EXPECT_EQ(Count("RegisterPickup(1)"), 1);
}

TEST_F(Te3, Volume606SetsTheCarsGoingAndTheirAmbushComes100AfterTheSecondCar) {
  LightsUp();
  world().FireVolume(te3, 606);
  Tick();
  const int32_t fired = Now();
  world().Object(3403)->live = false;  // the first car streamed out a moment
  TicksUntil(fired + 47);
  EXPECT_EQ(Count(State(3403, 0)), 0);
  world().Object(3403)->live = true;
  Tick();
  EXPECT_EQ(Did(), (Texts{State(3403, 0), State(3402, 2)}));
  const int32_t cars = Now();
  EXPECT_EQ(PlayUntil(Wave(301), 120), cars + 100);
  Ticks(3);
  EXPECT_EQ(Count(Wave(301)), 1);
}

TEST_F(Te3, Volume608BringsTheFlankersOnce) {
  LightsUp();
  world().FireVolume(te3, 608);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(304)});
  Ticks(3);
  EXPECT_EQ(Count(Wave(304)), 1);
}

// A player standing in a camera volume, on every tick.
struct VolumeCamera {
  const char* name;
  int32_t volume;
  int view;
  int32_t state;
  Texts camera;
};
using Te3Cameras = WorldCases<Te3World, VolumeCamera>;

TEST_P(Te3Cameras, APlayerInAVolumeGetsItsCameraOnEveryTick) {
  const VolumeCamera& c = GetParam();
  LightsUp();
  world().SetOccupants(te3, c.volume, c.view == 1 ? engine::OccupantPlayerOne
                                                  : engine::OccupantPlayerTwo);
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(FirstMissing(Did(), c.camera), "");
  }
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Te3, Te3Cameras,
    testing::Values(
        VolumeCamera{"Volume606", 606, 1, 2, CameraCalls(te3, 1, 3443, 3444, 3444, 25, 200, 0, 60)},
        VolumeCamera{"Volume610", 610, 2, 1, CameraCalls(te3, 2, 3439, 3442, 3440, 25, 200, 0, 60)},
        VolumeCamera{"Volume607", 607, 1, 3, CameraCalls(te3, 1, 3445, 3448, 3446, 25, 200, 0, 60)},
        VolumeCamera{"Volume609", 609, 2, 2,
                     CameraCalls(te3, 2, 3443, 3444, 3444, 25, 200, 0, 60)}),
    CaseName);

TEST_F(Te3, Volume607HidesGroup30ForThePlayerInItAndBringsTheHeavysWave10Later) {
  LightsUp();
  world().FireVolume(te3, 607);
  world().SetOccupants(te3, 607, engine::OccupantPlayerTwo);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"SelectPlayerView(2)", Group(30), "SelectPlayerView(0)"}));
  EXPECT_EQ(PlayUntil(Wave(305), 20), fired + 10);
  Ticks(3);
  EXPECT_EQ(Count(Wave(305)), 1);
}

TEST_F(Te3, TheHeavyDownWithPlayerOneHereBringsTheStoryDialogueThenTheSceneEnds) {
  LightsUp();
  world().StartWave(305);
  world().ClearWave(305);
  Place(nowhere, te3);
  Ticks(3);
  EXPECT_EQ(Var("heavydead"), 0) << "player one is not in te3, only player two";
  Place(te3, nowhere);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(50), "RampSoundGroup(9, 50, 30)", "BeginScriptedScene()",
                                  "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"te\")"}));
  const int32_t closed = PlayUntil("FadeScreenLayer(11, 0, 30)", 500);
  ASSERT_GT(closed, 0);
  Texts lines;
  for (const auto& [text, file] : dialogue) {
    lines.push_back("ShowText(" + std::to_string(text) + ")");
    lines.push_back(Voice(file));
  }
  EXPECT_EQ(FirstMissing(All(), lines), "");
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(Did(), (Texts{"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)",
                          "ShowText(0)"}));
  EXPECT_EQ(FirstTickOf("RampSoundGroup(9, 100, 30)"),
            FirstTickOf("SendMessage(player1, MsgHoldPlayer, 0)") + 61)
      << "the watchers' end takes 1.0, then 60.0";
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 10), closed + 5);
  Ticks(20);
  EXPECT_EQ(Count("OpenScreen(\"te\")"), 1);
}

// The music from the arrival on: the street's background, the mortar theme at the cars, the
// background again after the heavy; held long enough to see no step run twice.
TEST_F(Te3, TheMusicChainRunsOnceFromTheArrivalThroughTheDialogue) {
  LightsUp();
  TickWithMusicFlag();
  const int32_t arrival = Now();
  EXPECT_EQ(Did(), (Texts{ambience, "SetMusicChannel(0, \"\", 30, 0)"}));
  world().FireVolume(te3, 606);
  Var("triggermusicend") = 1;
  const int32_t cars = PlayUntil("QueueMusicTrack(1280, \"MX_TE4_01\", 0)", 40);
  EXPECT_EQ(cars, arrival + 30);
  EXPECT_EQ(Did(), (Texts{"QueueMusicTrack(1280, \"MX_TE4_01\", 0)", mortarTheme,
                          "SetMusicChannel(1, \"\", 30, 0)"}))
      << "volume 606 long fired: the next step follows in the same tick";
  const int32_t end = PlayUntil("QueueMusicTrack(7681, \"BG_TE1_01\", 0)", 40);
  EXPECT_EQ(end, cars + 30);
  EXPECT_EQ(Did(), (Texts{"QueueMusicTrack(7681, \"BG_TE1_01\", 0)", lastStep,
                          "SetMusicChannel(0, \"\", 75, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7680, \"BG_TE1_01\", 0)", 80), end + 75);
  EXPECT_EQ(Var("mxpass3"), 1);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_).size(), 9u) << "every step once";
}

// te3's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te3Waits = {
    // the entry camera, the arrival
    {0, 0, 27, 0, "setcameraunitentry ends in its tick"}, {0, 1, 47, 0, "warplaggingplayertounitmarker ends in its tick"},
    // the alarms
    {0, 2, 67, 15}, {0, 2, 69, 90}, {0, 3, 80, 15}, {0, 3, 82, 90}, {0, 4, 94, 15},
    {0, 4, 96, 90}, {0, 5, 109, 15}, {0, 5, 111, 90},
    // the cars, the volume cameras and terrain
    {1, 2, 148, 45}, {1, 2, 149, 0}, {1, 2, 152, 0}, {1, 2, 153, 100}, {1, 3, 158, 0, "signalcamera ends in its tick"},
    {1, 4, 160, 0, "signalcamera ends in its tick"}, {2, 0, 174, 0, "signalcamera ends in its tick"}, {2, 1, 175, 0, "signalterraingrouphide ends in its tick"}, {2, 4, 218, 0, "signalcamera ends in its tick"},
    // the heavy's fight and the story dialogue
    {2, 2, 183, 10}, {2, 3, 194, 0}, {2, 3, 198, 0, "dialog_open ends in its tick"}, {2, 3, 201, 0}, {2, 3, 202, 0},
    {2, 3, 203, 0}, {2, 3, 204, 0}, {2, 3, 205, 0}, {2, 3, 206, 0}, {2, 3, 208, 60},
    {2, 3, 214, 5},
    // the music
    {3, 0, 239, 30}, {3, 1, 253, 30}, {3, 2, 267, 75}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te3Road = {
    te3Waits,
    {{"getfiremortar01", {{0, 0, 15, 0}, {0, 0, 16, 0}}}},
    {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 2}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}},
};
// From player one's arrival, with the level's objects and groups turning up late: all four
// lights spot a player, the cars, the flankers, the heavy's fight and the dialogue after it,
// each camera volume walked through, the music to its end.
TEST_F(Te3, MainRoadWaitsWhereTheScriptDoes) {
  LateLevelData::Install(engine_);
  ExpectRoad("te3", te3Road, [&] {
    Place(te3, nowhere);
    TickWithMusicFlag();
    Ticks(2);
    for (const Light& light : lights) Var(light.spotted) = 1;
    world().SetOccupants(te3, 610, engine::OccupantPlayerOne);
    world().FireVolume(te3, 606);
    world().SetOccupants(te3, 606, engine::OccupantPlayerOne);
    ASSERT_TRUE(RunUntilCalled(Wave(301)));
    world().FireVolume(te3, 608);
    world().FireVolume(te3, 607);
    world().SetOccupants(te3, 607, engine::OccupantPlayerOne);
    ASSERT_TRUE(RunUntilCalled(Wave(305)));
    world().ClearWave(305);
    world().SetOccupants(te3, 609, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil("EndScriptedScene()", 600), 0);
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(7680, \"BG_TE1_01\", 0)"));
    Tick();
  });
  EXPECT_EQ(Count(State(mortar, 0)), 4);
}

TEST_F(Te3, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te3");
}

TEST(Te3Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te3", 3310,
      WithStandardVariables(
          {"te3cameraintro", "spotted1",         "spotted2",           "spotted3",
           "spotted4",       "spawn_alert_1",    "te3firemortar01",    "activemortar01",
           "spawn_alert_2",  "spawn_alert_3",    "spawn_alert_4",      "ani_money_register",
           "ani_money_high01_pickup", "carspeed01", "flankersattack01", "spawn2",
           "heavydead",      "vohandle",         "triggermusicend",    "mxguard01",
           "mxpass1",        "mxguard02",        "mxpass2",            "mxguard03",
           "mxpass3"}));
}

}  // namespace
