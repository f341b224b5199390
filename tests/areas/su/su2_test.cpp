// su2, the movement tutorials, loaded from su_scripts.so and played in the stand-in engine: the
// arrival set-up, the hints and the car, the flankers and the crouch tutorial, KX's cover fire,
// the locker dialogue, the weapons and the first battle, KX walking on into su3, the mission
// failure on KX's death and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
// The unit number both players are put in, and the unit under which every placement, volume and
// terrain group below is added and fired.
constexpr int32_t su2 = engine::unit::su2;
// kx is added as a plain object that is there from the start; the flankers and the battle enemies
// are added only as placements, so they exist as objects only once the script spawns them.
constexpr int32_t kx = 3799, flankerA = 3821, flankerB = 3822, enemyA = 3826, enemyB = 3827;
// The placement KX is ordered to once the crouch tutorial is done; the cover fire checks KX's
// position against it.
constexpr int32_t firingMarker = 3832;
// Where the firing marker is placed; tests move KX here, and the Reach cases measure their offsets
// from it.
constexpr engine::Vec4 firingSpot = {1000.0f, 500.0f, -200.0f, 0.0f};

// The locker dialogue's voice lines in the order they must start; the locker test and the patient
// play both check against this order.
const Texts lockerLines = {
    R"(StartVoiceLine("vo\dialog\Su\KX_L01_OBJ_036", 1092))",
    R"(StartVoiceLine("vo\dialog\Su\DORVA_L01_OBJ_002", 1092))",
    R"(StartVoiceLine("vo\dialog\Su\KETH_L01_OBJ_003", 1092))",
    R"(StartVoiceLine("vo\dialog\Su\KX_L01_STORY_001", 1092))",
    R"(StartVoiceLine("vo\dialog\Su\DORVA_L01_STORY_006", 1092))",
    R"(StartVoiceLine("vo\dialog\Su\KX_L01_OBJ_002", 1092))",
};

class Su2 : public UnitPlay, public ::testing::Test {
 protected:
  // Open must succeed before the world is built, and ASSERT_NO_FATAL_FAILURE ends SetUp if it
  // fails; the players are put in su2 last, so the first Tick of a test is the arrival.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su2", su2));
    SetListening(false);  // lines play on until a test has the players listen
    sim::World& w = world();
    // Markers 3845 to 3858 are placed with no position given; the camera tests and the locker
    // dialogue expect camera markers from this range, such as 3845, 3848, 3855 and 3856.
    for (int32_t marker = 3845; marker <= 3858; ++marker) w.AddPlacement(su2, marker);
    // SetUp runs after the fixture is fully built, so this virtual call reaches the override in
    // Su2Reach, and its cases can leave the firing marker out.
    if (FiringMarkerPlaced()) w.AddPlacement(su2, firingMarker, firingSpot);
    // The placements SpawnPlacement acts on; without them the flankers and the battle enemies
    // could not be spawned.
    for (int32_t spawned : {flankerA, flankerB, enemyA, enemyB}) w.AddPlacement(su2, spawned);
    // The script refers to 3823 through its use state (the car), to 3824 through state requests,
    // and to 3825 through object states; KX's object also carries the dead and state flags the
    // tests set.
    for (int32_t object : {kx, 3823, 3824, 3825}) w.AddObject(object);
    // The terrain groups the script hides: 21 when the car rolls, 22 and 24 after the flankers, 23
    // with the weapons, and 77 and 78 for the gate.
    for (int32_t group : {21, 22, 23, 24, 77, 78}) w.AddTerrainGroup(su2, group);
    // Both players start in su2; Su2Arrival changes this before its first tick to put one of them
    // in su1.
    w.Player(1).record.unitNumber = su2;
    w.Player(2).record.unitNumber = su2;
  }

  // The default places the marker; only Su2Reach overrides this.
  virtual bool FiringMarkerPlaced() const { return true; }

  // The tick of the first call made since `mark`, ticking on until it comes; 0 when it does not.
  int32_t WhenCalled(const std::string& call, std::size_t mark, int limit = 3000) {
    // The log is read before each tick, so a call that is already logged returns at once with no
    // tick played; with the default limit of 3000, the search gives up after 3000 ticks and 3001
    // reads.
    for (int i = 0;; ++i) {
      for (const sim::LogEntry& e : engine_.Since(mark))
        if (e.text == call) return e.tick;
      if (i == limit) break;
      Tick();
    }
    // The failure does not stop the test; the 0 returned makes any tick difference computed from
    // it wrong, and that shows up as a second failure.
    ADD_FAILURE() << "never called: " << call;
    return 0;
  }
  // The hint on screen since this tick is read and moved on from once it may be.
  void ConfirmHint() {
    // The skip is pressed only after fourteen ticks, so every hint confirmed through this helper
    // has been on screen at least that long.
    Ticks(14);
    Press(engine::ButtonSkip);
  }
  // The flags are ORed in, so flags set earlier stay: the main road sets bit 26 and the dead bit
  // together, and neither clears the other.
  void SetStateFlags(int32_t n, int32_t flags) {
    world().Object(n)->attributes[engine::AttrStateFlags] |= flags;
  }
  // The position is written directly and no move order is logged; the script sees KX there from
  // the next tick on.
  void MoveKx(engine::Vec4 to) { world().Object(kx)->record.position = to; }

  // Volume 695 and the flankers' scene played through to the start of the crouch tutorial.
  void PlayFlankerScene() {
    // Without listening, KX's line in the flanker scene would play on, and the scene would never
    // reach its end.
    SetListening(true);
    world().FireVolume(su2, 695);
    // Setting object 3825 to state 0 is the last call the scene makes before the crouch tutorial;
    // PlayUntil returns -1 when the call never comes.
    ASSERT_NE(PlayUntil("SendMessage(object(3825), MsgSetObjectState, 0)"), -1);
  }
  // KX reaches his firing spot and his line is played through to his first shot.
  void PlayCoverFireTo(const std::string& shot) {
    PlayFlankerScene();
    // KX is moved only after the crouch tutorial has started, so the cover fire begins from the
    // state the flanker scene left behind.
    MoveKx(firingSpot);
    ASSERT_NE(PlayUntil(shot), -1);
  }
};

