// A level read from an arbitrary payload, started and played for 80 ticks with keys taken from
// the payload's own bytes, with the level clock on: the engine must survive any level the
// reader accepts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/level.h"
#include "tests/fuzz/round_trip.h"
#include "tools/sim/attempt.h"

namespace {

constexpr int Ticks = 80;

grubnik::tools::ScriptKeys KeysOf(std::uint8_t bits) {
    grubnik::tools::ScriptKeys keys;
    keys.Left = (bits & 0x01) != 0;
    keys.Right = (bits & 0x02) != 0;
    keys.Up = (bits & 0x04) != 0;
    keys.Down = (bits & 0x08) != 0;
    keys.Ctrl = (bits & 0x10) != 0;
    keys.Shift = (bits & 0x20) != 0;
    keys.Return = (bits & 0x40) != 0;
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> payload(data, size);
    const auto header = grubnik::fuzz::PeekHeader(payload);
    if (!header) return 0;
    auto info = std::make_unique<grubnik::TPFInfo>();
    if (grubnik::ReadLevel(payload, header->Group, header->Level, *info) !=
        grubnik::LevelLoadError::None) {
        return 0;
    }
    grubnik::tools::Attempt attempt(std::move(*info), static_cast<std::uint32_t>(size), true);
    for (int tick = 0; tick < Ticks && !attempt.Ended(); ++tick) {
        attempt.Step(KeysOf(data[(static_cast<std::size_t>(tick) * 7) % size]));
    }
    return 0;
}
