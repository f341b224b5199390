// The helicopter boss of area em, as the units that fight it carry it (em7's short fight, em15's
// long one). Four part controllers turn the unit's weapon variables into part attributes of the
// helicopter (rocket pods "gt1"/"gt5", spread-gun pods "gt2"/"gt4", gun "gt3", cockpit "gt0");
// the damage monitor reads the pods' hit points back, counts destroyed pods and shows each side's
// damage, blowing a wing off when both pods of a side are gone; the reticles hang on the
// helicopter's outer mounts; and the rocket volleys smash the street below.
//
// A carrying unit declares every variable of the helicopter set by name: rocketsinitialized, hp1,
// hp5, rocketsvulnerable, rocketsenabled, rocketsareactive, rocketsfireagain, rocketsdestroyed,
// spreadinitialized, hp2, hp4, spreadvulnerable, spreadleftenabled, spreadrightenabled,
// spreadleftisactive, spreadrightisactive, spreaddestroyed, guninitialized, hp3, gunvulnerable,
// gunactive, gunisactive, guntimer, guntimermax, gunidletimer, gunidletimermax, helicopter_stage,
// cockpitinitialized, hp0, cockpitvulnerable, damagestateleft, damagestateright,
// updatedamagestateleft, updatedamagestateright, podsdestroyed, leftpodinsidehp,
// leftpodoutsidehp, rightpodoutsidehp, rightpodinsidehp, leftpodinsidedestroyed,
// leftpodoutsidedestroyed, rightpodoutsidedestroyed, rightpodinsidedestroyed, reticle_offset_y,
// reticle_offset_x1, reticle_offset_x2, reticle_animations_initialized, randomx, randomy,
// randomz, and the barrage procedures' barrage_hit_player_active, barrage_hit_partner_active.
#pragma once

#include "frame/unit.h"
#include "stdprocs/barrage.h"
#include "stdprocs/coop.h"

