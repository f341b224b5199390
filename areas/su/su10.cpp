// su10, chapter 1: the crash site. The players arrive from su9 in the dark; they are brought
// together at their start markers, the black screen lifts once the dialogue screen is open, and
// KETH, PELLOW and DORVA talk it over in seven lines. Volume 762 sends in the flankers, their
// defeat opens the way, and volume 763 hands over to su11 behind a black fade.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;

#define SU10_VARIABLES(X)                                                                     \
  X(unit_camera, 4000) X(vohandle, 4001) X(triggermusicend, 4002)                             \
  X(ani_money_med01_register, 4003) X(ani_money_med01_pickup, 4004) X(flankersgo, 4005)       \
  X(allclear, 4006) X(su11transition, 4007) X(mxguard01, 4008) X(mxpass1, 4009)               \
  X(mxguard02, 4010) X(mxpass2, 4011) X(g_camerastate1, 4012) X(g_camerastate2, 4013)         \
  X(shield_attach, 4014) X(breachkaput, 4015) X(rnd_vo, 4016) X(voketh, 4017)                 \
  X(vodorva, 4018) X(vo_guard, 4019) X(sfxalarm, 4020) X(runonce, 4021)                       \
  X(waitingonload, 4022) X(health_checked, 4023) X(play, 4024) X(killwatcher, 4025)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::su10, n); }

struct su10 {
  static constexpr frame::FixedString name = "su10";
  UNIT_VARIABLES(SU10_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<15> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::su10, 4089, 4092, 4090, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<su10> block0;
    struct {
      Word activeFlag;
      sync_lagging_player<su10>::State sync;
      dialog_open<su10>::State open;
      Proc_DialogWatcher_Start<su10>::State watcher;
      float waitTimer;
      dialog_present_nobutton<su10>::State lines[7];
      dialogwatcher_end<su10>::State watcherEnd;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::TimedBlockWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    struct {
      Word activeFlag;
      level_wipe<su10>::State wipe;
      Word lineCursor;
    } block4;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su10, 0, 0, 25>(C, R, S, E->block0, unit::su10, EntryCamera);
  }

  // event00 block 1: the arrival: the players at their markers, the seven-line talk, 4088 cycles
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unit_camera) == 0 && AnyPlayerInUnit(S, unit::su10));
    EVENT_BLOCK(0, 1)
      Var(S, unit_camera) = 1;
      // The money flags are reset before anything here can wait, so the reset always comes
      // before pickup 4 is registered and never makes it register or pay out twice.
      Var(S, ani_money_med01_register) = 0;
      Var(S, ani_money_med01_pickup) = 0;
      CALL(38, sync_lagging_player<su10>, B.sync, unit::su10);
      WAIT_UNTIL(39, WarpToMarker(S, PlayerOne, InUnit(4085)));
      WAIT_UNTIL(40, WarpToMarker(S, PlayerTwo, InUnit(4086)));
      HoldPlayer(S, PlayerOne, 0);
      S->EndScriptedScene();
      HoldPlayer(S, PlayerTwo, 0);
      CALL(57, dialog_open<su10>, B.open, "Rt");
      S->RampSoundGroup(MixerMusic, 50, 30);
      S->BeginScriptedScene();
      HoldPlayer(S, PlayerTwo, 1);
      DIALOGUE_WATCHER(B.watcher, "Rt");
      WAIT_TIME(66, 80.0f);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(70, 15.0f);
      DIALOGUE_LINE(71, B.lines[0], 110010, "vo\\dialog\\Su\\KETH_L01_OBJ_023");
      DIALOGUE_LINE(73, B.lines[1], 110020, "vo\\dialog\\Su\\PELLOW_L01_OBJ_010");
      DIALOGUE_LINE(75, B.lines[2], 110030, "vo\\dialog\\Su\\KETH_L01_OBJ_042");
      DIALOGUE_LINE(77, B.lines[3], 110040, "vo\\dialog\\Su\\PELLOW_L01_OBJ_002");
      DIALOGUE_LINE(79, B.lines[4], 110050, "vo\\dialog\\Su\\KETH_L01_OBJ_024");
      DIALOGUE_LINE(81, B.lines[5], 110060, "vo\\dialog\\Su\\PELLOW_L01_OBJ_003");
      DIALOGUE_LINE(83, B.lines[6], 110070, "vo\\dialog\\Su\\DORVA_L01_OBJ_035");
      CALL(84, dialogwatcher_end<su10>, B.watcherEnd);
      S->RampSoundGroup(MixerMusic, 100, 30);
      Var(S, triggermusicend) = 1;
      CloseDialogueScreen(S);
      S->EndScriptedScene();
      HoldPlayer(S, PlayerTwo, 0);
      CYCLE_OBJECT_STATE(4088, 100, 101, 102, 600.0f);
    END_BLOCK
  }

  // event01 block 0: volume 762 sends in the flankers, once
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::VolumeFired(S, R, 762) && Var(S, flankersgo) == 0);
    NO_WAIT_BLOCK
      Var(S, flankersgo) = 1;
      S->StartWave(1001);
    END_BLOCK
  }

  // event01 block 1: the flankers cleared: group 40 goes, object 4087 cycles 600.0 apart
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(frame::WavesCleared(S, 1001) && Var(S, allclear) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, allclear) = 1;
      WAIT_UNTIL(127, frame::SetTerrainGroupHidden(S, R, 40, 1));
      CYCLE_OBJECT_STATE(4087, 128, 129, 130, 600.0f);
    END_BLOCK
  }

  // event01 block 2: money pickup 4 registered once player one is in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block2, unit::su10, {{4, ani_money_med01_register}});
  }

  // event01 block 3: the money object is gone, so its pickup was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_med01_pickup, 4084, 4);
  }

  // event01 block 4: volume 763 hands over to su11 behind a black fade
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(frame::VolumeFired(S, R, 763) && Var(S, su11transition) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, su11transition) = 1;
      CALL(174, level_wipe<su10>, B.wipe, "SU11");
    END_BLOCK
  }

  // event02 block 0: player one in: ambience down, the chapter's music, the background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::su10) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      S->RampSoundGroup(6, 50, 30);
      Var(S, mxguard01) = 1;
      MUSIC_CHAIN_STEP(193, Channel1, "MX_SU1_01", 30, 45, 45.0f, "BG_SU7_01", 30);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the dialogue over: ambience back up, the background on both channels
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 1)
      S->RampSoundGroup(6, 100, 30);
      Var(S, mxguard02) = 1;
      MUSIC_CHAIN_STEP(208, Channel0, "BG_SU7_01", 30, 75, 75.0f, "BG_SU7_01", 30);
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su10)
