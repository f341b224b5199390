// em3, the street before the collapse, loaded from em_scripts.so and played in the stand-in
// engine: entry cameras and the partner pulled in, pickup, dialogue, the wave behind volume 24,
// the way on once it is cleared, and the hand-over to em99 at volume 25.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t em3 = engine::unit::em3;

class Em3World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em3", em3));
    SetListening(false);  // DORVA's line plays on
    sim::World& w = world();
    for (int32_t marker : {132, 133}) w.AddPlacement(em3, marker);
    w.AddPlacement(em3, 4143, {12, 34, 56, 0});  // where a lagging partner is pulled in
    for (int32_t object : {125, 128, 129}) w.AddObject(object);
    w.AddTerrainGroup(em3, 20);
    w.AddVolume(em3, 24);
    w.AddVolume(em3, 25);
    w.Player(1).record.unitNumber = em3;
    w.Player(2).record.unitNumber = engine::unit::em2;
  }
};
class Em3 : public WorldTest<Em3World> {};

// Which player walks in first, the other still in em2.
struct Arrival {
  const char* name;
  int32_t leader;
  int32_t partner;
};
class Em3Arrival : public WorldCases<Em3World, Arrival> {};

TEST_F(Em3, EntryTickRunsCameraPartnerPullInPickupAndDialogueInEventOrder) {
  Tick();
  const Texts did = Did();
  const Texts expected = {
      "SelectPlayerView(1)",
      "SetCameraPosition(placement(4,132), 4, 0)",
      "SetCameraTarget(placement(4,133), 4, 0)",
      "SetCameraThirdMarker(placement(4,133), 4, 0)",
      "SelectCamera(25, 0)",
      "SetCameraParam(269, 200)",
      "SetCameraParam(226, 1)",
      "ApplyCamera(9)",
      "SetCameraBlend(0)",
      "SelectPlayerView(0)",
      "CopyPlayerCamera(2, 1)",
      "CopyPlayerState(1, 2)",
      "MakePositionParam(scratchPosition)",
      "SendMessage(player2, MsgWarpToPosition, position(12, 34, 56))",
      "SetObjectUnit(player2, 4)",
      "RegisterPickup(0)",
      "OpenScreen(\"em\")",
      "ShowText(203010)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_OBJ_003\", 1004)",
      "PlayVoiceLine(1)",
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(world().Player(2).record.unitNumber, em3) << "the partner was pulled in";

  EXPECT_EQ(Var(126), 1) << "the partner took the leader's camera state";

  Tick();  // with both players in and both cameras set, nothing repeats
  EXPECT_EQ(Did(), Texts{});
  EXPECT_EQ(Count("RegisterPickup(0)"), 1);
  EXPECT_EQ(Count("CopyPlayerCamera(2, 1)"), 1);
}

TEST_F(Em3, PickupIsRegisteredAndCollectedOnce) {
  Ticks(3);
  world().KillObject(125);
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(0)"), 1);
  EXPECT_EQ(Count("CollectPickup(0)"), 1);
}

TEST_F(Em3, Volume24StartsWave301ExactlyOnce) {
  Ticks(2);
  EXPECT_EQ(Count("StartWave(301)"), 0);
  world().FireVolume(em3, 24);
  Tick();
  EXPECT_EQ(Count("StartWave(301)"), 1);
  Ticks(5);
  EXPECT_EQ(Count("StartWave(301)"), 1);
}

TEST_F(Em3, ClearedWaveHidesGroup20AndCyclesObjects128And129Over600) {
  world().FireVolume(em3, 24);
  Ticks(2);
  world().ClearWave(301);
  Tick();
  const int32_t cleared = engine_.tick();
  EXPECT_EQ(Did(), (Texts{"SetTerrainGroupHidden(group(4,20), 1)",
                          "SendMessage(object(128), MsgSetObjectState, 0)",
                          "SendMessage(object(129), MsgSetObjectState, 0)"}));
  EXPECT_TRUE(world().Group(em3, 20)->hidden);

  Ticks(599);
  EXPECT_EQ(Count("SendMessage(object(128), MsgSetObjectState, 1)"), 0);
  Tick();
  EXPECT_EQ(engine_.tick(), cleared + 600);
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(128), MsgSetObjectState, 1)",
                          "SendMessage(object(129), MsgSetObjectState, 1)"}));
}

TEST_F(Em3, MissingObjectIsWaitedForAtItsLine) {
  TraceOn();
  world().Object(129)->live = false;  // placed, not spawned yet
  world().FireVolume(em3, 24);
  Tick();
  world().ClearWave(301);
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "em3_event01_block4_line 114"));
}

TEST_F(Em3, Volume25HandsOverToEm99BehindABlackFade) {
  Tick();
  world().FireVolume(em3, 25);
  Tick();
  const int32_t fired = engine_.tick();
  Ticks(15);
  EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}));
  Ticks(20);
  EXPECT_EQ(engine_.tick(), fired + 35);
  EXPECT_EQ(Did(), Texts{"GoToUnit(\"em99\")"});
  EXPECT_EQ(world().Player(1).record.unitNumber, engine::unit::em99);
}

