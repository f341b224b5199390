// The APC's damage model: the guns controller gives the three turret parts ("rt1" to "rt3") their
// hit points and pushes the unit's gun switches to them every tick; the health monitor gives the
// mine layer ("ml") its hit points, reads every part and both back doors back each tick, counts
// the doors' damage into one shared pool while they are vulnerable, marks each part destroyed
// with its effects, and once everything is destroyed declares the APC dying and picks its final
// reaction from the running behaviour. boom_fx hangs a destroyed part's effects on the APC,
// final_boom_fx throws the turret effects about it as it dies.
#pragma once

#include "areas/zo/zo18/apc.h"

namespace zo {

using engine::PartActive;
using engine::PartDestroyed;
using engine::PartHitPoints;
using engine::PartInvulnerable;

// A destroyed part's effects: the first hung on the APC and started, 30.0 later the second,
// which goes again 600.0 later.
template <class U>
struct boom_fx {
  static constexpr frame::FixedString procName = "boom_fx";
  static constexpr bool entryBlock = true;
  struct Params {
    Word effect1;
    Word effect2;
    Word mount;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 3) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      frame::SpawnPlacement(S, p.effect1);
      WAIT_TIME(858, 1.0f);
      WAIT_UNTIL(859, frame::AttachObjectToMount(S, frame::RefObject(p.effect1), Apc, p.mount));
      WAIT_UNTIL(860, frame::SetObjectState(S, frame::RefObject(p.effect1), 1));
      WAIT_TIME(861, 30.0f);
      frame::SpawnPlacement(S, p.effect2);
      WAIT_UNTIL(863, frame::AttachObjectToMount(S, frame::RefObject(p.effect2), Apc, p.mount));
      WAIT_TIME(864, 600.0f);
      WAIT_UNTIL(865, frame::RemoveObjectWait(S, p.effect2));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The dying APC: the three turret effects thrown to random places over it, 5.0, 5.0 and 10.0
// apart.
template <class U>
struct final_boom_fx {
  static constexpr frame::FixedString procName = "final_boom_fx";
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
  };
  static_assert(sizeof(State) == (1 + 3) * 4);

  static void Draw(engine::HostServices* S) {
    Var(S, U::randomx) = S->RandomInt(-200, 200);
    Var(S, U::randomy) = S->RandomInt(-400, 400);
  }
  static bool Throw(engine::HostServices* S, int32_t effect) {
    return frame::ObjectToMount(S, effect, Apc, 1, static_cast<int16_t>(Var(S, U::randomx)),
                                static_cast<int16_t>(Var(S, U::randomy)), 330) &&
           frame::SetObjectState(S, effect, 1);
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      Draw(S);
      WAIT_UNTIL(875, Throw(S, 1778));
      WAIT_TIME(877, 5.0f);
      Draw(S);
      WAIT_UNTIL(880, Throw(S, 1779));
      WAIT_TIME(882, 5.0f);
      Draw(S);
      WAIT_UNTIL(885, Throw(S, 1780));
      WAIT_TIME(887, 10.0f);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The turrets: hit points given once, then "INVU" and "ACTI" pushed from gunsinvulnerable and
// gunsactive every tick until the three read-back hit points add up to 0 or less.
template <class U>
struct apc_guns_controller {
  static constexpr frame::FixedString procName = "apc_guns_controller";
  static constexpr bool entryBlock = false;
  using Params = ApcParams;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::FlagOnlyWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 1) * 4);

  static bool Part(engine::HostServices* S, Word apc, const char* part, const char* code,
                   int32_t value) {
    return frame::SetObjectPartAttribute(S, frame::RefObject(apc), part, code, value);
  }
  // block 0: the turrets' hit points, once
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Word apc = P->params.apc;
    TRIGGER(Var(S, U::gunsinitialized) == 0);
    PROC_BLOCK(0)
      Var(S, U::gun1hp) = Var(S, U::zo18_apc_turret_hp);
      Var(S, U::gun2hp) = Var(S, U::zo18_apc_turret_hp);
      Var(S, U::gun3hp) = Var(S, U::zo18_apc_turret_hp);
      WAIT_UNTIL(557, Part(S, apc, "rt1", PartHitPoints, Var(S, U::zo18_apc_turret_hp)));
      WAIT_UNTIL(558, Part(S, apc, "rt2", PartHitPoints, Var(S, U::zo18_apc_turret_hp)));
      WAIT_UNTIL(559, Part(S, apc, "rt3", PartHitPoints, Var(S, U::zo18_apc_turret_hp)));
      Var(S, U::gunsinvulnerable) = 0;
      Var(S, U::gunsactive) = 0;
      Var(S, U::gunsinitialized) = 1;
    END_BLOCK
  }
  // block 1: the gun switches pushed to the three turrets, every tick
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Word apc = P->params.apc;
    TRIGGER(Var(S, U::gunsinitialized) == 1);
    PROC_BLOCK(1)
      WAIT_UNTIL(567, Part(S, apc, "rt1", PartInvulnerable, Var(S, U::gunsinvulnerable)));
      WAIT_UNTIL(568, Part(S, apc, "rt1", PartActive, Var(S, U::gunsactive)));
      WAIT_UNTIL(569, Part(S, apc, "rt2", PartInvulnerable, Var(S, U::gunsinvulnerable)));
      WAIT_UNTIL(570, Part(S, apc, "rt2", PartActive, Var(S, U::gunsactive)));
      WAIT_UNTIL(571, Part(S, apc, "rt3", PartInvulnerable, Var(S, U::gunsinvulnerable)));
      WAIT_UNTIL(572, Part(S, apc, "rt3", PartActive, Var(S, U::gunsactive)));
    END_BLOCK
  }
  // block 2: no turret hit points left between them: the controller ends
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(frame::WordSum(frame::WordSum(Var(S, U::gun1hp), Var(S, U::gun2hp)),
                           Var(S, U::gun3hp)) <= 0);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

