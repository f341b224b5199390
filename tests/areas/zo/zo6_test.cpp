// zo6, the fight against the enemy captain and the armoured vehicle, loaded from zo_scripts.so
// and played in the stand-in engine: the arrival waves, the captain with his aggression cycles
// and his fight's end, the drive-by, the flankers, the vehicle with its mounted objects, its
// soldiers and paratroopers, its departure with the boss reward, and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
// The unit ids used to open the module's unit and to place players: Place(zo6, zo5) puts player
// one in zo6 and player two in zo5, and Place(zo5, zo6) swaps them.
constexpr int32_t zo6 = engine::unit::zo6;
constexpr int32_t zo5 = engine::unit::zo5;

// Object numbers that are also placement numbers, so Spawn(captain) and Object(captain) refer to
// the same thing; leader is the object whose death gates the vehicle's departure.
constexpr int32_t captain = 1208, leader = 1209, vehicle = 1215, driveBy = 1218;

// Each helper builds the exact text the recording engine logs for one call, so tests match calls
// by string equality through Did, Count, Calls and ContainsRun.
std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(29," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Remove(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(29," + std::to_string(g) + "), 1)";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Reset(int32_t wave) { return "ResetWave(" + std::to_string(wave) + ")"; }
std::string Line(const char* path) {
  return "StartVoiceLine(\"" + std::string(path) + "\", 1029)";
}
std::string Aggro(int32_t playerIndex) {
  return "SetAggroTarget(" + std::to_string(playerIndex) + ")";
}
// The captain turns on the spot.
const Texts captainTurns = {
    "MakeFacingParam(object(1208), object(1208), {0, 0, 5, 1, 1})",
    "SendMessage(object(1208), MsgFaceTowards, facing(object(1208), object(1208), {0, 0, 5, 1, "
    "1}))",
    "CommitFacing(object(1208), 0)"};
// Expected 20 ticks after the captain's spawn tick.
const char* const taunt = "vo\\dialog\\Banter\\KETH_TAUNT_MELEE_GEN_CONFIDENT01";
// Expected in this order once the captain's fight is over, the first one on the same tick as
// Group(32).
const char* const fightOverLines[] = {"vo\\dialog\\zo\\PELLOW_L03_OBJ_004",
                                      "vo\\dialog\\zo\\DORVA_L03_STORY_004",
                                      "vo\\dialog\\zo\\PELLOW_L03_OBJ_005"};
// Logged once, on the tick after the captain dies.
const std::string escortStops = "StopWave(601)";
const std::string hintShown = "ShowHint(8031, 1)";

// zo6 in a fresh stand-in engine: player one in the unit, player two still in zo5; the unit's
// markers and placements, its terrain groups.
class Zo6World : public UnitPlay {
 protected:
  // With captainPlaced false, placement 1208 is left out, so spawning the captain brings no
  // object. Placements, markers and terrain groups are registered before Place moves the players
  // in. Because ASSERT_NO_FATAL_FAILURE returns only from this method, a failed Open still lets
  // the test body run.
  void OpenWorld(bool captainPlaced = true) {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo6", zo6));
    if (captainPlaced) world().AddPlacement(zo6, captain);
    for (int32_t n : {1209, 1215, 1216, 1217, 1218, 1223}) world().AddPlacement(zo6, n);
    for (int32_t marker = 1229; marker <= 1238; ++marker) world().AddPlacement(zo6, marker);
    for (int32_t group : {31, 32, 33, 77, 78}) world().AddTerrainGroup(zo6, group);
    Place(zo6, zo5);
  }
  // Fires a volume only, with no occupants; camera tests set occupants separately with
  // SetOccupants.
  void Fire(int32_t volume) { world().FireVolume(zo6, volume); }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // The object dies where it stands, its body left lying.
  void Die(int32_t n) { world().KillInPlace(n); }
  // True while the scripted-sequence bit of Mode is set, between BeginScriptedScene and
  // EndScriptedScene.
  bool InSequence() { return (Mode() & engine::ModeScriptedSequence) != 0; }
  // The captain brought in at volume 212.
  void BringCaptain() {
    // The first tick runs the unit's entry and arrival; the tick after the volume lets the
    // captain's block run, and it spawns him, turns him and sets aggression all within that tick.
    Tick();
    Fire(212);
    Tick();
  }
  // The vehicle's soldiers started (volumes 210 and 211).
  void BringSoldiers() {
    // Both volumes fire in one tick; wave 650 starts 91 ticks after volume 211 (60 + 30 + 1, as
    // the soldiers test traces).
    Tick();
    Fire(210);
    Fire(211);
    ASSERT_TRUE(RunUntilCalled(Wave(650)));
  }
  // Soldiers and paratroopers all cleared.
  void ClearSoldiersAndParatroopers() {
    // Clearing 602, 603 and 650 brings the paratroopers, whose waves are then cleared too; the
    // leader is still alive afterwards.
    ASSERT_NO_FATAL_FAILURE(BringSoldiers());
    Clear({602, 603, 650});
    ASSERT_TRUE(RunUntilCalled(Wave(652)));
    Clear({651, 652});
  }
};
using Zo6 = WorldTest<Zo6World>;

// Group 77 is hidden twice: once by the arrival block and once when the co-op gate opens.
TEST_F(Zo6, PlayerOneWalksInTheArrivalWavesStartAndGroup77GoesOnce) {
  Tick();
  EXPECT_EQ(Did(), Joined({CameraCalls(zo6, 1, 1235, 1236, 1236, 22, 600, 0, 60),
                           {Wave(612), Wave(613), Wave(614), Group(77),
                            // single play: the co-op gate opens at once
                            Group(77), Group(78)}}));
  EXPECT_EQ(Var("unit_init"), 1);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
  // Moving player two in must not restart the arrival waves; it only adds a second entry camera.
  Place(zo6, zo6);
  Ticks(3);
  EXPECT_EQ(Count(Wave(612)), 1);
  EXPECT_EQ(Calls("SetCameraPosition(placement(29,1235)").size(), 2u)
      << "player two gets the entry camera once too";
}

TEST_F(Zo6, PlayerTwoAloneStartsTheArrivalAndItWaitsForGroup77) {
  // Removing group 77 from the unit holds the gate back until the group is added again.
  world().Unit(zo6)->groups.erase(77);
  Place(zo5, zo6);
  Ticks(3);
  EXPECT_EQ(Count(Wave(614)), 1);
  EXPECT_EQ(Var("multiplayergateopen"), 0) << "the gate is not started before group 77";
  world().AddTerrainGroup(zo6, 77);
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(77), Group(77), Group(78)}));
}

