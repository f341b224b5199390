// su3, the field lessons, loaded from su_scripts.so and played in the stand-in engine: KX's
// beacon lesson and the alley, the alarms, the gate and the laser door, the two enemies, the
// mine and KX's revival, the exit arrow, and beside them the money and friendly-fire hints,
// KX's death watch, the music chain and the sounds.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using engine::Vec4;
// su3's unit number, which the logged calls show as 93: group(93,77) is the terrain group 77 that
// SetUp adds to su3, and placement(93,3864) is the placement kx.
constexpr int32_t su3 = engine::unit::su3;
// The object the script spawns from placement kx at entry. MsgMoveOrder sends go to it, its
// distance to the mine marker sets the mine off, and its dead bit fails the mission.
constexpr int32_t kx = 3864;
// The revival point. The script reads its AttrScriptedState: state 1 after both mine hints makes
// the script send it state 2 again, and state 3 counts as KX revived.
constexpr int32_t kxkit = 3866;

// Script variables of su3 the tests set or read.
enum : int32_t {
  // Each value is 3751 plus the name's place in the table that the Su3Module test checks. For
  // example sfxlaseroff is the 46th name, so 3751 + 45 = 3796. If the script's table moves, these
  // numbers and that test move together.
  su3loaded = 3751,
  sfxbeacon01 = 3762,
  sfxbeacon02 = 3764,
  missionreminder = 3765,
  unblockalley = 3766,
  sfxalarm = 3770,
  gateopen = 3771,
  kxnice = 3774,
  triggermusicend = 3775,
  sfxkxsplode = 3778,
  display_mine_tutorial = 3779,
  display_heal_tutorial = 3780,
  showexitarrow = 3782,
  sfxbeamoff1 = 3792,
  sfxbeamoff2 = 3793,
  sfxbeamoff3 = 3794,
  sfxbeamoff4 = 3795,
  sfxlaseroff = 3796,
};

// Runs su3's scripts in the engine against a hand-built world. Each test starts with nothing
// ticked, so the first Tick is the unit's entry tick.
class Su3 : public UnitPlay, public ::testing::Test {
 protected:
  // Open is wrapped so that a failed load stops SetUp before any world state is built on a unit
  // that never opened.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su3", su3));
    sim::World& w = world();
    // The returned unit state is not kept here. WithMusicAndSounds sets its stateFlags through the
    // same call.
    engine_.Unit(su3);
    // These are placements at their default position. The entry camera names 3894, 3895 and 3897,
    // and KX's move orders go to 3868 to 3872.
    for (int32_t marker :
         {3894, 3895, 3897, 3898, 3899, 3900, 3901, 3903, 3868, 3869, 3870, 3871, 3872}) {
      w.AddPlacement(su3, marker);
    }
    // The nearness tests measure from this placement. KX must be within 200 of it for the mine,
    // and a player within 300 for the heal hint.
    w.AddPlacement(su3, 3874, mineSpot);  // the mine's marker, away from where everyone stands
    // KX, the alarms and the enemies are placed and come alive when spawned.
    for (int32_t placed : {kx, 3861, 3862, 3881, 3882}) {
      w.AddPlacement(su3, placed);
      w.AddObject(placed).live = false;
    }
    // su1's copy of KX lives in su1, so the entry's RemoveObject(object(3799)) has something to
    // remove. The first test checks that it ends up gone.
    w.AddPlacement(engine::unit::su1, 3799);
    w.AddObject(3799);
    // These are objects the script messages or removes without spawning them: the two beacons 3860
    // and 3867, the mine 3865, the markers 3878 to 3880, the gate 3863, the laser parts 3890 to
    // 3893, and the revival point.
    for (int32_t object :
         {3860, 3865, 3867, 3878, 3879, 3880, 3883, 3884, 3863, 3890, 3891, 3892, 3893, kxkit}) {
      w.AddObject(object);
    }
    // Both money pickups sit at moneySpot, 10000 away from mineSpot on x, so one player cannot be
    // near the money and the mine at the same time.
    for (int32_t money : {3876, 3877}) w.AddObject(money).record.position = moneySpot;
    // Group 77 is the co-op group. While it is absent the entry holds, so the tests erase it to
    // make the entry wait.
    for (int32_t group : {77, 78, 31, 32, 21, 22, 25, 41, 42}) w.AddTerrainGroup(su3, group);
    // Entity 77 is where the laser hum plays (PlayEmitterSound(77, 0)). The sound set-up waits
    // until it exists, and the sounds test removes it to show this.
    w.AddLevelEntity(su3, 3875, 77);
    // With player two in su2, only player one is in su3, which is what the script treats as single
    // play. It hides groups 77 and 78 in its pending pass.
    w.Player(1).record.unitNumber = su3;
    w.Player(2).record.unitNumber = engine::unit::su2;
  }

  // A hint on screen is read (15.0) and closed with player one's advance button.
  void CloseHint() {
    world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, true);
    Ticks(16);
    world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, false);
  }
  // The players walk in and KX's beacon line is heard, its hint closed.
  void PastTheBeaconLine() {
    ASSERT_GT(PlayUntil("ShowHint(10310, 1)"), 0);
    CloseHint();
  }
  // The unit's music and sound set-up runs from the first tick.
  void WithMusicAndSounds() { engine_.Unit(su3).stateFlags = engine::UnitFlagMusic; }
  // The tests pass only object numbers that SetUp added, so the dereference always finds an
  // object.
  sim::ObjectState& Object(int32_t n) { return *world().Object(n); }
  void PlayTheWholeRoad();

  // The two points are 10000 apart on x and identical otherwise, so the mine marker and the money
  // are each measured alone.
  static constexpr Vec4 mineSpot = {5000.0f, 5000.0f, 5000.0f, 0.0f};
  static constexpr Vec4 moneySpot = {-5000.0f, 5000.0f, 5000.0f, 0.0f};
};

// The tick-1 calls of a player walking in: that player's entry camera, the entry
// set-up in single play, and KX's beacon line already starting on that tick.
Texts EntryCameraOf(int player) {
  // The player number picks which player's entry camera is expected. The other arguments name the
  // camera markers placed in SetUp.
  return CameraCalls(su3, player, 3894, 3897, 3895, 22, 200, 1, 0);
}
// The order is part of the check: the groups are hidden, su1's KX is removed, and only then is
// su3's KX spawned.
const Texts entrySetUp = {
    "SetTerrainGroupHidden(group(93,77), 1)", "SetTerrainGroupHidden(group(93,31), 1)",
    "SetTerrainGroupHidden(group(93,32), 1)", "RemoveObject(object(3799), 1)",
    "SpawnPlacement(placement(93,3864))",
};
// Only player one's walk-in registers the two money pickups, as PlayerTwoWalkingInFirst shows.
const Texts pickupsRegistered = {"RegisterPickup(0)", "RegisterPickup(1)"};
// BeginScriptedScene appears twice because the dialog opening and the line each begin a scene. The
// voice line starts on the entry tick itself.
const Texts kxBeaconLineStarts = {
    "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
    "OpenScreen(\"Rt\")",   "BeginScriptedScene()",
    "ShowText(103010)",     "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_037\", 1093)",
};
// multiplayergating in single play, in the pending pass: the co-op and gate groups hidden.
const Texts singlePlayGateOpens = {"SetTerrainGroupHidden(group(93,77), 1)",
                                   "SetTerrainGroupHidden(group(93,78), 1)"};

