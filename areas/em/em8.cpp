// em8, chapter 2: the arms dealer's room between the first helicopter fight (em7) and the
// elevator (em97). Each player's arrival closes em7's fist bump under the room's camera. Once
// both players stand here the dealer opens, his two placements spawn and em7 is hidden; every use
// of the dealer opens the "weaponshop", and volume 66 closes him again. A power-up waits for
// whoever reaches it, the dealer has a banter line at volume 68, and the elevator is readied at
// once. Either player at volume 69 fades to black and sends the game to em97.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::Var;

#define EM8_VARIABLES(X)                                                                       \
  X(unit_camera1, 453) X(unit_camera2, 454) X(unit_init, 455) X(interactisready, 456)          \
  X(spokentodealer, 457) X(unloaddealer, 458) X(powerup1, 459) X(dealertest, 460)              \
  X(vohandle, 461) X(open_elevator, 462) X(warp_away, 463) X(mxguard01, 464)                   \
  X(g_camerastate1, 465) X(g_camerastate2, 466) X(shield_attach, 467) X(breachkaput, 468)      \
  X(rnd_vo, 469) X(voketh, 470) X(vodorva, 471) X(vo_guard, 472) X(sfxalarm, 473)              \
  X(runonce, 474) X(waitingonload, 475) X(health_checked, 476) X(play, 477) X(killwatcher, 478)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em8, n); }

struct em8 {
  static constexpr frame::FixedString name = "em8";
  UNIT_VARIABLES(EM8_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<6> pending;

  static constexpr int32_t PowerUp = 410;
  static constexpr int32_t DealerStand = 412;  // the first of the dealer's two placements
  static constexpr int32_t Dealer = 413;       // the one the players use
  static constexpr int32_t Elevator = 416;
  static constexpr int32_t ElevatorReady = 3;  // MsgSetObjectState argument

  static constexpr CameraSetup ArrivalCamera = {InUnit(414), InUnit(415), InUnit(415), 25, 600, 1,
                                                0};

  struct ArrivalWords {
    Word activeFlag;
    setcamera<em8>::State camera;
    open_fistbump<em8>::State fistBump;
    Word lineCursor;
  };
  struct Event00 {
    Word unused;
    ArrivalWords block0;
    ArrivalWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event01 {
    Word unused;
    MonitorCallWords<activatepowerupcheck<em8>> block0;
    struct {
      Word activeFlag;
      vo_only<em8>::State banter;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
    frame::FlagOnlyWords block3;
    frame::BlockWords block4;
    frame::TimedBlockWords block5;
  };
  struct Event02 {
    Word unused;
    frame::FlagOnlyWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // A player's first tick here: the room's camera for that player, and em7's fist bump closed
  // for him; each block keeps its own calls, so both may run at once.
  template <int Block, int CameraLine, int FistBumpLine, PlayerNumber Player>
  static int32_t Arrival(SCRIPT_ARGS, ArrivalWords& B, int32_t arrived) {
    constexpr int32_t view = Player == PlayerOne ? ViewPlayerOne : ViewPlayerTwo;
    TRIGGER(Var(S, arrived) == 0 && GetPlayer(S, Player)->unitNumber == unit::em8);
    EVENT_BLOCK(0, Block)
      Var(S, arrived) = 1;
      CALL(CameraLine, setcamera<em8>, B.camera, view, ArrivalCamera);
      CALL(FistBumpLine, open_fistbump<em8>, B.fistBump);
    END_BLOCK
  }

  // event00 block 0: player one's arrival: the room's camera, and em7's fist bump closed
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return Arrival<0, 35, 36, PlayerOne>(C, R, S, E->block0, unit_camera1);
  }

  // event00 block 1: player two's arrival: the room's camera, and em7's fist bump closed
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    return Arrival<1, 45, 46, PlayerTwo>(C, R, S, E->block1, unit_camera2);
  }

  // event00 block 2: both players here: the dealer opens, his stand and himself spawned, em7 hidden
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(frame::BothPlayersInUnit(S, unit::em8) &&
            Var(S, unit_init) == 0);
    EVENT_BLOCK(0, 2)
      DEALER_SET_UP(59, 61, 63, unit::em8, DealerStand, Dealer);
      Var(S, unit_init) = 1;
      WAIT_UNTIL(72, frame::SetUnitHidden(S, unit::em7, 1));
    END_BLOCK
  }

  // event01 block 0: the power-up, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em8, 1, 0, 82, activatepowerupcheck<em8>>(
        C, R, S, E->block0, InUnit(PowerUp), powerup1, 0, "0", 0, 30);
  }

  // event01 block 1: volume 68: the dealer's banter line, then the bars lifted
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(frame::VolumeFired(S, R, 68) && Var(S, dealertest) == 0);
    EVENT_BLOCK(1, 1)
      CALL(92, vo_only<em8>, B.banter,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03", vohandle);
      S->FadeScreenLayer(LayerBars, 0, 30);
      Var(S, dealertest) = 1;
    END_BLOCK
  }

  // event01 block 2: each use of the dealer opens his shop
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 2>, 113, 115, 116>(C, R, S, B, Dealer,
                                                                                spokentodealer);
  }

  // event01 block 3: the players in volume 66, walking on: the dealer closes
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(frame::VolumeOccupied(S, R, 66) && Var(S, unloaddealer) == 0);
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
    END_BLOCK
  }

  // event01 block 4: the elevator is readied as soon as it is there
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, open_elevator) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, open_elevator) = 1;
      WAIT_UNTIL(144, frame::SetObjectState(S, Elevator, ElevatorReady));
    END_BLOCK
  }

  // event01 block 5: either player at volume 69: em97 behind a black fade, the other not waited for
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, warp_away) == 0 && frame::PlayerOneInVolume(S, R, 69));
    TRIGGER(Var(S, warp_away) == 0 && frame::PlayerTwoInVolume(S, R, 69));
    EVENT_BLOCK(1, 5)
      Var(S, warp_away) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(159, 15.0f);
      S->GoToUnit("Em97");
    END_BLOCK
  }

  // event02 block 0: the room's background track, the elevator music queued for em97
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    NO_WAIT_BLOCK
      Var(S, mxguard01) = 1;
      frame::PlayMusic(S, Channel0, "BG_EM4_01", 5);
      frame::StopMusic(S, Channel1, 15);
      frame::QueueMusic(S, "MX_Elevator_03", Channel1, 5);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em8)
