// The runner's argument reading, its default worlds and its tick-by-tick report.
#include "tools/runner.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <string_view>

#include "platform/loader.h"
#include "sim/engine.h"
#include "sim/unit_names.h"
#include "tools/soak.h"
#include "tools/play_on.h"

namespace tools {
namespace {

// The most ticks --ticks accepts.
constexpr int32_t MaxTicks = 10000000;
// The most ticks of patience --patient N accepts.
constexpr int32_t MaxPatience = 1000000;

// A whole number in [low, high], decimal or 0x hex; nothing else on the argument.
std::optional<int32_t> ParseNumber(const char* text, long low, long high) {
  // A null text means the option was the last argument. An empty text is refused here because
  // strtol would leave end at its terminator and pass the check below.
  if (text == nullptr || *text == '\0') return std::nullopt;
  // Cleared first so that an ERANGE seen below comes from this call alone.
  errno = 0;
  char* end = nullptr;
  // Base 0 takes decimal, 0x hex and also a leading 0 as octal, so "010" reads as 8. A sign and
  // leading blanks are accepted as well.
  const long value = std::strtol(text, &end, 0);
  // "0x800" gives 2048. "12ab" is refused because end stops at the 'a', and an out-of-range value
  // such as 70000 for --flags fails the bounds.
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Whether the argument after an option whose number is optional is meant as that number: it
// starts like one, so a malformed number is refused instead of being read as a file or unit.
bool IsNumberArgument(const char* text) {
  // Null when the option is the last argument, so the option takes no number.
  if (text == nullptr) return false;
  // A sign counts, so "--patient -5" is taken as a number and refused by its range instead of
  // being read as the module or unit.
  if (*text == '-' || *text == '+') ++text;
  return std::isdigit(static_cast<unsigned char>(*text)) != 0;
}

// What a unit finds in the stand-in world before its first tick: the players stand in it, and
// the front end has its two camera markers and the flag that asks for its camera.
int32_t SetUpWorld(sim::Engine& engine, int32_t unitNumber) {
  // Both players are placed in the unit played, so the unit sees its players present from the
  // first tick.
  sim::World& world = engine.world();
  world.Player(1).record.unitNumber = static_cast<int16_t>(unitNumber);
  world.Player(2).record.unitNumber = static_cast<int16_t>(unitNumber);
  // Only the front end gets its two placements and a camera flag. Every other unit starts with no
  // state flags.
  if (unitNumber == engine::unit::fe1) {
    world.AddPlacement(engine::unit::fe1, 2);
    world.AddPlacement(engine::unit::fe1, 3);
    // This becomes the unit record's state flags unless --flags gives others.
    return engine::UnitFlagFrontEndCamera;
  }
  return 0;
}

// Look-ups show only with --verbose and line traces only with --trace. Every other kind always
// shows, including in a quiet play, so quiet callers skip ReportTick instead.
bool Shown(const sim::LogEntry& entry, const RunOptions& options) {
  switch (entry.kind) {
    case sim::LogKind::Lookup:
      return options.verbose;
    case sim::LogKind::Trace:
      return options.trace;
    default:
      return true;
  }
}

}  // namespace

void ReportTick(const sim::Log& entries, int32_t tick, const RunOptions& options,
                std::ostream& out) {
  // The "tick N" heading is written once, before the first shown entry, and not at all when no
  // entry of the tick is shown.
  bool headed = false;
  for (const sim::LogEntry& entry : entries) {
    if (!Shown(entry, options)) continue;
    if (!headed) out << "tick " << tick << '\n';
    headed = true;
    // Events are marked "  * " to set them apart from engine calls.
    out << (entry.kind == sim::LogKind::Event ? "  * " : "  ") << entry.text << '\n';
  }
}

namespace {

// A soak play of the random world of a seed, reported tick by tick as it goes, so that a crash
// still shows the ticks before it.
int PlayRandom(const RunOptions& options, const platform::ScriptModule& module, int32_t index,
               int32_t unitNumber, std::ostream& out) {
  SoakPlay play(module, index, unitNumber, sim::UnitNameOf(unitNumber), *options.randomSeed);
  for (int32_t t = 0; t < options.ticks; ++t) {
    // The mark taken before the tick makes Since(mark) hold only this tick's entries.
    const std::size_t mark = play.engine().Mark();
    const auto fault = play.Tick();
    // The tick is reported before its fault is checked, so the faulting tick's own lines are
    // printed too.
    if (!options.quiet) ReportTick(play.engine().Since(mark), play.engine().tick(), options, out);
    if (fault) {
      out << "fault on tick " << play.engine().tick() << ": " << *fault << std::endl;
      return 1;
    }
    // Flushed every tick so that what was played reaches the output even if a later tick crashes
    // the process.
    out.flush();
  }
  out << "no fault within " << options.ticks << " ticks\n";
  return 0;
}

}  // namespace

std::optional<RunOptions> ParseArguments(int argc, const char* const* argv, std::string* error) {
  RunOptions options;
  int positional = 0;
  bool ticksGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The next argument, or null when there is none. Options that use it skip it with ++i.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--ticks") {
      const auto ticks = ParseNumber(value, 1, MaxTicks);
      if (!ticks) {
        *error = "--ticks needs a whole number from 1 to " + std::to_string(MaxTicks);
        return std::nullopt;
      }
      options.ticks = *ticks;
      ticksGiven = true;
      ++i;
    } else if (arg == "--flags") {
      const auto flags = ParseNumber(value, 0, 0xFFFF);
      if (!flags) {
        *error = "--flags needs a 16-bit number, such as 0x800";
        return std::nullopt;
      }
      options.flags = *flags;
      ++i;
    } else if (arg == "--patient") {
      // A bare --patient uses DefaultPatience. The next argument is taken as its number only when
      // it starts like one, so "--patient em3" leaves em3 as the unit name.
      options.patience = DefaultPatience;
      if (IsNumberArgument(value)) {
        // "--patient 0" is refused here, since the range starts at 1.
        options.patience = ParseNumber(value, 1, MaxPatience);
        if (!options.patience) {
          *error = "--patient takes a whole number from 1 to " + std::to_string(MaxPatience);
          return std::nullopt;
        }
        ++i;
      }
    } else if (arg == "--coop") {
      options.coop = true;
    } else if (arg == "--random") {
      const auto seed = ParseNumber(value, 0, 0x7FFFFFFF);
      if (!seed) {
        *error = "--random needs a seed, a whole number from 0 to 2147483647";
        return std::nullopt;
      }
      options.randomSeed = static_cast<uint32_t>(*seed);
      ++i;
    } else if (arg.starts_with("--")) {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    } else if (positional == 0) {
      options.modulePath = arg;
      ++positional;
    } else if (positional == 1) {
      options.unitName = arg;
      ++positional;
    } else {
      *error = "unexpected argument " + std::string(arg);
      return std::nullopt;
    }
  }
  if (positional < 2) {
    *error =
        "usage: scriptrun MODULE.so UNIT [--ticks N] [--flags 0xNNN] [--trace] [--verbose] "
        "[--quiet] [--patient [N] [--coop] | --random SEED]";
    return std::nullopt;
  }
  // These checks come after the loop, so they hold whatever order the options were given in.
  if (options.randomSeed && (options.patience || options.flags)) {
    *error = "--random makes its own world and flags: it takes no --patient or --flags";
    return std::nullopt;
  }
  if (options.coop && !options.patience) {
    *error = "--coop plays a patient co-op session: it needs --patient (a random world picks "
             "its own session)";
    return std::nullopt;
  }
  if (options.quiet && !options.patience && !options.randomSeed) {
    *error = "--quiet shows a patient or random play's headings and last line: it needs "
             "--patient or --random";
    return std::nullopt;
  }
  // Only one of these two can apply, since --random with --patient is refused above. An explicit
  // --ticks always wins.
  if (options.patience && !ticksGiven) options.ticks = DefaultPatientTicks;
  if (options.randomSeed && !ticksGiven) options.ticks = DefaultSoakTicks;
  return options;
}

