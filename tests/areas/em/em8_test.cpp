// em8, the arms dealer's room, loaded from em_scripts.so and played in the stand-in engine: each
// player's arrival closing em7's fist bump, the dealer set up once both are in with em7 hidden,
// the shop on every use, the dealer closed at volume 66, his banter at volume 68, the power-up,
// the elevator readied, the exit into em97 at volume 69, and the music.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t em8 = engine::unit::em8;
constexpr int32_t em7 = engine::unit::em7;
constexpr int32_t em97 = engine::unit::em97;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The unit's variables the tests look at.
constexpr int32_t unit_init = 455, interactisready = 456, spokentodealer = 457, unloaddealer = 458,
                  powerup1 = 459, dealertest = 460, warp_away = 463;

constexpr int32_t pickup = 410;
constexpr int32_t dealer = 413;
constexpr engine::Vec4 pickupSpot = {300.0f, 40.0f, 0.0f, 1.0f};
constexpr engine::Vec4 farAway = {5000.0f, 5000.0f, 5000.0f, 1.0f};

Texts RoomCamera(int view) { return CameraCalls(em8, view, 414, 415, 415, 25, 600, 1, 0); }

const std::string dealerOpens = "SetDealerAvailable(1)";
const std::string dealerCloses = "SetDealerAvailable(0)";
const std::string em7Hidden = "SetUnitHidden(unit(10), 1)";
const std::string elevatorReady = "SendMessage(object(416), MsgSetObjectState, 3)";
const Texts shieldsOff = {"RemoveShield(player1)", "RemoveShield(player2)"};
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
const std::string dealerOffered = "SendMessage(object(413), MsgSetObjectState, 2)";
const std::string banter =
    "StartVoiceLine(\"vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03\", 1011)";
const std::string toEm97 = "GoToUnit(\"Em97\")";
const Texts exitFade = {"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"};
const Texts music = {"SetMusicChannel(0, \"BG_EM4_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
                     "QueueMusicTrack(1281, \"MX_Elevator_03\", 0)"};
const std::string powerUpToOne = "GrantPowerup(player1, 0, \"0\", 0, 30)";

// em8 as em7's fist bump hands the players over: both in the room, away from the power-up; the
// room's markers and the dealer's placements there, the elevator and the pickup placed, and em7
// still present unless the test says otherwise.
class Em8World : public UnitPlay {
 protected:
  void OpenWorld(bool em7Present = true) {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em8", em8));
    for (int32_t marker : {412, 413, 414, 415}) world().AddPlacement(em8, marker);
    world().AddObject(416);
    world().AddObject(pickup).record.position = pickupSpot;
    for (int32_t volume : {66, 68, 69}) world().AddVolume(em8, volume);
    if (em7Present) world().AddUnit(em7);
    world().Player(1).record.position = farAway;
    world().Player(2).record.position = farAway;
    Place(em8, em8);
  }
  // A player uses the dealer for one tick.
  void UseDealer() {
    world().Object(dealer)->attributes[engine::AttrUseState] = 1;
    Tick();
    world().Object(dealer)->attributes[engine::AttrUseState] = 0;
  }
  // Plays until the dealer's set-up has ended.
  void SetUpDealer() {
    ASSERT_GT(PlayUntil(em7Hidden, 10), 0);
    ASSERT_NE(world().Object(dealer), nullptr) << "the dealer was spawned";
  }
};

using Em8 = WorldTest<Em8World>;
template <class Case>
using Em8Cases = WorldCases<Em8World, Case>;

TEST_F(Em8, BothPlayersArriveUnderTheRoomCameraAndEachClosesEm7sFistBumpInTheSameTicks) {
  Tick();
  EXPECT_EQ(Did(), Joined({RoomCamera(1), RoomCamera(2), {dealerOpens, elevatorReady}}));
  Ticks(4);
  EXPECT_EQ(Count("EndUnitTransition()"), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{"EndUnitTransition()", "EndUnitTransition()"})) << "5.0 after arrival";
  Ticks(29);
  EXPECT_EQ(Count("EndScriptedScene()"), 0);
  Tick();
  EXPECT_EQ(Did(), (Texts{"EndScriptedScene()", "EndScriptedScene()"}));
  Ticks(50);
  EXPECT_EQ(Count("SelectCamera(25, 0)"), 2) << "each arrival ran once";
  EXPECT_EQ(Count("EndUnitTransition()"), 2);
  EXPECT_EQ(Count(elevatorReady), 1);
}

