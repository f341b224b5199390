// The APC's mine layer: in a retreat or a reverse it opens its hatch, makes its part "ml"
// vulnerable and lays mines one after the other; afterwards the part is made invulnerable and
// the hatch closed. Laying a mine cycles it through its states. The first retreat shows the mine
// layer in a reveal. Once the mine layer is destroyed, the laying and closing end at once.
#pragma once

#include "areas/zo/zo18/apc.h"
#include "stdprocs/letterbox.h"

namespace zo {

// The mine layer made vulnerable (0) or invulnerable (1) once the APC is there.
inline bool MineLayerInvulnerable(engine::HostServices* S, int32_t on) {
  return frame::SetObjectPartAttribute(S, Apc, MineLayerPart, engine::PartInvulnerable, on);
}

// The mine-layer hatch opened: both halves to state 1 (two wait lines), the part vulnerable.
#define OPEN_MINE_HATCH(line0, line1, line2)                    \
  WAIT_UNTIL(line0, frame::SetObjectState(S, HatchLeft, 1));    \
  WAIT_UNTIL(line1, frame::SetObjectState(S, HatchRight, 1));   \
  WAIT_UNTIL(line2, MineLayerInvulnerable(S, 0))

// One mine laid: off and in state 2, 210.0 later back in state 0 and, once idle, on again.
template <class U>
struct deploy_mine {
  static constexpr frame::FixedString procName = "deploy_mine";
  static constexpr bool entryBlock = true;
  struct Params {
    Word mine;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const int32_t mine = frame::RefObject(P->params.mine);
    PROC_BLOCK(0)
      WAIT_UNTIL(1109, frame::SwitchObject(S, mine, false));
      WAIT_UNTIL(1110, frame::SetObjectState(S, mine, 2));
      WAIT_TIME(1111, 210.0f);
      WAIT_UNTIL(1113, frame::SetObjectState(S, mine, 0));
      WAIT_UNTIL(1114, frame::ObjectIdle(S, mine));
      WAIT_UNTIL(1115, frame::SwitchObject(S, mine, true));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The blocks shared by the laying and closing procedures: block 0 ends the procedure once the
// mine layer is destroyed.
template <class U, class State>
int32_t EndOnceMineLayerDestroyed(State* P, engine::HostServices* S) {
  auto& B = P->block0;
  TRIGGER(Var(S, U::minelayerdestroyed) == 1);
  END_PROC_IF_ARMED(P, P->block0, P->block1);
}

// The retreat's mines: the hatch opened, 25.0 later mines 1746 to 1750 laid at 10.0 and 20.0
// intervals.
template <class U>
struct apc_deploy_mines_retreat {
  static constexpr frame::FixedString procName = "apc_deploy_mines_retreat";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    struct {
      Word activeFlag;
      float waitTimer;
      typename deploy_mine<U>::State mines[5];
      Word lineCursor;
    } block1;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) { return EndOnceMineLayerDestroyed<U>(P, S); }
  template <int I>
  static void Lay(State* P) {
    frame::StartProcInBackground<deploy_mine<U>>(U::pending, P->block1.mines[I],
                                                 ApcUnitRef(Mines[I]));
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::minelayerdestroyed) == 0);
    PROC_BLOCK(1)
      OPEN_MINE_HATCH(1064, 1065, 1066);
      WAIT_TIME(1067, 25.0f);
      Lay<0>(P);
      WAIT_TIME(1069, 10.0f);
      Lay<1>(P);
      WAIT_TIME(1071, 20.0f);
      Lay<2>(P);
      WAIT_TIME(1073, 10.0f);
      Lay<3>(P);
      WAIT_TIME(1075, 20.0f);
      Lay<4>(P);
      WAIT_TIME(1077, 20.0f);
    END_PROC_BLOCK(P, P->block0, P->block1)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

// The reverse's mines: the hatch opened and mines 1751, 1752, 1753 and 1750 laid at once and
// 20.0, 10.0 and 10.0 apart.
template <class U>
struct apc_deploy_mines_reverse {
  static constexpr frame::FixedString procName = "apc_deploy_mines_reverse";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    struct {
      Word activeFlag;
      typename deploy_mine<U>::State first;
      float waitTimer;
      typename deploy_mine<U>::State rest[3];
      Word lineCursor;
    } block1;
  };
  static void Lay(State* P, typename deploy_mine<U>::State& s, int32_t mine) {
    (void)P;
    frame::StartProcInBackground<deploy_mine<U>>(U::pending, s, ApcUnitRef(mine));
  }
  static int32_t block0(SCRIPT_ARGS, State* P) { return EndOnceMineLayerDestroyed<U>(P, S); }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::minelayerdestroyed) == 0);
    PROC_BLOCK(1)
      OPEN_MINE_HATCH(1087, 1088, 1089);
      Lay(P, B.first, Mines[5]);
      WAIT_TIME(1091, 20.0f);
      Lay(P, B.rest[0], Mines[6]);
      WAIT_TIME(1093, 10.0f);
      Lay(P, B.rest[1], Mines[7]);
      WAIT_TIME(1095, 10.0f);
      Lay(P, B.rest[2], Mines[4]);
    END_PROC_BLOCK(P, P->block0, P->block1)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

// The mine layer made invulnerable and its hatch closed.
template <class U>
struct apc_close_mine_hatch {
  static constexpr frame::FixedString procName = "apc_close_mine_hatch";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::BlockWords block1;
  };
  static_assert(sizeof(State) == (1 + 1 + 2) * 4);
  static int32_t block0(SCRIPT_ARGS, State* P) { return EndOnceMineLayerDestroyed<U>(P, S); }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::minelayerdestroyed) == 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(1127, MineLayerInvulnerable(S, 1));
      WAIT_UNTIL(1128, frame::SetObjectState(S, HatchLeft, 0));
      WAIT_UNTIL(1129, frame::SetObjectState(S, HatchRight, 0));
      WAIT_UNTIL(1130, frame::ObjectIdle(S, HatchRight));
    END_PROC_BLOCK(P, P->block0, P->block1)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

// The mine layer shown once, guns silent meanwhile: object 1765 flown to the APC and started.
template <class U>
struct apc_reveal_mine_layer {
  static constexpr frame::FixedString procName = "apc_reveal_mine_layer";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    struct {
      Word activeFlag;
      typename stdprocs::g_letterboxrevealinit<U>::State reveal;
      typename stdprocs::letterbox_end<U>::State end;
      Word lineCursor;
    } block1;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::mine_layer_revealed) == 1);
    END_PROC_IF_ARMED(P, P->block0, P->block1);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::mine_layer_revealed) == 0);
    PROC_BLOCK(1)
      Var(S, U::gunsactive) = 0;
      S->SetRevealMode(1);
      CALL(1142, stdprocs::g_letterboxrevealinit<U>, B.reveal, ApcUnitRef(1815), ApcUnitRef(1816),
           24);
      WAIT_UNTIL(1143, frame::ObjectToMount(S, 1765, Apc, -15, 20, 6, -30) &&
                           frame::SetObjectState(S, 1765, 5));
      WAIT_UNTIL(1145, frame::ObjectIdle(S, 1765));
      CALL(1146, stdprocs::letterbox_end<U>, B.end);
      S->SetRevealMode(0);
      Var(S, U::gunsactive) = 1;
      Var(S, U::mine_layer_revealed) = 1;
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

}  // namespace zo
