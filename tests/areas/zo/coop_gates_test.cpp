// The co-op gates of the zo units, each played against zo_scripts.so from the game's table
// of gates (tests/areas/coop_gates.h): one suite per unit, named after it.
#include "tests/areas/coop_gates.h"

namespace {

using area_test::CaseName;
using area_test::CoopGate;
using area_test::CoopGateCaseOf;

INSTANTIATE_TEST_SUITE_P(Zo2, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(ZO_SCRIPTS, "zo2")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Zo3, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(ZO_SCRIPTS, "zo3")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Zo4, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(ZO_SCRIPTS, "zo4")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Zo5, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(ZO_SCRIPTS, "zo5")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Zo6, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(ZO_SCRIPTS, "zo6")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Zo11, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(ZO_SCRIPTS, "zo11")),
                         CaseName);

}  // namespace
