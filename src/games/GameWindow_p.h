#pragma once

// The private part of GameWindow, for the library and its tests only.
#include "games/GameWindow.h"

namespace kiv {

class GameWindowPrivate {
public:
    static GameWindowPrivate& of(GameWindow& control) { return *control.d; }
    static const GameWindowPrivate& of(const GameWindow& control) { return *control.d; }

    QHash<const QLabel*, QString> captions_;
    QList<QTimer*> timers_;
    bool unloaded_ = false;
};

} // namespace kiv
