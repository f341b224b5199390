// te5, the wave fight before the crates, loaded from te_scripts.so and played in the stand-in
// engine: te6 hidden by the first player in, player one's objective talk, the waves the volumes
// start (the heavy's, the fade at 622 and the last wave once 506 to 508 are cleared, both
// repeated on every tick), the turret, the hint and the pay for the last wave's clear, the
// crates cut scene behind the letterbox, the black fade and the hand-over to te6 once it has
// loaded and both players are here, the volume cameras and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t te5 = engine::unit::te5;
constexpr int32_t te6 = engine::unit::te6;
constexpr int32_t te4 = engine::unit::te4;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Line(const char* who) {
  return std::string("StartVoiceLine(\"vo\\dialog\\te\\") + who + "\", 1082)";
}
const std::string te6Hidden = "SetUnitHidden(unit(83), 1)";
const std::string fade = "FadeTerrainGroup(group(82,2), 185, 50)";
const std::string goToTe6 = "GoToUnit(\"Te6\")";
const Texts talk = {Line("KETH_L06_OBJ_039"), Line("PELLOW_L06_OBJ_010"), Line("DORVA_L06_OBJ_013"),
                    Line("PELLOW_L06_OBJ_009")};
const Texts hint = {"ShowText(0)", "BeginScriptedScene()", "ShowHint(8061, 1)", "ShowText(9005)"};
const Texts paid = {"ShowText(0)", "EndScriptedScene()", "AwardCash(0, 1, 20000)",
                    "AwardCash(1, 1, 20000)"};
const Texts cutSceneOpens = Joined({{"SendMessage(player1, MsgHoldPlayer, 1)",
                                     "SendMessage(player1, MsgHoldPlayer, 0)",
                                     "SendMessage(player1, MsgHoldPlayer, 1)",
                                     "SendMessage(player1, MsgPrepareForCutscene, 0)"},
                                    RevealCalls(te5, 3554, 3555, 24)});
const Texts handOver = {"SetUnitHidden(unit(83), 0)", "SetUnitHidden(unit(82), 1)", goToTe6,
                        "EndScriptedScene()"};

class Te5World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te5", te5));
    sim::World& w = world();
    for (int32_t placed = 3534; placed <= 3555; ++placed) {
      if (placed != lateMarker_) w.AddPlacement(te5, placed);
    }
    for (int32_t object : {3534, 3535, 3537, 3539}) w.AddObject(object);
    for (int32_t group : {2, 40, 41}) w.AddTerrainGroup(te5, group);
    if (te6Present_) w.AddUnit(te6);
    Place(te5, te5);
  }
  bool te6Present_ = true;  // te6's record there from the start
  int32_t lateMarker_ = 0;  // a placement placed only when the test says
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // What a tick did, the last wave's start (repeated on every tick once 506 to 508 are cleared)
  // left out.
  Texts Scene() {
    Texts calls;
    for (const std::string& call : Did())
      if (call != Wave(510)) calls.push_back(call);
    return calls;
  }
  // Plays to `last`: what each tick did, the last wave's start left out, by tick.
  std::map<int32_t, Texts> SceneTo(int32_t last) {
    std::map<int32_t, Texts> did;
    while (Now() < last) {
      Tick();
      if (Texts now = Scene(); !now.empty()) did[Now()] = std::move(now);
    }
    return did;
  }
  // Player one's talk over; the last wave started and cleared: the hint is up.
  void LastWaveCleared() {
    TicksUntil(11);
    for (int32_t volume : {628, 629}) world().FireVolume(te5, volume);
    Tick();
    Clear({506, 507, 508});
    Tick();
    Clear({510});
    Tick();
  }
  // The hint held its 15.0 and advance pressed: the players are paid.
  void Paid() {
    LastWaveCleared();
    Ticks(15);
    PressAdvance();
  }
};
using Te5 = WorldTest<Te5World>;

