// The em module as the engine finds it: the units of chapter 2 registered in unit-name order
// (names compared as byte strings), found by name in any case, and nothing after them.
#include <gtest/gtest.h>

#include "platform/loader.h"

namespace {

// The units built so far, in byte-string order of their names.
const std::vector<std::string> inNameOrder = {
    "em1", "em10", "em11", "em12", "em13", "em14", "em15", "em2",  "em3",  "em4", "em5",
    "em6", "em7",  "em8",  "em9",  "em94", "em95", "em96", "em97", "em98", "em99"};

TEST(EmModule, EveryUnitStandsAtItsNameOrderIndex) {
  ASSERT_TRUE(std::is_sorted(inNameOrder.begin(), inNameOrder.end()));
  std::string error;
  auto module = platform::ScriptModule::Open(EM_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const int32_t count = static_cast<int32_t>(inNameOrder.size());
  for (int32_t index = 0; index < count; ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index].c_str()), index);
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("EM99"), count - 1) << "names match in any case";
  EXPECT_EQ(module->GetUnitVariables(count), nullptr) << "the registry ends after em99";
}

}  // namespace
