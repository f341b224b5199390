// The blocks of the ma units that wait for the players in a volume, each played in both
// sessions against ma_scripts.so from the game's table of them (tests/areas/occupied_volumes.h):
// one suite per unit, named after it.
#include "tests/areas/occupied_volumes.h"

namespace {

using area_test::CaseName;
using area_test::OccupiedVolume;
using area_test::OccupiedVolumeCasesOf;

INSTANTIATE_TEST_SUITE_P(Ma1, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(MA_SCRIPTS, "ma1")), CaseName);
INSTANTIATE_TEST_SUITE_P(Ma9, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(MA_SCRIPTS, "ma9")), CaseName);
INSTANTIATE_TEST_SUITE_P(Ma11, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(MA_SCRIPTS, "ma11")), CaseName);
INSTANTIATE_TEST_SUITE_P(Ma12, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(MA_SCRIPTS, "ma12")), CaseName);

}  // namespace
