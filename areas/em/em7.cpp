// em7, chapter 2: the street of the first attack helicopter, between em6 and em8. The players
// arrive warped to their starts as the screen fades in, and the partners exchange two lines. A
// street fight opens at volume 58 (waves 70 to 73 and 760); volumes 59, 57 and 56 bring more
// waves and rocket volleys that smash the street, and volume 55 brings the helicopter: 60.0
// later it is spawned and the short boss fight runs in the background. The helicopter flies its
// waggles and sweeps, fires a barrage of three hitting volleys once two of its four weapon pods
// are destroyed, and retreats when all four are gone; then hint 8021, 5000 for each player, and
// the fist bump to em8. Money and power-up pickups, three fall-back volumes and the music chain
// run beside.
#include "areas/em/helicopter.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::Var;
using frame::VolumeFired;

#define EM7_VARIABLES(X)                                                                         \
  X(em7_heli_rocket_life, 339) X(em7_heli_spreadgun_life, 340) X(em7_heli_gun_life, 341)         \
  X(em7_heli_cockpit_life, 342) X(em7_estimated_dps_per_player, 343)                             \
  X(em7_estimated_dps_total, 344) X(em7_heli_rocket_hp, 345) X(em7_heli_spreadgun_hp, 346)       \
  X(em7_heli_gun_hp, 347) X(em7_heli_cockpit_hp, 348) X(unit_camera, 349) X(vohandle, 350)       \
  X(ani_money_register, 351) X(ani_money_high01_pickup, 352) X(em7combat01finished, 353)         \
  X(em7combat01, 354) X(em7combat01wavetwo, 355) X(em7rocketarea, 356) X(em7rocketsone, 357)     \
  X(em7rocketstwo, 358) X(em7rocketsthree, 359) X(helidefeated, 360) X(em7combattwo, 361)        \
  X(em7rocketsfour, 362) X(em7helicopterrocketbarrage, 363) X(bossdown, 364) X(powerup1, 365)    \
  X(mxguard1, 366) X(mxpass1, 367) X(mxguard2, 368) X(mxpass2, 369) X(triggermusicend, 370)      \
  X(mxguard3, 371) X(idle, 372) X(waggle, 373) X(sweep_right, 374) X(sweep_left, 375)            \
  X(barrage_1, 376) X(barrage_2, 377) X(retreat, 378) X(rocketsvulnerable, 379)                  \
  X(spreadvulnerable, 380) X(behaviorkey, 381) X(injurycount, 382) X(basicbehaviorkey, 383)      \
  X(helicopter_stage, 384) X(podsdestroyed, 385) X(behaviorset, 386) X(barrage_1_complete, 387)  \
  X(gunactive, 388) X(rocketsenabled, 389) X(g_camerastate1, 390) X(g_camerastate2, 391)         \
  X(shield_attach, 392) X(breachkaput, 393) X(rnd_vo, 394) X(voketh, 395) X(vodorva, 396)        \
  X(vo_guard, 397) X(sfxalarm, 398) X(runonce, 399) X(waitingonload, 400)                        \
  X(health_checked, 401) X(damagestateleft, 402) X(damagestateright, 403)                        \
  X(updatedamagestateleft, 404) X(updatedamagestateright, 405) X(leftpodinsidehp, 406)           \
  X(leftpodoutsidehp, 407) X(leftpodinsidedestroyed, 408) X(leftpodoutsidedestroyed, 409)        \
  X(rightpodoutsidehp, 410) X(rightpodinsidehp, 411) X(rightpodoutsidedestroyed, 412)            \
  X(rightpodinsidedestroyed, 413) X(reticle_offset_y, 414) X(reticle_offset_x1, 415)             \
  X(reticle_offset_x2, 416) X(reticle_animations_initialized, 417) X(rocketsinitialized, 418)    \
  X(hp1, 419) X(hp5, 420) X(rocketsareactive, 421) X(rocketsfireagain, 422)                      \
  X(rocketsdestroyed, 423) X(spreadinitialized, 424) X(hp2, 425) X(hp4, 426)                     \
  X(spreadleftenabled, 427) X(spreadleftisactive, 428) X(spreadrightenabled, 429)                \
  X(spreadrightisactive, 430) X(spreaddestroyed, 431) X(guninitialized, 432) X(hp3, 433)         \
  X(gunvulnerable, 434) X(gunisactive, 435) X(gunidletimer, 436) X(gunidletimermax, 437)         \
  X(guntimer, 438) X(guntimermax, 439) X(cockpitinitialized, 440) X(hp0, 441)                    \
  X(cockpitvulnerable, 442) X(barrage_hit_player_active, 443)                                    \
  X(barrage_hit_partner_active, 444) X(fellintosignalbarrage, 445) X(player_hit_by_mortar, 446)  \
  X(partner_hit_by_mortar, 447) X(randomx, 448) X(randomy, 449) X(randomz, 450) X(play, 451)     \
  X(killwatcher, 452)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em7, n); }

