// The runner: loads a module through the platform loader and plays a unit in the stand-in
// engine, printing what the unit did tick by tick; a patient play goes on from unit to unit.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "sim/call_log.h"

namespace tools {

inline constexpr int32_t DefaultPatience = 50;
inline constexpr int32_t DefaultPatientTicks = 5000000;

struct RunOptions {
  std::string modulePath;
  std::string unitName;
  int32_t ticks = 1;             // in a patient play, the most it may take (DefaultPatientTicks)
  std::optional<int32_t> flags;  // the unit record's state flags; else the unit's default
  bool trace = false;            // show the line trace
  bool verbose = false;          // show the pure look-ups too
  // Show only the road of a patient play (its "== " headings, its chapter ends, its last line)
  // or a soak play's last line: no ticks.
  bool quiet = false;
  // A patient play: level data made as the units look it up, one event after each question
  // asked on this many ticks in a row, on from unit to unit as the game goes (tools/play_on.h).
  std::optional<int32_t> patience;
  // A patient play of a co-op session: both players are people (IsCoopSession 1), and wherever
  // the scripts wait for both of them in one volume, the world walks both in.
  bool coop = false;
  // A soak play: the random world of this seed, every tick checked for the soak's faults, until
  // the first fault (exit code 1) or the last tick (DefaultSoakTicks unless told).
  std::optional<uint32_t> randomSeed;
};

// Reads `scriptrun MODULE.so UNIT [--ticks N] [--flags 0xNNN] [--trace] [--verbose] [--quiet]
// [--patient [N] [--coop] | --random SEED]`. Nullopt with a one-line *error for anything it
// cannot read.
std::optional<RunOptions> ParseArguments(int argc, const char* const* argv, std::string* error);

// Plays the unit: a "tick N" heading and one line per engine call for every tick on which the
// unit did something, a "* " line for each event of a patient or random world (no ticks in a
// quiet play); in a patient play a "== " heading for each unit entered (the first one saying so
// in a co-op session), a "-- " line for each chapter that ends and a last line that says where
// and why the play stopped, and after a soak play its fault or its absence. Returns the process
// exit code; errors go to err as one line.
int Play(const RunOptions& options, std::ostream& out, std::ostream& err);

// One tick's report: its heading and the lines the options show, nothing when none is shown.
void ReportTick(const sim::Log& entries, int32_t tick, const RunOptions& options,
                std::ostream& out);

}  // namespace tools
