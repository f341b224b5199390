// ma7, chapter 5: the split-path escort with DRAVELK. As the players arrive the host character
// picks the sides: KETH's player goes to marker 2881, DORVA's to 2882. A cinematic of two cuts and
// two dialogues follows, then each player fights along his own path: patrols and turrets woken
// by volumes (in a two-player game also by the other side's console), cameras by volume. A side
// cleared shows ma8 and places that side's door console; once both consoles are used (one in a
// one-player game) the final talk opens the exit, and the players walk into ma8. A downed player
// in the unit, or DRAVELK dead or gone, fails the mission.
#include <cstddef>

#include "areas/ma/ma7/enemypatrol.h"
#include "areas/ma/ma7/variables.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma7, n); }

inline constexpr int32_t Dravelk = 2873;
inline constexpr int32_t KethMarker = 2881, DorvaMarker = 2882;
// The enemies, numbered as their alert variables number them (enemy2_alerted to enemy8_alerted):
// 2 to 4 on DORVA's side, 5 to 8 on KETH's. Enemy 5 is the guard: spawned at the entry and
// walked to KETH's marker, turned with KETH's player once the guard's talk is over, removed
// before DRAVELK's talk.
inline constexpr int32_t Enemy2 = 2861, Enemy3 = 2862, Enemy4 = 2863;
inline constexpr int32_t Guard = 2864;
inline constexpr int32_t Enemy6 = 2865, Enemy7 = 2866, Enemy8 = 2867;
inline constexpr int32_t DorvaEnemies[] = {Enemy2, Enemy3, Enemy4};
inline constexpr int32_t KethEnemies[] = {Guard, Enemy6, Enemy7, Enemy8};
// Spawned at the entry; set to state 0 and, 600.0 later, to state 1 when DORVA's side (2876) or
// KETH's side (2877) is cleared.
inline constexpr int32_t DorvaClearedObject = 2876, KethClearedObject = 2877;
inline constexpr int32_t DorvaConsole = 2869, KethConsole = 2870;
inline constexpr int32_t KethTurretA = 2878, DorvaTurret = 2879, KethTurretB = 2880;
inline constexpr int32_t Ma6Leftovers[] = {2818, 2819, 2820, 2821, 2822, 2823, 2824};
inline constexpr int32_t EntrySpawns[] = {DorvaClearedObject, KethClearedObject, 2871, 2872,
                                          Dravelk, Guard};
// Where the cinematic sets DORVA's player and DRAVELK down once they have walked off.
inline constexpr int32_t DorvaWarp = 2858, DravelkWarp = 2860;
inline constexpr int32_t SoundDoor = 1955, SoundSwitch = 1949, SoundDeath = 514;
// MsgSetAiMode: player two and DRAVELK at the entry; DRAVELK again once play resumes with DORVA
// as host; an alerted enemy, to fight.
inline constexpr int32_t EntryAiMode = 19, BackInControlAiMode = 20, FightAiMode = 0;
inline constexpr int32_t DialogueGroup = 9;  // the sound group held down while people talk

struct ma7 {
  static constexpr frame::FixedString name = "ma7";
  UNIT_VARIABLES(MA7_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<139> pending;

  using Patrol = ma::enemypatrol<ma7>;
  // The cinematic's two cuts, started before each of its two talks: fixed cameras of preset 25.
  using camcineone = OpeningCut<ma7, "camcineone", unit::ma7, 0, 108, 109, 110, 2921, 2922, 0,
                                CutCommit::Cinematic>;
  using camcinetwo = OpeningCut<ma7, "camcinetwo", unit::ma7, 0, 120, 121, 122, 2923, 2924, 0,
                                CutCommit::Cinematic>;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma7, 2909, 2910, 2910, 1, 60);
  // Each side's first camera as the players are back in control.
  static constexpr CameraSetup KethStart = UnitCamera<20>(unit::ma7, 2903, 2904, 2904, 1, 0);
  static constexpr CameraSetup DorvaStart = UnitCamera<20>(unit::ma7, 2883, 2884, 2884, 1, 0);
  // A player who used his console first watches the other side (preset 20 with param269 0, cut
  // to); once that console is used too, he gets his path's last camera back.
  static constexpr CameraSetup KethWatches = {
      InUnit(2927), InUnit(2928), InUnit(2928), 20, 0, 1, 0};
  static constexpr CameraSetup KethPathEnd = UnitCamera(unit::ma7, 2919, 2920, 2920, 1, 0);
  static constexpr CameraSetup DorvaWatches = {
      InUnit(2929), InUnit(2930), InUnit(2930), 20, 0, 1, 0};
  static constexpr CameraSetup DorvaPathEnd = UnitCamera(unit::ma7, 2899, 2900, 2900, 1, 0);

  // The four patrols: enemy, nodes A and B, the start's four variables, ticks to help, wave.
  struct PatrolStart {
    int32_t enemy, nodeA, nodeB;
    int32_t nodeTarget, alerted, timeUntilHelp, requestHelp;
    int32_t ticksToHelp, helpWave;
  };
  static constexpr PatrolStart Patrols[] = {
      {Enemy2, 2839, 2840, enemy2nodetarget, enemy2_alerted, timeuntilhelp2, enemy2_requesthelp,
       120, 702},
      {Enemy3, 2841, 2842, enemy3nodetarget, enemy3_alerted, timeuntilhelp3, enemy3_requesthelp,
       120, 703},
      {Enemy7, 2844, 2845, enemy7nodetarget, enemy7_alerted, timeuntilhelp7, enemy7_requesthelp,
       30, 711},
      {Enemy8, 2843, 2846, enemy8nodetarget, enemy8_alerted, timeuntilhelp8, enemy8_requesthelp,
       30, 712},
  };
  static void StartPatrol(Patrol::State& state, int k) {
    const PatrolStart& p = Patrols[k];
    frame::StartProcInBackground<Patrol>(pending, state, InUnit(p.enemy), unit::ma7, p.nodeA,
                                         unit::ma7, p.nodeB, p.nodeTarget, p.alerted,
                                         p.timeUntilHelp, p.ticksToHelp, p.requestHelp,
                                         p.helpWave);
  }

