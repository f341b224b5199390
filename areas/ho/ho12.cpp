// ho12, the floor where the players free LORM. LORM is heard on entry; two fights start at
// volumes 392 and 390 (LORM is brought in with the second), and once they are won the rescue
// prompt frees him and a dialogue plays. The breach of door 2290 follows (wave 1205) and LORM
// runs in after it; two fetches, each set off by a prompt, then lead him across the floor, with
// the last fight (volume 393) between them. LORM is object 2246 until the first fetch swaps in
// object 2286; either dead fails the mission. The players walk on to ho13.
#include "frame/unit.h"
#include "stdprocs/breach.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::WaveClearedExactly;

#define HO12_VARIABLES(X)                                                                       \
  X(ho12entered, 2109) X(vohandle, 2110) X(ho12dialog2, 2111) X(triggermusiclorm, 2112)         \
  X(ani_money_register, 2113) X(ani_money_low01_pickup, 2114) X(fight1activated, 2115)          \
  X(fight2activated, 2116) X(lormcanberescued, 2117) X(lormrescued, 2118) X(ho12dialog3, 2119)  \
  X(triggermusiclormdone, 2120) X(breachready, 2121) X(breachguard1, 2122) X(showicon1, 2123)   \
  X(launch_breach, 2124) X(lormreadytorunin, 2125) X(musicguard01, 2126)                        \
  X(unhideinteract2, 2127) X(fetch1state, 2128) X(opendoor1, 2129) X(finalfight, 2130)          \
  X(unhideinteract3, 2131) X(fetch2state, 2132) X(safety2, 2133) X(lormisdead, 2134)            \
  X(music_guard01, 2135) X(mxpass3, 2136) X(music_guard04, 2137) X(mxpass4, 2138)               \
  X(music_guard05, 2139) X(mxpass5, 2140) X(music_guard06, 2141) X(mxpass6, 2142)               \
  X(music_guard07, 2143) X(g_camerastate1, 2144) X(g_camerastate2, 2145)                        \
  X(shield_attach, 2146) X(breachkaput, 2147) X(rnd_vo, 2148) X(voketh, 2149) X(vodorva, 2150)  \
  X(vo_guard, 2151) X(sfxalarm, 2152) X(runonce, 2153) X(waitingonload, 2154)                   \
  X(health_checked, 2155) X(looktimer, 2156) X(rottimer, 2157) X(play, 2158)                    \
  X(killwatcher, 2159)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho12, n); }

struct ho12 {
  static constexpr frame::FixedString name = "ho12";
  UNIT_VARIABLES(HO12_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<29> pending;

  static constexpr int32_t Lorm = 2246;       // LORM from the fight to the first fetch
  static constexpr int32_t LormLater = 2286;  // LORM from the first fetch on
  static constexpr int32_t RescuePrompt = 2283;
  static constexpr int32_t BreachDoor = 2290;
  static constexpr int32_t FirstFetchPrompt = 2284;
  static constexpr int32_t SecondFetchPrompt = 2285;
  static constexpr int32_t MoneyObject = 2281;
  static constexpr int32_t MoneyPickup = 11;
  static constexpr int32_t RunInMarker = 2256;   // where LORM runs in after the breach
  static constexpr float RunInBox = 300.0f;      // LORM counts as arrived there within this
  static constexpr int32_t SecondFetchEnd = 2247;
  static constexpr float SecondFetchBox = 160.0f;  // and at the second fetch's end within this
  static constexpr int32_t LormVolume = 390, EntryVolume = 391, FirstFightVolume = 392;
  static constexpr int32_t LastFightVolume = 393;
  static constexpr int32_t FirstFight[] = {1202, 1204};
  static constexpr int32_t SecondFight[] = {1206, 1207};
  static constexpr int32_t RoomWave = 1205;
  static constexpr int32_t LastFight[] = {1208, 1209};
  static constexpr int32_t PromptUsed = 1;
  static constexpr int32_t DuckedPercent = 60, FullPercent = 100, DuckTime = 30;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ho12, 2294, 2295, 2295, 1, 60);
  static constexpr CameraSetup CameraSet1 = UnitCamera(unit::ho12, 2294, 2295, 2295, 0, 60);
  static constexpr CameraSetup CameraSet2 = UnitCamera(unit::ho12, 2296, 2297, 2297, 0, 60);
  static constexpr CameraSetup CameraSet5 = UnitCamera(unit::ho12, 2302, 2303, 2303, 1, 60);

