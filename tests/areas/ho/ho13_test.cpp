// ho13, the floor where LORM joins the players, loaded from ho_scripts.so and played in the
// stand-in engine: the two fights, LORM brought in only with both players there, the breach and
// his run-in, his errand, the morality room, the choice on either player's button (the good side
// winning a tick on which both are pressed), the evil side that removes LORM without failing the
// mission, the death watch, the fist bump on to ho14, the music and the waits of the main road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho13 = engine::unit::ho13;
constexpr int32_t ho14 = engine::unit::ho14;
constexpr int32_t P1 = engine::ButtonPlayerOne;
constexpr int32_t P2 = engine::ButtonPlayerTwo;
constexpr int32_t DoorBreached = 2;  // the breach door's use state once breached
constexpr int32_t Lorm = 2342, LormLater = 2343, Door = 2344, Errand = 2340, Moment = 2341;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string MoveTo(int32_t n, int32_t marker) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgMoveOrder, {placement(55," +
         std::to_string(marker) + "), 0, 2, 5})";
}
const std::string failed = "SendMessage(player1, MsgMissionFailed, 0)";
const std::string toHo14 = "GoToUnit(\"Ho14\")";

// The floor as the players walk in from ho12: its markers (each at a spot of its own), the money,
// the breach door and flashbang, the objects switched by state, the elevator, the terrain groups,
// the volumes and ho14; both players in the unit.
class Ho13World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho13", ho13));
    sim::World& w = world();
    for (int32_t m : {2304, 2305, 2306, 2307, 2310, 2314, 2315, 2316, 2317, 2318, 2320, 2327, 2328,
                      2340, 2341, 2342, 2343, 2350, 2351, 2352, 2353, 2354, 2355, 2356, 2357, 2358,
                      2359, 2362, 2363, 2364, 2365, 2366, 2367})
      w.AddPlacement(ho13, m, {static_cast<float>(m) * 1000.0f, 0, 0, 1});
    for (int32_t object : {2338, Door, 2339, 2345, 2346, 2347, 2348, 2349, 2368}) w.AddObject(object);
    for (int32_t group : {32, 34, 40}) w.AddTerrainGroup(ho13, group);
    for (int32_t volume : {396, 397, 398, 399, 400}) w.AddVolume(ho13, volume);
    w.AddUnit(ho14);
    Place(ho13, ho13);
  }
  void Fire(int32_t volume) { world().FireVolume(ho13, volume); }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // LORM (placement `n`) stands at marker `m`, offset by `dx` on x.
  void Stand(int32_t n, int32_t m, float dx = 0.0f) {
    engine::Vec4 at = world().PlacementOf(ho13, m)->record.position;
    at.x += dx;
    world().Object(n)->record.position = at;
  }
  void Use(int32_t n, int32_t useState = 1) {
    world().Object(n)->attributes[engine::AttrUseState] = useState;
  }
  // Both fights won: LORM in and sent to 2310.
  void SecondFightWon() {
    Fire(398);
    Fire(396);
    Ticks(25);
    Clear({1302, 1304, 1306, 1307});
    ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2310)));
  }
  // The door breached, LORM in after 240.0 and the room cleared: the errand offered.
  void ErrandOffered() {
    ASSERT_NO_FATAL_FAILURE(SecondFightWon());
    Use(Door, DoorBreached);
    ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2314)));
    Stand(Lorm, 2314);
    Clear({1305});
    ASSERT_TRUE(RunUntil([&] { return Var("unhideinteract2") == 1; }));
  }
  // The errand run with LORM arriving at each box, the room entered, LORM at 2317.
  void InTheRoom() {
    ASSERT_NO_FATAL_FAILURE(ErrandOffered());
    Use(Errand);
    ASSERT_TRUE(RunUntil([&] { return Var("fetch1state") == 1; }));
    Stand(Lorm, 2306);
    ASSERT_TRUE(RunUntil([&] { return Var("fetch1state") == 2; }));
    Stand(LormLater, 2307);
    ASSERT_TRUE(RunUntil([&] { return Var("opendoor1") == 1; }));
    Fire(399);
    ASSERT_TRUE(RunUntilCalled(MoveTo(LormLater, 2317)));
    Stand(LormLater, 2317);
    ASSERT_TRUE(RunUntil([&] { return Var("unhideinteract3") == 1; }));
  }
  // The moment played through LORM's plea.
  void PleaOver() {
    ASSERT_NO_FATAL_FAILURE(InTheRoom());
    Use(Moment);
    ASSERT_TRUE(RunUntil([&] { return Var("ho13dialogflag") == 2; }));
  }
  // Player one's advance: the choice open.
  void ChoiceOpens() {
    ASSERT_NO_FATAL_FAILURE(PleaOver());
    PressAdvance();
    ASSERT_TRUE(RunUntil([&] { return Var("ho13dialogflag") == 99; }));
  }
  // Player one presses advance on every tick until the call is made; false when not within
  // Patience ticks.
  bool AdvanceUntilCalled(const std::string& call) {
    for (int i = 0; i < Patience; ++i) {
      PressAdvance();
      if (Contains(Did(), call)) return true;
    }
    return false;
  }
  bool AdvanceUntil(const std::function<bool()>& done) {
    for (int i = 0; i < Patience && !done(); ++i) PressAdvance();
    return done();
  }
};
using Ho13 = WorldTest<Ho13World>;

