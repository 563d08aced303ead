/*
 * Builds a small title folder on disk for the host's exercises: a database with the title's texts,
 * settings and content tables, and the pictures, sounds, pages and media files beside it.
 * writeTitle does the work in that order, closes the database before it writes the files, and
 * hands back the folder as a Title. Pictures, sounds and media share the suffix .kiv whatever
 * their format. The ids, names and row values are fixtures that other exercises check literally,
 * so a change here can break a check there.
 */
#include "Api.h"

#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/platform/DatabaseEngine.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace api {
namespace {

// Makes the parent folders first, since QFile does not create them. Comparing the count written
// with the size catches a short write as well as the -1 of a failed one.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size(), "cannot write the title");
}

// A short silent wave sound: 44-byte header and a little data.
QByteArray waveSound()
{
    // Four bytes of tag and 40 zeros make the 44-byte header, and 4410 zeros follow, 4454 bytes in
    // all. Only the tag is filled in; the header's other fields stay zero.
    QByteArray bytes("RIFF");
    bytes.append(QByteArray(40, '\0'));
    bytes.append(QByteArray(4410, '\0'));
    return bytes;
}

} // namespace

void writePicture(const QString& path, QSize size, QColor colour)
{
    // A new QImage has undefined pixels until it is filled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The format has to be named: QImage would otherwise guess it from the suffix, and .kiv is not
    // one it knows.
    check(image.save(path, "PNG"), "cannot write a picture");
}