inline constexpr int32_t Helicopter = 344;
inline constexpr int32_t MoneyObject = 389;
inline constexpr int32_t BossHint = 8021;
inline constexpr float BossReward = 5000.0f;

// A volume's rocket attack: the waves it starts, then two volleys `gap` apart.
struct RocketAttack {
  int32_t volume;
  int32_t once;
  int32_t waves[2];
  int32_t waveCount;
  em::VolleyParams first;
  em::VolleyParams second;
  float gap;
};

struct em7 {
  static constexpr frame::FixedString name = "em7";
  UNIT_VARIABLES(EM7_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<49> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em7, 397, 398, 398, 1, 60);
  static constexpr CameraSetup FightCamera = UnitCamera(unit::em7, 399, 400, 400, 0, 60);
  static constexpr CameraSetup StreetCamera = UnitCamera(unit::em7, 397, 398, 398, 0, 60);
  static constexpr CameraSetup RocketCamera = UnitCamera(unit::em7, 401, 402, 402, 0, 60);
  static constexpr CameraSetup HelicopterCamera = UnitCamera(unit::em7, 403, 406, 404, 0, 60);

  static constexpr RocketAttack RocketAttacks[3] = {
      {59, em7rocketsone, {76}, 1,
       {InUnit(317), InUnit(339), InUnit(31), InUnit(61)},
       {InUnit(318), InUnit(338), InUnit(32), InUnit(62)}, 30.0f},
      {57, em7rocketstwo, {76, 77}, 2,
       {InUnit(319), InUnit(337), InUnit(33), InUnit(63)},
       {InUnit(320), InUnit(336), InUnit(34), InUnit(64)}, 20.0f},
      {56, em7rocketsthree, {77}, 1,
       {InUnit(321), InUnit(335), InUnit(35), InUnit(65)},
       {InUnit(322), InUnit(334), InUnit(36), InUnit(66)}, 30.0f},
  };
  static constexpr em::HittingVolleyParams Barrage[3] = {
      {InUnit(316), InUnit(333), InUnit(37), InUnit(67), InUnit(51), InUnit(383), 375,
       InUnit(384), InUnit(387)},
      {InUnit(323), InUnit(332), InUnit(38), InUnit(68), InUnit(52), InUnit(382), 435,
       InUnit(385), InUnit(386)},
      {InUnit(326), InUnit(329), InUnit(41), InUnit(71), InUnit(53), InUnit(381), 405,
       InUnit(384), InUnit(386)},
  };


