// Reading the tutorial package, writing the level files and Tutorial.opt, and the message.
#include "server/tutorial_download.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <fstream>
#include <limits>

#include "config/build_settings.h"
#include "data/codepage.h"
#include "data/container.h"
#include "data/file_names.h"
#include "data/value_stream.h"
#include "server/group_refresh.h"
#include "server/requests.h"

namespace grubnik::server {
namespace {

// Formats newer than this are not understood.
constexpr std::int32_t UnreadableVersion = 2;
// The package number of the tutorial download; other numbers are for other packages.
constexpr std::int32_t TutorialPackage = 0;
// Unix seconds of day 0 of the date values (1899-12-30), the reference without Tutorial.opt.
constexpr std::int64_t DayZeroUnixSeconds = -2209161600;

// Covers the numbers First to First + Count - 1: First 5 and Count 3 mean levels 5, 6 and 7. A
// Count of 0 is a valid, empty range.
struct LevelRange {
    std::int32_t Group = 0;
    std::int32_t First = 0;
    std::int32_t Count = 0;
};

// The header up to the first record; nothing when it is not a tutorial package.
std::optional<LevelRange> ReadPackageHeader(data::ValueReader& in) {
    if (in.ReadString() != config::DownloadMarker) return std::nullopt;
    const std::int32_t version = in.ReadInt();
    const std::int32_t package = in.ReadInt();
    // Braces evaluate their values from left to right, so the three reads fill Group, First and
    // Count in stream order. As arguments of an ordinary function call their order would not be
    // fixed.
    LevelRange range{in.ReadInt(), in.ReadInt(), in.ReadInt()};
    // One check of Ok() covers all the reads above, before any value is used. Version 2 is itself
    // refused; only lower ones pass.
    if (!in.Ok() || version >= UnreadableVersion || package != TutorialPackage) return std::nullopt;
    // Level files are named by non-negative numbers; the last level must be a valid number too.
    const std::int64_t last = std::int64_t{range.First} + range.Count - 1;
    // The sum is formed in 64 bits so that it cannot wrap: First 2147483647 with Count 2 gives
    // 2147483648 and is refused. This lets StoreTutorialLevels add in 32 bits.
    if (range.Group < 0 || range.First < 1 || range.Count < 0 ||
        last > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return range;
}

// A failed write is not reported: the level is registered all the same and comes again with
// the next download only if the server has a newer one.
void WriteLevelFile(const data::Folders& folders, std::int32_t group, std::int32_t level,
                    std::span<const std::uint8_t> levelPayload) {
    const data::Bytes file = data::PackContainer(levelPayload, config::ContentPassword);
    static_cast<void>(data::WriteFileAtomically(folders.LevelFile(group, level), file));
}

// The file carries two facts: its text is the highest level, read by KnownTutorialLevels, and its
// modification time is the reference for the next download. Any write to it therefore moves both.
void WriteTutorialOpt(const data::Folders& folders, std::int32_t highest) {
    const std::string line = std::to_string(highest) + "\n";
    static_cast<void>(data::WriteFileAtomically(
        folders.TutorialOptFile(),
        std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size())));
}

// OneLevel or Levels is filled in first and then takes the place of {levels} in FirstLine, so each
// must fit that sentence grammatically.
struct TutorialTexts {
    const char* Title;
    const char* FirstLine;  // {group} and {levels} are replaced
    const char* SecondLine;
    const char* OneLevel;  // {last}
    const char* Levels;    // {first} and {last}
};
// Index 0 is German and 1 English, as NewTutorialLevelsMessage selects them.
constexpr std::array<TutorialTexts, 2> NewLevelTexts = {{
    {"Neue Einf\u00fchrungs-Level!", "In die Gruppe \"{group}\" {levels}",
     "vom Grubnik-Sever geladen.", "wurde das Level {last}", "wurden die Level {first} bis {last}"},
    {"New Tutorial-Level!", "{levels} loaded into the group \"{group}\"",
     "from the Grubnik-Server.", "The level {last} was", "The levels {first} to {last} were"},
}};

// Replaces the first occurrence only; a text without the field comes back unchanged.
std::string Replace(std::string text, std::string_view field, std::string_view value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
    return text;
}

}  // namespace

std::int64_t TutorialReferenceTime(const data::Folders& folders) {
    std::error_code error;
    // The overload with an error code does not throw when the file is missing. Any error leads to
    // the day-zero time, which lies before every real level.
    const auto written = std::filesystem::last_write_time(folders.TutorialOptFile(), error);
    if (error) return DayZeroUnixSeconds;
    // The file clock may count from another epoch than Unix time, so its value is converted before
    // the seconds are taken.
    const auto system = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::int32_t KnownTutorialLevels(const data::Folders& folders) {
    std::ifstream in(folders.TutorialOptFile());
    std::string line;
    if (!std::getline(in, line)) return 0;
    // getline removes only the LF, so a line ended by CR LF would otherwise fail the whole-line
    // test below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::int32_t value = 0;
    const char* end = line.data() + line.size();
    const auto [stop, error] = std::from_chars(line.data(), end, value);
    // The number must fill the whole line: "12" gives 12, while "12a", an empty line or a number
    // too large for 32 bits gives 0.
    return !line.empty() && error == std::errc() && stop == end ? value : 0;
}

// Nothing means an unreadable package, 0 a readable one without any level. Levels are stored as
// they are read, so those before a broken record stay on disk and registered even though the
// result is nothing.
std::optional<std::int32_t> StoreTutorialLevels(std::span<const std::uint8_t> payload,
                                                const data::Folders& folders,
                                                data::TGrpInfos& groups,
                                                const data::GroupNamesSource& names) {
    data::ValueReader in(payload);
    const auto range = ReadPackageHeader(in);
    if (!range) return std::nullopt;
    std::int32_t highest = 0;
    for (std::int32_t i = 0; i < range->Count; ++i) {
        const std::int32_t size = in.ReadInt();
        // Every record needs at least its size, so a count beyond the payload ends here.
        if (!in.Ok()) return std::nullopt;
        // An empty record still uses up its number. With First 10 and sizes 50, 0 and 70, levels
        // 10 and 12 are stored and the result is 12. Negative sizes must also stop here, before
        // the cast to std::size_t would make them huge.
        if (size <= 0) continue;
        const data::Bytes level = in.ReadRaw(static_cast<std::size_t>(size));
        if (!in.Ok()) return std::nullopt;
        const std::int32_t number = range->First + i;
        WriteLevelFile(folders, range->Group, number, level);
        groups.RegisterStoredLevel(range->Group, number, names);
        highest = std::max(highest, number);
    }
    return highest;
}

std::optional<std::int32_t> DownloadTutorialLevels(THTTPClient& client,
                                                   const data::Folders& folders,
                                                   data::TGrpInfos& groups) {
    Bytes payload;
    // The reference time has to be read before WriteTutorialOpt renews the file's time.
    if (!TutorialLevels(client, TutorialReferenceTime(folders), payload)) return std::nullopt;
    const auto highest = StoreTutorialLevels(payload, folders, groups, ServerGroupNames(client));
    // Without a stored level Tutorial.opt stays untouched, so the next request asks from the same
    // time again.
    if (highest && *highest > 0) WriteTutorialOpt(folders, *highest);
    return highest;
}

// Expects `known` below `highest`, which the caller checks. Known 12 and highest 15 announce
// levels 13 to 15; highest 13 selects the text for a single level.
MessageText NewTutorialLevelsMessage(bool english, std::int32_t known, std::int32_t highest,
                                     std::string_view groupName) {
    const TutorialTexts& texts = NewLevelTexts[english ? 1 : 0];
    const std::string last = data::NumberWithDigits(highest, 3);
    const std::string levels =
        known + 1 == highest
            ? Replace(texts.OneLevel, "{last}", last)
            : Replace(Replace(texts.Levels, "{first}", data::NumberWithDigits(known + 1, 3)),
                      "{last}", last);
    std::string first = Replace(Replace(texts.FirstLine, "{group}", groupName), "{levels}", levels);
    return {texts.Title, {std::move(first), texts.SecondLine}};
}

// A null `reachable` skips the download and leaves the number from Tutorial.opt. A failed download
// ends the same way, without a message.
TutorialCheck CheckForNewTutorialLevels(THTTPClient* reachable, const data::Folders& folders,
                                        data::TGrpInfos& groups, data::TUserInfos& players,
                                        bool english) {
    TutorialCheck check;
    check.Known = KnownTutorialLevels(folders);
    if (reachable != nullptr) {
        const auto highest = DownloadTutorialLevels(*reachable, folders, groups);
        // Known 12 and highest 12 give no message; highest 13 does.
        if (highest && check.Known < *highest) {
            const data::TGrpInfo* tutorial = groups.TutorialGroup();
            // Without a tutorial group the name is empty and the message shows empty quotes.
            const std::string name =
                tutorial ? data::Cp1252ToUtf8(tutorial->DisplayName(english)) : std::string();
            check.Message = NewTutorialLevelsMessage(english, check.Known, *highest, name);
            // Raised only after the message has used the old number for its first new level.
            check.Known = *highest;
        }
    }
    // Runs on every path, so the players also get the known number when no server is reachable.
    players.SetTutorialLevels(check.Known);
    return check;
}

}  // namespace grubnik::server