  struct Event00 {
    Word unused;
    EntryCameraWords<ma7> block0;
    struct {
      Word activeFlag;
      sync_lagging_player<ma7>::State sync;
      float waitTimer;
      Word lineCursor;
    } block1;
  };
  // The wake blocks' words: a turret's hack started before the wait or after the patrol.
  struct HackFirstWords {
    Word activeFlag;
    turret_hack<ma7>::State hack;
    float waitTimer;
    Patrol::State patrol;
    Word lineCursor;
  };
  struct PatrolOnlyWords {
    Word activeFlag;
    float waitTimer;
    Patrol::State patrol;
    Word lineCursor;
  };
  struct HackLastWords {
    Word activeFlag;
    float waitTimer;
    Patrol::State patrol;
    turret_hack<ma7>::State hack;
    Word lineCursor;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    frame::BlockWords block1;
    struct {
      Word activeFlag;
      float waitTimer;
      camcineone::State cutOne;
      DialogueStates<ma7, 4> guardTalk;
      camcinetwo::State cutTwo;
      DialogueStates<ma7, 7> dravelkTalk;
      Word lineCursor;
    } block2;
    frame::BlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    struct {
      Word activeFlag;
      setcamera<ma7>::State cameras[2];
      vo_only<ma7>::State line;
      dialogwatcher_end<ma7>::State end;
      float waitTimer;
      Word lineCursor;
    } block7;
    struct {
      Word activeFlag;
      setcamera<ma7>::State cameras[2];
      DialogueStates<ma7, 7> talk;
      float waitTimer;
      Word lineCursor;
    } block8;
    VolumeCameraWords<ma7> block9, block10, block11, block12, block13, block14, block15, block16,
        block17, block18, block19, block20, block21, block22, block23, block24, block25, block26,
        block27, block28, block29, block30, block31, block32, block33, block34;
    frame::BlockWords block35, block36, block37, block38;
    frame::BlockWords block39;
    HackFirstWords block40;
    PatrolOnlyWords block41;
    frame::BlockWords block42;
    HackLastWords block43;
    HackFirstWords block44;
    frame::BlockWords block45, block46, block47, block48;
    frame::TimedBlockWords block49;
    frame::BlockWords block50;
    frame::BlockWords block51;
    frame::TimedBlockWords block52;
    frame::BlockWords block53;
    PlayerCameraWords<ma7> block54, block55, block56, block57, block58, block59, block60, block61;
    frame::FlagOnlyWords block62;
    struct {
      Word activeFlag;
      DialogueStates<ma7, 4> talk;
      float waitTimer;
      Word lineCursor;
    } block63;
    frame::BlockWords block64;
    frame::BlockWords block65;
    frame::BlockWords block66;
    frame::FlagOnlyWords block67;
    frame::TimedBlockWords block68;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  // A block's timer comes after the procedures it calls or starts before its first timed wait.
  static_assert(offsetof(Event00, block1.waitTimer) > offsetof(Event00, block1.sync));
  static_assert(offsetof(Event01, block7.waitTimer) > offsetof(Event01, block7.end));
  static_assert(offsetof(Event01, block8.waitTimer) > offsetof(Event01, block8.talk));
  static_assert(offsetof(Event01, block63.waitTimer) > offsetof(Event01, block63.talk));
  static_assert(offsetof(Event01, block40.waitTimer) > offsetof(Event01, block40.hack));
  static_assert(offsetof(Event01, block43.hack) > offsetof(Event01, block43.patrol));
  static_assert(sizeof(Event01::block39) == 2 * 4 && sizeof(Event01::block42) == 2 * 4);
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // --- Entry, side pick and cinematic ---

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma7, 0, 0, 137>(C, R, S, E->block0, unit::ma7, EntryCamera);
  }

