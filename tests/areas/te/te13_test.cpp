// te13, the bodyguard's fight and the end of the game, loaded from te_scripts.so and played in the
// stand-in engine: the arrival and the intro, the hit-point poll and the two phases, the captain
// who comes back and turns on a player, the alternating waves, the bodyguard's death, the final
// choice on each button with each character, the credits in each language, and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using engine::ButtonEvil;
using engine::ButtonGood;
using engine::ButtonPlayerOne;
using engine::ButtonPlayerTwo;
constexpr int32_t te13 = engine::unit::te13;

constexpr int32_t bodyguard = 3763;
constexpr int32_t usePoint = 3764;
constexpr int32_t captain = 3765;

std::string Spawn(int32_t n) { return "SpawnPlacement(placement(90," + std::to_string(n) + "))"; }
std::string AiMode(int32_t mode) {
  return "SendMessage(object(3763), MsgSetAiMode, " + std::to_string(mode) + ")";
}
// The bodyguard plays an animation where he stands.
Texts Plays(int32_t animation) {
  const std::string facing = "{" + std::to_string(animation) + ", 0, 5, 1, 1}";
  return {"MakeFacingParam(object(3763), object(3763), " + facing + ")",
          "SendMessage(object(3763), MsgFaceTowards, facing(object(3763), object(3763), " +
              facing + "))",
          "CommitFacing(object(3763), 0)"};
}
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(90," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Cinematic(const std::string& name) { return "PlayCinematic(\"" + name + "\")"; }
const std::string captainSent = "SendMessage(object(3765), MsgMoveOrder, {placement(90,3768), 2, 2, 30})";

class Te13World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te13", te13));
    sim::World& w = world();
    for (int32_t n = 3763; n <= 3768; ++n) w.AddPlacement(te13, n);
    for (int32_t n : {3775, 3776}) w.AddPlacement(te13, n);
    w.AddPlacement(te13, 3777, {500.0f, 500.0f, 500.0f, 0.0f});
    for (int32_t n = 3784; n <= 3797; ++n) w.AddPlacement(te13, n);
    for (int32_t g : {5, 7, 22, 32}) w.AddTerrainGroup(te13, g);
    w.AddObject(bodyguard).live = false;  // placed as the players come in
    SetHealth(6000);
    w.coop = 1;
    Place(te13, te13);
  }
  void SetHealth(int32_t hitPoints) { world().Object(bodyguard)->attributes[123] = hitPoints; }
  void UseThePoint() { world().Object(usePoint)->attributes[238] = 1; }

  // The players come in and walk into volume 680: the intro runs to its end.
  void PlayIntro() {
    TickWithMusicFlag();
    world().FireVolume(te13, 680);
    ASSERT_TRUE(RunUntil([&] { return Var("intro_bodyguard") == 1; }));
  }
  // The bodyguard worn below 2000: phases 2 and 3 run to the waves.
  void PlayPhases() {
    SetHealth(1500);
    ASSERT_TRUE(RunUntilCalled("StartWave(1303)"));
  }
  // The bodyguard dies; the hint is pressed away; the use point is placed.
  void PlayDeath() {
    world().KillInPlace(bodyguard);
    ASSERT_TRUE(RunUntilCalled("ShowHint(8063, 1)"));
    Ticks(15);
    PressAdvance();
    ASSERT_TRUE(RunUntilCalled(Spawn(usePoint)));
  }
  // The use point used: the choice opens 20.0 later.
  void OpenChoice() {
    UseThePoint();
    ASSERT_TRUE(RunUntil([&] { return Var("te13dialogflag") == 99; }));
  }
  // From the first tick to the open choice.
  void PlayToTheChoice() {
    ASSERT_NO_FATAL_FAILURE(PlayIntro());
    ASSERT_NO_FATAL_FAILURE(PlayPhases());
    ASSERT_NO_FATAL_FAILURE(PlayDeath());
    ASSERT_NO_FATAL_FAILURE(OpenChoice());
  }
};
using Te13 = WorldTest<Te13World>;

TEST_F(Te13, TheVariableTableKeepsItsNamesThatAreNoIdentifiers) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te13", 3617,
      WithStandardVariables(
          {"bodyguard_isdead", "playerinunit", "powerup1", "intro_bodyguard", "health",
           "phase2_start", "debug", "dead_captain", "randomwait", "captain_toggle_agro",
           "aggrotarget", "phase3_start", "1302_isreset", "1304_isreset", "spawn1302",
           "1301_isreset", "1303_isreset", "spawn1301", "kill_grunts", "finalmoralitymoment",
           "sfxplacec4", "te13dialogflag", "testvariable", "vohandle", "dialogflag",
           "triggermmchoicemusic", "hostinput", "moralitydone", "clientinput", "dialogflaggood",
           "dialogflagevil", "language", "endgamechallengecheck", "playcredits",
           "playcreditsstart", "mxguard01", "mxpass1", "mxguard02", "mxpass2", "mxguard03",
           "mxpass3", "mxguard04"}));
  ExpectOnlyTheVersionMessage("te13");
}

