// ho15, chapter 4: the cabinet room, reached on foot from ho14's elevator. If LORM was spared he
// comes along once both players are in: ho14's LORM goes and this floor's walks in. A first wave
// at volume 407; once it is cleared the cabinet is placed, and pushing it hides a terrain group
// and brings waves 1502 and then 1503. Both cleared, the exit opens and the players walk on. The
// music follows the two rooms of the floor (volumes 406 and 405) and how often each was entered.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::Var;
using frame::VolumeFired;

#define HO15_VARIABLES(X)                                                                       \
  X(rolldice, 2240) X(dice, 2241) X(shortspawntimer, 2242) X(longspawntimer, 2243)             \
  X(introlorm, 2244) X(aaa_temp_spawn_lorm, 2245) X(lormhasentered, 2246) X(waveone, 2247)     \
  X(pushingcabinet, 2248) X(wavetwo, 2249) X(wavethree, 2250) X(openexit, 2251)                \
  X(lormisdead, 2252) X(mxguard, 2253) X(inroom1, 2254) X(mxpass1, 2255) X(timesinroom1, 2256) \
  X(inroom2, 2257) X(timesinroom2, 2258) X(combatmusic, 2259) X(playingambient, 2260)          \
  X(mxguard02, 2261) X(loadguard, 2262) X(mxpass2, 2263) X(loadguard2, 2264)                   \
  X(mxguard03, 2265) X(mxpass3, 2266) X(mxguard04, 2267) X(g_camerastate1, 2268)               \
  X(g_camerastate2, 2269) X(shield_attach, 2270) X(breachkaput, 2271) X(rnd_vo, 2272)          \
  X(voketh, 2273) X(vodorva, 2274) X(vo_guard, 2275) X(sfxalarm, 2276) X(runonce, 2277)        \
  X(waitingonload, 2278) X(health_checked, 2279)

// A marker or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho15, n); }

inline constexpr int32_t ElevatorLorm = 2372;  // LORM as he rode up in ho14
inline constexpr int32_t Lorm = 2397;
inline constexpr int32_t LormMark = 2379;
inline constexpr int32_t Cabinet = 2393;
inline constexpr int32_t SetAtThePush = 2394;  // to state 1 as the cabinet is pushed
inline constexpr int32_t Exit = 2398;
inline constexpr int32_t LormWithPlayers = 0;  // the story flag of ho13's choice: 1 he was spared
inline constexpr int32_t FirstWave = 1501, SecondWave = 1502, ThirdWave = 1503;
inline constexpr int32_t FirstWaveVolume = 407, Room1Volume = 406, Room2Volume = 405;
inline constexpr int32_t CameraVolume1 = 408, CameraVolume2 = 409;
inline constexpr int32_t ViewGroup = 30, CabinetGroup = 40, ExitGroup = 20;

struct ho15 {
  static constexpr frame::FixedString name = "ho15";
  UNIT_VARIABLES(HO15_VARIABLES);
  static inline frame::PendingProcList<11> pending;

  static constexpr CameraSetup CameraSet1 = UnitCamera(unit::ho15, 2399, 2404, 2400, 1, 30);
  static constexpr CameraSetup CameraSet2 = UnitCamera(unit::ho15, 2401, 2406, 2402, 1, 30);

  using GroupHide = signalterraingrouphide<ho15>;
  using GroupUnhide = signalterraingroupunhide<ho15>;

  struct Event00 {
    Word unused;
    EntryCameraWords<ho15> block0;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ho15> block0;
    VolumeCameraWords<ho15> block1;
    MonitorCallWords<GroupHide> block2;
    MonitorCallWords<GroupUnhide> block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::FlagOnlyWords block6;
    frame::BlockWords block7;
    frame::BlockWords block8;
    frame::FlagOnlyWords block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
    frame::FlagOnlyWords block12;
    frame::TimedBlockWords block13;
    frame::FlagOnlyWords block14;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::TimedBlockWords block8;
    frame::TimedBlockWords block9;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho15, 0, 0, 25>(C, R, S, E->block0, unit::ho15, CameraSet1);
  }

