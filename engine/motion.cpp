// Frame animation, redraws, moves between cells and the touch test.
#include "engine/motion.h"

#include <array>

#include "engine/cell_writes.h"
#include "engine/hero.h"
#include "engine/world.h"

namespace grubnik {

void SetAnim(World& world, TPFObject& obj, int first, int count, int wait, int phase, int end,
             int delay) {
    obj.AnimFirst = first;
    obj.AnimCount = count;
    obj.AnimWait = wait < 0 ? world.Rng(-wait) : wait;
    obj.AnimPhase = phase < 0 ? 0 : phase;
    obj.AnimEnd = end;
    obj.AnimDelay = delay;
}

void AnimStep(World& world, TPFObject& obj) {
    if (obj.AnimPhase < 0) return;
    if (--obj.AnimWait >= 0) return;
    obj.Frame = obj.AnimFirst + obj.AnimPhase;
    obj.AnimWait = obj.AnimDelay;
    if (++obj.AnimPhase >= obj.AnimCount) obj.AnimPhase = 0;
    if (obj.AnimPhase == 0) {
        if (obj.AnimEnd == -1) {
            obj.AnimPhase = -1;
            obj.Frame = 0;
        } else if (obj.AnimEnd > 0) {
            obj.AnimWait = obj.AnimEnd;
        } else if (obj.AnimEnd < -1) {
            obj.AnimWait = world.Rng(-obj.AnimEnd);
        }
    }
    if (obj.Dir == TRichtung::AufDerStelle) Redraw(world, obj);
}

void Redraw(World& world, TPFObject& obj) {
    if (obj.SoundList != SoundListKind::None) {
        world.Sound->RegisterPosition(obj.SoundList, obj.PixelX, obj.PixelY);
    }
    world.Draw->DrawObject(obj);
}

Offset DirectionOffset(TRichtung dir) {
    switch (dir) {
        case TRichtung::NachRechts:
            return {1, 0};
        case TRichtung::NachOben:
            return {0, -1};
        case TRichtung::NachLinks:
            return {-1, 0};
        case TRichtung::NachUnten:
            return {0, 1};
        default:
            return {};
    }
}

TPFObject& MoveObject(World& world, TPFObject& obj, int dx, int dy, TPFObject* trailOwner,
                      ElementCode trailCode) {
    const int oldX = obj.X, oldY = obj.Y;
    const int newX = oldX + dx, newY = oldY + dy;
    std::swap(world.ObjectGrid[CellIndex(oldX, oldY)], world.ObjectGrid[CellIndex(newX, newY)]);
    WriteCell(world, trailCode, oldX, oldY, nullptr, trailCode != 173);
    TPFObject& left = world.At(oldX, oldY);
    left.Owner = trailOwner;
    if (&obj == world.Hero) {
        if (world.HasRoller) {
            PaintAround(world, newX, newY);
        } else if (world.HasLamp && world.LightTimer == 0) {
            LampMove(world, oldX, oldY, newX, newY);
        }
    }
    obj.X = newX;
    obj.Y = newY;
    world.CodeAt(newX, newY) = obj.Code;
    obj.TrailCode = 0;
    obj.TrailOwner = nullptr;
    obj.ClaimA = nullptr;
    obj.ClaimB = nullptr;
    return left;
}

namespace {

// Where a moving object will be drawn one step on: 3 pixels further in its direction.
Offset LookAhead(TRichtung dir) {
    constexpr std::array<Offset, 9> ahead = {Offset{0, 0}, {3, 0},  {0, -3}, {-3, 0}, {0, 3},
                                             {3, 0},       {0, -3}, {-3, 0}, {0, 3}};
    const auto index = static_cast<std::size_t>(dir);
    return index < ahead.size() ? ahead[index] : Offset{};
}

bool Overlap(int ax, int ay, int bx, int by) {
    return ax < bx + CellPixels && bx < ax + CellPixels && ay < by + CellPixels &&
           by < ay + CellPixels;
}

}  // namespace

bool Touches(const World& world, int x, int y) {
    const TPFObject& other = world.At(x, y);
    if (other.Dir == TRichtung::AufDerStelle) return true;
    const Offset ahead = LookAhead(other.Dir);
    const TPFObject& visited = *world.Cur;
    return Overlap(other.PixelX + ahead.dx, other.PixelY + ahead.dy, visited.PixelX,
                   visited.PixelY);
}

}  // namespace grubnik
