// The play loop in the real window: level-file messages, pause, question marks and a whole
// attempt driven by key events, frame by frame.
#include "shell/play_loop.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "shell/main_window.h"
#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

namespace fs = std::filesystem;

// Plays levels in a real window and checks what the player would see. PlayLevel blocks until the
// attempt is over, so the tests work from the OnEveryFrame callback and from timers: these send
// key events and copy state into locals, which are checked after the call returns. Most state
// comes from the window's session, world and play loop, while message boxes are recorded in
// `messages` and answered from there. An attempt that is not meant to be solved needs EscapeTwice,
// or PlayLevel would not come back.
class PlayTest : public test::WindowTest {
protected:
    // A level folder whose Level-0001-00002 file holds level 1.
    fs::path FolderWithMislabelledLevel() {
        const fs::path dir = BaseDir() / "mislabelled";
        fs::create_directories(dir);
        // The case table asks for this folder twice in one test, so the file may already be there;
        // without overwrite_existing the second copy would throw.
        fs::copy_file(test::SampleLevelDir() / "Level-0001-00001.zkv3",
                      dir / "Level-0001-00002.zkv3", fs::copy_options::overwrite_existing);
        return dir;
    }
};

bool AnyPixelLit(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so opaque black (0xFF000000) counts as unlit. A null
            // image has no rows and gives false.
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0) return true;
        }
    }
    return false;
}

// From frame `from` on: Escape kills the hero, Escape once more ends the attempt.
void EscapeTwice(QWidget& window, std::int64_t frame, std::int64_t from) {
    // Meant to be called on each frame; it acts on three of them. With `from` at 50 it presses at
    // 50, releases at 52 and presses again at 54. The release in between makes the second press a
    // new one and not a key still held.
    if (frame == from || frame == from + 4) QTest::keyPress(&window, Qt::Key_Escape);
    if (frame == from + 2) QTest::keyRelease(&window, Qt::Key_Escape);
}

void SendApplicationState(Qt::ApplicationState state) {
    QApplicationStateChangeEvent event(state);
    // sendEvent delivers at once, so the application has handled the change of state by the time
    // this returns.
    QCoreApplication::sendEvent(qApp, &event);
}

TEST_F(PlayTest, TheExitQuestionDecidesWhetherTheWindowCloses) {
    for (const int answer : {1, 0}) {
        TFrmMain& w = Open(Language::English);
        messages.Shown.clear();
        // The answer is an index into the buttons checked below: 0 is "&Yes" and lets the window
        // close, 1 is "&No" and keeps it open.
        messages.Answer = answer;
        EXPECT_EQ(w.close(), answer == 0);
        ASSERT_EQ(messages.Shown.size(), 1u);
        EXPECT_EQ(messages.Shown[0].Title, "Exit?");
        EXPECT_EQ(messages.Shown[0].Buttons, QStringList({"&Yes", "&No"}));
    }
}

TEST_F(PlayTest, AMissingOrWrongLevelFileShowsItsMessageAndPlaysNothing) {
    struct Case {
        Language Lang;
        std::int32_t Level;
        bool Mislabelled;
        QStringList Lines;  // without the file line
        QString Title;
    };
    const Case cases[] = {
        {Language::German,
         9,
         false,
         {"Die Datei ", "konnte nicht gefunden oder gelesen werden!"},
         "Fehler!"},
        {Language::English, 9, false, {"The file", "cannot be found or is damaged."}, "Error!"},
        {Language::German,
         2,
         true,
         {"Die Datei", QString::fromUtf8("ist entweder beschädigt oder beinhaltet"),
          "nicht das Level 002 der Gruppe \"Der Anfang\"."},
         "Fehler!"},
        {Language::English,
         2,
         true,
         {"The file", "might be demanged or does not",
          "contain level 002 from group \"The Beginning\"."},
         "Error!"},
    };
    for (const Case& c : cases) {
        const fs::path dir = c.Mislabelled ? FolderWithMislabelledLevel() : test::SampleLevelDir();
        TFrmMain& w = Open(c.Lang, dir);
        messages.Shown.clear();
        w.ShowPage(Page::Menue);  // where a level is started from
        EXPECT_FALSE(w.PlayLevel(1, c.Level).has_value());
        ASSERT_EQ(messages.Shown.size(), 1u);
        const kit::MessageSpec& shown = messages.Shown.front();
        EXPECT_EQ(shown.Kind, kit::MessageKind::Error);
        EXPECT_EQ(shown.Title, c.Title);
        QStringList expected = c.Lines;
        // Four zeros and one digit make the five-digit level number, as in Level-0001-00009.zkv3,
        // so the cases have to stay below level 10.
        const fs::path file = dir / ("Level-0001-0000" + std::to_string(c.Level) + ".zkv3");
        // The quoted path is the second line of the message in both languages, right after the
        // opening words.
        expected.insert(1, "\"" + QString::fromStdString(file.string()) + "\"");
        EXPECT_EQ(shown.Lines, expected);
        EXPECT_FALSE(w.Playing());
        EXPECT_EQ(w.CurrentPage(), Page::Menue);
    }
}

