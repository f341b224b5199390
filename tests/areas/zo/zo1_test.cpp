// zo1, the opening street of chapter 3, loaded from zo_scripts.so and played in the stand-in
// engine: the chapter's opening with its fist bump, the arms dealer, the armoured vehicles'
// arrival with its patrollers, DORVA's remark, the two fights, the dealer's closing, the cameras
// and the music chain.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo1 = engine::unit::zo1;
constexpr int32_t zo2 = engine::unit::zo2;
constexpr int32_t nowhere = 0;

// The unit's variables the tests look at.
constexpr int32_t spokentodealer = 953, randanim1 = 961, statetracker1 = 962,
                  triggermusicsouend = 963, g_camerastate1 = 981, g_camerastate2 = 982;

constexpr int32_t dealer = 842, fistBumpMarker = 843, firstVehicle = 837, secondVehicle = 830,
                  wreck = 831;
constexpr int32_t patrollers[] = {832, 834, 835};
constexpr engine::Vec4 removalBox = {1000.0f, 2000.0f, 50.0f, 1.0f};  // placement 823
constexpr engine::Vec4 arrivalBox = {-500.0f, 300.0f, 0.0f, 1.0f};    // placement 822
constexpr engine::Vec4 farAway = {90000.0f, 90000.0f, 90000.0f, 1.0f};

Texts Camera(int view, int pos, int target, int third, int id, int param269, int param226,
             int blend) {
  return CameraCalls(zo1, view, pos, target, third, id, param269, param226, blend);
}
Texts StartCamera(int view) { return Camera(view, 863, 864, 864, 22, 600, 1, 0); }

const std::string openingStarts = "PrepareLetterboxReveal(7)";
const std::string fistBumpStarts = "FadeScreenLayer(10, 100, 15)";
const std::string bannerOn = "ShowChapterBanner(9001, 1)";
const std::string bannerOff = "ShowChapterBanner(9001, 0)";
const std::string playerOneReleased = "SendMessage(player1, MsgHoldPlayer, 0)";
const std::string openingOver = "SendMessage(object(855), MsgSetObjectState, 0)";
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
const std::string dealerOffered = "SendMessage(object(842), MsgSetObjectState, 2)";
const std::string introStarts = "SetIntroFinished(0)";
const std::string introEnds = "SetIntroFinished(1)";
const std::string patrolRamp = "RampSoundGroup(47, 150, 15)";
const std::string firstVehicleRemoved = "RemoveObject(object(837), 1)";
const std::string dorvaRemark = "StartVoiceLine(\"vo\\dialog\\zo\\DORVA_L03_STORY_002\", 1024)";
const std::string firstFight = "StartWave(101)";
const std::string secondFight = "StartWave(103)";
const std::string dealerCloses = "SetDealerAvailable(0)";
const std::string zo2Shown = "SetUnitHidden(unit(25), 0)";

