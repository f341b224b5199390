// The co-op door breach: the door's co-op prompt while both players are ready, the breach
// cut-scene with player two's flashbang (breach), and the flashbang's removal some time after it
// went off (flashbang_destroy).
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop_prompt.h"
#include "stdprocs/players.h"

namespace stdprocs {

// Object states (MsgSetObjectState).
inline constexpr int32_t DoorOpen = 1;
inline constexpr int32_t FlashbangGoesOff = 0;
inline constexpr int32_t DoorBreached = 2;  // the door's use state once the players use it

// Mounts: the flashbang on player two, then handed towards player one; the players' places at
// the door before it opens and past it after the flashbang.
inline constexpr int32_t FlashbangMount = 11;
inline constexpr int16_t FlashbangToPlayerOne = 1;
inline constexpr int16_t DoorMountOne = -1;
inline constexpr int16_t DoorMountTwo = -2;
inline constexpr int16_t InsideMountOne = -3;
inline constexpr int16_t InsideMountTwo = -4;

inline constexpr float FlashbangLifetime = 200.0f;

// Removes the flashbang object 200.0 after it is started (once it is spawned, if it ever is).
template <class U>
struct flashbang_destroy {
  static constexpr frame::FixedString procName = "flashbang_destroy";
  static constexpr bool entryBlock = true;
  struct Params {
    Word object;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_TIME(398, FlashbangLifetime);
      WAIT_UNTIL(399, frame::RemoveObjectWait(S, P->params.object));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// Started once in the background: the door's prompt while both players are ready, and the
// breach cut-scene once the door reports use state 2 (whoever stands where); at its end the
// flashbang's removal is started and breachkaput is set.
template <class U>
struct breach {
  static constexpr frame::FixedString procName = "breach";
  static constexpr bool entryBlock = false;
  struct Params {
    Word door;
    Word flashbang;
    Word camera_pos;
    Word camera_target;
    Word camera_id;
    Word end_camera_pos;
    Word end_camera_target;
    Word end_camera_id;
    Word end_camera_param269;
    Word unit_number;
    Word guard_ref;
    Word showicon_ref;
  };
  struct CutSceneWords {
    Word activeFlag;
    float waitTimer;
    typename flashbang_destroy<U>::State destroy;
    Word lineCursor;
  };
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    CutSceneWords block4;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 1 + 1 + 2 + 2 + 8 + 12) * 4);

  using Prompt = CoopPrompt<U, procName, 441, 449>;

  static int32_t block0(SCRIPT_ARGS, State* P) {
    return Prompt::ClearGuard(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return Prompt::RaiseGuard(C, R, S, P->block1, P->params);
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return Prompt::Show(C, R, S, P->block2, P->params.door, P->params);
  }
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return Prompt::Hide(C, R, S, P->block3, P->params.door, P->params);
  }

  // block 4: the cut-scene, from the black fade to the players' release and the closing camera
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    const Params& p = P->params;
    const int32_t door = frame::RefObject(p.door);
    const int32_t flashbang = frame::RefObject(p.flashbang);
    GameObject* o;
    Placement* marker;
    TRIGGER(frame::ObjectAttributeIs(S, door, engine::AttrUseState, DoorBreached));
    PROC_BLOCK(4)
      S->FadeScreenLayer(engine::LayerBlack, 100, 15);
      C->modeFlags |= engine::ModeScriptedSequence;
      WAIT_TIME(459, 30.0f);
      RemoveShields(S);
      S->BeginPairedAnimation();
      BeginHeldScene(S, engine::MsgPrepareForCutscene);
      WAIT_CAMERA_MARKERS(474, 475, 476, marker, p.camera_pos, p.camera_target, p.camera_target);
      ApplyPresetCamera(S, engine::ApplyPlayCamera, p.camera_id);
      WAIT_TIME(482, 1.0f);
      WAIT_UNTIL(485, frame::AttachObjectToMount(S, flashbang, S->GetPlayerTwo()->objectNumber,
                                                 FlashbangMount));
      WAIT_TIME(489, 1.0f);
      WAIT_FOR(490, o = S->FindObject(flashbang));
      frame::SetFacing(S, o, S->GetPlayerTwo()->facing);
      WAIT_FOR(491, o = S->FindObject(flashbang));
      frame::MoveToTarget(S, o, engine::AsObject(S->GetPlayerOne()), FlashbangToPlayerOne);
      WAIT_UNTIL(497, PlayerFacesObject(S, PlayerOne, door, TurnFacing(3, 0)));
      WAIT_UNTIL(503, PlayerFacesObject(S, PlayerTwo, door, TurnFacing(4, 0)));
      WAIT_UNTIL(506, PlayerMovesToObject(S, PlayerOne, door, DoorMountOne));
      WAIT_UNTIL(507, PlayerMovesToObject(S, PlayerTwo, door, DoorMountTwo));
      S->FadeScreenLayer(engine::LayerBlack, 0, 15);
      WAIT_TIME(511, 70.0f);
      WAIT_UNTIL(520, frame::SetObjectState(S, door, DoorOpen));
      WAIT_TIME(521, 21.0f);
      WAIT_FOR(536, o = frame::FindObjectOrRecord(S, flashbang));
      S->DetachObject(o);
      WAIT_UNTIL(537, frame::SetObjectState(S, flashbang, FlashbangGoesOff));
      S->NotifyFlashbang(1);
      WAIT_TIME(539, 15.0f);
      WAIT_UNTIL(542, PlayerMovesToObject(S, PlayerOne, door, InsideMountOne));
      WAIT_UNTIL(543, PlayerMovesToObject(S, PlayerTwo, door, InsideMountTwo));
      WAIT_UNTIL(544, frame::RemoveObjectWait(S, p.door));
      HoldPlayers(S, 0);
      WAIT_CAMERA_MARKERS(551, 552, 553, marker, p.end_camera_pos, p.end_camera_target,
                          p.end_camera_target);
      ApplyPresetCamera(S, engine::ApplyPlayCamera, p.end_camera_id);
      S->SetCameraParam(engine::CameraParam269, p.end_camera_param269);
      WAIT_TIME(560, 1.0f);
      S->EndScriptedScene();
      C->modeFlags &= ~engine::ModeScriptedSequence;
      S->EndPairedAnimation();
      S->ReportGameEvent(engine::EventBreachEnd);
      frame::StartProcInBackground<flashbang_destroy<U>>(U::pending, B.destroy, p.flashbang);
      frame::Var(S, U::breachkaput) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

}  // namespace stdprocs
