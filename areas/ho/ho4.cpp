// ho4, the tower of chapter 4. The players arrive in the dark ho3's wipe left: the unit names
// itself to the engine, object 1973 comes in, three terrain groups go and the screen fades back
// in on the entry camera. At the tower (volume 342) PELLOW gives the objective under the bars;
// volume 341 shows the tower and then places the C4 point. The C4 used: placed, counted down,
// the tower's objects and groups change and waves 401 to 403 come; all three cleared open the
// route. Volume 343 brings the harrier: both players set on their marks, the harrier shown under
// the bars with its guns inactive, the players held while it flies its two states, a three-line
// dialogue, and a black fade into ho5.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define HO4_VARIABLES(X)                                                                         \
  X(currentcam, 1763) X(ho4cameraintro, 1764) X(prepunit, 1765) X(towerlook, 1766)             \
  X(vohandle, 1767) X(towerreveal, 1768) X(toweractivated, 1769) X(sfxc4place, 1770)           \
  X(sfxc4countdown, 1771) X(unblockroute, 1772) X(ho4harriercamon, 1773)                       \
  X(buddiesgodown, 1774) X(triggermusicend, 1775) X(music_guard01, 1776) X(mxpass1, 1777)      \
  X(music_guard02, 1778) X(mxpass2, 1779) X(music_guard03, 1780) X(mxpass3, 1781)              \
  X(music_guard04, 1782) X(sfx_guard01, 1783) X(g_camerastate1, 1784) X(g_camerastate2, 1785)  \
  X(shield_attach, 1786) X(breachkaput, 1787) X(rnd_vo, 1788) X(voketh, 1789)                  \
  X(vodorva, 1790) X(vo_guard, 1791) X(sfxalarm, 1792) X(runonce, 1793) X(waitingonload, 1794) \
  X(health_checked, 1795) X(damagestateleft, 1796) X(damagestateright, 1797)                   \
  X(podsdestroyed, 1798) X(updatedamagestateleft, 1799) X(updatedamagestateright, 1800)        \
  X(leftpodinsidehp, 1801) X(leftpodoutsidehp, 1802) X(leftpodinsidedestroyed, 1803)           \
  X(leftpodoutsidedestroyed, 1804) X(rightpodoutsidehp, 1805) X(rightpodinsidehp, 1806)        \
  X(rightpodoutsidedestroyed, 1807) X(rightpodinsidedestroyed, 1808)                           \
  X(reticle_offset_y, 1809) X(reticle_offset_x1, 1810) X(reticle_offset_x2, 1811)              \
  X(reticle_animations_initialized, 1812) X(rocketsinitialized, 1813) X(hp1, 1814)             \
  X(hp5, 1815) X(rocketsvulnerable, 1816) X(rocketsenabled, 1817) X(rocketsareactive, 1818)    \
  X(rocketsfireagain, 1819) X(rocketsdestroyed, 1820) X(spreadinitialized, 1821) X(hp2, 1822)  \
  X(hp4, 1823) X(spreadvulnerable, 1824) X(spreadleftenabled, 1825)                            \
  X(spreadleftisactive, 1826) X(spreadrightenabled, 1827) X(spreadrightisactive, 1828)         \
  X(spreaddestroyed, 1829) X(guninitialized, 1830) X(hp3, 1831) X(gunvulnerable, 1832)         \
  X(gunactive, 1833) X(gunisactive, 1834) X(gunidletimer, 1835) X(gunidletimermax, 1836)       \
  X(guntimer, 1837) X(guntimermax, 1838) X(helicopter_stage, 1839)                             \
  X(cockpitinitialized, 1840) X(hp0, 1841) X(cockpitvulnerable, 1842)                          \
  X(barrage_hit_player_active, 1843) X(barrage_hit_partner_active, 1844)                       \
  X(fellintosignalbarrage, 1845) X(player_hit_by_mortar, 1846)                                 \
  X(partner_hit_by_mortar, 1847) X(randomx, 1848) X(randomy, 1849) X(randomz, 1850)            \
  X(play, 1851) X(killwatcher, 1852)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho4, n); }