std::string MoveOrder(int32_t object, int32_t marker) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgMoveOrder, {placement(24," +
         std::to_string(marker) + "), 0, 2, 5})";
}

// zo1 in a fresh stand-in engine: both players in the unit, its markers and the objects it
// switches placed, its three volumes, terrain groups 31 and 32, and zo2 present.
class Zo1World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo1", zo1));
    for (int32_t marker : {808, 810, 811, 822, 823, 830, 832, 834, 835, 837, 839, 841, 842})
      world().AddPlacement(zo1, marker);
    for (int32_t marker = 863; marker <= 880; ++marker) world().AddPlacement(zo1, marker);
    world().PlacementOf(zo1, 823)->record.position = removalBox;
    world().PlacementOf(zo1, 822)->record.position = arrivalBox;
    for (int32_t object : {840, 853, 854, 855, fistBumpMarker, wreck, 838})
      world().AddObject(object);
    for (int32_t volume : {142, 143, 144}) world().AddVolume(zo1, volume);
    world().AddTerrainGroup(zo1, 31);
    world().AddTerrainGroup(zo1, 32);
    world().AddUnit(zo2);
    Place(zo1, zo1);
  }
  // Object n stands at `where`.
  void Put(int32_t n, engine::Vec4 where) { world().Object(n)->record.position = where; }
  // The opening played to its end (object 855 switched).
  void PlayThroughOpening() { ASSERT_GT(PlayUntil(openingOver), 0); }
  // Volume 142 fires and the vehicles' arrival plays to its end: the patrollers walk into their
  // removal box, the first vehicle ends its path, the second reaches its place.
  void PlayThroughIntro() {
    world().FireVolume(zo1, 142);
    for (int32_t p : patrollers) {
      ASSERT_GT(PlayUntil(MoveOrder(p, 808)), 0);
      Put(p, removalBox);
    }
    world().Object(firstVehicle)->attributes[engine::AttrScriptedState] = 2;
    ASSERT_GT(PlayUntil(MoveOrder(secondVehicle, 811)), 0);
    Put(secondVehicle, arrivalBox);
    ASSERT_GT(PlayUntil(introEnds), 0);
  }
  // Both fights: the second vehicle destroyed, waves 101 and 102 cleared, volume 144, waves 103
  // to 105 cleared.
  void PlayThroughFights() {
    world().KillObject(secondVehicle);
    ASSERT_GT(PlayUntil("StartWave(102)"), 0);
    world().ClearWave(101);
    world().ClearWave(102);
    ASSERT_GT(PlayUntil("SendMessage(object(840), MsgSetObjectState, 0)"), 0);
    world().FireVolume(zo1, 144);
    ASSERT_GT(PlayUntil("SendMessage(object(840), MsgSetObjectState, 1)"), 0);
    for (int32_t wave : {103, 104, 105}) world().ClearWave(wave);
    ASSERT_GT(PlayUntil("SendMessage(object(853), MsgSetObjectState, 0)"), 0);
  }
};
using Zo1 = WorldTest<Zo1World>;

TEST_F(Zo1, PlayerOnesArrivalGivesTheCamerasOpensTheDealerAndBeginsTheOpening) {
  Tick();
  const Texts& did = Did();
  EXPECT_TRUE(ContainsRun(did, Joined({StartCamera(1), StartCamera(2), {"SetDealerAvailable(1)"}})))
      << testing::PrintToString(did);
  EXPECT_TRUE(ContainsRun(did, {"SetUnitHidden(unit(25), 1)", "RegisterPickup(0)"}))
      << "zo2 is hidden while both players are here";
  EXPECT_TRUE(ContainsRun(did, RevealCalls(zo1, 877, 878, 24)));
  // The dealer's placements a second apart, then the dealer is ready.
  Tick();
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(24,841))"));
  Tick();
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(24,842))"));
  Ticks(5);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 1);
  EXPECT_EQ(Count("SetUnitHidden(unit(25), 1)"), 1);
  EXPECT_EQ(Count(openingStarts), 1);
}

