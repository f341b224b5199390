// The em area's shared procedure tables, and a procedure's waits checked on a stretch of play that
// is not the unit's main road, by the one wait-table driver.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "tests/areas/unit_play.h"

namespace area_test {

// The helicopter's rocket volleys, carried by em7 and em15 alike.
inline const ProcedureWaits incomingWaits = {
    "incoming",
    {{0, 0, 514, 0}, {0, 0, 515, 10}, {0, 0, 516, 0}, {0, 0, 517, 20}, {0, 0, 518, 0},
     {0, 0, 519, 0}, {0, 0, 520, 60}, {0, 0, 521, 0}, {0, 0, 522, 0}}};
inline const ProcedureWaits incomingWithNewCollisionWaits = {
    "incoming_with_new_collision",
    {{0, 0, 545, 0}, {0, 0, 546, 10}, {0, 0, 547, 0}, {0, 0, 548, 19}, {0, 0, 551, 1},
     {0, 0, 552, 0}, {0, 0, 553, 0}, {0, 0, 554, 0}, {0, 0, 555, 60}, {0, 0, 556, 0},
     {0, 0, 557, 0}}};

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
