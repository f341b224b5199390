// Text of the calls whose arguments need decoding: vectors, message codes and message arguments.
#include "sim/call_text.h"

namespace sim {
namespace {

// Joins the values with ", ": Ints({1, -2, 3}) is "1, -2, 3", and an empty list gives "".
std::string Ints(std::initializer_list<int32_t> values) {
  std::string text;
  for (int32_t v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
  return text;
}

std::string MoveTargetText(const World& world, const engine::MoveTargetParam& r) {
  return "{" + world.NameOf(r.target) + ", mount " + std::to_string(r.mount) + ", offset (" +
         Ints({r.x, r.y, r.z}) + ")}";
}

std::string MoveOrderText(const engine::MoveOrderParam& r) {
  return "{" + RecordName("placement", r.unitNumber, r.objectNumber) + ", " +
         Ints({r.word8, r.word12, r.word16}) + "}";
}

std::string RideBoundsText(const World& world, const engine::RideBoundsParam& r) {
  return "{" + world.NameOf(r.platform) + ", " + std::to_string(r.flag) + ", " +
         CoordinatesText(r.low.x, r.low.y, r.low.z) + ", " +
         CoordinatesText(r.high.x, r.high.y, r.high.z) + "}";
}

// Decodes an argument record, or "null" when the argument is no address.
template <class Record, class Describe>
std::string RecordText(Word argument, Describe describe) {
  // The Word is taken as the address of the record. Only a zero word counts as null; any other
  // value is read as a Record.
  auto r = reinterpret_cast<const Record*>(static_cast<uintptr_t>(argument));
  return r == nullptr ? "null" : describe(*r);
}

}  // namespace

std::string_view DeclaredType(std::string_view params, std::size_t index) {
  // DeclaredType("(GameObject* object, MsgParam part)", 1) strips the parentheses, skips one comma
  // and keeps " MsgParam part". The last space, star or ampersand is at 9, so the type is
  // "MsgParam " with its trailing space trimmed.
  if (params.starts_with("(")) params.remove_prefix(1);
  if (params.ends_with(")")) params.remove_suffix(1);
  for (; index > 0; --index) {
    std::size_t comma = params.find(',');
    // An index past the last parameter gives an empty view. So does a parameter with no space,
    // star or ampersand before a name, such as "int".
    if (comma == std::string_view::npos) return {};
    params.remove_prefix(comma + 1);
  }
  params = params.substr(0, params.find(','));
  std::size_t first = params.find_first_not_of(' ');
  std::size_t nameStart = params.find_last_of(" *&");
  if (first == std::string_view::npos || nameStart == std::string_view::npos) return {};
  // Cutting after the last space, star or ampersand keeps a pointer star whichever side it stands
  // on. "GameObject *p" gives "GameObject *".
  std::string_view type = params.substr(first, nameStart + 1 - first);
  while (type.ends_with(' ')) type.remove_suffix(1);
  return type;
}

std::string VectorText(const World& world, const Vec4* vector) {
  std::string name = world.NameOf(vector);
  // A name starting "unknown(" means the world has no name for this address, so the vector is read
  // and its coordinates printed instead.
  return name.starts_with("unknown(") ? PositionText(*vector) : name;
}

std::string MessageCodeText(uint32_t code) {
  const char* name = engine::MsgName(code);
  // A code for which MsgName returns null is printed in hex.
  return name != nullptr ? name : HexText(code);
}

std::string MessageArgumentText(const World& world, uint32_t code, Word argument) {
  using namespace engine;
  // Four codes carry an argument record, read through the Word as a pointer. Four more carry a
  // made parameter that ParamText unwraps. Any other code's word is named by NameOfWord.
  switch (code) {
    case MsgMoveToTarget:
      return RecordText<MoveTargetParam>(
          argument, [&](const MoveTargetParam& r) { return MoveTargetText(world, r); });
    case MsgMoveOrder:
      return RecordText<MoveOrderParam>(argument, MoveOrderText);
    case MsgSwitchObjectRecord:
      return RecordText<SwitchParam>(argument, [](const SwitchParam& r) {
        return "{" + Ints({r.minusOne, r.on}) + "}";
      });
    case MsgSetRideBounds:
      return RecordText<RideBoundsParam>(
          argument, [&](const RideBoundsParam& r) { return RideBoundsText(world, r); });
    case MsgFaceTowards:
    case MsgWarpToPosition:
    case MsgSetFacing:
    case MsgSetPartAttribute:
      return world.ParamText(argument);
    default:
      return world.NameOfWord(argument);
  }
}

// The argument's text depends on the code before it. The generic template decodes each argument
// alone, so SendMessage needs this specialisation, and its parameter list goes unused.
std::string CallText<engine::Service::SendMessage>::Of(const World& world, const char* name,
                                                       const char*, GameObject* target,
                                                       uint32_t code, Word argument) {
  return std::string(name) + "(" + world.NameOf(target) + ", " + MessageCodeText(code) + ", " +
         MessageArgumentText(world, code, argument) + ")";
}

}  // namespace sim
