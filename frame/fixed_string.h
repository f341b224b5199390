// Compile-time strings: a unit's name joined with its trace formats and messages, so no text
// is built while a unit runs.
#pragma once

#include <cstddef>

namespace frame {

template <std::size_t N>
struct FixedString {
  char text[N] = {};

  constexpr FixedString() = default;
  constexpr FixedString(const char (&s)[N]) {  // NOLINT: implicit from a literal by design
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr const char* c_str() const { return text; }
  static constexpr std::size_t length = N - 1;
};

template <std::size_t A, std::size_t B>
constexpr FixedString<A + B - 1> operator+(const FixedString<A>& a, const FixedString<B>& b) {
  FixedString<A + B - 1> out;
  for (std::size_t i = 0; i < A - 1; ++i) out.text[i] = a.text[i];
  for (std::size_t i = 0; i < B; ++i) out.text[A - 1 + i] = b.text[i];
  return out;
}

template <std::size_t A, std::size_t B>
constexpr FixedString<A + B - 1> operator+(const FixedString<A>& a, const char (&b)[B]) {
  return a + FixedString<B>(b);
}

// The decimal digits of a non-negative number, at least `width` of them.
template <int Value, int Width = 1>
constexpr auto Digits() {
  constexpr int count = [] {
    int n = 1;
    for (int v = Value; v >= 10; v /= 10) ++n;
    return n < Width ? Width : n;
  }();
  FixedString<count + 1> out;
  int v = Value;
  for (int i = count - 1; i >= 0; --i, v /= 10) out.text[i] = static_cast<char>('0' + v % 10);
  return out;
}

// "em3_event00_block0_line %d\n"
template <FixedString Unit, int Event, int Block>
inline constexpr auto EventTrace =
    Unit + "_event" + Digits<Event, 2>() + "_block" + Digits<Block>() + "_line %d\n";

// "em3_proc_setcamera_block0_line %d\n"
template <FixedString Unit, FixedString Proc, int Block>
inline constexpr auto ProcTrace =
    Unit + "_proc_" + Proc + "_block" + Digits<Block>() + "_line %d\n";

// "wrong event version for em3\n"
template <FixedString Unit>
inline constexpr auto VersionMessage = FixedString("wrong event version for ") + Unit + "\n";

// Checked builds: "pending list of em3 full at 6\n", a background start the list had no room for.
template <FixedString Unit, int Capacity>
inline constexpr auto PendingOverflowMessage =
    FixedString("pending list of ") + Unit + " full at " + Digits<Capacity>() + "\n";

}  // namespace frame
