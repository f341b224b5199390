// A module's table of unit initialisers, run once by module_start in unit-name order.
#pragma once

#include "frame/unit_script.h"

namespace frame {

// Builds one unit object in static storage (which registers it) and records it for destruction.
using UnitInitialiser = void (*)();

struct UnitInitialiserTable {
  const UnitInitialiser* entries;
  int32_t count;
};

template <int32_t N>
constexpr UnitInitialiserTable MakeUnitTable(const UnitInitialiser (&entries)[N]) {
  return {entries, N};
}

// Defined by each module: its units' initialisers, ordered by unit name as byte strings.
extern const UnitInitialiserTable ModuleUnits;

// Runs every initialiser of the table in table order.
void RunUnitInitialisers(const UnitInitialiserTable& table);

}  // namespace frame

// The initialiser a unit source defines (UNIT_INITIALISER in frame/unit.h) and a module lists.
#define UNIT_INITIALISER_NAME(unit) InitialiseUnit_##unit
#define DECLARE_UNIT_INITIALISER(unit) void UNIT_INITIALISER_NAME(unit)()
