// te4, the spotlight street before the bridge, loaded from te_scripts.so and played in the
// stand-in engine: the first player's arrival with the arrival wave and the five spotlights, each
// spotlight's alarm with the mortar fired at its spot target (the first also bringing a wave),
// the bridge fight with its turret, the support wave, the heavy's wave started again every 10.0,
// the volume cameras and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t te4 = engine::unit::te4;
constexpr int32_t nowhere = 0;  // a player who stands in no unit
constexpr int32_t mortar = 3495;
constexpr int32_t turret = 3496;
constexpr int32_t hackPrompt = 3497;
constexpr engine::Vec4 outOfSight = {-100000.0f, 0.0f, 0.0f, 0.0f};

// The five spotlights and their spot targets, in the order they are set up.
struct Light {
  int32_t light;
  int32_t target;
};
constexpr Light lights[] = {{3471, 3472}, {3474, 3473}, {3475, 3476}, {3477, 3478}, {3480, 3479}};
// Where spotlight k stands: far from the others and from the players' way.
constexpr engine::Vec4 LightSpot(int k) {
  return {10000.0f * static_cast<float>(k + 1), 5000.0f, 0.0f, 0.0f};
}

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(81," + std::to_string(n) + "))"; }
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(81," + std::to_string(g) + "), 1)";
}
// The mortar sent onto a spot target and fired.
Texts MortarShot(int32_t target) {
  return {"SendMessage(object(3495), MsgMoveToTarget, {" + Object(target) +
              ", mount -1, offset (0, 0, 75)})",
          "SendMessage(object(3495), MsgSetObjectState, 0)"};
}

const Texts musicChain = {
    "SetMusicChannel(0, \"BG_TE1_01\", 0, 30)", "SetMusicChannel(1, \"\", 30, 0)",
    "QueueMusicTrack(1281, \"MX_TE5_01\", 0)",  "SetMusicChannel(1, \"MX_TE5_01\", 0, 5)",
    "SetMusicChannel(0, \"\", 30, 0)",          "QueueMusicTrack(7680, \"BG_TE1_01\", 0)",
    "SetMusicChannel(0, \"BG_TE1_01\", 0, 30)", "SetMusicChannel(1, \"\", 60, 0)",
    "QueueMusicTrack(1281, \"MX_TE5_02\", 0)"};

// te4 as the players come from te3: its markers, the five spotlights with their spot targets
// standing by them, the mortar, its volumes and terrain groups; the players in no unit yet and
// out of every spotlight's sight.
class Te4World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te4", te4));
    sim::World& w = world();
    for (int32_t n = 3496; n <= 3507; ++n) w.AddPlacement(te4, n);
    for (int k = 0; k < 5; ++k) {
      for (int32_t n : {lights[k].light, lights[k].target}) {
        w.AddPlacement(te4, n, LightSpot(k));
        sim::ObjectState& o = w.AddObject(n);
        o.record.position = LightSpot(k);
        o.live = false;  // there once the scripts spawn it
      }
    }
    w.AddObject(mortar);
    for (int32_t volume = 613; volume <= 617; ++volume) w.AddVolume(te4, volume);
    for (int32_t group : {30, 50}) w.AddTerrainGroup(te4, group);
    for (int player : {1, 2}) w.Player(player).record.position = outOfSight;
    Place(nowhere, nowhere);
  }
  // Player one arrives with player two; the spotlights are set up and mounted.
  void Arrive() {
    Place(te4, te4);
    TicksUntil(8);
  }
  // Player one steps into spotlight k's sight: the tick its spotted variable comes up, or -1.
  int32_t SpottedBy(int k) {
    world().Player(1).record.position = LightSpot(k);
    const std::string spotted = "spotted" + std::to_string(k + 1);
    return RunUntil([&] { return Var(spotted.c_str()) == 1; }) ? Now() : -1;
  }
  void Clear(int32_t wave) { world().ClearWave(wave); }
};
using Te4 = WorldTest<Te4World>;

// Whichever player comes first sets the unit going; the wave and the spotlights come 5.0 later.
struct Arrival {
  const char* name;
  int32_t one, two;
};
class Te4Arrival : public WorldCases<Te4World, Arrival> {};