// Group 31 waits for all three arrival waves, and clearing only two of them is not enough.
TEST_F(Zo6, TheArrivalWavesClearedHideGroup31) {
  Tick();
  Clear({612, 614});
  Ticks(3);
  EXPECT_EQ(Count(Group(31)), 0);
  Clear({613});
  Tick();
  EXPECT_EQ(Did(), Texts{Group(31)});
  Ticks(3);
  EXPECT_EQ(Count(Group(31)), 1);
}

// Each volume gives its occupant a camera and its own g_camerastate value: 209 gives 2, 210 gives
// 3 and 211 gives 4. The camera belongs to the player in the volume (1 or 2).
TEST_F(Zo6, TheCameraMonitorsGiveEachVolumeItsCamera) {
  Place(zo6, zo6);
  Tick();
  Fire(209);
  world().SetOccupants(zo6, 209, engine::OccupantPlayerOne);
  Tick();
  EXPECT_EQ(Did(), CameraCalls(zo6, 1, 1229, 1230, 1232, 24, 600, 0, 15));
  EXPECT_EQ(Var("g_camerastate1"), 2);
  world().SetOccupants(zo6, 209, 0);
  world().SetOccupants(zo6, 210, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(zo6, 2, 1233, 1234, 1234, 22, 200, 1, 0)));
  EXPECT_EQ(Var("g_camerastate2"), 3);
  world().SetOccupants(zo6, 210, 0);
  world().SetOccupants(zo6, 211, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(zo6, 1, 1237, 1238, 1238, 22, 600, 0, 0)));
  EXPECT_EQ(Var("g_camerastate1"), 4);
}

