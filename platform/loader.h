// The stand-in for the console's module loader: opens a module file, starts it, and binds the
// functions of its export libraries by identifier. Errors come back as one-line messages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/unit_script.h"
#include "platform/module_info.h"

namespace platform {

// A module loaded into this process and started. A module's state is zero only on its first
// load, so a module stays loaded until CloseModules.
struct Module {
  std::string path;
  void* handle;  // from dlopen, for looking at the module's symbols
  const ModuleInfo* info;
};

// Opens the module file at path and runs its module_start once. A file already loaded (by any
// path) gives back the same module without starting it again. Null with *error set when the
// file is missing or is not a module.
const Module* LoadModule(const std::string& path, std::string* error);

// Unloads every module this process loaded: the Modules and whatever was bound from them are
// gone, and the next load of a file maps it anew and starts it with its state zeroed.
void CloseModules();

// The module's export libraries in table order, the nameless system library first.
std::vector<const ExportLibrary*> ExportLibraries(const ModuleInfo& info);

// The export library called name; the nameless system library never matches. Null when absent.
const ExportLibrary* FindLibrary(const ModuleInfo& info, const char* name);

// A library's entries by position: identifiers and addresses of functions and of variables.
uint32_t FunctionId(const ExportLibrary& library, int index);
uint32_t VariableId(const ExportLibrary& library, int index);
const void* FunctionAddress(const ExportLibrary& library, int index);
const void* VariableAddress(const ExportLibrary& library, int index);

// The function of the module's library with identifier id. Null with *error set when the
// library or the identifier is missing.
const void* BindFunction(const Module& module, const char* library, uint32_t id,
                         std::string* error);

// A script module with the five functions of its user library bound, as the engine uses them.
struct ScriptModule {
  const Module* module;
  frame::FindUnitFn FindUnit;
  frame::NotifyUnitFn NotifyUnit;
  frame::QueryUnitFn QueryUnit;
  frame::RunUnitFn RunUnit;
  frame::GetUnitVariablesFn GetUnitVariables;

  // Loads the module at path (starting it on its first load) and binds the five functions.
  static std::optional<ScriptModule> Open(const std::string& path, std::string* error);
};

}  // namespace platform
