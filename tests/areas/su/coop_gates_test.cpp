// The co-op gates of the su units, each played against su_scripts.so from the game's table
// of gates (tests/areas/coop_gates.h): one suite per unit, named after it.
#include "tests/areas/coop_gates.h"

namespace {

using area_test::CaseName;
using area_test::CoopGate;
using area_test::CoopGateCaseOf;

INSTANTIATE_TEST_SUITE_P(Su2, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(SU_SCRIPTS, "su2")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Su3, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(SU_SCRIPTS, "su3")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Su4, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(SU_SCRIPTS, "su4")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Su5, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(SU_SCRIPTS, "su5")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Su7, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(SU_SCRIPTS, "su7")),
                         CaseName);

}  // namespace
