// zo7, chapter 3: an arms dealer and HARDUN's briefing before the plane crash of zo8. The players
// walk in from zo6; the first one in readies HARDUN to be talked to and pulls a lagging partner
// in. Volume 219 brings out the dealer, whose shop opens on every use. With both players here a
// letterboxed intro gives HARDUN's first line and hides zo8. Talking to HARDUN plays his briefing
// of seven lines, after which the gate opens. Volume 218 releases the dealer, and volume 221 sends
// the game on to zo8, hiding this unit and showing zo8.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO7_VARIABLES(X)                                                                       \
  X(unitloadstuff, 1185) X(dealer_spawned, 1186) X(interactisready, 1187)                     \
  X(spokentodealer, 1188) X(hardundialogready, 1189) X(hardunwildride, 1190) X(opengate, 1191) \
  X(vohandle, 1192) X(ani_money_register, 1193) X(ani_money_high01_pickup, 1194)              \
  X(unit_camera1, 1195) X(zodialogfinal, 1196) X(triggersfxgate, 1197) X(unloaddealer, 1198)  \
  X(g_camerastate1, 1199) X(g_camerastate2, 1200) X(shield_attach, 1201) X(breachkaput, 1202) \
  X(rnd_vo, 1203) X(voketh, 1204) X(vodorva, 1205) X(vo_guard, 1206) X(sfxalarm, 1207)        \
  X(runonce, 1208) X(waitingonload, 1209) X(health_checked, 1210) X(play, 1211)               \
  X(killwatcher, 1212)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo7, n); }

inline constexpr int32_t Hardun = 1246;       // HARDUN's interaction object
inline constexpr int32_t Dealer = 1247;       // the dealer the players use
inline constexpr int32_t DealerStand = 1249;  // the dealer's second placement
inline constexpr int32_t MoneyObject = 1250;
inline constexpr int32_t MoneyPickup = 2;
inline constexpr int32_t GateLeft = 1244;
inline constexpr int32_t GateRight = 1245;
inline constexpr int32_t GateLock = 1248;
inline constexpr int32_t StartMarker = 4147;  // where a lagging player is warped to
inline constexpr int32_t GateOpen = 0;
inline constexpr int32_t GateUnlocked = 1;
inline constexpr float ShopOpenTime = 60.0f;
inline constexpr float IntroHoldTime = 90.0f;
inline constexpr float SceneEndTime = 5.0f;  // after the briefing, and before the gate opens
inline constexpr const char* DialogBank = "zo";
inline constexpr const char* WatcherBank = "Zo";

struct zo7 {
  static constexpr frame::FixedString name = "zo7";
  UNIT_VARIABLES(ZO7_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<18> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo7, 1251, 1252, 1252, 1, 0);

  struct Event00 {
    Word unused;
    EntryCameraWords<zo7> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<zo7>::State warp;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      vo_only<zo7>::State banter;
      Word lineCursor;
    } block0;
    frame::TimedBlockWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    struct {
      Word activeFlag;
      dialog_open<zo7>::State open;
      g_letterboxrevealinit<zo7>::State reveal;
      dialog_present_nobutton<zo7>::State line;
      float waitTimer;
      g_revealend<zo7>::State revealEnd;
      Word lineCursor;
    } block4;
    frame::TimedBlockWords block5;
    struct {
      Word activeFlag;
      dialog_open<zo7>::State open;
      Proc_DialogWatcher_Start<zo7>::State watcher;
      dialog_present_nobutton<zo7>::State lines[6];
      dialog_present_casual<zo7>::State last;
      float waitTimer;
      Word lineCursor;
    } block6;
    frame::TimedBlockWords block7;
    frame::BlockWords block8;
    frame::FlagOnlyWords block9;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The trigger of both shop blocks: the dealer stands, a player has used him, and no sequence of
  // the shop runs.
  static bool DealerUsed(HostServices* S) {
    return Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
           Var(S, spokentodealer) == 0;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo7, 0, 0, 30>(C, R, S, E->block0, unit::zo7, EntryCamera);
  }

