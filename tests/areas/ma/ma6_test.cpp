// ma6, the ambush room, loaded from ma_scripts.so and played in the stand-in engine: the entry,
// the first fight behind the enemy door, the reinforcements, the door console and the ambush
// with its camera cut, exchange and hand-over to ma7, the console's edge cases, the music chain
// and the waits of the main road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma6 = engine::unit::ma6;

constexpr int32_t console = 2792, money = 2793;

std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(65," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Wave(int32_t w) { return "StartWave(" + std::to_string(w) + ")"; }
std::string Marker(int32_t n) { return "placement(65," + std::to_string(n) + "), 65, 0)"; }
const std::string consolePlaced = "SpawnPlacement(placement(65,2792))";
const std::string toMa7 = "GoToUnit(\"Ma7\")";
const Texts doorOpens = {Group(61, 0), Group(62, 1), Wave(605)};
const Texts doorCloses = {Group(61, 1), Group(62, 0)};
const Texts cutToAmbush = {"SetCameraPosition(" + Marker(2829), "SetCameraTarget(" + Marker(2830),
                           "SetCameraThirdMarker(" + Marker(2830), "SelectCamera(25, 0)",
                           "SetCameraParam(269, 200)", "SetCameraParam(226, 1)",
                           "ApplyCamera(4)"};
std::string Voice(const std::string& name) {
  return "StartVoiceLine(\"vo\\dialog\\ma\\" + name + "\", 1065)";
}
const Texts exchange = {Voice("KETH_L05_OBJ_057"), Voice("DORVA_L05_OBJ_046"),
                        Voice("KETH_L05_OBJ_058"), "ShowText(505040)",
                        Voice("GRUNT_RU_L05_OBJ_003")};
const Texts handOver = {"ShowText(0)",
                        "FadeScreenLayer(11, 100, 1)",
                        "FadeScreenLayer(10, 100, 15)",
                        "SendMessage(player1, MsgHealPlayer, 0)",
                        "SendMessage(player2, MsgHealPlayer, 0)",
                        "FadeScreenLayer(11, 0, 1)",
                        toMa7};

// ma6 as ma5 hands over: both players in the room, its markers, groups, volumes, the money and
// the emitter there, the console not placed yet.
class Ma6World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma6", ma6));
    sim::World& w = world();
    for (int32_t m : {2825, 2826, 2828, 2829, 2830, 2831, 2832, 2834, 2835, 2836, console})
      w.AddPlacement(ma6, m);
    for (int32_t g : {12, 61, 62, 91}) w.AddTerrainGroup(ma6, g);
    for (int32_t v : {481, 483, 484, 485}) w.AddVolume(ma6, v);
    w.AddObject(money);
    w.AddObject(console).live = false;
    w.AddLevelEntity(ma6, 2817, 7);
    Place(ma6, ma6);
  }
  // The fight from volume 481 to the console placed: both fights won, 483 walked through.
  void WinTheFights() {
    TickWithMusicFlag();
    world().FireVolume(ma6, 481);
    ASSERT_TRUE(RunUntilCalled(Wave(610)));
    world().ClearWave(605);
    world().ClearWave(610);
    world().FireVolume(ma6, 483);
    ASSERT_TRUE(RunUntilCalled(Wave(604)));
    world().ClearWave(604);
    ASSERT_TRUE(RunUntilCalled(consolePlaced));
  }
  void UseTheConsole() { world().Object(console)->attributes[238] = 1; }
};
using Ma6 = WorldTest<Ma6World>;

TEST_F(Ma6, VolumeFourEightyOneOpensTheEnemyDoorFortyFiveLaterAndItClosesOnceBothWavesFall) {
  TickWithMusicFlag();
  EXPECT_TRUE(Contains(Did(), Group(61, 1))) << "the door's open face hidden on entry";
  Ticks(5);
  world().FireVolume(ma6, 481);
  const int32_t fired = Now() + 1;
  EXPECT_EQ(PlayUntil(doorOpens[0], 60), fired + 45);
  EXPECT_TRUE(ContainsRun(Did(), doorOpens));
  EXPECT_EQ(PlayUntil(Wave(610), 5), fired + 46);
  Ticks(20);
  world().ClearWave(605);
  Ticks(20);
  EXPECT_EQ(Count(doorCloses[1]), 0) << "one wave still fights";
  world().ClearWave(610);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), doorCloses));
  EXPECT_EQ(Count(consolePlaced), 0) << "the reinforcements have not come yet";
  EXPECT_EQ(Count(Wave(604)), 0);
  // The volume stays fired and the waves stay cleared: neither block comes round again.
  const int opens = Count(doorOpens[0]), closes = Count(doorCloses[0]);
  Ticks(60);
  EXPECT_EQ(Count(doorOpens[0]), opens) << "the enemy door opens once";
  EXPECT_EQ(Count(Wave(605)), 1) << "the first waves come in once";
  EXPECT_EQ(Count(Wave(610)), 1);
  EXPECT_EQ(Count(doorCloses[0]), closes) << "the enemy door closes once";
}

