#include "platform/file/SettingsFile.h"

#include "platform/file/SafeFolder.h"
#include "platform/file/SharedSettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "kiv.settings", QtWarningMsg)

const QString kUserFileName = QStringLiteral("user-settings.json");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kAsideSuffix = QStringLiteral(".unreadable");

// A write waits this long for another writer of the same file; one write
// takes milliseconds, so only a writer that hangs makes it give up.
constexpr auto kLockPatience = std::chrono::seconds(10);

QString envPath(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

QString xdgDir(const char* variable, const char* homeFallback)
{
    QString dir = envPath(variable);
    if (dir.isEmpty())
        dir = QDir::homePath() + QLatin1Char('/') + QLatin1String(homeFallback);
    return dir + QStringLiteral("/KIVCommon2/");
}

QString normalisedKey(const QString& keyPath)
{
    qsizetype begin = 0;
    qsizetype end = keyPath.size();
    while (begin < end && keyPath.at(begin) == QLatin1Char('\\'))
        ++begin;
    while (end > begin && keyPath.at(end - 1) == QLatin1Char('\\'))
        --end;
    return keyPath.mid(begin, end - begin);
}

SharedSettingsFolder sharedFolder()
{
    const QString dir = envPath("KIV_MACHINE_SETTINGS_DIR");
    return SharedSettingsFolder(dir.isEmpty() ? QStringLiteral("/var/lib/KIVCommon2") : dir);
}

// A problem another user made for this one's reads is told once per
// process, not at every read.
void warnOnce(const QString& problem)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (!told.contains(problem)) {
        told.insert(problem);
        qCWarning(lcSettings).noquote() << problem;
    }
}

// What a file of the root gives to readers: its document, or nothing when
// no value can be taken from it, and when the file was made (see
// FileStatus::birth). `problem` says why a file that is there gives
// nothing, when that is worth telling.
struct LoadedSource {
    std::optional<SettingsDocument> document;
    qint64 birth = 0;
    QString problem;
};

QString because(const QString& path, const QString& what)
{
    return QStringLiteral("'%1' %2.").arg(path, what);
}

// Why a file may not be read as the settings of `owner` (any file when no
// owner is required), or nothing when it may: a regular file of theirs
// that nobody else can write.
std::optional<QString> untrustworthy(const struct stat& info, std::optional<uid_t> owner)
{
    if (!S_ISREG(info.st_mode))
        return S_ISLNK(info.st_mode) ? QStringLiteral("is a symbolic link, which is not followed")
                                     : QStringLiteral("is not a file");
    if (owner && info.st_uid != *owner)
        return QStringLiteral("belongs to another user");
    if (owner && (info.st_mode & (S_IWGRP | S_IWOTH)))
        return QStringLiteral("can be written by others");
    return std::nullopt;
}

// The parsed contents of a file, kept while the file stays the same. Every
// write replaces the file by a new one, so its identity (inode, size, times)
// changes. A file modified within the last moments may still share its
// identity with an earlier one (a reused inode and the same size within one
// tick of the file system's clock), so such a file is read again and
// compared by contents: each read sees every earlier write of any process.
struct CachedSource {
    QByteArray identity;
    QByteArray contents;
    std::optional<SettingsDocument> document;
    qint64 birth = 0;
};

