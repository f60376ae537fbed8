// The player's eight sound option bytes as the sound engine reads them. Until a player record
// supplies them the defaults hold: sound on, every creature heard continuously, every switch on.
#pragma once

#include <array>
#include <cstdint>

#include "engine/sound.h"

namespace grubnik::presentation {

using grubnik::CreatureSoundMode;

struct SoundOptions {
    // [0] master, [1] beetle mode, [2] flyer mode, [3] cutter mode, [4] JamJam, [5] fireball,
    // [6] drop, [7] mushroom.
    std::array<std::uint8_t, 8> Bytes = {1, 0, 0, 0, 1, 1, 1, 1};

    [[nodiscard]] bool Master() const { return Bytes[0] != 0; }
    [[nodiscard]] CreatureSoundMode BeetleMode() const { return Mode(1); }
    [[nodiscard]] CreatureSoundMode FlyerMode() const { return Mode(2); }
    [[nodiscard]] CreatureSoundMode CutterMode() const { return Mode(3); }
    [[nodiscard]] bool JamJam() const { return Bytes[4] != 0; }
    [[nodiscard]] bool Fireball() const { return Bytes[5] != 0; }
    [[nodiscard]] bool Drop() const { return Bytes[6] != 0; }
    [[nodiscard]] bool Mushroom() const { return Bytes[7] != 0; }

    // The part the engine's own callers decide on (turn sounds, the JamJam's call).
    [[nodiscard]] grubnik::SoundOptions ForEngine() const {
        return {BeetleMode(), FlyerMode(), CutterMode(), JamJam()};
    }

private:
    // A byte outside 0..2 (a damaged record) counts as "never" rather than as a mode of its own.
    [[nodiscard]] CreatureSoundMode Mode(int i) const {
        return Bytes[static_cast<std::size_t>(i)] <= 2
                   ? static_cast<CreatureSoundMode>(Bytes[static_cast<std::size_t>(i)])
                   : CreatureSoundMode::Never;
    }
};

}  // namespace grubnik::presentation
