// Reads a level source: the top-level fields, the legend and map, patterns and tips. The entries
// ([[gate]], [[question]], [[param]]) are read in source_entries.cpp.
#include <limits>
#include <map>

#include "engine/catalogue.h"
#include "tools/levelsource/legend.h"
#include "tools/levelsource/level_fields.h"
#include "tools/levelsource/source_context.h"
#include "tools/levelsource/source_entries.h"
#include "tools/levelsource/source_limits.h"
#include "tools/levelsource/text_file.h"

namespace grubnik::tools {
namespace {

using Legend = std::map<char32_t, ElementCode>;

// Builds a level record from TOML text. ReadLevelSource loads the file and passes its text to
// ParseLevelSource, which resets the record, checks the limits on the raw text, parses it into a
// tree and lets ReadSource fill the record part by part. The legend is read before the map, which
// looks up its characters there, and the entries come last because gates are checked against the
// map's size. Problems met while parsing or reading are thrown and become the result's Error in
// ParseLevelSource.
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// The parameter names come from the field tables, so a new field is accepted without a change
// here. A new key constant must also be added to Keys, or a source using it is refused.
bool IsTopLevelKey(std::string_view name) {
    static constexpr std::array<std::string_view, 11> Keys = {
        key::Format, key::Group,  key::Level, key::Muster,   key::TippsDeu, key::TippsEng,
        key::Map,    key::Legend, key::Gate,  key::Question, key::Param};
    const auto named = [name](const auto& field) { return field.Name == name; };
    return IsOneOf(Keys, name) || std::any_of(TextFields.begin(), TextFields.end(), named) ||
           std::any_of(IntFields.begin(), IntFields.end(), named) ||
           std::any_of(BoolFields.begin(), BoolFields.end(), named);
}

void ReadParameters(const SourceContext& ctx, const toml::table& root, TPFInfo& info) {
    for (const TextField& f : TextFields) {
        // A text or integer left out keeps the value of the fresh record, and no error is raised.
        if (const toml::node* node = root.get(f.Name)) info.*f.Member = ctx.Text(*node, f.Name);
    }
    for (const IntField& f : IntFields) {
        if (const toml::node* node = root.get(f.Name)) {
            // The only limit is what 32 bits hold, which makes the cast exact; no field has a
            // range of its own here.
            info.*f.Member =
                static_cast<std::int32_t>(ctx.Integer(*node, f.Name, Int32Min, Int32Max));
        }
    }
    for (const BoolField& f : BoolFields) {
        const toml::node* node = root.get(f.Name);
        // Unlike the loops above, this one assigns even when the key is missing, so the table's
        // default wins over the record's initial value.
        info.*f.Member = node != nullptr ? ctx.Boolean(*node, f.Name) : f.Default;
    }
}

Legend ReadLegend(const SourceContext& ctx, const toml::table& root) {
    Legend legend;
    // The defaults go in first so that the source needs to list only symbols it adds or changes.
    for (const LegendEntry& entry : DefaultLegend()) legend.emplace(entry.Symbol, entry.Code);
    const toml::node* node = root.get(key::Legend);
    if (node == nullptr) return legend;
    for (const auto& [name, value] : ctx.Table(*node, "legend")) {
        const std::u32string symbol = DecodeUtf8(name.str());
        // One map cell is one code point, so a longer key could not match. Line breaks are refused
        // because SplitRows uses them up as row ends.
        if (symbol.size() != 1 || symbol[0] == U'\n' || symbol[0] == U'\r') {
            ctx.Fail(value,
                     "legend key '" + std::string(name.str()) + "' must be a single character");
        }
        // Assignment, not emplace, so that the source's entry replaces a default for the same
        // symbol.
        legend[symbol[0]] =
            static_cast<ElementCode>(ctx.Code(value, 0, std::numeric_limits<ElementCode>::max()));
    }
    return legend;
}

// Splits at '\n' and drops a '\r' before it, so both kinds of line end give the same rows.
// "ab\ncd\n" gives "ab", "cd" and an empty row, which is removed at the end.
std::vector<std::u32string> SplitRows(std::string_view text) {
    std::vector<std::u32string> rows;
    std::size_t start = 0;
    // With <= a text that ends in a line break still yields its last, empty row, and an empty text
    // yields one empty row, which is then removed and leads to "map is empty".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // Decoded to code points so that a row's size is its number of cells, however many bytes a
        // symbol takes.
        rows.push_back(DecodeUtf8(row));
        start = end + 1;
    }
    // Only one empty row is removed. A further blank line stays and fails ReadMap's width check.
    if (!rows.empty() && rows.back().empty()) rows.pop_back();  // the line break before """
    return rows;
}

void ReadMap(const SourceContext& ctx, const toml::table& root, const Legend& legend,
             TPFInfo& info) {
    const toml::node* node = root.get(key::Map);
    if (node == nullptr) ctx.Fail(1, "missing 'map'");
    const std::vector<std::u32string> rows = SplitRows(ctx.Utf8(*node, "map"));
    if (rows.empty()) ctx.Fail(*node, "map is empty");
    // The first row sets the width that the others must match. An empty first row gives 0 and is
    // refused below.
    const auto width = static_cast<int>(rows[0].size());
    const auto height = static_cast<int>(rows.size());
    if (width < 1 || width > StorageSize) {
        ctx.Fail(*node, "map is " + std::to_string(width) + " wide; a level is 1.." +
                            std::to_string(StorageSize) + " cells wide");
    }
    if (height > StorageSize) {
        // Rows count from 0, so index StorageSize is the first row too many, and the error points
        // at it.
        ctx.Fail(ctx.MapRowLine(*node, StorageSize), "map has " + std::to_string(height) +
                                                         " rows; a level is 1.." +
                                                         std::to_string(StorageSize) + " high");
    }
    // Both size checks must come before this loop, since it writes into a grid of StorageSize
    // cells each way.
    for (int y = 0; y < height; ++y) {
        const std::u32string& row = rows[y];
        if (static_cast<int>(row.size()) != width) {
            ctx.Fail(ctx.MapRowLine(*node, y),
                     "map row " + std::to_string(y + 1) + " has " + std::to_string(row.size()) +
                         " characters, row 1 has " + std::to_string(width));
        }
        for (int x = 0; x < width; ++x) {
            // A character without an entry is an error; no element stands in for it.
            const auto found = legend.find(row[x]);
            if (found == legend.end()) {
                ctx.Fail(ctx.MapRowLine(*node, y),
                         "unknown legend character '" + EncodeUtf8(row[x]) + "' in map row " +
                             std::to_string(y + 1) + ", column " + std::to_string(x + 1));
            }
            info.Codes[CellIndex(x, y)] = found->second;
        }
    }
    // Set only after the whole map has passed, although the codes were stored along the way.
    info.Width = width;
    info.Height = height;
}

void ReadPatterns(const SourceContext& ctx, const toml::table& root, TPFInfo& info) {
    const toml::node* node = root.get(key::Muster);
    if (node == nullptr) return;
    const toml::array& patterns = ctx.Array(*node, key::Muster);
    if (patterns.size() > PatternSlots) {
        ctx.Fail(*node, "Muster holds " + std::to_string(patterns.size()) + " patterns; at most " +
                            std::to_string(PatternSlots) + " fit");
    }
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const toml::array& codes = ctx.Array(patterns[p], "a pattern");
        // A short pattern is not filled up: fewer than nine codes are refused just as more are.
        if (codes.size() != PatternCodes) {
            ctx.Fail(patterns[p], "a pattern holds 9 codes, not " + std::to_string(codes.size()));
        }
        // File order: column by column, each from the row above to the row below.
        for (int i = 0; i < PatternCodes; ++i) {
            // Code 5 of the list goes to [1][2], the second column's bottom row. Codes may be
            // negative here, unlike in the legend, because the patterns hold signed 16-bit values.
            info.Muster[p][i / 3][i % 3] = static_cast<std::int16_t>(
                ctx.Code(codes[i], std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max()));
        }
    }
    info.MusterAnzahl = static_cast<std::int32_t>(patterns.size());
}

