// The su module: the units of chapter 1, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(su1);
DECLARE_UNIT_INITIALISER(su10);
DECLARE_UNIT_INITIALISER(su2);
DECLARE_UNIT_INITIALISER(su3);
DECLARE_UNIT_INITIALISER(su4);
DECLARE_UNIT_INITIALISER(su5);
DECLARE_UNIT_INITIALISER(su6);
DECLARE_UNIT_INITIALISER(su7);
DECLARE_UNIT_INITIALISER(su9);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(su1),
    UNIT_INITIALISER_NAME(su10),
    UNIT_INITIALISER_NAME(su2),
    UNIT_INITIALISER_NAME(su3),
    UNIT_INITIALISER_NAME(su4),
    UNIT_INITIALISER_NAME(su5),
    UNIT_INITIALISER_NAME(su6),
    UNIT_INITIALISER_NAME(su7),
    UNIT_INITIALISER_NAME(su9),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
