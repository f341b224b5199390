// The patient world's one scheduler: what each question waits for, what answers it, and when.
#include "sim/patient_world.h"

#include <algorithm>
#include <iterator>

#include "sim/text.h"
#include "sim/unit_names.h"

namespace sim {
namespace {

using Q = Question;

// For each kind of question: whether its cause holds, and the event that answers it (made
// through the world's own changes) with the line the log shows for it.
struct Rule {
  bool (*caused)(PatientWorld& w, const Q& q);
  std::string (*happen)(PatientWorld& w, const Q& q);
};

constexpr Rule rules[] = {
    // Volume
    {[](PatientWorld& w, const Q& q) {
       const VolumeState* v = w.Volume(q.a, q.b);
       return v == nullptr || (v->record.volumeFlags & engine::VolumeFiredBit) == 0;
     },
     [](PatientWorld& w, const Q& q) {
       w.FireVolume(q.a, q.b);
       w.SetOccupants(q.a, q.b, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
       return RecordName("volume", q.a, q.b) + " fired";
     }},
    // Wave
    {[](PatientWorld& w, const Q& q) { return w.Wave(q.a) == engine::WaveRunning; },
     [](PatientWorld& w, const Q& q) {
       w.ClearWave(q.a);
       return "wave " + std::to_string(q.a) + " cleared";
     }},
    // Object
    {[](PatientWorld& w, const Q& q) {
       const ObjectState* o = w.Object(q.a);
       return o != nullptr && !o->gone;
     },
     [](PatientWorld& w, const Q& q) {
       w.KillObject(q.a);
       return RecordName("object", q.a) + " gone";
     }},
    // VoicePending
    {[](PatientWorld& w, const Q& q) {
       const VoiceLineState* v = w.Voice(q.a);
       return v != nullptr && v->pending && w.PlayRequested(q.a);
     },
     [](PatientWorld& w, const Q& q) {
       w.StartVoicePlayback(q.a);
       return "voice line " + std::to_string(q.a) + " playing";
     }},
    // VoicePlaying
    {[](PatientWorld& w, const Q& q) {
       const VoiceLineState* v = w.Voice(q.a);
       return v != nullptr && v->playing;
     },
     [](PatientWorld& w, const Q& q) {
       w.FinishVoiceLine(q.a);
       return "voice line " + std::to_string(q.a) + " finished playing";
     }},
    // Button
    {[](PatientWorld& w, const Q& q) { return w.World::IsButtonPressed(q.a, q.b) == 0; },
     [](PatientWorld& w, const Q& q) {
       w.SetButton(q.a, q.b, true);
       return w.NameOf(&w.Player(q.a + 1).record) + " pressed button " + std::to_string(q.b);
     }},
    // Busy
    {[](PatientWorld& w, const Q& q) {
       const ObjectState* o = w.Object(q.a);
       return o != nullptr && o->busy;
     },
     [](PatientWorld& w, const Q& q) {
       w.SetBusy(q.a, false);
       return RecordName("object", q.a) + " quiet";
     }},
    // Music
    {[](PatientWorld& w, const Q& q) { return w.Music(q.a).playing; },
     [](PatientWorld& w, const Q& q) {
       w.StopMusic(q.a);
       return "music channel " + std::to_string(q.a) + " quiet";
     }},
    // PlayerDown
    {[](PatientWorld& w, const Q& q) { return w.Player(q.a).down != 0; },
     [](PatientWorld& w, const Q& q) {
       w.SetPlayerDown(q.a, 0);
       return w.NameOf(&w.Player(q.a).record) + " up";
     }},
    // UnitLoaded
    {[](PatientWorld& w, const Q& q) {
       const UnitState* u = w.Unit(q.a);
       return u == nullptr || !u->loaded;
     },
     [](PatientWorld& w, const Q& q) {
       w.LoadUnit(q.a);
       return std::string("unit ") + UnitNameOf(q.a) + " loaded";
     }},
};
static_assert(std::size(rules) == Q::UnitLoaded + 1, "one rule per kind of question");

const Rule& RuleOf(const Q& q) { return rules[q.kind]; }

}  // namespace

PatientWorld::PatientWorld(int32_t patience, uint32_t seed) : World(seed), patience_(patience) {}

std::string PatientWorld::NextTick() {
  if (held_) SetButton(held_->a, held_->b, false);
  held_.reset();
  for (Waiting& w : waiting_) {
    w.count = w.askedInCause ? w.count + 1 : 0;
    w.askedInCause = false;
  }
  auto next = std::find_if(waiting_.begin(), waiting_.end(), [this](const Waiting& w) {
    return w.count > 0 && RuleOf(w.question).caused(*this, w.question);
  });
  if (next == waiting_.end() || next->count < patience_) return {};
  const Question answered = next->question;
  waiting_.erase(next);
  for (Waiting& w : waiting_) w.count = 0;
  if (answered.kind == Question::Button) held_ = answered;
  return RuleOf(answered).happen(*this, answered);
}

void PatientWorld::Ask(const Question& question) {
  auto it = std::find_if(waiting_.begin(), waiting_.end(),
                         [&](const Waiting& w) { return w.question == question; });
  if (it == waiting_.end()) it = waiting_.insert(waiting_.end(), Waiting{question});
  it->askedInCause = it->askedInCause || RuleOf(question).caused(*this, question);
}

void PatientWorld::MakeUnit(int32_t unit) {
  if (Unit(unit) == nullptr && UnitNameOf(unit) != nullptr) AddUnit(unit).loaded = false;
}

void PatientWorld::MakeObject(int32_t number) {
  if (Object(number) == nullptr) AddObject(number);
}

void PatientWorld::MakePlacement(int32_t unit, int32_t object) {
  if (PlacementOf(unit, object) == nullptr) AddPlacement(unit, object);
}

Placement* PatientWorld::FindPlacement(int32_t unitNumber, int32_t objectNumber) {
  MakePlacement(unitNumber, objectNumber);
  return World::FindPlacement(unitNumber, objectNumber);
}

GameObject* PatientWorld::FindObject(int32_t objectNumber) {
  MakeObject(objectNumber);
  return World::FindObject(objectNumber);
}

GameObject* PatientWorld::FindObjectRecord(int32_t objectNumber) {
  MakeObject(objectNumber);
  return World::FindObjectRecord(objectNumber);
}

TriggerTable* PatientWorld::FindTriggerTable(int32_t unitNumber) {
  MakeUnit(unitNumber);
  return World::FindTriggerTable(unitNumber);
}

TerrainGroup* PatientWorld::FindTerrainGroup(UnitRecord* unit, int32_t groupNumber) {
  if (UnitState* u = UnitOf(unit); u != nullptr && Group(u->number, groupNumber) == nullptr) {
    AddTerrainGroup(u->number, groupNumber);
  }
  return World::FindTerrainGroup(unit, groupNumber);
}

UnitRecord* PatientWorld::FindUnitRecord(int32_t unitNumber) {
  MakeUnit(unitNumber);
  return World::FindUnitRecord(unitNumber);
}

int32_t PatientWorld::GetMarkerPosition(Vec4* out, int32_t objectNumber, int32_t unitNumber) {
  MakePlacement(unitNumber, objectNumber);
  return World::GetMarkerPosition(out, objectNumber, unitNumber);
}

TriggerVolume* PatientWorld::FindTriggerVolume(TriggerTable* table, int32_t volumeNumber) {
  if (UnitState* u = UnitOf(table)) Ask({Question::Volume, u->number, volumeNumber});
  return World::FindTriggerVolume(table, volumeNumber);
}

int32_t PatientWorld::GetVolumeOccupants(TriggerVolume* volume) {
  if (VolumeState* v = VolumeOf(volume)) Ask({Question::Volume, v->unitNumber, v->number});
  return World::GetVolumeOccupants(volume);
}

int32_t PatientWorld::IsWaveInState(int32_t waveId, int32_t state) {
  if (state == engine::WaveCleared) Ask({Question::Wave, waveId});
  return World::IsWaveInState(waveId, state);
}

int32_t PatientWorld::GetObjectAttribute(GameObject* object, int32_t attribute) {
  if (PlayerState* p = PlayerOf(object); p != nullptr && attribute == engine::AttrPlayerDown) {
    Ask({Question::PlayerDown, p == &Player(1) ? 1 : 2});
  }
  if (ObjectState* o = ObjectOf(object); o != nullptr && attribute == engine::AttrStateFlags) {
    Ask({Question::Object, o->number});
  }
  return World::GetObjectAttribute(object, attribute);
}

int32_t PatientWorld::IsObjectGone(int32_t objectNumber) {
  MakeObject(objectNumber);
  Ask({Question::Object, objectNumber});
  return World::IsObjectGone(objectNumber);
}

int32_t PatientWorld::IsVoiceLinePending(VoiceHandle handle) {
  if (Voice(handle) != nullptr) Ask({Question::VoicePending, handle});
  return World::IsVoiceLinePending(handle);
}

int32_t PatientWorld::IsVoiceLinePlaying(VoiceHandle handle) {
  if (Voice(handle) != nullptr) Ask({Question::VoicePlaying, handle});
  return World::IsVoiceLinePlaying(handle);
}

int32_t PatientWorld::IsButtonPressed(int32_t playerIndex, int32_t button) {
  if (playerIndex == engine::ButtonPlayerOne || playerIndex == engine::ButtonPlayerTwo) {
    Ask({Question::Button, playerIndex, button});
  }
  return World::IsButtonPressed(playerIndex, button);
}

int32_t PatientWorld::IsObjectBusy(GameObject* object, int32_t zero) {
  if (ObjectState* o = ObjectOf(object)) Ask({Question::Busy, o->number});
  return World::IsObjectBusy(object, zero);
}

int32_t PatientWorld::IsMusicChannelPlaying(int32_t channel) {
  if (channel == engine::Channel0 || channel == engine::Channel1) Ask({Question::Music, channel});
  return World::IsMusicChannelPlaying(channel);
}

int32_t PatientWorld::IsUnitLoaded(const char* unitName) {
  if (const int32_t unit = UnitNumberOf(unitName); unit != 0) Ask({Question::UnitLoaded, unit});
  return World::IsUnitLoaded(unitName);
}

void PatientWorld::PlayVoiceLine(VoiceHandle handle) {
  if (Voice(handle) != nullptr) toPlay_.insert(handle);
}

}  // namespace sim
