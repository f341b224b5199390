// The jet's rocket strikes and its last explosions. A strike switches two scene objects off, puts
// them in place (on player one, near another object, or on a strike point), sets them to state 0
// one after the other 10.0 apart and, in most strikes, switches them back on 60.0 later.
// final_explosion_fx throws the four damage-effect objects about the dying jet for as long as the
// variable of its name is 1.
#pragma once

#include "areas/ma/ma15/jet.h"

namespace ma {

// The pairs of scene objects the strikes on player one and near him use.
inline constexpr int32_t StrikeFirst = 3231, StrikeSecond = 3228;
inline constexpr int32_t NearFirst = 3232, NearSecond = 3229;

// A strike on player one: both objects warped onto him, each from where he stands then.
template <class U, frame::FixedString Name, int Off1, int Off2, int Warp1, int Warp2, int Hit1,
          int Pause, int Hit2, int Settle, int On1, int On2>
struct StrikeOnPlayerOne {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
  };
  static_assert(sizeof(State) == 4 * 4);
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_UNTIL(Off1, frame::SwitchObject(S, StrikeFirst, false));
      WAIT_UNTIL(Off2, frame::SwitchObject(S, StrikeSecond, false));
      frame::MarkPlayerOne(S);
      WAIT_UNTIL(Warp1, frame::ObjectWarpToPlayerOne(S, StrikeFirst));
      frame::MarkPlayerOne(S);
      WAIT_UNTIL(Warp2, frame::ObjectWarpToPlayerOne(S, StrikeSecond));
      WAIT_UNTIL(Hit1, frame::SetObjectState(S, StrikeFirst, 0));
      WAIT_TIME(Pause, 10.0f);
      WAIT_UNTIL(Hit2, frame::SetObjectState(S, StrikeSecond, 0));
      WAIT_TIME(Settle, 60.0f);
      WAIT_UNTIL(On1, frame::SwitchObject(S, StrikeFirst, true));
      WAIT_UNTIL(On2, frame::SwitchObject(S, StrikeSecond, true));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};
template <class U>
using rocketone =
    StrikeOnPlayerOne<U, "rocketone", 295, 296, 298, 299, 300, 301, 302, 303, 305, 306>;
template <class U>
using rocket_strike_player =
    StrikeOnPlayerOne<U, "rocket_strike_player", 977, 978, 979, 980, 981, 982, 983, 984, 985, 986>;

