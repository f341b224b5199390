// The zo module: the units of chapter 3, in unit-name order.
#include "frame/module.h"

DECLARE_UNIT_INITIALISER(zo1);
DECLARE_UNIT_INITIALISER(zo11);
DECLARE_UNIT_INITIALISER(zo2);
DECLARE_UNIT_INITIALISER(zo3);
DECLARE_UNIT_INITIALISER(zo4);
DECLARE_UNIT_INITIALISER(zo5);
DECLARE_UNIT_INITIALISER(zo6);
DECLARE_UNIT_INITIALISER(zo7);
DECLARE_UNIT_INITIALISER(zo8);

namespace {
// Names sort as text, not by number, so zo11 comes between zo1 and zo2. Keep this order when
// adding a unit.
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(zo1),
    UNIT_INITIALISER_NAME(zo11),
    UNIT_INITIALISER_NAME(zo2),
    UNIT_INITIALISER_NAME(zo3),
    UNIT_INITIALISER_NAME(zo4),
    UNIT_INITIALISER_NAME(zo5),
    UNIT_INITIALISER_NAME(zo6),
    UNIT_INITIALISER_NAME(zo7),
    UNIT_INITIALISER_NAME(zo8),
};
}  // namespace

// The module's one definition of frame::ModuleUnits, built from the units array above, so the
// table holds exactly the nine units listed there.
const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
