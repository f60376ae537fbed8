// Inside the catalogue: the row type of the element table and the named rules that rows refer to
// where a property depends on the world or on other fields. Only the catalogue files include it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/catalogue.h"
#include "engine/sound.h"
#include "engine/types.h"

namespace grubnik {

struct World;

namespace catalogue {

enum class SetUpForm : std::uint8_t { Static, Mover, Item, Anim, FileCode };

// How a set-up cell reaches the picture.
enum class Look : std::uint8_t {
    Drawn,          // when the writer asks for it
    DrawnAtOnce,    // always
    ClearedAtOnce,  // the background, always
    NeverDrawn,     // the old picture stays
};

namespace flag {
inline constexpr std::uint32_t Hard = 1u << 0;
inline constexpr std::uint32_t Rounded = 1u << 1;
inline constexpr std::uint32_t Open = 1u << 2;
inline constexpr std::uint32_t Acid = 1u << 3;
inline constexpr std::uint32_t KillsCreatures = 1u << 4;
inline constexpr std::uint32_t JoinsTerrain = 1u << 5;
inline constexpr std::uint32_t Placeholder = 1u << 6;
inline constexpr std::uint32_t Creature = 1u << 7;
inline constexpr std::uint32_t IsHero = 1u << 8;
inline constexpr std::uint32_t Transparent = 1u << 9;
inline constexpr std::uint32_t Collectable = 1u << 10;
inline constexpr std::uint32_t NotExplodable = 1u << 11;
inline constexpr std::uint32_t StepTickZero = 1u << 12;
inline constexpr std::uint32_t StateOff = 1u << 13;
// Written directly, the element keeps what its file code gave it: only the common reset runs.
inline constexpr std::uint32_t KeepsParameters = 1u << 14;
inline constexpr std::uint32_t KeepSheet = 1u << 15;
inline constexpr std::uint32_t KeepFrame = 1u << 16;
inline constexpr std::uint32_t GrowRight = 1u << 17;
inline constexpr std::uint32_t GrowDown = 1u << 18;
inline constexpr std::uint32_t GrowLeft = 1u << 19;
inline constexpr std::uint32_t GrowUp = 1u << 20;
}  // namespace flag

// A start value: Base plus a random 0..Spread-1 when Spread > 0.
struct Countdown {
    bool Set = false;
    std::int32_t Base = 0, Spread = 0;
};

// The six animation fields. SetAnim: a negative Wait is a random wait 0..(-Wait)-1, a negative
// Phase is stored as 0. Fields: the values are stored as they are.
struct AnimFields {
    std::int32_t First = -1, Count = -1, Wait = -1, Phase = -1, End = -1, Delay = -1;
};
enum class AnimRule : std::uint8_t { None, SetAnim, Fields };

using SetUpRule = void (*)(World&, TPFObject&);
using SheetRule = void (*)(TPFObject&);
// Gives a converted file-code cell its parameters; index = code - first code of the range.
using ParameterRule = void (*)(TPFObject&, int index);

struct ElementRow {
    ElementCode First = 0, Last = 0;
    std::string_view Name;
    SetUpForm Form = SetUpForm::Static;
    bool Explodable = true;
    std::uint8_t Terrain = 0;
    bool Falls = false, Rises = false, Collectable = false, Passive = true;
    AnimRule AnimKind = AnimRule::None;
    AnimFields Anim;  // also the Anim form's first, count, end and delay
    std::uint32_t Flags = 0;
    std::uint8_t RollCurve = 0;
    ElementCode Content = 0;
    Countdown Timer, Timer2;
    std::int32_t FrameBase = 0, FrameSpread = 0;
    bool FrameByCode = false;  // frame = FrameBase + (code - First)
    SheetId Sheet = SheetId::BM_MAUERN;
    SheetRule ChooseSheet = nullptr;
    Look Drawing = Look::Drawn;
    SetUpRule Rule = nullptr;
    ElementCode PlayCode = 0;
    ParameterRule Parameters = nullptr;
    bool PlaysSound = false;
    SoundId SetUpSound = SoundId::WAV_NEHMEN;
    SoundListKind SoundList = SoundListKind::None;

    [[nodiscard]] constexpr bool Has(std::uint32_t f) const { return (Flags & f) != 0; }

