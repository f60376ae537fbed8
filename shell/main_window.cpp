// The main window's life: creation, the deferred start-up, key routing, the close request and
// shutdown. Its server parts live in main_window_online.cpp.
#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <array>
#include <utility>

#include "data/bundled_levels.h"
#include "presentation/sound_device.h"
#include "shell/attempt_end.h"
#include "shell/gamepad.h"
#include "shell/options_dialog.h"
#include "shell/player_dialog.h"
#include "shell/shell_messages.h"

namespace grubnik::shell {
namespace {

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

QFont WindowFont() {
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(15);
    return font;
}

}  // namespace

TFrmMain::TFrmMain(PlaySettings settings, DataSettings data, kit::MessagePresenter& messages,
                   QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      messages_(messages),
      folders_(std::move(data.Folders)),
      bundleDir_(std::move(data.BundleDir)),
      account_(*data.Account),
      client_(std::move(data.ServerUrl)),
      groups_(folders_, account_.DataKey),
      players_(folders_, groups_, account_.DataKey),
      scores_(folders_, players_, account_.DataKey),
      world_(std::make_unique<World>()),
      session_(*world_),
      book_(BuildPageBook(nullptr)),
      display_(folders_.DisplayFile()),
      keys_(new KeyState(this)),
      playLoop_(new PlayLoop(*world_, session_, *keys_, *this, settings_, this)),
      fadeMask_(new TFrmFadeMask(this)),
      frageZchn_(new TMsgFrageZchn(this)),
      showTip_(new TMsgShowTip(this)),
      menu_(new TMenuPage(*book_.PBMenue, players_, groups_, settings_.Lang, *this, this)),
      optionen_(new TDlgOptionen(this)),
      userInfo_(new TDlgUserInfo(players_, messages_, this, ServerAccess{client_, account_})) {
    settings_.Groups = &groups_;
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Grubnik"));
    setFont(WindowFont());
    view_ = new TScaledView(book_.Notebook1, *this);
    new TGamepad(*keys_, this);
    connect(view_, &TScaledView::DisplayChanged, this, &TFrmMain::StoreDisplay);
    connect(menu_, &TMenuPage::PlayerChanged, this, &TFrmMain::FollowCurrentPlayer);
    resize(PageBookSize);
    AddPages();
    InstallApplicationHandlers();
    QTimer::singleShot(0, this, &TFrmMain::StartUp);
}

TFrmMain::~TFrmMain() {
    if (initialised_) {
        players_.Save();
        StoreDisplay();
    }
    // Sheets, surfaces and the sound engine release themselves (the engine before the world it
    // listens to).
    playLoop_->SetSound(nullptr);
    qApp->removeEventFilter(this);
    qApp->removeEventFilter(keys_);
}

void TFrmMain::InstallApplicationHandlers() {
    qApp->installEventFilter(this);
    // The key table sees the keys of every window. Installed last, it runs first, so it also
    // sees the arrows that the page routing swallows.
    qApp->installEventFilter(keys_);
    appActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TFrmMain::AddPages() {
    infosDeu_ = new THelpPage(Language::German);
    infosEng_ = new THelpPage(Language::English);
    highScorePage_ = new THighScorePage(settings_.Lang, groups_);
    // Indices 2, 3 and 4 of the page book.
    for (QWidget* page : {static_cast<QWidget*>(infosDeu_), static_cast<QWidget*>(infosEng_),
                          static_cast<QWidget*>(highScorePage_)}) {
        book_.Notebook1->addWidget(page);
    }
    connect(infosDeu_, &THelpPage::Leave, this, &TFrmMain::LeaveHelpPage);
    connect(infosEng_, &THelpPage::Leave, this, &TFrmMain::LeaveHelpPage);
    connect(highScorePage_, &THighScorePage::Leave, this, [this] { ShowPage(Page::Menue); });
}

void TFrmMain::StartUp() {
    if (initialised_) return;
    initialised_ = true;
    ApplyLanguageTexts();
    setWindowTitle(QStringLiteral("Grubnik 3.01"));
    inModal_ = false;
    localRank_ = -1;
    globalRank_ = -1;
    CheckReachability();
    // An unusable data folder shows up later as failing reads and quietly lost saves.
    static_cast<void>(folders_.CreateGameFolders());
    LoadLevelGroups();
    LoadPictures();
    if (!deviceError_.isEmpty()) {
        ShowMessage(DeviceErrorMessage(deviceError_, settings_.Lang));
        close();
        return;
    }
    if (usersFileError_) ShowMessage(UsersRecoveredMessage(settings_.Lang));
    menu_->PBMenuePaint();
    ApplyDisplay();
    const QRect desktop = screen()->availableGeometry();
    move(desktop.center() - rect().center());
    show();
    // Frames run only while the application has the focus.
    raise();
    activateWindow();
    if (online_) CheckTutorialLevels();
    if (levelOnStart_) {
        QTimer::singleShot(0, this,
                           [this, group = levelOnStart_->first, level = levelOnStart_->second] {
                               PlayLevel(group, level);
                           });
    }
}

void TFrmMain::LoadPictures() {
    pictures_ = std::make_unique<PlayPictures>(*world_);
    deviceError_ = pictures_->DeviceError();
    if (!deviceError_.isEmpty()) return;
    // A sheet that cannot be read leaves its cells unpainted; the game runs on.
    for (const QString& error : pictures_->SheetErrors()) {
        ShowMessage(
            {kit::MessageKind::Information, QStringLiteral("Grubnik"), {error}, {}, {}, false});
    }
    menu_->SetFont(&pictures_->Font);
    highScorePage_->SetFont(&pictures_->Font);
    StartSound();
    LoadPlayers();
    ShowFirstPage();
}

void TFrmMain::LoadPlayers() {
    usersFileError_ = players_.LoadWithRecovery() == data::LoadOutcome::Restored;
    if (!bundleDir_.empty()) {
        // The catalogue and the players gain the bundled groups before the menu shows them.
        data::InstallBundledLevels(bundleDir_, folders_.LevelDir(), groups_, players_);
    }
}

void TFrmMain::ShowFirstPage() {
    if (players_.Count() < 2) {
        // A first run: the help page, whose leaving asks for the first player.
        players_.CurrentPlayer().ChooseLevel(1);
        ShowHelp();
    } else {
        menu_->SelectItem(item::Spielen);
        ShowPage(Page::Menue);
    }
}

void TFrmMain::ApplyLanguageTexts() {
    menu_->ApplyLanguageTexts();
    highScorePage_->ApplyLanguageTexts();
}

void TFrmMain::StartSound() {
    sound_ = presentation::CreateSoundEngine();
    world_->Sound = sound_.get();
    playLoop_->SetSound(sound_.get());
    TellSoundListener();
}

void TFrmMain::ApplyDisplay() {
    display_.Load();
    displayPlayer_ = players_.CurrentPlayer().Number;
    view_->Apply(display_.For(displayPlayer_));
}

void TFrmMain::StoreDisplay() {
    display_.Set(displayPlayer_, view_->Options());
    // Like every options file, a failed save only costs the choice.
    static_cast<void>(display_.Save());
}

void TFrmMain::FollowCurrentPlayer() {
    const std::int32_t player = players_.CurrentPlayer().Number;
    if (player == displayPlayer_) return;
    // The window may have been resized by hand since the last key; that belongs to the last.
    StoreDisplay();
    displayPlayer_ = player;
    // A player who never chose keeps the window as it is.
    if (display_.Has(player)) {
        view_->Apply(display_.For(player));
    } else {
        StoreDisplay();
    }
}

void TFrmMain::TellSoundListener() {
    world_->Sound->SetListenerView(
        {world_->ViewX, world_->ViewY, world_->ViewWidth, world_->ViewHeight});
}

void TFrmMain::PlayOnStart(std::int32_t group, std::int32_t level) {
    levelOnStart_ = std::make_pair(group, level);
}

std::optional<AttemptResult> TFrmMain::PlayLevel(std::int32_t group, std::int32_t level) {
    localRank_ = -1;
    globalRank_ = -1;
    return playLoop_->PlaySelectedLevel(group, level, players_.CurrentPlayer().Sound);
}

void TFrmMain::PlaySelectedLevel() {
    const data::TUserInfo& player = players_.CurrentPlayer();
    // The placeholder stands for nobody, and nobody plays.
    if (player.Number == 0 || player.CurrentGroup() == nullptr) return;
    PlayLevel(player.CurrentGroup()->Number, player.CurrentLevel());
}

void TFrmMain::AttemptSolved(std::int32_t group, std::int32_t level) {
    data::TUserInfo& player = players_.CurrentPlayer();
    if (player.Number == 0 || !OpenNextLevel(player, group, level)) return;
    players_.Save();
    menu_->DrawMenuItem(item::Level);
}

void TFrmMain::EnterScore(std::int32_t group, std::int32_t level, std::int32_t score) {
    const data::TUserInfo& player = players_.CurrentPlayer();
    // A developer's start without a player enters nothing.
    localRank_ = player.Number == 0 ? -1 : EnterLocalScore(scores_, player, group, level, score);
    ranksLevel_ = {group, level};
    globalRank_ = -1;
    // The run keeps the answer of start-up: offline, no request waits out its time-outs here.
    if (player.Number != 0 && player.GlobalLists && online_) {
        globalRank_ = EnterGlobalScore(group, level, score);
    }
    if (localRank_ >= 0 || globalRank_ >= 0) {
        ShowHighScores(group, level);
    } else {
        ShowPage(Page::Menue);
    }
}

void TFrmMain::ShowHighScores(std::int32_t group, std::int32_t level) {
    // The new entries belong to the level just won; the player has often moved on since, and
    // another level's list must not show its rows as new.
    const bool ranksApply = ranksLevel_ == std::make_pair(group, level);
    // The list a submission just refreshed holds the row to highlight; a new fetch could move it.
    if (!ranksApply || globalRank_ < 0) FetchGlobalList(group, level);
    highScorePage_->ShowHighScores(scores_, globalScores_, players_.CurrentPlayer(), group, level,
                                   ranksApply ? localRank_ : -1, ranksApply ? globalRank_ : -1);
    ShowPage(Page::HighScores);
}

void TFrmMain::ShowCurrentHighScores() {
    const data::TUserInfo& player = players_.CurrentPlayer();
    if (player.CurrentGroup() == nullptr) return;
    ShowHighScores(player.CurrentGroup()->Number, player.CurrentLevel());
}

void TFrmMain::ForgetNewEntries() {
    localRank_ = -1;
    globalRank_ = -1;
}

THelpPage& TFrmMain::HelpPage(Page page) const {
    return page == Page::InfosDeu ? *infosDeu_ : *infosEng_;
}

void TFrmMain::ShowHelp() {
    const Page page = settings_.Lang == Language::English ? Page::InfosEng : Page::InfosDeu;
    ShowPage(page);
    HelpPage(page).UpdateHelpButtons();
}

void TFrmMain::LeaveHelpPage() {
    ShowPage(Page::Menue);
    if (players_.Count() <= 1) {
        menu_->SelectItem(item::Name);
        NewPlayer();
    }
}

void TFrmMain::NewPlayer() {
    inModal_ = true;
    const AccountState before{account_.DataKey, account_.Language};
    userInfo_->Open(nullptr, settings_.Lang);
    AdoptAccount(before);
    inModal_ = false;
    FollowCurrentPlayer();
    menu_->PBMenuePaint();
}

void TFrmMain::EditPlayer() {
    inModal_ = true;
    const AccountState before{account_.DataKey, account_.Language};
    const bool applied = userInfo_->Open(&players_.CurrentPlayer(), settings_.Lang);
    AdoptAccount(before);
    inModal_ = false;
    if (applied) menu_->DrawMenuItem(item::Name);
}

void TFrmMain::ShowOptions() {
    inModal_ = true;
    optionen_->SetDisplay(view_->Options(), view_->MaxFactor());
    const bool ok = optionen_->OpenOptions(settings_.Lang, players_.CurrentPlayer().Sound);
    inModal_ = false;
    if (!ok) return;
    SaveLanguage();
    view_->Apply(optionen_->Display());
    StoreDisplay();
    ApplyLanguageTexts();
    players_.Save();
    menu_->PBMenuePaint();
}

void TFrmMain::OpenHomepage() {
    QDesktopServices::openUrl(QUrl(HomepageAddress(settings_.Lang)));
}

void TFrmMain::RequestClose() {
    close();
}

Page TFrmMain::CurrentPage() const {
    return static_cast<Page>(book_.Notebook1->currentIndex());
}

void TFrmMain::ShowPage(Page page) {
    book_.Notebook1->setCurrentIndex(static_cast<int>(page));
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    // A level in play cannot be left this way: the frame loop runs inside this window.
    if (Playing()) {
        event->ignore();
        return;
    }
    inModal_ = true;
    const bool allowed = !isVisible() || !deviceError_.isEmpty() || ConfirmExit();
    inModal_ = false;
    allowed ? event->accept() : event->ignore();
}

bool TFrmMain::ConfirmExit() {
    return messages_.Show(this, ExitQuestion(settings_.Lang)).Button == 0;
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    menu_->FormResize();
    world_->ViewWidth = book_.Playfield->width();
    world_->ViewHeight = book_.Playfield->height();
    TellSoundListener();
    BlitPlayfield();
}

bool TFrmMain::RoutesArrowKey(const QObject* watched, const QKeyEvent& key) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // The pages' own controls sit in the page book, embedded in the view.
    return widget != nullptr && (widget->window() == this || widget->window() == book_.Notebook1) &&
           !inModal_ && !Playing() && CurrentPage() != Page::Spielen && IsArrowKey(key.key());
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ApplicationStateChange:
            appActive_ =
                static_cast<const QApplicationStateChangeEvent&>(*event).applicationState() ==
                Qt::ApplicationActive;
            break;
        case QEvent::ToolTip:
            return true;  // hints are never shown
        case QEvent::ShortcutOverride:
            // Taking the key as a plain key press keeps accelerators from firing during play.
            if (Playing()) event->accept();
            return Playing();
        case QEvent::KeyPress:
            if ((watched == this || watched == view_) &&
                view_->HandleDisplayKey(static_cast<const QKeyEvent&>(*event))) {
                return true;
            }
            // Arrows go to the page, never to the focused control, which would scroll.
            if (RoutesArrowKey(watched, static_cast<const QKeyEvent&>(*event))) {
                PageKey(CurrentPage(), static_cast<const QKeyEvent&>(*event).key());
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmMain::keyPressEvent(QKeyEvent* event) {
    // Play reads the key table, not key events.
    if (CurrentPage() != Page::Spielen) PageKey(CurrentPage(), event->key());
}

void TFrmMain::keyReleaseEvent(QKeyEvent* event) {
    const Page page = CurrentPage();
    if ((page == Page::InfosDeu || page == Page::InfosEng) && !event->isAutoRepeat()) {
        HelpPage(page).InfoPageKeyUp(event->key());
    }
}

void TFrmMain::PageKey(Page page, int key) {
    switch (page) {
        case Page::Menue:
            menu_->MenuKeyDown(key);
            break;
        case Page::InfosDeu:
        case Page::InfosEng:
            HelpPage(page).InfoPageKey(key);
            break;
        case Page::HighScores:
            highScorePage_->ScoresPageKey(key);
            break;
        case Page::Spielen:
            break;
    }
}

void TFrmMain::ShowPlayingPage() {
    ShowPage(Page::Spielen);
    RepaintLevelTitle();
    PaintPanel();
    BlitPlayfield();
}

presentation::PanelState TFrmMain::PanelState() const {
    return presentation::PanelStateOf(*world_, session_, world_->Info.Level);
}

void TFrmMain::OnPanel(const std::function<void(const presentation::InfoPanel&, QImage&,
                                                const presentation::PanelState&)>& paint) {
    if (!pictures_) return;
    paint(pictures_->Panel, book_.PBPlayInfos->Canvas(), PanelState());
    book_.PBPlayInfos->Changed();
}

void TFrmMain::DrawPanelNumbers() {
    OnPanel([](const auto& panel, QImage& canvas, const auto& state) {
        panel.DrawPanelNumbers(canvas, state);
    });
}

void TFrmMain::RefreshPanelSymbols() {
    OnPanel([](const auto& panel, QImage& canvas, const auto& state) {
        for (int n = 1; n <= 6; ++n) panel.DrawKeySlot(canvas, state, n);
        panel.DrawCountedKeys(canvas, state);
        panel.DrawDynamite(canvas, state);
    });
}

void TFrmMain::PaintPanel() {
    OnPanel([](const auto& panel, QImage& canvas, const auto& state) {
        panel.PaintPanel(canvas, state);
    });
}

void TFrmMain::RepaintLevelTitle() {
    if (!pictures_) return;
    const TPFInfo& info = world_->Info;
    const presentation::TitleState title{playLoop_->Paused(), settings_.Lang == Language::English,
                                         GroupName(settings_.Groups, info.Group, settings_.Lang),
                                         FromCp1252(info.TitelDeu), FromCp1252(info.TitelEng)};
    presentation::PaintLevelTitle(book_.PBLevelTitel->Canvas(), pictures_->Font, title);
    book_.PBLevelTitel->Changed();
}

void TFrmMain::BlitPlayfield() {
    if (!pictures_) return;
    QPainter painter(&book_.PBPlayfield->Canvas());
    pictures_->Renderer.BlitPlayfield(painter);
    painter.end();
    book_.PBPlayfield->Changed();
}

void TFrmMain::ShowPlayfieldMask() {
    fadeMask_->ShowMaskOver(*book_.Playfield);
}

void TFrmMain::HidePlayfieldMask() {
    fadeMask_->HideMask();
}

void TFrmMain::ShowQuestion(const QString& heading, const QString& text) {
    frageZchn_->ShowQuestion(heading, text);
}

void TFrmMain::ShowTip(int n, const QString& text) {
    showTip_->ShowTip(n, text, pictures_ ? pictures_->TipBulb(n) : QImage(), settings_.Lang);
}

void TFrmMain::ShowMessage(const kit::MessageSpec& message) {
    inModal_ = true;
    messages_.Show(this, message);
    inModal_ = false;
}

}  // namespace grubnik::shell
