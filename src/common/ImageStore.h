#pragma once

#include "../platform/KivExport.h"

#include <QHash>
#include <QPixmap>
#include <QString>

namespace kiv {

// Pictures kept under text keys, each key stored once: adding under a key
// that is already taken keeps the first picture.
class KIV_EXPORT ImageStore {
public:
    // Store a picture; false when the key is already taken.
    bool add(const QString& key, const QPixmap& picture);
    // Load a title's skin picture and store it (see LoadSkinPicture; its
    // size in the controls' pixels is deviceIndependentSize()); false when
    // the key is already taken, in which case the file is not read.
    bool load(const QString& key, const QString& titlePath);

    bool contains(const QString& key) const { return pictures_.contains(key); }
    // The picture of a key; a null pixmap when there is none.
    QPixmap picture(const QString& key) const { return pictures_.value(key); }
    void clear() { pictures_.clear(); }

private:
    QHash<QString, QPixmap> pictures_;
};

} // namespace kiv
