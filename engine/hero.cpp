// The hero Grubnik: its death. The hero's moves, digging and pick-ups join this file later.
#include "engine/hero.h"

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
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

}  // namespace grubnik
