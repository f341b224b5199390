// The te module: the units of chapter 6, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(te13);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(te13),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