namespace em {

using engine::PartActive;
using engine::PartDestroyed;
using engine::PartForce;
using engine::PartHitPoints;
using engine::PartInvulnerable;
using engine::Word;
using frame::RefObject;
using frame::Var;

// The helicopter's wait for itself before each part statement: an attribute of a named part is
// set once the helicopter (the object of a UnitObjectRef) is there.
inline bool SetHelicopterPart(engine::HostServices* S, Word helicopter, const char* part,
                              const char* code, int32_t value) {
  return frame::SetObjectPartAttribute(S, RefObject(helicopter), part, code, value);
}

// The helicopter (the object of a UnitObjectRef) exists and has finished its manoeuvre.
inline bool HelicopterIdle(engine::HostServices* S, Word helicopter) {
  return frame::ObjectIdle(S, RefObject(helicopter));
}

// The helicopter set to a manoeuvre state once it is there.
inline bool SetHelicopterState(engine::HostServices* S, Word helicopter, int32_t state) {
  return frame::SetObjectState(S, RefObject(helicopter), state);
}

using frame::WordSum;

// Every controller takes the helicopter and the hit points of the parts it controls.
struct ControllerParams {
  Word helicopter;
  Word hit_points;
};

// A pair of pods one controller looks after: their parts, the variables their hit points are
// seeded into, and the variables that tell the pair is set up and is to be vulnerable.
struct PodPair {
  const char* parts[2];
  int32_t hp[2];
  int32_t initialized;
  int32_t vulnerable;
};

// The wait lines of a pair of pods' set-up: each pod seeded, made invulnerable, switched off.
struct PodSetUpLines {
  int seed0;
  int seed1;
  int guard0;
  int guard1;
  int off0;
  int off1;
};

// The set-up of a pair of pods, while the pair is not set up: both seeded with the hit points,
// invulnerable and switched off.
template <frame::FixedString Trace, PodSetUpLines Lines>
int32_t SetUpPods(SCRIPT_ARGS, frame::BlockWords& B, const PodPair& pods,
                  const ControllerParams& p) {
  TRIGGER(Var(S, pods.initialized) == 0);
  BLOCK(Trace)
    Var(S, pods.hp[0]) = p.hit_points;
    Var(S, pods.hp[1]) = p.hit_points;
    WAIT_UNTIL(Lines.seed0, SetHelicopterPart(S, p.helicopter, pods.parts[0], PartHitPoints,
                                              Var(S, pods.hp[0])));
    WAIT_UNTIL(Lines.seed1, SetHelicopterPart(S, p.helicopter, pods.parts[1], PartHitPoints,
                                              Var(S, pods.hp[1])));
    WAIT_UNTIL(Lines.guard0,
               SetHelicopterPart(S, p.helicopter, pods.parts[0], PartInvulnerable, 1));
    WAIT_UNTIL(Lines.guard1,
               SetHelicopterPart(S, p.helicopter, pods.parts[1], PartInvulnerable, 1));
    WAIT_UNTIL(Lines.off0, SetHelicopterPart(S, p.helicopter, pods.parts[0], PartActive, 0));
    WAIT_UNTIL(Lines.off1, SetHelicopterPart(S, p.helicopter, pods.parts[1], PartActive, 0));
    Var(S, pods.initialized) = 1;
    Var(S, pods.vulnerable) = 0;
  END_BLOCK
}

// A pair of pods made vulnerable, again on every tick while the unit holds it so.
template <frame::FixedString Trace, int Line0, int Line1>
int32_t MakePodsVulnerable(SCRIPT_ARGS, frame::BlockWords& B, const PodPair& pods,
                           const ControllerParams& p) {
  TRIGGER(Var(S, pods.vulnerable) == 1);
  BLOCK(Trace)
    WAIT_UNTIL(Line0, SetHelicopterPart(S, p.helicopter, pods.parts[0], PartInvulnerable, 0));
    WAIT_UNTIL(Line1, SetHelicopterPart(S, p.helicopter, pods.parts[1], PartInvulnerable, 0));
  END_BLOCK
}

// The two rocket pods: seeded and invulnerable at set-up, made vulnerable and switched on and off
// from the unit's variables; ends (rocketsdestroyed) once hp1 + hp5 is exactly 0.
template <class U>
struct helicopter_rocket_controller {
  static constexpr frame::FixedString procName = "helicopter_rocket_controller";
  static constexpr bool entryBlock = false;
  using Params = ControllerParams;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    frame::FlagOnlyWords block4;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 2 + 2 + 2 + 1 + 2) * 4);

  static constexpr PodPair Pods = {
      {"gt1", "gt5"}, {U::hp1, U::hp5}, U::rocketsinitialized, U::rocketsvulnerable};

  // block 0: set-up, while rocketsinitialized is 0
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return SetUpPods<frame::ProcTrace<U::name, procName, 0>,
                     PodSetUpLines{255, 256, 257, 258, 259, 260}>(C, R, S, P->block0, Pods,
                                                                  P->params);
  }
  // block 1: both pods made vulnerable, again on every tick while rocketsvulnerable is 1
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return MakePodsVulnerable<frame::ProcTrace<U::name, procName, 1>, 267, 268>(
        C, R, S, P->block1, Pods, P->params);
  }
  // block 2: the unit has switched the rockets off: both pods stop firing
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const Word h = P->params.helicopter;
    TRIGGER(Var(S, U::rocketsenabled) == 0 && Var(S, U::rocketsareactive) == 1);
    PROC_BLOCK(2)
      WAIT_UNTIL(277, SetHelicopterPart(S, h, "gt1", PartActive, 0));
      WAIT_UNTIL(278, SetHelicopterPart(S, h, "gt5", PartActive, 0));
      WAIT_UNTIL(279, SetHelicopterPart(S, h, "gt1", PartForce, 0));
      WAIT_UNTIL(280, SetHelicopterPart(S, h, "gt5", PartForce, 0));
      Var(S, U::rocketsareactive) = 0;
      Var(S, U::rocketsfireagain) = 0;
    END_BLOCK
  }
  // block 3: switched on, or told to fire again (re-sent every tick while rocketsfireagain is 1)
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    const Word h = P->params.helicopter;
    TRIGGER(Var(S, U::rocketsenabled) == 1 && Var(S, U::rocketsareactive) == 0);
    TRIGGER(Var(S, U::rocketsfireagain) == 1);
    PROC_BLOCK(3)
      Var(S, U::rocketsareactive) = 1;
      WAIT_UNTIL(295, SetHelicopterPart(S, h, "gt1", PartActive, 1));
      WAIT_UNTIL(296, SetHelicopterPart(S, h, "gt5", PartActive, 1));
      WAIT_UNTIL(297, SetHelicopterPart(S, h, "gt1", PartForce, 1));
      WAIT_UNTIL(298, SetHelicopterPart(S, h, "gt5", PartForce, 1));
    END_BLOCK
  }
  // block 4: both pods out of hit points: the rockets are destroyed and the controller ends
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    TRIGGER(WordSum(Var(S, U::hp1), Var(S, U::hp5)) == 0);
    NO_WAIT_BLOCK
      Var(S, U::rocketsdestroyed) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