TEST_F(Zo1, OpeningPlaysThreeRadioLinesTheFistBumpAndTheBannerThenReleasesPlayerOne) {
  Tick();
  EXPECT_EQ(PlayUntil("OpenScreen(\"zo\")"), 81) << "50, the scripted scene, 30, the screen";
  EXPECT_EQ(FirstTickOf("BeginScriptedScene()", 1), 51);
  const int32_t watcherEnds = PlayUntil("SendMessage(player2, MsgHoldPlayer, 0)");
  EXPECT_EQ(watcherEnds, 84);
  // One line a tick as each ends, under the watcher that lets either player skip them.
  const char* lines[] = {"PELLOW_L03_Story_001", "DORVA_L03_STORY_024", "PELLOW_L03_OBJ_001"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(FirstTickOf(std::string("StartVoiceLine(\"vo\\dialog\\zo\\") + lines[i] +
                          "\", 1024)"),
              81 + i);
  }
  EXPECT_EQ(Count("ShowText(301050)"), 0) << "the opening's lines have no subtitles";
  // 1.0 for the watcher's end, the start camera for a player in camera state 1, 1.0.
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Joined({StartCamera(1), StartCamera(2)})));
  Tick();
  ASSERT_GE(Var(randanim1), 1);
  ASSERT_LE(Var(randanim1), 3);
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(0)", "RandomInt(1, 4)", fistBumpStarts}));
  const int32_t bump = Now();
  const int32_t banner = PlayUntil(bannerOn);
  ASSERT_GT(banner, bump);
  EXPECT_EQ(Var(statetracker1), 2);
  EXPECT_TRUE(world().Object(fistBumpMarker)->gone) << "the fist bump took its marker";
  EXPECT_TRUE(ContainsRun(DidOn(banner - 0), Camera(0, 863, 864, 864, 25, 600, 1, 0)))
      << "the fist bump ends under the start camera, and the banner follows in its tick";
  Ticks(90);
  EXPECT_EQ(Did(), (Texts{bannerOff, "FadeScreenLayer(11, 0, 30)", playerOneReleased}));
  Mode() |= engine::ModeScriptedSequence | 0x1;
  Tick();
  EXPECT_EQ(Did(), Texts{"EndScriptedScene()"});
  EXPECT_EQ(Mode(), 0x1u | engine::ModeLetterboxReveal)
      << "only the scripted-sequence bit goes; the reveal's bit stays";
  Tick();
  EXPECT_EQ(Did(), (Texts{"EndScriptedScene()", openingOver}));
  EXPECT_EQ(Var(triggermusicsouend), 1);
  Ticks(50);
  EXPECT_EQ(Count(openingStarts), 1);
  EXPECT_EQ(Count(bannerOn), 1);
}

TEST_F(Zo1, PlayerTwoArrivingFirstStartsNeitherTheOpeningNorTheDealer) {
  Place(nowhere, zo1);
  Ticks(5);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 0);
  EXPECT_EQ(Count(openingStarts), 0);
  EXPECT_EQ(Count("RegisterPickup(0)"), 0);
  EXPECT_EQ(Count("SetUnitHidden(unit(25), 1)"), 0) << "zo2 waits for both players";
  Place(zo1, zo1);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SetDealerAvailable(1)"));
  EXPECT_TRUE(Contains(Did(), openingStarts));
}

TEST_F(Zo1, EachUseOfTheDealerOpensTheShopOnceItsSequenceIsOver) {
  Ticks(3);
  ASSERT_NE(world().Object(dealer), nullptr);
  world().Object(dealer)->attributes[engine::AttrUseState] = 1;
  Tick();
  const int32_t used = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"RemoveShield(player1)", "RemoveShield(player2)"}));
  EXPECT_EQ(PlayUntil(shopOpens), used + 15);
  EXPECT_EQ(PlayUntil(dealerOffered), used + 75);
  EXPECT_EQ(Var(spokentodealer), 0);
  EXPECT_EQ(Count(shopOpens), 1) << "a use held within the 75 does not open the shop again";
  Tick();
  EXPECT_EQ(PlayUntil(shopOpens), used + 76 + 15) << "the use still held opens it again";
  world().Object(dealer)->attributes[engine::AttrUseState] = 0;
  Ticks(100);
  EXPECT_EQ(Count(shopOpens), 2);
}

