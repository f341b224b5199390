// ma7, chapter 5: the split-path escort with DRAVELK. As the players arrive the host character
// picks the sides: KETH's player goes to marker 2881, DORVA's to 2882. A cinematic of two cuts and
// two dialogues follows, then each player fights along his own path: patrols and turrets woken
// by volumes (in a two-player game also by the other side's console), cameras by volume. A side
// cleared shows ma8 and places that side's door console; once both consoles are used (one in a
// one-player game) the final talk opens the exit, and the players walk into ma8. A downed player
// in the unit, or DRAVELK's death, fails the mission.
#include <cstddef>

#include "areas/ma/ma7/cinecameras.h"
#include "areas/ma/ma7/enemypatrol.h"
#include "areas/ma/ma7/variables.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma7, n); }

inline constexpr int32_t Dravelk = 2873;
inline constexpr int32_t Guard = 2864;  // the entry's character on KETH's side
inline constexpr int32_t KethMarker = 2881, DorvaMarker = 2882;
inline constexpr int32_t DorvaLamp = 2876, KethLamp = 2877;  // cycled when a side is cleared
inline constexpr int32_t DorvaConsole = 2869, KethConsole = 2870;
inline constexpr int32_t KethTurretA = 2878, DorvaTurret = 2879, KethTurretB = 2880;
inline constexpr int32_t DorvaEnemies[] = {2861, 2862, 2863};
inline constexpr int32_t KethEnemies[] = {2864, 2865, 2866, 2867};
inline constexpr int32_t NeighbourObjects[] = {2818, 2819, 2820, 2821, 2822, 2823, 2824};
inline constexpr int32_t EntrySpawns[] = {DorvaLamp, KethLamp, 2871, 2872, Dravelk, Guard};
inline constexpr int32_t SoundDoor = 1955, SoundSwitch = 1949, SoundDeath = 514;
inline constexpr int32_t EscortMode = 19, FollowMode = 20, FightMode = 0;
inline constexpr int32_t DialogueGroup = 9;  // the sound group held down while people talk

constexpr CameraSetup Camera(int32_t pos, int32_t target, int32_t third, int32_t id,
                             int32_t param269, int32_t param226, int32_t blend) {
  return {InUnit(pos), InUnit(target), InUnit(third), id, param269, param226, blend};
}
constexpr FacingParam Facing(int32_t animation, int32_t blend, int32_t last) {
  return {animation, 0, blend, 1.0f, last};
}