inline constexpr int32_t ArrivalObject = 1973;  // brought in on arrival, state 1 in the C4 run
inline constexpr int32_t C4Point = 1959;
inline constexpr int32_t Harrier = 1974;
inline constexpr const char* HarrierGuns[] = {"gt1", "gt2", "gt3", "gt4", "gt5", "gt6"};
// The harrier's two scripted states: the first sent as it is spawned, the second before it is
// removed; after each the scene waits until the harrier is idle.
inline constexpr int32_t HarrierStateOnSpawn = 8;
inline constexpr int32_t HarrierStateBeforeRemoval = 12;
inline constexpr int32_t TowerVolume = 342;
inline constexpr int32_t RevealVolume = 341;
inline constexpr int32_t HarrierVolume = 343;
inline constexpr int32_t RouteGroup = 3;  // hidden once the tower's waves are cleared
inline constexpr int32_t SoundC4Place = 1652;
inline constexpr int32_t SoundC4Countdown = 1653;
inline constexpr int32_t RevealPreset = 25;
inline constexpr int32_t DuckedPercent = 50;
inline constexpr int32_t FullPercent = 100;
inline constexpr int32_t DuckTime = 30;
inline constexpr const char* DialogBank = "ho";
inline constexpr const char* WatcherBank = "Ho";

