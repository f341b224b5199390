// The em module: the units of chapter 2, in unit-name order.
#include "frame/module.h"

// Declares the module's unit initialisers and lists them in ModuleUnits, which module_start runs
// in order. Each initialiser takes the first empty registry slot, so em1 gets index 0 and em99
// index 8.
DECLARE_UNIT_INITIALISER(em1);
DECLARE_UNIT_INITIALISER(em2);
DECLARE_UNIT_INITIALISER(em3);
DECLARE_UNIT_INITIALISER(em4);
DECLARE_UNIT_INITIALISER(em5);
DECLARE_UNIT_INITIALISER(em6);
DECLARE_UNIT_INITIALISER(em7);
DECLARE_UNIT_INITIALISER(em98);
DECLARE_UNIT_INITIALISER(em99);

namespace {
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(em1),
    UNIT_INITIALISER_NAME(em2),
    UNIT_INITIALISER_NAME(em3),
    UNIT_INITIALISER_NAME(em4),
    UNIT_INITIALISER_NAME(em5),
    UNIT_INITIALISER_NAME(em6),
    UNIT_INITIALISER_NAME(em7),
    UNIT_INITIALISER_NAME(em98),
    UNIT_INITIALISER_NAME(em99),
};
}  // namespace

// MakeUnitTable reads the count, 9, from the array's length, so adding an entry needs no separate
// count.
const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
