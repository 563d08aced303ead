#include "sound/MessageTable.h"

#include "common/KIVDatabase.h"
#include "platform/KivError.h"
#include "sound/Manifests.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

} // namespace

const TitleManifest::Entries& manifests::messageTable()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("SoundSettingsMenu, frmWeb"),
        {
            {Kind::Table,
             kMessageTable,
             {QStringLiteral("sponsorid"), QStringLiteral("messagedate"), QStringLiteral("message")},
             QStringLiteral("sound, ClassSponsor"),
             QStringLiteral("the title has no team or sponsor messages")},
        }};
    return requirements;
}

bool MessageTableMissing(KIVDatabase& db)
{
    Database* open = db.getDB();
    if (!open)
        return false;
    try {
        return !open->tableNames().contains(kMessageTable, Qt::CaseInsensitive);
    } catch (const KivError&) {
        return false;
    }
}

} // namespace kiv
