#pragma once

#include "../platform/KivExport.h"

#include "ImageStore.h"

#include <QWidget>

class QPainter;
class QTimer;

namespace kiv {

class PropertyBag;

// The skinned push button: a picture per state ("UP", "DOWN", "DISABLED",
// "NO_ENTRY") from the title's skin folder, a round or standard shape, an
// option-button mode in which it stays pressed until the caller releases
// it, and a short no-entry flash. It plays no sounds itself; it names the
// sound to play through evPlaySound.
//
// Each state's picture is stored once: a later start() keeps the pictures
// already loaded, so file properties changed after the first start() have
// no visible effect.
class KIV_EXPORT kivButton : public QWidget {
    Q_OBJECT
    // The run-time state of an option button, not a design-time property.
    Q_PROPERTY(bool bOptiondown READ bOptiondown WRITE setBOptiondown DESIGNABLE false STORED false)
    // The persisted properties; every write is reported by propertyChanged.
    Q_PROPERTY(bool Enabled READ Enabled WRITE setButtonEnabled NOTIFY propertyChanged)
    Q_PROPERTY(QString sfnButtonUp READ sfnButtonUp WRITE setSfnButtonUp NOTIFY propertyChanged)
    Q_PROPERTY(QString sfnButtonDown READ sfnButtonDown WRITE setSfnButtonDown NOTIFY propertyChanged)
    Q_PROPERTY(QString sfnButtonDisabled READ sfnButtonDisabled WRITE setSfnButtonDisabled NOTIFY propertyChanged)
    Q_PROPERTY(QString sfnSoundMouseDown READ sfnSoundMouseDown WRITE setSfnSoundMouseDown NOTIFY propertyChanged)
    Q_PROPERTY(QString sfnSoundMouseUp READ sfnSoundMouseUp WRITE setSfnSoundMouseUp NOTIFY propertyChanged)
    Q_PROPERTY(QString sfnButtonPath READ sfnButtonPath WRITE setSfnButtonPath NOTIFY propertyChanged)
    Q_PROPERTY(QString sfnButtonNoEntry READ sfnButtonNoEntry WRITE setSfnButtonNoEntry NOTIFY propertyChanged)
    Q_PROPERTY(bool bOptionButton READ bOptionButton WRITE setBOptionButton NOTIFY propertyChanged)
    Q_PROPERTY(QString ButtonShape READ ButtonShape WRITE setButtonShape NOTIFY propertyChanged)

public:
    static constexpr int kNoEntryMs = 800;

    explicit kivButton(QWidget* parent = nullptr);

    // The option button is held down.
    bool bOptiondown() const { return bOptiondown_; }
    void setBOptiondown(bool down) { bOptiondown_ = down; }
    // In option-button mode: show "DOWN" and hold it (when not held), or
    // show "UP" and let go (when held). Otherwise nothing.
    void setOptionButton();
    void releaseOptionButton();
    // Show "NO_ENTRY" for 800 ms, or until the mouse-button up when the
    // button is being pressed (an option button, which stays down at the
    // mouse-button up, shows it for 800 ms from then).
    void showNoEntry();
    // Load the state pictures from pApppath + sfnButtonPath, provided the
    // released picture exists; a picture that fails to load is skipped.
    void start(const QString& pApppath);

    // The widget's own enabled state: QWidget::setEnabled writes it too. A
    // disabled button ignores the mouse and shows "DISABLED".
    bool Enabled() const;
    void setButtonEnabled(bool enabled);
    QString sfnButtonUp() const { return fileUp_; }
    void setSfnButtonUp(const QString& file);
    QString sfnButtonDown() const { return fileDown_; }
    void setSfnButtonDown(const QString& file);
    QString sfnButtonDisabled() const { return fileDisabled_; }
    void setSfnButtonDisabled(const QString& file);
    QString sfnSoundMouseDown() const { return soundDown_; }
    void setSfnSoundMouseDown(const QString& sound);
    QString sfnSoundMouseUp() const { return soundUp_; }
    void setSfnSoundMouseUp(const QString& sound);
    QString sfnButtonPath() const { return folder_; }
    void setSfnButtonPath(const QString& folder);
    QString sfnButtonNoEntry() const { return fileNoEntry_; }
    void setSfnButtonNoEntry(const QString& file);
    bool bOptionButton() const { return optionButton_; }
    void setBOptionButton(bool option);
    // "StandardRound" (57 x 57, elliptic), "Round" (elliptic at its size),
    // "StandardSquare" (29 x 26); any other value leaves size and shape.
    QString ButtonShape() const { return shape_; }
    void setButtonShape(const QString& shape);

    // Persisted properties, by their names in the host's screen definition;
    // reading them applies the shape.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // The state whose picture is showing; "" for an empty face.
    QString shownState() const { return shownState_; }
    const ImageStore& pictures() const { return pictures_; }
    bool isShowingNoEntry() const { return noEntryShowing_; }

    // The size of its shape: 57 x 57 standard round, 29 x 26 standard
    // square; a "Round" button is as large as its released picture (57 x 57
    // before it has one).
    QSize sizeHint() const override;

signals:
    void evClicked();
    void evDoubleClicked();
    void evPlaySound(const QString& pSoundFN);
    void evMouseDown();
    void evMouseUp();
    void propertyChanged(const QString& name);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Space or Enter act as a click, with its sounds and pictures.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class AccessibleButton;
    // The mouse button's (or Space's) down and up on an enabled button; a
    // click when the up comes inside the button.
    void press();
    void release(bool inside);
    void paintFocusMark(QPainter& painter) const;
    // Show a state's picture; without one, an empty face when `blank` is
    // set, else the current face stays.
    void showState(const QString& state, bool blank);
    void applyShape();
    void applyEnabled();
    // The end of the no-entry flash.
    void endNoEntry();
    // Store a persisted property and report it changed.
    template <typename T> void store(T& member, const T& value, const char* name);

    ImageStore pictures_;
    QString appPath_;
    QString shownState_;
    bool enabled_ = true; // the own enabled state as last applied
    QString fileUp_;
    QString fileDown_;
    QString fileDisabled_;
    QString soundDown_;
    QString soundUp_;
    QString folder_;
    QString fileNoEntry_;
    bool optionButton_ = false;
    QString shape_;
    bool bOptiondown_ = false;
    bool pressed_ = false;
    bool keyHeld_ = false; // the press is Space's, held down
    bool noEntryShowing_ = false;
    // "Timer_noEntry", one shot.
    QTimer* noEntryTimer_;
};

} // namespace kiv
