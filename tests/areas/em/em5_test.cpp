// em5, the ambush street, loaded from em_scripts.so and played in the stand-in engine: the
// arrival with em4's leftovers cleared away, the money pickup, wave 51 and the two pairs of
// placed enemies, KETH's closing line and the fist bump to em6, the cameras in volume 47, and
// the music.
#include <algorithm>
#include <map>
#include <vector>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::Joined;
using area_test::Texts;
constexpr int32_t em5 = engine::unit::em5;
constexpr int32_t em4 = engine::unit::em4;
constexpr int32_t em6 = engine::unit::em6;
constexpr int32_t fired = 292;
constexpr int32_t combatfinished = 293;
constexpr int32_t enemy_ambush = 298;

// em4's leftovers, in the order they are removed.
const std::vector<int32_t> leftovers = {278, 279, 280, 163, 281, 282, 283, 284, 217,
                                        218, 227, 219, 224, 220, 222, 225, 226, 221};
const std::vector<int32_t> enemies = {249, 248, 250, 251};

Texts Removals(const std::vector<int32_t>& objects) {
  Texts calls;
  for (int32_t n : objects) calls.push_back("RemoveObject(object(" + std::to_string(n) + "), 1)");
  return calls;
}
std::vector<int32_t> LeftoversWithout(int32_t left) {
  std::vector<int32_t> rest;
  std::copy_if(leftovers.begin(), leftovers.end(), std::back_inserter(rest),
               [left](int32_t n) { return n != left; });
  return rest;
}

const Texts firstPair = {"SetTerrainGroupHidden(group(8,2), 1)", "SpawnPlacement(placement(8,249))",
                         "SpawnPlacement(placement(8,248))"};
const Texts secondPair = {"SpawnPlacement(placement(8,250))", "SpawnPlacement(placement(8,251))"};
const std::string closingLine = "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_OBJ_045\", 1008)";

class Em5 : public ::testing::Test, public area_test::UnitPlay {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em5", em5));
    sim::World& w = world();
    w.AddUnit(em4);
    w.AddUnit(em6);
    w.AddPlacement(em5, 261, {50.0f, 60.0f, 0.0f, 0.0f});
    for (int32_t marker : {274, 275, 276, 277}) w.AddPlacement(em5, marker);
    for (int32_t enemy : enemies) w.AddPlacement(em5, enemy);
    for (int32_t n : leftovers) {
      if (n != unplacedLeftover_) w.AddPlacement(em4, n);
      w.AddObject(n).live = n != unspawnedLeftover_ && n != unplacedLeftover_;
    }
    w.AddObject(265);
    w.AddTerrainGroup(em5, 2);
    w.AddVolume(em5, 47);
    Place(em5, em4);
  }

  // Plays to `last`: wave 51 cleared, volume 47 crossed and the four enemies killed on the
  // ticks set below (0: never), the music flag raised on tick `musicAt`.
  void PlayTheAmbush(int32_t last, int32_t musicAt = 0) {
    while (engine_.tick() < last) {
      const int32_t next = engine_.tick() + 1;
      if (next == clearAt_) world().ClearWave(51);
      if (next == crossAt_) world().FireVolume(em5, 47);
      if (next == killAt_) {
        for (int32_t enemy : enemies) Kill(enemy);
      }
      if (next == musicAt) {
        TickWithMusicFlag();
      } else {
        Tick();
      }
    }
  }
  // An enemy dies: gone from the game, or its body stays with the dead bit.
  void Kill(int32_t enemy) {
    if (bodiesStay_) {
      world().Object(enemy)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
    } else {
      world().KillObject(enemy);
    }
  }
  // What each tick did, by tick, played as PlayTheAmbush plays.
  std::map<int32_t, Texts> RoadTo(int32_t last) {
    std::map<int32_t, Texts> did;
    while (engine_.tick() < last) {
      PlayTheAmbush(engine_.tick() + 1);
      if (!Did().empty()) did[engine_.tick()] = Did();
    }
    return did;
  }

  int32_t clearAt_ = 120, crossAt_ = 130, killAt_ = 140;
  int32_t unspawnedLeftover_ = 0;  // placed in em4 but not spawned yet
  int32_t unplacedLeftover_ = 0;   // neither placed nor spawned
  bool bodiesStay_ = false;
};

const Texts warpPlayerTwo = {"MakePositionParam(scratchPosition)",
                             "SendMessage(player2, MsgWarpToPosition, position(50, 60, 0))",
                             "SetObjectUnit(player2, 8)"};
const Texts entryCamera = CameraCalls(em5, 0, 274, 275, 275, 25, 200, 1, 0);
const Texts neighboursHidden = {"EndScriptedScene()", "SetUnitHidden(unit(7), 1)",
                                "SetUnitHidden(unit(9), 1)"};

