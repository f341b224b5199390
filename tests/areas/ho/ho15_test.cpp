// ho15, the cabinet room, loaded from ho_scripts.so and played in the stand-in engine: LORM
// brought over from ho14 only when spared and with both players in, the first wave, the cabinet
// and its push, the two waves after it and the exit; the music of the two rooms.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho15 = engine::unit::ho15;
constexpr int32_t ho14 = engine::unit::ho14;

constexpr int32_t elevatorLorm = 2372;
constexpr int32_t lorm = 2397;
constexpr int32_t cabinet = 2393;
constexpr int32_t pushed = 2394;
constexpr int32_t exitObject = 2398;

const std::string elevatorLormRemoved = "RemoveObject(object(2372), 1)";
const std::string lormSpawned = "SpawnPlacement(placement(57,2397))";
const std::string lormWalksIn =
    "SendMessage(object(2397), MsgMoveOrder, {placement(57,2379), 0, 2, 5})";
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
const std::string cabinetPlaced = "SpawnPlacement(placement(57,2393))";
const std::string pushedMoves = "SendMessage(object(2394), MsgSetObjectState, 1)";
const std::string cabinetGroupHidden = "SetTerrainGroupHidden(group(57,40), 1)";
const std::string exitGroupHidden = "SetTerrainGroupHidden(group(57,20), 1)";
const std::string exitOpens = "SendMessage(object(2398), MsgSetObjectState, 0)";
const std::string exitShuts = "SendMessage(object(2398), MsgSetObjectState, 1)";
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Play(int channel, const std::string& track, int fadeIn) {
  return "SetMusicChannel(" + std::to_string(channel) + ", \"" + track + "\", 0, " +
         std::to_string(fadeIn) + ")";
}
std::string Stop(int channel, int fadeOut) {
  return "SetMusicChannel(" + std::to_string(channel) + ", \"\", " + std::to_string(fadeOut) +
         ", 0)";
}
std::string Queue(int flags, const std::string& track) {
  return "QueueMusicTrack(" + std::to_string(flags) + ", \"" + track + "\", 0)";
}

// ho15 as the players walk in from ho14: the floor's markers, objects, volumes and groups there,
// LORM spared and riding in ho14's car; player one in, player two still in ho14.
class Ho15World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho15", ho15));
    sim::World& w = world();
    for (int32_t m : {2399, 2400, 2401, 2402, 2404, 2406, 2379, lorm, cabinet})
      w.AddPlacement(ho15, m, {static_cast<float>(m), 0, 0, 1});
    for (int32_t object : {pushed, exitObject, elevatorLorm}) w.AddObject(object);
    for (int32_t group : {20, 30, 40}) w.AddTerrainGroup(ho15, group);
    for (int32_t volume : {405, 406, 407, 408, 409}) w.AddVolume(ho15, volume);
    w.storyFlags[0] = 1;
    Place(ho15, ho14);
  }
  void Fire(int32_t volume) { world().FireVolume(ho15, volume); }
  void Unfire(int32_t volume) {
    world().Volume(ho15, volume)->record.volumeFlags &= ~engine::VolumeFiredBit;
    world().Changed();
  }
  // Volume 407 walked into and its wave cleared: the cabinet placed.
  void CabinetPlaced() {
    Fire(407);
    Tick();
    ASSERT_EQ(Count(Wave(1501)), 1);
    world().ClearWave(1501);
    ASSERT_GT(PlayUntil(cabinetPlaced, 5), 0);
  }
  void Push() { world().Object(cabinet)->attributes[engine::AttrUseState] = 1; }
};
using Ho15 = WorldTest<Ho15World>;
template <class Case>
using Ho15Cases = WorldCases<Ho15World, Case>;

TEST_F(Ho15, TheFirstWaveTheCabinetItsPushTheTwoWavesAndTheExit) {
  Ticks(5);
  EXPECT_EQ(Count(Wave(1501)), 0) << "the first wave waits for volume 407";
  ASSERT_NO_FATAL_FAILURE(CabinetPlaced());
  EXPECT_EQ(Var("waveone"), 2);
  Ticks(5);
  EXPECT_EQ(Count(pushedMoves), 0) << "nobody has used the cabinet";
  Push();
  Tick();
  // the push, and wave 1502 on the same tick; the fight music with it
  EXPECT_EQ(Did(), (Texts{pushedMoves, cabinetGroupHidden, Wave(1502)}));
  EXPECT_EQ(Var("pushingcabinet"), 1);
  Ticks(10);
  EXPECT_EQ(Count(Wave(1503)), 0) << "not before 1502 is cleared";
  world().ClearWave(1502);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(1503)}) << "1503 on the tick 1502 is seen cleared";
  EXPECT_EQ(Var("wavetwo"), 2);
  Ticks(10);
  EXPECT_EQ(Count(exitOpens), 0);
  world().ClearWave(1503);
  Tick();
  EXPECT_EQ(Did(), (Texts{exitGroupHidden, exitOpens}));
  EXPECT_EQ(Var("openexit"), 1);
  const int32_t opened = Now();
  EXPECT_EQ(PlayUntil(exitShuts, 700), opened + 600);
  Ticks(20);
  for (const std::string& once : {Wave(1501), Wave(1502), Wave(1503), cabinetPlaced, pushedMoves,
                                  exitOpens, exitShuts})
    EXPECT_EQ(Count(once), 1) << once;
}

