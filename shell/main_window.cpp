// The main window's life: creation, the deferred start-up, key routing, the close request and
// shutdown. Later parts (players, groups, server, sound, menu) hook in where the comments say.
#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <array>
#include <utility>

#include "presentation/sound_device.h"
#include "shell/shell_messages.h"

namespace grubnik::shell {
namespace {

constexpr QSize MinimumClient(600, 400);

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

QFont WindowFont() {
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(15);
    return font;
}

}  // namespace

TFrmMain::TFrmMain(PlaySettings settings, kit::MessagePresenter& messages, QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      messages_(messages),
      world_(std::make_unique<World>()),
      session_(*world_),
      book_(BuildPageBook(this)),
      keys_(new KeyState(this)),
      playLoop_(new PlayLoop(*world_, session_, *keys_, *this, settings_, this)),
      fadeMask_(new TFrmFadeMask(this)),
      frageZchn_(new TMsgFrageZchn(this)),
      showTip_(new TMsgShowTip(this)) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Grubnik"));
    setFont(WindowFont());
    setMinimumSize(MinimumClient);
    resize(PageBookSize);
    // The options dialog is created here, before the mask, once it exists.
    InstallApplicationHandlers();
    QTimer::singleShot(0, this, &TFrmMain::StartUp);
}

TFrmMain::~TFrmMain() {
    // Saving the players file goes here, only when Initialised; sheets, surfaces and the sound
    // engine release themselves (the engine before the world it listens to).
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

void TFrmMain::StartUp() {
    if (initialised_) return;
    initialised_ = true;
    // The menu's language texts are applied here once the menu exists.
    setWindowTitle(QStringLiteral("Grubnik 3.01"));
    inModal_ = false;
    // The server reachability test and the level-group catalogue come here.
    pictures_ = std::make_unique<PlayPictures>(*world_);
    deviceError_ = pictures_->DeviceError();
    // With usable pictures: the sound engine, then the players file, whose absence shows the
    // help page on a first run.
    ShowPage(Page::Menue);
    if (!deviceError_.isEmpty()) {
        ShowMessage(DeviceErrorMessage(deviceError_, settings_.Lang));
        close();
        return;
    }
    StartSound();
    const QRect desktop = screen()->availableGeometry();
    move(desktop.center() - rect().center());
    show();
    // Frames run only while the application has the focus.
    raise();
    activateWindow();
    // The tutorial-level check runs here when online.
    if (levelOnStart_) {
        QTimer::singleShot(0, this,
                           [this, group = levelOnStart_->first, level = levelOnStart_->second] {
                               PlaySelectedLevel(group, level);
                           });
    }
}

void TFrmMain::StartSound() {
    sound_ = presentation::CreateSoundEngine();
    world_->Sound = sound_.get();
    playLoop_->SetSound(sound_.get());
    TellSoundListener();
}

void TFrmMain::TellSoundListener() {
    world_->Sound->SetListenerView(
        {world_->ViewX, world_->ViewY, world_->ViewWidth, world_->ViewHeight});
}

void TFrmMain::PlayOnStart(std::int32_t group, std::int32_t level) {
    levelOnStart_ = std::make_pair(group, level);
}

std::optional<AttemptResult> TFrmMain::PlaySelectedLevel(std::int32_t group, std::int32_t level) {
    return playLoop_->PlaySelectedLevel(group, level);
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
    world_->ViewWidth = book_.Playfield->width();
    world_->ViewHeight = book_.Playfield->height();
    TellSoundListener();
    BlitPlayfield();
}

bool TFrmMain::RoutesArrowKey(const QObject* watched, const QKeyEvent& key) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget != nullptr && widget->window() == this && !inModal_ && !Playing() &&
           CurrentPage() != Page::Spielen && IsArrowKey(key.key());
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
    if ((page == Page::InfosDeu || page == Page::InfosEng) && event->key() == Qt::Key_Escape &&
        !event->isAutoRepeat()) {
        ShowPage(Page::Menue);
        // With no player yet the new-player dialog opens here, once players exist.
    }
}

void TFrmMain::PageKey(Page /*page*/, int /*key*/) {
    // The page operations arrive with their pages: MenuKeyDown (menu), InfoPageKey (help
    // pages), ScoresPageKey (high scores).
}

void TFrmMain::ShowPlayingPage() {
    ShowPage(Page::Spielen);
    RepaintLevelTitle();
    PaintPanel();
    BlitPlayfield();
}

presentation::PanelState TFrmMain::PanelState() const {
    // The level shown is the player's current level once players exist.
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
                                         FromLevelText(info.TitelDeu),
                                         FromLevelText(info.TitelEng)};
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
