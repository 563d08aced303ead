#include "common/kivButton.h"

#include "common/AccessibleControls.h"
#include "common/Manifests.h"
#include "common/OwnEnabled.h"
#include "common/PropertyBag.h"
#include "common/kivFile.h"
#include "platform/KivError.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kiv {
namespace {

const QString kUp = QStringLiteral("UP");
const QString kDown = QStringLiteral("DOWN");
const QString kDisabled = QStringLiteral("DISABLED");
const QString kNoEntry = QStringLiteral("NO_ENTRY");

// Reading, writing and the manifest entries below share this table, so they work with the same
// names and defaults. As a function-local static it is built at its first use.
const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{
        {"Enabled", "Enabled", true},
        {"sfnButtonUp", "sfnButtonUp", QStringLiteral("up.kiv")},
        {"sfnButtonDown", "sfnButtonDown", QStringLiteral("down.kiv")},
        {"sfnButtonDisabled", "sfnButtonDisabled", QStringLiteral("cover_plate.kiv")},
        {"sfnButtonNoEntry", "sfnButtonNoEntry", QStringLiteral("no_entry.kiv")},
        {"sfnSoundMouseDown", "sfnSoundMouseDown", QString()},
        {"sfnSoundMouseUp", "sfnSoundMouseUp", QString()},
        {"sfnButtonPath", "sfnButtonPath", QStringLiteral("data3\\b\\")},
        {"bOptionButton", "bOptionButton", false},
        {"ButtonShape", "ButtonShape", QStringLiteral("StandardRound")},
    };
    return properties;
}

using Kind = TitleRequirement::Kind;

} // namespace

// The pictures of the four states; without the released one the button
// loads none.
const TitleManifest::PlacedEntries& manifests::kivButton()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        kivButton::staticMetaObject, [](const PropertyBag& properties, Database*) {
            const QString folder = PlacedText(properties, persisted(), "sfnButtonPath");
            QList<TitleRequirement> pictures{
                {Kind::Picture,
                 folder + PlacedText(properties, persisted(), "sfnButtonUp"),
                 {},
                 {},
                 QStringLiteral("the button loads none of its pictures and shows an empty face")}};
            const std::pair<const char*, const char*> others[] = {
                {"sfnButtonDown", "pressed"}, {"sfnButtonDisabled", "disabled"}, {"sfnButtonNoEntry", "no-entry"}};
            for (const auto& [property, state] : others)
                pictures.append({Kind::Picture,
                                 folder + PlacedText(properties, persisted(), property),
                                 {},
                                 {},
                                 QStringLiteral("the button shows an empty face when %1").arg(QLatin1String(state))});
            // And the click sounds it names, for the screen's sound control
            // to play on its effects channel.
            for (const char* property : {"sfnSoundMouseDown", "sfnSoundMouseUp"}) {
                const QString sound = PlacedText(properties, persisted(), property);
                if (!sound.isEmpty())
                    pictures.append({Kind::Sound,
                                     QStringLiteral("sound\\fx\\") + sound + QStringLiteral(".kiv"),
                                     {},
                                     {},
                                     QStringLiteral("the button's click is silent")});
            }
            return pictures;
        }};
    return placedRequirements;
}

kivButton::kivButton(QWidget* parent) : QWidget(parent), noEntryTimer_(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    InstallAccessibleControls();
    // Tab reaches the button; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    noEntryTimer_->setObjectName(QStringLiteral("Timer_noEntry"));
    noEntryTimer_->setSingleShot(true);
    noEntryTimer_->setInterval(kNoEntryMs);
    connect(noEntryTimer_, &QTimer::timeout, this, &kivButton::endNoEntry);
    readProperties(MemoryPropertyBag());
}

void kivButton::setOptionButton()
{
    if (!optionButton_ || bOptiondown_)
        return;
    showState(kDown, false);
    bOptiondown_ = true;
}

void kivButton::releaseOptionButton()
{
    if (!optionButton_ || !bOptiondown_)
        return;
    showState(kUp, false);
    bOptiondown_ = false;
}

// During a press the timer is left alone and mouseReleaseEvent() decides how the sign ends. On an
// idle button a repeated call restarts the timer, so the 800 ms count from the latest call.
void kivButton::showNoEntry()
{
    showState(kNoEntry, false);
    noEntryShowing_ = true;
    if (!pressed_)
        noEntryTimer_->start();
}

