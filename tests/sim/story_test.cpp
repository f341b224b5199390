// The chapters and their story orders: every unit of the game but the front end in one chapter,
// the players led from unit to unit and from chapter to chapter.
#include "sim/story.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/codes.h"
#include "sim/unit_names.h"

namespace {

using namespace engine::unit;

// The engine numbers the units in story order, so each chapter's order runs up the numbers.
TEST(Story, EveryUnitButTheFrontEndIsInTheChapterOfItsAreaInNumberOrder) {
  // Counts how many chapters list each unit, so duplicates across chapters are caught at the end.
  std::map<int32_t, int> seen;
  for (const sim::Chapter& chapter : sim::Chapters()) {
    SCOPED_TRACE(chapter.area);
    int32_t previous = 0;
    for (int32_t unit : chapter.units) {
      ++seen[unit];
      ASSERT_NE(sim::UnitNameOf(unit), nullptr) << unit;
      // rfind with position 0 is a prefix test: "em3" belongs in the chapter whose area is "em".
      EXPECT_EQ(std::string(sim::UnitNameOf(unit)).rfind(chapter.area, 0), 0u)
          << sim::UnitNameOf(unit);
      // previous starts at 0, so the first unit must be above 0 and each later one above the one
      // before.
      EXPECT_GT(unit, previous) << sim::UnitNameOf(unit);
      previous = unit;
    }
  }
  // fe1 is the one unit left out, hence one less than the count; together with the next two checks
  // each other unit is in exactly one chapter.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(sim::UnitCount() - 1));
  EXPECT_FALSE(seen.contains(fe1));
  for (const auto& [unit, times] : seen) EXPECT_EQ(times, 1) << sim::UnitNameOf(unit);
}

TEST(Story, TheChaptersComeInTheGamesOrder) {
  std::string areas;
  for (const sim::Chapter& chapter : sim::Chapters()) areas += std::string(chapter.area) + " ";
  // The loop adds a space after each area, so the expected text ends in one.
  EXPECT_EQ(areas, "su em zo ho ma te ");
}

TEST(Story, ThePlayersWalkOnToTheNextUnitOfTheirChapterAndNoFurther) {
  struct Case {
    int32_t from;
    int32_t next;
  };
  // The next unit follows the story, not the names: em3 leads to em99, then em98, then em4. Each
  // chapter's last unit, fe1 and 0 lead nowhere.
  const Case cases[] = {
      {su3, su4},   {su10, su11}, {em3, em99},  {em99, em98}, {em98, em4},  {em97, em9},
      {em96, em10}, {em95, em13}, {em94, em14}, {ho15, ho99}, {ho99, ho16}, {ma16, ma99},
      {ma99, ma17}, {su11, 0},    {em15, 0},    {zo19, 0},    {ho16, 0},    {ma17, 0},
      {te13, 0},    {fe1, 0},     {0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sim::NextInStory(c.from), c.next) << c.from;
    // Having no next unit ends a chapter only for a unit in one, so fe1 and 0 give false although
    // their next is also 0.
    EXPECT_EQ(sim::EndsChapter(c.from), c.next == 0 && c.from != fe1 && c.from != 0) << c.from;
  }
}

TEST(Story, ThePlayersComeTogetherIntoTheFirstUnitOfEveryChapterButTheFirst) {
  struct Case {
    int32_t unit;
    bool follows;
  };
  // True only for the first unit of the second to sixth chapters: su1 opens the first chapter and
  // em2 is not a first unit.
  const Case cases[] = {{su1, false}, {su2, false},  {em1, true},  {em2, false}, {zo1, true},
                        {te1, true},  {te13, false}, {fe1, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(sim::FollowsAChapter(c.unit), c.follows) << c.unit;
}

TEST(Story, EachUnitIsInTheChapterOfItsArea) {
  struct Case {
    int32_t unit;
    int32_t chapter;
  };
  // Chapters are numbered from 1 in the order su, em, zo, ho, ma, te; fe1 and 0 are in no chapter
  // and give 0.
  const Case cases[] = {{su1, 1},  {su11, 1}, {em1, 2}, {em15, 2}, {zo1, 3},
                        {ho99, 4}, {ma17, 5}, {te13, 6}, {fe1, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(sim::ChapterNumberOf(c.unit), c.chapter) << c.unit;
}

TEST(Story, AChaptersEndLeadsToTheFirstUnitOfTheNext) {
  struct Case {
    int32_t from;
    int32_t first;
  };
  // Any unit of a chapter leads to the next chapter's first unit, not only its last (su4 gives
  // em1); the last chapter, fe1 and 0 give 0.
  const Case cases[] = {{su11, em1}, {su4, em1},  {em15, zo1}, {zo19, ho1},
                        {ho16, ma1}, {ma17, te1}, {te13, 0},   {fe1, 0}};
  for (const Case& c : cases) EXPECT_EQ(sim::FirstOfNextChapter(c.from), c.first) << c.from;
}

}  // namespace
