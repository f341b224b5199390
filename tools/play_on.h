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

// What the players do themselves (fight, press, use, walk on) comes at least this many ticks
// after the last event, however patient the play: longer than the scripted sequences the units
// run on an event (a door opening, a hostage led away, a strike coming down), so those play out
// first at any patience.
inline constexpr int32_t PlayOutTicks = 300;

// A unit that names no next unit is left on foot once it has had nothing left to wait for during
// this many ticks, however patient the play: longer than the units' timed waits before what
// follows them (a lift's ride), and within the time a way on stands open (em94's doors).
inline constexpr int32_t OnFootTicks = 1000;

// A unit of a loaded module, as the engine runs it.
struct PlayedUnit {
  platform::ScriptModule module;
  int32_t index;   // FindUnit's answer
  int32_t number;  // its unit number
};

// Plays `first` patiently from tick 1 and on from unit to unit: a "== name, tick N" heading
// for each unit entered (the first "== name, tick 1, a co-op session" in a co-op session, where
// both players are people), the ticks as ReportTick shows them (none in a quiet play), a
// "-- chapter C ends on tick N" line where a chapter's statistics screen ends it, and a last line
// "play stops on tick N: ..." that says why: the game has ended (the credits are running), the
// next unit is not built yet (no module file, or the module has no such unit), the unit has
// nothing left to wait for and none follows it, or the tick limit. Returns the process exit code.
int PlayOn(const RunOptions& options, const PlayedUnit& first, std::ostream& out);

}  // namespace tools
