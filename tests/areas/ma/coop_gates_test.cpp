// The co-op gates of the ma units, each played against ma_scripts.so from the game's table
// of gates (tests/areas/coop_gates.h): one suite per unit, named after it.
#include "tests/areas/coop_gates.h"

namespace {

using area_test::CaseName;
using area_test::CoopGate;
using area_test::CoopGateCaseOf;

INSTANTIATE_TEST_SUITE_P(Ma2, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(MA_SCRIPTS, "ma2")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Ma3, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(MA_SCRIPTS, "ma3")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Ma5, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(MA_SCRIPTS, "ma5")),
                         CaseName);

}  // namespace
