// The playfield picture: one 1968 x 1968 surface in which the engine has each cell repainted when
// its look changes, and the view's part of it copied to the window once per frame.
#pragma once

#include <QImage>
#include <QPainter>

#include "engine/interfaces.h"
#include "engine/types.h"
#include "presentation/sheets.h"

namespace grubnik {
struct World;
}

namespace grubnik::presentation {

inline constexpr int PlayfieldPixels = StorageSize * CellPixels;

// The soft-edge code 0..17 of a terrain cell from which of its four neighbours join it.
[[nodiscard]] int EdgeCode(const World& world, const TPFObject& obj);

class PlayfieldRenderer final : public Renderer {
public:
    // Both must outlive the renderer; the world is read for edge neighbours and the view.
    PlayfieldRenderer(const SheetSet& sheets, const World& world);

    void ClearPicture(const TPFObject& obj) override;
    void DrawObject(const TPFObject& obj) override;
    void RefreshEdges(TPFObject& obj, bool forced) override;
    void DrawTrailPiece(const TPFObject& cutter, const TrailPiece& piece) override;
    void DrawWallGrowth(const TPFObject& wall, int row, int column) override;
    void DrawGrassGrowth(const TPFObject& cell, const std::array<bool, 4>& grassSides,
                         int step) override;
    void DrawSinkingStone(const TPFObject& quicksand) override;
    void DrawEmergingContent(const TPFObject& wall, SheetId sheet) override;

    // Read it in place: a kept copy shares the pixels, so the next paint would duplicate the
    // whole 15 MB picture.
    [[nodiscard]] const QImage& PlayfieldSurface() const { return surface_; }

    // Paints the part of the picture the view shows (ViewX + 12, ViewY + 12 on, ViewWidth x
    // ViewHeight) at the painter's origin; panel pixels beyond the level are black.
    void BlitPlayfield(QPainter& painter) const;
    // The same as a picture of ViewWidth x ViewHeight.
    [[nodiscard]] QImage ViewPicture() const;
    // The level area: Width * 24 x Height * 24 from the picture's top-left corner.
    [[nodiscard]] QImage RenderLevelPicture() const;

private:
    void Copy(SheetId sheet, const QRect& source, const TPFObject& obj, bool keyed);
    void DrawSlidingOut(const TPFObject& above, SheetId sheet, int rows);
    void DrawGrassEdge(const TPFObject& cell);
    void DrawColourTile(const TPFObject& obj);
    void DrawZeitschalter(const TPFObject& obj);
    void DrawBstTaler(const TPFObject& obj);
    void DrawBstTuere(const TPFObject& obj);

    const SheetSet& sheets_;
    const World& world_;
    QImage surface_;
};

}  // namespace grubnik::presentation
