// The blocks of the zo units that wait for the players in a volume, each played in both
// sessions against zo_scripts.so from the game's table of them (tests/areas/occupied_volumes.h):
// one suite per unit, named after it.
#include "tests/areas/occupied_volumes.h"

namespace {

using area_test::CaseName;
using area_test::OccupiedVolume;
using area_test::OccupiedVolumeCasesOf;

INSTANTIATE_TEST_SUITE_P(Zo1, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(ZO_SCRIPTS, "zo1")), CaseName);
INSTANTIATE_TEST_SUITE_P(Zo7, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(ZO_SCRIPTS, "zo7")), CaseName);

}  // namespace
