// Reads [[gate]], [[question]] and [[param]] entries into the level description's gate records,
// question-mark texts and cell-parameter grid.
#include "tools/levelsource/source_entries.h"

#include <array>
#include <limits>

#include "tools/levelsource/level_fields.h"

namespace grubnik::tools {
namespace {

// Fills the gates, question texts and cell parameters of a level from its entry tables.
// ReadEntries goes through the three kinds in a fixed order and passes each entry to the reader
// for its kind, which refuses unknown keys before it looks at values. Questions and params share
// the CellParams grid: a question stores the index of its text there, a param its plain value, and
// SetCellParam lets a cell be set once. Gates are checked against the map's width and height, so
// the map must be in the record first.
constexpr std::array<std::string_view, 6> GateKeys = {"x", "y", "kind", "label", "targets", "exit"};
// CheckKeys refuses whatever is not listed, so a key newly read by ReadQuestion must be added here
// too; the same holds for the other two lists.
constexpr std::array<std::string_view, 7> QuestionKeys = {
    "x", "y", "number", "heading_de", "text_de", "heading_en", "text_en"};
constexpr std::array<std::string_view, 3> ParamKeys = {"x", "y", "value"};

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

struct Cell {
    int X, Y;
};

// Map is the level's own Width x Height, used for gates; Storage is the full StorageSize square,
// used for questions and params.
enum class Area { Map, Storage };

// Reads x and y and checks that they lie inside the map, or for cell parameters inside the
// stored grid (level files may keep parameters of cells beyond the map).
Cell CellOf(const SourceContext& ctx, const toml::table& entry, const TPFInfo& info,
            std::string_view kind, Area area) {
    // Read with the full 32-bit range so that a coordinate off the map reaches the message below,
    // which names the size, and not the general range error.
    const auto x = ctx.IntegerAt(entry, "x", Int32Min, Int32Max);
    const auto y = ctx.IntegerAt(entry, "y", Int32Min, Int32Max);
    const int width = area == Area::Map ? info.Width : StorageSize;
    const int height = area == Area::Map ? info.Height : StorageSize;
    // Coordinates count from 0: on a map 40 wide, x = 39 passes and x = 40 fails. The casts at the
    // end lose nothing because this check came first.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        // The node exists, as IntegerAt has already failed if x was missing.
        ctx.Fail(*entry.get("x"), std::string(kind) + " at " + std::to_string(x) + "," +
                                      std::to_string(y) + " lies outside the " +
                                      std::to_string(width) + " x " + std::to_string(height) +
                                      (area == Area::Map ? " map" : " cell grid"));
    }
    return {static_cast<int>(x), static_cast<int>(y)};
}

void ReadGate(const SourceContext& ctx, const toml::table& entry, TPFInfo& info) {
    ctx.CheckKeys(entry, " in [[gate]]", [](std::string_view k) { return IsOneOf(GateKeys, k); });
    const Cell cell = CellOf(ctx, entry, info, "gate", Area::Map);
    // A null pointer means no gate in this cell, so a filled slot reveals a second entry for it.
    auto& slot = info.Gates[CellIndex(cell.X, cell.Y)];
    if (slot)
        ctx.Fail(entry,
                 "a second gate at " + std::to_string(cell.X) + "," + std::to_string(cell.Y));
    const toml::node* labelNode = entry.get("label");
    if (labelNode == nullptr) ctx.Fail(entry, "missing 'label'");
    // Level files may hold any byte here; the game reads one outside A..Z a..z 0..9 as label 0.
    const std::string label = ctx.Text(*labelNode, "label");
    // The label is in code page 1252 by now, one byte per character, so "é" has size 1 although it
    // takes two bytes in UTF-8. An empty label is refused too.
    if (label.size() != 1) ctx.Fail(*labelNode, "label must be one character");
    slot = std::make_unique<TPFGate>();
    // kind is 0 when left out, while exit below is 1. The range 0..255 lets both fit a byte.
    slot->Kind =
        static_cast<std::uint8_t>(ctx.OptionalIntegerAt(entry, "kind", 0, 255).value_or(0));
    slot->Label = label[0];
    if (const toml::node* targets = entry.get("targets")) {
        slot->Targets = ctx.Text(*targets, "targets");
    }
    slot->Exit =
        static_cast<std::uint8_t>(ctx.OptionalIntegerAt(entry, "exit", 0, 255).value_or(1));
}

void SetCellParam(const SourceContext& ctx, const toml::table& entry, TPFInfo& info, Cell cell,
                  std::int32_t value) {
    std::int32_t& param = info.CellParams[CellIndex(cell.X, cell.Y)];
    // -1 marks a free cell. As both kinds use this grid, a param on a cell that already has a
    // question fails here.
    if (param != -1) {
        ctx.Fail(entry, "cell " + std::to_string(cell.X) + "," + std::to_string(cell.Y) +
                            " already has a parameter");
    }
    param = value;
}

void ReadQuestion(const SourceContext& ctx, const toml::table& entry, TPFInfo& info) {
    ctx.CheckKeys(entry, " in [[question]]",
                  [](std::string_view k) { return IsOneOf(QuestionKeys, k); });
    // Taken before the text is appended, so it is the position the text will get: 0 for the first
    // question, 1 for the second.
    const auto index = static_cast<std::int32_t>(info.FrageZchnTexte.size());
    // A text no cell points at is still kept: x and y may be left out together.
    if (entry.get("x") != nullptr || entry.get("y") != nullptr) {
        // If just one of x and y is given, CellOf reports the other as missing.
        SetCellParam(ctx, entry, info, CellOf(ctx, entry, info, "question", Area::Storage), index);
    }
    TFrageZchnText text;
    // Without a number the text gets its own index, so the third question gets 2.
    text.Number = static_cast<std::int32_t>(
        ctx.OptionalIntegerAt(entry, "number", Int32Min, Int32Max).value_or(index));
    const std::array<std::pair<std::string_view, std::string*>, 4> texts = {{
        {"heading_de", &text.HeadingDeu},
        {"text_de", &text.TextDeu},
        {"heading_en", &text.HeadingEng},
        {"text_en", &text.TextEng},
    }};
    // The pointers lead into the local text, so this must be done before it is moved into the
    // list. A key left out keeps the field's initial value.
    for (const auto& [key, target] : texts) {
        if (const toml::node* node = entry.get(key)) *target = ctx.Text(*node, key);
    }
    info.FrageZchnTexte.push_back(std::move(text));
}

void ReadParam(const SourceContext& ctx, const toml::table& entry, TPFInfo& info) {
    ctx.CheckKeys(entry, " in [[param]]", [](std::string_view k) { return IsOneOf(ParamKeys, k); });
    const Cell cell = CellOf(ctx, entry, info, "param", Area::Storage);
    if (entry.get("value") == nullptr) ctx.Fail(entry, "missing 'value'");
    const auto value = ctx.Integer(*entry.get("value"), "value", Int32Min, Int32Max);
    // Stored, -1 would look like a free cell, and a later entry could take the cell unnoticed.
    if (value == -1) ctx.Fail(*entry.get("value"), "value -1 means no parameter: leave it out");
    SetCellParam(ctx, entry, info, cell, static_cast<std::int32_t>(value));
}

using EntryReader = void (*)(const SourceContext&, const toml::table&, TPFInfo&);

}  // namespace

void ReadEntries(const SourceContext& ctx, const toml::table& root, TPFInfo& info) {
    // Questions come before params, so when the two clash over a cell the error names the param's
    // line, wherever it stands in the source.
    const std::array<std::pair<std::string_view, EntryReader>, 3> kinds = {{
        {key::Gate, ReadGate},
        {key::Question, ReadQuestion},
        {key::Param, ReadParam},
    }};
    for (const auto& [name, read] : kinds) {
        const toml::node* node = root.get(name);
        if (node == nullptr) continue;
        const std::string what = "[[" + std::string(name) + "]]";
        // Array refuses a single [gate] table, and Table refuses plain values inside a list.
        for (const toml::node& entry : ctx.Array(*node, what))
            read(ctx, ctx.Table(entry, what), info);
    }
}

}  // namespace grubnik::tools
