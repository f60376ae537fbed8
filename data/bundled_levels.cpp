// Finding the bundle, reading its manifest and installing its level files. The manifest is a
// small text file written by the build: a marker line, then one line per group with its number,
// German and English name separated by tabs (UTF-8).
#include "data/bundled_levels.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>

#include "data/codepage.h"
#include "data/container.h"
#include "data/file_names.h"

namespace grubnik::data {
namespace {

namespace fs = std::filesystem;

// Turns a bundle folder into installed level files and catalogue entries. ReadBundle joins the
// parsed manifest with the level files found beside it and keeps only files whose group the
// manifest names. InstallBundledLevels then copies what is newer, registers each installed level,
// merges names and level counts into the catalogue, and saves the catalogue and the players only
// if they changed. Problems are passed on as text in the Error fields; a faulty manifest stops the
// installation, a single faulty level file does not.
constexpr std::string_view ManifestMarker = "grubnik3-bundle 1";
// A manifest names a handful of groups; anything far larger is not one.
constexpr std::uintmax_t MaxManifestBytes = 64 * 1024;

// File keeps the path as found in the bundle, since the numbers alone do not tell how many leading
// zeros its name has.
struct BundledLevel {
    std::int32_t Group = 0;
    std::int32_t Level = 0;
    fs::path File;
};

// Accepts a text only if all of it is one non-negative number: "0042" gives 42, while "", "12a",
// "-5" and values too large for 32 bits give nothing.
std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// "Level-GGGG-LLLLL.zkv3" with at least four and five digits; nothing for any other name.
std::optional<BundledLevel> ParseLevelFileName(const fs::path& file) {
    const std::string name = file.filename().string();
    constexpr std::string_view prefix = "Level-", suffix = ".zkv3";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
    // "Level-0012-00345.zkv3" leaves "0012-00345". Prefix and suffix cannot overlap in a name, so
    // the length never drops below zero.
    const std::string_view numbers =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const auto dash = numbers.find('-');
    // For "0012-00345" the dash is at 4 and 10 - 4 - 1 = 5 digits follow. These are minimum
    // lengths, so longer numbers pass; that they consist of digits is checked by ParseNumber.
    if (dash == std::string_view::npos || dash < 4 || numbers.size() - dash - 1 < 5) {
        return std::nullopt;
    }
    const auto group = ParseNumber(numbers.substr(0, dash));
    const auto level = ParseNumber(numbers.substr(dash + 1));
    // Group 0 is accepted, level 0 is not.
    if (!group || !level || *level < 1) return std::nullopt;
    return BundledLevel{*group, *level, file};
}

std::vector<BundledLevel> ListBundledLevels(const fs::path& bundleDir) {
    std::vector<BundledLevel> levels;
    std::error_code error;
    // The error_code forms keep the iterator from throwing: a folder that cannot be opened gives
    // an empty list, and a failure midway ends the list there.
    for (fs::directory_iterator it(bundleDir, error), end; !error && it != end;
         it.increment(error)) {
        // An error here costs only this entry, because increment sets the error code afresh before
        // the loop tests it.
        if (!it->is_regular_file(error)) continue;
        if (auto level = ParseLevelFileName(it->path())) levels.push_back(std::move(*level));
    }
    // Directory order is unspecified; sorting makes the order of installation, and with it the
    // first error reported, repeatable.
    std::sort(levels.begin(), levels.end(), [](const BundledLevel& a, const BundledLevel& b) {
        return std::tie(a.Group, a.Level) < std::tie(b.Group, b.Level);
    });
    return levels;
}

std::optional<std::string> ReadSmallFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    // Checked before reading, so that an oversized file is never loaded into memory.
    if (error || size > MaxManifestBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

// Keeps empty fields, so the field count is the number of tabs plus one: "7", tab, tab, "X" gives
// "7", "" and "X". The views point into the line and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        // Without a further tab the length is npos - start, which substr cuts down to the rest of
        // the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// One group line; a text saying what is wrong with it otherwise.
std::optional<BundledGroup> ParseGroupLine(std::string_view line, std::string& problem) {
    const auto fields = SplitTabs(line);
    if (fields.size() != 3) {
        problem = "expected a group number, a German and an English name separated by tabs";
        return std::nullopt;
    }
    const auto number = ParseNumber(fields[0]);
    if (!number) {
        problem = "\"" + std::string(fields[0]) + "\" is not a group number";
        return std::nullopt;
    }
    if (fields[1].empty() || fields[2].empty()) {
        problem = "a group name is empty";
        return std::nullopt;
    }
    // The names are copied because the fields point into the caller's line buffer, which the next
    // getline overwrites. The level count starts at 0 and is raised by ReadBundle.
    return BundledGroup{*number, std::string(fields[1]), std::string(fields[2]), 0};
}

// All or nothing: the first bad line sets the error and drops the groups already read.
BundleManifest ParseManifest(const std::string& text, const std::string& where) {
    BundleManifest manifest;
    std::istringstream lines(text);
    std::string line;
    // The marker must match exactly; even a trailing carriage return makes the manifest invalid.
    if (!std::getline(lines, line) || line != ManifestMarker) {
        manifest.Error = where + ": not a level bundle manifest";
        return manifest;
    }
    std::set<std::int32_t> seen;
    for (int number = 2; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        std::string problem;
        auto group = ParseGroupLine(line, problem);
        // The group test comes first, so a line that failed to parse keeps its own problem text.
        if (group && !seen.insert(group->Number).second) problem = "the group is named twice";
        if (!problem.empty()) {
            manifest.Error = where + ":" + std::to_string(number) + ": " + problem;
            manifest.Groups.clear();
            return manifest;
        }
        manifest.Groups.push_back(std::move(*group));
    }
    return manifest;
}

// The pointer leads into the manifest's vector and holds only while that vector is unchanged; null
// means that the manifest does not name the group.
const BundledGroup* FindGroup(const BundleManifest& manifest, std::int32_t number) {
    const auto it = std::find_if(manifest.Groups.begin(), manifest.Groups.end(),
                                 [number](const BundledGroup& g) { return g.Number == number; });
    return it == manifest.Groups.end() ? nullptr : &*it;
}

// The manifest is UTF-8 but the catalogue holds code page 1252, so names must pass through here
// before they are stored or compared.
GroupNames CatalogueNames(const BundledGroup& group) {
    return {Utf8ToCp1252(group.NameDE), Utf8ToCp1252(group.NameEN)};
}

enum class CopyOutcome { UpToDate, Copied, Failed };

// The installed copy takes the bundled file's time, so that a later bundle counts as newer
// however long after its build the previous one was installed.
CopyOutcome InstallLevelFile(const fs::path& bundled, const fs::path& installed) {
    std::error_code error;
    const auto bundledTime = fs::last_write_time(bundled, error);
    if (error) return CopyOutcome::Failed;
    // A file not yet installed sets the error, and the next test then falls through to copying.
    const auto installedTime = fs::last_write_time(installed, error);
    // Equal times count as up to date. As a copy is given the bundled time, a second run with the
    // same bundle copies nothing.
    if (!error && installedTime >= bundledTime) return CopyOutcome::UpToDate;
    const auto size = fs::file_size(bundled, error);
    // The limit is tested before the buffer is allocated.
    if (error || size > MaxContainerBytes) return CopyOutcome::Failed;
    Bytes bytes(static_cast<std::size_t>(size));
    std::ifstream in(bundled, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that changed after its size was taken: a shorter one fails the read, a longer
    // one still has a byte to peek at.
    if (!in || in.peek() != std::char_traits<char>::eof()) return CopyOutcome::Failed;
    if (!WriteFileAtomically(installed, bytes)) return CopyOutcome::Failed;
    // A copy left with the time of copying is only ever newer, so it is never copied in vain.
    fs::last_write_time(installed, bundledTime, error);
    return CopyOutcome::Copied;
}

// The manifest's names replace only the placeholder names of an unknown group; the level count
// only rises, since the server's count, when it comes, is the one that holds.
void ApplyBundledGroup(TGrpInfo& group, const BundledGroup& bundled) {
    const GroupNames defaults = DefaultGroupNames(group.Number);
    const GroupNames names = CatalogueNames(bundled);
    // A name equal to the default counts as a placeholder. Each language is judged by itself, so
    // one name can be replaced while the other stays.
    if (group.NameDE == defaults.NameDE) group.NameDE = names.NameDE;
    if (group.NameEN == defaults.NameEN) group.NameEN = names.NameEN;
    group.LevelCount = std::max(group.LevelCount, bundled.LevelCount);
}

using CatalogueState =
    std::vector<std::tuple<std::int32_t, std::string, std::string, std::int32_t, std::int32_t>>;

// A snapshot for telling whether installing changed anything. A change in a catalogue field that
// is not listed here would not lead to a save.
CatalogueState StateOf(const TGrpInfos& groups) {
    CatalogueState state;
    for (std::size_t i = 0; i < groups.Count(); ++i) {
        const TGrpInfo& g = groups[i];
        state.emplace_back(g.Number, g.NameDE, g.NameEN, g.LevelCount, g.StoredMax);
    }
    return state;
}

// An unset variable and an empty one both give an empty string; the null test is needed because a
// string cannot be built from a null pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

struct Bundle {
    BundleManifest Manifest;
    std::vector<BundledLevel> Levels;  // of the manifest's groups only
};

Bundle ReadBundle(const fs::path& bundleDir) {
    const fs::path file = bundleDir / BundleManifestName;
    const std::optional<std::string> text = ReadSmallFile(file);
    // The level files are not even listed without a readable manifest, since there would be no
    // group to match them to.
    if (!text) return {{{}, file.string() + ": cannot be read"}, {}};
    Bundle bundle{ParseManifest(*text, file.string()), {}};
    for (BundledLevel& level : ListBundledLevels(bundleDir)) {
        // Searches by itself rather than through FindGroup, which returns a const pointer, because
        // the level count is written below.
        auto it = std::find_if(bundle.Manifest.Groups.begin(), bundle.Manifest.Groups.end(),
                               [&](const BundledGroup& g) { return g.Number == level.Group; });
        if (it == bundle.Manifest.Groups.end()) continue;
        // The count is the highest level number and not the number of files: levels 1, 2 and 5
        // give 5.
        it->LevelCount = std::max(it->LevelCount, level.Level);
        bundle.Levels.push_back(std::move(level));
    }
    return bundle;
}

}  // namespace

// The environment variable wins and is not checked here; ReadBundle reports a folder without a
// manifest. Otherwise a program at /opt/game/bin/x leads to /opt/game/levels, then to
// /opt/game/share/grubnik3/levels. An empty path means that neither holds a manifest.
fs::path FindBundleDir(const fs::path& programPath) {
    if (auto chosen = Environment("GRUBNIK_BUNDLE_DIR"); !chosen.empty()) return chosen;
    const fs::path programDir = programPath.parent_path();
    for (const fs::path& candidate : {programDir.parent_path() / "levels",
                                      programDir.parent_path() / "share" / "grubnik3" / "levels"}) {
        std::error_code error;
        if (fs::is_regular_file(candidate / BundleManifestName, error)) return candidate;
    }
    return {};
}

// Goes through the level files as well, because the groups' level counts come from them and not
// from the manifest text.
BundleManifest ReadBundleManifest(const fs::path& bundleDir) {
    return ReadBundle(bundleDir).Manifest;
}

BundleInstallResult InstallBundledLevels(const fs::path& bundleDir, const fs::path& levelDir,
                                         TGrpInfos& groups, TUserInfos& players) {
    BundleInstallResult result;
    if (bundleDir.empty()) {
        result.Error = "no level bundle found beside the program";
        return result;
    }
    const Bundle bundle = ReadBundle(bundleDir);
    const BundleManifest& manifest = bundle.Manifest;
    if (!manifest.Ok()) {
        result.Error = manifest.Error;
        return result;
    }
    // Must be taken before the first level is registered, or the comparison before saving would
    // miss changes.
    const CatalogueState before = StateOf(groups);
    const GroupNamesSource names = [&manifest](std::int32_t number) -> std::optional<GroupNames> {
        const BundledGroup* group = FindGroup(manifest, number);
        return group ? std::optional(CatalogueNames(*group)) : std::nullopt;
    };
    for (const BundledLevel& level : bundle.Levels) {
        // The canonical name: the one the game looks for, however the bundle spelt it.
        const fs::path installed = levelDir / LevelFileName(level.Group, level.Level);
        const CopyOutcome outcome = InstallLevelFile(level.File, installed);
        // A failed file is neither counted nor registered, and the others still get their turn;
        // only the first failure is reported.
        if (outcome == CopyOutcome::Failed) {
            if (result.Error.empty()) result.Error = installed.string() + ": cannot be installed";
            continue;
        }
        if (outcome == CopyOutcome::Copied) ++result.LevelsCopied;
        // Up-to-date files too: a catalogue rebuilt from its defaults has forgotten them.
        groups.RegisterStoredLevel(level.Group, level.Level, names);
    }
    // Runs after the registration above, so that groups it added can be found. A group that is
    // still not in the catalogue is passed over.
    for (const BundledGroup& bundled : manifest.Groups) {
        if (TGrpInfo* group = groups.Find(bundled.Number)) ApplyBundledGroup(*group, bundled);
    }
    result.PlayersTouched = players.AddMissingGroups();
    const bool groupsSaved = StateOf(groups) == before || groups.Save();
    // Worked out apart from the catalogue's result, so the players are saved even if saving the
    // catalogue failed.
    const bool playersSaved = result.PlayersTouched == 0 || players.Save();
    // An earlier error from a level file is kept in preference to this one.
    if ((!groupsSaved || !playersSaved) && result.Error.empty()) {
        result.Error = "the group catalogue or the players file could not be saved";
    }
    return result;
}

}  // namespace grubnik::data
