#include "platform/SettingsStore.h"

#include "platform/file/FileSettingsStore.h"

namespace kiv {
namespace {

SettingsStore* overrides[2] = {nullptr, nullptr};

int slot(SettingsRoot root)
{
    return root == SettingsRoot::Machine ? 0 : 1;
}

} // namespace

SettingsStore& settingsStore(SettingsRoot root)
{
    static FileSettingsStore machine(SettingsRoot::Machine);
    static FileSettingsStore user(SettingsRoot::User);
    if (SettingsStore* store = overrides[slot(root)])
        return *store;
    return root == SettingsRoot::Machine ? static_cast<SettingsStore&>(machine) : user;
}

void setSettingsStore(SettingsRoot root, SettingsStore* store)
{
    overrides[slot(root)] = store;
}

} // namespace kiv
