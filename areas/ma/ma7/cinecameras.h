// ma7's two cuts of its opening cinematic (camcineone, camcinetwo): a fixed camera, preset 25,
// from a position marker towards a target marker that is also its third marker.
#pragma once

#include "stdprocs/camera.h"

namespace ma {

template <class U, frame::FixedString Name, int PosLine, int TargetLine, int ThirdLine,
          int32_t Pos, int32_t Target>
struct CinematicCut {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  struct State {
    engine::Word runningFlag;
    frame::BlockWords block0;
  };
  static_assert(sizeof(State) == (1 + 2) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    engine::Placement* marker;
    const engine::Word pos = frame::UnitObjectRef(engine::unit::ma7, Pos);
    const engine::Word target = frame::UnitObjectRef(engine::unit::ma7, Target);
    PROC_BLOCK(0)
      WAIT_CAMERA_MARKERS(PosLine, TargetLine, ThirdLine, marker, pos, target, target);
      S->SelectCamera(25, 0);
      S->SetCameraParam(engine::CameraParam269, 200);
      S->ApplyCamera(engine::ApplyFixedCamera);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The guard's cut, then DRAVELK's.
template <class U>
using camcineone = CinematicCut<U, "camcineone", 108, 109, 110, 2921, 2922>;
template <class U>
using camcinetwo = CinematicCut<U, "camcinetwo", 120, 121, 122, 2923, 2924>;

}  // namespace ma
