// ho99, the story room between the cabinet floor and the tank, loaded from ho_scripts.so and
// played in the stand-in engine: LORM brought in when he was spared, the two scenes the talk
// object starts (chosen by the moral choice), the arrow, the cabinet and its push into the fist
// bump on to ho16, the room's status that makes it ready again, the fist bump's arrival when a
// player still stands in the elevator unit, QO's and LORM's death watches and the music.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho14 = engine::unit::ho14;
constexpr int32_t ho15 = engine::unit::ho15;
constexpr int32_t ho99 = engine::unit::ho99;
constexpr int32_t ho16 = engine::unit::ho16;

constexpr int32_t qo = 2412, lorm = 2416, talk = 2417, arrow = 2418, cabinet = 2413,
                  pushed = 2414;
constexpr int32_t ho99dialog = 2282, dialogdone = 2289, unitintro = 2280;

std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string WalkTo(int32_t actor, int32_t marker) {
  return "SendMessage(object(" + std::to_string(actor) + "), MsgMoveOrder, {placement(58," +
         std::to_string(marker) + "), 0, 2, 5})";
}
std::string Voice(const std::string& name) {
  return "StartVoiceLine(\"vo\\dialog\\ho\\" + name + "\", 1058)";
}
const std::string hint = "ShowHint(8042, 1)";
const Texts reward = {"AwardCash(0, 1, 50000)", "AwardCash(1, 1, 50000)"};
const std::string cinematic = "PlayCinematic(\"Ho13_P\")";
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
const std::string toHo16 = "GoToUnit(\"ho16\")";
const std::string fistBumpArrives = "EndUnitTransition()";

// ho99 as the players walk in from ho15: both in the room; QO, the talk object, the arrow and
// object 2414 there, LORM and the cabinet placed for the scripts; the camera and scene markers,
// terrain groups 20 and 30, volumes 413 and 414; ho16 loaded.
class Ho99World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho99", ho99));
    sim::World& w = world();
    for (int32_t m : {2407, 2408, 2409, 2410, 2419, 2420, 2421, 2422, 2423, 2428, 2429, 2430,
                      2431, lorm, cabinet})
      w.AddPlacement(ho99, m);
    for (int32_t n : {qo, talk, arrow, pushed}) w.AddObject(n);
    for (int32_t g : {20, 30}) w.AddTerrainGroup(ho99, g);
    for (int32_t v : {413, 414}) w.AddVolume(ho99, v);
    w.AddUnit(ho16);
    w.storyFlags[0] = spared_;
    Place(ho99, ho99);
  }
  void Use(int32_t n) { world().Object(n)->attributes[engine::AttrUseState] = 1; }
  // The placed object brought in as the scripts spawn it.
  void AfterTick() override {
    for (int32_t n : {lorm, cabinet}) {
      if (Contains(Did(), "SpawnPlacement(placement(58," + std::to_string(n) + "))") &&
          world().Object(n) == nullptr)
        world().AddObject(n);
    }
  }
  // Uses the talk object and plays the scene to its end, pressing advance under the hint.
  void PlayTheScene() {
    Use(talk);
    ASSERT_TRUE(RunUntil([&] {
      if (Contains(Did(), "ShowText(" + std::to_string(engine::TextHintPrompt) + ")"))
        world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, true);
      return Var(dialogdone) == 1;
    }));
    world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, false);
  }
  int32_t spared_ = 1;
};
using Ho99 = WorldTest<Ho99World>;

class Ho99Evil : public Ho99World, public testing::Test {
 protected:
  void SetUp() override {
    spared_ = 0;
    ASSERT_NO_FATAL_FAILURE(OpenWorld());
  }
};

// The camera markers a scene's shots set, in order: two letterbox shots, the players' camera
// back, the first shot again and the players' camera back at the end.
Texts CameraMarkersSet(const Texts& calls) {
  Texts markers;
  for (const std::string& call : calls)
    if (call.starts_with("SetCameraPosition(") || call.starts_with("SetCameraTarget(") ||
        call.starts_with("SetCameraThirdMarker("))
      markers.push_back(call);
  return markers;
}
Texts SceneCameraMarkers() {
  const auto at = [](const char* call, int32_t n) {
    return std::string(call) + "(placement(58," + std::to_string(n) + "), 58, 0)";
  };
  const Texts shot1 = {at("SetCameraPosition", 2428), at("SetCameraTarget", 2429)};
  const Texts shot2 = {at("SetCameraPosition", 2430), at("SetCameraTarget", 2431)};
  const Texts back = {at("SetCameraPosition", 2420), at("SetCameraTarget", 2421),
                      at("SetCameraThirdMarker", 2421)};
  return Joined({shot1, shot2, back, shot1, back});
}

