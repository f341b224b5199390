// zo6, chapter 3: the fight against the enemy captain and an armoured vehicle. The players walk
// in from zo5; the first in starts three waves and the co-op gate. Volume 212 brings the captain
// (object 1208) with his waves: while he lives he turns every 300.0 and the engine's aggression
// goes to a player drawn at random; his death stops his escort and, his waves cleared, brings
// three voice lines. Volume 213 runs a short drive-by, volume 210 places the vehicle (object
// 1215) with two objects mounted on it, volume 211 has it unload soldiers; paratroopers follow
// once two of the soldier waves are cleared, and flankers once volume 214 has fired and the
// drive-by has ended. All the soldiers and paratroopers cleared and object 1209 dead, a hint, the
// boss reward for both players, and the vehicle drives away. No exit: the players walk on into
// zo7.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/captain.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO6_VARIABLES(X)                                                                        \
  X(unit_init, 1138) X(multiplayergateopen, 1139) X(powerup, 1140) X(heavy1isdead, 1141)       \
  X(combat2ison, 1142) X(vohandle, 1143) X(captain_toggle_agro, 1144) X(aggrotarget, 1145)     \
  X(adds1turnoff, 1146) X(combat2isover, 1147) X(driveby, 1148) X(apc_done, 1149)              \
  X(initializeboss, 1150) X(apc_soldiers_spawned, 1151) X(wavereset1, 1152)                    \
  X(wavereset2, 1153) X(wavereset3, 1154) X(apc_paratroopers_spawned, 1155)                    \
  X(wavereset4, 1156) X(wavereset5, 1157) X(prepflankers, 1158) X(apc_drive_away, 1159)        \
  X(music_guard01, 1160) X(musicpass1, 1161) X(music_guard02, 1162) X(musicpass2, 1163)        \
  X(music_guard03, 1164) X(musicpass3, 1165) X(music_guard04, 1166) X(musicpass4, 1167)        \
  X(music_guard05, 1168) X(musicpass5, 1169) X(music_guard06, 1170) X(g_camerastate1, 1171)    \
  X(g_camerastate2, 1172) X(shield_attach, 1173) X(breachkaput, 1174) X(rnd_vo, 1175)          \
  X(voketh, 1176) X(vodorva, 1177) X(vo_guard, 1178) X(sfxalarm, 1179) X(runonce, 1180)        \
  X(waitingonload, 1181) X(health_checked, 1182) X(play, 1183) X(killwatcher, 1184)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo6, n); }

inline constexpr int32_t Captain = 1208;
inline constexpr int32_t WithTheSoldiers = 1209;  // spawned as they come; dead, it ends the fight
inline constexpr int32_t Vehicle = 1215;
inline constexpr int32_t Mounted[] = {1216, 1217};  // on the vehicle's mounts -5 and -6
inline constexpr int32_t MountOf[] = {-5, -6};
inline constexpr int32_t DriveBy = 1218;
inline constexpr int32_t PowerUp = 1223;
inline constexpr int32_t EscortWave = 601;
inline constexpr int32_t FlankerWave = 604;
inline constexpr int32_t Unloading = 1;  // the mounted objects while the soldiers come down
inline constexpr int32_t Away = 2;       // the vehicle driving off, the drive-by on its way
inline constexpr int32_t BossHint = 8031;
inline constexpr float BossReward = 15000.0f;
inline constexpr float AggroCycleTime = 300.0f;

