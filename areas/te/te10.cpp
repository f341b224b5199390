// te10, chapter 6: the siege. Volume 652 plays the entry cut-in (the players warped to their
// posts); once it is over and both players stand here te9 and te11 are hidden. Volume 653 starts
// three stages of waves, each opened under a letterbox: waves 1001 to 1003; then four characters
// brought in with eight objects, a mortar that loads for 200 ticks and, once one of the four is
// alerted, warps the rocket and the shell onto player one (rocketatp1), and a flanker wave for
// each character that goes down; then scenery switched and waves 1031 to 1034. The last wave
// cleared with player one here: a hint, the siege reward, te11 shown, KETH and DORVA's exit lines
// and the fist bump on to te11. A power-up returns 1000.0 after each taking.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::WaveClearedExactly;

#define TE10_VARIABLES(X)                                                                        \
  X(prepeverything, 3526) X(neighbors_hidden, 3527) X(readytohide, 3528) X(powerup, 3529)        \
  X(recharge, 3530) X(showentry, 3531) X(stageone, 3532) X(stagetwo, 3533) X(mortartimer, 3534)  \
  X(fireatp1, 3535) X(flankerset1, 3536) X(flankerset2, 3537) X(flankerset3, 3538)               \
  X(flankerset4, 3539) X(stagethree, 3540) X(vohandle, 3541) X(triggermusicend, 3542)            \
  X(mxguard01, 3543) X(mxpass1, 3544) X(mxguard02, 3545) X(mxpass2, 3546)                        \
  X(g_camerastate1, 3547) X(g_camerastate2, 3548) X(shield_attach, 3549) X(breachkaput, 3550)    \
  X(rnd_vo, 3551) X(voketh, 3552) X(vodorva, 3553) X(vo_guard, 3554) X(sfxalarm, 3555)           \
  X(runonce, 3556) X(waitingonload, 3557) X(health_checked, 3558) X(play, 3559)                  \
  X(killwatcher, 3560)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te10, n); }

// A play camera of the siege from its position and target markers (the target also third).
constexpr CameraSetup SiegeCamera(int32_t pos, int32_t target) {
  return UnitCamera(unit::te10, pos, target, target, 0, 60);
}

inline constexpr int32_t PowerUp = 3694;
inline constexpr float RechargeTime = 1000.0f;
inline constexpr int32_t PickupBack = 1;  // MsgRequestState: the power-up offered again
inline constexpr int32_t RevealCamera = 25;

// Stage counters: stageone 1 to 4 and stagethree 1 to 3 are its steps; 99 is done.
inline constexpr int32_t StageSettingUp = 1;
inline constexpr int32_t StageRunning = 2;
inline constexpr int32_t StageLastWave = 3;
inline constexpr int32_t StageClosing = 4;
inline constexpr int32_t StageDone = 99;

// The four characters of stage two; any of them alerted lets the mortar fire.
inline constexpr int32_t Characters[] = {3657, 3658, 3659, 3660};
inline constexpr int32_t MortarReady = 200;  // ticks the mortar takes to load
// The two objects the mortar warps onto player one; stage three moves them to its placement.
// The shell is also the first of the eight objects stage two places.
inline constexpr int32_t Rocket = 3670;
inline constexpr int32_t Shell = 3649;
inline constexpr int32_t RocketSpot = 3648;

inline constexpr int32_t SiegeHint = 8062;
inline constexpr float SiegeReward = 35000.0f;
inline constexpr int32_t MusicDucked = 50;  // the music's level under the exit lines
inline constexpr int32_t MusicFull = 100;
inline constexpr int32_t DuckTime = 30;

// A character's flanker wave, started once when the character goes down.
struct Flanker {
  int32_t flag;
  int32_t character;
  int32_t wave;
};

struct te10 {
  static constexpr frame::FixedString name = "te10";
  UNIT_VARIABLES(TE10_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<71> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::te10, 3697, 3698, 3698, 1, 60);
  static constexpr Flanker Flankers[] = {  // event01 blocks 25 to 28
      {flankerset1, 3657, 1021},
      {flankerset2, 3658, 1022},
      {flankerset3, 3659, 1023},
      {flankerset4, 3660, 1024}};

