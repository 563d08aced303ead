// The help window that other windows open with a page of their own.
#include "content/frmHelpWeb.h"

#include "WebWindowTest.h"
#include "platform/WebView.h"

namespace kiv::test {
namespace {

using HelpWebTest = WebWindowTest;

TEST_F(HelpWebTest, ShowsThePageCentredOnItsOwnerUntilClosed)
{
    title->writeFile(QStringLiteral("help\\print.htm"), "<p>How to print</p>");
    // A background that leaves the window's own colour showing.
    title->writeFile(QStringLiteral("data3\\ax_console_7_guide.kiv"), pngPicture({100, 100}, kGuideColour));
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    frmHelpWeb help(&owner);
    bool checked = false;
    whileShown<frmHelpWeb>([&](frmHelpWeb& window) {
        EXPECT_EQ(window.frameGeometry().center(), owner.frameGeometry().center());
        EXPECT_EQ(addresses(), QStringList{local(QStringLiteral("help\\print.htm"))});
        EXPECT_TRUE(window.browser().isVisible());
        EXPECT_EQ(colourAt(window, {20, 20}), kGuideColour);
        EXPECT_EQ(colourAt(window, {20, 450}), QColor(Qt::white));
        click(window, "close");
        checked = true;
    });
    help.start(nullptr, app(), QStringLiteral("help\\print.htm"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_EQ(sounds.log, QStringList{"sound g1_s11"});
}

TEST_F(HelpWebTest, AMissingPageIsShownAsTheBrowserShowsIt)
{
    frmHelpWeb help;
    whileShown<frmHelpWeb>([&](frmHelpWeb& window) {
        EXPECT_EQ(window.browser().status().load, WebView::Load::Failed);
        EXPECT_TRUE(window.browser().isVisible());
    });
    help.start(nullptr, app(), QStringLiteral("help\\missing.htm"));
    EXPECT_EQ(addresses(), QStringList{local(QStringLiteral("help\\missing.htm"))});
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

} // namespace
} // namespace kiv::test
