#pragma once

#include <KIVCommon2/platform/MessagePresenter.h>

#include <QDialog>
#include <functional>
#include <utility>

namespace kiv::sample {

// Runs something on a library window before the host's own presenter gets
// it. `Play` is called with the window and a function that hands it on;
// it decides when the window is worth a picture.
using Play = std::function<void(QDialog& window, const std::function<void()>& picture)>;

// Stands in front of the host's presenter while a window opens headless:
// the first window shown is played, and the host's presenter takes its
// picture and closes it. Message boxes and further windows go to the
// host's presenter as they come.
class PlayFirst : public MessagePresenter {
public:
    PlayFirst(MessagePresenter& host, Play play) : host_(host), play_(std::move(play)) {}

    MessageAnswer showMessage(const Message& message) override { return host_.showMessage(message); }
    QAction* showPopupMenu(QMenu& menu, const QPoint& position) override { return host_.showPopupMenu(menu, position); }
    void showModal(QDialog& window) override
    {
        if (std::exchange(played_, true)) {
            host_.showModal(window);
            return;
        }
        window.show();
        play_(window, [&] { host_.showModal(window); });
    }

private:
    MessagePresenter& host_;
    Play play_;
    bool played_ = false;
};

} // namespace kiv::sample
