#include "platform/file/SettingsFile.h"

#include "platform/file/SafeFolder.h"
#include "platform/file/SharedSettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>

#include <algorithm>
#include <sys/stat.h>
#include <time.h>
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

// How far past its file's last change a value's stamp may reach. The
// kernel sets that change time itself and no user can move it, so nobody can
// stamp a value far into the future to outrank every later write; the hour
// leaves room for a clock that was set back a little.
constexpr qint64 kStampSlackMicroseconds = qint64(3600) * 1000 * 1000;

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

qint64 microseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

qint64 nowMicroseconds()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return microseconds(now);
}

SharedSettingsFolder sharedFolder()
{
    const QString dir = envPath("KIV_MACHINE_SETTINGS_DIR");
    return SharedSettingsFolder(dir.isEmpty() ? QStringLiteral("/var/lib/KIVCommon2") : dir);
}

// What a file of the root gives to readers: its document, or nothing when
// no value can be taken from it (it cannot be read, is not its owner's, or
// is no settings document), and the latest stamp its values may carry.
struct LoadedSource {
    std::optional<SettingsDocument> document;
    qint64 stampCap = 0;
};

QByteArray identityOf(const struct stat& info)
{
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino)) + ':' +
           QByteArray::number(qint64(info.st_size)) + ':' + QByteArray::number(microseconds(info.st_mtim)) + ':' +
           QByteArray::number(microseconds(info.st_ctim)) + ':' + QByteArray::number(quint64(info.st_uid)) + ':' +
           QByteArray::number(quint64(info.st_mode));
}

// Whether a file was last modified long enough ago that no later write can
// carry the same modification time.
bool settled(const struct stat& info)
{
    return nowMicroseconds() - microseconds(info.st_mtim) > 2 * 1000 * 1000;
}

// Whether a file may be read as the settings of `owner` (any file when no
// owner is required): a regular file of theirs that nobody else can write.
bool trustworthy(const struct stat& info, std::optional<uid_t> owner)
{
    return S_ISREG(info.st_mode) && (!owner || (info.st_uid == *owner && !(info.st_mode & (S_IWGRP | S_IWOTH))));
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
};

LoadedSource load(const QString& folder, const QString& name, std::optional<uid_t> owner)
{
    static QMutex mutex;
    static QHash<QString, CachedSource> cache;
    const QString path = QDir(folder).filePath(name);
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {SettingsDocument(), 0}; // no file yet: no values
    const qint64 stampCap = microseconds(info.st_ctim) + kStampSlackMicroseconds;
    if (!trustworthy(info, owner)) {
        qCWarning(lcSettings, "%s is not read: not a regular file, or another user's, or writable by others",
                  qPrintable(path));
        return {};
    }
    const QByteArray identity = identityOf(info);
    QMutexLocker lock(&mutex);
    auto cached = cache.find(path);
    if (cached != cache.end() && cached->identity == identity && settled(info))
        return {cached->document, stampCap};
    std::optional<QByteArray> contents;
    try {
        contents = SafeFolder(folder, owner).read(name, &info);
    } catch (const KivError&) {
        return {};
    }
    if (!contents)
        return {SettingsDocument(), 0};
    if (!trustworthy(info, owner))
        return {};
    if (cached != cache.end() && cached->contents == *contents)
        cached->identity = identityOf(info);
    else
        cached = cache.insert(path, {identityOf(info), *contents, SettingsDocument::parse(*contents)});
    return {cached->document, microseconds(info.st_ctim) + kStampSlackMicroseconds};
}

// The latest write of one value among the files of a root.
struct Latest {
    SettingsDocument::Value value;
    qint64 stamp = 0;
    QString file;
};

// Take `value` of `file`, whose stamps reach at most `stampCap`, when it is
// later than `latest`. Of equal stamps the file first by name wins, so that
// every reader picks the same.
void consider(std::optional<Latest>& latest, const std::optional<SettingsDocument::Value>& value, qint64 stampCap,
              const QString& file)
{
    if (!value)
        return;
    const qint64 stamp = std::min(SettingsDocument::stampOf(value->stored), stampCap);
    if (!latest || stamp > latest->stamp || (stamp == latest->stamp && file < latest->file))
        latest = Latest{*value, stamp, file};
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

SettingsFile::SettingsFile(SettingsRoot root) : root_(root) {}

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
    if (shared.writable()) {
        const QFileInfo own(shared.ownFile());
        return Source{own.absolutePath(), own.fileName(), ::geteuid(), true};
    }
    return privateFile(xdgDir("XDG_STATE_HOME", ".local/state") + SharedSettingsFolder::kFileName);
}

