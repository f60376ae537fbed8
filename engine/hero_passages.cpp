// The hero passing gates and doors: which key or state lets it through, the two-cell jump and
// what the passage does to a trapdoor or a revolving door.
#include <array>
#include <utility>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/doors.h"
#include "engine/hero.h"
#include "engine/hero_parts.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// What a gate asks of the hero. Tor9 and TorVerdeckt9 never open and are left out.
enum class GateKey : std::uint8_t { Key1, Key2, Key3, Key4, Key5, Key6, Key7, None };

struct GateRow {
    ElementCode Gate, Hidden;
    GateKey Key;
};

constexpr std::array<GateRow, 8> GateRows = {{
    {code::Tor1, code::TorVerdeckt1, GateKey::Key1},
    {code::Tor2, code::TorVerdeckt2, GateKey::Key2},
    {code::Tor3, code::TorVerdeckt3, GateKey::Key3},
    {code::Tor4, code::TorVerdeckt4, GateKey::Key4},
    {code::Tor5, code::TorVerdeckt5, GateKey::Key5},
    {code::Tor6, code::TorVerdeckt6, GateKey::Key6},
    {code::Tor7, code::TorVerdeckt7, GateKey::Key7},
    {code::Tor8, code::TorVerdeckt8, GateKey::None},
}};

const GateRow* GateRowOf(ElementCode c) {
    for (const GateRow& row : GateRows) {
        if (row.Gate == c || row.Hidden == c) return &row;
    }
    return nullptr;
}

bool HoldsKey(const World& world, GateKey key) {
    if (key == GateKey::None) return true;
    if (key == GateKey::Key7) return world.Key7Count >= 1;
    return world.Keys[static_cast<std::size_t>(key)];
}

// The jump over the gate or door into the free cell beyond it.
TRichtung JumpOver(HeroMove& move, bool doorSound) {
    World& world = move.world;
    TPFObject& hero = move.hero;
    if (doorSound) world.Sound->PlayAt(SoundId::WAV_TUERE, hero.PixelX, hero.PixelY);
    MoveObject(world, hero, 2 * move.dx, 2 * move.dy, nullptr, code::Leer);
    hero.PixelX += 2 * CellPixels * move.dx;
    hero.PixelY += 2 * CellPixels * move.dy;
    world.PendingKey = 0;
    return TRichtung::HinterTuer;
}

// The direction in which each revolving door lets the hero through.
constexpr std::array<std::pair<ElementCode, TRichtung>, 4> DrehtuerWays = {{
    {code::DrehtuerO, TRichtung::NachOben},
    {code::DrehtuerR, TRichtung::NachRechts},
    {code::DrehtuerU, TRichtung::NachUnten},
    {code::DrehtuerL, TRichtung::NachLinks},
}};

TRichtung PassTor(HeroMove& move) {
    const GateRow* row = GateRowOf(move.target.Code);
    if (row == nullptr || !HoldsKey(move.world, row->Key) || !move.BeyondIsLeer()) {
        return TRichtung::AufDerStelle;
    }
    if (row->Key == GateKey::Key7) {
        --move.world.Key7Count;
        move.world.Shell->RefreshPanelSymbols();
    }
    return JumpOver(move, true);
}

TRichtung PassOpenDoor(HeroMove& move) {
    if (!move.target.State || !move.BeyondIsLeer()) return TRichtung::AufDerStelle;
    return JumpOver(move, true);
}

TRichtung PassBstTuere(HeroMove& move) {
    if (!move.target.State || !move.BeyondIsLeer()) return TRichtung::AufDerStelle;
    const int number = move.target.Param;
    const TRichtung action = JumpOver(move, true);
    PassNumberedDoor(move.world, number);
    return action;
}

TRichtung PassFalltor(HeroMove& move) {
    if (!move.BeyondIsLeer()) return TRichtung::AufDerStelle;
    TPFObject& door = move.target;
    if (door.Param-- == 1) {
        WriteCell(move.world, code::FalltorZ, door.X, door.Y, nullptr, true);
    } else if (door.Code == code::FalltorN) {
        --door.Frame;  // it shows the passages left
        Redraw(move.world, door);
    }
    return JumpOver(move, true);
}

TRichtung PassDrehtuer(HeroMove& move) {
    for (const auto& [door, way] : DrehtuerWays) {
        if (door != move.target.Code) continue;
        if (way != move.dir || !move.BeyondIsLeer()) return TRichtung::AufDerStelle;
        // The door turns and makes its own sound as it does.
        SetAnim(move.world, move.target, 0, 4, 0, 0, 0, 0);
        return JumpOver(move, false);
    }
    return TRichtung::AufDerStelle;
}

constexpr std::array<TargetRow, 8> Passages = {{
    {code::Tor1, code::TorVerdeckt4, PassTor},
    {code::Tor5, code::TorVerdeckt8, PassTor},
    {code::Tor8, code::Tor8, PassTor},
    {code::SchTuer, code::SchTuer, PassOpenDoor},
    {code::ZeitTuer, code::ZeitTuer, PassOpenDoor},
    {code::BstTuere, code::BstTuere, PassBstTuere},
    {code::FalltorN, code::FalltorU, PassFalltor},
    {code::DrehtuerO, code::DrehtuerL, PassDrehtuer},
}};

}  // namespace

std::span<const TargetRow> PassageRows() {
    return Passages;
}

}  // namespace grubnik
