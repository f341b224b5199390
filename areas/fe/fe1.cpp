// fe1, the front end: puts the front end's fixed camera in place whenever the engine raises the
// front-end camera flag of the unit record. Camera markers 2 and 3 are placements of unit 1.
#include "frame/unit.h"
#include "stdprocs/camera.h"

namespace {

using namespace engine;

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::fe1, n); }

struct fe1 {
  static constexpr frame::FixedString name = "fe1";

  struct Event00 {
    Word unused;
    frame::BlockWords block0;
  };
  static inline Event00 event00;

  // event00 block 0: camera at marker 2, looking at marker 3, front-end preset
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    Placement* marker;
    TRIGGER(R->stateFlags & UnitFlagFrontEndCamera);
    EVENT_BLOCK(0, 0)
      WAIT_CAMERA_MARKERS(29, 30, 31, marker, InUnit(2), InUnit(3), InUnit(3));
      S->SelectCamera(CameraPresetFrontEnd, 0);
      S->SetCameraParam(CameraParam269, 200);
      S->SetCameraParam(CameraParam226, 0);
      S->ApplyCamera(ApplyFixedCamera);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) { frame::EventRunner<&event00_block0>(C, R, S, &event00); }
};
static_assert(sizeof(fe1::Event00) == 3 * 4);

}  // namespace

UNIT_INITIALISER(fe1)
