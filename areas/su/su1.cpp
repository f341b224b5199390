// su1, chapter 1: the opening of the game. The players start unarmed in tutorial mode; player
// one's arrival runs the briefing (a letterbox reveal, PELLOW, DORVA and KETH on the radio, the
// game's first fist bump beside it, the chapter banner, player two warped to the start) and a
// movement hint. Volume 685 brings two more lines of PELLOW, volumes 686 to 688 switch the
// camera, and volume 689 introduces the instructor KX before the wipe to su2, where KX is sent on.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::UnitObjectRef;
using frame::Var;

#define SU1_VARIABLES(X)                                                                      \
  X(su1loaded, 3673) X(startingdialog, 3674) X(vohandle, 3675) X(triggermusic1end, 3676)      \
  X(taught_move, 3677) X(pellowlines, 3678) X(activatekx, 3679) X(kxintro_isover, 3680)       \
  X(kx_move, 3681) X(mxguard01, 3682) X(mxpass1, 3683) X(mxguard02, 3684) X(mxpass2, 3685)    \
  X(mxguard03, 3686) X(mxpass3, 3687) X(mxguard04, 3688) X(mxpass4, 3689)                     \
  X(g_camerastate1, 3690) X(g_camerastate2, 3691) X(shield_attach, 3692) X(breachkaput, 3693) \
  X(rnd_vo, 3694) X(voketh, 3695) X(vodorva, 3696) X(vo_guard, 3697) X(sfxalarm, 3698)        \
  X(runonce, 3699) X(waitingonload, 3700) X(health_checked, 3701) X(play, 3702)               \
  X(killwatcher, 3703)

inline constexpr int32_t TutorialOn = 1;
inline constexpr int32_t HintMovement = 10110;
inline constexpr int32_t Kx = 3799;
inline constexpr int32_t KxDestination = 3820;  // KX's placement in su2

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::su1, n); }

struct su1 {
  static constexpr frame::FixedString name = "su1";
  UNIT_VARIABLES(SU1_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<37> pending;

  // The game's first fist bump, beside the briefing: behind a black fade the held players are
  // framed by a camera, turn to the marker, the partner may remark, both walk to the marker as
  // the screen clears, and they are released under a closing camera. The briefing clears the
  // scripted-sequence bit that this sets.
  struct fistbump_start {
    using U = su1;
    static constexpr frame::FixedString procName = "fistbump_start";
    static constexpr bool entryBlock = true;
    struct Params {
      Word marker;
      Word camera_pos;
      Word camera_target;
      Word camera_id;
      Word end_camera_pos;
      Word end_camera_target;
      Word end_camera_id;
      Word end_camera_param269;
    };
    struct State {
      Word runningFlag;
      struct {
        Word activeFlag;
        float waitTimer;
        setcamera<su1>::State camera;
        random_partner_vo<su1>::State remark;
        setcamera<su1>::State endCamera;
        Word lineCursor;
      } block0;
      Params params;
    };
    static_assert(sizeof(State) == (1 + 1 + 1 + 11 + 5 + 11 + 1 + 8) * 4);

    // block 0: the whole fist bump, from the black fade to the closing camera
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      const int32_t marker = frame::RefObject(p.marker);
      PROC_BLOCK(0)
        S->FadeScreenLayer(LayerBlack, 100, 15);
        C->modeFlags |= ModeScriptedSequence;
        WAIT_TIME(885, FistBumpFadeTime);
        BeginHeldScene(S, MsgPrepareForAnimation);
        S->PrepareFistBump();
        CALL(894, setcamera<su1>, B.camera, ViewNone,
             CameraSetup{p.camera_pos, p.camera_target, p.camera_target, p.camera_id,
                         FistBumpCameraParam269, 1, FistBumpCameraBlend});
        WAIT_TIME(896, FistBumpSettleTime);
        S->BeginPairedAnimation();
        WAIT_UNTIL(901, PlayerFacesObject(S, PlayerOne, marker,
                                          TurnFacing(FistBumpTurns[0].playerOneAnimation, 5)));
        WAIT_UNTIL(904, PlayerFacesObject(S, PlayerTwo, marker,
                                          TurnFacing(FistBumpTurns[0].playerTwoAnimation, 5)));
        CALL(906, random_partner_vo<su1>, B.remark);
        S->ReportGameEvent(EventFistBump);
        WAIT_UNTIL(911, PlayerMovesToObject(S, PlayerOne, marker, FistBumpMountOne));
        WAIT_UNTIL(912, PlayerMovesToObject(S, PlayerTwo, marker, FistBumpMountTwo));
        S->FadeScreenLayer(LayerBlack, 0, 1);
        WAIT_TIME(916, FistBumpWalkTime);
        S->EndPairedAnimation();
        WAIT_UNTIL(922, frame::RemoveObjectWait(S, p.marker));
        HoldPlayers(S, 0);
        CALL(930, setcamera<su1>, B.endCamera, ViewNone,
             CameraSetup{p.end_camera_pos, p.end_camera_target, p.end_camera_target,
                         p.end_camera_id, p.end_camera_param269, 1, 0});
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::su1, 3806, 3807, 3817, 1, 60);

  // The cameras a player gets on crossing volumes 686, 687 and 688.
  static constexpr CameraSetup VolumeCameras[] = {
      UnitCamera(unit::su1, 3806, 3807, 3817, 0, 10),
      UnitCamera(unit::su1, 3808, 3809, 3809, 0, 10),
      UnitCamera(unit::su1, 3810, 3811, 3811, 1, 145),
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<su1> block0;
    frame::FlagOnlyWords block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<su1> block0;
    VolumeCameraWords<su1> block1;
    VolumeCameraWords<su1> block2;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<su1>::State reveal;
      dialog_open<su1>::State open;
      Proc_DialogWatcher_Start<su1>::State watcher;
      dialog_present_nobutton<su1>::State line1;
      dialog_present_nobutton<su1>::State line2;
      dialog_present_nobutton<su1>::State line3;
      dialog_present_nobutton<su1>::State line4;
      fistbump_start::State fistbump;
      letterbox_end<su1>::State barsOut;
      dialog_open<su1>::State reopen;
      letterbox_end<su1>::State closing;
      dialogwatcher_end<su1>::State watcherEnd;
      Word lineCursor;
    } block3;
    HintWords<su1> block4;
    struct {
      Word activeFlag;
      vo_only<su1>::State line1;
      vo_only<su1>::State line2;
      Word lineCursor;
    } block5;
    struct {
      Word activeFlag;
      dialog_open<su1>::State open;
      float waitTimer;
      g_letterboxrevealinit<su1>::State reveal;
      Proc_DialogWatcher_Start<su1>::State watcher;
      dialog_present_nobutton<su1>::State line;
      dialogwatcher_end<su1>::State watcherEnd;
      letterbox_end<su1>::State barsOut;
      level_wipe<su1>::State wipe;
      Word lineCursor;
    } block6;
    frame::BlockWords block7;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su1, 0, 0, 27>(C, R, S, E->block0, unit::su1, EntryCamera);
  }

