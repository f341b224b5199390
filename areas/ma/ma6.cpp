// ma6, chapter 5: the ambush room that ends the chapter's opening. The players walk in from ma5.
// Volume 481 starts the fight: 45.0 later the enemy door opens (terrain group 61 shown, 62
// hidden) and waves 605 and 610 come in; once both are cleared the door closes again. Volume 483
// brings wave 604. With all three cleared the door console is placed; using it springs the
// ambush: four waves, the partner cut off, a camera cut, a short exchange and a grunt's line, a
// fade to black, both players healed, and on to ma7. Terrain group 91 fades at volumes 481 and
// 485; four camera volumes; the music chain ends on the ambush's cue.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"
#include "stdprocs/signalterraingroupfade.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::WaveClearedExactly;

#define MA6_VARIABLES(X)                                                                        \
  X(currentcam, 2626) X(ma6cameraintro, 2627) X(ani_money_register, 2628)                       \
  X(ani_money_low01_pickup, 2629) X(initial_spawn, 2630) X(closeenemydoor, 2631)                \
  X(reinforce, 2632) X(dooriconon, 2633) X(ambush, 2634) X(trigermusicend, 2635)                \
  X(sfxswitch, 2636) X(vohandle, 2637) X(mxguard01, 2638) X(mxpass1, 2639) X(mxguard02, 2640)   \
  X(mxpass2, 2641) X(mxguard04, 2642) X(mxguard03, 2643) X(mxpass4, 2644) X(sfxguard01, 2645)   \
  X(sfxguard02, 2646) X(g_camerastate1, 2647) X(g_camerastate2, 2648) X(shield_attach, 2649)    \
  X(breachkaput, 2650) X(rnd_vo, 2651) X(voketh, 2652) X(vodorva, 2653) X(vo_guard, 2654)       \
  X(sfxalarm, 2655) X(runonce, 2656) X(waitingonload, 2657) X(health_checked, 2658)             \
  X(play, 2659) X(killwatcher, 2660)

// A marker or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma6, n); }

inline constexpr int32_t DoorConsole = 2792;
inline constexpr int32_t MoneyObject = 2793;
inline constexpr int32_t MoneyPickup = 4;
inline constexpr int32_t SetUpEmitter = 2817;  // its sound plays once the unit is set up
inline constexpr int32_t DoorOpen = 61, DoorShut = 62;  // the enemy door's terrain groups
inline constexpr int32_t FadedGroup = 91;
inline constexpr int32_t AmbushGroup = 12;  // hidden as the ambush starts
inline constexpr int32_t FirstWaveA = 605, FirstWaveB = 610, Reinforcements = 604;
inline constexpr int32_t AmbushWaves[] = {601, 602, 603, 606};
inline constexpr int32_t FightVolume = 481, ReinforceVolume = 483;
inline constexpr int32_t PartnerCutOff = 16;  // MsgSetAiMode: the partner held apart
inline constexpr int32_t SoundSwitch = 1949;
inline constexpr int32_t TextGruntLine = 505040;
inline constexpr int32_t CutPreset = 25;

struct ma6 {
  static constexpr frame::FixedString name = "ma6";
  UNIT_VARIABLES(MA6_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<27> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma6, 2825, 2826, 2826, 1, 60);
  static constexpr CameraSetup FightCamera = UnitCamera(unit::ma6, 2831, 2834, 2832, 0, 60);
  static constexpr CameraSetup ReinforceCamera = UnitCamera(unit::ma6, 2835, 2836, 2836, 0, 60);
  static constexpr CameraSetup RoomCamera = UnitCamera(unit::ma6, 2825, 2828, 2826, 0, 60);

