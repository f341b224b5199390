// The jet's brain: harrier_controller picks the jet's next action from where it stands in its
// cycle and from the action it flew last, and flies it: warps, thrusters, the jet's animation
// state, its lasers, and the attacks, cut-ins and partner moves that belong to the action. The
// intro comes first; then, until the engines are spent: pivot, burn, barrage, follow, flyby,
// burn rise, follow, barrage, pivot, burn. A pivot, barrage or follow begun runs to its exit;
// then, with the jet dying, the die action ends the fight and the procedure.
#pragma once

#include "areas/ma/ma15/cameras.h"
#include "areas/ma/ma15/health.h"
#include "areas/ma/ma15/jet.h"
#include "areas/ma/ma15/jetwash.h"
#include "areas/ma/ma15/partner.h"
#include "areas/ma/ma15/rockets.h"
#include "stdprocs/letterbox.h"

namespace ma {

using engine::PartActive;

// The jet's parts switched on and off in its actions: the two lasers.
inline constexpr const char* LeftLaser = "gt2";
inline constexpr const char* RightLaser = "gt5";
// Block 1 sets each of these six parts inactive, in this order, when the fight is set up. The two
// lasers are entries 1 and 4, so both start off before any action switches them on.
inline constexpr const char* JetParts[] = {"gt1", "gt2", "gt3", "gt4", "gt5", "gt6"};

// The burn rise's twelve strikes: strike point and strike object, in order.
struct StrikePair {
  // Passed through JetUnitRef as the first argument of a rocket_strike, so it names a marker of
  // the jet's unit.
  int32_t point;
  // Passed through JetUnitRef as the rocket_strike's second argument. The table uses only four
  // objects, 3221, 3220, 3219 and 3212, in that order three times over, while each point appears
  // once.
  int32_t object;
};
inline constexpr StrikePair RiseStrikes[] = {
    {3227, 3221}, {3226, 3220}, {3225, 3219}, {3224, 3212}, {3223, 3221}, {3222, 3220},
    {3218, 3219}, {3217, 3212}, {3216, 3221}, {3215, 3220}, {3214, 3219}, {3213, 3212},
};

// U supplies every shared variable the blocks read and write (actionkey, actionset, actionorder,
// the action numbers, the dying, following and destroyed flags) and the pending list that
// background procedures are started on.
template <class U>
struct harrier_controller {
  static constexpr frame::FixedString procName = "harrier_controller";
  static constexpr bool entryBlock = true;
  using Params = JetParams;
  using ThrusterOff = harrier_thruster_off<U>;
  using ThrusterLow = harrier_thruster_low<U>;
  using ThrusterHigh = harrier_thruster_high<U>;

  // One member per block, in block order, with the parameters last. Each called or background
  // procedure gets its own State member, so a procedure called twice in one block needs two slots,
  // as with high1 and high2 in block 28.
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    struct {
      Word activeFlag;
      typename harrier_health_monitor<U>::State health;
      Word lineCursor;
    } block1;
    // Selector<Block> maps block N to selectors[N - 2], so block 2 uses selectors[0] and block 27
    // uses selectors[25].
    frame::FlagOnlyWords selectors[26];  // blocks 2 to 27
    struct {
      Word activeFlag;
      typename ThrusterHigh::State high1;
      typename ThrusterLow::State low;
      float waitTimer;
      typename stdprocs::g_letterboxrevealinit<U>::State reveal;
      typename ThrusterOff::State off;
      typename target_turrets<U>::State turrets;
      typename ThrusterHigh::State high2;
      typename stdprocs::letterbox_end<U>::State end;
      typename standard_partner_behavior<U>::State partner;
      Word lineCursor;
    } block28;
    struct {
      Word activeFlag;
      typename ThrusterHigh::State high;
      float waitTimer;
      Word lineCursor;
    } block29;
    struct {
      Word activeFlag;
      typename harrier_follow<U>::State follow;
      typename ThrusterOff::State off;
      float waitTimer;
      Word lineCursor;
    } block30;
    struct {
      Word activeFlag;
      typename ThrusterOff::State off;
      float waitTimer;
      typename camerafive<U>::State camera;
      typename rocket_strike_player<U>::State strikePlayer1;
      typename rocket_strike_around_player<U>::State around1;
      typename rocket_strike_around_player<U>::State around2;
      typename rocket_strike_player<U>::State strikePlayer2;
      typename cameraonereturn<U>::State back;
      Word lineCursor;
    } block31;
    struct {
      Word activeFlag;
      typename ThrusterOff::State off;
      float waitTimer;
      Word lineCursor;
    } block32;
    struct {
      Word activeFlag;
      typename ThrusterLow::State low;
      float waitTimer;
      typename stdprocs::g_letterboxrevealinit<U>::State reveal;
      typename stdprocs::letterbox_end<U>::State end;
      typename burn_partner_behavior<U>::State partner;
      typename cameranine<U>::State camera;
      typename jetwash<U>::State wash;
      typename ThrusterHigh::State high;
      typename cameraonereturn<U>::State back;
      Word lineCursor;
    } block33;
    struct {
      Word activeFlag;
      typename ThrusterHigh::State high;
      float waitTimer;
      // One state per rise strike, because each is started in the background and may still be
      // running when the next one starts 20.0 later.
      typename rocket_strike<U>::State strikes[12];
      Word lineCursor;
    } block34;
    struct {
      Word activeFlag;
      typename harrier_follow<U>::State follow;
      typename ThrusterLow::State low;
      float waitTimer;
      Word lineCursor;
    } block35;
    struct {
      Word activeFlag;
      typename ThrusterOff::State off;
      float waitTimer;
      Word lineCursor;
    } block36;
    struct {
      Word activeFlag;
      typename ThrusterLow::State low;
      float waitTimer;
      Word lineCursor;
    } block37;
    struct {
      Word activeFlag;
      typename ThrusterOff::State off;
      float waitTimer;
      Word lineCursor;
    } block38;
    struct {
      Word activeFlag;
      typename ThrusterOff::State off;
      float waitTimer;
      Word lineCursor;
    } block39;
    struct {
      Word activeFlag;
      typename ThrusterHigh::State high;
      float waitTimer;
      Word lineCursor;
    } block40;
    struct {
      Word activeFlag;
      float waitTimer;
      typename final_explosion_fx<U>::State explosions;
      typename harrier_follow<U>::State follow;
      Word lineCursor;
    } block41;
    // Holds the harrier reference that JetOf resolves and that block 33 hands on to jetwash.
    Params params;
  };

