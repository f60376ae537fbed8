// Falling and rolling: the shared falling step and roll decision, and what happens to a cell that
// something lands on or rolls over.
#pragma once

#include <initializer_list>

#include "engine/types.h"

namespace grubnik {

struct World;

// Dir = 4, RollMode straight and not a creature. Inline: every resting object asks it of its
// neighbours at every visit.
[[nodiscard]] inline bool IsFalling(const TPFObject& obj) {
    return obj.Dir == TRichtung::NachUnten && obj.RollMode == TRollMode::Straight && !obj.Creature;
}

// Whether the object being visited, resting on `below`, rolls: 0 left, 1 stay, 2 right.
// `rollsOn` lists codes that count as rounded for this object.
[[nodiscard]] int RollDecision(World& world, const TPFObject& below,
                               std::initializer_list<ElementCode> rollsOn = {});

// What happens to `obj` when something lands on it (rolledOver false) or rolls over it.
void LandedOn(World& world, TPFObject& obj, bool rolledOver, bool byStone);

// What a falling object turns into on its way and through the magic walls.
struct FallRule {
    ElementCode PlaceholderCode = 0;
    bool SwallowsQuicksand = false;
    bool Twinkles = false;
    ElementCode ProductMagicWall2 = 0;
    ElementCode ProductMagicWall13 = 0;
};

// One tick of falling, rolling or sinking for the object being visited.
void FallStep(World& world, TPFObject& obj, const FallRule& rule);

}  // namespace grubnik
