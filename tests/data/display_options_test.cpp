// The display file: each player's choice comes back, a damaged line costs only that player's
// choice, and no file means the defaults.
#include "data/display_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/data/test_support.h"

namespace grubnik::data {
namespace {

// A written file is read back through a second TDisplayOptions, so the choices must travel through
// Display.dat and not through memory. Lines are then appended by hand, or the file is replaced,
// and For shows what Load made of them.
TEST(DisplayOptionsTest, ChoicesComeBackPerPlayerAndDamagedLinesAreSkipped) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "Display.dat";
    TDisplayOptions written(file);
    written.Set(0, {3, false});
    written.Set(7, {2, true});
    ASSERT_TRUE(written.Save());

    TDisplayOptions read(file);
    read.Load();
    EXPECT_EQ(read.For(0), (DisplayOptions{3, false}));
    EXPECT_EQ(read.For(7), (DisplayOptions{2, true}));
    EXPECT_EQ(read.For(8), DisplayOptions{});

    // Player 9 has a letter for a number, 10 has the choice 99 and 11 the flag 5. The good line
    // for 12 stands last to prove that reading goes on past damaged lines.
    std::ofstream(file, std::ios::app) << "9 x 1\n10 99 0\n11 2 5\n12 4 1\n";
    read.Load();
    EXPECT_EQ(read.For(7), (DisplayOptions{2, true}));
    for (const std::int32_t damaged : {9, 10, 11}) EXPECT_EQ(read.For(damaged), DisplayOptions{});
    EXPECT_EQ(read.For(12), (DisplayOptions{4, true}));
}

TEST(DisplayOptionsTest, AMissingOrForeignFileGivesTheDefaults) {
    testing::TempFolder folder;
    TDisplayOptions options(folder.Path() / "Display.dat");
    options.Load();
    EXPECT_EQ(options.For(1), DisplayOptions{});
    std::ofstream(folder.Path() / "Display.dat") << "something else\n1 3 1\n";
    options.Load();
    EXPECT_EQ(options.For(1), DisplayOptions{});
}

}  // namespace
}  // namespace grubnik::data