TEST_F(Su2, ArrivalComesOutOfBlackThenDisarmsThePlayersAndOpensTheGateInSinglePlay) {
  // The first tick is the arrival: player one's entry camera is chosen, and the set-up is still
  // held back behind the fade.
  Tick();
  const int32_t arrival = engine_.tick();
  EXPECT_TRUE(Contains(Did(), "SelectPlayerView(1)")) << "player one's entry camera";
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 0) << "nothing before the screen is back";

  const int32_t setUp = PlayUntil("DisablePlayerWeapons()");
  // The 35-tick gap is the level transition: 5 ticks to the fade plus 30 ticks to its end.
  EXPECT_EQ(setUp - arrival, 35) << "level_transition: 5.0 to the fade, 30.0 to the end";
  // The whole set-up lands in one tick; group 77 is hidden twice, once by the set-up and once more
  // by the co-op gate, which opens at once in single play.
  EXPECT_EQ(Did(), (Texts{
                       "EndScriptedScene()",
                       "SendMessage(object(3824), MsgRequestState, 20)",
                       "DisablePlayerWeapons()",
                       "SendMessage(player2, MsgSetAiMode, 20)",
                       "SetTutorialMode(1)",
                       "SetTerrainGroupHidden(group(92,77), 1)",
                       // the co-op gate, in single play open at once
                       "SetTerrainGroupHidden(group(92,77), 1)",
                       "SetTerrainGroupHidden(group(92,78), 1)",
                   }));
  EXPECT_EQ(Var(3705), 1) << "multiplayergateopen";

  // Fifty more ticks with the players still in su2 must not run the set-up a second time.
  Ticks(50);
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 1);
  EXPECT_EQ(Count("SetTutorialMode(1)"), 1);
}

// Whichever player stands in the unit first starts the set-up, and only once.
struct Arrival {
  const char* name;
  int16_t playerOneIn, playerTwoIn;
};
class Su2Arrival : public Su2, public ::testing::WithParamInterface<Arrival> {};

// The player still in su1 must neither start the set-up nor start it again; su2loaded shows that
// the unit counted itself loaded.
TEST_P(Su2Arrival, EitherPlayerArrivingFirstStartsTheSetUpOnce) {
  world().Player(1).record.unitNumber = GetParam().playerOneIn;
  world().Player(2).record.unitNumber = GetParam().playerTwoIn;
  Ticks(60);
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 1);
  EXPECT_EQ(Var(3704), 1) << "su2loaded";
}
INSTANTIATE_TEST_SUITE_P(Players, Su2Arrival,
                         ::testing::Values(Arrival{"PlayerOneFirst", su2, engine::unit::su1},
                                           Arrival{"PlayerTwoFirst", engine::unit::su1, su2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Su2, TheSetUpWaitsAtLine66ForTheCarObject) {
  TraceOn();
  // With the object not live, the set-up stops at the wait the trace names su2_event00_block1_line
  // 66, which is the {0, 1, 66, 0} entry of the wait table.
  world().Object(3824)->live = false;
  Ticks(60);
  EXPECT_EQ(Count("DisablePlayerWeapons()"), 0);
  EXPECT_TRUE(Contains(TraceNow(), "su2_event00_block1_line 66"));
  // The wait ends on the first tick the object is back: the state request and the disarming follow
  // each other in that same tick.
  world().Object(3824)->live = true;
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SendMessage(object(3824), MsgRequestState, 20)",
                                  "DisablePlayerWeapons()"}));
}

// The hint volumes: each shows its hint once, the volume-702 hint only in single play.
struct HintAt {
  const char* name;
  int32_t volume;
  int32_t hint;
  bool coop;
  bool shown;
};
class Su2Hints : public Su2, public ::testing::WithParamInterface<HintAt> {};

TEST_P(Su2Hints, EachHintVolumeShowsItsHintOnce) {
  const HintAt& c = GetParam();
  world().coop = c.coop;
  // The 40 ticks cover the 35-tick arrival, so only the volume's own block runs after FireVolume.
  Ticks(40);  // past the arrival, so nothing of the set-up is left to run
  const std::string hint = "ShowHint(" + std::to_string(c.hint) + ", 1)";
  EXPECT_EQ(Count(hint), 0);
  world().FireVolume(su2, c.volume);
  Tick();
  // In co-op, volume 702 shows nothing, so there is no hint to move on from and no
  // EndScriptedScene call either.
  EXPECT_EQ(Contains(Did(), hint), c.shown);
  ConfirmHint();
  EXPECT_EQ(Contains(Did(), "EndScriptedScene()"), c.shown) << "the hint moved on from";
  Ticks(40);
  // Forty more ticks with the volume already fired must not show the hint again.
  EXPECT_EQ(Count(hint), c.shown ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Volumes, Su2Hints,
                         ::testing::Values(HintAt{"CrouchPrompt694", 694, 10210, false, true},
                                           HintAt{"Roll701", 701, 10120, false, true},
                                           HintAt{"SinglePlay702", 702, 10220, false, true},
                                           HintAt{"SinglePlay702InCoop", 702, 10220, true, false},
                                           HintAt{"WeaponShop699InCoop", 699, 10710, true, true},
                                           HintAt{"Health698", 698, 10260, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Su2, TheRollHintClearsTheTextFirstAndMarksTheRollTaught) {
  Ticks(40);
  world().FireVolume(su2, 701);
  Tick();
  // The text is cleared and a scripted scene begun, in that order and in the same tick, before the
  // roll hint appears.
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(0)", "BeginScriptedScene()", "ShowHint(10120, 1)"}));
  // taught_roll is set only when the hint is confirmed, not when it is shown.
  EXPECT_EQ(Var(3706), 0) << "taught_roll while the hint is up";
  ConfirmHint();
  EXPECT_EQ(Var(3706), 1);
}

TEST_F(Su2, UsingTheCarSendsKxOnAtOnceAndRollsTheCarAside15Later) {
  Ticks(40);
  // Raising the use state of object 3823 stands for a player using the car.
  world().Object(3823)->attributes[engine::AttrUseState] = 1;
  Tick();
  const int32_t used = engine_.tick();
  // Both move orders go out in the tick of the use, the one to placement 3830 first; only their
  // second argument differs, 1 and then 0.
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(3799), MsgMoveOrder, {placement(92,3830), 1, 2, 5})",
                          "SendMessage(object(3799), MsgMoveOrder, {placement(92,3831), 0, 2, 5})"}));
  ASSERT_NE(PlayUntil("SendMessage(object(3824), MsgSetObjectState, 21)"), -1);
  // Fifteen ticks from the use to the roll, which is the timed {1, 3, 145, 15} wait.
  EXPECT_EQ(engine_.tick() - used, 15);
  EXPECT_TRUE(Contains(Did(), "SetTerrainGroupHidden(group(92,21), 1)"));
  // Thirty ticks later the use state is still raised, yet neither the order nor the roll is
  // repeated.
  Ticks(30);
  EXPECT_EQ(Count("SendMessage(object(3799), MsgMoveOrder, {placement(92,3830), 1, 2, 5})"), 1);
  EXPECT_EQ(Count("SendMessage(object(3824), MsgSetObjectState, 21)"), 1);
}