TEST_F(Ho99, LormSparedHeIsBroughtInTheSceneRewardsAndEndsWithTheCinematicAndBothWalkOff) {
  Ticks(20);
  EXPECT_EQ(FirstTickOf("SpawnPlacement(placement(58,2416))"), 1);
  EXPECT_EQ(FirstMissing(All(), {"SpawnPlacement(placement(58,2416))", WalkTo(lorm, 2407),
                                 WalkTo(lorm, 2408)}),
            "");
  EXPECT_EQ(FirstTickOf(WalkTo(lorm, 2407)), FirstTickOf(WalkTo(lorm, 2408)))
      << "both marks on one tick";
  EXPECT_EQ(Count("SpawnPlacement(placement(58,2416))"), 1);
  EXPECT_EQ(Count("SpawnPlacement(placement(58,2413))"), 0) << "no cabinet before the scene";

  const int32_t used = Now() + 1;
  const std::size_t mark = engine_.Mark();
  ASSERT_NO_FATAL_FAILURE(PlayTheScene());
  EXPECT_EQ(FirstTickOf(hint), used);
  EXPECT_EQ(FirstMissing(All(), {hint, reward[0], reward[1], "FadeScreenLayer(11, 100, 30)",
                                 "OpenScreen(\"ho\")", Voice("QO_L04_OBJ_018"),
                                 Voice("DORVA_L04_OBJ_024"), "OpenScreen(\"Ho\")",
                                 Voice("QO_L04_OBJ_031"), Voice("QO_L04_OBJ_032"), cinematic,
                                 WalkTo(qo, 2409), WalkTo(lorm, 2410), "EndScriptedScene()",
                                 "RampSoundGroup(9, 100, 30)"}),
            "");
  EXPECT_EQ(FirstTickOf(WalkTo(lorm, 2410)) - FirstTickOf(WalkTo(qo, 2409)), 30);
  EXPECT_EQ(Count("ShowText(499060)"), 0) << "the other scene's lines stay unheard";
  // On the scene's last tick: the arrow for 600.0, the cabinet placed.
  EXPECT_TRUE(Contains(Did(), State(arrow, 0)));
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(placement(58,2413))"));
  EXPECT_EQ(PlayUntil(State(arrow, 1), 700) - FirstTickOf(State(arrow, 0)), 600);
  for (const std::string& once :
       {hint, reward[0], cinematic, std::string("SpawnPlacement(placement(58,2413))")})
    EXPECT_EQ(Count(once), 1) << once;
  EXPECT_EQ(CameraMarkersSet(DidSince(mark)), SceneCameraMarkers());
}

extern const WaitTable ho99EventWaits;

TEST_F(Ho99Evil, LormShotNoLormNoHintNoRewardOnlyQoWalksOff) {
  Ticks(5);
  const std::size_t mark = engine_.Mark();
  // the scene with LORM shot waits where the script does (the main road takes the other)
  const WaitReport waits = PlayRoadThroughWaits(engine_, "ho99", ho99EventWaits, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayTheScene());
  });
  ASSERT_EQ(Var(dialogdone), 1);
  for (const std::string& fault : waits.faults) ADD_FAILURE() << fault;
  for (int32_t line : {201, 204, 214, 219, 225, 227, 230}) {
    const std::string wait = WaitName(1, 6, line);
    EXPECT_EQ(std::count(waits.notReached.begin(), waits.notReached.end(), wait), 0)
        << "not held: " << wait;
  }
  EXPECT_EQ(CameraMarkersSet(DidSince(mark)), SceneCameraMarkers());
  EXPECT_EQ(FirstMissing(All(), {"FadeScreenLayer(11, 100, 30)", "OpenScreen(\"ho\")",
                                 Voice("QO_L04_MORAL_006"), Voice("DORVA_L04_MORAL_011"),
                                 "OpenScreen(\"Ho\")", Voice("QO_L04_OBJ_031"),
                                 Voice("QO_L04_OBJ_032"), "EndScriptedScene()", WalkTo(qo, 2409),
                                 "RampSoundGroup(9, 100, 30)"}),
            "");
  for (const std::string& never :
       {std::string("SpawnPlacement(placement(58,2416))"), hint, reward[0], cinematic,
        Voice("QO_L04_OBJ_018"), WalkTo(lorm, 2410)})
    EXPECT_EQ(Count(never), 0) << never;
}

