// The zoo's trams as their riders are bound to them: each player kept within the same box
// around whichever tram he rides, told with MsgSetRideBounds before he is set riding.
#pragma once

#include "stdprocs/players.h"

namespace zo {

// The box around a tram, from its origin; x, y and z only (w stays 0).
inline constexpr engine::Vec4 TramLowCorner = {-125.0f, -200.0f, -100.0f, 0.0f};
inline constexpr engine::Vec4 TramHighCorner = {125.0f, 375.0f, 100.0f, 0.0f};

// A player boards the tram: his bounds on it, made afresh on the stack for the one message,
// then the ride.
inline void BoardTram(engine::HostServices* S, engine::PlayerNumber player,
                      engine::GameObject* tram) {
  engine::RideBoundsParam bounds;  // both corners at zero
  bounds.platform = tram;
  bounds.flag = 1;
  bounds.low.x = TramLowCorner.x;
  bounds.low.y = TramLowCorner.y;
  bounds.low.z = TramLowCorner.z;
  bounds.high.x = TramHighCorner.x;
  bounds.high.y = TramHighCorner.y;
  bounds.high.z = TramHighCorner.z;
  stdprocs::SendToPlayer(S, player, engine::MsgSetRideBounds, engine::AsWord(&bounds));
  stdprocs::SendToPlayer(S, player, engine::MsgRidePlatform, 1);
}

// Both players board the tram, player one first.
inline void BoardTram(engine::HostServices* S, engine::GameObject* tram) {
  BoardTram(S, engine::PlayerOne, tram);
  BoardTram(S, engine::PlayerTwo, tram);
}

// Both players get off the tram, player one first.
inline void LeaveTram(engine::HostServices* S) {
  stdprocs::SendToPlayer(S, engine::PlayerOne, engine::MsgRidePlatform, 0);
  stdprocs::SendToPlayer(S, engine::PlayerTwo, engine::MsgRidePlatform, 0);
}

}  // namespace zo
