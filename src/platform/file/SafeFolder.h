#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

namespace kiv {

// A folder held open, in which files are read, locked and replaced by name
// without ever following a symbolic link at the name: whatever another user
// planted there, a write only ever creates and renames files of this user
// inside the folder. Every operation raises KivError with a description
// naming the file and the reason when it cannot be done.
class SafeFolder {
public:
    // Open the folder at `path`. With an `owner`, the path must end in a
    // real folder (not a link) of that user which nobody else can write
    // into; without one, the folder is taken as the path leads to it (the
    // user's own configuration folder, a path given by the environment).
    SafeFolder(const QString& path, std::optional<uid_t> owner);
    ~SafeFolder();
    SafeFolder(SafeFolder&& other) noexcept;
    SafeFolder(const SafeFolder&) = delete;
    SafeFolder& operator=(const SafeFolder&) = delete;
    SafeFolder& operator=(SafeFolder&&) = delete;

    const QString& path() const { return path_; }
    QString pathOf(const QString& name) const;

    // The contents of the regular file `name` and, in `info`, its status;
    // nothing when the name does not exist. Something else at the name (a
    // link, a folder, a device), a file that cannot be read or one of more
    // than `limit` bytes (when it is not negative) raises.
    std::optional<QByteArray> read(const QString& name, struct stat* info = nullptr, qint64 limit = -1) const;

    // An exclusive lock on the lock file `name` (made when missing; a link
    // there is not followed). The system releases it when the holder ends,
    // however it ends, so a writer killed while holding it never keeps
    // others waiting. Waits in turn, up to `patience`, for other holders.
    class Lock {
    public:
        explicit Lock(int fd) : fd_(fd) {}
        ~Lock();
        Lock(Lock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Lock& operator=(Lock&&) = delete;

    private:
        int fd_;
    };
    Lock lock(const QString& name, std::chrono::milliseconds patience) const;

    // Replace `name` by a file of `contents` with permissions `mode`: written
    // to a new temporary file (never one that existed before), synced and
    // renamed over the name, so readers see either the old or the new file.
    // On failure the earlier file is untouched.
    void replace(const QString& name, const QByteArray& contents, mode_t mode) const;

    // Remove the temporary files of replace() that writers which died left
    // behind; only while holding the lock that every replace() is made under.
    void removeLeftovers(const QString& name) const;

    // Keep the file `name` also under `name` + `suffix`, or when that exists
    // `name` + `suffix` + ".2", ".3"... : no copy ever replaces another.
    // The name of the copy.
    QString keepCopy(const QString& name, const QString& suffix) const;

private:
    [[noreturn]] void fail(const QString& name, const QString& what, int error) const;

    QString path_;
    int fd_ = -1;
};

} // namespace kiv
