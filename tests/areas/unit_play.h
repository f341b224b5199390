// A unit of an area module played in the stand-in engine, as every unit's test plays it: the
// module loaded through the platform loader, ticks run with the players listening to every line
// (or letting lines play on), the views of the call log the tests compare, and the checks every
// unit's test shares.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/loader.h"
#include "sim/engine.h"

namespace area_test {

using Texts = std::vector<std::string>;

inline constexpr int Patience = 5000;  // the most ticks any stage of a unit may take in a test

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

// A table case with a `name` is named after it, in the test's name and in failures (the test
// brings PrintTo in with `using area_test::PrintTo;`).
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };
template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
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

// A reveal's opening as g_letterboxrevealinit gives it: the reveal letterbox, the bars faded in
// over 30, the scene begun, the letterbox on, then the camera from marker `pos` of `unit` on its
// marker `target`, applied as 4 and selected as `camera` (25 unless the unit gives another).
inline Texts RevealCalls(int32_t unit, int32_t pos, int32_t target, int32_t camera = 25) {
  const auto marker = [unit](int32_t n) {
    return "placement(" + std::to_string(unit) + "," + std::to_string(n) + "), " +
           std::to_string(unit) + ", 0)";
  };
  return {"PrepareLetterboxReveal(7)",
          "FadeScreenLayer(11, 100, 30)",
          "BeginScriptedScene()",
          "SetLetterboxMode(0, 1)",
          "SetScreenLayerEnabled(11, 1)",
          "SetCameraPosition(" + marker(pos),
          "SetCameraTarget(" + marker(target),
          "SetCameraParam(226, 1)",
          "ApplyCamera(4)",
          "SelectCamera(" + std::to_string(camera) + ", 0)"};
}
// A reveal's end as letterbox_end gives it: the bars faded out over 30, the letterbox off, the
// scene ended.
inline const Texts RevealEndCalls = {"FadeScreenLayer(11, 0, 30)", "SetLetterboxMode(0, 0)",
                                     "SetScreenLayerEnabled(11, 0)", "EndScriptedScene()"};

// The unit's variable table as the engine reads it: `names` numbered from `first` on, in
// order, then the closing null pair. The unit is found by its name in any case.
inline void ExpectConsecutiveVariables(const char* modulePath, const char* unit, int32_t first,
                                       const std::vector<std::string>& names) {
  std::string error;
  auto module = platform::ScriptModule::Open(modulePath, &error);
  ASSERT_TRUE(module) << error;
  std::string upper = unit;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const int32_t index = module->FindUnit(unit);
  ASSERT_GE(index, 0) << unit;
  EXPECT_EQ(module->FindUnit(upper.c_str()), index);
  const frame::UnitVariableEntry* table = module->GetUnitVariables(index);
  ASSERT_NE(table, nullptr);
  int32_t number = first;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_NE(table->name, nullptr) << "the table ends early";
    EXPECT_EQ(table->name, name);
    EXPECT_EQ(table->number, number);
    ++table;
    ++number;
  }
  EXPECT_EQ(table->name, nullptr);
  EXPECT_EQ(table->number, 0);
}
inline void ExpectConsecutiveVariables(const char* modulePath, const char* unit, int32_t first,
                                       std::initializer_list<const char*> names) {
  ExpectConsecutiveVariables(modulePath, unit, first, std::vector<std::string>(names.begin(),
                                                                               names.end()));
}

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

// A stretch of a variable table whose numbers run on by one from `first`.
struct VariableRun {
  int32_t first;
  std::initializer_list<const char*> names;
};

// The same check for a table whose numbers jump: each run in order, one after the other.
inline void ExpectVariableRuns(const char* modulePath, const char* unit,
                               std::initializer_list<VariableRun> runs) {
  std::string error;
  auto module = platform::ScriptModule::Open(modulePath, &error);
  ASSERT_TRUE(module) << error;
  const int32_t index = module->FindUnit(unit);
  ASSERT_GE(index, 0);
  const frame::UnitVariableEntry* entry = module->GetUnitVariables(index);
  ASSERT_NE(entry, nullptr);
  for (const VariableRun& run : runs) {
    for (int32_t i = 0; i < static_cast<int32_t>(run.names.size()); ++i, ++entry) {
      const char* name = run.names.begin()[i];
      SCOPED_TRACE(name);
      ASSERT_NE(entry->name, nullptr) << "the table ends early";
      EXPECT_STREQ(entry->name, name);
      EXPECT_EQ(entry->number, run.first + i);
    }
  }
  EXPECT_EQ(entry->name, nullptr);
  EXPECT_EQ(entry->number, 0);
}