TEST_F(Te5, BothPlayersArriveTe6IsHiddenAndPlayerOnesTalkPlaysVoiceOnlyUnderTheDuckedMusic) {
  const std::map<int32_t, Texts> expected = {
      {1, Joined({CameraCalls(te5, 1, 3540, 3543, 3541, 25, 200, 1, 60),
                  CameraCalls(te5, 2, 3540, 3543, 3541, 25, 200, 1, 60),
                  {te6Hidden, "RegisterPickup(2)", "RampSoundGroup(9, 50, 30)", talk[0],
                   "PlayVoiceLine(1)"}})},
      {2, {talk[1], "PlayVoiceLine(2)"}},
      {3, {talk[2], "PlayVoiceLine(3)"}},
      {4, {talk[3], "PlayVoiceLine(4)"}},
      {5,
       {"SendMessage(player1, MsgHoldPlayer, 1)", "SendMessage(player2, MsgHoldPlayer, 1)",
        "SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"}},
      {6, {"RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)", "ShowText(0)"}},
      {11, {"EndScriptedScene()"}},  // 5.0 after
  };
  EXPECT_EQ(PlayTo(200), expected);
  EXPECT_EQ(Var("triggermusiccinemaend"), 1);
  EXPECT_EQ(Calls("StartWave(").size(), 0u) << "the waves wait for the volumes";
  EXPECT_EQ(Calls("ShowText(", "6").size(), 0u) << "the talk shows no text of its own";
}

// Who walks in first: te6 is hidden once, by whoever it is; only player one brings the talk.
struct Arrival {
  const char* name;
  int32_t one, two;
  bool talks;
};
class Te5Arrival : public WorldCases<Te5World, Arrival> {};

TEST_P(Te5Arrival, EitherPlayerHidesTe6OncePlayerOneBringsTheTalk) {
  const Arrival& a = GetParam();
  Place(a.one, a.two);
  Ticks(20);
  EXPECT_EQ(Count(te6Hidden), 1);
  EXPECT_EQ(Count(talk[0]), a.talks ? 1 : 0);
  EXPECT_EQ(Count("RegisterPickup(2)"), a.talks ? 1 : 0);
  Place(te5, te5);
  Ticks(20);
  EXPECT_EQ(Count(te6Hidden), 1);
  EXPECT_EQ(Count(talk[0]), 1);
  EXPECT_EQ(Count(talk[3]), 1);
}

INSTANTIATE_TEST_SUITE_P(Te5, Te5Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", te5, te4, true},
                                         Arrival{"PlayerTwoFirst", te4, te5, false},
                                         Arrival{"Together", te5, te5, true}),
                         CaseName);

TEST_F(Te5, NobodyInTe5YetNothingHappensButTheMusic) {
  Place(te4, te4);
  Ticks(20);
  EXPECT_EQ(All(), Texts{});
}

class Te5LateTe6World : public Te5World {
 protected:
  void OpenWorld() {
    te6Present_ = false;
    Te5World::OpenWorld();
  }
};
using Te5LateTe6 = WorldTest<Te5LateTe6World>;

TEST_F(Te5LateTe6, Te6NotYetThereHoldsTheArrivalUntilItsRecordIs) {
  Ticks(5);
  EXPECT_EQ(Count(te6Hidden), 0);
  EXPECT_EQ(Count(talk[3]), 1) << "the talk goes on meanwhile";
  world().AddUnit(te6);
  Tick();
  EXPECT_TRUE(Contains(Did(), te6Hidden));
  Ticks(5);
  EXPECT_EQ(Count(te6Hidden), 1);
}

TEST_F(Te5, TheMoneyIsCollectedOnceWhenItsObjectIsGone) {
  Ticks(3);
  world().KillObject(3539);
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(2)"), 1);
}

// The volumes that start waves: what the first tick in them starts, and what each later tick
// starts again.
struct Volume {
  const char* name;
  int32_t volume;
  Texts first;
  Texts again;
};
class Te5Volumes : public WorldCases<Te5World, Volume> {};

TEST_P(Te5Volumes, AVolumeStartsItsWaves) {
  const Volume& v = GetParam();
  TicksUntil(11);
  world().FireVolume(te5, v.volume);
  Tick();
  const auto waves = [&] {
    Texts calls;
    for (const std::string& call : Did())
      if (call.starts_with("StartWave(") || call.starts_with("Fade")) calls.push_back(call);
    return calls;
  };
  EXPECT_EQ(waves(), v.first);
  Tick();
  EXPECT_EQ(waves(), v.again);
}

INSTANTIATE_TEST_SUITE_P(
    Te5, Te5Volumes,
    testing::Values(
        Volume{"FirstWaves620", 620, {Wave(501), Wave(504)}, {}},
        Volume{"SecondWaves628", 628, {Wave(507), Wave(506)}, {}},
        Volume{"LowerWave629", 629, {Wave(508)}, {}},
        // no once-flag: the fade and both waves again on every tick
        Volume{"Fade622", 622, {fade, Wave(503), Wave(509)}, {fade, Wave(503), Wave(509)}}),
    CaseName);

