// The application object of the shell tests and the window fixture. The application goes when
// the tests end, before the program's static objects, which Qt still needs while it shuts down.
#include "tests/shell/shell_test_support.h"

#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace grubnik::shell::test {
namespace {

namespace fs = std::filesystem;

// The offscreen screen is 2100 x 1300, room for the pages at twice their size, so that the
// scaled view has a choice to make. One file per test process: ctest runs several at once.
QString OffscreenPlatform(const fs::path& config) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is therefore complete before its path is handed to Qt.
    std::ofstream(config) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 2100,
        "height": 1300, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    return QStringLiteral("offscreen:configfile=") + QString::fromStdString(config.string());
}

// A plain "offscreen" (as CI sets it) gets the same screen; another platform is left alone.
bool WantsOffscreen() {
    // An unset variable and one set to nothing both read as empty here and count as no choice
    // made.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform == "offscreen";
}

class QtEnvironment final : public ::testing::Environment {
public:
    // The application is created on the first call and returned unchanged by later ones. Both
    // environment variables have to be set before the QApplication is constructed, because Qt
    // picks its platform plugin in that constructor.
    QApplication& App() {
        if (!app_) {
            if (WantsOffscreen()) {
                screenConfig_ = fs::temp_directory_path() /
                                ("grubnik-shell-screen-" + std::to_string(::getpid()) + ".json");
                qputenv("QT_QPA_PLATFORM", OffscreenPlatform(screenConfig_).toUtf8());
            }
            // A driver chosen by the caller stays in force; otherwise the dummy driver lets the
            // tests run without a sound device.
            if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
            app_ = std::make_unique<QApplication>(argc_, argv_);
        }
        return *app_;
    }
    // gtest calls this after the last test. The application goes before the screen file it was
    // configured from. If App() never ran, both steps do nothing.
    void TearDown() override {
        app_.reset();
        if (!screenConfig_.empty()) fs::remove(screenConfig_);
    }

private:
    fs::path screenConfig_;
    // QApplication keeps referring to argc and argv for as long as it lives, so they are members
    // declared before app_ and are destroyed after it.
    int argc_ = 1;
    // Ten letters and the closing zero make 11. The array is writable because argv takes char
    // pointers, not constant ones.
    char name_[11] = "test_shell";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// gtest owns the environment and tears it down at the end of the run.
QtEnvironment* const environment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp replaces the six X in place, so the pattern must be a writable string; afterwards it
    // holds the name of the folder just created.
    std::string pattern = (fs::temp_directory_path() / "grubnik-shell-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

QApplication& App() {
    return environment->App();
}

// Tokens are separated by spaces. The letters of a token are the keys held together, '-' holds
// none, and "*n" repeats the token for n frames. "R -*9" gives ten sets: one with Right, then nine
// empty ones.
std::vector<std::set<int>> KeysPerFrame(const QString& script) {
    static const std::map<QChar, int> keyOf = {
        {'L', Qt::Key_Left},   {'R', Qt::Key_Right},   {'U', Qt::Key_Up},
        {'D', Qt::Key_Down},   {'C', Qt::Key_Control}, {'S', Qt::Key_Shift},
        {'E', Qt::Key_Escape}, {'N', Qt::Key_Return},  {'P', Qt::Key_Space},
    };
    std::vector<std::set<int>> frames;
    for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = token.split('*');
        std::set<int> held;
        for (QChar c : parts[0]) {
            // A letter that is not in the table makes at() throw, so a misspelt script fails
            // instead of playing on without the key.
            if (c != '-') held.insert(keyOf.at(c));
        }
        frames.insert(frames.end(), parts.size() > 1 ? parts[1].toInt() : 1, held);
    }
    return frames;
}

// Keys in both sets get no event and so stay down. From {Left} to {Left, Control} only Control is
// pressed. Releases come first, so keys that change over do not overlap.
void ChangeKeys(QWidget& window, const std::set<int>& now, const std::set<int>& next) {
    for (int key : now) {
        if (next.count(key) == 0) QTest::keyRelease(&window, static_cast<Qt::Key>(key));
    }
    for (int key : next) {
        if (now.count(key) == 0) QTest::keyPress(&window, static_cast<Qt::Key>(key));
    }
}

QString FirstLevelSolution() {
    // Waits where falling diamonds must settle.
    return QStringLiteral(
        "R -*9 R -*9 R -*9 D -*9 L -*9 D -*9 R -*9 R -*9 R -*9 R -*9 R -*9 R -*9 -*20 "
        "L -*9 R -*9 -*20 D -*9 -*40 N");
}

// A modal dialog usually blocks its caller in an event loop of its own, so this has to be called
// before the dialog opens. The timer keeps firing inside that loop, looks for the dialog every 10
// ms and acts once.
void WhenModalOpens(const std::function<void(QWidget& dialog)>& action) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        // Stopped before the action, which may run an event loop itself and would otherwise be
        // entered again. The timer is inside its own signal here, so it is deleted later rather
        // than at once.
        poll->stop();
        poll->deleteLater();
        action(*dialog);
        // The action may already have closed the dialog.
        if (dialog->isVisible()) dialog->close();
    });
    poll->start(10);
}

