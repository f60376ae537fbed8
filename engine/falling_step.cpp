// The shared falling step: one tick of falling straight, rolling off a rounded thing or sinking,
// and the roll decision. Every falling element's mover runs its cell steps through here.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/falling.h"
#include "engine/falling_parts.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

inline constexpr int RollTicks = 11;
inline constexpr int RollClaimTick = 1;
inline constexpr int RollOverTick = 4;
inline constexpr int RollMoveTick = 7;

// Pixels per tick of a roll, sideways and down; chosen by the RollCurve of what is rolled off.
struct RollCurveSteps {
    std::array<std::int8_t, RollTicks> Dx, Dy;
};
constexpr std::array<RollCurveSteps, 4> RollCurves = {{
    {{3, 4, 5, 6, 6, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3}},
    {{5, 4, 3, 2, 2, 2, 2, 2, 1, 1, 0}, {1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4}},
    {{2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 3}, {2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 3}},
    // Its steps down add up to 25: RollStep keeps the object from sinking past its cell.
    {{1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4}, {5, 4, 2, 2, 2, 3, 2, 2, 2, 1, 0}},
}};

// While it rolls the object is drawn over the cell below, which must show its own look again.
void RedrawBelow(World& world, TPFObject& below) {
    if (below.Terrain != 0) {
        world.Draw->RefreshEdges(below, true);
    } else {
        Redraw(world, below);
    }
}

void RollStep(World& world, TPFObject& obj, const FallRule& rule) {
    const int side = obj.RollMode == TRollMode::Left ? -1 : 1;
    const RollCurveSteps& curve = RollCurves[std::min<std::size_t>(obj.RollCurve, 3)];
    TPFObject* below = ObjectBelow(world, obj);
    obj.Transparent = true;
    if (obj.StepTick < 6 && below != nullptr) RedrawBelow(world, *below);
    const int tick = obj.StepTick + 1;
    // Never below the top of the cell the roll ends in: this absorbs any surplus pixel of a curve.
    const int landingTop = (obj.Y + (tick <= RollMoveTick ? 1 : 0)) * CellPixels;
    obj.PixelX += side * curve.Dx[obj.StepTick];
    obj.PixelY = std::min(obj.PixelY + curve.Dy[obj.StepTick], landingTop);
    obj.StepTick = tick == RollTicks ? 0 : tick;
    if (tick == RollClaimTick) {
        obj.ClaimB = ClaimCell(world, rule.PlaceholderCode, obj.X + side, obj.Y, obj);
        obj.ClaimA = ClaimCell(world, rule.PlaceholderCode, obj.X + side, obj.Y + 1, obj);
    } else if (tick == RollOverTick && below != nullptr) {
        LandedOn(world, *below, true, obj.Code == code::Stein);
    } else if (tick == RollMoveTick) {
        obj.ClaimB = nullptr;
        WriteCell(world, code::Leer, obj.X + side, obj.Y, nullptr, true);
        MoveObject(world, obj, side, 1, obj.TrailOwner, static_cast<ElementCode>(obj.TrailCode));
    }
}

struct FilterFlag {
    ElementCode Code;
    bool LevelParams::*LetsThrough;
};
constexpr std::array<FilterFlag, 6> FilterFlags = {{
    {code::Stein, &LevelParams::FilterStein},
    {code::Diamant, &LevelParams::FilterDiamant},
    {code::Smaragd, &LevelParams::FilterSmaragd},
    {code::Rubin, &LevelParams::FilterRubin},
    {code::Ball, &LevelParams::FilterBall},
    {code::Glas, &LevelParams::FilterGlas},
}};

bool FilterLetsThrough(const World& world, ElementCode c) {
    for (const FilterFlag& f : FilterFlags) {
        if (f.Code == c) return world.Params.*f.LetsThrough;
    }
    return false;
}

// A wall takes a product only while it holds nothing.
bool TakeProduct(TPFObject& wall, ElementCode product) {
    if (product == 0 || wall.Content != 0) return false;
    wall.Content = product;
    return true;
}

