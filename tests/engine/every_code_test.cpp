// Every element code, many times over, with the hero, through level start and 500 ticks of a
// crowded level: nothing may crash, and every cell's record stays in step with the code grid.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/catalogue.h"
#include "tools/sim/attempt.h"

namespace grubnik::scenario {
namespace {

constexpr int LevelSize = 60;

TPFInfo CrowdedInfo(std::uint32_t seed) {
    TPFInfo info;
    info.Width = info.Height = LevelSize;
    info.Zeit = 1000;
    info.PilzZeit = 7;
    info.GrasWert = 9;
    info.FliegenZeit = 1;
    info.MagicWallZeit = 5;
    info.VulkanBasis = 1;
    info.VulkanStreuung = 2;
    info.FeuerballLeben = 3;
    info.LichtZeit = 2;
    int next = 0;
    for (int y = 0; y < LevelSize; ++y) {
        for (int x = 0; x < LevelSize; ++x) {
            ElementCode c = code::MauerFest;
            const bool border = x == 0 || y == 0 || x == LevelSize - 1 || y == LevelSize - 1;
            const int dx = x - LevelSize / 2, dy = y - LevelSize / 2;
            // The hero watches from a shelter, so the level runs its whole 500 ticks.
            const bool shelter = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
            if (dx == 0 && dy == 0) {
                c = code::Grubnik;
            } else if (!border && !shelter) {
                // Walk through the codes in order, with a scattering of empty cells between.
                seed = seed * 1664525u + 1013904223u;
                c = (seed >> 24) % 4 == 0 ? code::Leer
                                          : static_cast<ElementCode>(next++ % (MaxElementCode + 1));
                if (c == code::Grubnik) c = code::Leer;
            }
            info.Codes[CellIndex(x, y)] = c;
        }
    }
    return info;
}

TEST(EveryCodeTest, CrowdedLevelOfEveryCodeRunsWithoutFault) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        tools::Attempt attempt(CrowdedInfo(seed), seed, false);
        World& w = attempt.world();
        for (int tick = 0; tick < 500; ++tick) {
            attempt.Step({});
            ASSERT_TRUE(w.Running) << seed << " " << tick;
            for (int y = 0; y < w.Height; ++y) {
                for (int x = 0; x < w.Width; ++x) {
                    const TPFObject& obj = w.At(x, y);
                    ASSERT_TRUE(obj.X == x && obj.Y == y) << seed << " " << tick;
                    ASSERT_EQ(w.CodeAt(x, y), obj.Code)
                        << seed << " " << tick << " " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace grubnik::scenario
