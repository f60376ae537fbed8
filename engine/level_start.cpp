// The start of an attempt: the level description is copied into the playfield and every cell,
// group and piece of playfield state is rebuilt, so a restart begins from the level as stored.
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/hero.h"
#include "engine/level.h"
#include "engine/saturate.h"
#include "engine/view.h"
#include "engine/world.h"

namespace grubnik {
namespace {

using ColourGroups = std::array<std::vector<TPFObject*>, ColourCount + 1>;

// Elements that act together by colour: a switch reaches every door of its colour.
struct ColourGroupOf {
    ElementCode Code;
    ColourGroups ObjectGroups::*Groups;
};
constexpr std::array<ColourGroupOf, 4> ColourGroupTable{{
    {code::Zeitschalter, &ObjectGroups::Zeitschalter},
    {code::Schalter, &ObjectGroups::Schalter},
    {code::SchTuer, &ObjectGroups::SchTuer},
    {code::ZeitTuer, &ObjectGroups::ZeitTuer},
}};

void CopyLevelGrids(World& world) {
    world.CodeGrid = world.Info.Codes;
    for (int cell = 0; cell < CellCount; ++cell)
        world.GateGrid[cell] = world.Info.Gates[cell].get();
}

void ResetCellState(World& world) {
    world.Hero = nullptr;
    // A journey cut short by the end of the last attempt must not swallow the next hero.
    world.TeleportTarget = nullptr;
    world.FuseCount = 0;
    world.PilzCount = 0;
    world.FliesActive = nullptr;
    world.Groups.Clear();
    world.LightTimer = 0;
}

// Cells are set up rows from the top, cells from the left; the order matters, since a second
// hero set up later takes over from the first.
void WriteLevelCells(World& world) {
    for (int x = 0; x < StorageSize; ++x) {
        for (int y = 0; y < StorageSize; ++y) {
            SetCellWithGate(world, code::Leer, x, y, nullptr, true, false);
        }
    }
    // Releasing claims cleared cells in the grids, so they are taken from the level only now.
    CopyLevelGrids(world);
    for (int y = 0; y < world.Height; ++y) {
        for (int x = 0; x < world.Width; ++x) {
            // A fuse stage set up before this cell may have claimed it already; keep its claim.
            if (world.At(x, y).Owner != nullptr) continue;
            TPFGate* gate = world.GateGrid[CellIndex(x, y)];
            if (gate != nullptr) gate->Position = 1;
            SetCellWithGate(world, world.CodeAt(x, y), x, y, gate, false, true);
        }
    }
}

void JoinGroups(World& world, TPFObject& obj) {
    if (obj.Gate != nullptr) world.Groups.Labels[LabelValue(obj.Gate->Label)].push_back(&obj);
    for (const ColourGroupOf& entry : ColourGroupTable) {
        if (obj.Code == entry.Code && obj.Colour >= 1 && obj.Colour <= ColourCount) {
            (world.Groups.*entry.Groups)[obj.Colour].push_back(&obj);
        }
    }
    if (obj.Code == code::BstTuere && obj.Param >= 1 && obj.Param <= NumberCount) {
        world.Groups.BstTuere[obj.Param].push_back(&obj);
    }
}

void DrawAndGroupCells(World& world) {
    for (int y = 0; y < world.Height; ++y) {
        for (int x = 0; x < world.Width; ++x) {
            TPFObject& obj = world.At(x, y);
            JoinGroups(world, obj);
            world.Draw->DrawObject(obj);
        }
    }
}

void ResetAttemptState(World& world) {
    world.Running = true;
    world.ExitOpen = false;
    world.Needed = world.Params.Benoetigt;
    world.Dynamite = 0;
    world.Keys.fill(false);
    world.Key7Count = 0;
    world.HasLamp = false;
    world.HasRoller = false;
    world.PatternIndex = 0;
    world.ViewX = 0;
    world.ViewY = 0;
    world.Solved = false;
    world.Aborted = false;
    world.MagicWallState = 0;
    world.MagicWallTimer = Saturated(std::int64_t{world.Params.MagicWallZeit} * 50);
    world.PilzTimer = world.Params.PilzZeit > 0 ? world.Params.PilzZeit : -1;
}

}  // namespace

void ApplyLevel(World& world, bool withGrid) {
    const TPFInfo& info = world.Info;
    LevelParams& params = world.Params;
    params.PilzZeit = info.PilzZeit;
    params.GrasWert = info.GrasWert;
    params.FliegenZeit = info.FliegenZeit;
    params.MagicWallZeit = info.MagicWallZeit;
    // The file counts volcano intervals in units of 5 ticks.
    params.VulkanBasis = Saturated(std::int64_t{info.VulkanBasis} * 5);
    params.VulkanStreuung = Saturated(std::int64_t{info.VulkanStreuung} * 5);
    params.FeuerballLeben = info.FeuerballLeben;
    params.LichtZeit = info.LichtZeit;
    params.Zeit = info.Zeit;
    params.Benoetigt = info.Benoetigt;
    params.MusterAnzahl = info.MusterAnzahl;
    params.Muster = info.Muster;
    params.PunkteSekunde = info.PunkteSekunde;
    params.PunkteDiamant = info.PunkteDiamant;
    params.PunkteSmaragd = info.PunkteSmaragd;
    params.PunkteRubin = info.PunkteRubin;
    params.PunkteBall = info.PunkteBall;
    params.PunkteGlas = info.PunkteGlas;
    params.PunktePyramide = info.PunktePyramide;
    params.PunkteFlieger = info.PunkteFlieger;
    params.PunkteKaefer = info.PunkteKaefer;
    params.PunkteJamJam = info.PunkteJamJam;
    params.PunkteFrosch = info.PunkteFrosch;
    params.FilterStein = info.FilterStein;
    params.FilterDiamant = info.FilterDiamant;
    params.FilterSmaragd = info.FilterSmaragd;
    params.FilterRubin = info.FilterRubin;
    params.FilterBall = info.FilterBall;
    params.FilterGlas = info.FilterGlas;
    params.FliegerInSaeure = info.FliegerInSaeure;
    params.KaeferInSaeure = info.KaeferInSaeure;
    params.JamJamInSaeure = info.JamJamInSaeure;
    params.FroschInSaeure = info.FroschInSaeure;
    if (!withGrid) return;
    world.Width = info.Width;
    world.Height = info.Height;
    CopyLevelGrids(world);
}

void StartLevel(World& world) {
    ResetCellState(world);
    WriteLevelCells(world);
    DrawAndGroupCells(world);
    if (world.LightTimer > 0) LightOn(world);
    ResetAttemptState(world);
    world.Shell->RefreshPanelSymbols();
    CentreView(world);
}

}  // namespace grubnik
