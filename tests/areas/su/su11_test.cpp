// su11, the last fight of chapter 1, loaded from su_scripts.so and played in the stand-in
// engine: the arrival behind the wipe, money and power-up, the opening enemies and the waves,
// the explosion and the heavy, the chapter's end with the fist bump and its closing talk, the
// "chapterstats" screen, the music and the fires; and a patient play to the screen.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
// Plays the su11 script unit through UnitPlay and checks its recorded calls, variables and world
// state from the arrival to the chapter statistics. SetUp places the markers, objects, volumes,
// terrain groups and two level entities the script reads, puts the power-up 4125 at farAway, and
// puts both players in su11. BeforeTick presses skip only while a scripted sequence holds the
// players and advance_ is set, so set pieces move on unaided. HeavyArrives and KillHeavy drive the
// heavy, object 4093, which the heavy, fist bump, statistics and music tests share. A wait table,
// a main-road run and a patient engine run then check the whole unit.
constexpr int32_t su11 = engine::unit::su11;
// The heavy's object number, the same number as the placement that SpawnPlacement uses for it and
// the object its move order and facing calls name.
constexpr int32_t heavy = 4093;
// Where the power-up sits and where player one is sent to reach it. The power-up cases shift
// player one away from this point to find the reach limit.
constexpr engine::Vec4 farAway = {9000.0f, 9000.0f, 9000.0f, 0.0f};
// Position of placement 4106. The heavy is moved onto it to count as arrived, which the Reach
// cases show holds within 300 on an axis.
constexpr engine::Vec4 heavysMark = {5000.0f, 0.0f, 0.0f, 0.0f};

class Su11 : public UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(SU_SCRIPTS, "su11", su11));
    sim::World& w = world();
    for (int32_t marker : {4093, 4094, 4095, 4096, 4097, 4107, 4108, 4120, 4127, 4129, 4130,
                           4132, 4133, 4134, 4135, 4136, 4138, 4139, 4140, 4141, 4142})
      w.AddPlacement(su11, marker);
    w.AddPlacement(su11, 4106, heavysMark);
    for (int32_t object : {4116, 4117, 4118, 4119, 4120, 4122, 4124}) w.AddObject(object);
    w.AddObject(4125).record.position = farAway;  // the power-up, away from the players
    for (int32_t volume : {765, 766, 768, 769}) w.AddVolume(su11, volume);
    for (int32_t group : {10, 11, 32, 40, 41}) w.AddTerrainGroup(su11, group);
    // Entities 4104 and 4105 are tied to emitters 71 and 72, which the fires start. The fires test
    // removes the second entity to make the script wait for it.
    w.AddLevelEntity(su11, 4104, 71);
    w.AddLevelEntity(su11, 4105, 72);
    w.Player(1).record.unitNumber = su11;
    w.Player(2).record.unitNumber = su11;
  }
  // The players advance whatever set piece holds them (and hear every line to its end).
  void BeforeTick() override {
    // Skip is held only on ticks where the mode has the scripted-sequence bit and advance_ is
    // true. On every other tick it is released, so each held tick counts as a fresh press.
    const bool held = (Mode() & engine::ModeScriptedSequence) != 0;
    world().SetButton(0, engine::ButtonSkip, held && advance_);
  }
  // The wall is blown and the heavy walks in; it reaches its mark and fights.
  void HeavyArrives() {
    // Fires volume 766 and runs until the heavy's move order to placement 4107, then moves the
    // heavy straight onto its mark instead of letting it walk. heavydialoggo reaching 1 marks the
    // end of the arrival. A failed assert here returns only from this helper, so callers that must
    // stop wrap it in ASSERT_NO_FATAL_FAILURE.
    world().FireVolume(su11, 766);
    ASSERT_TRUE(
        RunUntilCalled("SendMessage(object(4093), MsgMoveOrder, {placement(101,4107), 0, 2, 5})"));
    world().Object(heavy)->record.position = heavysMark;
    ASSERT_TRUE(RunUntil([&] { return Var("heavydialoggo") == 1; }));
  }
  void KillHeavy() {
    // Marks the heavy dead by setting ObjectDeadBit in its state flags. The object itself stays in
    // the world.
    world().Object(heavy)->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  }

  // When false, BeforeTick never presses skip. The Stats cases use this to leave the end-of-fight
  // hint waiting.
  bool advance_ = true;
};

