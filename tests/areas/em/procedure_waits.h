// A unit's procedures checked against their wait tables by the one wait-table driver: the trace
// lines of a procedure as the unit carries it ("em15_proc_rocket_flush_right_block1_line 797")
// are read as the lines of an event 0 of the procedure's own, so that a table of
// {0, block, line, frames} serves it as a unit's table serves the unit. A procedure run by
// several instances at once prints the same lines side by side and is not checked this way.
#pragma once

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/areas/unit_play.h"

namespace area_test {

struct ProcedureWaits {
  std::string procedure;
  WaitTable table;
};

// Checks the trace of `procedure` as `unit` carries it, logged on ticks first..last, against its
// table: each fault fails the test; the waits never reached are named, and how many were.
inline void ExpectProcedureWaits(const sim::Log& log, const std::string& unit, float frameTime,
                                 int32_t first, int32_t last, const ProcedureWaits& p) {
  const std::string from = unit + "_proc_" + p.procedure + "_block";
  const std::string as = p.procedure + "_event0_block";
  sim::Log lines;
  for (const sim::LogEntry& e : log) {
    if (e.kind == sim::LogKind::Trace && e.text.starts_with(from))
      lines.push_back({e.tick, e.kind, as + e.text.substr(from.size())});
  }
  const WaitReport report = CheckWaits(lines, p.procedure, p.table, frameTime, first, last);
  const std::string name = unit + " " + p.procedure;
  for (const std::string& fault : report.faults) ADD_FAILURE() << name << ": " << fault;
  for (const std::string& wait : report.notReached)
    std::cout << "[ waits    ] " << name << ": not reached on the main road: " << wait << "\n";
  for (const std::string& wait : report.notWhole)
    std::cout << "[ waits    ] " << name << ": timed wait not held whole on the main road: "
              << wait << "\n";
  std::cout << "[ waits    ] " << name << ": " << report.reached << " of " << p.table.size()
            << " waits reached on the main road\n";
}

// Plays `road` through ExpectWaitsOnRoad for the unit's own table, then checks each of the
// unit's procedures listed against its table along the same road.
inline void ExpectWaitsOnRoadWithProcedures(sim::Engine& engine, const std::string& unit,
                                            const WaitTable& table,
                                            const std::vector<ProcedureWaits>& procedures,
                                            const std::function<void()>& road) {
  const std::size_t mark = engine.Mark();
  const int32_t first = engine.tick() + 1;
  const float frameTime = engine.context().frameTime;
  ExpectWaitsOnRoad(engine, unit, table, road);
  const sim::Log log = engine.Since(mark);
  for (const ProcedureWaits& p : procedures)
    ExpectProcedureWaits(log, unit, frameTime, first, engine.tick(), p);
}

}  // namespace area_test
