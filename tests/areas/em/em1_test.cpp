// em1, the opening of chapter 2, loaded from em_scripts.so and played in the stand-in engine:
// the opening with the news, the walk to the start and the chapter banner, the radio, em2 hidden
// and shown again, the arms dealer's shop, the four hostages as friends, the two encounters, the
// breach with wave 1 and the rescues, the landing sounds and the music.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// The unit number handed to Open, Place and every per-unit world call, so each marker, volume,
// group and level entity the tests touch is keyed by it.
constexpr int32_t em1 = engine::unit::em1;
// em2 is added to the world only by the tests that need its record; without AddUnit(em2) the
// script stays at the wait that hides em2, as the hiding test shows.
constexpr int32_t em2 = engine::unit::em2;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The unit's variables the tests look at.
constexpr int32_t em1cameraintro = 1, interactisready = 2, spokentodealer = 3, cam1activated = 14,
                  triggerplayradiovo = 15, introdialog = 16, introdialog2 = 17, lastintro = 18,
                  currentcam = 21, hostagesave1 = 29, mxguard3 = 35, sfxland1 = 38, sfxland2 = 39,
                  g_camerastate1 = 40, g_camerastate2 = 41;

// Object 24 is both the dealer the players use and an object the readied breach spawns, so
// Spawn(dealer) and State(dealer, 2) name the same object.
constexpr int32_t dealer = 24;
// Use state 2 on this door launches the breach (wave 1 and the four hostages), while
// State(breachDoor, 3) is the door's co-op prompt sent when the breach is readied.
constexpr int32_t breachDoor = 17;
constexpr int32_t radioEntity = 39;
// radioPlays names the emitter number, not the entity, so the script reaches the emitter through
// entity 39's level data, which the radio table cuts off to test the wait.
constexpr uint32_t radioEmitter = 3901;
// A mode bit owned by neither the scripted scene nor the reveal: the opening test sets it first
// and expects it, alone, once both are over, so clearing their bits must leave it standing.
constexpr uint32_t otherModeBit = 0x1;

// The entry camera for a player's view; it differs from the play camera given at release only in
// the 400 that becomes 200 there.
Texts EntryCamera(int view) { return CameraCalls(em1, view, 55, 56, 56, 25, 400, 1, 0); }

// Builders return the exact text the engine logs for a call, so tests match calls by string
// equality, e.g. Spawn(4) gives SpawnPlacement(placement(2,4)).
std::string Spawn(int32_t object) {
  return "SpawnPlacement(placement(2," + std::to_string(object) + "))";
}
// Used for the objects the script switches and for the dealer; State(15, 1) gives
// SendMessage(object(15), MsgSetObjectState, 1).
std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
// An enemy's walk to a marker of the unit, at the pace the encounters give it.
std::string Charge(int32_t object, int32_t marker) {
  // Only the object and marker vary, e.g. Charge(5, 30) and Charge(6, 31) send the two
  // reinforcements to different markers of the unit.
  return "SendMessage(object(" + std::to_string(object) + "), MsgMoveOrder, {placement(2," +
         std::to_string(marker) + "), 0, 2, 15})";
}
// The occupancy table tells the two encounter cameras apart by this one call, CameraAt(59) against
// CameraAt(61).
std::string CameraAt(int32_t marker) {
  return "SetCameraPosition(placement(2," + std::to_string(marker) + "), 2, 0)";
}

// The opening tick's calls in the script's order: player two is held before player one, and the
// scene begins between player one's hold and his cutscene preparation; Joined comparisons fail on
// any other order.
const Texts openingHold = {"SendMessage(player2, MsgHoldPlayer, 1)",
                           "SendMessage(player2, MsgPrepareForCutscene, 0)",
                           "SendMessage(player1, MsgHoldPlayer, 1)",
                           "BeginScriptedScene()",
                           "SendMessage(player1, MsgPrepareForCutscene, 0)",
                           "SetDealerAvailable(1)"};
// One registration per hostage, friendly slots 0 to 3, sent only once player one stands in the
// unit.
const Texts friendsRegistered = {"RegisterFriendly(0)", "RegisterFriendly(1)",
                                 "RegisterFriendly(2)", "RegisterFriendly(3)"};
// The tests read em2's hidden flag alongside these two texts, so a hide or show must change the
// unit's record as well as log the call.
const std::string em2Hidden = "SetUnitHidden(unit(3), 1)";
const std::string em2Shown = "SetUnitHidden(unit(3), 0)";
const std::string news = "StartVoiceLine(\"vo\\dialog\\em\\NEWS_ANN_L02_STORY_001\", 1002)";
// The fade to dark comes as soon as the news has played; the opening test measures every later
// step as an offset from its tick.
const std::string screenDark = "FadeScreenLayer(10, 100, 1)";
const std::string radioPlays = "PlayEmitterSound(3901, 0)";
// Taking the shields off both players is the first thing a dealer use does, in the very tick of
// the use.
const Texts shieldsOff = {"RemoveShield(player1)", "RemoveShield(player2)"};
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
// Setting the dealer to state 2 ends a visit; until this call spokentodealer stays at 1.
const std::string dealerOffered = State(dealer, 2);

