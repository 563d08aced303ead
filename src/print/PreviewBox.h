#pragma once

#include <QImage>
#include <QWidget>

namespace kiv {

// The print room's page preview: a white picture of its own size that the
// page is composed on, shown as it was last composed.
class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent);

    // The picture to compose on, made again (white) when the box's size
    // has changed.
    QImage& surface();
    // The picture as last composed.
    const QImage& picture() const { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage page_;
};

} // namespace kiv