// The two spread-gun pods, each switched on and off on its own ("gt2" by spreadleftenabled, "gt4"
// by spreadrightenabled) and only while it has hit points; ends (spreaddestroyed) once hp2 + hp4
// is exactly 0.
template <class U>
struct helicopter_spread_controller {
  static constexpr frame::FixedString procName = "helicopter_spread_controller";
  static constexpr bool entryBlock = false;
  using Params = ControllerParams;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    frame::FlagOnlyWords block6;
    frame::TimedBlockWords block7;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 6 * 2 + 1 + 3 + 2) * 4);

  // One pod: its part, the variable that switches it, the one that tells it is on, its hit points.
  struct Gun {
    const char* part;
    int32_t enabled;
    int32_t isActive;
    int32_t hp;
  };
  static constexpr Gun LeftGun = {"gt2", U::spreadleftenabled, U::spreadleftisactive, U::hp2};
  static constexpr Gun RightGun = {"gt4", U::spreadrightenabled, U::spreadrightisactive, U::hp4};

  static constexpr PodPair Pods = {
      {"gt2", "gt4"}, {U::hp2, U::hp4}, U::spreadinitialized, U::spreadvulnerable};

  // block 0: set-up, while spreadinitialized is 0
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return SetUpPods<frame::ProcTrace<U::name, procName, 0>,
                     PodSetUpLines{326, 327, 328, 329, 330, 331}>(C, R, S, P->block0, Pods,
                                                                  P->params);
  }
  // block 1: both pods made vulnerable, again on every tick while spreadvulnerable is 1
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return MakePodsVulnerable<frame::ProcTrace<U::name, procName, 1>, 338, 339>(
        C, R, S, P->block1, Pods, P->params);
  }
  // A pod switched off by the unit stops firing.
  template <int Block, int ActiveLine, int ForceLine>
  static int32_t SwitchOff(SCRIPT_ARGS, frame::BlockWords& B, Word h, const Gun& gun) {
    TRIGGER(Var(S, gun.enabled) == 0 && Var(S, gun.isActive) == 1);
    PROC_BLOCK(Block)
      WAIT_UNTIL(ActiveLine, SetHelicopterPart(S, h, gun.part, PartActive, 0));
      WAIT_UNTIL(ForceLine, SetHelicopterPart(S, h, gun.part, PartForce, 0));
      Var(S, gun.isActive) = 0;
    END_BLOCK
  }
  // A pod switched on by the unit fires, unless it has no hit points left.
  template <int Block, int ActiveLine, int ForceLine>
  static int32_t SwitchOn(SCRIPT_ARGS, frame::BlockWords& B, Word h, const Gun& gun) {
    TRIGGER(Var(S, gun.enabled) == 1 && Var(S, gun.isActive) == 0 && Var(S, gun.hp) > 0);
    PROC_BLOCK(Block)
      WAIT_UNTIL(ActiveLine, SetHelicopterPart(S, h, gun.part, PartActive, 1));
      WAIT_UNTIL(ForceLine, SetHelicopterPart(S, h, gun.part, PartForce, 1));
      Var(S, gun.isActive) = 1;
    END_BLOCK
  }
  // block 2: the left pod switched off by the unit stops firing
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return SwitchOff<2, 351, 352>(C, R, S, P->block2, P->params.helicopter, LeftGun);
  }
  // block 3: the left pod switched on by the unit fires, while it has hit points
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return SwitchOn<3, 363, 364>(C, R, S, P->block3, P->params.helicopter, LeftGun);
  }
  // block 4: the right pod switched off by the unit stops firing
  static int32_t block4(SCRIPT_ARGS, State* P) {
    return SwitchOff<4, 374, 375>(C, R, S, P->block4, P->params.helicopter, RightGun);
  }
  // block 5: the right pod switched on by the unit fires, while it has hit points
  static int32_t block5(SCRIPT_ARGS, State* P) {
    return SwitchOn<5, 386, 387>(C, R, S, P->block5, P->params.helicopter, RightGun);
  }
  // block 6: both pods out of hit points: the spread guns are destroyed and the controller ends
  static int32_t block6(SCRIPT_ARGS, State* P) {
    auto& B = P->block6;
    TRIGGER(WordSum(Var(S, U::hp2), Var(S, U::hp4)) == 0);
    NO_WAIT_BLOCK
      Var(S, U::spreaddestroyed) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5, P->block6,
                   P->block7)
  }
  // block 7: a pause while either pod is switched on; it does nothing else
  static int32_t block7(SCRIPT_ARGS, State* P) {
    auto& B = P->block7;
    TRIGGER(Var(S, U::spreadrightenabled) == 1);
    TRIGGER(Var(S, U::spreadleftenabled) == 1);
    PROC_BLOCK(7)
      WAIT_TIME(403, 15.0f);
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7>(C, R, S, P);
  }
};

