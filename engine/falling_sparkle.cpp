// Gems that sparkle now and then, balls that burst and vanish: the state handlers of the gem
// families (loose, in walls, in crates) and of the ball's short-lived forms.
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/falling_parts.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// The pause before a gem's next sparkle: Base + Random(Spread) ticks.
struct SparklePause {
    std::int32_t Base, Spread;
};
constexpr SparklePause DiamantPause{200, 500};
constexpr SparklePause SmaragdPause{250, 800};
constexpr SparklePause RubinPause{250, 700};

// Out of line: most visits only count down, and should not pay for this part's register saving.
template <const SparklePause& Pause>
[[gnu::noinline]] void StartSparkle(World& world, TPFObject& gem) {
    const int first = world.Rng(2) == 0 ? 1 : 3;
    SetAnim(world, gem, first, 3, -10, 0, -1, 3);
    gem.Timer2 = Pause.Base + world.Rng(Pause.Spread);
}

template <const SparklePause& Pause>
void Sparkle(World& world, TPFObject& gem) {
    if (gem.AnimPhase >= 0) {
        AnimStep(world, gem);
        return;
    }
    if (--gem.Timer2 > 0) return;
    StartSparkle<Pause>(world, gem);
}

void BallAnimation(World& world, TPFObject& ball) {
    AnimStep(world, ball);
    if (ball.AnimPhase == 3 && ball.AnimWait == 0) {
        world.Sound->PlayInPool(SoundId::WAV_PLATZEN1, ball.PixelX, ball.PixelY);
    }
}

void BallBursting(World& world, TPFObject& ball) {
    AnimStep(world, ball);
    if (ball.AnimPhase == 5 && ball.AnimWait == 0) {
        world.Sound->PlayInPool(SoundId::WAV_PLATZEN1, ball.PixelX, ball.PixelY);
    }
    if (ball.AnimPhase == -1) ClearCell(world, ball.X, ball.Y);
}

void BallVanishing(World& world, TPFObject& ball) {
    AnimStep(world, ball);
    if (ball.AnimPhase == -1) ClearCell(world, ball.X, ball.Y);
}

}  // namespace

void RegisterSparkleHandlers(DispatchTables& tables) {
    On(tables.State, {52, 69, 83, 93, 242}, Sparkle<DiamantPause>);
    On(tables.State, {53, 71, 91, 94, 243}, Sparkle<SmaragdPause>);
    On(tables.State, {54, 70, 92, 95, 244}, Sparkle<RubinPause>);
    On(tables.State, {code::Ball}, BallAnimation);
    On(tables.State, {code::BallPlatzen, code::BallPlatzen2, code::BallFestPlatzen}, BallBursting);
    On(tables.State, {code::BallWeg, code::BallWeg2}, BallVanishing);
}

}  // namespace grubnik
