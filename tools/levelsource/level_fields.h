// The level parameters of a source by their names, in level-file order: one table that both the
// source reader and the source writer walk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace grubnik::tools {

// Binds the name of each level parameter to the TPFInfo member that holds it, so that one loop per
// table can move values with info.*f.Member. Texts, integers and booleans need a struct and a
// table each because the pointer-to-member type differs. A field added to a table is at once
// accepted as a top-level key and read by ReadParameters, with no further code there. The strings
// in namespace key name the other top-level keys, whose values have their own reading code.
struct TextField {
    std::string_view Name;
    std::string TPFInfo::*Member;
    bool AlwaysWritten;
};

struct IntField {
    std::string_view Name;
    std::int32_t TPFInfo::*Member;
    // Not looked at when a source is read: a source may leave out any text or integer field, and
    // the member then keeps the value a fresh TPFInfo gives it.
    bool AlwaysWritten;
};

struct BoolField {
    std::string_view Name;
    bool TPFInfo::*Member;
    // Stored by ReadParameters when the source lacks the key, whatever value the record held
    // before.
    bool Default;
};

// Text1, Text2, Reserved and FurtherNumber are kept only so that a level survives a round trip.
inline constexpr std::array TextFields = {
    TextField{"TitelDeu", &TPFInfo::TitelDeu, true},
    TextField{"TitelEng", &TPFInfo::TitelEng, true},
    TextField{"Text1", &TPFInfo::Text1, false},
    TextField{"Text2", &TPFInfo::Text2, false},
    TextField{"Reserved", &TPFInfo::Reserved, false},
};

// The names share one TOML root table with the other field tables and the key constants, so a name
// may occur just once among them all. The array's size is deduced, so a new row needs no count.
inline constexpr std::array IntFields = {
    IntField{"PilzZeit", &TPFInfo::PilzZeit, false},
    IntField{"GrasWert", &TPFInfo::GrasWert, false},
    IntField{"FliegenZeit", &TPFInfo::FliegenZeit, false},
    IntField{"MagicWallZeit", &TPFInfo::MagicWallZeit, false},
    IntField{"FeuerballLeben", &TPFInfo::FeuerballLeben, false},
    IntField{"VulkanBasis", &TPFInfo::VulkanBasis, false},
    IntField{"VulkanStreuung", &TPFInfo::VulkanStreuung, false},
    IntField{"LichtZeit", &TPFInfo::LichtZeit, false},
    IntField{"Zeit", &TPFInfo::Zeit, true},
    IntField{"Benoetigt", &TPFInfo::Benoetigt, true},
    IntField{"PunkteSekunde", &TPFInfo::PunkteSekunde, false},
    IntField{"PunkteDiamant", &TPFInfo::PunkteDiamant, false},
    IntField{"PunkteSmaragd", &TPFInfo::PunkteSmaragd, false},
    IntField{"PunkteRubin", &TPFInfo::PunkteRubin, false},
    IntField{"PunkteFlieger", &TPFInfo::PunkteFlieger, false},
    IntField{"PunkteKaefer", &TPFInfo::PunkteKaefer, false},
    IntField{"PunkteJamJam", &TPFInfo::PunkteJamJam, false},
    IntField{"PunkteFrosch", &TPFInfo::PunkteFrosch, false},
    IntField{"PunkteBall", &TPFInfo::PunkteBall, false},
    IntField{"PunkteGlas", &TPFInfo::PunkteGlas, false},
    IntField{"PunktePyramide", &TPFInfo::PunktePyramide, false},
    IntField{"FurtherNumber", &TPFInfo::FurtherNumber, false},
};

// The third column is the default here, not AlwaysWritten as in the two tables above: a source
// without FliegerInSaeure reads as true.
inline constexpr std::array BoolFields = {
    BoolField{"FilterStein", &TPFInfo::FilterStein, false},
    BoolField{"FilterDiamant", &TPFInfo::FilterDiamant, false},
    BoolField{"FilterSmaragd", &TPFInfo::FilterSmaragd, false},
    BoolField{"FilterRubin", &TPFInfo::FilterRubin, false},
    BoolField{"FilterBall", &TPFInfo::FilterBall, false},
    BoolField{"FilterGlas", &TPFInfo::FilterGlas, false},
    BoolField{"FliegerInSaeure", &TPFInfo::FliegerInSaeure, true},
    BoolField{"KaeferInSaeure", &TPFInfo::KaeferInSaeure, true},
    BoolField{"JamJamInSaeure", &TPFInfo::JamJamInSaeure, false},
    BoolField{"FroschInSaeure", &TPFInfo::FroschInSaeure, false},
};

// Keys of the source other than the level parameters.
namespace key {
inline constexpr std::string_view Format = "format";
inline constexpr std::string_view Group = "group";
inline constexpr std::string_view Level = "level";
inline constexpr std::string_view Muster = "Muster";
inline constexpr std::string_view TippsDeu = "TippsDeu";
inline constexpr std::string_view TippsEng = "TippsEng";
inline constexpr std::string_view Map = "map";
inline constexpr std::string_view Legend = "legend";
inline constexpr std::string_view Gate = "gate";
inline constexpr std::string_view Question = "question";
inline constexpr std::string_view Param = "param";
}  // namespace key

// Three columns of three rows. ReadPatterns splits index i into [i / 3][i % 3], so the 3 there
// depends on this 9.
inline constexpr int PatternCodes = 9;

}  // namespace grubnik::tools
