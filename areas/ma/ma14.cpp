// ma14, chapter 5: the elevator up to the jet boss of ma15. The players arrive by ma13's wipe;
// the first one in gets the camera and the screen fades back in. Player one aboard closes door 2
// (3185) and 15.0 later the car's sound plays; once ma15 has loaded, 60.0 later the sound is
// released and the exit door (3184) opens. Whenever the engine raises the unit's set-up flag the
// two doors are asked for their states again. The music is the elevator's track, with ma15's
// background queued.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/elevator.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define MA14_VARIABLES(X)                                                                     \
  X(ma14cameraintro, 3003) X(door2_isclosed, 3004) X(sfxelevator, 3005)                       \
  X(unit15_isloaded, 3006) X(mxguard01, 3007) X(mxpass1, 3008) X(g_camerastate1, 3009)        \
  X(g_camerastate2, 3010) X(shield_attach, 3011) X(breachkaput, 3012) X(rnd_vo, 3013)         \
  X(voketh, 3014) X(vodorva, 3015) X(vo_guard, 3016) X(sfxalarm, 3017) X(runonce, 3018)       \
  X(waitingonload, 3019) X(health_checked, 3020)

inline constexpr int32_t ExitDoor = 3184;
inline constexpr int32_t DoorTwo = 3185;
inline constexpr int32_t ExitDoorState = 1, DoorTwoState = 2;  // MsgRequestState on set-up
inline constexpr int32_t DoorTwoClosed = 2;                    // MsgSetObjectState
inline constexpr float ArrivalTime = 60.0f;  // from ma15 loaded to the door opening

struct ma14 {
  static constexpr frame::FixedString name = "ma14";
  UNIT_VARIABLES(MA14_VARIABLES);
  static inline frame::PendingProcList<5> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::ma14, 3186, 3187, 3187, 1, 60);

  struct Event00 {
    Word unused;
    frame::TimedBlockWords block0;
    struct {
      Word activeFlag;
      setcamera<ma14>::State camera;
      level_transition<ma14>::State arrival;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    EntryCameraWords<ma14> block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each raise of the set-up flag: 30.0 later both doors asked for their states
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagSetUp) != 0);
    EVENT_BLOCK(0, 0)
      WAIT_TIME(28, 30.0f);
      WAIT_UNTIL(29, frame::RequestObjectState(S, ExitDoor, ExitDoorState));
      WAIT_UNTIL(30, frame::RequestObjectState(S, DoorTwo, DoorTwoState));
    END_BLOCK
  }

  // event00 block 1: the first player in: the camera, and the screen faded back in
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ma14) && Var(S, ma14cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ma14) && Var(S, ma14cameraintro) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, ma14cameraintro) = 1;
      CALL(43, setcamera<ma14>, B.camera, ViewNone, EntryCamera);
      CALL(44, level_transition<ma14>, B.arrival);
    END_BLOCK
  }

  // event01 block 0: each player's entry camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return EntryCameraBlock<ma14, 1, 0, 60>(C, R, S, E->block0, unit::ma14, EntryCamera);
  }

  // event01 block 1: player one aboard: door 2 closes, and 15.0 later the car's sound
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ma14) && Var(S, door2_isclosed) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, door2_isclosed) = 1;
      WAIT_UNTIL(73, frame::SetObjectState(S, DoorTwo, DoorTwoClosed));
      WAIT_TIME(74, 15.0f);
      S->PlaySound(Var(S, sfxelevator), 0);
    END_BLOCK
  }

  // event01 block 2: ma15 loaded: 60.0 later the car's sound freed, the exit door open
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(S->IsUnitLoaded("Ma15") != 0 && Var(S, unit15_isloaded) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, unit15_isloaded) = 1;
      WAIT_TIME(83, ArrivalTime);
      S->ReleaseSound(Var(S, sfxelevator));
      Var(S, sfxelevator) = 0;
      WAIT_UNTIL(85, frame::SetObjectState(S, ExitDoor, ElevatorDoorOpen));
    END_BLOCK
  }

  // event02 block 0: on arrival the car's sound made, the elevator's track, ma15's queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard01) = 1;
      Var(S, sfxelevator) = S->CreateSound(ElevatorLoopSound, R->ownerHandle);
      MUSIC_CHAIN_STEP(105, Channel0, "MX_Elevator_03", 30, 30, 30.0f, "BG_MA15_01", 30);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma14)
