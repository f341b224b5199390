// Letterbox reveals and hints: bars in onto a two-marker reveal camera (g_letterboxrevealinit),
// bars out onto the players' own cameras (letterbox_end) or onto a new three-marker camera
// (g_revealend), and an on-screen hint held until a player presses advance (hint_present).
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"

namespace stdprocs {

inline constexpr int32_t LetterboxRevealCode = 7;  // PrepareLetterboxReveal's only code
inline constexpr int32_t BarsFadeTime = 30;
inline constexpr int32_t LetterboxModeSlot = 0;    // first argument of SetLetterboxMode
inline constexpr float HintHoldTime = 15.0f;       // a hint stays at least this long
inline constexpr int32_t HintShown = 1;

// The end of a reveal once the bars go out: letterbox off, scripted scene over, and the engine
// leaves the reveal mode (every other mode bit kept).
inline void CloseLetterbox(engine::ScriptContext* C, engine::HostServices* S) {
  S->SetLetterboxMode(LetterboxModeSlot, 0);
  S->SetScreenLayerEnabled(engine::LayerBars, 0);
  S->EndScriptedScene();
  C->modeFlags &= ~engine::ModeLetterboxReveal;
}

// Opens a reveal: bars in, scripted scene on, then a fixed camera on `camera_pos` looking at
// `camera_target` (waiting for each marker) with preset `camera_id` selected after the apply.
template <class U>
struct g_letterboxrevealinit {
  static constexpr frame::FixedString procName = "g_letterboxrevealinit";
  static constexpr bool entryBlock = true;
  struct Params {
    Word camera_pos;
    Word camera_target;
    Word camera_id;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 3) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    Placement* marker;
    PROC_BLOCK(0)
      S->PrepareLetterboxReveal(LetterboxRevealCode);
      S->FadeScreenLayer(engine::LayerBars, 100, BarsFadeTime);
      C->modeFlags |= engine::ModeLetterboxReveal;
      S->BeginScriptedScene();
      S->SetLetterboxMode(LetterboxModeSlot, 1);
      S->SetScreenLayerEnabled(engine::LayerBars, 1);
      WAIT_CAMERA_POSITION_AND_TARGET(1266, 1267, marker, p.camera_pos, p.camera_target);
      ApplyPresetCamera(S, engine::ApplyFixedCamera, p.camera_id);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// Closes a reveal in one call: bars out, the players' cameras as they were.
template <class U>
struct letterbox_end {
  static constexpr frame::FixedString procName = "letterbox_end";
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
  };
  static_assert(sizeof(State) == (1 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      S->FadeScreenLayer(engine::LayerBars, 0, BarsFadeTime);
      CloseLetterbox(C, S);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// Closes a reveal onto a new play camera: the bars start going out at once, then the camera is
// set from three markers (waiting for each) and blended in, and the letterbox ends.
template <class U>
struct g_revealend {
  static constexpr frame::FixedString procName = "g_revealend";
  static constexpr bool entryBlock = true;
  struct Params {
    Word camera_pos;
    Word camera_target;
    Word camera_third;
    Word camera_id;
    Word camera_blend;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 5) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    Placement* marker;
    PROC_BLOCK(0)
      S->FadeScreenLayer(engine::LayerBars, 0, BarsFadeTime);
      WAIT_CAMERA_MARKERS(1291, 1292, 1293, marker, p.camera_pos, p.camera_target, p.camera_third);
      S->SelectCamera(p.camera_id, 0);
      S->ApplyCamera(engine::ApplyPlayCamera);
      S->SetCameraParam(engine::CameraParam226, 1);
      S->SetCameraBlend(p.camera_blend);
      CloseLetterbox(C, S);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// An on-screen hint with its prompt, in a scripted sequence: shown for at least HintHoldTime,
// then until either player presses advance.
template <class U>
struct hint_present {
  static constexpr frame::FixedString procName = "hint_present";
  static constexpr bool entryBlock = true;
  struct Params {
    Word hint_id;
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
      C->modeFlags |= engine::ModeScriptedSequence;
      S->BeginScriptedScene();
      S->ShowHint(P->params.hint_id, HintShown);
      S->ShowText(engine::TextHintPrompt);
      WAIT_TIME(41, HintHoldTime);
      WAIT_UNTIL(42, SkipPressed(S));
      S->ShowText(TextNone);
      S->EndScriptedScene();
      C->modeFlags &= ~engine::ModeScriptedSequence;
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The end of a dialogue's screen: its bars fade out and the subtitle is cleared.
inline void CloseDialogueScreen(engine::HostServices* S) {
  S->FadeScreenLayer(engine::LayerBars, 0, BarsFadeTime);
  S->ShowText(TextNone);
}

// The words of an event block whose only call shows a hint.
template <class U>
struct HintWords {
  Word activeFlag;
  typename hint_present<U>::State hint;
  Word lineCursor;
};

// The body of an event block (block `Block` of event `Event` of unit U) whose trigger held: its
// once-flag set, then the hint shown at `Line`.
template <class U, int Event, int Block, int Line>
int32_t OnceHintBody(SCRIPT_ARGS, HintWords<U>& B, int32_t flag, int32_t hint) {
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    Var(S, flag) = 1;
    CALL(Line, hint_present<U>, B.hint, hint);
  END_BLOCK
}

}  // namespace stdprocs