  // event00 block 1: the first player in: flags cleared, HARDUN ready to talk, the partner warped
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::zo7) && Var(S, unitloadstuff) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo7) && Var(S, unitloadstuff) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, unitloadstuff) = 1;
      Var(S, dealer_spawned) = 0;
      Var(S, interactisready) = 0;
      Var(S, spokentodealer) = 0;
      Var(S, hardundialogready) = 0;
      Var(S, hardunwildride) = 0;
      Var(S, opengate) = 0;
      WAIT_UNTIL(56, frame::SwitchObject(S, Hardun, true));
      WAIT_UNTIL(57, frame::SendToObject(S, Hardun, MsgInteractOn, 0));
      CALL(58, warplaggingplayertounitmarker<zo7>, B.warp, unit::zo7, InUnit(StartMarker));
    END_BLOCK
  }

  // event01 block 0: volume 219: the dealer comes out with a banter line and can be used
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, dealer_spawned) == 0 && VolumeFired(S, R, 219));
    EVENT_BLOCK(1, 0)
      Var(S, dealer_spawned) = 1;
      S->SetDealerAvailable(1);
      frame::SpawnPlacement(S, unit::zo7, DealerStand);
      CALL(83, vo_only<zo7>, B.banter,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT01", vohandle);
      frame::SpawnPlacement(S, unit::zo7, Dealer);
      Var(S, interactisready) = 1;
    END_BLOCK
  }

  // event01 block 1: each use of the dealer opens his shop
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(DealerUsed(S));
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 1>, 99, 101, 102>(C, R, S, B, Dealer,
                                                                               spokentodealer);
  }

  // event01 block 2: money pickup 2 registered once player one is in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block2, unit::zo7,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 3: the pickup's object is gone, so it was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_high01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 4: both players here: HARDUN's first line under a letterbox, zo8 hidden
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, unit_camera1) == 0 && frame::BothPlayersInUnit(S, unit::zo7));
    EVENT_BLOCK(1, 4)
      Var(S, unit_camera1) = 1;
      CALL(155, dialog_open<zo7>, B.open, DialogBank);
      CALL(157, g_letterboxrevealinit<zo7>, B.reveal, InUnit(1253), InUnit(1254), 0);
      DIALOGUE_LINE(159, B.line, 307010, "vo\\dialog\\zo\\HARDUN_L03_OBJ_003");
      CloseDialogueScreen(S);
      WAIT_TIME(163, IntroHoldTime);
      WAIT_UNTIL(165, frame::SwitchObject(S, Hardun, false));
      WAIT_UNTIL(166, frame::SendToObject(S, Hardun, MsgInteractOff, 0));
      S->EndScriptedScene();
      CALL(168, g_revealend<zo7>, B.revealEnd, InUnit(1251), InUnit(1252), InUnit(1252), 0, 0);
      WAIT_UNTIL(170, frame::SetUnitHidden(S, unit::zo8, 1));
    END_BLOCK
  }

  // event01 block 5: the dealer still used as the first shop ends: the shop opens a second time
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(DealerUsed(S));
    EVENT_BLOCK(1, 5)
      Var(S, spokentodealer) = 1;
      RemoveShields(S);
      WAIT_TIME(187, 15.0f);
      S->OpenScreen("weaponshop");
      WAIT_UNTIL(189, frame::SendToObject(S, Dealer, MsgInteractOn, 0));
      WAIT_TIME(190, ShopOpenTime);
      frame::SpawnPlacement(S, unit::zo7, Dealer);
      Var(S, spokentodealer) = 0;
      Var(S, hardundialogready) = 1;
    END_BLOCK
  }

  // event01 block 6: talking to HARDUN: his briefing of seven lines, then the gate may open
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, zodialogfinal) == 0 && frame::ObjectAttributeIs(S, Hardun, AttrUseState, 1));
    EVENT_BLOCK(1, 6)
      Var(S, zodialogfinal) = 1;
      WAIT_UNTIL(206, frame::SendToObject(S, Hardun, MsgInteractOn, 0));
      CALL(207, dialog_open<zo7>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      DIALOGUE_LINE(212, B.lines[0], 307030, "vo\\dialog\\zo\\KETH_L03_OBJ_015");
      DIALOGUE_LINE(214, B.lines[1], 307040, "vo\\dialog\\zo\\HARDUN_L03_OBJ_012");
      DIALOGUE_LINE(216, B.lines[2], 307080, "vo\\dialog\\zo\\HARDUN_L03_OBJ_018");
      DIALOGUE_LINE(217, B.lines[3], 307081, "vo\\dialog\\zo\\HARDUN_L03_OBJ_019");
      DIALOGUE_LINE(218, B.lines[4], 307082, "vo\\dialog\\zo\\HARDUN_L03_OBJ_020");
      DIALOGUE_LINE(219, B.lines[5], 307083, "vo\\dialog\\zo\\HARDUN_L03_OBJ_021");
      CALL(221, dialog_present_casual<zo7>, B.last, 307090, "vo\\dialog\\zo\\HARDUN_L03_OBJ_013",
           vohandle, DialogBank);
      CloseDialogueScreen(S);
      WAIT_TIME(224, SceneEndTime);
      S->EndScriptedScene();
      Var(S, hardundialogready) = 0;
      Var(S, hardunwildride) = 1;
    END_BLOCK
  }

  // event01 block 7: HARDUN's briefing over: the gate unlocked and, 5.0 later, opened
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, hardunwildride) == 1 && Var(S, opengate) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, opengate) = 1;
      WAIT_UNTIL(250, frame::SetObjectState(S, GateLock, GateUnlocked));
      S->ShowText(TextNone);
      WAIT_TIME(252, SceneEndTime);
      S->EndScriptedScene();
      WAIT_UNTIL(254, frame::SetObjectState(S, GateLeft, GateOpen));
      WAIT_UNTIL(255, frame::SetObjectState(S, GateRight, GateOpen));
      Var(S, triggersfxgate) = 1;
    END_BLOCK
  }

  // event01 block 8: volume 221: on to zo8, this unit hidden and zo8 shown
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(VolumeFired(S, R, 221));
    EVENT_BLOCK(1, 8)
      S->GoToUnit("Zo8");
      S->SetUnitHidden(R, 1);
      WAIT_UNTIL(274, frame::SetUnitHidden(S, unit::zo8, 0));
    END_BLOCK
  }

  // event01 block 9: the players in volume 218, walking on: the dealer closes
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, unloaddealer) == 0 && frame::VolumeOccupied(S, R, 218));
    NO_WAIT_BLOCK
      Var(S, unloaddealer) = 1;
      S->SetDealerAvailable(0);
    END_BLOCK
  }

  // event02 block 0: the unit's background track, zo8's music queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(R->stateFlags & UnitFlagMusic);
    EVENT_BLOCK(2, 0)
      MUSIC_CHAIN_STEP(302, Channel1, "BG_ZO7_01", 30, 30, 30.0f, "MX_ZO8_01", 5);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo7)