TEST_F(Zo1, VehiclesArriveUnderTheRevealWithThreePatrollersAndTheIntroEnds) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughOpening());
  world().FireVolume(zo1, 142);
  Tick();
  const int32_t start = Now();
  EXPECT_TRUE(Contains(Did(), introStarts));
  EXPECT_EQ(PlayUntil("SpawnPlacement(placement(24,837))"), start + 30);
  EXPECT_EQ(PlayUntil("SendMessage(object(837), MsgSetObjectState, 1)"), start + 31);
  EXPECT_EQ(PlayUntil("SetCameraPosition(placement(24,871), 24, 0)"), start + 32);
  // Each patroller: the mixer raised, spawned and sent to marker 808, 4.0 then 2.0 apart.
  const int32_t starts[] = {start + 47, start + 51, start + 53};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(patrollers[i]);
    const std::string spawn =
        "SpawnPlacement(placement(24," + std::to_string(patrollers[i]) + "))";
    EXPECT_EQ(PlayUntil(spawn), starts[i]);
    EXPECT_TRUE(ContainsRun(Did(), {patrolRamp, spawn, MoveOrder(patrollers[i], 808)}));
  }
  EXPECT_EQ(Count(patrolRamp), 3);
  Ticks(100);
  EXPECT_EQ(Count(introEnds), 0) << "nothing goes on before the first vehicle's path is done";
  EXPECT_EQ(Count("RampSoundGroup(47, 100, 15)"), 0);

  // The first vehicle at the end of its path: taken away, 15 later the second, two orders.
  world().Object(firstVehicle)->attributes[engine::AttrScriptedState] = 2;
  Tick();
  const int32_t done = Now();
  EXPECT_TRUE(Contains(Did(), firstVehicleRemoved));
  EXPECT_EQ(PlayUntil("SpawnPlacement(placement(24,830))"), done + 15);
  EXPECT_EQ(PlayUntil(MoveOrder(secondVehicle, 810)), done + 16);
  EXPECT_TRUE(ContainsRun(Did(), {MoveOrder(secondVehicle, 810), MoveOrder(secondVehicle, 811)}))
      << "both orders in one tick, 810 first";

  // The second vehicle in its place: 45 later the bars go and the cameras come back.
  Var(g_camerastate2) = 2;
  Put(secondVehicle, arrivalBox);
  Tick();
  const int32_t arrived = Now();
  EXPECT_EQ(PlayUntil(introEnds), arrived + 45);
  EXPECT_EQ(Did(), Joined({RevealEndCalls,
                           StartCamera(1),
                           Camera(2, 865, 866, 867, 24, 600, 1, 0),
                           {"RampSoundGroup(47, 100, 15)", introEnds}}));
  Ticks(50);
  EXPECT_EQ(Count(introEnds), 1);
  EXPECT_EQ(Count(introStarts), 1) << "the intro runs once";
}

TEST_F(Zo1, PatrollersLeaveTheStreetOnlyInsideTheirRemovalBox) {
  world().FireVolume(zo1, 142);
  for (int32_t p : patrollers) ASSERT_GT(PlayUntil(MoveOrder(p, 808)), 0);
  // Exactly on the box's edges counts as inside; a hair beyond does not.
  struct Spot {
    int32_t patroller;
    engine::Vec4 at;
    bool removed;
  };
  const Spot spots[] = {
      {832, {removalBox.x + 300.0f, removalBox.y - 600.0f, removalBox.z + 300.0f, 1}, true},
      {834, {removalBox.x - 300.0f, removalBox.y + 600.0f, removalBox.z - 300.0f, 1}, true},
      {835, {removalBox.x, removalBox.y + 600.5f, removalBox.z, 1}, false},
  };
  for (const Spot& s : spots) Put(s.patroller, s.at);
  Ticks(3);
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.patroller);
    EXPECT_EQ(world().Object(s.patroller)->gone, s.removed);
  }
  Put(835, {removalBox.x - 300.0f, removalBox.y, removalBox.z, 1});
  Tick();
  EXPECT_TRUE(world().Object(835)->gone);
  Ticks(5);
  EXPECT_EQ(Count("RemoveObject(object(835), 1)"), 1) << "the procedure ended with its removal";
}

TEST_F(Zo1, DorvaRemarksOnTheVehiclesAfter180) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughOpening());
  world().FireVolume(zo1, 142);
  Tick();
  const int32_t start = Now();
  EXPECT_EQ(PlayUntil(dorvaRemark), start + 180);
  EXPECT_TRUE(ContainsRun(Did(), {"OpenScreen(\"zo\")", "ShowText(301050)", dorvaRemark}));
  EXPECT_GT(PlayUntil("SendMessage(object(855), MsgSetObjectState, 1)"), 0);
  Ticks(200);
  EXPECT_EQ(Count(dorvaRemark), 1);
}

// The first fight comes with the second vehicle's or object 831's destruction, even while the
// vehicles' arrival has not finished.
struct FirstFightCase {
  const char* name;
  int32_t destroyed;
  bool removedInstead;  // gone from the level rather than dead in place
};
using Zo1FirstFight = WorldCases<Zo1World, FirstFightCase>;

