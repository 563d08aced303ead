#pragma once

#include <QPixmap>
#include <QWidget>

namespace kiv {

// One place of the sliding puzzle's board: it shows the picture of the
// piece that lies there, or none at the hole, inside a thin border, and
// reports a click with the left mouse button.
class PuzzlePiece : public QWidget {
    Q_OBJECT
public:
    PuzzlePiece(int position, QWidget* parent);

    int position() const { return position_; }
    // Show a piece's picture, sized to it.
    void setPicture(const QPixmap& picture);
    // The hole: the border alone, at the same size.
    void clearPicture();
    const QPixmap& picture() const { return picture_; }

signals:
    void clicked(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int position_;
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace kiv
