#include "platform/file/SafeFolder.h"

#include "platform/KivError.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kiv {
namespace {

constexpr int kMaxCopies = 10000;

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

int errorNumberOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return ErrPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrDiskFull;
    default: return ErrPathFileAccess;
    }
}

QString temporaryPrefix(const QString& name)
{
    return name + QStringLiteral(".tmp-");
}

void closeQuietly(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// Write all of `contents`, going on after interruptions and partial writes.
bool writeAll(int fd, const QByteArray& contents)
{
    const char* data = contents.constData();
    qint64 left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Wait for another writer's lock on `fd` to pass to this one: 0 once it is
// held, else the error (ETIMEDOUT after `patience`, when `fd` is no longer
// this caller's). The wait is the kernel's, which hands the lock to the
// writers waiting for it as it is released; a writer that polled instead
// could miss its turn again and again while busy writers took the lock back
// at once, and be refused under steady contention. It is made on a thread
// of its own so that it can be given up: a wait given up keeps `fd` and
// lets go of the lock as soon as it gets it.
int waitForLock(int fd, std::chrono::milliseconds patience)
{
    struct Wait {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        int error = 0;
    };
    auto wait = std::make_shared<Wait>();
    try {
        std::thread([wait, fd] {
            int rc;
            do
                rc = ::flock(fd, LOCK_EX);
            while (rc != 0 && errno == EINTR);
            const int error = rc == 0 ? 0 : errno;
            const std::lock_guard<std::mutex> guard(wait->mutex);
            if (wait->abandoned) {
                ::close(fd);
                return;
            }
            wait->finished = true;
            wait->error = error;
            wait->done.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
        return EAGAIN; // no thread to wait on
    }
    std::unique_lock<std::mutex> guard(wait->mutex);
    if (!wait->done.wait_for(guard, patience, [&wait] { return wait->finished; })) {
        wait->abandoned = true;
        return ETIMEDOUT;
    }
    if (wait->error != 0)
        ::close(fd);
    return wait->error;
}

} // namespace

SafeFolder::SafeFolder(const QString& path, std::optional<uid_t> owner) : path_(path)
{
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    if (owner)
        flags |= O_NOFOLLOW;
    fd_ = ::open(encoded(path).constData(), flags);
    if (fd_ < 0)
        fail(QString(),
             errno == ELOOP || errno == ENOTDIR ? QStringLiteral("is not a folder")
                                                : QStringLiteral("cannot be opened"),
             errno);
    if (!owner)
        return;
    struct stat info {};
    const int examined = ::fstat(fd_, &info) == 0 ? 0 : errno;
    if (examined == 0 && info.st_uid == *owner && !(info.st_mode & (S_IWGRP | S_IWOTH)))
        return;
    ::close(fd_);
    fd_ = -1;
    if (examined != 0)
        fail(QString(), QStringLiteral("cannot be examined"), examined);
    fail(QString(),
         info.st_uid != *owner ? QStringLiteral("belongs to another user") : QStringLiteral("can be written by others"),
         EPERM);
}

SafeFolder::~SafeFolder()
{
    closeQuietly(fd_);
}

SafeFolder::SafeFolder(SafeFolder&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_)
{
    other.fd_ = -1;
}

QString SafeFolder::pathOf(const QString& name) const
{
    return path_.endsWith(QLatin1Char('/')) ? path_ + name : path_ + QLatin1Char('/') + name;
}

void SafeFolder::fail(const QString& name, const QString& what, int error) const
{
    const QString where = name.isEmpty() ? path_ : pathOf(name);
    throw KivError(errorNumberOf(error),
                   QStringLiteral("'%1' %2 (%3).").arg(where, what, QString::fromLocal8Bit(std::strerror(error))));
}

std::optional<QByteArray> SafeFolder::read(const QString& name, struct stat* info, qint64 limit) const
{
    const int fd = ::openat(fd_, encoded(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        fail(name,
             errno == ELOOP ? QStringLiteral("is a symbolic link, which is not followed")
                            : QStringLiteral("cannot be read"),
             errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        fail(name, QStringLiteral("cannot be examined"), error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        fail(name, QStringLiteral("is not a file"), S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    const auto tooLarge = [&] {
        ::close(fd);
        fail(name, QStringLiteral("is larger than %1 bytes").arg(limit), EOVERFLOW);
    };
    if (limit >= 0 && status.st_size > limit)
        tooLarge();
    QByteArray contents;
    contents.reserve(qsizetype(status.st_size));
    char chunk[65536];
    for (;;) {
        if (limit >= 0 && contents.size() > limit)
            tooLarge(); // it grew while being read
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            fail(name, QStringLiteral("cannot be read"), error);
        }
        if (got == 0)
            break;
        contents.append(chunk, got);
    }
    ::close(fd);
    if (info)
        *info = status;
    return contents;
}

SafeFolder::Lock::~Lock()
{
    closeQuietly(fd_); // releases the lock
}

SafeFolder::Lock SafeFolder::lock(const QString& name, std::chrono::milliseconds patience) const
{
    const int fd = ::openat(fd_, encoded(name).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(name, QStringLiteral("cannot be opened to lock the settings"), errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        fail(name, QStringLiteral("is not a lock file"), EINVAL);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Lock(fd);
    if (errno != EWOULDBLOCK) {
        const int error = errno;
        ::close(fd);
        fail(name, QStringLiteral("cannot be locked"), error);
    }
    const int error = waitForLock(fd, patience);
    if (error != 0)
        fail(name,
             error == ETIMEDOUT
                 ? QStringLiteral("stayed locked by another writer for %1 s").arg(patience.count() / 1000)
                 : QStringLiteral("cannot be locked"),
             error);
    return Lock(fd);
}

void SafeFolder::replace(const QString& name, const QByteArray& contents, mode_t mode) const
{
    const QString temporary = temporaryPrefix(name) + QString::number(QRandomGenerator::system()->generate64(), 16);
    const QByteArray temporaryName = encoded(temporary);
    const int fd =
        ::openat(fd_, temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(temporary, QStringLiteral("cannot be created"), errno);
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlinkat(fd_, temporaryName.constData(), 0);
        fail(name, QStringLiteral("cannot be written"), written ? errno : error);
    }
    if (::renameat(fd_, temporaryName.constData(), fd_, encoded(name).constData()) != 0) {
        const int renameError = errno;
        ::unlinkat(fd_, temporaryName.constData(), 0);
        fail(name, QStringLiteral("cannot be replaced"), renameError);
    }
}

void SafeFolder::removeLeftovers(const QString& name) const
{
    const int listing = ::dup(fd_);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    ::rewinddir(dir);
    const QByteArray prefix = encoded(temporaryPrefix(name));
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) == 0)
            ::unlinkat(fd_, entry->d_name, 0);
    }
    ::closedir(dir);
}

QString SafeFolder::keepCopy(const QString& name, const QString& suffix) const
{
    const QByteArray source = encoded(name);
    for (int number = 1; number <= kMaxCopies; ++number) {
        const QString copy = name + suffix + (number > 1 ? QStringLiteral(".%1").arg(number) : QString());
        if (::linkat(fd_, source.constData(), fd_, encoded(copy).constData(), 0) == 0)
            return copy;
        if (errno != EEXIST)
            fail(name, QStringLiteral("cannot be kept aside as '%1'").arg(copy), errno);
    }
    fail(name, QStringLiteral("cannot be kept aside: too many copies"), EEXIST);
}

} // namespace kiv