TEST_F(Su2, Volume695SpawnsTheFlankersTenApartAndKxWarnsThePlayers) {
  Ticks(40);
  world().FireVolume(su2, 695);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SpawnPlacement(placement(92,3821))",
                                  "SendMessage(object(3821), MsgMoveOrder, {placement(92,3828), 0, 2, 15})"}));
  ASSERT_NE(PlayUntil("SpawnPlacement(placement(92,3822))"), -1);
  // Flanker B spawns ten ticks after flanker A, matching the timed {1, 7, 206, 10} wait; the sound
  // ramp, the screen fade, the dialog screen and KX's warning all follow in that same tick.
  EXPECT_EQ(engine_.tick() - fired, 10);
  EXPECT_TRUE(ContainsRun(
      Did(), {"SpawnPlacement(placement(92,3822))",
              "SendMessage(object(3822), MsgMoveOrder, {placement(92,3829), 0, 2, 15})",
              "RampSoundGroup(9, 50, 30)", "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
              R"(OpenScreen("Rt"))", "BeginScriptedScene()", "ShowText(102030)",
              R"(StartVoiceLine("vo\dialog\Su\KX_L01_OBJ_007", 1092))"}));

  // Listening lets KX's warning end, and only then does the scene go on to clear the text, fade
  // back and end.
  SetListening(true);
  ASSERT_NE(PlayUntil("SendMessage(object(3825), MsgSetObjectState, 0)"), -1);
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(0)", "FadeScreenLayer(11, 0, 30)",
                                  "EndScriptedScene()", "ShowText(0)"}));
  EXPECT_EQ(Var(3714), 1) << "crouchtutorialcheck";
  // Forty more ticks must not spawn flanker A a second time, although the volume has fired.
  Ticks(40);
  EXPECT_EQ(Count("SpawnPlacement(placement(92,3821))"), 1);
}

// Who must crouch before KX goes to his firing spot: every human player.
struct Crouch {
  const char* name;
  bool coop;
  bool playerOneCrouches, playerTwoCrouches;
  bool kxMoves;
};
class Su2Crouch : public Su2, public ::testing::WithParamInterface<Crouch> {};

