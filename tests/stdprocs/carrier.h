// A unit that carries the shared procedures for their tests, a stand-in for the block that calls
// one (it starts the procedure, runs it once per tick and waits while it runs, as a CALL
// statement would), and the fixture every family's test builds on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/unit.h"
#include "sim/engine.h"

namespace stdprocs_test {

// The standard variables every unit with procedures declares, under this unit's numbers.
#define CARRIER1_VARIABLES(X)                                                              \
  X(g_camerastate1, 200) X(g_camerastate2, 201) X(shield_attach, 202) X(breachkaput, 203)  \
  X(rnd_vo, 204) X(voketh, 205) X(vodorva, 206) X(vo_guard, 207) X(sfxalarm, 208)          \
  X(runonce, 209) X(waitingonload, 210) X(health_checked, 211) X(play, 212)                \
  X(killwatcher, 213) X(vohandle, 214)                                                     \
  X(barrage_hit_player_active, 290) X(barrage_hit_partner_active, 291)                    \
  CARRIER1_CALLER_VARIABLES(X)                                                             \
  CARRIER1_HELICOPTER_VARIABLES(X)

// What the callers of the fist bump and the captain procedures draw and pass: the animation pair,
// the fist bump's progress and the player the captain's aggression goes to.
#define CARRIER1_CALLER_VARIABLES(X) X(randanim1, 292) X(statetracker1, 293) X(aggrotarget, 294)

// The helicopter's variables, for the procedures of the units that fight it.
#define CARRIER1_HELICOPTER_VARIABLES(X)                                                     \
  X(rocketsinitialized, 300) X(hp1, 301) X(hp5, 302) X(rocketsvulnerable, 303)               \
  X(rocketsenabled, 304) X(rocketsareactive, 305) X(rocketsfireagain, 306)                   \
  X(rocketsdestroyed, 307) X(spreadinitialized, 308) X(hp2, 309) X(hp4, 310)                 \
  X(spreadvulnerable, 311) X(spreadleftenabled, 312) X(spreadrightenabled, 313)              \
  X(spreadleftisactive, 314) X(spreadrightisactive, 315) X(spreaddestroyed, 316)             \
  X(guninitialized, 317) X(hp3, 318) X(gunvulnerable, 319) X(gunactive, 320)                 \
  X(gunisactive, 321) X(guntimer, 322) X(guntimermax, 323) X(gunidletimer, 324)              \
  X(gunidletimermax, 325) X(helicopter_stage, 326) X(cockpitinitialized, 327) X(hp0, 328)    \
  X(cockpitvulnerable, 329) X(damagestateleft, 330) X(damagestateright, 331)                 \
  X(updatedamagestateleft, 332) X(updatedamagestateright, 333) X(podsdestroyed, 334)         \
  X(leftpodinsidehp, 335) X(leftpodoutsidehp, 336) X(rightpodoutsidehp, 337)                 \
  X(rightpodinsidehp, 338) X(leftpodinsidedestroyed, 339) X(leftpodoutsidedestroyed, 340)    \
  X(rightpodoutsidedestroyed, 341) X(rightpodinsidedestroyed, 342) X(reticle_offset_y, 343)  \
  X(reticle_offset_x1, 344) X(reticle_offset_x2, 345) X(reticle_animations_initialized, 346) \
  X(randomx, 347) X(randomy, 348) X(randomz, 349)

struct carrier1 {
  static constexpr frame::FixedString name = "carrier1";
  UNIT_VARIABLES(CARRIER1_VARIABLES);
  static inline engine::Word locals[1];
  static inline frame::PendingProcList<24> pending;
  static void RunEvents(SCRIPT_ARGS) {}
};

inline constexpr int32_t carrierUnit = 4;  // the carrier stands in for a unit with this number

// One call site of procedure P in the carrier, driven tick by tick in the stand-in engine.
template <class P>
class CallSite {
 public:
  explicit CallSite(sim::Engine& engine) : engine_(engine) {}

