// Doors, switches and gates: what opens and closes a passage, and the teleporter gates. The hero
// (hero_decide, hero_items, hero_passages) and the falling objects reach them through these calls;
// their per-tick routines are registered in the tick's state dispatch.
#pragma once

#include <initializer_list>

#include "engine/types.h"

namespace grubnik {

struct World;
struct DispatchTables;

// Toggles every switch and switch door of the colour (1..6); one door sound for all the doors.
void PressSwitch(World& world, int colour);

// Sets off every time switch and time door of the colour for `seconds` (again from the full count
// when they are already running).
void StartTimeSwitch(World& world, int colour, int seconds);

// A coin of the number grants one more passage through the doors of that number (1..29).
void CollectCoin(World& world, int number);
// One passage through a door of the number is used up; the last one shuts the doors.
void PassNumberedDoor(World& world, int number);

// The magic wall 3 switch the hero walks into.
void PressMW3Schalter(World& world, TPFObject& sw);

// Wakes the gates of these kinds that are not yet active.
void ActivateGateKinds(World& world, std::initializer_list<int> kinds);

// The gate a journey from `gate` leads to; `gate` itself when there is none to go to.
[[nodiscard]] TPFObject& ChooseGateTarget(World& world, TPFObject& gate);

void RegisterDoorHandlers(DispatchTables& tables);

}  // namespace grubnik
