// The message window as the sound control opens it, modal or not.
#include "content/WebMessageViewer.h"

#include "WebWindowTest.h"
#include "common/KIVDatabase.h"
#include "content/frmWeb.h"
#include "sound/sound.h"
#include "support/SponsorMessages.h"

#include <QCoreApplication>
#include <QPointer>

namespace kiv::test {
namespace {

class MessageViewerTest : public WebWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up creates the title that the message table is added to, so it has to run
        // first.
        WebWindowTest::SetUp();
        createMessageTable(*title);
        addMessage(*title, 2, QStringLiteral("2001-01-01"), QStringLiteral("Sponsor"));
        db.start(app());
    }

    KIVDatabase db;
};

TEST_F(MessageViewerTest, AModalWindowGoesWhenClosed)
{
    QWidget owner;
    // A QPointer turns null when its widget is deleted, so it can be tested after the call without
    // touching freed memory.
    QPointer<frmWeb> shown;
    whileShown<frmWeb>([&](frmWeb& window) {
        shown = &window;
        EXPECT_TRUE(window.isModal());
    });
    WebMessageViewer().showMessages(&owner, db, app(), 2, true);
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(MessageViewerTest, AModelessWindowStaysUntilTheUserClosesIt)
{
    QWidget owner;
    // The viewer is a temporary that is gone after this statement, and the database is closed
    // next. The window must survive both, held by its owner.
    WebMessageViewer().showMessages(&owner, db, app(), 2, false);
    db.closeDB();
    EXPECT_EQ(presenter_.modalCount, 0);
    const QPointer<frmWeb> window = owner.findChild<frmWeb*>();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    click(*window, "close");
    // deleteLater waits for the event loop, which does not run here, so the pending deletion is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Closing leaves the browser on the empty page.
    EXPECT_EQ(addresses().last(), QString());
}

TEST_F(MessageViewerTest, TheSoundControlOpensTheMessageWindow)
{
    sound control;
    whileShown<frmWeb>([&](frmWeb& window) {
        EXPECT_EQ(colourAt(window, {20, 20}), kSponsorColour);
        click(window, "close");
    });
    control.showMessage(app(), 2);
    // The first navigation shows the message; fatal because it is indexed below.
    ASSERT_EQ(views.navigations.size(), 2);
    EXPECT_TRUE(views.navigations[0].contents.contains("Sponsor"));
    EXPECT_TRUE(control.findChildren<frmWeb*>().isEmpty());
}

} // namespace
} // namespace kiv::test
