// Shared objects the loader must refuse, one per compile definition: a plain library, one with
// module_start but no module record, one whose module record has an unwalkable export table, and
// an ordinary C++ library that needs the C++ runtime.
#include <cstdlib>

#include "platform/module_info.h"

extern "C" int plain_function() { return 1; }

#if defined(WITH_START) || defined(WITH_BAD_EXPORTS)
// Starting a file the loader should have refused ends the test process.
extern "C" int module_start(unsigned, void*) { std::abort(); }
#endif

#if defined(WITH_BAD_EXPORTS)
namespace {
const uint32_t noEntries[1] = {};
const platform::ExportLibrary libraries[2] = {
    {nullptr, 0, 0, 0, 0, 0, noEntries},  // zero words long: a naive walk never advances
    {nullptr, 0, 0, 0, 0, 0, noEntries},
};
}  // namespace

extern "C" const platform::ModuleInfo module_info = {
    0, {0, 1}, "Broken", nullptr, libraries, libraries + 2, nullptr, nullptr,
};
#endif

#if defined(WITH_CXX_RUNTIME)
extern "C" int* make_counter() { return new int(0); }
extern "C" void fail_hard() { std::abort(); }
#endif
