// ho8, chapter 4: the wave room between ho7 and ho9. The first player in hides four terrain groups
// and hears four banter lines; the turret's hack and the money pickup start too. Volume 365
// starts seven waves, 801 to 807, one after another as each is cleared, most after a pause, five
// with a timed message; the terrain groups 61 to 68 follow the fight. Waves 805 and 807 open
// under a letterbox interlude of 120.0, and one more follows the last wave; then terrain group
// 30 goes, objects 2120 to 2122 are set to state 0, and player one stepping into ho9 sets 2120
// and 2121 back to state 1. The players walk on into ho9.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define HO8_VARIABLES(X)                                                                       \
  X(initializeunit, 1961) X(location, 1962) X(vohandle, 1963) X(ani_money_register, 1964)     \
  X(ani_money_low01_pickup, 1965) X(powerup, 1966) X(enemywave, 1967) X(call_arrow, 1968)     \
  X(arrow_on, 1969) X(fired_once, 1970) X(turretson, 1971) X(turret_near1, 1972)              \
  X(hack_prompt_destroyed1, 1973) X(music_guard01, 1974) X(mxpass1, 1975)                     \
  X(music_guard02, 1976) X(mxpass2, 1977) X(music_guard03, 1978) X(g_camerastate1, 1979)      \
  X(g_camerastate2, 1980) X(shield_attach, 1981) X(breachkaput, 1982) X(rnd_vo, 1983)         \
  X(voketh, 1984) X(vodorva, 1985) X(vo_guard, 1986) X(sfxalarm, 1987) X(runonce, 1988)       \
  X(waitingonload, 1989) X(health_checked, 1990) X(play, 1991) X(killwatcher, 1992)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho8, n); }

// A camera of the room from its position marker towards its target marker.
constexpr CameraSetup RoomCamera(int32_t pos, int32_t target, int32_t param226) {
  return UnitCamera<23>(unit::ho8, pos, target, target, param226, 60);
}

inline constexpr int32_t FightVolume = 365;
inline constexpr int32_t MoneyPickup = 7, MoneyObject = 2118;
inline constexpr int32_t ShieldPickup = 2116, Shield = 2113;
inline constexpr int32_t PowerUp = 2080, PowerUpIndex = 3;
inline constexpr int32_t Turret = 2079, HackPrompt = 2119;
inline constexpr int32_t Wave805Placements[] = {2115, 2114};  // spawned as wave 805 starts
inline constexpr int32_t Markers[] = {2120, 2121, 2122};   // switched once the fight is over
inline constexpr int32_t RevealCamera = 24;                // the letterbox interludes' camera
inline constexpr float InterludeTime = 120.0f;
inline constexpr int32_t MessageTime = 10;  // ShowTimedMessage's second argument
inline constexpr int32_t FightStarts = 100, ThirdWave = 102, FifthWave = 103, SixthWave = 104,
                         LastWave = 111, FightOver = 120;
inline constexpr int32_t ExitGroup = 30;  // hidden once the fight is over
inline constexpr int32_t FightOverStep = 99;  // enemywave once the last wave is cleared
inline constexpr const char* Banter[] = {
    "vo\\dialog\\Banter\\DORVA_L04_AMBIENT_004", "vo\\dialog\\Banter\\KETH_L04_AMBIENT_004",
    "vo\\dialog\\Banter\\DORVA_L04_AMBIENT_005", "vo\\dialog\\Banter\\KETH_L04_AMBIENT_005"};
inline constexpr const char* DorvaCheers =
    "vo\\dialog\\Banter\\DORVA_REACTION_ENCOURAGE_GEN_CONFIDENT01";
inline constexpr const char* KethCheers =
    "vo\\dialog\\Banter\\KETH_REACTION_ENCOURAGE_GEN_CONFIDENT05";

