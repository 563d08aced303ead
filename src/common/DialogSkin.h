#pragma once

#include <QString>
#include <utility>

namespace kiv {

// The pictures of console 12 that the message box and the guide prompt
// share, as window image keys with their title-relative files (listed in
// the title manifest once, for both windows).
struct DialogSkin {
    using Picture = std::pair<QString, QString>;
    static inline const Picture kButtons[] = {
        {QStringLiteral("ok_up"), QStringLiteral("data3\\b\\c12_b2_up.kiv")},
        {QStringLiteral("ok_down"), QStringLiteral("data3\\b\\c12_b2_down.kiv")},
        {QStringLiteral("cancel_up"), QStringLiteral("data3\\b\\c12_b1_up.kiv")},
        {QStringLiteral("cancel_down"), QStringLiteral("data3\\b\\c12_b1_down.kiv")},
    };
    static inline const QString kOkSound = QStringLiteral("g1_s08");
    static inline const QString kCancelSound = QStringLiteral("g1_s09");
};

} // namespace kiv
