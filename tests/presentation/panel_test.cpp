// The information panel and the level title: symbols at their places, values by colour rule,
// and what each partial repaint erases or leaves.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "presentation/info_panel.h"
#include "presentation/sheets.h"

namespace grubnik::presentation {
namespace {

const PictureFont& Font() {
    static const PictureFont font;
    return font;
}

// Loaded once and shared. Loading problems are collected in Errors(), which the symbol test checks
// before it compares pictures.
const PanelSymbols& Symbols() {
    static const PanelSymbols symbols;
    return symbols;
}

QImage Filled(QSize size, Qt::GlobalColor colour) {
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(colour);
    return canvas;
}

// `text` as DrawTextAt writes it, cut to its own cells.
QImage Written(int colour, const QString& text) {
    QImage canvas = Filled(QSize(24 * static_cast<int>(text.size()), 24), Qt::white);
    QPainter painter(&canvas);
    Font().DrawTextAt(painter, colour, text, {0, 0});
    return canvas;
}

// Cuts out a run of text cells, each 24 x 24, starting at `at`.
QImage Region(const QImage& canvas, QPoint at, int cells) {
    return canvas.copy(at.x(), at.y(), 24 * cells, 24);
}

QImage Frame(const QImage& sheet, int frame) {
    return sheet.copy(FrameRect(frame));
}

// A plain state in which the cases then change single fields, so a wrong colour or text points to
// the field under test.
PanelState BaseState() {
    PanelState state;
    state.Level = 3;
    state.RemainingSeconds = 90;
    state.Needed = 5;
    state.Score = 120;
    state.Dynamite = 2;
    return state;
}

struct ValueCase {
    const char* Name;
    // A pointer to a member lets one table and one loop set a different field of the state in each
    // case.
    std::int32_t PanelState::*Field;
    std::int32_t Value;
    QPoint At;
    const char* Text;
    int Colour;
    bool Practice = false;
};

TEST(InfoPanelTest, ValuesAreWrittenWithTheirColourRule) {
    using P = PanelState;
    // The rows sit on both sides of each limit. Time turns from green to orange between 21 and 20
    // seconds, but practice mode makes it yellow even at 5. Needed objects turn green at 0, while
    // dynamite turns orange at 0. Padding is a minimum width, so 1200 seconds keep four digits,
    // but dynamite above 999 is written as " >999". Where the text begins with a colon, the colon
    // takes the colour of the value.
    const std::vector<ValueCase> cases = {
        {"level", &P::Level, 3, {36, 12}, ":0003", colour::Blue},
        {"21 s left", &P::RemainingSeconds, 21, {60, 48}, "021", colour::Green},
        {"20 s left", &P::RemainingSeconds, 20, {60, 48}, "020", colour::Orange},
        {"practice", &P::RemainingSeconds, 5, {60, 48}, "005", colour::Yellow, true},
        {"long time", &P::RemainingSeconds, 1200, {60, 48}, "1200", colour::Green},
        {"needed 12", &P::Needed, 12, {60, 84}, "0012", colour::Orange},
        {"needed 0", &P::Needed, 0, {60, 84}, "0000", colour::Green},
        {"score", &P::Score, 12345, {60, 120}, "12345", colour::Yellow},
        {"dynamite 0", &P::Dynamite, 0, {36, 156}, ":000", colour::Orange},
        {"dynamite 7", &P::Dynamite, 7, {36, 156}, ":007", colour::Green},
        {"dynamite 1234", &P::Dynamite, 1234, {36, 156}, ": >999", colour::Green},
        {"counted keys", &P::Key7Count, 7, {36, 192}, ":07", colour::Green},
    };
    const InfoPanel panel(Font(), Symbols());
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PanelState state = BaseState();
        state.*c.Field = c.Value;
        state.PracticeMode = c.Practice;
        QImage canvas = Filled(PanelSize, Qt::white);
        // The whole panel is painted on white, so a cell the panel failed to paint would show as
        // white and fail the comparison.
        panel.PaintPanel(canvas, state);
        const QString text = QString::fromLatin1(c.Text);
        EXPECT_EQ(Region(canvas, c.At, static_cast<int>(text.size())), Written(c.Colour, text));
    }
}

TEST(InfoPanelTest, SymbolsKeysAndTipBulbsSitAtTheirPlaces) {
    PanelState state = BaseState();
    // Keys 0 and 3 are held. Key places are 28 pixels apart from x = 12, so key 3 is at 12 + 3 *
    // 28 = 96, and the place of the missing key 1 at x = 40 must be black.
    state.Keys = {true, false, false, true, false, false};
    state.Key7Count = 3;
    state.TipsAvailable = 2;
    state.TipsUnlocked = 1;
    QImage canvas = Filled(PanelSize, Qt::white);
    InfoPanel(Font(), Symbols()).PaintPanel(canvas, state);

    const PanelSymbols& s = Symbols();
    // Stops here if a symbol failed to load, since comparing against missing pictures would say
    // nothing about the panel.
    ASSERT_TRUE(s.Errors().empty()) << s.Errors().front();
    EXPECT_EQ(Region(canvas, {12, 12}, 1), s.Ebene);
    EXPECT_EQ(Region(canvas, {12, 48}, 1), s.Zeit);
    EXPECT_EQ(Region(canvas, {12, 84}, 1), s.Objekte);
    EXPECT_EQ(Region(canvas, {12, 120}, 1), s.Punkte);
    EXPECT_EQ(Region(canvas, {36, 48}, 1), Written(colour::Yellow, ":"));
    EXPECT_EQ(Region(canvas, {12, 156}, 1), Frame(s.Dynamit, 0));
    // The counted key uses frame 6 of the same sheet, after frames 0 to 5 of the six single keys.
    EXPECT_EQ(Region(canvas, {12, 192}, 1), Frame(s.KeyFrames, 6));
    EXPECT_EQ(Region(canvas, {12, 228}, 1), Frame(s.KeyFrames, 0));
    EXPECT_EQ(Region(canvas, {96, 228}, 1), Frame(s.KeyFrames, 3));
    EXPECT_EQ(Region(canvas, {40, 228}, 1), Filled({24, 24}, Qt::black));
    // Two tips with one unlocked give frame 1 for the first bulb and frame 2 for the second. The
    // third place stays black.
    EXPECT_EQ(Region(canvas, {12, 468}, 1), Frame(s.Tipps, 1));
    EXPECT_EQ(Region(canvas, {36, 468}, 1), Frame(s.Tipps, 2));
    EXPECT_EQ(Region(canvas, {60, 468}, 1), Filled({24, 24}, Qt::black));
    // The canvas was white, so a black corner shows that PaintPanel clears the ground as well as
    // drawing the symbols.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(InfoPanelTest, CountedKeysEraseTheirStripAtZeroAndStayFromAHundred) {
    const InfoPanel panel(Font(), Symbols());
    PanelState state = BaseState();
    QImage canvas = Filled(PanelSize, Qt::white);
    state.Key7Count = 0;
    panel.DrawCountedKeys(canvas, state);
    // At zero the strip of symbol, colon and two digits is erased: 4 * 24 = 96 pixels from x = 12.
    // The two pixels checked next lie just left of it and just above it, and must survive.
    EXPECT_EQ(canvas.copy(12, 192, 96, 24), Filled({96, 24}, Qt::black));
    EXPECT_EQ(canvas.pixel(11, 192), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(12, 191), qRgb(255, 255, 255));

    canvas = Filled(PanelSize, Qt::white);
    state.Key7Count = 150;
    panel.DrawCountedKeys(canvas, state);
    // The strip has room for two digits. With 150 keys the call paints nothing at all, not even
    // the erasure, so an earlier picture would remain.
    EXPECT_EQ(canvas, Filled(PanelSize, Qt::white));
}

// A value shorter than the one before it leaves none of the old digits behind.
TEST(InfoPanelTest, AShorterValueErasesTheRestOfItsLine) {
    const InfoPanel panel(Font(), Symbols());
    PanelState state = BaseState();
    // The partial draws run on a black ground, as on a panel already painted, so black afterwards
    // means that old digits are gone.
    QImage canvas = Filled(PanelSize, Qt::black);
    state.Dynamite = 1234;
    state.RemainingSeconds = 1000;
    panel.DrawDynamite(canvas, state);
    panel.DrawPanelNumbers(canvas, state);
    state.Dynamite = 5;
    state.RemainingSeconds = 999;
    panel.DrawDynamite(canvas, state);
    panel.DrawPanelNumbers(canvas, state);
    // ": >999" from x = 36 reaches 36 + 6 * 24 = 180, but ":005" ends at 132. Likewise "1000" from
    // x = 60 reaches 156 and "999" ends at 132. The 60 pixels from 132 cover both remainders.
    EXPECT_EQ(canvas.copy(132, 156, 60, 24), Filled({60, 24}, Qt::black));
    EXPECT_EQ(canvas.copy(132, 48, 60, 24), Filled({60, 24}, Qt::black));
    EXPECT_EQ(Region(canvas, {60, 48}, 3), Written(colour::Green, "999"));
}

TEST(InfoPanelTest, NumbersAreZeroPadded) {
    EXPECT_EQ(ZeroPadded(7, 3), "007");
    EXPECT_EQ(ZeroPadded(123456, 5), "123456");
    // The width counts digits only: the minus sign comes in front of the three digits. A number
    // longer than the width is not cut.
    EXPECT_EQ(ZeroPadded(-5, 3), "-005");
}

// The title strip as the font would write its two lines.
QImage ExpectedTitle(int colour1, const QString& line1, int colour2, const QString& line2) {
    QImage canvas = Filled(LevelTitleSize, Qt::black);
    QPainter painter(&canvas);
    Font().DrawCentredText(painter, colour1, line1, QRect(0, 2, 949, 24));
    Font().DrawCentredText(painter, colour2, line2, QRect(0, 28, 949, 24));
    return canvas;
}

// The same canvas serves all four paintings, so each must remove the text before it: "First steps"
// is shorter than "Erste Schritte". The first one starts from white and must blacken the whole
// strip. Pause takes precedence over group and title, and the language changes only the second
// line.
TEST(LevelTitleTest, ShowsGroupAndTitleOrThePauseTexts) {
    TitleState state;
    state.GroupName = QStringLiteral("Tutorial");
    state.TitelDeu = QStringLiteral("Erste Schritte");
    state.TitelEng = QStringLiteral("First steps");
    QImage canvas = Filled(LevelTitleSize, Qt::white);

    PaintLevelTitle(canvas, Font(), state);
    EXPECT_EQ(canvas, ExpectedTitle(colour::Green, "Tutorial", colour::Blue, "Erste Schritte"));
    state.English = true;
    PaintLevelTitle(canvas, Font(), state);
    EXPECT_EQ(canvas, ExpectedTitle(colour::Green, "Tutorial", colour::Blue, "First steps"));
    state.Paused = true;
    PaintLevelTitle(canvas, Font(), state);
    EXPECT_EQ(canvas, ExpectedTitle(colour::Orange, "< Pause >", colour::Orange,
                                    "( Spacebar = Continue )"));
    state.English = false;
    PaintLevelTitle(canvas, Font(), state);
    EXPECT_EQ(canvas,
              ExpectedTitle(colour::Orange, "< Pause >", colour::Orange, "( Leertaste = Weiter )"));
}

}  // namespace
}  // namespace grubnik::presentation
