// The jet's hit points and damage looks. harrier_health_monitor loads its six parts from the
// unit's tuning, keeps the engines invulnerable until both rocket pods and both lasers are
// destroyed, marks each destroyed part once, shows each side's damage, and declares the jet dying
// once its two engines together have lost more than the engines' budget. target_turrets pins the
// four reticles onto the pods and lasers and starts their animations during the intro.
#pragma once

#include "areas/ma/ma15/jet.h"

namespace ma {

using engine::PartDestroyed;
using engine::PartHitPoints;
using engine::PartInvulnerable;

template <class U>
struct harrier_health_monitor {
  static constexpr frame::FixedString procName = "harrier_health_monitor";
  static constexpr bool entryBlock = false;
  using Params = JetParams;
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
    frame::BlockWords block9;
    frame::BlockWords block10;
    frame::BlockWords block11;
    frame::FlagOnlyWords block12;
    frame::FlagOnlyWords block13;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 12 * 2 + 2 + 1) * 4);

  static int32_t JetOf(const State* P) { return frame::RefObject(P->params.harrier); }
  static bool Part(HostServices* S, const State* P, const char* part, const char* code,
                   int32_t value) {
    return frame::SetObjectPartAttribute(S, JetOf(P), part, code, value);
  }
  static bool Read(HostServices* S, const State* P, const char* part, int32_t variable) {
    return frame::ReadPartHitPoints(S, JetOf(P), part, Var(S, variable));
  }
  static bool Look(HostServices* S, const State* P, int32_t part, int32_t on) {
    return frame::SwitchObjectPart(S, JetOf(P), part, on);
  }

  // block 0: the parts' hit points from the tuning, engines shut, damage effects hung
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::proc_harrier_health_monitor_initialized) == 0);
    PROC_BLOCK(0)
      Var(S, U::enginehpmax) = 100000;
      Var(S, U::enginehptotal) = Var(S, U::ma15_harrier_thruster_hp);
      WAIT_UNTIL(1181, Part(S, P, "gt1", PartHitPoints, Var(S, U::ma15_harrier_rocket_hp)));
      WAIT_UNTIL(1182, Part(S, P, "gt2", PartHitPoints, Var(S, U::ma15_harrier_laser_hp)));
      WAIT_UNTIL(1183, Part(S, P, "gt3", PartHitPoints, Var(S, U::enginehpmax)));
      WAIT_UNTIL(1184, Part(S, P, "gt4", PartHitPoints, Var(S, U::enginehpmax)));
      WAIT_UNTIL(1185, Part(S, P, "gt5", PartHitPoints, Var(S, U::ma15_harrier_laser_hp)));
      WAIT_UNTIL(1186, Part(S, P, "gt6", PartHitPoints, Var(S, U::ma15_harrier_rocket_hp)));
      Var(S, U::wingpodsinvulnerable) = 0;
      Var(S, U::lasersinvulnerable) = 0;
      Var(S, U::enginesinvulnerable) = 1;
      WAIT_UNTIL(1190, Look(S, P, 3, 0));
      WAIT_UNTIL(1191, Look(S, P, 4, 0));
      WAIT_UNTIL(1192, Look(S, P, 7, 0));
      WAIT_UNTIL(1193, Look(S, P, 8, 0));
      WAIT_UNTIL(1194, frame::AttachObjectToMount(S, LeftPodEffect, JetOf(P), -2));
      WAIT_UNTIL(1195, frame::AttachObjectToMount(S, LeftLaserEffect, JetOf(P), -1));
      WAIT_UNTIL(1196, frame::AttachObjectToMount(S, RightLaserEffect, JetOf(P), -7));
      WAIT_UNTIL(1197, frame::AttachObjectToMount(S, RightPodEffect, JetOf(P), -6));
      Var(S, U::proc_harrier_health_monitor_initialized) = 1;
    END_BLOCK
  }
  // block 1: every tick: the parts' invulnerability set, hit points read, losses worked out
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::proc_harrier_health_monitor_initialized) == 1);
    PROC_BLOCK(1)
      WAIT_UNTIL(1203, Part(S, P, "gt1", PartInvulnerable, Var(S, U::wingpodsinvulnerable)));
      WAIT_UNTIL(1204, Part(S, P, "gt2", PartInvulnerable, Var(S, U::lasersinvulnerable)));
      WAIT_UNTIL(1205, Part(S, P, "gt3", PartInvulnerable, Var(S, U::enginesinvulnerable)));
      WAIT_UNTIL(1206, Part(S, P, "gt4", PartInvulnerable, Var(S, U::enginesinvulnerable)));
      WAIT_UNTIL(1207, Part(S, P, "gt5", PartInvulnerable, Var(S, U::lasersinvulnerable)));
      WAIT_UNTIL(1208, Part(S, P, "gt6", PartInvulnerable, Var(S, U::wingpodsinvulnerable)));
      WAIT_UNTIL(1210, Read(S, P, "gt1", U::leftwingpodhp));
      WAIT_UNTIL(1211, Read(S, P, "gt2", U::leftlaserhp));
      WAIT_UNTIL(1212, Read(S, P, "gt5", U::rightlaserhp));
      WAIT_UNTIL(1213, Read(S, P, "gt6", U::rightwingpodhp));
      WAIT_UNTIL(1215, Read(S, P, "gt3", U::leftenginehp));
      WAIT_UNTIL(1216, Read(S, P, "gt4", U::rightenginehp));
      Var(S, U::leftenginedamage) = Var(S, U::enginehpmax) - Var(S, U::leftenginehp);
      Var(S, U::rightenginedamage) = Var(S, U::enginehpmax) - Var(S, U::rightenginehp);
    END_BLOCK
  }

  // A pod or laser shot down: its effect object set off and the part marked destroyed, once.
  struct Destruction {
    const char* part;
    int32_t hp;
    int32_t effect;
    int32_t destroyed;
    int32_t damageState;
  };
  template <int Block, int EffectLine, int PartLine>
  static int32_t DestroyedBlock(SCRIPT_ARGS, frame::BlockWords& B, State* P, const Destruction& d) {
    TRIGGER(Var(S, U::proc_harrier_health_monitor_initialized) == 1 && Var(S, d.hp) <= 0 &&
            Var(S, d.destroyed) == 0);
    PROC_BLOCK(Block)
      WAIT_UNTIL(EffectLine, frame::SetObjectState(S, d.effect, 1));
      WAIT_UNTIL(PartLine, Part(S, P, d.part, PartDestroyed, 1));
      Var(S, d.destroyed) = 1;
      Var(S, d.damageState) = Var(S, d.damageState) + 1;
    END_BLOCK
  }
  // blocks 2 to 5: the left pod, the right pod, the left laser, the right laser
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return DestroyedBlock<2, 1227, 1228>(
        C, R, S, P->block2, P,
        {"gt1", U::leftwingpodhp, LeftPodEffect, U::leftwingpoddestroyed, U::damagestateleft});
  }
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return DestroyedBlock<3, 1238, 1239>(
        C, R, S, P->block3, P,
        {"gt6", U::rightwingpodhp, RightPodEffect, U::rightwingpoddestroyed, U::damagestateright});
  }
  static int32_t block4(SCRIPT_ARGS, State* P) {
    return DestroyedBlock<4, 1249, 1250>(
        C, R, S, P->block4, P,
        {"gt2", U::leftlaserhp, LeftLaserEffect, U::leftlaserdestroyed, U::damagestateleft});
  }
  static int32_t block5(SCRIPT_ARGS, State* P) {
    return DestroyedBlock<5, 1260, 1261>(
        C, R, S, P->block5, P,
        {"gt5", U::rightlaserhp, RightLaserEffect, U::rightlaserdestroyed, U::damagestateright});
  }

  // A side's damage look while its damage state is `state`: four numbered parts switched, one
  // line each, every tick.
  struct PartSwitch {
    int32_t part;
    int32_t on;
  };
  template <int Block, int Line0, int Line1, int Line2, int Line3>
  static int32_t DamageLookBlock(SCRIPT_ARGS, frame::BlockWords& B, State* P, int32_t side,
                                 int32_t state, const PartSwitch (&looks)[4]) {
    TRIGGER(Var(S, side) == state);
    PROC_BLOCK(Block)
      WAIT_UNTIL(Line0, Look(S, P, looks[0].part, looks[0].on));
      WAIT_UNTIL(Line1, Look(S, P, looks[1].part, looks[1].on));
      WAIT_UNTIL(Line2, Look(S, P, looks[2].part, looks[2].on));
      WAIT_UNTIL(Line3, Look(S, P, looks[3].part, looks[3].on));
    END_BLOCK
  }
  // blocks 6 to 8: the right side intact, with one part down, with both down
  static int32_t block6(SCRIPT_ARGS, State* P) {
    return DamageLookBlock<6, 1279, 1280, 1281, 1282>(C, R, S, P->block6, P, U::damagestateright,
                                                      0, {{5, 1}, {7, 0}, {1, 1}, {3, 0}});
  }
  static int32_t block7(SCRIPT_ARGS, State* P) {
    return DamageLookBlock<7, 1286, 1287, 1288, 1289>(C, R, S, P->block7, P, U::damagestateright,
                                                      1, {{5, 0}, {7, 1}, {1, 1}, {3, 0}});
  }
  static int32_t block8(SCRIPT_ARGS, State* P) {
    return DamageLookBlock<8, 1293, 1294, 1295, 1296>(C, R, S, P->block8, P, U::damagestateright,
                                                      2, {{5, 0}, {7, 1}, {1, 0}, {3, 1}});
  }
  // blocks 9 to 11: the same for the left side
  static int32_t block9(SCRIPT_ARGS, State* P) {
    return DamageLookBlock<9, 1300, 1301, 1302, 1303>(C, R, S, P->block9, P, U::damagestateleft,
                                                      0, {{6, 1}, {8, 0}, {2, 1}, {4, 0}});
  }
  static int32_t block10(SCRIPT_ARGS, State* P) {
    return DamageLookBlock<10, 1307, 1308, 1309, 1310>(C, R, S, P->block10, P,
                                                       U::damagestateleft, 1,
                                                       {{6, 0}, {8, 1}, {2, 1}, {4, 0}});
  }
  static int32_t block11(SCRIPT_ARGS, State* P) {
    return DamageLookBlock<11, 1314, 1315, 1316, 1317>(C, R, S, P->block11, P,
                                                       U::damagestateleft, 2,
                                                       {{6, 0}, {8, 1}, {2, 0}, {4, 1}});
  }

  // block 12: both pods and both lasers destroyed: the engines made vulnerable
  static int32_t block12(SCRIPT_ARGS, State* P) {
    auto& B = P->block12;
    TRIGGER(Var(S, U::leftwingpoddestroyed) == 1 && Var(S, U::rightwingpoddestroyed) == 1 &&
            Var(S, U::leftlaserdestroyed) == 1 && Var(S, U::rightlaserdestroyed) == 1 &&
            Var(S, U::enginesinvulnerable) == 1);
    NO_WAIT_BLOCK
      Var(S, U::enginesinvulnerable) = 0;
    END_BLOCK
  }
  // block 13: the engines together past their budget: the jet is dying, the monitor ends
  static int32_t block13(SCRIPT_ARGS, State* P) {
    auto& B = P->block13;
    TRIGGER(Var(S, U::proc_harrier_health_monitor_initialized) == 1 &&
            Var(S, U::enginehptotal) <
                frame::WordSum(Var(S, U::leftenginedamage), Var(S, U::rightenginedamage)));
    NO_WAIT_BLOCK
      Var(S, U::harrierisdying) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5, P->block6,
                   P->block7, P->block8, P->block9, P->block10, P->block11, P->block12, P->block13)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8, &block9, &block10, &block11, &block12,
                                &block13>(C, R, S, P);
  }
};

