#pragma once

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

// A hierarchical store of named values under backslash-separated key paths.
// Key paths and value names match without regard to case, as the registry
// they stand in for did; the spelling written first is kept.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text exactly as written, a stored 32-bit number as its
    // decimal text, or nothing when the key or the value does not exist.
    virtual std::optional<QString> read(const QString& keyPath, const QString& name) const = 0;

    // Store a text or a 32-bit number, creating the key path as needed and
    // replacing any earlier value and type. False when it could not be saved;
    // the earlier contents are then untouched.
    virtual bool writeText(const QString& keyPath, const QString& name, const QString& value) = 0;
    virtual bool writeNumber(const QString& keyPath, const QString& name, qint32 value) = 0;

    // Delete one value; true when it existed and was removed.
    virtual bool remove(const QString& keyPath, const QString& name) = 0;

    // Every value whose key path equals or lies below keyPath ("" for all).
    virtual QList<SettingEntry> list(const QString& keyPath) const = 0;
};

// The process-wide store of a root. Its location follows the environment at
// each call (see FileSettingsStore), so tests can point it elsewhere.
SettingsStore& settingsStore(SettingsRoot root);

// Replace the store of a root (nullptr restores the file-backed one).
void setSettingsStore(SettingsRoot root, SettingsStore* store);

} // namespace kiv
