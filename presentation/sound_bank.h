// The sound bank's load order: one static buffer per entry. WAV_MAGICWALL2 is loaded twice so
// that magic walls 2 and 3 loop independently; every other sound once, in SoundId order.
#pragma once

#include <array>

#include "engine/sound.h"

namespace grubnik::presentation {

inline constexpr int BankSize = SoundCount + 1;

inline constexpr std::array<SoundId, BankSize> BankSounds = [] {
    std::array<SoundId, BankSize> bank{};
    int slot = 0;
    for (int id = 0; id < SoundCount; ++id) {
        bank[static_cast<std::size_t>(slot++)] = static_cast<SoundId>(id);
        if (static_cast<SoundId>(id) == SoundId::WAV_MAGICWALL2) {
            bank[static_cast<std::size_t>(slot++)] = SoundId::WAV_MAGICWALL2;
        }
    }
    return bank;
}();

// The buffer a sound restarts in (the first of its entries).
constexpr int SlotOf(SoundId sound) {
    for (int slot = 0; slot < BankSize; ++slot) {
        if (BankSounds[static_cast<std::size_t>(slot)] == sound) return slot;
    }
    return -1;
}

inline constexpr int MagicWall3Slot = SlotOf(SoundId::WAV_MAGICWALL2) + 1;
static_assert(MagicWall3Slot == 26 && BankSounds[MagicWall3Slot] == SoundId::WAV_MAGICWALL2);
static_assert(SlotOf(SoundId::WAV_FILTER) == 27 && SlotOf(SoundId::WAV_KLONG) == BankSize - 1);

constexpr int LoopSlot(LoopId loop) {
    return loop == LoopId::MagicWall3 ? MagicWall3Slot : SlotOf(LoopSound(loop));
}

}  // namespace grubnik::presentation