// The console is placed once waves 605, 610 and 604 are all cleared, whatever the order.
struct ConsoleCase {
  const char* name;
  std::vector<int32_t> cleared;
  bool placed;
};
class Ma6Console : public WorldCases<Ma6World, ConsoleCase> {};
TEST_P(Ma6Console, IsPlacedOnlyOnceAllThreeWavesAreCleared) {
  const ConsoleCase& c = GetParam();
  world().FireVolume(ma6, 483);
  Tick();
  EXPECT_TRUE(Contains(Did(), Wave(604))) << "volume 483 brings the reinforcements at any time";
  for (int32_t wave : c.cleared) world().ClearWave(wave);
  Ticks(3);
  EXPECT_EQ(Count(consolePlaced), c.placed ? 1 : 0);
  Ticks(600);
  EXPECT_EQ(Count(consolePlaced), c.placed ? 1 : 0) << "placed once";
}
INSTANTIATE_TEST_SUITE_P(Ma6, Ma6Console,
                         testing::Values(ConsoleCase{"AllThree", {604, 605, 610}, true},
                                         ConsoleCase{"FirstFightOnly", {605, 610}, false},
                                         ConsoleCase{"ReinforcementsLeft", {604, 605}, false},
                                         ConsoleCase{"None", {}, false}),
                         CaseName);

TEST_F(Ma6, UsingTheConsoleSpringsTheAmbushAndHandsThePlayersOnToMaSeven) {
  ASSERT_NO_FATAL_FAILURE(WinTheFights());
  Ticks(20);
  UseTheConsole();
  Tick();
  const int32_t used = Now();
  EXPECT_EQ(FirstMissing(Did(), {"PlaySound(", Group(12, 1), Wave(601), Wave(602), Wave(603),
                                 Wave(606), "SetPartnerJoined(0)"}),
            "PlaySound(")
      << "the switch sound is asked by its handle";
  EXPECT_TRUE(ContainsRun(Did(), {Group(12, 1), Wave(601), Wave(602), Wave(603), Wave(606),
                                  "SetPartnerJoined(0)"}));
  EXPECT_EQ(Calls("PlaySound(").size(), 1u);
  EXPECT_EQ(PlayUntil("SendMessage(player2, MsgSetAiMode, 16)", 5), used + 1);
  EXPECT_TRUE(ContainsRun(Did(), cutToAmbush)) << "the camera cut the same tick";
  EXPECT_EQ(Var("currentcam"), 4);
  EXPECT_TRUE(ContainsRun(Did(), {"SendMessage(player1, MsgHoldPlayer, 1)",
                                  "SendMessage(player1, MsgPrepareForCutscene, 0)"}));
  EXPECT_EQ(PlayUntil("BeginScriptedScene()", 5), used + 2);
  EXPECT_EQ(PlayUntil("OpenScreen(\"ma\")", 100), used + 2 + 90);
  ASSERT_GT(PlayUntil(toMa7, 1000), 0);
  EXPECT_EQ(FirstMissing(All(), Joined({exchange, handOver})), "");
  EXPECT_EQ(FirstTickOf(toMa7) - FirstTickOf(handOver[2]), 15);
  EXPECT_EQ(Count(toMa7), 1);
  EXPECT_EQ(Count("EndScriptedScene()"), 0) << "the scene runs on into ma7";
}

TEST_F(Ma6, ARemovedConsoleNeverStartsTheAmbush) {
  ASSERT_NO_FATAL_FAILURE(WinTheFights());
  world().KillObject(console);
  world().Object(console)->attributes[238] = 1;
  Ticks(200);
  EXPECT_EQ(Count(Wave(601)), 0);
  EXPECT_EQ(Var("ambush"), 0);
}