int Play(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto module = platform::ScriptModule::Open(options.modulePath, &error);
  if (!module) {
    err << "scriptrun: " << error << '\n';
    return 1;
  }
  const int32_t index = module->FindUnit(options.unitName.c_str());
  if (index < 0) {
    err << "scriptrun: no unit \"" << options.unitName << "\" in " << options.modulePath << '\n';
    return 1;
  }
  // A unit number of 0 means the name is not a known unit, even though the module has a unit by
  // that name.
  const int32_t unitNumber = sim::UnitNumberOf(options.unitName.c_str());
  if (unitNumber == 0) {
    err << "scriptrun: unit \"" << options.unitName << "\" has no unit number\n";
    return 1;
  }

  // A random play is chosen before a patient one. The checks in ParseArguments leave only one of
  // the two set.
  if (options.randomSeed) return PlayRandom(options, *module, index, unitNumber, out);
  if (options.patience) return PlayOn(options, {*module, index, unitNumber}, out);

  sim::Engine engine;
  const int32_t defaultFlags = SetUpWorld(engine, unitNumber);
  // In a plain play the flags are set once, before the first tick, and stay as the unit leaves
  // them.
  engine.Unit(unitNumber).stateFlags = static_cast<int16_t>(options.flags.value_or(defaultFlags));
  if (options.trace) engine.context().traceFlags = engine::TraceLines;

  for (int32_t t = 0; t < options.ticks; ++t) {
    const std::size_t mark = engine.Mark();
    // Every tick of a plain play is reported, with no quiet option, since ParseArguments refuses
    // --quiet here.
    engine.Tick(module->RunUnit, index, unitNumber);
    ReportTick(engine.Since(mark), engine.tick(), options, out);
  }
  return 0;
}

}  // namespace tools
