// zo3, the street where the captain is first seen, loaded from zo_scripts.so and played in the
// stand-in engine: the arrival and the captain's reveal, the four mortar strikes (two called by
// the captain while he lives), the three fights with what each hides and shows, the cameras of
// volumes 163 and 164, the power-up and the money, and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t zo3 = engine::unit::zo3;
constexpr int32_t zo2 = engine::unit::zo2;
constexpr int32_t zo4 = engine::unit::zo4;

constexpr engine::Vec4 marker976 = {12.0f, 34.0f, 56.0f, 0.0f};
constexpr int32_t captain = 1015;
constexpr std::initializer_list<int32_t> party = {1015, 1014, 1016, 1017};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(26," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string AiMode(int32_t n) { return "SendMessage(" + Object(n) + ", MsgSetAiMode, 0)"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(26," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string UnitHidden(int32_t unit, int hidden) {
  return "SetUnitHidden(unit(" + std::to_string(unit) + "), " + std::to_string(hidden) + ")";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// The captain turns to call in an airstrike.
const Texts airstrikeTurn = {
    "MakeFacingParam(object(1015), object(1015), {5, 0, 5, 1, 1})",
    "SendMessage(object(1015), MsgFaceTowards, facing(object(1015), object(1015), {5, 0, 5, 1, "
    "1}))",
    "CommitFacing(object(1015), 0)"};
const Texts revealOpens = RevealCalls(zo3, 1038, 1039, 24);
const Texts revealEnds = {"FadeScreenLayer(11, 0, 30)",
                          "SetCameraPosition(placement(26,1030), 26, 0)",
                          "SetCameraTarget(placement(26,1031), 26, 0)",
                          "SetCameraThirdMarker(placement(26,1031), 26, 0)",
                          "SelectCamera(24, 0)",
                          "ApplyCamera(9)",
                          "SetCameraParam(226, 1)",
                          "SetCameraBlend(15)",
                          "SetLetterboxMode(0, 0)",
                          "SetScreenLayerEnabled(11, 0)",
                          "EndScriptedScene()"};
// The player standing in zo3 hands camera and state to the other (1 to 2, or 2 to 1).
Texts Synced(int from, int to) {
  const std::string a = std::to_string(from), b = std::to_string(to);
  return {"CopyPlayerCamera(" + b + ", " + a + ")", "CopyPlayerState(" + a + ", " + b + ")"};
}
// ... and the other is warped to marker 976.
Texts PulledIn(int from, int to) {
  const std::string who = "player" + std::to_string(to);
  return Joined({Synced(from, to),
                 {"MakePositionParam(scratchPosition)",
                  "SendMessage(" + who + ", MsgWarpToPosition, position(12, 34, 56))",
                  "SetObjectUnit(" + who + ", 26)"}});
}

class Zo3World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(OpenStreet());
    world().AddUnit(zo4);  // zo2's record comes with the tests that need it
  }
  void OpenStreet() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo3", zo3));
    sim::World& w = world();
    for (int32_t marker = 1030; marker <= 1039; ++marker) w.AddPlacement(zo3, marker);
    for (int32_t spawned : {1014, 1015, 1016, 1017, 1018, 1019}) w.AddPlacement(zo3, spawned);
    w.AddPlacement(zo3, 976, marker976);
    for (int32_t object : {1007, 1008, 1009, 1010, 1011, 1012, 1013, 1021, 1023, 1024, 1025})
      w.AddObject(object);
    for (int32_t group : {31, 32, 33, 77, 78}) w.AddTerrainGroup(zo3, group);
    Place(zo3, zo2);
  }
  // Objects die where they stand, their bodies left lying.
  void Die(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) {
      if (world().Object(n) == nullptr) world().AddObject(n);
      world().KillInPlace(n);
    }
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // The engine does not give these objects for a while (streamed out, not there yet).
  void Withhold(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) world().Object(n)->live = false;
  }
  void Give(int32_t n) { world().Object(n)->live = true; }
  // Plays until a block of zo3 waits at `line` (event01 unless `event` says), then what it waits
  // for comes.
  void ArrivesWhenWaitedFor(int32_t block, int32_t line, const std::function<void()>& arrive,
                            int32_t event = 1) {
    char trace[64];
    std::snprintf(trace, sizeof trace, "zo3_event%02d_block%d_line %d", static_cast<int>(event),
                  static_cast<int>(block), static_cast<int>(line));
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), trace); })) << trace;
    arrive();
  }
  void GivenWhenWaitedFor(int32_t block, int32_t line, int32_t object) {
    ArrivesWhenWaitedFor(block, line, [=, this] { Give(object); });
  }
};
using Zo3 = WorldTest<Zo3World>;

