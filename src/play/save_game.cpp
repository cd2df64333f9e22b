/*
 * Turns a running play into bytes and back, and wraps those bytes in a file with a header and a
 * closing checksum. One set of Fields templates names the stored fields, and an archive object,
 * Out or In, decides the direction, so the order of calls there is the format of the body.
 * Pointers to actors travel as indices: writing numbers the actors before the first field, and
 * reading collects the pointer slots and fills them after the last list. The reader remembers its
 * first fault, and the loops test for it between objects rather than after each value.
 */
#include "play/save_game.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "actors/definition_file.h"
#include "actors/enemy.h"
#include "actors/stat_obj.h"
#include "base/file_handle.h"
#include "base/keyed_file.h"
#include "base/line_reader.h"
#include "base/settings.h"
#include "base/text.h"
#include "effects/sprite.h"
#include "play/play_state.h"
#include "res/gl_model.h"
#include "res/model_manager.h"
#include "world/level_data.h"

namespace {

// No game reaches values this large (a weapon lying in the level turns by
// half a degree a step: that is years of play); a save holding one, or a
// value that is not a number, is not a game's. Bounding them keeps a
// crafted save from running the world into infinities.
constexpr float kMaxMagnitude = 1e9f;
// Shared by both directions: Out marks a longer text as bad, and In refuses its length.
constexpr uint32_t kMaxText = 4096;
constexpr uint32_t kMaxFiles = 4096;

// Object kinds in the lists.
enum : uint8_t { kTagThing, kTagEnemy, kTagStatObj };
// These values are stored in saves. A new kind goes at the end, since one put in the middle would
// shift the meaning of those after it.
enum : uint8_t { kTagBullet, kTagRay, kTagRocket, kTagExplode, kTagSaw, kTagBomb };
enum : uint8_t { kTagBonus, kTagAmmo, kTagHealth, kTagArmour };
enum : uint8_t { kTagExplodeEffect, kTagRayEffect, kTagSprite };

// The limit itself passes; NaN and both infinities fail at isfinite.
bool InRange(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxMagnitude; }

// --- writing ---

class Out {
public:
    // Grows even after a fault. WritePlayState looks at bad once, at the end, and then drops the
    // bytes.
    std::string bytes;
    std::string bad;  // the first value that cannot be kept
    // Actor pointers to their index (the player 0, the list's entries 1 on).
    std::unordered_map<const gameThing*, int32_t> index;

    void U8(uint8_t v) { bytes.push_back(char(v)); }
    // Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(uint8_t(v >> (8 * i)));
    }
    void Text(const std::string& s) {
        if (s.size() > kMaxText && bad.empty()) bad = "text too long";
        U32(uint32_t(s.size()));
        bytes += s;
    }
    // Takes a non-const reference only to match In's operator, so that one Fields template
    // compiles for both. The float's bits are stored as they are, so a value comes back exactly,
    // with no rounding through text.
    void operator()(float& v) {
        if (!InRange(v) && bad.empty()) bad = "value out of range";
        U32(std::bit_cast<uint32_t>(v));
    }
    void operator()(int32_t& v) { U32(uint32_t(v)); }
    void operator()(uint32_t& v) { U32(v); }
    void operator()(bool& v) { U8(v ? 1 : 0); }
    void operator()(std::string& s) { Text(s); }
    void operator()(mathVector& v) {
        (*this)(v.x);
        (*this)(v.y);
        (*this)(v.z);
    }
    // A model is kept by name, not by content. A null pointer becomes an empty text, which
    // In::Model turns back into null.
    void Model(GLModel*& m) { Text(m ? m->GetName() : std::string()); }
    void Ref(gameThing*& p) {
        const auto at = index.find(p);
        // An owner from a level left behind is gone: no body is its own.
        U32(uint32_t(p && at != index.end() ? at->second : -1));
    }
};

// --- reading ---

class In {
public:
    In(std::string_view bytes, bool live) : in(bytes), live(live) {}

    std::string_view in;
    size_t at = 0;
    bool live;
    std::string bad;  // the first fault found
    // Pointers to set once every actor is read.
    std::vector<std::pair<gameThing**, int32_t>> refs;