  // event00 block 1: the first player in: the cinematic's cast placed, player two held
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ma7cameraintro) == 0 && AnyPlayerInUnit(S, unit::ma7));
    EVENT_BLOCK(0, 1)
      Var(S, ma7cameraintro) = 1;
      CALL(151, sync_lagging_player<ma7>, B.sync, unit::ma7);
      WAIT_UNTIL(153, frame::SetUnitHidden(S, unit::ma6, 1));
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 30, 225, 10));
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 20, 225, 10));
      WAIT_UNTIL(157, frame::SetTerrainGroupHidden(S, R, 72, 1));
      for (int32_t n : EntrySpawns) frame::SpawnPlacement(S, unit::ma7, n);
      WAIT_TIME(168, 1.0f);
      S->DisablePlayerWeapons();
      if (S->GetPlayerTwo() != nullptr) SendToPlayer(S, PlayerTwo, MsgSetAiMode, EntryAiMode);
      if (S->GetPlayerTwo() != nullptr) HoldPlayer(S, PlayerTwo, 1);
      WAIT_UNTIL(172, frame::SendToObject(S, Dravelk, MsgSetAiMode, EntryAiMode));
      WAIT_UNTIL(173, frame::ObjectFacesObject(S, Dravelk, DorvaMarker, TurnFacing(8, 5, 2)));
      WAIT_UNTIL(174, frame::ObjectMovesToObject(S, Dravelk, DorvaMarker, -2));
      WAIT_UNTIL(175, frame::ObjectFacesObject(S, Guard, KethMarker, TurnFacing(10, 5, 2)));
      WAIT_UNTIL(176, frame::ObjectMovesToObject(S, Guard, KethMarker, -2));
      LinkPlayerTwo(S, 0);
      S->SetPartnerJoined(0);
      Var(S, sfxdoor) = S->CreateSound(SoundDoor, R->ownerHandle);
      Var(S, sfxswitch) = S->CreateSound(SoundSwitch, R->ownerHandle);
      Var(S, sfxdoor2) = S->CreateSound(SoundDoor, R->ownerHandle);
      Var(S, sfxswitch2) = S->CreateSound(SoundSwitch, R->ownerHandle);
    END_BLOCK
  }

  // A side's marker and the animation of a player's turn there in the side pick.
  struct SideMarker {
    int32_t marker;
    int32_t turn;
  };
  static constexpr SideMarker KethSide = {KethMarker, 4}, DorvaSide = {DorvaMarker, 6};

  // The side pick once player one is in and the host's character is `host`: the pick noted,
  // player one held, player one walked to side `one`'s marker and turned there, then player two
  // (at mount `twoMount`) to side `two`'s; the camera's param226 set
  template <int Block, int L0, int L1, int L2, int L3>
  static int32_t SidePickBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t picked, int32_t host,
                               const SideMarker& one, const SideMarker& two, int16_t twoMount) {
    TRIGGER(Var(S, picked) == 0 && PlayerOneInUnit(S, unit::ma7) && S->GetHostCharacter() == host);
    EVENT_BLOCK(1, Block)
      Var(S, picked) = 1;
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(L0, PlayerMovesToObject(S, PlayerOne, one.marker, -2));
      WAIT_UNTIL(L1, PlayerFacesObject(S, PlayerOne, one.marker, TurnFacing(one.turn, 5, 2)));
      WAIT_UNTIL(L2, PlayerMovesToObject(S, PlayerTwo, two.marker, twoMount));
      WAIT_UNTIL(L3, PlayerFacesObject(S, PlayerTwo, two.marker, TurnFacing(two.turn, 5, 2)));
      S->SetCameraParam(CameraParam226, 1);
    END_BLOCK
  }

  // event01 block 0: KETH as host: player one to KETH's marker 2881, player two to DORVA's 2882
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return SidePickBlock<0, 208, 209, 210, 211>(C, R, S, E->block0, pickedketh, CharacterKeth,
                                                KethSide, DorvaSide, -2);
  }

  // event01 block 1: DORVA as host: player one to DORVA's marker, player two to KETH's
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return SidePickBlock<1, 228, 229, 230, 231>(C, R, S, E->block1, pickeddorva, CharacterDorva,
                                                DorvaSide, KethSide, -1);
  }

  // event01 block 2: the cinematic: KETH's talk with the guard, then DRAVELK's with DORVA
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, pickeddorva) == 1 && Var(S, cinemastarted) == 0);
    TRIGGER(Var(S, pickedketh) == 1 && Var(S, cinemastarted) == 0);
    EVENT_BLOCK(1, 2)
      WAIT_UNTIL(255, frame::SetUnitHidden(S, unit::ma6, 1));
      WAIT_UNTIL(256, frame::RemoveObjectWait(S, unit::ma6, Ma6Leftovers[0]));
      WAIT_UNTIL(257, frame::RemoveObjectWait(S, unit::ma6, Ma6Leftovers[1]));
      WAIT_UNTIL(258, frame::RemoveObjectWait(S, unit::ma6, Ma6Leftovers[2]));
      WAIT_UNTIL(259, frame::RemoveObjectWait(S, unit::ma6, Ma6Leftovers[3]));
      WAIT_UNTIL(260, frame::RemoveObjectWait(S, unit::ma6, Ma6Leftovers[4]));
      WAIT_UNTIL(261, frame::RemoveObjectWait(S, unit::ma6, Ma6Leftovers[5]));
      WAIT_UNTIL(262, frame::RemoveObjectWait(S, unit::ma6, Ma6Leftovers[6]));
      WAIT_UNTIL(263, frame::SetUnitHidden(S, unit::ma8, 1));
      Var(S, cinemastarted) = 1;
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(309, 1.0f);
      frame::StartProcInBackground<camcineone>(pending, B.cutOne);
      S->SetCameraParam(CameraParam226, 1);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(316, 15.0f);
      Var(S, sfxdeath) = S->CreateSound(SoundDeath, R->ownerHandle);
      CALL(320, dialog_open<ma7>, B.guardTalk.open, "ma");
      S->RampSoundGroup(DialogueGroup, 50, 45);
      DIALOGUE_WATCHER(B.guardTalk.watcher, "Ma");
      DIALOGUE_LINE(323, B.guardTalk.line[0], 506010, "vo\\dialog\\ma\\KETH_L05_OBJ_008");
      DIALOGUE_LINE(324, B.guardTalk.line[1], 506020, "vo\\dialog\\ma\\KETH_L05_OBJ_009");
      DIALOGUE_LINE(325, B.guardTalk.line[2], 506030, "vo\\dialog\\ma\\GUARD_SA_L05_OBJ_001");
      DIALOGUE_LINE(326, B.guardTalk.line[3], 506040, "vo\\dialog\\ma\\KETH_L05_OBJ_010");
      Var(S, kethanim) = 1;
      S->ShowText(TextNone);
      WAIT_TIME(331, 70.0f);
      WAIT_UNTIL(332, frame::SetObjectState(S, 2872, 2));
      CALL(335, dialogwatcher_end<ma7>, B.guardTalk.end);
      WAIT_TIME(336, 5.0f);
      S->PlaySound(Var(S, sfxdeath), 0);
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(339, 60.0f);
      WAIT_UNTIL(341, frame::RemoveObjectWait(S, unit::ma7, Guard));
      frame::StartProcInBackground<camcinetwo>(pending, B.cutTwo);
      S->SetCameraParam(CameraParam226, 1);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(345, 15.0f);
      CALL(346, dialog_open<ma7>, B.dravelkTalk.open, "ma");
      DIALOGUE_WATCHER(B.dravelkTalk.watcher, "Ma");
      DIALOGUE_LINE(349, B.dravelkTalk.line[0], 506060, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_004");
      DIALOGUE_LINE(351, B.dravelkTalk.line[1], 506070, "vo\\dialog\\ma\\DORVA_L05_OBJ_012");
      DIALOGUE_LINE(353, B.dravelkTalk.line[2], 506080, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_005");
      DIALOGUE_LINE(355, B.dravelkTalk.line[3], 506090, "vo\\dialog\\ma\\DORVA_L05_OBJ_013");
      DIALOGUE_LINE(357, B.dravelkTalk.line[4], 506100, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_006");
      DIALOGUE_LINE(359, B.dravelkTalk.line[5], 506120, "vo\\dialog\\ma\\DORVA_L05_OBJ_014");
      DIALOGUE_LINE(361, B.dravelkTalk.line[6], 506130, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_007");
      Var(S, dorvaanim) = 1;
      CloseDialogueScreen(S);
      CALL(369, dialogwatcher_end<ma7>, B.dravelkTalk.end);
      S->RampSoundGroup(DialogueGroup, 100, 45);
      S->ShowText(TextNone);
      WAIT_TIME(375, 90.0f);
      WAIT_UNTIL(376, frame::SetObjectState(S, 2871, 1));
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(378, 60.0f);
      HoldPlayer(S, PlayerOne, 0);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(382, 15.0f);
      Var(S, cinemaended) = 1;
    END_BLOCK
  }

  // event01 block 3: the guard's talk over, player one as KETH turns with the guard
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, kethanim) == 1 && Var(S, kethanimfinished) == 0 && Var(S, pickedketh) == 1);
    EVENT_BLOCK(1, 3)
      Var(S, kethanimfinished) = 1;
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(396, PlayerFacesObject(S, PlayerOne, KethMarker, TurnFacing(3, 5)));
      WAIT_UNTIL(397, frame::ObjectFacesObject(S, Guard, KethMarker, TurnFacing(9, 5)));
    END_BLOCK
  }

  // event01 block 4: the same with player two as KETH, 1.0 later (player one held all the same)
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, kethanim) == 1 && Var(S, kethanimfinished) == 0 && Var(S, pickedketh) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, kethanimfinished) = 1;
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(409, 1.0f);
      WAIT_UNTIL(410, PlayerFacesObject(S, PlayerTwo, KethMarker, TurnFacing(3, 5)));
      WAIT_UNTIL(411, frame::ObjectFacesObject(S, Guard, KethMarker, TurnFacing(9, 5)));
    END_BLOCK
  }

  // event01 blocks 5 and 6: DRAVELK's talk over: DORVA and DRAVELK walk off, set down
  template <int Block, PlayerNumber Dorva, int L0, int L1, int L2, int L3, int L4, int L5, int L6,
            int L7, int L8, int L9>
  static int32_t DorvaWalksBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t picked) {
    TRIGGER(Var(S, dorvaanim) == 1 && Var(S, dorvaanimfinished) == 0 &&
            Var(S, pickeddorva) == picked);
    EVENT_BLOCK(1, Block)
      Var(S, dorvaanimfinished) = 1;
      if (Dorva == PlayerOne) HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(L0, PlayerFacesObject(S, Dorva, DorvaMarker, TurnFacing(5, 15)));
      WAIT_UNTIL(L1, frame::ObjectFacesObject(S, Dravelk, DorvaMarker, TurnFacing(7, 15)));
      WAIT_UNTIL(L2, frame::ObjectMovesToObject(S, Dravelk, DorvaMarker, -2));
      WAIT_UNTIL(L3, PlayerMovesToObject(S, Dorva, DorvaMarker, -1));
      WAIT_TIME(L4, 90.0f);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(L5, 30.0f);
      WAIT_UNTIL(L6, frame::ObjectPlacementWarp(S, Dravelk, unit::ma7, DravelkWarp));
      WAIT_UNTIL(L7, frame::PlacementWarp(S, GetPlayer(S, Dorva), unit::ma7, DorvaWarp));
      if (Dorva == PlayerOne) HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(L8, 10.0f);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(L9, 20.0f);
    END_BLOCK
  }
  // event01 block 5: DRAVELK's talk over, player one as DORVA: both walk off, player one held
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return DorvaWalksBlock<5, PlayerOne, 424, 425, 426, 427, 428, 430, 431, 432, 434, 436>(
        C, R, S, E->block5, 1);
  }
  // event01 block 6: DRAVELK's talk over, player two as DORVA: both walk off, set down
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return DorvaWalksBlock<6, PlayerTwo, 446, 447, 448, 449, 450, 452, 453, 454, 455, 457>(
        C, R, S, E->block6, 0);
  }

  // event01 block 7: back in control, DORVA as host: the sides' cameras, DRAVELK's line
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, cinemaended) == 1 && Var(S, pickeddorva) == 1 &&
            Var(S, playerbackincontrol) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, playerbackincontrol) = 1;
      Var(S, g_camerastate2) = 11;
      Var(S, g_camerastate1) = 1;
      CALL(472, setcamera<ma7>, B.cameras[0], ViewPlayerTwo, KethStart);
      CALL(473, setcamera<ma7>, B.cameras[1], ViewPlayerOne, DorvaStart);
      S->EndScriptedScene();
      WAIT_UNTIL(476, frame::SendToObject(S, Dravelk, MsgSetAiMode, BackInControlAiMode));
      S->BeginScriptedScene();
      S->RampSoundGroup(DialogueGroup, 50, 45);
      CALL(491, vo_only<ma7>, B.line, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_027", vohandle);
      CALL(492, dialogwatcher_end<ma7>, B.end);
      S->RampSoundGroup(DialogueGroup, 100, 45);
      WAIT_TIME(498, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 8: back in control, KETH as host: the sides' cameras, the three talk
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, cinemaended) == 1 && Var(S, pickedketh) == 1 &&
            Var(S, playerbackincontrol) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, playerbackincontrol) = 1;
      Var(S, g_camerastate1) = 11;
      Var(S, g_camerastate2) = 1;
      CALL(515, setcamera<ma7>, B.cameras[0], ViewPlayerOne, KethStart);
      CALL(516, setcamera<ma7>, B.cameras[1], ViewPlayerTwo, DorvaStart);
      S->BeginScriptedScene();
      CALL(519, dialog_open<ma7>, B.talk.open, "ma");
      S->RampSoundGroup(DialogueGroup, 50, 45);
      DIALOGUE_WATCHER(B.talk.watcher, "Ma");
      DIALOGUE_LINE(522, B.talk.line[0], 507010, "vo\\dialog\\ma\\KETH_L05_OBJ_017");
      DIALOGUE_LINE(523, B.talk.line[1], 507020, "vo\\dialog\\ma\\DORVA_L05_OBJ_015");
      DIALOGUE_LINE(524, B.talk.line[2], 507030, "vo\\dialog\\ma\\KETH_L05_OBJ_018");
      DIALOGUE_LINE(525, B.talk.line[3], 507040, "vo\\dialog\\ma\\DORVA_L05_OBJ_016");
      DIALOGUE_LINE(526, B.talk.line[4], 507050, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_008");
      DIALOGUE_LINE(527, B.talk.line[5], 507060, "vo\\dialog\\ma\\KETH_L05_OBJ_020");
      DIALOGUE_LINE(528, B.talk.line[6], 507070, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_009");
      CALL(535, dialogwatcher_end<ma7>, B.talk.end);
      S->RampSoundGroup(DialogueGroup, 100, 45);
      CloseDialogueScreen(S);
      WAIT_TIME(541, 5.0f);
      Var(S, triggermusicend) = 1;
      S->EndScriptedScene();
    END_BLOCK
  }

  // --- Cameras and terrain fades ---

  // event01 blocks 9 to 34: camera volumes of both paths, each polled every tick

  // event01 block 9: a player in volume 488 gets camera state 1 and DORVA's first camera
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 9, 563>(C, R, S, E->block9, 1, unit::ma7, 488,
                                             UnitCamera<20>(unit::ma7, 2883, 2884, 2884, 1, 60));
  }

  // event01 block 10: a player in volume 489 gets camera state 2 and the camera at 2885 on 2890
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 10, 565>(C, R, S, E->block10, 2, unit::ma7, 489,
                                              UnitCamera(unit::ma7, 2885, 2890, 2886, 1, 60));
  }

  // event01 block 11: a player in volume 490 gets camera state 2 and the camera at 2885 on 2890
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 11, 566>(C, R, S, E->block11, 2, unit::ma7, 490,
                                              UnitCamera(unit::ma7, 2885, 2890, 2886, 0, 30));
  }

  // event01 block 12: a player in volume 491 gets camera state 3 and the camera at 2887 on 2890
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 12, 568>(C, R, S, E->block12, 3, unit::ma7, 491,
                                              UnitCamera(unit::ma7, 2887, 2890, 2888, 0, 30));
  }

  // event01 block 13: a player in volume 492 gets camera state 4 and the camera at 2891 on 2902
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 13, 570>(C, R, S, E->block13, 4, unit::ma7, 492,
                                              UnitCamera(unit::ma7, 2891, 2902, 2892, 0, 30));
  }

  // event01 block 14: a player in volume 493 gets camera state 4 and the camera at 2891 on 2902
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 14, 571>(C, R, S, E->block14, 4, unit::ma7, 493,
                                              UnitCamera(unit::ma7, 2891, 2902, 2892, 0, 30));
  }

  // event01 block 15: a player in volume 494 gets camera state 4 and the camera at 2891 on 2902
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 15, 572>(C, R, S, E->block15, 4, unit::ma7, 494,
                                              UnitCamera(unit::ma7, 2891, 2902, 2892, 0, 30));
  }

  // event01 block 16: a player in volume 495 gets camera state 4 and the camera at 2891 on 2902
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 16, 573>(C, R, S, E->block16, 4, unit::ma7, 495,
                                              UnitCamera(unit::ma7, 2891, 2902, 2892, 0, 30));
  }

  // event01 block 17: a player in volume 496 gets camera state 5 and the camera at 2893 on 2894
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 17, 575>(C, R, S, E->block17, 5, unit::ma7, 496,
                                              UnitCamera(unit::ma7, 2893, 2894, 2894, 0, 30));
  }

  // event01 block 18: a player in volume 497 gets camera state 5 and the camera at 2893 on 2894
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 18, 576>(C, R, S, E->block18, 5, unit::ma7, 497,
                                              UnitCamera(unit::ma7, 2893, 2894, 2894, 0, 30));
  }

  // event01 block 19: a player in volume 498 gets camera state 6 and the camera at 2895 on 2898
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 19, 578>(C, R, S, E->block19, 6, unit::ma7, 498,
                                              UnitCamera(unit::ma7, 2895, 2898, 2896, 0, 30));
  }

  // event01 block 20: a player in volume 499 gets camera state 6 and the camera at 2895 on 2898
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 20, 579>(C, R, S, E->block20, 6, unit::ma7, 499,
                                              UnitCamera(unit::ma7, 2895, 2898, 2896, 0, 30));
  }

  // event01 block 21: a player in volume 500 gets camera state 7 and the camera at 2899 on 2900
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 21, 581>(C, R, S, E->block21, 7, unit::ma7, 500,
                                              UnitCamera(unit::ma7, 2899, 2900, 2900, 0, 30));
  }

  // event01 block 22: a player in volume 501 gets camera state 11 and KETH's first camera
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 22, 584>(C, R, S, E->block22, 11, unit::ma7, 501,
                                              UnitCamera<20>(unit::ma7, 2903, 2904, 2904, 1, 60));
  }

  // event01 block 23: a player in volume 502 gets camera state 12 and the camera at 2905 on 2926
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 23, 586>(C, R, S, E->block23, 12, unit::ma7, 502,
                                              UnitCamera(unit::ma7, 2905, 2926, 2906, 1, 60));
  }

  // event01 block 24: a player in volume 503 gets camera state 12 and the camera at 2905 on 2926
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 24, 587>(C, R, S, E->block24, 12, unit::ma7, 503,
                                              UnitCamera(unit::ma7, 2905, 2926, 2906, 0, 30));
  }

  // event01 block 25: a player in volume 504 gets camera state 13 and the camera at 2907 on 2926
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 25, 589>(C, R, S, E->block25, 13, unit::ma7, 504,
                                              UnitCamera(unit::ma7, 2907, 2926, 2908, 0, 30));
  }

  // event01 block 26: a player in volume 505 gets camera state 14 and the camera at 2911 on 2914
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 26, 591>(C, R, S, E->block26, 14, unit::ma7, 505,
                                              UnitCamera(unit::ma7, 2911, 2914, 2912, 0, 30));
  }

  // event01 block 27: a player in volume 506 gets camera state 14 and the camera at 2911 on 2914
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 27, 592>(C, R, S, E->block27, 14, unit::ma7, 506,
                                              UnitCamera(unit::ma7, 2911, 2914, 2912, 0, 30));
  }

  // event01 block 28: a player in volume 507 gets camera state 14 and the camera at 2911 on 2914
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 28, 593>(C, R, S, E->block28, 14, unit::ma7, 507,
                                              UnitCamera(unit::ma7, 2911, 2914, 2912, 0, 30));
  }

  // event01 block 29: a player in volume 508 gets camera state 14 and the camera at 2911 on 2914
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 29, 594>(C, R, S, E->block29, 14, unit::ma7, 508,
                                              UnitCamera(unit::ma7, 2911, 2914, 2912, 0, 30));
  }

  // event01 block 30: a player in volume 509 gets camera state 15 and the camera at 2915 on 2916
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 30, 596>(C, R, S, E->block30, 15, unit::ma7, 509,
                                              UnitCamera(unit::ma7, 2915, 2916, 2916, 0, 30));
  }

  // event01 block 31: a player in volume 510 gets camera state 15 and the camera at 2915 on 2916
  static int32_t event01_block31(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 31, 597>(C, R, S, E->block31, 15, unit::ma7, 510,
                                              UnitCamera(unit::ma7, 2915, 2916, 2916, 0, 30));
  }

  // event01 block 32: a player in volume 511 gets camera state 16 and the camera at 2917 on 2926
  static int32_t event01_block32(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 32, 599>(C, R, S, E->block32, 16, unit::ma7, 511,
                                              UnitCamera(unit::ma7, 2917, 2926, 2918, 0, 30));
  }

  // event01 block 33: a player in volume 512 gets camera state 16 and the camera at 2917 on 2926
  static int32_t event01_block33(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 33, 600>(C, R, S, E->block33, 16, unit::ma7, 512,
                                              UnitCamera(unit::ma7, 2917, 2926, 2918, 0, 30));
  }

  // event01 block 34: a player in volume 513 gets camera state 17 and the camera at 2919 on 2920
  static int32_t event01_block34(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma7, 1, 34, 602>(C, R, S, E->block34, 17, unit::ma7, 513,
                                              UnitCamera(unit::ma7, 2919, 2920, 2920, 0, 30));
  }

  // Terrain group `group` faded to `level` over 10 whenever volume `volume` reads as fired: no
  // flag, and the fade keeps no line of its own.
  template <int Block>
  static int32_t GroupFadedAtVolume(SCRIPT_ARGS, frame::BlockWords& B, int32_t volume,
                                    int32_t group, int32_t level) {
    TRIGGER(VolumeFired(S, R, volume));
    EVENT_BLOCK(1, Block)
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, group, level, 10));
    END_BLOCK
  }

  // event01 block 35: volume 515 fired: terrain group 20 faded to 0
  static int32_t event01_block35(SCRIPT_ARGS, Event01* E) {
    return GroupFadedAtVolume<35>(C, R, S, E->block35, 515, 20, 0);
  }

  // event01 block 36: volume 514 fired: terrain group 20 faded to 225
  static int32_t event01_block36(SCRIPT_ARGS, Event01* E) {
    return GroupFadedAtVolume<36>(C, R, S, E->block36, 514, 20, 225);
  }

  // event01 block 37: volume 517 fired: terrain group 30 faded to 0
  static int32_t event01_block37(SCRIPT_ARGS, Event01* E) {
    return GroupFadedAtVolume<37>(C, R, S, E->block37, 517, 30, 0);
  }

  // event01 block 38: volume 516 fired: terrain group 30 faded to 225
  static int32_t event01_block38(SCRIPT_ARGS, Event01* E) {
    return GroupFadedAtVolume<38>(C, R, S, E->block38, 516, 30, 225);
  }

  // --- Patrols and turrets ---

  // A side's turret and its hack prompt, with the two variables of its hack.
  struct Turret {
    int32_t turret, prompt, nearFlag, promptDestroyed;
  };
  static constexpr Turret DorvaSideTurret = {DorvaTurret, 2875, turret_near3,
                                             hack_prompt_destroyed3};
  static constexpr Turret KethSideTurretA = {KethTurretA, 2868, turret_near1,
                                             hack_prompt_destroyed1};
  static constexpr Turret KethSideTurretB = {KethTurretB, 2874, turret_near2,
                                             hack_prompt_destroyed2};
  template <class W>
  static void StartTurret(W& B, const Turret* t) {
    if constexpr (requires { B.hack; }) {
      if (t == nullptr) return;
      frame::StartProcInBackground<turret_hack<ma7>>(pending, B.hack, InUnit(t->turret),
                                                     InUnit(t->prompt), t->nearFlag,
                                                     t->promptDestroyed);
    }
  }

  // event01 blocks 39 to 44: a side's enemies woken by their volume or the other console

  // An enemy without a patrol: placed; never waits
  template <int Block>
  static int32_t EnemyWakeBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag, int32_t volume,
                                int32_t console, int32_t enemy) {
    TRIGGER(VolumeFired(S, R, volume) && Var(S, flag) == 0);
    TRIGGER(Var(S, flag) == 0 && S->IsCoopSession() == 1 && Var(S, console) == 1);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      frame::SpawnPlacement(S, unit::ma7, enemy);
    END_BLOCK
  }
  // A patrolling enemy (row k of Patrols): placed, and 1.0 later its patrol started; a turret's
  // hack started before it or after it
  template <int Block, int Line, class W>
  static int32_t PatrolWakeBlock(SCRIPT_ARGS, W& B, int32_t flag, int32_t volume, int32_t console,
                                 int k, const Turret* before, const Turret* after) {
    TRIGGER(VolumeFired(S, R, volume) && Var(S, flag) == 0);
    TRIGGER(Var(S, flag) == 0 && S->IsCoopSession() == 1 && Var(S, console) == 1);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      StartTurret(B, before);
      frame::SpawnPlacement(S, unit::ma7, Patrols[k].enemy);
      WAIT_TIME(Line, 1.0f);
      StartPatrol(B.patrol, k);
      StartTurret(B, after);
    END_BLOCK
  }

  // event01 block 39: volume 518, or KETH's console: enemy 4 placed on DORVA's side
  static int32_t event01_block39(SCRIPT_ARGS, Event01* E) {
    return EnemyWakeBlock<39>(C, R, S, E->block39, patrolactivator1, 518, kethuseddoorconsole,
                              Enemy4);
  }

  // event01 block 40: volume 519, or KETH's console: DORVA's turret hack, enemy 2 patrols
  static int32_t event01_block40(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<40, 680>(C, R, S, E->block40, patrolactivator2, 519,
                                    kethuseddoorconsole, 0, &DorvaSideTurret, nullptr);
  }

  // event01 block 41: volume 520, or KETH's console: enemy 3 placed and on patrol
  static int32_t event01_block41(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<41, 695>(C, R, S, E->block41, patrolactivator3, 520,
                                    kethuseddoorconsole, 1, nullptr, nullptr);
  }

  // event01 block 42: volume 521, or DORVA's console: enemy 6 placed on KETH's side
  static int32_t event01_block42(SCRIPT_ARGS, Event01* E) {
    return EnemyWakeBlock<42>(C, R, S, E->block42, kethenemiesactive1, 521, dorvauseddoorconsole,
                              Enemy6);
  }

  // event01 block 43: volume 522, or DORVA's console: enemy 7 patrols, KETH's first turret
  static int32_t event01_block43(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<43, 724>(C, R, S, E->block43, kethenemiesactive2, 522,
                                    dorvauseddoorconsole, 2, nullptr, &KethSideTurretA);
  }

  // event01 block 44: volume 523, or DORVA's console: KETH's second turret, enemy 8 patrols
  static int32_t event01_block44(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<44, 742>(C, R, S, E->block44, kethenemiesactive3, 523,
                                    dorvauseddoorconsole, 3, &KethSideTurretB, nullptr);
  }

  // An alerted enemy, once under its flag: it is set to fight.
  template <int Block, int Line>
  static int32_t EnemyAlertedBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t enemy,
                                   int32_t flag) {
    TRIGGER(frame::ObjectAttributeIs(S, enemy, AttrAlerted, 1) && Var(S, flag) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_UNTIL(Line, frame::SendToObject(S, enemy, MsgSetAiMode, FightAiMode));
    END_BLOCK
  }

  // event01 block 45: enemy 4 (no patrol) alerted: it fights
  static int32_t event01_block45(SCRIPT_ARGS, Event01* E) {
    return EnemyAlertedBlock<45, 758>(C, R, S, E->block45, Enemy4, enemy4_alerted);
  }

  // event01 block 46: the guard (enemy 5) alerted before the cinematic removes him: he fights
  static int32_t event01_block46(SCRIPT_ARGS, Event01* E) {
    return EnemyAlertedBlock<46, 772>(C, R, S, E->block46, Guard, enemy5_alerted);
  }

  // event01 block 47: enemy 6 (no patrol) alerted: it fights
  static int32_t event01_block47(SCRIPT_ARGS, Event01* E) {
    return EnemyAlertedBlock<47, 786>(C, R, S, E->block47, Enemy6, enemy6_alerted);
  }

  // event01 block 48: enemy 8 alerted: he fights and his help wave 712 starts at once
  static int32_t event01_block48(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block48;
    TRIGGER(frame::ObjectAttributeIs(S, Enemy8, AttrAlerted, 1) && Var(S, enemy8_alerted) == 0);
    EVENT_BLOCK(1, 48)
      Var(S, enemy8_alerted) = 1;
      WAIT_UNTIL(800, frame::SendToObject(S, Enemy8, MsgSetAiMode, FightAiMode));
      S->StartWave(712);
    END_BLOCK
  }

  // --- Sides cleared and consoles ---

  // event01 blocks 49 and 52: a side's enemies all down: ma8 shown, its console placed
  template <int Block, int L0, int L1, int L2, int L3, size_t N>
  static int32_t SideClearedBlock(SCRIPT_ARGS, frame::TimedBlockWords& B,
                                  const int32_t (&enemies)[N], int32_t flag, int32_t console,
                                  int32_t cycled) {
    bool cleared = true;
    for (int32_t n : enemies) cleared = cleared && frame::DeadOrGone(S, n);
    TRIGGER(cleared && Var(S, flag) == 0);
    EVENT_BLOCK(1, Block)
      WAIT_UNTIL(L0, frame::SetUnitHidden(S, unit::ma8, 0));
      Var(S, flag) = 1;
      frame::SpawnPlacement(S, unit::ma7, console);
      CYCLE_OBJECT_STATE(cycled, L1, L2, L3, 600.0f);
    END_BLOCK
  }

  // event01 block 49: DORVA's side cleared (enemies 2 to 4): its console 2869 placed
  static int32_t event01_block49(SCRIPT_ARGS, Event01* E) {
    return SideClearedBlock<49, 818, 823, 824, 825>(C, R, S, E->block49, DorvaEnemies,
                                                    dorvasidecleared, DorvaConsole,
                                                    DorvaClearedObject);
  }

  // event01 block 52: KETH's side cleared (the guard, enemies 6 to 8): its console 2870 placed
  static int32_t event01_block52(SCRIPT_ARGS, Event01* E) {
    return SideClearedBlock<52, 867, 872, 873, 874>(C, R, S, E->block52, KethEnemies,
                                                    kethsidecleared, KethConsole,
                                                    KethClearedObject);
  }

  // event01 blocks 50, 51 and 53: a side's console used: recorded once, and the console removed
  template <int Block, int Line>
  static int32_t ConsoleBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t console, int32_t used,
                              bool armed) {
    TRIGGER(armed);
    EVENT_BLOCK(1, Block)
      Var(S, used) = 1;
      WAIT_UNTIL(Line, frame::RemoveObjectWait(S, unit::ma7, console));
    END_BLOCK
  }
  static bool ConsoleUsed(HostServices* S, int32_t console) {
    return frame::ObjectAttributeIs(S, console, AttrUseState, 1);
  }

  // event01 block 50: DORVA's console used while KETH's is not
  static int32_t event01_block50(SCRIPT_ARGS, Event01* E) {
    return ConsoleBlock<50, 837>(C, R, S, E->block50, DorvaConsole, dorvauseddoorconsole,
                                 Var(S, dorvauseddoorconsole) == 0 &&
                                     ConsoleUsed(S, DorvaConsole) &&
                                     Var(S, kethuseddoorconsole) == 0);
  }

  // event01 block 51: DORVA's console used after KETH's
  static int32_t event01_block51(SCRIPT_ARGS, Event01* E) {
    return ConsoleBlock<51, 851>(C, R, S, E->block51, DorvaConsole, dorvauseddoorconsole,
                                 Var(S, dorvauseddoorconsole) == 0 &&
                                     ConsoleUsed(S, DorvaConsole) &&
                                     Var(S, kethuseddoorconsole) == 1);
  }

  // event01 block 53: KETH's console used
  static int32_t event01_block53(SCRIPT_ARGS, Event01* E) {
    return ConsoleBlock<53, 884>(C, R, S, E->block53, KethConsole, kethuseddoorconsole,
                                 ConsoleUsed(S, KethConsole) && Var(S, kethuseddoorconsole) == 0);
  }

  // --- Follow cameras ---

  // event01 blocks 54 to 61: in co-op, the first at a console watches the other side
  template <int Block, int Line>
  static int32_t WatchBlock(SCRIPT_ARGS, PlayerCameraWords<ma7>& B, int32_t host, int32_t mine,
                            int32_t other, int32_t flag, int32_t player,
                            const CameraSetup& camera) {
    TRIGGER(Var(S, mine) == 1 && Var(S, other) == 0 && S->GetHostCharacter() == host &&
            Var(S, flag) == 0 && S->IsCoopSession() == 1);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      CALL(Line, setcamera<ma7>, B.call, player, camera);
    END_BLOCK
  }
  template <int Block, int Line>
  static int32_t RestoreBlock(SCRIPT_ARGS, PlayerCameraWords<ma7>& B, int32_t host,
                              int32_t watching, int32_t other, int32_t flag, int32_t player,
                              const CameraSetup& camera) {
    TRIGGER(Var(S, watching) == 1 && Var(S, other) == 1 && S->GetHostCharacter() == host &&
            Var(S, flag) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      CALL(Line, setcamera<ma7>, B.call, player, camera);
    END_BLOCK
  }

  // event01 block 54: KETH as host, his console used first: player one watches DORVA's side
  static int32_t event01_block54(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<54, 902>(C, R, S, E->block54, CharacterKeth, kethuseddoorconsole,
                               dorvauseddoorconsole, kethiswatchingdorva, ViewPlayerOne,
                               KethWatches);
  }

  // event01 block 55: KETH as host, DORVA's console used too: player one back on his last camera
  static int32_t event01_block55(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<55, 913>(C, R, S, E->block55, CharacterKeth, kethiswatchingdorva,
                                 dorvauseddoorconsole, restorekethcam, ViewPlayerOne,
                                 KethPathEnd);
  }

  // event01 block 56: DORVA as host, KETH's console used first: player two watches DORVA's side
  static int32_t event01_block56(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<56, 926>(C, R, S, E->block56, CharacterDorva, kethuseddoorconsole,
                               dorvauseddoorconsole, kethiswatchingdorva, ViewPlayerTwo,
                               KethWatches);
  }

  // event01 block 57: DORVA as host, DORVA's console used too: player two back on his last camera
  static int32_t event01_block57(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<57, 937>(C, R, S, E->block57, CharacterDorva, kethiswatchingdorva,
                                 dorvauseddoorconsole, restorekethcam, ViewPlayerTwo,
                                 KethPathEnd);
  }

  // event01 block 58: DORVA as host, his console used first: player one watches KETH's side
  static int32_t event01_block58(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<58, 950>(C, R, S, E->block58, CharacterDorva, dorvauseddoorconsole,
                               kethuseddoorconsole, dorvaiswatchingketh, ViewPlayerOne,
                               DorvaWatches);
  }

  // event01 block 59: DORVA as host, KETH's console used too: player one back on his last camera
  static int32_t event01_block59(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<59, 961>(C, R, S, E->block59, CharacterDorva, dorvaiswatchingketh,
                                 kethuseddoorconsole, restoredorvacam, ViewPlayerOne,
                                 DorvaPathEnd);
  }

  // event01 block 60: KETH as host, DORVA's console used first: player two watches KETH's side
  static int32_t event01_block60(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<60, 974>(C, R, S, E->block60, CharacterKeth, dorvauseddoorconsole,
                               kethuseddoorconsole, dorvaiswatchingketh, ViewPlayerTwo,
                               DorvaWatches);
  }

  // event01 block 61: KETH as host, KETH's console used too: player two back on his last camera
  static int32_t event01_block61(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<61, 985>(C, R, S, E->block61, CharacterKeth, dorvaiswatchingketh,
                                 kethuseddoorconsole, restoredorvacam, ViewPlayerTwo,
                                 DorvaPathEnd);
  }

  // --- Exit and failure watches ---

  // event01 block 62: both consoles used, or one alone: ready to leave; never waits
  static int32_t event01_block62(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block62;
    TRIGGER(Var(S, kethuseddoorconsole) == 1 && Var(S, dorvauseddoorconsole) == 1 &&
            Var(S, bothreadytoexit) == 0);
    TRIGGER(Var(S, kethuseddoorconsole) == 1 && S->IsCoopSession() == 0);
    TRIGGER(Var(S, dorvauseddoorconsole) == 1 && S->IsCoopSession() == 0);
    NO_WAIT_BLOCK
      Var(S, bothreadytoexit) = 1;
    END_BLOCK
  }

  // event01 block 63: the final talk, switches and doors heard, the exit's groups hidden
  static int32_t event01_block63(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block63;
    TRIGGER(Var(S, bothreadytoexit) == 1 && Var(S, finaltalk) == 0);
    EVENT_BLOCK(1, 63)
      Var(S, finaltalk) = 1;
      S->BeginScriptedScene();
      CALL(1014, dialog_open<ma7>, B.talk.open, "ma");
      S->RampSoundGroup(DialogueGroup, 50, 45);
      DIALOGUE_WATCHER(B.talk.watcher, "Ma");
      DIALOGUE_LINE(1019, B.talk.line[0], 507140, "vo\\dialog\\ma\\KETH_L05_OBJ_023");
      DIALOGUE_LINE(1020, B.talk.line[1], 507150, "vo\\dialog\\ma\\DORVA_L05_OBJ_019");
      DIALOGUE_LINE(1021, B.talk.line[2], 507160, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_011");
      DIALOGUE_LINE(1022, B.talk.line[3], 507170, "vo\\dialog\\ma\\KETH_L05_OBJ_024");
      CALL(1023, dialogwatcher_end<ma7>, B.talk.end);
      S->RampSoundGroup(DialogueGroup, 100, 45);
      CloseDialogueScreen(S);
      WAIT_TIME(1029, 5.0f);
      Var(S, triggermusicend) = 1;
      S->EndScriptedScene();
      S->PlaySound(Var(S, sfxswitch), 0);
      S->PlaySound(Var(S, sfxswitch2), 0);
      WAIT_TIME(1036, 8.0f);
      S->PlaySound(Var(S, sfxdoor), 0);
      S->PlaySound(Var(S, sfxdoor2), 0);
      WAIT_UNTIL(1039, frame::SetTerrainGroupHidden(S, R, 40, 1));
      WAIT_UNTIL(1040, frame::SetTerrainGroupHidden(S, R, 41, 1));
      WAIT_UNTIL(1041, frame::SetTerrainGroupHidden(S, R, 71, 1));
      WAIT_UNTIL(1042, frame::SetTerrainGroupHidden(S, R, 72, 0));
    END_BLOCK
  }

  // event01 block 64: KETH's console used: his side's two turrets removed, once
  static int32_t event01_block64(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block64;
    TRIGGER(Var(S, kethuseddoorconsole) == 1 && Var(S, kethturretsdone) == 0);
    EVENT_BLOCK(1, 64)
      Var(S, kethturretsdone) = 1;
      WAIT_UNTIL(1055, frame::RemoveObjectWait(S, unit::ma7, KethTurretA));
      WAIT_UNTIL(1056, frame::RemoveObjectWait(S, unit::ma7, KethTurretB));
    END_BLOCK
  }
  // event01 block 65: DORVA's console used: his side's turret removed, once
  static int32_t event01_block65(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block65;
    TRIGGER(Var(S, dorvauseddoorconsole) == 1 && Var(S, dorvaturretsdone) == 0);
    EVENT_BLOCK(1, 65)
      Var(S, dorvaturretsdone) = 1;
      WAIT_UNTIL(1065, frame::RemoveObjectWait(S, unit::ma7, DorvaTurret));
    END_BLOCK
  }

  // event01 block 66: both players in ma8: every turret removed
  static int32_t event01_block66(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block66;
    TRIGGER(Var(S, destroyma7turrets) == 0 && frame::BothPlayersInUnit(S, unit::ma8));
    EVENT_BLOCK(1, 66)
      Var(S, destroyma7turrets) = 1;
      WAIT_UNTIL(1076, frame::RemoveObjectWait(S, unit::ma7, KethTurretA));
      WAIT_UNTIL(1077, frame::RemoveObjectWait(S, unit::ma7, KethTurretB));
      WAIT_UNTIL(1078, frame::RemoveObjectWait(S, unit::ma7, DorvaTurret));
    END_BLOCK
  }

  // A player down while in ma7.
  static bool DownInUnit(HostServices* S, PlayerRecord* player) {
    return player != nullptr && PlayerDown(S, player) && player->unitNumber == unit::ma7;
  }
  // event01 block 67: a player down in the unit fails the mission, once; never waits, no trace
  static int32_t event01_block67(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block67;
    TRIGGER(DownInUnit(S, S->GetPlayerOne()) && Var(S, killplayer) == 0);
    TRIGGER(DownInUnit(S, S->GetPlayerTwo()) && Var(S, killplayer) == 0);
    NO_WAIT_BLOCK
      Var(S, killplayer) = 1;
      FailMission(S);
    END_BLOCK
  }

  // event01 block 68: DRAVELK dead or gone: 20.0 later the mission fails
  static int32_t event01_block68(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block68;
    TRIGGER(Var(S, dravisdead) == 0 && frame::DeadOrGone(S, Dravelk));
    EVENT_BLOCK(1, 68)
      Var(S, dravisdead) = 1;
      WAIT_TIME(1110, 20.0f);
      FailMission(S);
    END_BLOCK
  }

  // --- Music ---

  // event02 block 0: the cinematic begun: ma7's theme, ma5's background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, cinemastarted) == 1 && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma7, 2, 0, 1128>(
        C, R, S, B, mxguard01, {Channel1, "MX_MA7_01", 75, 75, 75.0f, "BG_MA5_01", 60}, mxpass1);
  }

  // event02 block 1: the talk after the cinematic or the final talk: ma5's background
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma7, 2, 1, 1142>(
        C, R, S, B, mxguard02, {Channel0, "BG_MA5_01", 60, 75, 75.0f, "BG_MA5_01", 15}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25, &event01_block26, &event01_block27, &event01_block28, &event01_block29,
        &event01_block30, &event01_block31, &event01_block32, &event01_block33, &event01_block34,
        &event01_block35, &event01_block36, &event01_block37, &event01_block38, &event01_block39,
        &event01_block40, &event01_block41, &event01_block42, &event01_block43, &event01_block44,
        &event01_block45, &event01_block46, &event01_block47, &event01_block48, &event01_block49,
        &event01_block50, &event01_block51, &event01_block52, &event01_block53, &event01_block54,
        &event01_block55, &event01_block56, &event01_block57, &event01_block58, &event01_block59,
        &event01_block60, &event01_block61, &event01_block62, &event01_block63, &event01_block64,
        &event01_block65, &event01_block66, &event01_block67, &event01_block68>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma7)
