// su7, the beacons and the gunner waves, loaded from su_scripts.so and played in the stand-in
// engine: the entry set-up, KX's line and the briefing, the beacons lit from the console, the
// two gunner volumes with KX walking on into su8, the music chain and KX's death watch.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t su7 = engine::unit::su7;
constexpr int32_t su8 = engine::unit::su8;
// KX's object number; the expected call strings spell it out as object(4000), so changing it means
// changing those strings too.
constexpr int32_t kx = 4000;
// The console's object number, written into the expected text as object(3999); its use state is
// what starts the beacons.
constexpr int32_t console = 3999;
// The box tests add their offsets to this X and the main road puts KX exactly here, so the
// MsgSwitchObject check is measured from this point.
constexpr float su8MarkerX = 5000.0f;  // placement 4039 of su8, far from where KX starts

// The order that sends KX on into su8. Tests count it: once when KX is still there when su8's data
// arrives, never when he was taken out first.
const std::string kxToSu8 =
    "SendMessage(object(4000), MsgMoveOrder, {placement(98,4038), 0, 2, 5})";
// KX's first move after the second gunners' reveal. It comes 185 ticks after volume 741 fires.
const std::string kxToExit =
    "SendMessage(object(4000), MsgMoveOrder, {placement(97,4011), 0, 2, 5})";
// Counted by the death watch: once when KX dies in place, never when he is only gone.
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";

// Each test starts with su7 loaded into the harness and a world holding every placement, object,
// group and volume the script touches. Nothing runs until the first Tick.
class Su7 : public UnitPlay, public ::testing::Test {
 protected:
  // The entry holds until its terrain groups exist, as the money tests show by removing one. So
  // every group here must be added before the first Tick for the default entry to run straight
  // through.
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against a script that
    // failed to load.
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su7", su7));
    SetListening(false);  // lines play on unless a test hears them out
    sim::World& w = world();
    // Markers the script places cameras, moves and spawns at. 4000 is KX's spawn placement and
    // 3998 his first move target.
    for (int32_t marker : {3998, 4000, 4004, 4010, 4011, 4014, 4022, 4023, 4025, 4026, 4027}) {
      w.AddPlacement(su7, marker);
    }
    // 4029 through 4036 are the reveal and courtyard camera markers the camera tests expect.
    for (int32_t marker = 4029; marker <= 4037; ++marker) w.AddPlacement(su7, marker);
    // 4038 is where the su8 order sends KX. It is added to su8, not su7, to match
    // placement(98,...) in kxToSu8.
    w.AddPlacement(su8, 4038);
    // The only placement given a position: the centre of the 160-unit box in which KX is switched.
    w.AddPlacement(su8, 4039, {su8MarkerX, 0.0f, 0.0f, 0.0f});
    // su8 must exist as a unit for its level data to be removed and restored in the second gunner
    // tests.
    w.AddUnit(su8);
    // 4002 and 4003 are the money objects the pickup test kills, and 4020 and 4021 are the doors
    // cycled after the second gunners.
    for (int32_t object : {console, 4002, 4003, 4020, 4021}) w.AddObject(object);
    w.AddObject(kx, engine::KindSwitchByMessage).live = false;  // placed; the unit spawns him
    // 31 is the group the entry waits on and that is shown again when KX leaves. 50 to 55 are the
    // beacons. 77 and 78 are the co-op group and the gate. 32 and 33 are hidden by the hint and by
    // clearing wave 705.
    for (int32_t group : {31, 32, 33, 50, 51, 52, 53, 54, 55, 77, 78}) {
      w.AddTerrainGroup(su7, group);
    }
    for (int32_t volume : {740, 741, 743, 744, 746, 747, 748}) w.AddVolume(su7, volume);
    // Player one starts in su7 and player two in su6, so by default the entry pulls player two in,
    // as in the PlayerOneFirst case.
    w.Player(1).record.unitNumber = su7;
    w.Player(2).record.unitNumber = engine::unit::su6;
    // Without this flag the music tests would see no SetMusicChannel calls; every test here runs
    // with it set.
    engine_.Unit(su7).stateFlags = engine::UnitFlagMusic;
  }
  // KX's first line at volume 746, played to the end of its letterbox.
  void PlayKxsFirstLine() {
    world().FireVolume(su7, 746);
    // PlayUntil returns -1 when the call never comes, so the helper fails the test at once instead
    // of playing on from the wrong place.
    ASSERT_NE(PlayUntil("SetRevealMode(0)"), -1);
  }
  // The road to the console: entry, KX's first line, the briefing at volume 743.
  void PlayThroughTheBriefing() {
    // The entry has to run first: KX is spawned there, and the first line sends orders to him.
    Tick();
    PlayKxsFirstLine();
    world().FireVolume(su7, 743);
    // Ready state 1 is the last call of the briefing, so tests that use this helper start with the
    // console usable.
    ASSERT_NE(PlayUntil("SendMessage(object(3999), MsgRequestState, 1)"), -1);
  }
};

// Adds a gtest parameter to the shared fixture, so every parameterised suite below gets the same
// SetUp and helpers.
template <class Param>
class Su7With : public Su7, public ::testing::WithParamInterface<Param> {};

// --- Entry ---

struct Arrival {
  const char* name;
  int first;  // the player who walks in first; the other is still in su6
  // The calls expected between hiding group 55 and hiding group 77; they name the partner who is
  // warped in.
  Texts pullIn;
};
// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const Arrival& c, std::ostream* out) { *out << c.name; }

