#include "common/kivapp.h"
#include "common/KIVDatabase.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/TestTitle.h"

#include <functional>

using namespace kiv;

namespace {

class LookupTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
        title->addText(QStringLiteral("greeting"), QStringLiteral("Hello\r\nthere"));
        title->addText(QStringLiteral("nulltext"), QVariant());
        title->addData(QStringLiteral("team_name"), QStringLiteral("Rovers"));
        title->addData(QStringLiteral("nulldata"), QVariant());
        ASSERT_EQ(db.start(title->appPath()), QString());
    }

    std::unique_ptr<test::TestTitle> title;
    KIVDatabase db;
};

TEST_F(LookupTest, GetStringDefaults)
{
    struct Case {
        const char* id;
        QString defaultText;
        QString expected;
        bool reported;
    };
    const Case cases[] = {
        {"greeting", {}, QStringLiteral("Hello\r\nthere"), false},
        {"GREETING", {}, QStringLiteral("Hello\r\nthere"), false},
        {"nulltext", {}, {}, false},
        {"missing", {}, {}, true},
        {"missing", QStringLiteral("OPTIONAL"), {}, false},
        {"missing", QStringLiteral("fallback"), QStringLiteral("fallback"), false},
        {"greeting", QStringLiteral("fallback"), QStringLiteral("Hello\r\nthere"), false},
    };
    for (const Case& c : cases) {
        presenter_.messages.clear();
        EXPECT_EQ(GetString(db, QString::fromLatin1(c.id), c.defaultText), c.expected) << c.id;
        EXPECT_EQ(presenter_.messages.size(), c.reported ? 1 : 0) << c.id;
    }
}

