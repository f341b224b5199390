// ma8, chapter 5: the equipment room. The players walk in from ma7 with their weapons off and are
// placed by who plays whom; with both in, a story scene with DRAVELK. The first console (or,
// alone, volume 532) switches off the laser barrier that holds the partner; once he is out, the
// objective's hint, the cash and four remarks, then the locker: the first arming brings the
// second console and DRAVELK back to the players, and the locker stays for every later arming.
// The second console switches off DRAVELK's barrier before the last dialogue. With both players
// in ma9 the locker's dealer is no longer available. Music: three cues; sounds: the two
// barriers' emitters, their switch-off sounds and the beam-off series as the lasers go.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define MA8_VARIABLES(X)                                                                        \
  X(currentcam, 2742) X(unitentry, 2743) X(spunitentry, 2744) X(hostp1camfordorva, 2745)        \
  X(clientp2camfordorva, 2746) X(hostp1camforketh, 2747) X(clientp2camforketh, 2748)            \
  X(reveal_triggered, 2749) X(vohandle, 2750) X(arrowremove, 2751) X(firstdialog, 2752)         \
  X(triggersfxlaserdorvaoff, 2753) X(sfxbeamoff4, 2754) X(kethcomesout, 2755)                   \
  X(firstequip, 2756) X(getweapons, 2757) X(sfxlocknload, 2758) X(furtherequips, 2759)          \
  X(weaponshopinteraction, 2760) X(lastdialog, 2761) X(triggersfxlaserdravelkoff, 2762)         \
  X(triggermusicend, 2763) X(unloadshop, 2764) X(mxguard01, 2765) X(mxpass1, 2766)              \
  X(mxguard02, 2767) X(mxpass2, 2768) X(mxguard03, 2769) X(mxpass3, 2770) X(sfxguard01, 2771)   \
  X(sfxdorvaoff, 2772) X(sfxdravnvoff, 2773) X(sfxbeamoff1, 2774) X(sfxbeamoff2, 2775)          \
  X(sfxbeamoff3, 2776) X(sfxguard02, 2777) X(triggersfxbeamoff, 2778) X(sfxguard03, 2779)       \
  X(g_camerastate1, 2780) X(g_camerastate2, 2781) X(shield_attach, 2782) X(breachkaput, 2783)   \
  X(rnd_vo, 2784) X(voketh, 2785) X(vodorva, 2786) X(vo_guard, 2787) X(sfxalarm, 2788)          \
  X(runonce, 2789) X(waitingonload, 2790) X(health_checked, 2791) X(play, 2792)                 \
  X(killwatcher, 2793)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma8, n); }

inline constexpr int32_t Arrow = 2931;          // off after the story scene, on at volume 529
inline constexpr int32_t PartnerConsole = 2932;  // switches off the partner's barrier
inline constexpr int32_t Locker = 2933;
inline constexpr int32_t DravelkConsole = 2934;  // switches off DRAVELK's barrier
inline constexpr int32_t Dravelk = 2873;         // brought in by ma7
inline constexpr int32_t PartnerLasers[] = {2949, 2948, 2947};  // the fourth, 2946, plays its sound
inline constexpr int32_t PartnerLastLaser = 2946;
inline constexpr int32_t PartnerBarrierGroup = 7, DravelkBarrierGroup = 33;
inline constexpr int32_t PartnerBarrierEmitter = 2945, DravelkBarrierEmitter = 2944;
inline constexpr int32_t ArrowVolume = 529, SinglePlayBarrierVolume = 532, PartnerOutVolume = 533;
inline constexpr int32_t PartnerAiHeld = 19;  // MsgSetAiMode: the partner stays behind his barrier
inline constexpr int32_t HintLocker = 8051;
inline constexpr float ArmingCash = 35000.0f;
inline constexpr int32_t SoundSwitchOff = 1941, SoundLockAndLoad = 1117, SoundBeamOff = 1942;
inline constexpr float LaserStartDelay = 50.0f, LaserGap = 17.0f;

