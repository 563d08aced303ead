#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"
#include "platform/sqlcipher/KeyCache.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

using namespace kiv;

namespace {

const QString kPassword = QStringLiteral("q7bx2mw");

class DatabaseTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        file = tempPath(QStringLiteral("content.kiv"));
        auto db = service<DatabaseEngine>().create(file, kPassword);
        db->execute(QStringLiteral(
            "CREATE TABLE people (id INTEGER, Name TEXT COLLATE NOCASE, note TEXT COLLATE NOCASE);"
            "INSERT INTO people VALUES (1, 'Ann', NULL), (2, 'bob', ''), (3, 'Cid', 'x'), (4, 'ann', 'second');"
            "CREATE TABLE \"Order Details\" (\"2\" INTEGER, \"Unit Price\" REAL);"
            "CREATE VIEW adults AS SELECT * FROM people WHERE id > 1;"));
        db->close();
    }

    int errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const KivError& e) {
            return e.number();
        }
        return 0;
    }

    QString file;
};

TEST_F(DatabaseTest, OpensWithTheRightPasswordOnly)
{
    EXPECT_NO_THROW(service<DatabaseEngine>().open(file, kPassword));
    try {
        service<DatabaseEngine>().open(file, QStringLiteral("wrong"));
        FAIL() << "a wrong password opened the file";
    } catch (const KivError& e) {
        EXPECT_EQ(e.number(), ErrNotValidPassword);
        EXPECT_FALSE(e.description().contains(kPassword)) << "the password is never shown";
        EXPECT_TRUE(e.description().contains(file));
    }
}

TEST_F(DatabaseTest, FailuresToOpenHaveDescriptions)
{
    QFile content(file);
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    const QByteArray whole = content.readAll();
    struct Case {
        const char* name;
        QByteArray contents;
        int error;
    };
    const Case cases[] = {
        {"missing", {}, ErrFileNotFoundDb},
        {"empty", QByteArray(""), ErrNotValidPassword},
        {"text", QByteArray("this is not a database, only some text of some length"), ErrNotValidPassword},
        {"noise", QByteArray(4096, '\x5a'), ErrNotValidPassword},
        {"truncated", whole.left(whole.size() / 2048 * 1024), ErrUnrecognizedDatabase}};
    for (const Case& c : cases) {
        const QString path = tempPath(QString::fromLatin1(c.name) + QStringLiteral(".kiv"));
        if (c.error != ErrFileNotFoundDb) {
            ASSERT_TRUE(test::writeTestFile(path, c.contents));
        }
        try {
            service<DatabaseEngine>().open(path, kPassword);
            ADD_FAILURE() << c.name;
        } catch (const KivError& e) {
            EXPECT_EQ(e.number(), c.error) << c.name;
            EXPECT_FALSE(e.description().isEmpty()) << c.name;
        }
    }
}

TEST_F(DatabaseTest, PlainFilesOpenWithoutKey)
{
    const QString plain = tempPath(QStringLiteral("plain.kiv"));
    service<DatabaseEngine>()
        .create(plain, QString())
        ->execute(QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES (5);"));
    auto db = service<DatabaseEngine>().open(plain, kPassword);
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT a FROM t"))->field(0).toInt(), 5);
}

TEST_F(DatabaseTest, RowsKeepQueryOrderNullAndEmpty)
{
    auto db = service<DatabaseEngine>().open(file, kPassword);
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM people ORDER BY id"));
    ASSERT_EQ(rs->recordCount(), 4);
    EXPECT_FALSE(rs->isBOF());
    EXPECT_EQ(rs->field(QStringLiteral("NAME")).toString(), QStringLiteral("Ann")) << "names match without case";
    EXPECT_TRUE(rs->field(QStringLiteral("note")).isNull());
    rs->moveNext();
    EXPECT_FALSE(rs->field(QStringLiteral("note")).isNull());
    EXPECT_EQ(rs->field(QStringLiteral("note")).toString(), QString());
    EXPECT_EQ(rs->absolutePosition(), 1);
    rs->moveLast();
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 4);
    rs->moveNext();
    EXPECT_TRUE(rs->isEOF());
    EXPECT_EQ(rs->absolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs->field(QStringLiteral("id")); }), ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), ErrNoCurrentRecord);
    rs->setAbsolutePosition(2);
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 3);
    EXPECT_EQ(errorOf([&] { rs->setAbsolutePosition(4); }), ErrInvalidArgument);
    EXPECT_EQ(errorOf([&] { rs->field(QStringLiteral("nope")); }), ErrItemNotFound);
    rs->moveFirst();
    rs->movePrevious();
    EXPECT_TRUE(rs->isBOF());
    rs->close();
    EXPECT_EQ(errorOf([&] { rs->recordCount(); }), ErrObjectInvalid);
}

