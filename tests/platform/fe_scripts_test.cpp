// The front-end module as the engine first meets it: fe1 found by name, and every other index
// an empty slot the exports answer harmlessly.
#include <gtest/gtest.h>

#include "platform/loader.h"

namespace {

class FeScriptsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::optional<platform::ScriptModule> opened =
        platform::ScriptModule::Open(FE_SCRIPTS_MODULE, &error);
    ASSERT_TRUE(opened.has_value()) << error;
    m = *opened;
  }
  platform::ScriptModule m{};
};

TEST_F(FeScriptsTest, FindsFe1ByNameInAnyCase) {
  for (const char* name : {"fe1", "FE1", "Fe1", "fE1"}) EXPECT_EQ(m.FindUnit(name), 0) << name;
}

TEST_F(FeScriptsTest, UnknownNamesAreNotFound) {
  for (const char* name : {"fe", "fe10", "", "fe2", "fe1 ", " fe1", "su1"}) {
    EXPECT_EQ(m.FindUnit(name), -1) << '"' << name << '"';
  }
}

TEST_F(FeScriptsTest, Fe1HasNoVariablesAndAnswersQueriesWithZero) {
  EXPECT_EQ(m.GetUnitVariables(0), nullptr);
  for (int32_t value : {0, 1, -1, 0x7FFFFFFF}) EXPECT_EQ(m.QueryUnit(0, value), 0) << value;
}

// Only slot 0 holds a unit: the others, and indices past either end of the registry, are
// empty. The engine's records are null here, so a call that reached a unit would crash.
TEST_F(FeScriptsTest, EmptyAndOutOfRangeSlotsDoNothing) {
  for (int32_t index : {1, 63, 64, -1, 1000}) {
    SCOPED_TRACE(index);
    m.NotifyUnit(index, 1);
    m.RunUnit(index, nullptr, nullptr, nullptr);
    EXPECT_EQ(m.QueryUnit(index, 0), 0);
    EXPECT_EQ(m.GetUnitVariables(index), nullptr);
  }
  EXPECT_EQ(m.FindUnit("fe1"), 0);
}

}  // namespace
