// Choosing the language before the account record exists.
#include "shell/language.h"

#include <cstdlib>

#include "data/codepage.h"

namespace grubnik::shell {

// Maps a locale name, LANG or a language word to one of the two languages, and converts code page
// 1252 to and from QString by way of UTF-8.
Language LanguageFromLocale(std::string_view locale) {
    return locale.substr(0, 2) == "de" ? Language::German : Language::English;
}

Language LanguageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    // getenv gives null when LANG is unset, and a string_view must not be built from null.
    return LanguageFromLocale(lang != nullptr ? lang : "");
}

std::optional<Language> ParseLanguage(std::string_view word) {
    if (word == "de") return Language::German;
    if (word == "en") return Language::English;
    return std::nullopt;
}

QString FromCp1252(const std::string& cp1252) {
    return QString::fromStdString(data::Cp1252ToUtf8(cp1252));
}

std::string ToCp1252(const QString& text) {
    return data::Utf8ToCp1252(text.toStdString());
}

}  // namespace grubnik::shell
