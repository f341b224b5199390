// ma7's script variables, declared once: the unit's table and the names its procedures use.
// It closes with the standard words of the shared procedures (shield_attach to health_checked),
// then the dialogue procedures' play and killwatcher.
#pragma once

// Each X(name, number) pair is passed to the X the user of this list supplies. The numbers here
// run without a gap from 2661 to 2741, and ma8's list starts at 2742, so an entry added here past
// 2741 would take a number ma8 already uses (2742 is its currentcam). Names such as vohandle,
// triggermusicend and play also appear in ma8's list with their own numbers, so the same name does
// not mean the same number from one unit to the next.
#define MA7_VARIABLES(X) \
  X(ma7cameraintro, 2661) X(sfxdoor, 2662) X(sfxswitch, 2663) X(sfxdoor2, 2664)                  \
  X(sfxswitch2, 2665) X(pickedketh, 2666) X(pickeddorva, 2667) X(cinemastarted, 2668)            \
  X(sfxdeath, 2669) X(vohandle, 2670) X(kethanim, 2671) X(dorvaanim, 2672) X(cinemaended, 2673)  \
  X(kethanimfinished, 2674) X(dorvaanimfinished, 2675) X(playerbackincontrol, 2676)              \
  X(g_camerastate2, 2677) X(g_camerastate1, 2678) X(triggermusicend, 2679)                       \
  X(patrolactivator1, 2680) X(kethuseddoorconsole, 2681) X(patrolactivator2, 2682)               \
  X(turret_near3, 2683) X(hack_prompt_destroyed3, 2684) X(enemy2nodetarget, 2685)                \
  X(enemy2_alerted, 2686) X(timeuntilhelp2, 2687) X(enemy2_requesthelp, 2688)                    \
  X(patrolactivator3, 2689) X(enemy3nodetarget, 2690) X(enemy3_alerted, 2691)                    \
  X(timeuntilhelp3, 2692) X(enemy3_requesthelp, 2693) X(kethenemiesactive1, 2694)                \
  X(dorvauseddoorconsole, 2695) X(kethenemiesactive2, 2696) X(enemy7nodetarget, 2697)            \
  X(enemy7_alerted, 2698) X(timeuntilhelp7, 2699) X(enemy7_requesthelp, 2700)                    \
  X(turret_near1, 2701) X(hack_prompt_destroyed1, 2702) X(kethenemiesactive3, 2703)              \
  X(turret_near2, 2704) X(hack_prompt_destroyed2, 2705) X(enemy8nodetarget, 2706)                \
  X(enemy8_alerted, 2707) X(timeuntilhelp8, 2708) X(enemy8_requesthelp, 2709)                    \
  X(enemy4_alerted, 2710) X(enemy5_alerted, 2711) X(enemy6_alerted, 2712)                        \
  X(dorvasidecleared, 2713) X(kethsidecleared, 2714) X(kethiswatchingdorva, 2715)                \
  X(restorekethcam, 2716) X(dorvaiswatchingketh, 2717) X(restoredorvacam, 2718)                  \
  X(bothreadytoexit, 2719) X(finaltalk, 2720) X(kethturretsdone, 2721) X(dorvaturretsdone, 2722) \
  X(destroyma7turrets, 2723) X(killplayer, 2724) X(dravisdead, 2725) X(mxguard01, 2726)          \
  X(mxpass1, 2727) X(mxguard02, 2728) X(mxpass2, 2729) X(shield_attach, 2730)                    \
  X(breachkaput, 2731) X(rnd_vo, 2732) X(voketh, 2733) X(vodorva, 2734) X(vo_guard, 2735)        \
  X(sfxalarm, 2736) X(runonce, 2737) X(waitingonload, 2738) X(health_checked, 2739)              \
  X(play, 2740) X(killwatcher, 2741)                                                            