TEST_F(Zo3, PlayerOneWalksInTheCaptainIsRevealedCallsAStrikeAndHisPartyIsLetLoose) {
  const std::map<int32_t, Texts> did = PlayTo(300);
  const std::map<int32_t, Texts> expected = {
      {1, Joined({CameraCalls(zo3, 1, 1030, 1031, 1031, 22, 600, 0, 60),
                  {Group(77, 1), "RegisterPickup(1)"},
                  Synced(1, 2),
                  revealOpens,
                  {Spawn(1015), Spawn(1014), Spawn(1016), Spawn(1017)},
                  // single play: the co-op gate opens at once
                  {Group(77, 1), Group(78, 1)}})},
      {191, airstrikeTurn},  // 190.0 after
      // the call's 70.0, then 15.0: player two, still in zo2, is pulled in
      {276, Joined({PulledIn(1, 2), revealEnds,
                    {AiMode(1015), AiMode(1014), AiMode(1016), AiMode(1017), State(1012, 0)}})},
      // both players in: zo4 hidden
      {277, {UnitHidden(zo4, 1)}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
  EXPECT_EQ(Var("captain_reveal"), 1);
}

TEST_F(Zo3, PlayerTwoFirstStartsTheRevealAtOnceButZo4WaitsForBothPlayers) {
  Place(zo2, zo3);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Joined({Synced(2, 1), revealOpens})));
  EXPECT_EQ(Count("SelectPlayerView(1)"), 0);
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(zo3, 2, 1030, 1031, 1031, 22, 600, 0, 60)));
  ASSERT_TRUE(RunUntilCalled(State(1012, 0)));
  EXPECT_EQ(Now(), 276);
  EXPECT_TRUE(ContainsRun(All(), PulledIn(2, 1))) << "player one is pulled to marker 976";
  EXPECT_EQ(Count(UnitHidden(zo4, 1)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{UnitHidden(zo4, 1), "RegisterPickup(1)"}))
      << "the money too waited for player one";
  Ticks(5);
  EXPECT_EQ(Count(UnitHidden(zo4, 1)), 1);
  EXPECT_EQ(Count(Spawn(captain)), 1) << "the reveal ran once";
}

TEST_F(Zo3, BothPlayersInTogetherNobodyIsWarpedAndZo4IsHiddenOnTheFirstTick) {
  Place(zo3, zo3);
  Tick();
  EXPECT_TRUE(Contains(Did(), UnitHidden(zo4, 1)));
  ASSERT_TRUE(RunUntilCalled(State(1012, 0)));
  EXPECT_EQ(Calls("CopyPlayer").size(), 0u);
  EXPECT_EQ(Calls("SendMessage(player").size(), 0u);
}

TEST_F(Zo3, ACompanionGoneBeforeHisTurnHoldsTheRevealAndObject1012StaysUp) {
  TraceOn();
  Ticks(200);
  world().KillObject(1016);
  Ticks(100);
  EXPECT_EQ(Calls("SendMessage(object(", "MsgSetAiMode"), (Texts{AiMode(1015), AiMode(1014)}));
  EXPECT_TRUE(Contains(TraceNow(), "zo3_event01_block6_line 139"));
  EXPECT_EQ(Count(State(1012, 0)), 0);
}

// The mortar strikes: what each volume brings, with the captain alive or dead, by tick after the
// volume fires.
struct Strike {
  const char* name;
  int32_t volume;
  bool captainDead;
  std::map<int32_t, Texts> calls;
};
using area_test::PrintTo;

class Zo3Strikes : public WorldCases<Zo3World, Strike> {};