// A database that reads rows one by one the way any Database does when it
// has no way of its own: through openRecordset.
class RecordsetRows : public Database {
public:
    explicit RecordsetRows(std::unique_ptr<Database> db) : db_(std::move(db)) {}
    std::unique_ptr<Recordset> openRecordset(const QString& sql, const QVariantList& params) override
    {
        return db_->openRecordset(sql, params);
    }
    void execute(const QString& sql, const QVariantList& params) override { db_->execute(sql, params); }
    QueryDef queryDef(const QString& name) override { return db_->queryDef(name); }
    QStringList tableFieldNames(const QString& table) override { return db_->tableFieldNames(table); }
    QStringList tableNames() override { return db_->tableNames(); }
    void close() override { db_->close(); }
    QString filePath() const override { return db_->filePath(); }

private:
    std::unique_ptr<Database> db_;
};

// Rows visited one by one hold what a recordset holds, in its order, on
// the engine's own reading and on the general one alike; a visitor's
// exception ends the reading and leaves the query ready to run again.
TEST_F(DatabaseTest, RowsVisitedOneByOneHoldTheRecordsetsCells)
{
    RecordsetRows general(service<DatabaseEngine>().open(file, kPassword));
    auto own = service<DatabaseEngine>().open(file, kPassword);
    const QString sql = QStringLiteral("SELECT id, note, 1.5, x'00ff' FROM people WHERE id >= ? ORDER BY id DESC");
    const auto expected = own->openRecordset(sql, {2});
    for (Database* db : {own.get(), static_cast<Database*>(&general)}) {
        int row = 0;
        db->forEachRow(sql, {2}, [&](const QVariant* cells) {
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(cells[column], expected->valueAt(row, column)) << row << " " << column;
                EXPECT_EQ(cells[column].isNull(), expected->valueAt(row, column).isNull());
            }
            ++row;
        });
        EXPECT_EQ(row, 3);
        row = 0;
        EXPECT_THROW(db->forEachRow(sql, {2},
                                    [&](const QVariant*) {
                                        if (++row == 2)
                                            throw KivError::standard(ErrOverflow);
                                    }),
                     KivError);
        EXPECT_EQ(row, 2) << "the reading ended at the exception";
        EXPECT_EQ(db->openRecordset(sql, {3})->recordCount(), 2);
        EXPECT_EQ(
            errorOf([&] { db->forEachRow(QStringLiteral("SELECT nope FROM people"), {}, [](const QVariant*) {}); }),
            ErrTooFewParameters);
    }
}

TEST_F(DatabaseTest, EmptyResultIsAtBothEnds)
{
    auto db = service<DatabaseEngine>().open(file, kPassword);
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM people WHERE id = ?"), {99});
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_TRUE(rs->isEOF());
    EXPECT_TRUE(rs->isBOF());
    EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), ErrNoCurrentRecord);
}

TEST_F(DatabaseTest, ValuesAreBoundNeverJoined)
{
    auto db = service<DatabaseEngine>().open(file, kPassword);
    auto rs =
        db->openRecordset(QStringLiteral("SELECT * FROM people WHERE Name = ?"), {QStringLiteral("x' OR '1'='1")});
    EXPECT_EQ(rs->recordCount(), 0);
    rs = db->openRecordset(QStringLiteral("SELECT id FROM people WHERE Name = ? ORDER BY Name, id"),
                           {QStringLiteral("ANN")});
    EXPECT_EQ(rs->recordCount(), 2) << "text compares without regard to case";
}

