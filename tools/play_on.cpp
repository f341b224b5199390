// The patient play from unit to unit: the tick loop, the choice of the next unit and its module.
#include "tools/play_on.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "sim/engine.h"
#include "sim/story.h"
#include "sim/unit_names.h"

namespace tools {
namespace {

// Where the play goes after a tick: a unit to enter (with the event its arrival shows and the
// chapter its statistics screen ended, if any), or the reason it stops.
struct Onward {
  int32_t unit = 0;
  std::string arrival;
  std::string stop;
  int32_t chapterEnded = 0;
};

std::string NameOf(int32_t unit) { return sim::UnitNameOf(unit); }

// The folder of a module path, with its separator; "" for a bare file name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The module file of a unit's area: the letters its name starts with ("su11" -> su_scripts.so).
std::string ModuleFileOf(const std::string& name) {
  return name.substr(0, name.find_first_of("0123456789")) + "_scripts.so";
}

// The unit the game goes to, loaded from `folder` (each module once per process); nullopt with
// *why set when it is not built yet or cannot be played.
std::optional<PlayedUnit> Load(const std::string& folder, int32_t unit, std::string* why) {
  const std::string name = NameOf(unit);
  const std::string file = ModuleFileOf(name);
  std::error_code ignored;
  if (!std::filesystem::exists(folder + file, ignored)) {
    *why = name + " is not built yet (no module file " + file + ")";
    return std::nullopt;
  }
  std::string error;
  const auto module = platform::ScriptModule::Open(folder + file, &error);
  if (!module) {
    *why = name + " cannot be played (" + error + ")";
    return std::nullopt;
  }
  const int32_t index = module->FindUnit(name.c_str());
  if (index < 0) {
    *why = name + " is not built yet (" + file + " has no unit " + name + ")";
    return std::nullopt;
  }
  return PlayedUnit{*module, index, unit};
}

// What the game does after a tick of `unit`: a chapter's last unit that has opened the
// statistics screen starts the next chapter; a hand-over by name goes to that unit (a unit
// that names itself has not handed over); a unit with nothing left to wait for is left on foot.
Onward OnwardFrom(sim::Engine& engine, int32_t unit) {
  const sim::World& world = engine.world();
  if (world.chapterStatsOpen && sim::EndsChapter(unit) && sim::FirstOfNextChapter(unit) != 0) {
    return {sim::FirstOfNextChapter(unit), {}, {}, sim::ChapterNumberOf(unit)};
  }
  if (world.currentUnit != unit) return {world.currentUnit, {}, {}};
  if (engine.QuietTicks() < OnFootTicks) return {};
  if (const int32_t next = sim::NextInStory(unit); next != 0) {
    return {next, "players walk into " + NameOf(next), {}};
  }
  return {0, {}, NameOf(unit) + " has nothing left to wait for, and no unit follows it on foot"};
}

}  // namespace

int PlayOn(const RunOptions& options, const PlayedUnit& first, std::ostream& out) {
  const std::string folder = FolderOf(options.modulePath);
  const int32_t patience = options.patience.value_or(DefaultPatience);
  sim::Engine engine(sim::Patience{patience, PlayOutTicks});
  if (options.trace) engine.context().traceFlags = engine::TraceLines;
  engine.Keep(sim::LogKind::Lookup, options.verbose && !options.quiet);
  if (options.quiet) {
    for (sim::LogKind kind : {sim::LogKind::Call, sim::LogKind::Trace, sim::LogKind::Print,
                              sim::LogKind::NoService, sim::LogKind::Event}) {
      engine.Keep(kind, false);
    }
  }
  // Player one stands in the first unit. Player two does too in the first unit of a chapter
  // after the first, which the players enter together from the statistics screen; elsewhere
  // player two stands outside any unit, so that a unit's pull-in of a lagging partner has
  // something to do.
  engine.world().Player(1).record.unitNumber = static_cast<int16_t>(first.number);
  engine.world().Player(2).record.unitNumber =
      static_cast<int16_t>(sim::FollowsAChapter(first.number) ? first.number : 0);
  engine.world().currentUnit = first.number;
  engine.world().coop = options.coop ? 1 : 0;

  PlayedUnit playing = first;
  engine::UnitRecord* record = &engine.Unit(playing.number);
  // The unit's music is set up as the players arrive, and the unit itself as it loads: both on
  // its first tick only.
  bool arriving = true;
  auto stop = [&](const std::string& why) {
    out << "play stops on tick " << engine.tick() << ": " << why << '\n';
    return 0;
  };
  out << "== " << NameOf(playing.number) << ", tick 1" << (options.coop ? ", a co-op session" : "")
      << '\n';
  for (int32_t t = 0; t < options.ticks; ++t) {
    const int32_t flags = options.flags.value_or(arriving ? engine::UnitFlagMusic | engine::UnitFlagSetUp : 0);
    record->stateFlags = static_cast<int16_t>(flags);
    arriving = false;
    engine.Tick(playing.module.RunUnit, playing.index, *record);
    if (!options.quiet) ReportTick(engine.log(), engine.tick(), options, out);
    engine.ForgetLog();
    if (engine.GameEnded()) return stop("the game has ended (the credits are running)");
    const Onward onward = OnwardFrom(engine, playing.number);
    if (!onward.stop.empty()) return stop(onward.stop);
    if (onward.unit == 0) continue;
    if (onward.chapterEnded != 0) {
      out << "-- chapter " << onward.chapterEnded << " ends on tick " << engine.tick() << '\n';
    }
    std::string why;
    const auto next = Load(folder, onward.unit, &why);
    if (!next) return stop(why);
    playing = *next;
    arriving = true;
    engine.EnterUnit(playing.number, onward.arrival);
    record = &engine.Unit(playing.number);
    out << "== " << NameOf(playing.number) << ", tick " << engine.tick() + 1 << '\n';
  }
  return stop("tick limit reached in " + NameOf(playing.number));
}

}  // namespace tools
