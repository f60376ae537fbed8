// Review pictures of how sheets combine in play: a small field with soft terrain edges and
// sprites, gems composed into wall tiles, and overlays on colour tiles.
#include "tools/artgen/preview.h"

#include "tools/artgen/art_core.h"

#include <QPainter>
#include <array>
#include <string_view>

namespace grubnik::tools {

namespace {

// Composes cells from several sheets into three pictures and returns each as an image. The field
// picture walks a character map, turns each symbol into a sheet and frame through the legend, and
// lays an edge mask over terrain that borders something foreign. The other two pictures are single
// rows of overlays on base tiles. All three draw through Blit, where a flag decides whether black
// counts as empty.
struct CellLook {
    char symbol;
    std::string_view sheet;
    int terrain;  // 0: a sprite, drawn keyed on the background
    int frame;
};

constexpr std::array<CellLook, 12> Legend = {{
    {'S', "BM_SCHNEE", 1, -1},
    {'I', "BM_HARTEIS", 6, -1},
    {'E', "BM_ERDE", 2, -1},
    {'G', "BM_GRAS", 3, -1},
    {'K', "BM_KIESELFEST", 7, -1},
    {'Q', "BM_TREIBSAND", 5, -1},
    {'H', "BM_GRUBNIK", 0, 0},
    {'d', "BM_DIAMANT", 0, 2},
    {'o', "BM_STEIN", 0, 0},
    {'k', "BM_KAEFER_L", 0, 1},
    {'#', "BM_MAUERN", 0, 11},
    {'x', "BM_EXPLODIEREN", 0, 2},
}};

// Rows must stay ten characters wide, because the loops and TerrainAt use a literal 10 and index
// the row without a check.
constexpr std::array<std::string_view, 8> Field = {
    "##########", "#SSS.EE.k#", "#SSIS.EEE#", "#.S.d.E.E#",
    "#.H.GGG.o#", "#KK.GGGQQ#", "#KKK.x.QQ#", "##########",
};

const CellLook* LookOf(char symbol) {
    for (const CellLook& look : Legend) {
        if (look.symbol == symbol) return &look;
    }
    return nullptr;
}

bool Joins(int terrain, int neighbour) {
    // Terrains 1 and 6 count as one area, so no edge appears where they touch; any other terrain
    // joins only itself.
    if (terrain == 1 || terrain == 6) return neighbour == 1 || neighbour == 6;
    return neighbour == terrain;
}

int TerrainAt(int x, int y) {
    if (y < 0 || y >= static_cast<int>(Field.size()) || x < 0 || x >= 10) return 0;
    const CellLook* look =
        LookOf(Field.at(static_cast<std::size_t>(y))[static_cast<std::size_t>(x)]);
    return look ? look->terrain : 0;
}

int EdgeCode(int x, int y) {
    constexpr std::array<int, 16> CodeByBits = {7,  14, 15, 9,  16, 12, 3, 6,
                                                17, 11, 13, 10, 5,  8,  4, 0};
    // Each joined neighbour sets a bit: up 1, right 2, down 4, left 8. Cell (1,1) joins right and
    // below, so bits is 6 and the code 3; all four give 15 and code 0, which means no mask.
    const int k = TerrainAt(x, y);
    const int bits =
        (Joins(k, TerrainAt(x, y - 1)) ? 1 : 0) | (Joins(k, TerrainAt(x + 1, y)) ? 2 : 0) |
        (Joins(k, TerrainAt(x, y + 1)) ? 4 : 0) | (Joins(k, TerrainAt(x - 1, y)) ? 8 : 0);
    return CodeByBits.at(static_cast<std::size_t>(bits));
}

// Copies frame `frame` of a sheet; keyed copies leave pure black out.
void Blit(QPainter& p, const QImage& sheet, int frame, QPoint at, bool keyed) {
    // ARGB32 gives the copy an alpha channel and four bytes per pixel, so the keying loop can
    // write 0 as fully transparent.
    QImage cell = sheet.copy(frame * Cell, 0, Cell, Cell).convertToFormat(QImage::Format_ARGB32);
    if (keyed) {
        for (int y = 0; y < Cell; ++y) {
            auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = 0; x < Cell; ++x) {
                if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
            }
        }
    }
    p.drawImage(at, cell);
}

void PaintFieldCell(QPainter& p, const SheetLookup& sheets, int x, int y) {
    const CellLook* look =
        LookOf(Field.at(static_cast<std::size_t>(y))[static_cast<std::size_t>(x)]);
    const QPoint at(x * Cell, y * Cell);
    if (!look) return;  // empty: the black background
    const QImage sheet = sheets(look->sheet);
    if (look->terrain == 0) {
        Blit(p, sheet, look->frame, at, look->sheet != "BM_MAUERN");
        return;
    }
    // Position picks the variant, so it stays the same from run to run: the 'I' at (3,2) gives 21
    // + 6 = 27, and 27 % 10 is frame 7. Other terrain sheets must be at least one cell wide, or
    // the divisor is 0.
    const int variants = look->sheet == "BM_HARTEIS" ? 10 : sheet.width() / Cell;
    Blit(p, sheet, (x * 7 + y * 3) % variants, at, false);
    const int code = EdgeCode(x, y);
    if (code > 0)
        Blit(p, sheets(look->terrain == 7 ? "BM_RANDMASKEK" : "BM_RANDMASKE"), code, at, true);
}

}  // namespace

