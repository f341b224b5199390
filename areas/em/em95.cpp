// em95, chapter 2: the elevator ride from em12 to the crane of em13, with PELLOW on board. The
// first player in brings the ride: player two placed at his start, the elevator sent on its
// way, PELLOW spawned and the screen faded in; 180.0 of ride, and once em13 has loaded the
// elevator's sound loop stops, the exit door opens and the terrain before it goes. The players
// walk on into em13. PELLOW's death is reported at once and fails the mission 45.0 later.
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

#define EM95_VARIABLES(X)                                                                     \
  X(em95cameraintro, 690) X(elevatordoorcanopen, 691) X(unit13_isloaded, 692)                 \
  X(sfx_elevator, 693) X(pellydeath, 694) X(mxguard1, 695) X(musicpass1, 696)                 \
  X(sfxguard1, 697) X(g_camerastate1, 698) X(g_camerastate2, 699) X(shield_attach, 700)       \
  X(breachkaput, 701) X(rnd_vo, 702) X(voketh, 703) X(vodorva, 704) X(vo_guard, 705)          \
  X(sfxalarm, 706) X(runonce, 707) X(waitingonload, 708) X(health_checked, 709)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em95, n); }

inline constexpr int32_t Elevator = 613;
inline constexpr int32_t ExitDoor = 615;
inline constexpr int32_t Pellow = 616;      // the story character the players escort
inline constexpr float RideTime = 180.0f;

struct em95 {
  static constexpr frame::FixedString name = "em95";
  UNIT_VARIABLES(EM95_VARIABLES);
  static inline frame::PendingProcList<3> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::em95, 618, 619, 619, 1, 60);
  static constexpr ElevatorRide Ride = {
      InUnit(614), Elevator, InUnit(Pellow), em95cameraintro, elevatordoorcanopen, RideTime};
  static constexpr ElevatorExit Exit = {"Em13", elevatordoorcanopen, unit13_isloaded, sfx_elevator,
                                        ExitDoor};

  struct Event00 {
    Word unused;
    EntryCameraWords<em95> block0;
    frame::TimedBlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::FlagOnlyWords block2;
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
    return EntryCameraBlock<em95, 0, 0, 26>(C, R, S, E->block0, unit::em95, EntryCamera);
  }

  // event00 block 1: the first player in: player two placed, the elevator sent, PELLOW on board
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, em95cameraintro) == 0 && frame::AnyPlayerInUnit(S, unit::em95));
    return ElevatorRideBody<em95, 0, 1, 38, 39, 40, 43, 46>(C, R, S, B, Ride);
  }

  // event01 block 0: ride over, em13 loaded: the loop stops, the door opens, terrain goes 30.0 on
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return ElevatorExitBlock<em95, 1, 0, 71, 73, 74>(C, R, S, E->block0, Exit, 30.0f, 10);
  }

  // event01 block 1: PELLOW is dead: reported at once, the mission lost 45.0 later
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, pellydeath) == 0 && frame::ObjectDead(S, Pellow));
    EVENT_BLOCK(1, 1)
      ReportEscortDead(S);
      WAIT_TIME(88, 45.0f);
      Var(S, pellydeath) = 1;
    END_BLOCK
  }

  // event01 block 2: the mission fails, told again on every tick PELLOW lies dead
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, pellydeath) == 1 && frame::ObjectDead(S, Pellow));
    NO_WAIT_BLOCK
      FailMission(S);
    END_BLOCK
  }

  // event02 block 0: the elevator's music, em13's background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em95, 2, 0, 115>(
        C, R, S, B, mxguard1, {Channel0, "MX_Elevator_02", 5, 15, 30.0f, "BG_EM13_01", 15},
        musicpass1);
  }

  // event02 block 1: the elevator's sound loop, made at once and played 30.0 later
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return ElevatorLoopBlock<em95, 2, 1, 131>(C, R, S, E->block1, sfxguard1, sfx_elevator, 30.0f);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em95)
