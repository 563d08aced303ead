// Which platforms get their windows ready for web content from the start.
#include "common/WebReadyWindows.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(WebReadyWindowsTest, OnlyWaylandWindowsAreMadeReadyFromTheStart)
{
    const std::pair<const char*, bool> platforms[] = {
        {"wayland", true}, {"wayland-egl", true}, {"xcb", false}, {"offscreen", false}, {"", false}};
    for (const auto& [platform, ready] : platforms)
        EXPECT_EQ(WindowsReadyForWebContent(QLatin1String(platform)), ready) << platform;
}

} // namespace
} // namespace kiv::test