// em1 as the chapter begins: both players in the unit, its markers placed and its switched
// objects there, the radio's emitter in the level data after another entity; em2 not loaded yet.
class Em1World : public UnitPlay {
 protected:
  // Builds em1 afresh for each test: markers 4 to 72 inclusive, the switched objects, terrain
  // groups 30, 31 and 33 that later tests read back, two level entities, then both players placed
  // in em1.
  void OpenEm1() {
    // Stops SetUp here if Open fails, so no world call runs on a unit that did not open.
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em1", em1));
    for (int32_t n = 4; n <= 72; ++n) world().AddPlacement(em1, n);
    // The dealer is not among these; tests that need it add object 24 themselves.
    for (int32_t object : {13, 14, 15, 16, breachDoor, 25, 41}) world().AddObject(object);
    for (int32_t group : {30, 31, 33}) world().AddTerrainGroup(em1, group);
    // Entity 38 is added first, making the radio the second entry: an entity count of 1 leaves the
    // radio out, 2 takes it in.
    world().AddLevelEntity(em1, 38, 3801);
    world().AddLevelEntity(em1, radioEntity, radioEmitter);
    // Player one first, then player two; tests that need fewer players place nowhere in a slot
    // instead.
    Place(em1, em1);
  }
  // The opening played to its end, when the radio starts.
  void PlayTheOpening() { ASSERT_GT(PlayUntil(radioPlays, 400), 0); }
  // The enemies die where they stand, spawned or not.
  void Die(std::initializer_list<int32_t> objects) {
    // Missing objects are added first so a test can kill an enemy the script never spawned; the
    // dead bit is ORed in, keeping the other state flags.
    for (int32_t n : objects) {
      if (world().Object(n) == nullptr) world().AddObject(n);
      world().Object(n)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
    }
  }
  // A player uses object n: its use state is `state` on one tick.
  void Use(int32_t n, int32_t state = 1) {
    // Use state is set for exactly one tick and then cleared, so the script sees a single use; a
    // test that leaves it set sees it as a fresh use after each visit.
    world().Object(n)->attributes[engine::AttrUseState] = state;
    Tick();
    world().Object(n)->attributes[engine::AttrUseState] = 0;
  }
};

// Each TEST_F gets em1 opened in SetUp, and a fatal failure there ends the test before its body
// runs.
class Em1 : public Em1World, public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm1()); }
};

// The same world for a table of cases.
template <class Case>
class Em1Cases : public Em1World, public ::testing::TestWithParam<Case> {
 protected:
  // The same setup for parameterised tables; GetParam() supplies the case.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm1()); }
};

// With both players in, the hold, em2 hidden and all four friends registered come on the first
// tick; five more ticks prove each was done only once.
TEST_F(Em1, BothPlayersWalkInTheChapterOpensHeldEm2IsHiddenAndTheHostagesBecomeFriends) {
  world().AddUnit(em2);
  Tick();
  EXPECT_EQ(Did(),
            Joined({EntryCamera(1), EntryCamera(2), openingHold, {em2Hidden}, friendsRegistered}));
  EXPECT_EQ(Var(em1cameraintro), 1);
  EXPECT_EQ(Var(interactisready), 1) << "the dealer may be used from now on";
  EXPECT_EQ(Var(introdialog), 1);
  EXPECT_EQ(Var(introdialog2), 1);
  EXPECT_EQ(Var(lastintro), 1);
  EXPECT_TRUE(world().Unit(em2)->hidden);
  Ticks(5);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 1);
  EXPECT_EQ(Count(em2Hidden), 1);
  EXPECT_EQ(Count("RegisterFriendly(3)"), 1);
}

// Player two alone gets his entry camera and the hold but no flags, friends or hiding; once player
// one is placed they follow within three ticks and the opening hold is not sent again.
TEST_F(Em1, PlayerTwoAloneStartsTheOpeningButEm2AndTheFriendsWaitForPlayerOne) {
  world().AddUnit(em2);
  Place(nowhere, em1);
  Tick();
  EXPECT_EQ(Did(), Joined({EntryCamera(2), openingHold}));
  EXPECT_EQ(Var(introdialog), 0) << "the intro flags pass on only with player one in";
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(0)"), 0);
  EXPECT_EQ(Count(em2Hidden), 0);

  Place(em1, em1);
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(0)"), 1);
  EXPECT_EQ(Count(em2Hidden), 1);
  EXPECT_EQ(Var(lastintro), 1);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 1) << "the opening started once";
}