  // The statement arrives at its line: parameters written, procedure armed.
  template <class... Args>
  void Start(Args... args) {
    frame::StartProc<P>(state_, args...);
  }
  // One tick in which the calling block runs the procedure (and then the unit's pending list).
  void Tick() {
    engine_.Tick([&] {
      P::Run(&engine_.context(), &engine_.Unit(carrierUnit), &engine_.services(), &state_);
      frame::RunPending(carrier1::pending, &engine_.context(), &engine_.Unit(carrierUnit),
                        &engine_.services());
    });
  }
  // A poll from an AlwaysBlock: started afresh and run, every tick.
  template <class... Args>
  void Poll(Args... args) {
    Start(args...);
    Tick();
  }
  bool running() const { return state_.runningFlag != 0; }
  typename P::State& state() { return state_; }

 private:
  sim::Engine& engine_;
  typename P::State state_{};
};

using Texts = std::vector<std::string>;

// The parts, one after the other.
// The first and the last line of what a play did, or "(nothing)" when it did nothing, so that a
// wrong play fails its own check instead of reading past an empty list.
inline std::string First(const Texts& lines) { return lines.empty() ? "(nothing)" : lines.front(); }
inline std::string Last(const Texts& lines) { return lines.empty() ? "(nothing)" : lines.back(); }

inline Texts Joined(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each line stamped with the tick it happens on.
inline Texts At(int tick, const Texts& lines) {
  Texts stamped;
  for (const std::string& line : lines) stamped.push_back(std::to_string(tick) + " " + line);
  return stamped;
}

// The trace lines of a log; with `eachRunOnce` a run of repeats (a block waiting at one line tick
// after tick) is printed once.
inline Texts TraceLines(const sim::Log& log, bool eachRunOnce) {
  Texts lines;
  for (const sim::LogEntry& e : log) {
    if (e.kind != sim::LogKind::Trace) continue;
    if (eachRunOnce && !lines.empty() && lines.back() == e.text) continue;
    lines.push_back(e.text);
  }
  return lines;
}

// The lines each traced block stood at, in the order it first stood at each: one text per block,
// in the order the blocks first printed, such as "breach_block4 0 459 474" (the carrier's prefix
// left off).
inline Texts StoodAt(const sim::Log& log) {
  const std::string prefix = "carrier1_proc_", separator = "_line ";
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
  for (const sim::LogEntry& e : log) {
    if (e.kind != sim::LogKind::Trace || !e.text.starts_with(prefix)) continue;
    const size_t at = e.text.find(separator);
    const std::string block = e.text.substr(prefix.size(), at - prefix.size());
    const std::string line = e.text.substr(at + separator.size());
    auto entry = std::find_if(blocks.begin(), blocks.end(), [&](auto& b) { return b.first == block; });
    if (entry == blocks.end()) entry = blocks.insert(blocks.end(), {block, {}});
    if (std::find(entry->second.begin(), entry->second.end(), line) == entry->second.end())
      entry->second.push_back(line);
  }
  Texts texts;
  for (const auto& [block, lines] : blocks) {
    std::string text = block;
    for (const std::string& line : lines) text += " " + line;
    texts.push_back(text);
  }
  return texts;
}

// `who` turning relative to `target` with a facing record {animation, 0, blend, 1, 1}: the
// facing argument, the message and the commit.
inline Texts TurnCalls(const std::string& who, const std::string& target, int animation,
                       int blend) {
  const std::string facing = who + ", " + target + ", {" + std::to_string(animation) + ", 0, " +
                             std::to_string(blend) + ", 1, 1}";
  return {"MakeFacingParam(" + facing + ")",
          "SendMessage(" + who + ", MsgFaceTowards, facing(" + facing + "))",
          "CommitFacing(" + who + ", 0)"};
}

// `who` sent to a mount of `target`.
inline std::string MoveCall(const std::string& who, const std::string& target, int mount) {
  return "SendMessage(" + who + ", MsgMoveToTarget, {" + target + ", mount " +
         std::to_string(mount) + ", offset (0, 0, 0)})";
}

// One setcamera (apply 9) or setcamera_cinema (apply 4) for `view`, from the carrier's markers
// `pos`, `target` and `third`.
inline Texts CameraCallsFrom(int view, int pos, int target, int third, int id, int param269,
                             int param226, int apply, int blend) {
  const auto marker = [](int n) {
    return "placement(" + std::to_string(carrierUnit) + "," + std::to_string(n) + "), " +
           std::to_string(carrierUnit) + ", 0)";
  };
  return {"SelectPlayerView(" + std::to_string(view) + ")",
          "SetCameraPosition(" + marker(pos),
          "SetCameraTarget(" + marker(target),
          "SetCameraThirdMarker(" + marker(third),
          "SelectCamera(" + std::to_string(id) + ", 0)",
          "SetCameraParam(269, " + std::to_string(param269) + ")",
          "SetCameraParam(226, " + std::to_string(param226) + ")",
          "ApplyCamera(" + std::to_string(apply) + ")",
          "SetCameraBlend(" + std::to_string(blend) + ")",
          "SelectPlayerView(0)"};
}
// The same with the target as the third marker, as the procedures that set a camera pass it.
inline Texts CameraCalls(int view, int pos, int target, int id, int param269, int param226,
                         int apply, int blend) {
  return CameraCallsFrom(view, pos, target, target, id, param269, param226, apply, blend);
}

// Level data that turns up late: a look-up of an object or a marker answers null on the first
// tick it is asked, where an ask is told apart by what it asks for, the trace line printed last
// and how many calls the tick has made before it. A statement retried on the next tick asks in
// the same place, so every statement that waits for a look-up holds for a tick and the trace
// shows its line, even the second of two statements that look the same thing up in one tick. An object's own placement is there at once, so a removal
// waits for the object instead of taking its absence for gone. The asks still reach the
// stand-in and its log.
class LateLookups {
 public:
  static void Install(sim::Engine& engine) {
    engine::HostServices& services = engine.services();
    engine_ = &engine;
    firstAsked_.clear();
    Wrap<engine::Service::FindObject>(services, findObject_, &FindObject);
    Wrap<engine::Service::FindObjectRecord>(services, findObjectRecord_, &FindObjectRecord);
    Wrap<engine::Service::FindPlacement>(services, findPlacement_, &FindPlacement);
  }

 private:
  using Ask = std::tuple<int, int32_t, int32_t, std::string, int>;

  template <engine::Service Slot, class Fn>
  static void Wrap(engine::HostServices& services, engine::ServiceSlot& real, Fn late) {
    engine::ServiceSlot& slot = services.slots[engine::SlotIndex(static_cast<int>(Slot))];
    if (slot == reinterpret_cast<engine::ServiceSlot>(late)) return;  // installed before
    real = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(late);
  }
  static bool Late(int service, int32_t a, int32_t b = 0) {
    const int32_t tick = engine_->tick();
    const sim::Log& log = engine_->log();
    std::string line;
    int before = 0;  // the calls of this tick before this ask (which is logged already)
    for (auto e = log.rbegin(); e != log.rend() && e->tick == tick; ++e) ++before;
    for (auto e = log.rbegin(); e != log.rend() && line.empty(); ++e) {
      if (e->kind == sim::LogKind::Trace) line = e->text;
    }
    return firstAsked_.try_emplace({service, a, b, line, before}, tick).first->second == tick;
  }
  static engine::GameObject* FindObject(int32_t n) {
    engine::GameObject* o = reinterpret_cast<engine::GameObject* (*)(int32_t)>(findObject_)(n);
    return Late(0, n) ? nullptr : o;
  }
  static engine::GameObject* FindObjectRecord(int32_t n) {
    engine::GameObject* o =
        reinterpret_cast<engine::GameObject* (*)(int32_t)>(findObjectRecord_)(n);
    return Late(1, n) ? nullptr : o;
  }
  static engine::Placement* FindPlacement(int32_t unit, int32_t n) {
    engine::Placement* p =
        reinterpret_cast<engine::Placement* (*)(int32_t, int32_t)>(findPlacement_)(unit, n);
    const bool marker = engine_->world().Object(n) == nullptr;
    return marker && Late(2, unit, n) ? nullptr : p;
  }

  static inline sim::Engine* engine_;
  static inline engine::ServiceSlot findObject_, findObjectRecord_, findPlacement_;
  static inline std::map<Ask, int32_t> firstAsked_;  // the tick each ask was first made
};

// The carrier in a fresh stand-in engine, with the views of its call log the tests compare.
class CarrierTest : public ::testing::Test {
 protected:
  CarrierTest() {
    carrier1::pending.count = 0;
    carrier1::locals[0] = 0;
  }

  sim::World& world() { return engine_.world(); }
  // A script variable, or with a negative number the carrier's local word.
  int32_t& Var(engine::Word ref) {
    return ref < 0 ? carrier1::locals[-ref - 1] : world().Variable(ref);
  }
  uint32_t& Mode() { return engine_.context().modeFlags; }
  void TraceOn() { engine_.context().traceFlags = engine::TraceLines; }
  // The units the players stand in.
  void PlaceUnits(int32_t one, int32_t two) {
    world().Player(1).record.unitNumber = static_cast<int16_t>(one);
    world().Player(2).record.unitNumber = static_cast<int16_t>(two);
  }
  void MovePlayer(int player, engine::Vec4 position) {
    world().Player(player).record.position = position;
  }

  // A tick in which only the carrier's background procedures run.
  void PendingTick() {
    engine_.Tick([&] {
      frame::RunPending(carrier1::pending, &engine_.context(), &engine_.Unit(carrierUnit),
                        &engine_.services());
    });
  }
  template <class P>
  void Ticks(CallSite<P>& site, int count) {
    for (int i = 0; i < count; ++i) site.Tick();
  }

  // The last tick without the questions asked: what was done and printed (Did), or only what
  // was done (Calls); everything, questions included (Asked); only the trace lines (Traced).
  Texts Did() { return sim::Texts(sim::WithoutLookups(LastTick())); }
  Texts Calls() {
    return sim::Texts(sim::Without(sim::WithoutLookups(LastTick()), sim::LogKind::Trace));
  }
  Texts Asked() { return sim::Texts(LastTick()); }
  Texts Traced() { return TraceLines(LastTick(), false); }

  // `ticks` pending ticks: what was done, each line stamped with its tick counted from the
  // origin (the tick SetOrigin named, else the first of these ticks).
  Texts Play(int ticks) {
    const std::size_t mark = engine_.Mark();
    const int32_t origin = Origin();
    for (int i = 0; i < ticks; ++i) PendingTick();
    return StampedSince(mark, origin);
  }
  // Up to `ticks` ticks of a call site, stopping when its procedure ends: the same, then
  // "<tick> ends" once it has ended.
  template <class P>
  Texts Play(CallSite<P>& site, int ticks) {
    const std::size_t mark = engine_.Mark();
    const int32_t origin = Origin();
    for (int i = 0; i < ticks && site.running(); ++i) site.Tick();
    Texts did = StampedSince(mark, origin);
    if (!site.running()) did.push_back(std::to_string(engine_.tick() - origin) + " ends");
    return did;
  }
  // The next tick is tick 0 of every Play from now on.
  void SetOrigin() { origin_ = engine_.tick() + 1; }

  // The trace lines since `mark`: all of them, or each run of repeats once.
  Texts Traces(std::size_t mark) { return TraceLines(engine_.Since(mark), false); }
  Texts TraceRuns(std::size_t mark) { return TraceLines(engine_.Since(mark), true); }
  Texts StoodAtSince(std::size_t mark) { return StoodAt(engine_.Since(mark)); }
  std::string LastTrace() {
    const Texts lines = TraceLines(engine_.log(), false);
    return lines.empty() ? "" : lines.back();
  }

  sim::Engine engine_;

 private:
  sim::Log LastTick() { return sim::OfTick(engine_.log(), engine_.tick()); }
  int32_t Origin() const { return origin_.value_or(engine_.tick() + 1); }
  Texts StampedSince(std::size_t mark, int32_t origin) {
    Texts did;
    for (const sim::LogEntry& e :
         sim::Without(sim::WithoutLookups(engine_.Since(mark)), sim::LogKind::Trace)) {
      did.push_back(std::to_string(e.tick - origin) + " " + e.text);
    }
    return did;
  }

  std::optional<int32_t> origin_;
};

}  // namespace stdprocs_test
