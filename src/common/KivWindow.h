#pragma once

#include "../platform/KivExport.h"

#include "ImageStore.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <memory>

class QLabel;

namespace kiv {

class ButtonSoundPlayer;
class PictureButton;

// The base of every library window: borderless, without a task bar entry,
// of a fixed pixel size with rounded corners, a background picture of the
// title, picture buttons with released and pressed pictures and a click
// sound, labels whose fonts follow the screen scale, and dragging by the
// background with the left mouse button. A window declares its size,
// pictures, texts and sounds; showModal() shows it and returns when it hides.
class KIV_EXPORT KivWindow : public QDialog {
    Q_OBJECT
public:
    enum class Placement { CentredOnScreen, CentredOnOwner };

    KivWindow(QSize size, int cornerSize, Placement placement, QWidget* owner = nullptr);
    ~KivWindow() override;

    const QString& appPath() const { return appPath_; }
    ImageStore& images() { return images_; }

    // Show the window modally, centred, through the message presenter;
    // returns once it is hidden.
    void showModal();
    // Show the window centred and return at once; the rest of the
    // application stays usable while it is open.
    void showModeless();

    // The buttons and labels added so far, for hosts and tests that drive
    // the window.
    PictureButton* button(const QString& role) const;

protected:
    // The title folder the window's pictures are read from.
    void setAppPath(const QString& appPath);
    // The colour where the background picture does not reach (black).
    void setWindowColour(const QColor& colour) { colour_ = colour; }

    // Load the background picture, a path relative to the title folder
    // (KivError when it cannot be loaded).
    void loadBackground(const QString& relativePath);
    // Load a picture into the image store under `key` (KivError as above).
    void loadImage(const QString& key, const QString& relativePath);

    // A picture button for a role at a position. On a click it first plays
    // `sound` (when not empty) and waits for its end, then emits clicked().
    PictureButton* addButton(const QString& role, QPoint position, const QString& sound);

    // A transparent label; its font size is multiplied by the screen scale
    // unless `scaled` is false.
    QLabel* addLabel(const QRect& geometry, const QString& face, qreal points, bool bold, const QColor& colour,
                     bool scaled = true);

    // Play a button sound through this window's own sound player, waiting
    // for it to finish.
    void playButtonSound(const QString& soundName);
    // Start an effect sound through the same player and return at once.
    void playSound(const QString& soundName);

    // Keyboard answers. Enter does nothing by default; Escape clicks the
    // window's active "close" or else "cancel" button, if it has one.
    virtual void enterPressed() {}
    virtual void escapePressed();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Make the window belong to the title's window when it has no owner.
    void belongToTitle();
    void centre();
    ButtonSoundPlayer* soundPlayer();

    Placement placement_;
    int cornerSize_;
    QColor colour_ = Qt::black;
    QString appPath_;
    QPixmap background_;
    ImageStore images_;
    std::unique_ptr<ButtonSoundPlayer> sounds_;
    QList<PictureButton*> buttons_;
    std::optional<QPoint> dragOffset_;
};

} // namespace kiv
