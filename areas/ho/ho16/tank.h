// The tank of ho16 as its fight sees it: the statement forms on the tank and its part highlights,
// the damage-state monitor (sparks below half a part's hit points, a destroyed effect at zero,
// the part's visual swapped for its wreck) and the recoil it plays when the cannon hits a pillar.
// Procedures are templates over the carrying unit U and use its variables by name.
#pragma once

#include "frame/unit.h"

namespace ho {

using engine::GameObject;
using engine::HostServices;
using engine::Word;
using frame::RefObject;
using frame::Var;

inline constexpr int32_t Tank = 2459;
inline constexpr int32_t Cannon = 2446;

// A named part of the tank (object n) given an attribute once the tank is there.
inline bool SetTankPart(HostServices* S, int32_t n, const char* part, const char* code,
                        int32_t value) {
  return frame::SetObjectPartAttribute(S, n, part, code, value);
}

// A part's hit points read into a script variable once the tank is there.
inline bool ReadTankPart(HostServices* S, int32_t n, const char* part, int32_t variable) {
  return frame::ReadPartHitPoints(S, n, part, Var(S, variable));
}

// A part highlight sent to a mount of the tank, 200 above it.
inline bool MoveHighlight(HostServices* S, int32_t highlight, int32_t tank, int16_t mount) {
  return frame::ObjectToMount(S, highlight, tank, mount, 0, 200, 0);
}

// A part highlight primed (state 2).
inline bool PrimeHighlight(HostServices* S, int32_t highlight) {
  return frame::SetObjectState(S, highlight, 2);
}

// An effect object hung on a mount of the tank and started (state 1).
inline bool EffectOntoTank(HostServices* S, int32_t effect, int32_t tank, int16_t mount,
                           int16_t z = 0) {
  if (!frame::ObjectToMount(S, effect, tank, mount, 0, 0, z)) return false;
  frame::SetObjectState(S, effect, 1);
  return true;
}

// One part of the tank as the damage monitor shows it.
struct TankPart {
  const char* part;
  int32_t hp;          // the part's hit point variable
  int32_t groupHp;     // its weapon group's full hit points
  int32_t sparked;     // once-flags
  int32_t destroyed;
  int32_t spark;       // spark effect object
  int32_t wreck;       // destroyed effect object
  int16_t mount;
  int32_t visual;
  int32_t wreckVisual;
};

template <class U>
struct update_tank_damage_state {
  static constexpr frame::FixedString procName = "update_tank_damage_state";
  static constexpr bool entryBlock = false;
  struct Params {
    Word tank;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    frame::BlockWords block6;
    frame::BlockWords block7;
    frame::BlockWords block8;
    frame::TimedBlockWords block9;
    frame::TimedBlockWords block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    frame::TimedBlockWords block13;
    frame::BlockWords block14;
    frame::BlockWords block15;
    frame::BlockWords block16;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 12 * 2 + 5 * 3 + 1) * 4);

  static constexpr TankPart LeftFront = {"S11", U::leftfronthp, U::ho16_tank_spreadgun_hp,
                                         U::leftfrontsparked, U::leftfrontdestroyed, 2471, 2468,
                                         -6, 1, 11};
  static constexpr TankPart LeftMid = {"L1", U::leftmidhp, U::ho16_tank_laser_hp,
                                       U::leftmidsparked, U::leftmiddestroyed, 2472, 2469, -5,
                                       28, 12};
  static constexpr TankPart LeftBack = {"S12", U::leftbackhp, U::ho16_tank_spreadgun_hp,
                                        U::leftbacksparked, U::leftbackdestroyed, 2473, 2470, -7,
                                        3, 13};
  static constexpr TankPart RightFront = {"S22", U::rightfronthp, U::ho16_tank_spreadgun_hp,
                                          U::rightfrontsparked, U::rightfrontdestroyed, 2471,
                                          2468, -11, 4, 14};
  static constexpr TankPart RightMid = {"L2", U::rightmidhp, U::ho16_tank_laser_hp,
                                        U::rightmidsparked, U::rightmiddestroyed, 2472, 2469, -9,
                                        5, 15};
  static constexpr TankPart RightBack = {"S21", U::rightbackhp, U::ho16_tank_spreadgun_hp,
                                         U::rightbacksparked, U::rightbackdestroyed, 2473, 2470,
                                         -10, 6, 16};
  static constexpr TankPart TopRight = {"G32", U::toprighthp, U::ho16_tank_rocket_hp, 0,
                                        U::toprightdestroyed, 0, 2468, -13, 7, 17};
  static constexpr TankPart TopLeft = {"G31", U::toplefthp, U::ho16_tank_rocket_hp, 0,
                                       U::topleftdestroyed, 0, 2469, -12, 8, 18};