// Joined fixes the order across the five groups, so everything from the camera to the gate groups
// must come out of this one tick in exactly this sequence.
TEST_F(Su3, PlayerOneWalksInAndKxAsksForTheBeaconsOnTheSameTick) {
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCameraOf(1), entrySetUp, pickupsRegistered, kxBeaconLineStarts,
                           singlePlayGateOpens}));
  EXPECT_TRUE(world().Object(3799)->gone) << "su1's KX is gone";
  EXPECT_TRUE(world().Object(kx)->live) << "su3's KX is spawned";

  Tick();  // nothing of the entry repeats
  EXPECT_EQ(Did(), Texts{});
  // Count runs over the whole log, so a value of 1 means the entry ran once over both ticks.
  EXPECT_EQ(Count("RegisterPickup(0)"), 1);
  EXPECT_EQ(Count("SpawnPlacement(placement(93,3864))"), 1);
}

// The players are swapped so that player two is the one standing in su3 on tick 1.
TEST_F(Su3, PlayerTwoWalkingInFirstGetsKxsLineButNotThePickups) {
  world().Player(1).record.unitNumber = engine::unit::su2;
  world().Player(2).record.unitNumber = su3;
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCameraOf(2), entrySetUp, kxBeaconLineStarts, singlePlayGateOpens}))
      << "the pickups wait for player one";
  // Once player one joins, only its camera and the pickups come out. The set-up and KX's line are
  // not repeated for the second arrival.
  world().Player(1).record.unitNumber = su3;
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCameraOf(1), pickupsRegistered}));
}

// The money flags are cleared on the tick of entry: with the co-op group late, each pickup is
// still registered once and paid once.
TEST_F(Su3, EachMoneyPickupIsRegisteredAndPaidOnceEvenWhenTheEntryWaits) {
  // With group 77 missing on tick 1, the pickups are still registered, but the entry stops before
  // it spawns KX.
  world().Unit(su3)->groups.erase(77);  // the co-op group is not there when the players arrive
  Tick();
  EXPECT_EQ(Count("RegisterPickup(0)"), 1);
  EXPECT_EQ(Count("SpawnPlacement(placement(93,3864))"), 0) << "the entry waits at the group";
  // KillObject on a money object is how a pickup is taken here: the next tick logs CollectPickup
  // for both, even though the entry is still held.
  world().KillObject(3877);
  world().KillObject(3876);
  Tick();
  EXPECT_EQ(Did(), (Texts{"CollectPickup(0)", "CollectPickup(1)"}));
  // The group comes back, and three ticks give the held entry time to go on. The counts after this
  // show nothing was registered or paid twice.
  world().AddTerrainGroup(su3, 77);
  Ticks(3);
  EXPECT_EQ(Count("SpawnPlacement(placement(93,3864))"), 1) << "the entry went on";
  EXPECT_EQ(Count("RegisterPickup(0)"), 1);
  EXPECT_EQ(Count("RegisterPickup(1)"), 1);
  EXPECT_EQ(Count("CollectPickup(0)"), 1);
  EXPECT_EQ(Count("CollectPickup(1)"), 1);
}

TEST_F(Su3, KxsBeaconLineIsHeardAndClosesIntoTheBeaconHint) {
  const int32_t shown = PlayUntil("ShowHint(10310, 1)");
  // The tick is counted from tick 1, the entry tick on which the line was already started.
  EXPECT_EQ(shown, 38) << "30.0 to prepare the line, its tick of playing, 5.0 held, 1.0 to end";
  EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(11, 0, 30)", "ShowText(0)", "EndScriptedScene()",
                          "OpenScreen(\"Rt\")", "BeginScriptedScene()", "ShowHint(10310, 1)",
                          "ShowText(9005)"}));
  CloseHint();
  EXPECT_EQ(Count("ShowHint(10310, 1)"), 1);
}

// A beacon to place and the exact calls expected 25 ticks after its use is seen. This matches the
// 25.0 waits of blocks 8 and 9 in su3Waits.
struct BeaconCase {
  const char* name;
  int32_t beacon;
  Texts placed;  // 25.0 after the beacon is used
};

class Su3Beacons : public Su3, public ::testing::WithParamInterface<BeaconCase> {};

// The beacon is used, then one tick is taken so that the use is seen, and that tick is recorded.
// The placed calls must be missing after 24 more ticks and appear on the 25th.
TEST_P(Su3Beacons, APlacedBeaconSoundsShowsItsGroupGoesAndPaysBothPlayers) {
  const BeaconCase& c = GetParam();
  WithMusicAndSounds();
  PastTheBeaconLine();
  Object(c.beacon).attributes[engine::AttrUseState] = 1;
  Tick();
  const int32_t used = engine_.tick();
  Ticks(24);
  // Only the first expected call is checked early, since it leads the block's output.
  EXPECT_EQ(Count(c.placed.front()), 0);
  Tick();
  EXPECT_EQ(engine_.tick(), used + 25);
  EXPECT_EQ(Did(), c.placed);
  // Each player is paid exactly once by its own AwardCash call, the one for player 0 and the one
  // for player 1.
  EXPECT_EQ(world().Player(1).cash, 10000.0f);
  EXPECT_EQ(world().Player(2).cash, 10000.0f);
  Ticks(30);
  // After 55 ticks with one beacon, the alley flag is still 0, because the alley waits for both
  // beacons.
  EXPECT_EQ(Var(unblockalley), 0) << "one beacon does not open the alley";
  EXPECT_EQ(Count("AwardCash(0, 1, 10000)"), 1);
}

// Only beacon one also sends KX on to placement 3868. Beacon two differs in sound, group and
// object.
INSTANTIATE_TEST_SUITE_P(
    EachBeacon, Su3Beacons,
    ::testing::Values(
        BeaconCase{"one",
                   3860,
                   {"PlaySound(1, 0)", "SetTerrainGroupHidden(group(93,31), 0)",
                    "RemoveObject(object(3860), 1)",
                    "SendMessage(object(3864), MsgMoveOrder, {placement(93,3868), 0, 2, 5})",
                    "AwardCash(0, 1, 10000)", "AwardCash(1, 1, 10000)"}},
        BeaconCase{
            "two",
            3867,
            {"PlaySound(2, 0)", "SetTerrainGroupHidden(group(93,32), 0)",
             "RemoveObject(object(3867), 1)", "AwardCash(0, 1, 10000)", "AwardCash(1, 1, 10000)"}}),
    [](const ::testing::TestParamInfo<BeaconCase>& info) { return std::string(info.param.name); });