// The unit's variable table as the engine reads it, for a table whose numbers do not run in
// sequence: each (name, number) in order, then the closing null pair.
inline void ExpectVariables(const char* modulePath, const char* unit,
                            std::initializer_list<std::pair<const char*, int32_t>> entries) {
  std::string error;
  auto module = platform::ScriptModule::Open(modulePath, &error);
  ASSERT_TRUE(module) << error;
  const int32_t index = module->FindUnit(unit);
  ASSERT_GE(index, 0);
  const frame::UnitVariableEntry* table = module->GetUnitVariables(index);
  ASSERT_NE(table, nullptr);
  for (const auto& [name, number] : entries) {
    SCOPED_TRACE(name);
    ASSERT_NE(table->name, nullptr) << "the table ends early";
    EXPECT_STREQ(table->name, name);
    EXPECT_EQ(table->number, number);
    ++table;
  }
  EXPECT_EQ(table->name, nullptr);
  EXPECT_EQ(table->number, 0);
}

struct UnitWaits;

// A player standing in a camera volume of a unit: the volume, the occupancy bits, the camera
// given to that player's view and the camera state it leaves.
struct VolumeCameraCase {
  const char* name;
  int32_t volume;
  int32_t occupants;
  Texts camera;
  int32_t state;
};

class UnitPlay {
 protected:
  virtual ~UnitPlay() = default;

  // Loads the module and finds the unit; the players are placed by the test.
  void Open(const char* modulePath, const char* unit, int32_t unitNumber) {
    std::string error;
    auto opened = platform::ScriptModule::Open(modulePath, &error);
    ASSERT_TRUE(opened) << error;
    module_ = *opened;
    index_ = module_.FindUnit(unit);
    ASSERT_GE(index_, 0) << unit;
    unitNumber_ = unitNumber;
  }

  sim::World& world() { return engine_.world(); }
  int32_t& Var(int32_t n) { return world().Variable(n); }
  // A variable of the unit, by its name in the unit's table.
  int32_t& Var(const char* name) {
    for (const frame::UnitVariableEntry* e = module_.GetUnitVariables(index_); e->name; ++e)
      if (std::string(e->name) == name) return world().Variable(e->number);
    ADD_FAILURE() << "no variable " << name;
    static int32_t none;
    return none;
  }
  uint32_t& Mode() { return engine_.context().modeFlags; }
  void TraceOn() { engine_.context().traceFlags = engine::TraceLines; }
  void TraceOff() { engine_.context().traceFlags = 0; }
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

  // Whether the players listen, so that every voice line playing after a tick ends with it (as
  // they do unless a test says), or let lines play on until the test ends them.
  void SetListening(bool listening) { listening_ = listening; }
  // Every voice line playing now ends, as if it had been heard to its end.
  void HearPlayingLines() {
    for (engine::VoiceHandle h = 1; world().Voice(h) != nullptr; ++h) {
      if (world().Voice(h)->playing) world().FinishVoiceLine(h);
    }
  }
  // What the players do before a tick and after it; nothing unless a test's fixture says.
  virtual void BeforeTick() {}
  virtual void AfterTick() {}

