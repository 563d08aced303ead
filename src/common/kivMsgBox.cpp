/*
 * Asks the user through the skinned box and falls back to a plain system one when the skin cannot
 * be loaded, so callers get the same true-for-OK answer either way.
 */
#include "common/kivMsgBox.h"

#include "common/ScopedWindow.h"
#include "common/frmMsgBox.h"
#include "platform/KivError.h"
#include "platform/MessagePresenter.h"

namespace kiv {

bool ShowMessageBox(const QString& appPath, const QString& message, bool choice, const QString& okSound,
                    const QString& cancelSound, QWidget* owner)
{
    const ScopedWindow<frmMsgBox> box(owner);
    box->setSOKSound(okSound);
    box->setSCancelSound(cancelSound);
    try {
        return box->start(appPath, message, choice);
    } catch (const KivError&) {
        // The plain box has no place for the two sounds.
        const Message plain{QString(), message, MessageIcon::None,
                            choice ? MessageButtons::OkCancel : MessageButtons::Ok, owner};
        return service<MessagePresenter>().showMessage(plain) == MessageAnswer::Ok;
    }
}

} // namespace kiv
