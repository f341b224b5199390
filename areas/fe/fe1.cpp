// fe1, the front end: puts the front end's fixed camera in place whenever the engine raises the
// front-end camera flag of the unit record. Camera markers 2 and 3 are placements of unit 1.
#include "frame/unit.h"

namespace {

using namespace engine;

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
      WAIT_FOR(29, marker = S->FindPlacement(unit::fe1, 2));
      S->SetCameraPosition(marker, unit::fe1, 0);
      WAIT_FOR(30, marker = S->FindPlacement(unit::fe1, 3));
      S->SetCameraTarget(marker, unit::fe1, 0);
      WAIT_FOR(31, marker = S->FindPlacement(unit::fe1, 3));
      S->SetCameraThirdMarker(marker, unit::fe1, 0);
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
