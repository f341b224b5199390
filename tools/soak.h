// A soak play: one unit of a loaded module run tick by tick in the random world of a seed, each
// tick checked for the faults a unit must never show: a call into a slot outside the service
// table, a debug print that is not its own line trace (or its version message), a line trace
// while the trace is off, and a write to a byte only the engine may write (records, service
// record, context, or a script variable that is not the unit's own). A pending list that grows
// past its capacity shows as the kit's own print in checked builds. Crashes and hangs are
// reported by SoakWatch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "sim/engine.h"

namespace tools {

// How long a soak plays each unit, unless told otherwise.
inline constexpr int32_t DefaultSoakTicks = 1500;

class SoakPlay {
 public:
  // Plays the unit at `index` of the module, numbered `unitNumber`, named `unitName`.
  SoakPlay(const platform::ScriptModule& module, int32_t index, int32_t unitNumber,
           std::string unitName, uint32_t seed);

  // Runs the next tick; the fault it showed, if any.
  std::optional<std::string> Tick();

  sim::Engine& engine() { return engine_; }

 private:
  std::optional<std::string> FaultOf(const sim::LogEntry& entry);

  platform::ScriptModule module_;
  int32_t index_;
  int32_t unitNumber_;
  std::string unitName_;
  sim::Engine engine_;
  std::vector<uint8_t> ownVariables_;  // the unit's own words of the store, as a guard mask
};

// Whether a debug print is a line of the unit's trace: "em3_event01_block4_line 112" or
// "em3_proc_setcamera_block0_line 21".
bool IsTraceLineOf(const std::string& unitName, const std::string& text);

// The command that plays the same world again up to a tick: ReplayCommand(...) + " --ticks 120"
// is "scriptrun /path/em_scripts.so em3 --random 7 --ticks 120".
std::string ReplayCommand(const std::string& modulePath, const std::string& unitName,
                          uint32_t seed);

// Reports the soak play under way if the process dies or a tick does not end: a crash, a
// sanitizer's halt or an abort prints it before the process ends as it would have; a tick
// still running after `HangSeconds` prints it as a hang and ends the process.
class SoakWatch {
 public:
  static constexpr unsigned HangSeconds = 60;
  // Watches the play of a unit; `replay` is its ReplayCommand, for the report.
  static void Begin(const std::string& unitName, uint32_t seed, const std::string& replay,
                    unsigned hangSeconds = HangSeconds);
  // A tick starts: the hang clock starts afresh.
  static void TickStarted(int32_t tick);
  static void End();
};

}  // namespace tools
