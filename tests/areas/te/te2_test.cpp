// te2, the spotlight street, loaded from te_scripts.so and played in the stand-in engine: the
// entry and volume cameras, the money and the power-up, the first attack, the heavy with the
// middle wave, the two spotlights and their alert waves, the end of the middle fight, the final
// attacker and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t te2 = engine::unit::te2;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

constexpr int32_t heavy = 3365, attacker = 3360, gateAfterHeavy = 3390, gateAfterFinal = 3391;
constexpr int32_t light1 = 3377, target1 = 3374, light2 = 3378, target2 = 3375;
constexpr engine::Vec4 farAway = {90000.0f, 90000.0f, 90000.0f, 1.0f};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(79," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(79," + std::to_string(g) + "), 1)";
}
std::string Wave(int32_t w) { return "StartWave(" + std::to_string(w) + ")"; }
Texts StreetCamera(int view, int32_t pos, int32_t param226) {
  return CameraCalls(te2, view, pos, pos + 1, pos + 1, 22, 200, param226, 60);
}

const std::string toMarker =
    "SendMessage(object(3360), MsgMoveOrder, {placement(79,3379), 0, 2, 5})";
const std::string background = "SetMusicChannel(0, \"BG_TE1_01\", 0, 30)";
const std::string fightMusic = "SetMusicChannel(1, \"MX_TE6_01\", 0, 5)";
const std::string fightQueued = "QueueMusicTrack(1281, \"MX_TE6_01\", 0)";
const std::string backgroundQueued = "QueueMusicTrack(1280, \"BG_TE1_01\", 0)";
const std::string lastQueued = "QueueMusicTrack(3841, \"BG_TE1_01\", 0)";

// te2 as the players walk in from te1: both in the unit but far from where the spotlights stand,
// its placements, volumes and terrain groups.
class Te2World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te2", te2));
    sim::World& w = world();
    for (int32_t n = 3360; n <= 3401; ++n) w.AddPlacement(te2, n);
    for (int32_t volume = 598; volume <= 603; ++volume) w.AddVolume(te2, volume);
    for (int32_t group : {32, 33}) w.AddTerrainGroup(te2, group);
    Place(te2, te2);
    for (int player : {1, 2}) w.Player(player).record.position = farAway;
  }
  // The street after the players' arrival (its flags as the arrival leaves them), players
  // elsewhere so that only the blocks a test wakes run.
  void Arrived() {
    Place(nowhere, nowhere);
    for (const char* flag : {"unit_camera", "ani_money_register", "g_camerastate1",
                             "g_camerastate2", "mxguard01", "mxpass1"})
      Var(flag) = 1;
  }
  void Die(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) {
      if (world().Object(n) == nullptr) world().AddObject(n);
      world().KillInPlace(n);
    }
  }
  // Puts player one right under a spotlight, at its reach.
  void UnderTheLight(int32_t light) {
    ASSERT_NE(world().Object(light), nullptr);
    world().Object(light)->record.position = {100, 0, 0, 0};
    world().Player(1).record.position = {100, 0, 250, 0};
    world().Changed();
  }
};
using Te2 = WorldTest<Te2World>;

TEST_F(Te2, ArrivalGivesEachPlayerTheEntryCameraRegistersTheMoneyAndNotesTheUnitOnce) {
  Place(nowhere, te2);
  Tick();
  EXPECT_EQ(Did(), StreetCamera(2, 3392, 1)) << "player two's camera only";
  EXPECT_EQ(Var("unit_camera"), 1);
  EXPECT_EQ(Var("ani_money_register"), 0) << "the money waits for player one";
  Place(te2, te2);
  Tick();
  EXPECT_EQ(Did(), Joined({StreetCamera(1, 3392, 1), {"RegisterPickup(0)"}}));
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(0)"), 1);
  EXPECT_EQ(Count("SetCameraPosition(placement(79,3392), 79, 0)"), 2);
  EXPECT_EQ(Var("g_camerastate1"), 1);
  EXPECT_EQ(Var("g_camerastate2"), 1);
}