TEST_F(Em8, BothPlayersInOpenTheDealerSpawnHisPlacementsASecondApartAndHideEm7) {
  Tick();
  EXPECT_TRUE(Contains(Did(), dealerOpens));
  EXPECT_EQ(Var(interactisready), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{"SpawnPlacement(placement(11,412))"});
  Tick();
  EXPECT_EQ(Did(), Texts{"SpawnPlacement(placement(11,413))"});
  Tick();
  EXPECT_EQ(Did(), Texts{em7Hidden});
  EXPECT_TRUE(world().Unit(em7)->hidden);
  EXPECT_EQ(Var(interactisready), 1);
  EXPECT_EQ(Var(unit_init), 1);
  Ticks(40);
  EXPECT_EQ(Count(dealerOpens), 1);
  EXPECT_EQ(Count(em7Hidden), 1);
}

// The same room before em7's record is there for the engine to hand out.
class Em8BeforeEm7World : public Em8World {
 protected:
  void OpenWorld() { Em8World::OpenWorld(false); }
};
using Em8BeforeEm7 = WorldTest<Em8BeforeEm7World>;

TEST_F(Em8BeforeEm7, Em7IsHiddenOnlyOnceItsRecordIsThereWhileTheDealerIsAlreadyOpen) {
  TraceOn();
  Ticks(10);
  EXPECT_TRUE(Contains(TraceNow(), "em8_event00_block2_line 72"));
  EXPECT_EQ(Var(interactisready), 1) << "the set-up is written before the wait";
  EXPECT_EQ(Count(em7Hidden), 0);
  world().AddUnit(em7);
  Tick();
  EXPECT_TRUE(Contains(Did(), em7Hidden));
  EXPECT_TRUE(world().Unit(em7)->hidden);
  Ticks(5);
  EXPECT_EQ(Count(em7Hidden), 1);
}

// Who stands in em8 on the first ticks.
struct Arrival {
  const char* name;
  int32_t one, two;
};
void PrintTo(const Arrival& c, std::ostream* out) { *out << c.name; }

using Em8Arrival = Em8Cases<Arrival>;

TEST_P(Em8Arrival, EachPlayerGetsHisOwnArrivalButTheDealerWaitsForBoth) {
  const Arrival& c = GetParam();
  Place(c.one, c.two);
  Ticks(40);
  const bool both = c.one == em8 && c.two == em8;
  EXPECT_EQ(Count("SelectPlayerView(1)"), c.one == em8 ? 1 : 0);
  EXPECT_EQ(Count("SelectPlayerView(2)"), c.two == em8 ? 1 : 0);
  EXPECT_EQ(Count("EndUnitTransition()"), (c.one == em8 ? 1 : 0) + (c.two == em8 ? 1 : 0));
  EXPECT_EQ(Count(dealerOpens), both ? 1 : 0);
  EXPECT_EQ(Var(interactisready), both ? 1 : 0);
  EXPECT_EQ(Count(elevatorReady), 1) << "the elevator does not wait for the players";

  Place(em8, em8);  // the other one follows
  Ticks(10);
  EXPECT_EQ(Count("SelectPlayerView(1)"), 1);
  EXPECT_EQ(Count("SelectPlayerView(2)"), 1);
  EXPECT_EQ(Count(dealerOpens), 1);
  EXPECT_EQ(Count(em7Hidden), 1);
}

INSTANTIATE_TEST_SUITE_P(Em8, Em8Arrival,
                         testing::Values(Arrival{"PlayerOneAlone", em8, em7},
                                         Arrival{"PlayerTwoAlone", nowhere, em8},
                                         Arrival{"Together", em8, em8}),
                         CaseName);