TEST_F(Zo6, Volume212BringsTheCaptainWhoTurnsAndPicksAPlayerInTheSameTickThenTaunts) {
  ASSERT_NO_FATAL_FAILURE(BringCaptain());
  // RandomInt(1, 3) yields 1 or 2, and SetAggroTarget receives that value minus one, so the
  // argument is a zero-based player index.
  const int32_t target = Var("aggrotarget");
  ASSERT_TRUE(target == 1 || target == 2) << target;
  EXPECT_EQ(Did(), Joined({{Wave(615), Wave(616), Spawn(captain), Wave(601), "RandomInt(1, 3)"},
                           captainTurns,
                           {Aggro(target - 1)}}));
  EXPECT_EQ(Var("combat2ison"), 1);
  EXPECT_EQ(Var("captain_toggle_agro"), 1);
  // 19 ticks without any voice line, then the taunt on the 20th tick, with one script time unit
  // per tick.
  Ticks(19);
  EXPECT_EQ(Calls("StartVoiceLine(").size(), 0u);
  Tick();
  EXPECT_TRUE(Contains(Did(), Line(taunt))) << "20.0 after";
  Ticks(5);
  EXPECT_EQ(Count(Spawn(captain)), 1);
}

TEST_F(Zo6, WhileTheCaptainLivesEveryCycleDrawsAPlayerAnewUntilHeDies) {
  ASSERT_NO_FATAL_FAILURE(BringCaptain());
  // Each cycle holds for 300 ticks and draws again on the tick after, so the draws are 301 ticks
  // apart.
  int32_t cycleStart = Now();
  for (int cycle = 1; cycle <= 2; ++cycle) {
    Ticks(300);
    EXPECT_EQ(Calls("SetAggroTarget(").size(), static_cast<size_t>(cycle)) << "300.0 held";
    Tick();
    EXPECT_EQ(Now() - cycleStart, 301) << "a new cycle 300.0 and a tick after the last";
    cycleStart = Now();
    const int32_t target = Var("aggrotarget");
    EXPECT_EQ(Did(), Joined({{"RandomInt(1, 3)"}, captainTurns, {Aggro(target - 1)}}))
        << "cycle " << cycle + 1;
  }
  // The captain's death stops the escort wave on the next tick and sets adds1turnoff. The cycle
  // already running then ends without a new draw, so the total stays at 3: one at the spawn and
  // one for each of the two cycles.
  Die(captain);
  Tick();
  EXPECT_EQ(Did(), Texts{escortStops});
  EXPECT_EQ(Var("adds1turnoff"), 1);
  Ticks(301);
  EXPECT_EQ(Calls("SetAggroTarget(").size(), 3u) << "the cycle running on ends, none follows";
  EXPECT_EQ(Var("captain_toggle_agro"), 0);
  EXPECT_EQ(Count(escortStops), 1);
}

// The same with the captain's placement not there yet: his spawn brings no one.
class Zo6LateCaptainWorld : public Zo6World {
 protected:
  // Hides the base OpenWorld(bool) so that WorldTest opens the world without the captain's
  // placement.
  void OpenWorld() { Zo6World::OpenWorld(false); }
};
using Zo6LateCaptain = WorldTest<Zo6LateCaptainWorld>;

