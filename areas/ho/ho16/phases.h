// The tank fight's four phases: the right side's guns (one), the left side's (two), the rocket
// parts and shields while the cannon shoots the pillars down onto the players (three), the engine
// (four). Each phase opens its parts, watches their hit points and hands on to the next when
// they are exactly 0. Templates over the carrying unit U, using its variables by name.
#pragma once

#include "areas/ho/ho16/tank.h"

namespace ho {

using engine::PartActive;
using engine::PartControl;
using engine::PartInvulnerable;

using frame::WordSum;

struct PhaseParams {
  Word tank;
  Word part_highlight1;
  Word part_highlight2;
  Word part_highlight3;
};

// A side's health in phases one and two: the sum of its three parts' hit points.
template <class U>
void SumSideHealth(HostServices* S) {
  Var(S, U::health) = WordSum(WordSum(Var(S, U::hp1), Var(S, U::hp2)), Var(S, U::hp3));
}

// Phase one: "L2", "S21", "S22" open; spread guns and laser take turns until all are gone.
template <class U>
struct phase1 {
  static constexpr frame::FixedString procName = "phase1";
  static constexpr bool entryBlock = false;
  using Params = PhaseParams;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::BlockWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::TimedBlockWords block8;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 5 * 3 + 2 + 1 + 1 + 3 + 4) * 4);

  static bool BothGroupsLive(HostServices* S) {
    return Var(S, U::phase_one_initialized) == 1 && Var(S, U::turret_laser_destroyed) == 0 &&
           Var(S, U::turret_spreadguns_destroyed) == 0;
  }

  // block 0: the right side's highlights set and its parts opened
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    const int32_t tank = RefObject(p.tank);
    TRIGGER(Var(S, U::phase_one_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(36, ReadTankPart(S, tank, "S21", U::hp1));
      WAIT_UNTIL(37, ReadTankPart(S, tank, "S22", U::hp2));
      WAIT_UNTIL(38, ReadTankPart(S, tank, "L2", U::hp3));
      SumSideHealth<U>(S);
      WAIT_UNTIL(42, MoveHighlight(S, RefObject(p.part_highlight1), tank, -9));
      WAIT_UNTIL(43, PrimeHighlight(S, RefObject(p.part_highlight1)));
      WAIT_UNTIL(44, MoveHighlight(S, RefObject(p.part_highlight2), tank, -10));
      WAIT_UNTIL(45, PrimeHighlight(S, RefObject(p.part_highlight2)));
      WAIT_UNTIL(46, MoveHighlight(S, RefObject(p.part_highlight3), tank, -11));
      WAIT_UNTIL(47, PrimeHighlight(S, RefObject(p.part_highlight3)));
      WAIT_TIME(48, 1.0f);
      WAIT_UNTIL(49, frame::ObjectIdle(S, RefObject(p.part_highlight3)));
      WAIT_UNTIL(50, frame::SwitchObject(S, RefObject(p.part_highlight1), true));
      WAIT_UNTIL(51, frame::SwitchObject(S, RefObject(p.part_highlight2), true));
      WAIT_UNTIL(52, frame::SwitchObject(S, RefObject(p.part_highlight3), true));
      WAIT_UNTIL(55, SetTankPart(S, tank, "L2", PartInvulnerable, 0));
      WAIT_UNTIL(56, SetTankPart(S, tank, "S21", PartInvulnerable, 0));
      WAIT_UNTIL(57, SetTankPart(S, tank, "S22", PartInvulnerable, 0));
      WAIT_UNTIL(58, SetTankPart(S, tank, "S21", PartControl, 1));
      WAIT_UNTIL(59, SetTankPart(S, tank, "S22", PartControl, 1));
      Var(S, U::phase_one_initialized) = 1;
    END_BLOCK
  }

  // block 1: the spread guns' turn, 20.0 apart, for 150.0
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(BothGroupsLive(S) && Var(S, U::turret_pattern) == 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(71, SetTankPart(S, tank, "L2", PartActive, 0));
      WAIT_UNTIL(72, SetTankPart(S, tank, "S21", PartActive, 1));
      WAIT_TIME(73, 20.0f);
      WAIT_UNTIL(74, SetTankPart(S, tank, "S22", PartActive, 1));
      WAIT_TIME(75, 150.0f);
      Var(S, U::turret_pattern) = 1;
    END_BLOCK
  }

  // block 2: the laser's turn for 150.0
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(BothGroupsLive(S) && Var(S, U::turret_pattern) == 1);
    PROC_BLOCK(2)
      WAIT_UNTIL(86, SetTankPart(S, tank, "L2", PartActive, 1));
      WAIT_UNTIL(87, SetTankPart(S, tank, "S21", PartActive, 0));
      WAIT_UNTIL(88, SetTankPart(S, tank, "S22", PartActive, 0));
      WAIT_TIME(89, 150.0f);
      Var(S, U::turret_pattern) = 0;
    END_BLOCK
  }

  // block 3: the laser alone: 120.0 firing, 60.0 resting, over and over
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_one_initialized) == 1 && Var(S, U::turret_spreadguns_destroyed) == 1 &&
            Var(S, U::turret_laser_destroyed) == 0 && Var(S, U::turret_pattern) < 3 &&
            Var(S, U::health) > 0);
    PROC_BLOCK(3)
      Var(S, U::turret_pattern) = 2;
      WAIT_UNTIL(102, SetTankPart(S, tank, "L2", PartActive, 1));
      WAIT_TIME(103, 120.0f);
      WAIT_UNTIL(104, SetTankPart(S, tank, "L2", PartActive, 0));
      WAIT_TIME(105, 60.0f);
    END_BLOCK
  }

  // block 4: the spread guns alone, both on for good
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_one_initialized) == 1 && Var(S, U::turret_laser_destroyed) == 1 &&
            Var(S, U::turret_spreadguns_destroyed) == 0 && Var(S, U::turret_pattern) < 2 &&
            Var(S, U::health) > 0);
    PROC_BLOCK(4)
      Var(S, U::turret_pattern) = 2;
      WAIT_UNTIL(117, SetTankPart(S, tank, "S21", PartActive, 1));
      WAIT_TIME(118, 20.0f);
      WAIT_UNTIL(119, SetTankPart(S, tank, "S22", PartActive, 1));
    END_BLOCK
  }

  // block 5: the three parts' hit points, every tick
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = P->block5;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_one_initialized) == 1);
    PROC_BLOCK(5)
      WAIT_UNTIL(124, ReadTankPart(S, tank, "S21", U::hp1));
      WAIT_UNTIL(125, ReadTankPart(S, tank, "S22", U::hp2));
      WAIT_UNTIL(126, ReadTankPart(S, tank, "L2", U::hp3));
      SumSideHealth<U>(S);
    END_BLOCK
  }

  // block 6: both spread guns gone
  static int32_t block6(SCRIPT_ARGS, State* P) {
    return frame::OnceFlagBlock(
        S, P->block6,
        Var(S, U::phase_one_initialized) == 1 && WordSum(Var(S, U::hp1), Var(S, U::hp2)) <= 0,
        U::turret_spreadguns_destroyed);
  }

  // block 7: the laser gone
  static int32_t block7(SCRIPT_ARGS, State* P) {
    return frame::OnceFlagBlock(S, P->block7,
                                Var(S, U::phase_one_initialized) == 1 && Var(S, U::hp3) <= 0,
                                U::turret_laser_destroyed);
  }

  // block 8: all three at exactly 0: 60.0 later phase two
  static int32_t block8(SCRIPT_ARGS, State* P) {
    auto& B = P->block8;
    TRIGGER(Var(S, U::phase_one_initialized) == 1 && Var(S, U::health) == 0);
    PROC_BLOCK(8)
      WAIT_TIME(149, 60.0f);
      Var(S, U::tank_phase) = 2;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                   P->block6, P->block7, P->block8)
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8>(C, R, S, P);
  }
};