  // The mortar's strike: the rocket and the shell switched off, warped to where player one
  // stands, set off 10.0 apart, and switched on again 60.0 later.
  struct rocketatp1 {
    using U = te10;
    static constexpr frame::FixedString procName = "rocketatp1";
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
    };
    static_assert(sizeof(State) == (1 + 3) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      PROC_BLOCK(0)
        WAIT_UNTIL(24, frame::SwitchObject(S, Rocket, false));
        WAIT_UNTIL(25, frame::SwitchObject(S, Shell, false));
        frame::MarkPlayerOne(S);
        WAIT_UNTIL(27, frame::ObjectWarpToPlayerOne(S, Rocket));
        frame::MarkPlayerOne(S);
        WAIT_UNTIL(28, frame::ObjectWarpToPlayerOne(S, Shell));
        WAIT_UNTIL(29, frame::SetObjectState(S, Rocket, 0));
        WAIT_TIME(30, 10.0f);
        WAIT_UNTIL(31, frame::SetObjectState(S, Shell, 0));
        WAIT_TIME(32, 60.0f);
        WAIT_UNTIL(34, frame::SwitchObject(S, Rocket, true));
        WAIT_UNTIL(35, frame::SwitchObject(S, Shell, true));
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  struct Event00 {
    Word unused;
    frame::BlockWords block0;
    EntryCameraWords<te10> block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    MonitorCallWords<activatepowerupcheck<te10>> block1;
    frame::TimedBlockWords block2;
    VolumeCameraWords<te10> block3;
    VolumeCameraWords<te10> block4;
    VolumeCameraWords<te10> block5;
    VolumeCameraWords<te10> block6;
    VolumeCameraWords<te10> block7;
    VolumeCameraWords<te10> block8;
    VolumeCameraWords<te10> block9;
    VolumeCameraWords<te10> block10;
    VolumeCameraWords<te10> block11;
    VolumeCameraWords<te10> block12;
    VolumeCameraWords<te10> block13;
    VolumeCameraWords<te10> block14;
    VolumeCameraWords<te10> block15;
    VolumeCameraWords<te10> block16;
    VolumeCameraWords<te10> block17;
    struct {
      Word activeFlag;
      sync_lagging_player<te10>::State sync;
      g_letterboxrevealinit<te10>::State reveal;
      float waitTimer;
      letterbox_end<te10>::State barsOut;
      Word lineCursor;
    } block18;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<te10>::State reveal;
      float waitTimer;
      letterbox_end<te10>::State barsOut;
      Word lineCursor;
    } block19;
    frame::FlagOnlyWords block20;
    frame::TimedBlockWords block21;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<te10>::State reveal;
      float waitTimer;
      letterbox_end<te10>::State barsOut;
      Word lineCursor;
    } block22;
    frame::FlagOnlyWords block23;
    struct {
      Word activeFlag;
      float waitTimer;
      rocketatp1::State strike;
      Word lineCursor;
    } block24;
    frame::FlagOnlyWords block25;
    frame::FlagOnlyWords block26;
    frame::FlagOnlyWords block27;
    frame::FlagOnlyWords block28;
    frame::FlagOnlyWords block29;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<te10>::State reveal;
      float waitTimer;
      g_letterboxrevealinit<te10>::State secondReveal;
      letterbox_end<te10>::State barsOut;
      Word lineCursor;
    } block30;
    frame::FlagOnlyWords block31;
    struct {
      Word activeFlag;
      hint_present<te10>::State hint;
      DialogueStates<te10, 4> talk;
      float waitTimer;
      players_health_check<te10>::State healthCheck;
      close_fistbump<te10>::State fistbump;
      Word lineCursor;
    } block32;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the first player in hides terrain groups 62 and 64
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::te10) && Var(S, prepeverything) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::te10) && Var(S, prepeverything) == 0);
    EVENT_BLOCK(0, 0)
      Var(S, prepeverything) = 1;
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, 62, 1));
      WAIT_UNTIL(59, frame::SetTerrainGroupHidden(S, R, 64, 1));
    END_BLOCK
  }

  // event00 block 1: each player's entry camera, polled every tick
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te10, 0, 1, 63>(C, R, S, E->block1, unit::te10, EntryCamera);
  }

  // event01 block 0: after the entry cut-in, with both players here, te9 and te11 are hidden
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::te10) &&
            Var(S, neighbors_hidden) == 0 && Var(S, readytohide) == 1);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(81, frame::SetUnitHidden(S, unit::te9, 1));
      WAIT_UNTIL(82, frame::SetUnitHidden(S, unit::te11, 1));
      Var(S, neighbors_hidden) = 1;
    END_BLOCK
  }

  // event01 block 1: the power-up, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<te10, 1, 1, 90, activatepowerupcheck<te10>>(
        C, R, S, E->block1, InUnit(PowerUp), powerup, 1, "0", 30, 0);
  }

  // event01 block 2: the power-up taken comes back 1000.0 later, to be taken again
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, powerup) == 1 && Var(S, recharge) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, recharge) = 1;
      WAIT_TIME(98, RechargeTime);
      WAIT_UNTIL(99, frame::RequestObjectState(S, PowerUp, PickupBack));
      Var(S, powerup) = 0;
      Var(S, recharge) = 0;
    END_BLOCK
  }

  // event01 blocks 3 to 17: the siege's camera volumes, each polled every tick

  // event01 block 3: a player in volume 654 gets camera state 1 and the camera at 3697 on 3698
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 3, 109>(C, R, S, E->block3, 1, unit::te10, 654,
                                              SiegeCamera(3697, 3698));
  }

  // event01 block 4: a player in volume 655 gets camera state 2 and the camera at 3699 on 3700
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 4, 111>(C, R, S, E->block4, 2, unit::te10, 655,
                                              SiegeCamera(3699, 3700));
  }

  // event01 block 5: a player in volume 656 gets camera state 2 and the camera at 3699 on 3700
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 5, 112>(C, R, S, E->block5, 2, unit::te10, 656,
                                              SiegeCamera(3699, 3700));
  }

  // event01 block 6: a player in volume 657 gets camera state 3 and the camera at 3701 on 3702
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 6, 114>(C, R, S, E->block6, 3, unit::te10, 657,
                                              SiegeCamera(3701, 3702));
  }

  // event01 block 7: a player in volume 658 gets camera state 3 and the camera at 3701 on 3702
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 7, 115>(C, R, S, E->block7, 3, unit::te10, 658,
                                              SiegeCamera(3701, 3702));
  }

  // event01 block 8: a player in volume 659 gets camera state 4 and the camera at 3703 on 3704
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 8, 117>(C, R, S, E->block8, 4, unit::te10, 659,
                                              SiegeCamera(3703, 3704));
  }

  // event01 block 9: a player in volume 660 gets camera state 4 and the camera at 3703 on 3704
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 9, 118>(C, R, S, E->block9, 4, unit::te10, 660,
                                              SiegeCamera(3703, 3704));
  }

  // event01 block 10: a player in volume 661 gets camera state 5 and the camera at 3705 on 3706
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 10, 120>(C, R, S, E->block10, 5, unit::te10, 661,
                                               SiegeCamera(3705, 3706));
  }

  // event01 block 11: a player in volume 662 gets camera state 5 and the camera at 3705 on 3706
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 11, 121>(C, R, S, E->block11, 5, unit::te10, 662,
                                               SiegeCamera(3705, 3706));
  }

  // event01 block 12: a player in volume 663 gets camera state 5 and the camera at 3705 on 3706
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 12, 122>(C, R, S, E->block12, 5, unit::te10, 663,
                                               SiegeCamera(3705, 3706));
  }

  // event01 block 13: a player in volume 664 gets camera state 6 and the camera at 3707 on 3708
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 13, 124>(C, R, S, E->block13, 6, unit::te10, 664,
                                               SiegeCamera(3707, 3708));
  }

  // event01 block 14: a player in volume 665 gets camera state 6 and the camera at 3707 on 3708
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 14, 125>(C, R, S, E->block14, 6, unit::te10, 665,
                                               SiegeCamera(3707, 3708));
  }

  // event01 block 15: a player in volume 666 gets camera state 7 and the camera at 3709 on 3710
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 15, 127>(C, R, S, E->block15, 7, unit::te10, 666,
                                               SiegeCamera(3709, 3710));
  }

  // event01 block 16: a player in volume 667 gets camera state 7 and the camera at 3709 on 3710
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 16, 128>(C, R, S, E->block16, 7, unit::te10, 667,
                                               SiegeCamera(3709, 3710));
  }

  // event01 block 17: a player in volume 668 gets camera state 8 and the camera at 3721 on 3722
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te10, 1, 17, 130>(C, R, S, E->block17, 8, unit::te10, 668,
                                               SiegeCamera(3721, 3722));
  }

  // event01 block 18: volume 652: the entry cut-in, both players put at their posts under a reveal
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, showentry) == 0 && frame::VolumeFired(S, R, 652));
    EVENT_BLOCK(1, 18)
      Var(S, showentry) = 1;
      CALL(148, sync_lagging_player<te10>, B.sync, unit::te10);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(150, frame::PlacementWarp(S, S->GetPlayerOne(), unit::te10, 3646));
      WAIT_UNTIL(151, frame::PlacementWarp(S, S->GetPlayerTwo(), unit::te10, 3647));
      HoldPlayer(S, PlayerOne, 0);
      S->SetRevealMode(1);
      CALL(155, g_letterboxrevealinit<te10>, B.reveal, InUnit(3711), InUnit(3712), RevealCamera);
      WAIT_TIME(156, 240.0f);
      CALL(158, letterbox_end<te10>, B.barsOut);
      S->SetRevealMode(0);
      Var(S, readytohide) = 1;
    END_BLOCK
  }

  // event01 block 19: volume 653: stage one opens under a letterbox with waves 1001 and 1002
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(frame::VolumeFired(S, R, 653) && Var(S, stageone) == 0);
    EVENT_BLOCK(1, 19)
      Var(S, stageone) = StageSettingUp;
      S->StartWave(1001);
      S->SetRevealMode(1);
      CALL(175, g_letterboxrevealinit<te10>, B.reveal, InUnit(3715), InUnit(3716), RevealCamera);
      WAIT_TIME(176, 140.0f);
      S->StartWave(1002);
      CALL(180, letterbox_end<te10>, B.barsOut);
      S->SetRevealMode(0);
      Var(S, stageone) = StageRunning;
      S->ShowTimedMessage(100, TimedMessageTime);
    END_BLOCK
  }

  // event01 block 20: waves 1001 and 1002 cleared: wave 1003
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(Var(S, stageone) == StageRunning && WaveClearedExactly(S, 1001) &&
            WaveClearedExactly(S, 1002));
    NO_WAIT_BLOCK
      Var(S, stageone) = StageLastWave;
      S->StartWave(1003);
      S->ShowTimedMessage(102, TimedMessageTime);
    END_BLOCK
  }

  // event01 block 21: wave 1003 cleared: stage one over 40.0 later
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(Var(S, stageone) == StageLastWave && WaveClearedExactly(S, 1003));
    EVENT_BLOCK(1, 21)
      Var(S, stageone) = StageClosing;
      WAIT_TIME(204, 40.0f);
      Var(S, stageone) = StageDone;
    END_BLOCK
  }

  // event01 block 22: stage two: a character walks in under a letterbox, the other three follow
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(Var(S, stageone) == StageDone && Var(S, stagetwo) == 0);
    EVENT_BLOCK(1, 22)
      Var(S, stagetwo) = StageSettingUp;
      S->SetRevealMode(1);
      CALL(219, g_letterboxrevealinit<te10>, B.reveal, InUnit(3717), InUnit(3718), RevealCamera);
      frame::SpawnPlacement(S, unit::te10, Characters[0]);
      WAIT_TIME(221, 1.0f);
      WAIT_UNTIL(222, frame::MoveOrder(S, Characters[0], unit::te10, 3624));
      WAIT_TIME(223, 100.0f);
      CALL(225, letterbox_end<te10>, B.barsOut);
      S->SetRevealMode(0);
      WAIT_TIME(227, 30.0f);
      WAIT_UNTIL(229, frame::MoveOrder(S, Characters[0], unit::te10, 3630));
      frame::SpawnPlacement(S, unit::te10, 3653);
      frame::SpawnPlacement(S, unit::te10, 3654);
      frame::SpawnPlacement(S, unit::te10, 3655);
      frame::SpawnPlacement(S, unit::te10, 3656);
      WAIT_UNTIL(236, frame::SetObjectState(S, 3653, 0));
      WAIT_UNTIL(237, frame::SetObjectState(S, 3654, 0));
      WAIT_UNTIL(238, frame::SetObjectState(S, 3655, 0));
      WAIT_UNTIL(239, frame::SetObjectState(S, 3656, 0));
      WAIT_TIME(240, 10.0f);
      frame::SpawnPlacement(S, unit::te10, 3649);
      frame::SpawnPlacement(S, unit::te10, 3650);
      frame::SpawnPlacement(S, unit::te10, 3651);
      frame::SpawnPlacement(S, unit::te10, 3652);
      WAIT_UNTIL(245, frame::SetObjectState(S, 3649, 0));
      WAIT_UNTIL(246, frame::SetObjectState(S, 3650, 0));
      WAIT_UNTIL(247, frame::SetObjectState(S, 3651, 0));
      WAIT_UNTIL(248, frame::SetObjectState(S, 3652, 0));
      WAIT_TIME(249, 20.0f);
      WAIT_UNTIL(250, frame::SetTerrainGroupHidden(S, R, 20, 1));
      WAIT_UNTIL(251, frame::SetTerrainGroupHidden(S, R, 62, 0));
      WAIT_TIME(252, 60.0f);
      WAIT_UNTIL(253, frame::SwitchObject(S, 3653, true));
      WAIT_UNTIL(254, frame::SwitchObject(S, 3654, true));
      WAIT_UNTIL(255, frame::SwitchObject(S, 3655, true));
      WAIT_UNTIL(256, frame::SwitchObject(S, 3656, true));
      WAIT_UNTIL(257, frame::SwitchObject(S, 3649, true));
      WAIT_UNTIL(258, frame::SwitchObject(S, 3650, true));
      WAIT_UNTIL(259, frame::SwitchObject(S, 3651, true));
      WAIT_UNTIL(260, frame::SwitchObject(S, 3652, true));
      frame::SpawnPlacement(S, unit::te10, Characters[1]);
      frame::SpawnPlacement(S, unit::te10, Characters[2]);
      frame::SpawnPlacement(S, unit::te10, Characters[3]);
      WAIT_TIME(266, 1.0f);
      WAIT_UNTIL(267, frame::MoveOrder(S, Characters[1], unit::te10, 3634));
      WAIT_UNTIL(268, frame::MoveOrder(S, Characters[2], unit::te10, 3628));
      WAIT_UNTIL(269, frame::MoveOrder(S, Characters[3], unit::te10, 3633));
      S->ShowTimedMessage(103, TimedMessageTime);
      Var(S, stagetwo) = StageRunning;
    END_BLOCK
  }

  // event01 block 23: while stage two runs and no strike is prepared, the mortar loads each tick
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(Var(S, mortartimer) < MortarReady && Var(S, fireatp1) == 0 &&
            Var(S, stagetwo) == StageRunning);
    NO_WAIT_BLOCK
      Var(S, mortartimer) = Var(S, mortartimer) + 1;
    END_BLOCK
  }

  // The mortar is loaded, no strike is being prepared, and character n is there and alerted.
  static bool StrikeCalledBy(HostServices* S, int32_t n) {
    return Var(S, mortartimer) == MortarReady && Var(S, fireatp1) == 0 &&
           frame::ObjectAttributeIs(S, n, AttrAlerted, 1);
  }

  // event01 block 24: the mortar loaded and a character alerted: 30.0 later a strike on player one
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(StrikeCalledBy(S, Characters[0]));
    TRIGGER(StrikeCalledBy(S, Characters[1]));
    TRIGGER(StrikeCalledBy(S, Characters[2]));
    TRIGGER(StrikeCalledBy(S, Characters[3]));
    EVENT_BLOCK(1, 24)
      Var(S, fireatp1) = 1;
      Var(S, mortartimer) = 0;
      WAIT_TIME(310, 30.0f);
      frame::StartProcInBackground<rocketatp1>(pending, B.strike);
      Var(S, fireatp1) = 0;
    END_BLOCK
  }

  // A character of stage two down brings his flanker wave, once.
  static int32_t FlankerBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B, const Flanker& flanker) {
    TRIGGER(Var(S, flanker.flag) == 0 && frame::DeadOrGone(S, flanker.character));
    NO_WAIT_BLOCK
      Var(S, flanker.flag) = 1;
      S->StartWave(flanker.wave);
    END_BLOCK
  }

  // event01 block 25: the first character (3657) down brings flanker wave 1021
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    return FlankerBlock(C, R, S, E->block25, Flankers[0]);
  }

  // event01 block 26: the second character (3658) down brings flanker wave 1022
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    return FlankerBlock(C, R, S, E->block26, Flankers[1]);
  }

  // event01 block 27: the third character (3659) down brings flanker wave 1023
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    return FlankerBlock(C, R, S, E->block27, Flankers[2]);
  }

  // event01 block 28: the fourth character (3660) down brings flanker wave 1024
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    return FlankerBlock(C, R, S, E->block28, Flankers[3]);
  }

  // event01 block 29: the four flanker waves cleared: stage two over
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block29;
    TRIGGER(Var(S, stagetwo) == StageRunning && WaveClearedExactly(S, 1021) &&
            WaveClearedExactly(S, 1022) && WaveClearedExactly(S, 1023) &&
            WaveClearedExactly(S, 1024));
    NO_WAIT_BLOCK
      Var(S, stagetwo) = StageDone;
    END_BLOCK
  }

  // event01 block 30: stage three: the rocket set off under a letterbox, then waves 1031 to 1033
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block30;
    TRIGGER(Var(S, stagetwo) == StageDone && Var(S, stagethree) == 0);
    EVENT_BLOCK(1, 30)
      Var(S, stagethree) = StageSettingUp;
      S->SetRevealMode(1);
      CALL(373, g_letterboxrevealinit<te10>, B.reveal, InUnit(3723), InUnit(3724), RevealCamera);
      frame::SpawnPlacement(S, unit::te10, Rocket);
      WAIT_UNTIL(375, frame::SwitchObject(S, Rocket, false));
      WAIT_UNTIL(377, frame::SwitchObject(S, Shell, false));
      frame::CopyPlacementPosition(S, unit::te10, RocketSpot);
      WAIT_UNTIL(379, frame::ObjectWarpInto(S, Rocket, unit::te10));
      frame::CopyPlacementPosition(S, unit::te10, RocketSpot);
      WAIT_UNTIL(380, frame::ObjectWarpInto(S, Shell, unit::te10));
      WAIT_UNTIL(381, frame::SetObjectState(S, Rocket, 0));
      WAIT_TIME(382, 10.0f);
      WAIT_UNTIL(383, frame::SetObjectState(S, Shell, 0));
      WAIT_TIME(384, 20.0f);
      WAIT_UNTIL(385, frame::SetObjectState(S, 3664, 1));
      WAIT_UNTIL(386, frame::SetObjectState(S, 3665, 2));
      WAIT_UNTIL(387, frame::SetObjectState(S, 3666, 3));
      WAIT_UNTIL(388, frame::SetTerrainGroupHidden(S, R, 63, 1));
      WAIT_UNTIL(389, frame::SetTerrainGroupHidden(S, R, 64, 0));
      WAIT_TIME(390, 40.0f);
      WAIT_UNTIL(392, frame::SwitchObject(S, Rocket, true));
      WAIT_UNTIL(393, frame::SwitchObject(S, Shell, true));
      WAIT_TIME(394, 80.0f);
      CALL(397, g_letterboxrevealinit<te10>, B.secondReveal, InUnit(3719), InUnit(3720),
           RevealCamera);
      WAIT_TIME(398, 20.0f);
      S->StartWave(1031);
      WAIT_UNTIL(400, frame::SetObjectState(S, 3661, 1));
      WAIT_TIME(401, 60.0f);
      S->StartWave(1032);
      WAIT_UNTIL(403, frame::SetObjectState(S, 3662, 2));
      WAIT_TIME(404, 60.0f);
      S->StartWave(1033);
      WAIT_UNTIL(406, frame::SetObjectState(S, 3663, 1));
      WAIT_TIME(407, 40.0f);
      WAIT_UNTIL(408, frame::SwitchObject(S, 3662, true));
      CALL(410, letterbox_end<te10>, B.barsOut);
      S->SetRevealMode(0);
      S->ShowTimedMessage(104, TimedMessageTime);
      Var(S, stagethree) = StageRunning;
    END_BLOCK
  }

  // event01 block 31: waves 1031 to 1033 cleared: the last wave, 1034
  static int32_t event01_block31(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block31;
    TRIGGER(Var(S, stagethree) == StageRunning && WaveClearedExactly(S, 1031) &&
            WaveClearedExactly(S, 1032) && WaveClearedExactly(S, 1033));
    NO_WAIT_BLOCK
      Var(S, stagethree) = StageLastWave;
      S->StartWave(1034);
      S->ShowTimedMessage(111, TimedMessageTime);
    END_BLOCK
  }

  // event01 block 32: wave 1034 cleared with player one here: the hint, reward, fist bump to te11
  static int32_t event01_block32(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block32;
    TRIGGER(Var(S, stagethree) == StageLastWave && WaveClearedExactly(S, 1034) &&
            PlayerOneInUnit(S, unit::te10));
    EVENT_BLOCK(1, 32)
      S->RampSoundGroup(MixerMusic, MusicDucked, DuckTime);
      Var(S, stagethree) = StageDone;
      WAIT_UNTIL(443, frame::SetTerrainGroupHidden(S, R, 30, 1));
      S->ShowText(TextNone);
      CALL(446, hint_present<te10>, B.hint, SiegeHint);
      AwardCashToBoth(S, CashBoss, SiegeReward);
      WAIT_UNTIL(448, frame::SetUnitHidden(S, unit::te11, 0));
      CALL(449, dialog_open<te10>, B.talk.open, "te");
      DIALOGUE_WATCHER(B.talk.watcher, "Te");
      DIALOGUE_LINE(454, B.talk.line[0], 610020, "vo\\dialog\\te\\KETH_L06_OBJ_023");
      DIALOGUE_LINE(456, B.talk.line[1], 610030, "vo\\dialog\\te\\DORVA_L06_OBJ_027");
      DIALOGUE_LINE(461, B.talk.line[2], 610050, "vo\\dialog\\te\\DORVA_L06_OBJ_028");
      DIALOGUE_LINE(463, B.talk.line[3], 610060, "vo\\dialog\\te\\KETH_L06_OBJ_025");
      CALL(464, dialogwatcher_end<te10>, B.talk.end);
      S->RampSoundGroup(MixerMusic, MusicFull, DuckTime);
      Var(S, triggermusicend) = 1;
      CloseDialogueScreen(S);
      WAIT_TIME(470, 5.0f);
      S->EndScriptedScene();
      S->ShowTimedMessage(120, TimedMessageTime);
      frame::StartProcInBackground<players_health_check<te10>>(pending, B.healthCheck);
      frame::StartProcInBackground<close_fistbump<te10>>(pending, B.fistbump, unit::te10, "te11");
    END_BLOCK
  }

  // event02 block 0: the siege theme on arrival, its background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te10, 2, 0, 503>(
        C, R, S, B, mxguard01, {Channel1, "MX_TE10_01", 5, 30, 30.0f, "BG_TE10_01", 30}, mxpass1);
  }

  // event02 block 1: after the exit lines: the background, te2's theme queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te10, 2, 1, 517>(
        C, R, S, B, mxguard02, {Channel0, "BG_TE10_01", 30, 75, 75.0f, "MX_TE2_01", 5}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13,
        &event01_block14, &event01_block15, &event01_block16, &event01_block17,
        &event01_block18, &event01_block19, &event01_block20, &event01_block21,
        &event01_block22, &event01_block23, &event01_block24, &event01_block25,
        &event01_block26, &event01_block27, &event01_block28, &event01_block29,
        &event01_block30, &event01_block31, &event01_block32>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te10)
