// Writes a level description as TOML source: parameters, patterns, tips, a map in legend symbols
// (fresh symbols get [legend] entries) and the per-cell entries.
#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "data/codepage.h"
#include "tools/levelsource/legend.h"
#include "tools/levelsource/level_fields.h"
#include "tools/levelsource/level_source.h"

#include <toml++/toml.h>

namespace grubnik::tools {
namespace {

// Always on one line in double quotes, so that every text in a written source looks alike. A
// multi-line string would also lose a leading line break: TOML drops the one after its quotes.
std::string Quoted(std::string_view cp1252) {
    // Level texts are held in code page 1252 while TOML must be UTF-8, so they are converted
    // before the formatter adds quotes and escapes.
    const toml::value<std::string> value(data::Cp1252ToUtf8(cp1252));
    std::ostringstream out;
    out << toml::toml_formatter(value, toml::toml_formatter::default_flags &
                                           ~toml::format_flags::allow_literal_strings &
                                           ~toml::format_flags::allow_multi_line_strings);
    return out.str();
}

void WriteParameters(std::ostream& out, const TPFInfo& info, int format) {
    out << "format = " << format << "\ngroup = " << info.Group << "\nlevel = " << info.Level
        << '\n';
    // A text is left out only when it is empty and its table entry doesn't insist on it; the
    // numbers below follow the same rule with 0 in place of empty.
    for (const TextField& f : TextFields) {
        if (f.AlwaysWritten || !(info.*f.Member).empty()) {
            out << f.Name << " = " << Quoted(info.*f.Member) << '\n';
        }
    }
    for (const IntField& f : IntFields) {
        if (f.AlwaysWritten || info.*f.Member != 0)
            out << f.Name << " = " << info.*f.Member << '\n';
    }
    // Compared with the field's own default, not with false: a flag that defaults to true appears
    // only when it is false.
    for (const BoolField& f : BoolFields) {
        if (info.*f.Member != f.Default) {
            out << f.Name << " = " << (info.*f.Member ? "true" : "false") << '\n';
        }
    }
}

// Each pattern becomes one flat row of PatternCodes numbers, read in groups of three: i = 5 is
// Muster[p][1][2]. The wider gap before every third number only helps the eye. A MusterAnzahl
// above PatternSlots is cut to the rows that exist.
void WritePatterns(std::ostream& out, const TPFInfo& info) {
    if (info.MusterAnzahl <= 0) return;
    out << "Muster = [\n";
    for (int p = 0; p < info.MusterAnzahl && p < PatternSlots; ++p) {
        out << "    [";
        for (int i = 0; i < PatternCodes; ++i) {
            out << (i == 0 ? "" : i % 3 == 0 ? ",  " : ", ") << info.Muster[p][i / 3][i % 3];
        }
        out << "],\n";
    }
    out << "]\n";
}

void WriteTips(std::ostream& out, std::string_view name,
               const std::array<std::string, TipCount>& tips) {
    // Only empty tips at the end are dropped. One between two others stays as "", so the later
    // tips keep their positions: "a", "", "b", "" is written as ["a", "", "b"].
    int count = TipCount;
    while (count > 0 && tips[count - 1].empty()) --count;
    if (count == 0) return;
    out << name << " = [";
    for (int i = 0; i < count; ++i) out << (i == 0 ? "" : ", ") << Quoted(tips[i]);
    out << "]\n";
}

struct Symbols {
    // Holds the default symbols and the fresh ones alike, so WriteMap needs a single lookup per
    // cell.
    std::map<ElementCode, char32_t> ByCode;
    std::vector<LegendEntry> Fresh;  // need a [legend] entry
};

// Gives every code on the map a symbol, preferring the default legend. Fresh symbols are handed
// out row by row in order of first appearance, so the same level yields the same source each time.
// Cells outside Width x Height get none, as the map doesn't show them.
Symbols ChooseSymbols(const TPFInfo& info) {
    Symbols symbols;
    // emplace keeps the first entry, so if the legend listed a code twice, its earlier symbol
    // would be used.
    for (const LegendEntry& entry : DefaultLegend())
        symbols.ByCode.emplace(entry.Code, entry.Symbol);
    FreshSymbols fresh;
    for (int y = 0; y < info.Height; ++y) {
        for (int x = 0; x < info.Width; ++x) {
            const ElementCode code = info.Codes[CellIndex(x, y)];
            if (symbols.ByCode.contains(code)) continue;
            const auto symbol = fresh.Next();
            // Without a symbol the map could not be written without loss, so the whole write is
            // given up.
            if (!symbol) throw std::logic_error("out of map symbols");
            symbols.ByCode.emplace(code, *symbol);
            symbols.Fresh.push_back({*symbol, code});
        }
    }
    return symbols;
}

// Version-1 codes are numbered differently from the catalogue, so their legend uses numbers.
void WriteMap(std::ostream& out, const TPFInfo& info, const Symbols& symbols, bool byName) {
    // TOML drops the line break straight after the opening quotes, so the first row of the map
    // starts on a line of its own without adding an empty one.
    out << "map = \"\"\"\n";
    for (int y = 0; y < info.Height; ++y) {
        for (int x = 0; x < info.Width; ++x) {
            // at() finds every code because ChooseSymbols went over the same cells. The symbol
            // goes out unescaped, so one that TOML would have to escape, such as a backslash,
            // cannot serve.
            out << EncodeUtf8(symbols.ByCode.at(info.Codes[CellIndex(x, y)]));
        }
        out << '\n';
    }
    out << "\"\"\"\n";
    if (symbols.Fresh.empty()) return;
    out << "\n[legend]\n";
    for (const LegendEntry& entry : symbols.Fresh) {
        // An empty name means that the number is written: for all codes when byName is false,
        // otherwise for those NameOfCode has no name for.
        const std::string name = byName ? NameOfCode(entry.Code) : std::string();
        out << '"' << EncodeUtf8(entry.Symbol)
            << "\" = " << (name.empty() ? std::to_string(entry.Code) : Quoted(name)) << '\n';
    }
}

void WriteGates(std::ostream& out, const TPFInfo& info) {
    for (int x = 0; x < info.Width; ++x) {
        for (int y = 0; y < info.Height; ++y) {
            const TPFGate* gate = info.Gates[CellIndex(x, y)].get();
            if (gate == nullptr) continue;
            // int{} makes the stream print a number even if the field is a character-sized type,
            // and it refuses to compile if the conversion could lose values.
            out << "\n[[gate]]\nx = " << x << "\ny = " << y << "\nkind = " << int{gate->Kind}
                << "\nlabel = " << Quoted(std::string(1, gate->Label))
                << "\ntargets = " << Quoted(gate->Targets) << "\nexit = " << int{gate->Exit}
                << '\n';
        }
    }
}

// The cells to write entries for: the map's cells column by column, then the rest of the stored
// grid column by column, so that a usual level names cells on its map.
std::vector<int> CellsInWritingOrder(const TPFInfo& info) {
    // Clamping keeps both loops inside the stored grid even if the level's size is negative or too
    // large.
    const int width = std::clamp(info.Width, 0, StorageSize);
    const int height = std::clamp(info.Height, 0, StorageSize);
    std::vector<int> cells;
    cells.reserve(CellCount);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) cells.push_back(CellIndex(x, y));
    }
    for (int x = 0; x < StorageSize; ++x) {
        // Columns on the map resume below it, the others start at the top. With width 3 and height
        // 2, columns 0 to 2 begin at y = 2 and column 3 at y = 0, so no cell is listed twice or
        // missed.
        for (int y = x < width ? height : 0; y < StorageSize; ++y) cells.push_back(CellIndex(x, y));
    }
    return cells;
}