// Which side ho13's choice took and who stands on the floor when.
struct Company {
  const char* name;
  int32_t storyFlag;
  int32_t one, two;
  int32_t joinAt;   // the tick player two walks in (0: never)
  int32_t brought;  // the tick ho14's LORM is removed and this floor's spawned; -1 never
};

using Ho15Lorm = Ho15Cases<Company>;

TEST_P(Ho15Lorm, LormIsBroughtOverOnlyWhenSparedAndWithBothPlayersIn) {
  const Company& c = GetParam();
  world().storyFlags[0] = c.storyFlag;
  Place(c.one, c.two);
  while (Now() < 80) {
    if (Now() + 1 == c.joinAt) Place(c.one, ho15);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(elevatorLormRemoved), c.brought);
  EXPECT_EQ(FirstTickOf(lormSpawned), c.brought);
  EXPECT_EQ(FirstTickOf(lormWalksIn), c.brought);
  EXPECT_EQ(Count(lormSpawned), c.brought < 0 ? 0 : 1);
  EXPECT_EQ(Var("introlorm"), c.brought < 0 ? 0 : 1);
  EXPECT_EQ(Var("lormhasentered"), c.brought > 0 && c.brought + 60 <= 80 ? 1 : 0);
  if (c.brought < 0) {
    EXPECT_NE(world().Object(elevatorLorm), nullptr) << "ho14's LORM is left alone";
    world().AddObject(lorm);
  }
  world().KillInPlace(lorm);
  Tick();
  // this floor's LORM dead fails the mission whoever brought him in
  EXPECT_EQ(Count(missionFailed), 1);
  Ticks(5);
  EXPECT_EQ(Count(missionFailed), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ho15, Ho15Lorm,
    testing::Values(Company{"SparedBothIn", 1, ho15, ho15, 0, 1},
                    Company{"SparedPlayerTwoLater", 1, ho15, ho14, 12, 12},
                    Company{"SparedPlayerOneAlone", 1, ho15, ho14, 0, -1},
                    Company{"KilledBothIn", 0, ho15, ho15, 0, -1}),
    CaseName);

extern const WaitTable ho15EventWaits;

TEST_F(Ho15, MusicStartsInRoomOneAndTheFightMusicEndsInTheLastRoomEntered) {
  TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), (Texts{Play(1, "BG_HO7_01", 15), Stop(0, 60)}));
  EXPECT_EQ(Var("inroom1"), 1);
  EXPECT_EQ(PlayUntil(Queue(3840, "MX_HO7_02"), 70), 61);
  EXPECT_EQ(Var("mxpass1"), 1);
  EXPECT_EQ(Var("timesinroom1"), 1);
  // room 2 once: counted, no ambient track yet
  Fire(405);
  Tick();
  Unfire(405);
  EXPECT_EQ(Var("inroom2"), 1);
  EXPECT_EQ(Var("timesinroom2"), 1);
  EXPECT_EQ(Var("playingambient"), 0);
  // the push: wave 1502 and the fight music, held 240.0
  ASSERT_NO_FATAL_FAILURE(CabinetPlaced());
  Push();
  Tick();
  const int32_t fight = Now();
  EXPECT_TRUE(Contains(Did(), Play(0, "MX_HO7_02", 15)));
  EXPECT_EQ(Count(Stop(1, 30)), 1);
  // 240.0 into the fight music: room 2's track queued, as it was entered last
  Ticks(239);
  EXPECT_EQ(Var("combatmusic"), 0);
  Tick();
  EXPECT_EQ(Now(), fight + 240);
  EXPECT_EQ(Var("combatmusic"), 1);
  EXPECT_TRUE(Contains(Did(), Queue(3841, "BG_HO15_01"))) << "room 2 was entered last";
  EXPECT_EQ(Var("mxpass2"), 1);
  // room 2's ending waits where the script does (the main road ends in room 1)
  const WaitReport waits = PlayRoadThroughWaits(engine_, "ho15", ho15EventWaits, [&] {
    world().StopMusic(0);
    Tick();
    EXPECT_EQ(Did(), (Texts{Play(1, "BG_HO15_01", 15), Stop(0, 60)}));
    const int32_t backgroundPlayed = Now();
    EXPECT_EQ(PlayUntil(Queue(1280, "MX_HO13_01"), 70), backgroundPlayed + 60);
  });
  for (const std::string& fault : waits.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(std::count(waits.notReached.begin(), waits.notReached.end(), WaitName(2, 8, 327)), 0);
  EXPECT_EQ(Var("combatmusic"), 0);
  EXPECT_EQ(Var("mxguard03"), 1);
  EXPECT_EQ(Var("mxguard04"), 1) << "room 1's ending is shut out";
  world().StopMusic(0);
  Ticks(80);
  EXPECT_EQ(Count(Play(1, "BG_HO7_01", 15)), 1) << "only the start played room 1's track";
  EXPECT_EQ(Count(Play(1, "BG_HO15_01", 15)), 1) << "room 2's ending once";
}

