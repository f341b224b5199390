// ho1, the opening street of chapter 4. Player one's arrival hides ho2 and runs the chapter's
// intro: four letterboxed shots behind black fades while two characters walk to their places,
// the players walked to their start, the chapter banner, the arms dealer placed and made
// available, and his line; VOSKA's story line and the first music cue start with it. Then the
// radio plays. The players fight down the street: volumes 315 and 316 bring set pieces and the
// first waves, volume 320 street fight 1, volume 318 street fight 2 and then the bus crossing,
// volume 313 the guard fight, which shows ho2 again; volume 321 a last set piece. Leaving the
// dealer's volume 310 closes his shop. The players walk on into ho2.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define HO1_VARIABLES(X)                                                                       \
  X(currentcam, 1673) X(ho1cameraintro, 1674) X(cam1activated, 1675) X(interactisready, 1676) \
  X(spokentodealer, 1677) X(unloaddealer, 1678) X(vohandle, 1679)                              \
  X(triggerplayradiovo, 1680) X(introdialog, 1681) X(introdialog2, 1682) X(gameplay1, 1683)    \
  X(gameplay2, 1684) X(zo5streettank01, 1685) X(ani_money_register, 1686)                      \
  X(ani_money_med_pickup, 1687) X(ani_money_low_pickup, 1688) X(streetfight1, 1689)            \
  X(ho1street_fight01, 1690) X(wave09done, 1691) X(gameplay4, 1692) X(ho1buscrosspart2, 1693)  \
  X(guardvar001, 1694) X(wave10done, 1695) X(triggermusicend, 1696)                            \
  X(ho1street_fight02, 1697) X(music_guard01, 1698) X(musicpass1, 1699)                        \
  X(music_guard02, 1700) X(voguard, 1701) X(g_camerastate1, 1702) X(g_camerastate2, 1703)      \
  X(shield_attach, 1704) X(breachkaput, 1705) X(rnd_vo, 1706) X(voketh, 1707)                  \
  X(vodorva, 1708) X(vo_guard, 1709) X(sfxalarm, 1710) X(runonce, 1711)                        \
  X(waitingonload, 1712) X(health_checked, 1713) X(play, 1714) X(killwatcher, 1715)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho1, n); }

inline constexpr int32_t StartMarker = 1874;
inline constexpr int32_t DealerStand = 1875;
inline constexpr int32_t Dealer = 1876;  // the one the players use
inline constexpr int32_t RadioEntity = 1857;
inline constexpr int32_t BusObjects[] = {1858, 1859};
inline constexpr int32_t StreetObject = 1872;  // state 0 once street fight 1 is won
inline constexpr int32_t GuardObject = 1873;   // state 0 for a while once the guard fight is won
inline constexpr int32_t IntroShotCamera = 24;
inline constexpr int32_t BusCrossed = 2;  // MsgSetObjectState to the bus objects
inline constexpr float SetPieceSettle = 90.0f;
inline constexpr float RadioPause = 350.0f;  // between the radio's two sounds
inline constexpr const char* DialogBank = "ho";

// The intro's black fades between its shots.
inline void FadeOut(HostServices* S) { S->FadeScreenLayer(LayerBlack, 100, 10); }
inline void FadeIn(HostServices* S) { S->FadeScreenLayer(LayerBlack, 0, 80); }

// A character's walk to its place during the intro.
constexpr MoveOrderParam IntroWalk(int32_t place) { return {place, unit::ho1, 0, 1, 15}; }

