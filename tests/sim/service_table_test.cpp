// Every slot of the service record reaches its own entry, and every entry writes one log line.
#include "sim/service_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/engine.h"

namespace {

using namespace engine;

// Deduces the parameter types from the member pointer and value-initialises each one with Args{},
// so pointers are passed as null and numbers as zero; the result is discarded. It takes only const
// member functions.
template <class Result, class... Args>
void CallWithZeros(const HostServices& s, Result (HostServices::*service)(Args...) const) {
  (s.*service)(Args{}...);
}

struct ServiceCall {
  const char* name;
  // The service's byte offset in the table; SlotIndex turns it into an index into slots.
  int byte;
  void (*call)(const HostServices&);
};

// Each service called through its typed accessor with zero and null arguments.
const ServiceCall serviceCalls[] = {
#define SERVICE(byte, Name, Result, Params, Args, contract) \
  {#Name, byte, [](const HostServices& s) { CallWithZeros(s, &HostServices::Name); }},
#define SERVICE_PRINTF(byte, Name, contract) \
  {#Name, byte, [](const HostServices& s) { s.Name("Name %d\n", 0); }},
#include "engine/services.def"
#undef SERVICE
#undef SERVICE_PRINTF
};

// In the default world and in a patient one, whose entries answer for their own world type.
TEST(ServiceTable, EveryServiceLogsOneLineUnderItsOwnName) {
  // 0 is the default world and 3 a patient one; every service must log the same way in both.
  for (const int32_t patience : {0, 3}) {
    sim::Engine engine{sim::Patience{patience}};
    for (const ServiceCall& service : serviceCalls) {
      SCOPED_TRACE(std::string(service.name) + " with patience " + std::to_string(patience));
      // Checked before the call so that an empty slot fails here instead of crashing on the call.
      ASSERT_NE(engine.services().slots[SlotIndex(service.byte)], nullptr);
      // Mark and Since isolate the lines written by this one call from everything logged before.
      std::size_t mark = engine.Mark();
      service.call(engine.services());
      sim::Log written = engine.Since(mark);
      ASSERT_EQ(written.size(), 1u) << sim::ToText(written);
      // The printf service logs its formatted text, here "Name 0" from "Name %d\n" and 0; every
      // other service logs its own name followed by an opening parenthesis.
      std::string expected =
          service.name == std::string("DebugPrintf") ? "Name 0" : service.name + std::string("(");
      EXPECT_TRUE(written[0].text.starts_with(expected)) << written[0];
    }
  }
}

TEST(ServiceTable, EverySlotWithoutAServiceSaysWhichByteWasCalled) {
  sim::Engine engine;
  std::set<int> taken;
  for (const ServiceCall& service : serviceCalls) taken.insert(service.byte);
  int unassigned = 0;
  // Slots are 4 bytes apart, so every byte in the range that no service takes should still hold a
  // callable fallback.
  for (int byte = ServiceTableStart; byte < ServiceTableEnd; byte += 4) {
    if (taken.contains(byte)) continue;
    ++unassigned;
    // Called with no arguments as a function returning int32_t; the fallback must answer 0 and log
    // which byte it sits at.
    auto slot = reinterpret_cast<int32_t (*)()>(engine.services().slots[SlotIndex(byte)]);
    ASSERT_NE(slot, nullptr) << byte;
    EXPECT_EQ(slot(), 0) << byte;
    ASSERT_FALSE(engine.log().empty());
    EXPECT_EQ(engine.log().back(), (sim::LogEntry{0, sim::LogKind::NoService,
                                                  "NoService(byte " + std::to_string(byte) + ")"}));
  }
  // A byte used by two services would count once in taken, and a byte outside the range would not
  // be counted by the loop, so the sum matches the slot count only when each service has its own
  // byte in the range.
  EXPECT_EQ(unassigned + static_cast<int>(taken.size()), ServiceSlotCount);
  // A fresh engine logs nothing before the loop, so one line per unassigned slot means each
  // fallback call wrote exactly one line.
  EXPECT_EQ(static_cast<int>(engine.log().size()), unassigned);
}

TEST(ServiceTable, ServiceTheWorldDoesNotHandleAnswersZero) {
  sim::Engine engine;
  EXPECT_EQ(engine.services().IsEndGameCheckBusy(), 0);
  EXPECT_EQ(engine.services().GetUnitStatus("em3"), 0);
  ASSERT_FALSE(engine.log().empty());
  // The logged call quotes its string argument.
  EXPECT_EQ(engine.log().back().text, "GetUnitStatus(\"em3\")");
}

}  // namespace
