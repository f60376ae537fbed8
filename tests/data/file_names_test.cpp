// Number padding and the level and score file names.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "data/file_names.h"

namespace grubnik::data {
namespace {

// Both tests compare tables of literal texts with the results. The digit count is a minimum: zeros
// fill a short number up to it, and a longer number stays whole.
TEST(FileNames, NumberWithDigitsBehavesLikePrintfPrecision) {
    struct Case {
        std::int64_t Value;
        int Digits;
        const char* Expected;
    };
    // The sign is not counted as a digit, so -5 with 3 digits becomes -005. The smallest 64-bit
    // value is listed because its positive counterpart does not fit the type.
    const Case cases[] = {
        {7, 4, "0007"},
        {123456, 5, "123456"},  // never cut
        {-5, 3, "-005"},
        {0, 1, "0"},
        {0, 0, ""},
        {42, -1, "42"},
        {std::numeric_limits<std::int64_t>::min(), 1, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberWithDigits(c.Value, c.Digits), c.Expected) << c.Value << " " << c.Digits;
    }
}

TEST(FileNames, LevelAndScoreFiles) {
    struct Case {
        std::int32_t Group;
        std::int32_t Level;
        const char* LevelFile;
        const char* ScoreFile;
    };
    // Groups are padded to four digits and levels to five.
    const Case cases[] = {
        {1, 7, "Level-0001-00007.zkv3", "Scores-0001-00007.dat"},
        {12345, 1, "Level-12345-00001.zkv3", "Scores-12345-00001.dat"},
        {3, 123456, "Level-0003-123456.zkv3", "Scores-0003-123456.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelFileName(c.Group, c.Level), c.LevelFile);
        EXPECT_EQ(ScoreFileName(c.Group, c.Level), c.ScoreFile);
    }
}

}  // namespace
}  // namespace grubnik::data
