// The elevator ride between two units: the ride itself (player two set down, the car set going,
// the screen faded in, the ride's time), the exit once the next unit has loaded (the car's sound
// loop released, the exit door opened) and the car's sound loop.
#pragma once

#include "frame/unit.h"
#include "stdprocs/players.h"

namespace stdprocs {

inline constexpr int32_t ElevatorLoopSound = 1154;  // SoundId of the moving car
inline constexpr int32_t ElevatorGo = 1;            // MsgRequestState argument: the car moves
inline constexpr int32_t ElevatorDoorOpen = 1;      // MsgSetObjectState argument

// What a unit's ride start names: player two's marker, the car, a story character spawned on
// board (0: none), the unit's intro flag, the flag that lets the door open, the ride's time.
struct ElevatorRide {
  Word playerTwoMarker;
  int32_t car;
  Word rider;
  int32_t introFlag;
  int32_t doorCanOpen;
  float rideTime;
};

// The body of the block (block `Block` of event `Event` of unit U) that starts the ride once its
// trigger held: a pause, player two set down, the car set going, the screen faded in and the
// scene ended, then the ride's time, after which the door may open.
template <class U, int Event, int Block, int PauseLine, int WarpLine, int GoLine, int FadeLine,
          int RideLine>
int32_t ElevatorRideBody(SCRIPT_ARGS, frame::TimedBlockWords& B, const ElevatorRide& ride) {
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    WAIT_TIME(PauseLine, 5.0f);
    WAIT_UNTIL(WarpLine, WarpToMarker(S, PlayerTwo, ride.playerTwoMarker));
    WAIT_UNTIL(GoLine, frame::RequestObjectState(S, ride.car, ElevatorGo));
    if (ride.rider != 0) frame::SpawnPlacement(S, ride.rider);
    S->FadeScreenLayer(engine::LayerBlack, 0, 15);
    WAIT_TIME(FadeLine, 15.0f);
    S->EndScriptedScene();
    frame::Var(S, ride.introFlag) = 1;
    WAIT_TIME(RideLine, ride.rideTime);
    frame::Var(S, ride.doorCanOpen) = 1;
  END_BLOCK
}

// What a unit's ride end names: the next unit as the engine's load test names it, the flag that
// lets the door open, the flag set once the next unit is in, the variable holding the car's
// sound loop, the exit door.
struct ElevatorExit {
  const char* nextUnit;
  int32_t doorCanOpen;
  int32_t nextLoaded;
  int32_t loopSound;
  int32_t exitDoor;
};

// The door may open and the next unit has loaded, for the first time.
inline bool ElevatorArrived(engine::HostServices* S, const ElevatorExit& exit) {
  return frame::Var(S, exit.doorCanOpen) == 1 && S->IsUnitLoaded(exit.nextUnit) != 0 &&
         frame::Var(S, exit.nextLoaded) == 0;
}

// The next unit marked in, the car's sound loop released and forgotten.
inline void ReleaseElevatorLoop(engine::HostServices* S, const ElevatorExit& exit) {
  frame::Var(S, exit.nextLoaded) = 1;
  S->ReleaseSound(frame::Var(S, exit.loopSound));
  frame::Var(S, exit.loopSound) = 0;
}

// The block that ends the ride once the next unit has loaded: the loop released and the exit
// door opened at DoorLine.
template <class U, int Event, int Block, int DoorLine, class Words>
int32_t ElevatorExitBlock(SCRIPT_ARGS, Words& B, const ElevatorExit& exit) {
  TRIGGER(ElevatorArrived(S, exit));
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    ReleaseElevatorLoop(S, exit);
    WAIT_UNTIL(DoorLine, frame::SetObjectState(S, exit.exitDoor, ElevatorDoorOpen));
  END_BLOCK
}

// The same, and `delay` after the door opens the terrain group before it is hidden.
template <class U, int Event, int Block, int DoorLine, int DelayLine, int GroupLine>
int32_t ElevatorExitBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, const ElevatorExit& exit,
                          float delay, int32_t group) {
  TRIGGER(ElevatorArrived(S, exit));
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    ReleaseElevatorLoop(S, exit);
    WAIT_UNTIL(DoorLine, frame::SetObjectState(S, exit.exitDoor, ElevatorDoorOpen));
    WAIT_TIME(DelayLine, delay);
    WAIT_UNTIL(GroupLine, frame::SetTerrainGroupHidden(S, R, group, 1));
  END_BLOCK
}

// The block that makes the car's sound loop once the unit's music may start (under `guard`),
// keeps it in `loopSound` and plays it `delay` later, at Line.
template <class U, int Event, int Block, int Line>
int32_t ElevatorLoopBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t guard, int32_t loopSound,
                          float delay) {
  TRIGGER((R->stateFlags & engine::UnitFlagMusic) && frame::Var(S, guard) == 0);
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    frame::Var(S, guard) = 1;
    frame::Var(S, loopSound) = S->CreateSound(ElevatorLoopSound, R->ownerHandle);
    WAIT_TIME(Line, delay);
    S->PlaySound(frame::Var(S, loopSound), 0);
  END_BLOCK
}

}  // namespace stdprocs
