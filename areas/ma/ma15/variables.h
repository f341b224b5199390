// ma15's script variables, declared once: the unit's table and the names its procedures use.
#pragma once

// An X-macro: the caller supplies X, and each entry expands to X(name, number). ma15 passes this
// list to UNIT_VARIABLES, and the templated procedures reach the same names as U::name. The
// numbers run from 3021 to 3137, one apart with none repeated. A new variable needs its own entry
// here, with a number no other entry uses.
#define MA15_VARIABLES(X) \
  X(ma15_harrier_rocket_life, 3021) X(ma15_harrier_laser_life, 3022)                            \
  X(ma15_harrier_thruster_life, 3023) X(ma15_estimated_dps_per_player, 3024)                    \
  X(ma15_estimated_dps_total, 3025) X(ma15_harrier_rocket_hp, 3026)                             \
  X(ma15_harrier_laser_hp, 3027) X(ma15_harrier_thruster_hp, 3028) X(gahframes, 3029)           \
  X(entrywarp, 3030) X(closema14doors, 3031) X(powerup, 3032) X(bossfight, 3033)                \
  X(trigger_dialog_1, 3034) X(dialog1, 3035) X(vohandle, 3036) X(nearsidecamera, 3037)          \
  X(farsidecamera, 3038) X(harrierdestroyed, 3039) X(ma15_unitcomplete, 3040)                   \
  X(randanim1, 3041) X(statetracker1, 3042) X(mxguard01, 3043) X(mxpass1, 3044)                 \
  X(mxguard02, 3045) X(mxpass2, 3046) X(triggermusicend, 3047) X(mxguard03, 3048)               \
  X(mxpass3, 3049) X(sfxguard01, 3050) X(rocketrandx, 3051) X(rocketrandy, 3052) X(intro, 3053) \
  X(flyby, 3054) X(barrage_intro, 3055) X(barrage_idle, 3056) X(barrage_exit, 3057)             \
  X(pivot_rise, 3058) X(pivot, 3059) X(pivot_exit, 3060) X(burn_rise, 3061) X(burn, 3062)       \
  X(follow_intro, 3063) X(follow_idle, 3064) X(follow_exit, 3065) X(die, 3066)                  \
  X(harrier_initialized, 3067) X(actionorder, 3068) X(actionset, 3069) X(actionkey, 3070)       \
  X(harrierisdying, 3071) X(rocketdelay, 3072) X(harrierisfollowing, 3073)                      \
  X(jetwashrearactive, 3074) X(jetwashactive, 3075) X(final_explosion_fx, 3076)                 \
  X(proc_harrier_follow_initialized, 3077) X(markery, 3078)                                     \
  X(proc_harrier_follow_breakpoint, 3079) X(playery, 3080) X(offsety, 3081)                     \
  X(jetwashinitialized, 3082) X(playerisonfire, 3083) X(partnerisonfire, 3084)                  \
  X(harrierx, 3085) X(playerx, 3086) X(playerdeltax, 3087) X(partnerx, 3088)                    \
  X(partnerdeltax, 3089) X(harriery, 3090) X(harrierdeltay, 3091)                               \
  X(playerisunderrearthruster, 3092) X(playerisunderjumpjets, 3093)                             \
  X(partnerisunderrearthruster, 3094) X(partnerisunderjumpjets, 3095)                           \
  X(proc_harrier_health_monitor_initialized, 3096) X(enginehpmax, 3097) X(enginehptotal, 3098)  \
  X(wingpodsinvulnerable, 3099) X(lasersinvulnerable, 3100) X(enginesinvulnerable, 3101)        \
  X(leftwingpodhp, 3102) X(leftlaserhp, 3103) X(rightlaserhp, 3104) X(rightwingpodhp, 3105)     \
  X(leftenginehp, 3106) X(rightenginehp, 3107) X(leftenginedamage, 3108)                        \
  X(rightenginedamage, 3109) X(leftwingpoddestroyed, 3110) X(damagestateleft, 3111)             \
  X(rightwingpoddestroyed, 3112) X(damagestateright, 3113) X(leftlaserdestroyed, 3114)          \
  X(rightlaserdestroyed, 3115) X(reticle_offset, 3116) X(reticle_animations_initialized, 3117)  \
  X(playerzone, 3118) X(partnerzone, 3119) X(proc_standard_partner_behavior_cancel, 3120)       \
  X(randomx, 3121) X(randomy, 3122) X(randomz, 3123) X(g_camerastate1, 3124)                    \
  X(g_camerastate2, 3125) X(shield_attach, 3126) X(breachkaput, 3127) X(rnd_vo, 3128)           \
  X(voketh, 3129) X(vodorva, 3130) X(vo_guard, 3131) X(sfxalarm, 3132) X(runonce, 3133)         \
  X(waitingonload, 3134) X(health_checked, 3135) X(play, 3136) X(killwatcher, 3137)
