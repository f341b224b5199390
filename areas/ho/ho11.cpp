// ho11, chapter 4: the locker hall. The players walk in from ho10's elevator; once they are in,
// ho10 and ho12 are hidden and the elevator's object of ho10 goes. QO's short introduction; the
// locker opens its screen on every use, and its volume plays one of three talks chosen by the
// moral choices of chapters 2 and 3. Three gated sections: waves 1111 (with two characters from
// volume 384), 1113 and 1114; the generator gives cash and starts a mortar barrage of 900.0,
// then a hint, a talk and, 30.0 later, the final fight (wave 1115 and two more characters) that
// opens gate 3. Waves 1114 and 1115 cleared, ho12 is shown and the players walk on.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/signalterraingroupfade.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define HO11_VARIABLES(X)                                                                        \
  X(introstuff, 2056) X(interactisready, 2057) X(spokentolocker, 2058) X(ho11dialog1, 2059)     \
  X(vohandle, 2060) X(ho10_hidden, 2061) X(ho12_hidden, 2062) X(ho12_unhidden, 2063)            \
  X(ani_money_register, 2064) X(ani_money_med01_pickup, 2065) X(ani_money_high01_pickup, 2066)  \
  X(combat01, 2067) X(combat02, 2068) X(gate1open, 2069) X(combat03, 2070) X(combat04, 2071)    \
  X(gate2open, 2072) X(generatoractivated, 2073) X(prepfinalcombat, 2074) X(combat05, 2075)     \
  X(gate3open, 2076) X(ho11dialog2, 2077) X(lockerinteracting, 2078) X(triggermusicend, 2079)   \
  X(lockerinteract, 2080) X(sfxgenny, 2081) X(sfxtriggergennyon, 2082) X(mortarattack, 2083)    \
  X(mortarson, 2084) X(randomdelay, 2085) X(randomstregnth, 2086) X(sfxboom, 2087)              \
  X(music_guard01, 2088) X(mxpass1, 2089) X(music_guard02, 2090) X(mxpass2, 2091)               \
  X(music_guard03, 2092) X(music_guard04, 2093) X(sfxguard01, 2094) X(g_camerastate1, 2095)     \
  X(g_camerastate2, 2096) X(shield_attach, 2097) X(breachkaput, 2098) X(rnd_vo, 2099)           \
  X(voketh, 2100) X(vodorva, 2101) X(vo_guard, 2102) X(sfxalarm, 2103) X(runonce, 2104)         \
  X(waitingonload, 2105) X(health_checked, 2106) X(play, 2107) X(killwatcher, 2108)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho11, n); }

// A camera of the hall from its position marker towards its target marker.
constexpr CameraSetup HallCamera(int32_t pos, int32_t target, int32_t param226) {
  return {InUnit(pos), InUnit(target), InUnit(target), 22, 100, param226, 60};
}

inline constexpr const char* DialogBank = "ho";
inline constexpr int32_t Locker = 2230;
inline constexpr int32_t Generator = 2229;
inline constexpr int32_t CycledByGenerator = 2234;  // state 0 for 600.0 once the generator is used
inline constexpr int32_t ElevatorObject = 2189;  // ho10's, removed once the players are in
inline constexpr int32_t Ho12Object = 2246;      // on while ho12 is hidden
inline constexpr int32_t Walker = 2192, WalkerMark = 2218;
inline constexpr int32_t Gate1Guard = 2198, Gate1GuardMark = 2200, Gate1Second = 2199;
inline constexpr int32_t FinalFirst = 2214, FinalSecond = 2213;
inline constexpr int32_t Mortars[] = {2219, 2220, 2221, 2222, 2223, 2224, 2225, 2226, 2227, 2228};
inline constexpr int32_t MoneyMed = 9, MoneyMedObject = 2231;
inline constexpr int32_t MoneyHigh = 10, MoneyHighObject = 2232;
inline constexpr int32_t GeneratorGroup = 9;  // hidden at entry, shown by the generator
inline constexpr int32_t FadedGroup = 10;
inline constexpr int32_t Gate1Group = 31, Gate2Group = 32, Gate3Group = 33;
inline constexpr int32_t LockerVolume = 387, ExtrasVolume = 384;
inline constexpr int32_t Wave1 = 1111, Wave3 = 1113, Wave4 = 1114, FinalWave = 1115;
inline constexpr int32_t MessageTime = 10;  // ShowTimedMessage's second argument
inline constexpr int32_t GateOpens = 120, FinalFightComes = 111;
inline constexpr int32_t GeneratorHint = 8041;
inline constexpr int32_t SoundStrike = 1771, SoundGenerator = 1772;
inline constexpr float GeneratorCash = 20000.0f;
inline constexpr float GateTime = 600.0f;  // gate objects and 2234 stay in state 0 this long
inline constexpr float BarrageTime = 900.0f;
inline constexpr float SceneEndTime = 5.0f;
inline constexpr int32_t LockerDone = 2;  // the locker's state once its screen has closed

