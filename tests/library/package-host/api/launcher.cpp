/*
 * Builds a small launcher title on disk, drives the games object through it, then removes the
 * folder. Navigation and persisted properties are verified with check, which ends the process on
 * failure, while direct window openings are merely reported through tryOpening. The title must be
 * written before start reads it, and navigation depends on the state left by the preceding start
 * or start2.
 */
#include "Api.h"

#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/games/games.h>
#include <KIVCommon2/platform/DatabaseEngine.h>
#include <KIVCommon2/platform/KivError.h>

#include <QDir>
#include <cstdio>

namespace api {
namespace {

using namespace kiv;

// A title offering three games and two print-room entries, one of a kind
// no print room has; without the games' skins, so their windows do not
// open and say why.
QString writeLauncherTitle(const QString& folder)
{
    // The file name is appended directly, so folder must end with a slash.
    QDir().mkpath(folder);
    auto db = service<DatabaseEngine>().create(folder + QStringLiteral("data.kiv"), ContentPassword());
    // One batch of statements. In each games row the third value marks a print-room entry and the
    // fourth gives its order, so 18 (order 1) precedes 12 (order 2) although it is inserted later.
    db->execute(QStringLiteral("CREATE TABLE strings (id TEXT, field TEXT);"
                               "CREATE TABLE data (id TEXT, field TEXT);"
                               "CREATE TABLE games (id INTEGER, include INTEGER, printroom INTEGER, orderid INTEGER, "
                               "game TEXT);"
                               "INSERT INTO games VALUES (7, 1, 0, 1, '');"
                               "INSERT INTO games VALUES (2, 1, 0, 2, '');"
                               "INSERT INTO games VALUES (5, 1, 0, 3, '');"
                               "INSERT INTO games VALUES (12, 1, 1, 2, 'Greetings');"
                               "INSERT INTO games VALUES (18, 1, 1, 1, 'Wallchart');"));
    db->close();
    return folder;
}

// A direct opening: it raises when the window cannot open.
void tryOpening(const char* what, const std::function<void()>& open)
{
    // Either outcome lets the run go on. Only KivError is caught; another exception type would
    // leave exerciseLauncher as well.
    try {
        open();
        std::printf("  games: %s opened\n", what);
    } catch (const KivError& error) {
        std::printf("  games: %s did not open: %s\n", what, qPrintable(error.description()));
    }
}

} // namespace

void exerciseLauncher(const Title& title)
{
    const QString app = writeLauncherTitle(title.appPath + QStringLiteral("launcher/"));
    games launcher;
    check(launcher.start(app).isNull() && launcher.getGameImage() == QStringLiteral("icp_7"), "games::start");
    QString key;
    // The key is an out parameter, holding "icp_" followed by the game id.
    launcher.moveNextGame(key);
    check(key == QStringLiteral("icp_12") && launcher.currentGameId() == 12, "games::moveNextGame");
    launcher.movePrevGame(key);
    check(key == QStringLiteral("icp_7"), "games::movePrevGame");
    check(launcher.showGame().isNull(), "games::showGame");
    // Starts the same object again with the flag set; the expected image belongs to entry 18, the
    // print-room row with the lowest orderid.
    check(launcher.start2(app, true).isNull() && launcher.getGameImage() == QStringLiteral("icp_18"), "games::start2");
    launcher.showGame(); // "Invalid calendard type selected - Wallchart"

    tryOpening("the quiz", [&] { launcher.showQuiz(); });
    tryOpening("guess-who", [&] { launcher.showGuessWho(); });
    tryOpening("the gallery", [&] { launcher.showPictureGallery(); });
    tryOpening("the puzzle", [&] { launcher.show8Puzzle(4); });
    tryOpening("the shop", [&] { launcher.showShop(); });
    tryOpening("the league fixtures", [&] { launcher.showLeaguePrintRoom(app, QStringLiteral("1")); });

    // Each setter gets back what its getter returned, so the values written to the bag below are
    // unchanged by these calls.
    launcher.setShopdir(launcher.shopdir());
    launcher.setShopExt(launcher.ShopExt());
    launcher.setPicGalleryPath(launcher.PicGalleryPath());
    launcher.setPicGalleryExt(launcher.PicGalleryExt());
    launcher.setGuesswho_directory(launcher.guesswho_directory());
    launcher.setGuesswho_table(launcher.guesswho_table());
    launcher.setGuesswho_fileext(launcher.guesswho_fileext());
    MemoryPropertyBag bag;
    launcher.writeProperties(bag);
    launcher.readProperties(bag);
    // The fallback passed is empty, so a key that writeProperties had not stored would fail the
    // comparison with "person".
    check(bag.readProperty(QStringLiteral("guesswho_table"), {}).toString() == QStringLiteral("person"),
          "games' persisted properties");
    QDir(app).removeRecursively();
}

} // namespace api
