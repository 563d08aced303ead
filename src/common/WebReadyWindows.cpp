#include "common/WebReadyWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace kiv {
namespace {

// Called as the application object is made, once its platform is known
// and before any window exists.
void prepareWindows()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        WindowsReadyForWebContent(QGuiApplication::platformName()) && !qEnvironmentVariableIsSet("QT_WIDGETS_RHI"))
        qputenv("QT_WIDGETS_RHI", "1");
}
Q_COREAPP_STARTUP_FUNCTION(prepareWindows)

} // namespace

bool WindowsReadyForWebContent(const QString& platformName)
{
    // X11 windows take OpenGL content without being made again.
    return platformName.startsWith(QLatin1String("wayland"));
}

} // namespace kiv