  // --- the jet, as this procedure's parameter names it ---
  static int32_t JetOf(const State* P) { return frame::RefObject(P->params.harrier); }
  // The bool is returned so that a WAIT_UNTIL can hold the block on the warp. The position is a
  // marker of JetUnit: StartPosition, FlyPastPosition or PivotPosition in the actions below.
  static bool WarpTo(HostServices* S, const State* P, int32_t position) {
    return frame::ObjectPlacementWarp(S, JetOf(P), JetUnit, position);
  }
  static bool JetToState(HostServices* S, const State* P, int32_t state) {
    return frame::SetObjectState(S, JetOf(P), state);
  }
  // The jet into the selected action's state.
  static bool FlyAction(HostServices* S, const State* P) {
    // actionkey holds a copy of the chosen action's number from block 0, so the jet is asked for
    // that same number as its state. For example, a chosen burn sends state 71.
    return JetToState(S, P, Var(S, U::actionkey));
  }
  // Polled after a state change to hold the block until the engine reports the jet idle.
  static bool JetIdle(HostServices* S, const State* P) { return frame::ObjectIdle(S, JetOf(P)); }
  // The actions pass 1 to switch a laser on and 0 to switch it off. The attribute written is
  // always PartActive on the named part.
  static bool PartOn(HostServices* S, const State* P, const char* part, int32_t on) {
    return frame::SetObjectPartAttribute(S, JetOf(P), part, PartActive, on);
  }
  // Clearing actionset ends the running action. Selected stops matching, and Free lets the
  // selector at the current cycle position choose again. actionkey keeps the finished action's
  // number, and the next selector tests exactly that.
  static void Done(HostServices* S) { Var(S, U::actionset) = 0; }

  // block 0: the action numbers
  static int32_t block0(SCRIPT_ARGS, State* P) {
    // These numbers also serve as the jet's object states, because FlyAction sends a copy of one
    // of them to the jet. Changing a number here changes which state the jet is asked for.
    auto& B = P->block0;
    NO_WAIT_BLOCK
      Var(S, U::intro) = 1;
      Var(S, U::flyby) = 20;
      Var(S, U::barrage_intro) = 50;
      Var(S, U::barrage_idle) = 51;
      Var(S, U::barrage_exit) = 52;
      Var(S, U::pivot_rise) = 60;
      Var(S, U::pivot) = 61;
      Var(S, U::pivot_exit) = 62;
      Var(S, U::burn_rise) = 70;
      Var(S, U::burn) = 71;
      Var(S, U::follow_intro) = 80;
      Var(S, U::follow_idle) = 81;
      Var(S, U::follow_exit) = 82;
      Var(S, U::die) = 99;
    END_BLOCK
  }

