// The stand-in engine's call log: one line per service call, stamped with its tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

enum class LogKind {
  Call,       // a service that acts
  Lookup,     // a service that only answers (Find..., Is..., Get...)
  Trace,      // DebugPrintf with a value: the line trace
  Print,      // DebugPrintf without a value, e.g. the version message
  NoService,  // a slot with no service behind it was called
  Event,      // something the patient world made happen in the game
};

struct LogEntry {
  int32_t tick;
  LogKind kind;
  std::string text;
  bool operator==(const LogEntry&) const = default;
};

using Log = std::vector<LogEntry>;

// The log an engine writes to; entries carry the tick that is running when they are added.
class CallLog {
 public:
  // Adds an entry of a kind that is kept (see Keeps); leaves out any other.
  void Add(LogKind kind, std::string text) {
    if (Keeps(kind)) entries_.push_back({tick_, kind, std::move(text)});
  }
  // Whether entries of this kind are kept (all are unless a long play leaves some out: the pure
  // look-ups, or everything but events when only the road is shown).
  bool Keeps(LogKind kind) const { return (kept_ & Bit(kind)) != 0; }
  void Keep(LogKind kind, bool keep) { kept_ = keep ? kept_ | Bit(kind) : kept_ & ~Bit(kind); }
  void NextTick() { ++tick_; }
  void Forget() { entries_.clear(); }
  int32_t tick() const { return tick_; }
  const Log& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

 private:
  static constexpr uint32_t Bit(LogKind kind) { return 1u << static_cast<int>(kind); }

  Log entries_;
  int32_t tick_ = 0;
  uint32_t kept_ = ~0u;
};

// Lookup for services named Find..., Is... or Get...; Call for the rest.
constexpr LogKind KindOfService(std::string_view name) {
  const bool asks = name.starts_with("Find") || name.starts_with("Is") || name.starts_with("Get");
  return asks ? LogKind::Lookup : LogKind::Call;
}
const char* KindName(LogKind kind);

// Views for tests: they compose, e.g. Texts(WithoutLookups(OfTick(log, 3))).
Log Since(const Log& log, std::size_t mark);
Log OfTick(const Log& log, int32_t tick);
Log Without(const Log& log, LogKind kind);
inline Log WithoutLookups(const Log& log) { return Without(log, LogKind::Lookup); }
std::vector<std::string> Texts(const Log& log);

// One line per entry: tick, kind and text, for failure messages and the runner.
std::string ToText(const Log& log);
std::ostream& operator<<(std::ostream& out, const LogEntry& entry);

}  // namespace sim
