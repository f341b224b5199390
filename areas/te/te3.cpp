// te3, chapter 6: the searchlight street under mortar fire. The first player in brings a lagging
// partner to the entry marker and sets four searchlights up; a light that spots a player raises
// its alarm once: an alert wave (for three of the four lights) and, 15.0 later, the mortar on the
// spotted player. Further on the car sequence ends in an ambush, flankers attack, and the second
// fight with the heavy ends in the story dialogue. A music chain follows the players; they walk
// on into te4.
#include "areas/te/getfiremortar01.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/spotlight.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::WaveClearedExactly;

#define TE3_VARIABLES(X)                                                                     \
  X(te3cameraintro, 3310) X(spotted1, 3311) X(spotted2, 3312) X(spotted3, 3313)              \
  X(spotted4, 3314) X(spawn_alert_1, 3315) X(te3firemortar01, 3316) X(activemortar01, 3317)  \
  X(spawn_alert_2, 3318) X(spawn_alert_3, 3319) X(spawn_alert_4, 3320)                       \
  X(ani_money_register, 3321) X(ani_money_high01_pickup, 3322) X(carspeed01, 3323)           \
  X(flankersattack01, 3324) X(spawn2, 3325) X(heavydead, 3326) X(vohandle, 3327)             \
  X(triggermusicend, 3328) X(mxguard01, 3329) X(mxpass1, 3330) X(mxguard02, 3331)            \
  X(mxpass2, 3332) X(mxguard03, 3333) X(mxpass3, 3334) X(g_camerastate1, 3335)               \
  X(g_camerastate2, 3336) X(shield_attach, 3337) X(breachkaput, 3338) X(rnd_vo, 3339)        \
  X(voketh, 3340) X(vodorva, 3341) X(vo_guard, 3342) X(sfxalarm, 3343) X(runonce, 3344)      \
  X(waitingonload, 3345) X(health_checked, 3346) X(play, 3347) X(killwatcher, 3348)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te3, n); }

// A play camera of the street from its position, target and third markers.
constexpr CameraSetup StreetCamera(int32_t pos, int32_t target, int32_t third, int32_t param226) {
  return UnitCamera(unit::te3, pos, target, third, param226, 60);
}

inline constexpr int32_t Mortar = 3404;  // the one mortar of all four alarms
inline constexpr int32_t FirstCar = 3403;  // the two cars, set going in this order
inline constexpr int32_t SecondCar = 3402;
inline constexpr int32_t FirstCarState = 0;
inline constexpr int32_t SecondCarState = 2;
inline constexpr int32_t EntryMarker = 4146;  // where a lagging partner is warped to
inline constexpr int32_t MoneyObject = 3436;
inline constexpr int32_t MoneyPickup = 1;
inline constexpr int32_t CarAmbush = 301;
inline constexpr int32_t Flankers = 304;
inline constexpr int32_t HeavyFight = 305;  // the second fight, with the heavy
inline constexpr int32_t FightGroup = 30;   // hidden for a player in volume 607
inline constexpr int32_t StreetGroup = 50;  // hidden once the heavy is down
inline constexpr int32_t MusicDucked = 50;
inline constexpr int32_t MusicFull = 100;
inline constexpr int32_t DuckTime = 30;

