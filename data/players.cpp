// The player record, the player list with its two orders, and the players file's layout.
#include "data/players.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/name_compare.h"
#include "data/private_file.h"

namespace grubnik::data {
namespace {

// Keeps the local players in memory and moves them to and from their file. One list owns the
// players and sorts them by name, the placeholder included; a second holds plain pointers sorted
// by number, and saving follows that one. The chosen player is an index into the name order and
// the chosen group an index into Progress, so code that inserts or drops entries must work the
// index out again. Loading starts from an empty list, adds player by player and empties it again
// on damage. Progress entries point into the group catalogue, so the catalogue must be filled
// first: entries of unknown groups are dropped.
constexpr std::int32_t FormatVersion = 2;
// Files of version 1 carry no player numbers.
constexpr std::int32_t FirstNumberedVersion = 2;
// An index into Progress, so the second group by number, not the group numbered 1. NewPlayer
// clamps it to 0 when there are fewer than two groups.
constexpr std::int32_t NewPlayerGroupIndex = 1;

// A progress entry as the file holds it, before its group is looked up.
struct StoredProgress {
    std::int32_t Group;
    std::int32_t Level;
    std::int32_t MaxLevel;
};
// By group number, the order Progress has when it is saved, so that the stored GroupIndex points
// at the same entry again.
struct StoredProgressOrder {
    std::weak_ordering operator()(const StoredProgress& a, const StoredProgress& b) const {
        return a.Group <=> b.Group;
    }
};

std::uint8_t ReadCreatureSound(ValueReader& in) {
    // Clamped before the cast: 256 becomes 2, whereas the cast alone would wrap it to 0, and -1
    // becomes 0 instead of 255.
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(in.ReadInt(), 0, MaxCreatureSound));
}

// A true stands before each entry and a false after the last, so no count is stored. A player
// without entries gives just the false.
void WriteProgress(ValueWriter& out, const TUserInfo& player) {
    for (const GroupProgress& entry : player.Progress) {
        out.WriteBool(true);
        out.WriteInt(entry.Group->Number);
        out.WriteInt(entry.Level);
        out.WriteInt(entry.MaxLevel);
    }
    out.WriteBool(false);
}

// The file holds no field names, so this sequence is the layout, and ReadPlayer must follow it
// exactly. GroupIndex goes before the entries because ReadProgress needs it to tell which of them
// is chosen.
void WritePlayer(ValueWriter& out, const TUserInfo& player) {
    out.WriteInt(player.Number);
    out.WriteString(player.Name);
    out.WriteInt(player.ServerId);
    out.WriteString(player.Nickname);
    const SoundOptions& sound = player.Sound;
    for (const bool flag : {player.GlobalLists, player.AutoSubmit, sound.SoundOn}) {
        out.WriteBool(flag);
    }
    for (const std::uint8_t kind : {sound.KaeferSound, sound.FliegerSound, sound.FraesenSound}) {
        out.WriteInt(kind);
    }
    for (const bool flag :
         {sound.JamJamSound, sound.FeuerballSound, sound.TropfenSound, sound.PilzSound}) {
        out.WriteBool(flag);
    }
    out.WriteInt(player.GroupIndex);
    WriteProgress(out, player);
}

// Keeps the entries whose group the catalogue knows, one per group: the game never writes a
// group twice, and a second entry would leave the chosen level to the order of the entries. The
// chosen group stays chosen even when entries before it are dropped, which would otherwise shift
// its index.
bool ReadProgress(ValueReader& in, TGrpInfos& groups, TUserInfo& player) {
    TSortList<StoredProgress, StoredProgressOrder> stored;
    while (in.ReadBool()) {
        StoredProgress entry{};
        entry.Group = in.ReadInt();
        entry.Level = in.ReadInt();
        entry.MaxLevel = in.ReadInt();
        stored.Add(entry);
    }
    // A failed reader also gives false from ReadBool and so ends the loop like the closing false
    // does; only Ok tells the two apart.
    if (!in.Ok()) return false;
    const auto index = static_cast<std::size_t>(player.GroupIndex);
    // Remembered by group number before anything is dropped. With groups 0, 1, 5, 7 stored and
    // index 2, group 5 is chosen; if the catalogue lacks group 1, the list becomes 0, 5, 7 and the
    // index 1.
    const std::optional<std::int32_t> chosen = player.GroupIndex >= 0 && index < stored.Count()
                                                   ? std::optional(stored[index].Group)
                                                   : std::nullopt;
    for (const StoredProgress& entry : stored) {
        TGrpInfo* group = groups.Find(entry.Group);
        // Add puts a record before its equals, so of two entries for one group the one later in
        // the file comes first here and is kept.
        if (group != nullptr && player.FindProgress(entry.Group) == nullptr) {
            player.Progress.Add({group, entry.Level, entry.MaxLevel});
        }
    }
    const auto kept = chosen ? player.Progress.Find(*chosen) : std::nullopt;
    const auto last = static_cast<std::int32_t>(player.Progress.Count()) - 1;
    // If the chosen group itself was dropped, the old index is only brought into range. The inner
    // max is for an empty list: last is then -1, and clamp is undefined when its upper bound lies
    // below the lower.
    player.GroupIndex = kept ? static_cast<std::int32_t>(*kept)
                             : std::clamp(player.GroupIndex, 0, std::max(last, 0));
    return true;
}

// Every tutorial level that the group has and that is stored here.
std::int32_t OpenTutorialLevels(const TGrpInfo& tutorial) {
    return std::min(tutorial.LevelCount, tutorial.StoredMax);
}

// Existing tutorial entries (group 0) are raised but not lowered: with 12 levels opened, a
// MaxLevel of 8 becomes 12 and one of 15 stays. The result tells whether an entry was added or
// raised.
bool AddMissingEntries(TUserInfo& player, TGrpInfos& groups) {
    // Points into the catalogue, not into Progress, whose entries move when others are inserted.
    const TGrpInfo* chosen = player.CurrentGroup();
    bool changed = false;
    for (std::size_t i = 0; i < groups.Count(); ++i) {
        TGrpInfo& group = groups[i];
        const std::int32_t opened = group.Number == 0 ? OpenTutorialLevels(group) : 1;
        GroupProgress* entry = player.FindProgress(group.Number);
        if (entry == nullptr) {
            player.Progress.Add({&group, 1, opened});
            changed = true;
        } else if (group.Number == 0 && entry->MaxLevel < opened) {
            entry->MaxLevel = opened;
            changed = true;
        }
    }
    // An entry inserted before the chosen one would otherwise shift the choice to another group.
    const auto kept = chosen ? player.Progress.Find(chosen->Number) : std::nullopt;
    const auto last = static_cast<std::int32_t>(player.Progress.Count()) - 1;
    player.GroupIndex = kept ? static_cast<std::int32_t>(*kept)
                             : std::clamp(player.GroupIndex, 0, std::max(last, 0));
    return changed;
}

}  // namespace

