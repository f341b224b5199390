// The em module as the engine finds it: the units of chapter 2 registered in unit-name order
// (names compared as byte strings), found by name in any case, and nothing after them.
#include <gtest/gtest.h>

#include "platform/loader.h"

namespace {

TEST(EmModule, EveryUnitStandsAtItsNameOrderIndex) {
  std::string error;
  auto module = platform::ScriptModule::Open(EM_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const std::vector<std::string> inNameOrder = {"em1", "em2", "em3", "em4", "em5",
                                                "em6", "em7", "em98", "em99"};
  for (int32_t index = 0; index < static_cast<int32_t>(inNameOrder.size()); ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index].c_str()), index);
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("EM99"), 8) << "names match in any case";
  EXPECT_EQ(module->FindUnit("em8"), -1) << "not built yet";
  EXPECT_EQ(module->GetUnitVariables(9), nullptr) << "the registry ends after em99";
}

}  // namespace
