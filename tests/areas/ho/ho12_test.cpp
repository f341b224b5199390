// ho12, the floor where the players free LORM, loaded from ho_scripts.so and played in the
// stand-in engine: LORM heard on entry, the two fights, the rescue prompt only once waves 1204,
// 1206 and 1207 are won, the rescue talk, the breach offered only with LORM free, his run-in and
// the first fetch's prompt only inside his box, the swap of his two objects, the last fight and
// the second fetch ended by his arrival or its fallback, the death watch over both objects, the
// music on either road and the waits of the main road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho12 = engine::unit::ho12;
constexpr int32_t DoorBreached = 2;  // the breach door's use state once breached
constexpr int32_t Lorm = 2246, LormLater = 2286, Rescue = 2283, Door = 2290;
constexpr int32_t FirstFetch = 2284, SecondFetch = 2285;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(54," + std::to_string(n) + "))"; }
std::string Removed(int32_t n) { return "RemoveObject(object(" + std::to_string(n) + "), 1)"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string MoveTo(int32_t n, int32_t marker) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgMoveOrder, {placement(54," +
         std::to_string(marker) + "), 0, 2, 5})";
}
const std::string failed = "SendMessage(player1, MsgMissionFailed, 0)";

// The floor as the players walk in from ho11: its markers (each at a spot of its own), the
// breach door and flashbang, the shield, the objects switched by state, the terrain groups and
// the volumes; both players in the unit.
class Ho12World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho12", ho12));
    sim::World& w = world();
    for (int32_t m : {2246, 2247, 2250, 2256, 2257, 2258, 2259, 2260, 2263, 2281, 2283, 2284,
                      2285, 2286, 2287, 2294, 2295, 2296, 2297, 2298, 2299, 2300, 2301, 2302, 2303})
      w.AddPlacement(ho12, m, {static_cast<float>(m) * 1000.0f, 0, 0, 1});
    for (int32_t object : {Door, 2282, 2280, 2289, 2288, 2291, 2292, 2293}) w.AddObject(object);
    for (int32_t group : {32, 33, 34, 35, 40}) w.AddTerrainGroup(ho12, group);
    for (int32_t volume : {390, 391, 392, 393}) w.AddVolume(ho12, volume);
    Place(ho12, ho12);
  }
  void Fire(int32_t volume) { world().FireVolume(ho12, volume); }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // LORM (object `n`) stands at marker `m`, offset by `dx` on x.
  void Stand(int32_t n, int32_t m, float dx = 0.0f) {
    engine::Vec4 at = world().PlacementOf(ho12, m)->record.position;
    at.x += dx;
    world().Object(n)->record.position = at;
  }
  void Use(int32_t n, int32_t useState = 1) {
    world().Object(n)->attributes[engine::AttrUseState] = useState;
  }
  // Both fights won, the rescue prompt used and the talk over: LORM sent to 2250.
  void LormFreed() {
    Fire(392);
    Fire(390);
    Ticks(25);
    Clear({1204, 1206, 1207});
    ASSERT_TRUE(RunUntilCalled(Spawn(Rescue)));
    Use(Rescue);
    ASSERT_TRUE(RunUntilCalled("EndScriptedScene()"));
  }
  // The door breached, LORM in after 290.0 and the room cleared: the first fetch offered.
  void FirstFetchOffered() {
    ASSERT_NO_FATAL_FAILURE(LormFreed());
    Use(Door, DoorBreached);
    ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2256)));
    Stand(Lorm, 2256);
    Clear({1205});
    ASSERT_TRUE(RunUntilCalled(Spawn(FirstFetch)));
  }
  // The first fetch run through (LORM swapped) and the door beyond it open.
  void FirstFetchDone() {
    ASSERT_NO_FATAL_FAILURE(FirstFetchOffered());
    Use(FirstFetch);
    ASSERT_TRUE(RunUntilCalled("SetTerrainGroupHidden(group(54,34), 0)"));
  }
  // The last fight won, the second fetch's prompt used and LORM sent back to 2259.
  void SecondFetchUnderWay() {
    ASSERT_NO_FATAL_FAILURE(FirstFetchDone());
    Fire(393);
    Tick();
    Clear({1208, 1209});
    ASSERT_TRUE(RunUntilCalled(Spawn(SecondFetch)));
    Use(SecondFetch);
    ASSERT_TRUE(RunUntilCalled(MoveTo(LormLater, 2257)));
  }
};
using Ho12 = WorldTest<Ho12World>;

