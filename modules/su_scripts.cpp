// The su module: the units of chapter 1, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(su11);
DECLARE_UNIT_INITIALISER(su8);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(su11),
    UNIT_INITIALISER_NAME(su8),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
