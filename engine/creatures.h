// What the creature families share: looking at the cells around a creature, the material
// classes their choosers and claims test, and a draw from a short candidate list. Each family
// (walkers, fireball, cutters, frog) registers its own handlers.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/motion.h"
#include "engine/types.h"
#include "engine/world.h"

namespace grubnik {

struct DispatchTables;

void RegisterWalkerHandlers(DispatchTables& tables);
void RegisterFireballHandlers(DispatchTables& tables);
void RegisterCutterHandlers(DispatchTables& tables);
void RegisterFrogHandlers(DispatchTables& tables);

// The object beside `obj` in direction `dir` (1..4), or null outside the level or for no real
// direction: creatures treat the level's edge as a wall.
[[nodiscard]] inline TPFObject* Beside(World& world, const TPFObject& obj, TRichtung dir) {
    if (!IsMoving(dir)) return nullptr;
    const Offset o = DirectionOffset(dir);
    const int x = obj.X + o.dx, y = obj.Y + o.dy;
    return world.InLevel(x, y) ? &world.At(x, y) : nullptr;
}

[[nodiscard]] inline TPFObject* CellAt(World& world, int x, int y) {
    return world.InLevel(x, y) ? &world.At(x, y) : nullptr;
}

[[nodiscard]] constexpr TRichtung TurnLeft(TRichtung dir) {
    return static_cast<TRichtung>(static_cast<int>(dir) % 4 + 1);
}
[[nodiscard]] constexpr TRichtung TurnRight(TRichtung dir) {
    return static_cast<TRichtung>((static_cast<int>(dir) + 2) % 4 + 1);
}
[[nodiscard]] constexpr TRichtung Opposite(TRichtung dir) {
    return static_cast<TRichtung>((static_cast<int>(dir) + 1) % 4 + 1);
}

[[nodiscard]] inline bool IsOpen(const TPFObject* cell) {
    return cell != nullptr && cell->Open;
}
[[nodiscard]] inline bool Holds(const TPFObject* cell, ElementCode c) {
    return cell != nullptr && cell->Code == c;
}
[[nodiscard]] inline bool IsAcidCell(const TPFObject* cell) {
    return cell != nullptr && cell->Acid;
}
[[nodiscard]] inline bool IsHeroCell(const World& world, const TPFObject* cell) {
    return cell != nullptr && cell == world.Hero;
}

// A set of element codes, built at compile time from a list.
class CodeSet {
public:
    constexpr CodeSet(std::initializer_list<ElementCode> codes) {
        for (ElementCode c : codes) bits_[c / 64] |= std::uint64_t{1} << (c % 64);
    }
    [[nodiscard]] constexpr bool Has(ElementCode c) const {
        return c <= MaxElementCode && ((bits_[c / 64] >> (c % 64)) & 1u) != 0;
    }
    [[nodiscard]] constexpr bool Has(const TPFObject* cell) const {
        return cell != nullptr && Has(cell->Code);
    }

private:
    std::array<std::uint64_t, MaxElementCode / 64 + 1> bits_{};
};

// Ground that fireballs burn through and cutters dig through.
inline constexpr CodeSet Diggable = {code::Schnee, code::Pilz, code::Zapfen, code::Erde,
                                     code::Gras};
inline constexpr CodeSet HiddenMines = {code::SchneeMine, code::ErdeMine, code::GrasMine};

// Up to four candidates with weights, drawn with one random number; no allocation.
class Candidates {
public:
    void Add(TRichtung dir, int weight = 1) {
        if (weight <= 0) return;
        entries_[count_++] = {dir, weight};
        total_ += weight;
    }
    [[nodiscard]] bool Empty() const { return count_ == 0; }
    // AufDerStelle when empty.
    [[nodiscard]] TRichtung Draw(World& world) const {
        if (count_ == 0) return TRichtung::AufDerStelle;
        int pick = world.Rng(total_);
        for (int i = 0; i < count_; ++i) {
            if (pick < entries_[i].weight) return entries_[i].dir;
            pick -= entries_[i].weight;
        }
        return entries_[count_ - 1].dir;
    }

private:
    struct Entry {
        TRichtung dir = TRichtung::AufDerStelle;
        int weight = 0;
    };
    std::array<Entry, 6> entries_{};
    int count_ = 0;
    int total_ = 0;
};

// The four real directions in the order the choosers list their neighbours.
inline constexpr std::array<TRichtung, 4> AroundOrder = {
    TRichtung::NachOben, TRichtung::NachRechts, TRichtung::NachUnten, TRichtung::NachLinks};

}  // namespace grubnik
