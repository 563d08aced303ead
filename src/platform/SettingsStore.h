#pragma once

#include "KivError.h"
#include "KivExport.h"
#include "Service.h"

#include <QList>
#include <QString>
#include <optional>

namespace kiv {

// The two roots of the settings store: one shared by every user of the
// machine, one private to the current user.
enum class SettingsRoot { Machine, User };

// One stored value as listed by SettingsStore::list.
struct SettingEntry {
    QString keyPath;
    QString name;
    QString text; // the value as read() gives it
    bool isNumber = false;
};

// The outcome of a write: done, or why the value was not stored (a
// description naming the file and the reason). A write that was not done
// left the earlier contents untouched.
struct SettingsWriteResult {
    std::optional<KivError> failure;

    explicit operator bool() const { return !failure.has_value(); }
};

// A hierarchical store of named values under backslash-separated key paths,
// in two roots. Key paths and value names match without regard to case, as
// the registry they stand in for did; the spelling written first is kept.
class KIV_EXPORT SettingsStore : public ServiceInterface {
public:
    // The stored text exactly as written, a stored 32-bit number as its
    // decimal text, or nothing when the key or the value does not exist.
    virtual std::optional<QString> read(SettingsRoot root, const QString& keyPath, const QString& name) const = 0;

    // Store a text or a 32-bit number, creating the key path as needed and
    // replacing any earlier value and type.
    virtual SettingsWriteResult writeText(SettingsRoot root, const QString& keyPath, const QString& name,
                                          const QString& value) = 0;
    virtual SettingsWriteResult writeNumber(SettingsRoot root, const QString& keyPath, const QString& name,
                                            qint32 value) = 0;

    // Delete one value; true when it existed and was removed.
    virtual bool remove(SettingsRoot root, const QString& keyPath, const QString& name) = 0;

    // Every value whose key path equals or lies below keyPath ("" for all).
    virtual QList<SettingEntry> list(SettingsRoot root, const QString& keyPath) const = 0;
};

} // namespace kiv
