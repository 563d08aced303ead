#pragma once

#include "platform/SettingsStore.h"
#include "platform/file/SettingsFile.h"

namespace kiv {

// The settings store on two JSON files, one per root (see SettingsFile for
// where they live and how they are written).
class FileSettingsStore : public SettingsStore {
public:
    std::optional<QString> read(SettingsRoot root, const QString& keyPath, const QString& name) const override;
    SettingsWriteResult writeText(SettingsRoot root, const QString& keyPath, const QString& name,
                                  const QString& value) override;
    SettingsWriteResult writeNumber(SettingsRoot root, const QString& keyPath, const QString& name,
                                    qint32 value) override;
    bool remove(SettingsRoot root, const QString& keyPath, const QString& name) override;
    QList<SettingEntry> list(SettingsRoot root, const QString& keyPath) const override;

private:
    SettingsFile& file(SettingsRoot root) { return root == SettingsRoot::Machine ? machine_ : user_; }
    const SettingsFile& file(SettingsRoot root) const { return root == SettingsRoot::Machine ? machine_ : user_; }

    SettingsFile machine_{SettingsRoot::Machine};
    SettingsFile user_{SettingsRoot::User};
};

} // namespace kiv