TEST_F(Te5, TheFadeAt622WaitsForGroup2) {
  world().Unit(te5)->groups.erase(2);
  TicksUntil(11);
  world().FireVolume(te5, 622);
  Ticks(3);
  EXPECT_EQ(Calls("StartWave("), Texts{});
  world().AddTerrainGroup(te5, 2);
  Tick();
  EXPECT_EQ(Calls("StartWave("), (Texts{Wave(503), Wave(509)}));
}

TEST_F(Te5, TheHeavysWaveSetsObject3535ToState0AndGroup40Goes40LaterWithHisSecondWave) {
  TicksUntil(11);
  world().FireVolume(te5, 627);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), (Texts{Wave(502), "SendMessage(object(3535), MsgSetObjectState, 0)"}));
  Ticks(60);
  EXPECT_EQ(FirstTickOf("SetTerrainGroupHidden(group(82,40), 1)"), fired + 40);
  EXPECT_EQ(FirstTickOf(Wave(505)), fired + 40);
  EXPECT_EQ(Count(Wave(502)), 1);
}

TEST_F(Te5, Volume630SetsUpTheTurretOnce) {
  TicksUntil(11);
  world().FireVolume(te5, 630);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(82,3534))"));
  Ticks(5);
  EXPECT_EQ(Count("SpawnPlacement(placement(82,3534))"), 1);
  EXPECT_EQ(Count("SpawnPlacement(placement(82,3536))"), 1) << "the hack's prompt follows";
}

// Each camera volume: the camera a player standing in it gets, and the camera state it leaves.
struct Camera {
  const char* name;
  int32_t volume;
  int32_t pos, target, third;
  int32_t state;
};
class Te5Cameras : public WorldCases<Te5World, Camera> {};

TEST_P(Te5Cameras, APlayerInAVolumeGetsItsCameraOnEveryTick) {
  const Camera& c = GetParam();
  TicksUntil(11);
  world().FireVolume(te5, c.volume);
  world().SetOccupants(te5, c.volume, engine::OccupantPlayerOne);
  Tick();
  const Texts camera = CameraCalls(te5, 1, c.pos, c.target, c.third, 25, 200, 0, 60);
  EXPECT_TRUE(ContainsRun(Did(), camera));
  EXPECT_FALSE(Contains(Did(), "SelectPlayerView(2)")) << "player two stands elsewhere";
  EXPECT_EQ(Var("g_camerastate1"), c.state);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), camera));
}

INSTANTIATE_TEST_SUITE_P(Te5, Te5Cameras,
                         testing::Values(Camera{"Volume621", 621, 3544, 3545, 3545, 2},
                                         Camera{"Volume622", 622, 3546, 3549, 3547, 3},
                                         Camera{"Volume623", 623, 3550, 3553, 3551, 4},
                                         Camera{"Volume624", 624, 3546, 3549, 3547, 3},
                                         Camera{"Volume625", 625, 3546, 3549, 3547, 3},
                                         Camera{"Volume626", 626, 3550, 3553, 3551, 4},
                                         Camera{"Volume630", 630, 3544, 3545, 3545, 2}),
                         CaseName);

// The last wave comes only once waves 506, 507 and 508 all report cleared.
struct LastWave {
  const char* name;
  std::vector<int32_t> cleared;
  bool comes;
};
class Te5LastWave : public WorldCases<Te5World, LastWave> {};

