// The arrival side of a fist-bump hand-over that gathers the players: after a short pause the
// partner (player two) is set down at a marker of the arriving unit and the unit transition
// ends; the scripted scene ends 30.0 later. Player one is not moved.
#pragma once

#include "frame/unit.h"
#include "stdprocs/players.h"

namespace stdprocs {

template <class U>
struct open_fistbump_marker {
  static constexpr frame::FixedString procName = "open_fistbump_marker";
  static constexpr bool entryBlock = true;
  struct Params {
    Word marker;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1) * 4);

  // block 0: player two set down at the marker, the unit transition ended, the scene 30.0 later
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_TIME(1710, 5.0f);
      WAIT_UNTIL(1711, WarpToMarker(S, PlayerTwo, P->params.marker));
      S->EndUnitTransition();
      WAIT_TIME(1713, 30.0f);
      S->EndScriptedScene();
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

}  // namespace stdprocs
