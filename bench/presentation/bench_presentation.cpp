// Painting speed: a full repaint of an 82 x 82 level, one frame of a busy level as the play loop
// runs it (tick, panel numbers, view copy), and the 24 x 24 cell copies against QPainter.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <memory>
#include <random>

#include "engine/catalogue.h"
#include "engine/world.h"
#include "presentation/info_panel.h"
#include "presentation/playfield_renderer.h"
#include "presentation/sheets.h"
#include "presentation/surface_copy.h"
#include "tools/sim/attempt.h"

namespace grubnik::presentation {
namespace {

const SheetSet& Sheets() {
    static const SheetSet sheets;
    return sheets;
}

// A walled 82 x 82 level full of terrain, falling things, gems and creatures.
TPFInfo BusyLevel() {
    TPFInfo info;
    info.Group = 1;
    info.Level = 1;
    info.Width = info.Height = StorageSize;
    info.Zeit = 999;
    info.Benoetigt = 100;
    constexpr std::array<ElementCode, 20> mix{
        code::Erde,   code::Erde,    code::Erde,    code::Schnee,  code::Leer,
        code::Leer,   code::Leer,    code::Leer,    code::Stein,   code::Stein,
        code::Mauer,  code::Kiesel,  code::Diamant, code::Smaragd, code::Flieger,
        code::Kaefer, code::Fraese1, 469,           586,           540};
    std::mt19937 rng(7);
    for (int x = 0; x < StorageSize; ++x) {
        for (int y = 0; y < StorageSize; ++y) {
            const bool border = x == 0 || y == 0 || x == StorageSize - 1 || y == StorageSize - 1;
            info.Codes[CellIndex(x, y)] = border ? code::MauerFest : mix[rng() % mix.size()];
        }
    }
    info.Codes[CellIndex(40, 41)] = code::Grubnik;
    return info;
}

// The busy level started with a renderer plugged in.
struct PaintedLevel {
    std::unique_ptr<PlayfieldRenderer> Renderer;
    std::unique_ptr<tools::Attempt> Attempt;

