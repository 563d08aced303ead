#pragma once

#include <QPoint>
#include <QString>

namespace kiv {

// The skin of console 7 that the quiz, the guess-who game and the sliding
// puzzle share (listed in the title manifest once, for all three).
struct GamesConsole {
    static inline const QString kBackground = QStringLiteral("data3\\ax_console_7_games.kiv");
    static inline const QString kCloseUp = QStringLiteral("data3\\b\\c7_b1_up.kiv");
    static inline const QString kCloseDown = QStringLiteral("data3\\b\\c7_b1_down.kiv");
    static constexpr QPoint kCloseAt{486, 421};
};

} // namespace kiv
