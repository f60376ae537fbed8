// The game's one top-level window: the page book, start-up and shutdown, key routing and the
// close request. It owns the players, the group catalogue and the local high scores, answers the
// menu's actions and shows attempts for the play loop, which drives the engine.
#pragma once

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/display_options.h"
#include "data/folders.h"
#include "data/groups.h"
#include "data/high_scores.h"
#include "data/players.h"
#include "engine/session.h"
#include "engine/world.h"
#include "kit/message_dialog.h"
#include "presentation/sound_engine.h"
#include "server/account.h"
#include "server/global_scores.h"
#include "server/http_client.h"
#include "shell/fade_mask.h"
#include "shell/help_pages.h"
#include "shell/high_score_page.h"
#include "shell/key_state.h"
#include "shell/menu_page.h"
#include "shell/message_windows.h"
#include "shell/pages.h"
#include "shell/play_loop.h"
#include "shell/play_pictures.h"
#include "shell/scaled_view.h"

namespace grubnik::shell {

class TDlgOptionen;
class TDlgUserInfo;

// Where the window keeps its files.
struct DataSettings {
    data::Folders Folders;
    // The folder of the levels that ship with the game; empty: none are installed.
    std::filesystem::path BundleDir;
    // The account record, created before the window; it gives the data files their key and
    // keeps the language. Required; it must outlive the window.
    server::TKennung* Account = nullptr;
    // The server of this run; a URL nothing answers on makes the run offline.
    std::string ServerUrl = server::DefaultBaseUrl();
};

class TFrmMain final : public QWidget, public PlayScreen, public MenuActions {
    Q_OBJECT
public:
    // FormCreate. `messages` shows every message box and must outlive the window.
    TFrmMain(PlaySettings settings, DataSettings data, kit::MessagePresenter& messages,
             QWidget* parent = nullptr);
    // FormDestroy.
    ~TFrmMain() override;

    // The deferred start-up sequence; runs once, on the first idle moment.
    void StartUp();
    // A level to play as soon as start-up is done, for developers.
    void PlayOnStart(std::int32_t group, std::int32_t level);
    // An attempt at any level for the current player; progress and scores count only when it is
    // the player's level.
    std::optional<AttemptResult> PlayLevel(std::int32_t group, std::int32_t level);
    // The level-group catalogue from its file, or the default one; online, the server's level
    // counts.
    void LoadLevelGroups();
    // Back from a help page; with no player yet the new-player dialog follows.
    void LeaveHelpPage();
    void ShowHighScores(std::int32_t group, std::int32_t level);

    [[nodiscard]] Page CurrentPage() const;
    void ShowPage(Page page);
    [[nodiscard]] bool Playing() const { return playLoop_->Playing(); }
    [[nodiscard]] bool Initialised() const { return initialised_; }
    [[nodiscard]] World& world() { return *world_; }
    [[nodiscard]] PlaySession& session() { return session_; }
    [[nodiscard]] PlayLoop& playLoop() { return *playLoop_; }
    [[nodiscard]] const KeyState& keys() const { return *keys_; }
    [[nodiscard]] const PageBook& pages() const { return book_; }
    [[nodiscard]] TScaledView& view() { return *view_; }
    [[nodiscard]] const TFrmFadeMask& fadeMask() const { return *fadeMask_; }
    [[nodiscard]] data::TUserInfos& players() { return players_; }
    [[nodiscard]] data::TGrpInfos& groups() { return groups_; }
    [[nodiscard]] data::THighScores& localScores() { return scores_; }
    [[nodiscard]] TMenuPage& menu() { return *menu_; }
    [[nodiscard]] THighScorePage& highScorePage() { return *highScorePage_; }
    [[nodiscard]] TDlgOptionen& optionsDialog() { return *optionen_; }
    [[nodiscard]] TDlgUserInfo& userInfoDialog() { return *userInfo_; }
    [[nodiscard]] Language language() const { return settings_.Lang; }
    [[nodiscard]] std::int32_t LocalRank() const { return localRank_; }
    [[nodiscard]] std::int32_t GlobalRank() const { return globalRank_; }
    // Whether the server answered at start-up; the run keeps that answer.
    [[nodiscard]] bool Online() const { return online_; }
    [[nodiscard]] server::TKennung& account() { return account_; }
    [[nodiscard]] server::TSvrHighScores& globalScores() { return globalScores_; }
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
    void AttemptSolved(std::int32_t group, std::int32_t level) override;
    void EnterScore(std::int32_t group, std::int32_t level, std::int32_t score) override;

