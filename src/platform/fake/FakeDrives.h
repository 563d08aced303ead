#pragma once

#include "../Drives.h"
#include "../KivExport.h"

#include <QList>

namespace kiv::fake {

// Optical drives for tests: each a root (usually a folder standing in for a
// disc) with a label, in the order they are added. A test may change them
// while a disc prompt is open, as a user inserting a disc would.
class KIV_EXPORT FakeDrives : public Drives {
public:
    struct Drive {
        QString root;
        QString label;
    };

    QStringList opticalDriveRoots() override;
    QString volumeLabel(const QString& root) override;

    QList<Drive> drives;
    // Every root whose label was asked for, in order.
    QStringList labelQueries;
};

} // namespace kiv::fake
