// ma13, chapter 5: a short connector between ma12 and ma14. The players arrive in the dark that
// ma12's wipe left; the first tick either of them stands here, doors 3176 and 3177 go to state 0,
// the entry camera is set and the screen fades back in. Volume 565 wipes on to ma14. The music
// plays ho3's background, with the next elevator's track queued.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define MA13_VARIABLES(X)                                                                     \
  X(unitintroma13, 2987) X(transition2ma14, 2988) X(mxguard01, 2989) X(mxpass1, 2990)         \
  X(g_camerastate1, 2991) X(g_camerastate2, 2992) X(shield_attach, 2993) X(breachkaput, 2994) \
  X(rnd_vo, 2995) X(voketh, 2996) X(vodorva, 2997) X(vo_guard, 2998) X(sfxalarm, 2999)        \
  X(runonce, 3000) X(waitingonload, 3001) X(health_checked, 3002)

inline constexpr int32_t DoorA = 3176, DoorB = 3177;
inline constexpr int32_t ExitVolume = 565;
inline constexpr float DoorTime = 600.0f;


struct ma13 {
  static constexpr frame::FixedString name = "ma13";
  UNIT_VARIABLES(MA13_VARIABLES);
  static inline frame::PendingProcList<6> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma13, 3180, 3183, 3181, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<ma13> block0;
    struct {
      Word activeFlag;
      setcamera<ma13>::State camera;
      level_transition<ma13>::State arrival;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      level_wipe<ma13>::State wipe;
      Word lineCursor;
    } block0;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The first player in, while the arrival has not begun.
  static bool FirstIn(HostServices* S, int32_t player) {
    return Var(S, unitintroma13) == 0 &&
           (player == 1 ? PlayerOneInUnit(S, unit::ma13) : PlayerTwoInUnit(S, unit::ma13));
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma13, 0, 0, 25>(C, R, S, E->block0, unit::ma13, EntryCamera);
  }

  // event00 block 1: the first player in: both doors to state 0, the entry camera, fade in
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(FirstIn(S, 1));
    TRIGGER(FirstIn(S, 2));
    EVENT_BLOCK(0, 1)
      Var(S, unitintroma13) = 1;
      WAIT_UNTIL(37, frame::SetObjectState(S, DoorA, 0));
      WAIT_UNTIL(38, frame::SetObjectState(S, DoorB, 0));
      CALL(39, setcamera<ma13>, B.camera, ViewNone, EntryCamera);
      CALL(40, level_transition<ma13>, B.arrival);
    END_BLOCK
  }

  // event00 block 2: block 1's trigger, firing only if its flag is cleared again: the doors cycled
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(FirstIn(S, 1));
    TRIGGER(FirstIn(S, 2));
    EVENT_BLOCK(0, 2)
      CYCLE_OBJECT_PAIR_STATE(DoorA, DoorB, 51, 52, 53, 54, 55, DoorTime);
    END_BLOCK
  }

  // event01 block 0: volume 565 wipes on to ma14
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::VolumeFired(S, R, ExitVolume) && Var(S, transition2ma14) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, transition2ma14) = 1;
      CALL(90, level_wipe<ma13>, B.wipe, "ma14");
    END_BLOCK
  }

  // event02 block 0: the surroundings back up, ho3's background, the elevator's track queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard01) = 1;
      S->RampSoundGroup(16, 100, 30);
      MUSIC_CHAIN_STEP(110, Channel1, "BG_HO3_01", 30, 45, 60.0f, "MX_Elevator_03", 30);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma13)
