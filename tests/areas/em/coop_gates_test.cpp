// The co-op gates of the em units, each played against em_scripts.so from the game's table
// of gates (tests/areas/coop_gates.h): one suite per unit, named after it.
#include "tests/areas/coop_gates.h"

namespace {

using area_test::CaseName;
using area_test::CoopGate;
using area_test::CoopGateCaseOf;

INSTANTIATE_TEST_SUITE_P(Em9, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(EM_SCRIPTS, "em9")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Em96, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(EM_SCRIPTS, "em96")),
                         CaseName);

}  // namespace
