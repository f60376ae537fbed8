// Scaling the pages: the factor for screens, windows and pixel ratios; the display keys; the
// options dialog; and the choice kept for the player across runs. The test screen is
// 2100 x 1300 logical pixels, room for the pages at twice their size.
#include "shell/scaled_view.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QSpinBox>
#include <QTest>

#include <chrono>
#include <iostream>

#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

TEST(ScaleFactorTest, TheLargestWholeFactorThatFits) {
    struct Case {
        int Requested;
        QSize Screen;
        QSize Window;
        qreal Dpr;
        int Expected;
    };
    const QSize big(4000, 4000);
    for (const Case& c : {
             Case{0, QSize(1920, 1080), big, 1.0, 1},                // 1176 rows do not fit in 1080
             Case{0, QSize(2560, 1440), big, 1.0, 2},                // the game's target desktop
             Case{0, QSize(3840, 2160), big, 1.0, 3},                // 4K: 3 x 588 = 1764 rows
             Case{0, QSize(1280, 720), big, 2.0, 2},                 // 4K at pixel ratio 2
             Case{0, QSize(2560, 1440), big, 1.5, 3},                // 3840 x 2160 device pixels
             Case{0, QSize(1024, 600), big, 1.0, 1},                 // a small screen still gets 1x
             Case{0, QSize(640, 420), big, 1.0, 1},                  // never less than 1
             Case{0, QSize(3840, 2160), QSize(1940, 1176), 1.0, 2},  // exactly 2x
             Case{0, QSize(3840, 2160), QSize(1939, 1400), 1.0, 1},  // one column short
             Case{0, QSize(3840, 2160), QSize(2500, 1000), 1.0, 1},  // wide but low
             Case{2, QSize(3840, 2160), big, 1.0, 2},                // asked for less than fits
             Case{5, QSize(3840, 2160), big, 1.0, 3},                // asked for more than fits
             Case{2, QSize(3840, 2160), QSize(970, 588), 1.0, 1},    // the window decides too
         }) {
        EXPECT_EQ(ScaleFactor(PageBookSize, c.Requested, c.Screen, c.Window, c.Dpr), c.Expected)
            << c.Screen.width() << "x" << c.Screen.height() << " window " << c.Window.width() << "x"
            << c.Window.height() << " dpr " << c.Dpr << " requested " << c.Requested;
    }
}

class ScaledViewTest : public test::WindowTest {};

void Key(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&w, key, modifiers);
    QApplication::processEvents();
}

TEST_F(ScaledViewTest, KeysChangeTheFactorAndFullscreen) {
    TFrmMain& w = Open(Language::English);
    TScaledView& view = w.view();
    ASSERT_EQ(view.MaxFactor(), 2);
    EXPECT_EQ(view.Factor(), 2) << "a first start takes the largest factor";
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == PageBookSize * 2; }));

    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view.Factor(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == PageBookSize; }));
    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view.Factor(), 1);
    Key(w, Qt::Key_Equal, Qt::ControlModifier);
    Key(w, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(view.Factor(), 2) << "no larger than the screen";
    Key(w, Qt::Key_Equal);
    EXPECT_EQ(view.Factor(), 2) << "= alone is no display key";

    Key(w, Qt::Key_F11);
    EXPECT_TRUE(view.Fullscreen());
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowFullScreen));
    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view.Factor(), 1) << "in fullscreen the border grows instead";
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowFullScreen));
    Key(w, Qt::Key_F11);
    EXPECT_FALSE(view.Fullscreen());
    EXPECT_FALSE(w.windowState().testFlag(Qt::WindowFullScreen));
}

// Plays the first sample level for two seconds at the factor the screen allows: the whole page is
// on screen and the frames keep their 50 a second. With GRUBNIK_SCREENSHOT_DIR set the playing
// page is saved there as scaled-2x.png.
TEST_F(ScaledViewTest, PlayRunsAtFullSpeedWithTheWholePageVisible) {
    TFrmMain& w = Open(Language::English);
    TScaledView& view = w.view();
    EXPECT_GE(view.Factor(), 2);
    // Counted from the first frame, after the level file is loaded.
    std::chrono::steady_clock::time_point start;
    std::int64_t frames = 0;
    OnEveryFrame([&](std::int64_t frame) {
        if (frame == 1) start = std::chrono::steady_clock::now();
        frames = frame - 1;
        if (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) return;
        const QPoint topLeft = view.mapFromScene(QPointF(0, 0));
        const QPoint end = view.mapFromScene(QPointF(PageBookSize.width(), PageBookSize.height()));
        const QRect page(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
        EXPECT_TRUE(view.viewport()->rect().contains(page));
        EXPECT_EQ(page.size(), PageBookSize * view.Factor());
        const QString dir = qEnvironmentVariable("GRUBNIK_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/scaled-2x.png")));
        }
        w.world().Aborted = true;
    });
    w.PlayLevel(1, 1);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ frames   ] " << frames / seconds << " a second at factor " << view.Factor()
              << "\n";
    // Loose, for a busy test machine; a drawing path that cost a frame would halve it.
    EXPECT_GT(frames / seconds, 30.0);
}

