// zo10, chapter 3: the first tram ride. zo9's fist bump sends the game here by name. The
// arrival closes the fist bump and, once both players are in, zo11 is hidden and the station
// behind them tidied. The first player in brings in the tram: both players board it, are warped
// onto it, and it sets off; the zoo announcer speaks, then a letterbox reveal. On the ride,
// volumes 232 to 236 bring fights (waves 1003 to 1006) and objects; the tram goes on to state 2
// and 3 as waves 1003 and 1005 are cleared. At volume 236 the ride ends: three objects come and
// go, the players get off, zo11 is shown and they walk on into it.
#include "areas/zo/ride_bounds.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO10_VARIABLES(X)                                                                       \
  X(unitintro, 1260) X(optimized, 1261) X(tramstarted, 1262) X(vohandle, 1263)                 \
  X(tramreveal, 1264) X(powerup, 1265) X(zo10combat02, 1266) X(zo10combat03, 1267)             \
  X(killed03, 1268) X(zo10combat04, 1269) X(zo10combat05, 1270) X(killed05, 1271)              \
  X(zo10combat06, 1272) X(triggermusicend, 1273) X(music_guard01, 1274) X(musicpass1, 1275)    \
  X(music_guard02, 1276) X(musicpass2, 1277) X(music_guard03, 1278) X(g_camerastate1, 1279)    \
  X(g_camerastate2, 1280) X(shield_attach, 1281) X(breachkaput, 1282) X(rnd_vo, 1283)          \
  X(voketh, 1284) X(vodorva, 1285) X(vo_guard, 1286) X(sfxalarm, 1287) X(runonce, 1288)        \
  X(waitingonload, 1289) X(health_checked, 1290) X(play, 1291) X(killwatcher, 1292)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo10, n); }

