// The level-group catalogue ("Groups.dat"): every known group with its names and level counts.
// The players file refers to its groups, so the catalogue is loaded first and lives as long as
// the player list; the server client feeds it names and counts through plain values.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "data/folders.h"
#include "data/sort_list.h"

namespace grubnik::data {

struct TGrpInfo {
    std::int32_t Number = 0;  // 0 = tutorial group
    std::string NameDE;       // code page 1252, as the file holds them
    std::string NameEN;
    std::int32_t LevelCount = 0;  // decides whether winning a level opens the next one
    std::int32_t StoredMax = 0;   // highest level number stored locally

    [[nodiscard]] const std::string& DisplayName(bool english) const {
        return english ? NameEN : NameDE;
    }
};

struct GroupNumberOrder {
    std::weak_ordering operator()(const TGrpInfo& a, const TGrpInfo& b) const {
        return a.Number <=> b.Number;
    }
    std::weak_ordering operator()(const TGrpInfo& a, std::int32_t number) const {
        return a.Number <=> number;
    }
};

// German and English names of a group as the server gives them.
struct GroupNames {
    std::string NameDE;
    std::string NameEN;
};
// Asks the server for a group's names; nothing when it cannot.
using GroupNamesSource = std::function<std::optional<GroupNames>(std::int32_t group)>;

class TGrpInfos {
public:
    // An empty catalogue kept in the folders' "Groups.dat" under the data key.
    TGrpInfos(const Folders& folders, std::string dataKey);

    // Load, and the default catalogue when the file is unreadable or lacks the tutorial group.
    // Load and Defaults replace every group, so the player list is loaded after this.
    void StartUp();
    // Replaces the catalogue with the file's only when the whole file reads.
    [[nodiscard]] bool Load();
    // Exactly the two built-in groups, saved at once.
    void Defaults();
    // False when the file could not be written; the previous file then stays in place.
    bool Save() const;
    // From now on the file is read and written under `dataKey` (a log-in brought the account's).
    void SetDataKey(std::string dataKey) { dataKey_ = std::move(dataKey); }
    // Records that level `level` of group `group` is stored locally; an unknown group is added
    // (with the server's names when `names` gives them) and the catalogue saved.
    void RegisterStoredLevel(std::int32_t group, std::int32_t level,
                             const GroupNamesSource& names = {});
    // Takes the level counts of the server's group list (its decoded payload) for the groups
    // the catalogue knows; other groups are not added. Nothing is saved.
    void RefreshFromList(std::span<const std::uint8_t> groupList);

    [[nodiscard]] std::size_t Count() const { return items_.Count(); }
    [[nodiscard]] TGrpInfo& operator[](std::size_t index) { return *items_[index]; }
    [[nodiscard]] const TGrpInfo& operator[](std::size_t index) const { return *items_[index]; }
    [[nodiscard]] TGrpInfo* Find(std::int32_t number);
    [[nodiscard]] const TGrpInfo* Find(std::int32_t number) const;
    // The entry with number 0; set by Load and Defaults.
    [[nodiscard]] TGrpInfo* TutorialGroup() const { return tutorialGroup_; }

private:
    std::filesystem::path file_;
    std::string dataKey_;
    TObjPool<TGrpInfo, GroupNumberOrder> items_;
    TGrpInfo* tutorialGroup_ = nullptr;
};

// The names a group gets until the server supplies its own.
[[nodiscard]] GroupNames DefaultGroupNames(std::int32_t number);

}  // namespace grubnik::data
