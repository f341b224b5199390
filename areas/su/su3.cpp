// su3, chapter 1: the field lessons between su2 and su4, left on foot. The instructor KX (his
// own object here) has the players place two beacons, which opens the alley; a dialogue brings
// two alarms to shoot, whose loss opens the gate and switches the laser door off for two
// enemies; once they are beaten KX walks on onto a mine and the players revive him before he
// leads on towards su4 under the exit arrow. Beside it: a money tutorial, a one-time
// friendly-fire hint, KX's death watch, and the unit's music and sounds.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;

#define SU3_VARIABLES(X)                                                                      \
  X(su3loaded, 3751) X(multiplayergateopen, 3752) X(ani_money_low01_register, 3753)           \
  X(ani_money_low01_pickup, 3754) X(ani_money_high01_register, 3755)                          \
  X(ani_money_high01_pickup, 3756) X(friendly_fire, 3757) X(kxplacebeacons, 3758)             \
  X(waittotell, 3759) X(vohandle, 3760) X(beacononeplaced, 3761) X(sfxbeacon01, 3762)         \
  X(beacontwoplaced, 3763) X(sfxbeacon02, 3764) X(missionreminder, 3765)                      \
  X(unblockalley, 3766) X(suggestshootalarms, 3767) X(alarmstripped, 3768)                    \
  X(alarmsdestroyed, 3769) X(sfxalarm, 3770) X(gateopen, 3771) X(triggerlaserdooroff, 3772)   \
  X(triggerlaserbeamoff, 3773) X(kxnice, 3774) X(triggermusicend, 3775) X(player_hold, 3776)  \
  X(kx_kaboom, 3777) X(sfxkxsplode, 3778) X(display_mine_tutorial, 3779)                      \
  X(display_heal_tutorial, 3780) X(kx_revived, 3781) X(showexitarrow, 3782)                   \
  X(money_tutorial, 3783) X(kxisdead, 3784) X(mxguard01, 3785) X(mxpass1, 3786)               \
  X(mxguard02, 3787) X(mxpass2, 3788) X(mxguard03, 3789) X(mxpass3, 3790)                     \
  X(sfxguard01, 3791) X(sfxbeamoff1, 3792) X(sfxbeamoff2, 3793) X(sfxbeamoff3, 3794)          \
  X(sfxbeamoff4, 3795) X(sfxlaseroff, 3796) X(sfxguard02, 3797) X(sfxguard03, 3798)           \
  X(g_camerastate1, 3799) X(g_camerastate2, 3800) X(shield_attach, 3801)                      \
  X(breachkaput, 3802) X(rnd_vo, 3803) X(voketh, 3804) X(vodorva, 3805) X(vo_guard, 3806)     \
  X(runonce, 3807) X(waitingonload, 3808) X(health_checked, 3809) X(play, 3810)               \
  X(killwatcher, 3811)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::su3, n); }

