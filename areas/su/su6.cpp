// su6, chapter 1: the elevator between su5 and su7. The players arrive through the fist-bump
// transition; KX rides with them, player two is placed at the start, and after the ride the door
// opens as soon as su7 is loaded: KX speaks, walks on into su7 and leaves the elevator. KX found
// dead fails the mission.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::UnitObjectRef;
using frame::Var;

#define SU6_VARIABLES(X)                                                                       \
  X(warped, 3880) X(elevatordoorcanopen, 3881) X(unit7_isloaded, 3882) X(vohandle, 3883)       \
  X(kxisdead, 3884) X(mxguard01, 3885) X(mxpass1, 3886) X(g_camerastate1, 3887)                \
  X(g_camerastate2, 3888) X(shield_attach, 3889) X(breachkaput, 3890) X(rnd_vo, 3891)          \
  X(voketh, 3892) X(vodorva, 3893) X(vo_guard, 3894) X(sfxalarm, 3895) X(runonce, 3896)        \
  X(waitingonload, 3897) X(health_checked, 3898) X(play, 3899) X(killwatcher, 3900)

inline constexpr int32_t Kx = 3994;             // KX, spawned from his placement of the same id
inline constexpr int32_t KxDestination = 3998;  // KX's placement in su7
inline constexpr int32_t ElevatorDoor = 3992;
inline constexpr int32_t DoorOpen = 1;
inline constexpr int32_t RideObjectA = 3993;  // the two objects that set the ride going
inline constexpr int32_t RideObjectB = 3995;
inline constexpr int32_t RideRequest = 1;     // MsgRequestState argument
inline constexpr float RideTime = 260.0f;
inline constexpr int32_t GroupAfterKx = 1;    // terrain group hidden once KX has left

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::su6, n); }

struct su6 {
  static constexpr frame::FixedString name = "su6";
  UNIT_VARIABLES(SU6_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<5> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::su6, 3996, 3997, 3997, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<su6> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      open_fistbump<su6>::State arrival;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<su6>::State line;
      Word lineCursor;
    } block0;
    frame::FlagOnlyWords block1;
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
    return EntryCameraBlock<su6, 0, 0, 25>(C, R, S, E->block0, unit::su6, EntryCamera);
  }

  // event00 block 1: the first player in: KX spawns, the fist bump ends, the elevator rides
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, warped) == 0 && AnyPlayerInUnit(S, unit::su6));
    EVENT_BLOCK(0, 1)
      Var(S, warped) = 1;
      frame::SpawnPlacement(S, unit::su6, Kx);
      WAIT_TIME(39, 1.0f);
      WAIT_UNTIL(40, WarpToMarker(S, PlayerTwo, InUnit(3991)));
      CALL(41, open_fistbump<su6>, B.arrival);
      S->EndScriptedScene();
      WAIT_UNTIL(43, frame::SendToObject(S, RideObjectA, MsgRequestState, RideRequest));
      WAIT_UNTIL(44, frame::SetObjectState(S, RideObjectB, 0));
      WAIT_TIME(45, RideTime);
      Var(S, elevatordoorcanopen) = 1;
    END_BLOCK
  }

  // event01 block 0: the ride over and su7 loaded: the door opens, KX speaks and walks into su7
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, elevatordoorcanopen) == 1 && S->IsUnitLoaded("Su7") != 0 &&
            Var(S, unit7_isloaded) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, unit7_isloaded) = 1;
      WAIT_UNTIL(65, frame::SetObjectState(S, ElevatorDoor, DoorOpen));
      WAIT_TIME(66, 15.0f);
      CALL(67, vo_only<su6>, B.line, "vo\\dialog\\Su\\KX_L01_OBJ_004", vohandle);
      WAIT_TIME(68, 5.0f);
      WAIT_UNTIL(69, frame::MoveOrderIntoUnit(S, Kx, unit::su7, KxDestination));
      WAIT_TIME(70, 30.0f);
      WAIT_UNTIL(71, frame::RemoveObjectWait(S, unit::su6, Kx));
      WAIT_UNTIL(72, frame::SetTerrainGroupHidden(S, R, GroupAfterKx, 1));
    END_BLOCK
  }

  // event01 block 1: KX dead fails the mission, once
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block1, kxisdead, Kx);
  }

  // event02 block 0: the elevator music as the players arrive; su7's background is queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su6, 2, 0, 98>(
        C, R, S, B, mxguard01, {Channel1, "MX_Elevator_02", 30, 30, 30.0f, "BG_SU7_01", 30},
        mxpass1);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su6)
