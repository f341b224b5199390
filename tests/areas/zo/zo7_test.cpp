// zo7, the arms dealer and HARDUN's briefing, loaded from zo_scripts.so and played in the
// stand-in engine: the arrival with the lagging partner pulled in, the intro with HARDUN's first
// line, the dealer and his two shop blocks, the money pickup, HARDUN's briefing and the gate, the
// dealer's release, the hand-over to zo8 and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t zo6 = engine::unit::zo6;
constexpr int32_t zo7 = engine::unit::zo7;
constexpr int32_t zo8 = engine::unit::zo8;

constexpr int32_t hardun = 1246, dealer = 1247, money = 1250;
constexpr engine::Vec4 startMarker = {12.0f, 34.0f, 56.0f, 0.0f};  // placement 4147

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(30," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Message(int32_t n, const std::string& code) {
  return "SendMessage(" + Object(n) + ", " + code + ", 0)";
}
std::string Voice(const std::string& path) {
  return "StartVoiceLine(\"vo\\dialog\\" + path + "\", 1030)";
}
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
const std::string zo8Hidden = "SetUnitHidden(unit(31), 1)";
const std::string zo8Shown = "SetUnitHidden(unit(31), 0)";
const std::string gateOpened = State(1245, 0);
const Texts dialogOpens = {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                           "OpenScreen(\"zo\")"};
const Texts shieldsOff = {"RemoveShield(player1)", "RemoveShield(player2)"};

// The letterbox camera of the intro, on markers 1253 and 1254.
const Texts introCamera = RevealCalls(zo7, 1253, 1254, 0);
// The players' camera back on markers 1251 and 1252 as the intro ends.
const Texts introEnds = {"FadeScreenLayer(11, 0, 30)",
                         "SetCameraPosition(placement(30,1251), 30, 0)",
                         "SetCameraTarget(placement(30,1252), 30, 0)",
                         "SetCameraThirdMarker(placement(30,1252), 30, 0)",
                         "SelectCamera(0, 0)",
                         "ApplyCamera(9)",
                         "SetCameraParam(226, 1)",
                         "SetCameraBlend(0)",
                         "SetLetterboxMode(0, 0)",
                         "SetScreenLayerEnabled(11, 0)",
                         "EndScriptedScene()"};

// HARDUN's briefing: subtitle and voice of each line, in order.
const std::pair<int32_t, const char*> briefing[] = {
    {307030, "zo\\KETH_L03_OBJ_015"},    {307040, "zo\\HARDUN_L03_OBJ_012"},
    {307080, "zo\\HARDUN_L03_OBJ_018"},  {307081, "zo\\HARDUN_L03_OBJ_019"},
    {307082, "zo\\HARDUN_L03_OBJ_020"},  {307083, "zo\\HARDUN_L03_OBJ_021"},
    {307090, "zo\\HARDUN_L03_OBJ_013"}};

// zo7 in a fresh stand-in engine: player one walks in, player two still in zo6; the unit's
// markers, HARDUN, the gate and the money object placed; its three volumes. zo8 is not there
// until a test brings it.
class Zo7World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo7", zo7));
    sim::World& w = world();
    for (int32_t marker : {1247, 1249, 1251, 1252, 1253, 1254}) w.AddPlacement(zo7, marker);
    w.AddPlacement(zo7, 4147, startMarker);
    for (int32_t object : {1244, 1245, hardun, 1248, money}) w.AddObject(object);
    for (int32_t volume : {218, 219, 221}) w.AddVolume(zo7, volume);
    Place(zo7, zo6);
  }
  void Use(int32_t object, int32_t state = 1) {
    ASSERT_NE(world().Object(object), nullptr) << "no object " << object;
    world().Object(object)->attributes[engine::AttrUseState] = state;
  }
  // Volume 219 fired: the dealer out, his banter heard.
  void BringOutTheDealer() {
    world().FireVolume(zo7, 219);
    ASSERT_GT(PlayUntil(Spawn(dealer)), 0);
  }
  bool Switched(int32_t object) { return (world().Object(object)->record.objectFlags & 0x800) != 0; }
};
using Zo7 = WorldTest<Zo7World>;
// The same with the arrival set-up already run: a player who walks in alone stays alone.
class Zo7AloneWorld : public Zo7World {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Zo7World::OpenWorld());
    Var("unitloadstuff") = 1;
  }
};
using Zo7Alone = WorldTest<Zo7AloneWorld>;

