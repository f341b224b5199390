// The blocks of the te units that wait for the players in a volume, each played in both
// sessions against te_scripts.so from the game's table of them (tests/areas/occupied_volumes.h):
// one suite per unit, named after it.
#include "tests/areas/occupied_volumes.h"

namespace {

using area_test::CaseName;
using area_test::OccupiedVolume;
using area_test::OccupiedVolumeCasesOf;

INSTANTIATE_TEST_SUITE_P(Te1, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(TE_SCRIPTS, "te1")), CaseName);
INSTANTIATE_TEST_SUITE_P(Te7, OccupiedVolume,
                         ::testing::ValuesIn(OccupiedVolumeCasesOf(TE_SCRIPTS, "te7")), CaseName);

}  // namespace