TEST_F(Ma6, TheMoneyIsRegisteredOnArrivalAndCollectedOnce) {
  Tick();
  EXPECT_EQ(Count("RegisterPickup(4)"), 1);
  world().KillObject(money);
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(4)"), 1);
  EXPECT_EQ(Count("CollectPickup(4)"), 1);
}

TEST_F(Ma6, MusicRunsFromTheRoomsBackgroundThroughTheFightToTheAmbushsCue) {
  const Texts first = {"SetMusicChannel(0, \"BG_MA5_01\", 0, 30)", "SetMusicChannel(1, \"\", 30, 0)",
                       "QueueMusicTrack(1281, \"MX_MA4_01\", 0)"};
  const Texts second = {"SetMusicChannel(1, \"MX_MA4_01\", 0, 5)", "SetMusicChannel(0, \"\", 30, 0)",
                        "QueueMusicTrack(1280, \"MX_MA1_03\", 0)"};
  const Texts third = {"SetMusicChannel(0, \"MX_MA1_03\", 0, 5)", "SetMusicChannel(1, \"\", 30, 0)",
                       "QueueMusicTrack(19201, \"MX_MA7_01\", 0)"};
  engine_.Unit(ma6).stateFlags = engine::UnitFlagMusic;  // up from arrival on
  world().FireVolume(ma6, 481);
  Tick();
  EXPECT_EQ(MusicCalls(engine_), Texts(first.begin(), first.begin() + 2))
      << "the fight's cue waits for the first pass";
  EXPECT_EQ(PlayUntil(first[2], 70), 1 + 60);
  EXPECT_EQ(MusicCalls(engine_).back(), second[1]) << "the fight's cue follows on that tick";
  EXPECT_EQ(PlayUntil(second[2], 50), 1 + 60 + 45);
  Var("trigermusicend") = 1;
  EXPECT_EQ(PlayUntil(third[2], 40), 1 + 60 + 45 + 1 + 30);
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_), Joined({first, second, third}));
  EXPECT_EQ(Var("mxpass4"), 1);
  EXPECT_EQ(Var("mxguard03"), 1);
}

TEST_F(Ma6, CameraVolumesAndTheFadesOfGroupNinetyOne) {
  world().SetOccupants(ma6, 485, 1);
  world().SetOccupants(ma6, 483, 4);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma6, 1, 2825, 2828, 2826, 25, 200, 0, 60)));
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma6, 2, 2835, 2836, 2836, 25, 200, 0, 60)));
  EXPECT_TRUE(Contains(Did(), "FadeTerrainGroup(group(65,91), 180, 15)"));
  EXPECT_EQ(Var("g_camerastate1"), 1);
  EXPECT_EQ(Var("g_camerastate2"), 3);
  world().SetOccupants(ma6, 485, 0);
  world().SetOccupants(ma6, 483, 0);
  world().SetOccupants(ma6, 484, 1);
  world().SetOccupants(ma6, 481, 4);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma6, 1, 2831, 2834, 2832, 25, 200, 0, 60)));
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma6, 2, 2831, 2834, 2832, 25, 200, 0, 60)));
  EXPECT_TRUE(Contains(Did(), "FadeTerrainGroup(group(65,91), 0, 15)"));
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// dialog_open sets the scene up and ends in the tick it is called.
const char* const dialogOpenEndsInItsTick = "dialog_open never waits";

const WaitTable ma6Waits = {
    {0, 0, 33, 0, monitorEndsInItsTick},   {0, 1, 47, 0},
    {2, 0, 88, 0, monitorEndsInItsTick},
    {2, 1, 89, 0, monitorEndsInItsTick},
    {2, 2, 90, 0, monitorEndsInItsTick},
    {2, 3, 91, 0, monitorEndsInItsTick},
    {2, 4, 93, 0, monitorEndsInItsTick},
    {2, 5, 101, 45}, {2, 5, 102, 0},  {2, 5, 103, 0}, {2, 5, 105, 1}, {2, 6, 116, 0},
    {2, 6, 117, 0},  {2, 8, 129, 0, monitorEndsInItsTick},
    {3, 0, 146, 10}, {3, 1, 160, 0},  {3, 1, 167, 1},
    {3, 1, 188, 0, monitorEndsInItsTick},
    {3, 1, 199, 1},
    {3, 1, 201, 90},
    {3, 1, 202, 0, dialogOpenEndsInItsTick},
    {3, 1, 205, 0}, {3, 1, 207, 0}, {3, 1, 209, 0},
    {3, 1, 211, 0},  {3, 1, 212, 0},  {3, 1, 216, 15},
    {4, 0, 240, 60}, {4, 1, 254, 45}, {4, 2, 269, 30}, {4, 4, 294, 0},
};

