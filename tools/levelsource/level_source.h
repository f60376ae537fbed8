// The TOML level source: a readable text form of a level description. Reading checks it and fills
// a TPFInfo with codes and single-byte texts; writing turns a TPFInfo back into source text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/level.h"
#include "engine/types.h"

namespace grubnik::tools {

// A problem in a source file, reported as "file:line: message" ("file: message" when no line
// applies, as for an unreadable file).
struct SourceError {
    std::string File;
    int Line = 0;
    std::string Message;

    [[nodiscard]] std::string Text() const;
};

struct SourceResult {
    int Format = NewestLevelFormat;  // the level file version the source asks for
    std::optional<SourceError> Error;

    [[nodiscard]] bool Ok() const { return !Error.has_value(); }
};

// Parses `text` (named `fileName` in errors) into `info`, which is reset first. On failure `info`
// holds a partly read level.
[[nodiscard]] SourceResult ParseLevelSource(std::string_view text, const std::string& fileName,
                                            TPFInfo& info);
// Reads and parses a source file.
[[nodiscard]] SourceResult ReadLevelSource(const std::filesystem::path& file, TPFInfo& info);

// Source text for `info` to be written as level file version `format`. The codes are written as
// held, so a version-1 level must hold version-1 file codes (see ToVersion1Codes).
std::string WriteLevelSource(const TPFInfo& info, int format);

}  // namespace grubnik::tools
