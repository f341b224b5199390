// zo12, chapter 3: the second tram station. zo11's level wipe sends the game here by name. The
// first player in warps player two to the start, sets the camera and starts the tram monitor,
// which brings in the tram and keeps its use prompt up; then the screen fades back in. Volume
// 253 brings two attacks, each after a random short delay redrawn every 90.0: wave 1201, and
// once it is cleared wave 1202. The second attack won, terrain group 30 goes, the entry camera
// comes back and object 1408 is in state 0 for 600.0. Using the tram, at any time, ends the
// monitor and fist-bumps the players on to zo13.
#include "areas/zo/tram_monitor.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO12_VARIABLES(X)                                                                       \
  X(monitor_end, 1333) X(unitintro12, 1334) X(tramguard1, 1335) X(showicon1, 1336)             \
  X(ani_money_register, 1337) X(ani_money_med01_pickup, 1338) X(rolldice, 1339)                \
  X(shortspawntimer, 1340) X(longspawntimer, 1341) X(secondattack, 1342) X(firstattack, 1343)  \
  X(triggermusicstop, 1344) X(tram_transition, 1345) X(music_guard01, 1346)                    \
  X(musicpass1, 1347) X(music_guard02, 1348) X(musicpass2, 1349) X(music_guard03, 1350)        \
  X(g_camerastate1, 1351) X(g_camerastate2, 1352) X(shield_attach, 1353) X(breachkaput, 1354) \
  X(rnd_vo, 1355) X(voketh, 1356) X(vodorva, 1357) X(vo_guard, 1358) X(sfxalarm, 1359)         \
  X(runonce, 1360) X(waitingonload, 1361) X(health_checked, 1362)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo12, n); }

inline constexpr int32_t PlayerTwoStart = 1401;
inline constexpr int32_t LaggingPlayerMarker = 1402;  // where a player left behind is brought
inline constexpr int32_t Tram = 1407;
inline constexpr int32_t AfterFightObject = 1408;  // state 0 for a while after the second attack
inline constexpr int32_t MoneyObject = 1409;
inline constexpr int32_t MoneyPickup = 4;
inline constexpr int32_t AttackVolume = 253;
inline constexpr int32_t FirstWave = 1201;
inline constexpr int32_t SecondWave = 1202;
inline constexpr int32_t AttackGroup = 30;  // terrain group hidden once the second attack is won
inline constexpr float RollTime = 90.0f;    // the spawn delays drawn afresh this often
inline constexpr float AfterFightTime = 600.0f;
// The spawn delays' ranges, low to high-1; the long one is drawn and never used.
inline constexpr int32_t ShortDelayLow = 5, ShortDelayHigh = 30;
inline constexpr int32_t LongDelayLow = 60, LongDelayHigh = 120;
inline constexpr const char* Theme = "BG_ZO12_01";
inline constexpr const char* FightTheme = "MX_ZO4_01";

struct zo12 {
  static constexpr frame::FixedString name = "zo12";
  UNIT_VARIABLES(ZO12_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<15> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo12, 1412, 1415, 1413, 0, 30);
  // The arrival's camera: the entry view's markers under preset 24, cut to at once.
  static constexpr CameraSetup ArrivalCamera = {
      InUnit(1412), InUnit(1415), InUnit(1413), 24, 600, 1, 0};
  static constexpr CameraSetup AttackCamera = UnitCamera(unit::zo12, 1416, 1419, 1417, 0, 30);

  struct Event00 {
    Word unused;
    EntryCameraWords<zo12> block0;
    struct {
      Word activeFlag;
      setcamera<zo12>::State camera;
      zo::tram_monitor<zo12>::State monitor;
      level_transition<zo12>::State transition;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::TimedBlockWords block2;
    VolumeCameraWords<zo12> block3;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<zo12>::State warp;
      float waitTimer;
      Word lineCursor;
    } block4;
    frame::FlagOnlyWords block5;
    frame::TimedBlockWords block6;
    struct {
      Word activeFlag;
      conditionalsetcamera<zo12>::State camera;
      float waitTimer;
      Word lineCursor;
    } block7;
    zo::TramUseWords<zo12> block8;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo12, 0, 0, 73>(C, R, S, E->block0, unit::zo12, EntryCamera);
  }

