#include "platform/file/FileSettingsStore.h"

namespace kiv {

std::optional<QString> FileSettingsStore::read(SettingsRoot root, const QString& keyPath, const QString& name) const
{
    return file(root).read(keyPath, name);
}

SettingsWriteResult FileSettingsStore::writeText(SettingsRoot root, const QString& keyPath, const QString& name,
                                                 const QString& value)
{
    return file(root).writeText(keyPath, name, value);
}

SettingsWriteResult FileSettingsStore::writeNumber(SettingsRoot root, const QString& keyPath, const QString& name,
                                                   qint32 value)
{
    return file(root).writeNumber(keyPath, name, value);
}

bool FileSettingsStore::remove(SettingsRoot root, const QString& keyPath, const QString& name)
{
    return file(root).remove(keyPath, name);
}

QList<SettingEntry> FileSettingsStore::list(SettingsRoot root, const QString& keyPath) const
{
    return file(root).list(keyPath);
}

} // namespace kiv