// Player one walks in from em4 first: the arrival, the ambush, the two pairs, the closing line
// and the fist bump to em6.
const std::map<int32_t, Texts> ambushRoad = {
    {1, Joined({entryCamera, warpPlayerTwo, {"FadeScreenLayer(10, 0, 15)", "RegisterPickup(5)"}})},
    {16, Joined({neighboursHidden, Removals(leftovers), {"RegisterPickup(5)"}})},
    {106, {"StartWave(51)"}},
    {120, firstPair},
    {130, secondPair},
    {141, {closingLine, "PlayVoiceLine(1)"}},
    {142, {"SetUnitHidden(unit(9), 0)", "BeginScriptedScene()", "BeginUnitTransition(0)"}},
    {157, {"GoToUnit(\"Em6\")"}},
};

TEST_F(Em5, PlayerOneWalksInAndTheAmbushEndsWithTheFistBumpToEm6) {
  EXPECT_EQ(RoadTo(400), ambushRoad);
  EXPECT_EQ(Var(enemy_ambush), 1);
  EXPECT_EQ(Var(fired), 2);
  EXPECT_EQ(world().Player(1).record.unitNumber, em6);
  EXPECT_TRUE(world().Unit(em4)->hidden);
  EXPECT_FALSE(world().Unit(em6)->hidden) << "em6 is shown again before the hand-over";
  for (int32_t n : leftovers) EXPECT_TRUE(world().Object(n)->gone) << n;
}

class Em5Bodies : public Em5, public ::testing::WithParamInterface<bool> {};

TEST_P(Em5Bodies, FourDeadEnemiesEndTheFightWhetherTheirBodiesStayOrGo) {
  bodiesStay_ = GetParam();
  PlayTheAmbush(200);
  EXPECT_EQ(FirstTickOf(closingLine), killAt_ + 1);
  EXPECT_EQ(FirstTickOf("GoToUnit(\"Em6\")"), killAt_ + 2 + 15);
}

