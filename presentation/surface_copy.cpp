// Scanline copies: the opaque case is a row-wise memcpy, the keyed case a per-pixel test (both
// measured in bench/presentation against QPainter with a precomputed alpha sheet).
#include "presentation/surface_copy.h"

#include <cstring>

namespace grubnik::presentation {

namespace {

struct Span {
    QRect Source;  // clipped to the source picture
    QPoint At;     // where its top-left corner lands
};

bool Is32Bit(const QImage& image) {
    return image.depth() == 32;
}

// The part of `sourceRect` that lies inside both pictures, or an empty span.
Span Clip(const QImage& source, const QRect& sourceRect, const QImage& target, QPoint at) {
    QRect src = sourceRect.intersected(source.rect());
    QPoint dst = at + (src.topLeft() - sourceRect.topLeft());
    const QRect landed = QRect(dst, src.size()).intersected(target.rect());
    src = QRect(src.topLeft() + (landed.topLeft() - dst), landed.size());
    return {src, landed.topLeft()};
}

constexpr int KeyedChunk = 8;

// One row of a keyed copy. Chunks of a fixed length let the compiler use vector instructions at
// -O2; the select keeps the target pixel where the source pixel has the key colour.
void KeyedRow(const QRgb* __restrict from, QRgb* __restrict to, int width, QRgb key) {
    int x = 0;
    for (; x + KeyedChunk <= width; x += KeyedChunk) {
        for (int i = 0; i < KeyedChunk; ++i) {
            const QRgb pixel = from[x + i];
            const QRgb keep = 0u - static_cast<QRgb>((pixel & RGB_MASK) == key);
            to[x + i] = (to[x + i] & keep) | (pixel & ~keep);
        }
    }
    for (; x < width; ++x) {
        if ((from[x] & RGB_MASK) != key) to[x] = from[x];
    }
}

}  // namespace

// Row pointers and strides are read once: the picture's accessors are calls into the library,
// and per row they cost more than the copy itself.
void CopyOpaque(const QImage& source, const QRect& sourceRect, QImage& target, QPoint at) {
    if (!Is32Bit(source) || !Is32Bit(target)) return;
    const Span span = Clip(source, sourceRect, target, at);
    if (span.Source.isEmpty()) return;
    const std::size_t rowBytes = static_cast<std::size_t>(span.Source.width()) * sizeof(QRgb);
    const qsizetype fromStride = source.bytesPerLine();
    const qsizetype toStride = target.bytesPerLine();
    const uchar* from =
        source.constBits() + span.Source.y() * fromStride + span.Source.x() * sizeof(QRgb);
    uchar* to = target.bits() + span.At.y() * toStride + span.At.x() * sizeof(QRgb);
    for (int row = 0; row < span.Source.height(); ++row) {
        std::memcpy(to, from, rowBytes);
        from += fromStride;
        to += toStride;
    }
}

void CopyKeyed(const QImage& source, const QRect& sourceRect, QImage& target, QPoint at, QRgb key) {
    if (!Is32Bit(source) || !Is32Bit(target)) return;
    const Span span = Clip(source, sourceRect, target, at);
    if (span.Source.isEmpty()) return;
    const QRgb keyColour = key & RGB_MASK;
    const qsizetype fromStride = source.bytesPerLine();
    const qsizetype toStride = target.bytesPerLine();
    const uchar* fromRow =
        source.constBits() + span.Source.y() * fromStride + span.Source.x() * sizeof(QRgb);
    uchar* toRow = target.bits() + span.At.y() * toStride + span.At.x() * sizeof(QRgb);
    const int width = span.Source.width();
    for (int row = 0; row < span.Source.height(); ++row) {
        KeyedRow(reinterpret_cast<const QRgb*>(fromRow), reinterpret_cast<QRgb*>(toRow), width,
                 keyColour);
        fromRow += fromStride;
        toRow += toStride;
    }
}

}  // namespace grubnik::presentation