// From the fade: walk at dark+10, fade in at +20, banner at +40, banner off at +130, player one
// released at +140, radio at +141; the gaps 10, 10, 20, 90, 10 and 1 are the timed waits of event
// 0 block 1 in em1Waits.
TEST_F(Em1, TheOpeningPlaysTheNewsWalksThePlayersToTheStartShowsTheBannerAndStartsTheRadio) {
  // Set before the first tick so the test can see the opening's mode changes come and go without
  // disturbing it.
  Mode() = otherModeBit;
  Tick();
  Tick();
  EXPECT_EQ(
      Did(),
      Joined({{"SetRevealMode(1)"}, RevealCalls(em1, 67, 68, 24), {news, "PlayVoiceLine(1)"}}))
      << "1.0 after the hold, the news over the reveal";
  const int32_t radio = PlayUntil(radioPlays, 400);
  ASSERT_GT(radio, 0);
  const int32_t dark = FirstTickOf(screenDark);
  // Tick 1 is the hold, tick 2 the reveal and news, tick 3 the fade.
  EXPECT_EQ(dark, 3) << "as soon as the news has played";
  EXPECT_EQ(Var(cam1activated), 1);

  // 10.0 in the dark, the players are walked to the start under the cinema camera
  EXPECT_EQ(FirstTickOf("SendMessage(player1, MsgPrepareForAnimation, 0)"), dark + 10);
  EXPECT_TRUE(Contains(DidOn(dark + 10), CameraAt(71)));
  // The players' walk to the start takes 31 ticks after dark+10 before object 25, the start
  // marker, is removed.
  EXPECT_EQ(FirstTickOf("RemoveObject(object(25), 1)"), dark + 10 + 31)
      << "the start marker goes once they stand at it";
  EXPECT_TRUE(ContainsRun(
      DidOn(dark + 10 + 31),
      Joined({{"SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"},
              CameraCalls(em1, 1, 55, 56, 56, 25, 200, 1, 0),
              CameraCalls(em1, 2, 55, 56, 56, 25, 200, 1, 0)})))
      << "both released with the play camera";
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 1);

  EXPECT_EQ(FirstTickOf("FadeScreenLayer(10, 0, 1)"), dark + 20);
  EXPECT_EQ(FirstTickOf("ShowChapterBanner(9001, 1)"), dark + 40);
  EXPECT_EQ(DidOn(dark + 130), Texts{"ShowChapterBanner(9001, 0)"});
  EXPECT_EQ(DidOn(dark + 140), Texts{"SendMessage(player1, MsgHoldPlayer, 0)"});
  // One tick after player one's final release, matching the last timed wait of 1.
  EXPECT_EQ(radio, dark + 141);
  EXPECT_EQ(Did(),
            Joined({{"EndScriptedScene()"}, RevealEndCalls, {"SetRevealMode(0)", radioPlays}}));
  EXPECT_EQ(Mode(), otherModeBit) << "the scripted sequence and the reveal are over";
  EXPECT_TRUE(world().IsEmitterPlaying(radioEmitter, 0));
  // Twenty further ticks show neither the radio nor the banner repeats.
  Ticks(20);
  EXPECT_EQ(Count(radioPlays), 1);
  EXPECT_EQ(Count("ShowChapterBanner(9001, 1)"), 1);
}

// Where the radio's entity stands in the unit's level data when the opening ends.
struct RadioData {
  const char* name;
  bool listed;  // within the table's count
};
// gtest prints a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const RadioData& c, std::ostream* out) { *out << c.name; }

using Em1RadioData = Em1Cases<RadioData>;

TEST_P(Em1RadioData, TheRadioWaitsForItsEmitterAndNeverLooksPastTheLevelData) {
  if (!GetParam().listed) world().Unit(em1)->table.entityCount = 1;  // the radio lies beyond it
  TraceOn();
  // Setting the flag directly skips the opening, since this variable is what the radio's block
  // watches.
  Var(triggerplayradiovo) = 1;  // the opening is over
  Ticks(5);
  EXPECT_EQ(Count(radioPlays), GetParam().listed ? 1 : 0);
  EXPECT_EQ(Contains(TraceNow(), "em1_event03_block0_line 440"), !GetParam().listed);
  if (GetParam().listed) return;

  // Raising the count frees the wait: the radio plays on the very next tick, and only once.
  world().Unit(em1)->table.entityCount = 2;  // the radio is in the level data now
  Tick();
  EXPECT_EQ(Did(), Texts{radioPlays});
  Ticks(3);
  EXPECT_EQ(Count(radioPlays), 1);
}

// The lambda makes each case's name part of its test name, e.g.
// Em1/Em1RadioData.TheRadioWaitsForItsEmitterAndNeverLooksPastTheLevelData/JustPastTheEnd.
INSTANTIATE_TEST_SUITE_P(Em1, Em1RadioData,
                         testing::Values(RadioData{"Listed", true},
                                         RadioData{"JustPastTheEnd", false}),
                         [](const testing::TestParamInfo<RadioData>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Em1, Em2IsHiddenOnceItsRecordIsThereAndComesBackAtVolume6AsTheDealerCloses) {
  TraceOn();
  Ticks(3);
  EXPECT_EQ(Count(em2Hidden), 0);
  EXPECT_TRUE(Contains(TraceNow(), "em1_event01_block0_line 139")) << "em2's record is not there";
  world().AddUnit(em2);
  Tick();
  EXPECT_TRUE(Contains(Did(), em2Hidden));
  EXPECT_TRUE(world().Unit(em2)->hidden);

  world().FireVolume(em1, 6);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetDealerAvailable(0)", em2Shown}));
  EXPECT_FALSE(world().Unit(em2)->hidden);
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1);
  EXPECT_EQ(Count(em2Shown), 1);
  EXPECT_EQ(Count(em2Hidden), 1);
}

