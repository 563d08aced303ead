#include "platform/file/SharedSettingsFolder.h"

#include "platform/KivError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {
namespace {

// Whether nobody but the folder's owner can remove or rename an entry of
// another user: sticky, or writable by the owner alone. The owner must be
// root or this user, who could change it all anyway.
bool guarded(const struct stat& folder)
{
    const bool trustedOwner = folder.st_uid == 0 || folder.st_uid == ::geteuid();
    const bool othersCanRename = (folder.st_mode & (S_IWGRP | S_IWOTH)) && !(folder.st_mode & S_ISVTX);
    return S_ISDIR(folder.st_mode) && trustedOwner && !othersCanRename;
}

std::optional<uid_t> userOfName(const char* name)
{
    if (!*name)
        return std::nullopt;
    quint64 user = 0;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9' || user > 0xFFFFFFFFull / 10)
            return std::nullopt;
        user = user * 10 + quint64(*c - '0');
    }
    return uid_t(user);
}

} // namespace

const QString SharedSettingsFolder::kFileName = QStringLiteral("machine-settings.json");

SharedSettingsFolder::SharedSettingsFolder(const QString& path) : path_(QDir::cleanPath(QDir(path).absolutePath())) {}

bool SharedSettingsFolder::writable() const
{
    const QByteArray path = QFile::encodeName(path_);
    struct stat folder {};
    return ::stat(path.constData(), &folder) == 0 && guarded(folder) && ::access(path.constData(), W_OK | X_OK) == 0;
}

QString SharedSettingsFolder::subFolder(uid_t user) const
{
    return QDir(path_).filePath(QString::number(user));
}

QString SharedSettingsFolder::ownFile() const
{
    return QDir(subFolder(::geteuid())).filePath(kFileName);
}

SafeFolder SharedSettingsFolder::openOwnFolder() const
{
    const QString own = subFolder(::geteuid());
    if (::mkdir(QFile::encodeName(own).constData(), 0755) != 0 && errno != EEXIST)
        throw KivError(
            ErrPathFileAccess,
            QStringLiteral("'%1' cannot be made (%2).").arg(own, QString::fromLocal8Bit(std::strerror(errno))));
    return SafeFolder(own, ::geteuid());
}

QList<SharedSettingsFolder::UserFile> SharedSettingsFolder::userFiles() const
{
    QList<UserFile> files;
    const QByteArray path = QFile::encodeName(path_);
    struct stat folder {};
    if (::stat(path.constData(), &folder) != 0 || !guarded(folder))
        return files;
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return files;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<uid_t> user = userOfName(entry->d_name);
        if (!user)
            continue;
        // A sub-folder counts as its user's only when it is a real folder
        // of that user which nobody else can write into.
        struct stat sub {};
        if (::fstatat(::dirfd(dir), entry->d_name, &sub, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(sub.st_mode) ||
            sub.st_uid != *user || (sub.st_mode & (S_IWGRP | S_IWOTH)))
            continue;
        UserFile file{subFolder(*user), kFileName, *user};
        if (*user == me)
            files.prepend(file);
        else
            files.append(file);
    }
    ::closedir(dir);
    return files;
}

} // namespace kiv
