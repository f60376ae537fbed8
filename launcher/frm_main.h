// The launcher's splash window: borderless and on top while it works, one status line over the
// picture; after a start error it gets a frame so that the user can close it. The work itself is
// RunLauncherWork; this window only shows what it reports.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "kit/message_dialog.h"
#include "launcher/launch_flow.h"

class QLabel;

namespace grubnik::launcher {

inline constexpr int SplashWidth = 548;
inline constexpr int SplashHeight = 308;
// How long the splash stays after the game was started.
inline constexpr int CloseDelayMs = 2000;

class TFrmMain final : public QWidget, public LauncherView {
    Q_OBJECT
public:
    TFrmMain(LaunchSetup setup, std::unique_ptr<UpdateSource> source,
             kit::MessagePresenter& messages);

    // Runs the work once, as soon as the window is shown and the event loop is idle.
    void ScheduleWork();
    // The work itself; after a start the window closes a little later.
    LaunchOutcome RunWork();
    [[nodiscard]] QString StatusText() const;
    [[nodiscard]] bool StatusIsError() const { return statusIsError_; }

    void SetStatus(const std::string& text) override;
    [[nodiscard]] bool StartProgram(const std::filesystem::path& program) override;
    void ShowStartError(const std::string& text) override;
    void ShowDamagedMessage(const std::string& title,
                            const std::vector<std::string>& lines) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LaunchSetup setup_;
    std::unique_ptr<UpdateSource> source_;
    kit::MessagePresenter& messages_;
    QImage splash_;
    QLabel* status_ = nullptr;
    bool statusIsError_ = false;
};

// English unless the system's primary language is German.
[[nodiscard]] Language SystemLanguage();

}  // namespace grubnik::launcher
