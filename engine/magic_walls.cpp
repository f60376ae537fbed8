// Magic walls 1 to 3, the magic wall 3 switch and the filter: their working time, their chains and
// the content sliding out below them. What falls into them is the falling step's business.
#include "engine/magic_walls.h"

#include <algorithm>
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/falling.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

inline constexpr int ChainTimer = 10;
inline constexpr int SlideSteps = 6;  // StepTick of the last sliding step
inline constexpr int SlidePixels = 3;

// A content the wall shows sliding out: its claim below and the picture that slides.
struct Emerging {
    ElementCode Content = 0, Placeholder = 0;
    SheetId Picture = SheetId::BM_STEIN;
};

struct WallKind {
    ElementCode Code = 0;
    LoopId Loop = LoopId::Filter;
    // Claims below that belong to the wall's own contents: it may take them over.
    std::array<ElementCode, 6> Accepted{};
    std::array<Emerging, 6> Contents{};
    // Contents that vanish in the wall instead of coming out.
    std::array<ElementCode, 2> Swallows{};
};

constexpr std::array<ElementCode, 6> WideClaims = {code::Platz167, code::Platz169, code::Platz172,
                                                   code::Platz183, code::Platz184, code::Platz185};
constexpr Emerging SteinOut{code::Stein, code::Platz167, SheetId::BM_STEIN};
constexpr Emerging BallOut{code::Ball, code::Platz169, SheetId::BM_BALL};
constexpr Emerging DiamantOut{code::Diamant, code::Platz172, SheetId::BM_DIAMANT};
constexpr Emerging GlasOut{code::Glas, code::Platz183, SheetId::BM_GLAS};
constexpr Emerging SmaragdOut{code::Smaragd, code::Platz184, SheetId::BM_SMARAGD};
constexpr Emerging RubinOut{code::Rubin, code::Platz185, SheetId::BM_RUBIN};
constexpr std::array<Emerging, 6> ConvertedContents = {
    {SteinOut,
     {code::Bombe, code::Platz168, SheetId::BM_BOMBE},
     {code::Nuss, code::Platz171, SheetId::BM_NUSS},
     BallOut,
     DiamantOut,
     GlasOut}};

constexpr std::array<WallKind, 4> WallKinds = {{
    {code::MagicWall1,
     LoopId::MagicWall2,  // unused: magic wall 1 has its own level-wide loop
     {code::Platz167, code::Platz168, code::Platz169, code::Platz171, code::Platz172,
      code::Platz183},
     ConvertedContents,
     {code::Mine, 0}},
    {code::MagicWall2,
     LoopId::MagicWall2,
     WideClaims,
     {SteinOut, BallOut, DiamantOut, SmaragdOut, RubinOut},
     {code::Bombe, code::Mine}},
    {code::MagicWall3, LoopId::MagicWall3, WideClaims, ConvertedContents, {code::Mine, 0}},
    {code::Filter,
     LoopId::Filter,
     WideClaims,
     {SteinOut, BallOut, DiamantOut, GlasOut, SmaragdOut, RubinOut},
     {}},
}};

const WallKind& KindOf(ElementCode wall) {
    for (const WallKind& kind : WallKinds) {
        if (kind.Code == wall) return kind;
    }
    return WallKinds.back();
}

template <typename Array, typename Value>
bool Contains(const Array& values, Value value) {
    return value != 0 && std::find(values.begin(), values.end(), value) != values.end();
}

// None for a content the wall has no picture for: it comes out unseen and unclaimed.
const Emerging* EmergingOf(const WallKind& kind, ElementCode content) {
    for (const Emerging& e : kind.Contents) {
        if (e.Content != 0 && e.Content == content) return &e;
    }
    return nullptr;
}

// Magic wall 3 and its switches form one chain; the other kinds chain with their own code only.
bool SameChain(ElementCode a, ElementCode b) {
    const auto isMw3 = [](ElementCode c) {
        return c == code::MagicWall3 || c == code::MW3Schalter;
    };
    return a == b || (isMw3(a) && isMw3(b));
}

LoopId LoopOf(ElementCode wall) {
    return wall == code::MW3Schalter ? LoopId::MagicWall3 : KindOf(wall).Loop;
}

void Arm(World& world, TPFObject& wall) {
    if (wall.Timer < 0) world.Sound->LoopStart(LoopOf(wall.Code));
    wall.Timer = ChainTimer;
}

