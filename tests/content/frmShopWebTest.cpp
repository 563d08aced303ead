// The shop window: the pages of the shop folder in name order.
#include "content/frmShopWeb.h"

#include "WebWindowTest.h"
#include "common/noEntry.h"
#include "platform/KivError.h"
#include "platform/WebView.h"

namespace kiv::test {
namespace {

class ShopWindowTest : public WebWindowTest {
protected:
    void writePages(const QStringList& names)
    {
        for (const QString& name : names)
            title->writeFile(QStringLiteral("shop\\") + name, "<p>" + name.toUtf8() + "</p>");
    }

    QString page(const char* name) const { return local(QStringLiteral("shop\\") + QLatin1String(name)); }
};

TEST_F(ShopWindowTest, PagesShowInNameOrderWhateverTheFolderSays)
{
    writePages({QStringLiteral("b.htm"), QStringLiteral("a.htm"), QStringLiteral("c.htm"), QStringLiteral("D.HTM"),
                QStringLiteral("notes.txt")});
    frmShopWeb shop;
    whileShown<frmShopWeb>([&](frmShopWeb& window) {
        EXPECT_EQ(colourAt(window, {20, 20}), kShopColour);
        EXPECT_TRUE(window.browser().isVisible());
        for (int i = 0; i < 4; ++i)
            click(window, "next");
        EXPECT_TRUE(window.nextSign().isVisible());
        click(window, "prev");
        click(window, "close");
    });
    shop.start(nullptr, app(), QStringLiteral("shop\\"), QStringLiteral(".htm"));
    EXPECT_EQ(presenter_.modalCount, 1);
    // Names match the pattern without regard to case; upper case sorts first.
    EXPECT_EQ(addresses(),
              (QStringList{page("D.HTM"), page("a.htm"), page("b.htm"), page("c.htm"), page("b.htm"), QString()}));
    EXPECT_EQ(sounds.log, QStringList{"sound g1_s11"});
}

TEST_F(ShopWindowTest, OnePageStaysWithSignsBothWays)
{
    writePages({QStringLiteral("only.htm")});
    frmShopWeb shop;
    whileShown<frmShopWeb>([&](frmShopWeb& window) {
        click(window, "prev");
        click(window, "next");
        EXPECT_TRUE(window.previousSign().isVisible());
        EXPECT_TRUE(window.nextSign().isVisible());
        EXPECT_EQ(addresses(), QStringList{page("only.htm")});
    });
    shop.start(nullptr, app(), QStringLiteral("shop\\"), QStringLiteral(".htm"));
}

TEST_F(ShopWindowTest, WithoutPagesNoWindowOpens)
{
    writePages({QStringLiteral("readme.txt")});
    frmShopWeb shop;
    shop.start(nullptr, app(), QStringLiteral("shop\\"), QStringLiteral(".htm"));
    frmShopWeb noFolder;
    noFolder.start(nullptr, app(), QStringLiteral("nowhere\\"), QStringLiteral(".htm"));
    EXPECT_EQ(presenter_.modalCount, 0);
    EXPECT_TRUE(addresses().isEmpty());
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ShopWindowTest, AMissingSkinReachesTheCaller)
{
    writePages({QStringLiteral("a.htm")});
    QFile::remove(local(QStringLiteral("data3\\b\\c2_b2_down.kiv")));
    frmShopWeb shop;
    EXPECT_THROW(shop.start(nullptr, app(), QStringLiteral("shop\\"), QStringLiteral(".htm")), KivError);
    EXPECT_EQ(presenter_.modalCount, 0);
}

} // namespace
} // namespace kiv::test
