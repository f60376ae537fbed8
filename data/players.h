// The local players ("Users.dat"): each player's name, sound options, server identity and
// progress per level group. The list keeps ten backup generations of its file and falls back to
// the newest readable one at start-up; the shell shows RecoveryMessage when it did.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/folders.h"
#include "data/groups.h"
#include "data/sort_list.h"
#include "data/value_stream.h"

namespace grubnik::data {

// Creature sounds: 0 always, 1 on a change of direction, 2 never.
inline constexpr std::uint8_t MaxCreatureSound = 2;

// One block, so that a level start copies it whole and the options dialog edits it whole.
struct SoundOptions {
    bool SoundOn = true;
    std::uint8_t KaeferSound = 0;
    std::uint8_t FliegerSound = 0;
    std::uint8_t FraesenSound = 0;
    bool JamJamSound = true;
    bool FeuerballSound = true;
    bool TropfenSound = true;
    bool PilzSound = true;

    bool operator==(const SoundOptions&) const = default;
};
static_assert(sizeof(SoundOptions) == 8);

struct GroupProgress {
    TGrpInfo* Group = nullptr;  // an entry of the catalogue, never null in a player's list
    std::int32_t Level = 1;     // the level currently chosen
    std::int32_t MaxLevel = 1;  // the highest level opened
};

struct GroupProgressOrder {
    std::weak_ordering operator()(const GroupProgress& a, const GroupProgress& b) const {
        return a.Group->Number <=> b.Group->Number;
    }
    std::weak_ordering operator()(const GroupProgress& a, std::int32_t group) const {
        return a.Group->Number <=> group;
    }
};

struct TUserInfo {
    std::int32_t Number = 0;    // 1 or more; the key of the local high-score entries
    std::string Name;           // code page 1252
    std::int32_t ServerId = 0;  // 0 = not registered with the server
    std::string Nickname;
    bool GlobalLists = true;
    bool AutoSubmit = false;
    SoundOptions Sound;
    std::int32_t GroupIndex = 1;  // index into Progress of the group chosen
    TSortList<GroupProgress, GroupProgressOrder> Progress;

    // The chosen group's entry; null only for a player without any group.
    [[nodiscard]] GroupProgress* CurrentProgress();
    [[nodiscard]] const GroupProgress* CurrentProgress() const;
    [[nodiscard]] const TGrpInfo* CurrentGroup() const;
    [[nodiscard]] std::int32_t CurrentLevel() const;
    [[nodiscard]] std::int32_t MaxLevel() const;

    // Wraps around at both ends, so that the menu can step through the groups in a circle.
    void ChooseGroup(std::int32_t index);
    // Clamped to 1..MaxLevel.
    void ChooseLevel(std::int32_t level);
    void OpenLevels(std::int32_t maxLevel);
    [[nodiscard]] GroupProgress* FindProgress(std::int32_t group);
};

struct PlayerNameOrder {
    std::weak_ordering operator()(const TUserInfo& a, const TUserInfo& b) const;
    std::weak_ordering operator()(const TUserInfo& a, std::string_view name) const;
};
struct PlayerNumberOrder {
    std::weak_ordering operator()(const TUserInfo& a, const TUserInfo& b) const {
        return a.Number <=> b.Number;
    }
    std::weak_ordering operator()(const TUserInfo& a, std::int32_t number) const {
        return a.Number <=> number;
    }
};

// Stands for "no player chosen"; never written to the file.
inline constexpr std::string_view PlaceholderName = "????";

enum class LoadOutcome { Ok, Restored };

class TUserInfos {
public:
    // The groups must outlive the list: progress entries point into the catalogue.
    TUserInfos(const Folders& folders, TGrpInfos& groups, std::string dataKey);
    ~TUserInfos();
    TUserInfos(const TUserInfos&) = delete;
    TUserInfos& operator=(const TUserInfos&) = delete;

    // A new player with the defaults, numbered after the highest, made current. The caller saves.
    TUserInfo& AddPlayer(std::string_view name);
    // A new name for a player of the list. The name order is kept, and so is the current player.
    void RenamePlayer(TUserInfo& player, std::string_view name);
    // The current player, or the placeholder when none is chosen.
    [[nodiscard]] TUserInfo& CurrentPlayer();
    [[nodiscard]] const TUserInfo& CurrentPlayer() const;
    // Players in name order, the placeholder included; so below 2 means no real player.
    [[nodiscard]] std::size_t Count() const { return byName_.Count(); }
    [[nodiscard]] const TUserInfo& ByName(std::size_t index) const { return *byName_[index]; }
    [[nodiscard]] std::int32_t Current() const { return current_; }
    // An index into the name order; anything outside it chooses nobody.
    void SetCurrent(std::int32_t index);
    [[nodiscard]] TUserInfo* FindByNumber(std::int32_t number) const;
    [[nodiscard]] TUserInfo* FindByName(std::string_view name) const;
    [[nodiscard]] std::int32_t NextFreeNumber() const;

    // Reads a file of the data folder ("Users.dat" or a backup; a relative name). On failure only
    // the placeholder is left, never a part of the file.
    [[nodiscard]] bool Load(const std::filesystem::path& fileName);
    // Once at start-up: the players file, or else its newest readable backup.
    LoadOutcome LoadWithRecovery();
    // False when the file could not be written; the previous file then stays in place.
    bool Save() const;
    // From now on the files are read and written under `dataKey`.
    void SetDataKey(std::string dataKey) { dataKey_ = std::move(dataKey); }

    // All tutorial levels downloaded so far are open to every player.
    void SetTutorialLevels(std::int32_t count);
    // Gives every player an entry for each catalogue group it lacks and opens the tutorial
    // levels stored so far; each player's chosen group stays chosen. The number of real players
    // changed; the caller saves.
    int AddMissingGroups();

private:
    Folders folders_;
    TGrpInfos& groups_;
    std::string dataKey_;
    TObjPool<TUserInfo, PlayerNameOrder> byName_;
    TSortList<TUserInfo*, ThroughPointer<PlayerNumberOrder>> byNumber_;
    std::int32_t current_ = -1;
    TUserInfo* placeholder_ = nullptr;

    [[nodiscard]] std::unique_ptr<TUserInfo> NewPlayer(std::string_view name) const;
    [[nodiscard]] std::int32_t IndexOf(const TUserInfo* player) const;
    void Reset();
    [[nodiscard]] bool ReadPlayers(ValueReader& in);
    [[nodiscard]] bool ReadPlayer(ValueReader& in, std::int32_t version, TUserInfo& player) const;
    void Insert(std::unique_ptr<TUserInfo> player);
    void RotateBackups() const;
};

// The message text of a start-up that fell back to a backup (UTF-8, one entry per line).
struct RecoveryMessageText {
    std::string_view Title;
    std::vector<std::string_view> Lines;
};
[[nodiscard]] RecoveryMessageText RecoveryMessage(bool english);

}  // namespace grubnik::data
