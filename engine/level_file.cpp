// The level file: the value order of format versions 1..5, described once and walked by a
// reading and a writing side, plus loading and saving through the protected container.
#include <algorithm>
#include <array>
#include <memory>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/file_names.h"
#include "engine/level.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Version 1 numbered the elements differently; every code outside these ranges became Leer.
struct OldCodeRange {
    std::int32_t FileFirst, FileLast;
    ElementCode PlayFirst;
};
constexpr std::array<OldCodeRange, 9> OldCodeTable{{
    {1, 27, 1},
    {28, 36, 298},
    {61, 65, 61},
    {81, 81, 102},
    {82, 89, 82},
    {127, 132, 127},
    {133, 140, 255},
    {147, 173, 155},
    {255, 354, 319},
}};

constexpr int MaxLevelSide = StorageSize;
// Smallest encoding of a question-mark text: one integer and four strings of two bytes each.
constexpr std::size_t MinQuestionTextBytes = 10;

int TipPairs(int version) {
    return version >= 4 ? TipCount : version == 3 ? 5 : 0;
}

// Reading side. Impossible values count as read errors just like a wrong tag; loops are bounded by
// the storage, and counts by what the payload can still hold, so nothing hostile gets far.
class LoadIo {
public:
    explicit LoadIo(std::span<const std::uint8_t> payload) : in_(payload) {}

    void Int(std::int32_t& value) { value = in_.ReadInt(); }
    void Byte(std::uint8_t& value) { value = static_cast<std::uint8_t>(in_.ReadInt()); }
    void Bool(bool& value) { value = in_.ReadBool(); }
    void Text(std::string& value) { value = in_.ReadString(); }
    void Char(char& value) { value = in_.ReadChar(); }
    template <typename T>
    void Code(T& code) {
        const std::int32_t raw = in_.ReadInt();
        code = static_cast<T>(oldCodes_ ? PlayCodeOfVersion1Code(raw) : raw);
    }
    // A present-flag, then the record when it is there.
    TPFGate* Optional(std::unique_ptr<TPFGate>& gate) {
        if (!in_.ReadBool()) return nullptr;
        gate = std::make_unique<TPFGate>();
        return gate.get();
    }
    template <typename T>
    void Count(std::vector<T>& entries, std::size_t minBytesPerEntry) {
        const std::int32_t count = in_.ReadInt();
        Require(count >= 0 &&
                static_cast<std::size_t>(count) <= in_.Remaining() / minBytesPerEntry);
        if (Ok()) entries.resize(static_cast<std::size_t>(count));
    }
    void CellParams(std::array<std::int32_t, CellCount>& params);

    void Require(bool condition) { valid_ = valid_ && condition; }
    [[nodiscard]] bool Ok() const { return valid_ && in_.Ok(); }
    void TranslateOldCodes(bool on) { oldCodes_ = on; }

private:
    data::ValueReader in_;
    bool valid_ = true;
    bool oldCodes_ = false;
};

void LoadIo::CellParams(std::array<std::int32_t, CellCount>& params) {
    // Every entry costs at least its flag byte, and a failed read ends the loop.
    while (Ok() && in_.ReadBool()) {
        const std::int32_t x = in_.ReadInt();
        const std::int32_t y = in_.ReadInt();
        const std::int32_t value = in_.ReadInt();
        Require(InStorage(x, y));
        if (Ok()) params[CellIndex(x, y)] = value;
    }
}

// Writing side: the same calls, with codes written exactly as they are held.
class SaveIo {
public:
    explicit SaveIo(data::Bytes& out) : out_(out) {}

    void Int(std::int32_t value) { out_.WriteInt(value); }
    void Byte(std::uint8_t value) { out_.WriteInt(value); }
    void Bool(bool value) { out_.WriteBool(value); }
    void Text(const std::string& value) { out_.WriteString(value); }
    void Char(char value) {
        out_.WriteString(value == '\0' ? std::string() : std::string(1, value));
    }
    template <typename T>
    void Code(T code) {
        out_.WriteInt(code);
    }
    const TPFGate* Optional(const std::unique_ptr<TPFGate>& gate) {
        out_.WriteBool(gate != nullptr);
        return gate.get();
    }
    template <typename T>
    void Count(const std::vector<T>& entries, std::size_t) {
        out_.WriteInt(static_cast<std::int32_t>(entries.size()));
    }
    void CellParams(const std::array<std::int32_t, CellCount>& params);