// The pointer leads into the list's own storage, so it holds only until an entry is added or
// erased.
GroupProgress* TUserInfo::CurrentProgress() {
    if (GroupIndex < 0 || static_cast<std::size_t>(GroupIndex) >= Progress.Count()) return nullptr;
    return &Progress[static_cast<std::size_t>(GroupIndex)];
}

const GroupProgress* TUserInfo::CurrentProgress() const {
    // The cast only shares the range check; the version called changes nothing itself.
    return const_cast<TUserInfo*>(this)->CurrentProgress();
}

const TGrpInfo* TUserInfo::CurrentGroup() const {
    const GroupProgress* entry = CurrentProgress();
    return entry ? entry->Group : nullptr;
}

std::int32_t TUserInfo::CurrentLevel() const {
    const GroupProgress* entry = CurrentProgress();
    return entry ? entry->Level : 1;
}

std::int32_t TUserInfo::MaxLevel() const {
    const GroupProgress* entry = CurrentProgress();
    return entry ? entry->MaxLevel : 1;
}

void TUserInfo::ChooseGroup(std::int32_t index) {
    const auto count = static_cast<std::int32_t>(Progress.Count());
    // With 5 groups, -1 leads to 4 and 5 to 0. Overshooting lands on an end, so 7 gives 0 and not
    // 2. An empty list is left alone, since count - 1 would store -1.
    if (index == GroupIndex || count == 0) return;
    if (index < 0) {
        GroupIndex = count - 1;
    } else if (index >= count) {
        GroupIndex = 0;
    } else {
        GroupIndex = index;
    }
}

void TUserInfo::ChooseLevel(std::int32_t level) {
    if (GroupProgress* entry = CurrentProgress()) {
        // With MaxLevel 8, 12 becomes 8 and 0 becomes 1.
        entry->Level = level > 0 ? std::min(level, entry->MaxLevel) : 1;
    }
}

void TUserInfo::OpenLevels(std::int32_t maxLevel) {
    // Replaces the limit instead of taking the larger one, and leaves Level as it is.
    if (GroupProgress* entry = CurrentProgress()) entry->MaxLevel = maxLevel;
}

// Takes a group number, unlike ChooseGroup, which takes an index.
GroupProgress* TUserInfo::FindProgress(std::int32_t group) {
    const auto at = Progress.Find(group);
    return at ? &Progress[*at] : nullptr;
}

