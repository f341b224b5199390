// em98, chapter 2: the fight after the collapse, between em99 and em4. The players arrive from
// the collapse scene, get their entry cameras, are warped to their start markers and the
// screen fades in. Wave 9801 attacks; once it is cleared and em4 has loaded, a mortar strike
// takes out object 144 and terrain group 20. Volume 30 hands over to em4 behind a black fade.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::Var;

#define EM98_VARIABLES(X)                                                                     \
  X(em98cameraintro, 161) X(enemywave, 162) X(mortarstrike, 163) X(leaveunit, 164)            \
  X(mxguard1, 165) X(mxpass1, 166) X(mxguard2, 167) X(g_camerastate1, 168)                    \
  X(g_camerastate2, 169) X(shield_attach, 170) X(breachkaput, 171) X(rnd_vo, 172)             \
  X(voketh, 173) X(vodorva, 174) X(vo_guard, 175) X(sfxalarm, 176) X(runonce, 177)            \
  X(waitingonload, 178) X(health_checked, 179) X(vohandle, 180) X(play, 181)                  \
  X(killwatcher, 182)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em98, n); }

// enemywave: the wave started on arrival, then cleared.
inline constexpr int32_t WaveStarted = 1;
inline constexpr int32_t WaveDone = 99;
inline constexpr int32_t Ambush = 9801;
// The object the mortar strike takes out, and the terrain group that goes with it.
inline constexpr int32_t StruckObject = 144;
inline constexpr int32_t StruckGroup = 20;

struct em98 {
  static constexpr frame::FixedString name = "em98";
  UNIT_VARIABLES(EM98_VARIABLES);
  static inline frame::PendingProcList<3> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em98, 156, 157, 157, 1, 0);

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      conditionalsetcamera<em98>::State cameras;
      float waitTimer;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the arrival: cameras where none is set, both warped to their starts, faded in
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, em98cameraintro) == 0 && PlayerOneInUnit(S, unit::em98));
    EVENT_BLOCK(0, 0)
      Var(S, em98cameraintro) = 1;
      CALL(33, conditionalsetcamera<em98>, B.cameras, 0, 0, 1, EntryCamera);
      WAIT_TIME(36, 1.0f);
      WAIT_UNTIL(37, WarpToMarker(S, PlayerOne, InUnit(150)));
      WAIT_UNTIL(38, WarpToMarker(S, PlayerTwo, InUnit(151)));
      WAIT_TIME(39, 1.0f);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      S->FadeScreenLayer(LayerBars, 0, 30);
      WAIT_TIME(43, 25.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 0: player one's arrival starts the wave
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, enemywave) == 0 && PlayerOneInUnit(S, unit::em98));
    NO_WAIT_BLOCK
      Var(S, enemywave) = WaveStarted;
      S->StartWave(Ambush);
    END_BLOCK
  }

  // event01 block 1: the wave is cleared
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(frame::WavesCleared(S, Ambush) && Var(S, enemywave) == WaveStarted);
    NO_WAIT_BLOCK
      Var(S, enemywave) = WaveDone;
    END_BLOCK
  }

  // event01 block 2: wave cleared, em4 loaded: the mortar strike on object 144, terrain group 20
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, enemywave) == WaveDone && Var(S, mortarstrike) == 0 &&
            S->IsUnitLoaded("Em4") != 0);
    EVENT_BLOCK(1, 2)
      Var(S, mortarstrike) = 1;
      WAIT_UNTIL(86, frame::SetObjectState(S, StruckObject, 0));
      WAIT_TIME(87, 100.0f);
      WAIT_UNTIL(88, frame::SetTerrainGroupHidden(S, R, StruckGroup, 1));
      WAIT_UNTIL(89, frame::RemoveObjectWait(S, unit::em98, StruckObject));
    END_BLOCK
  }

  // event01 block 3: volume 30 hands over to em4 behind a black fade, cleared wave or not
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, leaveunit) == 0 && frame::VolumeFired(S, R, 30));
    EVENT_BLOCK(1, 3)
      Var(S, leaveunit) = 1;
      HoldForCutscene(S, PlayerOne);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(104, 20.0f);
      S->GoToUnit("Em4");
    END_BLOCK
  }

  // event02 block 0: MX_EM11_01 plays on, em3's background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em98, 2, 0, 122>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM11_01", 5, 15, 30.0f, "BG_EM3_01", 15}, mxpass1);
  }

  // event02 block 1: the mortar strike: the background, em4's music queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, mortarstrike) == 1 && Var(S, mxguard2) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<em98, 2, 1, 137>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM3_01", 15, 45, 45.0f, "MX_EM4_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em98)
