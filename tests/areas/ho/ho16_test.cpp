// ho16, the tank at the end of chapter 4, loaded from ho_scripts.so and played in the stand-in
// engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Ho16Placeholder, Builds) {}

}  // namespace
