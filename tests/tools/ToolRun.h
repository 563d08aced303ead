#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kiv::test {

struct ToolResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Run a tool to its end (it inherits the test's settings roots), in
// `workingFolder` when one is given.
inline ToolResult runTool(const QString& program, const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // The test's own time limit ends a tool that hangs; a slow build (the
    // sanitizers') may take minutes.
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// A file of the fixtures (tests/tools/fixtures). KIV_FIXTURES_DIR in the environment
// overrides the built-in folder (for a build outside the usual tree).
inline QString fixturePath(const QString& relative)
{
    const QByteArray dir = qgetenv("KIV_FIXTURES_DIR");
    return (dir.isEmpty() ? QStringLiteral(KIV_FIXTURES_DIR) : QString::fromLocal8Bit(dir)) + QLatin1Char('/') +
           relative;
}

} // namespace kiv::test
