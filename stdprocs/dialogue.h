// Dialogue and voice-over procedures: voice lines with or without subtitles, the dialogue
// screen, the watcher that lets either player skip a line, the close of a moral choice and the
// partner's random remark.
#pragma once

#include <type_traits>

#include "frame/unit.h"
#include "stdprocs/players.h"

namespace stdprocs {

using engine::Word;
using frame::Var;

inline constexpr float LinePrepareTime = 30.0f;  // between preparing a line and playing it
inline constexpr int32_t LineHoldTime = 5;       // a line of a dialogue is held this long
inline constexpr float WatcherEndTime = 1.0f;    // killwatcher stays 1 this long
inline constexpr int32_t TextNone = 0;           // ShowText(0) clears the subtitle
inline constexpr int32_t SoundKethRemark = 1326;
inline constexpr int32_t SoundDorvaRemark = 1327;
inline constexpr const char* NullHandleText =
    "null @vohandle, check your Proc_DialogWatcher_Start() Params!";
inline constexpr int32_t NullHandleTextTime = 60;

// Button 19 (advance or skip), asked of player one and then of player two.
inline bool SkipPressed(engine::HostServices* S) {
  return S->IsButtonPressed(engine::ButtonPlayerOne, engine::ButtonSkip) != 0 ||
         S->IsButtonPressed(engine::ButtonPlayerTwo, engine::ButtonSkip) != 0;
}

// Prepares a line for the running unit and stores its handle through `ref`.
template <class U>
void StartLine(engine::UnitRecord* R, engine::HostServices* S, const char* path, Word ref) {
  frame::Ref<U>(S, ref) = S->StartVoiceLine(path, R->ownerHandle);
}

// The subtitle, then the line prepared.
template <class U>
void ShowAndStartLine(engine::UnitRecord* R, engine::HostServices* S, int32_t text,
                      const char* path, Word ref) {
  S->ShowText(text);
  StartLine<U>(R, S, path, ref);
}

// Stops the line whose handle is stored through `ref`, and clears the handle.
template <class U>
void StopLine(engine::HostServices* S, Word ref) {
  S->StopVoiceLine(frame::Ref<U>(S, ref));
  frame::Ref<U>(S, ref) = 0;
}

// The dialogue procedure whose state a block declares (the forms below find the procedure, and so
// the unit, from the state they are given).
template <class State>
using ProcedureOf = typename std::remove_reference_t<State>::Procedure;

// Plays the line stored through `ref` and waits at `line` while the engine still prepares it.
// The handle is read through `ref` at every test, so a skip by the watcher takes effect at once.
#define PLAY_LINE_TO_START(line, ref)        \
  S->PlayVoiceLine(::frame::Ref<U>(S, ref)); \
  WAIT_UNTIL(line, S->IsVoiceLinePending(::frame::Ref<U>(S, ref)) == 0)

// The same, then waits at `endLine` while the line plays.
#define PLAY_LINE_THROUGH(startLine, endLine, ref) \
  PLAY_LINE_TO_START(startLine, ref);              \
  WAIT_UNTIL(endLine, S->IsVoiceLinePlaying(::frame::Ref<U>(S, ref)) == 0)

// One voice line without text, played to its end; the handle stays in the variable.
template <class U>
struct vo_only {
  static constexpr frame::FixedString procName = "vo_only";
  static constexpr bool entryBlock = true;
  struct Params {
    const char* vo_path;
    Word vo_handle_ref;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 2) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      StartLine<U>(R, S, p.vo_path, p.vo_handle_ref);
      PLAY_LINE_THROUGH(160, 162, p.vo_handle_ref);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// Opens a dialogue in one tick: scripted scene, letterbox bars ramping in, the bank's screen.
template <class U>
struct dialog_open {
  static constexpr frame::FixedString procName = "dialog_open";
  static constexpr bool entryBlock = true;
  struct Params {
    const char* dialog_bank;
  };
  struct State {
    using Procedure = dialog_open;
    Word runningFlag;
    frame::FlagOnlyWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 1 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      S->BeginScriptedScene();
      S->FadeScreenLayer(engine::LayerBars, 100, 1);
      S->OpenScreen(P->params.dialog_bank);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// Runs in the background for the length of a dialogue: either player's button 19 skips the
// current line; ends when killwatcher is 1.
template <class U>
struct Proc_DialogWatcher_Start {
  static constexpr frame::FixedString procName = "Proc_DialogWatcher_Start";
  static constexpr bool entryBlock = false;
  struct Params {
    const char* dialog_bank;
    Word vo_handle_ref;
  };
  struct State {
    using Procedure = Proc_DialogWatcher_Start;
    Word runningFlag;
    frame::FlagOnlyWords block0;  // the end block stands first
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 2) * 4);

