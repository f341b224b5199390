// su5, truck fights and the hostage rescue, loaded from su_scripts.so and played in the
// stand-in engine: the entry set-up and the friendly characters, the truck, the three fights
// and what their ends open, the rescue with its reveals and hints, the fist bump to su6 and the
// music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t su5 = engine::unit::su5;
constexpr int32_t su6 = engine::unit::su6;

// Variables the tests read.
constexpr int32_t friendly0register = 3841;
// The variable numbers are positions in the table checked at the end of the file, which starts at
// 3839 with su5loaded: fight1wave1 is the eighth name, so it is 3839 + 7 = 3846, and the other
// constants are found the same way.
constexpr int32_t fight1wave1 = 3846;
constexpr int32_t singleplayerpassivetut = 3853;
constexpr int32_t g_camerastate1 = 3865;
constexpr int32_t g_camerastate2 = 3866;

// Player one's warp at the start of the first fight reads these coordinates, printed as
// "position(10, 20, 30)", so changing them means changing that expected text too.
constexpr engine::Vec4 startOne = {10.0f, 20.0f, 30.0f, 0.0f};    // marker 3963
// Player two's first-fight warp target; the test also checks that player two's record x ends up
// equal to this x.
constexpr engine::Vec4 startTwo = {40.0f, 50.0f, 60.0f, 0.0f};    // marker 3964
// Player one's warp target in the rescue, expected as "position(70, 80, 90)".
constexpr engine::Vec4 rescueOne = {70.0f, 80.0f, 90.0f, 0.0f};   // marker 3965
// The negative parts print without decimals as "position(-10, -20, 5)", which is the form the
// rescue's expected warp text uses.
constexpr engine::Vec4 rescueTwo = {-10.0f, -20.0f, 5.0f, 0.0f};  // marker 3966

// Expected texts are compared as exact strings, so each helper must build the call character for
// character as the engine records it.
std::string Spawn(int32_t object) {
  return "SpawnPlacement(placement(95," + std::to_string(object) + "))";
}
// The trailing "0, 2, 5" is the same in every move order this unit's script issues, so only the
// object and the marker vary.
std::string MoveOrder(int32_t object, int32_t marker) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgMoveOrder, {placement(95," +
         std::to_string(marker) + "), 0, 2, 5})";
}
// Used for the truck object and for the objects each fight's end sets to 0 and then back to 1.
std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
// These are the four calls one hint produces, in this order; tests compare them whole with
// EXPECT_EQ or as a run with ContainsRun.
Texts Hint(int32_t hint) {
  return {"OpenScreen(\"Rt\")", "BeginScriptedScene()", "ShowHint(" + std::to_string(hint) + ", 1)",
          "ShowText(9005)"};
}
// Combines the unit-playing helpers with a gtest fixture; the parameterised suites below derive
// from it, so every case gets the same world.
class Su5 : public UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    // If opening the unit fails, ASSERT_NO_FATAL_FAILURE ends SetUp before the world is filled in
    // for a unit that never opened.
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su5", su5));
    SetListening(false);  // lines play on unless a test hears them out
    sim::World& w = world();
    // Adds every placement from 3935 to 3990 inclusive (56 of them), covering the spawn, move,
    // camera and reveal markers the expected texts name.
    for (int32_t object = 3935; object <= 3990; ++object) w.AddPlacement(su5, object);
    // The four start and rescue markers are added again with the coordinates that the warp
    // expectations read.
    w.AddPlacement(su5, 3963, startOne);
    w.AddPlacement(su5, 3964, startTwo);
    w.AddPlacement(su5, 3965, rescueOne);
    w.AddPlacement(su5, 3966, rescueTwo);
    // These are the objects that get state messages: 3944 when the truck arrives, and 3945, 3946,
    // 3947 and 3951 when a fight ends.
    for (int32_t object : {3944, 3945, 3946, 3947, 3951}) w.AddObject(object);
    // Groups 21 to 23 are hidden when each fight ends; 77 and 78 are hidden by the set-up and the
    // co-op gate.
    for (int32_t group : {21, 22, 23, 77, 78}) w.AddTerrainGroup(su5, group);
    // By default player one is already in su5 and player two is still in su4. The truck's camera
    // copy and the first fight's warp depend on that lagging partner, and some tests swap these
    // two records.
    w.Player(1).record.unitNumber = su5;
    w.Player(2).record.unitNumber = engine::unit::su4;
  }

  // Enemies die where they stand, their bodies left lying.
  void Die(std::initializer_list<int32_t> enemies) {
    for (int32_t enemy : enemies) {
      // Die can be given enemies the script never spawned, so the object is created first.
      if (world().Object(enemy) == nullptr) world().AddObject(enemy);
      // Setting the bit with OR keeps the other flags and leaves the body in the world; KillObject
      // instead removes it, and the truck-pair cases check both outcomes.
      world().Object(enemy)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
    }
  }
  // A hint stays 15.0, then player one presses advance.
  void ReadTheHint() {
    Ticks(15);
    // The press comes only after the 15 ticks, so the hint is never closed early.
    PressAdvance();
  }
  bool ModeScriptedSequence() {
    // Tests only the scripted-sequence bit of the mode word.
    return (Mode() & engine::ModeScriptedSequence) != 0;
  }
};