TEST_F(Su11, ArrivalPullsInThePartnerComesBackFromBlackAndSendsTheFirstEnemies) {
  // Player two starts in su10, so the arrival must copy player one's camera and state to it, warp
  // it and move it into unit 101.
  world().Player(2).record.unitNumber = engine::unit::su10;
  Tick();
  const Texts first = {
      "SelectPlayerView(1)",
      "SetCameraPosition(placement(101,4129), 101, 0)",
      "SetCameraTarget(placement(101,4132), 101, 0)",
      "SetCameraThirdMarker(placement(101,4130), 101, 0)",
      "SelectCamera(25, 0)",
      "SetCameraParam(269, 200)",
      "SetCameraParam(226, 1)",
      "ApplyCamera(9)",
      "SetCameraBlend(60)",
      "SelectPlayerView(0)",
      "SetTerrainGroupHidden(group(101,11), 1)",
      "SetTerrainGroupHidden(group(101,32), 1)",
      "CopyPlayerCamera(2, 1)",
      "CopyPlayerState(1, 2)",
      "MakePositionParam(scratchPosition)",
      "SendMessage(player2, MsgWarpToPosition, position(0, 0, 0))",
      "SetObjectUnit(player2, 101)",
      "RegisterPickup(5)",
      "RegisterPickup(6)",
      "RampSoundGroup(9, 50, 30)",
      "RampSoundGroup(6, 70, 30)",
      "StartVoiceLine(\"vo\\dialog\\Banter\\DORVA_L01_AMBIENT_001\", 1101)",
      "PlayVoiceLine(1)",
  };
  // The first tick's calls are compared whole: the entry camera for view 1, groups 11 and 32
  // hidden, player two pulled in, both pickups registered, the music lowered and the first banter
  // line started.
  EXPECT_EQ(Did(), first);
  EXPECT_TRUE(world().Group(su11, 11)->hidden);
  EXPECT_EQ(world().Player(2).record.unitNumber, su11);

  ASSERT_TRUE(RunUntilCalled("FadeScreenLayer(10, 0, 15)"));
  EXPECT_EQ(engine_.tick(), 6) << "the screen comes back 5.0 after the arrival";
  // Wave 1103 starts at tick 36, after the scene ends and the opening enemies 4095, 4096 and 4094
  // spawn, with the first two ordered to their markers.
  ASSERT_TRUE(RunUntilCalled("StartWave(1103)"));
  EXPECT_EQ(engine_.tick(), 36);
  EXPECT_EQ(FirstMissing(Did(), {"EndScriptedScene()", "SpawnPlacement(placement(101,4095))",
                                 "SendMessage(object(4095), MsgMoveOrder, "
                                 "{placement(101,4108), 0, 2, 5})",
                                 "SpawnPlacement(placement(101,4096))",
                                 "SendMessage(object(4096), MsgMoveOrder, "
                                 "{placement(101,4097), 0, 2, 5})",
                                 "SpawnPlacement(placement(101,4094))", "StartWave(1103)"}),
            "");
  // Fifty more ticks prove that the wave start and the group 11 hide each run once.
  Ticks(50);
  EXPECT_EQ(Count("StartWave(1103)"), 1);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(101,11), 1)"), 1);
}

// The six banter lines start in order between the two ramps down and the two ramps back up. Each
// line starts once, and the fourth starts on a later tick than the third.
TEST_F(Su11, BanterRunsItsSixLinesInTurnUnderLoweredMusic) {
  const std::vector<std::string> lines = {"DORVA_L01_AMBIENT_001", "KETH_L01_AMBIENT_001",
                                          "DORVA_L01_AMBIENT_002", "KETH_L01_AMBIENT_002",
                                          "DORVA_L01_AMBIENT_003", "KETH_L01_AMBIENT_003"};
  Texts road = {"RampSoundGroup(9, 50, 30)", "RampSoundGroup(6, 70, 30)"};
  for (const std::string& line : lines)
    road.push_back("StartVoiceLine(\"vo\\dialog\\Banter\\" + line + "\", 1101)");
  road.push_back("RampSoundGroup(9, 100, 30)");
  road.push_back("RampSoundGroup(6, 100, 30)");
  ASSERT_TRUE(RunUntilCalled("RampSoundGroup(6, 100, 30)"));
  // FirstMissing returns the first expected call not found in order after the ones before it, or
  // an empty string when all are found.
  EXPECT_EQ(FirstMissing(DidSince(0), road), "");
  for (const std::string& line : lines)
    EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Banter\\" + line + "\", 1101)"), 1) << line;
  EXPECT_GT(FirstTickOf(road[3]), FirstTickOf(road[2])) << "each line waits for the one before";
  const Texts all = DidSince(0);
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& c) { return c.starts_with("StopVoiceLine("); }),
            0)
      << "no line is cut: the block that would cut one is never armed";
}

// When the money objects vanish, seen from the arrival: each pickup still counts once.
class Su11Money : public Su11, public ::testing::WithParamInterface<int> {};

// Kills both money objects after the parameter's number of ticks. However early or late the kill
// comes, each pickup is registered once and collected once, and the two flag variables read 1.
TEST_P(Su11Money, EachPickupIsRegisteredAndCollectedOnce) {
  Ticks(GetParam());
  world().KillObject(4122);
  world().KillObject(4124);
  Ticks(100);
  for (const char* call :
       {"RegisterPickup(5)", "RegisterPickup(6)", "CollectPickup(5)", "CollectPickup(6)"})
    EXPECT_EQ(Count(call), 1) << call;
  EXPECT_EQ(Var("ani_money_high01_pickup"), 1);
  EXPECT_EQ(Var("ani_money_med02_register"), 1);
}

// Cases are named Tick1, Tick3, Tick20 and Tick60 from the parameter.
INSTANTIATE_TEST_SUITE_P(CollectedAfter, Su11Money, ::testing::Values(1, 3, 20, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Tick" + std::to_string(info.param);
                         });

