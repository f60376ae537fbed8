// Sprites that read at a glance: creatures face where they go, the stone is a rock and not a
// coin, a lone snow cell still looks like snow, and joined ground has no seams between cells.
#include "assets/asset_names.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace grubnik::tools {
namespace {

constexpr int Cell = 24;

QImage Sheet(std::string_view name) {
    return QImage(QString::fromStdString(SheetPath(name))).convertToFormat(QImage::Format_RGB32);
}

QImage Frame(const QImage& sheet, int frame) {
    return sheet.copy(frame * Cell, 0, Cell, Cell);
}

bool IsKey(QRgb px) {
    return (px & 0xFFFFFF) == 0;
}

double Luma(QRgb px) {
    return 0.3 * qRed(px) + 0.59 * qGreen(px) + 0.11 * qBlue(px);
}

QPointF Centroid(const QImage& frame, bool (*counts)(QRgb)) {
    QPointF sum;
    int n = 0;
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            if (!counts(frame.pixel(x, y))) continue;
            sum += QPointF(x + 0.5, y + 0.5);
            ++n;
        }
    }
    return n == 0 ? QPointF(-1, -1) : sum / n;
}

bool IsBody(QRgb px) {
    return !IsKey(px);
}

bool IsEyeWhite(QRgb px) {
    return qRed(px) > 235 && qGreen(px) > 235 && qBlue(px) > 225;
}

struct Facing {
    const char* suffix;
    QPointF ahead;
};
constexpr std::array<Facing, 4> Facings = {{
    {"_O", {0, -1}},
    {"_R", {1, 0}},
    {"_U", {0, 1}},
    {"_L", {-1, 0}},
}};

// The eyes sit at the front: their centre lies ahead of the whole sprite's centre.
TEST(CreatureLooks, EyesLeadInTheDirectionOfEverySheetAndFrame) {
    for (std::string_view family : {"BM_FLIEGER", "BM_KAEFER"}) {
        for (const Facing& facing : Facings) {
            const std::string name = std::string(family) + facing.suffix;
            const QImage sheet = Sheet(name);
            ASSERT_FALSE(sheet.isNull()) << name;
            for (int f = 0; f * Cell < sheet.width(); ++f) {
                const QImage frame = Frame(sheet, f);
                const QPointF lead = Centroid(frame, IsEyeWhite) - Centroid(frame, IsBody);
                const double along = lead.x() * facing.ahead.x() + lead.y() * facing.ahead.y();
                EXPECT_GT(along, 3.0) << name << " frame " << f;
            }
        }
    }
}

// Left is right seen in a mirror, and down is up in a mirror, pixel for pixel; up is right
// turned a quarter.
TEST(CreatureLooks, DirectionsAreMirrorsAndTurnsOfOneAnother) {
    for (std::string_view family : {"BM_FLIEGER", "BM_KAEFER"}) {
        const std::string f(family);
        const QImage right = Sheet(f + "_R");
        const QImage up = Sheet(f + "_O");
        const QImage left = Sheet(f + "_L");
        const QImage down = Sheet(f + "_U");
        for (int i = 0; i * Cell < right.width(); ++i) {
            const QImage r = Frame(right, i);
            EXPECT_EQ(Frame(left, i), r.mirrored(true, false)) << f << " frame " << i;
            EXPECT_EQ(Frame(up, i), r.transformed(QTransform().rotate(-90))) << f << " " << i;
            EXPECT_EQ(Frame(down, i), Frame(up, i).mirrored(false, true)) << f << " " << i;
        }
    }
}

// A coin is a disc: its outline differs from the disc of equal area by a few edge pixels. A
// rock's corners and flat base stand well off it.
TEST(StoneLook, OutlineIsNotACircle) {
    const QImage stone = Sheet("BM_STEIN");
    for (int f : {0, 8, 9}) {
        const QImage frame = Frame(stone, f);
        const QPointF c = Centroid(frame, IsBody);
        int area = 0;
        for (int y = 0; y < Cell; ++y) {
            for (int x = 0; x < Cell; ++x) area += IsBody(frame.pixel(x, y));
        }
        const double radius = std::sqrt(area / std::numbers::pi);
        int offDisc = 0;
        for (int y = 0; y < Cell; ++y) {
            for (int x = 0; x < Cell; ++x) {
                const bool inDisc = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y()) <= radius;
                offDisc += inDisc != IsBody(frame.pixel(x, y));
            }
        }
        EXPECT_GT(static_cast<double>(offDisc) / area, 0.09) << "frame " << f;
    }
}

// A snow cell with no joined neighbour is drawn with every side cut by the edge mask; what is
// left must still show white crests and blue hollows, not a flat pale square.
TEST(SnowLook, LoneCellKeepsTheSnowColourMix) {
    constexpr int LoneCode = 7;
    const QImage snow = Sheet("BM_SCHNEE");
    const QImage mask = Frame(Sheet("BM_RANDMASKE"), LoneCode);
    for (int f = 0; f * Cell < snow.width(); ++f) {
        const QImage frame = Frame(snow, f);
        int shown = 0, white = 0, blue = 0;
        for (int y = 0; y < Cell; ++y) {
            for (int x = 0; x < Cell; ++x) {
                if (!IsKey(mask.pixel(x, y))) continue;  // cut away by the edge
                const QRgb px = frame.pixel(x, y);
                ++shown;
                white += std::min({qRed(px), qGreen(px), qBlue(px)}) >= 235;
                blue += qBlue(px) - qRed(px) >= 40;
            }
        }
        ASSERT_GT(shown, Cell * Cell / 3) << "frame " << f;
        EXPECT_GT(white * 100 / shown, 8) << "frame " << f;
        EXPECT_GT(blue * 100 / shown, 15) << "frame " << f;
    }
}

// Any two variants of a joining ground laid side by side (the engine picks variants freely):
// the step across their common edge is no larger than a step between pixels inside a tile.
TEST(GroundLook, JoinedVariantsMeetWithoutSeams) {
    for (std::string_view name : {"BM_ERDE", "BM_SCHNEE", "BM_GRAS", "BM_TREIBSAND", "BM_PILZ"}) {
        const QImage sheet = Sheet(name);
        const int frames = sheet.width() / Cell;
        double seam = 0, inner = 0;
        int seams = 0, inners = 0;
        for (int a = 0; a < frames; ++a) {
            for (int b = 0; b < frames; ++b) {
                for (int i = 0; i < Cell; ++i) {
                    seam += std::abs(Luma(sheet.pixel(a * Cell + Cell - 1, i)) -
                                     Luma(sheet.pixel(b * Cell, i)));
                    seam += std::abs(Luma(sheet.pixel(a * Cell + i, Cell - 1)) -
                                     Luma(sheet.pixel(b * Cell + i, 0)));
                    seams += 2;
                }
            }
            for (int y = 0; y < Cell; ++y) {
                for (int x = 0; x + 1 < Cell; ++x) {
                    inner += std::abs(Luma(sheet.pixel(a * Cell + x, y)) -
                                      Luma(sheet.pixel(a * Cell + x + 1, y)));
                    ++inners;
                }
            }
        }
        EXPECT_LT(seam / seams, 1.15 * inner / inners) << name;
    }
}

}  // namespace
}  // namespace grubnik::tools