// Phase two: the tank turns, "L1", "S11", "S12" open; the laser and the spread guns alternate
// on the tank's rhythm until all are gone; then two waves and, 200.0 later, phase three.
template <class U>
struct phase2 {
  static constexpr frame::FixedString procName = "phase2";
  static constexpr bool entryBlock = false;
  using Params = PhaseParams;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::BlockWords block2;
    frame::TimedBlockWords block3;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 3 + 2 + 3 + 4) * 4);


  // block 0: the tank turned, the left side's highlights set and its parts opened
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    const int32_t tank = RefObject(p.tank);
    TRIGGER(Var(S, U::phase_two_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(168, ReadTankPart(S, tank, "S11", U::hp1));
      WAIT_UNTIL(169, ReadTankPart(S, tank, "S12", U::hp2));
      WAIT_UNTIL(170, ReadTankPart(S, tank, "L1", U::hp3));
      SumSideHealth<U>(S);
      WAIT_UNTIL(174, frame::SetObjectState(S, tank, 2));
      WAIT_TIME(175, 1.0f);
      WAIT_UNTIL(176, frame::ObjectIdle(S, tank));
      WAIT_UNTIL(179, frame::SwitchObject(S, RefObject(p.part_highlight1), false));
      WAIT_UNTIL(180, frame::SwitchObject(S, RefObject(p.part_highlight2), false));
      WAIT_UNTIL(181, frame::SwitchObject(S, RefObject(p.part_highlight3), false));
      WAIT_UNTIL(182, MoveHighlight(S, RefObject(p.part_highlight1), tank, -5));
      WAIT_UNTIL(183, PrimeHighlight(S, RefObject(p.part_highlight1)));
      WAIT_UNTIL(184, MoveHighlight(S, RefObject(p.part_highlight2), tank, -6));
      WAIT_UNTIL(185, PrimeHighlight(S, RefObject(p.part_highlight2)));
      WAIT_UNTIL(186, MoveHighlight(S, RefObject(p.part_highlight3), tank, -7));
      WAIT_UNTIL(187, PrimeHighlight(S, RefObject(p.part_highlight3)));
      WAIT_TIME(188, 1.0f);
      WAIT_UNTIL(189, frame::ObjectIdle(S, RefObject(p.part_highlight3)));
      WAIT_UNTIL(190, frame::SwitchObject(S, RefObject(p.part_highlight1), true));
      WAIT_UNTIL(191, frame::SwitchObject(S, RefObject(p.part_highlight2), true));
      WAIT_UNTIL(192, frame::SwitchObject(S, RefObject(p.part_highlight3), true));
      WAIT_UNTIL(195, SetTankPart(S, tank, "L1", PartInvulnerable, 0));
      WAIT_UNTIL(196, SetTankPart(S, tank, "S11", PartInvulnerable, 0));
      WAIT_UNTIL(197, SetTankPart(S, tank, "S12", PartInvulnerable, 0));
      WAIT_UNTIL(199, SetTankPart(S, tank, "L1", PartActive, 1));
      WAIT_TIME(200, 20.0f);
      WAIT_UNTIL(201, SetTankPart(S, tank, "S11", PartActive, 0));
      WAIT_UNTIL(202, SetTankPart(S, tank, "S11", PartControl, 1));
      WAIT_TIME(203, 20.0f);
      WAIT_UNTIL(204, SetTankPart(S, tank, "S12", PartActive, 0));
      WAIT_UNTIL(205, SetTankPart(S, tank, "S12", PartControl, 1));
      Var(S, U::phase_two_initialized) = 1;
    END_BLOCK
  }

  // block 1: the firing cycle: tank state 3, the spread guns until it is idle, the laser for 60.0
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_two_initialized) == 1 && Var(S, U::health) > 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(218, frame::SetObjectState(S, tank, 3));
      WAIT_TIME(219, 60.0f);
      WAIT_UNTIL(220, SetTankPart(S, tank, "L1", PartActive, 0));
      WAIT_UNTIL(221, SetTankPart(S, tank, "S11", PartActive, 1));
      WAIT_UNTIL(222, SetTankPart(S, tank, "S12", PartActive, 1));
      WAIT_UNTIL(223, frame::ObjectIdle(S, tank));
      WAIT_UNTIL(224, SetTankPart(S, tank, "L1", PartActive, 1));
      WAIT_UNTIL(225, SetTankPart(S, tank, "S11", PartActive, 0));
      WAIT_UNTIL(226, SetTankPart(S, tank, "S12", PartActive, 0));
      WAIT_TIME(227, 60.0f);
    END_BLOCK
  }

  // block 2: the three parts' hit points, every tick
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_two_initialized) == 1);
    PROC_BLOCK(2)
      WAIT_UNTIL(232, ReadTankPart(S, tank, "S11", U::hp1));
      WAIT_UNTIL(233, ReadTankPart(S, tank, "S12", U::hp2));
      WAIT_UNTIL(234, ReadTankPart(S, tank, "L1", U::hp3));
      SumSideHealth<U>(S);
    END_BLOCK
  }

  // block 3: all three at exactly 0: the waves once the tank is idle, phase three 200.0 later
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_two_initialized) == 1 && Var(S, U::health) == 0);
    PROC_BLOCK(3)
      WAIT_UNTIL(243, frame::ObjectIdle(S, tank));
      S->StartWave(1603);
      S->StartWave(1604);
      WAIT_TIME(246, 200.0f);
      Var(S, U::tank_phase) = 3;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3)
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3>(C, R, S, P);
  }
};