TEST_P(Zo1FirstFight, StartsTenAfterTheDestruction) {
  const FirstFightCase& c = GetParam();
  world().FireVolume(zo1, 142);
  Ticks(40);  // the first vehicle is on its path
  if (c.destroyed == secondVehicle) {
    world().Object(firstVehicle)->attributes[engine::AttrScriptedState] = 2;
    ASSERT_GT(PlayUntil(MoveOrder(secondVehicle, 811)), 0);
  }
  if (c.removedInstead) {
    world().Object(c.destroyed)->gone = true;
  } else {
    world().KillObject(c.destroyed);
  }
  Tick();
  const int32_t destroyed = Now();
  EXPECT_EQ(PlayUntil(firstFight), destroyed + 10);
  EXPECT_TRUE(ContainsRun(Did(), {firstFight, "StartWave(102)"}));
  EXPECT_EQ(Count(introEnds), 0);
  Ticks(20);
  EXPECT_EQ(Count(firstFight), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Destroyed, Zo1FirstFight,
    ::testing::Values(FirstFightCase{"SecondVehicleDead", secondVehicle, false},
                      FirstFightCase{"SecondVehicleGone", secondVehicle, true},
                      FirstFightCase{"Object831Dead", wreck, false},
                      FirstFightCase{"Object831Gone", wreck, true}),
    CaseName);

TEST_F(Zo1, FightsOpenTheWayOnAndShowZo2Again) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughOpening());
  world().KillObject(wreck);
  ASSERT_GT(PlayUntil(firstFight), 0);
  world().ClearWave(101);
  Ticks(5);
  EXPECT_FALSE(world().Group(zo1, 32)->hidden) << "both waves must be cleared";
  world().ClearWave(102);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(24,32), 1)",
                          "SendMessage(object(854), MsgSetObjectState, 0)",
                          "SendMessage(object(840), MsgSetObjectState, 0)"}));

  world().FireVolume(zo1, 144);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {secondFight, "StartWave(104)", "StartWave(105)", zo2Shown,
                                  "SendMessage(object(854), MsgSetObjectState, 1)",
                                  "SendMessage(object(840), MsgSetObjectState, 1)"}));
  EXPECT_FALSE(world().Unit(zo2)->hidden);

  // Only a player in camera state 4 gets the closing camera (state 5).
  Var(g_camerastate1) = 4;
  Var(g_camerastate2) = 3;
  for (int32_t wave : {103, 104, 105}) world().ClearWave(wave);
  Tick();
  const int32_t won = Now();
  EXPECT_EQ(Did(), Joined({{"SetTerrainGroupHidden(group(24,31), 1)"},
                           Camera(1, 875, 876, 876, 22, 10, 0, 30),
                           {"SendMessage(object(853), MsgSetObjectState, 0)",
                            "SendMessage(object(854), MsgSetObjectState, 0)"}}));
  EXPECT_EQ(Var(g_camerastate1), 5);
  EXPECT_EQ(Var(g_camerastate2), 3);
  EXPECT_EQ(PlayUntil("SendMessage(object(853), MsgSetObjectState, 1)", 700), won + 600);
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(854), MsgSetObjectState, 1)"));
  Ticks(20);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(24,31), 1)"), 1);
}

// The dealer closes the first time the occupants of volume 142 qualify: both players in co-op
// play, player one alone otherwise.
struct ClosingCase {
  const char* name;
  int32_t coop;
  int32_t occupants;
  bool closes;
};
using Zo1DealerClosing = WorldCases<Zo1World, ClosingCase>;

TEST_P(Zo1DealerClosing, ClosesForTheQualifyingOccupants) {
  const ClosingCase& c = GetParam();
  world().coop = c.coop;
  Ticks(5);  // the dealer is open
  world().SetOccupants(zo1, 142, c.occupants);
  Ticks(3);
  EXPECT_EQ(Count(dealerCloses), c.closes ? 1 : 0);
  world().SetOccupants(zo1, 142, 5);
  Ticks(3);
  EXPECT_EQ(Count(dealerCloses), 1) << "the dealer closes once and for good";
}

