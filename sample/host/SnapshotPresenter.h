#pragma once

#include <KIVCommon2/platform/MessagePresenter.h>

#include <QString>

class QWidget;

namespace kiv::sample {

// Lets the pages of a window's browser areas load and paint, and its
// videos play a moment, a few seconds at most, so that a picture of it
// shows them rather than their loading pictures.
void settleForPicture(QWidget& window);

// Without a display: every library window a screen opens is written to a
// picture (cut to its shape) and closed unanswered; plain messages are
// printed and answered as a box closed without a choice (OK, else Cancel or
// No), so that a question asked again after each OK (the disc prompt) ends.
class SnapshotPresenter : public MessagePresenter {
public:
    explicit SnapshotPresenter(QString folder) : folder_(std::move(folder)) {}

    // The pictures that follow are named "<prefix>-window-<n>.png" and
    // "<prefix>-menu-<n>.png", n counting from 1.
    void setPrefix(const QString& prefix);

    MessageAnswer showMessage(const Message& message) override;
    void showModal(QDialog& window) override;
    QAction* showPopupMenu(QMenu& menu, const QPoint& position) override;

private:
    QString nextFile(const char* kind);

    QString folder_;
    QString prefix_;
    int count_ = 0;
};

} // namespace kiv::sample
