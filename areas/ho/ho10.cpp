// ho10, chapter 4: the second elevator ride, from ho9 up to ho11. The players arrive through
// ho9's fist bump; the first one in brings the ride: the elevator door asked to move, then the
// fist bump's arrival sets player two down at his mark, ends the unit transition and the scene.
// Once ho11 has loaded the elevator's sound loop is released and the exit door opens. The players
// walk on into ho11.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/elevator.h"
#include "stdprocs/open_fistbump_marker.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define HO10_VARIABLES(X)                                                                     \
  X(ho10cameraintro, 2037)                                                                    \
  X(elevatordoorcanopen, 2038) X(unit11_isloaded, 2039) X(sfxelevator, 2040)                  \
      X(music_guard01, 2041) X(mxpass1, 2042) X(sfxguard01, 2043) X(g_camerastate1, 2044)     \
          X(g_camerastate2, 2045) X(shield_attach, 2046) X(breachkaput, 2047) X(rnd_vo, 2048) \
              X(voketh, 2049) X(vodorva, 2050) X(vo_guard, 2051) X(sfxalarm, 2052)            \
                  X(runonce, 2053) X(waitingonload, 2054) X(health_checked, 2055)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho10, n); }

inline constexpr int32_t ElevatorDoor = 2186;
inline constexpr int32_t ExitDoor = 2187;
inline constexpr int32_t PlayerTwoMark = 2188;

struct ho10 {
  static constexpr frame::FixedString name = "ho10";
  UNIT_VARIABLES(HO10_VARIABLES);
  static inline frame::PendingProcList<4> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::ho10, 2190, 2191, 2191, 1, 60);
  static constexpr ElevatorExit Exit = {"Ho11", elevatordoorcanopen, unit11_isloaded, sfxelevator,
                                        ExitDoor};

  struct RideWords {
    Word activeFlag;
    float waitTimer;
    open_fistbump_marker<ho10>::State arrival;
    Word lineCursor;
  };
  struct Event00 {
    Word unused;
    EntryCameraWords<ho10> block0;
    RideWords block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho10, 0, 0, 25>(C, R, S, E->block0, unit::ho10, EntryCamera);
  }

  // event00 block 1: the first player in: the elevator door on its way, the fist bump's arrival
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ho10) && Var(S, ho10cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ho10) && Var(S, ho10cameraintro) == 0);
    EVENT_BLOCK(0, 1)
      WAIT_TIME(37, 5.0f);
      WAIT_UNTIL(39, frame::RequestObjectState(S, ElevatorDoor, ElevatorGo));
      Var(S, ho10cameraintro) = 1;
      WAIT_TIME(44, 10.0f);
      Var(S, elevatordoorcanopen) = 1;
      CALL(46, open_fistbump_marker<ho10>, B.arrival, InUnit(PlayerTwoMark));
    END_BLOCK
  }

  // event01 block 0: the ride under way and ho11 loaded: the sound loop goes, the exit door opens
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return ElevatorExitBlock<ho10, 1, 0, 71>(C, R, S, E->block0, Exit);
  }

  // event02 block 0: the elevator's music, ho11's track queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho10, 2, 0, 91>(
        C, R, S, B, music_guard01, {Channel1, "MX_Elevator_01b", 15, 30, 30.0f, "BG_HO11_01", 15},
        mxpass1);
  }

  // event02 block 1: the elevator's sound loop, made at once and played 45.0 later
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return ElevatorLoopBlock<ho10, 2, 1, 108>(C, R, S, E->block1, sfxguard01, sfxelevator, 45.0f);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho10)
