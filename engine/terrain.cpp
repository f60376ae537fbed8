// Soft ground at rest: snow, earth, rock and hidden items refresh their soft edges now and then.
#include "engine/dispatch.h"
#include "engine/world.h"

namespace grubnik {

namespace {

// Every 8th visit, counted in AnimPhase (these cells do not animate otherwise).
void RefreshEdgesNow(World& world, TPFObject& obj) {
    obj.AnimPhase = (obj.AnimPhase + 1) & 7;
    if (obj.AnimPhase == 0) world.Draw->RefreshEdges(obj, false);
}

}  // namespace

void RegisterTerrainHandlers(DispatchTables& tables) {
    On(tables.State, {1, 20, 43, 51, 115, 116, 118, 119, 121, 122, 124, 125}, RefreshEdgesNow);
}

}  // namespace grubnik
