// The ho module as the engine finds it: the units of chapter 4 built so far registered in
// unit-name order (names compared as byte strings), found by name in any case, and nothing after
// them.
#include <gtest/gtest.h>

#include <string>

#include "platform/loader.h"

namespace {

TEST(HoModule, EveryBuiltUnitOfChapterFourStandsAtItsNameOrderIndex) {
  std::string error;
  auto module = platform::ScriptModule::Open(HO_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const char* inNameOrder[] = {
      "ho1", "ho10", "ho11", "ho12", "ho13", "ho14", "ho15", "ho16", "ho2", "ho3", "ho4", "ho5",
      "ho6", "ho7", "ho8", "ho9", "ho99"};
  const int32_t count = static_cast<int32_t>(std::size(inNameOrder));
  for (int32_t index = 0; index < count; ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index]), index);
    std::string capitals = inNameOrder[index];
    capitals[0] = 'H';
    capitals[1] = 'O';
    EXPECT_EQ(module->FindUnit(capitals.c_str()), index) << "names match in any case";
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("ho17"), -1) << "chapter 4 has no unit ho17";
  EXPECT_EQ(module->FindUnit("zo1"), -1) << "chapter 3's units live in their own module";
  EXPECT_EQ(module->GetUnitVariables(count), nullptr) << "the registry ends after the last unit";
}

}  // namespace
