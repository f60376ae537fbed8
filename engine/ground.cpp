// Ground that passes things through: quicksand letting a stone sink out below, the acid pools'
// swallowing picture and the seesaws tipping over.
#include "engine/ground.h"

#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/falling.h"
#include "engine/motion.h"
#include "engine/sound.h"
#include "engine/world.h"

namespace grubnik {
namespace {

inline constexpr int SwallowFirstFrame = 5;
inline constexpr int SlowLeavingTicks = 24;
inline constexpr int FastLeavingTicks = 12;
inline constexpr int SeesawLastFrame = 4;

bool IsEmptyQuicksand(ElementCode c) {
    return c == code::Treibsand1 || c == code::Treibsand3;
}

// The pace is the quicksand's own: a stone passing unseen into more quicksand takes as long as one
// coming out below.
int LeavingTicks(const TPFObject& sand) {
    return sand.Code == code::Treibsand4 ? FastLeavingTicks : SlowLeavingTicks;
}

// Where the stone goes on the step's first tick; false when it has to wait.
bool StartLeaving(World& world, TPFObject& sand) {
    if (!world.InLevel(sand.X, sand.Y + 1)) return false;
    TPFObject& below = world.At(sand.X, sand.Y + 1);
    const bool fast = sand.Code == code::Treibsand4;
    if (IsEmptyQuicksand(below.Code)) {
        // Into more quicksand the stone passes without a picture.
        sand.FallSpeed = 0;
        sand.StepTicks = 0;
    } else if (below.Code == code::Leer || IsFalling(below)) {
        if (below.Code == code::Leer) {
            WriteCell(world, code::Platz167, below.X, below.Y, &sand, false);
            sand.ClaimA = &world.At(below.X, below.Y);
        } else {
            below.TrailCode = code::Platz167;
            below.TrailOwner = &sand;
        }
        sand.FallSpeed = sand.DrawHeight = fast ? 2 : 1;
        sand.StepTicks = LeavingTicks(sand);
    } else {
        return false;
    }
    sand.StepTick = 0;
    return true;
}

struct Strike {
    ElementCode Target, Becomes;
};
// What a stone coming out of quicksand does to the object it falls on one cell further down.
constexpr std::array<Strike, 8> Strikes = {{
    {code::Bombe, code::ExplosionGross},
    {code::Mine, code::ExplosionGross},
    {code::Flieger, code::ExplosionGross},
    {code::Frosch, code::ExplosionGross},
    {code::Nuss, code::NussKnack},
    {code::Glas, code::GlasPress},
    {code::Kaefer, code::Explosion158},
    {code::JamJam, code::ExplosionJamJam},
}};

// Returns true when the stone was used up on the object two cells below.
bool StrikeBelow(World& world, int x, int y) {
    if (!world.InLevel(x, y + 1)) return false;
    TPFObject& target = world.At(x, y + 1);
    if (IsFalling(target)) return false;
    for (const Strike& s : Strikes) {
        if (s.Target != target.Code) continue;
        WriteCell(world, s.Becomes, x, y + 1, nullptr, true);
        // No explosion reaches the claim above a cracked nut or pressed glass: it would stay for
        // good and wall the cell off.
        if (s.Becomes == code::NussKnack || s.Becomes == code::GlasPress) {
            ClearCell(world, x, y);
        }
        return true;
    }
    return false;
}

void FinishLeaving(World& world, TPFObject& sand) {
    // The claim below passes to the stone, or stays for the blast: rewriting the quicksand must
    // not release it.
    sand.ClaimA = nullptr;
    const int x = sand.X, y = sand.Y + 1;
    const ElementCode emptied = sand.Code == code::Treibsand2 ? code::Treibsand1 : code::Treibsand3;
    const ElementCode below = world.At(x, y).Code;
    if (IsEmptyQuicksand(below)) {
        WriteCellKeepFrame(world, below == code::Treibsand1 ? code::Treibsand2 : code::Treibsand4,
                           x, y, nullptr);
    } else if (!StrikeBelow(world, x, y)) {
        WriteCell(world, code::Stein, x, y, nullptr, true);
    }
    WriteCellKeepFrame(world, emptied, sand.X, sand.Y, nullptr);
}

void QuicksandTick(World& world, TPFObject& sand) {
    if (sand.StepTick < 0) {
        if (!StartLeaving(world, sand)) return;
    } else {
        ++sand.StepTick;
        sand.DrawHeight += sand.FallSpeed;
    }
    if (sand.FallSpeed >= 1) world.Draw->DrawSinkingStone(sand);
    if (sand.StepTick >= LeavingTicks(sand)) FinishLeaving(world, sand);
}

void AcidTick(World& world, TPFObject& acid) {
    const bool swallowing = acid.AnimFirst == SwallowFirstFrame;
    AnimStep(world, acid);
    if (swallowing && acid.AnimPhase < 0) {
        acid.Frame = 0;
        SetAnim(world, acid, 0, 5, -10, 0, -10, 6);
    }
}

void SeesawTick(World& world, TPFObject& seesaw) {
    if (seesaw.AnimPhase < 0) return;
    AnimStep(world, seesaw);
    // The creak comes with the picture half way over.
    const int creakPhase = seesaw.Code == code::WippeL ? 3 : 2;
    if (seesaw.AnimPhase == creakPhase && seesaw.AnimWait == 0) {
        world.Sound->PlayInPool(SoundId::WAV_WIPPE, seesaw.PixelX, seesaw.PixelY);
    }
    if (seesaw.Frame == SeesawLastFrame) {
        const ElementCode other = seesaw.Code == code::WippeL ? code::WippeR : code::WippeL;
        WriteCell(world, other, seesaw.X, seesaw.Y, nullptr, true);
    }
}

}  // namespace

void SwallowInto(World& world, TPFObject& acid) {
    SetAnim(world, acid, SwallowFirstFrame, 3, 0, 0, -1, 2);
}

void Tip(World& world, TPFObject& seesaw) {
    SetAnim(world, seesaw, 0, 6, 0, 0, -1, 0);
}

void RegisterGroundHandlers(DispatchTables& tables) {
    On(tables.State, {code::Treibsand2, code::Treibsand4}, QuicksandTick);
    On(tables.State, {code::SaeureL, code::SaeureM, code::SaeureR}, AcidTick);
    On(tables.State, {code::WippeL, code::WippeR}, SeesawTick);
}

}  // namespace grubnik