TEST_P(Su2Crouch, CrouchTutorialNeedsEveryHumanPlayerToCrouchBeforeKxMoves) {
  const Crouch& c = GetParam();
  // Co-op decides whether player two is a human who must crouch too or the AI partner whose crouch
  // does not count.
  world().coop = c.coop;
  Ticks(40);
  PlayFlankerScene();
  Ticks(3);
  if (c.playerOneCrouches) Press(engine::ButtonCrouch, engine::ButtonPlayerOne);
  if (c.playerTwoCrouches) Press(engine::ButtonCrouch, engine::ButtonPlayerTwo);
  Ticks(3);
  // The check runs three ticks after the presses: in single play, player one's crouch alone sends
  // KX to the firing marker; in co-op, both presses are needed.
  EXPECT_EQ(Count("SendMessage(object(3799), MsgMoveOrder, {placement(92,3832), 0, 2, 5})"),
            c.kxMoves ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(
    Players, Su2Crouch,
    ::testing::Values(Crouch{"SinglePlayPlayerOne", false, true, false, true},
                      Crouch{"SinglePlayOnlyTheAiPartner", false, false, true, false},
                      Crouch{"CoopPlayerOneOnly", true, true, false, false},
                      Crouch{"CoopPlayerTwoOnly", true, false, true, false},
                      Crouch{"CoopBoth", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Su2, SinglePlaySendsPlayerTwoToCoverAndShowsTheCrouchHint45Later) {
  Ticks(40);
  PlayFlankerScene();
  const int32_t started = engine_.tick();
  // In single play, player two, the AI partner, is sent to cover at placement 3834 in the tick the
  // crouch tutorial starts.
  EXPECT_TRUE(Contains(Did(), "SendMessage(player2, MsgMoveOrder, {placement(92,3834), 0, 2, 5})"));
  ASSERT_NE(PlayUntil("ShowHint(10230, 1)"), -1);
  // Forty-five ticks from the start of the crouch tutorial to the hint, which is the timed {1, 8,
  // 245, 45} wait.
  EXPECT_EQ(engine_.tick() - started, 45);
}

TEST_F(Su2, CoopShowsTheCrouchHintAtOnceAndMovesNoPlayer) {
  world().coop = true;
  Ticks(40);
  PlayFlankerScene();
  // In co-op the crouch hint comes in the same tick the tutorial starts, with no wait and no order
  // to player two.
  EXPECT_TRUE(Contains(Did(), "ShowHint(10230, 1)"));
  EXPECT_EQ(Count("SendMessage(player2, MsgMoveOrder, {placement(92,3834), 0, 2, 5})"), 0);
}

// Where KX stands against his firing marker, and whether the marker is there at all.
struct Reach {
  const char* name;
  engine::Vec4 offset;  // KX's position minus the marker's
  bool markerPlaced;
  bool starts;
};
class Su2Reach : public Su2, public ::testing::WithParamInterface<Reach> {
 protected:
  // GetParam is read from SetUp through FiringMarkerPlaced, so each case decides before its first
  // tick whether the marker exists.
  bool FiringMarkerPlaced() const override { return GetParam().markerPlaced; }
};

TEST_P(Su2Reach, CoverFireStartsOnlyWithKxWithin200OfHisMarkerOnEachAxis) {
  const Reach& c = GetParam();
  // The offset is added axis by axis; w is left at 0.
  MoveKx({firingSpot.x + c.offset.x, firingSpot.y + c.offset.y, firingSpot.z + c.offset.z, 0});
  // No flanker scene is played here: within three ticks of the unit opening, KX's position and the
  // marker alone decide whether the cover fire starts.
  Ticks(3);
  // The box is closed at 200: an offset of (200, -200, 200) still starts the cover fire, while
  // 200.5 on any single axis does not, and without the marker nothing starts at all.
  EXPECT_EQ(Count("SendMessage(object(3825), MsgSetObjectState, 1)"), c.starts ? 1 : 0);
  EXPECT_EQ(Var(3716), c.starts ? 1 : 0) << "kxreadytoshoot";
}
INSTANTIATE_TEST_SUITE_P(
    KxAt, Su2Reach,
    ::testing::Values(Reach{"OnTheMarker", {0, 0, 0, 0}, true, true},
                      Reach{"AtTheEdgesOfTheBox", {200.0f, -200.0f, 200.0f, 0}, true, true},
                      Reach{"JustBeyondOnX", {-200.5f, 0, 0, 0}, true, false},
                      Reach{"JustBeyondOnY", {0, 200.5f, 0, 0}, true, false},
                      Reach{"JustBeyondOnZ", {0, 0, -200.5f, 0}, true, false},
                      Reach{"FarAway", {-1000.0f, -500.0f, 200.0f, 0}, true, false},
                      Reach{"MarkerNotThere", {0, 0, 0, 0}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Su2, KxTakesAimSpeaksThenShootsEachFlankerUntilTheEngineFlagsIt) {
  Ticks(40);
  PlayFlankerScene();
  MoveKx(firingSpot);
  Tick();
  const int32_t inPosition = engine_.tick();
  // Reaching the spot sets object 3825 to state 1 and KX's AI mode to 0 in that same tick.
  EXPECT_TRUE(ContainsRun(Did(), {"SendMessage(object(3825), MsgSetObjectState, 1)",
                                  "SendMessage(object(3799), MsgSetAiMode, 0)"}));
  ASSERT_NE(PlayUntil(R"(StartVoiceLine("vo\dialog\Su\KX_L01_OBJ_029", 1092))"), -1);
  // Fifteen ticks from reaching the spot to KX's line, which is the timed {1, 13, 302, 15} wait.
  EXPECT_EQ(engine_.tick() - inPosition, 15);

  const std::string shotA = "SendMessage(object(3799), MsgShootAt, object(3821))";
  const std::string shotB = "SendMessage(object(3799), MsgShootAt, object(3822))";
  ASSERT_NE(PlayUntil(shotA), -1);
  // The sound, the screen layer and the text are restored and both flankers' AI modes set in the
  // same tick as the first shot order.
  EXPECT_TRUE(ContainsRun(Did(), {"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)",
                                  "ShowText(0)", "SendMessage(object(3821), MsgSetAiMode, 30)",
                                  "SendMessage(object(3822), MsgSetAiMode, 30)", shotA}));
  Ticks(4);
  // The first order plus one in each of the four ticks that follow makes five.
  EXPECT_EQ(Count(shotA), 5) << "one order a tick while the target is not flagged";

  // Bit 26 on the target's state flags is what stops the orders at it; no order is sent in the
  // tick it is seen.
  SetStateFlags(flankerA, engine::ObjectFlagBit26);
  Tick();
  const int32_t flagged = engine_.tick();
  EXPECT_FALSE(Contains(Did(), shotA));
  ASSERT_NE(PlayUntil(shotB), -1);
  // Fifteen ticks from flanker A's flag to the first order at flanker B, which is the timed {1,
  // 13, 324, 15} wait.
  EXPECT_EQ(engine_.tick() - flagged, 15);
  EXPECT_EQ(Count(shotA), 5);
  SetStateFlags(flankerB, engine::ObjectFlagBit26);
  // Flanker B is flagged before the next tick, so it draws only its first order.
  Ticks(5);
  EXPECT_EQ(Count(shotB), 1);
}

TEST_F(Su2, ASecondFlankerAlreadyFlaggedEndsTheCoverFireWithoutAShot) {
  TraceOn();
  Ticks(40);
  PlayCoverFireTo("SendMessage(object(3799), MsgShootAt, object(3821))");
  SetStateFlags(flankerA, engine::ObjectFlagBit26);
  // Flanker B's flag is already up by the time the cover fire turns to it, so the block ends
  // without a single order at B.
  SetStateFlags(flankerB, engine::ObjectFlagBit26);
  Ticks(20);
  EXPECT_EQ(Count("SendMessage(object(3799), MsgShootAt, object(3822))"), 0);
  const Texts traced = TraceNow();
  // Trace entries from the cover-fire block carry this prefix; none may appear in the twenty ticks
  // after both flags.
  EXPECT_FALSE(std::any_of(traced.begin(), traced.end(), [](const std::string& t) {
    return t.starts_with("su2_event01_block13_");
  })) << "the cover-fire block has ended";
}

TEST_F(Su2, AVanishedTargetLeavesKxWaitingWithoutShooting) {
  TraceOn();
  Ticks(40);
  PlayCoverFireTo("SendMessage(object(3799), MsgShootAt, object(3821))");
  // Once flanker A's object is removed, the per-tick orders at it stop, and the block stays at the
  // wait the trace names su2_event01_block13_line 323.
  world().RemoveObject(world().FindObject(flankerA), 1);
  Ticks(30);
  EXPECT_EQ(Count("SendMessage(object(3799), MsgShootAt, object(3821))"), 1);
  EXPECT_EQ(Count("SendMessage(object(3799), MsgShootAt, object(3822))"), 0);
  EXPECT_TRUE(Contains(TraceNow(), "su2_event01_block13_line 323"));
}

// How the flankers end: killed where they stand, gone from the game, or one left alive.
enum class Flanker { Killed, Gone, Alive };
struct FlankersEnd {
  const char* name;
  Flanker a, b;
  bool dead;
};
class Su2FlankersDead : public Su2, public ::testing::WithParamInterface<FlankersEnd> {
 protected:
  void End(int32_t n, Flanker how) {
    if (how == Flanker::Killed) SetStateFlags(n, engine::ObjectDeadBit);
    // A flanker that has gone from the world counts as dead just as one with the dead bit, so
    // OneKilledOneGone and BothGone both set flankersdead.
    if (how == Flanker::Gone) world().KillObject(n);
  }
};

TEST_P(Su2FlankersDead, BothFlankersDeadBringKxsLineTwoHintsAndKxMovingOn) {
  const FlankersEnd& c = GetParam();
  Ticks(40);
  PlayFlankerScene();
  End(flankerA, c.a);
  End(flankerB, c.b);
  Tick();
  const int32_t dead = engine_.tick();
  EXPECT_EQ(Var(3717), c.dead ? 1 : 0) << "flankersdead";
  // With one flanker alive, flankersdead stays 0 and sixty ticks pass without KX's line.
  if (!c.dead) {
    Ticks(60);
    EXPECT_EQ(Count(R"(StartVoiceLine("vo\dialog\Su\KX_L01_OBJ_005", 1092))"), 0);
    return;
  }
  ASSERT_NE(PlayUntil(R"(StartVoiceLine("vo\dialog\Su\KX_L01_OBJ_005", 1092))"), -1);
  // Twenty ticks from the flankers' deaths to KX's line, which is the timed {1, 14, 337, 20} wait.
  EXPECT_EQ(engine_.tick() - dead, 20);
  ASSERT_NE(PlayUntil("ShowHint(10240, 1)"), -1);
  // Groups 22 and 24 are hidden, in that order, in the tick hint 10240 appears.
  EXPECT_TRUE(ContainsRun(Did(), {"SetTerrainGroupHidden(group(92,22), 1)",
                                  "SetTerrainGroupHidden(group(92,24), 1)"}));
  ConfirmHint();
  EXPECT_TRUE(Contains(Did(), "ShowHint(10270, 1)"));
  ConfirmHint();
  // Confirming the second hint releases player one's crouch, and KX's move order to placement 3833
  // follows one tick later.
  EXPECT_TRUE(Contains(Did(), "SetPlayerCrouch(player1, 0)"));
  Tick();
  EXPECT_TRUE(Contains(
      Did(), "SendMessage(object(3799), MsgMoveOrder, {placement(92,3833), 0, 2, 5})"));
}
INSTANTIATE_TEST_SUITE_P(
    Flankers, Su2FlankersDead,
    ::testing::Values(FlankersEnd{"BothKilled", Flanker::Killed, Flanker::Killed, true},
                      FlankersEnd{"OneKilledOneGone", Flanker::Killed, Flanker::Gone, true},
                      FlankersEnd{"BothGone", Flanker::Gone, Flanker::Gone, true},
                      FlankersEnd{"OneAlive", Flanker::Killed, Flanker::Alive, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Su2, TheLockerDialoguePlaysItsSixLinesInOrderThenHandsOutTheWeapons) {
  Ticks(40);
  SetListening(true);
  // The mark is taken before the volume fires, so DidSince covers the whole dialogue and its end.
  const std::size_t mark = engine_.Mark();
  world().FireVolume(su2, 693);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"PrepareLetterboxReveal(7)", "FadeScreenLayer(11, 100, 30)",
                                  "BeginScriptedScene()", "SetLetterboxMode(0, 1)",
                                  "SetScreenLayerEnabled(11, 1)",
                                  "SetCameraPosition(placement(92,3855), 92, 0)",
                                  "SetCameraTarget(placement(92,3856), 92, 0)"}));
  // The dialogue is long, so the search gets 2000 ticks; the weapons are handed out only after its
  // last line.
  ASSERT_NE(PlayUntil("EnablePlayerWeapons()", 2000), -1);
  Texts lines;
  // Only the voice-line calls are kept, to check that exactly the six lines play, in their order.
  for (const std::string& call : DidSince(mark))
    if (call.starts_with("StartVoiceLine")) lines.push_back(call);
  EXPECT_EQ(lines, lockerLines);

  const Texts afterTheDialogue = DidSince(mark);
  // Clearing the text and the fade back come right before the letterbox reveal's closing calls,
  // all as one unbroken run.
  EXPECT_TRUE(ContainsRun(afterTheDialogue,
                          Joined({{"ShowText(0)", "FadeScreenLayer(11, 0, 30)"}, RevealEndCalls})));
  // The players' cameras return to the start camera their state names.
  EXPECT_TRUE(Contains(afterTheDialogue, "SetCameraPosition(placement(92,3845), 92, 0)"));
  EXPECT_EQ(Var(3721), 1) << "trigger_weapon_shop";
}

TEST_F(Su2, WeaponsComeBeforeTheHintAndTheBattleEnemies30AfterItIsConfirmed) {
  Ticks(40);
  SetListening(true);
  world().FireVolume(su2, 693);
  ASSERT_NE(PlayUntil("EnablePlayerWeapons()", 2000), -1);
  // The weapons, tutorial mode off and player two's AI mode make up one tick with nothing else in
  // it.
  EXPECT_EQ(Did(), (Texts{"EnablePlayerWeapons()", "SetTutorialMode(0)",
                          "SendMessage(player2, MsgSetAiMode, 0)"}));
  const int32_t armed = engine_.tick();
  ASSERT_NE(PlayUntil("ShowHint(10320, 1)"), -1);
  // Five ticks from the weapons to hint 10320, which is the timed {1, 18, 439, 5} wait.
  EXPECT_EQ(engine_.tick() - armed, 5);
  EXPECT_TRUE(ContainsRun(Did(), {"EndScriptedScene()", "SetTerrainGroupHidden(group(92,23), 1)",
                                  "ShowText(0)"}));
  Ticks(100);  // nobody confirms the hint
  // The battle waits on the confirmation, not on time: a hundred ticks with the hint still up
  // spawn no enemy.
  EXPECT_EQ(Count("SpawnPlacement(placement(92,3826))"), 0);
  Press(engine::ButtonSkip);
  const int32_t confirmed = engine_.tick();
  EXPECT_TRUE(Contains(Did(), "FadeScreenLayer(10, 100, 20)"));
  ASSERT_NE(PlayUntil("SpawnPlacement(placement(92,3826))"), -1);
  // Thirty ticks from the confirmation to the enemies, which is the timed {1, 18, 460, 30} wait.
  EXPECT_EQ(engine_.tick() - confirmed, 30);
  EXPECT_TRUE(ContainsRun(
      Did(), {"SpawnPlacement(placement(92,3826))", "SpawnPlacement(placement(92,3827))",
              "SendMessage(object(3826), MsgMoveOrder, {placement(92,3836), 0, 2, 5})",
              "SendMessage(object(3827), MsgMoveOrder, {placement(92,3835), 0, 2, 5})",
              "PrepareLetterboxReveal(7)"}));
  ASSERT_NE(
      PlayUntil(R"(StartVoiceLine("vo\dialog\Banter\ELITE_US_REQUEST_ATTACK_CONFIDENT05", 1092))"),
      -1);
  ASSERT_NE(PlayUntil("SendMessage(object(3827), MsgMoveOrder, {placement(92,3838), 0, 2, 5})"),
            -1);
  // After the banter line, enemy B's order to placement 3838 comes in the same tick as the end of
  // the scene and enemy A's order to placement 3837.
  EXPECT_TRUE(ContainsRun(Did(), {"EndScriptedScene()",
                                  "SendMessage(object(3826), MsgMoveOrder, {placement(92,3837), 0, 2, 5})"}));
}

TEST_F(Su2, KxOutOfSightHoldsHisShotAtLine33UntilHeIsBack) {
  TraceOn();
  Ticks(40);
  PlayCoverFireTo("SendMessage(object(3799), MsgShootAt, object(3821))");
  // The sharpshooter procedure is traced from its start.
  EXPECT_TRUE(Contains(TraceNow(), "su2_proc_sharpshooter_block0_line 0"));
  // Taking KX out of play stops the per-tick shot orders; the procedure stays at its line-33 wait,
  // the one entry su2Road lists for it.
  world().Object(kx)->live = false;
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "su2_proc_sharpshooter_block0_line 33"));
  EXPECT_EQ(Count("SendMessage(object(3799), MsgShootAt, object(3821))"), 1);
  world().Object(kx)->live = true;
  Tick();
  // The wait ends on the first tick KX is back, and the order at flanker A is made again in that
  // tick.
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(3799), MsgShootAt, object(3821))"));
}

TEST_F(Su2, AWrongEventVersionRunsNothingAndSaysSo) {
  // Any version other than engine::EventVersion is refused; one below is enough.
  engine_.services().eventVersion = engine::EventVersion - 1;
  Tick();
  // The log holds only this message: not even the arrival's camera is chosen.
  EXPECT_EQ(sim::Texts(engine_.log()), Texts{"wrong event version for su2"});
}

TEST_F(Su2, BattleWonSendsKxIntoSu3OnceSu3IsThere) {
  Ticks(40);
  SetListening(true);
  world().FireVolume(su2, 693);
  ASSERT_NE(PlayUntil("ShowHint(10320, 1)", 2000), -1);
  ConfirmHint();
  ASSERT_NE(PlayUntil("SpawnPlacement(placement(92,3826))"), -1);
  SetStateFlags(enemyA, engine::ObjectDeadBit);
  // One enemy ends with the dead bit and the other leaves the world; both count as dead.
  world().KillObject(enemyB);
  Ticks(200);
  const std::string intoSu3 = "SendMessage(object(3799), MsgMoveOrder, {placement(93,3859), 0, 2, 5})";
  // Two hundred ticks with the battle won still send KX nowhere, because su3 is not there yet,
  // though triggermusicbattleend is already set.
  EXPECT_EQ(Count(intoSu3), 0) << "su3 is not there yet";
  EXPECT_EQ(Var(3725), 1) << "triggermusicbattleend";
  // From here the engine has su3's unit, and the next tick sends KX to the su3 placement.
  engine_.Unit(engine::unit::su3);
  Tick();
  EXPECT_TRUE(Contains(Did(), intoSu3));
  Ticks(20);
  EXPECT_EQ(Count(intoSu3), 1);
}

TEST_F(Su2, BattleEnemiesNotYetThereAreNotDead) {
  // With su3 there from the start, only the enemies can hold su2eventsfinished back.
  engine_.Unit(engine::unit::su3);
  Ticks(40);
  SetListening(true);
  world().FireVolume(su2, 693);
  ASSERT_NE(PlayUntil("EnablePlayerWeapons()", 2000), -1);
  Ticks(20);
  // Twenty ticks after the weapons the enemies have not spawned yet, so placements with no objects
  // must not pass the dead check.
  EXPECT_EQ(Var(3724), 0) << "su2eventsfinished before the enemies came";
}

TEST_F(Su2, KxKilledFailsTheMissionOnce) {
  Ticks(5);
  // Five ticks in, well before the set-up, KX's death fails the mission in the very next tick.
  SetStateFlags(kx, engine::ObjectDeadBit);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SendMessage(player1, MsgMissionFailed, 0)"));
  Ticks(20);
  // The dead bit stays up for twenty more ticks, and the failure is sent only once.
  EXPECT_EQ(Count("SendMessage(player1, MsgMissionFailed, 0)"), 1);
}

TEST_F(Su2, MusicFollowsTheStoryStepByStep) {
  // cause brings about one story step; start is the pair of channel calls expected in a single
  // tick; wait is how many ticks after them queued is called.
  struct Step {
    std::function<void()> cause;
    Texts start;
    int wait;
    std::string queued;
  };
  const Step steps[] = {
      {[this] { engine_.Unit(su2).stateFlags = engine::UnitFlagMusic; },
       {R"(SetMusicChannel(0, "BG_SU1_01", 0, 30))", R"(SetMusicChannel(1, "", 15, 0))"},
       30,
       R"(QueueMusicTrack(1281, "MX_SU2_01", 0))"},
      {[this] {
         SetListening(true);
         world().FireVolume(su2, 695);
       },
       {R"(SetMusicChannel(1, "MX_SU2_01", 0, 5))", R"(SetMusicChannel(0, "", 15, 0))"},
       30,
       R"(QueueMusicTrack(7680, "BG_SU1_01", 0))"},
      {[this] {
         SetStateFlags(flankerA, engine::ObjectDeadBit);
         SetStateFlags(flankerB, engine::ObjectDeadBit);
       },
       {R"(SetMusicChannel(0, "BG_SU1_01", 0, 30))", R"(SetMusicChannel(1, "", 60, 0))"},
       60,
       R"(QueueMusicTrack(1281, "MX_SU7_01", 0))"},
      {[this] {
         world().FireVolume(su2, 693);
         EXPECT_NE(PlayUntil("ShowHint(10320, 1)", 3000), -1);
         ConfirmHint();
       },
       {R"(SetMusicChannel(1, "MX_SU7_01", 0, 5))", R"(SetMusicChannel(0, "", 15, 0))"},
       30,
       R"(QueueMusicTrack(7680, "BG_SU1_01", 0))"},
      {[this] {
         // WhenCalled with mark 0 searches the whole log, so it returns at once if the enemies are
         // already there and otherwise ticks until they spawn.
         WhenCalled("SpawnPlacement(placement(92,3826))", 0);
         SetStateFlags(enemyA, engine::ObjectDeadBit);
         SetStateFlags(enemyB, engine::ObjectDeadBit);
       },
       {R"(SetMusicChannel(0, "BG_SU1_01", 0, 30))", R"(SetMusicChannel(1, "", 60, 0))"},
       60,
       R"(QueueMusicTrack(7681, "BG_SU1_01", 0))"},
  };
  // The arrival is played first, so the music flag in the first step is seen after the set-up is
  // done.
  Ticks(40);
  int number = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(number++));
    // Each step's search starts at a mark taken before its cause, so calls from earlier steps
    // cannot be matched again.
    const std::size_t mark = engine_.Mark();
    s.cause();
    // The first channel call fixes the step's start tick; the second must follow it in that same
    // tick.
    const int32_t started = WhenCalled(s.start.front(), mark);
    EXPECT_TRUE(ContainsRun(DidOn(started), s.start));
    // The waits of 30, 30, 60, 30 and 60 ticks are the music chain's timed waits in event 2 of the
    // wait table.
    EXPECT_EQ(WhenCalled(s.queued, mark) - started, s.wait);
  }
  // Every step plays once: with all its causes still there, the chain stays quiet.
  const std::size_t mark = engine_.Mark();
  // The flags, the dead bits and the fired volumes are all still there during these two hundred
  // ticks.
  Ticks(200);
  for (const std::string& call : DidSince(mark)) EXPECT_FALSE(call.starts_with("SetMusicChannel"));
  EXPECT_FALSE(Contains(DidSince(mark), "QueueMusicTrack(7681, \"BG_SU1_01\", 0)"));
}

