// Reading, entering and writing the local high scores of one level.
#include "data/high_scores.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <utility>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/private_file.h"
#include "data/value_stream.h"

namespace grubnik::data {
namespace {

// Keeps the high scores of one level in memory and in that level's score file. Select comes first,
// because its group and level name the file that Save writes; Add then enters scores in memory
// only. Entries point at players, while the file holds player numbers, which ReadEntries turns
// back into pointers. After reading or adding, the list is cut to MaxEntries and its ranks are
// numbered anew.
constexpr std::int32_t FallbackPlayerNumber = 1;
constexpr double SecondsPerDay = 86400.0;

}  // namespace

double LocalDateNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                              day{unsigned(local.tm_mday)}};
    constexpr year_month_day epoch{year{1899}, December, day{30}};
    // Counts calendar days between the local date and the epoch, so the time zone matters only
    // through the date: 2000-01-01 gives 36526, and 18:00 on that day makes it 36526.75.
    const auto days = (sys_days{date} - sys_days{epoch}).count();
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const double timeOfDay =
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + millis / 1000.0;
    return static_cast<double>(days) + timeOfDay / SecondsPerDay;
}

THighScores::THighScores(const Folders& folders, const TUserInfos& players, std::string dataKey)
    : folders_(folders), players_(players), dataKey_(std::move(dataKey)) {}

void THighScores::Select(std::int32_t group, std::int32_t level) {
    // A repeated call keeps entries added since the last reading; switching to another level drops
    // those not saved.
    if (group == listGroup_ && level == listLevel_) return;
    // Set before reading, because ReadEntries checks the file against them, and kept when there is
    // no file, so that Save can create it.
    listGroup_ = group;
    listLevel_ = level;
    entries_.Clear();
    Bytes payload;
    if (!LoadContainer(folders_.ScoreFile(group, level), payload, dataKey_)) return;
    ValueReader in(payload);
    // On only while the file's entries come in, which Save wrote in list order; Add works with it
    // off.
    entries_.SetAppendMode(true);
    ReadEntries(in);
    entries_.SetAppendMode(false);
    // A damaged file counts as empty, like a missing one; the next save replaces it.
    if (!in.Ok()) entries_.Clear();
    entries_.Truncate(MaxEntries);
    RenumberRanks();
}

void THighScores::ReadEntries(ValueReader& in) {
    const std::string marker = in.ReadString();
    const std::int32_t group = in.ReadInt();
    const std::int32_t level = in.ReadInt();
    // The file must name the level it was opened for, so one copied to another level's name gives
    // an empty list.
    if (!in.Ok() || marker != config::ScoresMarker || group != listGroup_ || level != listLevel_)
        return;
    const std::int32_t count = in.ReadInt();
    // A negative count reads nothing; one larger than the data ends at the first failed read, and
    // Select then clears the list.
    for (std::int32_t i = 0; i < count && in.Ok(); ++i) {
        auto entry = std::make_unique<TScoreInfo>();
        const std::int32_t number = in.ReadInt();
        entry->Score = in.ReadInt();
        entry->Date = in.ReadDate();
        entry->Player = players_.FindByNumber(number);
        // A score whose player is gone passes to player 1, and the next Save writes it under that
        // number.
        if (entry->Player == nullptr) entry->Player = players_.FindByNumber(FallbackPlayerNumber);
        // Nobody to show it for: the entry is left out.
        if (entry->Player != nullptr && in.Ok()) entries_.Add(std::move(entry));
    }
}

std::int32_t THighScores::Add(const TUserInfo& player, std::int32_t score) {
    // In a full list an equal score loses to the older one: with 500 in last place, 500 stays out
    // and 501 enters.
    if (entries_.Count() >= MaxEntries && entries_[entries_.Count() - 1]->Score >= score) {
        return -1;
    }
    auto entry = std::make_unique<TScoreInfo>();
    entry->Score = score;
    // Only the address is kept, so the player must outlive the entry.
    entry->Player = &player;
    entry->Date = LocalDateNow();
    const std::size_t at = entries_.AddAfterEquals(std::move(entry));
    entries_.Truncate(MaxEntries);
    RenumberRanks();
    return at < entries_.Count() ? static_cast<std::int32_t>(at) : -1;
}

// Competition numbering with repeated places left blank. The first entry always has place 1,
// whatever its score.
void THighScores::RenumberRanks() {
    std::optional<std::int32_t> previous;
    std::int32_t position = 1;
    for (const auto& entry : entries_) {
        // Scores 90, 80, 80, 70 get ranks 1, 2, 0, 4. The empty `previous` equals no score, so
        // even a first score of 0 gets place 1.
        entry->Rank = previous == entry->Score ? 0 : position;
        previous = entry->Score;
        ++position;
    }
}

// Writes the fields in the order ReadEntries expects; a change here needs the same change there.
bool THighScores::Save() const {
    Bytes payload;
    ValueWriter out(payload);
    out.WriteString(config::ScoresMarker);
    out.WriteInt(listGroup_);
    out.WriteInt(listLevel_);
    out.WriteInt(static_cast<std::int32_t>(entries_.Count()));
    for (const auto& entry : entries_) {
        out.WriteInt(entry->Player->Number);
        out.WriteInt(entry->Score);
        out.WriteDate(entry->Date);
    }
    return SavePrivateContainer(payload, folders_.ScoreFile(listGroup_, listLevel_), dataKey_);
}

}  // namespace grubnik::data