struct ho8 {
  static constexpr frame::FixedString name = "ho8";
  UNIT_VARIABLES(HO8_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<34> pending;

  static constexpr CameraSetup EntryCamera = RoomCamera(2123, 2124, 1);

  // A block of the wave chain that opens a letterbox interlude.
  struct InterludeWords {
    Word activeFlag;
    float waitTimer;
    g_letterboxrevealinit<ho8>::State reveal;
    letterbox_end<ho8>::State close;
    Word lineCursor;
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<ho8> block0;
    struct {
      Word activeFlag;
      vo_only<ho8>::State banter;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    MonitorCallWords<shieldpickupcheck<ho8>> block2;
    MonitorCallWords<activatepowerupcheck<ho8>> block3;
    VolumeCameraWords<ho8> block4;
    VolumeCameraWords<ho8> block5;
    VolumeCameraWords<ho8> block6;
    VolumeCameraWords<ho8> block7;
    VolumeCameraWords<ho8> block8;
    frame::BlockWords block9;
    frame::TimedBlockWords block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<ho8>::State sync;
      g_letterboxrevealinit<ho8>::State reveal;
      letterbox_end<ho8>::State close;
      Word lineCursor;
    } block13;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ho8>::State cheer;
      Word lineCursor;
    } block14;
    InterludeWords block15;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ho8>::State cheer;
      g_letterboxrevealinit<ho8>::State reveal;
      letterbox_end<ho8>::State close;
      Word lineCursor;
    } block16;
    frame::BlockWords block17;
    frame::BlockWords block18;
    struct {  // never waits
      Word activeFlag;
      turret_hack<ho8>::State hack;
    } block19;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The wave chain's step `step` has come and the wave before it is cleared (the wave asked
  // first).
  static bool ChainReaches(HostServices* S, int32_t cleared, int32_t step) {
    return S->IsWaveInState(cleared, WaveCleared) != 0 && Var(S, enemywave) == step;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho8, 0, 0, 27>(C, R, S, E->block0, unit::ho8, EntryCamera);
  }

