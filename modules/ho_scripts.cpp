// The ho module: the units of chapter 4, in unit-name order.
#include "frame/module.h"

// Declares the module's unit initialisers and lists them in ModuleUnits for module_start to run in
// order, each unit taking the next empty registry slot.
DECLARE_UNIT_INITIALISER(ho1);
DECLARE_UNIT_INITIALISER(ho10);
DECLARE_UNIT_INITIALISER(ho2);
DECLARE_UNIT_INITIALISER(ho3);
DECLARE_UNIT_INITIALISER(ho4);
DECLARE_UNIT_INITIALISER(ho5);
DECLARE_UNIT_INITIALISER(ho6);
DECLARE_UNIT_INITIALISER(ho8);
DECLARE_UNIT_INITIALISER(ho9);

namespace {
// Byte-string order puts ho10 before ho2, since '1' sorts below '2', so ho10 takes registry index
// 1 and ho2 index 2.
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(ho1),
    UNIT_INITIALISER_NAME(ho10),
    UNIT_INITIALISER_NAME(ho2),
    UNIT_INITIALISER_NAME(ho3),
    UNIT_INITIALISER_NAME(ho4),
    UNIT_INITIALISER_NAME(ho5),
    UNIT_INITIALISER_NAME(ho6),
    UNIT_INITIALISER_NAME(ho8),
    UNIT_INITIALISER_NAME(ho9),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