// The arrival out of black holds the set-up 35 ticks even with the level data on time: a player
// reaching volume 701 in the first ticks reads the roll hint before the set-up ends, and its end
// does not bring the hint back. The car, missing until tick 26, is there before the set-up looks
// for it, so the set-up never waits for it.
TEST_F(Su2, TheRollHintShowsOnceWhenTheSetUpEndsAfterIt) {
  // Object 3824 is made live again well after the hint, and the set-up's state request must still
  // come exactly once.
  world().Object(3824)->live = false;  // the car, placed but not spawned yet
  Ticks(5);
  world().FireVolume(su2, 701);
  // RunUntilCalled reports whether the call came; the hint is shown while the set-up is still held
  // by the arrival.
  ASSERT_TRUE(RunUntilCalled("ShowHint(10120, 1)"));
  ConfirmHint();
  Ticks(5);
  ASSERT_EQ(Var("taught_roll"), 1) << "the hint was read";
  world().Object(3824)->live = true;
  Ticks(100);
  EXPECT_EQ(Count("SendMessage(object(3824), MsgRequestState, 20)"), 1) << "the set-up ended";
  // Once the set-up ends, the hint still counts one showing, and taught_roll stays 1.
  EXPECT_EQ(Count("ShowHint(10120, 1)"), 1);
  EXPECT_EQ(Var("taught_roll"), 1);
}