TEST_P(Te5LastWave, TheLastWaveComesOnceTheOtherThreeAreClearedAndAgainOnEveryTick) {
  TicksUntil(11);
  for (int32_t volume : {628, 629}) world().FireVolume(te5, volume);
  Tick();
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Ticks(3);
  EXPECT_EQ(Count(Wave(510)), GetParam().comes ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Te5, Te5LastWave,
                         testing::Values(LastWave{"AllThree", {506, 507, 508}, true},
                                         LastWave{"Not506", {507, 508}, false},
                                         LastWave{"Not507", {506, 508}, false},
                                         LastWave{"Not508", {506, 507}, false}),
                         CaseName);

TEST_F(Te5, TheLastWavesClearShowsTheHintAndOnlyItsDismissalPaysBothPlayers) {
  LastWaveCleared();
  EXPECT_EQ(Scene(), hint);
  Ticks(40);
  EXPECT_EQ(Calls("AwardCash("), Texts{}) << "the hint waits for advance";
  PressAdvance();
  EXPECT_EQ(Scene(), paid);
  EXPECT_EQ(Var("setreward"), 0);
  Ticks(9);
  EXPECT_EQ(Var("setreward"), 0);
  Tick();
  EXPECT_EQ(Var("setreward"), 1) << "10.0 after the pay";
  EXPECT_EQ(Count("ShowHint(8061, 1)"), 1);
}

TEST_F(Te5, TheCratesAreBlownBehindTheLetterboxThenTheScreenGoesBlackAndTe6TakesOver) {
  Paid();
  const int32_t start = Now() + 10;
  const std::map<int32_t, Texts> expected = {
      {start, cutSceneOpens},
      {start + 40, {"SendMessage(object(3537), MsgSetObjectState, 0)"}},
      {start + 70, {"SetTerrainGroupHidden(group(82,41), 1)"}},
      {start + 130,
       Joined({RevealEndCalls, {"NotifyCratesBlown()", "SendMessage(player1, MsgHoldPlayer, 0)"}})},
      {start + 131,
       {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", "FadeScreenLayer(10, 100, 15)"}},
      {start + 146, Joined({{"FadeScreenLayer(11, 0, 1)"}, handOver})},
  };
  EXPECT_EQ(SceneTo(start + 300), expected);
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(Var("startwarptote6"), 0);
  EXPECT_EQ(Calls("FadeScreenLayer(10, 0"), Texts{}) << "the black screen lasts into te6";
}

TEST_F(Te5, AfterTheCratesAPlayerWithCameraState2GetsTheLowerCameraBack) {
  Paid();
  Var("g_camerastate2") = 2;
  ASSERT_TRUE(RunUntilCalled("NotifyCratesBlown()"));
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(te5, 2, 3544, 3545, 3545, 25, 200, 1, 60)));
  EXPECT_FALSE(Contains(Did(), "SelectPlayerView(1)")) << "player one's state is not 2";
}

// The hand-over waits behind the black screen for te6 and for both players in te5.
struct HandOver {
  const char* name;
  bool te6Loaded;
  int32_t one, two;
};
class Te5HandOver : public WorldCases<Te5World, HandOver> {};

TEST_P(Te5HandOver, TheHandOverWaitsForTe6LoadedAndBothPlayersHere) {
  const HandOver& h = GetParam();
  Paid();
  ASSERT_TRUE(RunUntilCalled("NotifyCratesBlown()"));
  world().Unit(te6)->loaded = h.te6Loaded;
  Place(h.one, h.two);
  Ticks(100);
  EXPECT_EQ(Var("startwarptote6"), 1);
  EXPECT_EQ(Count(goToTe6), 0);
  world().Unit(te6)->loaded = true;
  Place(te5, te5);
  Tick();
  EXPECT_EQ(Scene(), handOver);
  EXPECT_EQ(Var("startwarptote6"), 0);
  Ticks(20);
  EXPECT_EQ(Count(goToTe6), 1) << "once";
}

INSTANTIATE_TEST_SUITE_P(Te5, Te5HandOver,
                         testing::Values(HandOver{"Te6NotLoaded", false, te5, te5},
                                         HandOver{"PlayerTwoAway", true, te5, te4},
                                         HandOver{"PlayerOneAway", true, te4, te5}),
                         CaseName);

TEST_F(Te5, ALaggingPartnerTakesTheLeadersStateBeforeTheBlackFade) {
  Paid();
  ASSERT_TRUE(RunUntilCalled("NotifyCratesBlown()"));
  Place(te5, 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), "CopyPlayerState(1, 2)"));
}

const Texts themeSteps = {"SetMusicChannel(1, \"MX_TE5_02\", 0, 5)",
                          "SetMusicChannel(0, \"\", 30, 0)",
                          "QueueMusicTrack(1280, \"MX_TE5_01\", 0)"};  // 30.0 later
const Texts fightSteps = {"SetMusicChannel(1, \"\", 15, 0)",
                          "SetMusicChannel(0, \"MX_TE5_01\", 0, 5)",   // 45.0 later
                          "QueueMusicTrack(7681, \"BG_TE5_01\", 0)"};  // 30.0 later
const Texts backgroundSteps = {"SetMusicChannel(1, \"BG_TE5_01\", 0, 30)",
                               "SetMusicChannel(0, \"\", 75, 0)",
                               "QueueMusicTrack(1280, \"MX_TE5_02\", 0)"};  // 75.0 later

// The background comes once the fight music has ended or the crates are blown, and only after
// the fight step's 120.0 hold.
struct Background {
  const char* name;
  bool fightMusicEnds;
  bool cratesBlown;
  int32_t at;  // the tick of the background's first step; 0 for never
};
class Te5Music : public WorldCases<Te5World, Background> {};

