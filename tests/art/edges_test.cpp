// Soft-edge masks: frame = edge code; each code shades exactly the sides whose neighbour does
// not join (the renderer's code table: entry = bits of the joined sides 1 up, 2 right, 4 down,
// 8 left).
#include "assets/asset_names.h"

#include <gtest/gtest.h>
#include <QImage>

#include <array>
#include <string>

namespace grubnik::tools {
namespace {

constexpr int Cell = 24;
constexpr std::array<int, 16> CodeByJoinedSides = {7,  14, 15, 9,  16, 12, 3, 6,
                                                   17, 11, 13, 10, 5,  8,  4, 0};

bool Shaded(const QImage& mask, int code, QPoint at) {
    return (mask.pixel(code * Cell + at.x(), at.y()) & 0xFFFFFF) != 0;
}

TEST(EdgeMasks, EachCodeShadesTheSidesThatDoNotJoin) {
    for (std::string_view name : {"BM_RANDMASKE", "BM_RANDMASKEK"}) {
        const QImage mask =
            QImage(QString::fromStdString(SheetPath(name))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(mask.width(), 18 * Cell) << name;
        for (int joined = 0; joined < 16; ++joined) {
            const int code = CodeByJoinedSides.at(static_cast<std::size_t>(joined));
            SCOPED_TRACE(std::string(name) + " code " + std::to_string(code));
            EXPECT_EQ(Shaded(mask, code, {12, 0}), (joined & 1) == 0) << "top";
            EXPECT_EQ(Shaded(mask, code, {Cell - 1, 12}), (joined & 2) == 0) << "right";
            EXPECT_EQ(Shaded(mask, code, {12, Cell - 1}), (joined & 4) == 0) << "bottom";
            EXPECT_EQ(Shaded(mask, code, {0, 12}), (joined & 8) == 0) << "left";
            EXPECT_FALSE(Shaded(mask, code, {12, 12})) << "the middle of the cell stays ground";
        }
    }
}

// The shading paints the background's look, never the key itself (which would not paint).
TEST(EdgeMasks, ShadingIsNearBlackNotKey) {
    const QImage mask = QImage(QString::fromStdString(SheetPath("BM_RANDMASKE")))
                            .convertToFormat(QImage::Format_RGB32);
    const QRgb px = mask.pixel(7 * Cell, 0);  // code 7: every side open, the corner is shaded
    EXPECT_NE(px & 0xFFFFFF, 0u);
    EXPECT_LE(qRed(px) + qGreen(px) + qBlue(px), 12);
}

}  // namespace
}  // namespace grubnik::tools
