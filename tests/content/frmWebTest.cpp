// The message window: paging through a set of messages, newest first.
#include "content/frmWeb.h"

#include "WebWindowTest.h"
#include "common/KIVDatabase.h"
#include "common/noEntry.h"
#include "platform/WebView.h"
#include "support/SponsorMessages.h"
#include "support/Timers.h"

#include <QFileInfo>

namespace kiv::test {
namespace {

class MessageWindowTest : public WebWindowTest {
protected:
    void SetUp() override
    {
        WebWindowTest::SetUp();
        createMessageTable(*title);
        addMessage(*title, 1, QStringLiteral("2001-02-01"), QStringLiteral("B"));
        addMessage(*title, 1, QStringLiteral("2001-03-01"), QStringLiteral("C"));
        addMessage(*title, 1, QStringLiteral("2001-01-01"), QStringLiteral("A"));
        addMessage(*title, 2, QStringLiteral("2001-01-01"), QStringLiteral("Sponsor"));
        db.start(app());
    }

    // The message the window showed last: its page's text between the
    // page's head and the line end.
    QString lastShown() const
    {
        if (views.navigations.isEmpty())
            return QStringLiteral("(nothing)");
        const QString page = QString::fromUtf8(views.navigations.last().contents);
        return page.section(QStringLiteral("\r\n"), 2, 2);
    }

    KIVDatabase db;
};

TEST_F(MessageWindowTest, PagesFromTheNewestAndSignsAtTheEnds)
{
    frmWeb window;
    window.start(db, app(), 1);
    EXPECT_FALSE(window.isVisible()) << "its caller shows it";
    EXPECT_FALSE(window.browser().isHidden());
    EXPECT_EQ(lastShown(), QStringLiteral("C"));
    const QString page = views.navigations.last().address;
    EXPECT_EQ(colourAt(window, {20, 20}), kTeamColour);
    EXPECT_EQ(window.button(QStringLiteral("prev"))->pos(), QPoint(130, 422));
    EXPECT_EQ(window.button(QStringLiteral("next"))->pos(), QPoint(381, 422));
    EXPECT_EQ(window.button(QStringLiteral("close"))->pos(), QPoint(486, 422));
    EXPECT_EQ(window.previousSign().pos(), QPoint(131, 423));
    EXPECT_EQ(window.nextSign().pos(), QPoint(382, 423));

    whileShown<frmWeb>([&](frmWeb& shown) {
        click(shown, "next");
        EXPECT_TRUE(shown.nextSign().isVisible()) << "the newest has nothing after it";
        EXPECT_EQ(views.navigations.size(), 1);
        click(shown, "prev");
        EXPECT_EQ(lastShown(), QStringLiteral("B"));
        EXPECT_EQ(views.navigations.last().address, page) << "the rewritten page shows again under its path";
        click(shown, "prev");
        EXPECT_EQ(lastShown(), QStringLiteral("A"));
        click(shown, "prev");
        EXPECT_TRUE(shown.previousSign().isVisible());
        EXPECT_EQ(lastShown(), QStringLiteral("A")) << "the page stays";
        EXPECT_EQ(views.navigations.size(), 3);
        click(shown, "next");
        EXPECT_EQ(lastShown(), QStringLiteral("B"));
    });
    window.showModal();
    EXPECT_TRUE(sounds.log.isEmpty()) << "previous and next play no sound";
}

TEST_F(MessageWindowTest, ASignGoesWhenItFinishesEvenWhenShownTwice)
{
    frmWeb window;
    window.start(db, app(), 2);
    EXPECT_EQ(colourAt(window, {20, 20}), kSponsorColour);
    whileShown<frmWeb>([&](frmWeb& shown) {
        noEntry& sign = shown.previousSign();
        EXPECT_EQ(namedTimer(sign, "Timer_vanish").interval(), 1000);
        click(shown, "prev");
        click(shown, "prev");
        EXPECT_TRUE(sign.isVisible());
        fireTimer(sign, "Timer_vanish");
        EXPECT_FALSE(sign.isVisible());
        EXPECT_FALSE(shown.nextSign().isVisible());
    });
    window.showModal();
}

TEST_F(MessageWindowTest, ASetWithoutMessagesOpensEmptyAndStaysUsable)
{
    TestTitle bare(tempPath(QStringLiteral("bare")));
    for (const QString& file : {QStringLiteral("data3/ax_console_2_teammess.kiv"),
                                QStringLiteral("data3/b/c2_b1_up.kiv"), QStringLiteral("data3/b/c2_b1_down.kiv"),
                                QStringLiteral("data3/b/c2_b2_up.kiv"), QStringLiteral("data3/b/c2_b2_down.kiv"),
                                QStringLiteral("data3/b/c2_b3_up.kiv"), QStringLiteral("data3/b/c2_b3_down.kiv")}) {
        QFile source(app() + file);
        source.open(QIODevice::ReadOnly);
        bare.writeFile(file, source.readAll());
    }
    KIVDatabase bareDb;
    bareDb.start(bare.appPath());
    frmWeb window;
    window.start(bareDb, bare.appPath(), 1);
    EXPECT_EQ(addresses(), QStringList{QString()});
    whileShown<frmWeb>([&](frmWeb& shown) {
        click(shown, "prev");
        click(shown, "next");
        EXPECT_TRUE(shown.previousSign().isVisible());
        EXPECT_TRUE(shown.nextSign().isVisible());
        click(shown, "close");
    });
    window.showModal();
    EXPECT_EQ(sounds.log, QStringList{"sound g1_s11"});
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(MessageWindowTest, ClosingShowsTheEmptyPageAndThePageFileGoesWithTheWindow)
{
    auto window = std::make_unique<frmWeb>();
    window->start(db, app(), 1);
    const QString page = views.navigations.last().address;
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_FALSE(page.startsWith(app())) << "not in the title folder";
    whileShown<frmWeb>([&](frmWeb& shown) { click(shown, "close"); });
    window->showModal();
    EXPECT_EQ(addresses(), (QStringList{page, QString()}));
    EXPECT_EQ(window->browser().status().address, QString());
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(page));
}

} // namespace
} // namespace kiv::test