    // Keeps the first reason only: the faults that follow are mostly consequences of it.
    void Fail(const char* why) {
        if (bad.empty()) bad = why;
    }
    bool Ok() const { return bad.empty(); }
    // Cannot wrap below zero, because at moves forward only after a check that the bytes are
    // there.
    size_t Left() const { return in.size() - at; }
    uint8_t U8() {
        // Past the end it yields 0 without moving, so a caller may read on through a whole object
        // and test Ok afterwards.
        if (Left() < 1) {
            Fail("cut short");
            return 0;
        }
        return uint8_t(in[at++]);
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(U8()) << (8 * i);
        return v;
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(U8()) << (8 * i);
        return v;
    }
    std::string Text() {
        const uint32_t n = U32();
        // The length is compared with what is left before anything is copied, so a false length
        // can neither run past the end nor ask for a huge string.
        if (n > kMaxText || n > Left()) {
            Fail("bad text length");
            return {};
        }
        std::string s(in.substr(at, n));
        at += n;
        return s;
    }
    // A count of items of at least `minBytes` each that the rest can hold.
    uint32_t Count(size_t minBytes) {
        // Dividing what is left avoids the overflow that multiplying n could bring. With 100 bytes
        // left and items of at least 20, a count of 5 passes and 6 fails. A failed count becomes
        // 0, so the loop over it does not run.
        const uint32_t n = U32();
        if (n > Left() / minBytes) {
            Fail("bad count");
            return 0;
        }
        return n;
    }
    void operator()(float& v) {
        v = std::bit_cast<float>(U32());
        // The value is replaced by 0 as well as reported, so no NaN or infinity reaches an object
        // even in a read that fails.
        if (!InRange(v)) {
            Fail("value out of range");
            v = 0;
        }
    }
    void operator()(int32_t& v) { v = int32_t(U32()); }
    void operator()(uint32_t& v) { v = U32(); }
    void operator()(bool& v) {
        const uint8_t b = U8();
        if (b > 1) Fail("bad flag");
        v = b == 1;
    }
    void operator()(std::string& s) { s = Text(); }
    void operator()(mathVector& v) {
        (*this)(v.x);
        (*this)(v.y);
        (*this)(v.z);
    }
    // The name is consumed in either mode, to keep the reader in step, but only a live read asks
    // the model manager for the model.
    void Model(GLModel*& m) {
        const std::string name = Text();
        m = live && !name.empty() ? gModelManager.Get(name) : nullptr;
    }
    void Ref(gameThing*& p) {
        // Null until ResolveRefs runs, since the target may be an actor that comes later in the
        // bytes. The address of the pointer itself is kept, so the object holding it must not move
        // or be destroyed before then.
        p = nullptr;
        refs.emplace_back(&p, int32_t(U32()));
    }
};

// --- the objects' fields, one list for both directions ---

template <class Ar>
void Fields(Ar& ar, mathBody& b) {
    // The order of these calls is the order in the file. Adding, removing or moving a field here
    // or in the overloads below changes the format, and saves written before the change no longer
    // fit it.
    ar(b.position);
    ar(b.nextPosition);
    ar(b.direction);
    ar(b.radius);
}

template <class Ar>
void Fields(Ar& ar, gameThing& t) {
    Fields(ar, t.body);
    // The list holds addresses so that the same loop can read the fields for Out and assign them
    // for In.
    for (float* f : {&t.health, &t.maxHealth, &t.armour, &t.maxArmour, &t.angle, &t.startAngle, &t.speed,
                     &t.turnRate, &t.deathDelay, &t.deathCounter})
        ar(*f);
    ar(t.dead);
    ar(t.dying);
    ar(t.targetSeen);
    ar(t.behaviour);
    ar(t.aiState);
    ar(t.moveFlags);
    ar(t.kind);
    ar.Model(t.model);
    ar(t.facing);
    ar(t.startPosition);
    ar(t.targetPoint);
    ar.Ref(t.target);
}

template <class Ar>
void Fields(Ar& ar, gameEnemy& e) {
    // The cast selects the gameThing overload. Without it the call would choose this same function
    // again and never end.
    Fields(ar, static_cast<gameThing&>(e));
    ar(e.defPath);
    ar(e.name);
    ar(e.rotatingPart);
    ar(e.weaponType);
    for (float* f : {&e.muzzleDistance, &e.muzzleHeight, &e.muzzleAngle, &e.fireInterval, &e.fireTimer}) ar(*f);
    ar(e.defLoaded);
}

template <class Ar>
void Fields(Ar& ar, gameStatObj& s) {
    Fields(ar, static_cast<gameThing&>(s));
    ar(s.defPath);
}

