// Everything a script sees of the engine: records, services and codes.
#pragma once

#include "engine/codes.h"
#include "engine/host_services.h"
#include "engine/records.h"
