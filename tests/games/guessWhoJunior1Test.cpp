#include "games/guessWhoJunior1.h"

#include "common/kivRegistry.h"
#include "games/GameTest.h"
#include "support/Timers.h"

namespace kiv::test {
namespace {

struct Turn {
    QStringList answers;
    QString path;
};

class JuniorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        title->execute(QStringLiteral("CREATE TABLE \"2\" (id INTEGER, Title TEXT)"));
        title->execute(QStringLiteral("CREATE TABLE \"2media\" (id INTEGER, mediatype TEXT, screenid INTEGER, "
                                      "mediaid INTEGER)"));
    }

    void addPeople(std::initializer_list<const char*> names)
    {
        count_ = int(names.size());
        int id = 0;
        for (const char* name : names) {
            ++id;
            title->execute(QStringLiteral("INSERT INTO \"2\" VALUES (?, ?)"), {id, QLatin1String(name)});
            // Person 1 has a video first: only its picture row counts.
            if (id == 1)
                title->execute(QStringLiteral("INSERT INTO \"2media\" VALUES (1, 'v', 1, 9)"));
            title->execute(QStringLiteral("INSERT INTO \"2media\" VALUES (?, 'p', 1, ?)"), {id, id + 2});
        }
    }

    // Start a game with the engine's draws scripted: the person asked,
    // then the draws of the two wrong answers, then the right position.
    void startWith(guessWhoJunior1& engine, std::initializer_list<int> people, int rightPosition)
    {
        script(people, rightPosition);
        engine.start(app());
    }
    void script(std::initializer_list<int> people, int rightPosition)
    {
        for (int index : people)
            random.truncated(index, count_);
        random.truncated(rightPosition + 1, 3);
    }
    static qint32 guess(guessWhoJunior1& engine, int position)
    {
        return position == 0 ? engine.guessA() : position == 1 ? engine.guessB() : engine.guessC();
    }
    // Record the engine's turns, ticks and timeouts.
    void watch(guessWhoJunior1& engine)
    {
        QObject::connect(&engine, &guessWhoJunior1::getaperson, &engine,
                         [this](const QString& a, const QString& b, const QString& c, const QString& path) {
                             turns.append({{a, b, c}, path});
                         });
        QObject::connect(&engine, &guessWhoJunior1::timetick, &engine,
                         [this](qint32 seconds) { ticks.append(seconds); });
        QObject::connect(&engine, &guessWhoJunior1::timeout, &engine, [this] { ++timeouts; });
    }
    QString picture(const char* name) const { return app() + QStringLiteral("2/") + QLatin1String(name); }
    QString highScore() const { return GetMachineSetting(QStringLiteral("Guessjunior"), kGamesKey); }

    int count_ = 0; // people in the table
    QList<Turn> turns;
    QList<qint32> ticks;
    int timeouts = 0;
};

