// ma9, the hall of laser barriers and explosive charges, loaded from ma_scripts.so and played in
// the stand-in engine: the entry, DRAVELK walking in once both players are in, the four charges,
// the laser-door console, the three barrier sequences, the hallway's waves and lasers, the
// elevator exit to ma10, DRAVELK's death watch, the laser and beam sounds and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma9 = engine::unit::ma9;
constexpr int32_t ma8 = engine::unit::ma8;

constexpr int32_t dravelk = 2973, console = 2967;
constexpr int32_t bothPlayers = engine::OccupantPlayerOne | engine::OccupantPlayerTwo;

std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(68," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Switched(int32_t n, int on) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSwitchObject, " + std::to_string(on) +
         ")";
}
std::string Removed(int32_t n) { return "RemoveObject(object(" + std::to_string(n) + "), 1)"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(68," + std::to_string(n) + "))"; }
std::string Sound(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }
std::string EmitterOn(int handle) { return "PlayEmitterSound(" + std::to_string(handle) + ", 0)"; }
std::string EmitterOff(int handle) {
  return "StopEmitterSound(" + std::to_string(handle) + ", 0)";
}
Texts DravelkTo(int32_t station) {
  return {"SendMessage(object(2973), MsgMoveOrder, {placement(68," + std::to_string(station) +
              "), 0, 2, 5})",
          "SendMessage(object(2973), MsgSetAiMode, 18)"};
}
std::string Voice(const std::string& path) { return "StartVoiceLine(\"" + path + "\", 1068)"; }
const std::string held = "SendMessage(player1, MsgHoldPlayer, 1)";
const std::string letGo = "SendMessage(player1, MsgHoldPlayer, 0)";
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
const std::string toMa10 = "GoToUnit(\"Ma10\")";

// The emitters' handles in the hall's level data.
constexpr int laserDoorEmitter = 4, lastBarrierEmitter = 5, hallwayEmitter = 6,
              secondBarrierEmitter = 7, setUpEmitter = 8;

// The hall with its camera markers, DRAVELK and his stations, the console and the panels the
// charges leave (placed by the script), the charge spots, beams, lasers and state objects, its
// terrain groups and emitters; both players stand in it, in a co-op game.
class Ma9World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma9", ma9));
    for (int32_t m : {3032, 3033, 3035, 3036, 3037, 3038, 3039, 2988, 2989, 2990, 2991, 2992,
                      2993, dravelk, console, 2968, 2969, 2970})
      world().AddPlacement(ma9, m);
    for (int32_t n : {dravelk, console, 2968, 2969, 2970}) world().AddObject(n).live = false;
    for (int32_t n : {2965, 2966, 2971, 2972, 3026, 3027, 3028, 2974, 2975, 2976, 2977})
      world().AddObject(n);
    for (int32_t n : {3013, 3014, 3016, 3017, 3020, 3021})
      world().AddObject(n, engine::KindSwitchByMessage);
    for (int32_t g : {31, 32, 33, 34, 21, 22, 23, 24, 43, 53, 30, 51, 20, 8, 6, 5, 7, 9})
      world().AddTerrainGroup(ma9, g);
    world().AddLevelEntity(ma9, 3012, laserDoorEmitter);
    world().AddLevelEntity(ma9, 3019, lastBarrierEmitter);
    world().AddLevelEntity(ma9, 3015, hallwayEmitter);
    world().AddLevelEntity(ma9, 3018, secondBarrierEmitter);
    world().AddLevelEntity(ma9, 3022, setUpEmitter);
    world().coop = 1;
    Place(ma9, ma9);
  }
  void Use(int32_t object) { world().Object(object)->attributes[engine::AttrUseState] = 1; }
  // Both players in: DRAVELK walks in 61.0 later; the tick he is sent to his first station.
  int32_t DravelkArrives() { return PlayUntil(DravelkTo(2989)[0], 100); }
};
using Ma9 = WorldTest<Ma9World>;

