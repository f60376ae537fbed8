// Parses key scripts into steps of held keys.
#include "tools/sim/key_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace grubnik::tools {
namespace {

// One table drives the parser: a letter maps to the member of ScriptKeys that it sets. A new key
// needs an entry here, a larger array size and a mention in KeyHelp.
constexpr std::array<std::pair<char, bool ScriptKeys::*>, 9> Letters = {{
    {'L', &ScriptKeys::Left},
    {'R', &ScriptKeys::Right},
    {'U', &ScriptKeys::Up},
    {'D', &ScriptKeys::Down},
    {'C', &ScriptKeys::Ctrl},
    {'S', &ScriptKeys::Shift},
    {'E', &ScriptKeys::Escape},
    {'N', &ScriptKeys::Return},
    {'P', &ScriptKeys::Space},
}};

constexpr std::string_view KeyHelp = "keys are L R U D C S E N P, or - for none";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A dash means no keys only when it is the whole text; in "-L" it is an unknown key. Repeated
// letters do no harm: "LL" equals "L".
std::optional<ScriptKeys> ParseKeys(std::string_view keys, std::string& error) {
    ScriptKeys held;
    if (keys == "-") return held;
    if (keys.empty()) {
        error = "no keys before '*'";
        return std::nullopt;
    }
    for (char c : keys) {
        const auto* letter = std::find_if(Letters.begin(), Letters.end(),
                                          [c](const auto& l) { return l.first == c; });
        if (letter == Letters.end()) {
            error = "unknown key '" + std::string(1, c) + "' (" + std::string(KeyHelp) + ")";
            return std::nullopt;
        }
        held.*(letter->second) = true;
    }
    return held;
}

std::optional<KeyStep> ParseToken(std::string_view token, std::string& error) {
    const std::size_t star = token.find('*');
    // Without a star, star is npos and substr takes the whole token.
    const auto keys = ParseKeys(token.substr(0, star), error);
    if (!keys) return std::nullopt;
    KeyStep step{*keys, 1};
    if (star == std::string_view::npos) return step;
    const std::string_view count = token.substr(star + 1);
    const auto [end, result] =
        std::from_chars(count.data(), count.data() + count.size(), step.Ticks);
    // from_chars stops at the first character that cannot belong to the number, so the end test
    // refuses "3x" and "2*3". The result test catches counts too big for 32 bits, and the last one
    // catches 0 and negatives.
    if (count.empty() || result != std::errc{} || end != count.data() + count.size() ||
        step.Ticks < 1) {
        error = "'" + std::string(count) + "' is not a tick count (a whole number from 1)";
        return std::nullopt;
    }
    return step;
}

}  // namespace

std::int64_t KeyScript::TotalTicks() const {
    // 64 bits wide, since a single step may already hold the 32-bit maximum.
    std::int64_t total = 0;
    for (const KeyStep& step : Steps) total += step.Ticks;
    return total;
}

// Blank text gives a good script with no steps.
KeyScript ParseKeyScript(std::string_view text) {
    KeyScript script;
    std::size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        if (IsSpace(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsSpace(text[end])) ++end;
        const std::string_view token = text.substr(pos, end - pos);
        ++number;
        std::string error;
        const auto step = ParseToken(token, error);
        if (!step) {
            // Drops the steps read so far, so that a failed script never holds a playable first
            // half.
            script.Steps.clear();
            script.Error = "key script token " + std::to_string(number) + " '" +
                           std::string(token) + "': " + error;
            return script;
        }
        script.Steps.push_back(*step);
        pos = end;
    }
    return script;
}

}  // namespace grubnik::tools