struct ho1 {
  static constexpr frame::FixedString name = "ho1";
  UNIT_VARIABLES(HO1_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<36> pending;

  // The players' cameras: camera state 1 (the street's start), then those of volumes 311 to 314.
  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ho1, 1879, 1882, 1880, 0, 60);
  static constexpr CameraSetup Volume311Camera = UnitCamera(unit::ho1, 1883, 1884, 1884, 0, 60);
  static constexpr CameraSetup Volume312Camera = UnitCamera(unit::ho1, 1885, 1888, 1886, 0, 60);
  static constexpr CameraSetup Volume313Camera = UnitCamera(unit::ho1, 1889, 1890, 1890, 0, 60);
  static constexpr CameraSetup Volume314Camera = UnitCamera(unit::ho1, 1891, 1894, 1892, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<ho1> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<ho1>::State shot[4];
      player_start<ho1>::State start;
      letterbox_end<ho1>::State barsOut;
      dialog_present_casual<ho1>::State dealerLine;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      vo_only<ho1>::State line;
      Word lineCursor;
    } block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::BlockWords block6;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ho1> block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
  };
  struct Event02 {
    Word unused;
    VolumeCameraWords<ho1> block0;
    frame::TimedBlockWords block1;
    struct {
      Word activeFlag;
      float waitTimer;
      conditionalsetcamera<ho1>::State camera[3];
      Word lineCursor;
    } block2;
  };
  struct Event03 {
    Word unused;
    VolumeCameraWords<ho1> block0;
    frame::TimedBlockWords block1;
  };
  struct Event04 {
    Word unused;
    VolumeCameraWords<ho1> block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::FlagOnlyWords block3;
  };
  struct Event05 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;
  static inline Event04 event04;
  static inline Event05 event05;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho1, 0, 0, 63>(C, R, S, E->block0, unit::ho1, EntryCamera);
  }

  // event00 block 1: player one in: the chapter's intro, the players to their start, the dealer
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ho1) && Var(S, ho1cameraintro) == 0);
    EVENT_BLOCK(0, 1)
      WAIT_UNTIL(73, frame::SetUnitHidden(S, unit::ho2, 1));
      Var(S, ho1cameraintro) = 1;
      S->SetRevealMode(1);
      FadeOut(S);
      WAIT_TIME(79, 60.0f);
      FadeIn(S);
      CALL(81, g_letterboxrevealinit<ho1>, B.shot[0], InUnit(1903), InUnit(1904), IntroShotCamera);
      WAIT_UNTIL(83, frame::SetTerrainGroupHidden(S, R, 33, 1));
      WAIT_UNTIL(84, frame::SetTerrainGroupHidden(S, R, 34, 1));
      WAIT_UNTIL(85, frame::SetTerrainGroupHidden(S, R, 35, 1));
      WAIT_UNTIL(86, frame::SetTerrainGroupHidden(S, R, 36, 1));
      WAIT_UNTIL(87, frame::SetTerrainGroupHidden(S, R, 37, 1));
      WAIT_UNTIL(88, frame::SetTerrainGroupHidden(S, R, 44, 1));
      HoldForCutscene(S, PlayerOne);
      WAIT_TIME(91, 120.0f);
      FadeOut(S);
      WAIT_TIME(93, 30.0f);
      FadeIn(S);
      CALL(95, g_letterboxrevealinit<ho1>, B.shot[1], InUnit(1907), InUnit(1908), IntroShotCamera);
      WAIT_TIME(96, 160.0f);
      WAIT_UNTIL(97, frame::MoveOrder(S, 1831, IntroWalk(1847)));
      WAIT_UNTIL(98, frame::MoveOrder(S, 1832, IntroWalk(1846)));
      S->BeginScriptedScene();
      WAIT_TIME(100, 120.0f);
      FadeOut(S);
      WAIT_TIME(102, 30.0f);
      FadeIn(S);
      Var(S, cam1activated) = 1;
      CALL(109, g_letterboxrevealinit<ho1>, B.shot[2], InUnit(1905), InUnit(1906), IntroShotCamera);
      WAIT_TIME(110, 120.0f);
      FadeOut(S);
      WAIT_TIME(112, 30.0f);
      FadeIn(S);
      CALL(114, g_letterboxrevealinit<ho1>, B.shot[3], InUnit(1909), InUnit(1910), IntroShotCamera);
      WAIT_TIME(115, 160.0f);
      FadeOut(S);
      WAIT_TIME(117, 30.0f);
      FadeIn(S);
      frame::StartProcInBackground<player_start<ho1>>(pending, B.start, 1, InUnit(StartMarker),
                                                      InUnit(1901), InUnit(1902), 25, InUnit(1879),
                                                      InUnit(1880), 25, 200);
      S->ShowChapterBanner(BannerChapterOpen, 1);
      WAIT_TIME(121, 90.0f);
      S->ShowChapterBanner(BannerChapterOpen, 0);
      FadeOut(S);
      WAIT_TIME(125, 40.0f);
      frame::StartProcInBackground<letterbox_end<ho1>>(pending, B.barsOut);
      WAIT_TIME(128, 1.0f);
      S->SetRevealMode(0);
      FadeIn(S);
      DEALER_SET_UP(138, 140, 142, unit::ho1, DealerStand, Dealer);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(152, 1.0f);
      S->EndScriptedScene();
      WAIT_TIME(156, 30.0f);
      CALL(157, dialog_present_casual<ho1>, B.dealerLine, 607040,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT04", vohandle,
           DialogBank);
      C->modeFlags &= ~ModeScriptedSequence;
      Var(S, triggerplayradiovo) = 1;
    END_BLOCK
  }

  // event00 block 2: with the intro begun, VOSKA's story line over the music turned down
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, ho1cameraintro) == 1 && Var(S, introdialog) == 0 &&
            PlayerOneInUnit(S, unit::ho1));
    EVENT_BLOCK(0, 2)
      S->RampSoundGroup(MixerMusic, 50, 30);
      Var(S, introdialog) = 1;
      CALL(177, vo_only<ho1>, B.line, "vo\\dialog\\Ho\\VOSKA_L04_STORY_001", vohandle);
      Var(S, introdialog2) = 1;
      S->RampSoundGroup(MixerMusic, 100, 30);
    END_BLOCK
  }

  // event00 block 3: volume 315: the first set piece, then waves 103 and 102
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 315) && Var(S, gameplay1) == 0);
    EVENT_BLOCK(0, 3)
      Var(S, gameplay1) = 1;
      REVEAL_OBJECT_WITH_GROUP(unit::ho1, 1864, 33, 202, 203, 204, 205, 206, SetPieceSettle);
      S->StartWave(103);
      WAIT_TIME(208, 30.0f);
      S->StartWave(102);
    END_BLOCK
  }

  // event00 block 4: volume 316: two set pieces, then waves 101 and 105
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 316) && Var(S, gameplay2) == 0);
    EVENT_BLOCK(0, 4)
      Var(S, gameplay2) = 1;
      REVEAL_OBJECT_WITH_GROUP(unit::ho1, 1860, 34, 219, 220, 221, 222, 223, SetPieceSettle);
      WAIT_TIME(224, 90.0f);
      REVEAL_OBJECT_WITH_GROUP(unit::ho1, 1861, 35, 225, 226, 227, 228, 229, SetPieceSettle);
      WAIT_TIME(230, 60.0f);
      S->StartWave(101);
      WAIT_TIME(232, 30.0f);
      S->StartWave(105);
    END_BLOCK
  }

  // event00 block 5: waves 101 and 105 cleared: a set piece opens the street (group 56 hidden)
  static int32_t event00_block5(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, zo5streettank01) == 0 && frame::WavesCleared(S, 101, 105));
    EVENT_BLOCK(0, 5)
      Var(S, zo5streettank01) = 1;
      WAIT_UNTIL(247, frame::SetObjectState(S, 1867, 0));
      WAIT_TIME(248, 100.0f);
      WAIT_UNTIL(249, frame::SetTerrainGroupHidden(S, R, 56, 1));
      WAIT_TIME(250, SetPieceSettle);
      WAIT_UNTIL(251, frame::RemoveObjectWait(S, unit::ho1, 1867));
      WAIT_TIME(252, 90.0f);
    END_BLOCK
  }

  // event00 block 6: wave 109 cleared: group 2 hidden, again on every tick (no guard)
  static int32_t event00_block6(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block6;
    TRIGGER(frame::WavesCleared(S, 109));
    EVENT_BLOCK(0, 6)
      WAIT_UNTIL(261, frame::SetTerrainGroupHidden(S, R, 2, 1));
    END_BLOCK
  }

  // event01 block 0: a player crossing volume 311 gets its camera
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho1, 1, 0, 271>(C, R, S, E->block0, 2, unit::ho1, 311,
                                             Volume311Camera);
  }

  // event01 block 1: player one in: both money pickups registered under the one flag
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block1, unit::ho1,
                                         {{0, ani_money_register}, {1, ani_money_register}});
  }

  // event01 block 2: object 1870 gone, so money pickup 0 (a medium one) was collected
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block2, ani_money_med_pickup, 1870, 0);
  }
  // event01 block 3: object 1871 gone, so money pickup 1 (a low one) was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_low_pickup, 1871, 1);
  }

  // event01 block 4: each use of the dealer opens his shop
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 4>, 326, 328, 329>(
        C, R, S, B, Dealer, spokentodealer);
  }

  // event01 block 5: volume 320: street fight 1, wave 109, and 10.0 later its set piece
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 320) && Var(S, streetfight1) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, streetfight1) = 1;
      S->StartWave(109);
      S->SetCombatStage(1);
      WAIT_TIME(350, 10.0f);
      REVEAL_OBJECT_WITH_GROUP(unit::ho1, 1868, 55, 351, 352, 353, 354, 355, SetPieceSettle);
    END_BLOCK
  }

  // event01 block 6: volume 320, 90.0 on: a set piece shows group 54 and hides 51
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 320) && Var(S, ho1street_fight01) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, ho1street_fight01) = 1;
      WAIT_TIME(367, 90.0f);
      WAIT_UNTIL(368, frame::SetObjectState(S, 1866, 0));
      WAIT_TIME(369, 100.0f);
      WAIT_UNTIL(370, frame::SetTerrainGroupHidden(S, R, 54, 0));
      WAIT_UNTIL(371, frame::SetTerrainGroupHidden(S, R, 51, 1));
      WAIT_TIME(374, SetPieceSettle);
      WAIT_UNTIL(375, frame::RemoveObjectWait(S, unit::ho1, 1866));
      WAIT_TIME(377, 20.0f);
    END_BLOCK
  }

  // event01 block 7: street fight 1 won: object 1872 to state 0
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(frame::WavesCleared(S, 109) && Var(S, wave09done) == 0);
    EVENT_BLOCK(1, 7)
      WAIT_UNTIL(388, frame::SetObjectState(S, StreetObject, 0));
      Var(S, wave09done) = 1;
    END_BLOCK
  }

  // event02 block 0: a player crossing volume 312 gets its camera
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<ho1, 2, 0, 402>(C, R, S, E->block0, 3, unit::ho1, 312,
                                             Volume312Camera);
  }

  // event02 block 1: volume 318: street fight 2, waves 108, 106 and 107, and two set pieces
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 318) && Var(S, gameplay4) == 0);
    EVENT_BLOCK(2, 1)
      Var(S, gameplay4) = 1;
      WAIT_UNTIL(411, frame::SetObjectState(S, StreetObject, 1));
      S->StartWave(108);
      S->StartWave(106);
      WAIT_TIME(414, 10.0f);
      S->StartWave(107);
      REVEAL_OBJECT_WITH_GROUP(unit::ho1, 1862, 36, 416, 417, 418, 419, 420, SetPieceSettle);
      REVEAL_OBJECT_WITH_GROUP(unit::ho1, 1863, 37, 421, 422, 423, 424, 425, SetPieceSettle);
    END_BLOCK
  }

  // event02 block 2: street fight 2 won: the bus crossing, then each player's camera again
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, ho1buscrosspart2) == 0 && frame::WavesCleared(S, 106, 108, 107));
    EVENT_BLOCK(2, 2)
      Var(S, ho1buscrosspart2) = 1;
      WAIT_UNTIL(438, frame::SetTerrainGroupHidden(S, R, 4, 1));
      WAIT_UNTIL(443, frame::SetObjectState(S, BusObjects[0], BusCrossed));
      WAIT_TIME(444, 100.0f);
      WAIT_UNTIL(445, frame::SetObjectState(S, BusObjects[1], BusCrossed));
      WAIT_TIME(446, 100.0f);
      WAIT_TIME(448, 10.0f);
      CALL(451, conditionalsetcamera<ho1>, B.camera[0], 1, 1, 1, EntryCamera);
      CALL(452, conditionalsetcamera<ho1>, B.camera[1], 2, 2, 2, Volume311Camera);
      CALL(453, conditionalsetcamera<ho1>, B.camera[2], 3, 3, 3, Volume312Camera);
    END_BLOCK
  }

  // event03 block 0: a player crossing volume 313 gets its camera
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    return VolumeCameraBlock<ho1, 3, 0, 460>(C, R, S, E->block0, 4, unit::ho1, 313,
                                             Volume313Camera);
  }

  // event03 block 1: volume 313: the guard fight, wave 110 and its set piece, then ho2 shown
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 313) && Var(S, guardvar001) == 0);
    EVENT_BLOCK(3, 1)
      Var(S, guardvar001) = 1;
      WAIT_TIME(470, 90.0f);
      WAIT_UNTIL(471, frame::SetObjectState(S, BusObjects[0], BusCrossed));
      WAIT_TIME(472, 100.0f);
      WAIT_UNTIL(473, frame::SetObjectState(S, BusObjects[1], BusCrossed));
      S->SetCombatStage(2);
      S->StartWave(110);
      WAIT_TIME(477, 10.0f);
      REVEAL_OBJECT_WITH_GROUP(unit::ho1, 1869, 57, 478, 479, 480, 481, 482, SetPieceSettle);
      WAIT_UNTIL(483, frame::SetUnitHidden(S, unit::ho2, 0));
    END_BLOCK
  }

  // event04 block 0: a player crossing volume 314 gets its camera
  static int32_t event04_block0(SCRIPT_ARGS, Event04* E) {
    return VolumeCameraBlock<ho1, 4, 0, 489>(C, R, S, E->block0, 4, unit::ho1, 314,
                                             Volume314Camera);
  }

  // event04 block 1: the guard fight won: last cue armed, group 3 hidden, 1873 in state 0 for 600.0
  static int32_t event04_block1(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block1;
    TRIGGER(frame::WavesCleared(S, 110) && Var(S, wave10done) == 0);
    EVENT_BLOCK(4, 1)
      Var(S, triggermusicend) = 1;
      WAIT_UNTIL(501, frame::SetTerrainGroupHidden(S, R, 3, 1));
      CYCLE_OBJECT_STATE(GuardObject, 502, 503, 504, 600.0f);
      Var(S, wave10done) = 1;
    END_BLOCK
  }

  // event04 block 2: volume 321, 90.0 on: a set piece shows group 44 and hides 40
  static int32_t event04_block2(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 321) && Var(S, ho1street_fight02) == 0);
    EVENT_BLOCK(4, 2)
      Var(S, ho1street_fight02) = 1;
      WAIT_TIME(522, 90.0f);
      WAIT_UNTIL(523, frame::SetObjectState(S, 1865, 0));
      WAIT_TIME(524, 100.0f);
      WAIT_UNTIL(525, frame::SetTerrainGroupHidden(S, R, 44, 0));
      WAIT_UNTIL(526, frame::SetTerrainGroupHidden(S, R, 40, 1));
      WAIT_TIME(530, SetPieceSettle);
      WAIT_UNTIL(531, frame::RemoveObjectWait(S, unit::ho1, 1865));
      WAIT_TIME(533, 20.0f);
    END_BLOCK
  }

  // event04 block 3: the players in volume 310, leaving the dealer: his shop closes
  static int32_t event04_block3(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block3;
    TRIGGER(frame::VolumeOccupied(S, R, 310) && Var(S, unloaddealer) == 0);
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
    END_BLOCK
  }

  // event05 block 0: VOSKA's line begun: the unit's theme, the background queued after it
  static int32_t event05_block0(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, introdialog) == 1 && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho1, 5, 0, 565>(
        C, R, S, B, music_guard01, {Channel0, "MX_HO1_01", 5, 15, 30.0f, "BG_HO1_01", 15},
        musicpass1);
  }

  // event05 block 1: the guard fight won: the background, the theme queued after it
  static int32_t event05_block1(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    return frame::MusicChainBody<ho1, 5, 1, 580>(
        C, R, S, B, music_guard02, {Channel1, "BG_HO1_01", 15, 45, 45.0f, "MX_HO1_01", 5});
  }

  // event05 block 2: after the intro, the radio's two sounds, 350.0 apart
  static int32_t event05_block2(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggerplayradiovo) == 1 && Var(S, voguard) == 0);
    EVENT_BLOCK(5, 2)
      Var(S, voguard) = 1;
      WAIT_UNTIL(595, frame::PlayEntitySound(S, R, RadioEntity, 0));
      WAIT_TIME(596, RadioPause);
      WAIT_UNTIL(597, frame::PlayEntitySound(S, R, RadioEntity, 1));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4, &event00_block5, &event00_block6>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1>(C, R, S, &event03);
    frame::EventRunner<&event04_block0, &event04_block1, &event04_block2, &event04_block3>(
        C, R, S, &event04);
    frame::EventRunner<&event05_block0, &event05_block1, &event05_block2>(C, R, S, &event05);
  }
};

}  // namespace

UNIT_INITIALISER(ho1)