TEST_F(Zo7, PlayerOneWalksInHardunIsReadiedThePartnerPulledInAndBothSeeTheIntro) {
  for (const char* flag : {"dealer_spawned", "interactisready", "spokentodealer",
                           "hardundialogready", "hardunwildride", "opengate"})
    Var(flag) = 1;
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), Joined({CameraCalls(zo7, 1, 1251, 1252, 1252, 25, 200, 1, 0),
                     {Message(hardun, "MsgInteractOn"), "CopyPlayerCamera(2, 1)",
                      "CopyPlayerState(1, 2)", "MakePositionParam(scratchPosition)",
                      "SendMessage(player2, MsgWarpToPosition, position(12, 34, 56))",
                      "SetObjectUnit(player2, 30)", "RegisterPickup(2)"},
                     dialogOpens, introCamera})))
      << "the intro starts as soon as the partner stands here";
  EXPECT_TRUE(Switched(hardun));
  for (const char* flag : {"dealer_spawned", "interactisready", "spokentodealer",
                           "hardundialogready", "hardunwildride", "opengate"})
    EXPECT_EQ(Var(flag), 0) << flag;
  EXPECT_EQ(Var("unitloadstuff"), 1);
  Ticks(3);
  EXPECT_EQ(Count(Message(hardun, "MsgInteractOn")), 1) << "the set-up runs once";
  EXPECT_EQ(Count("SetObjectUnit(player2, 30)"), 1);
  EXPECT_EQ(Count("RegisterPickup(2)"), 1);
}

