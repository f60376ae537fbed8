// Level files for the tools: names, reading with the format version, version-1 codes.
#include "tools/levelsource/level_files.h"

#include <charconv>
#include <memory>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/value_stream.h"
#include "engine/level.h"

namespace grubnik::tools {
namespace {

// Gets level files into a TPFInfo and brings a TPFInfo into the form a file of a given version
// would yield. The numbers LevelNumbersFromName takes from a file name are what ReadLevelFile
// expects in the header, so a file under the wrong name is refused. ReadLevelFile reads the header
// itself to learn the format and to give exact errors, then hands the whole payload to ReadLevel.
// AsReadFromFile and ToVersion1Codes need no file and change a level in memory.
std::optional<std::int32_t> Number(std::string_view digits) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end is compared too: "12a" would otherwise pass as 12. A leading minus is accepted here and
    // left to the caller.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Describe(const std::filesystem::path& file, std::string_view problem) {
    return file.string() + ": " + std::string(problem);
}

}  // namespace

std::optional<LevelNumbers> LevelNumbersFromName(const std::filesystem::path& file) {
    constexpr std::string_view Prefix = "Level-";
    const std::string name = file.filename().string();
    if (file.extension() != ".zkv3" || !name.starts_with(Prefix)) return std::nullopt;
    // 5 is the length of ".zkv3". The prefix has no dot, so it cannot overlap the extension and
    // the length cannot fall below zero. "Level-7-12.zkv3" leaves "7-12".
    const std::string_view stem =
        std::string_view(name).substr(Prefix.size(), name.size() - Prefix.size() - 5);
    const std::size_t dash = stem.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto group = Number(stem.substr(0, dash));
    const auto level = Number(stem.substr(dash + 1));
    // "7--12" splits at its first dash into 7 and -12, which parses as a number and is refused
    // only here.
    if (!group || !level || *group < 0 || *level < 0) return std::nullopt;
    return LevelNumbers{*group, *level};
}

LevelFileResult ReadLevelFile(const std::filesystem::path& file, LevelNumbers numbers,
                              TPFInfo& info, NewerFormat newer) {
    data::Bytes payload;
    if (!data::LoadContainer(file, payload, config::ContentPassword)) {
        return {0, Describe(file, "cannot open the level file (missing or not a level file)")};
    }
    // These reads must keep the order marker, group, level, format. They use up nothing of the
    // payload, which ReadLevel later gets from its first byte.
    data::ValueReader header(payload);
    const std::string marker = header.ReadString();
    const std::int32_t group = header.ReadInt();
    const std::int32_t level = header.ReadInt();
    const std::int32_t format = header.ReadInt();
    if (!header.Ok() || marker != config::LevelMarker) {
        return {0, Describe(file, "not a level file (its header is wrong)")};
    }
    if (group != numbers.Group || level != numbers.Level) {
        return {0, Describe(file, "holds group " + std::to_string(group) + ", level " +
                                      std::to_string(level) + ", not group " +
                                      std::to_string(numbers.Group) + ", level " +
                                      std::to_string(numbers.Level))};
    }
    const bool readAsGame = newer == NewerFormat::AsGame && format > NewestLevelFormat;
    // A format below 1 is refused in both modes; one above the newest passes only with AsGame.
    if (format < 1 || (format > NewestLevelFormat && !readAsGame)) {
        return {0, Describe(file, "level format " + std::to_string(format) + " is not one of 1.." +
                                      std::to_string(NewestLevelFormat))};
    }
    if (ReadLevel(payload, group, level, info) != LevelLoadError::None) {
        return {0, Describe(file, "the level file is damaged")};
    }
    info.Group = group;
    info.Level = level;
    return {format, {}};
}

// Writes the level to a payload and reads that back, so what a version drops or translates is
// decided by WriteLevel and ReadLevel alone and needs no second list here.
void AsReadFromFile(TPFInfo& info, int format) {
    const data::Bytes payload = WriteLevel(info, format);
    auto back = std::make_unique<TPFInfo>();
    // What WriteLevel gives, ReadLevel takes: the record is only replaced when that holds.
    if (ReadLevel(payload, info.Group, info.Level, *back) == LevelLoadError::None) {
        info = std::move(*back);
    }
}

// Works in place and keeps no mark that it ran, so a second call would translate codes that are
// already translated. Cells beyond Width and Height stay untouched.
void ToVersion1Codes(TPFInfo& info) {
    for (int x = 0; x < info.Width; ++x) {
        for (int y = 0; y < info.Height; ++y) {
            ElementCode& code = info.Codes[CellIndex(x, y)];
            code = Version1CodeOfPlayCode(code);
        }
    }
    // The second condition keeps the loop inside Muster when the count is larger than the number
    // of slots.
    for (int p = 0; p < info.MusterAnzahl && p < PatternSlots; ++p) {
        for (auto& column : info.Muster[p]) {
            for (std::int16_t& code : column) {
                code = static_cast<std::int16_t>(
                    Version1CodeOfPlayCode(static_cast<ElementCode>(code)));
            }
        }
    }
}

}  // namespace grubnik::tools
