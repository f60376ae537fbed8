// The picture font: an 8-bit palette PNG of 512 x 640 with five colour blocks of 4 x 16 glyph
// cells; glyph places are checked by the shape of what is drawn there.
#include "assets/asset_names.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>

#include <vector>

namespace grubnik::tools {
namespace {

constexpr int Glyph = 32;

QImage FontPicture() {
    return QImage(QString::fromStdString(FontPicturePath()));
}

// Visible ink; the faint antialiasing halo around strokes does not count.
bool Ink(const QImage& font, int x, int y) {
    return qGray(font.pixel(x, y)) > 48;
}

// Separate blobs of ink in the cell of (block, row, column): 0 blank, 1 "G", 2 ":", 3 "Ä".
int InkBlobs(const QImage& font, int block, int row, int column) {
    const int left = column * Glyph;
    const int top = (block * 4 + row) * Glyph;
    std::vector<bool> seen(Glyph * Glyph, false);
    int blobs = 0;
    for (int start = 0; start < Glyph * Glyph; ++start) {
        if (seen[start] || !Ink(font, left + start % Glyph, top + start / Glyph)) continue;
        ++blobs;
        std::vector<int> stack = {start};
        seen[start] = true;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % Glyph;
            const int y = at / Glyph;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= Glyph || ny >= Glyph) continue;
                const int next = ny * Glyph + nx;
                if (!seen[next] && Ink(font, left + nx, top + ny)) {
                    seen[next] = true;
                    stack.push_back(next);
                }
            }
        }
    }
    return blobs;
}

TEST(PictureFont, IsAnEightBitPalettePngOfTheRightSize) {
    QFile file(QString::fromStdString(FontPicturePath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 33);
    EXPECT_EQ(bytes.mid(1, 3), QByteArray("PNG"));
    EXPECT_EQ(static_cast<int>(bytes.at(24)), 8);  // IHDR bit depth
    EXPECT_EQ(static_cast<int>(bytes.at(25)), 3);  // IHDR colour type: palette
    const QImage font = FontPicture();
    EXPECT_EQ(font.size(), QSize(512, 640));
    EXPECT_EQ(font.format(), QImage::Format_Indexed8);
}

TEST(PictureFont, GlyphsStandInTheirCellsInEveryBlock) {
    const QImage font = FontPicture();
    for (int block = 0; block < 5; ++block) {
        SCOPED_TRACE("block " + std::to_string(block));
        EXPECT_EQ(InkBlobs(font, block, 0, 0), 0) << "blank cell";
        EXPECT_EQ(InkBlobs(font, block, 2, 7), 1) << "G";
        EXPECT_EQ(InkBlobs(font, block, 1, 10), 2) << ":";
        EXPECT_EQ(InkBlobs(font, block, 3, 11), 3) << "Ä";
    }
}

// Block colours 0 blue, 1 green, 2 yellow, 3 orange, 4 grey, judged by the mean ink colour.
TEST(PictureFont, BlocksHaveTheirColours) {
    const QImage font = FontPicture().convertToFormat(QImage::Format_RGB32);
    for (int block = 0; block < 5; ++block) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = block * 128 + 64; y < block * 128 + 96; ++y) {  // row 2: "@", "A".."O"
            for (int x = 0; x < 512; ++x) {
                const QRgb px = font.pixel(x, y);
                if ((px & 0xFFFFFF) == 0) continue;
                r += qRed(px), g += qGreen(px), b += qBlue(px), ++n;
            }
        }
        ASSERT_GT(n, 0);
        r /= n, g /= n, b /= n;
        SCOPED_TRACE("block " + std::to_string(block) + " mean " + std::to_string(r) + "," +
                     std::to_string(g) + "," + std::to_string(b));
        switch (block) {
            case 0:
                EXPECT_TRUE(b > r + 40 && b > g);
                break;
            case 1:
                EXPECT_TRUE(g > r + 40 && g > b + 40);
                break;
            case 2:
                EXPECT_TRUE(r > b + 60 && g > b + 60 && std::abs(r - g) < 50);
                break;
            case 3:
                EXPECT_TRUE(r > g + 30 && g > b + 20);
                break;
            default:
                EXPECT_TRUE(std::abs(r - g) < 15 && std::abs(g - b) < 20);
                break;
        }
    }
}

}  // namespace
}  // namespace grubnik::tools
