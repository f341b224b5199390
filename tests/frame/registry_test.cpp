// The module frame on its own: name matching, the 64-slot registry and the exports on
// empty, full and out-of-range slots.
#include <gtest/gtest.h>

#include "frame/unit_script.h"

namespace {

using frame::NameEqualsIgnoreCase;

struct NamePair {
  const char* a;
  const char* b;
  int32_t equal;
};

TEST(NameEqualsIgnoreCase, FoldsOnlyAsciiLettersAndNeedsBothEndsTogether) {
  const NamePair cases[] = {
      {"em3", "em3", 1},  {"em3", "EM3", 1},   {"em3", "Em3", 1}, {"em3", "em", 0},
      {"em3", "em30", 0}, {"em3", "", 0},      {"", "", 1},       {"em3", "em4", 0},
      {"a@", "A`", 0},    // '@' and '`' are 32 apart but are not letters
      {"\xC9", "\xE9", 0},  // bytes from 128 up are never folded
      {"[", "{", 0},
  };
  for (const NamePair& c : cases) {
    EXPECT_EQ(NameEqualsIgnoreCase(c.a, c.b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

// A unit that answers to a given name and counts what the engine asks of it.
struct CountingUnit : frame::UnitScript {
  const char* name = "";
  int notified = 0;
  int runs = 0;
  int32_t MatchesName(const char* other) override { return NameEqualsIgnoreCase(name, other); }
  void Notify(int32_t) override { ++notified; }
  int32_t Query(int32_t value) override { return value + 1; }
  int32_t Run(frame::ScriptContext*, frame::UnitRecord*, frame::HostServices*) override {
    ++runs;
    return 1;
  }
};

// Each test starts from the empty registry of a fresh load, and leaves none of its units behind.
class UnitRegistry : public ::testing::Test {
 protected:
  void SetUp() override { frame::ClearRegistry(); }
  void TearDown() override { frame::ClearRegistry(); }
};

TEST_F(UnitRegistry, FillsSlotsInOrderAndIgnoresA65thUnit) {
  CountingUnit units[65];
  for (int i = 0; i < 65; ++i) frame::RegisterUnit(&units[i]);
  for (int i = 0; i < frame::RegistrySize; ++i) EXPECT_EQ(frame::RegisteredUnit(i), &units[i]);

  units[64].name = "late";
  units[3].name = "su3";
  EXPECT_EQ(frame::FindUnit("late"), -1) << "the 65th unit stays unregistered";
  EXPECT_EQ(frame::FindUnit("SU3"), 3);
}

TEST_F(UnitRegistry, FindUnitReturnsTheFirstMatchAndSkipsEmptySlots) {
  CountingUnit first, second;
  first.name = "em3";
  second.name = "EM3";
  frame::RegisterUnit(&first);
  frame::RegisterUnit(&second);
  EXPECT_EQ(frame::FindUnit("Em3"), 0);
  EXPECT_EQ(frame::FindUnit("em"), -1);
  EXPECT_EQ(frame::FindUnit(""), -1);
}

TEST_F(UnitRegistry, ExportsReachTheUnitInTheSlotAndTreatOtherIndexesAsEmpty) {
  CountingUnit unit;
  unit.name = "fe1";
  frame::RegisterUnit(&unit);

  frame::NotifyUnit(0, 5);
  frame::RunUnit(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(unit.notified, 1);
  EXPECT_EQ(unit.runs, 1);
  EXPECT_EQ(frame::QueryUnit(0, 41), 42);

  for (int32_t index : {1, 63, 64, -1, 1000, -2147483647 - 1}) {
    frame::NotifyUnit(index, 5);
    frame::RunUnit(index, nullptr, nullptr, nullptr);
    EXPECT_EQ(frame::QueryUnit(index, 41), 0) << index;
    EXPECT_EQ(frame::GetUnitVariables(index), nullptr) << index;
  }
  EXPECT_EQ(unit.notified, 1);
  EXPECT_EQ(unit.runs, 1);
}

}  // namespace
