// The window's picture of the page book, enlarged by a whole factor. The pages keep their fixed
// pixel layout; a graphics view shows them through an integer transform (nearest neighbour, so
// pixel art stays sharp while text is drawn at the larger size), centred on a dark border. Qt
// maps mouse input and focus into the pages; keys the pages leave alone go on to the window.
#pragma once

#include <QGraphicsView>
#include <QSize>

#include "data/display_options.h"

class QKeyEvent;

namespace grubnik::shell {

// The largest whole factor at which a page of `page` pixels fits into `area` (logical pixels of
// a screen with device pixel ratio `dpr`); at least 1. The factor counts device pixels, so on a
// HiDPI screen one page pixel becomes exactly `factor` screen pixels.
[[nodiscard]] int FitFactor(QSize page, QSize area, qreal dpr);
// The factor shown: what was asked for (0: as large as the screen allows), never more than the
// screen or the window can hold.
[[nodiscard]] int ScaleFactor(QSize page, int requested, QSize screen, QSize window, qreal dpr);

// What a display key asks for.
enum class DisplayKey { None, ToggleFullscreen, Larger, Smaller };
[[nodiscard]] DisplayKey DisplayKeyOf(const QKeyEvent& key);

class TScaledView final : public QGraphicsView {
    Q_OBJECT
public:
    // Takes `pageBook` (a widget without parent) and shows it inside `window`, which it fills.
    TScaledView(QWidget* pageBook, QWidget& window);

    [[nodiscard]] int Factor() const { return factor_; }
    [[nodiscard]] bool Fullscreen() const { return fullscreen_; }
    // The largest factor the current screen allows.
    [[nodiscard]] int MaxFactor() const;
    [[nodiscard]] data::DisplayOptions Options() const { return {factor_, fullscreen_}; }
    void Apply(data::DisplayOptions options);
    void SetFactor(int factor);
    void SetFullscreen(bool on);
    // F11, Ctrl+= and Ctrl+-; true when the key was one of them.
    bool HandleDisplayKey(const QKeyEvent& key);

signals:
    // The factor or the fullscreen state changed through a key.
    void DisplayChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] qreal Dpr() const;
    [[nodiscard]] QSize ScreenSize() const;
    void UpdateFactor();
    void ResizeWindowTo(int factor);

    QWidget& window_;
    QWidget* pageBook_;
    QSize pageSize_;
    int factor_ = 1;
    int requested_ = 0;  // in fullscreen; windowed, the window's size decides
    bool fullscreen_ = false;
};

}  // namespace grubnik::shell
