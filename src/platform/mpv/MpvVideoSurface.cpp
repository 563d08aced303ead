#include "platform/mpv/MpvVideoSurface.h"

#include "platform/MediaPlayer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace kiv::mpv {
namespace {

void paintFrame(QWidget& widget, const QImage& frame, qint32 displaySize)
{
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), Qt::black);
    if (frame.isNull())
        return;
    const QRect target = MpvVideoSurface::frameRect(frame.size(), widget.rect(), displaySize);
    if (target.size() != frame.size())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
}

// The full-screen window: the surface's frame fitted to the screen.
class FullScreenWindow : public QWidget {
public:
    explicit FullScreenWindow(MpvVideoSurface& surface) : surface_(surface)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setWindowModality(Qt::ApplicationModal);
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::BlankCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override { paintFrame(*this, surface_.frame(), MediaPlayer::FitToSize); }
    void mousePressEvent(QMouseEvent*) override { emit surface_.fullScreenEnded(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            emit surface_.fullScreenEnded();
    }

private:
    MpvVideoSurface& surface_;
};

} // namespace

MpvVideoSurface::MpvVideoSurface(QWidget& parent) : QWidget(&parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

MpvVideoSurface::~MpvVideoSurface()
{
    setFullScreen(false);
}

QImage MpvVideoSurface::showFrame(QImage frame)
{
    std::swap(frame_, frame);
    // Painted now: the frame is due now, mpv having timed it.
    repaint();
    if (fullScreen_)
        fullScreen_->update();
    return frame;
}

void MpvVideoSurface::clearFrame()
{
    showFrame(QImage());
}

void MpvVideoSurface::setDisplaySize(qint32 displaySize)
{
    displaySize_ = displaySize;
    update();
}

void MpvVideoSurface::setFullScreen(bool on)
{
    if (on == isFullScreen())
        return;
    if (!on) {
        fullScreen_->close();
        fullScreen_ = nullptr;
        return;
    }
    // Full screen as the desktop makes it, over its panels: a window of the
    // screen's size placed by hand stays below them on Wayland (which lets
    // no window place itself) and on X11 desktops alike. On the screen the
    // surface is on.
    fullScreen_ = new FullScreenWindow(*this);
    fullScreen_->setGeometry(screen()->geometry());
    fullScreen_->showFullScreen();
    fullScreen_->activateWindow();
    fullScreen_->setFocus();
}

QRect MpvVideoSurface::frameRect(const QSize& frame, const QRect& area, qint32 displaySize)
{
    QSize size = frame;
    switch (displaySize) {
    case MediaPlayer::DoubleSize: size = frame * 2; break;
    case MediaPlayer::FitToSize:
    case MediaPlayer::FullScreen: size = frame.scaled(area.size(), Qt::KeepAspectRatio); break;
    default: break;
    }
    return {area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

void MpvVideoSurface::paintEvent(QPaintEvent*)
{
    paintFrame(*this, frame_, displaySize_);
}

} // namespace kiv::mpv