TEST_F(Ma9, TheFirstPlayerInHidesTheGroupsAndDravelkWaitsForBoth) {
  Place(ma8, ma9);  // player two comes in first
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(31, 1), Group(32, 1), Group(33, 1), Group(34, 1),
                                  Group(21, 1), Group(22, 1), Group(23, 1), Group(24, 1)}));
  EXPECT_EQ(PlayUntil(Wave(902), 30), 21);
  EXPECT_TRUE(ContainsRun(Did(), {Wave(901), Wave(902)}));
  Ticks(80);
  EXPECT_EQ(Count(Spawn(dravelk)), 0) << "DRAVELK walks in only with both players in";
  Place(ma9, ma9);
  Tick();
  const int32_t both = Now();
  EXPECT_EQ(PlayUntil(Spawn(dravelk), 70), both + 60);
  EXPECT_EQ(Var("dravelkcomesin"), 0);
  Tick();
  EXPECT_EQ(Did(), DravelkTo(2989));
  EXPECT_EQ(Var("dravelkcomesin"), 1);
  Ticks(60);
  EXPECT_EQ(Count(Spawn(dravelk)), 1);
  for (int32_t g : {21, 22, 23, 24}) EXPECT_EQ(Count(Group(g, 0)), 0) << "group " << g;
  EXPECT_EQ(Count(Wave(901)), 1);
}

// Terrain group 30 is faded to 185 in the view of a player standing in volume 537, on every tick
// he stands there, and for no one standing in the volume beside it.
TEST_F(Ma9, APlayerInVolume537SeesGroup30FadedInHisOwnView) {
  const Texts fade = {"SelectPlayerView(2)", "FadeTerrainGroup(group(68,30), 185, 20)",
                      "SelectPlayerView(0)"};
  Tick();
  world().SetOccupants(ma9, 538, engine::OccupantPlayerTwo);
  Ticks(2);
  EXPECT_EQ(Count(fade[1]), 0) << "volume 538 fades nothing";
  world().SetOccupants(ma9, 538, 0);
  world().SetOccupants(ma9, 537, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), fade)) << testing::PrintToString(Did());
  Ticks(2);
  EXPECT_EQ(Count(fade[1]), 3) << "on every tick he stands there";
}

// A charge spot used: player one held while it is taken away, the panel it leaves placed, its
// charge sound and its group shown, the player let go; charges A, B and D then remark, and each
// sets its flag only once the remark is over.
struct ChargeCase {
  const char* name;
  int32_t spot;
  const char* flag;
  int32_t panel;  // 0: none
  const char* sound;
  int32_t group;
  const char* voice;  // nullptr: none
};
class Ma9Charge : public WorldCases<Ma9World, ChargeCase> {};
TEST_P(Ma9Charge, IsTakenAwayShowsItsGroupAndRemarksOnce) {
  const ChargeCase& c = GetParam();
  TickWithMusicFlag();
  const int32_t sound = Var(c.sound);
  ASSERT_NE(sound, 0);
  SetListening(false);
  Use(c.spot);
  Tick();
  Texts expected = {held, Removed(c.spot)};
  if (c.panel != 0) expected.push_back(Spawn(c.panel));
  expected.insert(expected.end(), {Sound(sound), Group(c.group, 0), letGo});
  EXPECT_EQ(FirstMissing(Did(), expected), "");
  EXPECT_EQ(Var("preparedtointroexiticon"), c.spot == 2971 ? 1 : 0);
  if (c.voice != nullptr) {
    EXPECT_TRUE(Contains(Did(), Voice(c.voice)));
    Ticks(3);
    EXPECT_EQ(Var(c.flag), 0) << "the flag waits for the remark";
    HearPlayingLines();
    Tick();
  } else {
    EXPECT_EQ(Count("StartVoiceLine("), 0);
  }
  EXPECT_EQ(Var(c.flag), 1);
  Ticks(5);
  EXPECT_EQ(Count(Removed(c.spot)), 1) << "a charge is set once";
  EXPECT_EQ(Count(Spawn(console)), 0) << "DRAVELK is not in yet";
}
INSTANTIATE_TEST_SUITE_P(
    Ma9, Ma9Charge,
    ::testing::Values(
        ChargeCase{"A", 2971, "c4_a_set", 0, "sfxcharge01", 31, "vo\\dialog\\Ma\\KETH_L05_OBJ_035"},
        ChargeCase{"B", 2965, "c4_b_set", 2968, "sfxcharge02", 32,
                   "vo\\dialog\\Ma\\DORVA_L05_OBJ_030"},
        ChargeCase{"C", 2972, "c4_c_set", 2970, "sfxcharge03", 33, nullptr},
        ChargeCase{"D", 2966, "c4_d_set", 2969, "sfxcharge04", 34,
                   "vo\\dialog\\Ma\\KETH_L05_OBJ_051"}),
    CaseName);

