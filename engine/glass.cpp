// Glass: falls like a gem, shatters on hard ground or when it rolls off something hard, is
// pressed flat under a falling weight, and sparkles while it rests.
#include <algorithm>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/falling.h"
#include "engine/flies.h"
#include "engine/hero.h"
#include "engine/magic_walls.h"
#include "engine/motion.h"
#include "engine/movable_parts.h"
#include "engine/world.h"

namespace grubnik {
namespace {

constexpr FallRule GlasRule{code::Platz183, false, true, code::Stein, code::Glas};

bool IsOneOf(ElementCode c, std::initializer_list<ElementCode> codes) {
    return std::find(codes.begin(), codes.end(), c) != codes.end();
}

// What glass cannot take a knock on.
bool IsHardForGlass(const TPFObject& b, std::initializer_list<ElementCode> alsoHard) {
    return b.Hard || IsOneOf(b.Code, alsoHard);
}
constexpr std::initializer_list<ElementCode> RestClinks = {
    code::Zapfen,      code::Harteis,     code::Felsen,    code::Stein,
    code::Bombe,       code::Diamant,     code::Smaragd,   code::Rubin,
    code::DiamantFest, code::SmaragdFest, code::RubinFest, code::Oellampe};
constexpr std::initializer_list<ElementCode> LandingShatters = {
    code::Zapfen, code::Harteis, code::Felsen,      code::Stein,
    code::Bombe,  code::Smaragd, code::SmaragdFest, code::Oellampe};

bool IsSoftGround(ElementCode c, bool withGras) {
    return IsOneOf(c, {code::Schnee, code::Pilz, code::Erde, code::Ball}) ||
           (withGras && c == code::Gras);
}

bool IsWallOrFilter(ElementCode c) {
    return IsOneOf(c, {code::MagicWall1, code::MagicWall2, code::Filter, code::MagicWall3});
}

bool FallsIntoWall(const World& world, const TPFObject& b) {
    if (b.Code == code::MagicWall1) return world.MagicWallState == 1 || world.MagicWallState == 2;
    return IsWallOrFilter(b.Code) && b.Timer > 0;
}

void Shatter(World& world, TPFObject& glass) {
    WriteCell(world, code::GlasKlirr, glass.X, glass.Y, nullptr, true);
}

void PlayPool(World& world, const TPFObject& at, SoundId sound) {
    world.Sound->PlayInPool(sound, at.PixelX, at.PixelY);
}

// Returns true when the glass rests this tick.
bool Rests(World& world, TPFObject& glass, const TPFObject& b) {
    if (glass.StepTick > 0 || b.Code == code::Leer || glass.RollMode != TRollMode::Straight ||
        glass.Sinking || FallsIntoWall(world, b) || (IsFalling(b) && &b != world.Hero)) {
        return false;
    }
    glass.Dir = TRichtung::AufDerStelle;
    if (glass.HitSound) {
        if (IsSoftGround(b.Code, false)) {
            PlayPool(world, glass, SoundId::WAV_AUFTREFFEN);
        } else if (b.Code == code::Glas) {
            PlayPool(world, glass, SoundId::WAV_AUFHART);
        } else if (IsHardForGlass(b, RestClinks)) {
            PlayPool(world, glass, SoundId::WAV_GLASSKLIRR);
        }
        glass.HitSound = false;
    }
    return true;
}

// Returns false when the glass shattered as it started to roll.
bool StartStep(World& world, TPFObject& glass, TPFObject& b) {
    glass.Dir = TRichtung::NachUnten;
    if (glass.StepTick != 0) return true;
    const bool straight = glass.RollMode == TRollMode::Straight;
    if (straight && IsWallOrFilter(b.Code)) {
        glass.Sinking = true;
        glass.Transparent = true;
        glass.SinkCode = b.Code;
    }
    glass.FallSpeed = IsFalling(b) && b.FallSpeed > 0 ? b.FallSpeed : 3;
    glass.StepTicks = CellPixels / glass.FallSpeed;
    if (!glass.HitSound || straight) return true;
    glass.HitSound = false;
    if (IsSoftGround(b.Code, true)) {
        PlayPool(world, glass, SoundId::WAV_AUFTREFFEN);
    } else if (b.Code == code::Glas) {
        PlayPool(world, glass, SoundId::WAV_AUFHART);
        WriteCell(world, code::GlasKlirr, b.X, b.Y, nullptr, true);
    } else if (IsHardForGlass(b, RestClinks)) {
        Shatter(world, glass);
        return false;
    }
    return true;
}

void SinkInto(World& world, TPFObject& glass, TPFObject& b) {
    glass.Sinking = true;
    glass.Transparent = true;
    glass.SinkCode = b.Code;
    if (b.Code == code::MagicWall1) {
        SetOffMagicWall1(world);
    } else {
        ActivateChain(world, b);
    }
}

bool EntersWall(const World& world, const TPFObject& b) {
    if (b.Content != 0) return false;
    if (b.Code == code::MagicWall1) return world.MagicWallState != 3;
    return b.Code == code::Filter || b.Code == code::MagicWall2;
}

void Land(World& world, TPFObject& glass, TPFObject& b) {
    glass.AnimPhase = -1;
    glass.RollMode = TRollMode::Straight;
    glass.DrawHeight = CellPixels;
    if (&b == world.Hero) {
        if (Touches(world, b.X, b.Y)) HeroDies(world, b.X, b.Y);
        return;
    }
    if (b.Acid) {
        glass.Sinking = true;
        glass.Transparent = true;
        glass.SinkCode = b.Code;
        SetAnim(world, glass, 5, 4, 0, 0, 5, 5);
        return;
    }
    if (EntersWall(world, b)) return SinkInto(world, glass, b);
    if (b.Code == code::Fliegen) {
        StartFlies(world, b);
        glass.HitSound = true;
    } else if (IsOneOf(b.Code, {code::Ball, code::Diamant, code::Glas, code::Rubin,
                                code::DiamantFest, code::RubinFest})) {
        glass.HitSound = true;
    } else if (b.Code == code::Mine && !IsFalling(b)) {
        WriteCell(world, code::ExplosionGross, b.X, b.Y, nullptr, true);
    } else if (IsOneOf(b.Code, {code::Leer, code::WippeL, code::WippeR, 156, 157, 163, 164, 165}) ||
               IsFalling(b)) {
        return;
    } else if (IsOneOf(b.Code, {code::Schnee, code::Pilz, code::Erde})) {
        PlayPool(world, glass, SoundId::WAV_AUFTREFFEN);
    } else if (IsHardForGlass(b, LandingShatters)) {
        Shatter(world, glass);
    }
}

void RollCheck(World& world, TPFObject& glass, const TPFObject& b) {
    if (glass.RollMode != TRollMode::Straight || glass.StepTick != 0 || IsFalling(b)) return;
    glass.RollMode = static_cast<TRollMode>(RollDecision(world, b));
    if (glass.RollMode != TRollMode::Straight) glass.RollCurve = b.RollCurve;
}

void GlasMover(World& world, TPFObject& glass) {
    if (!world.InLevel(glass.X, glass.Y + 1)) return;
    TPFObject& b = world.At(glass.X, glass.Y + 1);
    RollCheck(world, glass, b);
    if (Rests(world, glass, b)) return;
    if (!StartStep(world, glass, b)) return;
    FallStep(world, glass, GlasRule);
    if (glass.Code != code::Glas) return;
    if (glass.StepTick == 0 && !glass.Sinking && world.InLevel(glass.X, glass.Y + 1)) {
        Land(world, glass, world.At(glass.X, glass.Y + 1));
        if (glass.Code != code::Glas) return;
    }
    Redraw(world, glass);
}

void GlasSparkle(World& world, TPFObject& glass) {
    if (glass.AnimPhase >= 0) {
        AnimStep(world, glass);
        return;
    }
    if (--glass.Timer2 >= 0) return;
    const int first = world.Rng(2) == 0 ? 1 : 3;
    SetAnim(world, glass, first, 3, world.Rng(10), 0, -1, 3);
    glass.Timer2 = 300 + world.Rng(800);
}

// Shards and pressed glass vanish once their frames are through.
void GlassShards(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    if (obj.AnimPhase < 0) ClearCell(world, obj.X, obj.Y);
}

}  // namespace

void RegisterGlassHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Glas}, GlasMover);
    On(tables.State, {code::Glas}, GlasSparkle);
    On(tables.State, {code::GlasKlirr, code::GlasPress}, GlassShards);
}

}  // namespace grubnik
