// Classification, filtered views and printing of the call log.
#include "sim/call_log.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string_view>

namespace sim {
namespace {

// Copies the entries for which keep returns true into a new log, in their original order. The
// input is left unchanged, so views can be nested.
template <class Keep>
Log Filter(const Log& log, Keep keep) {
  Log out;
  std::copy_if(log.begin(), log.end(), std::back_inserter(out), keep);
  return out;
}

}  // namespace

const char* KindName(LogKind kind) {
  switch (kind) {
    case LogKind::Call:
      return "call";
    case LogKind::Lookup:
      return "lookup";
    case LogKind::Trace:
      return "trace";
    case LogKind::Print:
      return "print";
    case LogKind::NoService:
      return "noservice";
    case LogKind::Event:
      return "event";
  }
  // Reached only for a value outside the six enumerators, such as one cast from an integer.
  return "?";
}

Log Since(const Log& log, std::size_t mark) {
  // A mark past the end is clamped to the size. Since(log, 12) on a log of 10 entries gives an
  // empty log instead of reading past the end.
  return Log(log.begin() + static_cast<std::ptrdiff_t>(std::min(mark, log.size())), log.end());
}

Log OfTick(const Log& log, int32_t tick) {
  return Filter(log, [tick](const LogEntry& e) { return e.tick == tick; });
}

Log Without(const Log& log, LogKind kind) {
  return Filter(log, [kind](const LogEntry& e) { return e.kind != kind; });
}

std::vector<std::string> Texts(const Log& log) {
  std::vector<std::string> out;
  for (const LogEntry& e : log) out.push_back(e.text);
  return out;
}

std::ostream& operator<<(std::ostream& out, const LogEntry& entry) {
  // The tick is right-aligned in five columns and the kind left-aligned in nine, which "noservice"
  // fills exactly. Tick 3, Call, "Run()" prints as "    3 call      Run()". std::right is restored
  // because alignment stays on the stream.
  return out << std::setw(5) << entry.tick << ' ' << std::left << std::setw(9)
             << KindName(entry.kind) << std::right << ' ' << entry.text;
}

std::string ToText(const Log& log) {
  std::ostringstream out;
  for (const LogEntry& e : log) out << e << '\n';
  return out.str();
}

}  // namespace sim
