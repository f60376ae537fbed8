// The element catalogue: every code 0..652 with its name, and the cell set-up that gives a cell
// object its static properties. Behaviour over time lives in the element-family files.
#pragma once

#include <optional>
#include <string_view>

#include "engine/types.h"

namespace grubnik {

struct World;

inline constexpr ElementCode MaxElementCode = 652;

// Named codes used by the engine (the catalogue's names; the full set is in catalogue.cpp).
namespace code {
inline constexpr ElementCode Leer = 0;
inline constexpr ElementCode Schnee = 1;
inline constexpr ElementCode Mauer = 3;
inline constexpr ElementCode MauerFest = 4;
inline constexpr ElementCode Erde = 43;
inline constexpr ElementCode Stein = 61;
inline constexpr ElementCode Diamant = 83;
inline constexpr ElementCode Fragezeichen = 101;
inline constexpr ElementCode Grubnik = 127;
inline constexpr ElementCode Flieger = 128;
inline constexpr ElementCode Kaefer = 129;
inline constexpr ElementCode Pilz = 18;
inline constexpr ElementCode Zeitschalter = 29;
inline constexpr ElementCode Schalter = 49;
inline constexpr ElementCode SchTuer = 144;
inline constexpr ElementCode BstTuere = 145;
inline constexpr ElementCode ZeitTuer = 146;
inline constexpr ElementCode LichtschalterAn = 310;
}  // namespace code

// The catalogue name of a code ("Schnee"), or empty for codes without a name of their own.
std::string_view ElementName(ElementCode code);
// The code of a catalogue name; names shared by a range (Zeichen, Plakat...) give their first code.
std::optional<ElementCode> ElementByName(std::string_view name);

// Runs the common reset, the per-code set-up and the sheet choice on the cell object, whose
// Code, X, Y and Owner are already stored; draws the cell when asked.
void SetUpCell(World& world, TPFObject& obj, bool redraw);

}  // namespace grubnik