TEST_P(Te5Music, TheChainRunsThemeFightAndBackgroundInTurn) {
  const Background& b = GetParam();
  TickWithMusicFlag();
  if (b.cratesBlown) Var("triggermusicend") = 1;
  TicksUntil(200);
  if (b.fightMusicEnds) world().StopMusic(engine::Channel0);
  TicksUntil(600);
  EXPECT_EQ(FirstTickOf(themeSteps[2]), 31);
  EXPECT_EQ(FirstTickOf(fightSteps[0]), 31) << "once the talk is over";
  EXPECT_EQ(FirstTickOf(fightSteps[1]), 76);
  EXPECT_EQ(FirstTickOf(fightSteps[2]), 106);
  EXPECT_EQ(FirstTickOf(backgroundSteps[0]), b.at == 0 ? -1 : b.at);
  EXPECT_EQ(FirstTickOf(backgroundSteps[2]), b.at == 0 ? -1 : b.at + 75);
  EXPECT_EQ(MusicCalls(engine_), b.at == 0 ? Joined({themeSteps, fightSteps})
                                           : Joined({themeSteps, fightSteps, backgroundSteps}));
  EXPECT_EQ(Var("mxpass3"), b.at == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Te5, Te5Music,
                         testing::Values(Background{"FightMusicEnds", true, false, 226},
                                         Background{"CratesBlown", false, true, 226},
                                         Background{"FightMusicPlaysOn", false, false, 0}),
                         CaseName);

// te5's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te5Waits = {
    // entry camera; arrival
    {0, 0, 21, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 39, 0},
    // the objective talk
    {1, 2, 87, 0},
    {1, 2, 89, 0},
    {1, 2, 91, 0},
    {1, 2, 93, 0},
    {1, 2, 94, 0},
    {1, 2, 101, 5},
    // the heavy
    {1, 4, 123, 0},
    {1, 4, 124, 40},
    {1, 4, 125, 0},
    // the volume cameras
    {1, 5, 129, 0, "signalcamera ends in its tick"},
    {1, 6, 131, 0, "signalcamera ends in its tick"},
    {1, 8, 143, 0, "signalcamera ends in its tick"},
    {1, 9, 146, 0, "signalcamera ends in its tick"},
    {1, 10, 147, 0, "signalcamera ends in its tick"},
    {1, 11, 150, 0, "signalcamera ends in its tick"},
    {1, 14, 171, 0, "signalcamera ends in its tick"},
    // the reward
    {1, 17, 230, 0},
    {1, 17, 233, 10},
    // the crates
    {1, 18, 250, 0},
    {1, 18, 251, 40},
    {1, 18, 252, 0},
    {1, 18, 253, 30},
    {1, 18, 254, 0},
    {1, 18, 255, 60},
    {1, 18, 256, 0, "letterbox_end ends in its tick"},
    {1, 18, 257, 0, "conditionalsetcamera ends in its tick"},
    {1, 18, 263, 1},
    {1, 18, 265, 0, "sync_lagging_player ends in its tick"},
    {1, 18, 268, 15},
    // the hand-over
    {1, 19, 282, 0},
    // the music
    {2, 0, 303, 30},
    {2, 1, 316, 45},
    {2, 1, 318, 30},
    {2, 1, 320, 120},
    {2, 2, 338, 75}};

// Both players arrive with the music; the level's objects, groups and te6's record come only
// once a statement waits for them.
class Te5RoadWorld : public Te5World {
 protected:
  void OpenWorld() {
    te6Present_ = false;
    lateMarker_ = 3554;  // the cut scene's camera position
    ASSERT_NO_FATAL_FAILURE(Te5World::OpenWorld());
    for (int32_t group : {40, 41}) world().Unit(te5)->groups.erase(group);
    for (int32_t n : {3535, 3537}) world().Object(n)->live = false;
  }
  // Plays until a block of te5 waits at `line` (event01 unless `event` says), then what it
  // waits for comes.
  void ArrivesWhenWaitedFor(int32_t block, int32_t line, const std::function<void()>& arrive,
                            int32_t event = 1) {
    char trace[64];
    std::snprintf(trace, sizeof trace, "te5_event%02d_block%d_line %d", static_cast<int>(event),
                  static_cast<int>(block), static_cast<int>(line));
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), trace); })) << trace;
    arrive();
  }
};
using Te5Road = WorldTest<Te5RoadWorld>;

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te5Road = {
    te5Waits,
    {},
    {{0, 1}, {1, 2}, {1, 4}, {1, 17}, {1, 18}, {1, 19}, {2, 0}, {2, 1}, {2, 2}},
};