template <class Ar>
void Fields(Ar& ar, weWeapon& w) {
    Fields(ar, w.body);
    for (float* f : {&w.spinAngle, &w.swayX, &w.swayY, &w.damageMin, &w.damageMax}) ar(*f);
    ar(w.slot);
    ar.Model(w.model);
    ar.Ref(w.owner);
    ar(w.ammo);
    ar(w.maxAmmo);
    ar(w.initialised);
    ar(w.owned);
    ar(w.hand);
    ar(w.triggered);
    ar(w.name);
    // The fields of the particular class follow the common ones. A dynamic_cast also matches
    // classes derived from the one named, so the first branch that fits wins, and a weapon that
    // fits none stores the common fields alone.
    if (auto* s = dynamic_cast<weSaw*>(&w)) {
        for (float* f : {&s->bladeAngle, &s->bladeSpeed, &s->bladeOffset}) ar(*f);
    } else if (auto* p = dynamic_cast<wePistol*>(&w)) {
        ar(p->fireDelay);
        ar(p->timer);
        ar(p->recoiling);
    } else if (auto* c = dynamic_cast<weCycleWeapon*>(&w)) {
        ar(c->cycleTime);
        ar(c->timer);
        ar(c->cycling);
        ar(c->kick);
        ar(c->kickAmplitude);
    } else if (auto* m = dynamic_cast<weMiniGun*>(&w)) {
        for (float* f : {&m->fireInterval, &m->barrelSpeed, &m->spinUp, &m->fireTimer}) ar(*f);
    } else if (auto* a = dynamic_cast<weAtomBomb*>(&w)) {
        ar(a->triggerHeld);
    }
}

template <class Ar>
void Fields(Ar& ar, weBullet& b) {
    Fields(ar, b.body);
    ar(b.velocity);
    ar(b.hit);
    ar(b.damage);
    ar.Ref(b.owner);
    ar(b.dead);
    ar(b.visible);
    // Rays, saw projectiles and the plain weBullet have no branch here: their tag and the common
    // fields are all that is stored.
    if (auto* r = dynamic_cast<weBullRocket*>(&b)) {
        ar.Model(r->model);
        ar(r->heading);
        ar(r->smokeTimer);
    } else if (auto* e = dynamic_cast<weBullExplode*>(&b)) {
        for (float* f : {&e->blastRadius, &e->growth, &e->maxRadius}) ar(*f);
        ar(e->steps);
    } else if (auto* m = dynamic_cast<weBullBomb*>(&b)) {
        ar(m->fuse);
        ar(m->fuseTimer);
        ar.Model(m->model);
    }
}

template <class Ar>
void Fields(Ar& ar, weBonus& b) {
    Fields(ar, b.body);
    ar(b.spinAngle);
    ar(b.kind);
    ar.Model(b.model);
    ar(b.taken);
    if (auto* a = dynamic_cast<weAmmo*>(&b)) {
        ar(a->weaponSlot);
        ar(a->amount);
    } else if (auto* h = dynamic_cast<weHealth*>(&b)) {
        ar(h->amount);
    } else if (auto* r = dynamic_cast<weArmor*>(&b)) {
        ar(r->amount);
    }
}

template <class Ar>
void Fields(Ar& ar, specEffect& e) {
    ar(e.visible);
    ar(e.dead);
    // The object already has its final class when this runs, in reading too, because NewEffect
    // made it from the tag. Both directions therefore take the same branch.
    if (auto* x = dynamic_cast<specExplode*>(&e)) {
        for (float* f : {&x->maxRadius, &x->radius, &x->growth, &x->alpha}) ar(*f);
        ar(x->centre);
    } else if (auto* r = dynamic_cast<specRay*>(&e)) {
        ar(r->alpha);
        ar(r->start);
        ar(r->end);
    } else if (auto* s = dynamic_cast<specSprite*>(&e)) {
        for (float* f : {&s->alpha, &s->red, &s->green, &s->blue}) ar(*f);
        ar(s->position);
    }
}

template <class Ar>
void Fields(Ar& ar, PlayerNotices& n) {
    ar(n.score);
    ar(n.weaponName);
    ar(n.rounds);
    ar(n.magazines);
    ar(n.health);
    ar(n.armour);
}

template <class Ar>
void Fields(Ar& ar, gamePlayer& p) {
    Fields(ar, static_cast<gameThing&>(p));
    ar(p.running);
    ar(p.walkSpeed);
    ar(p.runSpeed);
    ar(p.currentSlot);
    ar(p.hand);
    Fields(ar, p.notices);
}