// Each visit: shields off in the use tick, the shop 15 ticks later, the dealer offered 60 ticks
// after that at used+75, matching the timed waits 15 and 60 of event 1 block 5.
TEST_F(Em1, EachUseOfTheDealerRunsTheWholeShopAgain) {
  world().AddObject(dealer);
  PlayTheOpening();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    Use(dealer);
    // Read straight after Use, this is the tick of the use itself, the base for the offsets below.
    const int32_t used = engine_.tick();
    EXPECT_EQ(Did(), shieldsOff);
    EXPECT_EQ(Var(spokentodealer), 1);
    EXPECT_EQ(PlayUntil(shopOpens, 20), used + 15);
    EXPECT_EQ(PlayUntil(dealerOffered, 80), used + 75);
    EXPECT_EQ(Var(spokentodealer), 0);
  }
  EXPECT_EQ(Count(shopOpens), 2);
}

// With no player in the unit the opening never starts, and a dealer use in that state gets neither
// the shields off nor the shop.
TEST_F(Em1, TheDealerIsNotForSaleBeforeTheOpeningHasStarted) {
  Place(nowhere, nowhere);
  world().AddObject(dealer);
  Use(dealer);
  Ticks(20);
  EXPECT_EQ(Count("RemoveShield(player1)"), 0);
  EXPECT_EQ(Count(shopOpens), 0);
}

// Use state held at 1: the first visit is served once through tick 75, the offer comes on the next
// tick, and the tick after that the still-set state starts a second visit.
TEST_F(Em1, ADealerUsedWhileTheShopIsOpenIsNotServedTwice) {
  world().AddObject(dealer);
  PlayTheOpening();
  world().Object(dealer)->attributes[engine::AttrUseState] = 1;  // held in use
  Ticks(75);
  EXPECT_EQ(Count("RemoveShield(player1)"), 1);
  EXPECT_EQ(Count(shopOpens), 1);
  Tick();
  EXPECT_TRUE(Contains(Did(), dealerOffered));
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), shieldsOff)) << "still in use after the visit: a new visit";
}

TEST_F(Em1, TheDealerObjectMissingAfterTheShopIsWaitedForAtItsLine) {
  world().AddObject(dealer);
  PlayTheOpening();
  Use(dealer);
  TraceOn();
  Ticks(60);
  world().Object(dealer)->live = false;
  Ticks(30);
  EXPECT_TRUE(Contains(TraceNow(), "em1_event01_block5_line 193"));
  EXPECT_EQ(Var(spokentodealer), 1);
  world().Object(dealer)->live = true;
  Tick();
  EXPECT_EQ(Did(), Texts{dealerOffered});
  EXPECT_EQ(Var(spokentodealer), 0);
}

// One hostage found dead.
struct FriendDeath {
  const char* name;
  int32_t object;
  int32_t friendly;
};
void PrintTo(const FriendDeath& c, std::ostream* out) { *out << c.name; }

using Em1FriendDeath = Em1Cases<FriendDeath>;

// Hostage object 9 plus slot is reported as that slot, e.g. object 11 gives
// ReportFriendlyDeath(2), once, even with no player in the unit and no friends registered.
TEST_P(Em1FriendDeath, AHostageFoundDeadIsReportedOnceAsItsOwnFriend) {
  Place(nowhere, nowhere);
  Tick();
  Die({GetParam().object});
  Tick();
  const std::string report = "ReportFriendlyDeath(" + std::to_string(GetParam().friendly) + ")";
  EXPECT_EQ(Did(), Texts{report});
  Ticks(5);
  EXPECT_EQ(Count(report), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Em1, Em1FriendDeath,
    testing::Values(FriendDeath{"Hostage9", 9, 0}, FriendDeath{"Hostage10", 10, 1},
                    FriendDeath{"Hostage11", 11, 2}, FriendDeath{"Hostage12", 12, 3}),
    [](const testing::TestParamInfo<FriendDeath>& info) { return std::string(info.param.name); });

// KillObject, unlike Die's dead bit, leaves the hostage gone rather than seen dead, and no report
// follows.
TEST_F(Em1, AHostageGoneWithoutBeingSeenDeadIsNotReported) {
  Tick();
  world().AddObject(10);
  world().KillObject(10);
  Ticks(5);
  EXPECT_EQ(Count("ReportFriendlyDeath(1)"), 0);
}

// After volume 3 fires, 15 ticks pass before the partner is ordered to marker 33 and enemy 4
// spawns, which charges a tick later; its death spawns 5 and 6 together, charging the tick after.
TEST_F(Em1, Volume3SendsThePartnerUpAndTheFirstEnemyThenItsReinforcements) {
  PlayTheOpening();
  world().FireVolume(em1, 3);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(PlayUntil(Spawn(4), 20), fired + 15);
  EXPECT_EQ(Did(),
            (Texts{"SendMessage(player2, MsgMoveOrder, {placement(2,33), 0, 2, 5})", Spawn(4)}));
  Tick();
  EXPECT_EQ(Did(), Texts{Charge(4, 30)});

  Die({4});
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(5), Spawn(6)}));
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Charge(5, 30), Charge(6, 31)}))
      << "the landing sounds go on beside them";
  Ticks(20);
  EXPECT_EQ(Count(Spawn(4)), 1);
  EXPECT_EQ(Count(Spawn(5)), 1);
}

