// em97, chapter 2: the elevator ride from the arms dealer (em8) up to the scaffolds of em9. The
// players arrive in the dark that em8's exit left; player two is placed at the start marker, the
// elevator is set going, the screen fades in and the ride lasts 180.0. After the ride, as soon as
// em9 is loaded, the elevator's sound loop stops, the exit door opens and terrain group 9 goes;
// the players walk on into em9. The elevator music that em8 queued plays, with em9's first track
// queued behind it.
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

#define EM97_VARIABLES(X)                                                                      \
  X(em97cameraintro, 479) X(elevatordoorcanopen, 480) X(unit9_isloaded, 481)                   \
  X(sfx_elevator, 482) X(music_guard01, 483) X(mxpass1, 484) X(sfxguard01, 485)                \
  X(g_camerastate1, 486) X(g_camerastate2, 487) X(shield_attach, 488) X(breachkaput, 489)      \
  X(rnd_vo, 490) X(voketh, 491) X(vodorva, 492) X(vo_guard, 493) X(sfxalarm, 494)              \
  X(runonce, 495) X(waitingonload, 496) X(health_checked, 497)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em97, n); }

struct em97 {
  static constexpr frame::FixedString name = "em97";
  UNIT_VARIABLES(EM97_VARIABLES);
  static inline frame::PendingProcList<3> pending;

  static constexpr int32_t Elevator = 416;
  static constexpr int32_t ExitDoor = 418;
  static constexpr float RideTime = 180.0f;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::em97, 420, 421, 421, 1, 60);
  static constexpr ElevatorRide Ride = {InUnit(417),         Elevator, 0, em97cameraintro,
                                        elevatordoorcanopen, RideTime};
  static constexpr ElevatorExit Exit = {"Em9", elevatordoorcanopen, unit9_isloaded, sfx_elevator,
                                        ExitDoor};

  struct Event00 {
    Word unused;
    EntryCameraWords<em97> block0;
    frame::TimedBlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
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
    return EntryCameraBlock<em97, 0, 0, 26>(C, R, S, E->block0, unit::em97, EntryCamera);
  }

  // event00 block 1: the first player in: player two placed, the elevator sent, faded in, the ride
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, em97cameraintro) == 0 && frame::AnyPlayerInUnit(S, unit::em97));
    return ElevatorRideBody<em97, 0, 1, 38, 39, 40, 42, 45>(C, R, S, B, Ride);
  }

  // event01 block 0: ride over, em9 loaded: the loop stops, the door opens, group 9 goes 30.0 on
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return ElevatorExitBlock<em97, 1, 0, 71, 72, 73>(C, R, S, E->block0, Exit, 30.0f, 9);
  }

  // event02 block 0: the elevator music em8 queued, em9's first track queued after 45.0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<em97, 2, 0, 92>(
        C, R, S, B, music_guard01, {Channel1, "MX_Elevator_03", 5, 45, 45.0f, "MX_EM9_01", 5},
        mxpass1);
  }

  // event02 block 1: the elevator's sound loop, made at once and played 30.0 later
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return ElevatorLoopBlock<em97, 2, 1, 109>(C, R, S, E->block1, sfxguard01, sfx_elevator, 30.0f);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em97)
