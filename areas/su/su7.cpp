// su7, chapter 1: the beacons and the gunner waves. The players walk in from su6 behind the
// instructor KX, who explains the beacons; once the players use the beacon activator the six
// beacons come on under a letterbox reveal and pay out. Two volumes send in gunner waves; after
// the second KX walks on into su8. The players leave on foot, so the unit hands over by no
// statement; its music chain queues su8's first track.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;

#define SU7_VARIABLES(X)                                                                      \
  X(su7intro, 3901) X(ani_money_low01_register, 3902) X(ani_money_low01_pickup, 3903)         \
  X(ani_money_med01_register, 3904) X(ani_money_med01_pickup, 3905)                           \
  X(multiplayergateopen, 3906) X(kxmessageone, 3907) X(vohandle, 3908) X(dialog1isover, 3909) \
  X(kxmessagetwo, 3910) X(kxdead, 3911) X(dialog2isover, 3912) X(beaconsready, 3913)          \
  X(activateallbeacons, 3914) X(sfxbeacon, 3915) X(firstgunnersgo, 3916)                      \
  X(secondgunnersgo, 3917) X(hidekx, 3918) X(kxmessagethree, 3919) X(mxguard01, 3920)         \
  X(mxpass1, 3921) X(mxguard02, 3922) X(mxpass2, 3923) X(mxguard03, 3924) X(mxpass3, 3925)   \
  X(sfxguard01, 3926) X(g_camerastate1, 3927) X(g_camerastate2, 3928)                         \
  X(shield_attach, 3929) X(breachkaput, 3930) X(rnd_vo, 3931) X(voketh, 3932)                 \
  X(vodorva, 3933) X(vo_guard, 3934) X(sfxalarm, 3935) X(runonce, 3936)                       \
  X(waitingonload, 3937) X(health_checked, 3938) X(play, 3939) X(killwatcher, 3940)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::su7, n); }

