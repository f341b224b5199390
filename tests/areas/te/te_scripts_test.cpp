// The te module as the engine finds it: the units of chapter 6 built so far registered in
// unit-name order (names compared as byte strings), found by name in any case, and nothing after
// them.
#include <gtest/gtest.h>

#include <string>

#include "platform/loader.h"

namespace {

TEST(TeModule, EveryBuiltUnitOfChapterSixStandsAtItsNameOrderIndex) {
  std::string error;
  auto module = platform::ScriptModule::Open(TE_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const char* inNameOrder[] = {
      "te1", "te10", "te11", "te12", "te13", "te2", "te3", "te4", "te5", "te6", "te7", "te8",
      "te9"};
  const int32_t count = static_cast<int32_t>(std::size(inNameOrder));
  for (int32_t index = 0; index < count; ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index]), index);
    std::string capitals = inNameOrder[index];
    capitals[0] = 'T';
    capitals[1] = 'E';
    EXPECT_EQ(module->FindUnit(capitals.c_str()), index) << "names match in any case";
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("te14"), -1) << "chapter 6 has no unit te14";
  EXPECT_EQ(module->FindUnit("zo1"), -1) << "chapter 3's units live in their own module";
  EXPECT_EQ(module->GetUnitVariables(count), nullptr) << "the registry ends after the last unit";
}

}  // namespace
