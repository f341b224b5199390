// The probe module's units and what a test can ask them, shared by the module and its tests.
#pragma once

#include <cstdint>

namespace probe {

// What QueryUnit answers about a probe unit: what the engine last handed it.
enum Query : int32_t {
  LastNotify = 0,
  RunCount = 1,
  LastContext = 2,  // the three RunUnit arguments, as words
  LastRecord = 3,
  LastServices = 4,
  QueryCount = 5,
};

// Registered in this order; only the first has variables.
inline constexpr const char* FirstName = "probe1";
inline constexpr const char* SecondName = "probe2";
inline constexpr const char* FirstVariableName = "probe1_flag";
inline constexpr int32_t FirstVariableNumber = 101;

}  // namespace probe
