// ho16, chapter 4's last unit: the tank. The players arrive through ho99's fist bump; at volume
// 416 the tank rolls in behind a letterbox reveal and the fight runs through four phases (the
// right side's guns, the left side's, the rocket parts and shields while the cannon brings the
// pillars down, the engine). With the tank dead effects are moved onto its mounts one by one, the
// boss reward is paid and the chapter's end reported; a hint, the fist bump, the chapter banner
// and the chapter statistics close the chapter.
#include "areas/ho/ho16/phases.h"
#include "areas/ho/ho16/tank.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::Var;
using frame::VolumeFired;
using ho::Cannon;
using ho::Tank;

// Each entry pairs a unit variable's name with its number; UNIT_VARIABLES in ho16 expands the
// list, and the phase templates in phases.h read these variables by name through U::, so a renamed
// entry breaks them as well.
#define HO16_VARIABLES(X)                                                                       \
  X(ho16_tank_spreadgun_life, 2309) X(ho16_tank_laser_life, 2310)                               \
  X(ho16_tank_rocket_life, 2311) X(ho16_tank_engine_life, 2312)                                 \
  X(ho16_estimated_dps_per_player, 2313) X(ho16_estimated_dps_total, 2314)                      \
  X(ho16_tank_spreadgun_hp, 2315) X(ho16_tank_laser_hp, 2316) X(ho16_tank_rocket_hp, 2317)      \
  X(ho16_tank_engine_hp, 2318) X(unitentry, 2319) X(tank_intro, 2320) X(tank_phase, 2321)       \
  X(dialog1, 2322) X(vohandle, 2323) X(dialog2, 2324) X(tank_isdead, 2325) X(dialog3, 2326)     \
  X(shake_building, 2327) X(ho16_structure_hit, 2328) X(tank_recoil_request, 2329)              \
  X(random1, 2330) X(random2, 2331) X(random3, 2332) X(unit_over, 2333) X(cue_fistbump, 2334)   \
  X(fistbump_done, 2335) X(randanim1, 2336) X(statetracker1, 2337)                              \
  X(triggermissionsuccessmusic, 2338) X(music_guard01, 2339) X(mxpass1, 2340)                   \
  X(music_guard02, 2341) X(mxpass2, 2342) X(tank_is_recoiling, 2343)                            \
  X(tank_damage_state_initialized, 2344) X(leftfronthp, 2345) X(leftmidhp, 2346)                \
  X(leftbackhp, 2347) X(rightfronthp, 2348) X(rightmidhp, 2349) X(rightbackhp, 2350)            \
  X(toprighthp, 2351) X(toplefthp, 2352) X(leftfrontsparked, 2353)                              \
  X(leftfrontdestroyed, 2354) X(leftmidsparked, 2355) X(leftmiddestroyed, 2356)                 \
  X(leftbacksparked, 2357) X(leftbackdestroyed, 2358) X(rightfrontsparked, 2359)                \
  X(rightfrontdestroyed, 2360) X(rightmidsparked, 2361) X(rightmiddestroyed, 2362)              \
  X(rightbacksparked, 2363) X(rightbackdestroyed, 2364) X(toprightdestroyed, 2365)              \
  X(topleftdestroyed, 2366) X(g_camerastate1, 2367) X(g_camerastate2, 2368)                     \
  X(shield_attach, 2369) X(breachkaput, 2370) X(rnd_vo, 2371) X(voketh, 2372)                   \
  X(vodorva, 2373) X(vo_guard, 2374) X(sfxalarm, 2375) X(runonce, 2376) X(waitingonload, 2377)  \
  X(health_checked, 2378) X(phase_one_initialized, 2379) X(hp1, 2380) X(hp2, 2381)              \
  X(hp3, 2382) X(health, 2383) X(turret_laser_destroyed, 2384)                                  \
  X(turret_spreadguns_destroyed, 2385) X(turret_pattern, 2386) X(phase_two_initialized, 2387)   \
  X(phase_three_initialized, 2388) X(hp4, 2389) X(tank_shield_vulnerable, 2390)                 \
  X(phase3_attack_structure_initialized, 2391) X(tank_cannon_ready, 2392)                       \
  X(first_pillar_hit, 2393) X(phase_four_initialized, 2394) X(play, 2395) X(killwatcher, 2396)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho16, n); }

