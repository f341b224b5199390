// The log lines of the debug print and of calls into slots with no service behind them.
#include "sim/service_table.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace sim {
namespace {

// How many values a format converts, and whether they are all integers.
struct FormatValues {
  int count = 0;
  bool integers = true;
};

FormatValues CountValues(const char* format) {
  FormatValues values;
  for (const char* p = std::strchr(format, '%'); p != nullptr; p = std::strchr(p + 1, '%')) {
    ++p;
    if (*p == '%') continue;
    p += std::strspn(p, "-+ #0123456789.hl");
    if (*p == 0) break;
    ++values.count;
    values.integers = values.integers && std::strchr("diuxXc", *p) != nullptr;
  }
  return values;
}

std::string Formatted(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return format;
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

void LogDebugPrint(CallLog& log, const char* format, va_list args) {
  if (!log.Keeps(LogKind::Trace) && !log.Keeps(LogKind::Print)) return;
  if (format == nullptr) {
    log.Add(LogKind::Print, "null");
    return;
  }
  FormatValues values = CountValues(format);
  // The scripts pass at most one integer; any other format is logged as written, unread.
  bool honoured = values.count == 0 || (values.count == 1 && values.integers);
  std::string text = honoured ? Formatted(format, args) : format;
  if (text.ends_with('\n')) text.pop_back();
  const LogKind kind = values.count == 1 && honoured ? LogKind::Trace : LogKind::Print;
  log.Add(kind, std::move(text));
}

void LogNoService(CallLog& log, int byte) {
  log.Add(LogKind::NoService, "NoService(byte " + std::to_string(byte) + ")");
}

}  // namespace sim
