#include "platform/file/FileStatus.h"

#include <QFile>

#include <fcntl.h>
#include <time.h>

namespace kiv {

qint64 FileStatus::microseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

qint64 FileStatus::now()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return microseconds(now);
}

QByteArray FileStatus::identity(const struct stat& info)
{
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino)) + ':' +
           QByteArray::number(qint64(info.st_size)) + ':' + QByteArray::number(microseconds(info.st_mtim)) + ':' +
           QByteArray::number(microseconds(info.st_ctim)) + ':' + QByteArray::number(quint64(info.st_uid)) + ':' +
           QByteArray::number(quint64(info.st_mode));
}

bool FileStatus::settled(const struct stat& info)
{
    return now() - microseconds(info.st_mtim) > 2 * 1000 * 1000;
}

qint64 FileStatus::birth(const QString& path, const struct stat& info)
{
    struct statx extended {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_INO,
                &extended) == 0 &&
        (extended.stx_mask & STATX_BTIME) && extended.stx_ino == info.st_ino)
        return qint64(extended.stx_btime.tv_sec) * 1000000 + extended.stx_btime.tv_nsec / 1000;
    return microseconds(info.st_ctim);
}

} // namespace kiv