TEST_F(Te2, TheMoneyIsCollectedOnceItsObjectIsGoneAndThePowerUpGoesToPlayerOneOnce) {
  Arrived();
  world().AddObject(3385);
  Ticks(2);
  EXPECT_EQ(Count("CollectPickup(0)"), 0);
  world().KillObject(3385);
  Tick();
  world().AddObject(3389);
  world().Player(1).record.position = world().Object(3389)->record.position;
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(0)"), 1);
  EXPECT_EQ(Calls("GrantPowerup(").size(), 1u);
  EXPECT_TRUE(Contains(All(), "GrantPowerup(player1, 0, \"0\", 0, 30)"));
  EXPECT_TRUE(Contains(All(), State(3389, 0)));
  EXPECT_EQ(Var("powerup1"), 1);
  EXPECT_EQ(Var("ani_money_med01_pickup"), 1);
}

// A player standing in one of the street's camera volumes, on every tick.
struct VolumeCamera {
  const char* name;
  int32_t volume;
  int view;
  int32_t state;
  int32_t position;
};

using Te2Cameras = WorldCases<Te2World, VolumeCamera>;
using area_test::PrintTo;

TEST_P(Te2Cameras, APlayerInAVolumeGetsItsCameraOnEveryTick) {
  const VolumeCamera& c = GetParam();
  Arrived();
  world().SetOccupants(te2, c.volume,
                       c.view == 1 ? engine::OccupantPlayerOne : engine::OccupantPlayerTwo);
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(), StreetCamera(c.view, c.position, 0));
  }
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.state);
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate2" : "g_camerastate1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Te2, Te2Cameras,
                         testing::Values(VolumeCamera{"Volume598", 598, 1, 2, 3394},
                                         VolumeCamera{"Volume599", 599, 2, 3, 3396},
                                         VolumeCamera{"Volume600", 600, 1, 4, 3398},
                                         VolumeCamera{"Volume601", 601, 2, 5, 3400}),
                         CaseName);

TEST_F(Te2, Volume603BringsTheFirstAttackOnce) {
  Arrived();
  world().FireVolume(te2, 603);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(221)});
  Ticks(3);
  EXPECT_EQ(Count(Wave(221)), 1);
}

