// What a blast makes of each cell around it, as a table by code, and the release of the cells a
// destroyed mover had claimed.
#include <array>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/explosions.h"
#include "engine/hero.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Whose claims are freed before the cell is written: a mover's own, or a placeholder's owner's.
enum class Release : std::uint8_t { None, Object, Owner };

enum class Act : std::uint8_t {
    ResultIfExplodable,
    Result,
    Write,          // a fixed code
    ExplosionWith,  // a cloud that leaves `code` behind
    HeroDies,
};

struct Outcome {
    Act act = Act::ResultIfExplodable;
    ElementCode code = 0;
    bool redraw = false;
};

struct DestroyRule {
    Release release = Release::None;
    Outcome gross;  // ExplosionGross
    Outcome other;  // Explosion158, Explosion159, ExplosionZufall
};

constexpr Outcome Result{Act::Result};
constexpr Outcome Becomes(ElementCode c) {
    return {Act::Write, c};
}
constexpr Outcome CloudLeaving(ElementCode c) {
    return {Act::ExplosionWith, c};
}

constexpr std::array<DestroyRule, ElementCodeCount> MakeDestroyRules() {
    using namespace code;
    std::array<DestroyRule, ElementCodeCount> rules{};
    auto set = [&rules](std::initializer_list<ElementCode> codes, DestroyRule rule) {
        for (ElementCode c : codes) rules[c] = rule;
    };
    const Outcome bomb = Becomes(ExplosionBombe);
    // ExplosionGross frees the gem a wall, crate or soft ground holds; the others overwrite it.
    set({MauerDiamant, KisteDiamant, SchneeDiamant, ErdeDiamant, GrasDiamant, MauerDiamant2},
        {Release::None, CloudLeaving(Diamant), Result});
    set({MauerSmaragd, KisteSmaragd, SchneeSmaragd, ErdeSmaragd, GrasSmaragd, MauerSmaragd2},
        {Release::None, CloudLeaving(Smaragd), Result});
    set({MauerRubin, KisteRubin, SchneeRubin, ErdeRubin, GrasRubin, MauerRubin2},
        {Release::None, CloudLeaving(Rubin), Result});
    set({MauerBall, KisteBall, MauerBall2}, {Release::None, CloudLeaving(Ball), Result});
    set({Stein, Nuss, Ball, Diamant, Smaragd, KieselFallend}, {Release::Object, Result, Result});
    set({Bombe, Mine}, {Release::Object, bomb, bomb});
    set({MauerBombe, KisteBombe, MauerBombe2}, {Release::None, bomb, Result});
    set({Dynamit, SchneeMine, ErdeMine, GrasMine}, {Release::None, bomb, bomb});
    // Drawn at once: a resting balloon is not redrawn by anything else.
    set({Kiste}, {Release::None, {Act::Write, Ballon, true}, {Act::Write, Ballon, true}});
    // ExplosionGross's result is a plain cloud, so `Result` is exactly its cloud.
    set({DiamantFest, SmaragdFest, BallFest}, {Release::None, Result, Result});
    set({Feuerball, Platz187, Platz188}, {Release::None, Result, {Act::ResultIfExplodable}});
    set({Grubnik, Platz173, Platz174}, {Release::None, {Act::HeroDies}, {Act::HeroDies}});
    set({Kaefer}, {Release::None, Becomes(ExplosionKaefer), Becomes(ExplosionKaefer)});
    set({JamJam}, {Release::None, Becomes(ExplosionJamJam), Becomes(ExplosionJamJam)});
    // A placeholder stands for the falling thing on its way in.
    set({Platz167, Platz169, Platz171, Platz172, Platz184, Platz191},
        {Release::Owner, Result, Result});
    set({Platz168, Platz182}, {Release::Owner, bomb, bomb});
    return rules;
}

constexpr std::array<DestroyRule, ElementCodeCount> DestroyRules = MakeDestroyRules();

const DestroyRule& RuleFor(ElementCode c) {
    static constexpr DestroyRule fallback{};
    return c <= MaxElementCode ? DestroyRules[c] : fallback;
}

// Frees (x, y) when `obj` owns it, and forgets the claim so that a later write of `obj` does not
// clear whatever has been written there since.
void FreeClaimedCell(World& world, TPFObject& obj, int x, int y) {
    if (!world.InLevel(x, y)) return;
    TPFObject& cell = world.At(x, y);
    if (cell.Owner != &obj) return;
    if (obj.ClaimA == &cell) obj.ClaimA = nullptr;
    if (obj.ClaimB == &cell) obj.ClaimB = nullptr;
    ClearCell(world, x, y);
}

void Apply(World& world, const Outcome& outcome, int x, int y, ElementCode result,
           bool redrawResult) {
    switch (outcome.act) {
        case Act::ResultIfExplodable:
            if (!world.At(x, y).Explodable) return;
            [[fallthrough]];
        case Act::Result:
            WriteCell(world, result, x, y, nullptr, redrawResult);
            return;
        case Act::Write:
            WriteCell(world, outcome.code, x, y, nullptr, outcome.redraw);
            return;
        case Act::ExplosionWith:
            WriteCell(world, code::Explosion, x, y, nullptr, false);
            world.At(x, y).Content = outcome.code;
            return;
        case Act::HeroDies:
            HeroDies(world, x, y);
            return;
    }
}

}  // namespace

void ReleaseClaimsOf(World& world, TPFObject* obj) {
    if (obj == nullptr || obj->Dir == TRichtung::AufDerStelle) return;
    const int x = obj->X, y = obj->Y;
    // A roll claims the side cell and the one below it until the sideways move on tick 7.
    const bool beforeSideways = obj->StepTick < 7;
    int side = 0;
    if (beforeSideways && obj->RollMode == TRollMode::Left) side = -1;
    if (beforeSideways && obj->RollMode == TRollMode::Right) side = 1;
    if (side != 0) {
        FreeClaimedCell(world, *obj, x + side, y);
        FreeClaimedCell(world, *obj, x + side, y + 1);
    } else {
        FreeClaimedCell(world, *obj, x, y + 1);
    }
}

void Destroy(World& world, int x, int y, ElementCode result, ElementCode by) {
    TPFObject& cell = world.At(x, y);
    const DestroyRule& rule = RuleFor(cell.Code);
    if (rule.release == Release::Object) ReleaseClaimsOf(world, &cell);
    if (rule.release == Release::Owner) ReleaseClaimsOf(world, cell.Owner);
    const bool redrawResult = by == code::Explosion158 || by == code::Explosion159;
    Apply(world, by == code::ExplosionGross ? rule.gross : rule.other, x, y, result, redrawResult);
}

}  // namespace grubnik