// A camera cut's markers are the unit's own placements, there whenever the cut runs.
const char* const ownMarkers = "the cut's markers are the unit's own placements";

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma6RoadWaits = {
    ma6Waits,
    {{"camerafour",
      {{0, 0, 16, 0, ownMarkers}, {0, 0, 17, 0, ownMarkers}, {0, 0, 18, 0, ownMarkers}}}},
    {{0, 1}, {2, 5}, {2, 6}, {3, 0}, {3, 1}, {4, 2}, {4, 4}},
};

// The main road with the level data late: groups, markers and the emitter come a few ticks
// after each wait asks for them.
TEST_F(Ma6, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma6).stateFlags = engine::UnitFlagMusic | engine::UnitFlagSetUp;
  LateLevelData::Install(engine_);
  ExpectRoad("ma6", ma6RoadWaits, [&] {
    for (int32_t v : {485, 481, 484, 483}) {  // each camera zone and fade on the way, in turn
      world().SetOccupants(ma6, v, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
      Ticks(3);
      world().SetOccupants(ma6, v, 0);
    }
    ASSERT_NO_FATAL_FAILURE(WinTheFights());
    UseTheConsole();
    ASSERT_GT(PlayUntil(toMa7, 1000), 0);
    Ticks(3);
  });
}

TEST(Ma6Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma6", 2626,
      {"currentcam", "ma6cameraintro", "ani_money_register", "ani_money_low01_pickup",
       "initial_spawn", "closeenemydoor", "reinforce", "dooriconon", "ambush", "trigermusicend",
       "sfxswitch", "vohandle", "mxguard01", "mxpass1", "mxguard02", "mxpass2", "mxguard04",
       "mxguard03", "mxpass4", "sfxguard01", "sfxguard02", "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked", "play", "killwatcher"});
}

TEST_F(Ma6, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma6");
}

// --- answers to the wave and player questions ---

// The waves answered 2 for cleared: the door stays open and the console unplaced, as both ask
// for an answer of exactly 1.
int32_t Ma6WaveAnswersTwo(int32_t, int32_t) { return 2; }

TEST_F(Ma6, TheDoorAndTheConsoleWaitForAnAnswerOfExactlyOne) {
  world().FireVolume(ma6, 481);
  world().FireVolume(ma6, 483);
  ASSERT_TRUE(RunUntilCalled(Wave(610)));
  engine::ServiceSlot& slot =
      engine_.services().slots[engine::SlotIndex(static_cast<int>(engine::Service::IsWaveInState))];
  const engine::ServiceSlot real = slot;
  slot = reinterpret_cast<engine::ServiceSlot>(&Ma6WaveAnswersTwo);
  Ticks(3);
  slot = real;
  EXPECT_EQ(Count(doorCloses[1]), 0);
  EXPECT_EQ(Count(consolePlaced), 0);
  for (int32_t wave : {604, 605, 610}) world().ClearWave(wave);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), doorCloses));
  EXPECT_TRUE(Contains(Did(), consolePlaced));
}

// Player two walks in first: the door's open face is hidden, the money waits for player one.
TEST_F(Ma6, PlayerTwoFirstRunsTheEntryButTheMoneyWaitsForPlayerOne) {
  Place(engine::unit::ma5, ma6);
  Ticks(3);
  EXPECT_EQ(Var("ma6cameraintro"), 1);
  EXPECT_EQ(Count(Group(61, 1)), 1);
  EXPECT_EQ(Count("RegisterPickup(4)"), 0);
  Place(ma6, ma6);
  Tick();
  EXPECT_EQ(Count("RegisterPickup(4)"), 1);
}

// The switch sound the ambush plays is the one made when the music flag came up.
TEST_F(Ma6, TheAmbushPlaysTheSwitchSoundMadeOnArrival) {
  ASSERT_NO_FATAL_FAILURE(WinTheFights());
  ASSERT_EQ(Calls("CreateSound(1949").size(), 1u);
  const int32_t sound = Var("sfxswitch");
  UseTheConsole();
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"PlaySound(" + std::to_string(sound) + ", 0)", Group(12, 1)}));
}

}  // namespace
