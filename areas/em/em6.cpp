// em6, chapter 2: a short fight before em7. The players arrive from em5's fist bump under a
// fixed camera and the transition ends; volume 50 starts waves 61 to 63, and once all three are
// cleared DORVA remarks on it and the way on opens. A shield pickup waits for whoever reaches it
// first. Volume 52 fades to black and sends the game to em7. The music starts as player one
// walks in.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::UnitObjectRef;
using frame::Var;

#define EM6_VARIABLES(X)                                                                       \
  X(em6cameraintro, 318) X(enemies_have_spawned, 319) X(combatover, 320) X(vohandle, 321)      \
  X(combaton, 322) X(movetoem7, 323) X(mxguard1, 324) X(g_camerastate1, 325)                   \
  X(g_camerastate2, 326) X(shield_attach, 327) X(breachkaput, 328) X(rnd_vo, 329)              \
  X(voketh, 330) X(vodorva, 331) X(vo_guard, 332) X(sfxalarm, 333) X(runonce, 334)             \
  X(waitingonload, 335) X(health_checked, 336) X(play, 337) X(killwatcher, 338)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::em6, n); }

struct em6 {
  static constexpr frame::FixedString name = "em6";
  UNIT_VARIABLES(EM6_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<4> pending;

  static constexpr CameraSetup ArrivalCamera = {
      InUnit(303), InUnit(304), InUnit(306), 24, 600, 1, 0};

  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      setcamera<em6>::State camera;
      open_fistbump<em6>::State arrival;
      Word lineCursor;
    } block0;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<em6>::State banter;
      Word lineCursor;
    } block1;
    MonitorCallWords<shieldpickupcheck<em6>> block2;
    frame::FlagOnlyWords block3;
    frame::TimedBlockWords block4;
  };
  struct Event02 {
    Word unused;
    frame::FlagOnlyWords block0;
  };
  static inline Event01 event01;
  static inline Event02 event02;

  // event01 block 0: the first player in: the fixed camera, and em5's fist bump is closed
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::em6) && Var(S, em6cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::em6) && Var(S, em6cameraintro) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, em6cameraintro) = 1;
      CALL(51, setcamera<em6>, B.camera, ViewNone, ArrivalCamera);
      CALL(52, open_fistbump<em6>, B.arrival);
    END_BLOCK
  }

  // event01 block 1: the three waves cleared: DORVA's line, object 285 off, terrain group 10 gone
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, enemies_have_spawned) == 1 && frame::WavesCleared(S, 61, 62, 63) &&
            Var(S, combatover) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, combatover) = 1;
      WAIT_TIME(72, 20.0f);
      CALL(73, vo_only<em6>, B.banter, "vo\\dialog\\Banter\\DORVA_REACTION_ALL_DEAD_CONFIDENT02",
           vohandle);
      WAIT_UNTIL(74, frame::SetObjectState(S, 285, 0));
      WAIT_UNTIL(75, frame::SetTerrainGroupHidden(S, R, 10, 1));
    END_BLOCK
  }

  // event01 block 2: the shield pickup, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em6, 1, 2, 84, shieldpickupcheck<em6>>(C, R, S, E->block2, InUnit(297),
                                                                InUnit(298));
  }

  // event01 block 3: volume 50 starts the three waves, once
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(frame::VolumeFired(S, R, 50) && Var(S, combaton) == 0);
    NO_WAIT_BLOCK
      Var(S, combaton) = 1;
      S->StartWave(61);
      S->StartWave(62);
      S->StartWave(63);
      Var(S, enemies_have_spawned) = 1;
    END_BLOCK
  }

  // event01 block 4: volume 52 sends the game to em7 behind a black fade
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(frame::VolumeFired(S, R, 52) && Var(S, movetoem7) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, movetoem7) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(121, 15.0f);
      S->GoToUnit("Em7");
    END_BLOCK
  }

  // event02 block 0: as player one walks in, the background track and em7's background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::em6) && Var(S, mxguard1) == 0);
    NO_WAIT_BLOCK
      Var(S, mxguard1) = 1;
      frame::PlayMusic(S, Channel0, "BG_EM6_01", 15);
      frame::StopMusic(S, Channel1, 15);
      frame::QueueMusic(S, "BG_EM7_01", Channel1, 5);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em6)
