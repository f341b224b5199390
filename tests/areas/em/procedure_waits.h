// A procedure's waits checked on a stretch of play that is not the unit's main road: the trace
// lines of the procedure as the unit carries it, against its table, by the one wait-table driver.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "tests/areas/unit_play.h"

namespace area_test {

// Checks the trace of `p.procedure` as `unit` carries it, logged on ticks first..last, against
// its table: each fault fails the test; the waits never reached are named, and how many were.
inline void ExpectProcedureWaits(const sim::Log& log, const std::string& unit, float frameTime,
                                 int32_t first, int32_t last, const ProcedureWaits& p) {
  const std::string from = unit + "_proc_" + p.procedure + "_block";
  sim::Log lines;
  for (const sim::LogEntry& e : log)
    if (e.kind == sim::LogKind::Trace && e.text.starts_with(from)) lines.push_back(e);
  const WaitReport report = CheckWaits(lines, unit, UnitWaits{{}, {p}}, frameTime, first, last);
  const std::string name = unit + " " + p.procedure;
  for (const std::string& fault : report.faults) ADD_FAILURE() << name << ": " << fault;
  for (const std::string& wait : report.notReached)
    std::cout << "[ waits    ] " << name << ": not reached: " << wait << "\n";
  std::cout << "[ waits    ] " << name << ": " << report.reached << " of " << report.all
            << " waits reached\n";
}

}  // namespace area_test
