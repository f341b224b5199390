// The te module: the units of chapter 6, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(te1);
DECLARE_UNIT_INITIALISER(te10);
DECLARE_UNIT_INITIALISER(te11);
DECLARE_UNIT_INITIALISER(te13);
DECLARE_UNIT_INITIALISER(te5);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(te1),
    UNIT_INITIALISER_NAME(te10),
    UNIT_INITIALISER_NAME(te11),
    UNIT_INITIALISER_NAME(te13),
    UNIT_INITIALISER_NAME(te5),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