TEST_F(Ho15, ARoomSeenAgainRestartsItsAmbientTrackWhileItsVolumeStaysFired) {
  TickWithMusicFlag();
  Fire(406);  // room 1 seen again after the start
  const int32_t first = PlayUntil(Play(0, "BG_HO7_01", 15), 5);
  ASSERT_GT(first, 0);
  EXPECT_EQ(DidOn(first), (Texts{Play(0, "BG_HO7_01", 15), Stop(1, 15)}));
  EXPECT_EQ(Var("timesinroom1"), 2) << "the volume seen fired on two ticks: the count reached 2";
  EXPECT_EQ(Var("playingambient"), 1);
  Ticks(16);
  EXPECT_EQ(FirstTickOf(Queue(3841, "BG_HO15_01")), first + 15);
  EXPECT_EQ(FirstTickOf(Play(0, "BG_HO7_01", 15), first), first + 16) << "again, still fired";
  EXPECT_EQ(Var("timesinroom1"), 2 + 16) << "every tick the volume shows fired counts";
  Unfire(406);
  Ticks(2);
  const int32_t counted = Var("timesinroom1");
  Ticks(60);
  EXPECT_EQ(Var("timesinroom1"), counted + 1) << "only the start's own count, after its 60.0";
  EXPECT_EQ(Count(Play(0, "BG_HO7_01", 15)), 2) << "no more once the volume is left";
}

// Room 2 walked into again and stood in: from the second tick its volume is seen fired, room 2's
// ambient track comes up on channel 1 as channel 0 fades, the next fight track is queued 15.0
// later, and the track starts again while the volume stays fired; once the fight music has held
// its 240.0, room 2 brings no ambient track.
TEST_F(Ho15, RoomTwoSeenAgainPlaysItsAmbientTrackOutOfTheFight) {
  TickWithMusicFlag();
  Fire(405);
  const int32_t first = PlayUntil(Play(1, "BG_HO15_01", 15), 5);
  ASSERT_GT(first, 0);
  EXPECT_EQ(DidOn(first), (Texts{Play(1, "BG_HO15_01", 15), Stop(0, 15)}));
  EXPECT_EQ(Var("timesinroom2"), 2) << "the volume seen fired on two ticks: the count reached 2";
  EXPECT_EQ(Var("playingambient"), 1);
  Ticks(16);
  EXPECT_EQ(FirstTickOf(Queue(3840, "MX_HO16_01")), first + 15);
  EXPECT_EQ(FirstTickOf(Play(1, "BG_HO15_01", 15), first), first + 16) << "again, still fired";
  Unfire(405);
  Ticks(16);
  const int ambient = Count(Play(1, "BG_HO15_01", 15));
  EXPECT_EQ(ambient, 2) << "no more once the volume is left";
  // the push: the fight music, and 240.0 later the fight holds the rooms' tracks off
  ASSERT_NO_FATAL_FAILURE(CabinetPlaced());
  Push();
  ASSERT_GT(PlayUntil(Play(0, "MX_HO7_02", 15), 70), 0) << "the fight music, after the start's";
  Ticks(240);
  ASSERT_EQ(Var("combatmusic"), 1);
  Fire(405);
  Ticks(20);
  Unfire(405);
  EXPECT_EQ(Count(Play(1, "BG_HO15_01", 15)), ambient) << "room 2 again in the fight";
  EXPECT_EQ(Count(Queue(3840, "MX_HO16_01")), 2);
}

