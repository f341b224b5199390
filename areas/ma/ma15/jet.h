// The jet of ma15 and the level objects its fight uses, shared by the unit and its procedures.
#pragma once

#include "frame/unit.h"

namespace ma {

using engine::HostServices;
using engine::Word;
using frame::Var;

// The jet: every action is sent to it, every effect hangs on it.
inline constexpr int32_t Jet = 3199;
inline constexpr int32_t JetUnit = engine::unit::ma15;

// An object or marker of the jet's unit, as a procedure parameter.
constexpr Word JetUnitRef(int32_t n) { return frame::UnitObjectRef(JetUnit, n); }

// The procedures that take the jet.
struct JetParams {
  Word harrier;
};

// The jet's flight positions.
inline constexpr int32_t StartPosition = 3234;  // where most actions begin
inline constexpr int32_t PivotPosition = 3235;  // the pivot and the rise, and the follow's mark
inline constexpr int32_t FlyPastPosition = 3236;  // the intro's fly-past

// The damage-effect objects hung on the jet, thrown about it again as it dies.
inline constexpr int32_t LeftPodEffect = 3200, LeftLaserEffect = 3201;
inline constexpr int32_t RightLaserEffect = 3202, RightPodEffect = 3203;

// A position component as the script engine turns it into a word.
inline int32_t WholeX(HostServices* S, const engine::Vec4& at) { return S->FloatToInt(at.x); }
inline int32_t WholeY(HostServices* S, const engine::Vec4& at) { return S->FloatToInt(at.y); }

}  // namespace ma
