#include "platform/file/SettingsFile.h"

#include "platform/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace kiv {
namespace {

const QString kKeys = QStringLiteral("keys");
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");
const QString kText = QStringLiteral("text");
const QString kNumber = QStringLiteral("dword");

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

// The spelling under which `wanted` is stored in `object`, or `wanted` itself.
QString storedSpelling(const QJsonObject& object, const QString& wanted)
{
    if (object.contains(wanted))
        return wanted;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return wanted;
}

// The parsed contents of a settings file, kept while the file stays the same.
// Every write replaces the file by a new one, so its identity (inode, size,
// modification time) changes. A file modified within the last moments may
// still share its identity with an earlier one (a reused inode and the same
// size within one tick of the file system's clock), so such a file is read
// again and compared by contents: each read sees every earlier write of any
// process.
struct ParsedFile {
    QByteArray identity;
    QByteArray contents;
    QJsonObject keys;
};

// Whether a file was last modified long enough ago that no later write can
// carry the same modification time.
bool settled(const QString& file)
{
    struct stat info {};
    struct timespec now {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    return now.tv_sec - info.st_mtim.tv_sec > 2;
}

// What a settings file holds. A file that does not exist holds no keys; one
// that exists but cannot be read, or holds something other than a settings
// document (a hand edit gone wrong, a stray file), is `unreadable`.
struct LoadedKeys {
    QJsonObject keys;
    bool unreadable = false;
};

std::optional<QJsonObject> parsedKeys(const QByteArray& contents)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(contents, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue keys = document.object().value(kKeys);
    if (keys.isUndefined())
        return QJsonObject();
    if (!keys.isObject())
        return std::nullopt;
    return keys.toObject();
}

LoadedKeys loadKeys(const QString& file)
{
    static QMutex mutex;
    static QHash<QString, ParsedFile> parsed;
    const QByteArray identity = FileIdentity(file);
    if (identity.isEmpty())
        return {};
    QMutexLocker lock(&mutex);
    auto it = parsed.find(file);
    if (it != parsed.end() && it->identity == identity && settled(file))
        return {it->keys};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, true};
    const QByteArray contents = f.readAll();
    if (it != parsed.end() && it->contents == contents) {
        it->identity = identity;
        return {it->keys};
    }
    if (contents.trimmed().isEmpty())
        return {};
    const std::optional<QJsonObject> keys = parsedKeys(contents);
    if (!keys)
        return {{}, true};
    parsed.insert(file, {identity, contents, *keys});
    return {*keys};
}

std::optional<QString> valueText(const QJsonValue& stored)
{
    const QJsonObject value = stored.toObject();
    const QString type = value.value(kType).toString();
    if (type == kText)
        return value.value(kValue).toString();
    if (type == kNumber)
        return QString::number(static_cast<qint32>(value.value(kValue).toInteger()));
    if (stored.isUndefined())
        return std::nullopt;
    return QString(); // a type this store does not know reads as empty
}

// Keep an unreadable settings file beside the new one (replacing an older
// copy) instead of writing over it, so a hand edit gone wrong can be mended
// and none of its values is lost for good.
bool setAsideUnreadable(const QString& file)
{
    const QString copy = file + QStringLiteral(".unreadable");
    QFile::remove(copy);
    return QFile::rename(file, copy);
}

bool directoryWritable(const QString& dir)
{
    return ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
}

} // namespace

SettingsFile::SettingsFile(SettingsRoot root) : root_(root) {}

QStringList SettingsFile::readLocations() const
{
    const QString primary = writeLocation();
    if (root_ == SettingsRoot::User || !envPath("KIV_MACHINE_SETTINGS").isEmpty())
        return {primary};
    const QString shared = QStringLiteral("/var/lib/KIVCommon2/machine-settings.json");
    return primary == shared ? QStringList{shared} : QStringList{primary, shared};
}

QString SettingsFile::writeLocation() const
{
    if (root_ == SettingsRoot::User) {
        const QString file = envPath("KIV_USER_SETTINGS");
        return file.isEmpty() ? xdgDir("XDG_CONFIG_HOME", ".config") + QStringLiteral("user-settings.json") : file;
    }
    const QString file = envPath("KIV_MACHINE_SETTINGS");
    if (!file.isEmpty())
        return file;
    const QString sharedDir = QStringLiteral("/var/lib/KIVCommon2");
    if (directoryWritable(sharedDir))
        return sharedDir + QStringLiteral("/machine-settings.json");
    return xdgDir("XDG_STATE_HOME", ".local/state") + QStringLiteral("machine-settings.json");
}

std::optional<QString> SettingsFile::read(const QString& keyPath, const QString& name) const
{
    const QString key = normalisedKey(keyPath);
    for (const QString& file : readLocations()) {
        const QJsonObject keys = loadKeys(file).keys;
        const QJsonObject values = keys.value(storedSpelling(keys, key)).toObject();
        if (auto text = valueText(values.value(storedSpelling(values, name))))
            return text;
    }
    return std::nullopt;
}

bool SettingsFile::writeText(const QString& keyPath, const QString& name, const QString& value)
{
    const QJsonObject stored{{kType, kText}, {kValue, value}};
    return update(keyPath, name, &stored);
}

bool SettingsFile::writeNumber(const QString& keyPath, const QString& name, qint32 value)
{
    const QJsonObject stored{{kType, kNumber}, {kValue, value}};
    return update(keyPath, name, &stored);
}

bool SettingsFile::remove(const QString& keyPath, const QString& name)
{
    return update(keyPath, name, nullptr);
}

bool SettingsFile::update(const QString& keyPath, const QString& name, const QJsonObject* value)
{
    const QString file = writeLocation();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        return false;

    LoadedKeys loaded = loadKeys(file);
    QJsonObject& keys = loaded.keys;
    const QString key = storedSpelling(keys, normalisedKey(keyPath));
    QJsonObject values = keys.value(key).toObject();
    const QString valueName = storedSpelling(values, name);
    if (value) {
        values.insert(valueName, *value);
    } else {
        if (!values.contains(valueName))
            return false;
        values.remove(valueName);
    }
    if (values.isEmpty())
        keys.remove(key);
    else
        keys.insert(key, values);

    if (loaded.unreadable && !setAsideUnreadable(file))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(QJsonObject{{kKeys, keys}}).toJson(QJsonDocument::Indented));
    return out.commit();
}

QList<SettingEntry> SettingsFile::list(const QString& keyPath) const
{
    const QString prefix = normalisedKey(keyPath);
    QList<SettingEntry> entries;
    const QStringList files = readLocations();
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        const QJsonObject keys = loadKeys(*file).keys;
        for (auto k = keys.begin(); k != keys.end(); ++k) {
            const bool below = prefix.isEmpty() || k.key().compare(prefix, Qt::CaseInsensitive) == 0 ||
                               k.key().startsWith(prefix + QLatin1Char('\\'), Qt::CaseInsensitive);
            if (!below)
                continue;
            const QJsonObject values = k.value().toObject();
            for (auto v = values.begin(); v != values.end(); ++v) {
                SettingEntry entry{k.key(), v.key(), valueText(v.value()).value_or(QString()),
                                   v.value().toObject().value(kType).toString() == kNumber};
                // A later (higher precedence) file replaces an earlier entry.
                entries.removeIf([&](const SettingEntry& e) {
                    return e.keyPath.compare(entry.keyPath, Qt::CaseInsensitive) == 0 &&
                           e.name.compare(entry.name, Qt::CaseInsensitive) == 0;
                });
                entries.append(entry);
            }
        }
    }
    return entries;
}

} // namespace kiv
