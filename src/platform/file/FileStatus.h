#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace kiv {

// What the settings store reads from a file's status to tell one version
// of a file (or folder) from another and to order the files' writes.
class FileStatus {
public:
    // Microseconds since 1970.
    static qint64 microseconds(const struct timespec& time);
    static qint64 now();

    // A text that changes whenever the entry is replaced or changed: its
    // inode, size, times, owner and permissions.
    static QByteArray identity(const struct stat& info);

    // Whether the entry was last modified long enough ago that no later
    // change can leave it with the same identity (within one tick of the
    // file system's clock a reused inode can come back with the same size
    // and times).
    static bool settled(const struct stat& info);

    // When the file at `path`, whose status is `info`, came into being, in
    // microseconds: its birth time, which the kernel sets when the file is
    // made and nobody can change afterwards, or its change time where the
    // file system keeps no birth time (or `path` is no longer that file).
    static qint64 birth(const QString& path, const struct stat& info);
};

} // namespace kiv
