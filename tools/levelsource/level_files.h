// Level files as the tools see them: group and level from a file name, reading a file together
// with its format version, and the codes a version-1 file holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/types.h"

namespace grubnik::tools {

struct LevelNumbers {
    std::int32_t Group = 0, Level = 0;
};

// "Level-GGGG-LLLLL.zkv3" (any number of digits) gives its group and level.
std::optional<LevelNumbers> LevelNumbersFromName(const std::filesystem::path& file);

struct LevelFileResult {
    int Format = 0;
    std::string Error;  // empty on success; otherwise a message that names the file

    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// How a tool treats a file of a format newer than the reader knows.
enum class NewerFormat {
    Refuse,  // a tool that shows the file's content must not pass off a half-read level
    AsGame,  // as the game: only the header is read, the rest of `info` stays as it was
};

// Reads a level file (content password) into `info`.
[[nodiscard]] LevelFileResult ReadLevelFile(const std::filesystem::path& file, LevelNumbers numbers,
                                            TPFInfo& info, NewerFormat newer = NewerFormat::Refuse);

// Makes `info` what the game holds after reading it back from a file of version `format`: fields
// the version lacks take their defaults, and version-1 codes are translated to play codes.
void AsReadFromFile(TPFInfo& info, int format);

// Turns the play codes of the map and patterns back into the codes a version-1 file holds, the
// reverse of the translation done when such a file is read.
void ToVersion1Codes(TPFInfo& info);

}  // namespace grubnik::tools
