// Fetching, predicting and submitting global scores.
#include "server/global_scores.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>

#include "server/protocol.h"

namespace grubnik::server {
namespace {

// A score the client cannot read counts as the highest there is.
constexpr std::int32_t UnreadableScore = std::numeric_limits<std::int32_t>::max();
// How far the client time of an entry may lie from the timestamp sent and still be ours; the
// server keeps whole seconds, so this only absorbs the rounding of the date arithmetic.
constexpr double SameTimestampMs = 2.0;
constexpr double MsPerDay = 86400000.0;

// The number must fill the whole text: a trailing space, a leading "+", an empty field or a value
// beyond 32 bits gives UnreadableScore, so such an entry sorts to the top.
std::int32_t ParseScore(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end ? value : UnreadableScore;
}

// The text up to the next TAB (all of it when none), consumed from `rest`.
std::string_view NextField(std::string_view& rest) {
    // Without a TAB `tab` is npos, and substr(0, npos) takes everything. "500\tA" yields "500" and
    // leaves "A"; the next call yields "A" and leaves an empty rest.
    const auto tab = rest.find('\t');
    const std::string_view field = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return field;
}

}  // namespace

std::string_view NotAvailableText(bool english) {
    return english ? "???" : "Informationen z.Z. nicht verf\u00fcgbar!";
}

double ServerTimeToLocal(double utcDays) {
    // ParseDate gives 0.0 for a date it cannot read, so that value must pass through unshifted.
    if (utcDays <= 0.0) return utcDays;
    const std::time_t seconds = static_cast<std::time_t>(protocol::UnixSeconds(utcDays));
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) return utcDays;
    // The offset is the one in force at that moment, not today's, so summer time is respected. One
    // hour east of UTC adds 3600 / 86400 of a day.
    return utcDays + static_cast<double>(local.tm_gmtoff) / 86400.0;
}

std::string LocalTimestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

TSvrScoreInfo ParseScoreLine(std::string_view line) {
    TSvrScoreInfo entry;
    entry.Score = ParseScore(NextField(line));
    entry.ServerTime = protocol::ParseDate(NextField(line));
    entry.ClientTime = protocol::ParseDate(NextField(line));
    // Whatever follows the third TAB is the nickname, including further TABs. A line that ends
    // early leaves the later times at 0.0 and the nickname empty.
    entry.Nickname = line;
    return entry;
}

bool TSvrHighScores::Fetch(THTTPClient& client, std::int32_t group, std::int32_t level) {
    if (!FetchScores(client, group, level)) {
        listGroup_ = -1;
        listLevel_ = -1;
        return false;
    }
    TakeReply(client.Reply(), group, level);
    return true;
}

void TSvrHighScores::TakeReply(const std::vector<std::string>& lines, std::int32_t group,
                               std::int32_t level) {
    entries_.Clear();
    entries_.SetAppendMode(true);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        entries_.Add(std::make_unique<TSvrScoreInfo>(ParseScoreLine(lines[i])));
    }
    entries_.SetAppendMode(false);
    RenumberRanks();
    listGroup_ = group;
    listLevel_ = level;
}

// Needs the entries in score order, because only neighbours are compared. The position advances on
// ties too: 900, 700, 700, 500 get the ranks 1, 2, 0, 4.
void TSvrHighScores::RenumberRanks() {
    std::int32_t position = 1;
    const TSvrScoreInfo* previous = nullptr;
    for (const auto& entry : entries_) {
        entry->Rank = previous != nullptr && previous->Score == entry->Score ? 0 : position;
        previous = entry.get();
        ++position;
    }
}

std::int32_t TSvrHighScores::PredictPlace(std::int32_t score) const {
    if (entries_.Empty() || score > entries_[0]->Score) return 1;
    for (const auto& entry : entries_) {
        // The first lower entry differs from the one above it, so its rank is never the 0 of a
        // tie. With 900, 700, 700, 500 a score of 700 gives 4, behind its equals, and 400 falls
        // through to 5.
        if (entry->Score < score) return entry->Rank;
    }
    return static_cast<std::int32_t>(entries_.Count()) + 1;
}

std::int32_t TSvrHighScores::Submit(THTTPClient& client, const data::TUserInfo& player,
                                    std::int32_t score, const Credentials& account) {
    return SubmitAt(client, player, score, account, LocalTimestampNow());
}

std::int32_t TSvrHighScores::SubmitAt(THTTPClient& client, const data::TUserInfo& player,
                                      std::int32_t score, const Credentials& account,
                                      const std::string& timestamp) {
    if (!SubmitScore(client, listGroup_, listLevel_, score, player.ServerId, timestamp, account)) {
        return -1;
    }
    // A failure here also returns -1 although the server has already taken the score, so -1 does
    // not prove that nothing was entered.
    if (!Fetch(client, listGroup_, listLevel_)) return -1;
    const double sent = protocol::ParseDate(timestamp);
    for (std::size_t i = 0; i < entries_.Count(); ++i) {
        const TSvrScoreInfo& entry = *entries_[i];
        if (entry.Nickname == player.Nickname &&
            std::abs(entry.ClientTime - sent) * MsPerDay <= SameTimestampMs) {
            // This is the index in the list, not the rank, which may be 0. Times a whole second
            // apart differ by 1000 ms and do not match.
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

}  // namespace grubnik::server
