#pragma once

// The programs a benchmark runs in processes of their own: headless, with
// settings of their own.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace kiv::bench {

// The environment of such a program, its settings in `folder`.
inline QProcessEnvironment headlessEnvironment(const QTemporaryDir& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KIV_USER_SETTINGS"), folder.filePath(QStringLiteral("user.json")));
    env.insert(QStringLiteral("KIV_MACHINE_SETTINGS"), folder.filePath(QStringLiteral("machine.json")));
    return env;
}

// Runs a program to its end, for at most `milliseconds`; its standard
// output followed by a space, or "" when it failed.
inline QByteArray runToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                           int milliseconds = 120000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(milliseconds) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput() + ' ';
}

// The sample title, written by `writer` into a folder of the run's own,
// and the environment its programs run in; `skipped` says why there is
// none.
struct SampleTitle {
    explicit SampleTitle(const QString& writer)
        : env(headlessEnvironment(folder)), title(folder.filePath(QStringLiteral("title")))
    {
        if (runToEnd(writer, {title}, env).isEmpty())
            skipped = "the sample title could not be written";
    }

    QTemporaryDir folder;
    QProcessEnvironment env;
    QString title;
    std::string skipped;
};

} // namespace kiv::bench
