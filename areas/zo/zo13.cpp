// zo13, chapter 3: the second tram ride, told as four stages. zo12's fist bump sends the game
// here by name; the arrival closes it. Player one's arrival brings in the tram: both players
// board it and are warped onto it, zo12's object at the station goes and the tram sets off. At
// each stage the tram goes on to its next state (5 to 8) and enemy waves come and go on timers;
// the next stage begins once the stage's last wave (1320, 1331, 1350) is cleared. After the last
// stage the tram goes, the players get off and the game goes to zo14 by name.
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
using frame::PlayerTwoInUnit;
using frame::Var;

#define ZO13_VARIABLES(X)                                                                       \
  X(unitintro, 1363) X(tramstage, 1364) X(vohandle, 1365) X(triggermusicstart, 1366)           \
  X(triggermusicend, 1367) X(music_guard01, 1368) X(musicpass1, 1369) X(music_guard02, 1370)   \
  X(musicpass2, 1371) X(music_guard03, 1372) X(g_camerastate1, 1373) X(g_camerastate2, 1374)   \
  X(shield_attach, 1375) X(breachkaput, 1376) X(rnd_vo, 1377) X(voketh, 1378)                  \
  X(vodorva, 1379) X(vo_guard, 1380) X(sfxalarm, 1381) X(runonce, 1382) X(waitingonload, 1383) \
  X(health_checked, 1384) X(play, 1385) X(killwatcher, 1386)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo13, n); }

struct zo13 {
  static constexpr frame::FixedString name = "zo13";
  UNIT_VARIABLES(ZO13_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<6> pending;

  static constexpr int32_t Tram = 1449;
  static constexpr int32_t PlayerOneRide = 1420;  // the players' places on the tram
  static constexpr int32_t PlayerTwoRide = 1421;
  static constexpr int32_t Walker = 1450;       // brought in at the end of the first stage
  static constexpr int32_t WalkerTarget = 1431;  // where it walks to
  static constexpr int32_t StationObject = 1406;  // zo12's, left at the station

  // The tram's states, one per stage of the ride.
  static constexpr int32_t TramFirstStage = 5;
  static constexpr int32_t TramSecondStage = 6;
  static constexpr int32_t TramThirdStage = 7;
  static constexpr int32_t TramLastStage = 8;

  // tramstage: which stage of the ride is running or done.
  static constexpr int32_t StageNone = 0;
  static constexpr int32_t StageFirst = 1;
  static constexpr int32_t StageFirstDone = 2;   // waiting for wave 1320
  static constexpr int32_t StageSecondDone = 3;  // waiting for wave 1331
  static constexpr int32_t StageThirdDone = 4;   // waiting for wave 1350
  static constexpr int32_t StageRunning = 9;     // a later stage running

  static constexpr int32_t AnnouncerText = 313010;
  static constexpr int32_t GruntText = 313020;
  static constexpr const char* DialogBank = "zo";
  static constexpr CameraSetup EntryCamera = {InUnit(1472), InUnit(1473), InUnit(1473), 22, 1, 1,
                                              60};

  struct Event00 {
    Word unused;
    EntryCameraWords<zo13> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      open_fistbump<zo13>::State fistBump;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<zo13>::State lines[2];
      Word lineCursor;
    } block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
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

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo13, 0, 0, 20>(C, R, S, E->block0, unit::zo13, EntryCamera);
  }

