// The APC's brain: from the behaviour it ran last it picks the next one, sends the APC into it
// and runs what belongs to it (squads, mines and the mine layer's reveal, paratroopers, the
// mortar barrage). The cycle: squad, retreat, home, advance, mortar, reverse, home, rush, squad,
// ...; once the back doors are gone every home leads to an advance. It ends once the APC is
// dying and the behaviour under way has finished.
#pragma once

#include "areas/zo/zo18/apc.h"
#include "areas/zo/zo18/deployments.h"
#include "areas/zo/zo18/mines.h"

namespace zo {

template <class U>
struct apc_behavior {
  static constexpr frame::FixedString procName = "apc_behavior";
  static constexpr bool entryBlock = true;
  using Params = ApcParams;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::BlockWords block3;
    struct {
      Word activeFlag;
      typename apc_squad<U>::State squad;
      Word lineCursor;
    } block4;
    struct {
      Word activeFlag;
      typename apc_deploy_mines_retreat<U>::State mines;
      typename apc_reveal_mine_layer<U>::State reveal;
      float waitTimer;
      typename apc_close_mine_hatch<U>::State close;
      Word lineCursor;
    } block5;
    struct {
      Word activeFlag;
      typename deploy_paratroopers<U>::State paratroopers;
      float waitTimer;
      Word lineCursor;
    } block6;
    frame::BlockWords block7;
    frame::TimedBlockWords block8;
    struct {
      Word activeFlag;
      typename apc_deploy_mines_reverse<U>::State mines;
      float waitTimer;
      typename apc_close_mine_hatch<U>::State close;
      Word lineCursor;
    } block9;
    Params params;
  };

  // No behaviour under way, the APC not dying, and the last behaviour was `last`.
  static bool After(engine::HostServices* S, int32_t last) {
    return Var(S, U::apc_is_dying) == 0 && Var(S, U::behaviorset) == 0 &&
           Var(S, U::behaviorkey) == Var(S, last);
  }
  // A behaviour begins: it becomes the key and holds the cycle.
  static void Begin(engine::HostServices* S, int32_t move) {
    Var(S, U::behaviorkey) = Var(S, move);
    Var(S, U::behaviorset) = 1;
  }
  static bool ApcState(engine::HostServices* S, Word apc, int32_t move) {
    return frame::SetObjectState(S, frame::RefObject(apc), Var(S, move));
  }

