// Moving positions and facings between engine records and the service record's scratch vectors.
#pragma once

#include "engine/types.h"

namespace frame {

using engine::Vec4;

// One 16-byte copy, as the scripts move a whole vector.
inline void Copy(Vec4& destination, const Vec4& source) { destination = source; }

inline Vec4& Assign(Vec4& destination, const Vec4& source) {
  destination = source;
  return destination;
}

inline float* X(Vec4& v) { return &v.x; }
inline float* Y(Vec4& v) { return &v.y; }
inline float* Z(Vec4& v) { return &v.z; }

}  // namespace frame
