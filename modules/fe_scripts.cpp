// The front-end module: one unit, fe1.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(fe1);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(fe1),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
