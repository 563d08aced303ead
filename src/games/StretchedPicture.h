#pragma once

#include <QPixmap>
#include <QWidget>

namespace kiv {

// A picture drawn over the whole of the widget, stretched in width and in
// height independently (proportions are not kept). Without a picture the
// widget draws nothing, and what lies under it shows.
class StretchedPicture : public QWidget {
    Q_OBJECT
public:
    explicit StretchedPicture(QWidget* parent);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace kiv