// em3screenfadeout is written by no script, only by the engine through the variable table; while
// it is set, volume 25 hands nothing over.
TEST_F(Em3, Volume25HandsNothingOverWhileTheEngineHoldsTheFadeOutFlag) {
  Tick();
  Var("em3screenfadeout") = 1;
  world().FireVolume(em3, 25);
  Ticks(50);
  EXPECT_EQ(Count("BeginScriptedScene()"), 0);
  EXPECT_EQ(Count("GoToUnit(\"em99\")"), 0);
  EXPECT_EQ(world().Player(1).record.unitNumber, em3);
}

TEST_F(Em3, MusicStartsOnTicksWithTheMusicFlag) {
  Tick();
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM3_01\", 0, 15)"), 0);
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_EM3_01\", 0, 15)", "SetMusicChannel(0, \"\", 60, 0)",
              "QueueMusicTrack(1280, \"MX_EM3_01\", 0)"}));
}

// em3's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait; the blocks that run once in the street's life.
const UnitWaits em3Waits = {
    {
        // entry camera; the partner pulled in
        {0, 0, 27, 0, "setcameraunitentry ends in its tick"},
        {0, 1, 44, 0, "warplaggingplayertounitmarker ends in its tick"},
        // DORVA's line; the way on once the wave is cleared; the wipe to em99
        {1, 2, 91, 0},
        {1, 4, 112, 0},
        {1, 4, 113, 0},
        {1, 4, 114, 0},
        {1, 4, 115, 600},
        {1, 4, 116, 0},
        {1, 4, 117, 0},
        {1, 5, 129, 0},
    },
    {},
    // the pull-in, DORVA's line, the way on
    {{0, 1}, {1, 2}, {1, 4}},
    // the music block starts the track again while the flag is up
    false,
};

// The street from the arrival, its level data turning up late: the partner pulled in, DORVA's
// line heard, the wave behind volume 24 fought, the way on opened and cycled, and the wipe to
// em99 at volume 25.
TEST_F(Em3, MainRoadWaitsWhereTheScriptDoes) {
  LateLevelData::Install(engine_);
  ExpectRoad("em3", em3Waits, [&] {
    Ticks(20);
    HearPlayingLines();
    Ticks(5);
    world().FireVolume(em3, 24);
    Ticks(30);
    world().ClearWave(301);
    Ticks(610);
    world().FireVolume(em3, 25);
    ASSERT_GT(PlayUntil("GoToUnit(\"em99\")", 100), 0);
  });
}

// The pull-in is once in the street's life, whoever walks in first: a partner who walks back
// out to em2 and in again is not pulled in a second time.
TEST_P(Em3Arrival, PartnerIsPulledInOnce) {
  const Arrival& c = GetParam();
  Place(c.leader == 1 ? em3 : engine::unit::em2, c.leader == 1 ? engine::unit::em2 : em3);
  Tick();
  const std::string partner = "player" + std::to_string(c.partner);
  const std::string warp = "SendMessage(" + partner + ", MsgWarpToPosition, position(12, 34, 56))";
  EXPECT_EQ(Count(warp), 1);
  EXPECT_EQ(Count("SetObjectUnit(" + partner + ", 4)"), 1);
  EXPECT_EQ(world().Player(c.partner).record.unitNumber, em3) << "the partner was pulled in";
  EXPECT_EQ(Var("gateplayers"), 1);

  // the partner walks back to em2, then the leader too, and the leader comes back alone
  Ticks(50);
  world().Player(c.partner).record.unitNumber = engine::unit::em2;
  Ticks(50);
  world().Player(c.leader).record.unitNumber = engine::unit::em2;
  Ticks(50);
  world().Player(c.leader).record.unitNumber = em3;
  Ticks(50);
  EXPECT_EQ(Count(warp), 1) << "no second pull-in";
  EXPECT_EQ(world().Player(c.partner).record.unitNumber, engine::unit::em2);
}
INSTANTIATE_TEST_SUITE_P(Leader, Em3Arrival,
                         ::testing::Values(Arrival{"PlayerOneFirst", 1, 2},
                                           Arrival{"PlayerTwoFirst", 2, 1}),
                         CaseName);

TEST(Em3Module, UnitIsFoundInAnyCaseAndHandsOutItsVariableTable) {
  std::string error;
  auto module = platform::ScriptModule::Open(EM_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  EXPECT_EQ(module->FindUnit("EM3"), module->FindUnit("em3"));
  EXPECT_EQ(module->FindUnit("em30"), -1);
  // gateplayers stands third, out of the table's run
  ExpectVariables(EM_SCRIPTS, "em3",
                  {{"ani_money_low01_register", 118},
                   {"ani_money_low01_pickup", 119},
                   {"gateplayers", 4074},
                   {"dialogplayed", 120},
                   {"vohandle", 121},
                   {"enemiesareon", 122},
                   {"battleover", 123},
                   {"em3screenfadeout", 124},
                   {"g_camerastate1", 125},
                   {"g_camerastate2", 126},
                   {"shield_attach", 127},
                   {"breachkaput", 128},
                   {"rnd_vo", 129},
                   {"voketh", 130},
                   {"vodorva", 131},
                   {"vo_guard", 132},
                   {"sfxalarm", 133},
                   {"runonce", 134},
                   {"waitingonload", 135},
                   {"health_checked", 136},
                   {"play", 137},
                   {"killwatcher", 138}});
}

TEST_F(Em3, AnotherEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("em3"); }

}  // namespace
