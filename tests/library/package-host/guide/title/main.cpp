// Writes the small title folder the guide's hosts run on: its content
// database, skins, sounds, a page and stand-ins for its videos.
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/platform/DatabaseEngine.h>
#include <KIVCommon2/platform/KivError.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <stdexcept>

namespace {

QString folder; // the title folder, ending with '/'

// Title files are named with backslashes, as the content database names them.
QString pathOf(QString name)
{
    const QString path = folder + name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void writeFile(const QString& name, const QByteArray& contents)
{
    QFile file(pathOf(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}

// Pictures may be PNG, JPEG or BMP under any name: the library looks at the contents.
void writePicture(const QString& name, QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    if (!picture.save(pathOf(name), "PNG"))
        throw std::runtime_error("cannot write " + name.toStdString());
}

// A wave file: a tenth of a second of silence, 16-bit mono at 22050 Hz.
QByteArray silence()
{
    const quint32 dataBytes = 4410;
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    return wave + QByteArray(dataBytes, '\0');
}

void writeDatabase()
{
    // Keyed with the title password, as every title is.
    QFile::remove(folder + QStringLiteral("data.kiv"));
    auto db = kiv::service<kiv::DatabaseEngine>().create(folder + QStringLiteral("data.kiv"), kiv::ContentPassword());
    db->execute(QStringLiteral(
        "CREATE TABLE strings (id TEXT PRIMARY KEY, field TEXT);"
        "CREATE TABLE data (id TEXT PRIMARY KEY, field TEXT);"
        "CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT);"
        "INSERT INTO data VALUES ('registrypath', 'Software\\Orvane Darive\\Harbour Town'), ('teamid', '1'),"
        "  ('team_name', 'Harbour Town');"
        "INSERT INTO strings VALUES ('start_caption', 'Harbour Town: the official guide');"
        "INSERT INTO cdlocations VALUES ('3\\v', 'HARBOUR_2', 'Please insert the %1 disc 2 and click OK.');"
        // A tour of two places: the gate leads up to the stand, the stand back down.
        "CREATE TABLE videotour (videoId INTEGER, videoName TEXT, n INTEGER, s INTEGER, w INTEGER, e INTEGER,"
        "  nw INTEGER, sw INTEGER, ne INTEGER, se INTEGER, upstairs INTEGER, downstairs INTEGER,"
        "  invisible INTEGER, soundFX TEXT, orderid INTEGER);"
        "INSERT INTO videotour VALUES (1, 'Gate', 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, NULL, 1),"
        "  (2, 'Stand', -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 'whistle', 2);"
        // The launcher's games: the picture gallery and the quiz.
        "CREATE TABLE games (id INTEGER, include INTEGER, printroom INTEGER, orderid INTEGER, game TEXT);"
        "INSERT INTO games VALUES (5, 1, 0, 1, 'Gallery'), (7, 1, 0, 2, 'Quiz');"
        // The junior guess-who: the people and their pictures (2\p0001101.jpg, ...).
        "CREATE TABLE \"2\" (id INTEGER, Title TEXT);"
        "INSERT INTO \"2\" VALUES (1, 'Ann Keeper'), (2, 'Bob Back'), (3, 'Cy Striker');"
        "CREATE TABLE \"2media\" (id INTEGER, mediatype TEXT, screenid INTEGER, mediaid INTEGER);"
        "INSERT INTO \"2media\" VALUES (1, 'p', 1, 1), (2, 'p', 1, 1), (3, 'p', 1, 1);"));
    db->close();
}

void writeFiles()
{
    for (const char* look : {"up", "down", "cover_plate", "no_entry"})
        writePicture(QStringLiteral("data3\\b\\%1.kiv").arg(QLatin1String(look)), {57, 57}, Qt::darkRed);
    // The information window's skin: its background and close button.
    writePicture(QStringLiteral("data3\\ax_console_7_web.kiv"), {576, 496}, Qt::darkBlue);
    writePicture(QStringLiteral("data3\\b\\c7_b1_up.kiv"), {63, 63}, Qt::gray);
    writePicture(QStringLiteral("data3\\b\\c7_b1_down.kiv"), {63, 63}, Qt::darkGray);
    writePicture(QStringLiteral("data3\\loading.kiv"), {320, 240}, Qt::black);
    writePicture(QStringLiteral("res\\loading.kiv"), {320, 240}, Qt::black);
    writePicture(QStringLiteral("media\\ground.kiv"), {320, 240}, Qt::darkGreen);
    for (int person = 1; person <= 3; ++person)
        writePicture(QStringLiteral("2\\p%1101.jpg").arg(person, 4, 10, QLatin1Char('0')), {120, 160}, Qt::gray);
    for (const char* effect : {"g1_s03", "g1_s08", "g1_s09", "g1_s11", "whistle"})
        writeFile(QStringLiteral("sound\\fx\\%1.kiv").arg(QLatin1String(effect)), silence());
    writeFile(QStringLiteral("sound\\music\\theme.kiv"), silence());
    writeFile(QStringLiteral("help\\info.htm"), "<h1>Harbour Town</h1><p>Founded in 1901.</p>");
    // Stand-ins: a real title has its MPEG or AVI files here.
    writeFile(QStringLiteral("3\\v1.kiv"), "the gate's video");
    writeFile(QStringLiteral("3\\v2.kiv"), "the stand's video");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: guide-title FOLDER\n");
        return 2;
    }
    folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    try {
        QDir().mkpath(folder);
        writeDatabase();
        writeFiles();
    } catch (const kiv::KivError& error) {
        std::fprintf(stderr, "guide-title: %s\n", qPrintable(error.description()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "guide-title: %s\n", error.what());
        return 1;
    }
    std::printf("guide-title: wrote %s\n", qPrintable(folder));
    return 0;
}