TEST_F(Em8, EachUseOfTheDealerRunsTheWholeShopAgain) {
  SetUpDealer();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    UseDealer();
    const int32_t used = engine_.tick();
    EXPECT_EQ(Did(), shieldsOff);
    EXPECT_EQ(Var(spokentodealer), 1);
    EXPECT_EQ(PlayUntil(shopOpens, 20), used + 15);
    EXPECT_EQ(PlayUntil(dealerOffered, 80), used + 75);
    EXPECT_EQ(Var(spokentodealer), 0);
  }
  EXPECT_EQ(Count(shopOpens), 2);
}

TEST_F(Em8, ADealerUsedWhileTheShopIsOpenIsServedOnlyAfterTheVisit) {
  SetUpDealer();
  world().Object(dealer)->attributes[engine::AttrUseState] = 1;  // held in use
  Ticks(75);
  EXPECT_EQ(Count("RemoveShield(player1)"), 1);
  EXPECT_EQ(Count(shopOpens), 1);
  Tick();
  EXPECT_EQ(Did(), Texts{dealerOffered});
  Tick();
  EXPECT_EQ(Did(), shieldsOff) << "still in use after the visit: a new visit";
}

TEST_F(Em8, TheDealerIsNotForSaleUntilBothPlayersAreIn) {
  Place(em8, em7);
  Ticks(5);
  EXPECT_EQ(world().Object(dealer), nullptr) << "not spawned without the set-up";
  world().AddObject(dealer).attributes[engine::AttrUseState] = 1;  // used all the same
  Ticks(20);
  EXPECT_EQ(Count("RemoveShield(player1)"), 0);
  EXPECT_EQ(Count(shopOpens), 0);
  Place(em8, em8);
  const int32_t joined = engine_.tick();
  EXPECT_EQ(PlayUntil("RemoveShield(player1)", 10), joined + 4) << "as the set-up ends";
}

TEST_F(Em8, TheDealerMissingAfterTheShopIsWaitedForAtItsLine) {
  SetUpDealer();
  UseDealer();
  TraceOn();
  Ticks(60);
  world().Object(dealer)->live = false;
  Ticks(30);
  EXPECT_TRUE(Contains(TraceNow(), "em8_event01_block2_line 116"));
  EXPECT_EQ(Var(spokentodealer), 1);
  world().Object(dealer)->live = true;
  Tick();
  EXPECT_EQ(Did(), Texts{dealerOffered});
  EXPECT_EQ(Var(spokentodealer), 0);
}

// The occupants of volume 66 in single or co-op play.
struct Release {
  const char* name;
  int32_t coop;
  int32_t occupants;
  bool released;
};
void PrintTo(const Release& c, std::ostream* out) { *out << c.name; }

using Em8Release = Em8Cases<Release>;