    PaintedLevel() {
        Attempt = std::make_unique<tools::Attempt>(
            BusyLevel(), 1, false, tools::ScriptKeys{}, [this](World& world) {
                Renderer = std::make_unique<PlayfieldRenderer>(Sheets(), world);
                world.Draw = Renderer.get();
            });
    }
};

void BM_FullRepaint(benchmark::State& state) {
    PaintedLevel level;
    World& world = level.Attempt->world();
    for (auto _ : state) {
        for (int x = 0; x < StorageSize; ++x) {
            for (int y = 0; y < StorageSize; ++y) level.Renderer->DrawObject(world.At(x, y));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CellCount);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_FullRepaintWithEdges(benchmark::State& state) {
    PaintedLevel level;
    World& world = level.Attempt->world();
    for (auto _ : state) {
        for (int x = 0; x < StorageSize; ++x) {
            for (int y = 0; y < StorageSize; ++y) {
                TPFObject& obj = world.At(x, y);
                if (obj.Terrain != 0) {
                    level.Renderer->RefreshEdges(obj, true);
                } else {
                    level.Renderer->DrawObject(obj);
                }
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CellCount);
}
BENCHMARK(BM_FullRepaintWithEdges)->Unit(benchmark::kMillisecond);

// One frame of the play loop: the tick with its cell paints, the panel numbers and the copy
// of the view into a window-like picture.
void BM_BusyFrame(benchmark::State& state) {
    PaintedLevel level;
    const PictureFont font;
    const PanelSymbols symbols;
    const InfoPanel panel(font, symbols);
    QImage panelCanvas(PanelSize, QImage::Format_RGB32);
    QImage window(744, 504, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        level.Attempt->Step({});
        panel.DrawPanelNumbers(panelCanvas,
                               PanelStateOf(level.Attempt->world(), level.Attempt->session(), 1));
        QPainter painter(&window);
        level.Renderer->BlitPlayfield(painter);
    }
    // 1 when the level was still running at the end, so the figure is one of a live level.
    state.counters["running"] = level.Attempt->world().Running ? 1 : 0;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// The same tick without a renderer: the engine's own share of a busy frame.
void BM_BusyTickOnly(benchmark::State& state) {
    tools::Attempt attempt(BusyLevel(), 1, false);
    for (auto _ : state) attempt.Step({});
}
BENCHMARK(BM_BusyTickOnly)->Unit(benchmark::kMicrosecond);

void BM_BlitPlayfield(benchmark::State& state) {
    PaintedLevel level;
    QImage window(744, 504, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&window);
        level.Renderer->BlitPlayfield(painter);
    }
}
BENCHMARK(BM_BlitPlayfield)->Unit(benchmark::kMicrosecond);

void BM_PanelNumbers(benchmark::State& state) {
    const PictureFont font;
    const PanelSymbols symbols;
    const InfoPanel panel(font, symbols);
    QImage canvas(PanelSize, QImage::Format_RGB32);
    PanelState values;
    for (auto _ : state) {
        values.RemainingSeconds = (values.RemainingSeconds + 1) % 1000;
        panel.DrawPanelNumbers(canvas, values);
    }
}
BENCHMARK(BM_PanelNumbers)->Unit(benchmark::kMicrosecond);

// The two ways of a keyed cell copy: the per-pixel key test used by the renderer, and QPainter
// with an alpha version of the sheet made once beforehand.
QImage AlphaVersion(const QImage& sheet) {
    QImage alpha = sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < alpha.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(alpha.scanLine(y));
        for (int x = 0; x < alpha.width(); ++x) {
            if ((row[x] & RGB_MASK) == 0) row[x] = 0;
        }
    }
    return alpha;
}

// Copies the sheet's frames in turn into one cell of a playfield-sized picture; the QPainter
// variants keep one painter open, as a renderer built on it would.
template <typename CopyCell>
void CopyFrames(benchmark::State& state, const QImage& sheet, CopyCell copy) {
    const int frames = sheet.width() / FramePixels;
    int frame = 0;
    for (auto _ : state) {
        copy(sheet, FrameRect(frame));
        frame = (frame + 1) % frames;
    }
}

constexpr QPoint CellAt{240, 480};

QImage PlayfieldPicture() {
    return QImage(PlayfieldPixels, PlayfieldPixels, QImage::Format_RGB32);
}

void BM_KeyedCellScanline(benchmark::State& state) {
    QImage target = PlayfieldPicture();
    CopyFrames(state, Sheets().Surface(SheetId::BM_STEIN),
               [&target](const QImage& sheet, const QRect& frame) {
                   CopyKeyed(sheet, frame, target, CellAt);
               });
}
BENCHMARK(BM_KeyedCellScanline);

void BM_KeyedCellQPainter(benchmark::State& state) {
    QImage target = PlayfieldPicture();
    QPainter painter(&target);
    CopyFrames(state, AlphaVersion(Sheets().Surface(SheetId::BM_STEIN)),
               [&painter](const QImage& sheet, const QRect& frame) {
                   painter.drawImage(CellAt, sheet, frame);
               });
}
BENCHMARK(BM_KeyedCellQPainter);

void BM_OpaqueCellScanline(benchmark::State& state) {
    QImage target = PlayfieldPicture();
    CopyFrames(state, Sheets().Surface(SheetId::BM_ERDE),
               [&target](const QImage& sheet, const QRect& frame) {
                   CopyOpaque(sheet, frame, target, CellAt);
               });
}
BENCHMARK(BM_OpaqueCellScanline);

void BM_OpaqueCellQPainter(benchmark::State& state) {
    QImage target = PlayfieldPicture();
    QPainter painter(&target);
    CopyFrames(state, Sheets().Surface(SheetId::BM_ERDE),
               [&painter](const QImage& sheet, const QRect& frame) {
                   painter.drawImage(CellAt, sheet, frame);
               });
}
BENCHMARK(BM_OpaqueCellQPainter);

}  // namespace
}  // namespace grubnik::presentation