using Su7Entry = Su7With<Arrival>;

TEST_P(Su7Entry, HidesTheBeaconsPullsInThePartnerReadiesTheConsoleAndSendsKxToHisMarker) {
  const Arrival& a = GetParam();
  world().Player(a.first).record.unitNumber = su7;
  // 3 - first picks the other player: 1 gives 2 and 2 gives 1, so that player starts in su6.
  world().Player(3 - a.first).record.unitNumber = engine::unit::su6;
  Tick();
  // ContainsRun needs these calls back to back: all seven groups are hidden before the partner is
  // pulled in.
  Texts entry = {"SetTerrainGroupHidden(group(97,31), 1)", "SetTerrainGroupHidden(group(97,50), 1)",
                 "SetTerrainGroupHidden(group(97,51), 1)", "SetTerrainGroupHidden(group(97,52), 1)",
                 "SetTerrainGroupHidden(group(97,53), 1)", "SetTerrainGroupHidden(group(97,54), 1)",
                 "SetTerrainGroupHidden(group(97,55), 1)"};
  // The pull-in sits between group 55 and group 77. Spliced in here, the whole entry is checked as
  // one unbroken run.
  entry.insert(entry.end(), a.pullIn.begin(), a.pullIn.end());
  entry.insert(entry.end(), {"SetTerrainGroupHidden(group(97,77), 1)",
                             "SendMessage(object(3999), MsgRequestState, 2)",
                             "SpawnPlacement(placement(97,4000))"});
  EXPECT_TRUE(ContainsRun(Did(), entry)) << ::testing::PrintToString(Did());
  // After the pull-in both records name su7, whichever player came first.
  EXPECT_EQ(world().Player(1).record.unitNumber, su7);
  EXPECT_EQ(world().Player(2).record.unitNumber, su7);

  // KX's first move order only comes on the next Tick, after the wait that lets him appear.
  Tick();  // KX has had 1.0 to appear
  EXPECT_TRUE(
      Contains(Did(), "SendMessage(object(4000), MsgMoveOrder, {placement(97,3998), 0, 2, 5})"));

  Ticks(10);
  // Ten more ticks prove each entry step runs once and does not repeat on later ticks.
  EXPECT_EQ(Count("SpawnPlacement(placement(97,4000))"), 1);
  EXPECT_EQ(Count("SendMessage(object(3999), MsgRequestState, 2)"), 1);
  EXPECT_EQ(Count("RegisterPickup(2)"), 1);
  EXPECT_EQ(Count("RegisterPickup(3)"), 1);
  EXPECT_TRUE(world().Group(su7, 78)->hidden) << "single play: the co-op gate is open";
}

