#pragma once

#include <QGuiApplication>
#include <utility>

namespace kiv {

// The hourglass pointer from construction until restore() or the end of
// the scope, whichever comes first: for work the window does without
// answering the user meanwhile.
class WaitPointer {
public:
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { restore(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

    void restore()
    {
        if (std::exchange(waiting_, false))
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool waiting_ = true;
};

} // namespace kiv
