// zo17, the zoo stretch before zo18, loaded from zo_scripts.so and played in the stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Zo17Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(ZO_SCRIPTS, "zo17", 1518,
                             {"zo17cameraintro",
                              "alleyguard1",
                              "showicon1",
                              "ani_money_register",
                              "ani_money_low01_pickup",
                              "enemywave01start",
                              "sfx_doorclose",
                              "sfx_dooropen",
                              "exitfirstareaready",
                              "enable_alleyoop",
                              "player_hasentered_vent",
                              "current_camera",
                              "powerup",
                              "player_hasexited_vent",
                              "zo17dialogtest",
                              "vohandle",
                              "triggermusicend",
                              "music_guard01",
                              "musicpass1",
                              "music_guard02",
                              "g_camerastate1",
                              "g_camerastate2",
                              "shield_attach",
                              "breachkaput",
                              "rnd_vo",
                              "voketh",
                              "vodorva",
                              "vo_guard",
                              "sfxalarm",
                              "runonce",
                              "waitingonload",
                              "health_checked",
                              "looktimer",
                              "rottimer",
                              "play",
                              "killwatcher"});
}

}  // namespace