  // One tick of the unit; the players listen unless the test has them let lines play on.
  void Tick() {
    BeforeTick();
    engine_.Tick(module_.RunUnit, index_, unitNumber_);
    if (listening_) HearPlayingLines();
    AfterTick();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  void TicksUntil(int32_t tick) {
    while (engine_.tick() < tick) Tick();
  }
  // Ticks after each of which every line playing is heard to its end.
  void TicksHearingLines(int n) {
    for (int i = 0; i < n; ++i) {
      Tick();
      HearPlayingLines();
    }
  }
  // Plays until a tick does `call`: that tick, or -1 when it does not come within `limit`. The
  // players listen while it plays, every line playing after a tick heard to its end.
  int32_t PlayUntil(const std::string& call, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      const std::size_t mark = engine_.Mark();
      TicksHearingLines(1);
      if (Contains(DidNowSince(mark), call)) return engine_.tick();
    }
    return -1;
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
  // Player one presses advance for one tick.
  void PressAdvance() { Press(engine::ButtonSkip); }
  // A player presses a button for one tick.
  void Press(int32_t button, int32_t player = engine::ButtonPlayerOne) {
    world().SetButton(player, button, true);
    Tick();
    world().SetButton(player, button, false);
  }
  // Plays to `last` and gives what each tick did, by tick (ticks that did nothing left out).
  std::map<int32_t, Texts> PlayTo(int32_t last) {
    std::map<int32_t, Texts> did;
    while (engine_.tick() < last) {
      const std::size_t mark = engine_.Mark();
      Tick();
      if (Texts now = DidNowSince(mark); !now.empty()) did[engine_.tick()] = std::move(now);
    }
    return did;
  }
  // Buttons held for one tick: {player index, button} pairs.
  void Press(std::initializer_list<std::pair<int32_t, int32_t>> presses) {
    for (auto [player, button] : presses) world().SetButton(player, button, true);
    Tick();
    for (auto [player, button] : presses) world().SetButton(player, button, false);
  }
  // Plays until `done` holds after a tick: that tick, or -1 when it does not within `limit`.
  template <class Done>
  int32_t PlayUntilHolds(Done done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      if (done()) return engine_.tick();
    }
    return -1;
  }

  // Plays the unit's main road with the line trace on and checks it against the unit's waits
  // (ExpectWaitsOnRoad below); when the unit lists blocks that run once, plays on
  // PlayOnAfterRoad ticks after the road, the unit still ticked after its hand-over.
  void ExpectRoad(const std::string& unit, const UnitWaits& waits,
                  const std::function<void()>& road);

  int32_t Now() const { return engine_.tick(); }
  // Ticks up to `last` (pressing advance on tick `pressAt`): what each tick that did something
  // did, by tick.
  std::map<int32_t, Texts> RoadTo(int32_t last, int32_t pressAt = 0) {
    std::map<int32_t, Texts> did;
    while (engine_.tick() < last) {
      const std::size_t mark = engine_.Mark();
      if (engine_.tick() + 1 == pressAt) {
        PressAdvance();
      } else {
        Tick();
      }
      if (Texts now = DidNowSince(mark); !now.empty()) did[engine_.tick()] = std::move(now);
    }
    return did;
  }

  // The calls a tick made, without look-ups and trace.
  Texts DidOn(int32_t tick) {
    return sim::Texts(
        sim::Without(sim::WithoutLookups(sim::OfTick(engine_.log(), tick)), sim::LogKind::Trace));
  }
  Texts Did() { return DidOn(engine_.tick()); }
  // Both players in `unit`, then one standing in the case's volume: on that tick the case's
  // camera goes to his view, and his camera state is the case's.
  void ExpectVolumeCamera(int32_t unit, const VolumeCameraCase& c) {
    Place(unit, unit);
    Ticks(3);
    world().SetOccupants(unit, c.volume, c.occupants);
    Tick();
    EXPECT_TRUE(ContainsRun(Did(), c.camera));
    const char* stateOf =
        c.occupants == engine::OccupantPlayerOne ? "g_camerastate1" : "g_camerastate2";
    EXPECT_EQ(Var(stateOf), c.state);
  }
  // The calls since a mark (engine_.Mark()), without look-ups and trace.
  Texts DidSince(std::size_t mark) {
    return sim::Texts(sim::Without(sim::WithoutLookups(engine_.Since(mark)), sim::LogKind::Trace));
  }
  // The running tick's calls, as Did() gives them, read from a mark taken before the tick began:
  // the log's entries run in tick order, so a play that waits tick by tick reads each entry once.
  Texts DidNowSince(std::size_t mark) {
    return sim::Texts(
        sim::Without(sim::WithoutLookups(sim::OfTick(engine_.Since(mark), engine_.tick())),
                     sim::LogKind::Trace));
  }
  // Every call of the play so far, without look-ups and trace.
  Texts All() { return DidSince(0); }
  // Every line the running tick logged, look-ups and trace included.
  Texts Logged() { return sim::Texts(sim::OfTick(engine_.log(), engine_.tick())); }
  // The trace lines and prints of the running tick.
  Texts TraceNow() {
    return sim::Texts(
        sim::Without(sim::Without(sim::OfTick(engine_.log(), engine_.tick()), sim::LogKind::Call),
                     sim::LogKind::Lookup));
  }
  // How often the log holds this line, look-ups and trace included.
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
  // The first tick after `after` that logged this line, or -1.
  int32_t FirstTickOf(const std::string& call, int32_t after = 0) {
    for (const sim::LogEntry& e : engine_.log())
      if (e.tick > after && e.text == call) return e.tick;
    return -1;
  }