struct zo6 {
  static constexpr frame::FixedString name = "zo6";
  UNIT_VARIABLES(ZO6_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<20> pending;

  static constexpr CameraSetup EntryCamera = {InUnit(1235), InUnit(1236), InUnit(1236), 22, 600,
                                              0, 60};
  // The cameras a player gets on crossing volumes 209, 210 and 211.
  static constexpr CameraSetup Volume209Camera = {InUnit(1229), InUnit(1230), InUnit(1232), 24,
                                                  600, 0, 15};
  static constexpr CameraSetup Volume210Camera = UnitCamera<22>(unit::zo6, 1233, 1234, 1234, 1, 0);
  static constexpr CameraSetup Volume211Camera = {InUnit(1237), InUnit(1238), InUnit(1238), 22,
                                                  600, 0, 0};

  struct Event00 {
    Word unused;
    EntryCameraWords<zo6> block0;
    struct {
      Word activeFlag;
      multiplayergating<zo6>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<zo6> block0;
    VolumeCameraWords<zo6> block1;
    VolumeCameraWords<zo6> block2;
    MonitorCallWords<activatepowerupcheck<zo6>> block3;
    frame::BlockWords block4;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<zo6>::State taunt;
      Word lineCursor;
    } block5;
    struct {
      Word activeFlag;
      captain_declare_aggro<zo6>::State aggro;
      float waitTimer;
      Word lineCursor;
    } block6;
    frame::FlagOnlyWords block7;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<zo6>::State lines[3];
      Word lineCursor;
    } block8;
    frame::TimedBlockWords block9;
    frame::TimedBlockWords block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    frame::FlagOnlyWords block13;
    frame::FlagOnlyWords block14;
    struct {
      Word activeFlag;
      hint_present<zo6>::State hint;
      float waitTimer;
      Word lineCursor;
    } block15;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The captain is still in the fight: there and not dead, or not there yet and not gone.
  static bool CaptainLives(HostServices* S) { return !frame::DeadOrGone(S, Captain); }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo6, 0, 0, 39>(C, R, S, E->block0, unit::zo6, EntryCamera);
  }

