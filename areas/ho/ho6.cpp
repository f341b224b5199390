// ho6, chapter 4: the first elevator ride, from ho5 up to ho7. The players arrive in the dark of
// ho5's exit scene; the first one in brings the ride: player two set down at his mark, the
// elevator door asked to move, the screen faded in and the scene ended; 180.0 of ride, and once
// ho7 has loaded the elevator's sound loop is released and the exit door opens. The players walk
// on into ho7.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/elevator.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define HO6_VARIABLES(X)                                                                      \
  X(ho6cameraintro, 1880) X(elevatordoorcanopen, 1881) X(unit7_isloaded, 1882)                \
  X(sfxelevator, 1883) X(music_guard01, 1884) X(mxpass1, 1885) X(sfxguard01, 1886)            \
  X(g_camerastate1, 1887) X(g_camerastate2, 1888) X(shield_attach, 1889) X(breachkaput, 1890) \
  X(rnd_vo, 1891) X(voketh, 1892) X(vodorva, 1893) X(vo_guard, 1894) X(sfxalarm, 1895)        \
  X(runonce, 1896) X(waitingonload, 1897) X(health_checked, 1898)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho6, n); }

inline constexpr int32_t ElevatorDoor = 2006;
inline constexpr int32_t ExitDoor = 2007;
inline constexpr int32_t PlayerTwoMark = 2008;
inline constexpr float RideTime = 180.0f;

struct ho6 {
  static constexpr frame::FixedString name = "ho6";
  UNIT_VARIABLES(HO6_VARIABLES);
  static inline frame::PendingProcList<3> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::ho6, 2011, 2012, 2012, 1, 60);
  static constexpr ElevatorRide Ride = {InUnit(PlayerTwoMark), ElevatorDoor,        0,
                                        ho6cameraintro,        elevatordoorcanopen, RideTime};
  static constexpr ElevatorExit Exit = {"Ho7", elevatordoorcanopen, unit7_isloaded, sfxelevator,
                                        ExitDoor};

  struct Event00 {
    Word unused;
    EntryCameraWords<ho6> block0;
    frame::TimedBlockWords block1;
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
    return EntryCameraBlock<ho6, 0, 0, 26>(C, R, S, E->block0, unit::ho6, EntryCamera);
  }

  // event00 block 1: the first player in: player two at his mark, the fade in, then the ride
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ho6) && Var(S, ho6cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ho6) && Var(S, ho6cameraintro) == 0);
    return ElevatorRideBody<ho6, 0, 1, 38, 39, 40, 42, 45>(C, R, S, B, Ride);
  }

  // event01 block 0: the ride over and ho7 loaded: the sound loop goes, the exit door opens
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return ElevatorExitBlock<ho6, 1, 0, 64>(C, R, S, E->block0, Exit);
  }

  // event02 block 0: the elevator's music, ho7's track queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho6, 2, 0, 83>(
        C, R, S, B, music_guard01, {Channel0, "MX_Elevator_01", 5, 45, 30.0f, "MX_HO7_01", 5},
        mxpass1);
  }

  // event02 block 1: the elevator's sound loop, made at once and played 45.0 later
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return ElevatorLoopBlock<ho6, 2, 1, 101>(C, R, S, E->block1, sfxguard01, sfxelevator, 45.0f);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho6)