  // Under a service record of another event version the unit does nothing on a tick but print
  // its version message.
  void ExpectOnlyTheVersionMessage(const std::string& unit) {
    engine_.services().eventVersion = engine::EventVersion - 1;
    Tick();
    EXPECT_EQ(sim::Texts(sim::OfTick(engine_.log(), engine_.tick())),
              Texts{"wrong event version for " + unit});
  }

  platform::ScriptModule module_{};
  int32_t index_ = -1;
  int32_t unitNumber_ = 0;
  sim::Engine engine_;
  bool listening_ = true;
};

// A unit's world as a plain fixture and as a table of cases: `World` is a UnitPlay whose
// OpenWorld() loads the unit and sets its world up.
template <class World>
class WorldTest : public World, public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(this->OpenWorld()); }
};
template <class World, class Case>
class WorldCases : public World, public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(this->OpenWorld()); }
};

// The event blocks of `unit` that printed a line trace in `log`, such as "event01_block2": a
// block that never waits prints none.
inline std::set<std::string> TracedBlocks(const sim::Log& log, const std::string& unit) {
  std::set<std::string> blocks;
  const std::string prefix = unit + "_event";
  for (const sim::LogEntry& e : log) {
    if (e.kind != sim::LogKind::Trace || !e.text.starts_with(prefix)) continue;
    blocks.insert(e.text.substr(unit.size() + 1, e.text.find("_line") - unit.size() - 1));
  }
  return blocks;
}

// --- Wait tables ---
//
// Each unit's test carries the table of its script's waits, and plays its main road once through
// ExpectWaitsOnRoad: every wait the road passes must be in the table, at the line the trace
// prints, and a timed wait must hold its block for exactly the ticks its length gives. The same
// holds for the unit's procedures ("zo18_proc_apc_behavior_block2_line 433"), each with a table
// of its own, and for the blocks the unit runs once in its life, which must print their arming
// line (line 0) exactly once along the road and a few hundred ticks after it.

// One wait of a unit's script: the block that waits, the line the trace prints while it waits,
// and for a timed wait its length in the script's time units (0 for a wait on a condition, a
// look-up or a procedure call). A wait that no road can hold (a call that always ends in its
// tick) says why in `neverHeld`; the road must then never hold it.
struct Wait {
  int32_t event;
  int32_t block;
  int32_t line;
  float frames;
  const char* neverHeld = nullptr;
};
using WaitTable = std::vector<Wait>;

// The waits of one of the unit's procedures as the unit carries it: rows of event 0.
struct ProcedureWaits {
  std::string procedure;
  WaitTable table;
};

// An event block of the unit.
struct EventBlock {
  int32_t event;
  int32_t block;
};

// The ticks played on after the road when a unit lists blocks that run once: the unit is still
// ticked after its hand-over, and a block whose flag a later block resets fires again in them.
inline constexpr int PlayOnAfterRoad = 300;

// What the road through a unit is checked against: its events' waits, its procedures' waits,
// and the traced event blocks that run once in the unit's life (a block that never waits
// prints no trace and cannot be counted here).
//
// While the unit plays on after the road, the engine's music flag is up on its record: a music
// or sound start that lost its once-flag starts again there. A unit whose music block runs again
// for as long as the flag is up (it has no once-flag) says `musicFlagAfterRoad = false`.
struct UnitWaits {
  WaitTable events;
  std::vector<ProcedureWaits> procedures = {};
  std::vector<EventBlock> runOnce = {};
  bool musicFlagAfterRoad = true;
};

inline std::string WaitName(int32_t event, int32_t block, int32_t line) {
  char name[64];
  std::snprintf(name, sizeof name, "event%02d block %d line %d", static_cast<int>(event),
                static_cast<int>(block), static_cast<int>(line));
  return name;
}
inline std::string ProcedureWaitName(const std::string& procedure, int32_t block, int32_t line) {
  return procedure + " block " + std::to_string(block) + " line " + std::to_string(line);
}