const WaitTable te13Waits = {
    // entry camera, power-up
    {0, 0, 87, 0, "setcameraunitentry ends in its tick"}, {0, 2, 112, 0, "activatepowerupcheck ends in its tick"},
    // the post-fight cameras
    {1, 0, 125, 0, "signalcamera ends in its tick"}, {1, 1, 127, 0, "signalcamera ends in its tick"}, {1, 2, 129, 0, "signalcamera ends in its tick"}, {1, 3, 131, 0, "signalcamera ends in its tick"}, {1, 4, 133, 0, "signalcamera ends in its tick"},
    // the intro
    {1, 5, 150, 0, "sync_lagging_player ends in its tick"}, {1, 5, 151, 0}, {1, 5, 152, 45}, {1, 5, 153, 0}, {1, 5, 154, 0},
    {1, 5, 155, 0}, {1, 5, 156, 0}, {1, 5, 157, 95}, {1, 5, 158, 0}, {1, 5, 159, 0, "letterbox_end ends in its tick"},
    {1, 5, 160, 0}, {1, 5, 163, 0}, {1, 5, 164, 0},
    // the poll, phase 2, the captain's return and his aggression, phase 3, the waves
    {1, 6, 173, 0}, {1, 6, 175, 1}, {1, 7, 191, 0}, {1, 7, 192, 0}, {1, 7, 194, 0},
    {1, 7, 196, 10}, {1, 8, 209, 0}, {1, 8, 210, 0}, {1, 9, 221, 15}, {1, 9, 224, 0, "captain_declare_aggro ends in its tick: the drawn player takes the aggression at once"},
    {1, 9, 226, 300}, {1, 10, 243, 0}, {1, 10, 244, 0}, {1, 10, 246, 0}, {1, 10, 247, 0},
    {1, 11, 272, 600}, {1, 12, 292, 600},
    // the bodyguard's death, the captain's end, the finale opened
    {1, 13, 311, 0}, {1, 13, 314, 0}, {1, 14, 325, 0}, {1, 15, 347, 0}, {1, 15, 349, 0},
    {1, 15, 355, 20}, {1, 15, 359, 0, "dialog_open ends in its tick"}, {1, 15, 361, 0},
    // the music chain
    {2, 0, 732, 30}, {2, 1, 746, 75}, {2, 2, 762, 75}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te13Road = {
    te13Waits,
    {{"captain_reinforce", {{0, 0, 34, 1}, {0, 0, 35, 0}}}},
    {{0, 1}, {1, 5}, {1, 7}, {1, 10}, {1, 13}, {1, 14}, {1, 15}, {2, 0}, {2, 1}, {2, 2}},
};
// The whole unit from its first tick to the credits, as player one plays it: the intro, the
// bodyguard worn down, phases 2 and 3, his death, the use point, player one's press of 18.
TEST_F(Te13, PlayedFromTheFirstTickToTheCredits) {
  {
    TickWithMusicFlag();
    EXPECT_TRUE(ContainsRun(Did(), {Spawn(bodyguard), Spawn(3766), Spawn(3767)}));
    EXPECT_TRUE(ContainsRun(Did(), {"RampSoundGroup(16, 100, 120)",
                                    "SetMusicChannel(0, \"MX_TE10_01\", 0, 120)",
                                    "SetMusicChannel(1, \"\", 60, 0)", "CreateSound(1652, 1090)"}));
    Ticks(5);
    EXPECT_TRUE(Calls("ShowDebugNumber").empty()) << "no poll before the intro";
    world().FireVolume(te13, 680);
    Tick();
    const int32_t intro = Now();
    EXPECT_TRUE(Contains(Did(), "PrepareLetterboxReveal(7)"));
    ASSERT_TRUE(RunUntil([&] { return Var("intro_bodyguard") == 1; }));
    EXPECT_EQ(Now(), intro + 45 + 95);
    EXPECT_EQ(FirstTickOf(Plays(53)[1]), intro + 45);
    EXPECT_EQ(FirstTickOf(AiMode(0)), intro + 140);
    EXPECT_TRUE(ContainsRun(Did(), {Spawn(3766), Group(22, 1), Group(32, 1)}));
    EXPECT_TRUE(Contains(Did(), "ShowDebugNumber(6000, 1, -1, -1)")) << "the first poll";
    Ticks(10);
    EXPECT_EQ(Calls("ShowDebugNumber").size(), 6u) << "a poll every other tick: 1.0, then re-armed";
    EXPECT_EQ(Var("phase2_start"), 0);

    SetHealth(1500);
    ASSERT_TRUE(RunUntilCalled(Plays(7)[1]));
    const int32_t phase2 = Now();
    EXPECT_TRUE(ContainsRun(Did(), Joined({Plays(7), {AiMode(24), Spawn(captain)}})));
    Tick();
    EXPECT_EQ(Did(), Texts{captainSent}) << "the captain sent on 1.0 after he is placed";
    ASSERT_TRUE(RunUntilCalled("StartWave(1303)"));
    EXPECT_EQ(Now(), phase2 + 10) << "phase 3 as soon as phase 2 is set, still below 2000";
    EXPECT_TRUE(ContainsRun(
        Did(), Joined({Plays(53), Plays(54), {AiMode(25), "StartWave(1301)", "StartWave(1303)"}})));
    EXPECT_EQ(Var("1302_isreset"), 1);
    EXPECT_EQ(Var("1304_isreset"), 1);

    world().KillInPlace(bodyguard);
    Tick();
    EXPECT_EQ(Did(), (Texts{"EndWave(1301)", "EndWave(1302)", "EndWave(1303)", "EndWave(1304)",
                            "ShowText(0)", "BeginScriptedScene()", "ShowHint(8063, 1)",
                            "ShowText(9005)", "SendMessage(object(3765), MsgInflictDamage, 1000)",
                            "SetMusicChannel(1, \"BG_TE10_01\", 0, 30)",
                            "SetMusicChannel(0, \"\", 75, 0)"}));
    Ticks(15);
    PressAdvance();
    EXPECT_TRUE(ContainsRun(Did(), {"AwardCash(0, 1, 55000)", "AwardCash(1, 1, 55000)",
                                    Group(7, 1), Spawn(usePoint)}));
    Ticks(80);  // the music's next step; the post-fight cameras keep polling
    world().SetOccupants(te13, 682, 1);
    Tick();
    EXPECT_TRUE(ContainsRun(Did(), CameraCalls(te13, 1, 3796, 3797, 3797, 25, 10, 0, 60)));
    world().SetOccupants(te13, 682, 0);

    UseThePoint();
    Tick();
    const int32_t used = Now();
    EXPECT_EQ(Did(), (Texts{"RemoveObject(object(3764), 1)", "PlaySound(1, 0)", Group(32, 0),
                            "BeginScriptedScene()", "FadeScreenLayer(11, 100, 20)"}));
    TicksUntil(used + 20);
    EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                            "OpenScreen(\"te\")", Group(32, 1), Cinematic("Te13_Voska_Intro"),
                            "FadeScreenLayer(11, 100, 20)", "FadeScreenLayer(11, 0, 20)",
                            "ShowText(613100)", "RampSoundGroup(9, 75, 30)",
                            "SetMusicChannel(0, \"MX_TE1_02\", 0, 60)",
                            "SetMusicChannel(1, \"\", 75, 0)"}))
        << "the dialogue, VOSKA's cinematic and the choice in one tick";
    Ticks(90);  // the choice music's last step
    EXPECT_EQ(Mode() & engine::ModeCredits, 0u);
    Press(ButtonGood);
    EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(10, 100, 1)", Cinematic("Te13_IfKeth_KillDorva"),
                            Cinematic("Te13_FF_KillPartnerDorva"), Cinematic("Te13_Keth_Outro"),
                            "RecordChoice(5, 1)", "ReportGameEvent(5)", "ReportChapterEnd(2)",
                            "ShowText(614000)", "FadeScreenLayer(10, 0, 1)",
                            "FadeScreenLayer(10, 100, 1)", "EndScriptedScene()",
                            Cinematic("Credits")}))
        << "the cinematics are requested back to back, the credits in the tick of the press";
    EXPECT_NE(Mode() & engine::ModeCredits, 0u) << "the game has ended";
  }
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(0, \"MX_TE10_01\", 0, 120)", "SetMusicChannel(1, \"\", 60, 0)",
                   "QueueMusicTrack(7681, \"BG_TE10_01\", 0)",
                   "SetMusicChannel(1, \"BG_TE10_01\", 0, 30)", "SetMusicChannel(0, \"\", 75, 0)",
                   "QueueMusicTrack(15360, \"MX_TE1_02\", 0)",
                   "SetMusicChannel(0, \"MX_TE1_02\", 0, 60)", "SetMusicChannel(1, \"\", 75, 0)",
                   "QueueMusicTrack(1281, \"BG_TE10_01\", 0)"}))
      << "each step once, held past the end";
  EXPECT_EQ(world().Choices(), (std::vector<std::pair<int32_t, int32_t>>{{5, 1}}));
}

