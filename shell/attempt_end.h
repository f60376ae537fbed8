// The end of a won attempt: the player moves on to the next level of the group, the score enters
// the level's local list and, for a player in the global lists, the server's list. Plain data
// and request work, so the rules can be checked without a window.
#pragma once

#include <cstdint>
#include <functional>

#include "data/high_scores.h"
#include "data/players.h"
#include "server/global_scores.h"
#include "server/http_client.h"

namespace grubnik::shell {

// After winning (group, level): when that is the player's chosen level and the highest opened in
// the chosen group, and the group has more levels, the next level opens and is chosen. True when
// it did; the caller saves the players file.
bool OpenNextLevel(data::TUserInfo& player, std::int32_t group, std::int32_t level);

// Enters the score in the local list of (group, level) and saves the list when it entered. The
// new entry's row, or -1 when the score did not make the list.
std::int32_t EnterLocalScore(data::THighScores& scores, const data::TUserInfo& player,
                             std::int32_t group, std::int32_t level, std::int32_t score);

// Places from here on are not worth a question or an entry.
inline constexpr std::int32_t NoGlobalPlace = 100;

// Asked before a score enters the global list at `place`; true to enter it.
using AskGlobalEntry = std::function<bool(std::int32_t place)>;

// Fetches the global list of (group, level) into `list`, predicts the score's place and enters it
// (at once or after `ask`). The new entry's row in the refreshed list, or -1 when nothing was
// entered or the entry is not found.
std::int32_t EnterGlobalScore(server::THTTPClient& client, server::TSvrHighScores& list,
                              const data::TUserInfo& player, std::int32_t group, std::int32_t level,
                              std::int32_t score, const server::Credentials& account,
                              const AskGlobalEntry& ask);

}  // namespace grubnik::shell