INSTANTIATE_TEST_SUITE_P(
    EitherPlayer, Su7Entry,
    ::testing::Values(Arrival{"PlayerOneFirst",
                              1,
                              {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)",
                               "MakePositionParam(scratchPosition)",
                               "SendMessage(player2, MsgWarpToPosition, position(0, 0, 0))",
                               "SetObjectUnit(player2, 97)"}},
                      Arrival{"PlayerTwoFirst",
                              2,
                              {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)",
                               "MakePositionParam(scratchPosition)",
                               "SendMessage(player1, MsgWarpToPosition, position(0, 0, 0))",
                               "SetObjectUnit(player1, 97)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Money pickups 2 and 3 ---

struct Delay {
  const char* name;
  int32_t missingGroup;  // a beacon group that is not there yet when player one walks in; 0: none
};
void PrintTo(const Delay& c, std::ostream* out) { *out << c.name; }

using Su7Money = Su7With<Delay>;

// The pickups are registered at once, but the entry, KX's spawn, waits for the missing group. Each
// pickup call still happens exactly once.
TEST_P(Su7Money, EachPickupIsRegisteredAndCollectedOnceWhenTheEntryIsHeldUp) {
  const int32_t group = GetParam().missingGroup;
  // Erasing a group from the unit holds the entry at its check for that group. Zero leaves every
  // group in place.
  if (group != 0) world().Unit(su7)->groups.erase(group);
  Tick();
  // Registration does not wait for the groups: both pickups are registered on the very first Tick.
  EXPECT_TRUE(ContainsRun(Did(), {"RegisterPickup(2)", "RegisterPickup(3)"}));
  Ticks(5);
  if (group != 0) {
    EXPECT_EQ(Count("SpawnPlacement(placement(97,4000))"), 0) << "the entry waits for the group";
    // The group comes back and the entry goes on; it spawns KX within the next five ticks.
    world().AddTerrainGroup(su7, group);
  }
  Ticks(5);
  EXPECT_EQ(Count("SpawnPlacement(placement(97,4000))"), 1);
  // Killing the two money objects is what the script takes as the pickups being collected.
  world().KillObject(4002);
  world().KillObject(4003);
  Ticks(5);
  for (const char* call :
       {"RegisterPickup(2)", "RegisterPickup(3)", "CollectPickup(2)", "CollectPickup(3)"}) {
    EXPECT_EQ(Count(call), 1) << call;
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, Su7Money,
                         ::testing::Values(Delay{"AllThere", 0}, Delay{"FirstBeaconLate", 50},
                                           Delay{"LastBeaconLate", 55}, Delay{"Group31Late", 31}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the money test, registration here waits until player one is pulled in. While the entry is
// held on group 31 and player one is still in su6, nothing is registered.
TEST_F(Su7, MoneyWaitsForPlayerOneWhilePlayerTwoHoldsTheEntry) {
  world().Player(1).record.unitNumber = engine::unit::su6;
  world().Player(2).record.unitNumber = su7;
  world().Unit(su7)->groups.erase(31);  // the entry waits before it pulls player one in
  Ticks(5);
  EXPECT_EQ(Count("RegisterPickup(2)"), 0);
  world().AddTerrainGroup(su7, 31);
  Tick();
  // Putting group 31 back lets the entry warp player one in, and the pickups are registered in
  // that same tick.
  EXPECT_TRUE(Contains(Did(), "SetObjectUnit(player1, 97)"));
  EXPECT_TRUE(ContainsRun(Did(), {"RegisterPickup(2)", "RegisterPickup(3)"}));
}

// --- KX's first line and the briefing ---

TEST_F(Su7, KxsLineAtVolume746ThenTheBriefingAtVolume743ReadiesTheConsole) {
  // Two ticks let the entry finish before volume 746 fires, so the later timings are measured from
  // the volume alone.
  Ticks(2);
  world().FireVolume(su7, 746);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(Contains(Did(), "SendMessage(player2, MsgMoveOrder, {placement(97,4010), 0, 2, 5})"));

  // The reveal starts 30 ticks after the volume fires, from the timed wait of 30 in event 1 block
  // 2.
  EXPECT_EQ(PlayUntil("SetRevealMode(1)"), fired + 30);
  EXPECT_TRUE(ContainsRun(Did(), {"SetCameraPosition(placement(97,4022), 97, 0)",
                                  "SetCameraTarget(placement(97,4023), 97, 0)",
                                  "SetCameraParam(226, 1)", "ApplyCamera(4)", "SelectCamera(24, 0)",
                                  "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_040\", 1097)"}));
  const int32_t walks =
      PlayUntil("SendMessage(object(4000), MsgMoveOrder, {placement(97,4014), 0, 2, 5})");
  ASSERT_NE(walks, -1);
  // The second wait of 30 in block 2: the letterbox ends 30 ticks after KX is sent to 4014.
  EXPECT_EQ(PlayUntil("SetRevealMode(0)"), walks + 30);
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);

  Ticks(20);
  // Twenty quiet ticks show the briefing is not timed but waits for volume 743.
  EXPECT_EQ(Count("OpenScreen(\"Rt\")"), 0) << "the briefing waits for volume 743";
  world().FireVolume(su7, 743);
  ASSERT_NE(PlayUntil("OpenScreen(\"Rt\")"), -1);
  ASSERT_NE(PlayUntil("SendMessage(object(3999), MsgRequestState, 1)"), -1);
  // Calls keeps only calls with this prefix, in order, so this also pins down that KX's first line
  // comes before the three briefing lines.
  EXPECT_EQ(Calls("StartVoiceLine("),
            (Texts{"StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_040\", 1097)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_021\", 1097)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_011\", 1097)",
                   "StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_OBJ_010\", 1097)"}));
  EXPECT_EQ(Calls("ShowText(1070"),
            (Texts{"ShowText(107020)", "ShowText(107030)", "ShowText(107040)"}));
  Ticks(20);
  // Twenty more ticks show the briefing screen opens once and is not reopened.
  EXPECT_EQ(Count("OpenScreen(\"Rt\")"), 1);
}

// --- The beacons ---

TEST_F(Su7, UsingTheConsoleLightsTheSixBeaconsInTurnThenAHintAndCashForBoth) {
  PlayThroughTheBriefing();
  // Lines are heard out here, so any wait on a voice line ends before the console is used.
  TicksHearingLines(20);
  EXPECT_EQ(Count("RemoveObject(object(3999), 1)"), 0) << "nobody has used the console yet";

  // Setting the use state stands for a player using the console. The next Tick removes it and
  // plays KX's line.
  world().Object(console)->attributes[engine::AttrUseState] = 1;
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"RemoveObject(object(3999), 1)",
                                  "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_022\", 1097)"}));
  const std::string turn48 = "facing(player2, player1, {48, 0, 0, 1, 1})";
  const std::string turn6 = "facing(player2, player1, {6, 0, 0, 1, 1})";
  // Player two is turned toward player one twice, first with 48 and then with 6, before being let
  // go. The reveal starts in the tick of the first turn.
  const int32_t turned = PlayUntil("SendMessage(player2, MsgFaceTowards, " + turn48 + ")");
  ASSERT_NE(turned, -1);
  EXPECT_TRUE(ContainsRun(
      Did(),
      {"SendMessage(player2, MsgHoldPlayer, 1)", "SendMessage(player2, MsgPrepareForAnimation, 0)",
       "MakeFacingParam(player2, player1, {48, 0, 0, 1, 1})",
       "SendMessage(player2, MsgFaceTowards, " + turn48 + ")", "CommitFacing(player2, 0)",
       "MakeFacingParam(player2, player1, {6, 0, 0, 1, 1})",
       "SendMessage(player2, MsgFaceTowards, " + turn6 + ")", "CommitFacing(player2, 0)",
       "SendMessage(player2, MsgHoldPlayer, 0)", "FadeScreenLayer(11, 0, 30)", "ShowText(0)",
       "EndScriptedScene()", "SetRevealMode(1)"}))
      << ::testing::PrintToString(Did());
  // The beacon gaps are measured from the turn's tick, which is also the tick the reveal starts,
  // since both are in one run.
  const int32_t revealed = turned;
  EXPECT_TRUE(Contains(Did(), "SetCameraPosition(placement(97,4036), 97, 0)"));

  struct Beacon {
    int32_t group;
    int32_t after;  // ticks after the one before
  };
  int32_t previous = revealed;
  // The gaps come from the script's timed waits in block 4: 10, 80, 20, 140, 20 and 20 ticks.
  // Beacon 53 is lit 10+80+20+140 = 250 ticks after the turn.
  for (const Beacon& b : {Beacon{50, 10}, Beacon{51, 80}, Beacon{52, 20}, Beacon{53, 140},
                          Beacon{54, 20}, Beacon{55, 20}}) {
    // Beacon N is shown by unhiding its group, so the tick that call appears is the tick the
    // beacon is lit.
    const int32_t lit =
        PlayUntil("SetTerrainGroupHidden(group(97," + std::to_string(b.group) + "), 0)");
    ASSERT_NE(lit, -1);
    EXPECT_EQ(lit - previous, b.after) << "beacon group " << b.group;
    if (b.group == 50) {
      // The beacon sound plays with the first group only; later beacons are not checked for it.
      EXPECT_TRUE(Contains(Did(), "PlaySound(1, 0)")) << "the beacon sound";
    }
    previous = lit;
  }
  // One more wait of 20 ends the reveal, 310 ticks after the turn in all (10+80+20+140+20+20+20).
  EXPECT_EQ(PlayUntil("SetRevealMode(0)"), previous + 20);
  EXPECT_TRUE(Contains(Did(), "ShowHint(8011, 1)"));
  TicksHearingLines(20);
  // The hint holds the cash: after twenty ticks, lines heard out, neither player has been paid.
  EXPECT_EQ(world().Player(1).cash, 0.0f) << "the hint waits for the advance button";
  // Player one's skip button counts as the advance press; in the next Tick both players get 15000
  // and group 32 is hidden.
  world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, true);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"AwardCash(0, 1, 15000)", "AwardCash(1, 1, 15000)",
                                  "SetTerrainGroupHidden(group(97,32), 1)"}));
  EXPECT_EQ(world().Player(1).cash, 15000.0f);
  EXPECT_EQ(world().Player(2).cash, 15000.0f);
  // The beacons stay lit after the hint; nothing hides them again.
  for (int32_t group = 50; group <= 55; ++group) EXPECT_FALSE(world().Group(su7, group)->hidden);
}

