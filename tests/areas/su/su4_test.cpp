// su4, the gunner and the arms dealer, loaded from su_scripts.so and played in the stand-in
// engine: KX taking over from su3's, the team talk, the gunner, the dealer and his shop, KX
// moving on with his lines, the dealer's unload in su5, KX's death and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t su4 = engine::unit::su4;

// Variables the tests read.
constexpr int32_t dialog2isover = 3815;
constexpr int32_t gun_dealer_check = 3817;
constexpr int32_t dialogplayed = 3821;
constexpr int32_t g_camerastate1 = 3825;
constexpr int32_t killwatcher = 3838;

constexpr engine::Vec4 dealerMarker = {100.0f, 200.0f, 300.0f, 0.0f};
constexpr engine::Vec4 farAway = {5000.0f, 5000.0f, 5000.0f, 0.0f};

const std::string dealerArrives = "SpawnPlacement(placement(94,3907))";
const std::string counterAppears = "SpawnPlacement(placement(94,3906))";

class Su4 : public UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su4", su4));
    SetListening(false);  // lines play on unless a test hears them out
    sim::World& w = world();
    for (int32_t object = 3905; object <= 3934; ++object) w.AddPlacement(su4, object);
    w.AddPlacement(su4, 3909, dealerMarker);
    w.AddPlacement(engine::unit::su3, 3864);
    w.AddObject(3864);  // su3's KX, still standing there
    for (int32_t group : {20, 77, 78}) w.AddTerrainGroup(su4, group);
    w.Player(1).record.unitNumber = su4;
    w.Player(1).record.position = farAway;
    w.Player(2).record.unitNumber = engine::unit::su3;
    w.Player(2).record.position = farAway;
  }

  // The entry talk from its first line to the end of its scene.
  void HearTheTeamTalk() {
    ASSERT_NE(PlayUntil("ShowText(104060)"), -1);
    ASSERT_NE(PlayUntil("EndScriptedScene()"), -1);
  }
  // The gunner comes in behind volume 724 and dies where he stands.
  void GunnerComesInAndDies() {
    world().FireVolume(su4, 724);
    ASSERT_NE(PlayUntil("SpawnPlacement(placement(94,3908))", 5), -1);
    world().Object(3908)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  }
  // After the talk and the gunner, volume 722 brings the dealer, his banter and hint in, and
  // the hint is read to the end.
  void BringTheDealerIn() {
    HearTheTeamTalk();
    GunnerComesInAndDies();
    world().FireVolume(su4, 722);
    ASSERT_NE(PlayUntil("ShowHint(10410, 1)"), -1);
    Ticks(15);
    PressAdvance();
    ASSERT_TRUE(Contains(Did(), counterAppears));
  }
  // A player uses the dealer's counter: its use state is 1 on one tick.
  void UseTheCounter() {
    world().Object(3906)->attributes[engine::AttrUseState] = 1;
    Tick();
    world().Object(3906)->attributes[engine::AttrUseState] = 0;
  }
  Texts StartedLines() {
    Texts lines;
    for (const std::string& call : All()) {
      if (call.starts_with("StartVoiceLine(") || call.starts_with("ShowText(1")) {
        lines.push_back(call);
      }
    }
    return lines;
  }
};

TEST_F(Su4, PlayerOneWalksInKxTakesOverFromSu3sAndTheTeamTalkOpens) {
  Tick();
  const Texts expected = {
      // player one's entry camera
      "SelectPlayerView(1)",
      "SetCameraPosition(placement(94,3927), 94, 0)",
      "SetCameraTarget(placement(94,3928), 94, 0)",
      "SetCameraThirdMarker(placement(94,3928), 94, 0)",
      "SelectCamera(25, 0)",
      "SetCameraParam(269, 600)",
      "SetCameraParam(226, 1)",
      "ApplyCamera(9)",
      "SetCameraBlend(0)",
      "SelectPlayerView(0)",
      // this unit's KX in, su3's out, the co-op group hidden, the dealer made available
      "SpawnPlacement(placement(94,3905))",
      "RemoveObject(object(3864), 1)",
      "SetTerrainGroupHidden(group(94,77), 1)",
      "SetDealerAvailable(1)",
      // the dialogue opens on PELLOW's first line
      "BeginScriptedScene()",
      "FadeScreenLayer(11, 100, 1)",
      "OpenScreen(\"Rt\")",
      "BeginScriptedScene()",
      "ShowText(104010)",
      "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_011\", 1094)",
      // in single play the co-op gate opens at once
      "SetTerrainGroupHidden(group(94,77), 1)",
      "SetTerrainGroupHidden(group(94,78), 1)",
  };
  EXPECT_EQ(Did(), expected);
  EXPECT_NE(world().Object(3905), nullptr);
  EXPECT_TRUE(world().Object(3864)->gone);

  world().Player(2).record.unitNumber = su4;  // the partner follows: nothing is set up twice
  TicksHearingLines(5);
  EXPECT_EQ(Count("SpawnPlacement(placement(94,3905))"), 1);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 1);
}