TEST_F(Su5, PlayerOneWalksInTheUnitIsSetUpAndBothHostagesAreMadeFriends) {
  // A single tick is enough for the entry camera, the set-up and the co-op gate.
  Tick();
  // Group 77 is hidden twice on purpose: once by the set-up and once by the single-play gate.
  const Texts expected = {
      // player one's entry camera
      "SelectPlayerView(1)",
      "SetCameraPosition(placement(95,3975), 95, 0)",
      "SetCameraTarget(placement(95,3976), 95, 0)",
      "SetCameraThirdMarker(placement(95,3976), 95, 0)",
      "SelectCamera(25, 0)",
      "SetCameraParam(269, 200)",
      "SetCameraParam(226, 1)",
      "ApplyCamera(9)",
      "SetCameraBlend(60)",
      "SelectPlayerView(0)",
      "SetTerrainGroupHidden(group(95,77), 1)",
      "RegisterFriendly(0)",
      "RegisterFriendly(1)",
      // single play: the co-op gate opens at once
      "SetTerrainGroupHidden(group(95,77), 1)",
      "SetTerrainGroupHidden(group(95,78), 1)",
  };
  EXPECT_EQ(Did(), expected);
  // Counts are totals over the whole run, so three more ticks with a count of 1 show that the
  // registration does not repeat.
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(0)"), 1);
}

// Group 77 turning up a tick late holds the set-up at its line while player one is already in:
// the friends are registered on that tick all the same, and the set-up's clearing of their
// flags, on its first tick, cannot make them registered a second time.
TEST_F(Su5, ALateGroupSeventySevenStillRegistersEachFriendOnce) {
  LateLevelData::Install(engine_);
  TraceOn();
  Ticks(6);
  EXPECT_GT(Count("su5_event00_block1_line 44"), 0) << "the set-up waited for the group";
  EXPECT_EQ(Count("RegisterFriendly(0)"), 1);
  EXPECT_EQ(Count("RegisterFriendly(1)"), 1);
  // The register flag settles at 1 even though the set-up clears it on its first tick.
  EXPECT_EQ(Var(friendly0register), 1);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(95,77), 1)"), 2) << "set-up and gate";
}

TEST_F(Su5, PlayerTwoFirstSetsTheUnitUpButTheFriendsWaitForPlayerOne) {
  // Swapping the two records makes player two the one who arrives in su5 first.
  world().Player(1).record.unitNumber = engine::unit::su4;
  world().Player(2).record.unitNumber = su5;
  Ticks(2);
  // With only player two in, the set-up and the gate still both run.
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(95,77), 1)"), 2) << "set-up and gate";
  EXPECT_EQ(Count("RegisterFriendly(0)"), 0);
  EXPECT_EQ(Var(friendly0register), 0);

  // Player one now arrives; the friends should be registered within the next three ticks.
  world().Player(1).record.unitNumber = su5;
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(0)"), 1);
  EXPECT_EQ(Count("RegisterFriendly(1)"), 1);
  // This total covers both phases, so the set-up did not run again when player one came in.
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(95,77), 1)"), 2) << "the set-up ran once";
}