// The laser-door console comes once charge A is set and DRAVELK is in, in either order, on the
// tick the later of the two happens (before charge A's remark is over).
struct ConsoleCase {
  const char* name;
  bool dravelkFirst;
};
class Ma9Console : public WorldCases<Ma9World, ConsoleCase> {};
TEST_P(Ma9Console, IsPlacedOnceChargeAIsSetAndDravelkIsIn) {
  SetListening(false);
  if (GetParam().dravelkFirst) {
    ASSERT_GT(DravelkArrives(), 0);
    Ticks(5);
    EXPECT_EQ(Count(Spawn(console)), 0);
    Use(2971);
    Tick();
    EXPECT_TRUE(Contains(Did(), Spawn(console)));
  } else {
    Place(ma9, ma8);
    Use(2971);
    Ticks(30);
    EXPECT_EQ(Count(Spawn(console)), 0);
    Place(ma9, ma9);
    ASSERT_GT(DravelkArrives(), 0);
    EXPECT_TRUE(Contains(Did(), Spawn(console)));
  }
  Ticks(20);
  EXPECT_EQ(Count(Spawn(console)), 1);
}
INSTANTIATE_TEST_SUITE_P(Ma9, Ma9Console,
                         ::testing::Values(ConsoleCase{"DravelkFirst", true},
                                           ConsoleCase{"ChargeAFirst", false}),
                         CaseName);

// The console used: player one held, DRAVELK sent on, the laser-off sound once and the door's
// emitter silent, the three beams taken away 20.0 apart in step with the beam-off sounds, the
// player let go, object 2974 shown; fresh beam-off sounds afterwards.
TEST_F(Ma9, TheConsoleOpensTheLaserDoorBeamByBeam) {
  TickWithMusicFlag();
  const int32_t laserOff = Var("sflaseroff");
  const int32_t beams[] = {Var("sfxbeamoff1"), Var("sfxbeamoff2"), Var("sfxbeamoff3")};
  ASSERT_GT(DravelkArrives(), 0);
  Use(2971);
  ASSERT_GT(PlayUntil(Spawn(console), 5), 0);
  Use(console);
  Tick();
  const int32_t used = Now();
  EXPECT_EQ(FirstMissing(Did(), Joined({{held}, DravelkTo(2990),
                                        {Removed(console), Group(51, 1), Removed(3028),
                                         Sound(laserOff), EmitterOff(laserDoorEmitter),
                                         Sound(beams[0])}})),
            "");
  EXPECT_EQ(PlayUntil(Removed(3027), 30), used + 20);
  EXPECT_TRUE(Contains(Did(), Sound(beams[1])));
  EXPECT_EQ(PlayUntil(Removed(3026), 30), used + 40);
  EXPECT_TRUE(Contains(Did(), Sound(beams[2])));
  EXPECT_EQ(PlayUntil(Group(20, 1), 30), used + 60);
  EXPECT_TRUE(ContainsRun(Did(), {Group(20, 1), letGo, State(2974, 0)}));
  EXPECT_EQ(PlayUntil("CreateSound(1941, 1068)", 60), used + 100);
  EXPECT_NE(Var("sfxbeamoff1"), beams[0]) << "fresh beam-off sounds";
  EXPECT_EQ(Count(Sound(laserOff)), 1);
}