// With only player two in, nothing spawns in 30 ticks; once player one is placed enemy 4 appears
// within 16 ticks, one more than its 15-tick wait.
TEST_F(Em1, Volume3WithOnlyPlayerTwoInTheUnitSendsNobody) {
  Place(nowhere, em1);
  world().FireVolume(em1, 3);
  Ticks(30);
  EXPECT_EQ(Count(Spawn(4)), 0);
  Place(em1, em1);
  Ticks(16);
  EXPECT_EQ(Count(Spawn(4)), 1);
}

// The players in volumes 3 and 4 as the engine reports them, in single or co-op play.
struct Occupancy {
  const char* name;
  bool coop;
  int32_t occupants;
  bool bothIn;  // the co-op occupancy rule: volume 3's terrain flag, volume 4's encounter
  bool deep;    // the second bits: the encounter camera after the reinforcements
};
void PrintTo(const Occupancy& c, std::ostream* out) { *out << c.name; }

using Em1Occupancy = Em1Cases<Occupancy>;

// Both volumes get the same mask and 5 and 6 are dead; group 30's flag and the camera at 61 follow
// bothIn, while the camera at 59, group 31 hidden and currentcam 3 follow deep.
TEST_P(Em1Occupancy, VolumesAnswerTheOccupancyRuleTheirBlocksUse) {
  const Occupancy& c = GetParam();
  world().coop = c.coop ? 1 : 0;
  Die({5, 6});
  world().SetOccupants(em1, 3, c.occupants);
  world().SetOccupants(em1, 4, c.occupants);
  Tick();
  EXPECT_EQ(world().Group(em1, 30)->flagged, c.bothIn);
  EXPECT_EQ(Contains(Did(), CameraAt(61)), c.bothIn) << "the second encounter's camera";
  EXPECT_EQ(Contains(Did(), CameraAt(59)), c.deep) << "the first encounter's camera";
  EXPECT_EQ(world().Group(em1, 31)->hidden, c.deep);
  EXPECT_EQ(Var(currentcam), c.deep ? 3 : 0);
}

// Single play: masks 1 and 3 count as both in, 2 and 3 as deep, 12 as neither; co-op: 5, 15 and 11
// are both in, 10, 15 and 11 deep, while 3 and 8 give neither.
INSTANTIATE_TEST_SUITE_P(
    Em1, Em1Occupancy,
    testing::Values(Occupancy{"SingleFirstBit", false, 1, true, false},
                    Occupancy{"SingleSecondBit", false, 2, false, true},
                    Occupancy{"SingleBothBits", false, 3, true, true},
                    Occupancy{"SinglePlayerTwoOnly", false, 12, false, false},
                    Occupancy{"CoopFirstBits", true, 5, true, false},
                    Occupancy{"CoopSecondBitsOnly", true, 10, false, true},
                    Occupancy{"CoopAllBits", true, 15, true, true},
                    Occupancy{"CoopPlayerOneOnly", true, 3, false, false},
                    Occupancy{"CoopPlayerTwoOnItsSecondBit", true, 11, true, true},
                    Occupancy{"CoopPlayerTwoDeepOnly", true, 8, false, false}),
    [](const testing::TestParamInfo<Occupancy>& info) { return std::string(info.param.name); });

// A player standing in camera volume 3 or 2: the volume's camera in his view, camera state 2.
using Em1Cameras = Em1Cases<VolumeCameraCase>;

TEST_P(Em1Cameras, TheVolumesCameraIsGivenToThePlayerInIt) { ExpectVolumeCamera(em1, GetParam()); }

// Each case pairs a volume with the player bit standing in it, the camera calls expected for that
// player's view and the camera state 2.
INSTANTIATE_TEST_SUITE_P(
    Em1, Em1Cameras,
    testing::Values(VolumeCameraCase{"Volume3PlayerOne", 3, engine::OccupantPlayerOne,
                                     CameraCalls(em1, 1, 57, 58, 58, 25, 400, 0, 60), 2},
                    VolumeCameraCase{"Volume2PlayerTwo", 2, engine::OccupantPlayerTwo,
                                     CameraCalls(em1, 2, 59, 60, 60, 25, 400, 0, 60), 2}),
    CaseName);

// The flag is sent on each of the four occupied ticks and on none of the four after leaving, so
// the count stays at 4.
TEST_F(Em1, TheTerrainFlagOfVolume3IsSetOnEveryTickThePlayersStandInIt) {
  world().SetOccupants(em1, 3, 1);
  Ticks(4);
  EXPECT_EQ(Count("SetTerrainGroupFlag(group(2,30), 1)"), 4);
  world().SetOccupants(em1, 3, 0);
  Ticks(4);
  EXPECT_EQ(Count("SetTerrainGroupFlag(group(2,30), 1)"), 4);
}

