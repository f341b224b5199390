// A unit of a script module played tick by tick in the stand-in engine, as the unit tests play
// it: its calls of one tick or since a mark, its variables by the names of its table, and runs
// until the unit has done something.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "sim/engine.h"

namespace unit_play {

using Texts = std::vector<std::string>;

inline constexpr int Patience = 5000;  // the most ticks any stage of a unit may take in a test

// The steps of `expected` in this order within `did`; the first step missing, or "" when all are.
inline std::string FirstMissing(const Texts& did, const Texts& expected) {
  auto at = did.begin();
  for (const std::string& step : expected) {
    at = std::find(at, did.end(), step);
    if (at == did.end()) return step;
    ++at;
  }
  return "";
}

// Names a case of a parameterised test after its `name`, in the test's name and in failures.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline bool Contains(const Texts& did, const std::string& call) {
  return std::find(did.begin(), did.end(), call) != did.end();
}

class UnitPlay : public ::testing::Test {
 protected:
  // Loads the module and finds the unit the tests play.
  void Open(const char* modulePath, const char* unitName, int32_t unitNumber) {
    std::string error;
    auto opened = platform::ScriptModule::Open(modulePath, &error);
    ASSERT_TRUE(opened) << error;
    module_ = *opened;
    index_ = module_.FindUnit(unitName);
    ASSERT_GE(index_, 0) << unitName;
    unit_ = unitNumber;
  }
  // What the players do before a tick and after it; nothing unless a test's fixture says.
  virtual void BeforeTick() {}
  virtual void AfterTick() {}

  sim::World& world() { return engine_.world(); }
  void Tick() {
    BeforeTick();
    engine_.Tick(module_.RunUnit, index_, unit_);
    AfterTick();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // Ticks until `done` holds; false when it did not within Patience ticks.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < Patience && !done(); ++i) Tick();
    return done();
  }
  // Ticks until the call is made (or was made before); false when not within Patience ticks.
  bool RunUntilCalled(const std::string& call) {
    if (Count(call) > 0) return true;
    for (int i = 0; i < Patience; ++i) {
      const std::size_t mark = engine_.Mark();
      Tick();
      if (Contains(sim::Texts(engine_.Since(mark)), call)) return true;
    }
    return false;
  }
  // A variable of the unit, by its name in the unit's table.
  int32_t& Var(const char* name) {
    for (const frame::UnitVariableEntry* e = module_.GetUnitVariables(index_); e->name; ++e)
      if (std::string(e->name) == name) return world().Variable(e->number);
    ADD_FAILURE() << "no variable " << name;
    static int32_t none;
    return none;
  }
  // The calls of the last tick, or since a mark, without the pure look-ups.
  Texts Did() {
    return sim::Texts(sim::WithoutLookups(sim::OfTick(engine_.log(), engine_.tick())));
  }
  Texts DidSince(std::size_t mark) { return sim::Texts(sim::WithoutLookups(engine_.Since(mark))); }
  // The last tick printed this trace line (or made this call).
  bool Traced(const std::string& line) {
    return Contains(sim::Texts(sim::OfTick(engine_.log(), engine_.tick())), line);
  }
  int Count(const std::string& call) {
    const Texts all = sim::Texts(engine_.log());
    return static_cast<int>(std::count(all.begin(), all.end(), call));
  }
  // The tick of the first such call, -1 when there was none.
  int32_t TickOf(const std::string& call) {
    for (const sim::LogEntry& e : engine_.log())
      if (e.text == call) return e.tick;
    return -1;
  }

  platform::ScriptModule module_{};
  int32_t index_ = -1;
  int32_t unit_ = 0;
  sim::Engine engine_;
};

// The unit's variable table names the variables of `spaced` (names parted by blanks) in this
// order, numbered from `first` without a gap, and ends with the null pair; the unit is found in
// any letter case.
inline void ExpectVariableTable(const char* modulePath, const char* unitName,
                                const std::string& spaced, int32_t first) {
  std::vector<std::string> names;
  std::istringstream in(spaced);
  for (std::string name; in >> name;) names.push_back(name);
  std::string error;
  auto module = platform::ScriptModule::Open(modulePath, &error);
  ASSERT_TRUE(module) << error;
  const int32_t index = module->FindUnit(unitName);
  ASSERT_GE(index, 0);
  std::string upper = unitName;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  EXPECT_EQ(module->FindUnit(upper.c_str()), index);
  const frame::UnitVariableEntry* table = module->GetUnitVariables(index);
  ASSERT_NE(table, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_NE(table[i].name, nullptr) << "table ends early at " << i;
    EXPECT_EQ(table[i].name, names[i]) << i;
    EXPECT_EQ(table[i].number, first + static_cast<int32_t>(i)) << names[i];
  }
  EXPECT_EQ(table[names.size()].name, nullptr);
  EXPECT_EQ(table[names.size()].number, 0);
}

}  // namespace unit_play