// Either player walking in first: LORM's first line, the money pickup registered once; its
// object only comes with the end of the second fetch.
TEST_F(Ho12, EitherPlayerWalkingInHearsLormAndRegistersTheMoneyOnce) {
  Place(0, ho12);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"RegisterPickup(11)"}), "");
  Place(ho12, ho12);
  Ticks(5);
  EXPECT_EQ(Count("RegisterPickup(11)"), 1);
  EXPECT_EQ(Count("CollectPickup(11)"), 0) << "the money's object is not there yet";
  EXPECT_EQ(Var("ho12entered"), 1);
  ASSERT_TRUE(RunUntil([&] { return !Calls("StartVoiceLine(", "LORM_L04_OBJ_018").empty(); }));
}

// The fights: 392 brings 1202 and 20.0 later 1204; 390 brings LORM, 1206, 1207 and his second
// line. The rescue prompt waits for 1204, 1206 and 1207, not 1202, which the rescue ends.
TEST_F(Ho12, TheRescuePromptNeedsThreeWavesWonAndTheRescueEndsTheFirst) {
  Fire(392);
  Tick();
  const int32_t fired = Now();
  ASSERT_TRUE(RunUntilCalled(Wave(1204)));
  EXPECT_EQ(FirstTickOf(Wave(1204)), fired + 20);
  Fire(390);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {Spawn(Lorm), Wave(1206), Wave(1207)}), "");
  EXPECT_EQ(Var("triggermusiclorm"), 1);
  Clear({1206, 1207});
  Ticks(5);
  EXPECT_EQ(Count(Spawn(Rescue)), 0) << "wave 1204 still fought";
  EXPECT_EQ(Var("breachready"), 0) << "no breach before LORM is free";
  Clear({1204});
  Tick();
  EXPECT_EQ(Count(Spawn(Rescue)), 1);
  Use(Rescue);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"EndWave(1202)", Removed(Rescue)}), "");
  ASSERT_TRUE(RunUntilCalled("EndScriptedScene()"));
  EXPECT_EQ(FirstMissing(All(), {"RampSoundGroup(9, 60, 30)", "ShowText(412140)",
                                 "ShowText(412150)", "ShowText(412160)", "ShowText(412170)",
                                 "ShowText(412180)", "ShowText(412190)", MoveTo(Lorm, 2250),
                                 "RampSoundGroup(9, 100, 30)", "FadeScreenLayer(11, 0, 30)"}),
            "");
  EXPECT_EQ(Var("triggermusiclormdone"), 1);
  EXPECT_EQ(Var("breachready"), 1);
}

// The breach: the door's use state 2 starts wave 1205 and, 290.0 later, LORM's run-in; he must
// stand within 300.0 of 2256 on every axis with the room cleared before the first fetch's prompt.
TEST_F(Ho12, AfterTheBreachLormRunsInAndOnlyInsideHisBoxIsTheFirstFetchOffered) {
  ASSERT_NO_FATAL_FAILURE(LormFreed());
  Use(Door, DoorBreached);
  Tick();
  const int32_t breached = Now();
  EXPECT_EQ(Count(Wave(1205)), 1);
  ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2256)));
  EXPECT_EQ(FirstTickOf(MoveTo(Lorm, 2256)), breached + 290);
  Clear({1205});
  Stand(Lorm, 2256, 300.5f);
  Ticks(5);
  EXPECT_EQ(Count(Spawn(FirstFetch)), 0) << "outside the box";
  Stand(Lorm, 2256, -300.0f);
  Tick();
  EXPECT_EQ(Count(Spawn(FirstFetch)), 1) << "the box's edge counts";
}

