#include "common/KivWindow.h"

#include "common/AccessibleControls.h"
#include "common/PictureButton.h"
#include "common/WindowSounds.h"
#include "common/kivFile.h"
#include "common/kivPicture.h"
#include "common/kivWindows.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

namespace kiv {
namespace {

// The window a library window without an owner belongs to: the active
// window, else the first window shown that is not a library window.
QWidget* titleWindow(const QWidget& window)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != &window)
        return active;
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown != &window && shown->isVisible() && !qobject_cast<KivWindow*>(shown) &&
            (shown->windowType() == Qt::Window || shown->windowType() == Qt::Dialog))
            return shown;
    }
    return nullptr;
}

} // namespace

KivWindow::KivWindow(QSize size, int cornerSize, Placement placement, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint), placement_(placement), cornerSize_(cornerSize)
{
    InstallAccessibleControls();
    setModal(true);
    setFixedSize(size);
    // On Wayland the mask limits only where clicks land: the window's shape
    // is painted, antialiased, on a see-through background. Elsewhere the
    // mask cuts the shape, and the window stays opaque, since a see-through
    // window draws no video picture inside it on X11 and offscreen.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setAttribute(Qt::WA_OpaquePaintEvent);
    RoundFormCorners(this, cornerSize, 0, 0);
}

KivWindow::~KivWindow() = default;

void KivWindow::setAppPath(const QString& appPath)
{
    appPath_ = TitleFolder(appPath);
}

void KivWindow::loadBackground(const QString& relativePath)
{
    background_ = LoadSkinPicture(appPath_ + relativePath);
    update();
}

void KivWindow::loadImage(const QString& key, const QString& relativePath)
{
    images_.load(key, appPath_ + relativePath);
}

PictureButton* KivWindow::addButton(const QString& role, QPoint position, const QString& sound)
{
    auto* button = new PictureButton(role, images_, this);
    button->move(position);
    if (!sound.isEmpty())
        button->setBeforeClick([this, sound] { playButtonSound(sound); });
    buttons_.append(button);
    return button;
}

PictureButton* KivWindow::button(const QString& role) const
{
    for (PictureButton* b : buttons_) {
        if (b->role() == role)
            return b;
    }
    return nullptr;
}

QLabel* KivWindow::addLabel(const QRect& geometry, const QString& face, qreal points, bool bold, const QColor& colour,
                            bool scaled)
{
    auto* label = new QLabel(this);
    label->setGeometry(geometry);
    QFont font(face);
    font.setPointSizeF(scaled ? points * ScreenScale() : points);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

ButtonSoundPlayer* KivWindow::soundPlayer()
{
    if (!sounds_)
        sounds_ = service<WindowSounds>().playerFor(this, appPath_);
    return sounds_.get();
}

void KivWindow::playButtonSound(const QString& soundName)
{
    if (ButtonSoundPlayer* player = soundPlayer())
        player->playAndWait(soundName);
}

void KivWindow::playSound(const QString& soundName)
{
    if (ButtonSoundPlayer* player = soundPlayer())
        player->play(soundName);
}

void KivWindow::belongToTitle()
{
    // On Wayland a window cannot place itself: the compositor places a
    // window over the one it belongs to. X11 window managers keep it above.
    if (parentWidget())
        return;
    QWidget* title = titleWindow(*this);
    if (!title || !title->windowHandle())
        return;
    create();
    windowHandle()->setTransientParent(title->windowHandle());
}

void KivWindow::centre()
{
    QRect area;
    if (placement_ == Placement::CentredOnOwner && parentWidget())
        area = parentWidget()->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void KivWindow::showModal()
{
    belongToTitle();
    centre();
    service<MessagePresenter>().showModal(*this);
}

void KivWindow::showModeless()
{
    setModal(false);
    belongToTitle();
    centre();
    show();
}

void KivWindow::paintEvent(QPaintEvent*)
{
    // Half a pixel inside the mask, so that the antialiased edge lies on
    // the pixels the mask keeps.
    QPainterPath shape;
    const qreal radius = cornerSize_ / 2.0;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // On a scaled screen the skin is stretched smoothly, not in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillPath(shape, colour_);
    if (!background_.isNull()) {
        QPainterPath picture;
        picture.addRect(QRectF(QPointF(0, 0), background_.deviceIndependentSize()));
        painter.fillPath(shape.intersected(picture), QBrush(background_));
    }
}

void KivWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the background drags the window: presses on labels and buttons
    // arrive here too, and childAt() tells them apart.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()) != nullptr)
        return;
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void KivWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragOffset_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *dragOffset_);
}

void KivWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragOffset_.reset();
}

void KivWindow::escapePressed()
{
    for (const char* role : {"close", "cancel"}) {
        PictureButton* closing = button(QLatin1String(role));
        if (closing && closing->isActive() && !closing->isHidden()) {
            closing->click();
            return;
        }
    }
}

void KivWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: enterPressed(); break;
    case Qt::Key_Escape: escapePressed(); break;
    default: QDialog::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace kiv