struct te3 {
  static constexpr frame::FixedString name = "te3";
  UNIT_VARIABLES(TE3_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<33> pending;

  using Spotlight = spotlight_handler<te3>;
  using Alarm = te::SearchlightAlarm<te3, unit::te3, Mortar, te3firemortar01>;
  using GroupHide = signalterraingrouphide<te3>;

  // The four searchlights, in the order they start, and their alarms (event00 blocks 2 to 5):
  // the once-flag and the alert wave (0: none).
  static constexpr Searchlight Searchlights[] = {{3418, 3419, spotted1},
                                                 {3421, 3420, spotted2},
                                                 {3422, 3423, spotted3},
                                                 {3424, 3425, spotted4}};
  static constexpr te::Alarm Alarms[] = {{Searchlights[0], spawn_alert_1, 302},
                                         {Searchlights[1], spawn_alert_2, 306},
                                         {Searchlights[2], spawn_alert_3, 307},
                                         {Searchlights[3], spawn_alert_4, 0}};

  static constexpr CameraSetup EntryCamera = StreetCamera(3439, 3440, 3440, 1);

  struct Event00 {
    Word unused;
    EntryCameraWords<te3> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<te3>::State warp;
      Spotlight::State lights[4];
      Word lineCursor;
    } block1;
    Alarm::Words block2;
    Alarm::Words block3;
    Alarm::Words block4;
    Alarm::Words block5;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::TimedBlockWords block2;
    VolumeCameraWords<te3> block3;
    VolumeCameraWords<te3> block4;
    frame::FlagOnlyWords block5;
  };
  struct Event02 {
    Word unused;
    VolumeCameraWords<te3> block0;
    MonitorCallWords<GroupHide> block1;
    frame::TimedBlockWords block2;
    struct {
      Word activeFlag;
      DialogueStates<te3, 5> talk;
      float waitTimer;
      Word lineCursor;
    } block3;
    VolumeCameraWords<te3> block4;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te3, 0, 0, 27>(C, R, S, E->block0, unit::te3, EntryCamera);
  }