TEST_F(Su5, TheTruckPullsUpUnderARevealAndItsTwoEnemiesComeInOneAfterTheOther) {
  Tick();
  // Volume 730 is what starts the truck block, event 1, block 5.
  world().FireVolume(su5, 730);
  Tick();
  EXPECT_EQ(Did(), Joined({{"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)", "SetRevealMode(1)"},
                           RevealCalls(su5, 3983, 3984),
                           {State(3944, 1)}}))
      << "the lagging partner takes player one's camera first";
  // After player two has copied player one's camera, the two camera state variables match.
  EXPECT_EQ(Var(g_camerastate2), Var(g_camerastate1));
  EXPECT_NE(Mode() & engine::ModeLetterboxReveal, 0u);

  // The 160-tick wait starts on the volume's tick. Its earlier steps all end within that tick, so
  // 159 further ticks pass without the spawn and the 160th brings it.
  Ticks(159);
  EXPECT_EQ(Count(Spawn(3935)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(3935), MoveOrder(3935, 3952), "OpenScreen(\"Rt\")", "ShowText(0)"}))
      << "160.0 after the truck";
  // The 20-tick wait after the first enemy, then the reveal ends.
  Ticks(20);
  EXPECT_EQ(Did(), Joined({RevealEndCalls, {"SetRevealMode(0)"}}));
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);
  // The 60-tick wait before the second enemy comes in.
  Ticks(60);
  EXPECT_EQ(Did(), (Texts{Spawn(3936), MoveOrder(3936, 3953)}));
}

// What has become of the truck's two enemies when the first fight could start.
struct TruckPair {
  const char* name;
  // Dead leaves a body with the dead bit set, Gone removes the object, Fighting leaves it alive,
  // and NeverSpawned means it was never added.
  enum Fate { Dead, Gone, Fighting, NeverSpawned } first, second;
  bool fightStarts;
};
// gtest uses this overload to print the case name in failure messages instead of the struct's
// bytes.
void PrintTo(const TruckPair& c, std::ostream* out) { *out << c.name; }

class Su5TruckPair : public Su5, public ::testing::WithParamInterface<TruckPair> {
 protected:
  void Meet(int32_t enemy, TruckPair::Fate fate) {
    // A never-spawned enemy is simply absent from the world, not removed.
    if (fate == TruckPair::NeverSpawned) return;
    world().AddObject(enemy);
    if (fate == TruckPair::Dead) Die({enemy});
    if (fate == TruckPair::Gone) world().KillObject(enemy);
  }
};

TEST_P(Su5TruckPair, TheFirstFightStartsOnlyWithBothTruckEnemiesDeadOrGone) {
  Meet(3935, GetParam().first);
  Meet(3936, GetParam().second);
  // The first fight waits 10 ticks after its check, so 11 ticks are enough to see it start.
  Ticks(11);
  EXPECT_EQ(Var(fight1wave1), GetParam().fightStarts ? 1 : 0);
  EXPECT_EQ(Count("SetRevealMode(1)"), GetParam().fightStarts ? 1 : 0);
}

// The fight starts only when each enemy is either dead or gone: one still fighting blocks it, and
// so does one that never spawned.
INSTANTIATE_TEST_SUITE_P(
    Su5, Su5TruckPair,
    testing::Values(TruckPair{"BothDead", TruckPair::Dead, TruckPair::Dead, true},
                    TruckPair{"DeadAndGone", TruckPair::Dead, TruckPair::Gone, true},
                    TruckPair{"BothGone", TruckPair::Gone, TruckPair::Gone, true},
                    TruckPair{"SecondStillFighting", TruckPair::Dead, TruckPair::Fighting, false},
                    TruckPair{"FirstStillFighting", TruckPair::Fighting, TruckPair::Gone, false},
                    TruckPair{"SecondNeverSpawned", TruckPair::Dead, TruckPair::NeverSpawned,
                              false}),
    [](const testing::TestParamInfo<TruckPair>& info) { return std::string(info.param.name); });