    // MenuActions
    void PlaySelectedLevel() override;
    void ShowCurrentHighScores() override;
    void ShowHelp() override;
    void ShowAccount() override;
    void ShowOptions() override;
    void OpenHomepage() override;
    void RequestClose() override;
    void NewPlayer() override;
    void EditPlayer() override;
    void ForgetNewEntries() override;

protected:
    void closeEvent(QCloseEvent* event) override;                // FormCloseQuery
    void resizeEvent(QResizeEvent* event) override;              // FormResize
    void keyPressEvent(QKeyEvent* event) override;               // FormKeyDown
    void keyReleaseEvent(QKeyEvent* event) override;             // FormKeyUp
    bool eventFilter(QObject* watched, QEvent* event) override;  // ApplicationEvents1Message

private:
    void InstallApplicationHandlers();
    void AddPages();
    void LoadPictures();
    void LoadPlayers();
    void ShowFirstPage();
    void ApplyLanguageTexts();
    [[nodiscard]] THelpPage& HelpPage(Page page) const;
    [[nodiscard]] bool CheckServer();
    void CheckReachability();
    void CheckTutorialLevels();
    [[nodiscard]] std::int32_t EnterGlobalScore(std::int32_t group, std::int32_t level,
                                                std::int32_t score);
    void FetchGlobalList(std::int32_t group, std::int32_t level);
    // What a dialog that may take over another account could change.
    struct AccountState {
        std::string DataKey;
        std::uint8_t Language = 0;
    };
    // After such a dialog: the new account's data key and language.
    void AdoptAccount(const AccountState& before);
    void SaveLanguage();
    void StartSound();
    void ApplyDisplay();
    void StoreDisplay();
    void FollowCurrentPlayer();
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
    data::Folders folders_;
    std::filesystem::path bundleDir_;
    server::TKennung& account_;
    server::THTTPClient client_;
    server::TSvrHighScores globalScores_;
    data::TGrpInfos groups_;
    data::TUserInfos players_;
    data::THighScores scores_;
    std::unique_ptr<World> world_;
    PlaySession session_;
    PageBook book_;
    data::TDisplayOptions display_;
    TScaledView* view_ = nullptr;
    std::int32_t displayPlayer_ = 0;  // whose display choice the view shows
    KeyState* keys_;
    PlayLoop* playLoop_;
    TFrmFadeMask* fadeMask_;
    TMsgFrageZchn* frageZchn_;
    TMsgShowTip* showTip_;
    TMenuPage* menu_;
    THelpPage* infosDeu_ = nullptr;
    THelpPage* infosEng_ = nullptr;
    THighScorePage* highScorePage_ = nullptr;
    TDlgOptionen* optionen_;
    TDlgUserInfo* userInfo_;
    std::unique_ptr<PlayPictures> pictures_;            // from start-up on
    std::unique_ptr<presentation::SoundEngine> sound_;  // from start-up on
    QString deviceError_;

    bool initialised_ = false;
    bool online_ = false;
    bool inModal_ = false;
    bool appActive_ = false;
    bool usersFileError_ = false;
    std::int32_t localRank_ = -1;
    std::int32_t globalRank_ = -1;
    std::pair<std::int32_t, std::int32_t> ranksLevel_{-1, -1};  // group and level of the ranks
    std::optional<std::pair<std::int32_t, std::int32_t>> levelOnStart_;
};

}  // namespace grubnik::shell
