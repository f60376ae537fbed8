// A sprite sheet that cannot be read costs its pictures, not the game.
#include "shell/play_pictures.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

TEST(PlayPictures, AnUnreadableSheetIsReportedOnItsOwnAndDrawingGoesOn) {
    test::App();
    auto world = std::make_unique<World>();
    const PlayPictures pictures(*world, [](std::string_view name) {
        return name == "BM_SAEURE_M" ? QImage() : presentation::ReadSheetResource(name);
    });
    EXPECT_TRUE(pictures.DeviceError().isEmpty());
    ASSERT_EQ(pictures.SheetErrors().size(), 1);
    EXPECT_TRUE(pictures.SheetErrors()[0].startsWith("LoadSurface: BM_SAEURE_M"))
        << pictures.SheetErrors()[0].toStdString();
    EXPECT_TRUE(pictures.Sheets.Usable(SheetId::BM_MAUERN));
}

}  // namespace
}  // namespace grubnik::shell
