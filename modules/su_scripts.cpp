// The su module: the units of chapter 1, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(su3);
DECLARE_UNIT_INITIALISER(su9);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(su3),
    UNIT_INITIALISER_NAME(su9),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
