// The soak's tick checks and the watch that reports a crash or a hang with its replay command.
#include "tools/soak.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string_view>

namespace tools {
namespace {

// Consumes from the front of text between least and most digits, as many as there are up to most.
// For "01_block", with 2 and 2, it takes "01". On too few digits it consumes nothing and returns
// false.
bool TakeDigits(std::string_view& text, std::size_t least, std::size_t most) {
  std::size_t n = 0;
  while (n < text.size() && n < most && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  if (n < least) return false;
  text.remove_prefix(n);
  return true;
}

// Consumes prefix from the front of text when text starts with it; otherwise text is left as it
// was.
bool TakeText(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// A procedure name is non-empty and made only of lowercase letters, digits and underscores.
bool IsProcName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!std::islower(static_cast<unsigned char>(c)) &&
        !std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
      return false;
    }
  }
  return true;
}

}  // namespace

// For "em3_proc_setcamera_block0_line 21" it takes "em3", "_" and "proc_", checks "setcamera",
// then "_block", "0", "_line " and "21", and requires nothing after. An event line needs exactly
// two digits, as in "event01".
bool IsTraceLineOf(const std::string& unitName, const std::string& text) {
  std::string_view t = text;
  if (!TakeText(t, unitName) || !TakeText(t, "_")) return false;
  if (TakeText(t, "event")) {
    if (!TakeDigits(t, 2, 2)) return false;
  } else if (TakeText(t, "proc_")) {
    // The last "_block" is searched for, so a procedure name that itself holds "_block" still
    // parses.
    const std::size_t block = t.rfind("_block");
    if (block == std::string_view::npos || !IsProcName(t.substr(0, block))) return false;
    t.remove_prefix(block);
  } else {
    return false;
  }
  return TakeText(t, "_block") && TakeDigits(t, 1, 9) && TakeText(t, "_line ") &&
         TakeDigits(t, 1, 10) && t.empty();
}

// The path and name are joined with spaces just as given.
std::string ReplayCommand(const std::string& modulePath, const std::string& unitName,
                          uint32_t seed) {
  return "scriptrun " + modulePath + " " + unitName + " --random " + std::to_string(seed);
}

SoakPlay::SoakPlay(const platform::ScriptModule& module, int32_t index, int32_t unitNumber,
                   std::string unitName, uint32_t seed)
    : module_(module),
      index_(index),
      unitNumber_(unitNumber),
      unitName_(std::move(unitName)),
      engine_(sim::Randomised{seed, unitNumber}),
      ownVariables_(sim::VariableCount * sizeof(int32_t), 0) {
  // Of the variable store, the unit may write only the variables its table lists.
  if (const frame::UnitVariableEntry* v = module_.GetUnitVariables(index_)) {
    // The unit's variable table ends at the entry whose name is null.
    for (; v->name != nullptr; ++v) {
      // Numbers outside the store are skipped, so the mask is never written past its end.
      if (v->number < 0 || v->number >= sim::VariableCount) continue;
      // The unit's own word is marked with four 0xFF bytes in the mask. Every other byte stays 0.
      std::memset(ownVariables_.data() + v->number * sizeof(int32_t), 0xFF, sizeof(int32_t));
    }
  }
  // The whole store, four bytes per variable, is watched against the mask built above.
  engine_.randomWorld()->guard().Watch(engine_.world().Variables(), ownVariables_.size(),
                                       "the variable store", ownVariables_.data(), sizeof(int32_t));
}

std::optional<std::string> SoakPlay::Tick() {
  // Only entries logged from this mark on belong to the tick just run.
  const std::size_t mark = engine_.Mark();
  engine_.Tick(module_.RunUnit, index_, unitNumber_);
  const sim::Log& log = engine_.log();
  for (std::size_t i = mark; i < log.size(); ++i) {
    // The first faulting entry is returned, and later entries of the tick are not looked at.
    if (auto fault = FaultOf(log[i])) return fault;
  }
  // The guard's first change is checked only when the log showed no fault.
  if (auto write = engine_.randomWorld()->guard().FirstChange()) return "wrote " + *write;
  return std::nullopt;
}

