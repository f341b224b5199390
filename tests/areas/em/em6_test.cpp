// em6, the fight before em7, loaded from em_scripts.so and played in the stand-in engine: the
// arrival under the fixed camera that closes em5's fist bump, the music as player one walks in,
// the three waves behind volume 50 and what their end opens, the shield pickup, and the black
// fade into em7 at volume 52.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t em6 = engine::unit::em6;
constexpr int32_t em7 = engine::unit::em7;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The unit's variables the tests look at.
constexpr int32_t enemies_have_spawned = 319, combatover = 320, shield_attach = 327;

constexpr int32_t gateObject = 285;
constexpr int32_t pickup = 297;
constexpr engine::Vec4 pickupSpot = {500.0f, 80.0f, 0.0f, 1.0f};
constexpr engine::Vec4 farAway = {5000.0f, 5000.0f, 5000.0f, 1.0f};

const Texts arrivalCamera = CameraCalls(em6, 0, 303, 304, 306, 24, 600, 1, 0);
const Texts music = {"SetMusicChannel(0, \"BG_EM6_01\", 0, 15)", "SetMusicChannel(1, \"\", 15, 0)",
                     "QueueMusicTrack(1281, \"BG_EM7_01\", 0)"};
const Texts wavesStart = {"StartWave(61)", "StartWave(62)", "StartWave(63)"};
const std::string dorvaLine =
    "StartVoiceLine(\"vo\\dialog\\Banter\\DORVA_REACTION_ALL_DEAD_CONFIDENT02\", 1009)";
const std::string gateOff = "SendMessage(object(285), MsgSetObjectState, 0)";
const std::string wayOpens = "SetTerrainGroupHidden(group(9,10), 1)";
const std::string toEm7 = "GoToUnit(\"Em7\")";
const std::string shieldGiven = "GiveShield(player1, object(298))";

// em6 as the players come out of em5's fist bump: both in the unit, away from the shield
// pickup; its markers placed, the gate object, pickup and shield there.
class Em6World : public UnitPlay {
 protected:
  void OpenEm6() {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em6", em6));
    for (int32_t marker : {297, 298, 303, 304, 306}) world().AddPlacement(em6, marker);
    for (int32_t object : {gateObject, pickup, 298}) world().AddObject(object);
    world().Object(pickup)->record.position = pickupSpot;
    world().AddTerrainGroup(em6, 10);
    world().AddUnit(em7);
    world().Player(1).record.position = farAway;
    world().Player(2).record.position = farAway;
    Place(em6, em6);
  }
  // Volume 50 is crossed and the waves it starts are cleared as listed.
  void FightWith(std::initializer_list<int32_t> cleared) {
    world().FireVolume(em6, 50);
    Tick();
    for (int32_t wave : cleared) world().ClearWave(wave);
  }
};

class Em6 : public Em6World, public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm6()); }
};

// The same world for a table of cases.
template <class Case>
class Em6Cases : public Em6World, public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm6()); }
};

TEST_F(Em6, ThePlayersArriveUnderTheFixedCameraTheMusicStartsAndTheFistBumpCloses) {
  Tick();
  EXPECT_EQ(Did(), Joined({arrivalCamera, music}));
  EXPECT_EQ(world().Music(1).queued, "BG_EM7_01");
  Ticks(5);
  EXPECT_EQ(Did(), Texts{"EndUnitTransition()"}) << "5.0 after the camera";
  Ticks(30);
  EXPECT_EQ(Did(), Texts{"EndScriptedScene()"});
  Ticks(40);
  EXPECT_EQ(Count("SelectCamera(24, 0)"), 1);
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_EM6_01\", 0, 15)"), 1);
  EXPECT_EQ(Count("EndUnitTransition()"), 1);
}

// Who stands in em6 on the first ticks, and when player one follows.
struct Arrival {
  const char* name;
  int32_t one, two;
  bool musicAtOnce;
};
void PrintTo(const Arrival& c, std::ostream* out) { *out << c.name; }

using Em6Arrival = Em6Cases<Arrival>;

