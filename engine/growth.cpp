// Growing ground: growing walls that spread into empty cells, and grass that creeps over its
// neighbours through the transitional GrasWachsen.
#include <algorithm>
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

inline constexpr int GrowthSteps = 8;

struct GrowDirection {
    bool TPFObject::*Flag;
    Offset Step;
    ElementCode Piece;
};
// In the order the free sides are collected.
constexpr std::array<GrowDirection, 4> GrowDirections = {{
    {&TPFObject::GrowRight, {1, 0}, code::WachsmauerR},
    {&TPFObject::GrowDown, {0, 1}, code::WachsmauerU},
    {&TPFObject::GrowLeft, {-1, 0}, code::WachsmauerL},
    {&TPFObject::GrowUp, {0, -1}, code::WachsmauerO},
}};

bool IsLeerAt(const World& world, int x, int y) {
    return world.InLevel(x, y) && world.At(x, y).Code == code::Leer;
}

// A finished piece spreads one cell into a free side among its directions.
void WachsmauerMover(World& world, TPFObject& wall) {
    if (wall.AnimPhase >= 0) return;
    std::array<const GrowDirection*, 4> free{};
    int count = 0;
    for (const GrowDirection& d : GrowDirections) {
        if (wall.*d.Flag && IsLeerAt(world, wall.X + d.Step.dx, wall.Y + d.Step.dy)) {
            free[count++] = &d;
        }
    }
    if (count == 0) return;
    const GrowDirection& chosen = *free[count == 1 ? 0 : world.Rng(count)];
    const int x = wall.X + chosen.Step.dx, y = wall.Y + chosen.Step.dy;
    WriteCell(world, chosen.Piece, x, y, nullptr, false);
    world.At(x, y).AnimPhase = 0;
}

int GrowthRow(ElementCode piece) {
    switch (piece) {
        case code::WachsmauerR:
            return 1;
        case code::WachsmauerU:
            return 2;
        case code::WachsmauerL:
            return 3;
        default:
            return 4;
    }
}

void WachsmauerGrowth(World& world, TPFObject& wall) {
    if (wall.AnimPhase < 0 || --wall.AnimWait > 0) return;
    wall.AnimWait = wall.AnimDelay;
    if (wall.AnimPhase >= GrowthSteps) {
        wall.AnimPhase = -1;
        world.Draw->DrawObject(wall);
        return;
    }
    world.Draw->DrawWallGrowth(wall, GrowthRow(wall.Code), wall.AnimPhase);
    ++wall.AnimPhase;
}

constexpr std::array<ElementCode, 28> Overgrowable = {
    code::Leer,          code::Schnee,       code::Zapfen,        code::Erde,
    code::Felsen,        code::Nuss,         code::Mine,          code::KisteDiamant,
    code::KisteRubin,    code::KisteSmaragd, code::KisteBall,     code::Ball,
    code::Diamant,       code::Glas,         code::Smaragd,       code::Rubin,
    code::DiamantFest,   code::SmaragdFest,  code::RubinFest,     code::BallFest,
    code::SchneeDiamant, code::ErdeDiamant,  code::SchneeSmaragd, code::ErdeSmaragd,
    code::SchneeRubin,   code::ErdeRubin,    code::SchneeMine,    code::ErdeMine};

void Overgrow(World& world, int x, int y) {
    if (!world.InLevel(x, y)) return;
    const ElementCode old = world.At(x, y).Code;
    if (std::find(Overgrowable.begin(), Overgrowable.end(), old) == Overgrowable.end()) return;
    WriteCell(world, code::GrasWachsen, x, y, nullptr, true);
    TPFObject& growing = world.At(x, y);
    growing.Content = old;
    growing.AnimPhase = 0;
}