  // block 1: the health monitor on, the jet at its start switched off, every part inactive
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    // harrier_initialized is set only at the very end of this block, so set-up runs once unless
    // the variable is cleared again.
    TRIGGER(Var(S, U::harrier_initialized) == 0);
    PROC_BLOCK(1)
      frame::StartProcInBackground<harrier_health_monitor<U>>(U::pending, B.health,
                                                              JetUnitRef(Jet));
      WAIT_UNTIL(386, WarpTo(S, P, StartPosition));
      WAIT_UNTIL(387, frame::SwitchObject(S, JetOf(P), false));
      WAIT_UNTIL(388, PartOn(S, P, JetParts[0], 0));
      WAIT_UNTIL(389, PartOn(S, P, JetParts[1], 0));
      WAIT_UNTIL(390, PartOn(S, P, JetParts[2], 0));
      WAIT_UNTIL(391, PartOn(S, P, JetParts[3], 0));
      WAIT_UNTIL(392, PartOn(S, P, JetParts[4], 0));
      WAIT_UNTIL(393, PartOn(S, P, JetParts[5], 0));
      // Position 0 belongs only to block 2, so the fight opens with the intro. The position is
      // written before harrier_initialized is raised.
      Var(S, U::actionorder) = 0;
      Var(S, U::harrier_initialized) = 1;
    END_BLOCK
  }

  // --- the selectors, blocks 2 to 27 ---
  static bool Free(HostServices* S, int32_t order) {
    // Only one action runs at a time. Every choice sets actionset to 1, only Done clears it, and
    // only a selector whose position equals actionorder can fire.
    return Var(S, U::actionset) == 0 && Var(S, U::actionorder) == order;
  }
  // Selectors that start something new test this. The steps that continue a group already begun,
  // apart from block 8, do not test it.
  static bool NotDying(HostServices* S) { return Var(S, U::harrierisdying) == 0; }
  // action is a variable id, so the comparison is with the number stored in it. For example,
  // KeyIs(S, U::burn) holds while actionkey is 71.
  static bool KeyIs(HostServices* S, int32_t action) {
    return Var(S, U::actionkey) == Var(S, action);
  }
  static bool KeyIsNeither(HostServices* S, int32_t first, int32_t second) {
    return !KeyIs(S, first) && !KeyIs(S, second);
  }
  // What a selector does to the cycle's position after choosing.
  enum class Then { Stay, Advance, JumpTo };
  // A selector whose trigger held: the action chosen, the cycle moved on.
  static int32_t Choose(HostServices* S, frame::FlagOnlyWords& B, int32_t action,
                        Then then = Then::Stay, int32_t order = 0) {
    // A barrage at position 4 shows how the steps chain. Block 9 chooses barrage_intro and stays.
    // After its Done, block 10 sees that key and chooses barrage_idle. Then block 11 chooses
    // barrage_exit and advances the position to 5.
    NO_WAIT_BLOCK
      Var(S, U::actionset) = 1;
      Var(S, U::actionkey) = Var(S, action);
      if (then == Then::Advance) Var(S, U::actionorder) = Var(S, U::actionorder) + 1;
      if (then == Then::JumpTo) Var(S, U::actionorder) = order;
    END_BLOCK
  }
  template <int Block>
  static frame::FlagOnlyWords& Selector(State* P) {
    // Block is a template argument from 2 to 27; any other value indexes outside selectors.
    return P->selectors[Block - 2];
  }
  // block 2: the intro
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = Selector<2>(P);
    TRIGGER(Free(S, 0));
    return Choose(S, B, U::intro, Then::Advance);
  }
  // blocks 3 to 5: the first pivot; its first step hands the players their view back
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = Selector<3>(P);
    // The key test stops this block from firing again once pivot_rise or pivot has been chosen,
    // leaving blocks 4 and 5 to carry the pivot on. On arrival the key is the intro's, or the
    // burn's after block 26 wraps the cycle.
    TRIGGER(Free(S, 1) && KeyIsNeither(S, U::pivot_rise, U::pivot) && NotDying(S));
    NO_WAIT_BLOCK
      Var(S, U::actionset) = 1;
      // The reveal bit is cleared in the mode flags at the same time as the choice. This is why
      // the block writes the variables itself instead of calling Choose.
      C->modeFlags &= ~engine::ModeLetterboxReveal;
      Var(S, U::actionkey) = Var(S, U::pivot_rise);
    END_BLOCK
  }
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = Selector<4>(P);
    // Blocks 4 and 5 make no dying test, so a pivot that has begun runs on to its exit.
    TRIGGER(Free(S, 1) && KeyIs(S, U::pivot_rise));
    return Choose(S, B, U::pivot);
  }
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = Selector<5>(P);
    TRIGGER(Free(S, 1) && KeyIs(S, U::pivot));
    // From position 3 the cycle goes on with the burn rise and the burn in blocks 7 and 8.
    return Choose(S, B, U::pivot_exit, Then::JumpTo, 3);
  }
  // block 6: a flyby (reached only if the engine puts the cycle at 2)
  static int32_t block6(SCRIPT_ARGS, State* P) {
    auto& B = Selector<6>(P);
    TRIGGER(Free(S, 2) && NotDying(S));
    return Choose(S, B, U::flyby, Then::Advance);
  }
  // blocks 7 and 8: the burn rise, then the burn
  static int32_t block7(SCRIPT_ARGS, State* P) {
    auto& B = Selector<7>(P);
    // Excluding burn_rise stops this block from choosing it again once it has run, so block 8
    // takes over. Block 8, unlike the other continuing steps, does test the dying flag, so a jet
    // that starts dying after the rise gets the die action instead of the burn.
    TRIGGER(Free(S, 3) && !KeyIs(S, U::burn_rise) && NotDying(S));
    return Choose(S, B, U::burn_rise);
  }
  static int32_t block8(SCRIPT_ARGS, State* P) {
    auto& B = Selector<8>(P);
    TRIGGER(Free(S, 3) && KeyIs(S, U::burn_rise) && NotDying(S));
    return Choose(S, B, U::burn, Then::Advance);
  }
  // A group of three steps (intro, idle, exit) at cycle position `order`: the first only while
  // the jet is not dying, the others once begun.
  template <int Block>
  static int32_t GroupStart(SCRIPT_ARGS, State* P, int32_t order, int32_t first, int32_t second) {
    auto& B = Selector<Block>(P);
    // Excluding both first and second stops the start from firing again after its own step or the
    // middle step, since the key is then one of those two and the position hasn't changed.
    TRIGGER(Free(S, order) && KeyIsNeither(S, first, second) && NotDying(S));
    return Choose(S, B, first);
  }
  template <int Block>
  static int32_t GroupStep(SCRIPT_ARGS, State* P, int32_t order, int32_t after, int32_t next,
                           Then then = Then::Stay) {
    auto& B = Selector<Block>(P);
    // There is no dying test here. Once a group's first step is chosen, its remaining steps run
    // even while the jet dies, and the last one advances the position.
    TRIGGER(Free(S, order) && KeyIs(S, after));
    return Choose(S, B, next, then);
  }
  // blocks 9 to 11: a barrage
  static int32_t block9(SCRIPT_ARGS, State* P) {
    return GroupStart<9>(C, R, S, P, 4, U::barrage_intro, U::barrage_idle);
  }
  static int32_t block10(SCRIPT_ARGS, State* P) {
    return GroupStep<10>(C, R, S, P, 4, U::barrage_intro, U::barrage_idle);
  }
  static int32_t block11(SCRIPT_ARGS, State* P) {
    return GroupStep<11>(C, R, S, P, 4, U::barrage_idle, U::barrage_exit, Then::Advance);
  }
  // blocks 12 to 14: a follow
  static int32_t block12(SCRIPT_ARGS, State* P) {
    return GroupStart<12>(C, R, S, P, 5, U::follow_intro, U::follow_idle);
  }
  static int32_t block13(SCRIPT_ARGS, State* P) {
    return GroupStep<13>(C, R, S, P, 5, U::follow_intro, U::follow_idle);
  }
  static int32_t block14(SCRIPT_ARGS, State* P) {
    return GroupStep<14>(C, R, S, P, 5, U::follow_idle, U::follow_exit, Then::Advance);
  }
  // block 15: the flyby
  static int32_t block15(SCRIPT_ARGS, State* P) {
    auto& B = Selector<15>(P);
    TRIGGER(Free(S, 6) && NotDying(S));
    return Choose(S, B, U::flyby, Then::Advance);
  }
  // block 16: a burn rise
  static int32_t block16(SCRIPT_ARGS, State* P) {
    auto& B = Selector<16>(P);
    TRIGGER(Free(S, 7) && NotDying(S));
    return Choose(S, B, U::burn_rise, Then::Advance);
  }
  // blocks 17 to 19: a follow
  static int32_t block17(SCRIPT_ARGS, State* P) {
    return GroupStart<17>(C, R, S, P, 8, U::follow_intro, U::follow_idle);
  }
  static int32_t block18(SCRIPT_ARGS, State* P) {
    return GroupStep<18>(C, R, S, P, 8, U::follow_intro, U::follow_idle);
  }
  static int32_t block19(SCRIPT_ARGS, State* P) {
    return GroupStep<19>(C, R, S, P, 8, U::follow_idle, U::follow_exit, Then::Advance);
  }
  // blocks 20 to 22: a barrage
  static int32_t block20(SCRIPT_ARGS, State* P) {
    return GroupStart<20>(C, R, S, P, 9, U::barrage_intro, U::barrage_idle);
  }
  static int32_t block21(SCRIPT_ARGS, State* P) {
    return GroupStep<21>(C, R, S, P, 9, U::barrage_intro, U::barrage_idle);
  }
  static int32_t block22(SCRIPT_ARGS, State* P) {
    return GroupStep<22>(C, R, S, P, 9, U::barrage_idle, U::barrage_exit, Then::Advance);
  }
  // blocks 23 to 25: a pivot
  static int32_t block23(SCRIPT_ARGS, State* P) {
    return GroupStart<23>(C, R, S, P, 10, U::pivot_rise, U::pivot);
  }
  static int32_t block24(SCRIPT_ARGS, State* P) {
    return GroupStep<24>(C, R, S, P, 10, U::pivot_rise, U::pivot);
  }
  static int32_t block25(SCRIPT_ARGS, State* P) {
    return GroupStep<25>(C, R, S, P, 10, U::pivot, U::pivot_exit, Then::Advance);
  }
  // block 26: the burn, and the cycle back to its start
  static int32_t block26(SCRIPT_ARGS, State* P) {
    auto& B = Selector<26>(P);
    TRIGGER(Free(S, 11) && NotDying(S));
    // The cycle wraps to position 1. With the key now the burn's, block 3 starts a pivot next.
    return Choose(S, B, U::burn, Then::JumpTo, 1);
  }
  // block 27: the jet dying, with no step of a group left: the die action
  static int32_t block27(SCRIPT_ARGS, State* P) {
    auto& B = Selector<27>(P);
    // actionorder is not tested, so this fires at any position once the current action has called
    // Done. The position is left as it is.
    TRIGGER(Var(S, U::actionset) == 0 && Var(S, U::harrierisdying) == 1);
    return Choose(S, B, U::die);
  }

  // --- the actions, blocks 28 to 41 ---
  static bool Selected(HostServices* S, int32_t action) {
    // actionset must be tested as well, because actionkey still holds the last action's number
    // after Done.
    return Var(S, U::actionset) == 1 && KeyIs(S, action);
  }

  // block 28, intro: the fly-past, the barrage's opening under the letterbox, partner begun
  static int32_t block28(SCRIPT_ARGS, State* P) {
    auto& B = P->block28;
    // During this block actionkey holds the intro's number, 1. The intro therefore sends the flyby
    // and barrage states by number instead of using FlyAction.
    TRIGGER(Selected(S, U::intro));
    PROC_BLOCK(28)
      WAIT_UNTIL(641, WarpTo(S, P, StartPosition));
      CALL(642, ThrusterHigh, B.high1);
      WAIT_UNTIL(643, JetToState(S, P, Var(S, U::flyby)));
      WAIT_UNTIL(644, JetIdle(S, P));
      WAIT_UNTIL(645, WarpTo(S, P, FlyPastPosition));
      CALL(646, ThrusterLow, B.low);
      WAIT_UNTIL(647, JetToState(S, P, Var(S, U::barrage_intro)));
      WAIT_TIME(648, 45.0f);
      // Reveal mode goes on just before the letterbox reveal starts and off just after
      // letterbox_end. Block 33 uses the same pairing.
      S->SetRevealMode(1);
      CALL(650, stdprocs::g_letterboxrevealinit<U>, B.reveal, JetUnitRef(3257), JetUnitRef(3258),
           24);
      WAIT_UNTIL(651, JetIdle(S, P));
      CALL(652, ThrusterOff, B.off);
      WAIT_UNTIL(653, JetToState(S, P, Var(S, U::barrage_idle)));
      // The turrets procedure runs in the background, and the block goes straight on to wait for
      // the jet.
      frame::StartProcInBackground<target_turrets<U>>(U::pending, B.turrets);
      WAIT_UNTIL(655, JetIdle(S, P));
      CALL(656, ThrusterHigh, B.high2);
      WAIT_UNTIL(657, JetToState(S, P, Var(S, U::barrage_exit)));
      WAIT_TIME(658, 30.0f);
      CALL(659, stdprocs::letterbox_end<U>, B.end);
      S->SetRevealMode(0);
      WAIT_TIME(661, 10.0f);
      // Raised 10.0 after the letterbox ends and reveal mode is off.
      Var(S, U::trigger_dialog_1) = 1;
      WAIT_UNTIL(663, JetIdle(S, P));
      WAIT_UNTIL(664, WarpTo(S, P, StartPosition));
      frame::StartProcInBackground<standard_partner_behavior<U>>(U::pending, B.partner);
      // Done comes only after the jet is back at its start and the partner procedure is running,
      // so the first pivot can't be chosen before then.
      Done(S);
    END_BLOCK
  }
  // block 29, flyby
  static int32_t block29(SCRIPT_ARGS, State* P) {
    auto& B = P->block29;
    TRIGGER(Selected(S, U::flyby));
    PROC_BLOCK(29)
      WAIT_UNTIL(674, WarpTo(S, P, StartPosition));
      CALL(675, ThrusterHigh, B.high);
      WAIT_UNTIL(676, FlyAction(S, P));
      WAIT_TIME(677, 1.0f);
      WAIT_UNTIL(678, JetIdle(S, P));
      Done(S);
    END_BLOCK
  }
  // block 30, barrage_intro: the jet follows player one
  static int32_t block30(SCRIPT_ARGS, State* P) {
    auto& B = P->block30;
    TRIGGER(Selected(S, U::barrage_intro));
    PROC_BLOCK(30)
      frame::StartProcInBackground<harrier_follow<U>>(U::pending, B.follow);
      CALL(688, ThrusterOff, B.off);
      WAIT_UNTIL(689, FlyAction(S, P));
      WAIT_TIME(690, 1.0f);
      WAIT_UNTIL(691, JetIdle(S, P));
      Done(S);
    END_BLOCK
  }
  // block 31, barrage_idle: the cut-in, rockets on player one and around him, the cut back
  static int32_t block31(SCRIPT_ARGS, State* P) {
    auto& B = P->block31;
    TRIGGER(Selected(S, U::barrage_idle));
    PROC_BLOCK(31)
      CALL(704, ThrusterOff, B.off);
      WAIT_UNTIL(705, FlyAction(S, P));
      // Timing from the state change: the cut-in camera at 30.0, the rockets at 60.0 and the
      // return camera at 180.0.
      WAIT_TIME(706, 30.0f);
      frame::StartProcInBackground<camerafive<U>>(U::pending, B.camera);
      WAIT_TIME(709, 30.0f);
      frame::StartProcInBackground<rocket_strike_player<U>>(U::pending, B.strikePlayer1);
      // The delay ranges 15 to 25 and 30 to 40 don't overlap, so the second strike around the
      // player always gets a larger delay than the first.
      Var(S, U::rocketdelay) = S->RandomInt(15, 25);
      frame::StartProcInBackground<rocket_strike_around_player<U>>(
          U::pending, B.around1, JetUnitRef(3232), JetUnitRef(3229), Var(S, U::rocketdelay));
      Var(S, U::rocketdelay) = S->RandomInt(30, 40);
      frame::StartProcInBackground<rocket_strike_around_player<U>>(
          U::pending, B.around2, JetUnitRef(3233), JetUnitRef(3230), Var(S, U::rocketdelay));
      Var(S, U::rocketdelay) = S->RandomInt(45, 55);
      frame::StartProcInBackground<rocket_strike_player<U>>(U::pending, B.strikePlayer2);
      WAIT_TIME(719, 120.0f);
      frame::StartProcInBackground<cameraonereturn<U>>(U::pending, B.back);
      WAIT_UNTIL(721, JetIdle(S, P));
      // Once the jet is idle, the same state is sent again, and the block waits for idle a second
      // time before Done.
      WAIT_UNTIL(722, FlyAction(S, P));
      WAIT_UNTIL(723, JetIdle(S, P));
      Done(S);
    END_BLOCK
  }
  // block 32, barrage_exit: the follow called off
  static int32_t block32(SCRIPT_ARGS, State* P) {
    auto& B = P->block32;
    TRIGGER(Selected(S, U::barrage_exit));
    PROC_BLOCK(32)
      CALL(734, ThrusterOff, B.off);
      WAIT_UNTIL(735, FlyAction(S, P));
      WAIT_TIME(736, 1.0f);
      Var(S, U::harrierisfollowing) = 0;
      WAIT_UNTIL(738, JetIdle(S, P));
      Done(S);
    END_BLOCK
  }
  // block 33, burn: the jet settles low, the partner walks clear, the wash burns for a while
  static int32_t block33(SCRIPT_ARGS, State* P) {
    auto& B = P->block33;
    TRIGGER(Selected(S, U::burn));
    PROC_BLOCK(33)
      WAIT_UNTIL(747, WarpTo(S, P, StartPosition));
      CALL(748, ThrusterLow, B.low);
      WAIT_UNTIL(749, FlyAction(S, P));
      // These two waits run back to back, so reveal mode goes on 85.0 after the state change.
      WAIT_TIME(750, 5.0f);
      WAIT_TIME(751, 80.0f);
      S->SetRevealMode(1);
      CALL(754, stdprocs::g_letterboxrevealinit<U>, B.reveal, JetUnitRef(3255), JetUnitRef(3256),
           24);
      WAIT_TIME(755, 80.0f);
      CALL(756, stdprocs::letterbox_end<U>, B.end);
      S->SetRevealMode(0);
      // The partner is started only after the letterbox has ended.
      frame::StartProcInBackground<burn_partner_behavior<U>>(U::pending, B.partner);
      WAIT_TIME(761, 1.0f);
      frame::StartProcInBackground<cameranine<U>>(U::pending, B.camera);
      WAIT_TIME(763, 5.0f);
      frame::StartProcInBackground<jetwash<U>>(U::pending, B.wash, P->params.harrier);
      // The rear flag stays at 1 for 280.0 after the wash starts. The thrusters go high 50.0 after
      // the flag drops, and jetwashactive is cleared only then.
      Var(S, U::jetwashrearactive) = 1;
      WAIT_TIME(766, 280.0f);
      Var(S, U::jetwashrearactive) = 0;
      WAIT_TIME(768, 50.0f);
      CALL(770, ThrusterHigh, B.high);
      Var(S, U::jetwashactive) = 0;
      WAIT_UNTIL(772, JetIdle(S, P));
      // The camera returns to the near side only once the jet is idle, and Done follows at once.
      frame::StartProcInBackground<cameraonereturn<U>>(U::pending, B.back);
      Done(S);
    END_BLOCK
  }
  // One of the burn rise's strikes, started as the wait before the next begins.
