// The mortar shot of the searchlight units, and their alarm blocks that fire it. The shot: the
// mortar object is sent onto the target object (75 above it) and set to state 0, which fires it.
// The target is the spotlight's spot target, by then fixed to the spotted player, so the shot
// goes where that player stands. Each carrying unit has its own copy; only the trace line's unit
// name differs.
#pragma once

#include "frame/unit.h"
#include "stdprocs/spotlight.h"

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

  // block 0: the mortar sent 75 above its target once both are there, then fired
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

// A searchlight's alarm: the light's row (its spotted variable, and its spot target, which the
// mortar fires at), the alarm's once-flag and the alert wave it brings (0 for none).
struct Alarm {
  stdprocs::Searchlight light;
  int32_t flag;
  int32_t wave;
};

inline constexpr float MortarDelay = 15.0f;     // from readying the mortar to the shot
inline constexpr float LateAlarmDelay = 90.0f;  // a late alarm's wait before the mortar is readied
inline constexpr float AlarmHold = 90.0f;       // from the shot to the alarm block's end

// The alarm blocks (event00) of a unit under mortar fire. A light's first sighting raises its
// alarm: the once-flag and the alert wave; the mortar is readied (the unit's `FireFlag` and
// `activemortar01`, flags no script reads), 15.0 later the unit's `Mortar` fires at the light's
// spot target, and the block ends 90.0 after the shot. A late alarm waits 90.0 between raising
// and readying.
template <class U, int32_t Unit, int32_t Mortar, int32_t FireFlag>
struct SearchlightAlarm {
  using Shot = getfiremortar01<U>;
  struct Words {
    Word activeFlag;
    float waitTimer;
    typename Shot::State shot;
    Word lineCursor;
  };

  static bool Sighted(engine::HostServices* S, const Alarm& alarm) {
    return frame::Var(S, alarm.light.spotted) == 1 && frame::Var(S, alarm.flag) == 0;
  }
  static void Raise(engine::HostServices* S, const Alarm& alarm) {
    frame::Var(S, alarm.flag) = 1;
    if (alarm.wave != 0) S->StartWave(alarm.wave);
  }
  static void Ready(engine::HostServices* S) {
    frame::Var(S, FireFlag) = 1;
    frame::Var(S, U::activemortar01) = 1;
  }
  static void Fire(Words& B, const Alarm& alarm) {
    frame::StartProcInBackground<Shot>(U::pending, B.shot, frame::UnitObjectRef(Unit, Mortar),
                                       frame::UnitObjectRef(Unit, alarm.light.spotTarget));
  }

  template <int Block, int MortarLine, int HoldLine>
  static int32_t Prompt(SCRIPT_ARGS, Words& B, const Alarm& alarm) {
    TRIGGER(Sighted(S, alarm));
    BLOCK(frame::EventTrace<U::name, 0, Block>)
      Raise(S, alarm);
      Ready(S);
      WAIT_TIME(MortarLine, MortarDelay);
      Fire(B, alarm);
      WAIT_TIME(HoldLine, AlarmHold);
    END_BLOCK
  }

  template <int Block, int DelayLine, int MortarLine, int HoldLine>
  static int32_t Late(SCRIPT_ARGS, Words& B, const Alarm& alarm) {
    TRIGGER(Sighted(S, alarm));
    BLOCK(frame::EventTrace<U::name, 0, Block>)
      Raise(S, alarm);
      WAIT_TIME(DelayLine, LateAlarmDelay);
      Ready(S);
      WAIT_TIME(MortarLine, MortarDelay);
      Fire(B, alarm);
      WAIT_TIME(HoldLine, AlarmHold);
    END_BLOCK
  }
};

}  // namespace te