  // block 0: killwatcher ends the watcher before it looks at the line
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::killwatcher) == 1);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2);
  }
  // block 1: no line prepared: the handle becomes -1 and the diagnostic shows
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(frame::Ref<U>(S, P->params.vo_handle_ref) == 0);
    PROC_BLOCK(1)
      frame::Ref<U>(S, P->params.vo_handle_ref) = -1;
      S->ShowDebugText(NullHandleText, NullHandleTextTime);
    END_BLOCK
  }
  // block 2: a skip stops the line, clears the subtitle and reopens the dialogue screen
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(SkipPressed(S));
    PROC_BLOCK(2)
      Var(S, U::play) = 0;
      StopLine<U>(S, P->params.vo_handle_ref);
      S->ShowText(TextNone);
      S->OpenScreen(P->params.dialog_bank);
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

// The watcher that lets either player skip a line of the dialogue in vohandle, started in the
// background (unless this statement's earlier watcher still runs).
#define DIALOGUE_WATCHER(watcher, bank)                                                         \
  ::frame::StartProcInBackground<::stdprocs::ProcedureOf<decltype(watcher)>>(pending, watcher, \
                                                                              bank, vohandle)

// The opening of a dialogue at `line`: the bank's screen under the bars (dialog_open), the
// scripted scene begun, and the watcher started.
#define DIALOGUE_OPENING(line, open, watcher, bank)                 \
  CALL(line, ::stdprocs::ProcedureOf<decltype(open)>, open, bank); \
  S->BeginScriptedScene();                                         \
  DIALOGUE_WATCHER(watcher, bank)