#define MA15_RISE_STRIKE(k, line)                                                             \
  frame::StartProcInBackground<rocket_strike<U>>(U::pending, B.strikes[k],                    \
                                                 JetUnitRef(RiseStrikes[k].point),            \
                                                 JetUnitRef(RiseStrikes[k].object));          \
  WAIT_TIME(line, 20.0f)
  // block 34, burn_rise: the jet up at the pivot mark, twelve strikes down the arena 20.0 apart
  static int32_t block34(SCRIPT_ARGS, State* P) {
    auto& B = P->block34;
    TRIGGER(Selected(S, U::burn_rise));
    PROC_BLOCK(34)
      WAIT_UNTIL(782, WarpTo(S, P, PivotPosition));
      CALL(783, ThrusterHigh, B.high);
      WAIT_UNTIL(784, FlyAction(S, P));
      WAIT_TIME(787, 30.0f);
      MA15_RISE_STRIKE(0, 790);
      MA15_RISE_STRIKE(1, 792);
      MA15_RISE_STRIKE(2, 794);
      MA15_RISE_STRIKE(3, 796);
      MA15_RISE_STRIKE(4, 798);
      MA15_RISE_STRIKE(5, 800);
      MA15_RISE_STRIKE(6, 802);
      MA15_RISE_STRIKE(7, 804);
      MA15_RISE_STRIKE(8, 806);
      MA15_RISE_STRIKE(9, 808);
      MA15_RISE_STRIKE(10, 810);
      MA15_RISE_STRIKE(11, 812);
      Done(S);
    END_BLOCK
  }