QImage PreviewField(const SheetLookup& sheets) {
    QImage field(10 * Cell, static_cast<int>(Field.size()) * Cell, QImage::Format_RGB32);
    field.fill(Qt::black);
    QPainter p(&field);
    for (int y = 0; y < static_cast<int>(Field.size()); ++y) {
        for (int x = 0; x < 10; ++x) PaintFieldCell(p, sheets, x, y);
    }
    return field;
}

QImage PreviewGemsInWalls(const SheetLookup& sheets) {
    const QImage walls = sheets("BM_MAUERN");
    constexpr std::array<int, 5> Tiles = {4, 18, 19, 20, 21};
    constexpr std::array<std::string_view, 3> Masks = {"BM_DIAMANT_M", "BM_SMARAGD_M",
                                                       "BM_RUBIN_M"};
    QImage out(15 * Cell, Cell, QImage::Format_RGB32);
    QPainter p(&out);
    for (std::size_t t = 0; t < Tiles.size(); ++t) {
        for (std::size_t m = 0; m < Masks.size(); ++m) {
            const QPoint at(static_cast<int>(t * 3 + m) * Cell, 0);
            // The unkeyed wall tile goes first to fill the cell, since a new QImage starts with
            // undefined pixels. With t = 2 and m = 1, wall frame 19 and mask frame 2 land in cell
            // 7.
            Blit(p, walls, Tiles.at(t), at, false);
            Blit(p, sheets(Masks.at(m)), static_cast<int>(t % 5), at, true);
        }
    }
    return out;
}

QImage PreviewOverlays(const SheetLookup& sheets) {
    const QImage tiles = sheets("BM_FARBEN");
    struct Overlay {
        std::string_view sheet;
        int frame;
    };
    constexpr std::array<Overlay, 4> Overlays = {
        {{"BM_ZEITSCH", 10}, {"BM_BSTTALER_1", 2}, {"BM_BSTTUERE_2", 3}, {"BM_BSTTUERE_0", 0}}};
    QImage out(ColourCount * static_cast<int>(Overlays.size()) * Cell, Cell, QImage::Format_RGB32);
    QPainter p(&out);
    for (int colour = 0; colour < ColourCount; ++colour) {
        for (std::size_t i = 0; i < Overlays.size(); ++i) {
            // Overlays are grouped by colour: colour 2 with overlay 3 lands in cell 2 * 4 + 3 =
            // 11.
            const QPoint at(
                (colour * static_cast<int>(Overlays.size()) + static_cast<int>(i)) * Cell, 0);
            Blit(p, tiles, colour, at, false);
            Blit(p, sheets(Overlays.at(i).sheet), Overlays.at(i).frame, at, true);
        }
    }
    return out;
}

}  // namespace grubnik::tools
