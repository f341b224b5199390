// The ma module: the units of chapter 5, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(ma2);
DECLARE_UNIT_INITIALISER(ma3);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(ma2),
    UNIT_INITIALISER_NAME(ma3),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