// The fight and the finale with the arena's objects, markers and terrain groups turning up late:
// the intro, both phases, the captain's turn on a player and his return, both wave turns, the
// bodyguard's death, each post-fight camera, the use point and player one's press of 18.
TEST_F(Te13, MainRoadWaitsWhereTheScriptDoes) {
  LateLevelData::Install(engine_);
  ExpectRoad("te13", te13Road, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayIntro());
    // phase 2 while the bodyguard is still busy: the captain waits until he goes quiet
    world().SetBusy(bodyguard, true);
    SetHealth(1500);
    ASSERT_TRUE(RunUntilCalled(Plays(7)[1]));
    Ticks(3);
    EXPECT_EQ(Count(Spawn(captain)), 0);
    EXPECT_EQ(Count(AiMode(24)), 0);
    world().SetBusy(bodyguard, false);
    ASSERT_TRUE(RunUntilCalled("StartWave(1303)"));
    world().Object(captain)->record.position = {500, 500, 500, 0};
    ASSERT_TRUE(RunUntil([&] { return Var("aggrotarget") != 0; }));
    world().KillInPlace(captain);
    ASSERT_GT(PlayUntil(captainSent, 700), 0) << "the captain back";
    world().ClearWave(1301);
    world().ClearWave(1303);
    ASSERT_TRUE(RunUntilCalled("StartWave(1304)"));
    world().ClearWave(1302);
    world().ClearWave(1304);
    ASSERT_TRUE(RunUntilCalled("ResetWave(1304)"));
    ASSERT_NO_FATAL_FAILURE(PlayDeath());
    for (int32_t volume : {681, 683, 678, 679, 682}) {
      world().SetOccupants(te13, volume, engine::OccupantPlayerOne);
      Ticks(3);
      world().SetOccupants(te13, volume, 0);
    }
    ASSERT_NO_FATAL_FAILURE(OpenChoice());
    Press(ButtonGood);
    Ticks(80);
    ASSERT_NE(Mode() & engine::ModeCredits, 0u);
  });
  EXPECT_EQ(world().Choices(), (std::vector<std::pair<int32_t, int32_t>>{{5, 1}}));
}

