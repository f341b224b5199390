// zo14, chapter 3: the last tram ride. zo13 sends the game here by name; once player one is in,
// the unit sends the game to itself, both players board the tram, are warped onto it (player one
// held until a moment after), and the ride runs in stages on `tramstage` (99 while a stage
// runs): the tram goes on through states 13 to 17 as waves 1415, 1435 and 1440 are cleared,
// with fights on timers between and the zoo announcer once. At the end the players get off and
// object 1515 is set to state 0 and, 600.0 later, back to 1; volume 261 wipes to zo15.
#include "areas/zo/ride_bounds.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO14_VARIABLES(X)                                                                      \
  X(tramstage, 1387) X(vohandle, 1388) X(zo14transition, 1389) X(music_guard01, 1390)         \
  X(musicpass1, 1391) X(music_guard02, 1392) X(musicpass2, 1393) X(g_camerastate1, 1394)      \
  X(g_camerastate2, 1395) X(shield_attach, 1396) X(breachkaput, 1397) X(rnd_vo, 1398)         \
  X(voketh, 1399) X(vodorva, 1400) X(vo_guard, 1401) X(sfxalarm, 1402) X(runonce, 1403)       \
  X(waitingonload, 1404) X(health_checked, 1405) X(play, 1406) X(killwatcher, 1407)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo14, n); }

struct zo14 {
  static constexpr frame::FixedString name = "zo14";
  UNIT_VARIABLES(ZO14_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<5> pending;

  static constexpr int32_t Tram = 1513;
  static constexpr int32_t PlayerOneRide = 1474;  // the players' places on the tram
  static constexpr int32_t PlayerTwoRide = 1481;
  static constexpr int32_t RideEnd = 1515;  // set to 0, then back to 1, once the ride is over
  // Brought in as the ride starts (1482 to 1484), at the second stage (1494) and at the end
  // (1511, 1512).
  static constexpr int32_t StartSpawns[] = {1482, 1483, 1484};
  static constexpr int32_t SecondStageSpawn = 1494;
  static constexpr int32_t EndSpawns[] = {1511, 1512};

  // tramstage: 1 to 6, the stage that may begin next; 99 while a stage runs
  static constexpr int32_t StageRunning = 99;
  // MsgSetObjectState: the tram's states along the ride
  static constexpr int32_t TramSetsOff = 13;
  static constexpr int32_t TramSecondStage = 14;
  static constexpr int32_t TramThirdStage = 15;
  static constexpr int32_t TramArrives = 16;
  static constexpr int32_t TramLeaves = 17;

  static constexpr int32_t AnnouncerText = 314010;
  static constexpr CameraSetup EntryCamera = {InUnit(1516), InUnit(1517), InUnit(1517), 22, 1, 1,
                                              0};
  static constexpr int32_t ExitVolume = 261;
  static constexpr int32_t MusicVolume = 260;

  struct Event00 {
    Word unused;
    EntryCameraWords<zo14> block0;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<zo14>::State announcer;
      Word lineCursor;
    } block2;
    frame::FlagOnlyWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    struct {
      Word activeFlag;
      level_wipe<zo14>::State wipe;
      Word lineCursor;
    } block7;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo14, 0, 0, 20>(C, R, S, E->block0, unit::zo14, EntryCamera);
  }

