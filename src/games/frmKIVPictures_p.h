#pragma once

// The private part of frmKIVPictures, for the library and its tests only.
#include "games/frmKIVPictures.h"

namespace kiv {

class frmKIVPicturesPrivate {
public:
    static frmKIVPicturesPrivate& of(frmKIVPictures& control) { return *control.d; }
    static const frmKIVPicturesPrivate& of(const frmKIVPictures& control) { return *control.d; }

    // The number of the picture shown (from 1), for the tests.
    qint32 currentPicture() const { return current_; }

    bool started_ = false;
    QStringList pictures_;
    qint32 current_ = 0;
    StretchedPicture* area_;
    noEntry* noPrevious_;
    noEntry* noNext_;
};

} // namespace kiv
