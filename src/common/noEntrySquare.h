#pragma once

#include "../platform/KivExport.h"

#include "NoEntrySign.h"

#include <QPixmap>
#include <memory>

namespace kiv {

class noEntrySquarePrivate;

// A no-entry sign that shows a picture file the host names, at the
// picture's size.
class KIV_EXPORT noEntrySquare : public NoEntrySign {
    Q_OBJECT

public:
    explicit noEntrySquare(QWidget* parent = nullptr);
    ~noEntrySquare() override;
    // Raise finish() in one second, then show the picture `pFN` (a title
    // path). A picture that cannot be loaded raises its KivError; the wait
    // has begun all the same, so finish() still follows.
    void start(const QString& pFN);
    const QPixmap& shownPicture() const;

    // The size of its picture; before it has one, that of the round sign.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class noEntrySquarePrivate;
    std::unique_ptr<noEntrySquarePrivate> const d;
};

} // namespace kiv
