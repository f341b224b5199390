// Snapshots of the engine's records and the check of what changed in them.
#include "sim/record_guard.h"

#include <cstdio>
#include <cstring>

namespace sim {

// Null records and records already watched return here, so the first name, mask and word size stay
// in force. The writable mask is kept by pointer, not copied, so it has to stay valid as long as
// the guard checks this record.
void RecordGuard::Watch(const void* record, std::size_t size, std::string name,
                        const uint8_t* writable, std::size_t wordSize) {
  if (record == nullptr || Watching(record)) return;
  const auto* bytes = static_cast<const uint8_t*>(record);
  index_.emplace(record, regions_.size());
  // The record's bytes go at the current end of kept_, and regions are never removed, so each
  // region's offset stays valid.
  regions_.push_back({bytes, size, kept_.size(), std::move(name), writable, wordSize});
  kept_.insert(kept_.end(), bytes, bytes + size);
}

void RecordGuard::Snapshot() {
  for (const Region& r : regions_) std::memcpy(kept_.data() + r.kept, r.record, r.size);
}

// Recopies only the first region whose byte range holds the address; an address in no region
// changes nothing.
void RecordGuard::Refresh(const void* address) {
  const auto* at = static_cast<const uint8_t*>(address);
  for (const Region& r : regions_) {
    if (at >= r.record && at < r.record + r.size) {
      std::memcpy(kept_.data() + r.kept, r.record, r.size);
      return;
    }
  }
}

std::optional<std::string> RecordGuard::FirstChange() const {
  for (const Region& r : regions_) {
    const uint8_t* before = kept_.data() + r.kept;
    if (std::memcmp(before, r.record, r.size) == 0) continue;
    for (std::size_t i = 0; i < r.size; ++i) {
      // With no mask every bit is engine-owned; otherwise the owned bits are the mask's clear
      // bits. With mask 0x01, 0x04 -> 0x05 differs only in a writable bit and passes, while 0x04
      // -> 0x06 leaves 0x02 under the owned mask 0xFE and is reported.
      const uint8_t owned = r.writable == nullptr ? 0xFF : static_cast<uint8_t>(~r.writable[i]);
      if (((before[i] ^ r.record[i]) & owned) != 0) return Describe(r, i);
    }
  }
  return std::nullopt;
}

std::string RecordGuard::Describe(const Region& r, std::size_t at) const {
  char values[32];
  std::snprintf(values, sizeof values, " (0x%02x -> 0x%02x)", kept_[r.kept + at], r.record[at]);
  // With word size 4, byte offset 481 reads as "word 120 byte 1".
  const std::string where = r.wordSize > 1 ? "word " + std::to_string(at / r.wordSize) + " byte " +
                                                 std::to_string(at % r.wordSize)
                                           : "byte " + std::to_string(at);
  return where + " of " + r.name + values;
}

}  // namespace sim
