// A crowded level of magic walls, filters, switches and every movable object among stones, gems,
// spikes, arcs and the hero, run for 500 ticks with several seeds and the walls set off again and
// again: nothing may crash, and every cell must keep its own object.
#include <iterator>
#include <string>

#include "engine/cell_writes.h"
#include "engine/magic_walls.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

constexpr int Size = 40;
constexpr ElementCode CrowdCodes[] = {27,  28, 44, 57,  58, 62, 63, 64, 65, 66, 67, 68,  69,
                                      70,  71, 72, 73,  90, 61, 83, 82, 91, 92, 43, 248, 250,
                                      229, 20, 18, 103, 0,  0,  0,  0,  0,  0,  0};

std::uint32_t Next(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Fixed wall round the edge, the hero in the middle, empty space elsewhere.
std::string EmptyMap() {
    std::string map;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const bool edge = x == 0 || y == 0 || x == Size - 1 || y == Size - 1;
            map += edge ? 'H' : (x == Size / 2 && y == Size / 2 ? 'G' : '_');
        }
        map += '\n';
    }
    return map;
}

void Crowd(World& w, std::uint32_t seed) {
    for (int y = 1; y < Size - 1; ++y) {
        for (int x = 1; x < Size - 1; ++x) {
            if (&w.At(x, y) == w.Hero) continue;
            const ElementCode c = CrowdCodes[Next(seed) % std::size(CrowdCodes)];
            WriteCell(w, c, x, y, nullptr, true);
        }
    }
}

void SetOffEveryWall(World& w) {
    for (int y = 1; y < Size - 1; ++y) {
        for (int x = 1; x < Size - 1; ++x) {
            const ElementCode c = w.At(x, y).Code;
            if (c == code::MagicWall2 || c == code::Filter || c == code::MagicWall3) {
                ActivateChain(w, w.At(x, y));
            }
        }
    }
    SetOffMagicWall1(w);
}

TEST(SpecialObjectsCrowdTest, ManyTicksKeepEveryCellWithItsOwnObject) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        Scenario s(MapLevel(EmptyMap(), "", "MagicWallZeit = 3\nFilterStein = true"), seed);
        World& w = s.W();
        Crowd(w, seed);
        for (int t = 0; t < 500; ++t) {
            if (t % 50 == 0) SetOffEveryWall(w);
            s.Idle(1);
        }
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const TPFObject& obj = w.At(x, y);
                ASSERT_EQ(obj.X, x) << seed;
                ASSERT_EQ(obj.Y, y) << seed;
                ASSERT_LE(obj.Code, MaxElementCode) << seed;
            }
        }
    }
}

}  // namespace
}  // namespace grubnik::scenario