TEST_F(Su5, TheFirstFightWarpsBothPlayersToTheStartAndTurnsTheEnemiesOnPlayerOne) {
  // Killing the truck's pair is enough to start the first fight; volume 730 is not needed for
  // that.
  Die({3935, 3936});
  Ticks(11);  // 10.0 after the truck's pair
  EXPECT_EQ(Did(), Joined({{"SetRevealMode(1)"},
                           RevealCalls(su5, 3987, 3988),
                           {"MakePositionParam(scratchPosition)",
                            "SendMessage(player1, MsgWarpToPosition, position(10, 20, 30))",
                            "SetObjectUnit(player1, 95)", "MakePositionParam(scratchPosition)",
                            "SendMessage(player2, MsgWarpToPosition, position(40, 50, 60))",
                            "SetObjectUnit(player2, 95)"}}));
  // The warp also moves player two out of su4 into su5.
  EXPECT_EQ(world().Player(2).record.unitNumber, su5);
  EXPECT_EQ(world().Player(2).record.position.x, startTwo.x);

  // The 10-tick wait, then the first fight's first enemy.
  Ticks(10);
  EXPECT_EQ(Did(), (Texts{Spawn(3948), MoveOrder(3948, 3952)}));
  // After the 100-tick wait the enemies target player one (target 0, where the rescue uses 1 for
  // player two) and are locked onto them.
  Ticks(100);
  EXPECT_EQ(Did(), (Texts{"SetAggroTarget(0)", "SetAggroLock(1)"}));
  // The 10-tick wait before the fight's hint.
  Ticks(10);
  EXPECT_EQ(Did(), Hint(10510));
  ReadTheHint();
  EXPECT_EQ(Did(), Joined({{"ShowText(0)", "EndScriptedScene()", "ShowText(0)"},
                           RevealEndCalls,
                           {"SetRevealMode(0)"}}));
  // The 70-tick wait after the hint closes; the 70th tick brings the second enemy.
  Ticks(69);
  EXPECT_EQ(Count(Spawn(3949)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(3949), MoveOrder(3949, 3953)})) << "70.0 after the hint";
}

TEST_F(Su5, Volume731BringsTheSecondFightsPairIn) {
  world().FireVolume(su5, 731);
  Tick();
  // The result is taken once so that the run check and any failure message look at the same list.
  const Texts did = Did();
  // ContainsRun needs these four calls in order, with anything allowed around them.
  EXPECT_TRUE(
      ContainsRun(did, {Spawn(3937), MoveOrder(3937, 3954), Spawn(3938), MoveOrder(3938, 3955)}));
  Ticks(5);
  // The pair is spawned only once, however long the volume's effect lasts.
  EXPECT_EQ(Count(Spawn(3937)), 1);
}

// A fight's end: its enemies dead, the way it opens at once and 600.0 later.
struct FightEnd {
  const char* name;
  // The fight's enemies, removed with KillObject, which shows that a fight also ends on enemies
  // that are gone rather than dead.
  std::vector<int32_t> enemies;
  Texts atOnce;
  Texts later;
};
void PrintTo(const FightEnd& c, std::ostream* out) { *out << c.name; }

class Su5FightEnd : public Su5, public ::testing::WithParamInterface<FightEnd> {};

TEST_P(Su5FightEnd, TheFightsEndOpensTheWayAndCyclesItsObjects) {
  // The first tick runs the entry set-up, so the fight-end calls are seen on their own.
  Tick();
  for (int32_t enemy : GetParam().enemies) {
    world().AddObject(enemy);
    world().KillObject(enemy);
  }
  Tick();
  EXPECT_EQ(Did(), GetParam().atOnce);
  // A 600-tick wait: 599 quiet ticks, then the 600th cycles the objects back to state 1.
  Ticks(599);
  EXPECT_EQ(Did(), Texts{});
  Tick();
  EXPECT_EQ(Did(), GetParam().later);
  Ticks(3);
  // The first call happens once, so the end block does not rerun on later ticks.
  EXPECT_EQ(Count(GetParam().atOnce.front()), 1);
}

// The second and last fights also release the aggro lock. The last fight cycles two objects, in
// the order 3947 then 3946 both times.
INSTANTIATE_TEST_SUITE_P(
    Su5, Su5FightEnd,
    testing::Values(FightEnd{"FirstFight",
                             {3948, 3949},
                             {"SetTerrainGroupHidden(group(95,21), 1)", State(3951, 0)},
                             {State(3951, 1)}},
                    FightEnd{"SecondFight",
                             {3937, 3938},
                             {"SetTerrainGroupHidden(group(95,22), 1)", "SetAggroLock(0)",
                              State(3945, 0)},
                             {State(3945, 1)}},
                    FightEnd{"LastFight",
                             {3939, 3950},
                             {"SetTerrainGroupHidden(group(95,23), 1)", "SetAggroLock(0)",
                              State(3947, 0), State(3946, 0)},
                             {State(3947, 1), State(3946, 1)}}),
    [](const testing::TestParamInfo<FightEnd>& info) { return std::string(info.param.name); });

