// The patient world's one scheduler: what each question waits for, what answers it, and when.
#include "sim/patient_world.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "sim/level_knowledge.h"
#include "sim/text.h"
#include "sim/unit_names.h"

namespace sim {
namespace {

using Q = Question;

// The order in which the game comes to what the scripts wait for: a boss fight going on first,
// then what happens in time (a tram carrying the players on among it), then the players' deeds,
// then a button press, and a walk on through a volume (in a co-op session the walk to a co-op
// gate, where the two meet, first), so that the players finish what is in front of them before
// they walk on; a tram at a station is boarded last, as it takes them away.
// A press made again with nothing else done since comes after all that: pressed again to no
// effect (a dialogue watcher left running), it does not hold the players where they stand. A wave
// the scripts wait to see stop running is fought once no other deed is waiting (its end may come
// by a deed, such as the death of the captain it escorts).
enum Rank : int {
  Fight = 0,
  InTime = 1,
  Deed = 2,
  MopUp = 3,
  Press = 4,
  MeetAtGate = 5,
  WalkOn = 6,
  Board = 7,
  PressAgain = 8
};

// For each kind of question: its rank, whether its cause holds, and the event that answers it
// (made through the world's own changes) with the line the log shows for it.
struct Rule {
  Rank rank;
  bool (*caused)(PatientWorld& w, const Q& q);
  std::string (*happen)(PatientWorld& w, const Q& q);
};

// The object, while it is there to be found; null before it is made and once it is gone.
const ObjectState* Present(PatientWorld& w, int32_t number) {
  const ObjectState* o = w.Object(number);
  return o != nullptr && o->live && !o->gone ? o : nullptr;
}

// An enemy the players can shoot at (or fight bare-handed): there, taking part (or placed in the
// level), within reach.
bool InReach(PatientWorld& w, int32_t number) {
  return Present(w, number) != nullptr && (w.InPlay(number) || PlacedEnemy(number)) &&
         (w.CanBeFought(number) || FoughtBareHanded(number));
}

// An object the players can kill outright: in reach, no friend, no boss beaten by its parts.
bool Fightable(PatientWorld& w, int32_t number) {
  return InReach(w, number) && !KeptAlive(number) && !FoughtByParts(number);
}

int32_t AttributeOf(const ObjectState& o, int32_t attribute) {
  auto it = o.attributes.find(attribute);
  return it == o.attributes.end() ? 0 : it->second;
}

// A boss fought in phases is worn down once its hit points are no more than its worn value.
bool WornDown(PatientWorld& w, const PhasedBoss& boss) {
  return AttributeOf(*w.Object(boss.object), engine::AttrHitPoints) <= boss.worn;
}

// A boss's shield: a boss fought in phases whose last phase begins with an order other than an
// AI mode. It is shot down as a boss's part is, before anything else.
bool IsBossShield(int32_t number) {
  const PhasedBoss* boss = PhasedBossOf(number);
  return boss != nullptr && boss->lastOrder != engine::MsgSetAiMode;
}

// A boss fought in phases is fought once the scripts have let it loose, and killed only in its
// last phase: before that, the players only wear it down. Every other object is fought outright.
bool PhaseLetsFight(PatientWorld& w, int32_t number) {
  const PhasedBoss* boss = PhasedBossOf(number);
  if (boss == nullptr) return true;
  const std::optional<int32_t> mode = w.AiMode(number);
  const bool lastPhase = boss->lastOrder == engine::MsgSetAiMode
                             ? mode == boss->lastAiMode
                             : w.Ordered(number, boss->lastOrder);
  return lastPhase || (mode.has_value() && !WornDown(w, *boss));
}

// A part's attribute as the scripts last set it; empty when they never have.
std::optional<int32_t> PartAttributeOf(const ObjectState& o, const std::string& part,
                                       const char* code) {
  auto it = o.partAttributes.find({part, code});
  return it == o.partAttributes.end() ? std::nullopt : std::optional(it->second);
}

bool SamePlace(const engine::Vec4& a, const engine::Vec4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Fired(PatientWorld& w, int32_t unit, int32_t volume) {
  const VolumeState* v = w.Volume(unit, volume);
  return v != nullptr && (v->record.volumeFlags & engine::VolumeFiredBit) != 0;
}

// A tram carries the players into a volume of its ride once the leg that passes it has begun
// and every volume of the ride before it has fired.
bool Carried(PatientWorld& w, const TramRide& ride, int32_t volume) {
  for (std::size_t leg = 0; leg < ride.legs.size(); ++leg) {
    for (int32_t on : ride.legs[leg].volumes) {
      if (on == volume) return static_cast<int32_t>(leg) < w.LegsBegun(ride.tram);
      if (!Fired(w, ride.unit, on)) return false;
    }
  }
  return false;
}

// The scripts have set object `object` to `state`, the last state they sent it.
bool InState(PatientWorld& w, int32_t object, int32_t state) {
  const ObjectState* o = w.Object(object);
  return o != nullptr && o->objectState == state;
}

// A volume off the unit's walk order, one whose volumes before it are not all walked through
// yet, or one reached only after an object is set to a state it is not in, is not walked into.
bool OnTheWay(PatientWorld& w, int32_t unit, int32_t volume) {
  if (const ReachedAfter* after = ReachedAfterOf(unit, volume); after != nullptr) {
    const bool reached = after->order == engine::MsgSetObjectState
                             ? InState(w, after->object, after->state)
                             : w.LastSent(after->object, after->order, after->state);
    if (!reached) return false;
  }
  const std::span<const int32_t> order = WalkOrder(unit);
  if (order.empty()) return true;
  auto at = std::find(order.begin(), order.end(), volume);
  return at != order.end() &&
         std::all_of(order.begin(), at, [&](int32_t before) { return Fired(w, unit, before); });
}

// A co-op gate's volume, in a co-op session.
bool AtCoopGate(const PatientWorld& w, const Q& q) {
  return w.coop != 0 && q.kind == Q::Volume && CoopGate(q.a, q.b);
}

bool IsChoice(int32_t button) {
  return button == engine::ButtonGood || button == engine::ButtonEvil;
}

constexpr Rule rules[] = {
    // Volume: walked into, or on a ride carried into by the tram; in a co-op session a co-op
    // gate is always on the way
    {WalkOn,
     [](PatientWorld& w, const Q& q) {
       if (Fired(w, q.a, q.b)) return false;
       if (AtCoopGate(w, q)) return true;
       const TramRide* ride = RideThrough(q.a, q.b);
       return ride != nullptr ? Carried(w, *ride, q.b) : OnTheWay(w, q.a, q.b);
     },
     [](PatientWorld& w, const Q& q) {
       w.WalkThrough(q.a, q.b);
       return RecordName("volume", q.a, q.b) + " fired";
     }},
    // Wave
    {Deed,
     [](PatientWorld& w, const Q& q) {
       return w.Wave(q.a) == engine::WaveRunning && w.playerWeapons;
     },
     [](PatientWorld& w, const Q& q) {
       w.ClearWave(q.a);
       return "wave " + std::to_string(q.a) + " cleared";
     }},
    // Object
    {Deed,
     [](PatientWorld& w, const Q& q) {
       return Present(w, q.a) != nullptr && !KeptAlive(q.a) && !FoughtByParts(q.a);
     },
     [](PatientWorld& w, const Q& q) {
       w.KillObject(q.a);
       return RecordName("object", q.a) + " gone";
     }},
    // Kill
    {Deed,
     [](PatientWorld& w, const Q& q) {
       return Fightable(w, q.a) && !w.KilledBefore(q.a) &&
              (AttributeOf(*w.Object(q.a), engine::AttrStateFlags) & engine::ObjectDeadBit) == 0 &&
              PhaseLetsFight(w, q.a);
     },
     [](PatientWorld& w, const Q& q) {
       if (const PhasedBoss* boss = PhasedBossOf(q.a); boss != nullptr && !WornDown(w, *boss)) {
         w.Object(q.a)->attributes[engine::AttrHitPoints] = boss->worn;
         return RecordName("object", q.a) + " worn down to " + std::to_string(boss->worn) +
                " hit points";
       }
       w.KillInPlace(q.a);
       if (PhasedBossOf(q.a) != nullptr) w.Object(q.a)->attributes[engine::AttrHitPoints] = 0;
       w.NoteKilled(q.a);
       return RecordName("object", q.a) + " killed";
     }},
    // Use
    {Deed,
     [](PatientWorld& w, const Q& q) {
       const ObjectState* o = Present(w, q.a);
       const Use use = UseOf(q.a);
       return o != nullptr && !w.Used(q.a) &&
              (use.usableState == NoState ||
               (use.onRequest ? w.Requested(q.a, use.usableState)
                              : o->objectState == use.usableState)) &&
              (!use.shotAt || w.Attacked(q.a)) &&
              (use.afterObject == 0 || InState(w, use.afterObject, use.afterState));
     },
     [](PatientWorld& w, const Q& q) {
       w.UseObject(q.a);
       return RecordName("object", q.a) + " used";
     }},
    // Scripted
    {Deed,
     [](PatientWorld& w, const Q& q) {
       const ObjectState* o = Present(w, q.a);
       if (o == nullptr || !w.InPlay(q.a)) return false;
       const int32_t now = AttributeOf(*o, engine::AttrScriptedState);
       const int32_t report = w.Report(q.a);
       if (report != 0) return now != report;
       return !WalkedUpTo(q.a) && now < FinalScriptedState(q.a);
     },
     [](PatientWorld& w, const Q& q) {
       ObjectState& o = *w.Object(q.a);
       const int32_t report = w.Report(q.a);
       int32_t& state = o.attributes[engine::AttrScriptedState];
       state = report != 0 ? report : state + 1;
       return RecordName("object", q.a) + " scripted state " + std::to_string(state);
     }},
    // Part
    {Deed,
     [](PatientWorld& w, const Q& q) {
       // A part is shot down only while the scripts leave it vulnerable.
       if (!InReach(w, q.a) || KeptAlive(q.a) || !w.InFight(q.a)) return false;
       const ObjectState& o = *w.Object(q.a);
       const std::string& part = w.PartName(q.b);
       const PartsBoss* boss = PartsBossOf(q.a);
       const int32_t unset = boss != nullptr && boss->shutUntilOpened ? 1 : 0;
       return PartAttributeOf(o, part, engine::PartHitPoints).value_or(0) > 0 &&
              PartAttributeOf(o, part, engine::PartInvulnerable).value_or(unset) == 0;
     },
     [](PatientWorld& w, const Q& q) {
       w.Object(q.a)->partAttributes[{w.PartName(q.b), engine::PartHitPoints}] = 0;
       return RecordName("object", q.a) + " part " + Quoted(w.PartName(q.b).c_str()) +
              " hit points 0";
     }},
    // VoicePending
    {InTime,
     [](PatientWorld& w, const Q& q) {
       const VoiceLineState* v = w.Voice(q.a);
       return v != nullptr && v->pending && w.PlayRequested(q.a);
     },
     [](PatientWorld& w, const Q& q) {
       w.StartVoicePlayback(q.a);
       return "voice line " + std::to_string(q.a) + " playing";
     }},
    // VoicePlaying
    {InTime,
     [](PatientWorld& w, const Q& q) {
       const VoiceLineState* v = w.Voice(q.a);
       return v != nullptr && v->playing;
     },
     [](PatientWorld& w, const Q& q) {
       w.FinishVoiceLine(q.a);
       return "voice line " + std::to_string(q.a) + " finished playing";
     }},
    // Button
    {Press,
     [](PatientWorld& w, const Q& q) {
       return w.World::IsButtonPressed(q.a, q.b) == 0 && (!IsChoice(q.b) || w.ChoiceOpen());
     },
     [](PatientWorld& w, const Q& q) {
       w.PressButton(q.a, q.b);
       return w.NameOf(&w.Player(q.a + 1).record) + " pressed button " + std::to_string(q.b);
     }},
    // Busy
    {InTime,
     [](PatientWorld& w, const Q& q) {
       const ObjectState* o = w.Object(q.a);
       return o != nullptr && o->busy;
     },
     [](PatientWorld& w, const Q& q) {
       w.SetBusy(q.a, false);
       return RecordName("object", q.a) + " quiet";
     }},
    // Music
    {InTime, [](PatientWorld& w, const Q& q) { return w.Music(q.a).playing; },
     [](PatientWorld& w, const Q& q) {
       w.StopMusic(q.a);
       return "music channel " + std::to_string(q.a) + " quiet";
     }},
    // PlayerDown
    {InTime, [](PatientWorld& w, const Q& q) { return w.Player(q.a).down != 0; },
     [](PatientWorld& w, const Q& q) {
       w.SetPlayerDown(q.a, 0);
       return w.NameOf(&w.Player(q.a).record) + " up";
     }},
    // UnitLoaded
    {InTime,
     [](PatientWorld& w, const Q& q) {
       const UnitState* u = w.Unit(q.a);
       return u == nullptr || !u->loaded;
     },
     [](PatientWorld& w, const Q& q) {
       w.LoadUnit(q.a);
       return std::string("unit ") + UnitNameOf(q.a) + " loaded";
     }},
    // Approach
    {WalkOn,
     [](PatientWorld& w, const Q& q) {
       const ObjectState* o = Present(w, q.a);
       return o != nullptr && w.InPlay(q.a) &&
              !SamePlace(w.Player(1).record.position, o->record.position);
     },
     [](PatientWorld& w, const Q& q) {
       w.Player(1).record.position = w.Object(q.a)->record.position;
       return w.NameOf(&w.Player(1).record) + " walks up to " + RecordName("object", q.a);
     }},
    // WaveStops
    {MopUp,
     [](PatientWorld& w, const Q& q) {
       return w.Wave(q.a) == engine::WaveRunning && w.playerWeapons;
     },
     [](PatientWorld& w, const Q& q) {
       w.ClearWave(q.a);
       return "wave " + std::to_string(q.a) + " cleared";
     }},
    // Armour: worn down while its boss is in the fight and its unit counts the damage
    {Deed,
     [](PatientWorld& w, const Q& q) {
       const ArmourPlate* plate = ArmourPlateOf(q.a);
       const ObjectState* o = Present(w, q.a);
       return plate != nullptr && o != nullptr && w.InFight(plate->boss) &&
              AttributeOf(*o, engine::AttrHitPoints) > plate->worn && w.Variable(plate->gate) == 1;
     },
     [](PatientWorld& w, const Q& q) {
       const int32_t worn = ArmourPlateOf(q.a)->worn;
       w.Object(q.a)->attributes[engine::AttrHitPoints] = worn;
       return RecordName("object", q.a) + " worn down to " + std::to_string(worn) + " hit points";
     }},
};
static_assert(std::size(rules) == Q::Armour + 1, "one rule per kind of question");

const Rule& RuleOf(const Q& q) { return rules[q.kind]; }

// A spread of a question's kind and numbers over a table's places (the table's size a power of
// two, the high bits of the product kept).
std::size_t QuestionHash(const Q& q) {
  uint32_t h = static_cast<uint32_t>(q.kind) * 0x9E3779B1u;
  h = (h ^ static_cast<uint32_t>(q.a)) * 0x85EBCA6Bu;
  h = (h ^ static_cast<uint32_t>(q.b)) * 0xC2B2AE35u;
  return h ^ (h >> 16);
}

// A button worked only from inside a volume is pressed on a walk there: a walk on, once that
// volume is on the way.
int32_t SpotOfPress(const PatientWorld& w, const Q& q) {
  return q.kind == Q::Button ? ButtonSpotOf(w.currentUnit, q.b) : 0;
}
// A boss's parts (and its shields) are shot down while it flies its manoeuvres, whatever else
// goes on; a tram carries the players on in time, and is boarded at a station last of all.
Rank RankOf(const PatientWorld& w, const Q& q) {
  if ((q.kind == Q::Part && FoughtByParts(q.a)) || q.kind == Q::Armour) return Fight;
  if (q.kind == Q::Kill && IsBossShield(q.a)) return Fight;
  if (q.kind == Q::Volume && RideThrough(q.a, q.b) != nullptr) return InTime;
  if (AtCoopGate(w, q)) return MeetAtGate;
  if (q.kind == Q::Use && IsTram(q.a)) return Board;
  if (SpotOfPress(w, q) != 0) return WalkOn;
  return q.kind == Q::Button && w.PressedInARow(q) ? PressAgain : RuleOf(q).rank;
}
// In a scripted sequence the players only press buttons, and use an object on the prompt the
// sequence shows on it (a breach door); an object sent on its path goes on along it (a vehicle
// driving in under a letterbox reveal).
bool AllowedInSequence(const Q& q, Rank rank) {
  return rank == InTime || rank == Press || rank == PressAgain || q.kind == Q::Scripted ||
         (q.kind == Q::Use && UseOf(q.a).usableState != NoState);
}
// A walk through a volume or up to an object: the players walk nowhere while a scripted scene
// holds them (an opening's cuts, a banner, a dialogue), whatever else they may do meanwhile.
bool IsWalk(const Q& q) { return q.kind == Q::Volume || q.kind == Q::Approach; }
bool Caused(PatientWorld& w, const Q& q) {
  const int32_t spot = SpotOfPress(w, q);
  return RuleOf(q).caused(w, q) && (spot == 0 || OnTheWay(w, w.currentUnit, spot));
}

// Where placement (unit, object) stands: by the placement the level knowledge puts it with,
// else on a spot of its own.
Vec4 SpotPosition(int32_t unit, int32_t object) {
  return {SpotSpacing * static_cast<float>(SpotOf(unit, object)),
          SpotSpacing * static_cast<float>(unit), 0.0f, 0.0f};
}

}  // namespace

PatientWorld::PatientWorld(int32_t patience, int32_t playOut, uint32_t seed)
    : World(seed), patience_(patience), playOut_(playOut) {}

std::string PatientWorld::NextTick() {
  if (held_) SetButton(held_->a, held_->b, false);
  held_.reset();
  PlaceLevelEntities();
  if (walked_) SetOccupants(walked_->first, walked_->second, PlayersHaveBeenInside);
  walked_.reset();
  eventThisTick_ = false;
  askedInCause_ = 0;
  awaitingWay_ = false;
  auto next = waiting_.end();
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    it->count = it->askedInCause ? it->count + 1 : 0;
    it->askedInCause = false;
    if (it->count == 0 || (next != waiting_.end() && it->rank >= next->rank)) continue;
    if (inSequence_ && !AllowedInSequence(it->question, static_cast<Rank>(it->rank))) continue;
    if (inScriptedScene && IsWalk(it->question)) continue;
    if (CauseHolds(*it)) next = it;
  }
  if (next == waiting_.end()) return {};
  const bool players = next->rank != InTime;
  if (next->count < (players ? std::max(patience_, playOut_) : patience_)) return {};
  const Question answered = next->question;
  for (Waiting& w : waiting_) w.count = 0;
  eventThisTick_ = true;
  if (answered.kind == Question::Button) {
    presses_.push_back(answered);
  } else {
    presses_.clear();
  }
  // A press's rank depends on the presses just made.
  for (Waiting& w : waiting_) {
    if (w.question.kind == Question::Button) w.rank = RankOf(*this, w.question);
  }
  std::string event = RuleOf(answered).happen(*this, answered);
  Changed();
  return event;
}

bool PatientWorld::InFight(int32_t boss) const {
  const PartsBoss* b = PartsBossOf(boss);
  return b == nullptr || b->entranceState == NoState || entered_.contains(boss);
}

void PatientWorld::EndTick() {
  quiet_ = askedInCause_ > 0 || eventThisTick_ || awaitingWay_ ? 0 : quiet_ + 1;
}

bool PatientWorld::WayStillAhead(const Question& volume) {
  return !Fired(*this, volume.a, volume.b);
}

void PatientWorld::EnterUnit(int32_t unit) {
  unitsVisited_.insert(unit);
  waiting_.clear();
  std::fill(places_.begin(), places_.end(), 0);
  recent_.fill(0);
  presses_.clear();
  chosen_ = false;
  quiet_ = 0;
  LoadUnit(unit);
}

int32_t PatientWorld::Report(int32_t object) const {
  auto it = lastOrder_.find(object);
  return it == lastOrder_.end() ? 0 : ReportedState(object, it->second.first, it->second.second);
}

void PatientWorld::UseObject(int32_t object) {
  if (ObjectState* o = Object(object)) o->attributes[engine::AttrUseState] = UseOf(object).useState;
  used_.insert(object);
}

void PatientWorld::PressButton(int32_t playerIndex, int32_t button) {
  if (const int32_t spot = ButtonSpotOf(currentUnit, button); spot != 0) {
    WalkThrough(currentUnit, spot);
  }
  SetButton(playerIndex, button, true);
  held_ = Question{Question::Button, playerIndex, button};
  if (IsChoice(button)) chosen_ = true;
}

void PatientWorld::WalkThrough(int32_t unit, int32_t volume) {
  // In a unit without a pull-in of its own, a partner left outside any unit at the start of a
  // play walks in with the other.
  if (PartnerWalksIn(unit)) {
    for (int32_t player : {1, 2}) {
      int16_t& in = Player(player).record.unitNumber;
      if (in == 0) in = static_cast<int16_t>(unit);
    }
  }
  FireVolume(unit, volume);
  SetOccupants(unit, volume, PlayersInside | PlayersHaveBeenInside);
  walked_ = {unit, volume};
}

PatientWorld::Waiting& PatientWorld::WaitingFor(const Question& question) {
  if (places_.size() < 2 * (waiting_.size() + 1)) {  // kept at most half full
    std::vector<uint32_t> places(std::max<std::size_t>(64, 4 * places_.size()));
    places_.swap(places);
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      std::size_t at = QuestionHash(waiting_[i].question) & (places_.size() - 1);
      while (places_[at] != 0) at = (at + 1) & (places_.size() - 1);
      places_[at] = static_cast<uint32_t>(i + 1);
    }
  }
  std::size_t at = QuestionHash(question) & (places_.size() - 1);
  for (; places_[at] != 0; at = (at + 1) & (places_.size() - 1)) {
    Waiting& w = waiting_[places_[at] - 1];
    if (w.question == question) {
      recent_[RecentSlot(question)] = places_[at];
      return w;
    }
  }
  places_[at] = static_cast<uint32_t>(waiting_.size() + 1);
  recent_[RecentSlot(question)] = places_[at];
  Waiting& w = waiting_.emplace_back(Waiting{question, RankOf(*this, question), Version() - 1});
  w.behindAWay = (question.kind == Question::Volume && ReachedAfterOf(question.a, question.b)) ||
                 (question.kind == Question::Use && UseOf(question.a).afterObject != 0);
  return w;
}

