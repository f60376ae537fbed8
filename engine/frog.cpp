// The Frosch: sits facing its target (the buzzing flies, else the hero) and jumps a whole cell
// toward it now and then, the more often the nearer it is.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "engine/cell_writes.h"
#include "engine/creatures.h"
#include "engine/dispatch.h"
#include "engine/falling.h"
#include "engine/ground.h"
#include "engine/hero.h"

namespace grubnik {
namespace {

// Beyond this distance (in cells, the larger of the two axes) a frog never jumps.
constexpr int MaxJumpDistance = 35;

struct Jump {
    int dx = 0, dy = 0;
};

// Octants 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right.
constexpr std::array<Jump, 8> OctantJumps = {
    {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};

int Octant(int x, int y, int tx, int ty) {
    int angle = 0;
    if (tx == x) {
        angle = ty < y ? 90 : -90;
    } else {
        const double radians = std::atan2(static_cast<double>(y - ty), static_cast<double>(tx - x));
        angle = static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi));
    }
    if (angle < 0) angle += 360;
    return (angle + 292) % 360 / 45;
}

bool JumpsNow(World& world, int distance) {
    if (distance > MaxJumpDistance) return false;
    return world.Rng(350 - 10 * distance) / 10 == 0;
}

bool AcidAllowed(const World& world, int dy) {
    return dy > 0 && world.Params.FroschInSaeure;
}

// A diagonal jump goes along one axis only: down or up where open (or into allowed acid),
// sideways where open, one of the two at random when both are.
std::optional<Jump> Straighten(World& world, const TPFObject& frog, Jump j) {
    if (j.dx == 0 || j.dy == 0) return j;
    const TPFObject* vertical = CellAt(world, frog.X, frog.Y + j.dy);
    const TPFObject* horizontal = CellAt(world, frog.X + j.dx, frog.Y);
    const bool v = IsOpen(vertical) || (AcidAllowed(world, j.dy) && IsAcidCell(vertical));
    const bool h = IsOpen(horizontal);
    if (v && h) return world.Rng(2) == 0 ? Jump{0, j.dy} : Jump{j.dx, 0};
    if (v) return Jump{0, j.dy};
    if (h) return Jump{j.dx, 0};
    return std::nullopt;
}

// False when the frog does not land in the target cell this tick.
bool Land(World& world, TPFObject& frog, TPFObject& target, const Jump& j) {
    if (&target == world.Hero) {
        HeroDies(world, target.X, target.Y);
        return true;
    }
    if (target.Code == code::Mine) {
        WriteCell(world, code::ExplosionGross, target.X, target.Y, nullptr, true);
        return false;
    }
    if (target.Acid && AcidAllowed(world, j.dy)) {
        SwallowInto(world, target);
        world.Sound->PlayVoice(VoiceKind::Splash, frog.PixelX, frog.PixelY);
        ClearCell(world, frog.X, frog.Y);
        return false;
    }
    return target.Code == code::Leer;
}

void Frosch(World& world, TPFObject& frog) {
    const TPFObject* aim = world.FliesActive != nullptr ? world.FliesActive : world.Hero;
    if (aim == nullptr) return;
    const int octant = Octant(frog.X, frog.Y, aim->X, aim->Y);
    if (octant != frog.Frame) {
        frog.Frame = octant;
        Redraw(world, frog);
    }
    const int distance = std::max(std::abs(aim->X - frog.X), std::abs(aim->Y - frog.Y));
    if (!JumpsNow(world, distance)) return;
    const std::optional<Jump> j = Straighten(world, frog, OctantJumps[octant]);
    if (!j) return;
    TPFObject* target = CellAt(world, frog.X + j->dx, frog.Y + j->dy);
    if (target == nullptr || !Land(world, frog, *target, *j)) return;
    MoveObject(world, frog, j->dx, j->dy, nullptr, code::Leer);
    frog.PixelX += j->dx * CellPixels;
    frog.PixelY += j->dy * CellPixels;
    Redraw(world, frog);
    world.Sound->PlayInPool(SoundId::WAV_FROSCH, frog.PixelX, frog.PixelY);
}

}  // namespace

void RegisterFrogHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Frosch}, Frosch);
}

}  // namespace grubnik
