// All engine state in one object: the grids, the 82 x 82 cell objects, the level description
// and the playfield-wide state. Engine operations are free functions over a World, so tests and
// tools can build as many independent worlds as they like.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/interfaces.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/types.h"

namespace grubnik {

inline constexpr int ColourCount = 6;   // colour numbers 1..6
inline constexpr int NumberCount = 29;  // numbered doors 1..29

// Lists of cells rebuilt at every level start.
struct ObjectGroups {
    std::array<std::vector<TPFObject*>, LabelCount> Labels;
    // Index 0 is unused so that colour c is entry c.
    std::array<std::vector<TPFObject*>, ColourCount + 1> Schalter, SchTuer, ZeitTuer, Zeitschalter;
    std::array<std::vector<TPFObject*>, NumberCount + 1> BstTuere;

    void Clear();
};

// Level parameters copied from TPFInfo at the start of an attempt.
struct LevelParams {
    std::int32_t PilzZeit = 0, GrasWert = 0, FliegenZeit = 0, MagicWallZeit = 0;
    std::int32_t VulkanBasis = 0, VulkanStreuung = 0;  // in ticks (the file counts 5-tick units)
    std::int32_t FeuerballLeben = 0, LichtZeit = 0, Zeit = 0, Benoetigt = 0;
    std::int32_t MusterAnzahl = 0;
    std::array<Pattern, PatternSlots> Muster{};
    std::int32_t PunkteSekunde = 0, PunkteDiamant = 0, PunkteSmaragd = 0, PunkteRubin = 0,
                 PunkteBall = 0, PunkteGlas = 0, PunktePyramide = 0;
    std::int32_t PunkteFlieger = 0, PunkteKaefer = 0, PunkteJamJam = 0, PunkteFrosch = 0;
    bool FilterStein = false, FilterDiamant = false, FilterSmaragd = false, FilterRubin = false,
         FilterBall = false, FilterGlas = false;
    bool FliegerInSaeure = true, KaeferInSaeure = true, JamJamInSaeure = false,
         FroschInSaeure = false;
};

// Keys as held at the moment the engine asks (the play loop keeps this table from key events).
struct HeldKeys {
    bool Left = false, Right = false, Up = false, Down = false;
    bool Ctrl = false, Shift = false, Escape = false, Return = false;
};

struct World {
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Grids (column by column, see CellIndex; the objects row by row, see RowIndex).
    std::array<ElementCode, CellCount> CodeGrid{};
    std::array<TPFObject*, CellCount> ObjectGrid{};
    std::array<TPFGate*, CellCount> GateGrid{};  // records owned by Info
    std::array<TPFObject, CellCount> Pool{};     // the cell objects; ObjectGrid points into it

    TPFInfo Info;
    LevelParams Params;
    std::int32_t Width = StorageSize, Height = StorageSize;
    ObjectGroups Groups;

    // Playfield-wide state, reset at every level start.
    TPFObject* Hero = nullptr;
    bool Running = false, Solved = false, Aborted = false, ExitOpen = false;
    std::int32_t Score = 0, Needed = 0, Dynamite = 0;
    std::array<bool, 6> Keys{};  // Key1..Key6
    std::int32_t Key7Count = 0;
    bool HasLamp = false, HasRoller = false;
    std::int32_t FuseCount = 0, FuseX = 0, FuseY = 0;
    TPFObject* TeleportTarget = nullptr;
    std::int32_t LightTimer = 0;
    std::uint8_t MagicWallState = 0;
    std::int32_t MagicWallTimer = 0;
    std::int32_t PilzTimer = 0, PilzCount = 0, PilzChosen = 0;
    TPFObject* FliesActive = nullptr;
    std::int32_t PatternIndex = 0;
    std::int32_t CurX = 0, CurY = 0;
    TPFObject* Cur = nullptr;
    std::uint8_t PendingKey = 0;
    bool ShiftHeld = false, CtrlHeld = false, EscLatch = false;
    // The view: the part of the playfield picture the window shows (pixels).
    std::int32_t ViewX = 0, ViewY = 0;
    std::int32_t ViewWidth = 744, ViewHeight = 504;

    Random Rng;
    HeldKeys Input;
    SoundOptions SoundOpts;

    // Where the engine's requests go; never null (null implementations by default).
    Renderer* Draw;
    ShellHooks* Shell;
    SoundSink* Sound;

    TPFObject& At(int x, int y) { return *ObjectGrid[RowIndex(x, y)]; }
    const TPFObject& At(int x, int y) const { return *ObjectGrid[RowIndex(x, y)]; }
    ElementCode& CodeAt(int x, int y) { return CodeGrid[CellIndex(x, y)]; }
    [[nodiscard]] bool InLevel(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height;
    }

private:
    NullRenderer nullRenderer_;
    NullShellHooks nullShell_;
    NullSoundSink nullSound_;
};

}  // namespace grubnik