// A panel left by charge B, C or D used: DRAVELK sent to the barrier 30.0 later, the input code
// 100.0 after that, the barrier's laser off 60.0 later, then 60.0 on the lasers switched on 20.0
// apart with the beam-off sounds, the collision group dropped and the state object shown 600.0.
struct BarrierCase {
  const char* name;
  int32_t spot, panel, station;
  const char* inputCode;
  const char* laser;
  int emitter;
  int32_t first, second, group, stateObject;
  int32_t groupAfter;  // ticks from the use to the group dropped
  int32_t onThrough;   // DRAVELK's second station, 0: none
  const char* guard;
  bool guardLast;  // the guard set once the state object is back, not with the group
  bool musicEnd;
};
class Ma9Barrier : public WorldCases<Ma9World, BarrierCase> {};
TEST_P(Ma9Barrier, SendsDravelkSwitchesTheLasersAndDropsTheGroup) {
  const BarrierCase& c = GetParam();
  TickWithMusicFlag();
  const int32_t inputCode = Var(c.inputCode), laserOff = Var("sfxlaseroff2"),
                beam = Var("sfxbeamoff1");
  ASSERT_GT(DravelkArrives(), 0);
  Use(c.spot);
  ASSERT_GT(PlayUntil(Spawn(c.panel), 5), 0);
  Ticks(3);
  Use(c.panel);
  Tick();
  const int32_t used = Now();
  EXPECT_TRUE(Contains(Did(), Removed(c.panel)));
  EXPECT_EQ(Var("triggersfxlaseroff"), 1);
  EXPECT_TRUE(ContainsRun(Did(), {Sound(Var("sflaseroff")), EmitterOff(laserDoorEmitter)}));
  EXPECT_EQ(PlayUntil(DravelkTo(c.station)[0], 40), used + 30);
  EXPECT_EQ(PlayUntil(Sound(inputCode), 110), used + 130);
  EXPECT_EQ(PlayUntil(EmitterOff(c.emitter), 70), used + 190);
  EXPECT_EQ(Var(c.laser), 1);
  EXPECT_TRUE(ContainsRun(Did(), {Sound(laserOff), EmitterOff(c.emitter)}));
  EXPECT_EQ(PlayUntil(Switched(c.first, 1), 70), used + 250);
  EXPECT_TRUE(Contains(Did(), Sound(beam)));
  EXPECT_EQ(Var("triggermusicend"), c.musicEnd ? 1 : 0);
  EXPECT_EQ(PlayUntil(Switched(c.second, 1), 30), used + 270);
  const bool droppedNow = Contains(Did(), Group(c.group, 1));  // with the second laser
  EXPECT_EQ(droppedNow ? Now() : PlayUntil(Group(c.group, 1), 30), used + c.groupAfter);
  Texts dropped = {Group(c.group, 1)};
  if (c.onThrough != 0) dropped.push_back(DravelkTo(c.onThrough)[0]);
  dropped.push_back(State(c.stateObject, 0));
  EXPECT_EQ(FirstMissing(Did(), dropped), "");
  EXPECT_EQ(Var(c.guard), c.guardLast ? 0 : 1);
  if (c.guardLast) {
    EXPECT_EQ(PlayUntil(State(c.stateObject, 1), 700), used + c.groupAfter + 600);
    EXPECT_EQ(Var(c.guard), 1);
  }
  Ticks(3);
  EXPECT_EQ(Count(Sound(inputCode)), 1) << "each barrier runs once";
  EXPECT_EQ(Count(Sound(Var("sflaseroff"))), 1) << "the first laser-off sound plays once";
}
INSTANTIATE_TEST_SUITE_P(
    Ma9, Ma9Barrier,
    ::testing::Values(BarrierCase{"B", 2965, 2968, 2988, "sfxinputcode1", "triggersfxlaser2off",
                                  secondBarrierEmitter, 3017, 3016, 5, 2975, 290, 2991,
                                  "collisionone_hide", false, false},
                      BarrierCase{"C", 2972, 2970, 2992, "sfxinputcode2", "triggersfxlaser3off",
                                  hallwayEmitter, 3013, 3014, 7, 2976, 290, 0,
                                  "collisionthree_hide", true, false},
                      BarrierCase{"D", 2966, 2969, 2993, "sfxinputcode3", "triggersfxlaser4off",
                                  lastBarrierEmitter, 3020, 3021, 9, 2977, 270, 0,
                                  "collisionfour_hide", false, true}),
    CaseName);

// Volume 536: the door group hidden and wave 909, 30.0 later 904 and 905; 905 won, the door
// group back 30.0 later. Both players in volume 543: the hallway fight and its lasers; wave 907
// won opens the elevator 20.0 later while 908 still fights.
TEST_F(Ma9, TheHallwayBringsItsWavesLasersAndTheElevator) {
  world().FireVolume(ma9, 536);
  Tick();
  const int32_t fired = Now();
  EXPECT_TRUE(ContainsRun(Did(), {Group(43, 1), Wave(909)}));
  EXPECT_EQ(PlayUntil(Wave(905), 40), fired + 30);
  EXPECT_TRUE(ContainsRun(Did(), {Wave(904), Wave(905)}));
  world().ClearWave(905);
  Tick();
  const int32_t won = Now();
  EXPECT_EQ(PlayUntil(Group(43, 0), 40), won + 30);
  EXPECT_TRUE(
      Contains(Did(), Voice("vo\\dialog\\Banter\\KETH_REACTION_APPRECIATE_GEN_CONFIDENT05")));

  world().SetOccupants(ma9, 543, engine::OccupantPlayerOne);
  Ticks(3);
  EXPECT_EQ(Count(Wave(907)), 0) << "the fight waits for both players";
  world().SetOccupants(ma9, 543, bothPlayers);
  Tick();
  const int32_t in = Now();
  EXPECT_TRUE(ContainsRun(Did(), {Wave(907), Wave(908), Group(8, 0), EmitterOn(hallwayEmitter)}));
  EXPECT_EQ(PlayUntil(Switched(3013, 0), 30), in + 20);
  EXPECT_EQ(PlayUntil(Switched(3014, 0), 30), in + 40);
  world().ClearWave(907);
  Tick();
  const int32_t cleared = Now();
  EXPECT_EQ(PlayUntilHolds([&] { return Var("elevator_door_isopen") == 1; }, 30), cleared + 20);
  EXPECT_TRUE(
      Contains(Did(), Voice("vo\\dialog\\Banter\\DORVA_REACTION_APPRECIATE_GEN_CONFIDENT01")));
}

