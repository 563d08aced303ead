// settings-writer: a writer of the settings store for the kill and
// contention tests.
//
//   settings-writer write PREFIX FIRST COUNT
//       stores the user values PREFIX<i> = "value <i>" under the key "K" for
//       i = FIRST .. FIRST + COUNT - 1, printing "<i>" once each write is
//       acknowledged; exits 3 at the first write refused, saying why.
//   settings-writer hold-lock
//       takes the lock of the user file, prints "locked" and waits to be
//       killed.
#include "platform/file/SafeFolder.h"
#include "platform/file/SettingsFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

using namespace kiv;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    SettingsFile store(SettingsRoot::User);
    if (args.size() == 4 && args[0] == QLatin1String("write")) {
        const int first = args[2].toInt();
        const int count = args[3].toInt();
        for (int i = first; i < first + count; ++i) {
            const SettingsWriteResult written =
                store.writeText(QStringLiteral("K"), args[1] + QString::number(i), QStringLiteral("value %1").arg(i));
            if (!written) {
                std::fprintf(stderr, "refused: %s\n", qPrintable(written.failure->description()));
                return 3;
            }
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
        return 0;
    }
    if (args == QStringList{QStringLiteral("hold-lock")}) {
        const QFileInfo file(store.writeLocation());
        const SafeFolder folder(file.absolutePath(), std::nullopt);
        const SafeFolder::Lock lock = folder.lock(file.fileName() + QStringLiteral(".lock"), std::chrono::seconds(5));
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    std::fputs("usage: settings-writer write PREFIX FIRST COUNT | hold-lock\n", stderr);
    return 2;
}