// Both beacons are used on the same tick. The alley group 21 is hidden on that tick, and the scene
// opens 15 later, matching the wait of 15 in block 11.
TEST_F(Su3, BothBeaconsOpenTheAlleyFourLinesLaterKxWalksOn) {
  PastTheBeaconLine();
  Object(3860).attributes[engine::AttrUseState] = 1;
  Object(3867).attributes[engine::AttrUseState] = 1;
  // The mark is taken before the use tick, so DidSince sees the whole scene, from the alley to
  // KX's last move order.
  const std::size_t mark = engine_.Mark();
  Tick();
  const int32_t placed = engine_.tick();
  EXPECT_EQ(Did(), Texts{"SetTerrainGroupHidden(group(93,21), 1)"}) << "the alley opens at once";

  const int32_t opened = PlayUntil("OpenScreen(\"Rt\")");
  EXPECT_EQ(opened, placed + 15);
  const int32_t lastOrder =
      PlayUntil("SendMessage(object(3864), MsgMoveOrder, {placement(93,3869), 0, 2, 5})");
  ASSERT_GT(lastOrder, 0);
  const Texts did = DidSince(mark);
  Texts lines;
  // The filter keeps only the voice lines and the 1030xx texts, so the check fixes the order of
  // the four speakers without depending on the scene's other calls.
  for (const std::string& call : did) {
    if (call.starts_with("StartVoiceLine") || call.starts_with("ShowText(1030"))
      lines.push_back(call);
  }
  EXPECT_EQ(
      lines,
      (Texts{"ShowText(103030)", "StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_005\", 1093)",
             "ShowText(103040)", "StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_OBJ_008\", 1093)",
             "ShowText(103050)", "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_010\", 1093)",
             "ShowText(103060)", "StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_044\", 1093)"}));
  EXPECT_TRUE(
      ContainsRun(did, {"FadeScreenLayer(11, 0, 30)", "ShowText(0)",
                        "SendMessage(object(3880), MsgSetObjectState, 0)", "EndScriptedScene()",
                        "SendMessage(object(3864), MsgMoveOrder, {placement(93,3869), 0, 2, 5})"}));
  // Marker 3880 goes back to state 1 exactly 600 ticks after KX's last order, matching block 11's
  // wait of 600. The value 700 only limits how far PlayUntil looks.
  EXPECT_EQ(PlayUntil("SendMessage(object(3880), MsgSetObjectState, 1)", 700), lastOrder + 600);
}

// Volume 710 shows the beacon hint again at once, without waiting. After each close, the next one
// comes 90.0 later, and only while the alley is still closed.
TEST_F(Su3, TheBeaconReminderReturns90AfterItClosesUntilTheAlleyOpens) {
  PastTheBeaconLine();
  world().FireVolume(su3, 710);
  Tick();
  EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", "ShowHint(10310, 1)", "ShowText(9005)"}));
  CloseHint();
  const int32_t closed = engine_.tick() - 1;  // the advance was first seen 15.0 after the hint
  // The 90 of block 10 plus the one tick the block needs to arm again gives 91. For example, if
  // closed is 60, the hint returns on tick 151.
  EXPECT_EQ(PlayUntil("ShowHint(10310, 1)"), closed + 91);
  CloseHint();

  // The alley opens while the reminder waits its 90.0: that wait runs out and none follows.
  Object(3860).attributes[engine::AttrUseState] = 1;
  Object(3867).attributes[engine::AttrUseState] = 1;
  // The count is taken after the second close, so any later ShowHint(10310, 1) would raise it.
  const int before = Count("ShowHint(10310, 1)");
  Ticks(400);
  EXPECT_EQ(Count("ShowHint(10310, 1)"), before);
  EXPECT_EQ(Var(missionreminder), 0) << "missionreminder is back to 0 after the running reminder";
}

// The alley is already open when volume 710 fires, so the reminder never starts at all.
TEST_F(Su3, BeaconsPlacedBeforeVolume710MeanNoReminder) {
  PastTheBeaconLine();
  Object(3860).attributes[engine::AttrUseState] = 1;
  Object(3867).attributes[engine::AttrUseState] = 1;
  Tick();
  world().FireVolume(su3, 710);
  Ticks(300);
  EXPECT_EQ(Count("ShowHint(10310, 1)"), 1) << "only KX's beacon hint";
}

// Both alarms are spawned inside KX's alarm line, which is why they are live on the same tick.
TEST_F(Su3, Volume709BringsKxsAlarmLineAndTheTwoAlarms) {
  PastTheBeaconLine();
  world().FireVolume(su3, 709);
  Tick();
  EXPECT_EQ(
      Did(),
      (Texts{"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Rt\")",
             "BeginScriptedScene()", "SpawnPlacement(placement(93,3861))",
             "SpawnPlacement(placement(93,3862))", "RampSoundGroup(9, 50, 30)", "ShowText(103070)",
             "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_011\", 1093)"}));
  EXPECT_TRUE(Object(3861).live);
  EXPECT_TRUE(Object(3862).live);
  ASSERT_GT(PlayUntil("OpenScreen(\"Rt\")"), 0);
  // When the scene ends, both alarm objects go to state 2 and the sound group ramps back up from
  // the 50 set at the start to 100.
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(3883), MsgSetObjectState, 2)",
                          "SendMessage(object(3884), MsgSetObjectState, 2)",
                          "RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)", "ShowText(0)",
                          "EndScriptedScene()", "OpenScreen(\"Rt\")"}));
  Ticks(50);
  // Over 50 more ticks KX's alarm line is not said again, so volume 709 speaks once.
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_011\", 1093)"), 1);
}

class Su3AlarmVolume : public Su3, public ::testing::WithParamInterface<bool> {};

