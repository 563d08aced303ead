#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QString>
#include <QStringList>

namespace kiv {

// The optical drives of the machine, as the disc search sees them.
class KIV_EXPORT Drives : public ServiceInterface {
public:
    // The root of every optical drive, in the order the system reports its
    // drives. A root ends with '/'. A drive holding a mounted disc has the
    // disc's mount point as its root; a drive without one has a root under
    // which no file exists, so it is listed but never matches.
    virtual QStringList opticalDriveRoots() = 0;

    // The volume label of the disc under a root; "" when there is no
    // readable volume or it has no label.
    virtual QString volumeLabel(const QString& root) = 0;
};

} // namespace kiv