struct ClockState {
    std::int64_t Frames;
    std::int32_t Remaining, FramesToNextSecond;
};

TEST_F(PlayTest, PauseStopsFramesAndTheLevelClockAndEscapeTwiceEndsTheAttempt) {
    TFrmMain& w = Open(Language::English);
    const auto clock = [&w] {
        return ClockState{w.playLoop().Frames(), w.session().RemainingSeconds,
                          w.session().FramesToNextSecond};
    };
    ClockState atPause{}, whilePaused{};
    // The flags start at the opposite of what is expected, so a callback that never runs fails the
    // test.
    bool maskWhilePaused = false, maskAfterResume = true, closeRefused = false;
    std::int64_t resumedAt = 0;
    OnEveryFrame([&](std::int64_t frame) {
        if (frame == 45) {
            // 400 ms of frames would cross a second of level time: the pause must hold it.
            atPause = clock();
            QTest::keyPress(&w, Qt::Key_Space);
            // At 50 frames a second, 400 ms is about 20 frames: a loop that ignored the pause
            // would be near frame 65 by now. Capturing locals by reference works because PlayLevel
            // is still blocking further up the stack.
            QTimer::singleShot(400, &w, [&] {
                whilePaused = clock();
                maskWhilePaused = w.fadeMask().isVisible() && w.playLoop().Paused();
                // Closing is refused during an attempt without the exit question: the test expects
                // no recorded message at the end.
                closeRefused = !w.close() && w.isVisible();
                QTest::keyRelease(&w, Qt::Key_Space);
                // Resuming takes a fresh press, so the first Space is released before this one.
                // Both delays count from the 400 ms callback, which puts the press at about 430 ms
                // and its release at about 460 ms.
                QTimer::singleShot(30, &w, [&] { QTest::keyPress(&w, Qt::Key_Space); });
                QTimer::singleShot(60, &w, [&] { QTest::keyRelease(&w, Qt::Key_Space); });
            });
        } else if (frame == 46) {
            maskAfterResume = w.fadeMask().isVisible();
            resumedAt = frame;
        }
        // Frame 50 cannot arrive during the pause, since the frame count stands still, so the
        // Escapes always follow the resume.
        EscapeTwice(w, frame, 50);
    });
    EXPECT_EQ(w.PlayLevel(1, 1), AttemptResult::Failed);
    EXPECT_EQ(atPause.Frames, 45);
    EXPECT_EQ(whilePaused.Frames, atPause.Frames);
    EXPECT_EQ(whilePaused.Remaining, atPause.Remaining);
    EXPECT_EQ(whilePaused.FramesToNextSecond, atPause.FramesToNextSecond);
    EXPECT_TRUE(maskWhilePaused);
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(resumedAt, 46);
    EXPECT_FALSE(maskAfterResume);
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(w.session().FailedAttempts, 1);
    EXPECT_FALSE(w.Playing());
    EXPECT_EQ(w.CurrentPage(), Page::Menue);
}

TEST_F(PlayTest, AnInactiveApplicationMakesNoFramesAndShowsNoMask) {
    TFrmMain& w = Open(Language::English);
    std::int64_t framesWhileInactive = -1;
    bool maskWhileInactive = true;
    OnEveryFrame([&](std::int64_t frame) {
        if (frame == 5) {
            SendApplicationState(Qt::ApplicationInactive);
            QTimer::singleShot(200, &w, [&] {
                framesWhileInactive = w.playLoop().Frames();
                maskWhileInactive = w.fadeMask().isVisible();
                // Without this the frames would stay halted, frame 10 would never come and
                // PlayLevel would not return.
                SendApplicationState(Qt::ApplicationActive);
            });
        }
        EscapeTwice(w, frame, 10);
    });
    EXPECT_EQ(w.PlayLevel(1, 1), AttemptResult::Failed);
    EXPECT_EQ(framesWhileInactive, 5);
    EXPECT_FALSE(maskWhileInactive);
}