// Both players in volume 539: the second lasers sound, 3013 and 3014 off, group 6 shown, then
// 3017 and 3016 off, 20.0 apart.
TEST_F(Ma9, LaserTwoSwitchesTheHallwayLasersOff) {
  world().SetOccupants(ma9, 539, bothPlayers);
  Tick();
  const int32_t in = Now();
  EXPECT_TRUE(ContainsRun(Did(), {EmitterOn(secondBarrierEmitter), EmitterOn(hallwayEmitter)}));
  EXPECT_EQ(PlayUntil(Switched(3013, 0), 30), in + 20);
  EXPECT_EQ(PlayUntil(Switched(3014, 0), 30), in + 40);
  EXPECT_TRUE(Contains(Did(), Group(6, 0)));
  EXPECT_EQ(PlayUntil(Switched(3017, 0), 30), in + 60);
  EXPECT_EQ(PlayUntil(Switched(3016, 0), 30), in + 80);
  EXPECT_EQ(Count(DravelkTo(2989)[0]), 1) << "DRAVELK is in";
  world().FireVolume(ma9, 540);
  Tick();
  EXPECT_EQ(Did(), DravelkTo(2993)) << "volume 540 sends DRAVELK to his last station";
}

// Volume 542: player one leaves whether the elevator is open or not; player two alone only once
// it is. The screen fades out and 15.0 later the players go on to ma10.
struct ExitCase {
  const char* name;
  int32_t occupants;
  bool elevatorOpen;
  bool leaves;
};
class Ma9Exit : public WorldCases<Ma9World, ExitCase> {};
TEST_P(Ma9Exit, Volume542SendsThePlayersToMa10) {
  const ExitCase& c = GetParam();
  if (c.elevatorOpen) {
    world().ClearWave(907);
    ASSERT_GT(PlayUntilHolds([&] { return Var("elevator_door_isopen") == 1; }, 30), 0);
  }
  world().SetOccupants(ma9, 542, c.occupants);
  Tick();
  const int32_t in = Now();
  if (!c.leaves) {
    Ticks(30);
    EXPECT_EQ(Count("FadeScreenLayer(10, 100, 15)"), 0);
    EXPECT_EQ(Count(toMa10), 0);
    return;
  }
  EXPECT_TRUE(ContainsRun(Did(), {"BeginScriptedScene()", "FadeScreenLayer(10, 100, 15)"}));
  EXPECT_EQ(PlayUntil(toMa10, 30), in + 15);
  Ticks(20);
  EXPECT_EQ(Count(toMa10), 1);
}
INSTANTIATE_TEST_SUITE_P(
    Ma9, Ma9Exit,
    ::testing::Values(ExitCase{"PlayerOneDoorShut", engine::OccupantPlayerOne, false, true},
                      ExitCase{"PlayerTwoDoorShut", engine::OccupantPlayerTwo, false, false},
                      ExitCase{"PlayerTwoDoorOpen", engine::OccupantPlayerTwo, true, true}),
    CaseName);

