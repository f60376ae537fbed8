// The tick: the fixed order in which the playfield advances, and the scan that visits every cell.
#include "engine/tick.h"

#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/hero.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {

namespace {

inline constexpr ElementCode FuseCellCode = 85;  // DynamitBrennt
inline constexpr ElementCode KieselCode = 50;

// Codes whose look depends on their left and right neighbours, by code: every visited cell asks.
constexpr std::array<bool, MaxElementCode + 1> NeighbourLookCodes = [] {
    std::array<bool, MaxElementCode + 1> codes{};
    for (int c : {235, 237, 238, 249, 252}) codes[c] = true;
    for (int c = 240; c <= 246; ++c) codes[c] = true;
    for (int c = 622; c <= 628; ++c) codes[c] = true;
    return codes;
}();

// Returns false when the level was abandoned and the tick must end.
bool HandleEscapeAndReturn(World& world) {
    const HeldKeys& keys = world.Input;
    if (world.EscLatch) {
        if (!keys.Escape) world.EscLatch = false;
        return true;
    }
    if (!keys.Escape && !(world.Hero == nullptr && keys.Return)) return true;
    world.EscLatch = true;
    if (world.Hero != nullptr) {
        HeroDies(world, -1, -1);
        return true;
    }
    world.Sound->StopAllAtLevelEnd();
    world.Aborted = true;
    world.Running = false;
    return false;
}

void AdvanceMagicWall(World& world) {
    if (world.MagicWallState == 1) {
        world.MagicWallState = 2;
        world.Sound->MagicWall1LoopStart();
    } else if (world.MagicWallState == 2 && --world.MagicWallTimer < 0) {
        world.Sound->MagicWall1LoopStop();
        world.MagicWallState = 3;
    }
}

void AdvanceMushroomTimer(World& world) {
    if (world.PilzTimer > 0 && --world.PilzTimer == 0) {
        world.PilzChosen = world.Rng(world.PilzCount) + 1;
    }
}

void AdvanceLight(World& world) {
    if (world.LightTimer > 0 && --world.LightTimer == 0) LightOff(world);
}

void AdvanceFuse(World& world) {
    if (world.FuseCount <= 0) return;
    if (world.FuseCount % 8 == 1) {
        world.Sound->PlayAt(SoundId::WAV_TICK, CellPixels * world.FuseX, CellPixels * world.FuseY);
    }
    if (world.FuseCount == 13) {
        const TPFObject& inFuseCell = world.At(world.FuseX, world.FuseY);
        const auto dir = static_cast<int>(inFuseCell.Dir);
        if (dir >= 1 && dir <= 4) {
            // Something is passing through: the stick is placed once the cell is free.
            world.FuseCount -= 4;
        } else {
            SetCell(world, FuseCellCode, world.FuseX, world.FuseY, nullptr, true);
        }
    }
    world.FuseCount = (world.FuseCount + 1) % 30;
}

bool OwnerGoneOrGravel(const TPFObject& placeholder) {
    const TPFObject* owner = placeholder.Owner;
    return owner != nullptr && (owner->Code == code::Leer || owner->Code == KieselCode);
}

void PlaceholderCheck(World& world, TPFObject& obj) {
    const TPFObject* owner = obj.Owner;
    if (owner == nullptr) {
        ClearCell(world, world.CurX, world.CurY);
    }
    // An owner that is passive or still moving keeps its claim.
}

// The state step of a code without a state handler.
void DefaultState(World& world, TPFObject& obj) {
    if (obj.Placeholder) {
        PlaceholderCheck(world, obj);
    } else if (obj.AnimPhase >= 0) {  // most cells do not animate: spare them the call
        AnimStep(world, obj);
    }
}

// What a visit does for a code, in one row, so that a visit looks its code up once or twice
// rather than once per step.
struct CodeVisit {
    Handler Mover = nullptr;
    Handler State = nullptr;
    bool NeighbourLook = false;
};

struct ScanPlan {
    std::array<CodeVisit, MaxElementCode + 1> Rows;
    // Whether a code has a visit row with work in it, for every value a code can hold, so that the
    // scan passes over the many cells that have nothing to do with one look-up and no range check.
    // Codes beyond the table count as having work: the visit tells them apart.
    std::array<bool, 1u << 16> HasWork;
    static_assert(sizeof(ElementCode) == 2);