TEST_F(DatabaseTest, FindSearchesByCriteria)
{
    auto db = service<DatabaseEngine>().open(file, kPassword);
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM people ORDER BY id"));
    rs->findFirst(Criteria::equals(QStringLiteral("name"), QStringLiteral("ANN")));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 1);
    rs->findNext(Criteria::equals(QStringLiteral("name"), QStringLiteral("ann")));
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 4);
    rs->findNext(Criteria::equals(QStringLiteral("name"), QStringLiteral("ann")));
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 4) << "a failed search keeps the current row";

    rs->findFirst(Criteria::isNull(QStringLiteral("note")));
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 1);
    rs->findFirst(Criteria::equals(QStringLiteral("note"), QString()));
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 2) << "null is not empty";
    rs->findFirst(Criteria::compare(QStringLiteral("id"), Criteria::Op::Greater, QStringLiteral("2")) &&
                  Criteria::compare(QStringLiteral("name"), Criteria::Op::Like, QStringLiteral("c*")));
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 3);
    rs->findLast(Criteria::compare(QStringLiteral("name"), Criteria::Op::Like, QStringLiteral("[ab]*")));
    EXPECT_EQ(rs->field(QStringLiteral("id")).toInt(), 4);
    EXPECT_EQ(errorOf([&] { rs->findFirst(Criteria::equals(QStringLiteral("missing"), 1)); }), ErrItemNotFound);
}

TEST_F(DatabaseTest, TablesWithAwkwardNames)
{
    auto db = service<DatabaseEngine>().open(file, kPassword);
    EXPECT_EQ(db->tableFieldNames(QStringLiteral("Order Details")),
              (QStringList{QStringLiteral("2"), QStringLiteral("Unit Price")}));
    EXPECT_EQ(db->tableFieldNames(QStringLiteral("people")).size(), 3);
    EXPECT_EQ(errorOf([&] { db->tableFieldNames(QStringLiteral("nope\"); DROP TABLE people; --")); }), ErrItemNotFound);
    EXPECT_EQ(db->tableNames(), (QStringList{QStringLiteral("Order Details"), QStringLiteral("people")}));
    EXPECT_EQ(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

TEST_F(DatabaseTest, StoredQueriesRunWithNamedParameters)
{
    {
        const std::shared_ptr<Database> db =
            SqlCipherDatabase::open(file, kPassword, SqlCipherDatabase::Access::ReadWrite);
        const QJsonArray params{QJsonObject{{"name", "Lowest Id"}, {"type", "long"}},
                                QJsonObject{{"name", "Who"}, {"type", "text"}}};
        db->execute(QStringLiteral(
            "CREATE TABLE kiv_querydefs (name TEXT COLLATE NOCASE PRIMARY KEY, sql TEXT, parameters TEXT)"));
        db->execute(QStringLiteral("INSERT INTO kiv_querydefs VALUES (?, ?, ?)"),
                    {QStringLiteral("qryPeople"),
                     QStringLiteral("SELECT id FROM people WHERE id >= ?1 AND Name LIKE ?2 ORDER BY id"),
                     QString::fromUtf8(QJsonDocument(params).toJson())});
    }
    auto db = service<DatabaseEngine>().open(file, kPassword);
    QueryDef q = db->queryDef(QStringLiteral("QRYPEOPLE"));
    q.setParameter(QStringLiteral("lowest id"), QStringLiteral("2"));
    q.setParameter(QStringLiteral("Who"), QStringLiteral("%n%"));
    auto rs = q.openRecordset();
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(0).toInt(), 4);
    EXPECT_EQ(errorOf([&] { q.setParameter(QStringLiteral("nope"), 1); }), ErrItemNotFound);
    EXPECT_EQ(errorOf([&] { q.setParameter(QStringLiteral("Lowest Id"), QStringLiteral("abc")); }), ErrTypeMismatch);
    EXPECT_EQ(db->queryDef(QStringLiteral("adults")).openRecordset()->recordCount(), 3) << "views are queries too";
    EXPECT_EQ(errorOf([&] { db->queryDef(QStringLiteral("none")); }), ErrItemNotFound);
}

TEST_F(DatabaseTest, StoredQueryOutlivesTheHandleItCameFrom)
{
    QueryDef adults = [&] {
        auto db = service<DatabaseEngine>().open(file, kPassword);
        QueryDef q = db->queryDef(QStringLiteral("adults"));
        db->close();
        return q;
    }();
    EXPECT_EQ(adults.openRecordset()->recordCount(), 3);
}

TEST_F(DatabaseTest, BadQueriesRaise)
{
    auto db = service<DatabaseEngine>().open(file, kPassword);
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("SELECT * FROM nowhere")); }), ErrTableNotFound);
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("SELECT nope FROM people")); }), ErrTooFewParameters);
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("SELEKT")); }), ErrSyntaxInExpression);
    db->close();
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("SELECT 1")); }), ErrObjectInvalid);
}

} // namespace