// Ends the unit's watchers: killwatcher 1, both players held and released, killwatcher back to
// 0 after 1.0.
template <class U>
struct dialogwatcher_end {
  static constexpr frame::FixedString procName = "dialogwatcher_end";
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
  };
  static_assert(sizeof(State) == (1 + 3) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      Var(S, U::killwatcher) = 1;
      HoldPlayers(S, 1);
      HoldPlayers(S, 0);
      WAIT_TIME(216, WatcherEndTime);
      Var(S, U::killwatcher) = 0;
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// One dialogue line that advances by itself: armed only while `play` is 0; subtitle, line
// prepared, played to its end (or skipped), then hold_time. Subtitle and handle stay.
template <class U>
struct dialog_present_nobutton {
  static constexpr frame::FixedString procName = "dialog_present_nobutton";
  static constexpr bool entryBlock = false;
  struct Params {
    Word text_id;
    const char* vo_path;
    Word hold_time;
    Word vo_handle_ref;
  };
  struct State {
    using Procedure = dialog_present_nobutton;
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 4) * 4);

  // A line of a dialogue (DIALOGUE_LINE): held LineHoldTime, its handle in vohandle.
  static constexpr Params LineParams(Word text, const char* path) {
    return {text, path, LineHoldTime, U::vohandle};
  }

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    TRIGGER(Var(S, U::play) == 0);
    PROC_BLOCK(0)
      ShowAndStartLine<U>(R, S, p.text_id, p.vo_path, p.vo_handle_ref);
      WAIT_TIME(78, LinePrepareTime);
      PLAY_LINE_THROUGH(79, 81, p.vo_handle_ref);
      WAIT_TIME(82, static_cast<float>(p.hold_time));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// A moral choice's question: subtitle and line (in vohandle), hold_time from the start of
// playback, then a press of button 19 by either player cuts the line. The subtitle stays.
template <class U>
struct dialog_present {
  static constexpr frame::FixedString procName = "dialog_present";
  static constexpr bool entryBlock = true;
  struct Params {
    Word text_id;
    const char* vo_path;
    Word hold_time;
  };
  struct State {
    using Procedure = dialog_present;
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 3) * 4);

  // A line of a dialogue (DIALOGUE_LINE): held LineHoldTime (its handle is vohandle).
  static constexpr Params LineParams(Word text, const char* path) {
    return {text, path, LineHoldTime};
  }

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      ShowAndStartLine<U>(R, S, p.text_id, p.vo_path, U::vohandle);
      WAIT_TIME(19, LinePrepareTime);
      PLAY_LINE_TO_START(20, U::vohandle);
      WAIT_TIME(22, static_cast<float>(p.hold_time));
      WAIT_UNTIL(24, SkipPressed(S));
      StopLine<U>(S, U::vohandle);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// One line of a dialogue at `line`: subtitle `text` and voice `path`, its handle in vohandle,
// held LineHoldTime. The state the block declares for the line says how it ends: a
// dialog_present_nobutton line goes on by itself once held, a dialog_present line (a moral
// choice's talk) is cut by the advance button.
#define DIALOGUE_LINE(line, state, text, path)                 \
  CALL(line, ::stdprocs::ProcedureOf<decltype(state)>, state, \
       ::stdprocs::ProcedureOf<decltype(state)>::LineParams(text, path))

// The states of a dialogue of `Lines` lines that go on by themselves: the screen opened, the
// watcher, the lines, the watcher's end.
template <class U, int Lines>
struct DialogueStates {
  typename dialog_open<U>::State open;
  typename Proc_DialogWatcher_Start<U>::State watcher;
  typename dialog_present_nobutton<U>::State line[Lines];
  typename dialogwatcher_end<U>::State end;
};

// A short remark outside a full dialogue: the bank's screen, subtitle, line played to its end;
// then the line stopped, its handle cleared and the subtitle cleared.
template <class U>
struct dialog_present_casual {
  static constexpr frame::FixedString procName = "dialog_present_casual";
  static constexpr bool entryBlock = true;
  struct Params {
    Word text_id;
    const char* vo_path;
    Word vo_handle_ref;
    const char* dialog_bank;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 4) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      S->OpenScreen(p.dialog_bank);
      ShowAndStartLine<U>(R, S, p.text_id, p.vo_path, p.vo_handle_ref);
      PLAY_LINE_THROUGH(146, 148, p.vo_handle_ref);
      StopLine<U>(S, p.vo_handle_ref);
      S->ShowText(TextNone);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// Closes a moral-choice dialogue: subtitle cleared, hold_time, bars faded out, the outcome
// cinematic, scripted scene over.
template <class U>
struct dialog_end {
  static constexpr frame::FixedString procName = "dialog_end";
  static constexpr bool entryBlock = true;
  struct Params {
    const char* cinematic_name;
    Word hold_time;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 2) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      S->ShowText(TextNone);
      WAIT_TIME(120, static_cast<float>(P->params.hold_time));
      S->FadeScreenLayer(engine::LayerBars, 0, 30);
      S->PlayCinematic(P->params.cinematic_name);
      S->EndScriptedScene();
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// One of two partner remarks at random, at most once per unit (vo_guard is never cleared).
// Every call draws and creates both sounds; only the drawn one plays.
template <class U>
struct random_partner_vo {
  static constexpr frame::FixedString procName = "random_partner_vo";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords endBlock;
  };
  static_assert(sizeof(State) == (1 + 4) * 4);

  // block 0: the draw and both sounds
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(true);
    PROC_BLOCK(0)
      Var(S, U::rnd_vo) = S->RandomInt(0, 2);
      Var(S, U::voketh) = S->CreateSound(SoundKethRemark, R->ownerHandle);
      Var(S, U::vodorva) = S->CreateSound(SoundDorvaRemark, R->ownerHandle);
    END_BLOCK
  }
  // blocks 1 and 2: the drawn remark, unless the unit has had one
  template <int Block, int32_t Draw, int32_t Sound>
  static int32_t Remark(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    TRIGGER(Var(S, U::rnd_vo) == Draw && Var(S, U::vo_guard) == 0);
    PROC_BLOCK(Block)
      Var(S, U::vo_guard) = 1;
      S->PlaySound(Var(S, Sound), 0);
    END_BLOCK
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return Remark<1, 0, U::voketh>(C, R, S, P->block1);
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return Remark<2, 1, U::vodorva>(C, R, S, P->block2);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) {
    auto& B = P->endBlock;
    TRIGGER(true);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2, P->endBlock);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &endBlock>(C, R, S, P);
  }
};

}  // namespace stdprocs
