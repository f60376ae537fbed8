// Progress and the local entry after a won level.
#include "shell/attempt_end.h"

namespace grubnik::shell {

bool OpenNextLevel(data::TUserInfo& player, std::int32_t group, std::int32_t level) {
    data::GroupProgress* progress = player.CurrentProgress();
    // A level played from outside the menu (a developer's start) moves nobody on.
    if (progress == nullptr || progress->Group->Number != group || progress->Level != level) {
        return false;
    }
    if (progress->Level != progress->MaxLevel || progress->Level >= progress->Group->LevelCount) {
        return false;
    }
    player.OpenLevels(progress->MaxLevel + 1);
    player.ChooseLevel(progress->Level + 1);
    return true;
}

std::int32_t EnterLocalScore(data::THighScores& scores, const data::TUserInfo& player,
                             std::int32_t group, std::int32_t level, std::int32_t score) {
    scores.Select(group, level);
    const std::int32_t rank = scores.Add(player, score);
    if (rank >= 0) scores.Save();
    return rank;
}

std::int32_t EnterGlobalScore(server::THTTPClient& client, server::TSvrHighScores& list,
                              const data::TUserInfo& player, std::int32_t group, std::int32_t level,
                              std::int32_t score, const server::Credentials& account,
                              const AskGlobalEntry& ask) {
    if (!list.Fetch(client, group, level)) return -1;
    const std::int32_t place = list.PredictPlace(score);
    if (place >= NoGlobalPlace) return -1;
    // Without a registered nickname the server refuses the entry, so a question would be idle.
    if (player.ServerId <= 0) return -1;
    if (!player.AutoSubmit && !ask(place)) return -1;
    return list.Submit(client, player, score, account);
}

}  // namespace grubnik::shell