// The gun: while the unit holds gunactive at 1 (and helicopter_stage is 2 or more) it fires for
// 60 to 149 ticks and pauses for 60 to 89, counted here tick by tick; ends once hp3 is exactly 0.
template <class U>
struct helicopter_gun_controller {
  static constexpr frame::FixedString procName = "helicopter_gun_controller";
  static constexpr bool entryBlock = false;
  using Params = ControllerParams;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    frame::FlagOnlyWords block6;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 1 + 2 + 2 + 1 + 2) * 4);

  static constexpr int32_t FirstFiringPeriod = 120;

  // block 0: set-up, while guninitialized is 0: the gun seeded, invulnerable, off and at rest
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Word h = P->params.helicopter;
    TRIGGER(Var(S, U::guninitialized) == 0);
    PROC_BLOCK(0)
      Var(S, U::hp3) = P->params.hit_points;
      WAIT_UNTIL(414, SetHelicopterPart(S, h, "gt3", PartHitPoints, Var(S, U::hp3)));
      WAIT_UNTIL(415, SetHelicopterPart(S, h, "gt3", PartInvulnerable, 1));
      WAIT_UNTIL(416, SetHelicopterPart(S, h, "gt3", PartActive, 0));
      Var(S, U::guninitialized) = 1;
      Var(S, U::gunvulnerable) = 0;
      Var(S, U::gunactive) = 0;
      Var(S, U::gunisactive) = 0;
      Var(S, U::gunidletimer) = 0;
      Var(S, U::gunidletimermax) = 0;
      Var(S, U::guntimer) = 0;
      Var(S, U::guntimermax) = FirstFiringPeriod;
    END_BLOCK
  }
  // block 1: the gun made vulnerable, again on every tick while gunvulnerable is 1
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::gunvulnerable) == 1);
    PROC_BLOCK(1)
      WAIT_UNTIL(429, SetHelicopterPart(S, P->params.helicopter, "gt3", PartInvulnerable, 0));
    END_BLOCK
  }
  // block 2: a tick of firing counted
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Var(S, U::gunactive) == 1 && Var(S, U::gunisactive) == 1);
    NO_WAIT_BLOCK
      Var(S, U::guntimer) += 1;
    END_BLOCK
  }
  // block 3: a tick of pause counted
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    TRIGGER(Var(S, U::gunactive) == 1 && Var(S, U::gunisactive) == 0);
    NO_WAIT_BLOCK
      Var(S, U::gunidletimer) += 1;
    END_BLOCK
  }
  // block 4: switched off by the unit or the firing period over: the gun stops and draws a pause
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    TRIGGER(Var(S, U::gunactive) == 0 && Var(S, U::gunisactive) == 1);
    TRIGGER(Var(S, U::guntimer) >= Var(S, U::guntimermax));
    PROC_BLOCK(4)
      WAIT_UNTIL(456, SetHelicopterPart(S, P->params.helicopter, "gt3", PartActive, 0));
      Var(S, U::guntimer) = 0;
      Var(S, U::gunidletimer) = 0;
      Var(S, U::gunidletimermax) = S->RandomInt(60, 90);
      Var(S, U::gunisactive) = 0;
    END_BLOCK
  }
  // block 5: the pause over, the gun wanted, the fight at stage 2: the gun fires for a drawn time
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = P->block5;
    TRIGGER(Var(S, U::gunactive) == 1 && Var(S, U::gunisactive) == 0 &&
            Var(S, U::gunidletimer) >= Var(S, U::gunidletimermax) &&
            Var(S, U::helicopter_stage) >= 2);
    PROC_BLOCK(5)
      WAIT_UNTIL(471, SetHelicopterPart(S, P->params.helicopter, "gt3", PartActive, 1));
      Var(S, U::guntimer) = 0;
      Var(S, U::guntimermax) = S->RandomInt(60, 150);
      Var(S, U::gunisactive) = 1;
    END_BLOCK
  }
  // block 6: the gun out of hit points: the controller ends
  static int32_t block6(SCRIPT_ARGS, State* P) {
    auto& B = P->block6;
    TRIGGER(Var(S, U::hp3) == 0);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                      P->block6);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6>(
        C, R, S, P);
  }
};

// The cockpit, seeded 10000 above its hit points so that a unit reading it back counts it
// destroyed below 10000; made vulnerable on every tick while cockpitvulnerable is 1. It never
// ends.
template <class U>
struct helicopter_cockpit_controller {
  static constexpr frame::FixedString procName = "helicopter_cockpit_controller";
  static constexpr bool entryBlock = false;
  using Params = ControllerParams;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 2 + 2) * 4);

  static constexpr int32_t CockpitReserve = 10000;

  // block 0: set-up, while cockpitinitialized is 0: the cockpit seeded, invulnerable and off
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Word h = P->params.helicopter;
    TRIGGER(Var(S, U::cockpitinitialized) == 0);
    PROC_BLOCK(0)
      Var(S, U::hp0) = WordSum(P->params.hit_points, CockpitReserve);
      WAIT_UNTIL(491, SetHelicopterPart(S, h, "gt0", PartHitPoints, Var(S, U::hp0)));
      WAIT_UNTIL(492, SetHelicopterPart(S, h, "gt0", PartInvulnerable, 1));
      WAIT_UNTIL(493, SetHelicopterPart(S, h, "gt0", PartActive, 0));
      Var(S, U::cockpitinitialized) = 1;
    END_BLOCK
  }
  // block 1: the cockpit made vulnerable
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::cockpitvulnerable) == 1);
    PROC_BLOCK(1)
      WAIT_UNTIL(499, SetHelicopterPart(S, P->params.helicopter, "gt0", PartInvulnerable, 0));
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

// Four effect objects thrown one after the other to random points around a centre object and
// set off, 5.0 apart; the first offset is drawn between min_x and max_x.
template <class U>
struct wing_explosion_fx {
  static constexpr frame::FixedString procName = "wing_explosion_fx";
  static constexpr bool entryBlock = true;
  struct Params {
    Word centre;
    Word effect1;
    Word effect2;
    Word effect3;
    Word effect4;
    Word min_x;
    Word max_x;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 7) * 4);

  static constexpr int16_t EffectMount = 1;

  // The next effect's offset from the centre, into randomx, randomy and randomz.
  static void DrawOffset(engine::HostServices* S, const Params& p) {
    Var(S, U::randomx) = S->RandomInt(p.min_x, p.max_x);
    Var(S, U::randomy) = S->RandomInt(-175, 100);
    Var(S, U::randomz) = S->RandomInt(0, 200);
  }
  static bool ThrowEffect(engine::HostServices* S, const Params& p, Word effect) {
    return frame::ObjectToMount(S, RefObject(effect), RefObject(p.centre), EffectMount,
                                static_cast<int16_t>(Var(S, U::randomx)),
                                static_cast<int16_t>(Var(S, U::randomy)),
                                static_cast<int16_t>(Var(S, U::randomz)));
  }

  // block 0: each effect in turn: its offset drawn, thrown and set off, 5.0 before the next
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      DrawOffset(S, p);
      WAIT_UNTIL(697, ThrowEffect(S, p, p.effect1));
      WAIT_UNTIL(698, frame::SetObjectState(S, RefObject(p.effect1), 1));
      WAIT_TIME(699, 5.0f);
      DrawOffset(S, p);
      WAIT_UNTIL(703, ThrowEffect(S, p, p.effect2));
      WAIT_UNTIL(704, frame::SetObjectState(S, RefObject(p.effect2), 1));
      WAIT_TIME(705, 5.0f);
      DrawOffset(S, p);
      WAIT_UNTIL(709, ThrowEffect(S, p, p.effect3));
      WAIT_UNTIL(710, frame::SetObjectState(S, RefObject(p.effect3), 1));
      WAIT_TIME(711, 5.0f);
      DrawOffset(S, p);
      WAIT_UNTIL(715, ThrowEffect(S, p, p.effect4));
      WAIT_UNTIL(716, frame::SetObjectState(S, RefObject(p.effect4), 1));
      WAIT_TIME(717, 5.0f);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The helicopter's damage as the players see it: each tick the four pods' hit points are read
