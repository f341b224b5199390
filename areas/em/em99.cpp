// em99, chapter 2: the building collapse between em3 and em98. The players arrive from em3 in
// the dark; the screen comes back, em98 is hidden, and the players are held, warped to their
// start markers and turned for a long letterboxed scene: DORVA and KETH speak while the
// building comes down in timed object states, camera shakes and a swap of terrain groups. The
// scene sends the game on to em98, hides em99 and shows em98 again.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define EM99_VARIABLES(X)                                                                     \
  X(em99cameraintro, 139) X(buildingcollapse, 140) X(vohandle, 141) X(triggerendmusic, 142)   \
  X(playshake, 143) X(mxguard1, 144) X(mxpass1, 145) X(mxguard2, 146) X(g_camerastate1, 147)  \
  X(g_camerastate2, 148) X(shield_attach, 149) X(breachkaput, 150) X(rnd_vo, 151)             \
  X(voketh, 152) X(vodorva, 153) X(vo_guard, 154) X(sfxalarm, 155) X(runonce, 156)            \
  X(waitingonload, 157) X(health_checked, 158) X(play, 159) X(killwatcher, 160)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em99, n); }

// The players' start markers, whose facings they take as well.
inline constexpr int32_t PlayerOneStart = 135;
inline constexpr int32_t PlayerTwoStart = 136;
// The terrain groups the shakes swap: 80 shown until the last shake hides it, 81 hidden from the
// arrival until the same shake shows it.
inline constexpr int32_t HiddenByTheShakes = 80;
inline constexpr int32_t ShownByTheShakes = 81;

struct em99 {
  static constexpr frame::FixedString name = "em99";
  UNIT_VARIABLES(EM99_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<9> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em99, 142, 141, 143, 1, 0);

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      level_transition<em99>::State arrival;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    EntryCameraWords<em99> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<em99>::State sync;
      dialog_open<em99>::State open;
      vo_only<em99>::State lines[2];
      letterbox_end<em99>::State end;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the arrival: faded in from black, terrain group 81 hidden, em98 hidden
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::em99) && Var(S, em99cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::em99) && Var(S, em99cameraintro) == 0);
    EVENT_BLOCK(0, 0)
      Var(S, em99cameraintro) = 1;
      CALL(52, level_transition<em99>, B.arrival);
      WAIT_UNTIL(54, frame::SetTerrainGroupHidden(S, R, ShownByTheShakes, 1));
      WAIT_UNTIL(56, frame::SetUnitHidden(S, unit::em98, 1));
    END_BLOCK
  }

  // event01 block 0: each player's entry camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return EntryCameraBlock<em99, 1, 0, 70>(C, R, S, E->block0, unit::em99, EntryCamera);
  }

  // event01 block 1: the collapse: partner synced, both warped, bars, two lines, then on to em98
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::em99) && Var(S, buildingcollapse) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::em99) && Var(S, buildingcollapse) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, buildingcollapse) = 1;
      WAIT_TIME(86, 1.0f);
      CALL(88, sync_lagging_player<em99>, B.sync, unit::em99);
      HoldPlayer(S, PlayerOne, 1);
      S->BeginScriptedScene();
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      S->FadeScreenLayer(LayerBars, 100, BarsFadeTime);
      WAIT_TIME(113, 15.0f);
      WAIT_UNTIL(115, WarpToMarker(S, PlayerOne, InUnit(PlayerOneStart)));
      WAIT_UNTIL(116, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      WAIT_TIME(117, 1.0f);
      frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::em99, PlayerOneStart);
      frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::em99, PlayerTwoStart);
      WAIT_TIME(136, 120.0f);
      S->BeginScriptedScene();
      WAIT_TIME(138, 60.0f);
      WAIT_UNTIL(139, frame::SetObjectState(S, 134, 1));
      CALL(142, dialog_open<em99>, B.open, "Em");
      CALL(144, vo_only<em99>, B.lines[0], "vo\\dialog\\em\\DORVA_L02_OBJ_002", vohandle);
      CALL(145, vo_only<em99>, B.lines[1], "vo\\dialog\\em\\KETH_L02_OBJ_001", vohandle);
      S->ShowText(TextNone);
      WAIT_TIME(150, 101.0f);
      Var(S, triggerendmusic) = 1;
      WAIT_TIME(154, 100.0f);
      WAIT_TIME(156, 9.0f);
      WAIT_TIME(158, 20.0f);
      CALL(159, letterbox_end<em99>, B.end);
      S->GoToUnit("Em98");
      HoldPlayer(S, PlayerOne, 0);
      S->EndScriptedScene();
      S->SetUnitHidden(R, 1);
      WAIT_UNTIL(166, frame::SetUnitHidden(S, unit::em98, 0));
    END_BLOCK
  }

  // event01 block 2: from player one's first tick: objects 138 and 139, shakes, groups 80, 81 swap
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(PlayerOneInUnit(S, unit::em99) && Var(S, playshake) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, playshake) = 1;
      WAIT_TIME(176, 160.0f);
      WAIT_UNTIL(177, frame::SetObjectState(S, 138, 0));
      WAIT_TIME(178, 15.0f);
      WAIT_UNTIL(179, frame::SetObjectState(S, 139, 0));
      WAIT_TIME(180, 80.0f);
      S->ShakeCamera(15, 2400);
      WAIT_TIME(183, 15.0f);
      S->ShakeCamera(60, 640);
      WAIT_TIME(185, 102.0f);
      WAIT_UNTIL(186, frame::SetTerrainGroupHidden(S, R, HiddenByTheShakes, 1));
      WAIT_UNTIL(187, frame::SetTerrainGroupHidden(S, R, ShownByTheShakes, 0));
      frame::SpawnPlacement(S, unit::em99, 137);
      S->ShakeCamera(30, 1280);
    END_BLOCK
  }

  // event02 block 0: em3's music plays on, em4's background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em99, 2, 0, 206>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM3_01", 5, 15, 30.0f, "BG_EM4_01", 5}, mxpass1);
  }

  // event02 block 1: the collapse over: the background, MX_EM11_01 queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggerendmusic) == 1 && Var(S, mxguard2) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<em99, 2, 1, 221>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM4_01", 5, 90, 90.0f, "MX_EM11_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em99)
