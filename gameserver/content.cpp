/*
 * Checks groups, level files and launcher files and writes them to the Storage. A folder import
 * stores the manifest's groups first and then publishes the level files in name order, using the
 * same AddGroup and PublishLevel that serve single items. Results travel as ContentResult: counts
 * are added up on the way, and the first error ends the import. Nothing here undoes what was
 * stored before that error.
 */
#include "gameserver/content.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "config/build_settings.h"
#include "data/bundled_levels.h"
#include "data/codepage.h"
#include "data/container.h"
#include "data/value_stream.h"

namespace grubnik::gameserver {
namespace {

// Counted in bytes of code page 1252, after conversion from UTF-8.
constexpr std::size_t MaxGroupName = 64;
constexpr std::int32_t MaxGroupNumber = 9999;
constexpr std::int32_t MaxLevelNumber = 99999;

// The text must not be empty, since an empty Error means success. The counts stay 0, so an import
// that stops halfway does not report what it had already stored.
ContentResult Failure(std::string error) {
    ContentResult result;
    result.Error = std::move(error);
    return result;
}

// The groups of a level bundle as the game reads it. A group without level files in the folder
// keeps the level count stored before (0 for a new group), so naming a group there never
// takes levels away from it.
ContentResult ImportGroups(Storage& storage, const std::filesystem::path& folder) {
    const data::BundleManifest manifest = data::ReadBundleManifest(folder);
    if (!manifest.Ok()) return Failure(manifest.Error);
    ContentResult total;
    for (const data::BundledGroup& group : manifest.Groups) {
        std::int32_t count = group.LevelCount;
        // With 12 levels stored and 0 in the manifest, 12 is kept. A manifest count above 0 is
        // used as it stands, even if it is lower than the stored one.
        if (count == 0) {
            if (const auto stored = storage.FindGroup(group.Number)) count = stored->LevelCount;
        }
        const ContentResult added =
            AddGroup(storage, group.Number, group.NameDE, group.NameEN, count);
        if (!added.Ok()) return added;
        ++total.Groups;
    }
    return total;
}

// The length 21 is 6 for "Level-", 4 for the group, 1 for the dash, 5 for the level and 5 for
// ".zkv3". The digits are not checked, because PublishLevel takes both numbers from the file's
// header.
bool IsLevelFileName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.size() == 21 && name.starts_with("Level-") && name.ends_with(".zkv3");
}

}  // namespace

ContentResult AddGroup(Storage& storage, std::int32_t number, const std::string& nameDE,
                       const std::string& nameEN, std::int32_t levelCount) {
    if (number < 0 || number > MaxGroupNumber) return Failure("group number out of range");
    if (levelCount < 0 || levelCount > MaxLevelNumber) return Failure("level count out of range");
    // Converted before the length check, so 64 times "ü" passes although it takes 128 bytes in
    // UTF-8.
    GroupRecord group{number, data::Utf8ToCp1252(nameDE), data::Utf8ToCp1252(nameEN), levelCount};
    if (group.NameDE.empty() || group.NameEN.empty() || group.NameDE.size() > MaxGroupName ||
        group.NameEN.size() > MaxGroupName) {
        return Failure("group names must have 1 to 64 characters");
    }
    storage.PutGroup(group);
    ContentResult result;
    result.Groups = 1;
    return result;
}

ContentResult PublishLevel(Storage& storage, const std::filesystem::path& file, std::int64_t now) {
    LevelRecord level;
    if (!data::LoadContainer(file, level.Payload, config::ContentPassword)) {
        return Failure(file.string() + ": not a level file");
    }
    data::ValueReader header(level.Payload);
    const std::string marker = header.ReadString();
    level.Group = header.ReadInt();
    level.Level = header.ReadInt();
    // One Ok() covers all three reads above, so a payload that ends too early is caught here.
    // Groups start at 0, levels at 1.
    if (!header.Ok() || marker != config::LevelMarker || level.Group < 0 ||
        level.Group > MaxGroupNumber || level.Level < 1 || level.Level > MaxLevelNumber) {
        return Failure(file.string() + ": the level file's header is wrong");
    }
    ContentResult result;
    const auto old = storage.FindLevel(level.Group, level.Level);
    // Returns with a count of 0 and leaves the old publishing time in place, so an unchanged level
    // does not look new to clients that ask for newer ones.
    if (old && old->Payload == level.Payload) return result;
    level.Published = now;
    storage.PutLevel(level);
    result.LevelsPublished = 1;
    // The count only rises: with 12 stored, level 15 makes it 15 and level 9 leaves it at 12. A
    // level whose group is unknown is stored without creating the group.
    if (auto group = storage.FindGroup(level.Group); group && group->LevelCount < level.Level) {
        group->LevelCount = level.Level;
        storage.PutGroup(*group);
    }
    return result;
}

// The name is the key under which HandleFetchFile looks the content up; it need not match the
// file's own name. The file is read whole into memory and stored without comparing it to the old
// content.
ContentResult PublishFile(Storage& storage, const std::string& name,
                          const std::filesystem::path& file) {
    if (name.empty() || name.size() > 64) return Failure("file names must have 1 to 64 characters");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure(file.string() + ": cannot read");
    const Bytes content{std::istreambuf_iterator<char>(in), {}};
    storage.PutFile(name, content);
    return {};
}

ContentResult ImportContentFolder(Storage& storage, const std::filesystem::path& folder,
                                  std::int64_t now) {
    std::error_code ec;
    // With the error code passed in, a missing or unreachable folder gives false instead of an
    // exception.
    if (!std::filesystem::is_directory(folder, ec)) {
        return Failure(folder.string() + ": not a folder");
    }
    ContentResult total = ImportGroups(storage, folder);
    if (!total.Ok()) return total;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && IsLevelFileName(entry.path())) files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes each run alike, and the fixed-width numbers
    // put level 00009 before 00010.
    std::sort(files.begin(), files.end());
    // Groups first, so that publishing raises the counts the groups file gave.
    for (const auto& file : files) {
        const ContentResult published = PublishLevel(storage, file, now);
        if (!published.Ok()) return published;
        // Unchanged files add 0, so the total counts levels actually stored.
        total.LevelsPublished += published.LevelsPublished;
    }
    return total;
}

}  // namespace grubnik::gameserver