TEST_F(Su5, Volume732StartsTheRescueWithTwoRevealsAndTheirHints) {
  Tick();
  world().FireVolume(su5, 732);
  Tick();
  // 3940 and 3942 are the two hostages; their deaths are reported as friends 0 and 1.
  EXPECT_EQ(Did(), (Texts{Spawn(3940), Spawn(3942)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(3939), Spawn(3941), Spawn(3943)}))
      << "the last pair's first enemy, then each hostage's save prompt";
  EXPECT_TRUE(ModeScriptedSequence());

  Tick();
  const Texts warps = {"MakePositionParam(scratchPosition)",
                       "SendMessage(player1, MsgWarpToPosition, position(70, 80, 90))",
                       "SetObjectUnit(player1, 95)",
                       "MakePositionParam(scratchPosition)",
                       "SendMessage(player2, MsgWarpToPosition, position(-10, -20, 5))",
                       "SetObjectUnit(player2, 95)"};
  // The last fight's pair spawns, the first reveal starts, and both players are warped to the
  // rescue markers, in that order.
  EXPECT_TRUE(ContainsRun(Did(), Joined({{Spawn(3939), Spawn(3950)},
                                         RevealCalls(su5, 3985, 3986),
                                         warps,
                                         {"SelectPlayerView(1)"}})));
  EXPECT_TRUE(
      ContainsRun(Did(), {"SelectPlayerView(2)", "SetCameraPosition(placement(95,3975), 95, 0)",
                          "SetCameraTarget(placement(95,3976), 95, 0)",
                          "SetCameraThirdMarker(placement(95,3976), 95, 0)", "SelectCamera(25, 0)",
                          "SetCameraParam(269, 200)", "SetCameraParam(226, 1)", "ApplyCamera(9)",
                          "SetCameraBlend(60)", "SelectPlayerView(0)", "SetRevealMode(1)"}))
      << "both players get the entry camera back, then the reveal mode";
  // The camera restore leaves both camera state variables at 1.
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 1);
  EXPECT_TRUE(ModeScriptedSequence()) << "until the first hint takes the sequence over";

  // The 30-tick wait before the first hint.
  Ticks(30);
  EXPECT_TRUE(ContainsRun(Did(), Hint(10540)));
  ReadTheHint();
  // Closing the hint ends the first reveal and starts the second one, on markers 3989 and 3990.
  EXPECT_TRUE(
      ContainsRun(Did(), Joined({{"ShowText(0)"}, RevealEndCalls, RevealCalls(su5, 3989, 3990)})));
  // The 10-tick wait, after which the enemies target player two.
  Ticks(10);
  EXPECT_TRUE(ContainsRun(Did(), {"SetAggroTarget(1)", "SetAggroLock(1)"}))
      << "the enemies turn on player two";
  // A further 10 ticks, then the second hint.
  Ticks(10);
  EXPECT_TRUE(ContainsRun(Did(), Hint(10520)));
  ReadTheHint();
  EXPECT_TRUE(ContainsRun(Did(), Joined({{"ShowText(0)"}, RevealEndCalls, {"SetRevealMode(0)"}})));
  // The 15-tick wait: the tutorial variable is still 0 after 14 ticks and becomes 2 on the 15th.
  Ticks(14);
  EXPECT_EQ(Var(singleplayerpassivetut), 0);
  Tick();
  EXPECT_EQ(Var(singleplayerpassivetut), 2) << "single play: the passive hint follows at once";
  EXPECT_TRUE(ContainsRun(Did(), Hint(10530)));
  // The 2-tick wait, then the last fight's enemy gets its move order.
  Ticks(2);
  EXPECT_TRUE(Contains(Did(), MoveOrder(3939, 3956)));
}

// The passive hint after the rescue, in single play and in co-op.
struct PassiveHint {
  const char* name;
  bool coop;
  // The value the tutorial variable should end with.
  int32_t tutorialState;
  // How many times the passive hint should appear.
  int hints;
};
void PrintTo(const PassiveHint& c, std::ostream* out) { *out << c.name; }

class Su5PassiveHint : public Su5, public ::testing::WithParamInterface<PassiveHint> {};