WindowTest::WindowTest() {
    App();
}

WindowTest::~WindowTest() {
    // Members go in reverse order, so without this the temporary folder and the script frames,
    // which the frame callback uses, would be gone before the window.
    window_.reset();
}

TFrmMain& WindowTest::Open(Language language, const fs::path& levelDir,
                           const std::string& serverUrl) {
    // On a second call the old window must go before account_ is replaced below, since it was
    // given a plain pointer to that record.
    window_.reset();
    PlaySettings settings{levelDir, language, nullptr, 1u};
    data::Folders folders(BaseDir() / "Tessaly" / "");
    EXPECT_TRUE(folders.CreateGameFolders());
    account_ = std::make_unique<server::TKennung>(folders);
    account_->Create(language == Language::German, nullptr);
    DataSettings data{folders, {}, account_.get(), serverUrl};
    window_ = std::make_unique<TFrmMain>(settings, std::move(data), messages);
    window_->StartUp();
    window_->activateWindow();
    // Activation comes from the window system through events, so it is waited for; the tests send
    // keys to this window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
}

void WindowTest::OnEveryFrame(std::function<void(std::int64_t)> onFrame, int limitMs) {
    TFrmMain& w = *window_;
    QObject::connect(&w.playLoop(), &PlayLoop::FrameDone, &w, std::move(onFrame));
    // With the window as context the timer is dropped when the window goes, so a test that
    // finishes within the limit records no failure.
    QTimer::singleShot(limitMs, &w, [&w] {
        ADD_FAILURE() << "the attempt did not end";
        // An open modal dialog would hold up the attempt in its event loop, so it is closed as
        // well as the world being marked aborted.
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        w.world().Aborted = true;
    });
}

// Needs a window from Open and a script of at least one frame, because the first set is used
// unconditionally.
void WindowTest::PlayScript(const QString& script) {
    TFrmMain& w = *window_;
    scriptFrames_ = KeysPerFrame(script);
    w.playLoop().SetClock([this] { return clockMs_ += FramePacer::FrameMs; });
    // FrameDone comes only after a frame, so the keys of the first one must be down beforehand.
    ChangeKeys(w, {}, scriptFrames_.front());
    OnEveryFrame([this, &w](std::int64_t frame) {
        const auto index = static_cast<std::size_t>(frame);
        const std::set<int> none;
        // Frame numbers are taken as counting from 1. With three sets, frame 1 changes from set 0
        // to set 1, frame 3 releases set 2, and later frames change nothing.
        if (index <= scriptFrames_.size()) {
            ChangeKeys(w, scriptFrames_[index - 1],
                       index < scriptFrames_.size() ? scriptFrames_[index] : none);
        }
    });
}

}  // namespace grubnik::shell::test
