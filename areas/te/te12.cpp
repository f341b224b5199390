// te12, chapter 6: the short connector between te11's wave fight and the final unit. Each player
// gets the unit's camera on first entry; on arrival a mixer group is raised and te10's
// background plays, with te10's theme queued after it. No exit: the players walk on into te13.
#include "frame/unit.h"
#include "stdprocs/camera.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::Var;

#define TE12_VARIABLES(X)                                                                       \
  X(mxguard01, 3603) X(mxpass1, 3604) X(g_camerastate1, 3605) X(g_camerastate2, 3606)          \
  X(shield_attach, 3607) X(breachkaput, 3608) X(rnd_vo, 3609) X(voketh, 3610) X(vodorva, 3611) \
  X(vo_guard, 3612) X(sfxalarm, 3613) X(runonce, 3614) X(waitingonload, 3615)                  \
  X(health_checked, 3616)

// A marker of this unit, as a camera's position or target.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te12, n); }

// The mixer group raised on arrival, its level and the ramp's length.
inline constexpr int32_t ArrivalSoundGroup = 16;
inline constexpr int32_t ArrivalSoundLevel = 130;
inline constexpr int32_t ArrivalSoundRamp = 45;

struct te12 {
  static constexpr frame::FixedString name = "te12";
  UNIT_VARIABLES(TE12_VARIABLES);
  [[maybe_unused]] static inline Word locals[1];  // addressed by no statement
  static inline frame::PendingProcList<3> pending;

  static constexpr CameraSetup EntryCamera = {InUnit(3760), InUnit(3761), InUnit(3761), 22, 100,
                                              1, 60};

  struct Event00 {
    Word unused;
    EntryCameraWords<te12> block0;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te12, 0, 0, 25>(C, R, S, E->block0, unit::te12, EntryCamera);
  }

  // event02 block 0: on arrival mixer group 16 raised, te10's background, then its theme queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      S->RampSoundGroup(ArrivalSoundGroup, ArrivalSoundLevel, ArrivalSoundRamp);
      Var(S, mxguard01) = 1;
      MUSIC_CHAIN_STEP(53, Channel1, "BG_TE10_01", 30, 30, 30.0f, "MX_TE10_01", 120);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te12)
