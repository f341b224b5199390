// te6, chapter 6: the helicopter ride and its crash. te5 sends the players here once it is
// loaded; whoever stands here first is synced, both are placed under a letterbox reveal and the
// screen fades in. With player one here the helicopter sets off: te5 and te7 are hidden and two
// sequences run side by side, the in-flight talk of KETH, DORVA and PELLOW in three parts (the
// players placed again between the first and the second) and the crash, a timed chain of object
// states, terrain changes and camera shakes. With both over, te7 shown again, the fist bump
// takes the players on to te7.
#include "frame/unit.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;

#define TE6_VARIABLES(X)                                                                       \
  X(unit_camera, 3422) X(helicopterlaunched, 3423) X(vohandle, 3424)                          \
  X(helicopterdialouge, 3425) X(helicoptercrashing, 3426) X(triggermusiccinemaend, 3427)      \
  X(dialogfinshed, 3428) X(helicopterdone, 3429) X(unitfinished, 3430) X(mxguard01, 3431)     \
  X(mxpass1, 3432) X(mxguard02, 3433) X(g_camerastate1, 3434) X(g_camerastate2, 3435)         \
  X(shield_attach, 3436) X(breachkaput, 3437) X(rnd_vo, 3438) X(voketh, 3439)                 \
  X(vodorva, 3440) X(vo_guard, 3441) X(sfxalarm, 3442) X(runonce, 3443) X(waitingonload, 3444) \
  X(health_checked, 3445) X(play, 3446) X(killwatcher, 3447)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te6, n); }

inline constexpr int32_t PlayerOneSpot = 3561;  // where the players are placed, on entry and
inline constexpr int32_t PlayerTwoSpot = 3562;  // again before the talk's second part
inline constexpr int32_t Helicopter = 3563;     // placed on entry, to state 1 as the crash begins
inline constexpr int32_t CrashBegins = 1;
inline constexpr int32_t CrashState = 0;  // objects 3556 to 3560 switched to it one by one
inline constexpr int32_t RevealCamera = 25;
inline constexpr int32_t FadeInTime = 15;
inline constexpr int32_t CrashHiddenGroup = 10;  // hidden during the crash
inline constexpr int32_t RideHiddenGroups[] = {32, 33};  // hidden at the launch, shown at the end
inline constexpr int32_t MusicDucked = 50;  // the music's level under the talk
inline constexpr int32_t MusicFull = 100;
inline constexpr int32_t DuckTime = 30;
inline constexpr const char* DialogBank = "te";
inline constexpr const char* WatcherBank = "Te";

