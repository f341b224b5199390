// The zo module as the engine finds it: the units of chapter 3 built so far registered in
// unit-name order (names compared as byte strings), found by name in any case, and nothing after
// them.
#include <gtest/gtest.h>

#include <string>

#include "platform/loader.h"

namespace {

TEST(ZoModule, EveryBuiltUnitOfChapterThreeStandsAtItsNameOrderIndex) {
  std::string error;
  auto module = platform::ScriptModule::Open(ZO_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const char* inNameOrder[] = {
      "zo1", "zo10", "zo11", "zo12", "zo13", "zo14", "zo15", "zo16", "zo17", "zo18", "zo19",
      "zo2", "zo3", "zo4", "zo5", "zo6", "zo7", "zo8", "zo9"};
  const int32_t count = static_cast<int32_t>(std::size(inNameOrder));
  for (int32_t index = 0; index < count; ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index]), index);
    std::string capitals = inNameOrder[index];
    capitals[0] = 'Z';
    capitals[1] = 'O';
    EXPECT_EQ(module->FindUnit(capitals.c_str()), index) << "names match in any case";
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("zo20"), -1) << "chapter 3 has no unit zo20";
  EXPECT_EQ(module->FindUnit("em1"), -1) << "chapter 2's units live in their own module";
  EXPECT_EQ(module->GetUnitVariables(count), nullptr) << "the registry ends after the last unit";
}

}  // namespace
