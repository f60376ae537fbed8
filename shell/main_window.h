// The game's one top-level window: the page book, start-up and shutdown, key routing and the
// close request. It shows attempts for the play loop, which drives the engine.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/session.h"
#include "engine/world.h"
#include "kit/message_dialog.h"
#include "presentation/sound_engine.h"
#include "shell/fade_mask.h"
#include "shell/key_state.h"
#include "shell/message_windows.h"
#include "shell/pages.h"
#include "shell/play_loop.h"
#include "shell/play_pictures.h"

namespace grubnik::shell {

class TFrmMain final : public QWidget, public PlayScreen {
    Q_OBJECT
public:
    // FormCreate. `messages` shows every message box and must outlive the window.
    TFrmMain(PlaySettings settings, kit::MessagePresenter& messages, QWidget* parent = nullptr);
    // FormDestroy.
    ~TFrmMain() override;

    // The deferred start-up sequence; runs once, on the first idle moment.
    void StartUp();
    // A level to play as soon as start-up is done (until the menu can choose one).
    void PlayOnStart(std::int32_t group, std::int32_t level);
    std::optional<AttemptResult> PlaySelectedLevel(std::int32_t group, std::int32_t level);

    [[nodiscard]] Page CurrentPage() const;
    void ShowPage(Page page);
    [[nodiscard]] bool Playing() const { return playLoop_->Playing(); }
    [[nodiscard]] bool Initialised() const { return initialised_; }
    [[nodiscard]] World& world() { return *world_; }
    [[nodiscard]] PlaySession& session() { return session_; }
    [[nodiscard]] PlayLoop& playLoop() { return *playLoop_; }
    [[nodiscard]] const KeyState& keys() const { return *keys_; }
    [[nodiscard]] const PageBook& pages() const { return book_; }
    [[nodiscard]] const TFrmFadeMask& fadeMask() const { return *fadeMask_; }
    // The sound engine once start-up has made it.
    [[nodiscard]] presentation::SoundEngine* sound() { return sound_.get(); }

    // PlayScreen
    void ShowPlayingPage() override;
    void ShowMenuPage() override { ShowPage(Page::Menue); }
    [[nodiscard]] bool AppActive() const override { return appActive_; }
    void DrawPanelNumbers() override;
    void RefreshPanelSymbols() override;
    void RepaintLevelTitle() override;
    void BlitPlayfield() override;
    void ShowPlayfieldMask() override;
    void HidePlayfieldMask() override;
    void ShowQuestion(const QString& heading, const QString& text) override;
    void ShowTip(int n, const QString& text) override;
    void ShowMessage(const kit::MessageSpec& message) override;

protected:
    void closeEvent(QCloseEvent* event) override;                // FormCloseQuery
    void resizeEvent(QResizeEvent* event) override;              // FormResize
    void keyPressEvent(QKeyEvent* event) override;               // FormKeyDown
    void keyReleaseEvent(QKeyEvent* event) override;             // FormKeyUp
    bool eventFilter(QObject* watched, QEvent* event) override;  // ApplicationEvents1Message

private:
    void InstallApplicationHandlers();
    void StartSound();
    void TellSoundListener();
    [[nodiscard]] bool RoutesArrowKey(const QObject* watched, const QKeyEvent& key) const;
    void PageKey(Page page, int key);
    [[nodiscard]] bool ConfirmExit();
    [[nodiscard]] presentation::PanelState PanelState() const;
    void PaintPanel();
    // Paints into the information panel's canvas once the pictures exist.
    void OnPanel(const std::function<void(const presentation::InfoPanel&, QImage&,
                                          const presentation::PanelState&)>& paint);

    PlaySettings settings_;
    kit::MessagePresenter& messages_;
    std::unique_ptr<World> world_;
    PlaySession session_;
    PageBook book_;
    KeyState* keys_;
    PlayLoop* playLoop_;
    TFrmFadeMask* fadeMask_;
    TMsgFrageZchn* frageZchn_;
    TMsgShowTip* showTip_;
    std::unique_ptr<PlayPictures> pictures_;            // from start-up on
    std::unique_ptr<presentation::SoundEngine> sound_;  // from start-up on
    QString deviceError_;

    bool initialised_ = false;
    bool inModal_ = false;
    bool appActive_ = false;
    std::optional<std::pair<std::int32_t, std::int32_t>> levelOnStart_;
};

}  // namespace grubnik::shell
