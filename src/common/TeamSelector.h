#pragma once

#include "../platform/KivExport.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;

namespace kiv {

class TeamSelectorPrivate;

// Lets the user pick one of the club's teams (table `TeamSelection`) from a
// pop-up menu. The title's own team is checked when it starts; every choice
// is reported with TeamSelected. It has no face beyond its menu.
class KIV_EXPORT TeamSelector : public QObject {
    Q_OBJECT

public:
    explicit TeamSelector(QObject* parent = nullptr);
    ~TeamSelector() override;

    // Fill the menu from `TeamSelection`, sorted by description, checking
    // (and reporting at once) every team whose teamid is the title's team
    // id. An empty table raises ErrNoCurrentRecord; a missing title team id
    // raises what GetTeamID raises.
    void start(const QString& pApppath);
    // Pop the menu up at the mouse position and return when it closes; a
    // choice has been reported with TeamSelected by then. Handlers of
    // TeamSelected may delete the selector.
    void show();
    // The selection id of the first checked team; "" when none is checked.
    QString GetCheckedTeam() const;

    QMenu* menu() const;

signals:
    void TeamSelected(const QString& id);

private:
    void addTeam(const QString& caption, const QString& id, bool checked);
    void choose(int index);

    friend class TeamSelectorPrivate;
    std::unique_ptr<TeamSelectorPrivate> const d;
};

} // namespace kiv