// Equal names go newest first by number, not by the order they were read in, so that a file
// holding them out of number order cannot change the chosen player's index when it is saved.
std::weak_ordering PlayerNameOrder::operator()(const TUserInfo& a, const TUserInfo& b) const {
    const std::weak_ordering byName = CompareNames(a.Name, b.Name);
    return byName != 0 ? byName : b.Number <=> a.Number;
}

// Leaves the number out, so a search matches every player of that name and Find returns the first
// of them, the one with the highest number.
std::weak_ordering PlayerNameOrder::operator()(const TUserInfo& a, std::string_view name) const {
    return CompareNames(a.Name, name);
}

TUserInfos::TUserInfos(const Folders& folders, TGrpInfos& groups, std::string dataKey)
    : folders_(folders), groups_(groups), dataKey_(std::move(dataKey)) {
    // Reset walks groups_ to build the placeholder, so it has to wait until the members are set.
    Reset();
}

TUserInfos::~TUserInfos() = default;

// The result is in no list yet and has Number 0; AddPlayer numbers it before inserting, because
// both orders read the number.
std::unique_ptr<TUserInfo> TUserInfos::NewPlayer(std::string_view name) const {
    auto player = std::make_unique<TUserInfo>();
    player->Name = name;
    player->GroupIndex = NewPlayerGroupIndex;
    for (std::size_t i = 0; i < groups_.Count(); ++i) {
        TGrpInfo& group = groups_[i];
        // Every tutorial level is open from the start.
        const std::int32_t maxLevel = group.Number == 0 ? group.LevelCount : 1;
        player->Progress.Add({&group, 1, maxLevel});
    }
    const auto last = static_cast<std::int32_t>(player->Progress.Count()) - 1;
    player->GroupIndex = std::clamp(player->GroupIndex, 0, std::max(last, 0));
    return player;
}

void TUserInfos::Reset() {
    // The plain pointers go before the objects they point to. References to players handed out
    // earlier are invalid after this.
    byNumber_.Clear();
    byName_.Clear();
    current_ = -1;
    auto placeholder = NewPlayer(PlaceholderName);
    placeholder->GlobalLists = false;
    placeholder_ = placeholder.get();
    // Goes into byName_ alone: it takes up an index there, but is neither found by number nor
    // saved.
    byName_.Add(std::move(placeholder));
}

// Name and Number must be final, as the lists sort by them. byNumber_ comes first because the move
// leaves `player` null.
void TUserInfos::Insert(std::unique_ptr<TUserInfo> player) {
    byNumber_.Add(player.get());
    byName_.Add(std::move(player));
}

TUserInfo& TUserInfos::AddPlayer(std::string_view name) {
    auto player = NewPlayer(name);
    player->Number = NextFreeNumber();
    TUserInfo& added = *player;
    byNumber_.Add(player.get());
    current_ = static_cast<std::int32_t>(byName_.Add(std::move(player)));
    return added;
}

