#include "support/TestVideos.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kiv::test {

QString testVideo(const sample::VideoSpec& spec)
{
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    const QString name = QStringLiteral("%1x%2-%3fps-%4s-%5%6%7.%8")
                             .arg(spec.size.width())
                             .arg(spec.size.height())
                             .arg(spec.framesPerSecond)
                             .arg(spec.seconds)
                             .arg(spec.codec, spec.sound ? QStringLiteral("-sound") : QString(),
                                  spec.caption ? QStringLiteral("-caption") : QString(), spec.container);
    if (const auto found = made.constFind(name); found != made.constEnd())
        return *found;
    const QString path = folder.filePath(name);
    const QString problem = sample::writeVideo(path, spec);
    if (!problem.isEmpty()) {
        ADD_FAILURE() << problem.toStdString();
        return {};
    }
    made.insert(name, path);
    return path;
}

QString shortVideo()
{
    sample::VideoSpec spec;
    spec.size = {160, 120};
    return testVideo(spec);
}

} // namespace kiv::test
