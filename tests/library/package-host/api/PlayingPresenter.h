#pragma once

#include <KIVCommon2/platform/MessagePresenter.h>

#include <QDialog>
#include <functional>

namespace api {

// Answers every message OK and hands each window shown to `play`, then
// closes it: for the exercises that work a window while it shows.
class PlayingPresenter : public kiv::MessagePresenter {
public:
    kiv::MessageAnswer showMessage(const kiv::Message&) override { return kiv::MessageAnswer::Ok; }
    void showModal(QDialog& window) override
    {
        if (play)
            play(window);
        window.hide();
    }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }

    std::function<void(QDialog&)> play;
};

} // namespace api