    void Require(bool) {}
    [[nodiscard]] bool Ok() const { return true; }

private:
    data::ValueWriter out_;
};

void SaveIo::CellParams(const std::array<std::int32_t, CellCount>& params) {
    for (int x = 0; x < StorageSize; ++x) {
        for (int y = 0; y < StorageSize; ++y) {
            const std::int32_t value = params[CellIndex(x, y)];
            if (value == -1) continue;
            out_.WriteBool(true);
            out_.WriteInt(x);
            out_.WriteInt(y);
            out_.WriteInt(value);
        }
    }
    out_.WriteBool(false);
}

// The level body after the header, in file order. `Info` is TPFInfo when reading and
// const TPFInfo when writing; a field a version lacks keeps the fresh record's default.
template <typename Io, typename Info>
void TransferTitlesAndTiming(Io& io, Info& info, int version) {
    io.Text(info.TitelDeu);
    if (version >= 2) io.Text(info.TitelEng);
    io.Text(info.Text1);
    io.Text(info.Text2);
    if (version >= 3) io.Text(info.Reserved);
    io.Int(info.PilzZeit);
    if (version >= 3) io.Int(info.GrasWert);
    io.Int(info.FliegenZeit);
    io.Int(info.MagicWallZeit);
    if (version >= 2) {
        io.Int(info.FeuerballLeben);
        io.Int(info.VulkanBasis);
        io.Int(info.VulkanStreuung);
    }
    if (version >= 5) io.Int(info.LichtZeit);
    io.Int(info.Zeit);
    io.Int(info.Benoetigt);
}

template <typename Io, typename Info>
void TransferPatterns(Io& io, Info& info) {
    io.Int(info.MusterAnzahl);
    io.Require(info.MusterAnzahl >= 0 && info.MusterAnzahl <= PatternSlots);
    const int count = std::clamp(info.MusterAnzahl, 0, PatternSlots);
    for (int p = 0; p < count && io.Ok(); ++p) {
        for (auto& column : info.Muster[p]) {
            for (auto& code : column) io.Code(code);
        }
    }
}

template <typename Io, typename Info>
void TransferScoring(Io& io, Info& info, int version) {
    io.Int(info.PunkteSekunde);
    io.Int(info.PunkteDiamant);
    if (version >= 2) {
        io.Int(info.PunkteSmaragd);
        io.Int(info.PunkteRubin);
    }
    if (version >= 5) {
        io.Int(info.PunkteFlieger);
        io.Int(info.PunkteKaefer);
        io.Int(info.PunkteJamJam);
        io.Int(info.PunkteFrosch);
    }
    io.Int(info.PunkteBall);
    if (version >= 2) io.Int(info.PunkteGlas);
    io.Int(info.PunktePyramide);
    io.Int(info.FurtherNumber);
}

template <typename Io, typename Info>
void TransferRules(Io& io, Info& info, int version) {
    if (version >= 2) {
        for (auto* filter : {&info.FilterStein, &info.FilterDiamant, &info.FilterSmaragd,
                             &info.FilterRubin, &info.FilterBall, &info.FilterGlas}) {
            io.Bool(*filter);
        }
    }
    if (version >= 5) {
        io.Bool(info.FliegerInSaeure);
        io.Bool(info.KaeferInSaeure);
        io.Bool(info.JamJamInSaeure);
        io.Bool(info.FroschInSaeure);
    }
    io.Int(info.Width);
    io.Int(info.Height);
    io.Require(info.Width >= 1 && info.Width <= MaxLevelSide);
    io.Require(info.Height >= 1 && info.Height <= MaxLevelSide);
    for (int tip = 0; tip < TipPairs(version); ++tip) {
        io.Text(info.TippsDeu[tip]);
        io.Text(info.TippsEng[tip]);
    }
}

template <typename Io, typename Info>
void TransferCells(Io& io, Info& info, int version) {
    const int width = std::clamp(info.Width, 0, StorageSize);
    const int height = std::clamp(info.Height, 0, StorageSize);
    for (int x = 0; x < width && io.Ok(); ++x) {
        for (int y = 0; y < height; ++y) {
            const int cell = CellIndex(x, y);
            io.Code(info.Codes[cell]);
            if (version < 2) continue;
            if (auto* gate = io.Optional(info.Gates[cell])) {
                io.Byte(gate->Kind);
                io.Char(gate->Label);
                io.Text(gate->Targets);
                io.Byte(gate->Exit);
            }
        }
    }
}