TEST_P(Zo3Strikes, EachVolumeDropsItsStrikeOnce) {
  const Strike& strike = GetParam();
  Place(zo2, zo2);  // no reveal: the captain is placed by the test
  world().AddObject(captain);
  if (strike.captainDead) Die({captain});
  Tick();
  world().FireVolume(zo3, strike.volume);
  const int32_t fired = Now();
  std::map<int32_t, Texts> did;
  for (const auto& [tick, calls] : PlayTo(fired + 100)) did[tick - fired] = calls;
  EXPECT_EQ(did, strike.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Zo3, Zo3Strikes,
    testing::Values(
        Strike{"First", 165, false, {{1, {State(1007, 0)}}}},
        Strike{"FirstWithTheCaptainDead", 165, true, {{1, {State(1007, 0)}}}},
        // the captain's call holds the strike 70.0, the second place 15.0 after the first
        Strike{"Second", 166, false, {{1, airstrikeTurn}, {71, {State(1009, 0)}},
                                      {86, {State(1010, 0)}}}},
        Strike{"Third", 167, false, {{1, airstrikeTurn}, {71, {State(1008, 0)}},
                                     {86, {State(1011, 0)}}}},
        Strike{"SecondWithTheCaptainDead", 166, true, {}},
        Strike{"ThirdWithTheCaptainDead", 167, true, {}},
        Strike{"Fourth", 168, false, {{1, {Spawn(1018)}}, {11, {Spawn(1019), State(1013, 0)}}}},
        Strike{"FourthWithTheCaptainDead", 168, true,
               {{1, {Spawn(1018)}}, {11, {Spawn(1019), State(1013, 0)}}}}),
    CaseName);

TEST_F(Zo3, AStrikeCalledDuringTheRevealTurnsTheCaptainOnItsOwn) {
  TicksUntil(200);  // the reveal's call runs from tick 191 to 261
  world().FireVolume(zo3, 166);
  ASSERT_TRUE(RunUntilCalled(State(1010, 0)));
  EXPECT_EQ(Now(), 201 + 70 + 15);
  EXPECT_EQ(FirstTickOf(airstrikeTurn[1], 191), 201);
  EXPECT_EQ(FirstTickOf(State(1009, 0)), 271);
  EXPECT_EQ(Count(State(1012, 0)), 1) << "the reveal went on by itself at tick 276";
}

// What has become of the captain's party when the first fight could end.
struct Party {
  const char* name;
  std::vector<int32_t> dead, gone;
  bool over;
};

class Zo3FirstFight : public WorldCases<Zo3World, Party> {};

TEST_P(Zo3FirstFight, EndsOnlyWithTheCaptainAndHisThreeDeadOrGone) {
  ASSERT_TRUE(RunUntilCalled(State(1012, 0)));
  for (int32_t n : GetParam().dead) world().KillInPlace(n);
  for (int32_t n : GetParam().gone) world().KillObject(n);
  SetListening(false);
  Tick();
  if (!GetParam().over) {
    Ticks(10);
    EXPECT_EQ(Count(Group(31, 1)), 0);
    EXPECT_EQ(Var("combatsection1isover"), 0);
    return;
  }
  EXPECT_TRUE(ContainsRun(
      Did(), {Group(31, 1), R"(StartVoiceLine("vo\dialog\Zo\DORVA_L03_OBJ_002", 1026))"}));
  Ticks(20);
  EXPECT_EQ(Count("ShowText(0)"), 0) << "DORVA still speaks";
  HearPlayingLines();
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowText(0)"});
  Ticks(4);
  EXPECT_EQ(Count("EndScriptedScene()"), 1) << "only the reveal's";
  Tick();
  EXPECT_EQ(Did(), Texts{"EndScriptedScene()"}) << "5.0 after the line";
  Ticks(5);
  EXPECT_EQ(Count(Group(31, 1)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zo3, Zo3FirstFight,
    testing::Values(Party{"AllDead", {1015, 1014, 1016, 1017}, {}, true},
                    Party{"DeadAndGone", {1015, 1016}, {1014, 1017}, true},
                    Party{"CaptainAlive", {1014, 1016, 1017}, {}, false},
                    Party{"OneCompanionAlive", {1015, 1014}, {1016}, false}),
    CaseName);

TEST_F(Zo3, Volume163HidesZo2OnceItsRecordIsThereAndBringsTheSecondFight) {
  Tick();
  world().FireVolume(zo3, 163);
  Ticks(5);
  EXPECT_EQ(Calls("StartWave(").size(), 0u);
  EXPECT_EQ(Var("combat_section2"), 0) << "set only once zo2 is hidden";
  world().AddUnit(zo2);
  Tick();
  EXPECT_TRUE(
      ContainsRun(Did(), {UnitHidden(zo2, 1), Wave(301), Wave(304), Wave(305), Group(32, 1)}));
  EXPECT_EQ(Var("combat_section2"), 1);
  Clear({301, 304});
  Ticks(3);
  EXPECT_EQ(Count(State(1023, 0)), 0);
  Clear({305});
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {State(1023, 0), State(1024, 0)}));
  Ticks(5);
  EXPECT_EQ(Count(Wave(301)), 1);
  EXPECT_EQ(Count(State(1023, 0)), 1);
}

TEST_F(Zo3, Volume164BringsTheFinalFightWhoseEndHidesGroup33AndDropsTwoObjectsFor600) {
  Tick();
  world().FireVolume(zo3, 164);
  Tick();
  EXPECT_TRUE(
      ContainsRun(Did(), {Wave(306), UnitHidden(zo4, 0), State(1023, 1), State(1024, 1)}));
  world().FireVolume(zo3, 168);
  Ticks(12);
  Clear({306});
  Die({1018});
  world().KillObject(1019);
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(33, 1), State(1025, 0), State(1024, 0)}));
  Ticks(599);
  EXPECT_EQ(Count(State(1025, 1)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{State(1025, 1), State(1024, 1)})) << "600.0 later";
  Ticks(3);
  EXPECT_EQ(Count(Group(33, 1)), 1);
}

