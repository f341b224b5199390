// The su module: the units of chapter 1, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(su10);
DECLARE_UNIT_INITIALISER(su7);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(su10),
    UNIT_INITIALISER_NAME(su7),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
