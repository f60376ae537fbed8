// A wait cursor for as long as a server request blocks the window. The requests are synchronous
// and bounded by the client's time-outs, so the cursor is all the player needs to see.
#pragma once

#include <QApplication>

namespace grubnik::shell {

// Overrides stack, so a question asked in the middle of a request can show the arrow again.
class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

class BusyCursor final : public OverrideCursor {
public:
    BusyCursor() : OverrideCursor(Qt::WaitCursor) {}
};

}  // namespace grubnik::shell
