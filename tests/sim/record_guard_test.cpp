// The record guard: a change to an engine-owned bit is named by byte, record and values; the
// bits a script may change, the engine's own later writes and records watched twice are not.
#include "sim/record_guard.h"

#include <gtest/gtest.h>

namespace {

// A record with an engine word, a flags word whose bit 0x800 scripts may set, and two bytes
// scripts may write.
struct Record {
  uint32_t engineWord = 1;
  uint32_t flags = 0;
  uint8_t open[2] = {};
  uint8_t closed[2] = {};
};
constexpr uint8_t RecordWritable[sizeof(Record)] = {0, 0, 0, 0, 0x00, 0x08, 0, 0, 0xFF, 0xFF, 0, 0};

class Guarded : public testing::Test {
 protected:
  Guarded() {
    guard.Watch(&first, sizeof first, "first", RecordWritable);
    guard.Watch(&second, sizeof second, "second");
  }
  Record first, second;
  sim::RecordGuard guard;
};

TEST_F(Guarded, NamesTheFirstEngineOwnedByteThatChanged) {
  struct Case {
    const char* what;
    void (*write)(Record& first, Record& second);
    std::optional<std::string> change;
  };
  const Case cases[] = {
      {"nothing", [](Record&, Record&) {}, std::nullopt},
      {"the writable bit and bytes",
       [](Record& f, Record&) {
         f.flags |= 0x800;
         f.open[0] = 7;
         f.open[1] = 9;
       },
       std::nullopt},
      {"another bit of the flags word", [](Record& f, Record&) { f.flags |= 0x801; },
       "byte 4 of first (0x00 -> 0x01)"},
      {"a byte beside the writable ones", [](Record& f, Record&) { f.closed[0] = 3; },
       "byte 10 of first (0x00 -> 0x03)"},
      {"the engine word of a record without writable bits",
       [](Record&, Record& s) { s.engineWord = 0x201; }, "byte 1 of second (0x00 -> 0x02)"},
      {"both records: the first watched is named",
       [](Record& f, Record& s) {
         s.engineWord = 5;
         f.engineWord = 6;
       },
       "byte 0 of first (0x01 -> 0x06)"},
  };
  for (const Case& c : cases) {
    first = Record{};
    second = Record{};
    guard.Snapshot();
    c.write(first, second);
    EXPECT_EQ(guard.FirstChange(), c.change) << c.what;
  }
}

TEST_F(Guarded, TakesTheEngineOwnWritesAsTheyStandAfterASnapshotOrARefresh) {
  first.engineWord = 2;
  second.engineWord = 2;
  guard.Refresh(&first.closed[1]);  // an address inside the record
  EXPECT_EQ(guard.FirstChange(), "byte 0 of second (0x01 -> 0x02)");
  guard.Snapshot();
  EXPECT_EQ(guard.FirstChange(), std::nullopt);
}

TEST_F(Guarded, WatchingARecordAgainKeepsWhatItMustStay) {
  first.engineWord = 3;
  guard.Watch(&first, sizeof first, "first again");
  EXPECT_EQ(guard.FirstChange(), "byte 0 of first (0x01 -> 0x03)");
}

TEST(RecordGuard, NamesWordsOfAStoreOfWords) {
  int32_t store[4] = {};
  const uint8_t writable[sizeof store] = {0xFF, 0xFF, 0xFF, 0xFF};  // word 0 only
  sim::RecordGuard guard;
  guard.Watch(store, sizeof store, "the store", writable, sizeof(int32_t));
  store[0] = -1;
  EXPECT_EQ(guard.FirstChange(), std::nullopt);
  store[2] = 0x500;
  EXPECT_EQ(guard.FirstChange(), "word 2 byte 1 of the store (0x00 -> 0x05)");
}

}  // namespace