// Volume 4 sends its camera at once; 7 and 8 spawn 30 ticks later with object 15 switched, 16
// three ticks after; their fall leads 30 ticks on to object 13 and 3 more to the dealer, matching
// waits 30, 3, 30, 3.
TEST_F(Em1, TheSecondEncounterBringsItsPairInAndTheirFallReadiesTheBreach) {
  PlayTheOpening();
  world().SetOccupants(em1, 4, 1);
  Tick();
  const int32_t entered = engine_.tick();
  EXPECT_EQ(Did(), CameraCalls(em1, 0, 61, 62, 62, 25, 400, 0, 60));
  world().SetOccupants(em1, 4, 0);
  EXPECT_EQ(PlayUntil(Spawn(7), 40), entered + 30);
  EXPECT_EQ(Did(), (Texts{Spawn(7), Spawn(8), State(15, 1)}));
  Ticks(3);
  EXPECT_EQ(Did(), Texts{State(16, 1)});

  Die({7, 8});
  Tick();
  const int32_t fallen = engine_.tick();
  EXPECT_EQ(PlayUntil(State(13, 1), 40), fallen + 30);
  Ticks(3);
  const Texts readied = Did();
  EXPECT_TRUE(ContainsRun(readied, {Spawn(23), Spawn(dealer), State(14, 1)}));
  EXPECT_TRUE(Contains(readied, State(breachDoor, 3))) << "the door's co-op prompt shows";
  EXPECT_TRUE(Contains(
      readied,
      "StartVoiceLine(\"vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03\", "
      "1002)"));
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"OpenScreen(\"em\")", "ShowText(201010)",
                                  "StartVoiceLine(\"vo\\dialog\\em\\keth_l02_obj_035\", 1002)"}));
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"StopVoiceLine(3)", "ShowText(0)"}));
  Ticks(40);
  EXPECT_EQ(Count(Spawn(dealer)), 1);
  EXPECT_EQ(Count("ShowText(201010)"), 1);
}

TEST_F(Em1, TheBreachedDoorStartsWave1AndARescueForEachHostage) {
  Tick();
  world().Object(breachDoor)->attributes[engine::AttrUseState] = 2;
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"StartWave(1)", Spawn(9), Spawn(10), Spawn(11), Spawn(12)}));
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Spawn(19), Spawn(20), Spawn(21), Spawn(22)}))
      << "1.0 later each hostage's save prompt";
  Ticks(5);
  EXPECT_EQ(Count("StartWave(1)"), 1);
  EXPECT_EQ(Count(Spawn(19)), 1);
}

// A save prompt used: the hostage it stands on is saved, no other.
using Em1Rescue = Em1Cases<int32_t>;

// Case k uses prompt 19+k, variable hostagesave1+k and hostage 9+k, e.g. k = 2 uses object 21 and
// sets only variable 31.
TEST_P(Em1Rescue, EachSavePromptSavesItsOwnHostage) {
  const int32_t k = GetParam();
  world().Object(breachDoor)->attributes[engine::AttrUseState] = 2;
  // Breach on the first tick, prompts on the second, leaving the spawned prompt objects in place
  // before one is used.
  Ticks(4);
  // Scripted state 2 on the prompt is what the rescue block takes as the prompt used.
  world().Object(19 + k)->attributes[engine::AttrScriptedState] = 2;
  Tick();
  for (int32_t other = 0; other < 4; ++other) {
    EXPECT_EQ(Var(hostagesave1 + other), other == k ? 1 : 0) << "hostage " << 9 + other;
  }
  EXPECT_TRUE(Contains(Did(), "RemoveObject(object(" + std::to_string(19 + k) + "), 1)"));
}

INSTANTIATE_TEST_SUITE_P(Em1, Em1Rescue, testing::Values(0, 1, 2, 3));

TEST_F(Em1, Wave1ClearedOpensTheWayAndCyclesObject41Over600) {
  Place(nowhere, nowhere);
  Tick();
  world().ClearWave(1);
  Tick();
  const int32_t cleared = engine_.tick();
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(2,33), 1)", State(41, 0)}));
  EXPECT_EQ(PlayUntil(State(41, 1), 700), cleared + 600);
  Ticks(5);
  EXPECT_EQ(Count(State(41, 0)), 1);
}

// The music flag creates both landing sounds on tick one; after volume 3, round r plays sfxland1
// at fired+10r+8, e.g. fired+28 for round 2, then next tick plays sfxland2 and creates two fresh
// handles.
TEST_F(Em1, OnceVolume3HasFiredTheLandingSoundsRepeatWithFreshHandles) {
  Place(nowhere, nowhere);
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(Did(), {"CreateSound(674, 1002)", "CreateSound(675, 1002)"}));
  const int32_t first = Var(sfxland1);
  EXPECT_NE(first, 0);
  world().FireVolume(em1, 3);
  Tick();
  const int32_t fired = engine_.tick();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const int32_t one = Var(sfxland1), two = Var(sfxland2);
    const std::string playOne = "PlaySound(" + std::to_string(one) + ", 0)";
    const std::string playTwo = "PlaySound(" + std::to_string(two) + ", 0)";
    EXPECT_EQ(PlayUntil(playOne, 20), fired + round * 10 + 8);
    Tick();
    EXPECT_TRUE(ContainsRun(Did(), {playTwo, "CreateSound(674, 1002)", "CreateSound(675, 1002)"}));
    EXPECT_NE(Var(sfxland1), one);
    EXPECT_NE(Var(sfxland2), two);
  }
}