// With the parameter true, both alarms are made live at state 2 before volume 711 fires, and the
// alarm sound must not play. With it false they are never spawned, and the volume plays
// PlaySound(4, 0) once.
TEST_P(Su3AlarmVolume, Volume711SoundsTheAlarmOnlyWhileTheAlarmsStand) {
  const bool alarmsShot = GetParam();
  WithMusicAndSounds();
  Tick();
  if (alarmsShot) {
    for (int32_t alarm : {3861, 3862}) {
      Object(alarm).live = true;
      Object(alarm).attributes[engine::AttrScriptedState] = 2;
    }
    // This extra tick lets the script see the shot alarms before the volume fires.
    Tick();
  }
  world().FireVolume(su3, 711);
  Ticks(5);
  EXPECT_EQ(Count("PlaySound(4, 0)"), alarmsShot ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(AlarmsStandingOrShot, Su3AlarmVolume, ::testing::Bool());

// The alarms are shot, and the gate opens 45 ticks later: 44 ticks without it and then the 45th
// with it, which matches block 14's wait of 45. After that the beams go one every 20 ticks, at
// shot+65, shot+85 and shot+105.
TEST_F(Su3, ShotAlarmsOpenTheGateTheLaserDoorGoesOffBeamByBeamAndTwoEnemiesComeIn) {
  WithMusicAndSounds();
  Tick();
  for (int32_t alarm : {3861, 3862}) {
    Object(alarm).live = true;
    Object(alarm).attributes[engine::AttrScriptedState] = 2;
  }
  Tick();
  const int32_t shot = engine_.tick();
  Ticks(44);
  EXPECT_EQ(Count("SendMessage(object(3863), MsgSetObjectState, 1)"), 0);
  Tick();
  // Within the gate tick, the laser hum on entity 77 stops before the laser-off sound plays.
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(3863), MsgSetObjectState, 1)",
                          "SetTerrainGroupHidden(group(93,41), 1)", "RemoveObject(object(3892), 1)",
                          "PlaySound(9, 0)", "StopEmitterSound(77, 0)", "PlaySound(5, 0)"}));
  EXPECT_EQ(Var(gateopen), 1);
  Ticks(20);
  EXPECT_EQ(engine_.tick(), shot + 65);
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(93,42), 1)", "RemoveObject(object(3893), 1)",
                          "PlaySound(6, 0)"}));
  Ticks(20);
  EXPECT_EQ(Did(), (Texts{"RemoveObject(object(3890), 1)", "PlaySound(7, 0)"}));
  Ticks(20);
  EXPECT_EQ(Did(), (Texts{"RemoveObject(object(3891), 1)", "BeginScriptedScene()",
                          "ShowHint(10330, 1)", "ShowText(9005)", "PlaySound(8, 0)"}));
  // The skip button is held from here, so the gate hint closes without CloseHint. PlayUntil then
  // gives the enemy spawn at most 20 ticks.
  world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, true);
  EXPECT_GT(PlayUntil("SpawnPlacement(placement(93,3881))", 20), 0);
  EXPECT_EQ(Did(),
            (Texts{"ShowText(0)", "EndScriptedScene()", "RampSoundGroup(9, 50, 30)",
                   "SpawnPlacement(placement(93,3881))", "SpawnPlacement(placement(93,3882))",
                   "SendMessage(object(3881), MsgMoveOrder, {placement(93,3871), 0, 2, 5})",
                   "SendMessage(object(3882), MsgMoveOrder, {placement(93,3872), 0, 2, 5})"}));
}

// How the first enemy leaves the fight: both a dead enemy and one that is gone count.
struct EnemyEnd {
  const char* name;
  void (*end)(sim::ObjectState& enemy);
};

class Su3Enemies : public Su3, public ::testing::WithParamInterface<EnemyEnd> {};

// The gate flag is set directly, so the fight starts without playing the alarms. The enemies are
// made live by hand, standing in for their SpawnPlacement.
TEST_P(Su3Enemies, KxSpeaksOnlyOnceBothEnemiesHaveBeenSpawnedAndBeaten) {
  Tick();
  Var(gateopen) = 1;  // the gate is open and the enemies are on their way
  Ticks(3);
  // At this point both enemies are unspawned and not live, and being unspawned does not count as
  // beaten.
  EXPECT_EQ(Var(kxnice), 0) << "enemies not spawned yet are not dead";
  Object(3881).live = true;
  GetParam().end(Object(3881));
  Ticks(3);
  EXPECT_EQ(Var(kxnice), 0) << "the second enemy is not spawned yet";
  Object(3882).live = true;
  Ticks(3);
  EXPECT_EQ(Var(kxnice), 0) << "the second enemy still fights";
  world().KillObject(3882);
  // The mark is taken before the tick on which the second enemy's death is seen, so KX's line must
  // come from that tick alone.
  const std::size_t mark = engine_.Mark();
  Tick();
  EXPECT_EQ(Var(kxnice), 1);
  EXPECT_TRUE(
      ContainsRun(DidSince(mark), {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                                   "OpenScreen(\"Rt\")", "BeginScriptedScene()", "ShowText(103090)",
                                   "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_015\", 1093)"}));
}

// Setting the dead bit and setting gone are two separate ways out, and each must count as the
// first enemy beaten.
INSTANTIATE_TEST_SUITE_P(
    FirstEnemy, Su3Enemies,
    ::testing::Values(EnemyEnd{"dead",
                               [](sim::ObjectState& e) {
                                 e.attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
                               }},
                      EnemyEnd{"gone", [](sim::ObjectState& e) { e.gone = true; }}),
    [](const ::testing::TestParamInfo<EnemyEnd>& info) { return std::string(info.param.name); });

// The enemies are made live and killed before any tick sees them, so both are spawned and beaten
// on the first check.
TEST_F(Su3, AfterTheFightKxWalksOnAndTheBattleMusicEnds) {
  Tick();
  Var(gateopen) = 1;
  for (int32_t enemy : {3881, 3882}) {
    Object(enemy).live = true;
    world().KillObject(enemy);
  }
  const int32_t hidden = PlayUntil("SetTerrainGroupHidden(group(93,22), 1)");
  ASSERT_GT(hidden, 0);
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(93,22), 1)", "RampSoundGroup(9, 100, 30)",
                          "FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));
  // The fight's end is what sets triggermusicend, which the music chain waits for.
  EXPECT_EQ(Var(triggermusicend), 1);
  Tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(3864), MsgMoveOrder, {placement(93,3871), 0, 2, 5})"});
  // EndScriptedScene comes 91 ticks after group 22 hides: the 90 of block 15 plus the tick in
  // between. The value 100 only limits the search.
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 100), hidden + 91);
}

// A distance test: who stands where relative to what, and whether the block fires.
struct Nearness {
  const char* name;
  int who;           // 0 KX, 1 player one, 2 player two
  int32_t near;      // the marker (placement of su3) or money object it is measured from
  bool toMarker;     // near a placement, else near an object
  float offset;      // along one axis
  const char* call;  // what the unit does when near
  bool fires;
};

class Su3Distances : public Su3, public ::testing::WithParamInterface<Nearness> {};

// Each boundary is checked at the limit itself and 0.5 past it, so a distance equal to the limit
// counts as near.
TEST_P(Su3Distances, OnTheBoundaryCountsAsNear) {
  const Nearness& c = GetParam();
  // the money pickups stand apart, so that each one's nearness counts alone
  for (int32_t money : {3876, 3877}) {
    if (money != c.near) Object(money).record.position = {-9000.0f, -9000.0f, -9000.0f, 0.0f};
  }
  Tick();  // KX is spawned
  // The base is read after the first tick, from the placement or from the object, so the offset
  // starts from where the script itself measures.
  const Vec4 base = c.toMarker ? world().PlacementOf(su3, c.near)->record.position
                               : Object(c.near).record.position;
  Vec4 at = base;
  at.y += c.offset;
  if (c.who == 0) Object(kx).record.position = at;
  if (c.who == 1) world().Player(1).record.position = at;
  if (c.who == 2) world().Player(2).record.position = at;
  // Two ticks give the script one tick to see the new position and one to act on it.
  Ticks(2);
  EXPECT_EQ(Count(c.call), c.fires ? 1 : 0);
}

