// The content browser against its goals, on a generated content area of
// 10,000 records with 3 pages each and 2 screens of 2 items each:
// - type3.start (reading the records, filling the index, showing record 1
//   with its events) costs at most 1.5 times a host's own queries of the
//   same rows (its own SQLCipher connection, the key known, every field
//   read);
// - one moveNextRecord with its events costs at most twice the host's own
//   prepared queries of that record's pages and media;
// - filling the index window with the 10,000 records, beside filling a
//   QListView's QStringListModel with them (for information).
// Pass a word to run only the comparisons whose title holds it.
#include "BareContent.h"
#include "RatioReport.h"

#include "content/frmIndex.h"
#include "content/type3.h"
#include "platform/MessagePresenter.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <cstdio>

using namespace kiv;

namespace {

constexpr int kRecords = 10000;
constexpr int kPages = 3;
constexpr int kScreens = 2;
constexpr int kMoves = 200; // record moves timed together

struct Area {
    QTemporaryDir dir;
    QString appPath;

    Area()
    {
        qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/machine.json")));
        qputenv("KIV_USER_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/user.json")));
        test::TestTitle title(dir.path() + QStringLiteral("/title"));
        title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
        title.addText(QStringLiteral("ax_type3_pages_pages"), QStringLiteral("Page %1 of %2"));
        title.addText(QStringLiteral("ax_type3_pages_media"), QStringLiteral("%1 of %2"));
        title.execute(QStringLiteral("BEGIN"));
        title.execute(QStringLiteral("CREATE TABLE area (id INTEGER, Title TEXT, Level INTEGER, Url TEXT)"));
        title.execute(QStringLiteral("CREATE TABLE areatext (id INTEGER, pageid INTEGER, Title TEXT, Text TEXT)"));
        title.execute(QStringLiteral("CREATE TABLE areamedia (id INTEGER, screenid INTEGER, mediaid INTEGER, "
                                     "Title TEXT, altfilename TEXT, mediatype TEXT, PageRelationship INTEGER)"));
        // The keys a title's tables are looked up by.
        title.execute(QStringLiteral("CREATE INDEX area_id ON area (id)"));
        title.execute(QStringLiteral("CREATE INDEX areatext_id ON areatext (id, pageid)"));
        title.execute(QStringLiteral("CREATE INDEX areamedia_id ON areamedia (id, screenid, mediaid)"));
        for (int id = 1; id <= kRecords; ++id) {
            title.execute(QStringLiteral("INSERT INTO area VALUES (?, ?, ?, ?)"),
                          {id, QStringLiteral("Record %1 of the club's history").arg(id), 1 + id % 3,
                           id % 5 == 0 ? QVariant(QStringLiteral("rovers.example/%1").arg(id)) : QVariant()});
            for (int page = 1; page <= kPages; ++page)
                title.execute(
                    QStringLiteral("INSERT INTO areatext VALUES (?, ?, ?, ?)"),
                    {id, page, QStringLiteral("Page %1").arg(page),
                     QStringLiteral("The text of page %1 of record %2.\r\nA second line.").arg(page).arg(id)});
            for (int screen = 1; screen <= kScreens; ++screen) {
                title.execute(QStringLiteral("INSERT INTO areamedia VALUES (?, ?, 1, 'A picture', 'ground.kiv', "
                                             "'p', 0)"),
                              {id, screen});
                title.execute(QStringLiteral("INSERT INTO areamedia VALUES (?, ?, 2, 'A video', 'goal.kiv', 'v', ?)"),
                              {id, screen, screen});
            }
        }
        title.execute(QStringLiteral("COMMIT"));
        title.writeFile(QStringLiteral("media\\pground.kiv"), "a picture");
        title.writeFile(QStringLiteral("media\\vgoal.kiv"), "a video");
        title.writeFile(QStringLiteral("data3\\ax_console_3_index.kiv"), test::pngPicture({368, 496}, Qt::darkBlue));
        for (const char* button : {"c3_b1_up", "c3_b1_down", "c3_b2_up", "c3_b2_down"})
            title.writeFile(QStringLiteral("data3\\b\\%1.kiv").arg(QLatin1String(button)),
                            test::pngPicture({66, 62}, Qt::gray));
        title.close();
        appPath = title.appPath();
    }
};

