// A scan of the raw source that counts the parts of dotted keys and table headers, skipping
// strings and comments (map rows are full of dots) without parsing anything.
#include "tools/levelsource/source_limits.h"

namespace grubnik::tools {
namespace {

class KeyScanner {
public:
    explicit KeyScanner(std::string_view text) : text_(text) {}

    // The line of the first key with more than MaxKeyParts parts, or 0.
    int FirstDeepKeyLine() {
        int dots = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"' || c == '\'') {
                SkipString(c);
            } else if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                if (c == '.' && ++dots >= MaxKeyParts) return line_;
                // A key's parts may be bare, quoted or spaced out; anything else ends the key.
                if (!IsKeyPartChar(c) && c != '.') dots = 0;
                if (c == '\n') ++line_;
                ++pos_;
            }
        }
        return 0;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;

    static bool IsKeyPartChar(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == ' ' || c == '\t';
    }

    // Skips a basic or literal string, single- or multi-line, counting its line breaks.
    void SkipString(char quote) {
        const std::string_view triple = quote == '"' ? R"(""")" : "'''";
        const bool multiLine = text_.substr(pos_, 3) == triple;
        pos_ += multiLine ? 3 : 1;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\\' && quote == '"') {
                // A backslash at a line end continues a multi-line string on the next line.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++line_;
                pos_ += 2;
                continue;
            }
            if (c == '\n') {
                ++line_;
                if (!multiLine) return;  // an unclosed string: the parser reports it
            }
            if (c == quote && (!multiLine || text_.substr(pos_, 3) == triple)) {
                pos_ += multiLine ? 3 : 1;
                // Up to two more quotes belong to the string's content.
                for (int extra = 0;
                     multiLine && extra < 2 && pos_ < text_.size() && text_[pos_] == quote;
                     ++extra) {
                    ++pos_;
                }
                return;
            }
            ++pos_;
        }
    }
};

int LineAtOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n' ? 1 : 0;
    return line;
}

}  // namespace

std::optional<SourceError> CheckSourceLimits(std::string_view text, const std::string& fileName) {
    if (text.size() > MaxSourceBytes) {
        return SourceError{fileName, LineAtOffset(text, MaxSourceBytes),
                           "the source is longer than " + std::to_string(MaxSourceBytes) +
                               " bytes (1 MiB), more than any level needs"};
    }
    if (const int line = KeyScanner(text).FirstDeepKeyLine(); line > 0) {
        return SourceError{
            fileName, line,
            "a dotted key or table header of more than " + std::to_string(MaxKeyParts) + " parts"};
    }
    return std::nullopt;
}

}  // namespace grubnik::tools
