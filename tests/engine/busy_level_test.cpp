// Guards the busy level's 600 ticks as a whole: every cell object's fields, every drawing and
// sound request and the world's counters go into one fingerprint. Speed work on the tick must
// leave it unchanged; a new value means the engine behaves differently.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/world.h"
#include "tests/engine/busy_level.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"
#include "tools/sim/key_script.h"

namespace grubnik::scenario {
namespace {

// FNV-1a over 64-bit words.
class Fingerprint {
public:
    void Add(std::int64_t value) {
        hash_ ^= static_cast<std::uint64_t>(value);
        hash_ *= 0x100000001b3u;
    }
    void AddCell(const TPFObject* obj) {
        Add(obj == nullptr ? -1 : obj->X);
        Add(obj == nullptr ? -1 : obj->Y);
    }
    [[nodiscard]] std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

void AddObject(Fingerprint& f, const TPFObject& o) {
    for (std::int64_t v : {std::int64_t{o.Code},        std::int64_t{o.X},
                           std::int64_t{o.Y},           static_cast<std::int64_t>(o.Sheet),
                           std::int64_t{o.Frame},       std::int64_t{o.PixelX},
                           std::int64_t{o.PixelY},      std::int64_t{o.DrawHeight},
                           std::int64_t{o.Transparent}, static_cast<std::int64_t>(o.Dir),
                           std::int64_t{o.Sinking},     std::int64_t{o.StepTick},
                           std::int64_t{o.FallSpeed},   std::int64_t{o.StepTicks},
                           std::int64_t{o.EdgeFrame},   std::int64_t{o.TrailCode},
                           std::int64_t{o.Terrain},     std::int64_t{o.Falls},
                           std::int64_t{o.Explodable},  std::int64_t{o.Passive},
                           std::int64_t{o.Placeholder}, std::int64_t{o.Rounded},
                           std::int64_t{o.RollCurve},   std::int64_t{o.Param},
                           std::int64_t{o.AnimCount},   std::int64_t{o.AnimFirst},
                           std::int64_t{o.AnimDelay},   std::int64_t{o.AnimPhase},
                           std::int64_t{o.AnimWait},    std::int64_t{o.AnimEnd},
                           std::int64_t{o.Timer},       static_cast<std::int64_t>(o.RollMode),
                           std::int64_t{o.Content},     std::int64_t{o.Timer2},
                           std::int64_t{o.Landed},      std::int64_t{o.SinkCode},
                           std::int64_t{o.HitSound}}) {
        f.Add(v);
    }
    for (const TPFObject* link : {o.Owner, o.TrailOwner, o.ClaimA, o.ClaimB}) f.AddCell(link);
}

// Every drawing request in order, with what it was asked to draw.
class FingerprintRenderer final : public Renderer {
public:
    explicit FingerprintRenderer(Fingerprint& f) : f_(f) {}

    void ClearPicture(const TPFObject& obj) override { Request(1, obj); }
    void DrawObject(const TPFObject& obj) override { Request(2, obj); }
    void RefreshEdges(TPFObject& obj, bool forced) override { Request(forced ? 4 : 3, obj); }
    void DrawTrailPiece(const TPFObject& cutter, const TrailPiece& piece) override {
        Request(5, cutter);
        f_.Add(static_cast<std::int64_t>(piece.Sheet));
        f_.Add(piece.Frame);
    }
    void DrawWallGrowth(const TPFObject& wall, int row, int column) override {
        Request(6, wall);
        f_.Add(row);
        f_.Add(column);
    }
    void DrawGrassGrowth(const TPFObject& cell, const std::array<bool, 4>& grassSides,
                         int step) override {
        Request(7, cell);
        for (bool side : grassSides) f_.Add(side);
        f_.Add(step);
    }
    void DrawSinkingStone(const TPFObject& quicksand) override { Request(8, quicksand); }
    void DrawEmergingContent(const TPFObject& wall, SheetId sheet) override {
        Request(9, wall);
        f_.Add(static_cast<std::int64_t>(sheet));
        f_.Add(wall.Param);
    }

private:
    void Request(int kind, const TPFObject& obj) {
        f_.Add(kind);
        f_.Add(obj.Code);
        f_.Add(obj.PixelX);
        f_.Add(obj.PixelY);
        f_.Add(obj.Frame);
        f_.Add(obj.DrawHeight);
    }
    Fingerprint& f_;
};

void AddWorld(Fingerprint& f, World& world) {
    for (int x = 0; x < world.Width; ++x) {
        for (int y = 0; y < world.Height; ++y) {
            AddObject(f, world.At(x, y));
            f.Add(world.CodeAt(x, y));
        }
    }
    for (std::int64_t v :
         {std::int64_t{world.Score}, std::int64_t{world.Needed}, std::int64_t{world.FuseCount},
          std::int64_t{world.Rng.State()}, std::int64_t{world.Running}, std::int64_t{world.ViewX},
          std::int64_t{world.ViewY}}) {
        f.Add(v);
    }
    f.AddCell(world.Hero);
}

void AddSounds(Fingerprint& f, const tools::SoundRecorder& sounds) {
    for (const tools::SoundRequest& s : sounds.Requests) {
        f.Add(s.Tick);
        for (char c : s.Name) f.Add(c);
        for (char c : s.How) f.Add(c);
        f.Add(s.X);
        f.Add(s.Y);
    }
}

TEST(BusyLevelTest, SixHundredTicksKeepTheirFingerprint) {
    Fingerprint f;
    FingerprintRenderer renderer(f);
    TPFInfo info;
    ASSERT_TRUE(tools::ParseLevelSource(BusyLevelSource(), "busy.toml", info).Ok());
    tools::Attempt attempt(std::move(info), 1, true, {},
                           [&renderer](World& world) { world.Draw = &renderer; });
    // The hero walks a square, as in the tick benchmark.
    const tools::KeyScript script = tools::ParseKeyScript(
        "R*40 D*40 L*40 U*40 R*40 D*40 L*40 U*40 R*40 D*40 L*40 U*40 "
        "R*40 D*40 L*40 U*40");
    ASSERT_TRUE(script.Ok());
    attempt.Run(script, tools::Attempt::After::UntilLimit, 600,
                [&] { AddWorld(f, attempt.world()); });
    AddSounds(f, attempt.sound());
    EXPECT_EQ(attempt.Ticks(), 600);
    EXPECT_GT(attempt.sound().Requests.size(), 100u);  // the level really was busy
    // Computed by the untuned tick, with creatures, doors and the special elements in place;
    // the tuned tick gives the same value. Changed once since: the level's fuse stages no
    // longer turn the walls and objects set up after them into their claims.
    EXPECT_EQ(f.Value(), 2279129793484977541u);
}

}  // namespace
}  // namespace grubnik::scenario
