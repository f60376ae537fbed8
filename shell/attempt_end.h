// The local part of a won attempt: the player moves on to the next level of the group and the
// score enters the level's local list. Plain data work, so the rules can be checked without a
// window.
#pragma once

#include <cstdint>

#include "data/high_scores.h"
#include "data/players.h"

namespace grubnik::shell {

// After winning (group, level): when that is the player's chosen level and the highest opened in
// the chosen group, and the group has more levels, the next level opens and is chosen. True when
// it did; the caller saves the players file.
bool OpenNextLevel(data::TUserInfo& player, std::int32_t group, std::int32_t level);

// Enters the score in the local list of (group, level) and saves the list when it entered. The
// new entry's row, or -1 when the score did not make the list.
std::int32_t EnterLocalScore(data::THighScores& scores, const data::TUserInfo& player,
                             std::int32_t group, std::int32_t level, std::int32_t score);

}  // namespace grubnik::shell
