// The te module: the units of chapter 6, the last chapter, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(te1);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(te1),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
