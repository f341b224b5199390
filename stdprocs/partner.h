// The co-op alley-oop boost (alley_oop), and the partner cut off from player one and joining
// again (partner_separation_aggro, player_partner_rejoin).
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop_prompt.h"
#include "stdprocs/players.h"

namespace stdprocs {

inline constexpr int32_t AlleyOopUsed = 1;         // the prompt object's use state once used
inline constexpr int32_t PartnerAiTutorial = 20;   // MsgSetAiMode: the partner in the tutorial
inline constexpr int32_t PartnerAiSeparated = 18;  // MsgSetAiMode: the partner fights on alone
inline constexpr int32_t PartnerAiJoined = 0;      // MsgSetAiMode: the partner follows again
inline constexpr float PartnerSettleTime = 1.0f;
inline constexpr int32_t AlleyOopParam269 = 400;   // the scene camera
inline constexpr int32_t AlleyOopBlend = 60;
inline constexpr int16_t BoostMountOne = -2;   // player one's place at the scene marker
inline constexpr int16_t BoostMountTwo = -1;   // player two's, giving the boost
inline constexpr int16_t LaunchMountOne = -3;  // player one's flight once the screen is back

// The partner's AI mode; only when the game has a player two record.
inline void SetPartnerAiMode(engine::HostServices* S, int32_t mode) {
  if (engine::PlayerRecord* two = S->GetPlayerTwo()) {
    S->SendMessage(engine::AsObject(two), engine::MsgSetAiMode, mode);
  }
}

// Links or unlinks player two to player one; only when the game has a player two record.
inline void LinkPlayerTwo(engine::HostServices* S, int32_t on) {
  if (S->GetPlayerTwo() != nullptr) S->SetPlayerTwoLinked(on);
}

inline void SeparatePartner(engine::HostServices* S) {
  SetPartnerAiMode(S, PartnerAiSeparated);
  S->SetPartnerJoined(0);
}

inline void RejoinPartner(engine::HostServices* S) {
  SetPartnerAiMode(S, PartnerAiJoined);
  S->SetPartnerJoined(1);
  S->SetPlayerCrouch(S->GetPlayerOne(), 0);
  LinkPlayerTwo(S, 1);
}

// An event block (block `Block` of event `Event` of unit U): a player (ViewPlayerOne or
// ViewPlayerTwo) in the vent's exit volume gets the vent camera and its sound, on every tick.
template <class U, int Event, int Block, int Line, int32_t Player>
int32_t VentCameraBlock(SCRIPT_ARGS, PlayerCameraWords<U>& B, int32_t volume,
                        const CameraSetup& camera) {
  TRIGGER(frame::PlayerInVolume(S, R, volume, frame::OccupantBit(Player)));
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    frame::RestoreSurroundingSound(S);
    CALL(Line, setcamera<U>, B.call, Player, camera);
  END_BLOCK
}

// A change of the partner's behaviour, then a short settle before the caller goes on.
template <class U, frame::FixedString Name, int Line, auto Change>
struct PartnerBehaviour {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
  };
  static_assert(sizeof(State) == (1 + 3) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      Change(S);
      WAIT_TIME(Line, PartnerSettleTime);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

template <class U>
using partner_separation_aggro =
    PartnerBehaviour<U, "partner_separation_aggro", 1147, &SeparatePartner>;
template <class U>
using player_partner_rejoin = PartnerBehaviour<U, "player_partner_rejoin", 1171, &RejoinPartner>;

// Started once in the background: the prompt object's prompt while both players are ready, and
// the boost scene once the object reports use state 1 (whoever stands where). The scene leaves
// player one crouched under the closing camera and the partner separated.
template <class U>
struct alley_oop {
  static constexpr frame::FixedString procName = "alley_oop";
  static constexpr bool entryBlock = false;
  struct Params {
    Word scene_marker;
    Word camera_pos;
    Word camera_target;
    Word camera_id;
    Word end_camera_pos;
    Word end_camera_target;
    Word end_camera_id;
    Word end_camera_param269;
    Word prompt_object;
    Word unit_number;
    Word guard_ref;
    Word showicon_ref;
  };
  struct SceneWords {
    Word activeFlag;
    float waitTimer;
    typename setcamera<U>::State camera;       // line 1075
    typename setcamera<U>::State cameraAgain;  // line 1098
    typename setcamera<U>::State endCamera;    // line 1125
    typename partner_separation_aggro<U>::State separation;
    Word lineCursor;
  };
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    SceneWords block4;
    Params params;
  };
  static_assert(sizeof(SceneWords) == (1 + 1 + 3 * 11 + 4 + 1) * 4);
  static_assert(sizeof(State) == (1 + 1 + 1 + 2 + 2 + 40 + 12) * 4);

  using Prompt = CoopPrompt<U, procName, 1045, 1053>;

  static int32_t block0(SCRIPT_ARGS, State* P) {
    return Prompt::ClearGuard(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return Prompt::RaiseGuard(C, R, S, P->block1, P->params);
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return Prompt::Show(C, R, S, P->block2, P->params.prompt_object, P->params);
  }
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return Prompt::Hide(C, R, S, P->block3, P->params.prompt_object, P->params);
  }

  static CameraSetup SceneCamera(const Params& p) {
    return {p.camera_pos, p.camera_target, p.camera_target, p.camera_id,
            AlleyOopParam269, 1, AlleyOopBlend};
  }
  static CameraSetup EndCamera(const Params& p) {
    return {p.end_camera_pos, p.end_camera_target, p.end_camera_target, p.end_camera_id,
            p.end_camera_param269, 1, 0};
  }

  // block 4: the boost scene, from the black fade to the partner's separation
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    const Params& p = P->params;
    const int32_t marker = frame::RefObject(p.scene_marker);
    TRIGGER(frame::ObjectAttributeIs(S, frame::RefObject(p.prompt_object), engine::AttrUseState,
                                     AlleyOopUsed));
    PROC_BLOCK(4)
      LinkPlayerTwo(S, 0);
      S->FadeScreenLayer(engine::LayerBlack, 100, 15);
      C->modeFlags |= engine::ModeScriptedSequence;
      WAIT_TIME(1067, 30.0f);
      S->SetRevealMode(1);
      CALL(1075, setcamera<U>, B.camera, engine::ViewNone, SceneCamera(p));
      WAIT_TIME(1076, 2.0f);
      BeginHeldScene(S, engine::MsgPrepareForAnimation);
      WAIT_UNTIL(1085, PlayerFacesObject(S, PlayerOne, marker, TurnFacing(1, 5)));
      WAIT_UNTIL(1088, PlayerFacesObject(S, PlayerTwo, marker, TurnFacing(0, 5)));
      WAIT_UNTIL(1092, PlayerMovesToObject(S, PlayerOne, marker, BoostMountOne));
      WAIT_UNTIL(1093, PlayerMovesToObject(S, PlayerTwo, marker, BoostMountTwo));
      CALL(1098, setcamera<U>, B.cameraAgain, engine::ViewNone, SceneCamera(p));
      S->FadeScreenLayer(engine::LayerBlack, 0, 15);
      WAIT_TIME(1102, 90.0f);
      S->ReportGameEvent(engine::EventAlleyOop);
      WAIT_UNTIL(1107, PlayerMovesToObject(S, PlayerOne, marker, LaunchMountOne));
      S->RampSoundGroup(39, 200, 30);
      S->RampSoundGroup(66, 200, 30);
      S->RampSoundGroup(6, 50, 30);
      WAIT_UNTIL(1114, frame::RemoveObjectWait(S, p.scene_marker));
      HoldPlayers(S, 0);
      S->SetPlayerCrouch(S->GetPlayerOne(), 1);
      S->SetRevealMode(0);
      CALL(1125, setcamera<U>, B.endCamera, engine::ViewPlayerOne, EndCamera(p));
      WAIT_TIME(1128, 1.0f);
      S->EndScriptedScene();
      C->modeFlags &= ~engine::ModeScriptedSequence;
      CALL(1133, partner_separation_aggro<U>, B.separation);
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

}  // namespace stdprocs