QList<SettingsFile::Source> SettingsFile::sources() const
{
    const Source own = writeSource();
    QList<Source> all{own};
    if (root_ == SettingsRoot::User || !envPath("KIV_MACHINE_SETTINGS").isEmpty())
        return all;
    const auto add = [&all](const Source& source) {
        if (!all.contains(source))
            all.append(source);
    };
    for (const SharedSettingsFolder::UserFile& file : sharedFolder().userFiles())
        add({file.folder, file.name, file.owner, true});
    const QFileInfo fallback(xdgDir("XDG_STATE_HOME", ".local/state") + SharedSettingsFolder::kFileName);
    add({fallback.absolutePath(), fallback.fileName(), std::nullopt});
    return all;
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
        const LoadedSource loaded = load(source.folder, source.name, source.owner);
        if (loaded.document)
            consider(latest, loaded.document->find(key, name), loaded.stampCap, source.path());
    }
    return latest ? SettingsDocument::readAs(latest->value.stored) : std::nullopt;
}

SettingsWriteResult SettingsFile::writeText(const QString& keyPath, const QString& name, const QString& value)
{
    return update(keyPath, name, [&value](qint64 stamp) { return SettingsDocument::text(value, stamp); });
}

SettingsWriteResult SettingsFile::writeNumber(const QString& keyPath, const QString& name, qint32 value)
{
    return update(keyPath, name, [value](qint64 stamp) { return SettingsDocument::number(value, stamp); });
}

bool SettingsFile::remove(const QString& keyPath, const QString& name)
{
    return bool(update(keyPath, name, nullptr));
}

SettingsWriteResult SettingsFile::update(const QString& keyPath, const QString& name,
                                         const std::function<QJsonObject(qint64 stamp)>& make)
{
    const QString key = normalisedKey(keyPath);
    const Source target = writeSource();
    try {
        std::optional<SafeFolder> folder;
        if (target.shared) {
            folder.emplace(sharedFolder().openOwnFolder());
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
        // the new stamp must outrank them all, and their spelling is kept.
        std::optional<Latest> own;
        consider(own, document->find(key, name), contents ? microseconds(info.st_ctim) + kStampSlackMicroseconds : 0,
                 target.path());
        std::optional<Latest> elsewhere;
        for (const Source& source : sources()) {
            if (source == target)
                continue;
            const LoadedSource loaded = load(source.folder, source.name, source.owner);
            if (loaded.document)
                consider(elsewhere, loaded.document->find(key, name), loaded.stampCap, source.path());
        }
        const qint64 stamp =
            std::max(nowMicroseconds(), std::max(own ? own->stamp : 0, elsewhere ? elsewhere->stamp : 0) + 1);
        const std::optional<Latest>& spelled = own ? own : elsewhere;
        const QString storedKey = spelled ? spelled->value.keyPath : key;
        const QString storedName = spelled ? spelled->value.name : name;
        if (make) {
            document->store(storedKey, storedName, make(stamp));
        } else {
            std::optional<Latest> latest = own;
            if (elsewhere)
                consider(latest, elsewhere->value, elsewhere->stamp, elsewhere->file);
            if (!latest || !SettingsDocument::readAs(latest->value.stored))
                return {KivError::standard(ErrItemNotFound)};
            // Another file still holding the value would show it again.
            if (elsewhere && SettingsDocument::readAs(elsewhere->value.stored))
                document->store(storedKey, storedName, SettingsDocument::deleted(stamp));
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
        const LoadedSource loaded = load(source.folder, source.name, source.owner);
        if (!loaded.document)
            continue;
        loaded.document->forEachValue([&](const SettingsDocument::Value& value) {
            if (!below(prefix, value.keyPath))
                return;
            const QString id = value.keyPath.toCaseFolded() + QLatin1Char('\n') + value.name.toCaseFolded();
            std::optional<Latest> latest;
            if (const auto it = found.constFind(id); it != found.constEnd())
                latest = *it;
            consider(latest, value, loaded.stampCap, source.path());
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
