// The unit names the engine accepts in GoToUnit and IsUnitLoaded, with their unit numbers.
#include "sim/unit_names.h"

#include <algorithm>
#include <iterator>

#include "engine/codes.h"

namespace sim {
namespace {

struct UnitName {
  const char* name;
  int32_t number;
};

// The name is the identifier itself, stringized, so a name and its number come from the same
// token.
#define UNIT(n) {#n, engine::unit::n},
// Listed in front-end-first order, not story order. A lookup by number stops at the first entry
// that has it.
constexpr UnitName units[] = {
    UNIT(fe1) UNIT(em1) UNIT(em2) UNIT(em3) UNIT(em99) UNIT(em98) UNIT(em4) UNIT(em5) UNIT(
        em6) UNIT(em7) UNIT(em8) UNIT(em97) UNIT(em9) UNIT(em96) UNIT(em10) UNIT(em11) UNIT(em12)
        UNIT(em95) UNIT(em13) UNIT(em94) UNIT(em14) UNIT(em15) UNIT(zo1) UNIT(zo2) UNIT(zo3) UNIT(
            zo4) UNIT(zo5) UNIT(zo6) UNIT(zo7) UNIT(zo8) UNIT(zo9) UNIT(zo10) UNIT(zo11) UNIT(zo12)
            UNIT(zo13) UNIT(zo14) UNIT(zo15) UNIT(zo16) UNIT(zo17) UNIT(zo18) UNIT(zo19) UNIT(ho1)
                UNIT(ho2) UNIT(ho3) UNIT(ho4) UNIT(ho5) UNIT(ho6) UNIT(ho7) UNIT(ho8) UNIT(ho9)
                    UNIT(ho10) UNIT(ho11) UNIT(ho12) UNIT(ho13) UNIT(ho14) UNIT(ho15) UNIT(ho99)
                        UNIT(ho16) UNIT(ma1) UNIT(ma2) UNIT(ma3) UNIT(ma4) UNIT(ma5) UNIT(ma6)
                            UNIT(ma7) UNIT(ma8) UNIT(ma9) UNIT(ma10) UNIT(ma11) UNIT(ma12)
                                UNIT(ma13) UNIT(ma14) UNIT(ma15) UNIT(ma16) UNIT(ma99) UNIT(ma17)
                                    UNIT(te1) UNIT(te2) UNIT(te3) UNIT(te4) UNIT(te5) UNIT(te6)
                                        UNIT(te7) UNIT(te8) UNIT(te9) UNIT(te10) UNIT(te11)
                                            UNIT(te12) UNIT(te13) UNIT(su1) UNIT(su2) UNIT(su3)
                                                UNIT(su4) UNIT(su5) UNIT(su6) UNIT(su7) UNIT(su8)
                                                    UNIT(su9) UNIT(su10) UNIT(su11)};
#undef UNIT

bool SameIgnoringCase(const char* a, const char* b) {
  // Only ASCII capitals fold; any other byte is compared as it stands.
  auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (fold(*a) != fold(*b)) return false;
  }
  // Equal only when both strings end together, so "em1" does not match "em10": after three
  // characters a has ended and b still holds '0'.
  return *a == *b;
}

}  // namespace

int32_t UnitNumberOf(const char* name) {
  // Both null and an unknown name give 0, so a caller cannot tell them apart by the answer.
  if (name == nullptr) return 0;
  auto it = std::find_if(std::begin(units), std::end(units),
                         [name](const UnitName& u) { return SameIgnoringCase(u.name, name); });
  return it == std::end(units) ? 0 : it->number;
}

const char* UnitNameOf(int32_t number) {
  auto it = std::find_if(std::begin(units), std::end(units),
                         [number](const UnitName& u) { return u.number == number; });
  // A number that is in no entry gives null.
  return it == std::end(units) ? nullptr : it->name;
}

int UnitCount() { return static_cast<int>(std::size(units)); }

}  // namespace sim