// A fight started by a volume: its flag, timed message and wave.
struct Fight {
  int32_t volume;
  int32_t flag;
  int32_t message;
  int32_t wave;
};

struct ho11 {
  static constexpr frame::FixedString name = "ho11";
  UNIT_VARIABLES(HO11_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<48> pending;

  static constexpr CameraSetup EntryCamera = HallCamera(2240, 2241, 1);
  static constexpr int32_t GroupFadeTime = 15;  // how long terrain group 10 takes to fade

  static constexpr Fight Fight1 = {383, combat01, 100, Wave1};
  static constexpr Fight Fight3 = {385, combat03, 102, Wave3};
  static constexpr Fight Fight4 = {386, combat04, 103, Wave4};

  template <int N>
  struct TalkWords {
    Word activeFlag;
    float waitTimer;
    dialog_open<ho11>::State open;
    Proc_DialogWatcher_Start<ho11>::State watcher;
    dialog_present_nobutton<ho11>::State lines[N];
    dialogwatcher_end<ho11>::State end;
    Word lineCursor;
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<ho11> block0;
    frame::BlockWords block1;
    TalkWords<3> block2;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    frame::TimedBlockWords block6;
    frame::TimedBlockWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    frame::TimedBlockWords block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<ho11>::State hint;
      dialog_open<ho11>::State open;
      Proc_DialogWatcher_Start<ho11>::State watcher;
      dialog_present_nobutton<ho11>::State lines[5];
      dialogwatcher_end<ho11>::State end;
      Word lineCursor;
    } block13;
    MonitorCallWords<signalterraingroupfade<ho11>> block14;
    MonitorCallWords<signalterraingroupfade<ho11>> block15;
    VolumeCameraWords<ho11> block16;
    VolumeCameraWords<ho11> block17;
    VolumeCameraWords<ho11> block18;
    TalkWords<3> block19;
    TalkWords<4> block20;
    TalkWords<3> block21;
    frame::TimedBlockWords block22;
    frame::TimedBlockWords block23;
    frame::TimedBlockWords block24;
    frame::TimedBlockWords block25;
    frame::BlockWords block26;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho11, 0, 0, 21>(C, R, S, E->block0, unit::ho11, EntryCamera);
  }