struct su3 {
  static constexpr frame::FixedString name = "su3";
  UNIT_VARIABLES(SU3_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<37> pending;

  static constexpr int32_t Kx = 3864;          // the instructor KX of this unit
  static constexpr int32_t KxKit = 3866;       // the revival point attached to KX after the mine
  static constexpr int32_t MineMarker = 3874;  // the marker at which KX walks onto the mine
  static constexpr int32_t LaserHum = 3875;    // the level entity of the laser door's hum
  static constexpr float ObjectiveCash = 10000.0f;
  static constexpr FacingParam FallsTowardsKit = TurnFacing(3, 5, 2);

  static constexpr CameraSetup EntryCamera = UnitCamera<22>(unit::su3, 3894, 3897, 3895, 1, 0);
  static constexpr CameraSetup AlleyCamera = UnitCamera<24>(unit::su3, 3898, 3899, 3899, 0, 90);
  static constexpr CameraSetup GateCamera = UnitCamera<22>(unit::su3, 3900, 3903, 3901, 1, 90);

  struct TimedHintWords {  // a timed wait before the hint
    Word activeFlag;
    float waitTimer;
    hint_present<su3>::State hint;
    Word lineCursor;
  };
  struct HintTimedWords {  // the hint before a timed wait
    Word activeFlag;
    hint_present<su3>::State hint;
    float waitTimer;
    Word lineCursor;
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<su3> block0;
    struct {
      Word activeFlag;
      multiplayergating<su3>::State gating;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<su3> block0;
    VolumeCameraWords<su3> block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    HintWords<su3> block5;
    frame::FlagOnlyWords block6;
    struct {
      Word activeFlag;
      dialog_open<su3>::State open;
      Proc_DialogWatcher_Start<su3>::State watcher;
      dialog_present_nobutton<su3>::State line;
      dialogwatcher_end<su3>::State end;
      hint_present<su3>::State hint;
      Word lineCursor;
    } block7;
    frame::TimedBlockWords block8;
    frame::TimedBlockWords block9;
    HintTimedWords block10;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_open<su3>::State open;
      Proc_DialogWatcher_Start<su3>::State watcher;
      dialog_present_nobutton<su3>::State line1;
      dialog_present_nobutton<su3>::State line2;
      dialog_present_nobutton<su3>::State line3;
      dialog_present_nobutton<su3>::State line4;
      dialogwatcher_end<su3>::State end;
      Word lineCursor;
    } block11;
    struct {
      Word activeFlag;
      dialog_open<su3>::State open;
      Proc_DialogWatcher_Start<su3>::State watcher;
      dialog_present_nobutton<su3>::State line;
      dialogwatcher_end<su3>::State end;
      Word lineCursor;
    } block12;
    frame::FlagOnlyWords block13;
    TimedHintWords block14;
    struct {
      Word activeFlag;
      dialog_open<su3>::State open;
      Proc_DialogWatcher_Start<su3>::State watcher;
      dialog_present_nobutton<su3>::State line;
      dialogwatcher_end<su3>::State end;
      float waitTimer;
      Word lineCursor;
    } block15;
    frame::BlockWords block16;
    TimedHintWords block17;
    frame::TimedBlockWords block18;
    HintWords<su3> block19;
    HintWords<su3> block20;
    frame::TimedBlockWords block21;
    HintTimedWords block22;
    frame::FlagOnlyWords block23;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::TimedBlockWords block5;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The object (KX or player two) is there and a player's shot has hit it.
  static bool HitByPlayer(HostServices* S, GameObject* o) {
    return o != nullptr && S->GetObjectAttribute(o, AttrHitByPlayer) != 0;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su3, 0, 0, 28>(C, R, S, E->block0, unit::su3, EntryCamera);
  }

  // event00 block 1: a player in: the co-op gate, the beacon groups hidden, this unit's KX spawned
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su3loaded) == 0 && AnyPlayerInUnit(S, unit::su3));
    EVENT_BLOCK(0, 1)
      Var(S, su3loaded) = 1;
      // Cleared on the tick of entry, before the pickup blocks first look at them, so that a
      // late terrain group cannot make a pickup register or pay twice.
      Var(S, ani_money_low01_register) = 0;
      Var(S, ani_money_low01_pickup) = 0;
      Var(S, ani_money_high01_register) = 0;
      Var(S, ani_money_high01_pickup) = 0;
      WAIT_UNTIL(41, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<su3>>(
          pending, B.gating, unit::su3, 712, unit::su3, 713, InUnit(77), InUnit(78),
          multiplayergateopen);
      WAIT_UNTIL(60, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(61, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(62, frame::RemoveObjectWait(S, unit::su1, 3799));
      frame::SpawnPlacement(S, unit::su3, Kx);
    END_BLOCK
  }

  // event01 block 0: a player's camera at volume 705
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su3, 1, 0, 77>(C, R, S, E->block0, 2, unit::su3, 705, AlleyCamera);
  }

  // event01 block 1: a player's camera at volume 706
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su3, 1, 1, 81>(C, R, S, E->block1, 3, unit::su3, 706, GateCamera);
  }

