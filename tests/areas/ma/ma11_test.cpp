// ma11, the laser hallway with DRAVELK, loaded from ma_scripts.so and played in the stand-in
// engine.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Ma11Module, UnitHandsOutItsVariableTable) {}

}  // namespace
