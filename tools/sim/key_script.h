// Key scripts: the keys a headless attempt holds, tick by tick, written as tokens like
// "R*8 -*3 CD SL*8 E".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grubnik::tools {

struct ScriptKeys {
    bool Left = false, Right = false, Up = false, Down = false;
    bool Ctrl = false, Shift = false, Escape = false, Return = false, Space = false;

    bool operator==(const ScriptKeys&) const = default;
};

// Keys held for `Ticks` ticks in a row.
struct KeyStep {
    ScriptKeys Keys;
    std::int32_t Ticks = 1;

    bool operator==(const KeyStep&) const = default;
};

struct KeyScript {
    std::vector<KeyStep> Steps;
    std::string Error;  // empty when the script is good

    [[nodiscard]] bool Ok() const { return Error.empty(); }
    [[nodiscard]] std::int64_t TotalTicks() const;
};

// Tokens are separated by whitespace: KEYS or KEYS*N (N >= 1), KEYS being "-" (nothing held) or
// letters L R U D (arrows), C Ctrl, S Shift, E Escape, N Return, P space.
[[nodiscard]] KeyScript ParseKeyScript(std::string_view text);

}  // namespace grubnik::tools
