// ma3, chapter 5: the mortar street. The first player in switches the five mortar launchers on,
// brings in the hackable turret, the captain and enemy 2677, hides the co-op group and starts
// the co-op gate. While the captain lives he calls airstrikes, each followed by mortarstrike, the
// launchers worked one after the other; volume 446 removes the launchers. Volume 450 brings wave
// 301, enemy 2661 and the two hostages (friendly characters 12 and 13), volume 449 wave 302,
// volume 448 the street's two gunners. The captain and enemies 2677 and 2661 down and wave 301
// cleared: PELLOW, KETH and DORVA talk, then the alleyway opens with three enemies of its own.
// The gunners, enemy 2661 and wave 302 beaten, the street is clear and the music changes. No exit:
// the players walk on into ma4.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/captain.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define MA3_VARIABLES(X)                                                                         \
  X(unitentered, 2497) X(turret_near1, 2498) X(hack_prompt_destroyed1, 2499)                    \
  X(multiplayergateopen, 2500) X(first_spawn, 2501) X(destroyrockets, 2502)                     \
  X(ani_money_register, 2503) X(ani_money_low01_pickup, 2504) X(friendly0register, 2505)        \
  X(friendly0death, 2506) X(friendly1death, 2507) X(airstrike_inprogress, 2508)                 \
  X(spawn_melee, 2509) X(hostagesave01, 2510) X(hostagesave02, 2511) X(enter_alleyway, 2512)    \
  X(ma3dialogcomplete, 2513) X(alleyenemies_aredead, 2514) X(street2_gunnersareon, 2515)        \
  X(spawn_melee_2, 2516) X(all_clear, 2517) X(triggermusicend, 2518) X(ma3dialog, 2519)         \
  X(vohandle, 2520) X(mxguard01, 2521) X(mxpass1, 2522) X(mxguard02, 2523) X(mxpass2, 2524)     \
  X(mxguard03, 2525) X(g_camerastate1, 2526) X(g_camerastate2, 2527) X(shield_attach, 2528)     \
  X(breachkaput, 2529) X(rnd_vo, 2530) X(voketh, 2531) X(vodorva, 2532) X(vo_guard, 2533)       \
  X(sfxalarm, 2534) X(runonce, 2535) X(waitingonload, 2536) X(health_checked, 2537)             \
  X(play, 2538) X(killwatcher, 2539)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma3, n); }

inline constexpr int32_t Launchers[] = {2663, 2664, 2665, 2666, 2667};
inline constexpr float LauncherStep = 5.0f;     // between one launcher and the next
inline constexpr float LaunchersRest = 180.0f;  // all five off before they come back on
inline constexpr int32_t Turret = 2662;
inline constexpr int32_t HackPrompt = 2680;
inline constexpr int32_t Captain = 2660;
inline constexpr int32_t StreetEnemy = 2677;  // brought in with the captain
inline constexpr int32_t MeleeEnemy = 2661;   // brought in at volume 450
inline constexpr int32_t AlleyEnemies[] = {2672, 2673, 2674};
inline constexpr int32_t Gunners[] = {2675, 2676};
// The hostages (friendly characters 12 and 13), each with its save prompt.
struct Hostage {
  int32_t object;
  int32_t prompt;
  int32_t friendly;
};
inline constexpr Hostage Hostages[] = {{2668, 2669, 12}, {2670, 2671, 13}};
inline constexpr int32_t RescueMarker = 2642;
inline constexpr int32_t DialogueObject = 2678;  // down for 600.0 after the talk
inline constexpr int32_t ClearObject = 2679;     // down for 600.0 at the all-clear
inline constexpr float ObjectDownTime = 600.0f;
inline constexpr int32_t MoneyObject = 2682;
inline constexpr int32_t MoneyPickup = 2;
inline constexpr int32_t LaunchersVolume = 446;
inline constexpr int32_t GunnersVolume = 448;
inline constexpr int32_t SecondWaveVolume = 449;
inline constexpr int32_t MeleeVolume = 450;
inline constexpr int32_t MusicVolume = 451;
inline constexpr int32_t FirstWave = 301;
inline constexpr int32_t SecondWave = 302;
inline constexpr int32_t CoopGroup = 77;
inline constexpr int32_t GateGroup = 78;
inline constexpr int32_t AlleyGroup = 30;
inline constexpr int32_t AlleyEndGroup = 32;
inline constexpr int32_t StreetEndGroup = 31;
inline constexpr int32_t SoundGroup16 = 16;  // raised with the unit's first cue
inline constexpr int32_t DuckedPercent = 60;
inline constexpr int32_t FullPercent = 100;
inline constexpr const char* DialogBank = "ma";
inline constexpr const char* WatcherBank = "Ma";