  // block 0: every part shown intact, the wrecks and the dead tank hidden
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::tank_damage_state_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(530, frame::SwitchObjectPart(S, tank, 1, 1));
      WAIT_UNTIL(531, frame::SwitchObjectPart(S, tank, 28, 1));
      WAIT_UNTIL(532, frame::SwitchObjectPart(S, tank, 3, 1));
      WAIT_UNTIL(533, frame::SwitchObjectPart(S, tank, 4, 1));
      WAIT_UNTIL(534, frame::SwitchObjectPart(S, tank, 5, 1));
      WAIT_UNTIL(535, frame::SwitchObjectPart(S, tank, 6, 1));
      WAIT_UNTIL(536, frame::SwitchObjectPart(S, tank, 7, 1));
      WAIT_UNTIL(537, frame::SwitchObjectPart(S, tank, 8, 1));
      WAIT_UNTIL(538, frame::SwitchObjectPart(S, tank, 20, 1));
      WAIT_UNTIL(540, frame::SwitchObjectPart(S, tank, 11, 0));
      WAIT_UNTIL(541, frame::SwitchObjectPart(S, tank, 12, 0));
      WAIT_UNTIL(542, frame::SwitchObjectPart(S, tank, 13, 0));
      WAIT_UNTIL(543, frame::SwitchObjectPart(S, tank, 14, 0));
      WAIT_UNTIL(544, frame::SwitchObjectPart(S, tank, 15, 0));
      WAIT_UNTIL(545, frame::SwitchObjectPart(S, tank, 16, 0));
      WAIT_UNTIL(546, frame::SwitchObjectPart(S, tank, 17, 0));
      WAIT_UNTIL(547, frame::SwitchObjectPart(S, tank, 18, 0));
      WAIT_UNTIL(548, frame::SwitchObjectPart(S, tank, 21, 0));
      WAIT_UNTIL(549, frame::SwitchObjectPart(S, tank, 19, 0));
      Var(S, U::tank_damage_state_initialized) = 1;
    END_BLOCK
  }

  // block 1: every part's hit points read back, every tick
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::tank_damage_state_initialized) == 1);
    PROC_BLOCK(1)
      WAIT_UNTIL(555, ReadTankPart(S, tank, "S11", U::leftfronthp));
      WAIT_UNTIL(556, ReadTankPart(S, tank, "L1", U::leftmidhp));
      WAIT_UNTIL(557, ReadTankPart(S, tank, "S12", U::leftbackhp));
      WAIT_UNTIL(558, ReadTankPart(S, tank, "S22", U::rightfronthp));
      WAIT_UNTIL(559, ReadTankPart(S, tank, "L2", U::rightmidhp));
      WAIT_UNTIL(560, ReadTankPart(S, tank, "S21", U::rightbackhp));
      WAIT_UNTIL(561, ReadTankPart(S, tank, "G32", U::toprighthp));
      WAIT_UNTIL(562, ReadTankPart(S, tank, "G31", U::toplefthp));
    END_BLOCK
  }

  // Sparks on a part below half its group's hit points, hung on the tank and shown once.
  template <int K, int Attach, int Show>
  static int32_t Sparks(SCRIPT_ARGS, frame::BlockWords& B, State* P, const TankPart& t) {
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, t.hp) < Var(S, t.groupHp) / 2 && Var(S, t.sparked) == 0);
    PROC_BLOCK(K)
      WAIT_UNTIL(Attach, frame::AttachObjectToMount(S, t.spark, tank, t.mount));
      WAIT_UNTIL(Show, frame::SetObjectState(S, t.spark, 1));
      Var(S, t.sparked) = 1;
    END_BLOCK
  }

  // The same shown twice, 1.0 after hanging it and 1.0 apart.
  template <int K, int Attach, int Pause1, int Show, int Pause2, int Show2>
  static int32_t SparksTwice(SCRIPT_ARGS, frame::TimedBlockWords& B, State* P,
                             const TankPart& t) {
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, t.hp) < Var(S, t.groupHp) / 2 && Var(S, t.sparked) == 0);
    PROC_BLOCK(K)
      WAIT_UNTIL(Attach, frame::AttachObjectToMount(S, t.spark, tank, t.mount));
      WAIT_TIME(Pause1, 1.0f);
      WAIT_UNTIL(Show, frame::SetObjectState(S, t.spark, 1));
      WAIT_TIME(Pause2, 1.0f);
      WAIT_UNTIL(Show2, frame::SetObjectState(S, t.spark, 1));
      Var(S, t.sparked) = 1;
    END_BLOCK
  }

  // A destroyed part: its wreck effect hung on the tank and shown, the part destroyed and its
  // visual swapped for the wreck.
  template <int K, int Attach, int Show, int Dest, int Off, int On>
  static int32_t Wreck(SCRIPT_ARGS, frame::BlockWords& B, const TankPart& t) {
    TRIGGER(Var(S, t.hp) < 1 && Var(S, t.destroyed) == 0);
    PROC_BLOCK(K)
      WAIT_UNTIL(Attach, frame::AttachObjectToMount(S, t.wreck, Tank, t.mount));
      WAIT_UNTIL(Show, frame::SetObjectState(S, t.wreck, 1));
      Var(S, t.destroyed) = 1;
      WAIT_UNTIL(Dest, SetTankPart(S, Tank, t.part, engine::PartDestroyed, 1));
      WAIT_UNTIL(Off, frame::SwitchObjectPart(S, Tank, t.visual, 0));
      WAIT_UNTIL(On, frame::SwitchObjectPart(S, Tank, t.wreckVisual, 1));
    END_BLOCK
  }

  // The same with the wreck effect shown twice, 1.0 after hanging it and 1.0 apart.
  template <int K, int Attach, int Pause1, int Show, int Pause2, int Show2, int Dest, int Off,
            int On>
  static int32_t WreckTwice(SCRIPT_ARGS, frame::TimedBlockWords& B, const TankPart& t) {
    TRIGGER(Var(S, t.hp) < 1 && Var(S, t.destroyed) == 0);
    PROC_BLOCK(K)
      WAIT_UNTIL(Attach, frame::AttachObjectToMount(S, t.wreck, Tank, t.mount));
      WAIT_TIME(Pause1, 1.0f);
      WAIT_UNTIL(Show, frame::SetObjectState(S, t.wreck, 1));
      WAIT_TIME(Pause2, 1.0f);
      WAIT_UNTIL(Show2, frame::SetObjectState(S, t.wreck, 1));
      Var(S, t.destroyed) = 1;
      WAIT_UNTIL(Dest, SetTankPart(S, Tank, t.part, engine::PartDestroyed, 1));
      WAIT_UNTIL(Off, frame::SwitchObjectPart(S, Tank, t.visual, 0));
      WAIT_UNTIL(On, frame::SwitchObjectPart(S, Tank, t.wreckVisual, 1));
    END_BLOCK
  }

  static int32_t block2(SCRIPT_ARGS, State* P) {
    return Sparks<2, 575, 576>(C, R, S, P->block2, P, LeftFront);
  }
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return Wreck<3, 582, 583, 585, 586, 587>(C, R, S, P->block3, LeftFront);
  }
  static int32_t block4(SCRIPT_ARGS, State* P) {
    return Sparks<4, 595, 596>(C, R, S, P->block4, P, LeftMid);
  }
  static int32_t block5(SCRIPT_ARGS, State* P) {
    return Wreck<5, 602, 603, 605, 606, 607>(C, R, S, P->block5, LeftMid);
  }
  static int32_t block6(SCRIPT_ARGS, State* P) {
    return Sparks<6, 615, 616>(C, R, S, P->block6, P, LeftBack);
  }
  static int32_t block7(SCRIPT_ARGS, State* P) {
    return Wreck<7, 622, 623, 625, 626, 627>(C, R, S, P->block7, LeftBack);
  }
  static int32_t block8(SCRIPT_ARGS, State* P) {
    return Sparks<8, 635, 636>(C, R, S, P->block8, P, RightFront);
  }
  static int32_t block9(SCRIPT_ARGS, State* P) {
    return WreckTwice<9, 642, 643, 644, 645, 646, 648, 649, 650>(C, R, S, P->block9, RightFront);
  }
  static int32_t block10(SCRIPT_ARGS, State* P) {
    return SparksTwice<10, 658, 659, 660, 661, 662>(C, R, S, P->block10, P, RightMid);
  }
  static int32_t block11(SCRIPT_ARGS, State* P) {
    return WreckTwice<11, 668, 669, 670, 671, 672, 674, 675, 676>(C, R, S, P->block11, RightMid);
  }
  // block 12: the right-back sparks, shown twice, a further 1.0 before the flag
  static int32_t block12(SCRIPT_ARGS, State* P) {
    auto& B = P->block12;
    const int32_t tank = RefObject(P->params.tank);
    const TankPart& t = RightBack;
    TRIGGER(Var(S, t.hp) < Var(S, t.groupHp) / 2 && Var(S, t.sparked) == 0);
    PROC_BLOCK(12)
      WAIT_UNTIL(684, frame::AttachObjectToMount(S, t.spark, tank, t.mount));
      WAIT_TIME(685, 1.0f);
      WAIT_UNTIL(686, frame::SetObjectState(S, t.spark, 1));
      WAIT_TIME(687, 1.0f);
      WAIT_UNTIL(688, frame::SetObjectState(S, t.spark, 1));
      WAIT_TIME(689, 1.0f);
      Var(S, t.sparked) = 1;
    END_BLOCK
  }
  static int32_t block13(SCRIPT_ARGS, State* P) {
    return WreckTwice<13, 695, 696, 697, 698, 699, 701, 702, 703>(C, R, S, P->block13, RightBack);
  }
  static int32_t block14(SCRIPT_ARGS, State* P) {
    return Wreck<14, 711, 712, 714, 715, 716>(C, R, S, P->block14, TopRight);
  }
  static int32_t block15(SCRIPT_ARGS, State* P) {
    return Wreck<15, 724, 725, 727, 728, 729>(C, R, S, P->block15, TopLeft);
  }

  // block 16: the tank dead: its dead look switched on and the monitor ends
  static int32_t block16(SCRIPT_ARGS, State* P) {
    auto& B = P->block16;
    TRIGGER(Var(S, U::tank_isdead) == 1);
    PROC_BLOCK(16)
      WAIT_UNTIL(736, frame::SwitchObjectPart(S, Tank, 19, 1));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                   P->block6, P->block7, P->block8, P->block9, P->block10, P->block11,
                   P->block12, P->block13, P->block14, P->block15, P->block16)
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8, &block9, &block10, &block11, &block12,
                                &block13, &block14, &block15, &block16>(C, R, S, P);
  }
};

