#include "common/TitleManifest.h"

namespace kiv {

QList<TitleRequirement>& TitleManifest::list()
{
    static QList<TitleRequirement> requirements;
    return requirements;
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

TitleManifest::Entries::Entries(std::initializer_list<TitleRequirement> requirements)
{
    list().append(requirements);
}

TitleManifest::Entries::Entries(const QList<TitleRequirement>& requirements)
{
    list().append(requirements);
}

} // namespace kiv
