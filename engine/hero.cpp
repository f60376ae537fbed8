// The hero Grubnik: its death, the dynamite it lights, the pushing pose, and its place in the
// tick's dispatch. Deciding, moving and items live in the other hero_ files.
#include "engine/hero.h"

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/hero_parts.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// The cells the hero was stepping or digging into.
bool IsHeroStepPlaceholder(const World& world, int x, int y) {
    if (!world.InLevel(x, y)) return false;
    const ElementCode c = world.At(x, y).Code;
    return c == code::Platz173 || c == code::Platz174;
}

void ClearHeroStepsAround(World& world, int cx, int cy) {
    for (int x = cx - 1; x <= cx + 1; ++x) {
        for (int y = cy - 1; y <= cy + 1; ++y) {
            if (IsHeroStepPlaceholder(world, x, y)) ClearCell(world, x, y);
        }
    }
}

}  // namespace

void HeroDies(World& world, int x, int y) {
    if (IsHeroStepPlaceholder(world, x, y)) ClearCell(world, x, y);
    TPFObject* hero = world.Hero;
    if (hero != nullptr && hero->Sinking) {
        ClearCell(world, hero->X, hero->Y);
    } else if (hero != nullptr) {
        world.Sound->PlayAt(SoundId::WAV_SCHREI, hero->PixelX, hero->PixelY);
        world.Draw->ClearPicture(*hero);
        ClearHeroStepsAround(world, hero->X, hero->Y);
        // Only the object explodes: the code grid keeps the hero until the explosion clears it.
        SetCell(world, code::ExplosionGross, hero->X, hero->Y, nullptr, true);
    }
    world.Hero = nullptr;
    world.Running = false;
}

void LightDynamite(World& world, int x, int y) {
    if (world.Dynamite <= 0 || world.FuseCount != 0 || world.Hero == nullptr) return;
    --world.Dynamite;
    world.Shell->RefreshPanelSymbols();
    world.FuseX = x;
    world.FuseY = y;
    world.FuseCount = 1;
    // The stick stays behind in the cell the hero leaves.
    world.Hero->TrailCode = code::DynamitPlatz;
}

TRichtung PushMode(World& world, TPFObject& hero, TRichtung dir) {
    const int d = static_cast<int>(dir);
    hero.AnimPhase = -1;
    hero.Frame = d - 1;  // the pushing poses of BM_GRUBNIK_D
    if (world.ShiftHeld) LightDynamite(world, world.CurX, world.CurY);
    return static_cast<TRichtung>(d + 4);
}

void RegisterHeroHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Grubnik}, HeroTick);
    RegisterHeroItemStates(tables);
}

}  // namespace grubnik