// The unit's music flag may stay up for many ticks: the arrival's music and the charge's sound
// still come once.
TEST_F(Te13, TheArrivalMusicAndTheChargesSoundComeOnceWhileTheMusicFlagStaysUp) {
  engine_.Unit(te13).stateFlags = engine::UnitFlagMusic;
  Ticks(40);
  EXPECT_EQ(Count("CreateSound(1652, 1090)"), 1);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_TE10_01\", 0, 120)"), 1);
}

TEST_F(Te13, PlayerTwoFirstPlacesTheBodyguardOnceAndTheIntroWaitsForVolume680) {
  Place(te13 - 1, te13);
  Ticks(3);
  Place(te13, te13);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(bodyguard)), 1);
  EXPECT_EQ(Count("PrepareLetterboxReveal(7)"), 0);
}

TEST_F(Te13, ABodyguardKilledBeforeAPollBelow2000DiesWithoutPhasesTwoAndThree) {
  ASSERT_NO_FATAL_FAILURE(PlayIntro());
  Ticks(4);
  SetHealth(1000);
  world().KillInPlace(bodyguard);
  Ticks(50);
  EXPECT_EQ(Count(Spawn(captain)), 0);
  EXPECT_EQ(Calls("StartWave").size(), 0u);
  EXPECT_EQ(Var("bodyguard_isdead"), 1);
  EXPECT_EQ(Count(AiMode(24)), 0);
}

TEST_F(Te13, TheDebugValuesStartEachPhaseWithoutTheIntro) {
  TickWithMusicFlag();
  Var("debug") = 3;
  ASSERT_TRUE(RunUntilCalled("StartWave(1303)"));
  EXPECT_EQ(Count(AiMode(24)), 0) << "phase 3 needs no phase 2";
  Var("debug") = 2;
  ASSERT_TRUE(RunUntilCalled(AiMode(24)));
}

