// Frame animation, redraws, moves between cells and the touch test.
#include "engine/motion.h"

#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/falling.h"
#include "engine/ground.h"
#include "engine/hero.h"
#include "engine/world.h"

namespace grubnik {

// Steps an object's frame animation, redraws it and carries it from cell to cell in the grid.
// CreatureStep drives a walking creature: on tick 1 ClaimAhead reserves the next cell, each moving
// tick shifts the pixel position, and on tick 0 CompleteStep has MoveObject change the grid and
// asks the caller's chooser for a new direction. Cell and pixel positions are kept separately, so
// the ticks of one cell must add up to exactly CellPixels. The touch test reads world.Cur, which
// must be the creature being stepped.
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
    // The wait is counted below zero: a wait of 0 advances on this call, a wait of 5 lets five
    // calls pass and advances on the sixth.
    if (--obj.AnimWait >= 0) return;
    obj.Frame = obj.AnimFirst + obj.AnimPhase;
    obj.AnimWait = obj.AnimDelay;
    if (++obj.AnimPhase >= obj.AnimCount) obj.AnimPhase = 0;
    // Phase 0 here means that the last phase has just been reached. An AnimEnd of -1 stops the
    // animation with phase -1 and frame 0, 0 loops with the normal delay, 5 pauses for five calls,
    // and -6 pauses for a random 0 to 5.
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
    // Only the grid entries change places, so obj stays the same object and a pointer such as
    // world.Hero still finds it. The swap comes first because the write to the old cell must reach
    // the displaced object, not the moving one.
    std::swap(world.ObjectGrid[RowIndex(oldX, oldY)], world.ObjectGrid[RowIndex(newX, newY)]);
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
    // Blocked directions are 9 to 12 and fall outside the table, so a stopped object is tested
    // where it stands.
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

namespace {

bool IsMine(ElementCode c) {
    return c == code::Mine || (c >= code::SchneeMine && c <= code::GrasMine);
}

// The last tick of a sinking step: the creature is gone into the acid below.
void SinkAway(World& world, TPFObject& obj) {
    if (world.InLevel(obj.X, obj.Y + 1) && world.At(obj.X, obj.Y + 1).Acid) {
        SwallowInto(world, world.At(obj.X, obj.Y + 1));
    }
    world.Sound->PlayVoice(VoiceKind::Splash, obj.PixelX, obj.PixelY);
    ClearCell(world, obj.X, obj.Y);
}

bool StopsBlocked(World& world, TPFObject& obj) {
    // Directions 1 to 4 become 9 to 12, which have no offset: the remaining ticks shift nothing,
    // and on tick 0 CompleteStep only picks a new direction.
    obj.Dir = Blocked(obj.Dir);
    Redraw(world, obj);
    return false;
}

// The first tick of a step claims the cell ahead; false when the creature is blocked.
bool ClaimAhead(World& world, TPFObject& obj, ElementCode placeholderCode) {
    const Offset ahead = DirectionOffset(obj.Dir);
    const int tx = obj.X + ahead.dx, ty = obj.Y + ahead.dy;
    // A level need not be walled in: its edge stops a creature like a wall.
    if (!world.InLevel(tx, ty)) return StopsBlocked(world, obj);
    if (&world.At(tx, ty) == world.Hero && Touches(world, tx, ty)) {
        HeroDies(world, tx, ty);
        return true;  // the creature walks on into the blast
    }
    const ElementCode targetCode = world.At(tx, ty).Code;
    if (targetCode == code::Leer) {
        WriteCell(world, placeholderCode, tx, ty, &obj, true);
        obj.ClaimA = &world.At(tx, ty);
        return true;
    }
    if (IsMine(targetCode)) {
        // Standing still, the creature shifts no pixels for the rest of the step, and tick 0
        // neither moves it nor calls the chooser.
        obj.Dir = TRichtung::AufDerStelle;
        WriteCell(world, code::ExplosionGross, tx, ty, nullptr, true);
        return true;
    }
    return StopsBlocked(world, obj);
}

void CompleteStep(World& world, TPFObject& obj, DirectionChooser chooseDirection) {
    if (IsMoving(obj.Dir)) {
        const Offset ahead = DirectionOffset(obj.Dir);
        MoveObject(world, obj, ahead.dx, ahead.dy, obj.TrailOwner, obj.TrailCode);
    }
    obj.Dir = chooseDirection(world, obj);
    if (obj.Dir == TRichtung::NachUnten && world.InLevel(obj.X, obj.Y + 1) &&
        world.At(obj.X, obj.Y + 1).Acid) {
        obj.Sinking = true;
    }
}

}  // namespace

void CreatureStep(World& world, TPFObject& obj, ElementCode placeholderCode, int pixelsPerTick,
                  int ticksPerCell, DirectionChooser chooseDirection) {
    if (++obj.StepTick >= ticksPerCell) obj.StepTick = 0;
    world.Draw->ClearPicture(obj);
    if (obj.Sinking) {
        // With ticksPerCell 8, ticks 1 to 6 lower the height and tick 7 removes the creature. It
        // returns at once, because the cleared cell must not be redrawn.
        if (obj.StepTick + 1 == ticksPerCell) {
            SinkAway(world, obj);
            return;
        }
        obj.DrawHeight -= pixelsPerTick;
    } else {
        // The cell is claimed on tick 1 only. A blocked creature has already been redrawn by
        // StopsBlocked, hence the early return.
        if (obj.StepTick == 1 && IsMoving(obj.Dir) && !ClaimAhead(world, obj, placeholderCode)) {
            return;
        }
        const Offset ahead = DirectionOffset(obj.Dir);
        obj.PixelX += ahead.dx * pixelsPerTick;
        obj.PixelY += ahead.dy * pixelsPerTick;
    }
    if (obj.StepTick == 0 && (IsMoving(obj.Dir) || IsBlocked(obj.Dir))) {
        CompleteStep(world, obj, chooseDirection);
    }
    Redraw(world, obj);
}

}  // namespace grubnik