TEST_F(JuniorTest, ATurnOffersThreeDifferentNamesAndThePicture)
{
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    guessWhoJunior1 engine;
    watch(engine);
    // Bob is asked; the wrong draws hit Bob and Ann again before Cat.
    startWith(engine, {2, 2, 1, 1, 2, 3}, 1);
    ASSERT_EQ(turns.size(), 1);
    EXPECT_EQ(turns[0].answers, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cat")}));
    EXPECT_EQ(turns[0].path, picture("p0002104.jpg"));
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_TRUE(engine.isRunning());
    EXPECT_EQ(engine.getscore(), 0);
    EXPECT_TRUE(ticks.isEmpty()) << "the first turn's countdown starts without a tick";
    QTimer& countdown = namedTimer(engine, "Timer1");
    EXPECT_EQ(countdown.interval(), 1000);
    EXPECT_TRUE(countdown.isActive());
    EXPECT_FALSE(engine.isVisible());
}

TEST_F(JuniorTest, TheRightPositionOrdersTheAnswers)
{
    const struct {
        int position;
        const char* a;
        const char* b;
        const char* c;
    } cases[] = {{0, "Ann", "Bob", "Cat"}, {1, "Bob", "Ann", "Cat"}, {2, "Bob", "Cat", "Ann"}};
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    for (const auto& c : cases) {
        turns.clear();
        guessWhoJunior1 engine;
        watch(engine);
        startWith(engine, {1, 2, 3}, c.position);
        ASSERT_EQ(turns.size(), 1);
        EXPECT_EQ(turns[0].answers, (QStringList{QLatin1String(c.a), QLatin1String(c.b), QLatin1String(c.c)}))
            << c.position;
    }
}

TEST_F(JuniorTest, ARightAnswerRestartsTheCountdownAndAsksSomebodyNew)
{
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    test::fireTimer(engine, "Timer1");
    test::fireTimer(engine, "Timer1");
    EXPECT_EQ(ticks, (QList<qint32>{30, 29}));
    // The next draw hits Ann, already asked, before Dan.
    script({1, 4, 1, 2}, 2);
    EXPECT_EQ(engine.guessA(), guessWhoJunior1::RightNextTurn);
    EXPECT_EQ(engine.getscore(), 1);
    EXPECT_EQ(ticks, (QList<qint32>{30, 29, 30}));
    EXPECT_EQ(engine.timeLeft(), 29);
    ASSERT_EQ(turns.size(), 2);
    EXPECT_EQ(turns[1].answers, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Dan")}));
    EXPECT_EQ(random.reseeds, 2);
}

TEST_F(JuniorTest, AWrongFirstAnswerEndsTheGameAndStoresNothing)
{
    addPeople({"Ann", "Bob", "Cat"});
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    EXPECT_EQ(engine.guessC(), guessWhoJunior1::Wrong);
    EXPECT_FALSE(engine.isRunning());
    EXPECT_TRUE(highScore().isEmpty());
    EXPECT_EQ(engine.guessA(), guessWhoJunior1::NoGame);
    EXPECT_EQ(engine.guessB(), guessWhoJunior1::NoGame);
    // The countdown goes on after the game, up to its timeout.
    EXPECT_TRUE(namedTimer(engine, "Timer1").isActive());
    EXPECT_EQ(engine.timeLeft(), 30);
    for (int i = 0; i < 31; ++i)
        test::fireTimer(engine, "Timer1");
    EXPECT_EQ(ticks.size(), 31);
    EXPECT_EQ(ticks.last(), 0);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(namedTimer(engine, "Timer1").isActive());
}

TEST_F(JuniorTest, AWrongAnswerAfterARunStoresTheBetterScore)
{
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    SaveMachineSetting(QStringLiteral("Guessjunior"), kGamesKey, QStringLiteral("1"));
    guessWhoJunior1 engine;
    startWith(engine, {1, 2, 3}, 0);
    script({2, 1, 3}, 0);
    ASSERT_EQ(engine.guessA(), guessWhoJunior1::RightNextTurn);
    script({3, 1, 2}, 0);
    ASSERT_EQ(engine.guessA(), guessWhoJunior1::RightNextTurn);
    EXPECT_EQ(engine.guessB(), guessWhoJunior1::NewHighScore);
    EXPECT_EQ(highScore(), QStringLiteral("2"));
    EXPECT_EQ(engine.gethiscore().toString(), QStringLiteral("2"));
    EXPECT_EQ(engine.getscore(), 0);
}

// The last person's right answer: A restarts the countdown with a tick, B
// leaves it stopped, C ticks once without restarting it.
TEST_F(JuniorTest, TheLastRightAnswerTreatsTheThreeAnswersDifferently)
{
    addPeople({"Ann", "Bob", "Cat"});
    const struct {
        int position;
        bool running;
        std::vector<qint32> ticks; // not a QList: Qt 6.4 compares two empty ones with a null memcmp
        qint32 left;
    } cases[] = {{0, true, {30}, 29}, {1, false, {}, 30}, {2, false, {30}, 29}};
    for (const auto& c : cases) {
        SaveMachineSetting(QStringLiteral("Guessjunior"), kGamesKey, QString());
        guessWhoJunior1 engine;
        watch(engine);
        startWith(engine, {1, 2, 3}, c.position);
        script({2, 1, 3}, c.position);
        ASSERT_EQ(guess(engine, c.position), guessWhoJunior1::RightNextTurn);
        script({3, 1, 2}, c.position);
        ASSERT_EQ(guess(engine, c.position), guessWhoJunior1::RightNextTurn);
        ticks.clear();
        EXPECT_EQ(guess(engine, c.position), guessWhoJunior1::NewHighScore) << c.position;
        EXPECT_EQ(highScore(), QStringLiteral("3"));
        EXPECT_EQ(namedTimer(engine, "Timer1").isActive(), c.running) << c.position;
        EXPECT_EQ(std::vector<qint32>(ticks.begin(), ticks.end()), c.ticks) << c.position;
        EXPECT_EQ(engine.timeLeft(), c.left) << c.position;
        EXPECT_FALSE(engine.isRunning());
    }
}

TEST_F(JuniorTest, AnEqualScoreIsNoRecord)
{
    addPeople({"Ann", "Bob", "Cat"});
    SaveMachineSetting(QStringLiteral("Guessjunior"), kGamesKey, QStringLiteral("3"));
    guessWhoJunior1 engine;
    startWith(engine, {1, 2, 3}, 0);
    script({2, 1, 3}, 0);
    engine.guessA();
    script({3, 1, 2}, 0);
    engine.guessA();
    EXPECT_EQ(engine.guessA(), guessWhoJunior1::RightLastPerson);
    EXPECT_EQ(highScore(), QStringLiteral("3"));
}

TEST_F(JuniorTest, ATimeoutLeavesTheGameRunning)
{
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    for (int i = 0; i < 31; ++i)
        test::fireTimer(engine, "Timer1");
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(namedTimer(engine, "Timer1").isActive());
    EXPECT_TRUE(engine.isRunning());
    script({2, 1, 3}, 0);
    EXPECT_EQ(engine.guessA(), guessWhoJunior1::RightNextTurn);
    EXPECT_TRUE(namedTimer(engine, "Timer1").isActive());
    EXPECT_EQ(ticks.last(), 30);
}

TEST_F(JuniorTest, StartingAgainDuringAGameKeepsTheGame)
{
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    engine.startgame();
    EXPECT_EQ(turns.size(), 1);
    EXPECT_TRUE(engine.isRunning());
    script({1, 2, 2, 3}, 0); // Ann was asked in this game already
    EXPECT_EQ(engine.guessA(), guessWhoJunior1::RightNextTurn);
    EXPECT_EQ(turns.last().answers.first(), QStringLiteral("Bob"));
}

TEST_F(JuniorTest, AGameOverStartsAfreshWithNobodyAsked)
{
    addPeople({"Ann", "Bob", "Cat"});
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    engine.guessB();
    startWith(engine, {1, 2, 3}, 0);
    EXPECT_EQ(turns.size(), 2);
    EXPECT_EQ(turns[1].answers.first(), QStringLiteral("Ann")) << "Ann may be asked again";
}

TEST_F(JuniorTest, FewerThanThreeDifferentNamesStartNoGame)
{
    addPeople({"Ann", "Bob", "Ann", "Bob"});
    guessWhoJunior1 engine;
    watch(engine);
    engine.start(app());
    engine.GetPerson();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_TRUE(turns.isEmpty());
    EXPECT_EQ(random.draws, 0);
    EXPECT_FALSE(namedTimer(engine, "Timer1").isActive());
    EXPECT_EQ(engine.guessA(), guessWhoJunior1::NoGame);
}

TEST_F(JuniorTest, NamesDifferByCase)
{
    addPeople({"Ann", "ANN", "ann"});
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    ASSERT_EQ(turns.size(), 1);
    EXPECT_EQ(turns[0].answers, (QStringList{QStringLiteral("Ann"), QStringLiteral("ANN"), QStringLiteral("ann")}));
}

TEST_F(JuniorTest, APersonWithoutAPictureRowGetsNoPicture)
{
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    title->execute(QStringLiteral("DELETE FROM \"2media\" WHERE id = 3"));
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    script({3, 1, 2}, 0);
    engine.guessA();
    ASSERT_EQ(turns.size(), 2);
    EXPECT_EQ(turns[0].path, picture("p0001103.jpg"));
    EXPECT_EQ(turns[1].answers.first(), QStringLiteral("Cat"));
    EXPECT_EQ(turns[1].path, QString());
}

TEST_F(JuniorTest, AskingForMorePeopleThanThereAreStops)
{
    addPeople({"Ann", "Bob", "Cat"});
    guessWhoJunior1 engine;
    watch(engine);
    startWith(engine, {1, 2, 3}, 0);
    script({2, 1, 3}, 0);
    engine.GetPerson();
    script({3, 1, 2}, 0);
    engine.GetPerson();
    engine.GetPerson(); // everybody asked: no draw could end
    EXPECT_EQ(turns.size(), 3);
}

TEST_F(JuniorTest, EndingMidGameStoresABetterScore)
{
    addPeople({"Ann", "Bob", "Cat", "Dan"});
    {
        guessWhoJunior1 engine;
        startWith(engine, {1, 2, 3}, 0);
        script({2, 1, 3}, 0);
        engine.guessA();
        EXPECT_EQ(engine.getscore(), 1);
    }
    EXPECT_EQ(highScore(), QStringLiteral("1"));
}

TEST_F(JuniorTest, WithoutItsTablesTheEngineReportsAndStartsNoGame)
{
    title->execute(QStringLiteral("DROP TABLE \"2\""));
    guessWhoJunior1 engine;
    engine.start(app());
    EXPECT_FALSE(engine.isRunning());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_TRUE(presenter_.messages[0].title.endsWith(QStringLiteral("OpenRsFullUpdate")));
}

TEST_F(JuniorTest, BrokenPeopleOrMediaAreReportedOnceAndNeverThrow)
{
    addPeople({"Ann", "Bob", "Cat"});
    title->execute(QStringLiteral("DROP TABLE \"2media\""));
    title->execute(QStringLiteral("CREATE TABLE \"2media\" (id INTEGER, mediatype TEXT, mediaid INTEGER)"));
    title->execute(QStringLiteral("INSERT INTO \"2media\" VALUES (1, 'p', 1)"));
    {
        guessWhoJunior1 engine;
        watch(engine);
        startWith(engine, {1, 2, 3}, 0);
        ASSERT_EQ(turns.size(), 1);
        EXPECT_EQ(turns[0].path, QString()) << "a media table without its columns gives no pictures";
        EXPECT_EQ(presenter_.messages.size(), 1);
    }
    title->execute(QStringLiteral("INSERT INTO \"2\" VALUES ('x', 'Dan')"));
    guessWhoJunior1 engine;
    engine.start(app());
    EXPECT_FALSE(engine.isRunning());
    ASSERT_EQ(presenter_.messages.size(), 3);
    EXPECT_EQ(presenter_.messages[2].title, QStringLiteral("Unexpected Error 13, guessWhoJunior1"));
}

} // namespace
} // namespace kiv::test