TEST_F(Ho13, ArrivalSwitchesTheMoneyOnRegistersItOnceAndHidesHo14WithBothPlayersIn) {
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"SetUnitHidden(unit(56), 1)", "RegisterPickup(12)"}), "");
  EXPECT_NE(world().Object(2338)->record.objectFlags & 0x800, 0u) << "the money switched on";
  Ticks(5);
  EXPECT_EQ(Count("RegisterPickup(12)"), 1);
  world().KillObject(2338);
  Ticks(2);
  EXPECT_EQ(Count("CollectPickup(12)"), 1);
}

// The fights: 398 brings 1302 and 20.0 later 1304; 396 brings 1306 and 1307. With only player one
// in the unit when they are cleared the breach is offered at once but LORM comes only once player
// two has walked in; waves 1302 and 1304 are waited for by nothing.
TEST_F(Ho13, LormJoinsOnlyWithBothPlayersInWhileTheBreachIsOfferedAtOnce) {
  Place(ho13, 0);
  Fire(398);
  Tick();
  const int32_t fired = Now();
  ASSERT_TRUE(RunUntilCalled(Wave(1304)));
  EXPECT_EQ(FirstTickOf(Wave(1304)), fired + 20);
  Fire(396);
  Tick();
  EXPECT_EQ(Count(Wave(1306)), 1);
  EXPECT_EQ(Count(Wave(1307)), 1);
  Clear({1306, 1307});
  Ticks(20);
  EXPECT_EQ(Var("breachready"), 1);
  EXPECT_EQ(Count(State(2346, 0)), 1);
  EXPECT_EQ(Count("SpawnPlacement(placement(55,2342))"), 0) << "player two still outside";
  EXPECT_EQ(Var("lormfollows"), 0);
  Place(ho13, ho13);
  ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2310)));
  EXPECT_EQ(Count("SpawnPlacement(placement(55,2342))"), 1);
}

// The breach: the door's use state 2 starts wave 1305 and, 240.0 later, LORM's run-in; he must
// stand within 300.0 of 2314 on every axis with the room cleared before the errand is offered.
TEST_F(Ho13, AfterTheBreachLormRunsInAndOnlyInsideHisBoxIsTheErrandOffered) {
  ASSERT_NO_FATAL_FAILURE(SecondFightWon());
  Use(Door, DoorBreached);
  Tick();
  const int32_t breached = Now();
  EXPECT_EQ(Count(Wave(1305)), 1);
  ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2314)));
  EXPECT_EQ(FirstTickOf(MoveTo(Lorm, 2314)), breached + 240);
  Clear({1305});
  Stand(Lorm, 2314, 300.5f);
  Ticks(5);
  EXPECT_EQ(Var("unhideinteract2"), 0) << "outside the box";
  Stand(Lorm, 2314, 300.0f);
  Tick();
  EXPECT_EQ(Var("unhideinteract2"), 1) << "the box's edge counts";
  EXPECT_EQ(Count("SpawnPlacement(placement(55,2340))"), 1);
  EXPECT_EQ(Var("triggerbreachmusicend"), 1);
}