// The captain placed in phase 2 comes back 450 to 599 after each death; once the bodyguard is
// down he is killed and does not come back.
TEST_F(Te13, TheCaptainComesBackAfterEachDeathUntilTheBodyguardIsDown) {
  ASSERT_NO_FATAL_FAILURE(PlayIntro());
  ASSERT_NO_FATAL_FAILURE(PlayPhases());
  for (int death = 1; death <= 2; ++death) {
    SCOPED_TRACE(death);
    world().KillInPlace(captain);
    Tick();
    const int32_t died = Now();
    const int32_t wait = Var("randomwait");
    EXPECT_GE(wait, 450);
    EXPECT_LT(wait, 600);
    ASSERT_TRUE(RunUntil([&] { return FirstTickOf(Spawn(captain), died) > 0; }));
    EXPECT_EQ(Now(), died + wait);
    ASSERT_TRUE(RunUntilCalled(captainSent));
    Tick();
    EXPECT_EQ(Var("dead_captain"), 0) << "the call ended";
    Ticks(5);
    EXPECT_EQ(FirstTickOf(Spawn(captain), Now() - 5), -1) << "he stands: no second return";
  }
  EXPECT_EQ(Count(Spawn(captain)), 3);
  EXPECT_EQ(Calls("RandomInt("), (Texts{"RandomInt(450, 600)", "RandomInt(450, 600)"}))
      << "each return's wait drawn from 450 to 599";
  world().KillInPlace(bodyguard);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(3765), MsgInflictDamage, 1000)"));
  world().KillInPlace(captain);
  Ticks(700);
  EXPECT_EQ(Count(Spawn(captain)), 3) << "no return once the bodyguard is down";
}

TEST_F(Te13, TheBodyguardDownWhileTheCaptainIsAwaitedLeavesTheCallWaitingForever) {
  ASSERT_NO_FATAL_FAILURE(PlayIntro());
  ASSERT_NO_FATAL_FAILURE(PlayPhases());
  world().KillInPlace(captain);
  Ticks(10);
  world().KillInPlace(bodyguard);
  Ticks(700);
  EXPECT_EQ(Count(Spawn(captain)), 1);
  EXPECT_EQ(Var("dead_captain"), 1);
}

// The captain turns on a player 15.0 after he stands within 200 of the spot on every axis,
// bounds included, and may again 300.0 later.
struct Spot {
  const char* name;
  engine::Vec4 at;
  bool turns;
};
using area_test::PrintTo;
class Te13CaptainSpot : public WorldCases<Te13World, Spot> {};

TEST_P(Te13CaptainSpot, TheCaptainTurnsOnAPlayerOnlyWithinReachOfTheSpot) {
  ASSERT_NO_FATAL_FAILURE(PlayIntro());
  ASSERT_NO_FATAL_FAILURE(PlayPhases());
  world().Object(captain)->record.position = GetParam().at;
  Ticks(16);
  const Texts aggro = Calls("SetAggroTarget");
  EXPECT_EQ(aggro.size(), GetParam().turns ? 1u : 0u);
  if (GetParam().turns) {
    ASSERT_FALSE(aggro.empty());
    EXPECT_TRUE(aggro[0] == "SetAggroTarget(0)" || aggro[0] == "SetAggroTarget(1)") << aggro[0];
    EXPECT_EQ(Calls("RandomInt("), Texts{"RandomInt(1, 3)"}) << "player one or player two drawn";
    Ticks(300);
    EXPECT_EQ(Calls("SetAggroTarget").size(), 1u);
    Ticks(16);
    EXPECT_EQ(Calls("SetAggroTarget").size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Te13, Te13CaptainSpot,
    testing::Values(Spot{"AtTheSpot", {500, 500, 500, 0}, true},
                    Spot{"OnTheBounds", {700, 300, 700, 0}, true},
                    Spot{"JustOutsideOnOneAxis", {500, 500, 700.5f, 0}, false},
                    Spot{"FarAway", {0, 0, 0, 0}, false}),
    CaseName);

// The arena's cameras once the bodyguard is down: the volume a player stands in, the camera state
// it sets and the camera's markers and parameters.
struct PostFightCamera {
  const char* name;
  int32_t volume;
  int32_t state;
  int32_t pos, target, third, param269;
};
class Te13PostFightCameras : public WorldCases<Te13World, PostFightCamera> {};

TEST_P(Te13PostFightCameras, APlayerInAnArenaVolumeGetsItsCameraOnceTheBodyguardIsDown) {
  const PostFightCamera& c = GetParam();
  const Texts camera = CameraCalls(te13, 2, c.pos, c.target, c.third, 25, c.param269, 0, 60);
  ASSERT_FALSE(camera.empty());
  Place(0, 0);
  world().SetOccupants(te13, c.volume, engine::OccupantPlayerTwo);
  Ticks(2);
  EXPECT_EQ(Count(camera.front()), 0) << "not while the bodyguard stands";
  Var("bodyguard_isdead") = 1;
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(FirstMissing(Did(), camera), "") << "on every tick";
  }
  EXPECT_EQ(Var("g_camerastate2"), c.state);
  EXPECT_EQ(Var("g_camerastate1"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Te13, Te13PostFightCameras,
    testing::Values(PostFightCamera{"Volume681", 681, 1, 3784, 3785, 3785, 200},
                    PostFightCamera{"Volume683", 683, 1, 3784, 3785, 3785, 200},
                    PostFightCamera{"Volume678", 678, 2, 3786, 3787, 3787, 200},
                    PostFightCamera{"Volume679", 679, 3, 3788, 3789, 3789, 200},
                    PostFightCamera{"Volume682", 682, 4, 3796, 3797, 3797, 10}),
    CaseName);

TEST_F(Te13, TheWavePairsTakeTurnsWhileTheBodyguardLives) {
  ASSERT_NO_FATAL_FAILURE(PlayIntro());
  ASSERT_NO_FATAL_FAILURE(PlayPhases());
  world().ClearWave(1301);
  Ticks(5);
  EXPECT_EQ(Calls("StartWave").size(), 2u) << "both waves of the pair must be cleared";
  world().ClearWave(1303);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"StartWave(1302)", "StartWave(1304)", "ResetWave(1301)", "ResetWave(1303)"}));
  world().ClearWave(1302);
  world().ClearWave(1304);
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"StartWave(1301)", "StartWave(1303)", "ResetWave(1302)", "ResetWave(1304)"}))
      << "the second turn needs only the second pair cleared";
  const int32_t turn = Now();
  world().ClearWave(1301);
  world().ClearWave(1303);
  ASSERT_TRUE(RunUntil([&] { return FirstTickOf("StartWave(1302)", turn) > 0; }));
  EXPECT_EQ(Now(), turn + 601) << "the third turn on the tick after the second's 600.0 ends";
  world().KillInPlace(bodyguard);
  Tick();
  world().ClearWave(1302);
  world().ClearWave(1304);
  Ticks(700);
  EXPECT_EQ(Count("StartWave(1301)"), 2) << "no turn once the bodyguard is down";
}

