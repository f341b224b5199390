// The story order of every chapter, in one table.
#include "sim/story.h"

#include <algorithm>
#include <iterator>

#include "engine/codes.h"

namespace sim {
namespace {

using namespace engine::unit;

constexpr int32_t suOrder[] = {su1, su2, su3, su4, su5, su6, su7, su8, su9, su10, su11};
// Story order is the place in the array, not the number in the name, so em99 and em98 come between
// em3 and em4.
constexpr int32_t emOrder[] = {em1, em2,  em3,  em99, em98, em4,  em5,  em6,  em7,  em8, em97,
                               em9, em96, em10, em11, em12, em95, em13, em94, em14, em15};
constexpr int32_t zoOrder[] = {zo1,  zo2,  zo3,  zo4,  zo5,  zo6,  zo7,  zo8,  zo9, zo10,
                               zo11, zo12, zo13, zo14, zo15, zo16, zo17, zo18, zo19};
constexpr int32_t hoOrder[] = {ho1,  ho2,  ho3,  ho4,  ho5,  ho6,  ho7,  ho8, ho9,
                               ho10, ho11, ho12, ho13, ho14, ho15, ho99, ho16};
constexpr int32_t maOrder[] = {ma1,  ma2,  ma3,  ma4,  ma5,  ma6,  ma7,  ma8,  ma9,
                               ma10, ma11, ma12, ma13, ma14, ma15, ma16, ma99, ma17};
constexpr int32_t teOrder[] = {te1, te2, te3, te4, te5, te6, te7, te8, te9, te10, te11, te12, te13};

// Chapters are listed in play order; a chapter's index plus one is its chapter number, and the
// first entry is the one no chapter follows.
constexpr Chapter chapters[] = {
    {"su", suOrder}, {"em", emOrder}, {"zo", zoOrder},
    {"ho", hoOrder}, {"ma", maOrder}, {"te", teOrder},
};

// The chapter that holds `unit` and the unit's place in its order; null outside the chapters.
const Chapter* ChapterOf(int32_t unit, std::size_t* place) {
  // Linear search, first match wins; when no chapter holds the unit, `place` is left as the caller
  // set it.
  for (const Chapter& chapter : chapters) {
    auto it = std::find(chapter.units.begin(), chapter.units.end(), unit);
    if (it != chapter.units.end()) {
      *place = static_cast<std::size_t>(it - chapter.units.begin());
      return &chapter;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const Chapter> Chapters() { return chapters; }

int32_t NextInStory(int32_t unit) {
  std::size_t place = 0;
  const Chapter* chapter = ChapterOf(unit, &place);
  // em3 gives em99, and em15, the last of its order, gives 0.
  return chapter == nullptr || place + 1 == chapter->units.size() ? 0 : chapter->units[place + 1];
}

bool FollowsAChapter(int32_t unit) {
  std::size_t place = 0;
  const Chapter* chapter = ChapterOf(unit, &place);
  // em1 is at place 0 of the second chapter, so it follows one; su1 is at place 0 of the first and
  // does not.
  return chapter != nullptr && chapter != std::begin(chapters) && place == 0;
}

bool EndsChapter(int32_t unit) {
  std::size_t place = 0;
  const Chapter* chapter = ChapterOf(unit, &place);
  return chapter != nullptr && place + 1 == chapter->units.size();
}

int32_t ChapterNumberOf(int32_t unit) {
  std::size_t place = 0;
  const Chapter* chapter = ChapterOf(unit, &place);
  // Pointer difference from the table start: the em chapter is index 1, so number 2.
  return chapter == nullptr ? 0 : static_cast<int32_t>(chapter - std::begin(chapters)) + 1;
}

int32_t FirstOfNextChapter(int32_t unit) {
  std::size_t place = 0;
  const Chapter* chapter = ChapterOf(unit, &place);
  // For a te unit this is the table's end and gives 0; for a su unit the next chapter is em, so
  // the answer is em1.
  if (chapter == nullptr || chapter + 1 == std::end(chapters)) return 0;
  return chapter[1].units.front();
}

}  // namespace sim
