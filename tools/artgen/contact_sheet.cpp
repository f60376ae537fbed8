// The review overview: pictures flow left to right in rows, each at 2x under its label.
#include "tools/artgen/contact_sheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace grubnik::tools {

namespace {

constexpr int PageWidth = 1640;
constexpr int Margin = 12;
constexpr int Gap = 16;
constexpr int LabelHeight = 16;
constexpr int Scale = 2;
constexpr int HeaderHeight = 24;

struct Placement {
    int x, y;
};

// Places pictures from left to right and returns one position per picture, in the same order, so
// the caller can pair them by index. The page height comes back through the last parameter.
std::vector<Placement> Layout(const std::vector<LabelledPicture>& pictures,
                              const QFontMetrics& metrics, int& height) {
    std::vector<Placement> places;
    int x = Margin;
    int y = Margin + HeaderHeight;
    int lineHeight = 0;
    for (const auto& item : pictures) {
        // A long label can be wider than its picture, so the wider of the two reserves the space
        // and neighbouring labels don't run into each other.
        const int w =
            std::max(item.picture.width() * Scale, metrics.horizontalAdvance(item.label) + 4);
        const int h = item.picture.height() * Scale + LabelHeight;
        // The second condition keeps a picture wider than the page on the current line when it is
        // already first there; otherwise it would open a new line for nothing.
        if (x + w > PageWidth - Margin && x > Margin) {
            x = Margin;
            y += lineHeight + Gap;
            lineHeight = 0;
        }
        places.push_back({x, y});
        x += w + Gap;
        lineHeight = std::max(lineHeight, h);
    }
    // The last line is never closed by a wrap, so its height is added here. An empty list gives 36
    // + 0 + 12 = 48, just the header.
    height = y + lineHeight + Margin;
    return places;
}

void DrawFrameTicks(QPainter& p, const LabelledPicture& item, int x, int y) {
    // A width of 0 would also keep the loop below from ever advancing.
    if (item.frameWidth <= 0) return;
    p.setPen(QColor(90, 100, 120));
    const int h = item.picture.height() * Scale;
    // Ticks mark only inner borders: a picture 96 wide with frames of 24 gets them at 48, 96 and
    // 144 page pixels from its left edge.
    for (int fx = item.frameWidth; fx < item.picture.width(); fx += item.frameWidth) {
        p.drawLine(x + fx * Scale, y + h, x + fx * Scale, y + h + 3);
    }
}

// The colour key (pure black) shows as a dim checkerboard, so transparent and dark opaque
// pixels can be told apart.
QImage ShowKey(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The mask drops the top byte, which RGB32 sets to 0xFF, so that only the colour is
            // compared.
            if ((line[x] & 0xFFFFFF) == 0) {
                line[x] = ((x / 4 + y / 4) % 2) ? qRgb(40, 44, 58) : qRgb(30, 33, 44);
            }
        }
    }
    return out;
}

}  // namespace

QImage ComposeContactSheet(const std::vector<LabelledPicture>& pictures) {
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    int height = 0;
    // The layout must run before the page is created, because it yields the height, and it must
    // measure with the font that later draws the labels.
    const std::vector<Placement> places = Layout(pictures, QFontMetrics(font), height);
    QImage page(PageWidth, height, QImage::Format_RGB32);
    page.fill(QColor(46, 52, 64));
    QPainter p(&page);
    p.setFont(font);
    p.setPen(QColor(250, 250, 255));
    p.drawText(Margin, Margin + 12,
               "Grubnik 3 art at 2x. Pure black (the colour key) shows as a dim checkerboard.");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& item = pictures[i];
        const auto [x, y] = places[i];
        // Set again for each picture, since DrawFrameTicks leaves its own pen in the painter.
        p.setPen(QColor(220, 224, 232));
        p.drawText(x, y + 12, item.label);
        // Only pictures with frames are treated as colour-keyed; in the others black stays black.
        // The checkerboard is put in before scaling, so its 4 pixel squares appear as 8 on the
        // page.
        const QImage shown = item.frameWidth > 0 ? ShowKey(item.picture) : item.picture;
        const QImage big =
            shown.scaled(shown.size() * Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        p.drawImage(x, y + LabelHeight, big);
        DrawFrameTicks(p, item, x, y + LabelHeight);
    }
    return page;
}

}  // namespace grubnik::tools
