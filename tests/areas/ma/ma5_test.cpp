// ma5, the laser gates, loaded from ma_scripts.so and played in the stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma5 = engine::unit::ma5;

class Ma5World : public UnitPlay {
 protected:
  void OpenWorld() { ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma5", ma5)); }
};
using Ma5 = WorldTest<Ma5World>;

TEST_F(Ma5, AWrongEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("ma5"); }

}  // namespace
