// The bundle this build made: found beside the game program, its manifest readable, and every
// level of each bundled group present and loadable, so that winning one never opens a gap.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "data/bundled_levels.h"
#include "engine/level.h"
#include "engine/world.h"
#include "test_support.h"

namespace grubnik::data {
namespace {

namespace fs = std::filesystem;

TEST(BuiltBundle, IsFoundReadsAndEveryBundledLevelLoads) {
    const fs::path binaryDir = GRUBNIK_BINARY_DIR;
    const testing::ScopedEnvironment noOverride("GRUBNIK_BUNDLE_DIR", std::nullopt);
    const fs::path dir = FindBundleDir(binaryDir / "shell" / "Grubnik3Main");
    ASSERT_EQ(dir, binaryDir / "levels");
    const BundleManifest manifest = ReadBundleManifest(dir);
    ASSERT_TRUE(manifest.Ok()) << manifest.Error;
    for (const BundledGroup& group : manifest.Groups) {
        SCOPED_TRACE(group.NameEN);
        EXPECT_GT(group.LevelCount, 0);  // a group without levels stays out of the bundle
        for (std::int32_t level = 1; level <= group.LevelCount; ++level) {
            auto world = std::make_unique<World>();
            const LevelLoadResult loaded = LoadLevel(*world, dir, group.Number, level);
            EXPECT_TRUE(loaded.Ok()) << loaded.FileName;
        }
    }
}

}  // namespace
}  // namespace grubnik::data
