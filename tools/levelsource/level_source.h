// The TOML level source: a readable text form of a level description. Reading checks it and fills
// a TPFInfo with codes and single-byte texts; writing turns a TPFInfo back into source text.
//
// Beyond the usual form, a source can say everything a level file may hold, so that a dumped file
// compiles back to the same payload (older sources read as before):
// - codes given as numbers in [legend] may be 0..65535, and in Muster -32768..32767; codes above
//   the catalogue's last are elements the game does not know;
// - a [[gate]]'s label is any one character of code page 1252 (written "\u0000" for none), its
//   targets any such text, and its exit 0..255;
// - [[param]] and [[question]] cells may lie anywhere in the 82 x 82 cell grid, beyond the map.
// A source is at most 1 MiB, and its dotted keys and table headers have at most 32 parts.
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