// Player one's camera: the entry camera on the first tick, and the part of the floor of the
// camera volume he stands in.
struct FloorCamera {
  const char* name;
  int32_t volume;  // 0: the entry camera on the first tick
  int32_t state;
  Texts camera;
};
using Ho15Cameras = Ho15Cases<FloorCamera>;

TEST_P(Ho15Cameras, PlayerOneGetsThePartOfTheFloorHeStandsIn) {
  const FloorCamera& c = GetParam();
  Tick();
  if (c.volume != 0) {
    world().SetOccupants(ho15, c.volume, engine::OccupantPlayerOne);
    Tick();
  }
  EXPECT_TRUE(ContainsRun(Did(), c.camera)) << testing::PrintToString(Did());
  EXPECT_EQ(Var("g_camerastate1"), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Ho15, Ho15Cameras,
    testing::Values(
        FloorCamera{"Entry", 0, 1, CameraCalls(ho15, 1, 2399, 2404, 2400, 25, 200, 1, 30)},
        FloorCamera{"Volume408", 408, 1, CameraCalls(ho15, 1, 2399, 2404, 2400, 25, 200, 1, 30)},
        FloorCamera{"Volume409", 409, 2, CameraCalls(ho15, 1, 2401, 2406, 2402, 25, 200, 1, 30)}),
    CaseName);

TEST_F(Ho15, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  Place(ho15, ho15);
  TickWithMusicFlag();
  Tick();
  const Texts trace = TraceNow();
  EXPECT_TRUE(Contains(trace, "ho15_event01_block4_line 56"));
  EXPECT_TRUE(Contains(trace, "ho15_event01_block5_line 78"));
  EXPECT_TRUE(Contains(trace, "ho15_event02_block0_line 210"));
  EXPECT_FALSE(Contains(trace, "ho15_event01_block6_line 0")) << "untraced";
  ExpectOnlyTheVersionMessage("ho15");
}

const WaitTable ho15EventWaits = {
    {0, 0, 25, 0},     {1, 4, 56, 90},  {1, 5, 75, 0},   {1, 5, 77, 0},    {1, 5, 78, 60},
    {1, 8, 114, 0},    {1, 8, 115, 0},  {1, 8, 116, 0},  {1, 13, 174, 0},  {1, 13, 176, 0},
    {1, 13, 177, 600}, {1, 13, 178, 0}, {2, 0, 210, 60}, {2, 5, 280, 240}, {2, 8, 327, 60},
    {2, 9, 352, 60}};

const UnitWaits ho15Waits = {
    ho15EventWaits,
    {},
    {{1, 5}, {1, 7}, {1, 8}, {1, 13}, {2, 0}, {2, 5}, {2, 9}},
};

// The floor with the music flag up throughout and the level's objects and records turning up
// late: LORM brought over, the fight, the exit opened and shut again.
TEST_F(Ho15, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(ho15).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho15", ho15Waits, [&] {
    Place(ho15, ho15);
    Ticks(70);
    ASSERT_NO_FATAL_FAILURE(CabinetPlaced());
    world().Object(cabinet)->attributes[engine::AttrUseState] = 1;
    ASSERT_GT(PlayUntil(cabinetGroupHidden, 20), 0);
    // wave 1502 fought on past the fight music's 240.0: a fight cue that lost its once-flag
    // would start again while the wave still runs
    Ticks(245);
    world().ClearWave(1502);
    Ticks(3);
    world().ClearWave(1503);
    ASSERT_GT(PlayUntil(exitShuts, 700), 0);
    world().StopMusic(0);
    Ticks(70);
  });
  // room 1's ending came first: walking into room 2 with the music quiet brings no other
  Fire(405);
  Tick();
  Unfire(405);
  world().StopMusic(0);
  Ticks(70);
  EXPECT_EQ(Count(Queue(1280, "MX_HO13_01")), 0) << "room 1's ending shut room 2's out";
}

TEST(Ho15Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho15", 2240,
      {"rolldice", "dice", "shortspawntimer", "longspawntimer", "introlorm",
       "aaa_temp_spawn_lorm", "lormhasentered", "waveone", "pushingcabinet", "wavetwo",
       "wavethree", "openexit", "lormisdead", "mxguard", "inroom1", "mxpass1", "timesinroom1",
       "inroom2", "timesinroom2", "combatmusic", "playingambient", "mxguard02", "loadguard",
       "mxpass2", "loadguard2", "mxguard03", "mxpass3", "mxguard04", "g_camerastate1",
       "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
       "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked"});
}

}  // namespace