  // event01 block 0: a player in volume 408 gets camera state 1 and the camera at 2399 on 2404
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho15, 1, 0, 38>(C, R, S, E->block0, 1, unit::ho15, CameraVolume1,
                                             CameraSet1);
  }
  // event01 block 1: a player in volume 409 gets camera state 2 and the camera at 2401 on 2406
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho15, 1, 1, 39>(C, R, S, E->block1, 2, unit::ho15, CameraVolume2,
                                             CameraSet2);
  }

  // event01 block 2: group 30 hidden for a player in volume 409, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho15, 1, 2, 41, GroupHide>(C, R, S, E->block2, unit::ho15,
                                                        CameraVolume2, InUnit(ViewGroup));
  }
  // event01 block 3: group 30 shown for a player in volume 408, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho15, 1, 3, 42, GroupUnhide>(C, R, S, E->block3, unit::ho15,
                                                          CameraVolume1, InUnit(ViewGroup));
  }

  // event01 block 4: the dice and the two spawn timers drawn anew every 90.0
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, rolldice) == 0);
    return frame::RollDiceBody<ho15, 1, 4, 56>(
        C, R, S, B, rolldice, {{dice, 1, 100}, {shortspawntimer, 5, 30}, {longspawntimer, 60, 120}},
        90.0f);
  }

  // event01 block 5: LORM spared and both players in: ho14's LORM goes, this floor's walks in
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, introlorm) == 0 && frame::BothPlayersInUnit(S, unit::ho15) &&
            S->GetStoryFlag(LormWithPlayers) == 1);
    TRIGGER(Var(S, aaa_temp_spawn_lorm) == 1);
    EVENT_BLOCK(1, 5)
      Var(S, introlorm) = 1;
      WAIT_UNTIL(75, frame::RemoveObjectWait(S, unit::ho14, ElevatorLorm));
      frame::SpawnPlacement(S, unit::ho15, Lorm);
      WAIT_UNTIL(77, frame::MoveOrder(S, Lorm, unit::ho15, LormMark));
      WAIT_TIME(78, 60.0f);
      Var(S, lormhasentered) = 1;
    END_BLOCK
  }

  // event01 block 6: volume 407: the first wave
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, waveone) == 0 && VolumeFired(S, R, FirstWaveVolume));
    NO_WAIT_BLOCK
      Var(S, waveone) = 1;
      S->StartWave(FirstWave);
    END_BLOCK
  }

  // event01 block 7: the first wave cleared: the cabinet is placed
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, waveone) == 1 && S->IsWaveInState(FirstWave, WaveCleared) != 0);
    EVENT_BLOCK(1, 7)
      Var(S, waveone) = 2;
      frame::SpawnPlacement(S, unit::ho15, Cabinet);
    END_BLOCK
  }

  // event01 block 8: a player pushes the cabinet: object 2394 to state 1, group 40 hidden
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::ObjectAttributeIs(S, Cabinet, AttrUseState, 1) && Var(S, pushingcabinet) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, pushingcabinet) = 1;
      WAIT_UNTIL(114, frame::SetObjectState(S, SetAtThePush, 1));
      WAIT_UNTIL(115, frame::SwitchObject(S, Cabinet, true));
      WAIT_UNTIL(116, frame::SetTerrainGroupHidden(S, R, CabinetGroup, 1));
    END_BLOCK
  }

  // event01 block 9: the cabinet pushed: wave 1502, once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, pushingcabinet) == 1 && Var(S, wavetwo) == 0);
    NO_WAIT_BLOCK
      Var(S, wavetwo) = 1;
      S->StartWave(SecondWave);
    END_BLOCK
  }
  // event01 block 10: wave 1502 cleared, noted once
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, wavetwo) == 1 && S->IsWaveInState(SecondWave, WaveCleared) != 0);
    NO_WAIT_BLOCK
      Var(S, wavetwo) = 2;
    END_BLOCK
  }
  // event01 block 11: wave 1502 over: wave 1503, once
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, wavetwo) == 2 && Var(S, wavethree) == 0);
    NO_WAIT_BLOCK
      Var(S, wavethree) = 1;
      S->StartWave(ThirdWave);
    END_BLOCK
  }
  // event01 block 12: wave 1503 cleared, noted once
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, wavethree) == 1 && S->IsWaveInState(ThirdWave, WaveCleared) != 0);
    NO_WAIT_BLOCK
      Var(S, wavethree) = 2;
    END_BLOCK
  }

  // event01 block 13: both waves cleared: group 20 hidden, the exit object in state 0 for 600.0
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, openexit) == 0 && Var(S, wavetwo) == 2 && Var(S, wavethree) == 2);
    EVENT_BLOCK(1, 13)
      Var(S, openexit) = 1;
      WAIT_UNTIL(174, frame::SetTerrainGroupHidden(S, R, ExitGroup, 1));
      CYCLE_OBJECT_STATE(Exit, 176, 177, 178, 600.0f);
    END_BLOCK
  }

  // event01 block 14: LORM dead: the mission is lost, once
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block14, lormisdead, Lorm);
  }

  // event02 block 0: the music starts in room 1: ho14's track, the fight track queued 60.0 later
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard) = 1;
      Var(S, inroom1) = 1;
      MUSIC_CHAIN_STEP(210, Channel1, "BG_HO7_01", 15, 60, 60.0f, "MX_HO7_02", 15);
      Var(S, mxpass1) = 1;
      Var(S, timesinroom1) += 1;
    END_BLOCK
  }

  // event02 block 1: each tick volume 406 reads fired: room 1 last entered, its count up
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, Room1Volume));
    NO_WAIT_BLOCK
      Var(S, inroom1) = 1;
      Var(S, inroom2) = 0;
      Var(S, timesinroom1) += 1;
    END_BLOCK
  }
  // event02 block 2: each tick volume 405 reads fired: room 2 last entered, its count up
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, Room2Volume));
    NO_WAIT_BLOCK
      Var(S, inroom1) = 0;
      Var(S, inroom2) = 1;
      Var(S, timesinroom2) += 1;
    END_BLOCK
  }

  // event02 block 3: room 1 entered again out of the fight: its ambient track
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, Room1Volume) && Var(S, combatmusic) == 0 &&
            Var(S, timesinroom1) >= 2);
    EVENT_BLOCK(2, 3)
      Var(S, playingambient) = 1;
      MUSIC_CHAIN_STEP(250, Channel0, "BG_HO7_01", 15, 15, 15.0f, "BG_HO15_01", 15);
    END_BLOCK
  }

  // event02 block 4: room 2 entered again out of the fight: its ambient track
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, Room2Volume) && Var(S, combatmusic) == 0 &&
            Var(S, timesinroom2) >= 2);
    EVENT_BLOCK(2, 4)
      Var(S, playingambient) = 1;
      MUSIC_CHAIN_STEP(263, Channel1, "BG_HO15_01", 15, 15, 15.0f, "MX_HO16_01", 15);
    END_BLOCK
  }

  // event02 block 5: wave 1502 on: the fight music, held 240.0
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, wavetwo) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 5)
      Var(S, mxguard02) = 1;
      frame::PlayMusic(S, Channel0, "MX_HO7_02", 15);
      frame::StopMusic(S, Channel1, 30);
      WAIT_TIME(280, 240.0f);
      Var(S, combatmusic) = 1;
    END_BLOCK
  }

  // event02 block 6: fight music held, room 2 last entered: BG_HO15_01 queued on channel 1, once
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, combatmusic) == 1 && Var(S, inroom2) == 1 && Var(S, loadguard) == 0);
    NO_WAIT_BLOCK
      frame::QueueMusic(S, "BG_HO15_01", Channel1, 15);
      Var(S, mxpass2) = 1;
      Var(S, loadguard) = 1;
    END_BLOCK
  }
  // event02 block 7: fight music held, room 1 last entered: BG_HO7_01 queued on channel 1, once
  static int32_t event02_block7(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, combatmusic) == 1 && Var(S, inroom1) == 1 && Var(S, loadguard2) == 0);
    NO_WAIT_BLOCK
      frame::QueueMusic(S, "BG_HO7_01", Channel1, 15);
      Var(S, mxpass2) = 1;
      Var(S, loadguard2) = 1;
    END_BLOCK
  }

  // event02 block 8: fight music over (or exit open), room 2: room 2's track, then ho99's queued
  static int32_t event02_block8(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block8;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard03) == 0 &&
            Var(S, mxpass2) == 1 && Var(S, inroom2) == 1 && Var(S, playingambient) == 0);
    TRIGGER(Var(S, openexit) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1 &&
            Var(S, inroom2) == 1);
    EVENT_BLOCK(2, 8)
      Var(S, mxguard03) = 1;
      MUSIC_CHAIN_STEP(327, Channel1, "BG_HO15_01", 15, 60, 60.0f, "MX_HO13_01", 5);
      Var(S, combatmusic) = 0;
      Var(S, mxpass3) = 1;
      Var(S, mxguard04) = 1;
    END_BLOCK
  }

  // event02 block 9: fight music over (or exit open), room 1: room 1's track, room 2's queued
  static int32_t event02_block9(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block9;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard04) == 0 &&
            Var(S, mxpass2) == 1 && Var(S, inroom1) == 1);
    TRIGGER(Var(S, openexit) == 1 && Var(S, mxguard04) == 0 && Var(S, mxpass2) == 1 &&
            Var(S, inroom1) == 1 && Var(S, playingambient) == 0);
    EVENT_BLOCK(2, 9)
      Var(S, mxguard04) = 1;
      frame::PlayMusic(S, Channel1, "BG_HO7_01", 15);
      frame::StopMusic(S, Channel0, 60);
      WAIT_TIME(352, 60.0f);
      frame::PlayMusic(S, Channel0, "BG_HO7_01", 15);
      frame::QueueMusic(S, "BG_HO15_01", Channel1, 15);
      Var(S, combatmusic) = 0;
      Var(S, mxpass3) = 1;
      Var(S, mxguard03) = 1;
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6, &event02_block7,
                       &event02_block8, &event02_block9>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho15)
