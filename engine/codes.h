// The numbers and names the scripts share with the engine: message codes, attribute numbers,
// camera, screen, sound, input and progress codes, flag bits and the unit numbers.
#pragma once

#include "engine/types.h"

namespace engine {

// Message codes (second argument of SendMessage).
enum Msg : uint32_t {
  MsgFaceTowards = 0x40003,
  MsgMoveToTarget = 0x40009,
  MsgWarpToPosition = 0x4000a,
  MsgSetFacing = 0x4000b,
  MsgHoldPlayer = 0x4000e,
  MsgSwitchObject = 0x40013,
  MsgPrepareForCutscene = 0x40014,
  MsgMissionFailed = 0x40017,
  MsgPrepareForAnimation = 0x40036,
  MsgHealPlayer = 0x40044,
  MsgSwitchObjectRecord = 0x400a0,
  MsgSetPartAttribute = 0x400d0,
  MsgSetRideBounds = 0x400e0,
  MsgRidePlatform = 0x400f0,
  MsgInteractOff = 0x800021,
  MsgInteractOn = 0x800022,
  MsgTurretDeactivate = 0x800088,
  MsgTurretActivate = 0x800089,
  MsgRequestState = 0x800090,
  MsgSetObjectState = 0x800091,
  MsgTurretWeaponA = 0x800110,
  MsgTurretHackA = 0x800111,
  MsgTurretHackB = 0x800112,
  MsgTankAttackTarget = 0x800117,
  MsgTurretWeaponB = 0x800118,
  MsgShootAt = 0x1000068,
  MsgMoveOrder = 0x200000c,
  MsgSetAiMode = 0x2000017,
  MsgInflictDamage = 0x201000d,
};

// The name of a message code, for the call log; null for a code the scripts never send.
constexpr const char* MsgName(uint32_t code) {
  switch (code) {
#define MSG_NAME(m) \
  case m:           \
    return #m;
    MSG_NAME(MsgFaceTowards) MSG_NAME(MsgMoveToTarget) MSG_NAME(MsgWarpToPosition)
    MSG_NAME(MsgSetFacing) MSG_NAME(MsgHoldPlayer) MSG_NAME(MsgSwitchObject)
    MSG_NAME(MsgPrepareForCutscene) MSG_NAME(MsgMissionFailed) MSG_NAME(MsgPrepareForAnimation)
    MSG_NAME(MsgHealPlayer) MSG_NAME(MsgSwitchObjectRecord) MSG_NAME(MsgSetPartAttribute)
    MSG_NAME(MsgSetRideBounds) MSG_NAME(MsgRidePlatform) MSG_NAME(MsgInteractOff)
    MSG_NAME(MsgInteractOn) MSG_NAME(MsgTurretDeactivate) MSG_NAME(MsgTurretActivate)
    MSG_NAME(MsgRequestState) MSG_NAME(MsgSetObjectState) MSG_NAME(MsgTurretWeaponA)
    MSG_NAME(MsgTurretHackA) MSG_NAME(MsgTurretHackB) MSG_NAME(MsgTankAttackTarget)
    MSG_NAME(MsgTurretWeaponB) MSG_NAME(MsgShootAt) MSG_NAME(MsgMoveOrder)
    MSG_NAME(MsgSetAiMode) MSG_NAME(MsgInflictDamage)
#undef MSG_NAME
  }
  return nullptr;
}

// ObjectAttribute numbers (GetObjectAttribute) and the part attribute (GetPartAttribute).
enum ObjectAttribute : int32_t {
  AttrStateFlags = 0,      // ObjectStateFlags
  AttrHitPoints = 123,
  AttrDestroyed = 197,     // != 0
  AttrScriptedState = 237, // 2: a scripted path has finished
  AttrUseState = 238,      // 1 used; 2 a breached door or searchlight stage
  AttrAlerted = 246,
  AttrHitByPlayer = 249,
  AttrPlayerDown = 376,    // players: 1 down
  AttrPartHitPoints = 374, // GetPartAttribute only
};
inline constexpr int32_t ObjectDeadBit = 0x40000000;   // bit 30 of AttrStateFlags
inline constexpr int32_t ObjectFlagBit26 = 0x4000000;  // bit 26 of AttrStateFlags

// Part attribute codes (MakePartAttributeParam).
inline constexpr const char* PartActive = "ACTI";
inline constexpr const char* PartHitPoints = "HITP";
inline constexpr const char* PartInvulnerable = "INVU";
inline constexpr const char* PartDestroyed = "DEST";
inline constexpr const char* PartForce = "FORC";
inline constexpr const char* PartControl = "CONT";

// Camera codes.
enum CameraParamId : int32_t { CameraParam269 = 269, CameraParam226 = 226 };
enum CameraApplyMode : int32_t { ApplyPlayCamera = 9, ApplyFixedCamera = 4 };
enum CameraControlMode : int32_t { ViewNone = 0, ViewPlayerOne = 1, ViewPlayerTwo = 2 };
inline constexpr int32_t CameraPresetFrontEnd = 22;

// Screen layers (FadeScreenLayer, SetScreenLayerEnabled).
enum ScreenLayer : int32_t { LayerBlack = 10, LayerBars = 11 };

// Music and sound.
enum MusicChannel : int32_t { Channel0 = 0, Channel1 = 1 };
constexpr int32_t MusicQueueFlags(int32_t fade, int32_t channel) { return (fade << 8) | channel; }
inline constexpr int32_t MixerMusic = 9;

// Players and input.
enum PlayerIndex : int32_t { ButtonPlayerOne = 0, ButtonPlayerTwo = 1 };  // IsButtonPressed, AwardCash
// The same index as SetAggroTarget takes it: the player the enemies' aggression is pointed at.
inline constexpr PlayerIndex AggroPlayerOne = ButtonPlayerOne, AggroPlayerTwo = ButtonPlayerTwo;
enum PlayerNumber : int32_t { PlayerOne = 1, PlayerTwo = 2 };           // CopyPlayerCamera/State
enum ButtonId : int32_t {
  ButtonCutVoice = 16,
  ButtonEvil = 17,
  ButtonGood = 18,
  ButtonSkip = 19,
  ButtonLift = 20,
  ButtonCrouch = 21,
};

// VolumeOccupancyBits (GetVolumeOccupants): bits 0-1 player one, bits 2-3 player two.
inline constexpr int32_t OccupantPlayerOne = 1;
inline constexpr int32_t OccupantPlayerTwo = 4;
// Both players inside, as the co-op tests accept it (10, both on their second bit only, is not).
constexpr bool IsCoopOccupancy(int32_t occ) {
  return occ == 5 || occ == 6 || occ == 7 || occ == 9 || occ == 11 || occ == 13 || occ == 14 ||
         occ == 15;
}

// Waves and progress.
enum WaveState : int32_t { WaveNotStarted = 0, WaveRunning = 1, WaveCleared = 3 };
enum MoralChoice : int32_t { ChoiceGood = 1, ChoiceEvil = 2 };
enum CashAwardKind : int32_t { CashHostage = 0, CashObjective = 1, CashBoss = 2 };
enum ChapterMarkerId : int32_t { BannerChapterOpen = 9001, BannerChapterEnd = 9002 };
enum GameEvent : int32_t {
  EventAlleyOop = 8,
  EventBreachEnd = 10,
  EventFistBump = 19,
  EventBossDestroyed = 30,
  EventWallBlown = 36,
  EventEscortDead = 47,
};
inline constexpr int32_t LanguageKey = 495;  // GetLanguageIndex: 1 French, 3 Italian, 4 Spanish
inline constexpr int32_t TextHintPrompt = 9005;

// ScriptModeFlags: bits of ScriptContext::modeFlags that scripts set and clear.
inline constexpr uint32_t ModeLetterboxReveal = 0x80000000u;
inline constexpr uint32_t ModeScriptedSequence = 0x4000;
inline constexpr uint32_t ModeCredits = 0x100;
// ScriptContext::traceFlags bit that switches the line trace on.
inline constexpr uint32_t TraceLines = 0x100;

// UnitStateFlags: bits of UnitRecord::stateFlags, set by the engine.
inline constexpr int32_t UnitFlagMusic = 0x80;
inline constexpr int32_t UnitFlagSetUp = 0x40;
inline constexpr int32_t UnitFlagFrontEndCamera = 0x800;

// ChapterNumber per area.
enum ChapterNumber : int32_t { ChapterSu = 1, ChapterEm = 2, ChapterZo = 3, ChapterHo = 4,
                               ChapterMa = 5, ChapterTe = 6 };

// UnitNumber: one global number per unit, in story order.
namespace unit {
inline constexpr int32_t fe1 = 1;
inline constexpr int32_t em1 = 2, em2 = 3, em3 = 4, em99 = 5, em98 = 6, em4 = 7, em5 = 8, em6 = 9,
                         em7 = 10, em8 = 11, em97 = 12, em9 = 13, em96 = 14, em10 = 15, em11 = 16,
                         em12 = 17, em95 = 18, em13 = 19, em94 = 20, em14 = 21, em15 = 22;
inline constexpr int32_t zo1 = 24, zo2 = 25, zo3 = 26, zo4 = 27, zo5 = 28, zo6 = 29, zo7 = 30,
                         zo8 = 31, zo9 = 32, zo10 = 33, zo11 = 34, zo12 = 35, zo13 = 36, zo14 = 37,
                         zo15 = 38, zo16 = 39, zo17 = 40, zo18 = 41, zo19 = 42;
inline constexpr int32_t ho1 = 43, ho2 = 44, ho3 = 45, ho4 = 46, ho5 = 47, ho6 = 48, ho7 = 49,
                         ho8 = 50, ho9 = 51, ho10 = 52, ho11 = 53, ho12 = 54, ho13 = 55, ho14 = 56,
                         ho15 = 57, ho99 = 58, ho16 = 59;
inline constexpr int32_t ma1 = 60, ma2 = 61, ma3 = 62, ma4 = 63, ma5 = 64, ma6 = 65, ma7 = 66,
                         ma8 = 67, ma9 = 68, ma10 = 69, ma11 = 70, ma12 = 71, ma13 = 72, ma14 = 73,
                         ma15 = 74, ma16 = 75, ma99 = 76, ma17 = 77;
inline constexpr int32_t te1 = 78, te2 = 79, te3 = 80, te4 = 81, te5 = 82, te6 = 83, te7 = 84,
                         te8 = 85, te9 = 86, te10 = 87, te11 = 88, te12 = 89, te13 = 90;
inline constexpr int32_t su1 = 91, su2 = 92, su3 = 93, su4 = 94, su5 = 95, su6 = 96, su7 = 97,
                         su8 = 98, su9 = 99, su10 = 100, su11 = 101;
}  // namespace unit

}  // namespace engine