// The errand with a slow LORM: each walk is ended by its timer (150.0, then 90.0), the money
// switched off, 2347 and 2348 in state 0 for 600.0 and the door to the room opened.
TEST_F(Ho13, ASlowErrandIsEndedByItsTimersAndOpensTheRoom) {
  ASSERT_NO_FATAL_FAILURE(ErrandOffered());
  Use(Errand);
  ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2316)));
  const int32_t sent = Now();
  ASSERT_TRUE(RunUntilCalled(MoveTo(LormLater, 2318)));
  EXPECT_EQ(FirstTickOf("RemoveObject(object(2342), 1)"), sent + 150);
  const int32_t second = Now();
  ASSERT_TRUE(RunUntilCalled("SetTerrainGroupHidden(group(55,34), 0)"));
  EXPECT_EQ(FirstTickOf(State(2348, 0)), second + 90);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(55,32), 1)"), 1);
  EXPECT_EQ(world().Object(2338)->record.objectFlags & 0x800, 0u) << "the money switched off";
  ASSERT_TRUE(RunUntilCalled(State(2348, 1)));
  EXPECT_EQ(FirstTickOf(State(2348, 1)), second + 90 + 600);
}

// The moment: player one held, both players on their marks, two letterbox shots around LORM's
// plea; buttons 18 and 17 do nothing before player one's advance opens the choice 10.0 later.
TEST_F(Ho13, ThePleaThenPlayerOnesAdvanceOpensTheChoice) {
  ASSERT_NO_FATAL_FAILURE(InTheRoom());
  EXPECT_EQ(Count("SetUnitHidden(unit(56), 0)"), 1);
  // Each player's mark apart from its neighbours, so the warps show which mark each goes to.
  for (int32_t m : {2304, 2305, 2306})
    world().AddPlacement(ho13, m, {100.0f * static_cast<float>(m - 2300), 0.0f, 7.0f, 1.0f});
  Use(Moment);
  ASSERT_TRUE(RunUntil([&] { return Var("ho13dialogflag") == 2; }));
  EXPECT_EQ(world().Player(1).record.position.x, 400.0f) << "player one on 2304";
  EXPECT_EQ(world().Player(2).record.position.x, 500.0f) << "player two on 2305";
  EXPECT_EQ(world().Player(2).record.position.z, 7.0f);
  EXPECT_EQ(FirstMissing(All(), {"CreateSound(1799, 1055)", "SendMessage(player1, MsgHoldPlayer, 1)",
                                 "SetObjectUnit(player1, 55)", "SetObjectUnit(player2, 55)",
                                 "SendMessage(player1, MsgHoldPlayer, 0)",
                                 "SetCameraPosition(placement(55,2362), 55, 0)",
                                 "ShowText(412010)",
                                 "SetCameraPosition(placement(55,2364), 55, 0)"}),
            "");
  EXPECT_EQ(Var("lormcantdie"), 1);
  Press(18);
  Press(17, P2);
  Press(engine::ButtonSkip, P2);
  Ticks(20);
  EXPECT_TRUE(world().Choices().empty()) << "no choice before it is open";
  EXPECT_EQ(Var("ho13dialogflag"), 2) << "only player one's advance opens it";
  Press(engine::ButtonSkip);
  const int32_t pressed = Now();
  ASSERT_TRUE(RunUntilCalled("ShowText(412020)"));
  EXPECT_EQ(FirstTickOf("ShowText(412020)"), pressed + 10);
  EXPECT_EQ(Var("hostinput"), 0);
}

// The choice: the first pick wins; on a tick on which both sides are pressed the good side does.
// A later press of the other button changes nothing; each player's first press is noted.
struct Choice {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> presses;  // {player, button} on one tick
  int32_t recorded;
  int32_t storyFlag;
  int32_t host, client;
};
class Ho13Choice : public WorldCases<Ho13World, Choice> {};

