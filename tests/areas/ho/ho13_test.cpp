// ho13 (stub while building).
#include "tests/areas/unit_play.h"

namespace {
using namespace area_test;
TEST(Ho13Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectVariableRuns(HO_SCRIPTS, "ho13", {{2160, {"ho13cameraintro"}}});
}
}  // namespace