// The opening track starts on tick one and the background is queued 30 ticks later; stopping the
// track early does not cut the 120 wait short, so the switch lands at start+150 with em2's track
// queued.
TEST_F(Em1, TheOpeningMusicPlaysOutBeforeTheBackgroundAndEm2sMusicIsQueued) {
  Place(nowhere, nowhere);
  TickWithMusicFlag();
  const int32_t start = engine_.tick();
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(0, \"MX_EM1_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
                   "CreateSound(674, 1002)", "CreateSound(675, 1002)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"BG_EM1_01\", 0)", 40), start + 30);
  // Ending the track early shows the background is held by the timed wait, not only by the track
  // playing.
  world().StopMusic(0);  // the opening track ends early
  Ticks(100);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM1_01\", 0, 5)"), 0) << "not before the 120.0";
  EXPECT_EQ(Var(mxguard3), 0);
  EXPECT_EQ(PlayUntil("SetMusicChannel(1, \"BG_EM1_01\", 0, 5)", 40), start + 150);
  EXPECT_EQ(Did(),
            (Texts{"SetMusicChannel(1, \"BG_EM1_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
                   "QueueMusicTrack(1280, \"MX_EM2_01\", 0)"}));
  EXPECT_EQ(world().Music(0).queued, "MX_EM2_01");
  Ticks(5);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM2_01\", 0)"), 1);
}

// While the opening track still plays after 200 ticks, mxguard3 is set and em2's track is not
// queued; stopping it lets the queue go out on the next tick.
TEST_F(Em1, TheBackgroundWaitsWhileTheOpeningTrackStillPlays) {
  Place(nowhere, nowhere);
  TickWithMusicFlag();
  Ticks(200);
  EXPECT_EQ(Var(mxguard3), 1);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_EM2_01\", 0)"), 0);
  world().StopMusic(0);
  Tick();
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(1280, \"MX_EM2_01\", 0)"));
}

// Traced blocks name the unit, event, block and line; event 0 block 2 and event 1 block 6 print
// nothing, and a changed event version leaves that tick's log holding only the version error.
TEST_F(Em1, TraceLinesNameTheUnitAndUntracedBlocksPrintNone) {
  TraceOn();
  Tick();
  const Texts trace = TraceNow();
  EXPECT_TRUE(Contains(trace, "em1_event00_block0_line 0"));
  EXPECT_TRUE(Contains(trace, "em1_event00_block1_line 0"));
  EXPECT_TRUE(Contains(trace, "em1_event01_block0_line 0"));
  for (const std::string& t : trace) {
    EXPECT_EQ(t.find("event00_block2"), std::string::npos) << t;
    EXPECT_EQ(t.find("event01_block6"), std::string::npos) << t;
  }
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em1_event00_block1_line 72"));
  engine_.services().eventVersion = 4102;
  Tick();
  EXPECT_EQ(sim::Texts(sim::OfTick(engine_.log(), engine_.tick())),
            Texts{"wrong event version for em1"});
}

// em1's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const UnitWaits em1Waits = {
    {// entry camera; the opening
     {0, 0, 28, 0, "setcameraunitentry ends in its tick"},
     {0, 1, 72, 1},
     {0, 1, 76, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {0, 1, 78, 0},
     {0, 1, 82, 10},
     {0, 1, 84, 10},
     {0, 1, 87, 20},
     {0, 1, 90, 90},
     {0, 1, 92, 10},
     {0, 1, 95, 1},
     {0, 1, 100, 0, "letterbox_end ends in its tick"},
     // em2 hidden; the cameras and terrain of volumes 3 and 2
     {1, 0, 139, 0},
     {1, 1, 150, 0, "signalcamera ends in its tick"},
     {1, 2, 155, 0},
     {1, 3, 170, 0, "setcamera ends in its tick, its markers placed"},
     {1, 3, 172, 0},
     {1, 4, 176, 0, "signalcamera ends in its tick"},
     // the arms dealer
     {1, 5, 190, 15},
     {1, 5, 192, 60},
     {1, 5, 193, 0},
     // the first encounter and its reinforcements
     {1, 11, 272, 15},
     {1, 11, 276, 1},
     {1, 11, 277, 0},
     {1, 12, 288, 1},
     {1, 12, 289, 0},
     {1, 12, 290, 0},
     // the second encounter; the breach made ready
     {1, 13, 306, 0, "setcamera ends in its tick, its markers placed"},
     {1, 13, 313, 30},
     {1, 13, 316, 0},
     {1, 13, 317, 3},
     {1, 13, 318, 0},
     {1, 14, 330, 30},
     {1, 14, 332, 0},
     {1, 14, 333, 3},
     {1, 14, 336, 0},
     {1, 14, 339, 0},
     {1, 14, 340, 0},
     // the breach launched; wave 1 cleared; em2 shown again
     {1, 15, 359, 1},
     {1, 16, 372, 0},
     {1, 16, 373, 0},
     {1, 16, 374, 600},
     {1, 16, 375, 0},
     {1, 17, 392, 0},
     // the music; the radio; the landing sounds
     {2, 0, 408, 30},
     {2, 0, 410, 120},
     {3, 0, 440, 0},
     {3, 2, 456, 8},
     {3, 2, 458, 1}},
    {},
    // the opening, em2 hidden, the encounters, the breach, the dealer unloaded, the radio
    {{0, 1}, {1, 0}, {1, 3}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 15}, {1, 16}, {1, 17}, {3, 0}},
    // the landing sounds are made afresh on every tick of the flag
    false,
};

