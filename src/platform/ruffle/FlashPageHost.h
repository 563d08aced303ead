#pragma once

#include <QObject>
#include <functional>

namespace kiv::ruffle {

// The state of a Flash player page as its script reports it.
struct FlashPageState {
    // The number of the last command the page has carried out.
    quint32 applied = 0;
    // -1 for a movie that cannot play (Ruffle could not load it).
    qint32 readyState = 0;
    qint32 totalFrames = 0;
    qint32 currentFrame = 0;
    bool playing = false;
};

// The object a Flash player page's script reaches as "host" through the
// web channel: the page says it is ready, then reports its state. Its
// slots are for the script alone; they pass what comes to the handlers.
class FlashPageHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::function<void()> onReady;
    std::function<void(const FlashPageState&)> onState;

public slots:
    void pageReady();
    void stateChanged(uint applied, int readyState, int totalFrames, int currentFrame, bool playing);
};

} // namespace kiv::ruffle