TEST_P(Te4Arrival, TheFirstPlayerInBringsTheArrivalWaveAndTheFiveSpotlights5Later) {
  Tick();
  EXPECT_EQ(Count(Wave(404)), 0) << "nobody here yet";
  Place(GetParam().one, GetParam().two);
  Tick();
  EXPECT_EQ(Var("te4cameraintro"), 1);
  const int32_t arrived = Now();
  Ticks(4);
  EXPECT_EQ(Count(Wave(404)), 0);
  Tick();
  Texts setUp = {Wave(404)};
  for (const Light& l : lights) {
    setUp.push_back(Spawn(l.target));
    setUp.push_back(Spawn(l.light));
  }
  EXPECT_EQ(Did(), setUp) << "5.0 after tick " << arrived;
  Tick();
  Texts mounted;
  for (const Light& l : lights) {
    mounted.push_back("AttachToMount(" + Object(l.light) + ", " + std::to_string(l.target) +
                      ", -1)");
  }
  EXPECT_EQ(Did(), mounted);
  Place(te4, te4);
  Ticks(30);
  EXPECT_EQ(Count(Wave(404)), 1) << "the arrival runs once";
}
INSTANTIATE_TEST_SUITE_P(Te4, Te4Arrival,
                         testing::Values(Arrival{"PlayerOne", te4, nowhere},
                                         Arrival{"PlayerTwo", nowhere, te4}),
                         CaseName);

// Each spotlight's alarm: its wave (the first only) on the tick after the sighting, the mortar
// flags (for the last two 90.0 later), the shot at its spot target 15.0 after them, and no
// second alarm while the spotted variable stays up.
struct Sighting {
  const char* name;
  int k;
  int32_t wave;   // 0: none
  int32_t delay;  // before the mortar flags
};
class Te4Alarm : public WorldCases<Te4World, Sighting> {};

TEST_P(Te4Alarm, ASightingRaisesTheAlarmOnceAndTheMortarFiresAtTheSpotTarget) {
  const Sighting& c = GetParam();
  Arrive();
  const std::size_t mark = engine_.Mark();
  const int32_t spotted = SpottedBy(c.k);
  ASSERT_GT(spotted, 0);
  Tick();
  EXPECT_EQ(Var(("spawn_alert_" + std::to_string(c.k + 1)).c_str()), 1);
  EXPECT_EQ(Count(Wave(402)), c.wave != 0 ? 1 : 0);
  if (c.wave != 0) {
    EXPECT_TRUE(Contains(Did(), Wave(402))) << "with the alarm";
  }
  if (c.delay > 0) {
    Ticks(c.delay - 1);
    EXPECT_EQ(Var("te4firemortar01"), 0) << "not before " << c.delay;
    Tick();
  }
  EXPECT_EQ(Var("te4firemortar01"), 1);
  EXPECT_EQ(Var("activemortar01"), 1);
  const int32_t flagged = Now();
  const int32_t shot = PlayUntil(MortarShot(lights[c.k].target)[0], 100);
  EXPECT_EQ(shot, flagged + 15);
  EXPECT_TRUE(ContainsRun(Did(), MortarShot(lights[c.k].target)));
  Ticks(120);
  EXPECT_EQ(Count(MortarShot(lights[c.k].target)[0]), 1) << "one alarm per spotlight";
  for (const std::string& call : DidSince(mark))
    EXPECT_FALSE(call.starts_with("StartWave(") && call != Wave(402)) << call;
}
INSTANTIATE_TEST_SUITE_P(Te4, Te4Alarm,
                         testing::Values(Sighting{"First", 0, 402, 0}, Sighting{"Second", 1, 0, 0},
                                         Sighting{"Third", 2, 0, 0}, Sighting{"Fourth", 3, 0, 90},
                                         Sighting{"Fifth", 4, 0, 90}),
                         CaseName);

TEST_F(Te4, TheFirstAlarmAndTheBridgeEachStartWave402) {
  Arrive();
  ASSERT_GT(SpottedBy(0), 0);
  Tick();
  world().FireVolume(te4, 613);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(401), Wave(402)}));
  EXPECT_EQ(Count(Wave(402)), 2);
}

TEST_F(Te4, TheBridgeBringsTwoWavesAndTheTurretWhoseHackRunsFromItsTerminal) {
  Arrive();
  world().FireVolume(te4, 613);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(401), Wave(402), Spawn(turret)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{"SetObjectPart(object(3496), 6, 0)", Spawn(hackPrompt)}));
  // a player at the terminal uses it, and it runs the hack
  world().Player(2).record.position = world().Object(hackPrompt)->record.position;
  Tick();
  EXPECT_EQ(Var("player_near_turret1"), 1);
  world().Object(hackPrompt)->attributes[engine::AttrScriptedState] = 3;
  Tick();
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(3497), MsgRequestState, 1)"));
  world().Object(hackPrompt)->attributes[engine::AttrScriptedState] = 2;
  Ticks(2);
  EXPECT_EQ(Var("icondestroy1"), 1);
  EXPECT_TRUE(Contains(All(), "SendMessage(object(3496), MsgTurretHackB, 1)"));
  Ticks(20);
  EXPECT_EQ(Count(Wave(401)), 1) << "the bridge is set up once";
  EXPECT_EQ(Count(Spawn(turret)), 1);
}

