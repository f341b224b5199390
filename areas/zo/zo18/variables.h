// zo18's script variables, declared once: the unit's table and the names its procedures use.
#pragma once

// An X-macro pairs each zo18 script variable name with a number, and the caller supplies X to
// expand every pair in the same order; zo18.cpp passes this list to UNIT_VARIABLES, so one list
// serves every expansion. The numbers run consecutively from 1554 to 1648, each used once, 95
// pairs in all. For example, minelayerdestroyed is paired with 1617, and it is the variable that
// mines.h reads as U::minelayerdestroyed to end the laying and closing procedures. A new pair
// needs both a name and a number not already in the list.
#define ZO18_VARIABLES(X) \
  X(zo18_apc_turret_life, 1554) X(zo18_apc_minelayer_life, 1555)                                \
  X(zo18_apc_backdoor_life, 1556) X(zo18_estimated_dps_per_player, 1557)                        \
  X(zo18_estimated_dps_total, 1558) X(zo18_apc_turret_hp, 1559) X(zo18_apc_minelayer_hp, 1560)  \
  X(zo18_apc_backdoor_hp, 1561) X(zo18intro, 1562) X(backdoorsvulnerable, 1563)                 \
  X(zo18optimized, 1564) X(powerup2, 1565) X(revealinprogress, 1566) X(stage2battle, 1567)      \
  X(apc_entrance, 1568) X(banter1, 1569) X(hp1, 1570) X(vohandle, 1571) X(banter2, 1572)        \
  X(hp2, 1573) X(start_exit_sequence, 1574) X(triggerendmusic, 1575)                            \
  X(apc_final_reaction_id, 1576) X(leavingunit, 1577) X(music_guard01, 1578)                    \
  X(musicpass1, 1579) X(music_guard02, 1580) X(musicpass2, 1581) X(music_guard03, 1582)         \
  X(musicpass3, 1583) X(music_guard04, 1584) X(squad, 1585) X(home, 1586) X(mortar, 1587)       \
  X(rush, 1588) X(retreat, 1589) X(advance, 1590) X(reverse, 1591) X(apc_initialized, 1592)     \
  X(behaviorkey, 1593) X(standardrevealtime, 1594) X(apc_is_dying, 1595) X(behaviorset, 1596)   \
  X(togglerush, 1597) X(backdoorsdestroyed, 1598) X(gunsactive, 1599) X(gunsinitialized, 1600)  \
  X(gun1hp, 1601) X(gun2hp, 1602) X(gun3hp, 1603) X(gunsinvulnerable, 1604)                     \
  X(backdoorsinitialized, 1605) X(backdoorshp, 1606) X(backleftdoormaxhp, 1607)                 \
  X(backrightdoormaxhp, 1608) X(backleftdoorprevhp, 1609) X(backrightdoorprevhp, 1610)          \
  X(minelayerinitialized, 1611) X(monitor_health, 1612) X(minelayerhp, 1613)                    \
  X(backleftdoorcurrenthp, 1614) X(backrightdoorcurrenthp, 1615) X(delta, 1616)                 \
  X(minelayerdestroyed, 1617) X(gun1sparked, 1618) X(gun1destroyed, 1619) X(gun2sparked, 1620)  \
  X(gun2destroyed, 1621) X(gun3sparked, 1622) X(gun3destroyed, 1623)                            \
  X(frontgunsdestroyed, 1624) X(paratroopers_are_alive, 1625) X(pwavereset1, 1626)              \
  X(randomx, 1627) X(randomy, 1628) X(apc_squad_initialized, 1629) X(squad_phase, 1630)         \
  X(squadactive, 1631) X(squad_deploy_active, 1632) X(wavereset1, 1633)                         \
  X(mine_layer_revealed, 1634) X(g_camerastate1, 1635) X(g_camerastate2, 1636)                  \
  X(shield_attach, 1637) X(breachkaput, 1638) X(rnd_vo, 1639) X(voketh, 1640) X(vodorva, 1641)  \
  X(vo_guard, 1642) X(sfxalarm, 1643) X(runonce, 1644) X(waitingonload, 1645)                   \
  X(health_checked, 1646) X(play, 1647) X(killwatcher, 1648)                                   
