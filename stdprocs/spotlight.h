// The searchlight the players sneak past: spotlight_handler spawns a searchlight and its carrier,
// mounts the light, and when a player comes within 250.0 of it sounds the alarm, sends the
// carrier onto that player and fixes it to him, and marks the caller's spotted variable. Once
// the light reaches its last stage after a sighting, both are detached, faded and removed.
#pragma once

#include "frame/unit.h"

namespace stdprocs {

using engine::Word;
using frame::Var;

inline constexpr int32_t SoundSearchlightAlarm = 1914;
inline constexpr float SpotlightReach = 250.0f;   // a player this close (or closer) is seen
inline constexpr int32_t LightSpottedState = 1;   // the searchlight's state on a sighting
inline constexpr int32_t CarrierChaseState = 4;   // the carrier's state on a sighting
inline constexpr int32_t LightMount = -1;         // the light's mount on its carrier
inline constexpr int32_t LightLastStage = 2;      // the light's use state that ends it
inline constexpr int16_t CarrierHeight = 10;      // the carrier rides this high over the player
inline constexpr int16_t LightFadeA = 0;          // moveParamA/B before the light fades out
inline constexpr int16_t LightFadeB = 60;

// Player `who` within reach of the searchlight: both positions go through the probe vectors and
// the squared distance over all three axes is compared, the bound included.
inline bool PlayerInSearchlight(engine::HostServices* S, engine::GameObject* light,
                                engine::PlayerRecord* who) {
  frame::Copy(S->probePositionA, light->position);
  frame::Copy(S->probePositionB, who->position);
  return frame::WithinRadius(S->probePositionA, S->probePositionB, SpotlightReach);
}

template <class U>
struct spotlight_handler {
  static constexpr frame::FixedString procName = "spotlight_handler";
  static constexpr bool entryBlock = true;
  struct Params {
    Word spotlight;
    Word spot_target;
    Word spotted_ref;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 4 * 3 + 3) * 4);

  static int32_t& Spotted(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.spotted_ref);
  }
  static int32_t Light(const Params& p) { return frame::RefObject(p.spotlight); }
  static int32_t Carrier(const Params& p) { return frame::RefObject(p.spot_target); }

  // The trigger of a player's sighting: the light is there, the player within reach, and nobody
  // spotted yet.
  static bool Sighting(engine::HostServices* S, const Params& p, engine::PlayerRecord* who) {
    engine::GameObject* light = S->FindObject(Light(p));
    return light != nullptr && PlayerInSearchlight(S, light, who) && Spotted(S, p) == 0;
  }

  // block 0: carrier and light placed, and a moment later the light mounted on its carrier
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      frame::SpawnPlacement(S, p.spot_target);
      frame::SpawnPlacement(S, p.spotlight);
      WAIT_TIME(1379, 1.0f);
      WAIT_UNTIL(1380, frame::AttachObjectToMount(S, Light(p), Carrier(p), LightMount));
    END_BLOCK
  }

  // The sighting of one player (blocks 1 and 2, each with its own lines): the alarm, the light
  // and its carrier switched, the carrier sent onto the player and fixed to him, the caller told
  template <int Block, int LightLine, int CarrierLine, int PauseLine, int MoveLine, int AttachLine>
  static int32_t SightingBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, const Params& p,
                               engine::PlayerRecord* who) {
    engine::GameObject* carrier;
    BLOCK(frame::ProcTrace<U::name, procName, Block>)
      Var(S, U::sfxalarm) = S->CreateSound(SoundSearchlightAlarm, R->ownerHandle);
      WAIT_UNTIL(LightLine, frame::SetObjectState(S, Light(p), LightSpottedState));
      WAIT_UNTIL(CarrierLine, frame::SetObjectState(S, Carrier(p), CarrierChaseState));
      S->PlaySound(Var(S, U::sfxalarm), 0);
      WAIT_TIME(PauseLine, 1.0f);
      WAIT_FOR(MoveLine, carrier = S->FindObject(Carrier(p)));
      frame::MoveToTarget(S, carrier, engine::AsObject(who), 0, 0, 0, CarrierHeight);
      WAIT_UNTIL(AttachLine, frame::AttachObjectToObject(S, Carrier(p), who->objectNumber));
      Spotted(S, p) = 1;
    END_BLOCK
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Sighting(S, P->params, S->GetPlayerOne()));
    return SightingBlock<1, 1390, 1391, 1393, 1394, 1395>(C, R, S, B, P->params,
                                                          S->GetPlayerOne());
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Sighting(S, P->params, S->GetPlayerTwo()));
    return SightingBlock<2, 1405, 1406, 1408, 1409, 1410>(C, R, S, B, P->params,
                                                          S->GetPlayerTwo());
  }

  // block 3: the light's last stage after a sighting: it fades out and goes, the caller told
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    const Params& p = P->params;
    engine::GameObject* o;
    TRIGGER(frame::ObjectAttributeIs(S, Light(p), engine::AttrUseState, LightLastStage) &&
            Spotted(S, p) == 1);
    PROC_BLOCK(3)
      WAIT_FOR(1418, o = frame::FindObjectOrRecord(S, Carrier(p)));
      S->DetachObject(o);
      WAIT_FOR(1419, o = frame::FindObjectOrRecord(S, Light(p)));
      S->DetachObject(o);
      WAIT_FOR(1420, o = S->FindObject(Light(p)));
      o->moveParamA = LightFadeA;
      WAIT_FOR(1421, o = S->FindObject(Light(p)));
      o->moveParamB = LightFadeB;
      WAIT_FOR(1422, o = S->FindObject(Light(p)));
      S->StartObjectFadeOut(o);
      WAIT_TIME(1423, 60.0f);
      WAIT_UNTIL(1424, frame::RemoveObjectWait(S, p.spot_target));
      WAIT_UNTIL(1425, frame::RemoveObjectWait(S, p.spotlight));
      Spotted(S, p) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3)
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3>(C, R, S, P);
  }
};

// A searchlight a unit sets up: the light, the spot target it is mounted on (which a sighting
// sends onto the spotted player and fixes to him), and the unit's variable the sighting sets.
struct Searchlight {
  int32_t light;
  int32_t spotTarget;
  int32_t spotted;
};

// The searchlights of unit U (number `Unit`) started in the order of its table, each as its own
// spotlight_handler in the background; a light whose handler still runs is left as it is.
template <class U, int32_t Unit, std::size_t N>
void StartSearchlights(typename spotlight_handler<U>::State (&states)[N],
                       const Searchlight (&lights)[N]) {
  for (std::size_t k = 0; k < N; ++k) {
    frame::StartProcInBackground<spotlight_handler<U>>(
        U::pending, states[k], frame::UnitObjectRef(Unit, lights[k].light),
        frame::UnitObjectRef(Unit, lights[k].spotTarget), lights[k].spotted);
  }
}

}  // namespace stdprocs
