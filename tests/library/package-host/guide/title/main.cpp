// Writes the small title folder the guide's hosts run on: its content
// database, the skins, sounds and texts of the library's windows, the
// start screen's button, sounds, a page and stand-ins for its videos.
// kiv-check passes it with the start screen.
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

// The texts of the library's windows: captions, messages and menu entries.
// %1, %2, ... are filled in by the window.
const char* const kTexts[][2] = {
    {"start_caption", "Harbour Town: the official guide"},
    // The sound settings menu.
    {"ax_sound_fx", "EFFECTS"},
    {"ax_sound_music", "MUSIC"},
    {"ax_sound_video", "VIDEO"},
    {"ax_sound_ambient", "CROWD"},
    {"ax_startup_mnu_Messages_team", "TEAM MESSAGES"},
    {"ax_startup_mnu_Messages_sponsor", "SPONSOR MESSAGE"},
    // The guide prompt and the disc prompt.
    {"ax_frm_GuideJump_text", "Would you like to see the guide to this screen?"},
    {"ax_frm_GuideJump_check", "Don't ask me again"},
    {"cd_insert_nocddrives", "This needs the title's disc, and this computer has no disc drive."},
    // The zoom screen's item count.
    {"ax_type3_pages_media", "%1 of %2"},
    // The games.
    {"ax_frmQuiz_levels", "Level"},
    {"ax_frmQuiz_reset", "Reset my scores"},
    {"ax_frmQuiz_selectlevel", "Choose a level to play."},
    {"ax_frmQuiz_level", "Playing level:"},
    {"ax_frmQuiz_highest_level", "Levels completed:"},
    {"ax_frmQuiz_rightsofarcurrent", "This time: %1 right, %2 wrong%3"},
    {"ax_frmQuiz_rightsofar", "All time: %1 right, %2 wrong%3"},
    {"ax_frmQuiz_nolevel", "Complete the levels before this one first."},
    {"ax_frmQuiz_changelevel", "Stop this level and start another?"},
    {"ax_frmQuiz_wrong", "Wrong! The right answer was:"},
    {"ax_frmQuiz_finished", "Well done! The next level is open."},
    {"ax_frmQuiz_congrats", "Congratulations: every level is done!"},
    {"ax_frmQuiz_zero", "Reset your scores and start again from level 1?"},
    {"ax_frmGuessWho_score", "Score:"},
    {"ax_frmGuessWho_round", "Picture"},
    {"ax_frmGuessWho_points", "points"},
    {"ax_frmGuessWho_hiscore", "Best:"},
    {"ax_frmGuessWho_start", "Guess who is behind the squares. Ready?"},
    {"ax_frmGuessWho_wrong", "Wrong player! Play again? Your score:"},
    {"ax_frmGuessWho_wronghiscore", "Wrong player, but a new best score! Play again? Your score:"},
    {"ax_frmGuessWho_finished", "You named them all! Play again? Your score:"},
    {"ax_frmGuessWho_finishedhiscore", "You named them all, and a new best score! Play again? Your score:"},
    {"ax_frmGuessWho_outoftime", "Out of time! Play again?"},
    {"ax_frmGuessWho_nocd", "The players' pictures are on the title's disc."},
    {"ax_frm8Puzzle_hiscore", "Fastest time:"},
    {"ax_frm8Puzzle_start", "Click the picture to start"},
    {"ax_frm8Puzzle_time", "Time:"},
    {"ax_frm8Puzzle_seconds", "seconds"},
    {"ax_frm8Puzzle_newhiscore", "Well done! That is a new fastest time."},
    // The print room.
    {"ax_c2_frmPrintRoom_nocd", "The print room's pictures are on the title's disc. Please insert it."},
    {"ax_c2_frmPrintRoom_browse", "My own picture..."},
    {"ax_c2_frmPrintRoom_none", "No background"},
    {"ax_c2_frmPrintRoom_yourmessage", "Your message"},
    {"ax_c2_frmPrintRoom_reverseprint", "Print it reversed, for an iron-on transfer"},
    {"ax_c2_frmPrintRoom_cantloadpicture", "Sorry, this picture cannot be loaded."},
};

// The backgrounds of the library's windows (data3\ax_console_<n>_<name>.kiv).
const char* const kWindowBackgrounds[] = {"1_video",   "2_pics",       "2_shop",  "2_sponsmess", "2_teammess",
                                          "3_index",   "7_games",      "7_guide", "7_web",       "12_guideselection",
                                          "12_noname", "21_canonprint"};

// The buttons of the library's windows (data3\b\<name>_up.kiv and _down.kiv):
// c<window>_b<button>, and the print room's own.
const char* const kWindowButtons[] = {"c1_b1", "c1_b2",  "c1_b3",  "c1_b4",  "c1_b5", "c1_b6", "c1_b7", "c1_b8",
                                      "c1_b9", "c2_b1",  "c2_b2",  "c2_b3",  "c2_b4", "c2_b5", "c3_b1", "c3_b2",
                                      "c7_b1", "c12_b1", "c12_b2", "c12_b3", "c_b1",  "print", "text",  "close"};