TEST_P(Ho13Choice, TheFirstPickWinsAndBothSidesAtOnceGiveTheGoodSide) {
  const Choice& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
  for (auto [player, button] : c.presses) world().SetButton(player, button, true);
  Tick();
  for (auto [player, button] : c.presses) world().SetButton(player, button, false);
  Press(c.recorded == engine::ChoiceGood ? 17 : 18, P2);
  const std::vector<std::pair<int32_t, int32_t>> recorded = {{3, c.recorded}};
  EXPECT_EQ(world().Choices(), recorded);
  EXPECT_EQ(world().GetStoryFlag(0), c.storyFlag);
  EXPECT_EQ(Var("cantpickboth"), 1);
  EXPECT_EQ(Var("hostinput"), c.host);
  EXPECT_EQ(Var("clientinput"), c.client);
  ASSERT_TRUE(RunUntilCalled(State(2368, 3))) << "the elevator opens on either side";
}

INSTANTIATE_TEST_SUITE_P(
    Ho13, Ho13Choice,
    testing::Values(
        Choice{"PlayerOneSpares", {{P1, 18}}, engine::ChoiceGood, 1, 1, 1},
        Choice{"PlayerTwoSpares", {{P2, 18}}, engine::ChoiceGood, 1, 0, 1},
        Choice{"PlayerOneShoots", {{P1, 17}}, engine::ChoiceEvil, 0, 1, 1},
        Choice{"PlayerTwoShoots", {{P2, 17}}, engine::ChoiceEvil, 0, 0, 1},
        Choice{"BothPlayersAtOnceSpare", {{P1, 18}, {P2, 17}}, engine::ChoiceGood, 1, 1, 1},
        Choice{"ShootAndSpareAtOnceSpare", {{P1, 17}, {P2, 18}}, engine::ChoiceGood, 1, 1, 1}),
    CaseName);

// A player standing in one of the unit's camera volumes gets its camera.
struct Ho13VolumeCamera {
  const char* name;
  int32_t volume;
  int view;
  int32_t state;
  Texts camera;
};
using Ho13Cameras = WorldCases<Ho13World, Ho13VolumeCamera>;

TEST_P(Ho13Cameras, APlayerInACameraVolumeGetsItsCamera) {
  const Ho13VolumeCamera& c = GetParam();
  Tick();
  world().SetOccupants(ho13, c.volume,
                       c.view == 1 ? engine::OccupantPlayerOne : engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), c.camera)) << testing::PrintToString(Did());
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Ho13, Ho13Cameras,
    testing::Values(Ho13VolumeCamera{"Volume397", 397, 1, 1,
                                     CameraCalls(ho13, 1, 2350, 2351, 2351, 25, 200, 0, 60)},
                    Ho13VolumeCamera{"Volume396", 396, 2, 2,
                                     CameraCalls(ho13, 2, 2352, 2353, 2353, 25, 200, 0, 60)},
                    Ho13VolumeCamera{"Volume399", 399, 1, 5,
                                     CameraCalls(ho13, 1, 2358, 2359, 2359, 25, 200, 1, 60)}),
    CaseName);

extern const WaitTable ho13EventWaits;

// The good side: one line, the letterbox down, the aftermath (player two brought to player one)
// while LORM still waits 60.0 to walk to 2320; from then on his death fails the mission, once.
TEST_F(Ho13, SparedLormWalksOffAndHisDeathThenFailsTheMission) {
  ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
  // from the pick on the good side's block waits where the script does (the main road takes
  // the evil side)
  const WaitReport waits = PlayRoadThroughWaits(engine_, "ho13", ho13EventWaits, [&] {
    world().KillInPlace(LormLater);
    Press(18, P2);
    Ticks(5);
    EXPECT_EQ(Count(failed), 0) << "dying while the good side's line runs does not fail";
    world().Object(LormLater)->attributes[engine::AttrStateFlags] &= ~engine::ObjectDeadBit;
    ASSERT_TRUE(AdvanceUntil([&] { return Var("moralitydone") == 1; }));
    EXPECT_EQ(Count("ShowText(412030)"), 1);
    EXPECT_EQ(Count(MoveTo(LormLater, 2320)), 0) << "the aftermath starts before LORM walks";
    ASSERT_TRUE(RunUntilCalled(MoveTo(LormLater, 2320)));
  });
  ASSERT_EQ(Count(MoveTo(LormLater, 2320)), 1);
  for (const std::string& fault : waits.faults) ADD_FAILURE() << fault;
  for (int32_t line : {417, 420}) {
    const std::string wait = WaitName(2, 5, line);
    EXPECT_EQ(std::count(waits.notReached.begin(), waits.notReached.end(), wait), 0)
        << "not held: " << wait;
  }
  EXPECT_EQ(FirstMissing(All(), {"EndScriptedScene()", "SetObjectUnit(player2, 55)",
                                 State(2345, 0), State(2349, 0)}),
            "");
  world().KillInPlace(LormLater);
  Ticks(3);
  EXPECT_EQ(Count(failed), 1);
  EXPECT_EQ(Count("PlayCinematic(\"Ho13_N\")"), 0);
}