TEST_F(Zo6LateCaptain, ACaptainNotThereOnHisSpawnTickCountsAsAliveSoOnlyTheAggressionIsSet) {
  ASSERT_NO_FATAL_FAILURE(BringCaptain());
  // A missing captain still counts as alive on his spawn tick, so aggression is set but no turn is
  // made.
  EXPECT_TRUE(ContainsRun(Did(), {Wave(601), "RandomInt(1, 3)", Aggro(Var("aggrotarget") - 1)}));
  EXPECT_EQ(Count(captainTurns[2]), 0) << "no turn without the captain";
  EXPECT_EQ(Var("captain_toggle_agro"), 1);
  // Once the object exists, the draw 301 ticks later includes the turn.
  world().AddObject(captain);
  Ticks(301);
  EXPECT_TRUE(ContainsRun(Did(), captainTurns)) << "the next cycle finds him";
}

// What stands when the captain's fight could be over.
struct FightOver {
  // One case of the captain's fight end; the over field holds the expected result.
  const char* name;
  // escortRunning restarts wave 601, as if the engine had started it again, and otherwise clears
  // it. wave615 and wave616 being true means those waves are cleared.
  bool captainDead, captainRemoved, escortRunning, wave615, wave616;  // escort: else cleared
  bool over;
};

class Zo6FightOver : public WorldCases<Zo6World, FightOver> {};

TEST_P(Zo6FightOver, TheFightEndsWithTheCaptainDeadHisEscortStoppedAndHisWavesCleared) {
  const FightOver& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(BringCaptain());
  if (c.captainDead) Die(captain);
  if (c.captainRemoved) world().KillObject(captain);
  // This tick lets the script see the death before the escort's state is changed.
  Tick();
  // The escort runs on (the engine started it again) or has been cleared.
  if (c.escortRunning) {
    world().StartWave(601);
  } else {
    world().ClearWave(601);
  }
  if (c.wave615) Clear({615});
  if (c.wave616) Clear({616});
  Tick();
  // For cases that are not over, 40 more ticks are allowed, and still no end flag and no Group(32)
  // may appear.
  if (!c.over) {
    Ticks(40);
    EXPECT_EQ(Var("combat2isover"), 0);
    EXPECT_EQ(Count(Group(32)), 0);
    return;
  }
  EXPECT_EQ(Var("combat2isover"), 1);
  // Group(32) and the first line come 30 ticks after combat2isover is set, and the other two lines
  // follow within 3 ticks.
  Ticks(29);
  EXPECT_EQ(Count(Group(32)), 0);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(32), Line(fightOverLines[0])})) << "30.0 after";
  Ticks(3);
  const Texts lines = Calls("StartVoiceLine(\"vo\\dialog\\zo\\");
  EXPECT_EQ(lines, (Texts{Line(fightOverLines[0]), Line(fightOverLines[1]),
                          Line(fightOverLines[2])}));
}

// A dead captain and a removed captain both end the fight. A living captain, an uncleared wave 616
// or a running escort each hold the end back.
INSTANTIATE_TEST_SUITE_P(
    Zo6, Zo6FightOver,
    testing::Values(FightOver{"CaptainDeadWavesCleared", true, false, false, true, true, true},
                    FightOver{"CaptainRemovedWavesCleared", false, true, false, true, true, true},
                    FightOver{"CaptainAlive", false, false, false, true, true, false},
                    FightOver{"Wave616Running", true, false, false, true, false, false},
                    FightOver{"EscortStillRunning", true, false, true, true, true, false}),
    CaseName);

TEST_F(Zo6, Volume213RunsTheDriveByInAScriptedScene) {
  Tick();
  Fire(213);
  // The scene begins and the drive-by spawns on the tick after the volume. State 2 is sent one
  // tick later, and removal plus scene end come 100 ticks after that.
  Tick();
  EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", Spawn(driveBy)}));
  EXPECT_TRUE(InSequence());
  Tick();
  EXPECT_EQ(Did(), Texts{State(driveBy, 2)}) << "1.0 after";
  Ticks(99);
  EXPECT_EQ(Count(Remove(driveBy)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{Remove(driveBy), "EndScriptedScene()"})) << "100.0 after";
  EXPECT_FALSE(InSequence());
  EXPECT_EQ(Var("apc_done"), 1);
  Ticks(3);
  // The drive-by spawns only once even after more ticks.
  EXPECT_EQ(Count(Spawn(driveBy)), 1);
}