struct ma3 {
  static constexpr frame::FixedString name = "ma3";
  UNIT_VARIABLES(MA3_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<29> pending;

  static constexpr CameraSetup EntryCamera = {InUnit(2684), InUnit(2685), InUnit(2685), 22, 300,
                                              1, 60};
  // The cameras of volumes 445 to 448 (446 and 447 share theirs).
  static constexpr CameraSetup Volume445Camera = {InUnit(2684), InUnit(2685), InUnit(2685),
                                                  22, 300, 0, 60};
  static constexpr CameraSetup Volume446Camera = {InUnit(2686), InUnit(2687), InUnit(2689),
                                                  24, 300, 0, 60};
  static constexpr CameraSetup Volume448Camera = {InUnit(2690), InUnit(2691), InUnit(2691),
                                                  22, 300, 0, 60};

  // mortarstrike: the five launchers switched off and fired one after the other 5.0 apart, then
  // after 180.0 switched back on one after the other.
  struct mortarstrike {
    using U = ma3;
    static constexpr frame::FixedString procName = "mortarstrike";
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
    };
    static_assert(sizeof(State) == (1 + 3) * 4);

    // A launcher switched off (once it is there) and set to fire.
    static bool Fire(HostServices* S, int32_t launcher) {
      if (!frame::SwitchObject(S, launcher, false)) return false;
      frame::SetObjectState(S, launcher, 0);
      return true;
    }

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      PROC_BLOCK(0)
        WAIT_UNTIL(27, Fire(S, Launchers[0]));
        WAIT_TIME(29, LauncherStep);
        WAIT_UNTIL(30, Fire(S, Launchers[1]));
        WAIT_TIME(32, LauncherStep);
        WAIT_UNTIL(33, Fire(S, Launchers[2]));
        WAIT_TIME(35, LauncherStep);
        WAIT_UNTIL(36, Fire(S, Launchers[3]));
        WAIT_TIME(38, LauncherStep);
        WAIT_UNTIL(39, Fire(S, Launchers[4]));
        WAIT_TIME(41, LaunchersRest);
        WAIT_UNTIL(42, frame::SwitchObject(S, Launchers[0], true));
        WAIT_TIME(43, LauncherStep);
        WAIT_UNTIL(44, frame::SwitchObject(S, Launchers[1], true));
        WAIT_TIME(45, LauncherStep);
        WAIT_UNTIL(46, frame::SwitchObject(S, Launchers[2], true));
        WAIT_TIME(47, LauncherStep);
        WAIT_UNTIL(48, frame::SwitchObject(S, Launchers[3], true));
        WAIT_TIME(49, LauncherStep);
        WAIT_UNTIL(50, frame::SwitchObject(S, Launchers[4], true));
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<ma3> block0;
    struct {
      Word activeFlag;
      turret_hack<ma3>::State turret;
      multiplayergating<ma3>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ma3> block0;
    VolumeCameraWords<ma3> block1;
    VolumeCameraWords<ma3> block2;
    VolumeCameraWords<ma3> block3;
    frame::BlockWords block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    struct {
      Word activeFlag;
      float waitTimer;
      captain_airstrike<ma3>::State airstrike;
      mortarstrike::State mortars;
      Word lineCursor;
    } block10;
    struct {
      Word activeFlag;
      savehostage_new<ma3>::State saves[2];
      Word lineCursor;
    } block11;
    frame::BlockWords block12;
    frame::BlockWords block13;
    frame::BlockWords block14;
    frame::FlagOnlyWords block15;
    frame::TimedBlockWords block16;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<ma3, 5> talk;
      Word lineCursor;
    } block17;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::BlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // A hostage's rescue started in the background from one of a block's own states.
  static void StartRescue(savehostage_new<ma3>::State& save, const Hostage& h, int32_t saved) {
    frame::StartProcInBackground<savehostage_new<ma3>>(pending, save, InUnit(h.object), saved,
                                                       unit::ma3, RescueMarker,
                                                       InUnit(h.prompt));
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma3, 0, 0, 63>(C, R, S, E->block0, unit::ma3, EntryCamera);
  }

  // event00 block 1: the first player in: launchers on, turret, enemy 2677, captain, co-op gate
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitentered) == 0 && AnyPlayerInUnit(S, unit::ma3));
    EVENT_BLOCK(0, 1)
      Var(S, unitentered) = 1;
      WAIT_UNTIL(77, frame::SwitchObject(S, Launchers[0], true));
      WAIT_UNTIL(78, frame::SwitchObject(S, Launchers[1], true));
      WAIT_UNTIL(79, frame::SwitchObject(S, Launchers[2], true));
      WAIT_UNTIL(80, frame::SwitchObject(S, Launchers[3], true));
      WAIT_UNTIL(81, frame::SwitchObject(S, Launchers[4], true));
      frame::SpawnPlacement(S, unit::ma3, Turret);
      frame::StartProcInBackground<turret_hack<ma3>>(pending, B.turret, InUnit(Turret),
                                                     InUnit(HackPrompt), turret_near1,
                                                     hack_prompt_destroyed1);
      frame::SpawnPlacement(S, unit::ma3, StreetEnemy);
      frame::SpawnPlacement(S, unit::ma3, Captain);
      WAIT_UNTIL(87, frame::SetTerrainGroupHidden(S, R, CoopGroup, 1));
      frame::StartProcInBackground<multiplayergating<ma3>>(pending, B.gate, unit::ma3, 452,
                                                           unit::ma3, 453, InUnit(CoopGroup),
                                                           InUnit(GateGroup), multiplayergateopen);
      Var(S, first_spawn) = 1;
    END_BLOCK
  }

  // event01 block 0: a player in volume 445 gets camera state 1 and the camera at 2684 on 2685
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma3, 1, 0, 102>(C, R, S, E->block0, 1, unit::ma3, 445,
                                             Volume445Camera);
  }

  // event01 block 1: a player in volume 446 gets camera state 2 and the camera at 2686 on 2687
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma3, 1, 1, 104>(C, R, S, E->block1, 2, unit::ma3, 446,
                                             Volume446Camera);
  }

  // event01 block 2: a player in volume 447 gets camera state 2 and volume 446's camera
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma3, 1, 2, 105>(C, R, S, E->block2, 2, unit::ma3, 447,
                                             Volume446Camera);
  }

  // event01 block 3: a player in volume 448 gets camera state 3 and the camera at 2690 on 2691
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma3, 1, 3, 107>(C, R, S, E->block3, 3, unit::ma3, 448,
                                             Volume448Camera);
  }

  // event01 block 4: volume 446: the five launchers removed
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, destroyrockets) == 0 && VolumeFired(S, R, LaunchersVolume));
    EVENT_BLOCK(1, 4)
      Var(S, destroyrockets) = 1;
      WAIT_UNTIL(115, frame::RemoveObjectWait(S, unit::ma3, Launchers[0]));
      WAIT_UNTIL(116, frame::RemoveObjectWait(S, unit::ma3, Launchers[1]));
      WAIT_UNTIL(117, frame::RemoveObjectWait(S, unit::ma3, Launchers[2]));
      WAIT_UNTIL(118, frame::RemoveObjectWait(S, unit::ma3, Launchers[3]));
      WAIT_UNTIL(119, frame::RemoveObjectWait(S, unit::ma3, Launchers[4]));
    END_BLOCK
  }

  // event01 block 5: player one in: the money pickup made known to the engine
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block5, unit::ma3,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 6: the money taken is reported once
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block6, ani_money_low01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 7: player one in: the two hostages made known to the engine as friends
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredUnderOneFlagBlock(
        S, E->block7, unit::ma3, friendly0register, {Hostages[0].friendly, Hostages[1].friendly});
  }

  // event01 block 8: with player one in, hostage 2668's death is reported once
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block8, unit::ma3, friendly0death,
                                           Hostages[0].object, Hostages[0].friendly);
  }

  // event01 block 9: with player one in, hostage 2670's death is reported once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block9, unit::ma3, friendly1death,
                                           Hostages[1].object, Hostages[1].friendly);
  }

  // event01 block 10: while the captain lives: his airstrike, the launchers' strike, a rest
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, first_spawn) == 1 && Var(S, airstrike_inprogress) == 0 &&
            !DeadOrGone(S, Captain));
    EVENT_BLOCK(1, 10)
      Var(S, airstrike_inprogress) = 1;
      CALL(197, captain_airstrike<ma3>, B.airstrike, InUnit(Captain));
      WAIT_TIME(198, 1.0f);
      CALL(199, mortarstrike, B.mortars);
      WAIT_TIME(200, 30.0f);
      Var(S, airstrike_inprogress) = 0;
    END_BLOCK
  }

  // event01 block 11: volume 450: wave 301, enemy 2661 and the two hostages with their rescues
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, spawn_melee) == 0 && VolumeFired(S, R, MeleeVolume));
    EVENT_BLOCK(1, 11)
      Var(S, spawn_melee) = 1;
      S->StartWave(FirstWave);
      frame::SpawnPlacement(S, unit::ma3, MeleeEnemy);
      for (const Hostage& h : Hostages) frame::SpawnPlacement(S, unit::ma3, h.object);
      StartRescue(B.saves[0], Hostages[0], hostagesave01);
      StartRescue(B.saves[1], Hostages[1], hostagesave02);
    END_BLOCK
  }

  // event01 block 12: enemy 2661 down and the talk over: the alleyway opens with its enemies
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, enter_alleyway) == 0 && DeadOrGone(S, MeleeEnemy) &&
            Var(S, ma3dialogcomplete) == 1);
    EVENT_BLOCK(1, 12)
      Var(S, enter_alleyway) = 1;
      WAIT_UNTIL(226, frame::SetTerrainGroupHidden(S, R, AlleyGroup, 1));
      for (int32_t enemy : AlleyEnemies) frame::SpawnPlacement(S, unit::ma3, enemy);
    END_BLOCK
  }

  // event01 block 13: the alley's enemies down: terrain group 32 hidden
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, alleyenemies_aredead) == 0 && DeadOrGone(S, AlleyEnemies[0]) &&
            DeadOrGone(S, AlleyEnemies[1]) && DeadOrGone(S, AlleyEnemies[2]));
    EVENT_BLOCK(1, 13)
      Var(S, alleyenemies_aredead) = 1;
      WAIT_UNTIL(243, frame::SetTerrainGroupHidden(S, R, AlleyEndGroup, 1));
    END_BLOCK
  }

  // event01 block 14: volume 448: the street's two gunners
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, street2_gunnersareon) == 0 && VolumeFired(S, R, GunnersVolume));
    EVENT_BLOCK(1, 14)
      Var(S, street2_gunnersareon) = 1;
      for (int32_t gunner : Gunners) frame::SpawnPlacement(S, unit::ma3, gunner);
    END_BLOCK
  }

  // event01 block 15: volume 449: wave 302
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, spawn_melee_2) == 0 && VolumeFired(S, R, SecondWaveVolume));
    NO_WAIT_BLOCK
      Var(S, spawn_melee_2) = 1;
      S->StartWave(SecondWave);
    END_BLOCK
  }

  // event01 block 16: the gunners, 2661 and wave 302 beaten: street clear, the closing music
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, all_clear) == 0 && DeadOrGone(S, Gunners[0]) && DeadOrGone(S, Gunners[1]) &&
            DeadOrGone(S, MeleeEnemy) && frame::WavesCleared(S, SecondWave));
    EVENT_BLOCK(1, 16)
      Var(S, all_clear) = 1;
      Var(S, triggermusicend) = 1;
      WAIT_UNTIL(278, frame::SetTerrainGroupHidden(S, R, StreetEndGroup, 1));
      CYCLE_OBJECT_STATE(ClearObject, 280, 281, 282, ObjectDownTime);
    END_BLOCK
  }

  // event01 block 17: the street won with a player here: PELLOW, KETH and DORVA talk
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    const auto streetBeaten = [S] {
      return DeadOrGone(S, StreetEnemy) && DeadOrGone(S, Captain) && DeadOrGone(S, MeleeEnemy) &&
             frame::WavesCleared(S, FirstWave);
    };
    TRIGGER(Var(S, ma3dialog) == 0 && streetBeaten() && PlayerOneInUnit(S, unit::ma3));
    TRIGGER(Var(S, ma3dialog) == 0 && streetBeaten() && PlayerTwoInUnit(S, unit::ma3));
    EVENT_BLOCK(1, 17)
      Var(S, ma3dialog) = 1;
      WAIT_TIME(320, 75.0f);
      S->RampSoundGroup(MixerMusic, DuckedPercent, 45);
      WAIT_TIME(322, 45.0f);
      CALL(324, dialog_open<ma3>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(328, B.talk.line[0], 503010, "vo\\dialog\\ma\\PELLOW_L05_STORY_005");
      DIALOGUE_LINE(330, B.talk.line[1], 503020, "vo\\dialog\\ma\\KETH_L05_STORY_005");
      DIALOGUE_LINE(332, B.talk.line[2], 503030, "vo\\dialog\\ma\\PELLOW_L05_STORY_006");
      DIALOGUE_LINE(334, B.talk.line[3], 503040, "vo\\dialog\\ma\\DORVA_L05_STORY_006");
      DIALOGUE_LINE(336, B.talk.line[4], 503050, "vo\\dialog\\ma\\KETH_L05_STORY_007");
      CALL(337, dialogwatcher_end<ma3>, B.talk.end);
      CloseDialogueScreen(S);
      Var(S, ma3dialogcomplete) = 1;
      WAIT_TIME(342, 5.0f);
      S->EndScriptedScene();
      CYCLE_OBJECT_STATE(DialogueObject, 345, 346, 347, ObjectDownTime);
    END_BLOCK
  }

  // event02 block 0: the unit's first cue with group 16 raised, the background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard01) = 1;
      S->RampSoundGroup(SoundGroup16, 110, 120);
      MUSIC_CHAIN_STEP(367, Channel1, "MX_MA4_01", 15, 15, 60.0f, "BG_MA1_01", 5);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the street clear: the background, queued again on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma3, 2, 1, 381>(
        C, R, S, B, mxguard02, {Channel0, "BG_MA1_01", 5, 45, 45.0f, "BG_MA1_01", 30}, mxpass2);
  }

  // event02 block 2: volume 451: the music back to full
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, MusicVolume) && Var(S, mxguard03) == 0 && Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 2)
      Var(S, mxguard03) = 1;
      S->RampSoundGroup(MixerMusic, FullPercent, 120);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma3)