// The tank's recoil when a pillar hit asks for it: state 40 in phase three (at least 5.0),
// state 50 in phase four; the request is cleared when the tank is idle again.
template <class U>
struct tank_recoil {
  static constexpr frame::FixedString procName = "tank_recoil";
  static constexpr bool entryBlock = false;
  struct Params {
    Word tank;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::BlockWords block1;
    frame::FlagOnlyWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 2 + 1 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::tank_recoil_request) == 1 && Var(S, U::tank_is_recoiling) == 0 &&
            Var(S, U::tank_phase) == 3);
    PROC_BLOCK(0)
      Var(S, U::tank_is_recoiling) = 1;
      WAIT_UNTIL(500, frame::SetObjectState(S, tank, 40));
      WAIT_TIME(501, 5.0f);
      WAIT_UNTIL(502, frame::ObjectIdle(S, tank));
      Var(S, U::tank_is_recoiling) = 0;
      Var(S, U::tank_recoil_request) = 0;
    END_BLOCK
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::tank_recoil_request) == 1 && Var(S, U::tank_is_recoiling) == 0 &&
            Var(S, U::tank_phase) == 4);
    PROC_BLOCK(1)
      Var(S, U::tank_is_recoiling) = 1;
      WAIT_UNTIL(514, frame::SetObjectState(S, tank, 50));
      WAIT_UNTIL(515, frame::ObjectIdle(S, tank));
      Var(S, U::tank_is_recoiling) = 0;
      Var(S, U::tank_recoil_request) = 0;
    END_BLOCK
  }
  // block 2: the tank dead
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Var(S, U::tank_isdead) == 1);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

}  // namespace ho