// A piece of debris dropped from the ceiling: switched off, set falling, back on once it lies.
template <class U>
struct drop_debris {
  static constexpr frame::FixedString procName = "drop_debris";
  static constexpr bool entryBlock = true;
  struct Params {
    Word debris;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const int32_t debris = RefObject(P->params.debris);
    PROC_BLOCK(0)
      WAIT_UNTIL(791, frame::SwitchObject(S, debris, false));
      WAIT_UNTIL(792, frame::SetObjectState(S, debris, 0));
      WAIT_TIME(793, 5.0f);
      WAIT_UNTIL(794, frame::ObjectIdle(S, debris));
      WAIT_UNTIL(795, frame::SwitchObject(S, debris, true));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// One of the nine debris objects (2450 to 2458) dropped by its index, 1 to 9.
template <class U>
struct falling_debris {
  static constexpr frame::FixedString procName = "falling_debris";
  static constexpr bool entryBlock = false;
  struct Params {
    Word debris_index;
  };
  struct DropWords {
    Word activeFlag;
    typename drop_debris<U>::State drop;
    Word lineCursor;
  };
  struct State {
    Word runningFlag;
    DropWords blocks[9];
    Params params;
  };
  static_assert(sizeof(State) == (1 + 9 * 7 + 1) * 4);