void kivButton::start(const QString& pApppath)
{
    appPath_ = pApppath;
    const QString folder = TitleFolder(appPath_) + folder_;
    if (FileExists(folder + fileUp_)) {
        const std::pair<const QString&, const QString&> states[] = {
            {kUp, fileUp_}, {kDown, fileDown_}, {kDisabled, fileDisabled_}, {kNoEntry, fileNoEntry_}};
        // Each is decoded when its state is first shown (most buttons are
        // never pressed or disabled); a state without a picture shows an
        // empty face.
        for (const auto& [state, file] : states)
            pictures_.loadWhenNeeded(state, folder + file);
    }
    showState(enabled_ ? kUp : kDisabled, true);
}

bool kivButton::Enabled() const
{
    return OwnEnabled(*this);
}

void kivButton::setButtonEnabled(bool enabled)
{
    WriteOwnEnabled(*this, enabled, enabled_, [this] { applyEnabled(); });
}

// Both setButtonEnabled() and changeEvent() lead here, so enabled_, which the mouse handlers test,
// follows the widget's own state. An option button that was held when it was disabled comes back
// as "DOWN", because bOptiondown_ is not touched.
void kivButton::applyEnabled()
{
    store(enabled_, OwnEnabled(*this), "Enabled");
    setCursor(enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!enabled_) {
        // A disabled button gets no mouse-button up: a press under way ends
        // here, or a later no-entry sign would wait for that up for good.
        pressed_ = false;
        showState(kDisabled, true);
    } else
        showState(bOptiondown_ ? kDown : kUp, true);
}

void kivButton::setSfnButtonUp(const QString& file)
{
    store(fileUp_, file, "sfnButtonUp");
}

void kivButton::setSfnButtonDown(const QString& file)
{
    store(fileDown_, file, "sfnButtonDown");
}

void kivButton::setSfnButtonDisabled(const QString& file)
{
    store(fileDisabled_, file, "sfnButtonDisabled");
}

void kivButton::setSfnSoundMouseDown(const QString& sound)
{
    store(soundDown_, sound, "sfnSoundMouseDown");
}

void kivButton::setSfnSoundMouseUp(const QString& sound)
{
    store(soundUp_, sound, "sfnSoundMouseUp");
}

void kivButton::setSfnButtonPath(const QString& folder)
{
    store(folder_, folder, "sfnButtonPath");
}

void kivButton::setSfnButtonNoEntry(const QString& file)
{
    store(fileNoEntry_, file, "sfnButtonNoEntry");
}

void kivButton::setBOptionButton(bool option)
{
    store(optionButton_, option, "bOptionButton");
}

void kivButton::setButtonShape(const QString& shape)
{
    store(shape_, shape, "ButtonShape");
    applyShape();
}

void kivButton::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void kivButton::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, persisted());
}

void kivButton::endNoEntry()
{
    noEntryShowing_ = false;
    showState(kUp, true);
    noEntryTimer_->stop();
}

void kivButton::changeEvent(QEvent* event)
{
    if (IsOwnEnabledChange(*this, *event, enabled_))
        applyEnabled();
    QWidget::changeEvent(event);
}

void kivButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On a scaled screen the skin is stretched smoothly, not in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    const QPixmap face = pictures_.picture(shownState_);
    if (!face.isNull())
        painter.drawPixmap(0, 0, face);
    if (ShowsFocusMark(*this))
        paintFocusMark(painter);
}

void kivButton::paintFocusMark(QPainter& painter) const
{
    // A dark and a bright ring, so that the mark shows on any skin, drawn
    // inside the button's shape.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const bool round = !mask().isEmpty();
    const QRectF outer = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    const std::pair<QColor, qreal> rings[] = {{Qt::black, 4.0}, {QColor(255, 214, 0), 2.0}};
    for (const auto& [colour, width] : rings) {
        painter.setPen(QPen(colour, width));
        if (round)
            painter.drawEllipse(outer);
        else
            painter.drawRect(outer);
    }
}

