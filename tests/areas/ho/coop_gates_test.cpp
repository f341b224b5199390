// The co-op gates of the ho units, each played against ho_scripts.so from the game's table
// of gates (tests/areas/coop_gates.h): one suite per unit, named after it.
#include "tests/areas/coop_gates.h"

namespace {

using area_test::CaseName;
using area_test::CoopGate;
using area_test::CoopGateCaseOf;

INSTANTIATE_TEST_SUITE_P(Ho2, CoopGate, ::testing::ValuesIn(CoopGateCaseOf(HO_SCRIPTS, "ho2")),
                         CaseName);

}  // namespace
