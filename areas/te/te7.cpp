// te7, chapter 6: the arrival after the helicopter crash of te6. The players come in through
// te6's fist bump: player two is set down at his mark, the arms dealer is placed and made
// available, and a short story dialogue plays. The dealer's shop opens at each use until the
// players pass volume 638; his casual line plays at volume 640. Once the dialogue is over and
// te8 has loaded, the gate to te8 (terrain group 10) goes; the players walk on into te8.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/open_fistbump_marker.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define TE7_VARIABLES(X)                                                                       \
  X(loadfromte6, 3448)                                                                         \
  X(interactisready, 3449) X(spokentodealer, 3450) X(unloaddealer, 3451) X(te7dialog1, 3452)   \
      X(vohandle, 3453) X(readytoleaveunit, 3454) X(triggermusicend, 3455) X(te7dialog2, 3456) \
          X(unit8_isloaded, 3457) X(mxguard01, 3458) X(mxpass1, 3459) X(mxguard02, 3460)       \
              X(mxpass2, 3461) X(g_camerastate1, 3462) X(g_camerastate2, 3463)                 \
                  X(shield_attach, 3464) X(breachkaput, 3465) X(rnd_vo, 3466) X(voketh, 3467)  \
                      X(vodorva, 3468) X(vo_guard, 3469) X(sfxalarm, 3470) X(runonce, 3471)    \
                          X(waitingonload, 3472) X(health_checked, 3473) X(play, 3474)         \
                              X(killwatcher, 3475)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te7, n); }

inline constexpr int32_t PlayerTwoMark = 3575;
inline constexpr int32_t DealerStand = 3580;
inline constexpr int32_t Dealer = 3581;  // the use point that opens the shop
inline constexpr int32_t AfterDialogue = 3582;
inline constexpr int32_t Gate = 10;  // the terrain group between te7 and te8
inline constexpr int32_t LeavingDealer = 638;
inline constexpr int32_t CasualLineVolume = 640;
inline constexpr int32_t CasualLineText = 607040;
inline constexpr int32_t QuietMusic = 50;
inline constexpr int32_t FullMusic = 100;
inline constexpr int32_t MusicRamp = 30;
inline constexpr const char* DialogBank = "te";
inline constexpr const char* WatcherBank = "Te";

struct te7 {
  static constexpr frame::FixedString name = "te7";
  UNIT_VARIABLES(TE7_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<10> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<22>(unit::te7, 3583, 3584, 3584, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<te7> block0;
    struct {
      Word activeFlag;
      open_fistbump_marker<te7>::State arrival;
      float waitTimer;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      Proc_DialogWatcher_Start<te7>::State watcher;
      float waitTimer;
      vo_only<te7>::State lines[3];
      dialogwatcher_end<te7>::State watcherEnd;
      Word lineCursor;
    } block0;
    struct {
      Word activeFlag;
      dialog_present_casual<te7>::State casual;
      float waitTimer;
      Word lineCursor;
    } block1;
    frame::BlockWords block2;
    frame::TimedBlockWords block3;
    frame::FlagOnlyWords block4;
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
    return EntryCameraBlock<te7, 0, 0, 26>(C, R, S, E->block0, unit::te7, EntryCamera);
  }

  // event00 block 1: player one in: the fist bump's arrival, then the dealer placed
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, loadfromte6) == 0 && PlayerOneInUnit(S, unit::te7));
    EVENT_BLOCK(0, 1)
      Var(S, loadfromte6) = 1;
      CALL(44, open_fistbump_marker<te7>, B.arrival, InUnit(PlayerTwoMark));
      DEALER_SET_UP(50, 52, 54, unit::te7, DealerStand, Dealer);
    END_BLOCK
  }

  // event01 block 0: player one in: DORVA and KETH's story dialogue, then the way to te8 may open
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::te7) && Var(S, te7dialog1) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, te7dialog1) = 1;
      S->BeginScriptedScene();
      S->RampSoundGroup(MixerMusic, QuietMusic, MusicRamp);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      WAIT_TIME(83, 30.0f);
      CALL(84, vo_only<te7>, B.lines[0], "vo\\dialog\\te\\DORVA_L06_OBJ_019", vohandle);
      CALL(86, vo_only<te7>, B.lines[1], "vo\\dialog\\te\\KETH_L06_OBJ_017", vohandle);
      CALL(88, vo_only<te7>, B.lines[2], "vo\\dialog\\te\\DORVA_L06_OBJ_038", vohandle);
      CALL(89, dialogwatcher_end<te7>, B.watcherEnd);
      Var(S, readytoleaveunit) = 1;
      Var(S, triggermusicend) = 1;
      S->RampSoundGroup(MixerMusic, FullMusic, MusicRamp);
      CloseDialogueScreen(S);
      WAIT_TIME(96, 5.0f);
      S->EndScriptedScene();
      CYCLE_OBJECT_STATE(AfterDialogue, 99, 100, 101, 600.0f);
    END_BLOCK
  }

  // event01 block 1: after the dialogue, volume 640: the dealer's casual line, once
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::te7) && Var(S, te7dialog2) == 0 &&
            Var(S, triggermusicend) == 1 && VolumeFired(S, R, CasualLineVolume));
    EVENT_BLOCK(1, 1)
      Var(S, te7dialog2) = 1;
      CALL(113, dialog_present_casual<te7>, B.casual, CasualLineText,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03", vohandle,
           DialogBank);
      CloseDialogueScreen(S);
      WAIT_TIME(117, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 2: the dialogue over and te8 loaded: the gate to te8 goes
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, unit8_isloaded) == 0 && Var(S, readytoleaveunit) == 1 &&
            S->IsUnitLoaded("Te8") != 0);
    EVENT_BLOCK(1, 2)
      Var(S, unit8_isloaded) = 1;
      WAIT_UNTIL(132, frame::SetTerrainGroupHidden(S, R, Gate, 1));
    END_BLOCK
  }

  // event01 block 3: each use of the dealer opens his shop
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 3>, 147, 149, 150>(C, R, S, B, Dealer,
                                                                                spokentodealer);
  }

  // event01 block 4: the players in volume 638, leaving: the dealer closes
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(frame::VolumeOccupied(S, R, LeavingDealer) && Var(S, unloaddealer) == 0);
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
    END_BLOCK
  }

  // event02 block 0: the unit's music, te8's background queued after it
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te7, 2, 0, 191>(
        C, R, S, B, mxguard01, {Channel1, "MX_TE7_02", 60, 30, 30.0f, "BG_TE8_01", 15}, mxpass1);
  }

  // event02 block 1: the dialogue over: te8's background, queued again after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te7, 2, 1, 205>(
        C, R, S, B, mxguard02, {Channel0, "BG_TE8_01", 15, 75, 75.0f, "BG_TE8_01", 5}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te7)