void ClaimForContent(World& world, TPFObject& wall, TPFObject& below, ElementCode placeholder) {
    if (below.Code == code::Leer) {
        WriteCell(world, placeholder, below.X, below.Y, &wall, false);
    } else if (!below.Placeholder) {
        // The object falling away leaves the claim behind when it moves on.
        below.TrailCode = static_cast<std::int16_t>(placeholder);
        below.TrailOwner = &wall;
    }
}

void StartSliding(World& world, TPFObject& wall, TPFObject* below, const WallKind& kind) {
    const bool free =
        below != nullptr &&
        (below->Code == code::Leer || Contains(kind.Accepted, below->Code) || IsFalling(*below));
    if (!free) {
        // Blocked below: the content is lost.
        wall.Content = 0;
        return;
    }
    const Emerging* emerging = EmergingOf(kind, wall.Content);
    if (emerging != nullptr) ClaimForContent(world, wall, *below, emerging->Placeholder);
    wall.StepTick = 0;
    wall.Param = SlidePixels;
}

void DrawSliding(World& world, const TPFObject& wall, const WallKind& kind) {
    if (wall.StepTick < 0) return;
    const Emerging* emerging = EmergingOf(kind, wall.Content);
    if (emerging != nullptr) world.Draw->DrawEmergingContent(wall, emerging->Picture);
}

void GiveOutContent(World& world, TPFObject& wall) {
    if (wall.Content == 0) return;
    const WallKind& kind = KindOf(wall.Code);
    TPFObject* below = world.InLevel(wall.X, wall.Y + 1) ? &world.At(wall.X, wall.Y + 1) : nullptr;
    if (wall.StepTick < 0) {
        StartSliding(world, wall, below, kind);
        DrawSliding(world, wall, kind);
        return;
    }
    const bool last = wall.StepTick == SlideSteps;
    wall.StepTick += 1;
    wall.Param += SlidePixels;
    if (!last) {
        DrawSliding(world, wall, kind);
        return;
    }
    wall.StepTick = -1;
    const ElementCode content = wall.Content;
    wall.Content = 0;
    if (below != nullptr && !Contains(kind.Swallows, content)) {
        WriteCell(world, content, below->X, below->Y, nullptr, true);
    }
}

void MagicWall1State(World& world, TPFObject& wall) {
    if (world.MagicWallState == 2 && wall.AnimPhase < 0) {
        wall.AnimPhase = 0;
        wall.AnimWait = 0;
    } else if (world.MagicWallState == 3 && wall.AnimPhase == 0) {
        wall.AnimPhase = -1;
        wall.Frame = 0;
        Redraw(world, wall);
    }
    AnimStep(world, wall);
    GiveOutContent(world, wall);
}

// Returns false when the wall has just come to rest or is dormant.
bool RunWorkingTime(World& world, TPFObject& wall) {
    if (wall.Timer < 0) return false;
    if (wall.Timer == 0 && wall.AnimPhase == 0) {
        wall.AnimPhase = -1;
        wall.Timer = -1;
        world.Sound->LoopStop(LoopOf(wall.Code), false);
        if (wall.Code == code::MagicWall3 || wall.Code == code::MW3Schalter) wall.Frame = 0;
        Redraw(world, wall);
        return false;
    }
    if (wall.Timer >= 1 && wall.AnimPhase < 0) {
        wall.AnimPhase = 0;
        wall.AnimWait = 0;
    }
    if (wall.AnimPhase == 0) wall.Timer -= 1;
    AnimStep(world, wall);
    return true;
}

void TimedWallState(World& world, TPFObject& wall) {
    if (RunWorkingTime(world, wall)) GiveOutContent(world, wall);
}

void SwitchState(World& world, TPFObject& sw) {
    RunWorkingTime(world, sw);
}

}  // namespace

void ActivateChain(World& world, TPFObject& wall) {
    const ElementCode chain = wall.Code;
    const int y = wall.Y;
    Arm(world, wall);
    for (int x = wall.X - 1; world.InLevel(x, y) && SameChain(chain, world.At(x, y).Code); --x) {
        Arm(world, world.At(x, y));
    }
    for (int x = wall.X + 1; world.InLevel(x, y) && SameChain(chain, world.At(x, y).Code); ++x) {
        Arm(world, world.At(x, y));
    }
}

void SetOffMagicWall1(World& world) {
    if (world.MagicWallState == 0) world.MagicWallState = 1;
}

void RegisterMagicWallHandlers(DispatchTables& tables) {
    On(tables.State, {code::MagicWall1}, MagicWall1State);
    On(tables.State, {code::MagicWall2, code::MagicWall3, code::Filter}, TimedWallState);
    On(tables.State, {code::MW3Schalter}, SwitchState);
}

}  // namespace grubnik