// Whether what the object sank into has swallowed it.
bool Swallowed(World& world, TPFObject& obj, TPFObject& below, const FallRule& rule) {
    switch (obj.SinkCode) {
        case code::Treibsand1:
        case code::Treibsand3:
            if (!rule.SwallowsQuicksand) return false;
            WriteCellKeepFrame(
                world, obj.SinkCode == code::Treibsand1 ? code::Treibsand2 : code::Treibsand4,
                below.X, below.Y, nullptr);
            return true;
        case code::Filter:
            if (below.Content != 0) return false;
            // What the filter does not let through is lost in it.
            if (FilterLetsThrough(world, obj.Code)) below.Content = obj.Code;
            return true;
        case code::MagicWall1:
        case code::MagicWall3:
            return TakeProduct(below, rule.ProductMagicWall13);
        case code::MagicWall2:
            return TakeProduct(below, rule.ProductMagicWall2);
        default:
            return false;
    }
}

void SinkStep(World& world, TPFObject& obj, const FallRule& rule) {
    obj.DrawHeight -= obj.FallSpeed;
    if (obj.StepTick != obj.StepTicks - 1) return;
    TPFObject* below = ObjectBelow(world, obj);
    if (below == nullptr) return;
    if (below->Acid) {
        const int px = obj.PixelX, py = obj.PixelY;
        LandedOn(world, *below, false, obj.Code == code::Stein);
        ClearCell(world, obj.X, obj.Y);
        world.Sound->PlayVoice(VoiceKind::Splash, px, py);
        return;
    }
    if (Swallowed(world, obj, *below, rule)) {
        ClearCell(world, obj.X, obj.Y);
        return;
    }
    // The wall still holds what came before: wait at the end of the step and try again.
    obj.StepTick -= 1;
    obj.PixelY -= obj.FallSpeed;
    obj.DrawHeight += obj.FallSpeed;
}

void ClaimBelow(World& world, TPFObject& obj, ElementCode placeholder) {
    TPFObject* below = ObjectBelow(world, obj);
    if (below == nullptr) return;
    if (below->Code != code::Leer) {
        // Something is falling away below: it leaves the claim behind when it moves on.
        below->TrailCode = static_cast<std::int16_t>(placeholder);
        below->TrailOwner = &obj;
    } else {
        obj.ClaimA = ClaimCell(world, placeholder, obj.X, obj.Y + 1, obj);
    }
}

}  // namespace

TPFObject* ClaimCell(World& world, ElementCode placeholder, int x, int y, TPFObject& owner) {
    WriteCell(world, placeholder, x, y, &owner, false);
    return &world.At(x, y);
}

int RollOff(World& world, const TPFObject& below, int slope) {
    const int x = below.X, y = below.Y - 1;
    // A slope lets things off on its low side only.
    const bool left = slope <= 0 && RollSideFree(world, x, y, -1);
    const bool right = slope >= 0 && RollSideFree(world, x, y, 1);
    if (left && right) return world.Rng(2) == 0 ? RollLeft : RollRight;
    if (left) return RollLeft;
    return right ? RollRight : RollStay;
}

void FallStep(World& world, TPFObject& obj, const FallRule& rule) {
    world.Draw->ClearPicture(obj);
    if (obj.RollMode != TRollMode::Straight) {
        RollStep(world, obj, rule);
        return;
    }
    if (rule.Twinkles && obj.StepTick == 0) SetAnim(world, obj, 5, 4, 0, 0, 5, 5);
    obj.PixelY += obj.FallSpeed;
    if (++obj.StepTick >= obj.StepTicks) obj.StepTick = 0;
    if (obj.Sinking) {
        SinkStep(world, obj, rule);
        return;
    }
    if (obj.StepTick == 1 && !obj.Landed) ClaimBelow(world, obj, rule.PlaceholderCode);
    if (obj.StepTick == obj.StepTicks - 1) {
        MoveObject(world, obj, 0, 1, obj.TrailOwner, static_cast<ElementCode>(obj.TrailCode));
    }
}

}  // namespace grubnik