  // The boss's brain: whenever no behaviour plays it chooses the next (retreat with all four
  // pods gone, the barrage once two are, else waggle, sweep left, sweep right in turn) and plays
  // it through the weapon variables and the helicopter's states.
  struct helicopter_short_fight {
    using U = em7;
    static constexpr frame::FixedString procName = "helicopter_short_fight";
    static constexpr bool entryBlock = false;
    struct Params {
      Word helicopter;
    };
    struct State {
      Word runningFlag;
      frame::FlagOnlyWords block0;
      frame::FlagOnlyWords block1;
      frame::FlagOnlyWords block2;
      frame::FlagOnlyWords block3;
      frame::FlagOnlyWords block4;
      frame::TimedBlockWords block5;
      frame::TimedBlockWords block6;
      frame::TimedBlockWords block7;
      frame::BlockWords block8;
      frame::TimedBlockWords block9;
      Params params;
    };
    static_assert(sizeof(State) == (1 + 5 + 4 * 3 + 2 + 1) * 4);

    static bool Chosen(HostServices* S, int32_t behaviour) {
      return Var(S, behaviorkey) == Var(S, behaviour);
    }
    static bool Free(HostServices* S) { return Var(S, behaviorset) == 0; }

    // A choosing block: the behaviour becomes the current one and plays from this tick on.
    static int32_t Choose(HostServices* S, frame::FlagOnlyWords& B, bool condition,
                          int32_t behaviour) {
      TRIGGER(condition);
      NO_WAIT_BLOCK
        Var(S, behaviorkey) = Var(S, behaviour);
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 0: all four pods destroyed: retreat
    static int32_t block0(SCRIPT_ARGS, State* P) {
      return Choose(S, P->block0, Var(S, podsdestroyed) == 4 && Free(S), retreat);
    }
    // block 1: two pods destroyed: the barrage, once
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      TRIGGER(Var(S, podsdestroyed) >= 2 && Var(S, barrage_1_complete) == 0 && Free(S));
      NO_WAIT_BLOCK
        Var(S, behaviorkey) = Var(S, barrage_1);
        Var(S, barrage_1_complete) = 1;
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 2: the cycle's waggle
    static int32_t block2(SCRIPT_ARGS, State* P) {
      return Choose(S, P->block2, Free(S) && !Chosen(S, sweep_left) && !Chosen(S, waggle),
                    waggle);
    }
    // block 3: the cycle's sweep to the left
    static int32_t block3(SCRIPT_ARGS, State* P) {
      return Choose(S, P->block3, Free(S) && !Chosen(S, sweep_left) && !Chosen(S, sweep_right),
                    sweep_left);
    }
    // block 4: the cycle's sweep to the right, after the sweep to the left
    static int32_t block4(SCRIPT_ARGS, State* P) {
      return Choose(S, P->block4, Free(S) && Chosen(S, sweep_left), sweep_right);
    }

    // block 5: the barrage: the unit asked for its three hitting volleys, back 120.0 later
    static int32_t block5(SCRIPT_ARGS, State* P) {
      auto& B = P->block5;
      const Params& p = P->params;
      TRIGGER(Chosen(S, barrage_1));
      PROC_BLOCK(5)
        WAIT_UNTIL(555, em::SetHelicopterState(S, p.helicopter, 1));
        WAIT_UNTIL(556, em::HelicopterIdle(S, p.helicopter));
        Var(S, em7helicopterrocketbarrage) = 1;
        WAIT_TIME(558, 120.0f);
        WAIT_UNTIL(559, em::SetHelicopterState(S, p.helicopter, 0));
        WAIT_UNTIL(560, em::HelicopterIdle(S, p.helicopter));
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 6: the retreat: the engine told, the helicopter leaves and is removed, the boss beaten
    static int32_t block6(SCRIPT_ARGS, State* P) {
      auto& B = P->block6;
      const Params& p = P->params;
      TRIGGER(Chosen(S, retreat));
      PROC_BLOCK(6)
        S->NotifyHelicopterRetreat(0);
        WAIT_UNTIL(567, em::SetHelicopterState(S, p.helicopter, 1));
        WAIT_UNTIL(568, em::HelicopterIdle(S, p.helicopter));
        WAIT_UNTIL(569, em::SetHelicopterState(S, p.helicopter, 7));
        WAIT_TIME(570, 30.0f);
        WAIT_UNTIL(571, em::SetHelicopterState(S, p.helicopter, 18));
        Var(S, triggermusicend) = 1;
        WAIT_UNTIL(573, em::HelicopterIdle(S, p.helicopter));
        WAIT_UNTIL(574, frame::RemoveObjectWait(S, p.helicopter));
        Var(S, helidefeated) = 1;
      END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                     P->block6, P->block7, P->block8, P->block9)
    }
    // block 7: the sweep to the left, the gun on and the rockets firing in its middle part
    static int32_t block7(SCRIPT_ARGS, State* P) {
      auto& B = P->block7;
      const Params& p = P->params;
      TRIGGER(Chosen(S, sweep_left));
      PROC_BLOCK(7)
        Var(S, gunactive) = 1;
        WAIT_UNTIL(582, em::SetHelicopterState(S, p.helicopter, 11));
        WAIT_TIME(583, 30.0f);
        Var(S, rocketsenabled) = 1;
        WAIT_TIME(585, 30.0f);
        Var(S, rocketsenabled) = 0;
        WAIT_UNTIL(587, em::HelicopterIdle(S, p.helicopter));
        Var(S, gunactive) = 0;
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 8: the sweep to the right, the gun on
    static int32_t block8(SCRIPT_ARGS, State* P) {
      auto& B = P->block8;
      const Params& p = P->params;
      TRIGGER(Chosen(S, sweep_right));
      PROC_BLOCK(8)
        Var(S, gunactive) = 1;
        WAIT_UNTIL(595, em::SetHelicopterState(S, p.helicopter, 9));
        WAIT_UNTIL(596, em::HelicopterIdle(S, p.helicopter));
        Var(S, gunactive) = 0;
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 9: the waggle, gun and rockets on for its first 30.0
    static int32_t block9(SCRIPT_ARGS, State* P) {
      auto& B = P->block9;
      const Params& p = P->params;
      TRIGGER(Chosen(S, waggle));
      PROC_BLOCK(9)
        Var(S, gunactive) = 1;
        Var(S, rocketsenabled) = 1;
        WAIT_UNTIL(605, em::SetHelicopterState(S, p.helicopter, 10));
        WAIT_TIME(606, 30.0f);
        Var(S, rocketsenabled) = 0;
        WAIT_UNTIL(608, em::HelicopterIdle(S, p.helicopter));
        Var(S, gunactive) = 0;
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                  &block7, &block8, &block9>(C, R, S, P);
    }
  };

  // The fight's set-up: the behaviours named, the part controllers and the damage monitor
  // started with the tuning block's hit points, the helicopter brought into its fighting state
  // with its reticles, its pods made vulnerable, the pod effects and wings hung on it, and the
  // fight started.
  struct helicopter_em7 {
    using U = em7;
    static constexpr frame::FixedString procName = "helicopter_em7";
    static constexpr bool entryBlock = true;
    struct Params {
      Word helicopter;
      Word reticle1;
      Word reticle2;
      Word reticle3;
      Word reticle4;
    };
    struct State {
      Word runningFlag;
      struct {
        Word activeFlag;
        em::PartControllerStates<em7> controllers;
        em::targetouterturrets<em7>::State reticles;
        helicopter_short_fight::State fight;
        Word lineCursor;
      } block0;
      Params params;
    };

    // What hangs on the helicopter: the pod effects and the wings, each at its mount.
    static constexpr em::Mounted MountedParts[6] = {{346, -3}, {348, -5}, {345, -1},
                                           {347, -7}, {353, -2}, {354, -6}};
    static constexpr int32_t RightWing = 353;
    static constexpr int32_t LeftWing = 354;

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      const int32_t heli = frame::RefObject(p.helicopter);
      PROC_BLOCK(0)
        Var(S, idle) = 1;
        Var(S, waggle) = 2;
        Var(S, sweep_right) = 3;
        Var(S, sweep_left) = 4;
        Var(S, barrage_1) = 88;
        Var(S, barrage_2) = 89;
        Var(S, retreat) = 99;
        em::StartPartControllers<em7>(
            B.controllers, p.helicopter, Var(S, em7_heli_rocket_hp),
            Var(S, em7_heli_spreadgun_hp), Var(S, em7_heli_gun_hp), Var(S, em7_heli_cockpit_hp),
            {p.helicopter, InUnit(345), InUnit(346), InUnit(347), InUnit(348), InUnit(RightWing),
             InUnit(LeftWing)});
        WAIT_UNTIL(443, frame::SetObjectState(S, heli, 0));
        WAIT_UNTIL(444, frame::ObjectIdle(S, heli));
        WAIT_UNTIL(447, frame::SetObjectState(S, heli, 12));
        frame::StartProcInBackground<em::targetouterturrets<em7>>(
            pending, B.reticles, p.helicopter, p.reticle1, p.reticle2, p.reticle3, p.reticle4);
        WAIT_UNTIL(449, frame::ObjectIdle(S, heli));
        Var(S, rocketsvulnerable) = 1;
        Var(S, spreadvulnerable) = 1;
        WAIT_UNTIL(454, em::Hang(S, heli, MountedParts[0]));
        WAIT_UNTIL(455, em::Hang(S, heli, MountedParts[1]));
        WAIT_UNTIL(456, em::Hang(S, heli, MountedParts[2]));
        WAIT_UNTIL(457, em::Hang(S, heli, MountedParts[3]));
        WAIT_UNTIL(458, em::Hang(S, heli, MountedParts[4]));
        WAIT_UNTIL(459, em::Hang(S, heli, MountedParts[5]));
        WAIT_UNTIL(461, frame::SwitchObject(S, RightWing, true));
        WAIT_UNTIL(462, frame::SwitchObject(S, LeftWing, true));
        Var(S, behaviorkey) = 1;
        Var(S, injurycount) = 0;
        Var(S, basicbehaviorkey) = 1;
        Var(S, helicopter_stage) = 2;
        frame::StartProcInBackground<helicopter_short_fight>(pending, B.fight, p.helicopter);
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0>(C, R, S, P);
    }
  };

  struct RocketAttackWords {
    Word activeFlag;
    float waitTimer;
    em::incoming<em7>::State first;
    em::incoming<em7>::State second;
    Word lineCursor;
  };
  struct Event00 {
    Word unused;
    frame::FlagOnlyWords block0;
    EntryCameraWords<em7> block1;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<em7>::State dorva;
      dialog_present_casual<em7>::State keth;
      Word lineCursor;
    } block2;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    VolumeCameraWords<em7> block2;
    frame::BlockWords block3;
    frame::FlagOnlyWords block4;
    struct {
      Word activeFlag;
      float waitTimer;
      conditionalsetcamera<em7>::State camera;
      Word lineCursor;
    } block5;
    VolumeCameraWords<em7> block6;
    frame::BlockWords block7;
    RocketAttackWords block8;
    RocketAttackWords block9;
    RocketAttackWords block10;
    VolumeCameraWords<em7> block11;
    frame::FlagOnlyWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      helicopter_em7::State fight;
      Word lineCursor;
    } block13;
    struct {
      Word activeFlag;
      float waitTimer;
      em::incoming_with_new_collision<em7>::State volleys[3];
      Word lineCursor;
    } block14;
    struct {
      Word activeFlag;
      hint_present<em7>::State hint;
      close_fistbump<em7>::State fistbump;
      Word lineCursor;
    } block15;
    struct {
      Word activeFlag;
      youfell<em7>::State fell[3];
      Word lineCursor;
    } block16;
    MonitorCallWords<activatepowerupcheck<em7>> block17;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the fight's tuning, every tick: hit points from lives and expected damage
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(true);
    NO_WAIT_BLOCK
      frame::TuneBoss(S,
                      {{em7_heli_rocket_life, 2, em7_heli_rocket_hp},
                       {em7_heli_spreadgun_life, 2, em7_heli_spreadgun_hp},
                       {em7_heli_gun_life, 1, em7_heli_gun_hp, 1},
                       {em7_heli_cockpit_life, 1, em7_heli_cockpit_hp, 1}},
                      {em7_estimated_dps_per_player, 400, em7_estimated_dps_total});
    END_BLOCK
  }

