// The panel's layout and colour rules. Every drawing overwrites only its own cells, so the
// shell can repaint one value at a time on the persistent canvas.
#include "presentation/info_panel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/session.h"
#include "engine/world.h"
#include "presentation/sheets.h"
#include "assets/asset_names.h"

namespace grubnik::presentation {

namespace {

// Three columns 24 pixels apart: symbol, colon, value. Dynamite and counted keys start their text
// in the colon column, because their strings bring the colon along.
constexpr int SymbolX = 12;
constexpr int ColonX = 36;
constexpr int ValueX = 60;
constexpr int LevelY = 12, TimeY = 48, NeededY = 84, ScoreY = 120;
constexpr int DynamiteY = 156, CountedKeysY = 192, KeySlotsY = 228, TipsY = 468;
constexpr int KeySlotStep = 28;
constexpr int TipStep = 24;
constexpr int MaxTips = 7;
// Frames 0 to 5 of the key sheet belong to slots 1 to 6, which leaves the seventh frame for the
// counted key.
constexpr int CountedKeyFrame = 6;
constexpr int TitleLineHeight = 24;

// Pictures the panel reads, with the size each must have.
struct SymbolEntry {
    // A pointer to member lets one loop in the constructor fill the different picture fields from
    // the table.
    QImage PanelSymbols::*Picture;
    std::string_view Name;
    bool IsSheet;  // a sprite sheet rather than a panel symbol
    int Frames;
};

// Frames fixes the width a picture must have, in cells. The tips need two frames for each of the
// seven places, 14 in all; a change of MaxTips therefore asks for a different picture.
constexpr std::array<SymbolEntry, 7> SymbolEntries = {{
    {&PanelSymbols::Ebene, "BM_EBENE24", false, 1},
    {&PanelSymbols::Zeit, "BM_ZEIT24", false, 1},
    {&PanelSymbols::Objekte, "BM_OBJEKTE24", false, 1},
    {&PanelSymbols::Punkte, "BM_PUNKTE24", false, 1},
    {&PanelSymbols::Tipps, "BM_TIPPS", false, 2 * MaxTips},
    {&PanelSymbols::Dynamit, "BM_DYNAMIT", true, 6},
    {&PanelSymbols::KeyFrames, "BM_KEYS", true, 7},
}};

// The symbols with a colon after them: level, clock, gem, dots.
struct SymbolRow {
    QImage PanelSymbols::*Picture;
    int Y;
    int ColonColour;
};

constexpr std::array<SymbolRow, 4> SymbolRows = {{
    {&PanelSymbols::Ebene, LevelY, colour::Blue},
    {&PanelSymbols::Zeit, TimeY, colour::Yellow},
    {&PanelSymbols::Objekte, NeededY, colour::Yellow},
    {&PanelSymbols::Punkte, ScoreY, colour::Yellow},
}};

// A picture that failed to load is null and is skipped, so the panel still shows its values
// without it.
void DrawFrame(QPainter& canvas, const QImage& sheet, int frame, QPoint at) {
    if (!sheet.isNull()) canvas.drawImage(at, sheet, FrameRect(frame));
}

}  // namespace

// Copies the values into a snapshot, so painting needs neither the world nor the session. A later
// change shows only after a new snapshot is taken and drawn.
PanelState PanelStateOf(const World& world, const PlaySession& session, std::int32_t level) {
    PanelState state;
    state.Level = level;
    state.RemainingSeconds = session.RemainingSeconds;
    state.PracticeMode = session.PracticeMode;
    state.Needed = world.Needed;
    state.Score = world.Score;
    state.Dynamite = world.Dynamite;
    state.Keys = world.Keys;
    state.Key7Count = world.Key7Count;
    state.TipsAvailable = session.TipsAvailable;
    state.TipsUnlocked = session.TipsUnlocked;
    return state;
}

QString ZeroPadded(std::int32_t value, int digits) {
    // Widened to 64 bits first, because the absolute value of the smallest 32-bit number does not
    // fit into 32 bits. The sign is not counted in the digits: -5 with three digits gives "-005",
    // and 12345 with four stays "12345".
    const QString number = QString::number(std::abs(static_cast<std::int64_t>(value)))
                               .rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + number : number;
}

int TimeColour(const PanelState& state) {
    // Practice mode is asked first, so the remaining time has no influence on its colour.
    // Otherwise 21 seconds are still green and 20 are orange.
    if (state.PracticeMode) return colour::Yellow;
    return state.RemainingSeconds > 20 ? colour::Green : colour::Orange;
}

int NeededColour(const PanelState& state) {
    // Green means that nothing more is needed, so zero and below are green, the reverse of the
    // dynamite rule.
    return state.Needed > 0 ? colour::Orange : colour::Green;
}

int DynamiteColour(const PanelState& state) {
    return state.Dynamite <= 0 ? colour::Orange : colour::Green;
}

QString DynamiteText(const PanelState& state) {
    // 999 gives ":999" and 1000 gives ": >999", two characters longer. Falling back below 1000
    // relies on WriteValue to erase the surplus.
    if (state.Dynamite >= 1000) return QStringLiteral(": >999");
    return QLatin1Char(':') + ZeroPadded(state.Dynamite, 3);
}

PanelSymbols::PanelSymbols(const Source& source) {
    for (const SymbolEntry& entry : SymbolEntries) {
        const std::string path =
            entry.IsSheet ? tools::SheetPath(entry.Name) : tools::SymbolPath(entry.Name);
        // An empty source is allowed and means that the path is opened by QImage itself.
        const QImage picture = source ? source(path) : QImage(QString::fromStdString(path));
        const QSize expected(entry.Frames * FramePixels, FramePixels);
        // A null picture has an empty size, so this one comparison catches unreadable and wrongly
        // sized pictures alike. The error text tells them apart afterwards, and the other pictures
        // are still loaded.
        if (picture.size() != expected) {
            errors_.push_back("LoadSymbol: " + std::string(entry.Name) + ": " +
                              (picture.isNull() ? "the picture cannot be read"
                                                : "the picture has the wrong size"));
            continue;
        }
        // RGB32 has no transparency, so a drawn frame covers whatever its cell held before.
        this->*entry.Picture = picture.convertToFormat(QImage::Format_RGB32);
    }
}

InfoPanel::InfoPanel(const PictureFont& font, const PanelSymbols& symbols)
    : font_(font), symbols_(symbols) {}

// The black fill has to come first, since it wipes the whole canvas. One painter is handed through
// the Paint methods because Qt allows only one active painter on an image; the Draw methods each
// open their own and must not be called while another is active on the canvas.
void InfoPanel::PaintPanel(QImage& canvas, const PanelState& state) const {
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), Qt::black);
    PaintSymbols(painter, state);
    PaintNumbers(painter, state);
    for (int n = 1; n <= static_cast<int>(state.Keys.size()); ++n) PaintKeySlot(painter, state, n);
    PaintCountedKeys(painter, state);
    PaintDynamite(painter, state);
    PaintTips(painter, state);
}