void ReadTips(const SourceContext& ctx, const toml::table& root, std::string_view name,
              std::array<std::string, TipCount>& tips) {
    const toml::node* node = root.get(name);
    if (node == nullptr) return;
    const toml::array& texts = ctx.Array(*node, name);
    if (texts.size() > TipCount) {
        ctx.Fail(*node, std::string(name) + " holds " + std::to_string(texts.size()) +
                            " tips; at most " + std::to_string(TipCount) + " fit");
    }
    // The place in the list decides the slot, so an empty string is the way to skip a tip. Slots
    // past the end of the list keep their initial text.
    for (std::size_t i = 0; i < texts.size(); ++i) tips[i] = ctx.Text(texts[i], "a tip");
}

int ReadSource(const SourceContext& ctx, const toml::table& root, TPFInfo& info) {
    // Done first, so that a mistyped "map" is reported as an unknown key and not as a missing map.
    ctx.CheckKeys(root, "", IsTopLevelKey);
    int format = NewestLevelFormat;
    if (const toml::node* node = root.get(key::Format)) {
        // Checked here and not through Integer, so that a wrong type and a wrong number give the
        // same message.
        const auto value = node->value_exact<std::int64_t>();
        if (!value || *value < 1 || *value > NewestLevelFormat) {
            ctx.Fail(*node,
                     "format must be a level file version 1.." + std::to_string(NewestLevelFormat));
        }
        format = static_cast<int>(*value);
    }
    // Both keys are required and may not be negative, which agrees with what LevelNumbersFromName
    // accepts.
    for (auto [name, member] :
         {std::pair{key::Group, &TPFInfo::Group}, std::pair{key::Level, &TPFInfo::Level}}) {
        const toml::node* node = root.get(name);
        if (node == nullptr) ctx.Fail(1, "missing '" + std::string(name) + "'");
        info.*member = static_cast<std::int32_t>(ctx.Integer(*node, name, 0, Int32Max));
    }
    ReadParameters(ctx, root, info);
    ReadMap(ctx, root, ReadLegend(ctx, root), info);
    ReadPatterns(ctx, root, info);
    ReadTips(ctx, root, key::TippsDeu, info.TippsDeu);
    ReadTips(ctx, root, key::TippsEng, info.TippsEng);
    ReadEntries(ctx, root, info);
    return format;
}

}  // namespace