// back; a pod at 0 or below is marked destroyed once (its effect set off, its part "DEST"),
// counted in podsdestroyed and in its side's state (1 intact, 2 one pod gone, 3 both), and the
// side's numbered parts follow its state; at state 3 the wing explodes, is switched off and
// falls. It never ends.
template <class U>
struct helicopter_damage_state_monitor {
  static constexpr frame::FixedString procName = "helicopter_damage_state_monitor";
  static constexpr bool entryBlock = false;
  struct Params {
    Word helicopter;
    Word right_outer_fx;
    Word right_inner_fx;
    Word left_inner_fx;
    Word left_outer_fx;
    Word right_wing;
    Word left_wing;
  };
  struct WingWords {
    Word activeFlag;
    typename wing_explosion_fx<U>::State explosion;
    Word lineCursor;
  };
  // Blocks 1 to 6 are the left side's (its pods read, each pod destroyed, its states 1 and 2
  // shown, its wing lost), blocks 7 to 12 the right side's.
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    WingWords block6;
    frame::BlockWords block7;
    frame::BlockWords block8;
    frame::BlockWords block9;
    frame::BlockWords block10;
    frame::BlockWords block11;
    WingWords block12;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 11 * 2 + 2 * 13 + 7) * 4);

  static constexpr int32_t HiddenPart = 8;  // switched off at set-up

  // A pod: its part, the variables of its hit points and destroyed flag, its effect object.
  struct Pod {
    const char* part;
    int32_t hp;
    int32_t destroyed;
    Word Params::*fx;
  };
  // A side of the helicopter: its pods in the order they are read, its state and update
  // variables, its numbered parts, its wing and the bounds of the wing explosion's first offset.
  struct Side {
    Pod pods[2];
    int32_t state;
    int32_t update;
    int32_t parts[4];
    Word Params::*wing;
    int32_t min_x;
    int32_t max_x;
  };
  static constexpr Side LeftSide = {
      {{"gt4", U::leftpodinsidehp, U::leftpodinsidedestroyed, &Params::left_inner_fx},
       {"gt5", U::leftpodoutsidehp, U::leftpodoutsidedestroyed, &Params::left_outer_fx}},
      U::damagestateleft,
      U::updatedamagestateleft,
      {2, 6, 16, 4},
      &Params::left_wing,
      100,
      300};
  static constexpr Side RightSide = {
      {{"gt1", U::rightpodoutsidehp, U::rightpodoutsidedestroyed, &Params::right_outer_fx},
       {"gt2", U::rightpodinsidehp, U::rightpodinsidedestroyed, &Params::right_inner_fx}},
      U::damagestateright,
      U::updatedamagestateright,
      {3, 7, 15, 5},
      &Params::right_wing,
      -100,
      -300};
  // Which of a side's four parts are on in side states 1 and 2 (state 3 shows the last only).
  static constexpr int32_t PartsOn[2][4] = {{1, 1, 0, 0}, {1, 0, 1, 0}};

  static bool SwitchPart(engine::HostServices* S, const Params& p, int32_t part, int32_t on) {
    return frame::SwitchObjectPart(S, RefObject(p.helicopter), part, on);
  }

  // block 0: set-up, while both sides are at 0: both intact and shown so, no pod counted
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::damagestateleft) == 0 && Var(S, U::damagestateright) == 0);
    PROC_BLOCK(0)
      Var(S, U::damagestateleft) = 1;
      Var(S, U::damagestateright) = 1;
      WAIT_UNTIL(48, SwitchPart(S, P->params, HiddenPart, 0));
      Var(S, U::podsdestroyed) = 0;
      Var(S, U::updatedamagestateleft) = 1;
      Var(S, U::updatedamagestateright) = 1;
    END_BLOCK
  }

  // A side's two pods read back, on every tick.
  template <int Block, int Line0, int Line1>
  static int32_t ReadSide(SCRIPT_ARGS, frame::BlockWords& B, const Params& p, const Side& side) {
    const int32_t h = RefObject(p.helicopter);
    TRIGGER(true);
    PROC_BLOCK(Block)
      WAIT_UNTIL(Line0, frame::ReadPartHitPoints(S, h, side.pods[0].part, Var(S, side.pods[0].hp)));
      WAIT_UNTIL(Line1, frame::ReadPartHitPoints(S, h, side.pods[1].part, Var(S, side.pods[1].hp)));
    END_BLOCK
  }
  // A pod out of hit points, once: its effect set off and its part destroyed; counted. Only a
  // reading the side's read block has finished counts: before the helicopter is first found the
  // variables still hold 0, and an unread pod is not a destroyed one.
  template <int Block, int EffectLine, int PartLine>
  static int32_t PodDestroyed(SCRIPT_ARGS, frame::BlockWords& B, const frame::BlockWords& read,
                              const Params& p, const Side& side, const Pod& pod) {
    TRIGGER(Var(S, pod.hp) <= 0 && Var(S, pod.destroyed) == 0 && read.activeFlag == 0);
    PROC_BLOCK(Block)
      WAIT_UNTIL(EffectLine, frame::SetObjectState(S, RefObject(p.*pod.fx), 1));
      WAIT_UNTIL(PartLine, SetHelicopterPart(S, p.helicopter, pod.part, PartDestroyed, 1));
      Var(S, pod.destroyed) = 1;
      Var(S, side.state) += 1;
      Var(S, U::podsdestroyed) += 1;
      Var(S, side.update) = 1;
    END_BLOCK
  }
  // The wait lines of a side's four parts switched in turn.
  struct PartLines {
    int part0;
    int part1;
    int part2;
    int part3;
  };
  // A side's state 1 or 2 shown on its four parts, once per update.
  template <int Block, int32_t SideState, PartLines Lines>
  static int32_t ShowSide(SCRIPT_ARGS, frame::BlockWords& B, const Params& p, const Side& side) {
    constexpr const int32_t* on = PartsOn[SideState - 1];
    TRIGGER(Var(S, side.state) == SideState && Var(S, side.update) == 1);
    PROC_BLOCK(Block)
      WAIT_UNTIL(Lines.part0, SwitchPart(S, p, side.parts[0], on[0]));
      WAIT_UNTIL(Lines.part1, SwitchPart(S, p, side.parts[1], on[1]));
      WAIT_UNTIL(Lines.part2, SwitchPart(S, p, side.parts[2], on[2]));
      WAIT_UNTIL(Lines.part3, SwitchPart(S, p, side.parts[3], on[3]));
      Var(S, side.update) = 0;
    END_BLOCK
  }
  // The wait lines of a wing's loss: the explosion, the wing switched off and falling, the
  // side's four parts, its two pods destroyed again.
  struct WingLines {
    int explosion;
    int off;
    int fall;
    PartLines parts;
    int pod0;
    int pod1;
  };
  // Both pods of a side gone: the wing explodes (waited for), is switched off and falls; the
  // side's last part shows and both its pods are destroyed again.
  template <int Block, WingLines Lines>
  static int32_t LoseWing(SCRIPT_ARGS, WingWords& B, const Params& p, const Side& side) {
    const int32_t wing = RefObject(p.*side.wing);
    TRIGGER(Var(S, side.state) == 3 && Var(S, side.update) == 1);
    PROC_BLOCK(Block)
      CALL(Lines.explosion, wing_explosion_fx<U>, B.explosion, p.helicopter, p.right_outer_fx,
           p.right_inner_fx, p.left_inner_fx, p.left_outer_fx, side.min_x, side.max_x);
      WAIT_UNTIL(Lines.off, frame::SwitchObject(S, wing, false));
      WAIT_UNTIL(Lines.fall, frame::SetObjectState(S, wing, 1));
      WAIT_UNTIL(Lines.parts.part0, SwitchPart(S, p, side.parts[0], 0));
      WAIT_UNTIL(Lines.parts.part1, SwitchPart(S, p, side.parts[1], 0));
      WAIT_UNTIL(Lines.parts.part2, SwitchPart(S, p, side.parts[2], 0));
      WAIT_UNTIL(Lines.parts.part3, SwitchPart(S, p, side.parts[3], 1));
      WAIT_UNTIL(Lines.pod0,
                 SetHelicopterPart(S, p.helicopter, side.pods[0].part, PartDestroyed, 1));
      WAIT_UNTIL(Lines.pod1,
                 SetHelicopterPart(S, p.helicopter, side.pods[1].part, PartDestroyed, 1));
      Var(S, side.update) = 0;
    END_BLOCK
  }

  // block 1: the left pods' hit points read back, on every tick
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return ReadSide<1, 58, 59>(C, R, S, P->block1, P->params, LeftSide);
  }
  // block 2: the left inner pod out of hit points, once
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return PodDestroyed<2, 66, 67>(C, R, S, P->block2, P->block1, P->params, LeftSide,
                                   LeftSide.pods[0]);
  }
  // block 3: the left outer pod out of hit points, once
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return PodDestroyed<3, 78, 79>(C, R, S, P->block3, P->block1, P->params, LeftSide,
                                   LeftSide.pods[1]);
  }
  // block 4: the left side's state 1 shown
  static int32_t block4(SCRIPT_ARGS, State* P) {
    return ShowSide<4, 1, PartLines{97, 98, 99, 100}>(C, R, S, P->block4, P->params, LeftSide);
  }
  // block 5: the left side's state 2 shown
  static int32_t block5(SCRIPT_ARGS, State* P) {
    return ShowSide<5, 2, PartLines{108, 109, 110, 111}>(C, R, S, P->block5, P->params,
                                                         LeftSide);
  }
  // block 6: both left pods gone: the left wing lost
  static int32_t block6(SCRIPT_ARGS, State* P) {
    return LoseWing<6, WingLines{119, 120, 121, {122, 123, 124, 125}, 126, 127}>(
        C, R, S, P->block6, P->params, LeftSide);
  }
  // block 7: the right pods' hit points read back, on every tick
  static int32_t block7(SCRIPT_ARGS, State* P) {
    return ReadSide<7, 135, 136>(C, R, S, P->block7, P->params, RightSide);
  }
  // block 8: the right outer pod out of hit points, once
  static int32_t block8(SCRIPT_ARGS, State* P) {
    return PodDestroyed<8, 143, 144>(C, R, S, P->block8, P->block7, P->params, RightSide,
                                     RightSide.pods[0]);
  }
  // block 9: the right inner pod out of hit points, once
  static int32_t block9(SCRIPT_ARGS, State* P) {
    return PodDestroyed<9, 155, 156>(C, R, S, P->block9, P->block7, P->params, RightSide,
                                     RightSide.pods[1]);
  }
  // block 10: the right side's state 1 shown
  static int32_t block10(SCRIPT_ARGS, State* P) {
    return ShowSide<10, 1, PartLines{174, 175, 176, 177}>(C, R, S, P->block10, P->params,
                                                          RightSide);
  }
  // block 11: the right side's state 2 shown
  static int32_t block11(SCRIPT_ARGS, State* P) {
    return ShowSide<11, 2, PartLines{185, 186, 187, 188}>(C, R, S, P->block11, P->params,
                                                          RightSide);
  }
  // block 12: both right pods gone: the right wing lost
  static int32_t block12(SCRIPT_ARGS, State* P) {
    return LoseWing<12, WingLines{196, 197, 198, {199, 200, 201, 202}, 203, 204}>(
        C, R, S, P->block12, P->params, RightSide);
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8, &block9, &block10, &block11, &block12>(C, R, S,
                                                                                          P);
  }
};

