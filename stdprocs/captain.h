// The enemy captain staged in a fight: his airstrike call, which holds the caller while it lasts
// (captain_airstrike), and his turn with the engine's aggression pointed at one of the players
// (captain_declare_aggro).
#pragma once

#include "frame/unit.h"
#include "stdprocs/players.h"

namespace stdprocs {

inline constexpr float CaptainCallTime = 70.0f;  // the captain's call after his turn
inline constexpr int32_t CaptainAirstrikeAnimation = 5;
inline constexpr int32_t CaptainAggroAnimation = 0;

// The captain (the object a UnitObjectRef names) turns on the spot with `animation`, once he
// exists; false while he is missing.
inline bool CaptainTurns(engine::HostServices* S, Word captain, int32_t animation) {
  const int32_t object = frame::RefObject(captain);
  return frame::ObjectFacesObject(S, object, object, TurnFacing(animation, 5));
}

// The captain calls in an airstrike: he turns (the caller waits for him to exist), then 70.0.
template <class U>
struct captain_airstrike {
  static constexpr frame::FixedString procName = "captain_airstrike";
  static constexpr bool entryBlock = true;
  struct Params {
    Word captain;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1) * 4);

  // block 0: the captain's turn and call; the procedure ends
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_UNTIL(1331, CaptainTurns(S, P->params.captain, CaptainAirstrikeAnimation));
      WAIT_TIME(1332, CaptainCallTime);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The captain turns, if he is there, and the engine's aggression goes to player one
// (aggro_target 1) or player two (2), all in the tick of the call: the aggro block ends the
// procedure and cuts the turn's wait off. With any other aggro_target no player is chosen and
// the procedure still ends in that tick, so the caller is never held.
template <class U>
struct captain_declare_aggro {
  static constexpr frame::FixedString procName = "captain_declare_aggro";
  static constexpr bool entryBlock = true;
  struct Params {
    Word captain;
    Word aggro_target;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1 + 1 + 2) * 4);

  // block 0: the captain's turn, then a wait that the aggro blocks cut off
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_UNTIL(1346, CaptainTurns(S, P->params.captain, CaptainAggroAnimation));
      WAIT_TIME(1347, CaptainCallTime);
    END_BLOCK
  }
  // blocks 1 and 2: the aggression goes to the player the caller named; the procedure ends
  template <int Block, int32_t Target, engine::PlayerIndex Player>
  static int32_t AggroBlock(SCRIPT_ARGS, State* P, frame::FlagOnlyWords& B) {
    TRIGGER(P->params.aggro_target == Target);
    PROC_BLOCK(Block)
      S->SetAggroTarget(Player);
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return AggroBlock<1, 1, engine::AggroPlayerOne>(C, R, S, P, P->block1);
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return AggroBlock<2, 2, engine::AggroPlayerTwo>(C, R, S, P, P->block2);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    const int32_t running = frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
    const int32_t target = P->params.aggro_target;
    if (running == 0 || target == 1 || target == 2) return running;
    frame::StopProc(P->runningFlag, P->block0, P->block1, P->block2);
    return 0;
  }
};

}  // namespace stdprocs
