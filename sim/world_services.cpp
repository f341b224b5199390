// The services that answer from the stand-in game or change it; every other service is logged
// and answers zero.
#include <string_view>

#include "sim/map_lookup.h"
#include "sim/text.h"
#include "sim/unit_names.h"
#include "sim/world.h"

namespace sim {
namespace {

// The game has two music channels, numbered 0 and 1.
bool IsChannel(int32_t channel) { return channel == 0 || channel == 1; }

}  // namespace

// Player records are checked first; for them AttrPlayerDown comes from the down field and every
// other attribute from their map. Unknown records and attributes never set answer 0.
int32_t World::GetObjectAttribute(GameObject* object, int32_t attribute) {
  if (PlayerState* p = PlayerOf(object)) {
    return attribute == engine::AttrPlayerDown ? p->down : ValueOr0(p->attributes, attribute);
  }
  ObjectState* o = ObjectOf(object);
  return o == nullptr ? 0 : ValueOr0(o->attributes, attribute);
}

// Reads by the (part, code) pair a MakePartAttributeParam value carries; the attribute argument is
// not used, and an unknown object or a value not made that way answers 0.
int32_t World::GetPartAttribute(GameObject* object, int32_t, MsgParam part) {
  ObjectState* o = ObjectOf(object);
  const MadeParam* p = Param(part);
  return o == nullptr || p == nullptr || !p->part ? 0 : ValueOr0(o->partAttributes, *p->part);
}

// argument is a made value for the moving and part codes and a plain number for the others; any
// other code, or a case whose test fails, changes nothing.
void World::SendMessage(GameObject* target, uint32_t code, Word argument) {
  const MadeParam* p = Param(argument);
  ObjectState* o = ObjectOf(target);
  // Only a position value moves anything, on players and objects alike; a facing value from
  // MakeFacingParam has no position and moves nothing.
  if ((code == engine::MsgWarpToPosition || code == engine::MsgSetFacing) && p && p->position) {
    MoveTo(target, *p->position, code == engine::MsgSetFacing);
  } else if (code == engine::MsgSetObjectState && o != nullptr) {
    // Stored raw, not looked up as a made value.
    o->objectState = argument;
  } else if (code == engine::MsgSetPartAttribute && o != nullptr && p != nullptr && p->part) {
    o->partAttributes[*p->part] = p->value;
  } else if (code == engine::MsgHoldPlayer && PlayerOf(target) == &Player(1)) {
    playerOneHeld = argument != 0;
  }
}

// MsgSetFacing writes the record's facing, MsgWarpToPosition its position; an address that is
// neither a player nor an object stays unchanged.
void World::MoveTo(GameObject* target, const Vec4& position, bool facing) {
  Vec4* place = nullptr;
  if (PlayerState* pl = PlayerOf(target))
    place = facing ? &pl->record.facing : &pl->record.position;
  if (ObjectState* o = ObjectOf(target)) place = facing ? &o->record.facing : &o->record.position;
  if (place != nullptr) *place = position;
}

void World::SpawnPlacement(Placement* placement) {
  // An address AddPlacement never returned is ignored.
  const std::pair<int32_t, int32_t>* key = KeyOf(placement);
  if (key == nullptr) return;
  placements_.at(*key).spawned = true;
  // Objects are keyed by number alone, so the placement's unit plays no part in which object it
  // spawns; a missing one is added with no capability flags.
  ObjectState* o = Object(key->second);
  if (o == nullptr) o = &AddObject(key->second);
  // The placement counts as spawned even then, but a killed or removed object stays gone.
  if (o->gone) return;
  o->live = true;
  // A placement spawned again after its object died brings a new one (a boss's guard who comes
  // back): not dead, not hit, not destroyed.
  int32_t& flags = o->attributes[engine::AttrStateFlags];
  // Only the dead, bit-26 and destroyed marks of an in-place death are cleared; other flag bits
  // and attributes stay.
  if (flags & engine::ObjectDeadBit) {
    flags &= ~(engine::ObjectDeadBit | engine::ObjectFlagBit26);
    o->attributes.erase(engine::AttrDestroyed);
  }
}

Placement* World::FindPlacement(int32_t unitNumber, int32_t objectNumber) {
  PlacementState* p = PlacementOf(unitNumber, objectNumber);
  return p == nullptr ? nullptr : &p->record;
}

// Needs the object both live and not gone, whereas FindObjectRecord below only needs it not gone.
GameObject* World::FindObject(int32_t objectNumber) {
  ObjectState* o = Object(objectNumber);
  return o != nullptr && o->live && !o->gone ? &o->record : nullptr;
}

GameObject* World::FindObjectRecord(int32_t objectNumber) {
  ObjectState* o = Object(objectNumber);
  return o != nullptr && !o->gone ? &o->record : nullptr;
}

// Null both for a unit never added and for one whose level data was removed.
TriggerTable* World::FindTriggerTable(int32_t unitNumber) {
  UnitState* u = Unit(unitNumber);
  return u == nullptr ? nullptr : u->record.triggerTable;
}

// The terrain-group handle is the TerrainGroupState's own address, which GroupOf maps back; null
// for an unknown unit record or a group never added.
TerrainGroup* World::FindTerrainGroup(UnitRecord* unit, int32_t groupNumber) {
  UnitState* u = UnitOf(unit);
  TerrainGroupState* g = u == nullptr ? nullptr : FindIn(u->groups, groupNumber);
  return reinterpret_cast<TerrainGroup*>(g);
}

UnitRecord* World::FindUnitRecord(int32_t unitNumber) {
  UnitState* u = Unit(unitNumber);
  return u == nullptr ? nullptr : &u->record;
}

// Any volume number asked for through a live table is created on demand, so the answer is null
// only when the table is unknown or its unit's level data was removed.
TriggerVolume* World::FindTriggerVolume(TriggerTable* table, int32_t volumeNumber) {
  UnitState* u = UnitOf(table);
  return u == nullptr ? nullptr : &AddVolume(u->number, volumeNumber).record;
}

// The mask last set by SetOccupants, 0 for an unknown record.
int32_t World::GetVolumeOccupants(TriggerVolume* volume) {
  VolumeState* v = VolumeOf(volume);
  return v == nullptr ? 0 : v->occupants;
}

// The facing text is fixed now, from the names the actor and reference have at this moment.
MsgParam World::MakeFacingParam(GameObject* actor, GameObject* reference,
                                const engine::FacingParam* record) {
  MadeParam p;
  p.facing = "facing(" + NameOf(actor) + ", " + NameOf(reference) + ", " + FacingText(record) + ")";
  return AddParam(std::move(p));
}

MsgParam World::MakePositionParam(const Vec4* vector) {
  MadeParam p;
  // The vector is copied, so later changes to it do not move a target; null gives a zero vector.
  p.position = vector == nullptr ? Vec4{} : *vector;
  return AddParam(std::move(p));
}

MsgParam World::MakePartAttributeParam(const char* part, const char* attribute, int32_t value) {
  MadeParam p;
  // Null strings are stored as empty, with flags kept so the log still prints null; for look-ups a
  // null part is the same as "".
  p.part = std::pair(part ? part : "", attribute ? attribute : "");
  p.partNull = part == nullptr;
  p.codeNull = attribute == nullptr;
  p.value = value;
  return AddParam(std::move(p));
}

// A set of (emitter, index) pairs, so playing twice then stopping once leaves it silent.
void World::PlayEmitterSound(uint32_t emitterHandle, int32_t index) {
  emitters_.insert({emitterHandle, index});
}

void World::StopEmitterSound(uint32_t emitterHandle, int32_t index) {
  emitters_.erase({emitterHandle, index});
}

// The count argument is not used; the object stays gone from then on.
void World::RemoveObject(GameObject* object, int32_t) {
  if (ObjectState* o = ObjectOf(object)) {
    o->live = false;
    o->gone = true;
  }
}

int32_t World::IsObjectGone(int32_t objectNumber) {
  ObjectState* o = Object(objectNumber);
  return o != nullptr && o->gone;
}

int32_t World::IsObjectBusy(GameObject* object, int32_t) {
  ObjectState* o = ObjectOf(object);
  return o != nullptr && o->busy;
}

// Both succeed for any non-null object; the numbers are not checked.
int32_t World::AttachToMount(GameObject* object, int32_t, int32_t) { return object != nullptr; }

int32_t World::AttachToObject(GameObject* object, int32_t, int32_t) { return object != nullptr; }

void World::SetObjectUnit(GameObject* object, int32_t unitNumber) {
  // The player record holds the unit in 16 bits, so the number is narrowed there.
  if (PlayerState* p = PlayerOf(object)) p->record.unitNumber = static_cast<int16_t>(unitNumber);
  if (ObjectState* o = ObjectOf(object)) o->unitNumber = unitNumber;
}

// Handles start at 1 and are never reused; a new line is pending and not playing, and a null path
// is stored as "".
VoiceHandle World::StartVoiceLine(const char* voicePath, uint32_t ownerHandle) {
  voices_[nextVoice_] = {voicePath ? voicePath : "", ownerHandle};
  return nextVoice_++;
}

int32_t World::IsVoiceLinePlaying(VoiceHandle handle) {
  auto* v = FindIn(voices_, handle);
  return v != nullptr && v->playing;
}

int32_t World::IsVoiceLinePending(VoiceHandle handle) {
  auto* v = FindIn(voices_, handle);
  return v != nullptr && v->pending;
}

// Goes the same way as the test-side calls, so the version moves too.
void World::PlayVoiceLine(VoiceHandle handle) { StartVoicePlayback(handle); }

void World::StopVoiceLine(VoiceHandle handle) { FinishVoiceLine(handle); }

// A new sound is not playing until PlaySound.
SoundHandle World::CreateSound(int32_t soundId, uint32_t ownerHandle) {
  sounds_[nextSound_] = {soundId, ownerHandle};
  return nextSound_++;
}

void World::PlaySound(SoundHandle handle, int32_t) {
  // A released sound never plays again.
  if (auto* s = FindIn(sounds_, handle)) s->playing = !s->released;
}

void World::ReleaseSound(SoundHandle handle) {
  if (auto* s = FindIn(sounds_, handle)) {
    s->playing = false;
    // The entry stays, so Sound(handle) still shows it released.
    s->released = true;
  }
}

void World::SetTerrainGroupHidden(TerrainGroup* group, int32_t hidden) {
  if (TerrainGroupState* g = GroupOf(group)) g->hidden = hidden != 0;
}

// The flag is set whatever the argument.
void World::SetTerrainGroupFlag(TerrainGroup* group, int32_t) {
  if (TerrainGroupState* g = GroupOf(group)) g->flagged = true;
}

// The level changes at once; the duration is not used. Groups start at 255.
void World::FadeTerrainGroup(TerrainGroup* group, int32_t level, int32_t) {
  if (TerrainGroupState* g = GroupOf(group)) g->level = level;
}

void World::SetUnitHidden(UnitRecord* unit, int32_t hidden) {
  if (UnitState* u = UnitOf(unit)) u->hidden = hidden != 0;
}

// xorshift32: the same sequence for a seed on every target.
int32_t World::RandomInt(int32_t low, int32_t high) {
  // The state moves on even when the range is empty, so each call uses one step whatever its
  // arguments.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  if (high <= low) return low;
  // The span is worked in unsigned arithmetic so even the widest range fits, and high itself is
  // never returned: low 1, high 4 gives span 3 and results 1 to 3.
  uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
  return static_cast<int32_t>(static_cast<uint32_t>(low) + random_ % span);
}

// The fade times are not used; a null or empty track silences the channel.
void World::SetMusicChannel(int32_t channel, const char* track, int32_t, int32_t) {
  if (!IsChannel(channel)) return;
  MusicChannelState& m = music_[static_cast<size_t>(channel)];
  m.track = track ? track : "";
  m.playing = !m.track.empty();
}

void World::QueueMusicTrack(int32_t flags, const char* track, int32_t) {
  // The channel is the low byte of flags, so 0x101 queues on channel 1; queuing does not start it
  // playing.
  int32_t channel = flags & 0xff;
  if (IsChannel(channel)) music_[static_cast<size_t>(channel)].queued = track ? track : "";
}

int32_t World::IsMusicChannelPlaying(int32_t channel) {
  return IsChannel(channel) && music_[static_cast<size_t>(channel)].playing;
}

int32_t World::IsButtonPressed(int32_t playerIndex, int32_t button) {
  return buttons_.contains({playerIndex, button});
}

int32_t World::IsUnitLoaded(const char* unitName) {
  // A name that is no unit becomes number 0 and is looked up as such; nothing is created, so a
  // unit never added answers 0.
  UnitState* u = Unit(UnitNumberOf(unitName));
  return u != nullptr && u->loaded;
}

int32_t World::GetUnitStatus(const char* unitName) {
  UnitState* u = Unit(UnitNumberOf(unitName));
  return u == nullptr ? 0 : u->status;
}

// An unknown name changes nothing. Otherwise both players move, present or not, and currentUnit is
// what the wave rules compare against.
void World::GoToUnit(const char* unitName) {
  int32_t number = UnitNumberOf(unitName);
  if (number == 0) return;
  currentUnit = number;
  for (PlayerState& p : players_) p.record.unitNumber = static_cast<int16_t>(number);
}

void World::OpenScreen(const char* name) {
  if (name == nullptr) return;
  if (std::string_view(name) == "chapterstats") chapterStatsOpen = true;
  // The equipment locker arms the players, whose weapons a unit may have taken away.
  if (std::string_view(name) == "locker") playerWeapons = true;
}

// The arguments come object first, but the placement key is (unit, object); answers 1 with the
// position written, 0 when there is no such placement or no out pointer.
int32_t World::GetMarkerPosition(Vec4* out, int32_t objectNumber, int32_t unitNumber) {
  PlacementState* p = PlacementOf(unitNumber, objectNumber);
  if (p == nullptr || out == nullptr) return 0;
  *out = p->record.position;
  return 1;
}

// The cast drops the fraction toward zero: 2.9 gives 2, -2.9 gives -2.
int32_t World::FloatToInt(float value) { return static_cast<int32_t>(value); }

// Player indices here start at 0, so index 1 is player two; the kind is not used and other indices
// are ignored.
void World::AwardCash(int32_t playerIndex, int32_t, float amount) {
  if (playerIndex == 0 || playerIndex == 1) Player(playerIndex + 1).cash += amount;
}

int32_t World::GetLanguageIndex(int32_t) { return languageIndex; }

int32_t World::IsEndGameCheckBusy() { return endGameCheckBusy; }

int32_t World::GetHostCharacter() { return hostCharacter; }

PlayerRecord* World::GetPlayerOne() { return &players_[0].record; }

// Player two's record is withheld while playerTwoPresent is false.
PlayerRecord* World::GetPlayerTwo() { return playerTwoPresent ? &players_[1].record : nullptr; }

int32_t World::IsCoopSession() { return coop; }

// A wave runs once in its level: started again while it runs, or once it was cleared in the
// unit the players are in, it stays as it is. A wave stopped or reset starts anew, and so does
// one cleared in another unit (another level's wave of that number).
void World::StartWave(int32_t waveId) {
  // Wave 3 ended in unit 5: after GoToUnit into unit 7 a StartWave(3) runs it again, while in unit
  // 5 it stays cleared.
  const int32_t state = Wave(waveId);
  if (state == engine::WaveRunning) return;
  // A cleared wave always has its unit recorded, since ClearWave and EndWave set both maps
  // together.
  if (state == engine::WaveCleared && waveClearedIn_[waveId] == currentUnit) return;
  waves_[waveId] = engine::WaveRunning;
}

int32_t World::IsWaveInState(int32_t waveId, int32_t state) { return Wave(waveId) == state; }

// The unit it was cleared in is kept but no longer read, since the state is no longer cleared.
void World::StopWave(int32_t waveId) { waves_[waveId] = engine::WaveNotStarted; }

void World::EndWave(int32_t waveId) {
  waves_[waveId] = engine::WaveCleared;
  waveClearedIn_[waveId] = currentUnit;
}

// Always reports success.
int32_t World::ResetWave(int32_t waveId) {
  waves_[waveId] = engine::WaveNotStarted;
  return 1;
}

// Choices are kept in call order, repeats included.
void World::RecordChoice(int32_t chapterIndex, int32_t choice) {
  choices_.push_back({chapterIndex, choice});
}

// Only the public moralityFlags map sets these; unset flags read 0.
int32_t World::GetMoralityFlag(int32_t n) { return ValueOr0(moralityFlags, n); }

void World::SetStoryFlag(int32_t index, int32_t value) { storyFlags[index] = value; }

int32_t World::GetStoryFlag(int32_t index) { return ValueOr0(storyFlags, index); }

}  // namespace sim