TEST_F(Su7, TheConsoleDoesNothingBeforeTheBriefing) {
  Tick();
  // The console is used straight after the entry, before KX's line or the briefing, and thirty
  // ticks bring neither its removal nor a beacon.
  world().Object(console)->attributes[engine::AttrUseState] = 1;
  Ticks(30);
  EXPECT_EQ(Count("RemoveObject(object(3999), 1)"), 0);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(97,50), 0)"), 0);
}

// --- KX's death watch ---

struct Fate {
  const char* name;
  bool deadInPlace;  // dead where he stands; else taken out of the game (not found any more)
  // How many times MsgMissionFailed is sent; the watch must send it at most once, even over a
  // hundred ticks.
  int missionFailed;
  // How many times the briefing screen opens after volume 743 fires.
  int briefings;
};
void PrintTo(const Fate& c, std::ostream* out) { *out << c.name; }

using Su7KxLost = Su7With<Fate>;

TEST_P(Su7KxLost, AfterHisFirstLine) {
  const Fate& f = GetParam();
  Tick();
  PlayKxsFirstLine();
  sim::ObjectState& kxObject = *world().Object(kx);
  if (f.deadInPlace) {
    // Setting the dead bit keeps the object live and findable, but marks it dead in its state
    // flags.
    kxObject.attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  } else {
    // Not live and gone is an object that can no longer be found, which the watch does not treat
    // as death.
    kxObject.live = false;
    kxObject.gone = true;
  }
  TicksHearingLines(5);
  world().FireVolume(su7, 743);
  // A hundred ticks is long enough for the briefing to open in the not-found case, and for any
  // repeated failure to show in the dead case.
  TicksHearingLines(100);
  EXPECT_EQ(Count(missionFailed), f.missionFailed);
  EXPECT_EQ(Count("OpenScreen(\"Rt\")"), f.briefings);
}

INSTANTIATE_TEST_SUITE_P(
    Fates, Su7KxLost,
    ::testing::Values(Fate{"DeadFailsTheMissionOnceAndTheBriefingNeverComes", true, 1, 0},
                      Fate{"NotFoundIsNotFoundDeadAndTheBriefingStillComes", false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The gunners ---

TEST_F(Su7, Volume740SendsInTheFirstGunnersUnderARevealAndHandsTheCameraBack) {
  Ticks(2);
  world().FireVolume(su7, 740);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"SetCameraPosition(placement(97,4034), 97, 0)",
                                  "SetCameraTarget(placement(97,4035), 97, 0)"}));
  // Both first waves start in the volume's own tick, under a scripted scene.
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", "StartWave(701)", "StartWave(702)"}));
  // The scripted-sequence mode is set only on the 30th tick after the volume, from block 8's timed
  // wait of 30.
  Ticks(29);
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  Tick();
  EXPECT_NE(Mode() & engine::ModeScriptedSequence, 0u);
  // 130 = 30 + 100: the scene ends after block 8's second timed wait of 100.
  EXPECT_EQ(PlayUntil("EndScriptedScene()"), fired + 130);
  // Five ticks later (block 8's wait of 5), the camera blends back to the courtyard markers 4026,
  // 4029 and 4027.
  EXPECT_EQ(PlayUntil("SetCameraBlend(200)"), fired + 135);
  EXPECT_TRUE(ContainsRun(
      Did(), {"FadeScreenLayer(11, 0, 30)", "SetCameraPosition(placement(97,4026), 97, 0)",
              "SetCameraTarget(placement(97,4029), 97, 0)",
              "SetCameraThirdMarker(placement(97,4027), 97, 0)"}));
  EXPECT_EQ(Mode() & (engine::ModeScriptedSequence | engine::ModeLetterboxReveal), 0u);
  TicksHearingLines(100);
  // The waves are started once; the volume does not restart them after the scene.
  EXPECT_EQ(Count("StartWave(701)"), 1);
}