// The ticks a timed wait of `frames` holds its block at `frameTime` per tick, and so the ticks
// in a row on which the trace prints its line: the wait is set on one tick; on each later tick
// the block's timer steps down by the frame time before the block resumes, and the block goes
// on in the first tick the timer is 0 or less. -1 when the timer never runs down.
inline int32_t TicksHeld(float frames, float frameTime) {
  if (!(frameTime > 0.0f)) return frames > 0.0f ? -1 : 0;
  int32_t ticks = 0;
  for (float timer = frames; timer > 0.0f; timer -= frameTime) ++ticks;
  return ticks;
}

struct WaitReport {
  Texts faults;      // traced waits a table does not give, timed waits held wrongly, blocks
                     // listed as running once that ran another number of times
  Texts notReached;  // the tables' waits the road never reached, in table order
  Texts notWhole;    // timed waits the road reached but never held from start to end
  Texts untabled;    // procedures that printed a trace line but have no table
  int32_t reached = 0;
  int32_t all = 0;        // the waits of all tables
  int32_t neverHeld = 0;  // those listed as never held
};

// Checks the line trace of `unit`'s event and procedure blocks, as logged on ticks first..last,
// against its tables. A block's wait is the run of ticks in a row on which the block prints the
// same line (line 0 is the block being armed, no wait). A timed wait is judged only when the log
// shows it whole (set after `first` and over before `last`) and when its block printed one line
// a tick (a procedure run by several instances at once prints theirs side by side).
inline WaitReport CheckWaits(const sim::Log& log, const std::string& unit, const UnitWaits& waits,
                             float frameTime, int32_t first, int32_t last) {
  WaitReport report;
  // A block of the unit: its event (as "event01") or procedure ("proc NAME"), and its number.
  using Block = std::pair<std::string, int32_t>;
  using Key = std::tuple<std::string, int32_t, int32_t>;
  const auto eventScope = [](int32_t event) { return WaitName(event, 0, 0).substr(0, 7); };
  const auto name = [](const Key& key) {
    const auto& [scope, block, line] = key;
    return scope.starts_with("proc ") ? ProcedureWaitName(scope.substr(5), block, line)
                                      : scope + " block " + std::to_string(block) + " line " +
                                            std::to_string(line);
  };
  std::map<Key, const Wait*> rows;
  std::vector<Key> order;
  std::set<std::string> tabled;
  const auto add = [&](const std::string& scope, int32_t block, const Wait& w) {
    const Key key{scope, block, w.line};
    if (!rows.emplace(key, &w).second) {
      report.faults.push_back(name(key) + " is in the table twice");
      return;
    }
    order.push_back(key);
  };
  for (const Wait& w : waits.events) add(eventScope(w.event), w.block, w);
  for (const ProcedureWaits& p : waits.procedures) {
    tabled.insert("proc " + p.procedure);
    for (const Wait& w : p.table) add("proc " + p.procedure, w.block, w);
  }

  // The unit's trace lines on the ticks checked, read as (block, line).
  struct Line {
    int32_t tick;
    Block block;
    int32_t line;
  };
  std::vector<Line> lines;
  std::set<std::string> untabled;
  const std::string prefix = unit + "_";
  for (const sim::LogEntry& e : log) {
    if (e.kind != sim::LogKind::Trace || e.tick < first || e.tick > last ||
        !e.text.starts_with(prefix))
      continue;
    const std::string rest = e.text.substr(prefix.size());
    int event = 0, block = 0, line = 0, length = 0;
    if (rest.starts_with("event")) {
      if (std::sscanf(rest.c_str(), "event%d_block%d_line %d%n", &event, &block, &line,
                      &length) != 3 ||
          rest[length] != '\0')
        continue;
      lines.push_back({e.tick, {eventScope(event), block}, line});
    } else if (rest.starts_with("proc_")) {
      const std::size_t at = rest.rfind("_block");
      if (at == std::string::npos || at <= 5) continue;
      if (std::sscanf(rest.c_str() + at, "_block%d_line %d%n", &block, &line, &length) != 2 ||
          rest[at + length] != '\0')
        continue;
      const std::string scope = "proc " + rest.substr(5, at - 5);
      if (tabled.count(scope) == 0) {
        untabled.insert(scope.substr(5));
        continue;
      }
      lines.push_back({e.tick, {scope, block}, line});
    }
  }
  if (lines.empty() && untabled.empty())
    report.faults.push_back("the road printed no trace line of " + unit);
  report.untabled.assign(untabled.begin(), untabled.end());

  // Blocks that printed more than one line on a tick: their waits are not timed.
  std::set<Block> crowded;
  {
    std::map<Block, int32_t> lastTick;
    for (const Line& l : lines) {
      auto [at, fresh] = lastTick.try_emplace(l.block, l.tick);
      if (!fresh && at->second == l.tick) crowded.insert(l.block);
      at->second = l.tick;
    }
  }

  struct Run {
    int32_t line = 0;
    int32_t from = 0;
    int32_t to = 0;
  };
  std::map<Block, Run> runs;  // by block: the wait it is in
  std::set<Key> reached, judged, unknown;
  const auto close = [&](const Block& block, const Run& run) {
    if (run.line == 0) return;
    const Key key{block.first, block.second, run.line};
    const std::string ticks =
        " (ticks " + std::to_string(run.from) + "-" + std::to_string(run.to) + ")";
    const auto entry = rows.find(key);
    if (entry == rows.end()) {
      if (unknown.insert(key).second)
        report.faults.push_back("traced wait not in the table: " + name(key) + ticks);
      return;
    }
    const Wait& w = *entry->second;
    if (w.neverHeld != nullptr) {
      if (reached.insert(key).second)
        report.faults.push_back(name(key) + " is listed as never held (" + w.neverHeld +
                                "), the road held it" + ticks);
      return;
    }
    reached.insert(key);
    if (w.frames == 0.0f || run.from <= first || run.to >= last || crowded.count(block) != 0)
      return;
    judged.insert(key);
    const int32_t expected = TicksHeld(w.frames, frameTime);
    const int32_t held = run.to - run.from + 1;
    if (held != expected) {
      report.faults.push_back(name(key) + ": a wait of " + testing::PrintToString(w.frames) +
                              " holds " + std::to_string(expected) + " ticks at frame time " +
                              testing::PrintToString(frameTime) + ", the trace held it " +
                              std::to_string(held) + ticks);
    }
  };
  for (const Line& l : lines) {
    Run& run = runs[l.block];
    if (l.line != 0 && l.line == run.line && (l.tick == run.to + 1 || l.tick == run.to)) {
      run.to = l.tick;
      continue;
    }
    close(l.block, run);
    run = Run{l.line, l.tick, l.tick};
  }
  for (const auto& [block, run] : runs) close(block, run);

  for (const Key& key : order) {
    const Wait& w = *rows.at(key);
    ++report.all;
    if (w.neverHeld != nullptr) {
      ++report.neverHeld;
    } else if (reached.count(key) == 0) {
      report.notReached.push_back(name(key));
    } else if (w.frames != 0.0f && judged.count(key) == 0) {
      report.notWhole.push_back(name(key));
    }
  }
  report.reached = static_cast<int32_t>(reached.size());
  return report;
}