// The final choice: the press of each player on each button, with each character for player
// one: its three cinematics, its side recorded once, the choice and the chapter's end reported
// once, and the credits.
struct Choice {
  const char* name;
  int32_t player;
  int32_t button;
  int32_t hostCharacter;
  Texts cinematics;
  int32_t side;
};
class Te13Choice : public WorldCases<Te13World, Choice> {};

TEST_P(Te13Choice, TheFirstPressPlaysItsOutcomeAndTheOtherPlayerChangesNothing) {
  const Choice& c = GetParam();
  world().hostCharacter = c.hostCharacter;
  ASSERT_NO_FATAL_FAILURE(PlayToTheChoice());
  Press(c.button, c.player);
  Texts expected = {"FadeScreenLayer(10, 100, 1)"};
  for (const std::string& name : c.cinematics) expected.push_back(Cinematic(name));
  expected.push_back("RecordChoice(5, " + std::to_string(c.side) + ")");
  EXPECT_TRUE(ContainsRun(Did(), expected));
  EXPECT_TRUE(Contains(Did(), Cinematic("Credits")));
  EXPECT_EQ(Var(c.player == ButtonPlayerOne ? "hostinput" : "clientinput"), 1);
  const int32_t other = c.player == ButtonPlayerOne ? ButtonPlayerTwo : ButtonPlayerOne;
  Press(ButtonGood + ButtonEvil - c.button, other);
  Press(c.button, other);
  Ticks(3);
  EXPECT_EQ(world().Choices(), (std::vector<std::pair<int32_t, int32_t>>{{5, c.side}}));
  EXPECT_EQ(Calls("PlayCinematic").size(), 5u) << "VOSKA's, the outcome's three, the credits";
  EXPECT_EQ(Var(other == ButtonPlayerOne ? "hostinput" : "clientinput"), 0);
  EXPECT_EQ(Count("ReportGameEvent(5)"), 1);
  EXPECT_EQ(Count("ReportChapterEnd(2)"), 1);
  EXPECT_EQ(Count("ShowText(614000)"), 1) << "the last text once";
}

const Texts kethKillsDorva = {"Te13_IfKeth_KillDorva", "Te13_FF_KillPartnerDorva", "Te13_Keth_Outro"};
const Texts dorvaKillsKeth = {"Te13_IfDorva_KillKeth", "Te13_FF_KillPartnerKeth", "Te13_Dorva_Outro"};
const Texts kethKillsVoska = {"Te13_IfKeth_KillVoska", "Te13_FF_KillVoska", "Te13_Voska_Outro"};
const Texts dorvaKillsVoska = {"Te13_IfDorva_KillVoska", "Te13_FF_KillVoska", "Te13_Voska_Outro"};