struct te6 {
  static constexpr frame::FixedString name = "te6";
  UNIT_VARIABLES(TE6_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<23> pending;

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      sync_lagging_player<te6>::State sync;
      g_letterboxrevealinit<te6>::State reveal;
      float waitTimer;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      dialog_open<te6>::State open;
      Proc_DialogWatcher_Start<te6>::State watcher;
      dialogwatcher_end<te6>::State watcherEnd;
      Word lineCursor;
    } block0;
    struct {
      Word activeFlag;
      dialog_open<te6>::State opens[3];
      Proc_DialogWatcher_Start<te6>::State watcher;
      vo_only<te6>::State lines[10];
      float waitTimer;
      dialogwatcher_end<te6>::State watcherEnd;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<te6>::State reveal;
      Word lineCursor;
    } block2;
    struct {  // never waits
      Word activeFlag;
      close_fistbump<te6>::State fistbump;
    } block3;
  };
  struct Event02 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the first player in: both placed under a reveal, the helicopter placed
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, unit_camera) == 0 && AnyPlayerInUnit(S, unit::te6));
    EVENT_BLOCK(0, 0)
      CALL(41, sync_lagging_player<te6>, B.sync, unit::te6);
      CALL(44, g_letterboxrevealinit<te6>, B.reveal, InUnit(3572), InUnit(3573), RevealCamera);
      WAIT_UNTIL(45, frame::PlacementWarp(S, S->GetPlayerOne(), unit::te6, PlayerOneSpot));
      WAIT_UNTIL(46, frame::PlacementWarp(S, S->GetPlayerTwo(), unit::te6, PlayerTwoSpot));
      S->FadeScreenLayer(LayerBlack, 0, FadeInTime);
      WAIT_TIME(49, 15.0f);
      frame::SpawnPlacement(S, unit::te6, Helicopter);
      Var(S, unit_camera) = 1;
    END_BLOCK
  }

  // event01 block 0: player one here: the helicopter sets off, te5 and te7 hidden, talk and crash
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, helicopterlaunched) == 0 && PlayerOneInUnit(S, unit::te6));
    EVENT_BLOCK(1, 0)
      Var(S, helicopterlaunched) = 1;
      LinkPlayerTwo(S, 0);
      WAIT_UNTIL(77, frame::SetUnitHidden(S, unit::te5, 1));
      WAIT_UNTIL(78, frame::SetUnitHidden(S, unit::te7, 1));
      WAIT_UNTIL(81, frame::SetTerrainGroupHidden(S, R, RideHiddenGroups[0], 1));
      WAIT_UNTIL(82, frame::SetTerrainGroupHidden(S, R, RideHiddenGroups[1], 1));
      CALL(96, dialog_open<te6>, B.open, DialogBank);
      S->BeginScriptedScene();
      S->RampSoundGroup(MixerMusic, MusicDucked, DuckTime);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      CALL(103, dialogwatcher_end<te6>, B.watcherEnd);
      S->ShowText(TextNone);
      S->RampSoundGroup(MixerMusic, MusicFull, DuckTime);
      Var(S, helicopterdialouge) = 1;
      Var(S, helicoptercrashing) = 1;
    END_BLOCK
  }

  // event01 block 1: the talk in flight in three parts, the players placed again; then te7 shown
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, helicopterdialouge) == 1);
    EVENT_BLOCK(1, 1)
      Var(S, helicopterdialouge) = 0;
      CALL(122, dialog_open<te6>, B.opens[0], DialogBank);
      S->RampSoundGroup(MixerMusic, MusicDucked, DuckTime);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      CALL(125, vo_only<te6>, B.lines[0], "vo\\dialog\\te\\DORVA_L06_OBJ_014", vohandle);
      CALL(126, vo_only<te6>, B.lines[1], "vo\\dialog\\te\\PELLOW_L06_OBJ_008", vohandle);
      CALL(127, vo_only<te6>, B.lines[2], "vo\\dialog\\te\\KETH_L06_OBJ_014", vohandle);
      CALL(128, vo_only<te6>, B.lines[3], "vo\\dialog\\te\\DORVA_L06_OBJ_017", vohandle);
      S->ShowText(TextNone);
      WAIT_TIME(131, 25.0f);
      CALL(133, dialog_open<te6>, B.opens[1], DialogBank);
      CALL(135, vo_only<te6>, B.lines[4], "vo\\dialog\\te\\DORVA_L06_OBJ_018", vohandle);
      S->RampSoundGroup(MixerMusic, MusicFull, DuckTime);
      WAIT_UNTIL(140, frame::PlacementWarp(S, S->GetPlayerOne(), unit::te6, PlayerOneSpot));
      WAIT_UNTIL(141, frame::PlacementWarp(S, S->GetPlayerTwo(), unit::te6, PlayerTwoSpot));
      CALL(147, dialog_open<te6>, B.opens[2], DialogBank);
      S->RampSoundGroup(MixerMusic, MusicDucked, DuckTime);
      CALL(151, vo_only<te6>, B.lines[5], "vo\\dialog\\te\\KETH_L06_STORY_003", vohandle);
      WAIT_TIME(152, 30.0f);
      CALL(153, vo_only<te6>, B.lines[6], "vo\\dialog\\te\\KETH_L06_STORY_005", vohandle);
      CALL(154, vo_only<te6>, B.lines[7], "vo\\dialog\\te\\DORVA_L06_STORY_003", vohandle);
      CALL(155, vo_only<te6>, B.lines[8], "vo\\dialog\\te\\DORVA_L06_STORY_004", vohandle);
      CALL(156, vo_only<te6>, B.lines[9], "vo\\dialog\\te\\KETH_L06_STORY_009", vohandle);
      CALL(157, dialogwatcher_end<te6>, B.watcherEnd);
      S->RampSoundGroup(MixerMusic, MusicFull, DuckTime);
      CloseDialogueScreen(S);
      WAIT_TIME(163, 5.0f);
      Var(S, triggermusiccinemaend) = 1;
      WAIT_UNTIL(166, frame::SetUnitHidden(S, unit::te7, 0));
      LinkPlayerTwo(S, 1);
      Var(S, dialogfinshed) = 1;
    END_BLOCK
  }

  // event01 block 2: the crash 160.0 into the ride, under a second reveal: object states and shakes
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, helicoptercrashing) == 1);
    EVENT_BLOCK(1, 2)
      Var(S, helicoptercrashing) = 0;
      WAIT_TIME(182, 160.0f);
      CALL(183, g_letterboxrevealinit<te6>, B.reveal, InUnit(3570), InUnit(3571), RevealCamera);
      WAIT_UNTIL(185, frame::SetObjectState(S, Helicopter, CrashBegins));
      WAIT_TIME(186, 80.0f);
      WAIT_UNTIL(189, frame::SetObjectState(S, 3559, CrashState));
      WAIT_TIME(190, 20.0f);
      WAIT_TIME(192, 25.0f);
      WAIT_UNTIL(193, frame::SetObjectState(S, 3557, CrashState));
      WAIT_TIME(194, 55.0f);
      WAIT_UNTIL(195, frame::SetObjectState(S, 3556, CrashState));
      WAIT_TIME(196, 20.0f);
      WAIT_UNTIL(197, frame::SetTerrainGroupHidden(S, R, CrashHiddenGroup, 1));
      WAIT_TIME(199, 105.0f);
      WAIT_UNTIL(201, frame::SetObjectState(S, 3558, CrashState));
      S->ShakeCamera(15, 2400);
      WAIT_TIME(204, 15.0f);
      S->ShakeCamera(20, 640);
      WAIT_UNTIL(207, frame::SetObjectState(S, 3560, CrashState));
      WAIT_TIME(208, 10.0f);
      WAIT_UNTIL(210, frame::SetTerrainGroupHidden(S, R, RideHiddenGroups[0], 0));
      WAIT_UNTIL(211, frame::SetTerrainGroupHidden(S, R, RideHiddenGroups[1], 0));
      Var(S, helicopterdone) = 1;
    END_BLOCK
  }

  // event01 block 3: the talk and the crash both over: the fist bump on to te7
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, unitfinished) == 0 && Var(S, helicopterdone) == 1 &&
            Var(S, dialogfinshed) == 1);
    NO_WAIT_BLOCK
      Var(S, unitfinished) = 1;
      frame::StartProcInBackground<close_fistbump<te6>>(pending, B.fistbump, unit::te6, "Te7");
    END_BLOCK
  }

  // event02 block 0: te5's music on, te7's queued behind it
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    NO_WAIT_BLOCK
      Var(S, mxguard01) = 1;
      frame::PlayMusic(S, Channel0, "MX_TE5_02", 5);
      frame::StopMusic(S, Channel1, 30);
      frame::QueueMusic(S, "MX_TE7_02", Channel1, 60);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the talk over: the music stops
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusiccinemaend) == 1 && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    NO_WAIT_BLOCK
      Var(S, mxguard02) = 1;
      frame::StopMusic(S, Channel0, 60);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te6)