// The six ho99 objects that event01 block 0 removes one at a time, in array order, once ho99 has
// been hidden.
inline constexpr int32_t Ho99Objects[] = {2416, 2418, 2413, 2417, 1146, 2412};
// phases.h names 2449 and 2465 directly when aiming the cannon and removing the pillars, so
// changing either constant here only moves the pillar-hit blocks.
inline constexpr int32_t FirstPillar = 2449;  // the cannon's first target, then the second
inline constexpr int32_t SecondPillar = 2465;
// The same mount, -16, is where phase four puts the engine's highlight.
inline constexpr int32_t SetOnDeadTank = 2478;  // spawned at the tank's death and set on it
// Passed to hint_present when the tank dies, before the reward is paid.
inline constexpr int32_t BossHint = 8043;
// Paid to both players under CashBoss in event01 block 10.
inline constexpr float BossReward = 55000.0f;
// The chapter number the engine is given as the tank's chapter end.
inline constexpr int32_t ChapterEndReport = 3;

// The unit type that phases.h receives as U. It holds the variables, the per-event state words and
// the blocks, and RunEvents drives them all.
struct ho16 {
  static constexpr frame::FixedString name = "ho16";
  UNIT_VARIABLES(HO16_VARIABLES);
  static inline Word locals[1];
  // Every background procedure started in this unit is queued here: the damage monitor, the
  // recoil, the four phases, the cannon and each piece of debris.
  static inline frame::PendingProcList<83> pending;

  // phases.h uses this number to build references to this unit's objects, such as the debris
  // objects 2450 + K and the two pillars.
  static constexpr int32_t unitNumber = unit::ho16;

  // The camera that event00 block 1 uses for each player's entry.
  static constexpr CameraSetup EntryCamera = UnitCamera<24>(unit::ho16, 2485, 2486, 2488, 1, 60);

  using update_tank_damage_state = ho::update_tank_damage_state<ho16>;
  using tank_recoil = ho::tank_recoil<ho16>;
  using phase1 = ho::phase1<ho16>;
  using phase2 = ho::phase2<ho16>;
  using phase3 = ho::phase3<ho16>;
  using phase4 = ho::phase4<ho16>;
  using falling_debris = ho::falling_debris<ho16>;