TEST_F(Te4, Volume615BringsTheSupportWaveOnce) {
  Arrive();
  world().FireVolume(te4, 615);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(406)});
  Ticks(30);
  EXPECT_EQ(Count(Wave(406)), 1);
}

// Volume 614 brings the heavy's wave 10.0 later, and again 10.0 after the block arms anew on the
// next tick, also after its clear, which hides terrain group 50 once.
TEST_F(Te4, TheHeavysWaveComesAgainAndAgainAndItsFirstClearHidesGroup50) {
  Arrive();
  world().FireVolume(te4, 614);
  Tick();
  const int32_t fired = Now();
  const int32_t first = PlayUntil(Wave(405), 30);
  EXPECT_EQ(first, fired + 10);
  EXPECT_EQ(PlayUntil(Wave(405), 30), first + 11);
  EXPECT_EQ(Count(Group(50)), 0);
  Clear(405);
  Tick();
  EXPECT_EQ(Var("heavydead"), 1);
  EXPECT_EQ(Did(), Texts{Group(50)});
  EXPECT_GT(PlayUntil(Wave(405), 30), 0) << "started again after the clear";
  Ticks(30);
  EXPECT_EQ(Count(Group(50)), 1);
}

// A player in a camera volume gets its camera and camera state on every tick; volume 614 also
// hides terrain group 30 in that player's view.
struct VolumeCamera {
  const char* name;
  int32_t volume, state, pos, target, third;
};
class Te4Camera : public WorldCases<Te4World, VolumeCamera> {};

TEST_P(Te4Camera, APlayerInTheVolumeGetsItsCameraOnEveryTick) {
  const VolumeCamera& c = GetParam();
  Arrive();
  world().SetOccupants(te4, c.volume, engine::OccupantPlayerTwo);
  Tick();
  Texts expected = CameraCalls(te4, 2, c.pos, c.target, c.third, 25, 200, 0, 60);
  if (c.volume == 614)
    expected = Joined({expected, {"SelectPlayerView(2)", Group(30), "SelectPlayerView(0)"}});
  EXPECT_EQ(Did(), expected);
  Tick();
  EXPECT_EQ(Did(), expected);
  EXPECT_EQ(Var("g_camerastate2"), c.state);
}
INSTANTIATE_TEST_SUITE_P(Te4, Te4Camera,
                         testing::Values(VolumeCamera{"Bridge613", 613, 2, 3502, 3503, 3503},
                                         VolumeCamera{"Street616", 616, 1, 3498, 3501, 3499},
                                         VolumeCamera{"Heavy614", 614, 3, 3504, 3507, 3505},
                                         VolumeCamera{"Bridge617", 617, 2, 3502, 3503, 3503}),
                         CaseName);

TEST_F(Te4, EachPlayerGetsTheEntryCameraOnArrival) {
  Place(te4, te4);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(te4, 1, 3498, 3499, 3499, 25, 200, 1, 60)));
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(te4, 2, 3498, 3499, 3499, 25, 200, 1, 60)));
}

TEST_F(Te4, TheMusicWaitsForTheBridgeAndTheHeavysEnd) {
  Place(te4, te4);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(MusicCalls(engine_), Texts(musicChain.begin(), musicChain.begin() + 3));
  Var("heavydead") = 1;  // the heavy down before the bridge: the chain still waits for it
  Ticks(10);
  EXPECT_EQ(MusicCalls(engine_).size(), 3u);
  world().FireVolume(te4, 613);
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
}

