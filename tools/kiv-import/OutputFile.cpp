#include "OutputFile.h"

#include "platform/KivError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv::jet {
namespace {

// The name of the file inside its build folder, and what the engine adds
// beside it while it writes.
const QString kBuildName = QStringLiteral("building.kiv");
const QString kJournalSuffix = QStringLiteral("-journal");

// What the signal handler removes, set while a file is being built; plain
// buffers, as a handler may only call async-signal-safe functions.
char g_file[PATH_MAX];
char g_journal[PATH_MAX];
char g_folder[PATH_MAX];
volatile sig_atomic_t g_armed = 0;

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onInterrupt(int signal)
{
    if (g_armed) {
        ::unlink(g_file);
        ::unlink(g_journal);
        ::rmdir(g_folder);
    }
    ::_exit(128 + signal);
}

// Holds off the interrupts while the handler's state changes, so a signal
// sees the build folder either all set up or not at all.
class InterruptsHeld {
public:
    InterruptsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kInterrupts)
            sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~InterruptsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_;
};

void setPath(char (&target)[PATH_MAX], const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(target, name.constData(), size_t(name.size()) + 1);
}

KivError systemError(const QString& what)
{
    const int number = errno;
    return {number, QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(number)))};
}

bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced;
}

} // namespace

OutputFile::OutputFile(const QString& output) : output_(output)
{
    QByteArray pattern = QFile::encodeName(output + QStringLiteral(".XXXXXX"));
    if (pattern.size() + QFile::encodeName(kBuildName + kJournalSuffix).size() + 2 > PATH_MAX) {
        errno = ENAMETOOLONG;
        throw systemError(QStringLiteral("Cannot write '%1'").arg(output));
    }
    const InterruptsHeld held;
    if (!::mkdtemp(pattern.data()))
        throw systemError(QStringLiteral("Cannot write in '%1'").arg(QFileInfo(output).absolutePath()));
    folder_ = QFile::decodeName(pattern);
    setPath(g_folder, folder_);
    setPath(g_file, buildPath());
    setPath(g_journal, buildPath() + kJournalSuffix);
    g_armed = 1;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (int signal : kInterrupts)
        ::sigaction(signal, &action, nullptr);
}

OutputFile::~OutputFile()
{
    const InterruptsHeld held;
    g_armed = 0;
    if (committed_)
        return;
    QFile::remove(buildPath());
    QFile::remove(buildPath() + kJournalSuffix);
    ::rmdir(QFile::encodeName(folder_).constData());
}

QString OutputFile::buildPath() const
{
    return folder_ + QLatin1Char('/') + kBuildName;
}

void OutputFile::commit()
{
    const QByteArray built = QFile::encodeName(buildPath());
    // The folder is private to its owner; the title database gets the
    // permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(built.constData(), 0666 & ~mask) != 0 || !syncToDisk(buildPath()))
        throw systemError(QStringLiteral("Cannot write '%1'").arg(output_));
    // The rename and the folder's removal finish together.
    const InterruptsHeld held;
    if (::rename(built.constData(), QFile::encodeName(output_).constData()) != 0)
        throw systemError(QStringLiteral("Cannot replace '%1'").arg(output_));
    committed_ = true;
    g_armed = 0;
    QFile::remove(buildPath() + kJournalSuffix);
    ::rmdir(QFile::encodeName(folder_).constData());
}

} // namespace kiv::jet
