#include "sound/MessagePageFile.h"

#include "common/kivFile.h"
#include "platform/KivError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace kiv {
namespace {

// Where pages may go, in order of preference.
QStringList pageFolders()
{
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders.append(runtime);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        folders.append(cache);
    return folders;
}

// What goes before the message: its encoding, and the title folder as the
// base of its relative addresses. A page that begins with a document type
// keeps it first, or browsers would lay it out in their quirks mode.
QByteArray pageText(const QString& message, const QString& titleFolder)
{
    QString folder = LocalPath(titleFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString base = QString::fromLatin1(QUrl::fromLocalFile(folder).toEncoded()).toHtmlEscaped();
    const QString head = QStringLiteral("<meta charset=\"utf-8\">\r\n<base href=\"%1\">\r\n").arg(base);
    static const QRegularExpression doctype(QStringLiteral(R"(^\s*<!doctype[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const qsizetype at = std::max<qsizetype>(0, doctype.match(message).capturedEnd());
    return (message.left(at) + (at > 0 ? QStringLiteral("\r\n") : QString()) + head + message.mid(at) +
            QStringLiteral("\r\n"))
        .toUtf8();
}

[[noreturn]] void cannotWrite()
{
    throw KivError::standard(ErrPathFileAccess);
}

} // namespace

MessagePageFile::MessagePageFile(qint32 setNumber) : setNumber_(setNumber) {}

MessagePageFile::~MessagePageFile() = default;

void MessagePageFile::create()
{
    for (const QString& folder : pageFolders()) {
        auto file = std::make_unique<QTemporaryFile>(
            QDir(folder).filePath(QStringLiteral("spon%1-XXXXXX.htm").arg(setNumber_)));
        if (file->open()) {
            file_ = std::move(file);
            return;
        }
    }
    cannotWrite();
}

void MessagePageFile::write(const QString& message, const QString& titleFolder)
{
    if (!file_)
        create();
    const QByteArray page = pageText(message, titleFolder);
    if (!file_->seek(0) || !file_->resize(0) || file_->write(page) != page.size() || !file_->flush())
        cannotWrite();
}

QString MessagePageFile::path() const
{
    return file_ ? file_->fileName() : QString();
}

} // namespace kiv