std::optional<std::string> SoakPlay::FaultOf(const sim::LogEntry& entry) {
  const std::string quoted = "\"" + entry.text + "\"";
  switch (entry.kind) {
    case sim::LogKind::NoService:
      return "called a slot outside the service table: " + entry.text;
    case sim::LogKind::Trace:
      if (!IsTraceLineOf(unitName_, entry.text)) return "stray debug print " + quoted;
      // Even a well-formed trace line is a fault when the context's TraceLines flag is off.
      if ((engine_.context().traceFlags & engine::TraceLines) == 0) {
        return "line trace while the trace is off: " + quoted;
      }
      return std::nullopt;
    case sim::LogKind::Print:
      // The version message is the one print a unit is allowed.
      if (entry.text == "wrong event version for " + unitName_) return std::nullopt;
      return "stray debug print " + quoted;
    default:
      return std::nullopt;
  }
}

// --- SoakWatch: only async-signal-safe calls below, on text prepared beforehand ---

namespace {

// Fixed buffers filled by Begin, so the handler only reads prepared text and never allocates.
char g_who[256];
char g_replay[1024];
volatile sig_atomic_t g_tick;
// While this is 0 the handler prints nothing and only ends the process.
volatile sig_atomic_t g_watching;
unsigned g_hangSeconds;

// Writes until the whole text is out, continuing after partial writes. It gives up on an error or
// a zero-byte write.
void Say(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t n = write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// The digits are built backwards from the end of the buffer. The do-while makes 0 print as "0".
void SayNumber(int32_t value) {
  char digits[16];
  char* p = digits + sizeof digits;
  *--p = '\0';
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  Say(p);
}

const char* WhatSignal(int signal) {
  switch (signal) {
    case SIGALRM:
      return "hang";
    case SIGSEGV:
      return "crash (segmentation fault)";
    case SIGBUS:
      return "crash (bus error)";
    case SIGILL:
      return "crash (illegal instruction)";
    case SIGFPE:
      return "crash (arithmetic fault)";
    default:
      // SIGABRT, the only other signal installed, lands here.
      return "abort (a sanitizer report or a failed check above)";
  }
}

// The replay's --ticks is the tick that was running, so the replay stops where this play stopped.
void OnSignal(int signal) {
  if (g_watching != 0) {
    Say("\nsoak: ");
    Say(WhatSignal(signal));
    Say(" in ");
    Say(g_who);
    Say(" on tick ");
    SayNumber(g_tick);
    Say("\nreplay: ");
    Say(g_replay);
    Say(" --ticks ");
    SayNumber(g_tick);
    Say("\n");
  }
  // A hang ends the process with exit code 1. Any other signal is reset to its default and raised
  // again, so the process ends as it would have without the watch.
  if (signal == SIGALRM) _exit(1);
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// Copies at most size - 1 characters and always terminates the buffer, cutting longer text short.
void Keep(char* buffer, std::size_t size, const std::string& text) {
  const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

void SoakWatch::Begin(const std::string& unitName, uint32_t seed, const std::string& replay,
                      unsigned hangSeconds) {
  // The handlers are installed once per process, on the first Begin.
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGALRM}) {
      sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
  // Reporting is turned off while the buffers are rewritten, so a signal arriving meanwhile does
  // not print half-copied text.
  g_watching = 0;
  Keep(g_who, sizeof g_who, unitName + ", seed " + std::to_string(seed));
  Keep(g_replay, sizeof g_replay, replay);
  g_hangSeconds = hangSeconds;
  g_tick = 0;
  g_watching = 1;
}

void SoakWatch::TickStarted(int32_t tick) {
  g_tick = tick;
  // Each tick restarts the alarm with the full hang time.
  alarm(g_hangSeconds);
}

void SoakWatch::End() {
  // The alarm is cancelled before reporting stops, so no hang can be reported after End.
  alarm(0);
  g_watching = 0;
}

}  // namespace tools
