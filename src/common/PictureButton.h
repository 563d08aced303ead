#pragma once

#include "../platform/KivExport.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace kiv {

class ImageStore;

// A picture button of a library window. It shows "<role>_up" from its
// window's image store, "<role>_down" while the left mouse button is held on
// it, and reports a click when the button is released over it; it also
// reports the press and the release themselves, wherever the mouse is let
// go, for buttons that act while they are held. Hidden, or inactive with a
// picture of its own (setFace), it ignores the mouse.
class KIV_EXPORT PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(const QString& role, const ImageStore& images, QWidget* parent);

    const QString& role() const { return role_; }

    // Show the released picture and react to the mouse again.
    void showUp();
    // Act as a click on the active button: pressed(), released(), then
    // clicked() as the mouse gives them; Space or Enter on the button with
    // the focus does the same. An inactive button does nothing.
    void click();
    // Show another picture of the store (a blank place, a check mark) and,
    // when `active` is false, ignore the mouse.
    void setFace(const QString& key, bool active);
    bool isActive() const { return active_; }
    // When false, pressing and releasing leave the picture as it is: the
    // button's picture shows a state its window sets (a video playing).
    void setPressLook(bool shown) { pressLook_ = shown; }

    // Run before clicked() is emitted, such as the window playing the
    // button's sound and waiting for it. When the button is deleted
    // meanwhile (its window closed by the host), clicked() is not emitted.
    void setBeforeClick(std::function<void()> beforeClick) { beforeClick_ = std::move(beforeClick); }
    QString faceKey() const { return faceKey_; }

signals:
    // The left mouse button went down on the active button, and came up
    // again after such a press (before clicked(), when it is a click).
    void pressed();
    void released();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showPicture(const QString& key);
    void setActive(bool active);
    // After a release over the button: the window's step, then clicked().
    void finishClick();

    QString role_;
    const ImageStore& images_;
    QString faceKey_;
    bool active_ = true;
    bool pressed_ = false;
    bool pressLook_ = true;
    std::function<void()> beforeClick_;
};

} // namespace kiv
