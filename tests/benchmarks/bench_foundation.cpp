// Costs of the foundation against baselines measured in the same run: text
// lookup against a bare prepared lookup on the same file; the first start
// of a title, each in a fresh process, encrypted against plain and against
// the key derivation alone; a new connection with the key known; the
// settings store (a list is no worse than n log n: quadratic would be
// 10,000 times); text fitting on long texts.
//
//   bench_foundation [FILTER]   run the comparisons whose title holds FILTER
#include "RatioReport.h"

#include "common/KIVDatabase.h"
#include "common/kivTextManipulation.h"
#include "common/kivapp.h"
#include "platform/SettingsStore.h"
#include "platform/file/SettingsFile.h"
#include "platform/sqlcipher/KeyCache.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"
#include "support/TestTitle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

using namespace kiv;

namespace {

const QString kPassword = QStringLiteral("q7bx2mw");
const QString kBenchKey = QStringLiteral("Software\\Orvane Darive\\Bench");

// The titles of the run, made once by the parent process; fresh processes
// find them by the folder given on their command line.
struct Titles {
    QTemporaryDir dir;
    QString encrypted;
    QString plain;
    QString plainFile;
    Titles()
    {
        qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/machine.json")));
        qputenv("KIV_USER_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/user.json")));
        test::TestTitle title(dir.path() + QStringLiteral("/encrypted"));
        title.db().execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < 2000; ++i)
            title.addText(QStringLiteral("text_%1").arg(i), QStringLiteral("Caption number %1 of the title").arg(i));
        title.db().execute(QStringLiteral("COMMIT"));
        title.close();
        encrypted = title.appPath();

        test::TestTitle plainTitle(dir.path() + QStringLiteral("/plain"), QString());
        plainTitle.addText(QStringLiteral("text_1000"), QStringLiteral("Caption"));
        plainTitle.close();
        plain = plainTitle.appPath();
        plainFile = plain + QStringLiteral("data.kiv");
    }
};

Titles& titles()
{
    static Titles t;
    return t;
}

// --- The first start of a title, in a process of its own -------------------

// In the child: the seconds the first `kind` of this process costs.
double firstInThisProcess(const QString& kind, const QString& folder)
{
    QElapsedTimer timer;
    KIVDatabase db;
    timer.start();
    if (kind == QLatin1String("encrypted"))
        db.start(folder + QStringLiteral("/encrypted/"));
    else if (kind == QLatin1String("plain"))
        db.start(folder + QStringLiteral("/plain/"));
    else
        KeyCache::deriveKey(kPassword, QByteArray(16, '\x11'));
    return double(timer.nsecsElapsed()) / 1e9;
}

// The first `kind` measured in a fresh process: nothing of an earlier start
// (the shared connection, the derived key, OpenSSL's set-up) helps it.
double inFreshProcess(const char* kind)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--first"), QString::fromLatin1(kind), titles().dir.path()});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return 0;
    return child.readAllStandardOutput().trimmed().toDouble();
}

// --- Lookups ----------------------------------------------------------------

// The floor: one statement prepared once, bound, stepped and read to a
// QString, on the same encrypted file.
class BareLookup {
public:
    BareLookup()
    {
        const QString file = titles().encrypted + QStringLiteral("data.kiv");
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        const QByteArray key = KeyCache::instance().rawKeySpec(kPassword, f.read(16));
        sqlite3_key(db_, key.constData(), int(key.size()));
        sqlite3_prepare_v2(db_, "SELECT field FROM strings WHERE id = ?", -1, &stmt_, nullptr);
    }
    ~BareLookup()
    {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }

    QString operator()()
    {
        static const QByteArray id("text_1000");
        sqlite3_bind_text(stmt_, 1, id.constData(), int(id.size()), SQLITE_STATIC);
        QString text;
        if (sqlite3_step(stmt_) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 0)),
                                     sqlite3_column_bytes(stmt_, 0));
        sqlite3_reset(stmt_);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// --- The settings store -----------------------------------------------------

// A user settings file of `count` values under 100 keys, written whole.
QString settingsFileOf(int count)
{
    QJsonObject keys;
    for (int k = 0; k < 100; ++k) {
        QJsonObject values;
        for (int v = 0; v < count / 100; ++v)
            values.insert(QStringLiteral("Value%1").arg(v),
                          QJsonObject{{"type", "text"}, {"value", QStringLiteral("value %1 of %2").arg(v).arg(k)}});
        keys.insert(QStringLiteral("Software\\Bench\\Key%1").arg(k), values);
    }
    const QString file = titles().dir.path() + QStringLiteral("/list%1.json").arg(count);
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(QJsonObject{{"keys", keys}}).toJson());
    return file;
}

// The seconds a list of every value of the user file `file` takes.
double listing(const QString& file)
{
    const QByteArray previous = qgetenv("KIV_USER_SETTINGS");
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(file));
    const double seconds = bench::secondsPerCall([] { SettingsFile(SettingsRoot::User).list(QString()); });
    qputenv("KIV_USER_SETTINGS", previous);
    return seconds;
}

