// The su module as the engine finds it: the eleven units of chapter 1 registered in unit-name
// order (names compared as byte strings), found by name in any case, and nothing after them.
#include <gtest/gtest.h>

#include "platform/loader.h"

namespace {

TEST(SuModule, EveryUnitOfChapterOneStandsAtItsNameOrderIndex) {
  std::string error;
  auto module = platform::ScriptModule::Open(SU_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const char* inNameOrder[] = {"su1", "su10", "su11", "su2", "su3", "su4",
                               "su5", "su6",  "su7",  "su8", "su9"};
  for (int32_t index = 0; index < 11; ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index]), index);
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("SU11"), 2) << "names match in any case";
  EXPECT_EQ(module->FindUnit("su12"), -1);
  EXPECT_EQ(module->GetUnitVariables(11), nullptr) << "the registry ends after su9";
}

}  // namespace
