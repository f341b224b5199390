// em96, chapter 2: the room between the scaffolds of em9 and em10 where KETH, DORVA and PELLOW
// talk. The first player in brings a lagging partner to the room's marker, starts wave 9601 under
// the room's camera, places player two at the marker and sets up the co-op gate. Once the wave is
// cleared and neither player is down, six lines play in the dialogue screen; then the room's
// terrain changes and door 488 opens for 600.0. The players walk on into em10; this unit hands
// nobody over. The music plays em9's track on, then the background with em10's queued.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define EM96_VARIABLES(X)                                                                      \
  X(em96cameraintro, 541) X(multiplayergateopen, 542) X(dialogtest, 543)                       \
  X(triggermusicfade, 544) X(em9dialogflag, 545) X(vohandle, 546) X(mxguard1, 547)             \
  X(mxpass1, 548) X(mxguard2, 549) X(g_camerastate1, 550) X(g_camerastate2, 551)               \
  X(shield_attach, 552) X(breachkaput, 553) X(rnd_vo, 554) X(voketh, 555) X(vodorva, 556)      \
  X(vo_guard, 557) X(sfxalarm, 558) X(runonce, 559) X(waitingonload, 560)                      \
  X(health_checked, 561) X(play, 562) X(killwatcher, 563)

// A marker or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em96, n); }

// em9dialogflag: the dialogue is playing, then it is over.
inline constexpr int32_t DialogueRunning = 1;
inline constexpr int32_t DialogueOver = 2;

struct em96 {
  static constexpr frame::FixedString name = "em96";
  UNIT_VARIABLES(EM96_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<12> pending;

  static constexpr int32_t RoomWave = 9601;
  static constexpr int32_t Door = 488;
  static constexpr Word RoomMarker = InUnit(482);
  static constexpr int32_t CoopGroup = 77, GateGroup = 78;

  static constexpr CameraSetup RoomCamera = UnitCamera(unit::em96, 489, 490, 490, 1, 90);

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<em96>::State pullIn;
      setcamera<em96>::State camera;
      multiplayergating<em96>::State gate;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      dialog_open<em96>::State open;
      Proc_DialogWatcher_Start<em96>::State watcher;
      dialog_present_nobutton<em96>::State lines[6];
      dialogwatcher_end<em96>::State watcherEnd;
      float waitTimer;
      Word lineCursor;
    } block0;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: first player in: partner pulled in, the wave, player two placed, co-op gate
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::em96) && Var(S, em96cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::em96) && Var(S, em96cameraintro) == 0);
    EVENT_BLOCK(0, 0)
      Var(S, em96cameraintro) = 1;
      WAIT_UNTIL(35, frame::SetTerrainGroupHidden(S, R, 72, 1));
      CALL(36, warplaggingplayertounitmarker<em96>, B.pullIn, unit::em96, RoomMarker);
      S->StartWave(RoomWave);
      CALL(38, setcamera<em96>, B.camera, ViewNone, RoomCamera);
      WAIT_UNTIL(40, WarpToMarker(S, PlayerTwo, RoomMarker));
      WAIT_UNTIL(42, frame::SetTerrainGroupHidden(S, R, CoopGroup, 1));
      frame::StartProcInBackground<multiplayergating<em96>>(pending, B.gate, unit::em96, 92,
                                                            unit::em96, 93, InUnit(CoopGroup),
                                                            InUnit(GateGroup), multiplayergateopen);
    END_BLOCK
  }

  // event01 block 0: the wave cleared, both players up: six lines, terrain back, door open 600.0
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, dialogtest) == 0 && frame::WavesCleared(S, RoomWave) &&
            frame::BothPlayersUp(S));
    EVENT_BLOCK(1, 0)
      Var(S, triggermusicfade) = 1;
      Var(S, dialogtest) = 1;
      Var(S, em9dialogflag) = DialogueRunning;
      CALL(61, dialog_open<em96>, B.open, "em");
      DIALOGUE_WATCHER(B.watcher, "Em");
      DIALOGUE_LINE(64, B.lines[0], 209010, "vo\\dialog\\em\\KETH_L02_STORY_003");
      DIALOGUE_LINE(66, B.lines[1], 209020, "vo\\dialog\\em\\DORVA_L02_STORY_002");
      DIALOGUE_LINE(68, B.lines[2], 209030, "vo\\dialog\\em\\KETH_L02_STORY_001");
      DIALOGUE_LINE(70, B.lines[3], 209040, "vo\\dialog\\em\\KETH_L02_STORY_002");
      DIALOGUE_LINE(72, B.lines[4], 209050, "vo\\dialog\\em\\PELLOW_L02_STORY_001");
      DIALOGUE_LINE(74, B.lines[5], 209060, "vo\\dialog\\em\\DORVA_L02_STORY_006");
      CALL(76, dialogwatcher_end<em96>, B.watcherEnd);
      Var(S, em9dialogflag) = DialogueOver;
      CloseDialogueScreen(S);
      WAIT_TIME(80, 5.0f);
      S->EndScriptedScene();
      WAIT_UNTIL(83, frame::SetTerrainGroupHidden(S, R, 11, 1));
      WAIT_UNTIL(85, frame::SetTerrainGroupHidden(S, R, 71, 1));
      WAIT_UNTIL(86, frame::SetTerrainGroupHidden(S, R, 72, 0));
      CYCLE_OBJECT_STATE(Door, 88, 89, 90, 600.0f);
    END_BLOCK
  }

  // event02 block 0: em9's track plays on with the background queued, for 150.0 at least
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em96, 2, 0, 107, 109>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM9_01", 5, 15, 30.0f, "BG_EM2_01", 5}, 120.0f,
        mxpass1);
  }

  // event02 block 1: after em9's track, or once the dialogue starts: background, em10's queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard2) == 0 &&
            Var(S, mxpass1) == 1);
    TRIGGER(Var(S, triggermusicfade) == 1 && Var(S, mxguard2) == 0);
    return frame::MusicChainBody<em96, 2, 1, 127>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM2_01", 15, 90, 90.0f, "BG_EM10_01", 15});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em96)