struct zo10 {
  static constexpr frame::FixedString name = "zo10";
  UNIT_VARIABLES(ZO10_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<11> pending;

  static constexpr int32_t Tram = 1296;
  static constexpr int32_t WithTheTram = 1297;    // brought in with the tram, gone at volume 233
  static constexpr int32_t PlayerOneRide = 1280;  // the players' places on the tram
  static constexpr int32_t PlayerTwoRide = 1281;
  static constexpr int32_t PowerUp = 1322;
  static constexpr int32_t RideOverObject = 1323;  // state 0 for 600.0 once the ride is over
  // Objects brought in on the ride: at volume 232 (the first three) and 234 (1306 again and
  // 1307).
  static constexpr int32_t RideObjects[] = {1299, 1300, 1306, 1307};
  // The ride's end: three objects brought in one after the other and started, then removed.
  static constexpr int32_t RideEnd[] = {1295, 1294, 1293};
  // zo9's objects left at the station.
  static constexpr int32_t StationObjects[] = {1272, 1330, 1268};
  static constexpr int32_t StationGroup = 9;  // terrain group, hidden on arrival, shown to ride

  static constexpr int32_t TramSetsOff = 1;  // MsgSetObjectState: the tram's stages
  static constexpr int32_t TramSecondStage = 2;
  static constexpr int32_t TramThirdStage = 3;

  static constexpr int32_t AnnouncerText = 310010;
  static constexpr CameraSetup EntryCamera = {InUnit(1324), InUnit(1325), InUnit(1325), 22, 1, 1,
                                              60};
  static constexpr CameraSetup RideCamera = {InUnit(1326), InUnit(1327), InUnit(1327), 22, 1, 1,
                                             60};
  static constexpr int32_t RideCameraVolume = 237;
  static constexpr int32_t RevealCamera = 22;

  struct Event00 {
    Word unused;
    EntryCameraWords<zo10> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      open_fistbump<zo10>::State fistBump;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    VolumeCameraWords<zo10> block1;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<zo10>::State announcer;
      Word lineCursor;
    } block2;
    MonitorCallWords<activatepowerupcheck<zo10>> block3;
    frame::TimedBlockWords block4;
    frame::BlockWords block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
    frame::BlockWords block8;
    frame::TimedBlockWords block9;
    frame::TimedBlockWords block10;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<zo10>::State reveal;
      float waitTimer;
      letterbox_end<zo10>::State end;
      Word lineCursor;
    } block11;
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
    return EntryCameraBlock<zo10, 0, 0, 21>(C, R, S, E->block0, unit::zo10, EntryCamera);
  }

  // event00 block 1: the first player in: the station's terrain hidden, zo9's fist bump closed
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::zo10) && Var(S, unitintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo10) && Var(S, unitintro) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, unitintro) = 1;
      WAIT_UNTIL(34, frame::SetTerrainGroupHidden(S, R, StationGroup, 1));
      WAIT_TIME(35, 15.0f);
      CALL(36, open_fistbump<zo10>, B.fistBump);
    END_BLOCK
  }

  // event01 block 0: both players in: zo11 hidden and zo9's objects at the station removed
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::zo10) &&
            Var(S, optimized) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(59, frame::SetUnitHidden(S, unit::zo11, 1));
      WAIT_UNTIL(60, frame::RemoveObjectWait(S, unit::zo9, StationObjects[0]));
      WAIT_UNTIL(61, frame::RemoveObjectWait(S, unit::zo9, StationObjects[1]));
      WAIT_UNTIL(62, frame::RemoveObjectWait(S, unit::zo9, StationObjects[2]));
      Var(S, optimized) = 1;
    END_BLOCK
  }

  // event01 block 1: a player in volume 237 gets the ride camera on every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo10, 1, 1, 71>(C, R, S, E->block1, 2, unit::zo10, RideCameraVolume,
                                             RideCamera);
  }

  // event01 block 2: the first player in: both players board the tram, it sets off, the announcer
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    GameObject* tram;
    TRIGGER(PlayerOneInUnit(S, unit::zo10) && Var(S, tramstarted) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo10) && Var(S, tramstarted) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, tramstarted) = 1;
      frame::SpawnPlacement(S, unit::zo10, WithTheTram);
      frame::SpawnPlacement(S, unit::zo10, Tram);
      WAIT_FOR(89, tram = S->FindObject(Tram));
      zo::BoardTram(S, tram);
      WAIT_UNTIL(94, frame::SetTerrainGroupHidden(S, R, StationGroup, 0));
      WAIT_TIME(96, 1.0f);
      WAIT_UNTIL(97, WarpToMarker(S, PlayerOne, InUnit(PlayerOneRide)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::zo10, PlayerOneRide);
      WAIT_UNTIL(99, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoRide)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::zo10, PlayerTwoRide);
      WAIT_TIME(101, 30.0f);
      WAIT_UNTIL(103, frame::RemoveObjectWait(S, unit::zo9, StationObjects[2]));
      WAIT_UNTIL(105, frame::SetObjectState(S, Tram, TramSetsOff));
      WAIT_TIME(106, 60.0f);
      CALL(108, dialog_present_casual<zo10>, B.announcer, AnnouncerText,
           "vo\\dialog\\zo\\ZOO_ANN_L03_STORY_001", vohandle, "zo");
      Var(S, tramreveal) = 1;
    END_BLOCK
  }

  // event01 block 3: the power-up, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo10, 1, 3, 117, activatepowerupcheck<zo10>>(
        C, R, S, E->block3, InUnit(PowerUp), powerup, 3, "0", 0, 50);
  }

  // event01 block 4: volume 232: the first ride objects brought in; 180.0 later zo9 is hidden
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 232) && Var(S, zo10combat02) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, zo10combat02) = 1;
      frame::SpawnPlacement(S, unit::zo10, RideObjects[0]);
      frame::SpawnPlacement(S, unit::zo10, RideObjects[1]);
      frame::SpawnPlacement(S, unit::zo10, RideObjects[2]);
      WAIT_TIME(135, 180.0f);
      WAIT_UNTIL(137, frame::SetUnitHidden(S, unit::zo9, 1));
    END_BLOCK
  }

  // event01 block 5: volume 233: wave 1003, and the object brought in with the tram goes
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 233) && Var(S, zo10combat03) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, zo10combat03) = 1;
      S->StartWave(1003);
      WAIT_UNTIL(152, frame::RemoveObjectWait(S, unit::zo10, WithTheTram));
    END_BLOCK
  }

  // event01 block 6: wave 1003 cleared: 120.0 later the tram goes on to its second stage
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, zo10combat03) == 1 && Var(S, killed03) == 0 && frame::WavesCleared(S, 1003));
    EVENT_BLOCK(1, 6)
      Var(S, killed03) = 1;
      WAIT_TIME(164, 120.0f);
      WAIT_UNTIL(166, frame::SetObjectState(S, Tram, TramSecondStage));
    END_BLOCK
  }

  // event01 block 7: volume 234: wave 1004 and the second ride objects
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, zo10combat04) == 0 && VolumeFired(S, R, 234));
    EVENT_BLOCK(1, 7)
      Var(S, zo10combat04) = 1;
      S->StartWave(1004);
      frame::SpawnPlacement(S, unit::zo10, RideObjects[2]);
      frame::SpawnPlacement(S, unit::zo10, RideObjects[3]);
    END_BLOCK
  }

  // event01 block 8: volume 235: wave 1005, and the first two ride objects go
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, zo10combat05) == 0 && VolumeFired(S, R, 235));
    EVENT_BLOCK(1, 8)
      Var(S, zo10combat05) = 1;
      S->StartWave(1005);
      WAIT_UNTIL(197, frame::RemoveObjectWait(S, unit::zo10, RideObjects[0]));
      WAIT_UNTIL(198, frame::RemoveObjectWait(S, unit::zo10, RideObjects[1]));
    END_BLOCK
  }

  // event01 block 9: wave 1005 cleared: 60.0 later the tram goes on to its third stage
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, killed05) == 0 && Var(S, zo10combat05) == 1 && frame::WavesCleared(S, 1005));
    EVENT_BLOCK(1, 9)
      Var(S, killed05) = 1;
      WAIT_TIME(208, 60.0f);
      WAIT_UNTIL(209, frame::SetObjectState(S, Tram, TramThirdStage));
      WAIT_TIME(210, 120.0f);
    END_BLOCK
  }

  // event01 block 10: volume 236, the ride's end: wave 1006, the players get off, zo11 shown
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, zo10combat06) == 0 && VolumeFired(S, R, 236));
    EVENT_BLOCK(1, 10)
      Var(S, zo10combat06) = 1;
      WAIT_UNTIL(221, frame::RemoveObjectWait(S, unit::zo10, RideObjects[2]));
      WAIT_UNTIL(222, frame::RemoveObjectWait(S, unit::zo10, RideObjects[3]));
      S->StartWave(1006);
      frame::SpawnPlacement(S, unit::zo10, RideEnd[0]);
      WAIT_UNTIL(228, frame::SetObjectState(S, RideEnd[0], 0));
      WAIT_TIME(229, 20.0f);
      frame::SpawnPlacement(S, unit::zo10, RideEnd[1]);
      WAIT_UNTIL(232, frame::SetObjectState(S, RideEnd[1], 0));
      WAIT_TIME(233, 20.0f);
      frame::SpawnPlacement(S, unit::zo10, RideEnd[2]);
      WAIT_UNTIL(236, frame::SetObjectState(S, RideEnd[2], 0));
      WAIT_TIME(237, 20.0f);
      zo::LeaveTram(S);
      WAIT_TIME(243, 60.0f);
      WAIT_UNTIL(244, frame::SetUnitHidden(S, unit::zo11, 0));
      WAIT_UNTIL(246, frame::RemoveObjectWait(S, unit::zo10, RideEnd[2]));
      WAIT_UNTIL(247, frame::RemoveObjectWait(S, unit::zo10, RideEnd[1]));
      WAIT_UNTIL(248, frame::RemoveObjectWait(S, unit::zo10, RideEnd[0]));
      Var(S, triggermusicend) = 1;
      CYCLE_OBJECT_STATE(RideOverObject, 253, 254, 255, 600.0f);
    END_BLOCK
  }

  // event01 block 11: the announcer heard: a letterbox reveal for 120.0
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, tramreveal) == 1);
    EVENT_BLOCK(1, 11)
      Var(S, tramreveal) = 0;
      S->SetRevealMode(1);
      CALL(269, g_letterboxrevealinit<zo10>, B.reveal, InUnit(1328), InUnit(1329), RevealCamera);
      S->EndScriptedScene();
      WAIT_TIME(271, 120.0f);
      CALL(272, letterbox_end<zo10>, B.end);
      S->SetRevealMode(0);
    END_BLOCK
  }

  // event02 block 0: the unit's background on arrival, its theme queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo10, 2, 0, 294>(
        C, R, S, B, music_guard01, {Channel0, "BG_ZO10_01", 5, 15, 15.0f, "MX_ZO10_01", 5},
        musicpass1);
  }

  // event02 block 1: volume 232: the theme, the background queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo10combat02) == 1 && Var(S, music_guard02) == 0 && Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo10, 2, 1, 308, 310>(
        C, R, S, B, music_guard02, {Channel1, "MX_ZO10_01", 5, 15, 30.0f, "BG_ZO10_01", 5}, 120.0f,
        musicpass2);
  }

  // event02 block 2: the theme played out, or the ride over: the background, queued once more
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo10, 2, 2, 329>(
        C, R, S, B, music_guard03, {Channel0, "BG_ZO10_01", 5, 15, 30.0f, "BG_ZO10_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo10)
