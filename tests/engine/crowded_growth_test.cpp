// Mushrooms, drops, flies, volcanoes, hard ice, growing walls, grass, quicksand, acid and seesaws
// crowded together with stones, gems and the hero: every cell keeps its record and code in step,
// and no claim outlives its owner.
#include <array>
#include <string>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;

std::string CrowdedMap(std::uint32_t seed) {
    constexpr int size = 24;
    constexpr std::string_view symbols = "___..:,oo*PTYVAiWwRLgsSuUaqQ";
    std::string map;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (x == 0 || y == 0 || x == size - 1 || y == size - 1) {
                map += 'H';
            } else if (x == 12 && y == 12) {
                map += 'G';
            } else if (x >= 11 && x <= 13 && y >= 11 && y <= 13) {
                map += 'H';  // the hero watches from a shelter and the level keeps running
            } else {
                seed = seed * 1664525u + 1013904223u;
                map += symbols[(seed >> 8) % symbols.size()];
            }
        }
        map += '\n';
    }
    return map;
}

constexpr std::string_view CrowdedLegend = R"("P" = "Pilz"
"T" = "Tropfen"
"Y" = "Fliegen"
"V" = "Vulkan"
"A" = "Ausbruch"
"i" = "Harteis"
"W" = "Wachsmauer"
"w" = "WachsmauerOU"
"R" = "WachsmauerRL"
"L" = "WippeL"
"g" = "Glas"
"s" = "Treibsand1"
"S" = "Treibsand2"
"u" = "Treibsand3"
"U" = "Treibsand4"
"a" = "SaeureM"
"q" = "Nuss"
"Q" = "Ballon")";

constexpr std::string_view CrowdedHeader =
    "PilzZeit = 5\nGrasWert = 9\nFliegenZeit = 1\nVulkanBasis = 1\nVulkanStreuung = 2";

bool ClaimCode(ElementCode c) {
    return c == Platz167 || c == Platz177;
}

// Drops and quicksand own their claims only while their step runs.
bool OwnerStillComing(const TPFObject& owner) {
    const bool stepsOwnClaims =
        owner.Code == Tropfen || owner.Code == Treibsand2 || owner.Code == Treibsand4;
    return !stepsOwnClaims || owner.StepTick >= 0;
}

TEST(CrowdedGrowthTest, RecordsCodesAndClaimsStayConsistent) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        Scenario s(MapLevel(CrowdedMap(seed), CrowdedLegend, CrowdedHeader), seed);
        World& w = s.W();
        ASSERT_NE(w.Hero, nullptr);
        for (int tick = 0; tick < 500; ++tick) {
            s.Idle(1);
            ASSERT_TRUE(w.Running) << seed << " " << tick;
            for (int y = 0; y < w.Height; ++y) {
                for (int x = 0; x < w.Width; ++x) {
                    const TPFObject& obj = w.At(x, y);
                    ASSERT_EQ(w.CodeAt(x, y), obj.Code)
                        << seed << " " << tick << " " << x << "," << y;
                    ASSERT_TRUE(obj.X == x && obj.Y == y) << seed << " " << tick;
                    // A claim whose owner stopped without taking the cell would stay for good.
                    if (ClaimCode(obj.Code) && obj.Owner != nullptr) {
                        EXPECT_TRUE(OwnerStillComing(*obj.Owner))
                            << seed << " " << tick << " " << x << "," << y;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace grubnik::scenario
