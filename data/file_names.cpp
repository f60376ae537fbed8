// File names of level and score files: numbers padded to a minimum width, never cut.
#include "data/file_names.h"

#include <algorithm>

namespace grubnik::data {
namespace {

constexpr int GroupDigits = 4;
constexpr int LevelDigits = 5;

std::string GroupAndLevel(std::int32_t group, std::int32_t level) {
    return NumberWithDigits(group, GroupDigits) + "-" + NumberWithDigits(level, LevelDigits);
}

}  // namespace

std::string NumberWithDigits(std::int64_t value, int digits) {
    // As printf: a negative precision counts as none (1), and precision 0 prints 0 as nothing.
    const int minimum = digits < 0 ? 1 : digits;
    // Through the unsigned type, so that the most negative value has a magnitude too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text;
    for (; magnitude != 0; magnitude /= 10) text.push_back(static_cast<char>('0' + magnitude % 10));
    if (text.size() < static_cast<std::size_t>(minimum)) text.resize(minimum, '0');
    if (value < 0) text.push_back('-');
    std::reverse(text.begin(), text.end());
    return text;
}

std::string LevelFileName(std::int32_t group, std::int32_t level) {
    return "Level-" + GroupAndLevel(group, level) + ".zkv3";
}

std::string ScoreFileName(std::int32_t group, std::int32_t level) {
    return "Scores-" + GroupAndLevel(group, level) + ".dat";
}

}  // namespace grubnik::data
