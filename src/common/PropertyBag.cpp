/*
 * Keeps property values in a hash and copies them between a control and a bag by walking a list of
 * descriptors. Writing a value and marking its name changed are separate steps: writeProperty
 * leaves changed_ alone.
 */
#include "common/PropertyBag.h"

#include <QObject>

namespace kiv {

QVariant MemoryPropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    return values_.value(name, defaultValue);
}

void MemoryPropertyBag::writeProperty(const QString& name, const QVariant& value)
{
    values_.insert(name, value);
}

void MemoryPropertyBag::markChanged(const QString& name)
{
    changed_.insert(name);
}

QSet<QString> MemoryPropertyBag::takeChanged()
{
    // The exchange empties the set as it hands it over, so a second call without new marks returns
    // nothing.
    return std::exchange(changed_, {});
}

void ReadPersistedProperties(QObject& control, const PropertyBag& bag, const QList<PersistedProperty>& properties)
{
    for (const PersistedProperty& p : properties)
        control.setProperty(p.property, bag.readProperty(QString::fromLatin1(p.name), p.defaultValue));
}

void WritePersistedProperties(const QObject& control, PropertyBag& bag, const QList<PersistedProperty>& properties)
{
    for (const PersistedProperty& p : properties)
        bag.writeProperty(QString::fromLatin1(p.name), control.property(p.property));
}

} // namespace kiv
