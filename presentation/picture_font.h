// The picture font: coloured capital glyphs cut from the font picture and copied opaque onto a
// canvas, in the four ways the menu, the titles and the information panel write their texts.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <string>

namespace grubnik::presentation {

// Colour numbers of the font's blocks, as callers pass them.
namespace colour {
inline constexpr int Blue = 0;    // titles, level number
inline constexpr int Green = 1;   // good values, mouse-over menu item
inline constexpr int Yellow = 2;  // neutral values, normal menu items
inline constexpr int Orange = 3;  // warnings, pause texts, keyboard-selected menu item
inline constexpr int Grey = 4;    // disabled menu items
}  // namespace colour
inline constexpr int FontColourCount = 5;
inline constexpr int GlyphPixels = 32;  // cell size in the font picture

struct GlyphCell {
    int Column = 0;
    int Row = 0;
    friend bool operator==(const GlyphCell&, const GlyphCell&) = default;
};

// Where a character sits in every colour block; characters outside the table give the blank
// cell (0, 0). The acute accent shares the apostrophe's glyph.
[[nodiscard]] GlyphCell GlyphCellOf(QChar ch);
// The glyph's 32 x 32 rectangle in the font picture for colour 0..4.
[[nodiscard]] QRect GlyphRect(int colour, QChar ch);
// Upper case character by character, so that "ß" stays one (blank) glyph.
[[nodiscard]] QString FontText(const QString& text);

[[nodiscard]] QImage ReadFontPictureResource();

class PictureFont {
public:
    // `picture` is the 512 x 640 font picture; any other size leaves the font unusable (it then
    // draws nothing and Error() says why).
    explicit PictureFont(const QImage& picture = ReadFontPictureResource());

    [[nodiscard]] bool Usable() const { return !glyphs32_.isNull(); }
    [[nodiscard]] const std::string& Error() const { return error_; }

    // Fills `rect` black, then 32-pixel glyphs, centred vertically, centred or from the left.
    void DrawMenuText(QPainter& canvas, int colour, const QString& text, bool centred,
                      const QRect& rect) const;
    // Colour 0, 48-pixel glyphs centred in `rect`; the rectangle is not filled.
    void DrawBigTitle(QPainter& canvas, const QString& text, const QRect& rect) const;
    // 24-pixel glyphs centred in `rect`; not filled.
    void DrawCentredText(QPainter& canvas, int colour, const QString& text,
                         const QRect& rect) const;
    // 24-pixel glyphs, the first one's top-left corner at `at`; not filled.
    void DrawTextAt(QPainter& canvas, int colour, const QString& text, QPoint at) const;

private:
    void DrawGlyphs(QPainter& canvas, int colour, const QString& text, QPoint at, int size) const;
    [[nodiscard]] const QImage& GlyphsOfSize(int size) const;

    QImage glyphs32_, glyphs24_, glyphs48_;
    std::string error_;
};

}  // namespace grubnik::presentation
