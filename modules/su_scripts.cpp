// The su module: the units of chapter 1, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(su4);
DECLARE_UNIT_INITIALISER(su5);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(su4),
    UNIT_INITIALISER_NAME(su5),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
