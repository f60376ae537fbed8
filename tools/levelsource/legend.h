// Map symbols: the default legend, the supply of fresh symbols for levels that use other codes,
// and the UTF-8 handling of map rows (a symbol is one Unicode character).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace grubnik::tools {

struct LegendEntry {
    char32_t Symbol;
    ElementCode Code;
};

// The default legend resolved through the element catalogue; throws std::runtime_error when the
// catalogue lacks one of its names.
std::vector<LegendEntry> DefaultLegend();

// The name that stands for `code` in a source, or empty when only the number can (codes without a
// name, or sharing a name with the first code of their range).
std::string NameOfCode(ElementCode code);

// Hands out symbols that are not in the default legend and need no escaping in a TOML string.
class FreshSymbols {
public:
    // nullopt once every symbol is used (there are more symbols than a map has cells).
    std::optional<char32_t> Next();

private:
    std::size_t range_ = 0;
    char32_t next_ = 0;
};

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(char32_t symbol);

}  // namespace grubnik::tools