// The death of 4094 does not start wave 1102 on the tick it is seen. The wave starts exactly 20
// ticks later, and only once.
TEST_F(Su11, Enemy4094DeadSendsTheFlankers20Later) {
  Ticks(40);
  world().KillObject(4094);
  Tick();
  const int32_t seen = engine_.tick();
  EXPECT_EQ(Count("StartWave(1102)"), 0);
  ASSERT_TRUE(RunUntilCalled("StartWave(1102)"));
  EXPECT_EQ(engine_.tick() - seen, 20);
  Ticks(30);
  EXPECT_EQ(Count("StartWave(1102)"), 1);
}

// After one death group 40 stays shown. After the second death, that tick's only calls are the
// group hide and object 4118 set to state 0; state 1 comes 600 ticks later.
TEST_F(Su11, BothOpeningEnemiesDeadOpenGroup40AndCycleObject4118) {
  Ticks(40);
  world().KillObject(4095);
  Ticks(5);
  EXPECT_FALSE(world().Group(su11, 40)->hidden) << "one of the two is not enough";
  world().KillObject(4096);
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(101,40), 1)",
                          "SendMessage(object(4118), MsgSetObjectState, 0)"}));
  const int32_t opened = engine_.tick();
  ASSERT_TRUE(RunUntilCalled("SendMessage(object(4118), MsgSetObjectState, 1)"));
  EXPECT_EQ(engine_.tick() - opened, 600);
}

// Volume 765 starts wave 1101 on the tick it is seen and wave 1104 forty ticks after that. Neither
// wave starts again in the following 50 ticks.
TEST_F(Su11, Volume765StartsTheGunnersAndWave1104FortyLater) {
  Ticks(2);
  world().FireVolume(su11, 765);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_EQ(Count("StartWave(1101)"), 1);
  ASSERT_TRUE(RunUntilCalled("StartWave(1104)"));
  EXPECT_EQ(engine_.tick() - fired, 40);
  Ticks(50);
  EXPECT_EQ(Count("StartWave(1101)"), 1);
  EXPECT_EQ(Count("StartWave(1104)"), 1);
}

// Which waves are cleared, and whether that opens group 41.
struct WavesCase {
  const char* name;
  // The waves cleared 40 ticks after the start.
  std::vector<int32_t> cleared;
  bool opens;
};

class Su11Waves : public Su11, public ::testing::WithParamInterface<WavesCase> {};

// Group 41 hides only once 1101, 1102 and 1104 are all cleared. The first case shows 1103 does not
// count, and the other two show that a missing 1102 or 1101 keeps the group shown. When the group
// opens, object 4119 goes to 0 and back to 1 after 600 ticks.
TEST_P(Su11Waves, Group41OpensOnceWaves1101And1102And1104AreCleared) {
  Ticks(40);
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Ticks(3);
  EXPECT_EQ(world().Group(su11, 41)->hidden, GetParam().opens);
  EXPECT_EQ(Count("SendMessage(object(4119), MsgSetObjectState, 0)"), GetParam().opens ? 1 : 0);
  if (GetParam().opens) {
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(4119), MsgSetObjectState, 1)"));
    EXPECT_EQ(engine_.tick() - FirstTickOf("SendMessage(object(4119), MsgSetObjectState, 0)"), 600);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clearing, Su11Waves,
    ::testing::Values(WavesCase{"AllThreeWhile1103StillRuns", {1101, 1102, 1104}, true},
                      WavesCase{"FlankersStillThere", {1101, 1104}, false},
                      WavesCase{"GunnersStillThere", {1102, 1103, 1104}, false}),
    CaseName);

