// The blocks of the em units that wait for the players in a volume, each played in both
// sessions against em_scripts.so from the game's table of them (tests/areas/occupied_volumes.h):
// one suite per unit, named after it.
#include "tests/areas/occupied_volumes.h"

namespace {

using area_test::CaseName;
using area_test::OccupiedVolume;
using area_test::OccupiedVolumeCasesOf;

INSTANTIATE_TEST_SUITE_P(Em8, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(EM_SCRIPTS, "em8")), CaseName);
INSTANTIATE_TEST_SUITE_P(Em11, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(EM_SCRIPTS, "em11")), CaseName);

}  // namespace