// The evil side: the story flag 0 at once, LORM led off, shot in the dark and removed, the
// cinematic, the room cleared and four lines; the death watch stays silent, and a player in
// volume 400 while the lines still run starts the fist bump on to ho14.
TEST_F(Ho13, ShotLormIsRemovedWithoutFailingTheMissionAndTheWayToHo14Opens) {
  ASSERT_NO_FATAL_FAILURE(ChoiceOpens());
  Press(17);
  EXPECT_EQ(world().GetStoryFlag(0), 0);
  ASSERT_TRUE(AdvanceUntilCalled("PlaySound(1, 0)"));
  world().KillInPlace(LormLater);
  ASSERT_TRUE(AdvanceUntilCalled("ShowText(412080)"));
  EXPECT_EQ(FirstMissing(All(), {"ShowText(412050)", MoveTo(LormLater, 2315), "OpenScreen(\"ho\")",
                                 "ShowText(412060)", "PlaySound(1, 0)", "PlayCinematic(\"Ho13_N\")",
                                 "RemoveObject(object(2341), 1)", "RemoveObject(object(2327), 1)",
                                 "RemoveObject(object(2328), 1)", "ShowText(412080)"}),
            "");
  EXPECT_EQ(Count(failed), 0) << "the watch is silent on the evil side";
  EXPECT_EQ(Var("lormisdead"), 0);
  EXPECT_EQ(Var("ho13dialogflagevil"), 1) << "the lines still run";
  world().SetOccupants(ho13, 400, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_EQ(Count("BeginUnitTransition(0)"), 1) << "the fist bump starts at once";
  ASSERT_TRUE(RunUntilCalled(toHo14));
}

// LORM's first placement dying before the moment fails the mission, once.
TEST_F(Ho13, LormDyingOnTheWayFailsTheMissionOnce) {
  ASSERT_NO_FATAL_FAILURE(SecondFightWon());
  world().KillInPlace(Lorm);
  Ticks(5);
  EXPECT_EQ(Count(failed), 1);
  EXPECT_EQ(Var("lormisdead"), 1);
}

// The music: ho12's theme on arrival, the background once it stops or LORM joins, the theme at
// the breach, the background again once it stops or LORM has run in, ho13's theme with the moment
// and the background with the elevator's music queued once it is over.
struct Music {
  const char* name;
  bool byEvents;  // the chain's flags set; else the channel falls quiet
};
class Ho13Music : public WorldCases<Ho13World, Music> {};

TEST_P(Ho13Music, EachStepOnceInItsTurn) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  Ticks(35);
  if (m.byEvents) Var("lormfollows") = 1; else world().StopMusic(engine::Channel0);
  Ticks(65);
  Var("launch_breach") = 1;
  Ticks(160);
  if (m.byEvents) Var("triggerbreachmusicend") = 1; else world().StopMusic(engine::Channel0);
  Ticks(65);
  Var("lormmoralitymoment") = 1;
  Ticks(35);
  Var("moralitydone") = 1;
  Ticks(65);
  TickWithMusicFlag();
  Ticks(5);
  const Texts expected = {
      "SetMusicChannel(0, \"MX_HO12_02\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
      "QueueMusicTrack(1281, \"BG_HO12_01\", 0)",
      "SetMusicChannel(1, \"BG_HO12_01\", 0, 5)", "SetMusicChannel(0, \"\", 60, 0)",
      "QueueMusicTrack(1280, \"MX_HO12_01\", 0)",
      "SetMusicChannel(0, \"MX_HO12_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
      "QueueMusicTrack(3841, \"BG_HO12_01\", 0)",
      "SetMusicChannel(1, \"BG_HO12_01\", 0, 15)", "SetMusicChannel(0, \"\", 60, 0)",
      "QueueMusicTrack(3840, \"MX_HO13_01\", 0)",
      "SetMusicChannel(0, \"MX_HO13_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
      "QueueMusicTrack(3841, \"BG_HO12_01\", 0)",
      "SetMusicChannel(1, \"BG_HO12_01\", 0, 5)", "SetMusicChannel(0, \"\", 60, 0)",
      "QueueMusicTrack(1280, \"MX_Elevator_01c\", 0)"};
  EXPECT_EQ(MusicCalls(engine_), expected);
}

