// Falling and rolling: the shared falling step and roll decision, and what happens to a cell that
// something lands on or rolls over.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/types.h"

namespace grubnik {

struct World;

// Dir = 4, RollMode straight and not a creature. Inline: every resting object asks it of its
// neighbours at every visit.
[[nodiscard]] inline bool IsFalling(const TPFObject& obj) {
    return obj.Dir == TRichtung::NachUnten && obj.RollMode == TRollMode::Straight && !obj.Creature;
}

inline constexpr int RollLeft = 0, RollStay = 1, RollRight = 2;

// Pieces sloping to one side: -1 to the left, +1 to the right, 0 neither. A table by code,
// because every resting object asks for the piece below it at every visit.
inline constexpr std::array<std::int8_t, MaxElementCode + 1> Slopes = [] {
    std::array<std::int8_t, MaxElementCode + 1> slopes{};
    for (ElementCode c : {45, 47, 237, 37, 67, 629, 636, 637, 644, 645, 649}) slopes[c] = -1;
    for (ElementCode c : {46, 48, 238, 38, 68, 630, 635, 638, 643, 646, 650}) slopes[c] = 1;
    return slopes;
}();

inline int SlopeOf(ElementCode c) {
    return c <= MaxElementCode ? Slopes[c] : 0;
}

// The roll decision on ground that is rounded or sloped: which free side, if any.
[[nodiscard]] int RollOff(World& world, const TPFObject& below, int slope);

// Whether the object being visited, resting on `below`, rolls: RollLeft, RollStay or RollRight.
// `rollsOn` lists codes that count as rounded for this object. Inline so that the usual answer
// on flat ground costs no call.
[[nodiscard]] inline int RollDecision(World& world, const TPFObject& below,
                                      std::initializer_list<ElementCode> rollsOn = {}) {
    const int slope = SlopeOf(below.Code);
    if (slope == 0 && !below.Rounded &&
        std::find(rollsOn.begin(), rollsOn.end(), below.Code) == rollsOn.end()) {
        return RollStay;
    }
    return RollOff(world, below, slope);
}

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
