// Unit names and numbers, as the engine resolves the names scripts pass (any letter case).
#pragma once

#include <cstdint>

namespace sim {

// The number of a unit name in any case ("EM99" -> 5), 0 for a name that is no unit.
int32_t UnitNumberOf(const char* name);
// The lower-case name of a unit number, null for a number that is no unit.
const char* UnitNameOf(int32_t number);
// How many units the game has.
int UnitCount();

}  // namespace sim