INSTANTIATE_TEST_SUITE_P(Ho13, Ho13Music,
                         testing::Values(Music{"ByTheFloorsEvents", true},
                                         Music{"ByQuietChannels", false}),
                         CaseName);

// ho13's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
// The volume cameras' and terrain group 40's monitors run once a tick and end in it.
constexpr const char* monitor = "the monitor ends in its tick";
const WaitTable ho13EventWaits = {
    // entry camera and the money
    {0, 0, 24, 0},
    {0, 1, 45, 0},
    // ho14 hidden; the cameras and terrain group 40
    {1, 0, 60, 0},
    {1, 1, 69, 0, monitor},
    {1, 2, 70, 0, monitor},
    {1, 3, 71, 0, monitor},
    {1, 4, 78, 0, monitor},
    {1, 5, 79, 0, monitor},
    // the fights, LORM, the breach and the run-in
    {1, 8, 115, 20},
    {1, 10, 147, 0},
    {1, 11, 165, 0},
    {1, 11, 166, 600},
    {1, 11, 167, 0},
    {1, 13, 189, 240},
    {1, 13, 190, 0},
    // the errand and the door to the room
    {1, 15, 219, 0},
    {1, 15, 221, 0},
    {1, 15, 224, 150},
    {1, 16, 239, 0},
    {1, 16, 240, 1},
    {1, 16, 242, 0},
    {1, 16, 244, 90},
    {1, 17, 259, 0},
    {1, 17, 260, 0},
    {1, 17, 261, 0},
    {1, 17, 262, 600},
    {1, 17, 263, 0},
    {1, 17, 264, 0},
    {1, 18, 279, 0},
    {1, 18, 280, 0},
    {1, 19, 295, 0},
    // the morality room and the moment
    {2, 0, 314, 0},
    {2, 1, 328, 1},
    {2, 1, 329, 0},
    {2, 1, 330, 0},
    {2, 1, 333, 20},
    {2, 1, 334, 0},
    {2, 1, 339, 20},
    {2, 1, 342, 0},
    {2, 1, 345, 100},
    {2, 1, 347, 20},
    {2, 1, 348, 0},
    {2, 1, 352, 20},
    {2, 2, 366, 10},
    // the good side
    {2, 5, 417, 0},
    {2, 5, 420, 60},
    {2, 5, 421, 0},
    // the evil side
    {2, 6, 444, 0},
    {2, 6, 446, 0},
    {2, 6, 447, 30},
    {2, 6, 448, 0},
    {2, 6, 451, 0},
    {2, 6, 453, 40},
    {2, 6, 455, 20},
    {2, 6, 458, 30},
    {2, 6, 460, 90},
    {2, 6, 461, 0},
    {2, 6, 464, 0},
    {2, 6, 465, 0},
    {2, 6, 468, 20},
    {2, 6, 470, 0},
    {2, 6, 474, 60},
    {2, 6, 483, 0},
    {2, 6, 484, 0},
    {2, 6, 485, 0},
    {2, 6, 489, 0},
    {2, 6, 491, 0},
    {2, 6, 493, 0},
    {2, 6, 495, 0},
    {2, 6, 497, 0},
    // the aftermath and the elevator
    {2, 7, 516, 10},
    {2, 7, 519, 0},
    {2, 7, 522, 0},
    {2, 7, 526, 0},
    {2, 7, 527, 0},
    {2, 7, 528, 600},
    {2, 7, 529, 0},
    {2, 7, 530, 0},
    {2, 9, 569, 0},
    // the music
    {3, 0, 609, 30},
    {3, 1, 662, 60},
    {3, 2, 676, 30},
    {3, 2, 678, 120},
    {3, 3, 697, 60},
    {3, 4, 711, 30},
    {3, 5, 726, 60}};

