// Shared by the source reader's files: typed access to TOML values that turns every problem into
// a "file:line: message" error. Internal to grubnik_levelsource.
#pragma once

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/levelsource/level_source.h"

namespace grubnik::tools {

// Thrown by SourceContext::Fail and caught at the parser's entry point.
struct SourceFailure {
    SourceError Error;
};

class SourceContext {
public:
    SourceContext(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    [[noreturn]] void Fail(int line, std::string message) const;
    [[noreturn]] void Fail(const toml::node& at, std::string message) const;
    [[nodiscard]] static int LineOf(const toml::node& node);
    // Line of map row `row` (0-based) of the map string `map`.
    [[nodiscard]] int MapRowLine(const toml::node& map, int row) const;

    [[nodiscard]] std::int64_t Integer(const toml::node& node, std::string_view what,
                                       std::int64_t min, std::int64_t max) const;
    [[nodiscard]] bool Boolean(const toml::node& node, std::string_view what) const;
    // A string converted to code page 1252; characters the code page lacks are an error.
    [[nodiscard]] std::string Text(const toml::node& node, std::string_view what) const;
    [[nodiscard]] const std::string& Utf8(const toml::node& node, std::string_view what) const;
    // An element code given as an element name or as a number min..max (level files may hold
    // codes beyond the catalogue's, which the game shows as unknown elements).
    [[nodiscard]] std::int64_t Code(const toml::node& node, std::int64_t min,
                                    std::int64_t max) const;
    [[nodiscard]] const toml::array& Array(const toml::node& node, std::string_view what) const;
    [[nodiscard]] const toml::table& Table(const toml::node& node, std::string_view what) const;

    // Rejects keys of `table` that `known` does not accept (typing mistakes would otherwise be
    // silently ignored).
    template <typename Known>
    void CheckKeys(const toml::table& table, std::string_view where, Known known) const {
        for (const auto& [name, node] : table) {
            if (!known(name.str())) {
                Fail(node, "unknown key '" + std::string(name.str()) + "'" + std::string(where));
            }
        }
    }

    // A required or optional integer member of an entry table.
    [[nodiscard]] std::int64_t IntegerAt(const toml::table& table, std::string_view key,
                                         std::int64_t min, std::int64_t max) const;
    [[nodiscard]] std::optional<std::int64_t> OptionalIntegerAt(const toml::table& table,
                                                                std::string_view key,
                                                                std::int64_t min,
                                                                std::int64_t max) const;

private:
    std::string_view text_;
    std::string file_;
};

inline bool IsOneOf(std::span<const std::string_view> names, std::string_view key) {
    return std::find(names.begin(), names.end(), key) != names.end();
}

}  // namespace grubnik::tools