// DRAVELK dead fails the mission at once, once; removed without dying, he fails nothing.
struct DeathCase {
  const char* name;
  bool dies;
};
class Ma9Death : public WorldCases<Ma9World, DeathCase> {};
TEST_P(Ma9Death, FailsTheMissionOnlyWhenHeDies) {
  ASSERT_GT(DravelkArrives(), 0);
  if (GetParam().dies) {
    world().KillInPlace(dravelk);
  } else {
    world().KillObject(dravelk);
  }
  Tick();
  EXPECT_EQ(Contains(Did(), missionFailed), GetParam().dies);
  Ticks(20);
  EXPECT_EQ(Count(missionFailed), GetParam().dies ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Ma9, Ma9Death,
                         ::testing::Values(DeathCase{"Killed", true},
                                           DeathCase{"Removed", false}),
                         CaseName);

// The music: the background on arrival with the theme queued; volume 536 plays the theme; the
// third cue once channel 1 falls quiet or charge D's barrier ends the music, but never before the
// second cue's pass. Held on long after, no cue plays again.
struct MusicCase {
  const char* name;
  bool channelQuiet;  // the theme falls quiet, or the music's end is raised
};
class Ma9Music : public WorldCases<Ma9World, MusicCase> {};
TEST_P(Ma9Music, ChainsItsThreeCuesOnce) {
  TickWithMusicFlag();
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"MX_MA9_01\", 0)", 70), 61);
  world().FireVolume(ma9, 536);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(PlayUntil("SetMusicChannel(1, \"MX_MA9_01\", 0, 5)", 40), fired + 30);
  EXPECT_EQ(PlayUntil("QueueMusicTrack(3840, \"BG_MA5_01\", 0)", 40), fired + 60);
  if (GetParam().channelQuiet) {
    world().StopMusic(1);
  } else {
    Var("triggermusicend") = 1;
  }
  Ticks(100);
  EXPECT_EQ(Count("QueueMusicTrack(2561, \"MX_Elevator_02\", 0)"), 0) << "waits for the pass";
  const int32_t pass = PlayUntilHolds([&] { return Var("mxpass2") == 1; }, 100);
  EXPECT_EQ(pass, fired + 180);
  EXPECT_EQ(PlayUntil("SetMusicChannel(0, \"BG_MA5_01\", 0, 15)", 40), pass + 30);
  EXPECT_EQ(PlayUntil("QueueMusicTrack(2561, \"MX_Elevator_02\", 0)", 70), pass + 90);
  Ticks(300);
  const Texts music = {"SetMusicChannel(0, \"BG_MA5_01\", 0, 30)",
                       "SetMusicChannel(1, \"\", 45, 0)",
                       "QueueMusicTrack(1281, \"MX_MA9_01\", 0)",
                       "SetMusicChannel(1, \"MX_MA9_01\", 0, 5)",
                       "SetMusicChannel(0, \"\", 30, 0)",
                       "QueueMusicTrack(3840, \"BG_MA5_01\", 0)",
                       "SetMusicChannel(0, \"BG_MA5_01\", 0, 15)",
                       "SetMusicChannel(1, \"\", 60, 0)",
                       "QueueMusicTrack(2561, \"MX_Elevator_02\", 0)"};
  EXPECT_EQ(MusicCalls(engine_), music);
}
INSTANTIATE_TEST_SUITE_P(Ma9, Ma9Music,
                         ::testing::Values(MusicCase{"ThemeFallsQuiet", true},
                                           MusicCase{"MusicEndRaised", false}),
                         CaseName);

// The hall's sounds: two emitters on arrival, the set-up emitter on its own flag, the twelve
// handles made; a barrier's beam-off sounds play again for each later raise.
TEST_F(Ma9, SoundsAreMadeOnArrivalAndTheSetUpEmitterOnItsFlag) {
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(Did(), {EmitterOn(laserDoorEmitter), EmitterOn(lastBarrierEmitter)}));
  EXPECT_EQ(Calls("CreateSound(1941").size(), 2u);
  EXPECT_EQ(Calls("CreateSound(1652").size(), 4u);
  EXPECT_EQ(Calls("CreateSound(1942").size(), 3u);
  EXPECT_EQ(Calls("CreateSound(1975").size(), 3u);
  EXPECT_EQ(Count(EmitterOn(setUpEmitter)), 0);
  engine_.Unit(ma9).stateFlags = engine::UnitFlagSetUp;
  Ticks(3);
  EXPECT_EQ(Count(EmitterOn(setUpEmitter)), 1);
  for (int raise = 0; raise < 2; ++raise) {
    const int32_t beam = Var("sfxbeamoff1");
    Var("triggersfxbeamoff_2") = 1;
    Tick();
    EXPECT_TRUE(Contains(Did(), Sound(beam)));
    ASSERT_GT(PlayUntil("CreateSound(1941, 1068)", 90), 0);
  }
  EXPECT_EQ(Calls("CreateSound(1942").size(), 7u) << "two fresh beam-off sounds per raise";
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

