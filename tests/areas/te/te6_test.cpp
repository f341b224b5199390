// te6: the helicopter ride and its crash.
#include "tests/areas/unit_play.h"
