// The em module: the units of chapter 2, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(em2);
DECLARE_UNIT_INITIALISER(em3);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(em2),
    UNIT_INITIALISER_NAME(em3),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
