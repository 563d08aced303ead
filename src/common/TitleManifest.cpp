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

TitleManifest::Entries::Entries(const QString& screen, std::initializer_list<TitleRequirement> requirements)
{
    for (TitleRequirement r : requirements) {
        r.screen = screen;
        list().append(std::move(r));
    }
}

TitleManifest::PlacedEntries::PlacedEntries(const QMetaObject& control,
                                            decltype(PlacedControlManifest::requirements) requirements)
{
    placed().append({QString::fromLatin1(control.className()), std::move(requirements)});
}

QString PlacedText(const PropertyBag& properties, const QList<PersistedProperty>& persisted, const char* name)
{
    for (const PersistedProperty& p : persisted) {
        if (qstrcmp(p.name, name) == 0)
            return properties.readProperty(QString::fromLatin1(name), p.defaultValue).toString();
    }
    return {};
}

TitleManifest::Entries::Entries(const QList<TitleRequirement>& requirements)
{
    list().append(requirements);
}

} // namespace kiv
