#pragma once

#include <QPointer>
#include <QWidget>

namespace kiv {

// A library window that lives for one call: created as a child of its
// owner (for placement and stacking) and deleted when the call ends. While
// the window is open its owner may be deleted, and the window with it (a
// host closing its screen from a timer); the scoped window then reads as
// false and is not deleted a second time.
template <typename Window> class ScopedWindow {
public:
    explicit ScopedWindow(QWidget* owner) : window_(new Window(owner)) {}
    ~ScopedWindow() { delete window_.data(); }
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;

    explicit operator bool() const { return !window_.isNull(); }
    Window* operator->() const { return window_.data(); }

private:
    QPointer<Window> window_;
};

} // namespace kiv
