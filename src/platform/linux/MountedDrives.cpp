#include "platform/linux/MountedDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace kiv {
namespace {

bool isDiscFileSystem(const QString& type)
{
    return type == QLatin1String("iso9660") || type == QLatin1String("udf");
}

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Undo the escapes of a system table, where `introducer` and `digits`
// digits in `base` stand for one byte: the mount table writes space, tab,
// newline and backslash as \ooo, udev unsafe characters of a label as \xHH.
QString unescape(const QString& text, const QByteArray& introducer, int digits, int base)
{
    const QByteArray raw = text.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const qsizetype end = i + introducer.size() + digits;
        bool isCode = false;
        if (end <= raw.size() && raw.mid(i, introducer.size()) == introducer) {
            const int code = raw.mid(i + introducer.size(), digits).toInt(&isCode, base);
            if (isCode) {
                bytes.append(char(code));
                i = end - 1;
                continue;
            }
        }
        bytes.append(raw.at(i));
    }
    return QString::fromUtf8(bytes);
}

QString unescapeMountField(const QString& field)
{
    return unescape(field, QByteArrayLiteral("\\"), 3, 8);
}

QString unescapeLabelLink(const QString& name)
{
    return unescape(name, QByteArrayLiteral("\\x"), 2, 16);
}

QString resolved(const QString& device)
{
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? device : canonical;
}

// The volume identifier of an iso9660 disc: the primary volume descriptor
// sits in sector 16 of 2048 bytes, its identifier at bytes 40 to 71.
QString isoVolumeIdentifier(const QString& device)
{
    QFile file(device);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(16 * 2048))
        return {};
    const QByteArray descriptor = file.read(72);
    if (descriptor.size() < 72 || descriptor.at(0) != 1 || descriptor.mid(1, 5) != "CD001")
        return {};
    return QString::fromLatin1(descriptor.mid(40, 32)).trimmed();
}

} // namespace

QList<MountedDrives::Mount> MountedDrives::mounts() const
{
    // A line: id parent major:minor root mount-point options [optional...] - type source super-options
    QList<Mount> result;
    QFile file(sources_.mountInfo);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype separator = fields.indexOf(QStringLiteral("-"), 6);
        if (fields.size() < 5 || separator < 0 || separator + 2 >= fields.size())
            continue;
        result.append({resolved(unescapeMountField(fields.at(separator + 2))),
                       withSlash(unescapeMountField(fields.at(4))), fields.at(separator + 1)});
    }
    return result;
}

QStringList MountedDrives::opticalDevices() const
{
    static const QRegularExpression name(QStringLiteral("^sr(\\d+)$"));
    QStringList names = QDir(sources_.devices).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    names.removeIf([](const QString& n) { return !name.match(n).hasMatch(); });
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return name.match(a).captured(1).toInt() < name.match(b).captured(1).toInt();
    });
    QStringList devices;
    for (const QString& n : names)
        devices.append(sources_.devices + QLatin1Char('/') + n);
    return devices;
}

QStringList MountedDrives::opticalDriveRoots()
{
    const QList<Mount> all = mounts();
    QStringList roots;
    QStringList listedDevices;
    for (const QString& device : opticalDevices()) {
        const QString source = resolved(device);
        const auto mount = std::find_if(all.begin(), all.end(), [&](const Mount& m) { return m.source == source; });
        // Without a mounted disc the device itself stands as the root: no
        // file lies below it, so the drive is searched and never matches.
        roots.append(mount != all.end() ? mount->mountPoint : withSlash(device));
        listedDevices.append(source);
    }
    for (const Mount& mount : all) {
        if (isDiscFileSystem(mount.type) && !listedDevices.contains(mount.source) && !roots.contains(mount.mountPoint))
            roots.append(mount.mountPoint);
    }
    return roots;
}

QString MountedDrives::labelLink(const QString& device) const
{
    const QDir links(sources_.labels);
    for (const QString& link : links.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (resolved(links.filePath(link)) == device)
            return unescapeLabelLink(link);
    }
    return {};
}

QString MountedDrives::volumeLabel(const QString& root)
{
    const QString mountPoint = withSlash(root);
    for (const Mount& mount : mounts()) {
        if (mount.mountPoint != mountPoint)
            continue;
        // Only a device file can carry a volume; "proc", "tmpfs" and the
        // like name no file.
        if (!mount.source.startsWith(QLatin1Char('/')))
            return {};
        const QString label = labelLink(mount.source);
        return label.isEmpty() ? isoVolumeIdentifier(mount.source) : label;
    }
    return {};
}

} // namespace kiv