  // camerafour: the ambush's fixed camera from marker 2829 towards 2830.
  struct camerafour {
    using U = ma6;
    static constexpr frame::FixedString procName = "camerafour";
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      frame::BlockWords block0;
    };
    static_assert(sizeof(State) == (1 + 2) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      Placement* marker;
      PROC_BLOCK(0)
        Var(S, currentcam) = 4;
        WAIT_CAMERA_MARKERS(16, 17, 18, marker, InUnit(2829), InUnit(2830), InUnit(2830));
        S->SelectCamera(CutPreset, 0);
        S->SetCameraParam(CameraParam269, 200);
        S->SetCameraParam(CameraParam226, 1);
        S->ApplyCamera(ApplyFixedCamera);
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  using GroupFade = signalterraingroupfade<ma6>;
  using FadeWords = MonitorCallWords<GroupFade>;
  struct Event00 {
    Word unused;
    EntryCameraWords<ma6> block0;
    frame::BlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
  };
  struct Event02 {
    Word unused;
    FadeWords block0;
    FadeWords block1;
    VolumeCameraWords<ma6> block2;
    VolumeCameraWords<ma6> block3;
    VolumeCameraWords<ma6> block4;
    frame::TimedBlockWords block5;
    frame::BlockWords block6;
    frame::FlagOnlyWords block7;
    VolumeCameraWords<ma6> block8;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<ma6>::State sync;
      camerafour::State cut;
      players_health_check<ma6>::State healthCheck;
      dialog_open<ma6>::State open;
      Proc_DialogWatcher_Start<ma6>::State watcher;
      vo_only<ma6>::State remarks[3];
      dialog_present_nobutton<ma6>::State gruntLine;
      dialogwatcher_end<ma6>::State end;
      Word lineCursor;
    } block1;
  };
  struct Event04 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::FlagOnlyWords block3;
    frame::BlockWords block4;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;
  static inline Event04 event04;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma6, 0, 0, 33>(C, R, S, E->block0, unit::ma6, EntryCamera);
  }

  // event00 block 1: the first player in: the enemy door's open face hidden
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ma6cameraintro) == 0 && AnyPlayerInUnit(S, unit::ma6));
    EVENT_BLOCK(0, 1)
      Var(S, ma6cameraintro) = 1;
      WAIT_UNTIL(47, frame::SetTerrainGroupHidden(S, R, DoorOpen, 1));
    END_BLOCK
  }

  // event01 block 0: money pickup 4 registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::ma6,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 1: the pickup's object is gone, so it was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_low01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event02 block 0: terrain group 91 faded to 180 for a player in volume 485, every tick
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<ma6, 2, 0, 88, GroupFade>(C, R, S, E->block0, unit::ma6, 485,
                                                   InUnit(FadedGroup), 180, 15);
  }

  // event02 block 1: terrain group 91 faded to 0 for a player in volume 481, every tick
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<ma6, 2, 1, 89, GroupFade>(C, R, S, E->block1, unit::ma6, FightVolume,
                                                   InUnit(FadedGroup), 0, 15);
  }

  // event02 block 2: a player in volume 481: camera state 2, the fight's camera, every tick
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<ma6, 2, 2, 90>(C, R, S, E->block2, 2, unit::ma6, FightVolume,
                                            FightCamera);
  }

  // event02 block 3: a player in volume 484: camera state 2, the fight's camera, every tick
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<ma6, 2, 3, 91>(C, R, S, E->block3, 2, unit::ma6, 484, FightCamera);
  }

  // event02 block 4: a player in volume 483: camera state 3, the reinforcements' camera
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<ma6, 2, 4, 93>(C, R, S, E->block4, 3, unit::ma6, ReinforceVolume,
                                            ReinforceCamera);
  }

  // event02 block 5: volume 481: 45.0 later the enemy door opens and waves 605 and 610 come in
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, FightVolume) && Var(S, initial_spawn) == 0);
    EVENT_BLOCK(2, 5)
      Var(S, initial_spawn) = 1;
      WAIT_TIME(101, 45.0f);
      WAIT_UNTIL(102, frame::SetTerrainGroupHidden(S, R, DoorOpen, 0));
      WAIT_UNTIL(103, frame::SetTerrainGroupHidden(S, R, DoorShut, 1));
      S->StartWave(FirstWaveA);
      WAIT_TIME(105, 1.0f);
      S->StartWave(FirstWaveB);
    END_BLOCK
  }

  // event02 block 6: waves 605 and 610 cleared: the enemy door closes
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, closeenemydoor) == 0 && WaveClearedExactly(S, FirstWaveA) &&
            WaveClearedExactly(S, FirstWaveB));
    EVENT_BLOCK(2, 6)
      Var(S, closeenemydoor) = 1;
      WAIT_UNTIL(116, frame::SetTerrainGroupHidden(S, R, DoorOpen, 1));
      WAIT_UNTIL(117, frame::SetTerrainGroupHidden(S, R, DoorShut, 0));
    END_BLOCK
  }

  // event02 block 7: volume 483: the reinforcements (wave 604), once; never waits, no trace
  static int32_t event02_block7(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, ReinforceVolume) && Var(S, reinforce) == 0);
    NO_WAIT_BLOCK
      Var(S, reinforce) = 1;
      S->StartWave(Reinforcements);
    END_BLOCK
  }

  // event02 block 8: a player in volume 485 gets the room's camera, polled every tick
  static int32_t event02_block8(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<ma6, 2, 8, 129>(C, R, S, E->block8, 1, unit::ma6, 485, RoomCamera);
  }

  // event03 block 0: waves 605, 610 and 604 cleared: the door console placed
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, dooriconon) == 0 && WaveClearedExactly(S, FirstWaveA) &&
            WaveClearedExactly(S, FirstWaveB) && WaveClearedExactly(S, Reinforcements));
    EVENT_BLOCK(3, 0)
      Var(S, dooriconon) = 1;
      frame::SpawnPlacement(S, unit::ma6, DoorConsole);
      WAIT_TIME(146, 10.0f);
    END_BLOCK
  }

  // event03 block 1: the console used: the ambush, black, both players healed, on to ma7
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ambush) == 0 && frame::ObjectAttributeIs(S, DoorConsole, AttrUseState, 1));
    EVENT_BLOCK(3, 1)
      Var(S, ambush) = 1;
      Var(S, trigermusicend) = 1;
      S->PlaySound(Var(S, sfxswitch), 0);
      WAIT_UNTIL(160, frame::SetTerrainGroupHidden(S, R, AmbushGroup, 1));
      for (int32_t wave : AmbushWaves) S->StartWave(wave);
      S->SetPartnerJoined(0);
      WAIT_TIME(167, 1.0f);
      SetPartnerAiMode(S, PartnerCutOff);
      CALL(188, sync_lagging_player<ma6>, B.sync, unit::ma6);
      frame::StartProcInBackground<camerafour>(pending, B.cut);
      HoldForCutscene(S, PlayerOne);
      frame::StartProcInBackground<players_health_check<ma6>>(pending, B.healthCheck);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(199, 1.0f);
      S->BeginScriptedScene();
      WAIT_TIME(201, 90.0f);
      CALL(202, dialog_open<ma6>, B.open, "ma");
      DIALOGUE_WATCHER(B.watcher, "Ma");
      CALL(205, vo_only<ma6>, B.remarks[0], "vo\\dialog\\ma\\KETH_L05_OBJ_057", vohandle);
      CALL(207, vo_only<ma6>, B.remarks[1], "vo\\dialog\\ma\\DORVA_L05_OBJ_046", vohandle);
      CALL(209, vo_only<ma6>, B.remarks[2], "vo\\dialog\\ma\\KETH_L05_OBJ_058", vohandle);
      DIALOGUE_LINE(211, B.gruntLine, TextGruntLine, "vo\\dialog\\ma\\GRUNT_RU_L05_OBJ_003");
      CALL(212, dialogwatcher_end<ma6>, B.end);
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 100, 1);
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(216, 15.0f);
      HealPlayer(S, PlayerOne);
      HealPlayer(S, PlayerTwo);
      S->FadeScreenLayer(LayerBars, 0, 1);
      S->GoToUnit("Ma7");
    END_BLOCK
  }

  // event04 block 0: on arrival, the room's background; ma4's theme queued on channel 1
  static int32_t event04_block0(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma6, 4, 0, 240>(
        C, R, S, B, mxguard01, {Channel0, "BG_MA5_01", 30, 30, 60.0f, "MX_MA4_01", 5}, mxpass1);
  }

  // event04 block 1: the fight begun: the theme on channel 1, the next cue queued on channel 0
  static int32_t event04_block1(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, FightVolume) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma6, 4, 1, 254>(
        C, R, S, B, mxguard02, {Channel1, "MX_MA4_01", 5, 30, 45.0f, "MX_MA1_03", 5}, mxpass2);
  }

  // event04 block 2: the ambush: its cue on channel 0, ma7's theme queued on channel 1
  static int32_t event04_block2(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, trigermusicend) == 1 && Var(S, mxguard04) == 0);
    EVENT_BLOCK(4, 2)
      Var(S, mxguard04) = 1;
      Var(S, mxguard03) = 1;
      MUSIC_CHAIN_STEP(269, Channel0, "MX_MA1_03", 5, 30, 30.0f, "MX_MA7_01", 75);
      Var(S, mxpass4) = 1;
    END_BLOCK
  }

  // event04 block 3: on arrival, the console's switch sound made; never waits, no trace
  static int32_t event04_block3(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block3;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    NO_WAIT_BLOCK
      Var(S, sfxguard01) = 1;
      Var(S, sfxswitch) = S->CreateSound(SoundSwitch, R->ownerHandle);
    END_BLOCK
  }

  // event04 block 4: the unit set up: the emitter sound of entity 2817
  static int32_t event04_block4(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block4;
    TRIGGER((R->stateFlags & UnitFlagSetUp) && Var(S, sfxguard02) == 0);
    EVENT_BLOCK(4, 4)
      Var(S, sfxguard02) = 1;
      WAIT_UNTIL(294, frame::PlayEntitySound(S, R, SetUpEmitter));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6, &event02_block7,
                       &event02_block8>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1>(C, R, S, &event03);
    frame::EventRunner<&event04_block0, &event04_block1, &event04_block2, &event04_block3,
                       &event04_block4>(C, R, S, &event04);
  }
};

}  // namespace

UNIT_INITIALISER(ma6)
