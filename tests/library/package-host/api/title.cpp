#include "Api.h"

#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/platform/DatabaseEngine.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace api {
namespace {

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size(), "cannot write the title");
}

void writePicture(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    check(image.save(path, "PNG"), "cannot write a picture");
}

// A short silent wave sound: 44-byte header and a little data.
QByteArray waveSound()
{
    QByteArray bytes("RIFF");
    bytes.append(QByteArray(40, '\0'));
    bytes.append(QByteArray(4410, '\0'));
    return bytes;
}

} // namespace

Title writeTitle(const QString& folder)
{
    const QString app = QDir(folder).absolutePath() + QLatin1Char('/');
    QFile::remove(app + QStringLiteral("data.kiv"));
    auto db = kiv::service<kiv::DatabaseEngine>().create(app + QStringLiteral("data.kiv"), kiv::ContentPassword());
    db->execute(QStringLiteral("CREATE TABLE strings (id TEXT PRIMARY KEY, field TEXT);"
                               "CREATE TABLE data (id TEXT PRIMARY KEY, field TEXT);"
                               "CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT);"
                               "CREATE TABLE TeamSelection (id INTEGER, Description TEXT, teamid INTEGER);"));
    const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("sample_title"), QStringLiteral("API host")},
        {QStringLiteral("ax_frm_GuideJump_text"), QStringLiteral("Go to the guide?")},
        {QStringLiteral("ax_frm_GuideJump_check"), QStringLiteral("Do not ask again")},
        {QStringLiteral("addon_missing"), QStringLiteral("The add-on is not installed.")},
    };
    for (const auto& [id, text] : texts)
        db->execute(QStringLiteral("INSERT INTO strings VALUES (?, ?)"), {id, text});
    const QList<QPair<QString, QString>> data = {
        {QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\API Host")},
        {QStringLiteral("teamid"), QStringLiteral("1")},
        {QStringLiteral("team_name"), QStringLiteral("Rovers")},
    };
    for (const auto& [id, value] : data)
        db->execute(QStringLiteral("INSERT INTO data VALUES (?, ?)"), {id, value});
    db->execute(QStringLiteral("INSERT INTO cdlocations VALUES ('video\\', 'DISC2', 'Insert disc 2')"));
    db->execute(QStringLiteral("INSERT INTO TeamSelection VALUES (1, 'First team', 1), (2, 'Youth team', 2)"));
    db->close();

    writePicture(app + QStringLiteral("data3/ax_console_12_noname.kiv"), {394, 171}, Qt::darkBlue);
    writePicture(app + QStringLiteral("data3/ax_console_12_guideselection.kiv"), {394, 171}, Qt::darkGreen);
    for (const char* button : {"c12_b1_up", "c12_b1_down", "c12_b2_up", "c12_b2_down", "c12_b3_up", "c12_b3_down",
                               "c12_b4_closed", "up", "down", "disabled", "noentry"})
        writePicture(app + QStringLiteral("data3/b/%1.kiv").arg(QLatin1String(button)), {40, 30}, Qt::gray);
    for (const char* sound : {"g1_s03", "g1_s08", "g1_s09", "g1_s11"})
        writeFile(app + QStringLiteral("sound/fx/%1.kiv").arg(QLatin1String(sound)), waveSound());
    writeFile(app + QStringLiteral("sound/music/theme.kiv"), waveSound());
    writeFile(app + QStringLiteral("video/clip.kiv"), "a media file");
    writeFile(app + QStringLiteral("readme.txt"), "a document");
    return {app};
}

} // namespace api
