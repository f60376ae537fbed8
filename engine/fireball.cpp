// The Feuerball: drifts about preferring to rise, burns through soft ground, sets off what it
// hits, explodes next to the hero and burns out when its life (in step periods) is spent.
#include <cstdlib>

#include "engine/cell_writes.h"
#include "engine/creatures.h"
#include "engine/dispatch.h"
#include "engine/hero.h"

namespace grubnik {
namespace {

constexpr int PixelsPerTick = 2;
constexpr int TicksPerCell = 12;
constexpr int BurnFirstFrame = 20, BurnFrames = 12, BurnDelay = 2;

constexpr CodeSet BurnsThrough = {code::Schnee, code::Pilz, code::Zapfen};
constexpr CodeSet SetsOff = {code::Mine, code::Smaragd, code::SmaragdFest, code::Tropfen};
constexpr CodeSet KeepsCourse = {code::Schnee,  code::Pilz,        code::Zapfen, code::Mine,
                                 code::Smaragd, code::SmaragdFest, code::Tropfen};
// Where a turn may lead; never acid.
constexpr CodeSet TurnsInto = {code::Schnee,  code::Pilz,        code::Zapfen,
                               code::Smaragd, code::SmaragdFest, code::Grubnik};

// The first tick of a step; false when blocked.
bool ClaimAhead(World& world, TPFObject& ball) {
    TPFObject* target = Beside(world, ball, ball.Dir);
    if (IsHeroCell(world, target) && Touches(world, target->X, target->Y)) {
        HeroDies(world, target->X, target->Y);
        return true;
    }
    if (Holds(target, code::Leer) || BurnsThrough.Has(target)) {
        const ElementCode claim = target->Code == code::Leer ? code::Platz187 : code::Platz188;
        WriteCell(world, claim, target->X, target->Y, &ball, true);
        ball.ClaimA = target;
        return true;
    }
    if (SetsOff.Has(target)) {
        ball.Dir = TRichtung::AufDerStelle;
        WriteCell(world, code::ExplosionGross, target->X, target->Y, nullptr, true);
        return true;
    }
    ball.Dir = Blocked(ball.Dir);
    Redraw(world, ball);
    return false;
}

bool KeepsDirection(World& world, TPFObject& ball) {
    TPFObject* ahead = Beside(world, ball, ball.Dir);
    if (IsHeroCell(world, ahead)) {
        HeroDies(world, ahead->X, ahead->Y);
        return true;
    }
    return IsOpen(ahead) || KeepsCourse.Has(ahead);
}

bool QualifiesForTurn(World& world, const TPFObject& ball, TRichtung dir) {
    const TPFObject* cell = Beside(world, ball, dir);
    return IsOpen(cell) || TurnsInto.Has(cell);
}

TRichtung ChooseFeuerball(World& world, TPFObject& ball) {
    const TPFObject* hero = world.Hero;
    if (hero != nullptr && std::abs(hero->X - ball.X) <= 1 && std::abs(hero->Y - ball.Y) <= 1) {
        return TRichtung::Explodiere;
    }
    if (ball.Dir != TRichtung::AufDerStelle && world.Rng(6) > 0) {
        if (IsBlocked(ball.Dir)) return ball.Dir;
        if (KeepsDirection(world, ball)) return ball.Dir;
    }
    // Weighted so that it rises most often; never straight back from a real direction.
    struct Turn {
        TRichtung dir, unless;
        int weight;
    };
    constexpr std::array<Turn, 4> turns = {{{TRichtung::NachOben, TRichtung::NachUnten, 4},
                                            {TRichtung::NachRechts, TRichtung::NachLinks, 2},
                                            {TRichtung::NachUnten, TRichtung::NachOben, 1},
                                            {TRichtung::NachLinks, TRichtung::NachRechts, 2}}};
    Candidates list;
    list.Add(TRichtung::AufDerStelle);
    for (const Turn& t : turns) {
        if (ball.Dir != t.unless && QualifiesForTurn(world, ball, t.dir)) list.Add(t.dir, t.weight);
    }
    return list.Draw(world);
}

// Life is counted in step periods, moving or not.
void CountLife(World& world, TPFObject& ball) {
    if (ball.Timer <= 0) return;
    if (--ball.Timer < 1) {
        SetAnim(world, ball, BurnFirstFrame, BurnFrames, 0, 0, 0, BurnDelay);
    }
}

void Feuerball(World& world, TPFObject& ball) {
    if (++ball.StepTick >= TicksPerCell) ball.StepTick = 0;
    world.Draw->ClearPicture(ball);
    if (ball.StepTick == 1 && IsMoving(ball.Dir) && !ClaimAhead(world, ball)) return;
    const Offset ahead = DirectionOffset(ball.Dir);
    ball.PixelX += ahead.dx * PixelsPerTick;
    ball.PixelY += ahead.dy * PixelsPerTick;
    if (ball.StepTick == 0) {
        if (IsMoving(ball.Dir)) MoveObject(world, ball, ahead.dx, ahead.dy, nullptr, code::Leer);
        CountLife(world, ball);
        ball.Dir = ChooseFeuerball(world, ball);
        if (ball.Dir == TRichtung::Explodiere) {
            WriteCell(world, code::ExplosionGross, ball.X, ball.Y, nullptr, true);
            return;
        }
    }
    Redraw(world, ball);
}

// Burnt out: gone, with the cell it claimed, on the tick after the last burning frame came up.
void FeuerballState(World& world, TPFObject& ball) {
    const bool burntOut = ball.AnimFirst == BurnFirstFrame && ball.AnimPhase == 0 &&
                          ball.Frame == BurnFirstFrame + BurnFrames - 1;
    if (!burntOut) {
        AnimStep(world, ball);
        return;
    }
    TPFObject* claim = ball.ClaimA;
    ball.ClaimA = nullptr;  // only a claim that is still ours is given back
    if (claim != nullptr && claim->Owner == &ball &&
        (claim->Code == code::Platz187 || claim->Code == code::Platz188)) {
        ClearCell(world, claim->X, claim->Y);
    }
    ClearCell(world, ball.X, ball.Y);
}

}  // namespace

void RegisterFireballHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Feuerball}, Feuerball);
    On(tables.State, {code::Feuerball}, FeuerballState);
}

}  // namespace grubnik
