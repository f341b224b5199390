// The blocks of the ho units that wait for the players in a volume, each played in both
// sessions against ho_scripts.so from the game's table of them (tests/areas/occupied_volumes.h):
// one suite per unit, named after it.
#include "tests/areas/occupied_volumes.h"

namespace {

using area_test::CaseName;
using area_test::OccupiedVolume;
using area_test::OccupiedVolumeCasesOf;

INSTANTIATE_TEST_SUITE_P(Ho1, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(HO_SCRIPTS, "ho1")), CaseName);

}  // namespace
