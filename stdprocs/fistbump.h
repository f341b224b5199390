// The players' fist bump at the end of a fight, without smoothing (fistbump_nosmooth): behind a
// black fade both players are held and healed under a camera, turn to a marker with one of three
// animation pairs, walk to it as the screen comes back, and are released under a closing camera.
// The fist bump of the story moments from chapter 3 on (fistbump) plays the same scene with the
// players prepared for a cut-scene, released before the marker goes and the partner's AI mode
// set for the play that follows.
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"

namespace stdprocs {

inline constexpr float FistBumpFadeTime = 30.0f;   // the black fade before the players are held
inline constexpr float FistBumpSettleTime = 1.0f;  // the camera settles before the bump
inline constexpr float FistBumpWalkTime = 90.0f;   // the walk to the marker as the screen clears
inline constexpr int32_t FistBumpCameraParam269 = 400;
inline constexpr int32_t FistBumpCameraBlend = 60;
inline constexpr int16_t FistBumpMountOne = -2;  // the players' places at the marker
inline constexpr int16_t FistBumpMountTwo = -1;

// One animation pair: the turn block that plays it and its two wait lines.
struct FistBumpTurn {
  int block;
  int playerOneLine;
  int playerTwoLine;
  int32_t playerOneAnimation;
  int32_t playerTwoAnimation;
};
inline constexpr FistBumpTurn FistBumpTurns[] = {
    {1, 796, 799, 2, 1},
    {2, 812, 815, 4, 3},
    {3, 827, 830, 6, 5},
};

template <class U>
struct fistbump_nosmooth {
  static constexpr frame::FixedString procName = "fistbump_nosmooth";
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
    Word state_tracker_ref;
    Word anim_choice;
  };
  struct SceneWords {
    Word activeFlag;
    float waitTimer;
    typename setcamera<U>::State camera;
    Word lineCursor;
  };
  struct WalkWords {
    Word activeFlag;
    typename random_partner_vo<U>::State remark;
    float waitTimer;
    typename setcamera<U>::State endCamera;
    Word lineCursor;
  };
  struct State {
    Word runningFlag;
    SceneWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    WalkWords block4;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 14 + 2 + 2 + 2 + 19 + 10) * 4);

  static int32_t& Progress(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.state_tracker_ref);
  }

  // block 0: black fade, both players held and healed, the fist-bump camera; progress 1
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      S->FadeScreenLayer(engine::LayerBlack, 100, 15);
      C->modeFlags |= engine::ModeScriptedSequence;
      WAIT_TIME(766, FistBumpFadeTime);
      BeginHeldScene(S, engine::MsgPrepareForAnimation);
      S->PrepareFistBump();
      HealPlayer(S, PlayerOne);
      HealPlayer(S, PlayerTwo);
      CALL(779, setcamera<U>, B.camera, engine::ViewNone,
           CameraSetup{p.camera_pos, p.camera_target, p.camera_target, p.camera_id,
                       FistBumpCameraParam269, 0, FistBumpCameraBlend});
      WAIT_TIME(781, FistBumpSettleTime);
      S->BeginPairedAnimation();
      Progress(S, p) = 1;
    END_BLOCK
  }
  // blocks 1 to 3: at progress 1, the pair the caller chose turns to the marker; progress 2
  template <FistBumpTurn Turn>
  static int32_t TurnBlock(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    const int32_t marker = frame::RefObject(p.marker);
    TRIGGER(Progress(S, p) == 1 && p.anim_choice == Turn.block);
    PROC_BLOCK(Turn.block)
      WAIT_UNTIL(Turn.playerOneLine, PlayerFacesObject(S, PlayerOne, marker,
                                                       TurnFacing(Turn.playerOneAnimation, 5)));
      WAIT_UNTIL(Turn.playerTwoLine, PlayerFacesObject(S, PlayerTwo, marker,
                                                       TurnFacing(Turn.playerTwoAnimation, 5)));
      Progress(S, p) = 2;
    END_BLOCK
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return TurnBlock<FistBumpTurns[0]>(C, R, S, P->block1, P->params);
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return TurnBlock<FistBumpTurns[1]>(C, R, S, P->block2, P->params);
  }
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return TurnBlock<FistBumpTurns[2]>(C, R, S, P->block3, P->params);
  }
  // block 4: at progress 2: the partner's remark, the walk to the marker, the closing camera
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    const Params& p = P->params;
    const int32_t marker = frame::RefObject(p.marker);
    TRIGGER(Progress(S, p) == 2);
    PROC_BLOCK(4)
      CALL(839, random_partner_vo<U>, B.remark);
      S->ReportGameEvent(engine::EventFistBump);
      WAIT_UNTIL(844, PlayerMovesToObject(S, PlayerOne, marker, FistBumpMountOne));
      WAIT_UNTIL(845, PlayerMovesToObject(S, PlayerTwo, marker, FistBumpMountTwo));
      S->FadeScreenLayer(engine::LayerBlack, 0, 1);
      WAIT_TIME(849, FistBumpWalkTime);
      S->EndPairedAnimation();
      WAIT_UNTIL(855, frame::RemoveObjectWait(S, p.marker));
      HoldPlayers(S, 0);
      C->modeFlags &= ~engine::ModeScriptedSequence;
      CALL(861, setcamera<U>, B.endCamera, engine::ViewNone,
           CameraSetup{p.end_camera_pos, p.end_camera_target, p.end_camera_target, p.end_camera_id,
                       p.end_camera_param269, 1, 0});
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