INSTANTIATE_TEST_SUITE_P(Dead, Em5Bodies, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BodiesStay" : "Gone"; });

TEST_F(Em5, TheSecondPairIsCountedOnceWhilePlayerOneIsInTheStreet) {
  PlayTheAmbush(130);
  EXPECT_EQ(Var(fired), 0);
  PlayTheAmbush(131);
  EXPECT_EQ(Var(fired), 1);
  PlayTheAmbush(142);
  EXPECT_EQ(Var(fired), 2);
}

TEST_F(Em5, PlayerTwoFirstGetsTheArrivalButThePickupWaitsForPlayerOne) {
  Place(em4, em5);
  Tick();
  EXPECT_EQ(Did(), Joined({entryCamera, warpPlayerTwo, {"FadeScreenLayer(10, 0, 15)"}}));
  Ticks(60);
  EXPECT_EQ(Count("RemoveObject(object(221), 1)"), 1);
  EXPECT_EQ(Count("RegisterPickup(5)"), 0);
  Place(em5, em5);
  Tick();
  EXPECT_EQ(Did(), Texts{"RegisterPickup(5)"});
  Ticks(10);
  EXPECT_EQ(Count("RegisterPickup(5)"), 1);
}

// The money: registered on player one's first tick and again when the arrival clears its flags
// on tick 16, which also lets a pickup collected before then be reported twice.
struct Money {
  const char* name;
  int32_t collectedAt;  // the tick object 265 is gone by
  int32_t reports;
};
void PrintTo(const Money& c, std::ostream* out) { *out << c.name; }

class Em5Money : public Em5, public ::testing::WithParamInterface<Money> {};

TEST_P(Em5Money, ThePickupIsReportedAsTheArrivalsResetLetsIt) {
  const Money& m = GetParam();
  while (engine_.tick() < 100) {
    if (engine_.tick() + 1 == m.collectedAt) world().KillObject(265);
    Tick();
  }
  EXPECT_EQ(FirstTickOf("CollectPickup(5)"), m.collectedAt);
  EXPECT_EQ(Count("CollectPickup(5)"), m.reports);
  EXPECT_EQ(Count("RegisterPickup(5)"), 2);
}

INSTANTIATE_TEST_SUITE_P(WhenCollected, Em5Money,
                         ::testing::Values(Money{"BeforeTheFadeEnds", 1, 2},
                                           Money{"AfterTheArrival", 50, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A leftover of em4 that is not there as the others are: the removals it lets through on
// tick 16, and the line the arrival waits at (0: none).
struct Leftover {
  const char* name;
  bool placed;
  int32_t waitLine;
  std::vector<int32_t> removedAt16;
};
void PrintTo(const Leftover& c, std::ostream* out) { *out << c.name; }

class Em5Leftover : public Em5, public ::testing::WithParamInterface<Leftover> {
 protected:
  void SetUp() override {
    (GetParam().placed ? unspawnedLeftover_ : unplacedLeftover_) = 163;
    Em5::SetUp();
  }
};

TEST_P(Em5Leftover, TheRemovalsWaitOnlyForALeftoverThatIsPlacedButNotSpawned) {
  const Leftover& c = GetParam();
  TraceOn();
  TicksUntil(16);
  EXPECT_EQ(Did(), Joined({neighboursHidden, Removals(c.removedAt16), {"RegisterPickup(5)"}}));
  Ticks(20);
  EXPECT_EQ(Contains(TraceNow(), "em5_event00_block0_line 59"), c.waitLine == 59);
  if (c.waitLine != 0) {
    world().Object(163)->live = true;
    Tick();
    EXPECT_EQ(Did(), Removals({163, 281, 282, 283, 284, 217, 218, 227, 219, 224, 220, 222, 225, 226,
                               221}));
  }
  EXPECT_EQ(Count("RemoveObject(object(221), 1)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Object163, Em5Leftover,
                         ::testing::Values(Leftover{"PlacedNotSpawned", true, 59, {278, 279, 280}},
                                           Leftover{"NeverPlaced", false, 0,
                                                    LeftoversWithout(163)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order the pairs come in: each follows its own cause.
struct PairOrder {
  const char* name;
  int32_t clearAt, crossAt;
};
void PrintTo(const PairOrder& c, std::ostream* out) { *out << c.name; }

class Em5Pairs : public Em5, public ::testing::WithParamInterface<PairOrder> {};

TEST_P(Em5Pairs, TheFirstPairFollowsTheWaveAndTheSecondTheVolume) {
  clearAt_ = GetParam().clearAt;
  crossAt_ = GetParam().crossAt;
  killAt_ = 0;
  PlayTheAmbush(200);
  EXPECT_EQ(FirstTickOf("SpawnPlacement(placement(8,249))"), clearAt_);
  EXPECT_EQ(DidOn(clearAt_), firstPair);
  EXPECT_EQ(FirstTickOf("SpawnPlacement(placement(8,250))"), crossAt_);
  EXPECT_EQ(DidOn(crossAt_), secondPair);
  EXPECT_EQ(Count("SpawnPlacement(placement(8,251))"), 1);
  EXPECT_EQ(Count("SpawnPlacement(placement(8,248))"), 1);
}

INSTANTIATE_TEST_SUITE_P(Order, Em5Pairs,
                         ::testing::Values(PairOrder{"WaveFirst", 120, 130},
                                           PairOrder{"VolumeBeforeTheWaveIsCleared", 120, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em5, TheFirstPairWaitsForTheAmbushToHaveStarted) {
  clearAt_ = 50;  // the engine reports it cleared, but the ambush has not started it yet
  crossAt_ = 0;
  killAt_ = 0;
  PlayTheAmbush(105);
  EXPECT_EQ(Count("SpawnPlacement(placement(8,249))"), 0);
}

TEST_F(Em5, AnEnemyNeverSpawnedIsNotDeadSoTheFightWaitsForBothPairs) {
  crossAt_ = 0;
  killAt_ = 0;
  PlayTheAmbush(125);
  world().KillObject(249);
  world().KillObject(248);
  PlayTheAmbush(300);
  EXPECT_EQ(Var(combatfinished), 0);
  EXPECT_EQ(Count(closingLine), 0);
  world().FireVolume(em5, 47);
  PlayTheAmbush(301);
  world().KillObject(250);
  world().KillObject(251);
  EXPECT_EQ(PlayUntil(closingLine), 303);
  EXPECT_EQ(PlayUntil("GoToUnit(\"Em6\")"), 304 + 15);
}

// The players standing in volume 47 get the street camera on every tick.
struct Street {
  const char* name;
  int32_t occupants;
  std::vector<int> views;
};
void PrintTo(const Street& c, std::ostream* out) { *out << c.name; }

class Em5Street : public Em5, public ::testing::WithParamInterface<Street> {};

TEST_P(Em5Street, EachPlayerInVolume47GetsTheStreetCameraOnEveryTick) {
  Ticks(20);
  world().SetOccupants(em5, 47, GetParam().occupants);
  Texts expected;
  for (int view : GetParam().views) {
    expected = Joined({expected, CameraCalls(em5, view, 276, 277, 277, 25, 200, 0, 60)});
  }
  for (int tick = 0; tick < 3; ++tick) {
    Tick();
    EXPECT_EQ(Did(), expected) << "tick " << engine_.tick();
  }
}

INSTANTIATE_TEST_SUITE_P(Occupants, Em5Street,
                         ::testing::Values(Street{"Nobody", 0, {}}, Street{"PlayerOne", 1, {1}},
                                           Street{"PlayerTwo", 4, {2}}, Street{"Both", 5, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The music flag on the first tick, or only after the fight is over.
class Em5Music : public Em5, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Em5Music, Em6sTrackFollowsTheFightOnceTheFirstTrackHasQueued) {
  const int32_t flagAt = GetParam();
  PlayTheAmbush(400, flagAt);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"MX_EM12_01\", 0, 5)"), flagAt);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"\", 15, 0)"), flagAt);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1281, \"BG_EM1_01\", 0)"), flagAt + 60);
  const int32_t fightOver = 141;  // the closing line starts
  const int32_t second = std::max(fightOver, flagAt + 60);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"BG_EM1_01\", 0, 5)"), second);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(0, \"\", 45, 0)"), second);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1280, \"BG_EM6_01\", 0)"), second + 45);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"BG_EM6_01\", 0)"), 1);
}

