// Busy 82 x 82 levels for the allocation test and the tick benchmark. The first: hundreds of
// stones, gems and gravel over empty space, bombs with fuse stages among them, and the hero in
// the middle. The second: rows of stones and gems falling onto a floor above a hall of pillars
// where 285 flyers and beetles walk.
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

// Creatures stand on every fourth cell of every fourth row of the hall, flyers and beetles in
// turn, between pillars; the hero sits walled in at the top left, out of their way.
inline constexpr int CreatureHallTop = 18;

inline char CreatureLevelCell(int x, int y) {
    constexpr int size = 82;
    if (x == 0 || y == 0 || x == size - 1 || y == size - 1) return 'H';
    if (x <= 2 && y <= 2) return x == 1 && y == 1 ? 'G' : 'H';
    if (y < CreatureHallTop - 1) {
        // Four rows of stones and gems over eleven empty rows.
        if (y >= 2 && y <= 5 && x >= 3) return (x + y) % 5 == 0 ? '*' : 'o';
        return '_';
    }
    if (y == CreatureHallTop - 1) return '#';
    if (x % 4 == 2 && y % 4 == 0) return '#';
    const bool creatureSpot = x % 4 == 0 && y % 4 == 2 && x < 78 && y > CreatureHallTop + 2;
    if (creatureSpot) return (x / 4 + y / 4) % 2 == 0 ? 'F' : 'K';
    return '_';
}

inline std::string CreatureLevelSource() {
    constexpr int size = 82;
    std::string map;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) map += CreatureLevelCell(x, y);
        map += '\n';
    }
    return "format = 5\ngroup = 1\nlevel = 1\nZeit = 999\nBenoetigt = 50\nmap = \"\"\"\n" + map +
           "\"\"\"\n";
}

}  // namespace grubnik::scenario