TEST_F(Su4, TheTeamTalkPlaysItsFourLinesInOrderThenReleasesThePlayers) {
  ASSERT_NE(PlayUntil("ShowText(104060)"), -1);
  ASSERT_NE(PlayUntil("FadeScreenLayer(11, 0, 30)"), -1);
  EXPECT_EQ(StartedLines(), (Texts{
                                "ShowText(104010)",
                                "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_011\", 1094)",
                                "ShowText(104040)",
                                "StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_STORY_023\", 1094)",
                                "ShowText(104050)",
                                "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_013\", 1094)",
                                "ShowText(104060)",
                                "StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_STORY_017\", 1094)",
                            }));
  EXPECT_EQ(Var(dialog2isover), 1);
  EXPECT_TRUE(ContainsRun(
      Did(), {"FadeScreenLayer(11, 0, 30)", "SendMessage(player1, MsgHoldPlayer, 1)",
              "SendMessage(player2, MsgHoldPlayer, 1)", "SendMessage(player1, MsgHoldPlayer, 0)",
              "SendMessage(player2, MsgHoldPlayer, 0)"}));
  Tick();
  EXPECT_EQ(Did(), (Texts{"ShowText(0)", "EndScriptedScene()"}));
  EXPECT_EQ(Var(killwatcher), 0);
}

TEST_F(Su4, TheDealerWaitsForTheGunnerHoweverEarlyThePlayersReachHim) {
  HearTheTeamTalk();
  world().FireVolume(su4, 722);
  world().Player(1).record.position = dealerMarker;
  TicksHearingLines(50);
  EXPECT_EQ(Count(dealerArrives), 0);

  world().FireVolume(su4, 724);
  Tick();
  EXPECT_EQ(Did(),
            (Texts{"SpawnPlacement(placement(94,3908))",
                   "SendMessage(object(3908), MsgMoveOrder, {placement(94,3910), 0, 2, 5})"}));
  Ticks(5);
  EXPECT_EQ(Count(dealerArrives), 0) << "the gunner still lives";

  world().Object(3908)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(94,20), 1)",
                          "SendMessage(object(3905), MsgSetAiMode, 0)", "BeginScriptedScene()",
                          "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"Rt\")", dealerArrives}));
  Tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(3907), MsgMoveOrder, {placement(94,3911), 0, 2, 5})"});
  Ticks(29);
  EXPECT_EQ(Did(), Texts{"SendMessage(object(3905), MsgMoveOrder, {placement(94,3910), 0, 2, 5})"})
      << "KX moves up 30.0 after the gunner's death";
}

// Where player one (and player two) stand when the gunner is dead and volume 722 has not fired.
struct Nearness {
  const char* name;
  engine::Vec4 playerOne;
  engine::Vec4 playerTwo;
  bool dealerComes;
};
void PrintTo(const Nearness& c, std::ostream* out) { *out << c.name; }

class Su4Nearness : public Su4, public ::testing::WithParamInterface<Nearness> {};

