// em15, chapter 2's last unit: the arena of the final helicopter fight, entered from em14. On
// entry the boss is tuned, the arena's later ground hidden and two rocket strikes fall; once both
// players are in, em14 is hidden. Volume 136 starts the encounter: a line from Keth, the
// helicopter spawned and its fight run in the background. The boss picks its behaviours by
// priority (death, the two barrages, injured, exposed) or by player one's area (idle, waggle and
// the two sweeps); its barrages ask this unit for pairs of hitting rocket volleys. With the
// helicopter dead or gone the chapter ends: hint, reward, two lines, the fist bump, the chapter
// banner and the chapter statistics.
#include "areas/em/helicopter.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::ObjectOntoPlayerOne;
using frame::Var;
using frame::VolumeFired;

// Each entry pairs a name with the slot that Var(S, name) reads and writes. Several names here,
// such as death, idle or arealeft, are themselves slots holding small numeric codes. The boss
// logic therefore compares the values in two slots rather than comparing a slot with a constant.
#define EM15_VARIABLES(X)                                                                        \
  X(em15_heli_rocket_life, 819) X(em15_heli_spreadgun_life, 820) X(em15_heli_gun_life, 821)       \
  X(em15_estimated_dps_per_player, 822) X(em15_estimated_dps_total, 823)                          \
  X(em15_heli_rocket_hp, 824) X(em15_heli_spreadgun_hp, 825) X(em15_heli_gun_hp, 826)             \
  X(em15_heli_cockpit_hp, 827) X(preplevel, 828) X(em15rocketsone, 829) X(arealeft, 830)          \
  X(areamiddle, 831) X(arearight, 832) X(optimized, 833) X(em11helifight, 834) X(vohandle, 835)   \
  X(em11rocketstwo, 836) X(em15playerposition, 837) X(em15playerbarrageposition, 838)             \
  X(em15rocketstwo, 839) X(em15barrage, 840) X(em15rocketsthree, 841) X(dialogtest, 842)          \
  X(randanim1, 843) X(statetracker1, 844) X(mxguard1, 845) X(musicpass1, 846)                     \
  X(triggermusicend2, 847) X(mxguard2, 848) X(musicpass2, 849) X(mxguard3, 850)                   \
  X(musicpass3, 851) X(guninitialized, 852) X(hp3, 853) X(gunexplosion, 854)                      \
  X(cockpitinitialized, 855) X(hp0, 856) X(cockpitexplosion, 857) X(death, 858)                   \
  X(barrage_1, 859) X(barrage_2, 860) X(injured, 861) X(exposed, 862) X(idle, 863)                \
  X(waggle, 864) X(sweep_right, 865) X(sweep_left, 866) X(rocketsvulnerable, 867)                 \
  X(spreadvulnerable, 868) X(behaviorkey, 869) X(injurycount, 870) X(basicbehaviorkey, 871)       \
  X(helicopter_stage, 872) X(cockpitdestroyed, 873) X(gundestroyed, 874) X(behaviorset, 875)      \
  X(podsdestroyed, 876) X(barrage_1_complete, 877) X(barrage_2_complete, 878)                     \
  X(previousbasicbehaviorkey, 879) X(exposedcomplete, 880) X(gunactive, 881)                      \
  X(rocketsenabled, 882) X(spreadleftenabled, 883) X(spreadrightenabled, 884)                     \
  X(gunvulnerable, 885) X(helidestroyed, 886) X(cockpitvulnerable, 887)                           \
  X(rocket_flush_right_active, 888) X(rocket_flush_right_first_strike, 889) X(rocketrandx, 890)   \
  X(rocketrandy, 891) X(randomx, 892) X(randomy, 893) X(randomz, 894) X(g_camerastate1, 895)      \
  X(g_camerastate2, 896) X(shield_attach, 897) X(breachkaput, 898) X(rnd_vo, 899) X(voketh, 900)  \
  X(vodorva, 901) X(vo_guard, 902) X(sfxalarm, 903) X(runonce, 904) X(waitingonload, 905)         \
  X(health_checked, 906) X(damagestateleft, 907) X(damagestateright, 908)                         \
  X(updatedamagestateleft, 909) X(updatedamagestateright, 910) X(leftpodinsidehp, 911)            \
  X(leftpodoutsidehp, 912) X(leftpodinsidedestroyed, 913) X(leftpodoutsidedestroyed, 914)         \
  X(rightpodoutsidehp, 915) X(rightpodinsidehp, 916) X(rightpodoutsidedestroyed, 917)             \
  X(rightpodinsidedestroyed, 918) X(reticle_offset_y, 919) X(reticle_offset_x1, 920)              \
  X(reticle_offset_x2, 921) X(reticle_animations_initialized, 922) X(rocketsinitialized, 923)     \
  X(hp1, 924) X(hp5, 925) X(rocketsareactive, 926) X(rocketsfireagain, 927)                       \
  X(rocketsdestroyed, 928) X(spreadinitialized, 929) X(hp2, 930) X(hp4, 931)                      \
  X(spreadleftisactive, 932) X(spreadrightisactive, 933) X(spreaddestroyed, 934)                  \
  X(gunisactive, 935) X(gunidletimer, 936) X(gunidletimermax, 937) X(guntimer, 938)               \
  X(guntimermax, 939) X(barrage_hit_player_active, 940) X(barrage_hit_partner_active, 941)        \
  X(fellintosignalbarrage, 942) X(player_hit_by_mortar, 943) X(partner_hit_by_mortar, 944)        \
  X(play, 945) X(killwatcher, 946)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em15, n); }

// The helicopter's placement in this unit. Event01 block 3 spawns it here, final_explosion_fx
// mounts effects onto it directly, and event01 block 10 ends the chapter once DeadOrGone reports
// it.
inline constexpr int32_t Helicopter = 746;
// The hint that hint_present shows at the chapter's end, after the 60.0 pause that follows the
// boss's defeat.
inline constexpr int32_t BossHint = 8023;
// The amount passed with CashBoss to AwardCashToBoth when the boss is beaten.
inline constexpr float BossReward = 20000.0f;
// The chapter number the engine is given as the arena's chapter end.
inline constexpr int32_t ChapterEndReport = 4;

// The unit's script. RunEvents drives three events each tick. Event 0 handles entry and tuning,
// event 1 the fight and its aftermath, and event 2 the music. The procs declared inside are
// started in the background and are kept in pending.
struct em15 {
  static constexpr frame::FixedString name = "em15";
  // Expands EM15_VARIABLES, so every name used with Var in this struct resolves to its slot
  // number.
  UNIT_VARIABLES(EM15_VARIABLES);
  // A single local word, the same size em14 declares.
  static inline Word locals[1];
  // The list that StartProcInBackground adds procs to. There is room for 44. Nested procs also
  // land here: the fight set-up starts the turret targeting and the long fight, and the long fight
  // starts rocket_flush_right.
  static inline frame::PendingProcList<44> pending;

