#pragma once

#include "platform/FlashPlayer.h"

#include <QPointer>

class QWebEngineProfile;

namespace kiv::ruffle {

// Flash players on Ruffle in Qt WebEngine (see RuffleFlashPlayer). Their
// pages share one profile of the library's own (webengine's
// makeLocalProfile), made with the first page.
class RuffleFlashPlayers : public FlashPlayers {
public:
    // Why Flash players cannot run in this process: WebEngine cannot start
    // (see WebEngineViewFactory::startProblem), or the player page's files
    // are missing (see FlashRuntime); "" when they can.
    static QString startProblem();

    std::unique_ptr<FlashPlayer> create(QWidget& parent) override;

private:
    QWebEngineProfile& profile();

    // Owned by the application, so that it goes before WebEngine shuts
    // down, whenever these players go.
    QPointer<QWebEngineProfile> profile_;
};

} // namespace kiv::ruffle