INSTANTIATE_TEST_SUITE_P(Occupants, Zo1DealerClosing,
                         ::testing::Values(ClosingCase{"CoopBoth", 1, 5, true},
                                           ClosingCase{"CoopBothSecondBits", 1, 15, true},
                                           ClosingCase{"CoopOnlyPlayerOne", 1, 1, false},
                                           ClosingCase{"CoopSecondBitsOnly", 1, 10, false},
                                           ClosingCase{"SinglePlayerOne", 0, 1, true},
                                           ClosingCase{"SinglePlayerTwo", 0, 4, false}),
                         CaseName);

// A player crossing volume 142 or 143 gets its camera, whatever the camera state.
struct SignalCase {
  const char* name;
  int32_t volume;
  int32_t newState;
  Texts camera;
};
using Zo1SignalCamera = WorldCases<Zo1World, SignalCase>;

TEST_P(Zo1SignalCamera, PlayerTwoCrossingTheVolumeGetsItsCamera) {
  const SignalCase& c = GetParam();
  Tick();
  Var(g_camerastate2) = 9;
  world().SetOccupants(zo1, c.volume, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), c.camera)) << testing::PrintToString(Did());
  EXPECT_EQ(Var(g_camerastate2), c.newState);
  EXPECT_FALSE(Contains(Did(), "SelectPlayerView(1)"));
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, Zo1SignalCamera,
    ::testing::Values(SignalCase{"Volume142", 142, 2, Camera(2, 865, 866, 868, 24, 600, 0, 15)},
                      SignalCase{"Volume143", 143, 3, Camera(2, 869, 870, 870, 22, 10, 1, 0)}),
    CaseName);

const Texts musicChain = {
    // arrival
    "SetMusicChannel(1, \"MX_ZO1_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)",
    // the opening is over
    "SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)", "SetMusicChannel(1, \"\", 75, 0)",
    "QueueMusicTrack(1281, \"MX_ZO1_01\", 0)",
    // the first patroller
    "SetMusicChannel(1, \"MX_ZO1_01\", 0, 90)", "SetMusicChannel(0, \"\", 15, 0)",
    "QueueMusicTrack(1280, \"MX_ZO1_02\", 0)",
    // the intro's end
    "SetMusicChannel(0, \"MX_ZO1_02\", 0, 5)", "SetMusicChannel(1, \"\", 60, 0)",
    "QueueMusicTrack(1281, \"BG_ZO1_01\", 0)",
    // volume 143
    "SetMusicChannel(1, \"BG_ZO1_01\", 0, 5)", "SetMusicChannel(0, \"\", 45, 0)",
    "QueueMusicTrack(1280, \"MX_ZO1_02\", 0)",
    // the second fight
    "SetMusicChannel(0, \"MX_ZO1_02\", 0, 5)", "SetMusicChannel(1, \"\", 30, 0)",
    "QueueMusicTrack(1281, \"BG_ZO1_01\", 0)",
    // the second fight won: zo2's music queued
    "SetMusicChannel(1, \"BG_ZO1_01\", 0, 5)", "SetMusicChannel(0, \"\", 45, 0)",
    "QueueMusicTrack(1280, \"MX_ZO2_01\", 0)"};

TEST_F(Zo1, MusicChainFollowsTheStoryToZo2sFirstCue) {
  TickWithMusicFlag();
  ASSERT_NO_FATAL_FAILURE(PlayThroughOpening());
  ASSERT_GT(PlayUntil("QueueMusicTrack(1281, \"MX_ZO1_01\", 0)", 300), 0);
  ASSERT_NO_FATAL_FAILURE(PlayThroughIntro());
  ASSERT_GT(PlayUntil("QueueMusicTrack(1281, \"BG_ZO1_01\", 0)"), 0);
  world().FireVolume(zo1, 143);
  ASSERT_GT(PlayUntil("QueueMusicTrack(1280, \"MX_ZO1_02\", 0)"), 0);
  world().Volume(zo1, 143)->record.volumeFlags = 0;  // the fired flag drops after the step
  ASSERT_NO_FATAL_FAILURE(PlayThroughFights());
  ASSERT_GT(PlayUntil("QueueMusicTrack(1280, \"MX_ZO2_01\", 0)"), 0);
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
  EXPECT_EQ(world().Music(1).track, "BG_ZO1_01");
  EXPECT_EQ(world().Music(0).queued, "MX_ZO2_01");
}