  // event00 block 1: the first player in: a lagging partner warped in, the four searchlights set up
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, te3cameraintro) == 0 && AnyPlayerInUnit(S, unit::te3));
    EVENT_BLOCK(0, 1)
      Var(S, te3cameraintro) = 1;
      CALL(47, warplaggingplayertounitmarker<te3>, B.warp, unit::te3, InUnit(EntryMarker));
      StartSearchlights<te3, unit::te3>(B.lights, Searchlights);
    END_BLOCK
  }

  // event00 block 2: light 3418's first sighting: wave 302, then the mortar on spot target 3419
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    return Alarm::Prompt<2, 67, 69>(C, R, S, E->block2, Alarms[0]);
  }
  // event00 block 3: light 3421's first sighting: wave 306, then the mortar on spot target 3420
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    return Alarm::Prompt<3, 80, 82>(C, R, S, E->block3, Alarms[1]);
  }
  // event00 block 4: light 3422's first sighting: wave 307, then the mortar on spot target 3423
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    return Alarm::Prompt<4, 94, 96>(C, R, S, E->block4, Alarms[2]);
  }
  // event00 block 5: light 3424's first sighting: no wave, the mortar on spot target 3425
  static int32_t event00_block5(SCRIPT_ARGS, Event00* E) {
    return Alarm::Prompt<5, 109, 111>(C, R, S, E->block5, Alarms[3]);
  }

  // event01 block 0: player one in: the money pickup made known to the engine
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::te3,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 1: the money picked up: reported once
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_high01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 2: volume 606: the cars set going, and 100.0 after the second the ambush
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 606) && Var(S, carspeed01) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, carspeed01) = 1;
      WAIT_TIME(148, 45.0f);
      WAIT_UNTIL(149, frame::SetObjectState(S, FirstCar, FirstCarState));
      WAIT_UNTIL(152, frame::SetObjectState(S, SecondCar, SecondCarState));
      WAIT_TIME(153, 100.0f);
      S->StartWave(CarAmbush);
    END_BLOCK
  }

  // event01 block 3: a player in volume 606 gets camera state 2 and the camera at 3443 on 3444
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te3, 1, 3, 158>(C, R, S, E->block3, 2, unit::te3, 606,
                                             StreetCamera(3443, 3444, 3444, 0));
  }
  // event01 block 4: a player in volume 610 gets camera state 1 and the camera at 3439 on 3442
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te3, 1, 4, 160>(C, R, S, E->block4, 1, unit::te3, 610,
                                             StreetCamera(3439, 3442, 3440, 0));
  }

  // event01 block 5: volume 608 brings the flankers
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 608) && Var(S, flankersattack01) == 0);
    NO_WAIT_BLOCK
      Var(S, flankersattack01) = 1;
      S->StartWave(Flankers);
    END_BLOCK
  }

  // event02 block 0: a player in volume 607 gets camera state 3 and the camera at 3445 on 3448
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<te3, 2, 0, 174>(C, R, S, E->block0, 3, unit::te3, 607,
                                             StreetCamera(3445, 3448, 3446, 0));
  }

  // event02 block 1: group 30 hidden for a player in volume 607, polled every tick
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<te3, 2, 1, 175, GroupHide>(C, R, S, E->block1, unit::te3, 607,
                                                        InUnit(FightGroup));
  }

  // event02 block 2: volume 607: the second fight, the heavy's wave, 10.0 later
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, spawn2) == 0 && VolumeFired(S, R, 607));
    EVENT_BLOCK(2, 2)
      Var(S, spawn2) = 1;
      WAIT_TIME(183, 10.0f);
      S->StartWave(HeavyFight);
    END_BLOCK
  }

  // event02 block 3: the heavy's wave cleared with player one here: the story dialogue
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(WaveClearedExactly(S, HeavyFight) && Var(S, heavydead) == 0 &&
            PlayerOneInUnit(S, unit::te3));
    EVENT_BLOCK(2, 3)
      Var(S, heavydead) = 1;
      WAIT_UNTIL(194, frame::SetTerrainGroupHidden(S, R, StreetGroup, 1));
      S->RampSoundGroup(MixerMusic, MusicDucked, DuckTime);
      CALL(198, dialog_open<te3>, B.talk.open, "te");
      DIALOGUE_WATCHER(B.talk.watcher, "Te");
      DIALOGUE_LINE(201, B.talk.line[0], 603010, "vo\\dialog\\te\\DORVA_L06_STORY_001");
      DIALOGUE_LINE(202, B.talk.line[1], 603020, "vo\\dialog\\te\\KETH_L06_STORY_001");
      DIALOGUE_LINE(203, B.talk.line[2], 603030, "vo\\dialog\\te\\PELLOW_L06_OBJ_001");
      DIALOGUE_LINE(204, B.talk.line[3], 603040, "vo\\dialog\\te\\KETH_L06_OBJ_027");
      DIALOGUE_LINE(205, B.talk.line[4], 603050, "vo\\dialog\\te\\DORVA_L06_OBJ_001");
      CALL(206, dialogwatcher_end<te3>, B.talk.end);
      Var(S, triggermusicend) = 1;
      WAIT_TIME(208, 60.0f);
      S->RampSoundGroup(MixerMusic, MusicFull, DuckTime);
      CloseDialogueScreen(S);
      WAIT_TIME(214, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event02 block 4: a player in volume 609 gets camera state 2 and the camera at 3443 on 3444
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<te3, 2, 4, 218>(C, R, S, E->block4, 2, unit::te3, 609,
                                             StreetCamera(3443, 3444, 3444, 0));
  }

  // event03 block 0: on arrival the street's background, the mortar theme queued after it
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te3, 3, 0, 239>(
        C, R, S, B, mxguard01, {Channel1, "BG_TE1_01", 15, 30, 30.0f, "MX_TE4_01", 5}, mxpass1);
  }

  // event03 block 1: volume 606, the cars: the mortar theme, the background queued after it
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 606) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te3, 3, 1, 253>(
        C, R, S, B, mxguard02, {Channel0, "MX_TE4_01", 5, 30, 30.0f, "BG_TE1_01", 30}, mxpass2);
  }

  // event03 block 2: the story dialogue over: back to the background
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<te3, 3, 2, 267>(
        C, R, S, B, mxguard03, {Channel1, "BG_TE1_01", 30, 75, 75.0f, "BG_TE1_01", 30}, mxpass3);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4, &event00_block5>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(te3)