// The first fetch: LORM sent by 2256 to 2258, his first object removed 150.0 later and his
// second brought in and sent to 2260; 90.0 later 2287 comes and 2291 goes to state 0 for 600.0;
// with the room cleared, terrain group 32 goes and 34 comes. Only his second object can now
// fail the mission.
TEST_F(Ho12, TheFirstFetchSwapsLormsObjectsAndOpensTheWayOn) {
  ASSERT_NO_FATAL_FAILURE(FirstFetchOffered());
  Use(FirstFetch);
  ASSERT_TRUE(RunUntilCalled(MoveTo(Lorm, 2258)));
  const int32_t sent = Now();
  EXPECT_EQ(FirstMissing(All(), {Removed(FirstFetch), MoveTo(Lorm, 2256), MoveTo(Lorm, 2258)}), "");
  ASSERT_TRUE(RunUntilCalled(MoveTo(LormLater, 2260)));
  EXPECT_EQ(FirstTickOf(Removed(Lorm)), sent + 150);
  EXPECT_EQ(FirstTickOf(Spawn(LormLater)), sent + 150);
  ASSERT_TRUE(RunUntilCalled(State(2291, 0)));
  EXPECT_EQ(FirstTickOf(Spawn(2287)), sent + 150 + 90);
  EXPECT_EQ(FirstMissing(All(), {"SetTerrainGroupHidden(group(54,32), 1)",
                                 "SetTerrainGroupHidden(group(54,34), 0)"}),
            "");
  EXPECT_EQ(Count(failed), 0) << "LORM's first object removed, not dead";
  world().KillInPlace(LormLater);
  Ticks(3);
  EXPECT_EQ(Count(failed), 1);
  EXPECT_EQ(Var("lormisdead"), 1);
}

// The second fetch: LORM to 2257 for 120.0, back to 2259 for 110.0, object 2288 removed; then
// either LORM within 160.0 of 2247 or, 90.0 later, the fallback ends it: the money brought in,
// groups 33 and 35 swapped, 2292 and 2293 in state 0, LORM sent to 2263 145.0 later, and the
// money collected once its object is gone.
struct Ending {
  const char* name;
  bool lormArrives;
  int32_t endsAfterRemoval;  // ticks from 2288's removal to the money
};
class Ho12SecondFetch : public WorldCases<Ho12World, Ending> {};

