// Setting up the stand-in game, the things that happen in it, and the names of its records.
#include "sim/world.h"

#include "sim/map_lookup.h"
#include "sim/text.h"

namespace sim {
namespace {

// Made message arguments are numbered from here, far from any number a script passes.
constexpr MsgParam ParamBase = 0x7E000000;
// Each unit's record gets this plus its number as its owner handle, so unit 5's handle is 1005.
constexpr uint32_t OwnerHandleBase = 1000;

}  // namespace

// Both players' records point at their own kind and carry object numbers 9001 and 9002, printing
// as "player1" and "player2"; the pointers stay good because a World can be neither copied nor
// assigned.
World::World(uint32_t seed) {
  for (int i = 0; i < 2; ++i) {
    PlayerState& p = players_[static_cast<size_t>(i)];
    p.record.kind = &p.kind;
    p.record.objectNumber = 9001 + i;
    Name(&p.record, "player" + std::to_string(i + 1));
  }
  Seed(seed);
}

// Players are numbered from 1, so Player(1) is slot 0; any number but 1 or 2 makes at() throw
// std::out_of_range.
PlayerState& World::Player(int number) { return players_.at(static_cast<size_t>(number - 1)); }

// Adding the same (unit, object) again keeps the existing state, including whether it spawned, and
// only moves its position and renames it.
PlacementState& World::AddPlacement(int32_t unit, int32_t object, Vec4 position) {
  Changed();
  const auto [it, added] = placements_.try_emplace({unit, object});
  PlacementState& p = it->second;
  p.record.position = position;
  Name(&p.record, RecordName("placement", unit, object));
  // The key's address inside the map node stays fixed, so it is registered once, when the node is
  // made, and KeyOf hands it back to SpawnPlacement.
  if (added) placementsByRecord_[&p.record] = &it->first;
  return p;
}

PlacementState* World::PlacementOf(int32_t unit, int32_t object) {
  return FindIn(placements_, std::pair(unit, object));
}

// Adding a number again keeps the object's attributes and its live and gone flags but overwrites
// its capability flags.
ObjectState& World::AddObject(int32_t number, uint32_t capabilityFlags) {
  Changed();
  ObjectState& o = objects_[number];
  o.number = number;
  o.kind.capabilityFlags = capabilityFlags;
  o.record.kind = &o.kind;
  Name(&o.record, RecordName("object", number));
  objectsByRecord_[&o.record] = &o;
  return o;
}

ObjectState* World::FindObjectState(int32_t number) {
  ObjectState* o = FindIn(objects_, number);
  // Remembering the hit lets the inline Object answer the next question about the same number
  // without a map look-up.
  if (o != nullptr) lastObject_ = o;
  return o;
}

UnitState& World::AddUnit(int32_t unit) {
  // The last unit found is returned without touching the map; a hit there is never new, so it
  // moves no version.
  if (lastUnit_ != nullptr && lastUnit_->number == unit) return *lastUnit_;
  auto [it, added] = units_.try_emplace(unit);
  UnitState& u = it->second;
  // An existing unit is returned unchanged; only a new one gets its number, handles and names, and
  // the version moves only then.
  if (added) {
    Changed();
    u.number = unit;
    u.record.ownerHandle = OwnerHandleBase + static_cast<uint32_t>(unit);
    u.record.triggerTable = &u.table;
    Name(&u.record, RecordName("unit", unit));
    Name(&u.table, RecordName("table", unit));
    // Both the unit record and its trigger table map to the state, so UnitOf and FindUnitOf each
    // check which of the two addresses matched.
    unitsByRecord_[&u.record] = &u;
    unitsByRecord_[&u.table] = &u;
  }
  return u;
}

UnitState* World::FindUnitState(int32_t unit) {
  UnitState* u = FindIn(units_, unit);
  if (u != nullptr) lastUnit_ = u;
  return u;
}

// A unit not yet present is created first, so the call always leaves a unit whose FindTriggerTable
// answers null and whose UnitOf(table) rejects the table.
void World::RemoveLevelData(int32_t unit) {
  Changed();
  AddUnit(unit).record.triggerTable = nullptr;
}

engine::LevelEntity& World::AddLevelEntity(int32_t unit, int32_t entityId, uint32_t emitterHandle) {
  Changed();
  UnitState& u = AddUnit(unit);
  engine::LevelEntity& e = u.entities.emplace_back();
  e.entityId = entityId;
  e.emitterHandle = emitterHandle;
  // emplace_back may move the vector's storage, so the table's count and pointer are set again
  // after every entity added.
  u.table.entityCount = static_cast<int32_t>(u.entities.size());
  u.table.entities = u.entities.data();
  return e;
}

// Goes through the inline AddVolume, which tries the recent-volume slot before falling back to
// AddVolumeState.
VolumeState& World::AddVolume(int32_t unit, int32_t volume) { return AddVolume(AddUnit(unit), volume); }

// Creates the volume only once; every call, new or not, puts it in slot volume % 32 of the recent
// volumes and makes it the last volume, so volume 37 of unit 4 replaces whatever sat in slot 5.
VolumeState& World::AddVolumeState(UnitState& unit, int32_t volume) {
  auto [it, added] = unit.volumes.try_emplace(volume);
  VolumeState& v = it->second;
  if (added) {
    Changed();
    v.unitNumber = unit.number;
    v.number = volume;
    Name(&v.record, RecordName("volume", unit.number, volume));
    volumesByRecord_[&v.record] = &v;
  }
  // The cast makes a negative number land in a slot too: -1 goes to slot 31. Two units' volumes
  // may share a slot, which is why the inline check compares the unit number as well.
  recentVolumes_[static_cast<uint32_t>(volume) % RecentVolumes] = &v;
  return *(lastVolume_ = &v);
}

// Unlike AddVolume this creates nothing: an unknown unit or volume answers null.
VolumeState* World::Volume(int32_t unit, int32_t volume) {
  UnitState* u = Unit(unit);
  return u == nullptr ? nullptr : FindIn(u->volumes, volume);
}

TerrainGroupState& World::AddTerrainGroup(int32_t unit, int32_t group) {
  Changed();
  // operator[] keeps an existing group's hidden, flagged and level values.
  TerrainGroupState& g = AddUnit(unit).groups[group];
  Name(&g, RecordName("group", unit, group));
  // The group's own address is what FindTerrainGroup hands out, so it maps to itself.
  groupsByRecord_[&g] = &g;
  return g;
}

TerrainGroupState* World::Group(int32_t unit, int32_t group) {
  UnitState* u = Unit(unit);
  return u == nullptr ? nullptr : FindIn(u->groups, group);
}

int32_t World::Wave(int32_t wave) const {
  auto it = waves_.find(wave);
  // A wave never started, stopped or forgotten answers WaveNotStarted.
  return it == waves_.end() ? engine::WaveNotStarted : it->second;
}

const VoiceLineState* World::Voice(VoiceHandle handle) const { return FindIn(voices_, handle); }

const SoundState* World::Sound(SoundHandle handle) const { return FindIn(sounds_, handle); }

const MusicChannelState& World::Music(int32_t channel) const {
  // Only channels 0 and 1 exist; at() throws for any other.
  return music_.at(static_cast<size_t>(channel));
}

bool World::IsEmitterPlaying(uint32_t emitterHandle, int32_t index) const {
  return emitters_.contains({emitterHandle, index});
}

// A zero seed is replaced because xorshift started from zero only ever yields zero.
void World::Seed(uint32_t seed) { random_ = seed == 0 ? 0x9E3779B9u : seed; }

void World::FireVolume(int32_t unit, int32_t volume) {
  Changed();
  // The volume is made if it is new; the fired bit is or-ed in so its other flag bits stay.
  int16_t& flags = AddVolume(unit, volume).record.volumeFlags;
  flags = static_cast<int16_t>(flags | engine::VolumeFiredBit);
}

void World::SetOccupants(int32_t unit, int32_t volume, int32_t bits) {
  Changed();
  // Replaces the whole occupancy mask rather than adding bits to it.
  AddVolume(unit, volume).occupants = bits;
}

void World::ClearWave(int32_t wave) {
  Changed();
  waves_[wave] = engine::WaveCleared;
  // The unit recorded here is what lets StartWave run the same wave number again in another unit.
  waveClearedIn_[wave] = currentUnit;
}

// Clearing both maps makes every wave answer WaveNotStarted and leaves StartWave nothing to hold
// back.
void World::ForgetWaves() {
  waves_.clear();
  waveClearedIn_.clear();
}

// An unknown number changes nothing beyond the version; a known one is marked dead and destroyed
// and stays gone, since SpawnPlacement leaves gone objects alone.
void World::KillObject(int32_t number) {
  Changed();
  ObjectState* o = Object(number);
  if (o == nullptr) return;
  o->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit;
  o->attributes[engine::AttrDestroyed] = 1;
  o->live = false;
  o->gone = true;
}

// live and gone stay untouched, so FindObject still finds the object; a later SpawnPlacement of
// its placement clears both bits and the destroyed attribute.
void World::KillInPlace(int32_t number) {
  Changed();
  ObjectState* o = Object(number);
  if (o == nullptr) return;
  o->attributes[engine::AttrStateFlags] |= engine::ObjectDeadBit | engine::ObjectFlagBit26;
  o->attributes[engine::AttrDestroyed] = 1;
}

// Unknown handles are ignored here and in FinishVoiceLine.
void World::StartVoicePlayback(VoiceHandle handle) {
  Changed();
  if (auto* v = FindIn(voices_, handle)) {
    v->pending = false;
    v->playing = true;
  }
}

void World::FinishVoiceLine(VoiceHandle handle) {
  Changed();
  if (auto* v = FindIn(voices_, handle)) v->pending = v->playing = false;
}

// A set of (player, button) pairs: pressing twice stores one entry, and one release clears it.
void World::SetButton(int32_t playerIndex, int32_t button, bool pressed) {
  Changed();
  if (pressed) {
    buttons_.insert({playerIndex, button});
  } else {
    buttons_.erase({playerIndex, button});
  }
}

void World::SetBusy(int32_t number, bool busy) {
  Changed();
  if (ObjectState* o = Object(number)) o->busy = busy;
}

// at() throws for a channel other than 0 or 1; a queued track is kept.
void World::StopMusic(int32_t channel) {
  Changed();
  MusicChannelState& m = music_.at(static_cast<size_t>(channel));
  m.track.clear();
  m.playing = false;
}

void World::SetPlayerDown(int number, int32_t down) {
  Changed();
  Player(number).down = down;
}

void World::LoadUnit(int32_t unit) {
  Changed();
  AddUnit(unit).loaded = true;
}

// Naming a record again replaces its earlier name.
void World::Name(const void* record, std::string name) { names_[record] = std::move(name); }

// Unnamed addresses print as their word in hex inside "unknown(...)".
std::string World::NameOf(const void* record) const {
  if (record == nullptr) return "null";
  auto it = names_.find(record);
  return it != names_.end()
             ? it->second
             : "unknown(" + HexText(static_cast<uint32_t>(engine::AsWord(record))) + ")";
}

// The word is tried as an address first, so a number that equals a named record's address prints
// as that name.
std::string World::NameOfWord(Word word) const {
  auto it = names_.find(reinterpret_cast<const void*>(static_cast<uintptr_t>(word)));
  return it != names_.end() ? it->second : std::to_string(word);
}

// A part prints its two quoted strings, null where the script passed null, then its value;
// otherwise the position's text is used, or else the facing text.
std::string World::ParamText(MsgParam param) const {
  const MadeParam* p = Param(param);
  if (p == nullptr) return std::to_string(param);
  if (p->part) {
    return "part(" + Quoted(p->partNull ? nullptr : p->part->first.c_str()) + ", " +
           Quoted(p->codeNull ? nullptr : p->part->second.c_str()) + ", " +
           std::to_string(p->value) + ")";
  }
  return p->position ? PositionText(*p->position) : p->facing;
}

// Handles count up from ParamBase in the order made, so the first is ParamBase and the third
// ParamBase + 2; params_ only grows, so a handle stays good for the World's life.
MsgParam World::AddParam(MadeParam param) {
  params_.push_back(std::move(param));
  return ParamBase + static_cast<MsgParam>(params_.size() - 1);
}

const World::MadeParam* World::Param(MsgParam handle) const {
  // A number below the base or past the last made value is an ordinary argument, and callers then
  // treat it as a plain number.
  if (handle < ParamBase || handle - ParamBase >= static_cast<MsgParam>(params_.size())) {
    return nullptr;
  }
  return &params_[static_cast<size_t>(handle - ParamBase)];
}

ObjectState* World::FindObjectOf(const void* record) {
  auto it = objectsByRecord_.find(record);
  if (it == objectsByRecord_.end()) return nullptr;
  // A hit becomes the last object, as in FindObjectState.
  return lastObject_ = it->second;
}

UnitState* World::UnitOf(const UnitRecord* record) {
  if (lastUnit_ != nullptr && &lastUnit_->record == record) return lastUnit_;
  auto it = unitsByRecord_.find(record);
  // unitsByRecord_ also holds table addresses, so a table passed where a unit record is expected
  // is rejected here.
  if (it == unitsByRecord_.end() || &it->second->record != record) return nullptr;
  return lastUnit_ = it->second;
}

UnitState* World::FindUnitOf(const TriggerTable* table) {
  auto it = unitsByRecord_.find(table);
  // This accepts a table whose unit has lost its level data; the inline UnitOf(table) is what
  // turns that case into null.
  if (it == unitsByRecord_.end() || &it->second->table != table) return nullptr;
  return lastUnit_ = it->second;
}

VolumeState* World::FindVolumeOf(const TriggerVolume* volume) {
  auto it = volumesByRecord_.find(volume);
  if (it == volumesByRecord_.end()) return nullptr;
  return lastVolume_ = it->second;
}

const std::pair<int32_t, int32_t>* World::KeyOf(const Placement* placement) const {
  auto it = placementsByRecord_.find(placement);
  return it == placementsByRecord_.end() ? nullptr : it->second;
}

const std::string* World::PartOf(MsgParam param) const {
  const MadeParam* p = Param(param);
  return p == nullptr || !p->part ? nullptr : &p->part->first;
}

TerrainGroupState* World::GroupOf(const TerrainGroup* group) {
  auto it = groupsByRecord_.find(group);
  return it == groupsByRecord_.end() ? nullptr : it->second;
}

}  // namespace sim
