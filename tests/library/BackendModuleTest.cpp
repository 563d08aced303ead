#include "library/BackendModule.h"
#include "platform/BackendEntries.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::LogRecorder;

// The modules of this build, loaded from their files as the shared library
// loads them, are taken, with the factories they promise.
TEST(BackendModuleTest, TakesTheModulesOfThisBuild)
{
    LogRecorder log;
    const BackendModuleTable* mpv =
        BackendModule::load(QStringLiteral("mpv"), QStringLiteral(KIV_MPV_MODULE), "kivMpvModule");
    ASSERT_NE(mpv, nullptr) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(mpv->makeMediaPlayers, nullptr);
    const BackendModuleTable* web =
        BackendModule::load(QStringLiteral("web"), QStringLiteral(KIV_WEB_MODULE), "kivWebModule");
    ASSERT_NE(web, nullptr) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(web->makeWebViews, nullptr);
    EXPECT_NE(web->makeFlashPlayers, nullptr);
    EXPECT_TRUE(log.has(QStringLiteral("kiv.modules: the mpv backend is loaded from")));
}

struct Refused {
    const char* name;
    const char* file;  // in KIV_FOREIGN_MODULE_DIR
    const char* entry; // the entry read
    const char* why;   // what the log line says
};

class BackendModuleRefusalTest : public ::testing::TestWithParam<Refused> {};

// A module of another build, version or table layout, a module without the
// entry and a missing one are refused with a log line saying why; the
// caller then uses its fallback.
TEST_P(BackendModuleRefusalTest, RefusesWithAReason)
{
    const Refused& c = GetParam();
    LogRecorder log;
    const QString file = QStringLiteral(KIV_FOREIGN_MODULE_DIR "/") + QLatin1String(c.file);
    EXPECT_EQ(BackendModule::load(QStringLiteral("mpv"), file, c.entry), nullptr);
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.lines().front().startsWith(QStringLiteral("kiv.modules: the mpv backend is not available: ")));
    EXPECT_TRUE(log.has(QLatin1String(c.why))) << log.lines().front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackendModuleRefusalTest,
    ::testing::Values(
        Refused{"OtherBuild", "libkiv-foreign-build.so", "kivMpvModule", "comes from build other-build of KIVCommon2"},
        Refused{"OtherVersion", "libkiv-foreign-version.so", "kivMpvModule", "was built for KIVCommon2 0.0.0"},
        Refused{"OtherLayout", "libkiv-foreign-layout.so", "kivMpvModule", "has a table of layout 0"},
        Refused{"NoEntry", "libkiv-foreign-build.so", "kivWebModule", "has no entry kivWebModule"},
        Refused{"Missing", "libkiv-none.so", "kivMpvModule", "libkiv-none.so"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// A program that links the backends in gets the same tables, checked alike.
TEST(BackendModuleTest, LinkedTablesPassTheSameCheck)
{
    for (const char* name : {"mpv", "web"}) {
        const BackendModuleTable* table = BackendModule::table(QLatin1String(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(BackendModule::refusal(*table), QString()) << name;
    }
    EXPECT_EQ(BackendModule::table(QStringLiteral("nothing")), nullptr);
}

} // namespace
} // namespace kiv
