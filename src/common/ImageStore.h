#pragma once

#include "../platform/KivExport.h"

#include <QHash>
#include <QPixmap>
#include <QString>

namespace kiv {

// Pictures kept under text keys, each key stored once: adding under a key
// that is already taken keeps the first picture. A picture may be stored
// by its file alone, to be decoded when it is first asked for.
class KIV_EXPORT ImageStore {
public:
    // Store a picture; false when the key is already taken.
    bool add(const QString& key, const QPixmap& picture);
    // Load a title's skin picture and store it: KivError 53 for a missing
    // file, 481 for one that does not decode. On a screen scaled above 1 a
    // "name@2x" copy of twice the size beside it is taken instead; a
    // picture's size in the controls' pixels is deviceIndependentSize().
    // False when the key is already taken, in which case the file is not
    // read.
    bool load(const QString& key, const QString& titlePath);
    // Store a title picture to be loaded when the key is first asked for
    // (contains or picture); false when the key is already taken. A picture
    // that fails to load then is as if it had never been stored.
    bool loadWhenNeeded(const QString& key, const QString& titlePath);

    bool contains(const QString& key) const;
    // The picture of a key; a null pixmap when there is none.
    QPixmap picture(const QString& key) const;
    void clear();

private:
    // Load the picture of a key stored by its file, if it is one.
    void resolve(const QString& key) const;

    mutable QHash<QString, QPixmap> pictures_;
    // The files of the pictures not loaded yet, by key.
    mutable QHash<QString, QString> files_;
};

} // namespace kiv
