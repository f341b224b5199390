// The soak: every unit of every built module, found by trying every unit name the stand-in
// knows, played in the random worlds of a few fixed seeds. A unit fails on the first fault its
// play shows (tools/soak.h), and on a crash, a sanitizer's halt or a hang, which end the
// process; each failure names the unit, the seed and the command that replays its world.
#include "tools/soak.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "sim/unit_names.h"

// Under UndefinedBehaviorSanitizer: stop at the first report, through abort, so that the soak's
// watch names the unit and the seed.
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}

namespace {

// The module files of the build, one per line, from the build system.
const char* const ModulePaths[] = {
#include "soak_modules.inc"
};

constexpr uint32_t Seeds[] = {1, 2, 3, 4};

struct SoakCase {
  std::string modulePath;
  uint32_t seed;
};
void PrintTo(const SoakCase& c, std::ostream* out) { *out << c.modulePath << " seed " << c.seed; }

std::vector<SoakCase> Cases() {
  std::vector<SoakCase> cases;
  for (const char* path : ModulePaths) {
    for (uint32_t seed : Seeds) cases.push_back({path, seed});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<SoakCase>& info) {
  std::string file = info.param.modulePath.substr(info.param.modulePath.rfind('/') + 1);
  file = file.substr(0, file.find('.'));
  return file + "_seed" + std::to_string(info.param.seed);
}

// The log of one tick, for a failure message.
std::string TickText(sim::Engine& engine) {
  return sim::ToText(sim::OfTick(engine.log(), engine.tick()));
}

class Soak : public testing::TestWithParam<SoakCase> {};

TEST_P(Soak, EveryUnitOfTheModulePlaysItsRandomWorldWithoutFault) {
  const SoakCase& c = GetParam();
  std::string error;
  const auto module = platform::ScriptModule::Open(c.modulePath, &error);
  ASSERT_TRUE(module) << error;

  int units = 0;
  for (int32_t number = 0, named = 0; named < sim::UnitCount(); ++number) {
    const char* name = sim::UnitNameOf(number);
    if (name == nullptr) continue;
    ++named;
    const int32_t index = module->FindUnit(name);
    if (index < 0) continue;
    ++units;

    const std::string replay = tools::ReplayCommand(c.modulePath, name, c.seed);
    tools::SoakPlay play(*module, index, number, name, c.seed);
    tools::SoakWatch::Begin(name, c.seed, replay);
    for (int32_t tick = 1; tick <= tools::DefaultSoakTicks; ++tick) {
      tools::SoakWatch::TickStarted(tick);
      if (const auto fault = play.Tick()) {
        ADD_FAILURE() << name << ", seed " << c.seed << ", tick " << tick << ": " << *fault
                      << "\nreplay: " << replay << " --ticks " << tick << "\nthat tick:\n"
                      << TickText(play.engine());
        break;
      }
    }
    tools::SoakWatch::End();
  }
  EXPECT_GT(units, 0) << c.modulePath << " has no unit under any name the stand-in knows";
}

INSTANTIATE_TEST_SUITE_P(Modules, Soak, testing::ValuesIn(Cases()), CaseName);

}  // namespace
