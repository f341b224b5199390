// The tram of a chapter-3 station, as the station units carry it (zo9, zo12): tram_monitor brings
// the tram into the level and keeps its use prompt shown while both players are up, hidden while
// one is down, until the unit's monitor_end ends it. The unit notices the tram used (its use
// state 1) with TramUsedBlock, which ends the monitor and starts the fist bump to the ride.
//
// A carrying unit declares monitor_end, tram_transition, runonce and waitingonload by name.
#pragma once

#include "frame/unit.h"
#include "stdprocs/transitions.h"

namespace zo {

using engine::Word;
using frame::Ref;
using frame::Var;

// The tram's prompt, as the tram object takes it (MsgSetObjectState).
inline constexpr int32_t TramPromptShown = 3;
inline constexpr int32_t TramPromptHidden = 4;

template <class U>
struct tram_monitor {
  static constexpr frame::FixedString procName = "tram_monitor";
  static constexpr bool entryBlock = true;
  struct Params {
    Word tram;          // the tram's placement; its object number names the live tram
    Word guard_ref;     // 1 while both players are up
    Word showicon_ref;  // 1 while the prompt is meant to show
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::FlagOnlyWords block5;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 1 + 1 + 2 + 2 + 1 + 3) * 4);

  // block 0: the tram brought in, once; a placement not there yet is not tried again
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      frame::SpawnPlacement(S, P->params.tram);
    END_BLOCK
  }
  // block 1: the guard down at the start of every pass
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(true);
    NO_WAIT_BLOCK
      Ref<U>(S, P->params.guard_ref) = 0;
    END_BLOCK
  }
  // block 2: and up again while neither player is down
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(frame::BothPlayersUp(S));
    NO_WAIT_BLOCK
      Ref<U>(S, P->params.guard_ref) = 1;
    END_BLOCK
  }
  // block 3: both players up and the prompt off: the prompt shown once the tram is there
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    TRIGGER(Ref<U>(S, P->params.guard_ref) == 1 && Ref<U>(S, P->params.showicon_ref) == 0);
    PROC_BLOCK(3)
      Ref<U>(S, P->params.showicon_ref) = 1;
      WAIT_UNTIL(49, frame::SetObjectState(S, frame::RefObject(P->params.tram), TramPromptShown));
    END_BLOCK
  }
  // block 4: a player down and the prompt on: the prompt hidden once the tram is there
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    TRIGGER(Ref<U>(S, P->params.guard_ref) == 0 && Ref<U>(S, P->params.showicon_ref) == 1);
    PROC_BLOCK(4)
      Ref<U>(S, P->params.showicon_ref) = 0;
      WAIT_UNTIL(57, frame::SetObjectState(S, frame::RefObject(P->params.tram), TramPromptHidden));
    END_BLOCK
  }
  // the end: the unit has seen the tram used; prompt and variables are left as they stand
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = P->block5;
    TRIGGER(Var(S, U::monitor_end) == 1);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5>(C, R, S,
                                                                                        P);
  }
};

// The words of the station block that notices the tram used.
template <class U>
struct TramUseWords {
  Word activeFlag;
  typename stdprocs::close_fistbump<U>::State fistbump;
};

// The station block that notices the tram used (use state 1), once: the monitor ends and the
// fist bump takes the players from unit `unit` to `next_unit`. It never waits and prints no
// trace.
template <class U>
int32_t TramUsedBlock(SCRIPT_ARGS, TramUseWords<U>& B, int32_t tram, int32_t unit,
                      const char* next_unit) {
  TRIGGER(Var(S, U::tram_transition) == 0 &&
          frame::ObjectAttributeIs(S, tram, engine::AttrUseState, 1));
  NO_WAIT_BLOCK
    Var(S, U::tram_transition) = 1;
    Var(S, U::monitor_end) = 1;
    frame::StartProcInBackground<stdprocs::close_fistbump<U>>(U::pending, B.fistbump, unit,
                                                              next_unit);
  END_BLOCK
}

}  // namespace zo
