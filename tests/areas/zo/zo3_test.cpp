// zo3, the street where the captain is first seen, loaded from zo_scripts.so and played in the
// stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Zo3Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo3", 1037,
      WithStandardVariables(
          {"unit_camera", "multiplayergateopen", "neighbors_hidden", "powerup",
           "ani_money_register", "ani_money_med01_pickup", "captain_reveal", "mortarstrike1fell",
           "mortarstrike2fell", "mortarstrike3fell", "mortarstrike4fell", "combatsection1isover",
           "vohandle", "combat_section2", "combatsection2isover", "finalcombat",
           "finalcombatisover", "music_guard03", "musicpass1", "music_guard04", "musicpass2",
           "music_guard01", "musicpass3", "music_guard02"}));
}

}  // namespace
