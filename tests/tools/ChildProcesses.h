#pragma once

#include <QFile>
#include <QList>

#include <sys/types.h>

namespace kiv::test {

// The processes that thread `task` of process `pid` started and that still
// run, as /proc lists them.
inline QList<pid_t> childProcesses(pid_t pid, pid_t task)
{
    QFile list(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
    QList<pid_t> children;
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray& id : list.readAll().split(' ')) {
            if (!id.trimmed().isEmpty())
                children.append(pid_t(id.trimmed().toInt()));
        }
    }
    return children;
}

} // namespace kiv::test
