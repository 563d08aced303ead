#pragma once

#include "../platform/KivExport.h"

#include <QTimer>
#include <QWidget>

namespace kiv {

// What the two no-entry signs share: a one-shot vanish timer that raises
// finish() one second after the sign is started. The sign never hides
// itself; the host does that on finish(). Starting again restarts the wait.
class KIV_EXPORT NoEntrySign : public QWidget {
    Q_OBJECT

public:
    static constexpr int kVanishMs = 1000;

    bool isWaiting() const { return vanishTimer_.isActive(); }
    // The end of the wait, as the timer calls it.
    void vanishTick();

signals:
    void finish();

protected:
    explicit NoEntrySign(QWidget* parent);
    void startWaiting();

private:
    QTimer vanishTimer_;
};

} // namespace kiv
