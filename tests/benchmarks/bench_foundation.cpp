// Costs of the foundation: text lookup against a bare prepared lookup on the
// same file, opening an encrypted title against an unencrypted copy (and the
// passphrase key derivation that opening avoids), and the settings store.
#include "RatioReport.h"

#include "common/KIVDatabase.h"
#include "common/kivapp.h"
#include "platform/DatabaseEngine.h"
#include "platform/SettingsStore.h"
#include "platform/sqlcipher/KeyCache.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"
#include "support/TestTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

using namespace kiv;

namespace {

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

void GetStringExisting(benchmark::State& state)
{
    KIVDatabase db;
    db.start(titles().encrypted);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetString(db, QStringLiteral("text_1000")));
}
BENCHMARK(GetStringExisting);

// The floor: one statement prepared once, bound, stepped and read to a
// QString, on the same encrypted file.
void BarePreparedLookup(benchmark::State& state)
{
    sqlite3* db = nullptr;
    const QString file = titles().encrypted + QStringLiteral("data.kiv");
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray key = KeyCache::instance().rawKeySpec(QStringLiteral("q7bx2mw"), f.read(16));
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT field FROM strings WHERE id = ?", -1, &stmt, nullptr);
    const QByteArray id("text_1000");
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_STATIC);
        QString text;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                     sqlite3_column_bytes(stmt, 0));
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(text);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BarePreparedLookup);

void StartEncryptedTitle(benchmark::State& state)
{
    for (auto _ : state) {
        KIVDatabase db;
        benchmark::DoNotOptimize(db.start(titles().encrypted));
    }
}
BENCHMARK(StartEncryptedTitle);

void StartUnencryptedCopy(benchmark::State& state)
{
    for (auto _ : state) {
        KIVDatabase db;
        benchmark::DoNotOptimize(db.start(titles().plain));
    }
}
BENCHMARK(StartUnencryptedCopy);

// The same without the process's shared connection: what a connection of
// its own costs on each kind of file.
void FreshConnectionEncrypted(benchmark::State& state)
{
    const QString file = titles().encrypted + QStringLiteral("data.kiv");
    for (auto _ : state)
        benchmark::DoNotOptimize(SqlCipherDatabase::open(file, QStringLiteral("q7bx2mw")));
}
BENCHMARK(FreshConnectionEncrypted);

void FreshConnectionPlain(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SqlCipherDatabase::open(titles().plainFile, QString()));
}
BENCHMARK(FreshConnectionPlain);

// What every open would cost if the passphrase were derived each time.
void PassphraseKeyDerivation(benchmark::State& state)
{
    const QByteArray salt(16, '\x11');
    for (auto _ : state)
        benchmark::DoNotOptimize(KeyCache::deriveKey(QStringLiteral("q7bx2mw"), salt));
}
BENCHMARK(PassphraseKeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reads right after the writes: a file changed in the last seconds is
// compared by contents on each read, so this is the slower of the two paths.
void SettingsRead(benchmark::State& state)
{
    titles();
    SettingsStore& store = service<SettingsStore>();
    for (int i = 0; i < 30; ++i)
        store.writeText(SettingsRoot::User, QStringLiteral("Software\\Orvane Darive\\Bench"),
                        QStringLiteral("Value%1").arg(i), QStringLiteral("-%1").arg(i * 100));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.read(SettingsRoot::User, QStringLiteral("Software\\Orvane Darive\\Bench"),
                                            QStringLiteral("Value17")));
}
BENCHMARK(SettingsRead);

// The same file once it has settled (modified a while ago): one stat per read.
void SettingsReadSettled(benchmark::State& state)
{
    titles();
    SettingsStore& store = service<SettingsStore>();
    store.writeText(SettingsRoot::User, QStringLiteral("Software\\Orvane Darive\\Bench"), QStringLiteral("Value17"),
                    QStringLiteral("-1700"));
    const QByteArray file = qgetenv("KIV_USER_SETTINGS");
    struct timespec old[2]{};
    ::clock_gettime(CLOCK_REALTIME, &old[0]);
    old[0].tv_sec -= 60;
    old[1] = old[0];
    ::utimensat(AT_FDCWD, file.constData(), old, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.read(SettingsRoot::User, QStringLiteral("Software\\Orvane Darive\\Bench"),
                                            QStringLiteral("Value17")));
}
BENCHMARK(SettingsReadSettled);

void SettingsWrite(benchmark::State& state)
{
    titles();
    SettingsStore& store = service<SettingsStore>();
    int i = 0;
    for (auto _ : state)
        store.writeText(SettingsRoot::User, QStringLiteral("Software\\Orvane Darive\\Bench"), QStringLiteral("VolFX"),
                        QString::number(-(++i % 10000)));
}
BENCHMARK(SettingsWrite);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runWithRatios(argc, argv,
                                {{"GetStringExisting", "BarePreparedLookup", 1.5},
                                 {"StartEncryptedTitle", "StartUnencryptedCopy", 3.0},
                                 {"FreshConnectionEncrypted", "FreshConnectionPlain", 0.0},
                                 {"StartEncryptedTitle", "PassphraseKeyDerivation/iterations:5", 0.0},
                                 {"SettingsRead", "SettingsReadSettled", 0.0}});
}