bool PatientWorld::WorkOutCause(Waiting& w) {
  w.caused = Caused(*this, w.question);
  w.causeVersion = Version();
  return w.caused;
}

UnitState* PatientWorld::NewUnit(int32_t unit) {
  if (UnitNameOf(unit) == nullptr) return nullptr;
  UnitState& u = AddUnit(unit);
  u.loaded = false;
  return &u;
}

void PatientWorld::PlaceLevelEntities() {
  if (UnitCount() == unitsPlaced_) return;  // units are never taken away
  unitsPlaced_ = UnitCount();
  for (const KnownEntity& e : LevelEntities()) {
    UnitState* u = Unit(e.unit);
    if (u == nullptr ||
        std::any_of(u->entities.begin(), u->entities.end(),
                    [&](const engine::LevelEntity& l) { return l.entityId == e.entityId; })) {
      continue;
    }
    AddLevelEntity(e.unit, e.entityId, e.emitterHandle);
  }
}

ObjectState& PatientWorld::NewObject(int32_t number) {
  ObjectState& o = AddObject(number);
  o.record.position = {SpotSpacing * static_cast<float>(number), 0, 0, 0};
  o.live = !SpawnedByScripts(number);
  if (const PhasedBoss* boss = PhasedBossOf(number)) o.attributes[engine::AttrHitPoints] = boss->hitPoints;
  if (const ArmourPlate* plate = ArmourPlateOf(number)) {
    o.attributes[engine::AttrHitPoints] = plate->hitPoints;
  }
  for (const StartingPart& p : StartingPartsOf(number)) {
    o.partAttributes[{p.part, engine::PartHitPoints}] = p.hitPoints;
  }
  return o;
}

