#include "platform/ruffle/FlashPage.h"

#include "platform/ruffle/FlashRequestFilter.h"
#include "platform/ruffle/FlashRuntime.h"
#include "platform/ruffle/SwfHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace kiv::ruffle {
namespace {

// Qt's script for pages that talk through a web channel, from Qt's own
// resources.
QString webChannelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A call of the page's script with `arguments`, written as JSON so that no
// value can change the script.
QString call(const char* function, const QJsonArray& arguments)
{
    return QStringLiteral("%1(...%2)")
        .arg(QLatin1String(function), QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)));
}

} // namespace

FlashPage::FlashPage(QWebEngineProfile& profile, const QString& runtimeFolder, QWidget& parent)
    : runtimeFolder_(runtimeFolder), profile_(profile), view_(new QWebEngineView(&parent)),
      filter_(new FlashRequestFilter(this)), host_(new FlashPageHost(this)), readyWait_(new QTimer(this))
{
    // A page that loads but whose script never reports (a WebChannel or
    // Ruffle that does not start) would otherwise keep every command
    // waiting: after this long it counts as gone.
    readyWait_->setObjectName(QStringLiteral("Timer_pageReady"));
    readyWait_->setInterval(kReadyWaitMs);
    readyWait_->setSingleShot(true);
    connect(readyWait_, &QTimer::timeout, this, &FlashPage::end);
    view_->hide();
    view_->lower();
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    // The page is the view's child, so it goes before the profile does.
    auto* page = new QWebEnginePage(&profile_, view_);
    page->setBackgroundColor(Qt::black);
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // An animation's sound plays without a click first.
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    page->setUrlRequestInterceptor(filter_);
    filter_->allowFolders({runtimeFolder_});

    QWebEngineScript channelScript;
    channelScript.setName(QStringLiteral("qwebchannel"));
    channelScript.setSourceCode(webChannelScript());
    channelScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    channelScript.setWorldId(QWebEngineScript::MainWorld);
    channelScript.setRunsOnSubFrames(false);
    page->scripts().insert(channelScript);
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("host"), host_);
    page->setWebChannel(channel);
    view_->setPage(page);

    host_->onReady = [this] {
        readyWait_->stop();
        ready_ = true;
        loading_ = false;
        for (const QString& script : std::exchange(waiting_, {}))
            run(script);
    };
    host_->onState = [this](const FlashPageState& state) { emit stateArrived(state); };
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            end();
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &FlashPage::end);
    load();
}

FlashPage::~FlashPage()
{
    // The page goes with its view, before the filter it uses, and tells
    // nothing on its way.
    if (view_) {
        view_->page()->disconnect(this);
        delete view_;
    }
}

QWidget& FlashPage::view() const
{
    return *view_;
}

void FlashPage::open(quint32 command, const SwfHeader& header, const QString& moviePath)
{
    filter_->allowFolders({runtimeFolder_, QFileInfo(moviePath).absolutePath()});
    QJsonObject movie{
        {QStringLiteral("url"),
         QUrl::fromLocalFile(QFileInfo(moviePath).absoluteFilePath()).toString(QUrl::FullyEncoded)},
        {QStringLiteral("width"), header.stage.width()},
        {QStringLiteral("height"), header.stage.height()},
        {QStringLiteral("background"), header.background.name()},
        {QStringLiteral("actionScript3"), header.actionScript3},
    };
    // A rate of 0 leaves Ruffle its own.
    movie.insert(QStringLiteral("frameRate"),
                 header.framesPerSecond > 0 ? QJsonValue(header.framesPerSecond) : QJsonValue(QJsonValue::Null));
    run(call("kiv.open", {qint64(command), movie}));
}

void FlashPage::close(quint32 command)
{
    filter_->allowFolders({runtimeFolder_});
    run(call("kiv.close", {qint64(command)}));
}

void FlashPage::send(quint32 command, const QString& name, qint32 argument)
{
    run(call("kiv.command", {qint64(command), name, argument}));
}

void FlashPage::load()
{
    loading_ = true;
    readyWait_->start();
    view_->load(QUrl::fromLocalFile(QDir(runtimeFolder_).filePath(FlashRuntime::pageFile())));
}

void FlashPage::run(const QString& script)
{
    if (ready_) {
        view_->page()->runJavaScript(script);
        return;
    }
    waiting_.append(script);
    if (!loading_)
        load();
}

void FlashPage::end()
{
    readyWait_->stop();
    ready_ = false;
    loading_ = false;
    waiting_.clear();
    emit ended();
}

} // namespace kiv::ruffle