// Volume 598: the heavy and the middle wave at once, the fight music, and 150.0 later group 32
// hidden and both spotlights set up, each spot target before its light; again every 150.0, a
// spotlight still running not set up twice.
TEST_F(Te2, Volume598BringsTheHeavyAndTheMiddleWaveAndTheSpotlights150Later) {
  Arrived();
  world().FireVolume(te2, 598);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), (Texts{Spawn(heavy), Wave(224), fightMusic, "SetMusicChannel(0, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil(Group(32), 200), fired + 150);
  EXPECT_EQ(Did(),
            (Texts{Group(32), Spawn(target1), Spawn(light1), Spawn(target2), Spawn(light2)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{"AttachToMount(object(3377), 3374, -1)",
                          "AttachToMount(object(3378), 3375, -1)"}))
      << "each light mounted on its spot target";
  EXPECT_EQ(PlayUntil(Group(32), 200), fired + 301);
  EXPECT_EQ(Did(), Texts{Group(32)}) << "both spotlights still run";
  EXPECT_EQ(Count(Spawn(heavy)), 1);
  EXPECT_EQ(Count(Wave(224)), 1);
  EXPECT_EQ(Count(Spawn(light1)), 1);
}

// A spotlight's sighting of player one: its own alert wave, once, never the other's and never a
// failure.
struct Sighting {
  const char* name;
  int32_t light;
  const char* spotted;
  const char* alerted;
  int32_t wave;
  int32_t otherWave;
};

using Te2Sightings = WorldCases<Te2World, Sighting>;

TEST_P(Te2Sightings, ASpotlightThatSeesPlayerOneCallsInItsAlertWaveOnce) {
  const Sighting& c = GetParam();
  Arrived();
  world().FireVolume(te2, 598);
  ASSERT_GT(PlayUntil(Spawn(c.light), 200), 0);
  Tick();
  UnderTheLight(c.light);
  ASSERT_GT(PlayUntil(Wave(c.wave), 20), 0);
  EXPECT_EQ(Var(c.spotted), 1);
  EXPECT_EQ(Var(c.alerted), 1);
  EXPECT_EQ(Count("CreateSound(1914, 1079)"), 1);
  Ticks(5);
  EXPECT_EQ(Count(Wave(c.wave)), 1);
  EXPECT_EQ(Count(Wave(c.otherWave)), 0);
  EXPECT_EQ(Count("MsgMissionFailed"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Te2, Te2Sightings,
    testing::Values(Sighting{"Spotlight1", light1, "spotted1", "spawn_alert_1", 229, 228},
                    Sighting{"Spotlight2", light2, "spotted2", "spawn_alert_2", 228, 229}),
    CaseName);

// Spotlight 1 sees player one and reaches its last stage: it is taken away, and on the next round
// of volume 598's block it is set up anew (spotlight 2, still running, is not); its alert does
// not come again.
TEST_F(Te2, ASpotlightThatHasEndedIsSetUpAgainOnTheNextRoundButItsAlertComesOnce) {
  Arrived();
  world().FireVolume(te2, 598);
  Tick();
  const int32_t fired = Now();
  ASSERT_GT(PlayUntil(Spawn(light1), 200), 0);
  Tick();
  UnderTheLight(light1);
  ASSERT_GT(PlayUntil(Wave(229), 20), 0);
  world().Player(1).record.position = farAway;
  world().Object(light1)->attributes[engine::AttrUseState] = 2;
  world().Changed();
  ASSERT_GT(PlayUntil("RemoveObject(object(3377), 1)", 100), 0);
  EXPECT_EQ(Var("spotted1"), 0);
  EXPECT_EQ(PlayUntil(Group(32), 200), fired + 301);
  EXPECT_EQ(Did(), (Texts{Group(32), Spawn(target1), Spawn(light1)}));
  EXPECT_EQ(Count(Spawn(light2)), 1);
  Ticks(5);
  EXPECT_EQ(Count(Wave(229)), 1);
}

TEST_F(Te2, EachAlertComesOnceEvenWhenItsSpotlightSeesAgain) {
  Arrived();
  Var("spotted2") = 1;
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(228)});
  Var("spotted2") = 0;
  Tick();
  Var("spotted2") = 1;
  Ticks(2);
  EXPECT_EQ(Count(Wave(228)), 1);
  EXPECT_EQ(Count(Wave(229)), 0);
}

// The heavy down and wave 224 cleared: object 3390 to state 0, 600.0 later to state 1, once.
// Group 32 is hidden by the fight's end only while waves 225 to 227 are reported cleared too,
// which no script here starts; then on every tick.
TEST_F(Te2, TheMiddleFightsEndCyclesObject3390OnceAndHidesGroup32OnlyWithTheSideWavesCleared) {
  Arrived();
  Var("middleattack") = 1;
  world().AddObject(gateAfterHeavy);
  world().ClearWave(224);
  Ticks(2);
  EXPECT_EQ(Count(State(gateAfterHeavy, 0)), 0) << "the heavy stands";
  Die({heavy});
  Tick();
  const int32_t down = Now();
  EXPECT_EQ(Did(), Texts{State(gateAfterHeavy, 0)});
  EXPECT_EQ(PlayUntil(State(gateAfterHeavy, 1), 700), down + 600);
  Ticks(3);
  EXPECT_EQ(Count(State(gateAfterHeavy, 0)), 1);
  EXPECT_EQ(Count(Group(32)), 0) << "waves 225 to 227 were never started";
  for (int32_t side : {225, 226, 227}) world().ClearWave(side);
  Ticks(3);
  EXPECT_EQ(Count(Group(32)), 3);
}

// Each of the side waves alone not reported cleared keeps group 32 up at the fight's end.
using Te2SideWaves = WorldCases<Te2World, int32_t>;

TEST_P(Te2SideWaves, Group32WaitsForEverySideWave) {
  const int32_t running = GetParam();
  Arrived();
  Var("middleattack") = 1;
  world().AddObject(gateAfterHeavy);
  world().ClearWave(224);
  Die({heavy});
  world().StartWave(running);
  for (int32_t side : {225, 226, 227})
    if (side != running) world().ClearWave(side);
  Ticks(3);
  EXPECT_EQ(Count(Group(32)), 0) << "wave " << running << " still runs";
  world().ClearWave(running);
  Tick();
  EXPECT_EQ(Count(Group(32)), 1);
}

INSTANTIATE_TEST_SUITE_P(Te2, Te2SideWaves, testing::Values(225, 226, 227));

// Volume 602: the final attacker placed, 1.0 later sent to his marker; his death ends the music
// chain, hides group 33 and cycles object 3391: state 0, 600.0 later state 1, one tick later
// state 0 again.
TEST_F(Te2, TheFinalAttackerIsSentToHisMarkerAndHisDeathCyclesObject3391OnAndOn) {
  Arrived();
  world().AddObject(gateAfterFinal);
  world().FireVolume(te2, 602);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), Texts{Spawn(attacker)});
  Tick();
  EXPECT_EQ(Did(), Texts{toMarker});
  EXPECT_EQ(Now(), fired + 1);
  Tick();
  EXPECT_EQ(Var("triggermusicend"), 0) << "he stands";
  Die({attacker});
  Tick();
  const int32_t down = Now();
  EXPECT_EQ(Did(), (Texts{Group(33), State(gateAfterFinal, 0)}));
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(PlayUntil(State(gateAfterFinal, 1), 700), down + 600);
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(33), State(gateAfterFinal, 0)}));
  EXPECT_EQ(PlayUntil(State(gateAfterFinal, 1), 700), down + 1201);
  EXPECT_EQ(Count(Spawn(attacker)), 1);
  EXPECT_EQ(Count(toMarker), 1);
}