// The limits are 200 from the mine for KX, 300 from the mine for either player, and 160 from
// either money object for player one only. The last case puts player two right on the money and
// expects no hint.
INSTANTIATE_TEST_SUITE_P(
    NearOrNot, Su3Distances,
    ::testing::Values(
        Nearness{"KxAt200FromTheMine", 0, 3874, true, 200.0f,
                 "SendMessage(object(3865), MsgSetObjectState, 1)", true},
        Nearness{"KxBeyond200", 0, 3874, true, 200.5f,
                 "SendMessage(object(3865), MsgSetObjectState, 1)", false},
        Nearness{"PlayerOneAt300FromTheMine", 1, 3874, true, -300.0f, "ShowHint(10350, 1)", true},
        Nearness{"PlayerTwoAt300FromTheMine", 2, 3874, true, 300.0f, "ShowHint(10350, 1)", true},
        Nearness{"PlayerOneBeyond300", 1, 3874, true, 300.5f, "ShowHint(10350, 1)", false},
        Nearness{"PlayerOneAt160FromTheLargeMoney", 1, 3876, false, 160.0f, "ShowHint(10360, 1)",
                 true},
        Nearness{"PlayerOneAt160FromTheSmallMoney", 1, 3877, false, -160.0f, "ShowHint(10360, 1)",
                 true},
        Nearness{"PlayerOneBeyond160", 1, 3877, false, 160.5f, "ShowHint(10360, 1)", false},
        Nearness{"OnlyPlayerOneStartsTheMoneyHint", 2, 3876, false, 0.0f, "ShowHint(10360, 1)",
                 false}),
    [](const ::testing::TestParamInfo<Nearness>& info) { return std::string(info.param.name); });

// After both mine hints, the revival point falling back to state 1 is set to 2 again, and again
// each 10.0 for as long as it stays at 1.
TEST_F(Su3, TheRevivalPointIsSetBackToTwoEveryTenWhileItFallsToOne) {
  // The mine and heal flags are set directly so that the set-back block starts without playing the
  // mine scene.
  const std::string setToTwo = "SendMessage(object(3866), MsgSetObjectState, 2)";
  Tick();
  Var(display_mine_tutorial) = 1;
  Var(display_heal_tutorial) = 1;
  Object(kxkit).attributes[engine::AttrScriptedState] = 1;
  // The first set-back must come within 5 ticks of the point falling to state 1.
  const int32_t first = PlayUntil(setToTwo, 5);
  ASSERT_GT(first, 0);
  const int32_t second = PlayUntil(setToTwo, 30);
  ASSERT_GT(second, 0);
  // TicksHeld turns 10.0 into ticks at the context's frame time, so this check follows the frame
  // time rather than a fixed count.
  EXPECT_EQ(second - first, TicksHeld(10.0f, engine_.context().frameTime) + 1)
      << "10.0 held, then the block arms again";
  // At state 2 the block keeps polling but sends nothing, which is what the count of 2 after 30
  // ticks shows.
  Object(kxkit).attributes[engine::AttrScriptedState] = 2;
  Ticks(30);
  EXPECT_EQ(Count(setToTwo), 2) << "a point at 2 is left alone";
}

TEST_F(Su3, TheMoneyHintCyclesTheMoneyMarkerOver900) {
  Tick();
  // The player is placed on the large money itself, at distance 0, well inside 160.
  world().Player(1).record.position = Object(3876).record.position;
  Tick();
  EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", "ShowHint(10360, 1)", "ShowText(9005)"}));
  CloseHint();
  // Like the reminder, the close is counted from the tick before the current one, which is when
  // the advance was seen.
  const int32_t off = engine_.tick() - 1;
  EXPECT_EQ(Count("SendMessage(object(3878), MsgSetObjectState, 0)"), 1);
  // The money marker 3878 goes off when the hint closes and comes back exactly 900 later. This
  // matches block 22's wait of 900, with no extra tick here.
  EXPECT_EQ(PlayUntil("SendMessage(object(3878), MsgSetObjectState, 1)", 1000), off + 900);
  EXPECT_EQ(Count("ShowHint(10360, 1)"), 1);
}

TEST_F(Su3, KxWalksOntoTheMineAndIsRevivedThenLeadsOnUnderTheExitArrow) {
  WithMusicAndSounds();
  Tick();
  // KX is placed on the mine marker, at distance 0, so the mine goes off on the next tick.
  Object(kx).record.position = world().PlacementOf(su3, 3874)->record.position;
  Tick();
  const int32_t blast = engine_.tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(3865), MsgSetObjectState, 1)"});
  Ticks(5);
  // The sound and KX's turn come 5 after the blast, matching block 17's wait of 5. Its next wait
  // of 25 brings the mine hint to blast+30.
  EXPECT_EQ(engine_.tick(), blast + 5);
  EXPECT_EQ(Did(), (Texts{"PlaySound(3, 0)",
                          "MakeFacingParam(object(3864), object(3866), {3, 0, 5, 1, 2})",
                          "SendMessage(object(3864), MsgFaceTowards, facing(object(3864), "
                          "object(3866), {3, 0, 5, 1, 2}))",
                          "CommitFacing(object(3864), 0)", "FadeScreenLayer(11, 0, 25)"}));
  EXPECT_EQ(PlayUntil("ShowHint(10340, 1)", 30), blast + 30);
  CloseHint();
  EXPECT_EQ(Var(display_mine_tutorial), 1);
  // WithoutLookups takes the lookup entries out of the whole log, so the run after the hint can be
  // matched even though it spans several ticks.
  EXPECT_TRUE(
      ContainsRun(sim::Texts(sim::WithoutLookups(engine_.log())),
                  {"ShowText(0)", "EndScriptedScene()", "AttachToObject(object(3866), 3864, 0)",
                   "SendMessage(object(3866), MsgSetObjectState, 2)", "EndScriptedScene()"}));

  // The players revive KX through the kit; su4 is not there yet, so KX waits to lead on.
  Object(kxkit).attributes[engine::AttrScriptedState] = 3;
  // State 3 marks the revival. KX turns to the kit, the kit is removed and group 25 is hidden on
  // the same tick.
  Tick();
  EXPECT_EQ(Did(), (Texts{"MakeFacingParam(object(3864), object(3866), {6, 0, 5, 1, 1})",
                          "SendMessage(object(3864), MsgFaceTowards, facing(object(3864), "
                          "object(3866), {6, 0, 5, 1, 1}))",
                          "CommitFacing(object(3864), 0)", "RemoveObject(object(3866), 1)",
                          "SetTerrainGroupHidden(group(93,25), 1)"}));
  // Without su4 loaded, KX's move to su4's placement (94,3904) cannot be given, so nothing comes
  // out for five ticks.
  Ticks(5);
  EXPECT_EQ(Did(), Texts{});
  world().AddUnit(engine::unit::su4);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(3864), MsgMoveOrder, {placement(94,3904), 0, 2, 5})",
                          "BeginScriptedScene()", "ShowHint(10370, 1)", "ShowText(9005)"}));
  EXPECT_EQ(Var(showexitarrow), 0) << "the arrow waits for the hint";
  CloseHint();
  EXPECT_EQ(Var(showexitarrow), 2);
  // The exit marker 3879 goes off and then back on within 700 ticks, which covers block 21's wait
  // of 600.
  const int32_t shown = PlayUntil("SendMessage(object(3879), MsgSetObjectState, 1)", 700);
  EXPECT_EQ(Count("SendMessage(object(3879), MsgSetObjectState, 0)"), 1);
  EXPECT_EQ(Count("SendMessage(object(3879), MsgSetObjectState, 1)"), 1);
  EXPECT_GT(shown, 0);
  // Over 700 more ticks the marker is not turned off again, so the arrow cycle runs once.
  Ticks(700);
  EXPECT_EQ(Count("SendMessage(object(3879), MsgSetObjectState, 0)"), 1) << "the arrow shows once";
}

