#pragma once

#include "../platform/KivExport.h"

#include <QWidget>
#include <memory>

class QTimer;

namespace kiv {

class NoEntrySignPrivate;

// What the two no-entry signs share: a one-shot vanish timer
// ("Timer_vanish") that raises finish() one second after the sign is started. The sign never hides
// itself; the host does that on finish(). Starting again restarts the wait.
class KIV_EXPORT NoEntrySign : public QWidget {
    Q_OBJECT

public:
    static constexpr int kVanishMs = 1000;

signals:
    void finish();

protected:
    explicit NoEntrySign(QWidget* parent);
    ~NoEntrySign() override;
    void startWaiting();

private:
    void vanish();

    friend class NoEntrySignPrivate;
    std::unique_ptr<NoEntrySignPrivate> const d;
};

} // namespace kiv