  // block 0: the behaviour ids
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    NO_WAIT_BLOCK
      Var(S, U::squad) = 2;
      Var(S, U::home) = 3;
      Var(S, U::mortar) = 4;
      Var(S, U::rush) = 12;
      Var(S, U::retreat) = 13;
      Var(S, U::advance) = 14;
      Var(S, U::reverse) = 15;
    END_BLOCK
  }
  // block 1: the first time, the cycle starts as after a rush
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::apc_initialized) == 0);
    NO_WAIT_BLOCK
      Var(S, U::behaviorkey) = Var(S, U::rush);
      Var(S, U::apc_initialized) = 1;
      Var(S, U::standardrevealtime) = 150;
    END_BLOCK
  }
  // block 2: the APC dying between behaviours: the cycle ends
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Var(S, U::apc_is_dying) == 1 && Var(S, U::behaviorset) == 0);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                      P->block6, P->block7, P->block8, P->block9);
  }
  // block 3, rush: after a home that led to an advance, while the back doors stand
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    const Word apc = P->params.apc;
    TRIGGER(After(S, U::home) && Var(S, U::togglerush) == 1 && Var(S, U::backdoorsdestroyed) == 0);
    PROC_BLOCK(3)
      Begin(S, U::rush);
      Var(S, U::togglerush) = 0;
      WAIT_UNTIL(398, MarkBehaviour(S, -27));
      WAIT_UNTIL(399, ApcState(S, apc, U::rush));
      WAIT_UNTIL(400, frame::ObjectIdle(S, frame::RefObject(apc)));
      Var(S, U::behaviorset) = 0;
    END_BLOCK
  }
  // block 4, squad: after a rush
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    TRIGGER(After(S, U::rush));
    PROC_BLOCK(4)
      Begin(S, U::squad);
      WAIT_UNTIL(413, MarkBehaviour(S, -26));
      CALL(414, apc_squad<U>, B.squad, ApcUnitRef(Apc));
      Var(S, U::behaviorset) = 0;
    END_BLOCK
  }
  // block 5, retreat: after a squad, laying mines; the mine layer shown the first time
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = P->block5;
    TRIGGER(After(S, U::squad));
    PROC_BLOCK(5)
      Begin(S, U::retreat);
      Var(S, U::gunsactive) = 1;
      WAIT_UNTIL(428, MarkBehaviour(S, -28));
      WAIT_UNTIL(429, frame::SetObjectState(S, Apc, Var(S, U::retreat)));
      CALL(430, apc_deploy_mines_retreat<U>, B.mines);
      WAIT_UNTIL(431, frame::ObjectIdle(S, Apc));
      CALL(432, apc_reveal_mine_layer<U>, B.reveal);
      WAIT_TIME(433, 150.0f);
      CALL(434, apc_close_mine_hatch<U>, B.close);
      Var(S, U::behaviorset) = 0;
    END_BLOCK
  }
  // block 6, home: after a retreat or a reverse; paratroopers asked for
  static int32_t block6(SCRIPT_ARGS, State* P) {
    auto& B = P->block6;
    const Word apc = P->params.apc;
    TRIGGER(After(S, U::retreat));
    TRIGGER(After(S, U::reverse));
    PROC_BLOCK(6)
      Begin(S, U::home);
      Var(S, U::gunsactive) = 1;
      WAIT_UNTIL(453, MarkBehaviour(S, -26));
      WAIT_UNTIL(454, frame::RequestObjectState(S, frame::RefObject(apc), HomeRequest));
      CALL(455, deploy_paratroopers<U>, B.paratroopers);
      WAIT_TIME(456, 30.0f);
      Var(S, U::behaviorset) = 0;
    END_BLOCK
  }
  // block 7, advance: after a home that did not lead to a rush
  static int32_t block7(SCRIPT_ARGS, State* P) {
    auto& B = P->block7;
    const Word apc = P->params.apc;
    TRIGGER(After(S, U::home) && Var(S, U::togglerush) == 0);
    TRIGGER(After(S, U::home) && Var(S, U::backdoorsdestroyed) == 1);
    PROC_BLOCK(7)
      Begin(S, U::advance);
      Var(S, U::togglerush) = 1;
      Var(S, U::gunsactive) = 1;
      WAIT_UNTIL(477, MarkBehaviour(S, -27));
      WAIT_UNTIL(478, ApcState(S, apc, U::advance));
      WAIT_UNTIL(479, frame::ObjectIdle(S, frame::RefObject(apc)));
      Var(S, U::behaviorset) = 0;
    END_BLOCK
  }
  // block 8, mortar: after an advance; the doors shut, shells down where player one stood
  static int32_t block8(SCRIPT_ARGS, State* P) {
    auto& B = P->block8;
    const Word apc = P->params.apc;
    TRIGGER(After(S, U::advance));
    PROC_BLOCK(8)
      Begin(S, U::mortar);
      Var(S, U::gunsactive) = 0;
      Var(S, U::backdoorsvulnerable) = 0;
      WAIT_UNTIL(494, MarkBehaviour(S, -26));
      WAIT_UNTIL(495, frame::RequestObjectState(S, frame::RefObject(apc), MortarRequest));
      WAIT_UNTIL(496, frame::SetObjectState(S, MountedMortars[0], 1));
      WAIT_TIME(497, 6.0f);
      WAIT_UNTIL(498, frame::SetObjectState(S, MountedMortars[1], 1));
      WAIT_TIME(499, 6.0f);
      WAIT_UNTIL(500, frame::SetObjectState(S, MountedMortars[2], 1));
      WAIT_TIME(501, 6.0f);
      WAIT_UNTIL(502, frame::SetObjectState(S, MountedMortars[3], 1));
      WAIT_TIME(503, 6.0f);
      WAIT_UNTIL(504, frame::SetObjectState(S, MountedMortars[4], 1));
      WAIT_TIME(505, 30.0f);
      frame::MarkPlayerOne(S);
      WAIT_UNTIL(506, frame::ObjectWarpToPlayerOne(S, MortarShells[4]));
      WAIT_UNTIL(507, frame::SetObjectState(S, MortarShells[0], 0));
      WAIT_TIME(508, 3.0f);
      WAIT_UNTIL(509, frame::SetObjectState(S, MortarShells[1], 0));
      WAIT_TIME(510, 3.0f);
      WAIT_UNTIL(511, frame::SetObjectState(S, MortarShells[2], 0));
      WAIT_TIME(512, 3.0f);
      WAIT_UNTIL(513, frame::SetObjectState(S, MortarShells[3], 0));
      WAIT_TIME(514, 3.0f);
      WAIT_UNTIL(515, frame::SetObjectState(S, MortarShells[4], 0));
      WAIT_UNTIL(516, frame::ObjectIdle(S, MortarShells[4]));
      WAIT_TIME(517, 30.0f);
      Var(S, U::backdoorsvulnerable) = 1;
      Var(S, U::behaviorset) = 0;
    END_BLOCK
  }
  // block 9, reverse: after a mortar, laying mines
  static int32_t block9(SCRIPT_ARGS, State* P) {
    auto& B = P->block9;
    TRIGGER(After(S, U::mortar));
    PROC_BLOCK(9)
      Begin(S, U::reverse);
      Var(S, U::gunsactive) = 0;
      WAIT_UNTIL(532, MarkBehaviour(S, -28));
      WAIT_UNTIL(533, frame::SetObjectState(S, Apc, Var(S, U::reverse)));
      CALL(534, apc_deploy_mines_reverse<U>, B.mines);
      WAIT_UNTIL(535, frame::ObjectIdle(S, Apc));
      WAIT_TIME(536, 150.0f);
      CALL(537, apc_close_mine_hatch<U>, B.close);
      Var(S, U::behaviorset) = 0;
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8, &block9>(C, R, S, P);
  }
};

}  // namespace zo
