#pragma once

#include <QPoint>
#include <QString>

namespace kiv {

// The skins of the information and help windows (console 7): their
// backgrounds, and the close button they share with its place.
struct InfoPageSkin {
    static inline const QString kInfoBackground = QStringLiteral("data3\\ax_console_7_web.kiv");
    static inline const QString kHelpBackground = QStringLiteral("data3\\ax_console_7_guide.kiv");
    static inline const QString kCloseUp = QStringLiteral("data3\\b\\c7_b1_up.kiv");
    static inline const QString kCloseDown = QStringLiteral("data3\\b\\c7_b1_down.kiv");
    static constexpr QPoint kCloseAt{486, 421};
    static inline const QString kWhenMissing = QStringLiteral("the window does not open; the error reaches the caller");
};

} // namespace kiv