void PatientWorld::MakePlacement(int32_t unit, int32_t object) {
  if (PlacementOf(unit, object) == nullptr) AddPlacement(unit, object, SpotPosition(unit, object));
}

void PatientWorld::MoveTo(GameObject* target, const Vec4& position) {
  if (PlayerState* p = PlayerOf(target)) p->record.position = position;
  if (ObjectState* o = ObjectOf(target)) o->record.position = position;
}

int32_t PatientWorld::PartIndex(const std::string& part) {
  auto it = std::find(parts_.begin(), parts_.end(), part);
  if (it == parts_.end()) it = parts_.insert(parts_.end(), part);
  return static_cast<int32_t>(it - parts_.begin());
}

// A placement whose object the scripts of its unit spawn, in a unit the players have never been
// in (a play begun past it), gives up (spawnState bit 31): nobody will spawn it there, so a
// later unit that removes what the earlier one left behind goes on without it.
Placement* PatientWorld::FindPlacement(int32_t unitNumber, int32_t objectNumber) {
  MakePlacement(unitNumber, objectNumber);
  Placement* p = World::FindPlacement(unitNumber, objectNumber);
  if (p != nullptr && SpawnedByScripts(objectNumber)) {
    constexpr int32_t givesUp = static_cast<int32_t>(0x80000000u);
    const bool neverThere = !unitsVisited_.contains(unitNumber) &&
                            Player(1).record.unitNumber != unitNumber &&
                            Player(2).record.unitNumber != unitNumber;
    p->spawnState = neverThere ? (p->spawnState | givesUp) : (p->spawnState & ~givesUp);
  }
  return p;
}