TEST_P(Su5PassiveHint, OnlySinglePlayGetsThePassiveHint) {
  world().coop = GetParam().coop;
  // Both players are in su5, so player two's arrival does not hold up the rescue.
  world().Player(2).record.unitNumber = su5;
  // The volume fires before the first tick, so the set-up and the rescue begin on the same tick.
  world().FireVolume(su5, 732);
  // A result of -1 fails the test because the hint never appeared within PlayUntil's limit.
  ASSERT_NE(PlayUntil("ShowHint(10540, 1)", 40), -1);
  ReadTheHint();
  ASSERT_NE(PlayUntil("ShowHint(10520, 1)", 30), -1);
  ReadTheHint();
  // 40 ticks cover the 15-tick wait before the passive hint, with room to spare.
  Ticks(40);
  EXPECT_EQ(Var(singleplayerpassivetut), GetParam().tutorialState);
  EXPECT_EQ(Count("ShowHint(10530, 1)"), GetParam().hints);
}

// Single play sets the variable to 2 and shows the hint once; co-op sets it to 1 and shows no
// hint.
INSTANTIATE_TEST_SUITE_P(Su5, Su5PassiveHint,
                         testing::Values(PassiveHint{"SinglePlay", false, 2, 1},
                                         PassiveHint{"Coop", true, 1, 0}),
                         [](const testing::TestParamInfo<PassiveHint>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Su5, EachHostagesDeathIsReportedOnce) {
  Tick();
  world().FireVolume(su5, 732);
  // Three ticks let the rescue spawn both hostages before either one dies.
  Ticks(3);
  // Hostage 3942 is friend 1, so only its death is reported here.
  Die({3942});
  Ticks(3);
  EXPECT_EQ(Count("ReportFriendlyDeath(1)"), 1);
  EXPECT_EQ(Count("ReportFriendlyDeath(0)"), 0);
  // Hostage 3940 is friend 0; the earlier report still stands at 1, so neither death is reported
  // twice.
  Die({3940});
  Ticks(3);
  EXPECT_EQ(Count("ReportFriendlyDeath(0)"), 1);
  EXPECT_EQ(Count("ReportFriendlyDeath(1)"), 1);
}

TEST_F(Su5, Volume733BeforeTheFightsStillHandsOverToSu6WithAFistBump) {
  // su6 exists but is not loaded, so the final GoToUnit has to wait for it.
  world().AddUnit(su6).loaded = false;
  world().FireVolume(su5, 733);
  // The 15-tick wait after volume 733, even though none of the fights have happened.
  Ticks(15);
  EXPECT_EQ(Count("BeginUnitTransition(0)"), 0);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", "BeginUnitTransition(0)"}))
      << "15.0 after the volume";
  Ticks(20);
  EXPECT_EQ(Count("GoToUnit(\"su6\")"), 0) << "su6 is still loading";
  world().LoadUnit(su6);
  // The move to su6 comes on the 16th tick after it loads, not while it is loading.
  Ticks(15);
  EXPECT_EQ(Count("GoToUnit(\"su6\")"), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{"GoToUnit(\"su6\")"});
  // The move takes both players to su6.
  EXPECT_EQ(world().Player(1).record.unitNumber, su6);
  EXPECT_EQ(world().Player(2).record.unitNumber, su6);
}

TEST_F(Su5, TheMusicChainFollowsTheFightsAndTheRescue) {
  // The music flag lets the unit's music chain start.
  engine_.Unit(su5).stateFlags = engine::UnitFlagMusic;
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"MX_SU6_01\", 0, 45)", "SetMusicChannel(0, \"\", 30, 0)"}));
  // The chain's first 30-tick wait, then the background track is queued.
  Ticks(30);
  EXPECT_EQ(Count("QueueMusicTrack(7680, \"BG_SU4_01\", 0)"), 1);

  Die({3937, 3938});  // the second fight is won
  Tick();
  // Winning the second fight crossfades to the background track on channel 0.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"BG_SU4_01\", 0, 30)", "SetMusicChannel(1, \"\", 60, 0)"}));
  // The 60-tick wait after the second fight's music step.
  Ticks(60);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(7681, \"MX_SU1_01\", 0)"));

  world().FireVolume(su5, 732);  // the rescue
  Tick();
  // The rescue moves channel 1 to the track queued before it.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"MX_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)"}));
  Ticks(10);
  Die({3939, 3950});  // the last fight is won while the rescue's music still waits
  Tick();
  // The last fight's music step runs while the rescue's 30-tick wait is still counting; its
  // 90-tick fade is on channel 1.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"BG_SU4_01\", 0, 30)", "SetMusicChannel(1, \"\", 90, 0)"}));
  // The rescue's music tick is followed by 10 + 1 + 19 = 30 ticks, so its wait still ends on time
  // and queues the background track a second time.
  Ticks(19);
  EXPECT_EQ(Count("QueueMusicTrack(7680, \"BG_SU4_01\", 0)"), 2) << "30.0 after the rescue";
  // The last fight's tick is followed by 19 + 70 + 1 = 90 ticks, the length of its wait.
  Ticks(70);
  EXPECT_EQ(Count("QueueMusicTrack(7681, \"MX_Elevator_02\", 0)"), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(7681, \"MX_Elevator_02\", 0)"))
      << "90.0 after the last fight";
  // The queue call is also seen in the world's state for channel 1.
  EXPECT_EQ(world().Music(engine::Channel1).queued, "MX_Elevator_02");
}

