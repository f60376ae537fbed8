// The local high scores: ranks, the order of equal scores, the full list of 99, the file with
// its player lookup, and Select reading a file only when the level changes.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "config/build_settings.h"
#include "data/high_scores.h"
#include "player_data_fixture.h"

namespace grubnik::data {
namespace {

using testing::PlayerDataTest;
using testing::TestDataKey;

class HighScores : public PlayerDataTest {
protected:
    HighScores() {
        for (const char* name : {"ANNA", "BERT", "CARL"}) players_.AddPlayer(name);
        scores_.Select(1, 1);
    }
    const TUserInfo& Player(std::int32_t number) const { return *players_.FindByNumber(number); }

    static std::vector<std::int32_t> Ranks(const THighScores& list) {
        std::vector<std::int32_t> ranks;
        for (std::size_t i = 0; i < list.Count(); ++i) ranks.push_back(list[i].Rank);
        return ranks;
    }
    static std::vector<std::string> Names(const THighScores& list) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list[i].Player->Name);
        return names;
    }
    // The score file of group 1, level 1, its header naming `group` and `level`, holding
    // (player number, score) entries.
    void WriteScores(std::int32_t group, std::int32_t level,
                     const std::vector<std::pair<std::int32_t, std::int32_t>>& entries) {
        Bytes payload;
        ValueWriter out(payload);
        out.WriteString(config::ScoresMarker);
        out.WriteInt(group);
        out.WriteInt(level);
        out.WriteInt(static_cast<std::int32_t>(entries.size()));
        for (const auto& [number, score] : entries) {
            out.WriteInt(number);
            out.WriteInt(score);
            out.WriteDate(45000.5);
        }
        WritePayload(folders_.ScoreFile(1, 1), payload);
    }

    TUserInfos players_{folders_, groups_, TestDataKey};
    THighScores scores_{folders_, players_, TestDataKey};
};

