// The stand-in engine's records and tick.
#include "sim/engine.h"

#include "sim/service_table.h"

namespace sim {

Engine::Engine(uint32_t seed)
    : world_(seed),
      previousWorld_(ServiceHost<World>::world),
      previousLog_(ServiceHost<World>::log) {
  services_.eventVersion = engine::EventVersion;
  services_.variables = world_.Variables();
  FillServiceSlots<World>(services_);
  world_.Name(&services_.scratchPosition, "scratchPosition");
  world_.Name(&services_.probePositionA, "probePositionA");
  world_.Name(&services_.probePositionB, "probePositionB");
  world_.Name(&services_.scratchFrame, "scratchFrame");
  context_.frameTime = 1.0f;
  ServiceHost<World>::world = &world_;
  ServiceHost<World>::log = &log_;
}

Engine::~Engine() {
  ServiceHost<World>::world = previousWorld_;
  ServiceHost<World>::log = previousLog_;
}

void Engine::Tick(RunUnitFn run, int32_t index, int32_t unitNumber) {
  engine::UnitRecord& unit = Unit(unitNumber);
  Tick([&] { run(index, &context_, &unit, &services_); });
}

}  // namespace sim
