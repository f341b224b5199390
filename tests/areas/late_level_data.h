// Level data that turns up late, statement by statement, for a unit's main road with the trace
// on: an object, terrain-group or unit-record look-up answers null the first time it is asked
// for from a place, a place being the last trace line printed and the calls made since. So every
// statement that waits for one of them stands at its line a tick or two, and the road's trace shows
// the line of each such wait it passes. Objects a monitor polled every tick looks up (a pickup's
// shield, a lagging partner's unit) can be named on time, as the monitor ends within its tick
// and would lose them; so can terrain groups a block fades in place after a timed wait, whose
// line would then hold longer.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "sim/engine.h"

namespace area_test {

// What is there on time all the same.
struct OnTime {
  std::set<int32_t> objects = {};
  std::set<int32_t> groups = {};
  std::set<int32_t> units = {};
};

class LateLevelData {
 public:
  // From now on, for the engine's service record (one engine at a time).
  static void Install(sim::Engine& engine, OnTime onTime = {}) {
    engine_ = &engine;
    firstAsked_.clear();
    onTime_ = std::move(onTime);
    Wrap(engine, engine::Service::FindObject, findObject_, &FindObject);
    Wrap(engine, engine::Service::FindTerrainGroup, findTerrainGroup_, &FindTerrainGroup);
    Wrap(engine, engine::Service::FindUnitRecord, findUnitRecord_, &FindUnitRecord);
  }

 private:
  template <class Fn>
  static void Wrap(sim::Engine& engine, engine::Service service, engine::ServiceSlot& real,
                   Fn late) {
    engine::ServiceSlot& slot =
        engine.services().slots[engine::SlotIndex(static_cast<int>(service))];
    real = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(late);
  }
  // The ask for `what` (logged already by the stand-in) comes for the first time this tick from
  // its place.
  static bool Late(const std::string& what) {
    const sim::Log& log = engine_->log();
    int since = 0;
    auto e = log.rbegin();
    for (; e != log.rend() && e->kind != sim::LogKind::Trace; ++e) ++since;
    const std::string line = e == log.rend() ? "" : e->text;
    const int32_t tick = engine_->tick();
    return firstAsked_.try_emplace({what, line, since}, tick).first->second == tick;
  }
  static engine::GameObject* FindObject(int32_t n) {
    engine::GameObject* o = reinterpret_cast<engine::GameObject* (*)(int32_t)>(findObject_)(n);
    if (onTime_.objects.count(n) != 0) return o;
    return Late("object " + std::to_string(n)) ? nullptr : o;
  }
  static engine::TerrainGroup* FindTerrainGroup(engine::UnitRecord* unit, int32_t g) {
    engine::TerrainGroup* group =
        reinterpret_cast<engine::TerrainGroup* (*)(engine::UnitRecord*, int32_t)>(
            findTerrainGroup_)(unit, g);
    if (onTime_.groups.count(g) != 0) return group;
    return Late("group " + std::to_string(g)) ? nullptr : group;
  }
  static engine::UnitRecord* FindUnitRecord(int32_t u) {
    engine::UnitRecord* unit =
        reinterpret_cast<engine::UnitRecord* (*)(int32_t)>(findUnitRecord_)(u);
    if (onTime_.units.count(u) != 0) return unit;
    return Late("unit " + std::to_string(u)) ? nullptr : unit;
  }

  static inline sim::Engine* engine_;
  static inline engine::ServiceSlot findObject_, findTerrainGroup_, findUnitRecord_;
  static inline std::map<std::tuple<std::string, std::string, int>, int32_t> firstAsked_;
  static inline OnTime onTime_;
};

}  // namespace area_test