struct ma7 {
  static constexpr frame::FixedString name = "ma7";
  UNIT_VARIABLES(MA7_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<139> pending;

  using Patrol = ma::enemypatrol<ma7>;

  static constexpr CameraSetup EntryCamera = Camera(2909, 2910, 2910, 25, 200, 1, 60);
  static constexpr CameraSetup KethStart = Camera(2903, 2904, 2904, 20, 200, 1, 0);
  static constexpr CameraSetup DorvaStart = Camera(2883, 2884, 2884, 20, 200, 1, 0);
  static constexpr CameraSetup KethWatches = Camera(2927, 2928, 2928, 20, 0, 1, 0);
  static constexpr CameraSetup KethPathEnd = Camera(2919, 2920, 2920, 25, 200, 1, 0);
  static constexpr CameraSetup DorvaWatches = Camera(2929, 2930, 2930, 20, 0, 1, 0);
  static constexpr CameraSetup DorvaPathEnd = Camera(2899, 2900, 2900, 25, 200, 1, 0);

  // The camera volumes of both paths: volume, camera state, and the camera.
  struct VolumeCamera {
    int32_t volume;
    int32_t state;
    CameraSetup camera;
  };
  static constexpr VolumeCamera VolumeCameras[] = {
      {488, 1, Camera(2883, 2884, 2884, 20, 200, 1, 60)},
      {489, 2, Camera(2885, 2890, 2886, 25, 200, 1, 60)},
      {490, 2, Camera(2885, 2890, 2886, 25, 200, 0, 30)},
      {491, 3, Camera(2887, 2890, 2888, 25, 200, 0, 30)},
      {492, 4, Camera(2891, 2902, 2892, 25, 200, 0, 30)},
      {493, 4, Camera(2891, 2902, 2892, 25, 200, 0, 30)},
      {494, 4, Camera(2891, 2902, 2892, 25, 200, 0, 30)},
      {495, 4, Camera(2891, 2902, 2892, 25, 200, 0, 30)},
      {496, 5, Camera(2893, 2894, 2894, 25, 200, 0, 30)},
      {497, 5, Camera(2893, 2894, 2894, 25, 200, 0, 30)},
      {498, 6, Camera(2895, 2898, 2896, 25, 200, 0, 30)},
      {499, 6, Camera(2895, 2898, 2896, 25, 200, 0, 30)},
      {500, 7, Camera(2899, 2900, 2900, 25, 200, 0, 30)},
      {501, 11, Camera(2903, 2904, 2904, 20, 200, 1, 60)},
      {502, 12, Camera(2905, 2926, 2906, 25, 200, 1, 60)},
      {503, 12, Camera(2905, 2926, 2906, 25, 200, 0, 30)},
      {504, 13, Camera(2907, 2926, 2908, 25, 200, 0, 30)},
      {505, 14, Camera(2911, 2914, 2912, 25, 200, 0, 30)},
      {506, 14, Camera(2911, 2914, 2912, 25, 200, 0, 30)},
      {507, 14, Camera(2911, 2914, 2912, 25, 200, 0, 30)},
      {508, 14, Camera(2911, 2914, 2912, 25, 200, 0, 30)},
      {509, 15, Camera(2915, 2916, 2916, 25, 200, 0, 30)},
      {510, 15, Camera(2915, 2916, 2916, 25, 200, 0, 30)},
      {511, 16, Camera(2917, 2926, 2918, 25, 200, 0, 30)},
      {512, 16, Camera(2917, 2926, 2918, 25, 200, 0, 30)},
      {513, 17, Camera(2919, 2920, 2920, 25, 200, 0, 30)},
  };

  // The four patrols: enemy, nodes A and B, the start's four variables, ticks to help, wave.
  struct PatrolStart {
    int32_t enemy, nodeA, nodeB;
    int32_t nodeTarget, alerted, timeUntilHelp, requestHelp;
    int32_t ticksToHelp, helpWave;
  };
  static constexpr PatrolStart Patrols[] = {
      {2861, 2839, 2840, enemy2nodetarget, enemy2_alerted, timeuntilhelp2, enemy2_requesthelp,
       120, 702},
      {2862, 2841, 2842, enemy3nodetarget, enemy3_alerted, timeuntilhelp3, enemy3_requesthelp,
       120, 703},
      {2866, 2844, 2845, enemy7nodetarget, enemy7_alerted, timeuntilhelp7, enemy7_requesthelp, 30,
       711},
      {2867, 2843, 2846, enemy8nodetarget, enemy8_alerted, timeuntilhelp8, enemy8_requesthelp, 30,
       712},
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
      ma::camcineone<ma7>::State cutOne;
      DialogueStates<ma7, 4> guardTalk;
      ma::camcinetwo<ma7>::State cutTwo;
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
    VolumeCameraWords<ma7> cameras[26];          // blocks 9 to 34
    frame::BlockWords fades[4];                  // blocks 35 to 38
    frame::BlockWords block39;
    HackFirstWords block40;
    PatrolOnlyWords block41;
    frame::BlockWords block42;
    HackLastWords block43;
    HackFirstWords block44;
    frame::BlockWords alerts[4];                 // blocks 45 to 48
    frame::TimedBlockWords block49;
    frame::BlockWords block50;
    frame::BlockWords block51;
    frame::TimedBlockWords block52;
    frame::BlockWords block53;
    PlayerCameraWords<ma7> follows[8];           // blocks 54 to 61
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

  // event00 block 1: the first player in: the lagging player brought along, ma6 hidden, the
  // cinematic's cast placed, weapons away, DRAVELK and the guard to their sides' markers, and
  // the exit's door and switch sounds made
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ma7cameraintro) == 0 && PlayerOneInUnit(S, unit::ma7));
    TRIGGER(Var(S, ma7cameraintro) == 0 && PlayerTwoInUnit(S, unit::ma7));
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
      if (S->GetPlayerTwo() != nullptr) SendToPlayer(S, PlayerTwo, MsgSetAiMode, EscortMode);
      if (S->GetPlayerTwo() != nullptr) HoldPlayer(S, PlayerTwo, 1);
      WAIT_UNTIL(172, frame::SendToObject(S, Dravelk, MsgSetAiMode, EscortMode));
      WAIT_UNTIL(173, frame::ObjectFacesObject(S, Dravelk, DorvaMarker, Facing(8, 5, 2)));
      WAIT_UNTIL(174, frame::ObjectMovesToObject(S, Dravelk, DorvaMarker, -2));
      WAIT_UNTIL(175, frame::ObjectFacesObject(S, Guard, KethMarker, Facing(10, 5, 2)));
      WAIT_UNTIL(176, frame::ObjectMovesToObject(S, Guard, KethMarker, -2));
      if (S->GetPlayerTwo() != nullptr) S->SetPlayerTwoLinked(0);
      S->SetPartnerJoined(0);
      Var(S, sfxdoor) = S->CreateSound(SoundDoor, R->ownerHandle);
      Var(S, sfxswitch) = S->CreateSound(SoundSwitch, R->ownerHandle);
      Var(S, sfxdoor2) = S->CreateSound(SoundDoor, R->ownerHandle);
      Var(S, sfxswitch2) = S->CreateSound(SoundSwitch, R->ownerHandle);
    END_BLOCK
  }

  // event01 blocks 0 and 1: the side pick by the host character: KETH's player to marker 2881,
  // DORVA's to 2882
  template <int Block, int L0, int L1, int L2, int L3, int32_t Host, int32_t Picked,
            int16_t TwoMount>
  static int32_t SidePickBlock(SCRIPT_ARGS, Event01* E) {
    auto& B = Block == 0 ? E->block0 : E->block1;
    const PlayerNumber keth = Host == 1 ? PlayerOne : PlayerTwo;
    const PlayerNumber first = PlayerOne, second = PlayerTwo;
    const int32_t firstMarker = keth == PlayerOne ? KethMarker : DorvaMarker;
    const int32_t secondMarker = keth == PlayerOne ? DorvaMarker : KethMarker;
    const int32_t firstAnim = keth == PlayerOne ? 4 : 6, secondAnim = keth == PlayerOne ? 6 : 4;
    TRIGGER(Var(S, Picked) == 0 && PlayerOneInUnit(S, unit::ma7) && S->GetHostCharacter() == Host);
    EVENT_BLOCK(1, Block)
      Var(S, Picked) = 1;
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(L0, PlayerMovesToObject(S, first, firstMarker, -2));
      WAIT_UNTIL(L1, PlayerFacesObject(S, first, firstMarker, Facing(firstAnim, 5, 2)));
      WAIT_UNTIL(L2, PlayerMovesToObject(S, second, secondMarker, TwoMount));
      WAIT_UNTIL(L3, PlayerFacesObject(S, second, secondMarker, Facing(secondAnim, 5, 2)));
      S->SetCameraParam(CameraParam226, 1);
    END_BLOCK
  }

  // event01 block 2: the cinematic: ma6 and ma8 hidden, ma6's leftovers removed, the guard's
  // cut and talk, the death sound, DRAVELK's cut and talk with DORVA, the players back
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, pickeddorva) == 1 && Var(S, cinemastarted) == 0);
    TRIGGER(Var(S, pickedketh) == 1 && Var(S, cinemastarted) == 0);
    EVENT_BLOCK(1, 2)
      WAIT_UNTIL(255, frame::SetUnitHidden(S, unit::ma6, 1));
      WAIT_UNTIL(256, frame::RemoveObjectWait(S, unit::ma6, NeighbourObjects[0]));
      WAIT_UNTIL(257, frame::RemoveObjectWait(S, unit::ma6, NeighbourObjects[1]));
      WAIT_UNTIL(258, frame::RemoveObjectWait(S, unit::ma6, NeighbourObjects[2]));
      WAIT_UNTIL(259, frame::RemoveObjectWait(S, unit::ma6, NeighbourObjects[3]));
      WAIT_UNTIL(260, frame::RemoveObjectWait(S, unit::ma6, NeighbourObjects[4]));
      WAIT_UNTIL(261, frame::RemoveObjectWait(S, unit::ma6, NeighbourObjects[5]));
      WAIT_UNTIL(262, frame::RemoveObjectWait(S, unit::ma6, NeighbourObjects[6]));
      WAIT_UNTIL(263, frame::SetUnitHidden(S, unit::ma8, 1));
      Var(S, cinemastarted) = 1;
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(309, 1.0f);
      frame::StartProcInBackground<ma::camcineone<ma7>>(pending, B.cutOne);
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
      frame::StartProcInBackground<ma::camcinetwo<ma7>>(pending, B.cutTwo);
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
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->ShowText(TextNone);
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
      WAIT_UNTIL(396, PlayerFacesObject(S, PlayerOne, KethMarker, Facing(3, 5, 1)));
      WAIT_UNTIL(397, frame::ObjectFacesObject(S, Guard, KethMarker, Facing(9, 5, 1)));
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
      WAIT_UNTIL(410, PlayerFacesObject(S, PlayerTwo, KethMarker, Facing(3, 5, 1)));
      WAIT_UNTIL(411, frame::ObjectFacesObject(S, Guard, KethMarker, Facing(9, 5, 1)));
    END_BLOCK
  }

  // event01 blocks 5 and 6: DRAVELK's talk over, DORVA's player and DRAVELK walk off and are
  // set down at their start placements under a fade (player one held through it in block 5)
  template <int Block, PlayerNumber Dorva, int L0, int L1, int L2, int L3, int L4, int L5, int L6,
            int L7, int L8, int L9>
  static int32_t DorvaWalksBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t picked) {
    TRIGGER(Var(S, dorvaanim) == 1 && Var(S, dorvaanimfinished) == 0 &&
            Var(S, pickeddorva) == picked);
    EVENT_BLOCK(1, Block)
      Var(S, dorvaanimfinished) = 1;
      if (Dorva == PlayerOne) HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(L0, PlayerFacesObject(S, Dorva, DorvaMarker, Facing(5, 15, 1)));
      WAIT_UNTIL(L1, frame::ObjectFacesObject(S, Dravelk, DorvaMarker, Facing(7, 15, 1)));
      WAIT_UNTIL(L2, frame::ObjectMovesToObject(S, Dravelk, DorvaMarker, -2));
      WAIT_UNTIL(L3, PlayerMovesToObject(S, Dorva, DorvaMarker, -1));
      WAIT_TIME(L4, 90.0f);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(L5, 30.0f);
      WAIT_UNTIL(L6, frame::ObjectPlacementWarp(S, Dravelk, unit::ma7, 2860));
      WAIT_UNTIL(L7, frame::PlacementWarp(S, GetPlayer(S, Dorva), unit::ma7, 2858));
      if (Dorva == PlayerOne) HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(L8, 10.0f);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(L9, 20.0f);
    END_BLOCK
  }
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return DorvaWalksBlock<5, PlayerOne, 424, 425, 426, 427, 428, 430, 431, 432, 434, 436>(
        C, R, S, E->block5, 1);
  }
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return DorvaWalksBlock<6, PlayerTwo, 446, 447, 448, 449, 450, 452, 453, 454, 455, 457>(
        C, R, S, E->block6, 0);
  }

  // event01 block 7: back in control with DORVA as host: each player his side's camera, and
  // DRAVELK, following now, says one line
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
      WAIT_UNTIL(476, frame::SendToObject(S, Dravelk, MsgSetAiMode, FollowMode));
      S->BeginScriptedScene();
      S->RampSoundGroup(DialogueGroup, 50, 45);
      CALL(491, vo_only<ma7>, B.line, "vo\\dialog\\ma\\DRAVELK_L05_OBJ_027", vohandle);
      CALL(492, dialogwatcher_end<ma7>, B.end);
      S->RampSoundGroup(DialogueGroup, 100, 45);
      WAIT_TIME(498, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 8: back in control with KETH as host: the cameras, and the three talk; the
  // second music cue follows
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
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->ShowText(TextNone);
      WAIT_TIME(541, 5.0f);
      Var(S, triggermusicend) = 1;
      S->EndScriptedScene();
    END_BLOCK
  }

  // --- Cameras and terrain fades ---

  // event01 blocks 9 to 34: a player in a camera volume of his path gets its camera and state,
  // every tick he stands there
  template <int Block, int Line>
  static int32_t CameraBlock(SCRIPT_ARGS, Event01* E) {
    const VolumeCamera& v = VolumeCameras[Block - 9];
    return VolumeCameraBlock<ma7, 1, Block, Line>(C, R, S, E->cameras[Block - 9], v.state,
                                                  unit::ma7, v.volume, v.camera);
  }

  // event01 blocks 35 to 38: terrain group 20 or 30 faded at its volume, each time it fires
  template <int Block, int32_t Volume, int32_t Group, int32_t Level>
  static int32_t FadeBlock(SCRIPT_ARGS, Event01* E) {
    auto& B = E->fades[Block - 35];
    TRIGGER(VolumeFired(S, R, Volume));
    EVENT_BLOCK(1, Block)
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, Group, Level, 10));
    END_BLOCK
  }

  // event01 blocks 54 to 61: in a two-player game, the player whose console was used first
  // watches the other side until that console is used too, then gets his path's last camera
  template <int Block, int Line, int32_t Host, int32_t Mine, int32_t Other, int32_t Flag,
            int32_t Player>
  static int32_t WatchBlock(SCRIPT_ARGS, Event01* E, const CameraSetup& camera) {
    auto& B = E->follows[Block - 54];
    TRIGGER(Var(S, Mine) == 1 && Var(S, Other) == 0 && S->GetHostCharacter() == Host &&
            Var(S, Flag) == 0 && S->IsCoopSession() == 1);
    EVENT_BLOCK(1, Block)
      Var(S, Flag) = 1;
      CALL(Line, setcamera<ma7>, B.call, Player, camera);
    END_BLOCK
  }
  template <int Block, int Line, int32_t Host, int32_t Watching, int32_t Other, int32_t Flag,
            int32_t Player>
  static int32_t RestoreBlock(SCRIPT_ARGS, Event01* E, const CameraSetup& camera) {
    auto& B = E->follows[Block - 54];
    TRIGGER(Var(S, Watching) == 1 && Var(S, Other) == 1 && S->GetHostCharacter() == Host &&
            Var(S, Flag) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, Flag) = 1;
      CALL(Line, setcamera<ma7>, B.call, Player, camera);
    END_BLOCK
  }
  static int32_t event01_block54(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<54, 902, 1, kethuseddoorconsole, dorvauseddoorconsole, kethiswatchingdorva,
                      ViewPlayerOne>(C, R, S, E, KethWatches);
  }
  static int32_t event01_block55(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<55, 913, 1, kethiswatchingdorva, dorvauseddoorconsole, restorekethcam,
                        ViewPlayerOne>(C, R, S, E, KethPathEnd);
  }
  static int32_t event01_block56(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<56, 926, 0, kethuseddoorconsole, dorvauseddoorconsole, kethiswatchingdorva,
                      ViewPlayerTwo>(C, R, S, E, KethWatches);
  }
  static int32_t event01_block57(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<57, 937, 0, kethiswatchingdorva, dorvauseddoorconsole, restorekethcam,
                        ViewPlayerTwo>(C, R, S, E, KethPathEnd);
  }
  static int32_t event01_block58(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<58, 950, 0, dorvauseddoorconsole, kethuseddoorconsole, dorvaiswatchingketh,
                      ViewPlayerOne>(C, R, S, E, DorvaWatches);
  }
  static int32_t event01_block59(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<59, 961, 0, dorvaiswatchingketh, kethuseddoorconsole, restoredorvacam,
                        ViewPlayerOne>(C, R, S, E, DorvaPathEnd);
  }
  static int32_t event01_block60(SCRIPT_ARGS, Event01* E) {
    return WatchBlock<60, 974, 1, dorvauseddoorconsole, kethuseddoorconsole, dorvaiswatchingketh,
                      ViewPlayerTwo>(C, R, S, E, DorvaWatches);
  }
  static int32_t event01_block61(SCRIPT_ARGS, Event01* E) {
    return RestoreBlock<61, 985, 1, dorvaiswatchingketh, kethuseddoorconsole, restoredorvacam,
                        ViewPlayerTwo>(C, R, S, E, DorvaPathEnd);
  }

  // --- Patrols and turrets ---

  // event01 blocks 39 to 44: a side's enemies (and turrets) woken at their volume, or in a
  // two-player game by the other side's console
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
  // An enemy without a patrol: placed; never waits
  template <int Block>
  static int32_t GuardWakeBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag, int32_t volume,
                                int32_t console, int32_t enemy) {
    TRIGGER(VolumeFired(S, R, volume) && Var(S, flag) == 0);
    TRIGGER(Var(S, flag) == 0 && S->IsCoopSession() == 1 && Var(S, console) == 1);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      frame::SpawnPlacement(S, unit::ma7, enemy);
    END_BLOCK
  }
  // A patrolling enemy: placed, and 1.0 later its patrol started; a turret's hack started
  // before it or after it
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
  static int32_t event01_block39(SCRIPT_ARGS, Event01* E) {
    return GuardWakeBlock<39>(C, R, S, E->block39, patrolactivator1, 518, kethuseddoorconsole,
                              2863);
  }
  static int32_t event01_block40(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<40, 680>(C, R, S, E->block40, patrolactivator2, 519,
                                    kethuseddoorconsole, 0, &DorvaSideTurret, nullptr);
  }
  static int32_t event01_block41(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<41, 695>(C, R, S, E->block41, patrolactivator3, 520,
                                    kethuseddoorconsole, 1, nullptr, nullptr);
  }
  static int32_t event01_block42(SCRIPT_ARGS, Event01* E) {
    return GuardWakeBlock<42>(C, R, S, E->block42, kethenemiesactive1, 521, dorvauseddoorconsole,
                              2865);
  }
  static int32_t event01_block43(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<43, 724>(C, R, S, E->block43, kethenemiesactive2, 522,
                                    dorvauseddoorconsole, 2, nullptr, &KethSideTurretA);
  }
  static int32_t event01_block44(SCRIPT_ARGS, Event01* E) {
    return PatrolWakeBlock<44, 742>(C, R, S, E->block44, kethenemiesactive3, 523,
                                    dorvauseddoorconsole, 3, &KethSideTurretB, nullptr);
  }

  // event01 blocks 45 to 48: an enemy without a patrol (and enemy 8) alerted: it fights; enemy
  // 8 calls its help wave at once
  template <int Block, int Line, int32_t Enemy, int32_t Flag>
  static int32_t AlertBlock(SCRIPT_ARGS, Event01* E) {
    auto& B = E->alerts[Block - 45];
    TRIGGER(frame::ObjectAttributeIs(S, Enemy, AttrAlerted, 1) && Var(S, Flag) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, Flag) = 1;
      WAIT_UNTIL(Line, frame::SendToObject(S, Enemy, MsgSetAiMode, FightMode));
      if (Block == 48) S->StartWave(712);
    END_BLOCK
  }

  // --- Sides cleared, consoles, exit and failure watches ---

  // event01 blocks 49 and 52: a side's enemies all dead or gone: ma8 shown, that side's console
  // placed, its lamp cycled
  template <int Block, int L0, int L1, int L2, int L3, size_t N>
  static int32_t SideClearedBlock(SCRIPT_ARGS, frame::TimedBlockWords& B,
                                  const int32_t (&enemies)[N], int32_t flag, int32_t console,
                                  int32_t lamp) {
    bool cleared = true;
    for (int32_t n : enemies) cleared = cleared && frame::DeadOrGone(S, n);
    TRIGGER(cleared && Var(S, flag) == 0);
    EVENT_BLOCK(1, Block)
      WAIT_UNTIL(L0, frame::SetUnitHidden(S, unit::ma8, 0));
      Var(S, flag) = 1;
      frame::SpawnPlacement(S, unit::ma7, console);
      CYCLE_OBJECT_STATE(lamp, L1, L2, L3, 600.0f);
    END_BLOCK
  }
  static int32_t event01_block49(SCRIPT_ARGS, Event01* E) {
    return SideClearedBlock<49, 818, 823, 824, 825>(C, R, S, E->block49, DorvaEnemies,
                                                    dorvasidecleared, DorvaConsole, DorvaLamp);
  }
  static int32_t event01_block52(SCRIPT_ARGS, Event01* E) {
    return SideClearedBlock<52, 867, 872, 873, 874>(C, R, S, E->block52, KethEnemies,
                                                    kethsidecleared, KethConsole, KethLamp);
  }

  // event01 blocks 50, 51 and 53: a console used: recorded, and the console removed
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
  static int32_t event01_block50(SCRIPT_ARGS, Event01* E) {
    return ConsoleBlock<50, 837>(C, R, S, E->block50, DorvaConsole, dorvauseddoorconsole,
                                 Var(S, dorvauseddoorconsole) == 0 &&
                                     ConsoleUsed(S, DorvaConsole) &&
                                     Var(S, kethuseddoorconsole) == 0);
  }
  static int32_t event01_block51(SCRIPT_ARGS, Event01* E) {
    return ConsoleBlock<51, 851>(C, R, S, E->block51, DorvaConsole, dorvauseddoorconsole,
                                 Var(S, dorvauseddoorconsole) == 0 &&
                                     ConsoleUsed(S, DorvaConsole) &&
                                     Var(S, kethuseddoorconsole) == 1);
  }
  static int32_t event01_block53(SCRIPT_ARGS, Event01* E) {
    return ConsoleBlock<53, 884>(C, R, S, E->block53, KethConsole, kethuseddoorconsole,
                                 ConsoleUsed(S, KethConsole) && Var(S, kethuseddoorconsole) == 0);
  }

  // event01 block 62: both consoles used, or one in a one-player game: ready to leave; never
  // waits, no trace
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

  // event01 block 63: the final talk, the switches and doors heard, the exit's groups hidden
  // and the entry's group 72 shown again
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
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->ShowText(TextNone);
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

  // event01 blocks 64 and 65: a side's console used: its turrets removed
  static int32_t event01_block64(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block64;
    TRIGGER(Var(S, kethuseddoorconsole) == 1 && Var(S, kethturretsdone) == 0);
    EVENT_BLOCK(1, 64)
      Var(S, kethturretsdone) = 1;
      WAIT_UNTIL(1055, frame::RemoveObjectWait(S, unit::ma7, KethTurretA));
      WAIT_UNTIL(1056, frame::RemoveObjectWait(S, unit::ma7, KethTurretB));
    END_BLOCK
  }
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

  // event01 block 67: a player down in the unit fails the mission; never waits, no trace
  static bool DownHere(HostServices* S, PlayerRecord* player) {
    return player != nullptr && S->GetObjectAttribute(AsObject(player), AttrPlayerDown) == 1 &&
           player->unitNumber == unit::ma7;
  }
  static int32_t event01_block67(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block67;
    TRIGGER(DownHere(S, S->GetPlayerOne()) && Var(S, killplayer) == 0);
    TRIGGER(DownHere(S, S->GetPlayerTwo()) && Var(S, killplayer) == 0);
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

  // event02 block 1: the talk after the cinematic (KETH as host) or the final talk: ma5's
  // background on channel 0, and again queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma7, 2, 1, 1142>(
        C, R, S, B, mxguard02, {Channel0, "BG_MA5_01", 60, 75, 75.0f, "BG_MA5_01", 15}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &SidePickBlock<0, 208, 209, 210, 211, 1, pickedketh, -2>,
        &SidePickBlock<1, 228, 229, 230, 231, 0, pickeddorva, -1>,
        &event01_block2, &event01_block3, &event01_block4, &event01_block5, &event01_block6,
        &event01_block7, &event01_block8, &CameraBlock<9, 563>, &CameraBlock<10, 565>,
        &CameraBlock<11, 566>, &CameraBlock<12, 568>, &CameraBlock<13, 570>, &CameraBlock<14, 571>,
        &CameraBlock<15, 572>, &CameraBlock<16, 573>, &CameraBlock<17, 575>, &CameraBlock<18, 576>,
        &CameraBlock<19, 578>, &CameraBlock<20, 579>, &CameraBlock<21, 581>, &CameraBlock<22, 584>,
        &CameraBlock<23, 586>, &CameraBlock<24, 587>, &CameraBlock<25, 589>, &CameraBlock<26, 591>,
        &CameraBlock<27, 592>, &CameraBlock<28, 593>, &CameraBlock<29, 594>, &CameraBlock<30, 596>,
        &CameraBlock<31, 597>, &CameraBlock<32, 599>, &CameraBlock<33, 600>, &CameraBlock<34, 602>,
        &FadeBlock<35, 515, 20, 0>, &FadeBlock<36, 514, 20, 225>, &FadeBlock<37, 517, 30, 0>,
        &FadeBlock<38, 516, 30, 225>, &event01_block39, &event01_block40, &event01_block41,
        &event01_block42, &event01_block43, &event01_block44,
        &AlertBlock<45, 758, 2863, enemy4_alerted>, &AlertBlock<46, 772, 2864, enemy5_alerted>,
        &AlertBlock<47, 786, 2865, enemy6_alerted>, &AlertBlock<48, 800, 2867, enemy8_alerted>,
        &event01_block49, &event01_block50, &event01_block51, &event01_block52, &event01_block53,
        &event01_block54, &event01_block55, &event01_block56, &event01_block57, &event01_block58,
        &event01_block59, &event01_block60, &event01_block61, &event01_block62, &event01_block63,
        &event01_block64, &event01_block65, &event01_block66, &event01_block67, &event01_block68>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma7)
