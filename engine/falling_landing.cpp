// Landing: what a plain falling object does at the end of a cell step, by what lies below it, and
// what happens to a cell that something lands on or rolls over.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/doors.h"
#include "engine/falling.h"
#include "engine/falling_parts.h"
#include "engine/flies.h"
#include "engine/goals.h"
#include "engine/ground.h"
#include "engine/hero.h"
#include "engine/magic_walls.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

enum class Act : std::uint8_t {
    Sound,         // rests with the column's landing sound
    Rest,          // rests without a sound
    Hit,           // a hit sound waits for the object to rest or roll off
    HitRest,       //
    FliesHit,      // the flies start, and a hit sound waits
    FliesHitRest,  //
    FliesRest,     //
    Crush,         // `Into` below, and the object falls into that cell
    StoneWeight,   // what lies below feels the stone (LandedOn), and the stone falls into it
    BlowUp,        // `Into` below
    BurstBall,     // the ball bursts in its own cell on the spike
    CrateBurst,    // the crate's content is set free by an explosion
    NutCrack,      //
    Kill,          // `Into` below and the creature's points; a claim's owner goes first
    TimeSwitch,    //
    Switch,        //
    SinkSlowly,    // quicksand swallows a stone
};

struct Landing {
    Act What = Act::Sound;
    ElementCode Into = 0;
    ElementCode Creature = 0;  // whose points a kill brings (0: none)
    bool ClearsOwner = false;  // on a creature's claimed cell the creature itself vanishes
};

struct LandingRow {
    std::initializer_list<ElementCode> Below;
    std::array<Landing, LanderCount> ByColumn;  // by Lander
};

constexpr Landing Snd{Act::Sound}, Rst{Act::Rest}, Hit{Act::Hit}, HitRst{Act::HitRest};
constexpr Landing Weight{Act::StoneWeight};
constexpr Landing Blast{Act::BlowUp, code::ExplosionGross};
constexpr Landing Press{Act::Crush, code::GlasPress};
constexpr Landing Lamp{Act::Crush, code::OellampeAktiv};

Landing KillWith(ElementCode explosion, ElementCode creature, bool clearsOwner) {
    return {Act::Kill, explosion, creature, clearsOwner};
}

// Columns: Diamant and Rubin, Smaragd, Ball, Stein, KieselFallend. Below codes not listed here
// make the object rest with its landing sound unless they are silent ground.
const std::array<LandingRow, 21>& LandingRows() {
    static const std::array<LandingRow, 21> rows = {{
        {{code::Fliegen},
         {{{Act::FliesHit}, {Act::FliesHit}, {Act::FliesHitRest}, {Act::FliesRest}, Rst}}},
        {{61, 83, 91, 92, 93, 94, 95}, {{Hit, Hit, HitRst, HitRst, Rst}}},
        {{code::Bombe}, {{Hit, Hit, HitRst, Blast, Rst}}},
        {{code::Ball}, {{Hit, Hit, HitRst, Weight, Rst}}},
        {{code::Glas}, {{Hit, Press, HitRst, Press, Press}}},
        {{code::BallFest}, {{Snd, Snd, HitRst, Weight, Rst}}},
        {{code::Mine}, {{Blast, Blast, Blast, Blast, Blast}}},
        {{code::Oellampe}, {{Lamp, Lamp, Snd, Weight, Rst}}},
        {{code::Farbrolle}, {{Snd, Snd, Snd, Weight, Rst}}},
        {{code::Kiste}, {{Snd, Snd, Snd, Weight, Rst}}},
        {{69, 70, 71, 72, 73}, {{Snd, Snd, Snd, {Act::CrateBurst}, Rst}}},
        {{code::Nuss}, {{Snd, Snd, Snd, {Act::NutCrack}, Rst}}},
        {{247, 248, 249}, {{Snd, Snd, {Act::BurstBall}, Snd, Rst}}},
        {{code::Flieger, code::Platz175},
         {{Snd, Snd, Snd, KillWith(code::ExplosionGross, code::Flieger, true), Rst}}},
        {{code::Kaefer, code::Platz178},
         {{Snd, Snd, Snd, KillWith(code::Explosion158, code::Kaefer, true), Rst}}},
        {{code::JamJam, code::Platz176},
         {{Snd, Snd, Snd, KillWith(code::Explosion159, code::JamJam, true), Rst}}},
        {{code::Frosch},
         {{Snd, Snd, Snd, KillWith(code::ExplosionGross, code::Frosch, false), Rst}}},
        {{134, 135, 136, 189, 190},
         {{Snd, Snd, Snd, KillWith(code::ExplosionGross, 0, true), Rst}}},
        {{code::Zeitschalter}, {{Snd, Snd, Snd, {Act::TimeSwitch}, Rst}}},
        {{code::Schalter}, {{Snd, Snd, Snd, {Act::Switch}, Rst}}},
        {{code::Treibsand1, code::Treibsand3}, {{Rst, Rst, Rst, {Act::SinkSlowly}, Rst}}},
    }};
    return rows;
}

