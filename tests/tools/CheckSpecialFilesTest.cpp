#include "support/KivTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace kiv;

namespace {

class CheckSpecialFilesTest : public test::KivTest {
protected:
    struct Result {
        bool finished = false;
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // kiv-check run with a time limit: a check that waits on a FIFO would
    // never end.
    static Result check(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(KIV_CHECK_EXE), arguments);
        Result result;
        result.finished = process.waitForFinished(60000);
        if (!result.finished) {
            process.kill();
            process.waitForFinished();
        }
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    QString fifo(const QString& name) const
    {
        const QString path = tempPath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
};

// A FIFO or a device given as a screen, or lying in the title folder, is
// named and never opened: opening a FIFO waits for a writer, reading a
// device may never end.
TEST_F(CheckSpecialFilesTest, AScreenOrTitleFileThatIsNoRegularFileIsReportedNotWaitedOn)
{
    const QString title = tempPath(QStringLiteral("title"));
    ASSERT_TRUE(QDir().mkpath(title));
    const QString device = tempPath(QStringLiteral("device.ui"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString& screen : {fifo(QStringLiteral("screen.ui")), device}) {
        const Result r = check({title, screen});
        ASSERT_TRUE(r.finished) << qPrintable(screen);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QFile::encodeName(screen))) << r.err.constData();
        EXPECT_TRUE(r.err.contains("not a regular file")) << r.err.constData();
    }

    const QString data = fifo(QStringLiteral("title/data.kiv"));
    const QString picture = fifo(QStringLiteral("title/data3/p0001.kiv"));
    const Result r = check({title});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    for (const QString& file : {data, picture})
        EXPECT_TRUE(r.out.contains(QFile::encodeName(file) + " is not a regular file")) << r.out.constData();
}

} // namespace
