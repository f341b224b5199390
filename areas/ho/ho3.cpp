// ho3, chapter 4: a short passage between ho2 and ho4. The players arrive in the dark that
// ho2's exit left; the first tick either of them stands here, player two is warped to the start
// marker, the entry camera is set and the screen fades back in. Volume 336 hands them on to ho4
// behind a black fade. The music plays ho2's queued background, with ho4's track queued.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;

#define HO3_VARIABLES(X)                                                                      \
  X(ho3cameraintro, 1748) X(ho4transition, 1749) X(music_guard01, 1750)                       \
  X(g_camerastate1, 1751) X(g_camerastate2, 1752) X(shield_attach, 1753) X(breachkaput, 1754) \
  X(rnd_vo, 1755) X(voketh, 1756) X(vodorva, 1757) X(vo_guard, 1758) X(sfxalarm, 1759)        \
  X(runonce, 1760) X(waitingonload, 1761) X(health_checked, 1762)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho3, n); }

inline constexpr int32_t StartMarker = 1942;  // player two's place on arrival
inline constexpr int32_t ExitVolume = 336;

struct ho3 {
  static constexpr frame::FixedString name = "ho3";
  UNIT_VARIABLES(HO3_VARIABLES);
  static inline frame::PendingProcList<6> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ho3, 1948, 1951, 1949, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<ho3> block0;
    struct {
      Word activeFlag;
      setcamera<ho3>::State camera;
      level_transition<ho3>::State arrival;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      level_wipe<ho3>::State wipe;
      Word lineCursor;
    } block0;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho3, 0, 0, 26>(C, R, S, E->block0, unit::ho3, EntryCamera);
  }

  // event00 block 1: the first player in: player two at the start, the entry camera, the fade in
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ho3cameraintro) == 0 && AnyPlayerInUnit(S, unit::ho3));
    EVENT_BLOCK(0, 1)
      Var(S, ho3cameraintro) = 1;
      WAIT_UNTIL(39, WarpToMarker(S, PlayerTwo, InUnit(StartMarker)));
      CALL(43, setcamera<ho3>, B.camera, ViewNone, EntryCamera);
      CALL(44, level_transition<ho3>, B.arrival);
    END_BLOCK
  }

  // event01 block 0: volume 336 hands over to ho4 behind a black fade
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::VolumeFired(S, R, ExitVolume) && Var(S, ho4transition) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, ho4transition) = 1;
      CALL(80, level_wipe<ho3>, B.wipe, "Ho4");
    END_BLOCK
  }

  // event02 block 0: the background ho2 queued, ho4's track queued on channel 1 15.0 later
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho3, 2, 0, 113>(
        C, R, S, B, music_guard01, {Channel0, "BG_HO3_01", 15, 15, 15.0f, "MX_HO4_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho3)