TerrainGroup* PatientWorld::FindTerrainGroup(UnitRecord* unit, int32_t groupNumber) {
  if (UnitState* u = UnitOf(unit); u != nullptr && Group(u->number, groupNumber) == nullptr) {
    AddTerrainGroup(u->number, groupNumber);
  }
  return World::FindTerrainGroup(unit, groupNumber);
}

int32_t PatientWorld::GetMarkerPosition(Vec4* out, int32_t objectNumber, int32_t unitNumber) {
  MakePlacement(unitNumber, objectNumber);
  return World::GetMarkerPosition(out, objectNumber, unitNumber);
}

int32_t PatientWorld::IsWaveInState(int32_t waveId, int32_t state) {
  if (state == engine::WaveCleared) Ask({Question::Wave, waveId});
  if (state == engine::WaveRunning) Ask({Question::WaveStops, waveId});
  return World::IsWaveInState(waveId, state);
}

int32_t PatientWorld::GetObjectAttribute(GameObject* object, int32_t attribute) {
  if (PlayerState* p = PlayerOf(object); p != nullptr && attribute == engine::AttrPlayerDown) {
    Ask({Question::PlayerDown, p == &Player(1) ? 1 : 2});
  }
  if (ObjectState* o = ObjectOf(object)) {
    if (attribute == engine::AttrStateFlags) Ask({Question::Kill, o->number});
    // A boss fought in phases may be watched by its hit points alone.
    if (attribute == engine::AttrHitPoints && PhasedBossOf(o->number) != nullptr) {
      Ask({Question::Kill, o->number});
    }
    if (attribute == engine::AttrUseState) Ask({Question::Use, o->number});
    if (attribute == engine::AttrHitPoints && ArmourPlateOf(o->number) != nullptr) {
      Ask({Question::Armour, o->number});
    }
    // A character alerted on arrival sees the players once the scripts have brought him in.
    if (attribute == engine::AttrAlerted && AlertedOnArrival(o->number) && InPlay(o->number)) {
      o->attributes[engine::AttrAlerted] = 1;
    }
    if (attribute == engine::AttrScriptedState) {
      Ask({Question::Scripted, o->number});
      if (WalkedUpTo(o->number)) Ask({Question::Approach, o->number});
    }
  }
  return World::GetObjectAttribute(object, attribute);
}

