// The engine resolves every unit name, in any case, to its unit number.
#include "sim/unit_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/codes.h"

namespace {

TEST(UnitNames, EveryUnitNumberHasOneNameThatLeadsBackToIt) {
  int named = 0;
  // Scans the numbers 0 to 200, skipping those without a name.
  for (int32_t number = 0; number <= 200; ++number) {
    const char* name = sim::UnitNameOf(number);
    if (name == nullptr) continue;
    ++named;
    EXPECT_EQ(sim::UnitNumberOf(name), number) << name;
    std::string upper(name);
    // Converted through unsigned char because std::toupper on a negative char is undefined.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(sim::UnitNumberOf(upper.c_str()), number) << upper;
  }
  // 100 named numbers in the range and a UnitCount of 100 mean every unit the count covers is
  // found in 0 to 200.
  EXPECT_EQ(named, 100);
  EXPECT_EQ(sim::UnitCount(), 100);
}

TEST(UnitNames, KnownNamesAndNonNames) {
  EXPECT_EQ(sim::UnitNumberOf("fe1"), engine::unit::fe1);
  EXPECT_EQ(sim::UnitNumberOf("Ho99"), engine::unit::ho99);
  EXPECT_EQ(sim::UnitNumberOf("su11"), engine::unit::su11);
  // Matching is exact, so su1 is not taken for su11 or the other way round.
  EXPECT_EQ(sim::UnitNumberOf("su1"), engine::unit::su1) << "a prefix of another name";
  EXPECT_EQ(sim::UnitNumberOf("em"), 0);
  // A trailing space is not trimmed; the empty string and a null pointer both give 0.
  EXPECT_EQ(sim::UnitNumberOf("em3 "), 0);
  EXPECT_EQ(sim::UnitNumberOf(""), 0);
  EXPECT_EQ(sim::UnitNumberOf(nullptr), 0);
}

}  // namespace