  // event00 block 1: the first player in: the generator's group hidden, dealer and locker offered
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ho11) && Var(S, introstuff) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ho11) && Var(S, introstuff) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, introstuff) = 1;
      WAIT_UNTIL(34, frame::SetTerrainGroupHidden(S, R, GeneratorGroup, 1));
      S->SetDealerAvailable(1);
      WAIT_UNTIL(66, frame::SwitchObject(S, Locker, true));
      Var(S, interactisready) = 1;
      Var(S, spokentolocker) = 0;
    END_BLOCK
  }

  // event00 block 2: QO's introduction of the floor; then object 2192 walks in to 2218
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, ho11dialog1) == 0 && AnyPlayerInUnit(S, unit::ho11));
    EVENT_BLOCK(0, 2)
      Var(S, ho11dialog1) = 1;
      CALL(87, dialog_open<ho11>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, DialogBank);
      C->modeFlags |= ModeScriptedSequence;
      DIALOGUE_LINE(90, B.lines[0], 411010, "vo\\dialog\\ho\\QO_L04_OBJ_004");
      DIALOGUE_LINE(92, B.lines[1], 411020, "vo\\dialog\\ho\\KETH_L04_OBJ_027");
      DIALOGUE_LINE(94, B.lines[2], 411030, "vo\\dialog\\ho\\QO_L04_OBJ_038");
      CALL(96, dialogwatcher_end<ho11>, B.end);
      CloseDialogueScreen(S);
      WAIT_TIME(99, SceneEndTime);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      frame::SpawnPlacement(S, unit::ho11, Walker);
      WAIT_UNTIL(103, frame::MoveOrder(S, Walker, unit::ho11, WalkerMark));
    END_BLOCK
  }

  // event01 block 0: the players in: ho10 and ho12 hidden, ho10's elevator gone, ho12's object on
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::ho11) && Var(S, ho10_hidden) == 0 &&
            S->IsCoopSession() == 0);
    TRIGGER(frame::BothPlayersInUnit(S, unit::ho11) &&
            Var(S, ho10_hidden) == 0 && S->IsCoopSession() == 1);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(131, frame::SetUnitHidden(S, unit::ho10, 1));
      WAIT_UNTIL(132, frame::SetUnitHidden(S, unit::ho12, 1));
      WAIT_UNTIL(135, frame::RemoveObjectWait(S, unit::ho10, ElevatorObject));
      Var(S, ho10_hidden) = 1;
      Var(S, ho12_hidden) = 1;
      WAIT_UNTIL(139, frame::SwitchObject(S, Ho12Object, true));
    END_BLOCK
  }

  // event01 block 1: waves 1114 and 1115 cleared: ho12 shown, the way on
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ho12_hidden) == 1 && frame::WavesCleared(S, Wave4, FinalWave) &&
            Var(S, ho12_unhidden) == 0);
    EVENT_BLOCK(1, 1)
      WAIT_UNTIL(165, frame::SetUnitHidden(S, unit::ho12, 0));
      Var(S, ho12_hidden) = 2;
      WAIT_UNTIL(168, frame::SwitchObject(S, Ho12Object, false));
    END_BLOCK
  }

  // event01 block 2: money pickups 9 and 10 registered once either player is in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredUnderOneFlagBlock<frame::Entrant::EitherPlayer>(
        S, E->block2, unit::ho11, ani_money_register, {MoneyMed, MoneyHigh});
  }

  // event01 block 3: object 2231 gone, so money pickup 9 (a medium one) was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_med01_pickup, MoneyMedObject,
                                       MoneyMed);
  }
  // event01 block 4: object 2232 gone, so money pickup 10 (a high one) was collected
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block4, ani_money_high01_pickup, MoneyHighObject,
                                       MoneyHigh);
  }

  // event01 blocks 5, 8 and 9: a fight's volume starts its wave with a message
  static int32_t FightStartBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B, const Fight& fight) {
    TRIGGER(VolumeFired(S, R, fight.volume) && Var(S, fight.flag) == 0);
    NO_WAIT_BLOCK
      Var(S, fight.flag) = 1;
      S->ShowTimedMessage(fight.message, MessageTime);
      S->StartWave(fight.wave);
    END_BLOCK
  }
  // event01 block 5: volume 383: fight 1's message and wave 1111, once
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return FightStartBlock(C, R, S, E->block5, Fight1);
  }
  // event01 block 8: volume 385: fight 3's message and wave 1113, once
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return FightStartBlock(C, R, S, E->block8, Fight3);
  }
  // event01 block 9: volume 386: fight 4's message and wave 1114, once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return FightStartBlock(C, R, S, E->block9, Fight4);
  }

  // event01 block 6: volume 384: two characters come in; 2198 walks to placement 2200
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, ExtrasVolume) && Var(S, combat02) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, combat02) = 1;
      frame::SpawnPlacement(S, unit::ho11, Gate1Guard);
      frame::SpawnPlacement(S, unit::ho11, Gate1Second);
      WAIT_TIME(229, 1.0f);
      WAIT_UNTIL(230, frame::MoveOrder(S, Gate1Guard, unit::ho11, Gate1GuardMark));
    END_BLOCK
  }

  // event01 block 7: wave 1111 cleared and both characters of volume 384 down: gate 1 opens
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, gate1open) == 0 && frame::WavesCleared(S, Wave1) &&
            frame::DeadOrGone(S, Gate1Guard) && frame::DeadOrGone(S, Gate1Second));
    EVENT_BLOCK(1, 7)
      Var(S, gate1open) = 1;
      WAIT_UNTIL(242, frame::SetTerrainGroupHidden(S, R, Gate1Group, 1));
      S->ShowTimedMessage(GateOpens, MessageTime);
      CYCLE_OBJECT_PAIR_STATE(2235, 2236, 245, 246, 247, 248, 249, GateTime);
    END_BLOCK
  }

  // event01 block 10: wave 1114 cleared: gate 2 opens
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, gate2open) == 0 && frame::WavesCleared(S, Wave4));
    EVENT_BLOCK(1, 10)
      Var(S, gate2open) = 1;
      WAIT_UNTIL(280, frame::SetTerrainGroupHidden(S, R, Gate2Group, 1));
      S->ShowTimedMessage(GateOpens, MessageTime);
      CYCLE_OBJECT_STATE(2237, 283, 284, 285, GateTime);
    END_BLOCK
  }

  // event01 block 11: the generator's talk over: 30.0 later the final fight, wave 1115
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, generatoractivated) == 1 && Var(S, prepfinalcombat) == 1 &&
            Var(S, combat05) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, combat05) = 1;
      WAIT_TIME(295, 30.0f);
      S->ShowTimedMessage(FinalFightComes, MessageTime);
      frame::SpawnPlacement(S, unit::ho11, FinalFirst);
      frame::SpawnPlacement(S, unit::ho11, FinalSecond);
      S->StartWave(FinalWave);
    END_BLOCK
  }

  // event01 block 12: wave 1115 cleared and both its characters down: gate 3 opens
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, gate3open) == 0 && frame::WavesCleared(S, FinalWave) &&
            frame::DeadOrGone(S, FinalFirst) && frame::DeadOrGone(S, FinalSecond));
    EVENT_BLOCK(1, 12)
      Var(S, gate3open) = 1;
      WAIT_UNTIL(311, frame::SetTerrainGroupHidden(S, R, Gate3Group, 1));
      S->ShowTimedMessage(GateOpens, MessageTime);
      CYCLE_OBJECT_STATE(2238, 314, 315, 316, GateTime);
    END_BLOCK
  }

  // event01 block 13: the generator used: the hint and a talk of five lines; the final fight armed
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, generatoractivated) == 1 && PlayerOneInUnit(S, unit::ho11) &&
            Var(S, ho11dialog2) == 0);
    TRIGGER(Var(S, generatoractivated) == 1 && PlayerTwoInUnit(S, unit::ho11) &&
            Var(S, ho11dialog2) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, ho11dialog2) = 1;
      S->BeginScriptedScene();
      WAIT_TIME(333, 42.0f);
      CALL(334, hint_present<ho11>, B.hint, GeneratorHint);
      C->modeFlags |= ModeScriptedSequence;
      CALL(336, dialog_open<ho11>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, DialogBank);
      WAIT_TIME(339, 48.0f);
      DIALOGUE_LINE(341, B.lines[0], 411040, "vo\\dialog\\ho\\KETH_L04_STORY_019");
      DIALOGUE_LINE(343, B.lines[1], 411050, "vo\\dialog\\ho\\QO_L04_STORY_006");
      DIALOGUE_LINE(345, B.lines[2], 411060, "vo\\dialog\\ho\\DORVA_L04_STORY_022");
      DIALOGUE_LINE(347, B.lines[3], 411070, "vo\\dialog\\ho\\KETH_L04_STORY_007");
      DIALOGUE_LINE(349, B.lines[4], 411080, "vo\\dialog\\ho\\QO_L04_OBJ_008");
      CALL(350, dialogwatcher_end<ho11>, B.end);
      CloseDialogueScreen(S);
      WAIT_TIME(353, SceneEndTime);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      Var(S, prepfinalcombat) = 1;
    END_BLOCK
  }

  // event01 block 14: group 10 faded to 180 for a player in volume 379, polled every tick
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho11, 1, 14, 363, signalterraingroupfade<ho11>>(
        C, R, S, E->block14, unit::ho11, 379, InUnit(FadedGroup), 180, GroupFadeTime);
  }

  // event01 block 15: group 10 faded back to 0 for a player in volume 380, polled every tick
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho11, 1, 15, 364, signalterraingroupfade<ho11>>(
        C, R, S, E->block15, unit::ho11, 380, InUnit(FadedGroup), 0, GroupFadeTime);
  }

  // event01 block 16: a player in volume 380 gets camera state 1 and the camera at 2240 on 2241
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho11, 1, 16, 366>(C, R, S, E->block16, 1, unit::ho11, 380,
                                               HallCamera(2240, 2241, 0));
  }

  // event01 block 17: a player in volume 379 gets camera state 2 and the camera at 2242 on 2243
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho11, 1, 17, 367>(C, R, S, E->block17, 2, unit::ho11, 379,
                                               HallCamera(2242, 2243, 0));
  }

  // event01 block 18: a player in volume 381 gets camera state 3 and the camera at 2244 on 2245
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho11, 1, 18, 368>(C, R, S, E->block18, 3, unit::ho11, 381,
                                               HallCamera(2244, 2245, 0));
  }

  // The locker talk's volume has fired and no talk has played yet.
  static bool LockerTalkDue(HostServices* S, UnitRecord* R) {
    return VolumeFired(S, R, LockerVolume) && Var(S, lockerinteracting) == 0;
  }

  // event01 block 19: volume 387, morality flag 1 only: the locker talk (QO, DORVA, QO), locker off
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(LockerTalkDue(S, R) && S->GetMoralityFlag(1) == 1 && S->GetMoralityFlag(2) == 0);
    EVENT_BLOCK(1, 19)
      Var(S, lockerinteracting) = 1;
      C->modeFlags |= ModeScriptedSequence;
      Var(S, triggermusicend) = 1;
      CALL(387, dialog_open<ho11>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, DialogBank);
      DIALOGUE_LINE(390, B.lines[0], 411090, "vo\\dialog\\ho\\QO_L04_MORAL_001");
      DIALOGUE_LINE(392, B.lines[1], 411100, "vo\\dialog\\ho\\DORVA_L04_MORAL_006");
      DIALOGUE_LINE(394, B.lines[2], 411110, "vo\\dialog\\ho\\QO_L04_MORAL_002");
      CALL(395, dialogwatcher_end<ho11>, B.end);
      CloseDialogueScreen(S);
      S->NotifyLockerTalk();
      WAIT_TIME(402, SceneEndTime);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(405, 30.0f);
      WAIT_UNTIL(407, frame::SwitchObject(S, Locker, false));
      Var(S, lockerinteract) = 0;
    END_BLOCK
  }
  // event01 block 20: volume 387, morality flag 2 only: the four-line locker talk; locker stays on
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(LockerTalkDue(S, R) && S->GetMoralityFlag(1) == 0 && S->GetMoralityFlag(2) == 1);
    EVENT_BLOCK(1, 20)
      Var(S, lockerinteracting) = 1;
      C->modeFlags |= ModeScriptedSequence;
      Var(S, triggermusicend) = 1;
      CALL(424, dialog_open<ho11>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, DialogBank);
      DIALOGUE_LINE(427, B.lines[0], 411120, "vo\\dialog\\ho\\KETH_L04_MORAL_002");
      DIALOGUE_LINE(429, B.lines[1], 411130, "vo\\dialog\\ho\\QO_L04_MORAL_005");
      DIALOGUE_LINE(431, B.lines[2], 411140, "vo\\dialog\\ho\\DORVA_L04_MORAL_007");
      DIALOGUE_LINE(433, B.lines[3], 411150, "vo\\dialog\\ho\\QO_L04_MORAL_007");
      CALL(434, dialogwatcher_end<ho11>, B.end);
      CloseDialogueScreen(S);
      WAIT_TIME(437, SceneEndTime);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(440, 30.0f);
      Var(S, lockerinteract) = 0;
    END_BLOCK
  }
  // event01 block 21: volume 387, both flags or neither: the locker talk (QO, KETH, QO), locker off
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(LockerTalkDue(S, R) && S->GetMoralityFlag(1) == 1 && S->GetMoralityFlag(2) == 1);
    TRIGGER(LockerTalkDue(S, R) && S->GetMoralityFlag(1) == 0 && S->GetMoralityFlag(2) == 0);
    EVENT_BLOCK(1, 21)
      Var(S, lockerinteracting) = 1;
      C->modeFlags |= ModeScriptedSequence;
      Var(S, triggermusicend) = 1;
      CALL(468, dialog_open<ho11>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, DialogBank);
      DIALOGUE_LINE(471, B.lines[0], 411160, "vo\\dialog\\ho\\QO_L04_MORAL_003");
      DIALOGUE_LINE(473, B.lines[1], 411170, "vo\\dialog\\ho\\KETH_L04_MORAL_001");
      DIALOGUE_LINE(475, B.lines[2], 411180, "vo\\dialog\\ho\\QO_L04_MORAL_004");
      CALL(476, dialogwatcher_end<ho11>, B.end);
      CloseDialogueScreen(S);
      WAIT_TIME(479, SceneEndTime);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(482, 30.0f);
      WAIT_UNTIL(484, frame::SwitchObject(S, Locker, false));
    END_BLOCK
  }

  // The locker is switched on, a player has used it, and no visit runs.
  static bool LockerUsed(HostServices* S) {
    return Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Locker, AttrUseState, 1) &&
           Var(S, spokentolocker) == 0;
  }

  // event01 block 22: each use of the locker opens its screen
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(LockerUsed(S));
    TRIGGER(LockerUsed(S));
    EVENT_BLOCK(1, 22)
      Var(S, spokentolocker) = 1;
      S->BeginScriptedScene();
      CloseDialogueScreen(S);
      WAIT_TIME(509, SceneEndTime);
      RemoveShields(S);
      WAIT_TIME(512, 15.0f);
      S->OpenScreen("locker");
      WAIT_TIME(514, SceneEndTime);
      S->EndScriptedScene();
      WAIT_UNTIL(516, frame::SetObjectState(S, Locker, LockerDone));
      Var(S, spokentolocker) = 0;
    END_BLOCK
  }

  // event01 block 23: the generator used: its sound, cash for both players, its group shown
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(frame::ObjectAttributeIs(S, Generator, AttrUseState, 1) &&
            Var(S, generatoractivated) == 0);
    EVENT_BLOCK(1, 23)
      Var(S, generatoractivated) = 1;
      S->ShowText(TextNone);
      S->PlaySound(Var(S, sfxgenny), 0);
      Var(S, triggermusicend) = 1;
      Var(S, sfxtriggergennyon) = 1;
      AwardCashToBoth(S, CashObjective, GeneratorCash);
      WAIT_UNTIL(545, frame::SetTerrainGroupHidden(S, R, GeneratorGroup, 0));
      WAIT_UNTIL(547, frame::RemoveObjectWait(S, unit::ho11, Generator));
      CYCLE_OBJECT_STATE(CycledByGenerator, 550, 551, 552, GateTime);
    END_BLOCK
  }

  // event01 block 24: the generator used: the ten mortars come in and the barrage lasts 900.0
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(Var(S, generatoractivated) == 1 && Var(S, mortarattack) == 0);
    EVENT_BLOCK(1, 24)
      Var(S, mortarattack) = 1;
      Var(S, mortarson) = 1;
      Var(S, randomdelay) = 0;
      Var(S, randomstregnth) = 30;
      for (int32_t mortar : Mortars) frame::SpawnPlacement(S, unit::ho11, mortar);
      WAIT_TIME(584, BarrageTime);
      Var(S, mortarson) = 0;
    END_BLOCK
  }

  // event01 block 25: a barrage strike after its delay: mortars, sound and shake; the next drawn
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(Var(S, mortarattack) == 1 && Var(S, mortarson) == 1);
    EVENT_BLOCK(1, 25)
      Var(S, sfxboom) = S->CreateSound(SoundStrike, R->ownerHandle);
      WAIT_TIME(597, frame::VariableTime(S, randomdelay));
      WAIT_UNTIL(599, frame::SetObjectState(S, Mortars[0], 0));
      WAIT_UNTIL(600, frame::SetObjectState(S, Mortars[1], 0));
      WAIT_UNTIL(601, frame::SetObjectState(S, Mortars[2], 0));
      WAIT_UNTIL(602, frame::SetObjectState(S, Mortars[3], 0));
      WAIT_UNTIL(603, frame::SetObjectState(S, Mortars[4], 0));
      WAIT_UNTIL(604, frame::SetObjectState(S, Mortars[5], 0));
      WAIT_UNTIL(605, frame::SetObjectState(S, Mortars[6], 0));
      WAIT_UNTIL(606, frame::SetObjectState(S, Mortars[7], 0));
      WAIT_UNTIL(607, frame::SetObjectState(S, Mortars[8], 0));
      WAIT_UNTIL(608, frame::SetObjectState(S, Mortars[9], 0));
      S->PlaySound(Var(S, sfxboom), 0);
      S->ShakeCamera(15, Var(S, randomstregnth) << 5);
      Var(S, randomdelay) = S->RandomInt(30, 240);
      Var(S, randomstregnth) = S->RandomInt(1, 80);
    END_BLOCK
  }

  // event01 block 26: the barrage over: the mortars removed
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block26;
    TRIGGER(Var(S, mortarattack) == 1 && Var(S, mortarson) == 0);
    EVENT_BLOCK(1, 26)
      WAIT_UNTIL(628, frame::RemoveObjectWait(S, unit::ho11, Mortars[0]));
      WAIT_UNTIL(629, frame::RemoveObjectWait(S, unit::ho11, Mortars[1]));
      WAIT_UNTIL(630, frame::RemoveObjectWait(S, unit::ho11, Mortars[2]));
      WAIT_UNTIL(631, frame::RemoveObjectWait(S, unit::ho11, Mortars[3]));
      WAIT_UNTIL(632, frame::RemoveObjectWait(S, unit::ho11, Mortars[4]));
      WAIT_UNTIL(633, frame::RemoveObjectWait(S, unit::ho11, Mortars[5]));
      WAIT_UNTIL(634, frame::RemoveObjectWait(S, unit::ho11, Mortars[6]));
      WAIT_UNTIL(635, frame::RemoveObjectWait(S, unit::ho11, Mortars[7]));
      WAIT_UNTIL(636, frame::RemoveObjectWait(S, unit::ho11, Mortars[8]));
      WAIT_UNTIL(637, frame::RemoveObjectWait(S, unit::ho11, Mortars[9]));
    END_BLOCK
  }

  // event02 block 0: the hall's background on arrival, its theme queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho11, 2, 0, 655>(
        C, R, S, B, music_guard01, {Channel0, "BG_HO11_01", 15, 15, 30.0f, "MX_HO11_01", 5},
        mxpass1);
  }

  // event02 block 1: the first fight: the theme, the background queued behind it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, combat01) == 1 && Var(S, music_guard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ho11, 2, 1, 669>(
        C, R, S, B, music_guard02, {Channel1, "MX_HO11_01", 5, 15, 30.0f, "BG_HO11_01", 15},
        mxpass2);
  }

  // event02 block 2: a locker talk or the generator: the background, the second background queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<ho11, 2, 2, 683>(
        C, R, S, B, music_guard03, {Channel0, "BG_HO11_01", 45, 60, 60.0f, "BG_HO11_02", 30});
  }

  // event02 block 3: the generator: the second background on both channels, ho12's queued
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, music_guard04) == 0 && Var(S, mxpass2) == 1 &&
            Var(S, sfxtriggergennyon) == 1);
    EVENT_BLOCK(2, 3)
      Var(S, music_guard04) = 1;
      MUSIC_CHAIN_STEP(696, Channel1, "BG_HO11_02", 30, 75, 75.0f, "BG_HO11_02", 15);
      WAIT_TIME(698, 75.0f);
      MUSIC_CHAIN_STEP(701, Channel0, "BG_HO11_02", 30, 40, 40.0f, "BG_HO12_01", 30);
    END_BLOCK
  }

  // event03 block 0: the generator's sound, made 120.0 after the music may start
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(3, 0)
      WAIT_TIME(717, 120.0f);
      Var(S, sfxguard01) = 1;
      Var(S, sfxgenny) = S->CreateSound(SoundGenerator, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19,
                       &event01_block20, &event01_block21, &event01_block22, &event01_block23,
                       &event01_block24, &event01_block25, &event01_block26>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
    frame::EventRunner<&event03_block0>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(ho11)