TEST_F(Zo7, TheIntroGivesHardunsFirstLineSwitchesHimOffAndHidesZo8OnceItsRecordIsThere) {
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(307010)", Voice("zo\\HARDUN_L03_OBJ_003")}));
  const int32_t heard = PlayUntil("ShowText(0)");
  ASSERT_NE(heard, -1);
  EXPECT_TRUE(ContainsRun(Did(), {"FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));
  EXPECT_EQ(PlayUntil(Message(hardun, "MsgInteractOff")), heard + 90);
  EXPECT_FALSE(Switched(hardun));
  EXPECT_TRUE(ContainsRun(Did(), Joined({{Message(hardun, "MsgInteractOff"), "EndScriptedScene()"},
                                         introEnds})));
  Ticks(5);
  EXPECT_EQ(Count(zo8Hidden), 0) << "zo8's record is not there yet";
  world().AddUnit(zo8);
  Tick();
  EXPECT_EQ(Did(), Texts{zo8Hidden});
  Ticks(100);
  EXPECT_EQ(Count("ShowText(307010)"), 1) << "the intro runs once";
}

TEST_F(Zo7, UsingHardunPlaysHisBriefingThenTheGateOpensFiveLaterAndTheWatcherStaysOn) {
  world().AddUnit(zo8);
  ASSERT_GT(PlayUntil(zo8Hidden), 0);
  Use(hardun);
  Tick();
  EXPECT_EQ(Did(), Joined({{Message(hardun, "MsgInteractOn")},
                           dialogOpens,
                           {"ShowText(307030)", Voice(briefing[0].second)}}));
  const int32_t ended = PlayUntil("FadeScreenLayer(11, 0, 30)", 400);
  ASSERT_NE(ended, -1);
  Texts texts, voices;
  for (const auto& [text, path] : briefing) {
    texts.push_back("ShowText(" + std::to_string(text) + ")");
    voices.push_back(Voice(path));
  }
  EXPECT_EQ(FirstMissing(All(), texts), "");
  EXPECT_EQ(FirstMissing(All(), voices), "");
  EXPECT_EQ(Var("hardunwildride"), 0) << "the scene ends 5.0 after the last line";
  EXPECT_EQ(PlayUntil(State(1248, 1)), ended + 5);
  EXPECT_TRUE(ContainsRun(Did(), {"EndScriptedScene()", State(1248, 1), "ShowText(0)"}));
  EXPECT_EQ(Var("hardunwildride"), 1);
  EXPECT_EQ(Var("hardundialogready"), 0);
  EXPECT_EQ(PlayUntil(gateOpened), ended + 10);
  EXPECT_EQ(Did(), (Texts{"EndScriptedScene()", State(1244, 0), gateOpened}));
  EXPECT_EQ(Var("triggersfxgate"), 1);

  Press(engine::ButtonSkip, engine::ButtonPlayerTwo);
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(0)", "OpenScreen(\"Zo\")"}))
      << "a skip after the briefing still reopens the dialogue screen";
  Ticks(20);
  EXPECT_EQ(Count("ShowText(307030)"), 1) << "the briefing and the gate run once";
  EXPECT_EQ(Count(gateOpened), 1);
}

TEST_F(Zo7Alone, WithThePartnerLeftBehindThereIsNoIntroButTheBriefingGateAndExitWork) {
  Tick();
  EXPECT_FALSE(Contains(All(), "SetObjectUnit(player2, 30)"));
  Use(hardun);
  ASSERT_GT(PlayUntil(gateOpened, 400), 0);
  world().AddUnit(zo8);
  world().FireVolume(zo7, 221);
  Tick();
  EXPECT_EQ(Did(), (Texts{"GoToUnit(\"Zo8\")", "SetUnitHidden(unit(30), 1)", zo8Shown}));
  EXPECT_EQ(Count("ShowText(307010)"), 0);
  EXPECT_EQ(Count(zo8Hidden), 0) << "zo8 stayed visible";
}

TEST_F(Zo7, Volume219BringsOutTheDealerAndEachUseOpensHisShop) {
  Tick();
  world().FireVolume(zo7, 219);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetDealerAvailable(1)", Spawn(1249),
              Voice("Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT01")}));
  EXPECT_EQ(Var("interactisready"), 0) << "not before the banter is heard";
  ASSERT_NO_FATAL_FAILURE(BringOutTheDealer());
  EXPECT_EQ(Var("interactisready"), 1);
  Use(dealer);
  Tick();
  const int32_t used = Now();
  EXPECT_EQ(Did(), shieldsOff);
  EXPECT_EQ(Var("spokentodealer"), 1);
  EXPECT_EQ(PlayUntil(shopOpens), used + 15);
  Use(dealer, 0);
  EXPECT_EQ(PlayUntil(State(dealer, 2)), used + 75);
  EXPECT_EQ(Var("spokentodealer"), 0);
  Ticks(50);
  EXPECT_EQ(Count(shopOpens), 1);
  Use(dealer);
  Tick();
  const int32_t usedAgain = Now();
  EXPECT_EQ(PlayUntil(shopOpens), usedAgain + 15) << "the next use opens it again";
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 1) << "the dealer comes out once";
}

TEST_F(Zo7, AUseStillHeldAsTheShopEndsOpensItAgainThroughTheSecondShopBlock) {
  Tick();
  ASSERT_NO_FATAL_FAILURE(BringOutTheDealer());
  Use(dealer);
  Tick();
  const int32_t used = Now();
  ASSERT_EQ(PlayUntil(State(dealer, 2)), used + 75);
  EXPECT_EQ(Did(), Joined({{State(dealer, 2)}, shieldsOff}))
      << "the second block starts on the tick the first ends";
  EXPECT_EQ(PlayUntil(shopOpens), used + 90);
  EXPECT_TRUE(ContainsRun(Did(), {shopOpens, Message(dealer, "MsgInteractOn")}));
  Use(dealer, 0);
  EXPECT_EQ(PlayUntil(Spawn(dealer)), used + 150);
  EXPECT_EQ(Var("spokentodealer"), 0);
  EXPECT_EQ(Var("hardundialogready"), 1);
  Ticks(50);
  EXPECT_EQ(Count(shopOpens), 2);
}

