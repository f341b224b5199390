// ma16, chapter 5: the short stop after the jet boss. The players arrive from ma15's fist bump;
// player one's first tick cuts to the unit's camera and hides ma99 and ma15, either player's
// finishes the unit change. Player one's presence then runs the scene: both players warped to
// their markers and held a while, an object goes to state 1, and three voice lines under a
// letterbox; then ma16 hides itself, shows ma99 and the fist bump takes the players on there.
// The music chain plays ma7's theme, then the jet fight's background, then ho3's.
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

#define MA16_VARIABLES(X)                                                                     \
  X(currentcam, 3138) X(cameraintro, 3139) X(ma16cameraintro, 3140)                           \
  X(buildingdestroyed, 3141) X(vohandle, 3142) X(triggermusicend, 3143) X(mxguard01, 3144)    \
  X(mxpass1, 3145) X(mxguard02, 3146) X(mxpass2, 3147) X(g_camerastate1, 3148)                \
  X(g_camerastate2, 3149) X(shield_attach, 3150) X(breachkaput, 3151) X(rnd_vo, 3152)         \
  X(voketh, 3153) X(vodorva, 3154) X(vo_guard, 3155) X(sfxalarm, 3156) X(runonce, 3157)       \
  X(waitingonload, 3158) X(health_checked, 3159) X(play, 3160) X(killwatcher, 3161)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma16, n); }

inline constexpr int32_t PlayerOneMark = 3263, PlayerTwoMark = 3264;
inline constexpr int32_t CameraPos = 3265, CameraTarget = 3266;
inline constexpr int32_t Building = 3261;  // goes to state 1 as the scene opens
inline constexpr int32_t RevealPos = 3267, RevealTarget = 3268, RevealCamera = 24;
inline constexpr int32_t QuietGroup = 59, VoiceGroup = 9;  // sound groups of the scene

struct ma16 {
  static constexpr frame::FixedString name = "ma16";
  UNIT_VARIABLES(MA16_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<9> pending;

  static constexpr CameraSetup ArrivalCamera =
      UnitCamera<22>(unit::ma16, CameraPos, CameraTarget, CameraTarget, 1, 60);

  // cameraone: the arrival's fixed camera from marker 3265 towards 3266.
  using cameraone =
      OpeningCut<ma16, "cameraone", unit::ma16, 1, 23, 24, 25, CameraPos, CameraTarget, 1>;

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      cameraone::State cut;
      Word lineCursor;
    } block0;
    struct {
      Word activeFlag;
      setcamera<ma16>::State camera;
      open_fistbump<ma16>::State arrival;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ma16>::State dorva;
      g_letterboxrevealinit<ma16>::State reveal;
      vo_only<ma16>::State keth;
      vo_only<ma16>::State dravelk;
      close_fistbump<ma16>::State fistbump;
      Word lineCursor;
    } block0;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: player one's first tick: the camera cut, ma99 and ma15 hidden
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::ma16) && Var(S, cameraintro) == 0);
    EVENT_BLOCK(0, 0)
      Var(S, cameraintro) = 1;
      frame::StartProcInBackground<cameraone>(pending, B.cut);
      WAIT_UNTIL(55, frame::SetUnitHidden(S, unit::ma99, 1));
      WAIT_UNTIL(56, frame::SetUnitHidden(S, unit::ma15, 1));
    END_BLOCK
  }

  // event00 block 1: either player's first tick: player one's camera, the unit change ended
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ma16) && Var(S, ma16cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ma16) && Var(S, ma16cameraintro) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, ma16cameraintro) = 1;
      CALL(71, setcamera<ma16>, B.camera, ViewNone, ArrivalCamera);
      CALL(72, open_fistbump<ma16>, B.arrival);
    END_BLOCK
  }

  // event01 block 0: the scene: players on their marks, three lines, then the fist bump to ma99
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::ma16) && Var(S, buildingdestroyed) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, buildingdestroyed) = 1;
      S->GoToUnit("Ma16");
      HoldForCutscene(S, PlayerOne);
      WAIT_UNTIL(99, WarpToMarker(S, PlayerOne, InUnit(PlayerOneMark)));
      WAIT_UNTIL(100, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoMark)));
      S->RampSoundGroup(QuietGroup, 300, 15);
      S->RampSoundGroup(VoiceGroup, 50, 15);
      WAIT_TIME(104, 60.0f);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(107, 1.0f);
      S->BeginScriptedScene();
      S->BeginScriptedScene();
      WAIT_UNTIL(115, frame::SetObjectState(S, Building, 1));
      WAIT_TIME(116, 30.0f);
      CALL(117, vo_only<ma16>, B.dorva, "vo\\dialog\\ma\\DORVA_L05_STORY_021", vohandle);
      CALL(120, g_letterboxrevealinit<ma16>, B.reveal, InUnit(RevealPos), InUnit(RevealTarget),
           RevealCamera);
      CALL(122, vo_only<ma16>, B.keth, "vo\\dialog\\ma\\KETH_L05_MORAL_001", vohandle);
      CALL(124, vo_only<ma16>, B.dravelk, "vo\\dialog\\ma\\DRAVELK_L05_MORAL_001", vohandle);
      S->RampSoundGroup(VoiceGroup, 50, 15);
      S->ShowText(TextNone);
      Var(S, triggermusicend) = 1;
      WAIT_TIME(132, 60.0f);
      S->RampSoundGroup(VoiceGroup, 50, 15);
      S->RampSoundGroup(QuietGroup, 100, 15);
      S->SetUnitHidden(R, 1);
      WAIT_UNTIL(147, frame::SetUnitHidden(S, unit::ma99, 0));
      frame::StartProcInBackground<close_fistbump<ma16>>(pending, B.fistbump, unit::ma16, "Ma99");
    END_BLOCK
  }

  // event02 block 0: ma7's theme on channel 0, the jet fight's background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma16, 2, 0, 168>(
        C, R, S, B, mxguard01, {Channel0, "MX_MA7_01", 30, 45, 60.0f, "BG_MA15_01", 30},
        mxpass1);
  }

  // event02 block 1: the scene over: the jet fight's background, ho3's queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 1)
      Var(S, mxguard02) = 1;
      frame::PlayMusic(S, Channel1, "BG_MA15_01", 30);
      frame::StopMusic(S, Channel0, 50);
      WAIT_TIME(182, 50.0f);
      frame::QueueMusic(S, "BG_HO3_01", Channel1, 30);
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma16)
