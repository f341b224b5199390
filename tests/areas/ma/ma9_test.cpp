// ma9, the hall of laser barriers and explosive charges, loaded from ma_scripts.so and played in
// the stand-in engine.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma9 = engine::unit::ma9;

TEST(Ma9Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      MA_SCRIPTS, "ma9", 2794,
      {"ma9cameraintro", "dravelkcomesin", "hallwaycamon", "supportdoorclose", "vohandle",
       "laserdooropen", "triggersfxlaseroff", "triggersfxbeamoff_3", "firstdoorlock",
       "hallwayfight", "triggersfxlaseron1", "heavydoorclose", "elevator_door_isopen", "c4_a_set",
       "sfxcharge01", "preparedtointroexiticon", "introfirstinteract", "c4_b_set", "sfxcharge02",
       "c4_c_set", "sfxcharge03", "c4_d_set", "sfxcharge04", "collisionone_hide", "sfxinputcode1",
       "triggersfxlaser2off", "triggersfxbeamoff_2", "hallwaylasertwoon", "triggersfxlaseron2",
       "collisionthree_hide", "sfxinputcode2", "triggersfxlaser3off", "laseron",
       "collisionfour_hide", "sfxinputcode3", "triggersfxlaser4off", "triggermusicend",
       "warp_away", "dravisdead", "mxguard01", "mxpass1", "mxguard02", "mxpass2", "mxguard03",
       "mxpass3", "sfxguard01", "sflaseroff", "sfxlaseroff2", "sfxbeamoff1", "sfxbeamoff2",
       "sfxbeamoff3", "sfxguard02", "sfxguard03", "sfxguard04", "sfxguard05", "sfxguard06",
       "sfxguard07", "sfxguard08", "g_camerastate1", "g_camerastate2", "shield_attach",
       "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce",
       "waitingonload", "health_checked", "play", "killwatcher"});
}

}  // namespace