// The blocks of `blocks` that `unit` did not arm exactly once (a line-0 trace line each time)
// on the ticks logged. A block held at a wait with no line of its own before its first line
// prints line 0 on each tick it waits: such a block is not listed.
inline Texts CheckRunOnce(const sim::Log& log, const std::string& unit,
                          const std::vector<EventBlock>& blocks) {
  std::map<std::pair<int32_t, int32_t>, int32_t> armed;
  const std::string prefix = unit + "_event";
  for (const sim::LogEntry& e : log) {
    if (e.kind != sim::LogKind::Trace || !e.text.starts_with(prefix)) continue;
    int event = 0, block = 0, length = 0;
    const char* rest = e.text.c_str() + prefix.size();
    if (std::sscanf(rest, "%d_block%d_line 0%n", &event, &block, &length) == 2 &&
        rest[length] == '\0')
      ++armed[{event, block}];
  }
  Texts faults;
  for (const EventBlock& b : blocks) {
    const int32_t times = armed[{b.event, b.block}];
    if (times != 1) {
      char block[40];
      std::snprintf(block, sizeof block, "event%02d block %d", static_cast<int>(b.event),
                    static_cast<int>(b.block));
      faults.push_back(std::string(block) + " runs once, the road ran it " +
                       std::to_string(times) + " times");
    }
  }
  return faults;
}
inline WaitReport CheckWaits(const sim::Log& log, const std::string& unit, const WaitTable& table,
                             float frameTime, int32_t first, int32_t last) {
  return CheckWaits(log, unit, UnitWaits{table}, frameTime, first, last);
}