  // event00 block 1: the first player in: zo12's fist bump closed 15.0 later
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::zo13) && Var(S, unitintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo13) && Var(S, unitintro) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, unitintro) = 1;
      WAIT_TIME(32, 15.0f);
      CALL(33, open_fistbump<zo13>, B.fistBump);
    END_BLOCK
  }

  // event01 block 0: player one in: both board the tram and it sets off; the first stage's waves
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    GameObject* tram;
    TRIGGER(Var(S, tramstage) == StageNone && PlayerOneInUnit(S, unit::zo13));
    EVENT_BLOCK(1, 0)
      Var(S, tramstage) = StageFirst;
      frame::SpawnPlacement(S, unit::zo13, Tram);
      WAIT_FOR(51, tram = S->FindObject(Tram));
      zo::BoardTram(S, tram);
      WAIT_TIME(67, 1.0f);
      WAIT_UNTIL(68, WarpToMarker(S, PlayerOne, InUnit(PlayerOneRide)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::zo13, PlayerOneRide);
      WAIT_UNTIL(70, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoRide)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::zo13, PlayerTwoRide);
      WAIT_TIME(74, 30.0f);
      WAIT_UNTIL(76, frame::RemoveObjectWait(S, unit::zo12, StationObject));
      WAIT_UNTIL(84, frame::SetObjectState(S, Tram, TramFirstStage));
      CALL(86, dialog_present_casual<zo13>, B.lines[0], AnnouncerText,
           "vo\\dialog\\zo\\ZOO_ANN_L03_STORY_005", vohandle, DialogBank);
      S->StartWave(1310);
      WAIT_TIME(90, 30.0f);
      CALL(91, dialog_present_casual<zo13>, B.lines[1], GruntText,
           "animation\\grunt\\GRUNT_US_RESPONSE_ADVANCE_CONFIDENT05", vohandle, DialogBank);
      WAIT_TIME(92, 70.0f);
      Var(S, triggermusicstart) = 1;
      WAIT_TIME(96, 100.0f);
      S->StartWave(1311);
      WAIT_TIME(100, 400.0f);
      S->EndWave(1310);
      S->EndWave(1311);
      S->StartWave(1320);
      frame::SpawnPlacement(S, unit::zo13, Walker);
      WAIT_UNTIL(109, frame::MoveOrder(S, Walker, unit::zo13, WalkerTarget));
      Var(S, tramstage) = StageFirstDone;
    END_BLOCK
  }

  // event01 block 1: wave 1320 cleared: the second stage, wave 1330 then wave 1331
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, tramstage) == StageFirstDone && frame::WavesCleared(S, 1320));
    EVENT_BLOCK(1, 1)
      Var(S, tramstage) = StageRunning;
      WAIT_UNTIL(124, frame::SetObjectState(S, Tram, TramSecondStage));
      WAIT_TIME(125, 100.0f);
      S->StartWave(1330);
      WAIT_TIME(128, 300.0f);
      S->EndWave(1330);
      S->StartWave(1331);
      Var(S, tramstage) = StageSecondDone;
    END_BLOCK
  }

  // event01 block 2: wave 1331 cleared: the third stage, wave 1340 then wave 1350
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, tramstage) == StageSecondDone && frame::WavesCleared(S, 1331));
    EVENT_BLOCK(1, 2)
      Var(S, tramstage) = StageRunning;
      WAIT_UNTIL(144, frame::SetObjectState(S, Tram, TramThirdStage));
      WAIT_TIME(146, 100.0f);
      S->StartWave(1340);
      WAIT_TIME(150, 700.0f);
      S->EndWave(1340);
      S->StartWave(1350);
      Var(S, tramstage) = StageThirdDone;
    END_BLOCK
  }

  // event01 block 3: wave 1350 cleared: the last stage, wave 1360; the players get off for zo14
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    // The stage is left as it is, so the block arms again and waits for the tram, gone.
    TRIGGER(Var(S, tramstage) == StageThirdDone && frame::WavesCleared(S, 1350));
    EVENT_BLOCK(1, 3)
      Var(S, triggermusicend) = 1;
      WAIT_UNTIL(169, frame::SetObjectState(S, Tram, TramLastStage));
      WAIT_TIME(171, 100.0f);
      S->StartWave(1360);
      WAIT_TIME(175, 490.0f);
      WAIT_UNTIL(177, frame::RemoveObjectWait(S, unit::zo13, Tram));
      zo::LeaveTram(S);
      HoldPlayer(S, PlayerOne, 1);
      S->EndWave(1360);
      S->GoToUnit("Zo14");
      WAIT_TIME(188, 1.0f);
      HoldPlayer(S, PlayerOne, 0);
    END_BLOCK
  }

  // event02 block 0: the background on arrival, the ride music queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo13, 2, 0, 208>(
        C, R, S, B, music_guard01, {Channel0, "BG_ZO12_01", 5, 15, 15.0f, "MX_ZO10_01", 5},
        musicpass1);
  }

  // event02 block 1: the first stage under way: the ride music, the background queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicstart) == 1 && Var(S, music_guard02) == 0);
    return frame::MusicChainBody<zo13, 2, 1, 221, 223>(
        C, R, S, B, music_guard02, {Channel1, "MX_ZO10_01", 5, 15, 30.0f, "BG_ZO12_01", 5}, 120.0f,
        musicpass2);
  }

  // event02 block 2: the ride music over, or the last stage begun: the background, MX_ZO5_01 queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo13, 2, 2, 242>(
        C, R, S, B, music_guard03, {Channel0, "BG_ZO12_01", 5, 45, 45.0f, "MX_ZO5_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo13)