// The four reticles held on the target's outer mounts (ordered again on every tick) and set to
// state 1 one after the other, 20.0 apart, once; ends once the fourth is idle.
template <class U>
struct targetouterturrets {
  static constexpr frame::FixedString procName = "targetouterturrets";
  static constexpr bool entryBlock = false;
  struct Params {
    Word reticle_target;
    Word reticle1;
    Word reticle2;
    Word reticle3;
    Word reticle4;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::TimedBlockWords block1;
    frame::BlockWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 3 + 2 + 5) * 4);

  // A reticle's mount on the target and the variable of its offset across.
  struct Order {
    Word Params::*reticle;
    int16_t mount;
    int32_t across;
  };
  static constexpr Order Orders[4] = {{&Params::reticle1, -1, U::reticle_offset_x1},
                                      {&Params::reticle2, -7, U::reticle_offset_x1},
                                      {&Params::reticle3, -3, U::reticle_offset_x2},
                                      {&Params::reticle4, -5, U::reticle_offset_x2}};

  static bool Hang(engine::HostServices* S, const Params& p, const Order& o) {
    return frame::ObjectToMount(S, RefObject(p.*o.reticle), RefObject(p.reticle_target), o.mount,
                                0, static_cast<int16_t>(Var(S, U::reticle_offset_y)),
                                static_cast<int16_t>(Var(S, o.across)));
  }

  // block 0: the reticles ordered onto their mounts, on every tick
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    TRIGGER(true);
    PROC_BLOCK(0)
      Var(S, U::reticle_offset_y) = -200;
      Var(S, U::reticle_offset_x1) = -150;
      Var(S, U::reticle_offset_x2) = -50;
      WAIT_UNTIL(223, Hang(S, p, Orders[0]));
      WAIT_UNTIL(224, Hang(S, p, Orders[1]));
      WAIT_UNTIL(225, Hang(S, p, Orders[2]));
      WAIT_UNTIL(226, Hang(S, p, Orders[3]));
    END_BLOCK
  }
  // block 1: the reticles come alive one after the other, once
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Params& p = P->params;
    TRIGGER(Var(S, U::reticle_animations_initialized) == 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(230, frame::SetObjectState(S, RefObject(p.reticle1), 1));
      WAIT_TIME(231, 20.0f);
      WAIT_UNTIL(232, frame::SetObjectState(S, RefObject(p.reticle2), 1));
      WAIT_TIME(233, 20.0f);
      WAIT_UNTIL(234, frame::SetObjectState(S, RefObject(p.reticle3), 1));
      WAIT_TIME(235, 20.0f);
      WAIT_UNTIL(236, frame::SetObjectState(S, RefObject(p.reticle4), 1));
      Var(S, U::reticle_animations_initialized) = 1;
    END_BLOCK
  }
  // block 2: all four alive and the last one idle: the procedure ends
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Var(S, U::reticle_animations_initialized) == 1);
    PROC_BLOCK(2)
      WAIT_UNTIL(241, frame::ObjectIdle(S, RefObject(P->params.reticle4)));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

