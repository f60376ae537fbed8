// The language of every text the game shows, and texts that exist in both languages.
// The account record will hold the language; until then it comes from the environment.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grubnik::shell {

enum class Language : std::uint8_t { German = 0, English = 1 };

// "de…" (as in LANG=de_DE.UTF-8) is German, anything else English.
[[nodiscard]] Language LanguageFromLocale(std::string_view locale);
// From the LANG environment variable.
[[nodiscard]] Language LanguageFromEnvironment();
// "de" or "en"; nothing for any other word.
[[nodiscard]] std::optional<Language> ParseLanguage(std::string_view word);

// A text in both languages, picked at the moment it is shown.
struct Bilingual {
    const char* Deu;
    const char* Eng;
    [[nodiscard]] QString In(Language language) const {
        return QString::fromUtf8(language == Language::German ? Deu : Eng);
    }
};

// Texts of level and data files are single-byte code page 1252; the window shows Unicode.
[[nodiscard]] QString FromCp1252(const std::string& cp1252);
[[nodiscard]] std::string ToCp1252(const QString& text);

}  // namespace grubnik::shell
