// The pictures of the playing page, made once at start-up: the sprite sheets, the playfield
// picture the engine paints into, the picture font and the panel's symbols.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "engine/world.h"
#include "presentation/info_panel.h"
#include "presentation/picture_font.h"
#include "presentation/playfield_renderer.h"
#include "presentation/sheets.h"

namespace grubnik::shell {

class PlayPictures {
public:
    // Becomes the world's renderer; must not outlive the world.
    explicit PlayPictures(
        World& world, const presentation::SheetSource& sheets = presentation::ReadSheetResource);
    PlayPictures(const PlayPictures&) = delete;
    PlayPictures& operator=(const PlayPictures&) = delete;

    // Why nothing can be drawn at all, or empty. Surfaces in memory cannot fail the way a
    // display device can, so this stays empty unless the font picture is unusable.
    [[nodiscard]] QString DeviceError() const;
    // One "LoadSurface: ..." text per sheet that could not be loaded; its cells stay unpainted.
    [[nodiscard]] QStringList SheetErrors() const;
    // The lit bulb of tip n = 1..7, its black transparent.
    [[nodiscard]] QImage TipBulb(int n) const;

    presentation::SheetSet Sheets;
    presentation::PictureFont Font;
    presentation::PanelSymbols Symbols;
    presentation::InfoPanel Panel;
    presentation::PlayfieldRenderer Renderer;
};

}  // namespace grubnik::shell