  using GroupHide = signalterraingrouphide<ho12>;
  using GroupUnhide = signalterraingroupunhide<ho12>;

  struct Event00 {
    Word unused;
    EntryCameraWords<ho12> block0;
    struct {
      Word activeFlag;
      vo_only<ho12>::State line;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ho12> block0;
    VolumeCameraWords<ho12> block1;
    VolumeCameraWords<ho12> block2;
    struct {
      Word activeFlag;
      vo_only<ho12>::State line;
      Word lineCursor;
    } block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    MonitorCallWords<GroupHide> block6;
    MonitorCallWords<GroupUnhide> block7;
    MonitorCallWords<shieldpickupcheck<ho12>> block8;
    frame::TimedBlockWords block9;
    frame::BlockWords block10;
    frame::BlockWords block11;
    frame::BlockWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<ho12, 6> talk;
      Word lineCursor;
    } block13;
    struct {  // never waits
      Word activeFlag;
      breach<ho12>::State breachScene;
    } block14;
    struct {
      Word activeFlag;
      sync_lagging_player<ho12>::State sync;
      Word lineCursor;
    } block15;
    frame::TimedBlockWords block16;
    frame::BlockWords block17;
    frame::TimedBlockWords block18;
    frame::TimedBlockWords block19;
    frame::TimedBlockWords block20;
    frame::BlockWords block21;
    frame::FlagOnlyWords block22;
    frame::TimedBlockWords block23;
    frame::TimedBlockWords block24;
    frame::TimedBlockWords block25;
    frame::TimedBlockWords block26;
  };
  struct Event02 {
    Word unused;
    frame::FlagOnlyWords block0;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // The prompt is there and its use state reads PromptUsed (1).
  static bool PromptInUsedState(HostServices* S, int32_t prompt) {
    return frame::ObjectAttributeIs(S, prompt, AttrUseState, PromptUsed);
  }

  // LORM (his first object) sent to the run-in marker and then on to 2258, once he is there.
  static bool SentOnFirstFetch(HostServices* S) {
    GameObject* lorm = S->FindObject(Lorm);
    if (lorm == nullptr) return false;
    frame::SendMoveOrder(S, lorm, unit::ho12, RunInMarker);
    frame::SendMoveOrder(S, lorm, unit::ho12, 2258);
    return true;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho12, 0, 0, 26>(C, R, S, E->block0, unit::ho12, EntryCamera);
  }

