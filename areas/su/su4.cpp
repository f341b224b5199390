// su4, chapter 1: the gunner and the arms dealer. The players walk in from su3 and on into su5.
// On entry this unit's KX takes over from su3's and PELLOW talks with the team; a gunner comes
// in behind volume 724, and once he is dead KX moves up and the arms dealer walks in, whose
// use object opens the "weaponshop" on every use. Volume 723 sends KX on with four lines; the
// dealer is unavailable while player one stands in su5, and KX's death fails the mission.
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
using frame::UnitObjectRef;
using frame::Var;

#define SU4_VARIABLES(X)                                                                       \
  X(su4loaded, 3812) X(multiplayergateopen, 3813) X(vohandle, 3814) X(dialog2isover, 3815)     \
  X(gunner1, 3816) X(gun_dealer_check, 3817) X(dealer_spawned, 3818) X(interactisready, 3819)  \
  X(spokentodealer, 3820) X(dialogplayed, 3821) X(kxisdead, 3822) X(mxguard01, 3823)           \
  X(mxpass1, 3824) X(g_camerastate1, 3825) X(g_camerastate2, 3826) X(shield_attach, 3827)      \
  X(breachkaput, 3828) X(rnd_vo, 3829) X(voketh, 3830) X(vodorva, 3831) X(vo_guard, 3832)      \
  X(sfxalarm, 3833) X(runonce, 3834) X(waitingonload, 3835) X(health_checked, 3836)           \
  X(play, 3837) X(killwatcher, 3838)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::su4, n); }

struct su4 {
  static constexpr frame::FixedString name = "su4";
  UNIT_VARIABLES(SU4_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<37> pending;

  static constexpr int32_t Kx = 3905;       // this unit's KX
  static constexpr int32_t Gunner = 3908;
  static constexpr int32_t Dealer = 3907;
  static constexpr int32_t DealerUseObject = 3906;  // what the players use to trade with him

  static constexpr CameraSetup EntryCamera = {InUnit(3927), InUnit(3928), InUnit(3928), 25, 600,
                                              1, 0};

  // The cameras a player gets on crossing volumes 717, 720, 718, 719 and 721.
  static constexpr CameraSetup VolumeCameras[] = {
      UnitCamera(unit::su4, 3927, 3928, 3928, 0, 15),
      UnitCamera<24>(unit::su4, 3923, 3924, 3926, 0, 15),
      UnitCamera(unit::su4, 3921, 3922, 3934, 0, 15),
      UnitCamera(unit::su4, 3929, 3930, 3930, 1, 15),
      UnitCamera(unit::su4, 3931, 3932, 3932, 0, 15),
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<su4> block0;
    struct {
      Word activeFlag;
      multiplayergating<su4>::State gate;
      dialog_open<su4>::State open;
      Proc_DialogWatcher_Start<su4>::State watcher;
      dialog_present_nobutton<su4>::State lines[4];
      dialogwatcher_end<su4>::State end;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<su4> block0;
    VolumeCameraWords<su4> block1;
    VolumeCameraWords<su4> block2;
    VolumeCameraWords<su4> block3;
    VolumeCameraWords<su4> block4;
    frame::BlockWords block5;
    frame::TimedBlockWords block6;
    struct {
      Word activeFlag;
      dialog_open<su4>::State open;
      float waitTimer;
      Proc_DialogWatcher_Start<su4>::State watcher;
      vo_only<su4>::State banter;
      dialogwatcher_end<su4>::State end;
      hint_present<su4>::State hint;
      Word lineCursor;
    } block7;
    frame::TimedBlockWords block8;
    struct {
      Word activeFlag;
      float waitTimer;
      Proc_DialogWatcher_Start<su4>::State watcher;
      vo_only<su4>::State lines[4];
      dialogwatcher_end<su4>::State end;
      Word lineCursor;
    } block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su4, 0, 0, 27>(C, R, S, E->block0, unit::su4, EntryCamera);
  }

  // event00 block 1: the first player in: KX replaced, the co-op gate, the dealer, PELLOW's talk
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su4loaded) == 0 && AnyPlayerInUnit(S, unit::su4));
    EVENT_BLOCK(0, 1)
      Var(S, su4loaded) = 1;
      frame::SpawnPlacement(S, unit::su4, Kx);
      WAIT_UNTIL(45, frame::RemoveObjectWait(S, unit::su3, 3864));
      WAIT_UNTIL(47, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<su4>>(pending, B.gate, unit::su4, 724,
                                                           unit::su4, 725, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
      S->SetDealerAvailable(1);
      CALL(64, dialog_open<su4>, B.open, "Rt");
      DIALOGUE_WATCHER(B.watcher, "Rt");
      S->BeginScriptedScene();
      DIALOGUE_LINE(69, B.lines[0], 104010, "vo\\dialog\\Su\\PELLOW_L01_OBJ_011");
      DIALOGUE_LINE(75, B.lines[1], 104040, "vo\\dialog\\Su\\DORVA_L01_STORY_023");
      DIALOGUE_LINE(77, B.lines[2], 104050, "vo\\dialog\\Su\\PELLOW_L01_OBJ_013");
      DIALOGUE_LINE(79, B.lines[3], 104060, "vo\\dialog\\Su\\KETH_L01_STORY_017");
      Var(S, dialog2isover) = 1;
      S->FadeScreenLayer(LayerBars, 0, BarsFadeTime);
      CALL(83, dialogwatcher_end<su4>, B.end);
      S->ShowText(TextNone);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 0: a player's camera at volume 717
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su4, 1, 0, 104>(C, R, S, E->block0, 1, unit::su4, 717,
                                             VolumeCameras[0]);
  }

  // event01 block 1: a player's camera at volume 720
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su4, 1, 1, 109>(C, R, S, E->block1, 2, unit::su4, 720,
                                             VolumeCameras[1]);
  }

