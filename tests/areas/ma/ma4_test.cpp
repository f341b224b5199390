// ma4, the tunnels and the bulldozer, loaded from ma_scripts.so and played in the stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma4 = engine::unit::ma4;

class Ma4World : public UnitPlay {
 protected:
  void OpenWorld() { ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma4", ma4)); }
};
using Ma4 = WorldTest<Ma4World>;

TEST_F(Ma4, AWrongEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("ma4"); }

}  // namespace
