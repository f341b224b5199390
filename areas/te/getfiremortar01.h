// The mortar shot of the searchlight units: the mortar object is sent onto the target object
// (75 above it) and set to state 0, which fires it. The target is the spotlight's spot target,
// by then fixed to the spotted player, so the shot goes where that player stands. Each carrying
// unit has its own copy; only the trace line's unit name differs.
#pragma once

#include "frame/unit.h"

namespace te {

using engine::Word;

inline constexpr int16_t MortarMount = -1;
inline constexpr int16_t MortarHeight = 75;  // over the target
inline constexpr int32_t MortarFires = 0;    // the mortar's state that fires it

template <class U>
struct getfiremortar01 {
  static constexpr frame::FixedString procName = "getfiremortar01";
  static constexpr bool entryBlock = true;
  struct Params {
    Word mortar;
    Word target;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 2) * 4);

  // block 0: the mortar sent onto the target once both are there, then fired; the procedure
  // ends with the shot. Only the object halves of the references count.
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      WAIT_UNTIL(15, frame::ObjectToMount(S, frame::RefObject(p.mortar), frame::RefObject(p.target),
                                          MortarMount, 0, 0, MortarHeight));
      WAIT_UNTIL(16, frame::SetObjectState(S, frame::RefObject(p.mortar), MortarFires));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

}  // namespace te
