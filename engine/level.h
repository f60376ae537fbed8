// Level files and the start of an attempt: reading and writing the level format (versions 1..5)
// into the level description, copying it into the playfield, and rebuilding every cell.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "data/value_stream.h"
#include "engine/types.h"

namespace grubnik {

struct World;

inline constexpr int NewestLevelFormat = 5;

enum class LevelLoadError {
    None,
    NoLevelFile,  // missing, or the container could not open it
    ReadError,    // wrong marker, group or level, a wrong tag, a short or impossible file
};

struct LevelLoadResult {
    LevelLoadError Error = LevelLoadError::None;
    std::string FileName;  // the level file's name, for the message that reports a failure
    [[nodiscard]] bool Ok() const { return Error == LevelLoadError::None; }
};

// Reads a level payload (the value stream inside the container) into `info`.
// A file of a newer format than 5 stops after its version and keeps the rest of `info`.
[[nodiscard]] LevelLoadError ReadLevel(std::span<const std::uint8_t> payload, std::int32_t group,
                                       std::int32_t level, TPFInfo& info);
// Writes `info` as a level payload of the given format version 1..5.
data::Bytes WriteLevel(const TPFInfo& info, int version = NewestLevelFormat);

// Version 1 numbered the elements differently: the play code a version-1 file code is read as
// (0 for codes version 1 did not have), and back (0 for elements version 1 did not have).
ElementCode PlayCodeOfVersion1Code(std::int32_t fileCode);
ElementCode Version1CodeOfPlayCode(ElementCode playCode);

// Reads "Level-GGGG-LLLLL.zkv3" from `folder` into world.Info.
LevelLoadResult LoadLevel(World& world, const std::filesystem::path& folder, std::int32_t group,
                          std::int32_t level);
// Writes `info` as a level file (content password) into `file`.
[[nodiscard]] bool SaveLevel(const TPFInfo& info, const std::filesystem::path& file,
                             int version = NewestLevelFormat);

// Copies the level parameters (and with `withGrid` the size, code grid and gate grid) into the
// playfield state.
void ApplyLevel(World& world, bool withGrid);
// Rebuilds every cell and all playfield state for a new attempt.
void StartLevel(World& world);

}  // namespace grubnik
