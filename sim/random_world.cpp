// The random world's look-ups, its changes between ticks, and the bytes its guard holds.
#include "sim/random_world.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "sim/map_lookup.h"
#include "sim/text.h"
#include "sim/unit_names.h"

namespace sim {
namespace {

using engine::GameObject;
using engine::HostServices;
using engine::ScriptContext;

// A unit's level data holds at most this many entities, so that entries never move.
constexpr std::size_t EntityRoom = 64;
// AddEntities gives each object's entity this base plus the object's number, so object 12 gets
// 5012 and different non-negative object numbers never share a value.
constexpr uint32_t EmitterBase = 5000;
// The value a hit-point attribute or a "HITP" part attribute starts at when first asked, and the
// value ChangeAttribute and ChangePart restore it to one time in eight.
constexpr int32_t FullHitPoints = 100;
// The running unit's state flags that DrawFlags may toggle, each independently with a one-in-ten
// chance per tick.
constexpr int32_t UnitFlags[] = {engine::UnitFlagMusic, engine::UnitFlagFrontEndCamera,
                                 engine::UnitFlagSetUp};
// Mostly the game's own pace; now and then a slow or a long frame, which ends waits at once.
constexpr float FrameTimes[] = {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 2.0f, 30.0f, 600.0f};

// The bits of a record that the scripts may change, one mask byte per record byte.
template <class Record>
struct Writable {
  // Zero-initialised, so every byte of the record is unwritable until Allow or AllowVector marks
  // it.
  uint8_t bytes[sizeof(Record)] = {};
  template <class Field>
  void Allow(std::size_t offset, Field bits) {
    // The mask takes the width and byte order of the value passed, so callers must pass the
    // field's own type: uint16_t{0xFFFF} for a 16-bit field, since a wider value would also open
    // the next field's bytes.
    std::memcpy(bytes + offset, &bits, sizeof bits);
  }
  // Opens all the bytes of a whole Vec4 at once.
  void AllowVector(std::size_t offset) { std::memset(bytes + offset, 0xFF, sizeof(Vec4)); }
};

// Objects: the object switch's flag bits and the fade-out parameters.
const uint8_t* ObjectWritable() {
  // Built once, on the first call, and kept in static storage, so the pointer handed to the guard
  // stays valid for the life of the program.
  static const Writable<GameObject> mask = [] {
    Writable<GameObject> m;
    // Only these two bits of objectFlags are opened; the rest of that word stays unwritable.
    m.Allow(offsetof(GameObject, objectFlags), uint32_t{0x800 | 0x40000});
    m.Allow(offsetof(GameObject, objectFlags2), uint32_t{0x20000000});
    m.Allow(offsetof(GameObject, moveParamA), uint16_t{0xFFFF});
    m.Allow(offsetof(GameObject, moveParamB), uint16_t{0xFFFF});
    return m;
  }();
  // The returned pointer is to static storage and is never freed.
  return mask.bytes;
}

// The service record: its scratch vectors.
const uint8_t* ServicesWritable() {
  static const Writable<HostServices> mask = [] {
    Writable<HostServices> m;
    m.AllowVector(offsetof(HostServices, scratchPosition));
    m.AllowVector(offsetof(HostServices, probePositionA));
    m.AllowVector(offsetof(HostServices, probePositionB));
    m.AllowVector(offsetof(HostServices, scratchFrame));
    return m;
  }();
  return mask.bytes;
}

// The context: its mode bits.
const uint8_t* ContextWritable() {
  static const Writable<ScriptContext> mask = [] {
    Writable<ScriptContext> m;
    m.Allow(offsetof(ScriptContext, modeFlags),
            engine::ModeLetterboxReveal | engine::ModeScriptedSequence | engine::ModeCredits);
    return m;
  }();
  return mask.bytes;
}

// Truncating to 16 bits shows a negative int16_t stateFlags by its own 16 bits rather than by a
// sign-extended 32-bit value.
std::string FlagsText(int32_t flags) { return HexText(static_cast<uint16_t>(flags)); }

// A 32-bit mixer (MurmurHash3's finaliser): neighbouring seeds and steps give unrelated numbers.
uint32_t Mix(uint32_t z) {
  // Each step (xor with a right shift, multiply by an odd constant) can be undone modulo 2^32, so
  // Mix maps distinct inputs to distinct outputs; Mix(0) is 0.
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

}  // namespace

RandomWorld::RandomWorld(uint32_t seed, int32_t runningUnit)
    : World(seed), running_(runningUnit), dice_(Mix(seed ^ 0x6A09E667u)) {
  // The placeholder FindTriggerVolume returns for a table of no known unit, named and watched so
  // the guard covers its bytes too.
  Name(&noVolume_, "volume(none)");
  guard_.Watch(&noVolume_, sizeof noVolume_, "volume(none)");
  // Must come first: AddEntities and DrawFlags dereference Unit(running_) without a null test. The
  // running unit is always made, even without a name.
  MakeUnit(running_);
  for (int number : {1, 2}) {
    PlayerState& p = Player(number);
    // One time in four a player starts in the unit numbered one below the running unit rather than
    // in it.
    p.record.unitNumber = static_cast<int16_t>(OneIn(4) ? running_ - 1 : running_);
    p.record.position = Spot();
    guard_.Watch(&p.record, sizeof p.record, NameOf(&p.record));
    guard_.Watch(&p.kind, sizeof p.kind, "kind of " + NameOf(&p.record));
  }
  // Session settings are drawn once: co-op half the time, host character 1 or 2, language index 0
  // to 4.
  coop = OneIn(2);
  hostCharacter = 1 + static_cast<int32_t>(Below(2));
  languageIndex = static_cast<int32_t>(Below(5));
}

// A mixed counter, apart from the scripts' own RandomInt stream.
uint32_t RandomWorld::Below(uint32_t n) {
  // An odd step, so the counter runs through all 2^32 values before repeating; Mix then spreads
  // consecutive counts.
  dice_ += 0x9E3779B9u;
  // n of 0 gives 0 and avoids a division by zero; otherwise the result lies in [0, n), e.g.
  // Below(3) gives 0, 1 or 2.
  return n == 0 ? 0 : Mix(dice_) % n;
}

Vec4 RandomWorld::Spot() {
  // x and z are each 0, 100 or 200, so there are only nine spots and things often share one; a
  // braced list evaluates its Below calls left to right, so a seed always gives the same spots.
  return {100.0f * static_cast<float>(Below(3)), 0.0f, 100.0f * static_cast<float>(Below(3)), 1.0f};
}

// --- Making level data ---

void RandomWorld::MakeUnit(int32_t unit) {
  // Present units are left alone, and a number other than the running unit's is made only when it
  // has a name, so unknown numbers and 0 usually make nothing.
  if (Unit(unit) != nullptr || (unit != running_ && UnitNameOf(unit) == nullptr)) return;
  UnitState& u = AddUnit(unit);
  // AddEntities stops at EntityRoom, so this reserve means the vector never reallocates and the
  // addresses given to guard_.Watch stay valid.
  u.entities.reserve(EntityRoom);
  // Loaded two times in three.
  u.loaded = !OneIn(3);
  askedUnits_.Note(unit);
  // A unit other than the running one starts gone one time in four; the running unit is never put
  // in goneUnits_.
  if (unit != running_ && OneIn(4)) goneUnits_.insert(unit);
  guard_.Watch(&u.record, sizeof u.record, NameOf(&u.record));
  guard_.Watch(&u.table, sizeof u.table, NameOf(&u.table));
}

void RandomWorld::MakeObject(int32_t number) {
  if (Object(number) != nullptr) return;
  static constexpr uint32_t kinds[] = {0, engine::KindSwitchByMessage, engine::KindSwitchByRecord};
  // The kind is drawn evenly among the three, with the index taken from Below(3).
  ObjectState& o = AddObject(number, kinds[Below(3)]);
  o.record.position = Spot();
  // Live three times in four; ChangeObject later spawns a non-live object when it picks it.
  o.live = !OneIn(4);
  WatchObject(number);
}

void RandomWorld::WatchObject(int32_t number) {
  ObjectState* o = Object(number);
  // Covers an object never made (SpawnPlacement may pass one) and keeps a record from being
  // watched twice.
  if (o == nullptr || guard_.Watching(&o->record)) return;
  // Noted only once the object exists, so ChangeObject and AddEntities can dereference
  // Object(number) for any noted number.
  askedObjects_.Note(number);
  // Only the bits ObjectWritable opens may change under the scripts; the kind is watched whole.
  guard_.Watch(&o->record, sizeof o->record, NameOf(&o->record), ObjectWritable());
  guard_.Watch(&o->kind, sizeof o->kind, "kind of " + NameOf(&o->record));
}

void RandomWorld::MakePlacement(int32_t unit, int32_t object) {
  if (PlacementOf(unit, object) != nullptr) return;
  PlacementState& p = AddPlacement(unit, object, Spot());
  askedPlacements_.Note({unit, object});
  // A placement starts gone one time in four; it still exists, and lookups just report it absent.
  if (OneIn(4)) gonePlacements_.insert({unit, object});
  guard_.Watch(&p.record, sizeof p.record, NameOf(&p.record));
}

// The running unit's level data gains an entity for each object it has asked about, so that
// its table searches find some of what they look for.
void RandomWorld::AddEntities() {
  // Non-null, since the constructor made the running unit.
  UnitState& u = *Unit(running_);
  for (int32_t number : askedObjects_.All()) {
    // Once the unit holds EntityRoom entities, objects asked about later get no entity.
    if (u.entities.size() == EntityRoom) return;
    // entities_ keeps each object to one entity over all ticks; a repeat insert reports false and
    // is skipped.
    if (!entities_.insert(number).second) continue;
    const engine::LevelEntity& e =
        AddLevelEntity(running_, number, EmitterBase + static_cast<uint32_t>(number));
    // The entity just added is the last one, hence size() - 1 in its name.
    guard_.Watch(&e, sizeof e,
                 "entity " + std::to_string(u.entities.size() - 1) + " of " + NameOf(&u.table));
  }
}

// --- Look-ups ---

Placement* RandomWorld::FindPlacement(int32_t unitNumber, int32_t objectNumber) {
  MakePlacement(unitNumber, objectNumber);
  // The placement is made before this test, so a gone placement is remembered and may come back
  // through ChangePlacement.
  if (gonePlacements_.contains({unitNumber, objectNumber})) return nullptr;
  return World::FindPlacement(unitNumber, objectNumber);
}

GameObject* RandomWorld::FindObject(int32_t objectNumber) {
  MakeObject(objectNumber);
  return World::FindObject(objectNumber);
}

GameObject* RandomWorld::FindObjectRecord(int32_t objectNumber) {
  MakeObject(objectNumber);
  return World::FindObjectRecord(objectNumber);
}

TriggerTable* RandomWorld::FindTriggerTable(int32_t unitNumber) {
  MakeUnit(unitNumber);
  // A gone unit still exists, but both of its lookups return null until ChangeUnit brings it back.
  return goneUnits_.contains(unitNumber) ? nullptr : World::FindTriggerTable(unitNumber);
}

UnitRecord* RandomWorld::FindUnitRecord(int32_t unitNumber) {
  MakeUnit(unitNumber);
  return goneUnits_.contains(unitNumber) ? nullptr : World::FindUnitRecord(unitNumber);
}

TerrainGroup* RandomWorld::FindTerrainGroup(UnitRecord* unit, int32_t groupNumber) {
  UnitState* u = UnitOf(unit);
  if (u == nullptr) return nullptr;
  // The group is made, noted and possibly marked gone only on its first request; after that only
  // ChangeGroup toggles it.
  if (Group(u->number, groupNumber) == nullptr) {
    AddTerrainGroup(u->number, groupNumber);
    askedGroups_.Note({u->number, groupNumber});
    if (OneIn(4)) goneGroups_.insert({u->number, groupNumber});
  }
  if (goneGroups_.contains({u->number, groupNumber})) return nullptr;
  return World::FindTerrainGroup(unit, groupNumber);
}

TriggerVolume* RandomWorld::FindTriggerVolume(TriggerTable* table, int32_t volumeNumber) {
  UnitState* u = UnitOf(table);
  // Never null: a table of no known unit gives the watched placeholder volume.
  if (u == nullptr) return &noVolume_;
  TriggerVolume* volume = World::FindTriggerVolume(table, volumeNumber);
  // The volume is watched only when Note returns true, which avoids a second Watch of the same
  // record.
  if (askedVolumes_.Note({u->number, volumeNumber})) {
    guard_.Watch(volume, sizeof *volume, NameOf(volume));
  }
  return volume;
}

int32_t RandomWorld::GetMarkerPosition(Vec4* out, int32_t objectNumber, int32_t unitNumber) {
  MakePlacement(unitNumber, objectNumber);
  // A gone placement returns 0 and leaves out untouched.
  if (gonePlacements_.contains({unitNumber, objectNumber})) return 0;
  const int32_t found = World::GetMarkerPosition(out, objectNumber, unitNumber);
  // The engine has just written out, and the guard takes up those bytes as they now stand.
  guard_.Refresh(out);
  return found;
}

// --- Questions ---

int32_t& RandomWorld::Attribute(int32_t who, int32_t attribute) {
  // Players are keyed by negated number (-1, -2); their down state is the dedicated field, not the
  // attribute map.
  if (who < 0 && attribute == engine::AttrPlayerDown) return Player(-who).down;
  std::map<int32_t, int32_t>& attributes =
      who < 0 ? Player(-who).attributes : Object(who)->attributes;
  return attributes[attribute];
}

std::string RandomWorld::WhoName(int32_t who) {
  return who < 0 ? NameOf(&Player(-who).record) : RecordName("object", who);
}

int32_t RandomWorld::GetObjectAttribute(GameObject* object, int32_t attribute) {
  int32_t who = 0;
  // A record matched as an object overrides a player match; who stays 0 for unknown records, and
  // also for an object numbered 0, which is then never noted.
  if (PlayerState* p = PlayerOf(object)) who = p == &Player(1) ? -1 : -2;
  if (ObjectState* o = ObjectOf(object)) who = o->number;
  if (who == 0) return 0;
  // Values are seeded only on the first request: hit points start full, state flags and the down
  // state keep what they hold, and any other attribute still 0 becomes 0, 1 or 2.
  if (askedAttributes_.Note({who, attribute})) {
    int32_t& value = Attribute(who, attribute);
    if (attribute == engine::AttrHitPoints) value = FullHitPoints;
    if (attribute != engine::AttrStateFlags && attribute != engine::AttrHitPoints &&
        attribute != engine::AttrPlayerDown && value == 0) {
      value = static_cast<int32_t>(Below(3));
    }
  }
  return Attribute(who, attribute);
}

MsgParam RandomWorld::MakePartAttributeParam(const char* part, const char* attribute,
                                             int32_t value) {
  const MsgParam param = World::MakePartAttributeParam(part, attribute, value);
  // Remembers the names behind each param so GetPartAttribute can map back to them, with null
  // names kept as empty strings; a param made again overwrites its names.
  partParams_[param] = {part ? part : "", attribute ? attribute : ""};
  return param;
}

int32_t RandomWorld::GetPartAttribute(GameObject* object, int32_t attribute, MsgParam part) {
  ObjectState* o = ObjectOf(object);
  const auto* made = FindIn(partParams_, part);
  if (o != nullptr && made != nullptr && askedParts_.Note({o->number, made->first, made->second})) {
    auto [entry, added] = o->partAttributes.try_emplace(*made, 0);
    // try_emplace keeps any existing value; a new "HITP" entry starts full, and any other starts 0
    // or 1.
    if (added) entry->second = made->second == "HITP" ? FullHitPoints : OneIn(2);
  }
  return World::GetPartAttribute(object, attribute, part);
}

int32_t RandomWorld::IsObjectGone(int32_t objectNumber) {
  MakeObject(objectNumber);
  return World::IsObjectGone(objectNumber);
}

// The engine takes most attachments at once and some only on a later try.
int32_t RandomWorld::AttachToMount(GameObject* object, int32_t parentObjectNumber, int32_t mount) {
  // Even when World attaches, one time in four the result is 0; OneIn is drawn only after a World
  // success, thanks to short-circuit evaluation.
  return World::AttachToMount(object, parentObjectNumber, mount) != 0 && !OneIn(4);
}

int32_t RandomWorld::AttachToObject(GameObject* object, int32_t targetObjectNumber, int32_t zero) {
  return World::AttachToObject(object, targetObjectNumber, zero) != 0 && !OneIn(4);
}

void RandomWorld::StartWave(int32_t waveId) {
  // Noting the wave lets ChangeWave move it on later.
  askedWaves_.Note(waveId);
  World::StartWave(waveId);
}

int32_t RandomWorld::IsWaveInState(int32_t waveId, int32_t state) {
  askedWaves_.Note(waveId);
  return World::IsWaveInState(waveId, state);
}

VoiceHandle RandomWorld::StartVoiceLine(const char* voicePath, uint32_t ownerHandle) {
  const VoiceHandle handle = World::StartVoiceLine(voicePath, ownerHandle);
  askedVoices_.Note(handle);
  return handle;
}

// Playback starts at once or on a later tick.
void RandomWorld::PlayVoiceLine(VoiceHandle handle) {
  // Unknown handles are ignored and not recorded as requested.
  if (Voice(handle) == nullptr) return;
  // Records the request, so ChangeVoice can start a line that is still pending.
  toPlay_.insert(handle);
  // Half the time playback starts within this call.
  if (OneIn(2)) StartVoicePlayback(handle);
}

int32_t RandomWorld::IsButtonPressed(int32_t playerIndex, int32_t button) {
  // Only the two player indices are noted, so only their buttons are ever toggled by ChangeButton;
  // other indices are still answered by World.
  if (playerIndex == engine::ButtonPlayerOne || playerIndex == engine::ButtonPlayerTwo) {
    askedButtons_.Note({playerIndex, button});
  }
  return World::IsButtonPressed(playerIndex, button);
}

int32_t RandomWorld::IsMusicChannelPlaying(int32_t channel) {
  if (channel == engine::Channel0 || channel == engine::Channel1) askedChannels_.Note(channel);
  return World::IsMusicChannelPlaying(channel);
}

int32_t RandomWorld::IsUnitLoaded(const char* unitName) {
  const int32_t unit = UnitNumberOf(unitName);
  MakeUnit(unit);
  // Unit 0 is answered but never noted, so ChangeLoaded cannot pick it.
  if (unit != 0) askedLoaded_.Note(unit);
  return World::IsUnitLoaded(unitName);
}

int32_t RandomWorld::GetUnitStatus(const char* unitName) {
  const int32_t unit = UnitNumberOf(unitName);
  MakeUnit(unit);
  if (unit != 0) askedLoaded_.Note(unit);
  return World::GetUnitStatus(unitName);
}

int32_t RandomWorld::GetStoryFlag(int32_t index) {
  // Only the first request draws a value, and try_emplace keeps any value already set.
  if (askedStoryFlags_.Note(index)) storyFlags.try_emplace(index, OneIn(2));
  return World::GetStoryFlag(index);
}

int32_t RandomWorld::GetMoralityFlag(int32_t n) {
  if (askedMoralityFlags_.Note(n)) moralityFlags.try_emplace(n, OneIn(2));
  return World::GetMoralityFlag(n);
}

// --- The engine's own writes ---

void RandomWorld::SendMessage(GameObject* target, uint32_t code, Word argument) {
  World::SendMessage(target, code, argument);
  // The engine's own change to the target is taken up by the guard, as GetMarkerPosition does for
  // out.
  guard_.Refresh(target);
}

void RandomWorld::SpawnPlacement(Placement* placement) {
  World::SpawnPlacement(placement);
  // A linear scan of every asked placement: the object behind each placement whose record is this
  // one gets watched now that it may be in play.
  for (const Pair& key : askedPlacements_.All()) {
    if (PlacementState* p = PlacementOf(key.first, key.second); p && &p->record == placement) {
      WatchObject(key.second);
    }
  }
}

void RandomWorld::SetObjectUnit(GameObject* object, int32_t unitNumber) {
  World::SetObjectUnit(object, unitNumber);
  guard_.Refresh(object);
}

void RandomWorld::GoToUnit(const char* unitName) {
  World::GoToUnit(unitName);
  guard_.Refresh(&Player(1).record);
  guard_.Refresh(&Player(2).record);
}

// --- Between ticks ---

std::vector<std::string> RandomWorld::NextTick(ScriptContext& context, HostServices& services) {
  std::vector<std::string> events;
  // services and context are watched only on the first call, so later calls must pass the same two
  // records.
  if (!started_) {
    started_ = true;
    guard_.Watch(&services, sizeof services, "services", ServicesWritable());
    guard_.Watch(&context, sizeof context, "context", ContextWritable());
    // One run in three starts with line tracing on.
    if (OneIn(3)) context.traceFlags |= engine::TraceLines;
  }
  // Gives entities to objects asked about since the last tick.
  AddEntities();
  DrawFlags(context, events);
  using Change = std::string (RandomWorld::*)();
  static constexpr Change changes[] = {
      &RandomWorld::ChangeUnit,      &RandomWorld::ChangePlacement, &RandomWorld::ChangeObject,
      &RandomWorld::ChangeAttribute, &RandomWorld::ChangePart,      &RandomWorld::ChangePlayer,
      &RandomWorld::ChangeVolume,    &RandomWorld::ChangeWave,      &RandomWorld::ChangeVoice,
      &RandomWorld::ChangeButton,    &RandomWorld::ChangeMusic,     &RandomWorld::ChangeLoaded,
      &RandomWorld::ChangeFlag,      &RandomWorld::ChangeGroup,
  };
  // Zero to three changes a tick, each drawn evenly from the fourteen, repeats allowed; changes
  // that find nothing to do return empty and are dropped.
  for (uint32_t n = Below(4); n > 0; --n) {
    std::string event = (this->*changes[Below(std::size(changes))])();
    if (!event.empty()) events.push_back(std::move(event));
  }
  // Taken after all of the world's changes, so the next tick starts from the bytes as the world
  // left them.
  guard_.Snapshot();
  return events;
}

// The running unit's flags each toggle now and then; the trace and the frame time less often.
void RandomWorld::DrawFlags(ScriptContext& context, std::vector<std::string>& events) {
  UnitRecord& record = Unit(running_)->record;
  const int16_t before = record.stateFlags;
  for (int32_t flag : UnitFlags) {
    if (OneIn(10)) record.stateFlags = static_cast<int16_t>(record.stateFlags ^ flag);
  }
  // An event is reported only when the flags differ from their value at the start.
  if (record.stateFlags != before) {
    events.push_back(NameOf(&record) + " flags " + FlagsText(record.stateFlags));
  }
  if (OneIn(40)) {
    context.traceFlags ^= engine::TraceLines;
    events.push_back((context.traceFlags & engine::TraceLines) ? "trace on" : "trace off");
  }
  if (OneIn(40)) {
    // Four of the eight entries are 1.0, so the game's pace is drawn half the time.
    context.frameTime = FrameTimes[Below(std::size(FrameTimes))];
    events.push_back("frame time " + FloatText(context.frameTime));
  }
}

std::string RandomWorld::ChangeUnit() {
  if (askedUnits_.All().empty()) return {};
  const int32_t n = Pick(askedUnits_);
  UnitState& u = *Unit(n);
  // A unit other than the running one is toggled in or out of goneUnits_ half the time; insert's
  // second is false when it was already gone, and it is then erased and reported back.
  if (n != running_ && OneIn(2)) {
    const bool gone = goneUnits_.insert(n).second;
    if (!gone) goneUnits_.erase(n);
    return NameOf(&u.record) + (gone ? " gone" : " back");
  }
  // Otherwise, and always for the running unit, the unit's table pointer toggles between null and
  // its own table, so even the running unit's FindTriggerTable can return null.
  const bool gone = u.record.triggerTable != nullptr;
  u.record.triggerTable = gone ? nullptr : &u.table;
  return "level data of " + NameOf(&u.record) + (gone ? " gone" : " back");
}

std::string RandomWorld::ChangePlacement() {
  if (askedPlacements_.All().empty()) return {};
  const Pair key = Pick(askedPlacements_);
  PlacementState& p = *PlacementOf(key.first, key.second);
  const std::string name = NameOf(&p.record);
  switch (Below(3)) {
    case 0: {
      const bool gone = gonePlacements_.insert(key).second;
      if (!gone) gonePlacements_.erase(key);
      return name + (gone ? " gone" : " back");
    }
    case 1:
      // Flips the sign bit only: e.g. 5 becomes 0x80000005, negative, and reads as giving up; a
      // second flip restores 5.
      p.record.spawnState ^= static_cast<int32_t>(0x80000000u);
      return name + (p.record.spawnState < 0 ? " gives up" : " spawnable");
    default:
      p.record.position = Spot();
      return name + " at " + PositionText(p.record.position);
  }
}

std::string RandomWorld::ChangeObject() {
  if (askedObjects_.All().empty()) return {};
  const int32_t number = Pick(askedObjects_);
  ObjectState& o = *Object(number);
  const std::string name = RecordName("object", number);
  // A gone object comes back only one time in four, with its dead bit and destroyed attribute
  // cleared; a non-live object is always spawned.
  if (o.gone) {
    if (!OneIn(4)) return {};
    o.gone = false;
    o.live = true;
    o.attributes[engine::AttrStateFlags] &= ~engine::ObjectDeadBit;
    o.attributes[engine::AttrDestroyed] = 0;
    return name + " spawned again";
  }
  if (!o.live) {
    o.live = true;
    return name + " spawned";
  }
  switch (Below(5)) {
    case 0:
      KillObject(number);
      return name + " dies";
    case 1:
      o.live = false;
      o.gone = true;
      return name + " removed";
    case 2:
      o.live = false;
      return name + " unspawned";
    case 3:
      SetBusy(number, !o.busy);
      return name + (o.busy ? " busy" : " quiet");
    default:
      o.record.position = Spot();
      return name + " at " + PositionText(o.record.position);
  }
}

std::string RandomWorld::ChangeAttribute() {
  if (askedAttributes_.All().empty()) return {};
  const auto [who, attribute] = Pick(askedAttributes_);
  int32_t& value = Attribute(who, attribute);
  if (attribute == engine::AttrStateFlags) {
    // State flags flip either the dead bit or bit 26, evenly.
    value ^= OneIn(2) ? engine::ObjectDeadBit : engine::ObjectFlagBit26;
  } else if (attribute == engine::AttrHitPoints) {
    // Hit points drop by 1 to 40, never below 0, e.g. 100 with Below giving 9 becomes 90, or
    // return to full one time in eight.
    value = OneIn(8) ? FullHitPoints : std::max(0, value - 1 - static_cast<int32_t>(Below(40)));
  } else if (attribute == engine::AttrPlayerDown) {
    value = value == 0 ? 1 : 0;
  } else {
    value = static_cast<int32_t>(Below(3));
  }
  return WhoName(who) + " attribute " + std::to_string(attribute) + " " + std::to_string(value);
}

std::string RandomWorld::ChangePart() {
  if (askedParts_.All().empty()) return {};
  const auto& [number, part, code] = Pick(askedParts_);
  // The entry exists, since GetPartAttribute adds it before a part can be chosen here; non-"HITP"
  // values toggle between 0 and 1.
  int32_t& value = Object(number)->partAttributes[{part, code}];
  if (code == "HITP") {
    value = OneIn(8) ? FullHitPoints : std::max(0, value - 1 - static_cast<int32_t>(Below(40)));
  } else {
    value = value == 0 ? 1 : 0;
  }
  return RecordName("object", number) + " part " + Quoted(part.c_str()) + " " +
         Quoted(code.c_str()) + " " + std::to_string(value);
}

std::string RandomWorld::ChangePlayer() {
  PlayerRecord& p = Player(1 + static_cast<int>(Below(2))).record;
  if (OneIn(3)) {
    p.position = Spot();
    return NameOf(&p) + " at " + PositionText(p.position);
  }
  // Into the running unit, a neighbour, a unit asked about, or outside any unit.
  std::vector<int32_t> places = {running_, running_, running_ - 1, running_ + 1, 0};
  places.insert(places.end(), askedUnits_.All().begin(), askedUnits_.All().end());
  const int32_t place = places[Below(static_cast<uint32_t>(places.size()))];
  p.unitNumber = static_cast<int16_t>(UnitNameOf(place) != nullptr ? place : 0);
  return NameOf(&p) + " in unit " + std::to_string(p.unitNumber);
}

std::string RandomWorld::ChangeVolume() {
  if (askedVolumes_.All().empty()) return {};
  const auto [unit, number] = Pick(askedVolumes_);
  VolumeState& v = *Volume(unit, number);
  const std::string name = NameOf(&v.record);
  if (OneIn(3)) {
    // An unfired volume always fires; a fired one is re-armed only one time in four of the times
    // it is chosen.
    const bool fired = (v.record.volumeFlags & engine::VolumeFiredBit) != 0;
    if (fired && !OneIn(4)) return {};
    v.record.volumeFlags = static_cast<int16_t>(v.record.volumeFlags ^ engine::VolumeFiredBit);
    return name + (fired ? " armed again" : " fired");
  }
  // 0 to 15 covers every combination of the four low occupant bits.
  v.occupants = static_cast<int32_t>(Below(16));
  return name + " holds " + std::to_string(v.occupants);
}

std::string RandomWorld::ChangeWave() {
  if (askedWaves_.All().empty()) return {};
  const int32_t wave = Pick(askedWaves_);
  // Waves cycle: not started, then running, then cleared; any other state is stopped.
  switch (Wave(wave)) {
    case engine::WaveNotStarted:
      World::StartWave(wave);
      break;
    case engine::WaveRunning:
      ClearWave(wave);
      break;
    default:
      World::StopWave(wave);
      break;
  }
  return "wave " + std::to_string(wave) + " in state " + std::to_string(Wave(wave));
}

std::string RandomWorld::ChangeVoice() {
  if (askedVoices_.All().empty()) return {};
  const VoiceHandle handle = Pick(askedVoices_);
  const VoiceLineState& v = *Voice(handle);
  // A pending line starts only if PlayVoiceLine asked for it; a playing line finishes; otherwise
  // nothing happens.
  if (v.pending && toPlay_.contains(handle)) {
    StartVoicePlayback(handle);
    return "voice line " + std::to_string(handle) + " playing";
  }
  if (!v.playing) return {};
  FinishVoiceLine(handle);
  return "voice line " + std::to_string(handle) + " finished";
}

std::string RandomWorld::ChangeButton() {
  if (askedButtons_.All().empty()) return {};
  const auto [player, button] = Pick(askedButtons_);
  // True when the button is up now, so each pick toggles it.
  const bool pressed = World::IsButtonPressed(player, button) == 0;
  SetButton(player, button, pressed);
  return NameOf(&Player(player + 1).record) + (pressed ? " presses" : " lets go of") + " button " +
         std::to_string(button);
}

std::string RandomWorld::ChangeMusic() {
  if (askedChannels_.All().empty()) return {};
  const int32_t channel = Pick(askedChannels_);
  // Music is only ever stopped here, never started.
  if (!Music(channel).playing) return {};
  StopMusic(channel);
  return "music channel " + std::to_string(channel) + " quiet";
}

std::string RandomWorld::ChangeLoaded() {
  if (askedLoaded_.All().empty()) return {};
  UnitState& u = *Unit(Pick(askedLoaded_));
  // Half the time the status becomes 0, 1 or 2; otherwise the loaded state toggles.
  if (OneIn(2)) {
    u.status = static_cast<int32_t>(Below(3));
    return NameOf(&u.record) + " status " + std::to_string(u.status);
  }
  u.loaded = !u.loaded;
  return NameOf(&u.record) + (u.loaded ? " loaded" : " unloaded");
}

std::string RandomWorld::ChangeFlag() {
  if (OneIn(8)) {
    coop = coop == 0 ? 1 : 0;
    return coop ? "co-op session" : "single-player session";
  }
  // Story and morality are chosen before checking for flags to change, so a tick can change
  // nothing even when the other kind has asked flags.
  const bool story = OneIn(2);
  const Asked<int32_t>& asked = story ? askedStoryFlags_ : askedMoralityFlags_;
  if (asked.All().empty()) return {};
  const int32_t index = Pick(asked);
  int32_t& flag = story ? storyFlags[index] : moralityFlags[index];
  flag = flag == 0 ? 1 : 0;
  return (story ? "story flag " : "morality flag ") + std::to_string(index) + " " +
         std::to_string(flag);
}

std::string RandomWorld::ChangeGroup() {
  if (askedGroups_.All().empty()) return {};
  const Pair key = Pick(askedGroups_);
  // insert's second is true when the group was present, so it goes; otherwise it is erased and
  // comes back.
  const bool gone = goneGroups_.insert(key).second;
  if (!gone) goneGroups_.erase(key);
  return RecordName("group", key.first, key.second) + (gone ? " gone" : " back");
}

}  // namespace sim