  template <int K>
  static void StopAll(State* P) {
    for (auto& b : P->blocks) b.activeFlag = 0;
    P->runningFlag = 0;
  }

  template <int K, int Line>
  static int32_t Drop(SCRIPT_ARGS, State* P) {
    auto& B = P->blocks[K];
    TRIGGER(P->params.debris_index == K + 1);
    PROC_BLOCK(K)
      CALL(Line, drop_debris<U>, B.drop, frame::UnitObjectRef(U::unitNumber, 2450 + K));
    }
    StopAll<K>(P);
    return 0;
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&Drop<0, 748>, &Drop<1, 752>, &Drop<2, 756>, &Drop<3, 760>,
                                &Drop<4, 764>, &Drop<5, 768>, &Drop<6, 772>, &Drop<7, 776>,
                                &Drop<8, 780>>(C, R, S, P);
  }
};

// Phase three's cannon: it shoots at the two pillars in turn; after each registered hit it
// stops 120.0 later and rests 60.0 before the next shot.
template <class U>
struct phase3_attack_structure {
  static constexpr frame::FixedString procName = "phase3_attack_structure";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::FlagOnlyWords block4;
  };
  static_assert(sizeof(State) == (1 + 2 + 3 * 3 + 1) * 4);

  // The cannon told to shoot at a pillar, once both are there.
  static bool AttackPillar(HostServices* S, int32_t pillar) {
    GameObject* cannon = S->FindObject(Cannon);
    GameObject* target = cannon == nullptr ? nullptr : S->FindObject(pillar);
    if (target == nullptr) return false;
    S->SendMessage(cannon, engine::MsgTankAttackTarget, engine::AsWord(target));
    return true;
  }
  static bool ReadyForShot(HostServices* S, int32_t firstPillarHit) {
    return Var(S, U::phase3_attack_structure_initialized) == 1 &&
           Var(S, U::ho16_structure_hit) == 0 && Var(S, U::tank_cannon_ready) == 1 &&
           Var(S, U::first_pillar_hit) == firstPillarHit;
  }

  // block 0: the cannon's weapons on
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::phase3_attack_structure_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(361, frame::SendToObject(S, Cannon, engine::MsgTurretWeaponB, 1));
      S->SendMessage(S->FindObject(Cannon), engine::MsgTurretWeaponA, 1);
      Var(S, U::tank_cannon_ready) = 1;
      Var(S, U::phase3_attack_structure_initialized) = 1;
    END_BLOCK
  }
  // block 1: a shot at pillar 2449
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(ReadyForShot(S, 0));
    PROC_BLOCK(1)
      Var(S, U::tank_cannon_ready) = 0;
      Var(S, U::first_pillar_hit) = 1;
      WAIT_TIME(375, 1.0f);
      WAIT_UNTIL(376, AttackPillar(S, 2449));
    END_BLOCK
  }
  // block 2: a shot at pillar 2465
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(ReadyForShot(S, 1));
    PROC_BLOCK(2)
      Var(S, U::tank_cannon_ready) = 0;
      Var(S, U::first_pillar_hit) = 0;
      WAIT_TIME(387, 1.0f);
      WAIT_UNTIL(388, AttackPillar(S, 2465));
    END_BLOCK
  }
  // block 3: after a hit: the cannon stopped 120.0 later, ready again 60.0 after that
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    TRIGGER(Var(S, U::phase3_attack_structure_initialized) == 1 &&
            Var(S, U::ho16_structure_hit) == 1);
    PROC_BLOCK(3)
      WAIT_TIME(395, 120.0f);
      WAIT_UNTIL(396, frame::SendToObject(S, Cannon, engine::MsgTankAttackTarget, 0));
      WAIT_TIME(397, 60.0f);
      Var(S, U::tank_cannon_ready) = 1;
    END_BLOCK
  }
  // block 4: phase four
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    TRIGGER(Var(S, U::tank_phase) == 4);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2, P->block3, P->block4);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

