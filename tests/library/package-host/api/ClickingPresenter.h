#pragma once

#include "Api.h"

#include <KIVCommon2/common/PictureButton.h>
#include <KIVCommon2/platform/MessagePresenter.h>

#include <QDialog>
#include <QStringList>
#include <functional>

namespace api {

// Answers every message OK and drives each modal window with its own
// picture buttons: clicks those of `buttons` the window has, in order,
// runs `afterEach` after each click, then hides the window.
class ClickingPresenter : public kiv::MessagePresenter {
public:
    ClickingPresenter(QStringList buttons, std::function<void()> afterEach = {})
        : buttons_(std::move(buttons)), afterEach_(std::move(afterEach))
    {
    }
    kiv::MessageAnswer showMessage(const kiv::Message&) override { return kiv::MessageAnswer::Ok; }
    void showModal(QDialog& window) override
    {
        window.show();
        for (const QString& name : std::as_const(buttons_)) {
            if (auto* button = window.findChild<kiv::PictureButton*>(name)) {
                QMetaObject::invokeMethod(button, "clicked");
                if (afterEach_)
                    afterEach_();
            }
        }
        window.hide();
    }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }

private:
    QStringList buttons_;
    std::function<void()> afterEach_;
};

} // namespace api