// The final fight's end: wave 306 and what has become of the fourth strike's two.
struct FinalFight {
  const char* name;
  bool strikeFell, waveCleared;
  std::vector<int32_t> dead;
  bool over;
};

class Zo3FinalFight : public WorldCases<Zo3World, FinalFight> {};

TEST_P(Zo3FinalFight, EndsOnlyWithWave306ClearedAndTheFourthStrikesTwoDead) {
  const FinalFight& fight = GetParam();
  Place(zo2, zo2);
  Tick();
  if (fight.strikeFell) world().FireVolume(zo3, 168);
  Ticks(12);
  if (fight.waveCleared) Clear({306});
  for (int32_t n : fight.dead) world().KillInPlace(n);
  Ticks(3);
  EXPECT_EQ(Count(Group(33, 1)), fight.over ? 1 : 0);
  EXPECT_EQ(Var("finalcombatisover"), fight.over ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Zo3, Zo3FinalFight,
    testing::Values(FinalFight{"AllDone", true, true, {1018, 1019}, true},
                    FinalFight{"WaveNotCleared", true, false, {1018, 1019}, false},
                    FinalFight{"FirstAlive", true, true, {1019}, false},
                    FinalFight{"SecondAlive", true, true, {1018}, false},
                    FinalFight{"NeverSpawned", false, true, {}, false}),
    CaseName);

TEST_F(Zo3, APlayerInVolume163Or164GetsItsCameraOnEveryTick) {
  Place(zo3, zo3);
  Tick();
  world().SetOccupants(zo3, 163, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(zo3, 2, 1032, 1033, 1035, 24, 200, 0, 15)));
  EXPECT_EQ(Var("g_camerastate2"), 2);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(zo3, 2, 1032, 1033, 1035, 24, 200, 0, 15)));
  world().SetOccupants(zo3, 163, 0);
  world().SetOccupants(zo3, 164, engine::OccupantPlayerOne);
  Tick();
  EXPECT_EQ(Calls("SelectPlayerView(2)").size(), 3u) << "entry, then two ticks in volume 163";
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(zo3, 1, 1036, 1037, 1037, 22, 200, 1, 0)));
  EXPECT_EQ(Var("g_camerastate1"), 3);
}