// Leaves symbols and colons alone, so PaintPanel must have drawn them on this canvas before. The
// level is not among these numbers; a new level needs PaintPanel.
void InfoPanel::DrawPanelNumbers(QImage& canvas, const PanelState& state) const {
    QPainter painter(&canvas);
    PaintNumbers(painter, state);
}

void InfoPanel::DrawKeySlot(QImage& canvas, const PanelState& state, int n) const {
    QPainter painter(&canvas);
    PaintKeySlot(painter, state, n);
}

void InfoPanel::DrawCountedKeys(QImage& canvas, const PanelState& state) const {
    QPainter painter(&canvas);
    PaintCountedKeys(painter, state);
}

void InfoPanel::DrawDynamite(QImage& canvas, const PanelState& state) const {
    QPainter painter(&canvas);
    PaintDynamite(painter, state);
}

void InfoPanel::PaintSymbols(QPainter& canvas, const PanelState& state) const {
    for (const SymbolRow& row : SymbolRows) {
        DrawFrame(canvas, symbols_.*row.Picture, 0, {SymbolX, row.Y});
        font_.DrawTextAt(canvas, row.ColonColour, QStringLiteral(":"), {ColonX, row.Y});
    }
    // The level is written with the symbols and not with the numbers, so the frequent repaint of
    // the numbers leaves it out.
    WriteValue(canvas, colour::Blue, ZeroPadded(state.Level, 4), {ValueX, LevelY});
}

void InfoPanel::PaintNumbers(QPainter& canvas, const PanelState& state) const {
    WriteValue(canvas, TimeColour(state), ZeroPadded(state.RemainingSeconds, 3), {ValueX, TimeY});
    WriteValue(canvas, NeededColour(state), ZeroPadded(state.Needed, 4), {ValueX, NeededY});
    WriteValue(canvas, colour::Yellow, ZeroPadded(state.Score, 5), {ValueX, ScoreY});
}

