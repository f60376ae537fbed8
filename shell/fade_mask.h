// The dark mask laid over the playing field during a pause or while a question-mark text shows.
// It is a child of the control it covers, so it follows that control without being moved.
#pragma once

#include <QPointer>
#include <QWidget>

namespace grubnik::shell {

class TFrmFadeMask final : public QWidget {
    Q_OBJECT
public:
    explicit TFrmFadeMask(QWidget* parent);

    // Places the mask exactly over `control`.
    void CoverControl(QWidget& control);
    void ShowMaskOver(QWidget& control);
    void HideMask() { hide(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> covered_;
};

}  // namespace grubnik::shell