struct su7 {
  static constexpr frame::FixedString name = "su7";
  UNIT_VARIABLES(SU7_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<30> pending;

  static constexpr int32_t Kx = 4000;             // the instructor, spawned from his placement
  static constexpr int32_t BeaconActivator = 3999;  // what the players use to light the beacons
  static constexpr int32_t BeaconSound = 2153;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::su7, 4022, 4025, 4023, 1, 60);
  static constexpr CameraSetup CourtyardCamera = UnitCamera(unit::su7, 4026, 4029, 4027, 0, 60);
  static constexpr CameraSetup GunnerCamera = UnitCamera(unit::su7, 4030, 4031, 4031, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<su7> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<su7>::State pullIn;
      multiplayergating<su7>::State gate;
      float waitTimer;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<su7> block0;
    VolumeCameraWords<su7> block1;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<su7>::State reveal;
      vo_only<su7>::State line;
      letterbox_end<su7>::State bars;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      dialog_open<su7>::State open;
      Proc_DialogWatcher_Start<su7>::State watcher;
      dialog_present_nobutton<su7>::State lines[3];
      dialogwatcher_end<su7>::State watcherEnd;
      Word lineCursor;
    } block3;
    struct {
      Word activeFlag;
      vo_only<su7>::State line;
      warplaggingplayertounitmarker<su7>::State pullIn;
      g_letterboxrevealinit<su7>::State reveal;
      float waitTimer;
      letterbox_end<su7>::State bars;
      hint_present<su7>::State hint;
      Word lineCursor;
    } block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    struct {
      Word activeFlag;
      sync_lagging_player<su7>::State sync;
      g_letterboxrevealinit<su7>::State reveal;
      float waitTimer;
      g_revealend<su7>::State revealEnd;
      Word lineCursor;
    } block8;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<su7>::State reveal;
      float waitTimer;
      letterbox_end<su7>::State bars;
      Word lineCursor;
    } block9;
    frame::BlockWords block10;
    frame::TimedBlockWords block11;
    frame::FlagOnlyWords block12;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::FlagOnlyWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // Player two turns to player one with an animation (the turn is waited out at its line).
  static void PlayerTwoTurnsToPlayerOne(HostServices* S, int32_t animation) {
    PlayerFaces(S, PlayerTwo, PlayerObject(S, PlayerOne), TurnFacing(animation, 0));
  }

  // KX's second order, into su8, once su8's level data is there. A KX who is gone by then (su8
  // has taken him over, or he died) gets no order, and the block ends instead of waiting.
  static bool KxWalksIntoSu8(HostServices* S) {
    if (S->FindTriggerTable(unit::su8) == nullptr) return false;
    return frame::MoveOrder(S, Kx, unit::su8, 4038) || frame::ObjectGone(S, Kx);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su7, 0, 0, 28>(C, R, S, E->block0, unit::su7, EntryCamera);
  }

  // event00 block 1: the first player in: beacons dark, the co-op gate, KX spawned and sent on
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su7intro) == 0 && AnyPlayerInUnit(S, unit::su7));
    EVENT_BLOCK(0, 1)
      Var(S, su7intro) = 1;
      // The money flags are reset before anything here can wait, so the reset always comes
      // before the pickups are registered and never makes them register twice.
      Var(S, ani_money_low01_register) = 0;
      Var(S, ani_money_low01_pickup) = 0;
      Var(S, ani_money_med01_register) = 0;
      Var(S, ani_money_med01_pickup) = 0;
      WAIT_UNTIL(47, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(50, frame::SetTerrainGroupHidden(S, R, 50, 1));
      WAIT_UNTIL(51, frame::SetTerrainGroupHidden(S, R, 51, 1));
      WAIT_UNTIL(52, frame::SetTerrainGroupHidden(S, R, 52, 1));
      WAIT_UNTIL(53, frame::SetTerrainGroupHidden(S, R, 53, 1));
      WAIT_UNTIL(54, frame::SetTerrainGroupHidden(S, R, 54, 1));
      WAIT_UNTIL(55, frame::SetTerrainGroupHidden(S, R, 55, 1));
      CALL(63, warplaggingplayertounitmarker<su7>, B.pullIn, unit::su7, InUnit(4004));
      WAIT_UNTIL(65, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<su7>>(pending, B.gate, unit::su7, 747,
                                                           unit::su7, 748, InUnit(77), InUnit(78),
                                                           multiplayergateopen);
      WAIT_UNTIL(69, frame::RequestObjectState(S, BeaconActivator, 2));
      frame::SpawnPlacement(S, unit::su7, Kx);
      WAIT_TIME(72, 1.0f);
      WAIT_UNTIL(73, frame::MoveOrder(S, Kx, unit::su7, 3998));
    END_BLOCK
  }

  // event01 block 0: a player's courtyard camera at volume 744
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su7, 1, 0, 83>(C, R, S, E->block0, 2, unit::su7, 744, CourtyardCamera);
  }

  // event01 block 1: a player's camera on the gunners at volume 741
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su7, 1, 1, 85>(C, R, S, E->block1, 3, unit::su7, 741, GunnerCamera);
  }

  // event01 block 2: at volume 746 KX's first line under a letterbox reveal, then he walks on
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, kxmessageone) == 0 && frame::VolumeFired(S, R, 746));
    EVENT_BLOCK(1, 2)
      PartnerToMarker(S, unit::su7, 4010);
      WAIT_TIME(100, 30.0f);
      S->SetRevealMode(1);
      CALL(102, g_letterboxrevealinit<su7>, B.reveal, InUnit(4022), InUnit(4023), 24);
      Var(S, kxmessageone) = 1;
      CALL(104, vo_only<su7>, B.line, "vo\\dialog\\Su\\KX_L01_OBJ_040", vohandle);
      WAIT_UNTIL(105, frame::MoveOrder(S, Kx, unit::su7, 4014));
      WAIT_TIME(106, 30.0f);
      CALL(107, letterbox_end<su7>, B.bars);
      S->SetRevealMode(0);
      Var(S, dialog1isover) = 1;
    END_BLOCK
  }

  // event01 block 3: volume 743 with KX alive: the briefing, the activator made ready
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, dialog1isover) == 1 && Var(S, kxmessagetwo) == 0 &&
            frame::VolumeFired(S, R, 743) && Var(S, kxdead) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, kxmessagetwo) = 1;
      DIALOGUE_OPENING(125, B.open, B.watcher, "Rt");
      DIALOGUE_LINE(128, B.lines[0], 107020, "vo\\dialog\\Su\\KX_L01_OBJ_021");
      DIALOGUE_LINE(129, B.lines[1], 107030, "vo\\dialog\\Su\\DORVA_L01_OBJ_011");
      DIALOGUE_LINE(130, B.lines[2], 107040, "vo\\dialog\\Su\\KETH_L01_OBJ_010");
      CALL(131, dialogwatcher_end<su7>, B.watcherEnd);
      Var(S, dialog2isover) = 1;
      CloseDialogueScreen(S);
      S->EndScriptedScene();
      WAIT_UNTIL(136, frame::RequestObjectState(S, BeaconActivator, 1));
      Var(S, beaconsready) = 1;
    END_BLOCK
  }

  // event01 block 4: the activator used: KX's line, the six beacons come on, hint and cash
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, activateallbeacons) == 0 &&
            frame::ObjectAttributeIs(S, BeaconActivator, AttrUseState, 1) &&
            Var(S, beaconsready) == 1);
    EVENT_BLOCK(1, 4)
      Var(S, activateallbeacons) = 1;
      WAIT_UNTIL(150, frame::RemoveObjectWait(S, unit::su7, BeaconActivator));
      CALL(153, vo_only<su7>, B.line, "vo\\dialog\\Su\\KX_L01_OBJ_022", vohandle);
      HoldPlayer(S, PlayerTwo, 1);
      SendToPlayer(S, PlayerTwo, MsgPrepareForAnimation, 0);
      PlayerTwoTurnsToPlayerOne(S, 48);
      WAIT_UNTIL(158, !PlayerBusy(S, PlayerTwo));
      PlayerTwoTurnsToPlayerOne(S, 6);
      WAIT_UNTIL(160, !PlayerBusy(S, PlayerTwo));
      HoldPlayer(S, PlayerTwo, 0);
      Var(S, dialog2isover) = 1;
      CloseDialogueScreen(S);
      S->EndScriptedScene();
      CALL(168, warplaggingplayertounitmarker<su7>, B.pullIn, unit::su7, InUnit(4004));
      S->SetRevealMode(1);
      CALL(171, g_letterboxrevealinit<su7>, B.reveal, InUnit(4036), InUnit(4037), 25);
      WAIT_TIME(173, 10.0f);
      WAIT_UNTIL(174, frame::SetTerrainGroupHidden(S, R, 50, 0));
      S->PlaySound(Var(S, sfxbeacon), 0);
      WAIT_TIME(176, 80.0f);
      WAIT_UNTIL(178, frame::SetTerrainGroupHidden(S, R, 51, 0));
      WAIT_TIME(179, 20.0f);
      WAIT_UNTIL(180, frame::SetTerrainGroupHidden(S, R, 52, 0));
      WAIT_TIME(182, 140.0f);
      WAIT_UNTIL(183, frame::SetTerrainGroupHidden(S, R, 53, 0));
      WAIT_TIME(184, 20.0f);
      WAIT_UNTIL(185, frame::SetTerrainGroupHidden(S, R, 54, 0));
      WAIT_TIME(186, 20.0f);
      WAIT_UNTIL(187, frame::SetTerrainGroupHidden(S, R, 55, 0));
      WAIT_TIME(189, 20.0f);
      CALL(191, letterbox_end<su7>, B.bars);
      S->SetRevealMode(0);
      S->ShowText(TextNone);
      CALL(195, hint_present<su7>, B.hint, 8011);
      AwardCashToBoth(S, CashObjective, 15000.0f);
      WAIT_UNTIL(198, frame::SetTerrainGroupHidden(S, R, 32, 1));
    END_BLOCK
  }

  // event01 block 5: money pickups 2 and 3 registered once player one is in
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(
        S, E->block5, unit::su7, {{2, ani_money_low01_register}, {3, ani_money_med01_register}});
  }

  // event01 block 6: the small money object is gone, so pickup 2 was collected
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block6, ani_money_low01_pickup, 4002, 2);
  }

  // event01 block 7: the medium money object is gone, so pickup 3 was collected
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block7, ani_money_med01_pickup, 4003, 3);
  }

  // event01 block 8: at volume 740 the first gunner waves, shown under a reveal
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::VolumeFired(S, R, 740) && Var(S, firstgunnersgo) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, firstgunnersgo) = 1;
      CALL(255, sync_lagging_player<su7>, B.sync, unit::su7);
      CALL(257, g_letterboxrevealinit<su7>, B.reveal, InUnit(4034), InUnit(4035), 0);
      S->BeginScriptedScene();
      S->StartWave(701);
      S->StartWave(702);
      WAIT_TIME(264, 30.0f);
      C->modeFlags |= ModeScriptedSequence;
      WAIT_TIME(266, 100.0f);
      S->EndScriptedScene();
      WAIT_TIME(268, 5.0f);
      C->modeFlags &= ~ModeScriptedSequence;
      CALL(270, g_revealend<su7>, B.revealEnd, InUnit(4026), InUnit(4029), InUnit(4027), 25,
           200);
    END_BLOCK
  }

  // event01 block 9: volume 741: the second gunner waves, then KX walks on into su8
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(frame::VolumeFired(S, R, 741) && Var(S, secondgunnersgo) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, secondgunnersgo) = 1;
      S->SetRevealMode(1);
      frame::StartProcInBackground<g_letterboxrevealinit<su7>>(pending, B.reveal, InUnit(4032),
                                                               InUnit(4033), 0);
      S->BeginScriptedScene();
      S->StartWave(703);
      WAIT_TIME(289, 15.0f);
      S->StartWave(704);
      WAIT_TIME(291, 15.0f);
      S->StartWave(705);
      WAIT_TIME(293, 90.0f);
      C->modeFlags |= ModeLetterboxReveal;
      WAIT_TIME(295, 60.0f);
      CALL(296, letterbox_end<su7>, B.bars);
      S->SetRevealMode(0);
      S->EndScriptedScene();
      WAIT_TIME(300, 5.0f);
      C->modeFlags &= ~ModeLetterboxReveal;
      WAIT_UNTIL(303, frame::SetTerrainGroupHidden(S, R, 31, 0));
      WAIT_UNTIL(304, frame::MoveOrder(S, Kx, unit::su7, 4011));
      WAIT_UNTIL(305, KxWalksIntoSu8(S));
    END_BLOCK
  }

  // event01 block 10: KX has reached su8 and is switched on there
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, hidekx) == 0 && frame::ObjectNearPlacement(S, Kx, unit::su8, 4039, 160.0f));
    EVENT_BLOCK(1, 10)
      Var(S, hidekx) = 1;
      WAIT_UNTIL(315, frame::SwitchObject(S, Kx, true));
    END_BLOCK
  }

  // event01 block 11: the second gunners cleared: group 33 goes, objects 4021 and 4020 cycle
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(frame::WavesCleared(S, 703, 704, 705) && Var(S, kxmessagethree) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, kxmessagethree) = 1;
      WAIT_UNTIL(328, frame::SetTerrainGroupHidden(S, R, 33, 1));
      CYCLE_OBJECT_PAIR_STATE(4021, 4020, 330, 331, 332, 333, 334, 600.0f);
    END_BLOCK
  }

  // event01 block 12: KX dead fails the mission, once
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block12, kxdead, Kx);
  }

  // event02 block 0: the unit's background track, its music queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su7, 2, 0, 380>(
        C, R, S, B, mxguard01, {Channel0, "BG_SU7_01", 30, 30, 30.0f, "MX_SU7_01", 30}, mxpass1);
  }

  // event02 block 1: the first gunners bring the music in, the background queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, firstgunnersgo) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su7, 2, 1, 394>(
        C, R, S, B, mxguard02, {Channel1, "MX_SU7_01", 30, 30, 30.0f, "BG_SU7_01", 30}, mxpass2);
  }

  // event02 block 2: the second gunners cleared: back to the background, su8's music queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, kxmessagethree) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<su7, 2, 2, 408>(
        C, R, S, B, mxguard03, {Channel0, "BG_SU7_01", 30, 75, 75.0f, "MX_SU1_02", 45}, mxpass3);
  }

  // event02 block 3: the beacon sound, made once with the unit's sounds
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    NO_WAIT_BLOCK
      Var(S, sfxguard01) = 1;
      Var(S, sfxbeacon) = S->CreateSound(BeaconSound, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su7)
