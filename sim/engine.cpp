// The stand-in engine's records and tick.
#include "sim/engine.h"

#include "sim/service_table.h"
#include "sim/story.h"

namespace sim {

Engine::Engine(uint32_t seed) : Engine(Patience{0}, seed) {}

Engine::Engine(Patience patience, uint32_t seed) : Engine(Hosts{}) {
  if (patience.ticks > 0) {
    Serve(std::make_unique<PatientWorld>(patience.ticks, patience.playOut, seed));
  } else {
    Serve(std::make_unique<World>(seed));
  }
  Prepare();
}

Engine::Engine(Randomised randomised) : Engine(Hosts{}) {
  Serve(std::make_unique<RandomWorld>(randomised.seed, randomised.unitNumber));
  Prepare();
}

Engine::Engine(Hosts)
    : previousWorld_(ServiceHost<World>::world),
      previousLog_(ServiceHost<World>::log),
      previousPatient_(ServiceHost<PatientWorld>::world),
      previousPatientLog_(ServiceHost<PatientWorld>::log),
      previousRandom_(ServiceHost<RandomWorld>::world),
      previousRandomLog_(ServiceHost<RandomWorld>::log) {}

void Engine::Prepare() {
  services_.eventVersion = engine::EventVersion;
  services_.variables = world_->Variables();
  world_->Name(&services_.scratchPosition, "scratchPosition");
  world_->Name(&services_.probePositionA, "probePositionA");
  world_->Name(&services_.probePositionB, "probePositionB");
  world_->Name(&services_.scratchFrame, "scratchFrame");
  context_.frameTime = 1.0f;
}

template <class W>
void Engine::Serve(std::unique_ptr<W> world) {
  FillServiceSlots<W>(services_);
  ServiceHost<W>::world = world.get();
  ServiceHost<W>::log = &log_;
  if constexpr (std::is_same_v<W, PatientWorld>) patient_ = world.get();
  if constexpr (std::is_same_v<W, RandomWorld>) random_ = world.get();
  world_ = std::move(world);
}

Engine::~Engine() {
  ServiceHost<World>::world = previousWorld_;
  ServiceHost<World>::log = previousLog_;
  ServiceHost<PatientWorld>::world = previousPatient_;
  ServiceHost<PatientWorld>::log = previousPatientLog_;
  ServiceHost<RandomWorld>::world = previousRandom_;
  ServiceHost<RandomWorld>::log = previousRandomLog_;
}

void Engine::EnterUnit(int32_t unitNumber, std::string arrival) {
  // Another chapter is another level: its waves are its own, none of them started yet, whatever
  // the level before did with waves of the same numbers.
  if (ChapterNumberOf(unitNumber) != ChapterNumberOf(world_->currentUnit)) world_->ForgetWaves();
  world_->Player(1).record.unitNumber = static_cast<int16_t>(unitNumber);
  world_->Player(2).record.unitNumber = static_cast<int16_t>(unitNumber);
  world_->currentUnit = unitNumber;
  world_->chapterStatsOpen = false;
  world_->LoadUnit(unitNumber);
  if (patient_ != nullptr) patient_->EnterUnit(unitNumber);
  arrival_ = std::move(arrival);
}

void Engine::StartTick() {
  log_.NextTick();
  if (random_ != nullptr) {
    for (std::string& event : random_->NextTick(context_, services_)) {
      log_.Add(LogKind::Event, std::move(event));
    }
  }
  if (!arrival_.empty()) log_.Add(LogKind::Event, std::move(arrival_));
  arrival_.clear();
  if (patient_ == nullptr) return;
  // A reveal whose unit never leaves its mode holds the players only while its scripted scene
  // lasts.
  const uint32_t mode = context_.modeFlags;
  // A sequence whose unit has ended its scripted scene and let player one go, but leaves the bit
  // set until a later step, holds the players no longer.
  SequenceSeen& seen = sequence_;
  if ((mode & engine::ModeScriptedSequence) == 0) {
    seen = {};
  } else {
    if (patient_->inScriptedScene) {
      seen.sceneBegun = true;
    } else if (seen.sceneBegun) {
      seen.sceneEnded = true;
    }
    if (patient_->playerOneHeld) {
      seen.held = true;
    } else if (seen.held) {
      seen.released = true;
    }
  }
  const bool sequenceOver = seen.sceneEnded && seen.released;
  patient_->SetInScriptedSequence(((mode & engine::ModeScriptedSequence) != 0 && !sequenceOver) ||
                                  ((mode & engine::ModeLetterboxReveal) != 0 &&
                                   patient_->inScriptedScene));
  std::string event = patient_->NextTick();
  if (!event.empty()) log_.Add(LogKind::Event, std::move(event));
}

void Engine::Tick(RunUnitFn run, int32_t index, engine::UnitRecord& unit) {
  RunTick([&] { run(index, &context_, &unit, &services_); });
}

}  // namespace sim