namespace {

TEST_F(DatabaseTest, HandlesShareAConnectionButCloseAlone)
{
    auto first = service<DatabaseEngine>().open(file, kPassword);
    auto second = service<DatabaseEngine>().open(file, kPassword);
    first->close();
    EXPECT_EQ(second->openRecordset(QStringLiteral("SELECT count(*) FROM people"))->field(0).toInt(), 4);
    EXPECT_THROW(service<DatabaseEngine>().open(file, QStringLiteral("wrong")), KivError)
        << "an open connection does not let another password in";
}

TEST_F(DatabaseTest, ReplacedFileIsOpenedAfresh)
{
    auto before = service<DatabaseEngine>().open(file, kPassword);
    QFile::remove(file);
    service<DatabaseEngine>()
        .create(file, kPassword)
        ->execute(QStringLiteral("CREATE TABLE other (x); INSERT INTO other VALUES (1);"));
    auto after = service<DatabaseEngine>().open(file, kPassword);
    EXPECT_EQ(after->tableNames(), QStringList{QStringLiteral("other")});
    EXPECT_EQ(before->tableNames().size(), 2) << "earlier handles keep the file they opened";
    ASSERT_TRUE(test::writeTestFile(file, QByteArray(2048, 'x')));
    EXPECT_THROW(service<DatabaseEngine>().open(file, kPassword), KivError)
        << "a file overwritten in place is checked again";
}

// A file keyed through the engine's own passphrase handling opens with the
// key derived here, and the other way round: both derive the same key.
TEST_F(DatabaseTest, KeysMatchTheEnginesPassphraseDerivation)
{
    const QString viaPassphrase = tempPath(QStringLiteral("passphrase.kiv"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(viaPassphrase).constData(), &db), SQLITE_OK);
    const QByteArray pass = kPassword.toUtf8();
    sqlite3_key(db, pass.constData(), int(pass.size()));
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (a); INSERT INTO t VALUES (42);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(service<DatabaseEngine>()
                  .open(viaPassphrase, kPassword)
                  ->openRecordset(QStringLiteral("SELECT a FROM t"))
                  ->field(0)
                  .toInt(),
              42);

    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    sqlite3_key(db, pass.constData(), int(pass.size()));
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM people", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 4);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The library only reads content: its connections refuse to write, and the
// file stays byte for byte as it was.
TEST_F(DatabaseTest, LibraryConnectionsNeverWrite)
{
    const QByteArray before = contentsOf(file);
    auto db = service<DatabaseEngine>().open(file, kPassword);
    EXPECT_NE(errorOf([&] { db->execute(QStringLiteral("DELETE FROM people")); }), 0);
    EXPECT_NE(errorOf([&] { db->execute(QStringLiteral("UPDATE people SET id = ?"), {7}); }), 0);
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT count(*) FROM people"))->field(0).toInt(), 4);
    db->close();
    EXPECT_EQ(contentsOf(file), before);
}

// A writer that died mid-transaction leaves a journal beside the file. A
// read-write open would roll it back into the file; the library reads the
// file as it stands and leaves both alone.
TEST_F(DatabaseTest, LeftoverJournalIsNeverRolledBack)
{
    const QString folder = tempPath(QStringLiteral("crashed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/data.kiv");
    const QString journal = copy + QStringLiteral("-journal");
    {
        // A writer in the middle of a change too large for its cache has
        // synced its journal of the original pages and written some changed
        // ones. Copied at that moment, file and journal are what a crash
        // leaves behind, with nobody holding the file's locks.
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &writer), SQLITE_OK);
        const QByteArray key = KeyCache::instance().rawKeySpec(kPassword, contentsOf(file).left(16));
        sqlite3_key(writer, key.constData(), int(key.size()));
        ASSERT_EQ(
            sqlite3_exec(writer,
                         "CREATE TABLE filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 40) INSERT INTO filler SELECT printf('%0500d', i) FROM n;"
                         "PRAGMA cache_size = 2; BEGIN IMMEDIATE; UPDATE filler SET x = printf('%0500d', -rowid);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        ASSERT_TRUE(QFile::copy(file, copy));
        ASSERT_TRUE(QFile::copy(file + QStringLiteral("-journal"), journal));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }
    const QByteArray contents = contentsOf(copy);
    const QByteArray journalContents = contentsOf(journal);
    ASSERT_FALSE(journalContents.isEmpty());
    const QDateTime modified = QFileInfo(copy).lastModified();
    {
        auto db = service<DatabaseEngine>().open(copy, kPassword);
        EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT count(*) FROM filler"))->field(0).toInt(), 40);
        EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT count(*) FROM people"))->field(0).toInt(), 4);
    }
    EXPECT_EQ(contentsOf(copy), contents);
    EXPECT_EQ(QFileInfo(copy).lastModified(), modified);
    EXPECT_EQ(contentsOf(journal), journalContents) << "the journal is left where it was";
}

} // namespace

// A sort larger than the engine's memory for it spills to a temporary
// file, made and unlinked at once in the engine's temporary folder. Pointed
// at the title's folder, a reader's sort leaves no trace there, while a
// connection that keeps temporary data in files does (which shows the
// folder is watched closely enough to see it).
TEST_F(DatabaseTest, ReadersKeepTemporaryDataInMemory)
{
    const QString folder = tempPath(QStringLiteral("title"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/data.kiv");
    ASSERT_TRUE(QFile::copy(file, copy));
    const char* sort = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                       "SELECT i, randomblob(1000) AS b FROM n ORDER BY b";
    sqlite3_temp_directory = sqlite3_mprintf("%s", QFile::encodeName(folder).constData());
    const auto changesOfFolderBy = [&](const std::function<void()>& work) {
        QFileSystemWatcher watcher({folder});
        int changes = 0;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&changes] { ++changes; });
        work();
        QCoreApplication::processEvents();
        return changes;
    };

    EXPECT_GT(changesOfFolderBy([&] {
                  sqlite3* db = nullptr;
                  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                            SQLITE_OK);
                  const QByteArray key = KeyCache::instance().rawKeySpec(kPassword, contentsOf(copy).left(16));
                  sqlite3_key(db, key.constData(), int(key.size()));
                  EXPECT_EQ(sqlite3_exec(db, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr), SQLITE_OK);
                  EXPECT_EQ(sqlite3_exec(db, sort, nullptr, nullptr, nullptr), SQLITE_OK);
                  sqlite3_close(db);
              }),
              0);
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(changesOfFolderBy([&] {
                  auto db = service<DatabaseEngine>().open(copy, kPassword);
                  EXPECT_EQ(db->openRecordset(QString::fromLatin1(sort))->recordCount(), 4000);
                  EXPECT_EQ(db->openRecordset(QStringLiteral("PRAGMA temp_store"))->field(0).toInt(), 2) << "in memory";
              }),
              0);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    sqlite3_free(sqlite3_temp_directory);
    sqlite3_temp_directory = nullptr;
}

// Preparing an open derives the key beforehand; the open that follows, or
// two preparations in a row, find it. A missing or plain file needs none.
TEST_F(DatabaseTest, PreparedOpensFindTheirKey)
{
    const QString plain = tempPath(QStringLiteral("plain.kiv"));
    service<DatabaseEngine>().create(plain, QString())->close();
    for (const QString& path : {tempPath(QStringLiteral("missing.kiv")), plain, file, file})
        EXPECT_NO_THROW(service<DatabaseEngine>().prepare(path, kPassword));
    auto db = service<DatabaseEngine>().open(file, kPassword);
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT count(*) FROM people"))->field(0).toInt(), 4);
    service<DatabaseEngine>().prepare(file, QStringLiteral("wrong"));
    EXPECT_EQ(errorOf([&] { service<DatabaseEngine>().open(file, QStringLiteral("wrong")); }), ErrNotValidPassword);
}
