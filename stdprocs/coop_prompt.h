// The co-op prompt of a scene both players start together, shown while both are ready for it.
#pragma once

#include "frame/unit.h"

namespace stdprocs {

using engine::Word;

// The prompt object's states (MsgSetObjectState).
inline constexpr int32_t PromptOn = 3;  // the interaction prompt shows
inline constexpr int32_t PromptOff = 4;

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
    TRIGGER(frame::BothPlayersInUnit(S, p.unit_number) && frame::BothPlayersUp(S));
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

}  // namespace stdprocs