TEST_P(Su4Nearness, PlayerOneNearTheDealersMarkerBringsHimIn) {
  HearTheTeamTalk();
  GunnerComesInAndDies();
  world().Player(1).record.position = GetParam().playerOne;
  world().Player(2).record.position = GetParam().playerTwo;
  world().Player(2).record.unitNumber = su4;
  Ticks(3);
  EXPECT_EQ(Var(gun_dealer_check), 1);
  EXPECT_EQ(Count(dealerArrives), GetParam().dealerComes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Su4, Su4Nearness,
    testing::Values(Nearness{"AtTheMarker", dealerMarker, farAway, true},
                    Nearness{"Exactly1000AheadOnX", {1100.0f, 200.0f, 300.0f, 0}, farAway, true},
                    Nearness{"Exactly1000BehindOnY", {100.0f, -800.0f, 300.0f, 0}, farAway, true},
                    Nearness{"Exactly1000AboveOnZ", {100.0f, 200.0f, 1300.0f, 0}, farAway, true},
                    Nearness{"JustOver1000OnX", {1100.5f, 200.0f, 300.0f, 0}, farAway, false},
                    Nearness{"JustOver1000BelowOnZ", {100.0f, 200.0f, -701.0f, 0}, farAway, false},
                    Nearness{"OnlyPlayerTwoAtTheMarker", farAway, dealerMarker, false}),
    [](const testing::TestParamInfo<Nearness>& info) { return std::string(info.param.name); });

TEST_F(Su4, TheDealersBanterEndsTheSceneWhileTheWatcherIsStillBeingEnded) {
  HearTheTeamTalk();
  GunnerComesInAndDies();
  world().FireVolume(su4, 722);
  ASSERT_NE(PlayUntil(dealerArrives, 5), -1);
  Ticks(45);
  EXPECT_EQ(Did(), Texts{}) << "the dealer walks up for 45.0";
  Tick();
  ASSERT_TRUE(ContainsRun(
      Did(),
      {"StartVoiceLine(\"vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT04\", "
       "1094)"}));
  HearPlayingLines();
  Tick();  // the line has ended
  EXPECT_EQ(
      Did(),
      (Texts{"FadeScreenLayer(11, 0, 30)", "EndScriptedScene()",
             "SendMessage(player1, MsgHoldPlayer, 1)", "SendMessage(player2, MsgHoldPlayer, 1)",
             "SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"}));
  EXPECT_EQ(Var(killwatcher), 1) << "the watcher is still being ended";
  Tick();
  EXPECT_EQ(Var(killwatcher), 0);
  Ticks(29);
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", "ShowHint(10410, 1)"}))
      << "the hint follows 30.0 after the banter";
  EXPECT_EQ(Count(counterAppears), 0) << "the counter waits for the hint to be read";
  Ticks(15);
  PressAdvance();
  EXPECT_EQ(Did(), (Texts{"ShowText(0)", "EndScriptedScene()", counterAppears}));
}

TEST_F(Su4, EachUseOfTheCounterTakesBothShieldsAndOpensTheShopOnce) {
  BringTheDealerIn();
  UseTheCounter();
  EXPECT_EQ(Did(), (Texts{"RemoveShield(player1)", "RemoveShield(player2)"}));
  Ticks(14);
  UseTheCounter();  // a second use during the visit is ignored
  EXPECT_EQ(Did(), Texts{"OpenScreen(\"weaponshop\")"}) << "15.0 after the use";
  Ticks(59);
  UseTheCounter();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(3906), MsgSetObjectState, 2)"})
      << "offered again 60.0 after the shop opened";
  EXPECT_EQ(Count("RemoveShield(player1)"), 1);

  Ticks(5);
  UseTheCounter();
  EXPECT_EQ(Did(), (Texts{"RemoveShield(player1)", "RemoveShield(player2)"}));
  Ticks(15);
  EXPECT_EQ(Count("OpenScreen(\"weaponshop\")"), 2);
}

TEST_F(Su4, PlayerTwoAloneAtVolume723DoesNotSendKxOn) {
  world().Player(1).record.unitNumber = engine::unit::su3;
  world().Player(2).record.unitNumber = su4;
  world().FireVolume(su4, 723);
  TicksHearingLines(10);
  EXPECT_NE(world().Object(3905), nullptr) << "player two's arrival set the unit up";
  EXPECT_EQ(Count("SendMessage(object(3905), MsgMoveOrder, {placement(94,3911), 1, 2, 5})"), 0);

  world().Player(1).record.unitNumber = su4;
  Tick();
  Tick();  // 1.0 after player one is in
  EXPECT_EQ(Count("SendMessage(object(3905), MsgMoveOrder, {placement(94,3911), 1, 2, 5})"), 1);
}