// --- the kinds of the lists' objects ---

template <class T, class Base>
bool Is(const Base& b) {
    // Compares the exact class, unlike dynamic_cast. A class derived from weBullet but not listed
    // gets -1 instead of passing for a weBullet and coming back as one. It also makes the order of
    // the tests below irrelevant.
    return typeid(b) == typeid(T);
}

int ActorTag(const gameThing& t) {
    if (Is<gameEnemy>(t)) return kTagEnemy;
    if (Is<gameStatObj>(t)) return kTagStatObj;
    if (Is<gameThing>(t)) return kTagThing;
    return -1;
}

int BulletTag(const weBullet& b) {
    if (Is<weBullet>(b)) return kTagBullet;
    if (Is<weBullRay>(b)) return kTagRay;
    if (Is<weBullRocket>(b)) return kTagRocket;
    if (Is<weBullExplode>(b)) return kTagExplode;
    if (Is<weBullSaw>(b)) return kTagSaw;
    if (Is<weBullBomb>(b)) return kTagBomb;
    return -1;
}

int BonusTag(const weBonus& b) {
    if (Is<weAmmo>(b)) return kTagAmmo;
    if (Is<weHealth>(b)) return kTagHealth;
    if (Is<weArmor>(b)) return kTagArmour;
    if (Is<weBonus>(b)) return kTagBonus;
    return -1;
}

int EffectTag(const specEffect& e) {
    if (Is<specExplode>(e)) return kTagExplodeEffect;
    if (Is<specRay>(e)) return kTagRayEffect;
    if (Is<specSprite>(e)) return kTagSprite;
    return -1;
}

// The inverse of ActorTag; the two must list the same classes. An unknown tag gives null, which
// ReadLists reports as a fault. The three makers below pair with their tag functions in the same
// way.
std::unique_ptr<gameThing> NewActor(uint8_t tag) {
    switch (tag) {
        case kTagThing: return std::make_unique<gameThing>();
        case kTagEnemy: return std::make_unique<gameEnemy>();
        case kTagStatObj: return std::make_unique<gameStatObj>();
        default: return nullptr;
    }
}

std::unique_ptr<weBullet> NewBullet(uint8_t tag) {
    switch (tag) {
        case kTagBullet: return std::make_unique<weBullet>();
        case kTagRay: return std::make_unique<weBullRay>();
        case kTagRocket: return std::make_unique<weBullRocket>();
        case kTagExplode: return std::make_unique<weBullExplode>();
        case kTagSaw: return std::make_unique<weBullSaw>();
        case kTagBomb: return std::make_unique<weBullBomb>();
        default: return nullptr;
    }
}

std::unique_ptr<weBonus> NewBonus(uint8_t tag) {
    switch (tag) {
        case kTagBonus: return std::make_unique<weBonus>();
        case kTagAmmo: return std::make_unique<weAmmo>();
        case kTagHealth: return std::make_unique<weHealth>();
        case kTagArmour: return std::make_unique<weArmor>();
        default: return nullptr;
    }
}

std::unique_ptr<specEffect> NewEffect(uint8_t tag) {
    switch (tag) {
        case kTagExplodeEffect: return std::make_unique<specExplode>();
        case kTagRayEffect: return std::make_unique<specRay>();
        case kTagSprite: return std::make_unique<specSprite>();
        default: return nullptr;
    }
}

// The type is the distance of the weapon's numbers from the start of kWeaponTable, so numbers has
// to refer to the table's own entry and not to a copy of it.
uint8_t TypeOf(const weWeapon& w) { return uint8_t(&w.numbers - kWeaponTable); }

// Every weapon is written with its type, so a reader makes the right class.
void WriteWeapon(Out& out, weWeapon& w) {
    // Outside Fields on purpose: a reader needs the type before there is an object to fill.
    out.U8(TypeOf(w));
    Fields(out, w);
}

// The settings that change how the game plays, and the play's own scalars.
template <class Ar>
void Scalars(Ar& ar, PlayState& play, float& cameraYaw, GameSettings& s) {
    // Of the settings only these three are stored; the reader leaves the others as the player has
    // them.
    ar(s.gameSpeed);
    ar(s.collisions);
    ar(s.difficulty);
    ar(play.outcomePending);
    ar(cameraYaw);
}

}  // namespace

