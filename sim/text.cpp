// Text forms of the values that appear in the call log.
#include "sim/text.h"

#include <charconv>
#include <cstdio>

namespace sim {

std::string FloatText(float value) {
  char buffer[32];
  // With no format argument to_chars writes the shortest text that reads back as the same float,
  // with no terminator, so the string is built from the range it wrote.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Quoted(const char* text) {
  // A null pointer prints unquoted, so it reads apart from a string that holds the letters null.
  return text == nullptr ? "null" : "\"" + std::string(text) + "\"";
}

std::string HexText(uint32_t value) {
  char buffer[16];
  // Lowercase and unpadded; 16 bytes hold "0x" and all eight digits.
  std::snprintf(buffer, sizeof buffer, "0x%x", static_cast<unsigned>(value));
  return buffer;
}

std::string CoordinatesText(float x, float y, float z) {
  return "(" + FloatText(x) + ", " + FloatText(y) + ", " + FloatText(z) + ")";
}

// Only x, y and z are shown; w is left out.
std::string PositionText(const engine::Vec4& v) {
  return "position" + CoordinatesText(v.x, v.y, v.z);
}

std::string RecordName(const char* kind, int32_t a) {
  return std::string(kind) + "(" + std::to_string(a) + ")";
}

std::string RecordName(const char* kind, int32_t a, int32_t b) {
  return std::string(kind) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

std::string FacingText(const engine::FacingParam* r) {
  if (r == nullptr) return "null";
  return "{" + std::to_string(r->animation) + ", " + std::to_string(r->word4) + ", " +
         std::to_string(r->blend) + ", " + FloatText(r->speed) + ", " + std::to_string(r->word16) +
         "}";
}

}  // namespace sim