template <typename Io, typename Info>
void TransferQuestionsAndParams(Io& io, Info& info, int version) {
    if (version < 3) return;
    io.Count(info.FrageZchnTexte, MinQuestionTextBytes);
    for (auto& text : info.FrageZchnTexte) {
        if (!io.Ok()) return;
        io.Int(text.Number);
        io.Text(text.HeadingDeu);
        io.Text(text.TextDeu);
        io.Text(text.HeadingEng);
        io.Text(text.TextEng);
    }
    io.CellParams(info.CellParams);
}

template <typename Io, typename Info>
void TransferBody(Io& io, Info& info, int version) {
    TransferTitlesAndTiming(io, info, version);
    TransferPatterns(io, info);
    TransferScoring(io, info, version);
    TransferRules(io, info, version);
    if (!io.Ok()) return;
    TransferCells(io, info, version);
    TransferQuestionsAndParams(io, info, version);
}

}  // namespace

ElementCode PlayCodeOfVersion1Code(std::int32_t fileCode) {
    for (const OldCodeRange& range : OldCodeTable) {
        if (fileCode >= range.FileFirst && fileCode <= range.FileLast) {
            return static_cast<ElementCode>(range.PlayFirst + (fileCode - range.FileFirst));
        }
    }
    return 0;
}

ElementCode Version1CodeOfPlayCode(ElementCode playCode) {
    for (const OldCodeRange& range : OldCodeTable) {
        const std::int32_t offset = playCode - range.PlayFirst;
        if (offset >= 0 && offset <= range.FileLast - range.FileFirst) {
            return static_cast<ElementCode>(range.FileFirst + offset);
        }
    }
    return 0;
}

LevelLoadError ReadLevel(std::span<const std::uint8_t> payload, std::int32_t group,
                         std::int32_t level, TPFInfo& info) {
    LoadIo io(payload);
    std::string marker;
    std::int32_t fileGroup = 0, fileLevel = 0, version = 0;
    io.Text(marker);
    io.Int(fileGroup);
    io.Int(fileLevel);
    io.Int(version);
    if (!io.Ok() || marker != config::LevelMarker || fileGroup != group || fileLevel != level ||
        version < 1) {
        return LevelLoadError::ReadError;
    }
    if (version > NewestLevelFormat) {
        // A newer game wrote it: the header is all we understand. These two go before the
        // version in every format, so they are dropped here too.
        info.CellParams.fill(-1);
        info.FrageZchnTexte.clear();
        info.Group = group;
        info.Level = level;
        return LevelLoadError::None;
    }
    // Filled aside so that a file that fails halfway leaves the level held before untouched.
    auto fresh = std::make_unique<TPFInfo>();
    io.TranslateOldCodes(version == 1);
    TransferBody(io, *fresh, version);
    if (!io.Ok()) return LevelLoadError::ReadError;
    fresh->Group = group;
    fresh->Level = level;
    info = std::move(*fresh);
    return LevelLoadError::None;
}

data::Bytes WriteLevel(const TPFInfo& info, int version) {
    version = std::clamp(version, 1, NewestLevelFormat);
    data::Bytes payload;
    SaveIo io(payload);
    io.Text(std::string(config::LevelMarker));
    io.Int(info.Group);
    io.Int(info.Level);
    io.Int(version);
    TransferBody(io, info, version);
    return payload;
}

LevelLoadResult LoadLevel(World& world, const std::filesystem::path& folder, std::int32_t group,
                          std::int32_t level) {
    const std::filesystem::path file = folder / data::LevelFileName(group, level);
    LevelLoadResult result{LevelLoadError::None, file.string()};
    data::Bytes payload;
    if (!data::LoadContainer(file, payload, config::ContentPassword)) {
        result.Error = LevelLoadError::NoLevelFile;
        return result;
    }
    result.Error = ReadLevel(payload, group, level, world.Info);
    if (result.Ok()) {
        // The old gate records are gone; no cell may point at them until the next level start.
        world.GateGrid.fill(nullptr);
        for (TPFObject& obj : world.Pool) obj.Gate = nullptr;
    }
    return result;
}

bool SaveLevel(const TPFInfo& info, const std::filesystem::path& file, int version) {
    return data::SaveContainer(WriteLevel(info, version), file, config::ContentPassword);
}

}  // namespace grubnik