const WaitTable ma9Waits = {
    {0, 0, 27, 0, monitorEndsInItsTick},
    {0, 1, 49, 0},    {0, 1, 50, 0},    {0, 1, 51, 0},    {0, 1, 52, 0},
    {0, 1, 55, 0},    {0, 1, 56, 0},    {0, 1, 57, 0},    {0, 1, 58, 0},    {0, 1, 60, 20},
    {1, 0, 73, 0, monitorEndsInItsTick},
    {1, 1, 81, 60},   {1, 1, 83, 1},    {1, 1, 84, 0},    {1, 2, 96, 0},
    {1, 2, 98, 30},   {1, 3, 111, 30},  {1, 3, 112, 0},   {1, 3, 114, 0},   {1, 4, 125, 0},
    {1, 4, 127, 0},   {1, 4, 133, 0},   {1, 4, 137, 0},   {1, 4, 138, 20},  {1, 4, 139, 0},
    {1, 4, 140, 20},  {1, 4, 141, 0},   {1, 4, 142, 20},  {1, 4, 144, 0},   {1, 4, 146, 0},
    {1, 4, 147, 600}, {1, 4, 148, 0},
    {1, 5, 156, 0, monitorEndsInItsTick},
    {1, 6, 157, 0, monitorEndsInItsTick},
    {1, 7, 159, 0, monitorEndsInItsTick},
    {1, 8, 160, 0, monitorEndsInItsTick},
    {1, 9, 168, 60},  {1, 9, 169, 0},   {1, 10, 182, 0},  {1, 10, 183, 20},
    {1, 10, 184, 0},  {1, 10, 185, 20}, {1, 10, 186, 0},  {1, 11, 208, 20}, {1, 11, 214, 0},
    {1, 12, 228, 0},  {1, 12, 232, 0},  {1, 12, 236, 0},  {1, 14, 257, 0},  {1, 14, 262, 0},
    {1, 14, 266, 0},  {1, 15, 277, 0},  {1, 15, 283, 0},  {1, 16, 296, 0},  {1, 16, 302, 0},
    {1, 16, 306, 0},  {1, 17, 324, 0},  {1, 17, 325, 30}, {1, 17, 326, 0},  {1, 17, 329, 100},
    {1, 17, 332, 60}, {1, 17, 334, 60}, {1, 17, 337, 0},  {1, 17, 338, 20}, {1, 17, 339, 0},
    {1, 17, 340, 20}, {1, 17, 341, 0},  {1, 17, 342, 0},  {1, 17, 346, 0},  {1, 17, 347, 600},
    {1, 17, 348, 0},  {1, 18, 358, 20}, {1, 18, 359, 0},  {1, 18, 360, 20}, {1, 18, 361, 0},
    {1, 18, 362, 0},  {1, 18, 363, 20}, {1, 18, 364, 0},  {1, 18, 365, 20}, {1, 18, 366, 0},
    {1, 19, 380, 0},  {1, 19, 381, 30}, {1, 19, 382, 0},  {1, 19, 385, 100}, {1, 19, 388, 60},
    {1, 19, 390, 60}, {1, 19, 393, 0},  {1, 19, 394, 20}, {1, 19, 395, 0},  {1, 19, 396, 20},
    {1, 19, 397, 0},  {1, 19, 398, 0},  {1, 19, 399, 600}, {1, 19, 400, 0}, {1, 20, 413, 0},
    {1, 21, 429, 0},  {1, 21, 430, 30}, {1, 21, 431, 0},  {1, 21, 434, 100}, {1, 21, 437, 60},
    {1, 21, 439, 60}, {1, 21, 443, 0},  {1, 21, 444, 20}, {1, 21, 445, 0},  {1, 21, 446, 0},
    {1, 21, 450, 0},  {1, 21, 451, 600}, {1, 21, 452, 0}, {1, 22, 486, 15}, {2, 0, 517, 60},
    {2, 1, 529, 30},  {2, 1, 532, 30},  {2, 1, 534, 120}, {2, 2, 550, 30},  {2, 2, 553, 60},
    {2, 3, 568, 0},   {2, 3, 569, 0},   {2, 4, 591, 0},   {2, 5, 600, 20},  {2, 5, 602, 20},
    {2, 5, 604, 60},  {2, 6, 617, 20},  {2, 6, 619, 60},  {2, 7, 631, 0},   {2, 8, 641, 0},
    {2, 8, 642, 0},   {2, 9, 652, 0},   {2, 9, 653, 60},  {2, 10, 664, 0},  {2, 10, 665, 60},
    {2, 11, 676, 0},  {2, 11, 677, 60}, {2, 12, 688, 0},
};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma9RoadWaits = {
    ma9Waits,
    {},
    {{0, 1},  {1, 1},  {1, 2},  {1, 3},  {1, 4},  {1, 9},  {1, 10},
     {1, 11}, {1, 13}, {1, 17}, {1, 18}, {1, 19}, {1, 20}, {1, 21},
     {1, 22}, {2, 1},  {2, 3},  {2, 4},  {2, 7},  {2, 8},  {2, 12}},
};

