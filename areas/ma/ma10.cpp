// ma10, chapter 5: the elevator ride with DRAVELK, from ma9 up to ma11. The players arrive by
// ma9's GoToUnit; the first one in brings the ride: player two set down at his mark, the car set
// going, DRAVELK placed on board and set to AI mode 18, the car's sound played and
// the screen faded in; 180.0 of ride, and once ma11 has loaded the exit door opens and the sound
// is released. DRAVELK's death fails the mission 20.0 later. The players walk on into ma11.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/elevator.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;

#define MA10_VARIABLES(X)                                                                       \
  X(ma10cameraintro, 2866) X(sfxelevator, 2867) X(elevatordoorcanopen, 2868)                    \
  X(unit11_isloaded, 2869) X(mxguard01, 2870) X(mxpass1, 2871) X(dravisdead, 2872)              \
  X(sfxguard01, 2873) X(g_camerastate1, 2874) X(g_camerastate2, 2875) X(shield_attach, 2876)    \
  X(breachkaput, 2877) X(rnd_vo, 2878) X(voketh, 2879) X(vodorva, 2880) X(vo_guard, 2881)       \
  X(sfxalarm, 2882) X(runonce, 2883) X(waitingonload, 2884) X(health_checked, 2885)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma10, n); }

inline constexpr int32_t ExitDoor = 3040;
inline constexpr int32_t ElevatorCar = 3041;
inline constexpr int32_t Dravelk = 3042;
inline constexpr int32_t PlayerTwoMark = 3043;
// MsgSetAiMode on board: 18, the mode of an escorted character (and of a separated partner).
inline constexpr int32_t DravelkAiMode = 18;
inline constexpr float RideTime = 180.0f;
inline constexpr float FailDelay = 20.0f;  // from DRAVELK's death to the mission's failure

struct ma10 {
  static constexpr frame::FixedString name = "ma10";
  UNIT_VARIABLES(MA10_VARIABLES);
  static inline frame::PendingProcList<3> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::ma10, 3045, 3046, 3046, 1, 60);

  struct Event00 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  struct Event01 {
    Word unused;
    EntryCameraWords<ma10> block0;
    frame::BlockWords block1;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::FlagOnlyWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event03 event03;

  // event00 block 0: the first player in: player two set down, DRAVELK on board, the ride
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, ma10cameraintro) == 0 && AnyPlayerInUnit(S, unit::ma10));
    EVENT_BLOCK(0, 0)
      WAIT_TIME(33, 5.0f);
      WAIT_UNTIL(34, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoMark)));
      WAIT_UNTIL(35, frame::RequestObjectState(S, ElevatorCar, ElevatorGo));
      frame::SpawnPlacement(S, unit::ma10, Dravelk);
      WAIT_UNTIL(37, frame::SendToObject(S, Dravelk, MsgSetAiMode, DravelkAiMode));
      S->PlaySound(Var(S, sfxelevator), 0);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(40, 15.0f);
      S->EndScriptedScene();
      Var(S, ma10cameraintro) = 1;
      WAIT_TIME(43, RideTime);
      Var(S, elevatordoorcanopen) = 1;
    END_BLOCK
  }

  // event01 block 0: each player's entry camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return EntryCameraBlock<ma10, 1, 0, 61>(C, R, S, E->block0, unit::ma10, EntryCamera);
  }

  // event01 block 1: the ride over and ma11 loaded: the exit door opens, the car's sound freed
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, elevatordoorcanopen) == 1 && S->IsUnitLoaded("Ma11") != 0 &&
            Var(S, unit11_isloaded) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, unit11_isloaded) = 1;
      WAIT_UNTIL(75, frame::SetObjectState(S, ExitDoor, ElevatorDoorOpen));
      S->ReleaseSound(Var(S, sfxelevator));
      Var(S, sfxelevator) = 0;
    END_BLOCK
  }

  // event03 block 0: 30.0 after arrival the elevator's music; ma11's track queued on channel 0
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::DelayedMusicChainBody<ma10, 3, 0, 93, 96>(
        C, R, S, B, mxguard01, 30.0f, {Channel1, "MX_Elevator_02", 10, 30, 60.0f, "MX_MA3_01", 3},
        mxpass1);
  }

  // event03 block 1: DRAVELK dead: the mission fails 20.0 later, once
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(frame::ObjectDead(S, Dravelk) && Var(S, dravisdead) == 0);
    EVENT_BLOCK(3, 1)
      Var(S, dravisdead) = 1;
      WAIT_TIME(111, FailDelay);
      FailMission(S);
    END_BLOCK
  }

  // event03 block 2: on arrival, the car's sound made; never waits, no trace
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    NO_WAIT_BLOCK
      Var(S, sfxguard01) = 1;
      Var(S, sfxelevator) = S->CreateSound(ElevatorLoopSound, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1>(C, R, S, &event01);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(ma10)