// The players' cameras: each player's entry camera on arrival, and a player standing in volume
// 692 (the crouch area) or 700 (the locker) gets its camera and camera state whatever the state
// was, the other player's view left alone.
struct Su2CameraCase {
  const char* name;
  // occupant is the player the volume reports; view is the player whose camera is expected;
  // newState is that player's camera state afterwards.
  int32_t volume;  // 0: the arrival
  int32_t occupant;
  int view;
  int32_t newState;
  // The markers and values for CameraCalls; the arrival cameras and the volume cameras differ in
  // all of them.
  int pos, target, third, param226, blend;
};
class Su2Camera : public Su2, public ::testing::WithParamInterface<Su2CameraCase> {};

TEST_P(Su2Camera, PlayerGetsItsCamera) {
  const Su2CameraCase& c = GetParam();
  Tick();
  if (c.volume != 0) {
    // Seven matches none of the volume cameras' state tests, so the camera is set whatever the
    // state was before.
    Var("g_camerastate1") = 7;  // out of any range: the volume cameras test none
    Var("g_camerastate2") = 7;
    world().SetOccupants(su2, c.volume, c.occupant);
    Tick();
    // 3 - view is the other player: 2 for view 1 and 1 for view 2; that player's view must not be
    // chosen, and its state must keep the 7.
    EXPECT_FALSE(Contains(Did(), "SelectPlayerView(" + std::to_string(3 - c.view) + ")"));
    EXPECT_EQ(Var(c.view == 1 ? "g_camerastate2" : "g_camerastate1"), 7);
  }
  // Both branches meet here: the arrival case checks the first tick, and a volume case checks the
  // tick after the occupants were set.
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(su2, c.view, c.pos, c.target, c.third, 25, 200,
                                             c.param226, c.blend)))
      << testing::PrintToString(Did());
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.newState);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, Su2Camera,
    ::testing::Values(
        Su2CameraCase{"ArrivalPlayerOne", 0, 0, 1, 1, 3845, 3848, 3846, 1, 60},
        Su2CameraCase{"ArrivalPlayerTwo", 0, 0, 2, 1, 3845, 3848, 3846, 1, 60},
        Su2CameraCase{"CrouchAreaPlayerOne", 692, engine::OccupantPlayerOne, 1, 2, 3849, 3850,
                      3850, 0, 15},
        Su2CameraCase{"CrouchAreaPlayerTwo", 692, engine::OccupantPlayerTwo, 2, 2, 3849, 3850,
                      3850, 0, 15},
        Su2CameraCase{"LockerPlayerOne", 700, engine::OccupantPlayerOne, 1, 3, 3851, 3854, 3852,
                      1, 0},
        Su2CameraCase{"LockerPlayerTwo", 700, engine::OccupantPlayerTwo, 2, 3, 3851, 3854, 3852,
                      1, 0}),
    CaseName);