INSTANTIATE_TEST_SUITE_P(
    Te13, Te13Choice,
    testing::Values(Choice{"KethAsPlayerOneKillsDorva", ButtonPlayerOne, ButtonGood, 1, kethKillsDorva, 1},
                    Choice{"DorvaAsPlayerOneKillsKeth", ButtonPlayerOne, ButtonGood, 0, dorvaKillsKeth, 1},
                    Choice{"KethAsPlayerTwoKillsDorva", ButtonPlayerTwo, ButtonGood, 0, kethKillsDorva, 1},
                    Choice{"DorvaAsPlayerTwoKillsKeth", ButtonPlayerTwo, ButtonGood, 1, dorvaKillsKeth, 1},
                    Choice{"KethAsPlayerOneKillsVoska", ButtonPlayerOne, ButtonEvil, 1, kethKillsVoska, 2},
                    Choice{"DorvaAsPlayerOneKillsVoska", ButtonPlayerOne, ButtonEvil, 0, dorvaKillsVoska, 2},
                    Choice{"KethAsPlayerTwoKillsVoska", ButtonPlayerTwo, ButtonEvil, 0, kethKillsVoska, 2},
                    Choice{"DorvaAsPlayerTwoKillsVoska", ButtonPlayerTwo, ButtonEvil, 1, dorvaKillsVoska, 2}),
    CaseName);

// Presses on one tick: player one's press decides when both press; a player holding both
// buttons gets button 18's outcome. Either way one side is recorded once with its three
// cinematics.
struct Together {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> presses;
  Texts cinematics;
  int32_t side;
};
class Te13PressesTogether : public WorldCases<Te13World, Together> {};

TEST_P(Te13PressesTogether, OneSideIsRecordedOnce) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheChoice());
  for (auto [player, button] : GetParam().presses) world().SetButton(player, button, true);
  Tick();
  Texts cinematics;
  for (const std::string& name : GetParam().cinematics) cinematics.push_back(Cinematic(name));
  cinematics.push_back(Cinematic("Credits"));
  Texts played;
  for (const std::string& call : Did())
    if (call.starts_with("PlayCinematic")) played.push_back(call);
  EXPECT_EQ(played, cinematics);
  EXPECT_EQ(world().Choices(), (std::vector<std::pair<int32_t, int32_t>>{{5, GetParam().side}}));
  EXPECT_NE(Mode() & engine::ModeCredits, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Te13, Te13PressesTogether,
    testing::Values(
        Together{"BothPlayersPlayerOneGood", {{0, ButtonGood}, {1, ButtonEvil}}, kethKillsDorva, 1},
        Together{"BothPlayersPlayerOneEvil", {{0, ButtonEvil}, {1, ButtonGood}}, kethKillsVoska, 2},
        Together{"BothPlayersSameButton", {{0, ButtonEvil}, {1, ButtonEvil}}, kethKillsVoska, 2},
        Together{"OnePlayerBothButtons", {{1, ButtonEvil}, {1, ButtonGood}}, dorvaKillsKeth, 1}),
    CaseName);

// The credits of the game's language: 1 French, 3 Italian, 4 Spanish, 0, 2 and from 5 up the
// default; a language below 0 has none.
struct Language {
  const char* name;
  int32_t index;
  const char* credits;
};
class Te13Credits : public WorldCases<Te13World, Language> {};

TEST_P(Te13Credits, TheCreditsOfTheLanguageEndTheGame) {
  world().languageIndex = GetParam().index;
  ASSERT_NO_FATAL_FAILURE(PlayToTheChoice());
  Press(ButtonEvil);
  Ticks(3);
  const Texts credits = Calls("PlayCinematic(\"Credits");
  if (GetParam().credits == nullptr) {
    EXPECT_TRUE(credits.empty());
    EXPECT_EQ(Mode() & engine::ModeCredits, 0u);
    return;
  }
  EXPECT_EQ(credits, Texts{Cinematic(GetParam().credits)});
  EXPECT_NE(Mode() & engine::ModeCredits, 0u);
}

INSTANTIATE_TEST_SUITE_P(Te13, Te13Credits,
                         testing::Values(Language{"Zero", 0, "Credits"},
                                         Language{"French", 1, "Credits_FR"},
                                         Language{"Two", 2, "Credits"},
                                         Language{"Italian", 3, "Credits_IT"},
                                         Language{"Spanish", 4, "Credits_ES"},
                                         Language{"Five", 5, "Credits"},
                                         Language{"Nine", 9, "Credits"},
                                         Language{"BelowZero", -1, nullptr}),
                         CaseName);

TEST_F(Te13, TheCreditsWaitForTheEndOfGameCheck) {
  world().endGameCheckBusy = 1;
  ASSERT_NO_FATAL_FAILURE(PlayToTheChoice());
  Press(ButtonGood);
  EXPECT_TRUE(Contains(Did(), "ReportChapterEnd(2)"));
  Ticks(30);
  EXPECT_EQ(Calls("PlayCinematic(\"Credits").size(), 0u);
  EXPECT_EQ(Mode() & engine::ModeCredits, 0u);
  world().endGameCheckBusy = 0;
  Tick();
  EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(10, 100, 1)", "EndScriptedScene()", Cinematic("Credits")}));
  EXPECT_NE(Mode() & engine::ModeCredits, 0u);
  Ticks(3);
  EXPECT_EQ(Count(Cinematic("Credits")), 1);
}