// A volley's parameters, for the tables of the units that start them.
struct VolleyParams {
  Word object1;
  Word object2;
  Word hide_group;
  Word show_group;
};
struct HittingVolleyParams {
  Word object1;
  Word object2;
  Word hide_group;
  Word show_group1;
  Word show_group2;
  Word impact_centre;
  Word impact_radius;
  Word player_warp_marker;
  Word partner_warp_marker;
};

// A rocket volley into the street: two rockets launched 10.0 apart; 20.0 after the second the
// intact ground is hidden and the smashed ground shown; the rockets removed 60.0 later.
template <class U>
struct incoming {
  static constexpr frame::FixedString procName = "incoming";
  static constexpr bool entryBlock = true;
  using Params = VolleyParams;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 4) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      WAIT_UNTIL(514, frame::SetObjectState(S, RefObject(p.object1), 0));
      WAIT_TIME(515, 10.0f);
      WAIT_UNTIL(516, frame::SetObjectState(S, RefObject(p.object2), 0));
      WAIT_TIME(517, 20.0f);
      WAIT_UNTIL(518, stdprocs::SetGroupHidden(S, p.hide_group, 1));
      WAIT_UNTIL(519, stdprocs::SetGroupHidden(S, p.show_group, 0));
      WAIT_TIME(520, 60.0f);
      WAIT_UNTIL(521, frame::RemoveObjectWait(S, p.object1));
      WAIT_UNTIL(522, frame::RemoveObjectWait(S, p.object2));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// A rocket volley that hits: as `incoming`, but the second rocket lands 19.0 after its launch,
