#pragma once

#include "platform/Drives.h"

#include <QList>

namespace kiv {

// The optical drives of this machine, read from the kernel's mount table.
// A drive is a CD/DVD device (/dev/sr0, /dev/sr1, ... in number order),
// followed by any other mounted iso9660 or udf volume (a disc image, a
// drive under another name) in mount order. Labels come from the udev
// label links, else from the disc's own iso9660 volume descriptor.
class MountedDrives : public Drives {
public:
    // Where the system's tables live; tests point them at files of their own.
    struct Sources {
        QString mountInfo = QStringLiteral("/proc/self/mountinfo");
        QString devices = QStringLiteral("/dev");
        QString labels = QStringLiteral("/dev/disk/by-label");
    };

    MountedDrives() = default;
    explicit MountedDrives(Sources sources) : sources_(std::move(sources)) {}

    QStringList opticalDriveRoots() override;
    QString volumeLabel(const QString& root) override;

private:
    struct Mount {
        QString source;     // the device, its links resolved
        QString mountPoint; // ending with '/'
        QString type;
    };

    QList<Mount> mounts() const;
    QStringList opticalDevices() const;
    QString labelLink(const QString& device) const;

    Sources sources_;
};

} // namespace kiv
