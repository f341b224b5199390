// zo19, the end of chapter 3, loaded from zo_scripts.so and played in the stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo19 = engine::unit::zo19;

class Zo19World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo19", zo19));
    for (int32_t marker = 1826; marker <= 1830; ++marker) world().AddPlacement(zo19, marker);
    world().AddObject(1826);
    for (int32_t volume : {308, 309}) world().AddVolume(zo19, volume);
    Place(zo19, zo19);
  }
};
using Zo19 = WorldTest<Zo19World>;

TEST_F(Zo19, Explore) {
  TickWithMusicFlag();
  auto did = PlayTo(30);
  world().FireVolume(zo19, 308);
  did.merge(PlayTo(200));
  world().FireVolume(zo19, 309);
  did.merge(PlayTo(600));
  for (auto& [t, texts] : did) { for (auto& s : texts) printf("%d %s\n", t, s.c_str()); }
}

}  // namespace
