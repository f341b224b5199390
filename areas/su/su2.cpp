// su2, chapter 1: the movement tutorials on the way from su1 to su3, the players still unarmed.
// Hints at their volumes; the car that KX has pushed aside; two flanking enemies at volume 695,
// whom KX shoots from his firing position once both players have crouched; the locker dialogue
// at volume 693, after which the weapons come out for the first battle against two enemies; once
// they are dead KX walks on into su3, and the players follow on foot. KX's death fails the
// mission.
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
using frame::MoveOrder;
using frame::UnitObjectRef;
using frame::Var;

#define SU2_VARIABLES(X)                                                                      \
  X(su2loaded, 3704) X(multiplayergateopen, 3705) X(taught_roll, 3706) X(crouchprompt, 3707)  \
  X(pushingcar, 3708) X(paiholdtutorial, 3709) X(enemypatroltimer, 3710) X(vohandle, 3711)    \
  X(p1ducks, 3712) X(p2ducks, 3713) X(crouchtutorialcheck, 3714)                              \
  X(crouchtutorialfinished, 3715) X(kxreadytoshoot, 3716) X(flankersdead, 3717)               \
  X(weaponshoptutorial, 3718) X(healthtutorial, 3719) X(zoomtolocker, 3720)                   \
  X(trigger_weapon_shop, 3721) X(getweapons, 3722) X(triggermusicbattlestart, 3723)           \
  X(su2eventsfinished, 3724) X(triggermusicbattleend, 3725) X(kxisdead, 3726)                 \
  X(mxguard01, 3727) X(mxpass1, 3728) X(mxguard02, 3729) X(mxpass2, 3730) X(mxguard03, 3731)  \
  X(mxpass3, 3732) X(mxguard04, 3733) X(mxpass4, 3734) X(mxguard05, 3735) X(mxpass5, 3736)    \
  X(g_camerastate1, 3737) X(g_camerastate2, 3738) X(shield_attach, 3739) X(breachkaput, 3740) \
  X(rnd_vo, 3741) X(voketh, 3742) X(vodorva, 3743) X(vo_guard, 3744) X(sfxalarm, 3745)        \
  X(runonce, 3746) X(waitingonload, 3747) X(health_checked, 3748) X(play, 3749)               \
  X(killwatcher, 3750)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::su2, n); }

struct su2 {
  static constexpr frame::FixedString name = "su2";
  UNIT_VARIABLES(SU2_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<65> pending;

  static constexpr int32_t Kx = 3799;  // the instructor, sent ahead by su1
  static constexpr int32_t FlankerA = 3821, FlankerB = 3822;
  static constexpr int32_t EnemyA = 3826, EnemyB = 3827;  // the first battle
  static constexpr int32_t Car = 3824;                    // pushed aside through object 3823
  static constexpr int32_t AiModeTarget = 30;             // a flanker KX is about to shoot
  static constexpr int32_t AiModeDefault = 0;
  static constexpr float FiringReach = 200.0f;  // KX at his firing marker, on each axis

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::su2, 3845, 3848, 3846, 1, 60);
  static constexpr CameraSetup CrouchAreaCamera = UnitCamera(unit::su2, 3849, 3850, 3850, 0, 15);
  // The players' cameras by camera state (1 the start, 2 the crouch area, 3 the locker), put
  // back after each letterbox scene.
  static constexpr CameraSetup StateCameras[3] = {UnitCamera(unit::su2, 3845, 3848, 3846, 1, 0),
                                                  UnitCamera(unit::su2, 3849, 3850, 3850, 1, 0),
                                                  UnitCamera(unit::su2, 3851, 3854, 3852, 1, 0)};

  // KX keeps shooting at `target` until the engine flags it with bit 26 of its state flags;
  // while the target is missing nothing happens and the caller waits.
  struct sharpshooter {
    using U = su2;
    static constexpr frame::FixedString procName = "sharpshooter";
    static constexpr bool entryBlock = false;
    struct Params {
      Word shooter;
      Word target;
    };
    struct State {
      Word runningFlag;
      frame::BlockWords block0;
      frame::FlagOnlyWords block1;
      Params params;
    };
    static_assert(sizeof(State) == (1 + 2 + 1 + 2) * 4);

