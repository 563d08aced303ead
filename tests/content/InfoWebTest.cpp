// The information page control and its window.
#include "content/InfoWeb.h"

#include "WebWindowTest.h"
#include "common/PropertyBag.h"
#include "content/frmInfoWeb.h"
#include "platform/KivError.h"
#include "platform/WebView.h"

#include <QSignalSpy>

namespace kiv::test {
namespace {

using InfoWebTest = WebWindowTest;

TEST_F(InfoWebTest, PageExistsFollowsTheChosenPage)
{
    InfoWeb info;
    EXPECT_EQ(info.sWebPage(), QStringLiteral("help\\info.htm"));
    EXPECT_FALSE(info.pageExists(app()));
    // Without its page the control neither opens a window nor reports an error.
    info.showInfo(app());
    EXPECT_EQ(presenter_.modalCount, 0) << "no page, no window";
    EXPECT_TRUE(presenter_.messages.isEmpty());

    title->writeFile(QStringLiteral("help\\info.htm"), "<p>Info</p>");
    // The same object now finds the page, so the file is looked up at the time of the call and not
    // remembered.
    EXPECT_TRUE(info.pageExists(app()));
    QSignalSpy changed(&info, &InfoWeb::propertyChanged);
    info.setSWebPage(QStringLiteral("help\\club.htm"));
    // Fatal, because the next line reads the first signal's argument, the name of the changed
    // property.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("sWebPage"));
    EXPECT_FALSE(info.pageExists(app()));
    title->writeFile(QStringLiteral("help\\club.htm"), "<p>Club</p>");
    EXPECT_TRUE(info.pageExists(app()));
}

TEST_F(InfoWebTest, ShowInfoShowsThePageUntilTheCloseButton)
{
    title->writeFile(QStringLiteral("help\\info.htm"), "<p>Info</p>");
    InfoWeb info;
    // The checks inside the callback run only if the window is shown. The flag makes the test fail
    // when it is not.
    bool checked = false;
    whileShown<frmInfoWeb>([&](frmInfoWeb& window) {
        EXPECT_EQ(window.size(), QSize(576, 496));
        EXPECT_TRUE(window.browser().isVisible());
        EXPECT_EQ(window.browser().geometry(), QRect(44, 39, 485, 365));
        EXPECT_EQ(addresses(), QStringList{local(QStringLiteral("help\\info.htm"))});
        EXPECT_EQ(window.browser().status().load, WebView::Load::Loaded);
        // The point lies outside the browser area, which begins at (44, 39), so it shows the
        // colour of the skin.
        EXPECT_EQ(colourAt(window, {20, 20}), kInfoColour);
        PictureButton* close = window.button(QStringLiteral("close"));
        EXPECT_EQ(close->pos(), QPoint(486, 421));
        EXPECT_EQ(close->faceKey(), QStringLiteral("close_up"));
        click(close);
        EXPECT_FALSE(window.isVisible());
        checked = true;
    });
    info.showInfo(app());
    EXPECT_TRUE(checked);
    EXPECT_EQ(sounds.log, QStringList{"sound g1_s11"});
    // The sound recorder notes whether the window was visible when the sound was played.
    EXPECT_EQ(sounds.windowVisible, QList<bool>{true}) << "the click is heard before the window goes";
    EXPECT_TRUE(info.findChildren<frmInfoWeb*>().isEmpty()) << "unloaded when it returns";
    EXPECT_TRUE(views.views().isEmpty());
}

TEST_F(InfoWebTest, TheChosenPageIsRestoredFromTheHostsScreen)
{
    MemoryPropertyBag bag;
    bag.writeProperty(QStringLiteral("sWebPage"), QStringLiteral("help\\history.htm"));
    InfoWeb info;
    info.readProperties(bag);
    EXPECT_EQ(info.sWebPage(), QStringLiteral("help\\history.htm"));
    // A second, empty bag ensures that the value read back was written by the control and is not
    // left over from the first.
    MemoryPropertyBag saved;
    info.writeProperties(saved);
    EXPECT_EQ(saved.readProperty(QStringLiteral("sWebPage"), {}).toString(), QStringLiteral("help\\history.htm"));
    InfoWeb fresh;
    // A bag without the property gives the default page.
    fresh.readProperties(MemoryPropertyBag());
    EXPECT_EQ(fresh.sWebPage(), QStringLiteral("help\\info.htm"));
}

TEST_F(InfoWebTest, AMissingSkinReachesTheCaller)
{
    title->writeFile(QStringLiteral("help\\info.htm"), "<p>Info</p>");
    // The page itself exists, so showInfo gets past that check and fails on the missing
    // background.
    QFile::remove(local(QStringLiteral("data3\\ax_console_7_web.kiv")));
    InfoWeb info;
    EXPECT_THROW(info.showInfo(app()), KivError);
    EXPECT_EQ(presenter_.modalCount, 0);
    // The window must be gone although the call was left by an exception.
    EXPECT_TRUE(info.findChildren<frmInfoWeb*>().isEmpty());
}

} // namespace
} // namespace kiv::test
