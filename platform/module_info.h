// The console's module record, export-library entry and start/stop thread parameters, byte for
// byte as the console's loader reads them from a module (32-bit targets only).
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "module records hold 4-byte pointers: build for a 32-bit target");

namespace platform {

// One export library: its name (null for the module's system library) and a table of entries,
// laid out as the function identifiers, the variable identifiers, the function addresses and
// the variable addresses, one word each.
struct ExportLibrary {
  const char* name;
  uint16_t version;
  uint16_t attributes;
  uint8_t entry_words;  // size of this record in words; the loader steps by it
  uint8_t variable_count;
  uint16_t function_count;
  const uint32_t* entries;
};
static_assert(offsetof(ExportLibrary, name) == 0);
static_assert(offsetof(ExportLibrary, version) == 4);
static_assert(offsetof(ExportLibrary, attributes) == 6);
static_assert(offsetof(ExportLibrary, entry_words) == 8);
static_assert(offsetof(ExportLibrary, variable_count) == 9);
static_assert(offsetof(ExportLibrary, function_count) == 10);
static_assert(offsetof(ExportLibrary, entries) == 12);
static_assert(sizeof(ExportLibrary) == 16);

inline constexpr uint8_t ExportLibraryEntryWords = sizeof(ExportLibrary) / 4;

// The record the loader finds by the symbol module_info.
struct ModuleInfo {
  uint16_t attributes;
  uint8_t version[2];  // minor, major
  char name[28];       // NUL-padded
  const void* gp;
  const ExportLibrary* exports_begin;
  const ExportLibrary* exports_end;
  const void* imports_begin;
  const void* imports_end;
};
static_assert(offsetof(ModuleInfo, attributes) == 0);
static_assert(offsetof(ModuleInfo, version) == 2);
static_assert(offsetof(ModuleInfo, name) == 4);
static_assert(offsetof(ModuleInfo, gp) == 32);
static_assert(offsetof(ModuleInfo, exports_begin) == 36);
static_assert(offsetof(ModuleInfo, exports_end) == 40);
static_assert(offsetof(ModuleInfo, imports_begin) == 44);
static_assert(offsetof(ModuleInfo, imports_end) == 48);
static_assert(sizeof(ModuleInfo) == 52);

// The thread the console runs module_start or module_stop on.
struct ThreadParams {
  uint32_t count;  // words that follow
  int32_t priority;
  uint32_t stack_size;
  uint32_t attributes;
};
static_assert(offsetof(ThreadParams, count) == 0);
static_assert(offsetof(ThreadParams, priority) == 4);
static_assert(offsetof(ThreadParams, stack_size) == 8);
static_assert(offsetof(ThreadParams, attributes) == 12);
static_assert(sizeof(ThreadParams) == 16);

// The values every script module carries.
inline constexpr uint8_t ModuleVersionMinor = 0;
inline constexpr uint8_t ModuleVersionMajor = 1;
inline constexpr uint32_t ModuleSdkVersion = 0x05050010;
inline constexpr ThreadParams ModuleThreadParams = {3, 32, 0x400, 0x80000000};
inline constexpr uint16_t UserLibraryVersion = 0;
inline constexpr uint16_t UserLibraryAttributes = 0x0009;

// The entry points the loader finds by symbol.
using ModuleStartFn = int (*)(unsigned args, void* argp);
using ModuleStopFn = int (*)(unsigned args, void* argp);

}  // namespace platform
