// A patient play that goes on as the game does between units: it follows a hand-over into the
// unit named (in the module of that unit's area, from the first module's folder), walks the
// players on foot into the next unit of the story order once a unit has nothing left to wait
// for, and starts the next chapter when a chapter's last unit opens the "chapterstats" screen.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "platform/loader.h"
#include "tools/runner.h"

namespace tools {

// A unit of a loaded module, as the engine runs it.
struct PlayedUnit {
  platform::ScriptModule module;
  int32_t index;   // FindUnit's answer
  int32_t number;  // its unit number
};

// Plays `first` patiently from tick 1 and on from unit to unit: a "== name, tick N" heading
// for each unit entered, the ticks as ReportTick shows them, and a last line "play stops on
// tick N: ..." that says why: the game has ended (the credits are running), the next unit is
// not built yet (no module file, or the module has no such unit), the unit has nothing left to
// wait for and none follows it, or the tick limit. Returns the process exit code.
int PlayOn(const RunOptions& options, const PlayedUnit& first, std::ostream& out);

}  // namespace tools