// A strike near the first strike object, at a random offset of 100 to 799 on each axis.
template <class U>
struct rockettwo {
  static constexpr frame::FixedString procName = "rockettwo";
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
  };
  static_assert(sizeof(State) == 4 * 4);
  static bool Near(HostServices* S, int32_t n) {
    return frame::ObjectToMount(S, n, StrikeFirst, 0, static_cast<int16_t>(Var(S, U::rocketrandx)),
                                static_cast<int16_t>(Var(S, U::rocketrandy)), 0);
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_UNTIL(313, frame::SwitchObject(S, NearFirst, false));
      WAIT_UNTIL(314, frame::SwitchObject(S, NearSecond, false));
      Var(S, U::rocketrandx) = S->RandomInt(100, 800);
      Var(S, U::rocketrandy) = S->RandomInt(100, 800);
      WAIT_UNTIL(319, Near(S, NearFirst));
      WAIT_UNTIL(320, Near(S, NearSecond));
      WAIT_UNTIL(322, frame::SetObjectState(S, NearFirst, 0));
      WAIT_TIME(323, 10.0f);
      WAIT_UNTIL(324, frame::SetObjectState(S, NearSecond, 0));
      WAIT_TIME(325, 60.0f);
      WAIT_UNTIL(327, frame::SwitchObject(S, NearFirst, true));
      WAIT_UNTIL(328, frame::SwitchObject(S, NearSecond, true));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// A strike around player one, at a random offset of 100 to 499 on each axis, `strike_delay`
// after it is put in place.
template <class U>
struct rocket_strike_around_player {
  static constexpr frame::FixedString procName = "rocket_strike_around_player";
  static constexpr bool entryBlock = true;
  struct Params {
    Word strike_point;
    Word strike_object;
    Word strike_delay;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == 7 * 4);
  static bool Around(HostServices* S, Word ref) {
    return frame::ObjectOntoPlayerOne(S, frame::RefObject(ref),
                                      static_cast<int16_t>(Var(S, U::rocketrandx)),
                                      static_cast<int16_t>(Var(S, U::rocketrandy)));
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      WAIT_UNTIL(997, frame::SwitchObject(S, frame::RefObject(p.strike_point), false));
      WAIT_UNTIL(998, frame::SwitchObject(S, frame::RefObject(p.strike_object), false));
      Var(S, U::rocketrandx) = S->RandomInt(100, 500);
      Var(S, U::rocketrandy) = S->RandomInt(100, 500);
      WAIT_UNTIL(1001, Around(S, p.strike_point));
      WAIT_UNTIL(1002, Around(S, p.strike_object));
      WAIT_TIME(1003, static_cast<float>(p.strike_delay));
      WAIT_UNTIL(1004, frame::SetObjectState(S, frame::RefObject(p.strike_point), 0));
      WAIT_TIME(1005, 10.0f);
      WAIT_UNTIL(1006, frame::SetObjectState(S, frame::RefObject(p.strike_object), 0));
      WAIT_TIME(1007, 60.0f);
      WAIT_UNTIL(1008, frame::SwitchObject(S, frame::RefObject(p.strike_point), true));
      WAIT_UNTIL(1009, frame::SwitchObject(S, frame::RefObject(p.strike_object), true));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// A strike on a strike point: the strike object warped onto it, the point then the object to
// state 0, 10.0 apart.
template <class U>
struct rocket_strike {
  static constexpr frame::FixedString procName = "rocket_strike";
  static constexpr bool entryBlock = true;
  struct Params {
    Word strike_point;
    Word strike_object;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == 6 * 4);
  // The strike point's position into the warp vector, if the point is there at that moment.
  static void MarkStrikePoint(HostServices* S, Word point) {
    if (engine::GameObject* o = S->FindObject(frame::RefObject(point))) {
      frame::Copy(S->scratchPosition, o->position);
    }
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      WAIT_UNTIL(965, frame::SwitchObject(S, frame::RefObject(p.strike_object), false));
      WAIT_UNTIL(966, frame::SwitchObject(S, frame::RefObject(p.strike_point), false));
      MarkStrikePoint(S, p.strike_point);
      WAIT_UNTIL(967, frame::ObjectWarpInto(S, frame::RefObject(p.strike_object),
                                            frame::RefUnit(p.strike_point)));
      WAIT_UNTIL(968, frame::SetObjectState(S, frame::RefObject(p.strike_point), 0));
      WAIT_TIME(969, 10.0f);
      WAIT_UNTIL(970, frame::SetObjectState(S, frame::RefObject(p.strike_object), 0));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The dying jet: the four damage-effect objects thrown to random points about it and set off,
// 5.0, 5.0, 5.0 and 10.0 apart, over and over while final_explosion_fx is 1.
template <class U>
struct final_explosion_fx {
  static constexpr frame::FixedString procName = "final_explosion_fx";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::TimedBlockWords block1;
  };
  static_assert(sizeof(State) == 5 * 4);

  static void Draw(HostServices* S) {
    Var(S, U::randomx) = S->RandomInt(-250, 250);
    Var(S, U::randomy) = S->RandomInt(-80, 235);
    Var(S, U::randomz) = S->RandomInt(-350, 500);
  }
  static bool Throw(HostServices* S, int32_t effect) {
    return frame::ObjectToMount(S, effect, Jet, 1, static_cast<int16_t>(Var(S, U::randomx)),
                                static_cast<int16_t>(Var(S, U::randomy)),
                                static_cast<int16_t>(Var(S, U::randomz))) &&
           frame::SetObjectState(S, effect, 1);
  }
  // block 0: the explosions called off: the procedure ends
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::final_explosion_fx) == 0);
    END_PROC_IF_ARMED(P, P->block0, P->block1);
  }
  // block 1: one round of the four explosions
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::final_explosion_fx) == 1);
    PROC_BLOCK(1)
      Draw(S);
      WAIT_UNTIL(1462, Throw(S, LeftPodEffect));
      WAIT_TIME(1464, 5.0f);
      Draw(S);
      WAIT_UNTIL(1468, Throw(S, LeftLaserEffect));
      WAIT_TIME(1470, 5.0f);
      Draw(S);
      WAIT_UNTIL(1474, Throw(S, RightLaserEffect));
      WAIT_TIME(1476, 5.0f);
      Draw(S);
      WAIT_UNTIL(1480, Throw(S, RightPodEffect));
      WAIT_TIME(1482, 10.0f);
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

}  // namespace ma
