#pragma once

#include <QString>
#include <QStringList>

namespace kiv {

// The optical drives of the machine, as the disc search sees them.
class Drives {
public:
    virtual ~Drives() = default;

    // The root of every optical drive, in the order the system reports its
    // drives. A root ends with '/'. A drive holding a mounted disc has the
    // disc's mount point as its root; a drive without one has a root under
    // which no file exists, so it is listed but never matches.
    virtual QStringList opticalDriveRoots() = 0;

    // The volume label of the disc under a root; "" when there is no
    // readable volume or it has no label.
    virtual QString volumeLabel(const QString& root) = 0;

    // The drives in use: the one installed, else the machine's own.
    static Drives& current();
    // Install other drives (nullptr returns to the machine's own).
    static void install(Drives* drives);
};

} // namespace kiv