TEST_F(Su11, Volume766BlowsTheWallUnderALetterboxAndSendsTheHeavyIn) {
  Ticks(40);
  // The log is marked before the fire, so DidSince sees only what volume 766 brings about.
  const std::size_t mark = engine_.Mark();
  world().FireVolume(su11, 766);
  Tick();
  const int32_t fired = engine_.tick();
  ASSERT_TRUE(
      RunUntilCalled("SendMessage(object(4093), MsgMoveOrder, {placement(101,4107), 0, 2, 5})"));
  const Texts road = {
      "SetRevealMode(1)",
      "PrepareLetterboxReveal(7)",
      "SetLetterboxMode(0, 1)",
      "SetCameraPosition(placement(101,4133), 101, 0)",
      "SetCameraTarget(placement(101,4134), 101, 0)",
      "SelectCamera(24, 0)",
      "SendMessage(object(4116), MsgSetObjectState, 0)",
      "SetTerrainGroupHidden(group(101,10), 1)",
      "SetTerrainGroupHidden(group(101,11), 0)",
      "SetTerrainGroupHidden(group(101,32), 0)",
      "SpawnPlacement(placement(101,4093))",
      "SendMessage(object(4093), MsgMoveOrder, {placement(101,4107), 0, 2, 5})",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  // Offsets from the fire: object 4116 changes at 10 ticks, group 10 hides at 25, and the heavy's
  // move order comes at 60.
  EXPECT_EQ(FirstTickOf("SendMessage(object(4116), MsgSetObjectState, 0)") - fired, 10);
  EXPECT_EQ(FirstTickOf("SetTerrainGroupHidden(group(101,10), 1)") - fired, 25);
  EXPECT_EQ(engine_.tick() - fired, 60);
  EXPECT_FALSE(world().Group(su11, 11)->hidden);
  // The heavy never reaches its mark here, so over 100 ticks the letterbox stays on and the
  // heavy's hint is not shown.
  Ticks(100);
  EXPECT_EQ(Count("SetLetterboxMode(0, 0)"), 0) << "the letterbox waits for the heavy";
  EXPECT_EQ(Count("ShowHint(11110, 1)"), 0) << "the heavy is not at its mark yet";
}

TEST_F(Su11, HeavyAtItsMarkShowsItselfThenTheLetterboxEndsAndItsLinesFollow) {
  TraceOn();
  world().FireVolume(su11, 766);
  ASSERT_TRUE(
      RunUntilCalled("SendMessage(object(4093), MsgMoveOrder, {placement(101,4107), 0, 2, 5})"));
  world().SetBusy(heavy, true);
  world().Object(heavy)->record.position = heavysMark;
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"SendMessage(object(4093), MsgFaceTowards, facing(object(4093), "
                                 "object(4093), {7, 0, 5, 1, 1}))",
                                 "CommitFacing(object(4093), 0)"}),
            "");
  Ticks(20);
  EXPECT_TRUE(Contains(TraceNow(), "su11_event01_block9_line 271"))
      << "the heavy's animation plays out";
  EXPECT_EQ(Count("ShowHint(11110, 1)"), 0);
  world().SetBusy(heavy, false);
  const std::size_t mark = engine_.Mark();
  ASSERT_TRUE(RunUntil([&] { return Var("heavydialoggo") == 1; }));
  const Texts road = {
      "OpenScreen(\"Rt\")",
      "ShowHint(11110, 1)",
      "ShowText(0)",
      "SendMessage(object(4093), MsgSetAiMode, 0)",
      "SetRevealMode(0)",
      "FadeScreenLayer(11, 0, 30)",  // letterbox_end has its turn after the events
      "SetLetterboxMode(0, 0)",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  EXPECT_EQ(engine_.tick() - FirstTickOf("SetRevealMode(0)"), 120);
  ASSERT_TRUE(RunUntil([&] { return Var("heavydialogfinished") == 1; }));
  EXPECT_EQ(
      FirstMissing(DidSince(mark), {"StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_037\", 1101)",
                                    "StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_OBJ_050\", 1101)",
                                    "RampSoundGroup(6, 100, 30)"}),
      "");
}

// How far the heavy stands from its mark on one axis, and whether it counts as arrived.
struct ReachCase {
  const char* name;
  float offset;
  bool arrives;
};

class Su11Reach : public Su11, public ::testing::WithParamInterface<ReachCase> {};

// Only the z axis is shifted: ±300 counts as arrived and ±301 does not, so the check includes 300
// itself. inposition1 is read three ticks after the move.
TEST_P(Su11Reach, HeavyCountsAsArrivedWithin300OnEveryAxis) {
  world().FireVolume(su11, 766);
  ASSERT_TRUE(
      RunUntilCalled("SendMessage(object(4093), MsgMoveOrder, {placement(101,4107), 0, 2, 5})"));
  engine::Vec4 at = heavysMark;
  at.z += GetParam().offset;
  world().Object(heavy)->record.position = at;
  Ticks(3);
  EXPECT_EQ(Var("inposition1"), GetParam().arrives ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Su11Reach,
                         ::testing::Values(ReachCase{"Plus300", 300.0f, true},
                                           ReachCase{"Minus300", -300.0f, true},
                                           ReachCase{"Plus301", 301.0f, false},
                                           ReachCase{"Minus301", -301.0f, false}),
                         CaseName);

TEST_F(Su11, HeavyNotSpawnedIsNotTakenForArrivedEvenWithItsMarkThere) {
  // Placement 4106 is added again at its default position, but the heavy is never spawned. Over
  // 100 ticks inposition1 stays 0 and no hint is shown.
  world().AddPlacement(su11, 4106);  // the mark where the players stand
  Ticks(100);
  EXPECT_EQ(Var("inposition1"), 0);
  EXPECT_EQ(Count("ShowHint(11110, 1)"), 0);
}

// The heavy is killed after the reveal ends but before heavydialoggo is set. Its first line never
// starts and heavydialogfinished stays 0, yet game event 30 still fires once.
TEST_F(Su11, HeavyKilledBeforeItsLinesAreDueSkipsThem) {
  world().FireVolume(su11, 766);
  ASSERT_TRUE(
      RunUntilCalled("SendMessage(object(4093), MsgMoveOrder, {placement(101,4107), 0, 2, 5})"));
  world().Object(heavy)->record.position = heavysMark;
  ASSERT_TRUE(RunUntilCalled("SetRevealMode(0)"));
  KillHeavy();
  ASSERT_TRUE(RunUntil([&] { return Var("heavydialoggo") == 1; }));
  Ticks(200);
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_037\", 1101)"), 0);
  EXPECT_EQ(Var("heavydialogfinished"), 0);
  EXPECT_EQ(Count("ReportGameEvent(30)"), 1) << "the chapter's end goes on without them";
}