// The other pictures of the windows: the zoom screen's covers and arrow
// signs, the picture of an item without media, the message box's closed
// button, the print room's reverse box, the sliding puzzle's picture.
const char* const kWindowPictures[] = {"data3\\b\\b_covers.kiv",
                                       "data3\\b\\ax_b_media_left_stop.kiv",
                                       "data3\\b\\ax_b_media_right_stop.kiv",
                                       "data3\\pNULL.KIV",
                                       "data3\\b\\c12_b4_closed.kiv",
                                       "data3\\b\\cross.kiv",
                                       "data3\\b\\nocross.kiv",
                                       "data3\\puzzle.kiv"};

// The click sounds of the windows' buttons and the games' sounds.
const char* const kWindowSounds[] = {"g1_s03",  "g1_s08",  "g1_s09",  "g1_s10",  "g1_s11",  "g1_s12",  "g1_s13",
                                     "SC1_s02", "sc7_s02", "sc7_s03", "sc7_s04", "sc7_s05", "sc7_s06", "sc7_s07"};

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
        "INSERT INTO \"2media\" VALUES (1, 'p', 1, 1), (2, 'p', 1, 1), (3, 'p', 1, 1);"
        // The team selector's teams, the quiz, the print room's backgrounds
        // (none yet) and the sound menu's sponsor messages (none yet).
        "CREATE TABLE TeamSelection (id TEXT, Description TEXT, teamid INTEGER);"
        "INSERT INTO TeamSelection VALUES ('first', 'Harbour Town', 1);"
        "CREATE TABLE quiz (quizlevel INTEGER, questionid INTEGER, question TEXT, \"Right\" TEXT, wrong1 TEXT,"
        "  wrong2 TEXT);"
        "INSERT INTO quiz VALUES (1, 1, 'Where do Harbour Town play?', 'The Quay', 'The Mill', 'The Park');"
        "CREATE TABLE printcenter (directoryname TEXT, filename TEXT, English TEXT);"
        "CREATE TABLE sponsormessages (sponsorid INTEGER, messagedate TEXT, message TEXT);"));
    for (const auto& [id, text] : kTexts)
        db->execute(QStringLiteral("INSERT INTO strings VALUES (?, ?)"), {QLatin1String(id), QString::fromUtf8(text)});
    db->close();

    // The print room's fixture lists, a database of their own (none yet).
    QFile::remove(folder + QStringLiteral("fixtures.kiv"));
    auto fixtures =
        kiv::service<kiv::DatabaseEngine>().create(folder + QStringLiteral("fixtures.kiv"), kiv::ContentPassword());
    fixtures->execute(QStringLiteral(
        "CREATE TABLE fixtureselector (orderid INTEGER, description1 TEXT, passid TEXT, Startdate TEXT, Enddate TEXT);"
        "CREATE TABLE fixtures (passid TEXT, info1l TEXT, gmtdate TEXT, info2a TEXT, info2b TEXT);"));
    fixtures->close();
}

void writeFiles()
{
    for (const char* look : {"up", "down", "cover_plate", "no_entry"})
        writePicture(QStringLiteral("data3\\b\\%1.kiv").arg(QLatin1String(look)), {57, 57}, Qt::darkRed);
    // The skins of the library's windows.
    for (const char* window : kWindowBackgrounds)
        writePicture(QStringLiteral("data3\\ax_console_%1.kiv").arg(QLatin1String(window)), {576, 496}, Qt::darkBlue);
    for (const char* button : kWindowButtons) {
        writePicture(QStringLiteral("data3\\b\\%1_up.kiv").arg(QLatin1String(button)), {63, 63}, Qt::gray);
        writePicture(QStringLiteral("data3\\b\\%1_down.kiv").arg(QLatin1String(button)), {63, 63}, Qt::darkGray);
    }
    for (const char* picture : kWindowPictures)
        writePicture(QLatin1String(picture), {63, 63}, Qt::darkGray);
    writePicture(QStringLiteral("data3\\loading.kiv"), {320, 240}, Qt::black);
    writePicture(QStringLiteral("res\\loading.kiv"), {320, 240}, Qt::black);
    writePicture(QStringLiteral("media\\ground.kiv"), {320, 240}, Qt::darkGreen);
    // Person 1's first picture is 2\p0001101.jpg: the person's number in four
    // digits, then the picture's.
    for (int person = 1; person <= 3; ++person)
        writePicture(QStringLiteral("2\\p%1").arg(person, 4, 10, QLatin1Char('0')) + QStringLiteral("101.jpg"),
                     {120, 160}, Qt::gray);
    for (const char* effect : kWindowSounds)
        writeFile(QStringLiteral("sound\\fx\\%1.kiv").arg(QLatin1String(effect)), silence());
    writeFile(QStringLiteral("sound\\fx\\whistle.kiv"), silence());
    writeFile(QStringLiteral("sound\\music\\theme.kiv"), silence());
    writeFile(QStringLiteral("help\\info.htm"), "<h1>Harbour Town</h1><p>Founded in 1901.</p>");
    writeFile(QStringLiteral("help\\print.htm"), "<h1>Printing</h1><p>Choose a page, then Print.</p>");
    // The print room's pictures are installed (none yet).
    writeFile(QStringLiteral("print\\installed.txt"), "Harbour Town print room pictures\n");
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
