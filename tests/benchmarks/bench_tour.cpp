// The tour control against its goals, on generated tours of 10,000 and
// 100,000 places: videoNav.start costs at most 1.5 times what a host
// spends without the library on the same work (its own SQLCipher
// connection, the key known, querying the rows in order, keeping each
// place's links and filling a QListView's QStringListModel with the
// visible ones), and one go move at most twice a bare prepared lookup of
// the place by id on the table's index.
//
//   bench_tour [FILTER]   run the comparisons whose title holds FILTER
#include "BareContent.h"
#include "RatioReport.h"

#include "builder/TourTable.h"
#include "support/TestTitle.h"
#include "video/videoNav.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include <memory>

using namespace kiv;
using bench::BareConnection;
using bench::textOf;

namespace {

constexpr int kRowLength = 100; // places per row of the generated grid

// A grid of places: left and right along a row, up and down between rows,
// diagonals on every other place, stairs every tenth, one in ten invisible.
struct Tour {
    QTemporaryDir dir;
    QString appPath;

    explicit Tour(int places)
    {
        qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/machine.json")));
        qputenv("KIV_USER_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/user.json")));
        test::TestTitle title(dir.path() + QStringLiteral("/title"));
        const auto link = [places](int id) { return id >= 1 && id <= places ? QVariant(id) : QVariant(-1); };
        QList<title::TourPlace> rows;
        rows.reserve(places);
        for (int id = 1; id <= places; ++id) {
            const bool diagonal = id % 2 == 0;
            rows.append({.videoId = id,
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
        title::writeTourTable(title, QStringLiteral("videotour"), rows);
        title.execute(QStringLiteral("COMMIT"));
        // The videos of the places the runs visit.
        for (int id = 1; id <= 2; ++id)
            title.writeFile(QStringLiteral("3\\v%1.kiv").arg(id), "a video");
        title.close();
        appPath = title.appPath();
    }
};

// What a host keeps of a place without the library.
struct BarePlace {
    int videoId;
    int links[10];
    bool invisible;
    QString name;
    QString sound;
};

// The floor of start: query the rows in order, keep every place with its
// links, and fill the list with the visible ones.
double bareStart(const BareConnection& connection, QStringListModel& model)
{
    return bench::secondsPerCall([&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection.handle(),
                           "SELECT videoId, videoName, n, s, w, e, nw, sw, ne, se, upstairs, downstairs, invisible, "
                           "soundFX FROM videotour ORDER BY orderid",
                           -1, &stmt, nullptr);
        std::vector<BarePlace> places;
        QStringList names;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            BarePlace place{
                sqlite3_column_int(stmt, 0), {}, sqlite3_column_int(stmt, 12) != 0, textOf(stmt, 1), textOf(stmt, 13)};
            for (int link = 0; link < 10; ++link)
                place.links[link] =
                    sqlite3_column_type(stmt, 2 + link) == SQLITE_NULL ? -1 : sqlite3_column_int(stmt, 2 + link);
            if (!place.invisible)
                names.append(place.name);
            places.push_back(std::move(place));
        }
        sqlite3_finalize(stmt);
        model.setStringList(names);
        benchmark::DoNotOptimize(places.data());
    });
}

// The floor of a move: one place by id through the table's index, its
// fields read, on a statement prepared once.
double bareLookup(const BareConnection& connection)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(connection.handle(), "SELECT * FROM videotour WHERE videoId = ?", -1, &stmt, nullptr);
    int id = 1;
    const double seconds = bench::secondsPerCall(
        [&] {
            id = 3 - id;
            sqlite3_bind_int(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(textOf(stmt, 1));
                for (int column = 2; column < sqlite3_column_count(stmt); ++column)
                    benchmark::DoNotOptimize(sqlite3_column_int(stmt, column));
            }
            sqlite3_reset(stmt);
        },
        2000);
    sqlite3_finalize(stmt);
    return seconds;
}

// One move, back and forth between two neighbours.
double goMove(videoNav& nav)
{
    return bench::secondsPerCall(
        [&] { benchmark::DoNotOptimize(nav.getVideoID() == 1 ? nav.goRight() : nav.goLeft()); }, 2000);
}

// A tour of that size with the host's and the control's side of it, made
// when a comparison first runs.
struct TourSides {
    explicit TourSides(int places) : tour(places), connection(tour.appPath)
    {
        list.setModel(&model);
        list.resize(320, 240);
        // The host reacts to every move, as it would to show its buttons.
        QObject::connect(&nav, &videoNav::videoChange,
                         [this](QString&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&,
                                QString&) { ++changes; });
        nav.start(tour.appPath);
    }
    Tour tour;
    BareConnection connection;
    QStringListModel model;
    QListView list;
    videoNav nav;
    int changes = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<bench::Comparison> comparisons;
    for (const int places : {10000, 100000}) {
        auto sides = std::make_shared<std::unique_ptr<TourSides>>();
        const auto made = [sides, places]() -> TourSides& {
            if (!*sides)
                *sides = std::make_unique<TourSides>(places);
            return **sides;
        };
        const QString count = QLocale(QLocale::English).toString(places);
        comparisons.push_back(
            {QStringLiteral("videoNav.start, %1 places / bare query + list fill").arg(count).toStdString(),
             [made] { return bareStart(made().connection, made().model); },
             [made] {
                 TourSides& s = made();
                 return bench::secondsPerCall([&] { s.nav.start(s.tour.appPath); });
             },
             1.5, false, places > 10000 ? 7 : 11});
        comparisons.push_back(
            {QStringLiteral("one go move, %1 places / bare lookup of the place by id").arg(count).toStdString(),
             [made] { return bareLookup(made().connection); }, [made] { return goMove(made().nav); }, 2.0});
    }
    return bench::runComparisons(comparisons, bench::filterArgument(argc, argv));
}