// On the death tick come game event 30, the chapter end, the text clear and hint 8013. The run to
// object 4117's state 1 then holds both rewards, the random draw, the fist bump, the banner shown
// for 90 ticks, the closing talk and event 0, with object 4117 going to state 0 45 ticks after
// event 0.
TEST_F(Su11, HeavyDeadEndsTheChaptersFightWithRewardFistBumpBannerAndTalk) {
  TickWithMusicFlag();
  HeavyArrives();
  ASSERT_TRUE(RunUntil([&] { return Var("heavydialogfinished") == 1; }));
  const std::size_t mark = engine_.Mark();
  KillHeavy();
  Tick();
  const int32_t died = engine_.tick();
  EXPECT_EQ(FirstMissing(Did(), {"ReportGameEvent(30)", "ReportChapterEnd(1)", "ShowText(0)",
                                 "ShowHint(8013, 1)"}),
            "");
  ASSERT_TRUE(RunUntilCalled("SendMessage(object(4117), MsgSetObjectState, 1)"));
  // Player one's expected facing turn is twice the drawn randanim1: a draw of 2 gives turn 4.
  const std::string turn = std::to_string(2 * Var("randanim1"));
  const Texts road = {
      "AwardCash(0, 1, 10000)",
      "AwardCash(1, 1, 10000)",
      "BeginScriptedScene()",
      "RandomInt(1, 4)",
      "PrepareFistBump()",
      "SendMessage(player1, MsgFaceTowards, facing(player1, object(4120), {" + turn +
          ", 0, 5, 1, 1}))",
      "ReportGameEvent(19)",
      "RemoveObject(object(4120), 1)",
      "SetCameraPosition(placement(101,4139), 101, 0)",
      "SetCameraTarget(placement(101,4140), 101, 0)",
      "SetCameraParam(269, 600)",
      "ShowChapterBanner(9002, 1)",
      "ShowChapterBanner(9002, 0)",
      "OpenScreen(\"Rt\")",
      "RampSoundGroup(9, 50, 30)",
      "ShowText(111030)",
      "StartVoiceLine(\"vo\\dialog\\Su\\KETH_L01_OBJ_031\", 1101)",
      "ShowText(111040)",
      "StartVoiceLine(\"vo\\dialog\\Su\\PELLOW_L01_OBJ_004\", 1101)",
      "ShowText(111050)",
      "StartVoiceLine(\"vo\\dialog\\Su\\DORVA_L01_OBJ_036\", 1101)",
      "SendMessage(player1, MsgHoldPlayer, 1)",
      "SendMessage(player2, MsgHoldPlayer, 0)",
      "RampSoundGroup(9, 100, 30)",
      "ShowText(0)",
      "FadeScreenLayer(11, 0, 30)",
      "EndScriptedScene()",
      "ReportGameEvent(0)",
      "SendMessage(object(4117), MsgSetObjectState, 0)",
      "SendMessage(object(4117), MsgSetObjectState, 1)",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  EXPECT_EQ(FirstTickOf("ShowChapterBanner(9002, 0)") - FirstTickOf("ShowChapterBanner(9002, 1)"),
            90);
  EXPECT_EQ(FirstTickOf("SendMessage(object(4117), MsgSetObjectState, 0)") -
                FirstTickOf("ReportGameEvent(0)"),
            45);
  // After the two AwardCash calls, each player's cash reads 10000.
  EXPECT_FLOAT_EQ(world().Player(1).cash, 10000.0f);
  EXPECT_FLOAT_EQ(world().Player(2).cash, 10000.0f);
  EXPECT_EQ(Count("ReportGameEvent(30)"), 1);
  EXPECT_GT(died, 0);
  // Volume 769 has not fired, so the statistics screen must not open.
  EXPECT_EQ(Count("OpenScreen(\"chapterstats\")"), 0) << "volume 769 not reached yet";
  // the music follows the end of the fight and the fist bump
  EXPECT_EQ(
      FirstMissing(DidSince(mark),
                   {"SetMusicChannel(0, \"BG_SU7_01\", 0, 60)", "SetMusicChannel(1, \"\", 90, 0)",
                    "QueueMusicTrack(1281, \"MX_SU11_01\", 0)", "RampSoundGroup(9, 150, 5)",
                    "SetMusicChannel(1, \"MX_SU11_01\", 0, 5)", "SetMusicChannel(0, \"\", 45, 0)",
                    "QueueMusicTrack(1280, \"BG_SU7_01\", 0)"}),
      "");
}

// The fist bump takes the animation pair that was drawn for it.
class Su11FistBump : public Su11, public ::testing::WithParamInterface<uint32_t> {};

// For each seed, the drawn value lies in 1 to 3. Player one faces with turn 2·draw and player two
// with 2·draw−1: a draw of 3 gives turns 6 and 5. Each facing call appears once.
TEST_P(Su11FistBump, DrawnAnimationIsOneToThreeAndChoosesThePlayersTurns) {
  world().Seed(GetParam());
  HeavyArrives();
  KillHeavy();
  ASSERT_TRUE(RunUntilCalled("ReportGameEvent(19)"));
  const int32_t drawn = Var("randanim1");
  ASSERT_GE(drawn, 1);
  ASSERT_LE(drawn, 3);
  const std::string one = std::to_string(2 * drawn), two = std::to_string(2 * drawn - 1);
  EXPECT_EQ(Count("SendMessage(player1, MsgFaceTowards, facing(player1, object(4120), {" + one +
                  ", 0, 5, 1, 1}))"),
            1);
  EXPECT_EQ(Count("SendMessage(player2, MsgFaceTowards, facing(player2, object(4120), {" + two +
                  ", 0, 5, 1, 1}))"),
            1);
}

// Eight seeds, to cover different draws.
INSTANTIATE_TEST_SUITE_P(Seeds, Su11FistBump, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// When volume 769 fires, seen from the heavy's death: the statistics follow both.
struct StatsCase {
  const char* name;
  int volumeBefore;  // ticks before the death (negative: after it)
};

class Su11Stats : public Su11, public ::testing::WithParamInterface<StatsCase> {};

// Layer 10 fades on the tick both the death and volume 769 have happened, whichever came first,
// and the statistics screen opens 10 ticks later, only once. With advance_ off the banner never
// shows, and no GoToUnit to em1 appears.
TEST_P(Su11Stats, ChapterStatisticsOpenOnceTheHeavyIsDeadAndVolume769HasFired) {
  HeavyArrives();
  advance_ = false;  // the players leave the hint of the fight's end to the screen
  const int volumeBefore = GetParam().volumeBefore;
  if (volumeBefore > 0) {
    world().FireVolume(su11, 769);
    Ticks(volumeBefore);
    EXPECT_EQ(Count("FadeScreenLayer(10, 100, 30)"), 0) << "the heavy still fights";
  }
  KillHeavy();
  if (volumeBefore < 0) {
    Ticks(-volumeBefore);
    EXPECT_EQ(Count("FadeScreenLayer(10, 100, 30)"), 0);
    world().FireVolume(su11, 769);
  }
  // Zero fires the volume on the same tick as the death.
  if (volumeBefore == 0) world().FireVolume(su11, 769);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"FadeScreenLayer(10, 100, 30)"}), "");
  const int32_t both = engine_.tick();
  ASSERT_TRUE(RunUntilCalled("OpenScreen(\"chapterstats\")"));
  EXPECT_EQ(engine_.tick() - both, 10);
  Ticks(100);
  EXPECT_EQ(Count("OpenScreen(\"chapterstats\")"), 1);
  EXPECT_EQ(Count("ShowChapterBanner(9002, 1)"), 0) << "the hint of the fight's end still waits";
  EXPECT_EQ(Count("GoToUnit(\"em1\")"), 0) << "what follows the screen is the engine's";
}