  // event00 block 1: the first player in: LORM is heard
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ho12entered) == 0 && AnyPlayerInUnit(S, unit::ho12));
    EVENT_BLOCK(0, 1)
      Var(S, ho12entered) = 1;
      CALL(51, vo_only<ho12>, B.line, "vo\\dialog\\ho\\LORM_L04_OBJ_018", vohandle);
    END_BLOCK
  }

  // event01 block 0: a player in volume 391 gets camera state 1 and the camera at 2294 on 2295
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho12, 1, 0, 67>(C, R, S, E->block0, 1, unit::ho12, EntryVolume,
                                             CameraSet1);
  }
  // event01 block 1: a player in volume 390 gets camera state 2 and the camera at 2296 on 2297
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho12, 1, 1, 68>(C, R, S, E->block1, 2, unit::ho12, LormVolume,
                                             CameraSet2);
  }
  // event01 block 2: a player in volume 393 gets camera state 5 and the camera at 2302 on 2303
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho12, 1, 2, 69>(C, R, S, E->block2, 5, unit::ho12, LastFightVolume,
                                             CameraSet5);
  }

  // event01 block 3: volume 390: LORM's second line, and his music
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, LormVolume) && Var(S, ho12dialog2) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, ho12dialog2) = 1;
      Var(S, triggermusiclorm) = 1;
      CALL(99, vo_only<ho12>, B.line, "vo\\dialog\\ho\\LORM_L04_OBJ_003", vohandle);
    END_BLOCK
  }

  // event01 block 4: the first player in: the money pickup registered
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, ani_money_register) == 0 && AnyPlayerInUnit(S, unit::ho12));
    NO_WAIT_BLOCK
      Var(S, ani_money_register) = 1;
      S->RegisterPickup(MoneyPickup);
    END_BLOCK
  }

  // event01 block 5: the money object gone, so its pickup was collected
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block5, ani_money_low01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 6: group 40 hidden for a player in volume 390, polled every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho12, 1, 6, 134, GroupHide>(C, R, S, E->block6, unit::ho12,
                                                         LormVolume, InUnit(40));
  }
  // event01 block 7: group 40 shown for a player in volume 391, polled every tick
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho12, 1, 7, 135, GroupUnhide>(C, R, S, E->block7, unit::ho12,
                                                           EntryVolume, InUnit(40));
  }
  // event01 block 8: the shield given to the first player at its pickup, polled every tick
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho12, 1, 8, 141, shieldpickupcheck<ho12>>(C, R, S, E->block8, InUnit(2289),
                                                                   InUnit(2280));
  }

  // event01 block 9: volume 392: the first fight, wave 1202 and 20.0 later wave 1204
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(VolumeFired(S, R, FirstFightVolume) && Var(S, fight1activated) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, fight1activated) = 1;
      S->StartWave(FirstFight[0]);
      WAIT_TIME(154, 20.0f);
      S->StartWave(FirstFight[1]);
    END_BLOCK
  }

  // event01 block 10: volume 390: the second fight, with LORM brought in
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(VolumeFired(S, R, LormVolume) && Var(S, fight2activated) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, fight2activated) = 1;
      frame::SpawnPlacement(S, unit::ho12, Lorm);
      S->StartWave(SecondFight[0]);
      S->StartWave(SecondFight[1]);
    END_BLOCK
  }

  // event01 block 11: waves 1204, 1206 and 1207 cleared: the rescue prompt appears
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(WaveClearedExactly(S, FirstFight[1]) && WaveClearedExactly(S, SecondFight[0]) &&
            WaveClearedExactly(S, SecondFight[1]) && Var(S, lormcanberescued) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, lormcanberescued) = 1;
      frame::SpawnPlacement(S, unit::ho12, RescuePrompt);
    END_BLOCK
  }

  // event01 block 12: the rescue prompt used: LORM is free, wave 1202 ends and the prompt goes
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(PromptInUsedState(S, RescuePrompt) && Var(S, lormrescued) == 0);
    EVENT_BLOCK(1, 12)
      S->EndWave(FirstFight[0]);
      Var(S, lormrescued) = 1;
      WAIT_UNTIL(196, frame::RemoveObjectWait(S, unit::ho12, RescuePrompt));
    END_BLOCK
  }

  // event01 block 13: LORM free: KETH and LORM talk over ducked music, LORM sent to 2250
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, lormrescued) == 1 && Var(S, ho12dialog3) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, ho12dialog3) = 1;
      S->RampSoundGroup(MixerMusic, DuckedPercent, DuckTime);
      CALL(208, dialog_open<ho12>, B.talk.open, "ho");
      DIALOGUE_WATCHER(B.talk.watcher, "ho");
      DIALOGUE_LINE(212, B.talk.line[0], 412140, "vo\\dialog\\ho\\KETH_L04_STORY_001");
      DIALOGUE_LINE(214, B.talk.line[1], 412150, "vo\\dialog\\ho\\LORM_L04_STORY_002");
      DIALOGUE_LINE(216, B.talk.line[2], 412160, "vo\\dialog\\ho\\KETH_L04_STORY_002");
      DIALOGUE_LINE(218, B.talk.line[3], 412170, "vo\\dialog\\ho\\LORM_L04_STORY_003");
      DIALOGUE_LINE(220, B.talk.line[4], 412180, "vo\\dialog\\ho\\KETH_L04_STORY_004");
      DIALOGUE_LINE(222, B.talk.line[5], 412190, "vo\\dialog\\ho\\LORM_L04_STORY_004");
      WAIT_UNTIL(224, frame::MoveOrder(S, Lorm, unit::ho12, 2250));
      CALL(227, dialogwatcher_end<ho12>, B.talk.end);
      Var(S, triggermusiclormdone) = 1;
      S->RampSoundGroup(MixerMusic, FullPercent, DuckTime);
      CloseDialogueScreen(S);
      WAIT_TIME(234, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 14: LORM free and the second fight won: the breach of door 2290 offered
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(WaveClearedExactly(S, SecondFight[0]) && WaveClearedExactly(S, SecondFight[1]) &&
            Var(S, lormrescued) == 1 && Var(S, breachready) == 0);
    NO_WAIT_BLOCK
      Var(S, breachready) = 1;
      frame::StartProcInBackground<breach<ho12>>(
          pending, B.breachScene, InUnit(BreachDoor), InUnit(2282), InUnit(2298), InUnit(2299), 25,
          InUnit(2300), InUnit(2301), 25, 400, unit::ho12, breachguard1, showicon1);
    END_BLOCK
  }

  // event01 block 15: the door breached: wave 1205 behind it, and a lagging player caught up
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(frame::ObjectAttributeIs(S, BreachDoor, AttrUseState, DoorBreached) &&
            Var(S, launch_breach) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, launch_breach) = 1;
      S->StartWave(RoomWave);
      CALL(262, sync_lagging_player<ho12>, B.sync, unit::ho12);
    END_BLOCK
  }

  // event01 block 16: the door breached: LORM waits 290.0, then runs in to 2256
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(frame::ObjectAttributeIs(S, BreachDoor, AttrUseState, DoorBreached) &&
            Var(S, lormreadytorunin) == 0);
    EVENT_BLOCK(1, 16)
      Var(S, lormreadytorunin) = 1;
      WAIT_TIME(274, 230.0f);
      Var(S, musicguard01) = 1;
      WAIT_TIME(276, 60.0f);
      WAIT_UNTIL(277, frame::MoveOrder(S, Lorm, unit::ho12, RunInMarker));
    END_BLOCK
  }

  // event01 block 17: the room cleared with LORM by 2256: the first fetch's prompt appears
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(WaveClearedExactly(S, RoomWave) &&
            frame::ObjectNearMarker(S, Lorm, unit::ho12, RunInMarker, RunInBox) &&
            Var(S, unhideinteract2) == 0);
    EVENT_BLOCK(1, 17)
      Var(S, unhideinteract2) = 1;
      frame::SpawnPlacement(S, unit::ho12, FirstFetchPrompt);
    END_BLOCK
  }

  // event01 block 18: first fetch's prompt used: LORM on to 2258, 150.0 later his second object
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(PromptInUsedState(S, FirstFetchPrompt) && Var(S, fetch1state) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, fetch1state) = 1;
      WAIT_UNTIL(304, frame::RemoveObjectWait(S, unit::ho12, FirstFetchPrompt));
      WAIT_UNTIL(306, SentOnFirstFetch(S));
      WAIT_TIME(308, 150.0f);
      WAIT_UNTIL(309, frame::RemoveObjectWait(S, unit::ho12, Lorm));
      frame::SpawnPlacement(S, unit::ho12, LormLater);
      Var(S, fetch1state) = 2;
    END_BLOCK
  }

  // event01 block 19: LORM's second object walks to 2260, for 90.0
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, fetch1state) == 2);
    EVENT_BLOCK(1, 19)
      Var(S, fetch1state) = 3;
      WAIT_UNTIL(321, frame::MoveOrder(S, LormLater, unit::ho12, 2260));
      WAIT_TIME(323, 90.0f);
      Var(S, fetch1state) = 4;
    END_BLOCK
  }

  // event01 block 20: the first fetch over: placement 2287 in, object 2291 in state 0 for 600.0
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(Var(S, fetch1state) == 4);
    EVENT_BLOCK(1, 20)
      Var(S, fetch1state) = 5;
      frame::SpawnPlacement(S, unit::ho12, 2287);
      CYCLE_OBJECT_STATE(2291, 336, 337, 338, 600.0f);
    END_BLOCK
  }

  // event01 block 21: the first fetch over and the room cleared: group 32 goes, 34 comes
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(WaveClearedExactly(S, RoomWave) && Var(S, fetch1state) == 5 &&
            Var(S, opendoor1) == 0);
    EVENT_BLOCK(1, 21)
      Var(S, opendoor1) = 1;
      WAIT_UNTIL(354, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(355, frame::SetTerrainGroupHidden(S, R, 34, 0));
    END_BLOCK
  }

  // event01 block 22: volume 393: the last fight, waves 1208 and 1209
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(VolumeFired(S, R, LastFightVolume) && Var(S, finalfight) == 0);
    NO_WAIT_BLOCK
      Var(S, finalfight) = 1;
      S->StartWave(LastFight[0]);
      S->StartWave(LastFight[1]);
    END_BLOCK
  }

  // event01 block 23: the last fight won: LORM to 2259, 80.0 later the second fetch's prompt
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(WaveClearedExactly(S, LastFight[0]) && WaveClearedExactly(S, LastFight[1]) &&
            Var(S, unhideinteract3) == 0);
    EVENT_BLOCK(1, 23)
      Var(S, unhideinteract3) = 1;
      WAIT_UNTIL(389, frame::MoveOrder(S, LormLater, unit::ho12, 2259));
      WAIT_TIME(392, 80.0f);
      frame::SpawnPlacement(S, unit::ho12, SecondFetchPrompt);
    END_BLOCK
  }

  // event01 block 24: the second fetch's prompt used: it goes and LORM walks to 2257, for 120.0
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(PromptInUsedState(S, SecondFetchPrompt) && Var(S, fetch2state) == 0);
    EVENT_BLOCK(1, 24)
      Var(S, fetch2state) = 1;
      WAIT_UNTIL(404, frame::RemoveObjectWait(S, unit::ho12, SecondFetchPrompt));
      WAIT_UNTIL(406, frame::MoveOrder(S, LormLater, unit::ho12, 2257));
      WAIT_TIME(407, 120.0f);
      Var(S, fetch2state) = 2;
    END_BLOCK
  }

  // event01 block 25: LORM back to 2259 for 110.0; 2288 goes, and the fetch may end 90.0 on
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(Var(S, fetch2state) == 2);
    EVENT_BLOCK(1, 25)
      Var(S, fetch2state) = 3;
      WAIT_UNTIL(418, frame::MoveOrder(S, LormLater, unit::ho12, 2259));
      WAIT_TIME(419, 110.0f);
      WAIT_UNTIL(420, frame::RemoveObjectWait(S, unit::ho12, 2288));
      Var(S, fetch2state) = 4;
      WAIT_TIME(422, 90.0f);
      Var(S, safety2) = 1;
    END_BLOCK
  }

  // event01 block 26: LORM by 2247 or the wait over: the money pickup in, the room changes
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block26;
    TRIGGER(Var(S, fetch2state) == 4 &&
            frame::ObjectNearPlacement(S, LormLater, unit::ho12, SecondFetchEnd, SecondFetchBox));
    TRIGGER(Var(S, fetch2state) == 4 && Var(S, safety2) == 1);
    EVENT_BLOCK(1, 26)
      Var(S, fetch2state) = 5;
      frame::SpawnPlacement(S, unit::ho12, MoneyObject);
      WAIT_UNTIL(438, frame::SetTerrainGroupHidden(S, R, 33, 1));
      WAIT_UNTIL(439, frame::SetTerrainGroupHidden(S, R, 35, 0));
      WAIT_UNTIL(440, frame::SetObjectState(S, 2292, 0));
      WAIT_UNTIL(441, frame::SetObjectState(S, 2293, 0));
      WAIT_TIME(442, 145.0f);
      WAIT_UNTIL(443, frame::MoveOrder(S, LormLater, unit::ho12, 2263));
      WAIT_TIME(444, 455.0f);
      WAIT_UNTIL(445, frame::SetObjectState(S, 2292, 1));
      WAIT_UNTIL(446, frame::SetObjectState(S, 2293, 1));
    END_BLOCK
  }

  // event02 block 0: LORM dead, in either of his objects, fails the mission, once
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(frame::ObjectDead(S, Lorm) && Var(S, lormisdead) == 0);
    TRIGGER(frame::ObjectDead(S, LormLater) && Var(S, lormisdead) == 0);
    NO_WAIT_BLOCK
      Var(S, lormisdead) = 1;
      FailMission(S);
    END_BLOCK
  }

  // event03 block 0: on arrival the background, ho12's theme queued on channel 0
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho12, 3, 0, 483>(
        C, R, S, B, music_guard01, {Channel1, "BG_HO12_01", 15, 15, 30.0f, "MX_HO12_02", 5},
        mxpass3);
  }

  // event03 block 1: LORM heard at volume 390: the theme, the background queued behind it
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusiclorm) == 1 && Var(S, music_guard04) == 0 && Var(S, mxpass3) == 1);
    return frame::MusicChainBody<ho12, 3, 1, 531>(
        C, R, S, B, music_guard04, {Channel0, "MX_HO12_02", 5, 15, 150.0f, "BG_HO12_01", 15},
        mxpass4);
  }

  // event03 block 2: the theme run out, or the rescue talk over: the background, the other theme
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, music_guard05) == 0 &&
            Var(S, mxpass4) == 1);
    TRIGGER(Var(S, triggermusiclormdone) == 1 && Var(S, music_guard05) == 0 &&
            Var(S, mxpass4) == 1);
    return frame::MusicChainBody<ho12, 3, 2, 551>(
        C, R, S, B, music_guard05, {Channel1, "BG_HO12_01", 15, 60, 60.0f, "MX_HO12_01", 5},
        mxpass5);
  }

  // event03 block 3: the breach launched: the theme, the background queued behind it
  static int32_t event03_block3(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, launch_breach) == 1 && Var(S, music_guard06) == 0 && Var(S, mxpass5) == 1);
    return frame::MusicChainBody<ho12, 3, 3, 565, 567>(
        C, R, S, B, music_guard06, {Channel0, "MX_HO12_01", 5, 15, 30.0f, "BG_HO12_01", 15},
        120.0f, mxpass6);
  }

  // event03 block 4: the theme run out: the background, ho12's first theme queued on channel 0
  static int32_t event03_block4(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block4;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, music_guard07) == 0 &&
            Var(S, mxpass6) == 1);
    return frame::MusicChainBody<ho12, 3, 4, 580>(
        C, R, S, B, music_guard07, {Channel1, "BG_HO12_01", 15, 15, 75.0f, "MX_HO12_02", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25, &event01_block26>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2, &event03_block3,
                       &event03_block4>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(ho12)
