// zo8, chapter 3: the plane crash, a cutscene between HARDUN's briefing in zo7 and the tram
// station of zo9. zo7 sends the game here by name. Player one's arrival hides the broken wall;
// the first player in starts the cutscene under a letterbox: the unit's music, the plane started
// with its approach sound, the whole wall swapped for the broken one, a second object moved onto
// the plane and started, the crash sound, a fade to black, the bars out and a play camera asked
// for. Once the plane reports its sequence done, the game goes to zo9 by name; the screen stays
// black.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/letterbox.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;

#define ZO8_VARIABLES(X)                                                                      \
  X(hidebrokewall, 1213) X(planelaunched, 1214) X(planeinsfx, 1215) X(planecrashsfx, 1216)   \
  X(endcutscene, 1217) X(g_camerastate1, 1218) X(g_camerastate2, 1219)                      \
  X(shield_attach, 1220) X(breachkaput, 1221) X(rnd_vo, 1222) X(voketh, 1223)               \
  X(vodorva, 1224) X(vo_guard, 1225) X(sfxalarm, 1226) X(runonce, 1227)                     \
  X(waitingonload, 1228) X(health_checked, 1229) X(vohandle, 1230) X(play, 1231)            \
  X(killwatcher, 1232)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo8, n); }

struct zo8 {
  static constexpr frame::FixedString name = "zo8";
  UNIT_VARIABLES(ZO8_VARIABLES);
  static inline frame::PendingProcList<5> pending;

  static constexpr int32_t Plane = 1255;
  static constexpr int32_t PlaneStart = 10;  // MsgSetObjectState: the plane's sequence starts
  static constexpr int32_t PlaneDone = 2;    // its scripted state once the sequence is done
  static constexpr int32_t OntoPlane = 1256;  // moved onto the plane, then started
  static constexpr int16_t OntoPlaneMount = -2;
  static constexpr int32_t OntoPlaneStart = 1;
  static constexpr int32_t WholeWall = 30;   // terrain group, hidden as the broken wall shows
  static constexpr int32_t BrokenWall = 31;  // terrain group
  static constexpr int32_t SoundPlaneApproach = 1460;
  static constexpr int32_t SoundCrash = 1461;
  static constexpr int32_t CrashFadeTime = 10;

  static constexpr int32_t LetterboxCamera = 24;
  // The play camera asked for at the end of the cutscene, for a player in camera state 1.
  static constexpr CameraSetup ClosingCamera = {InUnit(1257), InUnit(1258), InUnit(1258), 22, 600,
                                                1, 0};

  struct Event00 {
    Word unused;
    frame::BlockWords block0;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<zo8>::State reveal;
      float waitTimer;
      letterbox_end<zo8>::State end;
      conditionalsetcamera<zo8>::State camera;
      Word lineCursor;
    } block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;

  // event00 block 0: player one's arrival hides the broken wall, once
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::zo8) && Var(S, hidebrokewall) == 0);
    EVENT_BLOCK(0, 0)
      Var(S, hidebrokewall) = 1;
      WAIT_UNTIL(31, frame::SetTerrainGroupHidden(S, R, BrokenWall, 1));
    END_BLOCK
  }

  // event01 block 0: the first player in: the plane-crash cutscene, ending on a black screen
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, planelaunched) == 0 && AnyPlayerInUnit(S, unit::zo8));
    EVENT_BLOCK(1, 0)
      Var(S, planelaunched) = 1;
      Var(S, planeinsfx) = S->CreateSound(SoundPlaneApproach, R->ownerHandle);
      Var(S, planecrashsfx) = S->CreateSound(SoundCrash, R->ownerHandle);
      frame::PlayMusic(S, Channel0, "MX_ZO8_01", 5);
      frame::StopMusic(S, Channel1, 15);
      CALL(63, g_letterboxrevealinit<zo8>, B.reveal, InUnit(1259), InUnit(1260), LetterboxCamera);
      S->BeginScriptedScene();
      WAIT_UNTIL(67, frame::SetObjectState(S, Plane, PlaneStart));
      WAIT_TIME(68, 45.0f);
      S->PlaySound(Var(S, planeinsfx), 0);
      frame::QueueMusic(S, "BG_ZO7_01", Channel1, 15);
      WAIT_TIME(73, 20.0f);
      WAIT_TIME(74, 100.0f);
      WAIT_TIME(78, 2.0f);
      WAIT_TIME(81, 5.0f);
      WAIT_UNTIL(83, frame::SetTerrainGroupHidden(S, R, WholeWall, 1));
      WAIT_TIME(87, 30.0f);
      WAIT_UNTIL(89, frame::SetTerrainGroupHidden(S, R, BrokenWall, 0));
      WAIT_TIME(90, 35.0f);
      WAIT_UNTIL(92, frame::ObjectToMount(S, OntoPlane, Plane, OntoPlaneMount));
      WAIT_TIME(93, 2.0f);
      WAIT_UNTIL(95, frame::SetObjectState(S, OntoPlane, OntoPlaneStart));
      WAIT_TIME(96, 4.0f);
      S->PlaySound(Var(S, planecrashsfx), 0);
      WAIT_TIME(100, 45.0f);
      S->FadeScreenLayer(LayerBlack, 100, CrashFadeTime);
      WAIT_TIME(102, 15.0f);
      CALL(103, letterbox_end<zo8>, B.end);
      CALL(104, conditionalsetcamera<zo8>, B.camera, 1, 1, 1, ClosingCamera);
      Var(S, endcutscene) = 1;
    END_BLOCK
  }

  // event01 block 1: the cutscene over and the plane's sequence done: the game goes to zo9
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, endcutscene) == 1 &&
            frame::ObjectAttributeIs(S, Plane, AttrScriptedState, PlaneDone));
    EVENT_BLOCK(1, 1)
      Var(S, endcutscene) = 0;
      S->GoToUnit("Zo9");
      WAIT_TIME(116, 15.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1>(C, R, S, &event01);
  }
};

}  // namespace

UNIT_INITIALISER(zo8)
