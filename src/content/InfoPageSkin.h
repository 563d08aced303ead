#pragma once

#include <QPoint>
#include <QString>

namespace kiv {

// What the information and help windows share of their skin: the close
// button of console 7 and its place.
struct InfoPageSkin {
    static inline const QString kCloseUp = QStringLiteral("data3\\b\\c7_b1_up.kiv");
    static inline const QString kCloseDown = QStringLiteral("data3\\b\\c7_b1_down.kiv");
    static constexpr QPoint kCloseAt{486, 421};
    static inline const QString kWhenMissing = QStringLiteral("the window does not open; the error reaches the caller");
};

} // namespace kiv
