#pragma once

#include "../platform/KivExport.h"

#include "KivWindow.h"

class QLabel;

namespace kiv {

// The title's skinned message box: a text with an OK button and, when the
// caller offers a choice, a cancel button. Without a choice the cancel place
// shows a blank picture and ignores the mouse.
class KIV_EXPORT frmMsgBox : public KivWindow {
    Q_OBJECT
    Q_PROPERTY(QString sOKSound READ sOKSound WRITE setSOKSound)
    Q_PROPERTY(QString sCancelSound READ sCancelSound WRITE setSCancelSound)
public:
    explicit frmMsgBox(QWidget* owner = nullptr);

    // Load the skin of the title in `appPath` (KivError when a picture
    // cannot be loaded; nothing is shown then), show `message` modally and
    // return true when the user answered OK.
    bool start(const QString& appPath, const QString& message, bool choice);

    // Sounds played before the box answers; none when empty.
    QString sOKSound() const { return okSound_; }
    void setSOKSound(const QString& sound) { okSound_ = sound; }
    QString sCancelSound() const { return cancelSound_; }
    void setSCancelSound(const QString& sound) { cancelSound_ = sound; }

    QString text() const;

protected:
    // Enter answers OK; Escape cancels where cancel is offered, and closes
    // a box with OK alone as its OK does.
    void enterPressed() override;
    void escapePressed() override;

private:
    void okClicked();
    void cancelClicked();

    QString okSound_;
    QString cancelSound_;
    QLabel* label_;
    PictureButton* ok_;
    PictureButton* cancel_;
    bool choice_ = false;
    bool cancelled_ = true;
};

} // namespace kiv