SourceResult ParseLevelSource(std::string_view text, const std::string& fileName, TPFInfo& info) {
    // Needed for more than tidiness: gates or cell parameters left from an earlier level would be
    // taken for duplicates of the new entries.
    info = TPFInfo{};
    SourceResult result;
    // Must come before toml::parse, which the limits protect.
    result.Error = CheckSourceLimits(text, fileName);
    if (result.Error) return result;
    const SourceContext ctx(text, fileName);
    try {
        const toml::table root = toml::parse(text, std::string_view(fileName));
        // Assigned only if ReadSource returns, so after an error Format is still the newest
        // version.
        result.Format = ReadSource(ctx, root, info);
    } catch (const toml::parse_error& e) {
        result.Error = SourceError{fileName, std::max(1, static_cast<int>(e.source().begin.line)),
                                   std::string(e.description())};
    } catch (const SourceFailure& failure) {
        result.Error = failure.Error;
    }
    return result;
}

SourceResult ReadLevelSource(const std::filesystem::path& file, TPFInfo& info) {
    // Reset here as well, because an unreadable file returns before ParseLevelSource could do it.
    info = TPFInfo{};
    const TextFileResult read = ReadTextFile(file, MaxSourceBytes);
    if (!read.Ok()) {
        SourceResult result;
        result.Error = SourceError{file.string(), 0, read.Error};
        return result;
    }
    return ParseLevelSource(read.Text, file.string(), info);
}

}  // namespace grubnik::tools