// Compares addresses, since a search by name would stop at the first of several equal names.
std::int32_t TUserInfos::IndexOf(const TUserInfo* player) const {
    for (std::size_t i = 0; i < byName_.Count(); ++i) {
        if (byName_[i].get() == player) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void TUserInfos::RenamePlayer(TUserInfo& player, std::string_view name) {
    const std::int32_t at = IndexOf(&player);
    if (at < 0) return;
    // Changing the name in place would leave the list unsorted, and every later lookup by name
    // (the duplicate check among them) could miss. The player goes out and back in instead.
    const bool chosen = current_ >= 0 && static_cast<std::size_t>(current_) < byName_.Count();
    // Read before the move below, which leaves a null in the slot if the current player is the one
    // renamed. The address outlasts the shifting: with index 2 current, moving player 0 to the end
    // makes it index 1.
    const TUserInfo* current = chosen ? byName_[static_cast<std::size_t>(current_)].get() : nullptr;
    std::unique_ptr<TUserInfo> owned = std::move(byName_[static_cast<std::size_t>(at)]);
    // The emptied slot must go before Add, whose comparisons dereference the pointers. byNumber_
    // needs no change, as neither number nor address does.
    byName_.Erase(static_cast<std::size_t>(at));
    owned->Name = name;
    byName_.Add(std::move(owned));
    if (current != nullptr) current_ = IndexOf(current);
}

// Callers must not change Name or Number through this reference, since the lists are sorted by
// them.
TUserInfo& TUserInfos::CurrentPlayer() {
    if (current_ < 0 || static_cast<std::size_t>(current_) >= byName_.Count()) {
        return *placeholder_;
    }
    return *byName_[static_cast<std::size_t>(current_)];
}

const TUserInfo& TUserInfos::CurrentPlayer() const {
    return const_cast<TUserInfos*>(this)->CurrentPlayer();
}

void TUserInfos::SetCurrent(std::int32_t index) {
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < byName_.Count();
    current_ = inRange ? index : -1;
}

TUserInfo* TUserInfos::FindByNumber(std::int32_t number) const {
    const auto at = byNumber_.Find(number);
    return at ? byNumber_[*at] : nullptr;
}

// Can return the placeholder when asked for its name, as it is part of this list.
TUserInfo* TUserInfos::FindByName(std::string_view name) const {
    const auto at = byName_.Find(name);
    return at ? byName_[*at].get() : nullptr;
}

// The last entry has the highest number. Gaps are not filled: 1, 2 and 7 give 8.
std::int32_t TUserInfos::NextFreeNumber() const {
    return byNumber_.Empty() ? 1 : byNumber_[byNumber_.Count() - 1]->Number + 1;
}

bool TUserInfos::ReadPlayer(ValueReader& in, std::int32_t version, TUserInfo& player) const {
    // Version 1 players get 1, 2, 3 in file order, which works because ReadPlayers inserts each
    // one before reading the next.
    player.Number = version >= FirstNumberedVersion ? in.ReadInt() : NextFreeNumber();
    player.Name = in.ReadString();
    player.ServerId = in.ReadInt();
    player.Nickname = in.ReadString();
    player.GlobalLists = in.ReadBool();
    player.AutoSubmit = in.ReadBool();
    SoundOptions& sound = player.Sound;
    sound.SoundOn = in.ReadBool();
    sound.KaeferSound = ReadCreatureSound(in);
    sound.FliegerSound = ReadCreatureSound(in);
    sound.FraesenSound = ReadCreatureSound(in);
    sound.JamJamSound = in.ReadBool();
    sound.FeuerballSound = in.ReadBool();
    sound.TropfenSound = in.ReadBool();
    sound.PilzSound = in.ReadBool();
    player.GroupIndex = in.ReadInt();
    return in.Ok() && ReadProgress(in, groups_, player);
}

bool TUserInfos::ReadPlayers(ValueReader& in) {
    if (in.ReadString() != config::PlayersMarker || !in.Ok()) return false;
    const std::int32_t version = in.ReadInt();
    while (in.ReadBool()) {
        auto player = std::make_unique<TUserInfo>();
        if (!ReadPlayer(in, version, *player)) return false;
        // Numbers key the score entries, and the game never gives one twice: a repeat is damage,
        // and keeping both would let their order, and with it the chosen player, change on
        // every save.
        if (FindByNumber(player->Number) != nullptr) return false;
        Insert(std::move(player));
    }
    const std::int32_t current = in.ReadInt();
    // A file cut off among the players ends the loop early but fails here, so it does not pass for
    // a shorter list.
    if (!in.Ok()) return false;
    // Waits until all players are in, because the index is checked against the count.
    SetCurrent(current);
    return true;
}

bool TUserInfos::Load(const std::filesystem::path& fileName) {
    Reset();
    Bytes payload;
    if (!LoadContainer(folders_.DataDir() / fileName, payload, dataKey_)) return false;
    ValueReader in(payload);
    if (ReadPlayers(in)) return true;
    // Drops the players inserted before the damage was met.
    Reset();
    return false;
}

bool TUserInfos::Save() const {
    Bytes payload;
    ValueWriter out(payload);
    out.WriteString(config::PlayersMarker);
    out.WriteInt(FormatVersion);
    for (const TUserInfo* player : byNumber_) {
        out.WriteBool(true);
        WritePlayer(out, *player);
    }
    out.WriteBool(false);
    // This index counts the placeholder although it is not written; Load puts it back first, so
    // the positions match.
    out.WriteInt(current_);
    return SavePrivateContainer(payload, folders_.UsersFile(), dataKey_);
}

void TUserInfos::SetTutorialLevels(std::int32_t count) {
    TGrpInfo* tutorial = groups_.TutorialGroup();
    if (tutorial == nullptr) return;
    tutorial->StoredMax = tutorial->LevelCount;
    for (const auto& player : byName_) {
        if (GroupProgress* entry = player->FindProgress(tutorial->Number)) entry->MaxLevel = count;
    }
}

int TUserInfos::AddMissingGroups() {
    int touched = 0;
    for (const auto& player : byName_) {
        // The call stands first so that the placeholder gets its entries too, though it is not
        // counted.
        if (AddMissingEntries(*player, groups_) && player.get() != placeholder_) ++touched;
    }
    return touched;
}

}  // namespace grubnik::data