TEST_F(Te13, TheUsePointWorksOnceAndButton16CutsNothingOnceTheChoiceIsOpen) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheChoice());
  world().SpawnPlacement(world().FindPlacement(te13, usePoint));
  UseThePoint();
  Press(engine::ButtonCutVoice);
  Ticks(30);
  EXPECT_EQ(Count("OpenScreen(\"te\")"), 1);
  EXPECT_EQ(Calls("StopVoiceLine").size(), 0u);
  EXPECT_EQ(Var("dialogflag"), 0);
}

// The dialogue screen open after VOSKA's intro was asked for, with a line of the finale playing
// (the unit's own blocks never leave the screen in this state: they move it on to the cinematic
// in the same pass): player one's button 16 cuts the line and forgets its handle; player two's
// button does nothing, and neither the cinematic nor the choice comes.
TEST_F(Te13, PlayerOnesButton16CutsTheLineWhileTheDialogueScreenIsOpen) {
  SetListening(false);
  Tick();
  const engine::VoiceHandle line = world().StartVoiceLine("vo\\dialog\\te\\VOSKA_FINALE", 0);
  world().PlayVoiceLine(line);
  Var("vohandle") = line;
  Var("testvariable") = 1;
  Var("te13dialogflag") = 1;
  Tick();
  Press(engine::ButtonCutVoice, ButtonPlayerTwo);
  EXPECT_TRUE(Calls("StopVoiceLine").empty());
  EXPECT_TRUE(world().Voice(line)->playing);
  Press(engine::ButtonCutVoice);
  EXPECT_EQ(Did(), Texts{"StopVoiceLine(" + std::to_string(line) + ")"});
  EXPECT_FALSE(world().Voice(line)->playing);
  EXPECT_EQ(Var("vohandle"), 0);
  EXPECT_EQ(Var("dialogflag"), 3);
  Ticks(3);
  EXPECT_EQ(Calls("StopVoiceLine").size(), 1u) << "once per press";
  EXPECT_EQ(Var("te13dialogflag"), 1);
  EXPECT_EQ(Count(Cinematic("Te13_Voska_Intro")), 0);
  EXPECT_EQ(Count("ShowText(613100)"), 0);
}

// The line trace along the whole fight and finale: the entry's blocks, the cameras, the intro,
// the poll, both phases, the captain's return and his turn, both wave turns, the bodyguard's and
// the captain's ends, the use point and the music print theirs (the arrival block too, which never
// waits); the finale's blocks after the use point and the arrival sound never print one.
TEST_F(Te13, OnlyTheBlocksWithALineCursorPrintATraceLine) {
  TraceOn();
  ASSERT_NO_FATAL_FAILURE(PlayIntro());
  ASSERT_NO_FATAL_FAILURE(PlayPhases());
  world().Object(captain)->record.position = {500, 500, 500, 0};
  ASSERT_TRUE(RunUntil([&] { return Var("aggrotarget") != 0; }));
  world().KillInPlace(captain);
  ASSERT_GT(PlayUntil(Spawn(captain), 700), 0) << "the captain back";
  Tick();
  world().ClearWave(1301);
  world().ClearWave(1303);
  ASSERT_TRUE(RunUntilCalled("StartWave(1304)"));
  world().ClearWave(1302);
  world().ClearWave(1304);
  ASSERT_TRUE(RunUntilCalled("ResetWave(1304)"));
  ASSERT_NO_FATAL_FAILURE(PlayDeath());
  EXPECT_EQ(Count("SendMessage(object(3765), MsgInflictDamage, 1000)"), 1);
  ASSERT_NO_FATAL_FAILURE(OpenChoice());
  Press(ButtonGood);
  Ticks(80);  // the choice music starts once the fight-over music has passed
  ASSERT_NE(Mode() & engine::ModeCredits, 0u);
  ASSERT_EQ(Count("RampSoundGroup(9, 75, 30)"), 1);
  std::set<std::string> expected = {"event00_block0", "event00_block1", "event00_block2",
                                    "event02_block0", "event02_block1", "event02_block2"};
  for (int block = 0; block <= 15; ++block)
    expected.insert("event01_block" + std::to_string(block));
  EXPECT_EQ(TracedBlocks(engine_.log(), "te13"), expected);
  EXPECT_GT(Count("te13_event00_block1_line 0"), 0) << "the arrival block prints line 0";
  EXPECT_GT(Count("te13_proc_captain_reinforce_block0_line 34"), 0);
}

}  // namespace