TEST_F(Te5Road, MainRoadWaitsWhereTheScriptDoesAndHandsOverToTe6) {
  engine_.Unit(te5).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("te5", te5Road, [&] {
    ArrivesWhenWaitedFor(
        1, 39, [&] { world().AddUnit(te6); }, 0);
    // the heavy, and each volume's camera for player one
    world().FireVolume(te5, 627);
    ArrivesWhenWaitedFor(4, 123, [&] { world().Object(3535)->live = true; });
    ArrivesWhenWaitedFor(4, 125, [&] { world().AddTerrainGroup(te5, 40); });
    for (int32_t volume : {621, 622, 623, 624, 625, 626, 630}) {
      world().FireVolume(te5, volume);
      world().SetOccupants(te5, volume, engine::OccupantPlayerOne);
      Tick();
      world().SetOccupants(te5, volume, 0);
    }
    for (int32_t volume : {620, 628, 629}) world().FireVolume(te5, volume);
    Tick();
    Clear({506, 507, 508});
    Tick();
    Clear({510});
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), "te5_event01_block17_line 230"); }));
    Ticks(15);
    PressAdvance();
    ArrivesWhenWaitedFor(18, 250, [&] { world().AddPlacement(te5, 3554); });
    ArrivesWhenWaitedFor(18, 252, [&] { world().Object(3537)->live = true; });
    ArrivesWhenWaitedFor(18, 254, [&] { world().AddTerrainGroup(te5, 41); });
    ASSERT_TRUE(RunUntilCalled(goToTe6));
    Ticks(200);
  });
  EXPECT_EQ(Count(goToTe6), 1);
  EXPECT_EQ(MusicCalls(engine_), Joined({themeSteps, fightSteps, backgroundSteps}));
}

TEST_F(Te5, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te5");
}

TEST(Te5Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(TE_SCRIPTS, "te5", 3385,
                             WithStandardVariables({"loadunit",
                                                    "ani_money_register",
                                                    "ani_money_med01_pickup",
                                                    "te5dialog",
                                                    "vohandle",
                                                    "triggermusiccinemaend",
                                                    "firstwavego",
                                                    "heavyagogo",
                                                    "secondwavego",
                                                    "lowerwavego",
                                                    "turret_on",
                                                    "turret_near1",
                                                    "hack_prompt_destroyed1",
                                                    "setreward",
                                                    "cratesblow",
                                                    "triggermusicend",
                                                    "startwarptote6",
                                                    "mxguard01",
                                                    "mxpass1",
                                                    "mxguard02",
                                                    "mxpass2",
                                                    "mxguard03",
                                                    "mxpass3"}));
}


// Which blocks keep a line. The fade at 622 has a line it never sets, so it
// prints line 0 on every tick it runs, also while it waits for group 2; the money blocks and the
// blocks that start waves and the turret keep none and print nothing.
TEST_F(Te5, TheFadeAt622PrintsLine0AndTheBlocksWithoutALinePrintNothing) {
  world().Unit(te5)->groups.erase(2);
  TraceOn();
  TicksUntil(11);
  world().KillObject(3539);
  for (int32_t volume : {620, 622, 628, 629, 630}) world().FireVolume(te5, volume);
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "te5_event01_block7_line 0")) << "waiting for group 2";
  Clear({506, 507, 508});
  Ticks(2);
  world().AddTerrainGroup(te5, 2);
  Tick();
  EXPECT_TRUE(Contains(Did(), fade));
  EXPECT_TRUE(Contains(TraceNow(), "te5_event01_block7_line 0"));
  for (const char* call : {"RegisterPickup(2)", "CollectPickup(2)", "StartWave(501)",
                           "StartWave(506)", "StartWave(508)", "StartWave(510)",
                           "SpawnPlacement(placement(82,3534))"})
    EXPECT_GT(Count(call), 0) << call;
  for (const std::string& line : Calls("te5_event01_block")) {
    int block = -1;
    std::sscanf(line.c_str(), "te5_event01_block%d_", &block);
    EXPECT_TRUE(block != 0 && block != 1 && block != 3 && block != 12 && block != 13 &&
                block != 15 && block != 16)
        << line;
    if (block == 7) {
      EXPECT_EQ(line, "te5_event01_block7_line 0");
    }
  }
}

}  // namespace