TEST_F(Ho99, PushingTheCabinetSetsObject2414RemovesItHandsOverToHo16AndHidesGroup20) {
  ASSERT_NO_FATAL_FAILURE(PlayTheScene());
  Tick();
  ASSERT_NE(world().Object(cabinet), nullptr);
  Ticks(10);
  EXPECT_EQ(Count(toHo16), 0) << "the cabinet still waits for its push";
  Use(cabinet);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {State(pushed, 1), "RemoveObject(object(2413), 1)",
                                  "SetTerrainGroupHidden(group(58,20), 1)",
                                  "BeginScriptedScene()", "BeginUnitTransition(0)"}))
      << testing::PrintToString(Did());
  EXPECT_EQ(PlayUntil(toHo16, 40), FirstTickOf(State(pushed, 1)) + 15);
  EXPECT_EQ(Count(State(pushed, 1)), 1);
}

// The room's status 1: the scene, arrow, cabinet and death reports made ready again, so the
// talk object, still used, starts the scene once more on that very tick.
TEST_F(Ho99, TheRoomsStatusOneMakesTheSceneReadyAgain) {
  ASSERT_NO_FATAL_FAILURE(PlayTheScene());
  Ticks(2);
  EXPECT_EQ(Var(ho99dialog), 1);
  EXPECT_EQ(Count(hint), 1) << "the talk object, still used, starts no second scene";
  world().Object(talk)->attributes[engine::AttrUseState] = 0;
  world().Unit(ho99)->status = 1;
  Tick();
  EXPECT_EQ(Var(ho99dialog), 0);
  EXPECT_EQ(Var(dialogdone), 1) << "not one of the six held at 0";
  world().Unit(ho99)->status = 0;
  Ticks(3);
  EXPECT_EQ(Count(hint), 1) << "nothing starts before the talk object is used again";
  Use(talk);
  Tick();
  EXPECT_EQ(Count(hint), 2) << "the scene starts again";
  EXPECT_EQ(Var(ho99dialog), 1);
}

// The fist bump's arrival: only while a player still stands in the elevator unit ho14, and only
// once; the players walking in from ho15 never start it.
struct Arrival {
  const char* name;
  int32_t one, two;
  int expected;
};
class Ho99Arrival : public Ho99World, public testing::TestWithParam<Arrival> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenWorld()); }
};
TEST_P(Ho99Arrival, TheFistBumpsArrivalClosesOnlyForAPlayerInTheElevatorUnitAndOnce) {
  const Arrival& a = GetParam();
  Place(a.one, a.two);
  Ticks(200);
  EXPECT_EQ(Count(fistBumpArrives), a.expected);
  if (a.expected == 1) {
    EXPECT_EQ(FirstTickOf(fistBumpArrives), 6);
    EXPECT_EQ(FirstTickOf("EndScriptedScene()"), 36);
    EXPECT_EQ(Var(unitintro), 1);
  }
}
INSTANTIATE_TEST_SUITE_P(
    Players, Ho99Arrival,
    testing::Values(Arrival{"BothHere", ho99, ho99, 0}, Arrival{"WalkingInFromHo15", ho15, ho99, 0},
                    Arrival{"PlayerOneInHo14", ho14, ho99, 1},
                    Arrival{"PlayerTwoInHo14", ho99, ho14, 1}),
    CaseName);

// QO's or LORM's death fails the mission, once each.
class Ho99Death : public Ho99World, public testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenWorld()); }
};
TEST_P(Ho99Death, ADeadStoryCharacterFailsTheMissionOnce) {
  Ticks(3);
  EXPECT_EQ(Count(missionFailed), 0);
  world().Object(GetParam())->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  Ticks(5);
  EXPECT_EQ(Count(missionFailed), 1);
}
INSTANTIATE_TEST_SUITE_P(QoAndLorm, Ho99Death, testing::Values(qo, lorm));

