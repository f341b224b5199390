// The ma module: the units of chapter 5, in unit-name order.
#include "frame/module.h"

// Declares the module's unit initialisers and gathers them into ModuleUnits, which module_start
// runs in order, so each unit lands in the next empty registry slot.
DECLARE_UNIT_INITIALISER(ma1);
DECLARE_UNIT_INITIALISER(ma10);
DECLARE_UNIT_INITIALISER(ma11);
DECLARE_UNIT_INITIALISER(ma13);
DECLARE_UNIT_INITIALISER(ma2);
DECLARE_UNIT_INITIALISER(ma3);
DECLARE_UNIT_INITIALISER(ma4);
DECLARE_UNIT_INITIALISER(ma5);
DECLARE_UNIT_INITIALISER(ma6);

namespace {
// Compared as bytes, ma10, ma11 and ma13 all sort before ma2, so ma2 takes registry index 4.
const frame::UnitInitialiser units[] = {
    UNIT_INITIALISER_NAME(ma1),
    UNIT_INITIALISER_NAME(ma10),
    UNIT_INITIALISER_NAME(ma11),
    UNIT_INITIALISER_NAME(ma13),
    UNIT_INITIALISER_NAME(ma2),
    UNIT_INITIALISER_NAME(ma3),
    UNIT_INITIALISER_NAME(ma4),
    UNIT_INITIALISER_NAME(ma5),
    UNIT_INITIALISER_NAME(ma6),
};
}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
