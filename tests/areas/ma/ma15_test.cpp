// ma15, the jet boss, loaded from ma_scripts.so and played in the stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

}  // namespace