// Undoes CellIndex, so it relies on cells being numbered column by column: 2 * StorageSize + 5
// gives x = 2, y = 5.
void WriteCell(std::ostream& out, int cell) {
    out << "x = " << cell / StorageSize << "\ny = " << cell % StorageSize << '\n';
}

// Each question-mark text is written with the first cell that points at it; every other cell
// parameter becomes a [[param]] entry.
void WriteCellEntries(std::ostream& out, const TPFInfo& info) {
    const std::vector<int> cells = CellsInWritingOrder(info);
    const std::size_t texts = info.FrageZchnTexte.size();
    // -1 marks a text that no cell points at.
    std::vector<int> firstCell(texts, -1);
    for (const int cell : cells) {
        const std::int32_t param = info.CellParams[cell];
        if (param >= 0 && static_cast<std::size_t>(param) < texts && firstCell[param] < 0) {
            firstCell[param] = cell;
        }
    }
    // Texts are written in index order, including those without a cell, because a [[param]] entry
    // refers to a text by its plain index. If two cells hold 0, the first gives question 0 its x
    // and y, and the second becomes a [[param]] with value = 0.
    for (std::size_t i = 0; i < texts; ++i) {
        const TFrageZchnText& text = info.FrageZchnTexte[i];
        out << "\n[[question]]\n";
        if (firstCell[i] >= 0) WriteCell(out, firstCell[i]);
        if (text.Number != static_cast<std::int32_t>(i)) out << "number = " << text.Number << '\n';
        out << "heading_de = " << Quoted(text.HeadingDeu) << "\ntext_de = " << Quoted(text.TextDeu)
            << "\nheading_en = " << Quoted(text.HeadingEng)
            << "\ntext_en = " << Quoted(text.TextEng) << '\n';
    }
    for (const int cell : cells) {
        const std::int32_t param = info.CellParams[cell];
        const bool named =
            param >= 0 && static_cast<std::size_t>(param) < texts && firstCell[param] == cell;
        // -1 is the value of a cell without a parameter, so leaving it out loses nothing.
        if (param == -1 || named) continue;
        out << "\n[[param]]\n";
        WriteCell(out, cell);
        out << "value = " << param << '\n';
    }
}

}  // namespace

// The order matters: in TOML a key belongs to the last table header above it, so all top-level
// keys, the map included, must come before [legend], [[gate]] and the cell entries. A
// std::logic_error from ChooseSymbols passes through to the caller.
std::string WriteLevelSource(const TPFInfo& info, int format) {
    std::ostringstream out;
    WriteParameters(out, info, format);
    WritePatterns(out, info);
    WriteTips(out, "TippsDeu", info.TippsDeu);
    WriteTips(out, "TippsEng", info.TippsEng);
    WriteMap(out, info, ChooseSymbols(info), format >= 2);
    WriteGates(out, info);
    WriteCellEntries(out, info);
    return out.str();
}

}  // namespace grubnik::tools
