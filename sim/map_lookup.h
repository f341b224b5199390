// Small look-ups into the world's maps: a value's address or null, a value or 0.
#pragma once

#include <cstdint>

namespace sim {

template <class Map, class Key>
auto* FindIn(Map& map, const Key& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

template <class Map, class Key>
int32_t ValueOr0(const Map& map, const Key& key) {
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

}  // namespace sim
