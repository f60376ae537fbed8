// A wait cursor for as long as a server request blocks the window. The requests are synchronous
// and bounded by the client's time-outs, so the cursor is all the player needs to see.
#pragma once

#include <QApplication>

namespace grubnik::shell {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace grubnik::shell
