#include "platform/webengine/WebEngineViewFactory.h"

#include "platform/webengine/LocalProfile.h"
#include "platform/webengine/WebEngineView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWebEngineProfile>

namespace kiv::webengine {
namespace {

// WebEngine's own search: where the environment names a place, only there;
// else the Qt installation's folders, then the application's folder.
QStringList candidates(const char* variable, const QStringList& defaults)
{
    const QString named = qEnvironmentVariable(variable);
    return named.isEmpty() ? defaults : QStringList{named};
}

QString helperProblem()
{
    const QString name = QStringLiteral("/QtWebEngineProcess");
    const QStringList places =
        candidates("QTWEBENGINEPROCESS_PATH", {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + name,
                                               QCoreApplication::applicationDirPath() + name});
    for (const QString& place : places) {
        const QFileInfo helper(place);
        if (helper.isFile() && helper.isExecutable())
            return {};
    }
    return QStringLiteral("no WebEngine helper program at %1").arg(places.join(QStringLiteral(", ")));
}

QString resourcesProblem()
{
    const QString data = QLibraryInfo::path(QLibraryInfo::DataPath);
    const QStringList places = candidates("QTWEBENGINE_RESOURCES_PATH", {data + QStringLiteral("/resources"), data,
                                                                         QCoreApplication::applicationDirPath()});
    for (const QString& place : places) {
        if (QFileInfo::exists(place + QStringLiteral("/qtwebengine_resources.pak")))
            return {};
    }
    return QStringLiteral("no WebEngine resources in %1").arg(places.join(QStringLiteral(", ")));
}

} // namespace

QString WebEngineViewFactory::startProblem()
{
    const QString helper = helperProblem();
    return helper.isEmpty() ? resourcesProblem() : helper;
}

WebView* WebEngineViewFactory::createView(QWidget* window)
{
    return new WebEngineView(profile(), window);
}

QWebEngineProfile& WebEngineViewFactory::profile()
{
    if (!profile_)
        profile_ = makeLocalProfile(QCoreApplication::instance());
    return *profile_;
}

} // namespace kiv::webengine
