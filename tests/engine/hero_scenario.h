// Tiny levels for the hero's tests: map rows, legend lines and header fields.
#pragma once

#include <string>
#include <string_view>

#include "tests/engine/scenario.h"

namespace grubnik::scenario {

// `map` holds the rows, one a line (a leading line break is dropped); `legend` lines read like
// "t" = 7; `header` adds level fields.
inline std::string MapLevel(std::string_view map, std::string_view legend = "",
                            std::string_view header = "") {
    if (!map.empty() && map.front() == '\n') map.remove_prefix(1);
    std::string body = "map = \"\"\"\n" + std::string(map) + "\"\"\"\n";
    if (!legend.empty()) body += "[legend]\n" + std::string(legend) + "\n";
    return Level(body, header);
}

}  // namespace grubnik::scenario
