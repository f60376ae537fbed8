// Lettering tiles of the playing field, ten glyphs per sheet: BM_FONT1_* carved into stone
// blocks, BM_FONT2_* glowing gold letters on the background.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>

namespace grubnik::tools {

namespace {

// The characters of sheets 1..5 (the same for both styles).
constexpr std::array<std::string_view, 5> SheetCharacters = {
    "0123456789", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ\u00c4\u00d6\u00dc?", "!.,:-+=<>#"};

// Takes one character out of a sheet's row. The row is decoded from UTF-8 before it is indexed,
// because the umlauts take two bytes there but one QChar here: sheet 3, frame 7 gives "Ö". `sheet`
// counts from 0 and at() throws above 4, while a frame past the end of the row gives an empty
// string.
QString GlyphAt(int sheet, int frame) {
    const QString all =
        QString::fromUtf8(SheetCharacters.at(static_cast<std::size_t>(sheet)).data());
    return all.mid(frame, 1);
}

void DrawCarved(SheetCanvas& c, int sheet) {
    for (int f = 0; f < c.Frames(); ++f) {
        c.Paint(f, [&](QPainter& p) {
            DrawBevelBox(p, QRectF(0, 0, 24, 24), QColor(150, 146, 140), 2);
            QPainterPath glyph = TextPath(GlyphAt(sheet, f), 17);
            // Centres the glyph by the box of its own outline, not by the baseline, so that "."
            // and "-" sit in the middle of the tile too.
            glyph.translate(QPointF(12, 12) - glyph.boundingRect().center());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 205, 220));  // lit lower-right rim of the cut
            // The light copy goes down first, 0.8 px to the lower right. The dark glyph then
            // covers all of it but a thin edge, so swapping the two would fill the letter with the
            // light colour.
            p.drawPath(glyph.translated(0.8, 0.8));
            p.setBrush(QColor(34, 30, 40));
            p.drawPath(glyph);
        });
    }
}

void DrawGolden(SheetCanvas& c, int sheet) {
    c.PaintAll([sheet](QPainter& p, int f) {
        QPainterPath glyph = TextPath(GlyphAt(sheet, f), 19);
        glyph.translate(QPointF(12, 12) - glyph.boundingRect().center());
        // The gradient is fixed to the tile, not to the glyph: a low mark such as "." takes the
        // brown from the bottom of the ramp.
        QLinearGradient gold(0, 3, 0, 21);
        gold.setColorAt(0, QColor(255, 246, 170));
        gold.setColorAt(0.5, QColor(250, 196, 40));
        gold.setColorAt(1, QColor(170, 100, 10));
        p.setPen(QPen(QColor(80, 40, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The 1.6 px outline straddles the glyph's edge. The gold fill painted after it hides the
        // inner half and leaves about 0.8 px showing outside.
        p.drawPath(glyph);
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawPath(glyph);
    });
}

// Fixes style and sheet at compile time, so that the recipe table can hold plain functions taking
// just the canvas. A Style other than 1 draws gold.
template <int Style, int Sheet>
void Lettering(SheetCanvas& c) {
    if constexpr (Style == 1) {
        DrawCarved(c, Sheet);
    } else {
        DrawGolden(c, Sheet);
    }
}

}  // namespace

// The names count sheets from 1 but the template from 0, so BM_FONT2_4 is Lettering<2, 3>, the row
// that starts with "U".
std::vector<SheetRecipe> LetteringRecipes() {
    return {
        {"BM_FONT1_1", Lettering<1, 0>}, {"BM_FONT1_2", Lettering<1, 1>},
        {"BM_FONT1_3", Lettering<1, 2>}, {"BM_FONT1_4", Lettering<1, 3>},
        {"BM_FONT1_5", Lettering<1, 4>}, {"BM_FONT2_1", Lettering<2, 0>},
        {"BM_FONT2_2", Lettering<2, 1>}, {"BM_FONT2_3", Lettering<2, 2>},
        {"BM_FONT2_4", Lettering<2, 3>}, {"BM_FONT2_5", Lettering<2, 4>},
    };
}

}  // namespace grubnik::tools
