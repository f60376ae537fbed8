// Reading and writing the group catalogue, its defaults and the registration of stored levels.
#include "data/groups.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/private_file.h"
#include "data/value_stream.h"

namespace grubnik::data {
namespace {

// Holds the group catalogue in memory and stores it as one container under the data key. The
// payload is a marker, the format version, then a true flag and five values per group, closed by a
// false flag; Save writes this order and Load with ReadGroups reads it, so they must change
// together. StartUp falls back to the built-in groups. Whatever replaces the groups must also look
// up tutorialGroup_ again, as it points into them.
constexpr std::int32_t FormatVersion = 1;

struct DefaultGroup {
    std::int32_t Number;
    const char* NameDE;  // code page 1252
    const char* NameEN;
    std::int32_t LevelCount;
};
// The entry with number 0 must stay: after Defaults, nothing else supplies the tutorial group.
constexpr std::array<DefaultGroup, 2> DefaultGroups = {{
    {0, "Einf\xFChrung", "Tutorial", 0},
    {1, "Der Anfang", "The Beginning", 10},
}};

using GroupPool = TObjPool<TGrpInfo, GroupNumberOrder>;

// Reads the groups that follow the marker; nothing unless the whole file reads.
std::optional<GroupPool> ReadGroups(ValueReader& in) {
    static_cast<void>(in.ReadInt());  // format version, no reader depends on it yet
    GroupPool groups;
    while (in.ReadBool()) {
        auto group = std::make_unique<TGrpInfo>();
        group->Number = in.ReadInt();
        group->NameDE = in.ReadString();
        group->NameEN = in.ReadString();
        group->LevelCount = in.ReadInt();
        group->StoredMax = in.ReadInt();
        if (!in.Ok()) return std::nullopt;
        groups.Add(std::move(group));
    }
    // The flag that ended the loop may itself have failed to read; without this test a cut file
    // could pass as complete.
    if (!in.Ok()) return std::nullopt;
    return groups;
}

// The server sends its numbers as texts; `fallback` when a text is not a decimal number.
std::int32_t DecimalOr(std::string_view text, std::int32_t fallback) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" gives 12, but "12a", an empty text or a number beyond
    // 32 bits gives the fallback.
    return !text.empty() && error == std::errc() && stop == end ? value : fallback;
}

}  // namespace

GroupNames DefaultGroupNames(std::int32_t number) {
    const std::string digits = std::to_string(number);
    return {"Gruppe #" + digits, "Group #" + digits};
}

TGrpInfos::TGrpInfos(const Folders& folders, std::string dataKey)
    : file_(folders.GroupsFile()), dataKey_(std::move(dataKey)) {}

// Load must run first, since it sets the pointer tested next. A file that reads well but has no
// group 0 is replaced by the defaults too.
void TGrpInfos::StartUp() {
    if (!Load() || tutorialGroup_ == nullptr) Defaults();
}

// Parses into a local pool and touches the members only after the last check, so a failed load
// leaves the catalogue and the tutorial pointer as they were.
bool TGrpInfos::Load() {
    Bytes payload;
    if (!LoadContainer(file_, payload, dataKey_)) return false;
    ValueReader in(payload);
    if (in.ReadString() != config::GroupsMarker || !in.Ok()) return false;
    auto groups = ReadGroups(in);
    if (!groups) return false;
    items_ = std::move(*groups);
    tutorialGroup_ = Find(0);
    return true;
}

void TGrpInfos::Defaults() {
    items_.Clear();
    for (const DefaultGroup& d : DefaultGroups) {
        // The level count is given twice because the last field is StoredMax: the built-in levels
        // count as stored, so group 1 starts with 10 and 10.
        items_.Add(std::make_unique<TGrpInfo>(
            TGrpInfo{d.Number, d.NameDE, d.NameEN, d.LevelCount, d.LevelCount}));
    }
    tutorialGroup_ = Find(0);
    // A failed save keeps the previous file; the catalogue in memory serves this run.
    Save();
}

bool TGrpInfos::Save() const {
    Bytes payload;
    ValueWriter out(payload);
    out.WriteString(config::GroupsMarker);
    out.WriteInt(FormatVersion);
    for (const auto& group : items_) {
        out.WriteBool(true);
        out.WriteInt(group->Number);
        out.WriteString(group->NameDE);
        out.WriteString(group->NameEN);
        out.WriteInt(group->LevelCount);
        out.WriteInt(group->StoredMax);
    }
    out.WriteBool(false);
    return SavePrivateContainer(payload, file_, dataKey_);
}

void TGrpInfos::RegisterStoredLevel(std::int32_t group, std::int32_t level,
                                    const GroupNamesSource& names) {
    TGrpInfo* info = Find(group);
    if (info == nullptr) {
        auto added = std::make_unique<TGrpInfo>();
        added->Number = group;
        // Calling an empty std::function throws, so the source is tested before it is asked.
        std::optional<GroupNames> given = names ? names(group) : std::nullopt;
        GroupNames chosen = given ? std::move(*given) : DefaultGroupNames(group);
        added->NameDE = std::move(chosen.NameDE);
        added->NameEN = std::move(chosen.NameEN);
        // Taken before the move, which leaves `added` empty.
        info = added.get();
        items_.Add(std::move(added));
        Save();
    }
    // Only ever raised: storing level 3 after level 7 leaves 7.
    if (info->StoredMax < level) info->StoredMax = level;
}

// The list is made of texts: the number of groups, then a group number and a level count for each.
// With "2", "1", "12", "5", "8", group 1 gets 12 levels, and group 5 gets 8 if the catalogue has
// it.
void TGrpInfos::RefreshFromList(std::span<const std::uint8_t> groupList) {
    ValueReader in(groupList);
    const std::int32_t count = DecimalOr(in.ReadString(), 0);
    // A truncated list ends the refresh; counts taken before it stay.
    for (std::int32_t i = 0; i < count && in.Ok(); ++i) {
        const std::int32_t number = DecimalOr(in.ReadString(), -1);
        const std::string levels = in.ReadString();
        // Both texts of a pair are read before this test, so half a pair changes nothing.
        if (!in.Ok()) break;
        if (TGrpInfo* group = Find(number)) group->LevelCount = DecimalOr(levels, 0);
    }
}

// The pointer holds only until Load or Defaults replaces the groups.
TGrpInfo* TGrpInfos::Find(std::int32_t number) {
    const auto at = items_.Find(number);
    return at ? items_[*at].get() : nullptr;
}

const TGrpInfo* TGrpInfos::Find(std::int32_t number) const {
    const auto at = items_.Find(number);
    return at ? items_[*at].get() : nullptr;
}

}  // namespace grubnik::data
