#include "support/TestVideos.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kiv::test {

QString testVideo(const sample::VideoOptions& options)
{
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    const QString name = QStringLiteral("%1x%2-%3fps-%4s-%5%6%7.%8")
                             .arg(options.size.width())
                             .arg(options.size.height())
                             .arg(options.framesPerSecond)
                             .arg(options.seconds)
                             .arg(options.codec, options.sound ? QStringLiteral("-sound") : QString(),
                                  options.caption ? QStringLiteral("-caption") : QString(), options.container);
    if (const auto found = made.constFind(name); found != made.constEnd())
        return *found;
    const QString path = folder.filePath(name);
    const QString problem = sample::writeVideo(path, options);
    if (!problem.isEmpty()) {
        ADD_FAILURE() << problem.toStdString();
        return {};
    }
    made.insert(name, path);
    return path;
}

QString shortVideo()
{
    sample::VideoOptions options;
    options.size = {160, 120};
    return testVideo(options);
}

} // namespace kiv::test
