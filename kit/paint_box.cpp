// The paint box's canvas starts black, like the game's drawing surfaces.
#include "kit/paint_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace grubnik::kit {

PaintBox::PaintBox(QSize size, QWidget* parent)
    : QWidget(parent), canvas_(size, QImage::Format_RGB32) {
    canvas_.fill(Qt::black);
    setFixedSize(size);
    // Every pixel is ours: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_, event->rect());
}

}  // namespace grubnik::kit
