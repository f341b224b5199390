// The em module: the units of chapter 2, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(em1);
DECLARE_UNIT_INITIALISER(em3);
DECLARE_UNIT_INITIALISER(em6);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(em1),
    UNIT_INITIALISER_NAME(em3),
    UNIT_INITIALISER_NAME(em6),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
