// zo17, chapter 3: the zoo stretch before the armoured vehicle of zo18. The players walk in from
// zo16. The first player in hides three terrain groups and starts the alley-oop prompt; after
// the boost one player climbs into the vent, whose volume gives each player inside its camera
// and, on the way out, brings the partner back. Volume 293 brings the first fight (waves 1701 to
// 1703), whose end puts door 1701 in state 0 for a while; volumes 290, 294, 295 and 296 bring
// waves 1704, 1706 and 1707 to 1713, some of them in timed sequences. With waves 1707, 1708,
// 1709, 1711 and 1713 cleared a zoo worker walks up, he and DORVA talk with the door-open sound
// before his last line, and the fist bump hands the players on to zo18.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO17_VARIABLES(X)                                                                      \
  X(zo17cameraintro, 1518) X(alleyguard1, 1519) X(showicon1, 1520) X(ani_money_register, 1521) \
  X(ani_money_low01_pickup, 1522) X(enemywave01start, 1523) X(sfx_doorclose, 1524)             \
  X(sfx_dooropen, 1525) X(exitfirstareaready, 1526) X(enable_alleyoop, 1527)                   \
  X(player_hasentered_vent, 1528) X(current_camera, 1529) X(powerup, 1530)                     \
  X(player_hasexited_vent, 1531) X(zo17dialogtest, 1532) X(vohandle, 1533)                     \
  X(triggermusicend, 1534) X(music_guard01, 1535) X(musicpass1, 1536) X(music_guard02, 1537)   \
  X(g_camerastate1, 1538) X(g_camerastate2, 1539) X(shield_attach, 1540) X(breachkaput, 1541)  \
  X(rnd_vo, 1542) X(voketh, 1543) X(vodorva, 1544) X(vo_guard, 1545) X(sfxalarm, 1546)         \
  X(runonce, 1547) X(waitingonload, 1548) X(health_checked, 1549) X(looktimer, 1550)           \
  X(rottimer, 1551) X(play, 1552) X(killwatcher, 1553)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo17, n); }

struct zo17 {
  static constexpr frame::FixedString name = "zo17";
  UNIT_VARIABLES(ZO17_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<25> pending;

  static constexpr int32_t ZooWorker = 1697;
  static constexpr int32_t WorkerMarker = 1681;  // where the zoo worker walks to
  static constexpr int32_t PowerUp = 1694;
  static constexpr int32_t AlleyOopMarker = 1695;
  static constexpr int32_t AlleyOopPrompt = 1696;
  static constexpr int32_t MoneyObject = 1700;
  static constexpr int32_t Door = 1701;  // state 0 for 600.0 once the first fight is won
  static constexpr int32_t SoundDoorClose = 1543;
  static constexpr int32_t SoundDoorOpen = 1544;
  static constexpr int32_t VentVolume = 289;
  static constexpr int32_t CameraVentFlag = 4;  // current_camera once the boost was given
  // Terrain groups faded as volumes 293 and 290 bring their waves.
  static constexpr int32_t FadeLevel = 150;
  static constexpr int32_t AlleyOopEndParam269 = 600;  // the camera after the boost

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo17, 1702, 1705, 1703, 1, 0);
  static constexpr CameraSetup Volume290Camera = UnitCamera(unit::zo17, 1706, 1715, 1707, 0, 60);
  static constexpr CameraSetup VentCamera = {
      InUnit(1710), InUnit(1713), InUnit(1711), 25, 600, 1, 0};

  struct Event00 {
    Word unused;
    EntryCameraWords<zo17> block0;
    struct {
      Word activeFlag;
      alley_oop<zo17>::State boost;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::BlockWords block2;
    frame::TimedBlockWords block3;
  };
  struct Event02 {
    Word unused;
    VolumeCameraWords<zo17> block0;
    frame::BlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::FlagOnlyWords block5;
    MonitorCallWords<activatepowerupcheck<zo17>> block6;
  };
  struct Event03 {
    Word unused;
    PlayerCameraWords<zo17> block0;
    PlayerCameraWords<zo17> block1;
    struct {
      Word activeFlag;
      player_partner_rejoin<zo17>::State rejoin;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<zo17, 5> talk;
      close_fistbump<zo17>::State fistBump;
      Word lineCursor;
    } block3;
    frame::FlagOnlyWords block4;
  };
  struct Event04 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;
  static inline Event04 event04;

