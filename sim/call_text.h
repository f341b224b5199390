// The text of one service call in the call log: Name(arg, arg), with records by what they are.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "sim/text.h"
#include "sim/world.h"

namespace sim {

// The declared type of parameter `index` in a parameter list as services.def writes it:
// DeclaredType("(GameObject* object, MsgParam part)", 1) is "MsgParam".
std::string_view DeclaredType(std::string_view params, std::size_t index);

// A Vec4 argument: a service-record field by its name (scratchPosition), else its coordinates.
std::string VectorText(const World& world, const Vec4* vector);

// One argument: records by name, strings quoted, floats shortest, made message arguments by what
// they wrap (told apart from plain integers by their declared type).
template <class T>
std::string ArgumentText(const World& world, std::string_view declared, T value) {
  using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
  if constexpr (std::is_same_v<T, const char*>) {
    return Quoted(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatText(value);
  } else if constexpr (std::is_same_v<Pointee, Vec4>) {
    return VectorText(world, value);
  } else if constexpr (std::is_same_v<Pointee, engine::FacingParam>) {
    return FacingText(value);
  } else if constexpr (std::is_pointer_v<T>) {
    return world.NameOf(value);
  } else if constexpr (std::is_same_v<T, MsgParam>) {
    return declared == "MsgParam" ? world.ParamText(value) : std::to_string(value);
  } else {
    return std::to_string(value);
  }
}

// The message code by name (hex for a code the scripts never send) and its argument decoded
// by code: argument records by their fields, made arguments by what they wrap.
std::string MessageCodeText(uint32_t code);
std::string MessageArgumentText(const World& world, uint32_t code, Word argument);

template <engine::Service S>
struct CallText {
  template <class... Args>
  static std::string Of(const World& world, const char* name, [[maybe_unused]] const char* params,
                        Args... args) {
    std::string text = std::string(name) + "(";
    std::size_t i = 0;
    ((text += (i == 0 ? "" : ", ") + ArgumentText(world, DeclaredType(params, i), args), ++i), ...);
    return text + ")";
  }
};

template <>
struct CallText<engine::Service::SendMessage> {
  static std::string Of(const World& world, const char* name, const char* params,
                        GameObject* target, uint32_t code, Word argument);
};

}  // namespace sim
