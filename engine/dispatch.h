// The tick's two dispatch tables, keyed by element code: the movement dispatch (movers of active
// objects) and the state dispatch (per-code state handlers). Each element family fills in its
// own entries; the scan itself never names an element.
#pragma once

#include <array>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/types.h"

namespace grubnik {

struct World;

// Handlers act on the object being visited (world.Cur, at world.CurX/CurY).
using Handler = void (*)(World& world, TPFObject& obj);
using HandlerTable = std::array<Handler, MaxElementCode + 1>;

struct DispatchTables {
    HandlerTable Mover{};  // active objects only
    HandlerTable State{};  // empty entry: placeholder check or AnimStep
};

// Built once from every family's registration.
const DispatchTables& Dispatch();

struct CodeRange {
    ElementCode First, Last;
};
void On(HandlerTable& table, std::initializer_list<ElementCode> codes, Handler handler);
void On(HandlerTable& table, CodeRange range, Handler handler);

// One registration per element family.
void RegisterTerrainHandlers(DispatchTables& tables);
void RegisterFallingHandlers(DispatchTables& tables);
void RegisterExplosionHandlers(DispatchTables& tables);
void RegisterHeroHandlers(DispatchTables& tables);
void RegisterGoalHandlers(DispatchTables& tables);
void RegisterDoorHandlers(DispatchTables& tables);
void RegisterCreatureHandlers(DispatchTables& tables);
void RegisterMushroomHandlers(DispatchTables& tables);
void RegisterVolcanoHandlers(DispatchTables& tables);
void RegisterGrowthHandlers(DispatchTables& tables);
void RegisterGroundHandlers(DispatchTables& tables);
void RegisterMagicWallHandlers(DispatchTables& tables);
void RegisterMovableHandlers(DispatchTables& tables);

}  // namespace grubnik