TEST_F(Zo3, ThePowerUpGoesToPlayerOneAndTheMoneyIsCollectedOnce) {
  world().AddObject(1022);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"GrantPowerup(player1, 1, \"0\", 0, 30)", State(1022, 0)}));
  EXPECT_EQ(Var("powerup"), 1);
  world().KillObject(1021);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(1)"});
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(1)"), 1);
  EXPECT_EQ(Count("RegisterPickup(1)"), 1);
  EXPECT_EQ(Calls("GrantPowerup(").size(), 1u);
}

const Texts musicChain = {
    "SetMusicChannel(1, \"MX_ZO1_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)",  // 30.0 later
    // the first fight won
    "SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
    "QueueMusicTrack(1281, \"MX_ZO3_01\", 0)",
    // volume 163
    "SetMusicChannel(1, \"MX_ZO3_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(11520, \"BG_ZO1_01\", 0)",
    // the final fight won
    "SetMusicChannel(0, \"BG_ZO1_01\", 0, 45)", "SetMusicChannel(1, \"\", 60, 0)",
    "QueueMusicTrack(1281, \"MX_ZO4_01\", 0)"};

TEST_F(Zo3, Volume163BeforeTheFirstFightIsWonLeavesItsMusicStepUndone) {
  TickWithMusicFlag();
  Ticks(31);
  world().FireVolume(zo3, 163);
  Ticks(40);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_ZO3_01\", 0, 5)"), 0) << "musicpass2 is still 0";
  Die(party);
  ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1281, \"MX_ZO3_01\", 0)"));
  EXPECT_TRUE(ContainsRun(Did(), {"QueueMusicTrack(1281, \"MX_ZO3_01\", 0)",
                                  "SetMusicChannel(1, \"MX_ZO3_01\", 0, 5)"}))
      << "volume 163 still reads fired: the next step follows in the same tick";
}

// zo3's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo3EventWaits = {
    // entry camera; arrival set-up
    {0, 0, 26, 0, "setcameraunitentry ends in its tick"}, {0, 1, 42, 0},
    // zo4 hidden; power-up; cameras at volumes 163 and 164
    {1, 0, 62, 0}, {1, 1, 67, 0, "activatepowerupcheck ends in its tick"}, {1, 4, 98, 0, "signalcamera ends in its tick"}, {1, 5, 102, 0, "signalcamera ends in its tick"},
    // the captain's reveal
    {1, 6, 120, 0, "sync_lagging_player ends in its tick"}, {1, 6, 121, 0, "the reveal camera ends in its tick"}, {1, 6, 129, 190}, {1, 6, 130, 0}, {1, 6, 131, 15},
    {1, 6, 133, 0, "warplaggingplayertounitmarker ends in its tick"}, {1, 6, 135, 0, "g_revealend ends in its tick"}, {1, 6, 137, 0}, {1, 6, 138, 0}, {1, 6, 139, 0},
    {1, 6, 140, 0}, {1, 6, 143, 0},
    // the four mortar strikes
    {1, 7, 158, 0}, {1, 8, 169, 0}, {1, 8, 170, 0}, {1, 8, 171, 15}, {1, 8, 172, 0},
    {1, 9, 183, 0}, {1, 9, 184, 0}, {1, 9, 185, 15}, {1, 9, 186, 0}, {1, 10, 197, 10},
    {1, 10, 199, 0},
    // the three fights
    {1, 11, 216, 0}, {1, 11, 219, 0}, {1, 11, 222, 5}, {1, 12, 233, 0}, {1, 12, 241, 0},
    {1, 13, 256, 0}, {1, 13, 257, 0}, {1, 14, 269, 0}, {1, 14, 270, 0}, {1, 14, 271, 0},
    {1, 15, 283, 0}, {1, 15, 284, 0}, {1, 15, 285, 0}, {1, 15, 286, 600}, {1, 15, 287, 0},
    {1, 15, 288, 0},
    // the music chain
    {2, 0, 306, 30}, {2, 1, 320, 30}, {2, 2, 334, 30}, {2, 3, 348, 60}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo3Waits = {
    zo3EventWaits,
    {},
    {{0, 1}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 15}, {2, 0}, {2, 1}, {2, 2}, {2, 3}},
};