struct Su8Arrival {
  const char* name;
  int32_t su8Late;  // ticks after KX's first order that su8's level data comes; 0: it is there
  bool kxTakenOut;  // KX is taken out of the game while the block waits for su8
  // Expected count of the su8 order after three more ticks: 1 if KX can still be found when su8
  // arrives, 0 if not.
  int secondOrders;
};
void PrintTo(const Su8Arrival& c, std::ostream* out) { *out << c.name; }

using Su7SecondGunners = Su7With<Su8Arrival>;

TEST_P(Su7SecondGunners, WavesComeInTurnThenKxWalksOnIntoSu8) {
  const Su8Arrival& a = GetParam();
  // Tracing is needed for TraceNow to show the block 9 line that the late-su8 case waits at.
  TraceOn();
  if (a.su8Late > 0) world().RemoveLevelData(su8);
  Ticks(2);
  world().FireVolume(su7, 741);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"SetRevealMode(1)", "BeginScriptedScene()", "StartWave(703)"}));
  EXPECT_TRUE(Contains(Did(), "SetCameraPosition(placement(97,4032), 97, 0)"))
      << "the reveal, in the background";
  // Waves 704 and 705 follow at the two 15-tick waits of block 9, 15 and 30 ticks after the
  // volume.
  EXPECT_EQ(PlayUntil("StartWave(704)"), fired + 15);
  EXPECT_EQ(PlayUntil("StartWave(705)"), fired + 30);
  // 180 = 15 + 15 + 90 + 60: the reveal ends after block 9's four timed waits.
  EXPECT_EQ(PlayUntil("SetRevealMode(0)"), fired + 180);
  // KX's exit order comes after a wait of 5, together with showing group 31 again.
  EXPECT_EQ(PlayUntil(kxToExit), fired + 185);
  EXPECT_TRUE(Contains(Did(), "SetTerrainGroupHidden(group(97,31), 0)"));
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);
  const int32_t first = Now();

  if (a.su8Late > 0) {
    // One tick short of su8Late, so the Tick after su8's data is restored lands on first +
    // su8Late.
    TicksHearingLines(a.su8Late - 1);
    EXPECT_TRUE(ContainsRun(TraceNow(), {"su7_event01_block9_line 305"}));
    if (a.kxTakenOut) {
      world().Object(kx)->live = false;
      world().Object(kx)->gone = true;
    }
    sim::UnitState& unit = *world().Unit(su8);
    // Pointing the record at the unit's own table is what makes su8's level data present again for
    // the waiting block.
    unit.record.triggerTable = &unit.table;
    Tick();
    // The order goes out in the same tick su8 arrives, unless KX was taken out while the block
    // waited.
    EXPECT_EQ(Contains(Did(), kxToSu8), !a.kxTakenOut);
    EXPECT_EQ(Now(), first + a.su8Late);
  } else {
    EXPECT_TRUE(Contains(Did(), kxToSu8));
  }
  TicksHearingLines(3);
  EXPECT_EQ(Count(kxToSu8), a.secondOrders);
  const Texts trace = TraceNow();
  // Whichever way it ran, no block 9 line is traced any more, so the block is finished and not
  // left waiting.
  EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](const std::string& t) {
    return t.starts_with("su7_event01_block9_");
  })) << "the block has ended";
}

INSTANTIATE_TEST_SUITE_P(Su8, Su7SecondGunners,
                         ::testing::Values(Su8Arrival{"Su8AlreadyThere", 0, false, 1},
                                           Su8Arrival{"Su8ComesLater", 50, false, 1},
                                           Su8Arrival{"KxGoneBeforeSu8Comes", 50, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Su7, SecondGunnersClearedOpenTheWayAndCycleTheDoors) {
  Ticks(2);
  world().FireVolume(su7, 741);
  // Forty ticks let all five waves start; wave 705 starts 30 ticks after the volume.
  TicksHearingLines(40);
  // Waves 701 to 704 cleared alone do nothing. The doors wait for 705, as the next check shows.
  for (int32_t wave : {701, 702, 703, 704}) world().ClearWave(wave);
  TicksHearingLines(5);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(97,33), 1)"), 0) << "wave 705 still fights";
  world().ClearWave(705);
  Tick();
  const int32_t cleared = Now();
  // Clearing 705 hides group 33 and sets both doors to state 0 in that same tick, door 4021 first.
  EXPECT_TRUE(ContainsRun(Did(), {"SetTerrainGroupHidden(group(97,33), 1)",
                                  "SendMessage(object(4021), MsgSetObjectState, 0)",
                                  "SendMessage(object(4020), MsgSetObjectState, 0)"}));
  // The doors go back to state 1 after block 11's timed wait of 600 ticks.
  EXPECT_EQ(PlayUntil("SendMessage(object(4021), MsgSetObjectState, 1)"), cleared + 600);
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(4020), MsgSetObjectState, 1)"));
}

