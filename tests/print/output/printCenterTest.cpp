// The print centre control keeps its place in titles and does nothing.
#include "print/output/printCenter.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(printCenter, PreviewLeavesItsTextsAndShowsNothing)
{
    printCenter control;
    QString appPath = QStringLiteral("/title/");
    QString page = QStringLiteral("print\\calendar.htm");
    control.printPreview(appPath, page);
    EXPECT_EQ(appPath, QStringLiteral("/title/"));
    EXPECT_EQ(page, QStringLiteral("print\\calendar.htm"));
    EXPECT_TRUE(control.isHidden());
}

} // namespace
} // namespace kiv::test
