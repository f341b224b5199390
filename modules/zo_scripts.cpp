// The zo module: the units of chapter 3, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(zo1);
DECLARE_UNIT_INITIALISER(zo2);
DECLARE_UNIT_INITIALISER(zo8);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(zo1),
    UNIT_INITIALISER_NAME(zo2),
    UNIT_INITIALISER_NAME(zo8),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
