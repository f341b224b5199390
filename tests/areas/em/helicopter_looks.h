// The helicopter's damage as the players see it, for em7's and em15's helicopters alike: each
// pod down shows on its side, both pods of a side blow that wing off. The two fights differ only
// in their objects.
#pragma once

#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/areas/unit_play.h"

namespace area_test {

// One fight's helicopter and its effects: the pods' effects (right outer, right inner, left
// inner, left outer, as pods gt1, gt2, gt4, gt5) and the two wings.
struct HelicopterObjects {
  int32_t helicopter;
  std::array<int32_t, 4> podEffects;
  int32_t rightWing;
  int32_t leftWing;
};

// An attribute of a named part of the helicopter, as the call log shows it.
inline std::string HelicopterPartOrder(const HelicopterObjects& h, const std::string& part,
                                       const std::string& code, int32_t value) {
  return "SendMessage(object(" + std::to_string(h.helicopter) + "), MsgSetPartAttribute, part(\"" +
         part + "\", \"" + code + "\", " + std::to_string(value) + "))";
}

// What the players see of the helicopter's damage from tick `from` on, in order: the pod effects
// and wings set off, switched and thrown to their mounts (the throw's drawn offset left out), the
// helicopter's numbered parts, its parts destroyed, and the wing explosion's draws.
inline Texts DamageLooks(const HelicopterObjects& h, const sim::Log& log, int32_t from) {
  std::set<std::string> shown = {std::to_string(h.rightWing), std::to_string(h.leftWing)};
  for (int32_t effect : h.podEffects) shown.insert(std::to_string(effect));
  const std::string numberedPart = "SetObjectPart(object(" + std::to_string(h.helicopter) + ")";
  const std::string message = "SendMessage(object(";
  Texts looks;
  for (const sim::LogEntry& e : log) {
    if (e.tick < from || e.kind != sim::LogKind::Call) continue;
    const std::string& t = e.text;
    if (t.starts_with(numberedPart) || t.find("\"DEST\", 1))") != std::string::npos ||
        t.starts_with("RandomInt(100,") || t.starts_with("RandomInt(-100,") ||
        t.starts_with("RandomInt(-175,") || t.starts_with("RandomInt(0, 200")) {
      looks.push_back(t);
    } else if (t.starts_with(message) &&
               shown.count(t.substr(message.size(), t.find(')') - message.size())) != 0) {
      const std::size_t offset = t.find(", offset");
      looks.push_back(offset == std::string::npos ? t : t.substr(0, offset) + "}");
    }
  }
  return looks;
}

// A pod's look as it goes down: its effect set off, its part destroyed.
inline Texts PodDown(const HelicopterObjects& h, int32_t effect, const char* part) {
  return {"SendMessage(object(" + std::to_string(effect) + "), MsgSetObjectState, 1)",
          HelicopterPartOrder(h, part, "DEST", 1)};
}
// A side's four numbered parts switched, in the monitor's order.
inline Texts SideParts(const HelicopterObjects& h,
                       std::initializer_list<std::pair<int, int>> parts) {
  Texts calls;
  for (auto [part, on] : parts)
    calls.push_back("SetObjectPart(object(" + std::to_string(h.helicopter) + "), " +
                    std::to_string(part) + ", " + std::to_string(on) + ")");
  return calls;
}
// A wing's explosion: the four pod effects thrown one by one around the helicopter's mount 1
// (the first offset drawn between the side's bounds) and set off, then the wing switched off and
// falling.
inline Texts WingLost(const HelicopterObjects& h, int32_t wing, const std::string& firstDraw) {
  Texts calls;
  for (int32_t effect : h.podEffects) {
    const std::string e = "SendMessage(object(" + std::to_string(effect) + ")";
    calls.insert(calls.end(),
                 {firstDraw, "RandomInt(-175, 100)", "RandomInt(0, 200)",
                  e + ", MsgMoveToTarget, {object(" + std::to_string(h.helicopter) + "), mount 1}",
                  e + ", MsgSetObjectState, 1)"});
  }
  const std::string w = "SendMessage(object(" + std::to_string(wing) + ")";
  calls.insert(calls.end(), {w + ", MsgSwitchObject, 0)", w + ", MsgSetObjectState, 1)"});
  return calls;
}

// Pods shot down together and what the players see of it.
struct DamageCase {
  const char* name;
  std::vector<const char*> down;
  Texts looks;
};
// Each pod alone, and both pods of each side.
inline std::vector<DamageCase> DamageCases(const HelicopterObjects& h) {
  const auto [rightOuter, rightInner, leftInner, leftOuter] = h.podEffects;
  const auto destroyed = [&h](const char* part) { return HelicopterPartOrder(h, part, "DEST", 1); };
  const Texts rightHit = SideParts(h, {{3, 1}, {7, 0}, {15, 1}, {5, 0}});
  const Texts leftHit = SideParts(h, {{2, 1}, {6, 0}, {16, 1}, {4, 0}});
  return {
      {"RightOuterPod", {"gt1"}, Joined({PodDown(h, rightOuter, "gt1"), rightHit})},
      {"RightInnerPod", {"gt2"}, Joined({PodDown(h, rightInner, "gt2"), rightHit})},
      {"LeftInnerPod", {"gt4"}, Joined({PodDown(h, leftInner, "gt4"), leftHit})},
      {"LeftOuterPod", {"gt5"}, Joined({PodDown(h, leftOuter, "gt5"), leftHit})},
      {"BothRightPods", {"gt1", "gt2"},
       Joined({PodDown(h, rightOuter, "gt1"), PodDown(h, rightInner, "gt2"),
               WingLost(h, h.rightWing, "RandomInt(-100, -300)"),
               SideParts(h, {{3, 0}, {7, 0}, {15, 0}, {5, 1}}),
               {destroyed("gt1"), destroyed("gt2")}})},
      {"BothLeftPods", {"gt4", "gt5"},
       Joined({PodDown(h, leftInner, "gt4"), PodDown(h, leftOuter, "gt5"),
               WingLost(h, h.leftWing, "RandomInt(100, 300)"),
               SideParts(h, {{2, 0}, {6, 0}, {16, 0}, {4, 1}}),
               {destroyed("gt4"), destroyed("gt5")}})},
  };
}

}  // namespace area_test
