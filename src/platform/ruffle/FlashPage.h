#pragma once

#include "platform/ruffle/FlashPageHost.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace kiv::ruffle {

class FlashRequestFilter;
struct SwfHeader;

// One Flash player page (flash-player.html of the runtime folder) in a
// WebEngine view inside a control: it takes numbered commands and tells
// the page's state as the page reports it. Commands given before the page
// has loaded wait for it. Everything runs in the page asynchronously:
// commands return at once, states arrive later, each with the number of
// the last command the page had carried out.
class FlashPage : public QObject {
    Q_OBJECT
public:
    // A hidden view in `parent`, below its other children, loading the
    // page at once.
    FlashPage(QWebEngineProfile& profile, const QString& runtimeFolder, QWidget& parent);
    ~FlashPage() override;

    QWidget& view() const;

    // Play the movie at `moviePath`, whose header is `header`; the page may
    // then read the files of the movie's folder and below.
    void open(quint32 command, const SwfHeader& header, const QString& moviePath);
    // No movie.
    void close(quint32 command);
    // "play", "stop", "forward", "back" or "frame" (to frame `argument`).
    void send(quint32 command, const QString& name, qint32 argument = 0);

signals:
    void stateArrived(const kiv::ruffle::FlashPageState& state);
    // The page has gone (it could not load, or its renderer ended): the
    // movie with it. The next open loads it again.
    void ended();

private:
    void load();
    void run(const QString& script);
    void end();

    QString runtimeFolder_;
    QWebEngineProfile& profile_;
    QPointer<QWebEngineView> view_;
    FlashRequestFilter* filter_;
    FlashPageHost* host_;
    bool ready_ = false;
    bool loading_ = false;
    QStringList waiting_;
};

} // namespace kiv::ruffle
