// te4, the spotlight street before the bridge, loaded from te_scripts.so and played in the
// stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

TEST(Te4Table, TheVariablesRunFrom3349InTheScriptsOrder) {
  std::vector<std::string> names = {
      "te4cameraintro", "spotted1",      "spotted2",        "spotted3",
      "spotted4",       "spotted5",      "spawn_alert_1",   "te4firemortar01",
      "activemortar01", "spawn_alert_2", "spawn_alert_3",   "spawn_alert_4",
      "spawn_alert_5",  "setup_bridge_combat", "player_near_turret1", "icondestroy1",
      "supportattack",  "heavydead",     "mxguard01",       "mxpass1",
      "mxguard02",      "mxpass2",       "mxguard03",       "mxpass3"};
  names.insert(names.end(), standardVariables.begin(), standardVariables.begin() + 12);
  ExpectConsecutiveVariables(TE_SCRIPTS, "te4", 3349, names);
}

}  // namespace
