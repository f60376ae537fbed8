// The two modal message windows of play: the question-mark window with a level's hint text and
// the tip window with a solution tip. Both are created once and shown again and again; both
// grow from their centre when shown, the question mark fades out and the tip shrinks away.
#pragma once

#include <QDialog>
#include <QImage>

#include "shell/language.h"
#include "shell/window_animation.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace grubnik::shell {

class TMsgFrageZchn final : public AnimatedDialog {
    Q_OBJECT
public:
    explicit TMsgFrageZchn(QWidget* parent);

    // Modal; an empty heading hides the heading strip.
    void ShowQuestion(const QString& heading, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QLabel* pnTop_;
    QScrollArea* textBox1_;
    QLabel* text_;
    QLabel* pnBottom_;
};

class TMsgShowTip final : public AnimatedDialog {
    Q_OBJECT
public:
    explicit TMsgShowTip(QWidget* parent);

    // Modal: tip number n with its text and the lit bulb of that tip.
    void ShowTip(int n, const QString& text, const QImage& bulb, Language language);

private:
    QLabel* image1_;
    QLabel* lbTippNr_;
    QPlainTextEdit* textBox1_;
    QPushButton* btnOK_;
};

// Centres a window over the main window.
void CentreOver(QWidget& window, const QWidget* owner);

}  // namespace grubnik::shell