  // event01 block 2: the two money pickups registered once player one is in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(
        S, E->block2, unit::su3, {{0, ani_money_low01_register}, {1, ani_money_high01_register}});
  }

  // event01 block 3: the small money pickup's object is gone, so it was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_low01_pickup, 3877, 0);
  }

  // event01 block 4: the large money pickup's object is gone, so it was collected
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block4, ani_money_high01_pickup, 3876, 1);
  }

  // event01 block 5: the first friendly fire (volume 714, KX or player two hit) shows its hint
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, friendly_fire) == 0 && frame::VolumeFired(S, R, 714));
    TRIGGER(Var(S, friendly_fire) == 0 && HitByPlayer(S, S->FindObject(Kx)));
    TRIGGER(Var(S, friendly_fire) == 0 && HitByPlayer(S, AsObject(S->GetPlayerTwo())));
    EVENT_BLOCK(1, 5)
      Var(S, friendly_fire) = 1;
      S->ShowText(TextNone);
      CALL(141, hint_present<su3>, B.hint, 10280);
    END_BLOCK
  }

  // event01 block 6: a player is in: KX is told to ask for the beacons
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, kxplacebeacons) == 0 && AnyPlayerInUnit(S, unit::su3));
    NO_WAIT_BLOCK
      Var(S, kxplacebeacons) = 1;
      Var(S, waittotell) = 1;
    END_BLOCK
  }

  // event01 block 7: KX asks for the two beacons, then the beacon hint
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, waittotell) == 1 && Var(S, kxplacebeacons) == 1);
    TRIGGER(Var(S, kxplacebeacons) == 0 && frame::VolumeFired(S, R, 708));
    EVENT_BLOCK(1, 7)
      Var(S, kxplacebeacons) = 2;
      DIALOGUE_OPENING(171, B.open, B.watcher, "Rt");
      DIALOGUE_LINE(174, B.line, 103010, "vo\\dialog\\Su\\KX_L01_OBJ_037");
      CALL(176, dialogwatcher_end<su3>, B.end);
      CloseDialogueScreen(S);
      S->EndScriptedScene();
      S->OpenScreen("Rt");
      CALL(182, hint_present<su3>, B.hint, 10310);
    END_BLOCK
  }

  // event01 block 8: beacon one placed: its sound and group, KX moves on, the objective pays
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::ObjectAttributeIs(S, 3860, AttrUseState, 1) && Var(S, beacononeplaced) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, beacononeplaced) = 1;
      WAIT_TIME(209, 25.0f);
      S->PlaySound(Var(S, sfxbeacon01), 0);
      WAIT_UNTIL(213, frame::SetTerrainGroupHidden(S, R, 31, 0));
      WAIT_UNTIL(214, frame::RemoveObjectWait(S, unit::su3, 3860));
      WAIT_UNTIL(216, frame::MoveOrder(S, Kx, unit::su3, 3868));
      AwardCashToBoth(S, CashObjective, ObjectiveCash);
    END_BLOCK
  }

  // event01 block 9: beacon two placed: its sound and group, the beacon removed, the pay-out
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(frame::ObjectAttributeIs(S, 3867, AttrUseState, 1) && Var(S, beacontwoplaced) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, beacontwoplaced) = 1;
      WAIT_TIME(228, 25.0f);
      S->PlaySound(Var(S, sfxbeacon02), 0);
      WAIT_UNTIL(230, frame::SetTerrainGroupHidden(S, R, 32, 0));
      WAIT_UNTIL(231, frame::RemoveObjectWait(S, unit::su3, 3867));
      AwardCashToBoth(S, CashObjective, ObjectiveCash);
    END_BLOCK
  }

  // event01 block 10: at volume 710 the beacon hint comes back every 90.0 until the alley opens
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, missionreminder) == 0 && Var(S, unblockalley) == 0 &&
            frame::VolumeFired(S, R, 710));
    EVENT_BLOCK(1, 10)
      Var(S, missionreminder) = 1;
      CALL(244, hint_present<su3>, B.hint, 10310);
      WAIT_TIME(245, 90.0f);
      Var(S, missionreminder) = 0;
    END_BLOCK
  }

  // event01 block 11: both beacons placed: the alley opens, four lines, KX walks on
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, beacononeplaced) == 1 && Var(S, beacontwoplaced) == 1 &&
            Var(S, unblockalley) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, unblockalley) = 1;
      WAIT_UNTIL(256, frame::SetTerrainGroupHidden(S, R, 21, 1));
      WAIT_TIME(257, 15.0f);
      DIALOGUE_OPENING(258, B.open, B.watcher, "Rt");
      DIALOGUE_LINE(262, B.line1, 103030, "vo\\dialog\\Su\\DORVA_L01_OBJ_005");
      DIALOGUE_LINE(264, B.line2, 103040, "vo\\dialog\\Su\\KETH_L01_OBJ_008");
      DIALOGUE_LINE(266, B.line3, 103050, "vo\\dialog\\Su\\KX_L01_OBJ_010");
      DIALOGUE_LINE(268, B.line4, 103060, "vo\\dialog\\Su\\DORVA_L01_OBJ_044");
      CALL(269, dialogwatcher_end<su3>, B.end);
      CloseDialogueScreen(S);
      WAIT_UNTIL(272, frame::SetObjectState(S, 3880, 0));
      S->EndScriptedScene();
      WAIT_UNTIL(275, frame::MoveOrder(S, Kx, unit::su3, 3869));
      WAIT_TIME(276, 600.0f);
      WAIT_UNTIL(277, frame::SetObjectState(S, 3880, 1));
    END_BLOCK
  }

  // event01 block 12: at volume 709 KX's line brings the two alarms in, to be shot
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(frame::VolumeFired(S, R, 709) && Var(S, suggestshootalarms) == 0);
    EVENT_BLOCK(1, 12)
      CALL(290, dialog_open<su3>, B.open, "Rt");
      S->BeginScriptedScene();
      frame::SpawnPlacement(S, unit::su3, 3861);
      frame::SpawnPlacement(S, unit::su3, 3862);
      S->RampSoundGroup(MixerMusic, 50, 30);
      DIALOGUE_WATCHER(B.watcher, "Rt");
      DIALOGUE_LINE(299, B.line, 103070, "vo\\dialog\\Su\\KX_L01_OBJ_011");
      CALL(300, dialogwatcher_end<su3>, B.end);
      WAIT_UNTIL(302, frame::SetObjectState(S, 3883, 2));
      WAIT_UNTIL(303, frame::SetObjectState(S, 3884, 2));
      S->RampSoundGroup(MixerMusic, 100, 30);
      CloseDialogueScreen(S);
      S->EndScriptedScene();
      S->OpenScreen("Rt");
      Var(S, suggestshootalarms) = 1;
    END_BLOCK
  }

  // event01 block 13: volume 711 sets the alarm off while the alarms stand
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, alarmstripped) == 0 && Var(S, alarmsdestroyed) == 0 &&
            frame::VolumeFired(S, R, 711));
    NO_WAIT_BLOCK
      Var(S, alarmstripped) = 1;
      S->PlaySound(Var(S, sfxalarm), 0);
    END_BLOCK
  }

  // event01 block 14: both alarms shot: the gate opens, the laser door goes off, two enemies come
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, alarmsdestroyed) == 0 &&
            frame::ObjectAttributeIs(S, 3861, AttrScriptedState, 2) &&
            frame::ObjectAttributeIs(S, 3862, AttrScriptedState, 2));
    EVENT_BLOCK(1, 14)
      Var(S, alarmsdestroyed) = 1;
      WAIT_TIME(335, 45.0f);
      WAIT_UNTIL(336, frame::SetObjectState(S, 3863, 1));
      Var(S, gateopen) = 1;
      Var(S, triggerlaserdooroff) = 1;
      WAIT_UNTIL(340, frame::SetTerrainGroupHidden(S, R, 41, 1));
      WAIT_UNTIL(341, frame::RemoveObjectWait(S, unit::su3, 3892));
      Var(S, triggerlaserbeamoff) = 1;
      WAIT_TIME(344, 20.0f);
      WAIT_UNTIL(345, frame::SetTerrainGroupHidden(S, R, 42, 1));
      WAIT_UNTIL(346, frame::RemoveObjectWait(S, unit::su3, 3893));
      WAIT_TIME(348, 20.0f);
      WAIT_UNTIL(349, frame::RemoveObjectWait(S, unit::su3, 3890));
      WAIT_TIME(351, 20.0f);
      WAIT_UNTIL(352, frame::RemoveObjectWait(S, unit::su3, 3891));
      CALL(354, hint_present<su3>, B.hint, 10330);
      S->RampSoundGroup(MixerMusic, 50, 30);
      frame::SpawnPlacement(S, unit::su3, 3881);
      frame::SpawnPlacement(S, unit::su3, 3882);
      WAIT_UNTIL(359, frame::MoveOrder(S, 3881, unit::su3, 3871));
      WAIT_UNTIL(360, frame::MoveOrder(S, 3882, unit::su3, 3872));
    END_BLOCK
  }

  // event01 block 15: both enemies beaten: KX's line, KX walks on, the battle music ends
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, gateopen) == 1 && frame::DeadOrGone(S, 3881) && frame::DeadOrGone(S, 3882) &&
            Var(S, kxnice) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, kxnice) = 1;
      DIALOGUE_OPENING(371, B.open, B.watcher, "Rt");
      DIALOGUE_LINE(375, B.line, 103090, "vo\\dialog\\Su\\KX_L01_OBJ_015");
      CALL(376, dialogwatcher_end<su3>, B.end);
      WAIT_UNTIL(378, frame::SetTerrainGroupHidden(S, R, 22, 1));
      S->RampSoundGroup(MixerMusic, 100, 30);
      CloseDialogueScreen(S);
      Var(S, triggermusicend) = 1;
      WAIT_TIME(386, 1.0f);
      WAIT_UNTIL(387, frame::MoveOrder(S, Kx, unit::su3, 3871));
      WAIT_TIME(388, 90.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 16: volume 706 begins KX's walk to the mine under the bars
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, player_hold) == 0 && frame::VolumeFired(S, R, 706));
    EVENT_BLOCK(1, 16)
      Var(S, player_hold) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBars, 100, 15);
      WAIT_UNTIL(407, frame::MoveOrder(S, Kx, unit::su3, 3870));
    END_BLOCK
  }

  // event01 block 17: KX near the mine sets it off and goes down; the revival point on him
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, kx_kaboom) == 0 &&
            frame::ObjectNearPlacement(S, Kx, unit::su3, MineMarker, 200.0f));
    EVENT_BLOCK(1, 17)
      Var(S, kx_kaboom) = 1;
      WAIT_UNTIL(419, frame::SetObjectState(S, 3865, 1));
      WAIT_TIME(420, 5.0f);
      S->PlaySound(Var(S, sfxkxsplode), 0);
      WAIT_UNTIL(422, frame::ObjectFacesObject(S, Kx, KxKit, FallsTowardsKit));
      S->FadeScreenLayer(LayerBars, 0, 25);
      WAIT_TIME(424, 25.0f);
      CALL(425, hint_present<su3>, B.hint, 10340);
      WAIT_UNTIL(426, frame::AttachObjectToObject(S, KxKit, Kx));
      WAIT_UNTIL(427, frame::SetObjectState(S, KxKit, 2));
      Var(S, display_mine_tutorial) = 1;
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 18: whenever the revival point falls back to state 1, it is set to 2 again
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, display_mine_tutorial) == 1 && Var(S, display_heal_tutorial) == 1 &&
            frame::ObjectAttributeIs(S, KxKit, AttrScriptedState, 1));
    EVENT_BLOCK(1, 18)
      WAIT_UNTIL(440, frame::SetObjectState(S, KxKit, 2));
      WAIT_TIME(441, 10.0f);
    END_BLOCK
  }

  // event01 block 19: a player near the mine's marker gets the heal hint
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, display_heal_tutorial) == 0 &&
            frame::PlayerNearPlacement(S, PlayerOne, unit::su3, MineMarker, 300.0f));
    TRIGGER(Var(S, display_heal_tutorial) == 0 &&
            frame::PlayerNearPlacement(S, PlayerTwo, unit::su3, MineMarker, 300.0f));
    return OnceHintBody<su3, 1, 19, 455>(C, R, S, B, display_heal_tutorial, 10350);
  }

  // event01 block 20: KX revived: he turns, the revival point goes, and he leads on into su4
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(Var(S, kx_revived) == 0 && frame::ObjectAttributeIs(S, KxKit, AttrScriptedState, 3));
    EVENT_BLOCK(1, 20)
      Var(S, kx_revived) = 1;
      WAIT_UNTIL(466, frame::ObjectFacesObject(S, Kx, KxKit, TurnFacing(6, 5)));
      WAIT_UNTIL(467, frame::RemoveObjectWait(S, unit::su3, KxKit));
      WAIT_UNTIL(468, frame::SetTerrainGroupHidden(S, R, 25, 1));
      WAIT_UNTIL(469, frame::MoveOrderIntoUnit(S, Kx, unit::su4, 3904));
      CALL(471, hint_present<su3>, B.hint, 10370);
      Var(S, showexitarrow) = 1;
    END_BLOCK
  }

  // event01 block 21: the exit arrow cycles over 600.0
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(Var(S, showexitarrow) == 1);
    EVENT_BLOCK(1, 21)
      Var(S, showexitarrow) = 2;
      CYCLE_OBJECT_STATE(3879, 482, 483, 484, 600.0f);
    END_BLOCK
  }

  // event01 block 22: player one near a money pickup: the money hint, its marker cycles
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(NearPickup(S, InUnit(3876), PlayerOne) && Var(S, money_tutorial) == 0);
    TRIGGER(NearPickup(S, InUnit(3877), PlayerOne) && Var(S, money_tutorial) == 0);
    EVENT_BLOCK(1, 22)
      Var(S, money_tutorial) = 1;
      CALL(507, hint_present<su3>, B.hint, 10360);
      CYCLE_OBJECT_STATE(3878, 514, 515, 516, 900.0f);
    END_BLOCK
  }

  // event01 block 23: KX dead fails the mission, once
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block23, kxisdead, Kx);
  }

  // event02 block 0: the background track, then the lesson music queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su3, 2, 0, 549>(
        C, R, S, B, mxguard01, {Channel1, "BG_SU1_01", 30, 15, 30.0f, "MX_SU1_01", 45}, mxpass1);
  }

  // event02 block 1: at volume 709 the lesson music plays, the background track queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(frame::VolumeFired(S, R, 709) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su3, 2, 1, 563>(
        C, R, S, B, mxguard02, {Channel0, "MX_SU1_01", 45, 30, 75.0f, "BG_SU1_01", 30}, mxpass2);
  }

  // event02 block 2: after the fight the background track, and su4's queued on channel 0
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<su3, 2, 2, 577>(
        C, R, S, B, mxguard03, {Channel1, "BG_SU1_01", 30, 30, 30.0f, "BG_SU4_01", 30}, mxpass3);
  }

  // event02 block 3: the laser hum starts and the unit's sounds are created
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(2, 3)
      Var(S, sfxguard01) = 1;
      WAIT_UNTIL(593, frame::PlayEntitySound(S, R, LaserHum));
      Var(S, sfxbeacon01) = S->CreateSound(2121, R->ownerHandle);
      Var(S, sfxbeacon02) = S->CreateSound(2121, R->ownerHandle);
      Var(S, sfxkxsplode) = S->CreateSound(2122, R->ownerHandle);
      Var(S, sfxalarm) = S->CreateSound(1914, R->ownerHandle);
      Var(S, sfxbeamoff1) = S->CreateSound(1942, R->ownerHandle);
      Var(S, sfxbeamoff2) = S->CreateSound(1942, R->ownerHandle);
      Var(S, sfxbeamoff3) = S->CreateSound(1942, R->ownerHandle);
      Var(S, sfxbeamoff4) = S->CreateSound(1942, R->ownerHandle);
      Var(S, sfxlaseroff) = S->CreateSound(1941, R->ownerHandle);
    END_BLOCK
  }

  // event02 block 4: the laser door goes off and its hum stops
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, triggerlaserdooroff) == 1 && Var(S, sfxguard02) == 0);
    EVENT_BLOCK(2, 4)
      Var(S, sfxguard02) = 1;
      S->PlaySound(Var(S, sfxlaseroff), 0);
      WAIT_UNTIL(612, frame::StopEntitySound(S, R, LaserHum));
    END_BLOCK
  }

  // event02 block 5: the four beams go off 20.0 apart
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, triggerlaserbeamoff) == 1 && Var(S, sfxguard03) == 0);
    EVENT_BLOCK(2, 5)
      Var(S, sfxguard03) = 1;
      S->PlaySound(Var(S, sfxbeamoff1), 0);
      WAIT_TIME(622, 20.0f);
      S->PlaySound(Var(S, sfxbeamoff2), 0);
      WAIT_TIME(624, 20.0f);
      S->PlaySound(Var(S, sfxbeamoff3), 0);
      WAIT_TIME(626, 20.0f);
      S->PlaySound(Var(S, sfxbeamoff4), 0);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19,
                       &event01_block20, &event01_block21, &event01_block22, &event01_block23>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su3)
