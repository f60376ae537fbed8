// A busy 82 x 82 level for the allocation test and the tick benchmark: hundreds of stones, gems
// and gravel over empty space, bombs with fuse stages among them, and the hero in the middle.
#pragma once

#include <cstdint>
#include <string>

namespace grubnik::scenario {

inline std::string BusyLevelSource() {
    constexpr int size = 82;
    // A fixed little generator of its own, so the map never changes with the engine's one.
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    std::string map;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (x == 0 || y == 0 || x == size - 1 || y == size - 1) {
                map += 'H';
                continue;
            }
            if (x == 41 && y == 41) {
                map += 'G';
                continue;
            }
            const int r = next(100);
            map += r < 30   ? '_'
                   : r < 50 ? 'o'
                   : r < 60 ? '*'
                   : r < 65 ? 'e'
                   : r < 68 ? 'r'
                   : r < 76 ? '='
                   : r < 78 ? 'b'
                   : r < 79 ? 'x'
                   : r < 90 ? '.'
                            : '#';
        }
        map += '\n';
    }
    return "format = 5\ngroup = 1\nlevel = 1\nZeit = 999\nBenoetigt = 50\nmap = \"\"\"\n" + map +
           "\"\"\"\n[legend]\n\"x\" = \"ExplosionBombe\"\n";
}

}  // namespace grubnik::scenario