struct Phase3Params {
  Word tank;
  Word part_highlight1;
  Word part_highlight2;
  Word shield1;
  Word shield2;
};

// Phase three: the rocket parts "G31", "G32" open and the cannon at work; with the rockets gone
// the shields open; with rockets and shields at exactly 0, phase four and the pillars removed.
template <class U>
struct phase3 {
  static constexpr frame::FixedString procName = "phase3";
  static constexpr bool entryBlock = false;
  using Params = Phase3Params;
  struct State {
    Word runningFlag;
    struct {
      Word activeFlag;
      float waitTimer;
      typename phase3_attack_structure<U>::State cannon;
      Word lineCursor;
    } block0;
    frame::BlockWords block1;
    frame::TimedBlockWords block2;
    frame::BlockWords block3;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 13 + 2 + 3 + 2 + 5) * 4);

  static void SumHealth(HostServices* S) {
    Var(S, U::health) = WordSum(WordSum(WordSum(Var(S, U::hp1), Var(S, U::hp2)), Var(S, U::hp3)),
                                Var(S, U::hp4));
  }

  // block 0: the tank raised, the rocket parts opened 20.0 apart, the shields ready, the cannon on
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    const int32_t tank = RefObject(p.tank);
    const int32_t h1 = RefObject(p.part_highlight1);
    const int32_t h2 = RefObject(p.part_highlight2);
    const int32_t shield1 = RefObject(p.shield1);
    const int32_t shield2 = RefObject(p.shield2);
    TRIGGER(Var(S, U::phase_three_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(266, frame::SetObjectState(S, tank, 4));
      WAIT_TIME(267, 1.0f);
      WAIT_UNTIL(268, frame::ObjectIdle(S, tank));
      WAIT_UNTIL(271, frame::SwitchObject(S, h1, false));
      WAIT_UNTIL(272, frame::SwitchObject(S, h2, false));
      WAIT_UNTIL(273, MoveHighlight(S, h1, tank, -12));
      WAIT_UNTIL(274, PrimeHighlight(S, h1));
      WAIT_UNTIL(275, MoveHighlight(S, h2, tank, -13));
      WAIT_UNTIL(276, PrimeHighlight(S, h2));
      WAIT_TIME(277, 1.0f);
      WAIT_UNTIL(278, frame::ObjectIdle(S, h2));
      WAIT_UNTIL(279, frame::SwitchObject(S, h1, true));
      WAIT_UNTIL(280, frame::SwitchObject(S, h2, true));
      WAIT_UNTIL(284, frame::RequestObjectState(S, shield1, 2));
      WAIT_UNTIL(285, frame::RequestObjectState(S, shield2, 2));
      ORDER_TURRET_PAIR(287, 288, shield1, shield2, engine::MsgTurretDeactivate, 0);
      WAIT_UNTIL(291, ReadTankPart(S, tank, "G31", U::hp1));
      WAIT_UNTIL(292, ReadTankPart(S, tank, "G32", U::hp2));
      WAIT_UNTIL(293, frame::ReadObjectHitPoints(S, shield1, Var(S, U::hp3)));
      WAIT_UNTIL(294, frame::ReadObjectHitPoints(S, shield2, Var(S, U::hp4)));
      SumHealth(S);
      WAIT_UNTIL(298, SetTankPart(S, tank, "G32", PartInvulnerable, 0));
      WAIT_UNTIL(299, SetTankPart(S, tank, "G31", PartInvulnerable, 0));
      WAIT_UNTIL(301, SetTankPart(S, tank, "G31", PartActive, 1));
      WAIT_TIME(302, 20.0f);
      WAIT_UNTIL(303, SetTankPart(S, tank, "G32", PartActive, 1));
      frame::StartProcInBackground<phase3_attack_structure<U>>(U::pending, B.cannon);
      Var(S, U::phase_three_initialized) = 1;
    END_BLOCK
  }

  // block 1: rocket parts' and shields' hit points, every tick
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Params& p = P->params;
    const int32_t tank = RefObject(p.tank);
    TRIGGER(Var(S, U::phase_three_initialized) == 1);
    PROC_BLOCK(1)
      WAIT_UNTIL(311, ReadTankPart(S, tank, "G31", U::hp1));
      WAIT_UNTIL(312, ReadTankPart(S, tank, "G32", U::hp2));
      WAIT_UNTIL(313, frame::ReadObjectHitPoints(S, RefObject(p.shield1), Var(S, U::hp3)));
      WAIT_UNTIL(314, frame::ReadObjectHitPoints(S, RefObject(p.shield2), Var(S, U::hp4)));
      SumHealth(S);
    END_BLOCK
  }

  // block 2: both rocket parts at exactly 0: the shields opened, a highlight onto them
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const Params& p = P->params;
    const int32_t tank = RefObject(p.tank);
    const int32_t h1 = RefObject(p.part_highlight1);
    TRIGGER(Var(S, U::phase_three_initialized) == 1 && Var(S, U::tank_shield_vulnerable) == 0 &&
            WordSum(Var(S, U::hp1), Var(S, U::hp2)) == 0);
    PROC_BLOCK(2)
      ORDER_TURRET_PAIR(325, 326, RefObject(p.shield1), RefObject(p.shield2),
                        engine::MsgTurretActivate, 0);
      WAIT_UNTIL(335, frame::SwitchObject(S, h1, false));
      WAIT_UNTIL(336, MoveHighlight(S, h1, tank, -18));
      WAIT_UNTIL(337, PrimeHighlight(S, h1));
      WAIT_TIME(338, 1.0f);
      WAIT_UNTIL(339, frame::ObjectIdle(S, h1));
      WAIT_UNTIL(340, frame::SwitchObject(S, h1, true));
      Var(S, U::tank_shield_vulnerable) = 1;
    END_BLOCK
  }

  // block 3: rockets and shields at exactly 0: phase four, the pillars removed
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    TRIGGER(Var(S, U::phase_three_initialized) == 1 && Var(S, U::health) == 0);
    PROC_BLOCK(3)
      Var(S, U::tank_phase) = 4;
      WAIT_UNTIL(352, frame::RemoveObjectWait(S, frame::UnitObjectRef(U::unitNumber, 2449)));
      WAIT_UNTIL(353, frame::RemoveObjectWait(S, frame::UnitObjectRef(U::unitNumber, 2465)));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3)
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3>(C, R, S, P);
  }
};

