// The runner: loads a module through the platform loader and plays one unit in the stand-in
// engine, printing what the unit did tick by tick.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace tools {

inline constexpr int32_t DefaultPatience = 1000;
inline constexpr int32_t DefaultPatientTicks = 20000;

struct RunOptions {
  std::string modulePath;
  std::string unitName;
  int32_t ticks = 1;             // in a patient play, the most it may take (DefaultPatientTicks)
  std::optional<int32_t> flags;  // the unit record's state flags; else the unit's default
  bool trace = false;            // show the line trace
  bool verbose = false;          // show the pure look-ups too
  // A patient play: level data made as the unit looks it up, one event after each question
  // asked on this many ticks in a row, until the unit hands over to another unit.
  std::optional<int32_t> patience;
  // A soak play: the random world of this seed, every tick checked for the soak's faults, until
  // the first fault (exit code 1) or the last tick (DefaultSoakTicks unless told).
  std::optional<uint32_t> randomSeed;
};

// Reads `scriptrun MODULE.so UNIT [--ticks N] [--flags 0xNNN] [--trace] [--verbose]
// [--patient [N] | --random SEED]`. Nullopt with a one-line *error for anything it cannot read.
std::optional<RunOptions> ParseArguments(int argc, const char* const* argv, std::string* error);

// Plays the unit: a "tick N" heading and one line per engine call for every tick on which the
// unit did something, a "* " line for each event of a patient or random world, after a patient
// play the hand-over or its absence, and after a soak play its fault or its absence. Returns
// the process exit code; errors go to err as one line.
int Play(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tools