// At state 1 the set-back is sent on the first tick and again after each 10.0. Twenty-three ticks
// hold three sends, and state 2 stops any more.
TEST_F(Su3, TheRevivalPointIsSetBackWheneverItFallsToState1) {
  Tick();
  Var(display_mine_tutorial) = 1;  // the mine went off
  Var(display_heal_tutorial) = 1;  // and the heal hint was shown
  Object(kxkit).attributes[engine::AttrScriptedState] = 1;
  Ticks(23);
  EXPECT_EQ(Count("SendMessage(object(3866), MsgSetObjectState, 2)"), 3)
      << "on the first tick and again after each 10.0";
  Object(kxkit).attributes[engine::AttrScriptedState] = 2;
  Ticks(30);
  EXPECT_EQ(Count("SendMessage(object(3866), MsgSetObjectState, 2)"), 3);
}

// The trace of each tick after the send must show block 18 parked at its timed wait of 10, not
// running past it.
TEST_F(Su3, TheRevivalPointSetBackHoldsItsTenAtLine441) {
  Tick();
  Var(display_mine_tutorial) = 1;
  Var(display_heal_tutorial) = 1;
  Object(kxkit).attributes[engine::AttrScriptedState] = 1;
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(3866), MsgSetObjectState, 2)"));
  // Five ticks are checked, which stays inside the wait of 10, so the block is still parked on
  // every one of them.
  for (int i = 0; i < 5; ++i) {
    Tick();
    EXPECT_TRUE(Contains(TraceNow(), "su3_event01_block18_line 441")) << "tick " << Now();
  }
}

TEST_F(Su3, Volume706BeginsKxsWalkToTheMineUnderTheBarsOnce) {
  Tick();
  // Volume 706 fires after the entry, so KX's walk begins on the next tick. The bars fade up over
  // 15 before the move order is given.
  world().FireVolume(su3, 706);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 15)",
              "SendMessage(object(3864), MsgMoveOrder, {placement(93,3870), 0, 2, 5})"}));
  Ticks(5);
  // The fade-in is counted over five more ticks to show the volume is acted on once.
  EXPECT_EQ(Count("FadeScreenLayer(11, 100, 15)"), 1);
}

TEST_F(Su3, KxsDeathFailsTheMissionOnce) {
  Tick();
  // Only KX's dead bit is set. The next tick must send the mission failure to player1 and do
  // nothing else.
  Object(kx).attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  Tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(player1, MsgMissionFailed, 0)"});
  Ticks(10);
  EXPECT_EQ(Count("SendMessage(player1, MsgMissionFailed, 0)"), 1);
}

// One cause of friendly fire, applied to the world before the tick that should show the hint.
struct FriendlyFire {
  const char* name;
  void (*happen)(sim::World& w);
};

class Su3FriendlyFire : public Su3, public ::testing::WithParamInterface<FriendlyFire> {};

// Each of the three causes must show hint 10280. After it is closed, further hits over 100 ticks
// show nothing more.
TEST_P(Su3FriendlyFire, TheFriendlyFireHintShowsOnceEver) {
  PastTheBeaconLine();
  GetParam().happen(world());
  Tick();
  EXPECT_EQ(Did(),
            (Texts{"ShowText(0)", "BeginScriptedScene()", "ShowHint(10280, 1)", "ShowText(9005)"}));
  CloseHint();
  Ticks(100);  // the shooting goes on
  EXPECT_EQ(Count("ShowHint(10280, 1)"), 1);
}

// The three causes are the volume, KX hit by a player, and player two hit by a player.
INSTANTIATE_TEST_SUITE_P(
    EachCause, Su3FriendlyFire,
    ::testing::Values(
        FriendlyFire{"Volume714", [](sim::World& w) { w.FireVolume(su3, 714); }},
        FriendlyFire{"KxHit",
                     [](sim::World& w) { w.Object(kx)->attributes[engine::AttrHitByPlayer] = 1; }},
        FriendlyFire{"PlayerTwoHit",
                     [](sim::World& w) { w.Player(2).attributes[engine::AttrHitByPlayer] = 1; }}),
    [](const ::testing::TestParamInfo<FriendlyFire>& info) {
      return std::string(info.param.name);
    });

// Volume 709 fires before tick 1, so the first track starts while the alarm scene also starts. The
// second channel waits for the first pass.
TEST_F(Su3, TheMusicChainRunsOnceInOrderAndEndsQueueingSu4sTrack) {
  WithMusicAndSounds();
  world().FireVolume(su3, 709);  // the alarm volume, before the first track has settled
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 15, 0)"}));
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_SU1_01\", 0, 45)"), 0) << "waits for the first pass";
  // Tick 31 is tick 1 plus event 2 block 0's wait of 30. The next step comes 75 later, at 106,
  // from block 1's wait of 75.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(11520, \"MX_SU1_01\", 0)"), 31);
  EXPECT_TRUE(ContainsRun(
      Did(), {"QueueMusicTrack(11520, \"MX_SU1_01\", 0)",
              "SetMusicChannel(0, \"MX_SU1_01\", 0, 45)", "SetMusicChannel(1, \"\", 30, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7681, \"BG_SU1_01\", 0)"), 31 + 75);
  Ticks(20);
  EXPECT_EQ(Count("SetMusicChannel(0, \"\", 30, 0)"), 0) << "the fight is not over";
  // The flag is set by hand, standing for the fight's end, which AfterTheFight shows setting it.
  Var(triggermusicend) = 1;  // the fight is over
  Tick();
  const int32_t ended = engine_.tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)"}));
  // su4's track is queued 30 after the end, matching block 2's wait of 30.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7680, \"BG_SU4_01\", 0)"), ended + 30);
  Ticks(200);
  // BG_SU1_01 on channel 1 is set twice in all, at the start and at the end. Over 200 more ticks
  // the chain does not start again.
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_SU1_01\", 0, 30)"), 2);
  EXPECT_EQ(Count("QueueMusicTrack(7680, \"BG_SU4_01\", 0)"), 1);
}