  // event01 block 0: player one in: both players on the tram, the first fight, the tram sets off
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    GameObject* tram;
    TRIGGER(Var(S, tramstage) == 0 && PlayerOneInUnit(S, unit::zo14));
    EVENT_BLOCK(1, 0)
      Var(S, tramstage) = StageRunning;
      S->GoToUnit("zo14");
      WAIT_FOR(41, tram = S->FindObject(Tram));
      zo::BoardTram(S, tram);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(47, WarpToMarker(S, PlayerOne, InUnit(PlayerOneRide)));
      WAIT_UNTIL(48, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoRide)));
      WAIT_TIME(49, 1.0f);
      HoldPlayer(S, PlayerOne, 0);
      S->StartWave(1410);
      for (int32_t n : StartSpawns) frame::SpawnPlacement(S, unit::zo14, n);
      WAIT_UNTIL(58, frame::SetObjectState(S, Tram, TramSetsOff));
      WAIT_TIME(59, 600.0f);
      Var(S, tramstage) = 1;
    END_BLOCK
  }

  // event01 block 1: the first stage: 60.0 on, wave 1415
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, tramstage) == 1);
    EVENT_BLOCK(1, 1)
      Var(S, tramstage) = StageRunning;
      WAIT_TIME(71, 60.0f);
      S->StartWave(1415);
      Var(S, tramstage) = 2;
    END_BLOCK
  }

  // event01 block 2: wave 1415 cleared: the tram goes on, wave 1420, then the announcer and 1430
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, tramstage) == 2 && frame::WavesCleared(S, 1415));
    EVENT_BLOCK(1, 2)
      Var(S, tramstage) = StageRunning;
      WAIT_UNTIL(84, frame::SetObjectState(S, Tram, TramSecondStage));
      S->StartWave(1420);
      frame::SpawnPlacement(S, unit::zo14, SecondStageSpawn);
      WAIT_TIME(89, 400.0f);
      frame::StartProcInBackground<dialog_present_casual<zo14>>(
          pending, B.announcer, AnnouncerText, "vo\\dialog\\zo\\ZOO_ANN_L03_STORY_007", vohandle,
          "zo");
      S->EndWave(1420);
      S->StartWave(1430);
      Var(S, tramstage) = 3;
    END_BLOCK
  }

  // event01 block 3: on the same tick, wave 1435 beside 1430
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, tramstage) == 3);
    NO_WAIT_BLOCK
      Var(S, tramstage) = StageRunning;
      S->StartWave(1435);
      Var(S, tramstage) = 4;
    END_BLOCK
  }

  // event01 block 4: wave 1435 cleared: the tram goes on; 800.0 later the next stage
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, tramstage) == 4 && frame::WavesCleared(S, 1435));
    EVENT_BLOCK(1, 4)
      Var(S, tramstage) = StageRunning;
      WAIT_UNTIL(117, frame::SetObjectState(S, Tram, TramThirdStage));
      WAIT_TIME(118, 800.0f);
      Var(S, tramstage) = 5;
    END_BLOCK
  }

  // event01 block 5: 60.0 on, wave 1440
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, tramstage) == 5);
    EVENT_BLOCK(1, 5)
      Var(S, tramstage) = StageRunning;
      WAIT_TIME(129, 60.0f);
      S->StartWave(1440);
      Var(S, tramstage) = 6;
    END_BLOCK
  }

  // event01 block 6: wave 1440 cleared: the tram arrives, the players get off and it leaves
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, tramstage) == 6 && frame::WavesCleared(S, 1440));
    EVENT_BLOCK(1, 6)
      Var(S, tramstage) = StageRunning;
      WAIT_UNTIL(142, frame::SetObjectState(S, Tram, TramArrives));
      WAIT_TIME(143, 100.0f);
      S->StartWave(1440);
      for (int32_t n : EndSpawns) frame::SpawnPlacement(S, unit::zo14, n);
      WAIT_TIME(149, 500.0f);
      zo::LeaveTram(S);
      WAIT_UNTIL(154, frame::SetObjectState(S, Tram, TramLeaves));
      WAIT_TIME(156, 100.0f);
      CYCLE_OBJECT_STATE(RideEnd, 159, 160, 161, 600.0f);
    END_BLOCK
  }

  // event01 block 7: volume 261: the level wipe to zo15
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, ExitVolume) && Var(S, zo14transition) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, zo14transition) = 1;
      CALL(175, level_wipe<zo14>, B.wipe, "zo15");
    END_BLOCK
  }

  // event02 block 0: the ride's theme on arrival, the background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo14, 2, 0, 194, 196>(
        C, R, S, B, music_guard01, {Channel1, "MX_ZO5_01", 5, 15, 30.0f, "BG_ZO12_01", 5}, 120.0f,
        musicpass1);
  }

  // event02 block 1: the theme played out, or volume 260: the background, zo15's theme queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    TRIGGER(VolumeFired(S, R, MusicVolume) && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo14, 2, 1, 214>(
        C, R, S, B, music_guard02, {Channel0, "BG_ZO12_01", 5, 60, 60.0f, "MX_ZO15_01", 5},
        musicpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo14)
