#include "common/TitleManifest.h"

#include "common/PropertyBag.h"

#include <QMetaObject>

namespace kiv {

QList<TitleRequirement>& TitleManifest::list()
{
    static QList<TitleRequirement> requirements;
    return requirements;
}

QList<PlacedControlManifest>& TitleManifest::placed()
{
    static QList<PlacedControlManifest> controls;
    return controls;
}

const QList<TitleRequirement>& TitleManifest::all()
{
    return list();
}

QList<TitleRequirement> TitleManifest::ofKind(TitleRequirement::Kind kind)
{
    QList<TitleRequirement> result;
    for (const TitleRequirement& r : list()) {
        if (r.kind == kind)
            result.append(r);
    }
    return result;
}

const QList<PlacedControlManifest>& TitleManifest::placedControls()
{
    return placed();
}

TitleManifest::PlacedEntries::PlacedEntries(const QMetaObject& control, PlacedRequirements requirements)
{
    placed().append({QString::fromLatin1(control.className()), std::move(requirements)});
}

TitleManifest::PlacedEntries::PlacedEntries(const QMetaObject& control)
    : PlacedEntries(control, [](const PropertyBag&, Database*) { return QList<TitleRequirement>(); })
{
}

QString PlacedText(const PropertyBag& properties, const QList<PersistedProperty>& persisted, const char* name)
{
    for (const PersistedProperty& p : persisted) {
        if (qstrcmp(p.property, name) == 0)
            return properties.readProperty(QString::fromLatin1(name), p.defaultValue).toString();
    }
    return {};
}

TitleManifest::Entries::Entries(const QString& screen, const QList<TitleRequirement>& requirements)
{
    for (TitleRequirement r : requirements) {
        r.screen = screen;
        list().append(std::move(r));
    }
}

} // namespace kiv