// The row of each code below, or -1 for none: every landing asks, so it is looked up, not
// searched.
const std::array<std::int8_t, MaxElementCode + 1>& LandingRowByCode() {
    static const std::array<std::int8_t, MaxElementCode + 1> byCode = [] {
        std::array<std::int8_t, MaxElementCode + 1> index;
        index.fill(-1);
        const auto& rows = LandingRows();
        // Backwards, so that a code listed twice keeps its first row.
        for (std::size_t r = rows.size(); r-- > 0;) {
            for (ElementCode c : rows[r].Below) index[c] = static_cast<std::int8_t>(r);
        }
        return index;
    }();
    return byCode;
}

const Landing* LandingFor(ElementCode below, Lander column) {
    if (below > MaxElementCode) return nullptr;
    const int row = LandingRowByCode()[below];
    return row < 0 ? nullptr : &LandingRows()[row].ByColumn[static_cast<int>(column)];
}

// Arriving on these, a falling object neither rests nor sounds in that tick.
bool IsSilentGround(ElementCode c) {
    constexpr std::array<ElementCode, 9> silent = {0, 37, 38, 127, 156, 157, 163, 164, 165};
    for (ElementCode s : silent) {
        if (s == c) return true;
    }
    return false;
}

bool IsGemOrGravel(ElementCode c) {
    return c == code::Diamant || c == code::Smaragd || c == code::Rubin || c == code::KieselFallend;
}

void StartSinking(TPFObject& obj, ElementCode into) {
    obj.Sinking = true;
    obj.Transparent = true;
    obj.SinkCode = into;
}

void Rest(World& world, TPFObject& obj, const TPFObject& below, const FallingKind& kind) {
    obj.Dir = TRichtung::AufDerStelle;
    if (kind.Column == Lander::Kiesel) SettleGravel(world, obj, below);
}

void RestWithSound(World& world, TPFObject& obj, const TPFObject& below, const FallingKind& kind) {
    Rest(world, obj, below, kind);
    if (kind.Column == Lander::Kiesel) return;
    const bool softAlways = kind.Column == Lander::Ball || kind.Column == Lander::Stein;
    const SoundId sound =
        below.Hard && !softAlways ? SoundId::WAV_AUFHART : SoundId::WAV_AUFTREFFEN;
    world.Sound->PlayInPool(sound, obj.PixelX, obj.PixelY);
}

bool KillsHero(World& world, const TPFObject& obj, const TPFObject& below) {
    const bool heroEntering = obj.Code == code::Stein && below.Placeholder &&
                              (below.Code == code::Platz173 || below.Code == code::Platz174) &&
                              below.Owner != nullptr && below.Owner == world.Hero;
    if (&below != world.Hero && !heroEntering) return false;
    return Touches(world, below.X, below.Y);
}

// An empty filter or magic wall below takes the object in.
bool SinksIntoWall(World& world, TPFObject& obj, TPFObject& below) {
    if (below.Content != 0) return false;
    switch (below.Code) {
        case code::Filter:
        case code::MagicWall2:
            ActivateChain(world, below);
            break;
        case code::MagicWall1:
            if (world.MagicWallState == 3) return false;
            SetOffMagicWall1(world);
            break;
        default:
            return false;
    }
    StartSinking(obj, below.Code);
    return true;
}

void CrackNut(TPFObject& stone, World& world, TPFObject& nut) {
    if (IsFalling(nut)) {
        // A nut still on its way down is followed, not cracked.
        const TPFObject* under = ObjectBelow(world, nut);
        if (under == nullptr || under->Code == code::Leer || IsFalling(*under)) return;
    }
    WriteCell(world, code::NussKnack, nut.X, nut.Y, nullptr, true);
    stone.Dir = TRichtung::AufDerStelle;
}

void BurstCrate(World& world, const TPFObject& crate) {
    const ElementCode content = crate.Content;
    const int x = crate.X, y = crate.Y;
    WriteCell(world, code::Explosion, x, y, nullptr, true);
    world.At(x, y).Content = content;
    world.Sound->PlayVoice(VoiceKind::Explosion, x * CellPixels, y * CellPixels);
}

void KillCreature(World& world, const TPFObject& below, const Landing& landing) {
    if (landing.ClearsOwner && below.Placeholder && below.Owner != nullptr) {
        ClearCell(world, below.Owner->X, below.Owner->Y);
    }
    WriteCell(world, landing.Into, below.X, below.Y, nullptr, true);
    if (landing.Creature != 0) CountCreatureKilled(world, landing.Creature);
}

void SinkSlowly(World& world, TPFObject& stone, ElementCode quicksand) {
    stone.Sinking = true;
    stone.SinkCode = quicksand;
    const bool deep = quicksand == code::Treibsand1;
    stone.FallSpeed = deep ? 1 : 2;
    stone.StepTicks = deep ? 24 : 12;
    SetAnim(world, stone, 0, 8, 0, 0, -1, 0);
}

