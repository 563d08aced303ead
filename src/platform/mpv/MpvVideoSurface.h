#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kiv::mpv {

// The picture of one player: its latest frame, at the video's own size,
// painted into the rectangle its display size gives, black around it. In
// full screen a window of its own shows the frame over the whole screen;
// that window is modal, so that it takes input even while another modal
// window is open, and a click or Escape in it ends full screen.
class MpvVideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit MpvVideoSurface(QWidget& parent);
    ~MpvVideoSurface() override;

    // Show `frame` from now on; returns the frame it replaces.
    QImage showFrame(QImage frame);
    // Show nothing (black) until the next frame.
    void clearFrame();
    const QImage& frame() const { return frame_; }

    // One of MediaPlayer::DisplaySize; full screen is setFullScreen's.
    void setDisplaySize(qint32 displaySize);
    void setFullScreen(bool on);
    bool isFullScreen() const { return fullScreen_ != nullptr; }

    // Where a frame of `frame` size is painted in `area` at a display size.
    static QRect frameRect(const QSize& frame, const QRect& area, qint32 displaySize);

signals:
    // The user ended full screen.
    void fullScreenEnded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    qint32 displaySize_ = 0;
    QPointer<QWidget> fullScreen_;
};

} // namespace kiv::mpv