// su5's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su5Waits = {
    // entry camera; entry set-up; signal cameras
    {0, 0, 30, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 44, 0},
    {1, 0, 66, 0, "signalcamera ends in its tick"},
    {1, 1, 71, 0, "signalcamera ends in its tick"},
    // the truck
    {1, 5, 121, 0, "sync_lagging_player ends in its tick"},
    {1, 5, 124, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 5, 125, 0}, {1, 5, 126, 160}, {1, 5, 128, 0},
    {1, 5, 134, 20},
    {1, 5, 135, 0, "letterbox_end ends in its tick"},
    {1, 5, 139, 60}, {1, 5, 141, 0},
    // the first fight
    {1, 6, 153, 10},
    {1, 6, 157, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 6, 159, 0}, {1, 6, 160, 0}, {1, 6, 162, 10},
    {1, 6, 165, 0}, {1, 6, 167, 100}, {1, 6, 172, 10}, {1, 6, 175, 0},
    {1, 6, 179, 0, "letterbox_end ends in its tick"},
    {1, 6, 181, 70}, {1, 6, 183, 0},
    // the first fight's end; the second fight; its end
    {1, 7, 195, 0}, {1, 7, 198, 0}, {1, 7, 199, 600}, {1, 7, 200, 0}, {1, 8, 215, 0},
    {1, 8, 217, 0}, {1, 9, 227, 0}, {1, 9, 231, 0}, {1, 9, 232, 600}, {1, 9, 233, 0},
    // the hostage rescue
    {1, 10, 249, 1}, {1, 10, 254, 1},
    {1, 10, 260, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 10, 262, 0}, {1, 10, 263, 0},
    {1, 10, 264, 0, "conditionalsetcamera ends in its tick"},
    {1, 10, 268, 30}, {1, 10, 270, 0},
    {1, 10, 273, 0, "letterbox_end ends in its tick"},
    {1, 10, 277, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 10, 279, 10}, {1, 10, 284, 10}, {1, 10, 287, 0},
    {1, 10, 292, 0, "letterbox_end ends in its tick"},
    {1, 10, 295, 15},
    {1, 10, 300, 2}, {1, 10, 303, 0},
    // the single-play hint; the final fight over; to the elevator
    {1, 11, 316, 0}, {1, 12, 328, 0}, {1, 12, 331, 0}, {1, 12, 332, 0}, {1, 12, 333, 600},
    {1, 12, 334, 0}, {1, 12, 335, 0}, {1, 13, 350, 15},
    // the music chain
    {2, 0, 375, 30}, {2, 1, 390, 60}, {2, 2, 404, 30}, {2, 3, 418, 90}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su5Road = {
    su5Waits,
    {},
    {{0, 1}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {1, 13}, {2, 0}, {2, 1}, {2, 2}, {2, 3}},
};