TEST_P(Em8Release, TheDealerClosesOnceThePlayersWalkOnThroughVolume66) {
  const Release& c = GetParam();
  world().coop = c.coop;
  SetUpDealer();
  world().SetOccupants(em8, 66, c.occupants);
  Ticks(5);
  EXPECT_EQ(Count(dealerCloses), c.released ? 1 : 0);
  EXPECT_EQ(Var(unloaddealer), c.released ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Em8, Em8Release,
                         testing::Values(Release{"SinglePlayerOne", 0, 1, true},
                                         Release{"SinglePlayerTwoOnly", 0, 4, false},
                                         Release{"CoopBoth", 1, 5, true},
                                         Release{"CoopBothOnTheirSecondBits", 1, 10, false},
                                         Release{"CoopPlayerOneAlone", 1, 1, false},
                                         Release{"CoopPlayerTwoAlone", 1, 4, false}),
                         CaseName);

TEST_F(Em8, TheDealerReleasedBeforeHisSetUpOpensAgainAndIsReleasedASecondTime) {
  Place(em8, em7);
  world().SetOccupants(em8, 66, 1);
  Tick();
  EXPECT_TRUE(Contains(Did(), dealerCloses));
  EXPECT_EQ(Var(unloaddealer), 1);
  world().SetOccupants(em8, 66, 0);
  Place(em8, em8);
  ASSERT_GT(PlayUntil(em7Hidden, 10), 0);
  EXPECT_EQ(Var(unloaddealer), 0) << "the set-up opened the dealer again";
  Ticks(5);
  EXPECT_EQ(Count(dealerCloses), 1);
  world().SetOccupants(em8, 66, 1);
  Tick();
  EXPECT_EQ(Did(), Texts{dealerCloses});
  Ticks(5);
  EXPECT_EQ(Count(dealerCloses), 2);
}

TEST_F(Em8, Volume68BringsTheDealersBanterOnceThenTheBarsLift) {
  Ticks(10);
  world().FireVolume(em8, 68);
  Tick();
  EXPECT_EQ(Did(), (Texts{banter, "PlayVoiceLine(1)"}));
  Tick();  // the line has played
  EXPECT_EQ(Did(), Texts{"FadeScreenLayer(11, 0, 30)"});
  EXPECT_EQ(Var(dealertest), 1);
  Ticks(20);
  EXPECT_EQ(Count(banter), 1);
}

// Who stands in volume 69 (VolumeOccupancyBits), and whether that is the way out.
struct Exit {
  const char* name;
  int32_t occupants;
  bool leaves;
};
void PrintTo(const Exit& c, std::ostream* out) { *out << c.name; }

using Em8Exit = Em8Cases<Exit>;

TEST_P(Em8Exit, EitherPlayerAloneInVolume69SendsTheGameToEm97BehindABlackFade) {
  const Exit& c = GetParam();
  Place(em8, em7);  // the dealer is never set up: the exit does not need him
  Ticks(3);
  world().SetOccupants(em8, 69, c.occupants);
  Tick();
  const int32_t entered = engine_.tick();
  EXPECT_EQ(Did(), c.leaves ? exitFade : Texts{});
  EXPECT_EQ(PlayUntil(toEm97, 30), c.leaves ? entered + 15 : -1);
  EXPECT_EQ(Var(warp_away), c.leaves ? 1 : 0);
  if (c.leaves) {
    EXPECT_EQ(world().Player(1).record.unitNumber, em97);
    EXPECT_EQ(world().Player(2).record.unitNumber, em97);
  }
  Ticks(20);
  EXPECT_EQ(Count(toEm97), c.leaves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Em8, Em8Exit,
                         testing::Values(Exit{"PlayerOne", 1, true}, Exit{"PlayerTwo", 4, true},
                                         Exit{"Both", 5, true},
                                         Exit{"PlayerOneOnHisSecondBitOnly", 2, false},
                                         Exit{"PlayerTwoOnHisSecondBitOnly", 8, false}),
                         CaseName);

TEST_F(Em8, ThePowerUpGoesOnceToTheFirstPlayerWhoReachesIt) {
  Ticks(10);
  EXPECT_EQ(Count(powerUpToOne), 0);
  world().Player(1).record.position = pickupSpot;
  Tick();
  EXPECT_EQ(Did(), (Texts{powerUpToOne, "SendMessage(object(410), MsgSetObjectState, 0)"}));
  EXPECT_EQ(Var(powerup1), 1);
  world().coop = 1;
  world().Player(2).record.position = pickupSpot;
  Ticks(10);
  EXPECT_EQ(Count(powerUpToOne), 1);
  EXPECT_EQ(Count("GrantPowerup(player2, 0, \"0\", 0, 30)"), 0);
}

TEST_F(Em8, TheMusicStartsOnTheFirstTickWithTheMusicFlagOnly) {
  Tick();
  EXPECT_EQ(Count(music[0]), 0);
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(Did(), music));
  EXPECT_EQ(world().Music(1).queued, "MX_Elevator_03");
  TickWithMusicFlag();
  Ticks(5);
  EXPECT_EQ(Count(music[0]), 1);
}

TEST_F(Em8, TraceLinesNameTheUnitsWaitingBlocksOnly) {
  TraceOn();
  world().FireVolume(em8, 68);
  world().SetOccupants(em8, 66, 1);
  world().SetOccupants(em8, 69, 1);
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"em8_event00_block0_line 0", "em8_proc_setcamera_block0_line 0",
                   "em8_proc_open_fistbump_block0_line 0", "em8_event00_block1_line 0",
                   "em8_proc_setcamera_block0_line 0", "em8_proc_open_fistbump_block0_line 0",
                   "em8_event00_block2_line 0", "em8_event01_block0_line 0",
                   "em8_event01_block1_line 0", "em8_proc_vo_only_block0_line 0",
                   "em8_event01_block4_line 0", "em8_event01_block5_line 0"}))
      << "the dealer's release and the music print no trace";
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em8_event00_block0_line 36"));
  EXPECT_TRUE(Contains(TraceNow(), "em8_event00_block2_line 59"));
  EXPECT_TRUE(Contains(TraceNow(), "em8_event01_block5_line 159"));
  ExpectOnlyTheVersionMessage("em8");
}

