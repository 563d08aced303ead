#pragma once

// The private part of TeamSelector, for the library and its tests only.
#include "common/TeamSelector.h"

namespace kiv {

class TeamSelectorPrivate {
public:
    static TeamSelectorPrivate& of(TeamSelector& control) { return *control.d; }
    static const TeamSelectorPrivate& of(const TeamSelector& control) { return *control.d; }

    struct Team {
        QString id;
        QAction* action;
    };

    std::unique_ptr<QMenu> menu_;
    QList<Team> teams_;
};

} // namespace kiv
