#include "common/TeamSelector.h"
#include "common/TeamSelector_p.h"

#include "common/KIVDatabase.h"
#include "common/Manifests.h"
#include "common/kivRegistry.h"
#include "platform/MessagePresenter.h"
#include "platform/Recordset.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace kiv {

using Team = TeamSelectorPrivate::Team;
namespace {

using Kind = TitleRequirement::Kind;

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

const TitleManifest::Entries& manifests::teamSelector()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("the host's team menu"),
        {
            {Kind::Table,
             QStringLiteral("TeamSelection"),
             {QStringLiteral("id"), QStringLiteral("Description"), QStringLiteral("teamid")},
             QStringLiteral("TeamSelector"),
             QStringLiteral(
                 "start fails with no current row when the table is empty; unexpected error when it is missing")},
        }};
    return requirements;
}

TeamSelector::TeamSelector(QObject* parent) : QObject(parent), d(std::make_unique<TeamSelectorPrivate>())
{
    d->menu_ = std::make_unique<QMenu>();
}

TeamSelector::~TeamSelector() = default;

void TeamSelector::start(const QString& pApppath)
{
    KIVDatabase db;
    db.start(pApppath);
    std::unique_ptr<Recordset> rs =
        db.OpenRsFullUpdate(QStringLiteral("select * from TeamSelection ORDER BY description"));
    if (!rs)
        return; // already reported as an unexpected error
    const qint32 teamId = GetTeamID(db);
    d->menu_->clear();
    d->teams_.clear();
    // The first row is read before the end is tested: an empty table fails
    // here with no current row, which the host relies on.
    do {
        const QVariant number = rs->field(QStringLiteral("teamid"));
        bool isNumber = false;
        const double value = number.toDouble(&isNumber);
        addTeam(text(rs->field(QStringLiteral("Description"))), text(rs->field(QStringLiteral("id"))),
                !number.isNull() && isNumber && value == teamId);
        rs->moveNext();
    } while (!rs->isEOF());
    rs->close();
    db.closeDB();
}

void TeamSelector::show()
{
    service<MessagePresenter>().showPopupMenu(*d->menu_, QCursor::pos());
}

QString TeamSelector::GetCheckedTeam() const
{
    for (const Team& team : d->teams_) {
        if (team.action->isChecked())
            return team.id;
    }
    return {};
}

void TeamSelector::addTeam(const QString& caption, const QString& id, bool checked)
{
    QAction* action = d->menu_->addAction(caption);
    action->setCheckable(true);
    action->setChecked(checked);
    const int index = int(d->teams_.size());
    d->teams_.append({id, action});
    // The check marks follow our own rule, not the action's toggling.
    connect(action, &QAction::triggered, this, [this, index] { choose(index); });
    if (checked)
        emit TeamSelected(id);
}

void TeamSelector::choose(int index)
{
    // Triggering has already toggled the chosen entry's mark; put it back
    // before looking for the checked entry.
    QAction* chosen = d->teams_[index].action;
    chosen->setChecked(!chosen->isChecked());
    for (const Team& team : d->teams_) {
        if (team.action->isChecked()) {
            team.action->setChecked(false);
            break;
        }
    }
    // A handler may delete this selector, and its menu with it.
    const QString id = d->teams_[index].id;
    const QPointer<QAction> alive(chosen);
    emit TeamSelected(id);
    if (alive)
        chosen->setChecked(true);
}

QMenu* TeamSelector::menu() const
{
    return d->menu_.get();
}

} // namespace kiv