// Phase four: the cannon stopped, the engine "ENG" opened and two waves; the engine at exactly
// 0 kills the tank.
template <class U>
struct phase4 {
  static constexpr frame::FixedString procName = "phase4";
  static constexpr bool entryBlock = false;
  struct Params {
    Word tank;
    Word part_highlight1;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 2 + 2 + 2) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    const int32_t tank = RefObject(p.tank);
    TRIGGER(Var(S, U::phase_four_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_TIME(417, 5.0f);
      WAIT_UNTIL(420, frame::SendToObject(S, Cannon, engine::MsgTankAttackTarget, 0));
      WAIT_UNTIL(422, MoveHighlight(S, RefObject(p.part_highlight1), tank, -16));
      WAIT_UNTIL(423, PrimeHighlight(S, RefObject(p.part_highlight1)));
      WAIT_UNTIL(424, SetTankPart(S, tank, "ENG", PartInvulnerable, 0));
      WAIT_TIME(426, 20.0f);
      S->StartWave(1601);
      S->StartWave(1602);
      Var(S, U::phase_four_initialized) = 1;
    END_BLOCK
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_four_initialized) == 1);
    PROC_BLOCK(1)
      WAIT_UNTIL(438, ReadTankPart(S, tank, "ENG", U::health));
    END_BLOCK
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const int32_t tank = RefObject(P->params.tank);
    TRIGGER(Var(S, U::phase_four_initialized) == 1 && Var(S, U::health) == 0);
    PROC_BLOCK(2)
      WAIT_UNTIL(446, SetTankPart(S, tank, "ENG", engine::PartDestroyed, 1));
      Var(S, U::tank_isdead) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

}  // namespace ho