// On odd counts a draw of 0..g-1 picks a side: with small g grass never reaches the later ones.
void GrowGrass(World& world, const TPFObject& grass) {
    const int g = world.Params.GrasWert;
    if (g <= 0 || grass.AnimPhase % 2 != 1) return;
    switch (world.Rng(g)) {
        case 2:
            Overgrow(world, grass.X, grass.Y + 1);
            break;
        case 4:
            Overgrow(world, grass.X - 1, grass.Y);
            break;
        case 6:
            Overgrow(world, grass.X + 1, grass.Y);
            break;
        case 8:
            Overgrow(world, grass.X, grass.Y - 1);
            break;
        default:
            break;
    }
}

void GrassTick(World& world, TPFObject& grass) {
    GrowGrass(world, grass);
    grass.AnimPhase = (grass.AnimPhase + 1) & 7;
    if (grass.AnimPhase == 0) world.Draw->RefreshEdges(grass, false);
}

struct Overgrown {
    std::initializer_list<ElementCode> Was;
    ElementCode Becomes;
};
const std::array<Overgrown, 4>& OvergrownResults() {
    static const std::array<Overgrown, 4> results = {{
        {{code::Nuss, code::KisteDiamant, code::Diamant, code::DiamantFest, code::SchneeDiamant,
          code::ErdeDiamant},
         code::GrasDiamant},
        {{code::Mine, code::SchneeMine, code::ErdeMine}, code::GrasMine},
        {{code::KisteRubin, code::Rubin, code::RubinFest, code::SchneeRubin, code::ErdeRubin},
         code::GrasRubin},
        {{code::KisteSmaragd, code::Smaragd, code::SmaragdFest, code::SchneeSmaragd,
          code::ErdeSmaragd},
         code::GrasSmaragd},
    }};
    return results;
}

ElementCode GrassOver(ElementCode content) {
    for (const Overgrown& o : OvergrownResults()) {
        if (std::find(o.Was.begin(), o.Was.end(), content) != o.Was.end()) return o.Becomes;
    }
    return code::Gras;
}

bool IsGrass(ElementCode c) {
    return c == code::Gras || c == code::GrasDiamant || c == code::GrasSmaragd ||
           c == code::GrasRubin || c == code::GrasMine;
}

// Left, above, right, below: the sides the growth pictures come from.
constexpr std::array<Offset, 4> GrassSides = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

void DrawGrowthStep(World& world, TPFObject& cell) {
    std::array<bool, 4> fromSide{};
    for (std::size_t i = 0; i < GrassSides.size(); ++i) {
        const int x = cell.X + GrassSides[i].dx, y = cell.Y + GrassSides[i].dy;
        if (!world.InLevel(x, y) || !IsGrass(world.At(x, y).Code)) continue;
        fromSide[i] = true;
        if (cell.AnimPhase == 0) world.Draw->RefreshEdges(world.At(x, y), true);
    }
    world.Draw->DrawGrassGrowth(cell, fromSide, cell.AnimPhase);
}

void GrasWachsenTick(World& world, TPFObject& cell) {
    if (--cell.AnimWait > 0) return;
    cell.AnimWait = cell.AnimDelay;
    if (cell.AnimPhase >= GrowthSteps) {
        WriteCell(world, GrassOver(cell.Content), cell.X, cell.Y, nullptr, true);
        return;
    }
    DrawGrowthStep(world, cell);
    ++cell.AnimPhase;
}

}  // namespace

void RegisterGrowthHandlers(DispatchTables& tables) {
    On(tables.Mover, CodeRange{code::Wachsmauer, code::WachsmauerOU}, WachsmauerMover);
    On(tables.State, CodeRange{code::Wachsmauer, code::WachsmauerOU}, WachsmauerGrowth);
    On(tables.State,
       {code::Gras, code::GrasDiamant, code::GrasSmaragd, code::GrasRubin, code::GrasMine},
       GrassTick);
    On(tables.State, {code::GrasWachsen}, GrasWachsenTick);
}

}  // namespace grubnik
