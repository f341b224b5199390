// The ma module as the engine finds it: the units of chapter 5 built so far registered in
// unit-name order (names compared as byte strings), found by name in any case, and nothing after
// them.
#include <gtest/gtest.h>

#include <string>

#include "platform/loader.h"

namespace {

TEST(MaModule, EveryBuiltUnitOfChapterFiveStandsAtItsNameOrderIndex) {
  std::string error;
  auto module = platform::ScriptModule::Open(MA_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const char* inNameOrder[] = {
      "ma1", "ma10", "ma11", "ma12", "ma13", "ma14", "ma15", "ma16", "ma17", "ma2", "ma3",
      "ma4", "ma5", "ma6", "ma7", "ma8", "ma9", "ma99"};
  const int32_t count = static_cast<int32_t>(std::size(inNameOrder));
  for (int32_t index = 0; index < count; ++index) {
    SCOPED_TRACE(inNameOrder[index]);
    EXPECT_EQ(module->FindUnit(inNameOrder[index]), index);
    std::string capitals = inNameOrder[index];
    capitals[0] = 'M';
    capitals[1] = 'A';
    EXPECT_EQ(module->FindUnit(capitals.c_str()), index) << "names match in any case";
    EXPECT_NE(module->GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(module->FindUnit("te1"), -1) << "chapter 6's units live in their own module";
  EXPECT_EQ(module->GetUnitVariables(count), nullptr) << "the registry ends after the last unit";
}

}  // namespace