  // event01 block 2: a player's camera at volume 718
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su4, 1, 2, 115>(C, R, S, E->block2, 3, unit::su4, 718,
                                             VolumeCameras[2]);
  }

  // event01 block 3: a player's camera at volume 719
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su4, 1, 3, 121>(C, R, S, E->block3, 4, unit::su4, 719,
                                             VolumeCameras[3]);
  }

  // event01 block 4: a player's camera at volume 721
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su4, 1, 4, 127>(C, R, S, E->block4, 5, unit::su4, 721,
                                             VolumeCameras[4]);
  }

  // event01 block 5: volume 724 brings the gunner in
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::VolumeFired(S, R, 724) && Var(S, gunner1) == 0);
    EVENT_BLOCK(1, 5)
      frame::SpawnPlacement(S, unit::su4, Gunner);
      WAIT_UNTIL(140, frame::MoveOrder(S, Gunner, unit::su4, 3910));
      Var(S, gunner1) = 1;
    END_BLOCK
  }

  // event01 block 6: the gunner is dead: the way opens and KX moves up to his post
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(frame::ObjectDead(S, Gunner) && Var(S, gun_dealer_check) == 0);
    EVENT_BLOCK(1, 6)
      WAIT_UNTIL(150, frame::SetTerrainGroupHidden(S, R, 20, 1));
      Var(S, gun_dealer_check) = 1;
      WAIT_UNTIL(152, frame::SendToObject(S, Kx, MsgSetAiMode, 0));
      WAIT_TIME(153, 30.0f);
      WAIT_UNTIL(154, frame::MoveOrder(S, Kx, unit::su4, 3910));
    END_BLOCK
  }

  // event01 block 7: after the gunner, volume 722 or near marker 3909: the arms dealer comes in
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, dealer_spawned) == 0 && frame::VolumeFired(S, R, 722) &&
            Var(S, gun_dealer_check) == 1);
    TRIGGER(Var(S, dealer_spawned) == 0 &&
            frame::PlayerNearPlacement(S, PlayerOne, unit::su4, 3909, 1000.0f) &&
            Var(S, gun_dealer_check) == 1);
    EVENT_BLOCK(1, 7)
      Var(S, dealer_spawned) = 1;
      CALL(177, dialog_open<su4>, B.open, "Rt");
      frame::SpawnPlacement(S, unit::su4, Dealer);
      WAIT_TIME(179, 1.0f);
      WAIT_UNTIL(180, frame::MoveOrder(S, Dealer, unit::su4, 3911));
      WAIT_TIME(181, 45.0f);
      DIALOGUE_WATCHER(B.watcher, "Rt");
      CALL(184, vo_only<su4>, B.banter,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT04", vohandle);
      frame::StartProcInBackground<dialogwatcher_end<su4>>(pending, B.end);
      S->FadeScreenLayer(LayerBars, 0, BarsFadeTime);
      S->EndScriptedScene();
      WAIT_TIME(188, 30.0f);
      CALL(189, hint_present<su4>, B.hint, 10410);
      Var(S, interactisready) = 1;
      frame::SpawnPlacement(S, unit::su4, DealerUseObject);
    END_BLOCK
  }

  // event01 block 8: the dealer's use object used: shields off, the shop, the object again
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, interactisready) == 1 &&
            frame::ObjectAttributeIs(S, DealerUseObject, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 8>, 205, 208, 209>(
        C, R, S, B, DealerUseObject, spokentodealer);
  }

  // event01 block 9: volume 723 with player one in: KX moves on along three markers, four lines
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    GameObject* kxObject;
    TRIGGER(Var(S, dialogplayed) == 0 && frame::VolumeFired(S, R, 723) &&
            PlayerOneInUnit(S, unit::su4));
    EVENT_BLOCK(1, 9)
      WAIT_TIME(221, 1.0f);
      WAIT_FOR(224, kxObject = S->FindObject(Kx));
      frame::SendMoveOrder(S, kxObject, frame::MarkerOrder(unit::su4, 3911, 1));
      frame::SendMoveOrder(S, kxObject, frame::MarkerOrder(unit::su4, 3913));
      frame::SendMoveOrder(S, kxObject, frame::MarkerOrder(unit::su4, 3912));
      DIALOGUE_WATCHER(B.watcher, "Rt");
      CALL(231, vo_only<su4>, B.lines[0], "vo\\dialog\\Su\\KX_L01_OBJ_016", vohandle);
      CALL(232, vo_only<su4>, B.lines[1], "vo\\dialog\\Su\\DORVA_L01_OBJ_008", vohandle);
      CALL(233, vo_only<su4>, B.lines[2], "vo\\dialog\\su\\KX_L01_OBJ_017", vohandle);
      CALL(234, vo_only<su4>, B.lines[3], "vo\\dialog\\Su\\KX_L01_OBJ_018", vohandle);
      CALL(246, dialogwatcher_end<su4>, B.end);
      Var(S, dialog2isover) = 1;
      S->ShowText(TextNone);
      Var(S, dialogplayed) = 1;
    END_BLOCK
  }

  // event01 block 10: on every tick player one stands in su5 the dealer is unavailable
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(PlayerOneInUnit(S, unit::su5));
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
    END_BLOCK
  }

  // event01 block 11: KX dead fails the mission, once
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block11, kxisdead, Kx);
  }

  // event02 block 0: the unit's background track, and su6's music queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su4, 2, 0, 290>(
        C, R, S, B, mxguard01, {Channel0, "BG_SU4_01", 30, 30, 30.0f, "MX_SU6_01", 45}, mxpass1);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2,
                       &event01_block3, &event01_block4, &event01_block5, &event01_block6,
                       &event01_block7, &event01_block8, &event01_block9, &event01_block10,
                       &event01_block11>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su4)
