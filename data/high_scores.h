// The local high-score lists: one file per level of a regular group, shared by all players of
// the machine, at most 99 entries, best first. One list is held at a time; Select switches.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <utility>

#include "data/folders.h"
#include "data/players.h"
#include "data/sort_list.h"

namespace grubnik::data {

struct TScoreInfo {
    // 1-based place, or 0 when the score equals the one above (drawn without a number).
    std::int32_t Rank = 0;
    std::int32_t Score = 0;
    const TUserInfo* Player = nullptr;  // never null in a list
    double Date = 0.0;                  // local time, days since 1899-12-30
};

// Higher scores first. Equal scores keep the order in which they were entered (the file holds
// them in that order): the entry dates are local time, which steps back at the end of summer
// time and cannot tell apart two entries of one millisecond.
struct ScoreOrder {
    std::weak_ordering operator()(const TScoreInfo& a, const TScoreInfo& b) const {
        return b.Score <=> a.Score;
    }
};

// The local time now as days since 1899-12-30, the fraction being the time of day.
[[nodiscard]] double LocalDateNow();

class THighScores {
public:
    static constexpr std::size_t MaxEntries = 99;

    // The players must outlive the list: entries point at them.
    THighScores(const Folders& folders, const TUserInfos& players, std::string dataKey);

    // Makes the list of that level current, reading its file unless it is current already.
    void Select(std::int32_t group, std::int32_t level);
    // The 0-based position of the new entry, or -1 when the score does not enter the list.
    std::int32_t Add(const TUserInfo& player, std::int32_t score);
    // False when the file could not be written.
    bool Save() const;
    // From now on the lists are read and written under `dataKey`.
    void SetDataKey(std::string dataKey) { dataKey_ = std::move(dataKey); }

    [[nodiscard]] std::size_t Count() const { return entries_.Count(); }
    [[nodiscard]] const TScoreInfo& operator[](std::size_t index) const { return *entries_[index]; }
    [[nodiscard]] std::int32_t ListGroup() const { return listGroup_; }
    [[nodiscard]] std::int32_t ListLevel() const { return listLevel_; }

private:
    Folders folders_;
    const TUserInfos& players_;
    std::string dataKey_;
    TObjPool<TScoreInfo, ScoreOrder> entries_;
    std::int32_t listGroup_ = -1;
    std::int32_t listLevel_ = -1;

    void ReadEntries(ValueReader& in);
    void RenumberRanks();
};

}  // namespace grubnik::data