struct Offset {
  const char* name;
  float x, y, z;  // KX's position from placement 4039 of su8
  // Whether KX should be switched at this offset from the marker.
  bool switched;
};
void PrintTo(const Offset& c, std::ostream* out) { *out << c.name; }

using Su7KxAtSu8 = Su7With<Offset>;

TEST_P(Su7KxAtSu8, KxIsSwitchedOnceWithin160OfSu8sMarkerOnEveryAxis) {
  const Offset& o = GetParam();
  // Three ticks at KX's starting position, far from su8MarkerX, must not switch him.
  Ticks(3);
  EXPECT_EQ(Count("SendMessage(object(4000), MsgSwitchObject, 1)"), 0);
  world().Object(kx)->record.position = {su8MarkerX + o.x, o.y, o.z, 0.0f};
  Ticks(3);
  // The switch is sent at most once, however many ticks KX stays inside the box.
  EXPECT_EQ(Count("SendMessage(object(4000), MsgSwitchObject, 1)"), o.switched ? 1 : 0);
}

// The box is inclusive at 160 on each axis: 160 and -160 switch him, while 160.5 on X and 161 on Y
// or Z do not.
INSTANTIATE_TEST_SUITE_P(Box, Su7KxAtSu8,
                         ::testing::Values(Offset{"OnTheMarker", 0, 0, 0, true},
                                           Offset{"EdgeOnX", 160, 0, 0, true},
                                           Offset{"EdgesOnAllAxes", -160, 160, -160, true},
                                           Offset{"JustOutsideOnX", 160.5f, 0, 0, false},
                                           Offset{"OutsideOnY", 0, -161, 0, false},
                                           Offset{"OutsideOnZ", 0, 0, 161, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Music ---

TEST_F(Su7, MusicFollowsTheFirstGunnersAndTheSecondGunnersDefeatAndQueuesSu8sTrack) {
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(0, \"BG_SU7_01\", 0, 30)",
                                  "SetMusicChannel(1, \"\", 30, 0)", "CreateSound(2153, 1097)"}));
  // The first Tick is tick 1, so 31 is 30 ticks later: event 2 block 0's wait of 30.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7681, \"MX_SU7_01\", 0)"), 31);
  Ticks(10);
  world().FireVolume(su7, 740);
  Tick();
  const int32_t first = Now();
  // The first gunners cross-fade from channel 0 to channel 1 in the volume's tick, and 30 ticks
  // later the first track is queued again.
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"MX_SU7_01\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7680, \"BG_SU7_01\", 0)"), first + 30);

  world().FireVolume(su7, 741);
  TicksHearingLines(40);
  // Only the second waves are cleared; 701 and 702 were never started here, since volume 740 fired
  // earlier.
  for (int32_t wave : {703, 704, 705}) world().ClearWave(wave);
  Tick();
  const int32_t cleared = Now();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"BG_SU7_01\", 0, 30)", "SetMusicChannel(1, \"\", 75, 0)"}));
  // The last step waits 75 ticks (event 2 block 2), matching the 75-tick fade-out of channel 1.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(11521, \"MX_SU1_02\", 0)"), cleared + 75);
  EXPECT_EQ(world().Music(1).queued, "MX_SU1_02");
}

// The music steps run in order. If the second gunners are beaten before volume 740, the final fade
// waits until the first gunners' step has run.
TEST_F(Su7, SecondGunnersBeatenBeforeTheFirstCameHoldTheLastMusicChangeUntilTheyDo) {
  TicksHearingLines(40);
  world().FireVolume(su7, 741);
  TicksHearingLines(40);
  for (int32_t wave : {703, 704, 705}) world().ClearWave(wave);
  TicksHearingLines(100);
  // A hundred ticks after the clear, the last change is still held because the first gunner step
  // has not run.
  EXPECT_EQ(Count("SetMusicChannel(1, \"\", 75, 0)"), 0);
  world().FireVolume(su7, 740);
  Tick();
  const int32_t first = Now();
  // The held change comes 30 ticks after volume 740, right after the step queueing BG_SU7_01.
  EXPECT_EQ(PlayUntil("SetMusicChannel(1, \"\", 75, 0)"), first + 30);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(7680, \"BG_SU7_01\", 0)"));
}

// --- The main road ---


// In co-op the gate opens once both players stand together in volume 747, or else in 748: the
// co-op group is shown, the gate group hidden, and the gate recorded open.
struct Su7GateCase {
  const char* name;
  int32_t volume;
};
class Su7CoopGate : public Su7, public ::testing::WithParamInterface<Su7GateCase> {};

TEST_P(Su7CoopGate, BothPlayersInTheVolumeOpenTheGate) {
  // Co-op plus player two in su7 makes the gate wait for both players; in single play the entry
  // already hides group 78.
  world().coop = true;
  world().Player(2).record.unitNumber = su7;
  Ticks(3);
  EXPECT_EQ(Var("multiplayergateopen"), 0) << "shut in until both stand together";
  // Occupants are a bit set per player. One bit alone leaves the gate shut.
  world().SetOccupants(su7, GetParam().volume, engine::OccupantPlayerOne);
  Ticks(3);
  EXPECT_EQ(Var("multiplayergateopen"), 0) << "player one alone";
  world().SetOccupants(su7, GetParam().volume,
                       engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
  Ticks(3);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
  // Opening shows the co-op group and hides the gate once each, even though the volume stays
  // occupied for three ticks.
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(97,77), 0)"), 1) << "the co-op group shown";
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(97,78), 1)"), 1) << "the gate group hidden";
}