// The flankers' volume and the drive-by, in either order.
struct Flankers {
  // Which of volume 214 and the drive-by comes first.
  const char* name;
  bool volumeFirst;
};

class Zo6Flankers : public WorldCases<Zo6World, Flankers> {};

// prepflankers is 1 after volume 214 alone and 2 once the drive-by is also over; wave 604 starts
// only at 2. If the volume comes first, the wave starts on the very tick the scene ends.
TEST_P(Zo6Flankers, TheFlankersComeWithVolume214AndTheDriveByOverWhicheverIsLast) {
  Tick();
  Fire(GetParam().volumeFirst ? 214 : 213);
  Ticks(5);
  EXPECT_EQ(Var("prepflankers"), GetParam().volumeFirst ? 1 : 0);
  if (GetParam().volumeFirst) {
    Fire(213);
    ASSERT_TRUE(RunUntilCalled("EndScriptedScene()"));
    EXPECT_EQ(Did(), (Texts{Remove(driveBy), "EndScriptedScene()", Wave(604)}))
        << "on the tick the drive-by ends";
  } else {
    // If the drive-by finishes first, prepflankers stays 0 and no wave starts until volume 214 is
    // fired.
    ASSERT_TRUE(RunUntilCalled("EndScriptedScene()"));
    Ticks(5);
    EXPECT_EQ(Count(Wave(604)), 0);
    Fire(214);
    Tick();
    EXPECT_EQ(Did(), Texts{Wave(604)});
  }
  EXPECT_EQ(Var("prepflankers"), 2);
  Ticks(3);
  EXPECT_EQ(Count(Wave(604)), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo6, Zo6Flankers,
                         testing::Values(Flankers{"Volume214First", true},
                                         Flankers{"DriveByFirst", false}),
                         CaseName);

TEST_F(Zo6, Volume210PlacesTheVehicleAndMountsItsTwoObjects) {
  Tick();
  Fire(210);
  Tick();
  // The vehicle and both mounted objects spawn in one tick, and the attachments follow one tick
  // later.
  EXPECT_EQ(Did(), (Texts{Spawn(vehicle), Spawn(1216), Spawn(1217)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{"AttachToMount(object(1216), 1215, -5)",
                          "AttachToMount(object(1217), 1215, -6)"}))
      << "1.0 after";
  // initializeboss being set keeps a later tick from spawning the vehicle again.
  EXPECT_EQ(Var("initializeboss"), 1);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(vehicle)), 1);
}

TEST_F(Zo6, Volume211UnloadsTheSoldiersWavesResetFirst) {
  Tick();
  Fire(211);
  Tick();
  EXPECT_EQ(Did(), Texts{Spawn(leader)});
  // Added directly because volume 210 is not fired in this test.
  world().AddObject(1216);
  world().AddObject(1217);
  // Timings after the leader spawns: 60 ticks to state 1 on both mounts, 30 more to the three
  // resets, 1 more to the three waves, and 200 more to state 2.
  Ticks(60);
  EXPECT_EQ(Did(), (Texts{State(1216, 1), State(1217, 1)})) << "60.0 after";
  Ticks(29);
  EXPECT_EQ(Count(Reset(602)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{Reset(602), Reset(603), Reset(650)})) << "30.0 after";
  // Each reset sets one of wavereset1 to wavereset3, so their sum is 3.
  EXPECT_EQ(Var("wavereset1") + Var("wavereset2") + Var("wavereset3"), 3);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(602), Wave(603), Wave(650)})) << "1.0 after";
  EXPECT_EQ(Var("apc_soldiers_spawned"), 1);
  Ticks(199);
  EXPECT_EQ(Count(State(1216, 2)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{State(1216, 2), State(1217, 2)})) << "200.0 after";
  Ticks(60);
  EXPECT_EQ(Count(Spawn(leader)), 1);
}