// A turn block of a fist bump (block `Turn.block` of procedure `Proc`): at progress 1, when the
// caller chose this pair, player one then player two turn to the marker, each once it exists;
// progress 2.
template <class U, frame::FixedString Proc, FistBumpTurn Turn>
int32_t FistBumpTurnBlock(SCRIPT_ARGS, frame::BlockWords& B, Word marker, Word state_tracker_ref,
                          Word anim_choice) {
  const int32_t object = frame::RefObject(marker);
  TRIGGER(frame::Ref<U>(S, state_tracker_ref) == 1 && anim_choice == Turn.block);
  BLOCK(frame::ProcTrace<U::name, Proc, Turn.block>)
    WAIT_UNTIL(Turn.playerOneLine, PlayerFacesObject(S, PlayerOne, object,
                                                     TurnFacing(Turn.playerOneAnimation, 5)));
    WAIT_UNTIL(Turn.playerTwoLine, PlayerFacesObject(S, PlayerTwo, object,
                                                     TurnFacing(Turn.playerTwoAnimation, 5)));
    frame::Ref<U>(S, state_tracker_ref) = 2;
  END_BLOCK
}

inline constexpr int32_t FistBumpPartnerAiMode = 15;  // MsgSetAiMode: the partner after the bump

// The story fist bump; its parameters and words are laid out as fistbump_nosmooth's.
template <class U>
struct fistbump {
  static constexpr frame::FixedString procName = "fistbump";
  static constexpr bool entryBlock = true;
  static constexpr FistBumpTurn turns[] = {
      {1, 671, 674, 2, 1},
      {2, 687, 690, 4, 3},
      {3, 702, 705, 6, 5},
  };
  using Params = typename fistbump_nosmooth<U>::Params;
  using State = typename fistbump_nosmooth<U>::State;
  static_assert(sizeof(State) == (1 + 14 + 2 + 2 + 2 + 19 + 10) * 4);

  static int32_t& Progress(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.state_tracker_ref);
  }

  // block 0: black screen, both players held and healed, the fist-bump camera; progress 1
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      S->FadeScreenLayer(engine::LayerBlack, 100, 15);
      C->modeFlags |= engine::ModeScriptedSequence;
      WAIT_TIME(639, FistBumpFadeTime);
      S->BeginScriptedScene();
      HoldForCutscene(S, PlayerOne);
      HoldForCutscene(S, PlayerTwo);
      SendToPlayer(S, PlayerOne, engine::MsgPrepareForAnimation, 0);
      S->PrepareFistBump();
      HealPlayer(S, PlayerOne);
      HealPlayer(S, PlayerTwo);
      CALL(654, setcamera<U>, B.camera, engine::ViewNone,
           CameraSetup{p.camera_pos, p.camera_target, p.camera_target, p.camera_id,
                       FistBumpCameraParam269, 1, FistBumpCameraBlend});
      WAIT_TIME(656, FistBumpSettleTime);
      S->BeginPairedAnimation();
      Progress(S, p) = 1;
    END_BLOCK
  }
  // blocks 1 to 3: the turn of the pair the caller chose
  static int32_t block1(SCRIPT_ARGS, State* P) {
    const Params& p = P->params;
    return FistBumpTurnBlock<U, procName, turns[0]>(C, R, S, P->block1, p.marker,
                                                    p.state_tracker_ref, p.anim_choice);
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    const Params& p = P->params;
    return FistBumpTurnBlock<U, procName, turns[1]>(C, R, S, P->block2, p.marker,
                                                    p.state_tracker_ref, p.anim_choice);
  }
  static int32_t block3(SCRIPT_ARGS, State* P) {
    const Params& p = P->params;
    return FistBumpTurnBlock<U, procName, turns[2]>(C, R, S, P->block3, p.marker,
                                                    p.state_tracker_ref, p.anim_choice);
  }
  // block 4: at progress 2: the partner's remark, the walk as the screen comes back, the camera
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    const Params& p = P->params;
    const int32_t marker = frame::RefObject(p.marker);
    TRIGGER(Progress(S, p) == 2);
    PROC_BLOCK(4)
      CALL(715, random_partner_vo<U>, B.remark);
      S->ReportGameEvent(engine::EventFistBump);
      WAIT_UNTIL(720, PlayerMovesToObject(S, PlayerOne, marker, FistBumpMountOne));
      WAIT_UNTIL(721, PlayerMovesToObject(S, PlayerTwo, marker, FistBumpMountTwo));
      S->FadeScreenLayer(engine::LayerBlack, 0, 1);
      WAIT_TIME(725, FistBumpWalkTime);
      S->EndPairedAnimation();
      HoldPlayers(S, 0);
      C->modeFlags &= ~engine::ModeScriptedSequence;
      SetPartnerAiMode(S, FistBumpPartnerAiMode);
      WAIT_UNTIL(737, frame::RemoveObjectWait(S, p.marker));
      CALL(741, setcamera<U>, B.endCamera, engine::ViewNone,
           CameraSetup{p.end_camera_pos, p.end_camera_target, p.end_camera_target, p.end_camera_id,
                       p.end_camera_param269, 1, 0});
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

}  // namespace stdprocs