TEST_F(Zo1, MusicOfTheArrivalAndOfVolume143RestartWhileTheirTriggersHold) {
  engine_.Unit(zo1).stateFlags = engine::UnitFlagMusic;
  Ticks(1 + 151 + 151);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_ZO1_01\", 0, 5)"), 3)
      << "30 and 120 later the arrival's step runs again while the flag stays up";
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"MX_ZO1_01\", 0, 5)", 1), 152);
  EXPECT_EQ(FirstTickOf("SetMusicChannel(1, \"MX_ZO1_01\", 0, 5)", 152), 303);
  // Volume 143's step, once the chain has reached it, runs again while the volume's flag stays.
  Var("musicpass2") = 1;
  world().FireVolume(zo1, 143);
  Ticks(46 + 46);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"MX_ZO1_02\", 0)"), 2);
}

TEST_F(Zo1, TraceLinesNameTheUnitItsBlocksAndItsProcedures) {
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo1_event01_block4_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo1_event01_block4_line 214"));
  EXPECT_TRUE(Contains(TraceNow(), "zo1_event00_block1_line 127"));
  world().FireVolume(zo1, 142);
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo1_proc_apc_intro_block0_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo1_proc_apc_intro_block0_line 47"));
  ASSERT_GT(PlayUntil(MoveOrder(832, 808)), 0);
  EXPECT_TRUE(Contains(TraceNow(), "zo1_proc_patrol_intro_block0_line 0"));
}

TEST_F(Zo1, AWrongEventVersionOnlyPrintsTheUnitsMessage) {
  ExpectOnlyTheVersionMessage("zo1");
}

// zo1's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo1EventWaits = {
    // entry camera; the dealer's opening
    {0, 0, 115, 0, "setcameraunitentry ends in its tick"}, {0, 1, 127, 1}, {0, 1, 129, 1}, {0, 1, 131, 1},
    // zo2 hidden; the power-up
    {1, 0, 163, 0}, {1, 3, 201, 0, "activatepowerupcheck ends in its tick"},
    // the opening
    {1, 4, 211, 0, "the reveal camera ends in its tick"}, {1, 4, 214, 50}, {1, 4, 216, 30}, {1, 4, 217, 0, "dialog_open ends in its tick"}, {1, 4, 219, 0},
    {1, 4, 221, 0}, {1, 4, 225, 0}, {1, 4, 226, 0}, {1, 4, 234, 0, "conditionalsetcamera ends in its tick"}, {1, 4, 235, 1},
    {1, 4, 239, 0}, {1, 4, 241, 90}, {1, 4, 245, 1}, {1, 4, 250, 1}, {1, 4, 254, 0},
    // the dealer; the camera at volume 142
    {1, 5, 269, 15}, {1, 5, 271, 60}, {1, 5, 272, 0}, {1, 6, 285, 0, "signalcamera ends in its tick"},
    // DORVA's remark; the camera at volume 143
    {1, 8, 304, 180}, {1, 8, 305, 0}, {1, 8, 306, 0}, {1, 9, 310, 0, "signalcamera ends in its tick"},
    // the fights
    {1, 10, 333, 10}, {1, 11, 345, 0}, {1, 11, 348, 0}, {1, 11, 349, 0}, {1, 12, 363, 0},
    {1, 12, 364, 0}, {1, 12, 365, 0}, {1, 13, 379, 0}, {1, 13, 380, 0, "conditionalsetcamera ends in its tick"}, {1, 13, 382, 0},
    {1, 13, 383, 0}, {1, 13, 384, 600}, {1, 13, 385, 0}, {1, 13, 386, 0},
    // the music chain
    {2, 0, 418, 30}, {2, 0, 420, 120}, {2, 1, 431, 15}, {2, 1, 434, 75}, {2, 2, 448, 30},
    {2, 3, 460, 15}, {2, 3, 463, 60}, {2, 4, 475, 45}, {2, 5, 489, 30}, {2, 6, 504, 45}};

