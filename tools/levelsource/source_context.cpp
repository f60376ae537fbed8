// Typed access to the TOML values of a level source, with "file:line: message" errors.
#include "tools/levelsource/source_context.h"

#include "data/codepage.h"
#include "engine/catalogue.h"

namespace grubnik::tools {
namespace {

// Fetches typed values from TOML nodes and turns a wrong type, a value out of range or a missing
// key into an error with its line. Both forms of Fail end in one throw of SourceFailure, which
// ParseLevelSource catches, so code after a failed check does not run and may dereference the
// value. Utf8, Array and Table return references into the parsed tree, which must outlive their
// use. The raw text is kept as a view beside the tree because MapRowLine needs to see how the map
// string was opened.
std::string_view LineAt(std::string_view text, int line) {
    std::size_t start = 0;
    // Steps over line - 1 line breaks. If the text has fewer lines, start becomes npos and the
    // result is empty.
    for (int i = 1; i < line && start != std::string_view::npos; ++i) {
        start = text.find('\n', start);
        if (start != std::string_view::npos) ++start;
    }
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find('\n', start);
    // The line break is cut off but a '\r' before it stays, which MapRowLine allows for.
    return text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
}

}  // namespace

std::string SourceError::Text() const {
    if (Line <= 0) return File + ": " + Message;
    return File + ":" + std::to_string(Line) + ": " + Message;
}

void SourceContext::Fail(int line, std::string message) const {
    throw SourceFailure{SourceError{file_, line, std::move(message)}};
}

void SourceContext::Fail(const toml::node& at, std::string message) const {
    Fail(LineOf(at), std::move(message));
}

int SourceContext::LineOf(const toml::node& node) {
    return std::max(1, static_cast<int>(node.source().begin.line));
}

int SourceContext::MapRowLine(const toml::node& map, int row) const {
    const auto begin = map.source().begin;
    const int line = LineOf(map);
    if (map.source().end.line == begin.line) return line;  // rows given with "\n" escapes
    // A multi-line string drops the line break right after its opening quotes.
    const std::string_view opening =
        LineAt(text_, line)
            .substr(std::min<std::size_t>(begin.column - 1, LineAt(text_, line).size()));
    // opening runs from the string's first quote to the end of that line. Three characters are the
    // bare quotes, and a fourth may be the '\r' of a CRLF line break.
    const bool rowsStartBelow = opening.size() == 3 || (opening.size() == 4 && opening[3] == '\r');
    return line + row + (rowsStartBelow ? 1 : 0);
}

std::int64_t SourceContext::Integer(const toml::node& node, std::string_view what, std::int64_t min,
                                    std::int64_t max) const {
    // value_exact does not convert, so 3.0 and true are refused as well.
    const auto value = node.value_exact<std::int64_t>();
    if (!value) Fail(node, std::string(what) + " must be an integer");
    // Both bounds are inclusive. Callers narrow the result with a plain cast and rely on this
    // check: a gate kind of 256 is reported here instead of wrapping to 0.
    if (*value < min || *value > max) {
        Fail(node, std::string(what) + " = " + std::to_string(*value) + " is outside " +
                       std::to_string(min) + ".." + std::to_string(max));
    }
    return *value;
}

bool SourceContext::Boolean(const toml::node& node, std::string_view what) const {
    const auto value = node.value_exact<bool>();
    if (!value) Fail(node, std::string(what) + " must be true or false");
    return *value;
}

const std::string& SourceContext::Utf8(const toml::node& node, std::string_view what) const {
    const auto* value = node.as_string();
    if (value == nullptr) Fail(node, std::string(what) + " must be a string");
    return value->get();
}

std::string SourceContext::Text(const toml::node& node, std::string_view what) const {
    const std::string& utf8 = Utf8(node, what);
    std::string cp1252 = data::Utf8ToCp1252(utf8);
    // Converting back and comparing finds any character lost on the way, since a lost one cannot
    // return as the same UTF-8.
    if (data::Cp1252ToUtf8(cp1252) != utf8) {
        Fail(node, std::string(what) + " has characters that code page 1252 cannot hold");
    }
    return cp1252;
}

// The bounds apply to a code given as a number; a name yields the catalogue's code as it stands.
std::int64_t SourceContext::Code(const toml::node& node, std::int64_t min, std::int64_t max) const {
    if (const auto* name = node.as_string()) {
        const auto code = ElementByName(name->get());
        if (!code) Fail(node, "unknown element name '" + name->get() + "'");
        return *code;
    }
    // Tested before Integer so that a float or boolean gets a message naming both accepted forms.
    if (!node.is_integer()) Fail(node, "an element must be given by its name or its code");
    return Integer(node, "code", min, max);
}

const toml::array& SourceContext::Array(const toml::node& node, std::string_view what) const {
    const auto* array = node.as_array();
    if (array == nullptr) Fail(node, std::string(what) + " must be an array");
    return *array;
}

const toml::table& SourceContext::Table(const toml::node& node, std::string_view what) const {
    const auto* table = node.as_table();
    if (table == nullptr) Fail(node, std::string(what) + " must be a table");
    return *table;
}

std::int64_t SourceContext::IntegerAt(const toml::table& table, std::string_view key,
                                      std::int64_t min, std::int64_t max) const {
    const auto value = OptionalIntegerAt(table, key, min, max);
    // A missing key has no node of its own, so the error carries the line of its table.
    if (!value) Fail(table, "missing '" + std::string(key) + "'");
    return *value;
}

// An empty result means only that the key is absent. A wrong type or range still fails, so a
// caller's value_or cannot hide a bad value.
std::optional<std::int64_t> SourceContext::OptionalIntegerAt(const toml::table& table,
                                                             std::string_view key, std::int64_t min,
                                                             std::int64_t max) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return std::nullopt;
    return Integer(*node, key, min, max);
}

}  // namespace grubnik::tools