TEST_F(LookupTest, MissingTextReportsNoCurrentRecord)
{
    GetString(db, QStringLiteral("cd_insert_title"));
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 3021, GetString cd_insert_title"));
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("No current record."));
    EXPECT_EQ(presenter_.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(presenter_.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(LookupTest, GetDataAnnouncesMissingIds)
{
    EXPECT_EQ(GetData(db, QStringLiteral("team_name"), true), QStringLiteral("Rovers"));
    EXPECT_EQ(GetData(db, QStringLiteral("nulldata"), true), QString());
    EXPECT_TRUE(presenter_.messages.isEmpty());
    EXPECT_EQ(GetData(db, QStringLiteral("absent"), false), QString());
    EXPECT_TRUE(presenter_.messages.isEmpty());
    EXPECT_EQ(GetData(db, QStringLiteral("absent"), true), QString());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Missing field absent in data table"));
    EXPECT_EQ(presenter_.messages[0].icon, MessageIcon::None);
}

// A host started on a folder without its database gets one message naming
// the file looked for, however many lookups and components try it.
TEST_F(LookupTest, AFolderWithoutItsDatabaseIsReportedOnceNamingTheFile)
{
    const QString nowhere = tempPath(QStringLiteral("nowhere"));
    KIVDatabase first;
    KIVDatabase second;
    EXPECT_NE(first.start(nowhere), QString());
    EXPECT_NE(second.start(nowhere + QStringLiteral("/")), QString());
    EXPECT_EQ(GetString(first, QStringLiteral("greeting")), QString());
    EXPECT_EQ(GetData(first, QStringLiteral("team_name")), QString());
    EXPECT_EQ(GetString(second, QStringLiteral("greeting"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    EXPECT_EQ(GetData(second, QStringLiteral("team_name")), QString());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 3024, OpenRsFullUpdate"));
    EXPECT_TRUE(presenter_.messages[0].text.contains(nowhere + QStringLiteral("/data.kiv")))
        << qPrintable(presenter_.messages[0].text);

    KIVDatabase elsewhere;
    elsewhere.start(tempPath(QStringLiteral("elsewhere")));
    GetString(elsewhere, QStringLiteral("greeting"));
    EXPECT_EQ(presenter_.messages.size(), 2) << "another file is another message";
    EXPECT_EQ(first.start(title->appPath()), QString());
    EXPECT_EQ(GetString(first, QStringLiteral("greeting")), QStringLiteral("Hello\r\nthere"));
}

TEST_F(LookupTest, MissingTableIsAFailedQuery)
{
    title->execute(QStringLiteral("DROP TABLE data"));
    EXPECT_EQ(GetData(db, QStringLiteral("team_name")), QString());
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 3078, OpenRsFullUpdate"));
    EXPECT_TRUE(presenter_.messages[1].title.startsWith(QStringLiteral("Unexpected Error 91, GetData team_name")));
}

TEST(FillPlaceholders, FillsFirstOccurrenceOfEach)
{
    struct Case {
        QString text, first, second, third, expected;
    };
    const Case cases[] = {
        {"Insert disc %1", "Rovers", "", "", "Insert disc Rovers"},
        {"%2 before %1", "one", "two", "", "two before one"},
        {"%1 and %1", "x", "", "", "x and %1"},
        {"%1%3", "%2", "mid", "end", "midend"},
        {"gone:%1.", "", "", "", "gone:."},
        {"none", "a", "b", "c", "none"},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(FillPlaceholders(text, c.first, c.second, c.third), c.expected) << qPrintable(c.text);
        EXPECT_EQ(text, c.expected) << "filled in place";
    }
}

TEST(StripCarriageReturns, RemovesOnlyTheCrOfPairs)
{
    EXPECT_EQ(StripCarriageReturns(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
    EXPECT_EQ(StripCarriageReturns(QStringLiteral("a\r\r\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(StripCarriageReturns(QStringLiteral("a\rb\n\r")), QStringLiteral("a\rb\n\r"));
    EXPECT_EQ(StripCarriageReturns(QString()), QString());
}

TEST_F(LookupTest, OpenRsFullUpdatePositionsOnFirstRow)
{
    auto one =
        db.OpenRsFullUpdate(QStringLiteral("SELECT field FROM data WHERE id = ?"), {QStringLiteral("team_name")});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->field(QStringLiteral("field")).toString(), QStringLiteral("Rovers"));
    auto none = db.OpenRsFullUpdate(QStringLiteral("SELECT field FROM data WHERE id = ?"), {QStringLiteral("x")});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEOF());
    EXPECT_EQ(none->recordCount(), 0);
    EXPECT_EQ(db.OpenRsFullUpdate(QStringLiteral("SELECT * FROM nowhere")), nullptr);
    EXPECT_EQ(presenter_.messages.size(), 1);
}

TEST_F(LookupTest, GetAllIdsCollectsOneColumn)
{
    title->execute(QStringLiteral("CREATE TABLE t (n, label); INSERT INTO t VALUES (3, 'a'), ('7', 'b'), (2.5, 'c')"));
    auto rs = db.OpenRsFullUpdate(QStringLiteral("SELECT * FROM t"));
    EXPECT_EQ(db.getAllIDs(*rs, QStringLiteral("N")), (QList<qint32>{3, 7, 2}));
    EXPECT_EQ(rs->absolutePosition(), 0);
    auto labels = db.OpenRsFullUpdate(QStringLiteral("SELECT label FROM t"));
    EXPECT_THROW(db.getAllIDs(*labels, QStringLiteral("label")), KivError);
}

TEST_F(LookupTest, UnicodeFolderIdsAndTextsRoundTrip)
{
    test::TestTitle unicode(tempPath(QStringLiteral("Tïtel ü 日本")));
    const QString id = QStringLiteral("ax_grüße_日本");
    const QString text = QStringLiteral("Grüße, 日本 \U0001F600 e\u0301\r\nzwei");
    unicode.addText(id, text);
    unicode.addData(id, text);
    KIVDatabase db2;
    ASSERT_EQ(db2.start(unicode.appPath()), QString());
    EXPECT_EQ(GetString(db2, id), text);
    EXPECT_EQ(GetData(db2, id), text);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(LookupTest, StartToleratesADoubledSeparatorAndReplacesTheDatabase)
{
    KIVDatabase again;
    EXPECT_EQ(again.start(title->appPath() + QStringLiteral("\\")), QString());
    EXPECT_EQ(again.start2(title->appPath(), QStringLiteral("fixtures.kiv")).isEmpty(), false);
    EXPECT_EQ(again.getDB(), nullptr) << "a failed start keeps nothing";
}

// An engine that refuses every file, as a machine without a usable one would.
class RefusingEngine : public DatabaseEngine {
public:
    std::unique_ptr<Database> open(const QString&, const QString&) override
    {
        throw KivError(ErrEngineNotAvailable, QStringLiteral("The content database engine is not available."));
    }
    std::unique_ptr<Database> create(const QString& path, const QString& password) override
    {
        return open(path, password);
    }
};

TEST_F(LookupTest, AnEngineThatFailsMakesStartReportAndLookupsFallBack)
{
    RefusingEngine refusing;
    ScopedService<DatabaseEngine> installed(refusing);
    KIVDatabase failing;
    EXPECT_EQ(failing.start(title->appPath()), QStringLiteral("The content database engine is not available."));
    EXPECT_EQ(GetString(failing, QStringLiteral("greeting"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    ASSERT_FALSE(presenter_.messages.isEmpty());
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 3447, OpenRsFullUpdate"));
    EXPECT_EQ(presenter_.messages.size(), 1);
}

} // namespace

// A lookup on a database nobody started is the lookup's own unexpected
// error; only a title file that did not open is said once, by the query.
TEST_F(LookupTest, ALookupOnADatabaseNeverStartedReportsObjectNotSet)
{
    KIVDatabase never;
    struct Case {
        std::function<QString()> lookup;
        QString expected;
        QString reportedTitle; // empty: nothing shown
    };
    const Case cases[] = {
        {[&] { return GetString(never, QStringLiteral("greeting")); },
         {},
         QStringLiteral("Unexpected Error 91, GetString greeting")},
        {[&] { return GetString(never, QStringLiteral("greeting"), QStringLiteral("OPTIONAL")); }, {}, {}},
        {[&] { return GetString(never, QStringLiteral("greeting"), QStringLiteral("fallback")); },
         QStringLiteral("fallback"),
         {}},
        {[&] { return GetData(never, QStringLiteral("team_name"), true); },
         {},
         QStringLiteral("Unexpected Error 91, GetData team_name")},
    };
    for (const Case& c : cases) {
        presenter_.messages.clear();
        EXPECT_EQ(c.lookup(), c.expected);
        ASSERT_EQ(presenter_.messages.size(), c.reportedTitle.isEmpty() ? 0 : 1) << qPrintable(c.reportedTitle);
        if (!c.reportedTitle.isEmpty()) {
            EXPECT_EQ(presenter_.messages[0].title, c.reportedTitle);
            EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Object variable or With block variable not set"));
        }
    }
}
