// ho11, the locker hall, loaded from ho_scripts.so and played in the stand-in engine.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;

TEST(Ho11Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho11", 2056,
      {"introstuff", "interactisready", "spokentolocker", "ho11dialog1", "vohandle",
       "ho10_hidden", "ho12_hidden", "ho12_unhidden", "ani_money_register",
       "ani_money_med01_pickup", "ani_money_high01_pickup", "combat01", "combat02", "gate1open",
       "combat03", "combat04", "gate2open", "generatoractivated", "prepfinalcombat", "combat05",
       "gate3open", "ho11dialog2", "lockerinteracting", "triggermusicend", "lockerinteract",
       "sfxgenny", "sfxtriggergennyon", "mortarattack", "mortarson", "randomdelay",
       "randomstregnth", "sfxboom", "music_guard01", "mxpass1", "music_guard02", "mxpass2",
       "music_guard03", "music_guard04", "sfxguard01", "g_camerastate1", "g_camerastate2",
       "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm",
       "runonce", "waitingonload", "health_checked", "play", "killwatcher"});
}

}  // namespace
