#pragma once

#include <QPixmap>
#include <QWidget>

namespace kiv {

// A picture box that stretches the whole of its picture over itself on every
// repaint, in width and in height independently (proportions are not kept):
// the loading picture of the video player, the picture of the screen
// control, the gallery's and guess-who's pictures. Without a picture a black
// box shows black, and a transparent one lets what lies under it show.
class StretchedPicture : public QWidget {
    Q_OBJECT
public:
    enum class Background { Black, Transparent };

    StretchedPicture(QWidget* parent, Background background, const QString& name = {});

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Background background_;
    QPixmap picture_;
};

} // namespace kiv