INSTANTIATE_TEST_SUITE_P(Volumes, Su7CoopGate,
                         ::testing::Values(Su7GateCase{"Volume747", 747},
                                           Su7GateCase{"Volume748", 748}),
                         CaseName);

// A player standing in volume 744 (the courtyard) or 741 (the gunners) gets its camera and
// camera state, whatever the state was, and the other player's view is left alone.
struct Su7CameraCase {
  const char* name;
  int32_t volume;
  int32_t occupant;  // the player in the volume
  // Which player's view the camera goes to, 1 or 2. It picks which g_camerastate variable changes.
  int view;
  // The camera state the volume sets for that player.
  int32_t newState;
  // The marker numbers for camera position, target and third marker.
  int pos, target, third;
};
class Su7Camera : public Su7, public ::testing::WithParamInterface<Su7CameraCase> {};

TEST_P(Su7Camera, PlayerInTheVolumeGetsItsCamera) {
  const Su7CameraCase& c = GetParam();
  world().Player(2).record.unitNumber = su7;
  Tick();
  // Both states start at 7, so the check shows that the volume overwrites only the occupant's
  // state.
  Var("g_camerastate1") = 7;  // out of any range: the volume cameras test none
  Var("g_camerastate2") = 7;
  world().SetOccupants(su7, c.volume, c.occupant);
  Tick();
  // The run is the full camera set-up for the occupant's view, built from the case's markers.
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(su7, c.view, c.pos, c.target, c.third, 25, 200, 0,
                                             60)))
      << testing::PrintToString(Did());
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.newState);
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate2" : "g_camerastate1"), 7);
  // 3 - view is the other player. Its view must not be selected, so the other camera is left
  // alone.
  EXPECT_FALSE(Contains(Did(), "SelectPlayerView(" + std::to_string(3 - c.view) + ")"));
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, Su7Camera,
    ::testing::Values(
        Su7CameraCase{"CourtyardPlayerOne", 744, engine::OccupantPlayerOne, 1, 2, 4026, 4029, 4027},
        Su7CameraCase{"CourtyardPlayerTwo", 744, engine::OccupantPlayerTwo, 2, 2, 4026, 4029, 4027},
        Su7CameraCase{"GunnersPlayerOne", 741, engine::OccupantPlayerOne, 1, 3, 4030, 4031, 4031},
        Su7CameraCase{"GunnersPlayerTwo", 741, engine::OccupantPlayerTwo, 2, 3, 4030, 4031, 4031}),
    CaseName);

// su7's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su7Waits = {
    // entry camera; entry set-up; signal cameras
    {0, 0, 28, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 47, 0}, {0, 1, 50, 0}, {0, 1, 51, 0}, {0, 1, 52, 0}, {0, 1, 53, 0},
    {0, 1, 54, 0}, {0, 1, 55, 0},
    {0, 1, 63, 0, "warplaggingplayertounitmarker ends in its tick"},
    {0, 1, 65, 0}, {0, 1, 69, 0}, {0, 1, 72, 1},
    {0, 1, 73, 0},
    {1, 0, 83, 0, "signalcamera ends in its tick"},
    {1, 1, 85, 0, "signalcamera ends in its tick"},
    // KX's first line; the briefing
    {1, 2, 100, 30},
    {1, 2, 102, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 2, 104, 0}, {1, 2, 105, 0}, {1, 2, 106, 30},
    {1, 2, 107, 0, "letterbox_end ends in its tick"},
    {1, 3, 125, 0, "dialog_open ends in its tick"},
    {1, 3, 128, 0}, {1, 3, 129, 0}, {1, 3, 130, 0},
    {1, 3, 131, 0}, {1, 3, 136, 0},
    // the beacons
    {1, 4, 150, 0}, {1, 4, 153, 0}, {1, 4, 158, 0}, {1, 4, 160, 0},
    {1, 4, 168, 0, "warplaggingplayertounitmarker ends in its tick"},

    {1, 4, 171, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 4, 173, 10}, {1, 4, 174, 0}, {1, 4, 176, 80}, {1, 4, 178, 0},
    {1, 4, 179, 20}, {1, 4, 180, 0}, {1, 4, 182, 140}, {1, 4, 183, 0}, {1, 4, 184, 20},
    {1, 4, 185, 0}, {1, 4, 186, 20}, {1, 4, 187, 0}, {1, 4, 189, 20},
    {1, 4, 191, 0, "letterbox_end ends in its tick"},
    {1, 4, 195, 0}, {1, 4, 198, 0},
    // the first gunners
    {1, 8, 255, 0, "sync_lagging_player ends in its tick"},
    {1, 8, 257, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 8, 264, 30}, {1, 8, 266, 100}, {1, 8, 268, 5},
    {1, 8, 270, 0, "g_revealend ends in its tick, its markers placed"},
    // the second gunners and KX's departure; KX leaves; the second gunners cleared
    {1, 9, 289, 15}, {1, 9, 291, 15}, {1, 9, 293, 90}, {1, 9, 295, 60},
    {1, 9, 296, 0, "letterbox_end ends in its tick"},
    {1, 9, 300, 5}, {1, 9, 303, 0}, {1, 9, 304, 0}, {1, 9, 305, 0}, {1, 10, 315, 0},
    {1, 11, 328, 0}, {1, 11, 330, 0}, {1, 11, 331, 0}, {1, 11, 332, 600}, {1, 11, 333, 0},
    {1, 11, 334, 0},
    // the music chain
    {2, 0, 380, 30}, {2, 1, 394, 30}, {2, 2, 408, 75}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su7Road = {
    su7Waits,
    {},
    {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {2, 0}, {2, 1}, {2, 2}},
};