INSTANTIATE_TEST_SUITE_P(FlagEarlyOrLate, Em5Music, ::testing::Values(1, 200));

TEST(Em5Module, HandsOutItsVariableTableInOrder) {
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em5", 287,
                                        {"unit_camera",
                                         "ani_money_med01_register",
                                         "ani_money_med01_pickup",
                                         "attack2end",
                                         "testvariable",
                                         "fired",
                                         "combatfinished",
                                         "testvariable2",
                                         "triggermusicend",
                                         "vohandle",
                                         "finaldialogfinished",
                                         "enemy_ambush",
                                         "new_enemy_wave",
                                         "warp_to_em6",
                                         "mxguard1",
                                         "mxpass1",
                                         "mxguard2",
                                         "g_camerastate1",
                                         "g_camerastate2",
                                         "shield_attach",
                                         "breachkaput",
                                         "rnd_vo",
                                         "voketh",
                                         "vodorva",
                                         "vo_guard",
                                         "sfxalarm",
                                         "runonce",
                                         "waitingonload",
                                         "health_checked",
                                         "play",
                                         "killwatcher"});
}

// em5's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::UnitWaits em5Waits = {
    {// the arrival and em4's leftovers cleared away
     {0, 0, 36, 0, "setcamera ends in its tick, its markers placed"},
     {0, 0, 41, 0},
     {0, 0, 43, 15},
     {0, 0, 54, 0},
     {0, 0, 55, 0},
     {0, 0, 56, 0},
     {0, 0, 57, 0},
     {0, 0, 58, 0},
     {0, 0, 59, 0},
     {0, 0, 60, 0},
     {0, 0, 61, 0},
     {0, 0, 62, 0},
     {0, 0, 63, 0},
     {0, 0, 64, 0},
     {0, 0, 65, 0},
     {0, 0, 66, 0},
     {0, 0, 67, 0},
     {0, 0, 68, 0},
     {0, 0, 69, 0},
     {0, 0, 70, 0},
     {0, 0, 71, 0},
     {0, 0, 72, 0},
     {0, 0, 73, 0},
     // KETH's closing line; the cameras of volume 47; the ambush and the first pair; em6 shown
     {1, 1, 107, 0},
     {1, 4, 148, 0, "setcamera ends in its tick, its markers placed"},
     {1, 5, 153, 0, "setcamera ends in its tick, its markers placed"},
     {1, 6, 165, 90},
     {1, 6, 167, 10},
     {1, 7, 180, 0},
     {1, 10, 218, 0},
     // the music
     {2, 0, 238, 60},
     {2, 1, 252, 45}},
    {},
    // the entry, the closing line, the ambush, the first pair, the hand-over
    {{0, 0}, {1, 1}, {1, 6}, {1, 7}, {1, 10}},
};

// The ambush street with the music flag up throughout and the level's objects, terrain and units
// turning up late: the arrival, wave 51 cleared, both players through volume 47, the four
// enemies dead, KETH's line and the fist bump into em6.
TEST_F(Em5, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em5).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_);
  ExpectRoad("em5", em5Waits, [&] {
    Place(em5, em5);
    ASSERT_GT(PlayUntil("StartWave(51)", 300), 0);
    Ticks(20);
    world().ClearWave(51);
    ASSERT_GT(PlayUntil(firstPair.back(), 20), 0);
    world().SetOccupants(em5, 47, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em5, 47);
    ASSERT_GT(PlayUntil(secondPair.back(), 20), 0);
    Ticks(5);
    world().SetOccupants(em5, 47, 0);
    for (int32_t enemy : enemies) Kill(enemy);
    ASSERT_GT(PlayUntil("GoToUnit(\"Em6\")", 100), 0);
    Ticks(60);
  });
}

TEST_F(Em5, AnotherEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("em5"); }

}  // namespace