// Make the user file look modified a minute ago: reads then trust its
// identity instead of comparing its contents.
void settle(const QByteArray& file)
{
    struct timespec old[2]{};
    ::clock_gettime(CLOCK_REALTIME, &old[0]);
    old[0].tv_sec -= 60;
    old[1] = old[0];
    ::utimensat(AT_FDCWD, file.constData(), old, 0);
}

// --- Text fitting -------------------------------------------------------------

QString repeated(const QString& unit, qsizetype length)
{
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

std::vector<bench::Comparison> comparisons()
{
    std::vector<bench::Comparison> all;

    auto db = std::make_shared<KIVDatabase>();
    db->start(titles().encrypted);
    auto bare = std::make_shared<BareLookup>();
    all.push_back({"GetString of a stored text / bare prepared lookup",
                   [bare] { return bench::secondsPerCall([&] { (*bare)(); }, 2000); },
                   [db] { return bench::secondsPerCall([&] { GetString(*db, QStringLiteral("text_1000")); }, 2000); },
                   1.5});

    all.push_back({"first start in a fresh process, encrypted / plain", [] { return inFreshProcess("plain"); },
                   [] { return inFreshProcess("encrypted"); }});
    all.push_back({"first start in a fresh process, encrypted / derivation + 2 x plain",
                   [] { return inFreshProcess("derivation") + 2 * inFreshProcess("plain"); },
                   [] { return inFreshProcess("encrypted"); }, 1.0});
    all.push_back({"first start in a fresh process, encrypted / derivation alone",
                   [] { return inFreshProcess("derivation"); }, [] { return inFreshProcess("encrypted"); }});

    const QString encryptedFile = titles().encrypted + QStringLiteral("data.kiv");
    KeyCache::instance().rawKeySpec(kPassword, [&] {
        QFile f(encryptedFile);
        f.open(QIODevice::ReadOnly);
        return f.read(16);
    }());
    all.push_back(
        {"new connection with the key known, encrypted / plain",
         [] { return bench::secondsPerCall([] { SqlCipherDatabase::open(titles().plainFile, QString()); }, 50); },
         [encryptedFile] {
             return bench::secondsPerCall([&] { SqlCipherDatabase::open(encryptedFile, kPassword); }, 50);
         },
         3.0});

    for (int i = 0; i < 30; ++i)
        service<SettingsStore>().writeText(SettingsRoot::User, kBenchKey, QStringLiteral("Value%1").arg(i),
                                           QStringLiteral("-%1").arg(i * 100));
    const QByteArray userFile = qgetenv("KIV_USER_SETTINGS");
    const auto read = [] {
        return bench::secondsPerCall(
            [] { service<SettingsStore>().read(SettingsRoot::User, kBenchKey, QStringLiteral("Value17")); }, 200);
    };
    all.push_back({"settings read, just written / settled file",
                   [read, userFile] {
                       settle(userFile);
                       return read();
                   },
                   [read] {
                       service<SettingsStore>().writeText(SettingsRoot::User, kBenchKey, QStringLiteral("Value17"),
                                                          QStringLiteral("-1700"));
                       return read();
                   }});
    all.push_back({"settings write (lock, read, replace) / settled read",
                   [read, userFile] {
                       settle(userFile);
                       return read();
                   },
                   [] {
                       int i = 0;
                       return bench::secondsPerCall(
                           [&] {
                               service<SettingsStore>().writeText(SettingsRoot::User, kBenchKey,
                                                                  QStringLiteral("VolFX"),
                                                                  QString::number(-(++i % 10000)));
                           },
                           20);
                   }});
    const QString few = settingsFileOf(320);
    const QString many = settingsFileOf(32000);
    all.push_back({"settings list, 32,000 values / 320 values", [few] { return listing(few); },
                   [many] { return listing(many); }, 300.0, false, 5});

    auto context = std::make_shared<MeasureContext>();
    SelectMeasureFont(QStringLiteral("Arial"), 12, false, false, *context);
    auto huge = std::make_shared<QString>(repeated(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 10485760));
    auto caption = std::make_shared<QString>(huge->left(100));
    all.push_back(
        {"CountFittingChars at 300 px, 10,485,760 characters / 100",
         [context, caption] { return bench::secondsPerCall([&] { CountFittingChars(*context, *caption, 300); }, 200); },
         [context, huge] { return bench::secondsPerCall([&] { CountFittingChars(*context, *huge, 300); }, 200); },
         3.0});
    auto longText = std::make_shared<QString>(huge->left(32000));
    auto shortText = std::make_shared<QString>(huge->left(40));
    all.push_back({"FitTextToWidth at 300 px, 32,000 characters / 40",
                   [context, shortText] {
                       return bench::secondsPerCall(
                           [&] { FitTextToWidth(*context, *shortText, 300, QStringLiteral("..."), true); }, 200);
                   },
                   [context, longText] {
                       return bench::secondsPerCall(
                           [&] { FitTextToWidth(*context, *longText, 300, QStringLiteral("..."), true); }, 200);
                   },
                   5.0});
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--first") {
        QCoreApplication app(argc, argv);
        std::printf("%.9f\n", firstInThisProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])));
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    titles();
    return bench::runComparisons(comparisons(), bench::filterArgument(argc, argv));
}