TEST_F(Su3, TheSoundsAreCreatedOnceTheLaserHumsEntityIsThere) {
  WithMusicAndSounds();
  sim::UnitState& level = *world().Unit(su3);
  // Both the entity list and the table's count are cleared, so the unit reads as having no entity
  // 77.
  level.entities.clear();
  level.table.entityCount = 0;
  Ticks(5);
  EXPECT_EQ(Count("PlayEmitterSound(77, 0)"), 0);
  EXPECT_EQ(Var(sfxbeacon01), 0) << "no beacon sound yet";
  world().AddLevelEntity(su3, 3875, 77);
  Tick();
  const Texts did = Did();
  // Nine sounds are created in this order once the hum starts. Below, the nine sound variables
  // must all be non-zero.
  EXPECT_TRUE(ContainsRun(
      did, {"PlayEmitterSound(77, 0)", "CreateSound(2121, 1093)", "CreateSound(2121, 1093)",
            "CreateSound(2122, 1093)", "CreateSound(1914, 1093)", "CreateSound(1942, 1093)",
            "CreateSound(1942, 1093)", "CreateSound(1942, 1093)", "CreateSound(1942, 1093)",
            "CreateSound(1941, 1093)"}));
  for (int32_t sound : {sfxbeacon01, sfxbeacon02, sfxalarm, sfxkxsplode, sfxbeamoff1, sfxbeamoff2,
                        sfxbeamoff3, sfxbeamoff4, sfxlaseroff}) {
    EXPECT_NE(Var(sound), 0) << "sound variable " << sound;
  }
  // The hum is not restarted on later ticks.
  Ticks(5);
  EXPECT_EQ(Count("PlayEmitterSound(77, 0)"), 1);
}

// Group 77 is removed so that the entry block waits. The second tick's trace then holds event 0's
// two entry blocks and KX's line block, waiting where they do.
TEST_F(Su3, TheTraceShowsWaitLinesAndNothingOfTheBlocksThatNeverWait) {
  TraceOn();
  world().Unit(su3)->groups.erase(77);
  Tick();
  Tick();
  // OfTick keeps only the current tick's log entries, so the first tick's output is left out.
  const Texts all = sim::Texts(sim::OfTick(engine_.log(), engine_.tick()));
  EXPECT_TRUE(ContainsRun(all, {"su3_event00_block0_line 0"}));
  EXPECT_TRUE(ContainsRun(all, {"su3_event00_block1_line 41"}));
  EXPECT_TRUE(ContainsRun(all, {"su3_event01_block7_line 174"}));
  for (const std::string& line : all) {
    // Event 1's blocks 2, 3, 4, 6, 13 and 23 have no wait, so they never appear in the trace.
    for (int block : {2, 3, 4, 6, 13, 23}) {
      EXPECT_FALSE(line.starts_with("su3_event01_block" + std::to_string(block) + "_line")) << line;
    }
  }
}

// su3's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su3Waits = {
    // entry camera; entry set-up; signal cameras; friendly-fire hint
    {0, 0, 28, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 41, 0}, {0, 1, 60, 0}, {0, 1, 61, 0}, {0, 1, 62, 0},
    {1, 0, 77, 0, "signalcamera ends in its tick"},

    {1, 1, 81, 0, "signalcamera ends in its tick"},
    {1, 5, 141, 0},
    // KX asks for the beacons; beacon one; beacon two; the reminder
    {1, 7, 171, 0, "dialog_open ends in its tick"},
    {1, 7, 174, 0}, {1, 7, 176, 0}, {1, 7, 182, 0}, {1, 8, 209, 25},
    {1, 8, 213, 0}, {1, 8, 214, 0}, {1, 8, 216, 0}, {1, 9, 228, 25}, {1, 9, 230, 0},
    {1, 9, 231, 0}, {1, 10, 244, 0}, {1, 10, 245, 90},
    // the alley opens
    {1, 11, 256, 0}, {1, 11, 257, 15},
    {1, 11, 258, 0, "dialog_open ends in its tick"},
    {1, 11, 262, 0}, {1, 11, 264, 0},
    {1, 11, 266, 0}, {1, 11, 268, 0}, {1, 11, 269, 0}, {1, 11, 272, 0}, {1, 11, 275, 0},
    {1, 11, 276, 600}, {1, 11, 277, 0},
    // the alarms
    {1, 12, 290, 0, "dialog_open ends in its tick"},
    {1, 12, 299, 0}, {1, 12, 300, 0}, {1, 12, 302, 0}, {1, 12, 303, 0},
    // the gate and the lasers
    {1, 14, 335, 45}, {1, 14, 336, 0}, {1, 14, 340, 0}, {1, 14, 341, 0}, {1, 14, 344, 20},
    {1, 14, 345, 0}, {1, 14, 346, 0}, {1, 14, 348, 20}, {1, 14, 349, 0}, {1, 14, 351, 20},
    {1, 14, 352, 0}, {1, 14, 354, 0}, {1, 14, 359, 0}, {1, 14, 360, 0},
    // the enemies beaten; KX on towards the mine
    {1, 15, 371, 0, "dialog_open ends in its tick"},
    {1, 15, 375, 0}, {1, 15, 376, 0}, {1, 15, 378, 0}, {1, 15, 386, 1},
    {1, 15, 387, 0}, {1, 15, 388, 90}, {1, 16, 407, 0},
    // the mine; the revival point set back
    {1, 17, 419, 0}, {1, 17, 420, 5}, {1, 17, 422, 0}, {1, 17, 424, 25}, {1, 17, 425, 0},
    {1, 17, 426, 0}, {1, 17, 427, 0}, {1, 18, 440, 0}, {1, 18, 441, 10},
    // the heal hint; KX revived; the exit arrow; the money hint
    {1, 19, 455, 0}, {1, 20, 466, 0}, {1, 20, 467, 0}, {1, 20, 468, 0}, {1, 20, 469, 0},
    {1, 20, 471, 0}, {1, 21, 482, 0}, {1, 21, 483, 600}, {1, 21, 484, 0}, {1, 22, 507, 0},
    {1, 22, 514, 0}, {1, 22, 515, 900}, {1, 22, 516, 0},
    // the music chain; the sound set-up; the laser hum off; the beams off
    {2, 0, 549, 30}, {2, 1, 563, 75}, {2, 2, 577, 30}, {2, 3, 593, 0}, {2, 4, 612, 0},
    {2, 5, 622, 20}, {2, 5, 624, 20}, {2, 5, 626, 20}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su3Road = {
    su3Waits,
    {},
    {{0, 1}, {1, 7}, {1, 8}, {1, 9}, {1, 11}, {1, 12}, {1, 14}, {1, 15}, {1, 16}, {1, 17}, {1, 19}, {1, 20}, {1, 21}, {1, 22}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
};

// The lessons one after the other, as the players play them, to the exit arrow, each wait where
// the script has it; then nothing of the unit is left waiting: only the three camera blocks poll,
// no watcher is left to react to a button, and the music has stepped once through its chain.
TEST_F(Su3, TheWholeRoadWaitsWhereTheScriptDoesAndEndsUnderTheExitArrowWithNothingLeftWaiting) {
  WithMusicAndSounds();
  // The services are saved so that the level data installed late for the road can be put back
  // afterwards.
  const engine::HostServices onTime = engine_.services();
  LateLevelData::Install(engine_);
  // ExpectRoad plays the road and checks it against su3Road: each wait of su3Waits, and the traced
  // blocks that run only once.
  ExpectRoad("su3", su3Road, [&] { PlayTheWholeRoad(); });
  engine_.services() = onTime;  // the level data all there from now on
  EXPECT_EQ(Count("SendMessage(object(3879), MsgSetObjectState, 1)"), 1) << "the exit arrow";
  EXPECT_EQ(Count("QueueMusicTrack(7680, \"BG_SU4_01\", 0)"), 1) << "su4's track is queued";

  TraceOn();
  Tick();
  EXPECT_EQ(Did(), Texts{});
  EXPECT_EQ(TraceNow(), (Texts{"su3_event00_block0_line 0", "su3_event01_block0_line 0",
                               "su3_event01_block1_line 0"}));
  TraceOff();
  const std::size_t mark = engine_.Mark();
  // Holding skip for 100 ticks brings out nothing, so no watcher for a button is left.
  world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, true);
  Ticks(100);
  EXPECT_EQ(DidSince(mark), Texts{});
  // MusicCalls keeps only the music calls. The nine expected here are the whole chain, each played
  // once from the first track to su4's.
  EXPECT_EQ(
      MusicCalls(engine_),
      (Texts{"SetMusicChannel(1, \"BG_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 15, 0)",
             "QueueMusicTrack(11520, \"MX_SU1_01\", 0)", "SetMusicChannel(0, \"MX_SU1_01\", 0, 45)",
             "SetMusicChannel(1, \"\", 30, 0)", "QueueMusicTrack(7681, \"BG_SU1_01\", 0)",
             "SetMusicChannel(1, \"BG_SU1_01\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)",
             "QueueMusicTrack(7680, \"BG_SU4_01\", 0)"}));
}