TEST_F(Zo7Alone, TheMoneyIsRegisteredOnlyWithPlayerOneHereAndCollectedWhenItsObjectIsGone) {
  Place(zo6, zo7);
  Ticks(2);
  EXPECT_EQ(Count("RegisterPickup(2)"), 0);
  world().KillObject(money);
  Tick();
  EXPECT_EQ(Did(), Texts{"CollectPickup(2)"});
  Place(zo7, zo7);
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(2)"), 1);
  EXPECT_EQ(Count("CollectPickup(2)"), 1);
}

TEST_F(Zo7, TheDealerIsReleasedOnceWhenThePlayersStandInVolume218) {
  Tick();
  world().coop = 1;
  world().SetOccupants(zo7, 218, 1);
  Ticks(2);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 0) << "player one alone does not qualify in co-op";
  world().SetOccupants(zo7, 218, 5);
  Tick();
  EXPECT_EQ(Did(), Texts{"SetDealerAvailable(0)"});
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1);
}

TEST_F(Zo7, TheExitHandsOverToZo8EveryTickItReadsFiredAndWaitsForZo8sRecord) {
  Tick();
  world().FireVolume(zo7, 221);
  Tick();
  EXPECT_EQ(Did(), (Texts{"GoToUnit(\"Zo8\")", "SetUnitHidden(unit(30), 1)"}));
  Ticks(3);
  EXPECT_EQ(Count("GoToUnit(\"Zo8\")"), 1) << "waiting for zo8's record";
  world().AddUnit(zo8);
  Ticks(3);
  EXPECT_EQ(Count(zo8Shown), 3) << "no guard: the block runs again while the volume reads fired";
  EXPECT_EQ(Count("GoToUnit(\"Zo8\")"), 3);
}

TEST_F(Zo7, TheMusicSetsTheBackgroundQueuesZo8sCueAndStartsAgainWhileTheFlagStaysUp) {
  engine_.Unit(zo7).stateFlags = engine::UnitFlagMusic;
  const Texts step = {"SetMusicChannel(1, \"BG_ZO7_01\", 0, 30)", "SetMusicChannel(0, \"\", 30, 0)",
                      "QueueMusicTrack(1280, \"MX_ZO8_01\", 0)"};
  Ticks(30);
  EXPECT_EQ(MusicCalls(engine_), Texts(step.begin(), step.begin() + 2));
  Tick();
  EXPECT_EQ(MusicCalls(engine_), step) << "queued 30.0 later";
  Tick();
  EXPECT_EQ(MusicCalls(engine_), Joined({step, {step[0], step[1]}}));
  engine_.Unit(zo7).stateFlags = 0;
  Ticks(60);
  EXPECT_EQ(MusicCalls(engine_).size(), 6u) << "the flag down: the step ends and stays ended";
}

// zo7's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo7EventWaits = {
    // entry camera; arrival set-up
    {0, 0, 30, 0, "setcameraunitentry ends in its tick"}, {0, 1, 56, 0}, {0, 1, 57, 0}, {0, 1, 58, 0, "warplaggingplayertounitmarker ends in its tick"},
    // the dealer and his first shop block
    {1, 0, 83, 0}, {1, 1, 99, 15}, {1, 1, 101, 60}, {1, 1, 102, 0},
    // the intro
    {1, 4, 155, 0, "dialog_open ends in its tick"}, {1, 4, 157, 0, "the reveal camera ends in its tick"}, {1, 4, 159, 0}, {1, 4, 163, 90}, {1, 4, 165, 0},
    {1, 4, 166, 0}, {1, 4, 168, 0, "g_revealend ends in its tick"}, {1, 4, 170, 0},
    // the second shop block
    {1, 5, 187, 15}, {1, 5, 189, 0}, {1, 5, 190, 60},
    // HARDUN's briefing
    {1, 6, 206, 0}, {1, 6, 207, 0, "dialog_open ends in its tick"}, {1, 6, 212, 0}, {1, 6, 214, 0}, {1, 6, 216, 0},
    {1, 6, 217, 0}, {1, 6, 218, 0}, {1, 6, 219, 0}, {1, 6, 221, 0}, {1, 6, 224, 5},
    // the gate; the exit
    {1, 7, 250, 0}, {1, 7, 252, 5}, {1, 7, 254, 0}, {1, 7, 255, 0}, {1, 8, 274, 0},
    // the music
    {2, 0, 302, 30}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo7Waits = {
    zo7EventWaits,
    {},
    {{0, 1}},
    // the music block starts the track again while the flag is up
    false,
};