// su2's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su2Waits = {
    // entry camera; arrival set-up; signal cameras
    {0, 0, 53, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 65, 0}, {0, 1, 66, 0}, {0, 1, 73, 0},
    {1, 0, 105, 0, "signalcamera ends in its tick"},
    {1, 1, 109, 0, "signalcamera ends in its tick"},
    // crouch prompt; the car; KX sent past it; roll hint; single-play hint
    {1, 2, 122, 0}, {1, 3, 145, 15}, {1, 3, 146, 0}, {1, 3, 147, 0}, {1, 4, 160, 0},
    {1, 5, 172, 0}, {1, 6, 191, 0},
    // the flankers and the start of the crouch tutorial
    {1, 7, 205, 0}, {1, 7, 206, 10}, {1, 7, 208, 0},
    {1, 7, 212, 0, "dialog_open ends in its tick"},
    {1, 7, 216, 0},
    {1, 7, 217, 0}, {1, 7, 224, 0},
    // crouch hints (single play, co-op); KX to his firing position
    {1, 8, 245, 45}, {1, 8, 246, 0}, {1, 9, 255, 0}, {1, 12, 290, 0},
    // KX's cover fire
    {1, 13, 299, 0}, {1, 13, 301, 0}, {1, 13, 302, 15},
    {1, 13, 305, 0, "dialog_open ends in its tick"},
    {1, 13, 311, 0},
    {1, 13, 312, 0}, {1, 13, 320, 0}, {1, 13, 321, 0}, {1, 13, 323, 0}, {1, 13, 324, 15},
    {1, 13, 325, 0},
    // the flankers dead
    {1, 14, 337, 20}, {1, 14, 338, 0}, {1, 14, 340, 0}, {1, 14, 341, 0}, {1, 14, 342, 0},
    {1, 14, 344, 0}, {1, 14, 350, 1}, {1, 14, 351, 0},
    // weapon-shop and health hints
    {1, 15, 365, 0}, {1, 16, 378, 0},
    // the locker dialogue
    {1, 17, 390, 0, "sync_lagging_player ends in its tick"},
    {1, 17, 392, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 17, 396, 0, "dialog_open ends in its tick"},
    {1, 17, 400, 0}, {1, 17, 402, 0},
    {1, 17, 404, 0}, {1, 17, 406, 0}, {1, 17, 408, 0}, {1, 17, 410, 0}, {1, 17, 411, 0},
    {1, 17, 417, 0, "letterbox_end ends in its tick"},
    {1, 17, 418, 0, "conditionalsetcamera ends in its tick"},
    {1, 17, 419, 0, "conditionalsetcamera ends in its tick"},
    {1, 17, 420, 0, "conditionalsetcamera ends in its tick"},
    // the weapons and the first battle
    {1, 18, 439, 5}, {1, 18, 447, 5}, {1, 18, 449, 0}, {1, 18, 455, 0}, {1, 18, 460, 30},
    {1, 18, 463, 0}, {1, 18, 464, 0},
    {1, 18, 465, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 18, 467, 10}, {1, 18, 469, 0},
    {1, 18, 470, 0, "letterbox_end ends in its tick"},
    {1, 18, 471, 0, "conditionalsetcamera ends in its tick"},
    {1, 18, 472, 0, "conditionalsetcamera ends in its tick"},
    {1, 18, 473, 0, "conditionalsetcamera ends in its tick"},
    {1, 18, 475, 0},
    {1, 18, 476, 0},
    // the battle won: KX on into su3
    {1, 19, 492, 0},
    // the music chain
    {2, 0, 524, 30}, {2, 1, 538, 30}, {2, 2, 552, 60}, {2, 3, 567, 30}, {2, 4, 581, 60}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su2Road = {
    su2Waits,
    {{"sharpshooter", {{0, 0, 33, 0}}}},
    {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 12}, {1, 13}, {1, 14}, {1, 15}, {1, 16}, {1, 17}, {1, 18}, {1, 19}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}},
};

