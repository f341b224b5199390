// How values read in the call log: shortest floats, quoted strings, positions, argument records.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sim {

std::string FloatText(float value);                      // 500.0f -> "500", 0.5f -> "0.5"
std::string Quoted(const char* text);                    // "\"em99\"" exactly as passed, or "null"
std::string HexText(uint32_t value);                     // "0x800091"
std::string PositionText(const engine::Vec4& v);         // "position(1, 2.5, -3)"
std::string CoordinatesText(float x, float y, float z);  // "(1, 2.5, -3)"
std::string RecordName(const char* kind, int32_t a);     // "object(128)"
std::string RecordName(const char* kind, int32_t a, int32_t b);  // "placement(1,2)"
std::string FacingText(const engine::FacingParam* record);       // "{3, 0, 5, 1, 1}"

}  // namespace sim