void InfoPanel::PaintKeySlot(QPainter& canvas, const PanelState& state, int n) const {
    // A slot number out of range is ignored. Slot 1 uses Keys[0] and frame 0 at x 12; slot 6 uses
    // Keys[5] and frame 5 at x 12 + 28 * 5 = 152.
    if (n < 1 || n > static_cast<int>(state.Keys.size())) return;
    const QPoint at(SymbolX + KeySlotStep * (n - 1), KeySlotsY);
    if (state.Keys[static_cast<std::size_t>(n - 1)]) {
        DrawFrame(canvas, symbols_.KeyFrames, n - 1, at);
    } else {
        canvas.fillRect(QRect(at, QSize(FramePixels, FramePixels)), Qt::black);
    }
}

void InfoPanel::PaintCountedKeys(QPainter& canvas, const PanelState& state) const {
    if (state.Key7Count <= 0) {
        // Clears x 12 up to 108, so the key picture disappears together with its number.
        canvas.fillRect(QRect(SymbolX, CountedKeysY, 96, FramePixels), Qt::black);
    } else if (state.Key7Count <= 99) {
        DrawFrame(canvas, symbols_.KeyFrames, CountedKeyFrame, {SymbolX, CountedKeysY});
        WriteValue(canvas, colour::Green, QLatin1Char(':') + ZeroPadded(state.Key7Count, 2),
                   {ColonX, CountedKeysY});
    }
    // From 100 keys on the strip keeps its last picture.
}

void InfoPanel::PaintDynamite(QPainter& canvas, const PanelState& state) const {
    DrawFrame(canvas, symbols_.Dynamit, 0, {SymbolX, DynamiteY});
    WriteValue(canvas, DynamiteColour(state), DynamiteText(state), {ColonX, DynamiteY});
}

void InfoPanel::PaintTips(QPainter& canvas, const PanelState& state) const {
    // More than seven tips are cut to the places the picture has frames for. Nothing is erased
    // here, so a lower count shows only after PaintPanel has cleared the canvas.
    const int tips = std::min(state.TipsAvailable, MaxTips);
    for (int i = 0; i < tips; ++i) {
        // Tip i owns the frames 2i (locked) and 2i + 1 (unlocked). With three tips and one
        // unlocked, the frames are 1, 2 and 4.
        const int frame = i < state.TipsUnlocked ? 2 * i + 1 : 2 * i;
        DrawFrame(canvas, symbols_.Tipps, frame, {SymbolX + TipStep * i, TipsY});
    }
}

void InfoPanel::WriteValue(QPainter& canvas, int colour, const QString& text, QPoint at) const {
    font_.DrawTextAt(canvas, colour, text, at);
    // Each character takes one cell of FramePixels. The erasing runs to the panel's right edge, so
    // nothing else may stand to the right of a value in its row. Text that reaches past the edge
    // gives a width of 0 and erases nothing.
    const int end = at.x() + FramePixels * static_cast<int>(text.size());
    canvas.fillRect(QRect(end, at.y(), std::max(PanelSize.width() - end, 0), FramePixels),
                    Qt::black);
}

void PaintLevelTitle(QImage& canvas, const PictureFont& font, const TitleState& state) {
    QPainter painter(&canvas);
    const QRect client = canvas.rect();
    painter.fillRect(client, Qt::black);
    const QRect line1(client.x(), client.y() + 2, client.width(), TitleLineHeight);
    // The first line covers y 2 to 26. The second starts at 28 and takes the remaining height less
    // 2 pixels at the bottom: in a strip 54 high it is 24 high and ends at 52.
    const QRect line2(client.x(), client.y() + 28, client.width(), client.height() - 30);
    // The pause texts replace both lines, so the strip must be painted again when the pause ends.
    if (state.Paused) {
        const QString hint = state.English ? QStringLiteral("( Spacebar = Continue )")
                                           : QStringLiteral("( Leertaste = Weiter )");
        font.DrawCentredText(painter, colour::Orange, QStringLiteral("< Pause >"), line1);
        font.DrawCentredText(painter, colour::Orange, hint, line2);
        return;
    }
    font.DrawCentredText(painter, colour::Green, state.GroupName, line1);
    // Only the title is chosen by language here; GroupName must arrive in the right one.
    font.DrawCentredText(painter, colour::Blue, state.English ? state.TitelEng : state.TitelDeu,
                         line2);
}

}  // namespace grubnik::presentation