  // event00 block 1: the first player in: player two to the start, arrival camera, tram monitor
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::zo12) && Var(S, unitintro12) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo12) && Var(S, unitintro12) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, unitintro12) = 1;
      WAIT_UNTIL(91, frame::PlacementWarp(S, S->GetPlayerTwo(), unit::zo12, PlayerTwoStart));
      CALL(93, setcamera<zo12>, B.camera, ViewNone, ArrivalCamera);
      frame::StartProcInBackground<zo::tram_monitor<zo12>>(pending, B.monitor, InUnit(Tram),
                                                           tramguard1, showicon1);
      CALL(95, level_transition<zo12>, B.transition);
    END_BLOCK
  }

  // event01 block 0: money pickup 4 registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::zo12,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 1: the pickup's object is gone, so it was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_med01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 2: the attacks' spawn delays drawn on the first tick and every 90.0 after
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, rolldice) == 0);
    return frame::RollDiceBody<zo12, 1, 2, 139>(C, R, S, B, rolldice,
                                                {{shortspawntimer, ShortDelayLow, ShortDelayHigh},
                                                 {longspawntimer, LongDelayLow, LongDelayHigh}},
                                                RollTime);
  }

  // event01 block 3: a player in volume 253 gets the attack camera until the second attack is won
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, secondattack) < 2);
    return VolumeCameraBody<zo12, 1, 3, 153>(C, R, S, B, 0, -1, 2, unit::zo12, AttackVolume,
                                             AttackCamera);
  }

  // event01 block 4: volume 253: a lagging player brought up, then the first attack, wave 1201
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, AttackVolume) && Var(S, firstattack) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, firstattack) = 1;
      CALL(163, warplaggingplayertounitmarker<zo12>, B.warp, unit::zo12,
           InUnit(LaggingPlayerMarker));
      WAIT_TIME(165, frame::VariableTime(S, shortspawntimer));
      S->StartWave(FirstWave);
    END_BLOCK
  }

  // event01 block 5: wave 1201 cleared, the first attack won
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, firstattack) == 1 && frame::WavesCleared(S, FirstWave));
    NO_WAIT_BLOCK
      Var(S, firstattack) = 2;
    END_BLOCK
  }

  // event01 block 6: the first attack won: after the short delay, the second attack, wave 1202
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, firstattack) == 2 && Var(S, secondattack) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, secondattack) = 1;
      WAIT_TIME(189, frame::VariableTime(S, shortspawntimer));
      S->StartWave(SecondWave);
    END_BLOCK
  }

  // event01 block 7: wave 1202 cleared, the second attack won: group 30 hidden, entry camera back
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, secondattack) == 1 && frame::WavesCleared(S, SecondWave));
    EVENT_BLOCK(1, 7)
      Var(S, secondattack) = 2;
      Var(S, triggermusicstop) = 1;
      WAIT_UNTIL(201, frame::SetTerrainGroupHidden(S, R, AttackGroup, 1));
      CALL(203, conditionalsetcamera<zo12>, B.camera, 2, 2, 1, EntryCamera);
      CYCLE_OBJECT_STATE(AfterFightObject, 206, 207, 208, AfterFightTime);
    END_BLOCK
  }

  // event01 block 8: the tram used: the monitor ends and the fist bump takes the players to zo13
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return zo::TramUsedBlock<zo12>(C, R, S, E->block8, Tram, unit::zo12, "Zo13");
  }

  // event02 block 0: the station's track on arrival, the fight theme queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo12, 2, 0, 240>(
        C, R, S, B, music_guard01, {Channel0, Theme, 5, 15, 15.0f, FightTheme, 5}, musicpass1);
  }

  // event02 block 1: volume 253: the fight theme, the station's track queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, AttackVolume) && Var(S, music_guard02) == 0);
    return frame::MusicChainBody<zo12, 2, 1, 253, 255>(
        C, R, S, B, music_guard02, {Channel1, FightTheme, 5, 15, 30.0f, Theme, 5}, 120.0f,
        musicpass2);
  }

  // event02 block 2: the fight theme played out: the station's track again
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    EVENT_BLOCK(2, 2)
      Var(S, music_guard03) = 1;
      frame::PlayMusic(S, Channel0, Theme, 10);
      frame::StopMusic(S, Channel1, 15);
      WAIT_TIME(269, 30.0f);
      frame::QueueMusic(S, Theme, Channel0, 10);
    END_BLOCK
  }

  // event02 block 3: the second attack won during the fight theme: the station's track fades back
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggermusicstop) == 1 && S->IsMusicChannelPlaying(Channel1) == 1 &&
            Var(S, music_guard03) == 0 && Var(S, musicpass2) == 1);
    EVENT_BLOCK(2, 3)
      Var(S, music_guard03) = 1;
      WAIT_TIME(281, 30.0f);
      frame::PlayMusic(S, Channel0, Theme, 10);
      frame::StopMusic(S, Channel1, 60);
      WAIT_TIME(284, 60.0f);
      frame::QueueMusic(S, Theme, Channel0, 10);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo12)