// Player one walks in with the music: KX's first line, the briefing, the beacons lit from the
// console, the first gunners, the second gunners and KX's walk into su8, the second waves
// cleared and the doors cycled, KX switched at su8's marker; the music held on past its last
// step.
TEST_F(Su7, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // Lines must play out here, so waits on voice lines are held as the script holds them.
  SetListening(true);
  // Giving the console a placement lets the script spawn it from there on this road.
  world().AddPlacement(su7, console);  // the console spawned from its placement
  LateLevelData::Install(engine_);
  // The check compares the waits and traced blocks the road hits with su7Road. An ASSERT inside
  // the lambda only returns from the lambda.
  ExpectRoad("su7", su7Road, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayThroughTheBriefing());
    world().Object(console)->attributes[engine::AttrUseState] = 1;
    ASSERT_TRUE(RunUntilCalled("ShowHint(8011, 1)"));
    // The hint waits for the advance press, so cash and group 32 come only after PressAdvance.
    Ticks(20);
    PressAdvance();
    world().FireVolume(su7, 740);
    ASSERT_TRUE(RunUntilCalled("SetCameraBlend(200)"));
    world().FireVolume(su7, 741);
    // In this order the su8 order comes while the second waves fight, because su8's data is
    // present.
    ASSERT_TRUE(RunUntilCalled(kxToSu8));
    for (int32_t wave : {701, 702, 703, 704, 705}) world().ClearWave(wave);
    // KX is placed on su8's marker so the switch happens while the doors wait.
    world().Object(kx)->record.position = {su8MarkerX, 0.0f, 0.0f, 0.0f};
    // Waiting for door 4020 to go back to state 1 covers block 11's 600-tick wait.
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(4020), MsgSetObjectState, 1)"));
    Tick();
  });
  // The switch happened once over the whole road.
  EXPECT_EQ(Count("SendMessage(object(4000), MsgSwitchObject, 1)"), 1);
  // Two hundred idle ticks after the road prove the music takes no step past the ninth.
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(0, \"BG_SU7_01\", 0, 30)", "SetMusicChannel(1, \"\", 30, 0)",
                   "QueueMusicTrack(7681, \"MX_SU7_01\", 0)", "SetMusicChannel(1, \"MX_SU7_01\", 0, 30)",
                   "SetMusicChannel(0, \"\", 30, 0)", "QueueMusicTrack(7680, \"BG_SU7_01\", 0)",
                   "SetMusicChannel(0, \"BG_SU7_01\", 0, 30)", "SetMusicChannel(1, \"\", 75, 0)",
                   "QueueMusicTrack(11521, \"MX_SU1_02\", 0)"}));
}

// --- Trace and variables ---

TEST_F(Su7, TraceNamesEachWaitingBlockAndTheUntracedOnesPrintNothing) {
  TraceOn();
  // Door 4021 is made not live before the volume fires; the trace checks below run with it that
  // way.
  world().Object(4021)->live = false;
  world().FireVolume(su7, 741);
  TicksHearingLines(3);
  for (int32_t wave : {703, 704, 705}) world().ClearWave(wave);
  TicksHearingLines(3);
  const Texts trace = TraceNow();
  EXPECT_TRUE(ContainsRun(trace, {"su7_event01_block11_line 330"}))
      << ::testing::PrintToString(trace);
  EXPECT_TRUE(ContainsRun(trace, {"su7_event00_block0_line 0"}));
  for (const char* silent : {"su7_event01_block5_", "su7_event01_block6_", "su7_event01_block7_",
                             "su7_event01_block12_", "su7_event02_block3_"}) {
    // These blocks are checked against the whole engine log, not just the current trace, so a
    // trace line printed at any tick would fail.
    const Texts all = sim::Texts(engine_.log());
    EXPECT_FALSE(std::any_of(all.begin(), all.end(), [&](const std::string& t) {
      return t.starts_with(silent);
    })) << silent;
  }
  // With a different event version the unit refuses to run. The next Tick does nothing but report
  // it, so Did() holds only that message.
  engine_.services().eventVersion = 4102;
  Tick();
  EXPECT_EQ(Did(), Texts{"wrong event version for su7"});
}

TEST(Su7Module, VariableTableListsTheUnitsVariablesInOrderFrom3901) {
  // The unit's own variables, which must follow the standard ones in this exact order. Adding or
  // reordering a variable shifts every later number from 3901.
  const std::vector<std::string> own = {"su7intro",
                                        "ani_money_low01_register",
                                        "ani_money_low01_pickup",
                                        "ani_money_med01_register",
                                        "ani_money_med01_pickup",
                                        "multiplayergateopen",
                                        "kxmessageone",
                                        "vohandle",
                                        "dialog1isover",
                                        "kxmessagetwo",
                                        "kxdead",
                                        "dialog2isover",
                                        "beaconsready",
                                        "activateallbeacons",
                                        "sfxbeacon",
                                        "firstgunnersgo",
                                        "secondgunnersgo",
                                        "hidekx",
                                        "kxmessagethree",
                                        "mxguard01",
                                        "mxpass1",
                                        "mxguard02",
                                        "mxpass2",
                                        "mxguard03",
                                        "mxpass3",
                                        "sfxguard01"};
  ExpectConsecutiveVariables(SU_SCRIPTS, "su7", 3901, WithStandardVariables(own));
}

}  // namespace
