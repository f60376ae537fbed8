// Light and darkness: the cells that hide in the dark, the light switch's light, the oil lamp
// that lights the hero's surroundings, and the paint roller that makes dark cells visible for good.
#include <array>
#include <cstdlib>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/hero.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {

namespace {

// Switches cells between a dark and a lit frame through one lookup table, without changing their
// codes; only painting replaces the code itself. Whole-level switching and the lamp's 3x3 block
// both end in the same per-cell step, which sets the frame and redraws. Codes outside the table
// are left alone, so callers can sweep over any cells.
struct LightLook {
    ElementCode Code;
    std::int32_t Dark, Lit;
    ElementCode Painted;  // what the paint roller makes of it; 0 = stays
};

// The hidden gates share dark frame 9, and their lit frame is the gate number less one:
// TorVerdeckt3 shows frame 2.
constexpr std::array<LightLook, 13> LightLooks = {{
    {code::Unsichtbar, 0, 1, code::MauerFest},
    {code::Unsichtbar2, 0, 2, code::MauerAnschluss},
    {code::TorVerdeckt1, 9, 0, code::Tor1},
    {code::TorVerdeckt2, 9, 1, code::Tor2},
    {code::TorVerdeckt3, 9, 2, code::Tor3},
    {code::TorVerdeckt4, 9, 3, code::Tor4},
    {code::TorVerdeckt5, 9, 4, code::Tor5},
    {code::TorVerdeckt6, 9, 5, code::Tor6},
    {code::TorVerdeckt7, 9, 6, code::Tor7},
    {code::TorVerdeckt8, 9, 7, code::Tor8},
    {code::TorVerdeckt9, 9, 8, code::Tor9},
    {code::Lichtschalter, 0, 1, 0},
    {code::LichtschalterAn, 0, 1, 0},
}};

const LightLook* LookOf(ElementCode c) {
    for (const LightLook& look : LightLooks) {
        if (look.Code == c) return &look;
    }
    return nullptr;
}

bool IsLightSwitch(ElementCode c) {
    return c == code::Lichtschalter || c == code::LichtschalterAn;
}

void ShowLook(World& world, int x, int y, bool lit, bool withSwitches) {
    if (!world.InLevel(x, y)) return;
    TPFObject& obj = world.At(x, y);
    const LightLook* look = LookOf(obj.Code);
    // The lamp passes false for withSwitches, so carrying it past a light switch doesn't alter the
    // switch's frame.
    if (look == nullptr || (!withSwitches && IsLightSwitch(obj.Code))) return;
    obj.Frame = lit ? look->Lit : look->Dark;
    Redraw(world, obj);
}

void ShowBlock(World& world, int cx, int cy, bool lit) {
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) ShowLook(world, x, y, lit, false);
    }
}

// Diagonals count: with the hero at (5,5), (6,4) is near and (7,5) is not. The reach must match
// ShowBlock's.
bool NearHero(const World& world, int x, int y) {
    const TPFObject* hero = world.Hero;
    return hero != nullptr && std::abs(hero->X - x) <= 1 && std::abs(hero->Y - y) <= 1;
}

}  // namespace

void LightOn(World& world) {
    for (int x = 0; x < world.Width; ++x) {
        for (int y = 0; y < world.Height; ++y) ShowLook(world, x, y, true, true);
    }
}

void LightOff(World& world) {
    const bool lampLit = world.HasLamp && world.Hero != nullptr;
    for (int x = 0; x < world.Width; ++x) {
        for (int y = 0; y < world.Height; ++y) {
            // Cells within the lamp's reach keep their present frame.
            if (lampLit && NearHero(world, x, y)) continue;
            ShowLook(world, x, y, false, true);
        }
    }
}

void LampMove(World& world, int oldX, int oldY, int newX, int newY) {
    if (oldX == newX && oldY == newY) return;
    // Darken first: moving from (5,5) to (6,5), columns 5 and 6 lie in both blocks and would end
    // up dark in the opposite order.
    ShowBlock(world, oldX, oldY, false);
    ShowBlock(world, newX, newY, true);
}

void PaintAround(World& world, int cx, int cy) {
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (!world.InLevel(x, y)) continue;
            const LightLook* look = LookOf(world.At(x, y).Code);
            // Light switches have Painted 0 and so survive the roller.
            if (look != nullptr && look->Painted != 0) {
                WriteCell(world, look->Painted, x, y, nullptr, true);
            }
        }
    }
}

}  // namespace grubnik