TEST_P(Ho12SecondFetch, EndsOnLormsArrivalOrItsFallback) {
  const Ending& e = GetParam();
  ASSERT_NO_FATAL_FAILURE(SecondFetchUnderWay());
  EXPECT_EQ(Count(Removed(SecondFetch)), 1);
  ASSERT_TRUE(RunUntilCalled(Removed(2288)));
  const int32_t removed = Now();
  EXPECT_EQ(FirstTickOf(MoveTo(LormLater, 2259), FirstTickOf(MoveTo(LormLater, 2257))),
            removed - 110);
  Stand(LormLater, 2247, e.lormArrives ? 160.0f : 160.5f);
  ASSERT_TRUE(RunUntilCalled(Spawn(2281)));
  EXPECT_EQ(Now(), removed + e.endsAfterRemoval);
  ASSERT_TRUE(RunUntilCalled(MoveTo(LormLater, 2263)));
  const int32_t last = Now();
  EXPECT_EQ(FirstMissing(All(), {"SetTerrainGroupHidden(group(54,33), 1)",
                                 "SetTerrainGroupHidden(group(54,35), 0)", State(2292, 0),
                                 State(2293, 0)}),
            "");
  EXPECT_EQ(FirstTickOf(State(2293, 0)) + 145, last);
  // 455.0 after LORM is sent on, 2292 and 2293 go back to state 1
  ASSERT_TRUE(RunUntilCalled(State(2293, 1)));
  EXPECT_EQ(FirstTickOf(State(2292, 1)), last + 455);
  EXPECT_EQ(FirstMissing(All(), {State(2292, 0), State(2293, 0), State(2292, 1), State(2293, 1)}),
            "");
  world().KillObject(2281);
  Ticks(2);
  EXPECT_EQ(Count("CollectPickup(11)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho12, Ho12SecondFetch,
                         testing::Values(Ending{"LormArrives", true, 1},
                                         Ending{"FallbackRunsOut", false, 90}),
                         CaseName);

// LORM's first object dying before the fetch fails the mission, once.
TEST_F(Ho12, LormDyingInTheFightFailsTheMissionOnce) {
  Fire(390);
  Ticks(2);
  world().KillInPlace(Lorm);
  Ticks(5);
  EXPECT_EQ(Count(failed), 1);
}

// The music: the background on arrival, LORM's theme at volume 390, the background once it
// stops or the rescue talk is over, the other theme at the breach, and the background again
// once that stops.
struct Music {
  const char* name;
  bool byTheTalk;  // the rescue talk over; else channel 0 falls quiet
};
class Ho12Music : public WorldCases<Ho12World, Music> {};

TEST_P(Ho12Music, EachStepOnceInItsTurn) {
  const Music& m = GetParam();
  TickWithMusicFlag();
  Ticks(35);
  Var("triggermusiclorm") = 1;
  Ticks(155);
  if (m.byTheTalk) Var("triggermusiclormdone") = 1; else world().StopMusic(engine::Channel0);
  Ticks(65);
  Var("launch_breach") = 1;
  Ticks(155);
  world().StopMusic(engine::Channel0);
  Ticks(80);
  TickWithMusicFlag();
  world().StopMusic(engine::Channel0);
  Ticks(5);
  const Texts expected = {
      "SetMusicChannel(1, \"BG_HO12_01\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)",
      "QueueMusicTrack(1280, \"MX_HO12_02\", 0)",
      "SetMusicChannel(0, \"MX_HO12_02\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
      "QueueMusicTrack(3841, \"BG_HO12_01\", 0)",
      "SetMusicChannel(1, \"BG_HO12_01\", 0, 15)", "SetMusicChannel(0, \"\", 60, 0)",
      "QueueMusicTrack(1280, \"MX_HO12_01\", 0)",
      "SetMusicChannel(0, \"MX_HO12_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)",
      "QueueMusicTrack(3841, \"BG_HO12_01\", 0)",
      "SetMusicChannel(1, \"BG_HO12_01\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)",
      "QueueMusicTrack(1280, \"MX_HO12_02\", 0)"};
  EXPECT_EQ(MusicCalls(engine_), expected);
}

INSTANTIATE_TEST_SUITE_P(Ho12, Ho12Music,
                         testing::Values(Music{"ByTheRescueTalk", true},
                                         Music{"ByAQuietChannel", false}),
                         CaseName);

// The entry camera on the first tick, and a player standing in one of the floor's camera volumes
// gets that part of the floor's camera.
struct FloorCamera {
  const char* name;
  int32_t volume;  // 0: the entry camera on the first tick
  int view;
  int32_t state;
  Texts camera;
};
class Ho12Cameras : public WorldCases<Ho12World, FloorCamera> {};

TEST_P(Ho12Cameras, APlayerGetsThePartOfTheFloorHeStandsIn) {
  const FloorCamera& c = GetParam();
  Tick();
  if (c.volume != 0) {
    world().SetOccupants(ho12, c.volume,
                         c.view == 1 ? engine::OccupantPlayerOne : engine::OccupantPlayerTwo);
    Tick();
  }
  EXPECT_TRUE(ContainsRun(Did(), c.camera)) << testing::PrintToString(Did());
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.state);
}

Texts FloorCameraCalls(int view, int32_t pos, int32_t target, int32_t param226) {
  return CameraCalls(ho12, view, pos, target, target, 25, 200, param226, 60);
}
INSTANTIATE_TEST_SUITE_P(
    Ho12, Ho12Cameras,
    testing::Values(FloorCamera{"EntryPlayerOne", 0, 1, 1, FloorCameraCalls(1, 2294, 2295, 1)},
                    FloorCamera{"EntryPlayerTwo", 0, 2, 1, FloorCameraCalls(2, 2294, 2295, 1)},
                    FloorCamera{"Volume391", 391, 1, 1, FloorCameraCalls(1, 2294, 2295, 0)},
                    FloorCamera{"Volume390", 390, 2, 2, FloorCameraCalls(2, 2296, 2297, 0)},
                    FloorCamera{"Volume393", 393, 1, 5, FloorCameraCalls(1, 2302, 2303, 1)}),
    CaseName);

// ho12's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho12EventWaits = {
    // entry camera and LORM's first line
    {0, 0, 26, 0},
    {0, 1, 51, 0},
    // the cameras, LORM's second line, terrain group 40 and the shield
    {1, 0, 67, 0},
    {1, 1, 68, 0},
    {1, 2, 69, 0},
    {1, 3, 99, 0},
    {1, 6, 134, 0},
    {1, 7, 135, 0},
    {1, 8, 141, 0},
    // the fights and the rescue
    {1, 9, 154, 20},
    {1, 12, 196, 0},
    {1, 13, 208, 0},
    {1, 13, 212, 0},
    {1, 13, 214, 0},
    {1, 13, 216, 0},
    {1, 13, 218, 0},
    {1, 13, 220, 0},
    {1, 13, 222, 0},
    {1, 13, 224, 0},
    {1, 13, 227, 0},
    {1, 13, 234, 5},
    // the breach and the run-in
    {1, 15, 262, 0},
    {1, 16, 274, 230},
    {1, 16, 276, 60},
    {1, 16, 277, 0},
    // the first fetch
    {1, 18, 304, 0},
    {1, 18, 306, 0},
    {1, 18, 308, 150},
    {1, 18, 309, 0},
    {1, 19, 321, 0},
    {1, 19, 323, 90},
    {1, 20, 336, 0},
    {1, 20, 337, 600},
    {1, 20, 338, 0},
    {1, 21, 354, 0},
    {1, 21, 355, 0},
    // the last fight and the second fetch
    {1, 23, 389, 0},
    {1, 23, 392, 80},
    {1, 24, 404, 0},
    {1, 24, 406, 0},
    {1, 24, 407, 120},
    {1, 25, 418, 0},
    {1, 25, 419, 110},
    {1, 25, 420, 0},
    {1, 25, 422, 90},
    {1, 26, 438, 0},
    {1, 26, 439, 0},
    {1, 26, 440, 0},
    {1, 26, 441, 0},
    {1, 26, 442, 145},
    {1, 26, 443, 0},
    {1, 26, 444, 455},
    {1, 26, 445, 0},
    {1, 26, 446, 0},
    // the music
    {3, 0, 483, 30},
    {3, 1, 531, 150},
    {3, 2, 551, 60},
    {3, 3, 565, 30},
    {3, 3, 567, 120},
    {3, 4, 580, 75}};

