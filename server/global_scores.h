// The global high-score list of one level as the server keeps it: fetched on demand, used to
// predict the place of a new score, and refreshed after a submission to find the new entry.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/players.h"
#include "data/sort_list.h"
#include "server/http_client.h"
#include "server/requests.h"

namespace grubnik::server {

struct TSvrScoreInfo {
    std::int32_t Rank = 0;  // 1-based place, or 0 for the same score as the entry above
    std::int32_t Score = 0;
    double ServerTime = 0.0;  // UTC, days since 1899-12-30
    double ClientTime = 0.0;  // the timestamp the client sent
    std::string Nickname;
};

// Higher scores first; equal scores in the order the server entered them.
struct SvrScoreOrder {
    std::weak_ordering operator()(const TSvrScoreInfo& a, const TSvrScoreInfo& b) const {
        if (a.Score != b.Score) return b.Score <=> a.Score;
        return std::weak_order(a.ServerTime, b.ServerTime);
    }
};

// The one-line text shown instead of a list the server could not give.
[[nodiscard]] std::string_view NotAvailableText(bool english);
// A server time (UTC) in the local time zone, for display.
[[nodiscard]] double ServerTimeToLocal(double utcDays);
// The local time now, whole seconds, in the server's date form.
[[nodiscard]] std::string LocalTimestampNow();

class TSvrHighScores {
public:
    // False when the server gave no list; the entries then stay and the list is unavailable.
    bool Fetch(THTTPClient& client, std::int32_t group, std::int32_t level);
    // The place `score` would take in the list as fetched.
    [[nodiscard]] std::int32_t PredictPlace(std::int32_t score) const;
    // Enters `score` for `player` in the list fetched last and fetches it again; the 0-based
    // position of the new entry, or -1.
    std::int32_t Submit(THTTPClient& client, const data::TUserInfo& player, std::int32_t score,
                        const Credentials& account);
    // Submit with a given timestamp (the server's date form), for a caller that keeps time.
    std::int32_t SubmitAt(THTTPClient& client, const data::TUserInfo& player, std::int32_t score,
                          const Credentials& account, const std::string& timestamp);

    // Replaces the entries with those of a FetchScores reply (its first line is the echo).
    void TakeReply(const std::vector<std::string>& lines, std::int32_t group, std::int32_t level);

    [[nodiscard]] bool Available() const { return listLevel_ > 0; }
    [[nodiscard]] std::size_t Count() const { return entries_.Count(); }
    [[nodiscard]] const TSvrScoreInfo& operator[](std::size_t index) const {
        return *entries_[index];
    }
    [[nodiscard]] std::int32_t ListGroup() const { return listGroup_; }
    [[nodiscard]] std::int32_t ListLevel() const { return listLevel_; }

private:
    data::TObjPool<TSvrScoreInfo, SvrScoreOrder> entries_;
    std::int32_t listGroup_ = -1;
    std::int32_t listLevel_ = -1;

    void RenumberRanks();
};

// One entry of a FetchScores reply line: score TAB server time TAB client time TAB nickname.
[[nodiscard]] TSvrScoreInfo ParseScoreLine(std::string_view line);

}  // namespace grubnik::server
