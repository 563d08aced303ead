// The tour control against its goals, on a generated tour of 10,000 places:
// videoNav.start costs at most 1.5 times a bare query of the same rows and
// filling the list with the visible ones, and one go move at most twice a
// bare lookup of the place by id on the table's index.
#include "RatioReport.h"

#include "builder/TourTable.h"
#include "common/KIVDatabase.h"
#include "common/kivScrollbox.h"
#include "platform/Database.h"
#include "support/TestTitle.h"
#include "video/videoNav.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace kiv;

namespace {

constexpr int kPlaces = 10000;
constexpr int kRowLength = 100; // places per row of the generated grid

// A grid of places: left and right along a row, up and down between rows,
// diagonals on every other place, stairs every tenth, one in ten invisible.
struct Tour {
    QTemporaryDir dir;
    QString appPath;

    Tour()
    {
        qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/machine.json")));
        qputenv("KIV_USER_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/user.json")));
        test::TestTitle title(dir.path() + QStringLiteral("/title"));
        const auto link = [](int id) { return id >= 1 && id <= kPlaces ? QVariant(id) : QVariant(-1); };
        QList<title::TourPlace> places;
        places.reserve(kPlaces);
        for (int id = 1; id <= kPlaces; ++id) {
            const bool diagonal = id % 2 == 0;
            places.append({.videoId = id,
                           .videoName = QStringLiteral("Place %1 of the stadium tour").arg(id),
                           .n = link(id - kRowLength),
                           .s = link(id + kRowLength),
                           .w = link(id - 1),
                           .e = link(id + 1),
                           .nw = diagonal ? link(id - kRowLength - 1) : QVariant(),
                           .sw = diagonal ? link(id + kRowLength - 1) : QVariant(),
                           .ne = diagonal ? link(id - kRowLength + 1) : QVariant(),
                           .se = diagonal ? link(id + kRowLength + 1) : QVariant(),
                           .upstairs = id % 10 == 0 ? link(id + 5) : QVariant(),
                           .downstairs = id % 10 == 5 ? link(id - 5) : QVariant(),
                           .invisible = id % 10 == 7,
                           .soundFX = id % 3 == 0 ? QVariant(QStringLiteral("fx_%1").arg(id)) : QVariant(),
                           .orderid = id});
        }
        title.execute(QStringLiteral("BEGIN"));
        title::writeTourTable(title, QStringLiteral("videotour"), places);
        title.execute(QStringLiteral("COMMIT"));
        // The videos of the places the runs visit.
        for (int id : {1, 2})
            title.writeFile(QStringLiteral("3\\v%1.kiv").arg(id), "a video");
        title.close();
        appPath = title.appPath();
    }
};

// The floor of start: open the title, query the rows in order and list the
// visible ones, as a host would without the control.
double bareStart(const Tour& tour, kivScrollbox& list)
{
    return bench::secondsPerCall([&] {
        KIVDatabase db;
        db.start(tour.appPath);
        const auto rs = db.OpenRsFullUpdate(QStringLiteral("SELECT * FROM videotour ORDER BY orderid"));
        const int id = rs->fieldIndex(QStringLiteral("videoId"));
        const int name = rs->fieldIndex(QStringLiteral("videoName"));
        const int invisible = rs->fieldIndex(QStringLiteral("invisible"));
        list.clear();
        for (int row = 0; row < rs->recordCount(); ++row) {
            if (rs->valueAt(row, invisible).toInt() == 0)
                list.add(rs->valueAt(row, id).toString(), rs->valueAt(row, name).toString(), 2, false);
        }
        list.draw_items();
    });
}

// The floor of a move: one place by id through the table's index, its
// fields read.
double bareLookup(Database& db)
{
    int id = 1;
    return bench::secondsPerCall(
        [&] {
            id = 3 - id;
            const auto rs =
                db.openRecordset(QStringLiteral("SELECT * FROM videotour WHERE videoId = ?"), {QVariant(id)});
            for (int column = 0; column < rs->fieldNames().size(); ++column)
                benchmark::DoNotOptimize(rs->field(column));
        },
        2000);
}

// One move, back and forth between two neighbours.
double goMove(videoNav& nav)
{
    return bench::secondsPerCall(
        [&] { benchmark::DoNotOptimize(nav.getVideoID() == 1 ? nav.goRight() : nav.goLeft()); }, 2000);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Tour tour;
    kivScrollbox list;
    list.resize(320, 240);
    videoNav nav;
    // The host reacts to every move, as it would to show its buttons.
    int changes = 0;
    QObject::connect(&nav, &videoNav::videoChange,
                     [&changes](QString&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&,
                                QString&) { ++changes; });
    nav.start(tour.appPath);
    KIVDatabase lookupDb;
    lookupDb.start(tour.appPath);

    bench::Comparison start;
    start.title = "videoNav.start, 10,000 places vs query + list fill";
    start.baseline = [&] { return bareStart(tour, list); };
    start.subject = [&] { return bench::secondsPerCall([&] { nav.start(tour.appPath); }); };
    start.goal = 1.5;
    bench::Comparison move;
    move.title = "one go move vs a lookup of the place by id";
    move.baseline = [&] { return bareLookup(*lookupDb.getDB()); };
    move.subject = [&] { return goMove(nav); };
    move.goal = 2.0;
    return bench::runComparisons({start, move}, bench::filterArgument(argc, argv));
}