const UnitWaits ho13Waits = {
    ho13EventWaits,
    {},
    {{0, 1},  {1, 0},  {1, 8},  {1, 10}, {1, 11}, {1, 13}, {1, 14}, {1, 15},
     {1, 16}, {1, 17}, {1, 18}, {1, 19}, {2, 0},  {2, 1},  {2, 2},  {2, 6},
     {2, 7},  {2, 9},  {3, 0},  {3, 1},  {3, 2},  {3, 3},  {3, 4},  {3, 5}},
};

// The main road on the evil side (which reaches every wait of the good side's but its own three,
// played after it on a fresh floor would double the run): the fights, LORM's run-in, the slow
// errand, the moment, the shot, with the level data late.
TEST_F(Ho13, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho13).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.objects = {2368}});
  ExpectRoad("ho13", ho13Waits, [&] {
    Tick();
    engine_.Unit(ho13).stateFlags = 0;
    world().SetOccupants(ho13, 397, engine::OccupantPlayerOne);
    world().SetOccupants(ho13, 396, engine::OccupantPlayerOne);
    world().SetOccupants(ho13, 399, engine::OccupantPlayerOne);
    Fire(398);
    Fire(396);
    Ticks(25);
    Clear({1302, 1304, 1306, 1307});
    ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2310)));
    Use(Door, DoorBreached);
    ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2314)));
    Stand(Lorm, 2314);
    Clear({1305});
    ASSERT_TRUE(RunUntil([&] { return Var("unhideinteract2") == 1; }));
    Use(Errand);
    ASSERT_TRUE(RunUntil([&] { return Var("opendoor1") == 1; }));
    Fire(399);
    ASSERT_TRUE(RunUntilCalled(MoveTo(LormLater, 2317)));
    Stand(LormLater, 2317);
    ASSERT_TRUE(RunUntil([&] { return Var("unhideinteract3") == 1; }));
    Use(Moment);
    ASSERT_TRUE(RunUntil([&] { return Var("ho13dialogflag") == 2; }));
    PressAdvance();
    ASSERT_TRUE(RunUntil([&] { return Var("ho13dialogflag") == 99; }));
    Press(17, P2);
    ASSERT_TRUE(AdvanceUntil([&] { return Var("moralitydone") == 1; }));
    ASSERT_TRUE(RunUntilCalled(State(2349, 1)));
    Ticks(65);
  });
}

TEST_F(Ho13, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("ho13");
}

TEST(Ho13Module, VariableTableNamesTheUnitsVariablesInOrderWith4076AfterVohandle) {
  ExpectVariableRuns(
      HO_SCRIPTS, "ho13",
      {{2160,
        {"ho13cameraintro", "hide_neighbors", "ani_money_register", "ani_money_med01_pickup",
         "fight1activated", "fight2activated", "lormfollows", "breachready", "breachguard1",
         "showicon1", "launch_breach", "lormreadytorunin", "unhideinteract2",
         "triggerbreachmusicend", "fetch1state", "safetytimerone", "safetytimertwo", "opendoor1",
         "inmoralityroom", "unhideinteract3", "lormmoralitymoment", "sfx_lormshot",
         "ho13dialogflag", "vohandle"}},
       {4076, {"lormcantdie"}},
       {2184,
        {"hostinput", "clientinput", "cantpickboth", "ho13dialogflaggood", "ho13dialogflagevil",
         "moralitydone", "lormisdead", "open_elevator", "warp_away", "music_guard01", "mxpass3",
         "music_guard04", "mxpass4", "music_guard05", "mxpass5", "music_guard06", "mxpass6",
         "music_guard07", "mxpass7", "music_guard08", "mxpass8", "g_camerastate1",
         "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
         "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked", "looktimer",
         "rottimer", "play", "killwatcher"}}});
}

}  // namespace
