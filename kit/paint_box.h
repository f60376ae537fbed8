// A paint box: a fixed-size widget with its own persistent canvas. Drawing calls paint into the
// canvas whenever they like; the widget only shows it, so nothing is lost when it is covered.
#pragma once

#include <QImage>
#include <QWidget>

namespace grubnik::kit {

class PaintBox final : public QWidget {
    Q_OBJECT
public:
    PaintBox(QSize size, QWidget* parent);

    [[nodiscard]] QImage& Canvas() { return canvas_; }
    [[nodiscard]] const QImage& Canvas() const { return canvas_; }
    // Call after painting into the canvas so the screen catches up.
    void Changed() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage canvas_;
};

}  // namespace grubnik::kit