const UnitWaits ho12Waits = {
    ho12EventWaits,
    {},
    {{0, 1},  {1, 3},  {1, 9},  {1, 10}, {1, 11}, {1, 12}, {1, 13}, {1, 15},
     {1, 16}, {1, 17}, {1, 18}, {1, 19}, {1, 20}, {1, 21}, {1, 23}, {1, 24},
     {1, 25}, {1, 26}, {3, 0},  {3, 1},  {3, 2},  {3, 3}},
};

// The main road with the level data late: the fights, the rescue, the breach, both fetches (the
// second ended by its fallback) and the music.
TEST_F(Ho12, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho12).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho12", ho12Waits, [&] {
    Tick();
    engine_.Unit(ho12).stateFlags = 0;
    for (int32_t volume : {390, 391, 393})
      world().SetOccupants(ho12, volume, engine::OccupantPlayerOne);
    ASSERT_NO_FATAL_FAILURE(FirstFetchDone());
    Fire(393);
    Tick();
    Clear({1208, 1209});
    ASSERT_TRUE(RunUntilCalled(Spawn(SecondFetch)));
    Use(SecondFetch);
    ASSERT_TRUE(RunUntilCalled(State(2293, 1)));
    Ticks(5);
  });
}

TEST_F(Ho12, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("ho12");
}

TEST(Ho12Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho12", 2109,
      {"ho12entered", "vohandle", "ho12dialog2", "triggermusiclorm", "ani_money_register",
       "ani_money_low01_pickup", "fight1activated", "fight2activated", "lormcanberescued",
       "lormrescued", "ho12dialog3", "triggermusiclormdone", "breachready", "breachguard1",
       "showicon1", "launch_breach", "lormreadytorunin", "musicguard01", "unhideinteract2",
       "fetch1state", "opendoor1", "finalfight", "unhideinteract3", "fetch2state", "safety2",
       "lormisdead", "music_guard01", "mxpass3", "music_guard04", "mxpass4", "music_guard05",
       "mxpass5", "music_guard06", "mxpass6", "music_guard07", "g_camerastate1",
       "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
       "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked", "looktimer",
       "rottimer", "play", "killwatcher"});
}

}  // namespace
