// The zo module as the engine finds it: the units of chapter 3 registered in unit-name order
// (names compared as byte strings), found by name in any case, and nothing after them.
#include <gtest/gtest.h>

#include "platform/loader.h"

namespace {

// The units built so far, in byte-string order of their names.
const std::vector<std::string> inNameOrder = {"zo2"};

TEST(ZoModule, EveryUnitStandsAtItsNameOrderIndex) {
  ASSERT_TRUE(std::is_sorted(inNameOrder.begin(), inNameOrder.end()));
  std::string error;
  auto module = platform::ScriptModule::Open(ZO_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const int32_t count = static_cast<int32_t>(inNameOrder.size());
  for (int32_t index = 0; index < count; ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index].c_str()), index);
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("ZO2"), count - 1) << "names match in any case";
  EXPECT_EQ(module->GetUnitVariables(count), nullptr) << "the registry ends after zo2";
}

}  // namespace