int32_t PatientWorld::GetPartAttribute(GameObject* object, int32_t attribute, MsgParam part) {
  const std::string* name = PartOf(part);
  if (ObjectState* o = ObjectOf(object); o != nullptr && name != nullptr) {
    Ask({Question::Part, o->number, PartIndex(*name)});
  }
  return World::GetPartAttribute(object, attribute, part);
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

void PatientWorld::SpawnPlacement(Placement* placement) {
  const std::pair<int32_t, int32_t>* key = KeyOf(placement);
  // A placement the scripts removed and spawn again comes back (a prompt offered anew), as a new
  // object that nobody has used yet.
  if (key != nullptr) {
    ObjectState& o = MakeObject(key->second);
    if (o.gone) o.attributes.erase(engine::AttrUseState);
    o.gone = false;
  }
  World::SpawnPlacement(placement);
  if (key == nullptr) return;
  inPlay_.insert(key->second);
  if (ObjectState* o = Object(key->second)) o->record.position = placement->position;
}

void PatientWorld::SendMessage(GameObject* target, uint32_t code, Word argument) {
  World::SendMessage(target, code, argument);
  const void* record = reinterpret_cast<const void*>(static_cast<uintptr_t>(argument));
  if (ObjectState* o = ObjectOf(target)) {
    inPlay_.insert(o->number);
    const uint64_t order = (static_cast<uint64_t>(static_cast<uint32_t>(o->number)) << 32) | code;
    orders_.insert(order);
    lastSent_[order] = static_cast<int32_t>(argument);
    if (code == engine::MsgSetObjectState || code == engine::MsgRequestState) {
      lastOrder_[o->number] = {code, argument};
    }
    if (code == engine::MsgSetAiMode) aiModes_[o->number] = argument;
    if (code == engine::MsgSetObjectState && used_.contains(o->number)) {
      o->attributes[engine::AttrUseState] = 0;
    }
    if (code == engine::MsgSetObjectState) {
      if (const int32_t leg = TramLegBegunBy(o->number, argument); leg >= 0) {
        int32_t& begun = legsBegun_[o->number];
        begun = std::max(begun, leg + 1);
      }
    }
    if (const PartsBoss* boss = PartsBossOf(o->number);
        boss != nullptr && code == engine::MsgSetObjectState && argument == boss->entranceState) {
      entered_.insert(o->number);
    }
    // A boss flies each manoeuvre it is sent into before it answers to the next.
    if (code == engine::MsgSetObjectState && FoughtByParts(o->number)) SetBusy(o->number, true);
  }
  // A cannon's attack order: what it was shooting at before stands unhit again (its hit was
  // registered under the old order), the new target can be hit.
  if (code == engine::MsgTankAttackTarget) {
    for (int32_t before : attacked_) {
      if (ObjectState* was = Object(before); was != nullptr && used_.contains(before)) {
        was->attributes[engine::AttrUseState] = 0;
      }
      used_.erase(before);
    }
    attacked_.clear();
    if (ObjectState* aim = ObjectOf(record)) attacked_.insert(aim->number);
  }
  if (code == engine::MsgShootAt) {
    if (ObjectState* aim = ObjectOf(record)) shotAt_.insert(aim->number);
  } else if (code == engine::MsgMoveOrder && record != nullptr) {
    const auto* order = static_cast<const engine::MoveOrderParam*>(record);
    MakePlacement(order->unitNumber, order->objectNumber);
    MoveTo(target, PlacementOf(order->unitNumber, order->objectNumber)->record.position);
  } else if (code == engine::MsgMoveToTarget && record != nullptr) {
    const auto* move = static_cast<const engine::MoveTargetParam*>(record);
    if (move->target != nullptr) MoveTo(target, move->target->position);
  }
}

}  // namespace sim