// Single play from the arrival, the music flag up: every hint volume, the car, the flankers and
// the crouch, KX's cover fire until both flankers fall, the locker dialogue, the weapons and the
// battle, and KX on into su3 once it is there.
TEST_F(Su2, MainRoadWaitsWhereTheScriptDoes) {
  // The music flag is up from the start, so the chain's first step, and with it the rest, is on
  // the road as well.
  engine_.Unit(su2).stateFlags = engine::UnitFlagMusic;
  SetListening(true);
  LateLevelData::Install(engine_);
  // ExpectRoad plays the lambda and checks the script's waits and once-only blocks against
  // su2Road.
  ExpectRoad("su2", su2Road, [&] {
    Ticks(40);
    // Each hint volume is fired and its hint confirmed before the next one, so no two hints are up
    // at the same time.
    for (auto [volume, hint] : {std::pair{694, 10210}, {701, 10120}, {702, 10220}, {699, 10710},
                                {698, 10260}}) {
      world().FireVolume(su2, volume);
      ASSERT_TRUE(RunUntilCalled("ShowHint(" + std::to_string(hint) + ", 1)")) << hint;
      ConfirmHint();
    }
    world().Object(3823)->attributes[engine::AttrUseState] = 1;
    ASSERT_NE(PlayUntil("SendMessage(object(3824), MsgSetObjectState, 21)"), -1);
    ASSERT_NO_FATAL_FAILURE(PlayFlankerScene());
    Press(engine::ButtonCrouch, engine::ButtonPlayerOne);
    ASSERT_TRUE(RunUntilCalled("ShowHint(10230, 1)"));
    ConfirmHint();
    MoveKx(firingSpot);
    // Each flanker draws a few orders, then gets bit 26 and the dead bit together: bit 26 moves
    // the cover fire on, and the dead bit counts the flanker as dead.
    for (int32_t flanker : {flankerA, flankerB}) {
      ASSERT_NE(PlayUntil("SendMessage(object(3799), MsgShootAt, object(" +
                          std::to_string(flanker) + "))"),
                -1);
      Ticks(3);
      SetStateFlags(flanker, engine::ObjectFlagBit26 | engine::ObjectDeadBit);
    }
    for (int32_t hint : {10240, 10270}) {
      ASSERT_TRUE(RunUntilCalled("ShowHint(" + std::to_string(hint) + ", 1)")) << hint;
      ConfirmHint();
    }
    world().FireVolume(su2, 693);
    ASSERT_TRUE(RunUntilCalled("ShowHint(10320, 1)"));
    ConfirmHint();
    ASSERT_NE(PlayUntil("SendMessage(object(3827), MsgMoveOrder, {placement(92,3838), 0, 2, 5})"),
              -1);
    SetStateFlags(enemyA, engine::ObjectDeadBit);
    SetStateFlags(enemyB, engine::ObjectDeadBit);
    // The enemies are dead before su3 appears, so KX's order into su3 comes only once the unit is
    // there.
    Ticks(20);
    engine_.Unit(engine::unit::su3);
    ASSERT_NE(PlayUntil("SendMessage(object(3799), MsgMoveOrder, {placement(93,3859), 0, 2, 5})"),
              -1);
    // Seventy more ticks let the last waits run out inside the road.
    Ticks(70);
  });
}

TEST_F(Su2, FlankersWithoutTheArrivalMusicLeaveTheMusicAlone) {
  Ticks(40);
  SetListening(true);
  world().FireVolume(su2, 695);
  // Two hundred ticks leave time for the flanker scene and its music step, had the flag been up.
  Ticks(200);
  EXPECT_EQ(Count(R"(SetMusicChannel(1, "MX_SU2_01", 0, 5))"), 0);
  // mxguard02 stays 0, so the music step that follows the flankers is not even started.
  EXPECT_EQ(Var(3729), 0) << "mxguard02";
}

// A patient play: no level data made by hand, one game event at a time.
TEST(Su2Patient, WalksTheTutorialsTheLockerDialogueAndTheFirstBattleInOrder) {
  std::string error;
  auto module = platform::ScriptModule::Open(SU_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const int32_t index = module->FindUnit("su2");
  // Patience 50 sets this engine's own pace for the game events; no fixture world is built by
  // hand.
  sim::Engine engine(sim::Patience{50});
  engine.world().Player(1).record.unitNumber = su2;
  // Player two is in no unit, so this is single play.
  engine.world().Player(2).record.unitNumber = 0;
  engine.Unit(su2).stateFlags = engine::UnitFlagMusic;
  for (int i = 0; i < 5000; ++i) {
    engine.Tick(module->RunUnit, index, su2);
    // The music flag is cleared after every tick, so the script sees it only on the first.
    engine.Unit(su2).stateFlags = 0;
  }
  // Lookup calls are dropped from the log before the road is searched.
  const Texts did = sim::Texts(sim::WithoutLookups(engine.log()));
  const Texts road = {
      "DisablePlayerWeapons()",
      "ShowHint(10210, 1)",
      "SpawnPlacement(placement(92,3821))",
      R"(StartVoiceLine("vo\dialog\Su\KX_L01_OBJ_007", 1092))",
      lockerLines[0], lockerLines[1], lockerLines[2], lockerLines[3], lockerLines[4],
      lockerLines[5],
      "EnablePlayerWeapons()",
      "ShowHint(10320, 1)",
      "SpawnPlacement(placement(92,3826))",
      R"(StartVoiceLine("vo\dialog\Banter\ELITE_US_REQUEST_ATTACK_CONFIDENT05", 1092))",
  };
  auto at = did.begin();
  for (const std::string& step : road) {
    // Each step is searched for from the position of the one before, so the road must appear in
    // order, though other calls may come between its steps.
    at = std::find(at, did.end(), step);
    ASSERT_NE(at, did.end()) << "not reached after the step before: " << step;
  }
}

TEST(Su2Module, UnitIsFoundInAnyCaseAndHandsOutItsVariableTable) {
  // The names must map to consecutive variables from 3704 on, su2loaded first; the tests read
  // Var(3705) as multiplayergateopen, Var(3717) as flankersdead and Var(3729) as mxguard02 by this
  // count.
  ExpectConsecutiveVariables(SU_SCRIPTS, "su2", 3704,
                             WithStandardVariables({"su2loaded",
                                                    "multiplayergateopen",
                                                    "taught_roll",
                                                    "crouchprompt",
                                                    "pushingcar",
                                                    "paiholdtutorial",
                                                    "enemypatroltimer",
                                                    "vohandle",
                                                    "p1ducks",
                                                    "p2ducks",
                                                    "crouchtutorialcheck",
                                                    "crouchtutorialfinished",
                                                    "kxreadytoshoot",
                                                    "flankersdead",
                                                    "weaponshoptutorial",
                                                    "healthtutorial",
                                                    "zoomtolocker",
                                                    "trigger_weapon_shop",
                                                    "getweapons",
                                                    "triggermusicbattlestart",
                                                    "su2eventsfinished",
                                                    "triggermusicbattleend",
                                                    "kxisdead",
                                                    "mxguard01",
                                                    "mxpass1",
                                                    "mxguard02",
                                                    "mxpass2",
                                                    "mxguard03",
                                                    "mxpass3",
                                                    "mxguard04",
                                                    "mxpass4",
                                                    "mxguard05",
                                                    "mxpass5"}));
}

}  // namespace
