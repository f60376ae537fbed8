// The global list read from reply lines: order, ranks and the predicted place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "server/global_scores.h"
#include "server/protocol.h"

namespace grubnik::server {
namespace {

// Reply lines (the echo first) for entries of the given scores, entered a second apart.
std::vector<std::string> ReplyWith(const std::vector<std::string>& scores) {
    std::vector<std::string> lines{"ECH=GETSCORES"};
    int second = 0;
    for (const std::string& score : scores) {
        const std::string time =
            "2014-05-06 07:08:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
        // The nickname carries the position in the reply, not the rank: the first score belongs to
        // nick0.
        lines.push_back(score + "\t" + time + "\t" + time + "\tnick" + std::to_string(second));
        ++second;
    }
    return lines;
}

TEST(GlobalList, PredictedPlaceIsTheRankOfTheFirstLowerScore) {
    TSvrHighScores list;
    // Sorted, this gives 900 (nick1), 700 (nick0) and 700 (nick2) with ranks 1, 2 and 0.
    list.TakeReply(ReplyWith({"700", "900", "700"}), 1, 3);
    EXPECT_EQ(list.ListGroup(), 1);
    EXPECT_EQ(list.ListLevel(), 3);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[0].Score, 900);
    EXPECT_EQ(list[1].Nickname, "nick0") << "equal scores in the server's order";
    EXPECT_EQ(list[2].Rank, 0) << "a repeated score shows no place";
    // For 800 the first lower entry is a 700 of rank 2. Nothing is lower than 700 or 650, so these
    // land behind all three entries, at 4; an equal score does not push the older one down.
    const std::vector<std::pair<std::int32_t, std::int32_t>> places = {
        {650, 4}, {700, 4}, {800, 2}, {900, 2}, {950, 1}};
    for (const auto& [score, place] : places) EXPECT_EQ(list.PredictPlace(score), place) << score;

    list.TakeReply({"ECH=GETSCORES"}, 1, 4);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(list.Available()) << "an empty list is still a list";
    EXPECT_EQ(list.PredictPlace(1), 1);
}

TEST(GlobalList, ReplyLinesSplitAtTabsAndKeepTheRestAsNickname) {
    // Only the first three tabs separate columns; a later one belongs to the nickname.
    const TSvrScoreInfo entry =
        ParseScoreLine("1234\t2014-05-06 07:08:09\t2014-05-06 09:08:09\tA\tB C");
    EXPECT_EQ(entry.Score, 1234);
    EXPECT_DOUBLE_EQ(entry.ServerTime, protocol::ParseDate("2014-05-06 07:08:09"));
    EXPECT_DOUBLE_EQ(entry.ClientTime, protocol::ParseDate("2014-05-06 09:08:09"));
    EXPECT_EQ(entry.Nickname, "A\tB C");
    const TSvrScoreInfo garbled = ParseScoreLine("12x");
    // A score that is no number becomes the largest 32-bit value, and columns that are absent come
    // out as 0.0 and an empty name.
    EXPECT_EQ(garbled.Score, 2147483647);
    EXPECT_EQ(garbled.ServerTime, 0.0);
    EXPECT_EQ(garbled.Nickname, "");
}

TEST(GlobalList, ServerTimesAreShownInLocalTimeWithSummerTime) {
    const char* old = std::getenv("TZ");
    // Copied, because the setenv below may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    // One hour ahead of UTC in winter and two in summer, where 23:30 moves into the next day.
    const std::pair<const char*, const char*> cases[] = {
        {"2014-01-06 07:08:09", "2014-01-06 08:08:09"},
        {"2014-07-06 23:30:00", "2014-07-07 01:30:00"},
    };
    for (const auto& [utc, local] : cases) {
        EXPECT_NEAR(ServerTimeToLocal(protocol::ParseDate(utc)), protocol::ParseDate(local), 1e-9)
            << utc;
    }
    EXPECT_EQ(ServerTimeToLocal(0.0), 0.0) << "no date stays no date";
    // An unset TZ is not the same as an empty one, so it is removed again rather than set to
    // nothing.
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace grubnik::server
