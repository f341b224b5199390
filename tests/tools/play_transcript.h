// Reading a patient play's printout in tests: its lines with the unit and tick they stand under,
// the units entered, one unit's stretch, and a road of lines found in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tools_test {

struct Line {
  std::string unit;  // the unit whose "== " heading the line stands under ("" before any, and
                     // for the last line, which says where the play stopped)
  int32_t tick;      // the tick whose heading it stands under (0 for none)
  std::string text;  // as printed, with its indent; headings and chapter ends are not lines
};

struct Entry {
  std::string unit;
  int32_t tick;  // the first tick it was played on
};

// The printed lines, each with the unit and tick it stands under.
inline std::vector<Line> Lines(const std::string& out) {
  std::vector<Line> lines;
  std::istringstream in(out);
  std::string unit;
  int32_t tick = 0;
  for (std::string text; std::getline(in, text);) {
    if (text.starts_with("tick ")) {
      tick = std::stoi(text.substr(5));
    } else if (text.starts_with("== ")) {
      unit = text.substr(3, text.find(',') - 3);
    } else if (text.starts_with("-- ")) {
      continue;  // a chapter's end, between its last unit and the next chapter's first
    } else if (text.starts_with("play stops on tick ")) {
      lines.push_back({"", tick, text});
    } else {
      lines.push_back({unit, tick, text});
    }
  }
  return lines;
}

// The units entered, in order, from the "== unit, tick N" headings.
inline std::vector<Entry> Entered(const std::string& out) {
  std::vector<Entry> entries;
  std::istringstream in(out);
  for (std::string text; std::getline(in, text);) {
    if (!text.starts_with("== ")) continue;
    const std::size_t comma = text.find(", tick ");
    entries.push_back({text.substr(3, comma - 3), std::stoi(text.substr(comma + 7))});
  }
  return entries;
}

// The lines played in one unit.
inline std::vector<Line> StretchOf(const std::vector<Line>& lines, const std::string& unit) {
  std::vector<Line> stretch;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(stretch),
               [&](const Line& l) { return l.unit == unit; });
  return stretch;
}

// Finds the road's lines in this order, each after the one before, and gives the ticks they
// stood on; a line not found is a test failure, and the road stops there.
inline std::vector<int32_t> InOrder(const std::vector<Line>& lines,
                                    const std::vector<std::string>& road) {
  std::vector<int32_t> ticks;
  auto at = lines.begin();
  for (const std::string& step : road) {
    at = std::find_if(at, lines.end(), [&](const Line& l) { return l.text == step; });
    if (at == lines.end()) {
      ADD_FAILURE() << "not found after the step before: " << step;
      break;
    }
    ticks.push_back(at->tick);
    ++at;
  }
  return ticks;
}

}  // namespace tools_test
