#include "tests/areas/unit_play.h"