// Plays `road` (the unit's main road, which leaves the trace on) with the line trace on and
// checks the waits it passes against `unit`'s tables. `playOn` is played after the road when the
// unit lists blocks that run once.
inline WaitReport PlayRoadThroughWaits(sim::Engine& engine, const std::string& unit,
                                       const UnitWaits& waits, const std::function<void()>& road,
                                       const std::function<void()>& playOn = {}) {
  engine::ScriptContext& context = engine.context();
  const uint32_t traceFlags = context.traceFlags;
  const float frameTime = context.frameTime;
  context.traceFlags |= engine::TraceLines;
  const std::size_t mark = engine.Mark();
  const int32_t first = engine.tick() + 1;
  road();
  const int32_t roadEnd = engine.tick();
  if (!waits.runOnce.empty() && playOn) {
    context.traceFlags |= engine::TraceLines;
    playOn();
  }
  context.traceFlags = traceFlags;
  // The waits are judged on the road; the blocks' runs are counted on it and after it.
  const sim::Log log = engine.Since(mark);
  WaitReport report = CheckWaits(log, unit, waits, frameTime, first, roadEnd);
  for (std::string& fault : CheckRunOnce(log, unit, waits.runOnce))
    report.faults.push_back(std::move(fault));
  return report;
}
inline WaitReport PlayRoadThroughWaits(sim::Engine& engine, const std::string& unit,
                                       const WaitTable& table, const std::function<void()>& road) {
  return PlayRoadThroughWaits(engine, unit, UnitWaits{table}, road);
}

// The same as a test's check: each fault fails the test; the waits the road never reached are
// named (the unit's other tests reach them), and how many of all it held.
inline void ExpectWaitsOnRoad(sim::Engine& engine, const std::string& unit,
                              const UnitWaits& waits, const std::function<void()>& road,
                              const std::function<void()>& playOn = {}) {
  const WaitReport report = PlayRoadThroughWaits(engine, unit, waits, road, playOn);
  for (const std::string& fault : report.faults) ADD_FAILURE() << unit << ": " << fault;
  std::string notReached;
  for (const std::string& wait : report.notReached) {
    std::cout << "[ waits    ] " << unit << ": not reached on the main road: " << wait << "\n";
    notReached += (notReached.empty() ? "" : "; ") + wait;
  }
  for (const std::string& wait : report.notWhole) {
    std::cout << "[ waits    ] " << unit << ": timed wait not held whole on the main road: " << wait
              << "\n";
  }
  if (!report.untabled.empty()) {
    std::cout << "[ waits    ] " << unit << ": procedures traced without a table:";
    for (const std::string& procedure : report.untabled) std::cout << " " << procedure;
    std::cout << "\n";
  }
  const std::string held = std::to_string(report.reached) + " of " + std::to_string(report.all);
  std::cout << "[ waits    ] " << unit << ": " << held << " wait lines held on the main road";
  if (report.neverHeld != 0) std::cout << " (" << report.neverHeld << " no road can hold)";
  std::cout << "\n";
  ::testing::Test::RecordProperty("waits_held", held);
  ::testing::Test::RecordProperty("waits_not_reached", notReached);
}
inline void ExpectWaitsOnRoad(sim::Engine& engine, const std::string& unit, const WaitTable& table,
                              const std::function<void()>& road) {
  ExpectWaitsOnRoad(engine, unit, UnitWaits{table}, road);
}

inline void UnitPlay::ExpectRoad(const std::string& unit, const UnitWaits& waits,
                                 const std::function<void()>& road) {
  ExpectWaitsOnRoad(engine_, unit, waits, road, [&] {
    int16_t& flags = engine_.Unit(unitNumber_).stateFlags;
    const int16_t before = flags;
    if (waits.musicFlagAfterRoad) flags = static_cast<int16_t>(flags | engine::UnitFlagMusic);
    Ticks(PlayOnAfterRoad);
    flags = before;
  });
}

// Every call of the play so far that starts, stops or queues music, in order: a music chain
// held on past its last step shows each step once, and a step whose once-flag is lost again.
inline Texts MusicCalls(const sim::Engine& engine) {
  Texts calls;
  for (const sim::LogEntry& e : engine.log()) {
    if (e.text.starts_with("SetMusicChannel(") || e.text.starts_with("QueueMusicTrack("))
      calls.push_back(e.text);
  }
  return calls;
}

}  // namespace area_test
