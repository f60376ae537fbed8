// The explosion elements' state handlers: each plays its animation, blasts its neighbours at a
// fixed moment and rewrites its own cell when the animation has ended.
#include "engine/explosions.h"

#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Phase -1 marks a finished animation; the handlers test it right after AnimStep, so the cell is
// rewritten in the tick the animation ends.
bool Ended(const TPFObject& obj) {
    return obj.AnimPhase == -1;
}

// An index outside 0..PatternSlots-1 falls back to slot 0 instead of reading past the patterns.
const Pattern& CurrentPattern(const World& world) {
    const int index = world.PatternIndex;
    return world.Params.Muster[index >= 0 && index < PatternSlots ? index : 0];
}

// Offsets -1..1 become indices 0..2, column first: the left neighbour (-1, 0) reads [0][1] and the
// centre reads [1][1].
ElementCode PatternCode(const World& world, int dx, int dy) {
    return static_cast<ElementCode>(CurrentPattern(world)[dx + 1][dy + 1]);
}

ElementCode CloudResult(const World&, int, int) {
    return code::Explosion;
}
ElementCode DiamantResult(const World&, int, int) {
    return code::Diamant;
}

void ClearsItsCell(World& world, int x, int y) {
    ClearCell(world, x, y);
}

void EndsAsDiamant(World& world, int x, int y) {
    WriteCell(world, code::Diamant, x, y, nullptr, true);
}

// The centre is written before the index moves on, so it comes from the pattern current at that
// moment. The index belongs to the world, so successive explosions step through the patterns: with
// MusterAnzahl 3 it runs 0, 1, 2, 0. A count of 0 leaves it alone and avoids a modulo by zero.
void EndsAsPatternCentre(World& world, int x, int y) {
    WriteCell(world, PatternCode(world, 0, 0), x, y, nullptr, true);
    if (world.Params.MusterAnzahl > 0) {
        world.PatternIndex = (world.PatternIndex + 1) % world.Params.MusterAnzahl;
    }
}

void EndsAsRandomObject(World& world, int x, int y) {
    constexpr std::array<ElementCode, 7> objects = {code::Diamant, code::Stein,   code::Ball,
                                                    code::Bombe,   code::Smaragd, code::Rubin,
                                                    code::Mine};
    // The argument 7 is the length of the array; the two must change together.
    WriteCell(world, objects[static_cast<std::size_t>(world.Rng(7))], x, y, nullptr, true);
}

struct BlastRule {
    int destroyPhase;  // the destroying moment: this AnimPhase with AnimWait 0
    bool byColumns;    // neighbours column by column from the left, else row by row from the top
    ElementCode (*resultAt)(const World& world, int dx, int dy);
    void (*ending)(World& world, int x, int y);
};

// ExplosionGross, Explosion158, Explosion159, ExplosionZufall.
constexpr std::array<BlastRule, 4> BlastRules = {{
    {1, false, CloudResult, ClearsItsCell},
    {1, true, DiamantResult, EndsAsDiamant},
    {1, true, PatternCode, EndsAsPatternCentre},
    {2, true, CloudResult, EndsAsRandomObject},
}};

// The centre is left out because the rule's ending rewrites it later, and cells outside the level
// are skipped. By rows the visit starts (-1,-1), (0,-1), (1,-1); by columns it starts (-1,-1),
// (-1,0), (-1,1).
void DestroyNeighbours(World& world, const TPFObject& obj, const BlastRule& rule) {
    const int cx = world.CurX, cy = world.CurY;
    for (int outer = -1; outer <= 1; ++outer) {
        for (int inner = -1; inner <= 1; ++inner) {
            const int dx = rule.byColumns ? outer : inner;
            const int dy = rule.byColumns ? inner : outer;
            if ((dx == 0 && dy == 0) || !world.InLevel(cx + dx, cy + dy)) continue;
            Destroy(world, cx + dx, cy + dy, rule.resultAt(world, dx, dy), obj.Code);
        }
    }
}

void Blast(World& world, TPFObject& obj) {
    // The table is indexed by distance from ExplosionGross, so its rows must follow the order of
    // the codes, Explosion159 being row 2.
    const BlastRule& rule = BlastRules[obj.Code - code::ExplosionGross];
    AnimStep(world, obj);
    // The phase alone can hold for several ticks; requiring AnimWait 0 as well picks a single
    // moment in it.
    if (obj.AnimPhase == rule.destroyPhase && obj.AnimWait == 0) {
        world.Sound->PlayVoice(VoiceKind::Explosion, obj.PixelX, obj.PixelY);
        DestroyNeighbours(world, obj, rule);
    } else if (Ended(obj)) {
        rule.ending(world, world.CurX, world.CurY);
    }
}

// Content holds what the cloud leaves behind, so it must be set before the animation ends.
void Cloud(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    if (Ended(obj)) WriteCell(world, obj.Content, world.CurX, world.CurY, nullptr, true);
}

// ExplosionBombe, ExplosionKaefer, ExplosionJamJam become ExplosionGross, Explosion158,
// Explosion159.
void FuseStage(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    if (obj.AnimPhase != 4 || obj.AnimWait != 0) return;
    // The offset within the fuse codes carries over to the blast codes: ExplosionKaefer, one past
    // ExplosionBombe, gives Explosion158, one past ExplosionGross. Both groups must keep the same
    // order.
    const auto blast =
        static_cast<ElementCode>(obj.Code - code::ExplosionBombe + code::ExplosionGross);
    WriteCell(world, blast, world.CurX, world.CurY, nullptr, true);
}

// The spot stays claimed for good, so nothing moves into where the eruption was.
void Eruption(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    if (Ended(obj)) WriteCell(world, code::Platz180, world.CurX, world.CurY, &obj, true);
}

void BurningDynamite(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    // Goes off with AnimWait still at 3, not at 0 as the fuse stages do. The cell then becomes
    // ExplosionGross, and Blast takes over from there.
    if (obj.AnimPhase != 4 || obj.AnimWait != 3) return;
    world.FuseCount = 0;
    WriteCell(world, code::ExplosionGross, world.CurX, world.CurY, nullptr, true);
}

}  // namespace

void RegisterExplosionHandlers(DispatchTables& tables) {
    On(tables.State, {code::DynamitBrennt}, BurningDynamite);
    On(tables.State, {code::Explosion}, Cloud);
    // This range must span exactly as many codes as BlastRules has rows, because Blast indexes the
    // table without a check.
    On(tables.State, CodeRange{code::ExplosionGross, code::ExplosionZufall}, Blast);
    On(tables.State, CodeRange{code::ExplosionBombe, code::ExplosionJamJam}, FuseStage);
    On(tables.State, {code::ExplosionAusbruch}, Eruption);
}

}  // namespace grubnik
