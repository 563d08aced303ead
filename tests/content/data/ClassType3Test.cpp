#include "content/data/ClassType3.h"

#include "common/KIVDatabase.h"
#include "support/KivTest.h"
#include "support/TestTitle.h"

using namespace kiv;

namespace {

class ClassType3Test : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
    }

    // The three tables of an area, with the optional columns when asked.
    void createArea(bool withUrl = true, bool withPageRelation = true)
    {
        title->execute(QStringLiteral("CREATE TABLE history (id INTEGER, Title TEXT, Level INTEGER%1)")
                           .arg(withUrl ? QStringLiteral(", Url TEXT") : QString()));
        title->execute(QStringLiteral("CREATE TABLE historytext (id INTEGER, pageid INTEGER, Title TEXT, Text TEXT)"));
        title->execute(QStringLiteral("CREATE TABLE historymedia (id INTEGER, screenid INTEGER, mediaid INTEGER, "
                                      "Title TEXT, altfilename TEXT, mediatype TEXT%1)")
                           .arg(withPageRelation ? QStringLiteral(", PageRelationship INTEGER") : QString()));
    }

    void addMedia(const QVariantList& values)
    {
        title->execute(QStringLiteral("INSERT INTO historymedia VALUES (?, ?, ?, ?, ?, ?%1)")
                           .arg(values.size() == 7 ? QStringLiteral(", ?") : QString()),
                       values);
    }

    QList<typeType3> start()
    {
        EXPECT_EQ(db.start(title->appPath()), QString());
        return content.start(db, QStringLiteral("history"), QStringLiteral("historytext"),
                             QStringLiteral("historymedia"), QStringLiteral(".kiv"));
    }

    QStringList messageTitles() const
    {
        QStringList titles;
        for (const Message& message : presenter_.messages)
            titles.append(message.title);
        return titles;
    }

    std::unique_ptr<test::TestTitle> title;
    KIVDatabase db;
    ClassType3 content;
};

