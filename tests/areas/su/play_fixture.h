// A unit played in the stand-in engine for its test: the module opened through the platform
// loader, ticks, the calls of the running tick, and playing on with every voice line heard to its
// end; and the check of a unit's variable table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "sim/engine.h"

namespace unit_test {

using Texts = std::vector<std::string>;

// `part` stands in `all` as one unbroken run.
inline bool HasRun(const Texts& all, const Texts& part) {
  return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

class UnitPlay : public ::testing::Test {
 protected:
  // Opens the module and finds the unit; `voiceVariable` is the unit's variable that holds the
  // voice line playing.
  void Open(const char* modulePath, const char* unitName, int32_t unitNumber,
            int32_t voiceVariable) {
    std::string error;
    auto opened = platform::ScriptModule::Open(modulePath, &error);
    ASSERT_TRUE(opened) << error;
    module_ = *opened;
    index_ = module_.FindUnit(unitName);
    ASSERT_GE(index_, 0) << unitName;
    unit_ = unitNumber;
    voice_ = voiceVariable;
    engine_.Unit(unit_);
  }

  sim::World& World() { return engine_.world(); }
  int32_t Now() const { return engine_.tick(); }
  void Tick() { engine_.Tick(module_.RunUnit, index_, unit_); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // One tick, after which a voice line that plays is heard to its end.
  void PlayTick() {
    Tick();
    if (const int32_t line = World().Variable(voice_); line > 0) World().FinishVoiceLine(line);
  }
  void PlayTicks(int n) {
    for (int i = 0; i < n; ++i) PlayTick();
  }
  // Plays on until a tick on which `call` is made; that tick.
  int32_t PlayUntil(const std::string& call, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      if (DidNow(call)) return Now();
      if (const int32_t line = World().Variable(voice_); line > 0) World().FinishVoiceLine(line);
    }
    ADD_FAILURE() << "never happened: " << call;
    return -1;
  }

  // The calls of the running tick, without the pure look-ups.
  Texts Did() { return sim::Texts(sim::WithoutLookups(sim::OfTick(engine_.log(), Now()))); }
  bool DidNow(const std::string& call) {
    const Texts did = Did();
    return std::find(did.begin(), did.end(), call) != did.end();
  }
  // The trace lines of the running tick.
  Texts Traced() {
    Texts trace;
    for (const sim::LogEntry& e : sim::OfTick(engine_.log(), Now())) {
      if (e.kind == sim::LogKind::Trace) trace.push_back(e.text);
    }
    return trace;
  }
  int Count(const std::string& call) {
    const Texts all = sim::Texts(engine_.log());
    return static_cast<int>(std::count(all.begin(), all.end(), call));
  }
  // Every logged line so far that starts with `prefix` and holds `part`.
  Texts Calls(const std::string& prefix, const std::string& part = "") {
    Texts calls;
    for (const std::string& call : sim::Texts(engine_.log())) {
      if (call.starts_with(prefix) && call.find(part) != std::string::npos) calls.push_back(call);
    }
    return calls;
  }

  platform::ScriptModule module_{};
  int32_t index_ = -1;
  int32_t unit_ = 0;
  int32_t voice_ = 0;
  sim::Engine engine_;
};

// The standard variables at the end of the table of a unit with dialogues, in table order.
inline const std::vector<std::string> standardVariables = {
    "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo",
    "voketh",         "vodorva",        "vo_guard",      "sfxalarm",    "runonce",
    "waitingonload",  "health_checked", "play",          "killwatcher"};

// The unit's own variables followed by the standard ones.
inline std::vector<std::string> WithStandardVariables(std::vector<std::string> own) {
  own.insert(own.end(), standardVariables.begin(), standardVariables.end());
  return own;
}

// The unit's variable table: `names` in order, numbered from `first` without a gap, then the
// null pair. The unit is looked up in upper case.
inline void ExpectVariableTable(const char* modulePath, std::string unitName,
                                const std::vector<std::string>& names, int32_t first) {
  std::string error;
  auto module = platform::ScriptModule::Open(modulePath, &error);
  ASSERT_TRUE(module) << error;
  std::transform(unitName.begin(), unitName.end(), unitName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const int32_t index = module->FindUnit(unitName.c_str());
  ASSERT_GE(index, 0) << unitName;
  const frame::UnitVariableEntry* table = module->GetUnitVariables(index);
  ASSERT_NE(table, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_NE(table[i].name, nullptr) << i;
    EXPECT_EQ(table[i].name, names[i]);
    EXPECT_EQ(table[i].number, first + static_cast<int32_t>(i)) << names[i];
  }
  EXPECT_EQ(table[names.size()].name, nullptr);
  EXPECT_EQ(table[names.size()].number, 0);
}

}  // namespace unit_test