#undef MA15_RISE_STRIKE
  // block 35, follow_intro: the jet follows player one
  static int32_t block35(SCRIPT_ARGS, State* P) {
    auto& B = P->block35;
    TRIGGER(Selected(S, U::follow_intro));
    PROC_BLOCK(35)
      frame::StartProcInBackground<harrier_follow<U>>(U::pending, B.follow);
      CALL(826, ThrusterLow, B.low);
      WAIT_UNTIL(827, FlyAction(S, P));
      WAIT_TIME(828, 1.0f);
      WAIT_UNTIL(829, JetIdle(S, P));
      Done(S);
    END_BLOCK
  }
  // The follow's laser sweep: the right laser, the left joining 45.0 later, the right off 15.0
  // after that, the left off 75.0 later as the right comes on again.
#define MA15_LASER_SWEEP(on5, wait45, on2, wait15, off5, wait75, off2, on5again) \
  WAIT_UNTIL(on5, PartOn(S, P, RightLaser, 1));                                 \
  WAIT_TIME(wait45, 45.0f);                                                      \
  WAIT_UNTIL(on2, PartOn(S, P, LeftLaser, 1));                                  \
  WAIT_TIME(wait15, 15.0f);                                                      \
  WAIT_UNTIL(off5, PartOn(S, P, RightLaser, 0));                                \
  WAIT_TIME(wait75, 75.0f);                                                      \
  WAIT_UNTIL(off2, PartOn(S, P, LeftLaser, 0));                                 \
  WAIT_UNTIL(on5again, PartOn(S, P, RightLaser, 1))
  // block 36, follow_idle: the jet asked three times for its follow state, lasers sweeping
  static int32_t block36(SCRIPT_ARGS, State* P) {
    auto& B = P->block36;
    TRIGGER(Selected(S, U::follow_idle));
    PROC_BLOCK(36)
      CALL(846, ThrusterOff, B.off);
      // Each sweep lasts 135.0 and ends with the right laser on, which the next sweep switches on
      // again. After the second sweep both lasers go off before the third request, so the last
      // pass has no lasers.
      WAIT_UNTIL(847, frame::RequestObjectState(S, Jet, Var(S, U::follow_idle)));
      MA15_LASER_SWEEP(848, 849, 850, 851, 852, 853, 854, 855);
      WAIT_UNTIL(857, frame::ObjectIdle(S, Jet));
      WAIT_UNTIL(858, frame::RequestObjectState(S, Jet, Var(S, U::follow_idle)));
      MA15_LASER_SWEEP(860, 861, 862, 863, 864, 865, 866, 867);
      WAIT_UNTIL(869, frame::ObjectIdle(S, Jet));
      WAIT_UNTIL(871, PartOn(S, P, LeftLaser, 0));
      WAIT_UNTIL(872, PartOn(S, P, RightLaser, 0));
      WAIT_UNTIL(875, frame::RequestObjectState(S, Jet, Var(S, U::follow_idle)));
      WAIT_UNTIL(876, frame::ObjectIdle(S, Jet));
      Done(S);
    END_BLOCK
  }
