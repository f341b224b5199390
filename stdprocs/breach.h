// The co-op door breach: the door's use prompt while both players are ready (the co-op prompt,
// shared with other prompted scenes), the breach cut-scene with player two's flashbang
// (breach), and the flashbang's removal some time after it went off (flashbang_destroy).
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/transitions.h"

namespace stdprocs {

using engine::GameObject;

// Object states (MsgSetObjectState).
inline constexpr int32_t PromptOn = 3;  // the interaction prompt shows
inline constexpr int32_t PromptOff = 4;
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

// Both players stand in `unit` and neither is down (player one asked first).
inline bool PlayersReady(engine::HostServices* S, int32_t unit) {
  return S->GetPlayerOne()->unitNumber == unit && S->GetPlayerTwo()->unitNumber == unit &&
         S->GetObjectAttribute(engine::AsObject(S->GetPlayerOne()), engine::AttrPlayerDown) == 0 &&
         S->GetObjectAttribute(engine::AsObject(S->GetPlayerTwo()), engine::AttrPlayerDown) == 0;
}

// The co-op prompt, blocks 0 to 3 of a procedure whose Params hold unit_number, guard_ref and
// showicon_ref: the guard is cleared and set again on every pass while both players are ready,
// so it holds this tick's answer; the prompt object gets state 3 when the guard rises and 4 when
// it falls, once per change, the showicon variable remembering which was sent.
template <class U, frame::FixedString Proc, int ShowLine, int HideLine>
struct CoopPrompt {
  // block 0: the guard falls on every pass
  template <class Params>
  static int32_t ClearGuard(SCRIPT_ARGS, frame::FlagOnlyWords& B, const Params& p) {
    TRIGGER(true);
    BLOCK(frame::ProcTrace<U::name, Proc, 0>)
      frame::Ref<U>(S, p.guard_ref) = 0;
    END_BLOCK
  }
  // block 1: and rises again while both players are ready
  template <class Params>
  static int32_t RaiseGuard(SCRIPT_ARGS, frame::FlagOnlyWords& B, const Params& p) {
    TRIGGER(PlayersReady(S, p.unit_number));
    BLOCK(frame::ProcTrace<U::name, Proc, 1>)
      frame::Ref<U>(S, p.guard_ref) = 1;
    END_BLOCK
  }
  // blocks 2 and 3: prompt on when the guard has risen, off when it has fallen
  template <class Params>
  static int32_t Show(SCRIPT_ARGS, frame::BlockWords& B, Word object, const Params& p) {
    return Switch<2, ShowLine, 1, PromptOn>(C, R, S, B, object, p);
  }
  template <class Params>
  static int32_t Hide(SCRIPT_ARGS, frame::BlockWords& B, Word object, const Params& p) {
    return Switch<3, HideLine, 0, PromptOff>(C, R, S, B, object, p);
  }

