// The playfield's records: direction, gate record, cell object and level description.
// Plain data shared by every engine file; behaviour lives in the element-family files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sheets.h"

namespace grubnik {

using ElementCode = std::uint16_t;

inline constexpr int StorageSize = 82;  // columns and rows of every grid
inline constexpr int CellCount = StorageSize * StorageSize;
inline constexpr int CellPixels = 24;

// Grids are stored column by column, as the level file lists its cells.
constexpr int CellIndex(int x, int y) {
    return x * StorageSize + y;
}
// The playfield's objects are kept row by row instead, the order in which the tick visits them.
constexpr int RowIndex(int x, int y) {
    return y * StorageSize + x;
}
constexpr bool InStorage(int x, int y) {
    return x >= 0 && y >= 0 && x < StorageSize && y < StorageSize;
}

// Direction of a move and, for the hero, its state.
enum class TRichtung : std::uint8_t {
    AufDerStelle = 0,
    NachRechts = 1,
    NachOben = 2,
    NachLinks = 3,
    NachUnten = 4,
    NachRechtsDruck = 5,
    NachObenDruck = 6,
    NachLinksDruck = 7,
    NachUntenDruck = 8,
    NachRechtsStelle = 9,
    NachObenStelle = 10,
    NachLinksStelle = 11,
    NachUntenStelle = 12,
    HinterTuer = 13,
    Explodiere = 14,
    Verlassen = 15,
};

enum class TRollMode : std::uint8_t { Left = 0, Straight = 1, Right = 2 };

// Gate record of a teleporter cell, owned by the level description.
struct TPFGate {
    std::uint8_t Kind = 0;
    char Label = 'A';
    std::string Targets;
    std::int32_t Position = 1;  // 1-based index into Targets
    std::uint8_t Exit = 1;      // TRichtung 1..4: side the hero comes out on
};

// Value of a gate label in the 62-character alphabet A..Z a..z 0..9; anything else is 0.
constexpr int LabelValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + (c - 'a');
    if (c >= '0' && c <= '9') return 52 + (c - '0');
    return 0;
}
inline constexpr int LabelCount = 62;

// Creature kinds that are mixed continuously from the positions of their redrawn cells.
enum class SoundListKind : std::uint8_t { None, Flyers, Beetles, Cutters, Fireballs };

// The cell object. Created once per storage cell (all fields zero but TextIndex) and reused by
// every write; a moving object travels with its content by swapping objects between grid positions.
// What the scan and the checks of resting objects read at every visit comes first, so that such a
// visit touches one cache line of the object.
struct alignas(64) TPFObject {
    ElementCode Code = 0;
    TRichtung Dir = TRichtung::AufDerStelle;
    TRollMode RollMode = TRollMode::Left;
    bool Placeholder = false, Passive = false, Rounded = false, Creature = false;
    std::int32_t X = 0, Y = 0;
    std::int32_t StepTick = 0;
    std::int32_t AnimPhase = 0;
    TPFObject* Owner = nullptr;
    bool Landed = false, Sinking = false, HitSound = false, Transparent = false;
    std::uint8_t Terrain = 0;
    bool JoinsTerrain = false;
    std::uint8_t RollCurve = 0;
    std::int32_t Timer = 0, Timer2 = 0;
    std::int32_t FallSpeed = 0;
    std::int32_t PixelX = 0, PixelY = 0;
    std::int32_t AnimWait = 0;

    TPFObject* Self = nullptr;
    SheetId Sheet = SheetId::BM_MAUERN;
    std::int32_t Frame = 0;
    std::int32_t DrawHeight = 0;
    std::int32_t StepTicks = 0;
    std::int32_t EdgeFrame = 0;
    std::int16_t TrailCode = 0;
    TPFObject* TrailOwner = nullptr;
    TPFObject* ClaimA = nullptr;
    TPFObject* ClaimB = nullptr;
    bool Falls = false, Rises = false, Explodable = false, Collectable = false, Open = false,
         IsHero = false, Acid = false, Hard = false, KillsCreatures = false;
    std::int32_t Param = 0;
    std::int32_t AnimCount = 0, AnimFirst = 0, AnimDelay = 0, AnimEnd = 0;
    std::uint8_t Colour = 0;
    ElementCode Content = 0;
    std::int32_t GravelEaten = 0, GravelToLay = 0, MinesToLay = 0;
    bool GrowRight = false, GrowDown = false, GrowLeft = false, GrowUp = false;
    bool State = false;
    ElementCode SinkCode = 0;
    TPFGate* Gate = nullptr;
    std::int32_t TextIndex = -1;
    SoundListKind SoundList = SoundListKind::None;  // positional sound list it belongs to
};

struct TFrageZchnText {
    std::int32_t Number = 0;
    std::string HeadingDeu, TextDeu, HeadingEng, TextEng;
};

inline constexpr int PatternSlots = 8;
inline constexpr int TipCount = 7;

// [pattern][column -1..+1][row -1..+1]
using Pattern = std::array<std::array<std::int16_t, 3>, 3>;

// The level description: the level read last. Texts are single-byte (code page 1252).
struct TPFInfo {
    std::int32_t Group = 0, Level = 0;
    std::string TitelDeu, TitelEng;
    std::string Text1, Text2;  // kept, not used by the game
    std::string Reserved;      // kept, not used by the game
    std::int32_t PilzZeit = 0, GrasWert = 0, FliegenZeit = 0, MagicWallZeit = 0;
    std::int32_t VulkanBasis = 0, VulkanStreuung = 0;
    std::int32_t FeuerballLeben = 0;
    std::int32_t LichtZeit = 0;
    std::int32_t Zeit = 0, Benoetigt = 0;
    std::int32_t MusterAnzahl = 0;
    std::array<Pattern, PatternSlots> Muster{};
    std::int32_t PunkteSekunde = 0, PunkteDiamant = 0, PunkteSmaragd = 0, PunkteRubin = 0,
                 PunkteBall = 0, PunkteGlas = 0, PunktePyramide = 0;
    std::int32_t FurtherNumber = 0;  // kept, not used by the game
    std::int32_t PunkteFlieger = 0, PunkteKaefer = 0, PunkteJamJam = 0, PunkteFrosch = 0;
    bool FilterStein = false, FilterDiamant = false, FilterSmaragd = false, FilterRubin = false,
         FilterBall = false, FilterGlas = false;
    bool FliegerInSaeure = true, KaeferInSaeure = true, JamJamInSaeure = false,
         FroschInSaeure = false;
    std::int32_t Width = 1, Height = 1;
    std::array<ElementCode, CellCount> Codes{};
    std::array<std::unique_ptr<TPFGate>, CellCount> Gates{};
    std::array<std::int32_t, CellCount> CellParams{};
    std::vector<TFrageZchnText> FrageZchnTexte;
    std::array<std::string, TipCount> TippsDeu, TippsEng;

    TPFInfo() { CellParams.fill(-1); }
};

}  // namespace grubnik