  // event00 block 1: the first player in: the arrival waves, group 77 hidden, the co-op gate
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unit_init) == 0 && AnyPlayerInUnit(S, unit::zo6));
    EVENT_BLOCK(0, 1)
      Var(S, unit_init) = 1;
      S->StartWave(612);
      S->StartWave(613);
      S->StartWave(614);
      WAIT_UNTIL(57, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<zo6>>(pending, B.gate, unit::zo6, 215,
                                                           unit::zo6, 216, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
    END_BLOCK
  }

  // event01 block 0: a player's camera at volume 209
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo6, 1, 0, 72>(C, R, S, E->block0, 2, unit::zo6, 209,
                                            Volume209Camera);
  }

  // event01 block 1: a player's camera at volume 210
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo6, 1, 1, 76>(C, R, S, E->block1, 3, unit::zo6, 210,
                                            Volume210Camera);
  }

  // event01 block 2: a player's camera at volume 211
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo6, 1, 2, 80>(C, R, S, E->block2, 4, unit::zo6, 211,
                                            Volume211Camera);
  }

  // event01 block 3: the power-up at its pickup, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo6, 1, 3, 83, activatepowerupcheck<zo6>>(
        C, R, S, E->block3, InUnit(PowerUp), powerup, 2, "0", 0, 30);
  }

  // event01 block 4: the arrival waves cleared: terrain group 31 goes
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, heavy1isdead) == 0 && frame::WavesCleared(S, 612, 613, 614));
    EVENT_BLOCK(1, 4)
      Var(S, heavy1isdead) = 1;
      WAIT_UNTIL(101, frame::SetTerrainGroupHidden(S, R, 31, 1));
    END_BLOCK
  }

  // event01 block 5: volume 212: the captain, his two waves and escort; KETH's taunt 20.0 later
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 212) && Var(S, combat2ison) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, combat2ison) = 1;
      S->StartWave(615);
      S->StartWave(616);
      frame::SpawnPlacement(S, unit::zo6, Captain);
      S->StartWave(EscortWave);
      WAIT_TIME(116, 20.0f);
      CALL(117, vo_only<zo6>, B.taunt, "vo\\dialog\\Banter\\KETH_TAUNT_MELEE_GEN_CONFIDENT01",
           vohandle);
    END_BLOCK
  }

  // event01 block 6: while the captain lives, every 300.0 he turns on a player drawn anew
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, combat2ison) == 1 && Var(S, captain_toggle_agro) == 0 && CaptainLives(S));
    EVENT_BLOCK(1, 6)
      Var(S, captain_toggle_agro) = 1;
      Var(S, aggrotarget) = S->RandomInt(1, 3);
      CALL(130, captain_declare_aggro<zo6>, B.aggro, InUnit(Captain), Var(S, aggrotarget));
      WAIT_TIME(132, AggroCycleTime);
      Var(S, captain_toggle_agro) = 0;
    END_BLOCK
  }

  // event01 block 7: the captain dead: his escort wave stops
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(frame::DeadOrGone(S, Captain) && Var(S, adds1turnoff) == 0);
    NO_WAIT_BLOCK
      Var(S, adds1turnoff) = 1;
      S->StopWave(EscortWave);
    END_BLOCK
  }

  // event01 block 8: the captain's fight over: terrain group 32 goes and three voice lines
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(S->IsWaveInState(EscortWave, WaveRunning) == 0 && frame::WavesCleared(S, 615, 616) &&
            frame::DeadOrGone(S, Captain) && Var(S, combat2isover) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, combat2isover) = 1;
      WAIT_TIME(155, 30.0f);
      WAIT_UNTIL(156, frame::SetTerrainGroupHidden(S, R, 32, 1));
      CALL(165, vo_only<zo6>, B.lines[0], "vo\\dialog\\zo\\PELLOW_L03_OBJ_004", vohandle);
      CALL(167, vo_only<zo6>, B.lines[1], "vo\\dialog\\zo\\DORVA_L03_STORY_004", vohandle);
      CALL(169, vo_only<zo6>, B.lines[2], "vo\\dialog\\zo\\PELLOW_L03_OBJ_005", vohandle);
    END_BLOCK
  }

  // event01 block 9: volume 213: the drive-by in a scripted scene
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(VolumeFired(S, R, 213) && Var(S, driveby) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, driveby) = 1;
      S->BeginScriptedScene();
      C->modeFlags |= ModeScriptedSequence;
      frame::SpawnPlacement(S, unit::zo6, DriveBy);
      WAIT_TIME(191, 1.0f);
      WAIT_UNTIL(192, frame::SetObjectState(S, DriveBy, Away));
      WAIT_TIME(193, 100.0f);
      WAIT_UNTIL(194, frame::RemoveObjectWait(S, unit::zo6, DriveBy));
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      Var(S, apc_done) = 1;
    END_BLOCK
  }

  // event01 block 10: volume 210: the vehicle placed with its two objects on its mounts
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(VolumeFired(S, R, 210) && Var(S, initializeboss) == 0);
    EVENT_BLOCK(1, 10)
      frame::SpawnPlacement(S, unit::zo6, Vehicle);
      frame::SpawnPlacement(S, unit::zo6, Mounted[0]);
      frame::SpawnPlacement(S, unit::zo6, Mounted[1]);
      WAIT_TIME(213, 1.0f);
      WAIT_UNTIL(214, frame::AttachObjectToMount(S, Mounted[0], Vehicle, MountOf[0]));
      WAIT_UNTIL(215, frame::AttachObjectToMount(S, Mounted[1], Vehicle, MountOf[1]));
      Var(S, initializeboss) = 1;
    END_BLOCK
  }

  // event01 block 11: volume 211: the vehicle unloads its soldiers (waves 602, 603 and 650)
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(VolumeFired(S, R, 211) && Var(S, apc_soldiers_spawned) == 0);
    EVENT_BLOCK(1, 11)
    frame::SpawnPlacement(S, unit::zo6, WithTheSoldiers);
    WAIT_TIME(226, 60.0f);
    WAIT_UNTIL(227, frame::SetObjectState(S, Mounted[0], Unloading));
    WAIT_UNTIL(228, frame::SetObjectState(S, Mounted[1], Unloading));
    WAIT_TIME(229, 30.0f);
    Var(S, wavereset1) = S->ResetWave(602);
    Var(S, wavereset2) = S->ResetWave(603);
    Var(S, wavereset3) = S->ResetWave(650);
    WAIT_TIME(233, 1.0f);
    S->StartWave(602);
    S->StartWave(603);
    S->StartWave(650);
    Var(S, apc_soldiers_spawned) = 1;
    WAIT_TIME(238, 200.0f);
    WAIT_UNTIL(239, frame::SetObjectState(S, Mounted[0], Away));
    WAIT_UNTIL(240, frame::SetObjectState(S, Mounted[1], Away));
    WAIT_TIME(241, 30.0f);
    END_BLOCK
  }

  // event01 block 12: any two soldier waves cleared: the paratroopers (waves 651 and 652)
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    const auto soldiersDown = [S] {
      return Var(S, apc_soldiers_spawned) == 1 && Var(S, apc_paratroopers_spawned) == 0;
    };
    TRIGGER(soldiersDown() && frame::WavesCleared(S, 602, 603));
    TRIGGER(soldiersDown() && frame::WavesCleared(S, 602, 650));
    TRIGGER(soldiersDown() && frame::WavesCleared(S, 603, 650));
    EVENT_BLOCK(1, 12)
      Var(S, wavereset4) = S->ResetWave(651);
      Var(S, wavereset5) = S->ResetWave(652);
      WAIT_TIME(264, 1.0f);
      S->StartWave(651);
      S->StartWave(652);
      Var(S, apc_paratroopers_spawned) = 1;
    END_BLOCK
  }

  // event01 block 13: volume 214 readies the flankers
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block13, VolumeFired(S, R, 214), prepflankers);
  }

  // event01 block 14: the flankers ready and the drive-by over: their wave starts
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, prepflankers) == 1 && Var(S, apc_done) == 1);
    NO_WAIT_BLOCK
      Var(S, prepflankers) = 2;
      S->StartWave(FlankerWave);
    END_BLOCK
  }

  // event01 block 15: soldiers, paratroopers and vehicle beaten: hint, reward, the vehicle leaves
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, apc_soldiers_spawned) == 1 && frame::WavesCleared(S, 602, 603, 650) &&
            Var(S, apc_paratroopers_spawned) == 1 && frame::WavesCleared(S, 651, 652) &&
            frame::DeadOrGone(S, WithTheSoldiers) && Var(S, apc_drive_away) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, apc_drive_away) = 1;
      S->ShowText(TextNone);
      CALL(305, hint_present<zo6>, B.hint, BossHint);
      AwardCashToBoth(S, CashBoss, BossReward);
      WAIT_TIME(309, 90.0f);
      WAIT_UNTIL(310, frame::SetObjectState(S, Vehicle, Away));
      WAIT_TIME(311, 50.0f);
      WAIT_UNTIL(312, frame::RemoveObjectWait(S, unit::zo6, Mounted[0]));
      WAIT_UNTIL(313, frame::RemoveObjectWait(S, unit::zo6, Mounted[1]));
      WAIT_UNTIL(315, frame::SetTerrainGroupHidden(S, R, 33, 1));
    END_BLOCK
  }

  // event02 block 0: the chapter's theme on arrival, the background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo6, 2, 0, 333>(
        C, R, S, B, music_guard01, {Channel1, "MX_ZO1_02", 5, 15, 30.0f, "BG_ZO1_01", 5},
        musicpass1);
  }

  // event02 block 1: the captain's fight over: the background, the drive-by's track queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, combat2isover) == 1 && Var(S, music_guard02) == 0 && Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo6, 2, 1, 347>(
        C, R, S, B, music_guard02, {Channel0, "BG_ZO1_01", 5, 45, 45.0f, "MX_ZO6_03", 60},
        musicpass2);
  }

  // event02 block 2: volume 213, the drive-by: its track, the vehicle's queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 213) && Var(S, music_guard03) == 0 && Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo6, 2, 2, 365>(
        C, R, S, B, music_guard03, {Channel1, "MX_ZO6_03", 60, 20, 30.0f, "MX_ZO6_01", 5},
        musicpass3);
  }

  // event02 block 3: volume 210, the vehicle placed: its track, the departure's queued
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 210) && Var(S, musicpass3) == 1 && Var(S, music_guard04) == 0);
    return frame::MusicChainBody<zo6, 2, 3, 380>(
        C, R, S, B, music_guard04, {Channel0, "MX_ZO6_01", 5, 20, 60.0f, "MX_ZO6_02", 5},
        musicpass4);
  }

  // event02 block 4: the vehicle drives away: the departure's track, the background queued
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, apc_drive_away) == 1 && Var(S, musicpass4) == 1 && Var(S, music_guard05) == 0);
    return frame::MusicChainBody<zo6, 2, 4, 396, 398>(
        C, R, S, B, music_guard05, {Channel1, "MX_ZO6_02", 5, 20, 30.0f, "BG_ZO1_01", 5}, 60.0f,
        musicpass5);
  }

  // event02 block 5: channel 1 silent: the background, zo7's queued for the walk on
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard06) == 0 &&
            Var(S, musicpass5) == 1);
    return frame::MusicChainBody<zo6, 2, 5, 413>(
        C, R, S, B, music_guard06, {Channel0, "BG_ZO1_01", 5, 15, 60.0f, "BG_ZO7_01", 30});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo6)
