// Numbered coins and doors, the trapdoor that has shut and the revolving doors; the family's
// place in the tick's state dispatch.
#include <vector>

#include "engine/catalogue.h"
#include "engine/dispatch.h"
#include "engine/doors.h"
#include "engine/doors_parts.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

constexpr int BstTuereOpenFrame = 5;
constexpr int BstTuereStepWait = 5;  // a frame every 6 ticks

const std::vector<TPFObject*>* NumberedDoors(World& world, int number) {
    if (number < 1 || number > NumberCount) return nullptr;
    return &world.Groups.BstTuere[number];
}

void PlayBstTuereSound(World& world, const TPFObject& door) {
    world.Sound->PlayAt(SoundId::WAV_BSTTUERO, door.PixelX, door.PixelY);
}

void BstTuereState(World& world, TPFObject& obj) {
    if (obj.Timer <= 0) return;
    const bool opening = obj.State && obj.Frame < BstTuereOpenFrame;
    const bool closing = !obj.State && obj.Frame > 0;
    if ((!opening && !closing) || --obj.AnimWait >= 0) return;
    obj.Frame += opening ? 1 : -1;
    obj.AnimWait = BstTuereStepWait;
    // At rest the door is drawn shut with its number, so it rests before it is drawn.
    if (closing && obj.Frame == 0) obj.Timer = 0;
    Redraw(world, obj);
}

// The sound of the shutting trapdoor comes on the last tick of frame 3.
void FalltorZState(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    if (obj.AnimPhase >= 0 && obj.Frame == 3 && obj.AnimWait == 0) {
        world.Sound->PlayAt(SoundId::WAV_FALLTORZ, obj.PixelX, obj.PixelY);
    }
}

// A revolving door clicks once a cycle and slows down by a tick a frame with each cycle; the
// cycle that starts at the slowest pace is its last.
constexpr int DrehtuerClickPhase = 2;
constexpr int DrehtuerLastDelay = 4;

void DrehtuerState(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    if (obj.AnimPhase < 0 || obj.AnimWait != 0) return;
    if (obj.AnimPhase == DrehtuerClickPhase) {
        world.Sound->PlayAt(SoundId::WAV_DREHTUER, obj.PixelX, obj.PixelY);
    } else if (obj.AnimPhase == 0) {
        if (obj.AnimDelay == DrehtuerLastDelay) obj.AnimEnd = -1;
        ++obj.AnimDelay;
    }
}

}  // namespace

void CollectCoin(World& world, int number) {
    const auto* doors = NumberedDoors(world, number);
    if (doors == nullptr) return;
    for (TPFObject* door : *doors) {
        if (door->Timer == 0) {
            door->State = true;
            if (door == doors->front()) PlayBstTuereSound(world, *door);
        }
        ++door->Timer;
    }
}

void PassNumberedDoor(World& world, int number) {
    const auto* doors = NumberedDoors(world, number);
    if (doors == nullptr) return;
    for (TPFObject* door : *doors) {
        if (door->Timer < 2) {
            door->State = false;
            if (door == doors->front()) PlayBstTuereSound(world, *door);
        } else {
            --door->Timer;
        }
    }
}

void RegisterDoorHandlers(DispatchTables& tables) {
    On(tables.State, {code::BstTuere}, BstTuereState);
    On(tables.State, {code::FalltorZ}, FalltorZState);
    On(tables.State, CodeRange{code::DrehtuerO, code::DrehtuerL}, DrehtuerState);
    RegisterSwitchHandlers(tables);
    RegisterGateHandlers(tables);
}

}  // namespace grubnik
