// The least the stand-in engine knows of the game's levels beyond what the scripts look up, so
// that a patient play walks the main road: who must live, the order in which the players cross
// a unit's trigger volumes where the order the scripts ask in would skip part of the road,
// placements that stand at one spot, and scripted paths that go past "finished". Units keep none
// of this; it is level data.
#pragma once

#include <cstdint>
#include <span>

namespace sim {

// A friend, hostage or story character: each has a mission-failure watch or a friendly-death
// report, so the main road never lets one die or vanish (the scripts may still remove one).
struct KeptAliveObject {
  int32_t unit;  // a unit whose scripts watch or name it
  int32_t object;
  const char* who;
};
std::span<const KeptAliveObject> KeptAliveObjects();
bool KeptAlive(int32_t object);

// The trigger volumes of `unit` that the players walk through on the main road, in that order;
// the unit's other volumes are never entered. Empty where every volume the scripts ask about is
// walked through in the order they first ask.
std::span<const int32_t> WalkOrder(int32_t unit);

// The placement of `unit` whose spot placement `object` shares (itself for most placements).
int32_t SpotOf(int32_t unit, int32_t object);

// The scripted state (ObjectAttribute 237) an object's scripted path ends in: 2, "finished",
// for most objects.
int32_t FinalScriptedState(int32_t object);

}  // namespace sim
