// Loads module files with dlopen, starts each once per load and binds exports by identifier.
// A file is checked, then loaded once in a child process, before this process maps it.
#include "platform/loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>

#include "platform/module_file.h"
#include "platform/trial_load.h"

namespace platform {
namespace {

std::mutex loadedMutex;
std::list<Module> loaded;  // a list keeps each Module where it is as others come and go

const Module* FindLoaded(void* handle) {
  for (const Module& module : loaded) {
    if (module.handle == handle) return &module;
  }
  return nullptr;
}

// dlerror's text without the path it starts with, which the caller's message already names.
std::string LastDlError(const std::string& path) {
  const char* text = dlerror();
  std::string message = text ? text : "unknown error";
  if (message.rfind(path + ": ", 0) == 0) message.erase(0, path.size() + 2);
  return message;
}

const ExportLibrary* NextLibrary(const ExportLibrary* library) {
  return reinterpret_cast<const ExportLibrary*>(reinterpret_cast<const uint32_t*>(library) +
                                                library->entry_words);
}

// Every library record is at least as long as the layout says and the walk ends exactly at
// exports_end, so walking the table can neither loop nor run past it.
bool ExportTableIsWellFormed(const ModuleInfo& info) {
  if (info.exports_begin == nullptr || info.exports_end < info.exports_begin) return false;
  const ExportLibrary* library = info.exports_begin;
  while (library < info.exports_end) {
    if (library->entry_words < ExportLibraryEntryWords) return false;
    library = NextLibrary(library);
  }
  return library == info.exports_end;
}

// What is missing from an opened file for it to be a module, or null; finds its start entry and
// module record.
const char* ModuleProblem(void* handle, ModuleStartFn* start, const ModuleInfo** info) {
  *start = reinterpret_cast<ModuleStartFn>(dlsym(handle, "module_start"));
  *info = static_cast<const ModuleInfo*>(dlsym(handle, "module_info"));
  return *start == nullptr                  ? "no module_start"
         : *info == nullptr                 ? "no module_info"
         : !ExportTableIsWellFormed(**info) ? "its export table is malformed"
                                            : nullptr;
}

// Reads all that binding can read in the export tables: every library's name and entries.
void ReadExportTables(const ModuleInfo& info) {
  uint32_t sum = 0;
  for (const ExportLibrary* library : ExportLibraries(info)) {
    if (library->name != nullptr) sum += std::strlen(library->name);
    for (int i = 0; i < 2 * (library->function_count + library->variable_count); ++i) {
      sum += library->entries[i];
    }
  }
  [[maybe_unused]] volatile uint32_t read = sum;
}

// What the trial load does in its child process: all this process does to load and bind the
// file. A file that is no module is refused there as cleanly as here.
void LoadStartAndRead(const std::string& openPath) {
  void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  ModuleStartFn start;
  const ModuleInfo* info;
  if (handle != nullptr && ModuleProblem(handle, &start, &info) == nullptr) {
    start(0, nullptr);
    ReadExportTables(*info);
  }
}

// What keeps the file from being mapped into this process, or "": the checks of the file, then
// a trial load in a child process.
std::string FileProblem(const std::string& path, const std::string& openPath,
                        const struct stat& status) {
  if (const std::optional<std::string> problem = ModuleFileProblem(path)) {
    return "not a module: " + *problem;
  }
  switch (TryLoad(status, [&openPath] { LoadStartAndRead(openPath); })) {
    case Trial::Survived:
      return "";
    case Trial::Stopped:
      return "not a module: damaged, the loader stopped on it";
    case Trial::NotTried:
      break;
  }
  return std::string("cannot be tried in a child process (") + std::strerror(errno) + ")";
}

std::string HexId(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(id));
  return text;
}

const void* AsAddress(uint32_t word) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(word));
}

template <typename Fn>
bool Bind(const Module& module, uint32_t id, Fn* function, std::string* error) {
  const void* address = BindFunction(module, frame::ExportLibraryName, id, error);
  *function = reinterpret_cast<Fn>(const_cast<void*>(address));
  return address != nullptr;
}

}  // namespace

const Module* LoadModule(const std::string& path, std::string* error) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    *error = path + ": no such module file";
    return nullptr;
  }
  // A bare file name would send dlopen searching the library path instead of opening the file.
  std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;

  std::lock_guard<std::mutex> lock(loadedMutex);
  if (const std::string problem = FileProblem(path, openPath, status); !problem.empty()) {
    *error = path + ": " + problem;
    return nullptr;
  }
  void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    *error = path + ": not a module: " + LastDlError(openPath);
    return nullptr;
  }
  if (const Module* module = FindLoaded(handle)) {
    dlclose(handle);  // keep one reference per module
    return module;
  }

  ModuleStartFn start;
  const ModuleInfo* info;
  if (const char* problem = ModuleProblem(handle, &start, &info)) {
    dlclose(handle);
    *error = path + ": not a module: " + problem;
    return nullptr;
  }
  const Module& module = loaded.emplace_back(Module{path, handle, info});
  start(0, nullptr);
  return &module;
}

void CloseModules() {
  std::lock_guard<std::mutex> lock(loadedMutex);
  // A module is linked without start files and registers nothing to run at exit, so closing its
  // one reference unmaps it.
  for (const Module& module : loaded) dlclose(module.handle);
  loaded.clear();
}

std::vector<const ExportLibrary*> ExportLibraries(const ModuleInfo& info) {
  std::vector<const ExportLibrary*> libraries;
  for (const ExportLibrary* library = info.exports_begin; library < info.exports_end;
       library = NextLibrary(library)) {
    libraries.push_back(library);
  }
  return libraries;
}

const ExportLibrary* FindLibrary(const ModuleInfo& info, const char* name) {
  for (const ExportLibrary* library : ExportLibraries(info)) {
    if (library->name != nullptr && std::strcmp(library->name, name) == 0) return library;
  }
  return nullptr;
}

uint32_t FunctionId(const ExportLibrary& library, int index) { return library.entries[index]; }

uint32_t VariableId(const ExportLibrary& library, int index) {
  return library.entries[library.function_count + index];
}

const void* FunctionAddress(const ExportLibrary& library, int index) {
  return AsAddress(library.entries[library.function_count + library.variable_count + index]);
}

const void* VariableAddress(const ExportLibrary& library, int index) {
  return AsAddress(library.entries[2 * library.function_count + library.variable_count + index]);
}

const void* BindFunction(const Module& module, const char* name, uint32_t id, std::string* error) {
  const ExportLibrary* library = FindLibrary(*module.info, name);
  if (library == nullptr) {
    *error = module.path + ": no export library " + name;
    return nullptr;
  }
  for (int i = 0; i < library->function_count; ++i) {
    if (FunctionId(*library, i) == id) return FunctionAddress(*library, i);
  }
  *error = module.path + ": export library " + name + " has no function " + HexId(id);
  return nullptr;
}

std::optional<ScriptModule> ScriptModule::Open(const std::string& path, std::string* error) {
  ScriptModule script{};
  script.module = LoadModule(path, error);
  if (script.module == nullptr) return std::nullopt;
  const Module& module = *script.module;
  if (Bind(module, frame::FindUnitId, &script.FindUnit, error) &&
      Bind(module, frame::NotifyUnitId, &script.NotifyUnit, error) &&
      Bind(module, frame::QueryUnitId, &script.QueryUnit, error) &&
      Bind(module, frame::RunUnitId, &script.RunUnit, error) &&
      Bind(module, frame::GetUnitVariablesId, &script.GetUnitVariables, error)) {
    return script;
  }
  return std::nullopt;
}

}  // namespace platform