    // The builder steps of the table: each returns a changed copy.
    template <typename Change>
    constexpr ElementRow Changed(Change change) const {
        ElementRow r = *this;
        change(r);
        return r;
    }
    constexpr ElementRow StaticSetUp(bool e, int t) const {
        return Changed([=](ElementRow& r) {
            r.Form = SetUpForm::Static;
            r.Explodable = e;
            r.Terrain = static_cast<std::uint8_t>(t);
        });
    }
    constexpr ElementRow MoverSetUp(bool f, bool rises, bool rd, bool c) const {
        return Changed([=](ElementRow& r) {
            r.Form = SetUpForm::Mover;
            r.Falls = f;
            r.Rises = rises;
            r.Collectable = c;
            if (rd) r.Flags |= flag::Rounded;
        });
    }
    constexpr ElementRow ItemSetUp(bool k) const {
        return Changed([=](ElementRow& r) {
            r.Form = SetUpForm::Item;
            r.Collectable = k;
        });
    }
    constexpr ElementRow AnimSetUp(int first, int count, bool e, bool passive, int end,
                                   int delay) const {
        return Changed([=](ElementRow& r) {
            r.Form = SetUpForm::Anim;
            r.Explodable = e;
            r.Passive = passive;
            r.Anim = {
                .First = first, .Count = count, .Wait = -1, .Phase = 0, .End = end, .Delay = delay};
        });
    }
    constexpr ElementRow SetAnim(int first, int count, int wait, int phase, int end,
                                 int delay) const {
        return Changed([=](ElementRow& r) {
            r.AnimKind = AnimRule::SetAnim;
            r.Anim = {first, count, wait, phase, end, delay};
        });
    }
    constexpr ElementRow Fields(AnimFields fields) const {
        return Changed([=](ElementRow& r) {
            r.AnimKind = AnimRule::Fields;
            r.Anim = fields;
        });
    }
    constexpr ElementRow With(std::uint32_t flags) const {
        return Changed([=](ElementRow& r) { r.Flags |= flags; });
    }
    constexpr ElementRow Curve(int curve) const {
        return Changed([=](ElementRow& r) { r.RollCurve = static_cast<std::uint8_t>(curve); });
    }
    constexpr ElementRow Holds(ElementCode content) const {
        return Changed([=](ElementRow& r) { r.Content = content; });
    }
    constexpr ElementRow TimerStart(int base, int spread = 0) const {
        return Changed([=](ElementRow& r) { r.Timer = {true, base, spread}; });
    }
    constexpr ElementRow Timer2Start(int base, int spread = 0) const {
        return Changed([=](ElementRow& r) { r.Timer2 = {true, base, spread}; });
    }
    constexpr ElementRow Frame(int base, int spread = 0) const {
        return Changed([=](ElementRow& r) {
            r.FrameBase = base;
            r.FrameSpread = spread;
        });
    }
    constexpr ElementRow FramesByCode(int base) const {
        return Changed([=](ElementRow& r) {
            r.FrameBase = base;
            r.FrameByCode = true;
        });
    }
    constexpr ElementRow On(SheetId sheet) const {
        return Changed([=](ElementRow& r) { r.Sheet = sheet; });
    }
    constexpr ElementRow SheetBy(SheetRule rule) const {
        return Changed([=](ElementRow& r) { r.ChooseSheet = rule; });
    }
    constexpr ElementRow Drawn(Look look) const {
        return Changed([=](ElementRow& r) { r.Drawing = look; });
    }
    constexpr ElementRow Then(SetUpRule rule) const {
        return Changed([=](ElementRow& r) { r.Rule = rule; });
    }
    constexpr ElementRow Becomes(ElementCode playCode, ParameterRule parameters) const {
        return Changed([=](ElementRow& r) {
            r.Form = SetUpForm::FileCode;
            r.PlayCode = playCode;
            r.Parameters = parameters;
        });
    }
    constexpr ElementRow Sound(SoundId sound) const {
        return Changed([=](ElementRow& r) {
            r.PlaysSound = true;
            r.SetUpSound = sound;
        });
    }
    constexpr ElementRow InSoundList(SoundListKind kind) const {
        return Changed([=](ElementRow& r) { r.SoundList = kind; });
    }
};

// One code with a name of its own, or a range sharing one (possibly empty) name.
constexpr ElementRow Element(ElementCode code, std::string_view name) {
    ElementRow r;
    r.First = r.Last = code;
    r.Name = name;
    return r;
}
constexpr ElementRow Elements(ElementCode first, ElementCode last, std::string_view name = {}) {
    ElementRow r;
    r.First = first;
    r.Last = last;
    r.Name = name;
    return r;
}

// The row that sets up `code`; codes above 652 share the default row.
const ElementRow& RowOf(ElementCode code);

// SetAnim: sets the six animation fields (see AnimFields).
void StartAnimation(World& world, TPFObject& obj, const AnimFields& a);

// Rules referenced from the table (catalogue_rules.cpp).
void MauerOnBorder(World& world, TPFObject& obj);
void CountMushroom(World& world, TPFObject& obj);
void SGateByKind(World& world, TPFObject& obj);
void HarteisCountdown(World& world, TPFObject& obj);
void VulkanTimers(World& world, TPFObject& obj);
void MineArmed(World& world, TPFObject& obj);
void PyramideBlink(World& world, TPFObject& obj);
void FeuerballLife(World& world, TPFObject& obj);
void HeroUnique(World& world, TPFObject& obj);
void StoneAtRest(World& world, TPFObject& obj);
void DropHeadsDown(World& world, TPFObject& obj);
void Fraese3Counters(World& world, TPFObject& obj);
void RedrawVisited(World& world, TPFObject& obj);
void ExplosionRing(World& world, TPFObject& obj);

void SGateSheet(TPFObject& obj);
void MW3SchalterSheet(TPFObject& obj);
void ColourSheet(TPFObject& obj);
void DirectionSheet(TPFObject& obj);

void FliegerDirection(TPFObject& obj, int index);
void CreatureDirection(TPFObject& obj, int index);
void FalltorNCount(TPFObject& obj, int index);
void FalltorUCount(TPFObject& obj, int index);
void MW3SchalterCode(TPFObject& obj, int index);
void ZeitschalterColourSeconds(TPFObject& obj, int index);
void ZeitTuerColour(TPFObject& obj, int index);
void SchalterColourState(TPFObject& obj, int index);
void SchTuerColourState(TPFObject& obj, int index);
void BlueNumber(TPFObject& obj, int index);
void BstTuereHiddenNumber(TPFObject& obj, int index);

}  // namespace catalogue
}  // namespace grubnik
