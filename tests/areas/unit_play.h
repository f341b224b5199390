// A unit of an area module played in the stand-in engine by players who listen to every line,
// with the views of the call log its tests compare, and the checks every unit's test shares.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "sim/engine.h"

namespace area_test {

using Texts = std::vector<std::string>;

inline Texts Joined(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline bool Contains(const Texts& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

inline bool ContainsRun(const Texts& texts, const Texts& run) {
  return std::search(texts.begin(), texts.end(), run.begin(), run.end()) != texts.end();
}

// One play camera (apply 9) as setcamera gives it, from markers of `unit`.
inline Texts CameraCalls(int32_t unit, int view, int pos, int target, int third, int id,
                         int param269, int param226, int blend) {
  const auto marker = [unit](int n) {
    return "placement(" + std::to_string(unit) + "," + std::to_string(n) + "), " +
           std::to_string(unit) + ", 0)";
  };
  return {"SelectPlayerView(" + std::to_string(view) + ")",
          "SetCameraPosition(" + marker(pos),
          "SetCameraTarget(" + marker(target),
          "SetCameraThirdMarker(" + marker(third),
          "SelectCamera(" + std::to_string(id) + ", 0)",
          "SetCameraParam(269, " + std::to_string(param269) + ")",
          "SetCameraParam(226, " + std::to_string(param226) + ")",
          "ApplyCamera(9)",
          "SetCameraBlend(" + std::to_string(blend) + ")",
          "SelectPlayerView(0)"};
}

// The unit's variable table as the engine reads it: `names` numbered from `first` on, in
// order, then the closing null pair. The unit is found by its name in any case.
inline void ExpectConsecutiveVariables(const char* modulePath, const char* unit, int32_t first,
                                       std::initializer_list<const char*> names) {
  std::string error;
  auto module = platform::ScriptModule::Open(modulePath, &error);
  ASSERT_TRUE(module) << error;
  std::string upper = unit;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  const int32_t index = module->FindUnit(unit);
  ASSERT_GE(index, 0);
  EXPECT_EQ(module->FindUnit(upper.c_str()), index);
  const frame::UnitVariableEntry* table = module->GetUnitVariables(index);
  ASSERT_NE(table, nullptr);
  int32_t number = first;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(table->name, name);
    EXPECT_EQ(table->number, number);
    ++table;
    ++number;
  }
  EXPECT_EQ(table->name, nullptr);
  EXPECT_EQ(table->number, 0);
}

class UnitPlay {
 protected:
  // Loads the module and finds the unit; the players are placed by the test.
  void Open(const char* modulePath, const char* unit, int32_t unitNumber) {
    std::string error;
    auto opened = platform::ScriptModule::Open(modulePath, &error);
    ASSERT_TRUE(opened) << error;
    module_ = *opened;
    index_ = module_.FindUnit(unit);
    ASSERT_GE(index_, 0);
    unitNumber_ = unitNumber;
  }

  sim::World& world() { return engine_.world(); }
  int32_t& Var(int32_t n) { return world().Variable(n); }
  uint32_t& Mode() { return engine_.context().modeFlags; }
  void TraceOn() { engine_.context().traceFlags = engine::TraceLines; }
  // The units the players stand in.
  void Place(int32_t one, int32_t two) {
    world().Player(1).record.unitNumber = static_cast<int16_t>(one);
    world().Player(2).record.unitNumber = static_cast<int16_t>(two);
  }
  // One tick with the unit record's music flag up, as the engine raises it on arrival.
  void TickWithMusicFlag() {
    engine_.Unit(unitNumber_).stateFlags = engine::UnitFlagMusic;
    Tick();
    engine_.Unit(unitNumber_).stateFlags = 0;
  }

  // One tick of the unit. The players listen: a voice line ends on the tick it starts playing.
  void Tick() {
    engine_.Tick(module_.RunUnit, index_, unitNumber_);
    for (engine::VoiceHandle h = 1; world().Voice(h) != nullptr; ++h) {
      if (world().Voice(h)->playing) world().FinishVoiceLine(h);
    }
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  void TicksUntil(int32_t tick) {
    while (engine_.tick() < tick) Tick();
  }
  // Plays until a tick does `call`: that tick, or -1 when it does not come within `limit`.
  int32_t PlayUntil(const std::string& call, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      if (Contains(Did(), call)) return engine_.tick();
    }
    return -1;
  }
  // Player one presses advance for one tick.
  void PressAdvance() {
    world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, true);
    Tick();
    world().SetButton(engine::ButtonPlayerOne, engine::ButtonSkip, false);
  }

  // What each tick did, by tick (quiet ticks left out), played to tick `last`; player one presses
  // advance on tick `pressAt` (0: never).
  std::map<int32_t, Texts> RoadTo(int32_t last, int32_t pressAt = 0) {
    std::map<int32_t, Texts> did;
    while (engine_.tick() < last) {
      if (engine_.tick() + 1 == pressAt) {
        PressAdvance();
      } else {
        Tick();
      }
      if (!DidOn(engine_.tick()).empty()) did[engine_.tick()] = DidOn(engine_.tick());
    }
    return did;
  }

  // The calls a tick made, without look-ups and trace.
  Texts DidOn(int32_t tick) {
    return sim::Texts(
        sim::Without(sim::WithoutLookups(sim::OfTick(engine_.log(), tick)), sim::LogKind::Trace));
  }
  Texts Did() { return DidOn(engine_.tick()); }
  // The trace lines and prints of the running tick.
  Texts TraceNow() {
    return sim::Texts(
        sim::Without(sim::Without(sim::OfTick(engine_.log(), engine_.tick()), sim::LogKind::Call),
                     sim::LogKind::Lookup));
  }
  int Count(const std::string& call) {
    const Texts all = sim::Texts(engine_.log());
    return static_cast<int>(std::count(all.begin(), all.end(), call));
  }
  // The first tick after `after` that did `call`, or -1.
  int32_t FirstTickOf(const std::string& call, int32_t after = 0) {
    for (const sim::LogEntry& e : engine_.log())
      if (e.tick > after && e.text == call) return e.tick;
    return -1;
  }

  platform::ScriptModule module_{};
  int32_t index_ = -1;
  int32_t unitNumber_ = 0;
  sim::Engine engine_;
};

}  // namespace area_test
