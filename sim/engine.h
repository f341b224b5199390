// The stand-in engine: a world, the service record that serves it, the tick's context, and the
// call log every service writes to.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "sim/call_log.h"
#include "sim/patient_world.h"
#include "sim/random_world.h"

namespace sim {

// A module's RunUnit export, as the engine calls it every tick.
using RunUnitFn = void (*)(int32_t index, engine::ScriptContext* context, engine::UnitRecord* unit,
                           engine::HostServices* services);

// Asks for a patient world (sim/patient_world.h): a question is answered once it was asked on
// `ticks` ticks in a row, and what the players do themselves no sooner than `playOut` ticks after
// the last event; `ticks` 0 or less gives the default world.
struct Patience {
  int32_t ticks;
  int32_t playOut = 0;
};

// Asks for a random world (sim/random_world.h) from `seed` around the unit `unitNumber`, the
// unit the engine runs.
struct Randomised {
  uint32_t seed;
  int32_t unitNumber;
};

// The services answer for the engine constructed last that is still alive.
class Engine {
 public:
  explicit Engine(uint32_t seed = 1);
  explicit Engine(Patience patience, uint32_t seed = 1);
  explicit Engine(Randomised randomised);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  RandomWorld* randomWorld() { return random_; }  // null unless Randomised
  engine::HostServices& services() { return services_; }
  // frameTime 1; traceFlags and modeFlags 0 (set traceFlags to TraceLines for the line trace).
  engine::ScriptContext& context() { return context_; }
  // The record the engine hands a unit it runs; the unit is present from then on.
  engine::UnitRecord& Unit(int32_t unitNumber) { return world_->AddUnit(unitNumber).record; }

  // The players enter `unitNumber` as the next tick begins, both of them: the unit is present,
  // loaded and the game's current unit, and a patient world leaves the questions of the unit
  // left behind. A non-empty `arrival` is logged as that tick's first event.
  void EnterUnit(int32_t unitNumber, std::string arrival = {});
  // Ticks in a row on which a patient world's scripts had nothing left to wait for (0 for the
  // default world).
  int32_t QuietTicks() const { return patient_ == nullptr ? 0 : patient_->QuietTicks(); }
  // The final credits are running (ScriptModeFlags bit 0x100): the game has ended.
  bool GameEnded() const { return (context_.modeFlags & engine::ModeCredits) != 0; }

  const Log& log() const { return log_.entries(); }
  // Drops the entries logged so far: a long play reports each tick and keeps none.
  void ForgetLog() { log_.Forget(); }
  // Whether entries of a kind are logged (all are unless a play that never shows some says so).
  void Keep(LogKind kind, bool keep) { log_.Keep(kind, keep); }
  std::size_t Mark() const { return log_.size(); }
  Log Since(std::size_t mark) const { return sim::Since(log(), mark); }
  int32_t tick() const { return log_.tick(); }

  // Starts the next tick and runs it: whatever the callable calls is logged under that tick,
  // after the event a patient world made happen as the tick began. Whatever was changed in the
  // world by hand since the tick before (a test setting up the game) is taken in.
  template <class Run>
  void Tick(Run&& run) {
    world_->Changed();
    RunTick(std::forward<Run>(run));
  }
  // One tick of a unit through a module's RunUnit, with this engine's records: the game changes
  // only through the services and the world's own changes.
  void Tick(RunUnitFn run, int32_t index, int32_t unitNumber) { Tick(run, index, Unit(unitNumber)); }
  // The same with the unit's record as Unit gave it.
  void Tick(RunUnitFn run, int32_t index, engine::UnitRecord& unit);

 private:
  struct Hosts {};  // saves whom the services answered for before this engine
  explicit Engine(Hosts);
  template <class W>
  void Serve(std::unique_ptr<W> world);
  void Prepare();
  void StartTick();
  template <class Run>
  void RunTick(Run&& run) {
    StartTick();
    std::forward<Run>(run)();
    if (patient_ != nullptr) patient_->EndTick();
  }

  std::unique_ptr<World> world_;
  PatientWorld* patient_ = nullptr;
  RandomWorld* random_ = nullptr;
  CallLog log_;
  engine::HostServices services_{};
  engine::ScriptContext context_{};
  std::string arrival_;  // logged as the next tick begins
  // What has happened since the scripts set the scripted-sequence bit: a scripted scene begun
  // and ended again, player one held and let go again.
  struct SequenceSeen {
    bool sceneBegun = false, sceneEnded = false, held = false, released = false;
  } sequence_;
  // Whom the services of either kind of world answered for before this engine.
  World* previousWorld_;
  CallLog* previousLog_;
  PatientWorld* previousPatient_;
  CallLog* previousPatientLog_;
  RandomWorld* previousRandom_;
  CallLog* previousRandomLog_;
};

}  // namespace sim
