#pragma once

#include <QPixmap>
#include <QWidget>

namespace kiv {

// A black picture box that stretches the whole of a picture over itself on
// every repaint (proportions not kept): the loading picture of the video
// player, the picture of the screen control. The picture belongs to the
// owner, which keeps it alive and calls update() when it changes.
class StretchedPicture : public QWidget {
    Q_OBJECT
public:
    StretchedPicture(QWidget& parent, const QPixmap& picture, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& picture_;
};

} // namespace kiv