void Perform(World& world, TPFObject& obj, TPFObject& below, const Landing& landing,
             const FallingKind& kind) {
    switch (landing.What) {
        case Act::Sound:
            RestWithSound(world, obj, below, kind);
            break;
        case Act::Rest:
            Rest(world, obj, below, kind);
            break;
        case Act::FliesHitRest:
            obj.Dir = TRichtung::AufDerStelle;
            [[fallthrough]];
        case Act::FliesHit:
            StartFlies(world, below);
            obj.HitSound = true;
            break;
        case Act::FliesRest:
            StartFlies(world, below);
            obj.Dir = TRichtung::AufDerStelle;
            break;
        case Act::HitRest:
            obj.Dir = TRichtung::AufDerStelle;
            [[fallthrough]];
        case Act::Hit:
            obj.HitSound = true;
            break;
        case Act::Crush:
            WriteCell(world, landing.Into, below.X, below.Y, nullptr, true);
            obj.Landed = true;
            break;
        case Act::StoneWeight:
            LandedOn(world, below, false, true);
            obj.Landed = true;
            break;
        case Act::BlowUp:
            WriteCell(world, landing.Into, below.X, below.Y, nullptr, true);
            break;
        case Act::BurstBall:
            WriteCell(world, code::BallPlatzen, obj.X, obj.Y, nullptr, true);
            break;
        case Act::CrateBurst:
            BurstCrate(world, below);
            break;
        case Act::NutCrack:
            CrackNut(obj, world, below);
            break;
        case Act::Kill:
            KillCreature(world, below, landing);
            break;
        case Act::TimeSwitch:
            StartTimeSwitch(world, below.Colour, below.Param);
            world.Sound->PlayAt(SoundId::WAV_ZEITSCH, below.PixelX, below.PixelY);
            obj.Dir = TRichtung::AufDerStelle;
            break;
        case Act::Switch:
            if (below.Timer != 0) {
                RestWithSound(world, obj, below, kind);
                break;
            }
            PressSwitch(world, below.Colour);
            obj.Dir = TRichtung::AufDerStelle;
            break;
        case Act::SinkSlowly:
            SinkSlowly(world, obj, below.Code);
            break;
    }
}

// What a stone's weight does to the things it lands on.
struct StoneCrush {
    ElementCode Code, Becomes;
};
constexpr std::array<StoneCrush, 4> StoneCrushes = {{
    {code::Ball, code::BallPlatzen2},
    {code::BallFest, code::BallFestPlatzen},
    {code::Oellampe, code::OellampeAktiv},
    {code::Farbrolle, code::FarbrolleAktiv},
}};

void FeelStone(World& world, TPFObject& obj) {
    if (obj.Code == code::Kiste) {
        SetAnim(world, obj, 1, 8, 0, 0, -1, 0);
        return;
    }
    if (obj.Code == code::Ball && IsFalling(obj)) return;
    for (const StoneCrush& crush : StoneCrushes) {
        if (crush.Code == obj.Code) {
            WriteCell(world, crush.Becomes, obj.X, obj.Y, nullptr, true);
            return;
        }
    }
}

}  // namespace

void PlayHitSound(World& world, TPFObject& obj) {
    SoundId sound = SoundId::WAV_KLICKEN;
    if (obj.Code == code::Ball) {
        sound = SoundId::WAV_AUFTREFFEN;
    } else if (obj.Code == code::Diamant ||
               (obj.Code >= code::Smaragd && obj.Code <= code::RubinFest)) {
        sound = SoundId::WAV_AUFHART;
    }
    world.Sound->PlayInPool(sound, obj.PixelX, obj.PixelY);
    obj.HitSound = false;
}

void LandedOn(World& world, TPFObject& obj, bool rolledOver, bool byStone) {
    if (rolledOver) {
        if (obj.Code == code::WippeL || obj.Code == code::WippeR) Tip(world, obj);
        return;
    }
    if (obj.Acid) {
        SwallowInto(world, obj);
    } else if (obj.Code == code::Fliegen) {
        StartFlies(world, obj);
    } else if (byStone) {
        FeelStone(world, obj);
    }
}

void Land(World& world, TPFObject& obj, const FallingKind& kind) {
    obj.Landed = false;
    obj.AnimPhase = -1;
    obj.RollMode = TRollMode::Straight;
    obj.DrawHeight = CellPixels;
    TPFObject* below = ObjectBelow(world, obj);
    if (below == nullptr) return;
    if (KillsHero(world, obj, *below)) {
        HeroDies(world, below->X, below->Y);
        return;
    }
    if (below->Acid) {
        StartSinking(obj, below->Code);
        if (IsGemOrGravel(obj.Code)) SetAnim(world, obj, 5, 4, 0, 0, 5, 5);
        return;
    }
    if (kind.SinksIntoWalls && SinksIntoWall(world, obj, *below)) return;
    const Landing* landing = LandingFor(below->Code, kind.Column);
    // On something that is itself falling the object keeps falling behind it.
    if (IsFalling(*below) && (landing == nullptr || landing->What != Act::NutCrack)) return;
    if (landing != nullptr) {
        Perform(world, obj, *below, *landing, kind);
    } else if (!IsSilentGround(below->Code)) {
        RestWithSound(world, obj, *below, kind);
    }
}

}  // namespace grubnik
