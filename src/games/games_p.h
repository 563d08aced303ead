#pragma once

// The private part of games, for the library and its tests only.
#include "games/games.h"

namespace kiv {

class gamesPrivate {
public:
    static gamesPrivate& of(games& control) { return *control.d; }
    static const gamesPrivate& of(const games& control) { return *control.d; }

    QString appPath_;
    KIVDatabase db_;
    std::unique_ptr<Recordset> games_;
    qint16 currentId_ = 0;
    QString shopDir_;
    QString shopExt_;
    QString galleryPath_;
    QString galleryExt_;
    QString guessWhoDirectory_;
    QString guessWhoTable_;
    QString guessWhoExtension_;
};

} // namespace kiv
