#include "common/kivFile.h"

#include "common/DialogSkin.h"
#include "common/KIVDatabase.h"
#include "common/Manifests.h"
#include "common/kivMsgBox.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "platform/DocumentOpener.h"
#include "platform/Drives.h"
#include "platform/MessagePresenter.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

// `path` with each missing component replaced by an entry of its folder
// that differs only in case; unchanged where no such entry exists.
QString caseInsensitiveMatch(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QString resolved = parts.first(); // "" for an absolute path
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        QString candidate = resolved + QLatin1Char('/') + part;
        if (!part.isEmpty() && !QFileInfo::exists(candidate)) {
            const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    candidate = resolved + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        resolved = candidate;
    }
    return resolved;
}

} // namespace

const TitleManifest::Entries& manifests::kivFile()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("every screen that shows media from a title disc"),
        {
            {Kind::Table,
             QStringLiteral("cdlocations"),
             {QStringLiteral("path"), QStringLiteral("volumelabel"), QStringLiteral("message")},
             QStringLiteral("PromptForDisc"),
             QStringLiteral(
                 "reports an unexpected error; a media folder missing from the hard disk is then asked for with an "
                 "empty message and only a disc without a label matches")},
            {Kind::Text,
             QStringLiteral("cd_insert_nocddrives"),
             {},
             QStringLiteral("PromptForDisc"),
             QStringLiteral(
                 "on a machine without an optical drive the box reports the missing text and shows it empty")},
            {Kind::Data,
             QStringLiteral("team_name"),
             {},
             QStringLiteral("GetDiscLocation"),
             QStringLiteral("announces the missing field; the disc request shows an empty team name")},
        }};
    return requirements;
}

QString LocalPath(const QString& titlePath)
{
    QString path = titlePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.contains(QStringLiteral("//")))
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (path.isEmpty() || QFileInfo::exists(path) || !path.contains(QLatin1Char('/')))
        return path;
    return caseInsensitiveMatch(path);
}

QString TitleFolder(const QString& appPath)
{
    if (appPath.isEmpty() || appPath.endsWith(QLatin1Char('/')) || appPath.endsWith(QLatin1Char('\\')))
        return appPath;
    return appPath + QLatin1Char('/');
}

bool FileExists(const QString& titlePath)
{
    return !titlePath.isEmpty() && QFileInfo::exists(LocalPath(titlePath));
}

QString ResolveMediaPath(KIVDatabase& db, const QString& appPath, const QString& folder, const QString& fileName,
                         const QString& localRoot)
{
    const QString local = TitleFolder(localRoot.isEmpty() ? appPath : localRoot) + folder + fileName;
    if (FileExists(local))
        return LocalPath(local);
    return PromptForDisc(appPath, db, folder, fileName);
}

QString PromptForDisc(const QString& appPath, KIVDatabase& db, const QString& folder, const QString& fileName)
{
    const DiscLocation location = GetDiscLocation(db, folder);
    QStringList drives = ListCdDrives();
    if (drives.isEmpty()) {
        ShowMessageBox(appPath, GetString(db, QStringLiteral("cd_insert_nocddrives")), false, DialogSkin::kOkSound,
                       DialogSkin::kCancelSound);
        return {};
    }
    for (;;) {
        for (const QString& drive : drives) {
            if (GetVolumeLabel(drive) != location.volumeLabel)
                continue;
            const QString onDisc = LocalPath(drive + folder + fileName);
            if (FileExists(onDisc))
                return onDisc;
        }
        QString prompt = location.message;
        if (GetUserSetting(QStringLiteral("Testing"), kGlobalKey) == QLatin1String("Yes")) {
            const QString first = drives.value(0);
            prompt += QStringLiteral(" - ") + LocalPath(first + folder + fileName) +
                      QStringLiteral("\r\n(Required Label: ") + location.volumeLabel +
                      QStringLiteral(", Current Label: ") + GetVolumeLabel(first) + QLatin1Char(')');
        }
        if (!ShowMessageBox(appPath, prompt, true, DialogSkin::kOkSound, DialogSkin::kCancelSound))
            return {};
        // A drive's root is where its disc is mounted, so a disc inserted
        // while the user was asked shows up only in a new list; a drive
        // removed meanwhile simply leaves it.
        drives = ListCdDrives();
    }
}

DiscLocation GetDiscLocation(KIVDatabase& db, const QString& folder)
{
    DiscLocation location;
    auto rs = db.OpenRsFullUpdate(
        QStringLiteral("SELECT volumelabel, message FROM cdlocations WHERE path = ? COLLATE NOCASE"), {folder});
    if (!rs)
        return location;
    // A null cell reads as "", which is what a failed read of the label
    // gives too.
    if (rs->recordCount() == 1) {
        location.volumeLabel = rs->field(QStringLiteral("volumelabel")).toString();
        location.message = rs->field(QStringLiteral("message")).toString();
        FillPlaceholders(location.message, GetData(db, QStringLiteral("team_name")));
    }
    rs->close();
    return location;
}

QStringList ListCdDrives()
{
    return service<Drives>().opticalDriveRoots();
}

QString GetVolumeLabel(const QString& driveRoot)
{
    return service<Drives>().volumeLabel(driveRoot);
}

QString TrimAtNul(QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    const QString before = nul < 0 ? text : text.left(nul);
    text = nul < 0 ? QString() : text.mid(nul + 1);
    return before;
}

bool OpenDocument(const QString& target, bool webAddress)
{
    QUrl document;
    if (webAddress) {
        document = QUrl(QStringLiteral("http://") + target);
    } else {
        // An address with a scheme opens as it is; anything else is a
        // title path to a file, made absolute (against the working folder,
        // as the desktop would) because a relative file address means
        // nothing to the program that opens it.
        const QUrl address(target);
        document = address.scheme().size() > 1 ? address
                                               : QUrl::fromLocalFile(QFileInfo(LocalPath(target)).absoluteFilePath());
    }
    const int failure = service<DocumentOpener>().open(document);
    if (failure != 0)
        service<MessagePresenter>().showMessage({QString::number(failure), QStringLiteral("Execute failed")});
    return failure == 0;
}

} // namespace kiv