// The host's queries of one record: its pages and both screens' media.
class BareRecord {
public:
    explicit BareRecord(const bench::BareConnection& connection)
        : pages_(connection, "SELECT * FROM areatext WHERE id = ? ORDER BY id, pageid"),
          media_(connection, "SELECT * FROM areamedia WHERE id = ? AND screenid = ? ORDER BY mediaid")
    {
    }
    void read(int id)
    {
        sqlite3_bind_int(pages_.get(), 1, id);
        bench::readEveryField(pages_.get());
        for (int screen = 1; screen <= kScreens; ++screen) {
            sqlite3_bind_int(media_.get(), 1, id);
            sqlite3_bind_int(media_.get(), 2, screen);
            bench::readEveryField(media_.get());
        }
    }

private:
    bench::BareStatement pages_;
    bench::BareStatement media_;
};

// The floor of start: read the records and record 1.
double bareStart(const bench::BareConnection& connection)
{
    return bench::secondsPerCall([&] {
        const bench::BareStatement records(connection, "SELECT * FROM area ORDER BY id");
        bench::readEveryField(records.get());
        BareRecord(connection).read(1);
    });
}

double bareMove(const bench::BareConnection& connection)
{
    BareRecord record(connection);
    int id = 1;
    return bench::secondsPerCall([&] { record.read(id = id % kRecords + 1); }, kMoves);
}

double browserMove(type3& browser)
{
    return bench::secondsPerCall(
        [&] {
            if (!browser.moveNextRecord())
                browser.moveFirst();
        },
        kMoves);
}

double bareFill(const QList<std::pair<QString, QString>>& entries)
{
    return bench::secondsPerCall([&] {
        QStringListModel model;
        QListView list;
        list.resize(272, 351);
        list.setUniformItemSizes(true);
        list.setModel(&model);
        QStringList names;
        for (const auto& [key, name] : entries)
            names.append(name);
        model.setStringList(names);
    });
}

double indexFill(const QList<std::pair<QString, QString>>& entries)
{
    return bench::secondsPerCall([&] {
        frmIndex index;
        for (const auto& [key, name] : entries)
            index.add(key, name, 2);
    });
}

// Nothing the benchmark does should ask anything.
class SilentPresenter : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message& message) override
    {
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(message.title), qPrintable(message.text));
        return MessageAnswer::Ok;
    }
    void showModal(QDialog&) override {}
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentPresenter presenter;
    ScopedService<MessagePresenter> presenterInstalled(presenter);
    const Area area;

    type3 browser;
    browser.setSTablePrefix(QStringLiteral("area"));
    browser.setSMediaPath(QStringLiteral("media\\"));
    browser.setIScreenCount(kScreens);
    // The host takes every event, as it would to show them.
    int events = 0;
    QObject::connect(&browser, &type3::evRecordChange, [&events](QString&, bool&) { ++events; });
    QObject::connect(&browser, &type3::evTextPage, [&events](QString&, QString&, QString&) { ++events; });
    QObject::connect(&browser, &type3::evMedia,
                     [&events](qint16&, QString&, QString&, QString&, QString&, float&) { ++events; });
    browser.start(area.appPath);
    const bench::BareConnection connection(area.appPath);
    QList<std::pair<QString, QString>> entries;
    for (int id = 1; id <= kRecords; ++id)
        entries.append({QString::number(id), QStringLiteral("Record %1 of the club's history").arg(id)});

    bench::Comparison start;
    start.title = "type3.start, 10,000 records / own queries of the rows";
    start.baseline = [&] { return bareStart(connection); };
    start.subject = [&] { return bench::secondsPerCall([&] { browser.start(area.appPath); }); };
    start.goal = 1.5;
    bench::Comparison move;
    move.title = "one moveNextRecord with its events / own prepared queries";
    move.baseline = [&] { return bareMove(connection); };
    move.subject = [&] { return browserMove(browser); };
    move.goal = 2.0;
    bench::Comparison fill;
    fill.title = "filling the index with 10,000 records / QStringListModel";
    fill.baseline = [&] { return bareFill(entries); };
    fill.subject = [&] { return indexFill(entries); };
    return bench::runComparisons({start, move, fill}, bench::filterArgument(argc, argv));
}
