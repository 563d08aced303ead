/*
 * Compares the screen scale, the names given to Windows versions and the mask of a rounded window
 * with fixed expectations.
 */
#include "common/kivWindows.h"
#include "platform/KivError.h"
#include "support/KivTest.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace kiv;

namespace {

TEST(ScreenScale, FollowsTheScreenResolution)
{
    // Runs at 96 dpi, and again at 120 dpi as its own test program run.
    const double dpi = qEnvironmentVariable("QT_FONT_DPI", QStringLiteral("96")).toDouble();
    // At 120 dpi the factor is 96 / 120 = 0.8, which turns 10 points into 8; at 96 dpi it is 1.
    EXPECT_FLOAT_EQ(ScreenScale(), float(96.0 / dpi));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10 * ScreenScale());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), dpi == 120 ? 8.0 : 10.0);
}

TEST(WindowsVersionName, NamesTheSystemsOfTheTable)
{
    using F = SystemVersion::Family;
    struct Case {
        SystemVersion version;
        const char* name;
        bool isNT;
    };
    const Case cases[] = {
        {{F::Windows9x, 4, 0}, "Windows 95", false},      {{F::Windows9x, 4, 10}, "Windows 98", false},
        {{F::WindowsNT, 3, 51}, "Windows NT 3.51", true}, {{F::WindowsNT, 4, 0}, "Windows NT 4.0", true},
        {{F::WindowsNT, 5, 0}, "Windows 2000", true},     {{F::WindowsNT, 10, 0}, "Windows 2000", true}};
    for (const Case& c : cases) {
        // Starting from the opposite value proves that the call writes the flag.
        bool isNT = !c.isNT;
        EXPECT_EQ(WindowsVersionName(c.version, isNT), QString::fromLatin1(c.name));
        EXPECT_EQ(isNT, c.isNT);
    }
    // For an unknown system the flag must keep the value the caller gave it.
    bool untouched = true;
    EXPECT_EQ(WindowsVersionName(untouched), QStringLiteral("Failed")) << "this system is none of them";
    EXPECT_TRUE(untouched);
}

TEST(RoundFormCorners, CutsTheCorners)
{
    QWidget w;
    w.resize(394, 171);
    RoundFormCorners(&w, 30, 0, 0);
    const QRegion mask = w.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    // The last pixel of a 394 by 171 widget is (393, 170). The middle of the top edge, checked
    // next, stays visible, so the cut is confined to the corners.
    EXPECT_FALSE(mask.contains(QPoint(393, 170)));
    EXPECT_TRUE(mask.contains(QPoint(197, 0)));
    EXPECT_TRUE(mask.contains(QPoint(15, 15)));
    EXPECT_TRUE(mask.contains(QPoint(197, 85)));
}

} // namespace
