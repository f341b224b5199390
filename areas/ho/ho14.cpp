// ho14, chapter 4: the elevator ride after LORM's choice, from ho13 up to ho15. The players arrive
// through ho13's fist bump; the first one in brings the ride: player two set down at his mark,
// the elevator asked to move, then the fist bump's arrival. If LORM was spared he rides along
// once both players are in, and his death fails the mission. Once ho15 has loaded the
// elevator's sound loop is released and the exit door opens. The players walk on into ho15.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/elevator.h"
#include "stdprocs/transitions.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;

#define HO14_VARIABLES(X)                                                                    \
  X(ho14cameraintro, 2221) X(elevatordoorcanopen, 2222) X(introlorm, 2223)                   \
  X(unit15_isloaded, 2224) X(sfxelevator, 2225) X(lormisdead, 516) X(mxguard01, 2226)        \
  X(sfxguard01, 2227) X(g_camerastate1, 2228) X(g_camerastate2, 2229) X(shield_attach, 2230) \
  X(breachkaput, 2231) X(rnd_vo, 2232) X(voketh, 2233) X(vodorva, 2234) X(vo_guard, 2235)    \
  X(sfxalarm, 2236) X(runonce, 2237) X(waitingonload, 2238) X(health_checked, 2239)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho14, n); }

inline constexpr int32_t Elevator = 2368;
inline constexpr int32_t PlayerTwoMark = 2370;
inline constexpr int32_t ExitDoor = 2371;
inline constexpr int32_t Lorm = 2372;
inline constexpr int32_t LormWithPlayers = 0;  // the story flag of ho13's choice: 1 he was spared

struct ho14 {
  static constexpr frame::FixedString name = "ho14";
  UNIT_VARIABLES(HO14_VARIABLES);
  static inline frame::PendingProcList<4> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::ho14, 2374, 2375, 2375, 1, 60);
  static constexpr ElevatorExit Exit = {"Ho15", elevatordoorcanopen, unit15_isloaded, sfxelevator,
                                        ExitDoor};

  struct Event00 {
    Word unused;
    EntryCameraWords<ho14> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      open_fistbump<ho14>::State arrival;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::FlagOnlyWords block2;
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
    return EntryCameraBlock<ho14, 0, 0, 25>(C, R, S, E->block0, unit::ho14, EntryCamera);
  }

  // event00 block 1: the first player in: player two at his mark, the elevator, ho13's bump closed
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ho14cameraintro) == 0 && AnyPlayerInUnit(S, unit::ho14));
    EVENT_BLOCK(0, 1)
      Var(S, ho14cameraintro) = 1;
      WAIT_TIME(38, 5.0f);
      WAIT_UNTIL(39, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoMark)));
      WAIT_UNTIL(43, frame::RequestObjectState(S, Elevator, ElevatorGo));
      WAIT_TIME(44, 10.0f);
      Var(S, elevatordoorcanopen) = 1;
      CALL(46, open_fistbump<ho14>, B.arrival);
    END_BLOCK
  }

  // event01 block 0: LORM spared and both players in: he rides along
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::ho14) &&
            Var(S, introlorm) == 0 && S->GetStoryFlag(LormWithPlayers) == 1);
    EVENT_BLOCK(1, 0)
      Var(S, introlorm) = 1;
      frame::SpawnPlacement(S, unit::ho14, Lorm);
    END_BLOCK
  }

  // event01 block 1: the door may open and ho15 loaded: the sound loop goes, the exit door opens
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return ElevatorExitBlock<ho14, 1, 1, 84>(C, R, S, E->block1, Exit);
  }

  // event01 block 2: LORM on board and dead: the mission is lost, once
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, introlorm) == 1 && frame::ObjectDead(S, Lorm) && Var(S, lormisdead) == 0);
    NO_WAIT_BLOCK
      Var(S, lormisdead) = 1;
      FailMission(S);
    END_BLOCK
  }

  // event02 block 0: the elevator's music, ho15's first track queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ho14, 2, 0, 113>(
        C, R, S, B, mxguard01, {Channel0, "MX_Elevator_01c", 5, 15, 30.0f, "BG_HO7_01", 15});
  }

  // event02 block 1: the elevator's sound loop, made at once and played 45.0 later
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return ElevatorLoopBlock<ho14, 2, 1, 128>(C, R, S, E->block1, sfxguard01, sfxelevator, 45.0f);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho14)