#undef MA15_LASER_SWEEP
  // block 37, follow_exit: the follow called off
  static int32_t block37(SCRIPT_ARGS, State* P) {
    auto& B = P->block37;
    TRIGGER(Selected(S, U::follow_exit));
    PROC_BLOCK(37)
      CALL(887, ThrusterLow, B.low);
      WAIT_UNTIL(888, FlyAction(S, P));
      WAIT_TIME(889, 1.0f);
      WAIT_UNTIL(890, JetIdle(S, P));
      // Unlike block 32, the follow flag is cleared only after the jet is idle.
      Var(S, U::harrierisfollowing) = 0;
      Done(S);
    END_BLOCK
  }
  // block 38, pivot_rise
  static int32_t block38(SCRIPT_ARGS, State* P) {
    auto& B = P->block38;
    TRIGGER(Selected(S, U::pivot_rise));
    PROC_BLOCK(38)
      WAIT_UNTIL(901, WarpTo(S, P, PivotPosition));
      CALL(902, ThrusterOff, B.off);
      WAIT_UNTIL(903, FlyAction(S, P));
      WAIT_TIME(904, 1.0f);
      WAIT_UNTIL(905, JetIdle(S, P));
      Done(S);
    END_BLOCK
  }
  // block 39, pivot: both lasers firing while the jet turns
  static int32_t block39(SCRIPT_ARGS, State* P) {
    auto& B = P->block39;
    TRIGGER(Selected(S, U::pivot));
    PROC_BLOCK(39)
      WAIT_UNTIL(915, WarpTo(S, P, PivotPosition));
      CALL(916, ThrusterOff, B.off);
      WAIT_UNTIL(917, FlyAction(S, P));
      // Both lasers come on 60.0 after the state change, stay on until the jet is idle, and are
      // switched off before Done.
      WAIT_TIME(918, 60.0f);
      WAIT_UNTIL(919, PartOn(S, P, LeftLaser, 1));
      WAIT_UNTIL(920, PartOn(S, P, RightLaser, 1));
      WAIT_UNTIL(921, JetIdle(S, P));
      WAIT_UNTIL(922, PartOn(S, P, LeftLaser, 0));
      WAIT_UNTIL(923, PartOn(S, P, RightLaser, 0));
      Done(S);
    END_BLOCK
  }
  // block 40, pivot_exit
  static int32_t block40(SCRIPT_ARGS, State* P) {
    auto& B = P->block40;
    TRIGGER(Selected(S, U::pivot_exit));
    PROC_BLOCK(40)
      WAIT_UNTIL(932, WarpTo(S, P, PivotPosition));
      CALL(933, ThrusterHigh, B.high);
      WAIT_UNTIL(934, FlyAction(S, P));
      // There is no idle poll here. Done comes a fixed 300.0 after the state is sent.
      WAIT_TIME(935, 300.0f);
      Done(S);
    END_BLOCK
  }
  // block 41, die: the jet's death throes and last explosions, the jet destroyed, all over
  static int32_t block41(SCRIPT_ARGS, State* P) {
    auto& B = P->block41;
    // Nothing in this block calls Done, so actionset stays at 1 and no selector can fire again
    // once the die action is chosen.
    TRIGGER(Selected(S, U::die));
    PROC_BLOCK(41)
      WAIT_UNTIL(944, FlyAction(S, P));
      WAIT_TIME(945, 1.0f);
      Var(S, U::triggermusicend) = 1;
      // The variable is raised 1.0 after the die state is sent. The procedure of the same name
      // starts 30.0 later, and the variable drops back to 0 150.0 after that.
      Var(S, U::final_explosion_fx) = 1;
      WAIT_TIME(948, 30.0f);
      frame::StartProcInBackground<final_explosion_fx<U>>(U::pending, B.explosions);
      // A follow is started again alongside the explosions. harrierisfollowing is cleared only at
      // the end, once the jet is idle.
      frame::StartProcInBackground<harrier_follow<U>>(U::pending, B.follow);
      WAIT_TIME(951, 150.0f);
      Var(S, U::final_explosion_fx) = 0;
      WAIT_UNTIL(953, JetIdle(S, P));
      Var(S, U::harrierisfollowing) = 0;
      Var(S, U::harrierdestroyed) = 1;
    // Unlike every other block, this one closes with END_PROC_BLOCK, which lists the state of
    // every block from 0 to 41 in block order.
    END_PROC_BLOCK(P, P->block0, P->block1, P->selectors[0], P->selectors[1], P->selectors[2],
                   P->selectors[3], P->selectors[4], P->selectors[5], P->selectors[6],
                   P->selectors[7], P->selectors[8], P->selectors[9], P->selectors[10],
                   P->selectors[11], P->selectors[12], P->selectors[13], P->selectors[14],
                   P->selectors[15], P->selectors[16], P->selectors[17], P->selectors[18],
                   P->selectors[19], P->selectors[20], P->selectors[21], P->selectors[22],
                   P->selectors[23], P->selectors[24], P->selectors[25], P->block28, P->block29,
                   P->block30, P->block31, P->block32, P->block33, P->block34, P->block35,
                   P->block36, P->block37, P->block38, P->block39, P->block40, P->block41)
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    // The blocks are listed in numeric order, matching the State layout. A new block needs an
    // entry here, a slot in State and a place in block 41's END_PROC_BLOCK list.
    return frame::RunProcBlocks<
        &block0, &block1, &block2, &block3, &block4, &block5, &block6, &block7, &block8, &block9,
        &block10, &block11, &block12, &block13, &block14, &block15, &block16, &block17, &block18,
        &block19, &block20, &block21, &block22, &block23, &block24, &block25, &block26, &block27,
        &block28, &block29, &block30, &block31, &block32, &block33, &block34, &block35, &block36,
        &block37, &block38, &block39, &block40, &block41>(C, R, S, P);
  }
};

}  // namespace ma