const WaitTable te4Waits = {
    // entry camera; arrival
    {0, 0, 27, 0, "setcameraunitentry ends in its tick"}, {0, 1, 41, 0, "sync_lagging_player ends in its tick"}, {0, 1, 43, 5},
    // the five alarms
    {0, 2, 67, 15}, {0, 2, 69, 90}, {0, 3, 82, 15}, {0, 3, 84, 90}, {0, 4, 97, 15},
    {0, 4, 99, 90}, {0, 5, 109, 90}, {0, 5, 112, 15}, {0, 5, 114, 90}, {0, 6, 124, 90},
    {0, 6, 127, 15}, {0, 6, 129, 90},
    // cameras, terrain group 30, the heavy's wave and its end
    {1, 0, 137, 0, "signalcamera ends in its tick"}, {1, 3, 161, 0, "signalcamera ends in its tick"}, {2, 0, 165, 0, "signalcamera ends in its tick"}, {2, 1, 166, 0, "signalterraingrouphide ends in its tick"}, {2, 2, 172, 10},
    {2, 3, 183, 0}, {2, 4, 186, 0, "signalcamera ends in its tick"},
    // the music
    {3, 0, 208, 30}, {3, 1, 222, 30}, {3, 2, 236, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te4Road = {
    te4Waits,
    {{"getfiremortar01", {{0, 0, 15, 0}, {0, 0, 16, 0}}}},
    {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {2, 3}, {3, 0}, {3, 1}, {3, 2}},
};
// The whole street with terrain groups turning up late: the arrival, each spotlight spotting
// player one in turn, the bridge, the support wave, the heavy's wave cleared; the music held on
// past its last step.
TEST_F(Te4, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  LateLevelData::Install(engine_, {.objects = {3471, 3472, 3473, 3474, 3475, 3476, 3477, 3478,
                                               3479, 3480, turret, hackPrompt},
                                   .units = {te4}});
  ExpectRoad("te4", te4Road, [&] {
    Place(te4, nowhere);
    TickWithMusicFlag();
    TicksUntil(8);
    for (int k = 0; k < 5; ++k) ASSERT_GT(SpottedBy(k), 0) << k;
    world().Player(1).record.position = outOfSight;
    ASSERT_TRUE(RunUntilCalled(MortarShot(lights[4].target)[1]));
    world().FireVolume(te4, 613);
    world().FireVolume(te4, 615);
    world().FireVolume(te4, 616);
    world().FireVolume(te4, 614);
    ASSERT_TRUE(RunUntilCalled(Wave(405)));
    Clear(405);
    ASSERT_TRUE(RunUntilCalled(Group(50)));
    world().FireVolume(te4, 617);
    ASSERT_TRUE(RunUntilCalled(musicChain.back()));
    Ticks(100);
  });
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), musicChain);
  EXPECT_EQ(Count(Wave(402)), 2);
}

TEST_F(Te4, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te4");
}

TEST(Te4Module, VariableTableNamesTheUnitsVariablesInOrder) {
  std::vector<std::string> names = {
      "te4cameraintro",      "spotted1",            "spotted2",      "spotted3",
      "spotted4",            "spotted5",            "spawn_alert_1", "te4firemortar01",
      "activemortar01",      "spawn_alert_2",       "spawn_alert_3", "spawn_alert_4",
      "spawn_alert_5",       "setup_bridge_combat", "player_near_turret1",
      "icondestroy1",        "supportattack",       "heavydead",     "mxguard01",
      "mxpass1",             "mxguard02",           "mxpass2",       "mxguard03",
      "mxpass3"};
  // the standard set, without the two words of units with dialogues
  names.insert(names.end(), standardVariables.begin(), standardVariables.end() - 2);
  ExpectConsecutiveVariables(TE_SCRIPTS, "te4", 3349, names);
}


// The one mortar under two alarms, a shot that waits for its target under te4's
// own trace, and the bridge and support blocks that keep no line.

TEST_F(Te4, TwoSightingsWithinTheSame15EachBringTheirOwnShotFromTheOneMortar) {
  Arrive();
  Var("spotted1") = 1;
  Tick();
  const int32_t first = Now();
  Ticks(6);
  Var("spotted3") = 1;
  Tick();
  const int32_t second = Now();
  EXPECT_EQ(PlayUntil(MortarShot(lights[0].target)[0], 20), first + 15);
  EXPECT_EQ(PlayUntil(MortarShot(lights[2].target)[0], 20), second + 15);
  EXPECT_EQ(Count(MortarShot(lights[0].target)[1]), 2) << "the one mortar fired twice";
}

TEST_F(Te4, AShotAtASpotTargetTakenAwayWaitsWithoutFiringUnderTe4sTrace) {
  Arrive();
  world().KillObject(lights[0].target);
  TraceOn();
  Var("spotted1") = 1;
  Ticks(17);
  EXPECT_TRUE(Contains(TraceNow(), "te4_proc_getfiremortar01_block0_line 15"));
  Ticks(100);
  EXPECT_EQ(Count(MortarShot(lights[0].target)[1]), 0);
  EXPECT_TRUE(Contains(TraceNow(), "te4_proc_getfiremortar01_block0_line 15")) << "still waiting";
  Var("spotted2") = 1;
  EXPECT_GT(PlayUntil(MortarShot(lights[1].target)[0], 20), 0)
      << "another light's alarm fires all the same";
}

TEST_F(Te4, TheBridgeAndSupportBlocksPrintNoTrace) {
  Arrive();
  TraceOn();
  world().FireVolume(te4, 613);
  world().FireVolume(te4, 615);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(401), Wave(402)}));
  EXPECT_TRUE(Contains(Did(), Wave(406)));
  const Texts trace = TraceNow();
  EXPECT_TRUE(Contains(trace, "te4_event01_block0_line 0")) << "the camera block beside them";
  for (const std::string& line : trace) {
    EXPECT_FALSE(line.starts_with("te4_event01_block1_") || line.starts_with("te4_event01_block2_"))
        << line;
  }
}

}  // namespace
