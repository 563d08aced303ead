#include "platform/fake/FakeDrives.h"

namespace kiv::fake {

QStringList FakeDrives::opticalDriveRoots()
{
    QStringList roots;
    for (const Drive& drive : drives)
        roots.append(drive.root);
    return roots;
}

QString FakeDrives::volumeLabel(const QString& root)
{
    labelQueries.append(root);
    for (const Drive& drive : drives) {
        if (drive.root == root)
            return drive.label;
    }
    return {};
}

} // namespace kiv::fake
