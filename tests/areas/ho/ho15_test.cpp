// ho15, the cabinet room, loaded from ho_scripts.so and played in the stand-in engine.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Ho15Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho15", 2240,
      {"rolldice", "dice", "shortspawntimer", "longspawntimer", "introlorm",
       "aaa_temp_spawn_lorm", "lormhasentered", "waveone", "pushingcabinet", "wavetwo",
       "wavethree", "openexit", "lormisdead", "mxguard", "inroom1", "mxpass1", "timesinroom1",
       "inroom2", "timesinroom2", "combatmusic", "playingambient", "mxguard02", "loadguard",
       "mxpass2", "loadguard2", "mxguard03", "mxpass3", "mxguard04", "g_camerastate1",
       "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
       "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked"});
}

}  // namespace