TEST_F(Te2, TheFinalAttackersOrderWaitsForHimToBeThere) {
  Arrived();
  world().FireVolume(te2, 602);
  Tick();
  world().Object(attacker)->live = false;  // streamed out before his order
  world().Changed();
  TraceOn();
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "te2_event01_block14_line 189"));
  EXPECT_EQ(Count(toMarker), 0);
  world().Object(attacker)->live = true;
  world().Changed();
  Tick();
  EXPECT_EQ(Did(), Texts{toMarker});
}

// The music from the arrival on: the street's background with the fight music queued; the fight
// music at volume 598 with the background queued; back to the background at the final
// attacker's death. Held long enough to see no step run twice.
TEST_F(Te2, TheMusicChainRunsOnceFromTheArrivalToTheFinalAttackersDeath) {
  Arrived();
  Var("mxguard01") = 0;
  Var("mxpass1") = 0;
  Var("middleattack") = 1;  // volume 598 brings only the music
  world().FireVolume(te2, 598);
  Tick();
  EXPECT_EQ(Did(), Texts{}) << "the music waits for the unit's music flag";
  TickWithMusicFlag();
  const int32_t start = Now();
  EXPECT_EQ(Did(), (Texts{background, "SetMusicChannel(1, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil(fightQueued, 40), start + 30);
  EXPECT_EQ(Did(), (Texts{fightQueued, fightMusic, "SetMusicChannel(0, \"\", 15, 0)"}))
      << "volume 598 has fired: the fight music follows on the same tick";
  EXPECT_EQ(PlayUntil(backgroundQueued, 40), start + 60);
  Ticks(100);
  Var("finalattack") = 1;
  Die({attacker});
  Tick();
  const int32_t down = Now();
  EXPECT_TRUE(ContainsRun(Did(), {background, "SetMusicChannel(1, \"\", 60, 0)"}));
  EXPECT_EQ(PlayUntil(lastQueued, 70), down + 60);
  EXPECT_EQ(Var("mxpass3"), 1);
  Ticks(200);
  TickWithMusicFlag();  // the players back in the unit: its music does not start again
  Ticks(3);
  EXPECT_EQ(MusicCalls(engine_).size(), 9u) << "every step once";
}

// te2's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te2Waits = {
    // the entry camera, the power-up and the volume cameras
    {0, 0, 24, 0, "setcameraunitentry ends in its tick"}, {1, 2, 73, 0, "activatepowerupcheck ends in its tick"}, {1, 3, 79, 0, "signalcamera ends in its tick"}, {1, 5, 96, 0, "signalcamera ends in its tick"}, {1, 6, 97, 0, "signalcamera ends in its tick"}, {1, 7, 98, 0, "signalcamera ends in its tick"},
    // the spotlights, the middle fight's end and after the heavy
    {1, 4, 87, 150}, {1, 4, 90, 0}, {1, 10, 138, 0}, {1, 11, 148, 0}, {1, 11, 149, 600},
    {1, 11, 150, 0},
    // the final attack and after it
    {1, 14, 188, 1}, {1, 14, 189, 0}, {1, 15, 201, 0}, {1, 15, 202, 0}, {1, 15, 203, 600},
    {1, 15, 204, 0},
    // the music
    {2, 0, 221, 30}, {2, 1, 235, 30}, {2, 2, 250, 60}};           // the music

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te2Road = {
    te2Waits,
    {},
    {{1, 9}, {1, 11}, {1, 14}, {2, 0}, {2, 1}, {2, 2}},
};
// From the players' arrival with the level's objects and groups turning up late and 10.0 to a
// tick: the first
// attack, the cameras, the middle attack with a sighting by spotlight 1, the middle fight won
// with the side waves reported cleared, the final attacker and his death.
TEST_F(Te2, MainRoadWaitsWhereTheScriptDoes) {
  for (int32_t gate : {gateAfterHeavy, gateAfterFinal}) world().AddObject(gate);
  engine_.context().frameTime = 10.0f;  // the 600.0 in 60 ticks
  LateLevelData::Install(engine_);
  ExpectRoad("te2", te2Road, [&] {
    TickWithMusicFlag();
    world().FireVolume(te2, 603);
    for (int32_t volume : {599, 600, 601, 598})
      world().SetOccupants(te2, volume, engine::OccupantPlayerOne);
    world().FireVolume(te2, 598);
    ASSERT_TRUE(RunUntilCalled(Wave(224)));
    ASSERT_TRUE(RunUntilCalled(Spawn(light1)));
    Tick();
    UnderTheLight(light1);
    ASSERT_TRUE(RunUntilCalled(Wave(229)));
    Die({heavy});
    for (int32_t wave : {224, 225, 226, 227}) world().ClearWave(wave);
    ASSERT_TRUE(RunUntilCalled(State(gateAfterHeavy, 1)));
    world().FireVolume(te2, 602);
    ASSERT_TRUE(RunUntilCalled(toMarker));
    Die({attacker});
    ASSERT_TRUE(RunUntilCalled(State(gateAfterFinal, 1)));
    ASSERT_TRUE(RunUntilCalled(lastQueued));
    Tick();
  });
  EXPECT_EQ(Count(Wave(229)), 1);
  EXPECT_EQ(Count(Wave(228)), 0);
}

TEST_F(Te2, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te2");
}

TEST(Te2Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te2", 3276,
      {"unit_camera",    "ani_money_register", "ani_money_med01_pickup", "powerup1",
       "spotted1",       "spotted2",           "firstattack",            "middleattack",
       "heavycheck",     "spawn_alert_1",      "spawn_alert_2",          "finalattack",
       "triggermusicend", "mxguard01",         "mxpass1",                "mxguard02",
       "mxpass2",        "mxguard03",          "mxpass3",                "g_camerastate1",
       "g_camerastate2", "shield_attach",      "breachkaput",            "rnd_vo",
       "voketh",         "vodorva",            "vo_guard",               "sfxalarm",
       "runonce",        "waitingonload",      "health_checked",         "vohandle",
       "play",           "killwatcher"});
}

}  // namespace
