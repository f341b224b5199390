// A unit of the su module played in the stand-in engine: the module loaded, the unit found, and
// what a test does on the game's ticks (run them, end voice lines, press advance) and reads back
// from the call log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "sim/engine.h"

namespace su_test {

using Texts = std::vector<std::string>;

class UnitPlay : public ::testing::Test {
 protected:
  UnitPlay(const char* unitName, int32_t unitNumber) : name_(unitName), number_(unitNumber) {}

  void SetUp() override {
    std::string error;
    auto opened = platform::ScriptModule::Open(SU_SCRIPTS, &error);
    ASSERT_TRUE(opened) << error;
    module_ = *opened;
    index_ = module_.FindUnit(name_);
    ASSERT_GE(index_, 0);
  }

  sim::World& world() { return engine_.world(); }
  int32_t& Var(int32_t n) { return world().Variable(n); }

  void Tick() { engine_.Tick(module_.RunUnit, index_, number_); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }

  // Every voice line playing now ends, as if it had been heard to its end.
  void FinishPlayingLines() {
    for (engine::VoiceHandle h = 1; world().Voice(h) != nullptr; ++h) {
      if (world().Voice(h)->playing) world().FinishVoiceLine(h);
    }
  }
  // Ticks on which every line that starts playing is heard to its end before the next tick.
  void TicksHearingLines(int n) {
    for (int i = 0; i < n; ++i) {
      Tick();
      FinishPlayingLines();
    }
  }
  // Ticks, hearing lines, until the call shows in a tick's calls; false if it does not within
  // `limit` ticks.
  bool PlayUntil(const std::string& call, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      const bool seen = Contains(Did(), call);
      FinishPlayingLines();
      if (seen) return true;
    }
    return false;
  }
  // Player one presses advance for one tick.
  void PressAdvance() {
    world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, true);
    Tick();
    world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, false);
  }

  // The calls of the last tick (no pure look-ups), of the whole play, and how often one was made.
  Texts Did() {
    return sim::Texts(sim::WithoutLookups(sim::OfTick(engine_.log(), engine_.tick())));
  }
  Texts Traced() { return sim::Texts(sim::OfTick(engine_.log(), engine_.tick())); }
  Texts All() { return sim::Texts(sim::WithoutLookups(engine_.log())); }
  int Count(const std::string& call) {
    const Texts all = All();
    return static_cast<int>(std::count(all.begin(), all.end(), call));
  }
  static bool Contains(const Texts& texts, const std::string& call) {
    return std::find(texts.begin(), texts.end(), call) != texts.end();
  }
  // Whether `part` stands in `texts` as one run.
  static bool ContainsRun(const Texts& texts, const Texts& part) {
    return std::search(texts.begin(), texts.end(), part.begin(), part.end()) != texts.end();
  }

  const char* name_;
  int32_t number_;
  platform::ScriptModule module_{};
  int32_t index_ = -1;
  sim::Engine engine_;
};

// The steps stand in `texts` in this order, each after the one before.
inline void ExpectInOrder(const Texts& texts, const Texts& steps) {
  auto at = texts.begin();
  for (const std::string& step : steps) {
    at = std::find(at, texts.end(), step);
    if (at == texts.end()) {
      ADD_FAILURE() << "not found after the step before: " << step;
      return;
    }
    ++at;
  }
}

// The unit's variable table as the engine reads it: names in order, numbered from `first` on.
inline void ExpectVariableTable(const char* unitName, int32_t first, const Texts& names) {
  std::string error;
  auto module = platform::ScriptModule::Open(SU_SCRIPTS, &error);
  ASSERT_TRUE(module) << error;
  const frame::UnitVariableEntry* table = module->GetUnitVariables(module->FindUnit(unitName));
  ASSERT_NE(table, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_NE(table[i].name, nullptr) << "the table ends before " << names[i];
    EXPECT_EQ(table[i].name, names[i]) << "entry " << i;
    EXPECT_EQ(table[i].number, first + static_cast<int32_t>(i)) << names[i];
  }
  EXPECT_EQ(table[names.size()].name, nullptr);
  EXPECT_EQ(table[names.size()].number, 0);
}

}  // namespace su_test
