// ma15's camera procedures: each, with no parameters, runs one shared camera procedure at its
// line and ends. The play cameras for both players (conditionalsetcamera over the whole range,
// so both get it) and the fight's cut-ins (setcamera for no player's view in particular).
#pragma once

#include "areas/ma/ma15/jet.h"
#include "stdprocs/camera.h"

namespace ma {

using stdprocs::CameraSetup;

// A camera of the jet's unit from its position, target and third markers: preset 22, param226
// 0, blend 60.
constexpr CameraSetup FightCamera(int32_t pos, int32_t target, int32_t third) {
  return stdprocs::UnitCamera<22>(JetUnit, pos, target, third, 0, 60);
}

// Both players' camera state moves to NewState and both get the camera.
template <class U, frame::FixedString Name, int Line, int32_t NewState, CameraSetup Camera>
struct PlayCameraProc {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  using Call = stdprocs::conditionalsetcamera<U>;
  struct State {
    Word runningFlag;
    struct {
      Word activeFlag;
      typename Call::State camera;
      Word lineCursor;
    } block0;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      CALL(Line, Call, B.camera, 0, -1, NewState, Camera);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The camera set for no player's view in particular.
template <class U, frame::FixedString Name, int Line, CameraSetup Camera>
struct CutInCameraProc {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  using Call = stdprocs::setcamera<U>;
  struct State {
    Word runningFlag;
    struct {
      Word activeFlag;
      typename Call::State camera;
      Word lineCursor;
    } block0;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      CALL(Line, Call, B.camera, engine::ViewNone, Camera);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The near side, the far side and the two views between them.
template <class U>
using cameraone = PlayCameraProc<U, "cameraone", 236, 1, FightCamera(3243, 3244, 3244)>;
template <class U>
using cameratwo = PlayCameraProc<U, "cameratwo", 243, 2, FightCamera(3245, 3246, 3246)>;
template <class U>
using camerathree = PlayCameraProc<U, "camerathree", 250, 3, FightCamera(3247, 3248, 3248)>;
template <class U>
using camerafour = PlayCameraProc<U, "camerafour", 257, 4, FightCamera(3249, 3250, 3250)>;
// The barrage's and the burn's cut-ins, and the return to the near side after them.
template <class U>
using camerafive = CutInCameraProc<U, "camerafive", 264, FightCamera(3251, 3244, 3252)>;
template <class U>
using cameranine = CutInCameraProc<U, "cameranine", 279, FightCamera(3259, 3244, 3260)>;
template <class U>
using cameraonereturn = CutInCameraProc<U, "cameraonereturn", 287, FightCamera(3243, 3252, 3244)>;

}  // namespace ma
