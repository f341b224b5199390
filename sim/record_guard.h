// The engine-owned bytes of the records a unit is handed: their state as a tick starts, and a
// check after it, so that a script writing where only the engine may is caught with the byte it
// wrote. Each watched record says which of its bits the scripts may change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sim {

class RecordGuard {
 public:
  // Watches `size` bytes at `record` from now on, as they are now. `writable` (`size` bytes, or
  // null for none) has the bits set that the scripts may change. Reports name the byte, or with
  // `wordSize` 4 the word and its byte ("word 120 byte 0 of variables"). Watching a record again
  // changes nothing.
  void Watch(const void* record, std::size_t size, std::string name,
             const uint8_t* writable = nullptr, std::size_t wordSize = 1);
  bool Watching(const void* record) const { return index_.contains(record); }

  // Every watched record as it is now becomes what it must stay.
  void Snapshot();
  // The same for the one record holding `address`, after the engine itself wrote it.
  void Refresh(const void* address);

  // The first engine-owned bit that changed since, as
  // "byte 194 of player1 (0x04 -> 0x05)"; nothing when every change was the scripts' to make.
  std::optional<std::string> FirstChange() const;

 private:
  struct Region {
    const uint8_t* record;
    std::size_t size;
    std::size_t kept;  // where its bytes are kept in kept_
    std::string name;
    const uint8_t* writable;
    std::size_t wordSize;
  };
  std::string Describe(const Region& region, std::size_t at) const;

  std::vector<Region> regions_;  // in the order watched
  std::vector<uint8_t> kept_;
  std::unordered_map<const void*, std::size_t> index_;  // record -> region
};

}  // namespace sim