struct ho4 {
  static constexpr frame::FixedString name = "ho4";
  UNIT_VARIABLES(HO4_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<27> pending;

  // Camera set A: the entry camera, then that of volume 340 and that after the tower reveal;
  // camera set B: that of volume 339.
  static constexpr CameraSetup EntryCamera = UnitCamera<20>(unit::ho4, 1978, 1981, 1979, 1, 30);
  static constexpr CameraSetup Volume340Camera = UnitCamera(unit::ho4, 1978, 1981, 1979, 0, 60);
  static constexpr CameraSetup TowerCamera = UnitCamera(unit::ho4, 1978, 1981, 1979, 1, 60);
  static constexpr CameraSetup Volume339Camera = UnitCamera(unit::ho4, 1986, 1987, 1987, 0, 60);

  // camerathree: the fixed camera on the tower from marker 1982 towards 1983.
  struct camerathree {
    using U = ho4;
    static constexpr frame::FixedString procName = "camerathree";
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      frame::BlockWords block0;
    };
    static_assert(sizeof(State) == (1 + 2) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      Placement* marker;
      PROC_BLOCK(0)
        Var(S, currentcam) = 3;
        WAIT_CAMERA_MARKERS(22, 23, 24, marker, InUnit(1982), InUnit(1983), InUnit(1983));
        S->SelectCamera(RevealPreset, 0);
        S->SetCameraParam(CameraParam269, 200);
        S->SetCameraParam(CameraParam226, 1);
        S->ApplyCamera(ApplyFixedCamera);
        S->SetCameraBlend(60);
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<ho4> block0;
    struct {
      Word activeFlag;
      setcamera<ho4>::State camera;
      level_transition<ho4>::State arrival;
      Word lineCursor;
    } block1;
    frame::BlockWords block2;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ho4> block0;
    VolumeCameraWords<ho4> block1;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<ho4, 1> talk;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      float waitTimer;
      camerathree::State tower;
      conditionalsetcamera<ho4>::State camera;
      Word lineCursor;
    } block3;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<ho4>::State line;
      Word lineCursor;
    } block4;
    frame::BlockWords block5;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<ho4>::State sync;
      g_letterboxrevealinit<ho4>::State reveal;
      Proc_DialogWatcher_Start<ho4>::State watcher;
      dialog_present_nobutton<ho4>::State line[3];
      dialogwatcher_end<ho4>::State end;
      Word lineCursor;
    } block6;
    frame::BlockWords block7;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::FlagOnlyWords block4;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho4, 0, 0, 42>(C, R, S, E->block0, unit::ho4, EntryCamera);
  }

  // event00 block 1: the first player in: the entry camera and the screen faded back in
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ho4) && Var(S, ho4cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ho4) && Var(S, ho4cameraintro) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, ho4cameraintro) = 1;
      CALL(55, setcamera<ho4>, B.camera, ViewNone, EntryCamera);
      CALL(56, level_transition<ho4>, B.arrival);
    END_BLOCK
  }

  // event00 block 2: the first player in: the unit named to the engine, 1973 in, groups hidden
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(PlayerOneInUnit(S, unit::ho4) && Var(S, prepunit) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ho4) && Var(S, prepunit) == 0);
    EVENT_BLOCK(0, 2)
      Var(S, prepunit) = 1;
      S->GoToUnit("ho4");
      frame::SpawnPlacement(S, unit::ho4, ArrivalObject);
      WAIT_UNTIL(85, frame::SetTerrainGroupHidden(S, R, 5, 1));
      WAIT_UNTIL(86, frame::SetTerrainGroupHidden(S, R, 21, 1));
      WAIT_UNTIL(88, frame::SetTerrainGroupHidden(S, R, 50, 1));
    END_BLOCK
  }

  // event01 block 0: a player in volume 339 gets its camera
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho4, 1, 0, 104>(C, R, S, E->block0, 2, unit::ho4, 339,
                                             Volume339Camera);
  }

  // event01 block 1: a player in volume 340 gets the entry camera's view again
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho4, 1, 1, 108>(C, R, S, E->block1, 2, unit::ho4, 340,
                                             Volume340Camera);
  }

  // event01 block 2: volume 342, at the tower: PELLOW gives the objective under the bars
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, TowerVolume) && Var(S, towerlook) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, towerlook) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBars, 100, 15);
      WAIT_TIME(127, 10.0f);
      CALL(128, dialog_open<ho4>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(130, B.talk.line[0], 404010, "vo\\dialog\\ho\\PELLOW_L04_OBJ_007");
      CALL(131, dialogwatcher_end<ho4>, B.talk.end);
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 0, 20);
      WAIT_TIME(135, 15.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 3: volume 341: the tower shown from camerathree, then the C4 point placed
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, towerreveal) == 0 && VolumeFired(S, R, RevealVolume));
    EVENT_BLOCK(1, 3)
      Var(S, towerreveal) = 1;
      S->BeginScriptedScene();
      frame::StartProcInBackground<camerathree>(pending, B.tower);
      S->FadeScreenLayer(LayerBars, 100, 15);
      WAIT_TIME(156, 10.0f);
      WAIT_TIME(163, 90.0f);
      S->FadeScreenLayer(LayerBars, 0, 20);
      WAIT_TIME(165, 15.0f);
      CALL(167, conditionalsetcamera<ho4>, B.camera, 0, -1, 1, TowerCamera);
      S->EndScriptedScene();
      frame::SpawnPlacement(S, unit::ho4, C4Point);
    END_BLOCK
  }

  // event01 block 4: the C4 point used: the charge goes off, the tower changes, waves 401 to 403
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, toweractivated) == 0 && frame::ObjectAttributeIs(S, C4Point, AttrUseState, 1));
    EVENT_BLOCK(1, 4)
      Var(S, toweractivated) = 1;
      WAIT_UNTIL(187, frame::RemoveObjectWait(S, unit::ho4, C4Point));
      S->PlaySound(Var(S, sfxc4place), 0);
      WAIT_UNTIL(190, frame::SetTerrainGroupHidden(S, R, 50, 0));
      WAIT_TIME(192, 15.0f);
      S->PlaySound(Var(S, sfxc4countdown), 0);
      WAIT_TIME(195, 75.0f);
      WAIT_UNTIL(197, frame::SetObjectState(S, 1963, 0));
      WAIT_UNTIL(198, frame::SetTerrainGroupHidden(S, R, 21, 0));
      S->StartWave(401);
      WAIT_TIME(200, 30.0f);
      WAIT_UNTIL(201, frame::SetObjectState(S, ArrivalObject, 1));
      WAIT_UNTIL(202, frame::RemoveObjectWait(S, unit::ho4, 1963));
      WAIT_UNTIL(203, frame::SetObjectState(S, 1960, 0));
      WAIT_UNTIL(204, frame::SetTerrainGroupHidden(S, R, 92, 1));
      WAIT_UNTIL(205, frame::SetTerrainGroupHidden(S, R, 51, 1));
      WAIT_UNTIL(206, frame::SetTerrainGroupHidden(S, R, 50, 1));
      WAIT_TIME(207, 60.0f);
      S->StartWave(402);
      S->StartWave(403);
      WAIT_TIME(210, 10.0f);
      CALL(211, dialog_present_casual<ho4>, B.line, 404030,
           "vo\\dialog\\ho\\GRUNT_AU_L04_STORY_001", vohandle, DialogBank);
      WAIT_TIME(212, 30.0f);
      WAIT_UNTIL(214, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_TIME(215, 1.0f);
      WAIT_UNTIL(216, frame::RemoveObjectWait(S, unit::ho4, 1960));
      WAIT_UNTIL(218, frame::SetTerrainGroupHidden(S, R, 22, 1));
    END_BLOCK
  }

  // event01 block 5: the tower's three waves cleared: the route opens
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::WavesCleared(S, 401, 402, 403) && Var(S, unblockroute) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, unblockroute) = 1;
      WAIT_UNTIL(230, frame::SetTerrainGroupHidden(S, R, RouteGroup, 1));
    END_BLOCK
  }

  // event01 block 6: volume 343: the harrier's scene, the talk, then a black fade into ho5
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    GameObject* harrier;
    TRIGGER(VolumeFired(S, R, HarrierVolume) && Var(S, ho4harriercamon) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, ho4harriercamon) = 1;
      S->BeginScriptedScene();
      HoldPlayer(S, PlayerOne, 1);
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(248, 15.0f);
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      CALL(250, sync_lagging_player<ho4>, B.sync, unit::ho4);
      WAIT_TIME(251, 1.0f);
      WAIT_UNTIL(252, WarpToMarker(S, PlayerOne, InUnit(1952)));
      WAIT_UNTIL(253, WarpToMarker(S, PlayerTwo, InUnit(1957)));
      S->FadeScreenLayer(LayerBlack, 0, 15);
      HoldPlayer(S, PlayerOne, 0);
      CALL(258, g_letterboxrevealinit<ho4>, B.reveal, InUnit(1984), InUnit(1985), RevealPreset);
      frame::SpawnPlacement(S, unit::ho4, Harrier);
      WAIT_FOR(263, harrier = S->FindObject(Harrier));
      for (const char* gun : HarrierGuns) frame::SetPartAttribute(S, harrier, gun, PartActive, 0);
      S->SendMessage(harrier, MsgSetObjectState, HarrierStateOnSpawn);
      WAIT_TIME(271, 1.0f);
      WAIT_UNTIL(272, frame::ObjectIdle(S, Harrier));
      WAIT_UNTIL(274, frame::SetTerrainGroupHidden(S, R, 5, 0));
      WAIT_UNTIL(278, frame::SetObjectState(S, 1968, 0));
      WAIT_UNTIL(279, frame::SetObjectState(S, 1969, 0));
      WAIT_TIME(280, 10.0f);
      WAIT_UNTIL(281, frame::SetObjectState(S, 1970, 0));
      WAIT_UNTIL(282, frame::SetObjectState(S, 1971, 0));
      WAIT_UNTIL(283, frame::SetObjectState(S, 1972, 0));
      WAIT_TIME(284, 20.0f);
      WAIT_UNTIL(285, frame::SetTerrainGroupHidden(S, R, 37, 1));
      WAIT_UNTIL(286, frame::SetTerrainGroupHidden(S, R, 38, 1));
      WAIT_UNTIL(287, frame::SetTerrainGroupHidden(S, R, 67, 0));
      WAIT_UNTIL(288, frame::SetTerrainGroupHidden(S, R, 68, 0));
      Var(S, buddiesgodown) = 1;
      WAIT_TIME(290, 60.0f);
      WAIT_UNTIL(291, frame::RemoveObjectWait(S, unit::ho4, 1968));
      WAIT_UNTIL(292, frame::RemoveObjectWait(S, unit::ho4, 1970));
      WAIT_UNTIL(294, frame::SetObjectState(S, Harrier, HarrierStateBeforeRemoval));
      WAIT_TIME(295, 1.0f);
      WAIT_UNTIL(296, frame::ObjectIdle(S, Harrier));
      WAIT_UNTIL(297, frame::RemoveObjectWait(S, unit::ho4, Harrier));
      S->RampSoundGroup(MixerMusic, DuckedPercent, DuckTime);
      S->OpenScreen(DialogBank);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      DIALOGUE_LINE(310, B.line[0], 404040, "vo\\dialog\\ho\\DORVA_L04_STORY_031");
      DIALOGUE_LINE(311, B.line[1], 404050, "vo\\dialog\\ho\\KETH_L04_STORY_029");
      DIALOGUE_LINE(312, B.line[2], 404060, "vo\\dialog\\ho\\DORVA_L04_STORY_032");
      S->ShowText(TextNone);
      Var(S, triggermusicend) = 1;
      S->RampSoundGroup(MixerMusic, FullPercent, DuckTime);
      S->FadeScreenLayer(LayerBlack, 100, 40);
      WAIT_TIME(321, 60.0f);
      CALL(322, dialogwatcher_end<ho4>, B.end);
      WAIT_TIME(323, 1.0f);
      S->GoToUnit("Ho5");
    END_BLOCK
  }

  // event01 block 7: the harrier in, both players here: both held, player two turned to player one
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, buddiesgodown) == 1 && frame::BothPlayersInUnit(S, unit::ho4));
    EVENT_BLOCK(1, 7)
      Var(S, buddiesgodown) = 2;
      HoldPlayers(S, 1);
      PlayerFaces(S, PlayerOne, PlayerObject(S, PlayerOne), TurnFacing(1, 5));
      PlayerFaces(S, PlayerTwo, PlayerObject(S, PlayerOne), TurnFacing(1, 5));
    END_BLOCK
  }

  // event02 block 0: the unit's theme on arrival, the background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho4, 2, 0, 356, 358>(
        C, R, S, B, music_guard01, {Channel1, "MX_HO4_01", 5, 15, 30.0f, "BG_HO4_01", 15}, 120.0f,
        mxpass1);
  }

  // event02 block 1: the theme over, or the route open: the background, the second theme queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, mxpass1) == 1 &&
            Var(S, music_guard02) == 0);
    TRIGGER(Var(S, unblockroute) == 1 && Var(S, mxpass1) == 1 && Var(S, music_guard02) == 0);
    return frame::MusicChainBody<ho4, 2, 1, 376>(
        C, R, S, B, music_guard02, {Channel0, "BG_HO4_01", 15, 45, 45.0f, "MX_HO4_02", 5}, mxpass2);
  }

  // event02 block 2: the harrier's volume: the second theme, the background queued after it
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, HarrierVolume) && Var(S, music_guard03) == 0 &&
            Var(S, mxpass2) == 1);
    return frame::MusicChainBody<ho4, 2, 2, 391>(
        C, R, S, B, music_guard03, {Channel1, "MX_HO4_02", 5, 15, 15.0f, "BG_HO4_01", 15}, mxpass3);
  }

  // event02 block 3: the harrier's talk over: the background, ho1's theme queued for ho5
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard04) == 0 && Var(S, mxpass3) == 1);
    return frame::MusicChainBody<ho4, 2, 3, 405>(
        C, R, S, B, music_guard04, {Channel0, "BG_HO4_01", 15, 45, 45.0f, "MX_HO1_01", 65});
  }

  // event02 block 4: with the music, the C4's placing and countdown sounds made
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfx_guard01) == 0);
    NO_WAIT_BLOCK
      Var(S, sfx_guard01) = 1;
      Var(S, sfxc4place) = S->CreateSound(SoundC4Place, R->ownerHandle);
      Var(S, sfxc4countdown) = S->CreateSound(SoundC4Countdown, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho4)
