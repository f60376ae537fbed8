// Shared by the hero's own files only: the step being decided and the rules for what lies ahead.
// Other families reach the hero through hero.h.
#pragma once

#include <span>

#include "engine/types.h"

namespace grubnik {

struct World;
struct DispatchTables;

// The step the hero is about to take.
struct HeroMove {
    World& world;
    TPFObject& hero;
    TRichtung dir;  // NachRechts..NachUnten
    int dx, dy;
    TPFObject& target;  // the cell stepped into

    [[nodiscard]] bool Sideways() const {
        return dir == TRichtung::NachRechts || dir == TRichtung::NachLinks;
    }
    // Gates, doors and pushed objects need the cell two steps ahead to be Leer.
    [[nodiscard]] bool BeyondIsLeer() const;
};

// What the hero does with a cell ahead of one of the codes First..Last.
using TargetRule = TRichtung (*)(HeroMove& move);
struct TargetRow {
    ElementCode First, Last;
    TargetRule Rule;
};

// The gates and doors among the targets: HinterTuer when the hero jumps over, else AufDerStelle.
std::span<const TargetRow> PassageRows();

// Takes the item in the target cell: the pick-up flash there, the pick-up sound, its effect.
void CollectItem(HeroMove& move);

// State handlers of Nehmen, Oellampe, FarbrolleAktiv and OellampeAktiv.
void RegisterHeroItemStates(DispatchTables& tables);

}  // namespace grubnik