// A "Round" mask has to follow the new size. The standard shapes force the widget back to their
// fixed size instead; the nested resize ends there, because resizing to the current size changes
// nothing.
void kivButton::resizeEvent(QResizeEvent*)
{
    applyShape();
}

void kivButton::mousePressEvent(QMouseEvent* event)
{
    if (enabled_ && event->button() == Qt::LeftButton)
        press();
}

void kivButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (enabled_ && event->button() == Qt::LeftButton)
        release(rect().contains(event->position().toPoint()));
}

void kivButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!activates || !enabled_) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Space acts as the mouse button: down while held, a click when let go.
    // Enter is a whole click at once.
    if (!event->isAutoRepeat() && !pressed_) {
        press();
        keyHeld_ = key == Qt::Key_Space;
        if (!keyHeld_)
            release(true);
    }
}

void kivButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && keyHeld_) {
        keyHeld_ = false;
        if (enabled_)
            release(true);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void kivButton::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void kivButton::focusOutEvent(QFocusEvent* event)
{
    // Space held while the focus leaves ends like a mouse let go elsewhere.
    if (std::exchange(keyHeld_, false) && enabled_)
        release(false);
    update();
    QWidget::focusOutEvent(event);
}

void kivButton::press()
{
    pressed_ = true;
    if (!soundDown_.isEmpty())
        emit evPlaySound(soundDown_);
    showState(kDown, true);
    if (optionButton_)
        bOptiondown_ = true;
    emit evMouseDown();
}

void kivButton::release(bool inside)
{
    if (!soundUp_.isEmpty())
        emit evPlaySound(soundUp_);
    emit evMouseUp();
    if (!optionButton_ && (pressed_ || !noEntryShowing_)) {
        showState(kUp, true);
        noEntryShowing_ = false;
    } else if (noEntryShowing_ && !noEntryTimer_->isActive()) {
        // A sign shown during the press that the option button's up does
        // not replace ends like a sign on an idle button, not never.
        noEntryTimer_->start();
    }
    const bool clicked = std::exchange(pressed_, false) && inside;
    // A handler of evMouseUp may have disabled the button.
    if (clicked && enabled_)
        emit evClicked();
}

void kivButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is reported as the double click
    // alone; its mouse-button up follows as usual.
    if (enabled_ && event->button() == Qt::LeftButton)
        emit evDoubleClicked();
}

void kivButton::showState(const QString& state, bool blank)
{
    if (pictures_.contains(state))
        shownState_ = state;
    else if (blank)
        shownState_.clear();
    update();
    if (QAccessible::isActive()) {
        // Pressed, held and no-entry all come through here.
        QAccessible::State changed;
        changed.pressed = true;
        changed.checked = optionButton_;
        QAccessibleStateChangeEvent stateChange(this, changed);
        QAccessible::updateAccessibility(&stateChange);
        QAccessibleEvent description(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    }
}

QSize kivButton::sizeHint() const
{
    if (shape_ == QLatin1String("StandardSquare"))
        return {29, 26};
    if (shape_ == QLatin1String("Round") && pictures_.contains(kUp))
        return pictures_.picture(kUp).deviceIndependentSize().toSize();
    return {57, 57};
}

// Qt delivers no mouse events outside a mask, so the ellipse limits the clickable area as well as
// the visible one. It starts at pixel 1 and leaves out the first row and column: a "Round" button
// 40 wide gets a region 39 wide, covering columns 1 to 39.
void kivButton::applyShape()
{
    if (shape_ == QLatin1String("StandardRound")) {
        resize(57, 57);
        setMask(QRegion(1, 1, 56, 56, QRegion::Ellipse));
    } else if (shape_ == QLatin1String("Round")) {
        setMask(QRegion(1, 1, width() - 1, height() - 1, QRegion::Ellipse));
    } else {
        if (shape_ == QLatin1String("StandardSquare"))
            resize(29, 26);
        // A button that was round before needs its old mask removed, or its corners would stay cut
        // off.
        clearMask();
    }
}

// The member is written before the signal, so a handler that reads the property gets the new
// value. The signal is sent even when the value is the same as before.
template <typename T> void kivButton::store(T& member, const T& value, const char* name)
{
    member = value;
    emit propertyChanged(QString::fromLatin1(name));
}

} // namespace kiv