 private:
  template <int Block, int Line, int32_t Guard, int32_t PromptState, class Params>
  static int32_t Switch(SCRIPT_ARGS, frame::BlockWords& B, Word object, const Params& p) {
    TRIGGER(frame::Ref<U>(S, p.guard_ref) == Guard &&
            frame::Ref<U>(S, p.showicon_ref) == 1 - Guard);
    BLOCK(frame::ProcTrace<U::name, Proc, Block>)
      frame::Ref<U>(S, p.showicon_ref) = Guard;
      WAIT_UNTIL(Line, frame::SetObjectState(S, frame::RefObject(object), PromptState));
    END_BLOCK
  }
};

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
    const Word object = P->params.object;
    PROC_BLOCK(0)
      WAIT_TIME(398, FlashbangLifetime);
      WAIT_UNTIL(399, frame::RemoveObjectWait(S, frame::RefUnit(object), frame::RefObject(object)));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// A camera's three markers at `line`, `line + 1` and `line + 2`: each waited for and handed to
// the camera as it comes, through the block's placement pointer `marker`.
#define WAIT_CAMERA_MARKERS(line, marker, pos, target, third)    \
  WAIT_FOR(line, marker = ::stdprocs::FindMarker(S, pos));       \
  S->SetCameraPosition(marker, ::frame::RefUnit(pos), 0);        \
  WAIT_FOR(line + 1, marker = ::stdprocs::FindMarker(S, target)); \
  S->SetCameraTarget(marker, ::frame::RefUnit(target), 0);       \
  WAIT_FOR(line + 2, marker = ::stdprocs::FindMarker(S, third)); \
  S->SetCameraThirdMarker(marker, ::frame::RefUnit(third), 0)

// Commits a breach camera whose markers are set, as a play camera with preset `camera_id`.
inline void ApplyBreachCamera(engine::HostServices* S, int32_t camera_id) {
  S->SetCameraParam(engine::CameraParam226, 1);
  S->ApplyCamera(engine::ApplyPlayCamera);
  S->SelectCamera(camera_id, 0);
}

// A player turns to the door, player one with animation 3, player two with 4.
inline void TurnToDoor(engine::HostServices* S, PlayerNumber player, GameObject* door) {
  frame::FaceTowards(S, engine::AsObject(GetPlayer(S, player)), door,
                     {player == PlayerOne ? 3 : 4, 0, 0, 1.0f, 1});
}

inline void MoveToDoor(engine::HostServices* S, PlayerNumber player, GameObject* door,
                       int16_t mount) {
  frame::MoveToTarget(S, engine::AsObject(GetPlayer(S, player)), door, mount);
}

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
      S->RemoveShield(S->GetPlayerOne());
      S->RemoveShield(S->GetPlayerTwo());
      S->BeginPairedAnimation();
      S->BeginScriptedScene();
      HoldPlayer(S, PlayerOne, 1);
      HoldPlayer(S, PlayerTwo, 1);
      S->SendMessage(engine::AsObject(S->GetPlayerOne()), engine::MsgPrepareForCutscene, 0);
      WAIT_CAMERA_MARKERS(474, marker, p.camera_pos, p.camera_target, p.camera_target);
      ApplyBreachCamera(S, p.camera_id);
      WAIT_TIME(482, 1.0f);
      WAIT_UNTIL(485, frame::AttachObjectToMount(S, flashbang, S->GetPlayerTwo()->objectNumber,
                                                 FlashbangMount));
      WAIT_TIME(489, 1.0f);
      WAIT_FOR(490, o = S->FindObject(flashbang));
      frame::SetFacing(S, o, S->GetPlayerTwo()->facing);
      WAIT_FOR(491, o = S->FindObject(flashbang));
      frame::MoveToTarget(S, o, engine::AsObject(S->GetPlayerOne()), FlashbangToPlayerOne);
      WAIT_FOR(497, o = S->FindObject(door));
      TurnToDoor(S, PlayerOne, o);
      WAIT_FOR(503, o = S->FindObject(door));
      TurnToDoor(S, PlayerTwo, o);
      WAIT_FOR(506, o = S->FindObject(door));
      MoveToDoor(S, PlayerOne, o, DoorMountOne);
      WAIT_FOR(507, o = S->FindObject(door));
      MoveToDoor(S, PlayerTwo, o, DoorMountTwo);
      S->FadeScreenLayer(engine::LayerBlack, 0, 15);
      WAIT_TIME(511, 70.0f);
      WAIT_UNTIL(520, frame::SetObjectState(S, door, DoorOpen));
      WAIT_TIME(521, 21.0f);
      WAIT_FOR(536, o = frame::FindObjectOrRecord(S, flashbang));
      S->DetachObject(o);
      WAIT_UNTIL(537, frame::SetObjectState(S, flashbang, FlashbangGoesOff));
      S->NotifyFlashbang(1);
      WAIT_TIME(539, 15.0f);
      WAIT_FOR(542, o = S->FindObject(door));
      MoveToDoor(S, PlayerOne, o, InsideMountOne);
      WAIT_FOR(543, o = S->FindObject(door));
      MoveToDoor(S, PlayerTwo, o, InsideMountTwo);
      WAIT_UNTIL(544, frame::RemoveObjectWait(S, frame::RefUnit(p.door), door));
      HoldPlayer(S, PlayerOne, 0);
      HoldPlayer(S, PlayerTwo, 0);
      WAIT_CAMERA_MARKERS(551, marker, p.end_camera_pos, p.end_camera_target,
                          p.end_camera_target);
      ApplyBreachCamera(S, p.end_camera_id);
      S->SetCameraParam(engine::CameraParam269, p.end_camera_param269);
      WAIT_TIME(560, 1.0f);
      S->EndScriptedScene();
      C->modeFlags &= ~engine::ModeScriptedSequence;
      S->EndPairedAnimation();
      S->ReportGameEvent(engine::EventBreachEnd);
      frame::StartInBackground<flashbang_destroy<U>>(U::pending, B.destroy, p.flashbang);
      frame::Var(S, U::breachkaput) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

}  // namespace stdprocs
