/*
 * Draws the splash picture with a status label over it and serves as the view that RunLauncherWork
 * reports to. ScheduleWork queues RunWork, which then holds the GUI thread until the work ends, so
 * SetStatus has to repaint the label itself. A successful start closes the window after a delay; a
 * start error turns it into a framed window that stays open.
 */
#include "launcher/frm_main.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include "assets/asset_names.h"

namespace grubnik::launcher {
namespace {

constexpr int StatusHeight = 24;
constexpr int StatusBottomMargin = 16;

void SetStatusColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

}  // namespace

// The country does not matter: Austrian or Swiss German gives German too.
Language SystemLanguage() {
    return QLocale::system().language() == QLocale::German ? Language::German : Language::English;
}

TFrmMain::TFrmMain(LaunchSetup setup, std::unique_ptr<UpdateSource> source,
                   kit::MessagePresenter& messages)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      setup_(std::move(setup)),
      source_(std::move(source)),
      messages_(messages),
      splash_(QString::fromStdString(tools::SplashPath())),
      status_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Grubnik 3"));
    setFixedSize(SplashWidth, SplashHeight);
    status_->setGeometry(0, SplashHeight - StatusBottomMargin - StatusHeight, SplashWidth,
                         StatusHeight);
    status_->setAlignment(Qt::AlignCenter);
    SetStatusColour(*status_, Qt::green);
    // On a 1920 x 1080 screen at the origin the centres are (959, 539) and (273, 153), so the
    // window moves to (686, 386).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TFrmMain::ScheduleWork() {
    QTimer::singleShot(0, this, [this] { static_cast<void>(RunWork()); });
}

LaunchOutcome TFrmMain::RunWork() {
    const LaunchOutcome outcome = RunLauncherWork(setup_, *source_, *this);
    if (outcome == LaunchOutcome::Started) QTimer::singleShot(CloseDelayMs, this, &QWidget::close);
    return outcome;
}

QString TFrmMain::StatusText() const {
    return status_->text();
}

void TFrmMain::SetStatus(const std::string& text) {
    status_->setText(QString::fromStdString(text));
    // The work blocks the event loop between steps; the user should still see each step.
    status_->repaint();
    // Paint events get through while clicks and keys wait, so no input handler runs in the middle
    // of the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFrmMain::StartProgram(const std::filesystem::path& program) {
    return QProcess::startDetached(QString::fromStdString(program.string()), {});
}

void TFrmMain::ShowStartError(const std::string& text) {
    statusIsError_ = true;
    SetStatusColour(*status_, Qt::red);
    status_->setText(QString::fromStdString(text));
    // setWindowFlags hides the window, so its visibility is read first and restored below; a
    // window not yet shown stays hidden.
    const bool visible = isVisible();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(SplashWidth, SplashHeight);
    if (visible) show();
}

void TFrmMain::ShowDamagedMessage(const std::string& title, const std::vector<std::string>& lines) {
    kit::MessageSpec spec;
    spec.Kind = kit::MessageKind::Error;
    spec.Title = QString::fromStdString(title);
    for (const std::string& line : lines) spec.Lines << QString::fromStdString(line);
    // With no captions given the dialog has a single OK, so the answer holds nothing to act on.
    static_cast<void>(messages_.Show(this, spec));
}

void TFrmMain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Black goes down first, so that a splash picture that did not load or is too small leaves no
    // unpainted area.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, splash_);
}

}  // namespace grubnik::launcher