// em8's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const UnitWaits em8Waits = {
    {// each player's arrival; the dealer's set-up
     {0, 0, 35, 0, "setcamera ends in its tick, its markers placed"},
     {0, 0, 36, 0},
     {0, 1, 45, 0, "setcamera ends in its tick, its markers placed"},
     {0, 1, 46, 0},
     {0, 2, 59, 1},
     {0, 2, 61, 1},
     {0, 2, 63, 1},
     {0, 2, 72, 0},
     // the power-up; the banter; the shop; the elevator; the exit
     {1, 0, 82, 0, "activatepowerupcheck lasts one tick"},
     {1, 1, 92, 0},
     {1, 2, 113, 15},
     {1, 2, 115, 60},
     {1, 2, 116, 0},
     {1, 4, 144, 0},
     {1, 5, 159, 15}},
    {},
    // both players in, the dealer test, the lift opened, the warp away
    {{0, 2}, {1, 1}, {1, 4}, {1, 5}},
};

// The dealer's room with the music flag up and the level's objects (but the power-up) and units
// turning up late: both arrivals, the dealer set up, his banter, the power-up, the shop, the
// dealer closed at volume 66, and the exit into em97.
TEST_F(Em8, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em8).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.objects = {pickup}});
  ExpectRoad("em8", em8Waits, [&] {
    ASSERT_GT(PlayUntil(em7Hidden, 20), 0);
    world().FireVolume(em8, 68);
    ASSERT_GT(PlayUntil("FadeScreenLayer(11, 0, 30)", 10), 0);
    world().Player(1).record.position = pickupSpot;
    ASSERT_GT(PlayUntil(powerUpToOne, 5), 0);
    world().Object(dealer)->attributes[engine::AttrUseState] = 1;  // used until he answers
    ASSERT_GT(PlayUntil(shieldsOff[0], 5), 0);
    world().Object(dealer)->attributes[engine::AttrUseState] = 0;
    ASSERT_GT(PlayUntil(dealerOffered, 100), 0);
    world().SetOccupants(em8, 66, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(dealerCloses, 5), 0);
    world().SetOccupants(em8, 69, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(toEm97, 30), 0);
    Ticks(5);
  });
}

TEST(Em8Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      EM_SCRIPTS, "em8", 453,
      {"unit_camera1", "unit_camera2", "unit_init",      "interactisready", "spokentodealer",
       "unloaddealer", "powerup1",     "dealertest",     "vohandle",        "open_elevator",
       "warp_away",    "mxguard01",    "g_camerastate1", "g_camerastate2",  "shield_attach",
       "breachkaput",  "rnd_vo",       "voketh",         "vodorva",         "vo_guard",
       "sfxalarm",     "runonce",      "waitingonload",  "health_checked",  "play",
       "killwatcher"});
}

}  // namespace