TEST_F(Su4, AtVolume723KxWalksOnAlongThreeMarkersAndTheTeamSpeaksFourLines) {
  HearTheTeamTalk();
  const std::size_t before = All().size();
  world().FireVolume(su4, 723);
  Ticks(2);
  EXPECT_EQ(Did(), (Texts{
                       "SendMessage(object(3905), MsgMoveOrder, {placement(94,3911), 1, 2, 5})",
                       "SendMessage(object(3905), MsgMoveOrder, {placement(94,3913), 0, 2, 5})",
                       "SendMessage(object(3905), MsgMoveOrder, {placement(94,3912), 0, 2, 5})",
                       "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_016\", 1094)",
                       "PlayVoiceLine(5)",
                   }));
  HearPlayingLines();
  ASSERT_NE(PlayUntil("StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_018\", 1094)"), -1);
  ASSERT_NE(PlayUntil("SendMessage(player1, MsgHoldPlayer, 1)", 5), -1);
  EXPECT_EQ(Var(dialogplayed), 0) << "the lines are ended first";
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowText(0)"});
  EXPECT_EQ(Var(dialogplayed), 1);

  Texts lines;
  const Texts all = All();
  for (std::size_t i = before; i < all.size(); ++i) {
    if (all[i].starts_with("StartVoiceLine(")) lines.push_back(all[i]);
  }
  EXPECT_EQ(lines, (Texts{"StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_016\", 1094)",
                          "StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_008\", 1094)",
                          "StartVoiceLine(\"vo\\dialog\\su\\KX_L01_OBJ_017\", 1094)",
                          "StartVoiceLine(\"vo\\dialog\\Su\\KX_L01_OBJ_018\", 1094)"}));
  TicksHearingLines(20);
  EXPECT_EQ(Count("SendMessage(object(3905), MsgMoveOrder, {placement(94,3913), 0, 2, 5})"), 1);
}

TEST_F(Su4, TheDealerIsUnavailableOnEveryTickPlayerOneStandsInSu5) {
  Tick();
  world().Player(2).record.unitNumber = engine::unit::su5;
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 0) << "player two alone does not count";
  world().Player(1).record.unitNumber = engine::unit::su5;
  Ticks(3);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 3);
}

TEST_F(Su4, KxsDeathFailsTheMissionOnceAndTheUnitPlaysOn) {
  Tick();
  world().Object(3905)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  Ticks(5);
  EXPECT_EQ(Count("SendMessage(player1, MsgMissionFailed, 0)"), 1);
  world().FireVolume(su4, 724);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(94,3908))"));
}

TEST_F(Su4, KxMissingWhenTheGunnerDiesIsWaitedForAtItsLine) {
  TraceOn();
  world().Player(1).record.unitNumber = engine::unit::su3;  // nobody in: KX is not spawned yet
  world().AddObject(3908);
  world().Object(3908)->attributes[engine::AttrStateFlags] = engine::ObjectDeadBit;
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "su4_event01_block6_line 152"));
  EXPECT_EQ(Count("SendMessage(object(3905), MsgSetAiMode, 0)"), 0);
  world().AddObject(3905);
  Tick();
  EXPECT_EQ(Count("SendMessage(object(3905), MsgSetAiMode, 0)"), 1);
}

// su4's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su4Waits = {
    // entry camera; KX taking over and the team talk
    {0, 0, 27, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 45, 0}, {0, 1, 47, 0},
    {0, 1, 64, 0, "dialog_open ends in its tick"},
    {0, 1, 69, 0}, {0, 1, 75, 0},
    {0, 1, 77, 0}, {0, 1, 79, 0}, {0, 1, 83, 0},
    // the volume cameras
    {1, 0, 104, 0, "signalcamera ends in its tick"},
    {1, 1, 109, 0, "signalcamera ends in its tick"},
    {1, 2, 115, 0, "signalcamera ends in its tick"},
    {1, 3, 121, 0, "signalcamera ends in its tick"},
    {1, 4, 127, 0, "signalcamera ends in its tick"},
    // the gunner; the gunner dead
    {1, 5, 140, 0}, {1, 6, 150, 0}, {1, 6, 152, 0}, {1, 6, 153, 30}, {1, 6, 154, 0},
    // the dealer; the shop
    {1, 7, 177, 0, "dialog_open ends in its tick"},
    {1, 7, 179, 1}, {1, 7, 180, 0}, {1, 7, 181, 45}, {1, 7, 184, 0},
    {1, 7, 188, 30}, {1, 7, 189, 0}, {1, 8, 205, 15}, {1, 8, 208, 60}, {1, 8, 209, 0},
    // KX moves on
    {1, 9, 221, 1}, {1, 9, 224, 0}, {1, 9, 231, 0}, {1, 9, 232, 0}, {1, 9, 233, 0},
    {1, 9, 234, 0}, {1, 9, 246, 0},
    // the music
    {2, 0, 290, 30}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su4Road = {
    su4Waits,
    {},
    {{0, 1}, {1, 5}, {1, 6}, {1, 7}, {1, 9}, {2, 0}},
};

