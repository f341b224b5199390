// A module of two probe units for the loader's tests: each unit keeps what the engine last
// handed it, so a test can see which unit each bound export reached and with what.
#include "tests/platform/probe_module.h"

#include <new>

#include "frame/module.h"

namespace {

class ProbeUnit final : public frame::UnitScript {
 public:
  ProbeUnit(const char* name, const frame::UnitVariableEntry* variables)
      : name_(name), variables_(variables) {}

  int32_t MatchesName(const char* other) override {
    return frame::NameEqualsIgnoreCase(name_, other);
  }
  void Notify(int32_t value) override { seen_[probe::LastNotify] = value; }
  int32_t Query(int32_t what) override {
    return what >= 0 && what < probe::QueryCount ? seen_[what] : 0;
  }
  int32_t Run(frame::ScriptContext* context, frame::UnitRecord* record,
              frame::HostServices* services) override {
    ++seen_[probe::RunCount];
    seen_[probe::LastContext] = engine::AsWord(context);
    seen_[probe::LastRecord] = engine::AsWord(record);
    seen_[probe::LastServices] = engine::AsWord(services);
    return 1;
  }
  const frame::UnitVariableEntry* GetVariableTable() override { return variables_; }

 private:
  const char* name_;
  const frame::UnitVariableEntry* variables_;
  int32_t seen_[probe::QueryCount] = {};
};

const frame::UnitVariableEntry firstVariables[] = {
    {probe::FirstVariableName, probe::FirstVariableNumber},
    {nullptr, 0},
};

// Builds the probe in static storage and registers it.
template <const char* const& Name, const frame::UnitVariableEntry* Variables>
void InitialiseProbe() {
  alignas(ProbeUnit) static unsigned char storage[sizeof(ProbeUnit)];
  frame::RegisterUnit(new (storage) ProbeUnit(Name, Variables));
}

const frame::UnitInitialiser units[] = {
    InitialiseProbe<probe::FirstName, firstVariables>,
    InitialiseProbe<probe::SecondName, nullptr>,
};

}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
