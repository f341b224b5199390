// The engine-facing records that carry code of their own: the ride-bounds record that binds a
// player to a platform (the crane of em13) is made on the sender's stack with zeroed corners.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "engine/records.h"

namespace {

using engine::RideBoundsParam;

// Makes the compiler keep the bytes written before and read them after, as a stack the engine
// shares would.
void Touch(void* p) { asm volatile("" : : "r"(p) : "memory"); }

TEST(RideBoundsParam, ARecordMadeOnAUsedStackHasBothCornersAtZero) {
  alignas(RideBoundsParam) unsigned char stack[sizeof(RideBoundsParam)];
  std::memset(stack, 0xA5, sizeof stack);
  Touch(stack);
  RideBoundsParam* bounds = new (stack) RideBoundsParam;
  Touch(stack);
  for (const engine::Vec4* corner : {&bounds->low, &bounds->high}) {
    EXPECT_EQ(corner->x, 0.0f);
    EXPECT_EQ(corner->y, 0.0f);
    EXPECT_EQ(corner->z, 0.0f);
    EXPECT_EQ(corner->w, 0.0f);
  }
}

TEST(RideBoundsParam, ThePlatformAndTheFlagAreLeftForTheSender) {
  alignas(RideBoundsParam) unsigned char stack[sizeof(RideBoundsParam)];
  std::memset(stack, 0xA5, sizeof stack);
  Touch(stack);
  new (stack) RideBoundsParam;
  Touch(stack);
  const size_t untouched = offsetof(RideBoundsParam, flag) + sizeof(int16_t);
  for (size_t byte = 0; byte < untouched; ++byte) EXPECT_EQ(stack[byte], 0xA5) << "byte " << byte;
}

}  // namespace