    static bool TargetFlagged(HostServices* S, const Params& p, bool flagged) {
      GameObject* target = S->FindObject(frame::RefObject(p.target));
      return target != nullptr &&
             ((S->GetObjectAttribute(target, AttrStateFlags) & ObjectFlagBit26) != 0) == flagged;
    }
    // block 0: one shot order per tick while the target is not flagged
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      GameObject* shooter;
      GameObject* target;
      TRIGGER(TargetFlagged(S, p, false));
      PROC_BLOCK(0)
        WAIT_UNTIL(33, (shooter = S->FindObject(frame::RefObject(p.shooter))) != nullptr &&
                           (target = S->FindObject(frame::RefObject(p.target))) != nullptr);
        S->SendMessage(shooter, MsgShootAt, AsWord(target));
      END_BLOCK
    }
    // block 1: the flagged target ends the procedure
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      TRIGGER(TargetFlagged(S, P->params, true));
      END_PROC_IF_ARMED(P, P->block0, P->block1);
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
    }
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<su2> block0;
    struct {
      Word activeFlag;
      level_transition<su2>::State arrival;
      multiplayergating<su2>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<su2> block0;
    VolumeCameraWords<su2> block1;
    HintWords<su2> block2;
    frame::TimedBlockWords block3;
    frame::BlockWords block4;
    HintWords<su2> block5;
    HintWords<su2> block6;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<su2, 1> talk;
      Word lineCursor;
    } block7;
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<su2>::State hint;
      Word lineCursor;
    } block8;
    HintWords<su2> block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
    frame::BlockWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<su2, 1> talk;
      sharpshooter::State shotA;
      sharpshooter::State shotB;
      Word lineCursor;
    } block13;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<su2>::State line;
      hint_present<su2>::State hintA;
      hint_present<su2>::State hintB;
      Word lineCursor;
    } block14;
    HintWords<su2> block15;
    HintWords<su2> block16;
    struct {
      Word activeFlag;
      sync_lagging_player<su2>::State sync;
      g_letterboxrevealinit<su2>::State reveal;
      DialogueStates<su2, 6> talk;
      letterbox_end<su2>::State close;
      conditionalsetcamera<su2>::State cameras[3];
      Word lineCursor;
    } block17;
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<su2>::State hint;
      g_letterboxrevealinit<su2>::State reveal;
      vo_only<su2>::State line;
      letterbox_end<su2>::State close;
      conditionalsetcamera<su2>::State cameras[3];
      Word lineCursor;
    } block18;
    frame::BlockWords block19;
    frame::FlagOnlyWords block20;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0, block1, block2, block3, block4;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su2, 0, 0, 53>(C, R, S, E->block0, unit::su2, EntryCamera);
  }

  // event00 block 1: the arrival out of black, the players unarmed in tutorial mode, the co-op gate
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su2loaded) == 0 && frame::AnyPlayerInUnit(S, unit::su2));
    EVENT_BLOCK(0, 1)
      Var(S, su2loaded) = 1;
      // Cleared on the tick of arrival, before the roll hint can first look at it, so that the
      // set-up's end (35 ticks on, later with late level data) cannot bring back a hint read.
      Var(S, taught_roll) = 0;
      CALL(65, level_transition<su2>, B.arrival);
      WAIT_UNTIL(66, frame::SendToObject(S, Car, MsgRequestState, 20));
      S->DisablePlayerWeapons();
      SetPartnerAiMode(S, PartnerAiTutorial);
      S->SetTutorialMode(1);
      WAIT_UNTIL(73, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<su2>>(
          pending, B.gate, unit::su2, 696, unit::su2, 697, InUnit(77), InUnit(78),
          multiplayergateopen);
    END_BLOCK
  }

  // event01 block 0: a player's camera at volume 692, the crouch area
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su2, 1, 0, 105>(C, R, S, E->block0, 2, unit::su2, 692,
                                             CrouchAreaCamera);
  }

  // event01 block 1: a player's camera at volume 700, the locker
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su2, 1, 1, 109>(C, R, S, E->block1, 3, unit::su2, 700,
                                             StateCameras[2]);
  }

  // event01 block 2: the crouch prompt at volume 694
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(frame::VolumeFired(S, R, 694) && Var(S, crouchprompt) == 0);
    return OnceHintBody<su2, 1, 2, 122>(C, R, S, B, crouchprompt, 10210);
  }

  // event01 block 3: the car is used: it rolls aside and its terrain group goes
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(frame::ObjectAttributeIs(S, 3823, AttrUseState, 1) && Var(S, pushingcar) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, pushingcar) = 1;
      WAIT_TIME(145, 15.0f);
      WAIT_UNTIL(146, frame::SetObjectState(S, Car, 21));
      WAIT_UNTIL(147, frame::SetTerrainGroupHidden(S, R, 21, 1));
    END_BLOCK
  }

  // event01 block 4: with the car moving, KX walks on through 3830 to 3831
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    GameObject* instructor;
    TRIGGER(Var(S, pushingcar) == 1);
    EVENT_BLOCK(1, 4)
      Var(S, pushingcar) = 2;
      WAIT_FOR(160, instructor = S->FindObject(Kx));
      frame::SendMoveOrder(S, instructor, frame::MarkerOrder(unit::su2, 3830, 1));
      frame::SendMoveOrder(S, instructor, unit::su2, 3831);
    END_BLOCK
  }

  // event01 block 5: the roll hint at volume 701
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::VolumeFired(S, R, 701) && Var(S, taught_roll) == 0);
    EVENT_BLOCK(1, 5)
      S->ShowText(TextNone);
      CALL(172, hint_present<su2>, B.hint, 10120);
      Var(S, taught_roll) = 1;
    END_BLOCK
  }

  // event01 block 6: at volume 702 a hint that only single play shows
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(frame::VolumeFired(S, R, 702) && Var(S, paiholdtutorial) == 0 &&
            S->IsCoopSession() == 0);
    return OnceHintBody<su2, 1, 6, 191>(C, R, S, B, paiholdtutorial, 10220);
  }

  // event01 block 7: volume 695: the two flankers and KX's warning, then the crouch tutorial
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(frame::VolumeFired(S, R, 695) && Var(S, enemypatroltimer) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, enemypatroltimer) = 1;
      frame::SpawnPlacement(S, unit::su2, FlankerA);
      WAIT_UNTIL(205, MoveOrder(S, FlankerA, frame::MarkerOrder(unit::su2, 3828, 0, 15)));
      WAIT_TIME(206, 10.0f);
      frame::SpawnPlacement(S, unit::su2, FlankerB);
      WAIT_UNTIL(208, MoveOrder(S, FlankerB, frame::MarkerOrder(unit::su2, 3829, 0, 15)));
      S->RampSoundGroup(MixerMusic, 50, 30);
      DIALOGUE_OPENING(212, B.talk.open, B.talk.watcher, "Rt");
      DIALOGUE_LINE(216, B.talk.line[0], 102030, "vo\\dialog\\Su\\KX_L01_OBJ_007");
      CALL(217, dialogwatcher_end<su2>, B.talk.end);
      S->RampSoundGroup(MixerMusic, 100, 30);
      WAIT_UNTIL(224, frame::SetObjectState(S, 3825, 0));
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->EndScriptedScene();
      Var(S, p1ducks) = 1;
      Var(S, p2ducks) = 1;
      Var(S, crouchtutorialcheck) = 1;
      S->ShowText(TextNone);
    END_BLOCK
  }

  // event01 block 8: single play: player two takes cover at 3834, and the crouch hint follows
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(S->IsCoopSession() == 0 && Var(S, crouchtutorialcheck) == 1 &&
            Var(S, crouchtutorialfinished) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, crouchtutorialfinished) = 1;
      PartnerToMarker(S, unit::su2, 3834);
      WAIT_TIME(245, 45.0f);
      CALL(246, hint_present<su2>, B.hint, 10230);
    END_BLOCK
  }

  // event01 block 9: co-op: the crouch hint at once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(S->IsCoopSession() == 1 && Var(S, crouchtutorialcheck) == 1 &&
            Var(S, crouchtutorialfinished) == 0);
    return OnceHintBody<su2, 1, 9, 255>(C, R, S, B, crouchtutorialfinished, 10230);
  }

  // event01 block 10: player one crouches
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, p1ducks) == 1 && S->IsButtonPressed(ButtonPlayerOne, ButtonCrouch) != 0);
    NO_WAIT_BLOCK
      Var(S, p1ducks) = 2;
    END_BLOCK
  }

  // event01 block 11: player two crouches; in single play player two counts as crouched
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, p2ducks) == 1 && S->IsButtonPressed(ButtonPlayerTwo, ButtonCrouch) != 0);
    TRIGGER(Var(S, p2ducks) == 1 && S->IsCoopSession() == 0);
    NO_WAIT_BLOCK
      Var(S, p2ducks) = 2;
    END_BLOCK
  }

  // event01 block 12: both crouched: KX goes to his firing position
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, p1ducks) == 2 && Var(S, p2ducks) == 2);
    EVENT_BLOCK(1, 12)
      Var(S, p1ducks) = 3;
      Var(S, p2ducks) = 3;
      WAIT_UNTIL(290, MoveOrder(S, Kx, unit::su2, 3832));
    END_BLOCK
  }

  // event01 block 13: KX in position: his line, then he shoots one flanker, and the other
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, kxreadytoshoot) == 0 &&
            frame::ObjectNearMarker(S, Kx, unit::su2, 3832, FiringReach));
    EVENT_BLOCK(1, 13)
      WAIT_UNTIL(299, frame::SetObjectState(S, 3825, 1));
      Var(S, kxreadytoshoot) = 1;
      WAIT_UNTIL(301, frame::SendToObject(S, Kx, MsgSetAiMode, AiModeDefault));
      WAIT_TIME(302, 15.0f);
      CALL(305, dialog_open<su2>, B.talk.open, "Rt");
      S->RampSoundGroup(MixerMusic, 50, 30);
      DIALOGUE_WATCHER(B.talk.watcher, "Rt");
      DIALOGUE_LINE(311, B.talk.line[0], 102050, "vo\\dialog\\Su\\KX_L01_OBJ_029");
      CALL(312, dialogwatcher_end<su2>, B.talk.end);
      S->RampSoundGroup(MixerMusic, 100, 30);
      CloseDialogueScreen(S);
      WAIT_UNTIL(320, frame::SendToObject(S, FlankerA, MsgSetAiMode, AiModeTarget));
      WAIT_UNTIL(321, frame::SendToObject(S, FlankerB, MsgSetAiMode, AiModeTarget));
      CALL(323, sharpshooter, B.shotA, UnitObjectRef(unit::su1, Kx), InUnit(FlankerA));
      WAIT_TIME(324, 15.0f);
      CALL(325, sharpshooter, B.shotB, UnitObjectRef(unit::su1, Kx), InUnit(FlankerB));
    END_BLOCK
  }

  // event01 block 14: both flankers dead: KX's line, two hints, and KX moves on to 3833
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, flankersdead) == 0 && frame::DeadOrGone(S, FlankerA) &&
            frame::DeadOrGone(S, FlankerB));
    EVENT_BLOCK(1, 14)
      Var(S, flankersdead) = 1;
      WAIT_TIME(337, 20.0f);
      CALL(338, vo_only<su2>, B.line, "vo\\dialog\\Su\\KX_L01_OBJ_005", vohandle);
      WAIT_UNTIL(340, frame::SetTerrainGroupHidden(S, R, 22, 1));
      WAIT_UNTIL(341, frame::SetTerrainGroupHidden(S, R, 24, 1));
      CALL(342, hint_present<su2>, B.hintA, 10240);
      CALL(344, hint_present<su2>, B.hintB, 10270);
      S->SetPlayerCrouch(S->GetPlayerOne(), 0);
      WAIT_TIME(350, 1.0f);
      WAIT_UNTIL(351, MoveOrder(S, Kx, unit::su2, 3833));
    END_BLOCK
  }

  // event01 block 15: the weapon-shop hint at volume 699
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(frame::VolumeFired(S, R, 699) && Var(S, weaponshoptutorial) == 0);
    return OnceHintBody<su2, 1, 15, 365>(C, R, S, B, weaponshoptutorial, 10710);
  }

  // event01 block 16: the health hint at volume 698
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(frame::VolumeFired(S, R, 698) && Var(S, healthtutorial) == 0);
    return OnceHintBody<su2, 1, 16, 378>(C, R, S, B, healthtutorial, 10260);
  }

  // event01 block 17: volume 693: KX, DORVA and KETH at the weapon locker, in a letterbox
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(frame::VolumeFired(S, R, 693) && Var(S, zoomtolocker) == 0);
    EVENT_BLOCK(1, 17)
      Var(S, zoomtolocker) = 1;
      CALL(390, sync_lagging_player<su2>, B.sync, unit::su2);
      CALL(392, g_letterboxrevealinit<su2>, B.reveal, InUnit(3855), InUnit(3856), 25);
      DIALOGUE_OPENING(396, B.talk.open, B.talk.watcher, "Rt");
      DIALOGUE_LINE(400, B.talk.line[0], 102060, "vo\\dialog\\Su\\KX_L01_OBJ_036");
      DIALOGUE_LINE(402, B.talk.line[1], 102070, "vo\\dialog\\Su\\DORVA_L01_OBJ_002");
      DIALOGUE_LINE(404, B.talk.line[2], 102080, "vo\\dialog\\Su\\KETH_L01_OBJ_003");
      DIALOGUE_LINE(406, B.talk.line[3], 102090, "vo\\dialog\\Su\\KX_L01_STORY_001");
      DIALOGUE_LINE(408, B.talk.line[4], 102100, "vo\\dialog\\Su\\DORVA_L01_STORY_006");
      DIALOGUE_LINE(410, B.talk.line[5], 102110, "vo\\dialog\\Su\\KX_L01_OBJ_002");
      CALL(411, dialogwatcher_end<su2>, B.talk.end);
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 0, 30);
      CALL(417, letterbox_end<su2>, B.close);
      CALL(418, conditionalsetcamera<su2>, B.cameras[0], 1, 1, 1, StateCameras[0]);
      CALL(419, conditionalsetcamera<su2>, B.cameras[1], 2, 2, 2, StateCameras[1]);
      CALL(420, conditionalsetcamera<su2>, B.cameras[2], 3, 3, 3, StateCameras[2]);
      S->EndScriptedScene();
      Var(S, trigger_weapon_shop) = 1;
    END_BLOCK
  }

  // event01 block 18: weapons out, tutorial over, and the first battle's two enemies come in
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, trigger_weapon_shop) == 1 && Var(S, getweapons) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, getweapons) = 1;
      S->BeginScriptedScene();
      CloseDialogueScreen(S);
      WAIT_TIME(439, 5.0f);
      S->EnablePlayerWeapons();
      S->SetTutorialMode(0);
      SetPartnerAiMode(S, AiModeDefault);
      WAIT_TIME(447, 5.0f);
      S->EndScriptedScene();
      WAIT_UNTIL(449, frame::SetTerrainGroupHidden(S, R, 23, 1));
      S->ShowText(TextNone);
      CALL(455, hint_present<su2>, B.hint, 10320);
      Var(S, triggermusicbattlestart) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(460, 30.0f);
      frame::SpawnPlacement(S, unit::su2, EnemyA);
      frame::SpawnPlacement(S, unit::su2, EnemyB);
      WAIT_UNTIL(463, MoveOrder(S, EnemyA, unit::su2, 3836));
      WAIT_UNTIL(464, MoveOrder(S, EnemyB, unit::su2, 3835));
      CALL(465, g_letterboxrevealinit<su2>, B.reveal, InUnit(3857), InUnit(3858), 25);
      S->FadeScreenLayer(LayerBlack, 0, 10);
      WAIT_TIME(467, 10.0f);
      CALL(469, vo_only<su2>, B.line, "vo\\dialog\\Banter\\ELITE_US_REQUEST_ATTACK_CONFIDENT05",
           vohandle);
      CALL(470, letterbox_end<su2>, B.close);
      CALL(471, conditionalsetcamera<su2>, B.cameras[0], 1, 1, 1, StateCameras[0]);
      CALL(472, conditionalsetcamera<su2>, B.cameras[1], 2, 2, 2, StateCameras[1]);
      CALL(473, conditionalsetcamera<su2>, B.cameras[2], 3, 3, 3, StateCameras[2]);
      S->EndScriptedScene();
      WAIT_UNTIL(475, MoveOrder(S, EnemyA, unit::su2, 3837));
      WAIT_UNTIL(476, MoveOrder(S, EnemyB, unit::su2, 3838));
    END_BLOCK
  }

  // event01 block 19: the battle won: KX walks on to 3859 in su3 once su3 is there
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, su2eventsfinished) == 0 && Var(S, getweapons) == 1 &&
            frame::DeadOrGone(S, EnemyA) && frame::DeadOrGone(S, EnemyB));
    EVENT_BLOCK(1, 19)
      Var(S, triggermusicbattleend) = 1;
      Var(S, su2eventsfinished) = 1;
      WAIT_UNTIL(492, frame::MoveOrderIntoUnit(S, Kx, unit::su3, 3859));
    END_BLOCK
  }

  // event01 block 20: KX dead fails the mission, once
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block20, kxisdead, Kx);
  }

  // event02 block 0: the background track as the players arrive, the next track queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su2, 2, 0, 524>(
        C, R, S, B, mxguard01, {Channel0, "BG_SU1_01", 30, 15, 30.0f, "MX_SU2_01", 5}, mxpass1);
  }

  // event02 block 1: the flankers' volume 695: a track of its own, the background queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(frame::VolumeFired(S, R, 695) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su2, 2, 1, 538>(
        C, R, S, B, mxguard02, {Channel1, "MX_SU2_01", 5, 15, 30.0f, "BG_SU1_01", 30}, mxpass2);
  }

  // event02 block 2: the flankers dead: the background, the battle's track queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, flankersdead) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<su2, 2, 2, 552>(
        C, R, S, B, mxguard03, {Channel0, "BG_SU1_01", 30, 60, 60.0f, "MX_SU7_01", 5}, mxpass3);
  }

  // event02 block 3: the first battle starts with its track, the background queued after it
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggermusicbattlestart) == 1 && Var(S, mxguard04) == 0 &&
            Var(S, mxpass3) == 1);
    return frame::MusicChainBody<su2, 2, 3, 567>(
        C, R, S, B, mxguard04, {Channel1, "MX_SU7_01", 5, 15, 30.0f, "BG_SU1_01", 30}, mxpass4);
  }

  // event02 block 4: the first battle over: the background on both channels
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, triggermusicbattleend) == 1 && Var(S, mxguard05) == 0 &&
            Var(S, mxpass4) == 1);
    return frame::MusicChainBody<su2, 2, 4, 581>(
        C, R, S, B, mxguard05, {Channel0, "BG_SU1_01", 30, 60, 60.0f, "BG_SU1_01", 30}, mxpass5);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19,
                       &event01_block20>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su2)