  // event00 block 1: each player's entry camera, polled every tick
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em7, 0, 1, 42>(C, R, S, E->block1, unit::em7, EntryCamera);
  }

  // event00 block 2: the first player in: both to their starts, faded in, terrain hidden, two lines
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, unit_camera) == 0 && frame::AnyPlayerInUnit(S, unit::em7));
    EVENT_BLOCK(0, 2)
      Var(S, unit_camera) = 1;
      WAIT_UNTIL(55, WarpToMarker(S, PlayerOne, InUnit(375)));
      WAIT_UNTIL(56, WarpToMarker(S, PlayerTwo, InUnit(376)));
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(58, 15.0f);
      WAIT_UNTIL(62, frame::SwitchObject(S, MoneyObject, true));
      WAIT_UNTIL(64, frame::SetTerrainGroupHidden(S, R, 2, 1));
      WAIT_UNTIL(65, frame::SetTerrainGroupHidden(S, R, 3, 1));
      WAIT_UNTIL(68, frame::SetTerrainGroupHidden(S, R, 51, 1));
      WAIT_UNTIL(69, frame::SetTerrainGroupHidden(S, R, 52, 1));
      WAIT_UNTIL(70, frame::SetTerrainGroupHidden(S, R, 53, 1));
      WAIT_UNTIL(72, frame::SetTerrainGroupHidden(S, R, 61, 1));
      WAIT_UNTIL(73, frame::SetTerrainGroupHidden(S, R, 62, 1));
      WAIT_UNTIL(74, frame::SetTerrainGroupHidden(S, R, 63, 1));
      WAIT_UNTIL(75, frame::SetTerrainGroupHidden(S, R, 64, 1));
      WAIT_UNTIL(76, frame::SetTerrainGroupHidden(S, R, 65, 1));
      WAIT_UNTIL(77, frame::SetTerrainGroupHidden(S, R, 66, 1));
      WAIT_UNTIL(78, frame::SetTerrainGroupHidden(S, R, 67, 1));
      WAIT_UNTIL(79, frame::SetTerrainGroupHidden(S, R, 68, 1));
      WAIT_UNTIL(80, frame::SetTerrainGroupHidden(S, R, 69, 1));
      WAIT_UNTIL(81, frame::SetTerrainGroupHidden(S, R, 70, 1));
      WAIT_UNTIL(82, frame::SetTerrainGroupHidden(S, R, 71, 1));
      WAIT_UNTIL(83, frame::SetTerrainGroupHidden(S, R, 72, 1));
      S->EndScriptedScene();
      CALL(85, dialog_present_casual<em7>, B.dorva, 207010, "vo\\dialog\\em\\DORVA_L02_OBJ_033",
           vohandle, "em");
      CALL(86, dialog_present_casual<em7>, B.keth, 207020, "vo\\dialog\\em\\KETH_L02_OBJ_008",
           vohandle, "em");
    END_BLOCK
  }

  // event01 block 0: money pickups 7 and 8 registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredUnderOneFlagBlock(S, E->block0, unit::em7, ani_money_register,
                                                     {7, 8});
  }

  // event01 block 1: the money object is gone, so pickup 7 was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_high01_pickup, MoneyObject, 7);
  }

  // event01 block 2: until the first fight is over, the fight camera at volume 58 (camera state 1)
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, em7combat01finished) == 0);
    return VolumeCameraBody<em7, 1, 2, 134>(C, R, S, B, 1, 1, 2, unit::em7, 58, FightCamera);
  }

  // event01 block 3: volume 58: the first fight, waves 70 and 71, its ground shown
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 58) && Var(S, em7combat01) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, em7combat01) = 1;
      S->StartWave(70);
      S->StartWave(71);
      WAIT_UNTIL(146, frame::SetTerrainGroupHidden(S, R, 2, 0));
    END_BLOCK
  }

  // event01 block 4: waves 70 and 71 cleared: the second wave of the fight
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(frame::WavesCleared(S, 70, 71) && Var(S, em7combat01wavetwo) == 0);
    NO_WAIT_BLOCK
      Var(S, em7combat01wavetwo) = 1;
      S->StartWave(72);
      S->StartWave(73);
      S->StartWave(760);
    END_BLOCK
  }

  // event01 block 5: waves 70 to 73 cleared: the fight's ground hidden again, street camera back
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::WavesCleared(S, 70, 71, 72, 73) && Var(S, em7combat01finished) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, em7combat01finished) = 1;
      WAIT_TIME(172, 30.0f);
      WAIT_UNTIL(173, frame::SetTerrainGroupHidden(S, R, 2, 1));
      CALL(179, conditionalsetcamera<em7>, B.camera, 2, 2, 1, StreetCamera);
    END_BLOCK
  }

  // event01 block 6: the rocket street's camera for a player at volume 59, polled every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em7, 1, 6, 191>(C, R, S, E->block6, 3, unit::em7, 59, RocketCamera);
  }

  // event01 block 7: volume 59: the rocket street opens, waves 74 and 75
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, em7rocketarea) == 0 && VolumeFired(S, R, 59));
    EVENT_BLOCK(1, 7)
      Var(S, em7rocketarea) = 1;
      WAIT_UNTIL(200, frame::SetTerrainGroupHidden(S, R, 3, 0));
      S->StartWave(74);
      S->StartWave(75);
    END_BLOCK
  }

  // A volume's rocket attack: its waves and two rocket volleys, the second after the gap.
  template <int Block, int Line>
  static int32_t RocketAttackBlock(SCRIPT_ARGS, RocketAttackWords& B, const RocketAttack& a) {
    TRIGGER(VolumeFired(S, R, a.volume) && Var(S, a.once) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, a.once) = 1;
      for (int32_t i = 0; i < a.waveCount; ++i) S->StartWave(a.waves[i]);
      frame::StartProcInBackground<em::incoming<em7>>(pending, B.first, a.first);
      WAIT_TIME(Line, a.gap);
      frame::StartProcInBackground<em::incoming<em7>>(pending, B.second, a.second);
    END_BLOCK
  }

  // event01 block 8: volume 59: wave 76 and two rocket volleys 30.0 apart
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return RocketAttackBlock<8, 221>(C, R, S, E->block8, RocketAttacks[0]);
  }

  // event01 block 9: volume 57: waves 76 and 77 and two rocket volleys 20.0 apart
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return RocketAttackBlock<9, 237>(C, R, S, E->block9, RocketAttacks[1]);
  }

  // event01 block 10: volume 56: wave 77 and two rocket volleys 30.0 apart
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return RocketAttackBlock<10, 254>(C, R, S, E->block10, RocketAttacks[2]);
  }

  // event01 block 11: until the boss is beaten, the helicopter camera for a player at volume 55
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, helidefeated) == 0);
    return VolumeCameraBody<em7, 1, 11, 271>(C, R, S, B, 0, -1, 4, unit::em7, 55,
                                             HelicopterCamera);
  }

  // event01 block 12: volume 55 turns the music
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, em7combattwo) == 0 && VolumeFired(S, R, 55));
    NO_WAIT_BLOCK
      Var(S, em7combattwo) = 1;
    END_BLOCK
  }

  // event01 block 13: volume 55: 60.0 later the helicopter is spawned and the boss fight starts
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, em7rocketsfour) == 0 && VolumeFired(S, R, 55));
    EVENT_BLOCK(1, 13)
      Var(S, em7rocketsfour) = 1;
      WAIT_TIME(289, 60.0f);
      frame::SpawnPlacement(S, unit::em7, Helicopter);
      WAIT_TIME(292, 1.0f);
      frame::StartProcInBackground<helicopter_em7>(pending, B.fight, InUnit(Helicopter),
                                                   InUnit(343), InUnit(342), InUnit(341),
                                                   InUnit(340));
    END_BLOCK
  }

  // event01 block 14: the boss asks for its barrage: three hitting volleys 20.0, 30.0 and 70.0 on
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, em7helicopterrocketbarrage) == 1);
    EVENT_BLOCK(1, 14)
      WAIT_TIME(301, 20.0f);
      frame::StartProcInBackground<em::incoming_with_new_collision<em7>>(pending, B.volleys[0],
                                                                         Barrage[0]);
      WAIT_TIME(303, 10.0f);
      frame::StartProcInBackground<em::incoming_with_new_collision<em7>>(pending, B.volleys[1],
                                                                         Barrage[1]);
      WAIT_TIME(305, 40.0f);
      frame::StartProcInBackground<em::incoming_with_new_collision<em7>>(pending, B.volleys[2],
                                                                         Barrage[2]);
      Var(S, em7helicopterrocketbarrage) = 0;
    END_BLOCK
  }

  // event01 block 15: the boss beaten: the hint, the reward, the way on, and the fist bump to em8
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, helidefeated) == 1 && Var(S, bossdown) == 0);
    EVENT_BLOCK(1, 15)
      S->ShowText(TextNone);
      CALL(317, hint_present<em7>, B.hint, BossHint);
      AwardCashToBoth(S, CashBoss, BossReward);
      Var(S, bossdown) = 1;
      WAIT_UNTIL(328, frame::SetTerrainGroupHidden(S, R, 4, 1));
      frame::StartProcInBackground<close_fistbump<em7>>(pending, B.fistbump, unit::em7, "em8");
    END_BLOCK
  }

  // event01 block 16: a player fallen into volume 60, 61 or 62 put back at its marker, every tick
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(true);
    EVENT_BLOCK(1, 16)
      CALL(353, youfell<em7>, B.fell[0], unit::em7, 60, InUnit(371));
      CALL(354, youfell<em7>, B.fell[1], unit::em7, 61, InUnit(372));
      CALL(355, youfell<em7>, B.fell[2], unit::em7, 62, InUnit(373));
    END_BLOCK
  }

  // event01 block 17: the power-up for the first player at its pickup, polled every tick
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em7, 1, 17, 365, activatepowerupcheck<em7>>(
        C, R, S, E->block17, InUnit(315), powerup1, 1, "0", 0, 30);
  }

  // event02 block 0: the street's background as the players arrive, the fight music queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em7, 2, 0, 381>(
        C, R, S, B, mxguard1, {Channel1, "BG_EM7_01", 5, 15, 60.0f, "MX_EM7_01", 5}, mxpass1);
  }

  // event02 block 1: volume 55: the fight music, the background queued again
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, em7combattwo) == 1 && Var(S, mxguard2) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<em7, 2, 1, 395>(
        C, R, S, B, mxguard2, {Channel0, "MX_EM7_01", 5, 15, 30.0f, "BG_EM7_01", 5}, mxpass2);
  }

  // event02 block 2: the helicopter gone: 90.0 later the background back, em4's background queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard3) == 0 && Var(S, mxpass2) == 1);
    return frame::DelayedMusicChainBody<em7, 2, 2, 408, 411>(
        C, R, S, B, mxguard3, 90.0f, {Channel1, "BG_EM7_01", 5, 45, 90.0f, "BG_EM4_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em7)