TEST_F(HighScores, RanksLeaveRepeatedPlacesBlank) {
    struct Case {
        std::vector<std::int32_t> Scores;
        std::vector<std::int32_t> Ranks;
    };
    const Case cases[] = {
        {{500, 400, 400, 300}, {1, 2, 0, 4}},
        {{300, 400, 500, 400}, {1, 2, 0, 4}},
        {{0, 0}, {1, 0}},  // the top entry has place 1 even with no points
        {{7, 7, 7, 1}, {1, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        THighScores list(folders_, players_, TestDataKey);
        list.Select(1, 2);
        for (const std::int32_t score : c.Scores) list.Add(Player(1), score);
        EXPECT_EQ(Ranks(list), c.Ranks) << ::testing::PrintToString(c.Scores);
    }
}

// Entries made within one millisecond must not swap: a later equal score always goes below.
TEST_F(HighScores, EqualScoresStayInTheOrderTheyWereEntered) {
    EXPECT_EQ(scores_.Add(Player(1), 400), 0);
    EXPECT_EQ(scores_.Add(Player(2), 400), 1);
    EXPECT_EQ(scores_.Add(Player(3), 500), 0);
    EXPECT_EQ(scores_.Add(Player(3), 400), 3);
    EXPECT_EQ(scores_.Add(Player(2), 300), 4);
    EXPECT_EQ(Names(scores_), (std::vector<std::string>{"CARL", "ANNA", "BERT", "CARL", "BERT"}));

    ASSERT_TRUE(scores_.Save());
    EXPECT_EQ(Mode(folders_.ScoreFile(1, 1)), 0600u);
    THighScores reloaded(folders_, players_, TestDataKey);
    reloaded.Select(1, 1);
    EXPECT_EQ(Names(reloaded), Names(scores_));
    EXPECT_EQ(Ranks(reloaded), (std::vector<std::int32_t>{1, 2, 0, 0, 5}));
    EXPECT_DOUBLE_EQ(reloaded[0].Date, scores_[0].Date);
}

TEST_F(HighScores, FullListKeepsNinetyNine) {
    for (int i = 0; i < 99; ++i) scores_.Add(Player(1), 1000 - 9 * i);  // the last one is 118
    ASSERT_EQ(scores_.Count(), 99u);
    EXPECT_EQ(scores_.Add(Player(2), 118), -1);
    EXPECT_EQ(scores_.Add(Player(2), 50), -1);
    EXPECT_EQ(scores_.Count(), 99u);

    EXPECT_EQ(scores_.Add(Player(2), 119), 98);
    EXPECT_EQ(scores_.Add(Player(3), 1000), 1);
    ASSERT_EQ(scores_.Count(), 99u);
    EXPECT_EQ(scores_[98].Score, 127);  // 118 and then 119 dropped out
    EXPECT_EQ(scores_[1].Player->Name, "CARL");
    EXPECT_EQ(scores_[1].Rank, 0);

    ASSERT_TRUE(scores_.Save());
    THighScores reloaded(folders_, players_, TestDataKey);
    reloaded.Select(1, 1);
    EXPECT_EQ(reloaded.Count(), 99u);
}

TEST_F(HighScores, FileEntriesFindTheirPlayers) {
    WriteScores(1, 1, {{2, 300}, {9, 200}, {3, 200}});
    THighScores list(folders_, players_, TestDataKey);
    list.Select(1, 1);
    // Number 9 is nobody: shown as player 1.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"BERT", "ANNA", "CARL"}));
    EXPECT_EQ(Ranks(list), (std::vector<std::int32_t>{1, 2, 0}));

    // Without any player there is nobody to show the entries for.
    TUserInfos nobody(folders_, groups_, TestDataKey);
    THighScores empty(folders_, nobody, TestDataKey);
    empty.Select(1, 1);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST_F(HighScores, FileOfAnotherLevelOrDamagedCountsAsEmpty) {
    const auto countAfterSelect = [&] {
        THighScores list(folders_, players_, TestDataKey);
        list.Select(1, 1);
        return list.Count();
    };
    WriteScores(1, 2, {{1, 100}});
    EXPECT_EQ(countAfterSelect(), 0u);
    WriteScores(1, 1, {{1, 100}});
    Bytes cut = Payload(folders_.ScoreFile(1, 1));
    cut.pop_back();
    WritePayload(folders_.ScoreFile(1, 1), cut);
    EXPECT_EQ(countAfterSelect(), 0u);
}

TEST_F(HighScores, SelectReadsTheFileOnlyWhenTheLevelChanges) {
    THighScores other(folders_, players_, TestDataKey);
    other.Select(1, 1);
    other.Add(Player(2), 100);
    ASSERT_TRUE(other.Save());

    scores_.Select(1, 1);
    EXPECT_EQ(scores_.Count(), 0u);  // still the list read before the file changed
    scores_.Select(2, 1);
    EXPECT_EQ(scores_.ListGroup(), 2);
    scores_.Select(1, 1);
    ASSERT_EQ(scores_.Count(), 1u);
    EXPECT_EQ(scores_[0].Player->Name, "BERT");
}

// Dates are stored as days since 1899-12-30, the day 1970-01-01 being day 25569.
TEST(LocalDateNow, CountsDaysSinceTheEndOf1899InLocalTime) {
    constexpr double UnixEpochDay = 25569.0;
    for (const char* zone : {"UTC0", "CET-1"}) {
        testing::ScopedEnvironment tz("TZ", zone);
        ::tzset();
        const double expected = UnixEpochDay + static_cast<double>(std::time(nullptr)) / 86400.0 +
                                (std::string(zone) == "CET-1" ? 1.0 / 24.0 : 0.0);
        EXPECT_NEAR(LocalDateNow(), expected, 2.0 / 86400.0) << zone;
    }
    ::tzset();
}

}  // namespace
}  // namespace grubnik::data
