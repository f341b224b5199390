// The stand-in loader: refusing files that are not modules, binding by identifier, starting a
// module only once however often it is opened, and loading it anew once closed.
#include "platform/loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/platform/probe_module.h"

namespace {

using platform::ScriptModule;

struct RefusedFile {
  const char* what;
  std::string path;
  const char* reason;
};

// Every refusal is one line naming the file, and nothing in a refused file is started (the
// start entries of these objects abort the process).
TEST(LoaderTest, RefusesFilesThatAreNotModules) {
  const RefusedFile cases[] = {
      {"missing file", std::string(BUILD_DIRECTORY) + "/zz_scripts.so", "no such module file"},
      {"text file", TEXT_FILE, "not a module: "},
      {"directory", BUILD_DIRECTORY, "not a module: "},
      {"plain shared object", PLAIN_OBJECT, "not a module: no module_start"},
      {"module_start only", START_ONLY_OBJECT, "not a module: no module_info"},
      {"unwalkable export table", BAD_EXPORTS_OBJECT,
       "not a module: its export table is malformed"},
  };
  for (const RefusedFile& file : cases) {
    SCOPED_TRACE(file.what);
    std::string error;
    EXPECT_EQ(platform::LoadModule(file.path, &error), nullptr);
    EXPECT_EQ(error.rfind(file.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(file.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    std::string openError;
    EXPECT_FALSE(ScriptModule::Open(file.path, &openError).has_value());
    EXPECT_EQ(openError, error);
  }
}

TEST(LoaderTest, ReportsMissingLibraryOrIdentifier) {
  std::string error;
  const platform::Module* module = platform::LoadModule(PROBE_MODULE, &error);
  ASSERT_NE(module, nullptr) << error;
  struct Case {
    const char* library;
    uint32_t id;
    const char* message;
  };
  const Case cases[] = {
      {"TarnwickhollowForKernel", frame::FindUnitId, ": no export library TarnwickhollowForKernel"},
      {"", frame::FindUnitId, ": no export library "},  // the nameless library is not findable
      {frame::ExportLibraryName, 0xDEADBEEF,
       ": export library TarnwickhollowForUser has no function 0xDEADBEEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    error.clear();
    EXPECT_EQ(platform::BindFunction(*module, c.library, c.id, &error), nullptr);
    EXPECT_EQ(error, std::string(PROBE_MODULE) + c.message);
  }
}

// A bare file name means the file in the working directory, as a path with a directory does,
// not a library to search for.
TEST(LoaderTest, OpensABareFileNameFromTheWorkingDirectory) {
  const std::string path = PROBE_MODULE;
  const std::string directory = path.substr(0, path.rfind('/'));
  ASSERT_EQ(chdir(directory.c_str()), 0);
  std::string error;
  const platform::Module* bare = platform::LoadModule(path.substr(directory.size() + 1), &error);
  ASSERT_NE(bare, nullptr) << error;
  EXPECT_EQ(bare, platform::LoadModule(path, &error));
}

// The probe units remember what reached them, so a function bound to the wrong identifier or
// a call routed to the wrong unit shows.
class ProbeModuleTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::optional<ScriptModule> opened = ScriptModule::Open(PROBE_MODULE, &error);
    ASSERT_TRUE(opened.has_value()) << error;
    m = *opened;
  }
  ScriptModule m{};
};

TEST_F(ProbeModuleTest, FindUnitGivesRegistrySlotsInTableOrder) {
  EXPECT_EQ(m.FindUnit(probe::FirstName), 0);
  EXPECT_EQ(m.FindUnit("PROBE2"), 1);
  EXPECT_EQ(m.FindUnit("probe"), -1);
}

TEST_F(ProbeModuleTest, NotifyAndQueryReachTheUnitAtTheIndex) {
  m.NotifyUnit(1, 77);
  EXPECT_EQ(m.QueryUnit(1, probe::LastNotify), 77);
  EXPECT_EQ(m.QueryUnit(0, probe::LastNotify), 0);
}

TEST_F(ProbeModuleTest, RunUnitHandsTheUnitTheEnginesRecords) {
  alignas(16) unsigned char context[304], record[8], services[16];
  m.RunUnit(0, reinterpret_cast<engine::ScriptContext*>(context),
            reinterpret_cast<engine::UnitRecord*>(record),
            reinterpret_cast<engine::HostServices*>(services));
  EXPECT_EQ(m.QueryUnit(0, probe::RunCount), 1);
  EXPECT_EQ(m.QueryUnit(0, probe::LastContext), engine::AsWord(context));
  EXPECT_EQ(m.QueryUnit(0, probe::LastRecord), engine::AsWord(record));
  EXPECT_EQ(m.QueryUnit(0, probe::LastServices), engine::AsWord(services));
  EXPECT_EQ(m.QueryUnit(1, probe::RunCount), 0);
}

TEST_F(ProbeModuleTest, GetUnitVariablesGivesTheUnitsTable) {
  const frame::UnitVariableEntry* variables = m.GetUnitVariables(0);
  ASSERT_NE(variables, nullptr);
  EXPECT_STREQ(variables[0].name, probe::FirstVariableName);
  EXPECT_EQ(variables[0].number, probe::FirstVariableNumber);
  EXPECT_EQ(m.GetUnitVariables(1), nullptr);
}

// A second start would register both probes again, filling slots 2 and 3; a reload would lose
// what the units were told.
TEST_F(ProbeModuleTest, OpeningAgainNeitherRestartsNorReloads) {
  m.NotifyUnit(0, 5);
  std::string samePath = PROBE_MODULE;
  samePath.insert(samePath.rfind('/'), "/.");
  for (const std::string& path : {std::string(PROBE_MODULE), samePath}) {
    SCOPED_TRACE(path);
    std::string error;
    std::optional<ScriptModule> again = ScriptModule::Open(path, &error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->module, m.module);
    EXPECT_EQ(again->FindUnit, m.FindUnit);
    EXPECT_EQ(m.GetUnitVariables(2), nullptr);
    EXPECT_EQ(m.FindUnit(probe::SecondName), 1);
    EXPECT_EQ(m.QueryUnit(0, probe::LastNotify), 5);
  }
}

// Closing unmaps the module, so the next open maps it again: the units are registered once
// more, in their slots, and remember nothing of what they were told before.
TEST_F(ProbeModuleTest, OpeningAfterClosingStartsAFreshModule) {
  m.NotifyUnit(0, 5);
  platform::CloseModules();
  EXPECT_EQ(dlopen(PROBE_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module is still mapped";

  std::string error;
  std::optional<ScriptModule> again = ScriptModule::Open(PROBE_MODULE, &error);
  ASSERT_TRUE(again.has_value()) << error;
  EXPECT_EQ(again->QueryUnit(0, probe::LastNotify), 0);
  EXPECT_EQ(again->FindUnit(probe::SecondName), 1);
  EXPECT_EQ(again->GetUnitVariables(2), nullptr) << "registered twice";
}

}  // namespace