// Which of the soldier waves are cleared.
struct Soldiers {
  const char* name;
  // Soldier waves cleared in this case, and whether the paratroopers are expected.
  std::vector<int32_t> cleared;
  bool paratroopers;
};

class Zo6Paratroopers : public WorldCases<Zo6World, Soldiers> {};

// Any two of waves 602, 603 and 650 cleared reset 651 and 652 on the same tick and start them one
// tick later. Clearing the rest afterwards does not start them a second time.
TEST_P(Zo6Paratroopers, AnyTwoSoldierWavesClearedBringTheParatroopers) {
  ASSERT_NO_FATAL_FAILURE(BringSoldiers());
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Tick();
  if (!GetParam().paratroopers) {
    Ticks(5);
    EXPECT_EQ(Count(Reset(651)), 0);
    return;
  }
  EXPECT_EQ(Did(), (Texts{Reset(651), Reset(652)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(651), Wave(652)})) << "1.0 after";
  EXPECT_EQ(Var("apc_paratroopers_spawned"), 1);
  Clear({602, 603, 650});
  Ticks(3);
  EXPECT_EQ(Count(Wave(651)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zo6, Zo6Paratroopers,
    testing::Values(Soldiers{"Waves602And603", {602, 603}, true},
                    Soldiers{"Waves602And650", {602, 650}, true},
                    Soldiers{"Waves603And650", {603, 650}, true},
                    Soldiers{"OnlyWave650", {650}, false}),
    CaseName);

// Without volume 211, waves that are empty from the start do not count as cleared soldiers.
TEST_F(Zo6, ParatroopersNeedTheSoldiersStartedEvenWithTheirWavesCleared) {
  Tick();
  Clear({602, 603, 650});
  Ticks(3);
  EXPECT_EQ(Count(Reset(651)), 0);
}

// With everything cleared, the leader's death shows the hint inside a scripted scene. Payment to
// both players waits for PressAdvance. The vehicle gets state 2 after 90 ticks, and its mounts are
// removed and group 33 is hidden 50 ticks later.
TEST_F(Zo6, AllClearedAndObject1209DeadTheHintThenTheRewardAndTheVehicleDrivesAway) {
  ASSERT_NO_FATAL_FAILURE(ClearSoldiersAndParatroopers());
  Ticks(5);
  EXPECT_EQ(Count(hintShown), 0) << "object 1209 still lives";
  Die(leader);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(0)", "BeginScriptedScene()", hintShown}));
  EXPECT_EQ(Var("apc_drive_away"), 1);
  Ticks(40);
  EXPECT_EQ(Calls("AwardCash(").size(), 0u) << "not before the hint is dismissed";
  PressAdvance();
  EXPECT_TRUE(ContainsRun(Did(), {"EndScriptedScene()", "AwardCash(0, 2, 15000)",
                                  "AwardCash(1, 2, 15000)"}));
  const int32_t paid = Now();
  ASSERT_TRUE(RunUntilCalled(State(vehicle, 2)));
  EXPECT_EQ(Now() - paid, 90);
  Ticks(49);
  EXPECT_EQ(Count(Remove(1216)), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{Remove(1216), Remove(1217), Group(33)})) << "50.0 after";
  Ticks(3);
  EXPECT_EQ(Count(hintShown), 1);
}

TEST_F(Zo6, TheVehicleWaitsForTheLastParatroopersWaveAndObject1209RemovedCounts) {
  ASSERT_NO_FATAL_FAILURE(BringSoldiers());
  Clear({602, 603, 650});
  ASSERT_TRUE(RunUntilCalled(Wave(652)));
  // Removing the leader counts the same as his death. The vehicle still waits for wave 652 after
  // 651 is cleared.
  world().KillObject(leader);
  Clear({651});
  Ticks(5);
  EXPECT_EQ(Count(hintShown), 0);
  Clear({652});
  Tick();
  EXPECT_TRUE(Contains(Did(), hintShown));
}

// The music chain's calls, step by step.
const Texts musicChain = {
    "SetMusicChannel(1, \"MX_ZO1_02\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)",
    "SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)", "SetMusicChannel(1, \"\", 45, 0)",
    "QueueMusicTrack(15361, \"MX_ZO6_03\", 0)",
    "SetMusicChannel(1, \"MX_ZO6_03\", 0, 60)", "SetMusicChannel(0, \"\", 20, 0)",
    "QueueMusicTrack(1280, \"MX_ZO6_01\", 0)",
    "SetMusicChannel(0, \"MX_ZO6_01\", 0, 5)", "SetMusicChannel(1, \"\", 20, 0)",
    "QueueMusicTrack(1281, \"MX_ZO6_02\", 0)",
    "SetMusicChannel(1, \"MX_ZO6_02\", 0, 5)", "SetMusicChannel(0, \"\", 20, 0)",
    "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)",
    "SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
    "QueueMusicTrack(7681, \"BG_ZO7_01\", 0)"};

TEST_F(Zo6, TheDriveByAndTheVehicleWaitForTheCaptainsFightInTheMusic) {
  // Sets the music flag for the first tick only. The 31 ticks run past the first music wait, yet
  // only the first step's three calls appear until the captain's fight is over.
  TickWithMusicFlag();
  Ticks(31);
  Fire(213);
  Fire(210);
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_).size(), 3u) << "the captain's fight is not over";
  ASSERT_NO_FATAL_FAILURE(BringCaptain());
  Die(captain);
  Clear({615, 616});
  // Ending the fight releases the chain up to its fourth step, which is its first twelve calls.
  ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(1281, \"MX_ZO6_02\", 0)"));
  EXPECT_EQ(MusicCalls(engine_), Texts(musicChain.begin(), musicChain.begin() + 12));
}

