#pragma once

#include "../platform/KivExport.h"

#include "NoEntrySign.h"
#include <memory>

namespace kiv {

class noEntryPrivate;

// The round no-entry sign with its picture built in: always 60 x 60
// pixels, cut to an ellipse from (5, 5) to (57, 57).
class KIV_EXPORT noEntry : public NoEntrySign {
    Q_OBJECT

public:
    static constexpr int kSize = 60;

    // The built-in sign, 60 x 60.
    static QPixmap picture();

    explicit noEntry(QWidget* parent = nullptr);

    ~noEntry() override;
    // Raise finish() in one second.
    void start();

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Empty today: what the class comes to hold goes here, not into this header.
    std::unique_ptr<noEntryPrivate> const d;
};

} // namespace kiv