// The APC's health: parts read back every tick, door damage pooled, each part's destruction
// shown once, the APC declared dying and its final reaction handed to the unit.
template <class U>
struct apc_health_monitor {
  static constexpr frame::FixedString procName = "apc_health_monitor";
  static constexpr bool entryBlock = false;
  using Params = ApcParams;
  struct BoomWords {
    Word activeFlag;
    typename boom_fx<U>::State boom;
    Word lineCursor;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    BoomWords block6;
    BoomWords block7;
    frame::TimedBlockWords block8;
    BoomWords block9;
    frame::TimedBlockWords block10;
    BoomWords block11;
    frame::TimedBlockWords block12;
    BoomWords block13;
    frame::FlagOnlyWords block14;
    frame::FlagOnlyWords block15;
    frame::FlagOnlyWords block16;
    frame::FlagOnlyWords block17;
    frame::FlagOnlyWords block18;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 * 2 + 3 + 5 * 9 + 3 * 3 + 5 + 1) * 4);

  // One turret: its part, its variables, its object and its effects.
  struct Turret {
    const char* part;
    int32_t hp;
    int32_t sparked;
    int32_t destroyed;
    int32_t object;
    int32_t effect1;
    int32_t effect2;
    int32_t mount;
  };
  static constexpr Turret Turrets[3] = {
      {"rt1", U::gun1hp, U::gun1sparked, U::gun1destroyed, TurretObjects[0], 1778, 1787, -7},
      {"rt2", U::gun2hp, U::gun2sparked, U::gun2destroyed, TurretObjects[1], 1779, 1788, -8},
      {"rt3", U::gun3hp, U::gun3sparked, U::gun3destroyed, TurretObjects[2], 1780, 1789, -13},
  };

  static bool Watching(engine::HostServices* S) { return Var(S, U::monitor_health) == 1; }

  // block 0: the doors' pool and their hit points as first read, once
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::backdoorsinitialized) == 0);
    PROC_BLOCK(0)
      Var(S, U::backdoorshp) = Var(S, U::zo18_apc_backdoor_hp);
      WAIT_UNTIL(600, frame::ReadObjectHitPoints(S, BackLeftDoor, Var(S, U::backleftdoormaxhp)));
      WAIT_UNTIL(601, frame::ReadObjectHitPoints(S, BackRightDoor, Var(S, U::backrightdoormaxhp)));
      Var(S, U::backleftdoorprevhp) = Var(S, U::backleftdoormaxhp);
      Var(S, U::backrightdoorprevhp) = Var(S, U::backrightdoormaxhp);
      Var(S, U::backdoorsinitialized) = 1;
    END_BLOCK
  }
  // block 1: the mine layer's hit points, switched off, once
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const int32_t apc = frame::RefObject(P->params.apc);
    TRIGGER(Var(S, U::minelayerinitialized) == 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(608, frame::SetObjectPartAttribute(S, apc, MineLayerPart, PartHitPoints,
                                                    Var(S, U::zo18_apc_minelayer_hp)));
      WAIT_UNTIL(609, frame::SetObjectPartAttribute(S, apc, MineLayerPart, PartActive, 0));
      Var(S, U::minelayerinitialized) = 1;
    END_BLOCK
  }
  // block 2: every part's and door's hit points read back, every tick
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const int32_t apc = frame::RefObject(P->params.apc);
    TRIGGER(Var(S, U::gunsinitialized) == 1 && Var(S, U::minelayerinitialized) == 1 &&
            Var(S, U::backdoorsinitialized) == 1);
    PROC_BLOCK(2)
      Var(S, U::monitor_health) = 1;
      WAIT_UNTIL(619, frame::ReadPartHitPoints(S, apc, "rt1", Var(S, U::gun1hp)));
      WAIT_UNTIL(620, frame::ReadPartHitPoints(S, apc, "rt2", Var(S, U::gun2hp)));
      WAIT_UNTIL(621, frame::ReadPartHitPoints(S, apc, "rt3", Var(S, U::gun3hp)));
      WAIT_UNTIL(622, frame::ReadPartHitPoints(S, apc, MineLayerPart, Var(S, U::minelayerhp)));
      WAIT_UNTIL(623, frame::ReadObjectHitPoints(S, BackLeftDoor,
                                                 Var(S, U::backleftdoorcurrenthp)));
      WAIT_UNTIL(624, frame::ReadObjectHitPoints(S, BackRightDoor,
                                                 Var(S, U::backrightdoorcurrenthp)));
    END_BLOCK
  }
  // A door's fresh damage, while the doors are vulnerable, taken from the shared pool.
  static int32_t DoorDamage(engine::HostServices* S, frame::FlagOnlyWords& B, int32_t current,
                            int32_t previous) {
    TRIGGER(Watching(S) && Var(S, current) < Var(S, previous) && Var(S, current) != 0 &&
            Var(S, U::backdoorsvulnerable) == 1);
    NO_WAIT_BLOCK
      Var(S, U::delta) = Var(S, previous) - Var(S, current);
      Var(S, U::backdoorshp) = Var(S, U::backdoorshp) - Var(S, U::delta);
      Var(S, previous) = Var(S, current);
    END_BLOCK
  }
  // block 3: the left door's damage
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return DoorDamage(S, P->block3, U::backleftdoorcurrenthp, U::backleftdoorprevhp);
  }
  // block 4: the right door's damage
  static int32_t block4(SCRIPT_ARGS, State* P) {
    return DoorDamage(S, P->block4, U::backrightdoorcurrenthp, U::backrightdoorprevhp);
  }
  // block 5: while the doors are not vulnerable their damage is let go uncounted
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = P->block5;
    TRIGGER(Var(S, U::backdoorsvulnerable) == 0);
    NO_WAIT_BLOCK
      Var(S, U::backleftdoorprevhp) = Var(S, U::backleftdoorcurrenthp);
      Var(S, U::backrightdoorprevhp) = Var(S, U::backrightdoorcurrenthp);
    END_BLOCK
  }
  // block 6: the pool spent: both doors blown off
  static int32_t block6(SCRIPT_ARGS, State* P) {
    auto& B = P->block6;
    TRIGGER(Var(S, U::backdoorsdestroyed) == 0 && Watching(S) && Var(S, U::backdoorshp) < 1);
    PROC_BLOCK(6)
      Var(S, U::backdoorsdestroyed) = 1;
      WAIT_UNTIL(666, frame::RequestObjectState(S, BackLeftDoor, DoorsDestroyed));
      WAIT_UNTIL(667, frame::RequestObjectState(S, BackRightDoor, DoorsDestroyed));
      frame::StartProcInBackground<boom_fx<U>>(U::pending, B.boom, ApcUnitRef(1784),
                                               ApcUnitRef(1791), -24);
    END_BLOCK
  }
  // block 7: the mine layer at exactly 0: its hatch wrecked
  static int32_t block7(SCRIPT_ARGS, State* P) {
    auto& B = P->block7;
    TRIGGER(Var(S, U::minelayerdestroyed) == 0 && Watching(S) && Var(S, U::minelayerhp) == 0);
    PROC_BLOCK(7)
      Var(S, U::minelayerdestroyed) = 1;
      WAIT_UNTIL(678, frame::SetObjectState(S, HatchLeft, 2));
      WAIT_UNTIL(679, frame::SetObjectState(S, HatchRight, 2));
      frame::StartProcInBackground<boom_fx<U>>(U::pending, B.boom, ApcUnitRef(1786),
                                               ApcUnitRef(1792), -23);
    END_BLOCK
  }
  // A turret below half its hit points: its turret object switched off, gone 30.0 later.
  template <int Block, int OffLine, int WaitLine, int RemoveLine>
  static int32_t TurretSparks(SCRIPT_ARGS, frame::TimedBlockWords& B, const Turret& t) {
    TRIGGER(Var(S, t.sparked) == 0 && Watching(S) &&
            Var(S, t.hp) < Var(S, U::zo18_apc_turret_hp) / 2);
    PROC_BLOCK(Block)
      Var(S, t.sparked) = 1;
      WAIT_UNTIL(OffLine, frame::SwitchObject(S, t.object, false) &&
                              frame::SetObjectState(S, t.object, 1));
      WAIT_TIME(WaitLine, 30.0f);
      WAIT_UNTIL(RemoveLine, frame::RemoveObjectWait(S, ApcUnit, t.object));
    END_BLOCK
  }
  // A turret out of hit points: its part destroyed and its effects hung on the APC.
  template <int Block, int DestLine>
  static int32_t TurretBlownUp(SCRIPT_ARGS, BoomWords& B, const Turret& t, Word apc) {
    TRIGGER(Var(S, t.destroyed) == 0 && Watching(S) && Var(S, t.hp) < 1);
    PROC_BLOCK(Block)
      Var(S, t.destroyed) = 1;
      WAIT_UNTIL(DestLine,
                 frame::SetObjectPartAttribute(S, frame::RefObject(apc), t.part, PartDestroyed, 1));
      frame::StartProcInBackground<boom_fx<U>>(U::pending, B.boom, ApcUnitRef(t.effect1),
                                               ApcUnitRef(t.effect2), t.mount);
    END_BLOCK
  }
  // blocks 8 to 13: the three turrets, each below half and then destroyed
  static int32_t block8(SCRIPT_ARGS, State* P) {
    return TurretSparks<8, 690, 692, 693>(C, R, S, P->block8, Turrets[0]);
  }
  static int32_t block9(SCRIPT_ARGS, State* P) {
    return TurretBlownUp<9, 701>(C, R, S, P->block9, Turrets[0], P->params.apc);
  }
  static int32_t block10(SCRIPT_ARGS, State* P) {
    return TurretSparks<10, 712, 714, 715>(C, R, S, P->block10, Turrets[1]);
  }
  static int32_t block11(SCRIPT_ARGS, State* P) {
    return TurretBlownUp<11, 723>(C, R, S, P->block11, Turrets[1], P->params.apc);
  }
  static int32_t block12(SCRIPT_ARGS, State* P) {
    return TurretSparks<12, 734, 736, 737>(C, R, S, P->block12, Turrets[2]);
  }
  static int32_t block13(SCRIPT_ARGS, State* P) {
    return TurretBlownUp<13, 745>(C, R, S, P->block13, Turrets[2], P->params.apc);
  }
  // block 14: both front turrets destroyed
  static int32_t block14(SCRIPT_ARGS, State* P) {
    return frame::OnceFlagBlock(S, P->block14,
                                Watching(S) && Var(S, U::gun1destroyed) == 1 &&
                                    Var(S, U::gun2destroyed) == 1,
                                U::frontgunsdestroyed);
  }
  // block 15: every turret, the mine layer and the doors destroyed: the APC is dying
  static int32_t block15(SCRIPT_ARGS, State* P) {
    auto& B = P->block15;
    TRIGGER(Var(S, U::gun1hp) < 1 && Var(S, U::gun2hp) < 1 && Var(S, U::gun3hp) < 1 &&
            Var(S, U::minelayerdestroyed) == 1 && Var(S, U::backdoorsdestroyed) == 1);
    NO_WAIT_BLOCK
      Var(S, U::apc_is_dying) = 1;
    END_BLOCK
  }
  static bool Dying(engine::HostServices* S, int32_t move) {
    return Var(S, U::apc_is_dying) == 1 && Var(S, U::behaviorkey) == Var(S, move);
  }
  // The final reaction for the behaviour the APC dies in, handed to the unit; the monitor ends.
  static int32_t FinalReaction(engine::HostServices* S, State* P, frame::FlagOnlyWords& B,
                               int32_t reaction) {
    NO_WAIT_BLOCK
      Var(S, U::apc_final_reaction_id) = reaction;
      Var(S, U::start_exit_sequence) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5, P->block6,
                   P->block7, P->block8, P->block9, P->block10, P->block11, P->block12, P->block13,
                   P->block14, P->block15, P->block16, P->block17, P->block18)
  }
  // block 16: dying at home, reversing or retreating: final reaction 31
  static int32_t block16(SCRIPT_ARGS, State* P) {
    auto& B = P->block16;
    TRIGGER(Dying(S, U::home));
    TRIGGER(Dying(S, U::reverse));
    TRIGGER(Dying(S, U::retreat));
    return FinalReaction(S, P, B, 31);
  }
  // block 17: dying while rushing or sending squads: final reaction 32
  static int32_t block17(SCRIPT_ARGS, State* P) {
    auto& B = P->block17;
    TRIGGER(Dying(S, U::rush));
    TRIGGER(Dying(S, U::squad));
    return FinalReaction(S, P, B, 32);
  }
  // block 18: dying while advancing or firing mortars: final reaction 33
  static int32_t block18(SCRIPT_ARGS, State* P) {
    auto& B = P->block18;
    TRIGGER(Dying(S, U::advance));
    TRIGGER(Dying(S, U::mortar));
    return FinalReaction(S, P, B, 33);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8, &block9, &block10, &block11, &block12,
                                &block13, &block14, &block15, &block16, &block17, &block18>(
        C, R, S, P);
  }
};

}  // namespace zo
