#include "common/TeamSelector.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/TestTitle.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using namespace kiv;

namespace {

class TeamSelectorTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
        title->addData(QStringLiteral("teamid"), QStringLiteral("2"));
        title->execute(QStringLiteral("CREATE TABLE TeamSelection (id TEXT, Description TEXT, teamid INTEGER)"));
    }

    void addTeam(const QString& id, const QString& description, const QVariant& teamId)
    {
        title->execute(QStringLiteral("INSERT INTO TeamSelection VALUES (?, ?, ?)"), {id, description, teamId});
    }

    QStringList captions() const
    {
        QStringList result;
        for (QAction* action : selector.menu()->actions())
            result.append(action->text() + (action->isChecked() ? QStringLiteral("*") : QString()));
        return result;
    }

    QStringList selected(const QSignalSpy& spy) const
    {
        QStringList ids;
        for (const QList<QVariant>& args : spy)
            ids.append(args.at(0).toString());
        return ids;
    }

    std::unique_ptr<test::TestTitle> title;
    TeamSelector selector;
};

TEST_F(TeamSelectorTest, StartChecksAndReportsTheTitlesTeam)
{
    addTeam(QStringLiteral("youth"), QStringLiteral("Youth team"), 3);
    addTeam(QStringLiteral("first"), QStringLiteral("First team"), 2);
    addTeam(QStringLiteral("ladies"), QStringLiteral("Ladies"), 4);
    QSignalSpy spy(&selector, &TeamSelector::TeamSelected);
    selector.start(title->appPath());
    EXPECT_EQ(selected(spy), QStringList{QStringLiteral("first")});
    EXPECT_EQ(captions(), (QStringList{"First team*", "Ladies", "Youth team"}));
    EXPECT_EQ(selector.GetCheckedTeam(), QStringLiteral("first"));

    spy.clear();
    selector.menu()->actions().at(2)->trigger();
    EXPECT_EQ(selected(spy), QStringList{QStringLiteral("youth")});
    EXPECT_EQ(captions(), (QStringList{"First team", "Ladies", "Youth team*"}));

    // Choosing the checked team reports it again and keeps it checked.
    selector.menu()->actions().at(2)->trigger();
    EXPECT_EQ(selected(spy), (QStringList{"youth", "youth"}));
    EXPECT_EQ(captions(), (QStringList{"First team", "Ladies", "Youth team*"}));
    EXPECT_EQ(selector.GetCheckedTeam(), QStringLiteral("youth"));
}

TEST_F(TeamSelectorTest, ShowReturnsOnceTheUserHasChosen)
{
    addTeam(QStringLiteral("youth"), QStringLiteral("Youth team"), 3);
    addTeam(QStringLiteral("first"), QStringLiteral("First team"), 2);
    selector.start(title->appPath());
    presenter_.onMenu = [](QMenu& menu) { return menu.actions().at(1); };
    selector.show();
    EXPECT_EQ(presenter_.menuCount, 1);
    EXPECT_EQ(selector.GetCheckedTeam(), QStringLiteral("youth"));
    presenter_.onMenu = [](QMenu&) { return nullptr; }; // closed without a choice
    selector.show();
    EXPECT_EQ(selector.GetCheckedTeam(), QStringLiteral("youth"));
}

TEST_F(TeamSelectorTest, NoMatchingTeamLeavesNothingChecked)
{
    addTeam(QStringLiteral("youth"), QStringLiteral("Youth team"), 3);
    addTeam(QStringLiteral("reserves"), QStringLiteral("Reserves"), QVariant());
    QSignalSpy spy(&selector, &TeamSelector::TeamSelected);
    selector.start(title->appPath());
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_EQ(selector.GetCheckedTeam(), QString());
    selector.menu()->actions().at(0)->trigger();
    EXPECT_EQ(selector.GetCheckedTeam(), QStringLiteral("reserves"));
}

TEST_F(TeamSelectorTest, SeveralMatchesAreAllCheckedAndTheFirstChoiceUnchecksOne)
{
    addTeam(QStringLiteral("a"), QStringLiteral("A team"), 2);
    addTeam(QStringLiteral("b"), QStringLiteral("B team"), 2);
    addTeam(QStringLiteral("c"), QStringLiteral("C team"), 7);
    QSignalSpy spy(&selector, &TeamSelector::TeamSelected);
    selector.start(title->appPath());
    EXPECT_EQ(selected(spy), (QStringList{"a", "b"}));
    selector.menu()->actions().at(2)->trigger();
    EXPECT_EQ(captions(), (QStringList{"A team", "B team*", "C team*"}));
    EXPECT_EQ(selector.GetCheckedTeam(), QStringLiteral("b"));
}

TEST_F(TeamSelectorTest, AHandlerMayDeleteTheSelector)
{
    addTeam(QStringLiteral("first"), QStringLiteral("First team"), 2);
    addTeam(QStringLiteral("youth"), QStringLiteral("Youth team"), 3);
    auto* doomed = new TeamSelector;
    doomed->start(title->appPath());
    // A host that rebuilds its screens for the chosen team, selector and all.
    QStringList ids;
    QObject::connect(doomed, &TeamSelector::TeamSelected, [&ids, doomed](const QString& id) {
        ids.append(id);
        delete doomed;
    });
    doomed->menu()->actions().at(1)->trigger();
    EXPECT_EQ(ids, QStringList{QStringLiteral("youth")});
}

TEST_F(TeamSelectorTest, EmptyTableFailsWithNoCurrentRow)
{
    try {
        selector.start(title->appPath());
        ADD_FAILURE() << "start succeeded";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrNoCurrentRecord);
    }
    EXPECT_EQ(selector.GetCheckedTeam(), QString());
}

TEST_F(TeamSelectorTest, MissingTableIsReportedNotThrown)
{
    title->execute(QStringLiteral("DROP TABLE TeamSelection"));
    selector.start(title->appPath());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_TRUE(presenter_.messages.at(0).title.startsWith(QStringLiteral("Unexpected Error ")));
    EXPECT_TRUE(selector.menu()->actions().isEmpty());
}

} // namespace
