// What every script module shows the console's loader: its start and stop entries, its module
// record and its two export libraries. All of it is constant data: nothing runs at load.
#include <iterator>

#include "frame/module.h"
#include "platform/module_info.h"

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

using platform::ExportLibrary;
using platform::ModuleInfo;
using platform::ThreadParams;

MODULE_EXPORT const ModuleInfo module_info;

// Registers the module's units in its table's order; the registry is empty until then.
MODULE_EXPORT int module_start(unsigned, void*) {
  frame::RunUnitInitialisers(frame::ModuleUnits);
  return 0;
}

MODULE_EXPORT int module_stop(unsigned, void*) { return 0; }

MODULE_EXPORT constinit const uint32_t module_sdk_version = platform::ModuleSdkVersion;
MODULE_EXPORT constinit const ThreadParams module_start_thread_parameter =
    platform::ModuleThreadParams;
MODULE_EXPORT constinit const ThreadParams module_stop_thread_parameter =
    platform::ModuleThreadParams;

namespace {

// The system library: module_start and module_stop, then the module's records.
struct SystemEntries {
  uint32_t ids[6];
  platform::ModuleStartFn start;
  platform::ModuleStopFn stop;
  const ModuleInfo* info;
  const uint32_t* sdkVersion;
  const ThreadParams* startThread;
  const ThreadParams* stopThread;
};
static_assert(sizeof(SystemEntries) == 12 * 4);

constinit const SystemEntries systemEntries = {
    {0xD632ACDB, 0xCEE8593C, 0xF01D73A7, 0x11B97506, 0x0F7C276C, 0xCF0CC697},
    module_start,
    module_stop,
    &module_info,
    &module_sdk_version,
    &module_start_thread_parameter,
    &module_stop_thread_parameter,
};

// The user library the engine binds the frame's five functions from.
struct UserEntries {
  uint32_t ids[5];
  frame::FindUnitFn findUnit;
  frame::NotifyUnitFn notifyUnit;
  frame::QueryUnitFn queryUnit;
  frame::RunUnitFn runUnit;
  frame::GetUnitVariablesFn getUnitVariables;
};
static_assert(sizeof(UserEntries) == 10 * 4);

constinit const UserEntries userEntries = {
    {frame::FindUnitId, frame::NotifyUnitId, frame::QueryUnitId, frame::RunUnitId,
     frame::GetUnitVariablesId},
    frame::FindUnit,
    frame::NotifyUnit,
    frame::QueryUnit,
    frame::RunUnit,
    frame::GetUnitVariables,
};

constexpr uint16_t SystemLibraryAttributes = 0x8000;

constinit const ExportLibrary exportLibraries[] = {
    {nullptr, 0, SystemLibraryAttributes, platform::ExportLibraryEntryWords, 4, 2,
     systemEntries.ids},
    {frame::ExportLibraryName, platform::UserLibraryVersion, platform::UserLibraryAttributes,
     platform::ExportLibraryEntryWords, 0, 5, userEntries.ids},
};

}  // namespace

MODULE_EXPORT constinit const ModuleInfo module_info = {
    0,
    {platform::ModuleVersionMinor, platform::ModuleVersionMajor},
    "Tarnwickhollow",
    nullptr,
    std::begin(exportLibraries),
    std::end(exportLibraries),
    nullptr,
    nullptr,
};
