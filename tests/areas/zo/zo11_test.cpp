// zo11 test (in progress)
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Zo11Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo11", 1293,
      WithStandardVariables(
          {"unitintro", "multiplayergateopen", "zo11dialogtest1", "vohandle", "zo11dialogtest2",
           "zo11dialogtest3", "zo11combat10a", "killed11", "killed10a", "zo11combat10b",
           "killed10b", "zo11combat10c", "melee01", "melee02", "melee03", "zo11combat13",
           "killed02", "killed14", "zo11combat14", "triggermusicend", "zo11transition",
           "music_guard01", "musicpass1", "music_guard02", "musicpass2", "music_guard03"}));
}

}  // namespace
