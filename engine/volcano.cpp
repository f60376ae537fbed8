// Volcanoes, eruptions and hard ice: elements that turn into others on their own timetable. An
// eruption ends as a fireball (creatures family); hard ice, also the cutter's trail, thaws to snow.
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/motion.h"
#include "engine/sound.h"
#include "engine/world.h"

namespace grubnik {
namespace {

inline constexpr int EruptionLastFrame = 19;
inline constexpr int ThawFirstFrame = 10;
inline constexpr int ThawLastFrame = 17;

bool EruptsInto(ElementCode c) {
    return c == code::Leer || c == code::Schnee || c == code::Pilz || c == code::Tropfen;
}

void RestartVolcanoTimer(World& world, TPFObject& volcano) {
    volcano.Timer2 = world.Params.VulkanBasis + world.Rng(world.Params.VulkanStreuung);
}

// The countdown runs only between two animation cycles, so a period lasts eight times its count.
void VulkanTick(World& world, TPFObject& volcano) {
    AnimStep(world, volcano);
    if (volcano.AnimPhase != 0 || --volcano.Timer2 > 0) return;
    const int x = volcano.X, y = volcano.Y - 1;
    if (world.InLevel(x, y) && EruptsInto(world.At(x, y).Code)) {
        WriteCell(world, code::Ausbruch, x, y, nullptr, true);
        world.Sound->PlayAt(SoundId::WAV_AUSBRUCH, volcano.PixelX, volcano.PixelY);
    }
    RestartVolcanoTimer(world, volcano);
}

void AusbruchTick(World& world, TPFObject& eruption) {
    AnimStep(world, eruption);
    if (eruption.AnimPhase == 0 && eruption.Frame == EruptionLastFrame) {
        WriteCell(world, code::Feuerball, eruption.X, eruption.Y, nullptr, true);
    }
}

// While resting, AnimPhase doubles as an 8-tick counter, so the thaw starts at a frame that
// depends on the tick its wait runs out.
void HarteisTick(World& world, TPFObject& ice) {
    const int shownFrame = ice.Frame;
    AnimStep(world, ice);
    if (ice.Frame < ThawFirstFrame) ice.AnimPhase = (ice.AnimPhase + 1) & 7;
    if (ice.AnimPhase == 0 && ice.Frame == ThawLastFrame) {
        WriteCell(world, code::Schnee, ice.X, ice.Y, nullptr, true);
        return;
    }
    const bool frameChanged = ice.Frame != shownFrame;
    if (ice.AnimPhase == 0 || frameChanged) world.Draw->RefreshEdges(ice, frameChanged);
}

}  // namespace

void RegisterVolcanoHandlers(DispatchTables& tables) {
    On(tables.State, {code::Vulkan}, VulkanTick);
    On(tables.State, {code::Ausbruch}, AusbruchTick);
    On(tables.State, {code::Harteis}, HarteisTick);
}

}  // namespace grubnik