// The volume fires 50 ticks before the death, on the same tick, or 200 ticks after it.
INSTANTIATE_TEST_SUITE_P(Order, Su11Stats,
                         ::testing::Values(StatsCase{"VolumeFirst", 50},
                                           StatsCase{"OnTheSameTick", 0},
                                           StatsCase{"DeathFirst", -200}),
                         CaseName);

// How close player one comes to the power-up on each axis, and whether that counts.
struct PowerUpCase {
  const char* name;
  float offset;
  bool reached;
};

class Su11PowerUp : public Su11, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(Su11PowerUp, PlayerOneReachingThePowerUpGetsItAndItsHintOnce) {
  Ticks(40);
  // Player one is moved by +offset on x and −offset on y from the power-up. 160 counts as reached
  // and 161 does not, so the limit includes 160 on each axis.
  engine::Vec4 at = farAway;
  at.x += GetParam().offset;
  at.y -= GetParam().offset;
  world().Player(1).record.position = at;
  // RunUntil is always evaluated first. In the unreached case its false result is accepted, and
  // the counts that follow must all be zero.
  ASSERT_TRUE(RunUntil([&] { return Var("powerup_tutorial") == 1; }) || !GetParam().reached);
  Ticks(100);
  EXPECT_EQ(Count("GrantPowerup(player1, 0, \"0\", 0, 30)"), GetParam().reached ? 1 : 0);
  EXPECT_EQ(Count("ShowHint(11111, 1)"), GetParam().reached ? 1 : 0);
  EXPECT_EQ(Count("SendMessage(object(4125), MsgSetObjectState, 0)"), GetParam().reached ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Reach, Su11PowerUp,
                         ::testing::Values(PowerUpCase{"OnIt", 0.0f, true},
                                           PowerUpCase{"AtTheEdge", 160.0f, true},
                                           PowerUpCase{"JustOutside", 161.0f, false}),
                         CaseName);

TEST_F(Su11, MusicClosesOnlyOnceTheClosingTrackHasStopped) {
  TickWithMusicFlag();
  // On the first tick channel 1 takes the opening track and channel 0 is cleared. The background
  // track is queued at tick 46.
  EXPECT_EQ(FirstMissing(Did(), {"SetMusicChannel(1, \"MX_SU6_01\", 0, 30)",
                                 "SetMusicChannel(0, \"\", 45, 0)"}),
            "");
  ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(15360, \"BG_SU7_01\", 0)"));
  EXPECT_EQ(engine_.tick(), 46);
  HeavyArrives();
  KillHeavy();
  // After the heavy's death and mxpass3, 300 ticks with channel 1 still playing leave mxpass4 at 0
  // and channel 1 untouched.
  ASSERT_TRUE(RunUntil([&] { return Var("mxpass3") == 1; }));
  Ticks(300);
  EXPECT_TRUE(world().Music(1).playing);
  EXPECT_EQ(Var("mxpass4"), 0) << "the closing track still plays";
  EXPECT_EQ(Count("SetMusicChannel(1, \"\", 1, 0)"), 0);
  // Stopping channel 1 makes the next tick ramp group 9 back up, return channel 0 to the
  // background track, clear channel 1 and set mxpass4.
  world().StopMusic(1);
  Tick();
  EXPECT_EQ(
      FirstMissing(Did(), {"RampSoundGroup(9, 100, 30)", "SetMusicChannel(0, \"BG_SU7_01\", 0, 5)",
                           "SetMusicChannel(1, \"\", 1, 0)"}),
      "");
  EXPECT_EQ(Var("mxpass4"), 1);
}