// zo6's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo6EventWaits = {
    // entry camera; arrival
    {0, 0, 39, 0, "setcameraunitentry ends in its tick"}, {0, 1, 57, 0},
    // cameras at volumes 209, 210 and 211; the power-up; the arrival waves cleared
    {1, 0, 72, 0, "signalcamera ends in its tick"}, {1, 1, 76, 0, "signalcamera ends in its tick"}, {1, 2, 80, 0, "signalcamera ends in its tick"}, {1, 3, 83, 0, "activatepowerupcheck ends in its tick"}, {1, 4, 101, 0},
    // the captain, his aggression cycle, his fight's end
    {1, 5, 116, 20}, {1, 5, 117, 0}, {1, 6, 130, 0, "captain_declare_aggro ends in its tick"}, {1, 6, 132, 300}, {1, 8, 155, 30},
    {1, 8, 156, 0}, {1, 8, 165, 0}, {1, 8, 167, 0}, {1, 8, 169, 0},
    // the drive-by; the vehicle placed
    {1, 9, 191, 1}, {1, 9, 192, 0}, {1, 9, 193, 100}, {1, 9, 194, 0}, {1, 10, 213, 1},
    {1, 10, 214, 0}, {1, 10, 215, 0},
    // the soldiers; the paratroopers
    {1, 11, 226, 60}, {1, 11, 227, 0}, {1, 11, 228, 0}, {1, 11, 229, 30}, {1, 11, 233, 1},
    {1, 11, 238, 200}, {1, 11, 239, 0}, {1, 11, 240, 0}, {1, 11, 241, 30}, {1, 12, 264, 1},
    // the end of the vehicle's fight
    {1, 15, 305, 0}, {1, 15, 309, 90}, {1, 15, 310, 0}, {1, 15, 311, 50}, {1, 15, 312, 0},
    {1, 15, 313, 0}, {1, 15, 315, 0},
    // the music chain
    {2, 0, 333, 30}, {2, 1, 347, 45}, {2, 2, 365, 30}, {2, 3, 380, 60}, {2, 4, 396, 30},
    {2, 4, 398, 60}, {2, 5, 413, 60}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo6Waits = {
    zo6EventWaits,
    {},
    {{0, 1}, {1, 4}, {1, 5}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {1, 15}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
};

// Single play with the music: the arrival waves, the captain's fight through two aggression
// cycles, the drive-by with the flankers, the vehicle, its soldiers and paratroopers, its
// departure; the music held on past its last step, channel 1 falling silent again.
TEST_F(Zo6, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // The music flag is set on the engine's unit directly, and LateLevelData::Install runs before
  // the road starts.
  engine_.Unit(zo6).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo6", zo6Waits, [&] {
    Tick();
    Clear({612, 613, 614});
    ASSERT_TRUE(RunUntilCalled(Group(31)));
    Fire(209);
    // The occupant is set for one tick and then removed, so volume 209's camera monitor runs
    // exactly once.
    world().SetOccupants(zo6, 209, engine::OccupantPlayerOne);
    Tick();
    world().SetOccupants(zo6, 209, 0);
    Fire(212);
    // 310 ticks take the captain through his first aggression cycle before he dies.
    Ticks(310);
    Die(captain);
    Clear({615, 616});
    ASSERT_TRUE(RunUntilCalled(Line(fightOverLines[2])));
    Ticks(60);
    Fire(213);
    Fire(214);
    ASSERT_TRUE(RunUntilCalled(Wave(604)));
    // Occupants are set and cleared around volumes 210 and 211 in the same way as around 209.
    Fire(210);
    world().SetOccupants(zo6, 210, engine::OccupantPlayerOne);
    Tick();
    world().SetOccupants(zo6, 210, 0);
    Fire(211);
    world().SetOccupants(zo6, 211, engine::OccupantPlayerOne);
    Tick();
    world().SetOccupants(zo6, 211, 0);
    ASSERT_TRUE(RunUntilCalled(Wave(650)));
    // 260 ticks take the soldiers past their state-2 step before their waves are cleared.
    Ticks(260);
    Clear({602, 603, 650});
    ASSERT_TRUE(RunUntilCalled(Wave(652)));
    Clear({651, 652});
    Die(leader);
    ASSERT_TRUE(RunUntilCalled(hintShown));
    Ticks(40);
    PressAdvance();
    ASSERT_TRUE(RunUntilCalled(Group(33)));
    // Channel 1 is stopped so that the chain can reach its last queued track.
    world().StopMusic(engine::Channel1);
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(7681, \"BG_ZO7_01\", 0)"));
    Tick();
  });
  // The reward is paid exactly once to each of the two players.
  EXPECT_EQ(Calls("AwardCash(").size(), 2u);
  // With both channels stopped and 200 more ticks, the chain must add no calls beyond its
  // eighteen.
  world().StopMusic(engine::Channel0);
  world().StopMusic(engine::Channel1);
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
}

TEST_F(Zo6, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  // Running under a different event version must print only the version message.
  ExpectOnlyTheVersionMessage("zo6");
}

TEST(Zo6Module, VariableTableNamesTheUnitsVariablesInOrder) {
  // The unit's variables must sit in consecutive slots starting at 1138, in exactly this order
  // after the standard variables.
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo6", 1138,
      WithStandardVariables(
          {"unit_init", "multiplayergateopen", "powerup", "heavy1isdead", "combat2ison",
           "vohandle", "captain_toggle_agro", "aggrotarget", "adds1turnoff", "combat2isover",
           "driveby", "apc_done", "initializeboss", "apc_soldiers_spawned", "wavereset1",
           "wavereset2", "wavereset3", "apc_paratroopers_spawned", "wavereset4", "wavereset5",
           "prepflankers", "apc_drive_away", "music_guard01", "musicpass1", "music_guard02",
           "musicpass2", "music_guard03", "musicpass3", "music_guard04", "musicpass4",
           "music_guard05", "musicpass5", "music_guard06"}));
}

}  // namespace