TEST_P(Em6Arrival, EitherPlayerBringsTheArrivalButOnlyPlayerOneTheMusic) {
  Place(GetParam().one, GetParam().two);
  Tick();
  EXPECT_EQ(Did(), GetParam().musicAtOnce ? Joined({arrivalCamera, music}) : arrivalCamera);
  Ticks(10);
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_EM6_01\", 0, 15)"), GetParam().musicAtOnce ? 1 : 0);

  Place(em6, em6);
  Tick();
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_EM6_01\", 0, 15)"), 1);
  Ticks(10);
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_EM6_01\", 0, 15)"), 1);
  EXPECT_EQ(Count("SelectCamera(24, 0)"), 1) << "the arrival ran once";
}

INSTANTIATE_TEST_SUITE_P(Em6, Em6Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", em6, nowhere, true},
                                         Arrival{"PlayerTwoFirst", nowhere, em6, false},
                                         Arrival{"Together", em6, em6, true}),
                         [](const testing::TestParamInfo<Arrival>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Em6, Volume50StartsTheThreeWavesOnce) {
  Ticks(2);
  world().FireVolume(em6, 50);
  Tick();
  EXPECT_EQ(Did(), wavesStart);
  EXPECT_EQ(Var(enemies_have_spawned), 1);
  EXPECT_EQ(world().Wave(63), engine::WaveRunning);
  Ticks(5);
  EXPECT_EQ(Count("StartWave(61)"), 1);
}

TEST_F(Em6, AllThreeWavesClearedBringDorvasRemarkThenTheWayOpens) {
  Ticks(40);
  FightWith({61, 62, 63});
  Tick();
  const int32_t cleared = engine_.tick();
  EXPECT_EQ(Var(combatover), 1);
  EXPECT_EQ(PlayUntil(dorvaLine, 30), cleared + 20);
  Tick();  // DORVA has spoken
  EXPECT_EQ(Did(), (Texts{gateOff, wayOpens}));
  EXPECT_TRUE(world().Group(em6, 10)->hidden);
  Ticks(30);
  EXPECT_EQ(Count(dorvaLine), 1);
  EXPECT_EQ(Count(wayOpens), 1);
}

// Which waves have been cleared, and whether they were started by volume 50.
struct Combat {
  const char* name;
  bool started;
  std::vector<int32_t> cleared;
  bool over;
};
void PrintTo(const Combat& c, std::ostream* out) { *out << c.name; }

using Em6Combat = Em6Cases<Combat>;

TEST_P(Em6Combat, TheCombatEndsOnlyWhenAllThreeStartedWavesAreCleared) {
  if (GetParam().started) world().FireVolume(em6, 50);
  Tick();
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Ticks(40);
  EXPECT_EQ(Var(combatover), GetParam().over ? 1 : 0);
  EXPECT_EQ(Count(dorvaLine), GetParam().over ? 1 : 0);
  EXPECT_EQ(Count(wayOpens), GetParam().over ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Em6, Em6Combat,
    testing::Values(Combat{"AllThree", true, {61, 62, 63}, true},
                    Combat{"Wave63StillFighting", true, {61, 62}, false},
                    Combat{"Wave62StillFighting", true, {61, 63}, false},
                    Combat{"Wave61StillFighting", true, {62, 63}, false},
                    Combat{"ClearedWithoutVolume50", false, {61, 62, 63}, false}),
    [](const testing::TestParamInfo<Combat>& info) { return std::string(info.param.name); });

TEST_F(Em6, AMissingGateObjectIsWaitedForBeforeTheWayOpens) {
  world().Object(gateObject)->live = false;  // placed, not spawned yet
  TraceOn();
  FightWith({61, 62, 63});
  ASSERT_GT(PlayUntil(dorvaLine, 30), 0);
  Ticks(10);
  EXPECT_TRUE(Contains(TraceNow(), "em6_event01_block1_line 74"));
  EXPECT_FALSE(world().Group(em6, 10)->hidden);
  world().Object(gateObject)->live = true;
  Tick();
  EXPECT_EQ(Did(), (Texts{gateOff, wayOpens}));
}

TEST_F(Em6, Volume52FadesToBlackAndSendsTheGameToEm7EvenWithTheFightUndecided) {
  FightWith({61});
  world().FireVolume(em6, 52);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}));
  EXPECT_EQ(PlayUntil(toEm7, 20), fired + 15);
  EXPECT_EQ(world().Player(1).record.unitNumber, em7);
  EXPECT_EQ(world().Player(2).record.unitNumber, em7);
  Ticks(20);
  EXPECT_EQ(Count(toEm7), 1);
  EXPECT_EQ(Count("FadeScreenLayer(10, 100, 15)"), 1);
}

