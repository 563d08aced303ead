#pragma once

#include <QList>
#include <QString>
#include <QVariantHash>

namespace kiv {

// One widget of a screen: its class as the .ui file names it
// ("kiv::kivButton"), its object name and the properties the file sets
// (texts, numbers and yes/no values; others such as geometry are left out).
struct PlacedControl {
    QString className;
    QString objectName;
    QVariantHash properties;
};

// A screen designed in Qt Designer, read from its .ui file without creating
// any widget.
struct ScreenFile {
    QString path;
    QList<PlacedControl> controls; // every widget of the screen, outermost first
    QString error;                 // why the file could not be read; empty when it was

    // The file name the checker's reports use ("start.ui").
    QString name() const;

    static ScreenFile read(const QString& path);
};

} // namespace kiv