// Player one walks in with the music: the team talk, the gunner and his death, the dealer, one
// visit of his shop, KX moving on at volume 723 with the team's lines, then player one on into
// su5.
TEST_F(Su4, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(su4).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.objects = {3906}});  // the counter, polled each tick
  ExpectRoad("su4", su4Road, [&] {
    ASSERT_NO_FATAL_FAILURE(BringTheDealerIn());
    UseTheCounter();
    ASSERT_NE(PlayUntil("SendMessage(object(3906), MsgSetObjectState, 2)"), -1);
    world().FireVolume(su4, 723);
    ASSERT_NE(PlayUntil("ShowText(0)"), -1);
    ASSERT_EQ(Var(dialogplayed), 1);
    world().Player(1).record.unitNumber = engine::unit::su5;
    Ticks(3);
  });
  // on every tick player one stands in su5, the road's last three and the ticks played on
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 3 + PlayOnAfterRoad);
}

TEST_F(Su4, MusicStartsOnceWithTheUnitAndQueuesSu6sTrack) {
  engine_.Unit(su4).stateFlags = engine::UnitFlagMusic;
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"BG_SU4_01\", 0, 30)", "SetMusicChannel(1, \"\", 30, 0)"}));
  Ticks(29);
  EXPECT_EQ(Count("QueueMusicTrack(11521, \"MX_SU6_01\", 0)"), 0);
  Tick();
  EXPECT_EQ(Count("QueueMusicTrack(11521, \"MX_SU6_01\", 0)"), 1);
  EXPECT_EQ(world().Music(engine::Channel1).queued, "MX_SU6_01");
  Ticks(40);
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_SU4_01\", 0, 30)"), 1);
}

// The volume cameras: a player standing in the volume gets its camera and camera state.
struct VolumeCamera {
  int32_t volume;
  int32_t state;
  int32_t position, target, third;
  int32_t camera;
  int32_t param226;
};
void PrintTo(const VolumeCamera& c, std::ostream* out) { *out << "volume " << c.volume; }

class Su4VolumeCamera : public Su4, public ::testing::WithParamInterface<VolumeCamera> {};

TEST_P(Su4VolumeCamera, PlayerOneInTheVolumeGetsItsCamera) {
  const VolumeCamera& c = GetParam();
  Tick();  // the entry camera
  world().SetOccupants(su4, c.volume, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), CameraCalls(su4, 1, c.position, c.target, c.third, c.camera, 200, c.param226, 15)));
  EXPECT_EQ(Var(g_camerastate1), c.state);
  EXPECT_FALSE(Contains(Did(), "SelectPlayerView(2)"));
}

INSTANTIATE_TEST_SUITE_P(Su4, Su4VolumeCamera,
                         testing::Values(VolumeCamera{717, 1, 3927, 3928, 3928, 25, 0},
                                         VolumeCamera{720, 2, 3923, 3924, 3926, 24, 0},
                                         VolumeCamera{718, 3, 3921, 3922, 3934, 25, 0},
                                         VolumeCamera{719, 4, 3929, 3930, 3930, 25, 1},
                                         VolumeCamera{721, 5, 3931, 3932, 3932, 25, 0}),
                         [](const testing::TestParamInfo<VolumeCamera>& info) {
                           return "Volume" + std::to_string(info.param.volume);
                         });

TEST(Su4Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      SU_SCRIPTS, "su4", 3812,
      WithStandardVariables({"su4loaded", "multiplayergateopen", "vohandle", "dialog2isover",
                             "gunner1", "gun_dealer_check", "dealer_spawned", "interactisready",
                             "spokentodealer", "dialogplayed", "kxisdead", "mxguard01",
                             "mxpass1"}));
}

}  // namespace