// The hall played through with its level data late: DRAVELK in, the four charges, the console,
// the three barriers, the hallway, laser two, DRAVELK's last move and the exit.
TEST_F(Ma9, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma9).stateFlags = engine::UnitFlagMusic | engine::UnitFlagSetUp;
  LateLevelData::Install(engine_);
  ExpectRoad("ma9", ma9RoadWaits, [&] {
    ASSERT_GT(DravelkArrives(), 0);
    for (int32_t spot : {2971, 2965, 2972, 2966}) Use(spot);
    ASSERT_GT(PlayUntil(Spawn(console), 20), 0);
    ASSERT_GT(PlayUntil(Spawn(2969), 20), 0);
    Ticks(5);
    Use(console);
    for (int32_t panel : {2968, 2970, 2969}) Use(panel);
    world().FireVolume(ma9, 536);
    world().FireVolume(ma9, 538);
    world().SetOccupants(ma9, 537, engine::OccupantPlayerOne);
    world().SetOccupants(ma9, 543, bothPlayers);
    Ticks(40);
    world().SetOccupants(ma9, 537, 0);
    world().SetOccupants(ma9, 541, engine::OccupantPlayerOne);
    world().ClearWave(905);
    world().ClearWave(907);
    Ticks(200);
    world().StopMusic(1);
    world().SetOccupants(ma9, 539, bothPlayers);
    world().FireVolume(ma9, 540);
    ASSERT_GT(PlayUntil(State(2976, 1), 1200), 0);
    world().SetOccupants(ma9, 542, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(toMa10, 30), 0);
    Ticks(3);
  });
}

TEST(Ma9Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma9", 2794,
      {"ma9cameraintro", "dravelkcomesin", "hallwaycamon", "supportdoorclose", "vohandle",
       "laserdooropen", "triggersfxlaseroff", "triggersfxbeamoff_3", "firstdoorlock",
       "hallwayfight", "triggersfxlaseron1", "heavydoorclose", "elevator_door_isopen", "c4_a_set",
       "sfxcharge01", "preparedtointroexiticon", "introfirstinteract", "c4_b_set", "sfxcharge02",
       "c4_c_set", "sfxcharge03", "c4_d_set", "sfxcharge04", "collisionone_hide", "sfxinputcode1",
       "triggersfxlaser2off", "triggersfxbeamoff_2", "hallwaylasertwoon", "triggersfxlaseron2",
       "collisionthree_hide", "sfxinputcode2", "triggersfxlaser3off", "laseron",
       "collisionfour_hide", "sfxinputcode3", "triggersfxlaser4off", "triggermusicend",
       "warp_away", "dravisdead", "mxguard01", "mxpass1", "mxguard02", "mxpass2", "mxguard03",
       "mxpass3", "sfxguard01", "sflaseroff", "sfxlaseroff2", "sfxbeamoff1", "sfxbeamoff2",
       "sfxbeamoff3", "sfxguard02", "sfxguard03", "sfxguard04", "sfxguard05", "sfxguard06",
       "sfxguard07", "sfxguard08", "g_camerastate1", "g_camerastate2", "shield_attach",
       "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce",
       "waitingonload", "health_checked", "play", "killwatcher"});
}

TEST_F(Ma9, OtherEventVersionPrintsOnlyTheVersionMessage) { ExpectOnlyTheVersionMessage("ma9"); }


// --- Trace texts ---

// Trace lines: the console's block prints line 0 on the tick it places the console; the death
// watch prints nothing, even on the tick it fails the mission.
TEST_F(Ma9, TraceOfTheConsoleBlockAndTheDeathWatch) {
  SetListening(false);
  TraceOn();
  ASSERT_GT(DravelkArrives(), 0);
  Use(2971);
  ASSERT_GT(PlayUntil(Spawn(console), 5), 0);
  EXPECT_TRUE(Contains(TraceNow(), "ma9_event01_block13_line 0"));
  EXPECT_TRUE(Contains(TraceNow(), "ma9_event01_block12_line 0"));
  Tick();
  EXPECT_FALSE(Contains(TraceNow(), "ma9_event01_block13_line 0")) << "the block ran once";
  world().KillInPlace(dravelk);
  Tick();
  EXPECT_TRUE(Contains(Did(), missionFailed));
  const std::set<std::string> traced = TracedBlocks(engine_.log(), "ma9");
  EXPECT_EQ(traced.count("event01_block23"), 0u);
  EXPECT_EQ(traced.count("event01_block13"), 1u);
}

}  // namespace