// Each byte is mixed in by exclusive or and then spread by the multiplication, which wraps modulo
// 2 to the 64th, so the order of bytes counts as well as their values. Both constants belong to
// the file format: with either changed, existing saves would fail their checksum.
uint64_t SaveChecksum(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// --- the files a save depends on ---

namespace {

// Reads the whole file to sum it. On failure out is left as it was.
bool FileSum(const std::string& path, SavedFile& out) {
    std::string bytes;
    if (ReadWholeFile(path, bytes, kMaxSaveBytes) != ReadResult::Ok) return false;
    out = {path, bytes.size(), SaveChecksum(bytes)};
    return true;
}

void AddFile(std::vector<SavedFile>& files, const std::string& path) {
    if (path.empty()) return;
    // Several enemy types may share a definition or a model; each path is listed once.
    for (const SavedFile& f : files)
        if (f.path == path) return;
    SavedFile f;
    // A file that cannot be read gets no entry, so CheckSaveFiles will not ask for it later.
    if (FileSum(path, f)) files.push_back(f);
}

// Reads a definition only to learn which model it names. An unreadable file gives a default-made
// definition, and AddFile passes over its model path if that is empty.
template <class Definition>
Definition ReadDefinition(const std::string& path, const LineRules& rules,
                          Definition (*parse)(LineReader&)) {
    std::string bytes;
    if (ReadWholeFile(path, bytes) != ReadResult::Ok) return {};
    LineReader in(std::string_view(bytes), rules);
    return parse(in);
}

}  // namespace

std::vector<SavedFile> LevelFiles(const std::string& levelPath) {
    std::vector<SavedFile> files;
    std::string text;
    if (ReadWholeFile(levelPath, text, kMaxSaveBytes) != ReadResult::Ok) return files;
    // The level goes first because CheckSaveFiles expects it at index 0. Its sum is taken from the
    // same bytes that are parsed next, so both describe one state of the file.
    files.push_back({levelPath, text.size(), SaveChecksum(text)});
    const LevelData level = ParseLevel(text);
    for (const std::string& def : level.enemyTypes) {
        AddFile(files, def);
        // The level names only the definition, and the definition names the model, so it has to be
        // parsed to find the second file.
        AddFile(files, ReadDefinition(def, kEnemyDefLines, ParseEnemyDefinition).modelPath);
    }
    for (const LevelStatObj& s : level.statObjs) {
        AddFile(files, s.path);
        AddFile(files, ReadDefinition(s.path, kStatObjDefLines, ParseStatObjDefinition).modelPath);
    }
    for (const LevelBonus& b : level.bonuses) AddFile(files, b.model);
    return files;
}

// Returns an empty string when each listed file still has the size and checksum it had at saving,
// otherwise a message about the first that does not. It stops at that file and reads no further
// ones.
std::string CheckSaveFiles(const SaveHeader& header) {
    if (header.files.empty() || header.files[0].path != header.levelPath) return CP("zapis nie zna swojego poziomu");
    for (const SavedFile& f : header.files) {
        SavedFile now;
        if (!FileSum(f.path, now)) return CP("brak pliku ") + f.path;
        if (now != f) return CP("plik zmienił się od zapisu: ") + f.path;
    }
    return "";
}

// --- the body ---

bool WritePlayState(const PlayState& constPlay, std::string& body, std::string& why) {
    // The fields are visited through one list for reading and writing;
    // writing only reads them.
    PlayState& play = const_cast<PlayState&>(constPlay);
    Out out;
    // The index must be complete before the first Fields call, since Out::Ref writes -1 for any
    // actor it cannot find. The actor at list position 2 gets index 3, because 0 is the player.
    out.index[&play.player] = 0;
    for (size_t i = 0; i < play.actors.Size(); ++i) out.index[play.actors[i]] = int32_t(i + 1);

    float yaw = specSprite::cameraYaw;
    Scalars(out, play, yaw, gSettings);
    out.U64(play.random.State());
    out.U64(play.steps);
    out.U8(uint8_t(play.outcome));

    Fields(out, play.player);
    for (auto& w : play.player.weapons) {
        // An empty slot is stored as a single 0 byte, which keeps the later slots in their places.
        out.U8(w ? 1 : 0);
        if (w) WriteWeapon(out, *w);
    }

    out.U32(uint32_t(play.actors.Size()));
    // The counters are stored as they stand and not worked out again from the list on reading.
    for (int32_t* n : {&play.actors.deadCount, &play.actors.nearAliveCount, &play.actors.actorCount}) out(*n);
    for (size_t i = 0; i < play.actors.Size(); ++i) {
        gameThing& a = *play.actors[i];
        const int tag = ActorTag(a);
        if (tag < 0) {
            why = "an actor of an unknown kind";
            return false;
        }
        out.U8(uint8_t(tag));
        // Overloads are chosen at compile time, so the real class has to be found first; calling
        // Fields on the gameThing reference would leave out an enemy's own fields.
        if (auto* e = dynamic_cast<gameEnemy*>(&a)) Fields(out, *e);
        else if (auto* s = dynamic_cast<gameStatObj*>(&a)) Fields(out, *s);
        else Fields(out, a);
    }
    // These pointers aim into the actor list, so they too are stored as indices.
    for (GLevelGoal* g : {&play.level.winGoal, &play.level.loseGoal}) out.Ref(g->actor);

    out.U32(uint32_t(play.weapons.Size()));
    for (size_t i = 0; i < play.weapons.Size(); ++i) WriteWeapon(out, *play.weapons[i]);

    out.U32(uint32_t(play.bonuses.Size()));
    for (size_t i = 0; i < play.bonuses.Size(); ++i) {
        const int tag = BonusTag(*play.bonuses[i]);
        if (tag < 0) {
            why = "a pick-up of an unknown kind";
            return false;
        }
        out.U8(uint8_t(tag));
        Fields(out, *play.bonuses[i]);
    }

    out.U32(uint32_t(play.bullets.Size()));
    for (size_t i = 0; i < play.bullets.Size(); ++i) {
        const int tag = BulletTag(*play.bullets[i]);
        if (tag < 0) {
            why = "a projectile of an unknown kind";
            return false;
        }
        out.U8(uint8_t(tag));
        Fields(out, *play.bullets[i]);
    }

    // Effects of other kinds (a test's own) are no part of a game.
    uint32_t effects = 0;
    // Counts with the same test the writing loop uses. A count that included skipped effects would
    // make the reader take the following bytes for more effects.
    for (size_t i = 0; i < play.effects.Count(); ++i) effects += EffectTag(*play.effects.At(i)) >= 0;
    out.U32(effects);
    for (size_t i = 0; i < play.effects.Count(); ++i) {
        specEffect& e = *play.effects.At(i);
        if (const int tag = EffectTag(e); tag >= 0) {
            out.U8(uint8_t(tag));
            Fields(out, e);
        }
    }
    // Checked once for everything written above. The caller's body is assigned only after this, so
    // a refused save leaves it untouched.
    if (!out.bad.empty()) {
        why = out.bad;
        return false;
    }
    body = std::move(out.bytes);
    return true;
}

namespace {

void ReadWeapon(In& in, weWeapon& w) {
    // The player's weapons exist already, so the type can only be confirmed here, whereas
    // ReadLists creates the lying weapons from theirs.
    if (in.U8() != TypeOf(w)) in.Fail("a weapon of another kind");
    Fields(in, w);
}

// The objects of the lists, each made and read; false at the first fault.
bool ReadLists(In& in, PlayState& play) {
    // An object takes at least its tag byte, hence the minimum of 1. The count thus cannot exceed
    // the bytes left.
    const uint32_t actors = in.Count(1);
    for (int32_t* n : {&play.actors.deadCount, &play.actors.nearAliveCount, &play.actors.actorCount}) in(*n);
    for (uint32_t i = 0; i < actors && in.Ok(); ++i) {
        std::unique_ptr<gameThing> a = NewActor(in.U8());
        if (!a) {
            in.Fail("an actor of an unknown kind");
            break;
        }
        if (auto* e = dynamic_cast<gameEnemy*>(a.get())) Fields(in, *e);
        else if (auto* s = dynamic_cast<gameStatObj*>(a.get())) Fields(in, *s);
        else Fields(in, *a);
        // The kind is a field of the save like any other, so it is checked after reading: only the
        // player's own object may have the player kind.
        if (a->kind != kKindEnemy && a->kind != kKindOther) in.Fail("a second player");
        // The list takes the object over by pointer. It stays at the same address, which the
        // pointer slots noted in refs rely on.
        play.actors.Add(a.release());
    }
    for (GLevelGoal* g : {&play.level.winGoal, &play.level.loseGoal}) in.Ref(g->actor);

    const uint32_t weapons = in.Count(1);
    for (uint32_t i = 0; i < weapons && in.Ok(); ++i) {
        const uint8_t type = in.U8();
        // Checked before the cast, so that NewWeapon gets only values below WeaponType::Count.
        if (type >= uint8_t(WeaponType::Count)) {
            in.Fail("a weapon of an unknown kind");
            break;
        }
        std::unique_ptr<weWeapon> w = NewWeapon(WeaponType(type));
        Fields(in, *w);
        play.weapons.Add(w.release());
    }

    const uint32_t bonuses = in.Count(1);
    for (uint32_t i = 0; i < bonuses && in.Ok(); ++i) {
        std::unique_ptr<weBonus> b = NewBonus(in.U8());
        if (!b) {
            in.Fail("a pick-up of an unknown kind");
            break;
        }
        Fields(in, *b);
        play.bonuses.Add(b.release());
    }

    const uint32_t bullets = in.Count(1);
    for (uint32_t i = 0; i < bullets && in.Ok(); ++i) {
        std::unique_ptr<weBullet> b = NewBullet(in.U8());
        if (!b) {
            in.Fail("a projectile of an unknown kind");
            break;
        }
        Fields(in, *b);
        play.bullets.Add(b.release());
    }

    const uint32_t effects = in.Count(1);
    for (uint32_t i = 0; i < effects && in.Ok(); ++i) {
        std::unique_ptr<specEffect> e = NewEffect(in.U8());
        if (!e) {
            in.Fail("an effect of an unknown kind");
            break;
        }
        Fields(in, *e);
        play.effects.Add(std::move(e));
    }
    return in.Ok();
}

// The index of every pointer, now that the actors are in place.
void ResolveRefs(In& in, PlayState& play) {
    for (auto [slot, i] : in.refs) {
        // The upper bound is inclusive because the list's entries start at 1. With three actors
        // the valid values are -1 for none, 0 for the player and 1 to 3; an index above the signed
        // range arrives negative and is refused as well.
        if (i < -1 || i > int32_t(play.actors.Size())) {
            in.Fail("a reference to no actor");
            return;
        }
        *slot = i < 0 ? nullptr : i == 0 ? static_cast<gameThing*>(&play.player) : play.actors[size_t(i - 1)];
    }
}

}  // namespace

bool ReadPlayState(std::string_view body, PlayState& play, bool live, std::string& why) {
    In in(body, live);
    // The saved objects replace the fresh level's; the level itself stays.
    play.bullets.Clear();
    play.effects.Clear();
    play.actors.RemoveNonPlayers();
    play.weapons.Clear();
    play.bonuses.Clear();

    // A copy takes the values, so a save that turns out faulty leaves the global settings as they
    // are.
    GameSettings settings = gSettings;
    float yaw = 0;
    Scalars(in, play, yaw, settings);
    // Any speed the console allows, backwards too.
    if (!(std::fabs(settings.gameSpeed) <= kMaxGameSpeed)) in.Fail("bad game speed");
    // This and the next two values wait in locals and enter the play only once the whole body has
    // been accepted.
    const uint64_t random = in.U64();
    const uint64_t steps = in.U64();
    const uint8_t outcome = in.U8();
    // Relies on Lost being the last enumerator; an outcome added after it would be refused until
    // this bound moves.
    if (outcome > uint8_t(LevelOutcome::Lost)) in.Fail("bad outcome");

    // Read in place: the pointers to the player point at its place in the
    // play. Its weapons are the fresh player's, each of its slot's class.
    gamePlayer& player = play.player;
    Fields(in, player);
    if (player.kind != kKindPlayer) in.Fail("a player of another kind");
    for (auto& w : player.weapons) {
        const uint8_t present = in.U8();
        // The save must have weapons in exactly the slots where the new player has them, because
        // no weapon is created here.
        if (present != (w ? 1 : 0)) in.Fail("a weapon slot of another kind");
        if (w && present) ReadWeapon(in, *w);
    }
    if (in.Ok()) ReadLists(in, play);
    // Leftover bytes mean that the writer and the reader disagree about the fields, even if each
    // value looked plausible.
    if (in.Ok() && in.Left() != 0) in.Fail("bytes past the end");
    // Comes last since a pointer may refer forward: the first actor can target the fifth.
    if (in.Ok()) ResolveRefs(in, play);
    // On failure the play keeps whatever was read up to the fault, its old objects being gone
    // already, so the caller cannot simply carry on with it.
    if (!in.Ok()) {
        why = in.bad;
        return false;
    }
    play.random.SetState(random);
    play.steps = steps;
    play.outcome = LevelOutcome(outcome);
    // A read that is not live still fills the play and finds format faults, but loads no models
    // and leaves the global settings and camera yaw alone.
    if (live) {
        gSettings.gameSpeed = settings.gameSpeed;
        gSettings.collisions = settings.collisions;
        gSettings.difficulty = settings.difficulty;
        specSprite::cameraYaw = yaw;
    }
    return true;
}

// --- the file ---

std::string FormatSave(const SaveHeader& h, std::string_view body) {
    Out out;
    out.bytes.append(kSaveMagic, sizeof kSaveMagic);
    out.U32(kSaveVersion);
    out.Text(h.levelPath);
    out.Text(h.levelName);
    out.U64(uint64_t(h.savedAt));
    out.U32(h.playMs);
    out.U8(h.campaignPlay ? 1 : 0);
    out.U32(uint32_t(h.files.size()));
    for (const SavedFile& f : h.files) {
        out.Text(f.path);
        out.U64(f.size);
        out.U64(f.checksum);
    }
    // The size lets ParseSave confirm that header and body meet where they should.
    out.U64(body.size());
    out.bytes += body;
    // Covers everything before it, the magic and version included; the sum is worked out before
    // its own 8 bytes are appended.
    out.U64(SaveChecksum(out.bytes));
    // A member of a local is not moved by a plain return, so without std::move the whole save
    // would be copied.
    return std::move(out.bytes);
}

ParsedSave ParseSave(std::string_view bytes) {
    ParsedSave p;
    // The size test comes first because memcmp would otherwise read past the end of a very short
    // file.
    if (bytes.size() < sizeof kSaveMagic || std::memcmp(bytes.data(), kSaveMagic, sizeof kSaveMagic) != 0) {
        p.error = CP("to nie jest zapis gry");
        return p;
    }
    // The closing checksum first: a file cut short or damaged anywhere is
    // refused as such before any of its fields is believed, its version too.
    if (bytes.size() < sizeof kSaveMagic + 4 + 8 ||
        SaveChecksum(bytes.substr(0, bytes.size() - 8)) != In(bytes.substr(bytes.size() - 8), false).U64()) {
        p.error = CP("zapis ucięty lub uszkodzony");
        return p;
    }
    In in(bytes.substr(sizeof kSaveMagic), false);
    // The layout after this number is known only for kSaveVersion, so no other field is read
    // before the version matches.
    if (const uint32_t version = in.U32(); version != kSaveVersion) {
        p.error = CP("zapis innej wersji gry (") + std::to_string(version) + ")";
        return p;
    }
    // Cuts the closing checksum off the reader's view. The start is unchanged and at stays at 4,
    // so reading goes on right after the version, and Left now counts header and body only.
    in.in = bytes.substr(sizeof kSaveMagic, bytes.size() - sizeof kSaveMagic - 8);
    SaveHeader& h = p.header;
    h.levelPath = in.Text();
    h.levelName = in.Text();
    // The round trip through unsigned keeps the bits, so a negative time survives as well.
    h.savedAt = int64_t(in.U64());
    h.playMs = in.U32();
    // Takes any non-zero byte as true, unlike the flags in the body, where a value above 1 is a
    // fault.
    h.campaignPlay = in.U8() != 0;
    // The smallest entry is 20 bytes: 4 for the length of an empty path, 8 for the size and 8 for
    // the checksum.
    const uint32_t files = in.Count(20);
    if (files > kMaxFiles) in.Fail("too many files");
    for (uint32_t i = 0; i < files && in.Ok(); ++i) {
        SavedFile f;
        f.path = in.Text();
        f.size = in.U64();
        f.checksum = in.U64();
        h.files.push_back(std::move(f));
    }
    const uint64_t size = in.U64();
    // The body must fill the rest exactly, neither shorter nor longer. Faults from any of the
    // header reads above also end here, under one message.
    if (!in.Ok() || size != in.Left() || h.levelPath.empty()) {
        p.error = CP("zapis uszkodzony");
        return p;
    }
    p.body = in.in.substr(in.at);
    // Set only here, after every check, so each earlier return hands back an error text instead.
    p.ok = true;
    return p;
}