struct ma8 {
  static constexpr frame::FixedString name = "ma8";
  UNIT_VARIABLES(MA8_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<38> pending;

  static constexpr CameraSetup DorvaView = UnitCamera(unit::ma8, 2953, 2956, 2954, 1, 0);
  static constexpr CameraSetup KethView = UnitCamera(unit::ma8, 2959, 2960, 2960, 1, 0);
  static constexpr CameraSetup HallCamera = UnitCamera(unit::ma8, 2957, 2958, 2958, 0, 60);
  static constexpr CameraSetup ArrowCamera = UnitCamera(unit::ma8, 2953, 2956, 2954, 0, 60);

  struct Event00 {
    Word unused;
    frame::FlagOnlyWords block0;
    PlayerCameraWords<ma8> block1;
    PlayerCameraWords<ma8> block2;
    PlayerCameraWords<ma8> block3;
    PlayerCameraWords<ma8> block4;
    PlayerCameraWords<ma8> block5;
    PlayerCameraWords<ma8> block6;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ma8> block0;
    VolumeCameraWords<ma8> block1;
    VolumeCameraWords<ma8> block2;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<ma8>::State reveal;
      dialog_open<ma8>::State open;
      Proc_DialogWatcher_Start<ma8>::State watcher;
      dialog_present_nobutton<ma8>::State lines[3];
      dialogwatcher_end<ma8>::State end;
      letterbox_end<ma8>::State letterboxEnd;
      Word lineCursor;
    } block3;
    frame::BlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    struct {
      Word activeFlag;
      hint_present<ma8>::State hint;
      vo_only<ma8>::State remarks[4];
      float waitTimer;
      Word lineCursor;
    } block7;
    frame::TimedBlockWords block8;
    frame::TimedBlockWords block9;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_open<ma8>::State open;
      Proc_DialogWatcher_Start<ma8>::State watcher;
      dialog_present_nobutton<ma8>::State lines[7];
      dialogwatcher_end<ma8>::State end;
      Word lineCursor;
    } block10;
    frame::FlagOnlyWords block11;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event03 {
    Word unused;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::TimedBlockWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: the first player in: the partner apart and held, weapons off; no trace
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, unitentry) == 0 && AnyPlayerInUnit(S, unit::ma8));
    NO_WAIT_BLOCK
      Var(S, unitentry) = 1;
      LinkPlayerTwo(S, 0);
      S->SetPartnerJoined(0);
      S->SetDealerAvailable(1);
      S->DisablePlayerWeapons();
      SetPartnerAiMode(S, PartnerAiHeld);
    END_BLOCK
  }

  // The trigger of a placing block: its guard still 0, its player in the unit, the session and
  // player one's character as the block asks.
  static bool PlacingDue(HostServices* S, int32_t guard, PlayerNumber player, int32_t coop,
                         int32_t hostCharacter) {
    return Var(S, guard) == 0 && GetPlayer(S, player)->unitNumber == unit::ma8 &&
           S->IsCoopSession() == coop && S->GetHostCharacter() == hostCharacter;
  }

  // event00 block 1: alone as DORVA: the DORVA view, the partner put on marker 2939
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlacingDue(S, spunitentry, PlayerOne, 0, CharacterDorva));
    EVENT_BLOCK(0, 1)
      Var(S, spunitentry) = 1;
      S->SetPartnerActive(0);
      CALL(99, setcamera<ma8>, B.call, ViewPlayerOne, DorvaView);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(101, WarpToMarker(S, PlayerTwo, InUnit(2939)));
      HoldPlayer(S, PlayerOne, 0);
    END_BLOCK
  }

  // event00 block 2: alone as KETH: the KETH view, player one on marker 2940, the partner on 2936
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(PlacingDue(S, spunitentry, PlayerOne, 0, CharacterKeth));
    EVENT_BLOCK(0, 2)
      Var(S, spunitentry) = 1;
      S->SetPartnerActive(0);
      CALL(117, setcamera<ma8>, B.call, ViewPlayerOne, KethView);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(119, WarpToMarker(S, PlayerOne, InUnit(2940)));
      WAIT_UNTIL(120, WarpToMarker(S, PlayerTwo, InUnit(2936)));
      HoldPlayer(S, PlayerOne, 0);
    END_BLOCK
  }

  // A co-op placing block: its guard still 0, its player in the unit and player one's character
  // as the block asks: the player of DORVA gets the DORVA view where he stands.
  template <int Block, int Line>
  static int32_t DorvaViewBlock(SCRIPT_ARGS, PlayerCameraWords<ma8>& B, int32_t guard,
                                PlayerNumber player, int32_t hostCharacter) {
    TRIGGER(PlacingDue(S, guard, player, 1, hostCharacter));
    EVENT_BLOCK(0, Block)
      Var(S, guard) = 1;
      CALL(Line, setcamera<ma8>, B.call, player, DorvaView);
    END_BLOCK
  }

  // A co-op placing block, as above: the player of KETH gets the KETH view on marker 2940.
  template <int Block, int CameraLine, int WarpLine>
  static int32_t KethViewBlock(SCRIPT_ARGS, PlayerCameraWords<ma8>& B, int32_t guard,
                               PlayerNumber player, int32_t hostCharacter) {
    TRIGGER(PlacingDue(S, guard, player, 1, hostCharacter));
    EVENT_BLOCK(0, Block)
      Var(S, guard) = 1;
      CALL(CameraLine, setcamera<ma8>, B.call, player, KethView);
      HoldPlayer(S, player, 1);
      WAIT_UNTIL(WarpLine, WarpToMarker(S, player, InUnit(2940)));
      HoldPlayer(S, player, 0);
    END_BLOCK
  }

  // event00 block 3: in co-op with player one as DORVA: his DORVA view where he stands
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    return DorvaViewBlock<3, 133>(C, R, S, E->block3, hostp1camfordorva, PlayerOne, CharacterDorva);
  }

  // event00 block 4: in co-op with player one as KETH: player two's DORVA view where he stands
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    return DorvaViewBlock<4, 145>(C, R, S, E->block4, clientp2camfordorva, PlayerTwo,
                                  CharacterKeth);
  }

  // event00 block 5: in co-op with player one as KETH: his KETH view on marker 2940
  static int32_t event00_block5(SCRIPT_ARGS, Event00* E) {
    return KethViewBlock<5, 157, 159>(C, R, S, E->block5, hostp1camforketh, PlayerOne,
                                      CharacterKeth);
  }

  // event00 block 6: in co-op with player one as DORVA: player two's KETH view on marker 2940
  static int32_t event00_block6(SCRIPT_ARGS, Event00* E) {
    return KethViewBlock<6, 172, 174>(C, R, S, E->block6, clientp2camforketh, PlayerTwo,
                                      CharacterDorva);
  }

  // event01 block 0: a player in volume 528: camera state 2, the hall camera, every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma8, 1, 0, 189>(C, R, S, E->block0, 2, unit::ma8, 528, HallCamera);
  }

  // event01 block 1: a player in volume 529: camera state 1, the arrow's camera, every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma8, 1, 1, 191>(C, R, S, E->block1, 1, unit::ma8, ArrowVolume,
                                             ArrowCamera);
  }

  // event01 block 2: a player in volume 533: camera state 2, the hall camera, every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma8, 1, 2, 193>(C, R, S, E->block2, 2, unit::ma8, PartnerOutVolume,
                                             HallCamera);
  }

  // event01 block 3: both players in: the story scene with DORVA, KETH and DRAVELK
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, reveal_triggered) == 0 && frame::BothPlayersInUnit(S, unit::ma8));
    EVENT_BLOCK(1, 3)
      Var(S, reveal_triggered) = 1;
      S->SetRevealMode(1);
      CALL(210, g_letterboxrevealinit<ma8>, B.reveal, InUnit(2963), InUnit(2964), 25);
      CALL(213, dialog_open<ma8>, B.open, "ma");
      S->RampSoundGroup(MixerMusic, 50, 30);
      DIALOGUE_WATCHER(B.watcher, "Ma");
      DIALOGUE_LINE(216, B.lines[0], 508010, "vo\\dialog\\ma\\DORVA_L05_STORY_010");
      DIALOGUE_LINE(217, B.lines[1], 508020, "vo\\dialog\\ma\\KETH_L05_STORY_008");
      DIALOGUE_LINE(218, B.lines[2], 508030, "vo\\dialog\\ma\\DRAVELK_L05_STORY_003");
      CALL(219, dialogwatcher_end<ma8>, B.end);
      S->RampSoundGroup(MixerMusic, 100, 30);
      CloseDialogueScreen(S);
      CALL(225, letterbox_end<ma8>, B.letterboxEnd);
      S->SetRevealMode(0);
      WAIT_UNTIL(228, frame::SetObjectState(S, Arrow, 0));
    END_BLOCK
  }

  // event01 block 4: volume 529: the arrow on
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, ArrowVolume) && Var(S, arrowremove) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, arrowremove) = 1;
      WAIT_UNTIL(241, frame::SetObjectState(S, Arrow, 1));
    END_BLOCK
  }

  // event01 block 5: the first console used: the partner's barrier off, the partner free
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::ObjectAttributeIs(S, PartnerConsole, AttrUseState, 1) &&
            Var(S, firstdialog) == 0);
    TRIGGER(VolumeFired(S, R, SinglePlayBarrierVolume) && S->IsCoopSession() == 0 &&
            Var(S, firstdialog) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, firstdialog) = 1;
      WAIT_UNTIL(259, frame::RemoveObjectWait(S, unit::ma8, PartnerConsole));
      Var(S, triggersfxlaserdorvaoff) = 1;
      HoldForCutscene(S, PlayerOne);
      HoldPlayer(S, PlayerOne, 0);
      S->BeginScriptedScene();
      WAIT_TIME(267, LaserStartDelay);
      WAIT_UNTIL(268, frame::RemoveObjectWait(S, unit::ma8, PartnerLasers[0]));
      WAIT_TIME(269, LaserGap);
      WAIT_UNTIL(270, frame::RemoveObjectWait(S, unit::ma8, PartnerLasers[1]));
      WAIT_TIME(271, LaserGap);
      WAIT_UNTIL(272, frame::RemoveObjectWait(S, unit::ma8, PartnerLasers[2]));
      WAIT_TIME(273, LaserGap);
      WAIT_UNTIL(274, frame::RemoveObjectWait(S, unit::ma8, PartnerLastLaser));
      S->PlaySound(Var(S, sfxbeamoff4), 0);
      WAIT_UNTIL(276, frame::SetTerrainGroupHidden(S, R, PartnerBarrierGroup, 1));
      S->SetPartnerActive(1);
      Var(S, kethcomesout) = 1;
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 6: the partner out (in co-op, through volume 533): the objective 90.0 on
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, kethcomesout) == 1 && S->IsCoopSession() == 1 &&
            VolumeFired(S, R, PartnerOutVolume));
    TRIGGER(Var(S, kethcomesout) == 1 && S->IsCoopSession() == 0);
    EVENT_BLOCK(1, 6)
      Var(S, kethcomesout) = 2;
      WAIT_TIME(295, 90.0f);
      Var(S, kethcomesout) = 3;
    END_BLOCK
  }

  // event01 block 7: the objective reached: the hint, cash, four remarks, the locker placed
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, kethcomesout) == 3);
    EVENT_BLOCK(1, 7)
      Var(S, kethcomesout) = 4;
      S->ShowText(TextNone);
      CALL(309, hint_present<ma8>, B.hint, HintLocker);
      AwardCashToBoth(S, CashObjective, ArmingCash);
      S->RampSoundGroup(MixerMusic, 50, 30);
      CALL(314, vo_only<ma8>, B.remarks[0], "vo\\dialog\\ma\\DORVA_L05_OBJ_022", vohandle);
      CALL(315, vo_only<ma8>, B.remarks[1], "vo\\dialog\\ma\\KETH_L05_OBJ_028", vohandle);
      CALL(316, vo_only<ma8>, B.remarks[2], "vo\\dialog\\ma\\DRAVELK_L05_STORY_004", vohandle);
      CALL(317, vo_only<ma8>, B.remarks[3], "vo\\dialog\\ma\\KETH_L05_OBJ_029", vohandle);
      S->RampSoundGroup(MixerMusic, 100, 30);
      CloseDialogueScreen(S);
      WAIT_TIME(322, 5.0f);
      S->EndScriptedScene();
      frame::SpawnPlacement(S, unit::ma8, Locker);
    END_BLOCK
  }

  // event01 block 8: the first arming: the second console, the partner and DRAVELK back
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, firstequip) == 0 && Var(S, getweapons) == 0 &&
            frame::ObjectAttributeIs(S, Locker, AttrUseState, 1));
    EVENT_BLOCK(1, 8)
      Var(S, firstequip) = 1;
      WAIT_UNTIL(341, frame::RemoveObjectWait(S, unit::ma8, Locker));
      S->PlaySound(Var(S, sfxlocknload), 0);
      RemoveShields(S);
      WAIT_TIME(345, 15.0f);
      S->OpenScreen("locker");
      WAIT_TIME(347, 15.0f);
      frame::SpawnPlacement(S, unit::ma8, DravelkConsole);
      SetPartnerAiMode(S, PartnerAiJoined);
      WAIT_UNTIL(350, frame::SendToObject(S, Dravelk, MsgSetAiMode, 0));
      S->SetPartnerJoined(1);
      LinkPlayerTwo(S, 1);
      WAIT_TIME(353, 60.0f);
      frame::SpawnPlacement(S, unit::ma8, Locker);
      Var(S, furtherequips) = 1;
    END_BLOCK
  }

  // event01 block 9: every later arming: the locker screen; the used locker replaced 76.0 later
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, furtherequips) == 1 && frame::ObjectAttributeIs(S, Locker, AttrUseState, 1) &&
            Var(S, weaponshopinteraction) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, weaponshopinteraction) = 1;
      RemoveShields(S);
      WAIT_TIME(369, 15.0f);
      S->OpenScreen("locker");
      WAIT_TIME(371, 60.0f);
      WAIT_UNTIL(373, frame::RemoveObjectWait(S, unit::ma8, Locker));
      WAIT_TIME(374, 1.0f);
      frame::SpawnPlacement(S, unit::ma8, Locker);
      Var(S, weaponshopinteraction) = 0;
    END_BLOCK
  }

  // event01 block 10: the second console used: DRAVELK's barrier off, the last dialogue
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(frame::ObjectAttributeIs(S, DravelkConsole, AttrUseState, 1) &&
            Var(S, lastdialog) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, lastdialog) = 1;
      WAIT_UNTIL(390, frame::RemoveObjectWait(S, unit::ma8, DravelkConsole));
      Var(S, triggersfxlaserdravelkoff) = 1;
      S->BeginScriptedScene();
      WAIT_TIME(395, LaserStartDelay);
      WAIT_UNTIL(396, frame::SetTerrainGroupHidden(S, R, DravelkBarrierGroup, 1));
      WAIT_UNTIL(397, frame::RemoveObjectWait(S, unit::ma8, 2951));
      WAIT_TIME(398, LaserGap);
      WAIT_UNTIL(399, frame::RemoveObjectWait(S, unit::ma8, 2950));
      WAIT_TIME(400, LaserGap);
      WAIT_UNTIL(401, frame::RemoveObjectWait(S, unit::ma8, 2952));
      CALL(403, dialog_open<ma8>, B.open, "ma");
      S->RampSoundGroup(MixerMusic, 50, 30);
      DIALOGUE_WATCHER(B.watcher, "Ma");
      DIALOGUE_LINE(406, B.lines[0], 508080, "vo\\dialog\\ma\\KETH_L05_STORY_014");
      DIALOGUE_LINE(407, B.lines[1], 508090, "vo\\dialog\\ma\\DRAVELK_L05_STORY_011");
      DIALOGUE_LINE(408, B.lines[2], 508100, "vo\\dialog\\ma\\DORVA_L05_STORY_019");
      DIALOGUE_LINE(409, B.lines[3], 508110, "vo\\dialog\\ma\\DRAVELK_L05_STORY_012");
      DIALOGUE_LINE(410, B.lines[4], 508120, "vo\\dialog\\ma\\DRAVELK_L05_STORY_005");
      DIALOGUE_LINE(411, B.lines[5], 508130, "vo\\dialog\\ma\\DORVA_L05_STORY_012");
      DIALOGUE_LINE(412, B.lines[6], 508140, "vo\\dialog\\ma\\DRAVELK_L05_STORY_006");
      CALL(413, dialogwatcher_end<ma8>, B.end);
      Var(S, triggermusicend) = 1;
      S->RampSoundGroup(MixerMusic, 100, 30);
      CloseDialogueScreen(S);
      WAIT_TIME(418, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 11: both players in ma9: the locker's dealer gone; never waits, no trace
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, unloadshop) == 0 && frame::BothPlayersInUnit(S, unit::ma9));
    NO_WAIT_BLOCK
      Var(S, unloadshop) = 1;
      S->SetDealerAvailable(0);
    END_BLOCK
  }

  // event02 block 0: on arrival, ma5's background on channel 1, ma7's theme queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma8, 2, 0, 448>(
        C, R, S, B, mxguard01, {Channel1, "BG_MA5_01", 15, 15, 60.0f, "MX_MA7_01", 5}, mxpass1);
  }

  // event02 block 1: the weapons taken up: 30.0 later ma7's theme, the background queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, getweapons) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::DelayedMusicChainBody<ma8, 2, 1, 460, 463>(
        C, R, S, B, mxguard02, 30.0f, {Channel0, "MX_MA7_01", 5, 30, 30.0f, "BG_MA5_01", 30},
        mxpass2);
  }

  // event02 block 2: the last dialogue over: 30.0 later the background back on channel 1
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::DelayedMusicChainBody<ma8, 2, 2, 475, 478>(
        C, R, S, B, mxguard03, 30.0f, {Channel1, "BG_MA5_01", 30, 90, 90.0f, "BG_MA5_01", 30},
        mxpass3);
  }

  // event03 block 0: player one in: both barriers' emitters sound, the one-shot sounds made
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::ma8) && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(3, 0)
      Var(S, sfxguard01) = 1;
      WAIT_UNTIL(498, frame::PlayEntitySound(S, R, PartnerBarrierEmitter));
      WAIT_UNTIL(499, frame::PlayEntitySound(S, R, DravelkBarrierEmitter));
      Var(S, sfxdorvaoff) = S->CreateSound(SoundSwitchOff, R->ownerHandle);
      Var(S, sfxdravnvoff) = S->CreateSound(SoundSwitchOff, R->ownerHandle);
      Var(S, sfxlocknload) = S->CreateSound(SoundLockAndLoad, R->ownerHandle);
      MakeBeamOffSounds(S, R);
    END_BLOCK
  }

  // The four beam-off sounds, made anew.
  static void MakeBeamOffSounds(HostServices* S, UnitRecord* R) {
    Var(S, sfxbeamoff1) = S->CreateSound(SoundBeamOff, R->ownerHandle);
    Var(S, sfxbeamoff2) = S->CreateSound(SoundBeamOff, R->ownerHandle);
    Var(S, sfxbeamoff3) = S->CreateSound(SoundBeamOff, R->ownerHandle);
    Var(S, sfxbeamoff4) = S->CreateSound(SoundBeamOff, R->ownerHandle);
  }

  // A barrier switched off (its trigger set, its guard still 0): its switch-off sound, its
  // emitter stopped, the beam-off series started.
  template <int Block, int Line>
  static int32_t BarrierOffBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t trigger, int32_t guard,
                                 int32_t sound, int32_t emitter) {
    TRIGGER(Var(S, trigger) == 1 && Var(S, guard) == 0);
    EVENT_BLOCK(3, Block)
      Var(S, guard) = 1;
      Var(S, triggersfxbeamoff) = 1;
      S->PlaySound(Var(S, sound), 0);
      WAIT_UNTIL(Line, frame::StopEntitySound(S, R, emitter));
    END_BLOCK
  }

  // event03 block 1: the partner's barrier switched off
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    return BarrierOffBlock<1, 517>(C, R, S, E->block1, triggersfxlaserdorvaoff, sfxguard02,
                                   sfxdorvaoff, PartnerBarrierEmitter);
  }

  // event03 block 2: DRAVELK's barrier switched off
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    return BarrierOffBlock<2, 528>(C, R, S, E->block2, triggersfxlaserdravelkoff, sfxguard03,
                                   sfxdravnvoff, DravelkBarrierEmitter);
  }

  // event03 block 3: the beam-off series with the lasers going, for every switch-off
  static int32_t event03_block3(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggersfxbeamoff) == 1);
    EVENT_BLOCK(3, 3)
      Var(S, triggersfxbeamoff) = 0;
      WAIT_TIME(536, LaserStartDelay);
      S->PlaySound(Var(S, sfxbeamoff1), 0);
      WAIT_TIME(538, LaserGap);
      S->PlaySound(Var(S, sfxbeamoff2), 0);
      WAIT_TIME(540, LaserGap);
      S->PlaySound(Var(S, sfxbeamoff3), 0);
      WAIT_TIME(542, 60.0f);
      MakeBeamOffSounds(S, R);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4, &event00_block5, &event00_block6>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2, &event03_block3>(
        C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(ma8)
