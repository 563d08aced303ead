// A library window on a Wayland desktop: it belongs to the title's window
// (its transient parent, which compositors keep it above and most centre
// it on; weston places it where it places any window, so the title here
// fills the desktop) with its rounded shape painted, antialiased, and its
// corners showing the title behind them.
#include "common/KivWindow.h"

#include "CompositorPicture.h"
#include "support/FlashFrames.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

const QColor kTitleColour(255, 0, 255);
// A colour nothing else on the desktop shows (a window of an earlier test
// may still be going).
const QColor kWindowColour(0, 160, 80);

class ColouredWindow : public KivWindow {
public:
    ColouredWindow() : KivWindow({300, 200}, 80, KivWindow::Placement::CentredOnOwner)
    {
        setWindowColour(kWindowColour);
    }
};

TEST(KivWindowTest, LiesOverTheTitleWithSeeThroughAntialiasedCorners)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        GTEST_SKIP() << "runs under a Wayland compositor (tests/wayland/under-weston.sh)";
    QWidget title;
    QPalette palette = title.palette();
    palette.setColor(QPalette::Window, kTitleColour);
    title.setPalette(palette);
    title.setAutoFillBackground(true);
    title.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
    ASSERT_TRUE(waitUntil([&] { return title.isActiveWindow(); }));

    // 300 by 200, corners 80 pixels across, and no owner given.
    ColouredWindow window;
    window.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowHandle()->transientParent(), title.windowHandle());

    QImage picture;
    QRect titleArea;
    QRect windowArea;
    const bool shown = waitUntil(
        [&] {
            picture = compositorPicture(QStringLiteral("library-window-over-title"));
            titleArea = areaOf(picture, kTitleColour);
            windowArea = areaOf(picture, kWindowColour, 8, titleArea);
            // The outermost pixels are the antialiased edge's.
            return qAbs(windowArea.width() - 298) <= 2 && qAbs(windowArea.height() - 198) <= 2;
        },
        15000);
    ASSERT_TRUE(shown) << "title at " << titleArea.x() << "," << titleArea.y() << " " << titleArea.width() << "x"
                       << titleArea.height() << ", window " << windowArea.x() << "," << windowArea.y() << " "
                       << windowArea.width() << "x" << windowArea.height();
    EXPECT_TRUE(titleArea.contains(windowArea)) << "above the title";

    // Each corner shows the title, and the rounded edge across the corner's
    // square passes through colours between the two.
    const QPoint corners[] = {windowArea.topLeft(), windowArea.topRight(), windowArea.bottomLeft(),
                              windowArea.bottomRight()};
    for (const QPoint& corner : corners) {
        EXPECT_TRUE(near(picture.pixelColor(corner), kTitleColour)) << corner.x() << "," << corner.y();
        const QRect square = QRect(corner, QSize(1, 1)).marginsAdded({20, 20, 20, 20}) & windowArea;
        int blended = 0;
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                blended += !near(colour, kTitleColour, 24) && !near(colour, kWindowColour, 24);
            }
        }
        EXPECT_GE(blended, 8) << "an antialiased edge at " << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(near(picture.pixelColor(windowArea.center()), kWindowColour));
}

} // namespace
} // namespace kiv::test