  // event00 block 1: a player's arrival: weapons off, the tutorial on, player two's AI in it
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su1loaded) == 0 && AnyPlayerInUnit(S, unit::su1));
    NO_WAIT_BLOCK
      Var(S, su1loaded) = 1;
      S->DisablePlayerWeapons();
      SetPartnerAiMode(S, PartnerAiTutorial);
      S->SetTutorialMode(TutorialOn);
      HoldPlayer(S, PlayerTwo, 1);
      HoldPlayer(S, PlayerTwo, 0);
    END_BLOCK
  }

  // event01 block 0: a player crossing volume 686 gets the start's camera
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su1, 1, 0, 76>(C, R, S, E->block0, 2, unit::su1, 686,
                                            VolumeCameras[0]);
  }

  // event01 block 1: a player crossing volume 687 gets its camera
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su1, 1, 1, 82>(C, R, S, E->block1, 3, unit::su1, 687,
                                            VolumeCameras[1]);
  }

  // event01 block 2: a player crossing volume 688 gets its camera
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su1, 1, 2, 88>(C, R, S, E->block2, 4, unit::su1, 688,
                                            VolumeCameras[2]);
  }

  // event01 block 3: player one's arrival: the briefing, the first fist bump, the chapter banner
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, startingdialog) == 0 && PlayerOneInUnit(S, unit::su1));
    EVENT_BLOCK(1, 3)
      Var(S, startingdialog) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(103, 1.0f);
      S->SetRevealMode(1);
      CALL(105, g_letterboxrevealinit<su1>, B.reveal, InUnit(3814), InUnit(3815), 25);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      S->RampSoundGroup(MixerMusic, 50, 30);
      CALL(110, dialog_open<su1>, B.open, "Rt");
      DIALOGUE_WATCHER(B.watcher, "Rt");
      S->BeginScriptedScene();
      HoldPlayers(S, 1);
      DIALOGUE_LINE(115, B.line1, 101010, "vo\\dialog\\Su\\PELLOW_L01_STORY_001");
      DIALOGUE_LINE(116, B.line2, 101020, "vo\\dialog\\Su\\DORVA_L01_STORY_001");
      DIALOGUE_LINE(117, B.line3, 101030, "vo\\dialog\\Su\\PELLOW_L01_OBJ_001");
      DIALOGUE_LINE(119, B.line4, 101050, "vo\\dialog\\Su\\KETH_L01_OBJ_001");
      S->ShowText(TextNone);
      WAIT_TIME(121, 1.0f);
      S->FadeScreenLayer(LayerBlack, 0, 10);
      WAIT_TIME(123, 1.0f);
      frame::StartProcInBackground<fistbump_start>(pending, B.fistbump, InUnit(3800), InUnit(3812),
                                                   InUnit(3813), 25, InUnit(3804), InUnit(3805), 25,
                                                   200);
      WAIT_TIME(126, 90.0f);
      S->ShowChapterBanner(BannerChapterOpen, 1);
      WAIT_TIME(128, 90.0f);
      S->ShowChapterBanner(BannerChapterOpen, 0);
      WAIT_TIME(130, 1.0f);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(132, 1.0f);
      CALL(133, letterbox_end<su1>, B.barsOut);
      WAIT_TIME(134, 1.0f);
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(136, 10.0f);
      S->RampSoundGroup(MixerMusic, 100, 30);
      S->ShowText(TextNone);
      WAIT_TIME(140, 1.0f);
      CALL(142, dialog_open<su1>, B.reopen, "Rt");
      S->ShowText(TextNone);
      WAIT_TIME(145, 1.0f);
      WAIT_UNTIL(147, WarpToMarker(S, PlayerTwo, InUnit(3803)));
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(149, 13.0f);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(151, 1.0f);
      S->OpenScreen("Rt");
      S->SetRevealMode(0);
      CALL(158, letterbox_end<su1>, B.closing);
      Var(S, triggermusic1end) = 1;
      CALL(161, dialogwatcher_end<su1>, B.watcherEnd);
      Var(S, taught_move) = 1;
    END_BLOCK
  }

  // event01 block 4: after the briefing, the movement hint
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, taught_move) == 1);
    EVENT_BLOCK(1, 4)
      Var(S, taught_move) = 2;
      S->ShowText(TextNone);
      CALL(175, hint_present<su1>, B.hint, HintMovement);
    END_BLOCK
  }

  // event01 block 5: volume 685 plays PELLOW's next two lines, once
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::VolumeFired(S, R, 685) && Var(S, pellowlines) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, pellowlines) = 1;
      CALL(185, vo_only<su1>, B.line1, "vo\\dialog\\Su\\PELLOW_L01_STORY_002", vohandle);
      CALL(189, vo_only<su1>, B.line2, "vo\\dialog\\Su\\PELLOW_L01_STORY_003", vohandle);
    END_BLOCK
  }

  // event01 block 6: volume 689 with player one in: KX introduces himself, then the wipe to su2
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, activatekx) == 0 && frame::VolumeFired(S, R, 689) &&
            PlayerOneInUnit(S, unit::su1));
    EVENT_BLOCK(1, 6)
      Var(S, activatekx) = 1;
      S->RampSoundGroup(MixerMusic, 50, 30);
      S->SetRevealMode(1);
      CALL(209, dialog_open<su1>, B.open, "Rt");
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(213, 30.0f);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      CALL(215, g_letterboxrevealinit<su1>, B.reveal, InUnit(3818), InUnit(3819), 22);
      DIALOGUE_WATCHER(B.watcher, "Rt");
      DIALOGUE_LINE(218, B.line, 101110, "vo\\dialog\\Su\\KX_L01_OBJ_001");
      S->FadeScreenLayer(LayerBars, 0, 30);
      CALL(222, dialogwatcher_end<su1>, B.watcherEnd);
      S->RampSoundGroup(MixerMusic, 100, 30);
      S->ShowText(TextNone);
      CALL(228, letterbox_end<su1>, B.barsOut);
      S->SetRevealMode(0);
      CALL(230, level_wipe<su1>, B.wipe, "su2");
      S->EndScriptedScene();
      Var(S, kxintro_isover) = 1;
    END_BLOCK
  }

  // event01 block 7: after the wipe, KX walks on to his place in su2 once su2 is there
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, kxintro_isover) == 1 && Var(S, kx_move) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, kx_move) = 1;
      WAIT_UNTIL(241, frame::MoveOrderIntoUnit(S, Kx, unit::su2, KxDestination));
    END_BLOCK
  }

  // event02 block 0: the unit's opening track as the players arrive, the background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su1, 2, 0, 259>(
        C, R, S, B, mxguard01, {Channel0, "MX_SU1_01", 45, 15, 30.0f, "BG_SU1_01", 30}, mxpass1);
  }

  // event02 block 1: the briefing is ending: the background, KX's music queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusic1end) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su1, 2, 1, 273>(
        C, R, S, B, mxguard02, {Channel1, "BG_SU1_01", 30, 75, 75.0f, "MX_SU1_02", 45}, mxpass2);
  }

  // event02 block 2: KX's introduction begins with his music, the background queued after it
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, activatekx) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<su1, 2, 2, 287>(
        C, R, S, B, mxguard03, {Channel0, "MX_SU1_02", 45, 15, 30.0f, "BG_SU1_01", 30}, mxpass3);
  }

  // event02 block 3: KX's introduction is over: the background on both channels
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, kxintro_isover) == 1 && Var(S, mxguard04) == 0 && Var(S, mxpass3) == 1);
    return frame::MusicChainBody<su1, 2, 3, 301>(
        C, R, S, B, mxguard04, {Channel1, "BG_SU1_01", 30, 30, 30.0f, "BG_SU1_01", 30}, mxpass4);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su1)