// su11's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable su11Waits = {
    // entry camera; set-up; signal cameras; the banter
    {0, 0, 31, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 57, 0}, {0, 1, 58, 0},
    {0, 1, 60, 0, "warplaggingplayertounitmarker ends in its tick"},
    {0, 1, 61, 0}, {0, 1, 63, 0},
    {0, 1, 66, 0},
    {1, 0, 135, 0, "signalcamera ends in its tick"},
    {1, 1, 137, 0, "signalcamera ends in its tick"},
    {1, 2, 150, 0}, {1, 2, 151, 0},
    {1, 2, 152, 0}, {1, 2, 153, 0}, {1, 2, 154, 0}, {1, 2, 155, 0},
    // the flankers; the opening enemies dead; the gunners; the waves cleared
    {1, 3, 177, 20}, {1, 4, 191, 0}, {1, 4, 194, 0}, {1, 4, 195, 600}, {1, 4, 196, 0},
    {1, 6, 211, 40}, {1, 7, 227, 0}, {1, 7, 228, 0}, {1, 7, 229, 600}, {1, 7, 230, 0},
    // the explosion
    {1, 8, 245, 0, "sync_lagging_player ends in its tick"},
    {1, 8, 247, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
    {1, 8, 249, 10}, {1, 8, 251, 0}, {1, 8, 253, 15},
    {1, 8, 254, 0}, {1, 8, 255, 0}, {1, 8, 256, 0}, {1, 8, 259, 35}, {1, 8, 261, 0},
    // the heavy in position; its lines
    {1, 9, 270, 0}, {1, 9, 271, 0}, {1, 9, 274, 0}, {1, 9, 276, 0}, {1, 9, 279, 120},
    {1, 10, 291, 0}, {1, 10, 292, 0},
    // the end of the chapter's fight
    {1, 11, 319, 0}, {1, 11, 321, 45}, {1, 11, 329, 0}, {1, 11, 331, 90},
    {1, 11, 337, 0, "dialog_open ends in its tick"},
    {1, 11, 342, 0}, {1, 11, 343, 0}, {1, 11, 344, 0}, {1, 11, 345, 0}, {1, 11, 357, 45},
    {1, 11, 365, 0}, {1, 11, 366, 600}, {1, 11, 367, 0},
    // the chapter statistics; the power-up; its hint
    {1, 12, 383, 10},
    {1, 13, 392, 0, "activatepowerupcheck ends in its tick"},
    {1, 14, 410, 0},
    // the music chain; the fires
    {2, 0, 429, 45}, {2, 1, 443, 90}, {2, 2, 458, 45}, {2, 2, 460, 120}, {2, 4, 488, 0},
    {2, 4, 489, 0}};

// The road's checks: the events' waits, the unit's own procedures' waits, and the traced blocks
// that run once in the unit's life.
const UnitWaits su11Road = {
    su11Waits,
    {},
    {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {1, 14}, {2, 0}, {2, 1}, {2, 2}, {2, 4}},
};

// The players arrive with the music: the banter, the opening enemies and the flankers, the
// gunners and the waves cleared, the power-up, the wall blown and the heavy in, its lines, its
// death with the reward, the fist bump and the closing talk, the closing track heard out, and
// volume 769 to the chapter statistics; the music held on past its last step.
TEST_F(Su11, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // The music flag is set on the unit before the road so the music chain runs. After the road, 200
  // more ticks must leave the music calls as exactly these eleven, in order and with none
  // repeated.
  engine_.Unit(su11).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("su11", su11Road, [&] {
    ASSERT_TRUE(RunUntilCalled("RampSoundGroup(6, 100, 30)"));
    ASSERT_TRUE(RunUntilCalled("StartWave(1103)"));
    for (int32_t enemy : {4094, 4095, 4096}) world().KillObject(enemy);
    world().FireVolume(su11, 765);
    ASSERT_TRUE(RunUntilCalled("StartWave(1102)"));
    ASSERT_TRUE(RunUntilCalled("StartWave(1104)"));
    for (int32_t wave : {1101, 1102, 1104}) world().ClearWave(wave);
    // Moves player one onto the power-up, so its block runs on this road.
    world().Player(1).record.position = farAway;
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(4119), MsgSetObjectState, 1)"));
    ASSERT_NO_FATAL_FAILURE(HeavyArrives());
    ASSERT_TRUE(RunUntil([&] { return Var("heavydialogfinished") == 1; }));
    KillHeavy();
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(4117), MsgSetObjectState, 1)"));
    // Stops channel 1 so the closing music step finishes before volume 769 fires.
    world().StopMusic(1);
    world().FireVolume(su11, 769);
    ASSERT_TRUE(RunUntilCalled("OpenScreen(\"chapterstats\")"));
    Tick();
  });
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(1, \"MX_SU6_01\", 0, 30)", "SetMusicChannel(0, \"\", 45, 0)",
                   "QueueMusicTrack(15360, \"BG_SU7_01\", 0)", "SetMusicChannel(0, \"BG_SU7_01\", 0, 60)",
                   "SetMusicChannel(1, \"\", 90, 0)", "QueueMusicTrack(1281, \"MX_SU11_01\", 0)",
                   "SetMusicChannel(1, \"MX_SU11_01\", 0, 5)", "SetMusicChannel(0, \"\", 45, 0)",
                   "QueueMusicTrack(1280, \"BG_SU7_01\", 0)", "SetMusicChannel(0, \"BG_SU7_01\", 0, 5)",
                   "SetMusicChannel(1, \"\", 1, 0)"}));
}

