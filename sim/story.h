// The game's six chapters and the story order of their units: the order in which the players go
// through a chapter, whatever road each unit leaves by (a hand-over by name, a fist bump, or on
// foot when the unit names no next unit).
#pragma once

#include <cstdint>
#include <span>

namespace sim {

struct Chapter {
  const char* area;                // the area code its units' names start with
  std::span<const int32_t> units;  // unit numbers in story order
};

// The chapters in the order the game plays them.
std::span<const Chapter> Chapters();

// The unit after `unit` in its chapter's story order: where the players walk on to when the
// unit hands over by no statement. 0 after a chapter's last unit and outside the chapters.
int32_t NextInStory(int32_t unit);

// Whether `unit` is the first unit of a chapter after the first: the players come into it
// together from the statistics screen of the chapter before.
bool FollowsAChapter(int32_t unit);

// Whether `unit` is the last unit of its chapter, the one whose "chapterstats" screen ends it.
bool EndsChapter(int32_t unit);

// The number of the chapter that holds `unit`, from 1; 0 outside the chapters (the front end).
int32_t ChapterNumberOf(int32_t unit);

// The first unit of the chapter that follows the one of `unit`; 0 after the last chapter and
// outside the chapters (the front end).
int32_t FirstOfNextChapter(int32_t unit);

}  // namespace sim