// With the vehicles' intro: each patroller's walk, the vehicles' drive and the bars' end; and
// the blocks that run once in the unit's life.
const UnitWaits zo1Waits = {
    zo1EventWaits,
    {{"patrol_intro", {{0, 0, 29, 0}, {0, 1, 35, 0}}},
     {"apc_intro",
      {{0, 0, 47, 30}, {0, 0, 49, 1}, {0, 0, 50, 0}, {0, 0, 51, 1}, {0, 0, 52, 0, "the reveal camera ends in its tick"},
       {0, 0, 53, 15}, {0, 0, 56, 2}, {0, 0, 59, 2}, {0, 0, 62, 2}, {0, 0, 65, 1},
       {0, 1, 75, 0}, {0, 1, 76, 15}, {0, 1, 79, 1}, {0, 1, 80, 0},
       {0, 2, 92, 45}, {0, 2, 95, 0, "letterbox_end ends in its tick"}, {0, 2, 96, 0, "conditionalsetcamera ends in its tick"}, {0, 2, 97, 0, "conditionalsetcamera ends in its tick"}}}},
    {{0, 1}, {1, 0}, {1, 4}, {1, 8}, {1, 10}, {1, 11}, {1, 12}, {1, 13}, {2, 1}, {2, 2}, {2, 3}, {2, 5}, {2, 6}},
    // the music block starts the opening again while the flag is up
    false,
};

// The unit from its first tick with the music flag up for the arrival: the opening, a use of the
// dealer, the vehicles' arrival, the players through volumes 143 and 142, both fights; then the
// music held on past its last step.
TEST_F(Zo1, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  LateLevelData::Install(engine_);
  ExpectRoad("zo1", zo1Waits, [&] {
    TickWithMusicFlag();
    Ticks(5);
    world().Object(dealer)->attributes[engine::AttrUseState] = 1;
    Tick();
    world().Object(dealer)->attributes[engine::AttrUseState] = 0;
    ASSERT_NO_FATAL_FAILURE(PlayThroughOpening());
    Ticks(120);
    ASSERT_NO_FATAL_FAILURE(PlayThroughIntro());
    Ticks(80);
    world().SetOccupants(zo1, 143, engine::OccupantPlayerOne);
    world().FireVolume(zo1, 143);
    ASSERT_GT(PlayUntil("QueueMusicTrack(1280, \"MX_ZO1_02\", 0)"), 0);
    world().Volume(zo1, 143)->record.volumeFlags = 0;
    world().SetOccupants(zo1, 143, 0);
    world().SetOccupants(zo1, 142, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    ASSERT_NO_FATAL_FAILURE(PlayThroughFights());
    ASSERT_GT(PlayUntil("SendMessage(object(854), MsgSetObjectState, 1)", 700), 0);
    Ticks(10);
  });
  EXPECT_EQ(MusicCalls(engine_), musicChain);
  EXPECT_EQ(Count(dealerCloses), 1);
}

TEST(Zo1Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo1", 947,
      WithStandardVariables(
          {"triggermusicreveal", "apc_despawned", "revealoutro", "music_introend", "unitstart",
           "interactisready", "spokentodealer", "unloaddealer", "optimized", "ani_money_register",
           "ani_money_low01_pickup", "powerup", "zo1cameraintro", "vohandle", "randanim1",
           "statetracker1", "triggermusicsouend", "spawnedapc", "apcdialog", "reinforce_1",
           "combat1_isdone", "combat2_ison", "combat2_isdone", "musicpass5", "musicguard05",
           "musicpass6", "musicguard04", "musicpass1", "musicguard03", "musicpass2",
           "musicpass3", "music_guard01", "musicpass4", "music_guard02"}));
}

}  // namespace