// zo7 with HARDUN and the gate's objects not yet in the level, zo8's record not yet there.
class Zo7LateWorld : public Zo7World {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Zo7World::OpenWorld());
    for (int32_t object : {1244, 1245, hardun, 1248}) world().KillObject(object);
  }
  // Object n comes into the level after a few more ticks.
  void Late(int32_t n) {
    Ticks(3);
    sim::ObjectState& o = world().AddObject(n);
    o.gone = false;
    o.live = true;
  }
};
using Zo7Late = WorldTest<Zo7LateWorld>;

// Co-op play with the music: the arrival and intro (HARDUN and zo8's record late), the dealer
// with a use held through both shop blocks, HARDUN's briefing and the gate (its objects late),
// the dealer released, the exit.
TEST_F(Zo7Late, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(zo7).stateFlags = engine::UnitFlagMusic;
  // The unit's own record is there on time, as the lagging player's warp asks for it each tick;
  // so is the dealer, whose use the road holds through exactly the two shop blocks.
  LateLevelData::Install(engine_, {.objects = {dealer}, .units = {zo7}});
  ExpectRoad("zo7", zo7Waits, [&] {
    Late(hardun);
    ASSERT_TRUE(RunUntilCalled(Message(hardun, "MsgInteractOff")));
    Ticks(3);
    world().AddUnit(zo8);
    ASSERT_TRUE(RunUntilCalled(zo8Hidden));
    engine_.Unit(zo7).stateFlags = 0;
    ASSERT_NO_FATAL_FAILURE(BringOutTheDealer());
    ASSERT_NO_FATAL_FAILURE(Use(dealer));
    ASSERT_TRUE(RunUntilCalled(Message(dealer, "MsgInteractOn")));
    ASSERT_NO_FATAL_FAILURE(Use(dealer, 0));
    ASSERT_NO_FATAL_FAILURE(Use(hardun));
    ASSERT_TRUE(RunUntil([&] { return Var("hardunwildride") == 1; }));
    Late(1248);
    ASSERT_TRUE(RunUntilCalled(State(1248, 1)));
    Ticks(5);
    Late(1244);
    Late(1245);
    ASSERT_TRUE(RunUntilCalled(gateOpened));
    world().SetOccupants(zo7, 218, 5);
    world().FireVolume(zo7, 221);
    Tick();
    Tick();
    // at the hand-over: the shop opened by both shop blocks; the exit taken once, its block held
    // a tick at zo8's late record before it can run again
    EXPECT_EQ(Count(shopOpens), 2);
    EXPECT_EQ(Count("GoToUnit(\"Zo8\")"), 1);
  });
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1) << "released once";
}

TEST_F(Zo7, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo7");
}

TEST(Zo7Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo7", 1185,
      WithStandardVariables({"unitloadstuff", "dealer_spawned", "interactisready",
                             "spokentodealer", "hardundialogready", "hardunwildride", "opengate",
                             "vohandle", "ani_money_register", "ani_money_high01_pickup",
                             "unit_camera1", "zodialogfinal", "triggersfxgate", "unloaddealer"}));
}

}  // namespace
