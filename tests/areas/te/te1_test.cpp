// te1 placeholder
#include "tests/areas/unit_play.h"
namespace {
}  // namespace