  // State words for event00's four blocks, in the order event00's runner lists them.
  struct Event00 {
    Word unused;
    frame::FlagOnlyWords block0;
    EntryCameraWords<ho16> block1;
    struct {
      Word activeFlag;
      // Holds the open_fistbump call's state while block 2 waits for it to return.
      open_fistbump<ho16>::State arrival;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      // States of the two procedures that block 3 starts in the background once the tank's hit
      // points are loaded.
      update_tank_damage_state::State damage;
      tank_recoil::State recoil;
      Word lineCursor;
    } block3;
  };
  // One shape serves both pillar blocks. There are three debris states because PillarHit starts
  // three falling_debris procedures, and each of them needs its own words.
  struct PillarWords {
    Word activeFlag;
    float waitTimer;
    falling_debris::State debris[3];
    Word lineCursor;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<ho16>::State sync;
      g_letterboxrevealinit<ho16>::State reveal;
      g_revealend<ho16>::State revealEnd;
      Word lineCursor;
    } block0;
    struct {
      Word activeFlag;
      vo_only<ho16>::State line;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      // Two states, because block 2 makes two vo_only calls one after the other.
      vo_only<ho16>::State lines[2];
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ho16>::State line;
      Word lineCursor;
    } block3;
    // The phase blocks carry no wait timer or line cursor, since PhaseStarter only starts its
    // phase in the background and never waits.
    struct {
      Word activeFlag;
      phase1::State phase;
    } block4;
    struct {
      Word activeFlag;
      phase2::State phase;
    } block5;
    struct {
      Word activeFlag;
      phase3::State phase;
    } block6;
    struct {
      Word activeFlag;
      phase4::State phase;
    } block7;
    PillarWords block8;
    PillarWords block9;
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<ho16>::State hint;
      Word lineCursor;
    } block10;
    struct {
      Word activeFlag;
      float waitTimer;
      fistbump<ho16>::State fistBump;
      Word lineCursor;
    } block11;
  };
  // Words for the two music blocks.
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::FlagOnlyWords block1;
  };
  // Static, so each block's progress persists from one tick to the next.
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the tank tuned every tick: four lives per weapon group, five for the engine
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    // Each weapon entry names a life variable, a count and the _hp variable that LoadTankParts
    // later applies to that group's parts. The last entry pairs the per-player value of 400 with a
    // total.
    auto& B = E->block0;
    TRIGGER(true);
    NO_WAIT_BLOCK
      frame::TuneBoss(S,
                      {{ho16_tank_spreadgun_life, 4, ho16_tank_spreadgun_hp},
                       {ho16_tank_laser_life, 4, ho16_tank_laser_hp},
                       {ho16_tank_rocket_life, 4, ho16_tank_rocket_hp},
                       {ho16_tank_engine_life, 5, ho16_tank_engine_hp}},
                      {ho16_estimated_dps_per_player, 400, ho16_estimated_dps_total});
    END_BLOCK
  }

  // event00 block 1: each player's entry camera, polled every tick
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho16, 0, 1, 41>(C, R, S, E->block1, unit::ho16, EntryCamera);
  }

  // event00 block 2: the first player in: the debris on, three groups hidden, ho99's bump closed
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    // unitentry is set at once, so this block runs a single time even though a player stays in the
    // unit.
    TRIGGER(Var(S, unitentry) == 0 && frame::AnyPlayerInUnit(S, unit::ho16));
    EVENT_BLOCK(0, 2)
      Var(S, unitentry) = 1;
      // These nine are the debris objects that falling_debris later drops, object 2450 + index -
      // 1.
      WAIT_UNTIL(54, frame::SwitchObject(S, 2450, true));
      WAIT_UNTIL(55, frame::SwitchObject(S, 2451, true));
      WAIT_UNTIL(56, frame::SwitchObject(S, 2452, true));
      WAIT_UNTIL(57, frame::SwitchObject(S, 2453, true));
      WAIT_UNTIL(58, frame::SwitchObject(S, 2454, true));
      WAIT_UNTIL(59, frame::SwitchObject(S, 2455, true));
      WAIT_UNTIL(60, frame::SwitchObject(S, 2456, true));
      WAIT_UNTIL(61, frame::SwitchObject(S, 2457, true));
      WAIT_UNTIL(62, frame::SwitchObject(S, 2458, true));
      WAIT_UNTIL(65, frame::SetTerrainGroupHidden(S, R, 92, 1));
      WAIT_UNTIL(68, frame::SetTerrainGroupHidden(S, R, 11, 1));
      WAIT_UNTIL(69, frame::SetTerrainGroupHidden(S, R, 91, 1));
      // The block waits here until ho99's fist bump has finished.
      CALL(80, open_fistbump<ho16>, B.arrival);
    END_BLOCK
  }

  // All nine parts loaded with their group's hit points.
  static bool LoadTankParts(HostServices* S) {
    // Returns false while the tank cannot be found, so the WAIT_UNTIL that calls it retries on
    // later ticks.
    GameObject* o = S->FindObject(Tank);
    if (o == nullptr) return false;
    // Two laser parts, four spread-gun parts, two rocket parts and the engine. The phases read
    // these same part names back through ReadTankPart.
    frame::SetPartAttribute(S, o, "L1", PartHitPoints, Var(S, ho16_tank_laser_hp));
    frame::SetPartAttribute(S, o, "L2", PartHitPoints, Var(S, ho16_tank_laser_hp));
    frame::SetPartAttribute(S, o, "S11", PartHitPoints, Var(S, ho16_tank_spreadgun_hp));
    frame::SetPartAttribute(S, o, "S12", PartHitPoints, Var(S, ho16_tank_spreadgun_hp));
    frame::SetPartAttribute(S, o, "S21", PartHitPoints, Var(S, ho16_tank_spreadgun_hp));
    frame::SetPartAttribute(S, o, "S22", PartHitPoints, Var(S, ho16_tank_spreadgun_hp));
    frame::SetPartAttribute(S, o, "G31", PartHitPoints, Var(S, ho16_tank_rocket_hp));
    frame::SetPartAttribute(S, o, "G32", PartHitPoints, Var(S, ho16_tank_rocket_hp));
    frame::SetPartAttribute(S, o, "ENG", PartHitPoints, Var(S, ho16_tank_engine_hp));
    return true;
  }

  // The cannon's weapons and turret off.
  static constexpr frame::TurretOrder CannonOff[] = {
      {MsgTurretWeaponB, 0}, {MsgTurretWeaponA, 0}, {MsgTurretDeactivate, 0}};

  // The tank's turret off and every part inactive and invulnerable.
  static bool CloseTankParts(HostServices* S) {
    // The engine is only made invulnerable and stays active, while the other eight parts are also
    // made inactive. Each phase reopens its own group: L2, S21 and S22 in phase one; L1, S11 and
    // S12 in phase two; G31 and G32 in phase three; ENG in phase four.
    GameObject* o = S->FindObject(Tank);
    if (o == nullptr) return false;
    S->SendMessage(o, MsgTurretDeactivate, 0);
    frame::SetPartAttribute(S, o, "ENG", PartInvulnerable, 1);
    static constexpr const char* parts[] = {"L2", "S21", "S22", "L1", "S11", "S12", "G31", "G32"};
    for (const char* part : parts) {
      frame::SetPartAttribute(S, o, part, PartActive, 0);
      frame::SetPartAttribute(S, o, part, PartInvulnerable, 1);
    }
    return true;
  }

  // event00 block 3: the unit set up: the tank at full hit points, its monitors, shields, cannon
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    // Runs once the unit's set-up flag is raised.
    TRIGGER(R->stateFlags & UnitFlagSetUp);
    EVENT_BLOCK(0, 3)
      WAIT_UNTIL(89, LoadTankParts(S));
      frame::StartProcInBackground<update_tank_damage_state>(pending, B.damage, InUnit(Tank));
      frame::StartProcInBackground<tank_recoil>(pending, B.recoil, InUnit(Tank));
      // The shields 2447 and 2448 go onto mounts -2 and -3; event01 block 6 later hands them to
      // phase three as its two shields.
      WAIT_UNTIL(102, frame::AttachObjectToMount(S, 2447, Tank, -2));
      WAIT_UNTIL(103, frame::AttachObjectToMount(S, 2448, Tank, -3));
      // The cannon is mounted and then switched off with CannonOff. phase3_attack_structure turns
      // weapons B and A back on.
      WAIT_UNTIL(105, frame::AttachObjectToMount(S, Cannon, Tank, -1));
      WAIT_UNTIL(106, frame::OrderTurret(S, Cannon, CannonOff));
      WAIT_UNTIL(110, CloseTankParts(S));
    END_BLOCK
  }

  // ho99 hidden, twice, once its record is there.
  static bool HideHo99(HostServices* S) {
    // Returns false until ho99's unit record exists, so the calling wait keeps retrying.
    UnitRecord* record = S->FindUnitRecord(unit::ho99);
    if (record == nullptr) return false;
    S->SetUnitHidden(record, 1);
    S->SetUnitHidden(record, 1);
    return true;
  }

  // event01 block 0: volume 416: ho99 cleared away, the tank's entrance in letterbox; phase one
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    // tank_intro is set only at the very end, together with tank_phase = 1. That value starts
    // phase one through block 4 and Keth's line through block 1.
    TRIGGER(Var(S, tank_intro) == 0 && VolumeFired(S, R, 416));
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(174, HideHo99(S));
      WAIT_UNTIL(179, frame::RemoveObjectWait(S, unit::ho99, Ho99Objects[0]));
      WAIT_UNTIL(180, frame::RemoveObjectWait(S, unit::ho99, Ho99Objects[1]));
      WAIT_UNTIL(181, frame::RemoveObjectWait(S, unit::ho99, Ho99Objects[2]));
      WAIT_UNTIL(182, frame::RemoveObjectWait(S, unit::ho99, Ho99Objects[3]));
      WAIT_UNTIL(183, frame::RemoveObjectWait(S, unit::ho99, Ho99Objects[4]));
      WAIT_UNTIL(184, frame::RemoveObjectWait(S, unit::ho99, Ho99Objects[5]));
      WAIT_UNTIL(186, frame::SetTerrainGroupHidden(S, R, 22, 1));
      CALL(188, sync_lagging_player<ho16>, B.sync, unit::ho16);
      CALL(189, g_letterboxrevealinit<ho16>, B.reveal, InUnit(2489), InUnit(2490), 24);
      // The players are placed at markers 2440 and 2441 while the letterbox reveal is running.
      WAIT_UNTIL(191, WarpToMarker(S, PlayerOne, InUnit(2440)));
      WAIT_UNTIL(192, WarpToMarker(S, PlayerTwo, InUnit(2441)));
      // Tank state 1 plays the entrance. The fixed waits that follow time the terrain-group swaps
      // against it.
      WAIT_UNTIL(194, frame::SetObjectState(S, Tank, 1));
      WAIT_TIME(197, 282.0f);
      WAIT_UNTIL(198, frame::SetTerrainGroupHidden(S, R, 20, 1));
      WAIT_UNTIL(199, frame::SetTerrainGroupHidden(S, R, 10, 1));
      WAIT_UNTIL(200, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(202, frame::SetTerrainGroupHidden(S, R, 91, 0));
      // Group 91 is unhidden just above, then faded in place.
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 91, 0, 60));
      WAIT_TIME(206, 16.0f);
      WAIT_TIME(209, 46.0f);
      WAIT_UNTIL(210, frame::SetTerrainGroupHidden(S, R, 21, 1));
      WAIT_UNTIL(211, frame::SetTerrainGroupHidden(S, R, 22, 0));
      WAIT_TIME(215, 26.0f);
      WAIT_TIME(218, 30.0f);
      WAIT_UNTIL(219, frame::SetTerrainGroupHidden(S, R, 22, 1));
      WAIT_TIME(221, 20.0f);
      WAIT_UNTIL(222, frame::SetTerrainGroupHidden(S, R, 95, 1));
      // State 66 is requested only after the entrance has gone idle, and the reveal ends only
      // after a further second.
      WAIT_UNTIL(227, frame::ObjectIdle(S, Tank));
      WAIT_TIME(228, 1.0f);
      WAIT_UNTIL(230, frame::SetObjectState(S, Tank, 66));
      CALL(231, g_revealend<ho16>, B.revealEnd, InUnit(2495), InUnit(2496), InUnit(2496), 22, 60);
      WAIT_TIME(232, 1.0f);
      WAIT_UNTIL(234, frame::ObjectIdle(S, Tank));
      Var(S, tank_intro) = 1;
      // Later phase values are set inside phases.h: phase one sets 2, phase two sets 3 and phase
      // three sets 4.
      Var(S, tank_phase) = 1;
    END_BLOCK
  }

  // event01 block 1: phase one: Keth's line
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    // dialog1 is set at once, so the line plays a single time.
    TRIGGER(Var(S, tank_phase) == 1 && Var(S, dialog1) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, dialog1) = 1;
      CALL(251, vo_only<ho16>, B.line, "vo\\dialog\\BANTER\\KETH_L05_OBJ_040", vohandle);
    END_BLOCK
  }

  // event01 block 2: phase two: Dorva, then Keth
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, tank_phase) == 2 && Var(S, dialog2) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, dialog2) = 1;
      CALL(259, vo_only<ho16>, B.lines[0], "vo\\dialog\\BANTER\\DORVA_L01_OBJ_015", vohandle);
      CALL(260, vo_only<ho16>, B.lines[1], "vo\\dialog\\BANTER\\KETH_L01_OBJ_016", vohandle);
    END_BLOCK
  }

  // event01 block 3: the tank dead: Dorva's line 20.0 later
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    // phase4 sets tank_isdead. This block, block 10 and event02 block 1 all react to it, each
    // guarded by its own variable.
    TRIGGER(Var(S, tank_isdead) == 1 && Var(S, dialog3) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, dialog3) = 1;
      WAIT_TIME(268, 20.0f);
      CALL(269, vo_only<ho16>, B.line,
           "vo\\dialog\\BANTER\\DORVA_REACTION_ALL_DEAD_CONFIDENT04", vohandle);
    END_BLOCK
  }

  // The phase starters: each phase run in the background while tank_phase names it.
  template <class Phase, class Words, class... Args>
  static int32_t PhaseStarter(HostServices* S, Words& B, int32_t phase, Args... args) {
    // The phase procedure is started only while tank_phase holds this block's number. Each phase
    // procedure's first block is guarded by its own _initialized variable.
    TRIGGER(Var(S, tank_phase) == phase);
    NO_WAIT_BLOCK
      frame::StartProcInBackground<Phase>(pending, B.phase, args...);
    END_BLOCK
  }
  // event01 block 4: phase one
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    // Phases one and two both receive the three highlights 2460 to 2462 and move them onto their
    // own side's mounts.
    return PhaseStarter<phase1>(S, E->block4, 1, InUnit(Tank), InUnit(2460), InUnit(2461),
                                InUnit(2462));
  }
  // event01 block 5: phase two
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return PhaseStarter<phase2>(S, E->block5, 2, InUnit(Tank), InUnit(2460), InUnit(2461),
                                InUnit(2462));
  }
  // event01 block 6: phase three
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    // Phase three receives two highlights and the shields attached in event00 block 3.
    return PhaseStarter<phase3>(S, E->block6, 3, InUnit(Tank), InUnit(2460), InUnit(2461),
                                InUnit(2447), InUnit(2448));
  }
  // event01 block 7: phase four
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    // Phase four needs only the tank and the first highlight, which it moves onto the engine's
    // mount.
    return PhaseStarter<phase4>(S, E->block7, 4, InUnit(Tank), InUnit(2460));
  }

  // A pillar hit by the cannon: the building shakes, the tank recoils and three pieces of
  // debris fall, 10.0 apart, one of each group of three.
  template <int Block, int Pause1, int Pause2>
  static int32_t PillarHit(SCRIPT_ARGS, PillarWords& B, int32_t pillar) {
    // shake_building is cleared at the end, so a later hit on the same pillar can run this block
    // again.
    TRIGGER(frame::ObjectAttributeIs(S, pillar, AttrUseState, 1) && Var(S, shake_building) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, ho16_structure_hit) = 1;
      Var(S, shake_building) = 1;
      // tank_recoil_request is read by the recoil procedure that event00 block 3 started.
      Var(S, tank_recoil_request) = 1;
      // The draws come from three successive ranges. falling_debris drops object 2450 + index - 1,
      // so a draw of 3 drops 2452.
      Var(S, random1) = S->RandomInt(1, 4);
      frame::StartProcInBackground<falling_debris>(pending, B.debris[0], Var(S, random1));
      WAIT_TIME(Pause1, 10.0f);
      Var(S, random2) = S->RandomInt(4, 7);
      frame::StartProcInBackground<falling_debris>(pending, B.debris[1], Var(S, random2));
      WAIT_TIME(Pause2, 10.0f);
      Var(S, random3) = S->RandomInt(7, 10);
      frame::StartProcInBackground<falling_debris>(pending, B.debris[2], Var(S, random3));
      // Both flags are cleared as soon as the third piece has been started, without waiting for it
      // to land.
      Var(S, shake_building) = 0;
      Var(S, ho16_structure_hit) = 0;
    END_BLOCK
  }
  // event01 block 8: pillar 2449 hit
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    // The two template numbers are the labels of the block's two timed waits.
    return PillarHit<8, 296, 300>(C, R, S, E->block8, FirstPillar);
  }
  // event01 block 9: pillar 2465 hit
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return PillarHit<9, 319, 323>(C, R, S, E->block9, SecondPillar);
  }

  // The dead tank's parts: the wrecks hidden, the intact hull off, the burnt hull on.
  static bool ShowDeadTank(HostServices* S) {
    // Returns false until the tank is found. Parts 11 to 18 and 20 are switched off, and 21 and 19
    // are switched on.
    GameObject* o = S->FindObject(Tank);
    if (o == nullptr) return false;
    static constexpr int32_t wrecksAndHull[] = {11, 12, 13, 14, 15, 16, 17, 18, 20};
    for (int32_t part : wrecksAndHull) S->SetObjectPart(o, part, 0);
    S->SetObjectPart(o, 21, 1);
    S->SetObjectPart(o, 19, 1);
    return true;
  }

  // event01 block 10: the tank dead: its wreck, waves ended, effects; the reward, the chapter's end
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    // unit_over is set first, so the death sequence runs only once.
    TRIGGER(Var(S, tank_isdead) == 1 && Var(S, unit_over) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, unit_over) = 1;
      // The cannon gets the same off orders as at set-up.
      WAIT_UNTIL(341, frame::OrderTurret(S, Cannon, CannonOff));
      frame::SpawnPlacement(S, unit::ho16, SetOnDeadTank);
      // The spawned placement goes onto mount -16 with 200 as the extra argument.
      WAIT_UNTIL(346, ho::EffectOntoTank(S, SetOnDeadTank, Tank, -16, 200));
      WAIT_UNTIL(349, frame::SetObjectState(S, Tank, 50));
      // 1601 and 1602 are the waves that phase four started.
      S->EndWave(1601);
      S->EndWave(1602);
      // Effects 2468, 2469 and 2470 are set in turn on mounts -30 to -37, and the last one lands
      // on -31 again. There are 5.0 between effects and 15.0 between rounds.
      WAIT_UNTIL(354, ho::EffectOntoTank(S, 2468, Tank, -30));
      WAIT_TIME(356, 5.0f);
      WAIT_UNTIL(357, ho::EffectOntoTank(S, 2469, Tank, -31));
      WAIT_TIME(359, 5.0f);
      WAIT_UNTIL(360, ho::EffectOntoTank(S, 2470, Tank, -32));
      WAIT_TIME(362, 15.0f);
      WAIT_UNTIL(364, ho::EffectOntoTank(S, 2468, Tank, -33));
      WAIT_TIME(366, 5.0f);
      WAIT_UNTIL(367, ho::EffectOntoTank(S, 2469, Tank, -34));
      WAIT_TIME(369, 5.0f);
      WAIT_UNTIL(370, ho::EffectOntoTank(S, 2470, Tank, -35));
      WAIT_TIME(372, 15.0f);
      WAIT_UNTIL(374, ho::EffectOntoTank(S, 2468, Tank, -36));
      WAIT_TIME(376, 5.0f);
      WAIT_UNTIL(377, ho::EffectOntoTank(S, 2469, Tank, -37));
      WAIT_TIME(379, 5.0f);
      WAIT_UNTIL(380, ho::EffectOntoTank(S, 2470, Tank, -31));
      WAIT_UNTIL(383, frame::ObjectIdle(S, Tank));
      // State 7 is requested only once the tank is idle. The cannon is removed after a further
      // 45.0.
      WAIT_UNTIL(384, frame::RequestObjectState(S, Tank, 7));
      WAIT_TIME(385, 45.0f);
      WAIT_UNTIL(386, frame::RemoveObjectWait(S, unit::ho16, Cannon));
      WAIT_UNTIL(387, ShowDeadTank(S));
      S->ShowText(TextNone);
      // The hint, the reward, the reports and the chapter end all come only after the wreck is
      // shown.
      CALL(400, hint_present<ho16>, B.hint, BossHint);
      AwardCashToBoth(S, CashBoss, BossReward);
      S->ReportGameEvent(EventBossDestroyed);
      S->ReportGameEvent(3);
      S->ReportChapterEnd(ChapterEndReport);
      WAIT_TIME(406, 45.0f);
      // Set 45.0 after the chapter end; this is what starts block 11.
      Var(S, cue_fistbump) = 1;
    END_BLOCK
  }

  // event01 block 11: the fist bump, the chapter banner, a fade to black, the chapter statistics
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    // fistbump_done is set only at the end, after the statistics screen has opened.
    TRIGGER(Var(S, cue_fistbump) == 1 && Var(S, fistbump_done) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(417, fistbump<ho16>, B.fistBump, InUnit(2464), InUnit(2483), InUnit(2484), 25,
           InUnit(2479), InUnit(2480), 22, 30, statetracker1, Var(S, randanim1));
      S->ShowChapterBanner(BannerChapterEnd, 1);
      WAIT_TIME(421, 90.0f);
      S->ShowChapterBanner(BannerChapterEnd, 0);
      // The following wait is as long as this fade's last argument, so the scene ends and the
      // statistics screen opens only after the fade.
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(428, 15.0f);
      Var(S, triggermissionsuccessmusic) = 1;
      S->EndScriptedScene();
      S->OpenScreen("chapterstats");
      Var(S, fistbump_done) = 1;
    END_BLOCK
  }

  // event02 block 0: the fight's music on arrival, the chapter's theme queued 30.0 later
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    // Runs when the unit's music flag is raised. The chain sets mxpass1, which event02 block 1
    // waits for.
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho16, 2, 0, 458>(
        C, R, S, B, music_guard01, {Channel0, "MX_HO16_01", 5, 30, 30.0f, "MX_ZO8_01", 5}, mxpass1);
  }

  // event02 block 1: the tank dead: the theme takes over from the fight's music
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    // Requiring mxpass1 keeps the takeover from running before the fight's music chain has run.
    TRIGGER(Var(S, tank_isdead) == 1 && Var(S, music_guard02) == 0 && Var(S, mxpass1) == 1);
    NO_WAIT_BLOCK
      Var(S, music_guard02) = 1;
      // The theme is started on channel 1 before channel 0 is stopped, with 15 passed to the stop.
      frame::PlayMusic(S, Channel1, "MX_ZO8_01", 5);
      frame::StopMusic(S, Channel0, 15);
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  // The three event runners are called in this order: event00, then event01, then event02.
  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3>(
        C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho16)
