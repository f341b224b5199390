// What every script module shows the console's loader: its record, its two export libraries and
// nothing else, read through the loader for each module built.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/loader.h"

namespace {

// A module built from the module entry, and the unit first in its table.
struct BuiltModule {
  const char* path;
  const char* firstUnit;
};

void PrintTo(const BuiltModule& module, std::ostream* out) {
  *out << std::strrchr(module.path, '/') + 1;
}

class ModuleEntryTest : public testing::TestWithParam<BuiltModule> {
 protected:
  void SetUp() override {
    std::string error;
    module = platform::LoadModule(GetParam().path, &error);
    ASSERT_NE(module, nullptr) << error;
  }
  const void* Symbol(const char* name) const { return dlsym(module->handle, name); }

  const platform::Module* module = nullptr;
};

TEST_P(ModuleEntryTest, RecordNamesTheGameAtVersionOne) {
  const platform::ModuleInfo& info = *module->info;
  EXPECT_EQ(info.attributes, 0);
  EXPECT_EQ(info.version[0], 0);
  EXPECT_EQ(info.version[1], 1);
  const char expected[28] = "Tarnwickhollow";
  EXPECT_EQ(std::memcmp(info.name, expected, sizeof expected), 0);
  EXPECT_EQ(info.imports_begin, info.imports_end);
}

// The system library carries the start and stop entries and the module's records, the same
// objects the loader finds by symbol.
TEST_P(ModuleEntryTest, SystemLibraryHoldsTheEntriesAndRecords) {
  std::vector<const platform::ExportLibrary*> libraries = platform::ExportLibraries(*module->info);
  ASSERT_EQ(libraries.size(), 2u);
  const platform::ExportLibrary& system = *libraries[0];
  EXPECT_EQ(system.name, nullptr);
  EXPECT_EQ(system.entry_words, 4);
  ASSERT_EQ(system.function_count, 2);
  ASSERT_EQ(system.variable_count, 4);

  const char* functions[] = {"module_start", "module_stop"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(Symbol(functions[i]), nullptr) << functions[i];
    EXPECT_EQ(platform::FunctionAddress(system, i), Symbol(functions[i])) << functions[i];
  }
  const char* variables[] = {"module_info", "module_sdk_version", "module_start_thread_parameter",
                             "module_stop_thread_parameter"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(Symbol(variables[i]), nullptr) << variables[i];
    EXPECT_EQ(platform::VariableAddress(system, i), Symbol(variables[i])) << variables[i];
  }
  EXPECT_EQ(platform::VariableAddress(system, 0), module->info);

  EXPECT_EQ(*static_cast<const uint32_t*>(Symbol("module_sdk_version")), 0x05050010u);
  for (const char* name : {"module_start_thread_parameter", "module_stop_thread_parameter"}) {
    SCOPED_TRACE(name);
    const auto* thread = static_cast<const platform::ThreadParams*>(Symbol(name));
    EXPECT_EQ(thread->count, 3u);
    EXPECT_EQ(thread->priority, 32);
    EXPECT_EQ(thread->stack_size, 0x400u);
    EXPECT_EQ(thread->attributes, 0x80000000u);
  }
}

TEST_P(ModuleEntryTest, UserLibraryListsTheFiveFunctionsByIdentifier) {
  const platform::ExportLibrary* user =
      platform::FindLibrary(*module->info, "TarnwickhollowForUser");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user, platform::ExportLibraries(*module->info)[1]);
  EXPECT_EQ(user->version, 0);
  EXPECT_EQ(user->attributes, 0x0009);
  EXPECT_EQ(user->entry_words, 4);
  EXPECT_EQ(user->variable_count, 0);
  ASSERT_EQ(user->function_count, 5);
  const uint32_t ids[] = {frame::FindUnitId, frame::NotifyUnitId, frame::QueryUnitId,
                          frame::RunUnitId, frame::GetUnitVariablesId};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(platform::FunctionId(*user, i), ids[i]) << i;
    EXPECT_NE(platform::FunctionAddress(*user, i), nullptr) << i;
  }
}

// Built with hidden visibility: the frame inside the module is reachable only through the
// export library, so two modules in one process never bind each other's registry.
TEST_P(ModuleEntryTest, ExportsOnlyTheModulesEntriesAndRecords) {
  const char* hidden[] = {
      "_ZN5frame8FindUnitEPKc",
      "_ZN5frame12RegisterUnitEPNS_10UnitScriptE",
      "_ZN5frame11ModuleUnitsE",
      "_ZN5frame19RunUnitInitialisersERKNS_20UnitInitialiserTableE",
  };
  for (const char* name : hidden) EXPECT_EQ(Symbol(name), nullptr) << name;
}

// module_stop does nothing: the units stay registered and reachable.
TEST_P(ModuleEntryTest, StopLeavesTheUnitsRegistered) {
  std::string error;
  std::optional<platform::ScriptModule> script =
      platform::ScriptModule::Open(GetParam().path, &error);
  ASSERT_TRUE(script.has_value()) << error;
  const platform::ExportLibrary& system = *platform::ExportLibraries(*module->info)[0];
  auto stop = reinterpret_cast<platform::ModuleStopFn>(
      const_cast<void*>(platform::FunctionAddress(system, 1)));
  EXPECT_EQ(stop(0, nullptr), 0);
  EXPECT_EQ(script->FindUnit(GetParam().firstUnit), 0);
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleEntryTest,
                         testing::Values(BuiltModule{FE_SCRIPTS_MODULE, "fe1"},
                                         BuiltModule{EM_SCRIPTS_MODULE, "em1"},
                                         BuiltModule{PROBE_MODULE, "probe1"}),
                         [](const testing::TestParamInfo<BuiltModule>& info) {
                           return std::string(info.param.firstUnit);
                         });

}  // namespace
