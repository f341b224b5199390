// The call log's text form, for calls made through the service record exactly as scripts make them.
#include "sim/call_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "sim/engine.h"

namespace {

using namespace engine;
using sim::LogKind;

// Checks the text the simulated engine writes to its call log. Each case makes one call through
// the engine's service record, as a script would, then compares the text and kind of the last log
// line with the expected ones. The cases cover how each argument type prints: numbers, records
// named by the numbers they were found with, message codes by name or in hex, strings exactly as
// passed, floats in their shortest form, and message parameter structs unpacked field by field. A
// separate test reads parameter types out of a declared parameter list.
struct CallCase {
  const char* what;
  std::function<void(HostServices&)> call;
  const char* text;  // of the last log line the call wrote
  LogKind kind;
};

// gtest prints a failing case through this, so it shows the case's description rather than the
// struct's bytes.
void PrintTo(const CallCase& c, std::ostream* out) { *out << c.what; }

// Returns whatever FindObject answers for n. The cases pass 7 and 128, the two objects SetUp adds.
GameObject* Obj(HostServices& s, int32_t n) { return s.FindObject(n); }

// The expected texts show the log's rules. A lookup of placement 9,9, which SetUp never adds,
// yields a null record that prints as "null". Code 0x123 has no message name, so it prints in hex.
// Floats drop trailing zeros ("500", "0.5"). Finders and questions log as Lookup, actions as Call,
// line-trace prints as Trace, and other debug text as Print.
const CallCase cases[] = {
    {"numbers", [](HostServices& s) { s.FindPlacement(1, 2); }, "FindPlacement(1, 2)",
     LogKind::Lookup},
    {"placement", [](HostServices& s) { s.SetCameraPosition(s.FindPlacement(1, 3), 1, 0); },
     "SetCameraPosition(placement(1,3), 1, 0)", LogKind::Call},
    {"no arguments", [](HostServices& s) { s.DisablePlayerWeapons(); }, "DisablePlayerWeapons()",
     LogKind::Call},
    {"question without arguments", [](HostServices& s) { s.IsCoopSession(); }, "IsCoopSession()",
     LogKind::Lookup},
    {"null record", [](HostServices& s) { s.SpawnPlacement(s.FindPlacement(9, 9)); },
     "SpawnPlacement(null)", LogKind::Call},
    {"message code by name",
     [](HostServices& s) { s.SendMessage(Obj(s, 128), MsgSetObjectState, 0); },
     "SendMessage(object(128), MsgSetObjectState, 0)", LogKind::Call},
    {"player", [](HostServices& s) { s.SendMessage(AsObject(s.GetPlayerOne()), MsgHoldPlayer, 1); },
     "SendMessage(player1, MsgHoldPlayer, 1)", LogKind::Call},
    {"unknown message code", [](HostServices& s) { s.SendMessage(Obj(s, 7), 0x123, 4); },
     "SendMessage(object(7), 0x123, 4)", LogKind::Call},
    {"record as message argument",
     [](HostServices& s) { s.SendMessage(Obj(s, 7), MsgShootAt, AsWord(s.GetPlayerTwo())); },
     "SendMessage(object(7), MsgShootAt, player2)", LogKind::Call},
    {"unit record", [](HostServices& s) { s.FindTerrainGroup(s.FindUnitRecord(4), 20); },
     "FindTerrainGroup(unit(4), 20)", LogKind::Lookup},
    {"terrain group",
     [](HostServices& s) {
       // The group comes from SetUp's AddTerrainGroup(4, 20) and prints as group(4,20), naming it
       // by its unit and group numbers.
       s.SetTerrainGroupHidden(s.FindTerrainGroup(s.FindUnitRecord(4), 20), 1);
     },
     "SetTerrainGroupHidden(group(4,20), 1)", LogKind::Call},
    {"trigger table", [](HostServices& s) { s.FindTriggerVolume(s.FindTriggerTable(4), 24); },
     "FindTriggerVolume(table(4), 24)", LogKind::Lookup},
    {"trigger volume",
     [](HostServices& s) { s.GetVolumeOccupants(s.FindTriggerVolume(s.FindTriggerTable(4), 24)); },
     "GetVolumeOccupants(volume(4,24))", LogKind::Lookup},
    {"string", [](HostServices& s) { s.GoToUnit("em99"); }, "GoToUnit(\"em99\")", LogKind::Call},
    {"string exactly as passed", [](HostServices& s) { s.ShowDebugText("Hold \"on\", KETH", 60); },
     "ShowDebugText(\"Hold \"on\", KETH\", 60)", LogKind::Call},
    {"empty string", [](HostServices& s) { s.SetMusicChannel(1, "", 1, 0); },
     "SetMusicChannel(1, \"\", 1, 0)", LogKind::Call},
    {"whole float", [](HostServices& s) { s.AwardCash(0, 1, 500.0f); }, "AwardCash(0, 1, 500)",
     LogKind::Call},
    {"half", [](HostServices& s) { s.AwardCash(1, 1, 0.5f); }, "AwardCash(1, 1, 0.5)",
     LogKind::Call},
    {"shortest exact float", [](HostServices& s) { s.AwardCash(0, 2, 1234567.5f); },
     "AwardCash(0, 2, 1234567.5)", LogKind::Call},
    {"float argument", [](HostServices& s) { s.FloatToInt(-1.25f); }, "FloatToInt(-1.25)",
     LogKind::Call},
    {"move to target",
     [](HostServices& s) {
       // Only the target, the mount and the three offset values appear in the expected text; the
       // other fields in this initialiser are not printed.
       MoveTargetParam r{Obj(s, 7), -1, 0, 0, -200, -150, {}, 1.0f};
       s.SendMessage(Obj(s, 128), MsgMoveToTarget, AsWord(&r));
     },
     "SendMessage(object(128), MsgMoveToTarget, {object(7), mount -1, offset (0, -200, -150)})",
     LogKind::Call},
    {"move order",
     [](HostServices& s) {
       // The first two fields, 12 and 4, print as placement(4,12), with the order reversed; the
       // last three print as plain numbers.
       MoveOrderParam r{12, 4, 0, 2, 5};
       s.SendMessage(Obj(s, 128), MsgMoveOrder, AsWord(&r));
     },
     "SendMessage(object(128), MsgMoveOrder, {placement(4,12), 0, 2, 5})", LogKind::Call},
    {"switch record",
     [](HostServices& s) {
       // A switch record has no records inside it, so both fields print as plain numbers.
       SwitchParam r{-1, 1};
       s.SendMessage(Obj(s, 128), MsgSwitchObjectRecord, AsWord(&r));
     },
     "SendMessage(object(128), MsgSwitchObjectRecord, {-1, 1})", LogKind::Call},
    {"ride bounds",
     [](HostServices& s) {
       // Value-initialised first so unset fields are zero. Only the first three components of each
       // bound are printed, so the trailing 0 of low and high does not appear.
       RideBoundsParam r{};
       r.platform = Obj(s, 7);
       r.flag = 1;
       r.low = {-10, 0, 2.5f, 0};
       r.high = {10, 40, 7, 0};
       s.SendMessage(AsObject(s.GetPlayerOne()), MsgSetRideBounds, AsWord(&r));
     },
     "SendMessage(player1, MsgSetRideBounds, {object(7), 1, (-10, 0, 2.5), (10, 40, 7)})",
     LogKind::Call},
    {"warp to a wrapped position",
     [](HostServices& s) {
       // The fourth component, 1, is not shown. The message argument is the word MakePositionParam
       // wraps around scratchPosition, and it prints as position(...).
       s.scratchPosition = {100, -2.5f, 0.25f, 1};
       s.SendMessage(AsObject(s.GetPlayerTwo()), MsgWarpToPosition,
                     s.MakePositionParam(&s.scratchPosition));
     },
     "SendMessage(player2, MsgWarpToPosition, position(100, -2.5, 0.25))", LogKind::Call},
    {"service record field", [](HostServices& s) { s.MakePositionParam(&s.scratchFrame); },
     "MakePositionParam(scratchFrame)", LogKind::Call},
    {"output position", [](HostServices& s) { s.GetMarkerPosition(&s.scratchPosition, 2, 1); },
     "GetMarkerPosition(scratchPosition, 2, 1)", LogKind::Lookup},
    {"facing",
     [](HostServices& s) {
       // All five facing fields are printed, with 1.0f written as "1".
       FacingParam f{12, 0, 5, 1.0f, 1};
       s.SendMessage(Obj(s, 7), MsgFaceTowards,
                     s.MakeFacingParam(Obj(s, 7), AsObject(s.GetPlayerOne()), &f));
     },
     "SendMessage(object(7), MsgFaceTowards, facing(object(7), player1, {12, 0, 5, 1, 1}))",
     LogKind::Call},
    {"part attribute message",
     [](HostServices& s) {
       s.SendMessage(Obj(s, 7), MsgSetPartAttribute, s.MakePartAttributeParam("gt1", "INVU", 1));
     },
     "SendMessage(object(7), MsgSetPartAttribute, part(\"gt1\", \"INVU\", 1))", LogKind::Call},
    {"part attribute question",
     [](HostServices& s) {
       // AttrPartHitPoints prints as its number, 374, unlike message codes, which print by name.
       s.GetPartAttribute(Obj(s, 7), AttrPartHitPoints, s.MakePartAttributeParam("gt1", "HITP", 5));
     },
     "GetPartAttribute(object(7), 374, part(\"gt1\", \"HITP\", 5))", LogKind::Lookup},
    {"line trace", [](HostServices& s) { s.DebugPrintf("fe1_event00_block0_line %d\n", 30); },
     "fe1_event00_block0_line 30", LogKind::Trace},
    {"message without value",
     [](HostServices& s) { s.DebugPrintf("wrong event version for fe1\n"); },
     "wrong event version for fe1", LogKind::Print},
    {"format the scripts never pass is not read",
     [](HostServices& s) { s.DebugPrintf("line %d of %s\n", 3); }, "line %d of %s", LogKind::Print},
};

// Each test gets a fresh Engine with the records the lookups need. Only the last log line is
// checked, so lines written by SetUp or by nested lookups inside a case do not matter.
class CallText : public testing::TestWithParam<CallCase> {
 protected:
  void SetUp() override {
    sim::World& w = engine.world();
    w.AddPlacement(1, 2);
    w.AddPlacement(1, 3);
    w.AddObject(7);
    w.AddObject(128);
    w.AddTerrainGroup(4, 20);
  }
  sim::Engine engine;
};

TEST_P(CallText, LastLineReadsAsTheCall) {
  // Nested calls such as FindPlacement inside SetCameraPosition log their own lines first. The
  // outermost call returns last, so its line ends the log.
  GetParam().call(engine.services());
  ASSERT_FALSE(engine.log().empty());
  EXPECT_EQ(engine.log().back().text, GetParam().text);
  // Streaming the entry shows all of it when only the kind differs.
  EXPECT_EQ(engine.log().back().kind, GetParam().kind) << engine.log().back();
}

// Test names are the description with every non-alphanumeric character dropped, so "null record"
// becomes "nullrecord". The unsigned char cast keeps isalnum defined for negative chars.
INSTANTIATE_TEST_SUITE_P(Calls, CallText, testing::ValuesIn(cases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

// DeclaredType takes a parenthesised parameter list and an index. It returns that parameter's type
// without its name, keeping qualifiers and the star ("const char*"). It returns "" past the last
// parameter or for an empty list.
TEST(DeclaredType, ReadsEachParameterOfTheTable) {
  const char* params = "(GameObject* object, int32_t attribute, MsgParam part)";
  EXPECT_EQ(sim::DeclaredType(params, 0), "GameObject*");
  EXPECT_EQ(sim::DeclaredType(params, 1), "int32_t");
  EXPECT_EQ(sim::DeclaredType(params, 2), "MsgParam");
  EXPECT_EQ(sim::DeclaredType(params, 3), "");
  EXPECT_EQ(sim::DeclaredType("(const char* name)", 0), "const char*");
  EXPECT_EQ(sim::DeclaredType("()", 0), "");
}

}  // namespace