TEST_F(Su11, FiresStartWithTheSoundSetUpAndWaitForAMissingEmitter) {
  TraceOn();
  sim::UnitState* unit = world().Unit(su11);
  unit->entities.pop_back();  // emitter 4105 not in the level data yet
  unit->table.entityCount = 1;
  TickWithMusicFlag();
  EXPECT_EQ(Count("PlayEmitterSound(71, 0)"), 1);
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "su11_event02_block4_line 489"));
  EXPECT_FALSE(world().IsEmitterPlaying(72, 0));
  world().AddLevelEntity(su11, 4105, 72);
  Tick();
  EXPECT_TRUE(world().IsEmitterPlaying(72, 0));
  Ticks(3);
  EXPECT_EQ(Count("PlayEmitterSound(71, 0)"), 1);
  EXPECT_EQ(Count("PlayEmitterSound(72, 0)"), 1);
}

// Runs su11 on a bare engine with Patience 20 and no test input, for up to 20000 ticks or until
// the statistics screen opens. It then checks the milestones in order, including the engine's own
// fired-volume and killed-object lines, and that the screen opened once.
TEST(Su11PatientPlay, TheUnitWalksOnItsOwnToTheChapterStatistics) {
  std::string error;
  auto module = platform::ScriptModule::Open(SU_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const int32_t index = module->FindUnit("su11");
  sim::Engine engine(sim::Patience{20});
  engine.world().Player(1).record.unitNumber = su11;  // player two lags behind in su10
  engine.Unit(su11).stateFlags = engine::UnitFlagMusic;
  bool opened = false;
  for (int t = 0; t < 20000 && !opened; ++t) {
    const std::size_t mark = engine.Mark();
    engine.Tick(module->RunUnit, index, su11);
    // The flags are cleared after every tick, so the music flag is seen only on the first.
    engine.Unit(su11).stateFlags = 0;
    const Texts did = sim::Texts(engine.Since(mark));
    opened = std::find(did.begin(), did.end(), "OpenScreen(\"chapterstats\")") != did.end();
  }
  ASSERT_TRUE(opened) << sim::ToText(engine.log()).substr(0, 4000);
  for (int t = 0; t < 100; ++t) engine.Tick(module->RunUnit, index, su11);
  // WithoutLookups removes the lookup entries, so the milestones can be matched in order against
  // everything else that was logged.
  const Texts all = sim::Texts(sim::WithoutLookups(engine.log()));
  EXPECT_EQ(
      FirstMissing(all, {"SetObjectUnit(player2, 101)", "StartWave(1103)", "volume(101,766) fired",
                         "SpawnPlacement(placement(101,4093))", "object(4093) killed",
                         "ReportGameEvent(30)", "ReportChapterEnd(1)", "volume(101,769) fired",
                         "FadeScreenLayer(10, 100, 30)", "OpenScreen(\"chapterstats\")"}),
      "");
  EXPECT_EQ(std::count(all.begin(), all.end(), "OpenScreen(\"chapterstats\")"), 1);
  EXPECT_EQ(engine.world().currentUnit, 0) << "the unit hands over by no statement";
}

// The unit's 33 own variables, joined with the standard ones, must sit at consecutive indices from
// 4026, in this order and with no gap.
TEST(Su11Module, VariableTableNamesEveryVariableInOrderWithoutAGap) {
  ExpectConsecutiveVariables(SU_SCRIPTS, "su11", 4026,
                             WithStandardVariables({"su11unitsetup",
                                                    "ani_money_high01_register",
                                                    "ani_money_high01_pickup",
                                                    "ani_money_med02_register",
                                                    "ani_money_med02_pickup",
                                                    "banterfinished",
                                                    "vohandle",
                                                    "flankergo",
                                                    "fight2end",
                                                    "firstgunnersgo",
                                                    "allclear",
                                                    "explode",
                                                    "cam2activated",
                                                    "inposition1",
                                                    "heavydialoggo",
                                                    "heavydialogfinished",
                                                    "enable_fistbump",
                                                    "triggermusicend",
                                                    "triggermusicbumper",
                                                    "randanim1",
                                                    "statetracker1",
                                                    "warp_to_em1",
                                                    "powerup1",
                                                    "powerup_tutorial",
                                                    "mxguard01",
                                                    "mxpass1",
                                                    "mxguard02",
                                                    "mxpass2",
                                                    "mxguard03",
                                                    "mxpass3",
                                                    "mxguard04",
                                                    "mxpass4",
                                                    "fireguard"}));
}

}  // namespace