// The lessons one after the other, as the players play them, to the exit arrow.
void Su3::PlayTheWholeRoad() {
  // Each step waits for the call that proves the previous lesson finished before it changes the
  // world for the next one.
  PastTheBeaconLine();
  Object(3860).attributes[engine::AttrUseState] = 1;
  Object(3867).attributes[engine::AttrUseState] = 1;
  // The limit of 1000 covers the alley scene and its wait of 600.
  ASSERT_GT(PlayUntil("SendMessage(object(3880), MsgSetObjectState, 1)", 1000), 0) << "alley";

  world().FireVolume(su3, 709);
  ASSERT_GT(PlayUntil("SendMessage(object(3884), MsgSetObjectState, 2)"), 0) << "alarms";
  // The alarms are already live from their spawn, so setting state 2 is enough to count them as
  // shot.
  for (int32_t alarm : {3861, 3862}) Object(alarm).attributes[engine::AttrScriptedState] = 2;
  ASSERT_GT(PlayUntil("ShowHint(10330, 1)"), 0) << "gate and laser door";
  CloseHint();
  ASSERT_GT(PlayUntil("SendMessage(object(3882), MsgMoveOrder, {placement(93,3872), 0, 2, 5})"), 0)
      << "the two enemies come in";
  // The enemies are killed only after the second one's move order, so both have been spawned
  // first.
  for (int32_t enemy : {3881, 3882}) world().KillObject(enemy);
  ASSERT_GT(PlayUntil("SendMessage(object(3864), MsgMoveOrder, {placement(93,3871), 0, 2, 5})"), 0)
      << "the fight is over";

  world().FireVolume(su3, 706);
  ASSERT_GT(PlayUntil("SendMessage(object(3864), MsgMoveOrder, {placement(93,3870), 0, 2, 5})"), 0);
  Object(kx).record.position = world().PlacementOf(su3, 3874)->record.position;
  ASSERT_GT(PlayUntil("ShowHint(10340, 1)"), 0) << "the mine";
  CloseHint();
  // Player one stands on the mine marker, at distance 0 within 300, to bring the heal hint.
  world().Player(1).record.position = world().PlacementOf(su3, 3874)->record.position;
  ASSERT_GT(PlayUntil("ShowHint(10350, 1)"), 0) << "the heal hint";
  CloseHint();
  // Both the kit at state 3 and the su4 unit are needed before KX leads on and hint 10370 shows.
  Object(kxkit).attributes[engine::AttrScriptedState] = 3;
  world().AddUnit(engine::unit::su4);
  ASSERT_GT(PlayUntil("ShowHint(10370, 1)"), 0) << "KX revived";
  CloseHint();
  // The small money is used here, at distance 0, within player one's 160.
  world().Player(1).record.position = Object(3877).record.position;
  ASSERT_GT(PlayUntil("ShowHint(10360, 1)"), 0) << "the money hint";
  CloseHint();
  // The road ends when the money marker is back on, 900 after the money hint closes.
  ASSERT_GT(PlayUntil("SendMessage(object(3878), MsgSetObjectState, 1)", 1000), 0);
  Tick();
}

TEST_F(Su3, AWrongEventVersionOnlyPrintsItsMessage) {
  // Any event version the module does not expect stops the unit at its check, with a single
  // message.
  engine_.services().eventVersion = 4102;
  Tick();
  EXPECT_EQ(Did(), Texts{"wrong event version for su3"});
  // su3loaded is the first variable the entry would set, so a value of 0 shows the entry never
  // ran.
  EXPECT_EQ(Var(su3loaded), 0) << "the entry did not run";
}

TEST(Su3Module, HandsOutItsVariableTableInOrder) {
  // The names must be handed out consecutively from 3751 in exactly this order. The enum at the
  // top depends on this.
  ExpectConsecutiveVariables(SU_SCRIPTS, "su3", 3751,
                             {"su3loaded",
                              "multiplayergateopen",
                              "ani_money_low01_register",
                              "ani_money_low01_pickup",
                              "ani_money_high01_register",
                              "ani_money_high01_pickup",
                              "friendly_fire",
                              "kxplacebeacons",
                              "waittotell",
                              "vohandle",
                              "beacononeplaced",
                              "sfxbeacon01",
                              "beacontwoplaced",
                              "sfxbeacon02",
                              "missionreminder",
                              "unblockalley",
                              "suggestshootalarms",
                              "alarmstripped",
                              "alarmsdestroyed",
                              "sfxalarm",
                              "gateopen",
                              "triggerlaserdooroff",
                              "triggerlaserbeamoff",
                              "kxnice",
                              "triggermusicend",
                              "player_hold",
                              "kx_kaboom",
                              "sfxkxsplode",
                              "display_mine_tutorial",
                              "display_heal_tutorial",
                              "kx_revived",
                              "showexitarrow",
                              "money_tutorial",
                              "kxisdead",
                              "mxguard01",
                              "mxpass1",
                              "mxguard02",
                              "mxpass2",
                              "mxguard03",
                              "mxpass3",
                              "sfxguard01",
                              "sfxbeamoff1",
                              "sfxbeamoff2",
                              "sfxbeamoff3",
                              "sfxbeamoff4",
                              "sfxlaseroff",
                              "sfxguard02",
                              "sfxguard03",
                              "g_camerastate1",
                              "g_camerastate2",
                              "shield_attach",
                              "breachkaput",
                              "rnd_vo",
                              "voketh",
                              "vodorva",
                              "vo_guard",
                              "runonce",
                              "waitingonload",
                              "health_checked",
                              "play",
                              "killwatcher"});
}

}  // namespace
