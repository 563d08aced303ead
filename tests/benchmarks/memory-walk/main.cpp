// kiv-memory-walk: the sample title walked through every screen again and
// again in one process, as a user clicks it (the sample host's own walk),
// printing the memory of the title and of every process it started
// (WebEngine's, say) once its start screen is painted and after each walk,
// back on the start screen with every other screen closed:
//   first KB
//   walk N KB
//   kiv-memory-walk TITLE_FOLDER WALKS
// The memory is the title's resident set and the pages its processes hold
// for themselves alone, in kB: what the title's use adds to the machine,
// the library pages its processes share with it counted once, and the
// same whatever else runs on the machine.
#include "host/ScreenWalk.h"
#include "host/TitleWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <clocale>
#include <cstdio>

using namespace kiv::sample;

namespace {

// The processes whose parent is `pid`.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(candidate));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            children.append(candidate);
    }
    return children;
}

// A figure of a process's memory in kB, from its smaps_rollup ("Rss:",
// "Private_Dirty:"); 0 for a process that has gone.
long kilobytesOf(qint64 pid, const QByteArray& figure)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith(figure))
            return line.mid(figure.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// This process and every process below it, with how many there are.
std::pair<long, int> treeKilobytes()
{
    const qint64 self = QCoreApplication::applicationPid();
    long total = kilobytesOf(self, "Rss:");
    int processes = 1;
    QList<qint64> pending = childrenOf(self);
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        total += kilobytesOf(pid, "Private_Clean:") + kilobytesOf(pid, "Private_Dirty:");
        ++processes;
        pending += childrenOf(pid);
    }
    return {total, processes};
}

// Let the event loop run for a while: what a screen left behind ends
// (deleted objects, a WebEngine process told to quit).
void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void report(const char* what, int walk)
{
    const auto [kilobytes, processes] = treeKilobytes();
    if (walk > 0)
        std::printf("%s %d %ld %d\n", what, walk, kilobytes, processes);
    else
        std::printf("%s %ld %d\n", what, kilobytes, processes);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 3)
        return 2;
    const int walks = QString::fromLocal8Bit(argv[2]).toInt();
    TitleWindow window(QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/'));
    window.show();
    settle(1000);
    report("first", 0);
    for (int walk = 1; walk <= walks; ++walk) {
        walkEveryScreen(window, [](TitleScreen&) {});
        settle(1000);
        report("walk", walk);
    }
    return 0;
}
