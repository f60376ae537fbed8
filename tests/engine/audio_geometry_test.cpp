// Pan and volume of a sound by where it lies against the view, and the one sound that the switch
// doors of a colour share.
#include <gtest/gtest.h>

#include "engine/audio_geometry.h"
#include "engine/catalogue.h"
#include "engine/doors.h"
#include "tests/engine/cell_test_world.h"

namespace grubnik {
namespace {

using celltest::CellTest;

struct PositionCase {
    int X, Y;
    PanVolume Expected;
};

// A 744 x 504 view at the origin: margin 248, half margin 124.
TEST(AudioGeometryTest, PanAndVolumeByPositionAgainstTheView) {
    const ViewRect view{0, 0, 744, 504};
    const PositionCase cases[] = {
        {372, 252, {0, 0}},          // middle
        {0, 252, {0, -6600}},        // the left edge: full volume, pan in steps of 100
        {248, 100, {0, 0}},          // the centre third begins
        {800, 252, {-2200, 8100}},   // right of the view, still inside the pan band
        {870, 252, {-5000, 10000}},  // beyond the band: fully right
        {-124, 252, {-5000, -10000}}, {372, 600, {-3800, 0}},  // below the view
        {-248, 252, {-10000, 0}},  // the audible box's bounds are exclusive
        {372, 752, {-10000, 0}},
    };
    for (const PositionCase& c : cases) {
        const PanVolume got = PanVolumeAt(view, c.X, c.Y);
        EXPECT_EQ(got.Volume, c.Expected.Volume) << c.X << "," << c.Y;
        EXPECT_EQ(got.Pan, c.Expected.Pan) << c.X << "," << c.Y;
    }
}

TEST_F(CellTest, SwitchDoorsOfAColourAreHeardAsTheLoudestAndMostCentralOfThem) {
    world->ViewX = 0;
    world->ViewY = 0;
    // One door left in the view, one far right outside it, one of another colour in the middle.
    for (auto [x, colour] : {std::pair{0, 4}, std::pair{8, 4}, std::pair{4, 2}}) {
        TPFObject& door = Write(code::SchTuer, x, 1);
        door.Colour = static_cast<std::uint8_t>(colour);
        door.PixelX = x == 8 ? 800 : door.PixelX;
        world->Groups.SchTuer[colour].push_back(&door);
    }
    EXPECT_CALL(sound, PlayWithPanVolume(SoundId::WAV_SCHTUER, 0, -6600));
    PressSwitch(*world, 4);
    EXPECT_TRUE(world->At(0, 1).State);
    EXPECT_FALSE(world->At(4, 1).State);
}

}  // namespace
}  // namespace grubnik