// Single play with the music: the truck and its pair, the first fight with its hint, the second
// fight, the rescue with its three hints, the final fight, each fight's way opened and its
// objects cycled, then volume 733 and the fist bump into su6; the music held on past its last
// step.
TEST_F(Su5, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(su5).stateFlags = engine::UnitFlagMusic;
  // su6 is already loaded here, so the final move is not held up as it is when su6 is still
  // loading.
  world().AddUnit(su6);
  // Group 77 arrives a tick late, the same late level data as the late-group test.
  LateLevelData::Install(engine_);
  // ExpectRoad checks the waits in su5Road while the lambda plays the unit through.
  ExpectRoad("su5", su5Road, [&] {
    Tick();
    world().FireVolume(su5, 730);
    ASSERT_TRUE(RunUntilCalled(MoveOrder(3936, 3953)));
    Die({3935, 3936});
    ASSERT_TRUE(RunUntilCalled("ShowHint(10510, 1)"));
    ReadTheHint();
    ASSERT_TRUE(RunUntilCalled(MoveOrder(3949, 3953)));
    Die({3948, 3949});
    world().FireVolume(su5, 731);
    ASSERT_TRUE(RunUntilCalled(MoveOrder(3938, 3955)));
    Die({3937, 3938});
    Ticks(70);
    world().FireVolume(su5, 732);
    for (const char* hint : {"ShowHint(10540, 1)", "ShowHint(10520, 1)", "ShowHint(10530, 1)"}) {
      ASSERT_TRUE(RunUntilCalled(hint)) << hint;
      ReadTheHint();
    }
    ASSERT_TRUE(RunUntilCalled(MoveOrder(3939, 3956)));
    Die({3939, 3950});
    // The last object the last fight cycles means every fight end has run before volume 733.
    ASSERT_TRUE(RunUntilCalled(State(3946, 1)));
    Tick();
    world().FireVolume(su5, 733);
    ASSERT_TRUE(RunUntilCalled("GoToUnit(\"su6\")"));
  });
  // 200 extra ticks give any repeated music step time to show up in the exact list below.
  Ticks(200);
  // The exact list allows each step only once; the background track is queued twice because two
  // separate steps queue it.
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(1, \"MX_SU6_01\", 0, 45)", "SetMusicChannel(0, \"\", 30, 0)",
                   "QueueMusicTrack(7680, \"BG_SU4_01\", 0)", "SetMusicChannel(0, \"BG_SU4_01\", 0, 30)",
                   "SetMusicChannel(1, \"\", 60, 0)", "QueueMusicTrack(7681, \"MX_SU1_01\", 0)",
                   "SetMusicChannel(1, \"MX_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)",
                   "QueueMusicTrack(7680, \"BG_SU4_01\", 0)", "SetMusicChannel(0, \"BG_SU4_01\", 0, 30)",
                   "SetMusicChannel(1, \"\", 90, 0)",
                   "QueueMusicTrack(7681, \"MX_Elevator_02\", 0)"}));
}

TEST_F(Su5, TheSecondFightsMusicWaitsForTheUnitsOwnMusicStart) {
  // The second fight is won before the unit's music has started.
  Die({3937, 3938});
  Ticks(100);
  // Without the music flag, the second fight's music step never runs, even after 100 ticks.
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_SU4_01\", 0, 30)"), 0);
  engine_.Unit(su5).stateFlags = engine::UnitFlagMusic;
  // 31 ticks: the chain's first 30-tick wait, then the tick that runs the held second-fight step.
  Ticks(31);
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_SU4_01\", 0, 30)"), 1);
}

TEST(Su5Module, VariableTableNamesTheUnitsVariablesInOrder) {
  // The names must lie at consecutive numbers from 3839 in this order; the variable constants at
  // the top of the file depend on it.
  ExpectConsecutiveVariables(SU_SCRIPTS, "su5", 3839,
                             {"su5loaded",
                              "multiplayergateopen",
                              "friendly0register",
                              "friendly1register",
                              "friendly0death",
                              "friendly1death",
                              "truckpullsup",
                              "fight1wave1",
                              "fight1end",
                              "fighttwo",
                              "fight2end",
                              "hostagerescue",
                              "hostagesave1",
                              "hostagesave2",
                              "singleplayerpassivetut",
                              "finalfight",
                              "triggermusicend",
                              "movetoelevator",
                              "mxguard01",
                              "mxpass1",
                              "mxguard02",
                              "mxpass2",
                              "mxguard03",
                              "mxpass3",
                              "mxguard04",
                              "mxpass4",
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
                              "vohandle",
                              "play",
                              "killwatcher"});
}

}  // namespace