  // Each player's view on entry, applied by event00 block 1.
  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em15, 797, 798, 798, 1, 60);
  // The arena view for a player standing in volume 136, applied by event01 blocks 1 and 2. It
  // shares marker 800 with BarrageCamera.
  static constexpr CameraSetup ArenaCamera = UnitCamera<22>(unit::em15, 795, 800, 796, 0, 60);
  // Applied with ViewNone by event01 block 9 just before the second barrage's volleys.
  static constexpr CameraSetup BarrageCamera = UnitCamera<22>(unit::em15, 805, 800, 806, 0, 60);
  // The arguments of the two opening strikes. Event01 block 7 starts entry 0 and then, 20.0 later,
  // entry 1. Both entries share the fourth value, 61, which is also a terrain group that event00
  // block 2 hides on entry.
  static constexpr em::VolleyParams FirstStrikes[2] = {
      {InUnit(750), InUnit(742), InUnit(31), InUnit(61)},
      {InUnit(749), InUnit(743), InUnit(32), InUnit(61)},
  };
  // The four hitting volleys. Event01 block 8 uses entries 0 and 1 for the first barrage, and
  // block 9 uses entries 2 and 3 for the second. Each block then waits for the first object of its
  // two entries to go idle: 747 and 748, then 745 and 744. The fourth and fifth values of each
  // row, 63 to 66 and 21 to 24, match the terrain groups that event00 block 2 hides.
  static constexpr em::HittingVolleyParams Barrages[4] = {
      {InUnit(747), InUnit(751), InUnit(33), InUnit(63), InUnit(21), InUnit(776), 446,
       InUnit(784), InUnit(780)},
      {InUnit(748), InUnit(752), InUnit(34), InUnit(64), InUnit(22), InUnit(778), 583,
       InUnit(785), InUnit(781)},
      {InUnit(745), InUnit(753), InUnit(35), InUnit(65), InUnit(24), InUnit(779), 562,
       InUnit(787), InUnit(783)},
      {InUnit(744), InUnit(754), InUnit(36), InUnit(66), InUnit(23), InUnit(777), 428,
       InUnit(786), InUnit(782)},
  };

  // An explosion hung on the helicopter once the part it stands for has no hit points left.
  template <frame::FixedString ProcName, int32_t Initialized, int32_t Hp, int32_t Done,
            int16_t Mount, int AttachLine, int PauseLine, int StateLine>
  struct PartExplosion {
    using U = em15;
    // The name the proc runs under. It comes from the template argument, so the two aliases below
    // each run under their own name.
    static constexpr frame::FixedString procName = ProcName;
    // False: block0 waits on its TRIGGER. In the two procs marked true, block 0 has no trigger and
    // runs as soon as the proc starts.
    static constexpr bool entryBlock = false;
    // The arguments given at start. Event01 block 3 passes the helicopter, then 762 and 766 for
    // the gun, or 763 and 767 for the cockpit.
    struct Params {
      // Resolved with RefObject each time block0 runs. It is the object whose mount receives the
      // explosion.
      Word helicopter;
      // The effect object. It is resolved into a plain object number before the trigger is tested.
      Word explosion;
      Word second_effect;
    };
    // The proc's storage: the running flag, the words of its single block, then the start
    // arguments.
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
      Params params;
    };
    // Fires only when the part's Initialized slot is 1, its hit points are below 1 (so 0 or any
    // negative value counts), and Done is still 0. It hangs the explosion on the helicopter at
    // Mount, pauses 1.0, then switches the explosion to state 1. For the gun this means hp3 (read
    // from part "gt3" by the long fight's block 0) at mount -4. For the cockpit it means hp0 (read
    // from "gt0") at mount -8.
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      const int32_t explosion = frame::RefObject(p.explosion);
      TRIGGER(Var(S, Initialized) == 1 && Var(S, Hp) < 1 && Var(S, Done) == 0);
      PROC_BLOCK(0)
        WAIT_UNTIL(AttachLine, frame::AttachObjectToMount(S, explosion,
                                                          frame::RefObject(p.helicopter), Mount));
        WAIT_TIME(PauseLine, 1.0f);
        WAIT_UNTIL(StateLine, frame::SetObjectState(S, explosion, 1));
        // Setting Done makes the trigger false from here on, so each part explodes at most once
        // even though its hit points stay below 1.
        Var(S, Done) = 1;
      END_PROC_BLOCK(P, P->block0)
    }
    // Runs the one block each tick the proc is pending.
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };
  using em15_gun_effects = PartExplosion<"em15_gun_effects", guninitialized, hp3, gunexplosion,
                                         -4, 323, 324, 325>;
  using em15_cockpit_effects = PartExplosion<"em15_cockpit_effects", cockpitinitialized, hp0,
                                             cockpitexplosion, -8, 341, 342, 343>;

  // The helicopter's dying explosions: the four pod effects thrown around it, 5.0 apart.
  struct final_explosion_fx {
    using U = em15;
    // Started only by the long fight's death behaviour, which calls it three times in a row.
    static constexpr frame::FixedString procName = "final_explosion_fx";
    // True, with no TRIGGER in block0: the sequence starts as soon as the proc does.
    static constexpr bool entryBlock = true;
    // Only the running flag and the words of the one timed block. The proc takes no arguments.
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
    };
    // Puts the effect on the helicopter's mount 1, offset by the three random slots, and then
    // turns the effect on. Both calls must succeed for a true result. Because the offsets are
    // drawn before each WAIT_UNTIL, a retry uses the same offsets.
    static bool Throw(HostServices* S, int32_t effect) {
      return frame::ObjectToMount(S, effect, Helicopter, 1, static_cast<int16_t>(Var(S, randomx)),
                                  static_cast<int16_t>(Var(S, randomy)),
                                  static_cast<int16_t>(Var(S, randomz))) &&
             frame::SetObjectState(S, effect, 1);
    }
    // Draws the offsets: x from -250 to 250, y from -500 to 0, z from -70 to 250. Each throw gets
    // its own position around the helicopter.
    static void Draw(HostServices* S) {
      Var(S, randomx) = S->RandomInt(-250, 250);
      Var(S, randomy) = S->RandomInt(-500, 0);
      Var(S, randomz) = S->RandomInt(-70, 250);
    }
    // Throws 762, 763, 764 and 765 in that order, with 5.0 after each. These are the pod effects
    // that helicopter_em15 hangs on mounts -1, -3, -7 and -5. One call waits 20.0 in all, so the
    // three calls in the death behaviour wait 60.0 before the wing is hung.
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      PROC_BLOCK(0)
        Draw(S);
        WAIT_UNTIL(820, Throw(S, 762));
        WAIT_TIME(822, 5.0f);
        Draw(S);
        WAIT_UNTIL(826, Throw(S, 763));
        WAIT_TIME(828, 5.0f);
        Draw(S);
        WAIT_UNTIL(832, Throw(S, 764));
        WAIT_TIME(834, 5.0f);
        Draw(S);
        WAIT_UNTIL(838, Throw(S, 765));
        WAIT_TIME(840, 5.0f);
      END_PROC_BLOCK(P, P->block0)
    }
    // Runs the single block until END_PROC_BLOCK finishes the proc.
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  // Two rocket strikes at player one while he stands in the right-hand area: the first aimed
  // near him, the second warped onto him; leaving the area between them ends the run.
  struct rocket_flush_right {
    using U = em15;
    // Started by the long fight's sweep to the right, after that sweep's 90.0 of waits.
    static constexpr frame::FixedString procName = "rocket_flush_right";
    static constexpr bool entryBlock = false;
    // Three blocks: the first strike, the second strike, and the early exit.
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
      frame::TimedBlockWords block1;
      frame::FlagOnlyWords block2;
    };
    // True when player one's area code equals arearight (3, set in event00 block 2), no strike is
    // running, and the first-strike slot holds the given value. The value 0 arms block0 and the
    // value 1 arms block1, so the two strikes can only take turns.
    static bool Ready(HostServices* S, int32_t firstStrike) {
      return Var(S, em15playerposition) == Var(S, arearight) &&
             Var(S, rocket_flush_right_active) == 0 &&
             Var(S, rocket_flush_right_first_strike) == firstStrike;
    }
    // The first strike. It ends with END_BLOCK, not END_PROC_BLOCK, so the proc keeps running and
    // can go on to block1 or block2.
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      TRIGGER(Ready(S, 0));
      PROC_BLOCK(0)
        Var(S, rocket_flush_right_active) = 1;
        // One random offset from -200 to 200 on each axis, shared by both objects. The strike
        // lands near player one rather than on him.
        Var(S, rocketrandx) = S->RandomInt(-200, 200);
        Var(S, rocketrandy) = S->RandomInt(-200, 200);
        WAIT_UNTIL(778, ObjectOntoPlayerOne(S, 772, static_cast<int16_t>(Var(S, rocketrandx)),
                                            static_cast<int16_t>(Var(S, rocketrandy))));
        WAIT_UNTIL(779, ObjectOntoPlayerOne(S, 770, static_cast<int16_t>(Var(S, rocketrandx)),
                                            static_cast<int16_t>(Var(S, rocketrandy))));
        WAIT_UNTIL(780, frame::SetObjectState(S, 772, 0));
        // The second object is switched only 60.0 after the first.
        WAIT_TIME(781, 60.0f);
        WAIT_UNTIL(782, frame::SetObjectState(S, 770, 0));
        // The strike counts as finished only once 772 is idle again.
        WAIT_UNTIL(783, frame::ObjectIdle(S, 772));
        Var(S, rocket_flush_right_active) = 0;
        // Arms block1 on the following pass, provided player one is still in the right-hand area.
        Var(S, rocket_flush_right_first_strike) = 1;
      END_BLOCK
    }
    // The second strike. MarkPlayerOne is called again before each warp, so each object lands on
    // player one's position at that moment.
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      TRIGGER(Ready(S, 1));
      PROC_BLOCK(1)
        Var(S, rocket_flush_right_active) = 1;
        frame::MarkPlayerOne(S);
        WAIT_UNTIL(794, frame::ObjectWarpToPlayerOne(S, 773));
        frame::MarkPlayerOne(S);
        WAIT_UNTIL(795, frame::ObjectWarpToPlayerOne(S, 771));
        WAIT_UNTIL(796, frame::SetObjectState(S, 773, 0));
        WAIT_TIME(797, 60.0f);
        WAIT_UNTIL(798, frame::SetObjectState(S, 771, 0));
        WAIT_TIME(799, 1.0f);
        Var(S, rocket_flush_right_active) = 0;
        // Resetting to 0 before END_PROC_BLOCK leaves the slots ready for the next sweep's run to
        // start with block0.
        Var(S, rocket_flush_right_first_strike) = 0;
      END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
    }
    // The exit. It fires when player one is not in the right-hand area and no strike is running,
    // which is possible before either strike or between them. It resets the first-strike slot and
    // ends the proc. Because of the active check, a strike in progress always finishes first.
    static int32_t block2(SCRIPT_ARGS, State* P) {
      auto& B = P->block2;
      TRIGGER(Var(S, em15playerposition) != Var(S, arearight) &&
              Var(S, rocket_flush_right_active) == 0);
      NO_WAIT_BLOCK
        Var(S, rocket_flush_right_first_strike) = 0;
      END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
    }
    // The three blocks are run in order each tick.
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
    }
  };

  // The boss's brain: the cockpit and gun hit points read back every tick; whenever no
  // behaviour holds it, one is chosen by priority (death, the barrages, injured, exposed) or
  // else by player one's area (idle, waggle, the sweeps), and plays from the same tick.
  struct helicopter_long_fight {
    using U = em15;
    // Started in the background by helicopter_em15 once the helicopter is in its fighting state.
    static constexpr frame::FixedString procName = "helicopter_long_fight";
    static constexpr bool entryBlock = false;
    // helicopter_em15 passes its reticle1 (object 755) as gun_reticle and its cockpit_reticle
    // (object 760) here.
    struct Params {
      Word helicopter;
      Word gun_reticle;
      Word cockpit_reticle;
    };
    // One set of words for each of blocks 0 to 20, then the start arguments. block14 holds three
    // final_explosion_fx states for its three sequential calls, and block19 holds the state of the
    // rocket_flush_right it starts.
    struct State {
      Word runningFlag;
      frame::BlockWords block0;
      frame::FlagOnlyWords block1;
      frame::FlagOnlyWords block2;
      frame::FlagOnlyWords block3;
      frame::FlagOnlyWords block4;
      frame::FlagOnlyWords block5;
      frame::FlagOnlyWords block6;
      frame::FlagOnlyWords block7;
      frame::FlagOnlyWords block8;
      frame::FlagOnlyWords block9;
      frame::FlagOnlyWords block10;
      frame::FlagOnlyWords block11;
      frame::TimedBlockWords block12;
      frame::TimedBlockWords block13;
      struct {
        Word activeFlag;
        final_explosion_fx::State explosions[3];
        Word lineCursor;
      } block14;
      frame::TimedBlockWords block15;
      frame::TimedBlockWords block16;
      frame::BlockWords block17;
      frame::TimedBlockWords block18;
      struct {
        Word activeFlag;
        float waitTimer;
        rocket_flush_right::State flush;
        Word lineCursor;
      } block19;
      frame::BlockWords block20;
      Params params;
    };

    // Both arguments are slots, so this compares their values. For example, with behaviorkey
    // holding 3 and sweep_right holding 3, Key(S, behaviorkey, sweep_right) is true.
    static bool Key(HostServices* S, int32_t key, int32_t behaviour) {
      return Var(S, key) == Var(S, behaviour);
    }
    // Whether the behaviour is the one now chosen.
    static bool Current(HostServices* S, int32_t behaviour) {
      return Key(S, behaviorkey, behaviour);
    }
    // Whether the behaviour was the last one chosen with remembered set. The death and exposed
    // behaviours do not update this.
    static bool Previous(HostServices* S, int32_t behaviour) {
      return Key(S, previousbasicbehaviorkey, behaviour);
    }
    // Compares player one's area code, written by AreaBlock, with the given area slot (1 left, 2
    // middle, 3 right).
    static bool InArea(HostServices* S, int32_t area) {
      return Var(S, em15playerposition) == Var(S, area);
    }
    // Sets the gun, rocket and left and right spread-gun flags together. Each behaviour starts by
    // calling this, so no weapon carries over from the previous one.
    static void Weapons(HostServices* S, int32_t gun, int32_t rockets, int32_t left,
                        int32_t right) {
      Var(S, gunactive) = gun;
      Var(S, rocketsenabled) = rockets;
      Var(S, spreadleftenabled) = left;
      Var(S, spreadrightenabled) = right;
    }

    // block 0: the cockpit's and the gun's hit points, every tick
    static int32_t block0(SCRIPT_ARGS, State* P) {
      // With TRIGGER(true), this block restarts whenever it finishes, so both readings are
      // refreshed continually.
      auto& B = P->block0;
      const int32_t heli = frame::RefObject(P->params.helicopter);
      TRIGGER(true);
      PROC_BLOCK(0)
        WAIT_UNTIL(459, frame::ReadPartHitPoints(S, heli, "gt0", Var(S, hp0)));
        WAIT_UNTIL(460, frame::ReadPartHitPoints(S, heli, "gt3", Var(S, hp3)));
      END_BLOCK
    }
    // block 1: the cockpit down 250 points
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      // The flag latches: nothing in this proc sets it back to 0, and block3 turns it into the
      // death behaviour.
      TRIGGER(Var(S, hp0) < 10000);
      NO_WAIT_BLOCK
        Var(S, cockpitdestroyed) = 1;
      END_BLOCK
    }
    // block 2: the gun at exactly 0
    static int32_t block2(SCRIPT_ARGS, State* P) {
      auto& B = P->block2;
      // Only an hp3 of exactly 0 sets the flag. Block7 then picks the exposed behaviour.
      TRIGGER(Var(S, hp3) == 0);
      NO_WAIT_BLOCK
        Var(S, gundestroyed) = 1;
      END_BLOCK
    }

    // A choice made: `behaviour` becomes the current one (and, when `remembered`, the previous
    // basic one too).
    static void Select(HostServices* S, int32_t behaviour, bool remembered) {
      // Stores the behaviour's code, not its slot. For example, Select(S, barrage_1, true) writes
      // 88 into behaviorkey and 88 into previousbasicbehaviorkey.
      Var(S, behaviorkey) = Var(S, behaviour);
      if (remembered) Var(S, previousbasicbehaviorkey) = Var(S, behaviour);
    }
    // Remembers how many pods had been destroyed when the last injury-type choice was made, so
    // block6 reacts only to pods lost since then.
    static void RecordInjuries(HostServices* S) { Var(S, injurycount) = Var(S, podsdestroyed); }
    // Every choice block sets behaviorset to 1 and every behaviour block clears it when done.
    // While a behaviour plays, no new choice is made.
    static bool Free(HostServices* S) { return Var(S, behaviorset) == 0; }

    // block 3: while no behaviour holds the boss, the cockpit destroyed: death
    static int32_t block3(SCRIPT_ARGS, State* P) {
      // First in order among the choice blocks. Once it sets behaviorset, the later choice blocks
      // find Free false in the same pass, which is how death outranks everything else.
      auto& B = P->block3;
      TRIGGER(Free(S) && Var(S, cockpitdestroyed) == 1);
      NO_WAIT_BLOCK
        Select(S, death, false);
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 4: all four pods destroyed after the first barrage: the second barrage, once
    static int32_t block4(SCRIPT_ARGS, State* P) {
      // Runs before block5 and block6. At four pods, once barrage 1 is done, barrage 2 is chosen
      // instead of the injured behaviour, which block6 in any case refuses at four.
      auto& B = P->block4;
      TRIGGER(Free(S) && Var(S, podsdestroyed) == 4 && Var(S, barrage_1_complete) == 1 &&
              Var(S, barrage_2_complete) == 0);
      NO_WAIT_BLOCK
        Select(S, barrage_2, true);
        RecordInjuries(S);
        Var(S, barrage_2_complete) = 1;
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 5: two pods destroyed: the first barrage, once
    static int32_t block5(SCRIPT_ARGS, State* P) {
      auto& B = P->block5;
      // For example, pods going from 1 to 2 selects barrage 1 here. That also records injurycount
      // as 2, so block6 does not add an injured behaviour for the same pod.
      TRIGGER(Free(S) && Var(S, podsdestroyed) >= 2 && Var(S, barrage_1_complete) == 0);
      NO_WAIT_BLOCK
        Select(S, barrage_1, true);
        RecordInjuries(S);
        Var(S, barrage_1_complete) = 1;
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 6: a pod destroyed since the last count: injured
    static int32_t block6(SCRIPT_ARGS, State* P) {
      auto& B = P->block6;
      // For example, pods going from 0 to 1 leaves block5 idle (it needs at least 2). Here
      // injurycount 0 is below 1, so the injured behaviour plays and the count becomes 1.
      TRIGGER(Free(S) && Var(S, podsdestroyed) < 4 && Var(S, injurycount) < Var(S, podsdestroyed));
      NO_WAIT_BLOCK
        Select(S, injured, true);
        RecordInjuries(S);
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 7: the gun destroyed: exposed, once
    static int32_t block7(SCRIPT_ARGS, State* P) {
      auto& B = P->block7;
      // Not remembered, so the basic rotation below resumes from the behaviour that came before.
      TRIGGER(Free(S) && Var(S, gundestroyed) == 1 && Var(S, exposedcomplete) == 0);
      NO_WAIT_BLOCK
        Select(S, exposed, false);
        Var(S, exposedcomplete) = 1;
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 8: idle, unless idle or the sweep to the right plays
    static int32_t block8(SCRIPT_ARGS, State* P) {
      auto& B = P->block8;
      // This is the fallback. After a waggle, a sweep left or any priority behaviour it selects
      // idle. It is skipped after a sweep right, so that block11 can follow with the sweep left.
      TRIGGER(Free(S) && !Current(S, idle) && !Current(S, sweep_right));
      NO_WAIT_BLOCK
        Select(S, idle, true);
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 9: player one in the middle: the waggle, unless it or the sweep to the right came last
    static int32_t block9(SCRIPT_ARGS, State* P) {
      auto& B = P->block9;
      // After idle, with player one in the middle, this block wins because it runs before block10.
      // The rotation becomes idle, waggle, idle.
      TRIGGER(Free(S) && !Previous(S, waggle) && !Previous(S, sweep_right) &&
              InArea(S, areamiddle));
      NO_WAIT_BLOCK
        Select(S, waggle, true);
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 10: player one out of the left: the sweep to the right, unless last or after barrage 2
    static int32_t block10(SCRIPT_ARGS, State* P) {
      auto& B = P->block10;
      // This also covers the middle when the last remembered choice was a waggle. From the
      // right-hand area the rotation is idle, sweep right, sweep left, idle.
      TRIGGER(Free(S) && !Previous(S, sweep_right) && !InArea(S, arealeft) &&
              Var(S, barrage_2_complete) == 0);
      NO_WAIT_BLOCK
        Select(S, sweep_right, true);
        Var(S, behaviorset) = 1;
      END_BLOCK
    }
    // block 11: after the sweep right, or player one in the left: sweep left, until barrage 2's end
    static int32_t block11(SCRIPT_ARGS, State* P) {
      auto& B = P->block11;
      // After a sweep right, blocks 8 to 10 all refuse, so this block follows with the sweep left.
      // Player one in the left-hand area also gets it, unless the last remembered choice was
      // already a sweep left. Neither path applies once barrage 2 is done.
      TRIGGER(Free(S) && ((Current(S, sweep_right) && Var(S, barrage_2_complete) == 0) ||
                          (InArea(S, arealeft) && !Previous(S, sweep_left) &&
                           Var(S, barrage_2_complete) == 0)));
      NO_WAIT_BLOCK
        Select(S, sweep_left, true);
        Var(S, behaviorset) = 1;
      END_BLOCK
    }

    // block 12: barrage 1, and the gun joins the fight (stage 2)
    static int32_t block12(SCRIPT_ARGS, State* P) {
      // Weapons off, the helicopter goes to state 1 and back to idle, then to state 5. After 15.0
      // the partner is sent to marker 794.
      auto& B = P->block12;
      const Params& p = P->params;
      TRIGGER(Current(S, barrage_1));
      PROC_BLOCK(12)
        Weapons(S, 0, 0, 0, 0);
        WAIT_UNTIL(603, em::SetHelicopterState(S, p.helicopter, 1));
        WAIT_UNTIL(604, em::HelicopterIdle(S, p.helicopter));
        WAIT_UNTIL(605, em::SetHelicopterState(S, p.helicopter, 5));
        WAIT_TIME(606, 15.0f);
        PartnerToMarker(S, unit::em15, 794, 2);
        WAIT_TIME(608, 45.0f);
        // This is the flag event01 block 8 watches. Its two volleys start 20.0 and 50.0 later,
        // well inside the 90.0 this block waits before returning the helicopter to state 0.
        Var(S, em15rocketstwo) = 1;
        WAIT_TIME(610, 30.0f);
        WAIT_TIME(611, 60.0f);
        WAIT_UNTIL(612, em::SetHelicopterState(S, p.helicopter, 0));
        WAIT_UNTIL(613, em::HelicopterIdle(S, p.helicopter));
        // Stage 2 is recorded only after the helicopter is idle again, and then the boss is freed
        // for the next choice.
        Var(S, helicopter_stage) = 2;
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 13: barrage 2, then the gun's reticle and the gun vulnerable (stage 3)
    static int32_t block13(SCRIPT_ARGS, State* P) {
      // The same sequence as barrage 1, but the partner goes to marker 793 and the flag raised is
      // the one event01 block 9 watches.
      auto& B = P->block13;
      const Params& p = P->params;
      TRIGGER(Current(S, barrage_2));
      PROC_BLOCK(13)
        Weapons(S, 0, 0, 0, 0);
        WAIT_UNTIL(625, em::SetHelicopterState(S, p.helicopter, 1));
        WAIT_UNTIL(626, em::HelicopterIdle(S, p.helicopter));
        WAIT_UNTIL(627, em::SetHelicopterState(S, p.helicopter, 5));
        WAIT_TIME(628, 15.0f);
        PartnerToMarker(S, unit::em15, 793, 2);
        WAIT_TIME(630, 45.0f);
        Var(S, em15rocketsthree) = 1;
        WAIT_TIME(632, 30.0f);
        WAIT_TIME(633, 60.0f);
        WAIT_UNTIL(634, em::SetHelicopterState(S, p.helicopter, 0));
        WAIT_UNTIL(635, em::HelicopterIdle(S, p.helicopter));
        // The gun's reticle goes on mount -4, the mount where the gun's explosion is also hung. It
        // sits 100 below the mount on the y axis.
        WAIT_UNTIL(636, frame::ObjectToMount(S, frame::RefObject(p.gun_reticle),
                                             frame::RefObject(p.helicopter), -4, 0, -100, 0));
        WAIT_UNTIL(637, frame::SetObjectState(S, frame::RefObject(p.gun_reticle), 1));
        // This is raised only after the reticle is switched on.
        Var(S, gunvulnerable) = 1;
        Var(S, helicopter_stage) = 3;
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 14: death: explosions, right wing moved, cockpit destroyed, music told, heli removed
    static int32_t block14(SCRIPT_ARGS, State* P) {
      // Death. The three calls run one after another, about 60.0 in all. Then the right wing is
      // hung on mount -8 and turned on, and part "gt0" is set to destroyed.
      auto& B = P->block14;
      const Params& p = P->params;
      const int32_t heli = frame::RefObject(p.helicopter);
      TRIGGER(Current(S, death));
      PROC_BLOCK(14)
        Weapons(S, 0, 0, 0, 0);
        CALL(650, final_explosion_fx, B.explosions[0]);
        CALL(651, final_explosion_fx, B.explosions[1]);
        CALL(652, final_explosion_fx, B.explosions[2]);
        WAIT_UNTIL(653, frame::AttachObjectToMount(S, 774, heli, -8));
        WAIT_UNTIL(654, frame::SetObjectState(S, 774, 1));
        WAIT_UNTIL(655, em::SetHelicopterPart(S, p.helicopter, "gt0", PartDestroyed, 0));
        Var(S, helidestroyed) = 1;
        // Event02 block 1 watches this flag and changes the music 120.0 later.
        Var(S, triggermusicend2) = 1;
        WAIT_UNTIL(659, em::SetHelicopterState(S, p.helicopter, 4));
        WAIT_UNTIL(660, em::HelicopterIdle(S, p.helicopter));
        // Removing the helicopter lets event01 block 10's DeadOrGone test pass, which begins the
        // chapter's end.
        WAIT_UNTIL(661, frame::RemoveObjectWait(S, p.helicopter));
        Var(S, behaviorset) = 0;
      // Every block is listed, so finishing the death behaviour ends the whole fight proc.
      END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                     P->block6, P->block7, P->block8, P->block9, P->block10, P->block11,
                     P->block12, P->block13, P->block14, P->block15, P->block16, P->block17,
                     P->block18, P->block19, P->block20)
    }
    // block 15: exposed: the cockpit's reticle, and 20.0 later the cockpit vulnerable
    static int32_t block15(SCRIPT_ARGS, State* P) {
      // Chosen once, when the gun is destroyed.
      auto& B = P->block15;
      const Params& p = P->params;
      TRIGGER(Current(S, exposed));
      PROC_BLOCK(15)
        Weapons(S, 0, 0, 0, 0);
        WAIT_UNTIL(673, em::SetHelicopterState(S, p.helicopter, 12));
        // The cockpit's reticle goes on mount -8, offset 40 below and 75 along z.
        WAIT_UNTIL(675, frame::ObjectToMount(S, frame::RefObject(p.cockpit_reticle),
                                             frame::RefObject(p.helicopter), -8, 0, -40, 75));
        WAIT_UNTIL(676, frame::SetObjectState(S, frame::RefObject(p.cockpit_reticle), 1));
        // For these 20.0 the reticle is shown but the cockpit is not yet flagged vulnerable.
        WAIT_TIME(677, 20.0f);
        Var(S, cockpitvulnerable) = 1;
        WAIT_UNTIL(679, em::HelicopterIdle(S, p.helicopter));
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 16: idle: hovering with gun and rockets on, player two to the middle
    static int32_t block16(SCRIPT_ARGS, State* P) {
      // The helicopter is set to state 12, the same state helicopter_em15 uses to bring it into
      // the fight.
      auto& B = P->block16;
      const Params& p = P->params;
      TRIGGER(Current(S, idle));
      PROC_BLOCK(16)
        Weapons(S, 1, 1, 0, 0);
        WAIT_UNTIL(690, em::SetHelicopterState(S, p.helicopter, 12));
        // Idle and the waggle send the partner to marker 788.
        PartnerToMarker(S, unit::em15, 788, 2);
        // The behaviour lasts at least 15.0 even if the helicopter goes idle sooner.
        WAIT_TIME(692, 15.0f);
        WAIT_UNTIL(693, em::HelicopterIdle(S, p.helicopter));
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 17: injured: the boss reels and recovers
    static int32_t block17(SCRIPT_ARGS, State* P) {
      // Weapons off while the helicopter plays state 1 and then state 0, each waited through until
      // it is idle.
      auto& B = P->block17;
      const Params& p = P->params;
      TRIGGER(Current(S, injured));
      PROC_BLOCK(17)
        Weapons(S, 0, 0, 0, 0);
        WAIT_UNTIL(704, em::SetHelicopterState(S, p.helicopter, 1));
        WAIT_UNTIL(705, em::HelicopterIdle(S, p.helicopter));
        WAIT_UNTIL(706, em::SetHelicopterState(S, p.helicopter, 0));
        WAIT_UNTIL(707, em::HelicopterIdle(S, p.helicopter));
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 18: the sweep to the left, rockets and the right spread gun, then the left one
    static int32_t block18(SCRIPT_ARGS, State* P) {
      // The rockets and the right spread gun fire for the 90.0 of waits. Then only the left spread
      // gun stays on until the helicopter settles.
      auto& B = P->block18;
      const Params& p = P->params;
      TRIGGER(Current(S, sweep_left));
      PROC_BLOCK(18)
        Weapons(S, 0, 1, 0, 1);
        PartnerToMarker(S, unit::em15, 793, 2);
        WAIT_TIME(719, 30.0f);
        // State 17 is the sweep left's motion. The sweep right uses state 16.
        WAIT_UNTIL(720, em::SetHelicopterState(S, p.helicopter, 17));
        WAIT_TIME(721, 60.0f);
        Var(S, rocketsenabled) = 0;
        Var(S, spreadrightenabled) = 0;
        Var(S, spreadleftenabled) = 1;
        WAIT_UNTIL(725, em::HelicopterIdle(S, p.helicopter));
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 19: the sweep to the right, the rocket strikes at player one if he stands there
    static int32_t block19(SCRIPT_ARGS, State* P) {
      // The gun and the left spread gun fire at first. The rockets join after 30.0.
      auto& B = P->block19;
      const Params& p = P->params;
      TRIGGER(Current(S, sweep_right));
      PROC_BLOCK(19)
        Weapons(S, 1, 0, 1, 0);
        PartnerToMarker(S, unit::em15, 794, 2);
        WAIT_TIME(737, 30.0f);
        Var(S, rocketsenabled) = 1;
        WAIT_UNTIL(739, em::SetHelicopterState(S, p.helicopter, 16));
        WAIT_TIME(740, 60.0f);
        // This is started after state 16 has played for 60.0. Its strikes happen only if player
        // one is in the right-hand area.
        frame::StartProcInBackground<rocket_flush_right>(pending, B.flush);
        // The weapons are swapped for the rest of the sweep: the rockets go off, the right spread
        // gun comes on and the left one goes off.
        Var(S, rocketsenabled) = 0;
        Var(S, spreadrightenabled) = 1;
        Var(S, spreadleftenabled) = 0;
        WAIT_UNTIL(745, em::HelicopterIdle(S, p.helicopter));
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // block 20: the waggle, every weapon but the rockets on
    static int32_t block20(SCRIPT_ARGS, State* P) {
      // Player one in the middle brings this. The helicopter plays state 10 with the gun and both
      // spread guns.
      auto& B = P->block20;
      const Params& p = P->params;
      TRIGGER(Current(S, waggle));
      PROC_BLOCK(20)
        Weapons(S, 1, 0, 1, 1);
        WAIT_UNTIL(756, em::SetHelicopterState(S, p.helicopter, 10));
        PartnerToMarker(S, unit::em15, 788, 2);
        WAIT_UNTIL(758, em::HelicopterIdle(S, p.helicopter));
        Var(S, behaviorset) = 0;
      END_BLOCK
    }
    // Block order matters. The readings come first, then the choice blocks in priority order, then
    // the behaviour blocks. A choice therefore starts playing in the same pass that makes it.
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                  &block7, &block8, &block9, &block10, &block11, &block12,
                                  &block13, &block14, &block15, &block16, &block17, &block18,
                                  &block19, &block20>(C, R, S, P);
    }
  };

  // The fight's set-up: the behaviours named, the part controllers and the damage monitor
  // started with the tuning block's hit points, the pod effects and wings hung on the
  // helicopter, the helicopter brought into its fighting state with its reticles, its pods made
  // vulnerable, and the fight started.
  struct helicopter_em15 {
    using U = em15;
    // Started by event01 block 3 one second after the helicopter is spawned.
    static constexpr frame::FixedString procName = "helicopter_em15";
    // True, and block0 has no TRIGGER: the set-up runs as soon as the proc starts.
    static constexpr bool entryBlock = true;
    // Event01 block 3 passes the helicopter, objects 755 to 758 as the four reticles, and 760 as
    // the cockpit's reticle.
    struct Params {
      Word helicopter;
      Word reticle1;
      Word reticle2;
      Word reticle3;
      Word reticle4;
      Word cockpit_reticle;
    };
    // A single block whose words also hold the part controllers, the turret targeting and the long
    // fight. The procs it starts keep their state here.
    struct State {
      Word runningFlag;
      struct {
        Word activeFlag;
        em::PartControllerStates<em15> controllers;
        em::targetouterturrets<em15>::State reticles;
        helicopter_long_fight::State fight;
        Word lineCursor;
      } block0;
      Params params;
    };

    // What hangs on the helicopter: the pod effects and the wings, each at its mount.
    static constexpr em::Mounted MountedParts[6] = {{763, -3}, {765, -5}, {762, -1},
                                           {764, -7}, {774, -2}, {775, -6}};
    // The right wing also gets the death explosion's spot on mount -8 in the long fight's block
    // 14.
    static constexpr int32_t RightWing = 774;
    static constexpr int32_t LeftWing = 775;

    // The steps run in order, each waited on where it can fail. First the codes are set, then the
    // controllers started, the parts hung and the wings switched on. Next the helicopter goes to
    // state 0, then 12, with the targeting started. Last come vulnerability, the fight proc and
    // stage 1.
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      const int32_t heli = frame::RefObject(p.helicopter);
      PROC_BLOCK(0)
        Var(S, death) = 86;
        Var(S, barrage_1) = 88;
        Var(S, barrage_2) = 89;
        Var(S, injured) = 23;
        Var(S, exposed) = 69;
        Var(S, idle) = 1;
        Var(S, waggle) = 2;
        Var(S, sweep_right) = 3;
        Var(S, sweep_left) = 4;
        // The hit points come from event00 block 0's tuning slots, read once here. The controllers
        // get the helicopter, the four pod effects and both wings.
        em::StartPartControllers<em15>(
            B.controllers, p.helicopter, Var(S, em15_heli_rocket_hp),
            Var(S, em15_heli_spreadgun_hp), Var(S, em15_heli_gun_hp), Var(S, em15_heli_cockpit_hp),
            {p.helicopter, InUnit(762), InUnit(763), InUnit(764), InUnit(765), InUnit(RightWing),
             InUnit(LeftWing)});
        // Objects 762 and 763 also serve as the gun and cockpit explosions, which PartExplosion
        // re-mounts on -4 and -8.
        WAIT_UNTIL(384, em::Hang(S, heli, MountedParts[0]));
        WAIT_UNTIL(385, em::Hang(S, heli, MountedParts[1]));
        WAIT_UNTIL(386, em::Hang(S, heli, MountedParts[2]));
        WAIT_UNTIL(387, em::Hang(S, heli, MountedParts[3]));
        WAIT_UNTIL(389, em::Hang(S, heli, MountedParts[4]));
        WAIT_UNTIL(390, em::Hang(S, heli, MountedParts[5]));
        WAIT_UNTIL(391, frame::SwitchObject(S, RightWing, true));
        WAIT_UNTIL(392, frame::SwitchObject(S, LeftWing, true));
        // Waiting for idle after state 0 means state 12 starts from rest.
        WAIT_UNTIL(395, frame::SetObjectState(S, heli, 0));
        WAIT_UNTIL(396, frame::ObjectIdle(S, heli));
        WAIT_UNTIL(399, frame::SetObjectState(S, heli, 12));
        // This runs in the background, so the set-up goes straight on to wait for the helicopter
        // to settle.
        frame::StartProcInBackground<em::targetouterturrets<em15>>(
            pending, B.reticles, p.helicopter, p.reticle1, p.reticle2, p.reticle3, p.reticle4);
        WAIT_UNTIL(401, frame::ObjectIdle(S, heli));
        Var(S, rocketsvulnerable) = 1;
        Var(S, spreadvulnerable) = 1;
        // Code 1 is idle's, so the fight opens with idle as the current behaviour.
        Var(S, behaviorkey) = 1;
        // Zero pods counted, so block6 of the fight reacts to the first pod destroyed.
        Var(S, injurycount) = 0;
        Var(S, basicbehaviorkey) = 1;
        frame::StartProcInBackground<helicopter_long_fight>(pending, B.fight, p.helicopter,
                                                            p.reticle1, p.cockpit_reticle);
        Var(S, helicopter_stage) = 1;
      // This ends only the set-up. The procs it started go on from pending.
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0>(C, R, S, P);
    }
  };

  // The first barrage's words: one timed block holding its two volley states.
  struct BarrageWords {
    Word activeFlag;
    float waitTimer;
    em::incoming_with_new_collision<em15>::State volleys[2];
    Word lineCursor;
  };
  // The entry event: tuning, entry camera and the first player's arrival.
  struct Event00 {
    Word unused;
    frame::FlagOnlyWords block0;
    EntryCameraWords<em15> block1;
    frame::TimedBlockWords block2;
  };
  // The fight event: unit hiding, arena cameras, the encounter, player one's area, the strikes,
  // the barrages and the chapter's end.
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    PlayerCameraWords<em15> block1;
    PlayerCameraWords<em15> block2;
    // The encounter's block. Its line, the fight set-up and both part explosions keep their state
    // here.
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<em15>::State line;
      helicopter_em15::State fight;
      em15_gun_effects::State gunEffects;
      em15_cockpit_effects::State cockpitEffects;
      Word lineCursor;
    } block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    struct {
      Word activeFlag;
      float waitTimer;
      em::incoming<em15>::State strikes[2];
      Word lineCursor;
    } block7;
    BarrageWords block8;
    struct {
      Word activeFlag;
      float waitTimer;
      setcamera<em15>::State camera;
      em::incoming_with_new_collision<em15>::State volleys[2];
      Word lineCursor;
    } block9;
    // The chapter's end block: the hint, the two closing lines and the fist bump.
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<em15>::State hint;
      dialog_present_casual<em15>::State lines[2];
      fistbump_nosmooth<em15>::State fistBump;
      Word lineCursor;
    } block10;
  };
  // The music event: arrival music, the change after the boss dies, and the hand-over to the next
  // track.
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  // Static storage, so every flag, timer and cursor in these events starts at zero.
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the boss's tuning, every tick: weapons two lives of 800 each, the cockpit 250
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    // This is recomputed every tick. The slots keep current values until helicopter_em15 reads
    // them at the fight's start.
    auto& B = E->block0;
    TRIGGER(true);
    NO_WAIT_BLOCK
      frame::TuneBoss(S,
                      {{em15_heli_rocket_life, 2, em15_heli_rocket_hp},
                       {em15_heli_spreadgun_life, 2, em15_heli_spreadgun_hp},
                       {em15_heli_gun_life, 2, em15_heli_gun_hp}},
                      {em15_estimated_dps_per_player, 400, em15_estimated_dps_total});
      // Fixed here rather than tuned, and written again each tick.
      Var(S, em15_heli_cockpit_hp) = 250;
    END_BLOCK
  }

  // event00 block 1: each player's entry camera, polled every tick
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em15, 0, 1, 39>(C, R, S, E->block1, unit::em15, EntryCamera);
  }

  // event00 block 2: the first player in: terrain hidden, the dealer open, the first rocket strikes
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    // preplevel latches it to the first arrival. Ten terrain groups are hidden, and each hide is
    // retried until it succeeds. Group 5 comes back when the fight starts, and group 72 after the
    // opening strikes.
    auto& B = E->block2;
    TRIGGER(Var(S, preplevel) == 0 && frame::AnyPlayerInUnit(S, unit::em15));
    EVENT_BLOCK(0, 2)
      Var(S, preplevel) = 1;
      WAIT_UNTIL(52, frame::SetTerrainGroupHidden(S, R, 5, 1));
      WAIT_UNTIL(53, frame::SetTerrainGroupHidden(S, R, 61, 1));
      WAIT_UNTIL(54, frame::SetTerrainGroupHidden(S, R, 63, 1));
      WAIT_UNTIL(55, frame::SetTerrainGroupHidden(S, R, 64, 1));
      WAIT_UNTIL(56, frame::SetTerrainGroupHidden(S, R, 65, 1));
      WAIT_UNTIL(57, frame::SetTerrainGroupHidden(S, R, 66, 1));
      WAIT_UNTIL(60, frame::SetTerrainGroupHidden(S, R, 21, 1));
      WAIT_UNTIL(61, frame::SetTerrainGroupHidden(S, R, 22, 1));
      WAIT_UNTIL(62, frame::SetTerrainGroupHidden(S, R, 23, 1));
      WAIT_UNTIL(63, frame::SetTerrainGroupHidden(S, R, 24, 1));
      S->BeginScriptedScene();
      S->SetDealerAvailable(1);
      // This starts event01 block 7's two strikes, inside the 30.0 scripted scene.
      Var(S, em15rocketsone) = 1;
      WAIT_TIME(72, 30.0f);
      S->EndScriptedScene();
      // These are the area codes that AreaBlock copies and the fight compares. They are set only
      // after the scene ends.
      Var(S, arealeft) = 1;
      Var(S, areamiddle) = 2;
      Var(S, arearight) = 3;
    END_BLOCK
  }

  // event01 block 0: both players in: em14 hidden and three of its objects removed
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    // Objects 733 and 734, cycled in em14 after its first wave, and 735, switched on after its
    // second, are removed from em14 here. This runs once both players are in this unit.
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::em15) &&
            Var(S, optimized) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(99, frame::SetUnitHidden(S, unit::em14, 1));
      WAIT_UNTIL(101, frame::RemoveObjectWait(S, unit::em14, 733));
      WAIT_UNTIL(102, frame::RemoveObjectWait(S, unit::em14, 734));
      WAIT_UNTIL(103, frame::RemoveObjectWait(S, unit::em14, 735));
      S->ShowDebugText("HIDDEN", 60);
      Var(S, optimized) = 1;
    END_BLOCK
  }

  // event01 block 1: the arena camera for player one in volume 136, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em15, 1, 1, 111>(C, R, S, E->block1, ViewPlayerOne, 136,
                                                    ArenaCamera);
  }

  // event01 block 2: the arena camera for player two in volume 136, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em15, 1, 2, 115>(C, R, S, E->block2, ViewPlayerTwo, 136,
                                                    ArenaCamera);
  }

  // event01 block 3: volume 136: KETH's line, the helicopter and its fight started, group 5 shown
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    // em11helifight latches it. The line runs to its end before the helicopter is spawned. After a
    // 1.0 pause the set-up and both part explosions start in the background, all three with the
    // helicopter's reference.
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 136) && Var(S, em11helifight) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, em11helifight) = 1;
      CALL(124, dialog_present_casual<em15>, B.line, 215010,
           "vo\\dialog\\em\\KETH_REACTION_BOSS_ENCOUNTER_CONFIDENT04", vohandle, "em");
      frame::SpawnPlacement(S, unit::em15, Helicopter);
      WAIT_TIME(126, 1.0f);
      frame::StartProcInBackground<helicopter_em15>(pending, B.fight, InUnit(Helicopter),
                                                    InUnit(755), InUnit(756), InUnit(757),
                                                    InUnit(758), InUnit(760));
      frame::StartProcInBackground<em15_gun_effects>(pending, B.gunEffects, InUnit(Helicopter),
                                                     InUnit(762), InUnit(766));
      frame::StartProcInBackground<em15_cockpit_effects>(pending, B.cockpitEffects,
                                                         InUnit(Helicopter), InUnit(763),
                                                         InUnit(767));
      // The group hidden on arrival is shown again once the fight is under way.
      WAIT_UNTIL(131, frame::SetTerrainGroupHidden(S, R, 5, 0));
      WAIT_TIME(133, 1.0f);
      Var(S, em11rocketstwo) = 1;
    END_BLOCK
  }

  // The area player one stands in, on every tick he stands in its volume.
  static int32_t AreaBlock(HostServices* S, UnitRecord* R, frame::FlagOnlyWords& B,
                           int32_t volume, int32_t area) {
    TRIGGER(frame::PlayerOneInVolume(S, R, volume));
    NO_WAIT_BLOCK
      Var(S, em15playerposition) = Var(S, area);
      Var(S, em15playerbarrageposition) = 0;
    END_BLOCK
  }

  // event01 block 4: player one in volume 138, the left of the arena
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    // Left is code 1. This area keeps the fight from choosing the sweep right and lets it choose
    // the sweep left.
    return AreaBlock(S, R, E->block4, 138, arealeft);
  }

  // event01 block 5: player one in volume 140, the middle of the arena
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    // Middle is code 2, which lets the fight choose the waggle.
    return AreaBlock(S, R, E->block5, 140, areamiddle);
  }

  // event01 block 6: player one in volume 139, the right of the arena
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    // Right is code 3, the only area where rocket_flush_right strikes.
    return AreaBlock(S, R, E->block6, 139, arearight);
  }

  // event01 block 7: the first two rocket strikes, 20.0 apart
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    // The flag is cleared at once. After a 1.0 pause the two opening strikes start 20.0 apart,
    // then terrain group 72 is shown.
    auto& B = E->block7;
    TRIGGER(Var(S, em15rocketsone) == 1);
    EVENT_BLOCK(1, 7)
      Var(S, em15rocketsone) = 0;
      WAIT_TIME(161, 1.0f);
      frame::StartProcInBackground<em::incoming<em15>>(pending, B.strikes[0], FirstStrikes[0]);
      WAIT_TIME(165, 20.0f);
      frame::StartProcInBackground<em::incoming<em15>>(pending, B.strikes[1], FirstStrikes[1]);
      WAIT_UNTIL(167, frame::SetTerrainGroupHidden(S, R, 72, 0));
    END_BLOCK
  }

  // event01 block 8: the boss's first barrage: two hitting volleys, 20.0 and 50.0 later
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    // Triggered by barrage 1 in the fight. The flag is cleared at once, and the block ends only
    // after both volleys' first objects are idle.
    auto& B = E->block8;
    TRIGGER(Var(S, em15rocketstwo) == 1);
    EVENT_BLOCK(1, 8)
      Var(S, em15rocketstwo) = 0;
      WAIT_TIME(176, 20.0f);
      Var(S, em15barrage) = 1;
      frame::StartProcInBackground<em::incoming_with_new_collision<em15>>(pending, B.volleys[0],
                                                                          Barrages[0]);
      WAIT_TIME(180, 30.0f);
      Var(S, em15barrage) = 2;
      frame::StartProcInBackground<em::incoming_with_new_collision<em15>>(pending, B.volleys[1],
                                                                          Barrages[1]);
      WAIT_UNTIL(188, frame::ObjectIdle(S, 747));
      WAIT_UNTIL(191, frame::ObjectIdle(S, 748));
    END_BLOCK
  }

  // event01 block 9: the boss's second barrage, shown from the barrage camera
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    // Triggered by barrage 2 in the fight. It hides terrain group 6 and switches to the barrage
    // camera before the same timing as block 8: volleys at 20.0 and 50.0.
    auto& B = E->block9;
    TRIGGER(Var(S, em15rocketsthree) == 1);
    EVENT_BLOCK(1, 9)
      Var(S, em15rocketsthree) = 0;
      WAIT_UNTIL(201, frame::SetTerrainGroupHidden(S, R, 6, 1));
      CALL(203, setcamera<em15>, B.camera, ViewNone, BarrageCamera);
      WAIT_TIME(205, 20.0f);
      Var(S, em15barrage) = 3;
      frame::StartProcInBackground<em::incoming_with_new_collision<em15>>(pending, B.volleys[0],
                                                                          Barrages[2]);
      WAIT_TIME(209, 30.0f);
      Var(S, em15barrage) = 4;
      frame::StartProcInBackground<em::incoming_with_new_collision<em15>>(pending, B.volleys[1],
                                                                          Barrages[3]);
      WAIT_UNTIL(213, frame::ObjectIdle(S, 745));
      WAIT_UNTIL(215, frame::ObjectIdle(S, 744));
    END_BLOCK
  }

  // event01 block 10: the helicopter dead or gone: chapter's end, reward, lines, fist bump, stats
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    // dialogtest latches it. The boss and the chapter's end are reported at once. After 60.0 come
    // the hint and the cash, and after 45.0 more the two lines. The bars come in over 10, then the
    // fist bump plays with an animation drawn from 1 to 4. The banner shows for 90.0, the bars go
    // out over 30, and the statistics screen opens.
    auto& B = E->block10;
    TRIGGER(frame::DeadOrGone(S, Helicopter) && Var(S, dialogtest) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, dialogtest) = 1;
      S->ReportGameEvent(EventBossDestroyed);
      S->ReportChapterEnd(ChapterEndReport);
      S->ShowText(TextNone);
      WAIT_TIME(230, 60.0f);
      CALL(231, hint_present<em15>, B.hint, BossHint);
      AwardCashToBoth(S, CashBoss, BossReward);
      WAIT_TIME(234, 45.0f);
      S->ReportGameEvent(1);
      CALL(236, dialog_present_casual<em15>, B.lines[0], 215020,
           "vo\\dialog\\em\\DORVA_L02_STORY_026", vohandle, "em");
      CALL(237, dialog_present_casual<em15>, B.lines[1], 215030,
           "vo\\dialog\\em\\KETH_L02_STORY_019", vohandle, "em");
      S->FadeScreenLayer(LayerBars, 100, 10);
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(240, fistbump_nosmooth<em15>, B.fistBump, InUnit(741), InUnit(803), InUnit(804), 25,
           InUnit(801), InUnit(802), 25, 600, statetracker1, Var(S, randanim1));
      S->ShowChapterBanner(BannerChapterEnd, 1);
      WAIT_TIME(242, 90.0f);
      S->ShowChapterBanner(BannerChapterEnd, 0);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->OpenScreen("chapterstats");
      S->EndScriptedScene();
    END_BLOCK
  }

  // event02 block 0: the arena's music as the players arrive, the fight music queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    // mxguard1 guards it. It runs only while the unit's music flag is set.
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em15, 2, 0, 279>(
        C, R, S, B, mxguard1, {Channel1, "MX_EM7_01", 5, 15, 30.0f, "MX_EM15_01", 5}, musicpass1);
  }

  // event02 block 1: the boss dying: 120.0 later the fight music fades, em11's queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    // The flag is raised by the death behaviour. The waits total 240.0 before musicpass2 arms
    // block 2.
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend2) == 1 && Var(S, mxguard2) == 0);
    EVENT_BLOCK(2, 1)
      Var(S, mxguard2) = 1;
      WAIT_TIME(290, 120.0f);
      MUSIC_CHAIN_STEP(293, Channel0, "MX_EM15_01", 5, 15, 30.0f, "MX_EM11_02", 5);
      WAIT_TIME(295, 120.0f);
      Var(S, musicpass2) = 1;
    END_BLOCK
  }

  // event02 block 2: once channel 0 has fallen silent, em11's music takes over
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    // Fires once channel 0 has stopped, and only after block 1 is done. After 60.0 em11's track
    // starts on channel 1 and channel 0 is stopped over 30.
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard3) == 0 &&
            Var(S, musicpass2) == 1);
    EVENT_BLOCK(2, 2)
      Var(S, mxguard3) = 1;
      WAIT_TIME(306, 60.0f);
      frame::PlayMusic(S, Channel1, "MX_EM11_02", 5);
      frame::StopMusic(S, Channel0, 30);
      Var(S, musicpass3) = 1;
    END_BLOCK
  }

  // Each tick the entry, fight and music events run in that order, and each event runs its blocks
  // in the order listed.
  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

// Registers the unit struct with the engine through the same macro em14 uses.
UNIT_INITIALISER(em15)
