// ma99, chapter 5: the story stop between ma16 and ma17. The players arrive from ma16's fist
// bump: the first one in brings the lagging partner to the start marker, the bars fade away, the
// entry camera is set and the unit change finishes, and player two is warped to the marker.
// Volume 581 sends DRAVELK off to his mark once; volume 580 hides terrain group 10 and wipes on to
// ma17. The music plays ho3's background with ma7's theme queued.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define MA99_VARIABLES(X)                                                                     \
  X(unitentry, 3162) X(dravelkgohome, 3163) X(mxguard01, 3164) X(mxpass1, 3165)               \
  X(g_camerastate1, 3166) X(g_camerastate2, 3167) X(shield_attach, 3168) X(breachkaput, 3169) \
  X(rnd_vo, 3170) X(voketh, 3171) X(vodorva, 3172) X(vo_guard, 3173) X(sfxalarm, 3174)        \
  X(runonce, 3175) X(waitingonload, 3176) X(health_checked, 3177)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma99, n); }

inline constexpr int32_t StartMarker = 3270;  // where both players gather
inline constexpr int32_t Dravelk = 3269;
inline constexpr int32_t DravelksMark = 3271;
inline constexpr int32_t ExitVolume = 580, DravelkVolume = 581;
inline constexpr int32_t ExitGroup = 10;  // hidden as the players leave

struct ma99 {
  static constexpr frame::FixedString name = "ma99";
  UNIT_VARIABLES(MA99_VARIABLES);
  static inline frame::PendingProcList<9> pending;

  static constexpr CameraSetup EntryCamera = {InUnit(3277), InUnit(3278), InUnit(3278), 25, 100, 1,
                                              60};

  struct Event00 {
    Word unused;
    EntryCameraWords<ma99> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<ma99>::State gather;
      setcameraunitentry<ma99>::State camera;
      open_fistbump<ma99>::State arrival;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      level_wipe<ma99>::State wipe;
      Word lineCursor;
    } block2;
    frame::BlockWords block3;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma99, 0, 0, 25>(C, R, S, E->block0, unit::ma99, EntryCamera);
  }

  // event00 block 1: the first player in: the partner to the start marker, the entry camera
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitentry) == 0 && AnyPlayerInUnit(S, unit::ma99));
    EVENT_BLOCK(0, 1)
      Var(S, unitentry) = 1;
      CALL(41, warplaggingplayertounitmarker<ma99>, B.gather, unit::ma99, InUnit(StartMarker));
      S->FadeScreenLayer(LayerBars, 0, 1);
      CALL(48, setcameraunitentry<ma99>, B.camera, unit::ma99, EntryCamera);
      CALL(49, open_fistbump<ma99>, B.arrival);
      WAIT_UNTIL(50, WarpToMarker(S, PlayerTwo, InUnit(StartMarker)));
    END_BLOCK
  }

  // event00 block 2: volume 580: group 10 hidden and the wipe on to ma17, while it is fired
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, ExitVolume));
    EVENT_BLOCK(0, 2)
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, ExitGroup, 1));
      CALL(59, level_wipe<ma99>, B.wipe, "ma17");
    END_BLOCK
  }

  // event00 block 3: volume 581: DRAVELK sent off to his mark, once
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, DravelkVolume) && Var(S, dravelkgohome) == 0);
    EVENT_BLOCK(0, 3)
      Var(S, dravelkgohome) = 1;
      WAIT_UNTIL(69, frame::MoveOrder(S, Dravelk, unit::ma99, DravelksMark));
    END_BLOCK
  }

  // event02 block 0: the surroundings up, ho3's background, ma7's theme queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      S->RampSoundGroup(16, 130, 30);
      Var(S, mxguard01) = 1;
      MUSIC_CHAIN_STEP(110, Channel1, "BG_HO3_01", 30, 45, 60.0f, "MX_MA7_01", 45);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3>(
        C, R, S, &event00);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma99)