  // event00 block 1: the first player in: four terrain groups hidden and four banter lines
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, initializeunit) == 0 && AnyPlayerInUnit(S, unit::ho8));
    EVENT_BLOCK(0, 1)
      Var(S, initializeunit) = 1;
      Var(S, location) = 1;
      WAIT_UNTIL(48, frame::SetTerrainGroupHidden(S, R, 61, 1));
      WAIT_UNTIL(49, frame::SetTerrainGroupHidden(S, R, 63, 1));
      WAIT_UNTIL(50, frame::SetTerrainGroupHidden(S, R, 65, 1));
      WAIT_UNTIL(51, frame::SetTerrainGroupHidden(S, R, 67, 1));
      CALL(54, vo_only<ho8>, B.banter, Banter[0], vohandle);
      CALL(55, vo_only<ho8>, B.banter, Banter[1], vohandle);
      CALL(56, vo_only<ho8>, B.banter, Banter[2], vohandle);
      CALL(57, vo_only<ho8>, B.banter, Banter[3], vohandle);
    END_BLOCK
  }

  // event01 block 0: the money pickup registered once either player is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, ani_money_register) == 0 && AnyPlayerInUnit(S, unit::ho8));
    NO_WAIT_BLOCK
      S->RegisterPickup(MoneyPickup);
      Var(S, ani_money_register) = 1;
    END_BLOCK
  }

  // event01 block 1: the money object gone, so its pickup was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_low01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 2: the shield given to the first player at its pickup, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho8, 1, 2, 95, shieldpickupcheck<ho8>>(
        C, R, S, E->block2, InUnit(ShieldPickup), InUnit(Shield));
  }
  // event01 block 3: power-up 3 granted to the first player at object 2080, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho8, 1, 3, 102, activatepowerupcheck<ho8>>(
        C, R, S, E->block3, InUnit(PowerUp), powerup, PowerUpIndex, "0", 30, 0);
  }

  // event01 block 4: a player in volume 360 gets camera state 1 and the camera at 2123 on 2124
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho8, 1, 4, 110>(C, R, S, E->block4, 1, unit::ho8, 360,
                                             RoomCamera(2123, 2124, 0));
  }

  // event01 block 5: a player in volume 361 gets camera state 2 and the camera at 2125 on 2126
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho8, 1, 5, 114>(C, R, S, E->block5, 2, unit::ho8, 361,
                                             RoomCamera(2125, 2126, 0));
  }

  // event01 block 6: a player in volume 362 gets camera state 3 and the camera at 2127 on 2128
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho8, 1, 6, 118>(C, R, S, E->block6, 3, unit::ho8, 362,
                                             RoomCamera(2127, 2128, 0));
  }

  // event01 block 7: a player in volume 363 gets camera state 4 and the camera at 2129 on 2130
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho8, 1, 7, 122>(C, R, S, E->block7, 4, unit::ho8, 363,
                                             RoomCamera(2129, 2130, 0));
  }

  // event01 block 8: a player in volume 364 gets camera state 5 and the camera at 2131 on 2132
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho8, 1, 8, 126>(C, R, S, E->block8, 5, unit::ho8, 364,
                                             RoomCamera(2131, 2132, 0));
  }

  // event01 block 9: volume 365: the first wave, and the room's far side changes
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, enemywave) == 0 && VolumeFired(S, R, FightVolume));
    EVENT_BLOCK(1, 9)
      Var(S, enemywave) = 1;
      S->ShowTimedMessage(FightStarts, MessageTime);
      S->StartWave(801);
      WAIT_UNTIL(153, frame::SetTerrainGroupHidden(S, R, 64, 1));
      WAIT_UNTIL(154, frame::SetTerrainGroupHidden(S, R, 66, 1));
      WAIT_UNTIL(155, frame::SetTerrainGroupHidden(S, R, 63, 0));
      WAIT_UNTIL(156, frame::SetTerrainGroupHidden(S, R, 65, 0));
    END_BLOCK
  }

  // event01 block 10: wave 801 cleared: wave 802 30.0 later
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(ChainReaches(S, 801, 1));
    EVENT_BLOCK(1, 10)
      Var(S, enemywave) = 2;
      WAIT_TIME(165, 30.0f);
      S->StartWave(802);
    END_BLOCK
  }

  // event01 block 11: wave 802 cleared: 75.0 later the message and wave 803
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(ChainReaches(S, 802, 2));
    EVENT_BLOCK(1, 11)
      Var(S, enemywave) = 3;
      WAIT_TIME(177, 75.0f);
      S->ShowTimedMessage(ThirdWave, MessageTime);
      S->StartWave(803);
    END_BLOCK
  }

  // event01 block 12: wave 803 cleared: wave 804 30.0 later, group 68 hidden and 67 shown
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(ChainReaches(S, 803, 3));
    EVENT_BLOCK(1, 12)
      Var(S, enemywave) = 4;
      WAIT_TIME(189, 30.0f);
      S->StartWave(804);
      WAIT_UNTIL(193, frame::SetTerrainGroupHidden(S, R, 68, 1));
      WAIT_UNTIL(194, frame::SetTerrainGroupHidden(S, R, 67, 0));
    END_BLOCK
  }

  // event01 block 13: wave 804 cleared: the message, wave 805 shown in the first interlude
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(ChainReaches(S, 804, 4));
    EVENT_BLOCK(1, 13)
      Var(S, enemywave) = 5;
      WAIT_TIME(203, 30.0f);
      S->ShowTimedMessage(FifthWave, MessageTime);
      WAIT_TIME(206, 60.0f);
      S->StartWave(805);
      frame::SpawnPlacement(S, unit::ho8, Wave805Placements[0]);
      frame::SpawnPlacement(S, unit::ho8, Wave805Placements[1]);
      S->SetRevealMode(1);
      CALL(214, sync_lagging_player<ho8>, B.sync, unit::ho8);
      CALL(215, g_letterboxrevealinit<ho8>, B.reveal, InUnit(2133), InUnit(2134), RevealCamera);
      WAIT_TIME(217, InterludeTime);
      CALL(219, letterbox_end<ho8>, B.close);
      S->SetRevealMode(0);
    END_BLOCK
  }

  // event01 block 14: wave 805 cleared: 60.0 later DORVA cheers, the message and wave 806
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(ChainReaches(S, 805, 5));
    EVENT_BLOCK(1, 14)
      Var(S, enemywave) = 6;
      WAIT_TIME(231, 60.0f);
      CALL(232, vo_only<ho8>, B.cheer, DorvaCheers, vohandle);
      S->ShowTimedMessage(SixthWave, MessageTime);
      S->StartWave(806);
      WAIT_UNTIL(237, frame::SetTerrainGroupHidden(S, R, 62, 1));
      WAIT_UNTIL(238, frame::SetTerrainGroupHidden(S, R, 61, 0));
    END_BLOCK
  }

  // event01 block 15: wave 806 cleared: the message, wave 807; the room changes in an interlude
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(ChainReaches(S, 806, 6));
    EVENT_BLOCK(1, 15)
      Var(S, enemywave) = 7;
      WAIT_TIME(248, 30.0f);
      S->ShowTimedMessage(LastWave, MessageTime);
      WAIT_TIME(251, 60.0f);
      S->StartWave(807);
      WAIT_UNTIL(255, frame::SetTerrainGroupHidden(S, R, 61, 1));
      WAIT_UNTIL(256, frame::SetTerrainGroupHidden(S, R, 63, 1));
      WAIT_UNTIL(257, frame::SetTerrainGroupHidden(S, R, 67, 1));
      WAIT_UNTIL(258, frame::SetTerrainGroupHidden(S, R, 62, 0));
      WAIT_UNTIL(259, frame::SetTerrainGroupHidden(S, R, 64, 0));
      WAIT_UNTIL(260, frame::SetTerrainGroupHidden(S, R, 68, 0));
      S->SetRevealMode(1);
      CALL(264, g_letterboxrevealinit<ho8>, B.reveal, InUnit(2135), InUnit(2136), RevealCamera);
      WAIT_TIME(266, InterludeTime);
      CALL(268, letterbox_end<ho8>, B.close);
      S->SetRevealMode(0);
      WAIT_TIME(271, 60.0f);
      WAIT_UNTIL(272, frame::SetTerrainGroupHidden(S, R, 65, 1));
      WAIT_UNTIL(273, frame::SetTerrainGroupHidden(S, R, 66, 0));
    END_BLOCK
  }

  // event01 block 16: wave 807 cleared: KETH cheers, the message, the last interlude, the markers
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(ChainReaches(S, 807, 7));
    EVENT_BLOCK(1, 16)
      Var(S, enemywave) = FightOverStep;
      WAIT_TIME(283, 10.0f);
      CALL(285, vo_only<ho8>, B.cheer, KethCheers, vohandle);
      S->ShowTimedMessage(FightOver, MessageTime);
      WAIT_TIME(288, 60.0f);
      S->SetRevealMode(1);
      CALL(292, g_letterboxrevealinit<ho8>, B.reveal, InUnit(2137), InUnit(2138), RevealCamera);
      WAIT_TIME(293, InterludeTime);
      CALL(295, letterbox_end<ho8>, B.close);
      S->SetRevealMode(0);
      WAIT_UNTIL(298, frame::SetTerrainGroupHidden(S, R, ExitGroup, 1));
      Var(S, call_arrow) = 1;
    END_BLOCK
  }

  // event01 block 17: the fight over: the three markers to state 0, not again once ho9 is reached
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, call_arrow) == 1 && Var(S, arrow_on) == 0 && Var(S, fired_once) == 0);
    EVENT_BLOCK(1, 17)
      WAIT_UNTIL(310, frame::SetObjectState(S, Markers[0], 0));
      WAIT_UNTIL(311, frame::SetObjectState(S, Markers[1], 0));
      WAIT_UNTIL(312, frame::SetObjectState(S, Markers[2], 0));
      Var(S, arrow_on) = 1;
    END_BLOCK
  }

  // Object n, once it exists, is sent state `state` two times in a row.
  static bool SetObjectStateTwice(HostServices* S, int32_t n, int32_t state) {
    GameObject* o = S->FindObject(n);
    if (o == nullptr) return false;
    S->SendMessage(o, MsgSetObjectState, state);
    S->SendMessage(o, MsgSetObjectState, state);
    return true;
  }

  // event01 block 18: the markers shown and player one in ho9: 2120 and 2121 back to state 1
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(PlayerOneInUnit(S, unit::ho9) && Var(S, arrow_on) == 1 && Var(S, fired_once) == 0);
    EVENT_BLOCK(1, 18)
      WAIT_UNTIL(326, frame::SetObjectState(S, Markers[0], 1));
      WAIT_UNTIL(327, SetObjectStateTwice(S, Markers[1], 1));
      Var(S, arrow_on) = 0;
      Var(S, fired_once) = 1;
    END_BLOCK
  }

  // event01 block 19: the first player in: the turret's hack runs from now on
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, turretson) == 0 && AnyPlayerInUnit(S, unit::ho8));
    NO_WAIT_BLOCK
      Var(S, turretson) = 1;
      frame::StartProcInBackground<turret_hack<ho8>>(pending, B.hack, InUnit(Turret),
                                                     InUnit(HackPrompt), turret_near1,
                                                     hack_prompt_destroyed1);
    END_BLOCK
  }

  // event02 block 0: the background on arrival, the fight's theme queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho8, 2, 0, 369>(
        C, R, S, B, music_guard01, {Channel1, "BG_HO7_01", 15, 15, 30.0f, "MX_HO4_02", 5}, mxpass1);
  }

  // event02 block 1: volume 365: the fight's theme, the background queued behind it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, FightVolume) && Var(S, music_guard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ho8, 2, 1, 383>(
        C, R, S, B, music_guard02, {Channel0, "MX_HO4_02", 5, 15, 30.0f, "BG_HO7_01", 15}, mxpass2);
  }

  // event02 block 2: the fight over: 120.0 later the background, then ho9's queued on channel 0
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, enemywave) == FightOverStep && Var(S, music_guard03) == 0 &&
            Var(S, mxpass2) == 1);
    return frame::DelayedMusicChainBody<ho8, 2, 2, 395, 398>(
        C, R, S, B, music_guard03, 120.0f,
        {Channel1, "BG_HO7_01", 15, 120, 120.0f, "BG_HO7_01", 15});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho8)
