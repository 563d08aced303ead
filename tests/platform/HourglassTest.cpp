// The hourglass pointer: on for the life of the object, back to what it was
// on every way out, failures included, and nested.
#include "platform/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kiv::test {
namespace {

Qt::CursorShape shown()
{
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

TEST(Hourglass, ShowsWhileItLivesAndGoesOnEveryWayOut)
{
    {
        const Hourglass outer;
        EXPECT_EQ(shown(), Qt::WaitCursor);
        {
            const Hourglass inner;
            EXPECT_EQ(shown(), Qt::WaitCursor);
        }
        EXPECT_EQ(shown(), Qt::WaitCursor) << "the outer one still holds";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_THROW(
        {
            const Hourglass failing;
            throw std::runtime_error("printing failed");
        },
        std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace kiv::test