    const CodeVisit& operator[](ElementCode c) const { return Rows[c]; }
};

const ScanPlan& Plan() {
    static const ScanPlan plan = [] {
        const DispatchTables& tables = Dispatch();
        ScanPlan p{};
        p.HasWork.fill(true);
        for (std::size_t c = 0; c < p.Rows.size(); ++c) {
            const Handler state = tables.State[c];
            // Every code has a state step, so that the visit calls one without asking first.
            p.Rows[c] = {tables.Mover[c], state != nullptr ? state : DefaultState,
                         NeighbourLookCodes[c]};
            p.HasWork[c] = tables.Mover[c] != nullptr || state != nullptr || NeighbourLookCodes[c];
        }
        return p;
    }();
    return plan;
}

void MovementDispatch(const CodeVisit& visit, World& world, TPFObject& obj) {
    if (obj.Passive) {
        const TPFObject* owner = obj.Owner;
        if (owner != nullptr && !owner->Passive && owner->Dir == TRichtung::AufDerStelle) {
            ClearCell(world, world.CurX, world.CurY);
        }
        return;
    }
    if (visit.Mover != nullptr) visit.Mover(world, obj);
}

// Each step may change the visited object's code: the next one looks it up again.
void VisitCell(const ScanPlan& plan, World& world, int x, int y) {
    world.CurX = x;
    world.CurY = y;
    TPFObject& obj = world.At(x, y);
    world.Cur = &obj;
    if (obj.Placeholder && OwnerGoneOrGravel(obj)) ClearCell(world, x, y);
    if (obj.Code > MaxElementCode) return DefaultState(world, obj);
    MovementDispatch(plan[obj.Code], world, obj);
    if (obj.Code > MaxElementCode) return DefaultState(world, obj);
    if (plan[obj.Code].NeighbourLook) {
        ApplyNeighbourLook(world, x, y);
        if (obj.Code > MaxElementCode) return DefaultState(world, obj);
    }
    plan[obj.Code].State(world, obj);
}

// A visit would do nothing: no handler for its code, no claim to check, no owner to watch and
// no animation running.
bool Idle(const ScanPlan& plan, const TPFObject& obj) {
    // Without short-circuits: on a busy level the answer changes from cell to cell at random, and
    // one unpredictable branch on the whole costs less than one per part.
    return !plan.HasWork[obj.Code] & !obj.Placeholder & (obj.AnimPhase < 0) &
           ((obj.Owner == nullptr) | !obj.Passive);
}

void Scan(World& world) {
    const ScanPlan& plan = Plan();
    // No handler resizes the level: the bounds are read once.
    const int width = world.Width, height = world.Height;
    bool lastIdle = false;
    for (int y = height - 1; y >= 0; --y) {
        // The last column is never visited.
        for (int x = 0; x < width - 1; ++x) {
            lastIdle = Idle(plan, world.At(x, y));
            if (!lastIdle) VisitCell(plan, world, x, y);
        }
    }
    // Cell set-ups before the next scan may look at the last visited cell.
    if (lastIdle) {
        world.CurX = width - 2;
        world.CurY = 0;
        world.Cur = &world.At(world.CurX, world.CurY);
    }
}

}  // namespace

void Tick(World& world) {
    // An abandoned attempt is over: nothing moves on, whoever keeps calling.
    if (world.Aborted) return;
    if (!HandleEscapeAndReturn(world)) return;
    AdvanceMagicWall(world);
    AdvanceMushroomTimer(world);
    AdvanceLight(world);
    AdvanceFuse(world);
    Scan(world);
    world.Sound->MixContinuous();
    if (!world.ExitOpen && world.Needed == 0) world.ExitOpen = true;
}

}  // namespace grubnik
