// The order of player names: case-insensitive, with accented letters next to their base letter
// as a German or English reader expects (single-byte code page 1252 text).
#pragma once

#include <compare>
#include <string_view>

namespace grubnik::data {

// Equal exactly when the names differ at most in case; "ÄRGER" sorts between "ADAM" and "BERT".
[[nodiscard]] std::weak_ordering CompareNames(std::string_view a, std::string_view b);

}  // namespace grubnik::data