Title writeTitle(const QString& folder)
{
    // The path ends in a slash, so callers append relative names directly: the folder /tmp/t gives
    // /tmp/t/ and then /tmp/t/data.kiv.
    const QString app = QDir(folder).absolutePath() + QLatin1Char('/');
    // An old database has to go first: the CREATE TABLE statements have no IF NOT EXISTS and fail
    // on tables that are already there. With no old file, remove just returns false, which is
    // ignored.
    QFile::remove(app + QStringLiteral("data.kiv"));
    auto db = kiv::service<kiv::DatabaseEngine>().create(app + QStringLiteral("data.kiv"), kiv::ContentPassword());
    // The id is the primary key in strings and data, so inserting the same id twice fails. The two
    // ax_type3_pages rows go in with the content records, and the list of texts further down must
    // not repeat them.
    db->execute(QStringLiteral("CREATE TABLE strings (id TEXT PRIMARY KEY, field TEXT);"
                               "CREATE TABLE data (id TEXT PRIMARY KEY, field TEXT);"
                               "CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT);"
                               "CREATE TABLE TeamSelection (id INTEGER, Description TEXT, teamid INTEGER);"));
    // The content records of one area, for the content data's exercise (the
    // library only reads titles: they are written here, as they are made).
    db->execute(QStringLiteral(
        "CREATE TABLE area (id INTEGER, Title TEXT, Level INTEGER, Url TEXT);"
        "CREATE TABLE areatext (id INTEGER, pageid INTEGER, Title TEXT, Text TEXT);"
        "CREATE TABLE areamedia (id INTEGER, screenid INTEGER, mediaid INTEGER, Title TEXT, altfilename TEXT, "
        "mediatype TEXT, PageRelationship INTEGER);"
        "INSERT INTO area VALUES (4, 'Founded', NULL, 'rovers.example');"
        "INSERT INTO areatext VALUES (4, 1, 'Page', 'Text');"
        "INSERT INTO areamedia VALUES (4, 1, 2, 'Photo', NULL, 'p', 1);"
        // A second record on level 2 with two pages and two media, and the
        // page header texts, for the content browser's exercise.
        "INSERT INTO area VALUES (9, 'Legends', 2, NULL);"
        "INSERT INTO areatext VALUES (9, 1, 'One', 'First'), (9, 2, 'Two', 'Second');"
        "INSERT INTO areamedia VALUES (9, 1, 1, 'Ground', 'ground.kiv', 'p', 2), "
        "(9, 1, 2, 'Goal', 'goal.kiv', 'v', 0);"
        "INSERT INTO strings VALUES ('ax_type3_pages_pages', 'Page %1 of %2'), "
        "('ax_type3_pages_media', '%1 of %2');"));
    // A tour of two places: 1 with a way of every kind to 2, and 2 leading
    // back left.
    db->execute(QStringLiteral(
        "CREATE TABLE videotour (videoId INTEGER, videoName TEXT, n INTEGER, s INTEGER, w INTEGER, e INTEGER, "
        "nw INTEGER, sw INTEGER, ne INTEGER, se INTEGER, upstairs INTEGER, downstairs INTEGER, "
        "invisible INTEGER, soundFX TEXT, orderid INTEGER);"
        "INSERT INTO videotour VALUES (1, 'Gate', 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 'bell', 1);"
        "INSERT INTO videotour VALUES (2, 'Hall', -1, -1, 1, -1, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, "
        "2);"));
    const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("sample_title"), QStringLiteral("API host")},
        {QStringLiteral("ax_frm_GuideJump_text"), QStringLiteral("Go to the guide?")},
        {QStringLiteral("ax_frm_GuideJump_check"), QStringLiteral("Do not ask again")},
        {QStringLiteral("addon_missing"), QStringLiteral("The add-on is not installed.")},
        {QStringLiteral("ax_sound_fx"), QStringLiteral("EFFECTS")},
        {QStringLiteral("ax_sound_music"), QStringLiteral("MUSIC")},
        {QStringLiteral("ax_sound_video"), QStringLiteral("VIDEO")},
        {QStringLiteral("ax_sound_ambient"), QStringLiteral("CROWD")},
        {QStringLiteral("ax_startup_mnu_Messages_team"), QStringLiteral("TEAM MESSAGES")},
        {QStringLiteral("ax_startup_mnu_Messages_sponsor"), QStringLiteral("SPONSOR MESSAGE")},
    };
    // Bound values spare the texts any SQL quoting.
    for (const auto& [id, text] : texts)
        db->execute(QStringLiteral("INSERT INTO strings VALUES (?, ?)"), {id, text});
    // teamid is stored as text here and matches the first TeamSelection row below, whose teamid is
    // the number 1.
    const QList<QPair<QString, QString>> data = {
        {QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\API Host")},
        {QStringLiteral("teamid"), QStringLiteral("1")},
        {QStringLiteral("team_name"), QStringLiteral("Rovers")},
    };
    for (const auto& [id, value] : data)
        db->execute(QStringLiteral("INSERT INTO data VALUES (?, ?)"), {id, value});
    // The C++ escape leaves one backslash, so the stored path is video followed by a single
    // backslash, which SQL takes literally.
    db->execute(QStringLiteral("INSERT INTO cdlocations VALUES ('video\\', 'DISC2', 'Insert disc 2')"));
    db->execute(QStringLiteral("INSERT INTO TeamSelection VALUES (1, 'First team', 1), (2, 'Youth team', 2)"));
    // Sponsor 1 has two messages and sponsor 2 has one, so a choice by sponsor and a choice by
    // date give different texts. The dates are year-month-day text, which sorts in date order.
    db->execute(QStringLiteral("CREATE TABLE sponsormessages (SponsorID INTEGER, messagedate TEXT, message TEXT);"
                               "INSERT INTO sponsormessages VALUES (1, '2001-01-01', '<p>Older</p>'), "
                               "(1, '2001-02-01', '<p>Newer</p>'), (2, '2001-01-01', '<p>Sponsor</p>')"));
    db->close();

    writePicture(app + QStringLiteral("data3/ax_console_12_noname.kiv"), {394, 171}, Qt::darkBlue);
    writePicture(app + QStringLiteral("data3/ax_console_12_guideselection.kiv"), {394, 171}, Qt::darkGreen);
    // The names expand to paths such as data3/b/c12_b1_up.kiv.
    for (const char* button : {"c12_b1_up", "c12_b1_down", "c12_b2_up", "c12_b2_down", "c12_b3_up", "c12_b3_down",
                               "c12_b4_closed", "up", "down", "disabled", "noentry"})
        writePicture(app + QStringLiteral("data3/b/%1.kiv").arg(QLatin1String(button)), {40, 30}, Qt::gray);
    for (const char* sound : {"g1_s03", "g1_s08", "g1_s09", "g1_s11"})
        writeFile(app + QStringLiteral("sound/fx/%1.kiv").arg(QLatin1String(sound)), waveSound());
    writeFile(app + QStringLiteral("sound/music/theme.kiv"), waveSound());
    // Plain text, not a real clip: it serves only where nothing decodes it.
    writeFile(app + QStringLiteral("video/clip.kiv"), "a media file");
    writeFile(app + QStringLiteral("readme.txt"), "a document");
    for (const char* background : {"ax_console_7_web", "ax_console_7_guide", "ax_console_2_teammess",
                                   "ax_console_2_sponsmess", "ax_console_2_shop"})
        writePicture(app + QStringLiteral("data3/%1.kiv").arg(QLatin1String(background)), {576, 496}, Qt::darkRed);
    for (const char* button :
         {"c7_b1_up", "c7_b1_down", "c2_b1_up", "c2_b1_down", "c2_b2_up", "c2_b2_down", "c2_b3_up", "c2_b3_down"})
        writePicture(app + QStringLiteral("data3/b/%1.kiv").arg(QLatin1String(button)), {63, 63}, Qt::gray);
    writeFile(app + QStringLiteral("help/info.htm"), "<p>About the club</p>");
    writeFile(app + QStringLiteral("help/print.htm"), "<p>Printing</p>");
    writeFile(app + QStringLiteral("shop/a.htm"), "<p>Shirt</p>");
    writeFile(app + QStringLiteral("shop/b.htm"), "<p>Scarf</p>");
    return {app};
}

} // namespace api