// The four reticles and the jet mount each is pinned to: the left laser's, the right laser's,
// the left pod's and the right pod's.
struct Reticle {
  int32_t object;
  int16_t mount;
};
inline constexpr Reticle Reticles[] = {{3189, -1}, {3188, -7}, {3190, -2}, {3191, -6}};

template <class U>
struct target_turrets {
  static constexpr frame::FixedString procName = "target_turrets";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::TimedBlockWords block1;
    frame::BlockWords block2;
  };
  static_assert(sizeof(State) == (1 + 2 + 3 + 2) * 4);

  static bool Pin(HostServices* S, int k) {
    return frame::ObjectToMount(S, Reticles[k].object, Jet, Reticles[k].mount, 0,
                                static_cast<int16_t>(Var(S, U::reticle_offset)), 0);
  }
  // block 0: every tick: the reticles kept on their mounts, 350 out
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(true);
    PROC_BLOCK(0)
      Var(S, U::reticle_offset) = 350;
      WAIT_UNTIL(1346, Pin(S, 0));
      WAIT_UNTIL(1347, Pin(S, 1));
      WAIT_UNTIL(1348, Pin(S, 2));
      WAIT_UNTIL(1349, Pin(S, 3));
    END_BLOCK
  }
  // block 1: the reticles' animations started, 20.0 apart
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::reticle_animations_initialized) == 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(1353, frame::SetObjectState(S, Reticles[0].object, 1));
      WAIT_TIME(1354, 20.0f);
      WAIT_UNTIL(1355, frame::SetObjectState(S, Reticles[1].object, 1));
      WAIT_TIME(1356, 20.0f);
      WAIT_UNTIL(1357, frame::SetObjectState(S, Reticles[2].object, 1));
      WAIT_TIME(1358, 20.0f);
      WAIT_UNTIL(1359, frame::SetObjectState(S, Reticles[3].object, 1));
      Var(S, U::reticle_animations_initialized) = 1;
    END_BLOCK
  }
  // block 2: once the last reticle's animation is over, the procedure ends
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Var(S, U::reticle_animations_initialized) == 1);
    PROC_BLOCK(2)
      WAIT_UNTIL(1364, frame::ObjectIdle(S, Reticles[3].object));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

}  // namespace ma