TEST_F(ScaledViewTest, TheMouseReachesTheMenuItemUnderItAtTheLargerSize) {
    TFrmMain& w = Open(Language::English);
    w.ShowPage(Page::Menue);
    TScaledView& view = w.view();
    ASSERT_EQ(view.Factor(), 2);
    const QRect item = w.menu().Rects()[item::Infos - 1];
    const QPoint inBook = w.pages().PBMenue->mapTo(w.pages().Notebook1, item.center());
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(inBook)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.menu().HotItem() == item::Infos; }));
    // Taken as window pixels, the same point lies elsewhere on the enlarged page.
    QTest::mouseMove(view.viewport(), inBook);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.menu().HotItem() != item::Infos; }));
}

TEST_F(ScaledViewTest, ResizingTheWindowPicksTheLargestFactorThatFits) {
    TFrmMain& w = Open(Language::English);
    TScaledView& view = w.view();
    w.resize(1500, 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.Factor() == 1; }));
    EXPECT_GE(w.minimumWidth(), PageBookSize.width()) << "the panel is never cut off";
    EXPECT_GE(w.minimumHeight(), PageBookSize.height());
    w.resize(2000, 1250);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.Factor() == 2; }));
    // The pages sit in the middle of the larger window.
    const QPoint topLeft = view.mapFromScene(QPointF(0, 0));
    EXPECT_EQ(topLeft, QPoint((2000 - 1940) / 2, (1250 - 1176) / 2));
}

TEST_F(ScaledViewTest, TheChoiceIsKeptForThePlayerAndSetInTheOptions) {
    {
        TFrmMain& w = Open(Language::English);
        Key(w, Qt::Key_Minus, Qt::ControlModifier);
        ASSERT_EQ(w.view().Factor(), 1);
    }
    {
        TFrmMain& w = Open(Language::English);
        EXPECT_EQ(w.view().Factor(), 1) << "the stored factor wins over the screen's choice";
        EXPECT_FALSE(w.view().Fullscreen());
        test::WhenModalOpens([](QWidget& dialog) {
            auto* factor = dialog.findChild<QSpinBox*>(QStringLiteral("EdtFaktor"));
            ASSERT_NE(factor, nullptr);
            EXPECT_EQ(factor->value(), 1);
            EXPECT_EQ(factor->maximum(), 2);
            factor->setValue(2);
            static_cast<QDialog&>(dialog).accept();
        });
        w.ShowOptions();
        EXPECT_EQ(w.view().Factor(), 2);
        Key(w, Qt::Key_F11);
    }
    TFrmMain& w = Open(Language::English);
    EXPECT_TRUE(w.view().Fullscreen());
    EXPECT_EQ(w.view().Factor(), 2);
}

TEST_F(ScaledViewTest, ChoosingAnotherPlayerBringsBackTheirChoice) {
    TFrmMain& w = Open(Language::English);
    TScaledView& view = w.view();
    w.players().AddPlayer("ANNA");
    w.menu().ChangePlayer(0);
    EXPECT_EQ(view.Factor(), 2) << "a player who never chose keeps the window as it is";
    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    w.players().AddPlayer("BEN");
    w.menu().ChangePlayer(0);
    EXPECT_EQ(view.Factor(), 1);
    Key(w, Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_EQ(w.players().CurrentPlayer().Name, "BEN");

    w.menu().ChangePlayer(-1);
    ASSERT_EQ(w.players().CurrentPlayer().Name, "ANNA");
    EXPECT_EQ(view.Factor(), 1);
    w.menu().ChangePlayer(1);
    EXPECT_EQ(view.Factor(), 2);
}

}  // namespace
}  // namespace grubnik::shell