// Single play with the music, the level's objects, terrain groups and neighbours coming only
// once a statement waits for them: the reveal, the four strikes with the captain alive, the
// captain's party dead, the second fight at volume 163, the final one at volume 164 and its end;
// the music held on past its last step.
class Zo3RoadWorld : public Zo3World {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(OpenStreet());
    Withhold({1007, 1008, 1009, 1010, 1011, 1012, 1013, 1023, 1024, 1025});
    for (int32_t group : {31, 32, 33, 77}) world().Unit(zo3)->groups.erase(group);
  }
  void GroupWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t group) {
    ArrivesWhenWaitedFor(block, line, [=, this] { world().AddTerrainGroup(zo3, group); }, event);
  }
  void UnitWhenWaitedFor(int32_t block, int32_t line, int32_t unit) {
    ArrivesWhenWaitedFor(block, line, [=, this] { world().AddUnit(unit); });
  }
};
using Zo3Road = WorldTest<Zo3RoadWorld>;

TEST_F(Zo3Road, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(zo3).stateFlags = engine::UnitFlagMusic;
  // the unit's own record is there on time: the lagging player's warp asks for it each tick
  LateLevelData::Install(engine_, {.units = {zo3}});
  ExpectRoad("zo3", zo3Waits, [&] {
    Tick();
    world().FireVolume(zo3, 165);
    GroupWhenWaitedFor(0, 1, 42, 77);
    GivenWhenWaitedFor(7, 158, 1007);
    ASSERT_TRUE(RunUntilCalled(airstrikeTurn[1]));
    Withhold(party);  // while the captain calls, his party is out of the engine's reach
    for (auto [line, n] : {std::pair{137, 1015}, {138, 1014}, {139, 1016}, {140, 1017}})
      GivenWhenWaitedFor(6, line, n);
    GivenWhenWaitedFor(6, 143, 1012);
    UnitWhenWaitedFor(0, 62, zo4);
    world().FireVolume(zo3, 166);
    world().FireVolume(zo3, 167);
    world().FireVolume(zo3, 168);
    GivenWhenWaitedFor(8, 170, 1009);
    GivenWhenWaitedFor(9, 184, 1008);
    GivenWhenWaitedFor(10, 199, 1013);
    GivenWhenWaitedFor(8, 172, 1010);
    GivenWhenWaitedFor(9, 186, 1011);
    Die(party);
    GroupWhenWaitedFor(1, 11, 216, 31);
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1281, \"MX_ZO3_01\", 0)"));
    world().FireVolume(zo3, 163);
    UnitWhenWaitedFor(12, 233, zo2);
    GroupWhenWaitedFor(1, 12, 241, 32);
    Clear({301, 304, 305});
    GivenWhenWaitedFor(13, 256, 1023);
    GivenWhenWaitedFor(13, 257, 1024);
    Tick();
    Withhold({1023, 1024});
    world().FireVolume(zo3, 164);
    GivenWhenWaitedFor(14, 270, 1023);
    GivenWhenWaitedFor(14, 271, 1024);
    Tick();
    Clear({306});
    Die({1018, 1019});
    Withhold({1024});
    GroupWhenWaitedFor(1, 15, 283, 33);
    GivenWhenWaitedFor(15, 284, 1025);
    GivenWhenWaitedFor(15, 285, 1024);
    Tick();
    Withhold({1024, 1025});
    GivenWhenWaitedFor(15, 287, 1025);
    GivenWhenWaitedFor(15, 288, 1024);
    Tick();
  });
  EXPECT_EQ(Calls("ReportFriendlyDeath(").size(), 0u);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
}

TEST_F(Zo3, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo3");
}

TEST(Zo3Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo3", 1037,
      WithStandardVariables(
          {"unit_camera", "multiplayergateopen", "neighbors_hidden", "powerup",
           "ani_money_register", "ani_money_med01_pickup", "captain_reveal", "mortarstrike1fell",
           "mortarstrike2fell", "mortarstrike3fell", "mortarstrike4fell", "combatsection1isover",
           "vohandle", "combat_section2", "combatsection2isover", "finalcombat",
           "finalcombatisover", "music_guard03", "musicpass1", "music_guard04", "musicpass2",
           "music_guard01", "musicpass3", "music_guard02"}));
}

}  // namespace
