// su9, chapter 1: the jet crash between su8 and su10. The arriving players are held, a lagging
// player is brought along, a letterbox reveal opens on a fixed camera, both are warped to their
// start markers and the ground is rearranged. With player one in, the cinematic "Su_Destruction"
// plays, DORVA speaks, the wreck comes down in timed steps of object states, terrain-group swaps
// and a camera shake, and the scene hands over to su10 behind a black fade.
#include "frame/unit.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;

#define SU9_VARIABLES(X)                                                                     \
  X(currentcam, 3977) X(unit_camera, 3978) X(jetcrashlaunched, 3979) X(vohandle, 3980)       \
  X(triggermusicend, 3981) X(mxguard01, 3982) X(mxpass1, 3983) X(mxguard02, 3984)            \
  X(mxpass2, 3985) X(g_camerastate1, 3986) X(g_camerastate2, 3987) X(shield_attach, 3988)    \
  X(breachkaput, 3989) X(rnd_vo, 3990) X(voketh, 3991) X(vodorva, 3992) X(vo_guard, 3993)    \
  X(sfxalarm, 3994) X(runonce, 3995) X(waitingonload, 3996) X(health_checked, 3997)          \
  X(play, 3998) X(killwatcher, 3999)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::su9, n); }

struct su9 {
  static constexpr frame::FixedString name = "su9";
  UNIT_VARIABLES(SU9_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<4> pending;

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      sync_lagging_player<su9>::State sync;
      g_letterboxrevealinit<su9>::State reveal;
      float waitTimer;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      dialog_open<su9>::State open;
      float waitTimer;
      vo_only<su9>::State line;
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

  // event00 block 0: the arrival: both players held and warped to their markers, the black lifted
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, unit_camera) == 0 && AnyPlayerInUnit(S, unit::su9));
    EVENT_BLOCK(0, 0)
      S->BeginScriptedScene();
      HoldForCutscene(S, PlayerOne);
      HoldPlayer(S, PlayerTwo, 1);
      CALL(46, sync_lagging_player<su9>, B.sync, unit::su9);
      Var(S, unit_camera) = 1;
      CALL(54, g_letterboxrevealinit<su9>, B.reveal, InUnit(4078), InUnit(4079), 24);
      WAIT_UNTIL(56, WarpToMarker(S, PlayerOne, InUnit(4067)));
      WAIT_UNTIL(57, WarpToMarker(S, PlayerTwo, InUnit(4068)));
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, 20, 1));
      WAIT_UNTIL(59, frame::SetTerrainGroupHidden(S, R, 8, 1));
      WAIT_UNTIL(60, frame::SetTerrainGroupHidden(S, R, 9, 1));
      WAIT_UNTIL(61, frame::SetTerrainGroupHidden(S, R, 10, 1));
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(63, 15.0f);
    END_BLOCK
  }

  // event01 block 0: player one in: the jet crash, the wreck coming down, the hand-over to su10
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::su9) && Var(S, jetcrashlaunched) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, jetcrashlaunched) = 1;
      S->PlayCinematic("Su_Destruction");
      CALL(79, dialog_open<su9>, B.open, "Rt");
      WAIT_TIME(84, 30.0f);
      WAIT_UNTIL(85, frame::SetObjectState(S, 4069, 1));
      WAIT_TIME(87, 10.0f);
      CALL(91, vo_only<su9>, B.line, "vo\\dialog\\Su\\DORVA_L01_OBJ_017", vohandle);
      WAIT_TIME(93, 20.0f);
      S->ShowText(TextNone);
      WAIT_TIME(97, 37.0f);
      WAIT_UNTIL(98, frame::SetObjectState(S, 4061, 0));
      WAIT_TIME(99, 4.0f);
      WAIT_UNTIL(100, frame::SetObjectState(S, 4063, 0));
      WAIT_TIME(101, 6.0f);
      WAIT_UNTIL(102, frame::SetTerrainGroupHidden(S, R, 4, 1));
      WAIT_UNTIL(103, frame::SetTerrainGroupHidden(S, R, 3, 1));
      WAIT_TIME(105, 10.0f);
      WAIT_UNTIL(107, frame::SetObjectState(S, 4065, 0));
      WAIT_UNTIL(109, frame::SetTerrainGroupHidden(S, R, 2, 1));
      WAIT_UNTIL(110, frame::SetTerrainGroupHidden(S, R, 20, 0));
      WAIT_UNTIL(111, frame::SetTerrainGroupHidden(S, R, 9, 0));
      WAIT_TIME(113, 5.0f);
      WAIT_UNTIL(115, frame::SetObjectState(S, 4064, 0));
      WAIT_UNTIL(116, frame::SetObjectState(S, 4066, 0));
      WAIT_UNTIL(118, frame::SetTerrainGroupHidden(S, R, 1, 1));
      WAIT_UNTIL(119, frame::SetTerrainGroupHidden(S, R, 10, 0));
      WAIT_UNTIL(121, frame::SetTerrainGroupHidden(S, R, 7, 1));
      WAIT_UNTIL(122, frame::SetTerrainGroupHidden(S, R, 8, 0));
      S->ShakeCamera(25, 2400);
      WAIT_TIME(125, 15.0f);
      WAIT_TIME(127, 75.0f);
      Var(S, triggermusicend) = 1;
      WAIT_TIME(130, 75.0f);
      S->FadeScreenLayer(LayerBars, 100, 1);
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(147, 15.0f);
      S->FadeScreenLayer(LayerBars, 0, 1);
      // The reveal opened on arrival is left open for su10; only its mode bit is cleared.
      C->modeFlags &= ~ModeLetterboxReveal;
      S->GoToUnit("Su10");
    END_BLOCK
  }

  // event02 block 0: the crash music, the background track queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su9, 2, 0, 172>(
        C, R, S, B, mxguard01, {Channel1, "MX_SU5_01", 5, 45, 45.0f, "BG_SU7_01", 30}, mxpass1);
  }

  // event02 block 1: after the crash the background track, su10's music queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su9, 2, 1, 186>(
        C, R, S, B, mxguard02, {Channel0, "BG_SU7_01", 30, 55, 55.0f, "MX_SU1_01", 30}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su9)
