// Review pictures of how sheets combine in play (for the contact sheet): soft terrain edges,
// keyed sprites on the background, gems composed into walls, overlays on colour tiles.
#pragma once

#include "tools/artgen/extras.h"

#include <QImage>

namespace grubnik::tools {

[[nodiscard]] QImage PreviewField(const SheetLookup& sheets);
[[nodiscard]] QImage PreviewGemsInWalls(const SheetLookup& sheets);
[[nodiscard]] QImage PreviewOverlays(const SheetLookup& sheets);

}  // namespace grubnik::tools