TEST_F(Em6, PlayerOneReachingThePickupGetsTheShieldOnce) {
  Ticks(3);
  EXPECT_EQ(Count(shieldGiven), 0);
  world().Player(1).record.position = pickupSpot;
  Tick();
  EXPECT_EQ(Did(), (Texts{shieldGiven, "SendMessage(object(297), MsgSetObjectState, 0)"}));
  EXPECT_EQ(Var(shield_attach), 1);
  world().Player(2).record.position = pickupSpot;
  Ticks(10);
  EXPECT_EQ(Count("GiveShield(player1, object(298))"), 1);
  EXPECT_EQ(Count("GiveShield(player2, object(298))"), 0);
}

TEST_F(Em6, TraceLinesNameTheUnitsTracedBlocksOnly) {
  TraceOn();
  world().FireVolume(em6, 50);
  world().FireVolume(em6, 52);
  Tick();
  const Texts trace = TraceNow();
  EXPECT_EQ(trace, (Texts{"em6_event01_block0_line 0", "em6_proc_setcamera_block0_line 0",
                          "em6_proc_open_fistbump_block0_line 0", "em6_event01_block2_line 0",
                          "em6_event01_block4_line 0"}))
      << "the wave start and the music print no trace";
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em6_event01_block0_line 52"));
  EXPECT_TRUE(Contains(TraceNow(), "em6_event01_block4_line 121"));
  engine_.services().eventVersion = 4102;
  Tick();
  EXPECT_EQ(sim::Texts(sim::OfTick(engine_.log(), engine_.tick())),
            Texts{"wrong event version for em6"});
}

// em6's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const UnitWaits em6Waits = {
    {// the arrival; the combat's end; the shield pickup; the exit
     {1, 0, 51, 0, "setcamera ends in its tick, its markers placed"},
     {1, 0, 52, 0},
     {1, 1, 72, 20},
     {1, 1, 73, 0},
     {1, 1, 74, 0},
     {1, 1, 75, 0},
     {1, 2, 84, 0, "shieldpickupcheck lasts one tick"},
     {1, 4, 121, 15}},
    {},
    // arrival, combat end, the exit
    {{1, 0}, {1, 1}, {1, 4}},
};

// The fight before em7, the level's objects and terrain (but the shield) turning up late: the
// arrival, the
// shield taken, the three waves behind volume 50 cleared, DORVA's remark and the way opened, and
// the fade into em7 at volume 52.
TEST_F(Em6, MainRoadWaitsWhereTheScriptDoes) {
  LateLevelData::Install(engine_, {.objects = {298}});
  ExpectRoad("em6", em6Waits, [&] {
    Ticks(30);
    world().Player(1).record.position = pickupSpot;
    ASSERT_GT(PlayUntil(shieldGiven, 20), 0);
    FightWith({});
    Ticks(20);
    for (int32_t wave : {61, 62, 63}) world().ClearWave(wave);
    ASSERT_GT(PlayUntil(wayOpens, 60), 0);
    world().FireVolume(em6, 52);
    ASSERT_GT(PlayUntil(toEm7, 40), 0);
    Ticks(5);
  });
}

TEST(Em6Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(EM_SCRIPTS, "em6", 318, {"em6cameraintro", "enemies_have_spawned",
                                                      "combatover",     "vohandle",
                                                      "combaton",       "movetoem7",
                                                      "mxguard1",       "g_camerastate1",
                                                      "g_camerastate2", "shield_attach",
                                                      "breachkaput",    "rnd_vo",
                                                      "voketh",         "vodorva",
                                                      "vo_guard",       "sfxalarm",
                                                      "runonce",        "waitingonload",
                                                      "health_checked", "play",
                                                      "killwatcher"});
}

}  // namespace