TEST_F(Ho99, TheMusicRunsOnFromHo13AndQueuesTheTankOnceTheSceneIsOver) {
  TickWithMusicFlag();
  ASSERT_NO_FATAL_FAILURE(PlayTheScene());
  Ticks(40);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(0, \"MX_HO13_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
                   "QueueMusicTrack(3841, \"BG_HO12_01\", 0)",
                   "SetMusicChannel(1, \"BG_HO12_01\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)",
                   "QueueMusicTrack(1280, \"MX_HO16_01\", 0)"}));
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(3841, \"BG_HO12_01\", 0)"), 31);
  EXPECT_EQ(FirstTickOf("QueueMusicTrack(1280, \"MX_HO16_01\", 0)") -
                FirstTickOf("SetMusicChannel(1, \"BG_HO12_01\", 0, 15)"),
            30);
}

// ho99's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho99EventWaits = {
    // the entry camera; the fist bump's arrival
    {0, 0, 27, 0},
    {0, 1, 39, 0},
    // the volume cameras and terrain group 30; LORM brought in
    {1, 0, 77, 0},
    {1, 1, 78, 0},
    {1, 2, 80, 0},
    {1, 3, 81, 0},
    {1, 4, 99, 0},
    // the scene with LORM spared
    {1, 5, 117, 0},
    {1, 5, 122, 0},
    {1, 5, 124, 0},
    {1, 5, 129, 20},
    {1, 5, 130, 0},
    {1, 5, 132, 20},
    {1, 5, 136, 0},
    {1, 5, 138, 0},
    {1, 5, 142, 20},
    {1, 5, 143, 0},
    {1, 5, 147, 20},
    {1, 5, 150, 0},
    {1, 5, 154, 20},
    {1, 5, 155, 0},
    {1, 5, 156, 1},
    {1, 5, 157, 0},
    {1, 5, 159, 20},
    {1, 5, 161, 0},
    {1, 5, 163, 0},
    {1, 5, 164, 0},
    {1, 5, 165, 0},
    {1, 5, 168, 0},
    {1, 5, 169, 0},
    {1, 5, 170, 30},
    {1, 5, 171, 0},
    {1, 5, 172, 120},
    {1, 5, 176, 5},
    // the scene with LORM shot
    {1, 6, 194, 0},
    {1, 6, 196, 0},
    {1, 6, 201, 20},
    {1, 6, 202, 0},
    {1, 6, 204, 20},
    {1, 6, 208, 0},
    {1, 6, 210, 0},
    {1, 6, 214, 20},
    {1, 6, 215, 0},
    {1, 6, 219, 20},
    {1, 6, 221, 0},
    {1, 6, 225, 20},
    {1, 6, 226, 0},
    {1, 6, 227, 1},
    {1, 6, 228, 0},
    {1, 6, 230, 20},
    {1, 6, 232, 0},
    {1, 6, 234, 0},
    {1, 6, 237, 0},
    {1, 6, 238, 0},
    {1, 6, 242, 0},
    // the arrow; the cabinet's push
    {1, 7, 256, 0},
    {1, 7, 257, 600},
    {1, 7, 258, 0},
    {1, 9, 281, 0},
    {1, 9, 282, 0},
    {1, 9, 284, 0},
    // the music
    {2, 0, 330, 30},
    {2, 1, 344, 30},
};

const UnitWaits ho99Waits = {
    ho99EventWaits,
    {},
    {{1, 4}, {1, 5}},
};

TEST_F(Ho99, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho99).stateFlags = engine::UnitFlagMusic;
  ExpectRoad("ho99", ho99Waits, [&] {
    ASSERT_NO_FATAL_FAILURE(PlayTheScene());
    ASSERT_GT(PlayUntil(State(arrow, 1), 700), 0);
    Use(cabinet);
    ASSERT_GT(PlayUntil(toHo16, 40), 0);
    Ticks(3);
  });
}

TEST(Ho99Module, HandsOutItsVariableTableInOrder) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho99", 2280,
      {"unitintro", "introlorm", "ho99dialog", "showarrow", "continue", "qoisdead", "lormisdead",
       "aaa_temp_spawn_lorm", "vohandle", "dialogdone", "pushingcabinet", "music_guard01",
       "mxpass1", "music_guard02", "mxpass2", "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked", "play", "killwatcher"});
}

}  // namespace
