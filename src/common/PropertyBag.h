#pragma once

#include "../platform/KivExport.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <QList>

class QObject;

namespace kiv {

// The design-time properties of one control as its host keeps them in its own
// screen definition. Values are read and written by their persisted name; a
// value the bag does not hold reads as the default the control gives.
class KIV_EXPORT PropertyBag {
public:
    virtual ~PropertyBag() = default;

    // The stored value of `name`, or `defaultValue` when none is stored.
    virtual QVariant readProperty(const QString& name, const QVariant& defaultValue) const = 0;
    // Store a value under `name`.
    virtual void writeProperty(const QString& name, const QVariant& value) = 0;
    // Note that a control changed `name`, so that the host saves its screen.
    virtual void markChanged(const QString& name) = 0;
};

// A property bag held in memory: for hosts without a screen definition of
// their own, and for tests.
class KIV_EXPORT MemoryPropertyBag : public PropertyBag {
public:
    QVariant readProperty(const QString& name, const QVariant& defaultValue) const override;
    void writeProperty(const QString& name, const QVariant& value) override;
    void markChanged(const QString& name) override;

    bool contains(const QString& name) const { return values_.contains(name); }
    // The names marked changed since the last takeChanged().
    QSet<QString> takeChanged();

private:
    QHash<QString, QVariant> values_;
    QSet<QString> changed_;
};

// One persisted property of a control: its name in the bag, the Q_PROPERTY
// that holds it, and its default.
struct KIV_EXPORT PersistedProperty {
    const char* name;
    const char* property;
    QVariant defaultValue;
};

// Restore and save a control's persisted properties through its Q_PROPERTYs,
// so that every control reads and writes its bag the same way.
KIV_EXPORT void ReadPersistedProperties(QObject& control, const PropertyBag& bag,
                                        const QList<PersistedProperty>& properties);
KIV_EXPORT void WritePersistedProperties(const QObject& control, PropertyBag& bag,
                                         const QList<PersistedProperty>& properties);

} // namespace kiv
