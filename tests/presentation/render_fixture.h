// Tiny TOML levels started by the real engine with a real PlayfieldRenderer plugged in, and
// expected cell pictures composed pixel by pixel straight from the sheets.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <string_view>

#include "engine/world.h"
#include "presentation/playfield_renderer.h"
#include "presentation/sheets.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik::presentation::test {

// The compiled-in sheets, loaded once for the whole program.
inline const SheetSet& RealSheets() {
    static const SheetSet sheets;
    return sheets;
}

// Frame `frame` of a sheet, `height` rows high.
inline QImage SheetFrame(SheetId sheet, int frame, int height = FramePixels) {
    return RealSheets().Surface(sheet).copy(FrameRect(frame, 0, height));
}

inline bool IsPureBlack(QRgb pixel) {
    return (pixel & RGB_MASK) == 0;
}

// `over` laid on `under` (same size) with pure black left out.
inline QImage Keyed(const QImage& under, const QImage& over) {
    QImage result = under.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < over.height(); ++y) {
        for (int x = 0; x < over.width(); ++x) {
            if (!IsPureBlack(over.pixel(x, y))) result.setPixel(x, y, over.pixel(x, y));
        }
    }
    return result;
}

inline QImage Background() {
    return SheetFrame(SheetId::BM_MAUERN, 0);
}

class RenderedLevel {
public:
    // `body` holds the map and any further level keys.
    explicit RenderedLevel(std::string_view body) {
        const std::string source =
            "format = 5\ngroup = 1\nlevel = 1\nZeit = 100\n" + std::string(body);
        TPFInfo info;
        const tools::SourceResult result = tools::ParseLevelSource(source, "test.toml", info);
        if (!result.Ok()) ADD_FAILURE() << result.Error->Text();
        attempt_ = std::make_unique<tools::Attempt>(
            std::move(info), 1, false, tools::ScriptKeys{}, [this](World& world) {
                renderer_ = std::make_unique<PlayfieldRenderer>(RealSheets(), world);
                world.Draw = renderer_.get();
            });
    }

    World& W() { return attempt_->world(); }
    TPFObject& At(int x, int y) { return W().At(x, y); }
    PlayfieldRenderer& Renderer() { return *renderer_; }
    tools::Attempt& attempt() { return *attempt_; }

    // The 24 x 24 picture of cell (x, y).
    [[nodiscard]] QImage Cell(int x, int y) const {
        return renderer_->PlayfieldSurface().copy(x * CellPixels, y * CellPixels, CellPixels,
                                                  CellPixels);
    }

private:
    std::unique_ptr<PlayfieldRenderer> renderer_;
    std::unique_ptr<tools::Attempt> attempt_;
};

}  // namespace grubnik::presentation::test