TEST_F(ClassType3Test, StartReadsTheRecordsById)
{
    createArea();
    title->execute(QStringLiteral("INSERT INTO history VALUES (12, 'The cup run', 2, 'rovers.example/cup'), "
                                  "(3, NULL, NULL, NULL), (7, 'Founded', 1, '')"));
    EXPECT_EQ(start(),
              (QList<typeType3>{{3, QString(), 1, QString()},
                                {7, QStringLiteral("Founded"), 1, QString()},
                                {12, QStringLiteral("The cup run"), 2, QStringLiteral("rovers.example/cup")}}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassType3Test, TheUrlColumnIsOptional)
{
    createArea(false);
    title->execute(QStringLiteral("INSERT INTO history VALUES (1, 'Founded', 1)"));
    EXPECT_EQ(start(), (QList<typeType3>{{1, QStringLiteral("Founded"), 1, QString()}}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassType3Test, AnEmptyMainTableGivesNoRecordsAndNoMessage)
{
    createArea();
    EXPECT_TRUE(start().isEmpty());
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassType3Test, TextPagesInPageOrder)
{
    createArea();
    title->execute(QStringLiteral("INSERT INTO historytext VALUES (5, 2, 'Later', NULL), (5, 1, 'First', 'Once'), "
                                  "(6, 1, 'Other', 'record'), (5, 3, NULL, 'Last')"));
    start();
    EXPECT_EQ(content.getTextPages(5), (QList<typeType3text>{{QStringLiteral("First"), QStringLiteral("Once")},
                                                             {QStringLiteral("Later"), QString()},
                                                             {QString(), QStringLiteral("Last")}}));
    // A record without pages has one empty page.
    EXPECT_EQ(content.getTextPages(9), QList<typeType3text>{typeType3text{}});
}

TEST_F(ClassType3Test, MediaOfOneScreenWithTheirFileNames)
{
    createArea();
    addMedia({7, 2, 11, QStringLiteral("Kick-off"), QVariant(), QStringLiteral("v"), 2});
    addMedia({7, 2, 3, QStringLiteral("Crowd"), QStringLiteral("crowd shot.kiv"), QStringLiteral("p"), QVariant()});
    addMedia({7, 2, 105, QVariant(), QVariant(), QStringLiteral("p"), 300}); // a relation no byte holds
    addMedia({7, 1, 1, QStringLiteral("Screen 1"), QVariant(), QStringLiteral("p"), 1});
    addMedia({8, 2, 1, QStringLiteral("Record 8"), QVariant(), QStringLiteral("p"), 1});
    start();
    EXPECT_EQ(
        content.getMedia(7, 2),
        (QList<typeType3media>{{QStringLiteral("Crowd"), QStringLiteral("p"), QStringLiteral("crowd shot.kiv"), 0},
                               {QStringLiteral("Kick-off"), QStringLiteral("v"), QStringLiteral("0007211.kiv"), 2},
                               {QString(), QStringLiteral("p"), QStringLiteral("00072105.kiv"), 0}}));
    EXPECT_EQ(content.getMedia(12345, 1), QList<typeType3media>{typeType3media{}});
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassType3Test, ThePageRelationColumnIsOptional)
{
    createArea(true, false);
    addMedia({12, 1, 3, QStringLiteral("Goal"), QVariant(), QStringLiteral("p")});
    start();
    EXPECT_EQ(content.getMedia(12, 1),
              (QList<typeType3media>{{QStringLiteral("Goal"), QStringLiteral("p"), QStringLiteral("0012103.kiv"), 0}}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassType3Test, AFailureIsShownAndGivesNothing)
{
    const struct {
        const char* what;
        const char* sql;
        const char* context;
        int reports;
    } cases[] = {
        {"a missing main table", "DROP TABLE history", "ClassType3 start", 2},
        {"a missing title column",
         "DROP TABLE history; CREATE TABLE history (id INTEGER, Level INTEGER); INSERT INTO history VALUES (1, 1)",
         "ClassType3 start", 1},
        {"a level out of range", "UPDATE history SET Level = 256 WHERE id = 2", "ClassType3 start", 1},
        {"a missing text table", "DROP TABLE historytext", "ClassType3 getTextPages", 2},
        {"more pages than 16 bits count",
         "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i <= 32767) "
         "INSERT INTO historytext SELECT 1, i, 'Page', 'Text' FROM n",
         "ClassType3 getTextPages", 1},
        {"a missing media column",
         "DROP TABLE historymedia; CREATE TABLE historymedia (id INTEGER, screenid INTEGER, mediaid INTEGER, "
         "Title TEXT, mediatype TEXT); INSERT INTO historymedia VALUES (1, 1, 1, 'First', 'p')",
         "ClassType3 getMedia", 1},
        {"a Null media type", "UPDATE historymedia SET mediatype = NULL WHERE mediaid = 2", "ClassType3 getMedia", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        title->execute(QStringLiteral("DROP TABLE IF EXISTS history; DROP TABLE IF EXISTS historytext;"
                                      "DROP TABLE IF EXISTS historymedia"));
        createArea();
        title->execute(QStringLiteral("INSERT INTO history VALUES (1, 'One', 1, NULL), (2, 'Two', 2, NULL)"));
        title->execute(QStringLiteral("INSERT INTO historytext VALUES (1, 1, 'Page', 'Text')"));
        addMedia({1, 1, 1, QStringLiteral("First"), QVariant(), QStringLiteral("p"), 0});
        addMedia({1, 1, 2, QStringLiteral("Second"), QVariant(), QStringLiteral("v"), 0});
        title->execute(QString::fromLatin1(c.sql));
        presenter_.messages.clear();
        const QList<typeType3> records = start();
        const QList<typeType3text> pages = content.getTextPages(1);
        const QList<typeType3media> media = content.getMedia(1, 1);
        const QString context = QString::fromLatin1(c.context);
        EXPECT_EQ(records.isEmpty(), context.endsWith(QStringLiteral("start")));
        EXPECT_EQ(pages.isEmpty(), context.endsWith(QStringLiteral("getTextPages")));
        EXPECT_EQ(media.isEmpty(), context.endsWith(QStringLiteral("getMedia")));
        const QStringList titles = messageTitles();
        ASSERT_EQ(titles.size(), c.reports) << titles.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(titles.last().startsWith(QStringLiteral("Unexpected Error ")));
        EXPECT_TRUE(titles.last().endsWith(QStringLiteral(", ") + context)) << titles.last().toStdString();
    }
}

TEST_F(ClassType3Test, CallsBeforeStartFailTheSameWay)
{
    EXPECT_TRUE(content.getTextPages(1).isEmpty());
    EXPECT_TRUE(content.getMedia(1, 1).isEmpty());
    EXPECT_EQ(messageTitles(), (QStringList{"Unexpected Error 91, ClassType3 getTextPages",
                                            "Unexpected Error 91, ClassType3 getMedia"}));
}

} // namespace