// Read one file of the root. Of another user's file (`foreign`) only the
// problems they cannot keep from others are told: a file too large or no
// settings document; one that is not theirs, or that they keep private,
// simply has nothing to read.
LoadedSource load(const QString& folder, const QString& name, std::optional<uid_t> owner, bool foreign)
{
    static QMutex mutex;
    static QHash<QString, CachedSource> cache;
    const QString path = QDir(folder).filePath(name);
    const auto nothing = [&](const QString& what) {
        return LoadedSource{std::nullopt, 0, foreign ? QString() : because(path, what)};
    };
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {SettingsDocument(), 0, {}}; // no file yet: no values
        return nothing(QStringLiteral("cannot be examined (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (const std::optional<QString> why = untrustworthy(info, owner))
        return nothing(*why);
    const qint64 limit = foreign ? SettingsFile::kMaxForeignFileSize : -1;
    if (foreign && info.st_size > limit) {
        const QString problem =
            because(path, QStringLiteral("is larger than %1 bytes, so its values are not read").arg(limit));
        warnOnce(problem);
        return {std::nullopt, 0, problem};
    }
    const QByteArray identity = FileStatus::identity(info);
    QMutexLocker lock(&mutex);
    auto cached = cache.find(path);
    if (cached != cache.end() && cached->identity == identity && FileStatus::settled(info))
        return {cached->document, cached->birth,
                cached->document ? QString() : because(path, QStringLiteral("is no settings document"))};
    std::optional<QByteArray> contents;
    try {
        contents = SafeFolder(folder, owner).read(name, &info, limit);
    } catch (const KivError& error) {
        return {std::nullopt, 0, foreign ? QString() : error.description()};
    }
    if (!contents)
        return {SettingsDocument(), 0, {}};
    if (const std::optional<QString> why = untrustworthy(info, owner))
        return nothing(*why);
    if (cached != cache.end() && cached->contents == *contents) {
        cached->identity = FileStatus::identity(info);
        cached->birth = FileStatus::birth(path, info); // the same contents may be a new file
    } else {
        cached = cache.insert(path, {FileStatus::identity(info), *contents, SettingsDocument::parse(*contents),
                                     FileStatus::birth(path, info)});
    }
    return {cached->document, cached->birth,
            cached->document ? QString() : because(path, QStringLiteral("is no settings document"))};
}

// One stored value and its place in the order of writes.
struct Latest {
    SettingsDocument::Value value;
    qint64 version = 0;
    qint64 tiebreak = 0;
    QString file;
};

// Whether `a` was written after `b`: the higher version; of equal versions
// the later stamp, and of equal stamps the file first by name, so that
// every reader picks the same. Only a version made up by hand reaches the
// highest one, and there the file made last wins: nobody can move the time
// their file was made, so the next write of any user outranks such a value
// again.
bool later(const Latest& a, const Latest& b)
{
    if (a.version != b.version)
        return a.version > b.version;
    if (a.tiebreak != b.tiebreak)
        return a.tiebreak > b.tiebreak;
    return a.file < b.file;
}

// Take `value` of `file`, made at `birth`, when it was written after
// `latest`.
void consider(std::optional<Latest>& latest, const std::optional<SettingsDocument::Value>& value, qint64 birth,
              const QString& file)
{
    if (!value)
        return;
    const qint64 version = SettingsDocument::versionOf(value->stored);
    const Latest candidate{
        *value, version, version == SettingsDocument::kLatestVersion ? birth : SettingsDocument::stampOf(value->stored),
        file};
    if (!latest || later(candidate, *latest))
        latest = candidate;
}

bool below(const QString& prefix, const QString& keyPath)
{
    return prefix.isEmpty() || keyPath.compare(prefix, Qt::CaseInsensitive) == 0 ||
           keyPath.startsWith(prefix + QLatin1Char('\\'), Qt::CaseInsensitive);
}

} // namespace

QString SettingsFile::Source::path() const
{
    return QDir(folder).filePath(name);
}

bool SettingsFile::Source::foreign() const
{
    return owner && *owner != ::geteuid();
}

SettingsFile::SettingsFile(SettingsRoot root, qint64 (*now)()) : root_(root), now_(now) {}

SettingsFile::Source SettingsFile::writeSource() const
{
    const auto privateFile = [](const QString& file) {
        const QFileInfo info(file);
        return Source{info.absolutePath(), info.fileName(), std::nullopt};
    };
    if (root_ == SettingsRoot::User) {
        const QString file = envPath("KIV_USER_SETTINGS");
        return privateFile(file.isEmpty() ? xdgDir("XDG_CONFIG_HOME", ".config") + kUserFileName : file);
    }
    const QString file = envPath("KIV_MACHINE_SETTINGS");
    if (!file.isEmpty())
        return privateFile(file);
    const SharedSettingsFolder shared = sharedFolder();
    if (shared.writable())
        return Source{shared.ownFolder(), SharedSettingsFolder::kFileName, ::geteuid(), true};
    return privateFile(xdgDir("XDG_STATE_HOME", ".local/state") + SharedSettingsFolder::kFileName);
}

QList<SettingsFile::Source> SettingsFile::sources(QStringList* problems) const
{
    const Source own = writeSource();
    if (root_ == SettingsRoot::User || !envPath("KIV_MACHINE_SETTINGS").isEmpty())
        return {own};
    // This user's own folders come first in the listing of the shared
    // folder; the file kept while it was not writable comes after them.
    QList<Source> all;
    if (!own.shared)
        all.append(own);
    const SharedSettingsFolder shared = sharedFolder();
    const SharedSettingsFolder::Listing listing = shared.userFolders();
    if (!listing.complete) {
        const QString problem =
            because(shared.path(), QStringLiteral("holds more than %1 entries; the settings of the users past them "
                                                  "are not read")
                                       .arg(SharedSettingsFolder::kMaxEntries));
        warnOnce(problem);
        if (problems)
            problems->append(problem);
    }
    for (const SharedSettingsFolder::UserFolder& folder : listing.folders)
        all.append({folder.path, SharedSettingsFolder::kFileName, folder.owner, true});
    if (own.shared) {
        const QFileInfo fallback(xdgDir("XDG_STATE_HOME", ".local/state") + SharedSettingsFolder::kFileName);
        all.append({fallback.absolutePath(), fallback.fileName(), std::nullopt});
    }
    return all;
}

QStringList SettingsFile::problems() const
{
    QStringList problems;
    for (const Source& source : sources(&problems)) {
        const LoadedSource loaded = load(source.folder, source.name, source.owner, source.foreign());
        if (!loaded.problem.isEmpty())
            problems.append(loaded.problem);
    }
    return problems;
}

QStringList SettingsFile::readLocations() const
{
    QStringList paths;
    for (const Source& source : sources())
        paths.append(source.path());
    return paths;
}

QString SettingsFile::writeLocation() const
{
    return writeSource().path();
}

std::optional<QString> SettingsFile::read(const QString& keyPath, const QString& name) const
{
    const QString key = normalisedKey(keyPath);
    std::optional<Latest> latest;
    for (const Source& source : sources()) {
        const LoadedSource loaded = load(source.folder, source.name, source.owner, source.foreign());
        if (loaded.document)
            consider(latest, loaded.document->find(key, name), loaded.birth, source.path());
    }
    return latest ? SettingsDocument::readAs(latest->value.stored) : std::nullopt;
}

SettingsWriteResult SettingsFile::writeText(const QString& keyPath, const QString& name, const QString& value)
{
    return update(keyPath, name,
                  [&value](SettingsDocument::Written written) { return SettingsDocument::text(value, written); });
}

SettingsWriteResult SettingsFile::writeNumber(const QString& keyPath, const QString& name, qint32 value)
{
    return update(keyPath, name,
                  [value](SettingsDocument::Written written) { return SettingsDocument::number(value, written); });
}

bool SettingsFile::remove(const QString& keyPath, const QString& name)
{
    return bool(update(keyPath, name, nullptr));
}

SettingsWriteResult SettingsFile::update(const QString& keyPath, const QString& name,
                                         const std::function<QJsonObject(SettingsDocument::Written)>& make)
{
    const QString key = normalisedKey(keyPath);
    Source target = writeSource();
    try {
        std::optional<SafeFolder> folder;
        if (target.shared) {
            folder.emplace(sharedFolder().openOwnFolder());
            target.folder = folder->path();
        } else {
            QDir().mkpath(target.folder);
            folder.emplace(target.folder, std::nullopt);
        }
        const SafeFolder::Lock lock = folder->lock(target.name + kLockSuffix, kLockPatience);
        struct stat info {};
        const std::optional<QByteArray> contents = folder->read(target.name, &info);
        std::optional<SettingsDocument> document = contents ? SettingsDocument::parse(*contents) : SettingsDocument();
        const bool unreadable = !document;
        if (unreadable)
            document = SettingsDocument();

        // The value as this file and the other files of the root hold it:
        // the new version must outrank them all, and their spelling is kept.
        std::optional<Latest> own;
        consider(own, document->find(key, name), contents ? FileStatus::birth(target.path(), info) : 0, target.path());
        std::optional<Latest> elsewhere;
        for (const Source& source : sources()) {
            if (source == target)
                continue;
            const LoadedSource loaded = load(source.folder, source.name, source.owner, source.foreign());
            if (loaded.document)
                consider(elsewhere, loaded.document->find(key, name), loaded.birth, source.path());
        }
        const qint64 highest = std::max(own ? own->version : 0, elsewhere ? elsewhere->version : 0);
        const SettingsDocument::Written written{std::min(highest + 1, SettingsDocument::kLatestVersion), now_()};
        const std::optional<Latest>& spelled = own ? own : elsewhere;
        const QString storedKey = spelled ? spelled->value.keyPath : key;
        const QString storedName = spelled ? spelled->value.name : name;
        if (make) {
            document->store(storedKey, storedName, make(written));
        } else {
            std::optional<Latest> latest = own;
            if (elsewhere && (!latest || later(*elsewhere, *latest)))
                latest = elsewhere;
            if (!latest || !SettingsDocument::readAs(latest->value.stored))
                return {KivError::standard(ErrItemNotFound)};
            // Another file still holding the value would show it again.
            if (elsewhere && SettingsDocument::readAs(elsewhere->value.stored))
                document->store(storedKey, storedName, SettingsDocument::deleted(written));
            else
                document->erase(storedKey, storedName);
        }

        if (unreadable)
            folder->keepCopy(target.name, kAsideSuffix);
        folder->removeLeftovers(target.name);
        // Files of the shared folder are read by every user; a private file
        // keeps the permissions it had, without write access for others.
        const mode_t defaultMode = target.shared || root_ == SettingsRoot::Machine ? 0644 : 0600;
        folder->replace(target.name, document->serialised(), contents ? info.st_mode & 0644 : defaultMode);
        return {};
    } catch (const KivError& error) {
        return {KivError(
            error.number(),
            QStringLiteral("The setting \"%1\" under \"%2\" was not stored: %3").arg(name, key, error.description()))};
    }
}

QList<SettingEntry> SettingsFile::list(const QString& keyPath) const
{
    const QString prefix = normalisedKey(keyPath);
    QHash<QString, Latest> found;
    for (const Source& source : sources()) {
        const LoadedSource loaded = load(source.folder, source.name, source.owner, source.foreign());
        if (!loaded.document)
            continue;
        loaded.document->forEachValue([&](const SettingsDocument::Value& value) {
            if (!below(prefix, value.keyPath))
                return;
            const QString id = value.keyPath.toCaseFolded() + QLatin1Char('\n') + value.name.toCaseFolded();
            std::optional<Latest> latest;
            if (const auto it = found.constFind(id); it != found.constEnd())
                latest = *it;
            consider(latest, value, loaded.birth, source.path());
            found.insert(id, *latest);
        });
    }
    QList<SettingEntry> entries;
    entries.reserve(found.size());
    for (const Latest& latest : std::as_const(found)) {
        if (const std::optional<QString> text = SettingsDocument::readAs(latest.value.stored))
            entries.append(
                {latest.value.keyPath, latest.value.name, *text, SettingsDocument::isNumber(latest.value.stored)});
    }
    std::sort(entries.begin(), entries.end(), [](const SettingEntry& a, const SettingEntry& b) {
        const int byKey = a.keyPath.compare(b.keyPath, Qt::CaseInsensitive);
        return byKey != 0 ? byKey < 0 : a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

} // namespace kiv
