// ma7's patrols: an enemy walks back and forth between two path nodes until it is alerted, then
// fights, and after a count of ticks of alert (if it still lives) calls its help wave.
#pragma once

#include "frame/unit.h"

namespace ma {

using engine::Word;
using frame::RefObject;

template <class U>
struct enemypatrol {
  static constexpr frame::FixedString procName = "enemypatrol";
  static constexpr bool entryBlock = false;
  struct Params {
    Word enemy;
    Word node_a_unit;
    Word node_a_object;
    Word node_b_unit;
    Word node_b_object;
    Word node_target_ref;    // 0 not started, 1 sent to node A, 2 sent to node B
    Word alerted_ref;
    Word time_until_help_ref;
    Word time_until_help;    // ticks of alert before the help wave
    Word request_help_ref;   // the ticks of alert counted so far
    Word help_wave;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 4 * 2 + 3 + 11) * 4);

  static int32_t& NodeTarget(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.node_target_ref);
  }
  static int32_t& Alerted(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.alerted_ref);
  }
  static int32_t& TimeUntilHelp(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.time_until_help_ref);
  }
  static int32_t& RequestHelp(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.request_help_ref);
  }
  // The enemy stands within 200 of a node on every axis (bounds included), the node's unit there.
  static bool AtNode(engine::HostServices* S, const Params& p, int32_t u, int32_t node) {
    const int32_t enemy = RefObject(p.enemy);
    return S->FindObject(enemy) != nullptr && S->FindTriggerTable(u) != nullptr &&
           frame::ObjectNearMarker(S, enemy, u, node, 200.0f);
  }
  static bool EnemyLives(engine::HostServices* S, const Params& p) {
    engine::GameObject* o = S->FindObject(RefObject(p.enemy));
    return o != nullptr && !frame::HasDeadBit(S, o);
  }

  // block 0: the first walk, to node A
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    TRIGGER(NodeTarget(S, p) == 0);
    PROC_BLOCK(0)
      NodeTarget(S, p) = 1;
      WAIT_UNTIL(36, frame::MoveOrderIntoUnit(S, RefObject(p.enemy), p.node_a_unit,
                                              p.node_a_object));
      TimeUntilHelp(S, p) = p.time_until_help;
    END_BLOCK
  }
  // block 1: at node A, on to node B
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Params& p = P->params;
    TRIGGER(AtNode(S, p, p.node_a_unit, p.node_a_object) && Alerted(S, p) == 0 &&
            NodeTarget(S, p) == 1);
    PROC_BLOCK(1)
      NodeTarget(S, p) = 2;
      WAIT_UNTIL(48, frame::MoveOrderIntoUnit(S, RefObject(p.enemy), p.node_b_unit,
                                              p.node_b_object));
    END_BLOCK
  }
  // block 2: at node B, back to node A
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const Params& p = P->params;
    TRIGGER(AtNode(S, p, p.node_b_unit, p.node_b_object) && Alerted(S, p) == 0 &&
            NodeTarget(S, p) == 2);
    PROC_BLOCK(2)
      NodeTarget(S, p) = 1;
      WAIT_UNTIL(60, frame::MoveOrderIntoUnit(S, RefObject(p.enemy), p.node_a_unit,
                                              p.node_a_object));
    END_BLOCK
  }
  // block 3: alerted: the patrol stops and the enemy fights
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    const Params& p = P->params;
    TRIGGER(frame::ObjectAttributeIs(S, RefObject(p.enemy), engine::AttrAlerted, 1) &&
            Alerted(S, p) == 0);
    PROC_BLOCK(3)
      Alerted(S, p) = 1;
      WAIT_UNTIL(72, frame::SendToObject(S, RefObject(p.enemy), engine::MsgSetAiMode, 0));
    END_BLOCK
  }
  // block 4: one more tick of alert; never waits, no trace
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    const Params& p = P->params;
    TRIGGER(Alerted(S, p) == 1 && RequestHelp(S, p) < TimeUntilHelp(S, p));
    NO_WAIT_BLOCK
      RequestHelp(S, p) = RequestHelp(S, p) + 1;
    END_BLOCK
  }
  // block 5: the count complete and the enemy alive: its help wave, and the patrol ends
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = P->block5;
    const Params& p = P->params;
    TRIGGER(Alerted(S, p) == 1 && RequestHelp(S, p) == TimeUntilHelp(S, p) && EnemyLives(S, p));
    NO_WAIT_BLOCK
      S->StartWave(static_cast<int16_t>(p.help_wave));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5, P->block6)
  }
  // block 6: the enemy dead or gone: the patrol ends
  static int32_t block6(SCRIPT_ARGS, State* P) {
    auto& B = P->block6;
    TRIGGER(frame::DeadOrGone(S, RefObject(P->params.enemy)));
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                      P->block6);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6>(
        C, R, S, P);
  }
};

}  // namespace ma
