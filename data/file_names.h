// File names of the game's data and level files.
#pragma once

#include <cstdint>
#include <string>

namespace grubnik::data {

// Decimal text zero-padded on the left to at least `digits` digits ("%.*d"); never cut.
std::string NumberWithDigits(std::int64_t value, int digits);

// "Level-0001-00007.zkv3"
std::string LevelFileName(std::int32_t group, std::int32_t level);
// "Scores-0001-00007.dat"
std::string ScoreFileName(std::int32_t group, std::int32_t level);

}  // namespace grubnik::data
