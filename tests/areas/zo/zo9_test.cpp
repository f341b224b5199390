// zo9, the tram station, loaded from zo_scripts.so and played in the stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Zo9Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo9", 1233,
      WithStandardVariables({"monitor_end", "unitintro", "tramguard1", "showicon1", "zo9dialog",
                             "vohandle", "ani_money_register", "ani_money_high01_pickup",
                             "zo9arrow", "zo9arrowdone", "pushingvehicle", "tram_transition",
                             "gateopens"}));
}

}  // namespace