  // The last waves of the unit are all cleared (asked in this order until one is not).
  static bool LastWavesCleared(HostServices* S) {
    return frame::WavesCleared(S, 1711, 1713, 1709, 1708, 1707);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo17, 0, 0, 28>(C, R, S, E->block0, unit::zo17, EntryCamera);
  }

  // event00 block 1: the first player in: groups 31, 32 and 35 hidden, the alley-oop prompt
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo17cameraintro) == 0 && AnyPlayerInUnit(S, unit::zo17));
    EVENT_BLOCK(0, 1)
      Var(S, zo17cameraintro) = 1;
      WAIT_UNTIL(44, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(45, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(46, frame::SetTerrainGroupHidden(S, R, 35, 1));
      frame::StartProcInBackground<alley_oop<zo17>>(
          pending, B.boost, InUnit(AlleyOopMarker), InUnit(1716), InUnit(1717), 25, InUnit(1708),
          InUnit(1709), 25, AlleyOopEndParam269, InUnit(AlleyOopPrompt), unit::zo17, alleyguard1,
          showicon1);
    END_BLOCK
  }

  // event01 block 0: money pickup 10 registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::zo17, {{10, ani_money_register}});
  }

  // event01 block 1: the pickup's object is gone, so it was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_low01_pickup, MoneyObject, 10);
  }

  // event01 block 2: volume 293: the door sounds, group 82 faded, the first fight's three waves
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 293) && Var(S, enemywave01start) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, sfx_doorclose) = S->CreateSound(SoundDoorClose, R->ownerHandle);
      Var(S, sfx_dooropen) = S->CreateSound(SoundDoorOpen, R->ownerHandle);
      Var(S, enemywave01start) = 1;
      // while the group is missing the block starts over on every tick
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 82, FadeLevel, 30));
      S->StartWave(1701);
      S->StartWave(1702);
      S->StartWave(1703);
    END_BLOCK
  }

  // event01 block 3: the first fight won: terrain group 40 goes, the door cycles
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, exitfirstareaready) == 0 && frame::WavesCleared(S, 1701, 1702, 1703));
    EVENT_BLOCK(1, 3)
      Var(S, exitfirstareaready) = 1;
      WAIT_UNTIL(113, frame::SetTerrainGroupHidden(S, R, 40, 1));
      CYCLE_OBJECT_STATE(Door, 114, 115, 116, 600.0f);
    END_BLOCK
  }

  // event02 block 0: a player in volume 290 gets its camera, polled every tick
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<zo17, 2, 0, 125>(C, R, S, E->block0, 2, unit::zo17, 290,
                                              Volume290Camera);
  }

  // event02 block 1: volume 290: group 81 faded, waves 1704 and 1706, again each tick it is fired
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 290));
    EVENT_BLOCK(2, 1)
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 81, FadeLevel, 15));
      S->StartWave(1704);
      S->StartWave(1706);
    END_BLOCK
  }

  // event02 block 2: volume 294: wave 1707, again every 20.0 while the volume counts as fired
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 294));
    EVENT_BLOCK(2, 2)
      S->StartWave(1707);
      WAIT_TIME(163, 20.0f);
    END_BLOCK
  }

  // event02 block 3: volume 295: wave 1708, 20.0 later wave 1709, over and over
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 295));
    EVENT_BLOCK(2, 3)
      S->StartWave(1708);
      WAIT_TIME(173, 20.0f);
      S->StartWave(1709);
      WAIT_TIME(175, 30.0f);
    END_BLOCK
  }

  // event02 block 4: volume 296: waves 1710 to 1713 one after the other, over and over
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 296));
    EVENT_BLOCK(2, 4)
      S->StartWave(1710);
      WAIT_TIME(185, 1.0f);
      S->StartWave(1711);
      WAIT_TIME(187, 10.0f);
      S->StartWave(1712);
      WAIT_TIME(189, 30.0f);
      S->StartWave(1713);
      WAIT_TIME(191, 10.0f);
    END_BLOCK
  }

  // event02 block 5: the boost given: the vent is entered
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, enable_alleyoop) == 0 &&
            frame::ObjectAttributeIs(S, AlleyOopPrompt, AttrUseState, AlleyOopUsed));
    NO_WAIT_BLOCK
      Var(S, enable_alleyoop) = 1;
      Var(S, player_hasentered_vent) = 1;
      Var(S, current_camera) = CameraVentFlag;
    END_BLOCK
  }

  // event02 block 6: the power-up, polled every tick
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<zo17, 2, 6, 241, activatepowerupcheck<zo17>>(
        C, R, S, E->block6, InUnit(PowerUp), powerup, 7, "0", 0, 30);
  }

  // event03 block 0: player one in the vent (volume 289): the vent camera and sound, every tick
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    return VentCameraBlock<zo17, 3, 0, 272, ViewPlayerOne>(C, R, S, E->block0, VentVolume,
                                                            VentCamera);
  }
  // event03 block 1: player two in the vent (volume 289): the vent camera and sound, every tick
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    return VentCameraBlock<zo17, 3, 1, 282, ViewPlayerTwo>(C, R, S, E->block1, VentVolume,
                                                            VentCamera);
  }

  // event03 block 2: out of the vent: the partner joins again
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, player_hasentered_vent) == 1 && Var(S, player_hasexited_vent) == 0 &&
            VolumeFired(S, R, VentVolume));
    EVENT_BLOCK(3, 2)
      Var(S, player_hasexited_vent) = 1;
      frame::RestoreSurroundingSound(S);
      CALL(297, player_partner_rejoin<zo17>, B.rejoin);
    END_BLOCK
  }

  // event03 block 3: the last waves cleared: the zoo worker talks with DORVA, fist bump to zo18
  static int32_t event03_block3(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block3;
    TRIGGER(LastWavesCleared(S) && Var(S, zo17dialogtest) == 0);
    EVENT_BLOCK(3, 3)
      Var(S, zo17dialogtest) = 1;
      frame::SpawnPlacement(S, unit::zo17, ZooWorker);
      WAIT_UNTIL(315, frame::MoveOrder(S, ZooWorker, unit::zo17, WorkerMarker));
      WAIT_TIME(316, 60.0f);
      CALL(324, dialog_open<zo17>, B.talk.open, "zo");
      DIALOGUE_WATCHER(B.talk.watcher, "Zo");
      WAIT_TIME(327, 15.0f);
      frame::SpawnPlacement(S, unit::zo17, ZooWorker);
      WAIT_UNTIL(329, frame::MoveOrder(S, ZooWorker, unit::zo17, WorkerMarker));
      DIALOGUE_LINE(331, B.talk.line[0], 317010, "vo\\dialog\\zo\\ZOO_WORKER_L03_OBJ_013");
      DIALOGUE_LINE(332, B.talk.line[1], 317020, "vo\\dialog\\zo\\ZOO_WORKER_L03_OBJ_014");
      DIALOGUE_LINE(333, B.talk.line[2], 317030, "vo\\dialog\\zo\\DORVA_L03_OBJ_013");
      DIALOGUE_LINE(334, B.talk.line[3], 317060, "vo\\dialog\\zo\\DORVA_L03_OBJ_014");
      S->PlaySound(Var(S, sfx_dooropen), 0);
      DIALOGUE_LINE(336, B.talk.line[4], 317070, "vo\\dialog\\zo\\ZOO_WORKER_L03_OBJ_015");
      CALL(337, dialogwatcher_end<zo17>, B.talk.end);
      CloseDialogueScreen(S);
      WAIT_TIME(340, 5.0f);
      frame::StartProcInBackground<close_fistbump<zo17>>(pending, B.fistBump, unit::zo17, "zo18");
    END_BLOCK
  }

  // event03 block 4: the last waves cleared: the music may end, on every tick
  static int32_t event03_block4(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block4;
    TRIGGER(LastWavesCleared(S));
    NO_WAIT_BLOCK
      Var(S, triggermusicend) = 1;
    END_BLOCK
  }

  // event04 block 0: zo5's theme on arrival, zo16's background queued on channel 0
  static int32_t event04_block0(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo17, 4, 0, 370, 372>(
        C, R, S, B, music_guard01, {Channel1, "MX_ZO5_01", 5, 15, 30.0f, "BG_ZO16_01", 15}, 120.0f,
        musicpass1);
  }

  // event04 block 1: the theme played out, or the last waves cleared: the background, zo18's queued
  static int32_t event04_block1(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard02) == 0 && Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo17, 4, 1, 390>(
        C, R, S, B, music_guard02, {Channel0, "BG_ZO16_01", 15, 60, 60.0f, "BG_ZO18_01", 15});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2, &event03_block3,
                       &event03_block4>(C, R, S, &event03);
    frame::EventRunner<&event04_block0, &event04_block1>(C, R, S, &event04);
  }
};

}  // namespace

UNIT_INITIALISER(zo17)