// when the barrage hits throw a player standing in the impact area to his warp marker; the
// ground changes 1.0 later, with two groups shown.
template <class U>
struct incoming_with_new_collision {
  static constexpr frame::FixedString procName = "incoming_with_new_collision";
  static constexpr bool entryBlock = true;
  using Params = HittingVolleyParams;
  struct State {
    Word runningFlag;
    struct {
      Word activeFlag;
      float waitTimer;
      typename stdprocs::barrage_hit_player<U>::State hitPlayer;
      typename stdprocs::barrage_hit_partner<U>::State hitPartner;
      Word lineCursor;
    } block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 8 + 8 + 1 + 9) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      WAIT_UNTIL(545, frame::SetObjectState(S, RefObject(p.object1), 0));
      WAIT_TIME(546, 10.0f);
      WAIT_UNTIL(547, frame::SetObjectState(S, RefObject(p.object2), 0));
      WAIT_TIME(548, 19.0f);
      frame::StartProcInBackground<stdprocs::barrage_hit_player<U>>(
          U::pending, B.hitPlayer, p.impact_centre, p.impact_radius, p.player_warp_marker);
      frame::StartProcInBackground<stdprocs::barrage_hit_partner<U>>(
          U::pending, B.hitPartner, p.impact_centre, p.impact_radius, p.partner_warp_marker);
      WAIT_TIME(551, 1.0f);
      WAIT_UNTIL(552, stdprocs::SetGroupHidden(S, p.hide_group, 1));
      WAIT_UNTIL(553, stdprocs::SetGroupHidden(S, p.show_group1, 0));
      WAIT_UNTIL(554, stdprocs::SetGroupHidden(S, p.show_group2, 0));
      WAIT_TIME(555, 60.0f);
      WAIT_UNTIL(556, frame::RemoveObjectWait(S, p.object1));
      WAIT_UNTIL(557, frame::RemoveObjectWait(S, p.object2));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// --- A carrier's set-up of the fight ---

// The states of the four part controllers and the damage monitor that a carrier's set-up block
// starts together; they live in that block's words, in this order.
template <class U>
struct PartControllerStates {
  typename helicopter_rocket_controller<U>::State rockets;
  typename helicopter_spread_controller<U>::State spreadGuns;
  typename helicopter_gun_controller<U>::State gun;
  typename helicopter_cockpit_controller<U>::State cockpit;
  typename helicopter_damage_state_monitor<U>::State damage;
};

// The part controllers started in the background with the tuning block's hit points, then the
// damage monitor with the pods' effects and the wings (the monitor's parameter order).
template <class U>
void StartPartControllers(PartControllerStates<U>& c, Word helicopter, int32_t rocketHp,
                          int32_t spreadHp, int32_t gunHp, int32_t cockpitHp,
                          const typename helicopter_damage_state_monitor<U>::Params& damage) {
  frame::StartProcInBackground<helicopter_rocket_controller<U>>(U::pending, c.rockets, helicopter,
                                                                rocketHp);
  frame::StartProcInBackground<helicopter_spread_controller<U>>(U::pending, c.spreadGuns,
                                                                helicopter, spreadHp);
  frame::StartProcInBackground<helicopter_gun_controller<U>>(U::pending, c.gun, helicopter, gunHp);
  frame::StartProcInBackground<helicopter_cockpit_controller<U>>(U::pending, c.cockpit,
                                                                 helicopter, cockpitHp);
  frame::StartProcInBackground<helicopter_damage_state_monitor<U>>(
      U::pending, c.damage, damage.helicopter, damage.right_outer_fx, damage.right_inner_fx,
      damage.left_inner_fx, damage.left_outer_fx, damage.right_wing, damage.left_wing);
}

// Something that hangs on the helicopter (a pod's effect, a wing) and the mount it hangs at.
struct Mounted {
  int32_t object;
  int32_t mount;
};
inline bool Hang(engine::HostServices* S, int32_t helicopter, const Mounted& m) {
  return frame::AttachObjectToMount(S, m.object, helicopter, m.mount);
}

}  // namespace em
