// Coloured switches with their switch doors, and time switches with their time doors: pressing,
// setting off, and the per-tick frames and counts that follow.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/audio_geometry.h"
#include "engine/catalogue.h"
#include "engine/dispatch.h"
#include "engine/doors.h"
#include "engine/doors_parts.h"
#include "engine/magic_walls.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

constexpr int SwitchStepWait = 3;    // a switch or switch door frame every 4 ticks
constexpr int TimeDoorStepWait = 4;  // a time door frame every 5 ticks
constexpr int TicksPerCount = 50;    // with the tick of the count itself, 51 ticks a second
constexpr int TimeDoorOpenFrame = 5;
constexpr int LastSecondsWithTick = 5;

bool ValidColour(int colour) {
    return colour >= 1 && colour <= ColourCount;
}

// The doors of a colour change state together, so they are heard once: as loud as the loudest
// and as central as the most central of them.
void PlaySchTuerSound(World& world, const std::vector<TPFObject*>& doors) {
    const ViewRect view{world.ViewX, world.ViewY, world.ViewWidth, world.ViewHeight};
    std::int32_t volume = -10000, pan = 10000;
    for (const TPFObject* door : doors) {
        const PanVolume at = PanVolumeAt(view, door->PixelX, door->PixelY);
        volume = std::max(volume, at.Volume);
        if (std::abs(at.Pan) < std::abs(pan)) pan = at.Pan;
    }
    world.Sound->PlayWithPanVolume(SoundId::WAV_SCHTUER, volume, pan);
}

// One step of a hand-made animation towards `end` once the countdown has run out.
bool StepTowards(TPFObject& obj, int end, int wait) {
    if (obj.Frame == end || --obj.AnimWait >= 0) return false;
    obj.Frame += obj.Frame < end ? 1 : -1;
    obj.AnimWait = wait;
    return true;
}

void AnimateToggled(World& world, TPFObject& obj, int openFrame) {
    if (obj.Timer <= 0) return;
    const int end = obj.State ? openFrame : 0;
    if (StepTowards(obj, end, SwitchStepWait)) Redraw(world, obj);
    if (obj.Frame == end) obj.Timer = 0;
}

void SchalterState(World& world, TPFObject& obj) {
    AnimateToggled(world, obj, 6);
}

void SchTuerState(World& world, TPFObject& obj) {
    AnimateToggled(world, obj, 8);
}

void ZeitschalterState(World& world, TPFObject& obj) {
    if (obj.Timer2 < 0) return;
    if (obj.AnimDelay > 0) {
        --obj.AnimDelay;
        return;
    }
    // The switch shows the seconds still to run, and ticks through the last of them.
    obj.Frame = obj.Timer2--;
    Redraw(world, obj);
    obj.AnimDelay = TicksPerCount;
    if (obj.Frame >= 1 && obj.Frame <= LastSecondsWithTick) {
        world.Sound->PlayVoice(VoiceKind::TimeSwitchTick, obj.PixelX, obj.PixelY);
    }
}

void AnimateTimeDoor(World& world, TPFObject& obj) {
    const int end = obj.State ? TimeDoorOpenFrame : 0;
    if (!StepTowards(obj, end, TimeDoorStepWait)) return;
    Redraw(world, obj);
    if (!obj.State && obj.Frame == 0) obj.Timer2 = -1;
}

void CountTimeDoor(World& world, TPFObject& obj) {
    if (obj.Timer2 <= 0) return;
    if (obj.AnimDelay > 0) {
        --obj.AnimDelay;
        return;
    }
    if (obj.Timer2-- == 1) {
        obj.State = false;
        world.Sound->PlayVoice(VoiceKind::TimeDoorClose, obj.PixelX, obj.PixelY);
    } else {
        obj.AnimDelay = TicksPerCount;
    }
}

void ZeitTuerState(World& world, TPFObject& obj) {
    if (obj.Timer2 < 0) return;
    AnimateTimeDoor(world, obj);
    CountTimeDoor(world, obj);
}

}  // namespace

void PressSwitch(World& world, int colour) {
    if (!ValidColour(colour)) return;
    const auto& doors = world.Groups.SchTuer[colour];
    for (TPFObject* door : doors) {
        door->Timer = 1;
        door->State = !door->State;
    }
    PlaySchTuerSound(world, doors);
    for (TPFObject* sw : world.Groups.Schalter[colour]) {
        sw->Timer = 1;
        sw->State = !sw->State;
    }
}

void StartTimeSwitch(World& world, int colour, int seconds) {
    if (!ValidColour(colour)) return;
    for (TPFObject* door : world.Groups.ZeitTuer[colour]) {
        door->Timer2 = seconds;
        door->State = true;
        door->AnimDelay = TicksPerCount;
    }
    for (TPFObject* sw : world.Groups.Zeitschalter[colour]) {
        sw->Timer2 = seconds;
        sw->Frame = seconds + 1;
        Redraw(world, *sw);
        sw->AnimDelay = TicksPerCount;
    }
}

void PressMW3Schalter(World& world, TPFObject& sw) {
    if (sw.Timer >= 1) return;  // its chain is still working
    ActivateChain(world, sw);
}

void RegisterSwitchHandlers(DispatchTables& tables) {
    On(tables.State, {code::Schalter}, SchalterState);
    On(tables.State, {code::SchTuer}, SchTuerState);
    On(tables.State, {code::Zeitschalter}, ZeitschalterState);
    On(tables.State, {code::ZeitTuer}, ZeitTuerState);
}

}  // namespace grubnik
