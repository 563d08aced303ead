#include "common/TitleManifest.h"

#include "common/PropertyBag.h"

#include <QMetaObject>

namespace kiv {

QList<TitleRequirement>& TitleManifest::list()
{
    static QList<TitleRequirement> requirements = [] {
        QList<TitleRequirement> all;
        for (const Entries* entries : libraryManifest().entries)
            all.append(entries->requirements);
        return all;
    }();
    return requirements;
}

QList<PlacedControlManifest>& TitleManifest::placed()
{
    static QList<PlacedControlManifest> controls = [] {
        QList<PlacedControlManifest> all;
        for (const PlacedEntries* entries : libraryManifest().placed)
            all.append(entries->control);
        return all;
    }();
    return controls;
}

void TitleManifest::add(const Entries& entries)
{
    list().append(entries.requirements);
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

TitleManifest::PlacedEntries::PlacedEntries(const QMetaObject& meta, PlacedRequirements requirements)
    : control{QString::fromLatin1(meta.className()), std::move(requirements)}
{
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

TitleManifest::Entries::Entries(const QString& screen, const QList<TitleRequirement>& entries) : requirements(entries)
{
    for (TitleRequirement& r : requirements)
        r.screen = screen;
}

} // namespace kiv