TEST_F(PlayTest, AnUnlockedTipOpensWithItsDigitKeyAndHoldsTheFramesWhileItShows) {
    TFrmMain& w = Open(Language::English);
    QString title, text, button;
    std::int64_t framesWhileOpen = -1;
    OnEveryFrame([&](std::int64_t frame) {
        if (frame == 2) QTest::keyPress(&w, Qt::Key_1);  // no tip unlocked yet: nothing opens
        if (frame == 4) {
            QTest::keyRelease(&w, Qt::Key_1);
            w.session().TipsUnlocked = 1;
            QTest::keyPress(&w, Qt::Key_1);
            // Queued after the key press, which works because the press returns first and the tip
            // opens later, from the loop. The 200 ms are about 10 frames' time, yet the count must
            // still be 4.
            QTimer::singleShot(200, &w, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                // With no dialog open the strings stay empty and the checks below fail, where a
                // null dialog would crash the test.
                if (dialog == nullptr) return;
                title = dialog->findChild<QLabel*>("LbTippNr")->text();
                text = dialog->findChild<QPlainTextEdit*>("TextBox1")->toPlainText();
                button = dialog->findChild<QPushButton*>()->text();
                framesWhileOpen = w.playLoop().Frames();
                QTest::keyRelease(&w, Qt::Key_1);  // else the tip would open again at once
                // The tip is modal and holds the frames, so it must be closed for the attempt to
                // reach its Escapes at frame 10.
                dialog->findChild<QPushButton*>()->click();
            });
        }
        EscapeTwice(w, frame, 10);
    });
    EXPECT_EQ(w.PlayLevel(1, 1), AttemptResult::Failed);
    EXPECT_EQ(framesWhileOpen, 4);
    EXPECT_EQ(title, "Hint #1:");
    EXPECT_EQ(text, "Collect five diamonds, then the exit opens.");
    EXPECT_EQ(button, QString::fromUtf8("Schließen"));  // in both languages
}

TEST_F(PlayTest, KeysPlayTheFirstSampleLevelToTheExitAndTheRestCountsIntoTheScore) {
    TFrmMain& w = Open(Language::English);
    PlayScript(test::FirstLevelSolution());
    bool playingPageShown = false, playfieldDrawn = false;
    std::int32_t scoreAtEnd = -1, secondsAtEnd = -1;
    OnEveryFrame([&](std::int64_t frame) {
        if (frame == 1) {
            playingPageShown = w.CurrentPage() == Page::Spielen;
            playfieldDrawn = AnyPixelLit(w.pages().PBPlayfield->Canvas());
        }
        // Overwritten on each frame, so what remains are the values of the last frame, before the
        // leftover seconds are paid out. With 50 points and, say, 80 seconds left, the score after
        // PlayLevel must be 130 and the seconds 0.
        scoreAtEnd = w.world().Score;
        secondsAtEnd = w.session().RemainingSeconds;
    });
    EXPECT_EQ(w.PlayLevel(1, 1), AttemptResult::Solved);
    EXPECT_TRUE(playingPageShown);
    EXPECT_TRUE(playfieldDrawn);
    EXPECT_EQ(scoreAtEnd, 50);
    EXPECT_GT(secondsAtEnd, 0);
    // Every remaining second is worth PunkteSekunde = 1 point.
    EXPECT_EQ(w.world().Score, scoreAtEnd + secondsAtEnd);
    EXPECT_EQ(w.session().RemainingSeconds, 0);
    EXPECT_EQ(w.session().FailedAttempts, 0);
    // Nobody is chosen on a first run, so nothing enters a list and the menu follows.
    EXPECT_EQ(w.CurrentPage(), Page::Menue);
    EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(PlayTest, AQuestionMarkTextShowsOverTheMaskAndClosesWhenReturnIsReleased) {
    TFrmMain& w = Open(Language::German);
    w.ShowPage(Page::Spielen);  // question marks come up during play
    TFrageZchnText text;
    text.HeadingDeu = "Vorsicht";
    // The literal is split because a hex escape takes all hex digits that follow it: the "e" would
    // otherwise become part of \xdf.
    text.TextDeu =
        "Gr\xfc\xdf"
        "e";  // code page 1252
    text.HeadingEng = "Careful";
    // The empty text at index 0 shows that TextIndex counts from zero: 1 picks the real text and 2
    // lies past the end.
    w.world().Info.FrageZchnTexte = {TFrageZchnText{}, text};
    TPFObject mark;
    mark.TextIndex = 1;
    QString heading, body;
    bool maskShown = false, openAfterPress = false;
    // Queued before ShowQuestionText, which blocks while the dialog is open. The press and the
    // release are sent separately, to see that the dialog is still there between them.
    QTimer::singleShot(0, &w, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        heading = dialog->findChild<QLabel*>("PnTop")->text();
        body = dialog->findChild<QLabel*>("TextBox1")->text();
        maskShown = w.fadeMask().isVisible();
        QTest::keyPress(dialog, Qt::Key_Return);
        openAfterPress = dialog->isVisible();
        QTest::keyRelease(dialog, Qt::Key_Return);
    });
    // A way out if the key release fails to close the dialog: after five seconds it is closed from
    // here, so the test fails and does not hang.
    QTimer::singleShot(5000, &w, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    w.playLoop().ShowQuestionText(mark);
    EXPECT_EQ(heading, "Vorsicht");
    EXPECT_EQ(body, QString::fromUtf8("Grüße"));
    EXPECT_TRUE(maskShown);
    EXPECT_TRUE(openAfterPress);
    EXPECT_FALSE(w.fadeMask().isVisible());

    mark.TextIndex = 2;  // no such text: nothing to show, and the mask goes again
    w.playLoop().ShowQuestionText(mark);
    EXPECT_FALSE(w.fadeMask().isVisible());
}

}  // namespace
}  // namespace grubnik::shell
