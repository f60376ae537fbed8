// Shared pieces of the shell tests: one offscreen application for the whole program, a message
// presenter that records instead of blocking, the folder of the compiled sample levels, and a
// fixture that opens the game window on a fresh data folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/message_dialog.h"
#include "server/account.h"
#include "shell/main_window.h"

namespace grubnik::shell::test {

// Makes sure the application object exists (offscreen unless told otherwise).
QApplication& App();

class RecordingPresenter final : public kit::MessagePresenter {
public:
    kit::MessageAnswer Show(QWidget* /*parent*/, const kit::MessageSpec& spec) override {
        Shown.push_back(spec);
        return {Answer, false};
    }
    std::vector<kit::MessageSpec> Shown;
    int Answer = 0;
};

inline std::filesystem::path SampleLevelDir() {
    return std::filesystem::path(GRUBNIK_BINARY_DIR) / "sample-levels";
}

// A fresh folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A key script as the simulator reads it ("R -*9 D ..."), one set of held keys per frame.
std::vector<std::set<int>> KeysPerFrame(const QString& script);
// Presses and releases keys so that `next` is held instead of `now`.
void ChangeKeys(QWidget& window, const std::set<int>& now, const std::set<int>& next);
// Collects the five diamonds of the first sample level and leaves through its exit.
QString FirstLevelSolution();

// Runs `action` once the next modal dialog is up, then closes it; the dialog is handed in.
void WhenModalOpens(const std::function<void(QWidget& dialog)>& action);

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // The window on a fresh data folder, started up and active, with the account record made as
    // the program makes it. Attempts use seed 1. Without `serverUrl` the run is offline.
    TFrmMain& Open(Language language, const std::filesystem::path& levelDir = SampleLevelDir(),
                   const std::string& serverUrl = {});
    // Runs `onFrame` after every frame; a runaway attempt is ended after `limitMs`.
    void OnEveryFrame(std::function<void(std::int64_t)> onFrame, int limitMs = 30000);
    // Holds the keys of `script` frame by frame from the next attempt on, on a clock that makes
    // every pass a frame.
    void PlayScript(const QString& script);

    [[nodiscard]] const std::filesystem::path& BaseDir() const { return base_.Path(); }

    RecordingPresenter messages;
    std::unique_ptr<server::TKennung> account_;  // outlives the window
    std::unique_ptr<TFrmMain> window_;

private:
    TempFolder base_;
    std::int64_t clockMs_ = 0;
    std::vector<std::set<int>> scriptFrames_;
};

}  // namespace grubnik::shell::test