// The chapter's opening with the music flag up throughout, the level's objects and terrain
// turning up late: the news and the banner, volume 3's encounter and its reinforcements, the
// second encounter, the breach readied, the dealer's shop, the breach with wave 1 and the
// rescues, the wave cleared, and volume 6 bringing em2 back as the players walk on.
TEST_F(Em1, MainRoadWaitsWhereTheScriptDoes) {
  // em2's record is there from the start so the hide does not stall the road.
  world().AddUnit(em2);
  // The music flag is up throughout, so the music and landing sound blocks run beside the main
  // road.
  engine_.Unit(em1).stateFlags = engine::UnitFlagMusic;
  // Objects and terrain turn up late, so the road must also hold at the waits for them to load.
  LateLevelData::Install(engine_);
  // The lambda is the road handed to ExpectRoad with em1Waits; each step plays until a visible
  // call before giving the next input.
  ExpectRoad("em1", em1Waits, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayTheOpening());
    world().FireVolume(em1, 3);
    world().SetOccupants(em1, 3, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(Charge(4, 30), 40), 0);
    Die({4});
    ASSERT_GT(PlayUntil(Charge(6, 31), 40), 0);
    Die({5, 6});
    // Mask 2 is the second bit, which the occupancy table ties to hiding group 31, the call the
    // next PlayUntil waits for.
    world().SetOccupants(em1, 3, 2);  // further into the volume
    ASSERT_GT(PlayUntil("SetTerrainGroupHidden(group(2,31), 1)", 40), 0);
    Ticks(5);  // still deep in volume 3 under the encounter camera
    world().SetOccupants(em1, 3, 0);
    world().SetOccupants(em1, 4, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(State(16, 1), 60), 0);
    Ticks(40);  // fighting 7 and 8 in volume 4
    world().SetOccupants(em1, 4, 0);
    Die({7, 8});
    ASSERT_GT(PlayUntil("ShowText(201010)", 80), 0);
    Ticks(10);
    Use(dealer);
    ASSERT_GT(PlayUntil(dealerOffered, 100), 0);
    // Use state 2 on the breach door is the breach itself; the use is left set, as in the breach
    // tests.
    world().Object(breachDoor)->attributes[engine::AttrUseState] = 2;  // breached
    ASSERT_GT(PlayUntil("StartWave(1)", 40), 0);
    Ticks(10);
    // The opening track is stopped before the wave clears, since the music tests show the
    // background otherwise waits on it.
    world().StopMusic(0);
    world().ClearWave(1);
    ASSERT_GT(PlayUntil(State(41, 1), 700), 0);
    world().FireVolume(em1, 6);
    ASSERT_GT(PlayUntil(em2Shown, 40), 0);
    Ticks(20);
  });
}

// Names must be handed out consecutively from 1 in this order; the variable numbers above are
// positions in this list, e.g. hostagesave1 is 29th and sfxland1 38th.
TEST(Em1Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(EM_SCRIPTS, "em1", 1,
                             {"em1cameraintro",
                              "interactisready",
                              "spokentodealer",
                              "unloaddealer",
                              "friendly0register",
                              "friendly1register",
                              "friendly2register",
                              "friendly3register",
                              "friendly0death",
                              "friendly1death",
                              "friendly2death",
                              "friendly3death",
                              "vohandle",
                              "cam1activated",
                              "triggerplayradiovo",
                              "introdialog",
                              "introdialog2",
                              "lastintro",
                              "neighbors_hidden",
                              "cam3_ison",
                              "currentcam",
                              "encounter1_ison",
                              "wave1_reinforcements",
                              "encounter2_ison",
                              "breach_isready",
                              "breachguard1",
                              "showicon1",
                              "launch_breach",
                              "hostagesave1",
                              "hostagesave2",
                              "hostagesave3",
                              "hostagesave4",
                              "breach_enemies_are_dead",
                              "mxguard1",
                              "mxguard3",
                              "mxguard2",
                              "voguard",
                              "sfxland1",
                              "sfxland2",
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

}  // namespace
