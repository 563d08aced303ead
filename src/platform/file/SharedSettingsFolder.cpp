#include "platform/file/SharedSettingsFolder.h"

#include "platform/KivError.h"
#include "platform/file/FileStatus.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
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

// The start of the names of the folders this user makes when their usual
// name is taken.
QString madePrefix()
{
    return QString::number(::geteuid()) + QLatin1Char('.');
}

SharedSettingsFolder::Listing list(const QString& path, int dirFd)
{
    SharedSettingsFolder::Listing listing;
    const int listingFd = ::dup(dirFd);
    DIR* dir = listingFd < 0 ? nullptr : ::fdopendir(listingFd);
    if (!dir) {
        if (listingFd >= 0)
            ::close(listingFd);
        return listing;
    }
    int looked = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (++looked > SharedSettingsFolder::kMaxEntries) {
            listing.complete = false;
            break;
        }
        struct stat sub {};
        if (::fstatat(dirFd, entry->d_name, &sub, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(sub.st_mode) &&
            !(sub.st_mode & (S_IWGRP | S_IWOTH)))
            listing.folders.append({QDir(path).filePath(QFile::decodeName(entry->d_name)), sub.st_uid});
    }
    ::closedir(dir);
    // This user's usual folder is always listed, however many entries hide it.
    const uid_t me = ::geteuid();
    const QString usual = QDir(path).filePath(QString::number(me));
    struct stat own {};
    if (!listing.complete && ::lstat(QFile::encodeName(usual).constData(), &own) == 0 && S_ISDIR(own.st_mode) &&
        !(own.st_mode & (S_IWGRP | S_IWOTH)) &&
        std::none_of(listing.folders.begin(), listing.folders.end(), [&](const auto& f) { return f.path == usual; }))
        listing.folders.append({usual, own.st_uid});
    // This user's usual folder, then their other folders, then everyone
    // else's by name: every reader takes the same order.
    const auto rank = [&](const SharedSettingsFolder::UserFolder& folder) {
        return folder.owner != me ? 2 : folder.path == usual ? 0 : 1;
    };
    std::sort(listing.folders.begin(), listing.folders.end(),
              [&](const auto& a, const auto& b) { return rank(a) != rank(b) ? rank(a) < rank(b) : a.path < b.path; });
    return listing;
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

QString SharedSettingsFolder::usualFolder() const
{
    return QDir(path_).filePath(QString::number(::geteuid()));
}

// The first folder this user made under a random name, when they have one.
std::optional<QString> SharedSettingsFolder::madeFolder() const
{
    const QString prefix = QDir(path_).filePath(madePrefix());
    for (const UserFolder& folder : userFolders().folders) {
        if (folder.owner == ::geteuid() && folder.path.startsWith(prefix))
            return folder.path;
    }
    return std::nullopt;
}

QString SharedSettingsFolder::ownFolder() const
{
    const QString usual = usualFolder();
    struct stat info {};
    if (::lstat(QFile::encodeName(usual).constData(), &info) != 0 ||
        (S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && !(info.st_mode & (S_IWGRP | S_IWOTH))))
        return usual;
    return madeFolder().value_or(QDir(path_).filePath(madePrefix() + QStringLiteral("(made at the first write)")));
}

SafeFolder SharedSettingsFolder::openOwnFolder() const
{
    const QString usual = usualFolder();
    const QByteArray encodedUsual = QFile::encodeName(usual);
    if (::mkdir(encodedUsual.constData(), 0755) == 0 || errno == EEXIST) {
        try {
            return SafeFolder(usual, ::geteuid());
        } catch (const KivError&) {
            // Someone else's entry has the name: this user's folder is
            // another, which they alone make.
        }
    }
    if (const std::optional<QString> made = madeFolder())
        return SafeFolder(*made, ::geteuid());
    // 64 random bits: nobody can have made the name before, and a clash
    // with an entry made at random is tried again.
    int error = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name =
            madePrefix() + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        const QString folder = QDir(path_).filePath(name);
        if (::mkdir(QFile::encodeName(folder).constData(), 0755) == 0)
            return SafeFolder(folder, ::geteuid());
        error = errno;
        if (error != EEXIST)
            break;
    }
    throw KivError(ErrPathFileAccess, QStringLiteral("No folder of this user can be made in '%1' (%2).")
                                          .arg(path_, QString::fromLocal8Bit(std::strerror(error))));
}

SharedSettingsFolder::Listing SharedSettingsFolder::userFolders() const
{
    struct Cached {
        QByteArray identity;
        Listing listing;
    };
    static QMutex mutex;
    static QHash<QString, Cached> cache;

    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat folder {};
    if (::fstat(fd, &folder) != 0 || !guarded(folder)) {
        ::close(fd);
        return {};
    }
    // Entries made, removed or renamed change the folder's identity; a
    // change within the last moments may not have yet.
    const QByteArray identity = FileStatus::identity(folder) + ':' + QByteArray::number(quint64(::geteuid()));
    QMutexLocker lock(&mutex);
    const auto cached = cache.constFind(path_);
    if (cached != cache.constEnd() && cached->identity == identity && FileStatus::settled(folder)) {
        ::close(fd);
        return cached->listing;
    }
    Listing listing = list(path_, fd);
    ::close(fd);
    cache.insert(path_, {identity, listing});
    return listing;
}

} // namespace kiv
